/*
 * Checks how message dialogs treat the windows around them: which window becomes the parent, when
 * it is disabled and enabled again, where button commands go and how the z-order is kept.
 * CommandSink stands in as a parent that records commands. Closer answers a message box from
 * inside that box's own message loop, since the test code cannot run while the box is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DApplication.h"
#include "DMessageDialogs.h"
#include "TestControls.h"
#include "owl/framewin.h"

namespace {

// A window that keeps the commands it is sent.
class CommandSink : public TFrameWindow {
 public:
  CommandSink() : TFrameWindow(nullptr, "Owner") {}
  // The id is noted before the base class handles the command, so it is kept whatever the base
  // does with it.
  LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override {
    commands.push_back(id);
    return TFrameWindow::EvCommand(id, control, notifyCode);
  }
  std::vector<UINT> commands;
};

using MessageDialogs = DialogTest;

// Closes the first visible window captioned caption with the command when the loop reaches its message.
class Closer {
 public:
  // Must be built before the call that opens the box. It looks for the window once, when its
  // posted message is handled.
  Closer(const char* caption, int command) {
    wanted = caption;
    cmd = command;
    WNDCLASSA wc{};
    // A window procedure must be a lambda without captures, so caption and command are passed
    // through static members. That allows one Closer at a time.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m != WM_USER + 1) return DefWindowProcA(h, m, w, l);
      for (HWND t = GetWindow(GetDesktopWindow(), GW_CHILD); t; t = GetWindow(t, GW_HWNDNEXT)) {
        char text[64] = "";
        GetWindowTextA(t, text, sizeof text);
        if (wanted == text && IsWindowVisible(t)) {
          SendMessageA(t, WM_COMMAND, static_cast<WPARAM>(cmd), 0);
          return 1;
        }
      }
      return 0;
    };
    wc.lpszClassName = "DialogCloser";
    RegisterClassA(&wc);
    helper = CreateWindowExA(0, "DialogCloser", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Posted, not sent: a sent message would be handled at once, before there is a box to find.
    PostMessageA(helper, WM_USER + 1, 0, 0);
  }
  ~Closer() { DestroyWindow(helper); }

 private:
  static inline std::string wanted;
  static inline int cmd = 0;
  HWND helper;
};

}  // namespace

TEST_F(MessageDialogs, AModelessBoxHoldsItsParentAndRelaysItsButtons) {
  CommandSink owner;
  owner.SetModule(module.get());
  ASSERT_TRUE(owner.Create());
  {
    // The constructor creates and shows the box and disables the parent. The inner scope ends the
    // box, so that the check after it sees what the destructor did.
    DModelessMessageBox box(nullptr, &owner, "STATUS_DLG");
    ASSERT_TRUE(IsWindow(box.HWindow));
    EXPECT_TRUE(IsWindowVisible(box.HWindow));
    EXPECT_FALSE(IsWindowEnabled(owner.HWindow));
    SendMessageA(GetDlgItem(box.HWindow, 950), BM_CLICK, 0, 0);
    EXPECT_EQ(owner.commands, std::vector<UINT>{950});
  }
  EXPECT_TRUE(IsWindowEnabled(owner.HWindow));  // deleted: the parent is back
}

TEST_F(MessageDialogs, ABoxTheUserClosesGivesItsParentBack) {
  CommandSink owner;
  owner.SetModule(module.get());
  ASSERT_TRUE(owner.Create());
  auto* box = new DModelessMessageBox(nullptr, &owner, "STATUS_DLG");
  EXPECT_FALSE(IsWindowEnabled(owner.HWindow));
  SendMessageA(box->HWindow, WM_CLOSE, 0, 0);
  // Closing destroys the window but not the object, which the test still has to delete. The delete
  // must leave the parent enabled.
  EXPECT_FALSE(IsWindow(box->HWindow));
  EXPECT_TRUE(IsWindowEnabled(owner.HWindow));
  delete box;
  EXPECT_TRUE(IsWindowEnabled(owner.HWindow));
}

TEST_F(MessageDialogs, SetFieldChangesOnlyItemsTheTemplateHas) {
  CommandSink owner;
  owner.SetModule(module.get());
  ASSERT_TRUE(owner.Create());
  IStatusDialog status(nullptr, &owner, "STATUS_DLG");
  status.SetField(103, "Term Rider");
  status.SetField(104, "lost");
  status.SetField(999, "lost");
  EXPECT_EQ(Text(status.GetDlgItem(103)), "Term Rider");
  // Walks the dialog's direct children to make sure that the text for the unknown ids did not land
  // in another control.
  for (HWND c = GetWindow(status.HWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    EXPECT_NE(Text(c), "lost");
}

TEST_F(MessageDialogs, AMessageDialogWithoutTitleSaysErrorAndBelongsToTheMainWindow) {
  IApplication app("Plenora test");
  // Set before a dialog is made: with a null parent the constructor takes the application's main
  // window, as GetParentO() shows even before Create().
  app.SetMainWindow(new TFrameWindow(nullptr, "Main"));
  app.GetMainWindow()->SetModule(module.get());
  ASSERT_TRUE(app.GetMainWindow()->Create());
  struct Case {
    const char* title;
    const char* caption;
  } cases[] = {{nullptr, "Error"}, {"", "Error"}, {"Warning", "Warning"}};
  for (const Case& c : cases) {
    DMessageDialog box(nullptr, "The face amount is too low.", c.title, nullptr);
    EXPECT_EQ(box.GetParentO(), app.GetMainWindow());
    ASSERT_TRUE(box.Create());
    EXPECT_EQ(Text(box.HWindow), c.caption);
    EXPECT_EQ(Text(box.GetDlgItem(-101)), "The face amount is too low.");
    EXPECT_EQ(GetWindow(box.HWindow, GW_OWNER), app.GetMainWindow()->HWindow);
    box.Destroy();
  }
}

TEST_F(MessageDialogs, AValidationMessageLeavesThePartnerRightBehindTheSlideHitDialog) {
  TFrameWindow owner(nullptr, "Owner");
  owner.SetModule(module.get());
  ASSERT_TRUE(owner.Create());
  TFrameWindow page(nullptr, "Page");
  ASSERT_TRUE(page.Create());
  page.ShowWindow(SW_SHOW);
  DSlideHitDialog hit(nullptr, &owner, &page, "PLAIN_DLG");
  ASSERT_TRUE(hit.Create());
  // GW_HWNDNEXT is the next window below, so the page has to lie directly under the dialog with
  // nothing between them.
  EXPECT_EQ(GetWindow(hit.HWindow, GW_HWNDNEXT), page.HWindow);
  // The message box comes up over the dialog and is closed with OK.
  Closer closer("Error", IDOK);
  const char* text = "The premium is below the minimum.";
  EXPECT_EQ(SendMessageA(hit.HWindow, WMU_VALIDATIONERROR, 0, reinterpret_cast<LPARAM>(text)), 1);
  Pump();
  EXPECT_EQ(GetWindow(hit.HWindow, GW_HWNDNEXT), page.HWindow);
  // The closer has used its one message by now, so a box that came up here would not be closed.
  EXPECT_EQ(SendMessageA(hit.HWindow, WMU_VALIDATIONERROR, 3, 0), 1);
  hit.Destroy();
  EXPECT_EQ(GetWindow(owner.HWindow, GW_HWNDNEXT), page.HWindow);  // handed back behind the parent
}
