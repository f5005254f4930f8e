// The printer list: the printers a program may print to and the default one, through a replaceable back end.
// Programs with a display install the Qt back end (the system's printers and "Plenora PDF"); programs without
// one, and tests, use the headless back end ("Plenora Headless", the default, and "Plenora PDF").
//
// The default printer is the one win.ini's [windows] device= names ("name,driver,port") when the list holds it,
// else the back end's own; while win.ini has no device= line, GetProfileStringA answers that key with the back
// end's default, as Windows does.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace pln {

struct PrinterEntry {
  std::string name;
  std::string port;
  std::string driver = "winspool";
  std::string comment;
};

class PLN_EXPORT PrinterBackend {
 public:
  virtual ~PrinterBackend();
  virtual std::vector<PrinterEntry> Printers() = 0;
  // The back end's own default printer ("" for none), used when win.ini names no listed printer.
  virtual std::string OwnDefault() = 0;
  // Reads the system's printers again (a back end that keeps them for the session); the printer set-up asks it.
  virtual void Refresh() {}
};

class PLN_EXPORT HeadlessPrinters : public PrinterBackend {
 public:
  HeadlessPrinters();
  std::vector<PrinterEntry> Printers() override { return printers_; }
  std::string OwnDefault() override { return default_; }
  // Replaces the list (a test may leave a machine without printers); Reset brings the two back.
  void Set(std::vector<PrinterEntry> printers, std::string ownDefault);
  void Reset();

 private:
  std::vector<PrinterEntry> printers_;
  std::string default_;
};

// The installed back end; the headless one until another is installed. Setting null restores the headless one.
PLN_EXPORT PrinterBackend* CurrentPrinters();
PLN_EXPORT void InstallPrinters(PrinterBackend* backend);
PLN_EXPORT HeadlessPrinters& HeadlessPrinterList();

// The default printer's name as the list spells it; "" when there is no printer.
PLN_EXPORT std::string DefaultPrinterName();
// The listed printer of that name (case-insensitive); false when the list has none.
PLN_EXPORT bool FindPrinter(const std::string& name, PrinterEntry* entry = nullptr);

}  // namespace pln

#define PRINTER_ENUM_DEFAULT 0x00000001u
#define PRINTER_ENUM_LOCAL 0x00000002u
#define PRINTER_ENUM_CONNECTIONS 0x00000004u
#define PRINTER_ENUM_NAME 0x00000008u
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004u
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040u
#define PRINTER_ENUM_ICON8 0x00800000u

struct PRINTER_INFO_1A {
  DWORD Flags;
  LPSTR pDescription;
  LPSTR pName;
  LPSTR pComment;
};
struct PRINTER_INFO_2A {
  LPSTR pServerName;
  LPSTR pPrinterName;
  LPSTR pShareName;
  LPSTR pPortName;
  LPSTR pDriverName;
  LPSTR pComment;
  LPSTR pLocation;
  void* pDevMode;
  LPSTR pSepFile;
  LPSTR pPrintProcessor;
  LPSTR pDatatype;
  LPSTR pParameters;
  void* pSecurityDescriptor;
  DWORD Attributes, Priority, DefaultPriority, StartTime, UntilTime, Status, cJobs, AveragePPM;
};
struct PRINTER_INFO_4A {
  LPSTR pPrinterName;
  LPSTR pServerName;
  DWORD Attributes;
};
struct PRINTER_INFO_5A {
  LPSTR pPrinterName;
  LPSTR pPortName;
  DWORD Attributes;
  DWORD DeviceNotSelectedTimeout;
  DWORD TransmissionRetryTimeout;
};

extern "C" {
// Levels 1, 2, 4 and 5 of the local printers (PRINTER_ENUM_LOCAL or CONNECTIONS; PRINTER_ENUM_DEFAULT gives the
// default alone). A buffer too small fails with ERROR_INSUFFICIENT_BUFFER and the size needed.
PLN_EXPORT BOOL EnumPrintersA(DWORD flags, LPSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                              DWORD* returned);
// The default printer's name; *size in: the buffer's size, out: the characters needed with the zero.
PLN_EXPORT BOOL GetDefaultPrinterA(LPSTR buffer, DWORD* size);
// Writes win.ini's device= for a listed printer (null: the back end's own default).
PLN_EXPORT BOOL SetDefaultPrinterA(LPCSTR name);
}
