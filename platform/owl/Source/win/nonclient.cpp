// The frame and caption this layer draws itself. The desktop draws the frames of top-level windows, so a
// program cannot paint into one; a window whose program asks for its window DC (to draw a caption button of
// its own) gets a frameless face spanning its whole window rectangle instead, and this layer draws the frame:
// WM_NCPAINT and WM_NCACTIVATE draw it into an image in window coordinates, window DCs draw on that image,
// and the face shows it around the client area. Mouse input over it is hit-tested with WM_NCHITTEST and
// arrives as the WM_NC* mouse messages, whose default handling moves, sizes and closes the window.
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "owl/win/wingdi.h"
#include "wnd.h"

namespace pln::win {

namespace {

// The face being painted while it asks for its frame: nothing asks it for another paint meanwhile.
Wnd* g_framePainting = nullptr;

QColor Sys(int index) {
  DWORD c = GetSysColor(index);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The order of the tests matters: WS_CAPTION includes the bits of WS_BORDER and WS_DLGFRAME, and a
// sizable window usually has them too, so the widest frame must be asked about first and the thin
// border last.
int FrameWidth(const Wnd* w) {
  if (w->style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (w->style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a window with
// only a border has one of them and no caption. A height of 0 means no caption to the callers.
int CaptionHeight(const Wnd* w) {
  if ((w->style & WS_CAPTION) != WS_CAPTION) return 0;
  return (w->exStyle & WS_EX_TOOLWINDOW) ? 15 : GetSystemMetrics(SM_CYCAPTION);
}

QRect ToQ(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
// Right and bottom are exclusive, as in Win32 rectangles, so the empty rectangle of an absent
// button contains no point.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Two lines of a raised edge around r: outer light and dark, inner highlight and shadow.
void RaisedEdge(QPainter& p, QRect r, QColor outerLight, QColor outerDark, QColor innerLight, QColor innerDark) {
  // The light lines stop one pixel short and the dark ones run the full length, so the top right
  // and bottom left corners are dark. For a square 10 wide at 0, light covers 0 to 8 of the top
  // row and dark covers 0 to 9 of the bottom row.
  auto frame = [&](QRect q, QColor light, QColor dark) {
    p.fillRect(q.left(), q.top(), q.width() - 1, 1, light);
    p.fillRect(q.left(), q.top(), 1, q.height() - 1, light);
    p.fillRect(q.left(), q.bottom(), q.width(), 1, dark);
    p.fillRect(q.right(), q.top(), 1, q.height(), dark);
  };
  frame(r, outerLight, outerDark);
  // A rectangle 2 pixels wide or high has no room for the inner ring, since the outer one takes a
  // pixel on each side.
  if (r.width() > 2 && r.height() > 2) frame(r.adjusted(1, 1, -1, -1), innerLight, innerDark);
}

enum class Glyph { Close, Maximize, Restore, Minimize };

// Draws one button face, its edge and its glyph. A pressed button swaps the edge colours so that
// it looks sunken, and its glyph moves one pixel right and down.
void CaptionButton(QPainter& p, const RECT& rc, Glyph glyph, bool enabled, bool pressed) {
  QRect r = ToQ(rc);
  // CaptionButtons leaves a button the window does not have as an empty rectangle, and that is
  // skipped here.
  if (r.isEmpty()) return;
  p.fillRect(r, Sys(COLOR_BTNFACE));
  if (pressed)
    RaisedEdge(p, r, Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE));
  else
    RaisedEdge(p, r, Sys(COLOR_BTNFACE), Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
  QColor ink = enabled ? Sys(COLOR_BTNTEXT) : Sys(COLOR_GRAYTEXT);
  // The glyph is a square centred in the button. A button 16 by 14 gives s = 14 - 7 = 7, placed 4
  // pixels in from the left and 3 from the top.
  int s = std::min(r.width(), r.height()) - 7;
  QRect g(r.left() + (r.width() - s) / 2 + (pressed ? 1 : 0), r.top() + (r.height() - s) / 2 + (pressed ? 1 : 0), s, s);
  switch (glyph) {
    case Glyph::Close:
      // Two diagonals, each step 2 pixels wide. With s = 7 they run from column 0 to column 7, so
      // the cross is one pixel wider than the square.
      for (int i = 0; i < s; ++i) {
        p.fillRect(g.left() + i, g.top() + i, 2, 1, ink);
        p.fillRect(g.left() + s - 1 - i, g.top() + i, 2, 1, ink);
      }
      break;
    case Glyph::Maximize:
      p.fillRect(g.left(), g.top(), s, 2, ink);
      p.fillRect(g.left(), g.top(), 1, s, ink);
      p.fillRect(g.left() + s - 1, g.top(), 1, s, ink);
      p.fillRect(g.left(), g.top() + s - 1, s, 1, ink);
      break;
    case Glyph::Restore: {
      // Two overlapping windows, each h on a side: with s = 7, h is 4, the back one starts 3
      // pixels from the left and the front one 3 pixels from the top. The back one's left and
      // bottom lines are not drawn, as the front one would cover most of them.
      int h = s * 2 / 3;
      p.fillRect(g.left() + s - h, g.top(), h, 2, ink);
      p.fillRect(g.left() + s - 1, g.top(), 1, h, ink);
      p.fillRect(g.left(), g.top() + s - h, h, 2, ink);
      p.fillRect(g.left(), g.top() + s - h, 1, h, ink);
      p.fillRect(g.left() + h - 1, g.top() + s - h, 1, h, ink);
      p.fillRect(g.left(), g.top() + s - 1, h, 1, ink);
      break;
    }
    case Glyph::Minimize: p.fillRect(g.left() + 1, g.top() + s - 2, s * 2 / 3, 2, ink); break;
  }
}

// The default drawing of the frame: edges, the caption bar in the active or inactive colours, its text and
// the caption buttons the style asks for.
void PaintFrame(Wnd* w) {
  // FrameImage may replace the image when the window's size changed, so it has to come before the
  // painter opens on it.
  QImage* image = FrameImage(w);
  QPainter p(image);
  if (!p.isActive()) return;  // a window DC draws on it now
  int width = image->width(), height = image->height();
  int f = FrameWidth(w), cap = CaptionHeight(w);
  // This also covers the client area's part of the image, which does no harm: PaintFrameOnFace
  // clips that part away.
  p.fillRect(image->rect(), Sys(COLOR_BTNFACE));
  if (f == 1) {
    p.setPen(Sys(COLOR_WINDOWFRAME));
    // A one pixel pen draws the right and bottom lines just outside the rectangle given, so the
    // size is reduced by one to keep them in the image.
    p.drawRect(0, 0, width - 1, height - 1);
  } else if (f > 1) {
    RaisedEdge(p, image->rect(), Sys(COLOR_BTNFACE), Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
  }
  if (cap <= 0) return;
  bool active = w->ncActive;
  // The bar is one row shorter than the caption, which leaves a line of button face below it. With
  // f = 3 and cap = 19 the bar covers rows 3 to 20 and row 21 stays grey.
  QRect bar(f, f, width - 2 * f, cap - 1);
  p.fillRect(bar, Sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  RECT close, max, min;
  CaptionButtons(w, width, close, max, min);
  // The text ends 2 pixels before the leftmost button that exists. Absent buttons have left = 0
  // and would push the end to -2, so they are passed over.
  int textRight = bar.right() - 2;
  for (const RECT* b : {&close, &max, &min})
    if (b->right > b->left) textRight = std::min<int>(textRight, b->left - 2);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Sys(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // In a narrow window the buttons can leave no room for text; the width is then held at 0 instead
  // of going negative.
  QRect text(bar.left() + 3, bar.top(), std::max(0, textRight - bar.left() - 3), bar.height());
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(FromAnsi(w->text), Qt::ElideRight, text.width()));
  CaptionButton(p, close, Glyph::Close, true, w->ncPressed == HTCLOSE);
  // CaptionButtons sets the maximize and minimize rectangles together, so one test covers both.
  // The one whose style bit is missing is drawn greyed.
  bool both = max.right > max.left;
  if (both) {
    CaptionButton(p, max, w->maximized ? Glyph::Restore : Glyph::Maximize, (w->style & WS_MAXIMIZEBOX) != 0,
                  w->ncPressed == HTMAXBUTTON);
    CaptionButton(p, min, Glyph::Minimize, (w->style & WS_MINIMIZEBOX) != 0, w->ncPressed == HTMINBUTTON);
  }
}

// A face whose frame is being asked for is about to paint and will show the new image anyway; an
// update here would only ask for a second paint.
void Repaint(Wnd* w) {
  if (w->face && w != g_framePainting) w->face->update();
}

// Takes a screen point and works in window coordinates, the same ones the frame image uses. The
// client area is tested first, then the scroll bars beside it, the sizing borders, the caption and
// the menu; whatever is left inside the window counts as border.
LRESULT HitTest(Wnd* w, POINT screen) {
  RECT wr;
  if (!GetWindowRect(w->handle, &wr) || !Inside(wr, screen.x, screen.y)) return HTNOWHERE;
  int x = screen.x - wr.left, y = screen.y - wr.top;
  int width = wr.right - wr.left, height = wr.bottom - wr.top;
  int dx, dy, cw, ch;
  ClientOffset(w, dx, dy, cw, ch);
  if (x >= dx && x < dx + cw && y >= dy && y < dy + ch) return HTCLIENT;
  if (w->vs.shown && x >= dx + cw && x < dx + cw + GetSystemMetrics(SM_CXVSCROLL) && y >= dy && y < dy + ch)
    return HTVSCROLL;
  if (w->hs.shown && y >= dy + ch && y < dy + ch + GetSystemMetrics(SM_CYHSCROLL) && x >= dx && x < dx + cw)
    return HTHSCROLL;
  int f = FrameWidth(w), cap = CaptionHeight(w);
  if ((w->style & WS_THICKFRAME) && !w->maximized) {
    // The corner zones reach further along the edges than the frame is thick, so that they are
    // easy to catch. With f = 4 and a caption of 19, corner is 23: the point (10, 2) is HTTOPLEFT,
    // while (40, 2) in a wide window is HTTOP.
    int corner = GetSystemMetrics(SM_CYCAPTION) + f;
    bool left = x < f, right = x >= width - f, top = y < f, bottom = y >= height - f;
    if (left || right || top || bottom) {
      bool nearLeft = x < corner, nearRight = x >= width - corner;
      bool nearTop = y < corner, nearBottom = y >= height - corner;
      if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
      if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
      if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
      if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
      return left ? HTLEFT : right ? HTRIGHT : top ? HTTOP : HTBOTTOM;
    }
  }
  if (cap > 0 && y >= f && y < f + cap && x >= f && x < width - f) {
    RECT close, max, min;
    CaptionButtons(w, width, close, max, min);
    // The buttons lie within the caption, so they must be tested before HTCAPTION is answered.
    if (Inside(close, x, y)) return HTCLOSE;
    if (Inside(max, x, y)) return HTMAXBUTTON;
    if (Inside(min, x, y)) return HTMINBUTTON;
    return HTCAPTION;
  }
  if (!IsChildStyle(w) && w->menu && y >= f + cap && y < f + cap + GetSystemMetrics(SM_CYMENU)) return HTMENU;
  return HTBORDER;
}

// 0 means that the hit has no command, which covers the greyed buttons too. DefNonClient uses this
// on the press to decide whether a button goes down, and again on the release to choose what to
// send.
UINT SysCommandOf(const Wnd* w, int hit) {
  switch (hit) {
    case HTCLOSE: return SC_CLOSE;
    case HTMINBUTTON: return (w->style & WS_MINIMIZEBOX) ? SC_MINIMIZE : 0;
    case HTMAXBUTTON: return (w->style & WS_MAXIMIZEBOX) ? (w->maximized ? SC_RESTORE : SC_MAXIMIZE) : 0;
    default: return 0;
  }
}

// An empty result says the hit is not a sizing border; DefNonClient tests for that before it
// starts a resize.
Qt::Edges EdgesOf(int hit) {
  switch (hit) {
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
  }
}

}  // namespace

// Draws a dialog frame for a box that is described by its size and caption alone, without a Wnd.
// BoxCloseButton and BoxHitTest work from the same metrics, so the three have to change together.
void PaintBoxFrame(QPainter& p, QSize size, const QString& caption, bool active, bool closeEnabled,
                   bool closePressed) {
  const int f = GetSystemMetrics(SM_CXDLGFRAME), cap = GetSystemMetrics(SM_CYCAPTION);
  const QRect all(QPoint(0, 0), size);
  // Fills only the top f + cap rows and leaves the rest of the box as the painter had it. With a
  // height of 100, f = 3 and cap = 19, the bottom moves up by 78 and 22 rows remain.
  p.fillRect(all.adjusted(0, 0, 0, -(size.height() - f - cap)), Sys(COLOR_BTNFACE));
  RaisedEdge(p, all, Sys(COLOR_BTNFACE), Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
  const QRect bar(f, f, size.width() - 2 * f, cap - 1);
  p.fillRect(bar, Sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  const RECT close = BoxCloseButton(size);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Sys(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  const QRect text(bar.left() + 3, bar.top(), std::max(0, int(close.left) - 2 - bar.left() - 3), bar.height());
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(caption, Qt::ElideRight, text.width()));
  CaptionButton(p, close, Glyph::Close, closeEnabled, closeEnabled && closePressed);
}

// The place matches the close button of CaptionButtons in a window with a dialog frame. With a
// width of 200, f = 3 and SM_CXSIZE 18, bw is 16 and the button spans 179 to 195, the right edge
// excluded.
RECT BoxCloseButton(QSize size) {
  const int f = GetSystemMetrics(SM_CXDLGFRAME);
  const int bw = GetSystemMetrics(SM_CXSIZE) - 2, bh = GetSystemMetrics(SM_CYSIZE) - 4;
  return RECT{size.width() - f - 2 - bw, f + 2, size.width() - f - 2, f + 2 + bh};
}

int BoxHitTest(QSize size, QPoint at) {
  const int f = GetSystemMetrics(SM_CXDLGFRAME), cap = GetSystemMetrics(SM_CYCAPTION);
  if (!QRect(QPoint(0, 0), size).contains(at)) return HTNOWHERE;
  // The close button lies inside the caption strip, and the strip between the side borders, so the
  // narrower areas are asked about first.
  if (Inside(BoxCloseButton(size), at.x(), at.y())) return HTCLOSE;
  if (at.y() >= f && at.y() < f + cap && at.x() >= f && at.x() < size.width() - f) return HTCAPTION;
  if (at.x() < f || at.y() < f || at.x() >= size.width() - f || at.y() >= size.height() - f) return HTBORDER;
  return HTCLIENT;
}

// Tells whether a window may switch to its own frame at all, which takes a top-level window with a
// full caption. WantsOwnFrame decides which windows do so unasked.
bool CanOwnFrame(const Wnd* w) { return w && !IsChildStyle(w) && (w->style & WS_CAPTION) == WS_CAPTION; }

namespace {
int g_dialogFrames = -1;  // unset: by the platform
}  // namespace

// A value set through SetDialogsOwnFrame wins; a negative one returns the choice to the platform.
// The platform's answer is not stored, so a call made before the application object exists says no
// without fixing that for later calls.
bool DialogsOwnFrame() {
  if (g_dialogFrames < 0) {
    // A platform without a window manager draws no frames at all: there the desktop's frame (none) is right.
    const QString platform = QGuiApplication::instance() ? QGuiApplication::platformName() : QString();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
  }
  return g_dialogFrames != 0;
}

void SetDialogsOwnFrame(int own) { g_dialogFrames = own; }

bool WantsOwnFrame(const Wnd* w) {
  if (!w || IsChildStyle(w) || !DialogsOwnFrame()) return false;
  // A captioned window with both a minimize and a maximize box keeps the desktop's frame. If
  // either is missing, as with WS_CAPTION and WS_MINIMIZEBOX alone, this layer draws the frame.
  if (CanOwnFrame(w)) return (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != (WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  // A box without a caption keeps its border, which the desktop would leave out with the caption.
  return (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) || (w->exStyle & WS_EX_DLGMODALFRAME);
}

// The rectangles are in window coordinates for a window of the given width. PaintFrame and HitTest
// both use them, so what is drawn and what reacts to the mouse stay in step. Buttons that are
// absent come back empty.
void CaptionButtons(const Wnd* w, int width, RECT& close, RECT& max, RECT& min) {
  close = max = min = RECT{0, 0, 0, 0};
  if (!(w->style & WS_SYSMENU) || CaptionHeight(w) <= 0) return;
  int f = FrameWidth(w);
  int bw = GetSystemMetrics(SM_CXSIZE) - 2, bh = GetSystemMetrics(SM_CYSIZE) - 4;
  // A tool window's caption is 15 high, which makes its close button a square of 11.
  if (w->exStyle & WS_EX_TOOLWINDOW) bw = bh = CaptionHeight(w) - 4;
  int top = f + 2;
  close = {width - f - 2 - bw, top, width - f - 2, top + bh};
  // Either box brings both buttons, the one without its style greyed. With a width of 200, f = 3
  // and bw = 16, close spans 179 to 195, maximize 161 to 177 and minimize 145 to 161: a gap of 2
  // before close, none between the other two.
  if ((w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !(w->exStyle & WS_EX_TOOLWINDOW)) {
    max = {close.left - 2 - bw, top, close.left - 2, top + bh};
    min = {max.left - bw, top, max.left, top + bh};
  }
}

// Moving is offered for any style. Close, minimize and maximize need both a caption and a system
// menu, since without them the window would have no such buttons.
unsigned WindowManagerFunctions(DWORD style) {
  unsigned f = kWmMove;
  if (style & WS_THICKFRAME) f |= kWmResize;
  if ((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU)) {
    f |= kWmClose;
    if (style & WS_MINIMIZEBOX) f |= kWmMinimize;
    if (style & WS_MAXIMIZEBOX) f |= kWmMaximize;
  }
  return f;
}

void TellWindowManager(QWidget* top, unsigned functions) {
  if (!top || !top->isWindow() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  static const char name[] = "_MOTIF_WM_HINTS";
  // The reply is allocated by xcb and belongs to the caller, so it is freed at the end. The length
  // leaves out the terminating zero.
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
  if (!atom) return;
  // flags (functions and decorations given), functions, decorations (none: the frame is the face's),
  // input mode, status.
  const uint32_t hints[5] = {1u | 2u, functions, 0u, 0u, 0u};
  // The property's type is the same atom as its name, and format 32 means that the count is in
  // 32-bit items, not bytes.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(top->winId()), atom->atom, atom->atom, 32,
                      5, hints);
  // xcb buffers requests, so without the flush the change could wait until something else is sent.
  xcb_flush(c);
  free(atom);
}

bool ServersPlace(QWidget* top, QPoint& at) {
  // The window must already exist on the server: winId() would otherwise create it as a side
  // effect of a mere question.
  if (!top || !top->isWindow() || !top->isVisible() || !top->testAttribute(Qt::WA_WState_Created) ||
      QGuiApplication::platformName() != QLatin1String("xcb"))
    return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  const xcb_window_t window = static_cast<xcb_window_t>(top->winId());
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (!geometry) return false;
  // The geometry is needed only for the root window; the window's own origin (0, 0) is then
  // translated into root coordinates. Both calls wait for the server's answer, and at is written
  // only when both succeed.
  xcb_translate_coordinates_reply_t* place =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, geometry->root, 0, 0), nullptr);
  free(geometry);
  if (!place) return false;
  at = QPoint(place->dst_x, place->dst_y);
  free(place);
  return true;
}

void TakeServersPlace(QWidget* top) {
  QPoint real;
  // Moves only when Qt's idea of the position differs from the server's, so a window already in
  // agreement causes no further move events.
  if (ServersPlace(top, real) && top->geometry().topLeft() != real) top->move(real);
}

void UseOwnFrame(Wnd* w) {
  // The switch goes one way: once ownFrame is set, later calls return here.
  if (w->ownFrame || (!CanOwnFrame(w) && !WantsOwnFrame(w)) || !w->face || w->dead) return;
  QWidget* face = w->face;
  if (g_paint || g_framePainting) {
    // A face cannot change its window flags while one paints: the switch waits for the event loop.
    HWND h = w->handle;
    // The handle is captured, not the pointer, because the window may be gone when the call runs.
    // With the face as context object, Qt drops the call if the face is deleted first.
    QMetaObject::invokeMethod(
        face, [h] { if (Wnd* again = FromHandle(h); again && !again->dead) UseOwnFrame(again); }, Qt::QueuedConnection);
    return;
  }
  // Changing the window flags hides a visible widget, so the old state is read first and the face
  // shown again at the end.
  bool shown = face->isVisible();
  w->ownFrame = true;
  w->ncDirty = true;
  // The window's type only: Qt drops the frameless hint of a window that asks for caption buttons.
  face->setWindowFlags((face->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
  PlaceFace(w);
  for (Wnd* c : w->children) PlaceFace(c);
  if (w->menu) MenuBarWidget(w->menu, w);
  if (shown) face->show();
  face->update();
}

void FrameChanged(Wnd* w) {
  if (!w->ownFrame) return;
  // Only marks the frame and asks for a paint; AskFrame then sends WM_NCPAINT, so several changes
  // in a row cost one drawing.
  w->ncDirty = true;
  Repaint(w);
}

void CaptionChanged(Wnd* w) {
  FrameChanged(w);
  // A repaint from inside another paint would recurse, so during one the update requested by
  // FrameChanged has to do.
  if (!w->face || w->dead || !w->face->isVisible() || g_paint || g_framePainting) return;
  // Win32 draws the caption during the call that sets it: the face paints its frame now, not at the next
  // turn of the event loop (a long calculation would leave the old caption up).
  if (w->ownFrame) {
    w->face->repaint(FrameRegion(w));
  } else if (IsChildStyle(w) && (w->style & WS_CAPTION) == WS_CAPTION) {
    int dx, dy, cw, ch;
    ClientOffset(w, dx, dy, cw, ch);
    // A captioned child shows its caption in the strip right above its client area: with a caption
    // metric of 19, the 18 rows ending at dy.
    const int capH = GetSystemMetrics(SM_CYCAPTION) - 1;
    w->face->repaint(QRect(dx, dy - capH, cw, capH));
  }
}

QImage* FrameImage(Wnd* w) {
  // A window of zero or negative size still gets an image of 1 by 1, so a painter can open on it.
  QSize size(std::max<LONG>(1, w->rect.right - w->rect.left), std::max<LONG>(1, w->rect.bottom - w->rect.top));
  if (w->ncImage.size() != size) {
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(Sys(COLOR_BTNFACE));
    w->ncImage = grown;
    // The new image holds plain button face only, so the window must be asked for its frame again.
    if (w->ownFrame) w->ncDirty = true;
  }
  return &w->ncImage;
}

void FrameDrawn(Wnd* w) {
  // Shows what was drawn without setting ncDirty: that would send WM_NCPAINT, and the default
  // drawing would cover it.
  if (w && w->ownFrame) Repaint(w);
}

QRegion FrameRegion(const Wnd* w) {
  int dx, dy, cw, ch;
  ClientOffset(w, dx, dy, cw, ch);
  QRegion all(0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
  return all - QRegion(dx, dy, cw, ch);
}

void PaintFrameOnFace(Wnd* w, QPainter& p) {
  if (!w->ownFrame) return;
  p.save();
  // Narrows the clip the painter already has instead of replacing it, so the client area is never
  // painted over; the save and restore give the caller its own clip back.
  p.setClipRegion(FrameRegion(w), Qt::IntersectClip);
  p.drawImage(0, 0, *FrameImage(w));
  p.restore();
}

// Asks the window for its frame (WM_NCPAINT) when it changed, before its face paints.
bool AskFrame(Wnd* w) {
  if (!w->ownFrame) return true;
  // Called for its side effect: a changed size sets ncDirty, which the next line reads.
  FrameImage(w);
  if (!w->ncDirty) return true;
  // Cleared before the message goes out, so a change made by the handler marks the frame again and
  // is not lost.
  w->ncDirty = false;
  HWND h = w->handle;
  Wnd* outer = g_framePainting;
  g_framePainting = w;
  Send(w, WM_NCPAINT, 1, 0);
  g_framePainting = outer;
  // The handler may destroy the window, so the handle is looked up afresh. On false the caller
  // must stop painting and not use w again.
  Wnd* again = FromHandle(h);
  return again && !again->dead;
}

LRESULT DefNonClient(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCPAINT:
      if (w->ownFrame) {
        PaintFrame(w);
        Repaint(w);
      }
      return 0;
    case WM_NCACTIVATE:
      // The state is kept for windows with the desktop's frame too, so a later switch to an own
      // frame draws the right colours.
      w->ncActive = wParam != 0;
      if (w->ownFrame) {
        PaintFrame(w);
        Repaint(w);
      }
      return TRUE;
    case WM_NCHITTEST: return HitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN: {
      int hit = static_cast<int>(wParam);
      QWindow* native = w->face ? w->face->windowHandle() : nullptr;
      if (hit == HTCAPTION) {
        // The window system carries out the drag from here on; a maximized window stays where it
        // is.
        if (native && w->ownFrame && !w->maximized) native->startSystemMove();
      } else if (Qt::Edges e = EdgesOf(hit); e && native && w->ownFrame) {
        native->startSystemResize(e);
      } else if (SysCommandOf(w, hit)) {
        // Remembers which button went down; PaintFrame draws it sunken as long as this is set.
        // Greyed buttons have no command and never get here.
        w->ncPressed = hit;
        if (w->ownFrame) {
          PaintFrame(w);
          Repaint(w);
        }
      }
      return 0;
    }
    case WM_NCLBUTTONUP: {
      int pressed = w->ncPressed;
      if (!pressed) return 0;
      w->ncPressed = 0;
      if (w->ownFrame) {
        PaintFrame(w);
        Repaint(w);
      }
      // A caption button acts when the button is let go over it.
      if (static_cast<int>(wParam) == pressed)
        if (UINT command = SysCommandOf(w, pressed)) SendMessageA(w->handle, WM_SYSCOMMAND, command, lParam);
      return 0;
    }
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        SendMessageA(w->handle, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    default: return 0;
  }
}

}  // namespace pln::win
