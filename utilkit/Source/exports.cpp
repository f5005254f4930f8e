// utilkit's export table: every plain export with the ordinal other deliverables bind it by. Ordinals the
// interface fixes are kept; exports without one get theirs here, once, in the ranges noted per group.
#include "plnexport.h"

#include "Dates.h"
#include "Helpers.h"
#include "Log.h"
#include "Regional.h"
#include "Times.h"

// ---- Log writer and failure reporting (1000-1019)
PLN_ORDINAL(1000, Debug);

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

// ---- Times and time stamps (1220-1259)
PLN_ORDINAL(1220, GetSystemTTime);
PLN_ORDINAL(1221, SetTTimeToNull);
PLN_ORDINAL(1222, IsTTimeNull);
PLN_ORDINAL(1223, IsValidTTime);
PLN_ORDINAL(1224, TTimeToSeconds);
PLN_ORDINAL(1225, SecondsToTTime);
PLN_ORDINAL(1226, TDateTTimeToIsdTStamp);
PLN_ORDINAL(1227, IsdTStampToTDateTTime);
PLN_ORDINAL(1228, TimeToTTime);
PLN_ORDINAL(1229, TTimeToTime);
PLN_ORDINAL(1230, CreateTimeSample);
PLN_ORDINAL(1231, GetMaxTimeLength);

// ---- Text buffers (1260-1299)

// ---- Value vectors (110-238, fixed)

