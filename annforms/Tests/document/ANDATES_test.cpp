// Ages, guarantee lengths and payment dates by table.
#include "ANFixture.h"

namespace {

constexpr long kNo = TJulian::NoDate;
// Takes year, month, day, while DateToJulian wants day, month, year; the swap is made here once so
// the tables below read in date order.
long D(int y, int m, int d) { return DateToJulian(d, m, y); }

// The outputs years and months belong to CalcAge, high to CalcAgeHigh on the same pair of dates.
struct AgeCase {
  long from, to;
  bool ok;
  int years, months, high;
};

TEST(ANDates, AgeInYearsAndMonths) {
  const AgeCase cases[] = {
      {D(1950, 3, 15), D(2010, 3, 14), true, 59, 11, 60},
      {D(1950, 3, 15), D(2010, 3, 15), true, 60, 0, 60},
      {D(1950, 3, 15), D(2010, 4, 15), true, 60, 1, 61},
      {D(1952, 2, 29), D(2010, 2, 28), true, 57, 11, 58},
      {D(2010, 3, 15), D(1950, 3, 15), false, 0, 0, -60},
      {kNo, D(2010, 3, 15), false, 0, 0, -1},
      {D(1950, 3, 15), kNo, false, 0, 0, -1},
  };
  for (const AgeCase& c : cases) {
    // A refused call still writes 0 to both outputs. Starting from -7 shows it: had the call left
    // them alone, the reversed and missing dates would read -7.
    int years = -7, months = -7;
    EXPECT_EQ(GANDocument::CalcAge(c.from, c.to, &years, &months), c.ok) << c.from << " " << c.to;
    EXPECT_EQ(years, c.years);
    EXPECT_EQ(months, c.months);
    // CalcAgeHigh counts a begun year as a full one: 60 years 0 months gives 60, 60 years 1 month
    // gives 61. Reversed dates give the negative age, -60, and a missing date gives -1.
    EXPECT_EQ(GANDocument::CalcAgeHigh(c.from, c.to), c.high) << c.from << " " << c.to;
  }
  int years = 0;
  // A caller who needs only the years may pass null for the months.
  EXPECT_TRUE(GANDocument::CalcAge(D(1950, 3, 15), D(2010, 3, 14), &years, nullptr));
  EXPECT_EQ(years, 59);
}

// The result is 1 when the age still lies ahead of the date, -1 when it has passed and 0 when the
// birth date cannot be used.
struct GuarCase {
  int age;
  long birth, date;
  int result, years, months;
};

TEST(ANDates, GuaranteeUntilAnAge) {
  const GuarCase cases[] = {
      {85, D(1940, 1, 10), D(2026, 3, 10), -1, -1, -2},  // 86 years 2 months at the date
      {85, D(1950, 1, 10), D(2026, 3, 10), 1, 8, 10},    // 76 years 2 months
      {80, D(1950, 3, 10), D(2026, 3, 10), 1, 4, 0},     // exactly 76
      {76, D(1950, 1, 10), D(2026, 3, 10), -1, 0, -2},
      {85, D(2030, 1, 1), D(2026, 3, 10), 0, 99, 99},    // born later: outputs untouched
      {85, kNo, D(2026, 3, 10), 0, 99, 99},
  };
  for (const GuarCase& c : cases) {
    int years = 99, months = 99;
    // The length is the wanted age less the age at the date: 85 years less 76 years 2 months is 8
    // years 10 months. Once the age has passed, both parts carry the sign, so 85 less 86 years 2
    // months is -1 and -2, and 76 less 76 years 2 months is 0 and -2. Months must be read too,
    // since years alone can be 0.
    EXPECT_EQ(GANDocument::CalcGuarPeriod(c.age, c.birth, c.date, years, months), c.result) << c.age << " " << c.birth;
    EXPECT_EQ(years, c.years);
    EXPECT_EQ(months, c.months);
  }
}

TEST(ANDates, AttainedAgeAddsTheTwoLengths) {
  int years = 0, months = 0;
  // A reaches 85 in 8 years 10 months; B is 70 years 5 months: 79 years 3 months.
  EXPECT_TRUE(GANDocument::CalcAttainedAge(85, D(1950, 1, 10), D(1955, 10, 10), D(2026, 3, 10), years, months));
  EXPECT_EQ(years, 79);
  EXPECT_EQ(months, 3);
  // Refused because the first life is already past 85 at the date, so no length is left to add.
  EXPECT_FALSE(GANDocument::CalcAttainedAge(85, D(1940, 1, 10), D(1955, 10, 10), D(2026, 3, 10), years, months));
  EXPECT_FALSE(GANDocument::CalcAttainedAge(85, D(1950, 1, 10), kNo, D(2026, 3, 10), years, months));
}

class ANDateMembers : public ANFolder {};

TEST_F(ANDateMembers, YoungerAndOlder) {
  GANDocument* doc = Doc();
  // The two differ on a missing first date: Older gives up and returns no date, Younger skips it
  // and returns the latest of the others. Missing second or third dates are skipped by both.
  EXPECT_EQ(doc->Older(kNo, D(1950, 5, 1), D(1940, 6, 1)), kNo);
  EXPECT_EQ(doc->Younger(kNo, D(1950, 5, 1), D(1940, 6, 1)), D(1950, 5, 1));
  EXPECT_EQ(doc->Older(D(1945, 1, 1), kNo, D(1940, 6, 1)), D(1940, 6, 1));
  EXPECT_EQ(doc->Older(D(1945, 1, 1), kNo, kNo), D(1945, 1, 1));
  EXPECT_EQ(doc->Younger(kNo, kNo, kNo), kNo);
}

struct EndCase {
  long date;
  int frequency, years, months;
  long end;
};

TEST_F(ANDateMembers, EndOfATermAndOnePeriodEarlier) {
  GANDocument* doc = Doc();
  const EndCase cases[] = {
      {D(2010, 1, 31), 1, 1, 1, D(2011, 1, 31)},
      {D(2010, 1, 31), 1, 1, 2, D(2011, 2, 28)},
      {D(2010, 1, 15), 4, 10, 0, D(2019, 1, 15)},   // yearly: the last payment a year before the term's end
      {D(2010, 11, 30), 2, 0, 6, D(2011, 2, 28)},   // quarterly, the month carried into the next year
      {D(2012, 3, 31), 3, 0, 0, D(2011, 9, 30)},    // half-yearly, carried back a year
      {D(2010, 1, 31), 9, 1, 1, D(2011, 2, 28)},    // no payment period: the date moved by the term
      {kNo, 1, 1, 0, kNo},
  };
  // The end is the start moved by the term less one payment period, with the day cut to the month
  // only at the end. From 31 January 2010, 13 months less 1 is 12, giving 31 January 2011;
  // stopping at 28 February on the way would lose the 31st. A term of 0 half-yearly moves back 6
  // months.
  for (const EndCase& c : cases)
    EXPECT_EQ(doc->CalcEndDate(c.date, c.frequency, c.years, c.months), c.end) << c.date << " " << c.frequency;
  EXPECT_EQ(doc->SubFreqFromDate(D(2011, 3, 31), 1), D(2011, 2, 28));
  EXPECT_EQ(doc->SubFreqFromDate(D(2011, 1, 15), 2), D(2010, 10, 15));
  // A frequency of 0 has no period to take off, so the date comes back as it was.
  EXPECT_EQ(doc->SubFreqFromDate(D(2011, 1, 15), 0), D(2011, 1, 15));
}

TEST_F(ANDateMembers, EndOfMonthAsTheSystemCountsIt) {
  GANDocument* doc = Doc();
  // February ends on the 28th even in a leap year, so a valid 29 February is moved too. The day,
  // month and year rebuild the date when the first argument is -1; another valid date passes
  // unchanged.
  EXPECT_EQ(doc->CheckEndOfMonth(D(2012, 2, 29), 29, 2, 2012), D(2012, 2, 28));
  EXPECT_EQ(doc->CheckEndOfMonth(-1, 31, 4, 2012), D(2012, 4, 30));
  EXPECT_EQ(doc->CheckEndOfMonth(-1, 30, 2, 2012), D(2012, 2, 28));
  EXPECT_EQ(doc->CheckEndOfMonth(D(2012, 5, 31), 31, 5, 2012), D(2012, 5, 31));
  // These inputs are frequency codes, and the periods are the months between payments: code 2 is
  // quarterly and gives 3. A code outside 1 to 4 gives 0, even 12, which looks like a number of
  // months.
  const int months[] = {1, 2, 3, 4, 5, 6, 12};
  const int periods[] = {1, 3, 6, 12, 0, 0, 0};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(doc->NumANPeriod(months[k]), periods[k]) << months[k];
}
}  // namespace
