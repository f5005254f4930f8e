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

#define ULRISKCLASSES
RISK_PREFERRED 3 "Preferred" "Privilégié"
RISK_NONSMOKER 4 "Non-smoker" "Non-fumeur"
RISK_STANDARD 5 "Standard" "Standard"
RISK_SMOKER 6 "Smoker" "Fumeur"
RISK_RATED 7 "Rated" "Surprime"
RISK_JUVENILE 8 "Juvenile" "Juvénile"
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
