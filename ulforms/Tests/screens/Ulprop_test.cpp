// The ulprop tool on the sample installation.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ULFixture.h"

namespace {

using Result = ToolResult;

// Adds nothing to the base class, which supplies Script, Run, Err and path_; the separate name
// groups these tests. Run returns status and output, while error text comes from Err(), read
// straight after the run it belongs to.
class Tool : public ULToolFolder {};

// One -e option that carries its own single quotes, because it is pasted into a command line. The
// saving run and the reopening run both use it, so their outputs can be compared as whole strings;
// a key added here is checked on both sides.
const char kPrint[] =
    "-e 'print 4470 4312 4341 4438 count.participants participant.1.4187 participant.2.id rating.1.101.4511 "
    "rows.4481'";

// Round trip: the text printed before the save must equal, character for character, the text
// printed by a second run that loads the proposal again.
TEST_F(Tool, ANewProposalSavedAndReopenedPrintsTheSame) {
  // Lines before the first section header set fields of the proposal itself. Rows under [rows
  // 4481] are numbered from 1 in the order given, so the second one, 4917=800, is later read as
  // rows.4481.2.4917.
  const std::string script = Script("joint.txt",
                                    "4312 = \"Marie\"  # the first person\n"
                                    "[participant 1]\n4124 = 1\n4126 = 1\n4187 = \"Marie\"\n4159 = 1975-04-02\n"
                                    "4194 = 2\n4195 = 5\n"
                                    "[participant 2]\n4124 = 1\n4159 = 1978-09-30\n4194 = 1\n4195 = 4\n"
                                    "[rating 1 101]\n4508 = 1\n4511 = 3\n"
                                    "[child 1]\n6584 = 2015-06-01\n"
                                    "[rows 4481]\n4917=1200 4918=0\n4917=800 4918=2\n"
                                    "call HowManyBaseInsureds\ncall GetAge p2\n");
  // The script and the -e options take effect in the order given: fields first, then the print,
  // then the save. The words after save become the proposal's name, space included.
  const Result made = Run("new --lives joint " + script + " " + kPrint + " -e 'save Lavoie household'");
  ASSERT_EQ(made.status, 0) << Err();
  EXPECT_NE(made.out.find("HowManyBaseInsureds=2\n"), std::string::npos) << made.out;
  EXPECT_NE(made.out.find("4470=22\n"), std::string::npos);
  EXPECT_NE(made.out.find("rating.1.101.4511=3\n"), std::string::npos);
  EXPECT_NE(made.out.find("rows.4481.2.4917=800\n"), std::string::npos);
  EXPECT_NE(made.out.find("saved=0\n"), std::string::npos);
  // Cuts out the print's block, from its first key 4470 up to the save's answer. The lines of the
  // two call operations come earlier and must stay out, since the reopening run makes no calls and
  // its whole output is compared with this piece.
  const size_t from = made.out.find("4470=");
  const std::string printed = made.out.substr(from, made.out.find("saved=") - from);
  // 0 is the number the save answered with in saved=0; open takes that number, not the name.
  const Result opened = Run(std::string("open 0 ") + kPrint);
  ASSERT_EQ(opened.status, 0) << Err();
  EXPECT_EQ(opened.out, printed);
  const Result list = Run("list");
  EXPECT_EQ(list.out, "0\tLavoie household\n");
  const std::string dump = path_ + "/dump.txt";
  EXPECT_EQ(Run("open 0 -e 'dump " + dump + "'").status, 0);
  // Being able to open the file is the whole check here; the dump's contents are not compared.
  std::ifstream in(dump);
  EXPECT_TRUE(in.good());
}

// The operations run in script order on one proposal and some change it, so the print at the end
// shows their effects, not the typed values: 4390 goes in as 80 and comes out as 1, and
// participant 1's 4157 goes from 50 to 45 and 4160 from 400000 to 200000.
TEST_F(Tool, RiderDurationAndProgramOperations) {
  // With 4341 at 2026-01-01, the birth dates 1986-01-01 and 2016-01-01 give ages 40 and 10, which
  // match the typed 4146 values; change the dates and those together. After the participant
  // sections, [proposal] is needed again before 6671, or the assignment would go to participant 2.
  const std::string script =
      Script("riders.txt",
             "4470 = 21\n4341 = 2026-01-01\n4438 = 200000\n4476 = 0\n4390 = 80\n"
             "[participant 1]\n4124 = 1\n4126 = 1\n4192 = 1\n4159 = 1986-01-01\n4146 = 40\n4194 = 1\n4195 = 5\n"
             "4140 = 1\n4157 = 50\n4115 = 1\n4160 = 400000\n5773 = 1\n5775 = 1\n"
             "[participant 2]\n4125 = 1\n4192 = 1\n4159 = 2016-01-01\n4146 = 10\n4120 = 1\n"
             "call RiderAvailable p1 2 40\ncall RiderAvailable p2 6 40\n"
             "call RiderAvailable 8 4 1 1986-01-01 2016-01-01 0\n"
             "call LEDurCalc\ncall MakeTDVector\ncall UpdateRiders\ncall PersonSumInsured p1\n"
             "call GetDurationFromSingleAge 100 105 1\ncall getNbrChildInsured\ncall IsReportAvailable 236\n"
             "[proposal]\n6671 = 4\ncall DefaultInvestmentLoanProgram_SingleDeposit\ncall Manage250Rule 0 1 0\n"
             "call GetInvestorProfileInfo\n"
             "print 4390 4389 5309 participant.1.5300 participant.1.5775 participant.1.4157 participant.1.4160 4436 "
             "6250\n");
  const Result r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err();
  // Each call echoes its name and arguments before the equals sign, so an expected line must
  // repeat the arguments exactly. Every line is searched for from the start of the output, so
  // their order is not checked. PersonSumInsured is listed without a value: it has to answer,
  // whatever the amount.
  for (const char* line :
       {"RiderAvailable p1 2 40=1\n", "RiderAvailable p2 6 40=1\n", "RiderAvailable 8 4 1 1986-01-01 2016-01-01 0=1\n",
        "LEDurCalc=1 65 65\n", "MakeTDVector=1 1 0 65\n", "PersonSumInsured p1=", "getNbrChildInsured=1\n",
        "GetDurationFromSingleAge 100 105 1=60\n", "IsReportAvailable 236=0\n", "GetInvestorProfileInfo=1\n",
        "4390=1\n", "5309=65\n", "participant.1.5300=65\n", "participant.1.5775=1\n",
        "participant.1.4157=45\n", "participant.1.4160=200000\n", "4436=75000\n", "6250=1\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;
}

// 4470 follows the --lives option: multi gives 23 here, where joint gives 22 in the round-trip
// test. The output is compared whole, so an extra line or another key order fails too.
TEST_F(Tool, OptionsChooseTheTypeAndTheLives) {
  const Result r = Run("new --type 12 --lives multi --language 1 -e 'print 4438 4470 4312 1273'");
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(r.out, "4438=50000\n4470=23\n4312=Client\n1273=168\n");
}

TEST_F(Tool, ABadLineStopsTheRunAndNothingIsSaved) {
  const std::string script = Script("bad.txt", "4312 = \"Ann\"\n4341 = 2026-02-30\nsave Never\n");
  const Result r = Run("new " + script);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("bad.txt:2: no such date 2026-02-30"), std::string::npos) << Err();
  // An empty list shows that the save was not carried out; this also relies on the test's folder
  // starting without saved proposals.
  EXPECT_EQ(Run("list").out, "");
  // Every entry runs alone on a fresh proposal, so one failure cannot hide another. An entry must
  // not contain a single quote, since the loop wraps it in single quotes for the command line.
  for (const char* line : {"9999999 = 1", "4470 = \"text\"", "[participant 3]", "print participant.1.4187",
                           "call NoSuchThing", "4312 = unquoted"}) {
    const Result bad = Run(std::string("new -e '") + line + "'");
    EXPECT_EQ(bad.status, 1) << line;
    // A line given with -e is reported under the source name -e, and its numbering starts at 1.
    EXPECT_NE(Err().find("-e:1: "), std::string::npos) << line << ": " << Err();
  }
  // A well-formed command that fails ends with 1, while a command line that cannot be understood
  // ends with 2: 42 is a valid number with no proposal behind it, but x is no number at all.
  EXPECT_EQ(Run("open 42").status, 1);
  EXPECT_EQ(Run("").status, 2);
  EXPECT_EQ(Run("new --type 5").status, 2);
  EXPECT_EQ(Run("open x").status, 2);
  EXPECT_EQ(Run("new --bogus").status, 2);
}

}  // namespace

TEST_F(Tool, AnswersAvailabilityTypeCodesAndValidation) {
  // select 2 makes the validate line look at participant 2, who carries the two faults: a blank
  // first name, and a 1930 birth date that is past the limit of 85 for any proposal date from 2016
  // on. 4341 belongs to the proposal and passes.
  const std::string script = Script("valid.txt",
                                    "4336 = 3\n4473 = 0\n4476 = 0\n4467 = 0\n4944 = 1\n4449 = 4\n"
                                    "[participant 1]\n4124 = 1\n4126 = 1\n4031 = 1\n4192 = 1\n5116 = 1\n"
                                    "4187 = \"Marie\"\n4188 = \"Roy\"\n4159 = 1975-04-02\n5045 = 250000\n"
                                    "[participant 2]\n4125 = 1\n4031 = 1\n4192 = 1\n5116 = 1\n4187 = \"\"\n"
                                    "4188 = \"Roy\"\n4159 = 1930-01-01\n"
                                    "[proposal]\n"
                                    "available 4944 4032 4017\n"
                                    "print 4944\n"
                                    "typecode 4473 8 9 5\n"
                                    "print 4473\n"
                                    "select 2\n"
                                    "validate 4159 4187 4341\n");
  const Result r = Run("new --lives single " + script);
  // Status 4 means that the lines all ran but a validation refused something. Unlike a bad line, a
  // refusal does not stop the run: 4341 is still answered after two refusals.
  ASSERT_EQ(r.status, 4) << Err() << r.out;
  // 4944 on a single-life policy: greyed, and the rule resets it (seen by the later print).
  EXPECT_NE(r.out.find("available.4944=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("available.4032=0\n"), std::string::npos);
  EXPECT_NE(r.out.find("available.4017=1\n"), std::string::npos);
  // The leading newline ties the match to a line that begins with 4944, which is the print's line
  // and not the available answer.
  EXPECT_NE(r.out.find("\n4944=0\n"), std::string::npos);
  EXPECT_NE(r.out.find("typecode.4473.8=0\ntypecode.4473.9=0\ntypecode.4473.5=1\n"), std::string::npos);
  EXPECT_NE(r.out.find("valid.4159=-4\nmessage.4159=UL0055 Participant Age must be between 0 and 85 inclusive. "
                       "Please review Age Nearest.\n"),
            std::string::npos)
      << r.out;
  // The number tells the kind of refusal: -4 above for a value out of range, -5 here for a blank
  // one. The message follows on its own line.
  EXPECT_NE(r.out.find("valid.4187=-5\nmessage.4187=UL0048 Participant First Name cannot be blank. Please review.\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("valid.4341=0\n"), std::string::npos);
}

// One script is run with and without --head-office, so the difference in the type code answers for
// 6671 comes from the option alone.
TEST_F(Tool, ValidatesTheWholeProposalAndTheHeadOfficeFlags) {
  const std::string script = Script("whole.txt",
                                    "4336 = 3\n6671 = 4\n"
                                    "[participant 1]\n4124 = 1\n4126 = 1\n4031 = 1\n4192 = 1\n5116 = 1\n"
                                    "4187 = \"Marie\"\n4188 = \"Roy\"\n4159 = 1975-04-02\n5045 = 250000\n"
                                    "[participant 2]\n4031 = 1\n4192 = 1\n4187 = \"Paul\"\n4188 = \"Roy\"\n"
                                    "[proposal]\n"
                                    "typecode 6671 4 5\n"
                                    "validate\n");
  const Result plain = Run("new --lives single " + script);
  ASSERT_EQ(plain.status, 4) << Err() << plain.out;
  EXPECT_NE(plain.out.find("typecode.6671.4=0\ntypecode.6671.5=0\n"), std::string::npos) << plain.out;
  // Only the second participant fails: it has no role (its base-insured box is greyed, one base insured being
  // the single-life limit, so the insured box reports it).
  EXPECT_NE(plain.out.find("participant.2.valid.4125=-5\nparticipant.2.message.4125=UL0079 Participant's type(s) "
                           "must be selected. Please review.\n"),
            std::string::npos)
      << plain.out;
  // A participant who passes prints nothing when the whole proposal is validated, so any line for
  // participant 1 would be a false refusal.
  EXPECT_EQ(plain.out.find("participant.1."), std::string::npos) << plain.out;
  const Result office = Run("new --lives single --head-office " + script);
  EXPECT_NE(office.out.find("typecode.6671.4=1\ntypecode.6671.5=1\n"), std::string::npos) << office.out;
  const Result ok = Run("new --lives single --hop -e 'validate 4341'");
  EXPECT_EQ(ok.status, 0) << Err();
  // A validate that names a field answers even when the field passes, with 0, unlike the one for
  // the whole proposal.
  EXPECT_EQ(ok.out, "valid.4341=0\n");
}

// A new proposal turned into an advanced one is sound: every table, participant and grid passes.
TEST_F(Tool, ADefaultAdvancedProposalValidates) {
  const Result r = Run("new --lives single -e 'call ExpressToAdvanced' -e validate");
  EXPECT_EQ(r.status, 0) << Err() << r.out;
  // Comparing the whole output proves that validate added nothing, so the single line left is the
  // call's own.
  EXPECT_EQ(r.out, "ExpressToAdvanced=1\n");
}

TEST_F(Tool, MessagesComeFromTheLanguagesTextModule) {
  const std::string script = Script("french.txt",
                                    "[participant 1]\n4124 = 1\n4126 = 1\n4031 = 1\n4192 = 1\n4187 = \"\"\n"
                                    "select 1\nvalidate 4187\n");
  const Result r = Run("new --lives single --language 1 " + script);
  EXPECT_EQ(r.status, 4) << Err();
  // Searching backwards from position 0 succeeds just when the output starts with this text. The
  // message code UL0048 is the same as in English; the wording after it is left open, and the next
  // check rules out the English words.
  EXPECT_EQ(r.out.rfind("valid.4187=-5\nmessage.4187=UL0048 ", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("Participant First Name"), std::string::npos) << r.out;
}

TEST_F(Tool, AsksTheGridValidatorForTheGrids) {
  // 4470 = 22 replaces the value that --lives single gave with the one --lives joint gives, before
  // 4305 is asked about. gridtype 4 has to stand before the 6837 question that it applies to. The
  // first row's premium of 0 and the index factor 4.5 are the faults to be found.
  const std::string script = Script("grids.txt",
                                    "4336 = 3\n"
                                    "[participant 1]\n4124 = 1\n4126 = 1\n4031 = 1\n4192 = 1\n5116 = 1\n"
                                    "4187 = \"Marie\"\n4188 = \"Roy\"\n4159 = 1975-04-02\n5045 = 250000\n"
                                    "[rows 4481]\n4917=0 4918=0\n4917=500 4918=0\n"
                                    "[proposal]\n"
                                    "4476 = 2\n4470 = 22\n"
                                    "available 4305\n"
                                    "typecode 4918 1 2 4\n"
                                    "gridtype 4\ntypecode 6837 4 1\n"
                                    "6549 = 4.5\n"
                                    "validate 6549\n"
                                    "validate\n");
  const Result r = Run("new --lives single " + script);
  ASSERT_EQ(r.status, 4) << Err() << r.out;
  EXPECT_NE(r.out.find("available.4305=1\n"), std::string::npos) << r.out;
  // A solve-for is chosen: the premium grid's solve-for code is refused, as is the excluded code 4.
  EXPECT_NE(r.out.find("typecode.4918.1=0\ntypecode.4918.2=1\ntypecode.4918.4=0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("typecode.6837.4=0\ntypecode.6837.1=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("valid.6549=-4\nmessage.6549=UL0031 Valid values for Index Factor are 0 to 4. Please review.\n"),
            std::string::npos)
      << r.out;
  // Grid refusals have their own prefix, and the message names the row: Duration # 1 is the row
  // with 4917=0, not the one with 500.
  EXPECT_NE(r.out.find("grid.valid.4481=-1\ngrid.message.4481=UL0099 Duration # 1 Premium must be greater than zero. "
                       "Please review.\n"),
            std::string::npos)
      << r.out;
}

namespace {

// Covers a plain calculation and one with the input dump switched on, and checks the files the
// second leaves in the data folder.
TEST_F(Tool, CalculateRunsTheEngine) {
  const Result r = Run("new -e 'call ExpressToAdvanced' -e calculate -e 'print 4258 4220'");
  EXPECT_EQ(r.status, 0) << Err();
  EXPECT_NE(r.out.find("calculated=1\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("engine-error="), std::string::npos) << r.out;
  // Head office with the input dump: the input file is written and keyword 411 is read back from it.
  // serfscan (the program's neighbour) reports on it; its console output is not the tool's.
  const Result ho =
      Run("new --head-office -e 'call ExpressToAdvanced' -e '1017 = 1' -e '1196 = \"Test case\"' -e calculate");
  EXPECT_EQ(ho.status, 0) << Err();
  // An exact match, so anything the engine or serfscan wrote to the tool's output would fail here.
  EXPECT_EQ(ho.out, "ExpressToAdvanced=1\ncalculated=1\n");
  EXPECT_TRUE(std::ifstream(path_ + "/data/LUMIVEST.SRF").good());
  // The report takes its file name from the text put in 1196, with .txt added; the two must be
  // changed together.
  std::ifstream report(path_ + "/data/Test case.txt");
  std::string title;
  std::getline(report, title);
  // getline removes the newline but leaves the carriage return, so the expected title has to end
  // with it.
  EXPECT_EQ(title, "UNIVERSAL LIFE - ENGINE INPUT\r");  // the report has Windows line ends
  EXPECT_TRUE(std::ifstream(path_ + "/data/LUMIVEST.SRX").good());
}

// Checks that results are present and not zero instead of fixing amounts. The searches for an
// empty 4444 and a zero 5509 prove something because a search beside each has already found that
// line in the output.
TEST_F(Tool, CalculateReadsTheResultsBack) {
  const Result r = Run("new -e 'call ExpressToAdvanced' -e calculate -e 'print 4444 4259' -e 'print participant.1.5509'");
  EXPECT_EQ(r.status, 0) << Err();
  EXPECT_NE(r.out.find("calculated=1\n4444="), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("4444=\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("4259=0\n"), std::string::npos) << r.out;
  // The base coverage's modal premium.
  EXPECT_NE(r.out.find("participant.1.5509="), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("participant.1.5509=0\n"), std::string::npos) << r.out;
}

TEST_F(Tool, ImportsStartFromTheFile) {
  // This run writes the keyword file that the import reads, which needs 1017 = 1. It is an ASSERT
  // because nothing below makes sense without the file.
  ASSERT_EQ(Run("new -e 'call ExpressToAdvanced' -e '1017 = 1' -e calculate").status, 0) << Err();
  const Result r = Run("import-didu " + path_ + "/data/LUMIVEST.SRF -e 'print 4470 1197 count.participants'");
  EXPECT_EQ(r.status, 0) << Err();
  EXPECT_EQ(r.out, "4470=21\n1197=4\ncount.participants=1\n");
  const std::string bad = Script("bad.SRF", "not a keyword file\n");
  const Result refused = Run("import-didu " + bad + " -e 'save'");
  EXPECT_EQ(refused.status, 1);
  // A successful save would print a saved= line, so empty output shows that the run ended before
  // its -e line.
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(Err().find("not a universal-life keyword file"), std::string::npos) << Err();
  EXPECT_EQ(Run("import " + bad).status, 1);
  // A file that cannot be imported gives 1, as above; leaving the file name out is a usage error
  // and gives 2.
  EXPECT_EQ(Run("import").status, 2);
}

// Both calls share one run, so the second line also shows that no flag is carried over: the five
// 1s that end the first answer are all 0 in the second.
TEST_F(Tool, RequirementFlags) {
  const Result r = Run("new -e 'call adaptor.SetRequirementFlags 53 2000001 0' "
                       "-e 'call adaptor.SetRequirementFlags 43 100000 1'");
  EXPECT_EQ(r.status, 0) << Err();
  EXPECT_EQ(r.out,
            "adaptor.SetRequirementFlags 53 2000001 0=1 0 0 0 0 0 1 1 1 1 1\n"
            "adaptor.SetRequirementFlags 43 100000 1=1 1 0 0 0 0 0 0 0 0 0\n");
}

}  // namespace
