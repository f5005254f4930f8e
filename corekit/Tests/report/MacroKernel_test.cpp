// Templates run on a recording report over a small document.
#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>

#include "DLocale.h"
#include "ReportCache.h"
#include "ReportFixtures.h"
#include "sharedcore/DataFileReader.h"
#include "win32/sound_text.h"

namespace {
// Compiles templates with the macro kernel, runs them on a report that records its calls, and
// checks the return codes, the recorded text and the message boxes. Most tests go through RunText;
// those about repeated runs, continued compiles and includes drive a DMacroKernel directly, where
// a compile has to come before the run. A failed run shows in three places: a result of 0, the
// text drawn up to the stop, and one box with the reason. The abort hook, the limits, the locale
// and the head office flag are static or shared, so the tests that change them put them back. The
// countdown here tells the abort hook how many more times to let the run go on.
int abortCountdown = 0;
// Counts down before it compares: set to 50, it returns false 49 times and true from the 50th call
// on.
bool AbortAfterCountdown() { return --abortCountdown <= 0; }
}  // namespace

TEST(MacroKernel, NumbersPrintWithTwoDecimals) {
  ReportDocument doc;
  EXPECT_EQ(RunText(doc.record.get(), "~(2 * 3)").text, "6.00");
  // Division by zero does not stop the run; it yields the largest double, printed by the same
  // NumberText as the expected text.
  RunResult r = RunText(doc.record.get(), "~(1 / 0)");
  std::string max;
  DMacroStack::NumberText(DBL_MAX, max);
  EXPECT_EQ(r.text, max);
  EXPECT_EQ(r.ran, 1);
  EXPECT_EQ(RunText(doc.record.get(), "Age ~age years").text, "Age 45.00 years");
  EXPECT_EQ(RunText(doc.record.get(), "~name/~count").text, "Ann/3");
  // Subtraction groups from the left, (10 - 3) - 2 = 5, while 8 / 4 * 2 is worked out as 8 / (4 *
  // 2) = 1.
  EXPECT_EQ(RunText(doc.record.get(), "~(10 - 3 - 2) ~(8 / 4 * 2)").text, "5.00 1.00");
}

TEST(MacroKernel, PrintedValuesCarryTheHitTagOfTheLastName) {
  ReportDocument doc;
  RunResult r = RunText(doc.record.get(), "a~age@text(\"t\")");
  ASSERT_EQ(r.calls.size(), 4u);
  EXPECT_EQ(r.calls[0], "Text(a,0,0)");
  // 101 is the id of age. The tag belongs to that one value: the text before it and the text after
  // it carry 0.
  EXPECT_EQ(r.calls[1], "Text(45.00,101,0)");
  EXPECT_EQ(r.calls[2], "Text(t,0,0)");
  EXPECT_EQ(r.calls[3], "Eol");
}

TEST(MacroKernel, UndefinedNameStopsInItsBoxKeepingWhatWasDrawn) {
  ReportDocument doc;
  RunResult r = RunText(doc.record.get(), "before ~nosuch after");
  // Names are looked up when the code runs, so an unknown one still compiles.
  EXPECT_EQ(r.compiled, 1);
  EXPECT_EQ(r.ran, 0);
  EXPECT_EQ(r.text, "before ");
  // The name as the process's name pool spells it (as it first met it, in whichever test).
  EXPECT_EQ(ReportDocument::Boxes(),
            std::vector<std::string>{std::string("Kernel Exception: Undefined Identifier: ") + UnHash(Hash("nosuch"))});
}

TEST(MacroKernel, WrongArgumentCountStopsWithTheOpcodeMessage) {
  ReportDocument doc;
  // The number of arguments is checked only when the call is reached, so the "x" before it is
  // already drawn.
  RunResult r = RunText(doc.record.get(), "x@text(\"a\", \"b\")y");
  EXPECT_EQ(r.ran, 0);
  EXPECT_EQ(r.text, "x");
  EXPECT_EQ(ReportDocument::Boxes(),
            std::vector<std::string>{"Kernel Exception: Function with opCode -6841 \nhas to have 1 parameter(s)"});
  pln::HeadlessBoxes().Clear();
  RunText(doc.record.get(), "@eol(1)");
  EXPECT_EQ(ReportDocument::Boxes(),
            std::vector<std::string>{"Kernel Exception: Function with opCode -6851 \nhas to have 0 parameter(s)"});
}

TEST(MacroKernel, KeywordsWithoutACaseStopWithBadOpcode) {
  ReportDocument doc;
  // The parser knows this keyword but the kernel has no action for its opcode, so the error comes
  // from the run and not from the compile.
  RunResult r = RunText(doc.record.get(), "@legend(1)");
  EXPECT_EQ(r.compiled, 1);
  EXPECT_EQ(ReportDocument::Boxes(), std::vector<std::string>{"Kernel Exception: Bad Opcode -6834"});
}

TEST(MacroKernel, AbortHookStopsALongLoopAtAJump) {
  ReportDocument doc;
  // The loop below has no end of its own; the hook has to turn true for this test to finish. The
  // count is set before the hook is installed because the hook reads it.
  abortCountdown = 50;
  DMacroKernel::SetAbortKeyHook(AbortAfterCountdown);
  RunResult r = RunText(doc.record.get(), "go{@WHILE(1)@WEND()}");
  DMacroKernel::SetAbortKeyHook(nullptr);
  EXPECT_EQ(r.ran, 0);
  EXPECT_EQ(r.text, "go");
  EXPECT_EQ(ReportDocument::Boxes(), std::vector<std::string>{"Kernel Exception: Abort Key Pressed"});
  // Without a hook there is no key.
  EXPECT_EQ(RunText(doc.record.get(), "{@DEFINIT(\"i\", \"DOUBLE\", 0)@WHILE(i < 1000)@ASSIGN(i, i + 1)@WEND()}~i")
                .text,
            "1000.00");
}

TEST(MacroKernel, AssignmentConvertsByTheTargetsType) {
  ReportDocument doc;
  // The int field takes the leading number of "12abc", which is 12, and the string field takes 3.5
  // as it would be printed, "3.50".
  RunResult r = RunText(doc.record.get(), "{@ASSIGN(count, \"12abc\")@ASSIGN(caption, 3.5)}~count ~caption");
  EXPECT_EQ(r.text, "12 3.50");
  // Reads the record itself, to show that the converted value was stored and not just printed.
  EXPECT_EQ(doc.record->PeekInt(doc.Sym("count")), 12);
  EXPECT_EQ(doc.record->PeekString(doc.Sym("caption")), "3.50");
}

TEST(MacroKernel, VectorsAreIndexedFromOne) {
  ReportDocument doc;
  // Index 0 and an index past the end read as 0.00 and do not stop the run; count is 3 and picks
  // the third value.
  EXPECT_EQ(RunText(doc.record.get(), "~values[1] ~values[0] ~values[count] ~values[99]").text,
            "100.00 0.00 300.00 0.00");
}

// A run past one of its bounds stops with the kernel's error, naming the bound and the code position reached,
// and keeps what it drew; a run inside them is not stopped.
TEST(MacroKernel, ARunStopsAtEachOfItsBounds) {
  const DMacroKernel::Limits saved = DMacroKernel::GetLimits();
  DMacroKernel::Limits small = saved;
  // The bounds are small enough to be reached at once and far enough apart that each case meets
  // its own first: the page loop passes 5 pages long before 1000 jumps, and the text that doubles
  // from 2 bytes passes 1024 on its tenth turn.
  small.pages = 5;
  small.jumps = 1000;
  small.textBytes = 1024;
  small.runBytes = size_t(8) << 20;
  DMacroKernel::SetLimits(small);
  // The last case makes exactly five pages, so a bound is the largest number allowed and not the
  // first one refused.
  const struct {
    const char* text;
    const char* stop;  // the box's text up to the position; empty: not stopped
  } cases[] = {
      {"go{@WHILE(1)@WEND()}", "Report stopped: more loop steps than 1000, at code position "},
      {"go{@WHILE(1)@PAGE()@WEND()}", "Report stopped: more pages than 5, at code position "},
      {"go{@DEFINIT(\"t\", \"STRING\", 'ab')@WHILE(1)@ASSIGN(t, @STUFF('~t~t'))@WEND()}",
       "Report stopped: a text of more than 1 KB"},
      {"go{@DEFINE(\"n\", \"DOUBLE\")@WHILE(n < 5)@ASSIGN(n, n + 1)@PAGE()@WEND()}", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pln::HeadlessBoxes().Clear();
    // A new document for each case keeps the variables defined by one template out of the next.
    ReportDocument doc;
    const RunResult r = RunText(doc.record.get(), c.text);
    const auto boxes = ReportDocument::Boxes();
    EXPECT_EQ(r.text.substr(0, 2), "go");
    if (!*c.stop) {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      continue;
    }
    EXPECT_EQ(r.ran, 0);
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 tests for a prefix; the code position that follows is left open
    // because it depends on the compiled code.
    EXPECT_EQ(boxes[0].rfind(std::string("Kernel Exception: ") + c.stop, 0), 0u) << boxes[0];
  }
  DMacroKernel::SetLimits(saved);
}

TEST(MacroKernel, ARunThatGrowsTheMemoryPastItsBoundStops) {
  const DMacroKernel::Limits saved = DMacroKernel::GetLimits();
  DMacroKernel::Limits small = saved;
  small.runBytes = size_t(16) << 20;
  DMacroKernel::SetLimits(small);
  pln::HeadlessBoxes().Clear();
  ReportDocument doc;
  // Every turn prints a text of 100 bytes that the report keeps.
  const RunResult r = RunText(doc.record.get(), "{@WHILE(1)}" + std::string(100, 'x') + "{@WEND()}");
  // Put back before the checks, since a failing ASSERT leaves the test at once and would keep the
  // small bound for later tests.
  DMacroKernel::SetLimits(saved);
  EXPECT_EQ(r.ran, 0);
  // At 100 bytes a turn this is more than 10,000 turns, so the bound does not cut off a report of
  // ordinary size.
  EXPECT_GT(r.text.size(), 1000000u);
  EXPECT_LT(r.text.size(), size_t(64) << 20) << "stopped near its bound";
  ASSERT_EQ(ReportDocument::Boxes().size(), 1u);
  EXPECT_EQ(ReportDocument::Boxes()[0].rfind("Kernel Exception: Report stopped: more memory (MB) than 16, at code position ", 0), 0u)
      << ReportDocument::Boxes()[0];
}

TEST(MacroKernel, ATemplateLargerThanItsBoundIsNotCompiled) {
  const DMacroKernel::Limits saved = DMacroKernel::GetLimits();
  DMacroKernel::Limits small = saved;
  small.templateBytes = 4096;
  DMacroKernel::SetLimits(small);
  pln::HeadlessBoxes().Clear();
  ReportDocument doc;
  const RunResult big = RunText(doc.record.get(), std::string(5000, 'x'));
  // Copied before the list is cleared, so that the box of the refused template can be checked
  // after the second run.
  const auto boxes = ReportDocument::Boxes();
  pln::HeadlessBoxes().Clear();
  const RunResult fits = RunText(doc.record.get(), std::string(4000, 'x'));
  DMacroKernel::SetLimits(saved);
  EXPECT_EQ(big.compiled, 0);
  EXPECT_EQ(big.text, "");
  EXPECT_EQ(boxes, std::vector<std::string>{"Parser Exception: Report template of 5000 bytes; at most 4096 are read"});
  EXPECT_EQ(fits.compiled, 1);
  EXPECT_EQ(fits.text.size(), 4000u);
}

TEST(MacroKernel, TextsCompareByTheirLeadingNumbers) {
  ReportDocument doc;
  EXPECT_EQ(RunText(doc.record.get(), "@IF(\"abc\" = \"xyz\", \"eq\", \"ne\")").text, "eq");
  EXPECT_EQ(RunText(doc.record.get(), "@IF(\"12x\" < \"9\", \"lt\", \"ge\")").text, "ge");
}

TEST(MacroKernel, RecordSetMembersAndIndexes) {
  ReportDocument doc;
  long first = 0, second = 0;
  // Rewind stops before the first record, so the first Skip lands on it. The ids are read this way
  // because people[...] takes a record's id and not its position.
  doc.people->Rewind();
  doc.people->Skip(1);
  first = doc.people->GetId();
  doc.people->Skip(1);
  second = doc.people->GetId();
  std::string t = "~people[" + std::to_string(first) + "].first,~people[" + std::to_string(second) +
                  "].years,~people[999].first;";
  // An id that no record has gives an empty text, and the run goes on.
  EXPECT_EQ(RunText(doc.record.get(), t).text, "Bob,40.00,;");
  // The template has to rewind first, as the walk above has moved the record set. @SKIP then
  // serves as the loop's condition and gives 0 after the last record.
  EXPECT_EQ(RunText(doc.record.get(), "{@REWIND(people)@WHILE(@SKIP(people))}~people.first;{@WEND()}").text,
            "Bob;Cy;");
}

TEST(MacroKernel, ReturnWithoutGosubAndRunawayRecursionStopTheRun) {
  ReportDocument doc;
  RunResult r = RunText(doc.record.get(), "a@RETURN()b");
  EXPECT_EQ(r.text, "a");
  EXPECT_EQ(ReportDocument::Boxes(), std::vector<std::string>{"Kernel Exception: @RETURN without @GOSUB"});
  pln::HeadlessBoxes().Clear();
  // The subroutine calls itself and never returns, so each call adds a level until the limit of
  // 256 stops it.
  r = RunText(doc.record.get(), "{@SUB(\"s\")@GOSUB(\"s\")}");
  EXPECT_EQ(r.ran, 0);
  EXPECT_EQ(ReportDocument::Boxes(), std::vector<std::string>{"Kernel Exception: @GOSUB nested deeper than 256"});
  // Subroutines return where they were called.
  EXPECT_EQ(RunText(doc.record.get(), "{@GOSUB(\"s\")@GOSUB(\"s\")@EXIT()@SUB(\"s\")}x{@RETURN()}").text, "xx");
}

TEST(MacroKernel, PushesAreBoundsChecked) {
  ReportDocument doc;
  // @IF leaves its 5 on the stack in every turn and nothing takes it off, so the endless loop ends
  // at the stack's limit.
  RunResult r = RunText(doc.record.get(), "{@WHILE(1)@IF(1, 5)@WEND()}");
  EXPECT_EQ(r.ran, 0);
  EXPECT_EQ(ReportDocument::Boxes(), std::vector<std::string>{"Kernel Exception: Stack Overflow"});
}

TEST(MacroKernel, StandAloneValueCommandsLeaveNothingBehind) {
  ReportDocument doc;
  // Four commands that give a value run 2000 times, 8000 values in all; the run can finish only if
  // each unused value is dropped.
  RunResult r = RunText(doc.record.get(),
                        "{@DEFINIT(\"i\", \"DOUBLE\", 0)@WHILE(i < 2000)@xpos@font(\"Arial\", 9)@rgb(1, 2, 3)"
                        "@getcolinfo(5, 1)@ASSIGN(i, i + 1)@WEND()}done");
  EXPECT_EQ(r.ran, 1);
  EXPECT_EQ(r.text, "done");
  EXPECT_TRUE(ReportDocument::Boxes().empty());
}

TEST(MacroKernel, LabelAtTheStartIsAJumpTarget) {
  ReportDocument doc;
  // The jump runs @DEFINE again on every pass, and n must keep its value there: it goes 1, 2, 3
  // and the third pass falls through. If it were reset, the loop would not end.
  RunResult r = RunText(doc.record.get(),
                        "@LABEL(\"top\"){@DEFINE(\"n\", \"DOUBLE\")@ASSIGN(n, n + 1)}@IF(n < 3, @GOTO(\"top\"))~n");
  EXPECT_EQ(r.compiled, 1);
  EXPECT_EQ(r.text, "3.00");
}

TEST(MacroKernel, HitTagIsResetAtTheStartOfEveryRun) {
  ReportDocument doc;
  DMacroKernel kernel(doc.record.get());
  std::string t = "x@IF(1, age)";
  ASSERT_EQ(kernel.Compile(t.c_str(), static_cast<unsigned>(t.size())), 1);
  RecordingReport first(doc.record.get()), second(doc.record.get());
  kernel.Run(first);
  EXPECT_EQ(kernel.GetLastId(), 101);
  // The first run ended with the tag of age, 101; the text "x" of the second run must not inherit
  // it.
  kernel.Run(second);
  EXPECT_EQ(second.calls[0], "Text(x,0,0)");
}

TEST(MacroKernel, RunAfterAFailedCompileDrawsNothing) {
  ReportDocument doc;
  DMacroKernel kernel(doc.record.get());
  std::string good = "x";
  ASSERT_EQ(kernel.Compile(good.c_str(), 1), 1);
  RecordingReport r1(doc.record.get());
  EXPECT_EQ(kernel.Run(r1), 1);
  std::string bad = "y@nosuch(1)";
  EXPECT_EQ(kernel.Compile(bad.c_str(), static_cast<unsigned>(bad.size())), 0);
  // Position 8 is just after the name: "y" is at 0, "@" at 1 and "nosuch" at 2 to 7. The source is
  // empty because the template came from memory.
  EXPECT_EQ(ReportDocument::Boxes(),
            std::vector<std::string>{"Parser Exception: Unknown Function: @nosuch Line 0, Pos 8, in source []"});
  RecordingReport r2(doc.record.get());
  // The failed compile also discards the good program before it, so not even the old "x" is drawn,
  // only the closing line end.
  EXPECT_EQ(kernel.Run(r2), 0);
  EXPECT_EQ(r2.calls, std::vector<std::string>{"Eol"});
}

TEST(MacroKernel, ContinuationFilesRunAsOneProgram) {
  ReportDocument doc;
  CDataFileWriter writer;
  // The blocks are stored in capitals and asked for in small letters, so the lookup ignores case.
  // The text after @CONTINUE is not run.
  writer.AddText("FIRST.RPT", "one @CONTINUE(\"second.rpt\") skipped");
  writer.AddText("SECOND.RPT", "two @GOTO(\"end\") skipped @LABEL(\"end\")three");
  // The temporary stream closes at the end of this statement, so the container is complete on disk
  // before Init is given its folder.
  std::ofstream(doc.folder.Path() + "/reports.dat", std::ios::binary) << writer.Image();
  CReportCache::Init(doc.folder.Path());
  DMacroKernel kernel(doc.record.get());
  EXPECT_EQ(kernel.Compile("first.rpt"), 1);
  EXPECT_STREQ(kernel.GetProfile(), "first.rpt");
  RecordingReport r(doc.record.get());
  EXPECT_EQ(kernel.Run(r), 1);
  EXPECT_EQ(r.text, "one two three");
  // A name the cache lacks: an empty program, no box.
  EXPECT_EQ(kernel.Compile("missing.rpt"), 0);
  RecordingReport r2(doc.record.get());
  EXPECT_EQ(kernel.Run(r2), 0);
  EXPECT_EQ(r2.calls, std::vector<std::string>{"Eol"});
  EXPECT_TRUE(ReportDocument::Boxes().empty());
  delete CReportCache::GetInstance();
}

TEST(MacroKernel, ContinuedCompilesRunPieceByPiece) {
  ReportDocument doc;
  DMacroKernel kernel(doc.record.get());
  EXPECT_EQ(kernel.ContinueCompile("a", 1, "cap"), 1);
  // The position after the first piece is where the next one begins, and Run can be told to start
  // there.
  const long second = kernel.GetCompilingPos();
  EXPECT_EQ(kernel.ContinueCompile("b~count", 7, "cap"), 1);
  RecordingReport whole(doc.record.get());
  EXPECT_EQ(kernel.Run(whole), 1);
  // Each piece ends by itself: a run from the start draws "a" and does not go on into the second
  // piece.
  EXPECT_EQ(whole.text, "a");
  EXPECT_EQ(kernel.Run(second), 1);
  // A position outside the compiled code is refused with 0.
  EXPECT_EQ(kernel.Run(9999), 0);
}

TEST(MacroKernel, BitmapHOCaptionInEnglishAndFrench) {
  ReportDocument doc;
  DMacroKernel::showBitmapHO = true;
  RunResult r = RunText(doc.record.get(), "@bitmapHO(\"bw_logo.bmp\", 2, 1)");
  // The bitmap is placed at 2,1 and the caption at 5,4.6, so the caption moves with the bitmap;
  // afterwards the colour and font are set again and the position moves to 4,4.5.
  std::vector<std::string> expected = {"Bitmap(bw_logo.bmp,2,1,0,1)", "Font(Arial,8)", "FColor(0)", "GoXY(5,4.6)",
                                       "Text(Prepared by Head Office,0,0)", "FColor(0)", "F(1)", "GoXY(4,4.5)",
                                       "Eol"};
  EXPECT_EQ(r.calls, expected);
  GetDLocale()->Load(4);
  r = RunText(doc.record.get(), "@bitmapHO(\"logo.bmp\", 2, 1)");
  // The caption is white for this bitmap, 16777215 being 0xFFFFFF, where bw_logo.bmp had black.
  EXPECT_EQ(r.calls[2], "FColor(16777215)");
  EXPECT_EQ(r.calls[4], "Text(Pr\xE9par\xE9 par le si\xE8ge social,0,0)");
  GetDLocale()->Load(1);
  DMacroKernel::showBitmapHO = false;
  // With the flag off only the bitmap is drawn, and an empty name draws nothing at all.
  r = RunText(doc.record.get(), "@bitmapHO(\"logo.bmp\", 2, 1)@bitmapHO(\"\", 1, 1)");
  EXPECT_EQ(r.calls, (std::vector<std::string>{"Bitmap(logo.bmp,2,1,0,1)", "Eol"}));
}

TEST(MacroKernel, ReportCommandsPopTheirArgumentsInOrder) {
  ReportDocument doc;
  RunResult r = RunText(doc.record.get(), "@settabd(1.5)@circle(2)~@rgb(255, 128, 0) ~@rgb(300, 0, 0) "
                                          "~@between(5, 1, 5)~@between(5, 6, 9)");
  EXPECT_EQ(r.calls[0], "SetTab(5,1.5)");
  EXPECT_EQ(r.calls[1], "Ellipse(2,2,0)");
  // Red is the low byte: 255 + 128 * 256 = 33023. Parts are cut to a byte, so 300 becomes 44.
  // @between includes both ends, so 5 lies between 1 and 5.
  EXPECT_EQ(r.text, "33023.00 44.00 1.000.00");
}

namespace {
// Records line graphs and banners as well.
class GraphReport : public RecordingReport {
 public:
  using RecordingReport::RecordingReport;
  // Finishes the three series before reading them and records their contents as text, so a test
  // can see which argument reached which curve.
  int LineGraph(int n, DDataObject& a, DDataObject& b, DDataObject& c) override {
    std::string sa, sb, sc;
    a.Finish();
    b.Finish();
    c.Finish();
    sa = static_cast<const char*>(a.SeeData());
    sb = static_cast<const char*>(b.SeeData());
    sc = static_cast<const char*>(c.SeeData());
    calls.push_back("LineGraph(" + std::to_string(n) + "," + sa + "," + sb + "," + sc + ")");
    return 1;
  }
  int ColHead(HDC, char* t, int id, long, int banner) override {
    calls.push_back("ColHead(" + std::string(t) + "," + std::to_string(id) + "," + std::to_string(banner) + ")");
    return 1;
  }
};
}  // namespace

TEST(MacroKernel, EmptyTextsAndHiddenHeadsKeepTheTag) {
  ReportDocument doc;
  DMacroKernel kernel(doc.record.get());
  // The empty text and the head whose last argument is 0 make no call and must leave the tag of
  // age alone; the shown head then still carries 101.
  std::string t = "{@IF(1, age)@text('')@colhead('x', 2, 0)@colhead('h', 2, 1)@graph(3, name, 0, 'b', 0, count, 0)}";
  ASSERT_EQ(kernel.Compile(t.c_str(), static_cast<unsigned>(t.size())), 1);
  GraphReport r(doc.record.get());
  EXPECT_EQ(kernel.Run(r), 1);
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(r.calls[0], "ColHead(h,101,2)");
  EXPECT_EQ(r.calls[1], "LineGraph(3,Ann,b,3)");
}

TEST(MacroKernel, BeepReachesTheSoundBackEnd) {
  ReportDocument doc;
  // The counter runs for the whole process, so the test compares it with its earlier value and not
  // with 1.
  const unsigned before = pln::DefaultSounds().Beeps();
  EXPECT_EQ(RunText(doc.record.get(), "[@BEEP()]").text, "[]");
  EXPECT_EQ(pln::DefaultSounds().Beeps(), before + 1);
}

TEST(MacroKernel, IncludeCompilesAFileOntoTheCode) {
  ReportDocument doc;
  doc.folder.Write("more.rpt", "more ~count");
  doc.folder.Write("bad.rpt", "@IF(1, 2");
  DMacroKernel kernel(doc.record.get());
  ASSERT_EQ(kernel.Compile("a", 1), 1);
  const long end = kernel.GetCompilingPos();
  // An empty name adds no code, so the position stays where it was.
  kernel.Include("");
  EXPECT_EQ(kernel.GetCompilingPos(), end);
  kernel.Include("more.rpt");
  EXPECT_GT(kernel.GetCompilingPos(), end);
  EXPECT_EQ(kernel.Run(end), 1);
  try {
    // Include passes the error on to its caller with the file's name in it, and shows no box. The
    // text is 8 characters long, so position 8 is its end, where the closing bracket is missing.
    kernel.Include("bad.rpt");
    // Without this line the test would pass when nothing is thrown, because the check sits in the
    // handler.
    ADD_FAILURE() << "no exception";
  } catch (DMacroKernel::DXMacroKernel& e) {
    EXPECT_EQ(std::string(e.what()), "Syntax Error Line 0, Pos 8, in source [bad.rpt]");
  }
  EXPECT_THROW(kernel.Include("none.rpt"), DParser::DXParser);
}
