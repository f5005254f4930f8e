// The retirement-income-fund code sets: each set, its codes (name, value) and English and French texts.

#define RFPRODUCTS // the products (19013): four plan types, each term, segregated or mutual fund
RRIF_TERM 1 "RRIF - Term" "FERR - Terme"
RRIF_SEGREGATED 2 "RRIF - Segregated funds" "FERR - Fonds distincts"
RRIF_MUTUAL 3 "RRIF - Mutual funds" "FERR - Fonds communs"
LIF_TERM 4 "LIF - Term" "FRV - Terme"
LIF_SEGREGATED 5 "LIF - Segregated funds" "FRV - Fonds distincts"
LIF_MUTUAL 6 "LIF - Mutual funds" "FRV - Fonds communs"
LRIF_TERM 7 "LRIF - Term" "FRRI - Terme"
LRIF_SEGREGATED 8 "LRIF - Segregated funds" "FRRI - Fonds distincts"
LRIF_MUTUAL 9 "LRIF - Mutual funds" "FRRI - Fonds communs"
PRRIF_TERM 10 "PRRIF - Term" "FRRP - Terme"
PRRIF_SEGREGATED 11 "PRRIF - Segregated funds" "FRRP - Fonds distincts"
PRRIF_MUTUAL 12 "PRRIF - Mutual funds" "FRRP - Fonds communs"
#end

#define RFFUNDTYPES // the fund types (19014), as the plan data lists them
FUND_GIC 1 "Guaranteed interest account" "Compte à intérêt garanti"
FUND_BALANCED 2 "Balanced fund" "Fonds équilibré"
FUND_EQUITY 3 "Equity fund" "Fonds d'actions"
FUND_DIA 4 "Daily interest account" "Compte à intérêt quotidien"
FUND_BOND 5 "Bond fund" "Fonds d'obligations"
FUND_MONEY_MARKET 6 "Money market fund" "Fonds du marché monétaire"
FUND_DIVIDEND 7 "Dividend fund" "Fonds de dividendes"
FUND_INTERNATIONAL 8 "International fund" "Fonds international"
FUND_INDEXED_GIC 9 "Index-linked interest account" "Compte à intérêt lié à un indice"
#end

#define RFJURISDICTIONS // the jurisdictions of the plans (19015)
JUR_NONE 0 "None" "Aucune"
JUR_AB 1 "Alberta" "Alberta"
JUR_BC 2 "British Columbia" "Colombie-Britannique"
JUR_MB 3 "Manitoba" "Manitoba"
JUR_NB 4 "New Brunswick" "Nouveau-Brunswick"
JUR_NF 5 "Newfoundland and Labrador" "Terre-Neuve-et-Labrador"
JUR_NS 6 "Nova Scotia" "Nouvelle-Écosse"
JUR_ON 7 "Ontario" "Ontario"
JUR_PE 8 "Prince Edward Island" "Île-du-Prince-Édouard"
JUR_QC 9 "Quebec" "Québec"
JUR_SK 10 "Saskatchewan" "Saskatchewan"
JUR_PBSA 11 "Federal (PBSA)" "Fédéral (LNPP)"
#end

#define RFFREQUENCIES // the payment frequencies (19016)
FREQ_MONTHLY 0 "Monthly" "Mensuelle"
FREQ_ANNUAL 1 "Annual" "Annuelle"
FREQ_QUARTERLY 2 "Quarterly" "Trimestrielle"
FREQ_SEMIANNUAL 3 "Semi-annual" "Semestrielle"
#end

#define RFINCOMETYPES // the income types (19017)
INCOME_MINIMUM 1 "Minimum" "Minimum"
INCOME_INDEXED 4 "Indexed" "Indexé"
INCOME_LEVEL 5 "Level" "Uniforme"
INCOME_MAXIMUM 8 "Maximum" "Maximum"
#end

#define RFPREMIUMCODES // the premium codes (19018): where a premium comes from; 4 to 7 are the locked-in sources
PREM_CASH 1 "Cash" "Comptant"
PREM_RRSP 2 "Transfer from an RRSP" "Transfert d'un REER"
PREM_RRIF 3 "Transfer from a RRIF" "Transfert d'un FERR"
PREM_LIRA 4 "Transfer from a LIRA" "Transfert d'un CRI"
PREM_LIF 5 "Transfer from a LIF" "Transfert d'un FRV"
PREM_PENSION 6 "Transfer from a pension plan" "Transfert d'un régime de retraite"
PREM_LRIF 7 "Transfer from an LRIF" "Transfert d'un FRRI"
PREM_MATURITY 8 "Maturing RRSP" "REER à échéance"
PREM_HEAD_OFFICE 9 "Head-office transfer" "Transfert du siège social"
#end

#define RFSOURCES // the sources of funds (19019): 1, 4, 10 and 11 pay out an existing plan, 2, 5, 6 and 7 come from savings
SOURCE_RRIF 1 "Existing RRIF" "FERR existant"
SOURCE_RRSP 2 "RRSP" "REER"
SOURCE_LIF 4 "Existing LIF" "FRV existant"
SOURCE_LIRA 5 "LIRA" "CRI"
SOURCE_LRSP 6 "Locked-in RRSP" "REER immobilisé"
SOURCE_PENSION 7 "Pension plan" "Régime de retraite"
SOURCE_LRIF 10 "Existing LRIF" "FRRI existant"
SOURCE_PRRIF 11 "Existing PRRIF" "FRRP existant"
#end

#define RFRATECLASSES // the rate classes (19021)
RATECLASS_1 1 "Standard rates" "Taux standards"
RATECLASS_2 2 "Preferred rates" "Taux privilégiés"
RATECLASS_3 3 "Special rates" "Taux spéciaux"
#end

#define RFWITHDRAWALORDERS // the withdrawal orders (19022), as the projection takes them out of the funds
ORDER_MATURITY 1 "Earliest maturity first" "Échéance la plus proche"
ORDER_RATE 2 "Lowest rate first" "Taux le plus bas"
ORDER_EQUAL 3 "Equal shares" "Parts égales"
ORDER_FUNDS 4 "Fund order" "Ordre des fonds"
ORDER_CLIENT 5 "Client-designed" "Choisi par le client"
#end

#define RFREFERENCEYEARS // the reference years (13996): where the historic returns start
REFYEAR_1 1 "Latest year" "Année la plus récente"
REFYEAR_2 2 "Two years back" "Il y a deux ans"
REFYEAR_3 3 "Five years back" "Il y a cinq ans"
REFYEAR_4 4 "Nine years back" "Il y a neuf ans"
#end

#define RFPROVINCES // the provinces of residence (19011), for the income tax
PROV_AB 1 "Alberta" "Alberta"
PROV_BC 2 "British Columbia" "Colombie-Britannique"
PROV_MB 3 "Manitoba" "Manitoba"
PROV_NB 4 "New Brunswick" "Nouveau-Brunswick"
PROV_NF 5 "Newfoundland and Labrador" "Terre-Neuve-et-Labrador"
PROV_NS 6 "Nova Scotia" "Nouvelle-Écosse"
PROV_NT 7 "Northwest Territories" "Territoires du Nord-Ouest"
PROV_ON 8 "Ontario" "Ontario"
PROV_PE 9 "Prince Edward Island" "Île-du-Prince-Édouard"
PROV_QC 10 "Quebec" "Québec"
PROV_SK 11 "Saskatchewan" "Saskatchewan"
PROV_YT 12 "Yukon" "Yukon"
PROV_NU 14 "Nunavut" "Nunavut"
#end
