// The annuity page base on its templates and its shared routines: the pattern table, the income group's
// caption, the sub-dialog protocol, the "Clear" reset, the table number of multiple premiums, the timing text,
// the unisex portions and the options that ask before deleting.
#include <gtest/gtest.h>

#include <set>

#include "DEdits.h"
#include "ANScreens.h"
#include "GANRateCalc.h"

namespace {

// A page whose sub-dialogs and questions the test answers.
class TestPage : public GANProposalDialog {
 public:
  using GANProposalDialog::GANProposalDialog;
  // Starts as Cancel, so a sub-dialog ends as cancelled unless the test says otherwise.
  int subResult = IDCANCEL;
  // Template names in the order the page ran its sub-dialogs, so back() is the latest one.
  std::vector<std::string> opened;
  std::vector<int> asked;
  int answer = IDYES;
  // The message is noted before the answer goes back, so a test can tell a question answered Yes
  // from one that was not put at all.
  int Ask(int message) override {
    asked.push_back(message);
    return answer;
  }

 protected:
  // Runs no window: it notes the template, points the rule set at the sub-dialog and hands back
  // the scripted result. The cast is to a reference, so a dialog that is not a GANProposalDialog
  // throws std::bad_cast rather than passing unnoticed.
  int ExecuteSubDialog(TDialog& dialog) override {
    auto& sub = dynamic_cast<GANProposalDialog&>(dialog);
    opened.emplace_back(sub.GetDialogName());
    // The rule set is left on the sub-dialog on return, so the page's own code has to take it
    // back.
    if (GRuleSet* rules = GetRuleSet()) rules->SetPage(&sub);
    return subResult;
  }
};

// Builds pages over the view, so a test calls MakeView before it calls Page.
class Pages : public ANScreens {
 protected:
  explicit Pages(int language = 0) : ANScreens(language) {}
  // The parent is set before Create, which needs it to make the page as a child. A failed Create
  // is reported but does not stop the test, and the page is returned all the same; the test owns
  // it.
  std::unique_ptr<TestPage> Page(const char* resource) {
    auto page = std::make_unique<TestPage>(view, resource);
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    return page;
  }
  // Takes year, month, day and turns them round, since DateToJulian wants day, month, year.
  static long Date(int y, int m, int d) { return DateToJulian(d, m, y); }
};

}  // namespace

// Amounts are as wide as the edits' amount width, so 10^12 is typed whole and refused by its range rule.
TEST_F(Pages, ThePatternTable) {
  // A pattern packs two numbers, the first shifted 16 bits up and the second in the low bits: the
  // tax rate's 4 and 2 make 4 * 65536 + 2 = 262146. Years and ages have 0 in the low part. Air is
  // listed twice because its pattern depends on head office: 2 and 0 without it, 3 and 1 with it.
  struct Case {
    int id;
    bool headOffice;
    long pattern;
  };
  constexpr long amount = editwidth::CurrencyAmount(true);
  const Case cases[] = {{ansym::PremiumAmt, false, amount},         {ansym::TaxRate, false, (4L << 16) | 2},
                        {ansym::PolicyFee, false, amount},          {ansym::GuarPeriodYears1, false, 2L << 16},
                        {ansym::GuarAge2, false, 3L << 16},         {ansym::BridgeAmt, false, amount},
                        {ansym::AnnuityAmt, false, amount},         {ansym::CommissionStep1, false, amount},
                        {ansym::Air, false, 2L << 16},              {ansym::Air, true, (3L << 16) | 1},
                        {ansym::TermRate30, false, (5L << 16) | 3}, {ansym::CurTermRate30, false, (5L << 16) | 3}};
  for (const Case& c : cases) EXPECT_EQ(GANProposalDialog::Pattern(c.id, c.headOffice), c.pattern) << c.id;
  // A field that has no pattern gives 0.
  EXPECT_EQ(GANProposalDialog::Pattern(ansym::Province, false), 0);
}

TEST_F(Pages, TheIncomeGroupIsCaptionedByTheProduct) {
  MakeView(9);
  // The profile is stored before the page is made, so the caption read below is the one set as the
  // page opens.
  for (int profile : {1, 3}) {
    doc->PokeInt(ansym::VariableAnnuityProfile, profile);
    auto page = Page("ANN_Tab1");
    // Zeroed, so a caption that cannot be read compares as an empty string and fails.
    char caption[64] = {};
    ::GetWindowTextA(page->GetDlgItem(ansym::AnnuityIncomeGroup), caption, sizeof caption);
    EXPECT_STREQ(caption, profile == 1 ? "Annuity Income" : "Velora Annuity Income");
  }
}

TEST_F(Pages, APageRemembersThePaymentDateWhenItOpens) {
  MakeView(9);
  // Stored before the page exists, because the copy checked below is taken while the page opens.
  doc->PokeJulian(ansym::PremiumDate, Date(2026, 4, 1));
  auto page = Page("ANN_Tab1");
  EXPECT_EQ(static_cast<long>(doc->PeekJulian(ansym::PremiumDateBeforeTheChange)), Date(2026, 4, 1));
}

TEST_F(Pages, ASubDialogRunsWithTheSheetDisabledAndHandsTheRuleSetBack) {
  MakeView(9, true);
  auto page = Page("ANN_HeadOffice");
  GRuleSet* rules = page->GetRuleSet();
  // Fatal, as the pointer is used after each click below.
  ASSERT_NE(rules, nullptr);
  for (int result : {IDCANCEL, IDOK}) {
    page->subResult = result;
    // Rates and the partial table number are put back on each pass, so a number left by the
    // cancelled pass cannot satisfy the pass that ends with OK.
    doc->PokeDouble(ansym::PartialCpiRateOver10, 0.0175);
    doc->PokeDouble(ansym::FullCpiRateOver10, 0.02);
    doc->PokeInt(ansym::PartialCPITableNumber, 0);
    DDialogContext* button = page->GetContext(ansym::CPIRatesButton);
    ASSERT_NE(button, nullptr);
    // The handler is called directly with the button's context; it reaches ExecuteSubDialog above,
    // which answers with subResult.
    page->BnClicked(*button);
    EXPECT_EQ(page->opened.back(), "ANN_CPIRatesDlg");
    // ExecuteSubDialog left the rule set on the sub-dialog, so this holds only if the page took it
    // back afterwards.
    EXPECT_EQ(rules->GetPage(), page.get());
    // OK or Cancel, the CPI table numbers follow the rates over ten years.
    EXPECT_EQ(doc->PeekInt(ansym::PartialCPITableNumber), GANRateCalc::CalcContractTableNumber(0.0175));
    EXPECT_EQ(doc->PeekInt(ansym::FullCPITableNumber), GANRateCalc::CalcContractTableNumber(0.02));
  }
}

TEST_F(Pages, ClearWithChildInheritanceClearsItAndPrescribed) {
  MakeView(9);
  auto page = Page("ANN_Tab1");
  // Taxation follows what is left of Prescribed after the reset. Child inheritance 1 clears
  // Prescribed, and taxation goes from 1 to 2; with neither ticked it also goes to 2; with
  // Prescribed alone ticked, both Prescribed and taxation 1 stay.
  struct Case {
    int child, prescribed, taxation;
    int taxationAfter;
  };
  for (const Case& c : {Case{1, 1, 1, 2}, Case{0, 0, 1, 2}, Case{0, 1, 1, 1}}) {
    doc->PokeInt(ansym::ChildInheritance, c.child);
    doc->PokeInt(ansym::Prescribed, c.prescribed);
    doc->PokeInt(ansym::TaxationKind, c.taxation);
    doc->PokeInt(ansym::InstallmentRefund, 1);
    page->ClearAnnuityOptions();
    EXPECT_EQ(doc->PeekInt(ansym::ChildInheritance), 0);
    EXPECT_EQ(doc->PeekInt(ansym::Prescribed), c.child ? 0 : c.prescribed);
    EXPECT_EQ(doc->PeekInt(ansym::TaxationKind), c.taxationAfter) << c.child << c.prescribed;
    EXPECT_EQ(doc->PeekInt(ansym::InstallmentRefund), 0);
    // Compared with the preference held in the same document, so the check does not depend on
    // which type that is.
    EXPECT_EQ(doc->PeekInt(ansym::AnnuityType), doc->PeekInt(allsym::PreferredAnnuityType));
  }
}

TEST_F(Pages, MultiplePremiumsGiveTheirWeightedRateLeavingOutThoseWithoutATable) {
  MakeView(9);
  auto page = Page("ANN_Tab1");
  DMemRecSet* premiums = doc->GetAN()->GetPremiums();
  struct Row {
    double amount;
    int table;
  };
  // The weights are 1000 and 3000 out of 4000, a quarter and three quarters. The 5000 at table
  // 32767 must drop out of the weights as well as the rates: counted in the weights alone, it
  // would bring 0.0175 down to 0.0175 * 4000 / 9000, about 0.0078.
  for (const auto& rows : {std::vector<Row>{{1000.0, 1}, {3000.0, 41}},
                           std::vector<Row>{{1000.0, 1}, {3000.0, 41}, {5000.0, 32767}}}) {
    // The second list repeats the first two rows, so the rows of the earlier pass must go or they
    // would be counted twice.
    premiums->Zap();
    for (const Row& r : rows) {
      premiums->Append();
      premiums->PokeDouble(ansym::PremiumAmt, r.amount);
      premiums->PokeInt(ansym::PremiumTableNumber, r.table);
      premiums->Flush();
    }
    page->UpdateTableNumberFromPremiums();
    EXPECT_NEAR(doc->PeekDouble(ansym::InterestRate1), 0.0175, 1e-12);
    EXPECT_EQ(doc->PeekInt(ansym::InterestTableNumber), GANRateCalc::CalcContractTableNumber(0.0175));
  }
  // Doctored: a 32767 weighed as a rate would lift the rate far above any table.
  premiums->Zap();
  // With no premium there is no weight to divide by. The test does not fix the resulting table
  // number; it asks that the interest and premium table numbers agree.
  page->UpdateTableNumberFromPremiums();
  const int table = doc->PeekInt(ansym::InterestTableNumber);
  EXPECT_EQ(doc->PeekInt(ansym::PremiumTableNumber), table);
}

TEST_F(Pages, TheTimingTextIsImmediateUpToAYearAfterTheLastPremium) {
  MakeView(9);
  auto page = Page("ANN_Tab1");
  // With multiple premiums off, the single premium date counts as the last premium.
  doc->PokeInt(ansym::MultiplePremiums, 0);
  doc->PokeJulian(ansym::PremiumDate, Date(2027, 2, 28));
  struct Case {
    long commencement;
    const char* text;
  };
  // From 28 February 2027 these dates are 365, 366 and 367 days away: 29 February 2028 still
  // counts as within the year, and 1 March is the first deferred day. Without a commencement date
  // the text is empty.
  const Case cases[] = {{Date(2028, 2, 28), "Immediate"}, {Date(2028, 2, 29), "Immediate"},
                        {Date(2028, 3, 1), "Deferred"},   {TJulian::NoDate, ""}};
  for (const Case& c : cases) {
    doc->PokeJulian(ansym::AnnuityCommDate, c.commencement);
    page->UpdateImmediateDeferred(ansym::AnnuityCommDate);
    EXPECT_EQ(doc->PeekString(ansym::AnnuityTimingText), c.text) << c.commencement;
  }
}

TEST_F(Pages, QuebecProduct8HasNoUnisexPortions) {
  MakeView(8);
  auto page = Page("ANN_Tab1");
  doc->PokeInt(ansym::Province, antc::ANPROVINCES::Quebec);
  doc->PokeInt(ansym::Source, antc::ANSOURCES::Lira);
  // Both portions start above zero, so the zeros checked below come from the update.
  doc->PokeDouble(ansym::UnisexPortionAmt, 500.0);
  doc->PokeDouble(ansym::AnnuityUnisexPortion, 70.0);
  page->UpdateUnisexPortions();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::UnisexPortionAmt), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AnnuityUnisexPortion), 0.0);
}

TEST_F(Pages, OptionsAskOnlyWhenThereIsSomethingToDelete) {
  MakeView(9);
  auto page = Page("ANN_Tab1");
  // Empties what the option could delete, including the three first-guarantee fields, so that the
  // first call has no reason to ask.
  doc->DeleteGuarantees();
  doc->DeleteIntegration();
  doc->DeleteBridge();
  doc->DeleteIncreasing();
  for (int id : {ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuarAge1}) doc->PokeInt(id, 0);
  // The option is ticked before the handler is called, since the handler reacts to the value
  // already stored, as after a click.
  doc->PokeInt(ansym::LifeCashRefund, 1);
  page->CashRefundChanged();
  EXPECT_TRUE(page->asked.empty());
  EXPECT_EQ(doc->PeekInt(ansym::LifeCashRefund), 1);
  // With a bridge, No unticks the option and keeps the bridge.
  doc->PokeDouble(ansym::BridgeAmt, 100.0);
  page->answer = IDNO;
  page->CashRefundChanged();
  // The whole list is compared: one question in all, counting the first call, which put none.
  EXPECT_EQ(page->asked, std::vector<int>{14067});
  EXPECT_EQ(doc->PeekInt(ansym::LifeCashRefund), 0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::BridgeAmt), 100.0);
}

TEST_F(Pages, ChildInheritanceWithNothingToDeleteTicksPrescribed) {
  MakeView(9);
  auto page = Page("ANN_Tab1");
  doc->PokeInt(ansym::IncreaseGroup, 3);
  doc->PokeInt(ansym::LumpSums, 0);
  // The second guarantee's flag alone does not lead to a question, yet the handler clears it, as
  // the last check shows.
  doc->PokeInt(ansym::GuarInUse2, 1);
  doc->PokeInt(ansym::ChildInheritance, 1);
  doc->PokeDouble(ansym::ReportableGain, 10.0);
  page->ChildInheritanceChanged();
  EXPECT_TRUE(page->asked.empty());
  EXPECT_EQ(doc->PeekInt(ansym::Prescribed), 1);
  EXPECT_EQ(doc->PeekInt(ansym::TaxationKind), 1);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReportableGain), 0.0);
  EXPECT_EQ(doc->PeekInt(ansym::GuarInUse2), 0);
}

namespace {

// Holds the checks as methods, so that the English and French fixtures run the same steps on their
// own templates.
class Labels : public Pages {
 protected:
  explicit Labels(int language = 0) : Pages(language) {}
  // A field the product or the proposal does not take goes with its label, so no label stands before an empty place.
  void ExpectEachGoesWithItsField() {
    // Gathers the fields found hidden over all nine pairs of product and page. Without it the
    // label check could pass simply because no field was ever hidden.
    std::set<int> hidden;
    for (int product : {8, 9, 10})
      for (const char* name : {"ANN_Tab1", "ANN_Tab2", "ANN_Tab3"}) {
        MakeView(product);
        auto page = Page(name);
        // The page must be shown first: IsWindowVisible is false for a child of a hidden window,
        // so each field would otherwise look hidden.
        page->ShowWindow(SW_SHOW);
        app.PumpWaitingMessages();
        const auto fields = {ansym::Source,         ansym::Province,     ansym::UnisexPortionAmt,
                             ansym::AnnuityUnisexPortion, ansym::Air,  ansym::JointBirthDate,
                             ansym::JointImpairment, ansym::IncreasingRate, ansym::IncreasingAmt,
                             ansym::CqppAge,        ansym::OasAge,       ansym::OtherAge,
                             ansym::JointLastName,  ansym::JointFirstName, ansym::CompanyName,
                             ansym::EstateName,     ansym::NewRed,       ansym::ReductionPct,
                             ansym::SpouseBirthDate, ansym::PayeeLastName, ansym::PayeeFirstName,
                             ansym::GuarPeriodYears2, ansym::GuarPeriodYears3, ansym::GuarPeriodYears4,
                             ansym::GuarKind3,      ansym::GuarKind4};
        EXPECT_EQ(LabelsOfHiddenFields(page->HWindow, fields), std::vector<std::string>{}) << product << " " << name;
        // A field that is not on this page has no window and is skipped, so being absent does not
        // count as being hidden.
        for (int id : fields)
          if (HWND f = page->GetDlgItem(id); f && !::IsWindowVisible(f)) hidden.insert(id);
      }
    // The fields above are hidden somewhere, so the check looked at their labels.
    for (int id : {ansym::Source, ansym::Province, ansym::Air, ansym::JointBirthDate, ansym::CqppAge, ansym::JointLastName,
                   ansym::CompanyName, ansym::NewRed, ansym::SpouseBirthDate, ansym::PayeeLastName,
                   ansym::GuarPeriodYears3, ansym::GuarPeriodYears4, ansym::GuarKind3})
      EXPECT_EQ(hidden.count(id), 1u) << id;
  }
  // A premium solved for holds 0, no premium of the person's: on each page that shows the premium its amount box
  // goes, with the label before it; an entered premium shows it again.
  void ExpectASolvedPremiumShowsNoAmount() {
    // Product 11 shows its premium on its contract page, the other two on the first tab.
    const struct {
      int product;
      const char* page;
    } pages[] = {{9, "ANN_Tab1"}, {8, "ANN_Tab1"}, {11, "ANN_SSContractTab"}};
    for (const auto& p : pages) {
      MakeView(p.product);
      auto page = Page(p.page);
      page->ShowWindow(SW_SHOW);
      HWND box = page->GetDlgItem(ansym::PremiumAmt);
      // A fatal failure leaves this helper at once, so the remaining products are not tried.
      ASSERT_NE(box, nullptr) << p.page;
      // Entered, solved for, entered again: the third step shows that the box comes back, not just
      // that it goes.
      for (int kind : {0, 2, 0}) {
        page->PokeInt(ansym::PremiumAmtType, kind);
        // Where the page has the kind field, the change goes through its handler as it would for a
        // person. A page without that field has no context to pass, so the hiding rules are run
        // directly.
        if (page->GetDlgItem(ansym::PremiumAmtType))
          page->ControlChange(*page->GetContext(ansym::PremiumAmtType));
        else
          page->HideTestAll();
        app.PumpWaitingMessages();
        EXPECT_EQ(::IsWindowVisible(box) != 0, kind == 0) << p.product << " " << p.page << " " << kind;
        EXPECT_EQ(LabelsOfHiddenFields(page->HWindow, {ansym::PremiumAmt}), std::vector<std::string>{})
            << p.product << " " << p.page << " " << kind;
      }
    }
  }
  // An income solved for shows no amount either: an amount it holds (the profile's) is no income of the person's.
  // Its box goes on each page that shows the income's kind, what is stored stays as it was, and an entered income
  // shows its box again.
  void ExpectASolvedIncomeShowsNoAmount() {
    for (int product : {8, 9}) {
      MakeView(product);
      auto page = Page("ANN_Tab1");
      page->ShowWindow(SW_SHOW);
      HWND box = page->GetDlgItem(ansym::AnnuityAmt);
      ASSERT_NE(box, nullptr) << product;
      // The same round trip as for the premium: the box is shown, hidden, then shown again.
      for (int kind : {0, antc::ANAMOUNTKINDS::SolveFor, 0}) {
        page->PokeInt(ansym::AnnuityAmtKind, kind);
        // A non-zero amount is stored on each pass, so the last check would notice hiding that
        // also cleared it.
        page->PokeDouble(ansym::AnnuityAmt, 500.0);
        page->HideTestAll();
        app.PumpWaitingMessages();
        EXPECT_EQ(::IsWindowVisible(box) != 0, kind == 0) << product << " " << kind;
        EXPECT_EQ(LabelsOfHiddenFields(page->HWindow, {ansym::AnnuityAmt}), std::vector<std::string>{})
            << product << " " << kind;
        EXPECT_EQ(page->PeekInt(ansym::AnnuityAmtKind), kind) << product;
        EXPECT_DOUBLE_EQ(page->PeekDouble(ansym::AnnuityAmt), 500.0) << product << " " << kind;
      }
    }
  }
};

class FrenchLabels : public Labels {
 protected:
  // Language 1 selects the French session; 0 is the default of Labels and Pages.
  FrenchLabels() : Labels(1) {}
};

}  // namespace

TEST_F(Labels, EachGoesWithTheFieldItNamesInEnglish) { ExpectEachGoesWithItsField(); }
TEST_F(FrenchLabels, EachGoesWithTheFieldItNamesInFrench) { ExpectEachGoesWithItsField(); }


TEST_F(Labels, ASolvedPremiumShowsNoAmountBoxNorItsLabel) { ExpectASolvedPremiumShowsNoAmount(); }
TEST_F(FrenchLabels, ASolvedPremiumShowsNoAmountBoxNorItsLabelInFrench) { ExpectASolvedPremiumShowsNoAmount(); }
TEST_F(Labels, ASolvedIncomeShowsNoAmountBox) { ExpectASolvedIncomeShowsNoAmount(); }
TEST_F(FrenchLabels, ASolvedIncomeShowsNoAmountBoxInFrench) { ExpectASolvedIncomeShowsNoAmount(); }
