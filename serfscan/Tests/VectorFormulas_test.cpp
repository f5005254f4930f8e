/*
 * Evaluates the AnalyseVector and FINDSP formulas over a small text dump and compares the compact
 * lists they write, where "1200.000x5" stands for a value repeated five times. Most tests parse
 * the dump in memory and call one evaluator directly; the last goes through files, first with
 * Generate and then with a whole program run. The run state is shared by the process, so the
 * checks of its stop and delete flags rely on the fixture resetting it before each test.
 */
#include "SerfTest.h"
#include "ProgramRun.h"

using namespace serf;
using serf::test::SerfTest;

namespace {

// Calls an evaluator through a member pointer and folds its two outcomes into one text: a false
// return puts "-" before whatever the output then holds. With before = "x", "-x" therefore means
// failed and left the output alone.
std::string Eval(CDiduDesc& d, bool (CDiduDesc::*fn)(std::string, std::string&), const std::string& f,
                 const std::string& before = "") {
  std::string out = before;
  return (d.*fn)(f, out) ? out : "-" + out;
}

// One PLAN instance with plain codes and vectors. A backslash before the line end continues a
// vector, an element with one date is open-ended, and a word after the value is the option that
// FINDSP looks at.
const char* kVectors =
    "BEGIN PLAN 1\n"
    "PDISTRIBUTION = 7\nCODE9 = 9\nCODE5 = 5\n"
    "PREMIUM = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2025 ) 1200 \\\n ( 01/01/2025 ) 800\n"
    "THREE = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2025 ) 1200 \\\n ( 01/01/2025 - 01/01/2030 ) 800 \\\n"
    " ( 01/01/2030 ) 500\n"
    "INC = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 1000 \\\n ( 01/01/2025 - 31/12/2029 ) 1500\n"
    "NEGATIVE = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) -5\n"
    "OPEN = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 1200\n"
    "REQUIRED = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 5000  REQUIRED\n"
    "REQPCT = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 3  REQUIREDPCT\n"
    "LEVELMAX = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 0  LEVELMAX\n"
    "W24 = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 0  24\n"
    "SOLVE = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 0  SOLVELEVEL\n"
    "LOANCODE = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2030 ) 3 \\\n ( 01/01/2030 ) 0\n"
    "LOANAMT = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 250\n"
    "FLAGS = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2021 ) 0 \\\n ( 01/01/2021 - 01/01/2022 ) 0 \\\n"
    " ( 01/01/2022 - 01/01/2023 ) 1 \\\n ( 01/01/2023 - 01/01/2024 ) 0\n"
    "AMOUNTS = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2021 ) 100 \\\n ( 01/01/2021 - 01/01/2022 ) 200 \\\n"
    " ( 01/01/2022 - 01/01/2023 ) 300\n"
    "YEARS = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2021 ) 5 \\\n ( 01/01/2021 - 01/01/2022 ) 3 \\\n"
    " ( 01/01/2022 - 01/01/2023 ) 0 \\\n ( 01/01/2023 - 01/01/2024 ) 0\n"
    "END PLAN\n";

}  // namespace

class VectorFormulas : public SerfTest {};

// For the same 2020 to 2025 element PVX counts 5 and PRM counts 6. INC lists changes: 2024 - 2020
// = 4 zeros, the step 1500 - 1000 = 500, then 4 zeros again. LOAN_REPAY orders its rows by year,
// so 200 in year 3 precedes 100 in year 5, with gaps 3 - 0 - 1 = 2 and 5 - 3 - 1 = 1; the rows
// with year 0 add nothing.
TEST_F(VectorFormulas, TheListBuilders) {
  auto d = ReadDumpText(kVectors);
  struct Case {
    const char *f, *want;
  } cases[] = {
      {"AnalyseVector(PVX,PLAN.X.PDISTRIBUTION)", "0"},
      {"AnalyseVector(PVX,PLAN.1.PREMIUM)", "1200.000x5,800.000"},
      {"AnalyseVector(PRM,PLAN.1.PREMIUM)", "1200.000x6,800.000"},
      {"AnalyseVector(PVX,PLAN.1.THREE)", "1200.000x5,800.000x5,500.000"},
      {"AnalyseVector(PRM,PLAN.1.NEGATIVE)", "0"},
      {"AnalyseVector(PRM,PLAN.1.NONE)", "0"},
      {"AnalyseVector(OTHER,PLAN.1.NONE)", ""},
      {"AnalyseVector(INC,PLAN.1.INC)", "0,0x4,500,0x4,0"},
      {"AnalyseVector(INC,PLAN.1.CODE9)", "0"},
      {"AnalyseVector(FUND,PLAN.1.CODE9,PLAN.1.PREMIUM)", "1200.000x5,800.000"},
      {"AnalyseVector(FUND,PLAN.1.CODE5,PLAN.1.PREMIUM)", "0"},
      {"AnalyseVector(FUND,PLAN.1.NONE,PLAN.1.PREMIUM)", "0"},  // a code that names nothing reads as 0
      {"AnalyseVector(FUND,PLAN.1.CODE9,PLAN.1.CODE9)", "0"},
      {"AnalyseVector(LOAN_REPAY,PLAN.1.FLAGS,PLAN.1.AMOUNTS,PLAN.1.YEARS)", "0x2,200,0x1,100,0"},
  };
  // The preset "x" proves that the output is overwritten even where the result is empty, as for
  // the unknown kind OTHER.
  for (const Case& c : cases) EXPECT_EQ(Eval(*d, &CDiduDesc::EvalAnalyseVector, c.f, "x"), c.want) << c.f;

  // The yearly list: the code vector's first element covers ten years with code 3, the amount is open.
  std::string loan = Eval(*d, &CDiduDesc::EvalAnalyseVector, "AnalyseVector(LOAN,PLAN.1.LOANCODE,PLAN.1.LOANAMT)");
  std::string want;
  // The list starts at slot 2, so the ten years with code 3 show as nine entries of -1 (slots 2 to
  // 10), followed by 96 amounts with four decimals.
  for (int slot = 2; slot <= 106; ++slot) want += std::string(slot > 2 ? "," : "") + (slot <= 10 ? "-1" : "250.0000");
  EXPECT_EQ(loan, want);
}

// Dates of any year give their year counts without overflow: a count beyond int is the largest int, and a
// negative one gives no count.
TEST_F(VectorFormulas, ChangeListsOfFarApartDates) {
  auto d = ReadDumpText(
      "BEGIN PLAN 1\n"
      "WIDE = [ ANNUAL, STEP ] \\\n ( 02/01/-2147483000 - 01/01/2147483000 ) 1000\n"
      "BACK = [ ANNUAL, STEP ] \\\n ( 01/01/2147483000 - 01/01/-2147483000 ) 1000\n"
      "END PLAN\n");
  // 2147483000 - (-2147483000) = 4294966000 does not fit an int, so the count stops at 2147483647.
  // With the dates reversed the count is negative and its entry is left out.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalAnalyseVector, "AnalyseVector(INC,PLAN.1.WIDE)"), "0,0x2147483647,0");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalAnalyseVector, "AnalyseVector(INC,PLAN.1.BACK)"), "0,0");
}

// Repayment years at the ends of int give their gaps in int, at its smallest or largest (the open last element
// fills the records left).
TEST_F(VectorFormulas, RepaymentListsOfFarApartYears) {
  auto d = ReadDumpText(
      "BEGIN PLAN 1\n"
      "FLAGS = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2021 ) 0 \\\n ( 01/01/2021 ) 0\n"
      "AMOUNTS = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2021 ) 100 \\\n ( 01/01/2021 ) 200\n"
      "YEARS = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 01/01/2021 ) -99999999999 \\\n ( 01/01/2021 ) 2147483647\n"
      "END PLAN\n");
  // The first gap would pass the smallest int and the second, between the two ends of int, the
  // largest, so both stop there. The repeated open element has the same year as the row before it,
  // which gives 0 - 1 = -1.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalAnalyseVector, "AnalyseVector(LOAN_REPAY,PLAN.1.FLAGS,PLAN.1.AMOUNTS,PLAN.1.YEARS)"),
            "0x-2147483648,100,0x2147483647,200,0x-1,200,0x-1,200,0");
}

// Without an option word the values are a twelfth of the yearly amount: 1200 / 12 = 100.00 and 800
// / 12 = 66.67. REQUIRED and REQPCT put a fixed number and a count before the value as it stands,
// while LEVELMAX and W24 give a fixed number alone.
TEST_F(VectorFormulas, FINDSPOptionWords) {
  auto d = ReadDumpText(kVectors);
  struct Case {
    const char *f, *want;
  } cases[] = {
      {"FINDSP(PLAN.1.OPEN)", "100.00"},
      {"FINDSP(PLAN.1.PREMIUM)", "100.00x6,66.67"},
      {"FINDSP(PLAN.1.REQUIRED)", "999999x1,5000"},
      {"FINDSP(PLAN.1.REQPCT)", "888888x5,3"},
      {"FINDSP(PLAN.1.LEVELMAX)", "777777"},
      {"FINDSP(PLAN.1.W24)", "111111"},
      {"FINDSP(PLAN.1.CODE9)", "-x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDSP, c.f, "x"), c.want) << c.f;
  // Checked first, so that the flags seen below can come from the SOLVE formula alone.
  EXPECT_FALSE(serf::Run().stop);
  // SOLVELEVEL returns false like the plain code above, but also raises both run flags.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDSP, "FINDSP(PLAN.1.SOLVE)", "x"), "-x");
  EXPECT_TRUE(serf::Run().stop);
  EXPECT_TRUE(serf::Run().deleteReport);
}

TEST_F(VectorFormulas, SolveLevelFinishesItsSectionStartsNoOtherAndLeavesNoReport) {
  serf::test::WriteFile(Path("d.srf"), kVectors);
  serf::test::WriteFile(Path("d.ini"), "[ETAT]\nLINE1=ONE\nLINE2=TWO\n[ONE]\nLINE1=a %s|FINDSP(PLAN.1.SOLVE)\n"
                                       "LINE2=b\n[TWO]\nLINE1=c\n");
  // In process: the section is finished, the next one does not start.
  auto d = ReadDump(Path("d.srf").c_str());
  ASSERT_TRUE(d->Generate(Path("r.txt").c_str(), Path("d.ini").c_str()));
  // The failed formula leaves its %s in the text, and line b still follows because the stop takes
  // effect between sections. Generate itself still returns true.
  EXPECT_EQ(serf::test::ReadFile(Path("r.txt")), "a %s\r\nb\r\n");
  // A whole run deletes the report it wrote.
  Options o;
  o.dump = Path("d.srf");
  o.report = Path("run.txt");
  o.description = Path("d.ini");
  // Takes what the run prints; a tmpfile vanishes when closed.
  std::FILE* out = std::tmpfile();
  RunProgram(o, out);
  std::fclose(out);
  EXPECT_FALSE(std::filesystem::exists(Path("run.txt")));
  // The earlier report survives: Generate on its own raises the flag, and the deletion belongs to
  // the whole run.
  EXPECT_TRUE(std::filesystem::exists(Path("r.txt")));
}
