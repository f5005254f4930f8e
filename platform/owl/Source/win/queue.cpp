// The message queue (posts, input and timers in one order), the explicit loops, translation of Qt input into
// Win32 messages, keyboard hooks, timers, capture and the keyboard state.
#include <cstdint>
#include <ctime>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <map>

#include "owl/win/winuser.h"
#include "wnd.h"

namespace pln::win {

HWND g_focus = nullptr;
HWND g_active = nullptr;
// While this is set, mouse input goes to this window whatever widget it arrived on, and
// hit-testing of the frame is skipped.
HWND g_capture = nullptr;

namespace {

struct Entry {
  MSG msg;
  char ch;  // the character a key press gave (0: from the key's own meaning)
};

// The order here is the order of delivery. Input and timers join at the end, posted messages go in
// ahead of waiting input, and translated characters go to the very front.
std::deque<Entry> g_queue;
// Quitting is a flag, not an entry, so WM_QUIT is given out only when nothing queued matches the
// request any more.
bool g_quit = false;
int g_quitCode = 0;
int g_waiting = 0;         // inside an explicit loop's wait: it takes the messages itself
// True while a pump event is on its way, so that many queued messages cost one event.
bool g_pumpPosted = false;
DWORD g_lastTime = 0;
// The last known screen position of the mouse. Mouse input sets it on arrival and Take sets it
// from the message it hands out; new messages are stamped with it.
POINT g_lastPos{0, 0};
// Laid out as GetKeyboardState returns it: bit 0x80 is set while the key is down and bit 0x01 is
// its toggle.
BYTE g_keys[256] = {};
const QEvent* g_replayEvent = nullptr;

// Key presses handed out by Get/PeekMessage, so that TranslateMessage finds the character Qt gave.
struct Given {
  MSG msg;
  char ch;
};
// A ring: the seventeenth key press overwrites the oldest. One that has been overwritten can still
// be translated, but through ToAscii instead of Qt's character.
Given g_given[16];
int g_givenNext = 0;

constexpr QEvent::Type kPumpEvent = static_cast<QEvent::Type>(QEvent::User + 0x5057);

DWORD Now() { return GetTickCount(); }

// Double clicks counted as the system counts them, from the presses' own times: a press of the same button on
// the same window within the double-click time and distance of the one before is its second click, and the press
// after a second click starts a new count. Qt's own double clicks are not relied on: a window system may send
// quick clicks without them.
struct ClickRun {
  HWND window = nullptr;
  Qt::MouseButton button = Qt::NoButton;
  quint64 time = 0;
  QPoint at;
  bool second = false;
};
ClickRun g_clicks;

// With an interval of 400 ms, presses at 1000, 1200, 1350 and 1500 in one place give false, true,
// false, true: the third follows a second click and so starts a new count.
bool SecondClick(HWND window, Qt::MouseButton button, quint64 time, QPoint at) {
  const QStyleHints* hints = QGuiApplication::styleHints();
  // The test time >= g_clicks.time comes first because the times are unsigned: an earlier time
  // would make the difference huge.
  const bool second = !g_clicks.second && g_clicks.window == window && g_clicks.button == button &&
                      time >= g_clicks.time && time - g_clicks.time < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
                      (at - g_clicks.at).manhattanLength() <= hints->mouseDoubleClickDistance();
  // This press is recorded whatever the result, as the next one is measured against it.
  g_clicks = {window, button, time, at, second};
  return second;
}

// The time of a posted message: the tick count at the system clock's coarse resolution (a few milliseconds,
// finer than the Windows tick these times come from), read at a fraction of the fine clock's cost.
DWORD PostedNow() {
  timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0) return Now();
  // Seconds and nanoseconds become milliseconds: 12 s and 345678901 ns give 12345. Cut to 32 bits
  // the count starts again at 0 after about 49.7 days, as the Windows tick count does.
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);
}

// A message range as Get/PeekMessage take it: 0 to 0 is every message.
bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool Matches(const MSG& m, HWND window, UINT first, UINT last) {
  // A window filter also lets through messages for its descendants; a null window lets through
  // messages for any window.
  if (window && m.hwnd != window && !IsChild(window, m.hwnd)) return false;
  return InRange(m.message, first, last);
}

// While a peek whose range leaves out WM_PAINT waits, the faces' update requests are held and asked for again
// after it: the windows are painted by the loop that follows, not inside the peek.
class PaintHold : public QObject {
 public:
  explicit PaintHold(bool hold) : hold_(hold && QCoreApplication::instance()) {
    // A filter on the application object sees events before the filters of the widgets they are
    // meant for.
    if (hold_) QCoreApplication::instance()->installEventFilter(this);
  }
  ~PaintHold() override {
    if (!hold_) return;
    QCoreApplication::instance()->removeEventFilter(this);
    // Held pointers are guarded, since a widget may be deleted while the peek runs; those are
    // skipped. The filter is removed first, so the requests posted here get through.
    for (const QPointer<QObject>& o : held_)
      if (o) QCoreApplication::postEvent(o, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
  }
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::UpdateRequest) return false;
    // One request per object is enough, however many were held back.
    if (std::find(held_.begin(), held_.end(), obj) == held_.end()) held_.emplace_back(obj);
    return true;
  }

 private:
  bool hold_;
  std::vector<QPointer<QObject>> held_;
};

void DrainDefault();

class Pump : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == kPumpEvent) {
      // Cleared before draining, so that a message queued by a handler can post the next pump
      // event.
      g_pumpPosted = false;
      // While an explicit loop waits, the messages are its own to take. RearmPump wakes the pump
      // again when that call ends.
      if (!g_waiting) DrainDefault();
      PurgeFaces();
      return true;
    }
    return QObject::event(e);
  }
};

Pump* ThePump() {
  static Pump* pump = nullptr;
  // Stays null until Qt is available, so it is tried again on a later call; once made, the pump is
  // kept for good.
  if (!pump && QtAvailable()) pump = new Pump;
  return pump;
}

void Wake() {
  if (g_pumpPosted || !QtAvailable()) return;
  if (Pump* p = ThePump()) {
    g_pumpPosted = true;
    QCoreApplication::postEvent(p, new QEvent(kPumpEvent));
  }
}

// What an explicit loop's call leaves in the queue is drained by the pump once no loop waits: the pump's event
// may have come, and done nothing, while the call waited.
struct RearmPump {
  ~RearmPump() {
    if (!g_waiting && !g_queue.empty()) Wake();
  }
};

void Remember(const Entry& e) {
  if (e.msg.message == WM_KEYDOWN || e.msg.message == WM_SYSKEYDOWN) {
    g_given[g_givenNext] = {e.msg, e.ch};
    g_givenNext = (g_givenNext + 1) % 16;
  }
}

// Hands out the oldest message that matches and leaves the others in place, so a filtered call can
// take a message from the middle. With remove false the message stays and will be found again.
bool Take(MSG* out, HWND window, UINT first, UINT last, bool remove) {
  for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
    if (!Matches(it->msg, window, first, last)) continue;
    if (out) *out = it->msg;
    g_lastTime = it->msg.time;
    g_lastPos = it->msg.pt;
    Remember(*it);
    if (remove) g_queue.erase(it);
    return true;
  }
  return false;
}

// Without an explicit loop waiting, the queue drains as a message loop would: dialogs get their navigation.
void DrainDefault() {
  // Handles at most as many messages as were waiting at the start, so a handler that keeps posting
  // cannot hold up Qt's event loop.
  size_t n = g_queue.size();
  // The queue is checked each time round because a handler may run a loop of its own and empty it.
  while (n-- > 0 && !g_queue.empty() && !g_waiting) {
    // Copied and removed before anything is called: a handler may add or remove entries, and a
    // reference into the queue would not survive that.
    Entry e = g_queue.front();
    g_queue.pop_front();
    g_lastTime = e.msg.time;
    Remember(e);
    Wnd* w = FromHandle(e.msg.hwnd);
    Wnd* top = TopLevelOf(w);
    // A message the dialog navigation accepts has been dealt with there; translating and
    // dispatching it again would deliver it twice.
    if (top && IsDialogWnd(top) && IsDialogMessageA(top->handle, &e.msg)) continue;
    TranslateMessage(&e.msg);
    DispatchMessageA(&e.msg);
  }
}

// Timers: one Qt timer per (window, id).
struct TimerRec {
  HWND window;
  UINT_PTR id;
  TIMERPROC proc;
  QTimer* timer;
};
std::vector<TimerRec> g_timers;
UINT_PTR g_nextTimerId = 0x7F00;

// Looks the timer up by its key and queues a message instead of calling the procedure, so timer
// code runs only from a message loop. If the record is gone, nothing is queued.
void TimerFired(HWND window, UINT_PTR id) {
  for (auto& t : g_timers)
    if (t.window == window && t.id == id) {
      // A timer message waits in the queue once, however often the timer fires meanwhile.
      for (auto& e : g_queue)
        if (e.msg.message == WM_TIMER && e.msg.hwnd == window && e.msg.wParam == id) return;
      // The callback travels in lParam, where DispatchMessageA finds it and calls it instead of
      // the window.
      MSG m{window, WM_TIMER, id, reinterpret_cast<LPARAM>(t.proc), Now(), g_lastPos};
      g_queue.push_back({m, 0});
      Wake();
      return;
    }
}

// Hooks.
struct Hook {
  HHOOK handle;
  int kind;
  HOOKPROC proc;
};
std::vector<Hook> g_hooks;  // newest first
uintptr_t g_nextHook = 0x5000;

// Calls only the first hook of the kind at or after from. Older hooks run only if that one passes
// the call on with CallNextHookEx, which comes back here one place further along.
LRESULT CallHooks(int kind, size_t from, int code, WPARAM wParam, LPARAM lParam) {
  for (size_t i = from; i < g_hooks.size(); ++i)
    if (g_hooks[i].kind == kind) return g_hooks[i].proc(code, wParam, lParam);
  return 0;
}

int g_scan[256];

LPARAM KeyLParam(int vk, bool up, bool alt, bool repeat) {
  DWORD scan = static_cast<DWORD>(g_scan[vk & 0xFF]) & 0xFF;
  // These keys get the extended bit, which tells for instance the arrow keys from the same keys on
  // the number pad.
  bool ext = (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE || vk == VK_DIVIDE ||
             vk == VK_RCONTROL || vk == VK_RMENU;
  // Bits as in WM_KEYDOWN: repeat count 1, scan code from bit 16, extended at 24, Alt at 29. A
  // first press of Left with Alt and a scan code of 0 gives 0x21000001.
  DWORD l = 1u | (scan << 16) | (ext ? 1u << 24 : 0u) | (alt ? 1u << 29 : 0u);
  // A release always reports that the key was down before (bit 30) and is now going up (bit 31);
  // for a press, bit 30 marks auto-repeat.
  if (up) l |= (1u << 30) | (1u << 31);
  else if (repeat) l |= 1u << 30;
  return static_cast<LPARAM>(l);
}

UINT MouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  UINT f = 0;
  if (b & Qt::LeftButton) f |= MK_LBUTTON;
  if (b & Qt::RightButton) f |= MK_RBUTTON;
  if (b & Qt::MiddleButton) f |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) f |= MK_SHIFT;
  if (m & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

bool InputBlocked(Wnd* w) {
  // A window is blocked by its own disabled style or by that of a parent above it. The walk ends
  // at the first window that is not a child, so a disabled owner does not count.
  for (Wnd* x = w; x; x = IsChildStyle(x) ? x->parent : nullptr)
    if (x->style & WS_DISABLED) return true;
  return false;
}

// The client position of a global point in a window: the faces sit on the screen where the records say.
QPoint ClientPos(Wnd* w, QPoint global) {
  POINT p{0, 0};
  ClientToScreen(w->handle, &p);
  return global - QPoint(p.x, p.y);
}

// Returning true keeps an event from the widget: the input goes into the queue as a message
// instead. The widget sees it only if it is given back through Replay.
class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* e) override {
    // A replayed event has already been through the queue; filtering it again would make a new
    // message and go round for ever.
    if (e == g_replayEvent) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return Mouse(obj, static_cast<QMouseEvent*>(e));
      case QEvent::Wheel:
        return Wheel(obj, static_cast<QWheelEvent*>(e));
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return Key(obj, static_cast<QKeyEvent*>(e));
      case QEvent::InputMethod: {
        // Composed characters (dead keys, input methods) arrive as WM_CHAR, as Windows gives them.
        Wnd* w = FromHandle(g_focus);
        if (!w || !WndOfWidget(obj)) return false;
        // Only committed text becomes messages; text still being composed is ignored, and
        // characters without an ANSI form are left out.
        const QString text = static_cast<QInputMethodEvent*>(e)->commitString();
        for (QChar c : text)
          if (char a = ToAnsiChar(c)) {
            MSG m{w->handle, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(a)), 1, Now(), g_lastPos};
            PostInput(m, 0);
          }
        return true;
      }
      case QEvent::FocusIn: {
        Wnd* w = WndOfWidget(obj);
        if (w && w->face) FocusFromQt(w);
        return false;
      }
      case QEvent::WindowActivate: {
        Wnd* w = WndOfWidget(obj);
        // Children and inner widgets are left out: only the face of a top-level window stands for
        // its activation.
        if (w && !IsChildStyle(w) && w->face == obj) ActivateFromQt(w, true);
        return false;
      }
      case QEvent::Close: {
        Wnd* w = WndOfWidget(obj);
        if (!w || w->face != obj || IsChildStyle(w)) return false;
        // Qt must not close the face itself. The request is posted as SC_CLOSE, so the program
        // decides, as with the close button; a disabled window gets no message at all.
        e->ignore();
        if (!InputBlocked(w)) PostMessageA(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
      }
      case QEvent::Resize:
      case QEvent::Move: {
        Wnd* w = WndOfWidget(obj);
        if (w && w->face == obj && !IsChildStyle(w)) {
          FitOuterFrame(w);
          FaceMoved(w);
        }
        return false;
      }
      case QEvent::WindowStateChange: {
        // A window without a minimise box is not iconified: where the window manager offers it anyway
        // (openbox ignores the hints that say so), the window comes back at once, as a modal dialog must.
        Wnd* w = WndOfWidget(obj);
        if (w && w->face == obj && !IsChildStyle(w) && !(w->style & WS_MINIMIZEBOX) && !w->minimized &&
            w->face->isMinimized()) {
          HWND h = w->handle;
          QMetaObject::invokeMethod(
              w->face,
              [h] {
                Wnd* again = FromHandle(h);
                // The state is checked again because the window may have been destroyed or brought
                // back before this queued call runs.
                if (!again || again->dead || !again->face || !again->face->isMinimized()) return;
                again->face->setWindowState(again->face->windowState() & ~Qt::WindowMinimized);
                again->face->show();
                again->face->activateWindow();
              },
              Qt::QueuedConnection);
        }
        return false;
      }
      case QEvent::Paint: {
        // The window manager's frame is known once the window shows: a placed frame is fitted to the screen.
        Wnd* w = WndOfWidget(obj);
        if (w && w->face == obj && !IsChildStyle(w) && !w->ownFrame) {
          const QRect inner = w->face->geometry(), outer = w->face->frameGeometry();
          // Queued because a window should not be moved from within its own paint event. The test
          // also keeps windows that already fit from posting a call on each paint.
          if (outer != inner && w->face->screen() && !w->face->screen()->geometry().contains(outer)) {
            HWND h = w->handle;
            QMetaObject::invokeMethod(
                w->face, [h] { if (Wnd* again = FromHandle(h); again && !again->dead) FitOuterFrame(again); },
                Qt::QueuedConnection);
          }
        }
        return false;
      }
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::HoverMove:
      case QEvent::ContextMenu:
        // Context menu events are kept from the faces; enter, leave and hover events go on to the
        // widgets.
        return WndOfWidget(obj) != nullptr && e->type() == QEvent::ContextMenu;
      default:
        return false;
    }
  }

 private:
  bool Mouse(QObject* obj, QMouseEvent* me) {
    Wnd* w = FromHandle(g_capture);
    if (!w) w = WndOfWidget(obj);
    if (!w) return false;
    if (InputBlocked(w)) {
      // A disabled window swallows the mouse, and only a press beeps; moves and releases are
      // dropped silently.
      if (me->type() == QEvent::MouseButtonPress) MessageBeep(0);
      return true;
    }
    QPoint g = me->globalPosition().toPoint();
    QPoint c = ClientPos(w, g);
    if (!g_capture && w->ownFrame && w->face == obj && !InClient(w, c)) return NonClient(w, me, g);
    UINT msg = 0;
    Qt::MouseButton b = me->button();
    bool dbl = false;
    if (me->type() == QEvent::MouseButtonPress || me->type() == QEvent::MouseButtonDblClick) {
      // A second click Qt gives twice (its press, then its double click) counts once.
      if (me->type() == QEvent::MouseButtonDblClick && g_clicks.second && g_clicks.window == w->handle &&
          g_clicks.button == b && g_clicks.time == me->timestamp())
        return true;
      // SecondClick stands first in the condition so that the count is kept for windows whose
      // class does not ask for double clicks; they get a plain second press.
      dbl = SecondClick(w->handle, b, me->timestamp(), g) && w->cls && (w->cls->style & CS_DBLCLKS);
    }
    switch (me->type()) {
      case QEvent::MouseMove: msg = WM_MOUSEMOVE; break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        msg = b == Qt::RightButton ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN)
            : b == Qt::MiddleButton ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN)
                                    : (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
        SetKeyDown(b == Qt::RightButton ? VK_RBUTTON : b == Qt::MiddleButton ? VK_MBUTTON : VK_LBUTTON, true);
        break;
      case QEvent::MouseButtonRelease:
        msg = b == Qt::RightButton ? WM_RBUTTONUP : b == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
        SetKeyDown(b == Qt::RightButton ? VK_RBUTTON : b == Qt::MiddleButton ? VK_MBUTTON : VK_LBUTTON, false);
        break;
      default: return false;
    }
    g_lastPos = {g.x(), g.y()};
    if (msg == WM_MOUSEMOVE && !g_capture) {
      // Sent at once, not queued, so the cursor is right before the move is handled. A window with
      // the capture is not asked. The handler may destroy the window, hence the test that follows.
      LRESULT handled = Send(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w->handle), MAKELPARAM(HTCLIENT, msg));
      (void)handled;
      if (w->dead) return true;
    }
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) {
      // A click activates the window's top level (and the click still arrives).
      Wnd* top = TopLevelOf(w);
      // Activation happens before the click is queued, so the program sees it first. It runs
      // program code, so the window may be dead afterwards.
      if (top && top->handle != g_active) SetActiveWindow(top->handle);
      if (w->dead) return true;
    }
    UINT flags = MouseFlags(me->buttons(), me->modifiers());
    // The casts to SHORT keep negative positions, which occur while the mouse is captured: x = -5
    // travels as 0xFFFB and GET_X_LPARAM gives back -5.
    MSG m{w->handle, msg, flags, MAKELPARAM(static_cast<SHORT>(c.x()), static_cast<SHORT>(c.y())), Now(), g_lastPos};
    PostInput(m, 0);
    return true;
  }

  static bool InClient(Wnd* w, QPoint c) {
    int dx, dy, cw, ch;
    ClientOffset(w, dx, dy, cw, ch);
    // The point is already relative to the client area, so only its size is compared and the
    // offsets go unused.
    return c.x() >= 0 && c.y() >= 0 && c.x() < cw && c.y() < ch;
  }

  // Over a frame this layer draws: hit-tested, then the non-client message with the hit and the screen point.
  bool NonClient(Wnd* w, QMouseEvent* me, QPoint g) {
    Qt::MouseButton b = me->button();
    int vk = b == Qt::RightButton ? VK_RBUTTON : b == Qt::MiddleButton ? VK_MBUTTON : VK_LBUTTON;
    // For each button the three codes follow one another: down, up, double click. That is why base
    // + 1 and base + 2 serve below for the left, right and middle buttons alike.
    UINT base = b == Qt::RightButton ? WM_NCRBUTTONDOWN : b == Qt::MiddleButton ? WM_NCMBUTTONDOWN : WM_NCLBUTTONDOWN;
    UINT msg = 0;
    switch (me->type()) {
      case QEvent::MouseMove: msg = WM_NCMOUSEMOVE; break;
      case QEvent::MouseButtonPress: msg = base; SetKeyDown(vk, true); break;
      case QEvent::MouseButtonDblClick: msg = base + 2; SetKeyDown(vk, true); break;  // every frame takes them
      case QEvent::MouseButtonRelease: msg = base + 1; SetKeyDown(vk, false); break;
      default: return false;
    }
    g_lastPos = {g.x(), g.y()};
    LPARAM at = MAKELPARAM(static_cast<SHORT>(g.x()), static_cast<SHORT>(g.y()));
    // The window itself is asked, so a program that answers WM_NCHITTEST in its own way decides
    // what the point means. The answer goes along as wParam with the message.
    LRESULT hit = Send(w, WM_NCHITTEST, 0, at);
    if (w->dead) return true;
    if (msg == WM_NCMOUSEMOVE) {
      Send(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w->handle), MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
      if (w->dead) return true;
    } else if (msg == base || msg == base + 2) {
      if (w->handle != g_active) SetActiveWindow(w->handle);
      if (w->dead) return true;
    }
    // Unlike the client messages, these carry the screen point in lParam, not one relative to the
    // client area.
    MSG m{w->handle, msg, static_cast<WPARAM>(hit), at, Now(), g_lastPos};
    PostInput(m, 0);
    return true;
  }

  bool Wheel(QObject* obj, QWheelEvent* we) {
    // The window under the pointer scrolls (a window that leaves the wheel to its parent passes it up), else the
    // focus window.
    Wnd* w = WndOfWidget(obj);
    if (!w) w = FromHandle(g_focus);
    // A blocked window swallows the wheel; with no window at all the event is left to Qt.
    if (!w || InputBlocked(w)) return w != nullptr;
    QPoint g = we->globalPosition().toPoint();
    int delta = we->angleDelta().y();
    UINT flags = MouseFlags(we->buttons(), we->modifiers());
    // The wheel's travel sits in the high word, signed: one notch is 120 in Qt's angleDelta as in
    // Win32. The position is the screen point.
    MSG m{w->handle, WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<SHORT>(delta)), MAKELPARAM(g.x(), g.y()), Now(),
          {g.x(), g.y()}};
    PostInput(m, 0);
    return true;
  }

  bool Key(QObject* obj, QKeyEvent* ke) {
    Wnd* w = FromHandle(g_focus);
    Wnd* at = WndOfWidget(obj);
    if (!at) return false;
    // Keys go to the focus window, not to the widget Qt delivered them to. Without a focus window
    // they go to the top-level window of that widget.
    if (!w) w = TopLevelOf(at);
    if (!w || InputBlocked(w)) return true;
    bool up = ke->type() == QEvent::KeyRelease;
    int vk = VkFromQtKey(ke->key());
    char ch = 0;
    QString text = ke->text();
    if (!text.isEmpty()) ch = ToAnsiChar(text.at(0));
    if (!vk && ch) vk = 0xDF;  // a character without a key of its own (VK_OEM_8)
    if (!vk) return true;
    bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
    bool repeat = ke->isAutoRepeat();
    // Set before the hooks run and before the message is queued, so a hook sees the new state. A
    // key the hook keeps still counts as down.
    SetKeyDown(vk, !up);
    LPARAM l = KeyLParam(vk, up, alt, repeat);
    // A nonzero answer from a hook takes the key out: no message is queued and Qt does not see it
    // either.
    if (CallHooks(WH_KEYBOARD, 0, HC_ACTION, static_cast<WPARAM>(vk), l)) return true;
    // With Alt held, and for F10, the system variants are used, which Windows keeps for menu keys.
    UINT msg = alt || vk == VK_F10 ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    MSG m{w->handle, msg, static_cast<WPARAM>(vk), l, Now(), g_lastPos};
    // The character goes along with the press only; TranslateMessage looks it up later.
    PostInput(m, up ? 0 : ch);
    return true;
  }

  void FaceMoved(Wnd* w) {
    QRect g = w->face->geometry();
    RECT r{};
    GetWindowRect(w->handle, &r);
    // Built from left plus width because QRect::right() is one less than the exclusive edge Win32
    // uses.
    RECT a = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    // Back from the face (client and menu) to the window rectangle.
    int l = 0, t = 0, rr = 0, b = 0;
    if (!w->ownFrame) {
      RECT z{0, 0, 0, 0};
      // Adjusting an empty rectangle gives the frame's margins. If it yields (-4, -23, 4, 4), a
      // face at (104, 123) of 200 by 100 belongs to the window (100, 100) to (308, 227). No menu
      // is counted, as the face includes it.
      AdjustWindowRectEx(&z, w->style, FALSE, w->exStyle & ~WS_EX_CLIENTEDGE);
      l = -z.left;
      t = -z.top;
      rr = z.right;
      b = z.bottom;
    }
    RECT want = {a.left - l, a.top - t, a.right + rr, a.bottom + b};
    // When the record already agrees, nothing is set. Without this, SetWindowPos moving the face
    // would bring the event back here again and again.
    if (want.left == r.left && want.top == r.top && want.right == r.right && want.bottom == r.bottom) return;
    SetWindowPos(w->handle, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
};

InputFilter* TheFilter() {
  static InputFilter* f = new InputFilter;
  return f;
}

}  // namespace

void InstallInput(QWidget* widget) { widget->installEventFilter(TheFilter()); }

bool Replaying() { return g_replayEvent != nullptr; }

void Replay(QWidget* target, QEvent* event) {
  const QEvent* saved = g_replayEvent;
  // The event is known by its address, so only this very object passes the filter. The previous
  // one is put back afterwards, which lets replays nest.
  g_replayEvent = event;
  QApplication::sendEvent(target, event);
  g_replayEvent = saved;
}

void SetKeyDown(int vk, bool down) {
  BYTE& k = g_keys[vk & 0xFF];
  // The toggle flips only when the key goes from up to down, so auto-repeat leaves it alone. From
  // 0x00, a press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
  if (down && !(k & 0x80)) k ^= 0x01;
  k = down ? (k | 0x80) : (k & ~0x80);
  // The common key counts as down while either side is down, and keeps its own toggle bit.
  auto mirror = [](int a, int b, int both) {
    g_keys[both] = ((g_keys[a] | g_keys[b]) & 0x80) | (g_keys[both] & 0x01);
  };
  // A press reported without a side counts as the left key, so code that asks for the left one
  // finds it.
  if (vk == VK_SHIFT) g_keys[VK_LSHIFT] = g_keys[VK_SHIFT];
  if (vk == VK_CONTROL) g_keys[VK_LCONTROL] = g_keys[VK_CONTROL];
  if (vk == VK_MENU) g_keys[VK_LMENU] = g_keys[VK_MENU];
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) mirror(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
}

Qt::KeyboardModifiers CurrentModifiers() {
  Qt::KeyboardModifiers m;
  if (g_keys[VK_SHIFT] & 0x80) m |= Qt::ShiftModifier;
  if (g_keys[VK_CONTROL] & 0x80) m |= Qt::ControlModifier;
  if (g_keys[VK_MENU] & 0x80) m |= Qt::AltModifier;
  return m;
}

namespace {
struct KeyPair {
  int qt;
  int vk;
};
// The table is read both ways and the first match wins, so order matters where a code occurs
// twice: VK_TAB goes back to Key_Tab, not Key_Backtab, and VK_RETURN to Key_Return, not Key_Enter.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},       {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},  {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},      {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Help, VK_HELP},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Plus, VK_OEM_PLUS},   {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1},    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_Clear, VK_CLEAR},
};
}  // namespace

int VkFromQtKey(int key) {
  // Letters, digits and function keys run in sequence in both systems and are shifted by a fixed
  // distance; the rest come from the table. 0 means the key has no counterpart.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  for (const auto& k : kKeys)
    if (k.qt == key) return k.vk;
  return 0;
}

int QtKeyFromVk(int vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
  for (const auto& k : kKeys)
    if (k.vk == vk) return k.qt;
  return 0;
}

// Turns a message back into a Qt event for the window's face, so that the widget's own behaviour
// follows. False means that nothing was sent, because there is no face or no matching event.
bool ReplayInput(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!w->face) return false;
  QWidget* face = w->face;
  if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) {
    QWidget* target = face;
    QPoint local(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // A scroll area handles the mouse on its viewport, so the event must go there and not to the
    // frame around it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(face)) target = area->viewport();
    Qt::MouseButton button = Qt::NoButton;
    QEvent::Type type = QEvent::MouseMove;
    switch (message) {
      case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
      case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
      case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
      case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
      case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
      case WM_RBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::RightButton; break;
      case WM_MBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::MiddleButton; break;
      case WM_MBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::MiddleButton; break;
      default: break;
    }
    Qt::MouseButtons buttons;
    if (wParam & MK_LBUTTON) buttons |= Qt::LeftButton;
    if (wParam & MK_RBUTTON) buttons |= Qt::RightButton;
    if (wParam & MK_MBUTTON) buttons |= Qt::MiddleButton;
    // Qt counts the button of a press among those held and leaves out the one just released, so
    // the set is corrected whatever wParam said.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= button;
    if (type == QEvent::MouseButtonRelease) buttons &= ~Qt::MouseButtons(button);
    Qt::KeyboardModifiers mods;
    if (wParam & MK_SHIFT) mods |= Qt::ShiftModifier;
    if (wParam & MK_CONTROL) mods |= Qt::ControlModifier;
    QPointF lp(local);
    QMouseEvent ev(type, lp, target->mapToGlobal(lp), button, buttons, mods);
    Replay(target, &ev);
    return true;
  }
  if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP ||
      message == WM_CHAR) {
    // A compound widget passes its focus to an inner one, which is where its keys have to go.
    QWidget* target = face->focusProxy() ? face->focusProxy() : face;
    if (message == WM_CHAR) {
      QString t(FromAnsi(reinterpret_cast<const char*>(&wParam), 1));
      // A character is sent as a key press with text and no key code. Control is removed from the
      // modifiers so that the widget does not take the text for a shortcut.
      QKeyEvent ev(QEvent::KeyPress, 0, CurrentModifiers() & ~Qt::ControlModifier, t);
      Replay(target, &ev);
      return true;
    }
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    int key = QtKeyFromVk(static_cast<int>(wParam));
    if (!key) return false;
    Qt::KeyboardModifiers mods = CurrentModifiers();
    // Qt reports Tab with Shift as a key of its own, and focus moves backwards only for that one.
    if (key == Qt::Key_Tab && (mods & Qt::ShiftModifier)) key = Qt::Key_Backtab;
    // The text is empty because the character comes separately with WM_CHAR; with text here it
    // would be typed twice. Bit 30 means repeat on a press only, as a release always has it set.
    QKeyEvent ev(up ? QEvent::KeyRelease : QEvent::KeyPress, key, mods, QString(), (lParam & (1 << 30)) && !up);
    Replay(target, &ev);
    return true;
  }
  return false;
}

void PostInput(const MSG& msg, char ch) {
  g_queue.push_back({msg, ch});
  Wake();
}

// Compares the handle exactly, so messages for child windows stay in the queue.
void DropWindowMessages(HWND window) {
  g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [window](const Entry& e) { return e.msg.hwnd == window; }),
                g_queue.end());
}

void KillWindowTimers(HWND window) {
  for (auto it = g_timers.begin(); it != g_timers.end();) {
    // Timers without a window share the null handle, and the second test keeps them from being
    // swept away together.
    if (it->window == window && window) {
      it->timer->stop();
      // Deleted later, not now, since this may run while the timer is delivering its own timeout.
      it->timer->deleteLater();
      it = g_timers.erase(it);
    } else {
      ++it;
    }
  }
}

void DiscardQuit() {
  g_quit = false;
  g_quitCode = 0;
  // The flag covers PostQuitMessage; a WM_QUIT that was posted like any other message sits in the
  // queue and is removed here.
  g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [](const Entry& e) { return e.msg.message == WM_QUIT; }),
                g_queue.end());
}

}  // namespace pln::win

using namespace pln::win;

extern "C" {

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    // A broadcast becomes one separate post for each top-level window.
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) PostMessageA(h, message, wParam, lParam);
    return TRUE;
  }
  if (window) {
    Wnd* w = FromHandle(window);
    // Messages to unknown or dead windows are refused. A null window is accepted: such a message
    // belongs to no window and only a loop without a window filter finds it.
    if (!w || w->dead) {
      SetLastError(1400);
      return FALSE;
    }
  }
  // Posted messages come before the input that is waiting, as Windows takes them.
  Entry e{{window, message, wParam, lParam, PostedNow(), g_lastPos}, 0};
  auto it = g_queue.end();
  // Walks back over waiting input and stops at the first other message, so posted messages keep
  // their own order. With A, key, mouse waiting, posting B gives A, B, key, mouse. WM_CHAR does
  // not count as input here, so a post does not overtake a character already translated.
  while (it != g_queue.begin()) {
    auto prev = it - 1;
    UINT m = prev->msg.message;
    bool input = (m >= WM_KEYFIRST && m <= WM_KEYLAST && m != WM_CHAR && m != WM_SYSCHAR) ||
                 (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) ||
                 m == WM_TIMER;
    if (!input) break;
    it = prev;
  }
  g_queue.insert(it, e);
  Wake();
  return TRUE;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageA(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  // A second call before the quit is taken replaces the exit code; there is still only one
  // WM_QUIT.
  g_quit = true;
  g_quitCode = exitCode;
  Wake();
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
  bool take = (remove & PM_REMOVE) != 0;
  RearmPump rearm;
  PurgeFaces();
  // The queue is tried before Qt is asked, so Qt's events are processed only when no waiting
  // message matches.
  if (Take(msg, window, first, last, take)) return TRUE;
  if (QtAvailable()) {
    // Input arrives while the peek waits; what its range leaves out stays for later: the posted messages (the
    // pump does not drain while a loop waits), the timers (they fire, and queue WM_TIMER, only for a range that
    // holds it) and the painting of the windows (only for a range that holds WM_PAINT).
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (!InRange(WM_TIMER, first, last)) flags |= QEventLoop::X11ExcludeTimers;
    ++g_waiting;
    {
      // The block ends before the second Take, so held paint requests are posted again once event
      // processing is over.
      PaintHold hold(!InRange(WM_PAINT, first, last));
      QCoreApplication::processEvents(flags);
    }
    --g_waiting;
    if (Take(msg, window, first, last, take)) return TRUE;
  }
  // Checked after the queue, so WM_QUIT comes behind waiting messages. A peek that does not remove
  // leaves the flag set, and the quit will be seen again.
  if (g_quit && ((first == 0 && last == 0) || (WM_QUIT >= first && WM_QUIT <= last))) {
    if (msg) *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, Now(), g_lastPos};
    if (take) g_quit = false;
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last) {
  RearmPump rearm;
  PurgeFaces();
  for (;;) {
    if (Take(msg, window, first, last, true)) return TRUE;
    // Reached only when no message matches. Unlike in PeekMessageA the range is not looked at, so
    // a filtered loop ends on a quit as well.
    if (g_quit) {
      if (msg) *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, Now(), g_lastPos};
      g_quit = false;
      return FALSE;
    }
    if (!QtAvailable()) {
      // Nothing can arrive without an event loop.
      if (msg) *msg = {nullptr, WM_QUIT, 0, 0, Now(), g_lastPos};
      return FALSE;
    }
    ++g_waiting;
    // Sleeps until Qt has something, then goes round again, as an event need not have queued a
    // message that matches.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    --g_waiting;
  }
}

BOOL WaitMessage() {
  PurgeFaces();
  // Returns at once for any queued message, whether or not the caller has already peeked at it.
  if (!g_queue.empty() || g_quit || !QtAvailable()) return TRUE;
  ++g_waiting;
  while (g_queue.empty() && !g_quit) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  --g_waiting;
  return TRUE;
}

DWORD GetMessageTime() { return g_lastTime; }
DWORD GetMessagePos() { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(g_lastPos.x), static_cast<WORD>(g_lastPos.y))); }
BOOL InSendMessage() { return FALSE; }
BOOL GetInputState() {
  for (auto& e : g_queue)
    if ((e.msg.message >= WM_KEYFIRST && e.msg.message <= WM_KEYLAST) ||
        (e.msg.message >= WM_MOUSEFIRST && e.msg.message <= WM_MOUSELAST))
      return TRUE;
  return FALSE;
}

DWORD GetQueueStatus(UINT flags) {
  DWORD waiting = 0;
  for (const auto& e : g_queue) {
    const UINT m = e.msg.message;
    if (m >= WM_KEYFIRST && m <= WM_KEYLAST) waiting |= QS_KEY;
    else if (m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) waiting |= QS_MOUSEMOVE;
    else if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)) waiting |= QS_MOUSEBUTTON;
    else if (m == WM_TIMER) waiting |= QS_TIMER;
    else waiting |= QS_POSTMESSAGE;
  }
  waiting &= flags;
  // Both halves are the same: kinds that are new since the last call are not told apart from those
  // merely waiting.
  return MAKELONG(waiting, waiting);
}

// Follows the US key layout, without dead keys. Returns 1 with the character in chars[0], or 0
// with chars left untouched.
int ToAscii(UINT key, UINT, const BYTE* state, WORD* chars, UINT) {
  if (!chars) return 0;
  bool shift = state ? (state[VK_SHIFT] & 0x80) != 0 : false;
  bool ctrl = state ? (state[VK_CONTROL] & 0x80) != 0 : false;
  bool caps = state ? (state[VK_CAPITAL] & 0x01) != 0 : false;
  int c = 0;
  if (key >= 'A' && key <= 'Z') {
    if (ctrl) c = static_cast<int>(key - 'A' + 1);
    else c = (shift != caps) ? static_cast<int>(key) : static_cast<int>(key - 'A' + 'a');
  } else if (key >= '0' && key <= '9') {
    static const char shifted[] = ")!@#$%^&*(";
    // The string is indexed by digit, so Shift with 2 picks the character at index 2, '@'.
    c = shift ? shifted[key - '0'] : static_cast<int>(key);
  } else {
    switch (key) {
      case VK_SPACE: c = ' '; break;
      case VK_RETURN: c = ctrl ? 10 : 13; break;
      case VK_BACK: c = ctrl ? 127 : 8; break;
      case VK_TAB: c = 9; break;
      case VK_ESCAPE: c = 27; break;
      case VK_OEM_PLUS: c = shift ? '+' : '='; break;
      case VK_OEM_COMMA: c = shift ? '<' : ','; break;
      case VK_OEM_MINUS: c = shift ? '_' : '-'; break;
      case VK_OEM_PERIOD: c = shift ? '>' : '.'; break;
      case VK_OEM_1: c = shift ? ':' : ';'; break;
      case VK_OEM_2: c = shift ? '?' : '/'; break;
      case VK_OEM_3: c = shift ? '~' : '`'; break;
      case VK_OEM_4: c = shift ? '{' : '['; break;
      case VK_OEM_5: c = shift ? '|' : '\\'; break;
      case VK_OEM_6: c = shift ? '}' : ']'; break;
      case VK_OEM_7: c = shift ? '"' : '\''; break;
      case VK_MULTIPLY: c = '*'; break;
      case VK_ADD: c = '+'; break;
      case VK_SUBTRACT: c = '-'; break;
      case VK_DECIMAL: c = '.'; break;
      case VK_DIVIDE: c = '/'; break;
      default:
        if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) c = static_cast<int>('0' + key - VK_NUMPAD0);
        break;
    }
  }
  if (!c) return 0;
  chars[0] = static_cast<WORD>(c);
  return 1;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  char ch = 0;
  bool found = false;
  for (int i = 0; i < 16; ++i) {
    // Runs from the newest entry backwards: with g_givenNext at 3 the first index is (3 + 15) % 16
    // = 2, the one written last.
    const Given& g = g_given[(g_givenNext + 15 - i) % 16];
    if (g.msg.hwnd == msg->hwnd && g.msg.message == msg->message && g.msg.wParam == msg->wParam &&
        g.msg.lParam == msg->lParam && g.msg.time == msg->time) {
      ch = g.ch;
      // A press that Qt gave no character for counts as not found, so the key's own meaning is
      // tried next.
      found = g.ch != 0;
      break;
    }
  }
  if (!found) {
    WORD c = 0;
    if (ToAscii(static_cast<UINT>(msg->wParam), 0, g_keys, &c, 0) == 1) ch = static_cast<char>(c);
  }
  // Control with a letter gives the control character, whatever the face said.
  if ((g_keys[VK_CONTROL] & 0x80) && msg->wParam >= 'A' && msg->wParam <= 'Z' && !(g_keys[VK_MENU] & 0x80))
    ch = static_cast<char>(msg->wParam - 'A' + 1);
  if (!ch) return FALSE;
  UINT m = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  Entry e{{msg->hwnd, m, static_cast<WPARAM>(static_cast<unsigned char>(ch)), msg->lParam, msg->time, msg->pt}, 0};
  // Put at the front so that the character is the next message, before any key pressed after it.
  // It keeps the time and position of its key press.
  g_queue.push_front(e);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a callback bypasses the window, so it also works for timers that have none.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  Wnd* w = FromHandle(msg->hwnd);
  if (!w || w->dead) return 0;
  return Send(w, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  Wnd* w = FromHandle(window);
  // A handle without a record is passed on to the procedure as it is; a dead window gets nothing
  // and answers 0.
  if (!w) return proc(window, message, wParam, lParam);
  if (w->dead) return 0;
  Hold h(w);
  return proc(window, message, wParam, lParam);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window && !FromHandle(window)) return 0;
  EnsureQt();
  // Without a window the given id is ignored and a fresh one is returned, which the caller needs
  // for KillTimer.
  if (!window) id = g_nextTimerId++;
  if (elapse < 10) elapse = 10;
  for (auto& t : g_timers)
    if (t.window == window && t.id == id) {
      // Setting a timer that exists replaces its procedure and starts its interval anew; no second
      // timer is made.
      t.proc = proc;
      t.timer->start(static_cast<int>(elapse));
      return window ? (id ? id : 1) : id;
    }
  QTimer* timer = new QTimer;
  timer->setTimerType(Qt::PreciseTimer);
  // The key is captured, not the record: records move when the vector grows or shrinks, and
  // TimerFired looks the current one up.
  QObject::connect(timer, &QTimer::timeout, timer, [window, id]() { TimerFired(window, id); });
  g_timers.push_back({window, id, proc, timer});
  timer->start(static_cast<int>(elapse));
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  for (auto it = g_timers.begin(); it != g_timers.end(); ++it)
    if (it->window == window && it->id == id) {
      it->timer->stop();
      it->timer->deleteLater();
      g_timers.erase(it);
      // A tick already waiting is removed too, so none arrives after the timer was killed.
      g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                   [&](const Entry& e) {
                                     return e.msg.message == WM_TIMER && e.msg.hwnd == window && e.msg.wParam == id;
                                   }),
                    g_queue.end());
      return TRUE;
    }
  return FALSE;
}

HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE, DWORD) {
  if (!proc) return nullptr;
  HHOOK h = reinterpret_cast<HHOOK>(g_nextHook);
  g_nextHook += 4;
  // Added at the front, so the newest hook is called first and decides whether older ones run.
  g_hooks.insert(g_hooks.begin(), {h, kind, proc});
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  for (auto it = g_hooks.begin(); it != g_hooks.end(); ++it)
    if (it->handle == hook) {
      g_hooks.erase(it);
      return TRUE;
    }
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  // Finds the calling hook and goes on behind it. A hook that has been removed in the meantime
  // ends the chain with 0.
  for (size_t i = 0; i < g_hooks.size(); ++i)
    if (g_hooks[i].handle == hook) return CallHooks(g_hooks[i].kind, i + 1, code, wParam, lParam);
  return 0;
}

HWND SetCapture(HWND window) {
  Wnd* w = FromHandle(window);
  if (!w) return nullptr;
  HWND old = g_capture;
  if (old == window) return old;
  // Set before the old window is told, so a handler of WM_CAPTURECHANGED that asks GetCapture sees
  // the new owner.
  g_capture = window;
  if (Wnd* o = FromHandle(old)) {
    if (o->face) o->face->releaseMouse();
    Send(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  }
  // Qt needs a grab of its own, or events outside the face would not reach the program. An
  // invisible face cannot take one.
  if (w->face && w->face->isVisible()) w->face->grabMouse();
  return old;
}

BOOL ReleaseCapture() {
  HWND old = g_capture;
  // Cleared before the message is sent, so the old owner already finds no capture while it handles
  // WM_CAPTURECHANGED.
  g_capture = nullptr;
  if (Wnd* o = FromHandle(old)) {
    if (o->face) o->face->releaseMouse();
    Send(o, WM_CAPTURECHANGED, 0, 0);
  }
  return TRUE;
}

HWND GetCapture() { return g_capture; }

SHORT GetKeyState(int key) {
  BYTE k = g_keys[key & 0xFF];
  // The down bit becomes the sign bit, so callers may test for a negative value: a stored 0x81
  // comes back as 0x8001.
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// Read from the same table as GetKeyState, which changes when input arrives from Qt, not when its
// message is taken. The toggle bit is left out.
SHORT GetAsyncKeyState(int key) { return static_cast<SHORT>((g_keys[key & 0xFF] & 0x80) ? 0x8000 : 0); }

BOOL GetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  // Copies the whole table, so the caller's buffer must hold 256 bytes.
  std::copy(std::begin(g_keys), std::end(g_keys), state);
  return TRUE;
}

}  // extern "C"
