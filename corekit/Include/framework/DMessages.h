// The framework's window messages between dialogs, controls, the application and the calculation services.
// Each is known by the operation that handles it (WMU_TRANSFERTO is handled by WMUTransferTo).
#pragma once

#include "DReportHost.h"
#include "win32.h"

#define WMU_TRANSFERTO (WM_USER + 202)          // 1226 dialog -> control: show the symbol's value
#define WMU_TRANSFERFROM (WM_USER + 203)        // 1227 dialog -> control: store the value shown
#define WMU_CANNOTTAB (WM_USER + 204)           // 1228 tab control -> page: non-zero, the page may not be left
#define WMU_INITCONTROL (WM_USER + 208)         // 1232 setup -> parent of each descendant: bind lParam
#define WMU_MANIPULATE (WM_USER + 209)          // 1233 dialog -> control: apply availability
#define WMU_SETPATTERN (WM_USER + 213)          // 1237 -> control: a pattern of its own meaning in lParam
#define WMU_GETCONTEXT (WM_USER + 215)          // 1239 -> control: the address of its DDialogContext
#define WMU_SAVEDATA (WM_USER + 220)            // 1244 dialog -> control: append the value to the buffer
#define WMU_RESTOREDATA (WM_USER + 221)         // 1245 dialog -> control: read it back and store it
#define WMU_RESTOREALLDATA (WM_USER + 223)      // 1247 property dialog -> page: RestoreAllData
// WMU_VIEWTODESKTOP (WM_USER + 230), 1254 -> application: with the report host (DReportHost.h)
#define WMU_VALIDATIONERROR (WM_USER + 233)     // 1257 -> DSlideHitDialog: 3, or a message text in lParam
#define UM_SETFIELD (WM_USER + 234)             // 1258 calculation services -> application: field, text
#define WMU_SETCURSOR (WM_USER + 303)           // 1327 application (posted to the main window)
#define WMU_SETLENGTH (WM_USER + 320)           // 1344 -> numeric edit: digits
#define WMU_SETPREC (WM_USER + 321)             // 1345 -> numeric edit: decimals
#define WMU_SETFORMATFLAGS (WM_USER + 322)      // 1346 -> numeric edit: format flags
#define WMU_RETURNFOCUS (WM_USER + 330)         // 1354 edit (posted to itself): take the focus back
#define WMU_INCREMENT (WM_USER + 340)           // 1364 -> spinner: step up
#define WMU_DECREMENT (WM_USER + 341)           // 1365 -> spinner: step down
#define WMU_SETKEYNOTIFYWIN (WM_USER + 345)     // 1369 -> edit or combo box: the window it reports keys to
#define WMU_KEYNOTIFY (WM_USER + 346)           // 1370 edit or combo box -> that window: key, own id
#define WMU_KEYHOOKNOTIFY (WM_USER + 352)       // 1376 keyboard hook -> grid: key, key data

// Style bits of a control's binding.
#define DCTX_HOT 1ul          // the value is stored at every change, not on leaving
#define DCTX_ALWAYSFILL 2ul   // lists refill their entries every time they are manipulated
