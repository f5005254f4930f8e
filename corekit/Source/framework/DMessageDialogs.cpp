// DModelessMessageBox, IStatusDialog, DSlideHitDialog, DMessageDialog.
#include "DMessageDialogs.h"

#include "owl/applicat.h"
#include "owl/framewin.h"

namespace {

TWindow* MainWindowOr(TWindow* parent) {
  if (parent) return parent;
  TApplication* app = TApplication::Current();
  return app ? app->GetMainWindow() : nullptr;
}

}  // namespace

// ---- DModelessMessageBox ----

DEFINE_RESPONSE_TABLE1(DModelessMessageBox, DDialog)
  EV_WM_DESTROY,
END_RESPONSE_TABLE;

DModelessMessageBox::DModelessMessageBox(DDocument* document, TWindow* parent, const char* templateName,
                                         DValidator* validator, TModule* module)
    : DDialog(document, parent, templateName, validator, module) {
  Create();
  if (HWindow) ShowWindow(SW_SHOW);
  if (Parent && Parent->HWindow) Parent->EnableWindow(false);
}

DModelessMessageBox::~DModelessMessageBox() {
  EnableParent();
  if (HWindow && ::IsWindow(HWindow)) Destroy(IDCANCEL);
}

void DModelessMessageBox::EnableParent() {
  if (Parent && Parent->HWindow && ::IsWindow(Parent->HWindow)) Parent->EnableWindow(true);
}

LRESULT DModelessMessageBox::EvCommand(UINT id, HWND control, UINT notifyCode) {
  if (Parent && Parent->HWindow)
    Parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(control));
  return DDialog::EvCommand(id, control, notifyCode);
}

void DModelessMessageBox::EvDestroy() {
  EnableParent();
  DDialog::EvDestroy();
}

// ---- IStatusDialog ----

IStatusDialog::IStatusDialog(DDocument* document, TWindow* parent, const char* templateName)
    : DModelessMessageBox(document, parent, templateName, nullptr, nullptr) {}

void IStatusDialog::SetField(unsigned id, const char* text) {
  if (HWND item = HWindow ? ::GetDlgItem(HWindow, static_cast<int>(id)) : nullptr)
    ::SendMessageA(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

// ---- DSlideHitDialog ----

DEFINE_RESPONSE_TABLE1(DSlideHitDialog, DDialog)
  EV_WM_DESTROY,
  EV_MESSAGE(WMU_VALIDATIONERROR, EvuValidationError),
END_RESPONSE_TABLE;

DSlideHitDialog::DSlideHitDialog(DDocument* document, TWindow* parent, TWindow* partner, const char* templateName,
                                 DValidator* validator, TModule* module)
    : DDialog(document, parent, templateName, validator, module), partner(partner) {}

void DSlideHitDialog::PartnerBehind(HWND window) {
  if (partner && partner->HWindow && window && ::IsWindow(partner->HWindow))
    ::SetWindowPos(partner->HWindow, window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void DSlideHitDialog::SetupWindow() {
  DDialog::SetupWindow();
  ::SetWindowPos(HWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  PartnerBehind(HWindow);
}

void DSlideHitDialog::EvDestroy() {
  DDialog::EvDestroy();
  HWND parent = Parent ? Parent->HWindow : nullptr;
  if (parent && ::IsWindow(parent)) {
    PartnerBehind(parent);
    ::ShowOwnedPopups(parent, TRUE);
  }
  if (partner && partner->HWindow && ::IsWindow(partner->HWindow))
    ::RedrawWindow(partner->HWindow, nullptr, nullptr, RDW_UPDATENOW);
}

LRESULT DSlideHitDialog::EvuValidationError(WPARAM wParam, LPARAM lParam) {
  if (wParam == 3) {
    PartnerBehind(HWindow);
    return 1;
  }
  // Sent from within the process only: lParam is the address of the message's text.
  DMessageDialog box(this, reinterpret_cast<const char*>(lParam), nullptr, nullptr, nullptr, nullptr);
  int result = box.Execute();
  PartnerBehind(HWindow);
  return result != 0 ? 1 : 0;
}

// ---- DMessageDialog ----

DMessageDialog::DMessageDialog(TWindow* parent, const char* text, const char* title, const char* templateName,
                               DDocument* document, TModule* module)
    : DDialog(document, MainWindowOr(parent), templateName ? templateName : "MESSAGE_BOX", nullptr, module),
      text(text ? text : ""), title(title && *title ? title : "Error") {}

void DMessageDialog::SetupWindow() {
  DDialog::SetupWindow();
  ::SetWindowTextA(HWindow, title.c_str());
  SetItemText(-101, text.c_str());
  ShowWindow(SW_SHOW);
  if (Parent && (Parent->Attr.Style & 0x80000002u))
    ::PostMessageA(Parent->HWindow, WMU_VALIDATIONERROR, 3, 0);
}
