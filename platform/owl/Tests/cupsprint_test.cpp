// Printing through a real print server: the tests' own CUPS scheduler (cupsserver.h) with a PDF and a PostScript
// queue. The printer list and default as the program sees them, jobs with their pages, paper, orientation and
// text, the set-up's paper and orientation kept for later jobs, jobs to a queue stopped or removed mid-run, and
// Qt's print dialog keeping the PDF file chosen while the server shows printers.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cupsserver.h"
#include "owl/printer.h"
#include "win32/msgbox.h"
#include "win32/printers.h"

namespace {

using pln::test::CupsServer;

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    pclose(p);
  }
  return text;
}

// What pdfinfo says of a PDF (a PostScript file is turned into one first): pages and the first page's size in
// points as it is seen (its rotation applied).
struct PageFacts {
  int pages = 0;
  double width = 0, height = 0;
};
PageFacts Facts(const std::string& file, const std::string& scratch) {
  std::string pdf = file;
  if (Output("head -c 4 '" + file + "'") == "%!PS") {
    pdf = scratch + "/converted.pdf";
    Output("ps2pdf '" + file + "' '" + pdf + "'");
  }
  PageFacts f;
  std::string info = Output("pdfinfo '" + pdf + "'");
  size_t at = info.find("Pages:");
  if (at != std::string::npos) f.pages = std::atoi(info.c_str() + at + 6);
  at = info.find("Page size:");
  if (at != std::string::npos) std::sscanf(info.c_str() + at + 10, " %lf x %lf", &f.width, &f.height);
  at = info.find("Page rot:");
  if (at != std::string::npos && std::atoi(info.c_str() + at + 9) % 180 == 90) std::swap(f.width, f.height);
  return f;
}
std::string Text(const std::string& file, const std::string& scratch) {
  std::string pdf = file;
  if (Output("head -c 4 '" + file + "'") == "%!PS") {
    pdf = scratch + "/converted.pdf";
    Output("ps2pdf '" + file + "' '" + pdf + "'");
  }
  return Output("pdftotext -layout '" + pdf + "' -");
}

class TLinesPrintout : public TPrintout {
 public:
  TLinesPrintout(LPCSTR title, int pages, std::function<void(int)> during = nullptr)
      : TPrintout(title), Pages(pages), During(std::move(during)) {}
  void GetDialogInfo(int& minPage, int& maxPage, int& selFrom, int& selTo) override {
    minPage = 1, maxPage = Pages, selFrom = selTo = 0;
  }
  bool HasPage(int page) override { return page <= Pages; }
  void PrintPage(int page, TRect&, unsigned) override {
    std::string text = std::string(GetTitle()) + " page " + std::to_string(page) + " premium 1,234.56";
    GetPrintDC()->TextOut(300, 300, text);
    if (During) During(page);
  }
  int Pages;
  std::function<void(int)> During;
};

// The paper and orientation a dialog answer sets.
void ChoosePaper(PRINTDLGA& pd, short paper, short orientation) {
  if (!pd.hDevMode) pd.hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  ASSERT_TRUE(dm);
  dm->dmSize = sizeof(DEVMODEA);
  dm->dmFields = DM_PAPERSIZE | DM_ORIENTATION;
  dm->dmPaperSize = paper;
  dm->dmOrientation = orientation;
  GlobalUnlock(pd.hDevMode);
}

class CupsPrinting : public ::testing::Test {
 protected:
  static CupsServer& Server() { return CupsServer::Shared(); }
  void SetUp() override {
    ASSERT_TRUE(Server().Running()) << Server().Error();
    ASSERT_TRUE(Server().Reset()) << Server().Log();
    ASSERT_TRUE(windir_.isValid());
    // A win.ini of the test's own, naming no default printer.
    setenv("PLENORA_WINDIR", windir_.path().toLocal8Bit().constData(), 1);
    pln::print::InstallQtPrinting();
    pln::HeadlessBoxes().Clear();
  }
  void TearDown() override {
    pln::print::ScriptPrintDialog(nullptr);
    pln::print::UseHeadlessPrinting();
    Server().WaitIdle(30);
  }
  static bool Listed(const std::string& name) {
    std::vector<std::string> names = pln::print::PrinterNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  QTemporaryDir windir_;
};

TEST_F(CupsPrinting, TheProgramSeesTheServersQueuesAndItsDefault) {
  EXPECT_TRUE(Listed(CupsServer::kPdfQueue));
  EXPECT_TRUE(Listed(CupsServer::kPsQueue));
  EXPECT_TRUE(Listed("Plenora PDF"));
  EXPECT_EQ(pln::print::DefaultPrinter(), CupsServer::kPdfQueue);
  pln::PrinterEntry entry;
  ASSERT_TRUE(pln::FindPrinter("plnps", &entry));
  EXPECT_EQ(entry.name, CupsServer::kPsQueue);
  EXPECT_EQ(entry.comment, "Plenora Test PS");
  TPrinter printer;
  EXPECT_EQ(printer.GetDevice(), CupsServer::kPdfQueue);
  char name[64] = "";
  DWORD size = sizeof name;
  ASSERT_TRUE(GetDefaultPrinterA(name, &size));
  EXPECT_STREQ(name, CupsServer::kPdfQueue);
}

TEST_F(CupsPrinting, TheListIsReadOncePerSessionAndAgainWhenTheSetUpOpens) {
  ASSERT_TRUE(Listed(CupsServer::kPdfQueue));
  ASSERT_TRUE(Server().AddQueue("PlnLate", "Added later", "drv:///sample.drv/generic.ppd"));
  ASSERT_EQ(Server().Run("lpadmin -d PlnPs"), 0);
  // The session keeps the list it read.
  EXPECT_FALSE(Listed("PlnLate"));
  EXPECT_EQ(pln::print::DefaultPrinter(), CupsServer::kPdfQueue);
  TPrinter printer;
  TLinesPrintout job("Kept list", 1);
  ASSERT_TRUE(printer.Print(nullptr, job, false));
  EXPECT_FALSE(Listed("PlnLate"));
  // The set-up reads it again.
  bool asked = false;
  pln::print::ScriptPrintDialog([&](PRINTDLGA&) { return asked = true; });
  printer.Setup(nullptr);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(Listed("PlnLate"));
  EXPECT_EQ(pln::print::DefaultPrinter(), CupsServer::kPsQueue);
  EXPECT_EQ(Server().Run("lpadmin -x PlnLate"), 0);
}

struct JobCase {
  const char* name;
  const char* queue;
  short paper, orientation;
  double width, height;  // points, as the page is seen
};
class CupsJobs : public CupsPrinting, public ::testing::WithParamInterface<JobCase> {};

TEST_P(CupsJobs, ArriveWithTheirPagesPaperOrientationAndText) {
  const JobCase& c = GetParam();
  TPrinter printer;
  pln::print::ScriptPrintDialog([&](PRINTDLGA& pd) {
    pln::print::SetDevice(pd, c.queue);
    ChoosePaper(pd, c.paper, c.orientation);
    return true;
  });
  printer.Setup(nullptr);
  ASSERT_EQ(printer.GetDevice(), c.queue);
  std::vector<int> before = Server().CompletedJobs(c.queue);
  TLinesPrintout job("Quote", 3);
  ASSERT_TRUE(printer.Print(nullptr, job, false));
  ASSERT_TRUE(Server().WaitIdle()) << Server().Log();
  std::vector<int> after = Server().CompletedJobs(c.queue);
  ASSERT_EQ(after.size(), before.size() + 1) << Server().Log();
  // The job as the program sent it: its pages, paper, orientation and text.
  const std::string scratch = windir_.path().toStdString(), sent = Server().JobDocument(after.back());
  PageFacts f = Facts(sent, scratch);
  EXPECT_EQ(f.pages, 3);
  EXPECT_NEAR(f.width, c.width, 2);
  EXPECT_NEAR(f.height, c.height, 2);
  std::string text = Text(sent, scratch);
  for (int page = 1; page <= 3; ++page)
    EXPECT_NE(text.find("Quote page " + std::to_string(page) + " premium 1,234.56"), std::string::npos) << text;
  // What the queue's device wrote after the driver: as many sheets of that paper (a landscape page lies across a
  // sheet fed upright). The PDF driver keeps the text; the PostScript one re-encodes the fonts, so its text is
  // read from the job above.
  PageFacts out = Facts(Server().DeviceFile(c.queue), scratch);
  EXPECT_EQ(out.pages, 3);
  EXPECT_NEAR(std::min(out.width, out.height), std::min(c.width, c.height), 2);
  EXPECT_NEAR(std::max(out.width, out.height), std::max(c.width, c.height), 2);
  if (std::string(c.queue) == CupsServer::kPdfQueue) {
    text = Text(Server().DeviceFile(c.queue), scratch);
    EXPECT_NE(text.find("Quote page 3 premium 1,234.56"), std::string::npos) << text;
  }
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsJobs,
                         ::testing::Values(JobCase{"PdfLetter", "PlnPdf", DMPAPER_LETTER, DMORIENT_PORTRAIT, 612, 792},
                                           JobCase{"PsLetter", "PlnPs", DMPAPER_LETTER, DMORIENT_PORTRAIT, 612, 792},
                                           JobCase{"PdfA4Landscape", "PlnPdf", DMPAPER_A4, DMORIENT_LANDSCAPE, 842, 595},
                                           JobCase{"PsA4Landscape", "PlnPs", DMPAPER_A4, DMORIENT_LANDSCAPE, 842, 595}),
                         [](const ::testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

TEST_F(CupsPrinting, TheSetUpsPaperAndOrientationHoldForTheNextJobs) {
  TPrinter printer;
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    pln::print::SetDevice(pd, "PlnPdf");
    ChoosePaper(pd, DMPAPER_LEGAL, DMORIENT_LANDSCAPE);
    return true;
  });
  printer.Setup(nullptr);
  EXPECT_EQ(printer.GetSetup().PaperSize, DMPAPER_LEGAL);
  EXPECT_EQ(printer.GetSetup().Orientation, DMORIENT_LANDSCAPE);
  // The next set-up starts on them, and cancelling it keeps them.
  short seenPaper = 0, seenOrientation = 0;
  pln::print::ScriptPrintDialog([&](PRINTDLGA& pd) {
    const auto* dm = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode));
    if (dm) seenPaper = dm->dmPaperSize, seenOrientation = dm->dmOrientation;
    GlobalUnlock(pd.hDevMode);
    ChoosePaper(pd, DMPAPER_A5, DMORIENT_PORTRAIT);
    return false;
  });
  printer.Setup(nullptr);
  EXPECT_EQ(seenPaper, DMPAPER_LEGAL);
  EXPECT_EQ(seenOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(printer.GetSetup().PaperSize, DMPAPER_LEGAL);
  // Two jobs, one without the dialog and one through it, both on legal landscape.
  TLinesPrintout first("First", 1), second("Second", 2);
  ASSERT_TRUE(printer.Print(nullptr, first, false));
  pln::print::ScriptPrintDialog([](PRINTDLGA&) { return true; });
  ASSERT_TRUE(printer.Print(nullptr, second, true));
  ASSERT_TRUE(Server().WaitIdle()) << Server().Log();
  std::vector<int> jobs = Server().CompletedJobs("PlnPdf");
  ASSERT_GE(jobs.size(), 2u);
  PageFacts a = Facts(Server().JobDocument(jobs[jobs.size() - 2]), windir_.path().toStdString());
  PageFacts b = Facts(Server().JobDocument(jobs.back()), windir_.path().toStdString());
  EXPECT_EQ(a.pages, 1);
  EXPECT_EQ(b.pages, 2);
  for (const PageFacts& f : {a, b}) {
    EXPECT_NEAR(f.width, 1008, 2);
    EXPECT_NEAR(f.height, 612, 2);
  }
  EXPECT_NE(Text(Server().JobDocument(jobs.back()), windir_.path().toStdString()).find("Second page 2"),
            std::string::npos);
}

struct MidRunCase {
  const char* what;
  const char* command;
};
class CupsMidRun : public CupsPrinting, public ::testing::WithParamInterface<MidRunCase> {};

TEST_P(CupsMidRun, AJobToAQueueThatWentAwayFailsWithThePrintError) {
  TPrinter printer;
  printer.SetDevice("PlnPs");
  size_t before = Server().CompletedJobs("PlnPs").size();
  TLinesPrintout job("Proposal 7", 2, [&](int page) {
    if (page == 1) {
      EXPECT_EQ(Server().Run(GetParam().command), 0);
    }
  });
  EXPECT_FALSE(printer.Print(nullptr, job, false));
  EXPECT_EQ(printer.GetError(), SP_ERROR);
  const auto& shown = pln::HeadlessBoxes().Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Print Error");
  EXPECT_NE(shown[0].text.find("\"Proposal 7\" was not printed on PlnPs"), std::string::npos) << shown[0].text;
  // Nothing was handed to the server, so no job waits there to come out later.
  ASSERT_TRUE(Server().WaitIdle());
  std::string pending;
  Server().Run("lpstat -W not-completed -o", &pending);
  EXPECT_EQ(pending.find("PlnPs"), std::string::npos) << pending;
  if (std::string(GetParam().what) == "stopped") {
    EXPECT_EQ(Server().CompletedJobs("PlnPs").size(), before);
  }
  // The same printer takes the job again once it is back.
  ASSERT_TRUE(Server().Reset());
  pln::print::InstallQtPrinting();
  TLinesPrintout again("Proposal 7", 2);
  EXPECT_TRUE(printer.Print(nullptr, again, false));
  ASSERT_TRUE(Server().WaitIdle());
  std::vector<int> jobs = Server().CompletedJobs("PlnPs");
  ASSERT_FALSE(jobs.empty());
  EXPECT_EQ(Facts(Server().JobDocument(jobs.back()), windir_.path().toStdString()).pages, 2);
}

TEST_F(CupsPrinting, QtsPrintDialogKeepsThePdfFileWhileTheServerShowsPrinters) {
  pln::print::InstallQtPrinting(true);
  ASSERT_TRUE(Listed(CupsServer::kPdfQueue));
  const std::string folder = windir_.filePath("pdf").toStdString();
  QDir().mkpath(QString::fromStdString(folder));
  WriteProfileStringA("Plenora PDF", "Folder", folder.c_str());
  TPrinter printer;
  printer.SetDevice("Plenora PDF");
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer]() {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    dialog->accept();
  });
  timer->start(20);
  TLinesPrintout job("Dialog job", 2);
  ASSERT_TRUE(printer.Print(nullptr, job, true));
  EXPECT_EQ(printer.GetDevice(), "Plenora PDF");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "/Dialog job.pdf")));
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsMidRun,
                         ::testing::Values(MidRunCase{"stopped", "cupsdisable PlnPs"},
                                           MidRunCase{"removed", "lpadmin -x PlnPs"}),
                         [](const ::testing::TestParamInfo<MidRunCase>& info) { return std::string(info.param.what); });

}  // namespace
