#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

namespace {
const char* kDump = "BEGIN PLAN 1\nA = alpha\nB = beta\nC = gamma\nEND PLAN\n";
}

class Dispatcher : public SerfTest {};

TEST_F(Dispatcher, ADefinitionWithoutBarIsWrittenAsItStands) {
  EXPECT_EQ(Line(kDump, "Total \"100%%\" of %s"), "Total 100%% of %s\r\n");
  std::string long_text(1000, 'z');  // past the old 256-byte buffer
  EXPECT_EQ(Line(kDump, long_text), long_text + "\r\n");
}

TEST_F(Dispatcher, ABarLastWritesTheFormatWithNoValues) {
  EXPECT_EQ(Line(kDump, "100%% %s|"), "100%% %s\r\n");
  EXPECT_EQ(Line(kDump, "|"), "\r\n");
}

TEST_F(Dispatcher, QuotesAreRemovedFirst) {
  EXPECT_EQ(Line(kDump, "\"  %s  \"|\"PLAN.1.A\""), "  alpha  \r\n");
  EXPECT_EQ(Line(kDump, "%s|PLAN.1.\"A\"|"), "alpha\r\n");
  EXPECT_EQ(Line(kDump, "\"\"<%s>\"\"x\"|PLAN.1.\"\"B\""), "<beta>x\r\n");
}

TEST_F(Dispatcher, NullAndTheCaseText) {
  serf::Run().caseText = "Case 7";
  EXPECT_EQ(Line(kDump, "[%s][%s]|NULL|PARAM_CASE"), "[0][Case 7]\r\n");
  serf::Run().caseText.clear();
  EXPECT_EQ(Line(kDump, "[%s][%s]|PARAM_CASE|NULL"), "[][0]\r\n");
}

TEST_F(Dispatcher, AFormulaThatNothingRecognisesShiftsTheValues) {
  EXPECT_EQ(Line(kDump, "%s,%s,%s|PLAN.1.A|EVALL(PLAN.1.B)|PLAN.1.C"), "alpha,gamma,\r\n");
  EXPECT_EQ(Line(kDump, "%s,%s|PLAN.1.NOPE|PLAN.1.C"), "gamma,\r\n");
}

TEST_F(Dispatcher, TheLastFormulaIsNotTrimmed) {
  serf::Run().caseText = "K";
  EXPECT_EQ(Line(kDump, "%s,%s|PLAN.1.A| PARAM_CASE"), "alpha,\r\n");
  EXPECT_EQ(Line(kDump, "%s,%s|PLAN.1.A| NULL"), "alpha,\r\n");
  EXPECT_EQ(Line(kDump, "%s,%s|PLAN.1.A| PLAN.1.B"), "alpha,beta\r\n");  // a path trims its parts
  EXPECT_EQ(Line(kDump, "%s,%s|  PARAM_CASE  |PLAN.1.B"), "K,beta\r\n");  // earlier formulas are trimmed
}

TEST_F(Dispatcher, TwoBarsInARowTakeTheRestAsOneFormula) {
  EXPECT_EQ(Line(kDump, "%s,%s,%s|PLAN.1.A||PLAN.1.B|PLAN.1.C"), "alpha,,\r\n");
}

TEST_F(Dispatcher, VariableReferencesAndUnknownVariables) {
  EXPECT_EQ(Line(kDump, "%s|&R"), "NULL\r\n");
}

TEST_F(Dispatcher, DirectFormsAreFollowedByTheSecondChain) {
  // DIFFDATE adds its value; its text is no path, so nothing more is added.
  std::string dump = "BEGIN PLAN 1\nS = 01/01/2020\nE = 01/01/2030\n";
  EXPECT_EQ(Line(dump, "[%s][%s]|DIFFDATE(PLAN.1.E,PLAN.1.S)"), "[10][]\r\n");
}

TEST_F(Dispatcher, TheSecondOutputTextCarriesOverWhenAnEvaluatorKeepsIt) {
  // APPLY on something that is not a vector keeps the second output text: the previous path value.
  std::string dump = "BEGIN PLAN 1\nA = 42\nF = 3\n";
  EXPECT_EQ(Line(dump, "%s,%s|PLAN.1.A|APPLY(PLAN.1.F(1),DIFFYEAR)"), "42,42\r\n");
  EXPECT_EQ(Line(dump, "%s,%s|PLAN.1.NOPE|APPLY(PLAN.1.F(1),DIFFYEAR)"), "0,\r\n");
}

TEST_F(Dispatcher, VariablesLiveForOneLine) {
  std::string dump = "BEGIN PERSON 2\nNAME = Bob\n";
  auto d = ReadDumpText(dump);
  d->SetVariable("&X", "2");
  serf::test::WriteFile(Path("d.ini"), "[S]\nLINE1=%s|PERSON.&X.NAME\n");
  // The table is emptied when a line starts.
  ASSERT_TRUE(d->Generate(Path("r.txt").c_str(), Path("none.ini").c_str()));
  EXPECT_TRUE(d->EvaluateLine(Path("d.ini").c_str(), "%s|PERSON.&X.NAME", "S", 1));
  EXPECT_EQ(d->VariableCount(), 0u);
  EXPECT_FALSE(d->EvaluateLine(nullptr, "x", "S", 1));
  EXPECT_FALSE(d->EvaluateLine(Path("d.ini").c_str(), nullptr, "S", 1));
}

TEST_F(Dispatcher, OutputTextsLeftByEvaluatorsOfOtherNamesCarryOver) {
  // Each row: a formula that leaves an output text as the evaluators it passes set it, then one that adds that
  // text unchanged. An evaluator of another name gives false, but the code formulas, EVAL, IF and the plan
  // formulas clear or set the first text first, and FINDSIDECR leaves "0" in the second.
  std::string dump = "BEGIN PLAN 1\nA = 42\nF = 3\nEND PLAN\n";
  struct Row {
    const char* definition;
    const char* line;
  } rows[] = {
      // No path: nothing writes the second text after FINDSIDECR; APPLY on a field adds it as it stands.
      {"%s,%s|NOPATH|APPLY(PLAN.1.F(1),DIFFYEAR)", "0,\r\n"},
      {"%s,%s|PLAN.1.A|APPLY(PLAN.1.F(1),DIFFYEAR)", "42,42\r\n"},
      // FINDTEMP1 without a coverage type adds the first text that IFRetNoDec, the last clearing one, left.
      {"%s,%s|EVAL(PLAN.1.A)|FINDTEMP1()", "42,\r\n"},
      {"%s,%s|[T->GetPersonValue(Smoke,1,1)]|FINDTEMP1()", "t,\r\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Line(dump, r.definition, "[T]\nDEFAULT=t\n"), r.line) << r.definition;
}
