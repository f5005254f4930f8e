// The universal-life accounts of the fund catalogue: code and English and French names.

#define ULFUNDS
FUND_DAILY 1 "Daily Interest Account" "Compte à intérêt quotidien"
FUND_TERM1 2 "1-Year Term Account" "Compte à terme de 1 an"
FUND_TERM5 3 "5-Year Term Account" "Compte à terme de 5 ans"
FUND_CANINDEX 10 "Canadian Equity Index" "Indice des actions canadiennes"
FUND_USINDEX 11 "US Equity Index" "Indice des actions américaines"
FUND_NONE 999 "No account" "Aucun compte"
#end
