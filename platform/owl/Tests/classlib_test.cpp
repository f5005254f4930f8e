// The class library: response tables, command enablers, dialogs and controls, the application's loops.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "owl/applicat.h"
#include "owl/control.h"
#include "owl/dialog.h"
#include "owl/framewin.h"
#include "owl/opensave.h"
#include "owl/win/dlgtemplate.h"
#include "templatebuilder.h"
#include "owl/win/faces.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

std::vector<std::string> g_calls;

class TBaseWin : public TWindow {
 public:
  TBaseWin(TWindow* parent) : TWindow(parent, "base") {}
  void CmShared() { g_calls.push_back("base shared"); }
  void CmBaseOnly() { g_calls.push_back("base only"); }
  DECLARE_RESPONSE_TABLE(TBaseWin);
};
DEFINE_RESPONSE_TABLE1(TBaseWin, TWindow)
  EV_COMMAND(501, CmShared),
  EV_COMMAND(502, CmBaseOnly),
END_RESPONSE_TABLE;

class TDerivedWin : public TBaseWin {
 public:
  TDerivedWin(TWindow* parent) : TBaseWin(parent) {}
  void CmShared() { g_calls.push_back("derived shared"); }
  LRESULT Handshake(WPARAM, LPARAM) { return 1; }
  void EvTimer(UINT id) { g_calls.push_back("timer " + std::to_string(id)); }
  // A Find of its own: command 600 is answered before any table is searched.
  bool Find(TEventInfo& info, TEqualOperator equal = nullptr) override {
    if (info.Kind == TResponseTableEntry::Command && info.Id == 600) {
      g_calls.push_back("find 600");
      info.Object = this;
      info.Entry = &Extra[0];
      return true;
    }
    return FindOwn(info, equal);
  }
  bool FindOwn(TEventInfo& info, TEqualOperator equal);
  static const TResponseTableEntry Extra[2];

 private:
  static const TResponseTableEntry __entries[];
  typedef TDerivedWin TMyClass;
};
const TResponseTableEntry TDerivedWin::Extra[2] = {
    {TResponseTableEntry::Command, WM_COMMAND, 600, 0, [](TEventHandler&, WPARAM, LPARAM) -> LRESULT { return 7; }},
    {TResponseTableEntry::End, 0, 0, 0, nullptr}};
bool TDerivedWin::FindOwn(TEventInfo& info, TEqualOperator equal) {
  info.Object = this;
  return SearchEntries(__entries, info, equal) || TBaseWin::Find(info, equal);
}
const TResponseTableEntry TDerivedWin::__entries[] = {
  EV_COMMAND(501, CmShared),
  EV_MESSAGE(3709, Handshake),
  EV_WM_TIMER,
END_RESPONSE_TABLE;

TEST(ResponseTables, DerivedFirstThenBasesAndAnOverriddenFind) {
  TFrameWindow frame(nullptr, "Frame");
  auto* win = new TDerivedWin(&frame);
  ASSERT_TRUE(frame.Create());
  ASSERT_TRUE(win->HWindow);
  g_calls.clear();
  win->SendMessage(WM_COMMAND, 501);
  win->SendMessage(WM_COMMAND, 502);
  EXPECT_EQ(win->SendMessage(WM_COMMAND, 600), 7);
  EXPECT_EQ(win->SendMessage(3709, 0, 0), 1);
  win->SendMessage(WM_TIMER, 110);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"derived shared", "base only", "find 600", "timer 110"}));
  EXPECT_EQ(TWindow::GetWindowPtr(win->HWindow), win);
}

// ---- menus and enablers ----

class TMenuFrame : public TFrameWindow {
 public:
  TMenuFrame() : TFrameWindow(nullptr, "Menus") {}
  void CmOpen() { g_calls.push_back("open"); }
  void CmSave() {}
  void CeSave(TCommandEnabler& ce) { ce.Enable(SaveAllowed); }
  void CePrint(TCommandEnabler& ce) { ce.Enable(false); }
  bool SaveAllowed = false;
  DECLARE_RESPONSE_TABLE(TMenuFrame);
};
DEFINE_RESPONSE_TABLE1(TMenuFrame, TFrameWindow)
  EV_COMMAND(701, CmOpen),
  EV_COMMAND(702, CmSave),
  EV_COMMAND_ENABLE(702, CeSave),
  EV_COMMAND_ENABLE(704, CePrint),
END_RESPONSE_TABLE;

TEST(ResponseTables, MenuItemsAreGreyedUntilAnEnablerEnablesThem) {
  TMenuFrame frame;
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 701, "&Open");  // a handler, no enabler: enabled
  AppendMenuA(file, MF_STRING, 702, "&Save");  // an enabler decides
  AppendMenuA(file, MF_STRING, 703, "&Export");  // nobody handles it: greyed
  AppendMenuA(file, MF_STRING, 704, "&Print");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  frame.SetMenu(bar);
  ASSERT_TRUE(frame.Create());
  auto state = [file](UINT id) { return GetMenuState(file, id, MF_BYCOMMAND) & MF_GRAYED; };
  frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  EXPECT_EQ(state(701), 0u);
  EXPECT_EQ(state(702), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(state(703), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(state(704), static_cast<UINT>(MF_GRAYED));
  frame.SaveAllowed = true;
  frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  EXPECT_EQ(state(702), 0u);
  // A menu command arrives as WM_COMMAND and is routed to the frame's table.
  g_calls.clear();
  frame.SendMessage(WM_COMMAND, MAKEWPARAM(701, 0), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"open"}));
}

// ---- dialogs ----

class TTestEdit : public TEdit {
 public:
  TTestEdit(TWindow* parent, int id) : TEdit(parent, id) {}
  void EnChange() { ++Changes; }
  int Changes = 0;
  DECLARE_RESPONSE_TABLE(TTestEdit);
};
DEFINE_RESPONSE_TABLE1(TTestEdit, TEdit)
  EV_NOTIFY_AT_CHILD(EN_CHANGE, EnChange),
END_RESPONSE_TABLE;

class TTestDialog : public TDialog {
 public:
  TTestDialog(TWindow* parent, const std::vector<uint8_t>& t) : TDialog(parent, t.data(), t.size()) {
    Smoker = new TCheckBox(this, 102);
    Name = new TTestEdit(this, 101);
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    Smoker->Check();
    Name->SetText("Jane");
  }
  void BnSmoker() { g_calls.push_back("smoker clicked"); }
  bool CanClose() override {
    g_calls.push_back("can close");
    return TDialog::CanClose();
  }
  TCheckBox* Smoker;
  TTestEdit* Name;
  DECLARE_RESPONSE_TABLE(TTestDialog);
};
DEFINE_RESPONSE_TABLE1(TTestDialog, TDialog)
  EV_BN_CLICKED(102, BnSmoker),
END_RESPONSE_TABLE;

std::vector<uint8_t> Template() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 180, 80, "Client", "MS Sans Serif", 8);
  t.Item("Edit", "", 101, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 7, 100, 12);
  t.Item("Button", "&Smoker", 102, WS_TABSTOP | BS_AUTOCHECKBOX, 50, 24, 60, 10);
  t.Item("Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 60, 50, 14);
  t.Item("Button", "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 123, 60, 50, 14);
  return t.Bytes();
}

TEST(Dialogs, ExecuteBindsControlsByIdAndClosesOnOk) {
  std::vector<uint8_t> t = Template();
  TFrameWindow frame(nullptr, "Owner");
  ASSERT_TRUE(frame.Create());
  frame.ShowWindow(SW_SHOW);
  TTestDialog dlg(&frame, t);
  g_calls.clear();
  int changesAtOk = -1;
  bool checked = false;
  QTimer::singleShot(50, [&]() {
    checked = dlg.Smoker->IsChecked();
    dlg.Smoker->Click();  // BN_CLICKED reaches the dialog's child-notify entry
    dlg.Name->SendMessage(WM_CHAR, 'x');  // EN_CHANGE reaches the edit's own table
    changesAtOk = dlg.Name->Changes;
    HWND ok = dlg.GetDlgItem(IDOK);
    QTest::mouseClick(pln::win::WindowFace(ok), Qt::LeftButton, {}, QPoint(5, 5));
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_TRUE(checked);
  EXPECT_GE(changesAtOk, 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"smoker clicked", "can close"}));
  EXPECT_EQ(dlg.HWindow, nullptr);
  EXPECT_TRUE(frame.IsWindowEnabled());
}

// A dialog that keeps its window is made once: each later Execute shows the same window again after
// SetupAgain, with the focus and selection on its first tab stop, and hides it at the end.
TEST(Dialogs, AKeptWindowRunsAgain) {
  std::vector<uint8_t> t = Template();
  TFrameWindow frame(nullptr, "Owner");
  ASSERT_TRUE(frame.Create());
  frame.ShowWindow(SW_SHOW);
  struct Kept : TTestDialog {
    using TTestDialog::TTestDialog;
    void SetupWindow() override {
      ++setups;
      TTestDialog::SetupWindow();
    }
    void SetupAgain() override { ++again; }
    int setups = 0, again = 0;
  } dlg(&frame, t);
  dlg.SetKeepWindow(true);
  struct Seen {
    HWND window;
    bool visible, focused, selected, ownerDisabled;
  };
  std::vector<Seen> seen;
  // The state is looked at from the modal loop's own dispatch: a message posted to a hidden window is taken
  // only by a message loop, never by the passes through Qt's events that a window's set-up makes (where a
  // timer could fire before the dialog is shown, on a loaded machine).
  static int command = 0;
  static std::function<void()> look;
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m != WM_USER) return DefWindowProcA(w, m, wp, lp);
    look();
    return 0;
  };
  wc.lpszClassName = "PlnKeptDialogAnswers";
  RegisterClassA(&wc);
  const HWND runner = CreateWindowA("PlnKeptDialogAnswers", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(runner, nullptr);
  look = [&]() {
    DWORD start = 0, end = 0;
    SendMessageA(dlg.Name->HWindow, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    seen.push_back({dlg.HWindow, ::IsWindowVisible(dlg.HWindow) != 0, GetFocus() == dlg.Name->HWindow,
                    start == 0 && end == 4, !frame.IsWindowEnabled()});
    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
  };
  auto answer = [&](int id) {
    command = id;
    PostMessageA(runner, WM_USER, 0, 0);
  };
  answer(IDOK);
  EXPECT_EQ(dlg.Execute(), IDOK);
  const HWND first = dlg.HWindow;
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(::IsWindowVisible(first));
  EXPECT_TRUE(frame.IsWindowEnabled());
  dlg.Smoker->SetFocus();  // the focus left elsewhere comes back to the first tab stop
  answer(IDCANCEL);
  EXPECT_EQ(dlg.Execute(), IDCANCEL);
  EXPECT_EQ(dlg.HWindow, first);
  EXPECT_EQ(dlg.setups, 1);
  EXPECT_EQ(dlg.again, 1);
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.window, first);
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.focused);
    EXPECT_TRUE(s.selected);
    EXPECT_TRUE(s.ownerDisabled);
  }
  dlg.Destroy();
  EXPECT_EQ(dlg.HWindow, nullptr);
  DestroyWindow(runner);
  look = nullptr;
}

// The main window of an application that never ran its loop leaves a quit behind when it goes: the next
// application's modal dialogs still wait for their own ends, one after the other.
TEST(Dialogs, ModalRunsInTurnWaitForTheirEndsAfterAnEarlierApplicationWent) {
  {
    TApplication first("First");
    first.SetMainWindow(new TFrameWindow(nullptr, "Main"));
    ASSERT_TRUE(first.MainWindow->Create());
    first.MainWindow->Destroy();
  }
  TApplication app("Second");
  TFrameWindow frame(nullptr, "Owner");
  ASSERT_TRUE(frame.Create());
  frame.ShowWindow(SW_SHOW);
  std::vector<uint8_t> t = Template();
  TTestDialog byTimer(&frame, t);
  bool shown = false;
  QTimer::singleShot(30, [&]() {
    shown = byTimer.HWindow && ::IsWindowVisible(byTimer.HWindow);
    byTimer.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(byTimer.Execute(), IDOK);
  EXPECT_TRUE(shown);
  TTestDialog byPost(&frame, t);
  g_calls.clear();
  QTimer::singleShot(30, [&]() {
    g_calls.push_back("timer");
    byPost.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(byPost.Execute(), IDOK);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"timer", "can close"}));
  // A quit of the running application still ends a modal run at once and stays for the program's loop.
  PostQuitMessage(3);
  TTestDialog quitting(&frame, t);
  EXPECT_NE(quitting.Execute(), IDOK);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST(Dialogs, ModelessDialogAndCancel) {
  std::vector<uint8_t> t = Template();
  TTestDialog dlg(nullptr, t);
  ASSERT_TRUE(dlg.Create());
  EXPECT_FALSE(dlg.IsModal());
  char buf[16];
  dlg.Name->GetText(buf, sizeof buf);
  EXPECT_STREQ(buf, "Jane");
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDCANCEL)));
  EXPECT_EQ(dlg.HWindow, nullptr);
}

// ---- the application ----

class TTestApp : public TApplication {
 public:
  TTestApp() : TApplication("Test") {}
  void InitMainWindow() override {
    order.push_back("InitMainWindow");
    SetMainWindow(new TFrameWindow(nullptr, "Main"));
  }
  void InitApplication() override { order.push_back("InitApplication"); }
  bool IdleAction(long idleCount) override {
    if (idleCount == 0) ++idles;
    if (idles == 1 && idleCount == 0) MainWindow->PostMessage(WM_CLOSE);
    return TApplication::IdleAction(idleCount);
  }
  std::vector<std::string> order;
  int idles = 0;
};

TEST(Application, RunMakesTheMainWindowAndEndsWhenItCloses) {
  TTestApp app;
  EXPECT_EQ(TApplication::Current(), &app);
  int status = app.Run();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(app.order, (std::vector<std::string>{"InitApplication", "InitMainWindow"}));
  EXPECT_GE(app.idles, 1);
  EXPECT_EQ(app.MainWindow->HWindow, nullptr);
}

TEST(Application, BeginModalRunsUntilEndModal) {
  TTestApp app;
  QTimer::singleShot(30, [&]() { app.EndModal(42); });
  EXPECT_EQ(app.BeginModal(nullptr), 42);
  PostMessageA(nullptr, WM_USER, 0, 0);
  EXPECT_TRUE(app.PumpWaitingMessages());
}

// ---- scroller, geometry, file dialogs ----

TEST(Scroller, ScrollsByLinesAndPagesWithinItsRange) {
  TFrameWindow frame(nullptr, "Scroll");
  frame.Attr.Style |= WS_VSCROLL | WS_HSCROLL;
  frame.Attr.W = 300;
  frame.Attr.H = 200;
  auto* s = new TScroller(&frame, 10, 20, 50, 30);
  frame.SetScroller(s);
  ASSERT_TRUE(frame.Create());
  s->SetPageSize();
  frame.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(s->YPos, 1);
  frame.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(s->YPos, 1 + s->YPage);
  frame.SendMessage(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(s->YPos, 30);
  frame.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(s->YPos, 30);
  EXPECT_EQ(GetScrollPos(frame.HWindow, SB_VERT), 30);
  frame.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12));
  EXPECT_EQ(s->XPos, 12);
}

TEST(Geometry, RectanglesColoursAndIds) {
  TRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  EXPECT_TRUE(r.Contains(TPoint(10, 20)));
  EXPECT_FALSE(r.Contains(TPoint(110, 20)));
  EXPECT_EQ(r & TRect(100, 60, 200, 200), TRect(100, 60, 110, 70));
  EXPECT_TRUE((r & TRect(200, 200, 300, 300)).IsEmpty());
  EXPECT_EQ(TRect(5, 5, 1, 1).Normalized(), TRect(1, 1, 5, 5));
  EXPECT_EQ(TColor::Gray.GetValue(), RGB(128, 128, 128));
  EXPECT_EQ(TColor(1, 2, 3).Blue(), 3);
  EXPECT_TRUE(TResId("PAGE").IsString());
  EXPECT_EQ(TResId(MAKEINTRESOURCEA(42)).GetInt(), 42);
  EXPECT_EQ(TResId(42), TResId(MAKEINTRESOURCEA(42)));
}

TEST(FileDialogs, TDataCarriesTheFilterAndTheAnswer) {
  TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST, "Proposals (*.pro)|*.pro|All files|*.*|", nullptr, "/tmp", "pro");
  EXPECT_STREQ(data.Filter, "Proposals (*.pro)");
  EXPECT_STREQ(data.Filter + std::strlen(data.Filter) + 1, "*.pro");
  pln::win::ScriptFileDialog("/tmp/jones.pro");
  TFileOpenDialog open(nullptr, data);
  EXPECT_EQ(open.Execute(), IDOK);
  EXPECT_STREQ(data.FileName, "/tmp/jones.pro");
  TFileSaveDialog save(nullptr, data);
  EXPECT_EQ(save.Execute(), IDCANCEL);  // headless and unscripted
  EXPECT_EQ(data.Error, 0u);
}

}  // namespace
