// The universal-life page base and the head-office pages.
#include <string>

#include "DControls.h"
#include "DDialogContext.h"
#include "DSymTable.h"
#include "GULView.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "ulsym.h"

DEFINE_RESPONSE_TABLE1(GULBaseDialog, DDialog)
END_RESPONSE_TABLE;

// The view must not be null: its document and validator are read while the bases are being built,
// before any test could run. m_Ratings is tied to the document, m_Clients to no data manager.
GULBaseDialog::GULBaseDialog(GULView* view, const char* resourceName)
    : DDialog(view->GetULDocument(), view, resourceName, &view->GetULValidator(), nullptr),
      m_Ratings(LoadSymTable("ULSUBSTD"), view->GetULDocument()),
      m_Clients(LoadSymTable("SHCLIENT"), nullptr),
      m_pView(view) {
  Init();
}

// For a page opened from another dialog. It borrows the parent's validator, or has none without a
// parent, and m_pView stays null, so code shared by both kinds of page must test it.
GULBaseDialog::GULBaseDialog(GULDocument* document, DDialog* parent, const char* resourceName)
    : DDialog(document, parent, resourceName, parent ? parent->GetValidator() : nullptr, nullptr),
      m_Ratings(LoadSymTable("ULSUBSTD"), document),
      m_Clients(LoadSymTable("SHCLIENT"), nullptr),
      m_pView(nullptr) {
  Init();
}

GULBaseDialog::~GULBaseDialog() = default;

GULDocument* GULBaseDialog::GetULDocument() const { return dynamic_cast<GULDocument*>(GetDocument()); }

// Caches the record pointers of the individuals, both null when there is no document or no
// universal-life record. It also resets the document's edit state, so constructing any page
// derived from this one discards the previous state.
void GULBaseDialog::Init() {
  GULDocument* doc = GetULDocument();
  GULRec* rec = doc ? doc->GetUL() : nullptr;
  m_pIndiv = rec ? rec->GetIndiv() : nullptr;
  m_pIndivs = rec ? rec->GetIndivs() : nullptr;
  if (doc) doc->SetEditState(GULDocument::EditState{});
}

// ---- head office

DEFINE_RESPONSE_TABLE1(GULHeadOffDialog, GULBaseDialog)
END_RESPONSE_TABLE;

GULHeadOffDialog::GULHeadOffDialog(GULView* view, const char* resourceName) : GULBaseDialog(view, resourceName) {}

// Maps a field to its edit pattern. 0 means that the field has none, and SetupControl then leaves
// the control as the base set it up.
long GULHeadOffDialog::Pattern(int symbol) {
  switch (symbol) {
    case ulsym::COIMultiplier2: case ulsym::COIMultiplier1: case ulsym::Multiplier5617: case ulsym::Value5648: case ulsym::Commission1: case ulsym::Commission2: case ulsym::SurrenderCharge1: case ulsym::SurrenderCharge2: case ulsym::SurrenderCharge3:
    case ulsym::SurrenderCharge4: case ulsym::SurrenderCharge5: case ulsym::SurrenderCharge6: case ulsym::SurrenderCharge7: case ulsym::SurrenderCharge8: case ulsym::SurrenderCharge9: case ulsym::SurrenderCharge10: case ulsym::HeadOfficeValue5676: case ulsym::HeadOfficeValue5678:
    case ulsym::BonusQualifier1: case ulsym::BonusQualifier2: case ulsym::BonusQualifier3:
      return 0x50002;
    case ulsym::BonusPercent1: case ulsym::BonusPercent2: case ulsym::BonusPercent3: case ulsym::BTFactor: case ulsym::STFactor: return 0x50004;
    case ulsym::BonusYear1: case ulsym::BonusYear2: case ulsym::BonusYear3: return 0x30000;
    case ulsym::SurrenderChargeYears: return 0x20000;
    default: return 0;
  }
}

// The base runs first, so a pattern from the table is applied on top of its setup.
void GULHeadOffDialog::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  if (const long pattern = Pattern(context.GetId())) context.SetPattern(pattern);
}

bool GULHeadOffDialog::BnClicked(DDialogContext&) { return false; }
void GULHeadOffDialog::ControlChange(DDialogContext& context) { DDialog::ControlChange(context); }
int GULHeadOffDialog::AvailabilityTest(DDialogContext& context) { return DDialog::AvailabilityTest(context); }
bool GULHeadOffDialog::ValidateAll() { return DDialog::ValidateAll(); }
bool GULHeadOffDialog::CanClose() { return DDialog::CanClose(); }

// The qualified call goes straight to GProposalDialog's version, without virtual dispatch back to
// an override.
TWindow* GULBaseDialog::MakeTemplateControl(DDialogContext& context) { return GProposalDialog::MakeTemplateControl(context); }
