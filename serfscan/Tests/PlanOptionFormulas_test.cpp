/*
 * Runs the plan and option formulas of CDiduDesc over one small dump and compares the codes they
 * write. The first test calls the evaluators directly through Eval, so it sees both the returned
 * flag and what became of the output string. The second goes through Line with an extra
 * description section, because FINDRISK can take its answer from [RISK]. Arguments such as
 * PLAN.1.K11 are read from kPlan, and PLAN.1.NONE is a key kPlan does not hold, which gives the
 * unreadable case.
 */
#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

namespace {

// Folds the returned flag and the output into one string: the output alone when the evaluator
// returns true, with "-" in front when it returns false. The before value tells kept output from
// emptied output. Starting from "x", a result of "-x" means refused and untouched, "-" means
// refused and cleared, and "" means accepted and cleared.
std::string Eval(CDiduDesc& d, bool (CDiduDesc::*fn)(std::string, std::string&), const std::string& f,
                 const std::string& before = "") {
  std::string out = before;
  return (d.*fn)(f, out) ? out : "-" + out;
}

// A plan with the values the formulas read, and vectors with option words.
const char* kPlan =
    "BEGIN PLAN 1\n"
    "S0 = 0\nS1 = 1\nS4 = 4\nS15 = 15\nS16 = 16\nS25 = 25\nS26 = 26\n"
    "K1 = 1\nK3 = 3\nK10 = 10\nK11 = 11\nK12 = 12\nK15 = 15\nK25 = 25\nZERO = 0\nONE = 1\nSIX = 6\nTWO = 2\nSEVEN = 7\n"
    "N = N\nY = Y\nTEN = 10\n"
    "W_REINVEST = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 5  REINVESTEDINSIDE\n"
    "W_NONE = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 5\n"
    "W_ODD = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 5  ODD\n"
    "W_SIX = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 5  6\n"
    "W_SOLVE = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 5  SOLVELEVEL\n"
    "W_CV = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 5  CVOUTSIDEPLAN\n"
    "W_FOUR = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 1  PUREMAX \\\n ( 01/01/2025 - 31/12/2029 ) 2 \\\n"
    " ( 01/01/2030 - 31/12/2034 ) 3 \\\n ( 01/01/2035 ) 4\n"
    "W_THREE = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 1  PUREMAX \\\n ( 01/01/2025 - 31/12/2029 ) 2 \\\n"
    " ( 01/01/2030 ) 3\n"
    "W_OPEN4 = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 1  PUREMAX \\\n ( 01/01/2025 ) 2 \\\n ( 01/01/2030 ) 3 \\\n"
    " ( 01/01/2035 ) 4\n"
    "END PLAN\n";

}  // namespace

class PlanOptionFormulas : public SerfTest {};

// Neighbouring values mark the edges of the ranges: 15 gives series 6 but 16 gives 5, and 25 gives
// 7 but 26 gives 6 again. In the vector rows the word after the amount matters: under code 1,
// REINVESTEDINSIDE gives 4, no word gives 0 and ODD gives an empty text. W_OPEN4 has the start
// dates of W_FOUR without the end dates, and FINDCAFDP gives 1 for it instead of 15.
TEST_F(PlanOptionFormulas, TheCodeTables) {
  auto d = ReadDumpText(kPlan);
  struct Case {
    // A pointer to member lets one table drive different evaluators, as long as they share this
    // signature with a single output.
    bool (CDiduDesc::*fn)(std::string, std::string&);
    // An empty want still means the formula was accepted. An unreadable argument gives that in
    // several rows, while FINDWDD refuses it and keeps the output. For FINDCOIOPT, TEN = 10 gives
    // "Lx9,L", nine entries and then a last one.
    const char *f, *want;
  } cases[] = {
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIES(PLAN.1.S15)", "6"},
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIES(PLAN.1.S16)", "5"},
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIES(PLAN.1.S25)", "7"},
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIES(PLAN.1.S26)", "6"},
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIES(PLAN.1.S0)", "6"},
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIES(PLAN.1.S1)", "1"},
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIES(PLAN.1.S4)", "2"},
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIES(PLAN.1.NONE)", ""},
      {&CDiduDesc::EvalFINDSERIES, "FINDSERIE(PLAN.1.S4)", "-"},  // emptied even when not its name
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K11,PLAN.1.W_NONE,PLAN.1.ZERO)", "10A"},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K11,PLAN.1.W_NONE,PLAN.1.ONE)", "10C"},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K11,PLAN.1.W_NONE,PLAN.1.NONE)", ""},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K1,PLAN.1.W_REINVEST,PLAN.1.ZERO)", "4"},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K1,PLAN.1.W_NONE,PLAN.1.ZERO)", "0"},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K1,PLAN.1.W_ODD,PLAN.1.ZERO)", ""},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K1,PLAN.1.W_SIX,PLAN.1.ZERO)", "5"},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K1,PLAN.1.ONE,PLAN.1.ZERO)", ""},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K3,PLAN.1.ONE,PLAN.1.ZERO)", "7"},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K25,PLAN.1.ONE,PLAN.1.ZERO)", "30"},
      {&CDiduDesc::EvalFINDOPTION, "FINDOPTION(PLAN.1.K15,PLAN.1.ONE,PLAN.1.ZERO)", "0"},
      {&CDiduDesc::EvalFINDBASEPLAN, "FINDBASEPLAN(PLAN.1.ONE)", "N"},
      {&CDiduDesc::EvalFINDBASEPLAN, "FINDBASEPLAN(PLAN.1.TWO)", "Y"},
      {&CDiduDesc::EvalFINDBASEPLAN, "FINDBASEPLAN(PLAN.1.NONE)", ""},
      {&CDiduDesc::EvalFINDCAFOPT, "FINDCAFOPT(PLAN.1.ONE,PLAN.1.N)", "0"},
      {&CDiduDesc::EvalFINDCAFOPT, "FINDCAFOPT(PLAN.1.ONE,PLAN.1.Y)", "1"},
      {&CDiduDesc::EvalFINDCAFOPT, "FINDCAFOPT(PLAN.1.TWO,PLAN.1.Y)", "2"},
      {&CDiduDesc::EvalFINDCAFOPT, "FINDCAFOPT(PLAN.1.TWO,PLAN.1.NONE)", ""},
      {&CDiduDesc::EvalFINDSOLVECAF, "FINDSOLVECAF(PLAN.1.N,PLAN.1.W_SOLVE,PLAN.1.TWO)", "0"},
      {&CDiduDesc::EvalFINDSOLVECAF, "FINDSOLVECAF(PLAN.1.Y,PLAN.1.W_SOLVE,PLAN.1.TWO)", "2"},
      {&CDiduDesc::EvalFINDSOLVECAF, "FINDSOLVECAF(PLAN.1.Y,PLAN.1.W_ODD,PLAN.1.TWO)", "4"},
      {&CDiduDesc::EvalFINDSOLVECAF, "FINDSOLVECAF(PLAN.1.Y,PLAN.1.W_ODD,PLAN.1.ONE)", "0"},
      {&CDiduDesc::EvalFINDSOLVECAF, "FINDSOLVECAF(PLAN.1.Y,PLAN.1.ONE,PLAN.1.ONE)", ""},
      {&CDiduDesc::EvalFINDCAFDA, "FINDCAFDA(PLAN.1.Y,PLAN.1.W_NONE)", "5"},
      {&CDiduDesc::EvalFINDCAFDA, "FINDCAFDA(PLAN.1.Y,PLAN.1.W_ODD)", "0"},
      {&CDiduDesc::EvalFINDCAFDA, "FINDCAFDA(PLAN.1.N,PLAN.1.W_NONE)", "0"},
      {&CDiduDesc::EvalFINDCAFDP, "FINDCAFDP(PLAN.1.Y,PLAN.1.W_FOUR)", "15"},
      {&CDiduDesc::EvalFINDCAFDP, "FINDCAFDP(PLAN.1.Y,PLAN.1.W_THREE)", "2"},
      {&CDiduDesc::EvalFINDCAFDP, "FINDCAFDP(PLAN.1.Y,PLAN.1.W_OPEN4)", "1"},
      {&CDiduDesc::EvalFINDCAFDP, "FINDCAFDP(PLAN.1.Y,PLAN.1.W_SOLVE)", "0"},
      {&CDiduDesc::EvalFINDYEARCAFW, "FINDYEARCAFW(PLAN.1.W_FOUR)", "6"},
      {&CDiduDesc::EvalFINDCAFWDUR, "FINDCAFWDUR(PLAN.1.W_FOUR)", "5"},
      {&CDiduDesc::EvalFINDCAFWDUR, "FINDCAFWDUR(PLAN.1.ONE)", "0"},
      {&CDiduDesc::EvalFINDDBO, "FINDDBO(PLAN.1.W_CV)", "I"},
      {&CDiduDesc::EvalFINDDBO, "FINDDBO(PLAN.1.W_ODD)", "x"},  // left as it was
      {&CDiduDesc::EvalFINDWDD, "FINDWDD(PLAN.1.SEVEN)", "777777"},
      {&CDiduDesc::EvalFINDWDD, "FINDWDD(PLAN.1.SIX)", "0"},
      {&CDiduDesc::EvalFINDWDD, "FINDWDD(PLAN.1.NONE)", "-x"},
      {&CDiduDesc::EvalFINDCOIOPT, "FINDCOIOPT(PLAN.1.ONE,PLAN.1.TEN,Y)", "Lx9,L"},
      {&CDiduDesc::EvalFINDCOIOPT, "FINDCOIOPT(PLAN.1.ONE,PLAN.1.TEN,N)", "L"},
      {&CDiduDesc::EvalFINDCOIOPT, "FINDCOIOPT(PLAN.1.K3,PLAN.1.TEN,PLAN.1.Y)", "Px9,L"},
      {&CDiduDesc::EvalFINDCOIOPT, "FINDCOIOPT(PLAN.1.NONE,PLAN.1.TEN,Y)", "Y"},
  };
  // The output starts as "x" in each row, so a row that wants "x" shows that the evaluator
  // returned true without writing.
  for (const Case& c : cases) EXPECT_EQ(Eval(*d, c.fn, c.f, "x"), c.want) << c.f;
}

TEST_F(PlanOptionFormulas, FINDRISKReadsTheRiskSection) {
  std::string dump = std::string(kPlan);
  // TWO = 2 has no key here and the section has no DEFAULT, which is what the second formula below
  // relies on.
  std::string more = "[RISK]\n1=Preferred\n";
  // Code 10 looks C's value up in [RISK]; a key not there gives one blank.
  EXPECT_EQ(Line(dump, "[%s][%s]|FINDRISK(PLAN.1.K10,PLAN.1.ONE,PLAN.1.ONE)|FINDRISK(PLAN.1.K10,PLAN.1.ONE,PLAN.1.TWO)",
                 more),
            "[Preferred][ ]\r\n");
  // The answer here depends on the code and the second value: under code 12, 1 gives 1 and 6 gives
  // 4, while under code 25 the same 6 gives 5. X is neither a dump reference nor a key of [RISK].
  EXPECT_EQ(Line(dump, "[%s][%s][%s]|FINDRISK(PLAN.1.K12,PLAN.1.ONE,X)|FINDRISK(PLAN.1.K12,PLAN.1.SIX,X)|"
                       "FINDRISK(PLAN.1.K25,PLAN.1.SIX,X)",
                 more),
            "[1][4][5]\r\n");
  // An unreadable code gives an empty text, not the single blank of a missing key; the brackets in
  // the format make the two distinguishable.
  EXPECT_EQ(Line(dump, "[%s]|FINDRISK(PLAN.1.NONE,PLAN.1.ONE,PLAN.1.ONE)", more), "[]\r\n");
}
