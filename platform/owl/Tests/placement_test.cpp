// Where top-level windows appear and what their frames offer, and what repaints at once: dialogs centred on
// their owner with the caption buttons their styles give, frames the desktop maximises, the default size,
// captions drawn again while their text is set, and owner-drawn list boxes painted by UpdateWindow.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "owl/win/wingdi.h"
#include "owl/win/winuser.h"
#include "templatebuilder.h"
#include "wnd.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

void Pump() {
  QCoreApplication::processEvents();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  QCoreApplication::processEvents();
}

QWidget* Face(HWND h) { return pln::win::FromHandle(h)->face; }

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

int g_drawItems = 0;
int g_ncPaints = 0;

LRESULT CALLBACK CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DRAWITEM) {
    ++g_drawItems;
    return TRUE;
  }
  if (m == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 16;
    return TRUE;
  }
  if (m == WM_NCPAINT) ++g_ncPaints;
  return DefWindowProcA(h, m, w, l);
}

void RegisterCounting() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountingProc;
  wc.lpszClassName = "PlacementCounting";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassA(&wc);
}

INT_PTR CALLBACK QuietDlgProc(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG ? TRUE : FALSE; }

std::vector<uint8_t> Dialog(int x, int y) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, x, y, 120, 60, "Placed", "MS Sans Serif", 8);
  t.Item("Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 40, 50, 14);
  return t.Bytes();
}

class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCounting();
    owner = CreateWindowExA(0, "PlacementCounting", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 500, 400,
                            nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    Pump();
  }
  void TearDown() override {
    pln::win::SetDialogsOwnFrame(-1);
    DestroyWindow(owner);
    Pump();
  }
  HWND owner = nullptr;
};

TEST_F(Placement, ADialogWithoutAPlaceOfItsOwnIsCentredOnItsOwnerWithOnlyItsCloseBox) {
  std::vector<uint8_t> bytes = Dialog(0, 0);
  HWND dlg = CreateDialogIndirectParamA(nullptr, bytes.data(), owner,
                                        QuietDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  RECT o, d;
  GetWindowRect(owner, &o);
  GetWindowRect(dlg, &d);
  // Centred to the pixel, halves rounded.
  EXPECT_NEAR((d.left + d.right) / 2, (o.left + o.right) / 2, 1);
  EXPECT_NEAR((d.top + d.bottom) / 2, (o.top + o.bottom) / 2, 1);
  EXPECT_GT(d.left, o.left);
  EXPECT_GT(d.top, o.top);
  // The desktop's frame offers the caption and the close box the styles give, no minimise or maximise box.
  const Qt::WindowFlags flags = Face(dlg)->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  DestroyWindow(dlg);

  // A template that gives its place keeps it, in the owner's client coordinates.
  bytes = Dialog(20, 10);
  dlg = CreateDialogIndirectParamA(nullptr, bytes.data(), owner, QuietDlgProc, 0);
  RECT client{20, 10, 0, 0};
  MapDialogRect(dlg, &client);
  POINT at{client.left, client.top};
  ClientToScreen(owner, &at);
  POINT dialogClient{0, 0};
  ClientToScreen(dlg, &dialogClient);
  EXPECT_EQ(dialogClient.x, at.x);
  EXPECT_EQ(dialogClient.y, at.y);
  DestroyWindow(dlg);
}

TEST_F(Placement, WhereTheWindowManagerDrawsFramesADialogHasTheLayersFrameWithoutMinimiseOrMaximise) {
  pln::win::SetDialogsOwnFrame(1);
  std::vector<uint8_t> bytes = Dialog(0, 0);
  HWND dlg = CreateDialogIndirectParamA(nullptr, bytes.data(), owner,
                                        QuietDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  pln::win::Wnd* w = pln::win::FromHandle(dlg);
  EXPECT_TRUE(w->ownFrame);
  EXPECT_TRUE(Face(dlg)->windowFlags() & Qt::FramelessWindowHint);
  RECT r;
  GetWindowRect(dlg, &r);
  RECT close, max, min;
  pln::win::CaptionButtons(w, r.right - r.left, close, max, min);
  EXPECT_GT(close.right, close.left);
  EXPECT_EQ(max.right, max.left);
  EXPECT_EQ(min.right, min.left);
  // The main frame, with both boxes, keeps the desktop's frame.
  EXPECT_FALSE(pln::win::FromHandle(owner)->ownFrame);
  HWND frame = CreateWindowExA(0, "PlacementCounting", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  EXPECT_FALSE(pln::win::FromHandle(frame)->ownFrame);
  DestroyWindow(frame);
  DestroyWindow(dlg);
  // A box without a caption keeps its border in the layer's frame; a bare pop-up has none to keep.
  HWND bordered = CreateWindowExA(0, "PlacementCounting", "", WS_POPUP | WS_BORDER, 0, 0, 200, 100, owner, nullptr,
                                  nullptr, nullptr);
  HWND bare = CreateWindowExA(0, "PlacementCounting", "", WS_POPUP, 0, 0, 200, 100, owner, nullptr, nullptr, nullptr);
  EXPECT_TRUE(pln::win::FromHandle(bordered)->ownFrame);
  EXPECT_FALSE(pln::win::FromHandle(bare)->ownFrame);
  DestroyWindow(bordered);
  DestroyWindow(bare);
  // Offscreen, no window manager draws frames: the platform's rule leaves the desktop's.
  pln::win::SetDialogsOwnFrame(-1);
  EXPECT_FALSE(pln::win::DialogsOwnFrame());
}

TEST(BoxFrame, AMessageBoxFrameHasItsCaptionAndCloseBoxOnly) {
  const QSize size(300, 120);
  const RECT close = pln::win::BoxCloseButton(size);
  EXPECT_EQ(pln::win::BoxHitTest(size, QPoint(close.left + 2, close.top + 2)), HTCLOSE);
  EXPECT_EQ(pln::win::BoxHitTest(size, QPoint(close.left - 40, close.top + 2)), HTCAPTION);  // no other box there
  EXPECT_EQ(pln::win::BoxHitTest(size, QPoint(150, 80)), HTCLIENT);
  EXPECT_EQ(pln::win::BoxHitTest(size, QPoint(0, 80)), HTBORDER);
  EXPECT_EQ(pln::win::BoxHitTest(size, QPoint(400, 80)), HTNOWHERE);
}

TEST_F(Placement, AFrameLeftToItsDefaultSizeTakesThreeQuartersOfTheScreen) {
  HWND frame = CreateWindowExA(0, "PlacementCounting", "Default", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN) * 3 / 4);
  DestroyWindow(frame);
}

TEST_F(Placement, AMaximisedFrameIsMaximisedByTheDesktopAndRestoredAgain) {
  ShowWindow(owner, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(Face(owner)->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(IsZoomed(owner));
  ShowWindow(owner, SW_RESTORE);
  EXPECT_FALSE(Face(owner)->windowState() & Qt::WindowMaximized);
}

TEST_F(Placement, ACaptionIsDrawnAgainWhileItsTextIsSet) {
  // A child with a caption (an MDI child's title bar) paints before SetWindowText returns.
  HWND child = CreateWindowExA(0, "PlacementCounting", "Client 1, Valued (1)",
                               WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 10, 10, 300, 200, owner, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  Pump();
  PaintCounter childPaints(Face(child));
  SetWindowTextA(child, "Tremblay, Marc (1)");
  EXPECT_GT(childPaints.paints, 0);

  // A frame of the layer's own is asked for again and shown at once.
  pln::win::SetDialogsOwnFrame(1);
  HWND dlg = CreateWindowExA(0, "PlacementCounting", "Before", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50,
                             50, 240, 120, owner, nullptr, nullptr, nullptr);
  ASSERT_TRUE(pln::win::FromHandle(dlg)->ownFrame);
  Pump();
  PaintCounter framePaints(Face(dlg));
  g_ncPaints = 0;
  SetWindowTextA(dlg, "After");
  EXPECT_GT(framePaints.paints, 0);
  EXPECT_GT(g_ncPaints, 0);
  DestroyWindow(dlg);
  DestroyWindow(child);
}

TEST_F(Placement, WhatAClosedOrHiddenWindowCoveredIsPaintedAgainAtOnce) {
  HWND child = CreateWindowExA(0, "PlacementCounting", "Child", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 200, 100,
                               owner, nullptr, nullptr, nullptr);
  Pump();
  PaintCounter ownerPaints(Face(owner));
  DestroyWindow(child);
  EXPECT_GT(ownerPaints.paints, 0);  // before any event is processed
  ownerPaints.paints = 0;
  std::vector<uint8_t> bytes = Dialog(0, 0);
  HWND dlg = CreateDialogIndirectParamA(nullptr, bytes.data(), owner, QuietDlgProc, 0);
  ShowWindow(dlg, SW_SHOW);
  Pump();
  ownerPaints.paints = 0;
  ShowWindow(dlg, SW_HIDE);
  EXPECT_GT(ownerPaints.paints, 0);
  ownerPaints.paints = 0;
  DestroyWindow(dlg);
  EXPECT_EQ(ownerPaints.paints, 0);  // hidden already: it covered nothing
}

TEST_F(Placement, AWindowsScrollBarsStayAboveAChildLargerThanItsClientArea) {
  HWND client = CreateWindowExA(0, "PlacementCounting", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 300,
                                200, owner, nullptr, nullptr, nullptr);
  SetScrollRange(client, SB_HORZ, 0, 400, FALSE);
  SetScrollRange(client, SB_VERT, 0, 400, FALSE);
  HWND page = CreateWindowExA(0, "PlacementCounting", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 9, 280, 180, client,
                              nullptr, nullptr, nullptr);
  pln::win::Wnd* w = pln::win::FromHandle(client);
  ASSERT_TRUE(w->vbar && w->hbar);
  auto above = [&](QWidget* bar) {
    const QObjectList& kids = Face(client)->children();
    return kids.indexOf(bar) > kids.indexOf(Face(page));
  };
  // Zoomed: the page grows past the client area and comes forward; the bars still show over it.
  for (int size : {600, 900}) {
    SetWindowPos(page, HWND_TOP, 10, 9, size, size * 4 / 3, 0);
    Pump();
    EXPECT_TRUE(w->vbar->isVisible() && w->hbar->isVisible()) << size;
    EXPECT_TRUE(above(w->vbar) && above(w->hbar)) << size;
  }
  DestroyWindow(client);
}

TEST_F(Placement, UpdateWindowPaintsAnOwnerDrawnListBoxAtOnce) {
  HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 10,
                              200, 120, owner, reinterpret_cast<HMENU>(77), nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  Pump();
  for (const char* item : {"One", "Two", "Three"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  g_drawItems = 0;
  UpdateWindow(list);
  EXPECT_GE(g_drawItems, 3);  // each item drawn by its owner before UpdateWindow returns
  // Nothing left to paint: no more drawing.
  g_drawItems = 0;
  UpdateWindow(list);
  EXPECT_EQ(g_drawItems, 0);
  DestroyWindow(list);
}

}  // namespace
