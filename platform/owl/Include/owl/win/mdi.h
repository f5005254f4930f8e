// The multiple-document interface of the window model: the "MDIClient" window keeps its MDI children, the
// active one, tiling and cascading, maximising with the frame's title "Frame - [Child]", and the list of the
// children at the end of the frame's Window menu (CLIENTCREATESTRUCT or WM_MDISETMENU names that menu).
#pragma once

#include "owl/win/winuser.h"

#define WM_MDIRESTORE 0x0223u
#define WM_MDINEXT 0x0224u
#define WM_MDIMAXIMIZE 0x0225u
#define WM_MDITILE 0x0226u
#define WM_MDICASCADE 0x0227u
#define WM_MDIICONARRANGE 0x0228u
#define WM_MDISETMENU 0x0230u
#define WM_MDIREFRESHMENU 0x0234u
// The command of the first child the Window menu lists (the class library's client uses it).
#define IDW_FIRSTMDICHILD 0xFF00
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001

struct CLIENTCREATESTRUCT {
  HANDLE hWindowMenu;
  UINT idFirstChild;
};

struct MDICREATESTRUCTA {
  LPCSTR szClass;
  LPCSTR szTitle;
  HANDLE hOwner;
  int x, y, cx, cy;
  DWORD style;
  LPARAM lParam;
};

PLN_EXPORT LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
PLN_EXPORT LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
PLN_EXPORT BOOL TranslateMDISysAccel(HWND client, LPMSG msg);
