// The shared code sets of every product line: each set, its codes (name, value) and English and French texts.

#define SEXCODES
SEX_MALE 1 "Male" "Homme"
SEX_FEMALE 2 "Female" "Femme"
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
