// The sample installation's universal-life data: the engine starts on it, and every table that fixture policies
// of every kind read is in its rate files, with every cell and count the reads ask for.
#include <set>

#include "EngineFixture.h"

namespace {

using namespace ultest;

// RATEIO, with every table read and every failure noted.
struct CheckedReads {
  // The reader's callbacks are static functions with no object of their own, so they reach the
  // record through this single instance. It lives as long as the process and carries over between
  // tests unless SetUp clears it.
  static CheckedReads& Get() {
    static CheckedReads c;
    return c;
  }
  std::set<std::string> tables;
  std::vector<std::string> failures;
  // Static, so the pointer handed to the engine stays valid however long the engine keeps it.
  static const RateReader& Reader() {
    static const RateReader reader = {&Open, &Read, &Close};
    return reader;
  }

 private:
  // A failed open is noted and the null handle passed on unchanged, so the engine reacts as it
  // would without the recording.
  static HRATEFILE Open(LPCSTR folder, LPCSTR name, LPCSTR password, INT mode) {
    HRATEFILE f = RATEIO_Initialize(folder, name, password, mode);
    if (!f) Get().failures.push_back(std::string("open ") + name);
    return f;
  }
  static INT Read(HRATEFILE f, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT g1, INT g2, INT g3, INT g4,
                  INT g5, INT g6, INT count, LPVOID out) {
    // Noted before the read, so a table whose read fails still counts as asked for. The failure is
    // reported by ExpectClean, not as a table that was never read.
    Get().tables.insert(table);
    const INT status = RATEIO_Read_Table(f, kind, table, age, sex, risk, g1, g2, g3, g4, g5, g6, count, out);
    // A status other than 0 is a failure. The note gives the table, its keys up to g3, the count
    // and the status, enough to find the cell in most cases.
    if (status)
      Get().failures.push_back(std::string(table) + " " + std::to_string(age) + " " + std::to_string(sex) + " " +
                               std::to_string(risk) + " " + std::to_string(g1) + " " + std::to_string(g2) + " " +
                               std::to_string(g3) + " x" + std::to_string(count) + ": " + std::to_string(status));
    return status;
  }
  static void Close(HRATEFILE f) { RATEIO_Terminate(f); }
};

class SampleDataTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Drops the names and failures of the test before; without this, a table read only there would
    // hide one that this test no longer reaches.
    CheckedReads::Get() = CheckedReads{};
  }
  UlContext& Start(INT productCode) { return Engine(productCode, &CheckedReads::Reader()); }
  // Works out the proposal in the store and returns the live context, not a copy: the next call
  // changes what an earlier reference shows.
  UlContext& Calculate(Store& st, INT productCode) {
    // The engine is started only when none is running or the product differs, so policies of one
    // product in a row share a start, and the tables read at that start are noted once.
    if (!Chain().modules[0].handle || Cx().ProductCode != productCode) Start(productCode);
    BeginCalculation(Cx(), st.s);
    EXPECT_EQ(Cx().InputError, 0);
    return Cx();
  }
  // Adds one non-fatal failure per note and per message box, so a single run lists everything that
  // is wrong.
  void ExpectClean() {
    for (const std::string& f : CheckedReads::Get().failures) ADD_FAILURE() << f;
    for (const std::string& b : Boxes()) ADD_FAILURE() << b;
  }
};

TEST_F(SampleDataTest, TheSampleProposalLoadsItsRates) {
  Store st;
  // Fatal, because every check below needs the proposal that this file holds.
  ASSERT_NE(DIDU_ReadDIDUFile(st.s, (SampleData() + "ULSAMPLE.SRF").c_str()), nullptr);
  const UlContext& cx = Calculate(st, 21);
  // Comes before the values, so that a missing table is named ahead of the wrong numbers it leads
  // to.
  ExpectClean();
  EXPECT_EQ(cx.CoverageIssueAge[1], 45);
  EXPECT_EQ(cx.TermCount, 1);
  EXPECT_EQ(cx.AdbCount, 1);
  EXPECT_EQ(cx.WaiverCount, 1);
  EXPECT_EQ(cx.CriticalIllnessCount, 1);
  // Rates as the basis makes them: positive costs rising with age, fees, a load, bonuses and commissions.
  EXPECT_GT(cx.CoverageRate[1][1][1], 0.0);
  // The indexes are coverage, band and year: year 30 costs more than year 1, and below, band 2
  // costs less than band 1 in the same year.
  EXPECT_GT(cx.CoverageRate[1][1][30], cx.CoverageRate[1][1][1]);
  EXPECT_GT(cx.LevelRate[1][1][1], cx.CoverageRate[1][1][1]);
  EXPECT_LT(cx.CoverageRate[1][2][1], cx.CoverageRate[1][1][1]) << "a higher band costs less";
  EXPECT_EQ(cx.CoverageFee[0], 8.0);
  EXPECT_DOUBLE_EQ(cx.NetLoadFactor, 0.95);
  EXPECT_DOUBLE_EQ(cx.TargetPremiumFactor, 0.9);
  EXPECT_EQ(cx.SurrenderChargePercent[1], 100.0);
  EXPECT_EQ(cx.BonusQualifierAnnual[3], 3000.0);
  // The last index is the age, here the issue age of 45 checked above.
  EXPECT_GT(cx.Work->CommissionRate[1][1][45], 0.0);
  EXPECT_GT(cx.EtpRate[1][1], 0.0);
  EXPECT_GT(cx.TermRiders[1]->costRates[1], 0.0);
  EXPECT_GT(cx.CriticalIllnessBenefits[1]->costRates[1], 0.0);
  EXPECT_GT(cx.WaiverRiders[1]->rates[1], 0.0);
}

// The record grows over all the policies here and is compared once at the end, so each policy
// counts for the tables that no other one reaches. Taking out a rider or an option can make a
// table show up as never read.
TEST_F(SampleDataTest, EveryTableTheEngineReadsIsInTheSampleRateFiles) {
  // Single lives: each rate kind, a juvenile switching to adult rates, every rider and benefit.
  for (INT kind : {1, 2, 3}) {
    // A new store for each rate kind, so no rider or keyword stays from the policy before.
    Store st;
    SingleLifePolicy(st, 10);
    AddLife(st, 40, 103, false);
    AddLife(st, 8, 107, false, false, 5);
    SERFIO_PutInteger(st.Proposal(), kw::kAdultRatesAt18, 1);
    SERFIO_PutInteger(st.Proposal(), kw::kCoiRateKind, kind);
    SERFIO_PutInteger(st.Proposal(), kw::kCoiTermYears, 20);
    if (kind == 3) SERFIO_PutBoolType(st.Proposal(), kw::kLoanProgram, 1);
    AddRider(st, 3, 1, 1, 10000);
    AddRider(st, 3, 3, 2, 10000);
    AddRider(st, 12, 1, 0, 20000);
    AddRider(st, 20, 1, 6, 1200);
    AddRider(st, 28, 3, 0x410, 25000);
    SERFIO_PutJulian(AddRider(st, 28, 3, 0x20, 25000), kw::kCoverageEnd, Day(kPolicyYear + 12, 3, 1));
    const UlContext& cx = Calculate(st, 21);
    EXPECT_TRUE(cx.RatesSwitchAtAdultAge[1]);
    // Six riders were added and the four counts must add up to six, which shows that none was
    // dropped on input.
    EXPECT_EQ(cx.CprCepCount + cx.GibCount + cx.WaiverCount + cx.CriticalIllnessCount, 6);
    ReadTermAndCprEtp(3, Cx());
  }
  {
    Store st;
    SingleLifePolicy(st, 40);
    SERFIO_PutBoolType(st.Proposal(), kw::kRcaCommission, 1);
    // The variants share one policy. The counts below, 5 waivers, 2 terms and 10 critical-illness
    // benefits, match the three loops, so each variant was taken in.
    for (INT variant : {0, 2, 3, 4, 5}) AddRider(st, 20, 1, variant, 1200);
    AddRider(st, 1, 1, 0, 50000);
    for (INT variant : {1, 2}) {
      HSCINSTANCE term = AddRider(st, 18, 1, variant, 300000);
      SERFIO_PutInteger(term, kw::kCoverageRiskClass, 4);
      SERFIO_PutJulian(term, kw::kCoverageEnd, Day(kPolicyYear + 20, 3, 1));
    }
    for (INT options : {0x601, 0x642, 0x602, 0x604, 0x608, 0xC01, 0xC40, 0xC02, 0xC08, 0x804}) {
      HSCINSTANCE ci = AddRider(st, 28, 1, options, 150000);
      SERFIO_PutJulian(ci, kw::kCoverageEnd, Day(kPolicyYear + 10, 3, 1));
    }
    const UlContext& cx = Calculate(st, 21);
    EXPECT_EQ(cx.WaiverCount, 5);
    EXPECT_EQ(cx.TermCount, 2);
    EXPECT_EQ(cx.CriticalIllnessCount, 10);
    ReadTermAndCprEtp(5, Cx());
  }
  // Joint lives, with a joint critical-illness pair, and the multiple-life product's benefits to 65 and 70.
  for (INT product : {22, 23}) {
    // Two products with two benefits each make four joint policies. The product is the outer loop,
    // so the engine restarts only when it changes.
    for (INT benefit : {4, 5}) {
      Store st;
      AddPolicy(st);
      AddLife(st, 50);
      AddLife(st, 47, 101, false);
      SERFIO_PutInteger(st.Proposal(), kw::kCoiRateKind, 1);
      AddRider(st, 18, 1, benefit, 0);
      // The joint pair is two riders with the same options and amount, one on each life.
      AddRider(st, 28, 1, 0x740, 100000);
      AddRider(st, 28, 2, 0x740, 100000);
      const UlContext& cx = Calculate(st, product);
      EXPECT_FALSE(cx.SingleLife);
      EXPECT_GE(cx.CoverageIssueAge[1], 18);
    }
  }
  // Needed beside the comparison of names, since a table whose read failed is in the set too.
  ExpectClean();
  // The names must match exactly, capitals included, and in both directions. A table that the
  // engine starts to read has to be added here, and one it stops reading taken out.
  const std::set<std::string> expected = {
      // COSTVKUL
      "NCPI2", "LEVEL_COI_SINGLE", "YRT_COI_SINGLE", "YRT_85_COI_SINGLE", "YRT_COI_SINGLE_FACTOR", "COI_20YRT",
      "COI_10YRT", "COI_CPR", "COI_CEP", "COI_ADB", "COI_GIB", "COI_SIB_65", "COI_SIB_70", "NLOAD", "ADMIN",
      "SURRENDER_CHARGE_PERCENTAGES", "COI_COMMISSION_FACTOR", "Percent_Of_Premiums_For_Target_Premium",
      "COI_CI_TERM10", "COI_CI_TERM75A", "COI_CI_TERM75B", "COI_CI_TERM100", "COI_CI_TERM10_A", "COI_CI_TERM75A_A",
      "COI_CI_TERM100_A", "COI_CI_CHILDSINGLE", "COI_CI_CHILDMULTIPLE", "COI_CI_TERM65", "COI_CI_TERM65_A",
      "ROP_DEATH_CI10", "ROP_DEATH_CI65", "ROP_DEATH_CI75", "ROP_DEATH_CI100", "ROP_DEATH_CHILD",
      // COMBVKUL
      "BONUS_PERCENT_1", "BONUS_PERCENT_1A", "BONUS_PERCENT_2", "BONUS_RCA_PERCENT_1", "BONUS_RCA_PERCENT_2",
      "BONUS_RCA_PERCENT_3", "BONUS_YEAR_1", "BONUS_YEAR_1A", "BONUS_YEAR_2", "BONUS_RCA_YEAR_1", "BONUS_RCA_YEAR_2",
      "BONUS_RCA_YEAR_3", "BONUS_QUALIFIER_ANNUAL", "BONUS_QUALIFIER_AVERAGE", "BONUS_INTEREST_THRESHOLD", "MP_COMM",
      "ASS_COMM", "TP_COMM", "T20_COMM", "T10_COMM", "CPR_COMM", "EX1_COMM", "EX2_COMM", "CI_TERM10_COMM",
      "CI_TERM75A_COMM", "CI_TERM75B_COMM", "CI_TERM100_COMM", "CI_TERM10_COMM_A", "CI_TERM75A_COMM_A",
      "CI_TERM100_COMM_A", "CI_CHILDSINGLE_COMM", "CI_CHILDMULTIPLE_COMM", "TP_COMM_YRT", "BONUS", "TP_COMM_RCA_FE",
      "TP_COMM_YRT85", "CI_TERM65_COMM", "CI_TERM65_COMM_A", "TAR_LEVEL", "TAR_YRT100", "TAR_YRT85", "EXC_LEVEL",
      "EXC_YRT100", "EXC_YRT85",
      // MISCVKUL
      "WP_BASE", "WP_DD", "WPE_10", "WPE_20", "WPE_50", "WPE_60", "ST_Factors", "BT_Factors", "COIMULTIPLIER",
      "CI_65_JOINT_FACTOR",
      // ETPVKUL, ETPJVKUL, MTAVKUL
      "ETP_SINGLE_BASE", "ETP_20YRT", "ETP_10YRT", "ETP_CPR", "ETP_CEP", "ETP_JOINT_BASE", "MTAR_20YRT", "MTAR_10YRT",
      "MTAR_CPR", "MTAR_CEP"};
  // Collected into lists first, so that a failure prints all the names at once instead of only the
  // first.
  std::vector<std::string> missing, extra;
  for (const std::string& t : expected)
    if (!CheckedReads::Get().tables.count(t)) missing.push_back(t);
  for (const std::string& t : CheckedReads::Get().tables)
    if (!expected.count(t)) extra.push_back(t);
  EXPECT_TRUE(missing.empty()) << "never read: " << ::testing::PrintToString(missing);
  EXPECT_TRUE(extra.empty()) << "read besides: " << ::testing::PrintToString(extra);
}

// These reads go straight to RATEIO and bypass CheckedReads, so the test checks each status
// itself.
TEST_F(SampleDataTest, TheAdaptorsRatedAgeTableIsInTheSample) {
  HRATEFILE misc = RATEIO_Initialize(SampleRates().c_str(), "MISCVKUL.ERF", "", 0);
  ASSERT_NE(misc, nullptr);
  // Starts at zero, so a cell that is not filled also breaks the rising order or the check on the
  // first value.
  double years[8] = {};
  for (INT choice = 1; choice <= 8; ++choice)
    EXPECT_EQ(RATEIO_Read_Table(misc, 1, "RATED_AGE_ADJUSTMENT", 40, 1, 2, choice, 1, 1, 1, 1, 1, 1, &years[choice - 1]),
              0);
  // Compares each choice with the next and stops at 7, where years[7] is the last cell. With the
  // first value above zero, the strict rise makes all eight positive.
  for (INT choice = 1; choice < 8; ++choice) EXPECT_LT(years[choice - 1], years[choice]) << choice;
  EXPECT_GT(years[0], 0.0);
  RATEIO_Terminate(misc);
  ExpectClean();
}

}  // namespace
