// The functions of the language, by table: each template prints its result.
#include <gtest/gtest.h>

#include <fstream>

#include "DLocale.h"
#include "DTextReport.h"
#include "Dates.h"
#include "ReportFixtures.h"

// Runs small templates through RunText and compares the printed text, the recorded report calls
// and the message boxes with what the language's functions should give. The locale, the run folder
// and the list of boxes are shared by the whole process, so tests that change the locale or the
// run folder set them back at the end, and a test that checks several failures one by one clears
// the boxes between them. The document is built anew in each test.
TEST(MacroFunctions, ResultsByTable) {
  ReportDocument doc;
  // The TRUNCATE rows take a first and a last index, both counted from 0 and included, and clamp
  // them to the text: 2 to 3 of 'abcdef' is "cd", -3 to 1 is "ab". ROUND sends halves upwards, so
  // 1.25 becomes 1.30 but -2.5 becomes -2.00. CHR keeps the low byte: 321 - 256 = 65, again "A".
  struct Case {
    const char* text;
    const char* printed;
  } cases[] = {
      {"@STRING(5)", "5.00"},
      {"[@STRING('')]", "[]"},
      {"@CHR(65)@CHR(321)", "AA"},
      {"@LEN('')/@LEN('abc')", "0/3"},
      {"@UPPERCASE('\xE9t\xE9 ok')/@LOWERCASE('ABC\xC9')", "\xC9T\xC9 OK/abc\xE9"},
      {"@TRUNCATE('abcdef', 2, 3)", "cd"},
      {"@TRUNCATE('abcdef', 4, 99)", "ef"},
      {"[@TRUNCATE('abcdef', 6, 9)]", "[]"},
      {"@TRUNCATE('abcdef', 0 - 3, 1)", "ab"},
      {"[@TRUNCATE('abcdef', 3, 1)]", "[]"},
      {"@ROUND(1.25, 1)", "1.30"},
      {"@ROUND(1234, 0 - 2)", "1200.00"},
      {"@ROUND(0 - 2.5, 0)", "-2.00"},
      {"@mIN(3, 2) @MAX(3, 2) @min(2, 2)", "2.00 3.00 2.00"},
      {"@FV(0, 10, 100) @FV(0.1, 2, 100)", "0.00 210.00"},
      {"@PV(0.1, 2, 100)", "-173.55"},
      {"@PV(0, 2, 100)", "0.00"},
      {"@PMT(0, 4, 100)", "-25.00"},
      {"@PMT(0.1, 2, 100)", "-57.62"},
      {"[@RATE()@IRR()@NPV()]", "[]"},
      {"@FORMAT(1234.567, 0, 2, 0)|@FORMAT(1234.567, 0, 2, 1)", "1,234.57\n1234.57"},
      {"@CURRENCYFORMAT(1234.5)", "1,234.50"},
      {"{@setprintcurrency(0, '$')}@printcurrency(12)", "$12.00"},
      {"{@setprintcurrency(1, ' $')}@printcurrency(12)", "12.00 $"},
      {"{@SETCURRENCYFORMAT(' ,')}@CURRENCYFORMAT(1234.5)", "1 234,50"},
      {"@PRINTING()", "0"},
      {"@IDOF(age) @IDOF(3)", "101.00 0.00"},
      {"~@LOOKUPID(102).~@LOOKUPKEYWORD('COUNT')", "Ann.3"},
      {"@STUFF('x')@STUFF('~count @STRING(2)')", "x3 2.00"},
      {"[@STUFF('')]", "[]"},
      {"@GETID(3)@SKIP(3)@GOTOID(3, 1)[@REWIND(3)]", "0.0000[]"},
      {"{@REWIND(people)}@SKIP(people)@GETID(people)", "10.00"},
      {"@GOTOID(people, 99)", "0"},
  };
  for (const Case& c : cases) {
    // Some rows change the currency formats, so each row starts from a freshly loaded locale;
    // otherwise the result would depend on the order of the table.
    GetDLocale()->Load(1);
    RunResult r = RunText(doc.record.get(), c.text);
    EXPECT_EQ(r.ran, 1) << c.text;
    EXPECT_EQ(r.text, c.printed) << c.text;
  }
}

TEST(MacroFunctions, DatesByPicture) {
  ReportDocument doc;
  const std::string day = std::to_string(DateToJulian(1, 1, 2000));
  EXPECT_EQ(RunText(doc.record.get(), "@DATEFORMAT(" + day + ", 'yyyy-MM-dd')").text, "2000-01-01");
  // An empty picture makes @DATEFORMAT use the one set by @SETDATEFORMAT.
  EXPECT_EQ(RunText(doc.record.get(), "{@SETDATEFORMAT('dd.MM.yyyy')}@DATEFORMAT(" + day + ", '')").text,
            "01.01.2000");
  GetDLocale()->Load(1);
}

// A report's numeric date takes its language's order, month first in English and French alike, as the screens
// show it; a date in words keeps the template's own picture.
TEST(MacroFunctions, NumericDatesAreMonthFirstInBothLanguages) {
  ReportDocument doc;
  // Day 15 cannot be a month, so the printed order is beyond doubt.
  const std::string day = std::to_string(DateToJulian(15, 7, 1999));
  const struct {
    int locale;
    const char* words;
  } cases[] = {{1, "15 July 1999"}, {4, "15 juillet 1999"}};
  for (const auto& c : cases) {
    GetDLocale()->Load(c.locale);
    EXPECT_EQ(RunText(doc.record.get(), "@DATEFORMAT(" + day + ", '')").text, "07/15/1999") << c.locale;
    EXPECT_EQ(RunText(doc.record.get(), "@DATEFORMAT(" + day + ", 'd MMMM yyyy')").text, c.words) << c.locale;
  }
  GetDLocale()->Load(1);
}

TEST(MacroFunctions, UnknownLookupsStopTheRun) {
  ReportDocument doc;
  // Neither run clears the boxes, so both messages are compared together, in the order of the
  // runs.
  RunText(doc.record.get(), "@LOOKUPID(4242)");
  RunText(doc.record.get(), "@LOOKUPKEYWORD('nothing')");
  EXPECT_EQ(ReportDocument::Boxes(), (std::vector<std::string>{"Kernel Exception: Unknown id 4242 in @LOOKUPID",
                                                               "Kernel Exception: Unknown id nothing in @LOOKUPKEYWORD"}));
}

TEST(MacroFunctions, MessageBeepAndPlayGoToTheReport) {
  ReportDocument doc;
  doc.folder.Write("ding.wav", "RIFF");
  DMacroKernel::SetRunFolder(doc.folder.Path());
  RunResult r = RunText(doc.record.get(), "@MESSAGE('hello', 'Note')@PLAY('ding.wav')@PLAY('../x.wav')@PLAY('/etc/passwd')");
  ASSERT_GE(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[0], "Message(hello,Note)");
  EXPECT_EQ(r.calls[1], "Play(" + doc.folder.Path() + "/ding.wav)");
  // The two paths outside the run folder are dropped without a call, and the run still reaches its
  // end.
  EXPECT_EQ(r.calls.size(), 3u);  // and the final Eol
  DMacroKernel::SetRunFolder("");
}

TEST(MacroFunctions, IncludeAndExistsStayInsideTheRunFolder) {
  ReportDocument doc;
  doc.folder.Write("part.txt", "line one\nline two");
  ::mkdir((doc.folder.Path() + "/sub").c_str(), 0755);
  doc.folder.Write("sub/deep.txt", "deep");
  DMacroKernel::SetRunFolder(doc.folder.Path());
  RunResult r = RunText(doc.record.get(), "[@INCLUDE('part.txt')]");
  EXPECT_EQ(r.text, "[line oneline two]");
  // The calls so far are the bracket, the first line of the file and this line end, so each
  // included line is drawn by itself.
  EXPECT_EQ(r.calls[2], "Eol");
  // In a text report (a caption, an exported piece) the file's lines stay lines.
  DTextReport text("[@INCLUDE('part.txt')]", 0, doc.record.get());
  EXPECT_STREQ(text.Plug(), "[line one\nline two]");
  // A backslash works as a separator, and a path with ".." is accepted when it still ends inside
  // the folder, as the last one does. The others print 0.
  EXPECT_EQ(RunText(doc.record.get(), "@EXISTS('part.txt')@EXISTS('sub\\deep.txt')@EXISTS('../')@EXISTS('/etc/passwd')"
                                      "@EXISTS('nope')@EXISTS('sub/../part.txt')")
                .text,
            "110001");
  pln::HeadlessBoxes().Clear();
  // Unlike @EXISTS, an @INCLUDE that leaves the folder stops the run, so the "b" is never printed.
  r = RunText(doc.record.get(), "a@INCLUDE('../secret.txt')b");
  EXPECT_EQ(r.text, "a");
  EXPECT_EQ(ReportDocument::Boxes(),
            std::vector<std::string>{"Kernel Exception: INCLUDE: ../secret.txt is outside the run folder"});
  pln::HeadlessBoxes().Clear();
  r = RunText(doc.record.get(), "@INCLUDE('missing.txt')");
  ASSERT_EQ(ReportDocument::Boxes().size(), 1u);
  EXPECT_NE(ReportDocument::Boxes()[0].find("File Not Found"), std::string::npos);
  DMacroKernel::SetRunFolder("");
}

TEST(MacroFunctions, StuffThatExpandsItselfStops) {
  // The field name is given a text that expands name again, so only the limit on nesting ends the
  // expansion.
  ReportDocument doc;
  // The innermost expansion stops in its box; the outer ones and the template go on.
  RunResult r = RunText(doc.record.get(), "{@ASSIGN(name, '@STUFF(name)')}@STUFF(name)end");
  EXPECT_EQ(r.text, "end");
  EXPECT_EQ(ReportDocument::Boxes(),
            std::vector<std::string>{"Kernel Exception: Texts expanded by @STUFF are nested too deeply"});
}
