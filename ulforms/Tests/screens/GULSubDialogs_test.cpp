// The coverage page's program and rider dialogs offscreen over a new proposal in its view: the solve-for
// dialog's availability by program and Shelter option, its refused option 2 and help by program; the loan
// program's limits, messages, rows reset when unused, kinds of loan amount, captions, grid and help; the
// children dialog's cycle of Add, Edit, Save, Abort and Delete, its checks and the years to 21; screenshots in
// both languages.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "GULSubDialogs.h"
#include "ULScreens.h"
#include "base/Dates.h"
#include "sharedforms/GSession.h"
#include "ulrates/Culrates.h"
#include "owl/win/faces.h"
#include "ULShots.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Fixture for every test here. It builds the proposal's view and one participant, then calls the
// dialogs' own handlers directly through small wrappers instead of simulating mouse and keyboard.
// A test pokes values into the document or the dialog, calls a handler and reads the values back.
class SubDialogs : public ULScreens {
 protected:
  // The language travels through the constructor because googletest creates fixtures without
  // arguments. The default keeps plain tests on language 0, and a derived fixture can pass
  // another.
  explicit SubDialogs(int language = 0) : ULScreens(language) {}
  // The order matters: the page is constructed over the view, so MakeView runs first, and the
  // person's birth date is worked out from the effective date read just before it.
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    page_ = std::make_unique<GULBaseDialog>(view, "UL_DLG_ZIVSOLVEFOR");
    // Ages are counted from the proposal's effective date, not from the clock, so the expected
    // ages do not drift with the day the tests run.
    today_ = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    DRecSet* p = doc->GetUL()->GetIndivs();
    AddPerson(p, 1, 0, 1, BirthAt(40, today_));
    // AddPerson leaves the record set on the new person, so its index is read straight away. The
    // children tests use it to find this participant again.
    base_ = p->GetIndex();
  }
  // The page was built over the view, so it is released here, while the fixture's base members
  // still exist.
  void TearDown() override { page_.reset(); }

  // Module and parent are set before Create, which uses them to build the window. ASSERT_TRUE
  // needs a void function and returns only from this helper, so a failed creation is recorded but
  // the calling test runs on.
  template <class Dlg>
  static void Made(Dlg& dlg, TWindow* parent, TModule* module) {
    dlg.SetModule(module);
    dlg.SetParent(parent);
    ASSERT_TRUE(dlg.Create());
  }
  // Builds the context a handler receives for one control. When the dialog has no window the
  // control handle is null, which lets a test call handlers on a dialog that was never created.
  std::unique_ptr<DDialogContext> Ctx(DDialog& dlg, int id) {
    DContext bound(doc, id);
    return std::make_unique<DDialogContext>(&dlg, dlg.HWindow ? GetDlgItem(dlg.HWindow, id) : nullptr, bound, 0);
  }
  // The result codes used throughout: 0 means the control is open, 1 that it is greyed and 2 that
  // it is hidden. The temporary context lives until the end of the full expression, so it outlasts
  // the handler call; the three wrappers below rely on the same rule.
  int Avail(DDialog& dlg, int id) { return dlg.AvailabilityTest(*Ctx(dlg, id)); }
  void Change(DDialog& dlg, int id) { dlg.ControlChange(*Ctx(dlg, id)); }
  bool Click(DDialog& dlg, int id) { return dlg.BnClicked(*Ctx(dlg, id)); }
  bool Code(DDialog& dlg, int id, int code) { return dlg.IsTypecodeValid(*Ctx(dlg, id), code); }
  // GetWindowTextA cuts a longer text to fit the buffer and always terminates it, so captions
  // beyond 511 characters would compare as truncated.
  static std::string TextOf(HWND w) {
    char text[512] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
  }
  // The texts of the static children of a window, joined.
  static std::string Statics(HWND w) {
    std::string all;
    // Walks the direct children only, in their window order; controls nested deeper are not
    // collected.
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassNameA(c, cls, sizeof cls);
      // The comparison is case sensitive, so both spellings of the class name are accepted. The
      // bar after each text keeps a search from matching across two neighbouring labels.
      if (std::string(cls) == "Static" || std::string(cls) == "STATIC") all += TextOf(c) + "|";
    }
    return all;
  }
  static QImage Shot(HWND w) { return pln::win::GrabWindow(w); }
  static void Save(const QImage& shot, const std::string& name, int width, int height) {
    ExpectShot(shot, name, width, height, 40);
  }

  // Serves as parent for the solve-for and loan dialogs, which get it as a raw pointer. It must
  // therefore outlive each dialog a test creates.
  std::unique_ptr<GULBaseDialog> page_;
  LONG today_ = 0;
  long base_ = 0;
};

// ---- solve-for

TEST_F(SubDialogs, SolveForAvailabilityByProgramAndShelterOption) {
  // The fields do not carry the names of their symbols: firstDecrease is written to
  // EarliestDecreaseBasis and limitChoice to NoDecreaseBefore.
  struct Case {
    int program, shelter, firstDecrease, limitChoice, symbol, expected;
  };
  // Rows come in contrasting sets. For example DecreaseSetting5056 with basis 1 is open under
  // Shelter option 1 but greyed under option 3, and with basis 2 it is hidden while DecreaseValue
  // opens in its place.
  const Case cases[] = {
      {1, 0, 0, 0, ulsym::FirstGoalYear, 0}, {3, 0, 0, 0, ulsym::FirstGoalYear, 1},  {1, 0, 0, 0, ulsym::PayToDuration, 1}, {3, 0, 0, 0, ulsym::PremiumFrequency, 0},
      {1, 0, 0, 0, ulsym::PayToAge, 2}, {1, 0, 0, 0, ulsym::SumInsured, 2},  {1, 0, 0, 0, ulsym::PremiumOption, 1}, {1, 0, 0, 0, ulsym::SumInsuredKind, 1},
      {1, 1, 0, 0, ulsym::NoDecreaseBefore, 0}, {1, 1, 0, 0, ulsym::Label5090, 0},  {1, 3, 0, 0, ulsym::Label6351, 1}, {1, 0, 0, 0, ulsym::DecreaseLimitChoice, 1},
      {1, 1, 1, 0, ulsym::DecreaseSetting5056, 0}, {1, 3, 1, 0, ulsym::DecreaseSetting5056, 1},  {1, 1, 2, 0, ulsym::DecreaseSetting5056, 2}, {1, 1, 2, 0, ulsym::DecreaseValue, 0},
      {1, 1, 1, 0, ulsym::DecreaseValue, 2}, {1, 1, 0, 1, ulsym::DecreaseLimit, 1},  {1, 1, 0, 0, ulsym::DecreaseLimit, 0}, {1, 3, 0, 0, ulsym::DecreaseLimit, 1},
  };
  // All four inputs are written on each pass, so no row depends on what an earlier one left
  // behind. The dialog is built after the pokes and anew for each row, so GetProgram must report
  // that row's program.
  for (const Case& c : cases) {
    doc->PokeInt(ulsym::Program, c.program);
    doc->PokeInt(ulsym::ShelterElevraOption, c.shelter);
    doc->PokeInt(ulsym::EarliestDecreaseBasis, c.firstDecrease);
    doc->PokeInt(ulsym::NoDecreaseBefore, c.limitChoice);
    GULZivSolveForDlg dlg(doc, page_.get(), "UL_DLG_ZIVSOLVEFOR");
    Made(dlg, main, module.get());
    EXPECT_EQ(dlg.GetProgram(), c.program);
    EXPECT_EQ(Avail(dlg, c.symbol), c.expected) << c.symbol << " program " << c.program << " shelter " << c.shelter;
    dlg.Destroy();
  }
}

TEST_F(SubDialogs, SolveForShelterOptionOnlyInItsSectionsAndGreyedByPaidUp) {
  GULZivSolveForDlg dlg(doc, page_.get(), "UL_DLG_ZIVSOLVEFOR");
  Made(dlg, main, module.get());
  doc->PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::IncreaseAndDecrease);
  // In these sections the option is hidden even though the document holds a value for it.
  for (int section : {1, 2, 5, 9}) {
    doc->PokeInt(ulsym::CoverageSection, section);
    EXPECT_EQ(Avail(dlg, ulsym::ShelterElevraOption), 2) << section;
  }
  doc->PokeInt(ulsym::CoverageSection, ultc::ULSECTIONS::BaseCoverage);
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 0);
  // The open case comes first and checks that asking leaves the stored 1 alone; it is the baseline
  // for the two cases below, where asking changes the value.
  EXPECT_EQ(Avail(dlg, ulsym::ShelterElevraOption), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::ShelterElevraOption), 1);
  // COI paid-up on first death: greyed and set to 3.
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  // The availability test also writes to the document: the stored option goes from 1 to 3 during
  // this call. The peek therefore has to follow it.
  EXPECT_EQ(Avail(dlg, ulsym::ShelterElevraOption), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::ShelterElevraOption), 3);
  // Product choice 2 with the decreasing option.
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 0);
  // The previous case left the option at 3. It is put back to the increasing and decreasing choice
  // so that the 3 expected below can only come from this case.
  doc->PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::IncreaseAndDecrease);
  doc->PokeInt(ulsym::CoverageSection, ultc::ULSECTIONS::BaseCoverage_8);
  doc->PokeInt(ulsym::ProductChoice, ultc::ULPRODUCTCHOICES::LumivestRCA);
  doc->PokeInt(ulsym::DeathBenefitOption, ultc::ULDEATHOPTIONS::Level);
  EXPECT_EQ(Avail(dlg, ulsym::ShelterElevraOption), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::ShelterElevraOption), 3);
  dlg.Destroy();
}

TEST_F(SubDialogs, SolveForRefusesShelterOptionTwoAndCopiesTheLimitChoice) {
  GULZivSolveForDlg dlg(doc, page_.get(), "UL_DLG_ZIVSOLVEFOR");
  Made(dlg, main, module.get());
  doc->PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::IncreaseAndDecrease);
  // Refusing the code must leave the stored option as it was, here 1.
  EXPECT_FALSE(Code(dlg, ulsym::ShelterElevraOption, 2));
  EXPECT_EQ(doc->PeekInt(ulsym::ShelterElevraOption), 1);
  for (int code : {0, 1, 3}) EXPECT_TRUE(Code(dlg, ulsym::ShelterElevraOption, code)) << code;
  // The refusal is repeated with 3 stored. Together with the first case this shows that the old
  // value is kept, rather than some fixed fallback being written.
  doc->PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::DecreaseOnly);
  EXPECT_FALSE(Code(dlg, ulsym::ShelterElevraOption, 2));
  EXPECT_EQ(doc->PeekInt(ulsym::ShelterElevraOption), 3);
  doc->PokeInt(ulsym::NoDecreaseBefore, 1);
  // Poking the document alone does not run the handler; Change does, and it copies
  // NoDecreaseBefore into DecreaseLimitChoice. Both 1 and 0 are tried so that a copy in one
  // direction only would be caught.
  Change(dlg, ulsym::NoDecreaseBefore);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseLimitChoice), 1);
  doc->PokeInt(ulsym::NoDecreaseBefore, 0);
  Change(dlg, ulsym::NoDecreaseBefore);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseLimitChoice), 0);
  dlg.Destroy();
}

TEST_F(SubDialogs, SolveForInformationOpensTheProgramsHelp) {
  EXPECT_STREQ(GULZivSolveForDlg::HelpTemplate(1), "UL_DLG_ACCOUNT_ELEVRA_HELP");
  // Program 1 alone has the account help; programs 2 to 5 share the other template.
  for (int program : {2, 3, 4, 5}) EXPECT_STREQ(GULZivSolveForDlg::HelpTemplate(program), "UL_DLG_QUICK_PAY_HELP");
  for (int program : {1, 2}) {
    doc->PokeInt(ulsym::Program, program);
    GULZivSolveForDlg dlg(doc, page_.get(), "UL_DLG_ZIVSOLVEFOR");
    Made(dlg, main, module.get());
    // The caption is taken from the program's text in the document, so it is compared with that
    // text and not with a literal that depends on the language.
    EXPECT_EQ(TextOf(dlg.HWindow), doc->PeekString(ulsym::Program));
    std::string seen;
    bool disabled = false;
    // The action must be registered before the click, because the click runs the help modally and
    // returns only once the help closes. The lambda sends OK to close it; without that the test
    // would hang.
    WhenShown([&] {
      HWND help = GetActiveWindow();
      seen = Statics(help);
      // The frame's disabled state exists only while the help is running, so it is captured here
      // and checked after the click has returned.
      disabled = !IsWindowEnabled(main->HWindow);
      SendMessageA(help, WM_COMMAND, IDOK, 0);
    });
    // The dialog's parent is the frame: with no window two levels above it, the frame behind it takes no
    // input while the help runs, and takes it again after.
    EXPECT_TRUE(Click(dlg, ulsym::InformationButton));
    EXPECT_NE(seen.find(program == 1 ? "single deposit" : "quick deposit"), std::string::npos) << seen;
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(IsWindowEnabled(main->HWindow));
    // An id the dialog has no button for is reported as not handled.
    EXPECT_FALSE(Click(dlg, 1));
    dlg.Destroy();
  }
}

TEST_F(SubDialogs, SolveForShelterChangeRecomputesTheDependentValues) {
  // Without a window the transfers do nothing: the document's values drive the change.
  GULZivSolveForDlg dlg(doc, page_.get(), "UL_DLG_ZIVSOLVEFOR");
  doc->PokeInt(ulsym::AutomaticIncreases, 1);
  doc->PokeInt(ulsym::IncreaseOnly, 1);
  // Both flags were set to 1 above, so the zeros expected after the change to None show that the
  // handler cleared them. Going back to the increasing option then turns AutomaticIncreases on
  // again.
  doc->PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::None);
  Change(dlg, ulsym::ShelterElevraOption);
  EXPECT_EQ(doc->PeekInt(ulsym::AutomaticIncreases), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::IncreaseOnly), 0);
  doc->PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::IncreaseAndDecrease);
  Change(dlg, ulsym::ShelterElevraOption);
  EXPECT_EQ(doc->PeekInt(ulsym::AutomaticIncreases), 1);
}

// ---- investment loan program

class LoanProgram : public SubDialogs {
 protected:
  // The program is handed to the constructor and does not come from the document's Program value,
  // so a test can choose 3, 4 or 5 without touching the proposal. The caller destroys the window
  // before the pointer goes out of scope or is reassigned.
  std::unique_ptr<GULInvestmentLoanProgramDlg> Dialog(int program = 4) {
    auto dlg = std::make_unique<GULInvestmentLoanProgramDlg>(doc, page_.get(), "UL_DLG_INVESTMENT_LOAN_PROGRAM", program);
    Made(*dlg, main, module.get());
    return dlg;
  }
};

TEST_F(LoanProgram, LimitsComeFromTheProductDataAndCaptionsFromTheProgram) {
  const NUL::Culrates& rates = *doc->GetRates();
  auto dlg = Dialog(4);
  // The limits are compared with the rates object rather than with numbers, so a change in the
  // product data does not break this test. The false argument asks for the figure used outside
  // head office, which is this session's state.
  EXPECT_DOUBLE_EQ(dlg->m_dMinInterestRate, rates.GetILPInterestRateMin());
  EXPECT_DOUBLE_EQ(dlg->m_dMaxInvestmentRate, rates.GetILPInvInterestRateMax());
  EXPECT_EQ(dlg->m_iMinDuration, rates.GetILPDurationMin());
  EXPECT_DOUBLE_EQ(dlg->m_dMaxCustomLoanPercentage, rates.GetILPCustomLoanPercentageMax(false));
  EXPECT_EQ(TextOf(dlg->HWindow), "Lumivest Investment Loan Program - Single Deposit");
  dlg->Destroy();
  dlg = Dialog(5);
  EXPECT_EQ(TextOf(dlg->HWindow), "Lumivest Investment Loan Program - Quick Deposit");
  dlg->Destroy();
  dlg = Dialog(3);
  // A program other than 4 and 5 gets no caption at all.
  EXPECT_EQ(TextOf(dlg->HWindow), "");
  dlg->Destroy();
}

TEST_F(LoanProgram, TheLoanRateMovesTheInvestmentRate) {
  auto dlg = Dialog();
  doc->PokeDouble(ulsym::LoanInterestRate, 0.10);
  Change(*dlg, ulsym::LoanInterestRate);
  // The handler keeps the investment rate two points above the loan rate: 0.10 gives 0.12. The
  // tolerance absorbs the rounding of decimal fractions in binary.
  EXPECT_NEAR(doc->PeekDouble(ulsym::InvestmentRate), 0.12, 1e-12);
  dlg->Destroy();
}

TEST_F(LoanProgram, UnusedRepaymentRowsGetTheirDefaults) {
  auto dlg = Dialog();
  // Each repayment row is four symbols in a row, so adding 0, 4, 8 or 12 to a row 1 symbol gives
  // the same field in rows 1 to 4. The values 3, 55000, 1 and 7 all differ from the defaults
  // expected later, which makes a reset visible.
  for (int k = 0; k < 16; k += 4) {
    doc->PokeInt(ulsym::CapitalRepayment1Kind + k, 3);
    doc->PokeDouble(ulsym::CapitalRepayment1Amount + k, 55000.0);
    doc->PokeInt(ulsym::CapitalRepayment1Timing + k, 1);
    doc->PokeInt(ulsym::CapitalRepayment1Year + k, 7);
  }
  doc->PokeInt(ulsym::NumberOfCapitalRepayments, 4);
  // With four repayments in use each row is open and asking about it must not reset anything, as
  // the next check on row 3 confirms.
  for (int id : {ulsym::CapitalRepayment1Kind, ulsym::CapitalRepayment2Kind, ulsym::CapitalRepayment3Kind, ulsym::CapitalRepayment4Kind}) EXPECT_EQ(Avail(*dlg, id), 0) << id;
  EXPECT_EQ(doc->PeekInt(ulsym::CapitalRepayment3Kind), 3);
  doc->PokeInt(ulsym::NumberOfCapitalRepayments, 2);
  // Asking about availability is what performs the reset, so one field of row 3 and one of row 4
  // are queried before their values are read. Offsets 8 and 12 in the loop below are those two
  // rows.
  EXPECT_EQ(Avail(*dlg, ulsym::CapitalRepayment3Kind), 1);
  EXPECT_EQ(Avail(*dlg, ulsym::CapitalRepayment4Year), 1);
  for (int k : {8, 12}) {
    EXPECT_EQ(doc->PeekInt(ulsym::CapitalRepayment1Kind + k), 1) << k;
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::CapitalRepayment1Amount + k), 10000.0) << k;
    EXPECT_EQ(doc->PeekInt(ulsym::CapitalRepayment1Timing + k), 2) << k;
    EXPECT_EQ(doc->PeekInt(ulsym::CapitalRepayment1Year + k), 10) << k;
  }
  // Rows in use keep their values; their amounts follow the row while the kind is 1, greyed otherwise.
  EXPECT_EQ(Avail(*dlg, ulsym::CapitalRepayment2Kind), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::CapitalRepayment2Kind), 3);
  EXPECT_EQ(Avail(*dlg, ulsym::CapitalRepayment2Amount), 1);
  doc->PokeInt(ulsym::CapitalRepayment2Kind, 1);
  EXPECT_EQ(Avail(*dlg, ulsym::CapitalRepayment2Amount), 0);
  // With kind 1 the amount opens while the timing of the same row is greyed.
  EXPECT_EQ(Avail(*dlg, ulsym::CapitalRepayment2Timing), 1);
  // A reset row's amount is greyed with its row.
  EXPECT_EQ(Avail(*dlg, ulsym::CapitalRepayment4Amount), 1);
  // No payment at all: the first two rows take the document's defaults.
  doc->PokeInt(ulsym::NumberOfCapitalRepayments, 0);
  EXPECT_EQ(Avail(*dlg, ulsym::CapitalRepayment1Kind), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::CapitalRepayment1Year), 10);
  dlg->Destroy();
}

TEST_F(LoanProgram, TheKindOfLoanAmountChoosesItsField) {
  auto dlg = Dialog();
  struct Case {
    int kind, amount, percentage, grid, years;
  };
  // The kinds are 1, 2 and 4; there is no 3. Each opens exactly one of amount, percentage and grid
  // button and hides the other two. The loan years stay open for kinds 1 and 2 and are greyed for
  // 4.
  for (const Case& c : {Case{1, 0, 2, 2, 0}, Case{2, 2, 0, 2, 0}, Case{4, 2, 2, 0, 1}}) {
    doc->PokeInt(ulsym::LoanAmountKind, c.kind);
    EXPECT_EQ(Avail(*dlg, ulsym::LoanAmount), c.amount) << c.kind;
    EXPECT_EQ(Avail(*dlg, ulsym::CustomLoanPercentage), c.percentage) << c.kind;
    EXPECT_EQ(Avail(*dlg, ulsym::VariableLoanGridButton), c.grid) << c.kind;
    EXPECT_EQ(Avail(*dlg, ulsym::LoanFromYear), c.years) << c.kind;
    EXPECT_EQ(Avail(*dlg, ulsym::LoanToYear), c.years) << c.kind;
  }
  // The percentage is checked only when it is the kind in use.
  doc->PokeDouble(ulsym::CustomLoanPercentage, 5.0);
  doc->PokeInt(ulsym::LoanAmountKind, ultc::ULLOANKINDS::LoanAmount);
  EXPECT_EQ(dlg->LoanFieldError(ulsym::CustomLoanPercentage), "");
  doc->PokeInt(ulsym::LoanAmountKind, ultc::ULLOANKINDS::CustomLoanPercentage);
  EXPECT_EQ(dlg->LoanFieldError(ulsym::CustomLoanPercentage), "Custom Loan amount must be between 0% and 90%. Please Review.");
  doc->PokeDouble(ulsym::CustomLoanPercentage, 0.9);
  EXPECT_EQ(dlg->LoanFieldError(ulsym::CustomLoanPercentage), "");
  dlg->Destroy();
}

TEST_F(LoanProgram, LoanFieldsAgainstTheirLimits) {
  auto dlg = Dialog();
  // The maximum duration supplies both the upper limit for the years and the 30 shown in their
  // messages.
  doc->PokeInt(ulsym::MaximumDuration, 30);
  struct Case {
    int symbol;
    double value;
    const char* message;  // empty when the value passes
  };
  // Values sit on and just beyond each limit. The limits are inclusive: 0.12 passes and 0.13
  // fails, 1000 passes and 999 fails. Year 100 stands for maturity and is accepted for the loan's
  // years, but refused for a repayment year.
  const Case cases[] = {
      {ulsym::LoanInterestRate, 0.03, ""},
      {ulsym::LoanInterestRate, 0.12, ""},
      {ulsym::LoanInterestRate, 0.13, "Loan Interest Rate must be between 3% and 12%. Please Review."},
      {ulsym::InvestmentRate, 0.02, "Loan Investment Rate must be between 3% and 14%. Please Review."},
      {ulsym::CapitalRepayment3Amount, 1000.0, ""},
      {ulsym::CapitalRepayment3Amount, 999.0, "Loan Repayment Amount must be greater than $1000. Please Review."},
      {ulsym::LoanFromYear, 2, ""},
      {ulsym::LoanFromYear, 30, ""},
      {ulsym::LoanFromYear, 100, ""},
      {ulsym::LoanFromYear, 31, "Year of Loan Duration must be between 2 and 30 inclusive, or 100 to signify maturity. Please Review"},
      {ulsym::LoanToYear, 1, "Year of Loan Duration must be between 2 and 30 inclusive, or 100 to signify maturity. Please Review"},
      {ulsym::CapitalRepayment4Year, 100, "Year of Loan Capital Repayment must be between 2 and 30 inclusive. Please Review"},
      {ulsym::CapitalRepayment1Year, 1, "Year of Loan Capital Repayment must be between 2 and 30 inclusive. Please Review"},
      {ulsym::CapitalRepayment2Year, 12, ""},
  };
  for (const Case& c : cases) {
    // The table keeps each value as a double, while the document stores rates and amounts as
    // doubles and years as integers, so the poke must match the symbol's type.
    if (c.symbol == ulsym::LoanInterestRate || c.symbol == ulsym::InvestmentRate || c.symbol == ulsym::CapitalRepayment3Amount) doc->PokeDouble(c.symbol, c.value);
    else doc->PokeInt(c.symbol, static_cast<int>(c.value));
    EXPECT_EQ(dlg->LoanFieldError(c.symbol), c.message) << c.symbol << " " << c.value;
  }
  dlg->Destroy();
}

TEST_F(LoanProgram, ValidateAllStopsAtTheFirstFailingLoanField) {
  auto dlg = Dialog();
  doc->PokeInt(ulsym::MaximumDuration, 30);
  // Everything is first given a valid value, so that only the two bad ones planted below can make
  // validation fail.
  doc->PokeDouble(ulsym::LoanInterestRate, 0.05);
  doc->PokeDouble(ulsym::InvestmentRate, 0.07);
  for (int k = 0; k < 16; k += 4) {
    doc->PokeDouble(ulsym::CapitalRepayment1Amount + k, 5000.0);
    doc->PokeInt(ulsym::CapitalRepayment1Year + k, 10);
  }
  doc->PokeInt(ulsym::LoanFromYear, 2);
  doc->PokeInt(ulsym::LoanToYear, 100);
  doc->PokeInt(ulsym::LoanAmountKind, ultc::ULLOANKINDS::LoanAmount);
  // Messages are recorded in a shared headless list. Clearing it makes the counts of 1 and 2 below
  // refer to this test's own boxes.
  pln::HeadlessBoxes().Clear();
  // Two bad values are present at once: amount 10 in row 2 and year 99, above the maximum of 30,
  // in row 3. The first call reports the amount alone; with that corrected, the second call
  // reaches the year.
  doc->PokeDouble(ulsym::CapitalRepayment2Amount, 10.0);
  doc->PokeInt(ulsym::CapitalRepayment3Year, 99);
  EXPECT_FALSE(dlg->ValidateAll());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Error");
  EXPECT_EQ(Boxes()[0].text, "Loan Repayment Amount must be greater than $1000. Please Review.");
  doc->PokeDouble(ulsym::CapitalRepayment2Amount, 5000.0);
  EXPECT_FALSE(dlg->ValidateAll());
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, "Year of Loan Capital Repayment must be between 2 and 30 inclusive. Please Review");
  dlg->Destroy();
}

// The loan amount's list offers its three kinds, the stored one selected.
TEST_F(LoanProgram, TheLoanAmountListOffersItsKinds) {
  // The kind is stored before the dialog is created, because creation is what fills the list and
  // selects the entry.
  doc->PokeInt(ulsym::LoanAmountKind, ultc::ULLOANKINDS::CustomLoanPercentage);
  auto dlg = Dialog();
  HWND list = GetDlgItem(dlg->HWindow, ulsym::LoanAmountKind);
  ASSERT_NE(list, nullptr);
  std::vector<std::string> items;
  const int n = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    // CB_GETLBTEXT copies the whole entry without being told the buffer's size, so the buffer must
    // be longer than the longest entry.
    SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"Loan amount", "Custom loan percentage", "Variable loan amount"}));
  EXPECT_EQ(TextOf(list), "Custom loan percentage");
  dlg->Destroy();
}

TEST_F(LoanProgram, TheLoanRateIsTheHeadOfficesAndTheTypeCodes) {
  {
    // The inner block ends this dialog's life before the session is switched to head office. Here
    // the loan rate is greyed; after the switch it is open.
    auto dlg = Dialog();
    EXPECT_EQ(Avail(*dlg, ulsym::LoanInterestRate), 1);
    EXPECT_FALSE(Code(*dlg, ulsym::ShelterElevraOption, 2));
    EXPECT_TRUE(Code(*dlg, ulsym::ShelterElevraOption, 3));
    EXPECT_TRUE(Code(*dlg, ulsym::LoanAmountKind, 4));
    EXPECT_TRUE(Code(*dlg, ulsym::LoanFromUnit, 2));
    // The two unit fields are checked with different codes: 2 is accepted for the start and 1 is
    // refused for the end.
    EXPECT_FALSE(Code(*dlg, ulsym::LoanToUnit, 1));
    EXPECT_FALSE(Code(*dlg, ulsym::CapitalRepayment3Kind, 2));
    EXPECT_EQ(Avail(*dlg, ulsym::PayToDuration), 1);
    EXPECT_EQ(Avail(*dlg, ulsym::DecreaseSetting5056), 2);
    dlg->Destroy();
  }
  // The flag is set in the fixture's session data, and the assertion confirms that the session
  // really reads it. A new dialog is then made, whose custom loan maximum must be the head office
  // figure.
  info_.m_bHeadOffice = true;
  ASSERT_TRUE(Session()->IsHeadOffice());
  auto dlg = Dialog(5);
  EXPECT_EQ(Avail(*dlg, ulsym::LoanInterestRate), 0);
  EXPECT_DOUBLE_EQ(dlg->m_dMaxCustomLoanPercentage, doc->GetRates()->GetILPCustomLoanPercentageMax(true));
  // With the premium being solved for, PayToDuration is hidden; with option 1 it is open.
  doc->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SolveFor);
  EXPECT_EQ(Avail(*dlg, ulsym::PayToDuration), 2);
  doc->PokeInt(ulsym::PremiumOption, 1);
  EXPECT_EQ(Avail(*dlg, ulsym::PayToDuration), 0);
  dlg->Destroy();
}

TEST_F(LoanProgram, InformationAndEditOpenTheHelpAndTheLoanGrid) {
  auto dlg = Dialog();
  std::string caption, statics;
  // The help is modal, so its caption and labels are gathered while it is up and compared after
  // the click returns.
  WhenShown([&] {
    HWND help = GetActiveWindow();
    caption = TextOf(help);
    statics = Statics(help);
    SendMessageA(help, WM_COMMAND, IDOK, 0);
  });
  EXPECT_TRUE(Click(*dlg, ulsym::InformationButton));
  EXPECT_EQ(caption, "Lumivest Investment Loan Program - Single Deposit");
  EXPECT_NE(statics.find("interest"), std::string::npos) << statics;
  // The help closed on OK though the loan fields hold nothing: it has none to check.
  EXPECT_FALSE(dlg->ValidateAll());
  dlg->Destroy();
}

TEST_F(LoanProgram, EditOpensTheLoanGrid) {
  auto dlg = Dialog();
  std::string caption;
  WhenShown([&] {
    HWND w = GetActiveWindow();
    caption = TextOf(w);
    // Cancel ends the grid's modal loop. The click on the button still counts as handled even
    // though the grid was abandoned.
    SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_TRUE(Click(*dlg, ulsym::VariableLoanGridButton));
  EXPECT_EQ(caption, "Variable Loan Amount");
  EXPECT_FALSE(Click(*dlg, 2));
  dlg->Destroy();
}

// ---- children

class Children : public SubDialogs {
 protected:
  // Copies the stored participant into the working record the way the dialog expects to find it.
  // The base SetUp must run first, since it creates the person and sets base_.
  void SetUp() override {
    SubDialogs::SetUp();
    indivs_ = doc->GetUL()->GetIndivs();
    indiv_ = doc->GetUL()->GetIndiv();
    ASSERT_TRUE(indivs_->Goto(base_));
    DBinaryClipBuffer image(1, 1);
    indivs_->PutInClipBuffer(image);
    // After writing, the buffer is reset to its start so that the record can be read back from it;
    // its contents stay.
    image.Reset();
    indiv_->GetFromClipBuffer(image);
    // The copy must carry the stored participant's id, because the dialog uses it to decide which
    // participant receives the children.
    indiv_->AssignId(base_);
  }
  std::unique_ptr<GULChildDlg> Dialog() {
    auto dlg = std::make_unique<GULChildDlg>(doc, main, indiv_, indivs_);
    Made(*dlg, main, module.get());
    return dlg;
  }
  // Fills the entry fields and pushes them into the controls, so that a button handler finds the
  // same values in both. Leaving out the birth date means that the age drives it; giving one makes
  // the date decide the age.
  void Enter(GULChildDlg& dlg, const char* last, const char* first, int age, LONG birth = TJulian::NoDate) {
    dlg.PokeString(ulsym::LastName_6151, last);
    dlg.PokeString(ulsym::FirstName_6150, first);
    dlg.PokeInt(ulsym::Age_6153, age);
    dlg.PokeJulian(ulsym::BirthDate_6584, TJulian(birth));
    dlg.TransferAllToControls();
  }
  // The children stored in the participant's blob: their first names.
  std::vector<std::string> Stored() { return StoredIn(base_); }
  // Reads the children back from the stored participant instead of asking the dialog, so it proves
  // that they were really saved. It moves the shared record set to that participant, so a test
  // that cares about the position must call Goto again.
  std::vector<std::string> StoredIn(long participant) {
    EXPECT_TRUE(indivs_->Goto(participant));
    DMemRecSet set(LoadSymTable("ULMULTIPLECHILD"), nullptr);
    DBlobClipBuffer image(1, 1);
    // A participant may have no children blob, or one without bytes. Both cases leave the set
    // empty and give an empty list of names.
    if (indivs_->Request(ulsym::Children, image)) {
      image.Reset();
      if (image.GetBytesUsed() != 0) set.GetAllFromClipBuffer(image);
    }
    std::vector<std::string> names;
    // Rewind stops before the first record, so one Skip is needed to reach it. An empty set ends
    // the loop at once.
    for (bool more = set.Rewind() && set.Skip(1); more && set.Valid(); more = set.Skip(1))
      names.push_back(set.PeekString(ulsym::FirstName_6150));
    return names;
  }
  // Returns the id of the first child with that name, or -1, the same value that Select uses for
  // no selection. The dialog's child set is left standing on the match.
  long IdOf(GULChildDlg& dlg, const char* first) {
    DMemRecSet& set = dlg.GetChildren();
    for (bool more = set.Rewind() && set.Skip(1); more && set.Valid(); more = set.Skip(1))
      if (set.PeekString(ulsym::FirstName_6150) == first) return set.GetIndex();
    return -1;
  }
  // Changes only the dialog's value, not the list box. A later transfer from the controls would
  // replace it with what the list shows, unless it is transferred to the controls first.
  void Select(GULChildDlg& dlg, long id) {
    dlg.PokeLong(ulsym::ChildSelected, id);
  }
  DRecSet* indivs_ = nullptr;
  DRec* indiv_ = nullptr;
};

TEST_F(Children, WithoutChildrenTheListIsEmptyAndTheYearsAre21) {
  auto dlg = Dialog();
  EXPECT_EQ(dlg->GetChildren().GetRecordCount(), 0);
  EXPECT_EQ(SendDlgItemMessageA(dlg->HWindow, ulsym::ChildSelected, LB_GETCOUNT, 0, 0), 0);
  // Without children the result is the full 21 years, as for a newborn.
  EXPECT_EQ(GULChildDlg::GetMaxYearsTo21(*dlg), 21);
  EXPECT_EQ(static_cast<LONG>(dlg->PeekJulian(ulsym::BirthDate_6584)), today_);
  // Checked both before and after the list has been read, since reading an empty list must not
  // produce a selection.
  EXPECT_FALSE(dlg->FindSelected());
  dlg->TransferAllFromControls();
  EXPECT_FALSE(dlg->FindSelected());
  dlg->Destroy();
}

TEST_F(Children, AddingFillsTheBirthFromTheAgeAndStoresTheChildren) {
  auto dlg = Dialog();
  Enter(*dlg, "Lovelace", "Ada", 5);
  EXPECT_TRUE(Click(*dlg, ulsym::AddChild));
  // Mode 0 is the idle state, to which the dialog returns once the child has been added.
  EXPECT_EQ(dlg->GetMode(), 0);
  EXPECT_EQ(static_cast<LONG>(dlg->PeekJulian(ulsym::BirthDate_6584)), CalcBirthdayNearestAge(5, today_));
  // The age typed is 0 but a birth date is given, so the date wins and the age becomes 10.
  Enter(*dlg, "Lovelace", "Byron", 0, BirthAt(10, today_));
  EXPECT_TRUE(Click(*dlg, ulsym::AddChild));
  EXPECT_EQ(dlg->PeekInt(ulsym::Age_6153), 10);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"Ada", "Byron"}));
  EXPECT_EQ(SendDlgItemMessageA(dlg->HWindow, ulsym::ChildSelected, LB_GETCOUNT, 0, 0), 2);
  // Ages 5 and 10: the youngest has 16 years to 21.
  EXPECT_EQ(GULChildDlg::GetMaxYearsTo21(*dlg), 16);
  dlg->Destroy();
  // Opened again, the dialog shows what the participant holds.
  auto again = Dialog();
  EXPECT_EQ(again->GetChildren().GetRecordCount(), 2);
  again->Destroy();
}

// The dialog on a participant after the first stores the children into that participant only.
TEST_F(Children, TheChildrenGoToTheParticipantTheDialogEdits) {
  AddPerson(indivs_, 0, 1, 0, BirthAt(35, today_));
  const long second = indivs_->GetIndex();
  ASSERT_NE(second, base_);
  DBinaryClipBuffer image(1, 1);
  indivs_->PutInClipBuffer(image);
  image.Reset();
  indiv_->GetFromClipBuffer(image);
  // Without the new id the working record would still point at the first participant and the child
  // would be stored there.
  indiv_->AssignId(second);
  auto dlg = Dialog();
  Enter(*dlg, "Lovelace", "Ada", 5);
  EXPECT_TRUE(Click(*dlg, ulsym::AddChild));
  dlg->Destroy();
  EXPECT_EQ(StoredIn(second), (std::vector<std::string>{"Ada"}));
  EXPECT_EQ(Stored(), (std::vector<std::string>{}));
  // Saving could also overwrite the wrong record as a whole. Each participant keeping its own
  // insured flag shows that the two were not mixed up. Goto is needed because StoredIn has moved
  // the set.
  ASSERT_TRUE(indivs_->Goto(base_));
  EXPECT_EQ(indivs_->PeekInt(ulsym::BaseInsured), 1);
  ASSERT_TRUE(indivs_->Goto(second));
  EXPECT_EQ(indivs_->PeekInt(ulsym::OtherInsured), 1);
}

TEST_F(Children, ChildrenAgedThreeAndTenGiveEighteen) {
  auto dlg = Dialog();
  Enter(*dlg, "A", "Three", 3);
  Click(*dlg, ulsym::AddChild);
  Enter(*dlg, "B", "Ten", 10);
  Click(*dlg, ulsym::AddChild);
  // The youngest child decides: 21 - 3 = 18, while the ten-year-old would give only 11.
  EXPECT_EQ(GULChildDlg::GetMaxYearsTo21(*dlg), 18);
  dlg->Destroy();
}

TEST_F(Children, TheEntryChecksAndTheirMessages) {
  auto dlg = Dialog();
  pln::HeadlessBoxes().Clear();
  Enter(*dlg, "Old", "Enough", 18);
  // The click counts as handled even when the entry is refused, so the refusal shows only in the
  // message, the unchanged record count and the return to idle.
  EXPECT_TRUE(Click(*dlg, ulsym::AddChild));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Child age must be between  0 and 17 inclusive. Please review.");
  EXPECT_EQ(dlg->GetChildren().GetRecordCount(), 0);
  EXPECT_EQ(dlg->GetMode(), 0);
  // The validator is taken from the dialog itself, so its answers depend on the dialog's current
  // mode and values. Calling it directly exposes the error codes that lie behind the messages.
  GULChildVal& val = *dynamic_cast<GULChildVal*>(dlg->GetValidator());
  DContext age(doc, ulsym::Age_6153), first(doc, ulsym::FirstName_6150), birth(doc, ulsym::BirthDate_6584);
  // Idle, nothing is checked.
  EXPECT_EQ(val.ValidationTest(age), 0);
  Enter(*dlg, "Some", "", 4, today_ + 1);
  dlg->PokeInt(ulsym::Age_6153, -1);
  EXPECT_EQ(val.ValidationTest(age), 0);
  // Added or edited, each field is.
  dlg->GetChild().PokeInt(ulsym::Age_6153, -1);
  {
    // The mode is set by the buttons: Edit of no child enters editing.
    EXPECT_TRUE(Click(*dlg, ulsym::EditChild));
    EXPECT_EQ(dlg->GetMode(), 3);
    // The fields are entered again after the click, because Edit loads a child into them and would
    // replace whatever stood there before.
    Enter(*dlg, "Some", "", -1, today_ + 1);
  }
  // Codes belong to a field: for the age, -3 means below 0 and -4 above 17, whereas -4 on the
  // birth date means later than the effective date. That is why GetValidationError takes the field
  // along with the code.
  EXPECT_EQ(val.ValidationTest(age), -3);
  dlg->PokeInt(ulsym::Age_6153, 18);
  EXPECT_EQ(val.ValidationTest(age), -4);
  dlg->PokeInt(ulsym::Age_6153, 17);
  EXPECT_EQ(val.ValidationTest(age), 0);
  EXPECT_EQ(val.ValidationTest(first), -5);
  EXPECT_EQ(val.GetValidationError(first, -5), "Child First or Last Name cannot be blank. Please review.");
  EXPECT_EQ(val.ValidationTest(birth), -4);
  EXPECT_EQ(val.GetValidationError(birth, -4),
            "UL0050 Participant Birth Date cannot be later than the Vuvedezavidu Effective Date. Please review.");
  // A birth on the effective date itself is allowed, and so is no date at all, since the birth can
  // then be worked out from the age.
  dlg->PokeJulian(ulsym::BirthDate_6584, TJulian(today_));
  EXPECT_EQ(val.ValidationTest(birth), 0);
  dlg->PokeJulian(ulsym::BirthDate_6584, TJulian(TJulian::NoDate));
  EXPECT_EQ(val.ValidationTest(birth), 0);
  dlg->Destroy();
}

TEST_F(Children, EditShowsSaveAndAbortAndAbortBringsTheButtonsBack) {
  auto dlg = Dialog();
  Enter(*dlg, "Lovelace", "Ada", 5);
  Click(*dlg, ulsym::AddChild);
  // Nothing selected: Edit and Delete greyed.
  Select(*dlg, -1);
  // Sends the empty selection to the list and reads it back, so the checks below hold for the
  // list's real state and not just for the poked value.
  dlg->TransferAllToControls();
  dlg->TransferAllFromControls();
  EXPECT_FALSE(dlg->FindSelected());
  EXPECT_EQ(Avail(*dlg, ulsym::EditChild), 1);
  EXPECT_EQ(Avail(*dlg, ulsym::DeleteChild), 1);
  EXPECT_EQ(Avail(*dlg, ulsym::AddChild), 0);
  EXPECT_EQ(Avail(*dlg, ulsym::SaveChild), 2);
  EXPECT_EQ(Avail(*dlg, ulsym::AbortChildEntry), 1);
  Select(*dlg, IdOf(*dlg, "Ada"));
  EXPECT_EQ(Avail(*dlg, ulsym::EditChild), 0);
  // The fields are blanked first, so the name and age found after Edit can only have come from the
  // selected child.
  Enter(*dlg, "", "", 0);
  EXPECT_TRUE(Click(*dlg, ulsym::EditChild));
  EXPECT_EQ(dlg->PeekString(ulsym::FirstName_6150), "Ada");
  EXPECT_EQ(dlg->PeekInt(ulsym::Age_6153), 5);
  EXPECT_EQ(Avail(*dlg, ulsym::AddChild), 2);
  EXPECT_EQ(Avail(*dlg, ulsym::SaveChild), 0);
  EXPECT_EQ(Avail(*dlg, ulsym::AbortChildEntry), 0);
  // Avail only returns a code; HideTestAll applies it to the windows, so real visibility can be
  // checked only after this call.
  dlg->HideTestAll();
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg->HWindow, ulsym::AddChild)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg->HWindow, ulsym::SaveChild)));
  EXPECT_TRUE(Click(*dlg, ulsym::AbortChildEntry));
  EXPECT_EQ(dlg->GetMode(), 0);
  EXPECT_EQ(Avail(*dlg, ulsym::AddChild), 0);
  EXPECT_EQ(Avail(*dlg, ulsym::SaveChild), 2);
  dlg->HideTestAll();
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg->HWindow, ulsym::AddChild)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg->HWindow, ulsym::SaveChild)));
  dlg->Destroy();
}

TEST_F(Children, SaveWritesIntoTheChildThatEditLoaded) {
  auto dlg = Dialog();
  Enter(*dlg, "Lovelace", "Ada", 5);
  Click(*dlg, ulsym::AddChild);
  Enter(*dlg, "Lovelace", "Byron", 7);
  Click(*dlg, ulsym::AddChild);
  Select(*dlg, IdOf(*dlg, "Ada"));
  Click(*dlg, ulsym::EditChild);
  dlg->PokeString(ulsym::FirstName_6150, "Augusta");
  dlg->TransferAllToControls();
  // The list moves to another child before Save: Ada is the one edited.
  Select(*dlg, IdOf(*dlg, "Byron"));
  // Save goes by the child that Edit loaded, not by the current selection. Had it followed the
  // list, Byron would have been renamed and Ada kept.
  EXPECT_TRUE(Click(*dlg, ulsym::SaveChild));
  EXPECT_EQ(dlg->GetMode(), 0);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"Augusta", "Byron"}));
  dlg->Destroy();
}

TEST_F(Children, DeletingTheOnlyChildLeavesAnEmptySet) {
  auto dlg = Dialog();
  Enter(*dlg, "Lovelace", "Ada", 5);
  Click(*dlg, ulsym::AddChild);
  ASSERT_EQ(Stored().size(), 1u);
  // Without a selection Delete changes nothing.
  Select(*dlg, -1);
  EXPECT_TRUE(Click(*dlg, ulsym::DeleteChild));
  EXPECT_EQ(Stored().size(), 1u);
  Select(*dlg, IdOf(*dlg, "Ada"));
  EXPECT_TRUE(Click(*dlg, ulsym::DeleteChild));
  EXPECT_EQ(dlg->GetMode(), 0);
  EXPECT_TRUE(Stored().empty());
  // With the last child gone the years fall back to the value for no children.
  EXPECT_EQ(GULChildDlg::GetMaxYearsTo21(*dlg), 21);
  EXPECT_FALSE(Click(*dlg, 1));
  dlg->Destroy();
}

TEST_F(Children, DoubleClickEditsTheSelectedChild) {
  auto dlg = Dialog();
  Enter(*dlg, "Lovelace", "Ada", 5);
  Click(*dlg, ulsym::AddChild);
  Enter(*dlg, "", "", 0);
  Select(*dlg, IdOf(*dlg, "Ada"));
  // A double click on the list does the work of the Edit button: it enters mode 3 and loads the
  // selected child into the blanked fields.
  dlg->DoubleClick(*Ctx(*dlg, ulsym::ChildSelected));
  EXPECT_EQ(dlg->GetMode(), 3);
  EXPECT_EQ(dlg->PeekString(ulsym::LastName_6151), "Lovelace");
  dlg->Destroy();
}

// ---- screenshots

class SubDialogShots : public SubDialogs {
 protected:
  explicit SubDialogShots(int language = 0) : SubDialogs(language) {}
  // Takes the pictures for one language; the suffix keeps the two languages' images apart. Values
  // are set before each dialog is built, so that its fields appear in a known state.
  void Shots(const std::string& suffix) {
    // The Shelter option shows only in some sections. The base coverage is one of them, so the
    // option appears in the picture.
    doc->PokeInt(ulsym::CoverageSection, ultc::ULSECTIONS::BaseCoverage);
    doc->PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::IncreaseAndDecrease);
    doc->PokeInt(ulsym::Program, ultc::ULPROGRAMS::AccountElevraSingleDeposit);
    {
      GULZivSolveForDlg dlg(doc, page_.get(), "UL_DLG_ZIVSOLVEFOR");
      Made(dlg, main, module.get());
      // Availability is applied first and the waiting messages are then processed, so the window
      // has painted its hidden and greyed controls before it is grabbed.
      dlg.HideTestAll();
      app.PumpWaitingMessages();
      Save(Shot(dlg.HWindow), "ulsolvefor" + suffix, 400, 250);
      dlg.Destroy();
    }
    for (const char* help : {"UL_DLG_ACCOUNT_ELEVRA_HELP", "UL_DLG_QUICK_PAY_HELP"}) {
      GULZivSolveForDlg dlg(doc, page_.get(), help);
      Made(dlg, main, module.get());
      app.PumpWaitingMessages();
      // The prefix UL_DLG_ fills positions 0 to 6, so position 7 is the first letter that differs:
      // A for the account help, Q for the quick pay help.
      Save(Shot(dlg.HWindow), std::string("ulhelp_") + (help[7] == 'A' ? "account" : "quickpay") + suffix, 250, 80);
      dlg.Destroy();
    }
    doc->PokeInt(ulsym::Program, ultc::ULPROGRAMS::InvestmentLoanSingleDeposit);
    doc->PokeInt(ulsym::LoanAmountKind, ultc::ULLOANKINDS::LoanAmount);
    // Two repayments in use leave rows 3 and 4 greyed with their defaults, so the picture shows
    // both states of a row.
    doc->PokeInt(ulsym::NumberOfCapitalRepayments, 2);
    doc->PokeInt(ulsym::InterestPaidByCheque, 0);
    doc->PokeInt(ulsym::InterestCapitalized, 1);
    {
      GULInvestmentLoanProgramDlg dlg(doc, page_.get(), "UL_DLG_INVESTMENT_LOAN_PROGRAM", 4);
      Made(dlg, main, module.get());
      dlg.HideTestAll();
      app.PumpWaitingMessages();
      Save(Shot(dlg.HWindow), "ulloanprogram" + suffix, 400, 300);
      dlg.Destroy();
    }
    {
      GULInvestmentLoanProgramDlg dlg(doc, page_.get(), "UL_DLG_INVESTMENT_LOAN_INTEREST_RATE_HELP", 4);
      Made(dlg, main, module.get());
      app.PumpWaitingMessages();
      Save(Shot(dlg.HWindow), "ulhelp_loan" + suffix, 250, 80);
      dlg.Destroy();
    }
    {
      DRecSet* p = doc->GetUL()->GetIndivs();
      DRec* indiv = doc->GetUL()->GetIndiv();
      ASSERT_TRUE(p->Goto(base_));
      // The working record is loaded from the stored participant and given its id, as the children
      // fixture does, because this fixture does not derive from that one.
      DBinaryClipBuffer image(1, 1);
      p->PutInClipBuffer(image);
      image.Reset();
      indiv->GetFromClipBuffer(image);
      indiv->AssignId(base_);
      GULChildDlg dlg(doc, main, indiv, p);
      Made(dlg, main, module.get());
      for (auto [last, first, age] : {std::tuple{"Lovelace", "Ada", 5}, std::tuple{"Lovelace", "Byron", 9}}) {
        dlg.PokeString(ulsym::LastName_6151, last);
        dlg.PokeString(ulsym::FirstName_6150, first);
        dlg.PokeInt(ulsym::Age_6153, age);
        // No birth date is given, so each child's date follows from the age and the pictures do
        // not depend on a fixed date.
        dlg.PokeJulian(ulsym::BirthDate_6584, TJulian(TJulian::NoDate));
        dlg.TransferAllToControls();
        EXPECT_TRUE(Click(dlg, ulsym::AddChild));
      }
      EXPECT_EQ(SendDlgItemMessageA(dlg.HWindow, ulsym::ChildSelected, LB_GETCOUNT, 0, 0), 2);
      // Clears the selection in the value and then in the list, so that no row is highlighted.
      // HideTestAll comes afterwards and greys Edit and Delete to match.
      dlg.PokeLong(ulsym::ChildSelected, -1);
      dlg.TransferToControl(ulsym::ChildSelected);
      dlg.HideTestAll();
      app.PumpWaitingMessages();
      Save(Shot(dlg.HWindow), "ulchildren" + suffix, 300, 200);
      dlg.Destroy();
    }
  }
};

// Runs the same pictures in language 1; a separate class is needed because a test cannot pass the
// language itself.
class FrenchSubDialogShots : public SubDialogShots {
 protected:
  FrenchSubDialogShots() : SubDialogShots(1) {}
};

TEST_F(SubDialogShots, Screenshots) { Shots(""); }
TEST_F(FrenchSubDialogShots, Screenshots) { Shots("_fr"); }

}  // namespace
