// msgkit's window helpers (C linkage): a dialog item shown or enabled, controls found by module and id among the
// top-level windows, siblings of one owner, control ids and the static-like classes.
#pragma once

#include "plnexport.h"
#include "win32.h"

extern "C" {
// Show or hide (enable or disable) a dialog item; whether it was visible (enabled) before.
PLN_EXPORT BOOL SetDlgItemVisible(HWND window, int id, BOOL show);
PLN_EXPORT BOOL SetOnDlgItemEnabled(HWND window, int id, BOOL enable);
// The control of that id in a window of the module (top-level windows in z-order, each itself and then its
// children depth first): whether it is enabled, visible, checked, indeterminate; -1 when none is found (an id
// whose low 16 bits are 0 finds nothing).
PLN_EXPORT int IsEnabled(HINSTANCE module, int id);
PLN_EXPORT int IsVisible(HINSTANCE module, int id);
PLN_EXPORT int IsChecked(HINSTANCE module, int id);
PLN_EXPORT int IsGrayed(HINSTANCE module, int id);
PLN_EXPORT HWND getFirstChildWindow(HWND window);
// The next (previous) sibling in z-order with the same owner; null when there is none.
PLN_EXPORT HWND getNextWindow(HWND window);
PLN_EXPORT HWND getPrevWindow(HWND window);
// The control id set (the previous one answered), or read.
PLN_EXPORT int setWindowId(HWND window, int id);
PLN_EXPORT int getWindowId(HWND window);
// 1 for the classes Button, Static and BorStatic, else 0.
PLN_EXPORT int isCtrlStatic(HWND window);
// The module instance that owns the window.
PLN_EXPORT HINSTANCE GetInstance(HWND window);
// The desktop's pump for the link's waits (xov::SetWaitPump): the screen is repainted and the input of the box
// waited in (xov::WaitWindow) is dispatched; every other message, posted commands included, stays queued.
// True when the user cancelled the wait.
PLN_EXPORT bool PumpLinkWait();
}
