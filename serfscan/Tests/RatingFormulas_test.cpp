/*
 * Checks the formulas that work out ratings: flat extras, their durations, multipliers and the
 * values of one person. Most tests build a dump, call an evaluator of CDiduDesc directly and
 * compare its formatted text, since the number of decimals is part of the result. GetPersonValue
 * also needs the variables &X and &M, which are set by hand here and by FindClient in a real
 * report line. The last test uses whole lines to show how a translated value takes its place among
 * the conversions.
 */
#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

namespace {

// Gives the output as it stands when the evaluator returns true and puts "-" before it when it
// returns false, so one string comparison covers both.
std::string Eval(CDiduDesc& d, bool (CDiduDesc::*fn)(std::string, std::string&), const std::string& f,
                 const std::string& before = "") {
  std::string out = before;
  return (d.*fn)(f, out) ? out : "-" + out;
}

// Builds a dump with two persons whose amounts differ, so a sum shows who was counted. The
// coverage type chooses between one life ("1") and two ("2"), product type "17" switches the flat
// extras off, and code1 is the SERFCONNECTP of person 1; person 2 keeps 101.
std::string Joint(const char* type, const char* product, const char* code1 = "101") {
  return std::string("BEGIN VUDOZARE 1\nLF_COVERAGE_TYPE = ") + type + "\nLF_PRODUCTTYPE = " + product +
         "\nEND VUDOZARE\n"
         "BEGIN PERSON 1\nSERFCONNECTP = " + code1 + "\nFLATEXTRAPERM_PER = 1.5\n"
         "FLATEXTRATEMP1_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 2.5\n"
         "FLATEXTRATEMP2_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 0.25\nEND PERSON\n"
         "BEGIN PERSON 2\nSERFCONNECTP = 101\nFLATEXTRAPERM_PER = 2\n"
         "FLATEXTRATEMP1_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2021 ) 1.25 \\\n ( 01/01/2022 ) 0\n"
         "FLATEXTRATEMP2_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 0.5\nEND PERSON\n";
}

}  // namespace

class RatingFormulas : public SerfTest {};

// For two lives FINDTEMP1 adds the first periods, 2.5 + 1.25 = 3.750, and FIND1PERM adds 1.5 + 2 =
// 3.500. FINDPERMPERC reads the second temporary vectors and writes a percentage: 0.25 + 0.5 gives
// 75, and person 1 alone gives 25.
TEST_F(RatingFormulas, FlatExtraSumsWithAndWithoutTheProductTypeSwitch) {
  struct Case {
    // Held as a string and not as a pointer, because Joint returns a temporary that would be gone
    // before the loop reads it.
    std::string dump;
    bool (CDiduDesc::*fn)(std::string, std::string&);
    const char *f, *want;
  } cases[] = {
      {Joint("2", "6"), &CDiduDesc::EvalFINDTEMP1, "FINDTEMP1()", "3.750"},
      {Joint("2", "17"), &CDiduDesc::EvalFINDTEMP1, "FINDTEMP1()", "0.000"},
      {Joint("2", "6"), &CDiduDesc::EvalFIND1PERM, "FIND1PERM()", "3.500"},
      {Joint("2", "6"), &CDiduDesc::EvalFINDPERMPERC, "FINDPERMPERC()", "75"},
      {Joint("2", "17"), &CDiduDesc::EvalFINDPERMPERC, "FINDPERMPERC()", "0"},
      // A single life reads person 1: FINDTEMP1 whatever its code, FINDPERMPERC only when insured.
      {Joint("1", "6", "102"), &CDiduDesc::EvalFINDTEMP1, "FINDTEMP1()", "2.500"},
      {Joint("1", "6", "102"), &CDiduDesc::EvalFINDPERMPERC, "FINDPERMPERC()", "0"},
      {Joint("1", "6"), &CDiduDesc::EvalFINDPERMPERC, "FINDPERMPERC()", "25"},
      {"", &CDiduDesc::EvalFINDTEMP1, "FINDTEMP1()", "x"},  // no coverage type: recognised, output kept
      {Joint("2", "6"), &CDiduDesc::EvalFINDTEMP1, "FINDTEMP2()", "-x"},
  };
  for (const Case& c : cases) {
    auto d = ReadDumpText(c.dump);
    EXPECT_EQ(Eval(*d, c.fn, c.f, "x"), c.want) << c.f;
  }
}

TEST_F(RatingFormulas, FINDEXTRADURFINDPERMAndFINDMULTIPLIER) {
  std::string joint = Joint("2", "6");
  // Person 1's first period has no flat extra in this dump: person 2's first non-zero period counts.
  std::string zeroFirst = "BEGIN VUDOZARE 1\nLF_COVERAGE_TYPE = 2\nEND VUDOZARE\n"
                          "BEGIN PERSON 1\nFLATEXTRATEMP1_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 0\nEND PERSON\n"
                          "BEGIN PERSON 2\nFLATEXTRATEMP1_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2023 ) 3.0\n"
                          "END PERSON\n";
  auto d = ReadDumpText(zeroFirst);
  // The duration is the number of full years from the start to the end date: 01/01/2020 to
  // 31/12/2023 falls one day short of four and gives 3.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDEXTRADUR, "FINDEXTRADUR(1)"), "3");
  d = ReadDumpText(joint);
  // Person 1's period, 2020 to 2024, gives 4. Person 2's shorter one is not used when person 1 has
  // an extra.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDEXTRADUR, "FINDEXTRADUR(1)"), "4");
  d = ReadDumpText(Joint("2", "17"));
  // Product type 17 gives a duration of 0 although the vectors are the same.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDEXTRADUR, "FINDEXTRADUR(1)"), "0");

  // M falls from 200 to 150, U rises from 150 to 200, H starts at 100, S has a single period and R
  // is a plain number, not a vector.
  d = ReadDumpText("BEGIN PLAN 1\nR = 150\nM = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 200 \\\n"
                   " ( 01/01/2025 ) 150\nS = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 175\n"
                   "H = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 100 \\\n ( 01/01/2021 ) 300\n"
                   "U = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2021 ) 150 \\\n ( 01/01/2022 ) 200\nEND PLAN\n");
  // With UL the standard 100 is taken off, so 150 gives 50; with Life the value is given as it is.
  // An unreadable value is refused and the output kept.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDPERM, "FINDPERM(PLAN.1.R,UL)"), "50");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDPERM, "FINDPERM(PLAN.1.R,Life)"), "150");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDPERM, "FINDPERM(PLAN.1.NONE,Life)", "x"), "-x");
  struct Case {
    // The outputs are the permanent part, the temporary part and the temporary years. For M, 150
    // is 50 above 100, 200 is 50 above 150, and the change comes after 5 years. This count runs to
    // the start of the next period, so 2020 to 2024 is 5 here but 4 in FINDEXTRADUR. H gives zeros
    // since its first value is 100, whatever follows.
    const char *f, *o1, *o2, *o3;
  } cases[] = {
      {"FINDMULTIPLIER(PLAN.1.M)", "50.00", "50.00", "5"},
      {"FINDMULTIPLIER(PLAN.1.S)", "75.00", "0", "0"},
      {"FINDMULTIPLIER(PLAN.1.H)", "0", "0", "0"},
      {"FINDMULTIPLIER(PLAN.1.U)", "50.00", "0", "2"},  // the later one greater: the temporary part not written
      {"FINDMULTIPLIER(PLAN.1.R)", "0", "0", "0"},
  };
  for (const Case& c : cases) {
    std::string o1, o2, o3;
    // Called without Eval because of its three outputs. It returns true even for the plain number
    // R, with zeros written.
    EXPECT_TRUE(d->EvalFINDMULTIPLIER(c.f, o1, o2, o3));
    EXPECT_EQ(o1 + "|" + o2 + "|" + o3, std::string(c.o1) + "|" + c.o2 + "|" + c.o3) << c.f;
  }
}

// Coverage 0 reads the DIVARAV, VUDOZARE and PERSON blocks, and coverage 4 reads MULTICOV 4. The
// formatting differs between them: the permanent extra is "1.50" from PERSON but a bare "7" from
// MULTICOV. 4.125 is written as "4.13", and both NAN and Y give 0 for Smoke.
TEST_F(RatingFormulas, GetPersonValueItems) {
  auto d = ReadDumpText(
      "BEGIN DIVARAV 1\nAGE_RATE_UP_2 = 3\nSMOKE_AT_18 = NAN\nEND DIVARAV\n"
      "BEGIN VUDOZARE 1\nAGE_RATE_UP_12 = 4.125\nEND VUDOZARE\n"
      "BEGIN PERSON 2\nFLATEXTRAPERM_PER = 1.5\n"
      "FLATEXTRATEMP1_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2023 ) 2.5\nEND PERSON\n"
      "BEGIN MULTICOV 4\nRATED_AGE_ADJUST_MULTI = 2\nSMOKE_AT_18_MULTI = Y\nPERM_FLAT_EXTRA_MULTI = 7\n"
      "TEMP_FLAT_EXTRA_MULTI = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2029 ) 1.5\nEND MULTICOV\n");
  struct Case {
    const char *item, *coverage, *want;
  } cases[] = {
      {"Rate_Age", "0", "3"},        {"LF_Rate_Age", "0", "4.13"}, {"Smoke", "0", "0"},
      {"ExtraPerm", "0", "1.50"},    {"ExtraTemp", "0", "2.50"},   {"ExtraTempDur", "0", "3"},
      {"Rate_Age", "4", "2"},        {"Smoke", "4", "0"},          {"ExtraPerm", "4", "7"},
      {"ExtraTemp", "4", "1.50"},    {"ExtraTempDur", "4", "9"},   {"Unknown", "0", "0"},
  };
  for (const Case& c : cases) {
    // Variables live in the object from one call to the next, so they are cleared before each row
    // sets its own.
    d->ClearVariables();
    d->SetVariable("&X", "2");
    d->SetVariable("&M", c.coverage);
    EXPECT_EQ(Eval(*d, &CDiduDesc::EvalGetPersonValue, std::string("GetPersonValue(") + c.item + ",&X,&M)"), c.want)
        << c.item << " " << c.coverage;
  }
  d->ClearVariables();
  // The dump has no person 9. ExtraTempDur then gives 5 and not 0, while ExtraPerm gives 0.
  d->SetVariable("&X", "9");
  d->SetVariable("&M", "0");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalGetPersonValue, "GetPersonValue(ExtraTempDur,&X,&M)"), "5");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalGetPersonValue, "GetPersonValue(ExtraPerm,&X,&M)"), "0");
  // Another name is refused and the output is emptied, unlike FINDPERM above, which keeps it.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalGetPersonValue, "GetValue(ExtraPerm,&X,&M)", "x"), "-");
}

// The text before "->" names a section of the description and the value after it is the key. Code
// 2 finds Two, and 9 is not there and falls back on DEFAULT; [BARE] has no DEFAULT, so 9 gives an
// empty text that still fills its conversion.
TEST_F(RatingFormulas, TheTranslationForm) {
  std::string dump = "BEGIN PLAN 1\nCODE = 2\nOTHER = 9\nEND PLAN\nBEGIN DIVARAV 1\nSMOKE_AT_18 = 1\nEND DIVARAV\n";
  std::string more = "[NAMES]\n2=Two\nDEFAULT=Other\n[BARE]\n2=Deux\n[SMOKE]\n1=Smoker\n";
  EXPECT_EQ(Line(dump, "%s,%s|[NAMES->PLAN.1.CODE]|[NAMES->PLAN.1.OTHER]", more), "Two,Other\r\n");
  EXPECT_EQ(Line(dump, "%s,%s|[BARE->PLAN.1.OTHER]|[BARE->PLAN.1.CODE]", more), ",Deux\r\n");
  // The person and coverage variables set by a finder earlier in the line.
  std::string persons = dump + "BEGIN PERSON 1\nSERFCONNECTP = 101\nEND PERSON\n";
  // FindClient sets the variables but gives no value of its own, so the single %s takes the
  // translation. The order matters: GetPersonValue reads what FindClient has just set.
  EXPECT_EQ(Line(persons, "%s|FindClient(1,&X,&M,&R)|[SMOKE->GetPersonValue(Smoke,&X,&M)]", more), "Smoker\r\n");
  // A value that cannot be read: not recognised, and nothing else takes the text.
  EXPECT_EQ(Line(dump, "%s,%s|[NAMES->PLAN.1.NONE]|PLAN.1.CODE", more), "2,\r\n");
  // The "[" is a blank when "->" is looked for: an empty section name, whose keys are all empty.
  EXPECT_EQ(Line(dump, "%s,%s|[->PLAN.1.CODE]|PLAN.1.CODE", more), ",2\r\n");
}
