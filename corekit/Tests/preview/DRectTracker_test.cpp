// The annotation tracker offscreen: handles, hit tests, drawing, and the drag loop fed with real (Qt) input
// on a window whose DC is in twips with y upwards, as a report page is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DDrawingRect.h"
#include "DRectTracker.h"
#include "DReportHost.h"
#include "owl/applicat.h"
#include "owl/framewin.h"
#include "owl/win/wingdi.h"
#include "win32/module.h"
#include "win32/resource.h"
#include "TempFolders.h"

namespace {

constexpr UINT kTakeCapture = WM_USER + 71;
constexpr UINT kDestroyPad = WM_USER + 72;

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
Offscreen g_offscreen;

// A window that takes the capture, or destroys another window, when told to by a posted message.
class Helper : public TWindow {
 public:
  using TWindow::TWindow;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kTakeCapture) {
      ::SetCapture(HWindow);
      return 0;
    }
    if (msg == kDestroyPad) {
      ::DestroyWindow(reinterpret_cast<HWND>(wParam));
      return 0;
    }
    return TWindow::WindowProc(msg, wParam, lParam);
  }
};

// A Windows folder of the test's own, so that the handle size comes from its win.ini alone.
class WindowsFolder {
 public:
  WindowsFolder() {
    const char* old = std::getenv("PLENORA_WINDIR");
    if (old) saved = old, hadSaved = true;
    path = folder.AsWindowsFolder().path();
  }
  ~WindowsFolder() {
    if (hadSaved) setenv("PLENORA_WINDIR", saved.c_str(), 1);
    else unsetenv("PLENORA_WINDIR");
  }
  pln::test::TempFolder folder{"plenora-tracker-"};
  std::string path;

 private:
  std::string saved;
  bool hadSaved = false;
};

class Tracker : public testing::Test {
 protected:
  Tracker() {
    main = new TFrameWindow(nullptr, "Tracker");
    main->Attr.W = 600;
    main->Attr.H = 500;
    pad = new TWindow(main, nullptr);
    pad->Attr.Style = WS_CHILD | WS_VISIBLE;
    pad->Attr.X = pad->Attr.Y = 0;
    pad->Attr.W = 500;
    pad->Attr.H = 400;
    helper = new Helper(main, nullptr);
    helper->Attr.Style = WS_CHILD | WS_VISIBLE;
    helper->Attr.X = 520;
    helper->Attr.W = helper->Attr.H = 20;
    EXPECT_TRUE(main->Create());
    main->ShowWindow(SW_SHOW);
    dc = GetDC(pad->HWindow);
    SetMapMode(dc, MM_TWIPS);  // 15 units a pixel, y upwards from the top-left corner
    // A diagonal line from (1500, -1500) to (4500, -4500): the tracker's rectangle is 2 units inside it.
    line = std::make_unique<DLineRect>(1500, -1500, static_cast<HPEN>(GetStockObject(BLACK_PEN)), 0);
    line->AddEndPoint(4500, -4500);
  }
  ~Tracker() override {
    ReleaseDC(pad->HWindow, dc);
    main->Destroy();
    delete main;
  }

  QWidget* Face() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && t->windowTitle() == QStringLiteral("Tracker")) return t;
    return nullptr;
  }
  // The pad's pixel of a logical point, and back.
  POINT Device(POINT logical) {
    LPtoDP(dc, &logical, 1);
    return logical;
  }
  POINT Logical(POINT device) {
    DPtoLP(dc, &device, 1);
    return device;
  }
  // Mouse input queued in Qt, as the user gives it: it reaches the window that holds the capture.
  void PostMouse(QEvent::Type type, POINT device) {
    POINT g = device;
    ClientToScreen(pad->HWindow, &g);
    QPointF global(g.x, g.y);
    Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QApplication::postEvent(Face(), new QMouseEvent(type, global, global, button, buttons, Qt::NoModifier));
  }
  void PostKey(Qt::Key key) {
    QApplication::postEvent(Face(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QApplication::postEvent(Face(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
  }
  // Presses at the logical point, moves the mouse by (dx, dy) pixels and releases it there.
  int Drag(DRectTracker& t, POINT from, int dx, int dy, int allowInvert = 1) {
    POINT d = Device(from);
    PostMouse(QEvent::MouseMove, POINT{d.x + dx / 2, d.y + dy / 2});
    PostMouse(QEvent::MouseMove, POINT{d.x + dx, d.y + dy});
    PostMouse(QEvent::MouseButtonRelease, POINT{d.x + dx, d.y + dy});
    return t.Track(pad->HWindow, Logical(d), allowInvert);
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  static void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
  }

  WindowsFolder windows;
  TApplication app{"Plenora tracker test"};
  TFrameWindow* main;
  TWindow* pad;
  Helper* helper;
  HDC dc;
  std::unique_ptr<DLineRect> line;
};

TEST_F(Tracker, SitsTwoUnitsInsideItsDrawingWithHandlesOutsideAHatchedBorder) {
  DRectTracker t(line.get(), dc, 22, 1);
  ExpectRect(t.GetBounds(), 1502, -1502, 4498, -4498);
  EXPECT_EQ(DRectTracker::HandleSize(), 50);  // no oleinplaceborderwidth in the profile
  EXPECT_EQ(t.GetHandleMask(), 0xFFu);
  RECT r;
  t.GetTrueRect(&r);
  ExpectRect(r, 1452, -1452, 4548, -4548);
  // The corner handles lie outside the rectangle, touching its outline; the edge handles are centred.
  t.GetHandleRect(0, &r);
  ExpectRect(r, 1452, -1452, 1502, -1502);
  t.GetHandleRect(2, &r);
  ExpectRect(r, 4498, -4498, 4548, -4548);
  t.GetHandleRect(4, &r);
  EXPECT_EQ(r.left, 1452 + (3096 - 50) / 2);
  EXPECT_EQ(r.top, -1452);
  // Hits: the handles, the middle near the rectangle, nothing on the far part of the border.
  t.GetHandleRect(5, &r);
  EXPECT_EQ(t.HitTest(Centre(r)), 5);
  EXPECT_EQ(t.HitTest(POINT{3000, -3000}), DRectTracker::hitMiddle);
  EXPECT_EQ(t.HitTest(POINT{2500, -1502 + 9}), DRectTracker::hitMiddle);
  EXPECT_EQ(t.HitTest(POINT{2500, -1502 + 30}), DRectTracker::hitNothing);
  EXPECT_EQ(t.HitTest(POINT{1000, -3000}), DRectTracker::hitNothing);
  EXPECT_EQ(t.Hit(1452, -1452), 1);  // edges included
  EXPECT_EQ(t.Hit(1451, -1452), 0);
  EXPECT_EQ(DRectTracker::InUse(), 1);
}

TEST_F(Tracker, TheHandleSizeComesFromTheWindowsProfile) {
  std::ofstream(windows.path + "/win.ini") << "[windows]\noleinplaceborderwidth=80\n";
  DRectTracker t(line.get(), dc, 22, 1);
  EXPECT_EQ(DRectTracker::HandleSize(), 80);
  RECT r;
  t.GetTrueRect(&r);
  ExpectRect(r, 1422, -1422, 4578, -4578);
}

TEST_F(Tracker, ANarrowDrawingShowsOnlyTheHandlesThatFit) {
  struct Case {
    int width, height;
    unsigned mask;
  } cases[] = {
      {100, 100, 0x0F},    // narrower than three handles both ways: the corners
      {100, 3000, 0xAF},   // the left and right edge handles
      {3000, 100, 0x5F},   // the top and bottom ones
      {158, 158, 0x0F},    // the tracker is 4 units smaller: 154 - 150 < 5
      {159, 159, 0xFF},
  };
  for (const Case& c : cases) {
    DLineRect d(0, 0, nullptr, 0);
    d.AddEndPoint(c.width, -c.height);
    DRectTracker t(&d, dc, 22, 1);
    EXPECT_EQ(t.GetHandleMask(), c.mask) << c.width << " x " << c.height;
  }
  // Without outside handles a small drawing gets handles half its smaller side.
  DLineRect small(0, 0, nullptr, 0);
  small.AddEndPoint(64, -1000);
  DRectTracker inside(&small, dc, 8 | 2, 1);
  EXPECT_EQ(inside.GetHandleSize(), 30);
}

TEST_F(Tracker, HandlesMirrorThroughTheInvertedAxes) {
  DRectTracker t(line.get(), dc, 22, 1);
  // The table's columns: as given, x inverted, y inverted, both.
  const int expected[8][4] = {{0, 1, 3, 2}, {1, 0, 2, 3}, {2, 3, 1, 0}, {3, 2, 0, 1},
                              {4, 4, 6, 6}, {5, 7, 5, 7}, {6, 6, 4, 4}, {7, 5, 7, 5}};
  for (int mode = 0; mode < 4; ++mode) {
    RECT r = t.GetBounds();
    DRectTracker m(t);
    // Mirror by inflating past the opposite edge.
    if (mode & 1) m.Inflate(-(r.right - r.left), 0);
    if (mode & 2) m.Inflate(0, -(r.top - r.bottom));
    EXPECT_EQ(m.GetBounds().right < m.GetBounds().left, (mode & 1) != 0);
    EXPECT_EQ(m.GetBounds().top < m.GetBounds().bottom, (mode & 2) != 0);
    for (int h = 0; h < 8; ++h) EXPECT_EQ(m.NormalizeHit(h), expected[h][mode]) << "handle " << h << " mode " << mode;
    EXPECT_EQ(m.NormalizeHit(-1), -1);
    EXPECT_EQ(m.NormalizeHit(8), 8);
  }
}

TEST_F(Tracker, DrawsAHatchedBorderAndBlackHandlesOutsideTheRectangle) {
  DRectTracker t(line.get(), nullptr, 22, 1);
  // Drawn on an image in the same mapping: white outside the true rectangle, black in a corner handle.
  HDC image = CreateCompatibleDC(dc);
  HBITMAP bits = CreateCompatibleBitmap(dc, 400, 400);
  HGDIOBJ old = SelectObject(image, bits);
  SetMapMode(image, MM_TWIPS);
  RECT all{0, 0, 6000, -6000};
  FillRect(image, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  t.Draw(image);
  auto pixel = [&](POINT p) { return GetPixel(image, p.x, p.y) & 0xFFFFFF; };
  EXPECT_EQ(pixel(POINT{1477, -1477}), 0u);         // in handle 0
  EXPECT_EQ(pixel(POINT{4523, -4523}), 0u);         // in handle 2
  EXPECT_EQ(pixel(POINT{1000, -1000}), 0xFFFFFFu);  // outside the true rectangle
  EXPECT_EQ(pixel(POINT{3000, -3000}), 0xFFFFFFu);  // inside: nothing is drawn over the drawing
  // The border band between two handles holds both colours of the hatch.
  int black = 0, white = 0;
  for (int x = 1800; x < 2600; x += 15) {
    POINT p = {x, -1475};
    (pixel(p) == 0 ? black : white) += 1;
  }
  EXPECT_GT(black, 0);
  EXPECT_GT(white, 0);
  const RECT before = t.GetBounds();
  for (int i = 0; i < 20; ++i) t.Draw(image);  // drawing changes nothing
  ExpectRect(t.GetBounds(), before.left, before.top, before.right, before.bottom);
  SelectObject(image, old);
  DeleteObject(bits);
  DeleteDC(image);
}

TEST_F(Tracker, DraggingTheMiddleMovesTheRectangleAndRedrawsTheDrawingInIt) {
  DRectTracker t(line.get(), dc, 22, 1);
  const RECT r = t.GetBounds();
  ASSERT_EQ(Drag(t, POINT{3000, -3000}, 30, 20), 1);  // 30 pixels right, 20 down
  ExpectRect(t.GetBounds(), r.left + 450, r.top - 300, r.right + 450, r.bottom - 300);
  // The drawing now fills the tracker's rectangle.
  ExpectRect(line->GetBounds(), r.left + 450, r.top - 300, r.right + 450, r.bottom - 300);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Tracker, ACornerDraggedAcrossTheOppositeOneTurnsTheRectangleInsideOut) {
  DRectTracker t(line.get(), dc, 22, 1);
  RECT h;
  t.GetHandleRect(2, &h);
  const RECT r = t.GetBounds();
  // The bottom-right corner 300 pixels left and up: past the top-left corner (200 pixels away).
  ASSERT_EQ(Drag(t, Centre(h), -300, -300), 1);
  const RECT n = t.GetBounds();
  EXPECT_EQ(n.left, r.left);
  EXPECT_EQ(n.top, r.top);
  EXPECT_LT(n.right, n.left);
  EXPECT_GT(n.bottom, n.top);
  // The handle dragged is now the top-left one: its square and its cursor follow.
  EXPECT_EQ(t.NormalizeHit(2), 0);
  t.GetHandleRect(2, &h);
  EXPECT_LE(h.right, n.right);
  EXPECT_EQ(t.HitTest(Centre(h)), 2);
  // Without inverting the corner stops at the minimum size, measured from the fixed corner.
  line = std::make_unique<DLineRect>(1500, -1500, nullptr, 0);
  line->AddEndPoint(4500, -4500);
  DRectTracker s(line.get(), dc, 22, 1);
  s.GetHandleRect(2, &h);
  ASSERT_EQ(Drag(s, Centre(h), -300, -300, 0), 1);
  ExpectRect(s.GetBounds(), r.left, r.top, r.left + 100, r.top - 100);
}

TEST_F(Tracker, AnyKeyCancelsTheDragButAHeldModifierDoesNot) {
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape}) {
    DRectTracker t(line.get(), dc, 22, 1);
    const RECT r = t.GetBounds();
    POINT d = Device(POINT{3000, -3000});
    PostMouse(QEvent::MouseMove, POINT{d.x + 40, d.y});
    PostKey(key);
    PostMouse(QEvent::MouseMove, POINT{d.x + 60, d.y});  // after the loop: not the tracker's
    EXPECT_EQ(t.Track(pad->HWindow, Logical(d), 1), 0);
    ExpectRect(t.GetBounds(), r.left, r.top, r.right, r.bottom);
    EXPECT_EQ(line->GetLeft(), 1500);
    EXPECT_EQ(GetCapture(), nullptr);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  DRectTracker t(line.get(), dc, 22, 1);
  const RECT r = t.GetBounds();
  POINT d = Device(POINT{3000, -3000});
  PostMouse(QEvent::MouseMove, POINT{d.x + 20, d.y});
  PostKey(Qt::Key_Control);
  PostMouse(QEvent::MouseMove, POINT{d.x + 40, d.y});
  PostMouse(QEvent::MouseButtonRelease, POINT{d.x + 40, d.y});
  EXPECT_EQ(t.Track(pad->HWindow, Logical(d), 1), 1);
  EXPECT_EQ(t.GetBounds().left, r.left + 600);
}

TEST_F(Tracker, TheDragEndsWhenTheWindowLosesTheCaptureOrGoesAway) {
  DRectTracker t(line.get(), dc, 22, 1);
  const RECT r = t.GetBounds();
  POINT d = Device(POINT{3000, -3000});
  PostMouse(QEvent::MouseMove, POINT{d.x + 40, d.y});
  helper->PostMessage(kTakeCapture);
  EXPECT_EQ(t.Track(pad->HWindow, Logical(d), 1), 0);
  ExpectRect(t.GetBounds(), r.left, r.top, r.right, r.bottom);
  EXPECT_EQ(GetCapture(), helper->HWindow);  // the other window keeps what it took
  ReleaseCapture();
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  // The window destroyed in the middle of the drag.
  helper->PostMessage(kDestroyPad, reinterpret_cast<WPARAM>(pad->HWindow));
  EXPECT_EQ(t.Track(pad->HWindow, Logical(d), 1), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(IsWindow(pad->HWindow));
  EXPECT_EQ(line->GetLeft(), 1500);
}

// The hot spot of one of corekit's cursor resources, from its group's first image; (-1, -1) when it is
// missing or not a 32 x 32 monochrome image.
POINT HotSpot(HMODULE module, int id) {
  HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(id), RT_GROUP_CURSOR);
  if (!group || SizeofResource(module, group) < 20) return POINT{-1, -1};
  const auto* g = static_cast<const unsigned char*>(LockResource(LoadResource(module, group)));
  auto u16 = [](const unsigned char* p) { return p[0] | p[1] << 8; };
  if (u16(g + 6) != 32 || u16(g + 8) != 64 || u16(g + 12) != 1) return POINT{-1, -1};
  HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(u16(g + 18)), RT_CURSOR);
  if (!image) return POINT{-1, -1};
  const auto* c = static_cast<const unsigned char*>(LockResource(LoadResource(module, image)));
  return POINT{u16(c), u16(c + 2)};
}

TEST_F(Tracker, TheCursorsAreCorekitsOwnWithTheirHotSpots) {
  // The preview's library, which holds the tracker.
  HMODULE corekit = pln::ModuleFromAddress(reinterpret_cast<const void*>(&DReportHost::Current));
  ASSERT_NE(corekit, nullptr);
  const struct {
    int id, x, y;
  } cursors[] = {{2, 6, 0},     {3, 0, 0},     {4, 16, 16},   {100, 15, 15}, {101, 15, 15},
                 {102, 15, 15}, {103, 15, 15}, {104, 15, 15}, {105, 0, 0}};
  for (const auto& c : cursors) {
    POINT hot = HotSpot(corekit, c.id);
    EXPECT_EQ(hot.x, c.x) << "cursor " << c.id;
    EXPECT_EQ(hot.y, c.y) << "cursor " << c.id;
  }
  // The tracker's table: one cursor per direction, shared by the opposite handles.
  DRectTracker t(line.get(), dc, 22, 1);
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(DRectTracker::Cursor(i), nullptr) << i;
    for (LPCSTR system : {IDC_ARROW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS, IDC_SIZEWE, IDC_SIZEALL})
      EXPECT_NE(DRectTracker::Cursor(i), LoadCursorA(nullptr, system));
  }
  EXPECT_EQ(DRectTracker::Cursor(0), DRectTracker::Cursor(2));
  EXPECT_EQ(DRectTracker::Cursor(1), DRectTracker::Cursor(3));
  EXPECT_EQ(DRectTracker::Cursor(4), DRectTracker::Cursor(6));
  EXPECT_EQ(DRectTracker::Cursor(5), DRectTracker::Cursor(7));
  EXPECT_NE(DRectTracker::Cursor(0), DRectTracker::Cursor(1));
  EXPECT_NE(DRectTracker::Cursor(8), DRectTracker::Cursor(9));
  // Over a handle the mouse shows its direction; turned inside out on x, the bottom-right corner's is the
  // rising diagonal.
  RECT h;
  t.GetHandleRect(2, &h);
  EXPECT_EQ(t.SetCursor(Centre(h)), 1);
  EXPECT_EQ(GetCursor(), DRectTracker::Cursor(0));
  EXPECT_EQ(t.SetCursor(POINT{3000, -3000}), 1);
  EXPECT_EQ(GetCursor(), DRectTracker::Cursor(8));
  EXPECT_EQ(t.SetCursor(POINT{1000, -1000}), 0);
  DRectTracker m(t);
  const RECT r = m.GetBounds();
  m.Inflate(-(r.right - r.left), 0);
  m.GetHandleRect(2, &h);
  EXPECT_EQ(m.SetCursor(Centre(h)), 1);
  EXPECT_EQ(GetCursor(), DRectTracker::Cursor(3));
}

TEST_F(Tracker, ARubberBandRunsFromThePressToTheRelease) {
  DRectTracker t(line.get(), dc, 22, 1);
  const POINT from = Logical(POINT{20, 20});
  PostMouse(QEvent::MouseMove, POINT{60, 40});
  PostMouse(QEvent::MouseMove, POINT{120, 80});
  PostMouse(QEvent::MouseButtonRelease, POINT{120, 80});
  EXPECT_EQ(t.TrackRubberBand(pad->HWindow, from, 1), 1);
  ExpectRect(t.GetBounds(), 300, -300, 1800, -1200);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Tracker, TheWindowsCursorMessageSetsTheCursorOfTheHandleUnderTheMouse) {
  DRectTracker t(line.get(), dc, 22, 1);
  RECT h;
  t.GetHandleRect(5, &h);
  POINT at = Device(Centre(h));
  ClientToScreen(pad->HWindow, &at);
  SetCursorPos(at.x, at.y);
  POINT back;
  GetCursorPos(&back);
  ASSERT_TRUE(back.x == at.x && back.y == at.y) << "the platform does not move the pointer";
  EXPECT_EQ(t.SetCursor(pad->HWindow, HTCAPTION), 0);
  EXPECT_EQ(t.SetCursor(pad->HWindow, HTCLIENT), 1);
  EXPECT_EQ(GetCursor(), DRectTracker::Cursor(5));
  at = Device(POINT{100, -100});
  ClientToScreen(pad->HWindow, &at);
  SetCursorPos(at.x, at.y);
  EXPECT_EQ(t.SetCursor(pad->HWindow, HTCLIENT), 0);  // outside the tracker
}

TEST_F(Tracker, SharedObjectsLiveWhileATrackerDoes) {
  {
    DRectTracker a(line.get(), dc, 22, 1);
    DRectTracker b(a);
    EXPECT_EQ(DRectTracker::InUse(), 2);
    std::unique_ptr<DRect> c(b.Clone());
    EXPECT_EQ(DRectTracker::InUse(), 3);
    EXPECT_EQ(static_cast<DRectTracker*>(c.get())->GetTarget(), line.get());
  }
  EXPECT_EQ(DRectTracker::InUse(), 0);
  // A new tracker makes them again and draws with them.
  DRectTracker again(line.get(), dc, 22, 1);
  EXPECT_EQ(DRectTracker::InUse(), 1);
  EXPECT_EQ(DRectTracker::HandleSize(), 50);
}

}  // namespace
