// Choosing the printer: the setup dialog, the dialog data's printer names, system printers through Qt's
// printer, and Qt's print dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "owl/printer.h"
#include "win32/msgbox.h"
#include "win32/printers.h"
#include "owl/win/faces.h"

namespace {

// The static object's constructor runs before main, so the platform is named before any Qt
// application starts. The last argument 0 leaves a QT_QPA_PLATFORM already set in the environment
// as it is.
struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

// Runs a shell command and returns what it writes to standard output. A pipe that can't be opened
// gives an empty string and the exit status is dropped, so callers have to check the text itself.
std::string Capture(const std::string& cmd) {
  std::string out;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    pclose(f);
  }
  return out;
}
// The shell's "command -v" exits with 0 when it finds the tool, so checks that read a PDF are
// skipped on machines without it.
bool HaveTool(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

// A printout of a fixed number of pages that counts the pages drawn in Printed, so a test can tell
// a cancelled job (0) from a full one.
class TPagesPrintout : public TPrintout {
 public:
  TPagesPrintout(LPCSTR title, int pages) : TPrintout(title), Pages(pages) {}
  void GetDialogInfo(int& minPage, int& maxPage, int& selFrom, int& selTo) override {
    // A selection of 0 to 0 means the printout has none to offer.
    minPage = 1, maxPage = Pages, selFrom = selTo = 0;
  }
  bool HasPage(int page) override { return page <= Pages; }
  void PrintPage(int page, TRect&, unsigned) override {
    ++Printed;
    GetPrintDC()->TextOut(300, 300, "Sheet " + std::to_string(page));
  }
  int Pages, Printed = 0;
};

class PrintChoice : public ::testing::Test {
 protected:
  // The fixture object is new for each test, so each one gets its own empty folder. The final 1
  // replaces a PLENORA_WINDIR already set outside.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    setenv("PLENORA_WINDIR", dir_.path().toLocal8Bit().constData(), 1);
  }
  void TearDown() override {
    pln::print::UseHeadlessPrinting();
    unsetenv("PLENORA_WINDIR");
  }
  std::string Path(const char* name) { return dir_.filePath(name).toStdString(); }
  QTemporaryDir dir_;
};

// One TPrinter goes through four scripted dialogs, each starting from the device the one before
// left: Headless, then PDF, still PDF after the cancel and the unknown name, then Headless again.
// The order of the steps matters.
TEST_F(PrintChoice, SetupChoosesThePrinterTheNextJobStartsOn) {
  TPrinter printer;
  ASSERT_EQ(printer.GetDevice(), "Plenora Headless");
  // The script plays the user: it sees the dialog data as the dialog would open with it, may
  // change it, and returns true for OK or false for Cancel.
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    EXPECT_TRUE(pd.Flags & PD_PRINTSETUP);
    EXPECT_EQ(pln::print::DeviceOf(pd), "Plenora Headless");
    pln::print::SetDevice(pd, "plenora pdf");
    return true;
  });
  printer.Setup(nullptr);
  EXPECT_EQ(printer.GetDevice(), "Plenora PDF");  // as the list spells it
  // Cancel, or a printer the list does not hold, keeps the choice.
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    // The device is changed before the cancel, so the check below shows that the change is
    // dropped.
    pln::print::SetDevice(pd, "Plenora Headless");
    return false;
  });
  printer.Setup(nullptr);
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    pln::print::SetDevice(pd, "Nowhere");
    return true;
  });
  printer.Setup(nullptr);
  EXPECT_EQ(printer.GetDevice(), "Plenora PDF");
  // The print dialog starts on the chosen printer; the user may take another there.
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    EXPECT_EQ(pln::print::DeviceOf(pd), "Plenora PDF");
    pln::print::SetDevice(pd, "Plenora Headless");
    return true;
  });
  TPagesPrintout job("Job", 2);
  ASSERT_TRUE(printer.Print(nullptr, job, true));
  EXPECT_EQ(job.Printed, 2);
  // The headless page count shows where the job went: to the printer taken in the dialog, not to
  // the PDF printer it opened on.
  EXPECT_EQ(pln::gdi::HeadlessPageCount(), 2);
  EXPECT_EQ(printer.GetDevice(), "Plenora Headless");
}

TEST_F(PrintChoice, DevNamesAreReadSafely) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  // PD_RETURNDEFAULT shows no dialog; it only fills in the default printer's handles.
  pd.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_TRUE(pd.hDevNames);
  auto* dn = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
  // The offsets in DEVNAMES count from the start of the block itself, so the names are found from
  // a char pointer to the structure.
  const char* base = reinterpret_cast<const char*>(dn);
  EXPECT_STREQ(base + dn->wDeviceOffset, "Plenora Headless");
  EXPECT_STREQ(base + dn->wDriverOffset, "winspool");
  EXPECT_STREQ(base + dn->wOutputOffset, "PLENORA:");
  EXPECT_EQ(dn->wDefault, DN_DEFAULTPRN);
  // A forged offset past the block names no printer; the dialog then starts on the default one.
  dn->wDeviceOffset = 0xFFF0;
  GlobalUnlock(pd.hDevNames);
  EXPECT_EQ(pln::print::DeviceOf(pd), "");
  pln::print::ScriptPrintDialog([](PRINTDLGA& p) {
    EXPECT_EQ(pln::print::DeviceOf(p), "Plenora Headless");
    return true;
  });
  // The same handle, still with the forged offset, goes in again. The flags are replaced, since
  // PD_RETURNDEFAULT would keep the dialog from opening.
  pd.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_TRUE(pd.hDC);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 150);
  // The DC and the names block both belong to the caller of PrintDlgA, which releases them.
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevNames);
  // No printer at all: no dialog.
  pln::HeadlessPrinterList().Set({}, "");
  PRINTDLGA none{};
  none.lStructSize = sizeof none;
  EXPECT_FALSE(PrintDlgA(&none));
  EXPECT_FALSE(none.hDevNames);
  // The printer list is shared by the whole process, so the emptied list is put back for the tests
  // that follow.
  pln::HeadlessPrinterList().Reset();
}

class OfficePrinters : public pln::PrinterBackend {
 public:
  std::vector<pln::PrinterEntry> Printers() override {
    return {{"Office Laser", "CUPS:", "winspool", ""}, {"Plenora PDF", "PLENORA:", "winspool", ""}};
  }
  std::string OwnDefault() override { return "Office Laser"; }
};

TEST_F(PrintChoice, ASystemPrinterPrintsThroughQtsPrinter) {
  OfficePrinters list;
  // The list is installed by address and has to outlive the calls that use it, so it is declared
  // ahead of them in the test.
  pln::InstallPrinters(&list);
  EXPECT_EQ(pln::print::DefaultPrinter(), "Office Laser");
  EXPECT_EQ(CreateDCA(nullptr, "Nowhere", nullptr, nullptr), nullptr);
  HDC dc = CreateDCA(nullptr, "office laser", nullptr, nullptr);
  ASSERT_TRUE(dc);
  int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  EXPECT_GE(dpi, 300);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  // Letter is 8.5 inches wide, written as 17/2 and multiplied first to stay in integers: 300 dpi
  // gives 5100 / 2 = 2550, where 17 / 2 alone would cut to 8 and give 2400.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), dpi * 17 / 2);  // Letter
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), dpi * 11);
  EXPECT_LE(GetDeviceCaps(dc, PHYSICALOFFSETX) + GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, PHYSICALWIDTH));
  // The printer is not reachable here: a job to it fails; a job to a file is written whole.
  DOCINFOA toPrinter{sizeof(DOCINFOA), "Quote", nullptr, nullptr, 0};
  EXPECT_EQ(StartDocA(dc, &toPrinter), SP_ERROR);
  std::string out = Path("laser.pdf");
  DOCINFOA toFile{sizeof(DOCINFOA), "Quote", out.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &toFile), 0);
  for (int page = 1; page <= 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    std::string t = "Laser page " + std::to_string(page);
    // One inch right and down from the origin at whatever resolution the printer reports.
    TextOutA(dc, dpi, dpi, t.c_str(), static_cast<int>(t.size()));
    ASSERT_GT(EndPage(dc), 0);
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));  // nothing shows before the job ends
  ASSERT_GT(EndDoc(dc), 0);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(out)));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out + ".part")));
  if (HaveTool("pdftotext")) {
    // The final "-" sends the text to standard output, where Capture reads it; the quotes keep the
    // path in one piece.
    std::string text = Capture("pdftotext '" + out + "' -");
    EXPECT_NE(text.find("Laser page 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Laser page 2"), std::string::npos) << text;
  }
  // An aborted job leaves no file.
  std::string gone = Path("gone.pdf");
  DOCINFOA abort{sizeof(DOCINFOA), "Gone", gone.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &abort), 0);
  // The page is left open, so the abort comes in the middle of a page.
  StartPage(dc);
  TextOutA(dc, 10, 10, "x", 1);
  AbortDoc(dc);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(gone)));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(gone + ".part")));
  DeleteDC(dc);
}

// Runs the answer on Qt's print dialog once it shows.
void WhenTheDialogShows(std::function<void(QPrintDialog*)> answer) {
  // The modal dialog blocks its caller in an event loop of its own, so the answer is arranged
  // before the dialog opens. The timer ticks inside that loop until a visible QPrintDialog is the
  // active modal widget.
  auto* timer = new QTimer;
  // Timer and answer are captured by value because this function returns before the first tick.
  QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before the answer runs, so an answer that processes events is not called a second
    // time.
    timer->stop();
    // The timer is still emitting its signal here, so its deletion waits for the event loop.
    timer->deleteLater();
    answer(dialog);
  });
  timer->start(20);
}

TEST_F(PrintChoice, QtsPrintDialogChoosesThePdfFile) {
  pln::print::InstallQtPrinting(true);
  std::string folder = Path("out");
  QDir().mkpath(QString::fromStdString(folder));
  WriteProfileStringA("Plenora PDF", "Folder", folder.c_str());
  TPrinter printer;
  printer.SetDevice("Plenora PDF");
  WhenTheDialogShows([](QPrintDialog* dialog) {
    dialog->resize(dialog->sizeHint());
    QDir().mkpath(PLN_SHOTS_DIR);
    dialog->grab().save(PLN_SHOTS_DIR "/printdialog.png");
    // Accepting closes the dialog, so the picture is taken first.
    dialog->accept();
  });
  // The file offered is named after the job, its title never choosing the folder.
  TPagesPrintout job("Dialog/job", 3);
  ASSERT_TRUE(printer.Print(nullptr, job, true));
  EXPECT_EQ(job.Printed, 3);
  EXPECT_EQ(printer.GetDevice(), "Plenora PDF");
  std::string file = folder + "/Dialog_job.pdf";
  ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));
  if (HaveTool("pdfinfo")) {
    std::string info = Capture("pdfinfo '" + file + "'");
    // The line break after the 3 keeps a count such as 30 from matching.
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  }
  // Cancel prints nothing.
  QFile::remove(QString::fromStdString(file));
  WhenTheDialogShows([](QPrintDialog* dialog) { dialog->reject(); });
  TPagesPrintout cancelled("Dialog/job", 2);
  EXPECT_FALSE(printer.Print(nullptr, cancelled, true));
  EXPECT_EQ(cancelled.Printed, 0);
  // The first job's file was removed above, so a file here could only come from the cancelled job.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  // Setup through the same dialog keeps the printer chosen there.
  WhenTheDialogShows([](QPrintDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Print Setup");
    dialog->accept();
  });
  printer.Setup(nullptr);
  EXPECT_EQ(printer.GetDevice(), "Plenora PDF");
}

// The dialog speaks the user's interface language: French texts for a French user, English again after.
TEST_F(PrintChoice, ThePrintDialogSpeaksTheUsersLanguage) {
  pln::print::InstallQtPrinting(true);
  TPrinter printer;
  printer.SetDevice("Plenora PDF");
  struct Case {
    WORD language;
    const char* title;
    const char* cancel;
  } cases[] = {{0x0C, "Imprimer", "Annuler"}, {0, "Print", "Cancel"}};
  // French comes first and the default after it, which shows that each dialog follows the current
  // setting and not the first one used.
  for (const Case& c : cases) {
    pln::SetUserBoxLanguage(c.language);
    std::string title;
    bool cancel = false;
    // Capturing by reference works here because Print runs the dialog to its end before it
    // returns, while these locals are alive.
    WhenTheDialogShows([&](QPrintDialog* dialog) {
      title = dialog->windowTitle().toStdString();
      // The mnemonic mark is taken out before comparing, so "&Cancel" matches "Cancel".
      for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->text().remove('&') == QString::fromUtf8(c.cancel)) cancel = true;
      dialog->reject();
    });
    TPagesPrintout job("Language", 1);
    EXPECT_FALSE(printer.Print(nullptr, job, true));
    EXPECT_EQ(title, c.title);
    EXPECT_TRUE(cancel) << c.cancel;
  }
  pln::SetUserBoxLanguage(0);
}

// Qt's set-up dialog starts on the paper and orientation kept, and they hold for the next job through the dialog.
TEST_F(PrintChoice, QtsSetUpStartsOnThePaperKeptAndTheNextJobIsPrintedOnIt) {
  pln::print::InstallQtPrinting(true);
  std::string folder = Path("kept");
  QDir().mkpath(QString::fromStdString(folder));
  WriteProfileStringA("Plenora PDF", "Folder", folder.c_str());
  TPrinter printer;
  printer.SetDevice("Plenora PDF");
  printer.GetSetup().PaperSize = DMPAPER_A4;
  printer.GetSetup().Orientation = DMORIENT_LANDSCAPE;
  QPageLayout seen;
  WhenTheDialogShows([&seen](QPrintDialog* dialog) {
    // Read before accepting, so this is the layout the dialog started on. It is copied out because
    // the checks run after Setup returns.
    seen = dialog->printer()->pageLayout();
    dialog->accept();
  });
  printer.Setup(nullptr);
  EXPECT_EQ(seen.pageSize().id(), QPageSize::A4);
  EXPECT_EQ(seen.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(printer.GetSetup().PaperSize, DMPAPER_A4);
  EXPECT_EQ(printer.GetSetup().Orientation, DMORIENT_LANDSCAPE);
  WhenTheDialogShows([](QPrintDialog* dialog) { dialog->accept(); });
  TPagesPrintout job("Kept paper", 2);
  ASSERT_TRUE(printer.Print(nullptr, job, true));
  const std::string file = folder + "/Kept paper.pdf";
  ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));
  if (HaveTool("pdfinfo")) {
    std::string info = Capture("pdfinfo '" + file + "'");
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    // A4 is 210 by 297 mm, or about 595 by 842 points at 72 to the inch; landscape puts the 842
    // first.
    EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
  }
  // Printing through the dialog leaves the kept paper unchanged for the job after it.
  EXPECT_EQ(printer.GetSetup().PaperSize, DMPAPER_A4);
}

}  // namespace
