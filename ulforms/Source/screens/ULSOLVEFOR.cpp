// The solve-for dialog: the selected premium, the sum insured with its Shelter Elevra options and the goals of
// a solve-for on the sum insured; its "Information" button opens the program's help on the same class.
#include "DControls.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "GULSubDialogs.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "owl/win/winuser.h"

#include <string>
#include "ulsym.h"
#include "ultc.h"

namespace {


// The validator of the first dialog above the window that has one.
DValidator* ParentValidator(TWindow* parent) {
  // The search begins with the parent itself and passes over dialogs that have no validator. A
  // null parent, or a chain without one, gives null.
  for (TWindow* w = parent; w; w = w->GetParentO())
    if (auto* dlg = dynamic_cast<DDialog*>(w); dlg && dlg->GetValidator()) return dlg->GetValidator();
  return nullptr;
}

}  // namespace

// The dialog borrows the validator of a dialog above it, which must stay alive as long as this
// one. A help dialog opened from here finds the same validator through its parent.
GULZivSolveForDlg::GULZivSolveForDlg(GULDocument* document, TWindow* parent, const char* templateName)
    : DDialog(document, parent, templateName, ParentValidator(parent), nullptr) {}

GULZivSolveForDlg::~GULZivSolveForDlg() = default;

// Makes a typecode list only for a control with code 103 whose window class is exactly "ComboBox".
// Null tells the caller to create the control in its usual way, as MakeControl does.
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

// Reads from the document, not from the dialog's controls. A missing document reads as 0, so the
// rules below still get an answer.
int GULZivSolveForDlg::D(int symbol) const {
  GULDocument* doc = Doc();
  return doc ? doc->PeekInt(symbol) : 0;
}

// The answer shared by the decrease fields: 0 while Shelter Elevra option 1 or 2 is chosen, 1 for
// any other value, including the 0 read without a document.
int GULZivSolveForDlg::ShelterRule() const {
  const int option = D(ulsym::ShelterElevraOption);
  return option == 1 || option == 2 ? 0 : 1;
}

const char* GULZivSolveForDlg::HelpTemplate(int program) {
  return program == 1 ? "UL_DLG_ACCOUNT_ELEVRA_HELP" : "UL_DLG_QUICK_PAY_HELP";
}

void GULZivSolveForDlg::SetupWindow() {
  // Set before the base set-up, so that an availability test made while the controls are being
  // created already sees the right program.
  m_iProgram = D(ulsym::Program);
  DDialog::SetupWindow();
  GULDocument* doc = Doc();
  if (HWindow && doc) ::SetWindowTextA(HWindow, doc->PeekString(ulsym::Program).c_str());
}

void GULZivSolveForDlg::SetupControl(DDialogContext& context) {
  if (context.GetId() == ulsym::PremiumAmount) context.SetPattern(editwidth::CurrencyAmount());
  DDialog::SetupControl(context);
}

int GULZivSolveForDlg::AvailabilityTest(DDialogContext& context) {
  switch (context.GetId()) {
    case ulsym::FirstGoalYear: return m_iProgram == 1 ? 0 : 1;
    case ulsym::NumberOfGoals: case ulsym::FirstGoalOption: case ulsym::FirstGoal: case ulsym::PayingOption: case ulsym::PremiumOption: case ulsym::GoalsScrollBar: return 1;
    case ulsym::PayToAge: case ulsym::SumInsured: return 2;
    case ulsym::PayToDuration: case ulsym::PremiumFrequency: return m_iProgram == 1 ? 1 : 0;
    case ulsym::EarliestDecreaseBasis: case ulsym::SumInsuredKind: return 1;
    case ulsym::DecreaseLimitChoice: case ulsym::Label5090: case ulsym::DecreaseSetting6345: case ulsym::Label6351: case ulsym::NoDecreaseBefore: return ShelterRule();
    // The basis decides which of this field and DecreaseValue follows the shelter rule; the other
    // answers 2. With basis 2 and shelter option 1, this one gives 2 and DecreaseValue gives 0.
    // With a basis that is neither 1 nor 2, both give 2.
    case ulsym::DecreaseSetting5056: return D(ulsym::EarliestDecreaseBasis) == 1 ? ShelterRule() : 2;
    case ulsym::DecreaseValue: return D(ulsym::EarliestDecreaseBasis) == 2 ? ShelterRule() : 2;
    case ulsym::DecreaseLimit: return D(ulsym::NoDecreaseBefore) ? 1 : ShelterRule();
    case ulsym::ShelterElevraOption: {
      const int section = D(ulsym::CoverageSection);
      if (section != 7 && section != 8) return 2;
      auto* validator = dynamic_cast<GULValidator*>(GetValidator());
      // The amounts are checked only when adjustments are switched on and the borrowed validator
      // is a GULValidator; otherwise they do not count against the option.
      const bool amounts = D(ulsym::SumInsuredAdjustments) && validator && validator->CheckAmountArrayForSolveFor();
      if (D(ulsym::PaidUpOnFirstDeath) || amounts || (D(ulsym::ProductChoice) == 2 && D(ulsym::DeathBenefitOption) == 1)) {
        // This test also changes data: when the option is ruled out, any choice other than 3 is
        // reset to None. The comparison avoids writing again each time availability is asked.
        if (D(ulsym::ShelterElevraOption) != 3) PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::None);
        return 1;
      }
      return 0;
    }
    default: return DDialog::AvailabilityTest(context);
  }
}

bool GULZivSolveForDlg::IsTypecodeValid(DDialogContext& context, int code) {
  if (context.GetId() != ulsym::ShelterElevraOption) return DDialog::IsTypecodeValid(context, code);
  if (code != 2) return true;
  // Code 2 is never offered here, so a value of 2 already held is moved to None rather than left
  // pointing at a choice the list does not contain.
  if (D(ulsym::ShelterElevraOption) == 2) PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::None);
  return false;
}

void GULZivSolveForDlg::ControlChange(DDialogContext& context) {
  switch (context.GetId()) {
    case ulsym::ShelterElevraOption:
      // The screen values go to the data first, so that the document's set-up works on what the
      // user sees; the second transfer then shows what the set-up changed. The base handler runs
      // last, on the settled values.
      TransferAllFromControls();
      if (GULDocument* doc = Doc()) doc->SetupShelterElevraOptions();
      TransferAllToControls();
      break;
    case ulsym::NoDecreaseBefore: PokeInt(ulsym::DecreaseLimitChoice, D(ulsym::NoDecreaseBefore)); break;
    default: break;
  }
  DDialog::ControlChange(context);
}

bool GULZivSolveForDlg::BnClicked(DDialogContext& context) {
  if (context.GetId() != ulsym::InformationButton) return false;
  // Declared before the help dialog, so it is destroyed after it and stays in effect for the whole
  // time the help is open.
  ulowner::Disabled behind(this);
  GULZivSolveForDlg help(Doc(), this, HelpTemplate(m_iProgram));
  // The help template must be looked up in the same module as this dialog's, so the module is set
  // before Execute.
  help.SetModule(GetModule());
  help.Execute();
  return true;
}
