/*
 * Checks the one clock that the date and time functions read: how its text form is parsed, how it
 * is set from code, and how the environment sets it. The clock and the environment belong to the
 * whole process, so the fixture puts both back after each test. A test that uses the environment
 * sets the variables first and then calls ResetClock, so that the clock takes up the new values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Clock.h"
#include "Dates.h"
#include "Times.h"

namespace {

class Clock : public ::testing::Test {
 protected:
  void TearDown() override {
    ::unsetenv("PLENORA_TODAY");
    ::unsetenv("PLENORA_CLOCK");
    // The reset comes after both variables are gone, so it cannot pick up what the finished test
    // had set. TearDown also runs when an ASSERT ends a test early.
    pln::ResetClock();
  }
};

}  // namespace

TEST_F(Clock, ClockTextsAreReadExactly) {
  struct Case {
    const char* text;
    bool ok;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };
  // A text with no time means midnight. Refused are 29 February in 2027 and 2100, hour 24, a space
  // in place of the T, and a time without seconds.
  const Case cases[] = {
      {"2028-02-29", true, 2028, 2, 29, 0, 0, 0},          {"2030-12-31T23:59:59", true, 2030, 12, 31, 23, 59, 59},
      {"2026-12-28T09:05:00", true, 2026, 12, 28, 9, 5, 0}, {"2027-02-29", false},
      {"2100-02-29", false},                                 {"2026-13-01", false},
      {"2026-12-32", false},                                 {"2026-12-28T24:00:00", false},
      {"2026-12-28 09:05:00", false},                        {"26-12-28", false},
      {"2026-12-2", false},                                  {"", false},
      {"today", false},                                      {"2026-12-28T09:05", false},
  };
  for (const Case& c : cases) {
    // A refused text must leave the output alone, which this marker value shows.
    std::time_t t = 12345;
    EXPECT_EQ(pln::ParseClockText(c.text, t), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(t, 12345) << c.text;
      continue;
    }
    // The instant is read back as local time, so the fields must match the text in whatever zone
    // the test runs.
    std::tm tm{};
    ASSERT_TRUE(localtime_r(&t, &tm));
    EXPECT_EQ(tm.tm_year + 1900, c.year) << c.text;
    EXPECT_EQ(tm.tm_mon + 1, c.month) << c.text;
    EXPECT_EQ(tm.tm_mday, c.day) << c.text;
    EXPECT_EQ(tm.tm_hour, c.hour) << c.text;
    EXPECT_EQ(tm.tm_min, c.minute) << c.text;
    EXPECT_EQ(tm.tm_sec, c.second) << c.text;
  }
  std::time_t t = 0;
  EXPECT_FALSE(pln::ParseClockText(nullptr, t));
}

// The day, the time of day and the stamps all read the one clock.
TEST_F(Clock, DatesAndTimesOfDayComeFromTheClock) {
  pln::SetClock(pln::LocalInstant(2028, 2, 29, 23, 59, 58), false);
  EXPECT_EQ(GetSystemJulian(), DateToJulian(29, 2, 2028));
  tagTDate d{};
  ASSERT_EQ(GetSystemTDate(&d), 0);
  EXPECT_EQ(d.day, 29);
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.year, 2028);
  TTime t{};
  ASSERT_EQ(GetSystemTTime(&t), 0);
  EXPECT_EQ(t.hours, 23);
  EXPECT_EQ(t.minutes, 59);
  EXPECT_EQ(t.seconds, 58);
  // Two seconds after 23:59:58 is midnight, and in the leap year 2028 the next day after 29
  // February is 1 March.
  pln::SetClock(pln::LocalInstant(2028, 2, 29, 23, 59, 58) + 2, false);
  EXPECT_EQ(GetSystemJulian(), DateToJulian(1, 3, 2028));
}

// PLENORA_TODAY starts the clock at its instant, and the clock runs on from there.
TEST_F(Clock, TheEnvironmentStartsARunningClock) {
  ::setenv("PLENORA_TODAY", "2030-12-31T23:59:59", 1);
  pln::ResetClock();
  const std::time_t start = pln::LocalInstant(2030, 12, 31, 23, 59, 59);
  const std::time_t now = pln::Now();
  EXPECT_GE(now, start);
  EXPECT_LE(now, start + 2);
  // A running clock: two seconds later the year has turned.
  pln::SetClock(start - 1);
  // Polling every 50 ms catches the next change of second, so the new reading must be exactly one
  // higher.
  const std::time_t before = pln::Now();
  struct timespec pause {0, 50000000};
  while (pln::Now() == before) ::nanosleep(&pause, nullptr);
  EXPECT_EQ(pln::Now(), before + 1);
  ::setenv("PLENORA_TODAY", "2028-02-29", 1);
  pln::ResetClock();
  EXPECT_EQ(GetSystemJulian(), DateToJulian(29, 2, 2028));
}

// With PLENORA_CLOCK=standing the environment's instant stands: a second later the clock still reads it.
TEST_F(Clock, TheEnvironmentCanStandTheClock) {
  ::setenv("PLENORA_TODAY", "2030-12-31T23:59:59", 1);
  for (const char* kind : {"standing", "running", ""}) {
    ::setenv("PLENORA_CLOCK", kind, 1);
    pln::ResetClock();
    const std::time_t start = pln::LocalInstant(2030, 12, 31, 23, 59, 59);
    // A pause of 1.1 seconds is longer than a whole second, so a running clock must have moved on
    // whatever fraction it began at.
    struct timespec pause {1, 100000000};
    ::nanosleep(&pause, nullptr);
    if (std::string(kind) == "standing") EXPECT_EQ(pln::Now(), start) << kind;
    else EXPECT_GT(pln::Now(), start) << kind;
  }
}

// A text that is not a date leaves the real clock.
TEST_F(Clock, ABadEnvironmentTextLeavesTheRealClock) {
  ::setenv("PLENORA_TODAY", "2027-02-29", 1);
  pln::ResetClock();
  const std::time_t real = std::time(nullptr);
  EXPECT_LE(std::abs(static_cast<long long>(pln::Now() - real)), 2);
}
