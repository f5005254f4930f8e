// Printing: the print dialog (PrintDlgA), the printer list, and the class library's TPrinter and TPrintout.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "owl/dc.h"

class TWindow;
class TApplication;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage, nToPage, nMinPage, nMaxPage, nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  void* lpfnPrintHook;
  void* lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
typedef PRINTDLGA* LPPRINTDLGA;

// The printer a print dialog starts on and the one it chose: offsets of zero-terminated names behind the header.
struct DEVNAMES {
  WORD wDriverOffset, wDeviceOffset, wOutputOffset, wDefault;
};
#define DN_DEFAULTPRN 0x0001

// The print dialog (PD_PRINTSETUP: the printer set-up, which reads the printer list again). It starts on the
// printer hDevNames names, else the default one, and gives the chosen one back in hDevNames (a new block when it
// was null; the caller frees it). hDevMode, when given (a DEVMODEA block), holds the paper and orientation it
// starts on and gets the chosen ones; the DC PD_RETURNDC asks for is made on them.
// With the Qt printing installed and a display, the user answers Qt's print dialog; otherwise a scripted answer
// is taken, else OK on the printer it starts on.
PLN_EXPORT BOOL PrintDlgA(LPPRINTDLGA data);

namespace pln::print {
// The printers of the installed printer list (platform/win32's printers.h).
PLN_EXPORT std::vector<std::string> PrinterNames();
// The default printer: win.ini's [windows] device= when the list holds it, else the list's own; "" for none.
PLN_EXPORT std::string DefaultPrinter();
// A test's answer to the next print dialog: false cancels; it may change the data (range, copies, flags, the
// printer through SetDevice).
PLN_EXPORT void ScriptPrintDialog(std::function<bool(PRINTDLGA&)> answer);
// The printer named by the dialog data's hDevNames ("" for none), and the data set to name another.
PLN_EXPORT std::string DeviceOf(const PRINTDLGA& data);
PLN_EXPORT void SetDevice(PRINTDLGA& data, const std::string& device);
// The system's printers (Qt's, CUPS on Linux) with "Plenora PDF" as the printer list, and Qt's print dialog.
// The dialog shows when a display is present, or also offscreen when asked (tests drive it by a timer).
PLN_EXPORT void InstallQtPrinting(bool dialogOffscreen = false);
// Back to the headless printer list and dialog.
PLN_EXPORT void UseHeadlessPrinting();
}  // namespace pln::print

class PLN_EXPORT TPrintout {
 public:
  explicit TPrintout(LPCSTR title);
  virtual ~TPrintout();
  virtual void SetPrintParams(TPrintDC* dc, TSize pageSize);
  virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage);
  virtual void BeginPrinting();
  virtual void BeginDocument(int startPage, int endPage, unsigned flags);
  virtual bool HasPage(int pageNumber);
  virtual void PrintPage(int page, TRect& rect, unsigned flags);
  virtual void EndDocument();
  virtual void EndPrinting();
  LPCSTR GetTitle() const { return Title.c_str(); }
  void SetTitle(LPCSTR title) { Title = title ? title : ""; }
  TPrintDC* GetPrintDC() const { return DC; }
  TSize GetPageSize() const { return PageSize; }
  bool WantBanding() const { return Banding; }
  void SetBanding(bool banding) { Banding = banding; }
  bool WantForceAllBands() const { return ForceAllBands; }

 protected:
  std::string Title;
  TPrintDC* DC = nullptr;
  TSize PageSize;
  bool Banding = false;
  bool ForceAllBands = true;
};

class PLN_EXPORT TPrinter {
 public:
  // The print dialog's data as the program reads and presets it.
  struct TData {
    DWORD Flags = PD_ALLPAGES | PD_NOSELECTION;
    int FromPage = 1, ToPage = 1, MinPage = 1, MaxPage = 1, Copies = 1;
    std::string Device;  // the printer chosen
    // The paper (DMPAPER_*, or 0 with its lengths in tenths of a millimetre) and orientation (DMORIENT_*) the
    // set-up or the last print dialog chose; every later job is printed on them.
    short PaperSize = DMPAPER_LETTER, PaperWidth = 0, PaperLength = 0, Orientation = DMORIENT_PORTRAIT;
  };
  enum TPrinterStatus { StatusOK, StatusCancel, StatusError };
  explicit TPrinter(TApplication* app = nullptr);
  virtual ~TPrinter();
  // Prints the printout; false when the user cancels or printing fails.
  virtual bool Print(TWindow* parent, TPrintout& printout, bool prompt);
  // The printer set-up: the printer, its paper and its orientation, kept for the next jobs. The printer list is
  // read again as it opens.
  virtual void Setup(TWindow* parent);
  // A job that failed (not one the user cancelled) says so in a box over the parent.
  virtual void ReportError(TWindow* parent, TPrintout& printout);
  TData& GetSetup() { return Data; }
  const std::string& GetDevice() const { return Data.Device; }
  void SetDevice(const std::string& device) { Data.Device = device; }
  int GetError() const { return Error; }
  TSize GetPageSize() const { return PageSize; }
  // The "Printing" box shown while a job runs (null outside a job or without its template).
  HWND GetPrintingBox() const { return Box; }
  static bool UserAbort;

 protected:
  void ShowPage(int page);
  TApplication* App = nullptr;
  HWND Box = nullptr;
  std::string BoxPageText;
  TData Data;
  int Error = 0;
  TSize PageSize;
};
