// The rates a calculation and its trials read, through a reader that records every read.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>

#include "LifeFixture.h"
#include "TrialResults.h"

namespace lftest {
namespace {

// Fixture for tests that run a set-up and one or more trials, then check two things: numbers in
// the engine state, and the entries the recorder logged. Entries are searched by their opening
// text, such as "open ", "close " or "read ", or by table name through Reads(), which gives the
// key of each read in order. Persons and coverages go into st_ before Run().
class Rates : public LifeTest {
 protected:
  // The set-up of a calculation of the product, then one trial of 30 years.
  EngineState& Run(int code, double face = 250000) {
    // The engine is made first, then the face goes into the policy, because set-up works from the
    // finished store. The same face is handed to the trial, so policy and trial agree.
    Engine(code);
    st_.Policy(face);
    SetUpOnly(st_);
    Trial t(30, {face});
    CalcTrial(S(), t.block);
    return S();
  }
  void TearDown() override {
    // Run() leaves the engine state in use after the test body, so its store pointer is cleared
    // before the base class tears down. The handle test keeps S() from being used when no module
    // is loaded.
    if (chain_.modules[0].handle) S().didu = nullptr;
    LifeTest::TearDown();
  }
  void Joint(int type = 2) {
    // A policy record is added only when there is none, so Joint() can be called before Run() has
    // set the face and does not make a second record.
    if (!st_.Policy()) st_.Add(kw::kPolicySC);
    SERFIO_PutInteger(st_.Policy(), kw::kJointType, type);
  }
  RateRecorder& R() { return RateRecorder::Get(); }
  Store st_;
};

constexpr const char* kRateFiles[] = {"COSTVKLF.ERF", "COMBVKLF.ERF", "MISCVKLF.ERF",
                                      "ETPVKLF.ERF",  "MTATVKLF.ERF", "MTAVKLF.ERF"};

TEST_F(Rates, EachFileIsOpenedOncePerEngineAndClosedWithItForEveryProductCode) {
  for (int code : {5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25}) {
    Store st;
    st.Person(code == 15 ? 8 : 40);
    st.Policy(100000);
    Engine(code);
    // The log is emptied after the engine is made and before the first set-up, so the one open
    // expected per file has to come from the calculations themselves.
    R().Reset();
    S().didu = st.s;
    MainCalculation(S(), st.s);
    Trial t(20, {100000});
    CalcTrial(S(), t.block);
    const size_t firstTrial = R().log.size();
    CalcTrial(S(), t.block);
    MainCalculation(S(), st.s);
    // st lives only for this pass of the loop, so the engine must let go of it before it is
    // destroyed. The files are still open here; their single close is expected only after
    // Release().
    S().didu = nullptr;
    for (const char* file : kRateFiles) {
      EXPECT_EQ(R().Count(std::string("open ") + file), 1) << code << " " << file;
      EXPECT_EQ(R().Count(std::string("close ") + file), 0) << code << " " << file;
    }
    // A reader whose reads are not kept is asked again by every trial.
    EXPECT_GT(R().log.size(), firstTrial) << code;
    EXPECT_EQ(R().Count("read ? "), 0) << code;
    Release();
    for (const char* file : kRateFiles) EXPECT_EQ(R().Count(std::string("close ") + file), 1) << code << " " << file;
  }
}

// Every value of the result records (subclasses 5 and 258) of a store, in order.
std::vector<double> ResultValues(const Store& st) {
  std::vector<double> out;
  auto record = [&](int sc, const int* keywords, size_t count) {
    // Instances are numbered from 1, so the last one is k equal to the count.
    for (int k = 1; k <= SERFPEEK_NumSubClasses(st.s, sc); ++k) {
      HSCINSTANCE r = st.At(sc, k);
      for (size_t i = 0; i < count; ++i) {
        HVector v = SERFIO_GetVector(r, keywords[i]);
        // The length goes in before the values, so two results with the same numbers split
        // differently between vectors do not compare equal. A vector of three values adds 3 and
        // then the three; an empty one adds 0, and a missing one adds -1.
        out.push_back(v ? v->CountUsed : -1);
        for (INT j = 0; v && j < v->CountUsed; ++j) out.push_back(v->Values[j]);
      }
    }
  };
  record(kw::kResultSC, kSummaryVectors, kSummaryVectorCount);
  record(kw::kDetailSC, kDetailVectors, kDetailVectorCount);
  return out;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  // The sizes are compared first, which keeps memcmp inside both arrays. Comparing bytes is
  // stricter than ==: 0.0 and -0.0 differ, and no rounding tolerance is allowed.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST_F(Rates, KeptReadsAreAskedOnceAndChangeNoResult) {
  R().real = true;
  for (const auto& [name, code] : {std::pair{"LFKRV", 5}, {"LFTERM", 9}, {"LFJOINT", 8}, {"LFCI", 11}, {"LFWL", 18}}) {
    // The results with every read asked of the files.
    Engine(code);
    Store plain;
    ASSERT_NE(DIDU_ReadDIDUFile(plain.s, (SampleData() + name + ".SRF").c_str()), nullptr);
    Calculate(plain);
    const std::vector<double> expected = ResultValues(plain);
    // Without a lower limit on the size, two empty results would compare equal and the test would
    // prove nothing.
    ASSERT_GT(expected.size(), 1000u) << name;

    Engine(code, kHosted, &RateRecorder::KeepingReader());
    R().log.clear();
    // Pass 0 fills the reader's copies and must show more than 20 reads. The log is cleared only
    // after that pass, so the counts checked below the loop belong to pass 1 alone.
    for (int pass = 0; pass < 2; ++pass) {
      Store kept;
      ASSERT_NE(DIDU_ReadDIDUFile(kept.s, (SampleData() + name + ".SRF").c_str()), nullptr);
      Calculate(kept);
      EXPECT_TRUE(SameBits(ResultValues(kept), expected)) << name << " pass " << pass;
      if (pass == 0) {
        EXPECT_GT(R().Count("read "), 20) << name;
        R().log.clear();
      }
    }
    // The second calculation opened and read nothing: its trials and its set-up were answered from the copies.
    EXPECT_EQ(R().Count("read "), 0) << name;
    EXPECT_EQ(R().Count("open "), 0) << name;
    S().didu = nullptr;
  }
}

TEST_F(Rates, ARateFileChangedOnDiskIsOpenedAndReadAgain) {
  // The sample rates in a folder of the test's own, their times well in the past.
  const std::string folder = Path("rates");
  std::filesystem::copy(SampleRates(), folder);
  // All files get the same time, one hour back. The later change adds one minute, which gives a
  // time that differs from the others and is still in the past.
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::last_write_time(entry.path(), past);
  WriteMainIni("Rates=" + folder + "/\nDATAPATH=" + dir_ + "/data/\n");
  R().real = true;
  Engine(5, kHosted, &RateRecorder::KeepingReader());
  // Each call builds its own store and copies the result values out before the store goes, so runs
  // can be compared later. The engine is kept between calls, and with it the reader's copies.
  auto calculate = [&] {
    Store st;
    EXPECT_NE(DIDU_ReadDIDUFile(st.s, (SampleData() + "LFKRV.SRF").c_str()), nullptr);
    Calculate(st);
    S().didu = nullptr;
    return ResultValues(st);
  };
  const std::vector<double> first = calculate();
  R().log.clear();
  EXPECT_TRUE(SameBits(calculate(), first));
  EXPECT_EQ(R().Count("open "), 0);

  // A new time on one file: that file alone is opened again and its reads asked again.
  std::filesystem::last_write_time(folder + "/COSTVKLF.ERF", past + std::chrono::minutes(1));
  R().log.clear();
  // Only the file's time changed, not its content, so the results must stay the same bit for bit
  // although its rates are read afresh.
  EXPECT_TRUE(SameBits(calculate(), first));
  EXPECT_EQ(R().Count("close COSTVKLF.ERF"), 1);
  EXPECT_EQ(R().Count("open COSTVKLF.ERF"), 1);
  EXPECT_EQ(R().Count("open "), 1);
  EXPECT_GT(R().Count("read COSTVKLF.ERF "), 0);
  // The difference is the number of reads from other files. Zero means their copies were still
  // used.
  EXPECT_EQ(R().Count("read ") - R().Count("read COSTVKLF.ERF "), 0);
}

TEST_F(Rates, CodesFiveToSevenChooseTheirFeeByTheFaceBandInEveryTrial) {
  struct Case {
    int code;
    double face;
    bool special, waived;
    // The limit itself belongs to the lower fee: 99999.99 pays 90 and 100000 pays 60. With special
    // terms the factor of 150 is a percentage, so 90 becomes 135 and 60 becomes 90. A waived fee
    // is 0 even with special terms. Code 5 has 60 in both places, so its face does not matter.
    double fee;
  } const cases[] = {
      {6, 99999.99, false, false, 90}, {6, 100000, false, false, 60}, {7, 250000, false, false, 60},
      {7, 50000, false, false, 90},    {6, 50000, true, false, 135},  {6, 250000, true, false, 90},
      {7, 50000, false, true, 0},      {6, 250000, true, true, 0},    {5, 50000, false, false, 60},
  };
  for (const Case& c : cases) {
    Store st;
    st.Person(40);
    st.Policy(c.face);
    HSCINSTANCE policy = st.Policy();
    SERFIO_PutBoolType(policy, kw::kSpecialTerms, c.special);
    // The factor is stored in every case, including those without special terms, which shows that
    // it has no effect until that flag is set.
    SERFIO_PutRealNum(policy, kw::kFeeFactor, 150);
    SERFIO_PutBoolType(policy, kw::kWaiveFee, c.waived);
    Engine(c.code);
    SetUpOnly(st);
    // The sample products carry the two fees and the band limit.
    EXPECT_DOUBLE_EQ(S().productReals[0], 60) << c.code;
    EXPECT_DOUBLE_EQ(S().productReals[1], c.code == 5 ? 60 : 90) << c.code;
    EXPECT_DOUBLE_EQ(S().productReals[2], 100000) << c.code;
    // The second trial shows that the fee is worked out afresh. If it were scaled from the last
    // result, 135 would turn into 202.5.
    for (int trial = 0; trial < 2; ++trial) {
      Trial t(20, {c.face});
      CalcTrial(S(), t.block);
      EXPECT_DOUBLE_EQ(S().policyFee, c.fee) << c.code << " " << c.face << " " << c.special << c.waived;
    }
    S().didu = nullptr;
  }
}

TEST_F(Rates, TheBasePremiumTableByProductCode) {
  struct Case {
    int code;
    const char* table;
    const char* read;
  } const cases[] = {
      {5, "KRV99_PRE", "40 1 2 1 3 x1"},        {6, "KRV20_PRE", "40 1 2 1 2 x1"},
      {8, "TRM20_PRE", "40 1 3 1 1 x44"},       {9, "TRM10_PRE", "40 1 3 1 1 x44"},
      {10, "TRM65_PRE", "40 1 2 1 1 x1"},       {11, "CI_TERM10_PRE_A", "40 1 2 1 2 x34"},
      {12, "CI_TERM75A_PRE_A", "40 1 2 1 2 x1"}, {14, "CI_TERM100_PRE_A", "40 1 2 1 2 x1"},
  };
  for (const Case& c : cases) {
    R().Reset();
    Store st;
    st.Person(40);
    st.Policy(150000);
    Engine(c.code);
    S().didu = st.s;
    MainCalculation(S(), st.s);
    Trial t(20, {150000});
    CalcTrial(S(), t.block);
    S().didu = nullptr;
    // Comparing with a list of one entry also checks the number of reads: set-up and trial
    // together may ask for the base premium only once.
    EXPECT_EQ(R().Reads(c.table), std::vector<std::string>{c.read}) << c.code;
  }
}

TEST_F(Rates, Code17JointLivesOfEqualAgeAndSexTakeTheSmokersReturnOfPremium) {
  // Age and sex are equal, so only the smoker code separates the lives. It is the third number of
  // a key: the premium reads below carry 2 and then 1, in the order the lives were added, while
  // both return-of-premium reads carry 1.
  st_.Person(50, 101, false, false);  // smoker code 2
  st_.Person(50, 101, false, true);   // smoker code 1
  Joint();
  SERFIO_PutInteger(st_.Policy(), kw::kReturnFlags, 16384);
  Run(17);
  // The rates and again into the second copies.
  EXPECT_EQ(R().Reads("ROP_SURRENDER_TERM65"), (std::vector<std::string>{"50 1 1 1 1 x15", "50 1 1 1 1 x15"}));
  EXPECT_EQ(R().Reads("CI_TERM65_COMM_A"), (std::vector<std::string>{"1 1 1 1 1 x15", "1 1 1 2 1 x15"}));
  // The two lives' premiums apart, and the joint factor at the older age.
  EXPECT_EQ(R().Reads("CI_TERM65_PRE_A"), (std::vector<std::string>{"50 1 2 1 2 x15", "50 1 1 1 2 x15"}));
  EXPECT_EQ(R().Reads("CI_JOINT_FACTOR"), std::vector<std::string>{"50 1 1 1 1 x1"});
}

TEST_F(Rates, Code18BelowTwentyFiveThousandPaysTwiceTheFeeInEveryTrial) {
  st_.Person(40);
  EngineState& s = Run(18, 20000);
  EXPECT_DOUBLE_EQ(s.policyFee, 120);
  // With the trial inside Run() this makes three. A fee doubled from its own last value would have
  // gone from 120 to 240 and 480.
  Trial t(30, {20000});
  CalcTrial(s, t.block);
  CalcTrial(s, t.block);
  EXPECT_DOUBLE_EQ(s.policyFee, 120);
}

TEST_F(Rates, WholeLifeSeriesAreCutAt102Years) {
  st_.Person(0);
  EngineState& s = Run(18, 100000);
  // The 7 is what WholeLifeCoverage gives for code 18, the 3 is the whole life band of a face of
  // 100000, and the last argument is the age.
  NLF::Series premiums = s.productData->GetWLPremiums(7, 1, 2, 3, 0);
  // The series must be longer than 102 values, or the cut would not be tested.
  ASSERT_GT(premiums.count, 102);
  // The rate block counts years from 1 and the series from 0, so year 102 holds values[101] and
  // entry 0 stays 0.
  EXPECT_DOUBLE_EQ(s.rateBlock->basePremium[102], premiums.values[101]);
  EXPECT_DOUBLE_EQ(s.rateBlock->basePremium[0], 0);
  // A shorter series leaves the later years at 0.
  Store older;
  older.Person(80);
  older.Policy(100000);
  Engine(18);
  S().didu = older.s;
  MainCalculation(S(), older.s);
  Trial t(30, {100000});
  CalcTrial(S(), t.block);
  const NLF::Series csv = S().productData->GetWLCsv(7, 1, 2, 3, 80);
  // From age 80 the series has 40 values, which fill years 1 to 40; year 41 is the first one left
  // at 0.
  EXPECT_EQ(csv.count, 40);
  EXPECT_GT(S().rateBlock->cashValue[40], 0);
  EXPECT_DOUBLE_EQ(S().rateBlock->cashValue[41], 0);
  S().didu = nullptr;
}

TEST_F(Rates, TermRidersOfKindThreeAndJointRiders) {
  st_.Person(40);
  st_.Person(38, 101, true);
  Joint();
  st_.Coverage(18, 1, 100000, 3);          // level term to 65
  HSCINSTANCE j = st_.Coverage(18, 2, 300000, 257);  // joint 20-year
  SERFIO_PutInteger(j, kw::kRiderOption, 4);
  // The 44 stored here appears in none of the keys expected below: the joint rider's reads carry
  // 38, the age of the second life.
  SERFIO_PutInteger(st_.Policy(), kw::kRiderPairAge, 44);
  Run(8);
  EXPECT_EQ(R().Reads("TRM65_PRE"), std::vector<std::string>{"40 1 2 1 1 x1"});
  EXPECT_EQ(R().Reads("PT65COMM"), std::vector<std::string>{"40 1 1 1 1 x24"});
  // The joint rider: premiums at its own age, sex and option; ETP and MTAR at the pair's age with sex and risk 1.
  auto has = [&](const char* table, const std::string& read) {
    const auto reads = R().Reads(table);
    return std::find(reads.begin(), reads.end(), read) != reads.end();
  };
  EXPECT_TRUE(has("TRM20_PRE", "38 2 4 1 2 x10"));
  EXPECT_EQ(S().value812, 38);  // the rider pair's principal life
  EXPECT_TRUE(has("TRM20_ETP_JOINT", "38 1 1 1 1 x10"));
  EXPECT_TRUE(has("TRM20_MTA_JOINT", "38 1 1 1 2 x10"));
  EXPECT_TRUE(has("T20_JOINT_FACTOR", "38 1 1 1 1 x1"));
  // The base plan's own joint reads at the older life's age.
  EXPECT_TRUE(has("TRM20_ETP_JOINT", "40 1 1 1 1 x45"));
  // The kind-3 rider's one rate in every premium year.
  const RiderRecord& level = *S().baseRiders[0];
  for (int y = 1; y <= level.yearsPremium; ++y) EXPECT_DOUBLE_EQ(level.premium[y], level.premium[1]) << y;
}

TEST_F(Rates, AOneYearWaiverSlotReadsNoRates) {
  st_.Person(40);
  st_.Person(64, 102);
  st_.Coverage(20, 2, 0, 3);
  EngineState& s = Run(9);
  // The slot is still filled with its single year, and the store gets a message carrying the
  // life's age of 64; only the rate reads are left out.
  EXPECT_EQ(s.waivers[0].years, 1);
  EXPECT_TRUE(R().Reads("OWPTM_PRE").empty());
  EXPECT_TRUE(R().Reads("OWP_PRE").empty());
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2287 64 55"});
}

TEST_F(Rates, CriticalIllnessFlagsTwoFillTheRatesTwoPlus2048KeepThem) {
  st_.Person(40);
  st_.Coverage(28, 1, 50000, 2);
  st_.Coverage(28, 1, 50000, 2 + 2048);
  EngineState& s = Run(11);
  ASSERT_EQ(s.baseCICount, 2);
  const CIRiderRecord& filled = *s.baseCI[0];
  const CIRiderRecord& kept = *s.baseCI[1];
  // Both ends count: ages 40 to 74 make 35 years. The loop below starts at year 2 because year 1
  // is the value the others are compared with.
  EXPECT_EQ(filled.yearsCover, 74 - 40 + 1);
  for (int y = 2; y <= filled.yearsCover; ++y) EXPECT_DOUBLE_EQ(filled.premium[y], filled.premium[1]) << y;
  EXPECT_NE(kept.premium[2], kept.premium[1]);
  // The A tables for a rider without 512 or 2048, the plain ones with 2048.
  EXPECT_EQ(R().Reads("CI_TERM75A_PRE_A"), std::vector<std::string>{"40 1 2 1 1 x34"});
  EXPECT_EQ(R().Reads("CI_TERM75A_PRE"), std::vector<std::string>{"40 1 2 1 1 x34"});
  EXPECT_TRUE(R().Reads("XNCPI2").size() > 0);  // the base life's NCPI from the table
}

TEST_F(Rates, TheNcpiSwitchTakesTermAndChildRidersFactorsFromTheTaxLayer) {
  st_.Person(40);
  st_.Person(6, 107);
  st_.Coverage(18, 1, 100000, 2);
  st_.Coverage(3, 2, 10000, 1);
  st_.Add(kw::kPolicySC);
  SERFIO_PutBoolType(st_.Policy(), kw::kNcpiSwitch, 1);
  Run(9);
  EXPECT_TRUE(R().Reads("XNCPI2").empty());
  SERFIO_PutBoolType(st_.Policy(), kw::kNcpiSwitch, 0);
  // The log is emptied between the runs, so the count below belongs to the run with the switch
  // off.
  R().Reset();
  // Ages 40 to 90 give 1 + 50 reads for the base life and again for the term rider; the child of 6
  // gives 1 + 84. That makes 187.
  Run(9);
  // The base life, the term rider and the child rider: 16 values and one read per later age to 90.
  EXPECT_EQ(R().Reads("XNCPI2").size(), (1 + 50) + (1 + 50) + (1 + 84));
}

TEST_F(Rates, AKindFourJointRiderOfCode6ReadsItsOwnSurvivorTable) {
  st_.Person(45);
  st_.Person(42, 101, true);
  Joint(2);
  st_.Coverage(18, 1, 100000, 4);
  EngineState& s = Run(6);
  ASSERT_NE(s.jointRider, nullptr);
  EXPECT_EQ(R().Reads("S6520_PRE").size(), 1u);
  EXPECT_TRUE(R().Reads("SIB65_PRE").empty());
  // Any other code reads the plain survivor table.
  Store other;
  other.Person(45);
  other.Person(42, 101, true);
  // Joint() works on st_ only, so the same joint set-up is written out by hand for this second
  // store.
  other.Add(kw::kPolicySC);
  SERFIO_PutInteger(other.Policy(), kw::kJointType, 2);
  other.Coverage(18, 1, 100000, 4);
  other.Policy(250000);
  // The read of S6520_PRE by code 6 must leave the log first, or the check that code 5 does not
  // touch that table would fail.
  R().Reset();
  Engine(5);
  S().didu = other.s;
  MainCalculation(S(), other.s);
  S().didu = nullptr;
  EXPECT_EQ(R().Reads("SIB65_PRE").size(), 1u);
  EXPECT_TRUE(R().Reads("S6520_PRE").empty());
}

TEST_F(Rates, AmountBands) {
  struct Case {
    double face;
    // Each limit belongs to the band above it: 24999.5 is band 1 and 25000 is band 2 for code 5
    // and whole life. At 1000000 code 5 moves on to 6, while whole life stays at 5.
    int code5, wholeLife, term, ci;
  } const cases[] = {{24999.5, 1, 1, 1, 1}, {25000, 2, 2, 1, 1},     {99999, 2, 2, 1, 1},
                     {100000, 3, 3, 1, 2},  {500000, 5, 5, 3, 2},    {1000000, 6, 5, 4, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(BandCode5(c.face), c.code5) << c.face;
    EXPECT_EQ(BandWholeLife(c.face), c.wholeLife) << c.face;
    EXPECT_EQ(BandTerm(c.face), c.term) << c.face;
    EXPECT_EQ(BandCI(c.face), c.ci) << c.face;
  }
  EXPECT_EQ(BandCode67(250000), 3);
  EXPECT_EQ(WholeLifeCoverage(18), 7);
  EXPECT_EQ(WholeLifeCoverage(21), 0);
  EXPECT_EQ(WholeLifeCoverage(25), 4);
  // Code 17 gives -1, not 0, because 0 is a real answer, as for code 21.
  EXPECT_EQ(WholeLifeCoverage(17), -1);
}

TEST_F(Rates, TheCode5CommissionKeyFollowsAgeAndFace) {
  struct Case {
    int age;
    double face;
    // The fourth number turns to 2 when either the face reaches 1000000 or the age reaches 66;
    // 999999 and 65 sit just below. The number after x is 99 less the age in these cases: 59 at
    // 40, 34 at 65 and 33 at 66.
    const char* read;
  } const cases[] = {{40, 1000000, "1 1 1 2 1 x59"}, {40, 999999, "1 1 1 1 1 x59"}, {66, 100000, "1 1 1 2 1 x33"},
                     {65, 100000, "1 1 1 1 1 x34"}};
  for (const Case& c : cases) {
    R().Reset();
    Store st;
    st.Person(c.age);
    st.Policy(c.face);
    Engine(5);
    S().didu = st.s;
    MainCalculation(S(), st.s);
    Trial t(20, {c.face});
    CalcTrial(S(), t.block);
    S().didu = nullptr;
    // Only the last read of the table is compared, so earlier reads of it do not matter here.
    EXPECT_EQ(R().Reads("KRV_COMM").back(), c.read) << c.face;
  }
}

}  // namespace
}  // namespace lftest
