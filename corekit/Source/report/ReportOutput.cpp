/*
 * Runs a report and puts its pages out as a PDF through a printer device, as one PNG per page, or
 * as a text listing of the placed items. Both writers first build the report on their own device
 * context, then select page after page, draw it through DrawPage and return to the page selected
 * before. The report holds on to the context it was given, so SetCurrentDC(nullptr) has to detach
 * it once that context is done with. ReportLayoutText builds nothing and lists the pages as they
 * stand.
 */
#include "ReportOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "DBitmapRect.h"
#include "DDrawingRect.h"
#include "DGdi.h"
#include "DLineGraphRect.h"
#include "DRectReport.h"
#include "DTextRect.h"
#include "owl/win/wingdi.h"

namespace {

// Draws the selected page of the report on dc, whose mapping the caller set up.
void DrawPage(DRectReport& report, HDC dc) {
  // The bottom is negative because y grows upward in this mapping and the page hangs below the
  // origin.
  RECT all{0, 0, report.LogPageWidth(), -report.LogPageHeight()};
  report.GetPages()->Draw(dc, &all);
}

// The printer settings for the report's current page: landscape when the page is wider than high, on Legal or
// A4 paper when the page is that size, else on Letter.
DEVMODEA PageDevMode(DRectReport& report) {
  double w = 0, h = 0;
  report.GetReportPageSize(w, h);
  DEVMODEA dm{};
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmSize = sizeof dm;
  // A driver heeds only the members flagged here; a further setting needs its flag as well.
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  dm.dmOrientation = w > h ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  const double shortSide = std::min(w, h), longSide = std::max(w, h);
  // Comparing sorted sides lets one test serve both orientations: 14 by 8.5 is still Legal. The
  // tolerance of 0.05 inch absorbs rounding, as for A4 with its 8.27 by 11.69 inches.
  auto is = [&](double a, double b) { return std::abs(shortSide - a) < 0.05 && std::abs(longSide - b) < 0.05; };
  dm.dmPaperSize = is(8.5, 14) ? DMPAPER_LEGAL : is(210 / 25.4, 297 / 25.4) ? DMPAPER_A4 : DMPAPER_LETTER;
  return dm;
}

}  // namespace

ReportOutputResult WriteReportPdf(DRectReport& report, const std::string& path, const std::string& title) {
  ReportOutputResult result;
  DEVMODEA dm = PageDevMode(report);
  HDC dc = CreateDCA(nullptr, "Plenora PDF", nullptr, &dm);
  if (!dc) {
    result.error = "the PDF printer is not available";
    return result;
  }
  DOCINFOA doc{sizeof(DOCINFOA), title.c_str(), path.c_str(), nullptr, 0};
  if (StartDocA(dc, &doc) <= 0) {
    DeleteDC(dc);
    result.error = "cannot start the PDF " + path;
    return result;
  }
  // Built on the printer as the printout rebuilds it: mapped at 100 %, then measured there.
  int saved = SaveDC(dc);
  report.SetupDC(dc, 100.0, 0);
  report.NotRebuildToPrint(1);
  report.SetupFontsToPrint(dc);
  report.Initialize(dc);
  // The outcome of the build is only recorded. The pages that exist are printed even when it is 0,
  // so callers have to look at ran as well as written.
  result.ran = report.Build(dc, 1) != 0;
  report.NotRebuildToPrint(0);
  RestoreDC(dc, saved);

  DPagedRect* pages = report.GetPages();
  const int remembered = pages->CurrentPageNumber();
  bool ok = true;
  for (int i = 0; ok && i < pages->NumPages(); ++i) {
    pages->SelectPage(static_cast<unsigned>(i));
    report.AdjustPageSize();
    // Each page on paper turned the way it asks.
    DEVMODEA pageMode = PageDevMode(report);
    // The device is reset only when paper or orientation changes, and before StartPage, since a
    // reset is not allowed inside a page. dm then follows, so the next page is compared with what
    // the device is really set to.
    if (pageMode.dmOrientation != dm.dmOrientation || pageMode.dmPaperSize != dm.dmPaperSize) {
      if (!ResetDCA(dc, &pageMode)) {
        ok = false;
        break;
      }
      dm = pageMode;
    }
    if (StartPage(dc) <= 0) {
      ok = false;
      break;
    }
    // Saved for each page, so that the viewport origin set below does not carry over to the next
    // one.
    int state = SaveDC(dc);
    report.SetupDC(dc, 100.0, 1);
    double w, h;
    report.GetReportPageSize(w, h);
    // Read anew for each page, because a reset of the device can change the printable area.
    const double dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const double horz = GetDeviceCaps(dc, HORZRES), vert = GetDeviceCaps(dc, VERTRES);
    // The page centred on the printable area (real division, so a page larger than the paper is clipped on
    // both sides alike).
    SetViewportOrgEx(dc, static_cast<int>((horz / dpiX - w) * 0.5 * dpiX),
                     static_cast<int>(dpiY * ((vert / dpiY - h) * 0.5)), nullptr);
    DrawPage(report, dc);
    RestoreDC(dc, state);
    if (EndPage(dc) <= 0) ok = false;
  }
  pages->SelectPage(static_cast<unsigned>(remembered));
  report.AdjustPageSize();
  report.SetCurrentDC(nullptr);
  if (!ok) {
    // Drops the started document; EndDoc would finish it with the pages drawn so far.
    AbortDoc(dc);
    DeleteDC(dc);
    result.error = "cannot write the PDF " + path;
    return result;
  }
  if (EndDoc(dc) <= 0) {
    DeleteDC(dc);
    result.error = "cannot write the PDF " + path;
    return result;
  }
  DeleteDC(dc);
  report.SetCurrentDC(nullptr);
  result.pages = pages->NumPages();
  result.written = true;
  return result;
}

ReportOutputResult WriteReportPng(DRectReport& report, double percent, const std::string& folder) {
  ReportOutputResult result;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    result.error = "not a folder: " + folder;
    return result;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  report.SetupDC(dc, percent, 0);
  report.Initialize(dc);
  result.ran = report.Build(dc, 0) != 0;

  DPagedRect* pages = report.GetPages();
  const int remembered = pages->CurrentPageNumber();
  std::vector<std::pair<std::string, std::string>> files;  // part, final
  bool ok = true;
  HDC screen = GetDC(nullptr);
  for (int i = 0; ok && i < pages->NumPages(); ++i) {
    pages->SelectPage(static_cast<unsigned>(i));
    report.AdjustPageSize();
    report.SetupDC(dc, percent, 0);
    SIZE view{0, 0};
    GetViewportExtEx(dc, &view);
    // 1 << 27 is about 134 million pixels, so 12000 by 12000 is refused. The product is taken in
    // 64 bits, as it could overflow an int before the comparison.
    if (view.cx <= 0 || view.cy <= 0 || static_cast<long long>(view.cx) * view.cy > (1LL << 27)) {
      result.error = "a page is too large or empty at this zoom";
      ok = false;
      break;
    }
    // Made from the screen and not from dc: a fresh memory context holds a monochrome bitmap, and
    // one compatible with it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, view.cx, view.cy);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, report.LogPageWidth(), -report.LogPageHeight()};
    // A new bitmap has undefined contents, and the page draws only its items.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawPage(report, dc);
    // The bitmap has to leave the context before it is saved and deleted; GDI does not delete one
    // that is still selected.
    SelectObject(dc, old);
    const std::string name = folder + "/page-" + std::to_string(i + 1) + ".png";
    const std::string part = name + ".part";
    if (!pln::gdi::SaveBitmapPng(bitmap, part.c_str())) {
      result.error = "cannot write " + name;
      ok = false;
    } else {
      files.emplace_back(part, name);
    }
    DeleteObject(bitmap);
  }
  ReleaseDC(nullptr, screen);
  DeleteDC(dc);
  report.SetCurrentDC(nullptr);
  pages->SelectPage(static_cast<unsigned>(remembered));
  report.AdjustPageSize();
  // Every page is in place, or none: a failed rename takes back the pages renamed before it.
  size_t renamed = 0;
  while (ok && renamed < files.size()) {
    fs::rename(files[renamed].first, files[renamed].second, ec);
    if (ec) ok = false;
    else ++renamed;
  }
  if (!ok) {
    for (size_t i = 0; i < files.size(); ++i) {
      std::error_code ignored;
      // With three pages and a failure at the second rename, renamed is 1: page-1.png goes under
      // its final name, the other two as .part files.
      fs::remove(i < renamed ? files[i].second : files[i].first, ignored);
    }
  }
  if (!ok) {
    if (result.error.empty()) result.error = "cannot write the pages into " + folder;
    return result;
  }
  result.pages = pages->NumPages();
  result.written = true;
  return result;
}

// ---- the layout as text

namespace {

// Writes the text as pure ASCII on one line, so a line break becomes \x0A and the byte E9 becomes
// \xE9. The loop variable is unsigned because a signed char above 127 would be negative and print
// with extra digits.
void Quote(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

std::string Hex(unsigned long v) {
  char b[32];
  std::snprintf(b, sizeof b, "0x%lx", v);
  return b;
}

// Writes one line per item: kind, left, top, right, bottom and id, then what is particular to the
// kind. The casts rely on isA naming the real class. Cells and arrays list their contents below,
// two spaces further in.
void Item(std::string& out, DRect* item, int level) {
  out.append(static_cast<size_t>(2 * level), ' ');
  const int kind = item->isA();
  out += std::to_string(kind) + " " + std::to_string(item->GetLeft()) + " " + std::to_string(item->GetTop()) + " " +
         std::to_string(item->GetRight()) + " " + std::to_string(item->GetBottom()) + " " +
         std::to_string(item->GetId());
  switch (kind) {
    case kTextRect: {
      auto* t = static_cast<DTextRect*>(item);
      const int shadow = t->GetShadow() ? DTextRect::ShadowOffset(GetDGdi()->GetFontHeight(t->GetFontId())) : 0;
      out += " font=" + Hex(t->GetFontId()) + " shadow=" + std::to_string(shadow) + " ";
      Quote(out, t->GetText());
      break;
    }
    case kBannerRect: {
      auto* t = static_cast<DBannerRect*>(item);
      out += " font=" + Hex(t->GetFontId()) + " ";
      Quote(out, t->GetText());
      break;
    }
    case kColumnRect: {
      auto* t = static_cast<DColumnRect*>(item);
      out += " font=" + Hex(t->GetFontId()) + " format=" + std::to_string(t->GetFormat()) + " ";
      Quote(out, t->GetText());
      break;
    }
    case kBitmapRect:
    case kWavRect:
    case kAviRect:
    case kMediaRect: {
      auto* b = static_cast<DBitmapRect*>(item);
      out += " image=" + std::to_string(b->GetImageWidth()) + "x" + std::to_string(b->GetImageHeight()) + " ";
      Quote(out, b->GetName());
      break;
    }
    case kRoundRectRect:
    case kEllipseRect: {
      auto* r = static_cast<DRoundRectRect*>(item);
      out += " corner=" + std::to_string(r->GetCornerX()) + "," + std::to_string(r->GetCornerY());
      break;
    }
    case kArcRect: {
      auto* a = static_cast<DArcRect*>(item);
      out += " from=" + std::to_string(a->GetStartPoint().x) + "," + std::to_string(a->GetStartPoint().y) +
             " to=" + std::to_string(a->GetEndPoint().x) + "," + std::to_string(a->GetEndPoint().y);
      break;
    }
    case kLineRect:
    case kArrowRect:
    case kFreehandRect:
    case kRectDrawRect: {
      auto* d = static_cast<DDrawingRect*>(item);
      out += " points=";
      for (int i = 0; i < d->GetCount(); ++i) {
        if (i) out += ' ';
        out += std::to_string(d->GetPoints()[i].x) + "," + std::to_string(d->GetPoints()[i].y);
      }
      break;
    }
    case kLineGraphRect: {
      auto* g = static_cast<DLineGraphRect*>(item);
      out += " step=" + std::to_string(g->GetStep()) + " ticks=" + std::to_string(g->GetTicks()) +
             " spacing=" + std::to_string(g->GetTickSpacing());
      break;
    }
    case kLegendRect: {
      auto* l = static_cast<DLegendRect*>(item);
      for (int i = 0; i < 3; ++i) {
        out += ' ';
        Quote(out, l->GetLabel(i));
      }
      break;
    }
    default: break;
  }
  out += '\n';
  if (kind == kCellRect || kind == kRectArray)
    for (int i = 0; i < item->NumRects(); ++i) Item(out, item->At(i), level + 1);
}

}  // namespace

std::string ReportLayoutText(DRectReport& report) {
  std::string out;
  DPagedRect* pages = report.GetPages();
  for (int p = 0; p < pages->NumPages(); ++p) {
    // Pages are reached by index without selecting them, so listing leaves the current page as it
    // was.
    auto* page = static_cast<DPageRect*>(pages->At(p));
    POINT size;
    page->GetPageSize(size);
    out += "page " + std::to_string(p + 1) + " " + std::to_string(size.x) + " " + std::to_string(size.y) + " " +
           std::to_string(page->GetOrientation()) + "\n";
    for (int i = 0; i < page->NumRects(); ++i) Item(out, page->At(i), 1);
  }
  return out;
}

// Builds the report with the measures of the printer but starts no document. The return value only
// says whether the device could be opened; the success of the build is in ran, which stays
// untouched when the result is false.
bool BuildReportForPrinter(DRectReport& report, bool& ran, std::string& error) {
  DEVMODEA dm = PageDevMode(report);
  HDC dc = CreateDCA(nullptr, "Plenora PDF", nullptr, &dm);
  if (!dc) {
    error = "the PDF printer is not available";
    return false;
  }
  int saved = SaveDC(dc);
  report.SetupDC(dc, 100.0, 0);
  report.NotRebuildToPrint(1);
  report.Initialize(dc);
  ran = report.Build(dc, 1) != 0;
  report.NotRebuildToPrint(0);
  RestoreDC(dc, saved);
  // Items keep no device context: the measures were taken.
  report.SetCurrentDC(nullptr);
  DeleteDC(dc);
  return true;
}
