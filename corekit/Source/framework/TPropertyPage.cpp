// TPropertyPage: a stand-alone page here; the property dialog and its tab control take over OK, Cancel, tab
// selection and enabling when the page is one of theirs.
#include "TPropertyPage.h"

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

// Without a property dialog the parent is no tab control: there is no tab to select or enable.
void TPropertyPage::SelectTab(int) {}
void TPropertyPage::SelectNext() {}
void TPropertyPage::SelectPrevious() {}
void TPropertyPage::AfterSelected() {}
bool TPropertyPage::CanPageClose() { return true; }
void TPropertyPage::AfterCantClose() { SelectTab(-1); }
bool TPropertyPage::SaveData() { return true; }
void TPropertyPage::EnableTab(int, bool) {}
bool TPropertyPage::IsTabEnabled(int) { return false; }

TWindow* TPropertyPage::GetParentWindow() {
  // Walked up from the property dialog's window; a page without one has no such owner.
  return nullptr;
}

int TPropertyPage::MessageBox(const char* text, const char* caption, unsigned type) {
  TWindow* owner = GetParentWindow();
  HWND h = owner ? owner->HWindow : HWindow;
  if (TApplication* app = TApplication::Current()) return app->MessageBox(h, text, caption, type);
  return ::MessageBoxA(h, text, caption, type);
}

void TPropertyPage::CmOk() { TDialog::CmOk(); }
void TPropertyPage::CmCancel() { TDialog::CmCancel(); }

void TPropertyPage::EvSysCommand(UINT command, const TPoint&) {
  if ((command & 0xFFF0u) == SC_KEYMENU && propertyDialog && CheckHotKey(nullptr)) return;
  DefaultProcessing();
}

void TPropertyPage::EvEnable(bool) { DefaultProcessing(); }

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
  if (SendMessageA(found, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) PostMessageA(found, EM_SETSEL, 0, 32767);
  return true;
}

bool TPropertyPage::CheckHotKey(TDialog* dialog) {
  char letter = PressedLetter();
  if (!letter) return false;
  TWindow* target = dialog ? static_cast<TWindow*>(dialog) : this;
  return ClickMnemonic(target->HWindow, letter);
}
