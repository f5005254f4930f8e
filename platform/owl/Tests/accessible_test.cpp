// What assistive tools read from the windows' faces: the items a window draws itself (page tabs) with their
// names, places and selection, and the window's own name.
#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "owl/win/accessible.h"
#include "owl/win/faces.h"
#include "owl/win/wingdi.h"
#include "wnd.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

TEST(Accessible, AWindowsOwnItemsArePageTabsWithTheirNamesPlacesAndSelection) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "AccessibleTabs";
  RegisterClassA(&wc);
  HWND top = CreateWindowExA(0, "AccessibleTabs", "Sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
  HWND tabs = CreateWindowExA(0, "AccessibleTabs", "Pages", WS_CHILD | WS_VISIBLE, 10, 20, 300, 200, top, nullptr,
                              nullptr, nullptr);
  ASSERT_TRUE(tabs);
  QWidget* face = pln::win::WindowFace(tabs);
  ASSERT_TRUE(face);
  QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(face);
  ASSERT_TRUE(plain);
  EXPECT_NE(plain->role(), QAccessible::PageTabList);  // no items yet
  EXPECT_EQ(plain->text(QAccessible::Name), "Pages");
  const pln::win::AccessibleItem items[] = {{"Policy && &Participant", {0, 0, 90, 18}, FALSE},
                                            {"&Coverage", {90, 0, 170, 18}, TRUE},
                                            {"Hidden", {0, 0, 0, 0}, FALSE}};
  pln::win::SetAccessibleItems(tabs, items, 3);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(face);
  ASSERT_EQ(list, plain);  // the same interface, now with the items
  EXPECT_EQ(list->role(), QAccessible::PageTabList);
  ASSERT_EQ(list->childCount(), 3);
  QAccessibleInterface* first = list->child(0);
  QAccessibleInterface* second = list->child(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->role(), QAccessible::PageTab);
  EXPECT_EQ(first->text(QAccessible::Name), "Policy & Participant");
  EXPECT_EQ(second->text(QAccessible::Name), "Coverage");
  EXPECT_FALSE(first->state().selected);
  EXPECT_TRUE(second->state().selected);
  EXPECT_TRUE(list->child(2)->state().invisible);
  EXPECT_EQ(first->parent(), list);
  EXPECT_EQ(list->indexOfChild(second), 1);
  // The place is on the screen, where the window's client area shows it.
  POINT origin{0, 0};
  ClientToScreen(tabs, &origin);
  EXPECT_EQ(second->rect(), QRect(origin.x + 90, origin.y, 80, 18));
  EXPECT_EQ(list->childAt(origin.x + 100, origin.y + 5), second);
  // None: an ordinary window again.
  pln::win::SetAccessibleItems(tabs, nullptr, 0);
  EXPECT_EQ(list->childCount(), 0);
  DestroyWindow(top);
}

}  // namespace
