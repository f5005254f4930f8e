/*
 * Draws a scrollable row of tabs and tells the parent window when a click picks one. Tab widths
 * are known only while drawing, so a mouse press just stores its x in pendingClick and
 * invalidates; Paint then finds the tab under it, notifies the parent and moves the selection.
 * Paint also works out lastVisible, which MoveFromRight relies on to stop scrolling. The arrow
 * buttons scroll on the press itself, while mouse move and release only keep their pressed look
 * right.
 */
#include "DTabBar.h"

#include <cstring>

#include "DReportWindow.h"
#include "owl/dc.h"
#include "owl/win/wingdi.h"

void DTabDatum::SetText(const char* t) {
  // strncpy adds no terminator when the text fills the buffer, hence the explicit zero in the last
  // byte. Null gives an empty label.
  std::strncpy(text, t ? t : "", sizeof text - 1);
  text[sizeof text - 1] = '\0';
}

int DTabDatum::Draw(HDC dc, int x, int h) {
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  const int right = x + size.cx + 16;
  // The sides slant 3 pixels past x and right, so neighbours overlap. With x = 20 and text 40
  // wide, right is 76: the top runs from 23 to 73, the bottom from 17 to 79.
  POINT shape[] = {{x + 3, 1}, {right - 3, 1}, {right + 3, h - 1}, {x - 3, h - 1}};
  Polygon(dc, shape, 4);
  RECT r{x, 2, right, h - 1};
  DrawTextA(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  return right;
}

DEFINE_RESPONSE_TABLE1(DTabBar, TWindow)
  EV_WM_LBUTTONDOWN,
  EV_WM_LBUTTONUP,
  EV_WM_MOUSEMOVE,
END_RESPONSE_TABLE;

DTabBar::DTabBar(TWindow* parent, int x, int y, int w, int h, TModule* module) : TWindow(parent, "", module) {
  Attr.Style = WS_CHILD;  // hidden until the frame shows it
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
  tabs.reserve(5);
}

DTabBar::~DTabBar() {
  for (DTabDatum* t : tabs) delete t;
}

void DTabBar::AddTab(const char* text, int id) { tabs.push_back(new DTabDatum(text, id)); }

void DTabBar::SelectTab(int id) {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]->GetId() == id) {
      // Unlike a click, this sends the parent no message. An unknown id leaves the selection as it
      // was.
      selected = static_cast<int>(i);
      if (HWindow) Invalidate();
      return;
    }
}

int DTabBar::GetSelectedTab() { return selected >= 0 && selected < NumTabs() ? tabs[selected]->GetId() : -1; }

void DTabBar::MoveFromLeft() {
  if (firstVisible > 0) {
    --firstVisible;
    if (HWindow) Invalidate();
  }
}

void DTabBar::MoveFromRight() {
  if (!lastVisible) {
    ++firstVisible;
    if (HWindow) Invalidate();
  }
}

void DTabBar::Notify(int id, bool on) {
  if (TWindow* parent = GetParentO())
    if (parent->GetHandle())
      parent->SendMessage(WMU_TABSELECTED, 0, static_cast<LPARAM>((id & 0xFFFF) | (on ? 0x10000 : 0)));
}

void DTabBar::DrawButton(HDC dc, int size, int left, bool pressed) {
  RECT r{left, 0, left + size, size};
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, GetStockObject(pressed ? BLACK_PEN : WHITE_PEN));
  MoveToEx(dc, left + 1, size - 2, nullptr);
  LineTo(dc, left + 1, 1);
  LineTo(dc, left + size - 1, 1);
  if (!pressed) {
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, left + size - 2, 1, nullptr);
    LineTo(dc, left + size - 2, size - 2);
    LineTo(dc, left, size - 2);
  }
  SelectObject(dc, old);
  DrawArrow(dc, size, left, left == 0, pressed);
}

void DTabBar::DrawArrow(HDC dc, int size, int left, bool pointsLeft, bool pressed) {
  const int c = size / 2 + (pressed ? 1 : 0), a = size / 5, t = size / 10;
  const int base = left - 1 + c + (pointsLeft ? 0 : 1);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  const int tip = pointsLeft ? base - a : base + a;
  POINT head[] = {{base, c - a}, {base, c + a}, {tip, c}};
  Polygon(dc, head, 3);
  const int far = pointsLeft ? base + a : base - a;
  // Rectangle leaves out its right and bottom edges, hence the + 1 on both.
  Rectangle(dc, std::min(base, far), c - t, std::max(base, far) + 1, c + t + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

void DTabBar::Paint(TDC& tdc, bool, TRect&) {
  HDC dc = tdc;
  RECT client;
  ::GetClientRect(HWindow, &client);
  const int h = client.bottom, right = client.right;
  // RestoreDC later puts the old pen and brush back, so that ours are no longer selected when they
  // are deleted.
  const int saved = SaveDC(dc);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_SCROLLBAR));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  RECT back{client.left, client.top - 1, right, client.bottom};
  FillRect(dc, &back, brush);
  // The first h pixels are kept free for the left arrow button, a square as wide as the bar is
  // high.
  int x = h + 3, selectedX = -1, lastDrawn = firstVisible - 1;
  bool cut = false;
  for (int i = firstVisible; i < NumTabs() && x < right; ++i) {
    if (i == selected) selectedX = x;
    const int end = tabs[i]->Draw(dc, x, h);
    if (pendingClick >= 0 && x < pendingClick && pendingClick <= end) {
      // SendMessage returns only after the parent has handled it, and selected still holds the old
      // index during both calls.
      if (selected >= 0 && selected < NumTabs()) Notify(tabs[selected]->GetId(), false);
      Notify(tabs[i]->GetId(), true);
      selected = i;
      selectedX = x;
      pendingClick = -1;
    }
    lastDrawn = i;
    cut = end >= right;
    x = end;
  }
  // With no tabs lastDrawn is -1, which equals NumTabs() - 1, so no right button appears.
  lastVisible = lastDrawn == NumTabs() - 1 && !cut;
  pendingClick = -1;
  // Drawn again last, the selected tab covers its neighbours' slanted edges. The height h + 1 puts
  // its bottom line just outside the client area, so the tab looks open below.
  if (selected >= firstVisible && selected <= lastDrawn && selectedX >= 0) {
    HBRUSH front = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    SelectObject(dc, front);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    tabs[selected]->Draw(dc, selectedX, h + 1);
    SelectObject(dc, brush);
    DeleteObject(front);
  }
  if (firstVisible > 0) DrawButton(dc, h, 0, leftPressed && pressedInside);
  if (!lastVisible) DrawButton(dc, h, right - h, rightPressed && pressedInside);
  RestoreDC(dc, saved);
  DeleteObject(pen);
  DeleteObject(brush);
}

void DTabBar::EvLButtonDown(UINT, const TPoint& p) {
  RECT client;
  ::GetClientRect(HWindow, &client);
  const int b = client.bottom, r = client.right;
  if (p.x > 0 && p.x < b) {
    leftPressed = pressedInside = true;
    // Capture keeps move and release messages coming when the pointer leaves the bar.
    SetCapture();
    MoveFromLeft();
  } else if (p.x > r - b && p.x < r) {
    rightPressed = pressedInside = true;
    SetCapture();
    MoveFromRight();
  } else {
    pendingClick = p.x;
  }
  Invalidate();
}

void DTabBar::EvMouseMove(UINT, const TPoint& p) {
  if (!leftPressed && !rightPressed) return;
  RECT client;
  ::GetClientRect(HWindow, &client);
  const int b = client.bottom, left = leftPressed ? 0 : client.right - b;
  const bool inside = p.x > left && p.x < left + b && p.y > 0 && p.y < b;
  if (inside != pressedInside) {
    pressedInside = inside;
    Invalidate();
  }
}

void DTabBar::EvLButtonUp(UINT, const TPoint&) {
  if (!leftPressed && !rightPressed) return;
  ReleaseCapture();
  leftPressed = rightPressed = false;
  if (pressedInside) Invalidate();
  pressedInside = false;
}
