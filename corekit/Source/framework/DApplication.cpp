// DApplication, IApplication, DSplashMessageBox.
#include "DApplication.h"

#include "DDIALOG.h"
#include "DGdi.h"
#include "DMessageDialogs.h"
#include "Vavevi.h"
#include "owl/framewin.h"
#include "owl/printer.h"
#include "owl/win/mmsystem.h"

DEFINE_RESPONSE_TABLE1(DApplication, TApplication)
  EV_MESSAGE(WMU_SETCURSOR, WMUSetCursor),
  EV_MESSAGE(WMU_VIEWTODESKTOP, WMUViewToDesktop),
  EV_MESSAGE(MM_MCINOTIFY, MMMciNotify),
  EV_WM_ACTIVATE,
  EV_WM_ACTIVATEAPP,
  EV_WM_CLOSE,
END_RESPONSE_TABLE;

DApplication::DApplication(const char* name) : TApplication(name, "") { printer = new TPrinter(this); }

// The palette is given up here, before the base class is destroyed, because that step still uses
// MainWindow.
DApplication::~DApplication() {
  SetCKLPalette(nullptr);
  delete printer;
  printer = nullptr;
}

// Hands the message being handled on to the main window's default processing; does nothing without
// a window handle.
void DApplication::MainDefault() {
  if (MainWindow && MainWindow->HWindow) MainWindow->DefaultProcessing();
}

// A null dc gives the palette up. The first real dc creates it and records the one it displaced;
// later calls only realize it again and drop the result, so previousPalette keeps the original.
void DApplication::SetCKLPalette(HDC dc) {
  if (!dc) {
    if (!palette) return;
    // Given up: the palette it displaced goes back into the main window first.
    if (previousPalette && MainWindow && MainWindow->HWindow) {
      HDC mainDc = ::GetDC(MainWindow->HWindow);
      ::SelectPalette(mainDc, previousPalette, TRUE);
      ::ReleaseDC(MainWindow->HWindow, mainDc);
    }
    ::DeleteObject(palette);
    // With both cleared, a second null call returns at once and the next real dc starts afresh.
    palette = nullptr;
    previousPalette = nullptr;
    return;
  }
  if (palette) {
    RealizeAppPalette(dc, &palette);
    return;
  }
  previousPalette = RealizeAppPalette(dc, &palette);
}

void DApplication::AutoHourGlass() {
  // Repeated calls during one piece of work count once; a second pass would save the wait cursor
  // as the one to restore.
  if (hourglassOn || !MainWindow || !MainWindow->HWindow) return;
  MainWindow->SetCapture();
  hourglassOn = true;
  savedCursor = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
  // Handled when the program is back in its message loop, after the work that asked for the cursor.
  MainWindow->PostMessage(WMU_SETCURSOR);
}

LRESULT DApplication::WMUSetCursor(WPARAM, LPARAM) {
  // Without this test a stray message would set a null cursor and release a capture taken by
  // someone else.
  if (!hourglassOn) return 0;
  ::SetCursor(savedCursor);
  savedCursor = nullptr;
  hourglassOn = false;
  ::ReleaseCapture();
  return 0;
}

LRESULT DApplication::WMUViewToDesktop(WPARAM window, LPARAM) {
  // Only remembered here; EvActivateApp places the window. A zero handle turns that off.
  desktopView = reinterpret_cast<HWND>(window);
  return 1;
}

LRESULT DApplication::MMMciNotify(WPARAM, LPARAM device) {
  // For MM_MCINOTIFY lParam is the device id. The device is closed whatever the outcome in wParam,
  // so a failed or aborted playback is closed too.
  return static_cast<LRESULT>(mciSendCommand(static_cast<MCIDEVICEID>(device), MCI_CLOSE, 0, 0));
}

void DApplication::EvActivate(UINT state, bool, HWND) {
  if (state != WA_INACTIVE && MainWindow && MainWindow->HWindow) {
    HDC dc = ::GetDC(MainWindow->HWindow);
    SetCKLPalette(dc);
    ::ReleaseDC(MainWindow->HWindow, dc);
  }
  MainDefault();
}

void DApplication::EvActivateApp(bool active, DWORD) {
  // The handle may outlive its window, hence IsWindow. The view is sized to the whole desktop and
  // inserted directly behind the main window.
  if (active && desktopView && ::IsWindow(desktopView) && MainWindow && MainWindow->HWindow) {
    RECT r;
    ::GetClientRect(::GetDesktopWindow(), &r);
    ::SetWindowPos(desktopView, MainWindow->HWindow, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_FRAMECHANGED);
    ::ShowOwnedPopups(MainWindow->HWindow, TRUE);
  }
  MainDefault();
}

void DApplication::EvClose() { MainDefault(); }

// ---- IApplication ----

DEFINE_RESPONSE_TABLE1(IApplication, DApplication)
  EV_MESSAGE(UM_SETFIELD, UMSetField),
END_RESPONSE_TABLE;

IApplication::IApplication(const char* name) : DApplication(name) {}

IApplication::~IApplication() { DestroyStatusDialog(); }

// Creates no dialog at this level, and UMSetField ignores its fields while statusDialog is null.
IStatusDialog* IApplication::CreateStatusDialog(DDocument*) { return nullptr; }

void IApplication::DestroyStatusDialog() {
  delete statusDialog;
  // Cleared so that a late UMSetField cannot reach the deleted dialog and a repeated call does no
  // harm.
  statusDialog = nullptr;
}

const char* IApplication::GetHelpFileName() { return nullptr; }

// Control ids start 100 above the field number: field 3 sets control 103. Field 0 and null text
// are ignored, yet the answer is still to go on.
LRESULT IApplication::UMSetField(WPARAM field, LPARAM text) {
  // Sent only from within the process: the text is an address of ours.
  if (field && text && statusDialog) statusDialog->SetField(static_cast<unsigned>(field) + 100, reinterpret_cast<const char*>(text));
  return VAVEVI_PROGRESS_ACCEPT;
}

// ---- DSplashMessageBox ----

HWND DSplashMessageBox::HWindow = nullptr;
// Static like HWindow, because DlgProc has no object to ask; one box at a time can use them.
HWND DSplashMessageBox::Parent = nullptr;

DSplashMessageBox::DSplashMessageBox(HWND parent, const char* templateName, HINSTANCE instance) {
  bool isWindow = parent && ::IsWindow(parent);
  // Set before the dialog is created, since DlgProc already receives messages during creation.
  Parent = isWindow ? parent : nullptr;
  HWindow = ::CreateDialogParamA(instance, templateName, isWindow ? parent : ::GetDesktopWindow(), DlgProc, 0);
  if (HWindow && ::IsWindow(HWindow)) {
    ::SetFocus(HWindow);
    ::UpdateWindow(HWindow);
  }
}

DSplashMessageBox::~DSplashMessageBox() {
  if (HWindow && ::IsWindow(HWindow)) ::DestroyWindow(HWindow);
  HWindow = nullptr;
  Parent = nullptr;
}

// Passes the box's commands to the parent and waits for them to be handled. FALSE leaves each
// message to the default dialog handling.
INT_PTR CALLBACK DSplashMessageBox::DlgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && Parent && ::IsWindow(Parent)) ::SendMessageA(Parent, WM_COMMAND, wParam, lParam);
  return FALSE;
}
