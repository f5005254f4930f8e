// The universal-life dictionary: the report results of the universal-life engine, rendered by the engine's
// report cursor from the codes of its report table.
#define ULRESLTS
RS_AGE        4856 VECTOR "Attained age" "Age atteint"
RS_PREMIUM    4857 VECTOR "Premiums" "Primes"
RS_CSV        4913 VECTOR "Cash surrender value" "Valeur de rachat"
RS_DEATH      4914 VECTOR "Death benefit" "Prestation de décès"
RS_ACCOUNT    4915 VECTOR "Account value" "Valeur du compte"
#end
