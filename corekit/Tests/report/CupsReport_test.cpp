// The sample ziruruvition printed by the report view's print command on the queues of a CUPS scheduler of the
// test's own: each job has the pages and paper of the PDF the report engine writes, and its text the report's
// figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "DefinitionFixtures.h"
#include "cupsserver.h"

namespace {

using pln::test::CupsServer;

std::string Capture(const std::string& cmd, int* status = nullptr) {
  std::string text;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return text;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return text;
}

// A job as a PDF (a PostScript one converted), for pdfinfo and pdftotext.
std::string AsPdf(const std::string& file, const std::string& folder) {
  if (Capture("head -c 4 '" + file + "'") != "%!PS") return file;
  const std::string pdf = folder + "/converted.pdf";
  Capture("ps2pdf '" + file + "' '" + pdf + "'");
  return pdf;
}
std::string PagesAndSize(const std::string& pdf) {
  return Capture("pdfinfo '" + pdf + "' | grep -E '^(Pages|Page size)'");
}

// The figures of a report's text: amounts with thousands separators or cents.
std::set<std::string> Figures(const std::string& text) {
  static const std::regex figure(R"(\d{1,3}(,\d{3})+(\.\d+)?|\d+\.\d\d)");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), figure); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

class SampleOnCups : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleOnCups, ArrivesWithThePagesPaperAndFiguresOfTheEnginesPdf) {
  CupsServer& server = CupsServer::Shared();
  ASSERT_TRUE(server.Running()) << server.Error();
  ASSERT_TRUE(server.Reset()) << server.Log();
  const std::string queue = GetParam();
  DefinitionFolder folder;
  const std::string sample = PLN_SAMPLE_BUILD;
  const std::string env = folder.WriteSampleWindows(sample);
  const std::string data = " --run '" + sample + "/run' --engine ulcalc --case '" + sample + "/data/ULSOLVE.SRF' ";
  int status = -1;
  const std::string direct = folder.Path() + "/direct.pdf";
  std::string out = Capture(env + "'" + PLN_RPTOOL + "' pdf" + data + "101.RPT '" + direct + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << out;
  const size_t before = server.CompletedJobs(queue).size();
  out = Capture(env + "'" + PLN_RPTOOL + "' preview --print " + queue + data + "101.RPT 2>&1", &status);
  ASSERT_EQ(status, 0) << out;
  ASSERT_TRUE(server.WaitIdle()) << server.Log();
  std::vector<int> jobs = server.CompletedJobs(queue);
  ASSERT_EQ(jobs.size(), before + 1) << server.Log();

  const std::string engine = PagesAndSize(direct);
  ASSERT_NE(engine.find("Pages:           3"), std::string::npos) << engine;
  const std::set<std::string> figures = Figures(Capture("pdftotext -layout '" + direct + "' -"));
  ASSERT_GT(figures.size(), 20u);
  // The job as sent, and as the queue's driver wrote it.
  const std::string sent = server.JobDocument(jobs.back());
  EXPECT_EQ(PagesAndSize(sent), engine);
  const std::string sentText = Capture("pdftotext -layout '" + sent + "' -");
  EXPECT_NE(sentText.find("Universal Life Ziruruvition"), std::string::npos) << sentText;
  for (const std::string& f : figures) EXPECT_NE(sentText.find(f), std::string::npos) << f << "\n" << sentText;
  const std::string printed = AsPdf(server.DeviceFile(queue), folder.Path());
  EXPECT_EQ(PagesAndSize(printed), engine);
  // The PDF driver keeps the text; the PostScript one re-encodes the fonts (its text is read from the job sent).
  if (queue == CupsServer::kPdfQueue) {
    const std::string printedText = Capture("pdftotext -layout '" + printed + "' -");
    for (const std::string& f : figures) EXPECT_NE(printedText.find(f), std::string::npos) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Queues, SampleOnCups, ::testing::Values("PlnPdf", "PlnPs"));

}  // namespace
