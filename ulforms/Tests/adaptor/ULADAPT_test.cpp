#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "AdaptorFixture.h"
#include "ClipBuffer.h"
#include "StoreImage.h"
#include "ULIds.h"
#include "rates/ZT1RATE.h"

namespace kw = NUL::kw;
using adaptortest::Adaptor;
using adaptortest::EqaAnswer;
using adaptortest::EqaLog;

namespace {

class PreCalc : public Adaptor {
 protected:
  void SetUp() override {
    Adaptor::SetUp();
    base_ = Add(1, 0, 1, 40);
  }
  long base_ = 0;
};

TEST_F(PreCalc, AnswersFalseWithoutAnInsured) {
  SetInt(base_, 4124, 0);
  EXPECT_FALSE(Run());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "The proposal has no insured life to calculate.");
  EXPECT_EQ(Count(kw::kCaseSC), 0);
}

TEST_F(PreCalc, LoadEngineMakesAFreshAdaptor) {
  ASSERT_TRUE(doc_->LoadEngine());
  GEngineAdaptor* first = doc_->GetEngineAdaptor();
  ASSERT_NE(dynamic_cast<GulcalcAdaptor*>(first), nullptr);
  EXPECT_EQ(first->GetResultTable(), "ULRESLTS");
  EXPECT_EQ(first->GetDllName(), "ulcalc.DLL");
  ASSERT_TRUE(doc_->LoadEngine());
  EXPECT_NE(doc_->GetEngineAdaptor(), nullptr);
}

TEST_F(PreCalc, TrialModeAndProductCodes) {
  struct Case {
    int option, goal, goals, amount, trial, year;
  } cases[] = {{9, 0, 1, 0, 1, 0}, {11, 0, 1, 0, 99, 0}, {0, 7, 1, 2, 2, 12}, {0, 7, 2, 2, 0, 0}, {4, 7, 1, 2, 0, 0}};
  for (const Case& c : cases) {
    doc_->PokeInt(4473, c.option);
    doc_->PokeInt(4463, c.goal);
    doc_->PokeInt(4388, c.goals);
    doc_->PokeInt(4476, c.amount);
    doc_->PokeInt(4376, 12);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Int(Policy(), kw::kTrialMode), c.trial) << c.option << " " << c.goal;
    EXPECT_EQ(Int(Policy(), kw::kBisectionYear), c.year) << c.option << " " << c.goal;
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Policy(), kw::kLivesKind), 0);
  EXPECT_EQ(doc_->PeekInt(4236), 1);
  EXPECT_EQ(SERFIO_GetJulian(Plan(), kw::kPolicyDate), today_);
  // The years of the duration vector, ending at the product's maturity (100 for the sample product), where
  // the engine's projection ends.
  const int n = std::min(doc_->GetTDVector()[doc_->GetTDGoverning()], 100 - doc_->PeekInt(5519));
  EXPECT_LT(n, doc_->GetTDVector()[doc_->GetTDGoverning()]);
  EXPECT_EQ(Int(Policy(), kw::kProjectionYears), n);
  EXPECT_EQ(SERFIO_GetJulian(Plan(), kw::kMaturityDate), AdjustJulianByModPeriods(today_, n, 1));
  EXPECT_EQ(DIDU_UserIDGet(Plan()), doc_->GetUL()->GetId());
}

TEST_F(PreCalc, HeadOfficeFlagsAndTheInputDump) {
  // Neither flag, no dump.
  doc_->PokeInt(1017, 0);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(Bool(Policy(), kw::kHeadOffice));
  EXPECT_FALSE(Bool(Policy(), kw::kResultDump));
  EXPECT_EQ(Text(Policy(), kw::kDumpPath), "");
  EXPECT_FALSE(std::filesystem::exists(path_ + "/data/LUMIVEST.SRF"));
  // The second flag alone: 411 set, the input written, serfscan not started (no box, nothing waited for).
  info_.m_bHOPreview = true;
  doc_->PokeInt(1017, 1);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Bool(Policy(), kw::kHeadOffice));
  EXPECT_TRUE(Bool(Policy(), kw::kResultDump));
  EXPECT_EQ(Text(Policy(), kw::kDumpPath), path_ + "/data/Custom.dmp");
  ASSERT_TRUE(std::filesystem::exists(path_ + "/data/LUMIVEST.SRF"));
  // The file is the input: the dump switch written after it is not in it.
  HDIDU copy = DIDU_Initialize(nullptr, today_, (std::string(PLN_SAMPLE_BUILD) + "/rates/RAREVED.KWF").c_str());
  DIDU_LoadKeywordFile(copy, (std::string(PLN_SAMPLE_BUILD) + "/rates/DIVARAV.KWF").c_str(), 0);
  ASSERT_TRUE(DIDU_ReadDIDUFile(copy, (path_ + "/data/LUMIVEST.SRF").c_str()));
  HSCINSTANCE policy = SERFIO_OrdinaltoSCInstance(copy, kw::kProposalSC, 1);
  EXPECT_EQ(SERFIO_GetInteger(policy, kw::kTrialMode), 0);
  EXPECT_FALSE(SERFIO_GetBoolType(policy, kw::kResultDump));
  DIDU_Terminate(copy);
  // The head-office flag.
  info_.m_bHOPreview = false;
  info_.m_bHeadOffice = true;
  doc_->PokeInt(1017, 0);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Bool(Policy(), kw::kHeadOffice));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PreCalc, ADataPathWithoutItsSeparatorGetsOne) {
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << PLN_SAMPLE_BUILD << "/rates/\nDATAPATH="
                                               << path_ << "/data\n";
  doc_->PokeInt(1017, 1);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(std::filesystem::exists(path_ + "/data/LUMIVEST.SRF"));
  EXPECT_EQ(Text(Policy(), kw::kDumpPath), path_ + "/data\\Custom.dmp");
}

TEST_F(PreCalc, ATooLongDataPathIsRefusedNotCut) {
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << PLN_SAMPLE_BUILD << "/rates/\nDATAPATH="
                                               << path_ << "/" << std::string(230, 'd') << "/\n";
  doc_->PokeInt(1017, 1);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(Bool(Policy(), kw::kResultDump));
  EXPECT_EQ(Text(Policy(), kw::kDumpPath), "");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "The data path is too long for the calculation's files.");
}

TEST_F(PreCalc, AnExceptionIsLoggedAndThrownOn) {
  struct Throwing {
    static void* Init(const char*, int, int) { throw "calculator gone"; }
  };
  static const GULEqaCalls kThrow = {Throwing::Init, adaptortest::EqaCount, adaptortest::EqaAdd,
                                     adaptortest::EqaCalculate, adaptortest::EqaDone};
  doc_->PokeInt(ulid::ProductCode, 22);
  Add(1, 0, 0, 50);
  ASSERT_TRUE(doc_->LoadEngine());
  GULDocument::SetEqaCalls(&kThrow);
  EXPECT_THROW(doc_->GetEngineAdaptor()->Calculate(), const char*);
  EXPECT_NE(Log().find("Caught exception (calculator gone)"), std::string::npos);
}

// ---- Schedule vectors

TEST_F(PreCalc, SingleGoalSixPremiumOptionFour) {
  doc_->PokeInt(4473, 4);
  doc_->PokeInt(4388, 1);
  doc_->PokeInt(4463, 6);
  doc_->PokeInt(4390, 10);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Code(Plan(), kw::kCasePremiums, 0), 13);
  EXPECT_EQ(Int(Policy(), kw::kSolverFlag117), 1);
  EXPECT_EQ(doc_->PeekInt(4220), 1);
  doc_->PokeInt(4388, 2);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Code(Plan(), kw::kCasePremiums, 0), 16);
  EXPECT_EQ(Val(Plan(), kw::kCasePremiums, 0), 1.0);
  EXPECT_EQ(Val(Plan(), kw::kCasePremiums, 10), 0.0);
  EXPECT_EQ(Code(Plan(), kw::kCasePremiums, 10), 0);
}

TEST_F(PreCalc, PremiumGridAndPremiumOptionEleven) {
  doc_->PokeInt(4473, 5);
  doc_->PokeInt(4472, 4);
  DMemRecSet* grid = doc_->GetGrid(ulid::PremiumGrid);
  ASSERT_NE(grid, nullptr);
  grid->Zap();
  for (auto [type, amount] : {std::pair{0, 100.0}, {2, 0.0}, {1, 0.0}}) {
    grid->Append();
    grid->PokeInt(4918, type);
    grid->PokeDouble(4917, amount);
    grid->Flush();
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Plan(), kw::kPremiumMode), 7);
  EXPECT_EQ(doc_->PeekDouble(4279), 12.0);
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 0), std::make_pair(1200.0, 0));
  EXPECT_EQ(At(Policy(), kw::kPremiumMarkers, 0), std::make_pair(1200.0, 0));
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 1), std::make_pair(1.0, 10));
  EXPECT_EQ(At(Policy(), kw::kPremiumMarkers, 1), std::make_pair(2.002, 10));
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 2), std::make_pair(1.0, 16));
  EXPECT_EQ(doc_->PeekInt(4242), 1);

  doc_->PokeInt(4473, 11);
  doc_->PokeInt(4463, 3);
  doc_->PokeInt(4376, 7);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Policy(), kw::kTrialMode), 99);
  EXPECT_EQ(doc_->PeekInt(4463), 2);
  EXPECT_EQ(doc_->PeekInt(4376), 100);
  EXPECT_EQ(doc_->PeekDouble(4426), 0.0);
}

TEST_F(PreCalc, PaymentsPerYearOutsideOneToFourAreOne) {
  doc_->PokeInt(4472, 7);
  doc_->PokeInt(4473, 0);
  doc_->PokeDouble(4436, 250.0);
  ASSERT_TRUE(Run());
  EXPECT_EQ(doc_->PeekDouble(4279), 1.0);
  EXPECT_EQ(Val(Plan(), kw::kCasePremiums, 0), 250.0);
}

TEST_F(PreCalc, IncomeIndexingAndTheIncomeGrid) {
  doc_->PokeInt(4467, 0);
  doc_->PokeInt(4381, 3);
  doc_->PokeInt(4383, 5);
  doc_->PokeDouble(4431, 1000.0);
  doc_->PokeInt(4359, 1);
  doc_->PokeDouble(4432, 0.02);
  doc_->PokeInt(4358, 0);
  ASSERT_TRUE(Run());
  const double expected[] = {0, 0, 1000, 1020, 1040.4, 0};
  for (int y = 0; y < 6; ++y) EXPECT_NEAR(Val(Plan(), kw::kCaseIncome, y), expected[y], 1e-9) << y;
  EXPECT_EQ(Code(Plan(), kw::kCaseIncome, 2), 0);

  doc_->PokeInt(4467, 2);
  DMemRecSet* grid = doc_->GetGrid(ulid::IncomeGrid);
  grid->Zap();
  for (auto [type, amount] : {std::pair{0, 499.99}, {0, 800.0}}) {
    grid->Append();
    grid->PokeInt(4919, type);
    grid->PokeDouble(4917, amount);
    grid->Flush();
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(Val(Plan(), kw::kCaseIncome, 0), 0.0);
  EXPECT_EQ(Val(Plan(), kw::kCaseIncome, 1), 800.0);
  EXPECT_EQ(Val(Policy(), kw::kIncomeMarkers, 1), 800.0);
  EXPECT_EQ(doc_->PeekInt(4243), 1);
}

TEST_F(PreCalc, JointIncreasesStopAtEighty) {
  doc_->PokeInt(ulid::ProductCode, 22);
  SetInt(base_, 4159, 0);
  ASSERT_TRUE(p_->Goto(base_));
  p_->PokeJulian(4159, TJulian(Aged(62)));
  p_->Flush();
  Add(1, 0, 0, 65);
  doc_->PokeInt(4361, 1);
  doc_->PokeDouble(4438, 500000.0);
  // The grid the sum-insured dialog publishes.
  DMemRecSet rows(LoadSymTable("ULLIST"), nullptr);
  ASSERT_TRUE(doc_->PokeDataManager(4482, &rows));
  DRecSet* grid = &rows;
  for (int y = 2; y <= 20; ++y) {
    grid->Append();
    grid->PokeDouble(4917, y == 10 ? 100000.0 : y == 20 ? 100000.0 : 0.0);
    grid->Flush();
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(Val(Plan(), kw::kCaseDeathBenefit, 9), 600000.0);   // 65 + 10 - 1 = 74
  EXPECT_EQ(Val(Plan(), kw::kCaseDeathBenefit, 19), 600000.0);  // 65 + 20 - 1 = 84: dropped
  doc_->PokeDataManager(4482, nullptr);
}

// ---- Funds and scenarios

TEST(AdaptorRounding, RoundTo3Decimals) {
  EXPECT_DOUBLE_EQ(GulcalcAdaptor::RoundTo3Decimals(5.2345), 5.235);
  EXPECT_DOUBLE_EQ(GulcalcAdaptor::RoundTo3Decimals(-5.2345), -5.235);
  EXPECT_DOUBLE_EQ(GulcalcAdaptor::RoundTo3Decimals(5.2344999), 5.234);
}

TEST_F(PreCalc, FundSlotsArePackedAndAMissingFundRatesZero) {
  DMemRecSet* rows = doc_->GetGrid(ulid::FundRows);
  ASSERT_NE(rows, nullptr);
  rows->Rewind();
  for (int i = 1; rows->Skip(1) && i <= 10; ++i) {
    rows->PokeInt(4451, i == 1 ? 12345 : i == 4 ? 999 : 999);
    rows->PokeDouble(4399, i == 1 ? 0.6 : i == 4 ? 0.4 : 0.0);
    rows->PokeDouble(4400, 0.05);
    rows->PokeDouble(4401, 0.04);
    rows->PokeInt(4364, 3);
    rows->Flush();
  }
  ASSERT_TRUE(Run());
  HSCINSTANCE s1 = At(kw::kFundsSC, 1);
  EXPECT_EQ(Int(s1, kw::kFundCode), 12345);
  EXPECT_DOUBLE_EQ(Real(s1, kw::kFundAllocation), 60.0);
  EXPECT_DOUBLE_EQ(Real(s1, kw::kFundRate), 5.0);
  EXPECT_EQ(Int(s1, kw::kFundCode + 6), 999);
  EXPECT_DOUBLE_EQ(Real(s1, kw::kFundAllocation + 6), 40.0);
  EXPECT_EQ(Count(kw::kFundsSC), 3);
  EXPECT_EQ(Count(kw::kResultSetSC), 3);
  // Fund 12345 is in no catalogue: its scenario rates are 0, and the log says so.
  HSCINSTANCE s2 = At(kw::kFundsSC, 2);
  EXPECT_DOUBLE_EQ(Real(s2, kw::kFundLaterRate), 0.0);
  EXPECT_NE(Log().find("Fund 12345 is not in the fund catalogue"), std::string::npos);
  EXPECT_EQ(doc_->PeekInt(4204), 0);
}

TEST_F(PreCalc, ReducedRatesAndCustomRates) {
  for (auto [x, r] : {std::pair{0.035, 0.025}, {0.05, 0.03}, {0.005, 0.0}}) {
    doc_->PokeDouble(4433, x);
    ASSERT_TRUE(Run());
    EXPECT_NEAR(doc_->PeekDouble(5533), r, 1e-12) << x;
  }
  // The custom-rate rows are the document's own set.
  DRecSet* custom = doc_->GetGrid(6212);
  ASSERT_NE(custom, nullptr);
  for (int y = 0; y < 120; ++y) {
    custom->Append();
    custom->PokeDouble(6214, 0.05);
    custom->Flush();
  }
  doc_->PokeInt(6210, 1);
  ASSERT_TRUE(Run());
  EXPECT_NEAR(doc_->PeekDouble(6242), 0.05 * 1.03 / 1.05, 1e-9);
  EXPECT_NEAR(Val(Policy(), kw::kScenarioRates3, 0), 0.05 * 1.03 / 1.05 * 100, 1e-9);
}

// ---- Policy keyword groups and the retirement grid

TEST_F(PreCalc, KeywordGroups) {
  doc_->PokeInt(1267, 0);
  doc_->PokeInt(1268, 5);
  doc_->PokeInt(1269, 0);
  doc_->PokeDouble(4397, 0.0375);
  doc_->PokeInt(4448, 3);
  doc_->PokeInt(4362, 1);
  doc_->PokeInt(4393, 20);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Policy(), kw::kReportValues + 1), 5);
  EXPECT_EQ(Int(Policy(), kw::kReportValueCount), 1);
  EXPECT_DOUBLE_EQ(Real(Policy(), kw::kPremiumLimitPercent), 3.0);
  EXPECT_EQ(Int(Policy(), kw::kCoiTermYears), 20);
  EXPECT_EQ(doc_->PeekInt(6601), 1);
  EXPECT_EQ(doc_->PeekInt(6600), 1);
  doc_->PokeDouble(4397, 0.0399);
  ASSERT_TRUE(Run());
  EXPECT_DOUBLE_EQ(Real(Policy(), kw::kPremiumLimitPercent), 3.0);
}

TEST_F(PreCalc, TheRetirementGridKeepsItsRowsAndHandsOnTheYearsLeft) {
  SetInt(base_, 4124, 1);
  ASSERT_TRUE(p_->Goto(base_));
  p_->PokeJulian(4159, TJulian(Aged(60)));
  p_->Flush();
  doc_->PokeDouble(6542, 65);
  DMemRecSet* grid = doc_->GetGrid(ulid::RetirementRows);
  ASSERT_NE(grid, nullptr);
  grid->Zap();
  for (int i = 1; i <= 12; ++i) {
    grid->Append();
    grid->PokeInt(6544, i);
    grid->PokeDouble(6545, 1000.0 * i);
    grid->Flush();
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(grid->GetRecordCount(), 12);
  EXPECT_EQ(Val(Policy(), kw::kLoanAmounts, 4), 5000.0);
  EXPECT_EQ(Val(Policy(), kw::kLoanAmounts, 5), 0.0);
  doc_->PokeDouble(6542, 75);
  ASSERT_TRUE(Run());
  EXPECT_EQ(grid->GetRecordCount(), 15);
  EXPECT_EQ(Val(Policy(), kw::kLoanAmounts, 11), 12000.0);
  EXPECT_EQ(Val(Policy(), kw::kLoanAmounts, 14), 0.0);
}

// ---- Lives, coverages and ratings

TEST_F(PreCalc, SingleLifeRolesAndOwner) {
  SetInt(base_, 4126, 0);
  const long second = Add(1, 0, 0, 30);
  const long owner = Add(0, 0, 1, 55);
  SetInt(owner, 5130, 1);
  ASSERT_TRUE(Run());
  ASSERT_EQ(Count(kw::kLifeSC), 3);
  EXPECT_EQ(Int(At(kw::kLifeSC, 1), kw::kRole), 101);
  EXPECT_EQ(Int(At(kw::kLifeSC, 2), kw::kRole), 107);
  EXPECT_EQ(Int(At(kw::kLifeSC, 3), kw::kRole), 102);
  EXPECT_EQ(DIDU_UserIDGet(At(kw::kLifeSC, 3)), 3);
  EXPECT_TRUE(Bool(Policy(), kw::kAcbFromTaxLayers));
  EXPECT_TRUE(EqaLog().empty());
  EXPECT_EQ(doc_->PeekInt(4258), 40);
  EXPECT_EQ(Get(second, 4146), 30);
  EXPECT_EQ(Get(owner, 4146), 55);
}

TEST_F(PreCalc, JointCalculatorCallsAndTheThirdInsured) {
  doc_->PokeInt(ulid::ProductCode, 22);
  doc_->PokeInt(4944, 1);
  Add(1, 0, 0, 50, 2, 3);
  Add(1, 0, 0, 45);
  EqaAnswer() = 47;
  ASSERT_TRUE(Run());
  // The writer's own calls (the document's joint equal age asks calchub too, for all three base insureds).
  const std::vector<std::string> expected = {"init ,0,1", "count 2", "add 0,40,0,1,3", "add 1,50,0,2,1",
                                             "calculate", "done"};
  const auto& log = EqaLog();
  EXPECT_NE(std::search(log.begin(), log.end(), expected.begin(), expected.end()), log.end());
  EXPECT_EQ(doc_->PeekInt(4258), 47);
  EXPECT_EQ(Int(At(kw::kLifeSC, 3), kw::kRole), 107);
  EXPECT_TRUE(Bool(Policy(), kw::kChargesEnd));
  EXPECT_EQ(Int(Policy(), kw::kLivesKind), 2);
}

TEST_F(PreCalc, RiderAgeLimitsAndTheWaiversChild) {
  const long old = Add(0, 0, 0, 66);
  SetInt(old, 4115, 1);
  SetInt(base_, 4115, 1);
  SetInt(base_, 5773, 1);
  SetInt(base_, 5775, 3);
  doc_->PokeInt(4472, 4);
  Set(base_, 5774, 10.0);
  const long child = Add(1, 0, 0, 10);
  SetInt(base_, 5776, 1);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Get(old, 4115), 0);
  HSCINSTANCE adb = Coverage(1);
  ASSERT_NE(adb, nullptr);
  EXPECT_EQ(Int(adb, kw::kCoveredLife), 1);
  EXPECT_DOUBLE_EQ(Real(adb, kw::kCoverageRating), 100.0);
  HSCINSTANCE enhanced = Coverage(20, 2);
  ASSERT_NE(enhanced, nullptr);
  EXPECT_DOUBLE_EQ(Real(enhanced, kw::kCoverageAmount), 120.0);
  EXPECT_EQ(SERFIO_GetJulian(enhanced, kw::kCoverageEnd), AdjustJulianByModPeriods(today_, 10, 1));
  HSCINSTANCE waiver = Coverage(20, 6);
  ASSERT_NE(waiver, nullptr);
  EXPECT_EQ(Int(waiver, kw::kCoveredLife), 3);
  EXPECT_EQ(Int(At(kw::kLifeSC, 1), kw::kRole), 103);
  (void)child;
  EXPECT_EQ(doc_->PeekInt(4212), 1);
  EXPECT_EQ(doc_->PeekInt(5792), 1);
}

TEST_F(PreCalc, CriticalIllnessRowsAndChildUnits) {
  SetInt(base_, 6000, 1);
  SetInt(base_, 6002, 105);
  Set(base_, 6001, 100000.0);
  SetInt(base_, 6003, 10);
  SetInt(base_, 6100, 1);
  SetInt(base_, 6103, 25);
  ASSERT_TRUE(Run());
  HSCINSTANCE ci = Coverage(28, 1537);
  ASSERT_NE(ci, nullptr);
  EXPECT_DOUBLE_EQ(Real(ci, kw::kCoverageAmount), 100000.0);
  EXPECT_EQ(doc_->PeekInt(6761), 1);
  EXPECT_EQ(doc_->PeekInt(6010), 1);
  const int cap = std::min(20, 10);  // half of 100,000 in units of 5,000
  EXPECT_EQ(Get(base_, 6103), cap);
  EXPECT_DOUBLE_EQ(Real(Coverage(28, 32), kw::kCoverageAmount), cap * 5000.0);
}

TEST_F(PreCalc, TermsOfAParticipantNotInsured) {
  for (auto [t20, t10, flag] : {std::tuple{1500000.0, 600000.0, 1}, {1400000.0, 600000.0, 0}}) {
    const long other = Add(0, 1, 0, 45);
    SetInt(other, 4141, 1);
    Set(other, 4182, t20);
    SetInt(other, 4140, 1);
    Set(other, 4181, t10);
    ASSERT_TRUE(Run());
    EXPECT_EQ(doc_->PeekInt(4232), flag) << t20;
    EXPECT_EQ(doc_->PeekInt(4208), 1);
    ASSERT_TRUE(p_->Goto(other));
    p_->PokeInt(4141, 0);
    p_->PokeInt(4140, 0);
    p_->Flush();
  }
}

TEST_F(PreCalc, RatingsOfEveryKind) {
  RateRow(base_, 101, {{4508, 1}, {4511, 3}, {4509, 1}, {4513, 3}, {4516, 5.0}, {4506, 1}, {4514, 2.5}});
  SetInt(base_, 4115, 1);
  RateRow(base_, 102, {{5843, 1}, {5844, 1.5}});
  SetInt(base_, 4141, 1);
  Set(base_, 4182, 100000.0);
  SetInt(base_, 4158, 20);
  RateRow(base_, 107, {{4507, 1}, {4515, 3.0}});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Get(base_, 4147), 43);
  EXPECT_EQ(Int(Policy(), kw::kRatedYears), 3);
  HSCINSTANCE life = At(kw::kLifeSC, 1);
  EXPECT_DOUBLE_EQ(Real(life, kw::kLifeFlatExtra), 2.5);
  EXPECT_EQ(Val(life, kw::kLifeTemporaryExtra, 2), 5.0);
  EXPECT_EQ(Val(life, kw::kLifeTemporaryExtra, 3), 0.0);
  EXPECT_DOUBLE_EQ(Real(Coverage(1), kw::kCoverageRating), 150.0);
  EXPECT_EQ(Get(base_, 4116), 1);
  HSCINSTANCE term = Coverage(18, 1);
  ASSERT_NE(term, nullptr);
  EXPECT_EQ(Val(term, kw::kCoverageRatings, 0), -3.0);
  EXPECT_EQ(Val(term, kw::kCoverageRatings, 99), -3.0);
  EXPECT_EQ(Get(base_, 4133), 1);
}

TEST_F(PreCalc, VariableExtraBandsOfTwentyYears) {
  SetInt(base_, 4141, 1);
  Set(base_, 4182, 100000.0);
  SetInt(base_, 4158, 20);
  DMemRecSet bands(LoadSymTable("ULTRMRATING"), nullptr);
  for (double band : {2.0, 4.0, 6.0}) {
    bands.Append();
    bands.PokeDouble(5852, band);
    bands.Flush();
  }
  DBlobClipBuffer block(1, 1);
  bands.Rewind();
  bands.PutAllInClipBuffer(block);
  block.Reset();
  ASSERT_TRUE(p_->Goto(base_));
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  doc_->AssignID(&ratings, 107);
  ratings.PokeInt(5897, 1);
  ratings.Poke(5899, block);
  ratings.Flush();
  doc_->CopyTo(&ratings, p_, 4145);
  ASSERT_TRUE(Run());
  HSCINSTANCE term = Coverage(18, 1);
  ASSERT_NE(term, nullptr);
  for (auto [year, value] : {std::pair{0, 2.0}, {19, 2.0}, {20, 4.0}, {59, 6.0}, {60, 0.0}, {104, 0.0}})
    EXPECT_EQ(Val(term, kw::kCoverageRatings, year), value) << year;
  EXPECT_EQ(Get(base_, 5959), 1);
  EXPECT_EQ(Get(base_, 5960), 3);
  EXPECT_EQ(Get(base_, 5961), 2.0);
  EXPECT_EQ(Get(base_, 5962), 4.0);
  EXPECT_EQ(Get(base_, 5963), 6.0);
}

TEST_F(PreCalc, DurationVectorsAreDatedFromTheEffectiveDate) {
  ASSERT_TRUE(Run());
  EXPECT_EQ(Val(Policy(), kw::kYearBase, 0), Get(base_, 5300));
  EXPECT_EQ(Val(Policy(), kw::kYearAmount, 0), doc_->GetTDVector()[0]);
  EXPECT_EQ(Int(Policy(), kw::kDesignatedCoverage), doc_->GetTDGoverning() + 1);
  EXPECT_EQ(doc_->PeekInt(5520), doc_->GetTDGoverning() + 1);
}

TEST_F(PreCalc, PremiumOptionTenWritesOnlyTheYearsAfterThePayingPeriod) {
  doc_->PokeInt(4473, 10);
  doc_->PokeInt(4390, 5);
  ASSERT_TRUE(Run());
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 5), std::make_pair(0.0, 0));
  doc_->PokeInt(4473, 0);
  doc_->PokeInt(4472, 1);
  doc_->PokeDouble(4436, 700.0);
  ASSERT_TRUE(Run());
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 4), std::make_pair(700.0, 0));
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 5), std::make_pair(0.0, 0));
  doc_->PokeInt(ulid::ProductCode, 24);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Policy(), kw::kLivesKind), -1);
  EXPECT_EQ(doc_->PeekInt(4236), 0);
}

TEST_F(PreCalc, AFailedRatedAgeLookupKeepsTheEnteredRow) {
  RateRow(base_, 101, {{4508, 1}, {4511, 4}, {6620, 1}, {6621, 999}, {6622, 7}});
  ASSERT_TRUE(Run());
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);
  ASSERT_TRUE(p_->Goto(base_));
  doc_->ReadParticipantRatings(p_, rows);
  ASSERT_TRUE(rows.Goto(101));
  EXPECT_EQ(rows.PeekInt(4511), 4);
  EXPECT_EQ(rows.PeekInt(6622), 7);
  EXPECT_NE(Log().find("RATED_AGE_ADJUSTMENT of MISCVKUL.ERF could not be read"), std::string::npos);
  pln::HeadlessBoxes().Clear();  // the rate reader's own message about the missing key
}

TEST_F(PreCalc, ALookedUpRatedAgeIsStoredInTheRow) {
  SetInt(base_, 4195, 6);
  RateRow(base_, 101, {{4508, 1}, {4511, 0}, {6620, 1}, {6621, 2}, {6622, 1}});
  HRATEFILE file = RATEIO_Initialize((std::string(PLN_SAMPLE_BUILD) + "/rates/").c_str(), "MISCVKUL.ERF", "", 0);
  double value[1] = {0};
  ASSERT_EQ(RATEIO_Read_Table(file, 1, "RATED_AGE_ADJUSTMENT", 40, 1, 1, 2, 1, 1, 1, 1, 1, 1, value), 0);
  RATEIO_Terminate(file);
  const int adjustment = static_cast<int>(value[0]);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Get(base_, 4147), 40 + adjustment);
  EXPECT_EQ(Int(Policy(), kw::kRatedYears), adjustment);
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);
  ASSERT_TRUE(p_->Goto(base_));
  doc_->ReadParticipantRatings(p_, rows);
  ASSERT_TRUE(rows.Goto(101));
  EXPECT_EQ(rows.PeekInt(4511), adjustment);
  EXPECT_EQ(rows.PeekInt(6622), adjustment);
}

TEST_F(PreCalc, MultiLifeWithEveryRiderFamily) {
  doc_->PokeInt(ulid::ProductCode, 23);
  doc_->PokeInt(5035, 1);
  doc_->PokeInt(4360, 1);
  doc_->PokeInt(4475, 2);
  doc_->PokeInt(6700, 1);
  std::vector<long> ids = {base_};
  for (int age : {42, 30, 35, 12, 82}) ids.push_back(Add(1, 0, 0, age));
  for (long id : ids) {
    for (int flag : {5769, 5773, 5776, 4141, 4140, 4120, 4115, 4123, 5835, 5837, 5839, 5841, 6000, 6004, 6007, 6106,
                     6100, 6651, 6658, 6710, 6722, 5050})
      SetInt(id, flag, 1);
    Set(id, 5045, 100000.0);
    RateRow(id, 113, {{4506, 1}, {4514, 1.5}, {4509, 1}, {4513, 5}, {4516, 2.0}});
  }
  // The oldest one's coverage changes: an increase at 82 is ignored, a decrease applies.
  SetInt(ids[5], 5038, 1);
  DMemRecSet changes(LoadSymTable("ULLIST"), nullptr);
  for (double change : {50000.0, -20000.0}) {
    changes.Append();
    changes.PokeDouble(4917, change);
    changes.Flush();
  }
  ASSERT_TRUE(p_->Goto(ids[5]));
  doc_->CopyTo(&changes, p_, 5201);
  ASSERT_TRUE(Run());
  HSCINSTANCE oldest = At(kw::kOtherCoverageSC, 6);
  EXPECT_EQ(Val(oldest, kw::kOtherFace, 0), 100000.0);
  EXPECT_EQ(Val(oldest, kw::kOtherFace, 1), 100000.0);
  EXPECT_EQ(Val(oldest, kw::kOtherFace, 2), 80000.0);
  EXPECT_EQ(Count(kw::kLifeSC), 6);
  EXPECT_EQ(doc_->PeekInt(4261), 5);
  EXPECT_EQ(Int(At(kw::kLifeSC, 6), kw::kRole), 107);  // the sixth base insured is not insured
  // Every covered participant has its other-coverage instance; only the first four are echoed.
  ASSERT_EQ(Count(kw::kOtherCoverageSC), 6);
  EXPECT_EQ(DIDU_UserIDGet(At(kw::kOtherCoverageSC, 5)), 5);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(doc_->PeekInt(5605 + k), 1);
  HSCINSTANCE other = At(kw::kOtherCoverageSC, 1);
  EXPECT_DOUBLE_EQ(Real(other, kw::kOtherFlatExtra), 1.5);
  EXPECT_EQ(Val(other, kw::kOtherTemporaryExtra, 4), 2.0);
  EXPECT_EQ(Val(other, kw::kOtherTemporaryExtra, 5), 0.0);
  EXPECT_EQ(Val(other, kw::kOtherFace, 0), 100000.0);
  // The multi-life joint rider, once.
  int joint = 0;
  for (int i = 1; i <= Count(kw::kCoverageSC); ++i)
    if (Int(At(kw::kCoverageSC, i), kw::kCoverageClass) == 15) ++joint;
  EXPECT_EQ(joint, 1);
  EXPECT_EQ(doc_->PeekDouble(4437), 70.0);
  EXPECT_EQ(Int(Policy(), kw::kHighestAge65), 82);
  EXPECT_EQ(Get(ids[5], 4115), 0);  // 82: over the accidental death benefit's age limit
  EXPECT_EQ(Get(ids[4], 4120), 1);  // 12: the child rider stays
}

// ---- Loan program

TEST_F(PreCalc, LoanProgram) {
  doc_->PokeInt(6671, 3);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(Bool(Policy(), kw::kLoansIllustrated));
  doc_->PokeInt(6671, 4);
  doc_->PokeInt(6692, 1);
  doc_->PokeDouble(6819, 25000.0);
  doc_->PokeInt(6694, 5);
  doc_->PokeInt(6696, 10);
  doc_->PokeDouble(6688, 0.10);
  doc_->PokeInt(6697, 2);
  doc_->PokeInt(6801, 3);
  doc_->PokeDouble(6802, 1000.0);
  doc_->PokeInt(6804, 7);
  doc_->PokeInt(6805, 1);
  doc_->PokeDouble(6806, 2000.0);
  doc_->PokeInt(6808, 9);
  ASSERT_TRUE(Run());
  HVector codes = SERFIO_GetVector(Policy(), kw::kLoanCodes);
  HVector amounts = SERFIO_GetVector(Policy(), kw::kLoanRequests);
  EXPECT_EQ(VecLLGetValI(amounts, 4), 0.0);
  EXPECT_EQ(VecLLGetValI(amounts, 5), 25000.0);
  EXPECT_EQ(VecLLGetValI(amounts, 10), 25000.0);
  EXPECT_EQ(VecLLGetValI(amounts, 11), 0.0);
  EXPECT_EQ(VecLLGetValI(codes, 7), 1.0);
  EXPECT_DOUBLE_EQ(Real(Policy(), kw::kLoanRateB), 0.08);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanTiers), 0), 1.0);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanTiers), 1), 0.0);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanTierAmounts), 1), 2000.0);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanTierYears), 2), 0.0);
  // An option outside 1 to 4 lends nothing.
  doc_->PokeInt(6692, 7);
  ASSERT_TRUE(Run());
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanRequests), 6), 0.0);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanCodes), 6), 7.0);
}

// ---- serfscan

class Serfscan : public PreCalc {
 protected:
  void SetUp() override {
    PreCalc::SetUp();
    namespace fs = std::filesystem;
    fs::create_directories(path_ + "/run");
    fs::create_directories(path_ + "/record");
    std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << path_ << "/run/\nRATES=" << PLN_SAMPLE_BUILD
                                                 << "/rates/\nDATAPATH=" << path_ << "/data/\n";
    CAppConfig::Init("");
    setenv("SERFSCAN_RECORD", (path_ + "/record").c_str(), 1);
    info_.m_bHeadOffice = true;
    doc_->PokeInt(1017, 1);
  }
  void Program(const std::string& body) {
    const std::string file = path_ + "/run/serfscan";
    std::ofstream(file) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
  std::string Record(const std::string& name) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path_ + "/record/" + name); ++i) usleep(10000);
    std::ifstream in(path_ + "/record/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(Serfscan, EveryArgumentArrivesWholeInTheRunFolder) {
  Program("pwd > \"$SERFSCAN_RECORD/folder\"\n"
          "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$SERFSCAN_RECORD/a\"\n"
          "mv \"$SERFSCAN_RECORD/a\" \"$SERFSCAN_RECORD/args\"\n");
  doc_->PokeString(1196, "My \"best\" ../plan");
  ASSERT_TRUE(Run());
  const std::string data = path_ + "/data/";
  EXPECT_EQ(Record("args"), "-cMy \"best\" ../plan\n-i" + data + "LUMIVEST.SRF\n-o" + data + "My best .plan.txt\n-d" +
                                path_ + "/run/ULDICT.Ini\n-tOff\n");
  EXPECT_EQ(Record("folder"), path_ + "/run\n");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Serfscan, ASlowRunGivesTheTimeoutBox) {
  Program("sleep 2\n");
  GulcalcAdaptor::SetSerfscanWait(100);
  ASSERT_TRUE(Run());
  GulcalcAdaptor::SetSerfscanWait(20000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Process serfscan returned a timeout...");
}

TEST_F(Serfscan, ATooLongCommandLineIsRefused) {
  Program("touch \"$SERFSCAN_RECORD/ran\"\n");
  std::string name(60, 'n');
  doc_->PokeString(1196, name);
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << path_ << "/run/\nRATES=" << PLN_SAMPLE_BUILD
                                               << "/rates/\nDATAPATH=" << path_ << "/data/" << std::string(150, 'd')
                                               << "/\n";
  std::filesystem::create_directories(path_ + "/data/" + std::string(150, 'd'));
  ASSERT_TRUE(Run());
  usleep(100000);
  EXPECT_FALSE(std::filesystem::exists(path_ + "/record/ran"));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "The serfscan command line is too long; serfscan does not run.");
}

TEST_F(Serfscan, OnlyHeadOfficeStartsIt) {
  Program("touch \"$SERFSCAN_RECORD/ran\"\n");
  info_.m_bHeadOffice = false;
  info_.m_bHOPreview = true;
  ASSERT_TRUE(Run());
  usleep(200000);
  EXPECT_FALSE(std::filesystem::exists(path_ + "/record/ran"));
}

// ---- Names

TEST_F(PreCalc, AbbreviateName) {
  ASSERT_TRUE(doc_->LoadEngine());
  auto* a = dynamic_cast<GulcalcAdaptor*>(doc_->GetEngineAdaptor());
  char out[26];
  struct Case {
    const char *first, *last, *expected;
  } cases[] = {{"Anna", "Tremblay", "Anna Tremblay"},
               {"Maximiliana-Josefina", "Tremblay", "Maximiliana-Jos. Tremblay"},
               {"Anna", "Abcdefghijklmnopqrstuvw", "A. Abcdefghijklmnopqrstuv"}};
  for (const Case& c : cases) {
    EXPECT_EQ(a->AbbreviateName(out, c.first, c.last), static_cast<int>(std::strlen(c.expected)));
    EXPECT_STREQ(out, c.expected);
  }
}

TEST(AdaptorNames, OutputNameIsAPlainFileName) {
  struct Case {
    const char *in, *out;
  } cases[] = {{"Smith plan", "Smith plan"}, {"../../etc/passwd", "etcpasswd"}, {"C:\\x", "Cx"},
               {"", "Proposal"},             {"...", "Proposal"},          {"a\"b\tc", "abc"},
               {"P 1 ../../x", "P 1 .x"}};
  for (const Case& c : cases) EXPECT_EQ(GulcalcAdaptor::OutputName(c.in), c.out) << c.in;
  EXPECT_EQ(GulcalcAdaptor::OutputName(std::string(300, 'x')).size(), 64u);
}

}  // namespace

namespace {

// ---- The real engine

class Engine : public Adaptor {};

TEST_F(Engine, CalculatesTheDefaultProposal) {
  ASSERT_TRUE(doc_->ExpressToAdvanced());
  ASSERT_GT(p_->GetRecordCount(), 0);
  ASSERT_TRUE(doc_->LoadEngine());
  GEngineAdaptor* adaptor = doc_->GetEngineAdaptor();
  ASSERT_NE(adaptor->GetChain(), nullptr) << "ulcalc is not loaded";
  EXPECT_TRUE(adaptor->Calculate());
  HDIDU store = adaptor->GetDidu();
  DIDU_ErrorListReset(store);
  LONG date = 0;
  double a = 0, b = 0;
  while (const INT code = DIDU_ErrorListGetNext(store, &date, &a, &b))
    EXPECT_TRUE(code < NUL::kErrorRatedAgeAboveMaximum || code > NUL::kErrorJointAgeCalculator)
        << "engine error " << code << " " << a << " " << b;
  EXPECT_GT(SERFPEEK_NumSubClasses(store, kw::kResultSC), 0);
  // The store had every keyword written: no message about a keyword the banks lack.
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
}

}  // namespace

// ---- The same proposal, the same answer

namespace {

// A single life of 40 with 250,000 of cover: proposal A.
void ProposalA(GULDocument& doc, DRecSet* lives, long birth) {
  lives->Zap();
  AddPerson(lives, 1, 0, 1, birth, 2, 4);
  doc.PokeInt(ulid::ProductCode, 21);
  doc.PokeDouble(4438, 250000.0);
  doc.PokeInt(4361, 0);
  doc.PokeInt(6210, 0);
  // The premium period as a new proposal has it (a calculation of older lives shortens it to their years).
  doc.PokeInt(4390, 100);
  doc.PokeInt(4389, 105);
}

}  // namespace

// A proposal calculated through the adaptor after another one (joint lives of other ages, a sum-insured change, a
// custom-rate scenario) writes the same engine input and gets the same results, to the bit, as on a new document,
// and the store raises no message on the later calculations.
TEST_F(Adaptor, AProposalCalculatedAfterAnotherIsTheSameAsOnAFreshDocument) {
  ProposalA(*doc_, p_, Aged(40));
  ASSERT_TRUE(doc_->Calculate()) << ::testing::PrintToString(Boxes());
  const std::string first = pln::test::StoreImage(doc_->GetEngineAdaptor()->GetDidu());
  ASSERT_NE(first.find("\nsc "), std::string::npos);
  // B: joint lives of 55 and 60, a sum-insured increase in year 5, custom rates.
  p_->Zap();
  AddPerson(p_, 1, 0, 1, Aged(55), 1, 5);
  AddPerson(p_, 1, 0, 0, Aged(60), 2, 3);
  doc_->PokeInt(ulid::ProductCode, 22);
  doc_->PokeInt(4361, 1);
  DMemRecSet* sum = doc_->GetGrid(ulid::SumInsuredGrid);
  for (int y = 2; y <= 10; ++y) {
    sum->Append();
    sum->PokeDouble(4917, y == 5 ? 50000.0 : 0.0);
    sum->Flush();
  }
  doc_->PokeInt(6210, 1);
  DMemRecSet* rates = doc_->GetGrid(ulid::CustomRateGrid);
  for (int y = 1; y <= 40; ++y) {
    rates->Append();
    rates->PokeDouble(6214, 0.01 * (y % 5));
    rates->Flush();
  }
  doc_->Calculate();
  // A again.
  sum->Zap();
  rates->Zap();
  ProposalA(*doc_, p_, Aged(40));
  ASSERT_TRUE(doc_->Calculate()) << ::testing::PrintToString(Boxes());
  EXPECT_EQ(pln::test::FirstDifference(first, pln::test::StoreImage(doc_->GetEngineAdaptor()->GetDidu())), "");
  // A on a new document.
  GULDocument fresh(nullptr, Session());
  ASSERT_TRUE(fresh.CreateProposalRec());
  ProposalA(fresh, fresh.GetUL()->GetIndivs(), Aged(40));
  ASSERT_TRUE(fresh.Calculate()) << ::testing::PrintToString(Boxes());
  EXPECT_EQ(pln::test::FirstDifference(first, pln::test::StoreImage(fresh.GetEngineAdaptor()->GetDidu())), "");
}
