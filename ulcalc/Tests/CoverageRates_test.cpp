// The rate reads of a calculation, as the recording rate reader sees them, for fixture policies.
#include "EngineFixture.h"
#include "TaxLayers.h"

namespace {

using namespace ultest;

using Reads = std::vector<std::string>;

// Runs a decode against a rate reader that logs each read as a key and returns a value built from
// that key. The log shows which tables were asked for and in what order; the values show which
// array slot each rate reached. Both are needed, because a value carries age, risk and position
// but neither sex nor band.
class RatesTest : public EngineTest {
 protected:
  UlContext& Decode(Store& st, INT productCode = 21) {
    Engine(productCode);
    // Cleared after the engine is set up, so the log holds just the reads made by
    // BeginCalculation.
    RateRecorder::Get().log.clear();
    BeginCalculation(Cx(), st.s);
    return Cx();
  }
  static Reads R(const std::string& table) { return RateRecorder::Get().Reads(table); }
  // The same keys for rate bands 1 to 3 (group 1): "age sex risk k g2 g3 xCOUNT".
  static Reads Banded(const std::string& head, const std::string& tail) {
    Reads r;
    for (int k = 1; k <= 3; ++k) r.push_back(head + " " + std::to_string(k) + " " + tail);
    return r;
  }
  static Reads Join(Reads a, const Reads& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // The value the recorder gives for a key: age 45, risk 3 and position 55 make 45.3055, so a rate
  // stored in the wrong slot shows where it came from.
  static double Recorded(INT age, INT risk, INT position) { return age + risk / 10.0 + position / 10000.0; }
};

// Checks the whole set of reads for one plain policy, then a sample of where they were stored.
// Repeated reads stay in the log, so a table read twice must be listed twice.
TEST_F(RatesTest, ASingleLifeOnYearlyCostReadsExactlyItsTables) {
  Store st;
  SingleLifePolicy(st, 45);
  const UlContext& cx = Decode(st);
  ASSERT_EQ(cx.CoverageRateKind[1], 2);
  EXPECT_EQ(R("TP_COMM_YRT"), Banded("0 1 3", "1 1 x81"));
  EXPECT_EQ(R("TAR_YRT100"), Banded("0 1 3", "1 1 x81"));
  EXPECT_EQ(R("EXC_YRT100"), Reads(3, "1 1 1 1 1 1 x81"));
  EXPECT_EQ(R("TP_COMM"), Banded("0 1 3", "1 1 x81"));
  EXPECT_EQ(R("EX1_COMM"), Reads{"1 1 1 1 1 1 x1"});
  EXPECT_EQ(R("EX2_COMM"), Reads{"1 1 1 1 1 1 x55"});
  EXPECT_EQ(R("MP_COMM"), Reads{"1 1 1 1 1 1 x55"});
  EXPECT_EQ(R("ASS_COMM"), Reads{"1 1 1 1 1 1 x55"});
  EXPECT_EQ(R("ADMIN"), Reads{"0 1 1 1 1 1 x6"});
  EXPECT_EQ(R("NLOAD"), Reads{"0 1 1 1 1 1 x1"});
  EXPECT_EQ(R("ST_Factors"), Reads{"0 1 1 1 1 1 x101"});
  EXPECT_EQ(R("COIMULTIPLIER"), (Reads{"1 1 1 1 1 1 x1", "1 1 1 2 1 1 x1", "1 1 1 3 1 1 x1"}));
  EXPECT_EQ(R("BONUS"), (Reads{"1 1 1 1 1 1 x1", "1 1 1 2 1 1 x1", "1 1 1 1 2 1 x1", "1 1 1 2 2 1 x1",
                               "1 1 1 1 3 1 x1", "1 1 1 2 3 1 x1"}));
  EXPECT_EQ(R("BONUS_PERCENT_1A"), Reads{"0 1 1 1 1 1 x1"});
  EXPECT_TRUE(R("BONUS_RCA_PERCENT_1").empty());
  EXPECT_EQ(R("BONUS_QUALIFIER_ANNUAL"), (Reads{"2 1 1 1 1 1 x1", "3 1 1 1 1 1 x1", "1 1 1 1 1 1 x1",
                                                "2 1 1 1 1 1 x1", "3 1 1 1 1 1 x1"}));
  EXPECT_EQ(R("SURRENDER_CHARGE_PERCENTAGES"), Reads{"0 1 1 1 1 1 x9"});
  // The coverage: sex key 1, smoker key 2, class 3; 56 positions to 101 less one for the yearly cost.
  EXPECT_EQ(R("YRT_COI_SINGLE"), Join(Banded("45 1 3", "1 1 x55"), Banded("45 1 3", "1 1 x55")));
  // The level rates run to age 86: 86 - 45 = 41 positions.
  EXPECT_EQ(R("LEVEL_COI_SINGLE"), Banded("45 1 3", "1 1 x41"));
  EXPECT_EQ(R("YRT_COI_SINGLE_FACTOR"), Banded("45 1 3", "1 1 x56"));
  const Reads ncpi = R("NCPI2");
  // One read at the issue age of 45 and one for each later age up to 90, 46 in all.
  ASSERT_EQ(ncpi.size(), 1u + 90 - 45);
  EXPECT_EQ(ncpi.front(), "45 1 2 1 1 1 x16");
  EXPECT_EQ(ncpi[1], "46 1 2 1 1 1 x16");
  EXPECT_EQ(ncpi.back(), "90 1 2 1 1 1 x16");
  const Reads etp = R("ETP_SINGLE_BASE");
  // The first read is the coverage's own row. The rest fill a grid of ages 1 to 105 with two sexes
  // and two smoker keys, and each row has 121 less the age positions: 120 at age 1, 16 at age 105.
  ASSERT_EQ(etp.size(), 1u + 105 * 4);
  EXPECT_EQ(etp[0], "45 1 2 1 1 1 x62");
  EXPECT_EQ((Reads{etp[1], etp[2], etp[3], etp[4]}),
            (Reads{"1 2 1 1 1 1 x120", "1 1 1 1 1 1 x120", "1 2 2 1 1 1 x120", "1 1 2 1 1 1 x120"}));
  EXPECT_EQ(etp.back(), "105 1 2 1 1 1 x16");
  EXPECT_TRUE(R("ETP_JOINT_BASE").empty());
  EXPECT_TRUE(R("YRT_85_COI_SINGLE").empty());
  // The sum closes the list: 16 reads for the tables from TP_COMM_YRT to ASS_COMM, 29 for the
  // policy tables, 59 for the coverage (12 cost, 46 NCPI2 and the first exempt-test row) and 420
  // for the grid. Ten of the 29 have no assertion of their own, so a new read anywhere changes
  // this total.
  EXPECT_EQ(RateRecorder::Get().CountOf("read"), 16u + 29 + 59 + 420) << "nothing else is read";
  for (const std::string& line : RateRecorder::Get().log) EXPECT_EQ(line.find('!'), std::string::npos) << line;

  // Where the rates went.
  EXPECT_DOUBLE_EQ(cx.CoverageRate[1][2][1], Recorded(45, 3, 1));
  EXPECT_DOUBLE_EQ(cx.CoverageRate[1][2][55], Recorded(45, 3, 55));
  // Just 55 positions were read, so the next slot stays 0.
  EXPECT_EQ(cx.CoverageRate[1][2][56], 0.0);
  EXPECT_DOUBLE_EQ(cx.LevelRate[1][3][41], Recorded(45, 3, 41));
  EXPECT_DOUBLE_EQ(cx.YrtFactorRate[1][1][56], Recorded(45, 3, 56));
  EXPECT_DOUBLE_EQ(cx.EtpRate[1][62], Recorded(45, 2, 62));
  EXPECT_DOUBLE_EQ(cx.NcpiFactors[1][15], Recorded(45, 2, 16));
  EXPECT_DOUBLE_EQ(cx.NcpiByAge[1][1], Recorded(46, 2, 1));
  EXPECT_DOUBLE_EQ(cx.Work->CommissionRate[1][2][80], Recorded(0, 3, 81));
  EXPECT_DOUBLE_EQ(cx.Work->Ex2CommissionRate[55], Recorded(1, 1, 55));
  EXPECT_DOUBLE_EQ(cx.SurrenderChargePercent[9], Recorded(0, 1, 9));
  EXPECT_DOUBLE_EQ(cx.EtpSingleGrid[1][0][1][120], Recorded(1, 1, 120));
  EXPECT_DOUBLE_EQ(cx.CoverageFee[5], Recorded(0, 1, 6));
  // The load is a percentage: the recorded 0.1001 gives 1 - 0.001001 = 0.998999.
  EXPECT_DOUBLE_EQ(cx.NetLoadFactor, 1 - Recorded(0, 1, 1) * 0.01);
}

TEST_F(RatesTest, AJuvenileCoverageSwitchingAtEighteenReadsItsRatesInTwoPieces) {
  Store st;
  SingleLifePolicy(st, 10);
  SERFIO_PutInteger(st.Proposal(), kw::kAdultRatesAt18, 1);
  const UlContext& cx = Decode(st);
  ASSERT_TRUE(cx.RatesSwitchAtAdultAge[1]);
  // Juvenile keys: smoker key 1, class 5; adult rates from 18 in class 3.
  Reads cost;
  // The keys alternate within each band, so Banded cannot build this list. Ages 10 to 17 take 8
  // positions, the adult piece starts at 18, and one more read takes the juvenile class at 18 for
  // SwitchRate.
  for (int k = 1; k <= 3; ++k) {
    const std::string band = std::to_string(k);
    cost.push_back("10 1 5 " + band + " 1 1 x8");
    cost.push_back("18 1 3 " + band + " 1 1 x90");
    cost.push_back("18 1 5 " + band + " 1 1 x1");
  }
  Reads yrt = cost;
  for (int k = 1; k <= 3; ++k) {
    const std::string band = std::to_string(k);
    yrt.push_back("10 1 5 " + band + " 1 1 x8");
    // The second pass is shorter: 8 + 82 = 90 positions, which is 101 - 10 less one.
    yrt.push_back("18 1 3 " + band + " 1 1 x82");
    yrt.push_back("18 1 5 " + band + " 1 1 x1");
  }
  EXPECT_EQ(R("YRT_COI_SINGLE"), yrt);
  Reads level = Banded("10 1 3", "1 1 x76");  // the adult rates, then the level rates in two pieces
  for (int k = 1; k <= 3; ++k) {
    const std::string band = std::to_string(k);
    level.push_back("10 1 5 " + band + " 1 1 x8");
    // The two pieces together are as long as the single read: 8 + 68 = 76 = 86 - 10.
    level.push_back("18 1 3 " + band + " 1 1 x68");
  }
  EXPECT_EQ(R("LEVEL_COI_SINGLE"), level);
  EXPECT_DOUBLE_EQ(cx.CoverageRate[1][1][8], Recorded(10, 5, 8));
  // The adult piece follows on directly: its position 1 goes to index 9, right after the 8
  // juvenile rates, and its position 90 to index 98.
  EXPECT_DOUBLE_EQ(cx.CoverageRate[1][1][9], Recorded(18, 3, 1));
  EXPECT_DOUBLE_EQ(cx.CoverageRate[1][1][98], Recorded(18, 3, 90));
  EXPECT_DOUBLE_EQ(cx.SwitchRate[1][2], Recorded(18, 5, 1));
  EXPECT_DOUBLE_EQ(cx.LevelRate[1][3][9], Recorded(18, 3, 1));
  EXPECT_DOUBLE_EQ(cx.AdultRate[1][3][76], Recorded(10, 3, 76));
  EXPECT_EQ(R("TP_COMM_YRT"), (Reads{"0 1 5 1 1 1 x81", "0 1 3 1 1 1 x81", "0 1 5 2 1 1 x81", "0 1 3 2 1 1 x81",
                                     "0 1 5 3 1 1 x81", "0 1 3 3 1 1 x81"}));
  // Exempt-test premiums: the non-smoker row, then the coverage's own risk over the juvenile years.
  const Reads etp = R("ETP_SINGLE_BASE");
  EXPECT_EQ((Reads{etp[0], etp[1], etp[2]}), (Reads{"10 1 2 1 1 1 x97", "10 1 1 1 1 1 x9", "10 1 1 1 1 1 x10"}));
  // The full row is stored first and the own-risk rates then replace its start. Index 9 therefore
  // holds risk 1 (10.1009), while index 10 still holds risk 2 (10.201). In the other order the
  // full row would wipe out the juvenile rates.
  EXPECT_DOUBLE_EQ(cx.EtpRate[1][9], Recorded(10, 1, 9));
  EXPECT_DOUBLE_EQ(cx.EtpRate[1][10], Recorded(10, 2, 10));
  EXPECT_DOUBLE_EQ(cx.EtpAtSwitch[1], Recorded(10, 1, 9));
}

TEST_F(RatesTest, YearlyCostToEightyFiveReadsAtLeastTwentyYears) {
  // The count is 85 less the age, but at least 20: age 64 gives 21, age 65 gives exactly 20, and
  // age 70 would give 15 and is raised to 20.
  for (const auto& [age, count] : {std::pair{70, 20}, std::pair{60, 25}, std::pair{65, 20}, std::pair{64, 21}}) {
    Store st;
    SingleLifePolicy(st, age);
    SERFIO_PutInteger(st.Proposal(), kw::kCoiRateKind, 3);
    Decode(st);
    EXPECT_EQ(R("YRT_85_COI_SINGLE"), Banded(std::to_string(age) + " 1 3", "1 1 x" + std::to_string(count))) << age;
    EXPECT_EQ(R("TP_COMM_YRT85").size(), 3u);
  }
}

TEST_F(RatesTest, TermRidersReadByTheirAmountBand) {
  // Each limit belongs to the band above it, so a cent less stays in the lower band.
  EXPECT_EQ(AmountBand(249999.99), 1);
  EXPECT_EQ(AmountBand(250000), 2);
  EXPECT_EQ(AmountBand(499999.99), 2);
  EXPECT_EQ(AmountBand(500000), 3);
  EXPECT_EQ(AmountBand(1000000), 4);
  Store st;
  SingleLifePolicy(st, 40);
  for (double amount : {500000.0, 499999.99}) {
    HSCINSTANCE r = AddRider(st, 18, 1, 2, amount);
    SERFIO_PutInteger(r, kw::kCoverageRiskClass, 2);
    SERFIO_PutJulian(r, kw::kCoverageEnd, Day(kPolicyYear + 10, 3, 1));
  }
  HSCINSTANCE twenty = AddRider(st, 18, 1, 1, 100000);
  SERFIO_PutInteger(twenty, kw::kCoverageRiskClass, 4);
  SERFIO_PutJulian(twenty, kw::kCoverageEnd, Day(kPolicyYear + 20, 3, 1));
  const UlContext& cx = Decode(st);
  ASSERT_EQ(cx.TermCount, 3);
  // The amount band is the fifth field of the key: 3 for 500,000 and 2 for a cent less. The
  // exempt-test tables below are read with 1 there whatever the amount.
  EXPECT_EQ(R("COI_10YRT"), (Reads{"40 1 2 1 3 1 x10", "40 1 2 1 2 1 x10"}));
  EXPECT_EQ(R("T10_COMM"), (Reads{"1 1 1 1 1 1 x10", "1 1 1 1 1 1 x10"}));
  EXPECT_EQ(R("ETP_10YRT"), (Reads{"40 1 2 1 1 1 x10", "40 1 2 1 1 1 x10"}));
  EXPECT_EQ(R("MTAR_10YRT"), (Reads{"40 1 2 1 3 1 x10", "40 1 2 1 2 1 x10"}));
  EXPECT_EQ(R("COI_20YRT"), Reads{"40 1 4 1 1 1 x20"});
  EXPECT_DOUBLE_EQ(cx.TermRiders[3]->costRates[20], Recorded(40, 4, 20));
  EXPECT_DOUBLE_EQ(cx.TermRiders[3]->savedEtp[20], Recorded(40, 4, 20));
  // The exempt-test rates read again from a year on.
  RateRecorder::Get().log.clear();
  // Reading from year 4 moves the age to 44 and shortens each row by 4: 10 becomes 6 and 20
  // becomes 16. The new values start at index 4, and those before it keep the first reading.
  ReadTermAndCprEtp(4, Cx());
  EXPECT_EQ(R("ETP_10YRT"), (Reads{"44 1 2 1 1 1 x6", "44 1 2 1 1 1 x6"}));
  EXPECT_EQ(R("ETP_20YRT"), Reads{"44 1 4 1 1 1 x16"});
  EXPECT_DOUBLE_EQ(cx.TermRiders[3]->etpRates[4], Recorded(44, 4, 1));
  EXPECT_DOUBLE_EQ(cx.TermRiders[3]->etpRates[3], Recorded(40, 4, 3));
}

// The same inputs are decoded with the head-office flag on and off. The multiplier and the
// commission override count only with it on; with it off, the table values come through unchanged.
TEST_F(RatesTest, HeadOfficeScalesRatesAndCapsTheLoad) {
  for (bool headOffice : {true, false}) {
    Store st;
    SingleLifePolicy(st, 45);
    SERFIO_PutInteger(st.Proposal(), kw::kCoiRateKind, 1);
    SERFIO_PutBoolType(st.Proposal(), kw::kHeadOffice, headOffice);
    SERFIO_PutRealNum(st.Proposal(), kw::kRateMultiplierA, 1.1);
    SERFIO_PutBoolType(st.Proposal(), kw::kCommissionOverrideOn, 1);
    SERFIO_PutRealNum(st.Proposal(), kw::kCommissionOverride, 42.5);
    SERFIO_PutRealNum(st.Proposal(), kw::kAdminMultiplier, 50);
    // Fixed values take the place of the recorded ones for these tables. They must be set before
    // Decode, which does the reading.
    RateRecorder::Get().values = {{"LEVEL_COI_SINGLE", 1.234}, {"NLOAD", 30}, {"ADMIN", 3.0}};
    const UlContext& cx = Decode(st);
    EXPECT_EQ(cx.HeadOfficeMode, headOffice);
    // 1.234 x 1.1 = 1.3574, rounded to two decimals.
    EXPECT_DOUBLE_EQ(cx.CoverageRate[1][1][1], headOffice ? 1.36 : 1.234);
    EXPECT_DOUBLE_EQ(cx.LevelRate[1][2][41], headOffice ? 1.36 : 1.234);
    // A load of 30 percent leaves 0.7; in head-office mode it is held to 20 percent, which leaves
    // 0.8.
    EXPECT_DOUBLE_EQ(cx.NetLoadFactor, headOffice ? 0.8 : 0.7);
    EXPECT_DOUBLE_EQ(cx.CoverageFee[0], headOffice ? 100.0 : 3.0);
    EXPECT_DOUBLE_EQ(cx.Work->CommissionRate[1][1][45], headOffice ? 42.5 : Recorded(0, 3, 46));
    EXPECT_EQ(R("SURRENDER_CHARGE_PERCENTAGES").size(), headOffice ? 0u : 1u);
    EXPECT_EQ(R("BONUS_YEAR_1").size(), headOffice ? 0u : 1u);
  }
}

// With both flags on, the RCA bonus and commission tables take the place of the ordinary ones
// instead of being read beside them.
TEST_F(RatesTest, TheLoanProgrammeReadsItsOwnBonusTables) {
  Store st;
  SingleLifePolicy(st, 45);
  SERFIO_PutBoolType(st.Proposal(), kw::kLoanProgram, 1);
  SERFIO_PutBoolType(st.Proposal(), kw::kRcaCommission, 1);
  Decode(st);
  for (const char* table : {"BONUS_RCA_PERCENT_1", "BONUS_RCA_PERCENT_2", "BONUS_RCA_PERCENT_3", "BONUS_RCA_YEAR_1",
                            "BONUS_RCA_YEAR_2", "BONUS_RCA_YEAR_3"})
    EXPECT_EQ(R(table).size(), 1u) << table;
  for (const char* table : {"BONUS_PERCENT_1", "BONUS_YEAR_2"}) EXPECT_TRUE(R(table).empty()) << table;
  EXPECT_EQ(R("TP_COMM_RCA_FE").size(), 3u);
  EXPECT_TRUE(R("TP_COMM_YRT").empty());
}

// A low bit picks the term, 0x200 or 0x800 the version, and 0x400 adds the premium-return table:
// 0x601 is 0x201 with that bit. In the table, a sex of 0 marks the case which must read nothing.
TEST_F(RatesTest, CriticalIllnessTablesFollowTheOptionBits) {
  struct Case {
    INT options;
    const char *cost, *commission, *premiumReturn;
    INT sex, smoker, band;
  } const cases[] = {
      {0x201, "COI_CI_TERM10_A", "CI_TERM10_COMM_A", nullptr, 1, 2, 1},
      {0x601, "COI_CI_TERM10_A", "CI_TERM10_COMM_A", "ROP_DEATH_CI10", 1, 2, 1},
      {0x802, "COI_CI_TERM75A", "CI_TERM75A_COMM", nullptr, 1, 2, 1},
      {0xC08, "COI_CI_TERM100", "CI_TERM100_COMM", "ROP_DEATH_CI100", 1, 2, 1},
      {0x204, "COI_CI_TERM75B", "CI_TERM75B_COMM", nullptr, 1, 2, 1},
      {0x440, "COI_CI_TERM65", "CI_TERM65_COMM", nullptr, 0, 0, 0},  // neither version: no tables
  };
  for (const Case& c : cases) {
    Store st;
    SingleLifePolicy(st, 40);
    HSCINSTANCE r = AddRider(st, 28, 1, c.options, 150000);
    SERFIO_PutJulian(r, kw::kCoverageEnd, Day(kPolicyYear + 10, 3, 1));
    const UlContext& cx = Decode(st);
    ASSERT_EQ(cx.CriticalIllnessCount, 1) << c.options;
    const INT years = cx.CriticalIllnessBenefits[1]->years;
    if (!c.sex) {
      EXPECT_TRUE(R(c.cost).empty()) << c.options;
      continue;
    }
    // An amount of 150,000 is read with band key 2 here, although AmountBand would put it in band
    // 1, so these tables have band limits of their own.
    EXPECT_EQ(R(c.cost), Reads{"40 " + std::to_string(c.sex) + " " + std::to_string(c.smoker) + " 1 2 1 x" +
                               std::to_string(years)})
        << c.options;
    EXPECT_EQ(R(c.commission), Reads{"1 1 1 1 1 1 x" + std::to_string(years)}) << c.options;
    if (c.premiumReturn) {
      EXPECT_EQ(R(c.premiumReturn).size(), 1u) << c.options;
    }
    EXPECT_EQ(cx.CriticalIllnessBenefits[1]->factor, 100);
  }
  // A child's cover reads with keys 1 and the first band whatever its amount.
  Store st;
  SingleLifePolicy(st, 40);
  AddLife(st, 8, 107, false, false, 5);
  // 0x410 has neither version bit, yet the child's tables are read. The cover runs to age 75: 75 -
  // 8 = 67 positions.
  AddRider(st, 28, 2, 0x410, 150000);
  Decode(st);
  EXPECT_EQ(R("COI_CI_CHILDSINGLE"), Reads{"8 1 1 1 1 1 x67"});
  EXPECT_EQ(R("ROP_DEATH_CHILD"), Reads{"8 1 1 1 1 1 x67"});
}

TEST_F(RatesTest, AJointCoverageReadsOnItsEqualAgeAndTheJointGrids) {
  Store st;
  AddPolicy(st);
  AddLife(st, 50);
  AddLife(st, 46, 101, false);
  const UlContext& cx = Decode(st, 22);
  ASSERT_TRUE(cx.JointOther);
  // The equal age is taken from the decode instead of being written as a number, and the expected
  // keys and counts are built from it.
  const INT A = cx.CoverageIssueAge[1];
  const std::string a = std::to_string(A);
  EXPECT_EQ(R("YRT_COI_SINGLE"), Join(Banded(a + " 2 3", "1 1 x" + std::to_string(100 - A)),
                                      Banded(a + " 2 3", "1 1 x" + std::to_string(100 - A))));
  EXPECT_EQ(R("LEVEL_COI_SINGLE"), Banded(a + " 2 3", "1 1 x" + std::to_string(86 - A)));
  EXPECT_EQ(R("NCPI2").front(), a + " 2 2 1 1 1 x16");
  const Reads joint = R("ETP_JOINT_BASE");
  // One row for the coverage itself, then a grid of the 88 ages from 18 to 105 by 84 values of the
  // fourth key field. In that field the equal age counts from 18 as 1, hence A - 17.
  ASSERT_EQ(joint.size(), 1u + 88 * 84);
  EXPECT_EQ(joint[0], "46 1 1 " + std::to_string(A - 17) + " 1 1 x" + std::to_string(100 - A + 2));
  EXPECT_EQ(joint[1], "18 1 1 1 1 1 x103");
  EXPECT_EQ(joint.back(), "105 1 1 84 1 1 x16");
  // The grid's first index counts from 0 at age 18 and its second from 1, unlike each other.
  EXPECT_DOUBLE_EQ(cx.EtpJointGrid[105 - 18][84][16], Recorded(105, 1, 16));
  EXPECT_DOUBLE_EQ(cx.JointEtpRate[1], Recorded(46, 1, 1));
}

TEST_F(RatesTest, APayorWaiverReadsThePayorsRateOfEachYear) {
  Store st;
  SingleLifePolicy(st, 10);
  AddLife(st, 40, 103, false, true);
  AddRider(st, 20, 1, 6, 1200);
  const UlContext& cx = Decode(st);
  ASSERT_EQ(cx.WaiverCount, 1);
  const WaiverRider& w = *cx.WaiverRiders[1];
  ASSERT_EQ(w.years, 15);
  Reads expected;
  // Each year has its own read, keyed by the insured's age and long enough to reach the payor's.
  // Only the last position is kept: year 1 reads 41 positions at age 10 and keeps the 41st, year
  // 15 reads 55 at age 24.
  for (int i = 1; i <= 15; ++i) expected.push_back(std::to_string(10 + i - 1) + " 2 1 1 1 1 x" + std::to_string(40 + i));
  EXPECT_EQ(R("WP_DD"), expected);
  EXPECT_DOUBLE_EQ(w.rates[1], Recorded(10, 1, 41));
  EXPECT_DOUBLE_EQ(w.rates[15], Recorded(24, 1, 55));
}

TEST_F(RatesTest, TaxLayersHoldTheNcpiFactorsWhenAskedTo) {
  Store st;
  SingleLifePolicy(st, 45);
  SERFIO_PutBoolType(st.Proposal(), kw::kAcbFromTaxLayers, 1);
  const UlContext& cx = Decode(st);
  // With this flag the factors are not read from the table into the context; they are asked of the
  // tax layers, here for issue age 45.
  EXPECT_TRUE(R("NCPI2").empty());
  EXPECT_GT(ZT_LAWC_GrabNCPI(cx.TaxLayers, cx.CoverageTaxRecord[1], 45, 50), 0.0);
}

TEST_F(RatesTest, AFileThatDidNotOpenIsSkipped) {
  // The missing name has to be set before Decode. Rates that would come from that file stay 0, and
  // the reads from other files go on.
  RateRecorder::Get().missing = {"MISCVKUL.ERF"};
  Store st;
  SingleLifePolicy(st, 45);
  AddRider(st, 20, 1, 0, 0);
  const UlContext& cx = Decode(st);
  for (const std::string& line : RateRecorder::Get().log) EXPECT_EQ(line.find("MISCVKUL"), std::string::npos) << line;
  EXPECT_EQ(cx.ST_Factors[45], 0.0);
  EXPECT_EQ(cx.WaiverRiders[1]->rates[1], 0.0);
  EXPECT_GT(R("LEVEL_COI_SINGLE").size(), 0u);
}

}  // namespace
