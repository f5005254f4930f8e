// The query list and combo boxes.
#include "DQueryLists.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "ClipBuffer.h"
#include "DGdi.h"
#include "DHashTable.h"
#include "DRecSet.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DTextReport.h"
#include "owl/dc.h"

namespace {

template <class C>
TWindow* MakeControl(DDialogContext& context) {
  return new C(context);
}

// Whether two buffers hold the same bytes.
bool SameBytes(DClipboardBuffer& a, DClipboardBuffer& b) {
  unsigned n = a.GetBytesUsed();
  if (n != b.GetBytesUsed()) return false;
  if (n == 0) return true;
  return std::memcmp(a.DataPtr(), b.DataPtr(), n) == 0;
}

// The stored blob of record ids, or false when the value cannot be read.
bool StoredIds(DDialogContext& context, DBlobClipBuffer& ids) {
  if (!context.Request(ids)) return false;
  ids.SetReadPos(0);
  return true;
}

// The first word of a description.
std::string FirstWord(const char* text) {
  const char* p = text ? text : "";
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* start = p;
  while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  return std::string(start, p);
}

// An item's data given to LB_ADDSTRING / CB_ADDSTRING: the text, or for drawn items the record id itself.
LPARAM ItemArgument(bool drawn, const char* text, long id) {
  return drawn ? static_cast<LPARAM>(id) : reinterpret_cast<LPARAM>(text ? text : "");
}

}  // namespace

void RegisterQueryControls() {
  RegisterControl(122, MakeControl<DQueryListBox>);
  RegisterControl(129, MakeControl<DQueryComboBox>);
  RegisterControl(146, MakeControl<DEditQueryComboBox>);
}

// ---- DQueryItems ----

DQueryItems::~DQueryItems() { DropReport(); }

void DQueryItems::DropReport() {
  delete report;
  report = nullptr;
  drawn = nullptr;
  delete pages;
  pages = nullptr;
}

void DQueryItems::MakeReport(HWND control, bool drawnItems) {
  DropReport();
  if (!drawnItems) {
    report = new DTextReport(templateText.c_str(), static_cast<unsigned>(templateText.size()), source);
    return;
  }
  drawn = new DRectReport(source);
  report = drawn;
  if (control) {
    HDC dc = ::GetDC(control);
    int saved = ::SaveDC(dc);
    drawn->SetupDC(dc, 100, 0);
    if (DGdi* gdi = drawn->GetGdi()) gdi->SetupFonts(dc);
    ::RestoreDC(dc, saved);
    ::ReleaseDC(control, dc);
  }
  drawn->PlugCompile(templateText.c_str(), static_cast<unsigned>(templateText.size()));
  pages = new DPagedRect;
}

const char* DQueryItems::Output() { return report ? report->Plug() : ""; }

HDC DQueryItems::BeginOutput(HWND control) {
  if (!drawn || !control) return nullptr;
  HDC dc = ::GetDC(control);
  ::SaveDC(dc);
  drawn->SetupDC(dc, 100, 0);
  drawn->SetCurrentDC(dc);
  return dc;
}

void DQueryItems::EndOutput(HWND control, HDC dc) {
  if (!dc) return;
  drawn->SetCurrentDC(nullptr);
  ::RestoreDC(dc, -1);
  ::ReleaseDC(control, dc);
}

int DQueryItems::ReplaceItem(HWND control, int at, long id, bool drawnItems, UINT deleteMsg, UINT insertMsg,
                             UINT setDataMsg) {
  HDC dc = BeginOutput(control);
  const char* output = Output();
  if (drawnItems && pages) {
    pages->DeleteAt(at);
    pages->AddAt(new DPageRect(*reinterpret_cast<const DPageRect*>(output)), at);
  }
  ::SendMessageA(control, deleteMsg, static_cast<WPARAM>(at), 0);
  const int placed =
      static_cast<int>(::SendMessageA(control, insertMsg, static_cast<WPARAM>(at), ItemArgument(drawnItems, output, id)));
  if (placed >= 0 && !drawnItems) ::SendMessageA(control, setDataMsg, static_cast<WPARAM>(placed), id);
  EndOutput(control, dc);
  return placed;
}

void DQueryItems::Draw(const DRAWITEMSTRUCT& item) {
  if (!drawn || !pages || item.itemID == static_cast<UINT>(-1)) return;
  DRect* page = pages->At(static_cast<int>(item.itemID));
  HDC dc = item.hDC;
  int saved = ::SaveDC(dc);
  drawn->SetupDC(dc, 100, 0);
  ::SetViewportOrgEx(dc, item.rcItem.left, item.rcItem.top, nullptr);
  RECT r = item.rcItem;
  ::DPtoLP(dc, reinterpret_cast<POINT*>(&r), 2);
  COLORREF window = ::GetSysColor(COLOR_WINDOW);
  HBRUSH brush = ::CreateSolidBrush(window);
  HPEN pen = ::CreatePen(PS_SOLID, 0, window);
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
  if (page) page->Draw(dc);
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(brush);
  ::DeleteObject(pen);
  ::RestoreDC(dc, saved);
  if (item.itemState & ODS_SELECTED) {
    // The whole item XORed once with the highlight colour (as XORed with the window colour): the window shows the
    // highlight and the page's texts stay readable on it. One fill, so no pixel is turned twice.
    saved = ::SaveDC(dc);
    ::SetROP2(dc, R2_XORPEN);
    HBRUSH xorBrush = ::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT) ^ window);
    HGDIOBJ before = ::SelectObject(dc, xorBrush);
    ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    // Without a pen a rectangle fills to one pixel short of its right and bottom.
    ::Rectangle(dc, item.rcItem.left, item.rcItem.top, item.rcItem.right + 1, item.rcItem.bottom + 1);
    ::SelectObject(dc, before);
    ::DeleteObject(xorBrush);
    ::RestoreDC(dc, saved);
  }
}

// ---- DQueryListBox ----

DEFINE_RESPONSE_TABLE1(DQueryListBox, DListBox)
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
  EV_MESSAGE(WMU_TRANSFERFROM, WMUTransferFrom),
END_RESPONSE_TABLE;

DQueryListBox::DQueryListBox(DDialogContext& c) : DListBox(c) {}

bool DQueryListBox::IsDrawn() const {
  DWORD style = HWindow ? static_cast<DWORD>(::GetWindowLongA(HWindow, GWL_STYLE)) : Attr.Style;
  return (style & LBS_OWNERDRAWFIXED) && !(style & LBS_HASSTRINGS);
}

void DQueryListBox::SetDataSource(DRecSet* source) {
  items.source = source;
  // A report made before the source reads the new one.
  if (items.report) items.MakeReport(HWindow, IsDrawn());
}

void DQueryListBox::SetTemplate(std::string text) {
  items.templateText = std::move(text);
  items.MakeReport(HWindow, IsDrawn());
}

void DQueryListBox::ClearOwnList() {
  ClearList();
  if (items.pages) items.pages->Clear();
}

int DQueryListBox::SetItemHeightFixed(int height) {
  return SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0)) != LB_ERR ? 1 : 0;
}

int DQueryListBox::SelectedIndex() const {
  if (!IsMultipleSelection()) return GetSelIndex();
  int first = -1;
  return GetSelIndexes(&first, 1) == 1 ? first : -1;
}

void DQueryListBox::Refill() {
  transferred = true;
  if (!items.source || !items.report) return;
  DBlobClipBuffer saved;
  bool kept = GetCount() > 0 && GetSelectedData(saved);
  ClearOwnList();
  HDC dc = items.BeginOutput(HWindow);
  DRecSet* set = items.source;
  if (set->ExecuteQuery()) {
    set->Rewind();
    while (set->Skip(1)) AddItem(items.Output(), set->GetIndex());
  }
  items.EndOutput(HWindow, dc);
  if (kept) {
    saved.SetReadPos(0);
    SetSelectedData(saved);
  }
}

int DQueryListBox::AddItem(const char* output, long id) {
  if (!IsDataValid(id)) return -1;
  if (!IsDrawn()) return DListBox::AddItem(output, id);
  const auto* page = reinterpret_cast<const DPageRect*>(output);
  if (!items.pages || !page) return -1;
  items.pages->AddPage(new DPageRect(*page));
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, ItemArgument(true, nullptr, id)));
}

void DQueryListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  if (IsDrawn()) {
    if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) items.Draw(item);
    return;
  }
  DListBox::DrawItem(item);
}

int DQueryListBox::ReloadRecord(long id) {
  DRecSet* set = items.source;
  if (!set || !items.report || !set->ValidRecId(id)) return 0;
  int selected = SelectedIndex();
  long keep = selected >= 0 ? static_cast<long>(GetItemData(selected)) : set->GetInvalidRecId();
  if (!set->Goto(id)) return 0;
  int at = FindItemData(static_cast<unsigned long>(id));
  if (at < 0) return 0;
  items.ReplaceItem(HWindow, at, id, IsDrawn(), LB_DELETESTRING, LB_INSERTSTRING, LB_SETITEMDATA);
  SetSelection(FindItemData(static_cast<unsigned long>(keep)));
  return 1;
}

int DQueryListBox::SetSelectionFromQuery() {
  DRecSet* set = items.source;
  if (set && set->Valid()) {
    int at = FindItemData(static_cast<unsigned long>(set->GetIndex()));
    if (at >= 0) {
      SetSelection(at);
      return 1;
    }
  }
  int n = GetCount();
  if (n > 0) {
    if (IsMultipleSelection()) SendMessage(LB_SELITEMRANGE, FALSE, MAKELPARAM(0, n - 1));
    else SetSelIndex(-1);
  }
  return 0;
}

int DQueryListBox::LoadSelection() {
  int at = SelectedIndex();
  if (at < 0 || !items.source) return 0;
  long id = static_cast<long>(GetItemData(at));
  if (id < 0) return 0;
  return items.source->Goto(id) ? 1 : 0;
}

int DQueryListBox::CopySelection() {
  if (!LoadSelection()) return 0;
  DRecSet* set = items.source;
  DBinaryClipBuffer image;
  if (!set->PutInClipBuffer(image) || !set->Append()) return 0;
  image.SetReadPos(0);
  return set->GetFromClipBuffer(image) && set->Flush() ? 1 : 0;
}

void DQueryListBox::DeleteEntry(int index) {
  if (index < 0 || index >= GetCount()) return;
  long id = static_cast<long>(GetItemData(index));
  if (items.source && items.source->ValidRecId(id) && items.source->Goto(id)) items.source->Delete();
  DeleteString(index);
  if (items.pages) items.pages->DeleteAt(index);
}

int DQueryListBox::DeleteSelections() {
  int result = DListBox::DeleteSelections();
  SetSelectionFromQuery();
  return result;
}

void DQueryListBox::Move(int by) {
  int at = SelectedIndex();
  int other = at + by;
  if (at < 0 || other < 0 || other >= GetCount() || !items.source) return;
  long id = static_cast<long>(GetItemData(at));
  long neighbour = static_cast<long>(GetItemData(other));
  if (!items.source->Goto(id) || !items.source->Swap(neighbour)) return;
  Refill();
  SetSelection(other);
}

void DQueryListBox::MoveUp() { Move(-1); }
void DQueryListBox::MoveDown() { Move(1); }

LRESULT DQueryListBox::WMUTransferTo(WPARAM, LPARAM) {
  if (ShouldRefill()) Refill();
  DBlobClipBuffer ids;
  if (!StoredIds(context, ids)) return 0;
  return SetSelectedData(ids) ? 1 : 0;
}

LRESULT DQueryListBox::WMUTransferFrom(WPARAM, LPARAM) {
  DBlobClipBuffer stored;
  if (!StoredIds(context, stored)) return 0;
  DBlobClipBuffer shown;
  if (GetCount() > 0 && SelectedIndex() >= 0 && !GetSelectedData(shown)) return 0;
  if (SameBytes(stored, shown)) return 1;
  shown.SetReadPos(0);
  if (!context.Poke(shown)) return 0;
  ReportChange();
  return 1;
}

// ---- DQueryComboBox ----

DEFINE_RESPONSE_TABLE1(DQueryComboBox, DComboBox)
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
  EV_MESSAGE(WMU_TRANSFERFROM, WMUTransferFrom),
END_RESPONSE_TABLE;

DQueryComboBox::DQueryComboBox(DDialogContext& c) : DComboBox(c) {}

bool DQueryComboBox::IsDrawn() const {
  DWORD style = HWindow ? static_cast<DWORD>(::GetWindowLongA(HWindow, GWL_STYLE)) : Attr.Style;
  return (style & CBS_OWNERDRAWFIXED) && !(style & CBS_HASSTRINGS);
}

void DQueryComboBox::SetDataSource(DRecSet* source) {
  items.source = source;
  if (items.report) items.MakeReport(HWindow, IsDrawn());
}

void DQueryComboBox::SetTemplate(std::string text) {
  items.templateText = std::move(text);
  items.MakeReport(HWindow, IsDrawn());
}

void DQueryComboBox::ClearOwnList() {
  ClearList();
  if (items.pages) items.pages->Clear();
}

int DQueryComboBox::SetItemHeightFixed(int height) {
  bool list = SendMessage(CB_SETITEMHEIGHT, 0, height) != CB_ERR;
  bool field = SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), static_cast<LPARAM>(height * 1.2)) != CB_ERR;
  return list && field ? 1 : 0;
}

void DQueryComboBox::Refill() {
  if (!items.source || !items.report) return;
  transferred = true;
  int selected = GetSelIndex();
  long keep = selected >= 0 ? static_cast<long>(GetItemData(selected)) : items.source->GetInvalidRecId();
  bool had = selected >= 0;
  ClearOwnList();
  HDC dc = items.BeginOutput(HWindow);
  DRecSet* set = items.source;
  set->Rewind();
  while (set->Skip(1)) AddItem(items.Output(), set->GetIndex());
  items.EndOutput(HWindow, dc);
  SetSelIndex(had ? FindItemData(static_cast<unsigned long>(keep)) : -1);
}

int DQueryComboBox::AddItem(const char* output, long id) {
  if (!IsDataValid(id)) return -1;
  bool drawn = IsDrawn();
  if (drawn) {
    const auto* page = reinterpret_cast<const DPageRect*>(output);
    if (!items.pages || !page) return -1;
    items.pages->AddPage(new DPageRect(*page));
  }
  int at = static_cast<int>(SendMessage(CB_ADDSTRING, 0, ItemArgument(drawn, output, id)));
  if (at >= 0 && !drawn) SetItemData(at, id);
  return at;
}

void DQueryComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
  if (IsDrawn()) {
    if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) items.Draw(item);
    return;
  }
  DComboBox::DrawItem(item);
}

int DQueryComboBox::ReloadRecord(long id) {
  DRecSet* set = items.source;
  if (!set || !items.report || !set->ValidRecId(id)) return 0;
  int selected = GetSelIndex();
  long keep = selected >= 0 ? static_cast<long>(GetItemData(selected)) : set->GetInvalidRecId();
  if (!set->Goto(id)) return 0;
  int at = FindItemData(static_cast<unsigned long>(id));
  if (at < 0) return 0;
  items.ReplaceItem(HWindow, at, id, IsDrawn(), CB_DELETESTRING, CB_INSERTSTRING, CB_SETITEMDATA);
  SetSelIndex(FindItemData(static_cast<unsigned long>(keep)));
  return 1;
}

int DQueryComboBox::SetSelectionFromQuery() {
  DRecSet* set = items.source;
  if (set && set->Valid()) {
    int at = FindItemData(static_cast<unsigned long>(set->GetIndex()));
    if (at >= 0) {
      SetSelIndex(at);
      return 1;
    }
  }
  if (GetCount() > 0) SetSelIndex(-1);
  return 0;
}

int DQueryComboBox::LoadSelection() {
  int at = GetSelIndex();
  if (at < 0 || !items.source) return 0;
  long id = static_cast<long>(GetItemData(at));
  if (id < 0) return 0;
  return items.source->Goto(id) ? 1 : 0;
}

int DQueryComboBox::CopySelection() {
  if (!LoadSelection()) return 0;
  DRecSet* set = items.source;
  DBinaryClipBuffer image;
  if (!set->PutInClipBuffer(image) || !set->Append()) return 0;
  image.SetReadPos(0);
  return set->GetFromClipBuffer(image) && set->Flush() ? 1 : 0;
}

void DQueryComboBox::DeleteEntry(int index) {
  if (index < 0 || index >= GetCount()) return;
  long id = static_cast<long>(GetItemData(index));
  if (items.source && items.source->ValidRecId(id) && items.source->Goto(id)) items.source->Delete();
  DeleteString(index);
  if (items.pages) items.pages->DeleteAt(index);
}

int DQueryComboBox::DeleteSelections() {
  int at = GetSelIndex();
  if (at < 0) return 0;
  DeleteEntry(at);
  SetSelectionFromQuery();
  return 1;
}

LRESULT DQueryComboBox::WMUTransferTo(WPARAM, LPARAM) {
  if (ShouldRefill()) Refill();
  DBlobClipBuffer ids;
  if (!StoredIds(context, ids) || ids.GetBytesUsed() < 4) return 0;
  long id = 0;
  if (!ids.Get(id)) return 0;
  SetSelIndex(FindItemData(static_cast<unsigned long>(id)));
  return 1;
}

LRESULT DQueryComboBox::WMUTransferFrom(WPARAM, LPARAM) {
  DBlobClipBuffer stored;
  if (!StoredIds(context, stored)) return 0;
  // No chosen item is no id.
  DBlobClipBuffer shown;
  int at = GetSelIndex();
  if (at >= 0 && !shown.Put(static_cast<long>(GetItemData(at)))) return 0;
  if (SameBytes(stored, shown)) return 1;
  shown.SetReadPos(0);
  if (!context.Poke(shown)) return 0;
  ReportChange();
  return 1;
}

LRESULT DQueryComboBox::WMUSaveData(WPARAM, LPARAM buffer) {
  auto* out = reinterpret_cast<DClipboardBuffer*>(buffer);
  DBlobClipBuffer ids;
  long id = 0;
  bool has = StoredIds(context, ids) && ids.GetBytesUsed() >= 4 && ids.Get(id);
  return out->Put(has ? 1L : 0L) && out->Put(id) ? 1 : 0;
}

LRESULT DQueryComboBox::WMURestoreData(WPARAM, LPARAM buffer) {
  auto* in = reinterpret_cast<DClipboardBuffer*>(buffer);
  long has = 0, id = 0;
  if (!in->Get(has) || !in->Get(id)) return 0;
  DBlobClipBuffer ids;
  if (has && !ids.Put(id)) return 0;
  ids.SetReadPos(0);
  return context.Poke(ids) ? 1 : 0;
}

// ---- DEditQueryComboBox ----

DEFINE_RESPONSE_TABLE1(DEditQueryComboBox, DQueryComboBox)
  EV_NOTIFY_AT_CHILD(CBN_SELCHANGE, CBNSelChange),
  EV_NOTIFY_AT_CHILD(CBN_CLOSEUP, CBNCloseUp),
  EV_MESSAGE(WMU_KEYNOTIFY, WMUKeyNotify),
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
  EV_MESSAGE(WMU_SETPATTERN, WMUSetPattern),
  EV_WM_ENABLE,
END_RESPONSE_TABLE;

DEditQueryComboBox::DEditQueryComboBox(DDialogContext& c)
    : DQueryComboBox(c), stand(*this, "DMockQueryBtn", [this] { MockBtnCallBack(1); }) {
  std::string name = FirstWord(context.GetDescription(1));
  DDocument* doc = context.GetDocument();
  if (name.empty() || !doc) return;
  DContext found(doc, ::Hash(name.c_str()));
  if (found.Valid()) stand.companionId = found.GetId();
}

void DEditQueryComboBox::SetupWindow() {
  DQueryComboBox::SetupWindow();
  stand.Setup(GetDialog());
  HWND companion = Companion();
  stand.NotifyKeys();
  // Closed: the companion and the button stand in for the combo box.
  if (companion) {
    stand.MoveTo(companion, stand.companionRect, true);
    ::ShowWindow(companion, SW_SHOW);
    editShown = true;
  }
  EnableMockBtn();
  DisableCombo();
}

void DEditQueryComboBox::EnableMockBtn() { stand.ShowButton(); }

void DEditQueryComboBox::DisableMockBtn() { stand.HideButton(); }

void DEditQueryComboBox::EnableEditField() {
  if (!Companion()) return;
  editShown = true;
  stand.ShowCompanion();
}

void DEditQueryComboBox::DisableEditField() {
  stand.HideCompanion();
  ::SetFocus(HWindow);
  editShown = false;
}

void DEditQueryComboBox::EnableCombo() {
  comboShown = true;
  stand.MoveTo(HWindow, stand.comboRect, true);
  ShowWindow(SW_SHOW);
  ::UpdateWindow(HWindow);
}

void DEditQueryComboBox::DisableCombo() {
  comboShown = false;
  ShowList(false);
  stand.MoveTo(HWindow, stand.hiddenRect, false);
  ShowWindow(SW_HIDE);
}

bool DEditQueryComboBox::ShouldEnableEditField() { return SendMessage(CB_GETDROPPEDSTATE) == 0; }

void DEditQueryComboBox::ConditionalEnable() {
  if (!stand.companionId) return;
  bool closed = ShouldEnableEditField();
  if (closed && !editShown) {
    DisableCombo();
    EnableEditField();
    EnableMockBtn();
  } else if (!closed && editShown) {
    DisableMockBtn();
    DisableEditField();
    EnableCombo();
  }
}

int DEditQueryComboBox::MockBtnCallBack(int pressed) {
  if (!pressed) return 0;
  DisableMockBtn();
  DisableEditField();
  EnableCombo();
  // A press on the combo box's own arrow opens its list.
  stand.PressArrow(MK_LBUTTON);
  return 0;
}

LRESULT DEditQueryComboBox::WMUKeyNotify(WPARAM key, LPARAM) {
  if (key != VK_DOWN && key != VK_UP) return 0;
  DisableMockBtn();
  DisableEditField();
  EnableCombo();
  ShowList(true);
  return 1;
}

void DEditQueryComboBox::CBNSelChange() {
  DQueryComboBox::CBNSelChange();
  ConditionalEnable();
}

void DEditQueryComboBox::CBNCloseUp() { ConditionalEnable(); }

LRESULT DEditQueryComboBox::WMUTransferTo(WPARAM w, LPARAM l) {
  DQueryComboBox::WMUTransferTo(w, l);
  // A companion that comes after the combo box in the template was not bound yet at set-up.
  stand.NotifyKeys();
  ConditionalEnable();
  return 0;
}

LRESULT DEditQueryComboBox::WMUManipulate(WPARAM w, LPARAM l) {
  LRESULT r = DQueryComboBox::WMUManipulate(w, l);
  // An unavailable control takes its stand-ins with it: the companion and the button are parked and hidden,
  // and come back where they stood when it is available again.
  DDialog* d = GetDialog();
  const bool gone = d && d->AvailabilityTest(context) == 2;
  if (gone && !unavailable) {
    unavailable = true;
    DisableMockBtn();
    stand.HideCompanion();
  } else if (!gone && unavailable) {
    unavailable = false;
    if (!comboShown) {
      if (HWND companion = editShown ? Companion() : nullptr) {
        stand.MoveTo(companion, stand.companionRect, true);
        ::ShowWindow(companion, SW_SHOW);
      }
      EnableMockBtn();
    }
  }
  // The availability pass shows the control; while the companion and the button stand in it stays hidden (its
  // own visible style is read: the dialog may not be shown yet).
  if (!comboShown && HWindow && (::GetWindowLongA(HWindow, GWL_STYLE) & WS_VISIBLE)) ShowWindow(SW_HIDE);
  return r;
}

LRESULT DEditQueryComboBox::WMUSetPattern(WPARAM, LPARAM value) {
  pattern = static_cast<long>(value);
  return 1;
}

void DEditQueryComboBox::EvEnable(bool on) {
  stand.EnableButton(on);
  DefaultProcessing();
}
