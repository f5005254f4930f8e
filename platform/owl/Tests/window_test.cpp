// The window model: message orders, the queue, input from Qt, hooks, controls, dialogs, menus, timers.
#include <cstdio>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"
#include "templatebuilder.h"
#include "owl/printer.h"
#include "owl/win/faces.h"
#include "MouseClicks.h"
#include "win32/sound_text.h"

namespace {

// Checks a Win32 window layer that runs on Qt: tests create windows through the API, drive them by
// messages or by Qt events on their faces, and compare message logs, states and pixels. The window
// procedures here push what they see into vectors at namespace scope. Nothing resets those between
// tests, so a test clears the one it reads just before the step it checks. Pump joins both sides
// by running Qt's events and then draining the Win32 queue. Back ends, scripted answers and key
// states also outlive a test and are put back where they were changed.
struct Offscreen {
  // The last argument 0 keeps a platform the environment already names. The object is built during
  // static initialization, because Qt reads the variable when the application object is created.
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

std::vector<UINT> g_log;
// Zero lets LogProc answer WM_CREATE normally; another value is returned as the answer. It applies
// to each window of the class, so a test must set it back before it creates the next one.
LRESULT g_createAnswer = 0;

// Messages are logged before they are handled and without their window, so the messages of a
// parent and its child stand in one list in the order of arrival.
LRESULT CALLBACK LogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  g_log.push_back(m);
  if (m == WM_CREATE && g_createAnswer) return g_createAnswer;
  return DefWindowProcA(h, m, w, l);
}

// A class name can be registered once in a process, so the flag lets tests call this in whatever
// order they run. The flag is set before the registration, so a failure is reported once and not
// tried again.
void RegisterLog() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = LogProc;
  wc.lpszClassName = "LogWindow";
  // Win32 takes a system colour's index plus one in place of a brush handle; the added one keeps
  // index 0 apart from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  ASSERT_NE(RegisterClassA(&wc), 0);
}

// Qt's events go first, because handling them can put messages in the queue that the loop below
// then translates and dispatches. Without TranslateMessage a key press would give no WM_CHAR.
void Pump() {
  QCoreApplication::processEvents();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The WM_QUIT is already removed at this point, and messages behind it stay queued for the
    // next call.
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A missing message gives npos. Passing npos as the start runs no loop and gives npos again, so a
// search that starts from a failed one fails too.
size_t IndexOf(const std::vector<UINT>& v, UINT m, size_t from = 0) {
  for (size_t i = from; i < v.size(); ++i)
    if (v[i] == m) return i;
  return std::string::npos;
}

// The window is created visible, so sizing, showing and activation are logged before this returns.
// A test that looks at later messages has to clear g_log afterwards.
HWND TopWindow() {
  RegisterLog();
  return CreateWindowExA(0, "LogWindow", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, nullptr, nullptr,
                         nullptr, nullptr);
}

// The folder is made first because saving an image does not create one. PLN_SHOTS_DIR has to be a
// string literal, since it is joined to the slash at compile time.
void Save(QWidget* w, const char* name) {
  QDir().mkpath(PLN_SHOTS_DIR);
  w->grab().save(QString::fromLatin1(PLN_SHOTS_DIR "/") + QString::fromLatin1(name));
}

// The faces tests and tools see: a control's widget found by its handle, its grab, the grab as a PNG file, and
// nothing once the window is gone or where the file cannot be written.
TEST(Faces, AControlsFaceAndGrabByItsHandleAndNoneOnceItIsGone) {
  HWND top = TopWindow();
  HWND label = CreateWindowExA(0, "STATIC", "one", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, top,
                               reinterpret_cast<HMENU>(3), nullptr, nullptr);
  ASSERT_NE(label, nullptr);
  // The handle comes from the id 3 here and from the creation call in the lines below, so both
  // ways must lead to the same control.
  QWidget* face = pln::win::WindowFace(GetDlgItem(top, 3));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->size(), QSize(100, 20));
  EXPECT_EQ(pln::win::GrabWindow(label).size(), QSize(100, 20));
  QDir().mkpath(PLN_SHOTS_DIR);
  const std::string png = PLN_SHOTS_DIR "/faces_label.png";
  // A picture left by an earlier run is removed, so that the size read below can come just from
  // the file written now.
  std::remove(png.c_str());
  ASSERT_TRUE(pln::win::GrabWindowToPng(label, png.c_str()));
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(100, 20));
  EXPECT_FALSE(pln::win::GrabWindowToPng(label, PLN_SHOTS_DIR "/no such folder/label.png"));
  DestroyWindow(top);
  EXPECT_EQ(pln::win::WindowFace(label), nullptr);
  EXPECT_TRUE(pln::win::GrabWindow(label).isNull());
  // The file written before is still on the disk, so the return value alone tells that nothing was
  // grabbed.
  EXPECT_FALSE(pln::win::GrabWindowToPng(label, png.c_str()));
}

TEST(WindowModel, CreateAndDestroyInWin32Order) {
  g_log.clear();
  HWND top = TopWindow();
  ASSERT_NE(top, nullptr);
  size_t nc = IndexOf(g_log, WM_NCCREATE), calc = IndexOf(g_log, WM_NCCALCSIZE), cr = IndexOf(g_log, WM_CREATE);
  // WM_SIZE and WM_MOVE are looked for from WM_CREATE on, so that an earlier one is not mistaken
  // for the pair that follows creation.
  size_t size = IndexOf(g_log, WM_SIZE, cr), move = IndexOf(g_log, WM_MOVE, cr), show = IndexOf(g_log, WM_SHOWWINDOW);
  // Win32 asks an overlapped window for its size limits even before WM_NCCREATE, which is why the
  // chain of comparisons starts with this message.
  EXPECT_LT(IndexOf(g_log, WM_GETMINMAXINFO), nc);
  EXPECT_LT(nc, calc);
  EXPECT_LT(calc, cr);
  EXPECT_LT(cr, size);
  EXPECT_LT(size, move);
  EXPECT_LT(move, show);
  EXPECT_NE(IndexOf(g_log, WM_ACTIVATE, show), std::string::npos);
  EXPECT_EQ(GetActiveWindow(), top);

  // For a child window the menu argument carries the control id, here 7, which GetDlgCtrlID gives
  // back below.
  HWND child = CreateWindowExA(0, "LogWindow", "", WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, top,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  RECT r;
  GetWindowRect(child, &r);
  POINT p{5, 6};
  // The child was placed at 5, 6 in the parent's client area while GetWindowRect answers in screen
  // coordinates, so the expected corner is converted before the two are compared.
  ClientToScreen(top, &p);
  EXPECT_EQ(r.left, p.x);
  EXPECT_EQ(r.bottom - r.top, 40);

  g_log.clear();
  EXPECT_TRUE(DestroyWindow(top));
  // The parent's WM_DESTROY comes first, then the child's; WM_NCDESTROY the other way round.
  std::vector<UINT> want = {WM_DESTROY, WM_DESTROY, WM_NCDESTROY, WM_NCDESTROY};
  std::vector<UINT> got;
  for (UINT m : g_log)
    if (m == WM_DESTROY || m == WM_NCDESTROY) got.push_back(m);
  EXPECT_EQ(got, want);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  // A message sent to a destroyed handle is answered with 0 and must not reach LogProc or freed
  // memory.
  EXPECT_EQ(SendMessageA(top, WM_GETTEXTLENGTH, 0, 0), 0);
  // The next window must not get the value of a handle that has just died, or old handles kept by
  // a caller would suddenly name the new window.
  HWND again = TopWindow();
  EXPECT_NE(again, top);
  EXPECT_NE(again, child);
  DestroyWindow(again);
}

// A destroyed window leaves nothing in Qt's accessibility cache: the interfaces its controls' faces got (a
// label's text set, a button's caption) are gone once the faces are, and the layer's own signal handlers
// are cut at the destruction.
TEST(WindowModel, DestroyedWindowsLeaveNoAccessibilityInterfaces) {
  RegisterLog();
  // Ids are kept and not interface pointers: an id can still be looked up after its interface is
  // deleted, while a pointer would dangle.
  std::vector<QAccessible::Id> ids;
  for (int round = 0; round < 3; ++round) {
    HWND top = CreateWindowExA(0, "LogWindow", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    HWND label = CreateWindowExA(0, "STATIC", "one", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, top,
                                 reinterpret_cast<HMENU>(10), nullptr, nullptr);
    HWND button = CreateWindowExA(0, "BUTTON", "Push", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 30, 80, 24, top,
                                  reinterpret_cast<HMENU>(11), nullptr, nullptr);
    SetWindowTextA(label, "two");
    SetWindowTextA(button, "Pushed");
    Pump();
    for (HWND h : {label, button}) {
      QWidget* face = pln::win::WindowFace(h);
      ASSERT_NE(face, nullptr);
      // The query creates the interface if the face has none yet, so there is certainly one in
      // Qt's cache that the destruction has to drop.
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(face);
      ASSERT_NE(iface, nullptr);
      ids.push_back(QAccessible::uniqueId(iface));
    }
    DestroyWindow(top);
    Pump();
  }
  for (QAccessible::Id id : ids) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << id;
}

TEST(WindowModel, MinusOneFromCreateFailsTheWindow) {
  g_log.clear();
  g_createAnswer = -1;
  HWND h = TopWindow();
  // Set back before the first expectation, because the value would make the creation of any later
  // LogWindow fail as well.
  g_createAnswer = 0;
  EXPECT_EQ(h, nullptr);
  // The procedure has already seen WM_NCCREATE and WM_CREATE, so it must also get both destruction
  // messages although the caller receives a null handle.
  EXPECT_NE(IndexOf(g_log, WM_DESTROY), std::string::npos);
  EXPECT_NE(IndexOf(g_log, WM_NCDESTROY), std::string::npos);
}

// The handle is dead by the time the procedure returns, yet its 42 still has to reach the sender.
// The layer therefore must not need the window's record after the call.
LRESULT CALLBACK SelfDestroy(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 5) {
    DestroyWindow(h);
    return 42;
  }
  return DefWindowProcA(h, m, w, l);
}

TEST(WindowModel, AWindowMayDestroyItselfInItsProcedure) {
  HWND top = TopWindow();
  SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SelfDestroy));
  EXPECT_EQ(SendMessageA(top, WM_USER + 5, 0, 0), 42);
  EXPECT_FALSE(IsWindow(top));
}

TEST(WindowModel, PostsKeepTheirOrderAndPeekCanLeaveThem) {
  HWND top = TopWindow();
  // Takes away what the creation left in the queue, so that the first peek below meets the test's
  // own posts.
  Pump();
  PostMessageA(top, WM_USER + 1, 1, 0);
  PostMessageA(top, WM_USER + 2, 2, 0);
  MSG m;
  // PM_NOREMOVE leaves the message where it is, and the next call finds the same WM_USER + 1 again
  // before it removes it.
  ASSERT_TRUE(PeekMessageA(&m, top, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessageA(&m, top, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessageA(&m, top, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2u);
  // Both posts are taken now, so the wide range finds nothing; a false here shows that neither
  // came back.
  EXPECT_FALSE(PeekMessageA(&m, top, WM_USER, WM_USER + 10, PM_REMOVE));
  PostQuitMessage(3);
  // GetMessageA answers zero for WM_QUIT alone and hands over the exit code in wParam. Taking it
  // here also keeps the quit out of the queues of later tests.
  ASSERT_FALSE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  DestroyWindow(top);
}

// The queue's status names what waits in it, without taking anything or running the event loop.
TEST(WindowModel, QueueStatusNamesWhatWaits) {
  HWND top = TopWindow();
  Pump();
  EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
  PostMessageA(top, WM_USER + 1, 0, 0);
  // The high word names the kinds of message waiting now, the low word those added since the last
  // call. Asking does not take the post away.
  EXPECT_EQ(HIWORD(GetQueueStatus(QS_ALLINPUT)), QS_POSTMESSAGE);
  EXPECT_EQ(GetQueueStatus(QS_INPUT), 0u);
  PostMessageA(top, WM_KEYDOWN, 'A', 0);
  // The posted WM_KEYDOWN counts both as a post and as a key, so both bits are expected among the
  // new arrivals.
  EXPECT_EQ(LOWORD(GetQueueStatus(QS_ALLINPUT)), QS_POSTMESSAGE | QS_KEY);
  MSG m;
  // The empty body is intended: each call removes one message until none is left, without
  // dispatching any.
  while (PeekMessageA(&m, top, 0, 0, PM_REMOVE)) {
  }
  EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
  DestroyWindow(top);
}

// A post carries the tick count of its moment (at the clock's coarse step) and reaches only a live window, the
// one just posted to included once it is destroyed.
TEST(WindowModel, PostsCarryTheirTimeAndNeedALiveWindow) {
  // Two windows are needed: one dies halfway, and the post to the other shows that the refusal
  // belongs to the dead handle and not to the queue.
  HWND top = TopWindow();
  HWND other = TopWindow();
  Pump();
  const DWORD before = GetTickCount();
  ASSERT_TRUE(PostMessageA(other, WM_USER + 3, 0, 0));
  const DWORD after = GetTickCount();
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, other, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 3u);
  EXPECT_LE(m.time, after);
  // With a reading of 1000 before the post and a stamp of 996 from the coarse clock, 1046 is still
  // at least 1000, so the check holds.
  EXPECT_GE(m.time + 50, before);  // the coarse clock trails the fine one by at most a scheduler tick
  EXPECT_EQ(GetMessageTime(), m.time);
  DestroyWindow(other);
  // Cleared first, so that the code read below was set by the refused post and not by an earlier
  // call.
  SetLastError(0);
  EXPECT_FALSE(PostMessageA(other, WM_USER + 4, 0, 0));
  EXPECT_EQ(GetLastError(), 1400u);
  EXPECT_TRUE(PostMessageA(top, WM_USER + 5, 0, 0));
  DestroyWindow(top);
  EXPECT_FALSE(PostMessageA(top, WM_USER + 6, 0, 0));
  // The post of WM_USER + 5 was accepted while its window lived and never taken. Destroying the
  // window must remove it, so a peek for all windows over that range stays empty.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 4, WM_USER + 6, PM_REMOVE));
}

// A peek with a range takes what the range holds and runs nothing else: a posted message outside it is neither
// dispatched nor removed, a timer's message is queued and another timer's code runs only for a range with
// WM_TIMER, and a window is painted only for a range with WM_PAINT.
TEST(WindowModel, APeekWithARangeTakesWhatItHoldsAndRunsNothingElse) {
  HWND top = TopWindow();
  Pump();
  // One row for each range: the two message bounds, then what the peek is expected to take or run.
  // The same post, two timers and an invalid area wait in each round.
  struct Peek {
    UINT first, last;
    bool takesPost, timer, paints;  // the post inside the range taken; the timers run; the window painted
  } cases[] = {
      {WM_CHAR, WM_CHAR, false, false, false},
      {WM_USER + 7, WM_USER + 7, true, false, false},
      {WM_TIMER, WM_TIMER, false, true, false},
      {WM_PAINT, WM_PAINT, false, false, true},
  };
  for (const Peek& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    g_log.clear();
    PostMessageA(top, WM_USER + 7, 7, 0);
    // Counts runs of a plain Qt timer that no window message stands for. It must stay 0 in the
    // peek unless the range holds WM_TIMER.
    int ran = 0;
    QTimer::singleShot(1, [&ran] { ++ran; });
    ASSERT_NE(SetTimer(top, 9, 10, nullptr), 0u);
    InvalidateRect(top, nullptr, TRUE);
    // 30 ms is longer than both timers, 1 and 10, and sleeping runs no event loop. Both are thus
    // due but not fired when the peek starts, and what it runs can be seen exactly.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    MSG m{};
    const BOOL got = PeekMessageA(&m, top, c.first, c.last, PM_REMOVE);
    EXPECT_EQ(IndexOf(g_log, WM_USER + 7), std::string::npos) << "a peek dispatches no posted message";
    EXPECT_EQ(got && m.message == WM_USER + 7, c.takesPost);
    // The Win32 timer's message is handed to the caller as the result of the peek, with the timer
    // id 9 in wParam; the Qt timer shows itself by its counter.
    EXPECT_EQ(got && m.message == WM_TIMER && m.wParam == 9, c.timer);
    EXPECT_EQ(ran, c.timer ? 1 : 0);
    if (!c.timer) {
      EXPECT_EQ(GetQueueStatus(QS_TIMER) & QS_TIMER, 0u) << "the timer fired inside the peek";
    }
    EXPECT_EQ(IndexOf(g_log, WM_PAINT) != std::string::npos, c.paints);
    EXPECT_EQ((GetQueueStatus(QS_POSTMESSAGE) & QS_POSTMESSAGE) != 0, !c.takesPost) << "the post stays queued";
    // The repeating timer is stopped before the loop runs again, so that it adds no further
    // WM_TIMER to this round or the next.
    KillTimer(top, 9);
    // What the peek left is done by the event loop after it: the post, the other timer's code, the painting.
    g_log.clear();
    // This runs Qt's loop without any Win32 call by the test. A post that reaches LogProc now was
    // dispatched from Qt's loop by the layer itself, which is checked before Pump could do it.
    QTest::qWait(5);
    EXPECT_EQ(IndexOf(g_log, WM_USER + 7) != std::string::npos, !c.takesPost);
    Pump();
    // The single-shot timer has run once in each case, either in the WM_TIMER peek or in the loop
    // after it, so it is neither lost nor run twice.
    EXPECT_EQ(ran, 1);
    if (!c.paints) {
      EXPECT_NE(IndexOf(g_log, WM_PAINT), std::string::npos) << "the held painting is done after the peek";
    }
  }
  DestroyWindow(top);
}

std::vector<MSG> g_edit;
// Holds the procedure SetWindowLongPtrA returned for the edit. SwallowX passes everything except
// the character x on to it, and must do so through CallWindowProcA.
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK SwallowX(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CHAR && w == 'x') return 0;  // the subclass takes this one character
  return CallWindowProcA(g_editProc, h, m, w, l);
}

TEST(Input, QtKeysArriveAsWin32MessagesAndSubclassesSeeThem) {
  HWND top = TopWindow();
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, top,
                              reinterpret_cast<HMENU>(100), nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  // Key messages go to the window with the focus, so the edit has to own it before keys are sent
  // to its face.
  SetFocus(edit);
  EXPECT_EQ(GetFocus(), edit);
  g_editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SwallowX)));
  QWidget* w = pln::win::WindowFace(edit);
  // Both keys arrive as key messages and become WM_CHAR in Pump. The a passes through SwallowX
  // into the text, and the x is answered with 0 and never gets there.
  QTest::keyClicks(w, QStringLiteral("ax"));
  // "é" has no key of its own on the test keyboard: Qt gives it as text.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
  QApplication::sendEvent(w, &down);
  QApplication::sendEvent(w, &up);
  Pump();
  char buf[16] = {};
  GetWindowTextA(edit, buf, sizeof buf);
  // Qt's text is Unicode and the A functions speak Windows-1252, so the letter given as the two
  // UTF-8 bytes C3 A9 is read back as the single byte E9.
  EXPECT_STREQ(buf, "a\xE9");
  // Typing marks the edit as modified; a text set by SetWindowTextA does not, as a later test
  // checks.
  EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  // A WM_CHAR sent to the edit inserts at the caret.
  SendMessageA(edit, EM_SETSEL, 1, 1);
  // The caret was put at 1, between the a and the E9 byte, so the b lands there and gives three
  // characters in the order a, b, E9.
  SendMessageA(edit, WM_CHAR, 'b', 0);
  GetWindowTextA(edit, buf, sizeof buf);
  EXPECT_STREQ(buf, "ab\xE9");
  DestroyWindow(top);
}

std::vector<std::string> g_hookLog;
// The handles are globals because a hook procedure gets no context of its own and has to name its
// own hook to CallNextHookEx.
HHOOK g_h1, g_h2;
LRESULT CALLBACK Hook1(int code, WPARAM w, LPARAM l) {
  g_hookLog.push_back("1");
  return CallNextHookEx(g_h1, code, w, l);
}
// A nonzero answer without CallNextHookEx ends the chain: the older hook is not called and the
// focus window gets no key. For other keys the older hook's answer is passed up.
LRESULT CALLBACK Hook2(int code, WPARAM w, LPARAM l) {
  g_hookLog.push_back("2");
  if (w == 'Q') return 1;  // swallowed
  return CallNextHookEx(g_h2, code, w, l);
}

TEST(Input, KeyboardHooksChainNewestFirstAndSwallow) {
  HWND top = TopWindow();
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, top, nullptr, nullptr, nullptr);
  SetFocus(edit);
  g_h1 = SetWindowsHookExA(WH_KEYBOARD, Hook1, nullptr, 0);
  g_h2 = SetWindowsHookExA(WH_KEYBOARD, Hook2, nullptr, 0);
  ASSERT_NE(g_h1, g_h2);
  QWidget* face = pln::win::WindowFace(edit);
  // Cleared after the hooks are set and before the keys, so the log holds exactly the four events
  // of the two clicks.
  g_hookLog.clear();
  QTest::keyClick(face, Qt::Key_Q);
  QTest::keyClick(face, Qt::Key_W);
  Pump();
  char buf[16];
  GetWindowTextA(edit, buf, sizeof buf);
  EXPECT_STREQ(buf, "w");
  // Q down and up: the newest hook swallows both; W down and up: 2 then 1 each.
  EXPECT_EQ(g_hookLog, (std::vector<std::string>{"2", "2", "2", "1", "2", "1"}));
  EXPECT_TRUE(UnhookWindowsHookEx(g_h2));
  // The handle was used up by the first call, so a second removal must fail and must not remove
  // the hook that is left.
  EXPECT_FALSE(UnhookWindowsHookEx(g_h2));
  g_hookLog.clear();
  // With the newer hook gone, Q is no longer swallowed. It follows the w in the text, and the
  // older hook alone sees its press and its release.
  QTest::keyClick(face, Qt::Key_Q);
  Pump();
  GetWindowTextA(edit, buf, sizeof buf);
  EXPECT_STREQ(buf, "wq");
  EXPECT_EQ(g_hookLog, (std::vector<std::string>{"1", "1"}));
  UnhookWindowsHookEx(g_h1);
  DestroyWindow(top);
}

// Pairs of control or menu id and notification code, taken from the low and high word of wParam.
// Several window procedures in these tests add to this one list.
std::vector<std::pair<int, int>> g_notes;
LRESULT CALLBACK NoteProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // A control's notification carries its handle in lParam. Menu and accelerator commands have zero
  // there and are left out.
  if (m == WM_COMMAND && l) g_notes.push_back({LOWORD(w), HIWORD(w)});
  return DefWindowProcA(h, m, w, l);
}

// The class is registered on the first call and then reused, so tests can ask for this window in
// any order and any number of times.
HWND NoteWindow() {
  static bool done = false;
  if (!done) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = NoteProc;
    wc.lpszClassName = "NoteWindow";
    RegisterClassA(&wc);
    done = true;
  }
  return CreateWindowExA(0, "NoteWindow", "Notes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                         nullptr, nullptr);
}

TEST(Controls, ButtonsByTheirMessages) {
  HWND top = NoteWindow();
  HWND check = CreateWindowExA(0, "Button", "&Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 80, 20, top,
                               reinterpret_cast<HMENU>(1), nullptr, nullptr);
  HWND plain = CreateWindowExA(0, "Button", "Plain", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, 0, 30, 80, 20, top,
                               reinterpret_cast<HMENU>(2), nullptr, nullptr);
  HWND tri = CreateWindowExA(0, "Button", "Tri", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, 0, 60, 80, 20, top,
                             reinterpret_cast<HMENU>(3), nullptr, nullptr);
  g_notes.clear();
  SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(g_notes.empty());  // a programmatic change does not notify
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  // BM_CLICK acts like a user's click, in contrast to BM_SETCHECK above: the automatic box changes
  // its own state from checked to unchecked and the parent is told.
  SendMessageA(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageA(plain, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // not automatic: unchanged
  // An automatic three-state box goes from unchecked to checked to indeterminate and back, so
  // three clicks end where they began.
  for (int k = 0; k < 3; ++k) SendMessageA(tri, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(tri, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // One notification for each click, in order: one from the first box, one from the plain box
  // although its state did not change, and three from the last.
  EXPECT_EQ(g_notes, (std::vector<std::pair<int, int>>{{1, BN_CLICKED}, {2, BN_CLICKED}, {3, BN_CLICKED}, {3, BN_CLICKED}, {3, BN_CLICKED}}));
  EXPECT_EQ(SendMessageA(check, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
  // A click by the mouse on the face arrives as WM_LBUTTONDOWN/UP and clicks the button.
  g_notes.clear();
  // The box is unchecked at this point, so a single click by the mouse must leave it checked and
  // notify once.
  QTest::mouseClick(pln::win::WindowFace(check), Qt::LeftButton, {}, QPoint(10, 10));
  Pump();
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(g_notes, (std::vector<std::pair<int, int>>{{1, BN_CLICKED}}));
  DestroyWindow(top);
}

// Columns at tab stops: a column whose text runs past the next stop pushes the rest of its line to the stop after
// it, as TabbedTextOut does, so no column is drawn over another.
TEST(Controls, ListBoxTabStopsPushAnOverflowingColumnOn) {
  HWND top = NoteWindow();
  HWND lb = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, 0, 0, 400, 60, top,
                            reinterpret_cast<HMENU>(9), nullptr, nullptr);
  // The W's start at the first stop and run past the second, 48, so the last column has to move on
  // to the third, 160. The values are in dialog units, not pixels.
  const int stops[] = {40, 48, 160};
  ASSERT_TRUE(SendMessageA(lb, LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(stops)));
  SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("I\tWWWWWWWW\tI"));
  Pump();
  // Ink columns of the first row: the W's, then a gap, then the last column's bar.
  QImage shot = pln::win::GrabWindow(lb);
  // Collects the x of each column with a dark pixel in rows 2 to 13, a band inside the first line.
  // The inner loop stops at the first hit, so a column is listed once and the list is ascending.
  std::vector<int> inked;
  for (int x = 0; x < shot.width(); ++x)
    for (int y = 2; y < 14; ++y)
      if (qGray(shot.pixel(x, y)) < 128) {
        inked.push_back(x);
        break;
      }
  ASSERT_FALSE(inked.empty());
  int runs = 1, gapBeforeLast = 0;
  // A step of more than one between neighbours is a blank gap. Columns 50, 51 and 120 make two
  // runs with a gap of 69, and the last gap found stays in the variable.
  for (size_t i = 1; i < inked.size(); ++i)
    if (inked[i] > inked[i - 1] + 1) {
      ++runs;
      gapBeforeLast = inked[i] - inked[i - 1];
    }
  // A W may itself break into several runs, so three is a lower bound: the first bar, the W's and
  // the last bar.
  EXPECT_GE(runs, 3);  // the bar stands apart from the W's, not against them
  EXPECT_GT(gapBeforeLast, 4);
  DestroyWindow(top);
}

TEST(Controls, ListBoxByItsMessages) {
  HWND top = NoteWindow();
  HWND lb = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY | WS_VSCROLL, 0, 0, 120,
                            100, top, reinterpret_cast<HMENU>(9), nullptr, nullptr);
  // With LBS_SORT the answer is the index where the string was put. Apple goes before pear and
  // gives 0, and apricot goes between them and gives 1, so the order ignores case.
  EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("pear")), 0);
  EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Apple")), 0);
  EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("apricot")), 1);
  EXPECT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 3);
  g_notes.clear();
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 2, 0), 2);
  // An index out of range is not just refused: it also clears the selection, which the next line
  // sees as LB_ERR although item 2 was selected before.
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessageA(lb, LB_SETCURSEL, 1, 0);
  EXPECT_TRUE(g_notes.empty());
  // The search begins behind the start index and wraps round. With Apple, apricot and pear, "ap"
  // after 0 gives 1, and "AP" after 1 passes pear and comes back to 0. The start -1 begins at the
  // first item.
  struct Find {
    int start;
    const char* text;
    LRESULT want;
  } finds[] = {{-1, "ap", 0}, {0, "ap", 1}, {1, "AP", 0}, {-1, "pe", 2}, {-1, "zz", LB_ERR}};
  for (const Find& f : finds)
    EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, f.start, reinterpret_cast<LPARAM>(f.text)), f.want) << f.text << f.start;
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("APPLE")), 0);
  SendMessageA(lb, LB_SETITEMDATA, 2, 77);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 2, 0), 77);
  char buf[32];
  // The answer is the length without the terminator, 7 for apricot, and the buffer has to hold one
  // character more.
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buf)), 7);
  EXPECT_STREQ(buf, "apricot");
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(buf)), LB_ERR);
  // The answer is the number of items left, two of three, and not the index that was deleted.
  EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 0, 0), 2);
  EXPECT_EQ(SendMessageA(lb, LB_SETSEL, TRUE, 0), LB_ERR);  // single selection
  DestroyWindow(top);
}

TEST(Controls, ADropDownComboShowsOneSelectionFieldWhateverItsListHeight) {
  HWND top = NoteWindow();
  // The height a template gives a drop-down combo box is its dropped list's; the box shows one line.
  for (DWORD kind : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
    HWND cb = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | kind, 0, 0, 150, 200, top, nullptr,
                              nullptr, nullptr);
    QWidget* face = pln::win::WindowFace(cb);
    // The face is checked against a span and not one height: more than a line's worth would show
    // the list's 200 on the form, and less than 16 would hardly hold a line.
    EXPECT_LT(face->height(), 60) << kind;
    EXPECT_GE(face->height(), 16) << kind;
    RECT r;
    GetWindowRect(cb, &r);
    EXPECT_EQ(r.bottom - r.top, 200) << kind;  // the record keeps the given height
  }
  HWND simple = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_SIMPLE, 0, 0, 150, 200, top,
                                nullptr, nullptr, nullptr);
  EXPECT_EQ(pln::win::WindowFace(simple)->height(), 200);  // a simple combo shows its list
  DestroyWindow(top);
}

// A closed drop-down list takes no point: the controls under it are found there, on the box itself the combo.
TEST(Controls, AClosedComboListLeavesThePointsBelowToTheControlsThere) {
  HWND top = NoteWindow();
  for (DWORD kind : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
    HWND cb = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | kind, 10, 10, 150, 200, top, nullptr,
                              nullptr, nullptr);
    HWND below = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 60, 150, 20, top, nullptr, nullptr,
                                 nullptr);
    // The combo's rectangle runs from 10 to 210 downwards, so all three points lie in it. Only y
    // 15 is on the box; y 65 belongs to the edit below, and y 150, with no control there, to the
    // parent.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{20, 15}), cb) << kind;
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{20, 65}), below) << kind;
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{20, 150}), top) << kind;
    POINT screen{20, 65};
    ClientToScreen(top, &screen);
    EXPECT_EQ(WindowFromPoint(screen), below) << kind;
    // Both controls are removed before the next kind of combo is made at the same place, or the
    // old ones would answer for the points.
    DestroyWindow(below);
    DestroyWindow(cb);
  }
  // A simple combo box shows its list: the whole rectangle is the box's.
  HWND simple = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_SIMPLE, 10, 10, 150, 200, top,
                                nullptr, nullptr, nullptr);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{20, 150}), simple);
  DestroyWindow(top);
}

TEST(Controls, ComboBoxFindsByPrefixAfterTheIndexAndItsEditIs1001) {
  HWND top = NoteWindow();
  HWND cb = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 150, 200, top,
                            reinterpret_cast<HMENU>(12), nullptr, nullptr);
  // No sort style is given, so the items keep the order in which they were added: Ontario 0,
  // Quebec 1, Ottawa 2.
  for (const char* s : {"Ontario", "Quebec", "Ottawa"}) SendMessageA(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(cb, CB_FINDSTRING, -1, reinterpret_cast<LPARAM>("o")), 0);
  // Starting after 0, the prefix matches Ottawa at 2. Starting after 2, the search wraps and finds
  // Ontario at 0. Case is ignored in both.
  EXPECT_EQ(SendMessageA(cb, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>("o")), 2);
  EXPECT_EQ(SendMessageA(cb, CB_FINDSTRING, 2, reinterpret_cast<LPARAM>("o")), 0);
  // "otta" is the beginning of an item but not a whole one, so the exact search finds nothing.
  EXPECT_EQ(SendMessageA(cb, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("otta")), CB_ERR);
  // The edit part is a child window of its own with a fixed id, so code that looks it up in the
  // combo gets a real Edit handle.
  HWND edit = GetDlgItem(cb, IDC_COMBOEDIT);
  ASSERT_NE(edit, nullptr);
  char name[16];
  GetClassNameA(edit, name, sizeof name);
  EXPECT_STREQ(name, "Edit");
  g_notes.clear();
  // A selection set by message updates the edit part but does not notify the parent.
  SendMessageA(cb, CB_SETCURSEL, 1, 0);
  EXPECT_TRUE(g_notes.empty());
  char buf[32];
  GetWindowTextA(cb, buf, sizeof buf);
  EXPECT_STREQ(buf, "Quebec");
  SetFocus(cb);
  EXPECT_EQ(GetFocus(), edit);  // the focus goes to the edit part
  DestroyWindow(top);
}

// ---- dialogs ----

struct DlgLog {
  // Control id and notification code of the commands in the order they came. Tests assign a new
  // DlgLog or clear this list before they look at it.
  std::vector<std::pair<int, int>> commands;
  bool init = false;
} g_dlg;

// OK ends the dialog with 11 and Cancel with 22. These differ from the button ids, so a test can
// tell that the result went through EndDialog. TRUE means the message is handled; for
// WM_INITDIALOG it asks for the default focus.
INT_PTR CALLBACK TestDlgProc(HWND dlg, UINT m, WPARAM w, LPARAM) {
  if (m == WM_INITDIALOG) {
    g_dlg.init = true;
    return TRUE;
  }
  if (m == WM_COMMAND) {
    g_dlg.commands.push_back({LOWORD(w), HIWORD(w)});
    if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) EndDialog(dlg, LOWORD(w) == IDOK ? 11 : 22);
    return TRUE;
  }
  return FALSE;
}

// The tests depend on this order and these styles: the label directly before its edit, WS_GROUP on
// 103 and on -101 to enclose the two radio buttons, a disabled button before OK, and OK as the
// default button.
std::vector<uint8_t> SampleDialog() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 200, 120, "Sample", "MS Sans Serif", 8);
  t.Item("Static", "&Name:", -1, SS_LEFT, 7, 9, 40, 8);
  t.Item("Edit", "Jane", 101, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 7, 100, 12);
  t.Item("Button", "&Smoker", 102, WS_TABSTOP | BS_AUTOCHECKBOX, 50, 24, 60, 10);
  t.Item("Button", "Male", 103, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 50, 40, 40, 10);
  t.Item("Button", "Female", 104, BS_AUTORADIOBUTTON, 95, 40, 40, 10);
  t.Item("Static", "Note", -101, SS_LEFT | WS_GROUP, 7, 60, 40, 8);
  t.Item("Button", "Disabled", 105, WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 7, 80, 50, 14);
  t.Item("Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 100, 50, 14);
  t.Item("Button", "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 143, 100, 50, 14);
  return t.Bytes();
}

TEST(Dialogs, TemplateGivesRectanglesFromItsFontAndKeepsItsOrder) {
  std::vector<uint8_t> bytes = SampleDialog();
  g_dlg = DlgLog();
  HWND dlg = CreateDialogIndirectParamA(nullptr, bytes.data(), nullptr, TestDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(g_dlg.init);
  char cls[16];
  GetClassNameA(dlg, cls, sizeof cls);
  EXPECT_STREQ(cls, "#32770");
  RECT c;
  GetClientRect(dlg, &c);
  // Dialog units are converted by the dialog's own font. At base units of 6 by 13, 200 becomes 200
  // * 6 / 4 = 300 and 120 becomes 120 * 13 / 8 = 195.
  RECT want{0, 0, 200, 120};
  MapDialogRect(dlg, &want);
  EXPECT_EQ(c.right, want.right);
  EXPECT_EQ(c.bottom, want.bottom);
  // MS Sans Serif 8 maps to Liberation Sans at 11 pixels: base units 6 by 13, as on Windows.
  RECT unit{0, 0, 4, 8};
  // Four units across and eight down are exactly one base unit each way, so the converted
  // rectangle shows the base units themselves.
  MapDialogRect(dlg, &unit);
  EXPECT_EQ(unit.right, 6);
  EXPECT_EQ(unit.bottom, 13);
  EXPECT_NE(GetDlgItem(dlg, -101), nullptr);
  // The template stores the id in 16 bits, as 0xFF9B, so it has to be sign-extended on reading to
  // come back as -101 and to be found by that number.
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, -101)), -101);
  // Children in template order.
  std::vector<int> ids;
  // The chain of siblings is walked from the first child, which shows the z-order; tab order and
  // the radio group both follow from it.
  for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(h));
  EXPECT_EQ(ids, (std::vector<int>{-1, 101, 102, 103, 104, -101, 105, IDOK, IDCANCEL}));
  // The focus went to the first tab stop with its text selected.
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 101));
  DWORD s = 0, e = 0;
  SendDlgItemMessageA(dlg, 101, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  EXPECT_EQ(s, 0u);
  // The text is Jane, so a selection from 0 to 4 covers the whole of it.
  EXPECT_EQ(e, 4u);
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));

  ShowWindow(dlg, SW_SHOW);
  QWidget* w = pln::win::WindowFace(dlg);
  QImage shot = w->grab().toImage();
  Save(w, "sample_dialog.png");
  // The grab of a dialog's face covers the client area without a frame, so client coordinates can
  // be used directly as pixel positions below.
  EXPECT_EQ(shot.width(), c.right);
  EXPECT_EQ(shot.height(), c.bottom);
  // The label has ink: dark pixels inside its rectangle.
  RECT label;
  // The label's rectangle comes in screen coordinates, and subtracting the client origin turns it
  // into positions in the picture.
  GetWindowRect(GetDlgItem(dlg, -1), &label);
  POINT o{0, 0};
  ClientToScreen(dlg, &o);
  int dark = 0;
  for (int y = label.top - o.y; y < label.bottom - o.y; ++y)
    for (int x = label.left - o.x; x < label.right - o.x; ++x)
      if (qGray(shot.pixel(x, y)) < 90) ++dark;
  EXPECT_GT(dark, 10);
  // The disabled state has to hold on both sides, in the window's record for Win32 callers and on
  // the Qt widget that takes the input.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, 105)));
  EXPECT_FALSE(pln::win::WindowFace(GetDlgItem(dlg, 105))->isEnabled());
  auto* ok = qobject_cast<QPushButton*>(pln::win::WindowFace(GetDlgItem(dlg, IDOK)));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  DestroyWindow(dlg);
}

TEST(Dialogs, NavigationByTabArrowsMnemonicsEnterAndEscape) {
  std::vector<uint8_t> bytes = SampleDialog();
  g_dlg = DlgLog();
  HWND dlg = CreateDialogIndirectParamA(nullptr, bytes.data(), nullptr, TestDlgProc, 0);
  ShowWindow(dlg, SW_SHOW);
  // Does what a message loop does: the dialog gets the key first, and it is dispatched only if the
  // dialog did not use it. A WM_KEYDOWN does not tell whether Shift is down, so the key state is
  // set around the call and cleared for the next key.
  auto key = [dlg](int vk, bool shift = false) {
    if (shift) pln::win::SetKeyDown(VK_SHIFT, true);
    MSG m{GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 1, 0, {0, 0}};
    if (!IsDialogMessageA(dlg, &m)) DispatchMessageA(&m);
    if (shift) pln::win::SetKeyDown(VK_SHIFT, false);
  };
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 101));
  key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 102));
  key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 103));
  // The arrow moves in the group and checks the automatic radio button.
  key(VK_RIGHT);
  // Button 104 has no WS_TABSTOP in the template; the arrow reaches it because it is in the same
  // group as 103.
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 104));
  EXPECT_EQ(IsDlgButtonChecked(dlg, 104), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 103), BST_UNCHECKED);
  key(VK_TAB);  // skips the disabled button
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
  // Going back from OK passes the disabled button again and enters the radio group at its checked
  // button, 104, though the template gives the tab stop to 103.
  key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 104));
  // A mnemonic on a label moves to the next control; on a check box it clicks it.
  MSG ch{GetFocus(), WM_CHAR, 'n', 0, 0, {0, 0}};
  // The focus is on a radio button, which takes no text, so a plain n without Alt works as a
  // mnemonic. The label cannot take the focus and passes it to the edit behind it.
  IsDialogMessageA(dlg, &ch);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 101));
  // The focus is now in the edit, where a plain s would be typed, so the mnemonic has to come as
  // WM_SYSCHAR, the form it has with Alt held.
  MSG sys{GetFocus(), WM_SYSCHAR, 's', 0, 0, {0, 0}};
  IsDialogMessageA(dlg, &sys);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 102), BST_CHECKED);
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, 101)), TRUE);
  // The clicks by arrow and mnemonic have sent commands too, so the list is emptied before the two
  // keys that are checked.
  g_dlg.commands.clear();
  key(VK_ESCAPE);
  // With the focus in an edit, Enter clicks the dialog's default button, which is OK.
  key(VK_RETURN);
  EXPECT_EQ(g_dlg.commands, (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}, {IDOK, BN_CLICKED}}));
  DestroyWindow(dlg);
}

TEST(Dialogs, ModalLoopDisablesTheOwnerAndAnswersEndDialog) {
  HWND owner = TopWindow();
  std::vector<uint8_t> bytes = SampleDialog();
  g_dlg = DlgLog();
  bool ownerDisabled = false;
  // DialogBoxIndirectParamA does not return until the dialog ends, so the check and the click have
  // to come from a timer that fires inside its loop.
  QTimer::singleShot(50, [&]() {
    HWND dlg = GetActiveWindow();
    ownerDisabled = !IsWindowEnabled(owner);
    HWND ok = GetDlgItem(dlg, IDOK);
    if (ok) QTest::mouseClick(pln::win::WindowFace(ok), Qt::LeftButton, {}, QPoint(5, 5));
  });
  INT_PTR r = DialogBoxIndirectParamA(nullptr, bytes.data(), owner, TestDlgProc, 0);
  EXPECT_EQ(r, 11);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // Ending the dialog must enable the owner and make it active again; otherwise the next key would
  // have no window to go to.
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(owner);
}

// A dialog that posts itself a message while it sets up, and notes when the message arrives.
bool g_setUpPostArrived = false;
INT_PTR CALLBACK PostingDlgProc(HWND dlg, UINT m, WPARAM w, LPARAM l) {
  // The message is posted and the call still falls through to TestDlgProc, so the dialog is set up
  // and ended as in the other tests.
  if (m == WM_INITDIALOG) PostMessageA(dlg, WM_USER + 7, 0, 0);
  if (m == WM_USER + 7) {
    g_setUpPostArrived = true;
    return TRUE;
  }
  return TestDlgProc(dlg, m, w, l);
}

// Scripted answers: each runs in its dialog's loop once what the set-up posted has been handled, with the dialog
// shown and its owner disabled; a dialog an answer opens takes the next answer; answers no dialog took are
// counted and dropped.
TEST(Dialogs, ScriptedAnswersRunInTheirDialogsLoopsInOrder) {
  HWND owner = TopWindow();
  std::vector<uint8_t> bytes = SampleDialog();
  g_dlg = DlgLog();
  g_setUpPostArrived = false;
  std::vector<std::string> seen;
  HWND outer = nullptr;
  // The first answer serves the outer dialog. It opens the inner one from inside its own run, so
  // the second answer is used up before this one goes on.
  pln::win::ScriptDialog([&](HWND dlg) {
    outer = dlg;
    seen.push_back(std::string(g_setUpPostArrived ? "after the set-up's message" : "before the set-up's message") +
                   (IsWindowVisible(dlg) && !IsWindowEnabled(owner) ? ", shown over its owner" : ""));
    // This call returns after the second answer has cancelled the inner dialog, which gives 22;
    // just then does the next step end the outer one with 11.
    const INT_PTR inner = DialogBoxIndirectParamA(nullptr, bytes.data(), dlg, TestDlgProc, 0);
    seen.push_back("inner gave " + std::to_string(inner));
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  });
  pln::win::ScriptDialog([&](HWND dlg) {
    // The inner dialog is owned by the outer one, so the outer one has to be disabled while this
    // runs.
    seen.push_back(dlg != outer && !IsWindowEnabled(outer) ? "inner over outer" : "inner elsewhere");
    SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
  });
  pln::win::ScriptDialog([&](HWND) { seen.push_back("a third dialog"); });
  EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 3u);
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, bytes.data(), owner, PostingDlgProc, 0), 11);
  EXPECT_EQ(seen, (std::vector<std::string>{"after the set-up's message, shown over its owner", "inner over outer",
                                            "inner gave 22"}));
  // Two dialogs were opened and three answers given, so the third has not run and is still
  // counted.
  EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 1u);
  // An answer left behind would be taken by the first dialog of a later test.
  pln::win::ClearScriptedDialogs();
  EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 0u);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

TEST(Dialogs, DamagedTemplateFailsWithoutReadingPastItsEnd) {
  std::vector<uint8_t> bytes = SampleDialog();
  // The cuts fall at different depths: 4 ends after the style, 20 after the menu word of the
  // header, the half inside the items, and the last one in the middle of the final caption's
  // terminator.
  for (size_t cut : {size_t(4), size_t(20), bytes.size() / 2, bytes.size() - 3}) {
    // The cut template is copied into a vector of exactly its own size, so a read past the end
    // leaves the buffer and does not meet the valid rest of the original.
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    pln::win::DialogTemplate t;
    std::string error;
    EXPECT_FALSE(pln::win::ParseDialogTemplate(part.data(), part.size(), t, error)) << cut;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(pln::win::CreateDialogFromTemplate(nullptr, part.data(), part.size(), nullptr, TestDlgProc, 0), nullptr);
  }
}

// ---- timers, menus, accelerators, capture ----

std::vector<UINT_PTR> g_timerIds;
// Selections of menu items share g_notes with commands and are marked by -1, which no code from a
// high word can equal. Commands are noted with or without a control handle, so accelerators show
// up too.
LRESULT CALLBACK TimerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_TIMER) g_timerIds.push_back(w);
  if (m == WM_COMMAND) g_notes.push_back({LOWORD(w), HIWORD(w)});
  if (m == WM_MENUSELECT) g_notes.push_back({LOWORD(w), -1});
  return DefWindowProcA(h, m, w, l);
}

TEST(Timers, Timer110At150Milliseconds) {
  HWND top = TopWindow();
  SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TimerProc));
  g_timerIds.clear();
  // For a timer with a window the answer is the id the caller chose, which KillTimer expects
  // later.
  EXPECT_EQ(SetTimer(top, 110, 150, nullptr), 110u);
  auto start = std::chrono::steady_clock::now();
  MSG m;
  while (g_timerIds.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
    // A timer's message is made when the queue is asked for one, and dispatching it to the window
    // is what adds to g_timerIds and ends the loop.
    if (GetMessageA(&m, nullptr, 0, 0)) DispatchMessageA(&m);
  }
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(g_timerIds.size(), 1u);
  EXPECT_EQ(g_timerIds[0], 110u);
  // A firing 10 ms early is allowed for the rounding of timers. The upper limit is wide because a
  // busy machine may run the loop late.
  EXPECT_GE(ms, 140);
  EXPECT_LT(ms, 1000);
  EXPECT_TRUE(KillTimer(top, 110));
  EXPECT_FALSE(KillTimer(top, 110));
  DestroyWindow(top);
}

TEST(Menus, StatesAcceleratorsAndSelection) {
  HWND top = TopWindow();
  SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TimerProc));
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 201, "&Open\tCtrl+O");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING | MF_GRAYED, 202, "&Print");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  ASSERT_TRUE(SetMenu(top, bar));
  EXPECT_EQ(GetMenu(top), bar);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  // The separator counts as an item, so Open, the separator and Print are at positions 0, 1 and 2.
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 2), 202u);
  EXPECT_EQ(GetMenuState(file, 202, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  // The answer is the state before the call: greyed when it is enabled, then enabled when it is
  // greyed again. CheckMenuItem below answers in the same way.
  EXPECT_EQ(EnableMenuItem(file, 202, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(file, 202, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(CheckMenuItem(file, 201, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(file, 201, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  char text[32];
  // The position is 2, counting the separator. The length 6 includes the ampersand, because the
  // text is given back as it was set.
  EXPECT_EQ(GetMenuStringA(file, 1 + 1, text, sizeof text, MF_BYPOSITION), 6);
  EXPECT_STREQ(text, "&Print");

  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', 201}, {FVIRTKEY | FCONTROL, 'P', 202}};
  HACCEL acc = CreateAcceleratorTableA(keys, 2);
  g_notes.clear();
  // The table asks for Ctrl, which the message itself does not carry, so TranslateAcceleratorA
  // takes it from the key state. It is released before the plain O, which then matches nothing.
  pln::win::SetKeyDown(VK_CONTROL, true);
  MSG m{top, WM_KEYDOWN, 'O', 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(top, acc, &m), 1);
  MSG p{top, WM_KEYDOWN, 'P', 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(top, acc, &p), 1);  // taken, but its item is greyed: no command
  pln::win::SetKeyDown(VK_CONTROL, false);
  MSG plain{top, WM_KEYDOWN, 'O', 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(top, acc, &plain), 0);
  // The 1 in the high word marks a command that came from an accelerator. The greyed item was
  // taken but adds no entry, and the O without Ctrl adds none either.
  EXPECT_EQ(g_notes, (std::vector<std::pair<int, int>>{{201, 1}}));

  g_notes.clear();
  // The choice is laid down beforehand so that TrackPopupMenu can return without a user at the
  // menu.
  pln::win::ScriptPopupMenu(201);
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, top, nullptr), 201);
  pln::win::ScriptPopupMenu(202);
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, top, nullptr), 0);  // greyed
  DestroyAcceleratorTable(acc);
  DestroyWindow(top);
  // A window destroys the menu set on it, so the test does not free the bar itself.
  EXPECT_FALSE(IsMenu(bar));
}

TEST(Input, CaptureTakesTheMouse) {
  HWND top = TopWindow();
  HWND a = CreateWindowExA(0, "LogWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  HWND b = CreateWindowExA(0, "LogWindow", "", WS_CHILD | WS_VISIBLE, 100, 0, 50, 50, top, nullptr, nullptr, nullptr);
  Pump();
  // The answer is the window that had the capture before, and there was none.
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  QTest::mouseMove(pln::win::WindowFace(b), QPoint(10, 10));
  MSG m;
  bool toA = false;
  while (PeekMessageA(&m, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
    if (m.hwnd == a) toA = GET_X_LPARAM(m.lParam) == 110;
  EXPECT_TRUE(toA);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_NE(LoadCursorA(nullptr, IDC_WAIT), nullptr);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  // SetCursor answers with the cursor set before. The comparison works because loading the same
  // system cursor twice gives the same handle.
  EXPECT_EQ(SetCursor(arrow), LoadCursorA(nullptr, IDC_WAIT));
  EXPECT_EQ(GetCursor(), arrow);
  DestroyWindow(top);
}

TEST(System, CharactersCurrencyAndMessages) {
  // The bytes are Windows-1252: E9 becomes C9 and the ligature 9C becomes 8C. Changing ASCII
  // letters alone would leave them as they are.
  char s[] = "\xE9t\xE9 \x9C";
  CharUpperA(s);
  EXPECT_STREQ(s, "\xC9T\xC9 \x8C");
  EXPECT_EQ(lstrcmpiA("\xC9t\xE9", "\xE9T\xC9"), 0);
  char buf[32];
  // Two decimals, a leading zero, groups of three, and the negative form with the minus before the
  // sign. The third decimal of .456 rounds up, which gives .46.
  CURRENCYFMTA f{2, 1, 3, const_cast<char*>("."), const_cast<char*>(","), 1, 0, const_cast<char*>("$")};
  EXPECT_GT(GetCurrencyFormatA(0, 0, "-1234567.456", &f, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "-$1,234,567.46");
  // Text that is not a plain number is refused with 0 and is not formatted up to the first bad
  // character.
  EXPECT_EQ(GetCurrencyFormatA(0, 0, "12a", &f, buf, sizeof buf), 0);
  EXPECT_FALSE(WinHelpA(nullptr, "ILLUS.HLP", HELP_CONTEXT, 5));
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  // The faces paint in the colours the system reports.
  RegisterLog();
  HWND any = TopWindow();
  DWORD face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  DWORD grey = GetSysColor(COLOR_GRAYTEXT);
  EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText),
            QColor(GetRValue(grey), GetGValue(grey), GetBValue(grey)));
  DestroyWindow(any);
  OSVERSIONINFOA v{};
  // The caller states the size of the structure first; Win32 uses it to tell which form of the
  // structure it was given.
  v.dwOSVersionInfoSize = sizeof v;
  EXPECT_TRUE(GetVersionExA(&v));
}

}  // namespace

#include <QClipboard>
#include <QMessageBox>

#include "owl/win/backends.h"
#include "win32/clipboard.h"
#include "win32/msgbox.h"

namespace {

TEST(Backends, QtMessageBoxAnsweredByAClickWithTheOwnerDisabled) {
  HWND owner = TopWindow();
  pln::win::InstallQtBackends();
  bool ownerDisabled = false;
  QString noCaption;
  QTimer::singleShot(50, [&]() {
    ownerDisabled = !IsWindowEnabled(owner);
    // The message box runs its own loop, so the timer finds it as Qt's active modal widget. The
    // cast gives null if something else is in front, and then nothing is clicked.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    // The buttons carry their Win32 id as object name, so the test finds No without depending on
    // its caption or its place.
    for (QAbstractButton* b : box->buttons())
      if (b->objectName() == QString::number(IDNO)) {
        // The caption is kept before the click, since the box is closed by the time MessageBoxExA
        // returns.
        noCaption = b->text();
        QTest::mouseClick(b, Qt::LeftButton);
      }
  });
  INT answer = MessageBoxExA(owner, "Save the proposal?", "Plenora", MB_YESNOCANCEL | MB_ICONQUESTION, 0x0C0C);
  // Back ends are shared by the whole process, so the ones Qt provides are taken out here and do
  // not stay on for later tests.
  pln::InstallMessageBoxes(nullptr);
  pln::InstallClipboard(nullptr);
  pln::print::UseHeadlessPrinting();
  EXPECT_EQ(answer, IDNO);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(noCaption, QStringLiteral("&Non"));
  DestroyWindow(owner);
}

// A box asked for without a language takes the user's: French buttons once the user's language is French,
// English again after.
TEST(Backends, APlainMessageBoxHasTheButtonsOfTheUsersLanguage) {
  HWND owner = TopWindow();
  pln::win::InstallQtBackends();
  for (WORD language : {WORD(0x0C), WORD(0)}) {
    // The second round, with 0, shows that the language can be changed back and that captions are
    // not kept from the first box.
    pln::SetUserBoxLanguage(language);
    QStringList captions;
    QTimer::singleShot(50, [&]() {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      for (QAbstractButton* b : box->buttons()) captions << b->text();
      for (QAbstractButton* b : box->buttons())
        if (b->objectName() == QString::number(IDCANCEL)) QTest::mouseClick(b, Qt::LeftButton);
    });
    EXPECT_EQ(MessageBoxA(owner, "Save?", "Plenora", MB_YESNOCANCEL), IDCANCEL);
    // The order of buttons in a Qt box follows the platform's layout, so the captions are compared
    // as sorted lists; the ampersand sorts before letters.
    captions.sort();
    EXPECT_EQ(captions, language ? QStringList({"&Non", "&Oui", "Annuler"}) : QStringList({"&No", "&Yes", "Cancel"}));
  }
  pln::SetUserBoxLanguage(0);
  pln::InstallMessageBoxes(nullptr);
  pln::InstallClipboard(nullptr);
  pln::print::UseHeadlessPrinting();
  DestroyWindow(owner);
}

TEST(Backends, ClipboardTextIsWindows1252) {
  pln::win::InstallQtBackends();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Eight bytes are exactly the text: four letters, carriage return, line feed, X and the
  // terminator that CF_TEXT needs.
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, 8);
  std::memcpy(GlobalLock(g), "caf\xE9\r\nX", 8);
  GlobalUnlock(g);
  // The clipboard owns the memory after this call, so the test does not free it.
  SetClipboardData(CF_TEXT, g);
  CloseClipboard();
  // Both conversions are seen here: the byte E9 becomes the Unicode letter, and the line end of
  // two characters becomes Qt's single newline.
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("caf\xC3\xA9\nX"));
  // The other direction uses the euro sign, which is 80 in Windows-1252 and has no place in
  // Latin-1, so a Latin-1 conversion would be noticed.
  QApplication::clipboard()->setText(QString::fromUtf8("\xE2\x82\xAC 5"));
  OpenClipboard(nullptr);
  // The handle belongs to the clipboard, so the text is read before the clipboard is closed.
  const char* t = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t, "\x80 5");
  CloseClipboard();
  pln::InstallMessageBoxes(nullptr);
  pln::InstallClipboard(nullptr);
  pln::print::UseHeadlessPrinting();
}

}  // namespace

namespace {

TEST(Backends, FileDialogsTakeScriptedAnswersAndCancelHeadless) {
  char file[MAX_PATH] = "";
  char title[64] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  // The filter is a list of pairs, a description and a pattern, each ended by a zero. The
  // literal's own terminator adds the second zero that closes the list.
  ofn.lpstrFilter = "Proposals\0*.pro\0All files\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrDefExt = "pro";
  EXPECT_FALSE(GetOpenFileNameA(&ofn));  // headless and unscripted: cancelled
  // A cancelled dialog also returns false; the error code 0 is what sets it apart from the two
  // failures tested below.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  pln::win::ScriptFileDialog("/tmp/cases/smith");
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  // The scripted name has no extension, so the default one is added. The path and the title both
  // have to show it.
  EXPECT_STREQ(file, "/tmp/cases/smith.pro");
  EXPECT_STREQ(title, "smith.pro");
  // The folder part has 11 characters, so the name begins at offset 11. The five letters of smith
  // and the dot follow, which puts the extension at 17.
  EXPECT_EQ(ofn.nFileOffset, 11);
  EXPECT_EQ(ofn.nFileExtension, 17);
  char small[8];
  ofn.lpstrFile = small;
  // The path scripted next has 20 characters and needs 21 bytes with its terminator, so eight
  // cannot hold it. The call must fail with its own error code and not cut the path short.
  ofn.nMaxFile = sizeof small;
  pln::win::ScriptFileDialog("/tmp/a/long/name.pro");
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  ofn.lStructSize = 4;
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

}  // namespace

// ---- templates, menus, accelerators and images by name from the English resource library ----

#include "owl/dialog.h"

namespace {

// The library is loaded on the first call and stays loaded for the rest of the process, so the
// tests share one handle. A failed load is kept as null, which the callers check.
HMODULE UiText() {
  static HMODULE h = LoadLibraryA("uitext.DLL");
  return h;
}

TEST(Resources, DialogTemplatesByNameInAnyCaseAndByNumber) {
  HMODULE ui = UiText();
  ASSERT_NE(ui, nullptr);
  HWND about = CreateDialogParamA(ui, "about", nullptr, nullptr, 0);  // the template is named ABOUT
  ASSERT_NE(about, nullptr);
  char caption[64];
  GetWindowTextA(about, caption, sizeof caption);
  EXPECT_STREQ(caption, "About Plenora");
  EXPECT_NE(GetDlgItem(about, 1705), nullptr);
  // FONT 10, "Arial": the client area follows from the font's base units.
  RECT c, want{0, 0, 238, 246};
  GetClientRect(about, &c);
  MapDialogRect(about, &want);
  EXPECT_EQ(c.right, want.right);
  EXPECT_EQ(c.bottom, want.bottom);
  ShowWindow(about, SW_SHOW);
  Save(pln::win::WindowFace(about), "about_dialog.png");
  DestroyWindow(about);

  // The same call takes a number in place of a name: MAKEINTRESOURCEA puts it in the pointer
  // argument, and it must not be read as a string.
  HWND printing = CreateDialogParamA(ui, MAKEINTRESOURCEA(32599), nullptr, nullptr, 0);
  ASSERT_NE(printing, nullptr);
  GetWindowTextA(printing, caption, sizeof caption);
  EXPECT_STREQ(caption, "Printing");
  DestroyWindow(printing);
  EXPECT_EQ(CreateDialogParamA(ui, "NO SUCH DIALOG", nullptr, nullptr, 0), nullptr);

  std::vector<uint8_t> none;
  TDialog byName(nullptr, TResId("advfundsel"));
  TModule module("uitext", ui, false);
  // The module is set before Create, because that is when the template is looked up by its name.
  byName.SetModule(&module);
  ASSERT_TRUE(byName.Create());
  EXPECT_NE(byName.GetDlgItem(IDOK), nullptr);
  ShowWindow(byName.HWindow, SW_SHOW);
  Save(pln::win::WindowFace(byName.HWindow), "advfundsel_dialog.png");
  byName.Destroy(IDCANCEL);
}

TEST(Resources, MenusAcceleratorsAndCursorsFromTheLibrary) {
  HMODULE ui = UiText();
  ASSERT_NE(ui, nullptr);
  HMENU menu = LoadMenuA(ui, "MainMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_GT(GetMenuItemCount(menu), 2);
  HMENU first = GetSubMenu(menu, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(GetMenuItemCount(first), 0);
  char text[64];
  EXPECT_GT(GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION), 0);
  DestroyMenu(menu);
  HACCEL acc = LoadAcceleratorsA(ui, MAKEINTRESOURCEA(5));
  EXPECT_NE(acc, nullptr);
  // The table is freed by the test, since nothing else takes it over.
  DestroyAcceleratorTable(acc);
  EXPECT_EQ(LoadMenuA(ui, "NOMENU"), nullptr);
  // A cursor of the library keeps its picture and its hot spot.
  HCURSOR hit = LoadCursorA(ui, MAKEINTRESOURCEA(2));
  ASSERT_NE(hit, nullptr);
  // The point starts at -1, so a coordinate of 0 or more shows that the call has filled it in.
  POINT hot{-1, -1};
  QImage picture;
  ASSERT_TRUE(pln::win::CursorHotSpot(hit, hot, &picture));
  EXPECT_FALSE(picture.isNull());
  EXPECT_GE(hot.x, 0);
  EXPECT_LT(hot.x, picture.width());
  EXPECT_NE(LoadIconA(ui, MAKEINTRESOURCEA(1)), nullptr);
  DestroyCursor(hit);
}

}  // namespace

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

namespace {

std::vector<std::pair<UINT, UINT>> g_owner;  // (message, item id or menu selection)
// Answers for the owner of drawn items. A height of 22 is given for each item, and draws are noted
// for whole items alone, with 0x100 added to the number of a selected one: item 1 selected is
// 0x101.
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
    mis->itemHeight = 22;
    g_owner.push_back({m, mis->itemID});
    return TRUE;
  }
  if (m == WM_DRAWITEM) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    if (dis->itemAction == ODA_DRAWENTIRE) g_owner.push_back({m, dis->itemID | (dis->itemState & ODS_SELECTED ? 0x100u : 0u)});
    return TRUE;
  }
  if (m == WM_INITMENUPOPUP) g_owner.push_back({m, 0});
  if (m == WM_MENUSELECT) g_owner.push_back({m, LOWORD(w)});
  if (m == WM_COMMAND && l) g_notes.push_back({LOWORD(w), HIWORD(w)});
  return DefWindowProcA(h, m, w, l);
}

HWND OwnerWindow() {
  static bool done = false;
  if (!done) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "OwnerWindow";
    RegisterClassA(&wc);
    done = true;
  }
  return CreateWindowExA(0, "OwnerWindow", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                         nullptr, nullptr);
}

TEST(Controls, OwnerDrawnListBoxAsksItsParent) {
  HWND top = OwnerWindow();
  g_owner.clear();
  HWND lb = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 0, 0, 150, 120,
                            top, reinterpret_cast<HMENU>(30), nullptr, nullptr);
  // A list with items of fixed height asks for the height once while it is created, before it has
  // any item, so the request is expected with item id 0.
  EXPECT_EQ(g_owner, (std::vector<std::pair<UINT, UINT>>{{WM_MEASUREITEM, 0}}));
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0), 22);
  SendMessageA(lb, LB_ADDSTRING, 0, 1111);  // without LBS_HASSTRINGS the item is its data
  SendMessageA(lb, LB_ADDSTRING, 0, 2222);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 1, 0), 2222);
  SendMessageA(lb, LB_SETCURSEL, 1, 0);
  g_owner.clear();
  // Grabbing the parent's face paints it and its children at once, so the draw requests are in
  // g_owner when the call returns.
  pln::win::WindowFace(top)->grab();
  bool measured = false, drew0 = false, drew1Selected = false;
  for (auto& [m, v] : g_owner) {
    if (m == WM_MEASUREITEM) measured = true;  // fixed items are not measured again
    if (m == WM_DRAWITEM && v == 0) drew0 = true;
    if (m == WM_DRAWITEM && v == (1 | 0x100u)) drew1Selected = true;
  }
  EXPECT_FALSE(measured);
  EXPECT_TRUE(drew0);
  EXPECT_TRUE(drew1Selected);
  DestroyWindow(top);
}

TEST(Controls, EditAndComboNotifyWhereWin32Does) {
  HWND top = OwnerWindow();
  HWND single = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, top, reinterpret_cast<HMENU>(40),
                                nullptr, nullptr);
  HWND multi = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 30, 100, 60, top,
                               reinterpret_cast<HMENU>(41), nullptr, nullptr);
  HWND list = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 100, 100, 120, top,
                              reinterpret_cast<HMENU>(42), nullptr, nullptr);
  g_notes.clear();
  SetWindowTextA(single, "abc");
  SetWindowTextA(multi, "line 1\r\nline 2");
  // Setting the text of a single-line edit notifies its parent, while a multiline edit stays
  // silent, so the second call leaves no trace in the list.
  EXPECT_EQ(g_notes, (std::vector<std::pair<int, int>>{{40, EN_UPDATE}, {40, EN_CHANGE}}));
  EXPECT_FALSE(SendMessageA(single, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(SendMessageA(multi, EM_GETLINECOUNT, 0, 0), 2);
  // The first line takes six characters and its line end two more, so the second line starts at 8.
  EXPECT_EQ(SendMessageA(multi, EM_LINEINDEX, 1, 0), 8);
  char buf[32];
  GetWindowTextA(multi, buf, sizeof buf);
  EXPECT_STREQ(buf, "line 1\r\nline 2");
  SendMessageA(single, EM_LIMITTEXT, 4, 0);
  g_notes.clear();
  SendMessageA(single, EM_SETSEL, 3, 3);
  SendMessageA(single, WM_CHAR, 'd', 0);
  // The d fills the limit of four. The e is dropped and answered with EN_MAXTEXT in place of the
  // update and change pair, as the list below shows.
  SendMessageA(single, WM_CHAR, 'e', 0);  // over the limit
  GetWindowTextA(single, buf, sizeof buf);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_TRUE(SendMessageA(single, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(g_notes, (std::vector<std::pair<int, int>>{{40, EN_UPDATE}, {40, EN_CHANGE}, {40, EN_MAXTEXT}}));

  for (const char* s : {"Monthly", "Annual"}) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  g_notes.clear();
  SendMessageA(list, CB_SETCURSEL, 0, 0);
  EXPECT_TRUE(g_notes.empty());
  SetFocus(list);
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);  // the user moves the selection
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 1);
  bool selchange = false;
  // Other notifications, such as those for the focus, may come as well, so the loop looks for this
  // one and does not compare the whole list.
  for (auto& n : g_notes) selchange |= n == std::pair<int, int>{42, CBN_SELCHANGE};
  EXPECT_TRUE(selchange);
  DestroyWindow(top);
}

// The window's bar with one menu, "File", holding "New" (801); null when the window shows no bar.
QMenuBar* FileNewBar(HWND top) {
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 801, "&New");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  // The window takes over the bar and the menu in it, so callers have nothing to free but the
  // window.
  SetMenu(top, bar);
  return pln::win::WindowFace(top)->findChild<QMenuBar*>();
}

TEST(Menus, PopupShowsAfterInitMenuPopupAndHoverSendsMenuSelect) {
  HWND top = OwnerWindow();
  QMenuBar* qbar = FileNewBar(top);
  ASSERT_NE(qbar, nullptr);
  ASSERT_FALSE(qbar->actions().isEmpty());
  QMenu* sub = qbar->actions().front()->menu();
  ASSERT_NE(sub, nullptr);
  g_owner.clear();
  // Emitting the signal stands for opening the menu without showing it. The window is told by
  // WM_INITMENUPOPUP first, since Win32 programs set their items' states there, and the items are
  // looked at afterwards.
  emit sub->aboutToShow();
  ASSERT_FALSE(sub->actions().isEmpty());
  sub->actions().front()->hover();
  EXPECT_EQ(g_owner, (std::vector<std::pair<UINT, UINT>>{{WM_INITMENUPOPUP, 0}, {WM_MENUSELECT, 801}}));
  // The client area starts under the menu bar.
  RECT c;
  GetClientRect(top, &c);
  POINT o{0, 0};
  ClientToScreen(top, &o);
  RECT w;
  GetWindowRect(top, &w);
  // Caption, frame and menu bar lie above the client area, so its origin is lower than the
  // window's top edge by the sum of the three.
  EXPECT_EQ(o.y - w.top, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU));
  // The bar spans the client's width and follows the window's size, ending where the client area begins.
  for (int width : {400, 640, 300}) {
    // The window is made wider and then narrower than at first, so a bar that only grows would be
    // found out.
    MoveWindow(top, 0, 0, width, 300, TRUE);
    GetClientRect(top, &c);
    QPoint barBottom = qbar->mapToGlobal(QPoint(0, qbar->height()));
    o = {0, 0};
    ClientToScreen(top, &o);
    EXPECT_EQ(qbar->width(), c.right - c.left) << width;
    EXPECT_EQ(barBottom.y(), o.y) << width;
    EXPECT_EQ(barBottom.x(), o.x) << width;
  }
  g_notes.clear();
  sub->actions().front()->trigger();
  MSG m;
  // The command waits in the queue as a post and is not sent straight to the procedure. The zero
  // in the high word marks it as a menu's.
  ASSERT_TRUE(PeekMessageA(&m, top, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(m.wParam, MAKEWPARAM(801, 0));
  DestroyWindow(top);
}

// Under a modal dialog its owner's menu bar does nothing, as the disabled owner's on Windows: a click on it opens
// no menu, and a command of a menu open before sends nothing; once the dialog ends the bar works again.
TEST(Menus, TheOwnersMenuBarDoesNothingUnderAModalDialog) {
  HWND top = OwnerWindow();
  QMenuBar* qbar = FileNewBar(top);
  ASSERT_NE(qbar, nullptr);
  QAction* fileAction = qbar->actions().front();
  QMenu* sub = fileAction->menu();
  ASSERT_NE(sub, nullptr);
  emit sub->aboutToShow();
  ASSERT_FALSE(sub->actions().isEmpty());
  // A click on "File" and the command chosen: whether a menu opened and a command reached the window.
  auto tryBar = [&]() {
    // The click tests opening and the trigger tests the command, each on its own: the menu is
    // hidden in between, and the action is triggered whether or not the menu had opened.
    QTest::mouseClick(qbar, Qt::LeftButton, {}, qbar->actionGeometry(fileAction).center());
    const bool opened = sub->isVisible();
    sub->hide();
    sub->actions().front()->trigger();
    MSG m;
    const bool sent = PeekMessageA(&m, top, WM_COMMAND, WM_COMMAND, PM_REMOVE) && LOWORD(m.wParam) == 801;
    return std::make_pair(opened, sent);
  };
  // Starts as the opposite of what is expected, so the test fails if the scripted answer never
  // runs.
  std::pair<bool, bool> underDialog{true, true};
  std::vector<uint8_t> bytes = SampleDialog();
  g_dlg = DlgLog();
  // The beeps counted here, whichever back end an earlier test of the process installed.
  struct CountedBeeps : pln::SoundBackend {
    unsigned beeps = 0;
    BOOL Play(const char*, bool) override { return FALSE; }
    BOOL Beep(UINT) override {
      ++beeps;
      return TRUE;
    }
  } counted;
  pln::SoundBackend* before = pln::CurrentSounds();
  pln::InstallSounds(&counted);
  pln::win::ScriptDialog([&](HWND dlg) {
    underDialog = tryBar();
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  });
  DialogBoxIndirectParamA(nullptr, bytes.data(), top, TestDlgProc, 0);
  // The counter lives on this function's stack and must not stay installed after it. Null stands
  // for the default sounds; another back end is put back as it was.
  pln::InstallSounds(before == &pln::DefaultSounds() ? nullptr : before);
  EXPECT_EQ(underDialog, std::make_pair(false, false));
  // One attempt was made on the bar of the disabled owner, and it gives one beep. The second
  // attempt comes after the dialog and is not counted here.
  EXPECT_EQ(counted.beeps, 1u);
  EXPECT_EQ(tryBar(), std::make_pair(true, true));
  DestroyWindow(top);
}

}  // namespace

namespace {

TEST(WindowModel, DestroyedFacesAreFreedByTheLoop) {
  // Faces of earlier tests that still wait for deletion are freed first; otherwise they would be
  // in the count and hide new ones left behind.
  Pump();
  HWND top = TopWindow();
  Pump();
  int before = QApplication::allWidgets().size();
  std::vector<uint8_t> bytes = SampleDialog();
  for (int k = 0; k < 3; ++k) {
    HWND dlg = CreateDialogIndirectParamA(nullptr, bytes.data(), top, TestDlgProc, 0);
    ASSERT_NE(dlg, nullptr);
    DestroyWindow(dlg);
    MSG m;
    // Looking at the queue without removing anything has to be enough to free the faces, as a
    // program's own message loop does no more than that.
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
  }
  // Two extra widgets are tolerated. A single dialog left behind would exceed that, with its own
  // face and those of its nine controls.
  EXPECT_LE(QApplication::allWidgets().size(), before + 2);
  DestroyWindow(top);
}

}  // namespace

// Under the leak checker: the font configuration library keeps caches for the life of the process.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  // The leak checker looks this function up by its name, so it needs C linkage and default
  // visibility. The pattern drops leaks whose stack passes through that library.
  return "leak:libfontconfig\n";
}

#include <QLabel>
#include <QTreeWidget>

namespace {

std::vector<std::pair<UINT, UINT>> g_nm;  // (control id, notification code)
std::vector<std::pair<int, HWND>> g_scrolls;
// Notes the id and code from the header of WM_NOTIFY, and for WM_VSCROLL the scroll request with
// the bar that sent it. Both are still passed on for the default answer.
LRESULT CALLBACK NotifyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(l);
    g_nm.push_back({static_cast<UINT>(hdr->idFrom), hdr->code});
  }
  if (m == WM_VSCROLL) g_scrolls.push_back({LOWORD(w), reinterpret_cast<HWND>(l)});
  return DefWindowProcA(h, m, w, l);
}

HWND NotifyWindow() {
  static bool done = false;
  if (!done) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "NotifyWindow";
    RegisterClassA(&wc);
    done = true;
  }
  return CreateWindowExA(0, "NotifyWindow", "Views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                         nullptr, nullptr, nullptr);
}

// Returns start and end of the selection; equal values mean a caret with nothing selected.
std::pair<int, int> Selection(HWND edit) {
  DWORD s = 0, e = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  return {static_cast<int>(s), static_cast<int>(e)};
}

// A click places the caret, a double click selects the word under it and a triple click the whole text, and a
// character typed then replaces what is selected; whether or not Qt made a double click of the second press.
TEST(Controls, EditSelectsAWordOnTwoClicksAndTheWholeTextOnThree) {
  using pln::test::MouseClicks;
  HWND top = OwnerWindow();
  char buf[32];
  for (MouseClicks::Kind kind : {MouseClicks::kPresses, MouseClicks::kQtDoubleClick}) {
    for (const char* text : {"100,000.00", "$0.00", "word and more"}) {
      HWND edit = CreateWindowExA(0, "Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, top, nullptr,
                                  nullptr, nullptr);
      QWidget* face = pln::win::WindowFace(edit);
      ASSERT_NE(face, nullptr);
      // The helper gets Pump so that it can have the queue handled; without that, clicks on the
      // face would not reach the edit as messages.
      MouseClicks mouse(face, QPoint(20, 12), Pump, kind);
      ASSERT_TRUE(mouse.Ready());
      const int n = static_cast<int>(std::strlen(text));
      mouse.Click(1, QPoint(150, 0));
      // A click far right of these short texts puts the caret behind the last character, so for
      // $0.00 both ends are 5.
      EXPECT_EQ(Selection(edit), std::make_pair(n, n)) << text;
      mouse.Click(1);
      EXPECT_EQ(Selection(edit).first, Selection(edit).second) << text;
      EXPECT_GT(Selection(edit).first, 0) << text;
      mouse.Click(2);
      EXPECT_LT(Selection(edit).first, Selection(edit).second) << text << " " << kind;
      // Two clicks must take a part and not everything, also for the amounts, where the
      // punctuation ends a word.
      EXPECT_LT(Selection(edit).second - Selection(edit).first, n) << text << " " << kind;
      mouse.Click(3);
      EXPECT_EQ(Selection(edit), std::make_pair(0, n)) << text << " " << kind;
      SendMessageA(edit, WM_CHAR, '7', 0);
      GetWindowTextA(edit, buf, sizeof buf);
      EXPECT_STREQ(buf, "7") << text << " " << kind;
      DestroyWindow(edit);
    }
  }
  DestroyWindow(top);
}

TEST(Controls, TreeAndListViewsByTheirMessages) {
  HWND top = NotifyWindow();
  HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES, 0, 0, 200, 150, top,
                              reinterpret_cast<HMENU>(60), nullptr, nullptr);
  ASSERT_NE(tree, nullptr);
  TVINSERTSTRUCTA ins{};
  ins.hParent = TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  // The mask names the fields that are filled in; the others are not looked at.
  ins.item.mask = TVIF_TEXT | TVIF_PARAM;
  ins.item.pszText = const_cast<char*>("Policies");
  ins.item.lParam = 5;
  auto root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
  ASSERT_NE(root, nullptr);
  // The structure is used again for the second item: the parent changes from the root to the first
  // item, and text and value are replaced.
  ins.hParent = root;
  ins.item.pszText = const_cast<char*>("Annuit\xE9");
  ins.item.lParam = 6;
  auto child = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
  EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root))), child);
  g_nm.clear();
  EXPECT_TRUE(SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child)));
  // Unlike a list box, a tree tells its parent about a selection made by message, and does so
  // exactly once.
  EXPECT_EQ(g_nm, (std::vector<std::pair<UINT, UINT>>{{60, TVN_SELCHANGEDA}}));
  char text[32];
  TVITEMA item{};
  item.mask = TVIF_TEXT | TVIF_PARAM;
  item.hItem = child;
  // For reading, the text pointer has to lead to the caller's own buffer, with its size beside it.
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "Annuit\xE9");
  EXPECT_EQ(item.lParam, 6);
  EXPECT_TRUE(SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child)));
  item.hItem = child;
  EXPECT_FALSE(SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));  // a stale handle is refused

  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 210, 0, 250, 150, top,
                              reinterpret_cast<HMENU>(61), nullptr, nullptr);
  LVCOLUMNA col{LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<char*>("Name"), 0, 0};
  EXPECT_EQ(SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&col)), 0);
  col.pszText = const_cast<char*>("Age");
  EXPECT_EQ(SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&col)), 1);
  g_nm.clear();
  for (int i = 0; i < 3; ++i) {
    LVITEMA li{};
    li.mask = LVIF_TEXT | LVIF_PARAM;
    li.iItem = i;
    li.pszText = const_cast<char*>(i == 0 ? "Smith" : i == 1 ? "Jones" : "Brown");
    li.lParam = 100 + i;
    // Items are inserted at their own index, and the answer is the index they received.
    EXPECT_EQ(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&li)), i);
  }
  LVITEMA sub{};
  // Column 0 is the item's own text, so 1 is the Age column; the row is given in wParam.
  sub.iSubItem = 1;
  sub.pszText = const_cast<char*>("45");
  SendMessageA(list, LVM_SETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&sub));
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
  LVITEMA state{};
  // The mask limits the change to the selection bit and leaves the other states as they are.
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  SendMessageA(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
  // The search goes on behind the given index, so -1 begins before the first row.
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  LVITEMA get{};
  get.iSubItem = 1;
  get.pszText = text;
  get.cchTextMax = sizeof text;
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&get)), 2);
  EXPECT_STREQ(text, "45");
  EXPECT_TRUE(SendMessageA(list, LVM_DELETEITEM, 0, 0));
  // Three insertions, one change and one deletion are expected and nothing more, so a doubled
  // notification would also fail.
  EXPECT_EQ(g_nm, (std::vector<std::pair<UINT, UINT>>{{61, LVN_INSERTITEM}, {61, LVN_INSERTITEM}, {61, LVN_INSERTITEM},
                                                      {61, LVN_ITEMCHANGED}, {61, LVN_DELETEITEM}}));
  DestroyWindow(top);
}

TEST(Controls, ScrollBarAndStaticByTheirMessages) {
  HWND top = NotifyWindow();
  HWND bar = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 16, 120, top,
                             reinterpret_cast<HMENU>(70), nullptr, nullptr);
  SendMessageA(bar, SBM_SETRANGE, 0, 50);
  // The answer is the position before the call, which is still 0.
  EXPECT_EQ(SendMessageA(bar, SBM_SETPOS, 20, TRUE), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);
  int lo = -1, hi = -1;
  GetScrollRange(bar, SB_CTL, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
  g_scrolls.clear();
  auto* qb = qobject_cast<QScrollBar*>(pln::win::WindowFace(bar));
  ASSERT_NE(qb, nullptr);
  // Acts on the Qt widget as a click on its arrow would, and the layer has to turn that into a
  // scroll message to the parent.
  qb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  ASSERT_EQ(g_scrolls.size(), 1u);
  EXPECT_EQ(g_scrolls[0].first, SB_LINEDOWN);
  EXPECT_EQ(g_scrolls[0].second, bar);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);  // the parent moves the thumb

  HWND label = CreateWindowExA(0, "Static", "&Name && age", WS_CHILD | WS_VISIBLE, 30, 0, 120, 16, top, nullptr,
                               nullptr, nullptr);
  HWND raw = CreateWindowExA(0, "Static", "&Name && age", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 30, 20, 120, 16, top,
                             nullptr, nullptr, nullptr);
  // A single ampersand marks the mnemonic and is not shown, and a doubled one shows one. With
  // SS_NOPREFIX the text stays as given.
  EXPECT_EQ(qobject_cast<QLabel*>(pln::win::WindowFace(label))->text(), QStringLiteral("Name & age"));
  EXPECT_EQ(qobject_cast<QLabel*>(pln::win::WindowFace(raw))->text(), QStringLiteral("&Name && age"));
  EXPECT_EQ(SendMessageA(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  DestroyWindow(top);
}

}  // namespace

namespace {

TEST(Dialogs, TabGoesThroughTheControlsOfAPageInside) {
  TemplateBuilder outer(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 200, 140, "Sheet", "MS Sans Serif", 8);
  outer.Item("Edit", "", 201, WS_TABSTOP | WS_BORDER, 7, 7, 80, 12);
  outer.Item("Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 120, 50, 14);
  std::vector<uint8_t> sheetBytes = outer.Bytes();
  HWND sheet = CreateDialogIndirectParamA(nullptr, sheetBytes.data(), nullptr, TestDlgProc, 0);
  ASSERT_NE(sheet, nullptr);
  // DS_CONTROL makes the page count as part of the dialog around it, so that the tab key goes into
  // it and out again.
  TemplateBuilder page(WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 25, 200, 90, "", "MS Sans Serif", 8);
  page.Item("Edit", "", 301, WS_TABSTOP | WS_BORDER, 7, 7, 80, 12);
  page.Item("Button", "Check", 302, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 25, 80, 10);
  std::vector<uint8_t> pageBytes = page.Bytes();
  HWND pg = CreateDialogIndirectParamA(nullptr, pageBytes.data(), sheet, TestDlgProc, 0);
  ASSERT_NE(pg, nullptr);
  EXPECT_EQ(GetParent(pg), sheet);
  // The page sits after the OK button in z-order: tab order edit 201, OK, page's 301, 302, back to 201.
  std::vector<int> ids;
  HWND h = GetNextDlgTabItem(sheet, nullptr, FALSE);
  // The tab order is a ring and never ends, so the count stops the walk. Five steps over four tab
  // stops show the return to the first.
  for (int k = 0; k < 5 && h; ++k, h = GetNextDlgTabItem(sheet, h, FALSE)) ids.push_back(GetDlgCtrlID(h));
  EXPECT_EQ(ids, (std::vector<int>{201, IDOK, 301, 302, 201}));
  // Going back from the first stop leads to the last one, which lies inside the page.
  EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(sheet, GetDlgItem(sheet, 201), TRUE)), 302);
  DestroyWindow(sheet);
  EXPECT_FALSE(IsWindow(pg));
}

}  // namespace

namespace {

int g_activations = 0;
LRESULT CALLBACK CountActivations(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The low word tells why the message came; losing the activation is left out, so each gain
  // counts once.
  if (m == WM_ACTIVATE && LOWORD(w) != WA_INACTIVE) ++g_activations;
  return DefWindowProcA(h, m, w, l);
}

TEST(WindowModel, TwoTopLevelWindowsShownTogetherSettle) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountActivations;
  wc.lpszClassName = "ActivationCount";
  RegisterClassA(&wc);
  HWND frame = CreateWindowExA(0, "ActivationCount", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
  ShowWindow(frame, SW_SHOW);
  // A modeless box shown before the frame's own activation has come back from Qt (as a printing box is).
  HWND box = CreateWindowExA(0, "ActivationCount", "Box", WS_POPUP | WS_CAPTION, 50, 50, 200, 100, frame, nullptr,
                             nullptr, nullptr);
  ShowWindow(box, SW_SHOW);
  // Activation comes back from Qt through its events, so the loop runs many times to give the two
  // windows room to answer each other.
  for (int i = 0; i < 50; ++i) Pump();
  EXPECT_LT(g_activations, 8);  // not taking turns for ever
  // The count itself may vary within the limit. What matters is that it no longer changes in
  // twenty further runs.
  int settled = g_activations;
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_EQ(g_activations, settled);
  DestroyWindow(box);
  DestroyWindow(frame);
}

}  // namespace
