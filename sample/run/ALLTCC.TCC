// The shared code sets of every product line: each set, its codes (name, value) and English and French texts.

#define SEXCODES
SEX_MALE 1 "Male" "Homme"
SEX_FEMALE 2 "Female" "Femme"
#end

// The provinces and territories of residence. Quebec is 10 (its owners' minimum age) and Ontario 8 (the
// province a refused Quebec choice falls back to); the income-tax residence codes swap Northwest Territories
// (6) and Nova Scotia (7).
#define PROVINCES
PROV_AB 1 "Alberta" "Alberta"
PROV_BC 2 "British Columbia" "Colombie-Britannique"
PROV_MB 3 "Manitoba" "Manitoba"
PROV_NB 4 "New Brunswick" "Nouveau-Brunswick"
PROV_NL 5 "Newfoundland and Labrador" "Terre-Neuve-et-Labrador"
PROV_NT 6 "Northwest Territories" "Territoires du Nord-Ouest"
PROV_NS 7 "Nova Scotia" "Nouvelle-Écosse"
PROV_ON 8 "Ontario" "Ontario"
PROV_PE 9 "Prince Edward Island" "Île-du-Prince-Édouard"
PROV_QC 10 "Quebec" "Québec"
PROV_SK 11 "Saskatchewan" "Saskatchewan"
PROV_YT 12 "Yukon" "Yukon"
PROV_NU 13 "Nunavut" "Nunavut"
#end

// The templates of the spreadsheet export (the global setting 30048): EXPORTNH.RPT, then EXPORT.RPT.
#define EXPORTTEMPLATES
EXPORT_PLAIN 0 "Without headings" "Sans en-têtes"
EXPORT_HEADINGS 1 "With headings" "Avec en-têtes"
#end

// No codes: the set of a value that holds none (plain result vectors, and lists whose codes are not given).
#define NOCODES
#end

#define SMOKERCODES
SMOKER 0 "Smoker" "Fumeur"
NONSMOKER 1 "Non-smoker" "Non-fumeur"
#end

#define USERKINDS
USER_AGENT 0 "AGENT" "AGENT"
USER_BROKER 1 "BROKER" "COURTIER"
USER_BRANCHADMIN 2 "ADMIN USER IN BRANCH" "ADMINISTRATEUR EN SUCCURSALE"
USER_HEADOFFICE 3 "HEAD OFFICE USER" "UTILISATEUR DU SIÈGE SOCIAL"
USER_BSR 4 "BSR" "RSA"
#end

#define FUNDKINDS
FUND_DAILY 1 "Daily interest" "Intérêt quotidien"
FUND_TERM 2 "Term investment" "Placement à terme"
FUND_INDEX 3 "Index-linked" "Lié à un indice"
#end

#define RULESTATUS
RULE_OK 0 "Valid" "Valide"
RULE_WARNING 1 "Warning" "Avertissement"
RULE_ERROR 2 "Error" "Erreur"
#end
