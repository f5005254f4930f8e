// The sample life proposals on the sample installation's files: through the built plug-in, through a reader
// that records every read of the rate files, and through calcrun.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "LifeFixture.h"

namespace lftest {
namespace {

// Runs the sample proposals by three routes: the plug-in's Mod_ calls, the engine inside the test
// with a recorder on its rate reads, and the calcrun program as a child process. Most tests loop
// over kSamples, which pairs each file name with its product code and some tables it must read,
// and load the file into a Store through Read. They check mainly that runs finish without errors
// or message boxes and that the coverages are set up; the KRV deposit solve is also checked by its
// amounts.
struct Sample {
  const char* name;
  int code;
  std::vector<const char*> tables;  // some of the tables its calculation reads
};
// The table lists need not be complete: a listed table that is not read fails the test, an
// unlisted one does not. Each name also serves as the stem of the input and output files.
const Sample kSamples[] = {
    {"LFKRV", 5, {"KRV99_PRE", "KRV99_CSV", "KRV99_RPU", "KRV_COMM", "KRV99_MTA", "KRV99_ETP", "ADB_PRE", "OWP_PRE"}},
    {"LFTERM", 9, {"TRM10_PRE", "TRM10_MTA", "TRM10_ETP", "PT10COMM", "XNCPI2"}},
    {"LFJOINT", 8, {"TRM20_PRE", "TRM20_MTA_JOINT", "TRM20_ETP_JOINT", "T20_JOINT_FACTOR", "TRM10_PRE", "PT10COMM"}},
    {"LFCI", 11, {"CI_TERM10_PRE_A", "CI_TERM10_COMM_A", "ROP_SURRENDER_TERM10", "ROP_SURRENDER_FACTOR_TERM10",
                  "CI_SCENARIO_RATES", "CI_TERM10_ETP"}},
    {"LFWL", 18, {"CPR_PRE", "CPR_COM2", "CPR_ETP", "CPR_MTA"}},
};

class SampleProposals : public LifeTest {
 protected:
  // A store on the engine's banks holding the sample proposal.
  void Read(Store& st, const char* name) {
    // A failed ASSERT leaves only this helper; the calling test goes on with the store as it is.
    ASSERT_NE(DIDU_ReadDIDUFile(st.s, (SampleData() + name + ".SRF").c_str()), nullptr) << name;
  }
};

TEST_F(SampleProposals, EveryProposalCalculatesThroughThePluginWithoutABox) {
  for (const Sample& sample : kSamples) {
    Store st;
    Read(st, sample.name);
    ModChain* chain = Mod_Initialize(0, "lifecalc.DLL", sample.code, MOD_NO_PARENTS, 0, 0);
    ASSERT_NE(chain, nullptr);
    Mod_CalculateValues(chain, st.s);
    // One result instance is expected for each solve instance. This and the errors are read before
    // Mod_DestroyResults.
    EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), SERFPEEK_NumSubClasses(st.s, kw::kSolveSC));
    EXPECT_TRUE(st.Errors().empty()) << sample.name << ": " << (st.Errors().empty() ? "" : st.Errors()[0]);
    Mod_DestroyResults(chain, st.s);
    Mod_Deinitialize(chain);
    // Checked after the chain is closed, so a box raised during the clean-up counts too. The
    // message is built only on failure, when there is a first box to show.
    EXPECT_TRUE(Boxes().empty()) << sample.name << ": " << Boxes()[0];
  }
}

TEST_F(SampleProposals, TheSampleRateFilesHoldEveryTableTheirCalculationsRead) {
  for (const Sample& sample : kSamples) {
    // The log is emptied for each sample; otherwise tables read for an earlier one would satisfy
    // the checks of the next.
    RateRecorder::Get().Reset();
    RateRecorder::Get().real = true;
    Store st;
    Read(st, sample.name);
    Engine(sample.code);
    Calculate(st);
    S().didu = nullptr;
    const auto& log = RateRecorder::Get().log;
    int reads = 0;
    for (const std::string& line : log) {
      // rfind with position 0 tests for a prefix, so other kinds of log line are skipped and not
      // counted.
      if (line.rfind("read ", 0) != 0) continue;
      ++reads;
      EXPECT_NE(line.find(" = 0"), std::string::npos) << sample.name << ": " << line;
    }
    // Keeps the loop above from passing on an empty or nearly empty log.
    EXPECT_GT(reads, 20) << sample.name;
    const auto tables = RateRecorder::Get().Tables();
    for (const char* table : sample.tables) EXPECT_TRUE(tables.count(table)) << sample.name << " " << table;
    EXPECT_TRUE(Boxes().empty()) << sample.name << ": " << Boxes()[0];
  }
}

TEST_F(SampleProposals, EachProposalHoldsOnePolicyAndOneDepositInstance) {
  for (const Sample& sample : kSamples) {
    // No engine is started: this looks at the contents of the files alone.
    Store st;
    Read(st, sample.name);
    EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kPolicySC), 1) << sample.name;
    EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kDepositSC), 1) << sample.name;
  }
}

TEST_F(SampleProposals, TheSampleCoveragesAreSetUp) {
  Store krv;
  Read(krv, "LFKRV");
  Engine(5);
  SetUpOnly(krv);
  EXPECT_EQ(S().adb[0].active, 1);
  EXPECT_EQ(S().hasWaiver, 1);
  EXPECT_EQ(S().waivers[0].form, 3);
  EXPECT_GT(S().adb[0].rate, 0);
  EXPECT_GT(S().commissionBlock->baseCommission[1], 0);
  // The next set-up uses another store, so the pointer is cleared between the parts of this test.
  S().didu = nullptr;

  Store joint;
  Read(joint, "LFJOINT");
  Engine(8);
  SetUpOnly(joint);
  EXPECT_EQ(S().joint, 1);
  EXPECT_EQ(S().paymentsPerYear, 12);
  ASSERT_EQ(S().baseRiderCount, 1);
  EXPECT_EQ(S().baseRiders[0]->kind, 2);
  EXPECT_GT(S().baseRiders[0]->premium[1], 0);
  S().didu = nullptr;

  Store ci;
  Read(ci, "LFCI");
  Engine(11);
  SetUpOnly(ci);
  ASSERT_EQ(S().baseCICount, 1);
  EXPECT_GT(S().baseCI[0]->premium[1], 0);
  // The end is exclusive, as in the rules model, which charges a rider while the year is below
  // yearsCover: 11 means years 1 to 10.
  EXPECT_EQ(S().baseCI[0]->yearsCover, 11);
  S().didu = nullptr;

  Store wl;
  Read(wl, "LFWL");
  Engine(18);
  SetUpOnly(wl);
  // The other samples are checked straight after the set-up; here a trial runs before the GIB
  // rates, base premiums and cash values are read.
  Trial t(30, {100000});
  CalcTrial(S(), t.block);
  EXPECT_EQ(S().gib[0].active, 1);
  EXPECT_GT(S().gib[0].rates[1], 0);  // from liferates
  EXPECT_EQ(S().childRiderCount, 1);
  EXPECT_GT(S().rateBlock->basePremium[1], 0);
  EXPECT_GT(S().rateBlock->cashValue[10], 0);
  EXPECT_DOUBLE_EQ(S().rateBlock->etp[50], 1000);
  S().didu = nullptr;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SampleProposals, TheKrvDepositSolveBuildsTheAccountToItsGoalAndPaysItOut) {
  Store st;
  Read(st, "LFKRV");
  RateRecorder::Get().real = true;
  Engine(5);
  Calculate(st);
  HSCINSTANCE r = st.At(kw::kResultSC);
  ASSERT_NE(r, nullptr);
  // Takes years counted from 1, as the comments below do; entry 0 of a vector is year 1.
  auto at = [&](int kw, int year) { return VecLLGetValI(SERFIO_GetVector(r, kw), year - 1); };
  // A level deposit below the schedule's 2,000 for ten years, none after.
  const double deposit = at(244, 1);
  EXPECT_GT(deposit, 1000);
  // The bounds leave the exact amount to the solve: it must be a real deposit, yet less than the
  // schedule's.
  EXPECT_LT(deposit, 2000);
  for (int y = 2; y <= 10; ++y) EXPECT_DOUBLE_EQ(at(244, y), deposit) << y;
  EXPECT_DOUBLE_EQ(at(244, 11), 0);
  // Goal A: 30,000 in the account at the end of year 20; level withdrawals in years 21 to 30 empty it.
  EXPECT_NEAR(at(102, 20), 30000, 1);
  const double withdrawal = at(235, 21);
  EXPECT_GT(withdrawal, 0);
  for (int y = 22; y <= 30; ++y) EXPECT_DOUBLE_EQ(at(235, y), withdrawal) << y;
  // Years 20 and 31 lie just outside the withdrawal period, so a period shifted by a year at
  // either end fails.
  EXPECT_DOUBLE_EQ(at(235, 20), 0);
  EXPECT_DOUBLE_EQ(at(235, 31), 0);
  EXPECT_NEAR(at(102, 30), 0, 1);
  EXPECT_TRUE(st.Errors().empty());
  S().didu = nullptr;
}

// ---- calcrun

struct RunResult {
  // The program's exit status, or -1 if it could not be started or did not exit normally.
  int status;
  std::string out;
};
RunResult CalcRun(const std::string& arguments) {
  // Only standard output is captured. The shell splits the arguments at blanks.
  const std::string command = std::string(PLN_CALCRUN) + " " + arguments + " 2>/dev/null";
  RunResult r{-1, ""};
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, p)) r.out += buffer;
  // pclose waits for the program and returns a wait status, not the exit status, which has to be
  // extracted from it.
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST_F(SampleProposals, CalcrunRunsEverySampleAndAnswersByItsExitStatus) {
  for (const Sample& sample : kSamples) {
    const RunResult r = CalcRun("lifecalc -p " + std::to_string(sample.code) + " -k 1:1:115 -k 5:9:244 " + SampleData() +
                          sample.name + ".SRF " + Path(std::string(sample.name) + ".SRX"));
    EXPECT_EQ(r.status, 0) << sample.name << "\n" << r.out;
    // The leading newline ties the match to the start of a line. The first key must be answered
    // with a line of its own, the second with "none".
    EXPECT_NE(r.out.find("\n1:1:115 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n5:9:244 none\n"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(Path(std::string(sample.name) + ".SRX")));
  }
  // The numbered form, and the universal-life engine with its default product code.
  RunResult r = CalcRun("lifecalc -n -p 9 " + SampleData() + "LFTERM.SRF " + Path("N.SRX"));
  EXPECT_EQ(r.status, 0);
  // No -p is given, so product 21 in the output below must come from the program itself.
  r = CalcRun("ulcalc " + SampleData() + "ULSAMPLE.SRF " + Path("U.SRX"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("engine ulcalc, product 21"), std::string::npos) << r.out;
  // Bad command lines, inputs that cannot be read.
  EXPECT_EQ(CalcRun("").status, 2);
  EXPECT_EQ(CalcRun("nocalc a b").status, 2);
  // A key with a letter in it is refused as a bad command line: status 2, not the 1 of an input
  // that cannot be read.
  EXPECT_EQ(CalcRun("lifecalc -k 1:x:2 a b").status, 2);
  EXPECT_EQ(CalcRun("lifecalc -p 9 " + Path("missing.SRF") + " " + Path("o.SRX")).status, 1);
}

TEST_F(SampleProposals, CalcrunListsErrorsAndBoxes) {
  Store st;
  st.Person(40);
  st.Policy(250000);
  // Flag 512 stands alone here; the riders accepted in the rules model tests combine it with 1 or
  // 8.
  st.Coverage(28, 1, 50000, 512);  // an invalid critical-illness rider: its error and its box
  DIDU_CreateDIDUFile(st.s, Path("BAD.SRF").c_str(), 3);
  const RunResult r = CalcRun("lifecalc -p 11 " + Path("BAD.SRF") + " " + Path("BAD.SRX"));
  // Status 3 sets a run that reported errors apart from a clean run (0), an unreadable input (1)
  // and a bad command line (2).
  EXPECT_EQ(r.status, 3) << r.out;
  EXPECT_NE(r.out.find("\nerror 2238 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nbox Error | Trying to process an invalid CI Rider\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace lftest
