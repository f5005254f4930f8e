// The sample installation's annuity product data: every lookup the engine and the annuity document make finds
// its row for every source, sex, band, product class and age the engine asks for, and andump lists it whole.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AnFixtures.h"
#include "CANData.h"

using namespace NAN;

namespace {

// The fixture object, and with it the CANData member, is built before SetUp runs, so Forget comes
// after the constructor and before the first lookup of a test.
class SampleAnData : public ::testing::Test {
 protected:
  void SetUp() override { NAN::CANDataTestAccess::Forget(); }
  CANData data{PLN_SAMPLE_RATES};
};

const ESource kSources[] = {NRG, RGI, SST, GRP, HBC, MTV};
const ESex kSexes[] = {Male, Female, Prime, Joint};

}  // namespace

TEST_F(SampleAnData, EveryRateAdjustmentAndMortalityBasisIsThere) {
  for (ESource s : kSources) {
    for (ESex x : kSexes) {
      // With 3 bands, 3 products and 111 ages this makes 999 lookups for one source and sex.
      // ASSERT ends the test at the first one that throws, so an absent table does not flood the
      // log.
      for (int band = 1; band <= 3; ++band)
        for (EProduct p : {LTLife, LTTemp, ST})
          for (int age = 0; age <= 110; ++age) ASSERT_NO_THROW(data.GetRateAdj(band, p, s, x, age)) << s << x << age;
      const CMort* m = data.GetMort(s, x);
      ASSERT_EQ(m->values.size(), 121u);
      const CScale* s1 = nullptr;
      const CScale* s2 = nullptr;
      data.GetScales(s, x, &s1, &s2);
      EXPECT_EQ(s1->values.size(), 121u);
      for (int band = 1; band <= 3; ++band)
        for (int age = 0; age <= 110; ++age) ASSERT_NO_THROW(data.GetAQXMod(s, x, band, age));
      EXPECT_GT(data.GetReferenceYear(s, x), 1900);
      EXPECT_NO_THROW(data.GetRateUp(s, x));
    }
    for (int years = 1; years <= 40; ++years) EXPECT_GT(data.GetRateAdjTC(s, years), 0.0);
  }
  // Survivors fall with age and stay above zero.
  const CMort* m = data.GetMort(NRG, Male);
  // The comparison is strict, so two equal neighbours fail. Starting at 1 still covers the first
  // value: it must exceed the second, which must itself be above zero.
  for (size_t i = 1; i < m->values.size(); ++i) {
    EXPECT_LT(m->values[i], m->values[i - 1]);
    EXPECT_GT(m->values[i], 0.0);
  }
  const CMort* tm = nullptr;
  const CScale* ts = nullptr;
  int year = 0;
  data.GetTaxationMortality(Female, &tm, &ts, &year);
  EXPECT_EQ(tm->name, "IAM71");
  EXPECT_EQ(year, 1971);
}

TEST_F(SampleAnData, EveryTableAndParameterHasTheCountsItsLookupsTake) {
  EXPECT_EQ(data.GetBand(49999.99), 1);
  EXPECT_EQ(data.GetBand(100000), 2);
  EXPECT_EQ(data.GetBand(5e6), 3);
  EXPECT_FALSE(data.GetFundRates().empty());
  EXPECT_FALSE(data.GetPerformanceAllocation().empty());
  for (ESource s : kSources) {
    EXPECT_EQ(data.GetPolicyFees(s).size(), 16u);
    int steps[3];
    data.GetIntRateSteps(s, steps);
    EXPECT_GT(steps[0], 0);
    // The braced list needs one common type, so a getter can join it only with the same signature
    // as the others.
    for (auto get : {&CANData::GetSpecialPolicyFee, &CANData::GetLowPremiumFee, &CANData::GetPreVestingCharge,
                     &CANData::GetVestingCharge, &CANData::GetLumpSumCharge, &CANData::GetTrailerCommissionRate,
                     &CANData::GetTrailerOverrideRate, &CANData::GetDeathBenefitLoading, &CANData::GetDeathBenefitRate,
                     &CANData::GetInflationFactor})
      EXPECT_GT((data.*get)(s), 0.0);
    double c[4][5], b[4][5];
    // The low three bits run through the eight yes/no combinations; 5, for example, sets the first
    // and the third. No result is compared here: an exception is what would fail the test.
    for (int flags = 0; flags < 8; ++flags) {
      data.GetCommission(s, flags & 1, flags & 2, flags & 4, 60, c, b);
      double f[3], g[3];
      data.GetOverrideRate(s, flags & 1, flags & 2, flags & 4, f, g);
    }
    EXPECT_GT(data.GetExpenseMargin(s, false), 0.0);
    double first = 0, second = 0;
    data.GetAnnuityCharge(s, first, second);
    EXPECT_GT(first, 0.0);
  }
  EXPECT_GT(data.GetAIRMargin(NRG), 0.0);
  // The short-term series of ratedist.df: 30 yearly rates, as fractions, rising with the term.
  for (ESource s : kSources) {
    // The array starts at zero and has room past the thirtieth rate, so a lookup that wrote one
    // rate too many would show in rates[30].
    double rates[kShortTermRates + 1] = {};
    data.GetRateShortTerm(s, rates);
    EXPECT_GT(rates[0], 0.03) << s;
    EXPECT_LT(rates[0], rates[29]) << s;
    EXPECT_EQ(rates[30], 0.0);
  }
  EXPECT_FALSE(data.GetPerformanceRates().empty());
  EXPECT_FALSE(data.GetPerformanceAIRs().empty());
}

TEST(SampleAnDump, ListsEveryRowSectionWithoutError) {
  const std::string command = std::string(PLN_BIN_DIR) + "/andump " + PLN_SAMPLE_RATES;
  std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_TRUE(p);
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p.get())) > 0) out.append(buffer, n);
  // release() takes the stream from the smart pointer first; otherwise its deleter would close it
  // a second time. Closing by hand also yields the exit status, 0 for a normal end.
  const int status = ::pclose(p.release());
  EXPECT_EQ(status, 0);
  // The newline ties the word to the start of a row and the tab to its end, so RateAdj is not
  // satisfied by a RateAdjTC row, nor Mort by a MortAdj row.
  for (const char* kind : {"RateAdj\t", "RateAdjTC\t", "Mort\t", "Scale\t", "AQXMod\t", "MortAdj\t"})
    EXPECT_NE(out.find(std::string("\n") + kind), std::string::npos) << kind;
  EXPECT_EQ(out.find("error"), std::string::npos);
  EXPECT_NE(out.find("RateAdj\t1\t0\t63\t65535\t0\t59\t-0.001\t-0.004\t-0.003\t-0.0005\n"), std::string::npos);
}
