// The framework's application classes. DApplication owns the printer and the application palette, offers a
// wait cursor that goes by itself once the message loop runs again, keeps one window at desktop size behind
// the main window, and closes a multimedia device when it reports the end of its playback. IApplication adds
// the status dialog that the calculation services fill field by field (UM_SETFIELD) and the help file's
// name. DSplashMessageBox is the plain modeless box of start-up messages.
#pragma once

#include "DMessages.h"
#include "DReportHost.h"
#include "owl/applicat.h"
#include "owl/win/wingdi.h"

class DDocument;
class IStatusDialog;
class TPrinter;

class PLN_EXPORT DApplication : public TApplication, public DReportHost {
 public:
  explicit DApplication(const char* name);
  ~DApplication() override;

  TPrinter* GetPrinterA() const override { return printer; }
  // Null with a palette: the palette is given up (the previous one selected back into the main window's
  // DC); otherwise the application palette is made or realised in the DC.
  void SetCKLPalette(HDC dc) override;
  // Shows the wait cursor until the message loop runs again (the main window captures the mouse meanwhile).
  void AutoHourGlass() override;
  bool HourGlassOn() const { return hourglassOn; }
  HWND GetDesktopView() const { return desktopView; }
  HPALETTE GetAppPalette() const { return palette; }

  void EvActivate(UINT state, bool minimized, HWND other);
  void EvActivateApp(bool active, DWORD thread);
  void EvClose();
  virtual LRESULT WMUSetCursor(WPARAM, LPARAM);
  virtual LRESULT WMUViewToDesktop(WPARAM window, LPARAM);
  virtual LRESULT MMMciNotify(WPARAM flags, LPARAM device);

 protected:
  // The main window's default answer to the message being handled.
  void MainDefault();

  TPrinter* printer = nullptr;
  HPALETTE palette = nullptr;
  HPALETTE previousPalette = nullptr;
  HWND desktopView = nullptr;
  bool hourglassOn = false;
  HCURSOR savedCursor = nullptr;

  DECLARE_RESPONSE_TABLE(DApplication);
};

class PLN_EXPORT IApplication : public DApplication {
 public:
  explicit IApplication(const char* name);
  ~IApplication() override;

  // None here: an application that wants a status dialog makes it and keeps it in statusDialog.
  virtual IStatusDialog* CreateStatusDialog(DDocument* document);
  virtual void DestroyStatusDialog();
  virtual const char* GetHelpFileName();
  // A field (non-zero id and a text) goes to the status dialog as id + 100; the reply is always the solver's
  // handshake value, so the solver sends its progress here.
  virtual LRESULT UMSetField(WPARAM field, LPARAM text);
  IStatusDialog* GetStatusDialog() const { return statusDialog; }

 protected:
  IStatusDialog* statusDialog = nullptr;

  DECLARE_RESPONSE_TABLE(IApplication);
};

// One splash box at a time: its window and the window that receives its commands are class-wide.
class PLN_EXPORT DSplashMessageBox {
 public:
  DSplashMessageBox(HWND parent, const char* templateName, HINSTANCE instance);
  ~DSplashMessageBox();
  // Commands go on to Parent; every message is left to the system.
  static INT_PTR CALLBACK DlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  static HWND HWindow;
  static HWND Parent;
};
