// TWindow, TScroller and TFrameWindow.
#include "owl/dc.h"
#include "owl/window.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "owl/applicat.h"
#include "owl/framewin.h"
#include "owl/win/mdi.h"
#include "wnd.h"

// The object whose window is being created (MDI children are created by their client: see mdiclasses.cpp).
TWindow* g_creating = nullptr;

namespace {

// The one table from window handle to object, shared by the whole unit: Attach writes it, Detach
// erases from it and GetWindowPtr reads it. As a local static it is built on first use, whatever
// the order of static construction.
std::unordered_map<HWND, TWindow*>& Objects() {
  static std::unordered_map<HWND, TWindow*> map;
  return map;
}

// A menu item asked through the command-enabling chain before its popup shows.
class TMenuItemEnabler : public TCommandEnabler {
 public:
  TMenuItemEnabler(HMENU menu, UINT id, HWND receiver, UINT position)
      : TCommandEnabler(id, receiver), Menu(menu), Position(position) {}
  void Enable(bool enable) override {
    TCommandEnabler::Enable(enable);
    EnableMenuItem(Menu, Position, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
  }
  void SetText(LPCSTR text) override {
    // ModifyMenuA replaces the item's flags as a whole, so the grey and check bits are read first
    // and passed back; otherwise a new text would also enable and uncheck the item.
    UINT state = GetMenuState(Menu, Position, MF_BYPOSITION);
    ModifyMenuA(Menu, Position, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), Id, text);
  }
  void SetCheck(int state) override {
    // Any state other than Checked, an undetermined one included, clears the mark.
    CheckMenuItem(Menu, Position, MF_BYPOSITION | (state == Checked ? MF_CHECKED : MF_UNCHECKED));
  }

 private:
  HMENU Menu;
  UINT Position;
};

}  // namespace

// WM_COMMAND, WM_NOTIFY and WM_COMMAND_ENABLE are not listed because WindowProc takes them out
// before it searches this table.
DEFINE_RESPONSE_TABLE(TWindow)
  EV_WM_CREATE,
  EV_WM_CLOSE,
  EV_WM_DESTROY,
  EV_WM_PAINT,
  EV_WM_SIZE,
  EV_WM_VSCROLL,
  EV_WM_HSCROLL,
  EV_WM_INITMENUPOPUP,
  EV_WM_SYSCOMMAND,
END_RESPONSE_TABLE;

// Builds the object only; the window itself waits for Create. Without a module of its own the
// object takes its parent's, and joining the parent's Children is what lets CreateChildren find it
// later.
TWindow::TWindow(TWindow* parent, LPCSTR title, TModule* module)
    : Parent(parent), Title(title ? title : ""), Module(module ? module : (parent ? parent->Module : nullptr)),
      BkgndColor(TColor::SysWindow) {
  if (parent) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    parent->AddChild(this);
  } else {
    Attr.Style = WS_OVERLAPPEDWINDOW;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
  }
}

// Wraps a window that already exists. Owned and DestroyOnDelete are off, so deleting the object
// gives the window its old procedure back and leaves it open. A handle that is no window leaves
// HWindow unset.
TWindow::TWindow(HWND handle, TModule* module)
    : Module(module), BkgndColor(TColor::SysWindow), Owned(false), DestroyOnDelete(false) {
  if (handle && ::IsWindow(handle)) {
    Attach(handle);
    SubclassWindowFunction();
  }
}

TWindow::~TWindow() {
  if (HWindow && ::IsWindow(HWindow)) {
    // The old procedure is put back only while ours is still the installed one; if someone
    // subclassed the window after us, writing here would cut them out of the chain.
    if (DefaultProc && !IsDialogObject && GetWindowLongPtrA(HWindow, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(PlnOwlWndProc))
      SetWindowLongPtrA(HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefaultProc));
    HWND h = HWindow;
    // Detached before DestroyWindow, so the messages sent during destruction no longer find this
    // half-destroyed object.
    Detach();
    if (DestroyOnDelete) ::DestroyWindow(h);
  }
  // Works on a copy with each child's Parent cleared first, so a child's destructor does not call
  // RemoveChild on the list being walked. Children that are not Owned only lose their parent.
  std::vector<TWindow*> kids = Children;
  for (TWindow* c : kids) {
    c->Parent = nullptr;
    if (c->Owned) delete c;
  }
  if (Parent) Parent->RemoveChild(this);
  // The scroller's destructor writes to this window's Scroller field, so it has to go while the
  // object's fields are still alive.
  delete Scroller;
  // EvDestroy may have passed this object to Condemn; the entry is withdrawn now that the object
  // is going away by another path.
  if (TApplication* app = GetApplication()) app->Uncondemn(this);
}

TApplication* TWindow::GetApplication() const { return TApplication::Current(); }

void TWindow::AddChild(TWindow* child) { Children.push_back(child); }
void TWindow::RemoveChild(TWindow* child) { Children.erase(std::remove(Children.begin(), Children.end(), child), Children.end()); }

void TWindow::SetParent(TWindow* parent) {
  // Also keeps a child from being listed twice under the same parent.
  if (Parent == parent) return;
  if (Parent) Parent->RemoveChild(this);
  Parent = parent;
  if (parent) {
    parent->AddChild(this);
    // The native window moves only when both sides have one. Before creation nothing is needed, as
    // PerformCreate reads the parent's handle from Parent.
    if (HWindow && parent->HWindow) ::SetParent(HWindow, parent->HWindow);
  }
}

TWindow* TWindow::GetWindowPtr(HWND handle) {
  // Uses find and not the index operator, which would add an empty entry for every unknown handle
  // asked about.
  auto it = Objects().find(handle);
  return it == Objects().end() ? nullptr : it->second;
}

void TWindow::Attach(HWND handle) {
  HWindow = handle;
  Objects()[handle] = this;
}

void TWindow::Detach() {
  if (HWindow) {
    auto it = Objects().find(HWindow);
    // The entry is erased only if it still names this object, since another object may have
    // attached to the same handle in the meantime.
    if (it != Objects().end() && it->second == this) Objects().erase(it);
  }
  HWindow = nullptr;
}

void TWindow::SubclassWindowFunction() {
  if (!HWindow) return;
  WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(HWindow, GWLP_WNDPROC));
  // Without this check a second call would store PlnOwlWndProc as DefaultProc, and
  // DefaultProcessing would then call back into this object without end.
  if (current == PlnOwlWndProc) return;
  // Saved before the new procedure goes in, because DefaultProcessing needs it from the first
  // message on.
  DefaultProc = current;
  SetWindowLongPtrA(HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlnOwlWndProc));
}

LPCSTR TWindow::GetClassName() { return "OWL_Window"; }

void TWindow::GetWindowClass(WNDCLASSA& wc) {
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PlnOwlWndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = Module ? Module->GetHandle() : nullptr;
  wc.hIcon = nullptr;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // Win32 takes a system colour as a class brush when it is given as the colour's index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = GetClassName();
}

bool TWindow::Register() {
  WNDCLASSA existing;
  HINSTANCE inst = Module ? Module->GetHandle() : nullptr;
  // A name that is already known counts as success. This covers the second window of a class and
  // also the system's control classes, which keep their own procedure and are taken over in
  // PerformCreate.
  if (GetClassInfoA(inst, GetClassName(), &existing)) return true;
  WNDCLASSA wc{};
  GetWindowClass(wc);
  return RegisterClassA(&wc) != 0;
}

bool TWindow::PerformCreate() {
  // CreateWindowExA reads this one argument in two ways: as the control id for a WS_CHILD window,
  // as a menu handle for the others.
  HMENU menuOrId = reinterpret_cast<HMENU>(static_cast<intptr_t>(Attr.Id));
  if (!(Attr.Style & WS_CHILD)) {
    menuOrId = nullptr;
    if (Attr.Menu.IsString() || Attr.Menu.GetInt())
      menuOrId = LoadMenuA(Module ? Module->GetHandle() : nullptr, Attr.Menu);
  }
  // Creation nests: a window's WM_CREATE runs SetupWindow, which creates the children through this
  // same method. Saving and restoring the pointer gives the outer window its place back after each
  // child.
  TWindow* saved = g_creating;
  g_creating = this;
  HWND h = CreateWindowExA(Attr.ExStyle, GetClassName(), Title.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H,
                           Parent ? Parent->HWindow : nullptr, menuOrId, Module ? Module->GetHandle() : nullptr,
                           Attr.Param);
  g_creating = saved;
  if (!h) return false;
  // For a class that uses PlnOwlWndProc the object was attached at the first message, and EvCreate
  // has already run SetupWindow; the test keeps setup from running twice.
  if (HWindow != h) {
    // A class of its own procedure (a standard control): the object takes it over now.
    Attach(h);
    SubclassWindowFunction();
    // The object did not see this window's WM_CREATE, so the setup that EvCreate would have
    // started is run here.
    SetupWindow();
  }
  return true;
}

bool TWindow::Create() {
  if (HWindow) return true;
  if (!Register()) return false;
  // HWindow is tested once more because code run during creation may have destroyed the window,
  // and WM_NCDESTROY detaches the object.
  return PerformCreate() && HWindow;
}

bool TWindow::CreateChildren() {
  bool ok = true;
  // A copy, since creating a child runs its setup code, which may change the list. A failure is
  // remembered but the remaining children are still tried.
  std::vector<TWindow*> kids = Children;
  for (TWindow* c : kids)
    if (!c->HWindow && !c->Create()) ok = false;
  return ok;
}

// Runs once the window exists, from EvCreate or from PerformCreate. A child that fails to create
// does not stop its parent, as the result of CreateChildren is dropped.
void TWindow::SetupWindow() {
  CreateChildren();
  if (Scroller) {
    Scroller->SetPageSize();
    Scroller->SetSBarRange();
  }
}

void TWindow::CleanupWindow() {}

// Asks down the tree and stops at the first refusal; children without a window have no say.
bool TWindow::CanClose() {
  for (TWindow* c : Children)
    if (c->HWindow && !c->CanClose()) return false;
  return true;
}

void TWindow::CloseWindow(int retVal) {
  if (CanClose()) Destroy(retVal);
}

void TWindow::Destroy(int) {
  if (HWindow && ::IsWindow(HWindow)) ::DestroyWindow(HWindow);
}

// The window goes first, so that EvDestroy and CleanupWindow still run on a whole object. The
// object must come from new, and the caller must not touch it afterwards.
void TWindow::ShutDownWindow(int retVal) {
  Destroy(retVal);
  delete this;
}

bool TWindow::IdleAction(long idleCount) {
  bool more = false;
  // Each child with a window gets its turn, even after one has asked for more idle time.
  for (TWindow* c : std::vector<TWindow*>(Children))
    if (c->HWindow && c->IdleAction(idleCount)) more = true;
  return more;
}

bool TWindow::PreProcessMsg(MSG& msg) {
  // A translated key comes back as a WM_COMMAND without a control handle, so EvCommand routes it
  // just like a menu choice.
  return HAccel && TranslateAcceleratorA(HWindow, HAccel, &msg);
}

void TWindow::SetCaption(LPCSTR title) {
  Title = title ? title : "";
  if (HWindow) ::SetWindowTextA(HWindow, Title.c_str());
}

void TWindow::SetScroller(TScroller* scroller) {
  // The window owns its scroller. Passing the present one again is harmless, and null removes it.
  if (Scroller && Scroller != scroller) delete Scroller;
  Scroller = scroller;
}

// Looks at direct children only; if an id occurs twice, the child added first wins.
TWindow* TWindow::ChildWithId(int id) const {
  for (TWindow* c : Children)
    if (c->Attr.Id == id) return c;
  return nullptr;
}

void TWindow::ForEach(const std::function<void(TWindow&)>& action) {
  // Iterates over a copy, so the action may add or remove children; it must not delete one that is
  // still to be visited.
  for (TWindow* c : std::vector<TWindow*>(Children)) action(*c);
}

TWindow* TWindow::FirstThat(const std::function<bool(TWindow&)>& test) {
  for (TWindow* c : std::vector<TWindow*>(Children))
    if (test(*c)) return c;
  return nullptr;
}

TRect TWindow::GetClientRect() const {
  TRect r;
  ::GetClientRect(HWindow, &r);
  return r;
}

TRect TWindow::GetWindowRect() const {
  TRect r;
  ::GetWindowRect(HWindow, &r);
  return r;
}

bool TWindow::SetCursor(TModule* module, TResId resId) {
  HCURSOR c = LoadCursorA(module ? module->GetHandle() : nullptr, resId);
  if (!c) return false;
  ::SetCursor(c);
  return true;
}

int TWindow::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  if (TApplication* app = GetApplication()) return app->MessageBox(HWindow, text, caption ? caption : app->GetName(), type);
  return ::MessageBoxA(HWindow, text, caption, type);
}

LRESULT TWindow::ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handlers often cause further messages to the same window, and DefaultProcessing takes its
  // arguments from CurrentEvent. Restoring the outer event lets a handler still call it after such
  // a nested message. The object must outlive WindowProc, as it is written to afterwards.
  TCurrentEvent saved = CurrentEvent;
  CurrentEvent = {msg, wParam, lParam};
  LRESULT r = WindowProc(msg, wParam, lParam);
  CurrentEvent = saved;
  return r;
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) return EvCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
  if (msg == WM_NOTIFY && lParam) return EvNotify(static_cast<UINT>(wParam), *reinterpret_cast<NMHDR*>(lParam));
  if (msg == WM_COMMAND_ENABLE && lParam) {
    EvCommandEnable(*reinterpret_cast<TCommandEnabler*>(lParam));
    return 0;
  }
  TEventInfo info(msg);
  // The window's own table comes first, so a handler here hides one for the same message in the
  // application's table.
  if (Find(info)) return Dispatch(info, wParam, lParam);
  // The main window's messages reach the application's table too.
  TApplication* app = GetApplication();
  if (app && app->MainWindow == reinterpret_cast<TFrameWindow*>(this)) {
    TEventInfo ai(msg);
    if (app->Find(ai)) return app->Dispatch(ai, wParam, lParam);
  }
  return DefaultProcessing();
}

// Takes no arguments: handlers receive decoded values, while the procedure below needs the raw
// message that ReceiveMessage stored. A dialog object calls no procedure here and only clears
// DialogHandled.
LRESULT TWindow::DefaultProcessing() {
  if (IsDialogObject) {
    DialogHandled = false;
    return 0;
  }
  if (!HWindow) return 0;
  return CallWindowProcA(DefaultProc ? DefaultProc : DefWindowProcA, HWindow, CurrentEvent.Msg, CurrentEvent.WParam,
                         CurrentEvent.LParam);
}

namespace {
// The windows a command is offered to before this one, innermost first: the frame's client, the MDI client's
// active child, that child's own client … (a short chain; the bound only guards a target that names itself).
int CommandTargets(TWindow* self, TWindow* (&chain)[8]) {
  int n = 0;
  // Fills the array from the outside in: chain[0] is this window's direct target and chain[n - 1]
  // the deepest. Callers that want the innermost first read it backwards. A target without a
  // window ends the walk.
  for (TWindow* t = self->CommandTarget(); t && t->HWindow && t != self && n < 8; t = t->CommandTarget()) {
    if (std::find(chain, chain + n, t) != chain + n) break;
    chain[n++] = t;
  }
  return n;
}
}  // namespace

// Tries the targets from the deepest outwards, then this window, then the application. With a
// client and its active child in the chain, i runs 1, 0: the child is asked before the client. The
// handled flag is separate because 0 is also a valid result of a handler.
LRESULT TWindow::RouteCommand(UINT id, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  TWindow* chain[8];
  for (int i = CommandTargets(this, chain) - 1; i >= 0; --i) {
    TEventInfo ti(WM_COMMAND, id, 0, TResponseTableEntry::Command);
    if (chain[i]->Find(ti)) return chain[i]->Dispatch(ti, wParam, lParam);
  }
  TEventInfo ci(WM_COMMAND, id, 0, TResponseTableEntry::Command);
  if (Find(ci)) return Dispatch(ci, wParam, lParam);
  TApplication* app = GetApplication();
  // Only a window without a parent, or the main window, passes commands on to the application; a
  // child window stops at itself.
  if (app && (!Parent || reinterpret_cast<TWindow*>(app->MainWindow) == this)) {
    TEventInfo ai(WM_COMMAND, id, 0, TResponseTableEntry::Command);
    if (app->Find(ai)) return app->Dispatch(ai, wParam, lParam);
  }
  handled = false;
  return 0;
}

LRESULT TWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  WPARAM wParam = CurrentEvent.WParam;
  LPARAM lParam = CurrentEvent.LParam;
  if (hWndCtl) {
    // The control's own object first (a reflected notification), then this window's child tables.
    if (TWindow* child = GetWindowPtr(hWndCtl); child && child != this) {
      // The id is 0 here because the control's own table is searched by notification code; the
      // control knows which one it is.
      TEventInfo ci(WM_COMMAND, 0, notifyCode, TResponseTableEntry::NotifyAtChild);
      if (child->Find(ci)) return child->Dispatch(ci, wParam, lParam);
    }
    TEventInfo ni(WM_COMMAND, id, notifyCode, TResponseTableEntry::ChildNotify);
    if (Find(ni)) return Dispatch(ni, wParam, lParam);
    TEventInfo ai(WM_COMMAND, id, notifyCode, TResponseTableEntry::ChildNotifyAll);
    if (Find(ai)) return Dispatch(ai, wParam, lParam);
    // BN_CLICKED is 0, so a button click nobody took as a notification goes on as a plain command
    // with the button's id. Other codes end here.
    if (notifyCode != BN_CLICKED) return DefaultProcessing();
  }
  bool handled;
  LRESULT r = RouteCommand(id, wParam, lParam, handled);
  return handled ? r : DefaultProcessing();
}

LRESULT TWindow::EvNotify(UINT id, NMHDR& header) {
  TEventInfo ni(WM_NOTIFY, id, header.code, TResponseTableEntry::Notify);
  if (Find(ni)) return Dispatch(ni, CurrentEvent.WParam, CurrentEvent.LParam);
  return DefaultProcessing();
}

// Offers the enabler to the same targets, in the same order, as RouteCommand. With n = 2 the list
// is chain[1], chain[0], this, application; ten slots hold the longest case of eight targets plus
// those two, and empty ones are skipped.
bool TWindow::RouteCommandEnable(HWND, TCommandEnabler& enabler) {
  TWindow* chain[8];
  const int n = CommandTargets(this, chain);
  TEventHandler* targets[10] = {};
  for (int i = 0; i < n; ++i) targets[i] = chain[n - 1 - i];
  targets[n] = this;
  TApplication* app = GetApplication();
  if (app && (!Parent || reinterpret_cast<TWindow*>(app->MainWindow) == this)) targets[n + 1] = app;
  for (TEventHandler* t : targets) {
    if (!t) continue;
    TEventInfo ei(WM_COMMAND_ENABLE, enabler.GetId(), 0, TResponseTableEntry::CommandEnable);
    if (t->Find(ei)) {
      t->Dispatch(ei, 0, reinterpret_cast<LPARAM>(&enabler));
      // A handler that leaves the enabler unhandled lets the next target have a go.
      if (enabler.GetHandled()) return true;
    }
  }
  return false;
}

// Has to look in the same places as RouteCommand, or a menu item would be greyed although its
// command works. The order does not matter, since any hit is enough.
bool TWindow::HasCommandHandler(UINT id) {
  TWindow* chain[8];
  const int n = CommandTargets(this, chain);
  TEventHandler* targets[10] = {};
  for (int i = 0; i < n; ++i) targets[i] = chain[i];
  targets[n] = this;
  TApplication* app = GetApplication();
  if (app && (!Parent || reinterpret_cast<TWindow*>(app->MainWindow) == this)) targets[n + 1] = app;
  for (TEventHandler* t : targets) {
    if (!t) continue;
    TEventInfo ci(WM_COMMAND, id, 0, TResponseTableEntry::Command);
    if (t->Find(ci)) return true;
  }
  return false;
}

void TWindow::EvCommandEnable(TCommandEnabler& enabler) { RouteCommandEnable(HWindow, enabler); }

bool TWindow::EvCreate(CREATESTRUCTA&) {
  // The default procedure finishes its own WM_CREATE work before the children are made.
  DefaultProcessing();
  SetupWindow();
  return true;
}

// The main window asks the application, any other window asks itself. On a refusal nothing more
// happens: DefaultProcessing must not be called, because the default answer to WM_CLOSE is to
// destroy the window.
void TWindow::EvClose() {
  TApplication* app = GetApplication();
  if (app && reinterpret_cast<TWindow*>(app->MainWindow) == this) {
    if (app->CanClose()) Destroy();
  } else if (CanClose()) {
    Destroy();
  }
}

void TWindow::EvDestroy() {
  // WM_DESTROY reaches a window before its children are destroyed, so CleanupWindow can still use
  // them and the handle.
  CleanupWindow();
  TApplication* app = GetApplication();
  // Condemned and not deleted on the spot: this method, ReceiveMessage and the later WM_NCDESTROY
  // still use the object.
  if (app && DeleteOnClose) app->Condemn(this);
  if (app && reinterpret_cast<TWindow*>(app->MainWindow) == this) PostQuitMessage(0);
  DefaultProcessing();
}

void TWindow::Paint(TDC&, bool, TRect&) {}

namespace {
// A window of one of the system's control classes paints itself (its class procedure).
bool PredefinedClass(HWND window) {
  pln::win::Wnd* w = pln::win::FromHandle(window);
  return w && w->cls && w->cls->system && w->cls->kind != pln::win::kCustom && w->cls->kind != pln::win::kDialog;
}
}  // namespace

void TWindow::EvPaint() {
  // A control's own procedure does its own BeginPaint; a TPaintDC made here would validate the
  // region first and leave it nothing to paint.
  if (IsDialogObject || PredefinedClass(GetHandle())) {
    DefaultProcessing();
    return;
  }
  TPaintDC dc(GetHandle());
  TRect r(dc.Ps.rcPaint);
  if (Scroller && Scroller->AutoOrg) {
    // The scroller's origin: logical (0, 0) is the document's corner, scrolled by the units.
    long dx = Scroller->XPos * Scroller->XUnit, dy = Scroller->YPos * Scroller->YUnit;
    dc.SetViewportOrg(TPoint(static_cast<int>(-dx), static_cast<int>(-dy)));
    r.Offset(static_cast<int>(dx), static_cast<int>(dy));
  }
  Paint(dc, dc.Ps.fErase != 0, r);
}

void TWindow::EvSize(UINT, const TSize&) {
  // The range is counted in units and does not depend on the window's size; only the page does.
  if (Scroller) Scroller->SetPageSize();
  DefaultProcessing();
}

void TWindow::EvVScroll(UINT code, UINT thumbPos, HWND ctl) {
  if (ctl) {
    // A scroll bar control reports to its parent, so the message is passed to the control's own
    // object. That object then finds itself under ctl, and the test against this sends it to
    // DefaultProcessing instead of round again.
    if (TWindow* child = GetWindowPtr(ctl); child && child != this) {
      child->ReceiveMessage(WM_VSCROLL, CurrentEvent.WParam, CurrentEvent.LParam);
      return;
    }
  } else if (Scroller) {
    Scroller->VScroll(code, static_cast<int>(static_cast<SHORT>(thumbPos)));
    return;
  }
  DefaultProcessing();
}

// Works as EvVScroll does, for the horizontal direction.
void TWindow::EvHScroll(UINT code, UINT thumbPos, HWND ctl) {
  if (ctl) {
    if (TWindow* child = GetWindowPtr(ctl); child && child != this) {
      child->ReceiveMessage(WM_HSCROLL, CurrentEvent.WParam, CurrentEvent.LParam);
      return;
    }
  } else if (Scroller) {
    Scroller->HScroll(code, static_cast<int>(static_cast<SHORT>(thumbPos)));
    return;
  }
  DefaultProcessing();
}

void TWindow::EvInitMenuPopup(HMENU popup, UINT, bool sysMenu) {
  if (sysMenu || !popup) {
    DefaultProcessing();
    return;
  }
  // Each command asks its enabler; a command with a handler and no enabler is enabled, one without is greyed.
  // The MDI children listed in the Window menu (from the first child's id up) are the client's and stay as they are.
  int n = GetMenuItemCount(popup);
  for (int i = 0; i < n; ++i) {
    UINT id = GetMenuItemID(popup, i);
    // Separators give id 0 and submenus give -1; neither is a command.
    if (id == 0 || id == static_cast<UINT>(-1) || id >= IDW_FIRSTMDICHILD) continue;
    TMenuItemEnabler enabler(popup, id, HWindow, static_cast<UINT>(i));
    EvCommandEnable(enabler);
    if (!enabler.GetHandled())
      EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (HasCommandHandler(id) ? MF_ENABLED : MF_GRAYED));
  }
  // The application comes last, so what it changes in the popup stands.
  if (TApplication* app = GetApplication()) app->PreProcessMenu(popup);
}

void TWindow::EvSysCommand(UINT, const TPoint&) { DefaultProcessing(); }

LRESULT CALLBACK PlnOwlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWindow* w = TWindow::GetWindowPtr(hwnd);
  // The first messages arrive before CreateWindowExA returns, when no object is known for the
  // handle; they belong to the window in g_creating. Once that object has a handle, messages of
  // other unknown windows no longer match it.
  if (!w && g_creating && !g_creating->HWindow) {
    w = g_creating;
    w->Attach(hwnd);
    if (!w->DefaultProc) w->DefaultProc = DefWindowProcA;
  }
  if (!w) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT r = w->ReceiveMessage(msg, wParam, lParam);
  // WM_NCDESTROY is the last message a window gets. The table is asked again because a handler may
  // already have detached the object.
  if (msg == WM_NCDESTROY && TWindow::GetWindowPtr(hwnd) == w) w->Detach();
  return r;
}

// ---- TScroller ----

TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window), XRange(xRange), YRange(yRange), XUnit(xUnit), YUnit(yUnit) {}

TScroller::~TScroller() {
  if (Window && Window->Scroller == this) Window->Scroller = nullptr;
}

void TScroller::SetUnits(int xUnit, int yUnit) {
  XUnit = xUnit;
  YUnit = yUnit;
  // The page is counted in units, so new units change it even when the window's size stays the
  // same.
  SetPageSize();
}

void TScroller::SetPageSize() {
  if (!Window || !Window->HWindow) return;
  TRect r = Window->GetClientRect();
  // Whole units that fit in the client area: 205 pixels at 20 a unit give 10. The minimum of 1
  // keeps page scrolling moving in a tiny window, and a unit of 0 gives 1 without a division.
  XPage = XUnit > 0 ? std::max(1, r.Width() / XUnit) : 1;
  YPage = YUnit > 0 ? std::max(1, r.Height() / YUnit) : 1;
}

void TScroller::SetSBarRange() {
  if (!Window || !Window->HWindow) return;
  if (HasHSCrollBar) SetScrollRange(Window->HWindow, SB_HORZ, 0, static_cast<int>(std::max(0L, XRange)), FALSE);
  if (HasVSCrollBar) SetScrollRange(Window->HWindow, SB_VERT, 0, static_cast<int>(std::max(0L, YRange)), FALSE);
  // Positions follow the ranges, since SetScrollPos limits a position to the range in force. The
  // ranges are set without redrawing; these calls draw the bars.
  SetScrollPos(Window->HWindow, SB_HORZ, static_cast<int>(XPos), TRUE);
  SetScrollPos(Window->HWindow, SB_VERT, static_cast<int>(YPos), TRUE);
}

void TScroller::SetRange(long xRange, long yRange) {
  // ScrollTo clamps between 0 and the range, which needs an upper limit that is not below 0.
  XRange = std::max(0L, xRange);
  YRange = std::max(0L, yRange);
  SetSBarRange();
  // Pulls the position back when the range has shrunk: at YPos 50 a new range of 30 scrolls to 30.
  ScrollTo(XPos, YPos);
}

void TScroller::ScrollTo(long x, long y) {
  long nx = std::clamp(x, 0L, XRange), ny = std::clamp(y, 0L, YRange);
  if (nx == XPos && ny == YPos) return;
  // Worked out before XPos and YPos change. From 2 to 5 at 20 pixels a unit dy is 60, and a child
  // window at top 100 moves to 40.
  const long dx = (nx - XPos) * XUnit, dy = (ny - YPos) * YUnit;
  XPos = nx;
  YPos = ny;
  if (Window && Window->HWindow) {
    // The window's content moves with the position, its child windows with it (as a scrolled window's do).
    std::vector<HWND> kids;
    // The handles are collected first, so that moving the windows cannot disturb the walk through
    // the siblings.
    for (HWND h = ::GetWindow(Window->HWindow, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) kids.push_back(h);
    for (HWND h : kids) {
      RECT r;
      if (!::GetWindowRect(h, &r)) continue;
      ::MapWindowPoints(nullptr, Window->HWindow, reinterpret_cast<LPPOINT>(&r), 2);
      ::SetWindowPos(h, nullptr, r.left - static_cast<int>(dx), r.top - static_cast<int>(dy), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(Window->HWindow, nullptr, TRUE);
    SetScrollPos(Window->HWindow, SB_HORZ, static_cast<int>(XPos), TRUE);
    SetScrollPos(Window->HWindow, SB_VERT, static_cast<int>(YPos), TRUE);
  }
}

void TScroller::HScroll(UINT code, int thumbPos) {
  switch (code) {
    // The horizontal codes share their values with the vertical names: SB_LINEDOWN is line right,
    // and SB_TOP is the left end.
    case SB_LINEDOWN: ScrollBy(XLine, 0); break;
    case SB_LINEUP: ScrollBy(-XLine, 0); break;
    case SB_PAGEDOWN: ScrollBy(XPage, 0); break;
    case SB_PAGEUP: ScrollBy(-XPage, 0); break;
    case SB_TOP: ScrollTo(0, YPos); break;
    case SB_BOTTOM: ScrollTo(XRange, YPos); break;
    case SB_THUMBTRACK:
      // Without TrackMode the content stays still during the drag and moves once, at
      // SB_THUMBPOSITION.
      if (TrackMode) ScrollTo(thumbPos, YPos);
      break;
    case SB_THUMBPOSITION: ScrollTo(thumbPos, YPos); break;
    default: break;
  }
}

void TScroller::VScroll(UINT code, int thumbPos) {
  switch (code) {
    case SB_LINEDOWN: ScrollBy(0, YLine); break;
    case SB_LINEUP: ScrollBy(0, -YLine); break;
    case SB_PAGEDOWN: ScrollBy(0, YPage); break;
    case SB_PAGEUP: ScrollBy(0, -YPage); break;
    case SB_TOP: ScrollTo(XPos, 0); break;
    case SB_BOTTOM: ScrollTo(XPos, YRange); break;
    case SB_THUMBTRACK:
      if (TrackMode) ScrollTo(XPos, thumbPos);
      break;
    case SB_THUMBPOSITION: ScrollTo(XPos, thumbPos); break;
    default: break;
  }
}

bool TScroller::IsVisibleRect(long x, long y, int xExt, int yExt) {
  // All values are in scroll units, and a partial overlap is enough. With XPos 10, x = 8 and xExt
  // = 2 the rectangle ends just at the edge and does not count; xExt = 3 does.
  return x + xExt > XPos && x < XPos + XPage && y + yExt > YPos && y < YPos + YPage;
}

// ---- TFrameWindow ----

DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
  EV_WM_SIZE,
  EV_WM_SETFOCUS,
  EV_COMMAND(CM_EXIT, CmExit),
END_RESPONSE_TABLE;

void TFrameWindow::CmExit() {
  TApplication* app = GetApplication();
  TWindow* main = app && app->MainWindow ? static_cast<TWindow*>(app->MainWindow) : this;
  // Posted, so the command handler returns before the window goes, and sent as WM_CLOSE so that
  // EvClose still asks whether closing is allowed.
  if (main->HWindow) ::PostMessageA(main->HWindow, WM_CLOSE, 0, 0);
}

TFrameWindow::TFrameWindow(TWindow* parent, LPCSTR title, TWindow* clientWnd, bool shrinkToClient, TModule* module)
    : TWindow(parent, title, module), ShrinkToClient(shrinkToClient) {
  // Replaces the child style the base constructor chose for a frame with a parent. WS_CLIPCHILDREN
  // keeps the frame's background from being painted over its client.
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  if (!parent) Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
  if (clientWnd) SetClientWindow(clientWnd);
}

TFrameWindow::~TFrameWindow() = default;

// Hands back the previous client, which is neither destroyed nor taken out of Children here.
// Before the frame has a window only the link is made, and CreateChildren creates the client
// later.
TWindow* TFrameWindow::SetClientWindow(TWindow* clientWnd) {
  TWindow* old = ClientWnd;
  ClientWnd = clientWnd;
  if (clientWnd) {
    // Must be settled before the client is created, because PerformCreate decides by WS_CHILD what
    // the id argument means.
    clientWnd->Attr.Style = (clientWnd->Attr.Style & ~WS_POPUP) | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    clientWnd->SetParent(this);
    if (HWindow) {
      if (!clientWnd->HWindow) clientWnd->Create();
      TRect r = GetClientRect();
      clientWnd->MoveWindow(r, true);
    }
  }
  return old;
}

void TFrameWindow::SetupWindow() {
  // The base creates the children, so only after this call can the client have a window to
  // measure.
  TWindow::SetupWindow();
  if (MenuHandle) ::SetMenu(HWindow, MenuHandle);
  if (ClientWnd && ClientWnd->HWindow) {
    if (ShrinkToClient) {
      TRect c = ClientWnd->GetWindowRect();
      TRect r(0, 0, c.Width(), c.Height());
      // Turns the client's wanted size into the frame's outer size. The menu has to be in place by
      // now, as its bar adds to the height.
      AdjustWindowRectEx(&r, GetStyle(), ::GetMenu(HWindow) != nullptr, GetExStyle());
      ::SetWindowPos(HWindow, nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The client fills the frame whether or not the frame was shrunk to it.
    ClientWnd->MoveWindow(GetClientRect(), true);
  }
}

bool TFrameWindow::AssignMenu(TResId menuResId) {
  Attr.Menu = menuResId;
  HMENU m = LoadMenuA(Module ? Module->GetHandle() : nullptr, menuResId);
  if (!m) return false;
  return SetMenu(m);
}

// Before the window exists the handle is only kept, and SetupWindow puts the menu on.
bool TFrameWindow::SetMenu(HMENU menu) {
  MenuHandle = menu;
  if (HWindow) return ::SetMenu(HWindow, menu);
  return true;
}

bool TFrameWindow::SetIcon(TModule* module, TResId resId) {
  return LoadIconA(module ? module->GetHandle() : nullptr, resId) != nullptr;
}

bool TFrameWindow::IdleAction(long idleCount) { return TWindow::IdleAction(idleCount); }

void TFrameWindow::EvSize(UINT sizeType, const TSize& size) {
  TWindow::EvSize(sizeType, size);
  // A minimized frame reports an empty client area; skipping it leaves the client at its old size.
  if (ClientWnd && ClientWnd->HWindow && sizeType != SIZE_MINIMIZED) ClientWnd->MoveWindow(0, 0, size.cx, size.cy, true);
}

void TFrameWindow::EvSetFocus(HWND) {
  // The frame passes the focus on, so that keys go to its client.
  if (ClientWnd && ClientWnd->HWindow) ClientWnd->SetFocus();
  else DefaultProcessing();
}
