/*
 * Checks how CRRIFData reads its rates folder and answers lookups from it: tax brackets, plan
 * rows, fund data and factor tables. Tests of good data use the sample folder; tests of faults
 * write a small folder with WriteRates and compare the exact text thrown. Reading happens at the
 * first lookup that needs a table and isn't repeated, so in several tests the order of the lookups
 * on one object is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "RRIFFixture.h"

namespace {

// Calls f and returns the text it throws as a string, or a marker if it returns normally. An
// exception of another type passes through and fails the test.
std::string Thrown(const std::function<void()>& f) {
  try {
    f();
  } catch (const char* text) {
    return text;
  }
  return "(nothing thrown)";
}

// A well-formed row for tests about the tax series. The fields are legislation, plan, minimum age,
// maximum age, spouseAgeMin, last age, showMax, prorateFirstMax and cansim.
const char* kPlanRow = "ON,LIF,55,89,ESAM_Restricted,90,1,1,ECAN_Actual\n";

}  // namespace

// Each lower bound is the previous upper bound plus one cent, so an amount in whole cents falls
// into one bracket: 5000.00 is in the first and 5000.01 in the second.
TEST(RRIFData, SampleTaxBracketsRunFromZeroOneCentApart) {
  CRRIFData data(SampleRates());
  CTaxInfo ab = data.GetTaxInfo(NRRIF::ELeg_AB);
  ASSERT_EQ(ab.brackets.size(), 3u);
  EXPECT_EQ(ab.brackets[0].lowerBound, 0);
  EXPECT_EQ(ab.brackets[0].upperBound, 5000);
  EXPECT_DOUBLE_EQ(ab.brackets[1].lowerBound, 5000.01);
  EXPECT_EQ(ab.brackets[1].upperBound, 15000);
  EXPECT_DOUBLE_EQ(ab.brackets[2].lowerBound, 15000.01);
  EXPECT_DOUBLE_EQ(ab.brackets[0].rate, 0.10);
  EXPECT_DOUBLE_EQ(ab.brackets[2].rate, 0.30);
  // Tax data exists for legislations 1 to 13, and among them Quebec alone has a second rate.
  for (int leg = 1; leg <= 13; ++leg) {
    CTaxInfo t = data.GetTaxInfo(static_cast<NRRIF::ELegislation>(leg));
    EXPECT_EQ(t.legislation, leg);
    for (const CTaxBracket& b : t.brackets) {
      if (leg == NRRIF::ELeg_QC) EXPECT_DOUBLE_EQ(b.secondRate, 0.15);
      else EXPECT_EQ(b.secondRate, 0) << leg;
    }
  }
  CTaxInfo qc = data.GetTaxInfo(NRRIF::ELeg_QC);
  EXPECT_DOUBLE_EQ(qc.brackets[0].rate, 0.05);
  EXPECT_DOUBLE_EQ(qc.brackets[2].rate, 0.15);
  EXPECT_STREQ(Thrown([&] { data.GetTaxInfo(NRRIF::ELeg_PBSA); }).c_str(), "CRRIFData::GetTaxInfo() failed");
}

// In a row the sixth number is the upper bound in cents and the eighth the rate in percent: 100000
// and 10 become 1000 and 0.10. The rows are written out of order, and the lower bounds come out
// right only if sorting is done first.
TEST(RRIFData, TaxSeriesAreSortedByTheirUpperBound) {
  TempFolder t;
  std::vector<std::pair<std::string, std::string>> series;
  for (const char* name : {"VKRCAAL1", "VKRCABC1", "VKRCAMA1", "VKRCANB1", "VKRCANF1", "VKRCANS1", "VKRCANT1",
                           "VKRCAOT1", "VKRCAON1", "VKRCAPI1", "VKRCAQU1", "VKRCASA1", "VKRCAYU1"})
    series.push_back({name, "0,0,0,0,0,900000,0,30\n0,0,0,0,0,100000,0,10\n0,0,0,0,0,300000,0,20\n"});
  // The second Quebec series is out of order too. Once both are sorted, the bracket up to 1000
  // gets 10 % and 1 %, and the one up to 3000 gets 20 % and 2 %.
  series.push_back({"VKRQUQU1", "0,0,0,0,0,300000,0,2\n0,0,0,0,0,100000,0,1\n"});
  WriteRates(t, {{"PlanInfo", kPlanRow}}, series);
  // The folder is given with a trailing slash here, and without one in other tests; both forms
  // must work.
  CRRIFData data(t.path() + "/");
  CTaxInfo qc = data.GetTaxInfo(NRRIF::ELeg_QC);
  ASSERT_EQ(qc.brackets.size(), 3u);
  EXPECT_EQ(qc.brackets[0].upperBound, 1000);
  EXPECT_DOUBLE_EQ(qc.brackets[0].rate, 0.10);
  EXPECT_DOUBLE_EQ(qc.brackets[0].secondRate, 0.01);
  EXPECT_DOUBLE_EQ(qc.brackets[1].lowerBound, 1000.01);
  EXPECT_DOUBLE_EQ(qc.brackets[1].secondRate, 0.02);
  EXPECT_EQ(qc.brackets[2].secondRate, 0);  // a shorter second series leaves the upper brackets at 0
}

TEST(RRIFData, FaultyTaxSeriesAreRefused) {
  // Builds one good row for each first series and adds the given text as Quebec's second series.
  // With nullptr that series is left out altogether.
  auto base = [](const char* qc2) {
    std::vector<std::pair<std::string, std::string>> s;
    for (const char* name : {"VKRCAAL1", "VKRCABC1", "VKRCAMA1", "VKRCANB1", "VKRCANF1", "VKRCANS1", "VKRCANT1",
                             "VKRCAOT1", "VKRCAON1", "VKRCAPI1", "VKRCAQU1", "VKRCASA1", "VKRCAYU1"})
      s.push_back({name, "0,0,0,0,0,100000,0,10\n"});
    if (qc2) s.push_back({"VKRQUQU1", qc2});
    return s;
  };
  struct Case {
    const char* second;
    const char* text;
  } cases[] = {
      {"0,0,0,0,0,100000,0,1\n0,0,0,0,0,200000,0,2\n",
       "CRRIFData::ReadTaxInfos() failed, series VKRQUQU1 is longer than VKRCAQU1"},
      {"0,0,0,0,0,100000,1\n",
       "CRRIFData::ReadTaxInfos() failed, series VKRQUQU1 is missing or has a row of other than 8 numbers"},
      {nullptr, "CRRIFData::ReadTaxInfos() failed, series VKRQUQU1 is missing or has a row of other than 8 numbers"},
  };
  for (const Case& c : cases) {
    TempFolder t;
    WriteRates(t, {{"PlanInfo", kPlanRow}}, base(c.second));
    CRRIFData data(t.path());
    // Alberta is asked for although the fault is in a Quebec series: the series are read together,
    // so one bad series fails the lookup for another legislation too.
    EXPECT_EQ(Thrown([&] { data.GetTaxInfo(NRRIF::ELeg_AB); }), c.text);
  }
}

TEST(RRIFData, PlanRows) {
  CRRIFData data(SampleRates());
  CPlanInfo lif = data.GetPlanInfo(NRRIF::ELeg_BC, NRRIF::EPlan_LIF);
  EXPECT_EQ(lif.legislation, NRRIF::ELeg_BC);
  EXPECT_EQ(lif.plan, NRRIF::EPlan_LIF);
  EXPECT_EQ(lif.minAge, 55);
  EXPECT_EQ(lif.maxAge, 89);
  EXPECT_EQ(lif.spouseAgeMin, ESAM_Restricted);
  EXPECT_EQ(lif.lastAge, 90);
  EXPECT_TRUE(lif.showMax);
  EXPECT_TRUE(lif.prorateFirstMax);
  EXPECT_EQ(lif.cansim, ECAN_RefRate);
  // Every legislation and plan type the proposals produce has its row.
  for (int leg : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 14})
    for (int plan = 0; plan <= 3; ++plan)
      EXPECT_NO_THROW(data.GetPlanInfo(static_cast<NRRIF::ELegislation>(leg), static_cast<NRRIF::EPlan>(plan)));
  // A legislation without a row is an error, not a default row.
  EXPECT_EQ(Thrown([&] { data.GetPlanInfo(NRRIF::ELeg_YT, NRRIF::EPlan_LIF); }), "CRRIFData::GetPlanInfo() failed");
}

TEST(RRIFData, PlanRowTokensAreExact) {
  struct Case {
    const char* row;
    const char* text;
  } cases[] = {
      {"ON,lif,55,89,ESAM_Yes,90,1,1,ECAN_Actual\n", "CRRIFData::ReadPlanInfos() failed, unknown plan"},
      {"On,LIF,55,89,ESAM_Yes,90,1,1,ECAN_Actual\n", "CRRIFData::ReadPlanInfos() failed, unknown legislation"},
      {"ON,LIF,55,89,ESAM_Maybe,90,1,1,ECAN_Actual\n", "CRRIFData::ReadPlanInfos() failed, unknown spouseAgeMin"},
      {"ON,LIF,55,89,ESAM_Yes,90,1,1,ECAN_Sometimes\n", "CRRIFData::ReadPlanInfos() failed, unknown cansim"},
      {"// comment\r\nON,LIF,55,89,ESAM_Yes,90,1,1\r\nON,RRIF,55,89,ESAM_Yes,90,1,1,ECAN_None\r\n",
       "CRRIFData::ReadPlanInfos() failed, line 2 has 8 fields instead of nine: ON,LIF,55,89,ESAM_Yes,90,1,1"},
  };
  for (const Case& c : cases) {
    TempFolder t;
    WriteRates(t, {{"PlanInfo", c.row}});
    CRRIFData data(t.path());
    EXPECT_EQ(Thrown([&] { data.GetPlanInfo(NRRIF::ELeg_ON, NRRIF::EPlan_LIF); }), c.text);
  }
}

// Reading stops at the third row, whose plan is "Lrif", but the two rows before it stay usable.
// The first lookup reports the reading fault; later ones don't read again, so the same LRIF lookup
// then fails simply because no row matches.
TEST(RRIFData, RowsBeforeABadRowStay) {
  TempFolder t;
  WriteRates(t, {{"PlanInfo", "AB,RRIF,18,100,ESAM_Yes,100,0,0,ECAN_None\nAB,LIF,55,89,ESAM_Yes,90,2,1,ECAN_Actual\n"
                              "AB,Lrif,55,89,ESAM_Yes,90,1,0,ECAN_None\n"}});
  CRRIFData data(t.path());
  EXPECT_EQ(Thrown([&] { data.GetPlanInfo(NRRIF::ELeg_AB, NRRIF::EPlan_LRIF); }),
            "CRRIFData::ReadPlanInfos() failed, unknown plan");
  CPlanInfo lif = data.GetPlanInfo(NRRIF::ELeg_AB, NRRIF::EPlan_LIF);  // not read again
  EXPECT_FALSE(lif.showMax);                                            // "2" is not "1"
  EXPECT_TRUE(lif.prorateFirstMax);
  EXPECT_EQ(Thrown([&] { data.GetPlanInfo(NRRIF::ELeg_AB, NRRIF::EPlan_LRIF); }), "CRRIFData::GetPlanInfo() failed");
}

TEST(RRIFData, Funds) {
  CRRIFData data(SampleRates());
  EXPECT_EQ(data.GetDepletionOrder(4), 1);
  EXPECT_EQ(data.GetDepletionOrder(1), 2);
  EXPECT_EQ(data.GetLedvarCode(1), "GIC01");
  EXPECT_EQ(Thrown([&] { data.GetDepletionOrder(99); }), "CRRIFData::GetDepletionOrder() failed");
  EXPECT_EQ(Thrown([&] { data.GetLedvarCode(99); }), "CRRIFData::GetLedvarCode() failed");
  EXPECT_EQ(data.GetParam("version"), "2026.1");
  // The copy must answer on its own, here for a fund that the original was not asked about.
  CRRIFData copy(data);
  EXPECT_EQ(copy.GetDepletionOrder(9), 3);
}

// Up to a certain age the factor is 1 / (90 - age): 1/20 at 70 and, when the flag is true, still
// 1/12 at 78. After that it comes from the table, and from 94 on it stays at 0.20.
TEST(RRIFData, PrescribedFactors) {
  CRRIFData data(SampleRates());
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(70, false), 0.05);
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(71, false), 0.0738);
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(78, true), 1.0 / 12);
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(79, true), 0.0853);
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(93, false), 0.1792);
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(94, false), 0.20);
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(120, true), 0.20);
}

TEST(RRIFData, MaxFactors) {
  CRRIFData data(SampleRates());
  EXPECT_DOUBLE_EQ(data.GetMaxFactor(50, 0.06), 0.0627);
  EXPECT_DOUBLE_EQ(data.GetMaxFactor(40, 0.065), 0.065434);  // at or below the first age: the first row
  EXPECT_DOUBLE_EQ(data.GetMaxFactor(71, 0.06), 0.084548);
  EXPECT_DOUBLE_EQ(data.GetMaxFactor(107, 0.09), 1.0);  // above 100: the row of 100
  // A match of rfind at position 0 means "starts with", so the rest of the message is left open.
  // Unlike ages, rates outside the table's columns are refused and not moved to the nearest one.
  EXPECT_EQ(Thrown([&] { data.GetMaxFactor(71, 0.16); }).rfind("CRRIFData::GetMaxFactor() failed", 0), 0u);
  EXPECT_EQ(Thrown([&] { data.GetMaxFactor(71, 0.05); }).rfind("CRRIFData::GetMaxFactor() failed", 0), 0u);
}

// The Factor list starts at age 71, so two values cover 71 and 72 and nothing covers 73. The
// MaxFactor columns start at a rate of 0.06 and go up by 0.005, so two columns cover 0.06 and
// 0.065 but not 0.07.
TEST(RRIFData, TablesTooShortForALookupAreRefused) {
  TempFolder t;
  WriteRates(t, {{"Factor", "0.07,0.08\n"}, {"MaxFactor", "60,0.1,0.2\n61,0.3,0.4\n"}});
  CRRIFData data(t.path());
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(72, false), 0.08);
  EXPECT_EQ(Thrown([&] { data.GetPrescribedFactor(73, false); }),
            "CRRIFData::GetPrescribedFactor() failed, no factor for age 73");
  EXPECT_DOUBLE_EQ(data.GetMaxFactor(61, 0.065), 0.4);
  // Age 62 is past the last row, yet it isn't answered from the row of 61: the fallback to the row
  // of 100 is for ages above 100 and doesn't hide a short table.
  EXPECT_EQ(Thrown([&] { data.GetMaxFactor(62, 0.06); }),
            "CRRIFData::GetMaxFactor() failed, no maximum factors for age 62");
  EXPECT_EQ(Thrown([&] { data.GetMaxFactor(61, 0.07); }).rfind("CRRIFData::GetMaxFactor() failed, no maximum factor", 0),
            0u);
  TempFolder empty;
  // No sections at all: RRIF.dat exists, but both tables are empty.
  WriteRates(empty, {});
  CRRIFData none(empty.path());
  EXPECT_EQ(Thrown([&] { none.GetMaxFactor(61, 0.07); }), "CRRIFData::GetMaxFactor() failed, no maximum factors");
  EXPECT_EQ(Thrown([&] { none.GetPrescribedFactor(80, false); }),
            "CRRIFData::GetPrescribedFactor() failed, no factor for age 80");
}

// A factor table that does not read fails every lookup the same way (it is read once); data assigned from another
// folder then answers that folder's factors.
TEST(RRIFData, FactorTablesThatDoNotReadFailEveryLookupUntilOtherDataIsAssigned) {
  TempFolder bad;
  // One cell that isn't a number spoils its whole table, so the message is the same as for an
  // empty one.
  WriteRates(bad, {{"Factor", "0.07,x\n"}, {"MaxFactor", "60,0.1,y\n"}});
  CRRIFData data(bad.path());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Thrown([&] { data.GetMaxFactor(61, 0.065); }), "CRRIFData::GetMaxFactor() failed, no maximum factors");
    EXPECT_EQ(Thrown([&] { data.GetPrescribedFactor(72, false); }),
              "CRRIFData::GetPrescribedFactor() failed, no factor for age 72");
  }
  // Assignment has to bring over the folder and the state of reading together. If the mark that
  // the tables were already read stayed behind, the lookups below would go on failing.
  data = CRRIFData(SampleRates());
  EXPECT_DOUBLE_EQ(data.GetMaxFactor(50, 0.06), 0.0627);
  EXPECT_DOUBLE_EQ(data.GetPrescribedFactor(71, false), 0.0738);
}
