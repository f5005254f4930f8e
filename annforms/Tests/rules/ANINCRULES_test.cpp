// The increase, reduction, integration and bridge rules through the rule set, with their messages.
#include "ANRulesFixture.h"

namespace {

using ANIncreaseRules = ANRuleCase;

// Rates are held as fractions and shown as percentages to three decimals: 0.04 reads 4.000% and
// passes, while 0.04001 would read 4.001% and is refused.
TEST_F(ANIncreaseRules, IncreasesAndTheirDeferral) {
  GANDocument& doc = Open(8);
  doc.PokeDouble(ansym::IncreasingRate, 0.04);
  auto a = One(GANRuleSet::kIncreaseRateRange);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.message, "Increasing Rate must be between 0.001% and 4.000% inclusive.");
  doc.PokeDouble(ansym::IncreasingRate, 0.04001);
  EXPECT_EQ(One(GANRuleSet::kIncreaseRateRange).status, 2);

  GANDocument& nine = Open(9);
  nine.PokeInt(ansym::VariableAnnuityProfile, 1);
  // The limits of the increase amount follow from the income: 0.001% of $12,000.00 is $0.12 and 6%
  // is $720.00, so one cent more is refused.
  nine.PokeDouble(ansym::AnnuityAmt, 12000.0);
  nine.PokeDouble(ansym::IncreasingAmt, 720.0);
  a = One(GANRuleSet::kIncreaseAmountRange);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.message, "The increase amount must be between $0.12 and $720.00 inclusive.");
  nine.PokeDouble(ansym::IncreasingAmt, 720.01);
  EXPECT_EQ(One(GANRuleSet::kIncreaseAmountRange).status, 2);

  // With NewInc at 2 the commencement may be at most 10 years after the premium. Exactly 10 years,
  // 6/1/2010 to 6/1/2020, passes; one day more does not.
  nine.PokeInt(ansym::NewInc, 2);
  nine.PokeJulian(ansym::PremiumDate, Date(2010, 6, 1));
  nine.PokeJulian(ansym::AnnuityCommDate, Date(2020, 6, 1));
  EXPECT_EQ(One(GANRuleSet::kIndexedDeferralLimit).status, 0);
  nine.PokeJulian(ansym::AnnuityCommDate, Date(2020, 6, 2));
  EXPECT_EQ(One(GANRuleSet::kIndexedDeferralLimit).status, 2);
  nine.PokeInt(ansym::NewInc, 10);
  EXPECT_EQ(One(GANRuleSet::kHeadOfficeIncreaseType).status, 2);
  // A blank first increase date is refused for this increase type, so the type has to be set
  // before the rule is asked.
  nine.PokeInt(ansym::NewInc, 8);
  nine.PokeJulian(ansym::FirstIncreaseDate, TJulian::NoDate);
  EXPECT_EQ(One(GANRuleSet::kFirstIncreaseDateRequired).status, 2);
}

// The cap of 33.333% holds for product 8 with source 2 in province 3. Changing the province to 9
// or the product to 9 lifts it to 100%. A reduction of zero is refused as well, being under the
// 0.001% minimum.
TEST_F(ANIncreaseRules, ReductionOnDeath) {
  const struct {
    int product, source, province;
    double percent;
    int status;
    std::string max;
  } cases[] = {{8, 2, 3, 0.33333, 0, "33.333"}, {8, 2, 3, 0.33334, 2, "33.333"},
               {8, 2, 9, 1.0, 0, "100.000"},   {9, 2, 3, 1.0, 0, "100.000"},
               {9, 2, 3, 1.01, 2, "100.000"},  {9, 2, 3, 0.0, 2, "100.000"}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(c.product);
    doc.PokeInt(ansym::Source, c.source);
    doc.PokeInt(ansym::Province, c.province);
    doc.PokeDouble(ansym::ReductionPct, c.percent);
    const auto a = One(GANRuleSet::kReductionPercentRange);
    EXPECT_EQ(a.status, c.status) << c.percent;
    EXPECT_EQ(a.message, "Percentage of Reduction must be between 0.001% and " + c.max + "% inclusive.");
  }
  // On the prime annuitant's death the amount stays below the income.
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::ReductionGroup, 3);
  doc.PokeDouble(ansym::AnnuityAmt, 1000.0);
  // A reduction equal to the whole income is one cent too high, since the maximum is $1,000.00
  // less $0.01.
  doc.PokeDouble(ansym::ReductionAmt, 1000.0);
  const auto a = One(GANRuleSet::kReductionAmountRange);
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message, "Reduction Amount must be between $0.01 and $999.99 inclusive.");
  doc.PokeDouble(ansym::ReductionAmt, 999.99);
  EXPECT_EQ(One(GANRuleSet::kReductionAmountRange).status, 0);
}

TEST_F(ANIncreaseRules, IntegrationAges) {
  GANDocument& doc = Open(9);
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1966, 6, 1));
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));  // 60 years 0 months
  doc.PokeInt(ansym::IntegrationType, 7);
  doc.PokeInt(ansym::OasAge, 60);
  doc.PokeInt(ansym::CqppAge, 60);
  auto oas = One(GANRuleSet::kOasAgeRange);
  EXPECT_EQ(oas.status, 0);
  EXPECT_EQ(oas.message,
            "OAS Age must be greater than 60 (Prime Age at Annuity Commencement Date) without exceeding 65.");
  // An age equal to the prime's 60 is refused for CqppAge although OasAge accepts it, so the two
  // rules cannot share one lower bound. At 61 CqppAge passes too.
  EXPECT_EQ(One(GANRuleSet::kCqppAgeRange).status, 2);
  doc.PokeInt(ansym::CqppAge, 61);
  EXPECT_EQ(One(GANRuleSet::kCqppAgeRange).status, 0);

  // Other benefit of a prime of 90: not judged in head-office mode, an error with the suffix outside it.
  for (bool headOffice : {true, false}) {
    GANDocument& old = Open(9, headOffice);
    old.PokeJulian(ansym::PrimeBirthDate, Date(1936, 6, 1));
    old.PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));
    old.PokeInt(ansym::IntegrationType, 4);
    const auto answers = Answers(GANRuleSet::kIntegrationAgeLimit);
    // The answers stand one per benefit. IntegrationType 4 concerns the last of the three, so the
    // first stays at -1 in both modes.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].status, -1);
    EXPECT_EQ(answers[2].status, headOffice ? -1 : 2);
    if (!headOffice) {
      EXPECT_EQ(answers[2].message, "Prime Age exceeds maximum Integration Age of 89. Integration in error must be "
                                    "removed from selection list. Please contact Tallmere.");
    }
  }
}

// Payment dates are counted back month by month from commencement on 7/1/2010 and must not fall
// before the premium on 3/15/2010. That leaves 4/1, 5/1 and 6/1. The date 5/15 is no payment date,
// 3/1 comes before the premium, and 7/1 is the commencement itself, which a bridge has to precede.
TEST_F(ANIncreaseRules, BridgeOnAPaymentDate) {
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::Frequency, 1);
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2010, 7, 1));
  doc.PokeJulian(ansym::PremiumDate, Date(2010, 3, 15));
  const struct {
    long bridge;
    int status;
  } cases[] = {{Date(2010, 4, 1), 0}, {Date(2010, 5, 1), 0}, {Date(2010, 6, 1), 0},
               {Date(2010, 5, 15), 2}, {Date(2010, 3, 1), 2}, {Date(2010, 7, 1), 2}};
  for (const auto& c : cases) {
    doc.PokeJulian(ansym::BridgeStartDate, c.bridge);
    const auto a = One(GANRuleSet::kBridgeDateOnPaymentDate);
    EXPECT_EQ(a.status, c.status) << c.bridge;
    EXPECT_NE(a.message.find(" Frequency between 4/1/2010 and 6/1/2010 inclusive."), std::string::npos) << a.message;
  }
  doc.PokeDouble(ansym::BridgeAmt, 100.0);
  EXPECT_EQ(One(GANRuleSet::kBridgeTimeAvailable).status, -1);
  // Moving the premium to 6/2 leaves no monthly payment date before 7/1, so there is no room for a
  // bridge and the answer turns from -1 to 2.
  doc.PokeJulian(ansym::PremiumDate, Date(2010, 6, 2));
  EXPECT_EQ(One(GANRuleSet::kBridgeTimeAvailable).status, 2);
  // The bridge amount of 100 is still set, so a blank start date is now an error.
  doc.PokeJulian(ansym::BridgeStartDate, TJulian::NoDate);
  EXPECT_EQ(One(GANRuleSet::kBridgeDateRequired).status, 2);
}

// Outside head office the bridge is measured against the income, so 400 against 500 gives status
// 1, not a refusal. In head-office mode the bound is zero and the same amount passes.
TEST_F(ANIncreaseRules, BridgeAmount) {
  for (bool headOffice : {false, true}) {
    GANDocument& doc = Open(9, headOffice);
    doc.PokeJulian(ansym::BridgeStartDate, Date(2010, 5, 1));
    doc.PokeDouble(ansym::AnnuityAmt, 500.0);
    doc.PokeDouble(ansym::BridgeAmt, 400.0);
    const auto a = One(GANRuleSet::kBridgeAmountMinimum);
    EXPECT_EQ(a.status, headOffice ? 0 : 1);
    EXPECT_EQ(a.message, headOffice ? "Bridge Amount must be greater than $0.00." : "Bridge Amount must be greater than $500.00.");
  }
}

}  // namespace
