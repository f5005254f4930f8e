// The guaranteed age and guaranteed period rules through the rule set: the registered and non-registered
// ranges, the single life over 85, the 40-year cap in both modes, the rounding to the frequency and a term
// certain of no period.
#include "ANRulesFixture.h"

namespace {

// Gives the tests a common start: one life, one guarantee in use, and the dates the rules measure
// from. A test then sets only the fields its own case turns on.
class ANGuaranteeRanges : public ANRuleCase {
 protected:
  // The other birth dates are blanked so that the prime's is the only one to measure from, and
  // premium and commencement share one date so that the age is the same at both.
  GANDocument& Single(int product, long birth, bool headOffice = false) {
    GANDocument& doc = Open(product, headOffice);
    doc.PokeInt(ansym::AnnuityType, 1);
    doc.PokeJulian(ansym::PrimeBirthDate, birth);
    doc.PokeJulian(ansym::JointBirthDate, TJulian::NoDate);
    doc.PokeJulian(ansym::SpouseBirthDate, TJulian::NoDate);
    doc.PokeJulian(ansym::PrimeRatedBirthDate, TJulian::NoDate);
    doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));
    doc.PokeJulian(ansym::PremiumDate, Date(2026, 6, 1));
    doc.PokeDouble(ansym::UnisexPortionAmt, 0.0);
    doc.PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
    doc.PokeInt(ansym::Prescribed, 0);
    for (int slot : {ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4}) doc.PokeInt(slot, 0);
    // This must come after the loop, which clears all four slots; the other three stay unused and
    // answer -1.
    doc.PokeInt(ansym::GuarInUse1, 1);
    return doc;
  }
};

TEST_F(ANGuaranteeRanges, RegisteredGuaranteeToAnAge) {
  // A prime of 70 years 4 months: the age rounds up to 71, and the guarantee runs at most to 90.
  const struct {
    // Both ends of the range are allowed: 71 and 90 pass, while 70 and 91 are refused.
    int age, status;
  } cases[] = {{80, 0}, {71, 0}, {70, 2}, {90, 0}, {91, 2}};
  for (const auto& c : cases) {
    GANDocument& doc = Single(8, Date(1956, 2, 1));
    doc.PokeInt(ansym::Source, 1);
    doc.PokeInt(ansym::GuarAge1, c.age);
    doc.PokeInt(ansym::GuarKind1, 1);
    const auto answers = Answers(GANRuleSet::kGuaranteedAgeRange);
    // There is one answer for each guarantee slot, so index 0 is the slot under test and index 1
    // an unused one.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].status, c.status) << c.age;
    EXPECT_EQ(answers[0].message.rfind("Guaranteed Age must be between 71 (minimum) and 90 (maximum) inclusive.", 0), 0u)
        << answers[0].message;
    EXPECT_EQ(answers[1].status, -1);
  }
}

TEST_F(ANGuaranteeRanges, PrescribedGuaranteeToAnAge) {
  GANDocument& doc = Single(9, Date(1961, 6, 1));  // 65
  doc.PokeInt(ansym::Prescribed, 1);
  doc.PokeInt(ansym::GuarKind1, 1);
  doc.PokeInt(ansym::GuarAge1, 91);
  const auto a = Answers(GANRuleSet::kGuaranteedAgeRange).front();
  // The suffix belongs to the message here even though the answer passes, so it cannot be taken as
  // a sign of refusal.
  EXPECT_EQ(a.message, "Guaranteed Age must be between 65 (minimum) and 91 (maximum) inclusive. Please contact Tallmere.");
  EXPECT_EQ(a.status, 0);
  doc.PokeInt(ansym::GuarAge1, 92);
  EXPECT_EQ(Answers(GANRuleSet::kGuaranteedAgeRange).front().status, 2);
  // A younger prime: never more than 40 years beyond the base age.
  GANDocument& young = Single(9, Date(1986, 6, 1));  // 40
  young.PokeInt(ansym::Prescribed, 1);
  young.PokeInt(ansym::GuarKind1, 1);
  // From 40 the 40-year cap ends at 80, which is earlier than the 91 that limited the prime of 65,
  // so 81 is refused.
  young.PokeInt(ansym::GuarAge1, 81);
  const auto b = Answers(GANRuleSet::kGuaranteedAgeRange).front();
  EXPECT_EQ(b.status, 2);
  EXPECT_EQ(b.message.rfind("Guaranteed Age must be between 40 (minimum) and 80 (maximum) inclusive.", 0), 0u) << b.message;
}

// A prime of 45 would be only 85 after 40 years, so it is the cap and not an age limit that stops
// the period. The limits in the message are the same in both modes; only the answer to 41 years
// differs, 1 for head office and 2 otherwise.
TEST_F(ANGuaranteeRanges, PeriodOfANonRegisteredAnnuityIsCappedAtForty) {
  for (bool headOffice : {false, true}) {
    GANDocument& doc = Single(9, Date(1981, 6, 1), headOffice);  // 45
    doc.PokeInt(ansym::GuarPeriodYears1, 40);
    doc.PokeInt(ansym::GuarPeriodMonths1, 0);
    // The age is zeroed in the period tests so that slot 1 asks for a period alone.
    doc.PokeInt(ansym::GuarAge1, 0);
    auto a = Answers(GANRuleSet::kGuaranteedPeriodRange).front();
    EXPECT_EQ(a.status, 0) << headOffice;
    EXPECT_EQ(a.message.rfind("Guaranteed Period must be between 0 years 0 months (minimum) and 40 years 0 months "
                              "(maximum) inclusive.", 0), 0u)
        << a.message;
    doc.PokeInt(ansym::GuarPeriodYears1, 41);
    EXPECT_EQ(Answers(GANRuleSet::kGuaranteedPeriodRange).front().status, headOffice ? 1 : 2);
  }
}

// For source 8 the maximum is a flat 15 years. This prime is 86 years 5 months old, so a guarantee
// ending at 90 would leave just 3 years 7 months; a period of 15 years passes all the same, and
// one month more is refused.
TEST_F(ANGuaranteeRanges, PeriodsOfRegisteredSources) {
  GANDocument& doc = Single(8, Date(1940, 1, 1));
  doc.PokeInt(ansym::Source, 8);
  doc.PokeInt(ansym::GuarPeriodYears1, 15);
  doc.PokeInt(ansym::GuarPeriodMonths1, 0);
  doc.PokeInt(ansym::GuarAge1, 0);
  auto a = Answers(GANRuleSet::kGuaranteedPeriodRange).front();
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.message, "Guaranteed Period must be between 0 years 0 months (minimum) and 15 years 0 months (maximum) inclusive.");
  doc.PokeInt(ansym::GuarPeriodMonths1, 1);
  EXPECT_EQ(Answers(GANRuleSet::kGuaranteedPeriodRange).front().status, 2);
}

// The three primes are 141, 120 and 106 at commencement, so the years left to the last age would
// come out below zero. The rule has to stop at zero, which makes the 5 years asked for too long.
TEST_F(ANGuaranteeRanges, APrimePastTheLastAgeOfAGuaranteeGetsLimitsOfNoneNeverNegative) {
  // Past 90 for a registered annuity, past 100 (or beyond the mortality table) for a non-registered one: the
  // period asked for is refused, its limits say none.
  const struct {
    int product, source;
    long birth;
  } cases[] = {{8, 1, Date(1885, 6, 1)}, {9, 0, Date(1905, 11, 1)}, {9, 0, Date(1920, 1, 15)}};
  for (const auto& c : cases) {
    GANDocument& doc = Single(c.product, c.birth);
    doc.PokeInt(ansym::Source, c.source);
    doc.PokeInt(ansym::GuarPeriodYears1, 5);
    doc.PokeInt(ansym::GuarPeriodMonths1, 0);
    doc.PokeInt(ansym::GuarAge1, 0);
    const auto a = Answers(GANRuleSet::kGuaranteedPeriodRange).front();
    EXPECT_EQ(a.status, 2) << c.product << " " << a.message;
    // A negative number of years or months would bring a minus sign into the text, so finding no
    // hyphen shows that the limits did not go below zero.
    EXPECT_EQ(a.message.find('-'), std::string::npos) << a.message;
    EXPECT_NE(a.message.find("and 0 years 0 months (maximum)"), std::string::npos) << a.message;
  }
}

TEST_F(ANGuaranteeRanges, QuarterlyPaymentsRoundTheMaximumUp) {
  // A prime aged 87 years 10 months at commencement: 12 years 2 months to age 100, rounded to 12 years 3 months.
  GANDocument& doc = Single(9, Date(1938, 8, 1), true);
  // Frequency 2 pays every 3 months. The 146 months to age 100 fill 48 quarters and part of
  // another, so the maximum becomes 49 quarters, or 147 months; rounding down would have cut it to
  // 12 years.
  doc.PokeInt(ansym::Frequency, 2);
  doc.PokeInt(ansym::GuarPeriodYears1, 12);
  doc.PokeInt(ansym::GuarPeriodMonths1, 3);
  doc.PokeInt(ansym::GuarAge1, 0);
  const auto a = Answers(GANRuleSet::kGuaranteedPeriodRange).front();
  EXPECT_NE(a.message.find("and 12 years 3 months (maximum)"), std::string::npos) << a.message;
}

// Annuity type 3 raises the minimum from 0 to 1 year, so a period of zero, which lies within the
// range for a single life, is refused here.
TEST_F(ANGuaranteeRanges, TermCertainWithoutAPeriodIsBelowItsMinimum) {
  GANDocument& doc = Single(9, Date(1960, 1, 1));
  doc.PokeInt(ansym::AnnuityType, 3);
  doc.PokeInt(ansym::GuarPeriodYears1, 0);
  doc.PokeInt(ansym::GuarPeriodMonths1, 0);
  doc.PokeInt(ansym::GuarAge1, 0);
  const auto a = Answers(GANRuleSet::kGuaranteedPeriodRange).front();
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message.rfind("Guaranteed Period must be between 1 years 0 months (minimum)", 0), 0u) << a.message;
}

}  // namespace
