// A compiled report written out: built on the PDF printer's device context and printed page by page (each page
// at 100 %, centred on the printable area, without annotations), or built at a zoom on a 96-dpi image DC as a
// report window shows it, each page saved as a PNG of the size the window draws it. Files are written whole or
// not at all; a template that stops with an exception still gives the pages it built.
#pragma once

#include <string>

#include "plnexport.h"

class DRectReport;

struct ReportOutputResult {
  bool written = false;  // every file is in place
  bool ran = false;      // the template ran to its end
  int pages = 0;
  std::string error;
};

// out.pdf through the printer "Plenora PDF".
PLN_EXPORT ReportOutputResult WriteReportPdf(DRectReport& report, const std::string& path,
                                             const std::string& title = "Report");
// folder/page-1.png, page-2.png ...; percent 100 is the page's natural size on the screen.
PLN_EXPORT ReportOutputResult WriteReportPng(DRectReport& report, double percent, const std::string& folder);

// The built pages as text, one line a page ("page N WIDTH HEIGHT ORIENTATION") and one an item, indented two
// blanks per level: "KIND LEFT TOP RIGHT BOTTOM ID" and what the kind shows (fonts, texts, images, corners,
// points, scales, labels); cells and arrays list their items one level deeper.
PLN_EXPORT std::string ReportLayoutText(DRectReport& report);
// Builds a compiled report on the PDF printer's device context as a printout does, without printing.
PLN_EXPORT bool BuildReportForPrinter(DRectReport& report, bool& ran, std::string& error);
