// The printer list behind EnumPrintersA and the default printer.
#include "win32/printers.h"

#include <cstring>
#include <strings.h>

namespace pln {

namespace {
PrinterBackend* g_printers = nullptr;

std::vector<PrinterEntry> HeadlessList() {
  return {{"Plenora Headless", "PLENORA:", "winspool", "Pages kept as images"},
          {"Plenora PDF", "PLENORA:", "winspool", "Pages written to a PDF file"}};
}

// The first field of win.ini's own device= line ("" when there is none).
std::string DeviceField() {
  char device[512] = "";
  // This must stay the private-profile call: GetProfileStringA fills in a missing device= line
  // through DefaultDeviceLine, which asks DefaultPrinterName and so would come back here without
  // end.
  GetPrivateProfileStringA("windows", "device", "", device, sizeof device, "win.ini");
  std::string d = device;
  return d.substr(0, d.find(','));
}
}  // namespace

PrinterBackend::~PrinterBackend() = default;

HeadlessPrinters::HeadlessPrinters() { Reset(); }

void HeadlessPrinters::Set(std::vector<PrinterEntry> printers, std::string ownDefault) {
  printers_ = std::move(printers);
  default_ = std::move(ownDefault);
}

void HeadlessPrinters::Reset() { Set(HeadlessList(), "Plenora Headless"); }

HeadlessPrinters& HeadlessPrinterList() {
  static HeadlessPrinters list;
  return list;
}

PrinterBackend* CurrentPrinters() { return g_printers ? g_printers : &HeadlessPrinterList(); }
void InstallPrinters(PrinterBackend* backend) { g_printers = backend; }

// Compares names without case and hands back the entry in the list's own spelling. On a miss
// *entry is left untouched; a null entry just asks whether the printer exists.
bool FindPrinter(const std::string& name, PrinterEntry* entry) {
  if (name.empty()) return false;
  for (PrinterEntry& p : CurrentPrinters()->Printers())
    if (strcasecmp(p.name.c_str(), name.c_str()) == 0) {
      if (entry) *entry = std::move(p);
      return true;
    }
  return false;
}

// A device= line counts only while it names a listed printer; a stale one falls through to the
// backend's own default, and that, if unlisted too, to the first printer. With no printers the
// result is empty.
std::string DefaultPrinterName() {
  PrinterEntry e;
  if (FindPrinter(DeviceField(), &e)) return e.name;
  if (FindPrinter(CurrentPrinters()->OwnDefault(), &e)) return e.name;
  std::vector<PrinterEntry> all = CurrentPrinters()->Printers();
  return all.empty() ? "" : all.front().name;
}

// win.ini's device= as Windows answers it while the file has no such line: "name,driver,port".
bool DefaultDeviceLine(std::string& line) {
  PrinterEntry e;
  if (!FindPrinter(DefaultPrinterName(), &e)) return false;
  line = e.name + "," + e.driver + "," + e.port;
  return true;
}

}  // namespace pln

namespace {

// Lays out count structures of type T at the start of the buffer and their strings behind them.
class Packer {
 public:
  Packer(BYTE* buffer, DWORD size, size_t fixed) : buf_(buffer), size_(size), strings_(fixed), fits_(fixed <= size) {}
  LPSTR Put(const std::string& s) {
    size_t at = strings_;
    strings_ += s.size() + 1;
    // The offset only grows, so after one string has failed no later, shorter one is stored
    // either.
    if (!buf_ || strings_ > size_) {
      fits_ = false;
      return nullptr;
    }
    std::memcpy(buf_ + at, s.c_str(), s.size() + 1);
    return reinterpret_cast<LPSTR>(buf_ + at);
  }
  size_t Needed() const { return strings_; }
  bool Fits() const { return fits_ && buf_; }

 private:
  BYTE* buf_;
  DWORD size_;
  size_t strings_;
  bool fits_;
};

size_t LevelSize(DWORD level) {
  switch (level) {
    case 1: return sizeof(PRINTER_INFO_1A);
    case 2: return sizeof(PRINTER_INFO_2A);
    case 4: return sizeof(PRINTER_INFO_4A);
    case 5: return sizeof(PRINTER_INFO_5A);
    default: return 0;
  }
}

}  // namespace

extern "C" {

// Callers can ask with a null buffer first, read the size from *needed and call again.
// PRINTER_ENUM_DEFAULT takes precedence over the other flags; with none of the handled flags the
// list stays empty and the call succeeds with no entries.
BOOL EnumPrintersA(DWORD flags, LPSTR, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) {
  size_t one = LevelSize(level);
  if (!one || !needed || !returned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *needed = 0;
  *returned = 0;
  std::vector<pln::PrinterEntry> list;
  std::string def = pln::DefaultPrinterName();
  if (flags & PRINTER_ENUM_DEFAULT) {
    pln::PrinterEntry e;
    if (pln::FindPrinter(def, &e)) list.push_back(e);
  } else if (flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NAME)) {
    list = pln::CurrentPrinters()->Printers();
  }
  // Every structure is kept pointer-aligned.
  constexpr size_t align = alignof(void*);
  // Rounds up to the next multiple of the alignment: with 8-byte pointers, 20 would become 24 and
  // 24 stays 24.
  size_t stride = (one + align - 1) / align * align;
  Packer pack(buffer, size, stride * list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const pln::PrinterEntry& p = list[i];
    DWORD attributes = PRINTER_ATTRIBUTE_LOCAL | (strcasecmp(p.name.c_str(), def.c_str()) == 0 ? PRINTER_ATTRIBUTE_DEFAULT : 0);
    // Null when this structure does not fit whole. The cases below still call Put then, because
    // its counting is what makes *needed complete.
    BYTE* at = buffer && stride * (i + 1) <= size ? buffer + stride * i : nullptr;
    switch (level) {
      case 1: {
        // Braced initializers run from left to right, so the strings lie in the buffer in the
        // order written here.
        PRINTER_INFO_1A r{PRINTER_ENUM_ICON8, pack.Put(p.name + "," + p.driver + "," + p.comment), pack.Put(p.name),
                          pack.Put(p.comment)};
        if (at) std::memcpy(at, &r, sizeof r);
        break;
      }
      case 2: {
        PRINTER_INFO_2A r{};
        r.pServerName = nullptr;
        r.pPrinterName = pack.Put(p.name);
        // An empty string is stored as a lone terminator, so the field points at "" instead of
        // being null and adds one byte to the size.
        r.pShareName = pack.Put("");
        r.pPortName = pack.Put(p.port);
        r.pDriverName = pack.Put(p.driver);
        r.pComment = pack.Put(p.comment);
        r.pLocation = pack.Put("");
        r.pPrintProcessor = pack.Put("winprint");
        r.pDatatype = pack.Put("RAW");
        r.Attributes = attributes;
        if (at) std::memcpy(at, &r, sizeof r);
        break;
      }
      case 4: {
        PRINTER_INFO_4A r{pack.Put(p.name), nullptr, attributes};
        if (at) std::memcpy(at, &r, sizeof r);
        break;
      }
      case 5: {
        PRINTER_INFO_5A r{pack.Put(p.name), pack.Put(p.port), attributes, 15000, 45000};
        if (at) std::memcpy(at, &r, sizeof r);
        break;
      }
      default: break;
    }
  }
  *needed = static_cast<DWORD>(pack.Needed());
  // The list must be checked first, since Fits() is false for a null buffer even when there is
  // nothing to store. On failure *returned stays 0, though part of the buffer may already be
  // written.
  if (!list.empty() && !pack.Fits()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  *returned = static_cast<DWORD>(list.size());
  return TRUE;
}

BOOL GetDefaultPrinterA(LPSTR buffer, DWORD* size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string def = pln::DefaultPrinterName();
  if (def.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // The size includes the terminator, both in the comparison and in what the caller gets back:
  // "Plenora PDF" needs 12.
  DWORD want = static_cast<DWORD>(def.size() + 1);
  if (!buffer || *size < want) {
    *size = want;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, def.c_str(), want);
  *size = want;
  return TRUE;
}

BOOL SetDefaultPrinterA(LPCSTR name) {
  pln::PrinterEntry e;
  // A null or empty name chooses the backend's own default, which must be in the list like any
  // other name.
  std::string n = name && *name ? name : pln::CurrentPrinters()->OwnDefault();
  if (!pln::FindPrinter(n, &e)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Writes the list's spelling of the name, not the caller's, as the first field, where
  // DeviceField finds it again.
  return WriteProfileStringA("windows", "device", (e.name + "," + e.driver + "," + e.port).c_str());
}

}  // extern "C"
