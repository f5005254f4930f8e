// The base of the universal-life coverage dialogs: the base coverage's display patterns, a changed field handed
// to the coverage rules (GULCoverageEditor) over the page's controls, the sum-insured adjustments button and the
// OK handler that stores the proposal's clients in the session.
#include <algorithm>
#include <cmath>

#include "allsym.h"
#include "Dates.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "DRecSet.h"
#include "GULCoverage.h"
#include "GULGrids.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "ULCoverageFields.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "ulsym.h"

// Gives the coverage dialogs their common behaviour: controls made and formatted from the
// template, field changes run through the coverage rules, and clients stored on OK. A change
// passes through GULCoverageEditor first and then through DDialog, and without a document the
// second step runs alone. The adjustments button opens a grid and afterwards replays a change of
// AutomaticIncreases. On OK the persons may be added to the session's clients before the property
// page closes.
DEFINE_RESPONSE_TABLE1(GULCoverageDialog, GULBaseDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GULCoverageDialog::GULCoverageDialog(GULView* view, const char* resourceName) : GULBaseDialog(view, resourceName) {}

GULCoverageDialog::GULCoverageDialog(GULDocument* document, DDialog* parent, const char* resourceName)
    : GULBaseDialog(document, parent, resourceName) {}

GULCoverageDialog::~GULCoverageDialog() = default;

// The result 0 means no pattern of its own, and SetupControl then leaves the control's pattern
// untouched.
long GULCoverageDialog::Pattern(int symbol) {
  switch (symbol) {
    case ulsym::IndexDuration:
    case ulsym::PayToDuration:
    case ulsym::SwitchAge:
    case ulsym::SwitchDuration:
    case ulsym::Value5096:
    case ulsym::Value5103: return 0x30000;
    case ulsym::CoverageIndexFactor: return 0x10000;
    case ulsym::SumInsured: case ulsym::DecreaseLimit: return editwidth::CurrencyAmount();
    case ulsym::IndexFactor: return 0x80001;
    default: return 0;
  }
}

int GULCoverageDialog::JointSwitchAge(int duration, int jointAge) {
  return GULCoverageEditor::JointSwitchAge(duration, jointAge);
}

int GULCoverageDialog::JointSwitchDuration(int age, int jointAge) {
  return GULCoverageEditor::JointSwitchDuration(age, jointAge);
}

int GULCoverageDialog::SmokerOfClass(int riskClass) { return GULCoverageEditor::SmokerOfClass(riskClass); }

std::string GULCoverageDialog::Text(int id) const { return GULValidator::MessageText(GetULDocument(), id); }

int GULCoverageDialog::Language() const {
  // Falls back to 0 when there is no document or session; the callers in these screens take 0 as
  // English and other values as French.
  GULDocument* doc = GetULDocument();
  GSession* s = doc ? doc->GetSession() : nullptr;
  return s ? s->GetLanguage() : 0;
}

TWindow* GULCoverageDialog::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  // A control the template supplies takes precedence over the choice by window class.
  if (TWindow* made = MakeTemplateControl(context)) return made;
  char cls[32] = {};
  HWND window = context.GetControlWindow();
  // Stays empty when there is no window or its class cannot be read, and the control is then made
  // by DDialog.
  const std::string kind = window && ::GetClassNameA(window, cls, sizeof cls) > 0 ? cls : "";
  // A label whose id is a data field keeps the template's text (its availability still reaches it).
  if (kind == "Static") return new DStatic(context);
  if (kind == "Button" && context.GetCode() != 113) {
    // The low four bits hold the button type. Check boxes, radio buttons and group boxes share the
    // class name "Button", so the type must be compared to pick out push buttons.
    const LONG style = ::GetWindowLongA(window, GWL_STYLE) & 0x0F;
    if (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) return new DPushButton(context);
  }
  return DDialog::MakeControl(context);
}

void GULCoverageDialog::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  if (const long pattern = Pattern(context.GetId())) context.SetPattern(pattern);
}

bool GULCoverageDialog::ValidateAll() { return DDialog::ValidateAll(); }

int GULCoverageDialog::AvailabilityTest(DDialogContext& context) { return DDialog::AvailabilityTest(context); }

void GULCoverageDialog::ChangeOf(int symbol) {
  if (DDialogContext* c = GetContext(symbol)) {
    // Works on a copy, so the handler cannot alter the context kept by the page.
    DDialogContext copy = *c;
    ControlChange(copy);
  }
}

void GULCoverageDialog::ControlChange(DDialogContext& context) {
  if (GULDocument* doc = GetULDocument()) {
    // The rules run before the framework's handling, which therefore sees the fields already
    // adjusted.
    ULCoverageFields fields(*this, *doc);
    GULCoverageEditor(fields).BaseChange(context.GetId());
  }
  DDialog::ControlChange(context);
}

void ULCoverageFields::Say(const std::string& text) { ::MessageBoxA(m_page.HWindow, text.c_str(), "Error", MB_OK); }

// Names the base version explicitly, so a field that changes as a consequence gets the general
// rules without setting off the advanced page's reaction table.
void ULCoverageFields::Follow(GULCoverageEditor&, int symbol) {
  if (DDialogContext* c = m_page.GetContext(symbol)) {
    DDialogContext copy = *c;
    m_page.GULCoverageDialog::ControlChange(copy);
  }
}

bool GULCoverageDialog::BnClicked(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (context.GetId() != ulsym::EditSumInsuredAdjustments || !doc) return false;
  {
    // Declared before the grid and hence destroyed after it, so the record is there for the grid's
    // whole life.
    ULGridRecord record(doc);
    GSumInsuredGrid grid(doc, this);
    {
      // The inner block ends the disabling as soon as the grid is destroyed, so the dialog is
      // released again before the change below is replayed.
      ulowner::Disabled behind(this);
      grid.Execute();
      grid.Destroy();
    }
    if (GetContext(ulsym::AutomaticIncreases)) ChangeOf(ulsym::AutomaticIncreases);
  }
  return false;
}

bool GULCoverageDialog::CanClose() {
  // The document's vector is made before DDialog decides, so it is rebuilt even when closing is
  // then refused.
  if (GULDocument* doc = GetULDocument()) doc->MakeTDVector();
  return DDialog::CanClose();
}

bool GULCoverageDialog::PaidupMature() {
  GULDocument* doc = GetULDocument();
  // Without a document the answer comes from the page's fields alone, and one of the three
  // conditions is enough.
  if (!doc)
    return PeekInt(ulsym::PaidUpOnFirstDeath) == 0 || PeekInt(ulsym::FormOfTheProposal) == 2 ||
           PeekInt(ulsym::ProductCode) == 21;
  ULCoverageFields fields(*this, *doc);
  return GULCoverageEditor(fields).PaidupMature();
}

// Returns the new client's index, or -1 when there is no client set or the person exists already;
// the latter also shows the given message.
long GULCoverageDialog::StoreClient(int last, int first, int sex, int birth, int riskClass, int existsMessage) {
  GULDocument* doc = GetULDocument();
  GSession* s = doc ? doc->GetSession() : nullptr;
  DRecSet* clients = s ? s->GetClients() : nullptr;
  if (!clients) return -1;
  const std::string lastName = PeekString(last), firstName = PeekString(first);
  const LONG born = static_cast<LONG>(PeekJulian(birth));
  if (s->DoesClientExist(lastName.c_str(), firstName.c_str(), PeekInt(sex), born) >= 0) {
    ::MessageBoxA(HWindow, Text(existsMessage).c_str(), "", MB_OK);
    return -1;
  }
  // The express classes are kept as numbers with decimals; the client keeps the class and its smoker status.
  const int cls = static_cast<int>(std::lround(PeekDouble(riskClass)));
  clients->Append();
  clients->PokeString(allsym::FirstName_29001, firstName.c_str());
  clients->PokeString(allsym::LastName_29002, lastName.c_str());
  clients->PokeInt(allsym::Sex, PeekInt(sex));
  clients->PokeInt(allsym::SmokerStatus, SmokerOfClass(cls));
  clients->PokeInt(allsym::Class, cls);
  clients->PokeJulian(allsym::BirthDate, TJulian(born));
  // The appended record is flushed before its index is read for the caller.
  clients->Flush();
  return clients->GetIndex();
}

void GULCoverageDialog::CmOk() {
  GULDocument* doc = GetULDocument();
  // The installation's setting, or the document's copy of it where the setting is not reachable.
  if (doc && (PeekInt(ulsym::SaveClientOnExit) != 0 || doc->SaveClientOnExit())) {
    const long primary = StoreClient(ulsym::FirstPersonsLastName, ulsym::FirstPersonsFirstName, ulsym::FirstPersonsSex,
                                     ulsym::FirstPersonsBirthDate, ulsym::FirstPersonsRiskClass, allsym::ClientAlreadyExists);
    // Product code 21, which mapFrom pairs with lives type 1, has no second person, so joint is -1
    // and no message can appear for it.
    const long joint =
        PeekInt(ulsym::ProductCode) != 21
            ? StoreClient(ulsym::SecondPersonsLastName, ulsym::SecondPersonsFirstName, ulsym::SecondPersonsSex,
                          ulsym::SecondPersonsBirthDate, ulsym::SecondPersonsRiskClass, allsym::JointClientAlreadyExists)
            : -1;
    // Called even if one or both values are -1, the mark for a person who was not stored.
    if (GSession* s = doc->GetSession()) s->AddClientsToGroup(primary, joint);
  }
  TPropertyPage::CmOk();
}
