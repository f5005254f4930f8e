// ulprop's screen lines (tools/README.md): the view, its sheet and the topmost window driven by messages.
#include "ulprop_screen.h"

#include "ulprop_coverage.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "DApplication.h"
#include "DControls.h"
#include "DReportWindow.h"
#include "GULView.h"
#include "ULDOCUM.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSessionInfo.h"
#include "win32/msgbox.h"
#include "wnd.h"

// fontconfig keeps its caches to the end of the process: a leak outside our code, left out of the leak check.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

// A head handled in Screens::Screen must also stand here, or RunLines hands its line to the other
// handler. "call" is left out because only some of its operations belong to the screen;
// UlpropIsScreenLine decides those by prefix.
const char* const kScreenHeads[] = {"sheet", "tab", "tabs", "caption", "ok", "cancel", "close", "post", "messages",
                                    "grab", "show", "text", "answer", "wait", "set"};

std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Cuts at the first '#' wherever it stands, so "set 102 5 # years" becomes "set 102 5 " and no
// argument can contain that character.
std::string Strip(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '#') break;
    out += c;
  }
  return out;
}

// Base 0 reads 0x10 as 16 and 010 as 8. Trailing characters are refused, so "12a" throws instead
// of giving 12.
long Number(const std::string& word) {
  char* end = nullptr;
  const long n = std::strtol(word.c_str(), &end, 0);
  if (word.empty() || *end) throw std::runtime_error("not a number: " + word);
  return n;
}

// What the screens posted: private messages and commands (no control) to the tool's windows.
struct Posted {
  std::string who;
  UINT message;
  WPARAM w;
  LPARAM l;
};
// Shared by the window procedures of both tool windows, so the entries stand in the order in which
// the messages arrived across the two.
std::vector<Posted> g_posted;
// The range runs from WM_USER up to 0xBFFF, since registered messages start at 0xC000. A
// WM_COMMAND with a zero LPARAM names no control window. Sent messages are recorded as well as
// posted ones, because both arrive through WindowProc.
bool Recorded(UINT message, LPARAM l) { return (message >= WM_USER && message < 0xC000) || (message == WM_COMMAND && l == 0); }

class ToolFrame : public TDecoratedMDIFrame {
 public:
  using TDecoratedMDIFrame::TDecoratedMDIFrame;
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    // Recorded before the base class handles it, so messages sent while handling this one are
    // listed after it.
    if (Recorded(message, l)) g_posted.push_back({"main", message, w, l});
    return TDecoratedMDIFrame::WindowProc(message, w, l);
  }
};

class ToolView : public GULView {
 public:
  using GULView::GULView;
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    if (Recorded(message, l)) g_posted.push_back({"view", message, w, l});
    return GULView::WindowProc(message, w, l);
  }
};

// A click that prints the redraws it is asked for.
class PrintedHit : public DHitContext {
 public:
  PrintedHit() : DHitContext(nullptr, nullptr) {}
  void UpdateHit(char* text, int id) override { std::printf("redraw.%d=%s\n", id, text); }
};

// Holds the windows and the position in the script. While a modal window is open, its opening line
// is still on the stack and a nested RunLines, started by a timer, takes the following lines. All
// depths share next_ and error_, so a line is taken once and an error at one depth stops the
// others. Depth is only ever tested for zero or above.
class Screens {
 public:
  Screens(GULDocument& doc, GSessionInfo& info, const std::vector<UlpropLine>& lines, bool show, bool isNew,
          const std::function<void(const UlpropLine&)>& other)
      : doc_(doc), info_(info), lines_(lines), show_(show), other_(other), app_("ulprop") {
    // The resource library comes first, because the validator, the module and through it the frame
    // and the view depend on it.
    ui_ = LoadLibraryA(info.m_iLanguage ? "uitextfr.DLL" : "uitext.DLL");
    if (!ui_) throw std::runtime_error("the resource library cannot be loaded");
    GULValidator::SetMessageModule(ui_);
    module_ = std::make_unique<TModule>("uitext", ui_, false);
    client_ = new TMDIClient;
    main_ = new ToolFrame("ulprop", 0, *client_, false);
    main_->Attr.W = 1000;
    main_->Attr.H = 760;
    main_->SetModule(module_.get());
    app_.SetMainWindow(main_);
    if (!main_->Create()) throw std::runtime_error("the tool's frame cannot be made");
    if (show_) main_->ShowWindow(SW_SHOW);
    // Set before the view is made and cleared in the destructor before the windows go, so the
    // session never keeps a pointer to a destroyed frame.
    info_.m_pMainWindow = main_;
    view_ = new ToolView(&doc_, 0, isNew, 0);
    view_->Attr.W = 800;
    view_->Attr.H = 600;
    view_->SetModule(module_.get());
    if (!view_->Create()) throw std::runtime_error("the view cannot be made");
  }
  ~Screens() {
    // The teardown runs against the order of construction: the view, then the messages still
    // waiting, then the frame. The module is released before the library it was made on is freed.
    info_.m_pMainWindow = nullptr;
    if (view_ && view_->HWindow) view_->Destroy();
    app_.PumpWaitingMessages();
    main_->Destroy();
    GULValidator::SetMessageModule(nullptr);
    module_.reset();
    if (ui_) FreeLibrary(ui_);
  }

  // Every line from the next one; a nested run (inside a modal window) returns once its window has ended.
  void RunLines(int depth) {
    // Leaving this loop at a nested depth, because of an error or because the lines ran out,
    // cancels the topmost window, so a script that forgets to close its sheet still ends.
    while (next_ < lines_.size() && error_.empty()) {
      // Advanced before the line runs, because the line may open a window whose nested run goes on
      // from next_. When it returns, this loop continues after the last line the nested run took.
      const UlpropLine& line = lines_[next_++];
      try {
        if (depth == 0) app_.PumpWaitingMessages();
        const std::string text = Strip(line.text);
        if (UlpropIsScreenLine(text)) {
          if (Screen(Split(text), depth)) return;
        } else {
          // Gets the line as it was read, comment included, not the stripped text.
          other_(line);
        }
      } catch (const std::exception& e) {
        // Kept as text and not rethrown, since a nested run is called from a Qt timer and
        // exceptions must not pass through Qt's event handling.
        error_ = line.file + ":" + std::to_string(line.number) + ": " + e.what();
      }
    }
    // An error inside a modal window ends it, so the run unwinds.
    if (depth > 0) EndTopmost(IDCANCEL);
  }

  const std::string& Error() const { return error_; }
  size_t Next() const { return next_; }

 private:
  // The window the lines act on: an active dialog or box, else the open sheet, else the view.
  HWND Topmost() {
    // The frame and the view are excluded here because either may be the active window while the
    // sheet is open.
    HWND active = GetActiveWindow();
    if (active && IsWindow(active) && IsWindowVisible(active) && active != main_->HWindow && active != view_->HWindow)
      return active;
    if (GULAdvancedProperty* sheet = view_->GetSheet(); sheet && sheet->HWindow && IsWindowVisible(sheet->HWindow))
      return sheet->HWindow;
    return view_->HWindow;
  }
  // The lines that follow run once the modal window the line opens is up and running.
  void WhenModal(int depth) {
    // Must be armed before the call that opens the window, since that call blocks until the window
    // ends; the timer then fires inside its event loop. It arms itself again every 10 ms while the
    // sheet exists unseen or the view is still topmost.
    QTimer::singleShot(10, [this, depth] {
      GULAdvancedProperty* sheet = view_->GetSheet();
      HWND top = Topmost();
      if ((sheet && sheet->HWindow && !IsWindowVisible(sheet->HWindow)) || top == view_->HWindow) return WhenModal(depth);
      RunLines(depth);
    });
  }
  // A hidden window counts as ended too, as its handle may outlive its modal run.
  static bool Ended(HWND window) { return !IsWindow(window) || !IsWindowVisible(window); }
  void EndTopmost(int how) {
    HWND top = Topmost();
    if (top && top != view_->HWindow) SendMessageA(top, WM_COMMAND, how, 0);
  }
  HWND Control(const std::string& symbol) {
    HWND top = Topmost();
    HWND found = nullptr;
    // On the sheet the controls belong to a page, so the page is searched first and the sheet's
    // own controls, such as its buttons, after it.
    if (auto* sheet = view_->GetSheet(); sheet && top == sheet->HWindow) {
      TPropertyPage& page = sheet->GetPageRef(-1);
      if (page.HWindow) found = GetDlgItem(page.HWindow, static_cast<int>(Number(symbol)));
    }
    if (!found) found = GetDlgItem(top, static_cast<int>(Number(symbol)));
    if (!found) throw std::runtime_error("the window has no control " + symbol);
    return found;
  }
  GULAdvancedProperty* Sheet() {
    GULAdvancedProperty* sheet = view_->GetSheet();
    if (!sheet || !sheet->HWindow) throw std::runtime_error("no sheet is open");
    return sheet;
  }
  static std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }

  // True when the line ended the modal window of this depth.
  bool Screen(const std::vector<std::string>& w, int depth) {
    const std::string& head = w.front();
    auto need = [&](size_t n) {
      if (w.size() < n + 1) throw std::runtime_error(head + " needs " + std::to_string(n) + " argument(s)");
    };
    if (head == "sheet") {
      // With the lines "sheet", "tab 1", "ok", this line runs at depth 0 and the other two at
      // depth 1 from the timer. "ok" ends the window, ExecAdvancedDialog returns, and "sheet=" is
      // therefore printed after whatever the nested lines printed.
      WhenModal(depth + 1);
      const int result = view_->ExecAdvancedDialog();
      std::printf("sheet=%d\n", result);
    } else if (head == "tab") {
      need(1);
      GULAdvancedProperty* sheet = Sheet();
      const long n = Number(w[1]);
      // Tabs count from 0, as the "tabs" line prints them. A greyed tab is refused, so a script
      // cannot reach a page that a user could not select.
      if (n < 0 || n >= sheet->GetEntryCount()) throw std::runtime_error("the sheet has no tab " + w[1]);
      if (!sheet->GetTabControl()->IsTabEnabled(static_cast<int>(n))) throw std::runtime_error("tab " + w[1] + " is greyed");
      sheet->SelectTab(static_cast<int>(n));
    } else if (head == "tabs") {
      GULAdvancedProperty* sheet = Sheet();
      for (int i = 0; i < sheet->GetEntryCount(); ++i)
        std::printf("tab.%d=%s\t%d\n", i, sheet->GetTabTitle(i).c_str(), sheet->GetTabControl()->IsTabEnabled(i) ? 1 : 0);
    } else if (head == "caption") {
      std::printf("caption=%s\n", WindowText(Topmost()).c_str());
    } else if (head == "ok" || head == "cancel" || head == "close") {
      HWND top = Topmost();
      // Decided before the message goes out, because afterwards the window may be gone.
      const bool modal = top != view_->HWindow;
      if (head == "close") PostMessageA(top, WM_CLOSE, 0, 0);
      else SendMessageA(top, WM_COMMAND, head == "ok" ? IDOK : IDCANCEL, 0);
      // A modal window that takes its end returns to the line that opened it; one that stays (it refused to
      // close) takes the lines again.
      if (!modal || depth == 0) return false;
      // The delay lets a posted WM_CLOSE be handled and the modal call return first. Lines are
      // taken again only if this same window is still visible and topmost.
      QTimer::singleShot(20, [this, top, depth] {
        if (IsWindow(top) && IsWindowVisible(top) && Topmost() == top) RunLines(depth);
      });
      // Ends this nested run without cancelling the topmost window, which RunLines would do if its
      // loop ran out.
      return true;
    } else if (head == "post") {
      need(1);
      // Left-out parameters are 0: "post 0x111 300" posts WM_COMMAND with id 300 and no control.
      const WPARAM wp = w.size() > 2 ? static_cast<WPARAM>(Number(w[2])) : 0;
      const LPARAM lp = w.size() > 3 ? static_cast<LPARAM>(Number(w[3])) : 0;
      PostMessageA(Topmost(), static_cast<UINT>(Number(w[1])), wp, lp);
    } else if (head == "messages") {
      // Lets messages still in the queue reach the window procedures, so that they are on the list
      // before it is printed.
      if (depth == 0) app_.PumpWaitingMessages();
      int k = 0;
      for (const Posted& p : g_posted)
        std::printf("posted.%d=%s %u %lu %ld\n", k++, p.who.c_str(), p.message, static_cast<unsigned long>(p.w),
                    static_cast<long>(p.l));
      // Each "messages" line thus shows only what came since the one before, numbered from 0
      // again.
      g_posted.clear();
    } else if (head == "grab") {
      need(1);
      // Draws the widget itself, so it works on the offscreen platform too. QImage takes the
      // format from the file's suffix, and the path cannot hold blanks because the line is split
      // into words.
      const QImage shot = pln::win::FromHandle(Topmost())->face->grab().toImage();
      if (shot.isNull() || !shot.save(QString::fromStdString(w[1]))) throw std::runtime_error("cannot write " + w[1]);
    } else if (head == "show" || head == "text") {
      need(1);
      for (size_t i = 1; i < w.size(); ++i) {
        HWND c = Control(w[i]);
        // Hidden is tested before greyed, so a control that is both answers 2.
        if (head == "text") std::printf("text.%s=%s\n", w[i].c_str(), WindowText(c).c_str());
        else std::printf("show.%s=%d\n", w[i].c_str(), !IsWindowVisible(c) ? 2 : !IsWindowEnabled(c) ? 1 : 0);
      }
    } else if (head == "set") {
      need(2);
      HWND c = Control(w[1]);
      if (!IsWindowVisible(c) || !IsWindowEnabled(c)) throw std::runtime_error("control " + w[1] + " is greyed or hidden");
      // Follows what typing does: focus, new text, then the change and focus-loss notifications to
      // the control's parent, whose handlers would otherwise not learn of the value. Only one word
      // is taken, so "set 102 John Smith" enters "John".
      SetFocus(c);
      SetWindowTextA(c, w[2].c_str());
      SendMessageA(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), EN_CHANGE), reinterpret_cast<LPARAM>(c));
      SendMessageA(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), EN_KILLFOCUS), reinterpret_cast<LPARAM>(c));
    } else if (head == "answer") {
      need(1);
      const std::string& b = w[1];
      // Any other word must be a number and is used as the button id itself.
      const int id = b == "yes" ? IDYES : b == "no" ? IDNO : b == "cancel" ? IDCANCEL : b == "ok" ? IDOK : static_cast<int>(Number(b));
      pln::HeadlessBoxes().Script({id});
    } else if (head == "wait") {
      HWND top = Topmost();
      // Waits only when the windows are shown, as nobody could close one offscreen; otherwise the
      // script goes straight on. The 20 ms event loop keeps Qt running between pumps without
      // spinning.
      while (show_ && IsWindow(top) && IsWindowVisible(top)) {
        app_.PumpWaitingMessages();
        QTimer t;
        t.start(20);
        QEventLoop loop;
        QObject::connect(&t, &QTimer::timeout, &loop, &QEventLoop::quit);
        loop.exec();
      }
      // If the user ended a modal window, the nested run stops so that the line which opened it
      // can return.
      return depth > 0 && Ended(top);
    } else {
      // Only "call" lines get here, since every other head that UlpropIsScreenLine accepts has its
      // branch above.
      Call(w);
    }
    return false;
  }

  void Call(const std::vector<std::string>& w) {
    if (w.size() < 2) throw std::runtime_error("call needs an operation");
    const std::string& op = w[1];
    auto arg = [&](size_t i) {
      if (w.size() <= i + 1) throw std::runtime_error(op + " needs more arguments");
      return Number(w[i + 1]);
    };
    if (op == "view.CanHit") {
      std::printf("call=%d\n", view_->CanHitItem(static_cast<int>(arg(1))) ? 1 : 0);
    } else if (op == "view.Hit") {
      // The "redraw." lines come out during the hit, ahead of "call=done".
      PrintedHit hit;
      view_->GuardedHit(static_cast<int>(arg(1)), hit);
      std::printf("call=done\n");
    } else if (op == "view.SetReportSections") {
      view_->SetReportSections(static_cast<int>(arg(1)), 0);
      std::printf("call=done\n");
    } else if (op == "view.WhatIsNextPage") {
      if (w.size() < 4) throw std::runtime_error(op + " needs a report file and a page");
      std::printf("call=%d\n", view_->WhatIsNextPage(w[2].c_str(), static_cast<int>(Number(w[3]))));
    } else if (op == "view.DetermineChosenColumns") {
      view_->DetermineChosenColumns();
      std::printf("call=%ld\n", doc_.GetProposalRec()->GetColumns()->GetRecordCount());
    } else if (op == "view.GetFundAlloc") {
      DRecSet* rows = dynamic_cast<DRecSet*>(doc_.PeekDataManager(5749));
      DRecSet* at = view_->GetFundAlloc(rows, static_cast<int>(arg(1)));
      // Prints -1 when no valid row is found, otherwise the row's record index.
      std::printf("call=%ld\n", at && at->Valid() ? at->GetIndex() : -1L);
    } else if (op == "view.LoadInvestorProfile") {
      view_->LoadInvestorProfile();
      std::printf("call=done\n");
    } else if (op == "view.ExecAdvancedDialog") {
      // This function is not told its depth; 1 serves at any nesting, because only zero and
      // non-zero are told apart.
      WhenModal(1);
      std::printf("call=%d\n", view_->ExecAdvancedDialog());
    } else if (op == "sheet.CanClose") {
      std::printf("call=%d\n", Sheet()->CanClose() ? 1 : 0);
    } else if (UlpropIsCoverageCall(w)) {
      std::printf("call=%s\n", UlpropCoverageCall(view_, w).c_str());
    } else {
      throw std::runtime_error("no operation " + op);
    }
  }

  GULDocument& doc_;
  GSessionInfo& info_;
  // A reference, so the caller's list must outlive this object.
  const std::vector<UlpropLine>& lines_;
  bool show_;
  std::function<void(const UlpropLine&)> other_;
  DApplication app_;
  HMODULE ui_ = nullptr;
  std::unique_ptr<TModule> module_;
  TMDIClient* client_ = nullptr;
  TDecoratedMDIFrame* main_ = nullptr;
  GULView* view_ = nullptr;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace

bool UlpropIsScreenLine(const std::string& text) {
  const std::vector<std::string> w = Split(Strip(text));
  if (w.empty()) return false;
  for (const char* head : kScreenHeads)
    if (w[0] == head) return true;
  // So "call view.Hit 5" is a screen line, while "call part.OP" goes to the other handler.
  return w[0] == "call" && w.size() > 1 &&
         (w[1].rfind("view.", 0) == 0 || w[1].rfind("sheet.", 0) == 0 || w[1].rfind("page.", 0) == 0);
}

int UlpropRunScreenLines(GULDocument& doc, GSessionInfo& info, const std::vector<UlpropLine>& lines, bool show,
                         bool isNew, const std::function<void(const UlpropLine&)>& other) {
  // Set before Screens makes its application object, since Qt reads the variable when the
  // application is made. It replaces any value already in the environment.
  if (!show) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The pages' controls are made by the dialog control factory: its classes are registered once.
  static const bool registered = (RegisterDialogControls(), true);
  (void)registered;
  std::string error;
  try {
    Screens screens(doc, info, lines, show, isNew, other);
    screens.RunLines(0);
    // Copied, because the string belongs to Screens, which is destroyed at the end of this block.
    error = screens.Error();
  } catch (const std::exception& e) {
    // Catches what the constructor throws; such an error carries no file and line, unlike those
    // from RunLines.
    error = e.what();
  }
  // Puts the results out ahead of the error message when both streams go to the same place.
  std::fflush(stdout);
  if (error.empty()) return 0;
  std::fprintf(stderr, "ulprop: %s\n", error.c_str());
  return 1;
}
