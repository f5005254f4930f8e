// utilkit's export table: every plain export with the ordinal other deliverables bind it by. Ordinals the
// interface fixes are kept; exports without one get theirs here, once, in the ranges noted per group.
#include "plnexport.h"

#include "Dates.h"
#include "Helpers.h"
#include "Log.h"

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

// ---- Regional settings, number and currency text (1100-1139)

// ---- Numeric and string helpers, text ring (1140-1219)
PLN_ORDINAL(1140, vsGetOne);
PLN_ORDINAL(1141, Strip);

// ---- Times and time stamps (1220-1259)

// ---- Text buffers (1260-1299)

// ---- Value vectors (110-238, fixed)

