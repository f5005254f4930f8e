/*
 * Checks formulas whose first argument acts as a switch that decides whether and how a second or
 * third value is used, and FINDCLASS, which picks a risk class for a person. The first test drives
 * a table of member pointers over one shared dump and covers values that are missing on either
 * side. The second builds a small dump per case, sets &X to the person's number and follows the
 * walk over the riders.
 */
#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

class PairedFormulas : public SerfTest {};

TEST_F(PairedFormulas, SwitchesAndMissingValues) {
  auto d = ReadDumpText(
      "BEGIN PLAN 1\nV3 = 3\nV5 = 5\nV0 = 0\nV1 = 1\nV2 = 2\nN = N\nY = Y\nAMT = 1500.6\nSMALL = 0.4\nPCT = 0.125\n"
      "LIMIT = 250000\nEND PLAN\n");
  // Expected texts that start with "-" can mean a refusal followed by what is left in the output:
  // "-x" is untouched, "-0" was set to 0 first, and "--1" holds -1. FINDINDEX rounds 1500.6 to
  // 1501 but tests for zero before rounding, so 0.4 still gives "3x0,0". The switch comes first:
  // FINDWANT08INC with N and FINDSIDECR with a 0 answer even though the next value is missing. A
  // percentage is multiplied by 100, so 0.125 gives 12.500.
  struct Case {
    bool (CDiduDesc::*fn)(std::string, std::string&);
    const char *f, *want;
  } cases[] = {
      {&CDiduDesc::EvalFINDINDEX, "FINDINDEX(PLAN.1.V3,PLAN.1.AMT)", "3x1501,0"},
      {&CDiduDesc::EvalFINDINDEX, "FINDINDEX(PLAN.1.V3,PLAN.1.V0)", "0"},
      {&CDiduDesc::EvalFINDINDEX, "FINDINDEX(PLAN.1.V3,PLAN.1.SMALL)", "3x0,0"},
      {&CDiduDesc::EvalFINDINDEX, "FINDINDEX(PLAN.1.V3,PLAN.1.NONE)", "-0"},
      {&CDiduDesc::EvalFINDINDEX, "FINDINDEX(PLAN.1.NONE,PLAN.1.AMT)", "-x"},
      {&CDiduDesc::EvalFINDINDEX, "FINDINDEX(PLAN.1.V3)", "-0"},  // without its ",": the second value is missing
      {&CDiduDesc::EvalFINDINDEX, "FINDINDEX(,PLAN.1.V3)", "-x"},
      {&CDiduDesc::EvalFINDDOREDATING, "FINDDOREDATING(PLAN.1.V5)", "2"},
      {&CDiduDesc::EvalFINDDOREDATING, "FINDDOREDATING(PLAN.1.V1)", "1"},
      {&CDiduDesc::EvalFINDWANT08INC, "FINDWANT08INC(PLAN.1.N,PLAN.1.NONE)", "N"},
      {&CDiduDesc::EvalFINDWANT08INC, "FINDWANT08INC(PLAN.1.Y,PLAN.1.V2)", "N"},
      {&CDiduDesc::EvalFINDWANT08INC, "FINDWANT08INC(PLAN.1.Y,PLAN.1.V1)", "Y"},
      {&CDiduDesc::EvalFINDWANT08INC, "FINDWANT08INC(PLAN.1.Y,PLAN.1.NONE)", "-N"},
      {&CDiduDesc::EvalFINDSIDECR, "FINDSIDECR(PLAN.1.Y,PLAN.1.V1,PLAN.1.LIMIT)", "250000"},
      {&CDiduDesc::EvalFINDSIDECR, "FINDSIDECR(PLAN.1.Y,PLAN.1.V0,PLAN.1.NONE)", "0"},
      {&CDiduDesc::EvalFINDSIDECR, "FINDSIDECR(PLAN.1.Y,PLAN.1.V1,PLAN.1.NONE)", "-0"},
      {&CDiduDesc::EvalFINDSIDECR, "FINDSIDECR(PLAN.1.N,PLAN.1.V1,PLAN.1.LIMIT)", "0"},
      {&CDiduDesc::EvalFINDSIDECR, "FINDINDEX(PLAN.1.V3,PLAN.1.AMT)", "-0"},  // any other formula leaves "0"
      {&CDiduDesc::EvalFINDSILIMIT, "FINDSILIMIT(PLAN.1.V2,PLAN.1.LIMIT)", "0"},
      {&CDiduDesc::EvalFINDSILIMIT, "FINDSILIMIT(PLAN.1.V1,PLAN.1.LIMIT)", "-1"},
      {&CDiduDesc::EvalFINDSILIMIT, "FINDSILIMIT(PLAN.1.V3,PLAN.1.LIMIT)", "250000"},
      {&CDiduDesc::EvalFINDJLTDPMT, "FINDJLTDPMT(PLAN.1.Y,PLAN.1.PCT)", "12.500"},
      {&CDiduDesc::EvalFINDJLTDPMT, "FINDJLTDPMT(PLAN.1.N,PLAN.1.PCT)", "0"},
      {&CDiduDesc::EvalFINDLIFEEXP, "FINDLIFEEXP(PLAN.1.V1,PLAN.1.NONE)", "-100"},
      {&CDiduDesc::EvalFINDLIFEEXP, "FINDLIFEEXP(PLAN.1.V3,PLAN.1.NONE)", "0"},
      {&CDiduDesc::EvalFINDFVASSIGN, "FINDFVASSIGN(PLAN.1.V2,PLAN.1.PCT)", "-1"},
      {&CDiduDesc::EvalFINDFVASSIGN, "FINDFVASSIGN(PLAN.1.V1,PLAN.1.PCT)", "0"},
      {&CDiduDesc::EvalFINDFVASSIGN, "FINDFVASSIGN(PLAN.1.V3,PLAN.1.PCT)", "12.500"},
      {&CDiduDesc::EvalFINDFVASSIGN, "FINDFVASSIGN(PLAN.1.V3,PLAN.1.NONE)", "--1"},
  };
  for (const Case& c : cases) {
    // Reset for each row, so that text left by the row before cannot pass for this one's.
    std::string out = "x";
    EXPECT_EQ(((*d).*c.fn)(c.f, out) ? out : "-" + out, c.want) << c.f;
  }
}

TEST_F(PairedFormulas, FINDCLASSRiderWalkAndAgeTest) {
  // On the start date person 2 is a child and person 3 an adult. Rider 1 belongs to person 3, and
  // rider 2 belongs to person 2 but has type 10, so the outcome for person 2 hangs on the third
  // rider. With local code 1 its class 3 is used; with 4 it is passed over and the age rule gives
  // 5, not the person's own class 2.
  std::string base =
      "BEGIN PLAN 1\nSCENARIOSTART = 01/01/2020\nEND PLAN\n"
      "BEGIN PERSON 2\nSTDRISKCLASS = 2\nDATEOFBIRTH = 01/06/2010\nEND PERSON\n"
      "BEGIN PERSON 3\nSTDRISKCLASS = 4\nDATEOFBIRTH = 01/06/1970\nEND PERSON\n"
      "BEGIN RIDER 1\nRIDERTYPE = 18\nPARENTORDINAL = 3\nRIDERLOCALCODE = 1\nRIDERRISKCLASS = 1\nEND RIDER\n"
      "BEGIN RIDER 2\nRIDERTYPE = 10\nPARENTORDINAL = 2\nEND RIDER\n";
  auto cls = [&](const std::string& rider3, const char* x, const char* f) {
    auto d = ReadDumpText(base + rider3);
    d->SetVariable("&X", x);
    std::string out = "x";
    return d->EvalFINDCLASS(nullptr, f, out) ? out : "-" + out;
  };
  std::string own = "BEGIN RIDER 3\nRIDERTYPE = 18\nPARENTORDINAL = 2\nRIDERLOCALCODE = 1\nRIDERRISKCLASS = 3\n";
  std::string passed = "BEGIN RIDER 3\nRIDERTYPE = 18\nPARENTORDINAL = 2\nRIDERLOCALCODE = 4\nRIDERRISKCLASS = 3\n";
  EXPECT_EQ(cls(own, "2", "FINDCLASS(&X)"), "3");    // the rider's class, under 18 too
  EXPECT_EQ(cls(passed, "2", "FINDCLASS(&X)"), "5");  // passed over; under 18
  EXPECT_EQ(cls(passed, "3", "FINDCLASS(&X)"), "1");  // person 3's own rider 1
  EXPECT_EQ(cls("", "3", "FINDCLASS(&X)"), "1");
  // A rider without its parent ends the walk.
  std::string broken = "BEGIN RIDER 1\nRIDERTYPE = 18\nEND RIDER\n";
  // Rider 2 would answer 1, but rider 1 has no PARENTORDINAL and stops the walk before it. The
  // adult then falls back on STDRISKCLASS, 4.
  auto d = ReadDumpText("BEGIN PLAN 1\nSCENARIOSTART = 01/01/2020\nEND PLAN\n"
                        "BEGIN PERSON 3\nSTDRISKCLASS = 4\nDATEOFBIRTH = 01/06/1970\nEND PERSON\n" + broken +
                        "BEGIN RIDER 2\nRIDERTYPE = 18\nPARENTORDINAL = 3\nRIDERLOCALCODE = 1\nRIDERRISKCLASS = 1\n");
  d->SetVariable("&X", "3");
  std::string out;
  EXPECT_TRUE(d->EvalFINDCLASS(nullptr, "FINDCLASS(&X)", out));
  EXPECT_EQ(out, "4");
  EXPECT_EQ(cls(own, "2", "FINDCLASS(&Y)"), "-");  // no such variable
  EXPECT_EQ(cls(own, "2", "OTHER(&X)"), "-");      // emptied whatever the formula
}
