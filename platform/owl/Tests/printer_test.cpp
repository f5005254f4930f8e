// TPrinter and TPrintout: the page loop over the dialog's ranges, the selection, cancel, and the PDF printer.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "owl/applicat.h"
#include "owl/module.h"
#include "owl/printer.h"
#include "win32/msgbox.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

class TCountingPrintout : public TPrintout {
 public:
  TCountingPrintout(LPCSTR title, int pages, int selFrom = 0, int selTo = 0)
      : TPrintout(title), Pages(pages), SelFrom(selFrom), SelTo(selTo) {}
  void GetDialogInfo(int& minPage, int& maxPage, int& selFrom, int& selTo) override {
    minPage = 1, maxPage = Pages, selFrom = SelFrom, selTo = SelTo;
  }
  void BeginPrinting() override { Calls.push_back("begin"); }
  void BeginDocument(int from, int to, unsigned) override {
    Calls.push_back("doc " + std::to_string(from) + "-" + std::to_string(to));
  }
  bool HasPage(int page) override { return page <= Pages; }
  void PrintPage(int page, TRect& rect, unsigned) override {
    Printed.push_back(page);
    EXPECT_TRUE(GetPrintDC());
    EXPECT_GT(rect.Width(), 1000);
    std::string text = "Page " + std::to_string(page) + " of the illustration";
    GetPrintDC()->TextOut(200, 200, text);
  }
  void EndDocument() override { Calls.push_back("enddoc"); }
  void EndPrinting() override { Calls.push_back("end"); }
  int Pages, SelFrom, SelTo;
  std::vector<int> Printed;
  std::vector<std::string> Calls;
};

TEST(Printer, PrintsEveryPageWithoutPromptOnTheDefaultPrinter) {
  QTemporaryDir dir;
  setenv("PLENORA_WINDIR", dir.path().toLocal8Bit().constData(), 1);
  TPrinter printer;
  EXPECT_EQ(printer.GetDevice(), "Plenora Headless");
  TCountingPrintout p("Quote", 3);
  ASSERT_TRUE(printer.Print(nullptr, p, false));
  EXPECT_EQ(p.Printed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.Calls, (std::vector<std::string>{"begin", "doc 1-3", "enddoc", "end"}));
  EXPECT_EQ(pln::gdi::HeadlessPageCount(), 3);
  EXPECT_EQ(p.GetPrintDC(), nullptr);  // the DC is gone after printing
  // win.ini's [windows] device= names the default printer.
  WriteProfileStringA("windows", "device", "Plenora PDF,winspool,FILE:");
  EXPECT_EQ(pln::print::DefaultPrinter(), "Plenora PDF");
  unsetenv("PLENORA_WINDIR");
}

TEST(Printer, DialogRangesAndSelectionChooseThePages) {
  TPrinter printer;
  // A page range from the dialog.
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    EXPECT_EQ(pd.nMaxPage, 5);
    EXPECT_TRUE(pd.Flags & PD_NOSELECTION);  // the printout has no selection
    pd.Flags |= PD_PAGENUMS;
    pd.nFromPage = 2;
    pd.nToPage = 4;
    return true;
  });
  TCountingPrintout range("Range", 5);
  ASSERT_TRUE(printer.Print(nullptr, range, true));
  EXPECT_EQ(range.Printed, (std::vector<int>{2, 3, 4}));
  // The selection: offered when the printout has one, and read back from the flags.
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    EXPECT_FALSE(pd.Flags & PD_NOSELECTION);
    pd.Flags |= PD_SELECTION;
    return true;
  });
  TCountingPrintout sel("Selection", 5, 4, 5);
  ASSERT_TRUE(printer.Print(nullptr, sel, true));
  EXPECT_TRUE(printer.GetSetup().Flags & PD_SELECTION);
  EXPECT_EQ(sel.Printed, (std::vector<int>{4, 5}));
  // Cancel gives false and prints nothing.
  pln::print::ScriptPrintDialog([](PRINTDLGA&) { return false; });
  TCountingPrintout cancelled("Cancelled", 2);
  EXPECT_FALSE(printer.Print(nullptr, cancelled, true));
  EXPECT_TRUE(cancelled.Printed.empty());
  EXPECT_TRUE(cancelled.Calls.empty());
}

// A printout that learns its page count only while printing (a report rebuilt on the printer) gives no range.
class TUnknownCountPrintout : public TCountingPrintout {
 public:
  TUnknownCountPrintout(LPCSTR title, int pages) : TCountingPrintout(title, pages) {}
  void GetDialogInfo(int& minPage, int& maxPage, int& selFrom, int& selTo) override {
    minPage = maxPage = 0, selFrom = 1, selTo = 200;
  }
  bool HasPage(int page) override { return page >= 1 && page <= Pages; }
};

TEST(Printer, APrintWithoutDialogPrintsEveryPageWhateverTheRangeOrEarlierDialog) {
  QTemporaryDir dir;
  setenv("PLENORA_WINDIR", dir.path().toLocal8Bit().constData(), 1);
  TPrinter printer;
  TUnknownCountPrintout first("Batch 1", 3);
  ASSERT_TRUE(printer.Print(nullptr, first, false));
  EXPECT_EQ(first.Printed, (std::vector<int>{1, 2, 3}));
  // A page range and then a selection chosen in an earlier dialog do not cut a later print without one.
  for (DWORD chosen : {DWORD(PD_PAGENUMS), DWORD(PD_SELECTION)}) {
    pln::print::ScriptPrintDialog([chosen](PRINTDLGA& pd) {
      pd.Flags |= chosen;
      pd.nFromPage = pd.nToPage = 2;
      return true;
    });
    TCountingPrintout dialog("With dialog", 4, 3, 3);
    ASSERT_TRUE(printer.Print(nullptr, dialog, true));
    EXPECT_EQ(dialog.Printed.size(), 1u);
    TUnknownCountPrintout later("Batch 2", 4);
    ASSERT_TRUE(printer.Print(nullptr, later, false));
    EXPECT_EQ(later.Printed, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(printer.GetSetup().Flags & (PD_PAGENUMS | PD_SELECTION));
  }
  unsetenv("PLENORA_WINDIR");
}

TEST(Printer, PrintParamsWithoutADcAreKeptUntilPrinting) {
  // Set before a PDF export with no DC and (-99, -99): stored, and replaced by the real ones when printing.
  TCountingPrintout p("Params", 1);
  p.SetPrintParams(nullptr, TSize(-99, -99));
  EXPECT_EQ(p.GetPrintDC(), nullptr);
  EXPECT_EQ(p.GetPageSize(), TSize(-99, -99));
  QTemporaryDir dir;
  setenv("PLENORA_WINDIR", dir.path().toLocal8Bit().constData(), 1);
  TPrinter printer;
  ASSERT_TRUE(printer.Print(nullptr, p, false));
  EXPECT_EQ(printer.GetPageSize(), TSize(150 * 17 / 2, 150 * 11));  // the headless printer's Letter page
  unsetenv("PLENORA_WINDIR");
}

TEST(Printer, PdfPrinterTakesTheFolderFromWinIniAndFailureGivesFalse) {
  QTemporaryDir dir;
  setenv("PLENORA_WINDIR", dir.path().toLocal8Bit().constData(), 1);
  std::string folder = dir.filePath("out").toStdString();
  QDir().mkpath(QString::fromStdString(folder));
  WriteProfileStringA("Plenora PDF", "Folder", folder.c_str());
  TPrinter printer;
  printer.SetDevice("Plenora PDF");
  TCountingPrintout p("Illustration 7", 2);
  ASSERT_TRUE(printer.Print(nullptr, p, false));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "/Illustration 7.pdf")));
  // No folder: the job fails and Print answers false.
  WriteProfileStringA("Plenora PDF", "Folder", nullptr);
  TCountingPrintout q("No folder", 1);
  EXPECT_FALSE(printer.Print(nullptr, q, false));
  EXPECT_TRUE(q.Printed.empty());
  unsetenv("PLENORA_WINDIR");
}

// A title in the program's Windows text names its PDF file with its accents (a French report's title).
TEST(Printer, AnAccentedTitleNamesItsPdfFile) {
  QTemporaryDir dir;
  setenv("PLENORA_WINDIR", dir.path().toLocal8Bit().constData(), 1);
  const std::string folder = dir.filePath("out").toStdString();
  QDir().mkpath(QString::fromStdString(folder));
  WriteProfileStringA("Plenora PDF", "Folder", folder.c_str());
  TPrinter printer;
  printer.SetDevice("Plenora PDF");
  TCountingPrintout p("Ziruruvition d'assurance vie - \xC9t\xE9", 1);
  ASSERT_TRUE(printer.Print(nullptr, p, false));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(folder) + QString::fromUtf8("/Ziruruvition d'assurance vie - \u00C9t\u00E9.pdf")))
      << QDir(QString::fromStdString(folder)).entryList().join(",").toStdString();
  WriteProfileStringA("Plenora PDF", "Folder", nullptr);
  unsetenv("PLENORA_WINDIR");
}

// The box of a job the printer refused speaks the user's interface language.
TEST(Printer, AFailedJobIsSaidInTheUsersLanguage) {
  QTemporaryDir dir;
  setenv("PLENORA_WINDIR", dir.path().toLocal8Bit().constData(), 1);
  WriteProfileStringA("Plenora PDF", "Folder", nullptr);  // no folder: the job fails
  struct Case {
    WORD language;
    const char* caption;
    const char* text;
  } cases[] = {
      {0, "Print Error", "\"Ziruruvition\" was not printed on Plenora PDF: the printer did not take the job."},
      {0x0C, "Erreur d'impression",
       "\xAB Ziruruvition \xBB n'a pas \xE9t\xE9 imprim\xE9 sur Plenora PDF : l'imprimante n'a pas accept\xE9 le travail."},
  };
  for (const Case& c : cases) {
    pln::SetUserBoxLanguage(c.language);
    pln::HeadlessBoxes().Clear();
    TPrinter printer;
    printer.SetDevice("Plenora PDF");
    TCountingPrintout p("Ziruruvition", 1);
    EXPECT_FALSE(printer.Print(nullptr, p, false));
    ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u) << c.language;
    EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, c.caption);
    EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].text, c.text);
  }
  pln::SetUserBoxLanguage(0);
  pln::HeadlessBoxes().Clear();
  unsetenv("PLENORA_WINDIR");
}

class TCancellingPrintout : public TCountingPrintout {
 public:
  TCancellingPrintout(TPrinter& printer) : TCountingPrintout("Cancelled job", 4), Printer(printer) {}
  void PrintPage(int page, TRect& rect, unsigned flags) override {
    TCountingPrintout::PrintPage(page, rect, flags);
    HWND box = Printer.GetPrintingBox();
    ASSERT_TRUE(box);
    char text[128];
    GetDlgItemTextA(box, 10, text, sizeof text);
    EXPECT_EQ(std::string(text), "Now printing Page " + std::to_string(page) + " of");
    GetDlgItemTextA(box, 8, text, sizeof text);
    EXPECT_EQ(std::string(text), "'Cancelled job' on the");
    if (page == 2) SendMessageA(box, WM_COMMAND, IDCANCEL, 0);  // the user presses Cancel
  }
  TPrinter& Printer;
};

TEST(Printer, ThePrintingBoxShowsThePageAndItsCancelStopsTheJob) {
  QTemporaryDir dir;
  setenv("PLENORA_WINDIR", dir.path().toLocal8Bit().constData(), 1);
  HMODULE ui = LoadLibraryA("uitext.DLL");
  ASSERT_TRUE(ui);
  // The box's template comes from the resource library's own module, in the module list once it is loaded.
  TPrinter withBox;
  TCancellingPrintout p(withBox);
  EXPECT_FALSE(withBox.Print(nullptr, p, false));
  EXPECT_EQ(p.Printed, (std::vector<int>{1, 2}));
  EXPECT_EQ(withBox.GetPrintingBox(), nullptr);
  EXPECT_EQ(withBox.GetError(), SP_USERABORT);
  unsetenv("PLENORA_WINDIR");
}

}  // namespace
