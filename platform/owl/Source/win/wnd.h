// The window record behind every HWND and the layer's shared state (inside platform/owl only).
#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "owl/win/faces.h"
#include "owl/win/winuser.h"

class QEvent;

namespace pln::win {

enum Kind : uint8_t {
  kCustom, kButton, kEdit, kStatic, kComboBox, kListBox, kScrollBar, kTreeView, kListView, kMDIClient, kDialog
};

struct WndClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr, iconSm = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  Kind kind = kCustom;
  bool system = false;
};

struct ScrollState {
  int min = 0, max = 100, page = 0, pos = 0;
  bool shown = false;
};

// What a built-in control keeps beside its face.
struct ControlState {
  virtual ~ControlState() = default;
};

// What a dialog keeps beside its record.
struct DialogState {
  DLGPROC proc = nullptr;
  bool ended = false;
  INT_PTR result = 0;
  int defId = 0;
  int baseX = 8, baseY = 16;
  QFont font;
  bool hasFont = false;
  HWND lastFocus = nullptr;
  HWND disabledOwner = nullptr;
  HFONT ownFont = nullptr;  // the template's font, made by the dialog and deleted with it
  std::function<void(HWND)> scripted;  // the scripted answer its modal loop took, run once the loop reaches it
  ~DialogState();
};

struct Wnd {
  HWND handle = nullptr;
  WndClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0, exStyle = 0;
  UINT_PTR id = 0;
  HINSTANCE instance = nullptr;
  Wnd* parent = nullptr;
  Wnd* owner = nullptr;
  std::vector<Wnd*> children;  // z-order: the first is the top (= creation order)
  std::string text;            // Windows-1252
  RECT rect{};                 // in the parent's client coordinates (screen for top-level windows)
  LONG_PTR userData = 0;
  LONG_PTR msgResult = 0;      // DWLP_MSGRESULT
  DLGPROC dlgProc = nullptr;   // DWLP_DLGPROC
  LONG_PTR dlgUser = 0;        // DWLP_USER
  std::vector<uint8_t> extra;  // the class's window extra bytes
  std::vector<std::pair<std::string, HANDLE>> props;
  QPointer<QWidget> face;
  HMENU menu = nullptr;
  HFONT font = nullptr;
  ScrollState hs, vs;
  std::unique_ptr<ControlState> ctl;
  std::unique_ptr<DialogState> dlg;
  HWND lastActivePopup = nullptr;
  HCURSOR cursor = nullptr;
  QPointer<QScrollBar> hbar, vbar;  // the window's own scroll bars (WS_HSCROLL, WS_VSCROLL)
  int inUse = 0;
  bool created = false;     // WM_CREATE answered
  bool destroying = false;  // DestroyWindow under way
  bool dead = false;        // handle gone; record freed when no call holds it
  bool minimized = false, maximized = false;
  bool adopted = false;  // the face belongs to another window's face (the combo box's edit)
  bool invalid = false;
  RECT invalidRect{};
  HWND lastFocus = nullptr;  // the control that had the focus when a dialog lost activation
  // The frame and caption drawn by this layer (a top-level window whose program draws into its window DC):
  // the face spans the whole window rectangle and the frame is kept as an image in window coordinates.
  bool ownFrame = false;
  bool ncActive = false;  // the caption as WM_NCACTIVATE last said
  bool ncDirty = false;   // the frame waits for WM_NCPAINT
  int ncPressed = 0;      // the caption button pressed (a hit-test code)
  QImage ncImage;

  ~Wnd();
};

// Live windows by handle; the handle of a destroyed window is never issued again.
PLN_EXPORT Wnd* FromHandle(HWND window);
inline bool IsChildStyle(const Wnd* w) { return (w->style & (WS_CHILD | WS_POPUP)) == WS_CHILD; }

// Set while a dialog gives a picture control the bitmap it loaded for it (the control then owns it).
extern bool g_ownPicture;

// The face being painted now (BeginPaint draws on its painter).
struct PaintContext {
  HWND window;
  QPainter* painter;
  QPoint origin;   // the client area's origin on the face
  QRegion update;  // client coordinates
};
extern PaintContext* g_paint;

// Window procedures running now; faces of destroyed windows are freed only when none runs.
extern int g_depth;
void PurgeFaces();

// Holds a record across a call that may destroy it.
struct Hold {
  Wnd* w;
  explicit Hold(Wnd* window);
  ~Hold();
  Hold(const Hold&) = delete;
};

LRESULT Send(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT Notify(Wnd* control, UINT code);            // WM_COMMAND to the parent
LRESULT NotifyNM(Wnd* control, NMHDR* header);       // WM_NOTIFY to the parent
QWidget* FaceParent(Wnd* w);
// The client area's origin inside the window rectangle and the client size.
void ClientOffset(const Wnd* w, int& dx, int& dy, int& cw, int& ch);
void PlaceFace(Wnd* w);
// A top-level window whose rectangle lies on its screen keeps the window manager's frame there too: where the
// manager's borders are wider than the layer's metrics (a frame at the screen's edge), the face moves inside.
void FitOuterFrame(Wnd* w);
void Register(QWidget* widget, Wnd* w);  // widget (a face or a part of one) speaks for w
Wnd* WndOfWidget(QObject* widget);
Wnd* TopLevelOf(Wnd* w);
void EnsureQt();
// Qt's own dialogs (print, print setup, files) in the user's interface language (win32 UserBoxLanguage): its
// texts translated for French, as Windows shows its common dialogs in the user's language. True for French.
bool SpeakUserLanguage();
bool QtAvailable();
// Drops a quit still waiting (PostQuitMessage or a posted WM_QUIT): the loop it was meant for is gone.
void DiscardQuit();

// Text crossing into and out of Qt.
QString FromAnsi(const char* text, int length = -1);
QString FromAnsi(const std::string& text);
std::string ToAnsi(const QString& text);
char ToAnsiChar(QChar c);  // '\0' when the set lacks it
QString StripMnemonic(const std::string& text, bool keepPrefix = true);

// The built-in classes.
void RegisterSystemClasses();
void InstallAccessibility();  // the faces' accessibility interfaces (accessible.cpp)
// A shown message box and its buttons take the interfaces that give their real place (accessible.cpp).
void UseBoxInterfaces(QWidget* box);
void ForgetAccessibleItems(HWND window);
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TreeViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK MDIClientProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK DialogClassProc(HWND, UINT, WPARAM, LPARAM);
// Makes the face of a built-in control (called during creation, before WM_CREATE).
QWidget* MakeControlFace(Wnd* w, QWidget* parent);

// Input: the filter that turns a face's Qt events into queued messages; replays go to faces unfiltered.
void InstallInput(QWidget* widget);
bool Replaying();
// Sends a Qt event to a face as the control's own default handling of a message.
void Replay(QWidget* target, QEvent* event);
// The mouse/keyboard message turned back into a Qt event on the face (built-in procedures' default).
bool ReplayInput(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam);
Qt::KeyboardModifiers CurrentModifiers();
int VkFromQtKey(int key);
int QtKeyFromVk(int vk);

// Queue and state.
void PostInput(const MSG& msg, char ch);
void DropWindowMessages(HWND window);
void KillWindowTimers(HWND window);
extern HWND g_focus;
extern HWND g_active;
extern HWND g_capture;
void FocusLost(Wnd* w);  // the window is going: the focus moves to its parent
void ActivateFromQt(Wnd* top, bool active);
void FocusFromQt(Wnd* w);

// The frame and caption this layer draws (nonclient.cpp).
bool CanOwnFrame(const Wnd* w);          // a top-level window with a caption
void UseOwnFrame(Wnd* w);                 // from now on the layer draws its frame
// Desktops draw minimise and maximise boxes on every frame whatever a window asks, so a captioned window
// lacking either (a dialog) gets the layer's frame where a window manager draws frames. SetDialogsOwnFrame
// (1 or 0, -1 for the platform's rule) lets a test choose.
PLN_EXPORT bool DialogsOwnFrame();
PLN_EXPORT void SetDialogsOwnFrame(int own);
bool WantsOwnFrame(const Wnd* w);
// What a window drawing its own frame lets the window manager do with it (the _MOTIF_WM_HINTS functions):
// move always, resize with a sizing frame, close with a system menu, minimise and maximise with their boxes.
enum : unsigned { kWmResize = 2, kWmMove = 4, kWmMinimize = 8, kWmMaximize = 16, kWmClose = 32 };
PLN_EXPORT unsigned WindowManagerFunctions(DWORD style);
// Tells them to the window manager of an X display before the face is mapped (nothing elsewhere).
void TellWindowManager(QWidget* top, unsigned functions);
// A frameless top-level window placed by the window manager: Qt's idea of its place becomes the X server's, so
// that what reads it (assistive tools, mapping to the screen) finds the window where it shows. Nothing elsewhere.
void TakeServersPlace(QWidget* top);
// Where the X server shows a top-level window's client area on the screen, asked of the server itself (Qt's
// idea of it waits for the window manager's notice); false off X or before the window is shown.
bool ServersPlace(QWidget* top, QPoint& at);
void FrameChanged(Wnd* w);                // the frame is drawn again (WM_NCPAINT) at the next paint
void CaptionChanged(Wnd* w);              // the caption text changed: its frame or title bar is drawn now
// The layer's frame of a window of Qt's own (a message box): a dialog frame with its caption and close box.
// The close box is greyed when nothing answers it (a box without Cancel or a single button).
void PaintBoxFrame(QPainter& p, QSize size, const QString& caption, bool active, bool closeEnabled,
                   bool closePressed);
PLN_EXPORT RECT BoxCloseButton(QSize size);
PLN_EXPORT int BoxHitTest(QSize size, QPoint at);  // HTCAPTION, HTCLOSE, HTBORDER, HTCLIENT or HTNOWHERE
QImage* FrameImage(Wnd* w);               // the frame's image at the window's size
void FrameDrawn(Wnd* w);                  // a window DC was let go: the face shows the image
QRegion FrameRegion(const Wnd* w);        // window coordinates: the window less its client area
void PaintFrameOnFace(Wnd* w, QPainter& p);
bool AskFrame(Wnd* w);                    // WM_NCPAINT when the frame changed; false when the window went
LRESULT DefNonClient(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam);
// The caption buttons in window coordinates (empty when absent).
PLN_EXPORT void CaptionButtons(const Wnd* w, int width, RECT& close, RECT& max, RECT& min);

// Dialog helpers used by other parts.
bool IsDialogWnd(const Wnd* w);
void DialogFocusChanged(Wnd* control);
int MenuCount();
void DestroyWindowMenus(Wnd* w);
QWidget* MenuBarWidget(HMENU menu, Wnd* owner);
void PlaceMenuBar(Wnd* owner);

// Cursors and icons: the system's, and images from resources with their hot spots.
void ApplyCursor(Wnd* w);
HCURSOR MakeImageCursor(const QImage& image, int hotX, int hotY);
HCURSOR LoadImageResource(HINSTANCE instance, LPCSTR name, bool cursor);
// A device-independent bitmap (as in icons and cursors: twice the height, the AND mask after the colours).
QImage DibToImage(const uint8_t* data, size_t size, bool withMask);
HMENU MenuFromTemplate(const void* tmpl, size_t size);
// A resource's bytes; false when the module has none of that name and type.
bool ResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type, const uint8_t*& data, size_t& size);

}  // namespace pln::win
