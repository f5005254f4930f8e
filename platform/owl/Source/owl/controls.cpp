// The control classes.
#include <algorithm>

#include "owl/control.h"
#include "owl/dialog.h"

// Builds the standard child controls in two ways: constructors with a position and size describe a
// new window in Attr, while those with a resource id stand for a control already made from the
// parent's dialog template. Neither has a window until Create makes one or attaches to the
// template's. Derived constructors run after their base and rework the style bits it set. What
// needs a live window, such as a text limit or scroll range, waits for SetupWindow.
TControl::TControl(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, title, module) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
}

// The template already gives position and style, so Attr carries only the id, by which Create
// finds the window.
TControl::TControl(TWindow* parent, int resourceId, TModule* module) : TWindow(parent, nullptr, module), Alias(true) {
  Attr.Id = resourceId;
  Attr.Style = 0;
  DestroyOnDelete = false;
}

TControl::~TControl() = default;

bool TControl::Create() {
  if (HWindow) return true;
  if (Alias) {
    // A control of the parent's template: the object takes the window the dialog made.
    HWND h = Parent && Parent->HWindow ? ::GetDlgItem(Parent->HWindow, Attr.Id) : nullptr;
    if (!h) return false;
    Attach(h);
    // Follows Attach because it needs the window; SetupWindow comes last, as its overrides send
    // messages to the control.
    SubclassWindowFunction();
    SetupWindow();
    return true;
  }
  return PerformCreate() && HWindow;
}

TButton::TButton(TWindow* parent, int id, LPCSTR text, int x, int y, int w, int h, bool isDefault, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), IsDefaultPB(isDefault) {
  Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module), IsDefaultPB(false) {}

TCheckBox::TCheckBox(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, void*, TModule* module)
    : TButton(parent, id, title, x, y, w, h, false, module) {
  Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, void*, TModule* module) : TButton(parent, resourceId, module) {}

void TCheckBox::Toggle() {
  DWORD t = GetStyle() & BS_TYPEMASK;
  UINT c = GetCheck();
  // Three-state boxes cycle through unchecked, checked and indeterminate: 0, 1, 2, then (2 + 1) %
  // 3 = 0.
  if (t == BS_3STATE || t == BS_AUTO3STATE) SetCheck((c + 1) % 3);
  else SetCheck(c == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
}

TRadioButton::TRadioButton(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, void* group,
                           TModule* module)
    : TCheckBox(parent, id, title, x, y, w, h, group, module) {
  // The button type is a number, not a set of flags, so the old one is cleared first:
  // BS_AUTOCHECKBOX (3) combined with BS_AUTORADIOBUTTON (9) would give 11, BS_OWNERDRAW. Without
  // WS_GROUP the button joins the group an earlier control began.
  Attr.Style = (Attr.Style & ~(BS_TYPEMASK | WS_GROUP)) | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, void* group, TModule* module)
    : TCheckBox(parent, resourceId, group, module) {}

TGroupBox::TGroupBox(TWindow* parent, int id, LPCSTR text, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
  Attr.Style = (Attr.Style & ~WS_TABSTOP) | BS_GROUPBOX;
}

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

TStatic::TStatic(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, UINT textLimit, TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), TextLimit(textLimit) {
  Attr.Style = (Attr.Style & ~WS_TABSTOP) | SS_LEFT;
}

TStatic::TStatic(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module), TextLimit(textLimit) {}

std::string TStatic::GetText() const {
  int n = GetWindowTextLength();
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = GetWindowText(s.data(), n + 1);
  // Cuts off the room for the terminating null: for "Save", n is 4, the buffer 5 and the result 4
  // characters. A negative count gives an empty string.
  s.resize(static_cast<size_t>(std::max(0, got)));
  return s;
}

TEdit::TEdit(TWindow* parent, int id, LPCSTR text, int x, int y, int w, int h, UINT textLimit, bool multiline,
             TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLimit, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
  if (multiline) Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
}

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TStatic(parent, resourceId, textLimit, module) {}

void TEdit::SetupWindow() {
  TStatic::SetupWindow();
  // TextLimit counts the terminating null, so 11 allows 10 characters. A limit of 1 stays 1,
  // because 0 would ask an edit control for its largest limit; a TextLimit of 0 leaves the
  // control's default.
  if (TextLimit > 0) LimitText(TextLimit > 1 ? TextLimit - 1 : 1);
}

void TEdit::GetSelection(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
  Attr.Style |= LBS_STANDARD;
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit, TModule* module)
    : TListBox(parent, id, x, y, w, h, module), TextLimit(textLimit) {
  // Set afresh, not added to: the list box bits from the base mean other things to a combo box,
  // where LBS_NOTIFY | LBS_SORT (3) reads as CBS_DROPDOWNLIST.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | style;
}

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TListBox(parent, resourceId, module), TextLimit(textLimit) {}

DEFINE_RESPONSE_TABLE1(TScrollBar, TControl)
  EV_WM_VSCROLL,
  EV_WM_HSCROLL,
END_RESPONSE_TABLE;

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
  Attr.Style = (Attr.Style & ~WS_TABSTOP) | (isHScrollBar ? SBS_HORZ : SBS_VERT);
  // A thickness of 0 takes the system's scroll bar size; the length is used as given.
  if (isHScrollBar && h == 0) Attr.H = GetSystemMetrics(SM_CYHSCROLL);
  if (!isHScrollBar && w == 0) Attr.W = GetSystemMetrics(SM_CXVSCROLL);
}

TScrollBar::TScrollBar(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

void TScrollBar::SetupWindow() {
  TControl::SetupWindow();
  SetRange(0, 100);
}

void TScrollBar::GetRange(int& minValue, int& maxValue) const {
  SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(&minValue), reinterpret_cast<LPARAM>(&maxValue));
}

int TScrollBar::DeltaPos(int delta) {
  int lo, hi;
  GetRange(lo, hi);
  int old = GetPosition();
  // Kept within the range, and the caller gets the distance really moved: at 95 in 0 to 100, a
  // delta of 10 returns 5.
  int now = std::clamp(old + delta, lo, hi);
  if (now != old) SetPosition(now);
  return now - old;
}

// A scroll bar control moves its own thumb, as OWL's does, before its parent hears of it.
void TScrollBar::EvVScroll(UINT code, UINT thumbPos, HWND) {
  switch (code) {
    case SB_LINEDOWN: DeltaPos(LineMagnitude); break;
    case SB_LINEUP: DeltaPos(-LineMagnitude); break;
    case SB_PAGEDOWN: DeltaPos(PageMagnitude); break;
    case SB_PAGEUP: DeltaPos(-PageMagnitude); break;
    // The position is read as a signed 16-bit number, so 65526 becomes -10 and ranges below zero
    // work.
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetPosition(static_cast<int>(static_cast<SHORT>(thumbPos))); break;
    case SB_TOP: {
      int lo, hi;
      GetRange(lo, hi);
      SetPosition(lo);
      break;
    }
    case SB_BOTTOM: {
      int lo, hi;
      GetRange(lo, hi);
      SetPosition(hi);
      break;
    }
    default: break;
  }
}

// The horizontal codes have the same values as the vertical ones (SB_LINELEFT equals SB_LINEUP),
// so one switch serves both.
void TScrollBar::EvHScroll(UINT code, UINT thumbPos, HWND ctl) { EvVScroll(code, thumbPos, ctl); }
