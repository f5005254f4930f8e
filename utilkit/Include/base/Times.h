// Times of day and time stamps (a day number and the seconds since midnight).
#pragma once

#include "Dates.h"
#include "win32.h"

extern "C" {

// A time of day; all fields -1 is the null time.
typedef struct tagTTime {
  INT seconds;  // 0-59
  INT minutes;  // 0-59
  INT hours;    // 0-23
} TTime;

// A time stamp; 0x80000000 in a field means that part is absent. Kind 12: time only (day 0); 13: date and time.
typedef struct tagIsdTStamp {
  LONG julian;
  LONG seconds;  // 0-86399
} IsdTStamp;

// Fills the local clock's time; 0.
PLN_EXPORT INT GetSystemTTime(TTime* time);
PLN_EXPORT void SetTTimeToNull(TTime* time);
PLN_EXPORT BOOL IsTTimeNull(const TTime* time);
// 0 when null or valid; -4 bad hours, -5 bad minutes, -6 bad seconds.
PLN_EXPORT INT IsValidTTime(const TTime* time);
// 0 (the null time gives 0x80000000), or the code of an invalid time.
PLN_EXPORT INT TTimeToSeconds(const TTime* time, LONG* out);
// 0 (0x80000000 gives the null time); 1 for seconds outside 0-86399.
PLN_EXPORT INT SecondsToTTime(LONG seconds, TTime* time);
// 0 or 1. The date or time may be null where the kind does not need it.
PLN_EXPORT INT TDateTTimeToIsdTStamp(const tagTDate* date, const TTime* time, IsdTStamp* stamp, INT kind);
PLN_EXPORT INT IsdTStampToTDateTTime(const IsdTStamp* stamp, tagTDate* date, TTime* time, INT kind);
// Reads hours and minutes (and the morning or afternoon text on a 12-hour clock) by the WIN.INI settings: 0, -4
// bad hours, -5 bad minutes, -8 not a time. The empty text gives the null time.
PLN_EXPORT INT TimeToTTime(LPCSTR text, TTime* time);
// Hours and minutes by the record's settings, in the text ring; null for an invalid time or without a record.
PLN_EXPORT LPSTR TTimeToTime(INT country, INT language, const TTime* time);
PLN_EXPORT LPSTR CreateTimeSample(INT country, INT language);
// 0 without a record.
PLN_EXPORT INT GetMaxTimeLength(INT country, INT language);

}  // extern "C"
