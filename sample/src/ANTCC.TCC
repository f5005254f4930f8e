// The annuity code sets: each set, its codes (name, value) and English and French texts.

#define ANFREQUENCIES // payment frequency of an income (months per payment 1, 3, 6, 12)
FREQ_MONTHLY 1 "Monthly" "Mensuelle"
FREQ_QUARTERLY 2 "Quarterly" "Trimestrielle"
FREQ_HALFYEARLY 3 "Half-yearly" "Semestrielle"
FREQ_YEARLY 4 "Yearly" "Annuelle"
#end

#define ANANNUITYTYPES // 2 and 5 are the joint types
ANNTYPE_SINGLE 1 "Single Life" "Vie unique"
ANNTYPE_JOINT 2 "Joint Life" "Vies conjointes"
ANNTYPE_CERTAIN 3 "Term Certain" "Terme certain"
ANNTYPE_TEMPSINGLE 4 "Temporary Single Life" "Vie unique temporaire"
ANNTYPE_TEMPJOINT 5 "Temporary Joint Life" "Vies conjointes temporaire"
#end

#define ANINCREASES // increase types: CPI 2-5, percent 6-8, amount 9-11 (9-11 head office only)
INC_LEVEL 1 "Level" "Uniforme"
INC_CPIFULLIMM 2 "Full CPI, immediate" "IPC complet, immédiate"
INC_CPIFULLDEF 3 "Full CPI, deferred" "IPC complet, différée"
INC_CPIPARTIMM 4 "Partial CPI, immediate" "IPC partiel, immédiate"
INC_CPIPARTDEF 5 "Partial CPI, deferred" "IPC partiel, différée"
INC_PCTJAN 6 "Percent from January 1" "Pourcentage à partir du 1er janvier"
INC_PCTANNIV 7 "Percent from the anniversary" "Pourcentage à partir de l'anniversaire"
INC_PCTDATE 8 "Percent from a date" "Pourcentage à partir d'une date"
INC_AMTJAN 9 "Amount from January 1" "Montant à partir du 1er janvier"
INC_AMTANNIV 10 "Amount from the anniversary" "Montant à partir de l'anniversaire"
INC_AMTDATE 11 "Amount from a date" "Montant à partir d'une date"
#end

#define ANREDUCTIONS // "Reduction on Death of"
RED_NONE 1 "None" "Aucune"
RED_EITHER 2 "Either annuitant" "L'un ou l'autre rentier"
RED_EITHERAFTERGUAR 3 "Either annuitant, after the guarantee" "L'un ou l'autre rentier, après la garantie"
RED_PRIME 4 "Prime annuitant" "Rentier principal"
RED_PRIMEAFTERGUAR 5 "Prime annuitant, after the guarantee" "Rentier principal, après la garantie"
#end

#define ANREDUCTIONFORMS // how a reduction on death is given
REDFORM_PERCENT 1 "Percentage" "Pourcentage"
REDFORM_AMOUNT 2 "Amount" "Montant"
#end

#define ANSOURCES // source of funds
SRC_RRSP 1 "RRSP" "REER"
SRC_LIRA 2 "LIRA" "CRI"
SRC_LRSP 3 "Locked-in RRSP" "REER immobilisé"
SRC_DPSP 4 "DPSP" "RPDB"
SRC_SPOUSALRRSP 5 "Spousal RRSP" "REER de conjoint"
SRC_RRIF 6 "RRIF" "FERR"
SRC_RPP 7 "RPP" "RPA"
SRC_LIF 8 "LIF" "FRV"
SRC_PRPP 9 "PRPP" "RPAC"
#end

#define ANPROVINCES // province of registration
PROV_AB 1 "Alberta" "Alberta"
PROV_BC 2 "British Columbia" "Colombie-Britannique"
PROV_MB 3 "Manitoba" "Manitoba"
PROV_NB 4 "New Brunswick" "Nouveau-Brunswick"
PROV_NL 5 "Newfoundland and Labrador" "Terre-Neuve-et-Labrador"
PROV_NS 6 "Nova Scotia" "Nouvelle-Écosse"
PROV_NT 7 "Northwest Territories" "Territoires du Nord-Ouest"
PROV_ON 8 "Ontario" "Ontario"
PROV_PE 9 "Prince Edward Island" "Île-du-Prince-Édouard"
PROV_QC 10 "Quebec" "Québec"
PROV_SK 11 "Saskatchewan" "Saskatchewan"
PROV_YT 12 "Yukon" "Yukon"
PROV_NONE 13 "[none]" "[aucune]"
PROV_NU 14 "Nunavut" "Nunavut"
PROV_FED 15 "Federal" "Fédéral"
#end

#define ANMORTALITY // mortality tables by the product data's names; 5-8 and 10 are unisex
MORT_IAM83 1 "IAM83" "IAM83"
MORT_IAM71 2 "IAM71" "IAM71"
MORT_GAM83 3 "GAM83" "GAM83"
MORT_GAM71 4 "GAM71" "GAM71"
MORT_UIAM83 5 "UIAM83" "UIAM83"
MORT_UIAM71 6 "UIAM71" "UIAM71"
MORT_UGAM83 7 "UGAM83" "UGAM83"
MORT_UGAM71 8 "UGAM71" "UGAM71"
MORT_GAM94 9 "GAM94" "GAM94"
MORT_UGAM94 10 "UGAM94" "UGAM94"
MORT_UP94 11 "UP94" "UP94"
#end

#define ANINTEGRATION // integration with government benefits
INT_OAS 1 "OAS" "SV"
INT_CQPP 2 "C/QPP" "RPC/RRQ"
INT_CQPPOAS 3 "C/QPP and OAS" "RPC/RRQ et SV"
INT_OTHER 4 "Other" "Autre"
INT_OASOTHER 5 "OAS and other" "SV et autre"
INT_CQPPOTHER 6 "C/QPP and other" "RPC/RRQ et autre"
INT_ALL 7 "C/QPP, OAS and other" "RPC/RRQ, SV et autre"
INT_NONE 8 "None" "Aucune"
#end

#define ANPOLICYHOLDERS // the policyholder of the proposal
OWNER_INDIVIDUAL 1 "Individual" "Particulier"
OWNER_COMPANY 2 "Company" "Société"
OWNER_ESTATE 3 "Estate" "Succession"
#end

#define ANGUARKINDS // whose age a guarantee to an age follows
GUAR_PRIME 1 "Prime" "Principal"
GUAR_SPOUSE 2 "Spouse" "Conjoint"
GUAR_JOINT 3 "Joint" "Conjoint rentier"
#end

#define ANGUARBASIS // how the guarantees of the quotation are given
GUARBASIS_PERIODS 2 "Periods" "Périodes"
GUARBASIS_AGES 3 "Ages" "Âges"
#end

#define ANCONTINGENCIES // life contingency of a lump sum
CONT_LIFE 1 "Life" "Viager"
CONT_CERTAIN 2 "Certain" "Certain"
CONT_DOUBLE 3 "Double Guarantee" "Double garantie"
#end

#define ANLUMPSUMTYPES // lump sum type of the lump-sum list
LSTYPE_LUMPSUM 1 "Lump Sum" "Montant forfaitaire"
LSTYPE_COMMUTATION 2 "Commutation" "Rachat"
#end

#define ANAMOUNTKINDS // the kind beside an amount
AMT_ENTERED 0 "Entered" "Saisi"
AMT_SOLVE 2 "Solve For" "À calculer"
#end

#define ANSOLVEKINDS // what the quotation solved
SOLVE_ANNUITY 1 "Annuity amount" "Montant de la rente"
SOLVE_PREMIUM 2 "Premium" "Prime"
SOLVE_NEITHER 3 "Neither" "Aucun"
#end

#define ANSEXES // sex of an annuitant
SEX_FEMALE 1 "Female" "Féminin"
SEX_MALE 2 "Male" "Masculin"
#end

#define ANTERMTYPES // how the term of a temporary annuity is given
TERM_YEARSMONTHS 1 "Years and months" "Années et mois"
TERM_TOAGE 2 "To age" "Jusqu'à l'âge"
#end

#define ANCURRENCIES // currency of the quotation
CUR_CAD 1 "Canadian dollars" "Dollars canadiens"
CUR_USD 2 "US dollars" "Dollars américains"
#end

#define ANPLANS // pension plan; 3 counts as 1 for the table increase
PLAN_INDIVIDUAL 1 "Individual" "Individuel"
PLAN_HBC 2 "HBC" "HBC"
PLAN_GROUP 3 "Group" "Collectif"
PLAN_DEFINEDBENEFIT 4 "Defined benefit" "Prestations déterminées"
PLAN_DEFINEDCONTRIB 5 "Defined contribution" "Cotisations déterminées"
PLAN_OTHER 6 "Other" "Autre"
#end

#define ANVAPROFILES // variable annuity (Velora Annuity) profiles; 1 none, 6 custom percent, 7 custom amount
VA_NONE 1 "None" "Aucun"
VA_CONSERVATIVE 2 "Conservative" "Prudent"
VA_MODERATE 3 "Moderate" "Modéré"
VA_BALANCED 4 "Balanced" "Équilibré"
VA_GROWTH 5 "Growth" "Croissance"
VA_CUSTOMPERCENT 6 "Custom (percent)" "Personnalisé (pourcentage)"
VA_CUSTOMAMOUNT 7 "Custom (amount)" "Personnalisé (montant)"
#end

#define ANFUNDS // the funds of a variable annuity's asset allocation
FUND_MONEYMARKET 1 "Money Market" "Marché monétaire"
FUND_CDNBOND 2 "Canadian Bond" "Obligations canadiennes"
FUND_CDNEQUITY 3 "Canadian Equity" "Actions canadiennes"
FUND_USEQUITY 4 "US Equity" "Actions américaines"
FUND_GLOBALEQUITY 5 "Global Equity" "Actions mondiales"
#end

#define ANREFERENCEYEARS // the historic year the funds' returns are read from
REFYEAR_1 1 "1st year" "1re année"
REFYEAR_3 2 "3rd year" "3e année"
REFYEAR_6 3 "6th year" "6e année"
REFYEAR_10 4 "10th year" "10e année"
#end
