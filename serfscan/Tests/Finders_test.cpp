/*
 * Checks the finder formulas, which look up a rider, person or coverage in a dump and report the
 * hit through a found flag and named variables. Most tests build dump text, load it into d_, call
 * one finder and compare a single string holding the flag and the variables. d_ must be loaded
 * before a helper runs, and the variables are cleared before each finder call so that one case
 * cannot feed the next. The last two tests run whole descriptions through Report to show how long
 * variables last and what a DEFAULT key writes.
 */
#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

namespace {

// A null code or parent leaves its line out of the block; type has no such check and must not be
// null. The text in more lands directly before END RIDER, so it has to bring its own line ends.
std::string Rider(int n, const char* type, const char* code, const char* parent = nullptr, std::string more = "") {
  std::string r = "BEGIN RIDER " + std::to_string(n) + "\n RIDERTYPE = " + type + "\n";
  if (code) r += std::string(" RIDERLOCALCODE = ") + code + "\n";
  if (parent) r += std::string(" PARENTORDINAL = ") + parent + "\n";
  return r + more + "END RIDER\n";
}

std::string Person(int n, const char* code) {
  return "BEGIN PERSON " + std::to_string(n) + "\n SERFCONNECTP = " + code + "\nEND PERSON\n";
}

}  // namespace

class Finders : public SerfTest {
 protected:
  // The finder's result: "-" when not recognised, else found and the variables it set, as name=value.
  std::string Find(bool (CDiduDesc::*fn)(std::string, int&, int&), const std::string& f) {
    d_->ClearVariables();
    // No case expects 7 or 9, so a finder that accepts its formula without writing found shows up
    // as a leading 9.
    int slot = 7, found = 9;
    if (!(d_.get()->*fn)(f, slot, found)) return "-";
    return Result(found);
  }
  std::string FindKind(const RiderKind& kind, const std::string& f) {
    d_->ClearVariables();
    int slot = 7, found = 9;
    if (!d_->FindRider(kind, f, slot, found)) return "-";
    EXPECT_EQ(slot, 0);
    return Result(found);
  }
  std::string Result(int found) {
    std::string r = std::to_string(found);
    // The fixed order makes the string independent of the order in which a finder sets its
    // variables. A name missing from this list stays invisible. FindVariable is asked first
    // because GetVariable answers "NULL" for an unset name.
    for (const char* v : {"", "&R", "&A", "&Y", "&C", "&M", "&P", "&S"})
      if (d_->FindVariable(v)) r += std::string(" ") + v + "=" + d_->GetVariable(v);
    return r;
  }
  std::unique_ptr<CDiduDesc> d_;
};

TEST_F(Finders, EachRiderKindsLocalCodeTest) {
  // Each kind holds the formula name, the rider type, the way the local code is tested and the
  // numbers for that test. TermFlags with 2 accepts 2, 66 (64 + 2) and 450 (256 + 128 + 64 + 2)
  // but refuses 3 (2 + 1) and 514 (512 + 2). BitSet 0x40 accepts 66 although 2 is set as well. Of
  // the two Masks kinds, 520 (512 + 8) answers 0x200 and 32776 (32768 + 8) answers 0x8000.
  constexpr RiderKind t10{"FindT10", 18, RiderKind::TermFlags, 2, 0}, t20{"FindT20", 18, RiderKind::TermFlags, 1, 0},
      t65{"FindT65", 18, RiderKind::Equals, 3, 0}, sib65r{"FindSIB65r", 18, RiderKind::BitSet, 0x40, 0},
      cp{"FindCP", 3, RiderKind::Equals, 1, 0}, adb{"FindADB", 1, RiderKind::NotRead, 0, 0},
      cich{"FindCICh", 29, RiderKind::HasCode, 0, 0}, ci100a{"FindCI100_A", 28, RiderKind::Masks, 0x88, 0x200},
      ci100b{"FindCI100_B", 28, RiderKind::Masks, 0x88, 0x8000};
  // Number 12 is missing and the walk ends there. Rider 6 has the right type but no code; it is
  // passed over without ending the walk, since rider 11 is still found.
  d_ = ReadDumpText(Rider(1, "18", "2") + Rider(2, "18", "66") + Rider(3, "3", "1") + Rider(4, "18", "3") +
                    Rider(5, "18", "514") + Rider(6, "18", nullptr) + Rider(7, "1", nullptr) + Rider(8, "29", "0") +
                    Rider(9, "28", "520") + Rider(10, "28", "32776") + Rider(11, "18", "450") + Rider(13, "18", "2"));
  struct Case {
    const RiderKind& kind;
    const char *f, *want;
  } cases[] = {
      {t10, "FindT10(2, &R)", "1 &R=2"},       {t10, "FindT10(1, &R)", "1 &R=1"},
      {t10, "FindT10(3, &R)", "1 &R=11"},      {t10, "FindT10(4, &R)", "0"},  // 514 is not a T10; 13 is past the gap
      {t20, "FindT20(1, &R)", "0"},            {t65, "FindT65(1, &R)", "1 &R=4"},
      {sib65r, "FindSIB65r(1, &R)", "1 &R=2"}, {cp, "FindCP(1, &C)", "1 &C=3"},
      {adb, "FindADB(1, &R)", "1 &R=7"},       {cich, "FindCICh(1, &R)", "1 &R=8"},
      {ci100a, "FindCI100_A(1, &R)", "1 &R=9"}, {ci100b, "FindCI100_B(1, &R)", "1 &R=10"},
      {ci100a, "FindCI100_A(2, &R)", "0"},
      {t10, "FindT10(0, &R)", "0"},            {t10, "FindT10(-1, &R)", "0"},
      {t10, "FindT10(1)", "0"},                // found, but no variable to store it in
      {t10, "FindT10(1, &R, &A)", "1 &R=1"},   // only the first variable receives the number
      {t10, "FindT10 (1, &R)", "-"},           {t10, "findt10(1, &R)", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindKind(c.kind, c.f), c.want) << c.f;
}

TEST_F(Finders, FindWPAmountAndYears) {
  // Rider 2 carries the code under test. Its face of 1200 becomes 1200 / 12 = 100.00 with
  // distribution 7 and 1200 / 2 = 600.00 with 3, and stays 1200.00 with 1 or without a PLAN block.
  // Its years are 2030 - 2010 = 20; rider 4 gives 9999 - 2010 = 7989.
  auto wp = [](const char* code, const char* distribution) {
    std::string plan = distribution ? std::string("BEGIN PLAN 1\nPDISTRIBUTION = ") + distribution + "\nEND PLAN\n" : "";
    return plan + Rider(1, "10", "1") +
           Rider(2, "20", code, "1",
                 " RIDERFACE = [ ANNUAL, STEP ] \\\n ( 01/01/2010 ) 1200 \\\n ( 01/01/2011 ) 0\n"
                 " RIDERSTART = 01/01/2010\n RIDEREND = 01/01/2030\n") +
           Rider(3, "20", nullptr) + Rider(4, "20", "5", "1", " RIDEREND = 99/99/9999\n RIDERSTART = 01/01/2010\n");
  };
  struct Case {
    const char *code, *distribution, *f, *want;
  } cases[] = {
      {"2", "7", "FindWP(1, &R, &A, &Y)", "1 &R=2 &A=100.00 &Y=20"},
      {"6", "7", "FindWP(1, &R, &A, &Y)", "1 &R=2 &A=100.00 &Y=0"},
      {"0", "7", "FindWP(1, &R, &A, &Y)", "1 &R=2 &A=666666 &Y=0"},
      {"1", "7", "FindWP(1, &R, &A, &Y)", "1 &R=2 &A=555555 &Y=0"},
      {"2", nullptr, "FindWP(1, &R, &A, &Y)", "1 &R=2 &A=1200.00 &Y=20"},
      {"2", "1", "FindWP(1, &R, &A, &Y)", "1 &R=2 &A=1200.00 &Y=20"},
      {"2", "3", "FindWP(1, &R, &A, &Y)", "1 &R=2 &A=600.00 &Y=20"},
      {"2", "7", "FindWP(1, &R)", "1 &R=2"},
      // Rider 3 has no local code and is not counted; rider 4 has no face: no amount.
      {"2", "7", "FindWP(2, &R, &A, &Y)", "1 &R=4 &Y=7989"},
      {"2", "7", "FindWP(3, &R, &A, &Y)", "0"},
      // A code outside 0 to 7 or a k below 1 finds nothing.
      {"9", "7", "FindWP(1, &R, &A, &Y)", "0"},
      {"2", "7", "FindWP(0, &R, &A, &Y)", "0"},
      {"2", "7", "FindWP(-2, &R, &A, &Y)", "0"},
      {"2", "7", "FindWPX(1, &R)", "-"},
  };
  for (const Case& c : cases) {
    d_ = ReadDumpText(wp(c.code, c.distribution));
    EXPECT_EQ(Find(&CDiduDesc::FindWPRider, c.f), c.want) << c.code << " " << c.f;
  }
}

TEST_F(Finders, FindClientsThreeStores) {
  // The three variables take the person, the MULTICOV and the rider, in that order. Person 3 gets
  // rider 4 through its PARENTORDINAL, and person 4 has a MULTICOV of its number but no rider.
  // Unlike the rider finders, a failed search still stores zeros.
  d_ = ReadDumpText(Person(1, "102") + Person(2, "101") + Person(3, "102") + Person(4, "103") +
                    "BEGIN MULTICOV 4\n PERM_FLAT_EXTRA_MULTI = 1\nEND MULTICOV\n" + Rider(1, "3", "1", "1") +
                    Rider(2, "3", "1", "1") + Rider(3, "3", "1", "1") + Rider(4, "18", "1", "3"));
  EXPECT_EQ(Find(&CDiduDesc::FindClientPerson, "FindClient(2, &C)"), "1 =0 &C=2");
  EXPECT_EQ(Find(&CDiduDesc::FindClientPerson, "FindClient(3, &C, &M, &R)"), "1 &R=4 &C=3 &M=0");
  EXPECT_EQ(Find(&CDiduDesc::FindClientPerson, "FindClient(4, &C, &M, &R)"), "1 &R=0 &C=4 &M=4");
  EXPECT_EQ(Find(&CDiduDesc::FindClientPerson, "FindClient(5, &C)"), "0 =0 &C=0");
  EXPECT_EQ(Find(&CDiduDesc::FindClientPerson, "FindClient(03, &C)"), "0 =0 &C=0");  // the label "03"
  EXPECT_EQ(Find(&CDiduDesc::FindClientPerson, "FindClient(2)"), "0 =0");  // stored under the empty name
}

TEST_F(Finders, FindPayorFindChildAndFindMulti) {
  d_ = ReadDumpText(Person(1, "101") + Person(2, "103") + Person(3, "102"));
  EXPECT_EQ(Find(&CDiduDesc::FindPayorPerson, "FindPayor(1, &P)"), "1 &P=2");
  EXPECT_EQ(Find(&CDiduDesc::FindPayorPerson, "FindPayor(2, &P)"), "1 &P=3");
  EXPECT_EQ(Find(&CDiduDesc::FindPayorPerson, "FindPayor(3, &P)"), "0");
  EXPECT_EQ(Find(&CDiduDesc::FindPayorPerson, "FindPayor(0, &P)"), "0");

  // Persons 1 and 3 both own a rider of type 3 (riders 1 and 4), so a search that asked for
  // nothing more would answer 1 and 2 to the first two calls.
  d_ = ReadDumpText(Person(1, "101") + Person(2, "104") + Person(3, "103") + Person(4, "102") +
                    Rider(1, "3", "1", "1") + Rider(2, "3", "1", "2") + Rider(3, "18", "1", "3") +
                    Rider(4, "3", "1", "3") + Rider(5, "3", "1", "4"));
  EXPECT_EQ(Find(&CDiduDesc::FindChildPerson, "FindChild(1, &S)"), "1 &S=2");  // person 1 is insured: skipped
  EXPECT_EQ(Find(&CDiduDesc::FindChildPerson, "FindChild(2, &S)"), "1 &S=4");  // person 3's first rider is no child rider
  EXPECT_EQ(Find(&CDiduDesc::FindChildPerson, "FindChild(3, &S)"), "0");

  std::string multi;
  // Instance 2 is missing, yet the search goes on past the gap, unlike the walk over riders: the
  // second coverage is 3 and the fifth is 6.
  for (int i : {1, 3, 4, 5, 6, 7})
    multi += "BEGIN MULTICOV " + std::to_string(i) +
             "\n SUM_INSURED_AMT_MULTI = [ ANNUAL, STEP ] \\\n ( 01/01/2020 ) 1000\nEND MULTICOV\n";
  d_ = ReadDumpText(multi);
  EXPECT_EQ(Find(&CDiduDesc::FindMultiCoverage, "FindMulti(2, &M)"), "1 &M=3");
  EXPECT_EQ(Find(&CDiduDesc::FindMultiCoverage, "FindMulti(5, &M)"), "1 &M=6");
  EXPECT_EQ(Find(&CDiduDesc::FindMultiCoverage, "FindMulti(6, &M)"), "0");  // instance 7 is never looked at
  EXPECT_EQ(Find(&CDiduDesc::FindMultiCoverage, "FindMulti(0, &M)"), "0");
}

TEST_F(Finders, FINDINT) {
  // The finder stores the first value, the years of the first element and the second value, in
  // that order. An open end counts as year 9999, so PLAN.1.I gives 9999 - 2000 = 7999. A missing
  // element of a vector gives 0.000, while a plain field or an unknown keyword gives a bare 0.
  d_ = ReadDumpText("BEGIN PLAN 1\nI = [ ANNUAL, STEP ] \\\n ( 01/01/2000 ) 4.5\nE = [ ANNUAL, STEP ]\\\n"
                    "END PLAN\nBEGIN PLAN 2\nN = [ ANNUAL, STEP ] \\\n ( 01/01/2000 - 31/12/2004 ) NAN \\\n"
                    " ( 01/01/2005 ) 3\nF = 5\nEND PLAN\n");
  struct Case {
    const char *f, *want;
  } cases[] = {
      {"FINDINT(PLAN.1.I, &A, &Y, &R)", "&R=0.000 &A=4.5 &Y=7999"},
      {"FINDINT(PLAN.1.E, &A, &Y, &R)", "&R=0.000 &A=0.000 &Y=0"},
      {"FINDINT(PLAN.2.N, &A, &Y, &R)", "&R=3 &A=NAN &Y=4"},
      {"FINDINT(PLAN.2.F, &A, &Y, &R)", "&R=0 &A=0 &Y=0"},
      {"FINDINT(PLAN.2.NONE, &A, &Y, &R)", "&R=0 &A=0 &Y=0"},
      {"FINDINT(PLAN.1.I, &A)", "=0.000 &A=4.5"},  // the later values under the empty name
  };
  for (const Case& c : cases) {
    d_->ClearVariables();
    std::string out = "x";
    EXPECT_TRUE(d_->FindIntVector(c.f, out));
    EXPECT_EQ(out, "");
    // substr(2) cuts off the leading "0 ". At least one variable must be set, because substr
    // throws when the text is just "0".
    EXPECT_EQ(Result(0).substr(2), c.want) << c.f;
  }
  std::string out = "x";
  EXPECT_FALSE(d_->FindIntVector("OTHER(PLAN.1.I)", out));
  EXPECT_EQ(out, "");  // emptied whatever the formula
}

class FinderLines : public SerfTest {};

TEST_F(FinderLines, FindersSetVariablesForTheirLineOnly) {
  std::string dump = Rider(1, "18", "1", "1", " RIDERNAME = \"Term 20\"\n") + Rider(2, "3", "1", "1") +
                     "BEGIN PLAN 1\n I = [ ANNUAL, STEP ] \\\n ( 01/01/2020 - 31/12/2024 ) 4.5 \\\n ( 01/01/2025 ) 3\n"
                     "END PLAN\n";
  // The finder in LINE1 fills no %s itself, but its variable serves both paths after it. FINDINT
  // in LINE3 fills three: 4.5, 2024 - 2020 = 4, and 3.
  std::string r = Report(dump, "[ETAT]\nLINE1=S\n[S]\nLINE1=%s %s|FindT20(1,&R)|RIDER.&R.RIDERNAME|RIDER.&R.RIDERTYPE\n"
                               "LINE2=[%s]|RIDER.&R.RIDERNAME\n"
                               "LINE3=%s-%s-%s|FINDINT(PLAN.1.I,&V,&Y,&W)\n");
  // The next line no longer has &R: its formula adds nothing and the format stands as it is.
  EXPECT_EQ(r, "Term 20 18\r\n[%s]\r\n4.5-4-3\r\n");
}

TEST_F(FinderLines, CountersRunAcrossLinesAndFallbacksRewriteTheLine) {
  // No riders: every finder finds nothing and its DEFAULT key writes the line.
  std::string desc =
      "[ETAT]\nLINE1=S\n[S]\n"
      "LINE1=x %s %s|PLAN.1.A|FindT20(1,&R)|PLAN.1.A\n"
      "LINE2=x|FindT20(1,&R)\n"
      "LINE3=x|FindT20(1,&R)\n"
      "LINE4=x|FindT65(1,&R)\nLINE5=x|FindT65(1,&R)\nLINE6=x|FindT65(1,&R)\n"
      "LINE7=x|FindCP(1,&R)\nLINE8=x|FindCP(1,&R)\n"
      "LINE9=x|FindMulti(1,&M)\n"
      "LINE10=x|FindCICh(1,&R)\nLINE11=x|FindULCICh(1,&R)\n"
      "LINE12=x|FindSIB70r(1,&R)\n"
      "LINE13=x|FindClient(9,&C)\n"
      "LINE14=x|FindWP(1,&R)\nLINE15=x|FindWP(1,&R)\n"
      "LINE16=x|FindCI75B_C(1,&R)\n"
      "LINE17=kept %s|FindADB(1,&R)|PLAN.1.A\n"
      "DEFAULTT20=T20 %s %s\nDEFAULTT65=T65 %s\nDEFAULTCP=CP %s\nDEFAULTMULTI=MULTI %s\n"
      "DEFAULTCICH1=CICH one\nDEFAULTCICH2=CICH two\nDEFAULTSIBr=SIBr %s\nDEFAULTCLI=CLI line %s\n"
      "DEFAULTWP=WP %s\nDEFAULTCI75B_C=CI %s\n";
  // In LINE1 the 5 added before the failed finder stays in front of the counter. T20 runs a, b and
  // back to a, whereas T65 reaches c. SIBr shows 70 for FindSIB70r, and CLI shows 13, the number
  // of its line. LINE17 keeps its own format, and the formula after the finder still fills it.
  std::string r = Report("BEGIN PLAN 1\nA = 5\nEND PLAN\n", desc);
  EXPECT_EQ(r,
            "T20 5 a\r\nT20 b \r\nT20 a \r\nT65 a\r\nT65 b\r\nT65 c\r\nCP 1\r\nCP 2\r\nMULTI 2\r\n"
            "CICH one\r\nCICH two\r\nSIBr 70\r\nCLI line 13\r\nWP a\r\nWP b\r\nCI a\r\nkept 5\r\n");
}
