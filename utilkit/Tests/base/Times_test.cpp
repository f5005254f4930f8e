/*
 * Checks conversions between seconds since midnight and TTime, between date and time pairs and
 * IsdTStamp, and between typed text and TTime. A missing value is INT32_MIN as a number and -1 in
 * all three fields as a TTime, and the conversions answer 0 on success. TTime initialisers list
 * seconds first, so {5, 30, 13} is 13:30:05. The text tests depend on the regional settings, so
 * those that need other than the defaults write them before they parse or format.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Times.h"
#include "win_ini.h"

namespace {

constexpr LONG kNoDate = INT32_MIN;

// Takes hours first, the reverse of the order in a TTime initialiser.
bool Same(const TTime& t, int h, int m, int s) { return t.hours == h && t.minutes == m && t.seconds == s; }

TEST(Times, SecondsAndValidity) {
  TTime t{};
  ASSERT_EQ(SecondsToTTime(86399, &t), 0);
  EXPECT_TRUE(Same(t, 23, 59, 59));
  // A day holds seconds 0 to 86399, so 86400 is refused rather than wrapped to midnight.
  EXPECT_EQ(SecondsToTTime(86400, &t), 1);
  EXPECT_EQ(SecondsToTTime(-1, &t), 1);
  ASSERT_EQ(SecondsToTTime(kNoDate, &t), 0);
  EXPECT_TRUE(IsTTimeNull(&t));

  // The result names the bad field: -4 hours, -5 minutes, -6 seconds. Only all three fields at -1
  // mean a null time; a single -1 is out of range.
  struct Case {
    TTime time;
    INT valid;
    LONG seconds;
  } cases[] = {{{59, 59, 23}, 0, 86399}, {{0, 0, 0}, 0, 0},         {{-1, -1, -1}, 0, kNoDate},
               {{0, 0, 24}, -4, 0},      {{0, 60, 1}, -5, 0},        {{60, 0, 0}, -6, 0},
               {{-1, 0, 0}, -6, 0},      {{0, 0, -1}, -4, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidTTime(&c.time), c.valid) << c.time.hours << ":" << c.time.minutes << ":" << c.time.seconds;
    // The 7 must survive a refused time, which shows that the output is written only on success.
    LONG out = 7;
    EXPECT_EQ(TTimeToSeconds(&c.time, &out), c.valid);
    EXPECT_EQ(out, c.valid == 0 ? c.seconds : 7);
  }
  SetTTimeToNull(&t);
  EXPECT_TRUE(Same(t, -1, -1, -1));
  ASSERT_EQ(GetSystemTTime(&t), 0);
  EXPECT_EQ(IsValidTTime(&t), 0);
  EXPECT_FALSE(IsTTimeNull(&t));
}

TEST(Times, TimeOnlyStamps) {
  const TTime time{5, 30, 13};
  // Starts with junk so that the julian 0 of a time-only stamp is seen to be written.
  IsdTStamp stamp{99, 99};
  ASSERT_EQ(TDateTTimeToIsdTStamp(nullptr, &time, &stamp, 12), 0);
  EXPECT_EQ(stamp.julian, 0);
  EXPECT_EQ(stamp.seconds, 13 * 3600 + 30 * 60 + 5);
  TTime back{};
  ASSERT_EQ(IsdTStampToTDateTTime(&stamp, nullptr, &back, 12), 0);
  EXPECT_TRUE(Same(back, 13, 30, 5));

  const TTime null{-1, -1, -1}, bad{0, 0, 24};
  ASSERT_EQ(TDateTTimeToIsdTStamp(nullptr, &null, &stamp, 12), 0);
  EXPECT_EQ(stamp.seconds, kNoDate);
  ASSERT_EQ(IsdTStampToTDateTTime(&stamp, nullptr, &back, 12), 0);
  EXPECT_TRUE(IsTTimeNull(&back));
  // With form 12 a missing time pointer is accepted, just like a null time.
  EXPECT_EQ(TDateTTimeToIsdTStamp(nullptr, nullptr, &stamp, 12), 0);
  EXPECT_EQ(TDateTTimeToIsdTStamp(nullptr, &bad, &stamp, 12), 1);
  const IsdTStamp late{0, 86400};
  EXPECT_EQ(IsdTStampToTDateTTime(&late, nullptr, &back, 12), 1);
  // Form 12 is time only and 13 is date and time; the neighbouring values 14 and 11 are refused.
  EXPECT_EQ(TDateTTimeToIsdTStamp(nullptr, &time, &stamp, 14), 1);
  EXPECT_EQ(IsdTStampToTDateTTime(&stamp, nullptr, &back, 11), 1);
}

TEST(Times, DateAndTimeStamps) {
  const tagTDate date{25, 1, 1993, 0}, nullDate{0, 0, 0, 0}, badDate{30, 2, 1993, 0};
  const TTime time{0, 5, 9}, nullTime{-1, -1, -1};
  IsdTStamp stamp{};
  ASSERT_EQ(TDateTTimeToIsdTStamp(&date, &time, &stamp, 13), 0);
  EXPECT_EQ(stamp.julian, DateToJulian(25, 1, 1993));
  EXPECT_EQ(stamp.seconds, 9 * 3600 + 5 * 60);
  tagTDate d{};
  TTime t{};
  ASSERT_EQ(IsdTStampToTDateTTime(&stamp, &d, &t, 13), 0);
  // The weekday is worked out on the way back, as the date went in with 0: 25 January 1993 was a
  // Monday, giving 2.
  EXPECT_EQ((std::vector<int>{d.day, d.month, d.year, d.weekday}), (std::vector<int>{25, 1, 1993, 2}));
  EXPECT_TRUE(Same(t, 9, 5, 0));

  // Without a date only julian is overwritten, so the old 4321 stays in seconds and must be
  // ignored when the stamp is read back.
  stamp = {1, 4321};
  ASSERT_EQ(TDateTTimeToIsdTStamp(&nullDate, nullptr, &stamp, 13), 0);  // both missing: no date
  EXPECT_EQ(stamp.julian, kNoDate);
  EXPECT_EQ(stamp.seconds, 4321);
  ASSERT_EQ(IsdTStampToTDateTTime(&stamp, &d, &t, 13), 0);
  EXPECT_TRUE(IsTDateNull(&d));
  EXPECT_TRUE(IsTTimeNull(&t));
  EXPECT_EQ(TDateTTimeToIsdTStamp(&date, &nullTime, &stamp, 13), 1);
  EXPECT_EQ(TDateTTimeToIsdTStamp(nullptr, &time, &stamp, 13), 1);
  EXPECT_EQ(TDateTTimeToIsdTStamp(&badDate, &time, &stamp, 13), 1);
  const TTime badTime{0, 61, 9};
  EXPECT_EQ(TDateTTimeToIsdTStamp(&date, &badTime, &stamp, 13), 1);
  // A real date needs seconds from 0 to 86399, and julian 0, normal in form 12, is no date in form
  // 13.
  for (const IsdTStamp& s : {IsdTStamp{730120, kNoDate}, IsdTStamp{730120, 86400}, IsdTStamp{0, 60}})
    EXPECT_EQ(IsdTStampToTDateTTime(&s, &d, &t, 13), 1) << s.julian << " " << s.seconds;
}

class TimeText : public WinIniTest {};

struct Parse {
  const char* text;
  INT result;
  int hours, minutes;
};

void ExpectParses(const Parse* begin, const Parse* end) {
  for (const Parse* p = begin; p != end; ++p) {
    // Starting from 7 shows that a successful parse also sets the seconds to 0, even for
    // "23:59:30".
    TTime t{7, 7, 7};
    EXPECT_EQ(TimeToTTime(p->text, &t), p->result) << p->text;
    if (p->result == 0) {
      EXPECT_TRUE(Same(t, p->hours, p->minutes, 0)) << p->text;
    }
  }
}

// Default settings: 12-hour clock, ":" and the texts AM and PM, no leading zero.
TEST_F(TimeText, TwelveHourClock) {
  // Hours run from 1 to 12 here (-4 otherwise), minutes need exactly two digits below 60 (-5), and
  // a wrong shape, separator or day-half text gives -8.
  const Parse cases[] = {
      {"1:05 pm", 0, 13, 5},   {"12:30 AM", 0, 0, 30}, {"  11:59 AM  ", 0, 11, 59}, {"12:00 pm", 0, 12, 0},
      {"1:05PM", 0, 13, 5},    {"13:05 PM", -4, 0, 0}, {"0:05 AM", -4, 0, 0},       {"1:5", -5, 0, 0},
      {"1:60 AM", -5, 0, 0},   {"1:055 AM", -5, 0, 0}, {"a:05 AM", -4, 0, 0},       {"1:05", -8, 0, 0},
      {"1:05 xm", -8, 0, 0},   {":30 AM", -8, 0, 0},   {"123:00 AM", -8, 0, 0},     {"1.05 AM", -8, 0, 0},
  };
  ExpectParses(std::begin(cases), std::end(cases));
  TTime t{1, 2, 3};
  EXPECT_EQ(TimeToTTime("", &t), 0);
  EXPECT_TRUE(IsTTimeNull(&t));

  // Seconds are cut off, not rounded: 23:59:59 stays "11:59 PM".
  struct Format {
    TTime time;
    const char* text;
  } formats[] = {{{0, 30, 0}, "12:30 AM"}, {{0, 5, 13}, "1:05 PM"}, {{0, 0, 12}, "12:00 PM"},
                 {{59, 59, 23}, "11:59 PM"}, {{-1, -1, -1}, ""},      {{0, 0, 24}, "<null>"}};
  for (const Format& f : formats) EXPECT_EQ(Text(TTimeToTime(1, 1, &f.time)), f.text) << f.text;
  EXPECT_EQ(Text(CreateTimeSample(1, 1)), "9:00 AM");
  // Room for the longest text, such as "12:30 AM".
  EXPECT_EQ(GetMaxTimeLength(1, 1), 8);
}

// French settings: 24-hour clock with a leading zero and no morning or afternoon texts.
TEST_F(TimeText, TwentyFourHourClock) {
  WriteWinIni(kFrenchIntl);
  const Parse cases[] = {
      {"13:05", 0, 13, 5}, {"9:05", 0, 9, 5}, {"00:00", 0, 0, 0}, {"23:59:30", 0, 23, 59},
      {"24:00", -4, 0, 0}, {"9h05", -8, 0, 0},
  };
  ExpectParses(std::begin(cases), std::end(cases));
  const TTime afternoon{0, 5, 13}, morning{0, 5, 9};
  EXPECT_EQ(Text(TTimeToTime(2, 4, &afternoon)), "13:05");
  EXPECT_EQ(Text(TTimeToTime(2, 4, &morning)), "09:05");
  EXPECT_EQ(Text(CreateTimeSample(2, 4)), "13:00");
  EXPECT_EQ(GetMaxTimeLength(2, 4), 5);
}

TEST_F(TimeText, OwnSeparatorAndTexts) {
  WriteWinIni("[intl]\nsTime=.\ns1159=vorm\ns2359=nachm\n");
  // Day-half texts match in either case, but the separator must be the configured one.
  const Parse cases[] = {{"3.15 NACHM", 0, 15, 15}, {"3:15 nachm", -8, 0, 0}};
  ExpectParses(std::begin(cases), std::end(cases));
  const TTime t{0, 15, 3};
  EXPECT_EQ(Text(TTimeToTime(1, 1, &t)), "3.15 vorm");
  EXPECT_EQ(Text(CreateTimeSample(1, 1)), "9.00 vorm");
  // Five for "11.59", one space and five for the longer text, "nachm".
  EXPECT_EQ(GetMaxTimeLength(1, 1), 11);
}

TEST_F(TimeText, NoRecord) {
  // One unusable date setting is enough to make the time functions fail too.
  WriteWinIni("[intl]\nsShortDate=X\n");
  const TTime t{0, 15, 3};
  EXPECT_EQ(Text(TTimeToTime(1, 1, &t)), "<null>");
  EXPECT_EQ(Text(CreateTimeSample(1, 1)), "<null>");
  EXPECT_EQ(GetMaxTimeLength(1, 1), 0);
}

}  // namespace
