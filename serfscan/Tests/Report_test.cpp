/*
 * Tests how a description is walked to write a report, and how a line is formatted. [ETAT] names
 * the sections through LINE1, LINE2 and so on, and the lines of a named section are numbered the
 * same way; each line holds a format and the formulas for its conversions. Report and Line return
 * the text that was written, while the failure cases call Generate directly for its return value.
 * The last tests give formats and values to FormatLine without a dump.
 */
#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

class ReportWalk : public SerfTest {};

// The description has bare line feeds, so the CR LF in the result comes from the report writer.
TEST_F(ReportWalk, SectionsInOrderWithCrLfLineEnds) {
  std::string r = Report("BEGIN PLAN 1\nA = 7\n",
                         "[ETAT]\nLINE1=ONE\nLINE2=TWO\n[ONE]\nLINE1=first\nLINE2=A is %s|PLAN.1.A\n[TWO]\nLINE1=second\n");
  EXPECT_EQ(r, "first\r\nA is 7\r\nsecond\r\n");
}

// Counting stops at the first missing or empty key, so LINE3 is not reached in the first two
// checks. The second also shows that the walk does not use DEFAULT for an empty line, unlike
// WriteSection further down.
TEST_F(ReportWalk, GapsAndEmptyKeysEndTheWalk) {
  EXPECT_EQ(Report("", "[ETAT]\nLINE1=ONE\nLINE3=TWO\n[ONE]\nLINE1=a\n[TWO]\nLINE1=b\n"), "a\r\n");
  EXPECT_EQ(Report("", "[ETAT]\nLINE1=ONE\n[ONE]\nLINE1=a\nLINE2=\nLINE3=c\nDEFAULT=d\n"), "a\r\n");
  EXPECT_EQ(Report("", "[ETAT]\nLINE1=ONE\n[ONE]\nLINE2=b\n"), "");
}

// [ETAT] may name a section any number of times: each time its lines are written again, and a description
// written again (even to the same size) is read as it now stands.
TEST_F(ReportWalk, SectionsNamedManyTimesAndDescriptionsWrittenAgain) {
  std::string description = "[ETAT]\n", expected;
  for (int i = 1; i <= 60; ++i) description += "LINE" + std::to_string(i) + "=S\n";
  description += "[S]\n";
  for (int i = 1; i <= 40; ++i) description += "LINE" + std::to_string(i) + "=line " + std::to_string(i % 10) + "\n";
  // 60 mentions of a section with 40 lines make 2400 lines.
  for (int n = 0; n < 60; ++n)
    for (int i = 1; i <= 40; ++i) expected += "line " + std::to_string(i % 10) + "\r\n";
  EXPECT_EQ(Report("", description), expected);
  EXPECT_EQ(Report("", "[ETAT]\nLINE1=A\n[A]\nLINE1=x\n"), "x\r\n");
  // This description has the same length as the one before and differs in one letter, so a kept
  // copy recognised by its size would still give x.
  EXPECT_EQ(Report("", "[ETAT]\nLINE1=A\n[A]\nLINE1=y\n"), "y\r\n");
}

TEST_F(ReportWalk, AMissingSectionWritesNothingAndTheNextFollows) {
  EXPECT_EQ(Report("", "[ETAT]\nLINE1=NOWHERE\nLINE2=TWO\n[TWO]\nLINE1=b\n"), "b\r\n");
}

TEST_F(ReportWalk, KeysAndSectionsWithoutRegardToCase) {
  EXPECT_EQ(Report("", "[etat]\nline1=one\n[ONE]\nLine1=x\n"), "x\r\n");
}

TEST_F(ReportWalk, AMissingDescriptionGivesAnEmptyReport) {
  auto d = ReadDumpText("");
  // A missing description, or one without [ETAT], counts as success: Generate returns true and
  // leaves an empty report.
  EXPECT_TRUE(d->Generate(Path("r.txt").c_str(), Path("none.ini").c_str()));
  EXPECT_TRUE(std::filesystem::exists(Path("r.txt")));
  EXPECT_EQ(serf::test::ReadFile(Path("r.txt")), "");
  serf::test::WriteFile(Path("noetat.ini"), "[OTHER]\nLINE1=x\n");
  EXPECT_TRUE(d->Generate(Path("r.txt").c_str(), Path("noetat.ini").c_str()));
  EXPECT_EQ(serf::test::ReadFile(Path("r.txt")), "");
}

TEST_F(ReportWalk, AReportThatCannotBeCreated) {
  auto d = ReadDumpText("");
  // The folder does not exist, so the report cannot be opened and Generate returns false.
  EXPECT_FALSE(d->Generate(Path("no/such/folder/r.txt").c_str(), Path("d.ini").c_str()));
  EXPECT_FALSE(d->Generate(nullptr, Path("d.ini").c_str()));
  EXPECT_FALSE(d->Generate(Path("r.txt").c_str(), nullptr));
  // The call with a null description had a usable report path, so this shows that the refusal
  // comes before the file is created.
  EXPECT_FALSE(std::filesystem::exists(Path("r.txt")));
}

TEST_F(ReportWalk, TheStopFlagEndsTheReportBeforeTheNextSection) {
  serf::test::WriteFile(Path("d.ini"), "[ETAT]\nLINE1=ONE\nLINE2=TWO\n[ONE]\nLINE1=a\n[TWO]\nLINE1=b\n");
  auto d = ReadDumpText("");
  // The flag belongs to the run and not to d. Set before Generate starts, it stops the walk ahead
  // of the first section, yet the empty report is made and the call returns true.
  serf::Run().stop = true;
  EXPECT_TRUE(d->Generate(Path("r.txt").c_str(), Path("d.ini").c_str()));
  EXPECT_EQ(serf::test::ReadFile(Path("r.txt")), "");
}

TEST_F(ReportWalk, TranslationSectionsFallBackOnDefault) {
  serf::test::WriteFile(Path("d.ini"), "[T]\nK1=one\nEMPTY=\nDEFAULT=other\n[U]\nK1=uno\n");
  auto d = ReadDumpText("");
  std::string path = Path("d.ini");
  EXPECT_EQ(d->WriteSection(path.c_str(), "T", "K1"), "one");
  EXPECT_EQ(d->WriteSection(path.c_str(), "t", "k1"), "one");
  EXPECT_EQ(d->WriteSection(path.c_str(), "T", "K2"), "other");
  // A key with an empty value counts as missing and takes DEFAULT; without a DEFAULT, or without
  // the section, the result is empty.
  EXPECT_EQ(d->WriteSection(path.c_str(), "T", "EMPTY"), "other");
  EXPECT_EQ(d->WriteSection(path.c_str(), "U", "K2"), "");
  EXPECT_EQ(d->WriteSection(path.c_str(), "NONE", "K1"), "");
}

TEST_F(ReportWalk, LongValuesOfTheDescriptionStopAt1022Characters) {
  std::string text(1500, 'x');
  std::string r = Report("", "[ETAT]\nLINE1=ONE\n[ONE]\nLINE1=" + text + "\n");
  EXPECT_EQ(r, std::string(1022, 'x') + "\r\n");
}

// The limit of 1022 characters applies to a value read from the description, not to the finished
// line: two dump values of 1000 characters give a line of 2000.
TEST_F(ReportWalk, FormattedLinesAreWrittenWhole) {
  std::string dump = "BEGIN P 1\nA = " + std::string(1000, 'a') + "\nB = " + std::string(1000, 'b') + "\n";
  std::string r = Line(dump, "%s%s|P.1.A|P.1.B");
  EXPECT_EQ(r, std::string(1000, 'a') + std::string(1000, 'b') + "\r\n");
}

class WriteLineFormat : public SerfTest {};

// %s, with its flags, width and precision, is the conversion that takes a value. Others are copied
// as text, so in "a%sb%%c%sd" X and Y go to the two %s. Nine values at most are used: the tenth %s
// is empty and the line ends in "9-". The 0 flag does not pad with zeros.
TEST_F(WriteLineFormat, FormatsTheValuesOurselves) {
  struct Case {
    const char* format;
    std::vector<std::string> values;
    const char* want;
  } cases[] = {
      {"100%% of %s", {"x"}, "100% of x"},
      {"[%5s][%-5s][%.2s][%-4.1s]", {"ab", "ab", "abc", "xyz"}, "[   ab][ab   ][ab][x   ]"},
      {"%s %s %s", {"a"}, "a  "},  // conversions past the values give the empty text
      {"%d %n %x %s %5.2f", {"v"}, "%d %n %x v %5.2f"},  // other conversions are copied and take no value
      {"%s-%s-%s-%s-%s-%s-%s-%s-%s-%s", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "1-2-3-4-5-6-7-8-9-"},
      {"end %", {"v"}, "end %"},
      {"%-08s|", {"ab"}, "ab      |"},
      {"plain text, no conversion", {"v"}, "plain text, no conversion"},
      {"a%sb%%c%sd", {"X", "Y"}, "aXb%cYd"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLine(c.format, c.values), c.want) << c.format;
}

TEST_F(WriteLineFormat, WithoutValuesTheFormatIsWrittenAsItStands) {
  // With nothing after the bar there are no values and the format is not processed, so "%%" stays
  // double; one value is enough to turn it into "%".
  EXPECT_EQ(Line("", "100%% of %s|"), "100%% of %s\r\n");
  EXPECT_EQ(Line("BEGIN P 1\nA = x\n", "100%% of %s|P.1.A"), "100% of x\r\n");
}
