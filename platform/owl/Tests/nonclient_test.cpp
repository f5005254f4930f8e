// Static controls painting through a subclass, and the frame and caption this layer draws for a window that
// draws into its window DC: its face, hit test, non-client mouse input and caption buttons.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "owl/win/wingdi.h"
#include "owl/win/winuser.h"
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
}

QWidget* Face(HWND h) { return pln::win::FromHandle(h)->face; }
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
QRgb Sys(int index) {
  DWORD c = GetSysColor(index);
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFF;
}
void Save(const QImage& image, const char* name) {
  QDir().mkpath(PLN_SHOTS_DIR);
  image.save(QString::fromLatin1(PLN_SHOTS_DIR "/") + QString::fromLatin1(name));
}

HWND Host() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "StaticHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "StaticHost", "Host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                         nullptr);
}

// ---- statics ----

WNDPROC g_staticProc = nullptr;
int g_paints = 0;

// Paints the control red itself.
LRESULT CALLBACK RedStatic(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    ++g_paints;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    EndPaint(h, &ps);
    return 0;
  }
  return CallWindowProcA(g_staticProc, h, m, w, l);
}

// Counts the paints and leaves them to the control.
LRESULT CALLBACK PassingStatic(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) ++g_paints;
  return CallWindowProcA(g_staticProc, h, m, w, l);
}

TEST(StaticPaint, ASubclassedStaticPaintsThroughItsProcedureAndItsDefaultDrawsTheText) {
  HWND host = Host();
  auto make = [&](int y) {
    return CreateWindowExA(0, "Static", "Label", WS_CHILD | WS_VISIBLE, 10, y, 80, 20, host, nullptr, nullptr, nullptr);
  };
  HWND red = make(5), passing = make(35);
  make(65);  // the same label, not subclassed
  g_staticProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(red, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RedStatic)));
  SetWindowLongPtrA(passing, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PassingStatic));
  g_paints = 0;
  QImage shot = Face(host)->grab().toImage();
  Save(shot, "static_subclassed.png");
  EXPECT_EQ(g_paints, 2);  // the plain one is painted by the layer alone
  EXPECT_EQ(At(shot, 50, 15), qRgb(255, 0, 0) & 0xFFFFFF);
  // Handed on, the paint is the layer's own: the same pixels as the plain label's.
  EXPECT_EQ(shot.copy(10, 35, 80, 20), shot.copy(10, 65, 80, 20));
  bool ink = false;
  for (int x = 10; x < 90 && !ink; ++x)
    for (int y = 35; y < 55 && !ink; ++y) ink = At(shot, x, y) != Sys(COLOR_BTNFACE);
  EXPECT_TRUE(ink);
  DestroyWindow(host);
}

// ---- the frame this layer draws ----

std::vector<MSG> g_nc;
bool g_drawMark = true;

// Draws a green mark into its caption after the default frame, as a program's own caption button.
LRESULT CALLBACK CaptionProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_NCHITTEST:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCMOUSEMOVE:
    case WM_SYSCOMMAND:
    case WM_NCPAINT: g_nc.push_back(MSG{h, m, w, l, 0, {}}); break;
    default: break;
  }
  LRESULT r = DefWindowProcA(h, m, w, l);
  if ((m == WM_NCPAINT || m == WM_NCACTIVATE) && g_drawMark) {
    HDC dc = GetDCEx(h, nullptr, DCX_WINDOW | DCX_CACHE);
    RECT mark{40, 6, 52, 18};
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(dc, &mark, green);
    DeleteObject(green);
    ReleaseDC(h, dc);
  }
  return r;
}

HWND CaptionWindow(DWORD style) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CaptionProc;
    wc.lpszClassName = "CaptionDrawn";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "CaptionDrawn", "Drawn caption", style, 100, 80, 240, 160, nullptr, nullptr, nullptr,
                         nullptr);
}

bool Logged(UINT message, WPARAM wParam) {
  for (const MSG& m : g_nc)
    if (m.message == message && m.wParam == wParam) return true;
  return false;
}

TEST(OwnFrame, TheWindowManagerIsOfferedOnlyWhatTheStylesAllow) {
  using namespace pln::win;
  struct Case {
    DWORD style;
    unsigned functions;
  } cases[] = {
      // A modal dialog (caption and system menu): move and close, no minimise, maximise or resize.
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kWmMove | kWmClose},
      // A sizable dialog with a minimise box.
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, kWmMove | kWmClose | kWmResize | kWmMinimize},
      // A main window: everything.
      {WS_OVERLAPPEDWINDOW, kWmMove | kWmClose | kWmResize | kWmMinimize | kWmMaximize},
      // Boxes without a system menu have no close and no caption buttons.
      {WS_POPUP | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, kWmMove},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowManagerFunctions(c.style), c.functions) << std::hex << c.style;
}

TEST(OwnFrame, AWindowDrawingIntoItsWindowDCGetsAFrameOfTheLayersWithItsDrawingInTheCaption) {
  g_drawMark = false;
  HWND h = CaptionWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME);
  HWND child = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 10, h, nullptr, nullptr, nullptr);
  ShowWindow(h, SW_SHOW);
  Pump();
  pln::win::Wnd* w = pln::win::FromHandle(h);
  int frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  // The desktop's frame first: the face is the client area.
  EXPECT_FALSE(w->ownFrame);
  EXPECT_EQ(Face(h)->geometry(), QRect(100 + frame, 80 + frame + caption, 240 - 2 * frame, 160 - 2 * frame - caption));
  g_drawMark = true;
  HDC dc = GetWindowDC(h);
  ReleaseDC(h, dc);
  ASSERT_TRUE(w->ownFrame);
  g_nc.clear();
  // Now the face is the whole window, the client keeps its place on the screen and the children theirs in it.
  EXPECT_EQ(Face(h)->geometry(), QRect(100, 80, 240, 160));
  EXPECT_EQ(Face(child)->geometry().topLeft(), QPoint(frame + 5, frame + caption + 5));
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  EXPECT_EQ(origin.x, 100 + frame);
  EXPECT_EQ(origin.y, 80 + frame + caption);
  SetActiveWindow(h);
  QImage shot = Face(h)->grab().toImage();
  Save(shot, "own_frame.png");
  EXPECT_TRUE(Logged(WM_NCPAINT, 1));  // asked for at the paint after the change
  EXPECT_EQ(At(shot, 100, 10), Sys(COLOR_ACTIVECAPTION));
  EXPECT_EQ(At(shot, 45, 12), qRgb(0, 200, 0) & 0xFFFFFF);  // the program's drawing
  EXPECT_EQ(At(shot, 1, 80), Sys(COLOR_BTNHIGHLIGHT));       // the raised edge
  EXPECT_EQ(At(shot, 239, 80), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(At(shot, 120, 100), Sys(COLOR_BTNFACE));          // the client area
  RECT close, max, min;
  pln::win::CaptionButtons(w, 240, close, max, min);
  EXPECT_EQ(close.right, 240 - frame - 2);
  EXPECT_EQ(max.right, 0);  // no boxes without their styles
  EXPECT_EQ(At(shot, close.left + 1, close.top + 1), Sys(COLOR_BTNHIGHLIGHT));
  // Inactive, the caption takes the inactive colour and the program draws again.
  SendMessageA(h, WM_NCACTIVATE, FALSE, 0);
  shot = Face(h)->grab().toImage();
  EXPECT_EQ(At(shot, 100, 10), Sys(COLOR_INACTIVECAPTION));
  EXPECT_EQ(At(shot, 45, 12), qRgb(0, 200, 0) & 0xFFFFFF);
  DestroyWindow(h);
}

TEST(OwnFrame, SwitchedBeforeItShowsTheWindowDrawsItsFrameWhenShownAndAgainForANewCaption) {
  g_drawMark = true;
  HWND h = CaptionWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  HDC dc = GetDCEx(h, nullptr, DCX_WINDOW);
  ReleaseDC(h, dc);
  ASSERT_TRUE(pln::win::FromHandle(h)->ownFrame);
  g_nc.clear();
  ShowWindow(h, SW_SHOW);
  QImage shot = Face(h)->grab().toImage();
  EXPECT_EQ(shot.size(), QSize(240, 160));
  EXPECT_TRUE(Logged(WM_NCPAINT, 1));
  EXPECT_EQ(At(shot, 45, 12), qRgb(0, 200, 0) & 0xFFFFFF);
  RECT close, max, min;
  pln::win::CaptionButtons(pln::win::FromHandle(h), 240, close, max, min);
  ASSERT_GT(min.right, min.left);  // both boxes, the maximize box greyed
  QImage title = shot.copy(60, 3, 100, 18);
  g_nc.clear();
  SetWindowTextA(h, "Another caption");
  shot = Face(h)->grab().toImage();
  Save(shot, "own_frame_boxes.png");
  EXPECT_TRUE(Logged(WM_NCPAINT, 1));
  EXPECT_NE(shot.copy(60, 3, 100, 18), title);
  DestroyWindow(h);
}

LRESULT CALLBACK PaintAsksWindowDC(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    ReleaseDC(h, GetWindowDC(h));
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

TEST(OwnFrame, AWindowDCAskedWhilePaintingSwitchesTheFrameAfterThePaint) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PaintAsksWindowDC;
  wc.lpszClassName = "PaintAsksWindowDC";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "PaintAsksWindowDC", "Late", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 200, 120,
                           nullptr, nullptr, nullptr, nullptr);
  Face(h)->grab();
  EXPECT_FALSE(pln::win::FromHandle(h)->ownFrame);
  Pump();
  EXPECT_TRUE(pln::win::FromHandle(h)->ownFrame);
  EXPECT_EQ(Face(h)->geometry(), QRect(50, 50, 200, 120));
  DestroyWindow(h);
}

TEST(OwnFrame, TheHitTestFollowsTheFrameCaptionAndButtons) {
  g_drawMark = false;
  HWND h = CaptionWindow(WS_OVERLAPPEDWINDOW);
  pln::win::Wnd* w = pln::win::FromHandle(h);
  int f = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  RECT close, max, min;
  pln::win::CaptionButtons(w, 240, close, max, min);
  EXPECT_EQ(max.right, close.left - 2);
  EXPECT_EQ(min.right, max.left);
  struct Case {
    int x, y;
    LRESULT hit;
  } cases[] = {
      {120, 100, HTCLIENT},   {120, f + 4, HTCAPTION},     {close.left + 2, close.top + 2, HTCLOSE},
      {max.left + 2, max.top + 2, HTMAXBUTTON},            {min.left + 2, min.top + 2, HTMINBUTTON},
      {0, 80, HTLEFT},        {239, 80, HTRIGHT},          {120, 0, HTTOP},
      {120, 159, HTBOTTOM},   {0, 0, HTTOPLEFT},           {239, 159, HTBOTTOMRIGHT},
      {-1, 80, HTNOWHERE},    {120, f + caption + 1, HTCLIENT},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 80 + c.y)), c.hit) << c.x << "," << c.y;
  DestroyWindow(h);
}

TEST(OwnFrame, MouseInputOverTheFrameArrivesAsNonClientMessagesAndTheCloseButtonCloses) {
  g_drawMark = true;
  HWND h = CaptionWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_VISIBLE);
  HDC dc = GetWindowDC(h);
  ReleaseDC(h, dc);
  Pump();
  pln::win::Wnd* w = pln::win::FromHandle(h);
  ASSERT_TRUE(w->ownFrame);
  g_nc.clear();
  QTest::mouseClick(Face(h), Qt::LeftButton, {}, QPoint(100, 10));
  Pump();
  ASSERT_TRUE(Logged(WM_NCLBUTTONDOWN, HTCAPTION));
  EXPECT_TRUE(Logged(WM_NCLBUTTONUP, HTCAPTION));
  for (const MSG& m : g_nc)
    if (m.message == WM_NCLBUTTONDOWN) {
      EXPECT_EQ(GET_X_LPARAM(m.lParam), 200);  // screen coordinates
      EXPECT_EQ(GET_Y_LPARAM(m.lParam), 90);
    }
  // Inside the client area the click is the client's.
  g_nc.clear();
  QTest::mouseClick(Face(h), Qt::LeftButton, {}, QPoint(100, 100));
  Pump();
  EXPECT_FALSE(Logged(WM_NCLBUTTONDOWN, HTCLIENT));
  RECT close, max, min;
  pln::win::CaptionButtons(w, 240, close, max, min);
  QPoint onClose((close.left + close.right) / 2, (close.top + close.bottom) / 2);
  // Pressed, moved off and let go elsewhere: nothing closes.
  QTest::mousePress(Face(h), Qt::LeftButton, {}, onClose);
  QTest::mouseRelease(Face(h), Qt::LeftButton, {}, QPoint(100, 10));
  Pump();
  EXPECT_TRUE(IsWindow(h));
  g_nc.clear();
  QTest::mouseClick(Face(h), Qt::LeftButton, {}, onClose);
  Pump();
  EXPECT_TRUE(Logged(WM_SYSCOMMAND, SC_CLOSE));
  EXPECT_FALSE(IsWindow(h));
}

}  // namespace
