// The universal-life page base and the head-office pages.
#include <string>

#include "DControls.h"
#include "DDialogContext.h"
#include "DSymTable.h"
#include "GULView.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"

DEFINE_RESPONSE_TABLE1(GULBaseDialog, DDialog)
END_RESPONSE_TABLE;

GULBaseDialog::GULBaseDialog(GULView* view, const char* resourceName)
    : DDialog(view->GetULDocument(), view, resourceName, &view->GetULValidator(), nullptr),
      m_Ratings(LoadSymTable("ULSUBSTD"), view->GetULDocument()),
      m_Clients(LoadSymTable("SHCLIENT"), nullptr),
      m_pView(view) {
  Init();
}

GULBaseDialog::GULBaseDialog(GULDocument* document, DDialog* parent, const char* resourceName)
    : DDialog(document, parent, resourceName, parent ? parent->GetValidator() : nullptr, nullptr),
      m_Ratings(LoadSymTable("ULSUBSTD"), document),
      m_Clients(LoadSymTable("SHCLIENT"), nullptr),
      m_pView(nullptr) {
  Init();
}

GULBaseDialog::~GULBaseDialog() = default;

GULDocument* GULBaseDialog::GetULDocument() const { return dynamic_cast<GULDocument*>(GetDocument()); }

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

long GULHeadOffDialog::Pattern(int symbol) {
  switch (symbol) {
    case 5613: case 5615: case 5617: case 5648: case 5650: case 5652: case 5656: case 5658: case 5660:
    case 5662: case 5664: case 5666: case 5668: case 5670: case 5672: case 5674: case 5676: case 5678:
    case 5894: case 5895: case 5896:
      return 0x50002;
    case 5619: case 5624: case 5629: case 5644: case 5646: return 0x50004;
    case 5621: case 5626: case 5631: return 0x30000;
    case 5654: return 0x20000;
    default: return 0;
  }
}

void GULHeadOffDialog::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  if (const long pattern = Pattern(context.GetId())) context.SetPattern(pattern);
}

bool GULHeadOffDialog::BnClicked(DDialogContext&) { return false; }
void GULHeadOffDialog::ControlChange(DDialogContext& context) { DDialog::ControlChange(context); }
int GULHeadOffDialog::AvailabilityTest(DDialogContext& context) { return DDialog::AvailabilityTest(context); }
bool GULHeadOffDialog::ValidateAll() { return DDialog::ValidateAll(); }
bool GULHeadOffDialog::CanClose() { return DDialog::CanClose(); }

TWindow* GULBaseDialog::MakeTemplateControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  char cls[32] = {};
  HWND window = context.GetControlWindow();
  const std::string kind = window && ::GetClassNameA(window, cls, sizeof cls) > 0 ? cls : "";
  if (context.GetCode() == 103 && kind == "ComboBox") return new DTypecodeComboBox(context);
  if (kind == "Button" && context.GetCode() != 113) {
    const LONG style = ::GetWindowLongA(window, GWL_STYLE) & 0x0F;
    if (style == BS_AUTORADIOBUTTON || style == BS_RADIOBUTTON) return new DRadioButton(context);
    if (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) return new DCheckBox(context);
  }
  return nullptr;
}
