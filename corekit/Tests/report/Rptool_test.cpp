// rptool on the fixture templates: byte-code dumps, text runs and scrambled copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "DefinitionFixtures.h"

namespace {

// Ends in a slash so that tests can append a bare file name.
const std::string kFixtures = std::string(PLN_TEST_FIXTURES) + "/report/";

// One finished run. The status is the tool's own exit code, or -1 when it did not end by a normal
// exit. In these tests 1 goes with a template that fails to compile or run, or a refused copy, and
// 2 with arguments or data the tool cannot use.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Binary mode keeps every byte as it stands, which the size check on the scrambled copy needs. A
// file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs rptool in the folder with the given arguments (already quoted).
Outcome Rptool(const DefinitionFolder& folder, const std::string& args) {
  // Both files are overwritten by each run, so a test that runs the tool several times sees only
  // the last run's output.
  const std::string out = folder.Path() + "/stdout.txt", err = folder.Path() + "/stderr.txt";
  // The regional settings of an English installation.
  std::ofstream(folder.Path() + "/win.ini") << "[intl]\nsDecimal=.\nsThousand=,\nsShortDate=M/d/yyyy\n";
  // The win.ini stream above is a temporary, closed at the end of its statement, so the settings
  // are on disk before the tool starts. The command does not change directory: "--run ." and bare
  // file names rely on the current directory already being the folder.
  const std::string cmd = "PLENORA_WINDIR='" + folder.Path() + "' '" + PLN_RPTOOL + "' " + args + " >'" + out + "' 2>'" + err + "'";
  int rc = std::system(cmd.c_str());
  // std::system gives a wait status, not an exit code, and WEXITSTATUS holds only after a normal
  // exit.
  return Outcome{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(out), Slurp(err)};
}

}  // namespace

TEST(Rptool, TextRunsATemplateOverNamedValues) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  Outcome o = Rptool(folder, "text --run . --data '" + kFixtures + "proposal.data' '" + kFixtures + "proposal.rpt'");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            "Proposal for Ann Lee, age 45.00\nrated as senior\n\nBob: 30.0 years\n\nCy: 40.5 years\n"
            "Total 71 years, first value 1500.50\nRows per page 20\n");
  // No --data here: this template gets along without outside values.
  o = Rptool(folder, "text --run . '" + kFixtures + "loop.rpt'");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "1.00 2.00 3.00 \n");
}

TEST(Rptool, TextRunsOrAndAndAtOneLevelWithTheComparisons) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  // The years 1 to 10 and every fifth year after, as a year-by-year template would pick them.
  auto years = [&](const std::string& condition) {
    // y starts at 0 and is raised before the test, so the condition sees 1 to 20. @EXIT stands
    // before the subroutine so that the end of the loop does not run on into it. Only the
    // formatted year and one blank lie outside the braces, which gives output like "1 2 ".
    folder.Write("years.rpt", "{@DEFINIT(\"y\", \"DOUBLE\", 0)\n@WHILE(y < 20)\n@ASSIGN(y, y + 1)\n@IF(" + condition +
                                  ", @GOSUB(\"row\"))\n@WEND()\n@EXIT()\n@SUB(\"row\")}~@FORMAT(y, 0, 0, 0) {@RETURN()}");
    Outcome o = Rptool(folder, "text --run . years.rpt");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    return o.out;
  };
  // Read from the left: ((y <= 10 || @ROUND(y / 5, 0) * 5) = y), true in year 1 only.
  EXPECT_EQ(years("y <= 10 || @ROUND(y / 5, 0) * 5 = y"), "1 ");
  // Parentheses make each comparison a whole operand. Year 7 passes by the first half; year 12
  // fails, as 12 / 5 rounds to 2 and 2 * 5 is 10; year 15 passes, as 3 * 5 is 15.
  EXPECT_EQ(years("(y <= 10) || (@ROUND(y / 5, 0) * 5 = y)"), "1 2 3 4 5 6 7 8 9 10 15 20 ");
  // The first half drops 5 and 10, which the second half alone would let through.
  EXPECT_EQ(years("y > 10 && (@ROUND(y / 5, 0) * 5 = y)"), "15 20 ");
}

TEST(Rptool, TextOverADiduFilesInstances) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  const std::string sample = PLN_SAMPLE_BUILD;
  folder.Write("u.rpt", "Load ~DIVARAV.LoadOption, coi ~DIVARAV.CoiType, lives @IF(@SKIP(PERSON), 'two', 'one')");
  Outcome o = Rptool(folder, "text --run . --didu '" + sample + "/data/ULSAMPLE.SRF' --bank '" + sample +
                                 "/rates/RAREVED.KWF' --bank '" + sample + "/rates/DIVARAV.KWF' u.rpt");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "Load 1, coi 2, lives one");
  // The same instances without a bank are refused before any text is made, with the status for bad
  // arguments.
  o = Rptool(folder, "text --run . --didu '" + sample + "/data/ULSAMPLE.SRF' u.rpt");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "rptool: --didu needs at least one --bank\n");
}

TEST(Rptool, TextFromTheReportContainerAndItsBoxes) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  Outcome o = Rptool(folder, "text --run . --data '" + kFixtures + "proposal.data' nosuch.rpt");
  EXPECT_NE(o.status, 0);
  EXPECT_NE(o.err.find("no file and no template named nosuch.rpt"), std::string::npos) << o.err;
  folder.Write("t.rpt", "a~missing b");
  o = Rptool(folder, "text --run . t.rpt");
  EXPECT_EQ(o.status, 1);
  // Text written before the failing name stays on standard output; the error goes to the other
  // stream.
  EXPECT_EQ(o.out, "a");
  EXPECT_EQ(o.err, "Kernel Exception: Undefined Identifier: missing\n");
  folder.Write("m.rpt", "@MESSAGE('two|lines', 'Note')");
  o = Rptool(folder, "text --run . m.rpt");
  EXPECT_EQ(o.status, 0);
  // A message box becomes a "title: text" line on standard error, apart from the report's text. A
  // bar in a plain string literal passes through unchanged.
  EXPECT_EQ(o.err, "Note: two|lines\n");
  folder.Write("n.rpt", "{@MESSAGE(@STUFF('{}x|y'), 'Note')}");
  o = Rptool(folder, "text --run . n.rpt");
  // @STUFF has turned the bar into a line break, and the tool prints that break as a backslash and
  // an n, so the message still takes one line.
  EXPECT_EQ(o.err, "Note: x\\ny\n");
}

TEST(Rptool, DumpPrintsOneInstructionALine) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  folder.Write("d.rpt", "Hi \"~a.b\\\x01@text('x')@IF(a, 2.5)");
  Outcome o = Rptool(folder, "dump --run . d.rpt");
  EXPECT_EQ(o.status, 0) << o.err;
  // The number before each colon is a byte offset, so the sizes can be checked. The first text
  // takes 4 bytes for its code, 4 for its length and 5 for its four characters and closing null: 0
  // + 13 = 13. The 2.5 takes 4 + 8 bytes, so 90 + 12 = 102, which is also the target held by the
  // instruction at 82.
  EXPECT_EQ(o.out,
            "0: 11 5 \"Hi \\\"\"\n"
            "13: 5\n"
            "17: 10 a\n"
            "25: 34\n"
            "29: 10 b\n"
            "37: 5\n"
            "41: 11 3 \"\\\\\\x01\"\n"
            "52: 5\n"
            "56: 11 2 \"x\"\n"
            "66: -6841 1  #text\n"
            "74: 10 a\n"
            "82: 22 102\n"
            "90: 6 2.5\n"
            "102: 0\n");
  // With --macro the source is read as code from its first character, so Hi compiles as a name,
  // like a and b above. The quote at position 3 then opens a string that has no closing quote.
  o = Rptool(folder, "dump --run . --macro d.rpt");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "0: 10 Hi\n");
  EXPECT_EQ(o.err, "Parser Exception: String Error Line 0, Pos 3, in source [d.rpt]\n");
  o = Rptool(folder, "dump --run . '" + kFixtures + "broken.rpt'");
  EXPECT_EQ(o.status, 1);
  // What was compiled before the error is still dumped, and the message goes to standard error
  // with status 1.
  EXPECT_EQ(o.out, "0: 11 9 \"Line one\"\n17: 5\n21: 3\n25: 11 2 \"a\"\n");
  EXPECT_EQ(o.err, "Parser Exception:  ) Expected Line 1, Pos 10, in source [" + kFixtures + "broken.rpt]\n");
  // A text ending inside a statement: the code compiled so far, an end word and the final one.
  folder.Write("e.rpt", "@IF(a, 1");
  o = Rptool(folder, "dump --run . e.rpt");
  EXPECT_EQ(o.status, 1);
  // The jump at 8 is completed although the statement is not closed: the constant at 16 takes 12
  // bytes, so its target is 28.
  EXPECT_EQ(o.out, "0: 10 a\n8: 22 28\n16: 6 1\n28: 0\n32: 0\n");
}

TEST(Rptool, ScrambleWritesACopyThatReadsBack) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  const std::string text = Slurp(kFixtures + "loop.rpt");
  // Works on a copy in the test's folder, because the scrambled file is written beside its source.
  folder.Write("LOOP.RPT", text);
  Outcome o = Rptool(folder, "scramble --run . LOOP.RPT");
  EXPECT_EQ(o.status, 0) << o.err;
  const std::string scrambled = Slurp(folder.Path() + "/LOOP.rpz");
  // One mark byte in front, then one byte for each byte of the source.
  ASSERT_EQ(scrambled.size(), text.size() + 1);
  EXPECT_EQ(scrambled[0], '\x01');
  // The mark alone tells the tool to unscramble: no option is given, and the output equals that of
  // the plain template.
  o = Rptool(folder, "text --run . LOOP.rpz");
  EXPECT_EQ(o.out, "1.00 2.00 3.00 \n");
  o = Rptool(folder, "scramble --run . LOOP.rpz");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "Encrypting: File LOOP.rpz is already encrypted\n");
  o = Rptool(folder, "dump --run . LOOP.rpz");
  EXPECT_EQ(o.status, 0);
}

TEST(Rptool, TheRunFolderDefaultsToTheRunPathOfVoskIni) {
  DefinitionFolder folder;
  ::mkdir((folder.Path() + "/run").c_str(), 0755);
  folder.WriteBasicTypes();
  // With the types moved into run, they are no longer beside the template. The test thus depends
  // on the folder named by the ini file.
  std::rename((folder.Path() + "/BASIC.TYP").c_str(), (folder.Path() + "/run/BASIC.TYP").c_str());
  // The value is relative and ends in a backslash, Windows style, yet has to lead to the folder
  // run made above.
  folder.Write("vosk.ini", "[V34.00]\nRUNPATH=run\\\n");
  folder.Write("run/part.txt", "inside");
  folder.Write("t.rpt", "@INCLUDE('part.txt')");
  // No --run here. The template is named from the current directory, while the file it includes
  // lies in the run folder.
  Outcome o = Rptool(folder, "text t.rpt");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "inside");
}

TEST(Rptool, BadArgumentsGetAClearMessage) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  Outcome o = Rptool(folder, "frobnicate x");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("unknown command frobnicate"), std::string::npos);
  // A command without a source file.
  o = Rptool(folder, "dump --run .");
  EXPECT_EQ(o.status, 2);
  o = Rptool(folder, "dump --run ./nowhere x.rpt");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("cannot enter the run folder"), std::string::npos);
  folder.Write("bad.data", "x = [1, two]\n");
  folder.Write("t.rpt", "x");
  o = Rptool(folder, "text --run . --data bad.data t.rpt");
  EXPECT_EQ(o.status, 2);
  // The message gives the data file, the line in it and the element that is not a number.
  EXPECT_EQ(o.err, "rptool: bad.data:1: not a number: two\n");
  o = Rptool(folder, "text --run . --wat t.rpt");
  EXPECT_EQ(o.status, 2);
}

// The sample installation's spreadsheet-export templates (EXPORT.RPT with headings, EXPORTNH.RPT without): one
// tab-separated line per policy year of a universal-life or life proposal, chosen by the product type (1197),
// the headings in the report language (1262).
TEST(Rptool, TheExportTemplatesWriteAYearLineOfFiguresForEachPolicyYear) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  const std::string reports = std::string(PLN_SOURCE_DIR) + "/sample/src/reports/";
  // The data file numbers its top-level values from 1000 in order: fillers bring the product type to 1197 and
  // the report language to 1262.
  auto data = [&](int type, int french) {
    // Writes the data file anew for each case and returns the arguments that use it. The first
    // loop writes 197 fillers, 1000 to 1196, so the product type is number 1197; the second writes
    // 64, 1198 to 1261, so the language is 1262. A top-level value added or removed before these
    // would shift them.
    std::ostringstream d;
    for (int id = 1000; id < 1197; ++id) d << "f" << id << " = 0\n";
    d << "producttype = " << type << "\n";
    for (int id = 1198; id < 1262; ++id) d << "f" << id << " = 0\n";
    d << "language = " << french << "\n";
    // The fourth year has an age but zeros elsewhere, and the expected output stops after the
    // third. Both result blocks are in every data file, so the product type alone decides which
    // one is printed.
    d << "ULRESLTS = {\n  RS_AGE = [41 42 43 44]; RS_PREMIUM = [1109.01 2106.88 2106.88 0]; "
         "RS_ACCOUNT = [899 2842.62 4871.22 0]; RS_CSV = [5.05 2033.52 4152.02 0]; "
         "RS_DEATH = [200005.05 200000 200000 0]\n}\n";
    // The life block has no list of ages: they are counted from the issue age, 47, 48 and 49, and
    // stop before the maturity age 50, which gives three lines.
    d << "LFRESLTS = {\n  LF_ISSUEAGE = 47; LF_MATURITYAGE = 50; LF_PREMIUM = [489.16 521.11 557.02]; "
         "LF_CSV = [0 0 12.5]; LF_DEATH = [350000 350000 350000]\n}\n";
    folder.Write("export.data", d.str());
    return "text --run . --data '" + folder.Path() + "/export.data' ";
  };
  // Types 4 and 15 expect the universal-life columns, 7, 17 and 6 the life ones. French changes
  // the headings but not the figures. The French literals are split after some escapes because a
  // hex escape takes in every hex digit that follows, so the "e" after \xe9 would become part of
  // it.
  struct Case {
    int type, french;
    const char* templ;
    std::string out;
  } cases[] = {
      {4, 0, "EXPORT.RPT",
       "Policy year\tAttained age\tPremium\tAccount value\tCash surrender value\tDeath benefit\n"
       "1\t41\t1109.01\t899.00\t5.05\t200005.05\n2\t42\t2106.88\t2842.62\t2033.52\t200000.00\n"
       "3\t43\t2106.88\t4871.22\t4152.02\t200000.00\n"},
      {15, 0, "EXPORTNH.RPT",
       "1\t41\t1109.01\t899.00\t5.05\t200005.05\n2\t42\t2106.88\t2842.62\t2033.52\t200000.00\n"
       "3\t43\t2106.88\t4871.22\t4152.02\t200000.00\n"},
      {7, 0, "EXPORT.RPT",
       "Policy year\tAge\tPremium\tCash value\tDeath benefit\n1\t47\t489.16\t0.00\t350000.00\n"
       "2\t48\t521.11\t0.00\t350000.00\n3\t49\t557.02\t12.50\t350000.00\n"},
      {17, 1, "EXPORT.RPT",
       "Ann\xe9" "e de police\t\xc2ge\tPrime\tValeur de rachat\tPrestation de d\xe9" "c\xe8s\n"
       "1\t47\t489.16\t0.00\t350000.00\n2\t48\t521.11\t0.00\t350000.00\n3\t49\t557.02\t12.50\t350000.00\n"},
      {6, 1, "EXPORTNH.RPT",
       "1\t47\t489.16\t0.00\t350000.00\n2\t48\t521.11\t0.00\t350000.00\n3\t49\t557.02\t12.50\t350000.00\n"},
  };
  for (const Case& c : cases) {
    // The path is quoted for the shell.
    Outcome o = Rptool(folder, data(c.type, c.french) + "'" + reports + c.templ + "'");
    EXPECT_EQ(o.status, 0) << c.templ << " " << c.type << ": " << o.err;
    EXPECT_EQ(o.err, "") << c.templ << " " << c.type;
    EXPECT_EQ(o.out, c.out) << c.templ << " " << c.type;
  }
}
