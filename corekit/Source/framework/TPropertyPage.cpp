// TPropertyPage: tab selection and enabling through the parent tab control, OK and Cancel through the property
// dialog, mnemonics across tab titles and controls.
#include "TPropertyPage.h"

#include "TPropertyDialog.h"
#include "owl/applicat.h"
#include "win32/sound_text.h"

DEFINE_RESPONSE_TABLE1(TPropertyPage, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_WM_SYSCOMMAND,
  EV_WM_ENABLE,
END_RESPONSE_TABLE;

TPropertyPage::TPropertyPage(TResId resId, TModule* module) : TDialog(nullptr, resId, module) {}

TPropertyPage::TPropertyPage(TWindow* parent, TResId resId, TModule* module) : TDialog(parent, resId, module) {}

TPropertyPage::~TPropertyPage() = default;

// Keeps the dialog as well as making it the parent. CmOk, CmCancel, EvSysCommand and EvEnable test
// propertyDialog and fall back to the default handling when it is null.
TPropertyPage::TPropertyPage(TPropertyDialog* dialog, TResId resId, TModule* module)
    : TDialog(dialog, resId, module), propertyDialog(dialog) {}

// Gives null until the tab control has become the parent, which TPropertyTab does in SetupWindow
// or, for an OnDemand page without a window, in SetPageFocus.
TPropertyTab* TPropertyPage::ParentTab() const { return dynamic_cast<TPropertyTab*>(Parent); }

// A page whose parent is no tab control (a stand-alone dialog) selects and enables nothing.
void TPropertyPage::SelectTab(int i) {
  if (TPropertyTab* tab = ParentTab()) tab->SelectTab(i == -1 ? index : i);
}
void TPropertyPage::SelectNext() {
  if (TPropertyTab* tab = ParentTab()) tab->SelectNext(1);
}
void TPropertyPage::SelectPrevious() {
  if (TPropertyTab* tab = ParentTab()) tab->SelectNext(-1);
}
void TPropertyPage::AfterSelected() {}
bool TPropertyPage::CanPageClose() { return true; }
// TPropertyTab::CheckCanClose calls this on the page that refused, so the user is brought back to
// it.
void TPropertyPage::AfterCantClose() { SelectTab(-1); }
// No transfer buffers here: the bound dialogs store their own values.
bool TPropertyPage::SaveData() { return true; }
void TPropertyPage::EnableTab(int i, bool enable) {
  if (TPropertyTab* tab = ParentTab()) tab->EnableTab(i == -1 ? index : i, enable);
}
bool TPropertyPage::IsTabEnabled(int i) {
  TPropertyTab* tab = ParentTab();
  return tab && tab->IsTabEnabled(i == -1 ? index : i);
}

TWindow* TPropertyPage::GetParentWindow() {
  // Walked up from the property dialog's window to the first with a caption.
  if (!propertyDialog) return nullptr;
  // WS_CAPTION is made of two style bits, WS_BORDER and WS_DLGFRAME, so both are compared; a test
  // for non-zero would accept a window with a mere border.
  for (TWindow* w = propertyDialog; w; w = w->Parent)
    if (w->HWindow && (::GetWindowLongA(w->HWindow, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) return w;
  return nullptr;
}

int TPropertyPage::MessageBox(const char* text, const char* caption, unsigned type) {
  TWindow* owner = GetParentWindow();
  HWND h = owner ? owner->HWindow : HWindow;
  if (TApplication* app = TApplication::Current()) return app->MessageBox(h, text, caption, type);
  return ::MessageBoxA(h, text, caption, type);
}

namespace {

// The page's command goes to its property dialog, which decides.
void ForwardToDialog(TPropertyDialog* dialog, UINT id) {
  if (!dialog->HWindow) return;
  // SendMessage returns after the dialog has handled the command, so the flag is set just for that
  // time. The former value is put back instead of false, which keeps it set for an outer call when
  // forwards nest.
  bool saved = TPropertyDialog::forwardingFromPage;
  TPropertyDialog::forwardingFromPage = true;
  ::SendMessageA(dialog->HWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  TPropertyDialog::forwardingFromPage = saved;
}

}  // namespace

void TPropertyPage::CmOk() {
  if (propertyDialog) ForwardToDialog(propertyDialog, IDOK);
  else TDialog::CmOk();
}

void TPropertyPage::CmCancel() {
  if (propertyDialog) ForwardToDialog(propertyDialog, IDCANCEL);
  else TDialog::CmCancel();
}

void TPropertyPage::EvSysCommand(UINT command, const TPoint&) {
  // The system uses the low four bits of the command itself, so they are masked off before the
  // comparison.
  if ((command & 0xFFF0u) == SC_KEYMENU && propertyDialog && CheckHotKey(nullptr)) return;
  DefaultProcessing();
}

void TPropertyPage::EvEnable(bool enable) {
  if (propertyDialog && propertyDialog->HWindow) propertyDialog->EnableWindow(enable);
  DefaultProcessing();
}

// Returns the upper-case letter after the first single '&', or 0 if there is none. In "A&&B
// &Close" the pair is skipped and the result is 'C'; a '&' at the very end gives 0.
char TPropertyPage::Mnemonic(const char* text) {
  if (!text) return 0;
  for (const char* p = text; *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {  // a literal ampersand
      ++p;
      continue;
    }
    if (!p[1]) return 0;
    char c[2] = {p[1], 0};
    CharUpperA(c);
    return c[0];
  }
  return 0;
}

char TPropertyPage::PressedLetter() {
  BYTE state[256];
  if (!GetKeyboardState(state)) return 0;
  for (UINT vk = 0; vk < 256; ++vk) {
    // The high bit marks a key that is down. Alt is passed over, since it is held together with
    // the letter; of several keys the lowest virtual key code that yields one character wins.
    if (vk == VK_MENU || !(state[vk] & 0x80)) continue;
    WORD chars = 0;
    if (ToAscii(vk, 0, state, &chars, 0) == 1) {
      char c[2] = {static_cast<char>(chars & 0xFF), 0};
      CharUpperA(c);
      return c[0];
    }
  }
  return 0;
}

bool TPropertyPage::ClickMnemonic(HWND dialog, char letter) {
  if (!letter || !dialog) return false;
  HWND found = nullptr;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[100];
    GetWindowTextA(child, text, sizeof text);
    if (::IsWindowEnabled(child) && Mnemonic(text) == letter) {
      found = child;
      break;
    }
  }
  if (!found) return false;
  if (!(GetWindowLongA(found, GWL_STYLE) & WS_TABSTOP)) {
    // A label stands for the tab item after it.
    HWND next = GetNextDlgTabItem(dialog, found, FALSE);
    if (next) found = next;
  }
  SendMessageA(found, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessageA(found, WM_LBUTTONUP, MK_LBUTTON, 0);
  // Text in an edit field is selected by a posted message, so that this comes after the click has
  // been handled.
  if (SendMessageA(found, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) PostMessageA(found, EM_SETSEL, 0, 32767);
  return true;
}

bool TPropertyPage::CheckHotKey(TDialog* dialog) {
  char letter = PressedLetter();
  // Tab titles come before controls: a letter used in both switches the tab.
  if (TPropertyTab* tab = ParentTab(); tab && tab->SelectTabByKey(letter)) return true;
  if (!letter) return false;
  TWindow* target = dialog ? static_cast<TWindow*>(dialog) : this;
  return ClickMnemonic(target->HWindow, letter);
}
