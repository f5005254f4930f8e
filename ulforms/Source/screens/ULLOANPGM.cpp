// The investment loan program dialog: the solve-for fields of the program and the policy loan, checked against
// the limits of the product data before the framework's own validation; the loan grid behind "Edit".
#include "DControls.h"
#include "DDialogContext.h"
#include "GULGrids.h"
#include "GULSubDialogs.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "ulrates/Culrates.h"

namespace {

constexpr int kInformation = 6672, kLoanGrid = 6835;
constexpr const char* kHelpTemplate = "UL_DLG_INVESTMENT_LOAN_INTEREST_RATE_HELP";

// The loan fields ValidateAll checks first, in this order.
constexpr int kLoanFields[] = {6688, 6833, 6802, 6806, 6810, 6814, 6694, 6696, 6804, 6808, 6812, 6816, 6820};

DValidator* ParentValidator(TWindow* parent) {
  for (TWindow* w = parent; w; w = w->GetParentO())
    if (auto* dlg = dynamic_cast<DDialog*>(w); dlg && dlg->GetValidator()) return dlg->GetValidator();
  return nullptr;
}

const NUL::Culrates& Rates(GULDocument* doc) {
  static const NUL::Culrates fallback("");
  return doc && doc->GetRates() ? *doc->GetRates() : fallback;
}

bool HeadOffice(GULDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session && session->IsHeadOffice();
}

// Repayment row k (1 to 4) of a symbol of the capital repayment rows, else 0.
int RowOf(int symbol) { return symbol >= 6801 && symbol <= 6816 ? (symbol - 6801) / 4 + 1 : 0; }

}  // namespace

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

double GULInvestmentLoanProgramDlg::D(int symbol) const {
  GULDocument* doc = Doc();
  return doc ? doc->PeekDouble(symbol) : 0.0;
}

int GULInvestmentLoanProgramDlg::ShelterRule() const {
  const int option = static_cast<int>(D(6343));
  return option == 1 || option == 2 ? 0 : 1;
}

std::string GULInvestmentLoanProgramDlg::Text(int id) const { return GULValidator::MessageText(Doc(), id); }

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
  if (context.Valid() && (context.GetId() == 6689 || context.GetId() == 6690)) return new DRadioButton(context);
  if (TWindow* list = ulsub::MakeCodeList(context)) return list;
  return DDialog::MakeControl(context);
}

long GULInvestmentLoanProgramDlg::Pattern(int symbol) {
  switch (symbol) {
    case 4436: case 6819: return 0x80001;
    case 6688: case 6820: return 0x20000;
    case 6694: case 6696: return 0x30000;
    case 6698: return 0x40000;
    case 6802: case 6806: case 6810: case 6814: return 0x70001;
    case 6833: return 0x40002;
    default: return 0;
  }
}

void GULInvestmentLoanProgramDlg::SetupControl(DDialogContext& context) {
  if (const long pattern = Pattern(context.GetId())) context.SetPattern(pattern);
  DDialog::SetupControl(context);
}

std::string GULInvestmentLoanProgramDlg::LoanFieldError(int symbol) const {
  using Arg = GULValidator::Arg;
  const double v = D(symbol);
  const int maxDuration = static_cast<int>(D(5309));
  switch (symbol) {
    case 6688:
      if (v >= m_dMinInterestRate && v <= m_dMaxInterestRate) return "";
      return GULValidator::Format(Text(6822), {Arg(m_dMinInterestRate * 100), Arg(m_dMaxInterestRate * 100)});
    case 6833:
      if (v >= m_dMinInvestmentRate && v <= m_dMaxInvestmentRate) return "";
      return GULValidator::Format(Text(6834), {Arg(m_dMinInvestmentRate * 100), Arg(m_dMaxInvestmentRate * 100)});
    case 6802: case 6806: case 6810: case 6814:
      if (v >= m_dMinRepaymentAmount) return "";
      return GULValidator::Format(Text(6823), {Arg(m_dMinRepaymentAmount)});
    case 6694: case 6696: {
      const int years = static_cast<int>(v);
      if (years >= m_iMinDuration && (years <= maxDuration || years == 100)) return "";
      // The message states the lower bound the test applies.
      const std::string what = Text(symbol == 6694 ? 6825 : 6826);
      return GULValidator::Format(Text(6824), {Arg(what.c_str()), Arg(m_iMinDuration), Arg(maxDuration)});
    }
    case 6804: case 6808: case 6812: case 6816: {
      const int years = static_cast<int>(v);
      if (years >= m_iMinDuration && years <= maxDuration) return "";
      const std::string what = Text(6831);
      return GULValidator::Format(Text(6832), {Arg(what.c_str()), Arg(m_iMinDuration), Arg(maxDuration)});
    }
    case 6820:
      if (static_cast<int>(D(6692)) != 2 || v <= m_dMaxCustomLoanPercentage) return "";
      return GULValidator::Format(Text(6830), {Arg(0.0), Arg(m_dMaxCustomLoanPercentage * 100)});
    default: return "";
  }
}

bool GULInvestmentLoanProgramDlg::ValidateLoanField(int symbol) {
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

void GULInvestmentLoanProgramDlg::ResetRow(int row) {
  GULDocument* doc = Doc();
  if (!doc || m_bResetting) return;
  m_bResetting = true;
  if (row <= 2) {
    doc->ResetLoanInterestRepaymentDefaults(row);
  } else {
    const int k = 4 * (row - 1);
    doc->PokeInt(6801 + k, 1);
    doc->PokeDouble(6802 + k, 10000.0);
    doc->PokeInt(6803 + k, 2);
    doc->PokeInt(6804 + k, 10);
  }
  TransferAllToControls();
  m_bResetting = false;
}

int GULInvestmentLoanProgramDlg::AvailabilityTest(DDialogContext& context) {
  const int id = context.GetId();
  const int kind = static_cast<int>(D(6692));
  switch (id) {
    case 4352: case 4388: case 4455: case 4463: case 4471: case 4472: case 4473: case 4500: return 1;
    case 4376: return m_iProgram == 4 ? 0 : 1;
    case 4389: case 4438: return 2;
    case 4390: return m_iProgram == 4 ? 1 : static_cast<int>(D(4473)) == 4 ? 2 : 0;
    case 5052: case 6352: return 1;
    case 5055: case 5090: case 5095: case 6345: case 6351: case 6357: return ShelterRule();
    case 5056: return 2;
    case 5097: return D(6357) != 0.0 ? 1 : ShelterRule();
    case 6688: return HeadOffice(Doc()) ? 0 : 1;
    case 6693: case 6695: return 1;
    case 6694: case 6696: return kind == 4 ? 1 : 0;
    case 6819: return kind == 1 ? 0 : 2;
    case 6820: return kind == 2 ? 0 : 2;
    case kLoanGrid: return kind == 4 ? 0 : 2;
    default: break;
  }
  if (const int row = RowOf(id)) {
    const int n = static_cast<int>(D(6697));
    if (n < row) ResetRow(row);
    const int k = 4 * (row - 1);
    const int rowAnswer = n < row ? 1 : 0;
    if (id == 6803 + k) return 1;
    if (id == 6801 + k || id == 6804 + k) return rowAnswer;
    // The amount follows its row while the row's kind is 1, and is greyed otherwise.
    return static_cast<int>(D(6801 + k)) == 1 ? rowAnswer : 1;
  }
  return DDialog::AvailabilityTest(context);
}

bool GULInvestmentLoanProgramDlg::IsTypecodeValid(DDialogContext& context, int code) {
  switch (context.GetId()) {
    case 6343: return code != 2;
    case 6692: return true;
    case 6693: case 6695: return code == 2;
    case 6801: case 6805: case 6809: case 6813: return code != 2 && DDialog::IsTypecodeValid(context, code);
    default: return DDialog::IsTypecodeValid(context, code);
  }
}

void GULInvestmentLoanProgramDlg::ControlChange(DDialogContext& context) {
  switch (context.GetId()) {
    case 6688: PokeDouble(6833, D(6688) + 0.02); break;
    case 6343:
      TransferAllFromControls();
      if (GULDocument* doc = Doc()) doc->SetupShelterElevraOptions();
      TransferAllToControls();
      break;
    case 6357: PokeInt(5055, static_cast<int>(D(6357))); break;
    case 6698: SetFocusToControl(6697); break;
    default: break;
  }
  DDialog::ControlChange(context);
}

bool GULInvestmentLoanProgramDlg::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  if (id != kInformation && id != kLoanGrid) return false;
  ulowner::Disabled behind(this);
  if (id == kInformation) {
    GULInvestmentLoanProgramDlg help(Doc(), this, kHelpTemplate, m_iProgram);
    help.SetModule(GetModule());
    help.Execute();
  } else {
    ULGridRecord record(Doc());
    GULGridLoan grid(Doc(), this, GetModule());
    grid.Execute();
  }
  return true;
}
