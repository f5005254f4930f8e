// Window classes and records: creation and destruction in Win32's message order, the window tree, rectangles,
// visibility, enabling, activation and focus, window longs, properties and the window back end.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <dlfcn.h>
#include <unistd.h>

#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "owl/win/winuser.h"
#include "win32/msgbox.h"
#include "win32/window.h"
#include "wnd.h"

namespace pln::win {

namespace {

// Maps each live handle to its record. A record enters before its first message and leaves in Free
// after WM_NCDESTROY, so the handle still resolves while the destruction messages run. Being a
// local static, the map is built on first use, whatever the order of static initialisers.
std::unordered_map<HWND, Wnd*>& Windows() {
  static std::unordered_map<HWND, Wnd*> map;
  return map;
}
// The window last found by its handle: a loop and what it posts ask for the same window many times in a row.
// Forgotten whenever the table of windows changes.
struct LastFound {
  // Misses are not remembered. FromHandle rejects a null handle before it compares with this
  // entry, so the empty state can't match by accident.
  HWND handle = nullptr;
  Wnd* wnd = nullptr;
} g_lastFound;
// Has to follow each insert into or erase from Windows(). Without it FromHandle could go on
// returning the pointer of a record that Free has already deleted.
void TableChanged() { g_lastFound = {}; }
// Order matters here: the front is the top of the Z order and the back is the bottom, as in the
// children list of a record. Hit tests and GetWindow read both from the front, and the desktop
// record is not in the list.
std::vector<Wnd*>& TopLevels() {
  static std::vector<Wnd*> list;
  return list;
}
// A class's place in this list is its atom minus 0xC000, so slots are not erased or reordered. The
// unique_ptr keeps a WndClass at one address while the vector grows, which matters because windows
// keep a raw pointer to their class.
std::vector<std::unique_ptr<WndClass>>& Classes() {
  static std::vector<std::unique_ptr<WndClass>> list;
  return list;
}

// Handles are numbers, never addresses, below 2^31 so they fit a 32-bit field, and never issued twice.
constexpr uintptr_t kFirstHandle = 0x00400000;
// Each new record, the desktop's included, takes the current number and moves it on by 4:
// 0x00400000, then 0x00400004 and so on.
uintptr_t g_nextHandle = kFirstHandle;
// True while this layer itself moves Qt's focus or activation. FocusFromQt and ActivateFromQt
// return at once then, so Qt's echo of the change does not start a second round of messages.
bool g_focusGuard = false;

// The desktop: the parent of top-level windows for GetParent/GetDesktopWindow, a record with no face.
Wnd* Desktop();

// Compares without regard to case, lengths first: "Edit" matches "EDIT", while "Edit" and "Editor"
// fail on 4 against 6. The casts to unsigned char are needed because tolower is undefined for
// negative values. The cleared name of an unregistered class matches no non-empty name.
bool SameName(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Takes the first class of that name that belongs to the instance, is a system class or has
// CS_GLOBALCLASS. Failing that, the first class of that name from another instance is used, so a
// caller passing a different instance still finds it.
WndClass* FindClass(LPCSTR name, HINSTANCE instance) {
  RegisterSystemClasses();
  auto& list = Classes();
  if (IS_INTRESOURCE(name)) {
    // The name is an atom packed in a pointer: 0xC002 is slot 2. A slot whose class was
    // unregistered is still returned here with an empty name, so callers must test for that. A
    // null name counts as atom 0 and gives null.
    size_t atom = reinterpret_cast<uintptr_t>(name);
    if (atom >= 0xC000 && atom - 0xC000 < list.size()) return list[atom - 0xC000].get();
    return nullptr;
  }
  WndClass* any = nullptr;
  for (auto& c : list) {
    if (!SameName(c->name, name)) continue;
    if (c->instance == instance || c->system || (c->style & CS_GLOBALCLASS)) return c.get();
    if (!any) any = c.get();
  }
  return any;
}

// The kind follows the procedure, not the class name. An application class registered with
// ButtonProc itself is a kButton under whatever name, while one with its own procedure that calls
// ButtonProc is kCustom and gets a plain FaceWidget.
Kind KindOfProc(WNDPROC proc) {
  if (proc == ButtonProc) return kButton;
  if (proc == EditProc) return kEdit;
  if (proc == StaticProc) return kStatic;
  if (proc == ComboBoxProc) return kComboBox;
  if (proc == ListBoxProc) return kListBox;
  if (proc == ScrollBarProc) return kScrollBar;
  if (proc == TreeViewProc) return kTreeView;
  if (proc == ListViewProc) return kListView;
  if (proc == MDIClientProc) return kMDIClient;
  if (proc == DialogClassProc) return kDialog;
  return kCustom;
}

ATOM AddClass(std::unique_ptr<WndClass> c) {
  if (c->name.empty() || !c->proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A name may be registered once per instance. System classes are left out of the test, so a
  // program can register its own class under a system name.
  for (auto& existing : Classes())
    if (SameName(existing->name, c->name.c_str()) && existing->instance == c->instance && !existing->system) {
      SetLastError(1410);  // ERROR_CLASS_ALREADY_EXISTS
      return 0;
    }
  c->kind = KindOfProc(c->proc);
  Classes().push_back(std::move(c));
  // The atom is the new slot plus 0xC000: the third class registered gets 0xC002.
  return static_cast<ATOM>(0xC000 + Classes().size() - 1);
}

int Metric(int index) { return GetSystemMetrics(index); }
void FrameInset(const Wnd* w, int& l, int& t, int& r, int& b);

// The face of a window of an application class: it paints the class background and its own borders.
class FaceWidget : public QWidget {
 public:
  FaceWidget(Wnd* w, QWidget* parent) : QWidget(parent), wnd_(w->handle) {}

 protected:
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    // A frame of its own tells the window manager what it may do before the window is mapped.
    if (Wnd* w = FromHandle(wnd_); w && !w->dead && w->ownFrame && isWindow())
      TellWindowManager(this, WindowManagerFunctions(w->style));
  }
  void paintEvent(QPaintEvent* e) override {
    // By handle: the face outlives its record for a while after the window is destroyed.
    Wnd* w = FromHandle(wnd_);
    if (!w || w->dead) return;
    if (!AskFrame(w)) return;
    QPainter p(this);
    HBRUSH b = w->cls ? w->cls->background : nullptr;
    uintptr_t bi = reinterpret_cast<uintptr_t>(b);
    // Win32 lets a class give a system colour index plus one instead of a brush: 6 means
    // GetSysColor(5). Zero means no background, and a dialog then gets the button face colour.
    // Other values are not filled here.
    if (bi > 0 && bi <= 31) {
      DWORD c = GetSysColor(static_cast<int>(bi - 1));
      p.fillRect(rect(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    } else if (w->cls && w->cls->kind == kDialog) {
      DWORD c = GetSysColor(COLOR_BTNFACE);
      p.fillRect(rect(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    PaintFrameOnFace(w, p);
    if (IsChildStyle(w)) {
      // drawRect strokes a line one pixel past the rectangle's width and height, so the rectangle
      // is made one smaller both ways to keep the border inside the face.
      QRect r = rect().adjusted(0, 0, -1, -1);
      if (w->exStyle & WS_EX_CLIENTEDGE) {
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(Qt::white);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
        p.setPen(QColor(64, 64, 64));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
      } else if (w->style & WS_BORDER) {
        p.setPen(Qt::black);
        p.drawRect(r);
      }
      if ((w->style & WS_CAPTION) == WS_CAPTION) {
        // A child with a caption (an MDI child): its title bar, in the active colours when it is active.
        int dx, dy, cw, ch, fl, ft, fr, fb;
        ClientOffset(w, dx, dy, cw, ch);
        FrameInset(w, fl, ft, fr, fb);
        // The bar ends where the client area begins and is one pixel shorter than the caption
        // metric. With a 4 pixel frame and a 19 pixel caption the client starts at y = 23, so the
        // bar is 18 high and covers 5 to 22, leaving one row free under the frame.
        int capH = Metric(SM_CYCAPTION) - 1;
        QRect cap(dx - fl, dy - ft - capH, cw, capH);
        // The MDI client knows which child is active, so it is asked by message. A captioned child
        // of another kind of parent is drawn in the inactive colours.
        bool active = w->parent && w->parent->cls && w->parent->cls->kind == kMDIClient &&
                      reinterpret_cast<HWND>(SendMessageA(w->parent->handle, WM_MDIGETACTIVE, 0, 0)) == w->handle;
        DWORD bg = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        DWORD fg = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        p.fillRect(cap, QColor(GetRValue(bg), GetGValue(bg), GetBValue(bg)));
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(GetRValue(fg), GetGValue(fg), GetBValue(fg)));
        p.drawText(cap.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, FromAnsi(w->text));
      }
    }
    // Qt decides what needs painting: the window paints whenever its face does, on this painter
    // (BeginPaint finds it), clipped to the update region.
    int dx, dy, cw, ch, fl, ft, fr, fb;
    ClientOffset(w, dx, dy, cw, ch);
    FrameInset(w, fl, ft, fr, fb);
    // Top left of the client area in face coordinates. The event's region is moved by the opposite
    // amount, because the window procedure works in client coordinates.
    QPoint origin(dx - fl, dy - ft);
    PaintContext pc{w->handle, &p, origin, e->region().translated(-origin)};
    // The previous context is kept and put back, since a WM_PAINT handler can make another face
    // paint before it returns.
    PaintContext* outer = g_paint;
    g_paint = &pc;
    // Cleared before WM_PAINT goes out, so that an InvalidateRect made by the handler stays
    // pending. UpdateWindow also reads this flag after a repaint to tell whether the face has
    // painted.
    w->invalid = false;
    Send(w, WM_PAINT, 0, 0);
    g_paint = outer;
  }

 private:
  HWND wnd_;
};


// Non-client widths of a window rectangle (left, top, right, bottom), Win32's metrics.
void NonClient(DWORD style, DWORD exStyle, bool menu, int& l, int& t, int& r, int& b) {
  // One base width is chosen, with the sizing frame before the dialog frame before the thin
  // border. WS_CAPTION contains the dialog frame bit, so a captioned window without a sizing frame
  // takes the dialog width. The edge styles then add to that width.
  int f = 0;
  if (style & WS_THICKFRAME)
    f = Metric(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    f = Metric(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    f = Metric(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) f += Metric(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) f += Metric(SM_CXBORDER);
  l = t = r = b = f;
  // WS_CAPTION is two bits, border and dialog frame, so both must be set; a test for non-zero
  // would give a caption to a window with a plain border. With a frame of 4 and a caption of 19,
  // the top becomes 23 and the other sides stay 4.
  if ((style & WS_CAPTION) == WS_CAPTION) t += (exStyle & WS_EX_TOOLWINDOW) ? 15 : Metric(SM_CYCAPTION);
  if (menu) t += Metric(SM_CYMENU);
}

// The part of the window rectangle the desktop's frame draws (top-level windows only): frame and caption;
// none when this layer draws the frame on the face.
void FrameInset(const Wnd* w, int& l, int& t, int& r, int& b) {
  if (IsChildStyle(w) || w->ownFrame) {
    l = t = r = b = 0;
    return;
  }
  // The client edge and the menu bar are left out because they lie inside the face. With a frame
  // of 4 and an edge of 2, ClientOffset reports 6 and this reports 4, so the client area begins 2
  // pixels into the face. Placement code relies on that difference.
  NonClient(w->style, w->exStyle & ~WS_EX_CLIENTEDGE, false, l, t, r, b);
}

void PlaceScrollBars(Wnd* w);

// The desktop's frame of a top-level window: the caption and the caption buttons its styles give (a close box
// with the system menu, a minimise or maximise box only with its own style), not the desktop's defaults.
Qt::WindowFlags CaptionFlags(DWORD style, Qt::WindowType type) {
  Qt::WindowFlags flags = Qt::WindowFlags(type) | Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

}  // namespace

void RegisterSystemClasses() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call made while the classes are being registered
  // returns at once.
  done = true;
  InstallAccessibility();
  struct Def {
    const char* name;
    WNDPROC proc;
    UINT style;
    LPCSTR cursor;
    int background;
  };
  const Def defs[] = {
      {"Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, 0},
      {"Edit", EditProc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM, 0},
      {"Static", StaticProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0},
      {"ListBox", ListBoxProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0},
      {"ComboBox", ComboBoxProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, 0},
      {"ScrollBar", ScrollBarProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, 0},
      {WC_TREEVIEWA, TreeViewProc, CS_DBLCLKS, IDC_ARROW, 0},
      {WC_LISTVIEWA, ListViewProc, CS_DBLCLKS, IDC_ARROW, 0},
      {"MDIClient", MDIClientProc, 0, IDC_ARROW, COLOR_APPWORKSPACE + 1},
      {"#32770", DialogClassProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, 0},
  };
  for (const Def& d : defs) {
    WNDCLASSA wc{};
    wc.style = d.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = d.proc;
    // Dialogs get room for the dialog slots. GetWindowLongPtrA also uses this size to recognise a
    // class laid out like a dialog's.
    wc.cbWndExtra = std::strcmp(d.name, "#32770") == 0 ? DLGWINDOWEXTRA : 0;
    wc.hCursor = LoadCursorA(nullptr, d.cursor);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(d.background));
    wc.lpszClassName = d.name;
    ATOM atom = RegisterClassA(&wc);
    // The mark is set through the slot the atom names, once the class is in the list. From then on
    // UnregisterClassA refuses the class and AddClass no longer counts it as a duplicate.
    if (atom) Classes()[atom - 0xC000]->system = true;
  }
}


Wnd::~Wnd() = default;

// Number of Hold objects alive over all windows. While it is above zero some window procedure may
// still be on the stack, and PurgeFaces deletes nothing.
int g_depth = 0;

namespace {
// Faces of destroyed windows wait here: one of them may be delivering the event that destroyed it.
std::vector<QPointer<QWidget>>& Graveyard() {
  static std::vector<QPointer<QWidget>> list;
  return list;
}
}  // namespace

void PurgeFaces() {
  if (g_depth != 0 || Graveyard().empty()) return;
  // The list is swapped out first, so a face buried while these are being deleted goes into a
  // fresh list and does not disturb the loop.
  std::vector<QPointer<QWidget>> list;
  list.swap(Graveyard());
  // A parent face takes its children with it; their pointers are null by then.
  for (QPointer<QWidget>& p : list)
    if (p) delete p.data();
}

// Keeps a record in memory while its window's code runs. Free marks a held record dead instead of
// deleting it, so the code that holds it can test w->dead after a message. The window must not be
// null.
Hold::Hold(Wnd* window) : w(window) {
  ++w->inUse;
  ++g_depth;
}
Hold::~Hold() {
  --g_depth;
  // With two Holds on one window the inner one brings the count to 1 and leaves the record alone;
  // the outer one reaches 0 and deletes it if it died in the meantime.
  if (--w->inUse == 0 && w->dead) delete w;
}

// Null means the handle is unknown or its window is gone. The pointer is good until the next
// message that could destroy the window, unless a Hold is taken; code that keeps a reference for
// longer should keep the handle and look it up again.
Wnd* FromHandle(HWND window) {
  if (!window) return nullptr;
  if (window == g_lastFound.handle) return g_lastFound.wnd;
  auto& map = Windows();
  auto it = map.find(window);
  if (it == map.end()) return nullptr;
  g_lastFound = {window, it->second};
  return it->second;
}

LRESULT Send(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!w || w->dead) return 0;
  // This Hold ends when the call returns, and if the window died and nobody else holds it, the
  // record is deleted then. A caller that touches w afterwards, even to read w->dead, needs a Hold
  // of its own.
  Hold h(w);
  return w->proc(w->handle, message, wParam, lParam);
}

// Tells the parent about a control: the id goes in the low word, the code in the high word and the
// control's handle in lParam. A window without a parent gets 0 and sends nothing.
LRESULT Notify(Wnd* control, UINT code) {
  if (!control || !control->parent || control->dead) return 0;
  return Send(control->parent, WM_COMMAND, MAKEWPARAM(control->id, code), reinterpret_cast<LPARAM>(control->handle));
}

LRESULT NotifyNM(Wnd* control, NMHDR* header) {
  if (!control || !control->parent || control->dead) return 0;
  // The sender and its id are filled in here; the code and further fields of the structure are the
  // caller's to set before the call.
  header->hwndFrom = control->handle;
  header->idFrom = control->id;
  return Send(control->parent, WM_NOTIFY, control->id, reinterpret_cast<LPARAM>(header));
}

Wnd* TopLevelOf(Wnd* w) {
  while (w && IsChildStyle(w) && w->parent) w = w->parent;
  return w;
}

bool QtAvailable() { return QApplication::instance() != nullptr; }

void EnsureQt() {
  // The environment must be ready before the QApplication is built, since Qt picks its platform
  // plugin and loads fonts from then on. Both setenv calls pass 0, so a value the user has set is
  // kept.
  if (QApplication::instance()) return;
  // Headless by default: with no display the faces live offscreen.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The template fonts map to the Liberation fonts through the aliases beside this library.
  if (!std::getenv("FONTCONFIG_FILE")) {
    Dl_info info;
    // Asks the loader which file holds this very function, which gives the library's path. The
    // part up to the last slash is kept: "/a/b/lib.so" gives "/a/b/". A path with no slash gives
    // an empty directory, and the file is then looked for in the working directory.
    if (dladdr(reinterpret_cast<void*>(&EnsureQt), &info) && info.dli_fname) {
      std::string dir = info.dli_fname;
      dir = dir.substr(0, dir.find_last_of('/') + 1);
      std::string conf = dir + "plenora-fonts.conf";
      if (access(conf.c_str(), R_OK) == 0) setenv("FONTCONFIG_FILE", conf.c_str(), 0);
    }
  }
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so both have to
  // be static.
  static int argc = 1;
  static char name[] = "plenora";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  InstallAccessibility();
  // The faces paint in the system colours GetSysColor reports.
  auto colour = [](int index) {
    DWORD c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
  };
  QPalette pal = QApplication::palette();
  pal.setColor(QPalette::Window, colour(COLOR_BTNFACE));
  pal.setColor(QPalette::WindowText, colour(COLOR_WINDOWTEXT));
  pal.setColor(QPalette::Base, colour(COLOR_WINDOW));
  pal.setColor(QPalette::Text, colour(COLOR_WINDOWTEXT));
  pal.setColor(QPalette::Button, colour(COLOR_BTNFACE));
  pal.setColor(QPalette::ButtonText, colour(COLOR_BTNTEXT));
  pal.setColor(QPalette::Highlight, colour(COLOR_HIGHLIGHT));
  pal.setColor(QPalette::HighlightedText, colour(COLOR_HIGHLIGHTTEXT));
  pal.setColor(QPalette::Light, colour(COLOR_BTNHIGHLIGHT));
  pal.setColor(QPalette::Dark, colour(COLOR_BTNSHADOW));
  pal.setColor(QPalette::Shadow, colour(COLOR_3DDKSHADOW));
  pal.setColor(QPalette::ToolTipBase, colour(COLOR_INFOBK));
  pal.setColor(QPalette::ToolTipText, colour(COLOR_INFOTEXT));
  // These follow the plain calls on purpose: setColor without a group writes the colour to all
  // groups, and would put the normal text colour back into the disabled one.
  pal.setColor(QPalette::Disabled, QPalette::WindowText, colour(COLOR_GRAYTEXT));
  pal.setColor(QPalette::Disabled, QPalette::Text, colour(COLOR_GRAYTEXT));
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, colour(COLOR_GRAYTEXT));
  QApplication::setPalette(pal);
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("MS Shell Dlg"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

// Installs or removes Qt's French translations to suit the user's language and says whether French
// is wanted. The answer is true even if the translation could not be loaded; since french then
// stays null, the next call tries again.
bool SpeakUserLanguage() {
  EnsureQt();
  static QTranslator* french = nullptr;
  // The low ten bits of a Windows language id are the primary language: 0x040C and 0x0C0C both
  // give 0x0C, so all regional forms of French count.
  const bool wanted = (pln::UserBoxLanguage() & 0x3FF) == 0x0C;
  if (wanted && !french) {
    auto* t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(t);
      french = t;
    } else {
      delete t;  // no translations installed: Qt's dialogs stay in English
    }
  } else if (!wanted && french) {
    QCoreApplication::removeTranslator(french);
    delete french;
    french = nullptr;
  }
  return wanted;
}

void Register(QWidget* widget, Wnd* w) {
  // The widget carries the handle as a number, not the record's address, so a widget that outlives
  // its window can't lead to freed memory. WndOfWidget reads the property back and Free clears it.
  widget->setProperty("plnhwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<uintptr_t>(w->handle)));
  widget->setMouseTracking(true);  // WM_MOUSEMOVE arrives without a button down, as on Windows
  InstallInput(widget);
}

// Climbs from a widget to the nearest one that carries a handle, so an inner part such as a scroll
// area's viewport leads to its control. The climb ends at a Qt window, which is itself tested
// first: a popup without a handle is not taken for the window that owns it.
Wnd* WndOfWidget(QObject* widget) {
  for (QObject* o = widget; o; o = o->parent()) {
    QVariant v = o->property("plnhwnd");
    if (v.isValid()) return FromHandle(reinterpret_cast<HWND>(static_cast<uintptr_t>(v.toULongLong())));
    if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) break;
  }
  return nullptr;
}

// Gives the client area's offset from the window rectangle's corner, and its size. Scroll bars
// take from the right and bottom. For a 200 by 100 window with a 4 pixel frame, a 19 pixel caption
// and a 16 pixel vertical bar, the offset is (4, 23) and the size 176 by 73.
void ClientOffset(const Wnd* w, int& dx, int& dy, int& cw, int& ch) {
  int l, t, r, b;
  bool menu = !IsChildStyle(w) && w->menu;
  NonClient(w->style, w->exStyle, menu, l, t, r, b);
  if (w->cls && w->cls->kind != kCustom && w->cls->kind != kDialog && w->cls->kind != kMDIClient) {
    // A built-in control's face draws its own frame: its client area is the face's viewport.
    if (w->face) {
      QWidget* face = w->face;
      if (auto* area = qobject_cast<QAbstractScrollArea*>(face)) {
        QRect vr = area->viewport()->geometry();
        dx = vr.x();
        dy = vr.y();
        cw = vr.width();
        ch = vr.height();
        return;
      }
    }
  }
  int sw = (w->vs.shown) ? Metric(SM_CXVSCROLL) : 0;
  int sh = (w->hs.shown) ? Metric(SM_CYHSCROLL) : 0;
  dx = l;
  dy = t;
  // A window smaller than its own frame has an empty client area, not a negative one.
  cw = std::max<LONG>(0, (w->rect.right - w->rect.left) - l - r - sw);
  ch = std::max<LONG>(0, (w->rect.bottom - w->rect.top) - t - b - sh);
}

QWidget* FaceParent(Wnd* w) { return w && w->face ? w->face.data() : nullptr; }

// Puts the face where the record says: a child inside its parent's face, a top-level on the screen.
// A window's own scroll bars stay above its children, as Windows keeps them outside the client area that
// clips the children: a child larger than the client area (a zoomed page) never covers them.
void KeepBarsOnTop(Wnd* w) {
  if (!w) return;
  if (w->vbar && w->vs.shown) w->vbar->raise();
  if (w->hbar && w->hs.shown) w->hbar->raise();
}

// Called whenever the rectangle or the frame may have changed. An adopted face is left where it
// is.
void PlaceFace(Wnd* w) {
  if (!w->face || w->adopted) return;
  QWidget* face = w->face;
  if (IsChildStyle(w) && w->parent) {
    int dx, dy, cw, ch, fl, ft, fr, fb;
    ClientOffset(w->parent, dx, dy, cw, ch);
    FrameInset(w->parent, fl, ft, fr, fb);
    int height = w->rect.bottom - w->rect.top;
    // A drop-down combo box's height names its list as dropped; the box itself is one selection field high.
    if (w->cls && w->cls->kind == kComboBox && (w->style & 3) != CBS_SIMPLE)
      height = std::min(height, face->sizeHint().height());
    // A child's rectangle is in its parent's client coordinates, while Qt wants the parent's face
    // coordinates. If the parent's client area begins 2 pixels into its face on both axes, a child
    // at (10, 10) is put at (12, 12).
    face->setGeometry(w->rect.left + dx - fl, w->rect.top + dy - ft, w->rect.right - w->rect.left, height);
    KeepBarsOnTop(w->parent);
  } else {
    int l, t, r, b;
    FrameInset(w, l, t, r, b);
    // The face is the window rectangle less the frame the desktop draws, and at least one pixel
    // each way even if the rectangle is smaller than that frame.
    int width = std::max<LONG>(1, w->rect.right - w->rect.left - l - r);
    int height = std::max<LONG>(1, w->rect.bottom - w->rect.top - t - b);
    face->setGeometry(w->rect.left + l, w->rect.top + t, width, height);
    PlaceMenuBar(w);
  }
  PlaceScrollBars(w);
}

// Moves a shown top-level face so that the frame the window manager has put round it lies on the
// screen. Maximised, minimised and full-screen faces are left alone, as are those whose frame this
// layer draws. The record's rectangle is not written here.
void FitOuterFrame(Wnd* w) {
  if (!w || !w->face || w->dead || w->adopted || w->ownFrame || IsChildStyle(w) || w->minimized || w->maximized)
    return;
  QWidget* face = w->face;
  if (!face->isVisible() || face->isMinimized() || face->isMaximized() || face->isFullScreen()) return;
  const QRect inner = face->geometry(), outer = face->frameGeometry();
  if (outer == inner) return;  // no frame of the window manager's known yet
  QScreen* screen = face->screen();
  if (!screen) return;
  const QRect s = screen->geometry();
  // Only a window the program placed on the screen: one put partly off it stays where it was put.
  const RECT& r = w->rect;
  // QRect's right() and bottom() are the last pixels inside, while a RECT's right and bottom lie
  // just past the end, hence the added 1.
  if (r.left < s.left() || r.top < s.top() || r.right > s.right() + 1 || r.bottom > s.bottom() + 1) return;
  int dx = 0, dy = 0;
  // On a screen whose last column is 1919, a frame ending at 1930 moves by -11. The left edge is
  // tested after that shift and wins, so a frame wider than the screen keeps its left side in
  // view; the top wins over the bottom in the same way.
  if (outer.right() > s.right()) dx = s.right() - outer.right();
  if (outer.left() + dx < s.left()) dx = s.left() - outer.left();
  if (outer.bottom() > s.bottom()) dy = s.bottom() - outer.bottom();
  if (outer.top() + dy < s.top()) dy = s.top() - outer.top();
  if (dx || dy) face->setGeometry(inner.translated(dx, dy));
}

namespace {

void PlaceChildren(Wnd* w) {
  for (Wnd* c : w->children) PlaceFace(c);
}

void PlaceScrollBars(Wnd* w) {
  if (!w->face) return;
  // Only plain windows, dialogs and MDI clients have bars from this layer; the standard controls
  // draw their own.
  bool custom = !w->cls || w->cls->kind == kCustom || w->cls->kind == kDialog || w->cls->kind == kMDIClient;
  if (!custom) return;
  int dx, dy, cw, ch, fl, ft, fr, fb;
  ClientOffset(w, dx, dy, cw, ch);
  FrameInset(w, fl, ft, fr, fb);
  int sw = Metric(SM_CXVSCROLL), sh = Metric(SM_CYHSCROLL);
  if (w->vbar) {
    w->vbar->setVisible(w->vs.shown);
    // The bar starts where the client area ends. ClientOffset has already taken the width of both
    // shown bars away, so with two bars the corner square between them stays empty.
    w->vbar->setGeometry(dx - fl + cw, dy - ft, sw, ch);
  }
  if (w->hbar) {
    w->hbar->setVisible(w->hs.shown);
    w->hbar->setGeometry(dx - fl, dy - ft + ch, cw, sh);
  }
  KeepBarsOnTop(w);
}

// The record is made on first use and takes a normal handle, so FromHandle finds it. It is kept
// out of the top-level list, and DestroyWindow, SetWindowPos and SetParent refuse it. Its
// rectangle is the screen size at the time of that first use.
Wnd* Desktop() {
  static Wnd* desk = [] {
    Wnd* d = new Wnd;
    d->handle = reinterpret_cast<HWND>(g_nextHandle);
    g_nextHandle += 4;
    d->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP;
    d->rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    d->proc = DefWindowProcA;
    Windows()[d->handle] = d;
    TableChanged();
    return d;
  }();
  return desk;
}

// Both lists are searched whatever the style says, because SetWindowLongPtrA can change WS_CHILD
// without moving the record. The parent pointer itself stays, and Free still needs it afterwards
// to find what lies beneath.
void Unlink(Wnd* w) {
  if (w->parent) {
    auto& v = w->parent->children;
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
  }
  auto& tl = TopLevels();
  tl.erase(std::remove(tl.begin(), tl.end(), w), tl.end());
}

// Sends WM_DESTROY to the window first and then down through its children, the reverse of the
// order in which Free sends WM_NCDESTROY.
void SendDestroy(Wnd* w) {
  Send(w, WM_DESTROY, 0, 0);
  // Handles are copied and looked up again because a handler may destroy or add siblings during
  // the loop.
  std::vector<HWND> kids;
  for (Wnd* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids)
    if (Wnd* c = FromHandle(k)) {
      // Set before the child hears of it: a DestroyWindow the child's handler calls on itself then
      // returns at once, and the record stays for the rest of this walk.
      c->destroying = true;
      SendDestroy(c);
    }
}

// The window a face lies over (a child's parent, a top-level window's owner) and the part it covers there
// (empty: all of it), taken while the face shows.
struct Beneath {
  HWND window = nullptr;
  QRect covered;
};

// Must be asked while the face still shows; once it is hidden the result is empty, and
// RepaintBeneath then does nothing.
Beneath BeneathOf(const Wnd* w) {
  Beneath b;
  if (!w->face || w->adopted || !w->face->isVisible()) return b;
  if (IsChildStyle(w)) {
    if (w->parent) b = {w->parent->handle, w->face->geometry()};
  } else if (w->owner) {
    b.window = TopLevelOf(w->owner)->handle;
  }
  return b;
}

// What a face covered is painted again at once, as the window under it sees it, unless that window is going
// too (a parent destroying its children).
void RepaintBeneath(const Beneath& b) {
  // During a paint nothing is repainted, since a synchronous repaint from inside a paint event
  // would recurse.
  if (g_paint || !b.window) return;
  for (Wnd* u = FromHandle(b.window); u; u = IsChildStyle(u) ? u->parent : nullptr)
    if (u->dead || u->destroying) return;
  Wnd* under = FromHandle(b.window);
  if (!under || !under->face || !under->face->isVisible()) return;
  if (b.covered.isEmpty())
    under->face->repaint();
  else
    under->face->repaint(b.covered);
}

// Last stage of destruction, children before parent. WM_NCDESTROY goes out while the handle still
// resolves; after that the references to the window are cut, its timers and queued messages
// dropped and its face retired. CreateWindowExA calls it directly when WM_NCCREATE is refused.
void Free(Wnd* w) {
  std::vector<HWND> kids;
  for (Wnd* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids)
    if (Wnd* c = FromHandle(k)) Free(c);
  Send(w, WM_NCDESTROY, 0, 0);
  // Other records may name this one as owner or as last active popup. Both are cleared, or the
  // owner pointer would dangle once the record is deleted.
  for (Wnd* other : TopLevels())
    if (other->owner == w) other->owner = nullptr;
  for (auto& [h, o] : Windows())
    if (o->lastActivePopup == w->handle) o->lastActivePopup = nullptr;
  Unlink(w);
  ForgetAccessibleItems(w->handle);
  Windows().erase(w->handle);
  TableChanged();
  KillWindowTimers(w->handle);
  DropWindowMessages(w->handle);
  if (g_capture == w->handle) g_capture = nullptr;
  if (g_focus == w->handle) g_focus = nullptr;
  if (g_active == w->handle) g_active = nullptr;
  DestroyWindowMenus(w);
  // Taken before the face is hidden below, since BeneathOf ignores hidden faces.
  const Beneath beneath = BeneathOf(w);
  // The layer's own connections go (each has the face as its context); Qt's stay, among them the one that
  // drops the face's accessibility interface from Qt's cache when the face is deleted.
  if (w->face && w->adopted) {
    QObject::disconnect(w->face, nullptr, w->face, nullptr);
    w->face->setProperty("plnhwnd", QVariant());
  } else if (w->face) {
    QWidget* face = w->face;
    QObject::disconnect(face, nullptr, face, nullptr);
    // From here on, events still on their way to the face no longer find this window by its
    // property.
    face->setProperty("plnhwnd", QVariant());
    face->hide();
    Graveyard().emplace_back(face);
  }
  // Set this late because the Hold inside Send deletes a dead record as it ends: marked before
  // WM_NCDESTROY, the record would be skipped by Send or could vanish halfway through.
  w->dead = true;
  RepaintBeneath(beneath);
  // With a Hold still open, for example the one in DestroyWindow, the last Hold deletes the record
  // instead.
  if (w->inUse == 0) delete w;
}

void ShowFace(Wnd* w, bool show) {
  // Only hiding uncovers anything, so for a window being shown an empty Beneath is kept and
  // nothing underneath is repainted.
  const Beneath beneath = show ? Beneath{} : BeneathOf(w);
  if (w->face && !w->adopted) w->face->setVisible(show);
  if (show) FrameChanged(w);  // a window shown draws its frame again
  RepaintBeneath(beneath);
}

}  // namespace

void FocusLost(Wnd* w) {
  // The focus leaves a window (or one of its children) that is going: it moves to the parent, if any.
  Wnd* f = FromHandle(g_focus);
  for (Wnd* x = f; x; x = IsChildStyle(x) ? x->parent : nullptr)
    if (x == w) {
      Wnd* p = IsChildStyle(w) ? w->parent : nullptr;
      // A parent that is itself being destroyed is passed over, and the focus is cleared instead
      // of landing on a window about to go.
      SetFocus(p && !p->destroying ? p->handle : nullptr);
      return;
    }
}

void FocusFromQt(Wnd* w) {
  // The focus this layer set itself, and a window that already has it, need no second round of
  // messages.
  if (g_focusGuard || !w || w->dead || g_focus == w->handle) return;
  SetFocus(w->handle);
}

namespace {
bool g_activeFromQt = false;  // Qt has made the face active already: it is not asked again
}  // namespace

void ActivateFromQt(Wnd* top, bool active) {
  if (g_focusGuard || !top || top->dead) return;
  // Deactivation reported by Qt changes nothing here, and a disabled window can't become active
  // this way.
  if (active && g_active != top->handle && (top->style & WS_DISABLED) == 0) {
    // Asking Qt to activate it once more would queue a request behind any other pending one, and two top-level
    // windows would then take turns being active for ever.
    g_activeFromQt = true;
    SetActiveWindow(top->handle);
  }
}

// The window back end in platform/win32: handles of this layer answer here, others in the in-process registry.
class QtWindows : public WindowBackend {
 public:
  bool IsWindow(HWND window) const override {
    Wnd* w = FromHandle(window);
    if (w) return !w->dead;
    return InProcessWindows().IsWindow(window);
  }
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    auto& map = Windows();
    auto it = map.find(window);
    if (it == map.end()) return InProcessWindows().Send(window, message, wParam, lParam);
    Wnd* w = it->second;
    if (w->dead) return 0;
    Hold h(w);
    return w->proc(window, message, wParam, lParam);
  }
  HWND ActiveWindow() const override { return g_active; }
  HWND DesktopWindow() const override { return Desktop()->handle; }
};

namespace {
// Its constructor runs with the static initialisers, so the back end is in place before main or as
// soon as the library is loaded. The back end object is static because only its address is handed
// over.
struct InstallBackend {
  InstallBackend() {
    static QtWindows backend;
    InstallWindows(&backend);
  }
} g_install;
}  // namespace

}  // namespace pln::win

using namespace pln::win;

extern "C" {

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) return 0;
  auto c = std::make_unique<WndClass>();
  // Names are copied into the class, so the caller's structure and strings need not outlive the
  // call. A menu given as a resource number is not stored.
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
  return AddClass(std::move(c));
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  // The size must match exactly, which rejects a structure whose cbSize was not filled in.
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto c = std::make_unique<WndClass>();
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSm = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
  return AddClass(std::move(c));
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE instance) {
  auto& list = Classes();
  for (auto& c : list)
    if (!c->system && !IS_INTRESOURCE(name) && SameName(c->name, name) && c->instance == instance) {
      // Windows keep a raw pointer to their class, so a class can't be given up while one of them
      // is still in the table.
      for (auto& [h, w] : Windows())
        if (w->cls == c.get()) return FALSE;  // a window of the class lives
      c->name.clear();  // atoms stay numbered: the slot stays, unnamed
      return TRUE;
    }
  return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR name, WNDCLASSEXA* wc) {
  WndClass* c = name ? FindClass(name, instance) : nullptr;
  // The empty name catches the slot of an unregistered class reached by its old atom.
  if (!c || !wc || c->name.empty()) {
    SetLastError(1411);  // ERROR_CLASS_DOES_NOT_EXIST
    return FALSE;
  }
  wc->cbSize = sizeof(WNDCLASSEXA);
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->system ? nullptr : c->instance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  // The two strings point into the class record itself; the caller must not free them, and they
  // change if the class is unregistered.
  wc->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  wc->lpszClassName = c->name.c_str();
  wc->hIconSm = c->iconSm;
  return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR name, WNDCLASSA* wc) {
  WNDCLASSEXA ex;
  if (!wc || !GetClassInfoExA(instance, name, &ex)) return FALSE;
  wc->style = ex.style;
  wc->lpfnWndProc = ex.lpfnWndProc;
  wc->cbClsExtra = ex.cbClsExtra;
  wc->cbWndExtra = ex.cbWndExtra;
  wc->hInstance = ex.hInstance;
  wc->hIcon = ex.hIcon;
  wc->hCursor = ex.hCursor;
  wc->hbrBackground = ex.hbrBackground;
  wc->lpszMenuName = ex.lpszMenuName;
  wc->lpszClassName = ex.lpszClassName;
  return TRUE;
}

int GetClassNameA(HWND window, LPSTR buffer, int size) {
  Wnd* w = FromHandle(window);
  if (!w || !w->cls || !buffer || size <= 0) return 0;
  // One byte is kept for the terminator: a buffer of 4 receives "But" from "Button" and the result
  // is 3.
  int n = std::min<int>(static_cast<int>(w->cls->name.size()), size - 1);
  std::memcpy(buffer, w->cls->name.data(), n);
  buffer[n] = '\0';
  return n;
}

ULONG_PTR GetClassLongPtrA(HWND window, int index) {
  Wnd* w = FromHandle(window);
  if (!w || !w->cls) return 0;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(w->cls->icon);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(w->cls->proc);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(w->cls->wndExtra);
    case GCL_STYLE: return w->cls->style;
    default: return 0;
  }
}
DWORD GetClassLongA(HWND window, int index) { return static_cast<DWORD>(GetClassLongPtrA(window, index)); }

// Checks class and parent, enters the record in the table, builds the face, then sends the
// creation messages in Win32's order: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, and
// WM_PARENTNOTIFY for a child. Showing comes last. A handler may destroy the window at each step,
// hence the repeated tests of w->dead.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parentHandle, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  WndClass* cls = className ? FindClass(className, instance) : nullptr;
  if (!cls || cls->name.empty()) {
    SetLastError(1407);  // ERROR_CANNOT_FIND_WND_CLASS
    return nullptr;
  }
  Wnd* parent = FromHandle(parentHandle);
  // Naming the desktop as parent means the same as naming none.
  if (parent && parent == Desktop()) parent = nullptr;
  // WS_POPUP wins over WS_CHILD: with both bits set the window is made as a top-level one.
  bool child = (style & (WS_CHILD | WS_POPUP)) == WS_CHILD;
  if (child && (!parent || parent->dead)) {
    SetLastError(1406);  // ERROR_TLW_WITH_WSCHILD
    return nullptr;
  }
  if (parentHandle && !parent && parentHandle != Desktop()->handle) {
    SetLastError(1400);  // ERROR_INVALID_WINDOW_HANDLE
    return nullptr;
  }
  EnsureQt();

  Wnd* w = new Wnd;
  w->handle = reinterpret_cast<HWND>(g_nextHandle);
  g_nextHandle += 4;
  w->cls = cls;
  w->proc = cls->proc;
  // WS_VISIBLE is held back until the end. ShowWindow compares the wanted state with this bit, and
  // with it already set would send no WM_SHOWWINDOW and show no face.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  w->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
  w->extra.assign(static_cast<size_t>(std::max(0, cls->wndExtra)), 0);
  if (child) {
    // One argument has two meanings: the control id for a child, the menu for a top-level window.
    w->id = reinterpret_cast<UINT_PTR>(menuOrId);
    w->parent = parent;
  } else {
    // An owner is itself top-level, so if a child is passed, the window it sits in becomes the
    // owner.
    w->owner = parent ? TopLevelOf(parent) : nullptr;
    w->menu = menuOrId;
    if ((style & WS_CAPTION) == WS_CAPTION) w->style |= WS_CLIPSIBLINGS;
  }
  w->vs.shown = (style & WS_VSCROLL) != 0;
  w->hs.shown = (style & WS_HSCROLL) != 0;

  if (!child) {
    static int cascade = 0;
    if (x == CW_USEDEFAULT) {
      // Successive windows step down by 26 pixels: 26, 52 and so on to 208 for the eighth, after
      // which the ninth starts at 26 again. A default x decides y as well.
      x = 26 + 26 * (cascade % 8);
      y = 26 + 26 * (cascade % 8);
      ++cascade;
    }
    if (width == CW_USEDEFAULT) {
      // As Win32 sizes an overlapped window it is left to place: three quarters of the screen.
      width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
      // The default width decides the height too, whatever height was passed: a 1024 by 768 screen
      // gives 768 by 576.
      height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  Windows()[w->handle] = w;
  TableChanged();
  // Keeps w readable to the end of this function even if a handler destroys the window.
  Hold hold(w);
  if (child)
    parent->children.push_back(w);
  else
    TopLevels().push_back(w);

  if (!child && (style & (WS_THICKFRAME | WS_CAPTION))) {
    MINMAXINFO mmi{};
    mmi.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    // As in Win32, a framed window receives this before WM_NCCREATE, so a procedure can't rely on
    // WM_NCCREATE to be the first message it sees.
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (w->dead) return nullptr;
  }
  w->rect = {x, y, x + width, y + height};

  // The face exists before the first message, so a procedure can act on it.
  QWidget* parentFace = child ? FaceParent(parent) : nullptr;
  QWidget* face = nullptr;
  // A standard control gets a Qt widget of its own. Where MakeControlFace gives none, the window
  // falls back to the plain FaceWidget below.
  if (cls->kind != kCustom && cls->kind != kDialog) face = MakeControlFace(w, parentFace);
  if (!face) {
    face = new FaceWidget(w, parentFace);
    face->setFocusPolicy(Qt::ClickFocus);
    if (!child) face->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  w->face = face;
  InstallAccessibility();
  if (!child) {
    face->setWindowTitle(FromAnsi(w->text));
    // The owner's face becomes the Qt parent, which keeps the window above it. The window flags go
    // in the same call because setParent without them would turn the face into a widget inside the
    // owner.
    if (w->owner && w->owner->face)
      face->setParent(w->owner->face, CaptionFlags(style, (style & WS_CAPTION) == WS_CAPTION ? Qt::Dialog : Qt::Tool));
    else if (!w->adopted)
      face->setWindowFlags(CaptionFlags(style, Qt::Window));
  }
  Register(face, w);
  if (!w->adopted) face->hide();
  // A disabled top-level window keeps an enabled face, as in EnableWindow.
  if (child && (style & WS_DISABLED)) face->setEnabled(false);
  if (w->menu) MenuBarWidget(w->menu, w);
  PlaceFace(w);
  bool ownBars = cls->kind == kCustom || cls->kind == kDialog || cls->kind == kMDIClient;
  if (!ownBars) {
    // A standard control draws its own scroll bars.
    w->vs.shown = w->hs.shown = false;
  } else if (w->vs.shown || w->hs.shown) {
    // Setting a range makes SetScrollInfo show that bar, so a window created with WS_VSCROLL alone
    // would gain a horizontal bar as well. The flags are therefore set back from the style, and
    // the bars are placed again. No WM_SIZE results, since created is still false.
    SetScrollRange(w->handle, SB_VERT, 0, 100, FALSE);
    SetScrollRange(w->handle, SB_HORZ, 0, 100, FALSE);
    w->vs.shown = (style & WS_VSCROLL) != 0;
    w->hs.shown = (style & WS_HSCROLL) != 0;
    PlaceScrollBars(w);
  }
  // A dialog's frame shows the caption buttons its styles give (see WantsOwnFrame).
  if (WantsOwnFrame(w)) UseOwnFrame(w);

  // Carries the style as the caller gave it, WS_VISIBLE included, although the record does not
  // have that bit yet. Position and size are the resolved ones, not CW_USEDEFAULT.
  CREATESTRUCTA cs{param, instance, menuOrId, parentHandle, height, width, y, x, static_cast<LONG>(style),
                   windowName, className, exStyle};
  if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // A window refused at this stage goes straight to Free and so gets WM_NCDESTROY but no
    // WM_DESTROY. A refusal from WM_CREATE goes through DestroyWindow and gets both.
    if (!w->dead) Free(w);
    return nullptr;
  }
  if (w->dead) return nullptr;
  RECT nc = w->rect;
  Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&nc));
  if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (!w->dead) DestroyWindow(w->handle);
    return nullptr;
  }
  if (w->dead) return nullptr;
  // Until now a scroll bar change made in a handler sends no WM_SIZE; the first one follows just
  // below, with the client size as WM_CREATE left it.
  w->created = true;
  int dx, dy, cw, ch;
  ClientOffset(w, dx, dy, cw, ch);
  Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch));
  if (w->dead) return nullptr;
  Send(w, WM_MOVE, 0, MAKELPARAM(w->rect.left + dx, w->rect.top + dy));
  if (w->dead) return nullptr;
  if (child && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
    // The news climbs through the ancestors, ending at the top-level window or after the first
    // ancestor that has WS_EX_NOPARENTNOTIFY.
    for (Wnd* p = parent; p && !p->dead; p = IsChildStyle(p) ? p->parent : nullptr) {
      Send(p, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(w->handle));
      if (p->exStyle & WS_EX_NOPARENTNOTIFY) break;
    }
    if (w->dead) return nullptr;
  }
  if (style & WS_VISIBLE) {
    ShowWindow(w->handle, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    if (w->dead) return nullptr;
  }
  return w->handle;
}

HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                   HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

// Runs the whole sequence: owned windows, hiding, deactivation, focus and capture, the notice to
// the parents, WM_DESTROY downwards, then Free. Handlers run at almost each step, so w->dead is
// tested before going on.
BOOL DestroyWindow(HWND window) {
  Wnd* w = FromHandle(window);
  if (!w || w->dead || w == Desktop()) {
    SetLastError(1400);
    return FALSE;
  }
  // A call made from one of the window's own destruction handlers ends here; the call already
  // running finishes the work.
  if (w->destroying) return TRUE;
  Hold hold(w);
  w->destroying = true;
  // Owned windows go first.
  std::vector<HWND> owned;
  for (Wnd* o : TopLevels())
    if (o->owner == w) owned.push_back(o->handle);
  for (HWND o : owned) DestroyWindow(o);
  if (w->style & WS_VISIBLE)
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  if (w->dead) return TRUE;
  if (g_active == window) {
    Send(w, WM_NCACTIVATE, FALSE, 0);
    Send(w, WM_ACTIVATE, WA_INACTIVE, 0);
    g_active = nullptr;
  }
  // Done while the window is still linked to its parent, which is where the focus goes.
  FocusLost(w);
  if (g_capture == window) ReleaseCapture();
  if (IsChildStyle(w) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    // Ancestors that are being destroyed themselves are not told about the child.
    for (Wnd* p = w->parent; p && !p->dead && !p->destroying; p = IsChildStyle(p) ? p->parent : nullptr) {
      Send(p, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(window));
      if (p->exStyle & WS_EX_NOPARENTNOTIFY) break;
    }
  }
  if (w->dead) return TRUE;
  SendDestroy(w);
  if (w->dead) return TRUE;
  // Remembered because the owner may have to be activated once this window is freed.
  Wnd* owner = w->owner;
  bool wasTop = !IsChildStyle(w);
  Free(w);
  // The owner takes the activation back when the active window goes.
  if (wasTop && !g_active && owner && !owner->dead && IsWindowEnabled(owner->handle) &&
      IsWindowVisible(owner->handle))
    SetActiveWindow(owner->handle);
  return TRUE;
}

// Returns whether the window was visible before, not whether the call worked. The minimised and
// maximised flags change before a message is sent, so handlers that ask IsIconic or IsZoomed get
// the new state.
BOOL ShowWindow(HWND window, int command) {
  Wnd* w = FromHandle(window);
  if (!w || w->dead) return FALSE;
  Hold hold(w);
  bool was = (w->style & WS_VISIBLE) != 0;
  bool show = command != SW_HIDE;
  if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
    w->minimized = true;
    w->maximized = false;
  } else if (command == SW_SHOWMAXIMIZED) {
    w->maximized = true;
    w->minimized = false;
  } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
    w->minimized = w->maximized = false;
  }
  // A window already in the wanted state gets no WM_SHOWWINDOW, though the maximise and activation
  // steps below still apply to it.
  if (show != was) {
    Send(w, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (w->dead) return was;
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (w->dead) return was;
  }
  if (command == SW_SHOWMAXIMIZED && !IsChildStyle(w)) {
    w->style |= WS_MAXIMIZE;
    SetWindowPos(window, nullptr, 0, 0, GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A frame the desktop draws is maximised by the desktop, which fits it to the screen with its caption
    // and borders; the window rectangle follows the face.
    if (!w->dead && w->face && !w->ownFrame && !w->adopted)
      w->face->setWindowState((w->face->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL) && !IsChildStyle(w)) {
    w->style &= ~WS_MAXIMIZE;
    if (w->face && !w->ownFrame && !w->adopted && (w->face->windowState() & Qt::WindowMaximized))
      w->face->setWindowState(w->face->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  }
  if (w->dead) return was;
  if (!IsChildStyle(w)) {
    // Hiding, minimising and the commands made to leave activation alone do not activate. A
    // disabled window is not activated either.
    bool activate = show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                    command != SW_MINIMIZE;
    if (activate && IsWindowEnabled(window)) SetActiveWindow(window);
    // Hiding the active window hands the activation to its owner if that one is visible and
    // enabled; otherwise no window is active.
    if (!show && g_active == window) {
      Send(w, WM_NCACTIVATE, FALSE, 0);
      Send(w, WM_ACTIVATE, WA_INACTIVE, 0);
      g_active = nullptr;
      if (w->owner && !w->owner->dead && IsWindowVisible(w->owner->handle) && IsWindowEnabled(w->owner->handle))
        SetActiveWindow(w->owner->handle);
    }
  } else if (!show) {
    FocusLost(w);
  }
  return was ? TRUE : FALSE;
}

BOOL ShowOwnedPopups(HWND owner, BOOL show) {
  Wnd* o = FromHandle(owner);
  if (!o) return FALSE;
  // Showing and hiding run handlers that may change the top-level list, so the handles are
  // gathered first. SW_SHOWNA brings the popups back without taking the activation.
  std::vector<HWND> list;
  for (Wnd* w : TopLevels())
    if (w->owner == o && (w->style & WS_POPUP)) list.push_back(w->handle);
  for (HWND h : list) ShowWindow(h, show ? SW_SHOWNA : SW_HIDE);
  return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  Wnd* w = FromHandle(window);
  if (!w || w->dead) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Nothing is sent when the state does not change. The result is the previous state, true for a
  // window that was disabled.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  Hold hold(w);
  if (enable)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  // A top-level window keeps its look; input stops at the layer's filter.
  if (w->face && IsChildStyle(w)) w->face->setEnabled(enable != 0);
  if (!enable) {
    Send(w, WM_CANCELMODE, 0, 0);
    if (g_capture == window) ReleaseCapture();
    Wnd* f = FromHandle(g_focus);
    // The focus is cleared also when it lies in a descendant of the disabled window, since keys
    // must not reach it there.
    for (Wnd* x = f; x; x = IsChildStyle(x) ? x->parent : nullptr)
      if (x == w) {
        SetFocus(nullptr);
        break;
      }
  }
  Send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  Wnd* w = FromHandle(window);
  return w && !w->dead && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  Wnd* w = FromHandle(window);
  if (!w || w->dead) return FALSE;
  // The window and all its ancestors need WS_VISIBLE. The climb ends at the top-level window, so a
  // hidden owner makes no difference.
  for (; w; w = IsChildStyle(w) ? w->parent : nullptr)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL IsIconic(HWND window) {
  Wnd* w = FromHandle(window);
  return w && w->minimized ? TRUE : FALSE;
}
BOOL IsZoomed(HWND window) {
  Wnd* w = FromHandle(window);
  return w && w->maximized ? TRUE : FALSE;
}

// The common path for moving, sizing, ordering, showing and hiding; ShowWindow, MoveWindow and
// DestroyWindow come through here. The order is WM_WINDOWPOSCHANGING, record, Z order, face,
// visibility, activation, WM_WINDOWPOSCHANGED.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Wnd* w = FromHandle(window);
  if (!w || w->dead || w == Desktop()) return FALSE;
  Hold hold(w);
  // The handler of WM_WINDOWPOSCHANGING may edit this structure, so the code after that message
  // reads pos and not the arguments.
  WINDOWPOS pos{window, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = w->rect.right - w->rect.left;
    pos.cy = w->rect.bottom - w->rect.top;
  }
  if (pos.cx < 0) pos.cx = 0;
  if (pos.cy < 0) pos.cy = 0;
  bool visible = (w->style & WS_VISIBLE) != 0;
  // Showing a visible window or hiding a hidden one is dropped from the flags, so handlers see
  // only real changes.
  if ((flags & SWP_SHOWWINDOW) && visible) pos.flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !visible) pos.flags &= ~SWP_HIDEWINDOW;
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (w->dead) return TRUE;
  }
  // Compared after the handler has had its say; the flags passed on to WM_WINDOWPOSCHANGED then
  // tell what really changed.
  bool moved = pos.x != w->rect.left || pos.y != w->rect.top;
  bool sized = pos.cx != w->rect.right - w->rect.left || pos.cy != w->rect.bottom - w->rect.top;
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  w->rect = {pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  if (!(pos.flags & SWP_NOZORDER) && pos.hwndInsertAfter != HWND_TOPMOST && pos.hwndInsertAfter != HWND_NOTOPMOST) {
    auto& list = IsChildStyle(w) && w->parent ? w->parent->children : TopLevels();
    auto it = std::find(list.begin(), list.end(), w);
    if (it != list.end()) {
      list.erase(it);
      // HWND_TOP is zero, so a null insertAfter without SWP_NOZORDER brings the window to the top.
      if (pos.hwndInsertAfter == HWND_TOP) {
        list.insert(list.begin(), w);
        if (w->face) w->face->raise();
        if (IsChildStyle(w)) KeepBarsOnTop(w->parent);
      } else if (pos.hwndInsertAfter == HWND_BOTTOM) {
        list.push_back(w);
        if (w->face) w->face->lower();
      } else {
        Wnd* after = FromHandle(pos.hwndInsertAfter);
        auto at = std::find(list.begin(), list.end(), after);
        // Goes directly behind the named window: in the order A, B, C, moving C after A gives A,
        // C, B. A handle not found in this list puts the window last.
        list.insert(at == list.end() ? list.end() : at + 1, w);
        // stackUnder works between siblings, so the two faces must have the same Qt parent.
        if (w->face && after && after->face && after->face->parentWidget() == w->face->parentWidget())
          w->face->stackUnder(after->face);
      }
    }
  }
  if (moved || sized || (pos.flags & SWP_FRAMECHANGED)) {
    PlaceFace(w);
    // A changed frame shifts the client area, and the children's faces are placed relative to it.
    PlaceChildren(w);
  }
  if (sized || (pos.flags & SWP_FRAMECHANGED)) FrameChanged(w);
  if (pos.flags & SWP_SHOWWINDOW) {
    w->style |= WS_VISIBLE;
    ShowFace(w, true);
  } else if (pos.flags & SWP_HIDEWINDOW) {
    w->style &= ~WS_VISIBLE;
    ShowFace(w, false);
  }
  if (!(pos.flags & SWP_NOACTIVATE) && !IsChildStyle(w) && (w->style & WS_VISIBLE)) SetActiveWindow(window);
  Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE this also activates a visible top-level window.
BOOL BringWindowToTop(HWND window) { return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  Wnd* w = FromHandle(window);
  if (!w || w->dead) {
    SetLastError(1400);
    return 0;
  }
  bool dialog = w->cls && (w->cls->kind == kDialog || w->cls->wndExtra >= DLGWINDOWEXTRA) && w->dlg;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(IsChildStyle(w) ? (w->parent ? w->parent->handle : nullptr)
                                                        : (w->owner ? w->owner->handle : nullptr));
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    default: break;
  }
  // A dialog's three slots live in the record, so they are answered before the extra bytes, whose
  // indexes they share.
  if (IsDialogWnd(w) || dialog) {
    if (index == DWLP_MSGRESULT) return w->msgResult;
    if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dlgProc);
    if (index == DWLP_USER) return w->dlgUser;
  }
  // The extra bytes are put together lowest byte first. If fewer than eight remain from the index,
  // four are read and sign-extended: FE FF FF FF gives -2.
  if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
    LONG_PTR v = 0;
    for (size_t i = 0; i < sizeof(LONG_PTR); ++i) v |= static_cast<LONG_PTR>(w->extra[index + i]) << (8 * i);
    return v;
  }
  if (index >= 0 && static_cast<size_t>(index) + 4 <= w->extra.size()) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(w->extra[index + i]) << (8 * i);
    return static_cast<LONG>(v);
  }
  SetLastError(1413);  // ERROR_INVALID_INDEX
  return 0;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  Wnd* w = FromHandle(window);
  if (!w || w->dead) {
    SetLastError(1400);
    return 0;
  }
  LONG_PTR old = GetWindowLongPtrA(window, index);
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is ignored, since Send calls w->proc without a test.
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
      if (!IsChildStyle(w)) w->owner = FromHandle(reinterpret_cast<HWND>(value));
      return old;
    case GWL_STYLE: {
      // The visible bit is kept as it was. Visibility changes through SetWindowPos, which moves
      // the face along with the bit; changed here alone, the two would disagree.
      DWORD visible = w->style & WS_VISIBLE;
      w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
      if (w->face && IsChildStyle(w)) w->face->setEnabled(!(w->style & WS_DISABLED));
      return old;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(value); return old;
    default: break;
  }
  if (IsDialogWnd(w)) {
    if (index == DWLP_MSGRESULT) { w->msgResult = value; return old; }
    if (index == DWLP_DLGPROC) { w->dlgProc = reinterpret_cast<DLGPROC>(value); return old; }
    if (index == DWLP_USER) { w->dlgUser = value; return old; }
  }
  // Eight bytes are written where they fit, else the low four, matching how GetWindowLongPtrA
  // reads them.
  size_t width = static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size() ? sizeof(LONG_PTR) : 4;
  if (index >= 0 && static_cast<size_t>(index) + width <= w->extra.size()) {
    for (size_t i = 0; i < width; ++i) w->extra[index + i] = static_cast<uint8_t>(static_cast<uintptr_t>(value) >> (8 * i));
    return old;
  }
  SetLastError(1413);
  return 0;
}

LONG GetWindowLongA(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrA(window, index)); }
LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT) return 0;  // pointers need the Ptr form
  return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}
WORD GetWindowWord(HWND window, int index) { return static_cast<WORD>(GetWindowLongPtrA(window, index)); }

BOOL GetWindowRect(HWND window, LPRECT rect) {
  Wnd* w = FromHandle(window);
  if (!w || !rect) return FALSE;
  *rect = w->rect;
  // A child's rectangle is kept in its parent's client coordinates, so the parent's client origin
  // is added. A top-level rectangle is in screen coordinates already.
  if (IsChildStyle(w) && w->parent) {
    POINT p{0, 0};
    ClientToScreen(w->parent->handle, &p);
    rect->left += p.x;
    rect->right += p.x;
    rect->top += p.y;
    rect->bottom += p.y;
  }
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  Wnd* w = FromHandle(window);
  if (!w || !rect) return FALSE;
  int dx, dy, cw, ch;
  ClientOffset(w, dx, dy, cw, ch);
  *rect = {0, 0, cw, ch};
  return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  int l, t, r, b;
  // Grows a client rectangle to the window rectangle that holds it. With a frame of 4 and a
  // caption of 19, {0, 0, 100, 50} becomes {-4, -23, 104, 54}. Scroll bars are not counted.
  NonClient(style, exStyle, menu != 0, l, t, r, b);
  rect->left -= l;
  rect->top -= t;
  rect->right += r;
  rect->bottom += b;
  return TRUE;
}
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL ClientToScreen(HWND window, LPPOINT point) {
  Wnd* w = FromHandle(window);
  if (!w || !point) return FALSE;
  // Adds the position and client offset of each window up to the top-level one. A window at (100,
  // 50) with offset (4, 23) and a frameless child at (10, 10) put the child's origin at (114, 83)
  // on the screen.
  for (; w; w = IsChildStyle(w) ? w->parent : nullptr) {
    int dx, dy, cw, ch;
    ClientOffset(w, dx, dy, cw, ch);
    point->x += w->rect.left + dx;
    point->y += w->rect.top + dy;
    if (!IsChildStyle(w)) break;
  }
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  POINT o{0, 0};
  if (!point || !ClientToScreen(window, &o)) return FALSE;
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  // Null and the desktop both stand for screen coordinates, so their origin stays at zero.
  if (from && from != Desktop()->handle) ClientToScreen(from, &a);
  if (to && to != Desktop()->handle) ClientToScreen(to, &b);
  // Both origins are on the screen, so their difference is the shift: from (114, 83) to (100, 50)
  // is 14 and 33. It is returned packed, x in the low word and y in the high word.
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL) {
  Wnd* w = FromHandle(window);
  if (!window) return TRUE;
  if (!w || w->dead) return FALSE;
  RECT all;
  GetClientRect(window, &all);
  RECT r = rect ? *rect : all;
  // Areas still waiting are merged into one enclosing rectangle: {0, 0, 10, 10} with {20, 20, 30,
  // 30} gives {0, 0, 30, 30}.
  if (w->invalid) {
    w->invalidRect = {std::min(w->invalidRect.left, r.left), std::min(w->invalidRect.top, r.top),
                      std::max(w->invalidRect.right, r.right), std::max(w->invalidRect.bottom, r.bottom)};
  } else {
    w->invalidRect = r;
  }
  w->invalid = r.right > r.left && r.bottom > r.top;
  if (w->face) {
    int dx, dy, cw, ch, fl, ft, fr, fb;
    ClientOffset(w, dx, dy, cw, ch);
    FrameInset(w, fl, ft, fr, fb);
    // update() only queues the paint, so several invalidations in a row end in one WM_PAINT from
    // the face's paint event.
    w->face->update(QRect(r.left + dx - fl, r.top + dy - ft, r.right - r.left, r.bottom - r.top));
  }
  return TRUE;
}

BOOL ValidateRect(HWND window, LPCRECT) {
  Wnd* w = FromHandle(window);
  if (!w) return FALSE;
  w->invalid = false;
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  Wnd* w = FromHandle(window);
  if (!w) return FALSE;
  if (w->invalid && IsWindowVisible(window)) {
    if (auto* area = w->face ? qobject_cast<QAbstractScrollArea*>(w->face.data()) : nullptr) {
      // A control drawn in a scroll area (a list box, owner-drawn or not) paints its viewport: the
      // items are laid out and drawn now, WM_DRAWITEM included.
      if (auto* view = qobject_cast<QAbstractItemView*>(area)) view->doItemsLayout();
      w->invalid = false;
      // Called during another paint, the viewport is queued instead of drawn at once, because a
      // nested repaint is not allowed in Qt.
      if (g_paint)
        area->viewport()->update();
      else
        area->viewport()->repaint();
      return TRUE;
    }
    if (w->face) w->face->repaint();
    // FaceWidget clears the flag when it paints. If it is still set, the repaint led to no
    // WM_PAINT, so the message is sent from here; the flag is cleared first so that an
    // invalidation by the handler counts as new.
    if (w->invalid && !w->dead) {
      w->invalid = false;
      Send(w, WM_PAINT, 0, 0);
    }
  }
  return TRUE;
}

BOOL RedrawWindow(HWND window, LPCRECT rect, HRGN, UINT flags) {
  Wnd* w = FromHandle(window);
  if (!w) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(window, rect, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(window, rect);
  // The children are invalidated before the window itself is updated. The loop runs over a copy of
  // the list, because messages may change the original.
  if (flags & RDW_ALLCHILDREN)
    for (Wnd* c : std::vector<Wnd*>(w->children)) RedrawWindow(c->handle, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(window);
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
  Wnd* w = FromHandle(window);
  if (!w) return FALSE;
  if (rect) *rect = w->invalid ? w->invalidRect : RECT{0, 0, 0, 0};
  return w->invalid ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!FromHandle(window)) return FALSE;
  // Goes through WM_SETTEXT so that a control or an application procedure can react; a null text
  // is sent as an empty one.
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
  Wnd* w = FromHandle(window);
  if (!w) return nullptr;
  if (IsChildStyle(w)) return w->parent ? w->parent->handle : nullptr;
  // A top-level window reports its owner only if it has WS_POPUP; an owned overlapped window gives
  // null, and GetWindow with GW_OWNER is the way to ask for it.
  return (w->style & WS_POPUP) && w->owner ? w->owner->handle : nullptr;
}

HWND SetParent(HWND child, HWND parentHandle) {
  Wnd* w = FromHandle(child);
  if (!w || w == Desktop()) return nullptr;
  Wnd* p = FromHandle(parentHandle);
  if (p == Desktop()) p = nullptr;
  if (parentHandle && !p) return nullptr;
  // Climbs from the new parent to the root. Meeting the window itself, which includes making it
  // its own parent, would close a loop that the upward walks in this layer could not leave.
  for (Wnd* x = p; x; x = x->parent)
    if (x == w) return nullptr;  // no cycles
  HWND old = IsChildStyle(w) && w->parent ? w->parent->handle : Desktop()->handle;
  Unlink(w);
  if (p) {
    w->parent = p;
    w->style = (w->style & ~WS_POPUP) | WS_CHILD;
    p->children.insert(p->children.begin(), w);
    if (w->face) {
      // Qt hides a widget when its parent changes, so the visibility is put back from the style
      // afterwards.
      bool vis = (w->style & WS_VISIBLE) != 0;
      w->face->setParent(p->face);
      w->face->setVisible(vis);
    }
  } else {
    w->parent = nullptr;
    w->style &= ~WS_CHILD;
    TopLevels().insert(TopLevels().begin(), w);
    if (w->face) {
      bool vis = (w->style & WS_VISIBLE) != 0;
      w->face->setParent(nullptr, Qt::Window);
      w->face->setVisible(vis);
    }
  }
  // The rectangle keeps its numbers but now counts from the new parent's client area, so the face
  // has to be placed again.
  PlaceFace(w);
  return old;
}

// Next means further down the Z order and previous further up, since the lists run from top to
// bottom. At either end, or for a window not in its list, the result is null.
HWND GetWindow(HWND window, UINT relation) {
  Wnd* w = FromHandle(window);
  if (!w) return nullptr;
  if (relation == GW_CHILD) {
    if (w == Desktop()) return TopLevels().empty() ? nullptr : TopLevels().front()->handle;
    return w->children.empty() ? nullptr : w->children.front()->handle;
  }
  if (relation == GW_OWNER) return !IsChildStyle(w) && w->owner ? w->owner->handle : nullptr;
  if (relation == GW_ENABLEDPOPUP) {
    for (Wnd* t : TopLevels())
      if (t->owner == w && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return t->handle;
    return nullptr;
  }
  if (w == Desktop()) return nullptr;
  const auto& list = IsChildStyle(w) && w->parent ? w->parent->children : TopLevels();
  if (list.empty()) return nullptr;
  auto it = std::find(list.begin(), list.end(), w);
  switch (relation) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    case GW_HWNDNEXT: return it == list.end() || it + 1 == list.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == list.begin() || it == list.end() ? nullptr : (*(it - 1))->handle;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  if (!window) return TopLevels().empty() ? nullptr : TopLevels().front()->handle;
  return GetWindow(window, GW_CHILD);
}
HWND GetNextWindow(HWND window, UINT relation) { return GetWindow(window, relation); }

BOOL IsChild(HWND parent, HWND window) {
  Wnd* p = FromHandle(parent);
  Wnd* w = FromHandle(window);
  if (!p || !w) return FALSE;
  // A window is not its own child, and ownership does not count: the climb follows parents and
  // ends at the top-level window.
  for (; w && IsChildStyle(w); w = w->parent)
    if (w->parent == p) return TRUE;
  return FALSE;
}

// Visits a child, then its descendants, then the next sibling. False from the callback stops the
// whole walk, through all levels.
static BOOL EnumChildren(Wnd* w, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> kids;
  for (Wnd* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    Wnd* c = FromHandle(k);
    if (!c || c->dead) continue;
    if (!proc(k, lParam)) return FALSE;
    // Looked up again because the callback may have destroyed the child it was just given.
    if ((c = FromHandle(k)) && !EnumChildren(c, proc, lParam)) return FALSE;
  }
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Wnd* w = FromHandle(parent);
  if (!w || !proc) return FALSE;
  if (w == Desktop()) return EnumWindows(proc, lParam);
  EnumChildren(w, proc, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> list;
  for (Wnd* w : TopLevels()) list.push_back(w->handle);
  for (HWND h : list)
    if (FromHandle(h) && !proc(h, lParam)) break;
  return TRUE;
}

namespace {

// Where a child takes the pointer, in its parent's client coordinates: a drop-down combo box's rectangle names
// its dropped list, which takes no point while it is closed (the box is then one selection field high).
bool HitsChild(Wnd* w, POINT p) {
  LONG bottom = w->rect.bottom;
  if (w->cls && w->cls->kind == kComboBox && (w->style & 3) != CBS_SIMPLE && w->face &&
      !SendMessageA(w->handle, CB_GETDROPPEDSTATE, 0, 0))
    bottom = std::min<LONG>(bottom, w->rect.top + w->face->height());
  return p.x >= w->rect.left && p.x < w->rect.right && p.y >= w->rect.top && p.y < bottom;
}

}  // namespace

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  Wnd* p = FromHandle(parent);
  if (!p) return nullptr;
  RECT c;
  GetClientRect(parent, &c);
  // Outside the client area the answer is null; inside it, but on no child, it is the parent
  // itself. Only direct children are tried, topmost first.
  if (p != Desktop() && (point.x < c.left || point.y < c.top || point.x >= c.right || point.y >= c.bottom))
    return nullptr;
  const auto& list = p == Desktop() ? TopLevels() : p->children;
  for (Wnd* w : list) {
    if ((flags & CWP_SKIPINVISIBLE) && !(w->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (w->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (w->exStyle & WS_EX_TRANSPARENT)) continue;
    if (p == Desktop() ? point.x >= w->rect.left && point.x < w->rect.right && point.y >= w->rect.top &&
                             point.y < w->rect.bottom
                       : HitsChild(w, point))
      return w->handle;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

HWND WindowFromPoint(POINT point) {
  for (Wnd* t : TopLevels()) {
    if (!(t->style & WS_VISIBLE)) continue;
    if (point.x < t->rect.left || point.x >= t->rect.right || point.y < t->rect.top || point.y >= t->rect.bottom)
      continue;
    Wnd* w = t;
    // Goes down one level at a time. The screen point is converted to the client coordinates of
    // the current window, the topmost visible child under it becomes the next one, and the walk
    // ends at a window with no such child.
    for (;;) {
      POINT c = point;
      ScreenToClient(w->handle, &c);
      Wnd* hit = nullptr;
      for (Wnd* k : w->children) {
        if (!(k->style & WS_VISIBLE)) continue;
        // Group boxes let the point through to what lies under them, as on Windows.
        if (k->cls && k->cls->kind == kButton && (k->style & BS_TYPEMASK) == BS_GROUPBOX) continue;
        if (HitsChild(k, c)) {
          hit = k;
          break;
        }
      }
      if (!hit) return w->handle;
      w = hit;
    }
  }
  return nullptr;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  for (Wnd* w : TopLevels()) {
    if (className && !IS_INTRESOURCE(className) && !SameName(w->cls->name, className)) continue;
    // The title must match exactly, case included, while the class name is compared without case.
    // A null argument matches all windows.
    if (windowName && w->text != windowName) continue;
    return w->handle;
  }
  return nullptr;
}

HWND GetFocus() { return g_focus; }

HWND SetFocus(HWND window) {
  Wnd* w = FromHandle(window);
  if (window && (!w || w->dead)) return nullptr;
  HWND old = g_focus;
  if (w) {
    Wnd* top = TopLevelOf(w);
    // The window's top-level window is activated first, and a disabled one refuses the focus
    // altogether.
    if (top && top->handle != g_active) {
      if (top->style & WS_DISABLED) return nullptr;
      SetActiveWindow(top->handle);
      if (w->dead) return nullptr;
      // Read again, because the activation messages may have moved the focus.
      old = g_focus;
    }
  }
  if (old == window) return old;
  // Changed before the messages, so a WM_KILLFOCUS handler that calls GetFocus sees the new
  // window. If that handler moves the focus on, the rest of this change is given up.
  g_focus = window;
  if (Wnd* o = FromHandle(old)) {
    Send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (g_focus != window) return old;  // the old window moved the focus elsewhere
  }
  if (w && !w->dead) {
    g_focusGuard = true;
    if (w->face) w->face->setFocus(Qt::OtherFocusReason);
    g_focusGuard = false;
    // Sent after Qt's widget has the focus, so a handler can already act on the control as the
    // focused one.
    Send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    if (!w->dead) DialogFocusChanged(w);
  } else if (!window) {
    if (QWidget* f = QApplication::focusWidget()) {
      g_focusGuard = true;
      f->clearFocus();
      g_focusGuard = false;
    }
  }
  return old;
}

HWND SetActiveWindow(HWND window) {
  // ActivateFromQt sets the flag just before it calls here. It is read and cleared at once; left
  // set, it would make a nested activation skip Qt too.
  bool fromQt = g_activeFromQt;  // this call only, not those its messages make
  g_activeFromQt = false;
  Wnd* w = FromHandle(window);
  if (window && !w) return nullptr;
  w = TopLevelOf(w);
  HWND old = g_active;
  if (w && w->handle == old) return old;
  Wnd* o = FromHandle(old);
  HWND target = w ? w->handle : nullptr;
  // The old window is told first. If there was none, the application itself is becoming active and
  // WM_ACTIVATEAPP goes out instead.
  if (o && !o->dead) {
    Send(o, WM_NCACTIVATE, FALSE, 0);
    Send(o, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, o->minimized), reinterpret_cast<LPARAM>(target));
  } else if (w) {
    Send(w, WM_ACTIVATEAPP, TRUE, 0);
  }
  if (w && !w->dead) {
    g_active = w->handle;
    // Noted on the owner and on the window itself, so GetLastActivePopup on the owner finds the
    // popup until the owner is activated again.
    if (w->owner) w->owner->lastActivePopup = w->handle;
    w->lastActivePopup = w->handle;
    if (w->face && (w->style & WS_VISIBLE) && !fromQt) {
      g_focusGuard = true;
      w->face->activateWindow();
      w->face->raise();
      g_focusGuard = false;
    }
    Send(w, WM_NCACTIVATE, TRUE, 0);
    if (!w->dead) Send(w, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, w->minimized), reinterpret_cast<LPARAM>(old));
  } else {
    g_active = nullptr;
    if (o && !o->dead) Send(o, WM_ACTIVATEAPP, FALSE, 0);
  }
  return old;
}

HWND GetForegroundWindow() { return g_active; }
// SetActiveWindow returns null when no window was active before, even on success, so the result is
// checked against g_active as well.
BOOL SetForegroundWindow(HWND window) { return SetActiveWindow(window) != nullptr || g_active == window; }

HWND GetLastActivePopup(HWND owner) {
  Wnd* o = FromHandle(owner);
  if (!o) return nullptr;
  Wnd* p = FromHandle(o->lastActivePopup);
  // A popup that is hidden or gone is passed over and the owner's own handle is returned.
  return p && !p->dead && (p->style & WS_VISIBLE) ? p->handle : owner;
}

BOOL SetPropA(HWND window, LPCSTR name, HANDLE data) {
  Wnd* w = FromHandle(window);
  if (!w || !name) return FALSE;
  // A property named by an atom is stored as text: atom 123 becomes "#123" and is the same
  // property as that string. GetPropA and RemovePropA build the key the same way.
  std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
  for (auto& [k, v] : w->props)
    if (SameName(k, key.c_str())) {
      v = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetPropA(HWND window, LPCSTR name) {
  Wnd* w = FromHandle(window);
  if (!w || !name) return nullptr;
  std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
  for (auto& [k, v] : w->props)
    if (SameName(k, key.c_str())) return v;
  return nullptr;
}

HANDLE RemovePropA(HWND window, LPCSTR name) {
  Wnd* w = FromHandle(window);
  if (!w || !name) return nullptr;
  std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (SameName(it->first, key.c_str())) {
      // The value is handed back to the caller, and nothing here frees what it refers to.
      HANDLE v = it->second;
      w->props.erase(it);
      return v;
    }
  return nullptr;
}

// Window scroll bars: drawn by the layer as scroll-bar widgets inside the face; SB_CTL goes to the control.
static ScrollState* BarOf(Wnd* w, int bar) { return bar == SB_HORZ ? &w->hs : bar == SB_VERT ? &w->vs : nullptr; }

static void SyncBar(Wnd* w, int bar) {
  ScrollState* s = BarOf(w, bar);
  if (!s || !w->face) return;
  QPointer<QScrollBar>& qb = bar == SB_HORZ ? w->hbar : w->vbar;
  // The bar widget is made the first time it is needed. The face is its parent and deletes it,
  // after which the QPointer reads null.
  if (!qb) {
    qb = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, w->face);
    qb->setFocusPolicy(Qt::NoFocus);
    // The connections keep the handle and look the record up when they fire, because the bar can
    // outlive the window for a while.
    HWND h = w->handle;
    UINT msg = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    QScrollBar* raw = qb;
    QObject::connect(raw, &QScrollBar::actionTriggered, raw, [h, msg, raw](int action) {
      int code = -1;
      switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: break;
      }
      if (code < 0) return;
      // Read before the slider is put back below, or the dragged position would be lost.
      int pos = code == SB_THUMBTRACK ? raw->sliderPosition() : 0;
      // The window decides the position: the bar keeps the one it was given.
      Wnd* w = FromHandle(h);
      // Qt raises this signal after moving the slider but before it takes over the value, so
      // putting the slider back cancels the move. The window then scrolls by calling SetScrollPos
      // or SetScrollInfo from its handler.
      if (w) raw->setSliderPosition((msg == WM_HSCROLL ? w->hs : w->vs).pos);
      SendMessageA(h, msg, MAKEWPARAM(code, pos), 0);
    });
    QObject::connect(raw, &QScrollBar::sliderReleased, raw, [h, msg, raw]() {
      // Letting go of the thumb sends the final position and then the end of scrolling, the order
      // in which Win32 programs expect them.
      SendMessageA(h, msg, MAKEWPARAM(SB_THUMBPOSITION, raw->sliderPosition()), 0);
      SendMessageA(h, msg, SB_ENDSCROLL, 0);
    });
  }
  // The changes below come from the program, so Qt's signals about them are held back.
  QSignalBlocker block(qb.data());
  // Win32's maximum is the last line, Qt's is the last position. With a range of 0 to 99 and a
  // page of 10 the bar stops at 90.
  qb->setRange(s->min, std::max(s->min, s->max - std::max(0, static_cast<int>(s->page) - 1)));
  qb->setPageStep(s->page > 0 ? s->page : 10);
  qb->setValue(s->pos);
  PlaceScrollBars(w);
}

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL) {
  Wnd* w = FromHandle(window);
  if (!w || !info) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(window, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(info)));
  ScrollState* s = BarOf(w, bar);
  if (!s) return 0;
  if (info->fMask & SIF_RANGE) {
    s->min = info->nMin;
    s->max = info->nMax;
  }
  if (info->fMask & SIF_PAGE) s->page = info->nPage;
  if (info->fMask & SIF_POS) s->pos = info->nPos;
  // The highest position that still fills a page. With 0 to 99 and a page of 10 it is 90, so a
  // position of 95 is pulled back to 90. Without a page the position may go up to the maximum.
  int top = s->max - std::max(0, static_cast<int>(s->page) - 1);
  if (s->page > 0) s->pos = std::min(s->pos, std::max(s->min, top));
  s->pos = std::max(s->min, std::min(s->pos, s->max));
  // A page that holds the whole range needs no bar. From 0 to 99 there are 100 positions: a page
  // of 100 hides the bar and a page of 99 shows it.
  bool need = s->max > s->min && (s->page == 0 || static_cast<int>(s->page) <= s->max - s->min);
  bool shownBefore = s->shown;
  // Only a new range or page decides this; setting the position alone leaves the bar as
  // ShowScrollBar or an earlier call put it. SIF_DISABLENOSCROLL keeps it on view even when it is
  // not needed.
  if (info->fMask & SIF_RANGE || info->fMask & SIF_PAGE) s->shown = need || (info->fMask & SIF_DISABLENOSCROLL);
  SyncBar(w, bar);
  // A bar that appears or goes changes the client area, so the children are placed again and the
  // window hears its new size.
  if (shownBefore != s->shown) {
    PlaceChildren(w);
    int dx, dy, cw, ch;
    ClientOffset(w, dx, dy, cw, ch);
    if (w->created) Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch));
  }
  return s->pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  Wnd* w = FromHandle(window);
  if (!w || !info) return FALSE;
  if (bar == SB_CTL) return SendMessageA(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
  ScrollState* s = BarOf(w, bar);
  if (!s) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = s->min;
    info->nMax = s->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s->page;
  if (info->fMask & SIF_POS) info->nPos = s->pos;
  // While the thumb is dragged the bar's own slider may differ from the stored position. With no
  // bar widget yet, the stored one is given.
  if (info->fMask & SIF_TRACKPOS) {
    QScrollBar* qb = bar == SB_HORZ ? w->hbar.data() : w->vbar.data();
    info->nTrackPos = qb ? qb->sliderPosition() : s->pos;
  }
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  Wnd* w = FromHandle(window);
  if (!w) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(window, SBM_SETPOS, pos, redraw));
  ScrollState* s = BarOf(w, bar);
  if (!s) return 0;
  // Taken before SetScrollInfo, which returns the new position, while this function has to return
  // the previous one.
  int old = s->pos;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND window, int bar) {
  Wnd* w = FromHandle(window);
  if (!w) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(window, SBM_GETPOS, 0, 0));
  ScrollState* s = BarOf(w, bar);
  return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw) {
  Wnd* w = FromHandle(window);
  if (!w) return FALSE;
  if (bar == SB_CTL) {
    SendMessageA(window, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, minPos, maxPos);
    return TRUE;
  }
  // The page and position are not named in the mask, but SetScrollInfo still pulls the position
  // into the new range and decides anew whether the bar shows.
  SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(window, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minPos, int* maxPos) {
  Wnd* w = FromHandle(window);
  if (!w || !minPos || !maxPos) return FALSE;
  if (bar == SB_CTL) {
    SendMessageA(window, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
    return TRUE;
  }
  ScrollState* s = BarOf(w, bar);
  if (!s) return FALSE;
  *minPos = s->min;
  *maxPos = s->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  Wnd* w = FromHandle(window);
  if (!w) return FALSE;
  if (bar == SB_CTL) return ShowWindow(window, show ? SW_SHOW : SW_HIDE), TRUE;
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != b && bar != SB_BOTH) continue;
    ScrollState* s = BarOf(w, b);
    if (s->shown != (show != 0)) {
      s->shown = show != 0;
      changed = true;
    }
    SyncBar(w, b);
  }
  // Done once after both bars, so SB_BOTH gives a single WM_SIZE for the final client area.
  if (changed) {
    PlaceChildren(w);
    int dx, dy, cw, ch;
    ClientOffset(w, dx, dy, cw, ch);
    if (w->created) Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch));
  }
  return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows) {
  Wnd* w = FromHandle(window);
  if (!w) return FALSE;
  if (bar == SB_CTL) return EnableWindow(window, arrows != 3), TRUE;
  // Qt's bar is enabled or disabled as a whole, so it greys only when both arrows are disabled
  // (3). A bar widget not yet made is skipped.
  if ((bar == SB_HORZ || bar == SB_BOTH) && w->hbar) w->hbar->setEnabled(arrows != 3);
  if ((bar == SB_VERT || bar == SB_BOTH) && w->vbar) w->vbar->setEnabled(arrows != 3);
  return TRUE;
}

}  // extern "C"
