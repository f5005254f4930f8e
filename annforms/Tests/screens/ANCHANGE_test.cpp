// A changed field's cascade over a real proposal and rule set: the steps it runs in order, the questions it
// asks, and what a No leaves (the proposal as it was).
#include <gtest/gtest.h>

#include <algorithm>

#include "ANScreens.h"
#include "Dates.h"
#include "GANRateCalc.h"

namespace {

// A page that records the cascade's steps and questions and answers them as told.
class CascadePage : public GANProposalDialog {
 public:
  using GANProposalDialog::GANProposalDialog;
  // Questions and operations share one list, which keeps their order relative to each other.
  std::vector<std::string> steps;
  std::vector<int> asked;
  // Given to each question until a test changes it; it is not reset between the parts of a test.
  int answer = IDYES;
  // Replaces the dialog's own way of asking, so no box opens and the cascade goes on with the
  // test's answer.
  int Ask(int message) override {
    asked.push_back(message);
    steps.push_back("ask " + std::to_string(message));
    return answer;
  }
  // Only the name is kept here. The document still changes, which is why the tests can read the
  // results back from it.
  void Step(const char* name) override { steps.emplace_back(name); }
  // The change of one field, as the framework reports it after the value was taken in.
  void Change(int id) {
    // The context points at the document's field, so a test pokes the new value first and then
    // calls Change.
    DContext field(GetDocument(), id);
    DDialogContext context(this, nullptr, field, 0);
    ControlChange(context);
  }
  // The document operations among the steps (refreshes and questions left out).
  std::vector<std::string> Operations() const {
    std::vector<std::string> ops;
    for (const auto& s : steps)
      if (s != "refresh" && s.rfind("ask ", 0) != 0) ops.push_back(s);
    return ops;
  }
};

class Cascade : public ANScreens {
 protected:
  // Makes the view first, because the page takes its document from it. The check on Create is an
  // EXPECT since gtest's ASSERT macros cannot be used in a function that returns a value.
  std::unique_ptr<CascadePage> Page(int product = 9) {
    MakeView(product);
    auto page = std::make_unique<CascadePage>(view, "ANN_Tab2");
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    return page;
  }
  // DateToJulian takes the day first; this helper lets the tests write year, month, day.
  static long Date(int y, int m, int d) { return DateToJulian(d, m, y); }
  long DateOf(int id) const { return static_cast<long>(doc->PeekJulian(id)); }
};

using Steps = std::vector<std::string>;

}  // namespace

TEST_F(Cascade, AnIdWithoutARowRunsNoStep) {
  auto page = Page();
  EXPECT_FALSE(GANProposalDialog::HasCascade(ansym::AnnuityIncomeGroup));
  // A value the cascade could have overwritten, to show below that it was left alone.
  doc->PokeInt(ansym::AnnuityType, 3);
  page->Change(ansym::AnnuityIncomeGroup);
  EXPECT_TRUE(page->steps.empty());
  EXPECT_EQ(doc->PeekInt(ansym::AnnuityType), 3);
}

TEST_F(Cascade, RowsRunTheirDocumentOperationsInOrder) {
  struct Case {
    int id;
    Steps ops;
  };
  // Each list is compared whole, so adding, dropping or moving an operation in a row of the
  // cascade means changing it here too.
  const Case cases[] = {
      {ansym::PrimeImpairment,
       {"UpdateImpairedDateOfBirth", "PolicyFeeDefault", "CommissionRatesDefault", "RateUpAgeDefault", "CalcGuarLimit"}},
      {ansym::NoFees,
       {"PolicyFeeDefault", "AnnuityChargeDefault", "CommissionRatesDefault", "Vest_PreVestDefaults",
        "ResetLumpSumCharges"}},
      {ansym::Plan,
       {"MortalityTableDefault", "LoadRates", "CommissionRatesDefault", "ResetRates", "LoadNewPolicyFees",
        "PolicyFeeDefault", "RateUpAgeDefault"}},
      {ansym::Frequency,
       {"LoadNewPolicyFees", "AnnuityChargeDefault", "UpdateTerm", "ResetFinalQuote", "CalcGuarLimit",
        "UpdateSpecialTC"}},
      {ansym::IntegrationType, {"IntegratedAgeAmountDefault", "UpdateIntegrationAge", "ResetFinalQuote"}},
      {ansym::BridgeAmt, {"PolicyFeeDefault", "ResetFinalQuote"}},
      {ansym::Currency, {"UpdateCurrency"}},
  };
  // One page serves all the cases, so the proposal carries over whatever the earlier rows did to
  // it.
  auto page = Page();
  for (const Case& c : cases) {
    page->steps.clear();
    // Nothing is poked beforehand: these rows run their operations although the field's value has
    // not changed.
    page->Change(c.id);
    EXPECT_EQ(page->Operations(), c.ops) << c.id;
    EXPECT_TRUE(page->asked.empty()) << c.id;
  }
}

TEST_F(Cascade, PrescribedWithNothingToDeleteAsksNothing) {
  auto page = Page();
  doc->PokeInt(ansym::NewInc, 1);
  // 8 is the value left once an integration has been deleted. With no bridge date and no bridge
  // amount either, there is nothing a question could be about.
  doc->PokeInt(ansym::IntegrationType, 8);
  doc->PokeJulian(ansym::BridgeStartDate, TJulian::NoDate);
  doc->PokeDouble(ansym::BridgeAmt, 0.0);
  // Ticked so that the clearing can be seen: prescribed removes the lump-sum choices without
  // asking.
  doc->PokeInt(ansym::LumpSums, 1);
  doc->PokeInt(ansym::LumpSumsOnly, 1);
  doc->PokeInt(ansym::Prescribed, 1);
  page->Change(ansym::Prescribed);
  EXPECT_TRUE(page->asked.empty());
  EXPECT_EQ(doc->PeekInt(ansym::LumpSums), 0);
  EXPECT_EQ(doc->PeekInt(ansym::LumpSumsOnly), 0);
  EXPECT_EQ(doc->PeekInt(ansym::TaxationKind), 1);
}

TEST_F(Cascade, APrescribedBridgeIsAnAmountAboveZeroAndNoKeepsIt) {
  auto page = Page();
  doc->PokeInt(ansym::NewInc, 1);
  doc->PokeInt(ansym::IntegrationType, 8);
  doc->PokeJulian(ansym::BridgeStartDate, TJulian::NoDate);
  // The bridge date is blank in both rounds, so the amount alone decides whether there is a bridge
  // to ask about.
  for (double amount : {0.0, 500.0}) {
    page->asked.clear();
    page->steps.clear();
    // Set for the 0.0 round as well: had a question been asked there, this No would have unticked
    // Prescribed.
    page->answer = IDNO;
    doc->PokeDouble(ansym::BridgeAmt, amount);
    doc->PokeInt(ansym::Prescribed, 1);
    page->Change(ansym::Prescribed);
    if (amount == 0.0) {
      EXPECT_TRUE(page->asked.empty());
      EXPECT_EQ(doc->PeekInt(ansym::Prescribed), 1);
      continue;
    }
    EXPECT_EQ(page->asked, std::vector<int>{14063});
    // No takes back the tick and not the bridge: Prescribed returns to 0, the taxation kind
    // becomes 2 and the 500.00 stays.
    EXPECT_EQ(doc->PeekInt(ansym::Prescribed), 0);
    EXPECT_EQ(doc->PeekInt(ansym::TaxationKind), 2);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::BridgeAmt), 500.0);
    EXPECT_EQ(page->Operations(), Steps{"CalcGuarLimit"});
  }
}

TEST_F(Cascade, ATypeChangeAsksOnceBeforeDeletingAndNoKeepsEverything) {
  auto page = Page();
  // Rebuilds the whole starting state for each of the three parts, since a cascade writes to many
  // of these fields.
  auto setUp = [&] {
    // The type the proposal had before the poke below. It decides which question is asked, and it
    // is what a No puts back.
    doc->PokeInt(ansym::AnnuityTypeBeforeTheChange, 5);
    doc->PokeInt(ansym::AnnuityType, 3);
    doc->PokeDouble(ansym::BridgeAmt, 800.0);
    doc->PokeInt(ansym::IntegrationType, 1);
    doc->PokeInt(ansym::TermAnnuityTermYears, 12);
    doc->PokeInt(ansym::NewRed, 2);
    doc->PokeDouble(ansym::ReductionPct, 0.4);
    page->asked.clear();
    page->steps.clear();
  };
  // The remembered type 5 is not 1: no bridge question, only the integration's.
  setUp();
  page->answer = IDNO;
  page->Change(ansym::AnnuityType);
  EXPECT_EQ(page->asked, std::vector<int>{14059});
  // Back to the remembered 5, not left at the new 3. The term, reduction and integration below are
  // untouched because the question comes before any deletion.
  EXPECT_EQ(doc->PeekInt(ansym::AnnuityType), 5);
  EXPECT_EQ(doc->PeekInt(ansym::TermAnnuityTermYears), 12);
  EXPECT_EQ(doc->PeekInt(ansym::NewRed), 2);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionPct), 0.4);
  EXPECT_EQ(doc->PeekInt(ansym::IntegrationType), 1);
  EXPECT_TRUE(page->Operations().empty());

  setUp();
  // From type 1 the bridge of 800.00 counts, so its question 14134 takes the place of 14059. The
  // answer is still No.
  doc->PokeInt(ansym::AnnuityTypeBeforeTheChange, 1);
  doc->PokeInt(ansym::NewRed, 1);
  page->Change(ansym::AnnuityType);
  EXPECT_EQ(page->asked, std::vector<int>{14134});
  EXPECT_EQ(doc->PeekInt(ansym::AnnuityType), 1);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::BridgeAmt), 800.0);
  EXPECT_EQ(doc->PeekInt(ansym::IntegrationType), 1);

  setUp();
  doc->PokeInt(ansym::AnnuityTypeBeforeTheChange, 1);
  page->answer = IDYES;
  page->Change(ansym::AnnuityType);
  // One Yes covers everything: the integration is deleted as well, without its own question 14059.
  EXPECT_EQ(page->asked, std::vector<int>{14134});
  EXPECT_EQ(doc->PeekInt(ansym::AnnuityType), 3);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::BridgeAmt), 0.0);
  EXPECT_EQ(doc->PeekInt(ansym::IntegrationType), 8);
  EXPECT_EQ(doc->PeekInt(ansym::TermAnnuityTermYears), 0);
  // The remembered type moves on with the change, so a later No would return to 3.
  EXPECT_EQ(doc->PeekInt(ansym::AnnuityTypeBeforeTheChange), 3);
  const Steps ops = page->Operations();
  // Gives the position of an operation's first run, so that the order of two can be compared
  // without fixing the whole list.
  const auto at = [&](const char* s) { return std::find(ops.begin(), ops.end(), s) - ops.begin(); };
  EXPECT_LT(at("DeleteTemporaryAnnuity"), at("DeleteBridge"));
  EXPECT_LT(at("DeleteBridge"), at("DeleteIntegration"));
  EXPECT_EQ(ops.back(), "UpdateSpecialTC");
}

TEST_F(Cascade, ATypeAwayFromThreeUnticksChildInheritance) {
  auto page = Page();
  // No integration, so the type change has none to ask about.
  doc->PokeInt(ansym::IntegrationType, 8);
  doc->PokeInt(ansym::AnnuityTypeBeforeTheChange, 3);
  doc->PokeInt(ansym::ChildInheritance, 1);
  doc->PokeInt(ansym::Prescribed, 1);
  // The remembered type is 3 and the new one is 1, which is the move away from 3 that the test
  // needs.
  doc->PokeInt(ansym::AnnuityType, 1);
  page->Change(ansym::AnnuityType);
  EXPECT_EQ(doc->PeekInt(ansym::ChildInheritance), 0);
  // The child-inheritance cascade ran: unticked, the proposal is no longer prescribed.
  EXPECT_EQ(doc->PeekInt(ansym::Prescribed), 0);
}

TEST_F(Cascade, SolvingForTheAnnuityAsksAboutADollarReductionFirst) {
  auto page = Page();
  auto setUp = [&] {
    // In these kinds 2 means solved for and 0 means entered. The premium starts as the solved one.
    doc->PokeInt(ansym::PremiumAmtType, 2);
    doc->PokeInt(ansym::Net, 1);
    doc->PokeDouble(ansym::TaxRate, 0.3);
    doc->PokeInt(ansym::NewRed, 2);
    doc->PokeInt(ansym::ReductionAsAmount, 1);
    doc->PokeDouble(ansym::ReductionAmt, 250.0);
    doc->PokeDouble(ansym::AnnuityAmt, 900.0);
    // The change itself: for a moment both premium and annuity are solved for, and the cascade has
    // to settle which one stays so.
    doc->PokeInt(ansym::AnnuityAmtKind, 2);
    page->asked.clear();
  };
  setUp();
  page->answer = IDNO;
  page->Change(ansym::AnnuityAmtKind);
  EXPECT_EQ(page->asked, std::vector<int>{14054});
  // No gives the annuity back as entered and leaves the premium solved. The net choice, tax rate
  // and amounts are intact, so nothing is cleared before the answer.
  EXPECT_EQ(doc->PeekInt(ansym::AnnuityAmtKind), 0);
  EXPECT_EQ(doc->PeekInt(ansym::PremiumAmtType), 2);
  EXPECT_EQ(doc->PeekInt(ansym::Net), 1);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::TaxRate), 0.3);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AnnuityAmt), 900.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionAmt), 250.0);

  setUp();
  page->answer = IDYES;
  page->Change(ansym::AnnuityAmtKind);
  // Yes swaps the two: the premium becomes entered, filled with the preferred amount, and the
  // annuity amount is emptied because it will be solved.
  EXPECT_EQ(doc->PeekInt(ansym::PremiumAmtType), 0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PremiumAmt), doc->PeekInt(allsym::PreferredPremiumAmount));
  EXPECT_EQ(doc->PeekInt(ansym::Net), 0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AnnuityAmt), 0.0);
  // The dollar reduction goes too: NewRed falls from the 2 of setUp to 1.
  EXPECT_EQ(doc->PeekInt(ansym::NewRed), 1);
}

TEST_F(Cascade, TableNumbersAndRates) {
  auto page = Page();
  // The none number puts back the number of the rate and resets nothing.
  doc->PokeDouble(ansym::InterestRate1, GANRateCalc::CalcInterestRate(41));
  doc->PokeInt(ansym::InterestTableNumber, 32767);
  page->Change(ansym::InterestTableNumber);
  EXPECT_EQ(doc->PeekInt(ansym::InterestTableNumber), 41);
  EXPECT_TRUE(page->steps.empty());
  // A valid number sets the rate.
  doc->PokeInt(ansym::InterestTableNumber, 81);
  page->Change(ansym::InterestTableNumber);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::InterestRate1), GANRateCalc::CalcInterestRate(81));
  // A new rate makes the calculated ICA and CPI rates stale, hence the two resets, which did not
  // run when the number was only put back.
  EXPECT_EQ(page->Operations(), (Steps{"ResetCalcICARates", "ResetCalcCPIRates"}));
  // A rate off the 1/40 % steps has the none number.
  doc->PokeDouble(ansym::LtcRate, 0.03337);
  page->Change(ansym::LtcRate);
  EXPECT_EQ(doc->PeekInt(ansym::LtcTableNumber), 32767);
}

TEST_F(Cascade, ANoughtFixedAmountMakesTheAnnuityFullyVariable) {
  auto page = Page();
  doc->PokeInt(ansym::VariableAnnuityProfile, 7);
  doc->PokeInt(ansym::AnnuityAmtKind, 0);
  doc->PokeDouble(ansym::VariableAmt, 1200.0);
  doc->PokeDouble(ansym::FixedAmt, 0.0);
  // An out-of-date share on purpose: it has to be worked out again from the amounts, 1200 / (1200
  // + 0) = 1.0.
  doc->PokeDouble(ansym::VariablePortion, 0.6);
  page->Change(ansym::FixedAmt);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::VariablePortion), 1.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::FixedPortion), 0.0);
  // The annuity amount is the sum of the two parts, 1200.00 + 0.00.
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AnnuityAmt), 1200.0);
  EXPECT_EQ(page->Operations().front(), "DeleteIncreasing");
}

TEST_F(Cascade, LumpSumsOnlyOffSolvesByThePremiumChoice) {
  auto page = Page();
  // Exactly one of premium and annuity is solved for. With the premium solved (2) the annuity
  // becomes entered at the preferred amount; with it entered (0) the annuity is solved and its
  // amount is 0.
  for (int premium : {2, 0}) {
    doc->PokeInt(ansym::PremiumAmtType, premium);
    doc->PokeInt(ansym::LumpSumsOnly, 0);
    page->Change(ansym::LumpSumsOnly);
    EXPECT_EQ(doc->PeekInt(ansym::AnnuityAmtKind), premium == 2 ? 0 : 2);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AnnuityAmt),
                     premium == 2 ? doc->PeekInt(allsym::PreferredAnnuityAmount) : 0.0);
    // The new commencement date starts from today, so the expected value is worked out at run time
    // with the same date functions. A result on 29 February is moved off that day.
    EXPECT_EQ(DateOf(ansym::AnnuityCommDate),
              GANRec::AdjustIfFeb29(AdjustJulianByModPeriods(GetSystemJulian(), 1, 4)));
  }
}

TEST_F(Cascade, MultiplePremiumsOffAsksOnlyWhenThereArePremiums) {
  auto page = Page();
  DMemRecSet* premiums = doc->GetAN()->GetPremiums();
  // An empty set means that turning the choice off loses nothing, so no question is due.
  premiums->Zap();
  doc->PokeInt(ansym::MultiplePremiums, 0);
  page->Change(ansym::MultiplePremiums);
  EXPECT_TRUE(page->asked.empty());

  premiums->Append();
  premiums->PokeDouble(ansym::PremiumAmt, 10000.0);
  // Stores the appended row, which makes one premium that could be lost.
  premiums->Flush();
  page->answer = IDNO;
  page->Change(ansym::MultiplePremiums);
  EXPECT_EQ(page->asked, std::vector<int>{14084});
  // No ticks the choice again, so the row and the field that announces it stay in step.
  EXPECT_EQ(doc->PeekInt(ansym::MultiplePremiums), 1);
  EXPECT_EQ(premiums->GetRecordCount(), 1);
}

TEST_F(Cascade, ACommencementBeforeTheLastPremiumRemovesOneRefund) {
  auto page = Page();
  namespace I = antc::ANINCREASES;
  // With a single premium, its own date is the last premium date; here the annuity would start a
  // month before it.
  doc->PokeInt(ansym::MultiplePremiums, 0);
  doc->PokeJulian(ansym::PremiumDate, Date(2026, 6, 1));
  doc->PokeJulian(ansym::AnnuityCommDate, Date(2026, 5, 1));
  // Both refunds are ticked to show which one gives way: the installment refund goes and the cash
  // refund stays.
  doc->PokeInt(ansym::InstallmentRefund, 1);
  doc->PokeInt(ansym::LifeCashRefund, 1);
  doc->PokeInt(ansym::NewInc, I::FullCPIDeferred);
  page->Change(ansym::AnnuityCommDate);
  EXPECT_EQ(doc->PeekInt(ansym::InstallmentRefund), 0);
  EXPECT_EQ(doc->PeekInt(ansym::LifeCashRefund), 1);
  EXPECT_EQ(doc->PeekInt(ansym::NewInc), I::FullCPIImmediate);
}

TEST_F(Cascade, AProductChangeAnsweredNoPutsTheProductBack) {
  auto page = Page();
  // The profile at load is what a No returns to, here 1.
  doc->m_iVariableProfileAtLoad = 1;
  // An integration gives the question something to be about.
  doc->PokeInt(ansym::IntegrationType, 1);
  doc->PokeInt(ansym::VariableAnnuityProfile, 3);
  page->answer = IDNO;
  page->Change(ansym::VariableAnnuityProfile);
  EXPECT_EQ(page->asked, std::vector<int>{14875});
  EXPECT_EQ(doc->PeekInt(ansym::VariableAnnuityProfile), 1);
  EXPECT_EQ(doc->PeekInt(ansym::IntegrationType), 1);
  EXPECT_TRUE(page->Operations().empty());
}

TEST_F(Cascade, ASwitchToAVariableAnnuityAcceptsTheReturnsGridUnseen) {
  auto page = Page();
  doc->m_iVariableProfileAtLoad = 1;
  // Grid flag and rows both start empty, so whatever is found at the end came from this change.
  doc->PokeInt(ansym::GridInitialised, 0);
  doc->GetAN()->GetVariableRates()->Zap();
  doc->PokeInt(ansym::VariableAnnuityProfile, 3);
  pln::HeadlessBoxes().Clear();
  page->Change(ansym::VariableAnnuityProfile);
  // The profile's allocations give the grid its rows, accepted without a window or a message.
  EXPECT_EQ(std::count(page->steps.begin(), page->steps.end(), "ReturnsGridRefused"), 0);
  EXPECT_EQ(doc->PeekInt(ansym::GridInitialised), 1);
  EXPECT_EQ(doc->GetAN()->GetVariableRates()->GetRecordCount(), 100);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Cascade, StructuredSettlementGuaranteeEndDates) {
  auto page = Page(11);
  doc->PokeJulian(ansym::AnnuityCommDate, Date(2027, 1, 31));
  // Two years and one month from 31 January 2027 leads to February 2029, which has 28 days.
  doc->PokeInt(ansym::GuarPeriodYears1, 2);
  doc->PokeInt(ansym::GuarPeriodMonths1, 1);
  page->Change(ansym::GuarPeriodMonths1);
  // The anniversary falls on 31 February, clamped to the month's last day.
  EXPECT_EQ(DateOf(ansym::GuaranteeEndAnniversary), Date(2029, 2, 28));
  // The last payment depends on the frequency as well, so the expected date comes from the
  // document's own calculation and not from a fixed day.
  EXPECT_EQ(DateOf(ansym::LastGuaranteedPaymentDate),
            doc->CalcEndDate(Date(2027, 1, 31), doc->PeekInt(ansym::Frequency), 2, 1));
  EXPECT_EQ(doc->PeekInt(ansym::Guarantee1), 2);
}
