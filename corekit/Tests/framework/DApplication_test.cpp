/*
 * Runs an application object with a real main window and checks what that window's messages make
 * it do. The fixture builds TestApp, whose constructor installs and shows a RecordingFrame; tests
 * then send messages to the frame and read the results from the status dialog, the cursor, the
 * window order or the message's answer. The status dialog does not exist until a test creates it.
 * The last test stands apart and checks the splash box, whose window and parent are kept in static
 * members.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DApplication.h"
#include "DMessageDialogs.h"
#include "Didu.h"
#include "SolverText.h"
#include "TestControls.h"
#include "Vavevi.h"
#include "owl/framewin.h"
#include "owl/win/mmsystem.h"

namespace {

// A main window that notes the progress messages it is sent.
class RecordingFrame : public TFrameWindow {
 public:
  RecordingFrame() : TFrameWindow(nullptr, "Main") {}
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Noted first, then passed on, so the normal handling still runs and gives the answer.
    if (msg == UM_SETFIELD) progress.push_back(wParam);
    return TFrameWindow::WindowProc(msg, wParam, lParam);
  }
  std::vector<WPARAM> progress;
};

// An application whose status dialog is the test template, owned by its main window.
class TestApp : public IApplication {
 public:
  explicit TestApp(TModule* resources) : IApplication("Plenora test") {
    // The later lines work through MainWindow, so the frame has to be installed first; it also
    // gets its resource module before it is created.
    SetMainWindow(new RecordingFrame);
    MainWindow->SetModule(resources);
    MainWindow->Create();
    MainWindow->ShowWindow(SW_SHOW);
  }
  IStatusDialog* CreateStatusDialog(DDocument* document) override {
    // The dialog is kept in the member as well as returned, since the tests reach it again through
    // GetStatusDialog.
    statusDialog = new IStatusDialog(document, MainWindow, "STATUS_DLG");
    return statusDialog;
  }
  const char* GetHelpFileName() override { return "VOSKENG.HLP"; }
};

class Application : public DialogTest {
 protected:
  Application() : app(module.get()) {}
  HWND Main() const { return app.GetMainWindow()->HWindow; }
  LRESULT SetField(WPARAM id, const char* text) {
    return SendMessageA(Main(), UM_SETFIELD, id, reinterpret_cast<LPARAM>(text));
  }
  // Needs a status dialog: without one GetStatusDialog gives null and this would dereference it.
  std::string Field(int id) const { return Text(GetDlgItem(app.GetStatusDialog()->HWindow, id)); }
  TestApp app;
};

}  // namespace

TEST_F(Application, SetFieldAlwaysAnswersTheSolversHandshakeAndFillsOnlyRealFields) {
  // No status dialog: nothing, and still the handshake.
  EXPECT_EQ(SetField(1, "Scheduled Payment"), VAVEVI_PROGRESS_ACCEPT);
  EXPECT_EQ(app.GetStatusDialog(), nullptr);
  ASSERT_NE(app.CreateStatusDialog(nullptr), nullptr);
  EXPECT_FALSE(IsWindowEnabled(Main()));  // the status box holds its parent
  struct Case {
    WPARAM id;
    const char* text;
  } ignored[] = {{0, "probe"}, {2, nullptr}};
  // Field 0 does not exist and a null text has nothing to show, yet both get the accepting answer.
  for (const Case& c : ignored) EXPECT_EQ(SetField(c.id, c.text), VAVEVI_PROGRESS_ACCEPT);
  EXPECT_EQ(Field(101), "");
  EXPECT_EQ(Field(102), "");
  // The control's id is the field number plus 100: field 1 lands in control 101, field 5 in 105.
  EXPECT_EQ(SetField(1, "Scheduled Payment"), VAVEVI_PROGRESS_ACCEPT);
  EXPECT_EQ(SetField(5, "1200.00"), VAVEVI_PROGRESS_ACCEPT);
  EXPECT_EQ(SetField(4, "nowhere"), VAVEVI_PROGRESS_ACCEPT);  // 104: the template lacks it
  EXPECT_EQ(Field(101), "Scheduled Payment");
  EXPECT_EQ(Field(105), "1200.00");
  EXPECT_EQ(Field(103), "");
  app.DestroyStatusDialog();
  EXPECT_EQ(app.GetStatusDialog(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Main()));
  EXPECT_STREQ(app.GetHelpFileName(), "VOSKENG.HLP");
}

TEST_F(Application, TheSolverOfAStoreOwnedByTheMainWindowSendsItsProgressToTheStatusDialog) {
  std::filesystem::copy_file(PLN_CHAIN_FIXTURES "/TESTENG.KWF", dir.Path() + "/RAREVED.KWF");
  app.CreateStatusDialog(nullptr);
  // The cast holds because TestApp's constructor made the main window a RecordingFrame.
  auto& frame = static_cast<RecordingFrame&>(*app.GetMainWindow());
  HDIDU store = DIDU_Initialize(Main(), 0, "");
  ASSERT_NE(store, nullptr);
  HVAVEVI solver = VAVEVI_Initialize(nullptr, store, nullptr);
  ASSERT_NE(solver, nullptr);
  // The handshake was accepted: the solver's progress goes to the main window, ending with its last word.
  ShowSolveObjects(nullptr, Main(), nullptr);
  // The solver was opened on the store, so it is closed before the store.
  VAVEVI_Terminate(solver);
  DIDU_Terminate(store);
  EXPECT_EQ(frame.progress, (std::vector<WPARAM>{VAVEVI_PROGRESS_HANDSHAKE, VAVEVI_PROGRESS_GOAL_OBJECT,
                                                 VAVEVI_PROGRESS_FILL_IN_OBJECT, VAVEVI_PROGRESS_DONE}));
  // Both object arguments of ShowSolveObjects were null, which is shown as "None".
  EXPECT_EQ(Field(101), "None");  // the goal solve's object
  EXPECT_EQ(Field(102), "None");  // the fill-in's
}

TEST_F(Application, AutoHourGlassTwiceShowsOneWaitCursorUntilTheLoopRuns) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  // A known cursor is set first, so that the restored one can be told from the wait cursor.
  SetCursor(arrow);
  app.AutoHourGlass();
  app.AutoHourGlass();
  EXPECT_TRUE(app.HourGlassOn());
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
  EXPECT_EQ(GetCapture(), Main());
  MSG msg;
  int restores = 0;
  // The filter takes this one message and leaves others queued. Two calls must have posted it
  // once; a second one would make restores 2. Dispatching it is what puts the cursor back and
  // releases the capture.
  while (PeekMessageA(&msg, Main(), WMU_SETCURSOR, WMU_SETCURSOR, PM_REMOVE)) {
    ++restores;
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(restores, 1);
  EXPECT_FALSE(app.HourGlassOn());
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(SendMessageA(Main(), WMU_SETCURSOR, 0, 0), 0);  // nothing when off
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(Application, TheDesktopViewComesBackAtDesktopSizeBehindTheMainWindow) {
  HWND view = CreateWindowExA(0, "Static", "desktop", WS_POPUP | WS_VISIBLE, 5, 5, 40, 40, nullptr, nullptr, nullptr,
                              nullptr);
  EXPECT_EQ(SendMessageA(Main(), WMU_VIEWTODESKTOP, reinterpret_cast<WPARAM>(view), 0), 1);
  EXPECT_EQ(app.GetDesktopView(), view);
  // Activation stretches the 40 by 40 view to the desktop's size and puts it directly below the
  // main window in the window order.
  SendMessageA(Main(), WM_ACTIVATEAPP, TRUE, 0);
  RECT desk, r;
  GetClientRect(GetDesktopWindow(), &desk);
  GetWindowRect(view, &r);
  EXPECT_EQ(r.right - r.left, desk.right - desk.left);
  EXPECT_EQ(r.bottom - r.top, desk.bottom - desk.top);
  EXPECT_EQ(GetWindow(Main(), GW_HWNDNEXT), view);
  // A zero handle makes the application forget the view without destroying it, so the test
  // destroys it itself.
  SendMessageA(Main(), WMU_VIEWTODESKTOP, 0, 0);
  EXPECT_EQ(app.GetDesktopView(), nullptr);
  DestroyWindow(view);
}

TEST_F(Application, AFinishedDeviceIsClosedWhenItReports) {
  std::string file = dir.Write("clip.avi", "not really a video");
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "AVIVideo";
  std::string path = dir.Path() + "/" + file;
  // The structure keeps a bare pointer, so path must live until the open command has run.
  open.lpstrElementName = path.c_str();
  ASSERT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)), 0u);
  ASSERT_NE(open.wDeviceID, 0u);
  // The answer is the result of closing the device: 0 the first time, and an invalid device id
  // when the same report comes again.
  EXPECT_EQ(SendMessageA(Main(), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, open.wDeviceID), 0);
  // Closed: the device is gone.
  EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, 0), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
  EXPECT_EQ(SendMessageA(Main(), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, open.wDeviceID), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(Application, ThePaletteIsMadeOnlyOnAPaletteDevice) {
  // The screen is true colour: activation realises nothing and there is no palette to give up.
  SendMessageA(Main(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(app.GetAppPalette(), nullptr);
  app.SetCKLPalette(nullptr);
  EXPECT_EQ(app.GetAppPalette(), nullptr);
  EXPECT_NE(app.GetPrinterA(), nullptr);
}

TEST_F(Application, ASplashBoxPassesItsCommandsToItsParent) {
  // Static because the window procedure below must be a lambda without captures to convert to a
  // function pointer. It is cleared since it would outlive one run of the test.
  static std::vector<WPARAM> commands;
  commands.clear();
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_COMMAND) commands.push_back(w);
    return DefWindowProcA(h, m, w, l);
  };
  wc.lpszClassName = "SplashParent";
  RegisterClassA(&wc);
  HWND parent = CreateWindowExA(0, "SplashParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  {
    // The inner block ends the box's life before the static handle is checked for null again.
    DSplashMessageBox splash(parent, "STATUS_DLG", library);
    ASSERT_NE(DSplashMessageBox::HWindow, nullptr);
    EXPECT_EQ(DSplashMessageBox::Parent, parent);
    // The box's button is clicked, and the parent receives the command with the same id and
    // notification code.
    SendMessageA(GetDlgItem(DSplashMessageBox::HWindow, 950), BM_CLICK, 0, 0);
    EXPECT_EQ(commands, std::vector<WPARAM>{MAKEWPARAM(950, BN_CLICKED)});
  }
  EXPECT_EQ(DSplashMessageBox::HWindow, nullptr);
  // A template that cannot be found leaves both static members null.
  DSplashMessageBox missing(nullptr, "NO_SUCH_TEMPLATE", library);
  EXPECT_EQ(DSplashMessageBox::HWindow, nullptr);
  EXPECT_EQ(DSplashMessageBox::Parent, nullptr);
  DestroyWindow(parent);
}
