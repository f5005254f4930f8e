// The investment loan program dialog: the solve-for fields of the program and the policy loan, checked against
// the limits of the product data before the framework's own validation; the loan grid behind "Edit".
#include "DControls.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "GULGrids.h"
#include "GULSubDialogs.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "ulrates/Culrates.h"
#include "ulsym.h"

namespace {

constexpr const char* kHelpTemplate = "UL_DLG_INVESTMENT_LOAN_INTEREST_RATE_HELP";

// The loan fields ValidateAll checks first, in this order.
constexpr int kLoanFields[] = {ulsym::LoanInterestRate, ulsym::InvestmentRate, ulsym::CapitalRepayment1Amount, ulsym::CapitalRepayment2Amount, ulsym::CapitalRepayment3Amount, ulsym::CapitalRepayment4Amount, ulsym::LoanFromYear, ulsym::LoanToYear, ulsym::CapitalRepayment1Year, ulsym::CapitalRepayment2Year, ulsym::CapitalRepayment3Year, ulsym::CapitalRepayment4Year, ulsym::CustomLoanPercentage};

// Walks up from the parent to the nearest dialog that has a validator, passing over plain windows
// and dialogs without one. The result is null when the chain ends first.
DValidator* ParentValidator(TWindow* parent) {
  for (TWindow* w = parent; w; w = w->GetParentO())
    if (auto* dlg = dynamic_cast<DDialog*>(w); dlg && dlg->GetValidator()) return dlg->GetValidator();
  return nullptr;
}

// The reference stays valid either way: it is the document's own rates, or one static object
// shared by every dialog that has none.
const NUL::Culrates& Rates(GULDocument* doc) {
  static const NUL::Culrates fallback("");
  return doc && doc->GetRates() ? *doc->GetRates() : fallback;
}

// Without a document or a session the answer is false, so the stricter case applies and the loan
// interest rate stays greyed.
bool HeadOffice(GULDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session && session->IsHeadOffice();
}

// Repayment row k (1 to 4) of a symbol of the capital repayment rows, else 0.
int RowOf(int symbol) { return symbol >= ulsym::CapitalRepayment1Kind && symbol <= ulsym::CapitalRepayment4Year ? (symbol - ulsym::CapitalRepayment1Kind) / 4 + 1 : 0; }

}  // namespace

// The limits are read once, here, and kept in members; rates that change while the dialog is open
// do not move them. Head office status goes into the lookup of the highest custom percentage.
GULInvestmentLoanProgramDlg::GULInvestmentLoanProgramDlg(GULDocument* document, TWindow* parent,
                                                         const char* templateName, int program)
    : DDialog(document, parent, templateName, ParentValidator(parent), nullptr),
      m_dMinInterestRate(Rates(document).GetILPInterestRateMin()),
      m_dMaxInterestRate(Rates(document).GetILPInterestRateMax()),
      m_dMinInvestmentRate(Rates(document).GetILPInvInterestRateMin()),
      m_dMaxInvestmentRate(Rates(document).GetILPInvInterestRateMax()),
      m_iMinDuration(Rates(document).GetILPDurationMin()),
      m_dMinRepaymentAmount(Rates(document).GetILPRepaymentAmountMin()),
      m_dMaxCustomLoanPercentage(Rates(document).GetILPCustomLoanPercentageMax(HeadOffice(document))),
      m_iProgram(program) {}

GULInvestmentLoanProgramDlg::~GULInvestmentLoanProgramDlg() = default;

GULDocument* GULInvestmentLoanProgramDlg::Doc() const { return dynamic_cast<GULDocument*>(GetDocument()); }

// Whole-number fields are read through here as well and cast back by the callers. With no document
// the value is 0.0, so the callers need no test of their own.
double GULInvestmentLoanProgramDlg::D(int symbol) const {
  GULDocument* doc = Doc();
  return doc ? doc->PeekDouble(symbol) : 0.0;
}

// The result is an availability answer that AvailabilityTest returns as it stands: 0 for options 1
// and 2, and 1 for any other, including the 0 read when there is no document.
int GULInvestmentLoanProgramDlg::ShelterRule() const {
  const int option = static_cast<int>(D(ulsym::ShelterElevraOption));
  return option == 1 || option == 2 ? 0 : 1;
}

std::string GULInvestmentLoanProgramDlg::Text(int id) const { return GULValidator::MessageText(Doc(), id); }

// Programs other than 4 and 5 get an empty caption, which SetupWindow still writes over the
// template's title.
std::string GULInvestmentLoanProgramDlg::ProgramCaption() const {
  if (m_iProgram == 4) return Text(6828);
  if (m_iProgram == 5) return Text(6829);
  return "";
}

void GULInvestmentLoanProgramDlg::SetupWindow() {
  DDialog::SetupWindow();
  if (HWindow) ::SetWindowTextA(HWindow, ProgramCaption().c_str());
}

TWindow* GULInvestmentLoanProgramDlg::MakeControl(DDialogContext& context) {
  // These two ids are caught first, before MakeCodeList can claim them.
  if (context.Valid() && (context.GetId() == ulsym::InterestPaidByCheque || context.GetId() == ulsym::InterestCapitalized)) return new DRadioButton(context);
  if (TWindow* list = ulsub::MakeCodeList(context)) return list;
  return DDialog::MakeControl(context);
}

// A result of 0 means that the symbol has no pattern, and SetupControl then sets none.
long GULInvestmentLoanProgramDlg::Pattern(int symbol) {
  switch (symbol) {
    case ulsym::PremiumAmount: case ulsym::LoanAmount: return editwidth::CurrencyAmount();
    case ulsym::LoanInterestRate: case ulsym::CustomLoanPercentage: return 0x20000;
    case ulsym::LoanFromYear: case ulsym::LoanToYear: return 0x30000;
    case ulsym::RepaymentsScrollBar: return 0x40000;
    case ulsym::CapitalRepayment1Amount: case ulsym::CapitalRepayment2Amount: case ulsym::CapitalRepayment3Amount: case ulsym::CapitalRepayment4Amount: return 0x70001;
    case ulsym::InvestmentRate: return 0x40002;
    default: return 0;
  }
}

void GULInvestmentLoanProgramDlg::SetupControl(DDialogContext& context) {
  if (const long pattern = Pattern(context.GetId())) context.SetPattern(pattern);
  DDialog::SetupControl(context);
}

// An empty result means the field is valid, otherwise it is the message to show. Both ends of a
// range are allowed. Rates are held as fractions and multiplied for the message, so a limit of
// 0.05 reads as 5.
std::string GULInvestmentLoanProgramDlg::LoanFieldError(int symbol) const {
  using Arg = GULValidator::Arg;
  const double v = D(symbol);
  const int maxDuration = static_cast<int>(D(ulsym::MaximumDuration));
  switch (symbol) {
    case ulsym::LoanInterestRate:
      if (v >= m_dMinInterestRate && v <= m_dMaxInterestRate) return "";
      return GULValidator::Format(Text(6822), {Arg(m_dMinInterestRate * 100), Arg(m_dMaxInterestRate * 100)});
    case ulsym::InvestmentRate:
      if (v >= m_dMinInvestmentRate && v <= m_dMaxInvestmentRate) return "";
      return GULValidator::Format(Text(6834), {Arg(m_dMinInvestmentRate * 100), Arg(m_dMaxInvestmentRate * 100)});
    case ulsym::CapitalRepayment1Amount: case ulsym::CapitalRepayment2Amount: case ulsym::CapitalRepayment3Amount: case ulsym::CapitalRepayment4Amount:
      if (v >= m_dMinRepaymentAmount) return "";
      return GULValidator::Format(Text(6823), {Arg(m_dMinRepaymentAmount)});
    case ulsym::LoanFromYear: case ulsym::LoanToYear: {
      const int years = static_cast<int>(v);
      // The value 100 passes even above the maximum: with a maximum of 20, 21 is refused and 100
      // is accepted. The lower bound holds for it too.
      if (years >= m_iMinDuration && (years <= maxDuration || years == 100)) return "";
      // The message states the lower bound the test applies.
      const std::string what = Text(symbol == ulsym::LoanFromYear ? 6825 : 6826);
      return GULValidator::Format(Text(6824), {Arg(what.c_str()), Arg(m_iMinDuration), Arg(maxDuration)});
    }
    case ulsym::CapitalRepayment1Year: case ulsym::CapitalRepayment2Year: case ulsym::CapitalRepayment3Year: case ulsym::CapitalRepayment4Year: {
      const int years = static_cast<int>(v);
      // Repayment years have no exception for 100; it passes only if the maximum duration reaches
      // it.
      if (years >= m_iMinDuration && years <= maxDuration) return "";
      const std::string what = Text(6831);
      return GULValidator::Format(Text(6832), {Arg(what.c_str()), Arg(m_iMinDuration), Arg(maxDuration)});
    }
    case ulsym::CustomLoanPercentage:
      // The percentage matters for loan amount kind 2 alone, so a figure left over under another
      // kind does not keep the dialog from closing.
      if (static_cast<int>(D(ulsym::LoanAmountKind)) != 2 || v <= m_dMaxCustomLoanPercentage) return "";
      return GULValidator::Format(Text(6830), {Arg(0.0), Arg(m_dMaxCustomLoanPercentage * 100)});
    default: return "";
  }
}

bool GULInvestmentLoanProgramDlg::ValidateLoanField(int symbol) {
  // ValidateAll stops at the first false, so the user sees one message at a time.
  const std::string message = LoanFieldError(symbol);
  if (message.empty()) return true;
  ::MessageBoxA(HWindow, message.c_str(), "Error", MB_OK);
  return false;
}

bool GULInvestmentLoanProgramDlg::ValidateAll() {
  // Only the fields the dialog shows: the help on the same class has none, and must close.
  for (int symbol : kLoanFields)
    if (GetContext(symbol) && !ValidateLoanField(symbol)) return false;
  return DDialog::ValidateAll();
}

// Puts repayment row 1 to 4 back to its defaults and refreshes the screen. AvailabilityTest calls
// this, so the flag stops a nested call should the refresh ask for availability again.
void GULInvestmentLoanProgramDlg::ResetRow(int row) {
  GULDocument* doc = Doc();
  if (!doc || m_bResetting) return;
  m_bResetting = true;
  if (row <= 2) {
    // The document holds the defaults of the first two rows; those of rows 3 and 4 are written out
    // below.
    doc->ResetLoanInterestRepaymentDefaults(row);
  } else {
    // A row takes four consecutive symbols, so row 3 starts 8 after the first kind. RowOf does the
    // reverse: 8 / 4 + 1 gives 3.
    const int k = 4 * (row - 1);
    doc->PokeInt(ulsym::CapitalRepayment1Kind + k, 1);
    doc->PokeDouble(ulsym::CapitalRepayment1Amount + k, 10000.0);
    doc->PokeInt(ulsym::CapitalRepayment1Timing + k, 2);
    doc->PokeInt(ulsym::CapitalRepayment1Year + k, 10);
  }
  TransferAllToControls();
  m_bResetting = false;
}

// Says whether a field is open, greyed or otherwise withheld, mostly from the program number and
// the loan amount kind. It is not a pure query: asking about an unused repayment row also resets
// that row.
int GULInvestmentLoanProgramDlg::AvailabilityTest(DDialogContext& context) {
  const int id = context.GetId();
  const int kind = static_cast<int>(D(ulsym::LoanAmountKind));
  switch (id) {
    case ulsym::GoalValue4352: case ulsym::NumberOfGoals: case ulsym::FirstGoalOption: case ulsym::FirstGoal: case ulsym::PayingOption: case ulsym::PremiumFrequency: case ulsym::PremiumOption: case ulsym::GoalsScrollBar: return 1;
    case ulsym::FirstGoalYear: return m_iProgram == 4 ? 0 : 1;
    case ulsym::PayToAge: case ulsym::SumInsured: return 2;
    // The program is tested first, so premium option 4 makes a difference only outside program 4.
    case ulsym::PayToDuration: return m_iProgram == 4 ? 1 : static_cast<int>(D(ulsym::PremiumOption)) == 4 ? 2 : 0;
    case ulsym::EarliestDecreaseBasis: case ulsym::SumInsuredKind: return 1;
    case ulsym::DecreaseLimitChoice: case ulsym::Label5090: case ulsym::DecreaseValue: case ulsym::DecreaseSetting6345: case ulsym::Label6351: case ulsym::NoDecreaseBefore: return ShelterRule();
    case ulsym::DecreaseSetting5056: return 2;
    // A set NoDecreaseBefore greys the limit whatever the shelter option says.
    case ulsym::DecreaseLimit: return D(ulsym::NoDecreaseBefore) != 0.0 ? 1 : ShelterRule();
    case ulsym::LoanInterestRate: return HeadOffice(Doc()) ? 0 : 1;
    case ulsym::LoanFromUnit: case ulsym::LoanToUnit: return 1;
    case ulsym::LoanFromYear: case ulsym::LoanToYear: return kind == 4 ? 1 : 0;
    // The kind picks the way the loan is entered: 1 opens the amount, 2 the percentage and 4 the
    // grid button, and the ones not picked answer 2. Kind 4 also greys the from and to years
    // above.
    case ulsym::LoanAmount: return kind == 1 ? 0 : 2;
    case ulsym::CustomLoanPercentage: return kind == 2 ? 0 : 2;
    case ulsym::VariableLoanGridButton: return kind == 4 ? 0 : 2;
    default: break;
  }
  if (const int row = RowOf(id)) {
    const int n = static_cast<int>(D(ulsym::NumberOfCapitalRepayments));
    // Lowering the count from 3 to 1 puts rows 2 and 3 back to their defaults as soon as their
    // fields are asked about, so raising it again does not bring the old entries back.
    if (n < row) ResetRow(row);
    const int k = 4 * (row - 1);
    const int rowAnswer = n < row ? 1 : 0;
    // The timing is greyed even in a row that is in use.
    if (id == ulsym::CapitalRepayment1Timing + k) return 1;
    if (id == ulsym::CapitalRepayment1Kind + k || id == ulsym::CapitalRepayment1Year + k) return rowAnswer;
    // The amount follows its row while the row's kind is 1, and is greyed otherwise.
    return static_cast<int>(D(ulsym::CapitalRepayment1Kind + k)) == 1 ? rowAnswer : 1;
  }
  return DDialog::AvailabilityTest(context);
}

// Shelter options, loan kinds and units are settled here without asking the framework, while
// repayment kinds lose code 2 and must still pass its test.
bool GULInvestmentLoanProgramDlg::IsTypecodeValid(DDialogContext& context, int code) {
  switch (context.GetId()) {
    case ulsym::ShelterElevraOption: return code != 2;
    case ulsym::LoanAmountKind: return true;
    case ulsym::LoanFromUnit: case ulsym::LoanToUnit: return code == 2;
    case ulsym::CapitalRepayment1Kind: case ulsym::CapitalRepayment2Kind: case ulsym::CapitalRepayment3Kind: case ulsym::CapitalRepayment4Kind: return code != 2 && DDialog::IsTypecodeValid(context, code);
    default: return DDialog::IsTypecodeValid(context, code);
  }
}

void GULInvestmentLoanProgramDlg::ControlChange(DDialogContext& context) {
  switch (context.GetId()) {
    // A new loan rate replaces the investment rate, even one typed by hand: 0.06 gives 0.08. The
    // result is still held to the investment rate's own limits in LoanFieldError.
    case ulsym::LoanInterestRate: PokeDouble(ulsym::InvestmentRate, D(ulsym::LoanInterestRate) + 0.02); break;
    case ulsym::ShelterElevraOption:
      // The typed values must reach the document before it sets up the options; otherwise the
      // transfer back would overwrite them with older ones.
      TransferAllFromControls();
      if (GULDocument* doc = Doc()) doc->SetupShelterElevraOptions();
      TransferAllToControls();
      break;
    case ulsym::NoDecreaseBefore: PokeInt(ulsym::DecreaseLimitChoice, static_cast<int>(D(ulsym::NoDecreaseBefore))); break;
    case ulsym::RepaymentsScrollBar: SetFocusToControl(ulsym::NumberOfCapitalRepayments); break;
    default: break;
  }
  DDialog::ControlChange(context);
}

bool GULInvestmentLoanProgramDlg::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  if (id != ulsym::InformationButton && id != ulsym::VariableLoanGridButton) return false;
  // Placed after the early return, so other buttons do not disable this dialog, and in the outer
  // scope, so it covers both the help and the grid.
  ulowner::Disabled behind(this);
  if (id == ulsym::InformationButton) {
    GULInvestmentLoanProgramDlg help(Doc(), this, kHelpTemplate, m_iProgram);
    // The constructor hands the framework no module, so it has to be set before Execute.
    help.SetModule(GetModule());
    help.Execute();
  } else {
    // The record is made before the grid and destroyed after it, so it spans the whole edit.
    ULGridRecord record(Doc());
    GULGridLoan grid(Doc(), this, GetModule());
    grid.Execute();
  }
  return true;
}
