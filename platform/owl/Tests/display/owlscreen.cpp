// owlscreen: the window layer on a real X display with a window manager, for the display tests. Each command
// makes its windows as the desktop does and prints where the X server and the window manager put them:
//   owlscreen frame X Y W H   a frame window at that window rectangle: "outer L T R B" (the manager's frame
//                             around it, right and bottom exclusive) and "screen W H"
//   owlscreen boxmoved        a message box moved by the window manager while the program reads no events:
//                             "box A B S T" (its place in the accessibility tree and the server's) and
//                             "button A B S T" (the same for its first button)
//   owlscreen iconify         a dialog without a minimise box, iconified through the window manager:
//                             "viewable 1" when it is back on the screen
//   owlscreen listbox         an owner-drawn list box given three lines, then UpdateWindow: "drawn N", the
//                             WM_DRAWITEM its owner had before UpdateWindow returned
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "owl/win/backends.h"
#include "owl/win/faces.h"
#include "owl/win/winuser.h"

namespace {

xcb_connection_t* Connection() {
  static xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  return c;
}

xcb_atom_t Atom(const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr);
  const xcb_atom_t a = r ? r->atom : 0;
  free(r);
  return a;
}

xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root; }

// The window's client area on the root window, as the server has it.
bool ServerPlace(xcb_window_t w, int& x, int& y, int& width, int& height) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), w), nullptr);
  if (!g) return false;
  width = g->width;
  height = g->height;
  free(g);
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
      Connection(), xcb_translate_coordinates(Connection(), w, Root(), 0, 0), nullptr);
  if (!t) return false;
  x = t->dst_x;
  y = t->dst_y;
  free(t);
  return true;
}

// The frame the window manager drew around the window (left, right, top, bottom); false before it says.
bool FrameExtents(xcb_window_t w, long out[4]) {
  xcb_get_property_reply_t* p = xcb_get_property_reply(
      Connection(), xcb_get_property(Connection(), 0, w, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
      nullptr);
  const bool ok = p && xcb_get_property_value_length(p) == 16;
  if (ok) {
    const uint32_t* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
    for (int i = 0; i < 4; ++i) out[i] = v[i];
  }
  free(p);
  return ok;
}

bool Viewable(xcb_window_t w) {
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), w), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  free(a);
  return viewable;
}

// Runs the event loop for a while, or until the test says it is done.
template <typename Done>
void Pump(int ms, Done done) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms && !done()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    xcb_flush(Connection());
  }
}
void Pump(int ms) {
  Pump(ms, [] { return false; });
}

HWND MakeFrame(int x, int y, int w, int h, DWORD style) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA c{};
    c.lpfnWndProc = DefWindowProcA;
    c.lpszClassName = "OwlScreenFrame";
    RegisterClassA(&c);
    registered = true;
  }
  HWND frame = CreateWindowExA(0, "OwlScreenFrame", "Plenora", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(frame, SW_SHOWNORMAL);
  return frame;
}

xcb_window_t XWindowOf(HWND window) {
  QWidget* face = pln::win::WindowFace(window);
  return face ? static_cast<xcb_window_t>(face->winId()) : 0;
}

int Frame(int x, int y, int w, int h) {
  HWND frame = MakeFrame(x, y, w, h, WS_OVERLAPPEDWINDOW);
  const xcb_window_t xw = XWindowOf(frame);
  long e[4] = {};
  Pump(5000, [&] { return Viewable(xw) && FrameExtents(xw, e); });
  int cx = 0, cy = 0, cw = 0, ch = 0;
  // The window manager's placement and the layer's fit settle: at most a few seconds on a loaded machine.
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  Pump(300);
  Pump(3000, [&] {
    return ServerPlace(xw, cx, cy, cw, ch) && FrameExtents(xw, e) && cx - e[0] >= 0 && cy - e[2] >= 0 &&
           cx + cw + e[1] <= sw && cy + ch + e[3] <= sh;
  });
  if (!ServerPlace(xw, cx, cy, cw, ch) || !FrameExtents(xw, e)) {
    std::printf("no frame\n");
    return 1;
  }
  std::printf("outer %d %d %ld %ld\n", static_cast<int>(cx - e[0]), static_cast<int>(cy - e[2]), cx + cw + e[1],
              cy + ch + e[3]);
  std::printf("screen %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return 0;
}

// The box is moved by the window manager (as a pager asks it, _NET_MOVERESIZE_WINDOW) and the program reads
// its tree before it takes any event: what Qt was last told is the old place, the server has the new one.
int BoxMoved() {
  pln::win::InstallQtBackends();
  HWND frame = MakeFrame(100, 100, 900, 600, WS_OVERLAPPEDWINDOW);
  Pump(1500, [&] { return Viewable(XWindowOf(frame)); });
  bool told = false;
  QTimer look;
  QElapsedTimer shown;
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    const xcb_window_t xw = box ? static_cast<xcb_window_t>(box->winId()) : 0;
    if (!box || !box->isVisible() || !Viewable(xw)) return;
    if (!shown.isValid()) shown.start();
    if (shown.elapsed() < 500) return;
    look.stop();
    int x0 = 0, y0 = 0, w = 0, h = 0;
    ServerPlace(xw, x0, y0, w, h);
    const int tx = x0 > 300 ? 40 : 600, ty = y0 > 300 ? 30 : 500;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xw;
    m.type = Atom("_NET_MOVERESIZE_WINDOW");
    m.data.data32[0] = 1u | (1u << 8) | (1u << 9) | (2u << 12);  // north-west gravity, x and y, from a pager
    m.data.data32[1] = static_cast<uint32_t>(tx);
    m.data.data32[2] = static_cast<uint32_t>(ty);
    xcb_send_event(Connection(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(Connection());
    // No Qt event is read while the server moves the box.
    int x = x0, y = y0;
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 8000 && ServerPlace(xw, x, y, w, h) && x == x0 && y == y0) usleep(20000);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
    const QRect r = a ? a->rect() : QRect();
    std::printf("box %d %d %d %d\n", r.x(), r.y(), x, y);
    auto* button = box->findChild<QAbstractButton*>();
    QAccessibleInterface* b = button ? QAccessible::queryAccessibleInterface(button) : nullptr;
    const QRect br = b ? b->rect() : QRect();
    const QPoint inside = button ? button->mapTo(box, QPoint(0, 0)) : QPoint();
    std::printf("button %d %d %d %d\n", br.x(), br.y(), x + inside.x(), y + inside.y());
    told = x != x0 || y != y0;
    static_cast<QDialog*>(box)->done(0);
  });
  look.start(50);
  MessageBoxA(frame, "Save Before Closing?", "Plenora", MB_YESNOCANCEL);
  return told ? 0 : 1;
}

int Iconify() {
  HWND dialog = MakeFrame(300, 200, 400, 300, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  const xcb_window_t xw = XWindowOf(dialog);
  Pump(5000, [&] { return Viewable(xw); });
  Pump(300);
  // What a window manager's Iconify does for a client (ICCCM 4.1.4): WM_CHANGE_STATE to IconicState.
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = xw;
  m.type = Atom("WM_CHANGE_STATE");
  m.data.data32[0] = 3;
  xcb_send_event(Connection(), 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(Connection());
  bool hidden = false;
  Pump(8000, [&] { return hidden = !Viewable(xw); });
  Pump(8000, [&] { return !hidden || Viewable(xw); });
  std::printf("iconified %d\nviewable %d\n", hidden ? 1 : 0, Viewable(xw) ? 1 : 0);
  return 0;
}

int g_drawn = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    ++g_drawn;
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int ListBox() {
  WNDCLASSA c{};
  c.lpfnWndProc = CountingProc;
  c.lpszClassName = "OwlScreenOwner";
  RegisterClassA(&c);
  HWND owner = CreateWindowExA(0, "OwlScreenOwner", "Plenora", WS_OVERLAPPEDWINDOW, 100, 100, 500, 400, nullptr,
                               nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 10,
                              200, 120, owner, reinterpret_cast<HMENU>(77), nullptr, nullptr);
  ShowWindow(owner, SW_SHOWNORMAL);
  Pump(5000, [&] { return Viewable(XWindowOf(owner)); });
  Pump(500);
  for (const char* item : {"One", "Two", "Three"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  g_drawn = 0;
  UpdateWindow(list);
  std::printf("drawn %d\n", g_drawn);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "frame" && argc == 6)
    return Frame(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  if (command == "boxmoved") return BoxMoved();
  if (command == "iconify") return Iconify();
  if (command == "listbox") return ListBox();
  std::fprintf(stderr, "usage: owlscreen frame X Y W H | boxmoved | iconify | listbox\n");
  return 2;
}
