// What the report preview asks of the application it runs in: the printer, the application palette realised
// in a window's DC and the wait cursor. The framework's application (DApplication) is one; the preview reaches
// it through the running application without knowing the framework above it.
#pragma once

#include "owl/win/wingdi.h"
#include "plnexport.h"

class TPrinter;

// Sent to the application's main window: keep the window in wParam at desktop size (the report window in
// desktop mode).
#define WMU_VIEWTODESKTOP (WM_USER + 230)  // 1254

class PLN_EXPORT DReportHost {
 public:
  virtual TPrinter* GetPrinterA() const = 0;
  virtual void SetCKLPalette(HDC dc) = 0;
  virtual void AutoHourGlass() = 0;

  // The running application as a host; null when there is none or it is not one.
  static DReportHost* Current();

 protected:
  virtual ~DReportHost();
};
