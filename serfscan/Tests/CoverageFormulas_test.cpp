/*
 * Checks the coverage formulas by reading small dumps from text and calling one evaluator of
 * CDiduDesc at a time through a member pointer. Persons writes the PERSON blocks that the walks go
 * over, and Eval folds the evaluator's true or false and its output text into one text to compare.
 * One test goes through Line instead, because it checks which evaluator takes up a formula that
 * another leaves.
 */
#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

namespace {

std::string Persons(std::initializer_list<std::pair<int, const char*>> persons) {
  std::string d;
  for (auto& p : persons)
    d += "BEGIN PERSON " + std::to_string(p.first) + "\n SERFCONNECTP = " + p.second + "\nEND PERSON\n";
  return d;
}

// The output of one evaluator, "-" before it when the formula is not recognised.
std::string Eval(CDiduDesc& d, bool (CDiduDesc::*fn)(std::string, std::string&), const std::string& f,
                 const std::string& before = "") {
  // The output starts from a known text, so a refusal that kept it ("-x") can be told from one
  // that cleared it ("-") or set it ("-0").
  std::string out = before;
  return (d.*fn)(f, out) ? out : "-" + out;
}

}  // namespace

class CoverageFormulas : public SerfTest {};

TEST_F(CoverageFormulas, CodeFormulasBitRules) {
  // 17408 is 16384 + 1024, so both bits are set and the answer is 3, the sum of what 16384 alone
  // (1) and 1024 alone (2) give; 5 holds neither bit and gives 0.
  auto d = ReadDumpText("BEGIN PLAN 1\nV = 17408\nEND PLAN\n");
  struct Case {
    bool (CDiduDesc::*fn)(std::string, std::string&);
    const char *f, *want;
  } cases[] = {
      {&CDiduDesc::EvalROPONCITYPE, "ROPONCITYPE(PLAN.1.V)", "3"},
      {&CDiduDesc::EvalROPONCITYPE, "ROPONCITYPE(1024)", "2"},
      {&CDiduDesc::EvalROPONCITYPE, "ROPONCITYPE(16384)", "1"},
      {&CDiduDesc::EvalROPONCITYPE, "ROPONCITYPE(5)", "0"},
      {&CDiduDesc::EvalROPONCITYPE, "ROPONCITYPE(1==1)", "0"},  // a comparison leaves the first text
      {&CDiduDesc::EvalROPSurrender, "ROPSurrender(16385)", "1"},
      {&CDiduDesc::EvalROPSurrender, "ROPSurrender(1024)", "0"},
      {&CDiduDesc::EvalRIDERJOINTTYPE, "RIDERJOINTTYPE(256)", "2"},
      {&CDiduDesc::EvalRIDERJOINTTYPE, "RIDERJOINTTYPE(255)", ""},
      {&CDiduDesc::EvalSmokingStatus, "SmokingStatus(1)", "3"},
      {&CDiduDesc::EvalSmokingStatus, "SmokingStatus(2)", "5"},
      {&CDiduDesc::EvalULSmokingStatusAt18, "ULSmokingStatusAt18(4)", "5"},
      {&CDiduDesc::EvalULSmokingStatusAt18, "ULSmokingStatusAt18(3)", "3"},
      // Set before the name is looked at.
      {&CDiduDesc::EvalROPONCITYPE, "OTHER(3)", "-0"},
      {&CDiduDesc::EvalROPSurrender, "OTHER(3)", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(*d, c.fn, c.f, "x"), c.want) << c.f;
}

TEST_F(CoverageFormulas, FINDTYPEWalksThePersons) {
  std::string persons = Persons({{1, "101"}, {2, "102"}, {3, "101"}});
  auto d = ReadDumpText("BEGIN DIVARAV 1\nCOVERAGETYPE = 1\nEND DIVARAV\n" + persons);
  // Persons 1 and 3 hold 101 and are counted; the 102 at label 2 is passed over without ending the
  // walk.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDTYPE, "FINDTYPE()"), "2");
  d = ReadDumpText("BEGIN DIVARAV 1\nCOVERAGETYPE = 1\nEND DIVARAV\n" + Persons({{1, "101"}, {3, "101"}}));
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDTYPE, "FINDTYPE()"), "1");  // the gap ends the count
  d = ReadDumpText("BEGIN DIVARAV 1\nCOVERAGETYPE = 0\n");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDTYPE, "FINDTYPE"), "1");
  d = ReadDumpText("BEGIN DIVARAV 1\nCOVERAGETYPE = 2\nJOINT_STD_PUFD = N\n");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDTYPE, "FINDTYPE"), "6");
  d = ReadDumpText("BEGIN DIVARAV 1\nCOVERAGETYPE = 2\nJOINT_STD_PUFD = Y\n");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDTYPE, "FINDTYPE"), "7");
  d = ReadDumpText("BEGIN DIVARAV 1\nCOVERAGETYPE = 2\n");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDTYPE, "FINDTYPE", "x"), "-1");  // "1" left, not recognised
  d = ReadDumpText("BEGIN DIVARAV 1\nCOVERAGETYPE = 4\n");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDTYPE, "FINDTYPE", "x"), "-x");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDTYPE, "FINDTYP", "x"), "-x");
}

TEST_F(CoverageFormulas, FINDTYPELIFEAndFINDCITYPELIFE) {
  std::string two = Persons({{1, "101"}, {2, "101"}});
  auto life = [&](const char* type, const std::string& persons) {
    return ReadDumpText(std::string("BEGIN VUDOZARE 1\nLF_COVERAGE_TYPE = ") + type + "\nEND VUDOZARE\n" + persons);
  };
  // Type 3 looks at the persons: two with 101 give 6, none with 101 gives 0, which is still a
  // recognised answer.
  EXPECT_EQ(Eval(*life("3", two), &CDiduDesc::EvalFINDTYPELIFE, "FINDTYPELIFE()"), "6");
  EXPECT_EQ(Eval(*life("3", Persons({{1, "102"}})), &CDiduDesc::EvalFINDTYPELIFE, "FINDTYPELIFE()"), "0");
  EXPECT_EQ(Eval(*life("2", two), &CDiduDesc::EvalFINDTYPELIFE, "FINDTYPELIFE()"), "2");
  EXPECT_EQ(Eval(*life("1", two), &CDiduDesc::EvalFINDTYPELIFE, "FINDTYPELIFE()"), "1");
  EXPECT_EQ(Eval(*life("5", two), &CDiduDesc::EvalFINDTYPELIFE, "FINDTYPELIFE()", "x"), "-x");
  // An empty text is a recognised answer here: type 1 clears the "x" and gives true, while type 3
  // below gives false and keeps it.
  EXPECT_EQ(Eval(*life("1", two), &CDiduDesc::EvalFINDCITYPELIFE, "FINDCITYPELIFE()", "x"), "");
  EXPECT_EQ(Eval(*life("2", two), &CDiduDesc::EvalFINDCITYPELIFE, "FINDCITYPELIFE()"), "2");
  EXPECT_EQ(Eval(*life("3", two), &CDiduDesc::EvalFINDCITYPELIFE, "FINDCITYPELIFE()", "x"), "-x");
}

TEST_F(CoverageFormulas, FINDTYPELIFEWithoutALifeTypeIsTakenUpByFINDTYPE) {
  std::string dump = "BEGIN DIVARAV 1\nCOVERAGETYPE = 0\nEND DIVARAV\n";
  // With no LF_COVERAGE_TYPE in the dump, the 1 is what FINDTYPE gives for COVERAGETYPE 0.
  EXPECT_EQ(Line(dump, "[%s]|FINDTYPELIFE()"), "[1]\r\n");
}

TEST_F(CoverageFormulas, PersonSearchesSkipGapsAndEnd) {
  auto d = ReadDumpText(Persons({{1, "102"}, {3, "101"}}));
  // Unlike the count of FINDTYPE, which stops at a missing label, this search steps over the
  // missing 2 and finds 3.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFindPersUL, "FindPersUL()"), "3");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDPERS, "FINDPERS()", "x"), "-x");  // no life coverage type
  d = ReadDumpText("BEGIN VUDOZARE 1\nLF_COVERAGE_TYPE = 2\nEND VUDOZARE\n" + Persons({{2, "101"}}));
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDPERS, "FINDPERS()"), "2");
  // No insured person: the walk ends after the highest person label, not recognised.
  d = ReadDumpText(Persons({{1, "102"}, {7, "103"}}));
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFindPersUL, "FindPersUL()").substr(0, 1), "-");
  d = ReadDumpText("");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFindPersUL, "FindPersUL()").substr(0, 1), "-");
}

TEST_F(CoverageFormulas, FINDJOINTINDIV) {
  std::string dump =
      "BEGIN VUDOZARE 1\nLF_COVERAGE_TYPE = 2\nEND VUDOZARE\n"
      "BEGIN PERSON 1\nSERFCONNECTP = 101\nFLATEXTRAPERM_PER = 2.5\n"
      "FLATEXTRATEMP2_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 0.5\nEND PERSON\n"
      "BEGIN PERSON 2\nSERFCONNECTP = 102\nEND PERSON\n"
      "BEGIN PERSON 3\nSERFCONNECTP = 101\n"
      "FLATEXTRATEMP1_PER = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2022 ) 5 \\\n ( 01/01/2023 ) 0\nEND PERSON\n";
  auto d = ReadDumpText(dump);
  // Each person with 101 adds a group opened by the label; person 2 with 102 adds none. For person
  // 1 the 0.5 comes out as 50.00 and the 2.5 as 2.50; for person 3 the 5 comes out as 5.00 and its
  // years, 2022 - 2020, as 2. The blank at the end is part of the answer.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDJOINTINDIV, "FINDJOINTINDIV()"), "1 50.00 2.50 0.00 0 3 0.00 0.00 5.00 2 ");
  d = ReadDumpText("BEGIN VUDOZARE 1\nLF_COVERAGE_TYPE = 1\n");
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDJOINTINDIV, "FINDJOINTINDIV()", "x"), "");
  d = ReadDumpText("");
  // Without a life coverage type the formula is still recognised, yet the output keeps what it
  // held.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFINDJOINTINDIV, "FINDJOINTINDIV()", "x"), "x");
}

TEST_F(CoverageFormulas, APersonWalkOverAHugeLabelEnds) {
  // Trying every number up to 2000000000 would make this test run very long, so the search has to
  // go by the labels present.
  auto d = ReadDumpText(Persons({{1, "102"}, {2000000000, "102"}}));
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFindPersUL, "FindPersUL()").substr(0, 1), "-");
  d = ReadDumpText(Persons({{1, "102"}, {2000000000, "101"}}) + "BEGIN PERSON 007\n SERFCONNECTP = 101\nEND PERSON\n");
  // Label 007 is not taken for person 7: the answer is the larger 2000000000, though 007 also
  // holds 101.
  EXPECT_EQ(Eval(*d, &CDiduDesc::EvalFindPersUL, "FindPersUL()"), "2000000000");
}
