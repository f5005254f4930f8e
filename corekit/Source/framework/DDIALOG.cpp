// DDialog and the control factory.
#include "DDIALOG.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "DApplication.h"
#include "DControls.h"
#include "DEdits.h"
#include "DHashTable.h"
#include "DTextReport.h"
#include "Log.h"

// Runs a property page whose child controls are bound to document symbols by control id. Setup
// offers the child windows back to the page through WMU_INITCONTROL; InitControl looks the id up
// in the document, and the factory at the end picks a creator by the context's code. Values,
// availability and save or restore then travel to the children as WMU_ messages, while the
// validator decides what is allowed. Order matters: controls are bound before values are loaded,
// and values are loaded before they are saved for Cancel. The flag below is shared by all dialogs;
// clearing it ends a ForEachControl walk early.
bool DDialog::bForEachControlContinue = true;

DEFINE_RESPONSE_TABLE1(DDialog, TPropertyPage)
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_COMMAND(IDHELP, Help),
  EV_WM_DESTROY,
  PLN_EV_(Message, WM_PARENTNOTIFY, 0, 0, return self_.DefaultProcessing();),
  EV_WM_SHOWWINDOW,
  EV_WM_DRAWITEM,
  EV_MESSAGE(WM_NCLBUTTONDOWN, EvNCLButtonDown),
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_MESSAGE(WM_NCPAINT, EvNCPaint),
  EV_MESSAGE(WM_NCACTIVATE, EvNCActivate),
  EV_MESSAGE(WMU_RESTOREALLDATA, WMURestoreAllData),
  EV_MESSAGE(WMU_INITCONTROL, WMUInitControl),
  EV_MESSAGE(WMU_CANNOTTAB, WMUCannotTab),
END_RESPONSE_TABLE;

DDialog::DDialog(DDocument* document, TWindow* parent, const char* resourceName, DValidator* validator,
                 TModule* module)
    : TPropertyPage(parent, TResId(resourceName), module), document(document), validator(validator) {
  // An integer resource id travels inside the pointer itself, so reading it as text would touch an
  // invalid address; dialogName is set just for real strings.
  if (resourceName && !IS_INTRESOURCE(resourceName)) dialogName = resourceName;
  // A validator passed in stays the caller's and must outlive the dialog; one made here is marked
  // as owned, and the destructor deletes it.
  if (!this->validator) {
    this->validator = new DValidator;
    ownsValidator = true;
  }
}

DDialog::~DDialog() {
  // A window still open is closed while the object is whole, so its controls go as on any close.
  if (HWindow && ::IsWindow(HWindow)) Destroy(IDCANCEL);
  captionHelp.End();
  if (ownsValidator) delete validator;
  validator = nullptr;
  if (Parent && Parent->HWindow && ::IsWindow(Parent->HWindow)) Parent->UpdateWindow();
}

bool DDialog::CanPageClose() { return CanClose(); }

// ---- values by id ----

int DDialog::PeekInt(int id) const { return document ? document->PeekInt(id) : 0; }
long DDialog::PeekLong(int id) const { return document ? document->PeekLong(id) : 0; }
double DDialog::PeekDouble(int id) const { return document ? document->PeekDouble(id) : 0.0; }
TJulian DDialog::PeekJulian(int id) const { return document ? document->PeekJulian(id) : TJulian(); }
std::string DDialog::PeekString(int id) const { return document ? document->PeekString(id) : std::string(); }
HVector DDialog::PeekVector(int id) const { return document ? document->PeekVector(id) : nullptr; }

namespace {

// Pokes through the bound control of the id (refreshing it), else into the document by id.
template <class Through, class ById>
bool PokeBoundOrDocument(DDialog& dialog, int id, Through through, ById byId) {
  if (DDialogContext* context = dialog.GetContext(id)) {
    through(*context);
    // The result of the transfer is ignored: once a bound control is found the poke reports true.
    // Without one, the result is the document's own, or false when there is no document.
    dialog.TransferToControl(*context);
    return true;
  }
  DDocument* doc = dialog.GetDocument();
  return doc && byId(*doc);
}

}  // namespace

bool DDialog::PokeInt(int id, int value) {
  return PokeBoundOrDocument(*this, id, [&](DDialogContext& c) { c.PokeInt(value); },
                             [&](DDocument& d) { return d.PokeInt(id, value); });
}

bool DDialog::PokeLong(int id, long value) {
  return PokeBoundOrDocument(*this, id, [&](DDialogContext& c) { c.PokeLong(value); },
                             [&](DDocument& d) { return d.PokeLong(id, value); });
}

bool DDialog::PokeDouble(int id, double value) {
  return PokeBoundOrDocument(*this, id, [&](DDialogContext& c) { c.PokeDouble(value); },
                             [&](DDocument& d) { return d.PokeDouble(id, value); });
}

bool DDialog::PokeJulian(int id, TJulian value) {
  return PokeBoundOrDocument(*this, id, [&](DDialogContext& c) { c.PokeJulian(value); },
                             [&](DDocument& d) { return d.PokeJulian(id, value); });
}

bool DDialog::PokeString(int id, const char* value) {
  return PokeBoundOrDocument(*this, id, [&](DDialogContext& c) { c.PokeString(value); },
                             [&](DDocument& d) { return d.PokeString(id, value); });
}

bool DDialog::PokeString(int id, const std::string& value) { return PokeString(id, value.c_str()); }

// Unlike the other pokes this one goes past any bound control, so a control showing the vector is
// not refreshed by it.
bool DDialog::PokeVector(int id, const HVector value) { return document && document->PokeVector(id, value); }

// ---- contexts and focus ----

DDialogContext* DDialog::GetContext(int id) const {
  // Before the window exists there is no item to find, so pokes made that early fall through to
  // the document.
  HWND item = HWindow ? ::GetDlgItem(HWindow, id) : nullptr;
  return item ? GetContext(item) : nullptr;
}

DDialogContext* DDialog::GetContext(HWND window) const {
  // A window that does not handle the message normally answers 0, which arrives here as a null
  // context; callers must test for it.
  if (!window || !::IsWindow(window)) return nullptr;
  // Messages never leave the process: the reply is the address of the control's own context.
  return reinterpret_cast<DDialogContext*>(::SendMessageA(window, WMU_GETCONTEXT, 0, 0));
}

bool DDialog::SetFocusToControl(DContext& context) { return SetFocusToControl(context.GetId()); }

bool DDialog::SetFocusToControl(int id) {
  HWND item = HWindow ? ::GetDlgItem(HWindow, id) : nullptr;
  return item && SetFocusToControl(item);
}

// The move is posted, so true means it was queued and the focus changes after the current message
// is done. The final 1 tells WM_NEXTDLGCTL that the first argument is a window handle, not a
// direction.
bool DDialog::SetFocusToControl(HWND window) {
  if (!HWindow || !window || !::IsWindow(window)) return false;
  return PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), 1);
}

namespace {

struct ForEachArgs {
  unsigned message;
};

// The enumeration also reaches windows nested inside controls, and the message goes to the
// immediate parent of each. For the inner edit of a combo box that is the combo box, not the page.
BOOL CALLBACK OfferToParent(HWND window, LPARAM data) {
  const auto* args = reinterpret_cast<const ForEachArgs*>(data);
  HWND parent = ::GetParent(window);
  if (parent) ::SendMessageA(parent, args->message, reinterpret_cast<WPARAM>(parent), reinterpret_cast<LPARAM>(window));
  return DDialog::bForEachControlContinue ? TRUE : FALSE;
}

}  // namespace

void DDialog::ForEachControl(unsigned message) {
  // Set again for every walk, since an earlier one may have been stopped. The arguments can live
  // on the stack because EnumChildWindows returns after the last callback.
  bForEachControlContinue = true;
  if (!HWindow) return;
  ForEachArgs args{message};
  ::EnumChildWindows(HWindow, OfferToParent, reinterpret_cast<LPARAM>(&args));
}

void DDialog::FreeControlObjects() {
  // The children are gathered first so that none is deleted while ForEach is still walking the
  // child list.
  std::vector<TWindow*> objects;
  ForEach([&](TWindow& child) { objects.push_back(&child); });
  for (TWindow* child : objects) delete child;
}

// Null when the running application is not a DApplication.
DApplication* DDialog::GetApplication() const { return dynamic_cast<DApplication*>(TApplication::Current()); }

void DDialog::UseHelpBtn(bool use) { captionHelp.Use(HWindow, use); }

LRESULT DDialog::EvNCLButtonDown(WPARAM, LPARAM screenPoint) {
  POINT p{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  // A press that the caption help button takes is not passed on, so Windows does not also start
  // dragging the window.
  if (captionHelp.NCLButtonDown(HWindow, p)) return 0;
  return DefaultProcessing();
}

void DDialog::EvMouseMove(UINT, const TPoint& point) {
  captionHelp.MouseMove(HWindow, point);
  DefaultProcessing();
}

void DDialog::EvLButtonDown(UINT, const TPoint& point) {
  if (!captionHelp.IsHelpMode()) {
    DefaultProcessing();
    return;
  }
  // Help mode ends before the lookup, so one click asks for one help and the next click is an
  // ordinary one. The click itself is not passed on to the window.
  captionHelp.End();
  ContextHelpAt(point.x, point.y);
}

LRESULT DDialog::EvNCPaint(WPARAM, LPARAM) {
  // The default handler draws the caption first; the help button goes on top and would be painted
  // over in the other order.
  LRESULT r = DefaultProcessing();
  captionHelp.Paint(HWindow);
  return r;
}

// Activation redraws the caption, so the button is drawn again after it. TRUE lets Windows carry
// on with the change of active state.
LRESULT DDialog::EvNCActivate(WPARAM, LPARAM) {
  DefaultProcessing();
  captionHelp.Paint(HWindow);
  return TRUE;
}

// ---- the virtual operations ----

HWND DDialog::GetDlgItem(int id) const { return HWindow ? ::GetDlgItem(HWindow, id) : nullptr; }

// The dialog borrows this pointer and CanClose uses it to fetch the value of the control being
// edited. DestroyControls clears it before the control objects are deleted.
void DDialog::EnterContext(DDialogContext& context) { currentContext = &context; }
void DDialog::ExitContext(DDialogContext&) { currentContext = nullptr; }

void DDialog::HelpContext(unsigned long, bool) {}
void DDialog::HelpControl(DDialogContext& context) { HelpContext(static_cast<unsigned long>(context.GetId()), true); }

void DDialog::ContextHelpAt(int x, int y) {
  if (!HWindow) return;
  HWND child = ChildWindowFromPoint(TPoint(x, y));
  // The point is in client coordinates; the search gives the dialog itself when no child lies
  // there, which counts as no control.
  if (!child || child == HWindow) return;
  if (DDialogContext* context = GetContext(child)) HelpControl(*context);
}

bool DDialog::SetItemText(int id, const char* text) {
  HWND item = GetDlgItem(id);
  if (!item) return false;
  ::SendMessageA(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  return true;
}

bool DDialog::InitControl(int id, HWND window) {
  if (!document) return false;
  DDataManager* holder = nullptr;
  // DeepLookup also fills in holder, the data manager the symbol was found in; BindControl needs
  // both and refuses when either is missing.
  DSym* sym = document->DeepLookup(id, holder);
  return BindControl(window, holder, sym);
}

// Makes the control object for an existing child window and returns false if there is no symbol,
// no creator or Create fails. On a failed Create the object is deleted here; on success it remains
// until FreeControlObjects deletes it.
bool DDialog::BindControl(HWND window, DDataManager* holder, DSym* sym) {
  if (!sym || !holder) return false;
  DContext bound(holder, sym);
  DDialogContext context(this, window, bound, 0);
  TWindow* control = MakeControl(context);
  if (!control) return false;
  if (!control->Create()) {
    delete control;
    return false;
  }
  context.SetControlObject(control);
  // The control keeps its own copy: the adjustments of SetupControl go to that copy, so they hold.
  DDialogContext* own = GetContext(window);
  // The local context dies with this call, so changes belong in the control's copy. The local one
  // serves just when the window gives no context, or gives one that belongs to another dialog.
  if (own && own->GetDialog() == this) {
    own->SetControlObject(control);
    SetupControl(*own);
  } else {
    SetupControl(context);
  }
  return true;
}

TWindow* DDialog::MakeControl(DDialogContext& context) {
  return context.Valid() ? GetDDialogControlManager()->Make(context) : nullptr;
}

void DDialog::SetupControl(DDialogContext&) {}

void DDialog::SendToChildren(UINT message, LPARAM lParam, bool windowedOnly) {
  ForEach([&](TWindow& child) {
    if (windowedOnly && !child.HWindow) return;
    if (child.HWindow) ::SendMessageA(child.HWindow, message, 0, lParam);
  });
}

void DDialog::TransferAllToControls() {
  if (HWindow) SendToChildren(WMU_TRANSFERTO, 0, true);
}

void DDialog::TransferAllFromControls() {
  if (HWindow) SendToChildren(WMU_TRANSFERFROM, 0, false);
}

// The three overloads end in the one taking a context, which is true when the control answers the
// message with a nonzero value. An id or window without a context gives false.
bool DDialog::TransferToControl(HWND window) {
  DDialogContext* context = GetContext(window);
  return context && TransferToControl(*context);
}

bool DDialog::TransferToControl(int id) {
  DDialogContext* context = GetContext(id);
  return context && TransferToControl(*context);
}

bool DDialog::TransferToControl(DDialogContext& context) {
  HWND w = context.GetControlWindow();
  return w && ::IsWindow(w) && ::SendMessageA(w, WMU_TRANSFERTO, 0, 0) != 0;
}

bool DDialog::TransferFromControl(HWND window) {
  DDialogContext* context = GetContext(window);
  return context && TransferFromControl(*context);
}

bool DDialog::TransferFromControl(int id) {
  DDialogContext* context = GetContext(id);
  return context && TransferFromControl(*context);
}

bool DDialog::TransferFromControl(DDialogContext& context) {
  HWND w = context.GetControlWindow();
  return w && ::IsWindow(w) && ::SendMessageA(w, WMU_TRANSFERFROM, 0, 0) != 0;
}

// Returns the wish it was given, even if the context is not valid and nothing was changed; Hide
// does the same.
bool DDialog::Gray(DDialogContext& context, bool gray) {
  if (context.Valid()) ::EnableWindow(context.GetControlWindow(), gray ? FALSE : TRUE);
  return gray;
}

namespace {

bool IsGroupBox(HWND window) {
  char cls[16] = "";
  ::GetClassNameA(window, cls, sizeof cls);
  // The button kind is a number in the low style bits, not a flag of its own, so it is masked out
  // and compared as a whole.
  return std::strcmp(cls, "Button") == 0 && (::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The unnamed labels drawn inside a group box belong to it: no id reaches them, so they go and come with it.
void ShowLabelsInside(HWND group, int show) {
  RECT box{};
  ::GetWindowRect(group, &box);
  for (HWND child = ::GetWindow(::GetParent(group), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char cls[16] = "";
    ::GetClassNameA(child, cls, sizeof cls);
    // An id of -1 is the usual mark of a label that code does not address; labels with an id keep
    // their own visibility.
    if (child == group || std::strcmp(cls, "Static") != 0 || ::GetDlgCtrlID(child) != -1) continue;
    RECT r{};
    ::GetWindowRect(child, &r);
    // A label must lie entirely within the box, edges included; one that sticks out by a pixel is
    // left as it is.
    if (r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom) ::ShowWindow(child, show);
  }
}

// How far round a control the page may draw for it (a rule's status frame is 2 pixels wide).
constexpr int kAroundControl = 4;

bool IsStatic(HWND window) {
  char cls[16] = "";
  ::GetClassNameA(window, cls, sizeof cls);
  return std::strcmp(cls, "Static") == 0;
}

bool IsLabel(HWND window) { return IsStatic(window) && ::GetWindowTextLengthA(window) > 0; }

// Gives screen coordinates, so rectangles from here can be compared with each other but must be
// mapped before they are used for drawing in the parent.
RECT PlaceOf(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

// A control starts on a label's line when its top is within a line of the label's (a combo box's rectangle may
// reach down over its list).
bool OnLineOf(const RECT& label, const RECT& control) {
  const int line = label.bottom - label.top;
  // For a label from 100 to 113 the line is 13, so control tops from 87 to 113 count as its line
  // and 114 does not.
  return control.top >= label.top - line && control.top <= label.top + line;
}

// A label that ends a label's fields on its line: another field's label (its text ends with a colon) or
// another unnamed one; a marker between fields does not.
bool EndsFieldsOf(HWND window) {
  if (!IsLabel(window)) return false;
  if (::GetDlgCtrlID(window) == -1) return true;
  char text[256] = "";
  ::GetWindowTextA(window, text, sizeof text);
  const size_t n = std::strlen(text);
  return n > 0 && text[n - 1] == ':';
}

// Whether any control (not a label nor a group box) of the dialog is shown whose top is within the given band
// and which overlaps [left, right).
bool AnyShownIn(HWND parent, int left, int right, int top, int bottom) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = PlaceOf(child);
    if (IsStatic(child) || IsGroupBox(child) || r.top < top || r.top > bottom || r.right <= left || r.left >= right) continue;
    // The style bit tells whether the control itself is meant to be shown. IsWindowVisible would
    // also say no for every control while the page is hidden, and labels would vanish with it.
    if (::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) return true;
  }
  return false;
}

// A field with no label on its line may have labels just above it (a caption, column headings): an unnamed label
// with no field on its own line names the fields that start on the line below it, under its width; it is shown
// while one of them is.
void ShowLabelAbove(HWND control) {
  HWND parent = ::GetParent(control);
  const RECT box = PlaceOf(control);
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!IsLabel(child) || ::GetDlgCtrlID(child) != -1) continue;
    const RECT r = PlaceOf(child);
    const int line = r.bottom - r.top;
    // The field must start no higher than the label's bottom and at most one label height below
    // it, and overlap its width. For a label from 20 to 33, tops from 33 to 46 qualify.
    if (box.top < r.bottom || box.top > r.bottom + line || box.right <= r.left || box.left >= r.right) continue;
    bool ownLine = false;  // a field on the label's own line makes it that field's
    for (HWND other = ::GetWindow(parent, GW_CHILD); other && !ownLine; other = ::GetWindow(other, GW_HWNDNEXT)) {
      const RECT o = PlaceOf(other);
      ownLine = !IsStatic(other) && !IsGroupBox(other) && o.left >= r.right && OnLineOf(r, o);
    }
    if (ownLine) continue;
    // The whole band is asked again, not just the control that changed: a heading over two columns
    // stays while either of the fields below it is shown.
    const bool shown = AnyShownIn(parent, r.left, r.right, r.bottom, r.bottom + line);
    // ShowWindow is called just when the state differs, which spares needless redrawing during
    // availability tests that change nothing.
    if (((::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0) != shown) ::ShowWindow(child, shown ? SW_SHOWNA : SW_HIDE);
  }
}

// An unnamed label names the fields on its line to its right, up to the next label of other fields there. It is
// shown while one of them is, so a label never stands before an empty place; a label with no field on its line
// (a heading, a note) is left alone, and a field whose nearest label has an id is left to that id's rules.
void ShowLineLabelOf(HWND control) {
  HWND parent = ::GetParent(control);
  const RECT box = PlaceOf(control);
  HWND label = nullptr;
  RECT place{};
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!IsLabel(child)) continue;
    const RECT r = PlaceOf(child);
    // Of the labels on the line that end at or before the field's left edge, the one reaching
    // furthest right wins. Labels with an id take part too, so that such a label can claim the
    // field and stop the search for an unnamed one.
    if (r.right > box.left || !OnLineOf(r, box) || (label && r.right <= place.right)) continue;
    label = child;
    place = r;
  }
  if (!label) {
    ShowLabelAbove(control);
    return;
  }
  if (::GetDlgCtrlID(label) != -1) return;
  // Say the label spans 10 to 50, two edits start at 55 and 105, and the next label starts at 160.
  // Then end is 160 and both edits count: hiding the first keeps the label while the second is
  // shown. With no further label the limit stays open.
  int end = INT_MAX;  // the left edge of the next label of other fields on the line
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = PlaceOf(child);
    // The template argument is spelled out because a RECT holds LONG values, and min cannot deduce
    // one type from int and long.
    if (child != label && r.left >= box.right && EndsFieldsOf(child) && OnLineOf(place, r)) end = std::min<int>(end, r.left);
  }
  bool shown = false;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child && !shown; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = PlaceOf(child);
    if (IsStatic(child) || IsGroupBox(child) || r.left < place.right || r.left >= end || !OnLineOf(place, r)) continue;
    shown = (::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0;
  }
  if (((::GetWindowLongA(label, GWL_STYLE) & WS_VISIBLE) != 0) != shown) ::ShowWindow(label, shown ? SW_SHOWNA : SW_HIDE);
}

// The area a control leaves is repainted beyond its own rectangle, so that nothing drawn round it (a rule's
// status frame) stays where the control was.
void RepaintAround(HWND control) {
  HWND parent = ::GetParent(control);
  // The screen rectangle is mapped into the parent's client area, which is what InvalidateRect
  // expects, and then widened by kAroundControl on each side.
  RECT r = PlaceOf(control);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  r.left -= kAroundControl;
  r.top -= kAroundControl;
  r.right += kAroundControl;
  r.bottom += kAroundControl;
  ::InvalidateRect(parent, &r, TRUE);
}

}  // namespace

bool DDialog::Hide(DDialogContext& context, bool hide) {
  if (!context.Valid()) return hide;
  HWND control = context.GetControlWindow();
  // Read before ShowWindow changes it; afterwards a control that was already hidden could not be
  // told from one that has just gone, and each availability test would repaint its place.
  const bool wasShown = control && (::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
  ::ShowWindow(control, hide ? SW_HIDE : SW_SHOWNA);
  if (!control || !::GetParent(control)) return hide;
  if (hide && wasShown) RepaintAround(control);
  // A group box takes its inner labels along and a field settles the label beside or above it. A
  // static control affects no other window. This runs after ShowWindow because the label search
  // reads the control's new state.
  if (IsGroupBox(control))
    ShowLabelsInside(control, hide ? SW_HIDE : SW_SHOWNA);
  else if (!IsStatic(control))
    ShowLineLabelOf(control);
  return hide;
}

void DDialog::HideTest(int id) {
  if (HWND item = GetDlgItem(id)) ::SendMessageA(item, WMU_MANIPULATE, 0, 0);
}

void DDialog::HideTestAll() {
  // Until SetupWindow sets availabilityEnabled this does nothing, so value changes during loading
  // do not start tests on half-filled controls. HideTest for a single id has no such gate.
  if (availabilityEnabled && HWindow) SendToChildren(WMU_MANIPULATE, 0, true);
}

bool DDialog::ValidateAll() {
  if (!HWindow) return true;
  // Handles are gathered first because validating may run other code that closes windows;
  // GetContext checks that a handle is still a window before it sends to it.
  std::vector<HWND> windows;
  ForEach([&](TWindow& child) {
    if (child.HWindow && ::IsWindow(child.HWindow)) windows.push_back(child.HWindow);
  });
  for (HWND w : windows) {
    DDialogContext* context = GetContext(w);
    if (!context) continue;
    if (!Validate(*context)) {
      // The first refusal ends the check and moves the focus to that control at once, if the
      // dialog and the control still exist. Children without a context are passed over.
      if (HWindow && ::IsWindow(w)) ::SendMessageA(HWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(w), 1);
      return false;
    }
  }
  return true;
}

bool DDialog::EditsStand() {
  if (!HWindow) return true;
  DOnFlyValidEdit* refused = nullptr;
  ForEach([&](TWindow& child) {
    // ForEach has no early exit here, so once an edit has refused, the rest are skipped by leaving
    // edit null. Hidden or disabled edits are not asked, since the user could not correct them.
    auto* edit = refused ? nullptr : dynamic_cast<DOnFlyValidEdit*>(&child);
    if (edit && edit->HWindow && ::IsWindowVisible(edit->HWindow) && ::IsWindowEnabled(edit->HWindow) &&
        !edit->OnLeavingValidated())
      refused = edit;
  });
  // The refusing edit's CanClose has the last word and runs after the walk, so whatever it does
  // cannot disturb the child list during ForEach.
  return !refused || refused->CanClose();
}

// With no validator the checks allow everything, and AvailabilityTest gives 0, which
// ManipulateControl takes as shown and enabled.
bool DDialog::Validate(DDialogContext& context) { return !validator || validator->Validate(context, this); }

int DDialog::AvailabilityTest(DDialogContext& context) { return validator ? validator->AvailabilityTest(context) : 0; }

bool DDialog::IsDataValid(DDialogContext& context, long value) {
  return !validator || validator->IsDataValid(context, value);
}

bool DDialog::IsTypecodeValid(DDialogContext& context, int code) {
  return !validator || validator->IsTypecodeValid(context, code);
}

void DDialog::ControlChange(DDialogContext&) {
  // One changed value can decide whether other controls are available, so the children are tested
  // again rather than just the one that changed.
  if (HWindow) HideTestAll();
}

// Code 2 hides the control and leaves its enabled state alone; 1 shows it grayed; any other value
// shows it enabled. The test is made by this dialog, but the change is applied by the dialog the
// context belongs to, so an override of Hide or Gray there takes effect.
void DDialog::ManipulateControl(DDialogContext& context) {
  int code = AvailabilityTest(context);
  DDialog* owner = context.GetDialog() ? context.GetDialog() : this;
  if (code == 2) {
    owner->Hide(context, true);
    return;
  }
  owner->Hide(context, false);
  owner->Gray(context, code == 1);
}

int DDialog::ReportValidationError(DDialogContext& context, int code) {
  int result = validator ? validator->ReportValidationError(context, code, this) : 0;
  HWND w = context.GetControlWindow();
  // The focus goes back to the control after the report, and just if the report has left both
  // windows in place.
  if (HWindow && w && ::IsWindow(w)) ::SendMessageA(HWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(w), 1);
  return result;
}

bool DDialog::BnClicked(DDialogContext&) { return false; }
void DDialog::DoubleClick(DDialogContext&) {}
void DDialog::ControlError(DDialogContext&) {}

void DDialog::UpdateCaption() {
  if (!HWindow) return;
  // captionText keeps the title from setup and is not overwritten by the result, so each update
  // starts from the same text with the document's present values.
  DTextReport report(captionText.c_str(), 0, document);
  const char* text = report.Plug();
  ::SetWindowTextA(HWindow, text ? text : "");
}

// The text of item 10 is either a number or a symbol name. "1200" gives 1200, while "12a" stops at
// the letter and is hashed as a name, giving that symbol's id or 0.
int DDialog::GetHelpContext() {
  HWND item = GetDlgItem(10);
  if (!item) return 0;
  char text[128];
  ::GetWindowTextA(item, text, sizeof text);
  char* end = nullptr;
  unsigned long number = std::strtoul(text, &end, 10);
  // A leading sign is ruled out by hand because strtoul accepts one and would turn "-1" into a
  // huge number.
  if (end != text && *end == 0 && text[0] != '-' && text[0] != '+') return static_cast<int>(number);
  if (!document || !text[0]) return 0;
  DContext found(document, ::Hash(text));
  return found.Valid() ? found.GetId() : 0;
}

void DDialog::SaveAllData() {
  if (HWindow) SendToChildren(WMU_SAVEDATA, reinterpret_cast<LPARAM>(static_cast<DClipboardBuffer*>(&saveBuffer)), false);
}

void DDialog::RestoreAllData() {
  if (!HWindow) return;
  // Reset comes before the children are asked to restore from the same buffer that SaveAllData
  // handed them. Both walks go through SendToChildren with the same filter, so the children are
  // visited in child list order both times.
  saveBuffer.Reset();
  SendToChildren(WMU_RESTOREDATA, reinterpret_cast<LPARAM>(static_cast<DClipboardBuffer*>(&saveBuffer)), false);
}

bool DDialog::EnableTest() { return true; }

// Gives a group with no choice its first button. With A and C starting groups A, B and C, D, and
// just D checked: reaching C sets A, because B was not checked, and at the end chosen is true, so
// C is left alone.
void DDialog::SetRadioButtons() {
  std::vector<HWND> radios;
  ForEach([&](TWindow& child) {
    if (child.HWindow && (::SendMessageA(child.HWindow, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
      radios.push_back(child.HWindow);
  });
  HWND first = nullptr;
  bool chosen = false;
  for (HWND r : radios) {
    if (::GetWindowLongA(r, GWL_STYLE) & WS_GROUP) {
      // chosen does not cover the group's first button; if that one is already checked, setting it
      // again changes nothing.
      if (first && !chosen) ::SendMessageA(first, BM_SETCHECK, 1, 0);
      first = r;
      chosen = false;
      continue;
    }
    if (!first) first = r;
    if (::SendMessageA(r, BM_GETCHECK, 0, 0)) chosen = true;
  }
  // The last group has no following WS_GROUP button to close it, so it is settled here.
  if (first && !chosen && !::SendMessageA(first, BM_GETCHECK, 0, 0)) ::SendMessageA(first, BM_SETCHECK, 1, 0);
}

LRESULT DDialog::WMURestoreAllData(WPARAM, LPARAM) {
  RestoreAllData();
  return 1;
}

LRESULT DDialog::WMUInitControl(WPARAM, LPARAM child) {
  HWND window = reinterpret_cast<HWND>(child);
  // Windows nested in a control have another parent and are turned away, so an id inside a control
  // cannot be mistaken for one of the page's own.
  if (!window || ::GetParent(window) != HWindow) return 0;
  return InitControl(::GetDlgCtrlID(window), window) ? 1 : 0;
}

// The answer is inverted to fit the message: 1 means the focus may not leave, because CanClose
// refused.
LRESULT DDialog::WMUCannotTab(WPARAM, LPARAM) { return CanClose() ? 0 : 1; }

void DDialog::SetupWindow() {
  // Keeps HideTestAll quiet until every control is bound and filled; the full test runs once at
  // the end.
  availabilityEnabled = false;
  TPropertyPage::SetupWindow();
  ForEachControl(WMU_INITCONTROL);
  int length = ::GetWindowTextLengthA(HWindow);
  // One extra character makes room for the terminating zero that GetWindowText writes; the resize
  // below drops it from the title again.
  std::string title(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  ::GetWindowTextA(HWindow, title.data(), length + 1);
  title.resize(static_cast<size_t>(length > 0 ? length : 0));
  captionText = title;
  UpdateCaption();
  TransferAllToControls();
  // Saved after loading, so Cancel goes back to the values the page opened with, and before
  // SetRadioButtons, so default choices are not part of the saved state.
  SaveAllData();
  SetRadioButtons();
  ShowWindow(SW_SHOW);
  availabilityEnabled = true;
  HideTestAll();
}

bool DDialog::CanClose() {
  if (!TWindow::CanClose()) return false;
  // The control being edited may hold text it has not yet handed over, so its value is fetched
  // first; otherwise ValidateAll would judge the old one.
  if (HWindow && currentContext) {
    HWND w = currentContext->GetControlWindow();
    if (w && ::IsWindow(w)) ::SendMessageA(w, WMU_TRANSFERFROM, 0, 0);
  }
  return ValidateAll();
}

void DDialog::CmCancel() {
  // Restoring comes first because it is done by messages to the child windows, which may be gone
  // once the base class has cancelled the page.
  RestoreAllData();
  TPropertyPage::CmCancel();
}

void DDialog::Help() { HelpContext(static_cast<unsigned long>(GetHelpContext()), false); }

void DDialog::DestroyControls() {
  currentContext = nullptr;
  FreeControlObjects();
}

void DDialog::EvDestroy() {
  captionHelp.End();
  // The base handling runs while the control objects still exist; they are freed after it.
  TWindow::EvDestroy();
  DestroyControls();
}

void DDialog::EvShowWindow(bool show, UINT status) {
  DefaultProcessing();
  // A status of 0 means a direct call to ShowWindow, not a parent being minimized or restored. The
  // controls are loaded again, since the document may have changed while the page was hidden.
  if (show && status == 0) {
    TransferAllToControls();
    HideTestAll();
  }
}

void DDialog::EvDrawItem(UINT, const DRAWITEMSTRUCT& item) {
  // A window without an object, or whose object is not a DOwnerDrawn, gives null from the cast and
  // gets the default drawing.
  if (auto* drawn = dynamic_cast<DOwnerDrawn*>(TWindow::GetWindowPtr(item.hwndItem))) drawn->DrawItem(item);
  else DefaultProcessing();
}

// ---- the control factory ----

void DDialogControlManager::RegisterControl(int code, DControlCreator creator) { creators[code] = creator; }

DControlCreator DDialogControlManager::Creator(int code) const {
  auto it = creators.find(code);
  return it == creators.end() ? nullptr : it->second;
}

TWindow* DDialogControlManager::Make(DDialogContext& context) {
  DControlCreator creator = Creator(context.GetCode());
  // An unknown code is logged and gives null; BindControl then returns false and the plain window
  // stays in the dialog without a control object.
  if (!creator) {
    CLog::PrintHeader("DDIALOG", 92);
    CLog::Printf("DDialogControlManager::Make() failed for Id %d (Code %d)\n", context.GetId(), context.GetCode());
    return nullptr;
  }
  return creator(context);
}

DDialogControlManager* GetDDialogControlManager() {
  // Made on the first call, so static initializers elsewhere can register controls whatever order
  // they run in. It is not deleted, so it remains usable while other statics are destroyed at
  // exit.
  static DDialogControlManager* manager = new DDialogControlManager;
  return manager;
}

void RegisterControl(int code, DControlCreator creator) { GetDDialogControlManager()->RegisterControl(code, creator); }
