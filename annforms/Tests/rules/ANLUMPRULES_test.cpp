// The lump-sum and head-office field rules through the rule set: the lump sums' dates and deferral, the policy
// number and RBG, the table numbers and the limits of the head-office values, with their messages.
#include "ANRulesFixture.h"

namespace {

using ANLumpSumRules = ANRuleCase;

// The earliest date is the later of two: a year before the premium and the prime's first birthday.
// With a premium on 6/1/2010 and an older prime it is 6/1/2009, which is itself allowed.
TEST_F(ANLumpSumRules, EarliestAndLatestLumpSumDates) {
  GANDocument& doc = Open(9);
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1950, 5, 10));
  doc.PokeJulian(ansym::PremiumDate, Date(2010, 6, 1));
  doc.PokeJulian(ansym::LumpSumDate, Date(2009, 5, 31));
  auto a = One(GANRuleSet::kLumpSumEarliestDate);
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message, "Lump Sum Date cannot be earlier than 6/1/2009 (1 year prior to Premium Payment Date).");
  doc.PokeJulian(ansym::LumpSumDate, Date(2009, 6, 1));
  EXPECT_EQ(One(GANRuleSet::kLumpSumEarliestDate).status, 0);
  // The prime's first birthday when it is the later.
  doc.PokeJulian(ansym::PrimeBirthDate, Date(2009, 7, 1));
  a = One(GANRuleSet::kLumpSumEarliestDate);
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message, "Lump Sum Date cannot be earlier than 7/1/2010 (1st birthday of the Prime).");

  // The older prime is put back because the latest date is counted from the birth: 5/10/1950 plus
  // 110 years is 5/10/2060, and the lump sum is set one day past it.
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1950, 5, 10));
  doc.PokeJulian(ansym::LumpSumDate, Date(2060, 5, 11));
  a = One(GANRuleSet::kLumpSumLatestDate);
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message, "Lump Sum Date cannot be later than 5/10/2060 (110th birthday of the Prime).");
}

// The limit is 50 years and one month counted by calendar: from 6/1/2010 it ends on 7/1/2060,
// which passes.
TEST_F(ANLumpSumRules, DeferralOfFiftyYearsAndAMonth) {
  GANDocument& doc = Open(9);
  doc.PokeJulian(ansym::PremiumDate, Date(2010, 6, 1));
  doc.PokeJulian(ansym::LumpSumDate, Date(2060, 7, 1));
  EXPECT_EQ(One(GANRuleSet::kLumpSumDeferralLimit).status, 0);
  doc.PokeJulian(ansym::LumpSumDate, Date(2060, 7, 2));
  EXPECT_EQ(One(GANRuleSet::kLumpSumDeferralLimit).status, 2);
  int y = 0, m = 0, d = 0;
  // Elapsed fills the three variables with whole years, then months, then days. The result of 50,
  // 1 and 1 shows the single day by which the refused date is over.
  GANRuleFcts::Elapsed(Date(2010, 6, 1), Date(2060, 7, 2), y, m, d);
  EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{50, 1, 1}));
}

// A lump sum must come at least a full year after the premium, and the rule answers -1, not 0,
// when it has nothing to object to. There is no 2/29 in 2029, so a premium of 2/29/2028 reaches
// its year on 2/28/2029, and 2/27 is a day short.
TEST_F(ANLumpSumRules, LumpSumAYearAfterALeapDayPremium) {
  const struct {
    long premium, lumpSum;
    int status;
  } cases[] = {{Date(2026, 6, 1), Date(2027, 6, 1), -1},
               {Date(2026, 6, 1), Date(2027, 5, 31), 2},
               {Date(2028, 2, 29), Date(2029, 2, 28), -1},
               {Date(2028, 2, 29), Date(2029, 2, 27), 2},
               // A lump sum with no date yet is left to the required-date rule.
               {Date(2026, 6, 1), TJulian::NoDate, -1}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::LumpSums, 1);
    doc.PokeJulian(ansym::PremiumDate, c.premium);
    doc.PokeJulian(ansym::LumpSumDate, c.lumpSum);
    EXPECT_EQ(One(GANRuleSet::kLumpSumAfterOneYear).status, c.status) << c.premium << " " << c.lumpSum;
  }
}

TEST_F(ANLumpSumRules, PolicyNumberAndRbg) {
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::Rbg, 1);
  doc.PokeLong(ansym::PolicyNumber, 0);
  EXPECT_EQ(One(GANRuleSet::kRbgPolicyNumberRequired).status, 2);
  doc.PokeLong(ansym::PolicyNumber, 1234567);
  EXPECT_EQ(One(GANRuleSet::kRbgPolicyNumberRequired).status, 0);
  // The 45 days run from the day after receipt: 30 remain in March and 15 fall in April, so
  // 4/15/2010 is the last date to pass. A day later gives status 1, not 2.
  doc.PokeJulian(ansym::RbgReceivedDate, Date(2010, 3, 1));
  doc.PokeJulian(ansym::PremiumDate, Date(2010, 4, 15));
  EXPECT_EQ(One(GANRuleSet::kRbgPremiumDate).status, 0);
  doc.PokeJulian(ansym::PremiumDate, Date(2010, 4, 16));
  const auto a = One(GANRuleSet::kRbgPremiumDate);
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.message, "RBG exceeds 45 days. Premium Payment Date should not be later than 4/15/2010.");
  doc.PokeString(ansym::AgentBranch, "not a branch");
  EXPECT_EQ(One(GANRuleSet::kBranchCodesValid).status, 1);
}

// The ends of the range, -39 and 761, are included, and 32767 passes although it lies outside. The
// third group is kept at table 1, so that it stays at 0 while the other two change.
TEST_F(ANLumpSumRules, TableNumbers) {
  GANDocument& doc = Open(9);
  const struct {
    int multiple, table, premium, interest;
  } cases[] = {{0, 761, 0, 0}, {0, 32767, 0, 0}, {0, 762, 2, 2}, {0, -40, 2, 2}};
  for (const auto& c : cases) {
    doc.PokeInt(ansym::MultiplePremiums, c.multiple);
    doc.PokeInt(ansym::PremiumTableNumber, c.table);
    doc.PokeInt(ansym::InterestTableNumber, c.table);
    doc.PokeInt(ansym::LtcTableNumber, 1);
    EXPECT_EQ(Statuses(GANRuleSet::kTableNumberRange), (std::vector<int>{c.premium, c.interest, 0})) << c.table;
  }
  EXPECT_EQ(Message(GANRuleSet::kTableNumberRange), "Table Number must be between -39 and 761 inclusive.");
  // With multiple premiums and a premium row, 761 or more counts as no table.
  doc.PokeInt(ansym::MultiplePremiums, 1);
  // The rule looks at the premium rows as well as the flag, so a row is added and flushed before
  // the question is put; 900 then passes where 762 was refused without multiple premiums.
  DMemRecSet* premiums = doc.GetAN()->GetPremiums();
  premiums->Append();
  premiums->Flush();
  doc.PokeInt(ansym::InterestTableNumber, 900);
  EXPECT_EQ(Statuses(GANRuleSet::kTableNumberRange)[1], 0);
}

TEST_F(ANLumpSumRules, HeadOfficeLimits) {
  GANDocument& doc = Open(9);
  doc.PokeDouble(ansym::TermRate1, 0.2);
  doc.PokeDouble(ansym::TermRate2, 0.2001);
  const auto rates = Statuses(GANRuleSet::kShortTermAndCpiRateLimit);
  // ASSERT guards the indexing below, which would read past the end if the rule returned fewer
  // answers.
  ASSERT_EQ(rates.size(), 52u);
  EXPECT_EQ(rates[0], 0);
  EXPECT_EQ(rates[1], 2);
  EXPECT_EQ(Message(GANRuleSet::kShortTermAndCpiRateLimit), "Rate cannot exceed 20.000%.");
  // Commission rates do not share one limit: the first may reach 50%, while the trailer, answer 5,
  // stops at 1%, so its 1.1% is refused.
  doc.PokeDouble(ansym::TrailerCommission, 0.011);
  doc.PokeDouble(ansym::CommissionRate1, 0.5);
  const auto commissions = Answers(GANRuleSet::kCommissionRateLimit);
  ASSERT_EQ(commissions.size(), 7u);
  EXPECT_EQ(commissions[0].status, 0);
  EXPECT_EQ(commissions[0].message, "Commission Rate cannot exceed 50.000%.");
  EXPECT_EQ(commissions[5].status, 2);
  EXPECT_EQ(commissions[5].message, "Commission Rate cannot exceed 1.000%.");
  // The age rate-up may go down to -10 and no further, so -11 is refused; the third value is not
  // set here and gives 0.
  doc.PokeInt(ansym::PrimeRateUp, -10);
  doc.PokeInt(ansym::PrimeRateUpDefault, -11);
  EXPECT_EQ(Statuses(GANRuleSet::kAgeRateUpRange), (std::vector<int>{0, 2, 0}));
  doc.PokeDouble(ansym::DeathBenefitRate, 0.26);
  EXPECT_EQ(One(GANRuleSet::kDeathBenefitRateLimit).status, 2);
  EXPECT_EQ(One(GANRuleSet::kDeathBenefitRateLimit).message, "Pre-Retirement Death Benefit Rate cannot exceed 25.000%.");
}

}  // namespace
