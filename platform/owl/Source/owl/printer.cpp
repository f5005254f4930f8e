// Printing: the print dialog, the printer list and the TPrinter page loop over a TPrintout.
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstring>
#include <limits>
#include <memory>

#include "owl/applicat.h"
#include "owl/module.h"
#include "owl/printer.h"
#include "owl/window.h"
#include "win32/msgbox.h"
#include "win32/printers.h"
#include "wnd.h"

namespace pln::gdi {
HDC MakeSystemPrinterDC(std::unique_ptr<QPrinter> printer, const std::string& name, const DEVMODEA* dm = nullptr);
HDC MakePdfPrinterDC(const QString& file, const DEVMODEA* dm = nullptr);
std::string SafeTitle(const std::string& title);
}  // namespace pln::gdi

namespace pln::print {

namespace {
std::function<bool(PRINTDLGA&)>& Script() {
  static std::function<bool(PRINTDLGA&)> s;
  return s;
}

bool g_qtDialog = false, g_dialogOffscreen = false;
std::string g_jobTitle;  // the job TPrinter is about to print, to name the PDF file the dialog offers

// The system's printers as Qt sees them, and the PDF printer. Asking the print server takes time, so the list and
// the default are read once, and again only when the printer set-up opens.
class QtPrinters : public pln::PrinterBackend {
 public:
  std::vector<pln::PrinterEntry> Printers() override {
    Load();
    return printers_;
  }
  std::string OwnDefault() override {
    Load();
    return default_;
  }
  void Refresh() override { loaded_ = false; }

 private:
  void Load() {
    if (loaded_) return;
    pln::win::EnsureQt();
    printers_.clear();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
      printers_.push_back({info.printerName().toStdString(), "CUPS:", "winspool", info.description().toStdString()});
    printers_.push_back({"Plenora PDF", "PLENORA:", "winspool", "Pages written to a PDF file"});
    QString name = QPrinterInfo::defaultPrinterName();
    default_ = name.isEmpty() ? "Plenora PDF" : name.toStdString();
    loaded_ = true;
  }
  std::vector<pln::PrinterEntry> printers_;
  std::string default_;
  bool loaded_ = false;
};

std::string PdfFolder() {
  char folder[1024] = "";
  GetProfileStringA("Plenora PDF", "Folder", "", folder, sizeof folder);
  std::string f = folder;
  for (char& c : f)
    if (c == '\\') c = '/';
  return f;
}

// The paper and orientation a DEVMODE block holds (its size checked), and a block set to them.
bool ReadPaper(HGLOBAL block, DEVMODEA& dm) {
  if (!block || GlobalSize(block) < sizeof(DEVMODEA)) return false;
  const auto* p = static_cast<const DEVMODEA*>(GlobalLock(block));
  if (!p) return false;
  dm = *p;
  GlobalUnlock(block);
  dm.dmSize = sizeof(DEVMODEA);
  return true;
}
void WritePaper(HGLOBAL& block, const DEVMODEA& dm) {
  if (!block || GlobalSize(block) < sizeof(DEVMODEA)) {
    if (block) GlobalFree(block);
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  }
  if (auto* p = static_cast<DEVMODEA*>(GlobalLock(block))) {
    *p = dm;
    p->dmSize = sizeof(DEVMODEA);
    GlobalUnlock(block);
  }
}

// A printer's page as a DEVMODE's paper and orientation, and back.
QPageSize PageSizeOf(const DEVMODEA& dm) {
  if ((dm.dmFields & DM_PAPERWIDTH) && (dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperWidth > 0 && dm.dmPaperLength > 0)
    return QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter);
  switch (dm.dmPaperSize) {
    case DMPAPER_LEGAL: return QPageSize(QPageSize::Legal);
    case DMPAPER_A3: return QPageSize(QPageSize::A3);
    case DMPAPER_A4: return QPageSize(QPageSize::A4);
    case DMPAPER_A5: return QPageSize(QPageSize::A5);
    default: return QPageSize(QPageSize::Letter);
  }
}
void SetPaper(DEVMODEA& dm, const QPageLayout& layout) {
  dm.dmFields = (dm.dmFields & ~static_cast<DWORD>(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH)) | DM_ORIENTATION;
  dm.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  dm.dmPaperWidth = dm.dmPaperLength = 0;
  switch (layout.pageSize().id()) {
    case QPageSize::Letter: dm.dmPaperSize = DMPAPER_LETTER; break;
    case QPageSize::Legal: dm.dmPaperSize = DMPAPER_LEGAL; break;
    case QPageSize::A3: dm.dmPaperSize = DMPAPER_A3; break;
    case QPageSize::A4: dm.dmPaperSize = DMPAPER_A4; break;
    case QPageSize::A5: dm.dmPaperSize = DMPAPER_A5; break;
    default: {
      QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
      dm.dmPaperSize = 0;
      dm.dmPaperWidth = static_cast<short>(mm.width() * 10 + 0.5);
      dm.dmPaperLength = static_cast<short>(mm.height() * 10 + 0.5);
      dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
      return;
    }
  }
  dm.dmFields |= DM_PAPERSIZE;
}

bool DisplayPresent() {
  pln::win::EnsureQt();
  QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Qt's print dialog over the data: false on cancel. The chosen printer goes to device; with PD_RETURNDC the DC
// is made on the printer as the dialog set it up.
bool RunQtDialog(PRINTDLGA& pd, std::string& device) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  DEVMODEA dm{};
  bool paper = ReadPaper(pd.hDevMode, dm);
  printer->setPageSize(paper ? PageSizeOf(dm) : QPageSize(QPageSize::Letter));
  printer->setPageOrientation(paper && dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
  if (lstrcmpiA(device.c_str(), "Plenora PDF") == 0) {
    std::string folder = PdfFolder();
    printer->setOutputFormat(QPrinter::PdfFormat);
    std::string name = pln::gdi::SafeTitle(g_jobTitle.empty() ? "Plenora" : g_jobTitle) + ".pdf";
    // Without a folder of the PDF printer's own, the file is offered in the user's home, not wherever the
    // program was started from.
    const QDir where = folder.empty() ? QDir::home() : QDir(QString::fromLocal8Bit(folder.c_str()));
    // The title is the program's Windows text: "Ziruruvition d'assurance vie - \xC9t\xE9" keeps its accents.
    printer->setOutputFileName(where.absoluteFilePath(pln::win::FromAnsi(name)));
  } else if (!QPrinterInfo::printerInfo(QString::fromLocal8Bit(device.c_str())).isNull()) {
    printer->setPrinterName(QString::fromLocal8Bit(device.c_str()));
  }
  bool setup = pd.Flags & PD_PRINTSETUP;
  pln::win::Wnd* owner = pln::win::TopLevelOf(pln::win::FromHandle(pd.hwndOwner));
  const bool french = pln::win::SpeakUserLanguage();
  QPrintDialog dialog(printer.get(), owner && owner->face ? owner->face.data() : nullptr);
  dialog.setWindowTitle(french ? (setup ? QStringLiteral("Configuration de l'impression") : QStringLiteral("Imprimer"))
                               : (setup ? QStringLiteral("Print Setup") : QStringLiteral("Print")));
  QAbstractPrintDialog::PrintDialogOptions options;
  if (!(pd.Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE))) options |= QAbstractPrintDialog::PrintToFile;
  if (!setup) {
    options |= QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
    if (!(pd.Flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
    if (!(pd.Flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
    int low = std::max<int>(1, pd.nMinPage), high = std::max<int>(low, pd.nMaxPage);
    dialog.setMinMax(low, high);
    if (pd.nFromPage >= low && pd.nToPage >= pd.nFromPage && pd.nToPage <= high)
      printer->setFromTo(pd.nFromPage, pd.nToPage);
    printer->setPrintRange((pd.Flags & PD_SELECTION)  ? QPrinter::Selection
                           : (pd.Flags & PD_PAGENUMS) ? QPrinter::PageRange
                                                      : QPrinter::AllPages);
    printer->setCopyCount(std::max<int>(1, pd.nCopies));
  }
  dialog.setOptions(options);
  // The PDF file stays chosen even while the print server shows printers (Qt's dialog starts on its default
  // printer once it shows).
  if (lstrcmpiA(device.c_str(), "Plenora PDF") == 0)
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog] {
          for (auto* printers : dialog.findChildren<QComboBox*>()) {
            const int file = printers->findText(QPrintDialog::tr("Print to File (PDF)"));
            if (file >= 0 && printers->currentIndex() != file) printers->setCurrentIndex(file);
          }
        },
        Qt::QueuedConnection);
  // The owner takes no input while the dialog shows, as Windows makes it.
  bool disable = owner && IsWindowEnabled(owner->handle);
  HWND ownerHandle = owner ? owner->handle : nullptr;
  if (disable) EnableWindow(ownerHandle, FALSE);
  int answer = dialog.exec();
  if (disable && IsWindow(ownerHandle)) EnableWindow(ownerHandle, TRUE);
  if (answer != QDialog::Accepted) return false;
  bool toFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
  device = toFile ? "Plenora PDF" : printer->printerName().toStdString();
  // The paper and orientation as the dialog left them, for the caller that gave a block for them.
  if (!paper) dm = DEVMODEA{};
  SetPaper(dm, printer->pageLayout());
  if (pd.hDevMode) WritePaper(pd.hDevMode, dm);
  if (!setup) {
    pd.Flags &= ~static_cast<DWORD>(PD_SELECTION | PD_PAGENUMS);
    if (printer->printRange() == QPrinter::Selection) pd.Flags |= PD_SELECTION;
    if (printer->printRange() == QPrinter::PageRange) {
      pd.Flags |= PD_PAGENUMS;
      pd.nFromPage = static_cast<WORD>(printer->fromPage());
      pd.nToPage = static_cast<WORD>(printer->toPage());
    }
    // The program prints its copies itself (no PD_USEDEVMODECOPIES).
    pd.nCopies = static_cast<WORD>(std::max(1, printer->copyCount()));
    printer->setCopyCount(1);
  }
  if (pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
    pd.hDC = toFile ? pln::gdi::MakePdfPrinterDC(printer->outputFileName(), &dm)
                    : pln::gdi::MakeSystemPrinterDC(std::move(printer), device);
  }
  return true;
}
}  // namespace

std::vector<std::string> PrinterNames() {
  std::vector<std::string> out;
  for (const pln::PrinterEntry& p : pln::CurrentPrinters()->Printers()) out.push_back(p.name);
  return out;
}

std::string DefaultPrinter() { return pln::DefaultPrinterName(); }

void ScriptPrintDialog(std::function<bool(PRINTDLGA&)> answer) { Script() = std::move(answer); }

std::string DeviceOf(const PRINTDLGA& pd) {
  if (!pd.hDevNames) return "";
  SIZE_T size = GlobalSize(pd.hDevNames);
  const auto* base = static_cast<const char*>(GlobalLock(pd.hDevNames));
  if (!base) return "";
  std::string name;
  // The offset and the name must lie inside the block.
  if (size >= sizeof(DEVNAMES)) {
    WORD at = reinterpret_cast<const DEVNAMES*>(base)->wDeviceOffset;
    if (at >= sizeof(DEVNAMES) && at < size) name.assign(base + at, strnlen(base + at, size - at));
  }
  GlobalUnlock(pd.hDevNames);
  return name;
}

void SetDevice(PRINTDLGA& pd, const std::string& device) {
  pln::PrinterEntry e;
  if (!pln::FindPrinter(device, &e)) e = {device, "", "winspool", ""};
  std::string names = e.driver + '\0' + e.name + '\0' + e.port + '\0';
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  pd.hDevNames = GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVNAMES) + names.size());
  auto* base = static_cast<char*>(GlobalLock(pd.hDevNames));
  if (!base) return;
  DEVNAMES dn{};
  dn.wDriverOffset = sizeof(DEVNAMES);
  dn.wDeviceOffset = static_cast<WORD>(sizeof(DEVNAMES) + e.driver.size() + 1);
  dn.wOutputOffset = static_cast<WORD>(dn.wDeviceOffset + e.name.size() + 1);
  dn.wDefault = lstrcmpiA(e.name.c_str(), DefaultPrinter().c_str()) == 0 ? DN_DEFAULTPRN : 0;
  std::memcpy(base, &dn, sizeof dn);
  std::memcpy(base + sizeof dn, names.data(), names.size());
  GlobalUnlock(pd.hDevNames);
}

void InstallQtPrinting(bool dialogOffscreen) {
  static QtPrinters printers;
  printers.Refresh();
  pln::InstallPrinters(&printers);
  g_qtDialog = true;
  g_dialogOffscreen = dialogOffscreen;
}

void UseHeadlessPrinting() {
  pln::InstallPrinters(nullptr);
  g_qtDialog = g_dialogOffscreen = false;
}

}  // namespace pln::print

BOOL PrintDlgA(LPPRINTDLGA pd) {
  if (!pd || pd->lStructSize < sizeof(PRINTDLGA)) return FALSE;
  // The set-up is where the user looks for a printer added since: the list is read again.
  if (pd->Flags & PD_PRINTSETUP) pln::CurrentPrinters()->Refresh();
  // The dialog starts on the printer the data names when the list has it, else on the default one.
  std::string device = pln::print::DeviceOf(*pd);
  pln::PrinterEntry entry;
  device = pln::FindPrinter(device, &entry) ? entry.name : pln::print::DefaultPrinter();
  if (device.empty()) return FALSE;  // no printer at all
  if (pd->Flags & PD_RETURNDEFAULT) {
    pln::print::SetDevice(*pd, device);
    return TRUE;
  }
  if (pln::print::Script()) {
    auto answer = std::move(pln::print::Script());
    pln::print::Script() = nullptr;
    pln::print::SetDevice(*pd, device);
    if (!answer(*pd)) return FALSE;
    device = pln::print::DeviceOf(*pd);
    if (!pln::FindPrinter(device, &entry)) return FALSE;
    device = entry.name;
  } else if (pln::print::g_qtDialog && (pln::print::g_dialogOffscreen || pln::print::DisplayPresent())) {
    pd->hDC = nullptr;
    if (!pln::print::RunQtDialog(*pd, device)) return FALSE;
    pln::print::SetDevice(*pd, device);
    return TRUE;
  }
  // No dialog to show: OK on the printer it starts on.
  pln::print::SetDevice(*pd, device);
  if (pd->nCopies == 0) pd->nCopies = 1;
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
    DEVMODEA dm{};
    bool paper = pln::print::ReadPaper(pd->hDevMode, dm);
    pd->hDC = CreateDCA(nullptr, device.c_str(), nullptr, paper ? &dm : nullptr);
  }
  return TRUE;
}

// ---- TPrintout ----

TPrintout::TPrintout(LPCSTR title) : Title(title ? title : "") {}
TPrintout::~TPrintout() = default;

void TPrintout::SetPrintParams(TPrintDC* dc, TSize pageSize) {
  DC = dc;
  PageSize = pageSize;
}

void TPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  minPage = 1;
  maxPage = 1;
  selFromPage = selToPage = 0;
}

void TPrintout::BeginPrinting() {}
void TPrintout::BeginDocument(int, int, unsigned) {}
bool TPrintout::HasPage(int page) { return page == 1; }
void TPrintout::PrintPage(int, TRect&, unsigned) {}
void TPrintout::EndDocument() {}
void TPrintout::EndPrinting() {}

// ---- TPrinter ----

bool TPrinter::UserAbort = false;

TPrinter::TPrinter(TApplication* app) : App(app) { Data.Device = pln::print::DefaultPrinter(); }
TPrinter::~TPrinter() = default;

namespace {
// The set-up's paper and orientation as a DEVMODE, and the one a dialog gave back kept in the set-up.
DEVMODEA PaperOf(const TPrinter::TData& data) {
  DEVMODEA dm{};
  dm.dmSize = sizeof dm;
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  dm.dmOrientation = data.Orientation;
  dm.dmPaperSize = data.PaperSize;
  if (data.PaperWidth > 0 && data.PaperLength > 0) {
    dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    dm.dmPaperWidth = data.PaperWidth;
    dm.dmPaperLength = data.PaperLength;
  }
  return dm;
}
void KeepPaper(TPrinter::TData& data, HGLOBAL block) {
  DEVMODEA dm{};
  if (!pln::print::ReadPaper(block, dm)) return;
  if (dm.dmFields & DM_ORIENTATION)
    data.Orientation = dm.dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  bool lengths = (dm.dmFields & DM_PAPERWIDTH) && (dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperWidth > 0 &&
                 dm.dmPaperLength > 0;
  if (lengths) {
    data.PaperSize = 0;
    data.PaperWidth = dm.dmPaperWidth;
    data.PaperLength = dm.dmPaperLength;
  } else if (dm.dmFields & DM_PAPERSIZE) {
    data.PaperSize = dm.dmPaperSize;
    data.PaperWidth = data.PaperLength = 0;
  }
}
}  // namespace

void TPrinter::Setup(TWindow* parent) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = parent ? parent->GetHandle() : nullptr;
  pd.Flags = PD_PRINTSETUP;
  pln::print::SetDevice(pd, Data.Device);
  pln::print::WritePaper(pd.hDevMode, PaperOf(Data));
  if (PrintDlgA(&pd)) {
    Data.Device = pln::print::DeviceOf(pd);
    KeepPaper(Data, pd.hDevMode);
  }
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
}

namespace {

// The template's text with its %s and %d filled in order (the text is never used as a format string).
std::string Fill(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
      out += next < values.size() ? values[next++] : "";
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string ItemText(HWND box, int id) {
  char buf[256] = "";
  GetDlgItemTextA(box, id, buf, sizeof buf);
  return buf;
}

INT_PTR CALLBACK PrintingBoxProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    TPrinter::UserAbort = true;
    return TRUE;
  }
  return FALSE;
}

BOOL AbortCheck(HDC, int) {
  // The "Printing" box's Cancel arrives through the queue.
  if (TApplication* app = TApplication::Current()) app->PumpWaitingMessages();
  return !TPrinter::UserAbort;
}
}  // namespace

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt) {
  Error = 0;
  UserAbort = false;
  int minPage = 1, maxPage = 1, selFrom = 0, selTo = 0;
  printout.GetDialogInfo(minPage, maxPage, selFrom, selTo);
  Data.MinPage = minPage;
  Data.MaxPage = maxPage;
  Data.FromPage = minPage;
  Data.ToPage = maxPage;
  if (selFrom > 0 && selTo >= selFrom)
    Data.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
  else
    Data.Flags |= PD_NOSELECTION;
  HDC dc = nullptr;
  if (prompt) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = parent ? parent->GetHandle() : nullptr;
    pd.Flags = (Data.Flags & ~static_cast<DWORD>(PD_SELECTION | PD_PAGENUMS)) | PD_RETURNDC;
    pd.nMinPage = static_cast<WORD>(minPage);
    pd.nMaxPage = static_cast<WORD>(maxPage);
    pd.nFromPage = static_cast<WORD>(minPage);
    pd.nToPage = static_cast<WORD>(maxPage);
    pd.nCopies = static_cast<WORD>(Data.Copies);
    pln::print::SetDevice(pd, Data.Device);
    pln::print::WritePaper(pd.hDevMode, PaperOf(Data));
    pln::print::g_jobTitle = printout.GetTitle();
    BOOL chosen = PrintDlgA(&pd);
    pln::print::g_jobTitle.clear();
    std::string device = pln::print::DeviceOf(pd);
    if (chosen) KeepPaper(Data, pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (!chosen) {
      Error = 0;
      return false;
    }
    Data.Flags = pd.Flags & ~static_cast<DWORD>(PD_RETURNDC);
    Data.FromPage = pd.nFromPage;
    Data.ToPage = pd.nToPage;
    Data.Copies = pd.nCopies;
    Data.Device = device;
    dc = pd.hDC;
  } else {
    // A print without a dialog prints the whole printout: no range or selection of an earlier dialog holds.
    Data.Flags &= ~static_cast<DWORD>(PD_SELECTION | PD_PAGENUMS);
    DEVMODEA dm = PaperOf(Data);
    dc = CreateDCA(nullptr, Data.Device.c_str(), nullptr, &dm);
  }
  if (!dc) {
    Error = SP_ERROR;
    ReportError(parent, printout);
    return false;
  }
  int from = minPage, to = maxPage;
  // A printout that does not know its page count (no range) prints from page 1 for as long as it has pages.
  if (maxPage <= 0) {
    from = 1;
    to = std::numeric_limits<int>::max();
  }
  if (Data.Flags & PD_SELECTION) {
    from = selFrom;
    to = selTo;
  } else if (Data.Flags & PD_PAGENUMS) {
    from = std::max(minPage, Data.FromPage);
    to = std::min(maxPage, Data.ToPage);
  }
  // The box's template from the application's module, else from the first module that has it.
  TModule* app = App ? App : TApplication::Current();
  HINSTANCE source = nullptr;
  if (app && FindResourceA(app->GetHandle(), MAKEINTRESOURCEA(32599), RT_DIALOG)) source = app->GetHandle();
  for (TModule* m = TModule::NextModule(); !source && m; m = TModule::NextModule(m))
    if (m->GetHandle() && FindResourceA(m->GetHandle(), MAKEINTRESOURCEA(32599), RT_DIALOG)) source = m->GetHandle();
  if (source) {
    Box = CreateDialogParamA(source, MAKEINTRESOURCEA(32599), parent ? parent->GetHandle() : nullptr,
                             PrintingBoxProc, 0);
    if (Box) {
      SetDlgItemTextA(Box, 8, Fill(ItemText(Box, 8), {printout.GetTitle()}).c_str());
      SetDlgItemTextA(Box, 9, Fill(ItemText(Box, 9), {Data.Device, "PLENORA:"}).c_str());
      BoxPageText = ItemText(Box, 10);
      ShowWindow(Box, SW_SHOW);
    }
  }
  TPrintDC pdc(dc, true);
  PageSize = TSize(pdc.GetDeviceCaps(HORZRES), pdc.GetDeviceCaps(VERTRES));
  printout.SetPrintParams(&pdc, PageSize);
  pdc.SetAbortProc(AbortCheck);
  printout.BeginPrinting();
  bool ok = true;
  DOCINFOA di{sizeof(DOCINFOA), printout.GetTitle(), nullptr, nullptr, 0};
  int started = 1;
  for (int copy = 0; ok && copy < std::max(1, Data.Copies); ++copy) {
    if ((started = pdc.StartDoc(di)) <= 0) {
      ok = false;
      break;
    }
    printout.BeginDocument(from, to, 0);
    for (int page = from; ok && page <= to && printout.HasPage(page); ++page) {
      if (pdc.StartPage() <= 0) {
        ok = false;
        break;
      }
      TRect rect(0, 0, PageSize.cx, PageSize.cy);
      ShowPage(page);
      printout.PrintPage(page, rect, 0);
      if (pdc.EndPage() <= 0 || UserAbort) ok = false;
    }
    printout.EndDocument();
    if (ok) {
      ok = pdc.EndDoc() > 0;
    } else {
      pdc.AbortDoc();
    }
  }
  printout.EndPrinting();
  printout.SetPrintParams(nullptr, TSize());
  if (Box) DestroyWindow(Box);
  Box = nullptr;
  if (!ok) Error = UserAbort || started == SP_USERABORT ? SP_USERABORT : SP_ERROR;
  if (!ok && Error != SP_USERABORT) ReportError(parent, printout);
  return ok;
}

// Said in the user's interface language, as the system's own boxes are (Windows-1252 text).
void TPrinter::ReportError(TWindow* parent, TPrintout& printout) {
  const bool french = (pln::UserBoxLanguage() & 0x3FF) == 0x0C;
  const std::string title = printout.GetTitle() ? printout.GetTitle() : "";
  std::string text = french ? "\xAB " + title + " \xBB n'a pas \xE9t\xE9 imprim\xE9" : "\"" + title + "\" was not printed";
  if (!Data.Device.empty()) text += (french ? " sur " : " on ") + Data.Device;
  text += french ? " : l'imprimante n'a pas accept\xE9 le travail." : ": the printer did not take the job.";
  ::MessageBoxA(parent ? parent->GetHandle() : nullptr, text.c_str(), french ? "Erreur d'impression" : "Print Error",
                MB_OK | MB_ICONSTOP);
}

void TPrinter::ShowPage(int page) {
  if (!Box) return;
  SetDlgItemTextA(Box, 10, Fill(BoxPageText, {std::to_string(page)}).c_str());
}
