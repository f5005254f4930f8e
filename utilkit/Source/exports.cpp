// utilkit's export table: every plain export with the ordinal other deliverables bind it by. Ordinals the
// interface fixes are kept; exports without one get theirs here, once, in the ranges noted per group.
#include "plnexport.h"

#include "BUF.h"
#include "Dates.h"
#include "Helpers.h"
#include "Log.h"
#include "Regional.h"

// ---- Log writer and failure reporting (1000-1019)
PLN_ORDINAL(1000, Debug);
PLN_ORDINAL(1001, _VoskUnhandledExceptionFilter);

// ---- Julian dates, ages and payment-mode periods (1020-1099)
PLN_ORDINAL(1020, DateToJulian);
PLN_ORDINAL(1021, TDateToJulian);
PLN_ORDINAL(1022, JulianToTDate);
PLN_ORDINAL(1023, IsValidTDate);
PLN_ORDINAL(1024, IsTDateNull);
PLN_ORDINAL(1025, SetTDateToNull);
PLN_ORDINAL(1026, GetDayFromJulian);
PLN_ORDINAL(1027, GetMonthNumFromJulian);
PLN_ORDINAL(1028, GetYearFromJulian);
PLN_ORDINAL(1029, GetWeekdayNumFromJulian);
PLN_ORDINAL(1030, GetDaysInMonth);
PLN_ORDINAL(1031, GetDaysInYear);
PLN_ORDINAL(1032, IsLeapYear);
PLN_ORDINAL(1033, IsLeapDay);
PLN_ORDINAL(1034, NumLeapDaysBetweenJulians);
PLN_ORDINAL(1035, GetSystemJulian);
PLN_ORDINAL(1036, GetSystemTDate);
PLN_ORDINAL(1040, PeriodsPerMode);
PLN_ORDINAL(1041, AdjustJulianByModPeriods);
PLN_ORDINAL(1042, CalcModPeriodsBetweenJulians);
PLN_ORDINAL(1043, CalcDurBetweenJulians);
PLN_ORDINAL(1044, CalcAgeLastBirthday);
PLN_ORDINAL(1045, CalcAgeNearestBirthday);
PLN_ORDINAL(1046, CalcBirthdayNearestAge);
PLN_ORDINAL(1050, TDateToShortDate);
PLN_ORDINAL(1051, JulianToShortDate);
PLN_ORDINAL(1052, TDateToLongDate);
PLN_ORDINAL(1053, JulianToLongDate);
PLN_ORDINAL(1054, ShortDateToTDate);
PLN_ORDINAL(1055, ShortDateToJulian);
PLN_ORDINAL(1056, LongDateToTDate);
PLN_ORDINAL(1057, LongDateToJulian);
PLN_ORDINAL(1058, MonthNumToMonth);
PLN_ORDINAL(1059, MonthToMonthNum);
PLN_ORDINAL(1060, WeekdayNumToWeekday);
PLN_ORDINAL(1061, CreateShortDateSample);
PLN_ORDINAL(1062, CreateLongDateSample);
PLN_ORDINAL(1063, GetShortDateOrder);
PLN_ORDINAL(1064, GetShortDateStyle);
PLN_ORDINAL(1065, GetLongDateOrder);
PLN_ORDINAL(1066, GetLongDateStyle);
PLN_ORDINAL(1067, GetMaxShortDateLength);
PLN_ORDINAL(1068, GetMaxMonthLength);
PLN_ORDINAL(1069, GetMaxWeekdayLength);
PLN_ORDINAL(1070, GetMaxLongDateLength);

// ---- Regional settings, number and currency text (1100-1139)
PLN_ORDINAL(1100, GetWinIniCountryInt);
PLN_ORDINAL(1101, GetWinIniLanguageInt);
PLN_ORDINAL(1102, GetMeasurementSystem);
PLN_ORDINAL(1103, GetListSeparator);
PLN_ORDINAL(1104, StringToDouble);
PLN_ORDINAL(1105, StringToDoubleRR);
PLN_ORDINAL(1106, CurrencyToDouble);
PLN_ORDINAL(1107, CurrencyToDoubleRR);
PLN_ORDINAL(1108, DoubleToString);
PLN_ORDINAL(1109, DoubleToCurrency);
PLN_ORDINAL(1110, CreateNumberSample);
PLN_ORDINAL(1111, RoundReal);

// ---- Numeric and string helpers, text ring (1140-1219)
PLN_ORDINAL(1140, vsGetOne);
PLN_ORDINAL(1141, Strip);
PLN_ORDINAL(1142, ExpPower);
PLN_ORDINAL(1143, ExpPowerRR);
PLN_ORDINAL(1144, FutVal);
PLN_ORDINAL(1145, FutValRR);
PLN_ORDINAL(1146, FutValAnn);
PLN_ORDINAL(1147, FutValAnnRR);
PLN_ORDINAL(1148, DoubleMax);
PLN_ORDINAL(1149, DoubleMaxRR);
PLN_ORDINAL(1150, DoubleMin);
PLN_ORDINAL(1151, DoubleMinRR);
PLN_ORDINAL(1152, IntMax);
PLN_ORDINAL_AS(1153, "LongIntMax", IntMax);
PLN_ORDINAL(1154, IntMin);
PLN_ORDINAL_AS(1155, "LongIntMin", IntMin);
PLN_ORDINAL(1156, WordMax);
PLN_ORDINAL(1157, WordMin);
PLN_ORDINAL(1158, ByteMax);
PLN_ORDINAL(1159, ByteMin);
PLN_ORDINAL(1160, ShortIntMax);
PLN_ORDINAL(1161, ShortIntMin);
PLN_ORDINAL(1162, DoubleIff);
PLN_ORDINAL(1163, DoubleIffRR);
PLN_ORDINAL(1164, IntIff);
PLN_ORDINAL_AS(1165, "LongIntIff", IntIff);
PLN_ORDINAL_AS(1166, "PointerIff", IntIff);
PLN_ORDINAL_AS(1167, "StrIff", IntIff);
PLN_ORDINAL_AS(1168, "WordIff", IntIff);
PLN_ORDINAL(1169, ByteIff);
PLN_ORDINAL_AS(1170, "ShortIntIff", ByteIff);
PLN_ORDINAL(1171, SwapDouble);
PLN_ORDINAL(1172, SwapInt);
PLN_ORDINAL_AS(1173, "SwapLongInt", SwapInt);
PLN_ORDINAL_AS(1174, "SwapWord", SwapInt);
PLN_ORDINAL(1175, SwapPointer);
PLN_ORDINAL(1176, SwapByte);
PLN_ORDINAL(1177, RecordComp);
PLN_ORDINAL(1178, RunAProgram);
PLN_ORDINAL(1179, ExtractVersionInfo);
PLN_ORDINAL(1180, vsCopy);
PLN_ORDINAL(1181, vsCat);
PLN_ORDINAL(1182, vsPasStr);
PLN_ORDINAL(1183, vsLoadStr);
PLN_ORDINAL(1184, vsLoadStrEx);
PLN_ORDINAL(1185, vsPrintf1);
PLN_ORDINAL(1186, vsPrintf2);
PLN_ORDINAL(1187, vsPrintf3);
PLN_ORDINAL(1188, vsPrintf4);
PLN_ORDINAL(1189, vsPrintf5);
PLN_ORDINAL(1190, StrIt);
PLN_ORDINAL(1191, StrItB);
PLN_ORDINAL(1192, StrItZ);
PLN_ORDINAL(1193, Trim);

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


// ---- Keyword store (fixed ordinals 416-609; the rest 1400-1599)
#include "CalcErrs.h"
PLN_ORDINAL(1400, CALCERRS_Create);
PLN_ORDINAL(1401, CALCERRS_Add);
PLN_ORDINAL(1402, CALCERRS_GetNext);
PLN_ORDINAL(1403, CALCERRS_Reset);
PLN_ORDINAL(1404, CALCERRS_Count);
PLN_ORDINAL(1405, CALCERRS_Snapshot);
PLN_ORDINAL(1406, CALCERRS_Rewind);
PLN_ORDINAL(1407, CALCERRS_DestroySnapshot);
PLN_ORDINAL(1408, CALCERRS_Destroy);
