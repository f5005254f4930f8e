// utilkit's export table: every plain export with the ordinal other deliverables bind it by. Ordinals the
// interface fixes are kept; exports without one get theirs here, once, in the ranges noted per group.
#include "plnexport.h"

#include "BUF.h"
#include "Helpers.h"
#include "Log.h"

// ---- Log writer and failure reporting (1000-1019)
PLN_ORDINAL(1000, Debug);

// ---- Julian dates, ages and payment-mode periods (1020-1099)

// ---- Regional settings, number and currency text (1100-1139)

// ---- Numeric and string helpers, text ring (1140-1219)
PLN_ORDINAL(1140, vsGetOne);
PLN_ORDINAL(1141, Strip);

// ---- Times and time stamps (1220-1259)

// ---- Text buffers (1260-1299)
PLN_ORDINAL(1260, BufOpen);
PLN_ORDINAL(1261, BufClose);
PLN_ORDINAL(1262, BufFlushCache);
PLN_ORDINAL(1263, BufClear);
PLN_ORDINAL(1264, BufAppendText);
PLN_ORDINAL(1265, BufAppendTextLine);
PLN_ORDINAL(1266, BufAppendBuf);
PLN_ORDINAL(1268, BufGetByteCount);
PLN_ORDINAL(1269, BufGetLineCount);
PLN_ORDINAL(1270, BufGetFileName);
PLN_ORDINAL(1271, BufReadTextLine);
PLN_ORDINAL(1272, BufReadText);
PLN_ORDINAL(1273, BufToClipboard);
PLN_ORDINAL(1274, BufToFile);

// ---- Value vectors (110-238, fixed)

