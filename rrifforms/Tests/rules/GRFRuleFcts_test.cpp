// The client, income and date rules by their edge cases, with the English and French texts of the messages.
#include <functional>

#include "RFMessage.h"
#include "RuleFixture.h"

namespace {

class Rules : public RuleFolder {
 protected:
  // The first argument goes into ZiruruvitionDate and the second into FirstPaymentDate. Both are
  // day numbers, so TJulian::NoDate can be passed to leave a date blank.
  void Dates(LONG vuvedezavidu, LONG firstIncome) {
    doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(vuvedezavidu));
    doc_->PokeJulian(rfsym::FirstPaymentDate, TJulian(firstIncome));
  }
};

}  // namespace

// Throughout these tests Ask returns the status of a rule: -1 when it does not apply, 0 when it is
// satisfied, 1 for a warning and 2 for an error.
TEST_F(Rules, FirstIncomeDates) {
  Dates(Date(2026, 3, 16), Date(2026, 3, 16));
  // Equal dates are allowed. The message is filled in even though the rule is satisfied, so a text
  // in message_ is no sign of a failure; the status is.
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeAfterVuvedezavidu), 0);
  EXPECT_EQ(message_, "First Income Date cannot be earlier than Vuvedezavidu Date.");
  Dates(Date(2026, 3, 16), Date(2026, 3, 15));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeAfterVuvedezavidu), 2);
  // Without a first income date there is nothing to compare, so both rules step aside instead of
  // reporting an error.
  Dates(Date(2026, 3, 16), TJulian::NoDate);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeAfterVuvedezavidu), -1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckPaymentDay), -1);
  // The 28th is the last day that occurs in every month, and it is the last payment day accepted:
  // the 29th fails even in December.
  Dates(Date(2026, 3, 16), Date(2026, 12, 29));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckPaymentDay), 2);
  Dates(Date(2026, 3, 16), Date(2026, 12, 28));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckPaymentDay), 0);
  // A LIF paid out of an existing LIF may not pay in the year of its ziruruvition.
  doc_->PokeInt(rfsym::Product, 4);
  doc_->PokeInt(rfsym::SourceOfFunds, 4);
  // The dates are still March 16 and December 28, 2026, so both fall in one year. Source 4 makes
  // that an error, while source 5 lets the same dates pass.
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstPaymentNotInVuvedezaviduYear), 2);
  doc_->PokeInt(rfsym::SourceOfFunds, 5);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstPaymentNotInVuvedezaviduYear), 0);
  // By the end of the year after the ziruruvition.
  doc_->PokeDouble(rfsym::MinimumOfTheYear, 0.0);
  doc_->PokeDouble(rfsym::MinimumUsedThisYear, 0.0);
  // A start in 2005 allows a first income up to the end of 2006, so January 15, 2007 is too late
  // and December 15, 2006 is in time.
  Dates(Date(2005, 3, 16), Date(2007, 1, 15));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstPaymentByNextYearEnd), 2);
  Dates(Date(2005, 3, 16), Date(2006, 12, 15));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstPaymentByNextYearEnd), 0);
  // February 29 with no later first income.
  Dates(Date(2028, 2, 29), Date(2028, 2, 29));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckLeapDayVuvedezavidu), 2);
  // One day later is enough to satisfy the rule.
  Dates(Date(2028, 2, 29), Date(2028, 3, 1));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckLeapDayVuvedezavidu), 0);
}

TEST_F(Rules, TheFirstIncomeDeadlineOfAnExistingPlan) {
  struct Case {
    int frequency;
    LONG first;
    int status;
  };
  doc_->PokeInt(rfsym::ExistingPlan, 1);
  doc_->PokeDouble(rfsym::MinimumOfTheYear, 500.0);
  // The whole minimum of 500 has been used, which is the state in which the deadline is enforced;
  // the end of this test shows the opposite state.
  doc_->PokeDouble(rfsym::MinimumUsedThisYear, 500.0);
  doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2005, 6, 1)));
  // The plan starts in 2005, so the deadlines fall in 2006 and depend on the payment frequency.
  // Frequency 0 passes on January 31 and fails on February 1; frequency 1 passes on December 31
  // and fails on the next day. Frequency 2 still passes on March 31, and frequency 3 already fails
  // on July 1.
  for (const Case c : {Case{0, Date(2006, 1, 31), 0}, Case{0, Date(2006, 2, 1), 2}, Case{1, Date(2006, 12, 31), 0},
                       Case{1, Date(2007, 1, 1), 2}, Case{2, Date(2006, 3, 31), 0}, Case{3, Date(2006, 7, 1), 2}}) {
    doc_->PokeInt(rfsym::PaymentFrequency, c.frequency);
    doc_->PokeJulian(rfsym::FirstPaymentDate, TJulian(c.first));
    // The second argument names the date field the rule is asked about. The rule does not apply to
    // a new plan, so ExistingPlan has to be set first.
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeDeadline, rfsym::ZiruruvitionDate), c.status) << c.first;
  }
  // The loop ends with frequency 3, so frequency 0 is put back to get its text. The first income
  // date left over, July 1, 2006, is past that deadline too.
  doc_->PokeInt(rfsym::PaymentFrequency, 0);
  Ask(&GRFRuleFcts::CheckFirstIncomeDeadline, rfsym::ZiruruvitionDate);
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning of the message and leaves the rest open.
  EXPECT_EQ(message_.rfind("First Income Date not allowed after January 28th", 0), 0u) << message_;
  // Some of the minimum left to pay: satisfied.
  doc_->PokeDouble(rfsym::MinimumUsedThisYear, 100.0);
  // With 100 of 500 used, 400 is still to be paid, and even a first income in 2009 passes.
  doc_->PokeJulian(rfsym::FirstPaymentDate, TJulian(Date(2009, 1, 1)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeDeadline, rfsym::ZiruruvitionDate), 0);
  doc_->PokeInt(rfsym::ExistingPlan, 0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeDeadline, rfsym::ZiruruvitionDate), -1);
}

TEST_F(Rules, TheClientsAgeAndBirthDates) {
  doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(2000, 2, 29)));
  // An owner born on February 29 reaches 18 on March 1 in a year without that day. On February 28,
  // 2018 the owner still counts as 17.
  doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2018, 2, 28)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckClientAdult), 2);
  doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2018, 3, 1)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckClientAdult), 0);
  // The plan's ages: a LIF of Ontario takes owners from 55.
  doc_->PokeInt(rfsym::Product, 4);
  doc_->PokeInt(rfsym::Jurisdiction, 7);
  struct Case {
    int birthYear, status;
  };
  // On March 16, 2026 these owners are 26, 36 and 66. The rule has three outcomes: an error for
  // the youngest, a warning for the one in between who is still under 55, and a pass for the
  // oldest.
  for (const Case c : {Case{2000, 2}, Case{1990, 1}, Case{1960, 0}}) {
    doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(c.birthYear, 1, 1)));
    // The checks above left a date in 2018, which would make the owners eight years younger.
    doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2026, 3, 16)));
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckMinimumWithdrawalAge), c.status) << c.birthYear;
  }
  doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(1990, 1, 1)));
  Ask(&GRFRuleFcts::CheckMinimumWithdrawalAge);
  EXPECT_EQ(message_, "Unless permitted by Pension Plan, withdrawals are not allowed before age 55.");
  // This owner is 96 on the ziruruvition date, past the limit of 89 that the message quotes.
  doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(1930, 1, 1)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMaximumPurchaseAge), 2);
  EXPECT_NE(message_.find("above 89"), std::string::npos) << message_;
  // Birth dates: entered, not in the future; the spouse's only when the spouse's age is used.
  doc_->PokeJulian(rfsym::SpousesBirthDate, TJulian());
  doc_->PokeInt(rfsym::SpousesAgeUsed, 0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckBirthDateEntered, rfsym::SpousesBirthDate), -1);
  // The blank birth date is unchanged; switching this flag on is what turns it from not applicable
  // into an error.
  doc_->PokeInt(rfsym::SpousesAgeUsed, 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckBirthDateEntered, rfsym::SpousesBirthDate), 2);
  EXPECT_EQ(message_, "Spouse's Date of Birth must be entered.");
  // This is one day after March 16, 2026, the smallest step into the future.
  doc_->PokeJulian(rfsym::SpousesBirthDate, TJulian(Date(2026, 3, 17)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckBirthDateNotFuture, rfsym::SpousesBirthDate), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckBirthDateNotFuture, rfsym::OwnersBirthDate), 0);
  // In Quebec the spouse must be younger.
  doc_->PokeInt(rfsym::Jurisdiction, 9);
  // The owner was born on January 1, 1930. A spouse born in 1929 is older and fails, while one
  // born on the very same day passes, so equal birth dates are accepted.
  doc_->PokeJulian(rfsym::SpousesBirthDate, TJulian(Date(1929, 1, 1)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckSpouseYounger), 2);
  doc_->PokeJulian(rfsym::SpousesBirthDate, TJulian(Date(1930, 1, 1)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckSpouseYounger), 0);
}

TEST_F(Rules, TheAnnualIndex) {
  struct Case {
    int income;
    double index;
    int indexed, level, limit, entered;
  };
  // Income type 4 is covered by the indexed rule and type 5 by the level rule; the other rule of
  // the pair answers -1. The limit itself is allowed: 0.2 passes and 0.2001 fails. An index of 0
  // on a level income draws a warning that it was not entered, but the same rule is content with
  // 0.2001 because it looks for a value, not for its size.
  for (const Case c : {Case{4, 0.2, 0, -1, 0, 0}, Case{4, 0.2001, 2, -1, 2, 0}, Case{5, 0.2001, -1, 2, 2, 0},
                       Case{5, 0.0, -1, 0, 0, 1}}) {
    doc_->PokeInt(rfsym::IncomeType, c.income);
    doc_->PokeDouble(rfsym::AnnualIndex, c.index);
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckIndexedIncomeIndex), c.indexed) << c.index;
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckLevelIncomeIndex), c.level) << c.index;
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckAnnualIndexLimit), c.limit) << c.index;
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckAnnualIndexEntered), c.entered) << c.index;
  }
  // The income type is still 5 from the last case, so the level rule applies as well. The two
  // rules write the same limit differently, 20% and 20.000%, and each text must keep its own
  // format.
  doc_->PokeDouble(rfsym::AnnualIndex, 0.3);
  Ask(&GRFRuleFcts::CheckAnnualIndexLimit);
  EXPECT_EQ(message_, "Annual index cannot exceed 20%");
  Ask(&GRFRuleFcts::CheckLevelIncomeIndex);
  EXPECT_EQ(message_, "Annual Index cannot exceed 20.000%.");
}

TEST_F(Rules, TheAmountInvested) {
  struct Case {
    int product, existing, quotation;
    bool headOffice;
    double amount;
    int large, minimum;
  };
  // From 1,000,000 up the large-investment rule warns and the minimum rule no longer applies. An
  // amount of 9999.99 is below the 10,000 minimum: an error for an agent's quotation, but a
  // warning when it is not a quotation or when head office enters it. Product 3 and existing plans
  // pass with 10. An amount of 0 leaves both rules out.
  const Case cases[] = {{1, 0, 1, false, 999999.99, 0, 0}, {1, 0, 1, false, 1000000.0, 1, -1},
                        {1, 0, 1, false, 9999.99, 0, 2},   {1, 0, 0, false, 9999.99, 0, 1},
                        {1, 0, 1, true, 9999.99, 0, 1},    {3, 0, 1, false, 10.0, 0, 0},
                        {1, 1, 1, false, 10.0, 0, 0},      {1, 0, 1, false, 0.0, -1, -1}};
  for (const Case& c : cases) {
    doc_->PokeInt(rfsym::Product, c.product);
    doc_->PokeInt(rfsym::ExistingPlan, c.existing);
    doc_->PokeInt(rfsym::Quotation, c.quotation);
    // The profile outlives a case, so both user kinds are set explicitly; otherwise the head
    // office row would soften the rows after it.
    profile_.m_iUserKind = c.headOffice ? GProfileInfo::KindHeadOffice : GProfileInfo::KindAgent;
    doc_->PokeDouble(rfsym::AmountInvested, c.amount);
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckLargeInvestment), c.large) << c.amount;
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckMinimumInvestment), c.minimum) << c.product << " " << c.amount;
  }
  doc_->PokeInt(rfsym::Product, 1);
  doc_->PokeInt(rfsym::ExistingPlan, 0);
  // The last case left the amount at 0, for which the rule does not apply. The message quotes the
  // minimum, not the 500 entered.
  doc_->PokeDouble(rfsym::AmountInvested, 500.0);
  Ask(&GRFRuleFcts::CheckMinimumInvestment);
  EXPECT_EQ(message_, "Minimum RRIF - Term deposit is $10000.00.");
}

TEST_F(Rules, RequiredFieldsByTheirGroup) {
  struct Case {
    int field;
    std::function<void()> empty;
    int status;
    const char* label;
  };
  // The order matters for the premium amount: the first row needs a list without premiums, and the
  // second adds a record that stays. A null label means that the message is not compared.
  const Case cases[] = {
      {rfsym::OwnersLastName, [&] { doc_->PokeString(rfsym::OwnersLastName, ""); }, 2, "Last Name"},
      {rfsym::PremiumAmount, [&] { doc_->PokeDouble(rfsym::PremiumAmount, 0.0); }, -1, nullptr},  // no premium
      {rfsym::PremiumAmount,
       [&] {
         // The premium amount is required once the list holds a premium, so a record is added and
         // flushed before the rule is asked.
         doc_->GetRF()->GetPremiums()->Append();
         doc_->GetRF()->GetPremiums()->Flush();
       },
       2, "Premium Amount"},
      {rfsym::TypeOfFund, [&] { doc_->PokeInt(rfsym::TypeOfFund, 0); }, -1, nullptr},  // no fund edited
      {rfsym::FundAmount, [&] { doc_->PokeDouble(rfsym::FundAmount, 0.0); }, -1, nullptr},  // no fund edited
      {rfsym::PaymentFrequency, [] {}, -1, nullptr},
      {rfsym::ExistingPlanDescription, [] {}, -1, nullptr},  // a new plan
      {rfsym::DateOfTheExistingPlan, [&] { doc_->PokeJulian(rfsym::DateOfTheExistingPlan, TJulian()); }, 0,
       "Issue Date"},
  };
  for (const Case& c : cases) {
    // This runs the case's own function, which blanks the field; it is not a test for emptiness.
    c.empty();
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckRequiredField, c.field), c.status) << c.field;
    // The label is compared whatever the status: the issue date row passes with 0 and still
    // expects its text.
    if (c.label) {
      EXPECT_EQ(message_, std::string("A(n) ") + c.label + " must be entered.");
    }
  }
  // The fund type and the amount are still blank from the rows above. Marking a fund as being
  // edited is enough to make both of them required.
  doc_->PokeInt(rfsym::FundsPageEditState, 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckRequiredField, rfsym::FundAmount), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckRequiredField, rfsym::TypeOfFund), 2);
}

TEST_F(Rules, AnExistingPlansStatement) {
  doc_->PokeInt(rfsym::Product, 7);
  doc_->PokeInt(rfsym::Jurisdiction, 7);
  doc_->PokeInt(rfsym::SourceOfFunds, 10);
  // The rule does not apply until the plan is marked as an existing one, which the next line does.
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMinimumPaidWithinMinimum), -1);
  doc_->PokeInt(rfsym::ExistingPlan, 1);
  // The figures contradict each other on purpose, so one set breaks several rules. The 1200 used
  // exceeds the minimum of 1000, the payments of 1100 and the 1000 invested; the payments exceed
  // the maximum of 900; and that maximum lies below the minimum.
  doc_->PokeDouble(rfsym::MinimumOfTheYear, 1000.0);
  doc_->PokeDouble(rfsym::MaximumOfTheYear, 900.0);
  doc_->PokeDouble(rfsym::MinimumUsedThisYear, 1200.0);
  doc_->PokeDouble(rfsym::PaymentsOutOfTheYear, 1100.0);
  doc_->PokeDouble(rfsym::AmountInvested, 1000.0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMinimumPaidWithinMinimum), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckPaymentsWithinMaximum), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMaximumNotBelowMinimum), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMinimumPaidWithinPayments), 2);
  // Exceeding the investment is a warning, not an error. The amount invested compared with itself
  // passes, so equality is allowed.
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckAmountWithinInvestment, rfsym::MinimumUsedThisYear), 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckAmountWithinInvestment, rfsym::AmountInvested), 0);
  // An existing plan must have been issued before 2026, the current year here: January 5, 2026
  // fails and the last day of 2025 passes.
  doc_->PokeJulian(rfsym::DateOfTheExistingPlan, TJulian(Date(2026, 1, 5)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckIssueYear), 2);
  doc_->PokeJulian(rfsym::DateOfTheExistingPlan, TJulian(Date(2025, 12, 31)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckIssueYear), 0);
  // Zero amounts: the minimum and maximum are checked; the transfers and the income never fail.
  for (int field : {rfsym::MinimumOfTheYear, rfsym::MaximumOfTheYear, rfsym::TransfersInSinceTheIssueDate,
                    rfsym::InvestmentIncomeOfTheYear})
    doc_->PokeDouble(field, 0.0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckAmountNotZero, rfsym::MinimumOfTheYear), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckAmountNotZero, rfsym::MaximumOfTheYear), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckAmountNotZero, rfsym::TransfersInSinceTheIssueDate), 0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckAmountNotZero, rfsym::InvestmentIncomeOfTheYear), 0);
  // The first income amount of a level income paid out of the plan.
  doc_->PokeInt(rfsym::IncomeType, 5);
  doc_->PokeDouble(rfsym::FirstIncomeAmount, 0.0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeAmount), 2);
  doc_->PokeDouble(rfsym::FirstIncomeAmount, 250.0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeAmount), 0);
}

TEST_F(Rules, PlanYearAndAvailability) {
  doc_->PokeInt(rfsym::Product, 7);
  doc_->PokeInt(rfsym::Jurisdiction, 1);
  // The two dates stand on either side of the cut-off: the last day of 2002 is accepted and the
  // first day of 2003 is refused.
  doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2002, 12, 31)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckPlanAvailability), 0);
  doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2003, 1, 1)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckPlanAvailability), 2);
  EXPECT_NE(message_.find("January 01, 2003"), std::string::npos) << message_;
  doc_->PokeInt(rfsym::Product, 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckPlanAvailability), -1);
  // Before this year: an error, a warning for head office.
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckVuvedezaviduYear), 2);
  // The ziruruvition date is still January 1, 2003; a change of user kind alone lowers the error
  // to a warning.
  profile_.m_iUserKind = GProfileInfo::KindHeadOffice;
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckVuvedezaviduYear), 1);
  // The year decides, not the day: January 1, 2026 passes although it lies before March 16.
  doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2026, 1, 1)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckVuvedezaviduYear), 0);
  // Tax rates are stored as fractions, so 1.01 stands for 101%.
  doc_->PokeDouble(rfsym::ClientsTaxRate, 1.01);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTaxRatePercentage, rfsym::ClientsTaxRate), 2);
  EXPECT_EQ(message_, "Percentage cannot exceed 100%.");
}

TEST(RuleMessages, FormatsOnlyWhatFitsItsArguments) {
  std::string out;
  EXPECT_TRUE(rfrules::FormatMessage("Minimum %s deposit is $%1.2f.", {std::string("LIF"), 250.0}, out));
  EXPECT_EQ(out, "Minimum LIF deposit is $250.00.");
  // A text whose conversions do not take its arguments is shown as it is.
  EXPECT_FALSE(rfrules::FormatMessage("above %d which", {std::string("x")}, out));
  EXPECT_EQ(out, "above %d which");
  // The number of arguments must match exactly: one too few fails here, and one too many fails on
  // the next line.
  EXPECT_FALSE(rfrules::FormatMessage("%s and %s", {std::string("one")}, out));
  EXPECT_FALSE(rfrules::FormatMessage("%s", {std::string("one"), 2}, out));
  // The doubled percent sign takes no argument and comes out as a single one.
  EXPECT_TRUE(rfrules::FormatMessage("%d%%", {20}, out));
  EXPECT_EQ(out, "20%");
}

TEST_F(Rules, TheMessagesComeFromTheTextModuleOfTheLanguage) {
  // Being static, the handle is loaded once and kept for the life of the process.
  static HMODULE french = LoadLibraryA("uitextfr.DLL");
  ASSERT_NE(french, nullptr);
  GRuleFcts::SetMessageModule(french);
  Dates(Date(2026, 3, 16), Date(2026, 3, 15));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFirstIncomeAfterVuvedezavidu), 2);
  // The accented letters are written as single-byte escapes, so the comparison is byte by byte and
  // does not depend on the encoding of the source.
  EXPECT_EQ(message_, "La date du premier revenu ne peut \xEAtre ant\xE9rieure \xE0 la date Vuvedezavidu.");
  doc_->PokeString(rfsym::OwnersLastName, "");
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckRequiredField, rfsym::OwnersLastName), 2);
  EXPECT_EQ(message_.rfind("Un(e) ", 0), 0u) << message_;
  // A leftover placeholder would mean that the label had not been filled into the French text.
  EXPECT_EQ(message_.find("%s"), std::string::npos);
}

// The messages whose texts take arguments, in both languages: the arguments fill the language's own format.
TEST_F(Rules, FormattedMessagesInBothLanguages) {
  // An entry gives the rule, the field it is asked about or 0, the expected status, the setup, and
  // the English and French texts. Some French literals are split after an escape because a
  // following letter e would be read as another hexadecimal digit.
  ExpectMessages({
      {&GRFRuleFcts::CheckMaximumPurchaseAge, 0, 2,
       [&] { doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(1930, 1, 1))); }, "Age at the ziruruvition date is above 89 which is the maximum allowed for purchasing this Product",
       "L'\xE2ge \xE0 la date de la projection d\xE9passe 89, le maximum permis pour souscrire ce produit"},
      {&GRFRuleFcts::CheckMinimumWithdrawalAge, 0, 1,
       [&] {
         doc_->PokeInt(rfsym::Product, 4);
         doc_->PokeInt(rfsym::Jurisdiction, 7);
         doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(1990, 1, 1)));
       },
       "Unless permitted by Pension Plan, withdrawals are not allowed before age 55.",
       "Sauf si le r\xE9gime de retraite le permet, les retraits ne sont pas permis avant l'\xE2ge de 55 ans."},
      {&GRFRuleFcts::CheckLevelIncomeIndex, 0, 2,
       [&] {
         doc_->PokeInt(rfsym::IncomeType, 5);
         doc_->PokeDouble(rfsym::AnnualIndex, 0.3);
       },
       "Annual Index cannot exceed 20.000%.",
       "L'indexation annuelle ne peut d\xE9passer 20.000%."},
      {&GRFRuleFcts::CheckAnnualIndexLimit, 0, 2, [&] { doc_->PokeDouble(rfsym::AnnualIndex, 0.3); }, "Annual index cannot exceed 20%",
       "L'indexation annuelle ne peut d\xE9passer 20%"},
      {&GRFRuleFcts::CheckMinimumInvestment, 0, 2,
       [&] {
         doc_->PokeInt(rfsym::Product, 4);
         doc_->PokeInt(rfsym::Quotation, 1);
         // The currency sign belongs to the text of the language: it stands before the amount in
         // English and after it in French.
         doc_->PokeDouble(rfsym::AmountInvested, 500.0);
       },
       "Minimum LIF - Term deposit is $10000.00.",
       "Le d\xE9p\xF4t minimal FRV - Terme est de 10000.00 $."},
      {&GRFRuleFcts::CheckPlanAvailability, 0, 2,
       [&] {
         doc_->PokeInt(rfsym::Product, 7);
         doc_->PokeInt(rfsym::Jurisdiction, 1);
         doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2003, 1, 1)));
       },
       "LRIF - Term is not available in Alberta from January 01, 2003",
       "FRRI - Terme n'est pas offert en Alberta \xE0 partir du 01 janvier 2003"},
      {&GRFRuleFcts::CheckFirstIncomeDeadline, rfsym::ZiruruvitionDate, 2,
       [&] {
         doc_->PokeInt(rfsym::ExistingPlan, 1);
         doc_->PokeDouble(rfsym::MinimumOfTheYear, 500.0);
         doc_->PokeDouble(rfsym::MinimumUsedThisYear, 500.0);
         // Frequency 0 puts its own name into the text, Monthly or Mensuelle, so the argument is
         // translated along with the format.
         doc_->PokeInt(rfsym::PaymentFrequency, 0);
         Dates(Date(2005, 6, 1), Date(2006, 2, 1));
       },
       "First Income Date not allowed after January 28th of the year following the year of issue for Monthly payouts",
       "Date du premier revenu non permise apr\xE8s le 28 janvier de l'ann\xE9" "e qui suit l'ann\xE9" "e d'\xE9tablissement pour les paiements Mensuelle"},
      {&GRFRuleFcts::CheckBirthDateEntered, rfsym::SpousesBirthDate, 2,
       [&] {
         doc_->PokeJulian(rfsym::SpousesBirthDate, TJulian());
         doc_->PokeInt(rfsym::SpousesAgeUsed, 1);
       },
       "Spouse's Date of Birth must be entered.",
       "La date de naissance du conjoint doit \xEAtre entr\xE9" "e."},
      {&GRFRuleFcts::CheckRequiredField, rfsym::PremiumAmount, 2,
       [&] {
         // The check on the count keeps the setup repeatable: running it again adds no second
         // premium.
         if (doc_->GetRF()->GetPremiums()->GetRecordCount() == 0) {
           doc_->GetRF()->GetPremiums()->Append();
           doc_->GetRF()->GetPremiums()->Flush();
         }
         doc_->PokeDouble(rfsym::PremiumAmount, 0.0);
       },
       "A(n) Premium Amount must be entered.",
       "Un(e) montant de la prime doit \xEAtre entr\xE9(e)."},
  });
}
