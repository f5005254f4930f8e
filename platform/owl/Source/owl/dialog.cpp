// TDialog.
#include "owl/dialog.h"

#include <cstring>

#include "owl/applicat.h"
#include "owl/win/dlgtemplate.h"
#include "win32/msgbox.h"
#include "wnd.h"

namespace {
// The dialog whose window is being made at the moment. PlnOwlDlgProc binds it to the first unknown
// handle that sends a message; the creating methods save the old value and put it back, so one
// dialog may create another from its own WM_INITDIALOG.
TDialog* g_creatingDialog = nullptr;
}

DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
  // A dialog is set up at WM_INITDIALOG, once its controls exist; not at WM_CREATE as other windows are.
  PLN_EV_(Message, WM_CREATE, 0, 0, return self_.DefaultProcessing();),
  PLN_EV_(Message, WM_INITDIALOG, 0, 0, return self_.EvInitDialog(reinterpret_cast<HWND>(wParam_)) ? TRUE : FALSE;),
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module) : TWindow(parent, nullptr, module), ResId(resId) {
  IsDialogObject = true;
  Attr.Style = WS_POPUP;
  // A dialog is not one of its parent's child windows: the parent does not make it in SetupWindow.
  if (parent) parent->RemoveChild(this);
  Owned = false;
}

TDialog::TDialog(TWindow* parent, const void* templateData, size_t size, TModule* module)
    : TDialog(parent, TResId(0), module) {
  const uint8_t* p = static_cast<const uint8_t*>(templateData);
  if (p && size) Memory.assign(p, p + size);
}

TDialog::~TDialog() {
  // Only Create registers a dialog with the application, so a modal one has nothing to take off
  // the list.
  if (HWindow && IsWindow() && !Modal) {
    if (TApplication* app = GetApplication()) app->RemoveModeless(HWindow);
  }
}

bool TDialog::TemplateBytes(const void*& data, size_t& size) {
  // A template held in memory wins over the resource id, which that constructor leaves at 0.
  if (!Memory.empty()) {
    data = Memory.data();
    size = Memory.size();
    return true;
  }
  HINSTANCE inst = Module ? Module->GetHandle() : nullptr;
  const uint8_t* bytes = nullptr;
  if (!pln::win::ResourceBytes(inst, ResId, RT_DIALOG, bytes, size)) {
    pln::PlatformLog("dialog", 0, "the dialog's template is not in its module");
    return false;
  }
  data = bytes;
  return true;
}

bool TDialog::PerformCreate() {
  const void* data;
  size_t size;
  if (!TemplateBytes(data, size)) return false;
  TDialog* saved = g_creatingDialog;
  g_creatingDialog = this;
  HWND h = pln::win::CreateDialogFromTemplate(Module ? Module->GetHandle() : nullptr, data, size,
                                              Parent ? Parent->HWindow : nullptr, PlnOwlDlgProc,
                                              reinterpret_cast<LPARAM>(this));
  g_creatingDialog = saved;
  return h != nullptr;
}

bool TDialog::Create() {
  if (HWindow) return true;
  Modal = false;
  if (!PerformCreate()) return false;
  if (TApplication* app = GetApplication()) app->AddModeless(HWindow);
  return true;
}

int TDialog::Execute() {
  HWND owner = Parent ? Parent->HWindow : nullptr;
  // With KeepWindow set, a window left from an earlier run is used again: no template is read and
  // no second window is made.
  if (KeepWindow && HWindow && ::IsWindow(HWindow)) {
    Modal = true;
    SetupAgain();
    INT_PTR r = pln::win::RunModalAgain(HWindow, owner);
    Modal = false;
    return static_cast<int>(r);
  }
  const void* data;
  size_t size;
  if (!TemplateBytes(data, size)) return -1;
  // Set before the window exists, because a handler that runs during creation may call Destroy,
  // which picks EndDialog or DestroyWindow by this flag.
  Modal = true;
  TDialog* saved = g_creatingDialog;
  g_creatingDialog = this;
  HWND h = pln::win::CreateDialogFromTemplate(Module ? Module->GetHandle() : nullptr, data, size, owner, PlnOwlDlgProc,
                                              reinterpret_cast<LPARAM>(this));
  g_creatingDialog = saved;
  if (!h) {
    Modal = false;
    return -1;
  }
  INT_PTR r = pln::win::RunModal(h, owner, KeepWindow);
  Modal = false;
  return static_cast<int>(r);
}

void TDialog::SetupWindow() { TWindow::SetupWindow(); }

bool TDialog::EvInitDialog(HWND) {
  SetupWindow();
  return true;
}

void TDialog::CloseWindow(int retVal) {
  // CmOk comes through here and can be refused by CanClose; CmCancel calls Destroy directly and is
  // not asked.
  if (CanClose()) Destroy(retVal);
}

void TDialog::Destroy(int retVal) {
  if (!HWindow) return;
  if (Modal) {
    // This ends the modal loop, and retVal becomes the result of Execute. A modeless dialog has no
    // such loop, so its retVal is dropped.
    EndDialog(HWindow, retVal);
  } else {
    if (TApplication* app = GetApplication()) app->RemoveModeless(HWindow);
    ::DestroyWindow(HWindow);
  }
}

LRESULT TDialog::DefaultProcessing() {
  // The frame is drawn now, not after the handler returns: a handler may draw over it (a caption button).
  UINT msg = CurrentEvent.Msg;
  if (HWindow && (msg == WM_NCPAINT || msg == WM_NCACTIVATE))
    return DefWindowProcA(HWindow, msg, CurrentEvent.WParam, CurrentEvent.LParam);
  // Tells PlnOwlDlgProc to return FALSE, which leaves the message to the system's dialog handling.
  DialogHandled = false;
  return 0;
}

void TDialog::CmOk() { CloseWindow(IDOK); }
void TDialog::CmCancel() { Destroy(IDCANCEL); }

INT_PTR CALLBACK PlnOwlDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWindow* w = TWindow::GetWindowPtr(hwnd);
  if (!w && g_creatingDialog && !g_creatingDialog->HWindow) {
    w = g_creatingDialog;
    w->Attach(hwnd);
  }
  if (!w) return FALSE;
  // A handler may send the same dialog another message, so each call keeps the outer call's flag
  // and restores it afterwards.
  bool savedHandled = w->DialogHandled;
  w->DialogHandled = true;
  LRESULT r = w->ReceiveMessage(msg, wParam, lParam);
  bool handled = w->DialogHandled;
  w->DialogHandled = savedHandled;
  if (msg == WM_NCDESTROY) {
    if (TWindow::GetWindowPtr(hwnd) == w) w->Detach();
    return FALSE;
  }
  // Here the return value has its own meaning: TRUE lets the system set the initial focus.
  if (msg == WM_INITDIALOG) return handled ? r : TRUE;
  if (!handled) return FALSE;
  // The return value says only that the message was handled; its result travels in DWLP_MSGRESULT.
  // The handler may have destroyed the window, hence the test.
  if (::IsWindow(hwnd)) SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, r);
  return TRUE;
}
