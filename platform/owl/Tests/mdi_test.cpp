// MDI in the window model: a frame with its client and two children (activate, next, tile, cascade, maximise
// with the bracketed title, close).
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "owl/win/mdi.h"
#include "owl/win/wingdi.h"
#include "owl/win/faces.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

HWND g_client = nullptr;
std::vector<std::string> g_activations;

LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefFrameProcA(h, g_client, m, w, l); }

LRESULT CALLBACK ChildProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MDIACTIVATE) {
    char t[64];
    GetWindowTextA(h, t, sizeof t);
    g_activations.push_back(std::string(reinterpret_cast<HWND>(l) == h ? "+" : "-") + t);
    return 0;
  }
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    char t[64];
    int n = GetWindowTextA(h, t, sizeof t);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 8, 8, t, n);
    EndPaint(h, &ps);
    return 0;
  }
  return DefMDIChildProcA(h, m, w, l);
}

std::string Title(HWND h) {
  char t[128];
  GetWindowTextA(h, t, sizeof t);
  return t;
}

RECT RectIn(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, g_client, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(Mdi, FrameWithTwoChildren) {
  WNDCLASSA fc{};
  fc.lpfnWndProc = FrameProc;
  fc.lpszClassName = "MdiTestFrame";
  RegisterClassA(&fc);
  WNDCLASSA cc{};
  cc.lpfnWndProc = ChildProc;
  cc.lpszClassName = "MdiTestChild";
  cc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  RegisterClassA(&cc);
  HWND frame = CreateWindowExA(0, "MdiTestFrame", "Plenora", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(frame);
  CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
  RECT fr;
  GetClientRect(frame, &fr);
  g_client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             fr.right, fr.bottom, frame, nullptr, nullptr, &ccs);
  ASSERT_TRUE(g_client);
  ShowWindow(frame, SW_SHOW);
  g_activations.clear();  // the children of other tests' frames were counted too
  MDICREATESTRUCTA one{"MdiTestChild", "Smith", nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
  MDICREATESTRUCTA two{"MdiTestChild", "Jones", nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
  HWND a = reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&one)));
  HWND b = reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&two)));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(GetParent(a), g_client);
  auto active = [] { return reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDIGETACTIVE, 0, 0)); };
  EXPECT_EQ(active(), b);
  EXPECT_EQ(g_activations, (std::vector<std::string>{"+Smith", "-Smith", "+Jones"}));
  // Cascaded creation: the second child sits below and to the right of the first.
  EXPECT_GT(RectIn(b).left, RectIn(a).left);
  // Activate, and next (Ctrl+F6 goes through TranslateMDISysAccel).
  SendMessageA(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_EQ(active(), a);
  EXPECT_EQ(GetWindow(g_client, GW_CHILD), a);  // brought to the top
  SendMessageA(g_client, WM_MDINEXT, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_EQ(active(), b);
  pln::win::SetKeyDown(VK_CONTROL, true);
  MSG key{b, WM_KEYDOWN, VK_F6, 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateMDISysAccel(g_client, &key));
  pln::win::SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(active(), a);
  // Tile: side by side, covering the client; cascade: stepped.
  RECT cr;
  GetClientRect(g_client, &cr);
  SendMessageA(g_client, WM_MDITILE, MDITILE_VERTICAL, 0);
  RECT ra = RectIn(a), rb = RectIn(b);
  EXPECT_EQ(ra.top, 0);
  EXPECT_EQ(rb.top, 0);
  EXPECT_EQ(std::min(ra.left, rb.left), 0);
  EXPECT_EQ(std::max(ra.right, rb.right), cr.right);
  EXPECT_EQ((ra.right - ra.left) + (rb.right - rb.left), cr.right);
  SendMessageA(g_client, WM_MDICASCADE, 0, 0);
  ra = RectIn(a), rb = RectIn(b);
  EXPECT_NE(ra.left, rb.left);
  EXPECT_EQ(ra.right - ra.left, rb.right - rb.left);
  // Maximised: the child fills the client and the frame's title carries the child's in brackets.
  SendMessageA(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
  BOOL maxed = FALSE;
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maxed))), a);
  EXPECT_TRUE(maxed);
  EXPECT_EQ(RectIn(a).right - RectIn(a).left, cr.right);
  EXPECT_EQ(Title(frame), "Plenora - [Smith]");
  QWidget* fw = pln::win::WindowFace(frame);
  QDir().mkpath(PLN_SHOTS_DIR);
  if (fw) fw->window()->grab().save(PLN_SHOTS_DIR "/mdi_maximized.png");
  SendMessageA(g_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_EQ(Title(frame), "Plenora");
  SendMessageA(g_client, WM_MDICASCADE, 0, 0);
  if (fw) fw->window()->grab().save(PLN_SHOTS_DIR "/mdi_cascade.png");
  // Closing the active child activates the other; Ctrl+F4 closes the active child.
  SendMessageA(a, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(active(), b);
  pln::win::SetKeyDown(VK_CONTROL, true);
  MSG f4{b, WM_KEYDOWN, VK_F4, 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateMDISysAccel(g_client, &f4));
  pln::win::SetKeyDown(VK_CONTROL, false);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(active(), nullptr);
  DestroyWindow(frame);
}

std::vector<std::string> Items(HMENU menu) {
  std::vector<std::string> out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char t[128] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), t, sizeof t, MF_BYPOSITION);
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    out.push_back((state & MF_SEPARATOR) ? "-" : std::string(state & MF_CHECKED ? "*" : "") + t);
  }
  return out;
}

TEST(Mdi, WindowMenuListsTheChildren) {
  WNDCLASSA fc{};
  fc.lpfnWndProc = FrameProc;
  fc.lpszClassName = "MdiMenuFrame";
  RegisterClassA(&fc);
  WNDCLASSA cc{};
  cc.lpfnWndProc = ChildProc;
  cc.lpszClassName = "MdiMenuChild";
  RegisterClassA(&cc);
  HMENU bar = CreateMenu(), window = CreatePopupMenu();
  AppendMenuA(window, MF_STRING, 24361, "C&ascade");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Window");
  HWND frame = CreateWindowExA(0, "MdiMenuFrame", "Plenora", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, bar,
                               nullptr, nullptr);
  ASSERT_TRUE(frame);
  CLIENTCREATESTRUCT ccs{window, 0xFF00};
  g_client = CreateWindowExA(0, "MDIClient", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 380, frame, nullptr, nullptr,
                             &ccs);
  ASSERT_TRUE(g_client);
  EXPECT_EQ(Items(window), (std::vector<std::string>{"C&ascade"}));  // no child, no list
  std::vector<HWND> kids;
  for (const char* name : {"Smith", "Jones", "Brown"}) {
    MDICREATESTRUCTA cs{"MdiMenuChild", name, nullptr, CW_USEDEFAULT, CW_USEDEFAULT, 200, 150, 0, 0};
    kids.push_back(reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs))));
  }
  EXPECT_EQ(Items(window), (std::vector<std::string>{"C&ascade", "-", "&1 Smith", "&2 Jones", "*&3 Brown"}));
  // Choosing a child from the list activates it; its number is its command, from the first child's id.
  SendMessageA(frame, WM_COMMAND, 0xFF00, 0);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDIGETACTIVE, 0, 0)), kids[0]);
  EXPECT_EQ(Items(window)[2], "*&1 Smith");
  // A new title and a closed child show at once.
  SetWindowTextA(kids[1], "Jones (2)");
  SendMessageA(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(kids[0]), 0);
  EXPECT_EQ(Items(window), (std::vector<std::string>{"C&ascade", "-", "&1 Jones (2)", "*&2 Brown"}));
  // A child that destroys its own window (as a window closing itself does) leaves the list, and the active one
  // hands the activation on.
  {
    MDICREATESTRUCTA gone{"MdiMenuChild", "Gone", nullptr, CW_USEDEFAULT, CW_USEDEFAULT, 200, 150, 0, 0};
    HWND self = reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&gone)));
    EXPECT_EQ(Items(window).back(), "*&3 Gone");
    DestroyWindow(self);
    EXPECT_EQ(Items(window).size(), 4u);  // the separator and the two left
    HWND active = reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDIGETACTIVE, 0, 0));
    EXPECT_TRUE(active == kids[1] || active == kids[2]);
    SendMessageA(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(kids[2]), 0);
    EXPECT_EQ(Items(window), (std::vector<std::string>{"C&ascade", "-", "&1 Jones (2)", "*&2 Brown"}));
  }
  // A new menu bar with its own Window menu: the old one loses the list, the new one gets it.
  HMENU bar2 = CreateMenu(), window2 = CreatePopupMenu();
  AppendMenuA(window2, MF_STRING, 24362, "&Tile");
  AppendMenuA(bar2, MF_POPUP, reinterpret_cast<UINT_PTR>(window2), "&Window");
  HMENU old = reinterpret_cast<HMENU>(
      SendMessageA(g_client, WM_MDISETMENU, reinterpret_cast<WPARAM>(bar2), reinterpret_cast<LPARAM>(window2)));
  EXPECT_EQ(old, bar);
  EXPECT_EQ(GetMenu(frame), bar2);
  EXPECT_EQ(Items(window), (std::vector<std::string>{"C&ascade"}));
  EXPECT_EQ(Items(window2), (std::vector<std::string>{"&Tile", "-", "&1 Jones (2)", "*&2 Brown"}));
  // Past nine children the list ends with "More Windows...".
  for (int i = 0; i < 8; ++i) {
    MDICREATESTRUCTA cs{"MdiMenuChild", "More", nullptr, CW_USEDEFAULT, CW_USEDEFAULT, 200, 150, 0, 0};
    SendMessageA(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs));
  }
  std::vector<std::string> items = Items(window2);
  ASSERT_EQ(items.size(), 2u + 9u + 1u);
  EXPECT_EQ(items.back(), "&More Windows...");
  EXPECT_EQ(GetMenuItemID(window2, static_cast<int>(items.size()) - 1), 0xFF00u + 9);
  // It reaches the children past the list: from a listed one the tenth, from the tenth round to the first.
  SendMessageA(frame, WM_COMMAND, 0xFF00 + 1, 0);
  EXPECT_EQ(Title(reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDIGETACTIVE, 0, 0))), "Brown");
  SendMessageA(frame, WM_COMMAND, 0xFF00 + 9, 0);
  HWND tenth = reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDIGETACTIVE, 0, 0));
  EXPECT_EQ(Title(tenth), "More");
  EXPECT_FALSE(GetMenuState(window2, 0xFF00 + 1, MF_BYCOMMAND) & MF_CHECKED);
  SendMessageA(frame, WM_COMMAND, 0xFF00 + 9, 0);
  EXPECT_EQ(Title(reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDIGETACTIVE, 0, 0))), "Jones (2)");
  DestroyWindow(frame);
  DestroyMenu(bar);
}

}  // namespace

#include "owl/applicat.h"
#include "owl/mdi.h"

namespace {

class TNote : public TMDIChild {
 public:
  TNote(TMDIClient& client, LPCSTR title) : TMDIChild(client, title) {}
  void Paint(TDC& dc, bool, TRect&) override {
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(8, 8, std::string("Child: ") + Title);
  }
};

TEST(Mdi, DecoratedMdiFrameWithClassLibraryChildren) {
  auto* client = new TMDIClient;
  TDecoratedMDIFrame frame("Plenora", 0, *client, true);
  frame.Attr.W = 600;
  frame.Attr.H = 400;
  ASSERT_TRUE(frame.Create());
  frame.ShowWindow(SW_SHOW);
  ASSERT_TRUE(client->HWindow);
  auto* a = new TNote(*client, "Smith");
  auto* b = new TNote(*client, "Jones");
  ASSERT_TRUE(a->Create());
  ASSERT_TRUE(b->Create());
  EXPECT_EQ(client->GetActiveMDIChild(), b);
  client->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a->HWindow));
  EXPECT_EQ(client->GetActiveMDIChild(), a);
  client->TileChildren();
  client->CascadeChildren();
  client->SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a->HWindow));
  EXPECT_EQ(frame.Title, "Plenora");  // the object keeps its own title; the window shows the bracketed one
  char t[128];
  GetWindowTextA(frame.HWindow, t, sizeof t);
  EXPECT_STREQ(t, "Plenora - [Smith]");
  client->SendMessage(WM_MDIRESTORE, reinterpret_cast<WPARAM>(a->HWindow));
  // Closing a child through its frame's close goes through the client.
  a->SendMessage(WM_CLOSE);
  EXPECT_EQ(client->GetActiveMDIChild(), b);
  QWidget* fw = pln::win::WindowFace(frame.HWindow);
  if (fw) fw->window()->grab().save(PLN_SHOTS_DIR "/mdi_classlib.png");
  frame.Destroy();
}

// A child closed while the program runs: one whose object goes on close is deleted by the loop between two
// messages (with what it holds), the others stay; one deleted otherwise before the loop comes is not deleted twice.
class TCounted : public TNote {
 public:
  TCounted(TMDIClient& client, LPCSTR title, int& deleted) : TNote(client, title), deleted_(deleted) {}
  ~TCounted() override { ++deleted_; }

 private:
  int& deleted_;
};

TEST(Mdi, AClosedChildIsDeletedByTheLoopWhenItGoesOnClose) {
  TApplication app("Closing");
  auto* client = new TMDIClient;
  app.SetMainWindow(new TDecoratedMDIFrame("Plenora", 0, *client, true));
  ASSERT_TRUE(app.MainWindow->Create());
  int deleted = 0;
  auto* going = new TCounted(*client, "Smith", deleted);
  auto* kept = new TCounted(*client, "Jones", deleted);
  auto* early = new TCounted(*client, "Roy", deleted);
  going->SetDeleteOnClose(true);
  early->SetDeleteOnClose(true);
  for (TWindow* w : {static_cast<TWindow*>(going), static_cast<TWindow*>(kept), static_cast<TWindow*>(early)})
    ASSERT_TRUE(w->Create());
  going->PostMessage(WM_CLOSE);
  kept->PostMessage(WM_CLOSE);
  early->SendMessage(WM_CLOSE);
  delete early;  // condemned, then deleted by its owner: off the list
  EXPECT_EQ(deleted, 1);
  PostQuitMessage(0);
  app.MessageLoop();  // the closes, then the deletion before the quit is taken
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(client->GetActiveMDIChild(), nullptr);
  EXPECT_EQ(kept->HWindow, nullptr);  // closed, the object still there (its owner deletes it)
  app.MainWindow->Destroy();
}

TEST(Mdi, TheFramesWindowMenuAndItsCommands) {
  auto* client = new TMDIClient;
  TDecoratedMDIFrame frame("Plenora", 0, *client, true);
  frame.Attr.W = 600;
  frame.Attr.H = 400;
  ASSERT_TRUE(frame.Create());
  frame.ShowWindow(SW_SHOW);
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), window = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 24339, "&Close");
  AppendMenuA(window, MF_STRING, CM_CASCADECHILDREN, "C&ascade");
  AppendMenuA(window, MF_STRING, CM_TILECHILDREN, "&Tile");
  AppendMenuA(window, MF_STRING, CM_ARRANGEICONS, "Arrange &icons");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Window");
  EXPECT_EQ(TDecoratedMDIFrame::FindChildMenu(bar), window);
  ASSERT_TRUE(frame.SetMenu(bar));
  EXPECT_EQ(GetMenu(frame.HWindow), bar);
  auto* a = new TNote(*client, "Smith");
  auto* b = new TNote(*client, "Jones");
  ASSERT_TRUE(a->Create());
  ASSERT_TRUE(b->Create());
  EXPECT_EQ(Items(window).back(), "*&2 Jones");
  EXPECT_EQ(Items(file), (std::vector<std::string>{"&Close"}));
  // The list's command reaches the frame's default processing, which activates the child.
  frame.SendMessage(WM_COMMAND, 0xFF00);
  EXPECT_EQ(client->GetActiveMDIChild(), a);
  // The Window commands are the client's: tile puts the two side by side.
  frame.SendMessage(WM_COMMAND, CM_TILECHILDREN);
  RECT ra, rb;
  GetWindowRect(a->HWindow, &ra);
  GetWindowRect(b->HWindow, &rb);
  EXPECT_EQ(ra.top, rb.top);
  EXPECT_NE(ra.left, rb.left);
  QWidget* fw = pln::win::WindowFace(frame.HWindow);
  if (fw) {
    fw->window()->grab().save(PLN_SHOTS_DIR "/mdi_windowmenu.png");
    // The Window menu as it drops down: its commands, then the children with the active one checked.
    QMenuBar* menuBar = fw->window()->findChild<QMenuBar*>();
    ASSERT_TRUE(menuBar);
    for (QAction* act : menuBar->actions())
      if (act->menu() && act->text() == "&Window") {
        act->menu()->popup(QPoint(0, 0));
        QApplication::processEvents();
        QStringList texts;
        for (QAction* item : act->menu()->actions())
          if (!item->isSeparator()) texts << item->text() + (item->isChecked() ? "*" : "") + (item->isEnabled() ? "" : "~");
        EXPECT_EQ(texts.join("|"), "C&ascade|&Tile|Arrange &icons|&1 Smith*|&2 Jones");
        act->menu()->grab().save(PLN_SHOTS_DIR "/mdi_windowmenu_open.png");
        act->menu()->hide();
      }
  }
  frame.SendMessage(WM_COMMAND, CM_CLOSECHILDREN);
  EXPECT_EQ(client->GetActiveMDIChild(), nullptr);
  EXPECT_EQ(Items(window).size(), 3u);  // the list is gone with the children
  frame.Destroy();
}

}  // namespace
