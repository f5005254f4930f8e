// Painting a window's face, and the printers: the headless one keeping pages as images and the PDF printer.
#include <cups/cups.h>

#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "gdi_internal.h"
#include "win32/printers.h"
#include "wnd.h"

namespace pln::win {
PaintContext* g_paint = nullptr;
}  // namespace pln::win

namespace pln::gdi {

HDC MakeImageDC(HWND window, QSize size);
void UpdateMapping(DC* d);

struct Printer {
  bool pdf = false;
  std::string name;
  bool inDoc = false, inPage = false, aborted = false;
  std::unique_ptr<QPdfWriter> writer;
  std::unique_ptr<QPrinter> system;  // a printer of the system (through Qt), else null
  QString fixedOutput;                // the PDF printer's file when the print dialog chose one
  QString tempPath, finalPath;
  QString spoolPath;  // a system printer's job on its way to the print server
  QImage page;  // the headless printer's page being drawn
  QPageSize paper{QPageSize::Letter};
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  int pages = 0;
  ABORTPROC abort = nullptr;
};

void FailJob(DC* d);
namespace {
std::vector<QImage>& HeadlessPages() {
  static std::vector<QImage> pages;
  return pages;
}
constexpr int kHeadlessDpi = 150;
constexpr int kPdfDpi = 600;

// The paper and orientation a DEVMODE asks for, over what the printer had; fields beyond dmSize are not read.
void ReadDevMode(Printer* p, const DEVMODEA* dm) {
  if (!dm) return;
  auto has = [dm](DWORD field, size_t end) { return (dm->dmFields & field) && (dm->dmSize == 0 || dm->dmSize >= end); };
  if (has(DM_ORIENTATION, offsetof(DEVMODEA, dmOrientation) + sizeof dm->dmOrientation))
    p->orientation = dm->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
  if (has(DM_PAPERSIZE, offsetof(DEVMODEA, dmPaperSize) + sizeof dm->dmPaperSize)) {
    switch (dm->dmPaperSize) {
      case DMPAPER_LETTER: p->paper = QPageSize(QPageSize::Letter); break;
      case DMPAPER_LEGAL: p->paper = QPageSize(QPageSize::Legal); break;
      case DMPAPER_A3: p->paper = QPageSize(QPageSize::A3); break;
      case DMPAPER_A4: p->paper = QPageSize(QPageSize::A4); break;
      case DMPAPER_A5: p->paper = QPageSize(QPageSize::A5); break;
      default: break;  // a paper not known here: the one it had
    }
  }
  // Both lengths given (tenths of a millimetre) override the named paper.
  if (has(DM_PAPERLENGTH, offsetof(DEVMODEA, dmPaperLength) + sizeof dm->dmPaperLength) &&
      has(DM_PAPERWIDTH, offsetof(DEVMODEA, dmPaperWidth) + sizeof dm->dmPaperWidth) && dm->dmPaperWidth > 0 &&
      dm->dmPaperLength > 0)
    p->paper = QPageSize(QSizeF(dm->dmPaperWidth / 10.0, dm->dmPaperLength / 10.0), QPageSize::Millimeter);
}

QPageLayout LayoutOf(const Printer* p) { return QPageLayout(p->paper, p->orientation, QMarginsF(0, 0, 0, 0)); }
}  // namespace

void FreePrinter(DC* d) {
  if (!d->printer) return;
  if (d->printer->inDoc) FailJob(d);
  delete d->printer;
  d->printer = nullptr;
}

int HeadlessPageCount() { return static_cast<int>(HeadlessPages().size()); }
bool SaveHeadlessPage(int page, const char* path) {
  if (page < 0 || page >= HeadlessPageCount() || !path) return false;
  return HeadlessPages()[static_cast<size_t>(page)].save(QString::fromLocal8Bit(path), "PNG");
}

// A job title as a file name: nothing in it chooses a folder.
std::string SafeTitle(const std::string& title) {
  std::string s;
  for (char c : title) {
    auto u = static_cast<unsigned char>(c);
    s += (u < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
          c == '|')
             ? '_'
             : c;
  }
  for (size_t at; (at = s.find("..")) != std::string::npos;) s.replace(at, 2, "__");
  if (s.empty()) s = "_";
  return s;
}

}  // namespace pln::gdi

using namespace pln::gdi;

HDC BeginPaint(HWND window, LPPAINTSTRUCT ps) {
  pln::win::Wnd* w = pln::win::FromHandle(window);
  if (!w || !ps) return nullptr;
  std::memset(ps, 0, sizeof *ps);
  RECT client{};
  GetClientRect(window, &client);
  HDC dc;
  pln::win::PaintContext* pc = pln::win::g_paint;
  if (pc && pc->window == window && pc->painter) {
    dc = MakeFaceDC(pc->painter, window, pc->origin, QSize(client.right, client.bottom), pc->update);
    QRect b = pc->update.isEmpty() ? QRect(0, 0, client.right, client.bottom) : pc->update.boundingRect();
    ps->rcPaint = {b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  } else {
    // Not inside the face's paint event: the drawing goes to an image and the face repaints later.
    dc = MakeImageDC(window, QSize(client.right, client.bottom));
    ps->rcPaint = w->invalid ? w->invalidRect : client;
  }
  ToDC(dc)->paintDC = true;
  ps->hdc = dc;
  // The face has painted the class background; the window may still erase in its own way.
  ps->fErase = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  w->invalid = false;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  DC* d = ToDC(ps->hdc);
  if (!d) return FALSE;
  if (d->target == Target::Face)
    ReleaseFaceDC(ps->hdc);
  else
    DeleteDC(ps->hdc);
  return TRUE;
}

namespace pln::gdi {

namespace {
HDC NewPrinterDC(const std::string& name) {
  pln::win::EnsureQt();
  DC* d = ToDC(CreateCompatibleDC(nullptr));
  d->target = Target::Printer;
  d->printer = new Printer;
  d->printer->name = name;
  if (d->own) d->own->end();
  d->own.reset();
  d->painter = nullptr;
  return reinterpret_cast<HDC>(d);
}
}  // namespace

// A DC on one of the system's printers, drawn through Qt's printer: the printable area at the printer's
// resolution, its origin at the area's corner.
namespace {
// The system printer's printable area at its resolution for the paper and orientation asked.
bool SetSystemPage(DC* d) {
  QPrinter& q = *d->printer->system;
  if (!q.setPageSize(d->printer->paper) || !q.setPageOrientation(d->printer->orientation)) return false;
  int dpi = q.resolution();
  QPageLayout layout = q.pageLayout();
  QRect paint = layout.paintRectPixels(dpi), full = layout.fullRectPixels(dpi);
  d->dpiX = d->dpiY = dpi;
  d->size = paint.size();
  d->physical = full.size();
  d->offset = paint.topLeft();
  return true;
}

// The PDF and headless printers: the whole sheet is drawn on.
void SetOwnPage(DC* d, int dpi) {
  d->dpiX = d->dpiY = dpi;
  d->size = LayoutOf(d->printer).fullRectPixels(dpi).size();
}
}  // namespace

HDC MakeSystemPrinterDC(std::unique_ptr<QPrinter> printer, const std::string& name, const DEVMODEA* dm) {
  HDC h = NewPrinterDC(name);
  DC* d = ToDC(h);
  printer->setFullPage(false);
  QPageLayout was = printer->pageLayout();
  d->printer->paper = was.pageSize().isValid() ? was.pageSize() : QPageSize(QPageSize::Letter);
  d->printer->orientation = was.orientation();
  ReadDevMode(d->printer, dm);
  d->printer->system = std::move(printer);
  SetSystemPage(d);
  SetMapMode(h, MM_TEXT);
  return h;
}

// The PDF printer; a non-empty file is where the job goes whatever its title.
HDC MakePdfPrinterDC(const QString& file, const DEVMODEA* dm) {
  HDC h = NewPrinterDC("Plenora PDF");
  DC* d = ToDC(h);
  d->printer->pdf = true;
  d->printer->fixedOutput = file;
  ReadDevMode(d->printer, dm);
  SetOwnPage(d, kPdfDpi);
  SetMapMode(h, MM_TEXT);
  return h;
}

}  // namespace pln::gdi

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const void* devmode) {
  std::string name = device ? device : driver ? driver : "";
  const auto* dm = static_cast<const DEVMODEA*>(devmode);
  if (lstrcmpiA(name.c_str(), "DISPLAY") == 0) return GetDC(nullptr);
  if (lstrcmpiA(name.c_str(), "Plenora PDF") == 0) return MakePdfPrinterDC(QString(), dm);
  if (lstrcmpiA(name.c_str(), "Plenora Headless") == 0) {
    HDC h = pln::gdi::NewPrinterDC("Plenora Headless");
    DC* d = ToDC(h);
    ReadDevMode(d->printer, dm);
    SetOwnPage(d, kHeadlessDpi);
    SetMapMode(h, MM_TEXT);
    return h;
  }
  // Any other printer the list holds is one of the system's.
  pln::PrinterEntry entry;
  if (!pln::FindPrinter(name, &entry)) return nullptr;
  pln::win::EnsureQt();
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPrinterName(QString::fromLocal8Bit(entry.name.c_str()));
  // Letter portrait unless the DEVMODE asks otherwise; the printer's own margins give the printable area.
  printer->setPageSize(QPageSize(QPageSize::Letter));
  printer->setPageOrientation(QPageLayout::Portrait);
  return MakeSystemPrinterDC(std::move(printer), entry.name, dm);
}

HDC ResetDCA(HDC h, const DEVMODEA* devmode) {
  DC* d = ToDC(h);
  if (!d || d->target != Target::Printer || !d->printer || d->printer->inPage) return nullptr;
  Printer* p = d->printer;
  if (!devmode) return h;
  ReadDevMode(p, devmode);
  if (p->system) {
    if (!SetSystemPage(d)) return nullptr;
  } else {
    SetOwnPage(d, p->pdf ? kPdfDpi : kHeadlessDpi);
    // The next page of a job under way takes the new layout.
    if (p->writer && !p->writer->setPageLayout(LayoutOf(p))) return nullptr;
  }
  UpdateMapping(d);  // the metric modes follow a resolution that changed
  return h;
}

namespace {
Printer* PrinterOf(HDC h, DC** out = nullptr) {
  DC* d = ToDC(h);
  if (out) *out = d;
  return d && d->target == Target::Printer ? d->printer : nullptr;
}

QPagedPaintDevice* DeviceOf(Printer* p) {
  if (p->system) return p->system.get();
  return p->writer.get();
}

QString HostPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return QString::fromLocal8Bit(path.c_str());
}
}  // namespace

void pln::gdi::FailJob(DC* d) {
  Printer* p = d->printer;
  if (p->system && p->inDoc) p->system->abort();
  if (d->own) d->own->end();
  d->own.reset();
  d->painter = nullptr;
  p->writer.reset();
  if (!p->tempPath.isEmpty()) QFile::remove(p->tempPath);
  p->tempPath.clear();
  if (!p->spoolPath.isEmpty()) QFile::remove(p->spoolPath);
  p->spoolPath.clear();
  p->inDoc = p->inPage = false;
}
namespace {
std::string MainWindowBracket() {
  HWND main = GetActiveWindow();
  char text[512] = "";
  if (main) GetWindowTextA(main, text, sizeof text);
  std::string t = text;
  size_t a = t.find('['), b = t.rfind(']');
  if (a == std::string::npos || b == std::string::npos || b <= a) return "";
  return t.substr(a + 1, b - a - 1);
}

// A system printer's job: to the printer, or to the file DOCINFO names (written whole or not at all).
int StartSystemDoc(Printer* p, const DOCINFOA* info) {
  QPrinter& q = *p->system;
  std::string output = info && info->lpszOutput ? info->lpszOutput : "";
  q.setDocName(QString::fromLocal8Bit(info && info->lpszDocName ? info->lpszDocName : ""));
  q.setCreator("Plenora");
  if (!output.empty()) {
    p->finalPath = HostPath(output);
    p->tempPath = p->finalPath + ".part";
    // To a file (PDF): at the resolution the DC was made with, so its coordinates still hold.
    int dpi = q.resolution();
    q.setOutputFileName(p->tempPath);
    q.setResolution(dpi);
  } else {
    q.setOutputFileName(QString());
    p->finalPath.clear();
    p->tempPath.clear();
    // Only a printer the system knows takes a job (Qt would otherwise write a PDF nobody asked for).
    if (q.outputFormat() != QPrinter::NativeFormat || !q.isValid() ||
        QPrinterInfo::printerInfo(QString::fromLocal8Bit(p->name.c_str())).isNull()) {
      std::fprintf(stderr, "Printing: the printer \"%s\" is not available\n", p->name.c_str());
      return SP_ERROR;
    }
    // The pages go to a file of the job's own, handed to the print server when the job ends, so that a printer
    // that cannot take it then is known and the job is not left behind on it.
    // The file is made here (new, the user's own) before Qt writes it.
    QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("plenora-job-XXXXXX.job")));
    spool.setAutoRemove(false);
    if (!spool.open()) {
      std::fprintf(stderr, "Printing: no room for the job to \"%s\"\n", p->name.c_str());
      return SP_ERROR;
    }
    p->spoolPath = spool.fileName();
    spool.close();
    int dpi = q.resolution();
    q.setOutputFileName(p->spoolPath);
    q.setResolution(dpi);
  }
  p->inDoc = true;
  return 1;
}

// Whether the system's printer takes a job now: it may have been removed, stopped or set to refuse jobs while the
// pages were drawn, and the print server would then refuse the job or hold it without printing.
bool QueueTakesJobs(const std::string& name) {
  std::string queue = name, instance;
  if (size_t slash = queue.find('/'); slash != std::string::npos) {
    instance = queue.substr(slash + 1);
    queue.resize(slash);
  }
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str());
  if (!dest) {
    std::fprintf(stderr, "Printing: the printer \"%s\" is no longer there\n", name.c_str());
    return false;
  }
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  bool stopped = state && std::atoi(state) == 5, refusing = accepting && std::strcmp(accepting, "false") == 0;
  cupsFreeDests(1, dest);
  if (stopped || refusing) {
    std::fprintf(stderr, "Printing: the printer \"%s\" is %s\n", name.c_str(), stopped ? "stopped" : "not taking jobs");
    return false;
  }
  return true;
}

// Hands the job's file to the print server: false (with the server's reason on standard error) when it refuses.
bool SubmitJob(Printer* p) {
  if (!QueueTakesJobs(p->name)) return false;
  std::string queue = p->name.substr(0, p->name.find('/'));
  std::string title = p->system->docName().toLocal8Bit().toStdString();
  cups_option_t* options = nullptr;
  int count = 0;
  switch (p->paper.id()) {
    case QPageSize::Letter:
    case QPageSize::Legal:
    case QPageSize::A3:
    case QPageSize::A4:
    case QPageSize::A5: count = cupsAddOption("media", p->paper.key().toLatin1().constData(), count, &options); break;
    default: break;
  }
  int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), p->spoolPath.toLocal8Bit().constData(),
                           title.empty() ? "Plenora" : title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job <= 0) {
    std::fprintf(stderr, "Printing: the printer \"%s\" refused the job: %s\n", p->name.c_str(), cupsLastErrorString());
    return false;
  }
  return true;
}
}  // namespace

namespace pln::gdi {
namespace {
// The save dialog for a PDF job without a file: 1 with the chosen file, -1 when the user cancelled, 0 when
// nobody can be asked (no display and no scripted answer).
int AskPdfFile(const std::string& title, std::string& chosen) {
  char file[1024] = "";
  std::snprintf(file, sizeof file, "%s.pdf", SafeTitle(title.empty() ? std::string("Plenora") : title).c_str());
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = "PDF (*.pdf)\0*.pdf\0\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrDefExt = "pdf";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (GetSaveFileNameA(&ofn)) {
    chosen = file;
    return chosen.empty() ? 0 : 1;
  }
  const QString platform = QGuiApplication::platformName();
  const bool display = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
  return display ? -1 : 0;
}
}  // namespace
}  // namespace pln::gdi

int StartDocA(HDC h, const DOCINFOA* info) {
  DC* d;
  Printer* p = PrinterOf(h, &d);
  if (!p || p->inDoc) return SP_ERROR;
  p->aborted = false;
  p->pages = 0;
  if (p->system) return StartSystemDoc(p, info);
  if (!p->pdf) {
    HeadlessPages().clear();
    p->inDoc = true;
    return 1;
  }
  std::string output = info && info->lpszOutput ? info->lpszOutput : "";
  QString path;
  if (!output.empty()) {
    path = HostPath(output);
  } else if (!p->fixedOutput.isEmpty()) {
    path = p->fixedOutput;
  } else {
    std::string title = info && info->lpszDocName ? info->lpszDocName : "";
    if (title.empty()) title = MainWindowBracket();
    char folder[1024] = "";
    GetProfileStringA("Plenora PDF", "Folder", "", folder, sizeof folder);
    std::string f = folder;
    if (f.empty()) {
      // No folder for the printer's files: the user names the file, as the PDF printer asks.
      std::string chosen;
      const int asked = AskPdfFile(title, chosen);
      if (asked < 0) return SP_USERABORT;
      if (asked == 0) {
        std::fprintf(stderr, "Plenora PDF: no output file and no folder for the job\n");
        return SP_ERROR;
      }
      path = HostPath(chosen);
    } else if (title.empty()) {
      std::fprintf(stderr, "Plenora PDF: no output file and no title for the job\n");
      return SP_ERROR;
    } else {
      path = QDir(HostPath(f)).filePath(pln::win::FromAnsi(SafeTitle(title)) + ".pdf");
    }
  }
  p->finalPath = path;
  p->tempPath = path + ".part";
  p->writer = std::make_unique<QPdfWriter>(p->tempPath);
  p->writer->setResolution(kPdfDpi);
  p->writer->setPageLayout(LayoutOf(p));
  p->writer->setTitle(QString::fromLocal8Bit(info && info->lpszDocName ? info->lpszDocName : ""));
  p->writer->setCreator("Plenora");
  p->inDoc = true;
  return 1;
}

int StartPage(HDC h) {
  DC* d;
  Printer* p = PrinterOf(h, &d);
  if (!p || !p->inDoc || p->inPage) return SP_ERROR;
  if (QPagedPaintDevice* device = DeviceOf(p)) {
    if (p->pages > 0 && !device->newPage()) {
      FailJob(d);
      return SP_ERROR;
    }
    if (!d->own) {
      d->own = std::make_unique<QPainter>();
      if (!d->own->begin(device)) {
        FailJob(d);
        return SP_ERROR;
      }
      d->painter = d->own.get();
    }
  } else {
    p->page = QImage(d->size, QImage::Format_RGB32);
    p->page.fill(Qt::white);
    d->own = std::make_unique<QPainter>(&p->page);
    d->painter = d->own.get();
  }
  d->painter->setRenderHint(QPainter::Antialiasing, false);
  p->inPage = true;
  return 1;
}

int EndPage(HDC h) {
  DC* d;
  Printer* p = PrinterOf(h, &d);
  if (!p || !p->inPage) return SP_ERROR;
  p->inPage = false;
  ++p->pages;
  if (!DeviceOf(p)) {
    d->own->end();
    d->own.reset();
    d->painter = nullptr;
    HeadlessPages().push_back(p->page);
  }
  if (p->abort && !p->abort(h, 0)) {
    AbortDoc(h);
    return SP_APPABORT;
  }
  return 1;
}

int EndDoc(HDC h) {
  DC* d;
  Printer* p = PrinterOf(h, &d);
  if (!p || !p->inDoc) return SP_ERROR;
  if (p->inPage) EndPage(h);
  if (!p->inDoc) return SP_ERROR;
  if (DeviceOf(p)) {
    bool ended = true;
    if (d->own) ended = d->own->end();
    d->own.reset();
    d->painter = nullptr;
    p->writer.reset();
    if (!p->tempPath.isEmpty()) {
      // The file appears whole or not at all.
      QFile::remove(p->finalPath);
      if (!ended || p->pages == 0 || !QFile::rename(p->tempPath, p->finalPath)) {
        QFile::remove(p->tempPath);
        p->tempPath.clear();
        p->inDoc = false;
        return SP_ERROR;
      }
      p->tempPath.clear();
    } else if (!p->spoolPath.isEmpty()) {
      // A system printer's job: its file to the print server.
      bool sent = ended && p->pages > 0 && SubmitJob(p);
      QFile::remove(p->spoolPath);
      p->spoolPath.clear();
      p->inDoc = false;
      if (!sent) return SP_ERROR;
    } else if (!ended || p->pages == 0) {
      p->inDoc = false;
      return SP_ERROR;
    }
  }
  p->inDoc = false;
  return 1;
}

int AbortDoc(HDC h) {
  DC* d;
  Printer* p = PrinterOf(h, &d);
  if (!p) return SP_ERROR;
  FailJob(d);
  p->aborted = true;
  return 1;
}

int SetAbortProc(HDC h, ABORTPROC proc) {
  Printer* p = PrinterOf(h);
  if (!p) return SP_ERROR;
  p->abort = proc;
  return 1;
}
