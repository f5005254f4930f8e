// The solve-for dialog: the selected premium, the sum insured with its Shelter Elevra options and the goals of
// a solve-for on the sum insured; its "Information" button opens the program's help on the same class.
#include "DControls.h"
#include "DDialogContext.h"
#include "GULSubDialogs.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "owl/win/winuser.h"

#include <string>

namespace {

constexpr int kInformation = 6672;

// The validator of the first dialog above the window that has one.
DValidator* ParentValidator(TWindow* parent) {
  for (TWindow* w = parent; w; w = w->GetParentO())
    if (auto* dlg = dynamic_cast<DDialog*>(w); dlg && dlg->GetValidator()) return dlg->GetValidator();
  return nullptr;
}

}  // namespace

GULZivSolveForDlg::GULZivSolveForDlg(GULDocument* document, TWindow* parent, const char* templateName)
    : DDialog(document, parent, templateName, ParentValidator(parent), nullptr) {}

GULZivSolveForDlg::~GULZivSolveForDlg() = default;

TWindow* ulsub::MakeCodeList(DDialogContext& context) {
  if (!context.Valid() || context.GetCode() != 103) return nullptr;
  char cls[32] = {};
  HWND window = context.GetControlWindow();
  if (!window || ::GetClassNameA(window, cls, sizeof cls) <= 0 || std::string(cls) != "ComboBox") return nullptr;
  return new DTypecodeComboBox(context);
}

TWindow* GULZivSolveForDlg::MakeControl(DDialogContext& context) {
  if (TWindow* list = ulsub::MakeCodeList(context)) return list;
  return DDialog::MakeControl(context);
}

GULDocument* GULZivSolveForDlg::Doc() const { return dynamic_cast<GULDocument*>(GetDocument()); }

int GULZivSolveForDlg::D(int symbol) const {
  GULDocument* doc = Doc();
  return doc ? doc->PeekInt(symbol) : 0;
}

int GULZivSolveForDlg::ShelterRule() const {
  const int option = D(6343);
  return option == 1 || option == 2 ? 0 : 1;
}

const char* GULZivSolveForDlg::HelpTemplate(int program) {
  return program == 1 ? "UL_DLG_ACCOUNT_ELEVRA_HELP" : "UL_DLG_QUICK_PAY_HELP";
}

void GULZivSolveForDlg::SetupWindow() {
  m_iProgram = D(6671);
  DDialog::SetupWindow();
  GULDocument* doc = Doc();
  if (HWindow && doc) ::SetWindowTextA(HWindow, doc->PeekString(6671).c_str());
}

void GULZivSolveForDlg::SetupControl(DDialogContext& context) {
  if (context.GetId() == 4436) context.SetPattern(0x80001);
  DDialog::SetupControl(context);
}

int GULZivSolveForDlg::AvailabilityTest(DDialogContext& context) {
  switch (context.GetId()) {
    case 4376: return m_iProgram == 1 ? 0 : 1;
    case 4388: case 4455: case 4463: case 4471: case 4473: case 4500: return 1;
    case 4389: case 4438: return 2;
    case 4390: case 4472: return m_iProgram == 1 ? 1 : 0;
    case 5052: case 6352: return 1;
    case 5055: case 5090: case 6345: case 6351: case 6357: return ShelterRule();
    case 5056: return D(5052) == 1 ? ShelterRule() : 2;
    case 5095: return D(5052) == 2 ? ShelterRule() : 2;
    case 5097: return D(6357) ? 1 : ShelterRule();
    case 6343: {
      const int section = D(6323);
      if (section != 7 && section != 8) return 2;
      auto* validator = dynamic_cast<GULValidator*>(GetValidator());
      const bool amounts = D(4361) && validator && validator->CheckAmountArrayForSolveFor();
      if (D(4944) || amounts || (D(6338) == 2 && D(4449) == 1)) {
        if (D(6343) != 3) PokeInt(6343, 3);
        return 1;
      }
      return 0;
    }
    default: return DDialog::AvailabilityTest(context);
  }
}

bool GULZivSolveForDlg::IsTypecodeValid(DDialogContext& context, int code) {
  if (context.GetId() != 6343) return DDialog::IsTypecodeValid(context, code);
  if (code != 2) return true;
  if (D(6343) == 2) PokeInt(6343, 3);
  return false;
}

void GULZivSolveForDlg::ControlChange(DDialogContext& context) {
  switch (context.GetId()) {
    case 6343:
      TransferAllFromControls();
      if (GULDocument* doc = Doc()) doc->SetupShelterElevraOptions();
      TransferAllToControls();
      break;
    case 6357: PokeInt(5055, D(6357)); break;
    default: break;
  }
  DDialog::ControlChange(context);
}

bool GULZivSolveForDlg::BnClicked(DDialogContext& context) {
  if (context.GetId() != kInformation) return false;
  ulowner::Disabled behind(this);
  GULZivSolveForDlg help(Doc(), this, HelpTemplate(m_iProgram));
  help.SetModule(GetModule());
  help.Execute();
  return true;
}
