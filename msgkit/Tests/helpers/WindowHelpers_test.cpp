// The window helpers over windows of the layer: items shown and enabled, controls found by module and id, their
// button states, siblings of one owner, control ids and the static-like classes.
#include <gtest/gtest.h>

#include "LinkKit.h"
#include "MsgHelpers.h"
#include "WindowHelpers.h"
#include "owl/win/winuser.h"

namespace {

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    msgtest::EnsureApplication();
    module = getmsgkitInstance();
    top = CreateWindowExA(0, "STATIC", "top", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, module, nullptr);
    // The order of creation here is the sibling order that the tests of next and previous windows
    // expect.
    box = Child("BUTTON", 101, BS_AUTOCHECKBOX);
    tri = Child("BUTTON", 102, BS_AUTO3STATE);
    label = Child("STATIC", 103, 0);
    edit = Child("EDIT", 104, 0);
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(tri, BM_SETCHECK, BST_INDETERMINATE, 0);
    // Shown last; in Win32 a child with WS_VISIBLE still isn't visible while its parent is hidden.
    ShowWindow(top, SW_SHOW);
  }
  // Destroying the parent destroys its child controls too.
  void TearDown() override { DestroyWindow(top); }
  HWND Child(const char* cls, int id, DWORD style) {
    // For a child window the menu argument carries the control id; going through intptr_t widens
    // the int to pointer size.
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 20, 20, top,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), module, nullptr);
  }
  HINSTANCE module;
  HWND top, box, tri, label, edit;
};

TEST_F(Windows, ControlsFoundByModuleAndId) {
  // Both setters return the state before the change, and the table below relies on their effects
  // on 104 and 103.
  EXPECT_TRUE(SetOnDlgItemEnabled(top, 104, FALSE));  // it was enabled
  EXPECT_TRUE(SetDlgItemVisible(top, 103, FALSE));               // it was visible
  // Answers have three values: -1 means no such control, so it must not be read as true. The
  // indeterminate 102 is grayed but not checked, and the label 103, having no button state, gives
  // 0 for both.
  struct Case {
    int id;
    int enabled, visible, checked, grayed;
  } cases[] = {{101, 1, 1, 1, 0}, {102, 1, 1, 0, 1}, {103, 1, 0, 0, 0}, {104, 0, 1, 0, 0},
               {999, -1, -1, -1, -1}, {0x10000, -1, -1, -1, -1}};
  for (const Case& k : cases) {
    EXPECT_EQ(IsEnabled(module, k.id), k.enabled) << k.id;
    EXPECT_EQ(IsVisible(module, k.id), k.visible) << k.id;
    EXPECT_EQ(IsChecked(module, k.id), k.checked) << k.id;
    EXPECT_EQ(IsGrayed(module, k.id), k.grayed) << k.id;
  }
  // Another module's windows are not looked at.
  EXPECT_EQ(IsEnabled(reinterpret_cast<HINSTANCE>(&module), 101), -1);
  EXPECT_EQ(GetInstance(box), module);
}

TEST_F(Windows, SiblingsIdsAndClasses) {
  EXPECT_EQ(getFirstChildWindow(top), box);
  EXPECT_EQ(getNextWindow(box), tri);
  EXPECT_EQ(getPrevWindow(tri), box);
  // At either end the answer is null; the search doesn't wrap round.
  EXPECT_EQ(getNextWindow(edit), nullptr);
  EXPECT_EQ(getPrevWindow(box), nullptr);
  // Returns the id replaced.
  EXPECT_EQ(setWindowId(label, 333), 103);
  EXPECT_EQ(getWindowId(label), 333);
  // A check box counts as static-like, an edit field does not, and a null window gives 0.
  const std::pair<HWND, int> classes[] = {{box, 1}, {label, 1}, {edit, 0}, {nullptr, 0}};
  for (const auto& [w, answer] : classes) EXPECT_EQ(isCtrlStatic(w), answer);
}

// Top-level windows of one owner are siblings; another owner's are skipped.
TEST_F(Windows, SiblingsSkipAnotherOwnersWindows) {
  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, module, nullptr);
  HWND mine1 = CreateWindowExA(0, "STATIC", "1", WS_POPUP, 0, 0, 10, 10, owner, nullptr, module, nullptr);
  // Created between the two windows of the same owner, so a search that ignored owners could land
  // on it.
  HWND other = CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, top, nullptr, module, nullptr);
  HWND mine2 = CreateWindowExA(0, "STATIC", "2", WS_POPUP, 0, 0, 10, 10, owner, nullptr, module, nullptr);
  // Accepts mine2 on either side of mine1, so the check doesn't depend on how top-level windows
  // are stacked.
  HWND next = getNextWindow(mine1) ? getNextWindow(mine1) : getPrevWindow(mine1);
  EXPECT_EQ(next, mine2);
  EXPECT_NE(getNextWindow(mine2), other);
  EXPECT_NE(getPrevWindow(mine2), other);
  // The owner goes last, since Win32 destroys owned windows along with their owner and the other
  // handles would already be invalid.
  for (HWND w : {mine2, other, mine1, owner}) DestroyWindow(w);
}

}  // namespace
