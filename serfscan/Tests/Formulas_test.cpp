/*
 * Checks the formula evaluators one by one against a fixed dump, then several of them together
 * through a report line. SetUp reads the dump into a new d_ for each test, and Eval turns the
 * return value and the output text into one string. Within a test the calls share d_ and with it
 * the argument slots, so a formula with too few arguments can pick up what an earlier one left.
 * Several cases depend on that and must keep their order.
 */
#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

namespace {

// The first two elements of FLATEXTRATEMP1_PER are 0, so the third is the first to differ. The
// plan dates lie on both sides of a year's end, where one day changes the calendar year.
const char* kDump =
    "BEGIN PLAN 1\n"
    "  RATE = 0.0525\n  THREE = 3\n  VALUE = 1.23456\n  TWELVE = 12\n  NEG = -0.12\n  WORD = Level\n"
    "  SCENARIOSTART = 01/01/2020\n  LATER = 31/12/2020\n  NEXT = 01/01/2021\n  EARLY = 31/12/2019\n"
    "  NOVALUE = NAN\n"
    "END PLAN\n"
    "BEGIN DIVARAV 1\n  JOINT_STD_PUFD = N\nEND DIVARAV\n"
    "BEGIN PERSON 1\n"
    "  DATEOFBIRTH = 15/06/1980\n"
    "  FLATEXTRATEMP1_PER = [ ANNUAL, STEP ] \t\\\n"
    "   ( 01/01/2018 - 31/12/2019 ) 0 \t\\\n"
    "   ( 01/01/2020 - 31/12/2020 ) 0 \t\\\n"
    "   ( 01/01/2020 - 31/12/2024 ) 150 \n"
    "  ZEROS = [ ANNUAL, STEP ] \t\\\n   ( 01/01/2020 - 31/12/2020 ) 0 \t\\\n   ( 01/01/2021 ) 0\n"
    "  DECIMALS = [ ANNUAL, STEP ] \t\\\n   ( 01/01/2020 - 31/12/2022 ) 0.00 \n"
    "  NANS = [ ANNUAL, STEP ] \t\\\n   ( 01/01/2020 ) NAN \n"
    "  FIELD = 0\n  FIELD7 = 7\n"
    "END PERSON\n"
    "BEGIN PERSON 2\n  DATEOFBIRTH = 15/06/2010\nEND PERSON\n";

}  // namespace

class Formulas : public SerfTest {
 protected:
  void SetUp() override {
    SerfTest::SetUp();
    d_ = ReadDumpText(kDump);
  }
  // The output of one evaluator, "-" when it does not recognise the formula.
  std::string Eval(bool (CDiduDesc::*fn)(std::string, std::string&), const std::string& f,
                   const std::string& before = "") {
    // The before text tells two refusals apart: "-x" means the evaluator left the output alone, a
    // bare "-" means it emptied it.
    std::string out = before;
    return (d_.get()->*fn)(f, out) ? out : "-" + out;
  }
  std::unique_ptr<CDiduDesc> d_;
};

// Operands are compared as text, so "10<9" is true because '1' sorts before '9'. Two missing paths
// compare equal. In "a!=b==c" the split falls at !=, leaving a against "b==c"; a split at == would
// give false. Text without a comparison counts as true and writes its value to the output.
TEST_F(Formulas, ConditionOperatorsAndOperands) {
  struct Case {
    const char* f;
    bool want;
  } cases[] = {
      {"PLAN.1.THREE==3", true}, {"PLAN.1.THREE=3", true},    {"PLAN.1.THREE!=3", false}, {"10<9", true},
      {"PLAN.1.WORD>=Level", true}, {"PLAN.1.WORD<=Lev", false}, {"a>b", false},          {"b>a", true},
      {"PLAN.1.NOPE==PLAN.1.NOPE", true}, {"PLAN.1.NOPE==x", false}, {"a<=a", true},        {"a!=b==c", true},
  };
  for (const Case& c : cases) {
    std::string out = "kept";
    EXPECT_EQ(d_->EvaluateCondition(c.f, out), c.want) << c.f;
    EXPECT_EQ(out, "kept") << c.f;  // comparisons leave the output
  }
  std::string out;
  EXPECT_TRUE(d_->EvaluateCondition("PLAN.1.RATE*100", out));
  EXPECT_EQ(Trimmed(out), "5.250000000000");
  EXPECT_TRUE(d_->EvaluateCondition(" PLAN.1.WORD", out));
  EXPECT_EQ(out, "Level");
  EXPECT_TRUE(d_->EvaluateCondition(" plain ", out));
  EXPECT_EQ(out, " plain ");
  EXPECT_TRUE(d_->EvaluateCondition("=x", out));  // the operator first: no comparison
  EXPECT_EQ(out, "=x");
}

// EVAL drops the trailing zeros that a product carries elsewhere. A comparison yields no text and
// a word is no number, so both end as "0".
TEST_F(Formulas, EVAL) {
  EXPECT_EQ(Eval(&CDiduDesc::EvalEVAL, "EVAL(PLAN.1.RATE*100)"), "5.25");
  EXPECT_EQ(Eval(&CDiduDesc::EvalEVAL, "EVAL(PLAN.1.THREE)"), "3");
  EXPECT_EQ(Eval(&CDiduDesc::EvalEVAL, "EVAL(PLAN.1.THREE==3)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalEVAL, "EVAL(PLAN.1.WORD)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalEVAL, "Eval(PLAN.1.THREE)", "x"), "-");  // emptied even when not its name
  EXPECT_EQ(Eval(&CDiduDesc::EvalEVAL, "EVAL", "x"), "-");
}

TEST_F(Formulas, IFAndIFRetNoDec) {
  EXPECT_EQ(Eval(&CDiduDesc::EvalIF, "IF(DIVARAV.X.JOINT_STD_PUFD==N, 6, 7)"), "6");
  EXPECT_EQ(Eval(&CDiduDesc::EvalIF, "IF(DIVARAV.X.JOINT_STD_PUFD==Y, 6, 7)"), "7");
  EXPECT_EQ(Eval(&CDiduDesc::EvalIF, "IF(DIVARAV.X.ABSENT==N, 6, 7)"), "7");
  EXPECT_EQ(Eval(&CDiduDesc::EvalIF, "IF(PLAN.1.WORD, PLAN.1.THREE, 7)"), "3");  // no operator: true
  // The product 0.0525 * 2 is not trimmed: its digits start at position 21 of the output.
  EXPECT_EQ(Eval(&CDiduDesc::EvalIF, "IF(1==1, PLAN.1.RATE*2, 7)").find("0.105000000000"), 21u);
  EXPECT_EQ(Eval(&CDiduDesc::EvalIF, "IF(1==1, a==b, 7)"), "");  // a comparison leaves the output empty
  EXPECT_EQ(Eval(&CDiduDesc::EvalIF, "IF(1==1, Level, 7)"), "Level");
  // IFRetNoDec rounds the chosen branch to a whole number: 1.23456 gives 1, 7.5 gives 8, and a
  // word gives 0.
  EXPECT_EQ(Eval(&CDiduDesc::EvalIFRetNoDec, "IFRetNoDec(1==1, PLAN.1.VALUE, 7)"), "1");
  EXPECT_EQ(Eval(&CDiduDesc::EvalIFRetNoDec, "IFRetNoDec(1==2, PLAN.1.VALUE, 7.5)"), "8");
  EXPECT_EQ(Eval(&CDiduDesc::EvalIFRetNoDec, "IFRetNoDec(1==1, Level, 7)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalIF, "IFRetNoDec(1==1, 6, 7)", "x"), "-");
}

TEST_F(Formulas, SetDecimalAndSetDecimalEx) {
  // SetDecimal rounds but does not pad, so 12 stays "12" with three decimals asked for.
  // SetDecimalEx multiplies by 100, turns the sign and rounds to a whole number: 0.0525 gives -5
  // and -0.12 gives 12. Its second argument makes no difference in these cases.
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimal, "SetDecimal(PLAN.1.VALUE,3)"), "1.235");
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimal, "SetDecimal(PLAN.1.TWELVE,3)"), "12");
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimal, "SetDecimal(PLAN.1.VALUE,12)"), "1.23456");  // left as it was
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimal, "SetDecimal(PLAN.1.RATE*100,1)"), "5.3");
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimalEx, "SetDecimalEx(PLAN.1.RATE,2)"), "-5");
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimalEx, "SetDecimalEx(PLAN.1.NEG,0)"), "12");
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimalEx, "SetDecimalEx(PLAN.1.NEG,7)"), "12");
  // A missing decimals slot reads what an earlier split left there.
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimal, "SetDecimal(PLAN.1.VALUE,2)"), "1.23");
  // Works only directly after the call above, whose 2 is still in the decimals slot.
  EXPECT_EQ(Eval(&CDiduDesc::EvalSetDecimal, "SetDecimal(PLAN.1.VALUE)"), "1.23");
}

TEST_F(Formulas, ENUM) {
  // ENUM answers the index of the first element that meets the condition, or 0 when none does.
  // With DIFFYEAR it answers that element's years instead: 2024 - 2020 = 4 for the third element,
  // and 9999 - 2020 = 7979 for an open end.
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.FLATEXTRATEMP1_PER!=0)"), "3");
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.FLATEXTRATEMP1_PER!=0,DIFFYEAR)"), "4");
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.ZEROS!=0)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.ZEROS!=0,DIFFYEAR)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.DECIMALS!=0)"), "1");  // "0.00" differs from "0"
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.NANS!=0,DIFFYEAR)"), "7979");
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.NOPE!=0)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.FLATEXTRATEMP1_PER)", "x"), "-x");  // no operator
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUMERATE(PERSON.1.ZEROS==0)"), "0");  // recognised by its first four letters
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "Enum(PERSON.1.ZEROS==0)", "x"), "-x");
}

TEST_F(Formulas, ENUMOverAFieldStopsAfterIndexOne) {
  // A field answers every index with its one value, so a walk that waited for a missing element
  // would not end on FIELD. With DIFFYEAR the result is the field's own value, 7, and not a number
  // of years.
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.FIELD!=0)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.FIELD7!=0)"), "1");
  EXPECT_EQ(Eval(&CDiduDesc::EvalENUM, "ENUM(PERSON.1.FIELD7!=0,DIFFYEAR)"), "7");
}

TEST_F(Formulas, APPLYAndFINDDUR) {
  std::string dump = std::string(kDump) +
                     "BEGIN PERSON 3\n  V = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 1 \\\n"
                     " ( 01/01/2025 - 31/12/2025 ) 2 \\\n ( 01/01/2020 - 31/12/2024 ) 3\nEND PERSON\n";
  d_ = ReadDumpText(dump);
  // FINDDUR counts both the first and the last year, so V(1) gives 2024 - 2020 + 1 = 5, where ENUM
  // would say 4. When APPLY has no vector element to work with, it keeps the earlier output,
  // except that NAN and NULL become 0. Both formulas refuse a call without DIFFYEAR.
  EXPECT_EQ(Eval(&CDiduDesc::EvalAPPLY, "APPLY(PERSON.3.V(1),DIFFYEAR)"), "6");
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDDUR, "FINDDUR(PERSON.3.V(1),DIFFYEAR)"), "5");
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDDUR, "FINDDUR(PERSON.3.V(2),DIFFYEAR)"), "1");
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDDUR, "FINDDUR(PERSON.1.FIELD(1),DIFFYEAR)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDDUR, "FINDDUR(PERSON.1.NOPE(1),DIFFYEAR)", "x"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDDUR, "FINDDUR(PERSON.3.V(9),DIFFYEAR)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalAPPLY, "APPLY(PERSON.1.FIELD(1),DIFFYEAR)", "kept"), "kept");
  EXPECT_EQ(Eval(&CDiduDesc::EvalAPPLY, "APPLY(PERSON.1.FIELD(1),DIFFYEAR)", "NAN"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalAPPLY, "APPLY(PERSON.1.FIELD(1),DIFFYEAR)", "NULL"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalAPPLY, "APPLY(PERSON.3.V(2),DIFFYEAR)", "kept"), "kept");  // no element 4
  EXPECT_EQ(Eval(&CDiduDesc::EvalAPPLY, "APPLY(PERSON.3.V(1),YEARS)", "x"), "-x");
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDDUR, "FINDDUR(PERSON.3.V(1))", "x"), "-x");
  // Two characters of element number at most.
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDDUR, "FINDDUR(PERSON.3.V(011),DIFFYEAR)"), "5");
}

TEST_F(Formulas, DIFFDATE) {
  // The result is the first calendar year minus the second, whatever the day: 31/12/2020 and
  // 01/01/2021 are one day apart and give 1, while the two ends of 2020 give 0. A date without a
  // value gives 0.
  EXPECT_EQ(Eval(&CDiduDesc::EvalDIFFDATE, "DIFFDATE(PLAN.1.LATER,PLAN.1.SCENARIOSTART)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalDIFFDATE, "DIFFDATE(PLAN.1.SCENARIOSTART,PLAN.1.LATER)"), "0");
  EXPECT_EQ(Eval(&CDiduDesc::EvalDIFFDATE, "DIFFDATE(PLAN.1.NEXT,PLAN.1.LATER)"), "1");
  EXPECT_EQ(Eval(&CDiduDesc::EvalDIFFDATE, "DIFFDATE(PLAN.1.EARLY,PLAN.1.LATER)"), "-1");
  EXPECT_EQ(Eval(&CDiduDesc::EvalDIFFDATE, "DIFFDATE(PLAN.1.NEXT,PLAN.1.NOVALUE)", "x"), "0");
  d_->SplitArguments("F(a,b,c)");
  EXPECT_EQ(Eval(&CDiduDesc::EvalDIFFDATE, "DIFFDATE(PLAN.1.NEXT)"), "0");  // slot 2 holds "b"
  d_->SplitArguments("F(a,PLAN.1.LATER)");
  EXPECT_EQ(Eval(&CDiduDesc::EvalDIFFDATE, "DIFFDATE(PLAN.1.NEXT)"), "1");  // slot 2 left by the split before
  EXPECT_EQ(Eval(&CDiduDesc::EvalDIFFDATE, "DIFFDATES(PLAN.1.NEXT,PLAN.1.LATER)", "x"), "-x");
}

TEST_F(Formulas, FINDAGE) {
  struct Case {
    const char *start, *want;
  } cases[] = {{"01/01/2020", "40"}, {"01/12/2020", "40"}, {"31/12/2020", "41"}};
  for (const Case& c : cases) {
    // The results fit an age taken at the nearest birthday: on 01/01/2020 the person is 39 years
    // and over six months old, which gives 40, and on 31/12/2020 the same reasoning gives 41. On
    // 01/12/2020 the half year is not yet reached.
    d_ = ReadDumpText(std::string("BEGIN PLAN 1\nSCENARIOSTART = ") + c.start +
                      "\nEND PLAN\nBEGIN PERSON 1\nDATEOFBIRTH = 15/06/1980\n");
    d_->SetVariable("&X", "1");
    EXPECT_EQ(Eval(&CDiduDesc::EvalFINDAGE, "FINDAGE(PLAN.X.SCENARIOSTART,PERSON.&X.DATEOFBIRTH)"), c.want) << c.start;
  }
  d_ = ReadDumpText(kDump);
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDAGE, "FINDAGE(PLAN.X.SCENARIOSTART,PERSON.2.DATEOFBIRTH)"), "10");
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDAGE, "FINDAGE(PLAN.X.SCENARIOSTART,PERSON.9.DATEOFBIRTH)", "x"), "-x");
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDAGE, "FINDAGE(PLAN.X.SCENARIOSTART)"), "0");  // one path for both dates
  EXPECT_EQ(Eval(&CDiduDesc::EvalFINDAGE, "FINDAGES(PLAN.X.SCENARIOSTART)", "x"), "-x");  // begins with FINDAGE
}

class FormulaLines : public SerfTest {};

TEST_F(FormulaLines, TheDispatcherAddsEachFormulasOutput) {
  // Each formula fills one %s in order. DIFFDATE gives 2021 - 2019 = 2, and FINDDUR gives 1
  // because the first element of ZEROS starts and ends in 2020.
  std::string r = Line(kDump,
                       "%s,%s,%s,%s,%s,%s,%s,%s,%s"
                       "|EVAL(PLAN.1.RATE*100)|IF(DIVARAV.X.JOINT_STD_PUFD==N,6,7)|"
                       "SetDecimal(PLAN.1.VALUE,3)|SetDecimalEx(PLAN.1.RATE,0)|IFRetNoDec(1==1,PLAN.1.VALUE,0)|"
                       "ENUM(PERSON.1.FLATEXTRATEMP1_PER!=0)|DIFFDATE(PLAN.1.NEXT,PLAN.1.EARLY)|"
                       "FINDAGE(PLAN.X.SCENARIOSTART,PERSON.1.DATEOFBIRTH)|FINDDUR(PERSON.1.ZEROS(1),DIFFYEAR)");
  EXPECT_EQ(r, "5.25,6,1.235,-5,1,3,2,40,1\r\n");
}
