// propctl's screen lines (tools/README.md): the view, its sheet and the topmost window driven by messages and by
// input given as a user gives it. The lines run one at a time from a message the run posts itself (or a timer
// while it waits), so that a modal window a line (or a command it posts) opens is driven by the lines that follow
// while its own loop runs, and a peek for other messages (a report's key check) runs no line.
#include "Screens.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "ClipBuffer.h"
#include "DApplication.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DMemRecSet.h"
#include "DQueryLists.h"
#include "DRecGrid.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DReportWindow.h"
#include "DSymTable.h"
#include "DTextRect.h"
#include "AppConfig.h"
#include "DIBCache.h"
#include "ReportCache.h"
#include "ReportOutput.h"
#include "ScreenKit.h"
#include "TPropertyDialog.h"
#include "sharedforms/GProposalDialog.h"
#include "sharedforms/GView.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSessionInfo.h"
#include "win32/msgbox.h"
#include "owl/win/faces.h"

// fontconfig keeps its caches to the end of the process: a leak outside our code, left out of the leak check.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace propctl {

namespace {

const char* g_tool = "propctl";

const char* const kScreenHeads[] = {"sheet", "tab",   "tabs",  "caption", "ok",   "cancel", "close", "post",
                                    "messages", "grab", "show", "text",   "answer", "wait", "set",   "open",
                                    "change", "click", "dblclick", "pick", "cell", "type",  "key",   "lines",
                                    "grid",  "choose", "focus", "pdf"};

std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The line without its comment: '#' starts one, unless a digit follows it (#N names a tab stop).
std::string Strip(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && !(i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) break;
    out += text[i];
  }
  return out;
}

// Tabs written as \t.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

// What the screens posted: private messages and commands (no control) to the tool's windows.
struct Posted {
  std::string who;
  UINT message;
  WPARAM w;
  LPARAM l;
};
std::vector<Posted> g_posted;

class ToolFrame : public TDecoratedMDIFrame {
 public:
  using TDecoratedMDIFrame::TDecoratedMDIFrame;
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    if (IsRecorded(message, l)) RecordPosted("main", message, w, l);
    return TDecoratedMDIFrame::WindowProc(message, w, l);
  }
};

// The checks every page and dialog answers for itself (its own overrides decide): closing, availability and
// type codes by symbol, on the current page of the sheet or the topmost dialog.
// A `call` line of the driver's own: the words ("call", "OP", ARG...) and the topmost page or dialog.
struct CoreCall {
  TWindow* page;
  const std::vector<std::string>& words;
  long Arg(size_t i) const {
    if (i + 1 >= words.size()) throw std::runtime_error(words[1] + " needs more arguments");
    return Number(words[i + 1]);
  }
  static void Answer(const std::string& answer) { std::printf("call=%s\n", answer.c_str()); }
};

DDialog& PageDialog(CoreCall& c) {
  auto* dlg = dynamic_cast<DDialog*>(c.page);
  if (!c.page) throw std::runtime_error("no page is open");
  if (!dlg) throw std::runtime_error("the window is no page");
  return *dlg;
}

// The context of a symbol as the page binds its control (one made on the document when it has none).
DDialogContext Bound(DDialog& p, int symbol) {
  if (DDialogContext* c = p.GetContext(symbol)) return *c;
  DDataManager* holder = nullptr;
  DSym* sym = p.GetDocument() ? p.GetDocument()->DeepLookup(symbol, holder) : nullptr;
  if (!sym || !holder) throw std::runtime_error("no symbol " + std::to_string(symbol));
  DContext bound(holder, sym);
  return DDialogContext(&p, nullptr, bound, 0);
}

void NeedArguments(const CoreCall& c, size_t n) {
  if (c.words.size() < n + 2) throw std::runtime_error(c.words[1] + " needs " + std::to_string(n) + " arguments");
}

const std::map<std::string, std::function<void(CoreCall&)>> kPageChecks = {
    {"page.CanClose", [](CoreCall& c) { CoreCall::Answer(PageDialog(c).CanClose() ? "1" : "0"); }},
    {"page.AvailabilityTest",
     [](CoreCall& c) {
       NeedArguments(c, 1);
       DDialog& p = PageDialog(c);
       DDialogContext bound = Bound(p, static_cast<int>(c.Arg(1)));
       CoreCall::Answer(std::to_string(p.AvailabilityTest(bound)));
     }},
    {"page.IsTypecodeValid",
     [](CoreCall& c) {
       NeedArguments(c, 2);
       DDialog& p = PageDialog(c);
       DDialogContext bound = Bound(p, static_cast<int>(c.Arg(1)));
       CoreCall::Answer(p.IsTypecodeValid(bound, static_cast<int>(c.Arg(2))) ? "1" : "0");
     }},
};

// ---- synthetic input, given to the windows' faces as the display gives it

QWidget* FaceOf(HWND window) {
  QWidget* face = pln::win::WindowFace(window);
  if (!face) throw std::runtime_error("the control has no face");
  return face;
}

void MouseAt(HWND window, QEvent::Type type, POINT client, Qt::KeyboardModifiers mods) {
  QWidget* face = FaceOf(window);
  POINT s = client;
  ClientToScreen(window, &s);
  const QPointF global(s.x, s.y);
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent ev(type, face->mapFromGlobal(global), global, Qt::LeftButton, buttons, mods);
  QCoreApplication::sendEvent(face, &ev);
}

void Click(HWND window, POINT client, bool twice, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  MouseAt(window, QEvent::MouseButtonPress, client, mods);
  MouseAt(window, QEvent::MouseButtonRelease, client, mods);
  if (!twice) return;
  MouseAt(window, QEvent::MouseButtonDblClick, client, mods);
  MouseAt(window, QEvent::MouseButtonRelease, client, mods);
}

// Where a click lands on a control: a check box or radio button on its mark, anything else in its middle.
POINT Centre(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  const LRESULT code = SendMessageA(window, WM_GETDLGCODE, 0, 0);
  const bool mark = (code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) && !(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) &&
                    (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX;
  if (mark) return {r.left + 6, (r.top + r.bottom) / 2};
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A key by name: Tab, Enter, Escape, Up, Down, Space, Left, Right, Home, End, Delete, Backspace, F1-F12, a letter or
// digit; Alt+ and Ctrl+ (and Shift+) before it.
struct KeyStroke {
  int key = 0;
  QString text;
  Qt::KeyboardModifiers mods;
};

KeyStroke ParseKey(const std::string& name) {
  KeyStroke k;
  std::string rest = name;
  for (;;) {
    if (rest.rfind("Alt+", 0) == 0) k.mods |= Qt::AltModifier, rest = rest.substr(4);
    else if (rest.rfind("Ctrl+", 0) == 0) k.mods |= Qt::ControlModifier, rest = rest.substr(5);
    else if (rest.rfind("Shift+", 0) == 0) k.mods |= Qt::ShiftModifier, rest = rest.substr(6);
    else break;
  }
  static const std::pair<const char*, int> kNamed[] = {
      {"Tab", Qt::Key_Tab},       {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Up", Qt::Key_Up},
      {"Down", Qt::Key_Down},     {"Space", Qt::Key_Space},  {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
      {"Home", Qt::Key_Home},     {"End", Qt::Key_End},      {"Delete", Qt::Key_Delete}, {"Backspace", Qt::Key_Backspace},
      {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}};
  for (const auto& [n, key] : kNamed)
    if (rest == n) {
      k.key = key;
      if (key == Qt::Key_Space) k.text = " ";
      return k;
    }
  if (rest.size() > 1 && rest[0] == 'F') {
    const long n = std::strtol(rest.c_str() + 1, nullptr, 10);
    if (n >= 1 && n <= 12) {
      k.key = Qt::Key_F1 + static_cast<int>(n) - 1;
      return k;
    }
  }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    const char c = rest[0];
    k.key = std::isdigit(static_cast<unsigned char>(c)) ? Qt::Key_0 + (c - '0') : Qt::Key_A + (std::toupper(c) - 'A');
    if (!(k.mods & (Qt::ControlModifier | Qt::AltModifier))) k.text = QString(QChar(c));
    return k;
  }
  throw std::runtime_error("no key " + name);
}

// A typed character as the key that gives it (letters and digits have their keys; others come as text).
KeyStroke CharKey(char c) {
  KeyStroke k;
  const unsigned char u = static_cast<unsigned char>(c);
  if (std::isdigit(u)) k.key = Qt::Key_0 + (c - '0');
  else if (std::isalpha(u)) k.key = Qt::Key_A + (std::toupper(u) - 'A');
  else if (c == ' ') k.key = Qt::Key_Space;
  else if (c == '.') k.key = Qt::Key_Period;
  else if (c == ',') k.key = Qt::Key_Comma;
  else if (c == '-') k.key = Qt::Key_Minus;
  else if (c == '/') k.key = Qt::Key_Slash;
  if (std::isupper(u)) k.mods = Qt::ShiftModifier;
  k.text = QString::fromLatin1(&c, 1);
  return k;
}

// The window the run posts its next line to, and that message.
HWND g_steps = nullptr;
constexpr UINT kNextLine = WM_APP + 0x3A1;

long g_stepsRun = 0;  // next-line messages handled

bool IsNextLine(const MSG& msg) { return msg.hwnd == g_steps && msg.message == kNextLine; }

// Whether messages or input wait in the queue.
bool QueueBusy() { return GetQueueStatus(QS_ALLINPUT) != 0; }

// The messages and input waiting, handled as the message loop handles them (dialog navigation first), so that
// what a line does next sees their effect and the key state they were given with. The run's next line is held
// out of their way, and is in the queue while each is handled, for a modal loop that one of them opens.
void DrainInput() {
  bool handled = false, nextLine = false;
  for (int i = 0; i < 200 && QueueBusy(); ++i) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (IsNextLine(msg)) {
      nextLine = true;
      continue;
    }
    handled = true;
    const long stepsBefore = g_stepsRun;
    if (nextLine) PostMessageA(g_steps, kNextLine, 0, 0);
    HWND top = msg.hwnd;
    while (top && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD) && GetParent(top)) top = GetParent(top);
    if (!(top && IsDialogMessageA(top, &msg))) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Not taken by a loop meanwhile: held again.
    if (nextLine && g_stepsRun == stepsBefore) PeekMessageA(&msg, g_steps, kNextLine, kNextLine, PM_REMOVE);
    else nextLine = false;
  }
  if (nextLine) PostMessageA(g_steps, kNextLine, 0, 0);
  // A modal loop waiting for a message sees what they did (a dialog they ended) once one arrives.
  if (handled) PostMessageA(nullptr, WM_NULL, 0, 0);
}

void SendKey(QWidget* face, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent ev(type, key, mods, text);
  QCoreApplication::sendEvent(face, &ev);
}

// The face that takes key events: the focused window's, else the given window's.
QWidget* KeyFace(HWND fallback) {
  HWND focus = GetFocus();
  if (focus && IsWindow(focus)) return FaceOf(focus);
  if (fallback && IsWindow(fallback)) return FaceOf(fallback);
  return nullptr;
}

// The key to the window that has the focus (else the given window), its modifiers pressed around it; the
// messages it gives are handled before its release, as a person's key is.
void Press(HWND fallback, const KeyStroke& k) {
  QWidget* face = KeyFace(fallback);
  if (!face) throw std::runtime_error("no window takes keys");
  const std::pair<Qt::KeyboardModifier, int> mods[] = {
      {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};
  Qt::KeyboardModifiers held;
  for (const auto& [m, key] : mods)
    if (k.mods & m) {
      held |= m;
      SendKey(face, QEvent::KeyPress, key, held, QString());
    }
  SendKey(face, QEvent::KeyPress, k.key, k.mods, k.text);
  DrainInput();
  face = KeyFace(fallback);
  if (face) SendKey(face, QEvent::KeyRelease, k.key, k.mods, k.text);
  for (auto it = std::rbegin(mods); it != std::rend(mods); ++it)
    if (k.mods & it->first) {
      held &= ~Qt::KeyboardModifiers(it->first);
      if (face) SendKey(face, QEvent::KeyRelease, it->second, held, QString());
    }
  DrainInput();
  // The window the key went to may have gone with it: no key stays down.
  for (int vk : {VK_CONTROL, VK_MENU, VK_SHIFT}) pln::win::SetKeyDown(vk, false);
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  std::string s = name;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The texts a drawn item writes, in order.
void DrawnTexts(DRect* item, std::vector<std::string>& out) {
  if (!item) return;
  if (auto* t = dynamic_cast<DTextRect*>(item)) out.emplace_back(t->GetText());
  else if (auto* b = dynamic_cast<DBannerRect*>(item)) out.emplace_back(b->GetText());
  else if (auto* c = dynamic_cast<DColumnRect*>(item)) out.emplace_back(c->GetText());
  else if (auto* a = dynamic_cast<DRectArray*>(item))
    for (int i = 0; i < a->NumRects(); ++i) DrawnTexts(a->At(i), out);
}

// ---- the line limit

std::atomic<long long> g_deadline{0};  // steady-clock milliseconds; 0 while no line runs or a person is waited for
std::atomic<bool> g_stop{false};
std::atomic<const Line*> g_line{nullptr};  // the running line, set before its deadline

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long long LineLimitMs() {
  const char* set = std::getenv("ULPROP_LINE_LIMIT_MS");
  const long long n = set ? std::atoll(set) : 0;
  return n > 0 ? n : 60000;
}

class ScreenRun {
 public:
  ScreenRun(const Family& family, Proposal& proposal, GSessionInfo& info, const std::vector<Line>& lines, bool show,
            bool isNew, const std::function<void(const Line&)>& other)
      : family_(family), info_(info), lines_(lines), show_(show), other_(other), app_(g_tool) {
    ui_ = LoadLibraryA(info.m_iLanguage ? "uitextfr.DLL" : "uitext.DLL");
    if (!ui_) throw std::runtime_error("the resource library cannot be loaded");
    if (family_.messageModule) family_.messageModule(ui_);
    module_ = std::make_unique<TModule>("uitext", ui_, false);
    client_ = new TMDIClient;
    main_ = new ToolFrame(g_tool, 0, *client_, false);
    main_->Attr.W = 1000;
    main_->Attr.H = 760;
    main_->SetModule(module_.get());
    app_.SetMainWindow(main_);
    if (!main_->Create()) throw std::runtime_error("the tool's frame cannot be made");
    steps_ = StepsWindow(this);
    if (!steps_) throw std::runtime_error("the tool's window for its lines cannot be made");
    if (show_) main_->ShowWindow(SW_SHOW);
    info_.m_pMainWindow = main_;
    windows_ = family_.screens(proposal, *module_, isNew);
    view_ = &windows_->View();
  }
  ~ScreenRun() {
    DestroyWindow(steps_);
    g_steps = nullptr;
    info_.m_pMainWindow = nullptr;
    windows_.reset();
    app_.PumpWaitingMessages();
    main_->Destroy();
    if (family_.messageModule) family_.messageModule(nullptr);
    module_.reset();
    if (ui_) FreeLibrary(ui_);
  }

  // Every line in order, from the event loop; returns once the last has been handled and every window the
  // lines opened has ended.
  void Run() {
    QEventLoop loop;
    loop_ = &loop;
    Schedule(0);
    loop.exec();
    loop_ = nullptr;
    g_deadline = 0;
  }

  const std::string& Error() const { return error_; }

 private:
  // The next step: at once through the queue, or after a wait from a timer.
  void Schedule(int ms) {
    if (ms == 0) PostMessageA(steps_, kNextLine, 0, 0);
    else QTimer::singleShot(ms, [this] { Step(); });
  }

  static LRESULT CALLBACK StepsProc(HWND h, UINT message, WPARAM w, LPARAM l) {
    if (message == kNextLine) {
      ++g_stepsRun;
      if (auto* run = reinterpret_cast<ScreenRun*>(GetWindowLongPtrA(h, GWLP_USERDATA))) run->Step();
      return 0;
    }
    return DefWindowProcA(h, message, w, l);
  }
  // A hidden window that takes the run's steps.
  static HWND StepsWindow(ScreenRun* run) {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = StepsProc;
      wc.lpszClassName = "PropctlSteps";
      return RegisterClassA(&wc) != 0;
    }();
    if (!registered) return nullptr;
    g_steps = CreateWindowExA(0, "PropctlSteps", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (g_steps) SetWindowLongPtrA(g_steps, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(run));
    return g_steps;
  }

  // One line, once the previous one has been handled: its posted messages and input taken, the person done
  // with the window waited for. Each step schedules the next before its line runs, so that a line that runs a
  // modal loop leaves the lines that follow to drive its window.
  void Step() {
    if (finished_) return;
    if (QueueBusy()) return Schedule(2);
    if (waitFor_) {
      if (IsWindow(waitFor_) && IsWindowVisible(waitFor_)) return Schedule(20);
      waitFor_ = nullptr;
    }
    if (!error_.empty() || next_ >= lines_.size()) return Finish();
    const Line& line = lines_[next_++];
    g_line = &line;
    g_deadline = NowMs() + LineLimitMs();
    Schedule(0);
    ++running_;
    try {
      const std::string text = Strip(line.text);
      if (IsScreenLine(family_, text)) Screen(Split(text), text);
      else other_(line);
    } catch (const std::exception& e) {
      if (error_.empty()) error_ = line.file + ":" + std::to_string(line.number) + ": " + e.what();
    }
    --running_;
  }

  // After the last line (or an error): the windows still open are cancelled, one at a time, until the lines
  // that opened them have returned.
  void Finish() {
    HWND top = Topmost();
    if (top != view_->HWindow) {
      if (top != cancelled_) {
        cancelled_ = top;
        SendMessageA(top, WM_COMMAND, IDCANCEL, 0);
      }
      return Schedule(5);
    }
    if (running_ > 0) return Schedule(5);
    finished_ = true;
    g_deadline = 0;
    if (loop_) loop_->quit();
  }

  // The window the lines act on: the active window when it is a dialog the person can use (shown, enabled, not
  // the tool's frame), else the first such top-level window in z-order (the owner of a modal window is
  // disabled), else the view.
  HWND Topmost() {
    auto usable = [this](HWND h) {
      return h && IsWindow(h) && IsWindowVisible(h) && IsWindowEnabled(h) && h != main_->HWindow &&
             h != view_->HWindow && !(GetWindowLongA(h, GWL_STYLE) & WS_CHILD);
    };
    if (HWND active = GetActiveWindow(); usable(active)) return active;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
      if (usable(h)) return h;
    return view_->HWindow;
  }
  // The page the lines act on: the current page of a topmost sheet, else the topmost window.
  HWND PageWindow() {
    HWND top = Topmost();
    if (auto* sheet = dynamic_cast<TPropertyDialog*>(TWindow::GetWindowPtr(top))) {
      TPropertyPage& page = sheet->GetPageRef(-1);
      if (page.HWindow) return page.HWindow;
    }
    return top;
  }
  TWindow* PageObject() {
    HWND page = PageWindow();
    return page == view_->HWindow ? nullptr : TWindow::GetWindowPtr(page);
  }
  // A control by symbol, or #N: the N-th tab stop of the window.
  HWND Control(const std::string& symbol) {
    HWND top = Topmost();
    HWND page = PageWindow();
    HWND found = nullptr;
    if (!symbol.empty() && symbol[0] == '#') {
      long n = Number(symbol.substr(1));
      for (HWND c = GetWindow(page, GW_CHILD); c && !found; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP) && --n == 0) found = c;
    } else {
      const int id = static_cast<int>(Number(symbol));
      found = GetDlgItem(page, id);
      if (!found && page != top) found = GetDlgItem(top, id);
    }
    if (!found) throw std::runtime_error("the window has no control " + symbol);
    return found;
  }
  HWND UsableControl(const std::string& symbol) {
    HWND c = Control(symbol);
    if (!IsWindowVisible(c) || !IsWindowEnabled(c)) throw std::runtime_error("control " + symbol + " is greyed or hidden");
    return c;
  }
  TPropertyDialog* Sheet() {
    TPropertyDialog* sheet = windows_->Sheet();
    if (!sheet || !sheet->HWindow) throw std::runtime_error("no sheet is open");
    return sheet;
  }
  static std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  DDialog* DialogOf(HWND control) {
    auto* dlg = dynamic_cast<DDialog*>(TWindow::GetWindowPtr(GetParent(control)));
    if (!dlg) throw std::runtime_error("the control is on no page");
    return dlg;
  }

  void Screen(const std::vector<std::string>& w, const std::string& text) {
    const std::string& head = w.front();
    auto need = [&](size_t n) {
      if (w.size() < n + 1) throw std::runtime_error(head + " needs " + std::to_string(n) + " argument(s)");
    };
    if (head == "sheet") {
      const int result = view_->ExecAdvancedDialog();
      std::printf("sheet=%d\n", result);
    } else if (head == "open") {
      need(1);
      Open(w);
    } else if (head == "tab") {
      need(1);
      TPropertyDialog* sheet = Sheet();
      const long n = Number(w[1]);
      if (n < 0 || n >= sheet->GetEntryCount()) throw std::runtime_error("the sheet has no tab " + w[1]);
      if (!sheet->GetTabControl()->IsTabEnabled(static_cast<int>(n))) throw std::runtime_error("tab " + w[1] + " is greyed");
      sheet->SelectTab(static_cast<int>(n));
    } else if (head == "tabs") {
      TPropertyDialog* sheet = Sheet();
      for (int i = 0; i < sheet->GetEntryCount(); ++i)
        std::printf("tab.%d=%s\t%d\n", i, windows_->TabTitle(i).c_str(), sheet->GetTabControl()->IsTabEnabled(i) ? 1 : 0);
    } else if (head == "caption") {
      std::printf("caption=%s\n", WindowText(Topmost()).c_str());
    } else if (head == "focus") {
      HWND focus = GetFocus();
      std::printf("focus=%d\n", focus ? GetDlgCtrlID(focus) : 0);
    } else if (head == "ok" || head == "cancel" || head == "close") {
      HWND top = Topmost();
      if (head == "close") PostMessageA(top, WM_CLOSE, 0, 0);
      else SendMessageA(top, WM_COMMAND, head == "ok" ? IDOK : IDCANCEL, 0);
    } else if (head == "post") {
      need(1);
      const WPARAM wp = w.size() > 2 ? static_cast<WPARAM>(Number(w[2])) : 0;
      const LPARAM lp = w.size() > 3 ? static_cast<LPARAM>(Number(w[3])) : 0;
      PostMessageA(Topmost(), static_cast<UINT>(Number(w[1])), wp, lp);
    } else if (head == "messages") {
      int k = 0;
      for (const Posted& p : g_posted)
        std::printf("posted.%d=%s %u %lu %ld\n", k++, p.who.c_str(), p.message, static_cast<unsigned long>(p.w),
                    static_cast<long>(p.l));
      g_posted.clear();
    } else if (head == "grab") {
      need(1);
      const QImage shot = FaceOf(Topmost())->grab().toImage();
      if (shot.isNull() || !shot.save(QString::fromStdString(w[1]))) throw std::runtime_error("cannot write " + w[1]);
    } else if (head == "show" || head == "text") {
      need(1);
      for (size_t i = 1; i < w.size(); ++i) {
        HWND c = Control(w[i]);
        if (head == "text") std::printf("text.%s=%s\n", w[i].c_str(), WindowText(c).c_str());
        else std::printf("show.%s=%d\n", w[i].c_str(), !IsWindowVisible(c) ? 2 : !IsWindowEnabled(c) ? 1 : 0);
      }
    } else if (head == "set") {
      need(2);
      Set(w[1], w[2]);
    } else if (head == "change") {
      need(2);
      Change(w[1], w[2]);
    } else if (head == "click" || head == "dblclick") {
      need(1);
      HWND c = UsableControl(w[1]);
      if (w.size() > 2) ClickLine(c, Number(w[2]), head == "dblclick", Qt::NoModifier);
      else Click(c, Centre(c), head == "dblclick");
    } else if (head == "pick") {
      need(2);
      HWND c = UsableControl(w[1]);
      for (size_t i = 2; i < w.size(); ++i) ClickLine(c, Number(w[i]), false, Qt::ControlModifier);
    } else if (head == "cell") {
      need(4);
      Cell(w[1], Number(w[2]), static_cast<int>(Number(w[3])), w[4]);
    } else if (head == "type") {
      need(1);
      const size_t at = text.find("type") + 4;
      std::string typed = text.substr(at);
      typed.erase(0, typed.find_first_not_of(' '));
      while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\r')) typed.pop_back();
      for (char c : typed) Press(Topmost(), CharKey(c));
    } else if (head == "key") {
      need(1);
      for (size_t i = 1; i < w.size(); ++i) Press(Topmost(), ParseKey(w[i]));
    } else if (head == "lines") {
      need(1);
      Lines(w[1]);
    } else if (head == "grid") {
      need(1);
      Grid(w[1]);
    } else if (head == "answer") {
      need(1);
      const std::string& b = w[1];
      const int id = b == "yes" ? IDYES : b == "no" ? IDNO : b == "cancel" ? IDCANCEL : b == "ok" ? IDOK : static_cast<int>(Number(b));
      pln::HeadlessBoxes().Script({id});
    } else if (head == "choose") {
      need(1);
      pln::win::ScriptFileDialog(w[1].c_str());
    } else if (head == "pdf") {
      need(2);
      Pdf(static_cast<int>(Number(w[1])), w[2]);
    } else if (head == "wait") {
      if (show_) {
        waitFor_ = Topmost();
        g_deadline = 0;
      }
    } else {
      Call(w);
    }
  }

  // CLASS [TEMPLATE] [ARG...]: a page by the view, or a dialog over the topmost dialog (a hidden page of the view
  // when none is open), run modally.
  void Open(const std::vector<std::string>& w) {
    const std::function<DDialog*()> parent = [this] {
      auto* open = dynamic_cast<DDialog*>(PageObject());
      return open ? open : &windows_->HiddenPage();
    };
    const std::function<void(long)> select = [this](long n) {
      const Line& line = lines_[next_ - 1];
      other_({line.file, line.number, "select " + std::to_string(n)});
    };
    std::unique_ptr<Opened> opened = windows_->Open(w, parent, *module_, select);
    if (!opened) throw std::runtime_error("no class " + w[1]);
    std::unique_ptr<TDialog>& dlg = opened->dialog;
    if (!dlg->GetModule()) dlg->SetModule(module_.get());
    int result = 0;
    auto* page = dynamic_cast<TPropertyPage*>(dlg.get());
    if (page && !opened->tmpl.empty() && ChildTemplate(opened->tmpl)) {
      // A page runs as the only tab of a sheet, as the view's pages run.
      DPropertyDialog host(view_, family_.pageHost, Tab::Style(GAdvancedProperty::kStyle), module_.get());
      host.Add(w[1].c_str(), page);
      result = host.Execute();
    } else {
      result = dlg->Execute();
    }
    std::printf("%s=%d\n", w[1].c_str(), result);
  }
  // Whether the template makes a child window (a page of a sheet).
  bool ChildTemplate(const std::string& name) const {
    HRSRC found = FindResourceA(ui_, name.c_str(), RT_DIALOG);
    const void* data = found ? LockResource(LoadResource(ui_, found)) : nullptr;
    pln::win::DialogTemplate parsed;
    std::string error;
    return data && pln::win::ParseDialogTemplate(data, SizeofResource(ui_, found), parsed, error) &&
           (parsed.style & WS_CHILD);
  }
  // What a user does to give the control the value: an edit is clicked, selected whole, typed into and left
  // with Tab; a list takes the line of code VALUE; a box or radio button is clicked until it shows VALUE.
  void Set(const std::string& symbol, const std::string& value) {
    HWND c = UsableControl(symbol);
    const std::string cls = ClassOf(c);
    const LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
    if (cls == "listbox") {
      const long want = Number(value);
      const int n = static_cast<int>(SendMessageA(c, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i)
        if (static_cast<long>(SendMessageA(c, LB_GETITEMDATA, i, 0)) == want) return ClickLine(c, i + 1, false, Qt::NoModifier);
      throw std::runtime_error("list " + symbol + " has no entry " + value);
    }
    if (cls == "combobox") {
      const long want = Number(value);
      const int n = static_cast<int>(SendMessageA(c, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i)
        if (static_cast<long>(SendMessageA(c, CB_GETITEMDATA, i, 0)) == want) return PickCombo(c, i);
      throw std::runtime_error("combo box " + symbol + " has no entry " + value);
    }
    if ((code & DLGC_BUTTON) && !(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
      const long want = Number(value);
      for (int i = 0; i < 3 && SendMessageA(c, BM_GETCHECK, 0, 0) != want; ++i) {
        Click(c, Centre(c), false);
        Drain();
      }
      if (SendMessageA(c, BM_GETCHECK, 0, 0) != want) throw std::runtime_error("control " + symbol + " does not show " + value);
      return;
    }
    Click(c, Centre(c), false);
    Drain();
    SetFocus(c);
    SendMessageA(c, EM_SETSEL, 0, -1);
    for (char ch : value) Press(c, CharKey(ch));
    Press(c, ParseKey("Tab"));
  }
  // A drop-down list's entry chosen as a user picks it from the open list.
  static void PickCombo(HWND c, int index) {
    auto* combo = qobject_cast<QComboBox*>(FaceOf(c));
    if (!combo) throw std::runtime_error("the combo box has no list");
    SetFocus(c);
    SendMessageA(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_DROPDOWN), reinterpret_cast<LPARAM>(c));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    SendMessageA(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_CLOSEUP), reinterpret_cast<LPARAM>(c));
  }
  static void Drain() { DrainInput(); }

  // Line n (from 1) of a list box, a combo box's list, or row n of a grid, clicked.
  void ClickLine(HWND c, long n, bool twice, Qt::KeyboardModifiers mods) {
    const std::string cls = ClassOf(c);
    if (cls == "listbox") {
      const int count = static_cast<int>(SendMessageA(c, LB_GETCOUNT, 0, 0));
      if (n < 1 || n > count) throw std::runtime_error("the list has no line " + std::to_string(n));
      SendMessageA(c, LB_SETTOPINDEX, static_cast<WPARAM>(n - 1), 0);
      RECT r{};
      SendMessageA(c, LB_GETITEMRECT, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(&r));
      return Click(c, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, twice, mods);
    }
    if (cls == "combobox") {
      const int count = static_cast<int>(SendMessageA(c, CB_GETCOUNT, 0, 0));
      if (n < 1 || n > count) throw std::runtime_error("the combo box has no line " + std::to_string(n));
      return PickCombo(c, static_cast<int>(n - 1));
    }
    if (auto* grid = dynamic_cast<DRecGrid*>(TWindow::GetWindowPtr(c))) {
      const int row = GridRow(*grid, n);
      TRect r;
      grid->GetCellRect(0, row, r);
      return Click(c, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, twice, mods);
    }
    throw std::runtime_error("the control has no lines");
  }
  // Row n (from 1) of the grid's records brought into view; its row on the grid.
  static int GridRow(DRecGrid& grid, long n) {
    DRecSet* rows = grid.GetDataSource();
    if (!rows || n < 1 || n > rows->GetRecordCount()) throw std::runtime_error("the grid has no row " + std::to_string(n));
    const int position = static_cast<int>(n - 1);
    while (position < grid.GetTopOffset() && grid.ScrollUp(1, true)) {
    }
    while (position >= grid.GetTopOffset() + grid.GetNumRows() && grid.ScrollDown(1, true)) {
    }
    return position - grid.GetTopOffset();
  }

  // Types into the cell of the row and column SYMBOL, then leaves it with Enter.
  void Cell(const std::string& symbol, long n, int field, const std::string& value) {
    HWND c = UsableControl(symbol);
    auto* grid = dynamic_cast<DRecGrid*>(TWindow::GetWindowPtr(c));
    if (!grid) throw std::runtime_error("control " + symbol + " is no grid");
    const int row = GridRow(*grid, n);
    int column = -1;
    for (int k = 0; k < grid->GetNumColumns() && column < 0; ++k)
      if (grid->GetCellId(k, row) == field) column = k;
    if (column < 0) throw std::runtime_error("the grid has no column " + std::to_string(field));
    TRect r;
    grid->GetCellRect(column, row, r);
    Click(c, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false);
    Drain();
    HWND editor = GetFocus();
    if (!editor || editor == c) throw std::runtime_error("the cell has no editor");
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (char ch : value) Press(editor, CharKey(ch));
    Press(editor, ParseKey("Enter"));
  }

  // The value through the control's context, then the page's ControlChange and its availability pass.
  void Change(const std::string& symbol, const std::string& value) {
    HWND c = Control(symbol);
    DDialog* dlg = DialogOf(c);
    DDialogContext* ctx = dlg->GetContext(c);
    if (!ctx) throw std::runtime_error("control " + symbol + " is bound to no field");
    std::string v = value;
    if (!ctx->PokeString(v)) throw std::runtime_error("control " + symbol + " does not take " + value);
    dlg->TransferToControl(*ctx);
    dlg->ControlChange(*ctx);
    dlg->HideTestAll();
  }

  void Lines(const std::string& symbol) {
    HWND c = Control(symbol);
    const std::string cls = ClassOf(c);
    const bool list = cls == "listbox";
    if (!list && cls != "combobox") throw std::runtime_error("control " + symbol + " is no list");
    DPagedRect* pages = nullptr;
    if (auto* q = dynamic_cast<DQueryListBox*>(TWindow::GetWindowPtr(c)); q && q->IsDrawn()) pages = q->GetPages();
    if (auto* q = dynamic_cast<DQueryComboBox*>(TWindow::GetWindowPtr(c))) pages = q->GetPages();
    const int n = static_cast<int>(SendMessageA(c, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::string text;
      if (pages && i < pages->NumRects()) {
        std::vector<std::string> texts;
        DrawnTexts(pages->At(i), texts);
        for (size_t k = 0; k < texts.size(); ++k) text += (k ? "\t" : "") + texts[k];
      } else {
        const int len = static_cast<int>(SendMessageA(c, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, i, 0));
        std::string buffer(len > 0 ? static_cast<size_t>(len) + 1 : 1, '\0');
        if (len > 0) SendMessageA(c, list ? LB_GETTEXT : CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        text = buffer.c_str();
      }
      const long data = static_cast<long>(SendMessageA(c, list ? LB_GETITEMDATA : CB_GETITEMDATA, i, 0));
      std::printf("lines.%s.%d=%s\ndata.%s.%d=%ld\n", symbol.c_str(), i + 1, Escaped(text).c_str(), symbol.c_str(), i + 1,
                  data);
    }
  }

  void Grid(const std::string& symbol) {
    HWND c = Control(symbol);
    auto* grid = dynamic_cast<DRecGrid*>(TWindow::GetWindowPtr(c));
    DRecSet* rows = grid ? grid->GetDataSource() : nullptr;
    if (!rows) throw std::runtime_error("control " + symbol + " is no grid");
    std::vector<int> fields;
    for (int k = 0; k < grid->GetNumColumns(); ++k) {
      const int id = grid->GetCellId(k, 0);
      if (id > 0 && id != kGridAll) fields.push_back(id);
    }
    const long remembered = rows->GetIndex();
    int k = 0;
    for (bool more = rows->GoTop(); more && rows->Valid(); more = rows->Skip(1)) {
      ++k;
      for (int f : fields)
        std::printf("grid.%s.%d.%d=%s\n", symbol.c_str(), k, f, rows->PeekString(f).c_str());
    }
    rows->Goto(remembered);
  }

  void Call(const std::vector<std::string>& w) {
    if (w.size() < 2) throw std::runtime_error("call needs an operation");
    if (const auto found = kPageChecks.find(w[1]); found != kPageChecks.end()) {
      CoreCall call{PageObject(), w};
      return found->second(call);
    }
    windows_->Call(w, PageObject());
  }

  // The report calculated and built in the view, printed to the file through the PDF printer.
  void Pdf(int report, const std::string& file) {
    // The installation's report sources and images, as the desktop reads them at its start.
    const std::string run = CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH);
    if (!CReportCache::GetInstance()) CReportCache::Init(run);
    if (!CDIBCache::GetInstance()) CDIBCache::Init(run);
    const ReportOutputResult written = WriteReportPdf(windows_->Report(report), file, WindowText(view_->HWindow));
    if (!written.written) throw std::runtime_error("cannot write " + file + (written.error.empty() ? "" : ": " + written.error));
    std::printf("pdf=%d\n", written.pages);
  }

  const Family& family_;
  GSessionInfo& info_;
  const std::vector<Line>& lines_;
  bool show_;
  std::function<void(const Line&)> other_;
  DApplication app_;
  HMODULE ui_ = nullptr;
  std::unique_ptr<TModule> module_;
  TMDIClient* client_ = nullptr;
  TDecoratedMDIFrame* main_ = nullptr;
  HWND steps_ = nullptr;
  std::unique_ptr<Screens> windows_;
  GView* view_ = nullptr;
  QEventLoop* loop_ = nullptr;
  size_t next_ = 0;
  int running_ = 0;  // lines whose handling has not returned (a modal window they opened is running)
  bool finished_ = false;
  HWND waitFor_ = nullptr;
  HWND cancelled_ = nullptr;
  std::string error_;
};

}  // namespace

long Number(const std::string& word) {
  char* end = nullptr;
  const long n = std::strtol(word.c_str(), &end, 0);
  if (word.empty() || *end) throw std::runtime_error("not a number: " + word);
  return n;
}

bool IsRecorded(UINT message, LPARAM l) {
  return (message >= WM_USER && message < 0xC000) || (message == WM_COMMAND && l == 0);
}
void RecordPosted(const char* who, UINT message, WPARAM w, LPARAM l) { g_posted.push_back({who, message, w, l}); }

const char* Tool() { return g_tool; }
void SetTool(const char* tool) { g_tool = tool; }

bool IsScreenLine(const Family& family, const std::string& text) {
  const std::vector<std::string> w = Split(Strip(text));
  if (w.empty()) return false;
  // A family without windows prints its reports itself.
  if (w[0] == "pdf" && (!family.screens || family.ownPdf)) return false;
  for (const char* head : kScreenHeads)
    if (w[0] == head) return true;
  if (w[0] != "call" || w.size() < 2) return false;
  if (w[1].rfind("page.", 0) == 0) return true;
  for (const char* scope : family.callScopes)
    if (w[1].rfind(scope, 0) == 0) return true;
  return false;
}

bool NeedsScreens(const Family& family, const std::string& text) {
  if (IsScreenLine(family, text)) return true;
  const std::vector<std::string> w = Split(Strip(text));
  for (const char* start : family.dialogLines) {
    const std::vector<std::string> s = Split(start);
    if (w.size() >= s.size() && std::equal(s.begin(), s.end(), w.begin())) return true;
  }
  return false;
}

int RunScreenLines(const Family& family, Proposal& proposal, GSessionInfo& info, const std::vector<Line>& lines,
                   bool show, bool isNew, const std::function<void(const Line&)>& other) {
  if (!family.screens) {
    std::fprintf(stderr, "%s: the %s family has no screens\n", g_tool, family.title);
    return 1;
  }
  if (!show) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The pages' controls are made by the dialog control factory: its classes are registered once.
  static const bool registered = (RegisterDialogControls(), true);
  (void)registered;
  // A line not handled within the limit stops the run (status 3).
  g_stop = false;
  std::thread watchdog([] {
    while (!g_stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const long long deadline = g_deadline;
      if (deadline && NowMs() > deadline) {
        std::fflush(stdout);
        const Line* line = g_line;
        std::fprintf(stderr, "%s: %s:%d: not done within %lld seconds\n", g_tool, line ? line->file.c_str() : "",
                     line ? line->number : 0, LineLimitMs() / 1000);
        std::fflush(stderr);
        _exit(3);
      }
    }
  });
  std::string error;
  try {
    ScreenRun screens(family, proposal, info, lines, show, isNew, other);
    screens.Run();
    error = screens.Error();
  } catch (const std::exception& e) {
    error = e.what();
  }
  g_deadline = 0;
  g_stop = true;
  watchdog.join();
  std::fflush(stdout);
  if (error.empty()) return 0;
  std::fprintf(stderr, "%s: %s\n", g_tool, error.c_str());
  return 1;
}

}  // namespace propctl
