// The guarantee slot rules through the rule set: each rule's answers per slot group, their messages exactly,
// and the limit a year after a last premium on 29 February.
#include "ANRulesFixture.h"

namespace {

// Gives ANRuleCase a start where all four guarantee slots are out of use. The per-slot rules
// tested here with slot 1 alone filled therefore answer -1 for the other three, and each test
// states just the slots it cares about.
class ANSlotRules : public ANRuleCase {
 protected:
  // Hides the base Open, which is not virtual. The base call has to come first because it creates
  // the proposal; the in-use flags are then zeroed so that no test leans on a new proposal's
  // defaults.
  GANDocument& Open(int product, bool headOffice = false) {
    GANDocument& doc = ANRuleCase::Open(product, headOffice);
    for (int slot : {ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4}) doc.PokeInt(slot, 0);
    return doc;
  }
  // Slot 1 in use with a period (or an age of its kind).
  void Slot1(int years, int months, int age = 0, int kind = 1) {
    // Needs an Open before it, since doc_ is null until then.
    doc_->PokeInt(ansym::GuarInUse1, 1);
    doc_->PokeInt(ansym::GuarPeriodYears1, years);
    doc_->PokeInt(ansym::GuarPeriodMonths1, months);
    doc_->PokeInt(ansym::GuarAge1, age);
    doc_->PokeInt(ansym::GuarKind1, kind);
    // Holds 90 for any nonzero age, otherwise the whole years: Slot1(0, 0, 90, 1) stores 90, while
    // Slot1(25, 6) stores 25 and leaves the months to their own field.
    doc_->PokeInt(ansym::Guarantee1, age ? 90 : years);
  }

};

TEST_F(ANSlotRules, RegisteredTermCertainGuarantee) {
  GANDocument& doc = Open(8);
  doc.PokeInt(ansym::Source, 1);
  doc.PokeInt(ansym::AnnuityType, 3);
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1961, 5, 1));  // 65 at commencement
  doc.PokeJulian(ansym::SpouseBirthDate, Date(1964, 5, 1));  // 62
  const std::string contact = " Please contact Tallmere.";
  const std::string text =
      "For RRSP or RRIF Source of Funds and Type Term Certain, Guaranteed Period must be precisely 25 or 28 years.";
  // The two allowed periods are the years from each life's age at commencement to 90: 90 - 65 = 25
  // for the prime and 90 - 62 = 28 for the spouse. The match is exact, so 25 years 6 months fails
  // as surely as 26 years, and so does an empty period.
  const struct {
    int years, months, status;
  } cases[] = {{25, 0, 0}, {28, 0, 0}, {25, 6, 2}, {26, 0, 2}, {0, 0, 2}};
  for (const auto& c : cases) {
    Slot1(c.years, c.months);
    EXPECT_EQ(Statuses(GANRuleSet::kRegisteredTermCertainPeriod), (std::vector<int>{c.status, -1, -1, -1})) << c.years;
    // Checked for the passing rows too: the rule returns its text with status 0 as well as with 2.
    EXPECT_EQ(Message(GANRuleSet::kRegisteredTermCertainPeriod), text);
  }
  // A guaranteed age of 0 or 90 is the fixed guarantee; another age fails.
  Slot1(25, 0, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kRegisteredTermCertainAge), (std::vector<int>{0, -1, -1, -1}));
  doc.PokeInt(ansym::GuarAge1, 85);
  EXPECT_EQ(Statuses(GANRuleSet::kRegisteredTermCertainAge), (std::vector<int>{2, -1, -1, -1}));
  EXPECT_EQ(Message(GANRuleSet::kRegisteredTermCertainAge),
            "For RRSP or RRIF Source of Funds and Type Term Certain, Guaranteed Age must be 90.");
  // The spouse only: one value.
  doc.PokeJulian(ansym::PrimeBirthDate, TJulian::NoDate);
  Slot1(28, 0);
  EXPECT_EQ(Message(GANRuleSet::kRegisteredTermCertainPeriod),
            "For RRSP or RRIF Source of Funds and Type Term Certain, Guaranteed Period must be precisely 28 years.");
}

TEST_F(ANSlotRules, AgeLimitOfARegisteredTermCertain) {
  GANDocument& doc = Open(8);
  doc.PokeInt(ansym::Source, 1);
  doc.PokeInt(ansym::AnnuityType, 3);
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));
  // Exactly 90 on the commencement date of 1 June 2026. The limit is strict, so 90 itself fails.
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1936, 6, 1));
  Slot1(0, 0, 90, 1);
  EXPECT_EQ(Statuses(GANRuleSet::kRegisteredTermCertainAgeLimit), (std::vector<int>{2, -1, -1, -1}));
  EXPECT_EQ(Message(GANRuleSet::kRegisteredTermCertainAgeLimit),
            "Age at Annuity Commencement Date 6/1/2026 must be less than 90 years.");
  // Born one day later, the prime is still 89 at commencement and passes.
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1936, 6, 2));
  EXPECT_EQ(Statuses(GANRuleSet::kRegisteredTermCertainAgeLimit), (std::vector<int>{0, -1, -1, -1}));
}

TEST_F(ANSlotRules, LifeCashRefundOfAnOldPrime) {
  const struct {
    // A birth on 1 June 1941 makes the prime 85 on the premium date below; one day later makes 84,
    // which passes. At 85 the status is 2 outside head office and 1 in it.
    long birth;
    bool headOffice;
    int status;
  } cases[] = {{Date(1941, 6, 1), false, 2}, {Date(1941, 6, 1), true, 1}, {Date(1941, 6, 2), false, 0}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(8, c.headOffice);
    doc.PokeInt(ansym::Source, 2);
    doc.PokeInt(ansym::LifeCashRefund, 1);
    doc.PokeInt(ansym::MultiplePremiums, 0);
    doc.PokeJulian(ansym::PremiumDate, Date(2026, 6, 1));
    doc.PokeJulian(ansym::PrimeBirthDate, c.birth);
    // A single status: this rule answers once for the proposal and not per slot.
    EXPECT_EQ(Statuses(GANRuleSet::kLcrNeedsGuarantee), std::vector<int>{c.status});
  }
  // Without the refund the rule does not apply and gives -1, whatever the lives' ages.
  Open(8).PokeInt(ansym::LifeCashRefund, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kLcrNeedsGuarantee), std::vector<int>{-1});
}

TEST_F(ANSlotRules, MonthsOfAGuaranteeAndOfATerm) {
  GANDocument& doc = Open(9);
  // All slots are still out of use here, yet the range rule judges their months. 11 and 0 are the
  // ends that pass; 12 and -1 lie just outside.
  doc.PokeInt(ansym::GuarPeriodMonths1, 11);
  doc.PokeInt(ansym::GuarPeriodMonths2, 12);
  doc.PokeInt(ansym::GuarPeriodMonths3, 0);
  doc.PokeInt(ansym::GuarPeriodMonths4, -1);
  doc.PokeInt(ansym::TermAnnuityTermMonths, 12);
  // Five answers: the four slots in order, then the term's months.
  EXPECT_EQ(Statuses(GANRuleSet::kMonthsRange), (std::vector<int>{0, 2, 0, 2, 2}));
  EXPECT_EQ(Message(GANRuleSet::kMonthsRange, 4), "Number of Months must be between 0 and 11 inclusive.");

  // By frequency: slots in use only, and the term group when there is an annuity type.
  doc.PokeInt(ansym::GuarInUse1, 1);
  doc.PokeInt(ansym::GuarInUse2, 1);
  doc.PokeInt(ansym::GuarPeriodMonths1, 3);
  doc.PokeInt(ansym::GuarPeriodMonths2, 6);
  doc.PokeInt(ansym::AnnuityType, 4);
  doc.PokeInt(ansym::TermAnnuityTermMonths, 9);
  // Slot 1 has 3 months, slot 2 has 6 and the term 9. Frequencies 1 and 2 take all three, 3 takes
  // just the 6, and 4 refuses even that. Slot 4 still holds -1 months but is not in use, so it
  // gives -1 as a status and not 2.
  const struct {
    int frequency;
    std::vector<int> statuses;
  } cases[] = {{1, {0, 0, -1, -1, 0}}, {2, {0, 0, -1, -1, 0}}, {3, {2, 0, -1, -1, 2}}, {4, {2, 2, -1, -1, 2}}};
  for (const auto& c : cases) {
    doc.PokeInt(ansym::Frequency, c.frequency);
    EXPECT_EQ(Statuses(GANRuleSet::kMonthsForFrequency), c.statuses) << c.frequency;
  }
  doc.PokeInt(ansym::Frequency, 3);
  // The first answer is slot 1's, whose 3 months fail under frequency 3.
  const std::string message = Message(GANRuleSet::kMonthsForFrequency);
  EXPECT_EQ(message.rfind("Since Frequency is ", 0), 0u) << message;
  EXPECT_NE(message.find(", valid Months are 0, 6."), std::string::npos) << message;
  // A "%s" left in the text would mean that a part of the message was never filled in.
  EXPECT_EQ(message.find("%s"), std::string::npos);
}

TEST_F(ANSlotRules, SlotsInUse) {
  GANDocument& doc = Open(9);
  // Two slots in use break both rules while their flags are on. One slot passes with 0, and with
  // the flag off the answer is -1, so 0 and -1 are kept apart.
  doc.PokeInt(ansym::GuarInUse1, 1);
  doc.PokeInt(ansym::GuarInUse2, 1);
  doc.PokeInt(ansym::FinalQuotation, 1);
  doc.PokeInt(ansym::Net, 1);
  EXPECT_EQ(Statuses(GANRuleSet::kFinalQuotationOneGuarantee), std::vector<int>{2});
  EXPECT_EQ(Statuses(GANRuleSet::kNetSingleGuarantee), std::vector<int>{2});
  doc.PokeInt(ansym::GuarInUse2, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kFinalQuotationOneGuarantee), std::vector<int>{0});
  EXPECT_EQ(Statuses(GANRuleSet::kNetSingleGuarantee), std::vector<int>{0});
  doc.PokeInt(ansym::FinalQuotation, 0);
  doc.PokeInt(ansym::Net, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kFinalQuotationOneGuarantee), std::vector<int>{-1});
  EXPECT_EQ(Statuses(GANRuleSet::kNetSingleGuarantee), std::vector<int>{-1});
  // Slot 1 is the one slot still in use at this point.
  doc.PokeInt(ansym::GuaranteeBasis, 2);
  EXPECT_EQ(Statuses(GANRuleSet::kGuaranteeCountLimit), std::vector<int>{0});
}

TEST_F(ANSlotRules, GuaranteeShorterThanTheTerm) {
  // The term is 10 years 0 months, or 120 months. A guarantee must be strictly shorter: 10 years
  // equals it and fails, 9 years 11 months is 119 and passes under each frequency tried.
  const struct {
    int years, months, frequency, status;
  } cases[] = {{10, 0, 1, 2}, {9, 11, 1, 0}, {9, 11, 2, 0}, {9, 11, 7, 0}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::AnnuityType, 4);
    doc.PokeInt(ansym::Frequency, c.frequency);
    doc.PokeInt(ansym::TermAnnuityTermYearsAge, 0);
    doc.PokeInt(ansym::TermAnnuityTermYears, 10);
    doc.PokeInt(ansym::TermAnnuityTermMonths, 0);
    Slot1(c.years, c.months);
    EXPECT_EQ(Statuses(GANRuleSet::kGuaranteeShorterThanTerm), (std::vector<int>{c.status, -1, -1, -1})) << c.years;
  }
  // The term to an age with no date of birth is 0 years 0 months: any guarantee is not shorter.
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::AnnuityType, 5);
  doc.PokeInt(ansym::TermAnnuityTermYearsAge, 80);
  // A missing birth date does not switch the rule off: the answer is 2, not -1.
  doc.PokeJulian(ansym::PrimeBirthDate, TJulian::NoDate);
  Slot1(5, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kGuaranteeShorterThanTerm), (std::vector<int>{2, -1, -1, -1}));
}

TEST_F(ANSlotRules, FullReductionOnTheFirstDeath) {
  // The percentage is a fraction, so 1.0 is the full reduction. At 0.99 the rule no longer applies
  // and gives -1; at 1.0 a slot in use with a period of 0 years passes with 0.
  const struct {
    double percent;
    int years, status;
  } cases[] = {{1.0, 5, 2}, {1.0, 0, 0}, {0.99, 5, -1}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::AnnuityType, 2);
    doc.PokeInt(ansym::NewRed, 2);
    doc.PokeInt(ansym::ReductionAsPercent, 1);
    doc.PokeInt(ansym::ReductionAsAmount, 0);
    doc.PokeDouble(ansym::ReductionPct, c.percent);
    Slot1(c.years, 0);
    EXPECT_EQ(Statuses(GANRuleSet::kNoGuaranteeWithFullReduction), (std::vector<int>{c.status, -1, -1, -1}));
  }
}

TEST_F(ANSlotRules, LastGuaranteedPaymentAYearAfterThePremium) {
  // The nth monthly payment falls n - 1 months after commencement. From 1 June 2026, 13 payments
  // end on 1 June 2027, just on the limit, while 12 end on 1 May 2027 and fail. From 28 February
  // 2028 the thirteenth falls on 28 February 2029, again on the limit. A met limit answers -1
  // here, not 0.
  const struct {
    long premium, commencement;
    int years, months, status;
  } cases[] = {
      // Monthly: the thirteenth payment of a year and a month falls a year on; a year's twelfth falls short.
      {Date(2026, 6, 1), Date(2026, 6, 1), 1, 1, -1},
      {Date(2026, 6, 1), Date(2026, 6, 1), 1, 0, 2},
      {Date(2026, 6, 1), Date(2026, 6, 1), 0, 10, 2},
      // A last premium on 29 February: the limit is 28 February of the next year, and the rule still judges.
      {Date(2028, 2, 29), Date(2028, 2, 28), 1, 1, -1},
      {Date(2028, 2, 29), Date(2028, 2, 29), 0, 11, 2},
  };
  for (const auto& c : cases) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::AnnuityType, 3);
    doc.PokeInt(ansym::Frequency, 1);
    doc.PokeInt(ansym::MultiplePremiums, 0);
    doc.PokeInt(ansym::ChildInheritance, 0);
    doc.PokeJulian(ansym::PremiumDate, c.premium);
    doc.PokeJulian(ansym::AnnuityCommDate, c.commencement);
    Slot1(c.years, c.months);
    EXPECT_EQ(Statuses(GANRuleSet::kLastGuaranteedPaymentDate), (std::vector<int>{c.status, -1, -1, -1}))
        << c.years << " " << c.months << " " << c.premium;
  }
  // 29 February has no match in 2029 and moves back a day; a date such as 31 March keeps its day.
  EXPECT_EQ(GANRuleFcts::OneYearAfter(Date(2028, 2, 29)), Date(2029, 2, 28));
  EXPECT_EQ(GANRuleFcts::OneYearAfter(Date(2026, 3, 31)), Date(2027, 3, 31));
}

TEST_F(ANSlotRules, DoubleGuaranteeOfAStructuredSettlement) {
  GANDocument& doc = Open(11);
  doc.PokeInt(ansym::ConcurrentGuarantees, 1);
  doc.PokeInt(ansym::GuarPeriodYears1, 0);
  doc.PokeInt(ansym::GuarPeriodMonths1, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kDoubleGuaranteeNeedsPeriod), std::vector<int>{2});
  // Six months with 0 years is period enough. The met requirement answers -1 and the flag turned
  // off answers 0, the reverse of the codes in SlotsInUse.
  doc.PokeInt(ansym::GuarPeriodMonths1, 6);
  EXPECT_EQ(Statuses(GANRuleSet::kDoubleGuaranteeNeedsPeriod), std::vector<int>{-1});
  doc.PokeInt(ansym::ConcurrentGuarantees, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kDoubleGuaranteeNeedsPeriod), std::vector<int>{0});
}

}  // namespace
