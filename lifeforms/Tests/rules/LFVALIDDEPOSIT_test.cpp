// The deposit, dividend and head-office tests with their messages, English and French.
#include "LFValidFixture.h"
#include "allsym.h"

namespace {

using DepositTest = LFMessagesFolder;

// The deposit option on, with the rates of the day 2% to 8%.
void WithDeposit(GLFDocument* d) {
  // Rates are stored as fractions and shown as percentages, so 0.02 and 0.08 appear as 2.000% and
  // 8.000% in the messages. The rate tests need these preferences, as the limits come from them.
  d->SetPreference(allsym::CurrentInterestRate_1378, 0.02);
  d->SetPreference(allsym::CurrentInterestRate_1376, 0.08);
  d->PokeInt(lfsym::CAFDepositChosen, 1);
  d->PokeInt(lfsym::DepositOption, 1);
}

// The deposit rate is tested only while the deposit is on: 0.09 is refused with it, yet 5.0 passes
// without it. The policy fee is also a fraction, with 2.0 accepted as 200% and 2.01 refused.
TEST_F(DepositTest, RatesAndHeadOfficeValues) {
  Check({
      {"a deposit rate above the day's", [](GLFDocument* d) { WithDeposit(d); d->PokeDouble(lfsym::ProposalField16174, 0.09); },
       lfsym::ProposalField16174, -4, "The CAF Deposit Interest rate must be between 2.000% and 8.000%. Please review.",
       Latin1("Le taux d'intérêt du dépôt au FAC doit être entre 2.000% et 8.000%. Veuillez vérifier.")},
      {"a deposit rate inside", [](GLFDocument* d) { WithDeposit(d); d->PokeDouble(lfsym::ProposalField16174, 0.05); },
       lfsym::ProposalField16174, 0, "", ""},
      {"no deposit", [](GLFDocument* d) { d->PokeDouble(lfsym::ProposalField16174, 5.0); }, lfsym::ProposalField16174, 0, "", ""},
      {"a GIC rate",
       [](GLFDocument* d) {
         // The limits of this rate are values of the proposal itself and not the day's
         // preferences, so 0.06 is refused against 0.01 to 0.05.
         d->PokeDouble(lfsym::HeadOfficeRate1, 0.01);
         d->PokeDouble(lfsym::HeadOfficeRate3, 0.05);
         d->PokeInt(lfsym::DividendsShown, 0);
         d->PokeDouble(lfsym::ProposalField17142, 0.06);
       },
       lfsym::ProposalField17142, -4, "The GIC Deposit Interest rate must be within 1.000% and 5.000%. Please review.",
       Latin1("Le taux d'intérêt du dépôt CPG doit être entre 1.000% et 5.000%. Veuillez vérifier.")},
      {"a policy fee of 200%", [](GLFDocument* d) { d->PokeDouble(lfsym::HeadOfficeFactor, 2.0); },
       lfsym::HeadOfficeFactor, 0, "", ""},
      {"a policy fee above 200%", [](GLFDocument* d) { d->PokeDouble(lfsym::HeadOfficeFactor, 2.01); },
       lfsym::HeadOfficeFactor, -4, "Policy Fee Percentage must be between 0 and 200 inclusive. Please review.",
       Latin1("Le pourcentage des frais de police doit être entre 0 et 200 inclusivement. Veuillez vérifier.")},
      // The maximum of the commission rates is shown with its decimals.
      {"a commission rate above 999.99",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::ProposalField18607, 1);
         // Unlike the rates above, this one is entered as a percentage, so 1000 is compared
         // directly with 999.99.
         d->PokeDouble(lfsym::FirstYearCommissionRate, 1000);
       },
       lfsym::FirstYearCommissionRate, -4,
       "First Year Commission Rates must be between 0 and 999.99 inclusive. Please review.",
       Latin1("Les taux de commission de première année doivent être entre 0 et 999.99 inclusivement. Veuillez "
              "vérifier.")},
  });
}

// The schedule points of the deposit, as ages or as years, from the base insured's age.
TEST_F(DepositTest, DepositEndAndWithdrawals) {
  Base(40);
  GLFDocument* doc = doc_.get();
  WithDeposit(doc);
  const int top = doc->PlanMaturityAge();
  // The steps below use 60 as a valid age, which needs a plan that matures later than that.
  ASSERT_GT(top, 60);
  // The end as an age: from the age after the base insured's to the plan's maturity.
  doc->PokeInt(lfsym::CAFDepositOption7, 1);
  // The insured's own age is one short of the first age allowed, 41.
  doc->PokeInt(lfsym::CAFDepositYears, 40);
  EXPECT_EQ(Test(lfsym::CAFDepositYears), -3);
  EXPECT_EQ(Message(lfsym::CAFDepositYears, -3), "Age for CAF deposit must be between 41 and " + std::to_string(top) +
                                                     " inclusive. Please review.");
  doc->PokeInt(lfsym::CAFDepositYears, top + 1);
  EXPECT_EQ(Test(lfsym::CAFDepositYears), -4);
  doc->PokeInt(lfsym::CAFDepositYears, 60);
  EXPECT_EQ(Test(lfsym::CAFDepositYears), 0);
  // As years.
  doc->PokeInt(lfsym::CAFDepositOption7, 0);
  doc->PokeInt(lfsym::CAFDepositYearsCountedFromIssue, 1);
  // In years the limit is the maturity age less 40: a maturity of 100 would allow 60 years and
  // refuse 61.
  doc->PokeInt(lfsym::CAFDepositYears, top - 40 + 1);
  EXPECT_EQ(Test(lfsym::CAFDepositYears), -4);
  EXPECT_EQ(Message(lfsym::CAFDepositYears, -4), "Duration for CAF deposit must be between 1 and " +
                                                     std::to_string(top - 40) + " inclusive. Please review.");
  // A withdrawal start of 20 years; its end as an age may not come before 60.
  doc->PokeInt(lfsym::CAFDepositYears, 10);
  doc->PokeInt(lfsym::CAFDepositOption3, 1);
  doc->PokeInt(lfsym::CAFDepositOption8, 0);
  doc->PokeInt(lfsym::CAFDepositOption5, 20);
  EXPECT_EQ(Test(lfsym::CAFDepositOption5), 0);
  doc->PokeInt(lfsym::CAFDepositOption5, 9);
  EXPECT_EQ(Test(lfsym::CAFDepositOption5), -3) << "a withdrawal before the deposit's end";
  // The start goes back to 20 years before the end is tested. From age 40 that is 40 + 20 = 60, so
  // an end at 59 is refused and one at 60 accepted.
  doc->PokeInt(lfsym::CAFDepositOption5, 20);
  doc->PokeInt(lfsym::CAFDepositOption9, 1);
  doc->PokeInt(lfsym::CAFDepositOption6, 59);
  EXPECT_EQ(Test(lfsym::CAFDepositOption6), -3);
  EXPECT_EQ(Message(lfsym::CAFDepositOption6, -3), "Age for CAF withdrawal must be between 60 and " +
                                                       std::to_string(top) + " inclusive. Please review.");
  doc->PokeInt(lfsym::CAFDepositOption6, 60);
  EXPECT_EQ(Test(lfsym::CAFDepositOption6), 0);
  French();
  EXPECT_EQ(Message(lfsym::CAFDepositOption6, -3),
            Latin1("L'âge du retrait du FAC doit être entre 60 et ") + std::to_string(top) +
                Latin1(" inclusivement. Veuillez vérifier."));
  // The deposit off: nothing of it is tested.
  doc->PokeInt(lfsym::CAFDepositChosen, 0);
  // An end at age 1 would be far below the minimum of 60, so the 0 shows that the test is skipped
  // with the deposit off.
  doc->PokeInt(lfsym::CAFDepositOption6, 1);
  EXPECT_EQ(Test(lfsym::CAFDepositOption6), 0);
}

// The offset period of the dividend option, in years: up to 99 less the engine's age.
TEST_F(DepositTest, OffsetPeriod) {
  Base(40);
  GLFDocument* doc = doc_.get();
  doc->PokeInt(lfsym::ProductLine, 5);
  doc->PokeInt(lfsym::Plan, 101);
  doc->PokeInt(lfsym::PlanOption, 103);
  doc->PokeInt(lfsym::CAFDepositEveryYear, 1);
  // The limit is taken from the engine's age, which need not equal the 40 given to Base. For an
  // engine age of 40 it would be 59, so 59 passes and 60 fails.
  const int last = 99 - doc->InsAgeForCalcEngine();
  doc->PokeInt(lfsym::ProposalField16269, last);
  EXPECT_EQ(Test(lfsym::ProposalField16269), 0);
  doc->PokeInt(lfsym::ProposalField16269, last + 1);
  EXPECT_EQ(Test(lfsym::ProposalField16269), -4);
  EXPECT_EQ(Message(lfsym::ProposalField16269, -4), "The offset period must be within 1 and " + std::to_string(last) + ".");
  French();
  EXPECT_EQ(Message(lfsym::ProposalField16269, -4), Latin1("La période de compensation doit être entre 1 et ") +
                                                    std::to_string(last) + ".");
  GLFValidator::SetMessageModule(LoadLibraryA("uitext.DLL"));
  // The field still holds the refused last + 1, so the 0 comes from this switch and not from a
  // better value.
  doc->PokeInt(lfsym::ProposalField16265, 1);
  EXPECT_EQ(Test(lfsym::ProposalField16269), 0) << "no offset period";
}

// The dividend accumulation period: 100 less the engine's age, or 100.
TEST_F(DepositTest, DividendPeriod) {
  Base(40, 7);
  GLFDocument* doc = doc_.get();
  doc->PokeInt(lfsym::ProductLine, 5);
  doc->PokeInt(lfsym::Plan, 101);
  doc->PokeInt(lfsym::PlanOption, 103);
  const int last = 100 - doc->InsAgeForCalcEngine();
  // The period may run to the limit or be exactly 100, which stands apart from the range. With an
  // engine age of 40 the limit is 60: 60 and 100 pass, 61 is over, and 0 is under the minimum of
  // 1.
  const struct {
    int years, code;
  } cases[] = {{last, 0}, {100, 0}, {last + 1, -4}, {0, -3}};
  for (const auto& row : cases) {
    doc->PokeInt(lfsym::ProposalField16287, row.years);
    EXPECT_EQ(Test(lfsym::ProposalField16287), row.code) << row.years;
  }
  // The last row left 0 in the field, so the value over the limit is put back before its message
  // is asked for.
  doc->PokeInt(lfsym::ProposalField16287, last + 1);
  EXPECT_EQ(Message(lfsym::ProposalField16287, -4),
            "The Dividends Accumulation period must be within 1 and " + std::to_string(last) +
                " or 100, indicating up to coverage Maturity Age.");
}

}  // namespace
