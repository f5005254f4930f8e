// The window parts of the data side: the control document's message templates shown as dialogs, a rule set's
// page walked control by control, and the session's client list filled into a combo box. Set up when the
// screens library loads.
#include <strings.h>

#include "DDialogContext.h"
#include "DRecSet.h"
#include "owl/dialog.h"
#include "owl/win/winuser.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"

namespace {

// A message template: any of its push buttons ends it with the button's id.
class MessageTemplate : public TDialog {
 public:
  MessageTemplate(TWindow* parent, const char* name, TModule* module) : TDialog(parent, TResId(name), module) {}
  LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override {
    char kind[32] = "";
    if (control && GetClassNameA(control, kind, sizeof kind) && strcasecmp(kind, "Button") == 0 &&
        (GetWindowLongA(control, GWL_STYLE) & 0xF) <= BS_DEFPUSHBUTTON && notifyCode == BN_CLICKED) {
      CloseWindow(static_cast<int>(id));
      return 0;
    }
    if (!control && (id == IDOK || id == IDCANCEL)) {
      CloseWindow(static_cast<int>(id));
      return 0;
    }
    return TDialog::EvCommand(id, control, notifyCode);
  }
};

int RunMessageTemplate(TWindow* parent, TModule* module, const char* name) {
  MessageTemplate box(parent, name, module);
  return box.Execute();
}

void ChangeEachField(TWindow* page, GRuleSet& ruleSet) {
  page->ForEach([&ruleSet](TWindow& child) { GRuleSet::CallFieldChange(&child, &ruleSet); });
}

void Repaint(TWindow* page) {
  if (page->GetHandle()) page->Invalidate(true);
}

[[maybe_unused]] const bool g_installed = [] {
  GControlDocument::SetTemplateRunner(&RunMessageTemplate);
  GRuleSet::SetPageAccess(GRuleSet::PageAccess{&ChangeEachField, &Repaint});
  return true;
}();

}  // namespace

void GRuleSet::CallFieldChange(TWindow* control, void* ruleSet) {
  if (control && ruleSet) static_cast<GRuleSet*>(ruleSet)->FieldChange(control->GetId());
}

bool GSession::SetupClientList(DDialogContext& combo, DRecSet* clients) {
  if (!SetupClientList(static_cast<DContext&>(combo), clients)) return false;
  HWND box = combo.GetControlWindow();
  if (!box) return true;
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  for (bool more = clients->GoTop(); more && clients->Valid(); more = clients->Skip(1)) {
    std::string name = clients->PeekString(29002);
    const std::string first = clients->PeekString(29001);
    if (!first.empty()) name += (name.empty() ? "" : ", ") + first;
    const auto at = SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (at >= 0) SendMessageA(box, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(clients->GetIndex()));
  }
  return true;
}

