// The universal-life code sets: each set, its codes (name, value) and English and French texts.

#define ULPRODUCTS
UL_SINGLE 21 "Single life" "Vie unique"
UL_JOINT 22 "Joint lives" "Vies conjointes"
UL_MULTI 23 "Multi-life" "Vies multiples"
#end

#define ULLIVES
LIVES_SINGLE 1 "Single life" "Vie unique"
LIVES_MULTI 2 "Multi-life" "Vies multiples"
LIVES_JOINT 3 "Joint" "Conjointe"
#end

#define ULRISKCLASSES // the adult classes 3 to 5 are the non-smoker classes 1 to 3, 6 and 7 the smoker classes 4 and 5
RISK_NONSMOKER1 3 "Non-smoker, class 1" "Non-fumeur, classe 1"
RISK_NONSMOKER2 4 "Non-smoker, class 2" "Non-fumeur, classe 2"
RISK_NONSMOKER3 5 "Non-smoker, class 3" "Non-fumeur, classe 3"
RISK_SMOKER4 6 "Smoker, class 4" "Fumeur, classe 4"
RISK_SMOKER5 7 "Smoker, class 5" "Fumeur, classe 5"
RISK_JUVENILE 8 "Child" "Enfant"
#end

#define ULCOITYPES
COI_YRT 0 "Yearly renewable" "Temporaire renouvelable"
COI_LEVEL 1 "Level" "Uniforme"
COI_YRT85 3 "Renewable to 85" "Renouvelable à 85 ans"
#end

#define ULSHELTER
SHELTER_INCREASE 0 "Increase Only" "Majoration seulement"
SHELTER_BOTH 1 "Increase and Decrease" "Majoration et réduction"
SHELTER_DECREASE 2 "Decrease Only" "Réduction seulement"
SHELTER_NONE 3 "None" "Aucune"
#end

#define ULPROGRAMS
PROGRAM_AE_SINGLE 1 "Account Elevra single deposit" "Elevra compte dépôt unique"
PROGRAM_AE_QUICK 2 "Account Elevra quick deposit" "Elevra compte dépôt rapide"
PROGRAM_REGULAR 3 "Regular" "Régulier"
PROGRAM_ILP_SINGLE 4 "Investment loan single deposit" "Prêt-placement dépôt unique"
PROGRAM_ILP_QUICK 5 "Investment loan quick deposit" "Prêt-placement dépôt rapide"
#end

#define ULCLIENTFORMS // the client ziruruvition choices of the report selection
CLIENTFORM_1 1 "1" "1"
CLIENTFORM_2 2 "2" "2"
CLIENTFORM_3 3 "3" "3"
#end

#define ULPRINTCOPIES // the print choices of the report selection
PRINT_1 1 "1" "1"
PRINT_5 5 "5" "5"
PRINT_10 10 "10" "10"
#end

#define ULFREQUENCIES
FREQ_ANNUAL 1 "Annual" "Annuelle"
FREQ_SEMI 2 "Semi-annual" "Semestrielle"
FREQ_QUARTER 3 "Quarterly" "Trimestrielle"
FREQ_MONTH 4 "Monthly" "Mensuelle"
#end

#define ULINDIVTYPES
INDIV_PERSON 1 "Person" "Personne"
INDIV_COMPANY 2 "Company" "Société"
#end

#define ULCOVNAMES // the coverage names of the coverage list
COVNAME0 0 "Lumivest" "Lumivest"
COVNAME1 1 "Multiple Lumivest" "Lumivest multiple"
COVNAME2 2 "Children's Protection Rider" "Avenant de protection des enfants"
COVNAME3 3 "Children's Enhanced Protection Rider" "Avenant de protection accrue des enfants"
COVNAME4 4 "Guaranteed Insurability Benefit" "Garantie d'assurabilité"
COVNAME5 5 "Accidental Death Benefit" "Prestation de décès accidentel"
COVNAME6 6 "Survivor's Insurance Benefit, option 1" "Prestation d'assurance au survivant, option 1"
COVNAME7 7 "Survivor's Insurance Benefit, option 2" "Prestation d'assurance au survivant, option 2"
COVNAME8 8 "10 Year R & C Term" "Temporaire 10 ans renouvelable et transformable"
COVNAME9 9 "20 Year R & C Term" "Temporaire 20 ans renouvelable et transformable"
COVNAME10 10 "Waiver of Costs on Disability, all coverages" "Exonération des coûts en cas d'invalidité, toutes les couvertures"
COVNAME11 11 "Waiver of Costs on Disability, insured's coverages" "Exonération des coûts en cas d'invalidité, couvertures de l'assuré"
COVNAME12 12 "Enhanced Waiver on Disability" "Exonération accrue en cas d'invalidité"
COVNAME13 13 "Waiver on Death and Disability" "Exonération en cas de décès et d'invalidité"
COVNAME14 14 "CI 10" "MG 10"
COVNAME15 15 "CI 75" "MG 75"
COVNAME16 16 "CI 100" "MG 100"
COVNAME17 17 "CI 10, second plan" "MG 10, second régime"
COVNAME18 18 "CI 75, second plan" "MG 75, second régime"
COVNAME19 19 "CI 100, second plan" "MG 100, second régime"
COVNAME20 20 "Enhanced CI 10" "MG 10 améliorée"
COVNAME21 21 "Enhanced CI 75" "MG 75 améliorée"
COVNAME22 22 "Enhanced CI, third plan" "MG améliorée, troisième régime"
COVNAME23 23 "Enhanced CI 100" "MG 100 améliorée"
COVNAME24 24 "Multiple Children CI Rider" "Avenant maladies graves enfants multiples"
COVNAME25 25 "Guardona CI Child Rider" "Avenant maladies graves enfant Guardona"
COVNAME45 45 "Lumivest-RCA" "Lumivest-RCA"
COVNAME46 46 "Lumivest-RCA Leveraged" "Lumivest-RCA avec effet de levier"
COVNAME65 65 "CI 65" "MG 65"
COVNAME67 67 "Enhanced CI 65" "MG 65 améliorée"
COVNAME72 72 "Guardona 65 Joint Rider" "Avenant conjoint Guardona 65"
COVNAME73 73 "Guardona 65 Joint Rider, second life" "Avenant conjoint Guardona 65, seconde vie"
#end

#define ULPRODUCTCHOICES // the product choices of the coverage page (product types 4, 15, 7, 14, 6, 16, 17)
PCHOICE_LUMIVEST 1 "Lumivest" "Lumivest"
PCHOICE_RCA 2 "Lumivest-RCA" "Lumivest-RCA"
PCHOICE_TERM 3 "Term" "Temporaire"
PCHOICE_TERMPLUS 4 "Term Plus" "Temporaire Plus"
PCHOICE_KRV 5 "KRV-100" "KRV-100"
PCHOICE_GUARDONA 6 "Guardona" "Guardona"
PCHOICE_WHOLELIFE 7 "Whole Life" "Vie entière"
#end

#define ULSECTIONS // the sections of the coverage page
SECTION_MULTIPLE 1 "Multiple Lumivest" "Lumivest multiple"
SECTION_TERM 2 "Term Riders" "Avenants temporaires"
SECTION_CI 3 "Critical Illness Riders" "Avenants maladies graves"
SECTION_CHILD 4 "Child Riders" "Avenants pour enfants"
SECTION_WAIVERS 5 "Waivers" "Exonérations"
SECTION_OTHER 6 "Other Benefits" "Autres garanties"
SECTION_BASE 7 "Base Coverage" "Couverture de base"
SECTION_BASE_RCA 8 "Base Coverage" "Couverture de base"
#end

#define ULAGEORDURATION // a limit or switch given by an age or by a duration
BY_AGE 1 "Age" "Âge"
BY_DURATION 2 "Duration" "Durée"
#end

#define ULSURVIVOROPTIONS // the survivor's insurance benefit of the base coverage
SURVIVOR_NONE 0 "None" "Aucune"
SURVIVOR_OPTION1 1 "Option 1" "Option 1"
SURVIVOR_OPTION2 2 "Option 2" "Option 2"
#end

#define ULSUMINSUREDKINDS // the sum insured entered, or solved for
SUM_SPECIFIED 0 "Specified" "Précisé"
SUM_SOLVE 2 "Solve For" "Calculé"
#end

#define ULLOANKINDS // the loan amount of the investment loan program: one amount, a percentage, or year by year
LOAN_AMOUNT 1 "Loan amount" "Montant du prêt"
LOAN_PERCENTAGE 2 "Custom loan percentage" "Pourcentage personnalisé"
LOAN_VARIABLE 4 "Variable loan amount" "Montant de prêt variable"
#end

#define ULPREMIUMOPTIONS // the premium of the base plan: an amount typed, a premium the engine works out, or the premium grid
PREMIUM_SPECIFIED 0 "Specified amount" "Montant précisé"
PREMIUM_TARGET 2 "Target premium" "Prime cible"
PREMIUM_SOLVE 4 "Solve For" "Calculée"
PREMIUM_GRID 5 "Year by year" "Année par année"
PREMIUM_MAXEXEMPT 6 "Maximum exempt" "Maximale exonérée"
PREMIUM_BLENDED 7 "Blended target" "Cible mixte"
PREMIUM_MINIMUM 8 "Minimum premium" "Prime minimale"
#end

#define ULSUMOPTIONS // the base sum insured: the amount entered, or solved for
SUMOPTION_SPECIFIED 0 "Specified" "Précisé"
SUMOPTION_SOLVE 2 "Solve For" "Calculé"
#end

#define ULDEATHOPTIONS // the greater of the sum insured and the fund (level or indexed), the sum insured plus the fund, or plus the greater of the fund and the premiums paid
DEATH_LEVEL 1 "Level" "Uniforme"
DEATH_PLUSFUND 2 "Plus fund" "Plus fonds"
DEATH_INDEXED 3 "Indexed" "Indexée"
DEATH_PREMIUMS 4 "Plus premiums" "Plus primes"
#end

#define ULINCOMEOPTIONS // the income: a level or indexed amount, solved for, or year by year from the incomes grid
INCOME_SPECIFIED 0 "Specified amount" "Montant précisé"
INCOME_GRID 2 "Year by year" "Année par année"
INCOME_SOLVE 3 "Solve For" "Calculé"
#end
