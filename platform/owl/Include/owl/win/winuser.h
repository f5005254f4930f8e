// The Win32 window model: window classes and records, messages and the queue, the standard controls, dialogs
// from templates, menus, accelerators, hooks, timers, capture, cursors and the system calls around them.
// Every window is a record with a Qt widget as its face; Qt's input arrives as the Win32 messages.
#pragma once

#include <cstdarg>

#include "win32.h"
#include "win32/resource.h"
#include "win32/sound_text.h"  // MessageBeep, CharUpperA, CharLowerA

#define CALLBACK
#define WINAPI
#define APIENTRY

// Each handle is a pointer to its own incomplete struct, so handing an HMENU to a parameter that
// wants an HBRUSH does not compile, and no caller can look inside one. Convert between handle and
// number only with an explicit cast.
typedef struct HMENU__* HMENU;
typedef struct HACCEL__* HACCEL;
typedef struct HHOOK__* HHOOK;
typedef struct HCURSOR__* HCURSOR;
// An icon handle and a cursor handle are one and the same type, so the compiler does not catch one
// passed for the other, and a function cannot be overloaded on the two.
typedef HCURSOR HICON;
typedef struct HBRUSH__* HBRUSH;
typedef struct HFONT__* HFONT;
typedef struct HBITMAP__* HBITMAP;
typedef struct HDC__* HDC;
typedef struct HRGN__* HRGN;
typedef DWORD COLORREF;
typedef LONG LCID;
typedef WORD ATOM;
// Signed on purpose: GET_X_LPARAM and GET_Y_LPARAM cast through it so that a packed 16-bit
// coordinate keeps its sign.
typedef int16_t SHORT;
typedef uint8_t UCHAR;

// A plain function pointer: a lambda with captures does not convert to it, so state for a window
// has to travel with the window, for example in GWLP_USERDATA or through the creation parameter.
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// A dialog procedure returns whether it handled the message, not the message's result. A result
// proper is stored with SetWindowLongPtrA at DWLP_MSGRESULT before returning nonzero; a few
// messages, such as the WM_CTLCOLOR family, return theirs directly.
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef LRESULT (*HOOKPROC)(int, WPARAM, LPARAM);
// Returning zero ends the enumeration early, so a callback that means to see each window has to
// return nonzero.
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

struct POINT { LONG x, y; };
struct SIZE { LONG cx, cy; };
// The right and bottom edges lie just outside the rectangle, so width is right - left. {10, 20,
// 110, 70} is 100 by 50 and its last pixel column is 109. Keep the four fields as LONGs in this
// order: Win32 code commonly passes a RECT to MapWindowPoints as two POINTs.
struct RECT { LONG left, top, right, bottom; };
typedef POINT* LPPOINT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
struct POINTS { SHORT x, y; };

// One queue entry. GetMessageA or PeekMessageA fills it, and the same record then goes to
// TranslateMessage and DispatchMessageA. hwnd is null for a message posted to the thread rather
// than to a window, and pt is in screen coordinates, unlike the client coordinates packed in the
// lParam of most mouse messages.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // By Win32 convention this may hold a system colour number plus one, cast to a brush, instead of
  // a real handle. The one is added because COLOR_SCROLLBAR is 0 and would read as null, which
  // means no background brush; COLOR_WINDOW is thus given as 6.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

// What lParam points to in WM_NCCREATE and WM_CREATE. lpCreateParams is the last argument of
// CreateWindowExA, the usual way to hand an object to a new window. The sizes and positions run
// cy, cx, y, x, the reverse of the call, so fill the struct by field name rather than by position.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy, cx, y, x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTA* LPCREATESTRUCTA;

struct WINDOWPOS {
  HWND hwnd, hwndInsertAfter;
  int x, y, cx, cy;
  UINT flags;
};
struct MINMAXINFO { POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize; };

// The common head of the WM_NOTIFY structures. NMTREEVIEWA and NMLISTVIEW hold it as their first
// member, so a handler reads lParam as an NMHDR, looks at code, and then casts the same pointer to
// the larger type. Moving hdr away from the front of those structs would break that cast.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
typedef NMHDR* LPNMHDR;

// Goes both ways: the control fills the identifying fields and the receiver of WM_MEASUREITEM
// writes itemWidth and itemHeight. There is no window handle here, so the receiver tells controls
// apart by CtlID.
struct MEASUREITEMSTRUCT {
  UINT CtlType, CtlID, itemID, itemWidth, itemHeight;
  ULONG_PTR itemData;
};
// itemAction (ODA_ flags) says why the item is drawn and itemState (ODS_ flags) how it should
// look. The hDC is lent for the length of the message, so objects selected into it should be put
// back before returning.
struct DRAWITEMSTRUCT {
  UINT CtlType, CtlID, itemID, itemAction, itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
struct DELETEITEMSTRUCT {
  UINT CtlType, CtlID, itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
};

// fMask says which of the other fields count, so a call can change the position and leave the
// range alone. nMax is inclusive and the page takes up part of the range: with nMin 0, nMax 99 and
// nPage 10 the furthest position is 99 - 10 + 1 = 90.
struct SCROLLINFO {
  UINT cbSize, fMask;
  int nMin, nMax;
  UINT nPage;
  int nPos, nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;

// fVirt decides how key is read: with FVIRTKEY it is a VK_ code, without it a character code. cmd
// is the identifier sent in WM_COMMAND. The compiler pads after fVirt, so key sits at offset 2.
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformId;
  CHAR szCSDVersion[128];
};

struct CURRENCYFMTA {
  UINT NumDigits, LeadingZero, Grouping;
  LPSTR lpDecimalSep, lpThousandSep;
  UINT NegativeOrder, PositiveOrder;
  LPSTR lpCurrencySymbol;
};

// lpstrFile is both input and output: its text on entry is the proposed name, so an uninitialised
// buffer must at least start with a zero byte. nMaxFile is its size. lpstrFilter is a run of label
// and pattern strings ended by an empty one, and nFilterIndex counts from 1. For
// C:\DATA\REPORT.TXT, nFileOffset is 8 and nFileExtension 15.
struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter, nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir, lpstrTitle;
  DWORD Flags;
  WORD nFileOffset, nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPVOID lpfnHook;
  LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA* LPOPENFILENAMEA;

// Dialog templates (the fixed headers; the variable parts follow them in memory, read field by field).
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
// Changes the layout of the template and not just its look: with this bit the font fields follow
// the title in memory, so a reader that ignores it starts the first control at the wrong place.
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
// Two bits, 0x40 | 0x08 = 0x48. A test for it has to compare the masked value with the whole
// constant, since a nonzero result also comes from DS_SETFONT alone.
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)
typedef const void* LPCDLGTEMPLATEA;

// Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Equal to WS_BORDER | WS_DLGFRAME. A window with just a border has one of the two bits, so test
// (style & WS_CAPTION) == WS_CAPTION rather than for nonzero.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX below. What
// 0x00020000 means depends on the window: a group start on a control in a dialog, a minimize box
// on a window with a caption.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_CHILDWINDOW WS_CHILD
#define WS_SIZEBOX WS_THICKFRAME
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
// The lowest value an int can hold, -2147483648. Compare with it before doing arithmetic on a
// position or size, because negating it or subtracting from it overflows.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// Class styles
#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u
#define CS_DBLCLKS 0x0008u
#define CS_OWNDC 0x0020u
#define CS_CLASSDC 0x0040u
#define CS_PARENTDC 0x0080u
#define CS_NOCLOSE 0x0200u
#define CS_SAVEBITS 0x0800u
#define CS_GLOBALCLASS 0x4000u

// Window messages
#define WM_NULL 0x0000u
#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_MOVE 0x0003u
#define WM_SIZE 0x0005u
#define WM_ACTIVATE 0x0006u
#define WM_SETFOCUS 0x0007u
#define WM_KILLFOCUS 0x0008u
#define WM_ENABLE 0x000Au
#define WM_SETREDRAW 0x000Bu
#define WM_SETTEXT 0x000Cu
#define WM_PAINT 0x000Fu
#define WM_CLOSE 0x0010u
#define WM_QUERYENDSESSION 0x0011u
// Not delivered to a window procedure: PostQuitMessage asks for it, and GetMessageA returns 0 on
// reading it, which ends the message loop. The exit code travels in wParam.
#define WM_QUIT 0x0012u
#define WM_ERASEBKGND 0x0014u
#define WM_SYSCOLORCHANGE 0x0015u
#define WM_SHOWWINDOW 0x0018u
#define WM_CTLCOLOR 0x0019u
#define WM_WININICHANGE 0x001Au
#define WM_ACTIVATEAPP 0x001Cu
#define WM_CANCELMODE 0x001Fu
#define WM_SETCURSOR 0x0020u
#define WM_MOUSEACTIVATE 0x0021u
#define WM_GETMINMAXINFO 0x0024u
#define WM_NEXTDLGCTL 0x0028u
#define WM_DRAWITEM 0x002Bu
#define WM_MEASUREITEM 0x002Cu
#define WM_DELETEITEM 0x002Du
#define WM_VKEYTOITEM 0x002Eu
#define WM_CHARTOITEM 0x002Fu
#define WM_SETFONT 0x0030u
#define WM_GETFONT 0x0031u
#define WM_COMPAREITEM 0x0039u
#define WM_WINDOWPOSCHANGING 0x0046u
#define WM_WINDOWPOSCHANGED 0x0047u
#define WM_NOTIFY 0x004Eu
#define WM_HELP 0x0053u
#define WM_CONTEXTMENU 0x007Bu
#define WM_STYLECHANGING 0x007Cu
#define WM_STYLECHANGED 0x007Du
#define WM_GETICON 0x007Fu
#define WM_SETICON 0x0080u
// Comes before WM_CREATE, and refusal is spelled differently in the two: zero from WM_NCCREATE
// stops the creation, while WM_CREATE stops it with -1 and goes on with 0. At the other end
// WM_NCDESTROY follows WM_DESTROY, which makes it the place to free an object tied to the window.
#define WM_NCCREATE 0x0081u
#define WM_NCDESTROY 0x0082u
#define WM_NCCALCSIZE 0x0083u
#define WM_NCHITTEST 0x0084u
#define WM_NCPAINT 0x0085u
#define WM_NCACTIVATE 0x0086u
#define WM_GETDLGCODE 0x0087u
#define WM_NCMOUSEMOVE 0x00A0u
// The non-client mouse messages run in the same order as the client ones, a fixed 0x160 lower:
// WM_NCLBUTTONDOWN 0x00A1 matches WM_LBUTTONDOWN 0x0201, and WM_NCMBUTTONDBLCLK 0x00A9 matches
// 0x0209. Their wParam carries a hit-test code and their position is in screen coordinates.
#define WM_NCLBUTTONDOWN 0x00A1u
#define WM_NCLBUTTONUP 0x00A2u
#define WM_NCLBUTTONDBLCLK 0x00A3u
#define WM_NCRBUTTONDOWN 0x00A4u
#define WM_NCRBUTTONUP 0x00A5u
#define WM_NCRBUTTONDBLCLK 0x00A6u
#define WM_NCMBUTTONDOWN 0x00A7u
#define WM_NCMBUTTONUP 0x00A8u
#define WM_NCMBUTTONDBLCLK 0x00A9u
// WM_KEYFIRST and WM_KEYLAST are bounds for the filter arguments of GetMessageA and PeekMessageA.
// WM_KEYFIRST equals WM_KEYDOWN, so the two cannot both be labels of one switch.
#define WM_KEYFIRST 0x0100u
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_DEADCHAR 0x0103u
#define WM_SYSKEYDOWN 0x0104u
#define WM_SYSKEYUP 0x0105u
#define WM_SYSCHAR 0x0106u
#define WM_KEYLAST 0x0108u
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u
#define WM_SYSCOMMAND 0x0112u
#define WM_TIMER 0x0113u
#define WM_HSCROLL 0x0114u
#define WM_VSCROLL 0x0115u
#define WM_INITMENU 0x0116u
#define WM_INITMENUPOPUP 0x0117u
#define WM_MENUSELECT 0x011Fu
#define WM_MENUCHAR 0x0120u
#define WM_ENTERIDLE 0x0121u
// The seven colour messages are consecutive, so subtracting this one gives a control type from 0
// to 6: WM_CTLCOLORSTATIC is 0x0138 - 0x0132 = 6. The receiver answers with a brush, which must
// outlive the message.
#define WM_CTLCOLORMSGBOX 0x0132u
#define WM_CTLCOLOREDIT 0x0133u
#define WM_CTLCOLORLISTBOX 0x0134u
#define WM_CTLCOLORBTN 0x0135u
#define WM_CTLCOLORDLG 0x0136u
#define WM_CTLCOLORSCROLLBAR 0x0137u
#define WM_CTLCOLORSTATIC 0x0138u
#define WM_MOUSEFIRST 0x0200u
#define WM_MOUSEMOVE 0x0200u
// Each button has three consecutive messages, down, up and double click, in the order left, right,
// middle. (message - WM_LBUTTONDOWN) / 3 therefore gives the button: for WM_RBUTTONUP, (0x0205 -
// 0x0201) / 3 = 1.
#define WM_LBUTTONDOWN 0x0201u
#define WM_LBUTTONUP 0x0202u
#define WM_LBUTTONDBLCLK 0x0203u
#define WM_RBUTTONDOWN 0x0204u
#define WM_RBUTTONUP 0x0205u
#define WM_RBUTTONDBLCLK 0x0206u
#define WM_MBUTTONDOWN 0x0207u
#define WM_MBUTTONUP 0x0208u
#define WM_MBUTTONDBLCLK 0x0209u
#define WM_MOUSEWHEEL 0x020Au
#define WM_MOUSELAST 0x020Au
#define WM_PARENTNOTIFY 0x0210u
#define WM_ENTERMENULOOP 0x0211u
#define WM_EXITMENULOOP 0x0212u
#define WM_MDICREATE 0x0220u
#define WM_MDIDESTROY 0x0221u
#define WM_MDIACTIVATE 0x0222u
#define WM_MDIGETACTIVE 0x0229u
#define WM_CAPTURECHANGED 0x0215u
#define WM_CUT 0x0300u
#define WM_COPY 0x0301u
#define WM_PASTE 0x0302u
#define WM_CLEAR 0x0303u
#define WM_UNDO 0x0304u
#define WM_APP 0x8000u

// WM_ACTIVATE, WM_SIZE, WM_SHOWWINDOW, WM_MOUSEACTIVATE, WM_NCHITTEST
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define MA_ACTIVATE 1
#define HTERROR (-2)
// Hit-test codes can be negative, so keep a WM_NCHITTEST result in a signed type. This one tells
// the system to go on looking in the windows of the same thread that lie underneath.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
// Just another name for HTGROWBOX, as HTREDUCE and HTZOOM are for the two caption buttons. Using
// both names of a pair as case labels in one switch does not compile.
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTREDUCE HTMINBUTTON
#define HTMAXBUTTON 9
#define HTZOOM HTMAXBUTTON
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20
#define HTHELP 21

// Mouse key flags
#define MK_LBUTTON 0x0001u
#define MK_RBUTTON 0x0002u
#define MK_SHIFT 0x0004u
#define MK_CONTROL 0x0008u
#define MK_MBUTTON 0x0010u

// Virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
// Digit and letter keys have no names in this list: their codes are the ASCII values of '0' to '9'
// and 'A' to 'Z', upper case whatever the state of Shift. The character typed comes separately, in
// WM_CHAR.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// The ten keypad digits are consecutive, so digit n is VK_NUMPAD0 + n; 9 gives 0x69, right below
// VK_MULTIPLY.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

// ShowWindow
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos
#define SWP_NOSIZE 0x0001u
// Most of these flags switch something off: flags of 0 means move, resize, restack and activate.
// To change just one property, name the others to leave alone, for example SWP_NOSIZE |
// SWP_NOZORDER | SWP_NOACTIVATE for a plain move.
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOREDRAW 0x0008u
#define SWP_NOACTIVATE 0x0010u
#define SWP_FRAMECHANGED 0x0020u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u
#define SWP_NOCOPYBITS 0x0100u
#define SWP_NOOWNERZORDER 0x0200u
#define SWP_NOSENDCHANGING 0x0400u
// These special values are numbers in the shape of a handle, so code that looks up the window
// behind an HWND has to recognise them first. HWND_TOP and HWND_DESKTOP are both null and get
// their meaning from the parameter they are passed in. The reinterpret_cast also keeps them out of
// constant expressions and case labels.
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))
#define HWND_DESKTOP (reinterpret_cast<HWND>(0))
#define HWND_BROADCAST (reinterpret_cast<HWND>(0xffff))

// GetWindow
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

// Window longs
#define GWL_WNDPROC (-4)
// Negative indexes name fields of the window itself; indexes from 0 up are byte offsets into the
// cbWndExtra bytes the class asked for. The GWL_ and GWLP_ names of one field have the same
// number, and what differs is the function, which must be the LongPtr one for a pointer.
#define GWLP_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_ID (-12)
// The dialog's slots lie in its extra bytes, 8 apart: the result at 0, the dialog procedure at 8,
// the user value at 16, each wide enough for a 64-bit pointer.
#define DWL_MSGRESULT 0
#define DWLP_MSGRESULT 0
#define DWL_DLGPROC 8
#define DWLP_DLGPROC 8
#define DWL_USER 16
#define DWLP_USER 16
// A window class that uses DefDlgProcA has to ask for at least this many extra bytes. The slots
// above end at 16 + 8 = 24, inside the 30; a class that needs more bytes adds them on top and
// starts its own data after these.
#define DLGWINDOWEXTRA 30
#define GCL_MENUNAME (-8)
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCLP_HICON (-14)
#define GCLP_WNDPROC (-24)
#define GCL_CBWNDEXTRA (-18)
#define GCL_STYLE (-26)

// RedrawWindow
#define RDW_INVALIDATE 0x0001u
#define RDW_INTERNALPAINT 0x0002u
#define RDW_ERASE 0x0004u
#define RDW_VALIDATE 0x0008u
#define RDW_NOINTERNALPAINT 0x0010u
#define RDW_NOERASE 0x0020u
#define RDW_NOCHILDREN 0x0040u
#define RDW_ALLCHILDREN 0x0080u
#define RDW_UPDATENOW 0x0100u
#define RDW_ERASENOW 0x0200u
#define RDW_FRAME 0x0400u
#define RDW_NOFRAME 0x0800u

// PeekMessage
#define PM_NOREMOVE 0x0000u
// Zero, so it cannot be found with a bit test: a caller looks for PM_REMOVE and takes its absence
// as leaving the message queued.
#define PM_REMOVE 0x0001u
#define PM_NOYIELD 0x0002u

// GetQueueStatus
#define QS_KEY 0x0001u
#define QS_MOUSEMOVE 0x0002u
#define QS_MOUSEBUTTON 0x0004u
#define QS_POSTMESSAGE 0x0008u
#define QS_TIMER 0x0010u
#define QS_PAINT 0x0020u
#define QS_SENDMESSAGE 0x0040u
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT)
// Works out to 0x7F, against 0x3F for QS_ALLEVENTS. The one extra bit is QS_SENDMESSAGE, so a test
// with QS_ALLEVENTS does not report a message sent from another thread.
#define QS_ALLINPUT (QS_ALLEVENTS | QS_SENDMESSAGE)

// ChildWindowFromPointEx
#define CWP_ALL 0x0000u
#define CWP_SKIPINVISIBLE 0x0001u
#define CWP_SKIPDISABLED 0x0002u
#define CWP_SKIPTRANSPARENT 0x0004u

// Scroll bars
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
// The left and right names repeat the up and down numbers, here and in the pairs below, so one
// switch serves WM_HSCROLL and WM_VSCROLL but can list just one name of each pair.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// The position that comes with SB_THUMBPOSITION and SB_THUMBTRACK is 16 bits of wParam. At 70000
// it would arrive as 70000 - 65536 = 4464, so a longer range needs GetScrollInfo with
// SIF_TRACKPOS.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SIF_RANGE 0x0001u
#define SIF_PAGE 0x0002u
#define SIF_POS 0x0004u
#define SIF_DISABLENOSCROLL 0x0008u
#define SIF_TRACKPOS 0x0010u
// The four fields that can be read, 0x17 together. SIF_DISABLENOSCROLL is left out because it is
// an instruction for setting, not a field.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBM_SETPOS 0x00E0u
#define SBM_GETPOS 0x00E1u
#define SBM_SETRANGE 0x00E2u
#define SBM_SETRANGEREDRAW 0x00E6u
#define SBM_GETRANGE 0x00E3u
#define SBM_ENABLE_ARROWS 0x00E4u
#define SBM_SETSCROLLINFO 0x00E9u
#define SBM_GETSCROLLINFO 0x00EAu

// Buttons
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
// The button kinds are numbers and not flags: BS_AUTOCHECKBOX is 3, which also contains the bits
// of 1 and 2. Mask the style with this and compare for equality.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
// Both BS_LEFT and BS_RIGHT set, so check for centring before either side.
#define BS_CENTER 0x00000300L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L
// Zero, which is also the high word of WM_COMMAND when a menu item is chosen. lParam tells them
// apart: the control's window for a button, null for a menu.
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define BM_GETCHECK 0x00F0u
#define BM_SETCHECK 0x00F1u
#define BM_GETSTATE 0x00F2u
#define BM_SETSTATE 0x00F3u
#define BM_SETSTYLE 0x00F4u
#define BM_CLICK 0x00F5u
#define BM_GETIMAGE 0x00F6u
#define BM_SETIMAGE 0x00F7u
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Edit controls
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602
#define EM_GETSEL 0x00B0u
#define EM_SETSEL 0x00B1u
#define EM_GETRECT 0x00B2u
#define EM_SCROLLCARET 0x00B7u
#define EM_GETMODIFY 0x00B8u
#define EM_SETMODIFY 0x00B9u
#define EM_GETLINECOUNT 0x00BAu
#define EM_LINEINDEX 0x00BBu
#define EM_LINELENGTH 0x00C1u
#define EM_REPLACESEL 0x00C2u
// The caller writes the buffer's size into its first 16-bit word before sending, and the copied
// line comes back without a terminating zero. Use the returned count to end the string.
#define EM_GETLINE 0x00C4u
#define EM_LIMITTEXT 0x00C5u
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6u
#define EM_UNDO 0x00C7u
#define EM_LINEFROMCHAR 0x00C9u
#define EM_SETPASSWORDCHAR 0x00CCu
#define EM_EMPTYUNDOBUFFER 0x00CDu
#define EM_SETREADONLY 0x00CFu
#define EM_GETPASSWORDCHAR 0x00D2u
#define EM_SETMARGINS 0x00D3u
#define EM_GETMARGINS 0x00D4u
#define EM_GETLIMITTEXT 0x00D5u
#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
// A margin width and not a side, although its bits include both side flags. It belongs in lParam
// of EM_SETMARGINS, with the sides chosen in wParam.
#define EC_USEFONTINFO 0xffff

// Static controls
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
// The static kinds are numbers up to 0x12, so five bits are masked and the rest compared for
// equality; SS_ICON is 3, the bits of SS_CENTER and SS_RIGHT together.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_SUNKEN 0x00001000L
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STM_SETICON 0x0170u
#define STM_GETICON 0x0171u
#define STM_SETIMAGE 0x0172u
#define STM_GETIMAGE 0x0173u
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

// List boxes
#define LB_OKAY 0
// Returned as a negative LRESULT, so keep results signed and test them before using them as an
// index. LB_GETITEMDATA gives the same -1 for an item whose stored value is -1.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
// A notification code travels in the high word of wParam, where -2 reads as 65534. Cast that word
// to SHORT before comparing it with this.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define LB_ADDSTRING 0x0180u
#define LB_INSERTSTRING 0x0181u
#define LB_DELETESTRING 0x0182u
#define LB_SELITEMRANGEEX 0x0183u
#define LB_RESETCONTENT 0x0184u
#define LB_SETSEL 0x0185u
#define LB_SETCURSEL 0x0186u
#define LB_GETSEL 0x0187u
#define LB_GETCURSEL 0x0188u
#define LB_GETTEXT 0x0189u
#define LB_GETTEXTLEN 0x018Au
#define LB_GETCOUNT 0x018Bu
#define LB_SELECTSTRING 0x018Cu
#define LB_GETTOPINDEX 0x018Eu
#define LB_FINDSTRING 0x018Fu
#define LB_GETSELCOUNT 0x0190u
#define LB_GETSELITEMS 0x0191u
#define LB_SETTABSTOPS 0x0192u
#define LB_GETHORIZONTALEXTENT 0x0193u
#define LB_SETHORIZONTALEXTENT 0x0194u
#define LB_SETTOPINDEX 0x0197u
#define LB_GETITEMRECT 0x0198u
#define LB_GETITEMDATA 0x0199u
#define LB_SETITEMDATA 0x019Au
#define LB_SELITEMRANGE 0x019Bu
#define LB_SETANCHORINDEX 0x019Cu
#define LB_GETANCHORINDEX 0x019Du
#define LB_SETCARETINDEX 0x019Eu
#define LB_GETCARETINDEX 0x019Fu
#define LB_SETITEMHEIGHT 0x01A0u
#define LB_GETITEMHEIGHT 0x01A1u
#define LB_FINDSTRINGEXACT 0x01A2u
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
// Matters for an owner-drawn list: without it the pointer given to LB_ADDSTRING is kept as the
// item's data instead of its text being copied, and LB_GETTEXT hands that value back.
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NOSEL 0x4000L
// Mixes list-box bits with general window bits, 0x00A00003 in all, so it brings sorting, a border
// and a scroll bar as well as notifications. An item may then land at another index than the order
// of adding; use the returned one.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// Combo boxes
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
// The combo codes do not line up with the list-box ones: 3 is CBN_SETFOCUS here but LBN_SELCANCEL
// there. A shared handler has to know the kind of control before it reads the code.
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define CB_GETEDITSEL 0x0140u
#define CB_LIMITTEXT 0x0141u
#define CB_SETEDITSEL 0x0142u
#define CB_ADDSTRING 0x0143u
#define CB_DELETESTRING 0x0144u
#define CB_GETCOUNT 0x0146u
#define CB_GETCURSEL 0x0147u
#define CB_GETLBTEXT 0x0148u
#define CB_GETLBTEXTLEN 0x0149u
#define CB_INSERTSTRING 0x014Au
#define CB_RESETCONTENT 0x014Bu
#define CB_FINDSTRING 0x014Cu
#define CB_SELECTSTRING 0x014Du
#define CB_SETCURSEL 0x014Eu
#define CB_SHOWDROPDOWN 0x014Fu
#define CB_GETITEMDATA 0x0150u
#define CB_SETITEMDATA 0x0151u
#define CB_GETDROPPEDCONTROLRECT 0x0152u
#define CB_SETITEMHEIGHT 0x0153u
#define CB_GETITEMHEIGHT 0x0154u
#define CB_SETEXTENDEDUI 0x0155u
#define CB_GETEXTENDEDUI 0x0156u
#define CB_GETDROPPEDSTATE 0x0157u
#define CB_FINDSTRINGEXACT 0x0158u
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// The combo kinds are the numbers 1 to 3 in the low two bits. This one contains the bits of both
// others, so mask with 3 and compare for equality.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L

// Owner-draw
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001u
#define ODA_SELECT 0x0002u
#define ODA_FOCUS 0x0004u
#define ODS_SELECTED 0x0001u
#define ODS_GRAYED 0x0002u
#define ODS_DISABLED 0x0004u
#define ODS_CHECKED 0x0008u
#define ODS_FOCUS 0x0010u
#define ODS_DEFAULT 0x0020u
#define ODS_COMBOBOXEDIT 0x1000u

// WM_GETDLGCODE
#define DLGC_WANTARROWS 0x0001u
#define DLGC_WANTTAB 0x0002u
#define DLGC_WANTALLKEYS 0x0004u
#define DLGC_WANTMESSAGE 0x0004u
#define DLGC_HASSETSEL 0x0008u
#define DLGC_DEFPUSHBUTTON 0x0010u
#define DLGC_UNDEFPUSHBUTTON 0x0020u
#define DLGC_RADIOBUTTON 0x0040u
#define DLGC_WANTCHARS 0x0080u
#define DLGC_STATIC 0x0100u
#define DLGC_BUTTON 0x2000u

// Dialogs
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Placed in the high word of the DM_GETDEFID answer so that a default button can be told from
// none: identifier 1 answers 0x534B0001, while no default answers 0.
#define DC_HASDEFID 0x534B
#define IDCLOSE 8
#define IDHELP 9

// Menus
#define MF_INSERT 0x00000000u
// Bits in this group are reused by context. 0x80 is MF_CHANGE, MF_HILITE and MF_END; 0x100 is
// MF_APPEND and MF_OWNERDRAW; 0x1000 is MF_REMOVE and MF_DEFAULT. The names worth 0, such as
// MF_BYCOMMAND, MF_ENABLED and MF_STRING, are recognised by the absence of their opposites.
#define MF_CHANGE 0x00000080u
#define MF_APPEND 0x00000100u
#define MF_DELETE 0x00000200u
#define MF_REMOVE 0x00001000u
#define MF_BYCOMMAND 0x00000000u
#define MF_BYPOSITION 0x00000400u
#define MF_SEPARATOR 0x00000800u
#define MF_ENABLED 0x00000000u
#define MF_GRAYED 0x00000001u
#define MF_DISABLED 0x00000002u
#define MF_UNCHECKED 0x00000000u
#define MF_CHECKED 0x00000008u
#define MF_STRING 0x00000000u
#define MF_BITMAP 0x00000004u
#define MF_OWNERDRAW 0x00000100u
#define MF_POPUP 0x00000010u
#define MF_MENUBARBREAK 0x00000020u
#define MF_MENUBREAK 0x00000040u
#define MF_HILITE 0x00000080u
#define MF_DEFAULT 0x00001000u
#define MF_SYSMENU 0x00002000u
#define MF_HELP 0x00004000u
#define MF_RIGHTJUSTIFY 0x00004000u
#define MF_MOUSESELECT 0x00008000u
#define MF_END 0x00000080u
#define MFS_GRAYED 0x00000003u
#define MFS_CHECKED MF_CHECKED
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_TOPALIGN 0x0000u
#define TPM_VCENTERALIGN 0x0010u
#define TPM_BOTTOMALIGN 0x0020u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

// Accelerators
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

// Hooks
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
// The one negative hook kind: a table indexed by kind has to be shifted by one to hold it.
#define WH_MSGFILTER (-1)
#define HC_ACTION 0
#define HC_NOREMOVE 3

// System commands
#define SC_SIZE 0xF000
// The system uses the low four bits of wParam in WM_SYSCOMMAND for itself, so mask with 0xFFF0
// before comparing: 0xF012 becomes 0xF010, SC_MOVE.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120
#define SC_CONTEXTHELP 0xF180

// Cursors and icons (resource numbers of the system's own)
#define IDC_ARROW MAKEINTRESOURCEA(32512)
// The name is a number carried in a string pointer and must not be read as text. Cursor and icon
// numbers overlap, 32512 being both IDC_ARROW and IDI_APPLICATION, so the choice of LoadCursorA or
// LoadIconA decides which is meant. System resources are loaded with a null instance.
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZE MAKEINTRESOURCEA(32640)
#define IDC_ICON MAKEINTRESOURCEA(32641)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_CMONITORS 80
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME

// System colours
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
// Red is in the lowest byte, the reverse of the usual web order: RGB(255, 128, 0) is 0x000080FF.
// Each part is cut to a byte first, so 256 becomes 0 instead of spilling into the next colour.
#define RGB(r, g, b) (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
// This macro and GetBValue are defined again in wingdi.h, which includes this header. The language
// accepts that while both definitions match token for token, so a change here has to be made there
// too.
#define GetGValue(c) (static_cast<BYTE>((c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))

// Message beeps, WinHelp, FormatMessage
#define MB_ICONMASK 0x000000F0u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u
#define HELP_CONTEXT 0x0001u
#define HELP_QUIT 0x0002u
#define HELP_INDEX 0x0003u
#define HELP_CONTENTS 0x0003u
#define HELP_HELPONHELP 0x0004u
#define HELP_KEY 0x0101u
#define HELP_FINDER 0x000Bu
#define HELP_CONTEXTPOPUP 0x0008u
// With this flag the buffer argument is the address of a pointer, cast to LPSTR; the function
// allocates the text and the caller frees it with LocalFree. Without it the argument is an
// ordinary buffer of the given size.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_STRING 0x00000400u
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000u
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FFu
#ifndef MAKELANGID
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
// The sublanguage sits above the ten bits of the primary language: MAKELANGID(LANG_NEUTRAL,
// SUBLANG_DEFAULT) is 1 << 10 = 0x0400, the same number as LOCALE_USER_DEFAULT.
#define MAKELANGID(primary, sub) (static_cast<WORD>((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary)))
#endif
#define VER_PLATFORM_WIN32_NT 2
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_NOUSEROVERRIDE 0x80000000u

// Common file dialogs
#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_SHOWHELP 0x00000010u
#define OFN_NOVALIDATE 0x00000100u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_EXTENSIONDIFFERENT 0x00000400u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_CREATEPROMPT 0x00002000u
#define OFN_NOREADONLYRETURN 0x00008000u
#define OFN_EXPLORER 0x00080000u
#define CDERR_DIALOGFAILURE 0xFFFFu
#define CDERR_INITIALIZATION 0x0002u
#define CDERR_STRUCTSIZE 0x0001u
// Reported after a failed dialog, through CommDlgExtendedError, when the chosen names do not fit
// in nMaxFile; most likely with OFN_ALLOWMULTISELECT, where one buffer holds the folder and all
// the names.
#define FNERR_BUFFERTOOSMALL 0x3003u
#define FNERR_INVALIDFILENAME 0x3002u

// Control identifiers inside the standard controls
#define IDC_COMBOEDIT 1001

// Tree and list views
#define WC_TREEVIEWA "SysTreeView32"
#define WC_LISTVIEWA "SysListView32"
typedef struct _TREEITEM* HTREEITEM;
// Marker values and not items. The cast through intptr_t extends the sign, so on a 64-bit build
// TVI_ROOT is 0xFFFFFFFFFFFF0000 and the next three end in 0001, 0002 and 0003. Compare with them
// before following an HTREEITEM.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFD)))
#define TVIF_TEXT 0x0001u
#define TVIF_IMAGE 0x0002u
#define TVIF_PARAM 0x0004u
#define TVIF_STATE 0x0008u
#define TVIF_HANDLE 0x0010u
#define TVIF_SELECTEDIMAGE 0x0020u
#define TVIF_CHILDREN 0x0040u
#define TVIS_SELECTED 0x0002u
#define TVIS_EXPANDED 0x0020u
#define TVGN_ROOT 0x0000u
#define TVGN_NEXT 0x0001u
#define TVGN_PREVIOUS 0x0002u
#define TVGN_PARENT 0x0003u
#define TVGN_CHILD 0x0004u
#define TVGN_CARET 0x0009u
#define TVE_COLLAPSE 0x0001u
#define TVE_EXPAND 0x0002u
#define TVE_TOGGLE 0x0003u
#define TV_FIRST 0x1100u
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVS_HASBUTTONS 0x0001L
#define TVS_HASLINES 0x0002L
#define TVS_LINESATROOT 0x0004L
#define TVS_SHOWSELALWAYS 0x0020L
// Unsigned arithmetic wraps here by design: NM_CLICK is 0u - 2u = 0xFFFFFFFE. NMHDR's code is a
// UINT as well, so the comparison matches; kept in a wider signed type, one side would not.
#define NM_FIRST 0u
#define NM_CLICK (NM_FIRST - 2u)
#define NM_DBLCLK (NM_FIRST - 3u)
#define NM_RETURN (NM_FIRST - 4u)
#define NM_RCLICK (NM_FIRST - 5u)
#define NM_SETFOCUS (NM_FIRST - 7u)
#define NM_KILLFOCUS (NM_FIRST - 8u)
// Each control family counts down from its own start, which keeps the codes apart: TVN_SELCHANGEDA
// is -402 and LVN_ITEMCHANGED -101 as unsigned numbers.
#define TVN_FIRST (0u - 400u)
#define TVN_SELCHANGINGA (TVN_FIRST - 1u)
#define TVN_SELCHANGEDA (TVN_FIRST - 2u)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5u)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6u)
#define TVN_DELETEITEMA (TVN_FIRST - 9u)
#define TVC_UNKNOWN 0x0000u
#define TVC_BYMOUSE 0x0001u
#define TVC_BYKEYBOARD 0x0002u
// mask lists the fields that take part; the others are ignored when setting and not filled when
// reading. To read text, point pszText at a buffer and give its size in cchTextMax. stateMask does
// the same for the bits of state.
struct TVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state, stateMask;
  LPSTR pszText;
  int cchTextMax, iImage, iSelectedImage, cChildren;
  LPARAM lParam;
};
struct TVINSERTSTRUCTA {
  HTREEITEM hParent, hInsertAfter;
  TVITEMA item;
};
// hdr has to stay first for the cast from NMHDR. In the selection notifications itemOld and
// itemNew are the item left and the item reached, and action (TVC_ values) says whether mouse,
// keyboard or neither caused the change.
struct NMTREEVIEWA {
  NMHDR hdr;
  UINT action;
  TVITEMA itemOld, itemNew;
  POINT ptDrag;
};
#define LVS_ICON 0x0000L
#define LVS_REPORT 0x0001L
#define LVS_SMALLICON 0x0002L
#define LVS_LIST 0x0003L
#define LVS_SINGLESEL 0x0004L
#define LVS_SHOWSELALWAYS 0x0008L
#define LVS_NOCOLUMNHEADER 0x4000L
#define LVIF_TEXT 0x0001u
#define LVIF_IMAGE 0x0002u
#define LVIF_PARAM 0x0004u
#define LVIF_STATE 0x0008u
#define LVIS_FOCUSED 0x0001u
#define LVIS_SELECTED 0x0002u
#define LVNI_ALL 0x0000u
#define LVNI_FOCUSED 0x0001u
#define LVNI_SELECTED 0x0002u
#define LVCF_FMT 0x0001u
#define LVCF_WIDTH 0x0002u
#define LVCF_TEXT 0x0004u
#define LVCF_SUBITEM 0x0008u
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVM_FIRST 0x1000u
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
// The search begins after the item given in wParam, so start with -1 to include item 0 and pass
// each result back in until -1 returns. That makes a loop over the selected rows with
// LVNI_SELECTED.
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVN_FIRST (0u - 100u)
#define LVN_ITEMCHANGING (LVN_FIRST - 0u)
#define LVN_ITEMCHANGED (LVN_FIRST - 1u)
#define LVN_INSERTITEM (LVN_FIRST - 2u)
#define LVN_DELETEITEM (LVN_FIRST - 3u)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4u)
#define LVN_COLUMNCLICK (LVN_FIRST - 8u)
// Rows and columns both count from 0, and iSubItem 0 is the item itself. mask chooses the fields,
// as in TVITEMA.
struct LVITEMA {
  UINT mask;
  int iItem, iSubItem;
  UINT state, stateMask;
  LPSTR pszText;
  int cchTextMax, iImage;
  LPARAM lParam;
};
struct LVCOLUMNA {
  UINT mask;
  int fmt, cx;
  LPSTR pszText;
  int cchTextMax, iSubItem;
};
// A change of selection is seen by comparing uNewState with uOldState under LVIS_SELECTED, once
// uChanged includes LVIF_STATE. Moving the selection gives separate notifications for the row that
// loses it and the row that gains it.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem, iSubItem;
  UINT uNewState, uOldState, uChanged;
  POINT ptAction;
  LPARAM lParam;
};

// Both halves are cut to 16 bits before joining, so a negative low half does not smear ones over
// the high half: MAKELONG(-5, 10) is 0x000AFFFB.
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<DWORD>(static_cast<WORD>(a))) | ((static_cast<DWORD>(static_cast<WORD>(b))) << 16)))
// The step through DWORD stops sign extension. MAKELONG gives a signed LONG, negative when the
// high half is 0x8000 or more, and widening that directly to 64 bits would fill the upper half
// with ones.
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))
// Goes through SHORT because coordinates left of or above the origin are negative, as during
// capture or on a second screen: a low word of 0xFFFB gives -5, where LOWORD alone gives 65531.
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<SHORT>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<SHORT>(HIWORD(lp))))
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif
// A marker in place of text, meaning that the control asks its parent for the text when it needs
// it. Compare pszText with it before reading the string.
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(static_cast<intptr_t>(-1)))

extern "C" {

// Classes
PLN_EXPORT ATOM RegisterClassA(const WNDCLASSA* wc);
PLN_EXPORT ATOM RegisterClassExA(const WNDCLASSEXA* wc);
PLN_EXPORT BOOL UnregisterClassA(LPCSTR name, HINSTANCE instance);
PLN_EXPORT BOOL GetClassInfoA(HINSTANCE instance, LPCSTR name, WNDCLASSA* wc);
PLN_EXPORT BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR name, WNDCLASSEXA* wc);
PLN_EXPORT int GetClassNameA(HWND window, LPSTR buffer, int size);
PLN_EXPORT ULONG_PTR GetClassLongPtrA(HWND window, int index);
PLN_EXPORT DWORD GetClassLongA(HWND window, int index);

// Creation and destruction
PLN_EXPORT HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
// A function of its own and not a macro, without the extended style. For a child window menuOrId
// carries the control's identifier cast to HMENU, the number GetDlgItem later looks for.
PLN_EXPORT HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                              HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
PLN_EXPORT BOOL DestroyWindow(HWND window);

// Messages and the queue
PLN_EXPORT BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A second exported function beside PostMessageA, so the plain name is a real symbol. Posting
// returns before the message is handled: anything lParam points to must still exist then, which
// rules out locals of the caller.
PLN_EXPORT BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PLN_EXPORT void PostQuitMessage(int exitCode);
// Returns 0 for WM_QUIT and, by the Win32 contract, -1 on an error, so a loop that just tests for
// nonzero would dispatch an unfilled MSG after a failure. first and last both 0 mean no filter.
PLN_EXPORT BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last);
PLN_EXPORT BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove);
PLN_EXPORT BOOL WaitMessage();
PLN_EXPORT BOOL TranslateMessage(const MSG* msg);
PLN_EXPORT LRESULT DispatchMessageA(const MSG* msg);
// Offer each message to TranslateAcceleratorA and this function before TranslateMessage and
// DispatchMessageA, and skip those two when it returns nonzero. The message has been dispatched by
// then, and going on would handle the key twice.
PLN_EXPORT BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
// Used in subclassing to reach the procedure that SetWindowLongPtrA returned when GWLP_WNDPROC was
// replaced. Messages the new procedure does not handle go here, or the control loses its own
// behaviour.
PLN_EXPORT LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PLN_EXPORT LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PLN_EXPORT LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
PLN_EXPORT DWORD GetMessageTime();
// The position is packed as two signed 16-bit halves in screen coordinates; unpack it with
// GET_X_LPARAM and GET_Y_LPARAM to keep negative values.
PLN_EXPORT DWORD GetMessagePos();
PLN_EXPORT BOOL InSendMessage();
PLN_EXPORT BOOL GetInputState();
// What waits in the queue (QS_ flags in both words: this layer keeps no "new since last looked" state).
PLN_EXPORT DWORD GetQueueStatus(UINT flags);

// Position, visibility, state
PLN_EXPORT BOOL ShowWindow(HWND window, int command);
PLN_EXPORT BOOL ShowOwnedPopups(HWND owner, BOOL show);
// The result is the previous state, nonzero when the window was disabled before, and not a sign of
// success.
PLN_EXPORT BOOL EnableWindow(HWND window, BOOL enable);
PLN_EXPORT BOOL IsWindowEnabled(HWND window);
PLN_EXPORT BOOL IsWindowVisible(HWND window);
PLN_EXPORT BOOL IsIconic(HWND window);
PLN_EXPORT BOOL IsZoomed(HWND window);
PLN_EXPORT BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
PLN_EXPORT BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
PLN_EXPORT BOOL BringWindowToTop(HWND window);
PLN_EXPORT LONG GetWindowLongA(HWND window, int index);
// Carries just a LONG. Pointers, window procedures and GWLP_USERDATA go through SetWindowLongPtrA,
// since a 64-bit pointer does not survive this one where LONG has 32 bits.
PLN_EXPORT LONG SetWindowLongA(HWND window, int index, LONG value);
PLN_EXPORT LONG_PTR GetWindowLongPtrA(HWND window, int index);
PLN_EXPORT LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
PLN_EXPORT WORD GetWindowWord(HWND window, int index);
PLN_EXPORT BOOL GetWindowRect(HWND window, LPRECT rect);
PLN_EXPORT BOOL GetClientRect(HWND window, LPRECT rect);
PLN_EXPORT BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
PLN_EXPORT BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
PLN_EXPORT BOOL ClientToScreen(HWND window, LPPOINT point);
PLN_EXPORT BOOL ScreenToClient(HWND window, LPPOINT point);
// Converts in place. count is in points, so a RECT passed as two POINTs takes 2; a null window
// stands for the screen.
PLN_EXPORT int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
PLN_EXPORT BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
PLN_EXPORT BOOL ValidateRect(HWND window, LPCRECT rect);
PLN_EXPORT BOOL UpdateWindow(HWND window);
PLN_EXPORT BOOL RedrawWindow(HWND window, LPCRECT rect, HRGN region, UINT flags);
PLN_EXPORT BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
PLN_EXPORT BOOL SetWindowTextA(HWND window, LPCSTR text);
PLN_EXPORT HWND GetParent(HWND window);
PLN_EXPORT HWND SetParent(HWND child, HWND parent);
PLN_EXPORT HWND GetWindow(HWND window, UINT relation);
PLN_EXPORT HWND GetTopWindow(HWND window);
PLN_EXPORT HWND GetNextWindow(HWND window, UINT relation);
PLN_EXPORT BOOL IsChild(HWND parent, HWND window);
PLN_EXPORT BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
PLN_EXPORT BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
PLN_EXPORT HWND ChildWindowFromPoint(HWND parent, POINT point);
PLN_EXPORT HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
PLN_EXPORT HWND WindowFromPoint(POINT point);
PLN_EXPORT HWND FindWindowA(LPCSTR className, LPCSTR windowName);
PLN_EXPORT HWND GetFocus();
PLN_EXPORT HWND SetFocus(HWND window);
PLN_EXPORT HWND SetActiveWindow(HWND window);
PLN_EXPORT HWND GetForegroundWindow();
PLN_EXPORT BOOL SetForegroundWindow(HWND window);
PLN_EXPORT HWND GetLastActivePopup(HWND owner);
PLN_EXPORT BOOL SetPropA(HWND window, LPCSTR name, HANDLE data);
PLN_EXPORT HANDLE GetPropA(HWND window, LPCSTR name);
PLN_EXPORT HANDLE RemovePropA(HWND window, LPCSTR name);

// Scroll bars of windows (SB_HORZ, SB_VERT) and of scroll-bar controls (SB_CTL)
PLN_EXPORT int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
PLN_EXPORT int GetScrollPos(HWND window, int bar);
PLN_EXPORT BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw);
PLN_EXPORT BOOL GetScrollRange(HWND window, int bar, int* minPos, int* maxPos);
PLN_EXPORT int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
PLN_EXPORT BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
PLN_EXPORT BOOL ShowScrollBar(HWND window, int bar, BOOL show);
PLN_EXPORT BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);

// Dialogs
PLN_EXPORT INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND owner, DLGPROC proc, LPARAM param);
// Modeless: returns the window at once, needs IsDialogMessageA in the message loop for its
// keyboard handling, and is ended with DestroyWindow. The DialogBox functions run their own loop
// and return the value given to EndDialog.
PLN_EXPORT HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND owner, DLGPROC proc, LPARAM param);
PLN_EXPORT INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
PLN_EXPORT HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
PLN_EXPORT BOOL EndDialog(HWND dialog, INT_PTR result);
PLN_EXPORT HWND GetDlgItem(HWND dialog, int id);
PLN_EXPORT int GetDlgCtrlID(HWND window);
PLN_EXPORT BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
PLN_EXPORT UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
PLN_EXPORT BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// A return of 0 can be the number 0 or text that is no number; translated tells which. With
// isSigned set, cast the UINT result back to int.
PLN_EXPORT UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
PLN_EXPORT LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
PLN_EXPORT BOOL CheckDlgButton(HWND dialog, int id, UINT check);
PLN_EXPORT UINT IsDlgButtonChecked(HWND dialog, int id);
PLN_EXPORT BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
PLN_EXPORT HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
PLN_EXPORT HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Turns dialog units into pixels, a quarter of the dialog font's average width across and an
// eighth of its height down. With an 8 by 16 font, 40 units across are 40 * 8 / 4 = 80 pixels and
// 14 down are 14 * 16 / 8 = 28.
PLN_EXPORT BOOL MapDialogRect(HWND dialog, LPRECT rect);
PLN_EXPORT LONG GetDialogBaseUnits();

// Menus
PLN_EXPORT HMENU CreateMenu();
PLN_EXPORT HMENU CreatePopupMenu();
PLN_EXPORT HMENU LoadMenuIndirectA(const void* tmpl);
PLN_EXPORT HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
PLN_EXPORT BOOL DestroyMenu(HMENU menu);
PLN_EXPORT BOOL SetMenu(HWND window, HMENU menu);
PLN_EXPORT HMENU GetMenu(HWND window);
PLN_EXPORT BOOL IsMenu(HMENU menu);
// With MF_POPUP, idOrPopup is the submenu's HMENU cast to a number, which is why it is as wide as
// a pointer. The submenu then belongs to this menu and is destroyed with it.
PLN_EXPORT BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
PLN_EXPORT BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
PLN_EXPORT BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
PLN_EXPORT BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Detaches the item but leaves its submenu alive for reuse, whereas DeleteMenu destroys the
// submenu too. After this call the caller has to attach the submenu again or destroy it.
PLN_EXPORT BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
PLN_EXPORT BOOL DrawMenuBar(HWND window);
PLN_EXPORT HMENU GetSubMenu(HMENU menu, int position);
PLN_EXPORT int GetMenuItemCount(HMENU menu);
PLN_EXPORT UINT GetMenuItemID(HMENU menu, int position);
PLN_EXPORT UINT GetMenuState(HMENU menu, UINT item, UINT flags);
PLN_EXPORT int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
PLN_EXPORT DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
PLN_EXPORT BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
PLN_EXPORT HMENU GetSystemMenu(HWND window, BOOL revert);
// With TPM_RETURNCMD the BOOL holds the identifier of the chosen item, 0 when the menu was
// dismissed, so do not compare it with TRUE. x and y are screen coordinates.
PLN_EXPORT BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);

// Accelerators
PLN_EXPORT HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
PLN_EXPORT HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
PLN_EXPORT BOOL DestroyAcceleratorTable(HACCEL table);
PLN_EXPORT int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg);

// Hooks
PLN_EXPORT HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE module, DWORD thread);
PLN_EXPORT BOOL UnhookWindowsHookEx(HHOOK hook);
// A hook procedure passes on what it does not consume, and passes on any negative code without
// acting on it; otherwise hooks set earlier stop seeing messages.
PLN_EXPORT LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Timers
PLN_EXPORT UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
PLN_EXPORT BOOL KillTimer(HWND window, UINT_PTR id);

// Capture, cursors, icons, keyboard
PLN_EXPORT HWND SetCapture(HWND window);
PLN_EXPORT BOOL ReleaseCapture();
PLN_EXPORT HWND GetCapture();
PLN_EXPORT HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
PLN_EXPORT HCURSOR SetCursor(HCURSOR cursor);
PLN_EXPORT HCURSOR GetCursor();
PLN_EXPORT BOOL DestroyCursor(HCURSOR cursor);
PLN_EXPORT int ShowCursor(BOOL show);
PLN_EXPORT BOOL GetCursorPos(LPPOINT point);
PLN_EXPORT BOOL SetCursorPos(int x, int y);
PLN_EXPORT HICON LoadIconA(HINSTANCE instance, LPCSTR name);
PLN_EXPORT BOOL DestroyIcon(HICON icon);
// Two facts in one SHORT: the top bit is set while the key is down, making the value negative, and
// the lowest bit is the toggle of keys such as VK_CAPITAL. Test for below zero, as nonzero is also
// true of a lock key that is merely on.
PLN_EXPORT SHORT GetKeyState(int key);
PLN_EXPORT SHORT GetAsyncKeyState(int key);
PLN_EXPORT BOOL GetKeyboardState(BYTE* state);
PLN_EXPORT int ToAscii(UINT key, UINT scanCode, const BYTE* state, WORD* chars, UINT flags);

// System
PLN_EXPORT int GetSystemMetrics(int index);
PLN_EXPORT DWORD GetSysColor(int index);
// The brush belongs to the system, so the caller does not delete it.
PLN_EXPORT HBRUSH GetSysColorBrush(int index);
PLN_EXPORT BOOL GetVersionExA(OSVERSIONINFOA* info);
PLN_EXPORT int GetCurrencyFormatA(LCID locale, DWORD flags, LPCSTR value, const CURRENCYFMTA* format, LPSTR buffer, int size);
PLN_EXPORT DWORD CharUpperBuffA(LPSTR text, DWORD length);
PLN_EXPORT DWORD CharLowerBuffA(LPSTR text, DWORD length);
PLN_EXPORT BOOL IsCharAlphaA(CHAR c);
PLN_EXPORT BOOL IsCharAlphaNumericA(CHAR c);
PLN_EXPORT int lstrcmpA(LPCSTR a, LPCSTR b);
PLN_EXPORT int lstrcmpiA(LPCSTR a, LPCSTR b);
PLN_EXPORT int lstrlenA(LPCSTR text);
PLN_EXPORT DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPSTR buffer, DWORD size, va_list* args);
PLN_EXPORT void FatalAppExitA(UINT action, LPCSTR text);
PLN_EXPORT BOOL WinHelpA(HWND window, LPCSTR file, UINT command, ULONG_PTR data);

// Common file dialogs
PLN_EXPORT BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
PLN_EXPORT BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
// Read it right after a file dialog returns FALSE: 0 means the user cancelled, while another value
// is a CDERR_ or FNERR_ code for a real failure.
PLN_EXPORT DWORD CommDlgExtendedError();

}  // extern "C"
