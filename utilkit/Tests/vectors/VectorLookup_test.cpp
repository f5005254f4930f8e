/*
 * Checks the vector readers: the value, code, date, next event or run that a vector gives for a
 * day or a period. Small vectors worked out by hand pin what the options do between, before and
 * after the elements. The larger tests compare two routes to the same answer over many dates and
 * options: periodic against dated vectors, the grid reader against single periods, a run reader
 * against VecGetEventRange, and the grid search against the element walk. Those comparisons allow
 * no rounding, so even a changed order of arithmetic can fail them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "VectorTestKit.h"
#include "vectors/VectorImpl.h"

using namespace vectest;

namespace {

// Vector A: periodic, annual, start-timed, from 1 January 2000, values 10, 20, 30.
Vec VectorA() { return Periodic(1, J(1, 1, 2000), {10, 20, 30}); }

// One read of vector A with a single option changed through set. byDay chooses between VecGetValD
// on the day and VecGetValP, which counts period in years from that day.
struct ACase {
  const char* what;
  void (*set)(HVector, INT);
  int option;
  bool byDay;
  LONG day;  // the day, or the base date of a period read in mode 1
  int period;
  double expected;
};

TEST(VectorLookup, EdgeCasesOfVectorA) {
  const LONG y2000 = J(1, 1, 2000);
  const LONG jun2001 = J(15, 6, 2001);
  // 15 June 2001 is 165 days into a year of 365, so the line from 20 to 30 gives about 24.52.
  // After the last element the line goes on at the slope of the last year, to 40 in 2003 and 50 in
  // 2004. Before the first it takes the slope of 2000, a year of 366 days, so 365 days earlier the
  // value is about 0.03 and not 0.
  const ACase cases[] = {
      {"step", VecSetPropagationOpt, 2, true, jun2001, 0, 20},
      {"step ahead", VecSetPropagationOpt, 3, true, jun2001, 0, 30},
      {"linear", VecSetPropagationOpt, 4, true, jun2001, 0, 20 + 10.0 * 165 / 365},
      {"zero off the element", VecSetPropagationOpt, 0, true, jun2001, 0, 0},
      {"no value off the element", VecSetPropagationOpt, 1, true, jun2001, 0, VEC_NO_VALUE},
      {"zero on the element", VecSetPropagationOpt, 0, true, J(1, 1, 2001), 0, 20},
      {"no value on the element", VecSetPropagationOpt, 1, true, J(1, 1, 2001), 0, 20},
      {"carried forward", VecSetProspectionOpt, 2, false, y2000, 3, 30},
      {"extended line", VecSetProspectionOpt, 3, false, y2000, 3, 40},
      {"extended line two years on", VecSetProspectionOpt, 3, false, y2000, 4, 50},
      {"no value after", VecSetProspectionOpt, 1, false, y2000, 3, VEC_NO_VALUE},
      {"no value after (4)", VecSetProspectionOpt, 4, false, y2000, 3, VEC_NO_VALUE},
      {"zero after", VecSetProspectionOpt, 0, false, y2000, 3, 0},
      {"first element before", VecSetRetrospectionOpt, 2, false, y2000, -1, 10},
      {"line before", VecSetRetrospectionOpt, 3, false, y2000, -1, 10 - 10.0 * 365 / 366},
      {"zero before", VecSetRetrospectionOpt, 0, false, y2000, -1, 0},
      {"own grid", VecSetQuantizationOpt, 0, false, y2000, 1, 20},
  };
  for (const ACase& c : cases) {
    // A fresh vector for each row, so an option set in one row does not reach the next.
    Vec a = VectorA();
    c.set(a.get(), c.option);
    const double got = c.byDay ? VecGetValD(a.get(), c.day) : VecGetValP(a.get(), c.day, 1, c.period);
    // VEC_NO_VALUE is a marker and must come back unchanged, so it is compared exactly; a computed
    // value may differ by rounding.
    if (c.expected == VEC_NO_VALUE) EXPECT_EQ(got, VEC_NO_VALUE) << c.what;
    else EXPECT_NEAR(got, c.expected, 1e-9) << c.what;
  }
}

TEST(VectorLookup, RunsAndEventsOfVectorA) {
  Vec a = VectorA();
  LONG end = 0;
  double value = 0;
  INT code = -1;
  VecGetEventRange(a.get(), J(15, 6, 2000), &end, &value, &code);
  // The run of 2000 ends on the day before the next element.
  EXPECT_EQ(end, J(31, 12, 2000));
  EXPECT_EQ(value, 10);
  EXPECT_EQ(code, 0);
  VecSetProspectionOpt(a.get(), 2);
  VecGetEventRange(a.get(), J(15, 6, 2002), &end, &value, &code);
  // With the last value carried on, no later change can come, so the run has no end.
  EXPECT_EQ(end, VEC_OPEN_END);
  EXPECT_EQ(value, 30);
  // The next event lies strictly after the day asked, so the day of the last element has none.
  EXPECT_EQ(VecGetNextEvent(a.get(), J(1, 1, 2002)), VEC_NO_DATE);
  EXPECT_EQ(VecGetNextEvent(a.get(), J(15, 6, 2000)), J(1, 1, 2001));
  EXPECT_EQ(VecGetNextEvent(a.get(), J(1, 1, 1990)), J(1, 1, 2000));
  EXPECT_EQ(VecGetEndDate(a.get()), J(1, 1, 2002));
}

// A walker that continues at the day after each run's end reaches the open end.
TEST(VectorLookup, EventRangeWalkEnds) {
  struct Case {
    void (*set)(HVector, INT);
    int option;
  } cases[] = {{VecSetPropagationOpt, 4}, {VecSetRetrospectionOpt, 3}, {VecSetPropagationOpt, 2},
               {VecSetPropagationOpt, 0}};
  for (const Case& c : cases) {
    Vec a = VectorA();
    c.set(a.get(), c.option);
    // The walk starts a month before the first element, so it crosses the time before, between and
    // after the elements.
    LONG day = J(1, 12, 1999);
    int runs = 0;
    // Daily runs from 1 December 1999 to 1 January 2002 come to 763, so 2000 leaves room. Without
    // the limit, a reader that gives no open end would keep the test running.
    while (runs < 2000) {
      LONG end = 0;
      double value;
      INT code;
      VecGetEventRange(a.get(), day, &end, &value, &code);
      ++runs;
      // An end before the day asked would send the walk backwards, so the test stops at the first
      // one.
      ASSERT_GE(end, day) << "option " << c.option << " on day " << day;
      if (end == VEC_OPEN_END) break;
      day = end + 1;
    }
    EXPECT_LT(runs, 2000);
    // The open run may begin only after the day of the last element.
    EXPECT_GT(day, J(1, 1, 2002));
  }
}

// Interpolated runs last one day; before the first element under retrospection 3 as well.
TEST(VectorLookup, EventRangeOfChangingValuesIsTheDay) {
  Vec a = VectorA();
  VecSetPropagationOpt(a.get(), 4);
  LONG end = 0;
  double value;
  INT code;
  VecGetEventRange(a.get(), J(15, 6, 2001), &end, &value, &code);
  EXPECT_EQ(end, J(15, 6, 2001));
  EXPECT_NEAR(value, 20 + 10.0 * 165 / 365, 1e-9);
  VecSetRetrospectionOpt(a.get(), 3);
  VecGetEventRange(a.get(), J(1, 6, 1999), &end, &value, &code);
  EXPECT_EQ(end, J(1, 6, 1999));
  // The range reader gives no value here, while VecGetValP extends the line under the same
  // retrospection option in EdgeCasesOfVectorA.
  EXPECT_EQ(value, VEC_NO_VALUE);
}

TEST(VectorLookup, MonthlyValuesReadByYear) {
  std::vector<double> values(24);
  // The first twelve are 1, 8, 2, 9, 3, 10, 4, 11, 5, 12, 6, 13. Their sum is 84 and their mean 7;
  // the first is also the smallest and the last also the largest.
  for (int i = 0; i < 24; ++i) values[i] = (i * 7) % 13 + 1;  // 1 ... 13, with repeats
  Vec v = Periodic(4, J(1, 1, 2000), values, 0, 1);
  // Each month has a code of its own, so the code read back tells which month it was taken from.
  for (int i = 0; i < 24; ++i) VecLLSetCodeI(v.get(), i, 100 + i);
  const auto first = values.begin(), twelfth = values.begin() + 12;
  const double sum = std::accumulate(first, twelfth, 0.0);
  const int minAt = static_cast<int>(std::min_element(first, twelfth) - first);
  const int maxAt = static_cast<int>(std::max_element(first, twelfth) - first);  // the earlier one on ties
  // Quantization 0 sums and 1 averages, both with the code of the first month. 2, 3, 4 and 5 take
  // the first, last, smallest and largest month together with that month's own code. 6 gives 0 for
  // value and code.
  struct Case {
    int quantization;
    double value;
    int code;
  } cases[] = {{0, sum, 100},          {1, sum / 12, 100},          {2, values[0], 100}, {3, values[11], 111},
               {4, values[minAt], 100 + minAt}, {5, values[maxAt], 100 + maxAt}, {6, 0, 0}};
  for (const Case& c : cases) {
    VecSetQuantizationOpt(v.get(), c.quantization);
    double value = -1;
    INT code = -1;
    VecGetValCodeP(v.get(), J(1, 1, 2000), 1, 0, &value, &code);
    EXPECT_DOUBLE_EQ(value, c.value) << "quantization " << c.quantization;
    EXPECT_EQ(code, c.code) << "quantization " << c.quantization;
  }
}

TEST(VectorLookup, DatedAnnualReadByCalendarYear) {
  Vec v = Dated(1, J(10, 3, 2001), {{J(10, 3, 2001), 5}, {J(20, 9, 2001), 7}, {J(20, 9, 2003), 9}});
  // Each row is quantization, year and expected value, with year 0 being 2001. That year holds 5
  // and 7, so its sum is 12. 2002 has no element: sum, mean, smallest and largest give 0, while
  // first and last (2 and 3) give 7, the value still in force from 20 September 2001.
  const int cases[][3] = {{0, 0, 12}, {0, 1, 0}, {1, 1, 0}, {4, 1, 0}, {5, 1, 0}, {2, 1, 7}, {3, 1, 7}};
  for (const auto& c : cases) {
    VecSetQuantizationOpt(v.get(), c[0]);
    EXPECT_EQ(VecGetValP(v.get(), J(1, 1, 2001), 1, c[1]), c[2]) << "quantization " << c[0] << ", year " << c[1];
  }
}

TEST(VectorLookup, EmptyVectorGivesItsInitialElement) {
  Vec v = Own(VecCreate(2, 0, 0));
  // Until an initial value is set the reads answer VEC_NO_VALUE, also for a period before the
  // base.
  EXPECT_EQ(VecGetValD(v.get(), J(1, 1, 2000)), VEC_NO_VALUE);
  EXPECT_EQ(VecGetValP(v.get(), J(1, 1, 2000), 4, -7), VEC_NO_VALUE);
  // The initial element now answers the reads by day and by period, but it is no event: there is
  // still no end date and no next event.
  VecSetInitialValue(v.get(), 3);
  VecSetInitialCode(v.get(), 4);
  EXPECT_EQ(VecGetValP(v.get(), 1, 1, 0), 3);
  EXPECT_EQ(VecGetCodeD(v.get(), J(1, 1, 2050)), 4);
  EXPECT_EQ(VecGetEndDate(v.get()), VEC_NO_DATE);
  EXPECT_EQ(VecGetNextEvent(v.get(), 0), VEC_NO_DATE);
}

// Under end timing the value reader counts its periods from the end of the first period, the code reader from
// the base date: here the years from 31 December 2000 and from 1 January 2000.
TEST(VectorLookup, EndTimedPeriodReadersCountFromDifferentDays) {
  Vec v = Own(VecLLAlloc(VEC_DATED, 1, 3, 0, J(1, 1, 2000), 0, 1, 0, 0, 2, 0, 1, nullptr, 0));
  const std::tuple<LONG, double, int> elements[] = {
      {J(15, 6, 2000), 1, 1}, {J(31, 12, 2000), 2, 2}, {J(15, 6, 2001), 4, 4}};
  for (int i = 0; i < 3; ++i) {
    VecLLSetDateI(v.get(), i, std::get<0>(elements[i]));
    VecLLSetValI(v.get(), i, std::get<1>(elements[i]));
    VecLLSetCodeI(v.get(), i, std::get<2>(elements[i]));
  }
  // The 2 of 31 December 2000 and the 4 of 15 June 2001; the 1 of June 2000 lies before this count
  // begins.
  EXPECT_EQ(VecLLGetValP(v.get(), 1, 0), 6);  // 31 December 2000 ... 30 December 2001
  double out = 0;
  // The returned pointer leads to the value; for a null vector it is null, as
  // NullVectorsAndPointers checks, so a caller must test it before reading through it.
  EXPECT_EQ(*VecLLGetValPRR(v.get(), 1, 0, &out), 6);
  EXPECT_EQ(VecLLGetCodeP(v.get(), 1, 0), 1);  // 1 January ... 31 December 2000: first element's code
  double value = 0;
  INT code = 0;
  VecLLGetValCodeP(v.get(), 1, 0, &value, &code);
  // The combined reader counts from the base date like the code reader, so its value is 1 + 2 = 3,
  // not the 6 of the value reader alone. For an end-timed vector one call cannot stand in for the
  // other.
  EXPECT_EQ(value, 3);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(VecLLGetDateP(v.get(), 1, 0), J(31, 12, 2000));
  // Counted from 1 March 2000, month 1 is April, and end timing gives its last day.
  EXPECT_EQ(VecGetDateP(v.get(), J(1, 3, 2000), 4, 1), J(30, 4, 2000));
}

TEST(VectorLookup, CompressedVectorReadsItsPeriods) {
  // Change points on 1 January 2000 (5), 1 January 2003 (7) and 1 January 2005 (7): six yearly elements.
  Vec v = Own(VecLLAlloc(VEC_COMPRESSED, 1, 3, 5, J(1, 1, 2000), 0, 0, 2, 0, 2, 2, 0, nullptr, 0));
  const std::pair<LONG, double> points[] = {{J(1, 1, 2000), 5}, {J(1, 1, 2003), 7}, {J(1, 1, 2005), 7}};
  for (int i = 0; i < 3; ++i) {
    VecLLSetDateI(v.get(), i, points[i].first);
    VecLLSetValI(v.get(), i, points[i].second);
  }
  // Three change points are stored, but they stand for the yearly elements of 2000 to 2005.
  EXPECT_EQ(VecLLGetLogCount(v.get()), 6);
  std::vector<double> years;
  for (int p = 0; p < 7; ++p) years.push_back(VecGetValP(v.get(), J(1, 1, 2000), 1, p));
  // 5 holds until the change of 2003. Period 6, the year 2006, lies after the last element and
  // carries the 7 on.
  EXPECT_EQ(years, (std::vector<double>{5, 5, 5, 7, 7, 7, 7}));
  EXPECT_EQ(VecGetValD(v.get(), J(1, 7, 2002)), 5);
  // An event is an element of the grid, not a change of value: 1 January 2001 is one although the
  // value stays 5.
  EXPECT_EQ(VecGetNextEvent(v.get(), J(1, 1, 2000)), J(1, 1, 2001));
  EXPECT_EQ(VecGetEndDate(v.get()), J(1, 1, 2005));
}

// The readers of a periodic vector give exactly what the same elements give as a dated vector, whatever the
// requested grid and options.
TEST(VectorLookup, PeriodicReadsMatchTheSameElementsDated) {
  // Not every month has a 31st, so a monthly grid from this day meets months that are too short
  // for it.
  const LONG base = J(31, 1, 2000);
  for (int mode : {1, 3, 4, 5, 6, 8}) {
    for (int timing : {0, 1}) {
      std::vector<double> values(14);
      for (int i = 0; i < 14; ++i) values[i] = (i * 5) % 7 - 2.5;
      Vec periodic = Periodic(mode, base, values, timing, 1, 1.25);
      Vec dated = Own(VecLLAlloc(VEC_DATED, mode, 14, VecGetInitialValue(periodic.get()), base, 0, timing, 0, 0, 0, 0,
                                  1, nullptr, 0));
      for (int i = 0; i < 14; ++i) {
        VecLLSetCodeI(periodic.get(), i, i);
        // The dates come from the periodic vector itself, so both vectors hold the same elements
        // and a difference can only come from the reading.
        VecLLSetDateI(dated.get(), i, VecLLGetDateP(periodic.get(), mode, i));
        VecLLSetValI(dated.get(), i, values[i]);
        VecLLSetCodeI(dated.get(), i, i);
      }
      int mismatches = 0;
      for (int q = 0; q <= 6; ++q) {
        // One number serves all three options, which keeps the combinations few while each setting
        // from 0 to 4 is still used.
        for (int opt = 0; opt <= 4; ++opt) {
          for (HVector v : {periodic.get(), dated.get()}) {
            VecSetQuantizationOpt(v, q);
            VecSetPropagationOpt(v, opt);
            VecSetRetrospectionOpt(v, opt);
            VecSetProspectionOpt(v, opt);
          }
          for (int m = 1; m <= 8; ++m) {
            // The bases lie on the vector's own base date, 17 days after it and 40 days before it,
            // so requested periods also start off the vector's grid. Periods from -3 on reach back
            // before the first element.
            for (LONG b : {base, base + 17, base - 40}) {
              // The reads stop after five mismatches, so one broken option does not flood the
              // output.
              for (int p = -3; p < 20 && mismatches < 5; ++p) {
                double x1, x2;
                INT c1, c2;
                VecGetValCodeP(periodic.get(), b, m, p, &x1, &c1);
                VecGetValCodeP(dated.get(), b, m, p, &x2, &c2);
                if (x1 != x2 || c1 != c2) {
                  ++mismatches;
                  ADD_FAILURE() << "mode " << mode << " timing " << timing << " q " << q << " opt " << opt
                                << " read mode " << m << " base " << b << " p " << p << ": " << x1 << "/" << c1
                                << " vs " << x2 << "/" << c2;
                }
              }
            }
          }
          // Mixing both option numbers gives each combination a different day.
          const LONG day = base + 13 * q + 29 * opt;
          EXPECT_EQ(VecGetNextEvent(periodic.get(), day), VecGetNextEvent(dated.get(), day));
        }
      }
    }
  }
}

// The grid reader gives every period exactly as VecGetValCodeP reads it, for each kind of vector and option,
// on grids that start on the vector's base date, after it and before it.
TEST(VectorLookup, GridReadsAsEachPeriodAlone) {
  // From 29 February a yearly grid meets years in which that day does not exist.
  const LONG base = J(29, 2, 2000);
  Vec periodic = Periodic(1, base, {4, 4, 6.5, -1, 0, 8}, 0, 1);
  Vec dated = Dated(4, base, {{base, 3}, {J(15, 5, 2001), 5}, {J(1, 1, 2004), -2}}, 0, 1, 1.5);
  Vec compressed = Own(VecLLAlloc(VEC_COMPRESSED, 1, 2, 5, base, 0, 0, 2, 0, 2, 2, 0, nullptr, 0));
  VecLLSetDateI(compressed.get(), 0, base);
  VecLLSetValI(compressed.get(), 0, 5);
  VecLLSetDateI(compressed.get(), 1, J(28, 2, 2003));
  VecLLSetValI(compressed.get(), 1, 9);
  // There are no elements here, so the reads fall back on the initial value of 2.75.
  Vec empty = Own(VecLLAlloc(VEC_DATED, 1, 0, 2.75, base, 0, 0, 2, 0, 2, 0, 0, nullptr, 0));
  for (int i = 0; i < 6; ++i) VecLLSetCodeI(periodic.get(), i, i % 3);
  VecLLSetCodeI(dated.get(), 1, 50);
  constexpr int kCount = 14;
  // Monthly from a month's last day, start- and end-timed: a grid read over them meets every month's length.
  std::vector<double> months(40);
  for (int i = 0; i < 40; ++i) months[i] = (i * 7) % 11 - 3.0;
  Vec monthlyStart = Periodic(4, J(31, 1, 2000), months, 0, 1);
  Vec monthlyEnd = Periodic(4, J(31, 1, 2000), months, 1, 1);
  for (HVector v : {periodic.get(), dated.get(), compressed.get(), empty.get(), monthlyStart.get(), monthlyEnd.get()}) {
    for (int opt = 0; opt <= 4; ++opt) {
      VecSetQuantizationOpt(v, opt);
      VecSetPropagationOpt(v, opt);
      VecSetRetrospectionOpt(v, opt);
      VecSetProspectionOpt(v, opt);
      for (int mode : {1, 4}) {
        for (LONG from : {base, base + 40, base - 400, J(31, 1, 2000), J(30, 4, 2001)}) {
          // One start more than there are periods: the last entry closes the last period.
          LONG starts[kCount + 1];
          // Every start is counted from the first day and not from the start before it, as
          // VecGetValCodeP counts its period p. Stepping from one start to the next would lose the
          // month end: 31 January, 29 February, 29 March.
          for (int p = 0; p <= kCount; ++p) starts[p] = AdjustJulianByModPeriods(from, p, mode);
          double values[kCount];
          INT codes[kCount];
          VecGetValCodeGrid(v, starts, mode, kCount, values, codes);
          for (int p = 0; p < kCount; ++p) {
            double x = 0;
            INT c = 0;
            VecGetValCodeP(v, from, mode, p, &x, &c);
            // The bytes are compared, so 0.0 and -0.0 count as different, which == would not show.
            EXPECT_EQ(std::memcmp(&x, &values[p], sizeof x), 0) << "type " << v->VectorType << " opt " << opt
                                                                 << " mode " << mode << " from " << from << " p " << p;
            EXPECT_EQ(c, codes[p]);
          }
        }
      }
    }
  }
  double values[2] = {7, 7};
  INT codes[2] = {7, 7};
  const LONG starts[3] = {base, base + 366, base + 731};
  // A null vector still fills the arrays: the 7s must be overwritten with 0.
  VecGetValCodeGrid(nullptr, starts, 1, 2, values, codes);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 0.0);
  EXPECT_EQ(codes[1], 0);
}

// A run reader gives every day's run exactly as VecGetEventRange does, its dates kept from one run to the next.
TEST(VectorLookup, RunReaderReadsEachRunAsTheEventRange) {
  const LONG base = J(31, 1, 2000);
  std::vector<double> months(30);
  // Every fourth month is 0, so stored zeros occur as well as the zeros that option 0 gives away
  // from the elements.
  for (int i = 0; i < 30; ++i) months[i] = i % 4 == 0 ? 0.0 : (i * 7) % 5 - 1.0;
  Vec monthlyStart = Periodic(4, base, months, 0, 1);
  Vec monthlyEnd = Periodic(4, base, months, 1, 1);
  Vec yearly = Periodic(1, J(29, 2, 2000), {4, 4, 6.5, -1, 0, 8}, 0, 1);
  Vec dated = Dated(4, base, {{base, 3}, {J(15, 5, 2001), 0}, {J(1, 1, 2004), -2}}, 0, 1, 1.5);
  for (int i = 0; i < 30; ++i) VecLLSetCodeI(monthlyStart.get(), i, i % 3);
  for (HVector v : {monthlyStart.get(), monthlyEnd.get(), yearly.get(), dated.get()}) {
    for (int opt = 0; opt <= 4; ++opt) {
      VecSetPropagationOpt(v, opt);
      VecSetRetrospectionOpt(v, opt);
      VecSetProspectionOpt(v, opt);
      // Built after the options are set and then used for all the days below, so a date wrongly
      // kept from an earlier run would show against VecGetEventRange.
      const pln::vec::RunReader runs(v);
      // From 40 days before the base to more than eight years after it, which passes the last
      // element of all four vectors. In steps of 9 days, several reads fall inside the same month.
      for (LONG d = base - 40; d < base + 3000; d += 9) {
        LONG e1 = 0, e2 = 0;
        double x1 = 0, x2 = 0;
        INT c1 = 0, c2 = 0;
        runs.Range(d, &e1, &x1, &c1);
        VecGetEventRange(v, d, &e2, &x2, &c2);
        ASSERT_EQ(e1, e2) << "type " << v->VectorType << " opt " << opt << " day " << d;
        // Compared as bytes, which also tells 0.0 from -0.0.
        ASSERT_EQ(std::memcmp(&x1, &x2, sizeof x1), 0) << "type " << v->VectorType << " opt " << opt << " day " << d;
        ASSERT_EQ(c1, c2);
      }
    }
  }
}

TEST(VectorLookup, NullVectorsAndPointers) {
  // The 7, like the 5 and the 3 further down, shows whether a call wrote to its output.
  double out = 7;
  EXPECT_EQ(VecGetValD(nullptr, 1), 0.0);
  EXPECT_EQ(VecGetValDRR(nullptr, 1, &out), nullptr);
  EXPECT_EQ(VecGetValPRR(nullptr, 1, 1, 0, &out), nullptr);
  EXPECT_EQ(out, 7);
  EXPECT_EQ(VecGetCodeP(nullptr, 1, 1, 0), 0);
  EXPECT_EQ(VecGetNextEvent(nullptr, 1), VEC_NO_DATE);
  LONG end = 5;
  VecGetEventRange(nullptr, 1, &end, &out, nullptr);
  EXPECT_EQ(end, 5);
  Vec a = VectorA();
  INT code = 3;
  VecGetValCodeD(a.get(), J(1, 1, 2000), nullptr, &code);
  // Without a place for the value the call writes nothing, not even the code, which is 0 for this
  // element.
  EXPECT_EQ(code, 3);
  VecGetValForPeriod(0, a.get(), J(1, 1, 2000), 1, &out, nullptr);
  // VecGetValForPeriod, by contrast, takes a null last pointer and still gives the value.
  EXPECT_EQ(out, 10);
}

}  // namespace

namespace {

// A compressed vector of the given change points (day, value), codes and options.
Vec Sparse(int mode, LONG base, int timing, const std::vector<std::pair<LONG, double>>& points) {
  const int n = static_cast<int>(points.size());
  Vec v = Own(VecLLAlloc(VEC_COMPRESSED, mode, n, 1.25, base, 3, timing, 2, 0, 2, 2, 1, nullptr, 0));
  for (int i = 0; i < n; ++i) {
    VecLLSetDateI(v.get(), i, points[i].first);
    VecLLSetValI(v.get(), i, points[i].second);
    // The codes differ from point to point, so a read that picked the wrong change point shows in
    // its code too.
    VecLLSetCodeI(v.get(), i, 10 + i);
  }
  return v;
}

// One answer of a reader. Fields that a reader does not give stay 0, so answers of different kinds
// can share one list.
struct Read {
  double value;
  INT code;
  LONG end;
};

// Every reader over a set of days and periods, as bits.
std::vector<Read> ReadAll(HVector v, const std::vector<LONG>& days) {
  std::vector<Read> out;
  // Each day gives eight entries: value with code, next event, run, and the period starting there
  // in five modes. The order is fixed, so an index found by SameBits leads back to its day: entry
  // 17 belongs to days[2].
  for (LONG d : days) {
    Read r{};
    VecGetValCodeD(v, d, &r.value, &r.code);
    out.push_back(r);
    out.push_back({0, 0, VecGetNextEvent(v, d)});
    Read range{};
    VecGetEventRange(v, d, &range.end, &range.value, &range.code);
    out.push_back(range);
    for (int mode : {1, 2, 4, 5, 7}) {
      Read p{};
      VecGetValCodeP(v, d, mode, 0, &p.value, &p.code);
      out.push_back(p);
    }
  }
  for (int mode : {1, 4}) {
    // Steps of 37 take 36 periods in each mode, the first of them before the vector's start.
    for (int p = -2; p < 1300; p += 37) {
      Read r{};
      VecLLGetValCodeP(v, mode, p, &r.value, &r.code);
      out.push_back(r);
    }
  }
  return out;
}

bool SameBits(const std::vector<Read>& a, const std::vector<Read>& b, size_t* at) {
  // b must not be shorter than a, which holds when both come from ReadAll with the same days. The
  // index is written only when a difference is found.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i].value, &b[i].value, sizeof(double)) != 0 || a[i].code != b[i].code || a[i].end != b[i].end) {
      *at = i;
      return false;
    }
  return a.size() == b.size();
}

}  // namespace

// A compressed vector whose change points lie centuries apart (and reach past the calendar's years, or start
// before them) reads by searching its grid: every reader gives exactly what the walk over every element gives,
// under every option.
TEST(VectorLookup, SparseChangePointsReadAsTheWalkReads) {
  // 50 years of 365 days and 12 leap days make 18262.
  const LONG y1550 = J(1, 1, 1600) - 18262;  // 1 January 1550: before the calendar's years
  const LONG y2000 = J(1, 1, 2000), y2400 = J(15, 7, 2400), y2900 = J(31, 1, 2900);
  struct Shape {
    int mode, timing;
    LONG base;
    std::vector<std::pair<LONG, double>> points;
  };
  const Shape shapes[] = {
      {4, 0, y2000, {{y2000, 5}, {J(1, 1, 2500), 9}}},
      {4, 1, y2000, {{y2000, 5}, {J(1, 1, 2500), 9}}},
      {5, 0, J(31, 1, 2100), {{J(31, 1, 2100), 2}, {y2400, -4}, {J(1, 1, 2700), 8}}},
      {7, 0, y2400, {{y2400, 1}, {y2900, 3}, {J(1, 1, 3000) + 9000, 6}}},  // the last beyond 3000
      {4, 0, y1550, {{y1550, 7}, {y2000, 11}, {J(1, 6, 2300), 13}}},       // the first before 1600
      {6, 1, y1550, {{y1550, 7}, {J(1, 1, 3000) + 400, 2}}},
      {1, 0, y2000, {{y2000, 5}, {J(1, 1, 2600), 9}}},
      {8, 0, y2000, {{y2000, 5}, {J(1, 1, 2550), 9}}},
  };
  int mismatches = 0;
  for (const Shape& s : shapes) {
    Vec v = Sparse(s.mode, s.base, s.timing, s.points);
    // Each shape has to stand for more than 512 elements although it stores only two or three; the
    // yearly one has 601, from 2000 to 2600.
    ASSERT_GT(VecLLGetLogCount(v.get()), 512);
    std::vector<LONG> days = {0, -1, -5, 1, s.base - 1, s.base, s.base + 1, J(1, 1, 3000) + 50, J(31, 12, 3000)};
    for (const auto& [d, x] : s.points) {
      // Days just before, on and after each change point, where a search that is off by one
      // element would show.
      for (LONG k : {-40, -1, 0, 1, 13, 200}) days.push_back(d + k);
    }
    for (LONG d = s.base; d < s.points.back().first + 400; d += 3001) days.push_back(d);
    const bool daily = s.mode == 8;
    // The first 21 entries are the fixed days and those around the two change points, so 24 keeps
    // all of these and three of the regular samples.
    if (daily) days.resize(24);  // the walk over 200,000 days is slow: a few reads
    for (int opt = 0; opt <= 4 && mismatches < 3; ++opt) {
      for (int q : {0, 1, 3, 5}) {
        // The daily shape reads 8 of the 20 option pairs: all five options with quantization 0,
        // and the other three quantizations with option 2 alone.
        if (daily && q != 0 && opt != 2) continue;
        VecSetQuantizationOpt(v.get(), q);
        VecSetPropagationOpt(v.get(), opt);
        VecSetRetrospectionOpt(v.get(), opt);
        // Shifted by two, so the option after the last element differs from the one before the
        // first: 2 goes with 4, and 4 with 1.
        VecSetProspectionOpt(v.get(), (opt + 2) % 5);
        // The switch names no vector, so it applies to the reads that follow. It has to be turned
        // on again before the second pass, and it stays on when the test ends.
        pln::vec::SetBandSearch(false);
        const std::vector<Read> walked = ReadAll(v.get(), days);
        pln::vec::SetBandSearch(true);
        const std::vector<Read> searched = ReadAll(v.get(), days);
        size_t at = 0;
        // The counter rises only when the lists differ. Three mismatches are reported, and the
        // option loop ends once that many are counted.
        if (!SameBits(walked, searched, &at) && ++mismatches <= 3)
          ADD_FAILURE() << "mode " << s.mode << " timing " << s.timing << " base " << s.base << " opt " << opt << " q "
                        << q << " read " << at << ": " << walked[at].value << "/" << walked[at].code << "/"
                        << walked[at].end << " vs " << searched[at].value << "/" << searched[at].code << "/"
                        << searched[at].end;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Days between change points 500 years apart read the earlier point's value; the next event is the next day.
// (Each read searches the grid: the 3,000 reads below would walk 182,000 days each.)
TEST(VectorLookup, ReadsBetweenFarChangePoints) {
  Vec v = Sparse(8, J(1, 1, 2000), 0, {{J(1, 1, 2000), 5}, {J(1, 1, 2500), 9}});
  const LONG base = J(1, 1, 2000);
  double sum = 0;
  // 2,994 days, each read for its value and its next event, all before the second change point,
  // which lies 182,622 days after the first. The sum mixes values and dates and has no meaning of
  // its own; it puts the results to use.
  for (int d = 0; d < 182621; d += 61) sum += VecGetValD(v.get(), base + d) + VecGetNextEvent(v.get(), base + d);
  EXPECT_GT(sum, 0);
  EXPECT_EQ(VecGetValD(v.get(), J(1, 1, 2250)), 5);
  EXPECT_EQ(VecGetValD(v.get(), J(2, 1, 2500)), 9);
  EXPECT_EQ(VecGetNextEvent(v.get(), J(1, 1, 2250)), J(2, 1, 2250));
}
