// Text reports, plugged strings, the report's compile rules and scrambled sources.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DTextReport.h"
#include "ReportCache.h"
#include "ReportFixtures.h"
#include "ScrambledSource.h"
#include "sharedcore/DataFileReader.h"

namespace {
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(TextReport, CollectsTextAndLineBreaksOnly) {
  ReportDocument doc;
  // The bar gives the line break, @eol and @al add nothing to the text, and count is 3 in the
  // fixture's record.
  DTextReport r("A|B@eol@al@text(\"C\")~count", 0, doc.record.get());
  EXPECT_STREQ(r.Plug(), "A\nBC3");
  DTextReport empty("{@ASSIGN(count, 1)}", 0, doc.record.get());
  EXPECT_STREQ(empty.Plug(), "");
  EXPECT_STREQ(static_cast<const char*>(empty), "");
  // Neither a source nor a record is needed: the result is an empty string, not a null pointer.
  DTextReport none(nullptr, 0, nullptr);
  EXPECT_STREQ(none.Plug(), "");
}

TEST(TextReport, PluggedStringKeepsItsFirstText) {
  ReportDocument doc;
  DPluggedString s("n=~count", 0, doc.record.get());
  EXPECT_STREQ(static_cast<const char*>(s), "n=3");
  doc.record->PokeInt(doc.Sym("count"), 9);
  // The conversion returns the text already made, although count is now 9. Plug evaluates the
  // source again and sees the new value.
  EXPECT_STREQ(static_cast<const char*>(s), "n=3");
  EXPECT_STREQ(s.Plug(), "n=9");
}

TEST(TextReport, CompileByNameOnlyWhenTheNameChanges) {
  ReportDocument doc;
  CDataFileWriter writer;
  writer.AddText("A.RPT", "a~count");
  // The stream is a temporary, so the container is written and closed before Init is given its
  // folder.
  std::ofstream(doc.folder.Path() + "/reports.dat", std::ios::binary) << writer.Image();
  CReportCache::Init(doc.folder.Path());
  RecordingReport r(doc.record.get());
  EXPECT_STREQ(r.GetProfile(), "");
  // The container holds "A.RPT", so the name is matched without regard to case.
  EXPECT_EQ(r.Compile("a.rpt"), 1);
  DMacroKernel* kernel = r.GetKernel();
  ASSERT_NE(kernel, nullptr);
  const DBuffer* code = kernel->GetCode();
  EXPECT_EQ(r.Compile("A.RPT"), 1);
  // The same code buffer shows that a name differing only in case counts as unchanged.
  EXPECT_EQ(kernel->GetCode(), code);  // not compiled again
  EXPECT_EQ(kernel->Run(r), 1);
  EXPECT_EQ(r.text, "a3");
  // An empty name succeeds and drops the kernel of the report before it.
  EXPECT_EQ(r.Compile(""), 1);
  EXPECT_EQ(r.GetKernel(), nullptr);
  EXPECT_EQ(r.IsEncrypted(), 0);
  // The folder part of the name is ignored, and both lookups give the same block, not two copies.
  const char* block = CReportCache::GetInstance()->GetReport("c:\\some\\where\\a.rpt");
  EXPECT_EQ(block, CReportCache::GetInstance()->GetReport("A.RPT"));
  EXPECT_EQ(CReportCache::GetInstance()->GetReport("B.RPT"), nullptr);
  // GetInstance shares one cache, so it is deleted here rather than left to later tests.
  delete CReportCache::GetInstance();
}

TEST(ScrambledSource, ReloadsByteForByteAndIsRefusedASecondTime) {
  ReportDocument doc;
  // Covers a carriage return with line feed, the mark byte away from the front, and a byte above
  // 127. There is no null byte, so the comparison through a C string below covers the whole text.
  std::string text = "Line @text(\"x\")\r\n\x01\xFF end";
  doc.folder.Write("REP1.RPT", text);
  const std::string src = doc.folder.Path() + "/REP1.RPT";
  ASSERT_TRUE(WriteScrambledSource(src.c_str(), nullptr));
  const std::string out = doc.folder.Path() + "/REP1.rpz";
  const std::string bytes = ReadFile(out);
  ASSERT_EQ(bytes.size(), text.size() + 1);
  EXPECT_EQ(bytes[0], '\x01');
  EXPECT_NE(bytes.substr(1, 4), "Line");
  DParser back(out.c_str());
  EXPECT_TRUE(back.IsEncrypted());
  EXPECT_EQ(std::string(back.GetPtr(0)), text);
  EXPECT_FALSE(WriteScrambledSource(out.c_str(), nullptr));
  // Exactly one box: the first, successful call raised none.
  EXPECT_EQ(ReportDocument::Boxes(), std::vector<std::string>{"Encrypting: File " + out + " is already encrypted"});
  // The refused call leaves the scrambled file as it was.
  EXPECT_EQ(ReadFile(out), bytes);
}

TEST(ScrambledSource, NamesEmptyAndMissingSources) {
  ReportDocument doc;
  EXPECT_EQ(ScrambledSourceName("dir/REP.RPT"), "dir/REP.rpz");
  EXPECT_EQ(ScrambledSourceName("dir/REP"), "dir/REP.rpz");
  // The copy stays in the source's folder, whatever points its folder names hold.
  EXPECT_EQ(ScrambledSourceName("my.dir\\REP"), "my.dir\\REP.rpz");
  EXPECT_EQ(ScrambledSourceName("a.b/c.d/REP.frc"), "a.b/c.d/REP.rpz");
  doc.folder.Write("EMPTY.RPT", "");
  // An empty source counts as success, but no copy is made.
  EXPECT_TRUE(WriteScrambledSource((doc.folder.Path() + "/EMPTY.RPT").c_str(), nullptr));
  EXPECT_FALSE(std::ifstream(doc.folder.Path() + "/EMPTY.rpz").good());
  EXPECT_FALSE(WriteScrambledSource((doc.folder.Path() + "/NONE.RPT").c_str(), nullptr));
  EXPECT_EQ(ReportDocument::Boxes(),
            std::vector<std::string>{"Encrypting: File Not Found: " + doc.folder.Path() + "/NONE.RPT"});
  // The mark with nothing after it reads as an empty text, at its end from the start.
  doc.folder.Write("MARK.rpz", "\x01");
  DParser mark((doc.folder.Path() + "/MARK.rpz").c_str());
  EXPECT_TRUE(mark.Eof());
}
