// The bound buttons, list and combo boxes, statics and pictures.
#include "DControls.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ClipBuffer.h"
#include "DApplication.h"
#include "DBitmapRect.h"
#include "DEdits.h"
#include "DQueryLists.h"
#include "DRecGrid.h"
#include "DHashTable.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "owl/dc.h"

namespace {

// Each instantiation has the same signature, which lets RegisterControl take a factory for any
// control class. The control is made with new and handed to the caller.
template <class C>
TWindow* MakeControl(DDialogContext& context) {
  return new C(context);
}

// WMU_SAVEDATA and WMU_RESTOREDATA carry the buffer's address in their lParam. It is used without
// a test, so the sender must pass a live buffer.
DClipboardBuffer* BufferOf(LPARAM l) { return reinterpret_cast<DClipboardBuffer*>(l); }

// The save and restore of a control whose value is a whole number (Cancel puts it back).
LRESULT SaveInt(DDialogContext& context, LPARAM buffer) { return BufferOf(buffer)->Put(context.PeekInt()) ? 1 : 0; }

// A result of 0 tells the sender that the buffer gave no number or that the value could not be
// stored; in the first case the stored value is untouched.
LRESULT RestoreInt(DDialogContext& context, LPARAM buffer) {
  int value = 0;
  if (!BufferOf(buffer)->Get(value)) return 0;
  return context.PokeInt(value) ? 1 : 0;
}

// A type-code list or combo stores the code of its selected entry when it differs from the stored one; true when
// it stored.
template <class Control>
bool StoreSelectedCode(Control& control, DDialogContext& context) {
  // With nothing selected the index is negative and the stored code stays, so clearing a selection
  // doesn't erase data. The code comes from the item data that AddItem attached; the text shown
  // plays no part.
  int s = control.GetSelIndex();
  if (s < 0) return false;
  int value = static_cast<int>(control.GetItemData(s));
  if (value == context.PeekInt()) return false;
  context.PokeInt(value);
  return true;
}

std::string WindowText(HWND w) {
  // The buffer has one byte more than the length because GetWindowTextA counts the terminating
  // zero in its limit. For "abc" n is 3, the buffer 4 and got 3, and the last resize drops the
  // zero.
  int n = ::GetWindowTextLengthA(w);
  std::string text(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
  int got = ::GetWindowTextA(w, text.data(), n + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

// The first word of a description and what follows it.
const char* SkipSpace(const char* p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}
// Moves the caller's p behind the word, so repeated calls read a description word by word. From "
// STATE 2" the first call returns "STATE" and leaves p at " 2"; an empty result means the text is
// used up.
std::string Word(const char*& p) {
  p = SkipSpace(p);
  const char* start = p;
  while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  return std::string(start, p);
}

// The language of the current locale (1 when there is none).
int CurrentLanguage() {
  DLocale* locale = GetDLocale();
  return locale ? locale->GetLanguage() : 1;
}

// The entry drawing shared by lists and combo boxes: greyed without its 0xFF mark in display mode 4.
void DrawEntry(const DRAWITEMSTRUCT& item, std::string text, int displayMode, bool tabbed, const std::vector<int>& tabs) {
  // Windows passes -1 when an empty list gets or loses the focus: there is no entry to draw.
  if (item.itemID == static_cast<UINT>(-1)) return;
  bool marked = false;
  // DComboBox::AddItem puts this byte behind an entry whose value isn't valid. It is taken off
  // before the text is drawn and lives on as the grey colour. A text of this byte alone is left as
  // it is.
  if (displayMode == 4 && text.size() > 1 && static_cast<unsigned char>(text.back()) == 0xFF) {
    text.pop_back();
    marked = true;
  }
  // DrawFocusRect inverts the pixels, so a second call on the same rectangle removes it. A change
  // of focus alone therefore needs this one call and no new drawing of the entry.
  if (item.itemAction == ODA_FOCUS) {
    if (item.itemState & ODS_SELECTED) ::DrawFocusRect(item.hDC, &item.rcItem);
    return;
  }
  HDC dc = item.hDC;
  // The matching RestoreDC puts back the font, the colours and the background mode. The brush and
  // pen are selected out by hand before it, because a GDI object can't be deleted properly while a
  // device context still holds it.
  int saved = ::SaveDC(dc);
  // The control's own font.
  HFONT font = reinterpret_cast<HFONT>(::SendMessageA(item.hwndItem, WM_GETFONT, 0, 0));
  ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(ANSI_VAR_FONT));
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  // The mark wins over the selection: a marked entry keeps its grey text on the highlight
  // background too.
  COLORREF fore = ::GetSysColor(marked ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  HBRUSH brush = ::CreateSolidBrush(back);
  HPEN pen = ::CreatePen(PS_SOLID, 0, back);
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  const RECT& r = item.rcItem;
  ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
  ::SetBkColor(dc, back);
  ::SetTextColor(dc, fore);
  ::SetBkMode(dc, TRANSPARENT);
  if (!text.empty()) {
    // Drawn whole, however long.
    if (tabbed) {
      ::TabbedTextOutA(dc, r.left, r.top, text.c_str(), static_cast<int>(text.size()), static_cast<int>(tabs.size()),
                       tabs.empty() ? nullptr : tabs.data(), r.left);
    } else {
      // DrawTextA takes a rectangle it may write to, so it gets a copy and not the item's own.
      RECT t = r;
      ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &t, 0);
    }
  }
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(brush);
  ::DeleteObject(pen);
  ::RestoreDC(dc, saved);
  // Drawn last, on top of the fill and the text, so that a later ODA_FOCUS call can invert exactly
  // these pixels back.
  if (item.itemState & ODS_FOCUS && selected) ::DrawFocusRect(dc, &r);
}

}  // namespace

// Codes 116 and 117 both make a DStatic, which later tells them apart by its context's code. The
// first run comes from the initialiser of g_controlsRegistered, during static initialisation, so
// nothing called from here may count on another source file's globals being constructed already.
void RegisterDialogControls() {
  RegisterControl(10, MakeControl<DCheckBox>);
  RegisterControl(102, MakeControl<DRadioButton>);
  RegisterControl(103, MakeControl<DTypecodeListBox>);
  RegisterControl(104, MakeControl<DTypecodeComboBox>);
  RegisterControl(113, MakeControl<DPushButton>);
  RegisterControl(116, MakeControl<DStatic>);
  RegisterControl(117, MakeControl<DStatic>);
  RegisterControl(121, MakeControl<DPicture>);
  RegisterControl(125, MakeControl<DTypecodeEditComboBox>);
  RegisterEditControls();
  RegisterGridControls();
  RegisterQueryControls();
}

namespace {
// The framework's controls are there as soon as the library is loaded: a dialog made by any caller gets its typed
// controls without a registration of its own.
const bool g_controlsRegistered = (RegisterDialogControls(), true);
}  // namespace

// ---- DPushButton ----

DEFINE_RESPONSE_TABLE1(DPushButton, TCKButton)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_NOTIFY_AT_CHILD(BN_CLICKED, BNClicked),
END_RESPONSE_TABLE;

DPushButton::DPushButton(DDialogContext& c) : JControl<TCKButton>(c, 0) {}

// The cancel button skips the test of the edits, so a dialog can be left while a field still
// refuses its text. ControlChange follows only when the dialog's BnClicked returns true.
void DPushButton::BNClicked() {
  DDialog* d = GetDialog();
  if (!d) return;
  // A click that took the focus from an edit refusing its text (or a key that pressed the button) does nothing
  // while the text stands: the page's Save or Add would take the field's old value as if the text were kept.
  if (context.GetId() != IDCANCEL && !d->EditsStand()) return;
  if (d->BnClicked(context)) d->ControlChange(context);
}

// ---- DCheckBox ----

DEFINE_RESPONSE_TABLE1(DCheckBox, TCKCheckBox)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_MESSAGE(BM_SETCHECK, BMSetCheck),
  EV_NOTIFY_AT_CHILD(BN_CLICKED, Clicked),
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
END_RESPONSE_TABLE;

DCheckBox::DCheckBox(DDialogContext& c) : JControl<TCKCheckBox>(c, 0) { context.SetHot(); }

// SetCheck leads through BMSetCheck to WMU_TRANSFERFROM at once. For a stored 0 or 1 that transfer
// finds the same state, stores nothing and reports nothing, so showing a value doesn't count as a
// change.
LRESULT DCheckBox::WMUTransferTo(WPARAM, LPARAM) {
  transferred = true;
  SetCheck(static_cast<UINT>(context.PeekInt()));
  return 1;
}

// A third, grey state is stored as 1 like a checked one. Storing and reporting depend on a real
// difference, so several transfers after one click give one report.
LRESULT DCheckBox::WMUTransferFrom(WPARAM, LPARAM) {
  int state = GetCheck() ? 1 : 0;
  if (context.PeekInt() != state) {
    context.PokeInt(state);
    ReportChange();
  }
  return 1;
}

// The default processing comes first, since the transfer asks GetCheck for the state and must find
// the new one.
LRESULT DCheckBox::BMSetCheck(WPARAM, LPARAM) {
  LRESULT result = DefaultProcessing();
  SendMessage(WMU_TRANSFERFROM);
  return result;
}

// A click changes the state without BM_SETCHECK here; the transfer stores it (once: the next finds it equal).
void DCheckBox::Clicked() { SendMessage(WMU_TRANSFERFROM); }

LRESULT DCheckBox::WMUSaveData(WPARAM, LPARAM buffer) { return SaveInt(context, buffer); }

LRESULT DCheckBox::WMURestoreData(WPARAM, LPARAM buffer) { return RestoreInt(context, buffer); }

// ---- DRadioButton ----

DEFINE_RESPONSE_TABLE1(DRadioButton, TCKRadioButton)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_MESSAGE(BM_SETCHECK, BMSetCheck),
  EV_NOTIFY_AT_CHILD(BN_CLICKED, Clicked),
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
END_RESPONSE_TABLE;

// The description may link the button to another field: "STATE 2" sets linkSymbol to the id of the
// symbol found under the hash of STATE, and linkValue to 2. A name without a number gives 0.
// Without a description, a document or a known symbol no link is made, and the button works with
// its own 0 or 1.
DRadioButton::DRadioButton(DDialogContext& c) : JControl<TCKRadioButton>(c, 0) {
  context.SetHot();
  const char* text = context.GetDescription(1);
  DDocument* doc = context.GetDocument();
  if (!text || !*text || !doc) return;
  const char* p = text;
  std::string word = Word(p);
  if (word.empty()) return;
  DContext found(doc, ::Hash(word.c_str()));
  if (!found.Valid()) return;
  p = SkipSpace(p);
  linkSymbol = found.GetId();
  linkValue = static_cast<int>(std::strtol(p, nullptr, 10));
}

LRESULT DRadioButton::WMUTransferTo(WPARAM, LPARAM) {
  transferred = true;
  bool checked;
  DDocument* doc = context.GetDocument();
  // A linked button goes by the shared field and not by its own value: when the field holds 2, the
  // button with linkValue 2 is checked and those with other values are not.
  if (linkSymbol && doc) checked = doc->PeekInt(linkSymbol) == linkValue;
  else checked = context.PeekInt() != 0;
  SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
  return 1;
}

LRESULT DRadioButton::WMUTransferFrom(WPARAM, LPARAM) {
  int state = GetCheck() ? 1 : 0;
  if (context.PeekInt() == state) return 1;
  context.PokeInt(state);
  DDialog* d = GetDialog();
  // Only the button that becomes checked writes the linked field. One that loses its check stores
  // its own 0 and leaves the link alone, or it would disturb the value that belongs to its checked
  // sibling.
  if (state == 1 && linkSymbol && d) d->PokeInt(linkSymbol, linkValue);
  ReportChange();
  return 1;
}

LRESULT DRadioButton::BMSetCheck(WPARAM, LPARAM) {
  LRESULT result = DefaultProcessing();
  SendMessage(WMU_TRANSFERFROM);
  return result;
}

void DRadioButton::Clicked() {
  // The automatic button's siblings were unchecked without BM_SETCHECK: they store their state too.
  if (HWND parent = ::GetParent(HWindow)) {
    // The siblings go first, so their zeros are stored before the clicked button stores its 1 and
    // the linked value. Radio buttons of other groups under the same parent get the message too,
    // but return at once because their state still equals the stored one.
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      if (c != HWindow && dynamic_cast<DRadioButton*>(TWindow::GetWindowPtr(c))) ::SendMessageA(c, WMU_TRANSFERFROM, 0, 0);
  }
  SendMessage(WMU_TRANSFERFROM);
}

LRESULT DRadioButton::WMUSaveData(WPARAM, LPARAM buffer) { return SaveInt(context, buffer); }

LRESULT DRadioButton::WMURestoreData(WPARAM, LPARAM buffer) { return RestoreInt(context, buffer); }

// ---- DListBox ----

DEFINE_RESPONSE_TABLE1(DListBox, TCKListBox)
  EV_WM_SETFOCUS, EV_WM_KILLFOCUS,
  EV_NOTIFY_AT_CHILD(LBN_SELCHANGE, LBNSelChange),
  EV_NOTIFY_AT_CHILD(LBN_DBLCLK, LBNDblClk),
  EV_MESSAGE(LB_SETTABSTOPS, LBSetTabStops),
  EV_MESSAGE(WMU_GETCONTEXT, WMUGetContext),
  EV_MESSAGE(WMU_MANIPULATE, WMUManipulate),
  EV_MESSAGE(WMU_SETPATTERN, WMUSetPattern),
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
  EV_MESSAGE(WMU_TRANSFERFROM, WMUTransferFrom),
END_RESPONSE_TABLE;

// LBS_HASSTRINGS makes the owner-drawn list keep the texts itself; DrawItem, MoveUp and MoveDown
// read them back from it.
DListBox::DListBox(DDialogContext& c) : JControl<TCKListBox>(c, 0) {
  Attr.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
  context.SetHot();
}

DListBox::~DListBox() = default;

void DListBox::SetupWindow() {
  JControl<TCKListBox>::SetupWindow();
  LONG style = ::GetWindowLongA(HWindow, GWL_STYLE);
  // The styles are read from the real window, which need not have those set in Attr. Mode 4
  // depends on DrawEntry for its grey entries, so without owner drawing it falls back to 2.
  if (displayMode == 4 && (!(style & LBS_OWNERDRAWFIXED) || !(style & LBS_HASSTRINGS))) displayMode = 2;
}

bool DListBox::IsMultipleSelection() const {
  return (::GetWindowLongA(HWindow, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// Goes by the caret, which in a list with multiple selection may stand on an entry that isn't
// selected.
long DListBox::GetCurrentData() const { return static_cast<long>(GetItemData(GetCaretIndex())); }

// The first match counts when several entries carry the same value. The -1 for no match can go
// straight to SetSelIndex, where it clears the selection.
int DListBox::FindItemData(unsigned long value) const {
  int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned long>(GetItemData(i)) == value) return i;
  return -1;
}

void DListBox::SetSelection(int index) {
  int n = GetCount();
  if (n <= 0) return;
  // A list with multiple selection doesn't take a current selection, so its entries are all
  // deselected as a range and the wanted one is then selected by itself. A negative index just
  // clears the selection.
  if (IsMultipleSelection()) {
    SendMessage(LB_SELITEMRANGE, FALSE, MAKELPARAM(0, n - 1));
    if (index >= 0) {
      SetSel(index, true);
      SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index));
    }
  } else {
    SetSelIndex(index);
  }
}

void DListBox::EvKillFocus(HWND) {
  if (DDialog* d = GetDialog()) d->ExitContext(context);
  StoreIfCold();
  DefaultProcessing();
}

bool DListBox::IsDataValid(long value) {
  DDialog* d = GetDialog();
  return !d || d->IsDataValid(context, value);
}

// True until the first fill or transfer sets transferred, and at each request for a context with
// DCTX_ALWAYSFILL. DTypecodeListBox adds a comparison of the entries to this test.
bool DListBox::ShouldRefill() { return !transferred || context.IsStyle(DCTX_ALWAYSFILL); }
void DListBox::Refill() {}

int DListBox::DeleteSelections() {
  int n = GetSelCount();
  // A single-selection list has no selection count to give, as Windows answers that question with
  // an error, so the count is taken from the selected index.
  if (IsSingleSelection()) n = GetSelIndex() >= 0 ? 1 : 0;
  if (n < 1) return 0;
  std::vector<int> indexes;
  if (IsMultipleSelection()) {
    // Every selected entry.
    indexes.resize(static_cast<size_t>(n));
    indexes.resize(static_cast<size_t>(std::max(GetSelIndexes(indexes.data(), n), 0)));
  } else {
    indexes.push_back(GetSelIndex());
  }
  std::sort(indexes.begin(), indexes.end());
  // Deleting goes from the highest index down, because each deletion moves the later entries up by
  // one. With 1 and 3 selected, deleting 1 first would turn entry 3 into entry 2.
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) DeleteEntry(*it);
  return 1;
}

// A value that isn't valid makes no entry and gives -1, so positions in the list needn't match
// positions in its source; look entries up by item data. The value is attached at the index
// AddString returns, which in a sorted list needn't be the last.
int DListBox::AddItem(const char* text, long value) {
  if (!IsDataValid(value)) return -1;
  int index = AddString(text ? text : "");
  if (index >= 0) SetItemData(index, value);
  return index;
}

void DListBox::DeleteEntry(int index) { DeleteString(index); }

void DListBox::MoveUp() {
  int i = GetCaretIndex();
  if (i < 1 || i >= GetCount()) return;
  // The text and the value are both copied before DeleteString, which drops them together. The
  // extra byte takes the terminating zero that GetString writes. InsertString places the entry
  // exactly where told, even in a sorted list.
  std::string text(static_cast<size_t>(std::max(GetStringLen(i), 0)) + 1, '\0');
  GetString(text.data(), i);
  text.resize(std::strlen(text.c_str()));
  LPARAM value = GetItemData(i);
  DeleteString(i);
  int at = InsertString(text.c_str(), i - 1);
  if (at >= 0) SetItemData(at, value);
  SetSelection(at);
}

void DListBox::MoveDown() {
  int i = GetCaretIndex();
  if (i < 0 || i >= GetCount() - 1) return;
  std::string text(static_cast<size_t>(std::max(GetStringLen(i), 0)) + 1, '\0');
  GetString(text.data(), i);
  text.resize(std::strlen(text.c_str()));
  LPARAM value = GetItemData(i);
  DeleteString(i);
  // After the deletion the next entry has moved to i, so i + 1 is the place behind it. Moving B
  // down in A B C leaves A C, and inserting at 2 gives A C B.
  int at = InsertString(text.c_str(), i + 1);
  if (at >= 0) SetItemData(at, value);
  SetSelection(at);
}

// The values go in without a count before them, which is why SetSelectedData reads until Get
// fails. A multiple selection with nothing selected puts nothing and still succeeds.
bool DListBox::GetSelectedData(DClipboardBuffer& buffer) {
  if (IsSingleSelection()) return buffer.Put(static_cast<long>(GetItemData(GetCaretIndex())));
  int n = GetSelCount();
  if (n <= 0) return true;
  std::vector<int> indexes(static_cast<size_t>(n));
  n = GetSelIndexes(indexes.data(), n);
  bool ok = true;
  for (int k = 0; k < n && ok; ++k) ok = buffer.Put(static_cast<long>(GetItemData(indexes[static_cast<size_t>(k)])));
  return ok;
}

// The old selection is cleared before the buffer is read, so it is gone even when the result is
// false. In a multiple selection, values without an entry here are passed over, and the caret goes
// to the first value found in buffer order, not to the topmost entry.
bool DListBox::SetSelectedData(DClipboardBuffer& buffer) {
  bool multiple = IsMultipleSelection();
  int n = GetCount();
  if (n > 0) {
    if (multiple) SendMessage(LB_SELITEMRANGE, FALSE, MAKELPARAM(0, n - 1));
    else SetSelIndex(-1);
  }
  if (multiple) {
    std::vector<int> found;
    long value = 0;
    while (buffer.Get(value)) {
      int i = FindItemData(static_cast<unsigned long>(value));
      if (i >= 0) found.push_back(i);
    }
    if (!found.empty()) {
      for (int i : found) SetSel(i, true);
      SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(found.front()));
    }
    return true;
  }
  long value = 0;
  if (!buffer.Get(value)) return false;
  SetSelIndex(FindItemData(static_cast<unsigned long>(value)));
  return true;
}

// The notifications reach the control's own table from its parent: they have no default processing here.
void DListBox::LBNSelChange() { StoreIfHot(); }

void DListBox::LBNDblClk() {
  if (DDialog* d = GetDialog()) d->DoubleClick(context);
}

LRESULT DListBox::LBSetTabStops(WPARAM count, LPARAM positions) {
  // DrawEntry's stops are taken over only while the mode is already 4, so the mode has to be set
  // before the stops. A count of 0 leaves the vector empty, and the default tab stops apply.
  if (displayMode == 4) {
    tabStops.clear();
    const int* stops = reinterpret_cast<const int*>(positions);
    if (count > 0 && stops) {
      int unit = LOWORD(::GetDialogBaseUnits());
      // The message counts in quarters of the dialog base width, while TabbedTextOutA wants device
      // units. With a base width of 8, a stop at 40 becomes 40 * 8 / 4 = 80. Multiplying first
      // keeps the division from losing more than the last fraction.
      for (WPARAM i = 0; i < count; ++i) tabStops.push_back(stops[i] * unit / 4);
    }
  }
  return DefaultProcessing();
}

LRESULT DListBox::WMUSetPattern(WPARAM, LPARAM mode) {
  LONG style = ::GetWindowLongA(HWindow, GWL_STYLE);
  bool ownerDrawn = (style & LBS_OWNERDRAWFIXED) && (style & LBS_HASSTRINGS);
  displayMode = (ownerDrawn || displayMode != 4) ? static_cast<int>(mode) : 2;
  return 1;
}

// The text is fetched by index because the item data of these entries is the caller's value, not a
// string.
void DListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  std::string text;
  if (item.itemID != static_cast<UINT>(-1)) {
    text.assign(static_cast<size_t>(std::max(GetStringLen(static_cast<int>(item.itemID)), 0)) + 1, '\0');
    GetString(text.data(), static_cast<int>(item.itemID));
    text.resize(std::strlen(text.c_str()));
  }
  DrawEntry(item, text, displayMode, true, tabStops);
}

// ---- DTypecodeListBox ----

DEFINE_RESPONSE_TABLE1(DTypecodeListBox, DListBox)
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
  EV_MESSAGE(WMU_TRANSFERFROM, WMUTransferFrom),
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
  EV_MESSAGE(WMU_MANIPULATE, WMUManipulate),
END_RESPONSE_TABLE;

DTypecodeListBox::DTypecodeListBox(DDialogContext& c) : DListBox(c), typeCodes(c.GetTypeCodes()) {}

void DTypecodeListBox::SetupWindow() {
  DListBox::SetupWindow();
  // The entries live in the Windows control, so the first fill has to wait until the window
  // exists.
  Refill();
}

bool DTypecodeListBox::IsDataValid(long value) {
  DDialog* d = GetDialog();
  return !d || d->IsTypecodeValid(context, static_cast<int>(value));
}

// transferred is set even when there are no type codes, so the base test doesn't ask for another
// fill each time. AddItem leaves out the codes that aren't valid in this context.
void DTypecodeListBox::Refill() {
  transferred = true;
  ClearList();
  if (!typeCodes) return;
  int language = CurrentLanguage();
  for (int i = 0; i < typeCodes->GetCount(); ++i) {
    DSym* code = typeCodes->GetAt(i);
    AddItem(code->GetDescription(language), code->GetId());
  }
}

// Walks the type codes and the entries side by side, passing over the codes that Refill would
// leave out. With entries 5, 6, 7 and code 6 no longer valid, 5 matches, then 7 meets the entry 6
// and a refill is due. It counts on the list keeping the order in which Refill adds.
bool DTypecodeListBox::ShouldRefill() {
  if (DListBox::ShouldRefill()) return true;
  int i = 0, n = GetCount();
  if (typeCodes) {
    for (int k = 0; k < typeCodes->GetCount(); ++k) {
      int code = typeCodes->GetAt(k)->GetId();
      if (!IsDataValid(code)) continue;
      if (i >= n || static_cast<int>(GetItemData(i)) != code) return true;
      ++i;
    }
  }
  // Entries left over behind the last valid code also call for a refill.
  return i != n;
}

// The transfer comes last because it searches the entries for the stored code: it must see the
// refilled list and whatever the dialog's ManipulateControl did to it.
LRESULT DTypecodeListBox::WMUManipulate(WPARAM, LPARAM) {
  if (ShouldRefill()) Refill();
  if (DDialog* d = GetDialog()) d->ManipulateControl(context);
  SendMessage(WMU_TRANSFERTO);
  return 1;
}

LRESULT DTypecodeListBox::WMUTransferTo(WPARAM, LPARAM) {
  int i = FindItemData(static_cast<unsigned long>(context.PeekInt()));
  // In a list with multiple selection only the caret moves to the stored code; the selected
  // entries stay as they are.
  if (IsMultipleSelection()) SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(i), FALSE);
  else SetSelIndex(i);
  return 1;
}

LRESULT DTypecodeListBox::WMUTransferFrom(WPARAM, LPARAM) {
  if (StoreSelectedCode(*this, context)) ReportChange();
  return 1;
}

LRESULT DTypecodeListBox::WMUSaveData(WPARAM, LPARAM buffer) { return SaveInt(context, buffer); }

LRESULT DTypecodeListBox::WMURestoreData(WPARAM, LPARAM buffer) { return RestoreInt(context, buffer); }

// ---- DComboBox ----

DEFINE_RESPONSE_TABLE1(DComboBox, TComboBox)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_NOTIFY_AT_CHILD(CBN_SELCHANGE, CBNSelChange),
  EV_NOTIFY_AT_CHILD(CBN_SELENDOK, CBNSelEndOk),
  EV_MESSAGE(WMU_SETKEYNOTIFYWIN, WMUSetKeyNotifyWin),
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
  EV_MESSAGE(WMU_SETPATTERN, WMUSetPattern),
END_RESPONSE_TABLE;

DComboBox::DComboBox(DDialogContext& c) : JControl<TComboBox>(c, 128) {
  Attr.Style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  context.SetHot();
}

void DComboBox::SetupWindow() {
  JControl<TComboBox>::SetupWindow();
  LONG style = ::GetWindowLongA(HWindow, GWL_STYLE);
  if (displayMode == 4 && (!(style & CBS_OWNERDRAWFIXED) || !(style & CBS_HASSTRINGS))) displayMode = 2;
  // Refill runs after the mode is settled, since AddItem decides by displayMode what becomes of a
  // value that isn't valid.
  Refill();
}

void DComboBox::SetSelection(int index) {
  if (GetCount() > 0) SetSelIndex(index);
}

int DComboBox::FindItemData(unsigned long value) const {
  int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned long>(GetItemData(i)) == value) return i;
  return -1;
}

// Here the transfer comes before ManipulateControl, the other way round from DTypecodeListBox, so
// the dialog's handler finds the stored value already shown.
LRESULT DComboBox::WMUManipulate(WPARAM, LPARAM) {
  if (ShouldRefill()) Refill();
  SendMessage(WMU_TRANSFERTO);
  if (DDialog* d = GetDialog()) d->ManipulateControl(context);
  return 1;
}

LRESULT DComboBox::WMUTransferTo(WPARAM, LPARAM) {
  transferred = true;
  // The entry whose text is the stored string byte for byte, from the first entry on; else the window text.
  std::string s = context.PeekString();
  int n = GetCount();
  for (int i = 0; i < n; ++i) {
    int len = GetStringLen(i);
    // Comparing the lengths first saves fetching texts that can't match. The comparison is by hand
    // because the control's own exact search ignores case and would take "ABC" for "abc".
    if (len != static_cast<int>(s.size())) continue;
    std::string entry(static_cast<size_t>(len) + 1, '\0');
    GetString(entry.data(), i);
    entry.resize(static_cast<size_t>(len));
    if (entry == s) {
      SetSelIndex(i);
      return 1;
    }
  }
  // The order counts: setting the selection to -1 empties the edit field, so the text has to be
  // written after it.
  SetSelIndex(-1);
  SetWindowText(s.c_str());
  return 1;
}

LRESULT DComboBox::WMUTransferFrom(WPARAM, LPARAM) {
  std::string t = WindowText(HWindow);
  if (t != context.PeekString()) {
    context.PokeString(t.c_str());
    ReportChange();
  }
  return 1;
}

void DComboBox::DeleteEntry(int index) { DeleteString(index); }

bool DComboBox::IsDataValid(long value) {
  DDialog* d = GetDialog();
  return !d || d->IsDataValid(context, value);
}

bool DComboBox::ShouldRefill() { return !transferred || context.IsStyle(DCTX_ALWAYSFILL); }
void DComboBox::Refill() {}

int DComboBox::AddItem(const char* text, long value) {
  std::string entry(text ? text : "");
  // The text is cut before a mark is added, so the mark can't be cut off: a marked entry has at
  // most 127 bytes. DTypecodeComboBox::ShouldRefill builds its expected text by the same steps,
  // and the two must change together or that box would refill each time.
  if (entry.size() > 126) entry.resize(126);
  // A value that isn't valid makes no entry in mode 2, a marked one in mode 4 and an ordinary one
  // in any other mode.
  if (displayMode == 2 && !IsDataValid(value)) return -1;
  if (displayMode == 4 && !IsDataValid(value)) entry += '\xFF';
  int index = AddString(entry.c_str());
  if (index >= 0) SetItemData(index, value);
  return index;
}

void DComboBox::CBNSelEndOk() { StoreIfCold(); }

void DComboBox::CBNSelChange() {
  // Posted and not sent: while CBN_SELCHANGE is handled, the window text is still that of the old
  // selection, and the transfer of DComboBox reads this text.
  if (context.IsStyle(DCTX_HOT)) PostMessage(WMU_TRANSFERFROM);
}

void DComboBox::EvKeyDown(UINT key, UINT, UINT) {
  // A key that NotifyKey takes gets no default processing, so the box doesn't act on it a second
  // time.
  if (NotifyKey(key)) return;
  DefaultProcessing();
}

// Saves the stored string and not the window text, so typing that hasn't been transferred yet
// isn't part of it.
LRESULT DComboBox::WMUSaveData(WPARAM, LPARAM buffer) {
  return BufferOf(buffer)->Put(context.PeekString().c_str()) ? 1 : 0;
}

LRESULT DComboBox::WMURestoreData(WPARAM, LPARAM buffer) {
  std::string value;
  if (!BufferOf(buffer)->Get(value)) return 0;
  return context.PokeString(value.c_str()) ? 1 : 0;
}

LRESULT DComboBox::WMUSetPattern(WPARAM, LPARAM mode) {
  LONG style = ::GetWindowLongA(HWindow, GWL_STYLE);
  bool ownerDrawn = (style & CBS_OWNERDRAWFIXED) && (style & CBS_HASSTRINGS);
  displayMode = (ownerDrawn || displayMode != 4) ? static_cast<int>(mode) : 2;
  return 1;
}

void DComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
  std::string text;
  if (item.itemID != static_cast<UINT>(-1)) {
    text.assign(static_cast<size_t>(std::max(GetStringLen(static_cast<int>(item.itemID)), 0)) + 1, '\0');
    GetString(text.data(), static_cast<int>(item.itemID));
    text.resize(std::strlen(text.c_str()));
  }
  DrawEntry(item, text, displayMode, false, {});
}

// ---- DTypecodeComboBox ----

DEFINE_RESPONSE_TABLE1(DTypecodeComboBox, DComboBox)
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
  EV_MESSAGE(WMU_TRANSFERFROM, WMUTransferFrom),
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
END_RESPONSE_TABLE;

DTypecodeComboBox::DTypecodeComboBox(DDialogContext& c) : DComboBox(c), typeCodes(c.GetTypeCodes()) {}

bool DTypecodeComboBox::IsDataValid(long value) {
  DDialog* d = GetDialog();
  return !d || d->IsTypecodeValid(context, static_cast<int>(value));
}

void DTypecodeComboBox::Refill() {
  transferred = true;
  ClearList();
  // Noted before the test for type codes, so that a box without any doesn't look like one filled
  // in another language.
  filledLanguage = CurrentLanguage();
  if (!typeCodes) return;
  for (int i = 0; i < typeCodes->GetCount(); ++i) {
    DSym* code = typeCodes->GetAt(i);
    AddItem(code->GetDescription(filledLanguage), code->GetId());
  }
}

// Stricter than the test of the list box: the texts are compared as well, so a changed description
// or a mark that came or went in mode 4 also leads to a refill.
bool DTypecodeComboBox::ShouldRefill() {
  if (DComboBox::ShouldRefill()) return true;
  // Compared with the descriptions of the language the entries were made in.
  if (filledLanguage != CurrentLanguage()) return true;
  int i = 0, n = GetCount();
  if (typeCodes) {
    std::string entry;
    for (int k = 0; k < typeCodes->GetCount(); ++k) {
      DSym* member = typeCodes->GetAt(k);
      int code = member->GetId();
      bool valid = IsDataValid(code);
      // Only mode 2 leaves codes out of the list, so only there may a code be passed over; in the
      // other modes it must have its entry.
      if (displayMode == 2 && !valid) continue;
      if (i >= n || static_cast<int>(GetItemData(i)) != code) return true;
      std::string expected(member->GetDescription(filledLanguage));
      if (expected.size() > 126) expected.resize(126);
      if (displayMode == 4 && !valid) expected += '\xFF';
      int len = GetStringLen(i);
      entry.assign(static_cast<size_t>(std::max(len, 0)) + 1, '\0');
      GetString(entry.data(), i);
      entry.resize(static_cast<size_t>(std::max(len, 0)));
      if (entry != expected) return true;
      ++i;
    }
  }
  return i != n;
}

LRESULT DTypecodeComboBox::WMUTransferTo(WPARAM, LPARAM) {
  transferred = true;
  // The entry is found by its code. A stored code without an entry gives -1 and leaves the box
  // with nothing selected.
  SetSelIndex(FindItemData(static_cast<unsigned long>(context.PeekInt())));
  return 1;
}

LRESULT DTypecodeComboBox::WMUTransferFrom(WPARAM, LPARAM) {
  if (StoreSelectedCode(*this, context)) ReportChange();
  return 1;
}

LRESULT DTypecodeComboBox::WMUSaveData(WPARAM, LPARAM buffer) { return SaveInt(context, buffer); }

LRESULT DTypecodeComboBox::WMURestoreData(WPARAM, LPARAM buffer) { return RestoreInt(context, buffer); }

// ---- DDropButton ----

DEFINE_RESPONSE_TABLE1(DDropButton, TControl)
  EV_WM_LBUTTONDOWN,
END_RESPONSE_TABLE;

DDropButton::DDropButton(TWindow* parent, const char* className, std::function<void()> pressed, const TRect& r)
    : TControl(parent, 0, "", r.left, r.top, r.Width(), r.Height(), parent ? parent->GetModule() : nullptr),
      className(className),
      pressed(std::move(pressed)) {
  // Without WS_VISIBLE the button starts hidden, until DComboCompanion::ShowButton places and
  // shows it.
  Attr.Style = WS_CHILD;
}

// A second call with the window already there changes nothing. The window class has to be
// registered before a window can be made from it.
bool DDropButton::Create() {
  if (HWindow) return true;
  if (!Register()) return false;
  return TControl::Create();
}

void DDropButton::EvLButtonDown(UINT, const TPoint&) {
  if (pressed) pressed();
}

void DDropButton::Paint(TDC& dc, bool, TRect&) {
  int w = Attr.W, h = Attr.H;
  RECT client{};
  if (HWindow && ::GetClientRect(HWindow, &client)) {
    w = client.right;
    h = client.bottom;
  }
  PaintFace(dc, w, h, !HWindow || ::IsWindowEnabled(HWindow));
}

void DDropButton::PaintFace(HDC d, int w, int h, bool enabled) {
  HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
  HGDIOBJ oldBrush = ::SelectObject(d, face);
  HGDIOBJ oldPen = ::SelectObject(d, ::GetStockObject(BLACK_PEN));
  ::Rectangle(d, 0, 0, w, h);
  ::SelectObject(d, oldBrush);
  ::DeleteObject(face);
  // This pen and the dark one are deleted only after BLACK_PEN is selected again, because a pen
  // still selected into the device context can't be deleted.
  HPEN light = ::CreatePen(PS_SOLID, 2, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  ::SelectObject(d, light);
  ::MoveToEx(d, w - 1, 1, nullptr);
  ::LineTo(d, 1, 1);
  ::LineTo(d, 1, h - 1);
  HPEN dark = ::CreatePen(PS_SOLID, 2, ::GetSysColor(COLOR_BTNSHADOW));
  ::SelectObject(d, dark);
  ::MoveToEx(d, w - 1, 1, nullptr);
  ::LineTo(d, w - 1, h - 1);
  ::LineTo(d, 1, h - 1);
  ::SelectObject(d, ::GetStockObject(BLACK_PEN));
  ::DeleteObject(light);
  ::DeleteObject(dark);
  // The bevel lines are two wide and can run into the outline, so the black frame is drawn once
  // more, with a hollow brush that leaves the face as it is.
  oldBrush = ::SelectObject(d, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(d, 0, 0, w, h);
  ::SelectObject(d, oldBrush);
  ::SelectObject(d, oldPen);
  // The system's combo-box arrow.
  HBITMAP arrow = ::LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32738)));
  if (arrow) {
    BITMAP bm{};
    ::GetObjectA(arrow, sizeof bm, &bm);
    HDC mem = ::CreateCompatibleDC(d);
    HGDIOBJ old = ::SelectObject(mem, arrow);
    // Centred with whole-number halves: an arrow 9 wide on a face 16 wide starts at 8 - 4 = 4.
    int x = w / 2 - bm.bmWidth / 2, y = h / 2 - bm.bmHeight / 2;
    // SRCAND keeps the face where the bitmap is white and turns it black where the bitmap is
    // black.
    if (enabled) {
      ::BitBlt(d, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCAND);
    } else {
      // Disabled: the arrow in the grey of disabled text (the bitmap's black becomes grey, its white stays).
      HDC grey = ::CreateCompatibleDC(d);
      // Made to match d and not the new memory context, which starts with a monochrome bitmap and
      // would give a canvas without grey. SRCPAINT then combines the two by OR: black over grey
      // stays grey and white stays white, so the last SRCAND leaves the face around the arrow
      // untouched.
      HBITMAP canvas = ::CreateCompatibleBitmap(d, bm.bmWidth, bm.bmHeight);
      HGDIOBJ oldCanvas = ::SelectObject(grey, canvas);
      RECT all{0, 0, bm.bmWidth, bm.bmHeight};
      HBRUSH text = ::CreateSolidBrush(::GetSysColor(COLOR_GRAYTEXT));
      ::FillRect(grey, &all, text);
      ::DeleteObject(text);
      ::BitBlt(grey, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCPAINT);
      ::BitBlt(d, x, y, bm.bmWidth, bm.bmHeight, grey, 0, 0, SRCAND);
      ::SelectObject(grey, oldCanvas);
      ::DeleteObject(canvas);
      ::DeleteDC(grey);
    }
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(arrow);
  }
}

// ---- DComboCompanion ----

DComboCompanion::DComboCompanion(TComboBox& combo, const char* buttonClass, std::function<void()> pressed)
    : combo(combo), buttonClass(buttonClass), pressed(std::move(pressed)) {}

// Needs the combo box's window, which it measures in the parent's coordinates because MoveWindow
// places child windows in those. It must run while the box still stands at its original place, as
// all later moves go by the rectangles kept here.
void DComboCompanion::Setup(DDialog* dialog) {
  HWND self = combo.HWindow;
  RECT w{};
  ::GetWindowRect(self, &w);
  ::MapWindowPoints(nullptr, ::GetParent(self), reinterpret_cast<POINT*>(&w), 2);
  int x = w.left, y = w.top, width = w.right - w.left, height = w.bottom - w.top;
  // The closed height: the selection field and its border (the window may stand for the dropped size).
  LRESULT field = combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1));
  // With a field height of 16 and a window 120 high, the closed height becomes 22. An error
  // result, or a window that is already lower, leaves the height alone.
  if (field > 0 && field + 6 < height) height = static_cast<int>(field) + 6;
  RECT dropped{};
  combo.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  int v = ::GetSystemMetrics(SM_CXVSCROLL);
  // Moving a combo box sets its height with the dropped list included, so this rectangle adds that
  // part. The companion and the button cover just the closed field.
  comboRect = TRect(x, y, x + width, y + height + (dropped.bottom - dropped.top));
  // The two share the closed field with a gap of one pixel. For x 10, width 100 and a scroll bar
  // 17 wide, the companion runs from 10 to 92 and the button from 93 to 110.
  companionRect = TRect(x, y, x + width - v - 1, y + height);
  buttonRect = TRect(x + width - v, y, x + width, y + height);
  if (dialog) {
    // The dialog becomes the button's parent window, and an OWL parent deletes its children.
    // Without a dialog there is no button, which is why the methods below test for it.
    button = new DDropButton(dialog, buttonClass, pressed, hiddenRect);
    button->Create();
  }
}

// Looked up by its id at each call, so a companion that is made later than the combo box is found
// as soon as it exists.
HWND DComboCompanion::Companion() const {
  HWND parent = combo.HWindow ? ::GetParent(combo.HWindow) : nullptr;
  return companionId && parent ? ::GetDlgItem(parent, companionId) : nullptr;
}

void DComboCompanion::NotifyKeys() const {
  if (HWND companion = Companion())
    ::SendMessageA(companion, WMU_SETKEYNOTIFYWIN, 0, reinterpret_cast<LPARAM>(combo.HWindow));
}

void DComboCompanion::MoveTo(HWND window, const TRect& r, bool repaint) const {
  if (window) ::MoveWindow(window, r.left, r.top, r.Width(), r.Height(), repaint);
}

void DComboCompanion::ShowCompanion() {
  HWND companion = Companion();
  if (!companion) return;
  MoveTo(companion, companionRect, true);
  ::ShowWindow(companion, SW_SHOW);
  ::SetFocus(companion);
  int length = ::GetWindowTextLengthA(companion);
  if (length > 0) ::SendMessageA(companion, CB_SETEDITSEL, 0, MAKELPARAM(0, length));
}

void DComboCompanion::HideCompanion() {
  if (HWND companion = Companion()) {
    MoveTo(companion, hiddenRect, false);
    ::ShowWindow(companion, SW_HIDE);
  }
}

void DComboCompanion::ShowButton() {
  if (!button || !button->HWindow) return;
  MoveTo(button->HWindow, buttonRect, true);
  ::ShowWindow(button->HWindow, SW_SHOW);
}

void DComboCompanion::HideButton() {
  if (!button || !button->HWindow) return;
  MoveTo(button->HWindow, hiddenRect, false);
  ::ShowWindow(button->HWindow, SW_HIDE);
}

// The button paints itself and picks the arrow's colour by whether its window is enabled, so it
// has to be drawn again after the change.
void DComboCompanion::EnableButton(bool enabled) {
  if (!button || !button->HWindow) return;
  ::EnableWindow(button->HWindow, enabled);
  ::InvalidateRect(button->HWindow, nullptr, TRUE);
}

// The point lies 5 from the right edge and 5 from the top, in the box's own coordinates: at a
// width of 100 it is 95, 5. The caller must have moved the box back to comboRect. As the messages
// are posted, the click is handled after the caller has finished.
void DComboCompanion::PressArrow(WPARAM keys) {
  LPARAM at = MAKELPARAM(static_cast<WORD>(comboRect.Width() - 5), 5);
  combo.PostMessage(WM_LBUTTONDOWN, keys, at);
  combo.PostMessage(WM_LBUTTONUP, 0, at);
}

// ---- DTypecodeEditComboBox ----

DEFINE_RESPONSE_TABLE1(DTypecodeEditComboBox, DTypecodeComboBox)
  EV_NOTIFY_AT_CHILD(CBN_SELCHANGE, CBNSelChange),
  EV_NOTIFY_AT_CHILD(CBN_CLOSEUP, CBNCloseUp),
  EV_MESSAGE(WMU_KEYNOTIFY, WMUKeyNotify),
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
  EV_MESSAGE(WMU_SETPATTERN, WMUSetPattern),
  EV_WM_SHOWWINDOW,
  EV_WM_ENABLE,
END_RESPONSE_TABLE;

// The first word of the description is passed over; the second names the companion field, found by
// the word's hash. Without it, or with an unknown name, no companion is set and ConditionalEnable
// leaves the box a plain combo box.
DTypecodeEditComboBox::DTypecodeEditComboBox(DDialogContext& c)
    : DTypecodeComboBox(c), stand(*this, "DMockBtn", [this] { MockBtnCallBack(1); }) {
  const char* text = context.GetDescription(1);
  DDocument* doc = context.GetDocument();
  if (!text || !*text || !doc) return;
  const char* p = text;
  Word(p);
  std::string second = Word(p);
  if (second.empty()) return;
  DContext found(doc, ::Hash(second.c_str()));
  if (found.Valid()) stand.companionId = found.GetId();
}

// The base comes first: it fills the list, and Setup then measures the finished window.
// ConditionalEnable is last because it may move the box away from the place Setup has to measure.
void DTypecodeEditComboBox::SetupWindow() {
  DTypecodeComboBox::SetupWindow();
  stand.Setup(GetDialog());
  stand.NotifyKeys();
  if (stand.companionId) ConditionalEnable();
}

// Selecting the entry whose code is editCode brings up the companion, and any other selection or
// none brings back the box. The tests of editMode stop a repeated call from moving windows and
// focus again. Testing s as well keeps the -1 for no selection from matching an editCode of -1.
void DTypecodeEditComboBox::ConditionalEnable() {
  if (!stand.companionId) return;
  int s = GetSelIndex();
  int v = s >= 0 ? static_cast<int>(GetItemData(s)) : -1;
  if (s >= 0 && v == editCode && !editMode) SwitchToEdit();
  else if ((s < 0 || v != editCode) && editMode) SwitchToCombo();
}

LRESULT DTypecodeEditComboBox::WMUTransferTo(WPARAM w, LPARAM l) {
  DTypecodeComboBox::WMUTransferTo(w, l);
  // An edit field that comes after the combo box in the template was not bound yet at set-up.
  stand.NotifyKeys();
  if (stand.companionId) ConditionalEnable();
  return 0;
}

// The base only posts the store, so the context may still hold the old code here.
// ConditionalEnable therefore goes by the selected entry.
void DTypecodeEditComboBox::CBNSelChange() {
  DTypecodeComboBox::CBNSelChange();
  ConditionalEnable();
}

// For this control the pattern message carries the code that stands for editing, not a display
// mode. It takes effect the next time ConditionalEnable runs.
LRESULT DTypecodeEditComboBox::WMUSetPattern(WPARAM, LPARAM code) {
  editCode = static_cast<int>(code);
  return 0;
}

// The button is a window of its own, so it has to be told when the combo box is enabled or
// disabled.
void DTypecodeEditComboBox::EvEnable(bool enabled) {
  stand.EnableButton(enabled);
  DefaultProcessing();
}

// Puts the edit field and the button back after MockBtnCallBack has opened the list. If another
// entry was chosen, CBNSelChange has adjusted editMode, and the box stays in view.
void DTypecodeEditComboBox::CBNCloseUp() {
  shown = true;
  if (editMode) SwitchToEdit();
  else SwitchToCombo();
}

// The up and down keys of the companion open the list. The switch comes first because during
// editing the box stands at hiddenRect, and its list would drop there. A result of 1 tells the
// sender that the key is used up.
LRESULT DTypecodeEditComboBox::WMUKeyNotify(WPARAM key, LPARAM) {
  if (key != VK_DOWN && key != VK_UP) return 0;
  SwitchToCombo();
  ShowList(true);
  return 1;
}

void DTypecodeEditComboBox::EvShowWindow(bool show, UINT) {
  DefaultProcessing();
  if (show) {
    if (shown) return;
    // Set before the switch, because both switch methods only note the mode while shown is false
    // and move nothing.
    shown = true;
    if (editMode) SwitchToEdit();
    else SwitchToCombo();
  } else if (shown) {
    Hide();
  }
}

void DTypecodeEditComboBox::EnableEditField() { stand.ShowCompanion(); }

// The focus goes to the combo box because the companion that may have had it is now hidden.
// Without an edit field the focus stays where it is.
void DTypecodeEditComboBox::DisableEditField() {
  if (!EditField()) return;
  stand.HideCompanion();
  ::SetFocus(HWindow);
}

void DTypecodeEditComboBox::EnableCombo() { stand.MoveTo(HWindow, stand.comboRect, true); }

void DTypecodeEditComboBox::DisableCombo() {
  // The list is closed before its box is moved away, so it isn't left open at the old place.
  ShowList(false);
  stand.MoveTo(HWindow, stand.hiddenRect, false);
}

void DTypecodeEditComboBox::EnableMockBtn() { stand.ShowButton(); }

void DTypecodeEditComboBox::DisableMockBtn() { stand.HideButton(); }

// The mode is noted even while the control isn't shown, so that showing it later brings up the
// right half. EnableEditField takes the focus to the companion before the combo box leaves its
// place.
void DTypecodeEditComboBox::SwitchToEdit() {
  editMode = true;
  if (!shown) return;
  EnableEditField();
  EnableMockBtn();
  DisableCombo();
}

void DTypecodeEditComboBox::SwitchToCombo() {
  editMode = false;
  if (!shown) return;
  DisableEditField();
  DisableMockBtn();
  EnableCombo();
}

// editMode is kept, so Show and EvShowWindow bring back the same half that was in view.
void DTypecodeEditComboBox::Hide() {
  shown = false;
  DisableEditField();
  DisableMockBtn();
  DisableCombo();
}

void DTypecodeEditComboBox::Show() {
  shown = true;
  if (editMode) SwitchToEdit();
  else SwitchToCombo();
}

// Doesn't use SwitchToCombo, because that would clear editMode. With the mode kept, closing the
// list without another choice lets CBNCloseUp return to the edit field. The box must be back in
// place before the click is posted to it.
int DTypecodeEditComboBox::MockBtnCallBack(int clicked) {
  if (!clicked) return 0;
  DisableMockBtn();
  DisableEditField();
  EnableCombo();
  // A click on the combo box's own arrow.
  stand.PressArrow(0);
  return 0;
}

// ---- DStatic and DPicture ----

DEFINE_RESPONSE_TABLE1(DStatic, TStatic)
  EV_MESSAGE(WMU_GETCONTEXT, WMUGetContext),
  EV_MESSAGE(WMU_MANIPULATE, WMUManipulate),
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
END_RESPONSE_TABLE;

DStatic::DStatic(DDialogContext& c) : JControl<TStatic>(c, 0) {}

LRESULT DStatic::WMUTransferTo(WPARAM, LPARAM) {
  transferred = true;
  // Only code 116 shows the stored string; a static registered under 117 keeps the text it has.
  if (context.GetCode() == 116) SetWindowText(context.PeekString().c_str());
  return 1;
}

// There is no transfer entry of its own as in DStatic: the picture depends on the window's text,
// which EvPaint reads.
DEFINE_RESPONSE_TABLE1(DPicture, TStatic)
  EV_WM_PAINT,
  EV_MESSAGE(WMU_GETCONTEXT, WMUGetContext),
  EV_MESSAGE(WMU_MANIPULATE, WMUManipulate),
END_RESPONSE_TABLE;

DPicture::DPicture(DDialogContext& c) : JControl<TStatic>(c, 0) {}

// The bitmap belongs to this object, which makes it in EvPaint and may hold none if it was never
// painted.
DPicture::~DPicture() { delete bitmap; }

void DPicture::EvPaint() {
  char text[64] = "";
  ::GetWindowTextA(HWindow, text, sizeof text);
  // Constructing the paint context tells Windows that the region is being painted; without it
  // WM_PAINT would keep coming.
  TPaintDC dc(HWindow);
  if (auto* app = dynamic_cast<DApplication*>(TApplication::Current())) app->SetCKLPalette(dc);
  // The window's text is the name of the picture file, read up to 63 characters. The bitmap is
  // kept from one paint to the next and made again when the name differs. The palette is set
  // beforehand, so it is in place when DBitmapRect gets the device context.
  if (!bitmap || fileName != text) {
    delete bitmap;
    fileName = text;
    TRect client = GetClientRect();
    bitmap = new DBitmapRect(dc, 0, 0, 0, fileName.c_str(), client.Width(), -client.Height(), 0);
  }
  bitmap->Draw(dc);
}
