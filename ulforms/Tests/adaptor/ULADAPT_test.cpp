/*
 * Checks how a proposal's fields become engine input. A test pokes document fields, participants
 * and grids, runs the adaptor, then reads the keywords and vectors in the store, the fields
 * written back to the document, the message boxes and the log. Document fields outlive a run, so
 * tests that run twice depend on what the first run left behind. The serfscan tests put a shell
 * script in the program's place and read the files it leaves. The closing tests calculate with the
 * engine itself and compare complete store images.
 */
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
#include "rates/ZT1RATE.h"
#include "ulsym.h"
#include "ultc.h"

namespace kw = NUL::kw;
using adaptortest::Adaptor;
using adaptortest::EqaAnswer;
using adaptortest::EqaLog;

namespace {

// Gives the tests a proposal that can be calculated as it stands: one participant of 40 who is
// both base insured and primary owner. Expected ages, terms and limits below are worked out from
// that 40.
class PreCalc : public Adaptor {
 protected:
  void SetUp() override {
    Adaptor::SetUp();
    // Runs after the base SetUp because the participant is added to the document which that call
    // prepares. The flags are base insured 1, other participant 0, owner 1, then the age.
    base_ = Add(1, 0, 1, 40);
  }
  // Record id of the first participant, used with p_->Goto, SetInt, Set, Get and RateRow; it is
  // not an index into the life instances.
  long base_ = 0;
};

// Taking the insured flag off the only participant leaves nobody to calculate. The run must answer
// false, show exactly one box and create no kCaseSC instance.
TEST_F(PreCalc, AnswersFalseWithoutAnInsured) {
  SetInt(base_, ulsym::BaseInsured, 0);
  EXPECT_FALSE(Run());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "The proposal has no insured life to calculate.");
  EXPECT_EQ(Count(kw::kCaseSC), 0);
}

// The properties of the first adaptor are read before the second load, and the pointer is not
// touched afterwards, so the test does not rely on the old adaptor outliving the reload.
TEST_F(PreCalc, LoadEngineMakesAFreshAdaptor) {
  ASSERT_TRUE(doc_->LoadEngine());
  GEngineAdaptor* first = doc_->GetEngineAdaptor();
  ASSERT_NE(dynamic_cast<GulcalcAdaptor*>(first), nullptr);
  EXPECT_EQ(first->GetResultTable(), "ULRESLTS");
  EXPECT_EQ(first->GetDllName(), "ulcalc.DLL");
  ASSERT_TRUE(doc_->LoadEngine());
  EXPECT_NE(doc_->GetEngineAdaptor(), nullptr);
}

// Premium option 9 gives trial mode 1 and option 11 gives 99. The third row, a single goal 7 with
// sum-insured option 2, gives mode 2 and takes 12 as its bisection year. The last two rows change
// one thing each, two goals or premium option 4, and both fall back to mode 0 and year 0.
TEST_F(PreCalc, TrialModeAndProductCodes) {
  struct Case {
    int option, goal, goals, amount, trial, year;
  } cases[] = {{9, 0, 1, 0, 1, 0}, {11, 0, 1, 0, 99, 0}, {0, 7, 1, 2, 2, 12}, {0, 7, 2, 2, 0, 0}, {4, 7, 1, 2, 0, 0}};
  // The document keeps its values between rounds, so all the fields that decide the mode are poked
  // again for each case.
  for (const Case& c : cases) {
    doc_->PokeInt(ulsym::PremiumOption, c.option);
    doc_->PokeInt(ulsym::FirstGoal, c.goal);
    doc_->PokeInt(ulsym::NumberOfGoals, c.goals);
    doc_->PokeInt(ulsym::SumInsuredOption, c.amount);
    // Poked inside the loop because a run with option 11 can overwrite the goal year with 100, as
    // the premium option eleven test shows, and the third case needs 12.
    doc_->PokeInt(ulsym::FirstGoalYear, 12);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Int(Policy(), kw::kTrialMode), c.trial) << c.option << " " << c.goal;
    EXPECT_EQ(Int(Policy(), kw::kBisectionYear), c.year) << c.option << " " << c.goal;
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Policy(), kw::kLivesKind), 0);
  EXPECT_EQ(doc_->PeekInt(ulsym::SingleLifeProduct), 1);
  EXPECT_EQ(SERFIO_GetJulian(Plan(), kw::kPolicyDate), today_);
  // The years of the duration vector, ending at the product's maturity (100 for the sample product), where
  // the engine's projection ends.
  const int n = std::min(doc_->GetTDVector()[doc_->GetTDGoverning()], 100 - doc_->PeekInt(ulsym::GoverningAge));
  // Proves that maturity is the limit in force. If both terms of the minimum were equal, the
  // checks below would also pass for an adaptor that ignored maturity. With a governing age of 40
  // the projection is 100 - 40 = 60 years.
  EXPECT_LT(n, doc_->GetTDVector()[doc_->GetTDGoverning()]);
  EXPECT_EQ(Int(Policy(), kw::kProjectionYears), n);
  EXPECT_EQ(SERFIO_GetJulian(Plan(), kw::kMaturityDate), AdjustJulianByModPeriods(today_, n, 1));
  // The plan instance carries the id of the proposal record as its user id, which ties the store
  // back to the document.
  EXPECT_EQ(DIDU_UserIDGet(Plan()), doc_->GetUL()->GetId());
}

TEST_F(PreCalc, HeadOfficeFlagsAndTheInputDump) {
  // Neither flag, no dump.
  doc_->PokeInt(ulsym::KeepTheEngineInputFile, 0);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(Bool(Policy(), kw::kHeadOffice));
  EXPECT_FALSE(Bool(Policy(), kw::kResultDump));
  EXPECT_EQ(Text(Policy(), kw::kDumpPath), "");
  EXPECT_FALSE(std::filesystem::exists(path_ + "/data/LUMIVEST.SRF"));
  // The second flag alone: 411 set, the input written, serfscan not started (no box, nothing waited for).
  info_.m_bHOPreview = true;
  doc_->PokeInt(ulsym::KeepTheEngineInputFile, 1);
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
  // This store belongs to the test, not to the adaptor, so the test ends it.
  DIDU_Terminate(copy);
  // The head-office flag.
  info_.m_bHOPreview = false;
  // Either flag alone must set kHeadOffice, so the preview flag is cleared first and the input
  // file is switched off to leave nothing else that could set it.
  info_.m_bHeadOffice = true;
  doc_->PokeInt(ulsym::KeepTheEngineInputFile, 0);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Bool(Policy(), kw::kHeadOffice));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PreCalc, ADataPathWithoutItsSeparatorGetsOne) {
  // The stream is a temporary, closed at the end of the statement, so the new settings are on disk
  // before the run starts.
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << PLN_SAMPLE_BUILD << "/rates/\nDATAPATH="
                                               << path_ << "/data\n";
  doc_->PokeInt(ulsym::KeepTheEngineInputFile, 1);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(std::filesystem::exists(path_ + "/data/LUMIVEST.SRF"));
  // The separator added is a backslash, and the keyword keeps it as text, whereas the input file
  // is found under the ordinary slash path. That is why the string and the file are checked
  // separately.
  EXPECT_EQ(Text(Policy(), kw::kDumpPath), path_ + "/data\\Custom.dmp");
}

// The path gets a folder name of 230 letters. The calculation still succeeds, but without a dump:
// the switch stays off, the path keyword stays empty and one box tells the user. A shortened path
// would have named a different folder.
TEST_F(PreCalc, ATooLongDataPathIsRefusedNotCut) {
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << PLN_SAMPLE_BUILD << "/rates/\nDATAPATH="
                                               << path_ << "/" << std::string(230, 'd') << "/\n";
  doc_->PokeInt(ulsym::KeepTheEngineInputFile, 1);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(Bool(Policy(), kw::kResultDump));
  EXPECT_EQ(Text(Policy(), kw::kDumpPath), "");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "The data path is too long for the calculation's files.");
}

// The exception has to be written to the log and still reach the caller of Calculate, so both are
// checked.
TEST_F(PreCalc, AnExceptionIsLoggedAndThrownOn) {
  struct Throwing {
    // A thrown string literal arrives as const char*, the type EXPECT_THROW asks for below, and
    // its text is what the log line quotes in brackets.
    static void* Init(const char*, int, int) { throw "calculator gone"; }
  };
  // Only Init is replaced; the other four calls are the fixture's. Static storage keeps the
  // address given to SetEqaCalls valid after the test body ends.
  static const GULEqaCalls kThrow = {Throwing::Init, adaptortest::EqaCount, adaptortest::EqaAdd,
                                     adaptortest::EqaCalculate, adaptortest::EqaDone};
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  // A second insured on a joint product is needed to reach the calculator; a single life makes no
  // calls to it.
  Add(1, 0, 0, 50);
  ASSERT_TRUE(doc_->LoadEngine());
  GULDocument::SetEqaCalls(&kThrow);
  EXPECT_THROW(doc_->GetEngineAdaptor()->Calculate(), const char*);
  EXPECT_NE(Log().find("Caught exception (calculator gone)"), std::string::npos);
}

// ---- Schedule vectors

TEST_F(PreCalc, SingleGoalSixPremiumOptionFour) {
  // A single goal of kind 6 with this option writes code 13 into the premium vector and sets the
  // solver flag. The same fields with two goals give code 16 instead.
  doc_->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SolveFor);
  doc_->PokeInt(ulsym::NumberOfGoals, 1);
  doc_->PokeInt(ulsym::FirstGoal, 6);
  doc_->PokeInt(ulsym::PayToDuration, 10);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Code(Plan(), kw::kCasePremiums, 0), 13);
  EXPECT_EQ(Int(Policy(), kw::kSolverFlag117), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::SumInsuredGiven), 1);
  doc_->PokeInt(ulsym::NumberOfGoals, 2);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Code(Plan(), kw::kCasePremiums, 0), 16);
  EXPECT_EQ(Val(Plan(), kw::kCasePremiums, 0), 1.0);
  // Vector index 0 is the first year, so with a paying period of 10 the index 10 is the first year
  // after it and holds neither a value nor a code.
  EXPECT_EQ(Val(Plan(), kw::kCasePremiums, 10), 0.0);
  EXPECT_EQ(Code(Plan(), kw::kCasePremiums, 10), 0);
}

// Grid rows map to vector indices in order, the first row to index 0. A row of type 0 is an
// amount, made annual: 100 a month becomes 1200 with code 0. Types 2 and 1 ignore their amount and
// write 1.0 with code 10 or 16.
TEST_F(PreCalc, PremiumGridAndPremiumOptionEleven) {
  doc_->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::YearByYear);
  doc_->PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Monthly);
  DMemRecSet* grid = doc_->GetGrid(ulsym::SelectedPremiums);
  ASSERT_NE(grid, nullptr);
  // Emptied first so that the three rows appended here are the first three years.
  grid->Zap();
  // Only the first row spells out the pair type; the braces after it are converted to that type.
  for (auto [type, amount] : {std::pair{0, 100.0}, {2, 0.0}, {1, 0.0}}) {
    grid->Append();
    grid->PokeInt(ulsym::PremiumType, type);
    grid->PokeDouble(ulsym::Amount, amount);
    grid->Flush();
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Plan(), kw::kPremiumMode), 7);
  EXPECT_EQ(doc_->PeekDouble(ulsym::PaymentsPerYear), 12.0);
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 0), std::make_pair(1200.0, 0));
  EXPECT_EQ(At(Policy(), kw::kPremiumMarkers, 0), std::make_pair(1200.0, 0));
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 1), std::make_pair(1.0, 10));
  // For a row of type 2 the marker vector differs from the premium vector: it holds 2.002 where
  // the premium vector holds 1.0, under the same code 10.
  EXPECT_EQ(At(Policy(), kw::kPremiumMarkers, 1), std::make_pair(2.002, 10));
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 2), std::make_pair(1.0, 16));
  EXPECT_EQ(doc_->PeekInt(ulsym::DepositsGiven), 1);

  // Option 11 fixes its own goal. The entered goal 3 and year 7 differ from the 2 and 100 expected
  // below, so the test can tell that they were overwritten.
  doc_->PokeInt(ulsym::PremiumOption, 11);
  doc_->PokeInt(ulsym::FirstGoal, 3);
  doc_->PokeInt(ulsym::FirstGoalYear, 7);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Policy(), kw::kTrialMode), 99);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoal), 2);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoalYear), 100);
  EXPECT_EQ(doc_->PeekDouble(ulsym::Goal1Amount), 0.0);
}

// A frequency of 7 has no payments-per-year value of its own and counts as one payment, so the 250
// reaches the vector unmultiplied.
TEST_F(PreCalc, PaymentsPerYearOutsideOneToFourAreOne) {
  doc_->PokeInt(ulsym::PremiumFrequency, 7);
  doc_->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SpecifiedAmount);
  doc_->PokeDouble(ulsym::PremiumAmount, 250.0);
  ASSERT_TRUE(Run());
  EXPECT_EQ(doc_->PeekDouble(ulsym::PaymentsPerYear), 1.0);
  EXPECT_EQ(Val(Plan(), kw::kCasePremiums, 0), 250.0);
}

// Durations count from 1 and include both ends, so years 3 to 5 fill indices 2 to 4. Indexing
// starts in the year after the first income: 1000, then 1000 * 1.02 = 1020, then 1020 * 1.02 =
// 1040.4.
TEST_F(PreCalc, IncomeIndexingAndTheIncomeGrid) {
  doc_->PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::SpecifiedAmount);
  doc_->PokeInt(ulsym::IncomeFromDuration, 3);
  doc_->PokeInt(ulsym::IncomeToDuration, 5);
  doc_->PokeDouble(ulsym::Amount4431, 1000.0);
  doc_->PokeInt(ulsym::IncomeIndexChosen, 1);
  doc_->PokeDouble(ulsym::Rate4432, 0.02);
  // With the income given and not solved for, its code in the vector is 0, which the check on
  // index 2 relies on.
  doc_->PokeInt(ulsym::SolveForTheIncome, 0);
  ASSERT_TRUE(Run());
  const double expected[] = {0, 0, 1000, 1020, 1040.4, 0};
  for (int y = 0; y < 6; ++y) EXPECT_NEAR(Val(Plan(), kw::kCaseIncome, y), expected[y], 1e-9) << y;
  EXPECT_EQ(Code(Plan(), kw::kCaseIncome, 2), 0);

  doc_->PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::YearByYear);
  DMemRecSet* grid = doc_->GetGrid(ulsym::AnnualIncomes);
  grid->Zap();
  // The first amount is just under a minimum and is dropped to 0; the second passes. The dropped
  // row still takes up its year, so 800 lands at index 1 and not at index 0.
  for (auto [type, amount] : {std::pair{0, 499.99}, {0, 800.0}}) {
    grid->Append();
    grid->PokeInt(ulsym::Type, type);
    grid->PokeDouble(ulsym::Amount, amount);
    grid->Flush();
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(Val(Plan(), kw::kCaseIncome, 0), 0.0);
  EXPECT_EQ(Val(Plan(), kw::kCaseIncome, 1), 800.0);
  EXPECT_EQ(Val(Policy(), kw::kIncomeMarkers, 1), 800.0);
  EXPECT_EQ(doc_->PeekInt(ulsym::IncomeGiven), 1);
}

// The older of the two lives, 65 against 62, decides when increases stop. Year 10 is reached at 74
// and its increase counts; year 20 is reached at 84 and its increase does not.
TEST_F(PreCalc, JointIncreasesStopAtEighty) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  SetInt(base_, ulsym::BirthDate, 0);
  // p_ works on its current record, so Goto has to come before the poke, and Flush stores the
  // change.
  ASSERT_TRUE(p_->Goto(base_));
  p_->PokeJulian(ulsym::BirthDate, TJulian(Aged(62)));
  p_->Flush();
  Add(1, 0, 0, 65);
  doc_->PokeInt(ulsym::SumInsuredAdjustments, 1);
  doc_->PokeDouble(ulsym::SumInsured, 500000.0);
  // The grid the sum-insured dialog publishes.
  DMemRecSet rows(LoadSymTable("ULLIST"), nullptr);
  // The set is published while still empty and filled afterwards, so the document has to be
  // reading this very object and not a copy.
  ASSERT_TRUE(doc_->PokeDataManager(ulsym::SumInsuredAdjustments_4482, &rows));
  DRecSet* grid = &rows;
  // The rows begin with year 2, since year 1 is the sum insured itself. Year 10 is therefore the
  // ninth row, but index 9 in the death benefit vector: 500,000 + 100,000 = 600,000.
  for (int y = 2; y <= 20; ++y) {
    grid->Append();
    grid->PokeDouble(ulsym::Amount, y == 10 ? 100000.0 : y == 20 ? 100000.0 : 0.0);
    grid->Flush();
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(Val(Plan(), kw::kCaseDeathBenefit, 9), 600000.0);   // 65 + 10 - 1 = 74
  EXPECT_EQ(Val(Plan(), kw::kCaseDeathBenefit, 19), 600000.0);  // 65 + 20 - 1 = 84: dropped
  // Withdrawn before rows goes out of scope; otherwise the document would keep a pointer to a
  // destroyed record set.
  doc_->PokeDataManager(ulsym::SumInsuredAdjustments_4482, nullptr);
}

// ---- Funds and scenarios

TEST(AdaptorRounding, RoundTo3Decimals) {
  // Halves round away from zero for both signs. The third value lies 0.0000001 below the half and
  // must still go down, which limits any tolerance used to absorb binary fractions.
  EXPECT_DOUBLE_EQ(GulcalcAdaptor::RoundTo3Decimals(5.2345), 5.235);
  EXPECT_DOUBLE_EQ(GulcalcAdaptor::RoundTo3Decimals(-5.2345), -5.235);
  EXPECT_DOUBLE_EQ(GulcalcAdaptor::RoundTo3Decimals(5.2344999), 5.234);
}

// Two funds with empty rows between them must end up in neighbouring slots, and a fund that the
// catalogue does not know must be reported without stopping the run.
TEST_F(PreCalc, FundSlotsArePackedAndAMissingFundRatesZero) {
  DMemRecSet* rows = doc_->GetGrid(ulsym::FundRows);
  ASSERT_NE(rows, nullptr);
  rows->Rewind();
  for (int i = 1; rows->Skip(1) && i <= 10; ++i) {
    // Only the first and fourth rows visited get an allocation, 0.6 and 0.4, which leaves two
    // empty rows for the adaptor to close up.
    rows->PokeInt(ulsym::Fund, i == 1 ? 12345 : i == 4 ? 999 : 999);
    rows->PokeDouble(ulsym::Allocation, i == 1 ? 0.6 : i == 4 ? 0.4 : 0.0);
    rows->PokeDouble(ulsym::FirstRate, 0.05);
    rows->PokeDouble(ulsym::SecondRate, 0.04);
    rows->PokeInt(ulsym::Value4364, 3);
    rows->Flush();
  }
  ASSERT_TRUE(Run());
  HSCINSTANCE s1 = At(kw::kFundsSC, 1);
  EXPECT_EQ(Int(s1, kw::kFundCode), 12345);
  // Fractions in the document become percentages in the store: 0.6 is written as 60 and 0.05 as 5.
  // The first instance uses the rate entered in the row, so the unknown fund still has one here.
  EXPECT_DOUBLE_EQ(Real(s1, kw::kFundAllocation), 60.0);
  EXPECT_DOUBLE_EQ(Real(s1, kw::kFundRate), 5.0);
  // Slots lie 6 keywords apart, so + 6 addresses the same item of the second slot. It holds the
  // fund from the fourth row.
  EXPECT_EQ(Int(s1, kw::kFundCode + 6), 999);
  EXPECT_DOUBLE_EQ(Real(s1, kw::kFundAllocation + 6), 40.0);
  EXPECT_EQ(Count(kw::kFundsSC), 3);
  EXPECT_EQ(Count(kw::kResultSetSC), 3);
  // Fund 12345 is in no catalogue: its scenario rates are 0, and the log says so.
  HSCINSTANCE s2 = At(kw::kFundsSC, 2);
  EXPECT_DOUBLE_EQ(Real(s2, kw::kFundLaterRate), 0.0);
  EXPECT_NE(Log().find("Fund 12345 is not in the fund catalogue"), std::string::npos);
  EXPECT_EQ(doc_->PeekInt(ulsym::NoFundAllocated), 0);
}

TEST_F(PreCalc, ReducedRatesAndCustomRates) {
  // The reduction depends on the rate: 0.035 loses 0.01 and 0.05 loses 0.02, while 0.005 ends at 0
  // and not below it.
  for (auto [x, r] : {std::pair{0.035, 0.025}, {0.05, 0.03}, {0.005, 0.0}}) {
    doc_->PokeDouble(ulsym::TransitAccountInitialRate, x);
    ASSERT_TRUE(Run());
    EXPECT_NEAR(doc_->PeekDouble(ulsym::SecondReducedRate), r, 1e-12) << x;
  }
  // The custom-rate rows are the document's own set.
  DRecSet* custom = doc_->GetGrid(ulsym::CustomRateRows);
  ASSERT_NE(custom, nullptr);
  // All 120 rows hold the same return, so the expected rate does not depend on how many of the
  // years enter the average.
  for (int y = 0; y < 120; ++y) {
    custom->Append();
    custom->PokeDouble(ulsym::RowReturn, 0.05);
    custom->Flush();
  }
  doc_->PokeInt(ulsym::CustomRates, 1);
  ASSERT_TRUE(Run());
  // The 5 percent return is scaled by 1.03 / 1.05, giving about 0.04905. The document holds that
  // fraction and the store vector holds it as a percentage, about 4.905.
  EXPECT_NEAR(doc_->PeekDouble(ulsym::CustomScenarioRate), 0.05 * 1.03 / 1.05, 1e-9);
  EXPECT_NEAR(Val(Policy(), kw::kScenarioRates3, 0), 0.05 * 1.03 / 1.05 * 100, 1e-9);
}

// ---- Policy keyword groups and the retirement grid

TEST_F(PreCalc, KeywordGroups) {
  // Only the middle summary year is filled. It keeps its own position, kReportValues + 1, and the
  // count says 1, so unlike the fund slots these values are not packed.
  doc_->PokeInt(ulsym::SummaryYear1, 0);
  doc_->PokeInt(ulsym::SummaryYear2, 5);
  doc_->PokeInt(ulsym::SummaryYear3, 0);
  // The limit is cut to whole percent: 0.0375 gives 3, and so does 0.0399 further down, where
  // rounding would have given 4.
  doc_->PokeDouble(ulsym::Factor4397, 0.0375);
  doc_->PokeInt(ulsym::CostOfInsuranceType, ultc::ULCOITYPES::RenewableTo85);
  doc_->PokeInt(ulsym::SwitchToLevel, 1);
  doc_->PokeInt(ulsym::SwitchDuration, 20);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Policy(), kw::kReportValues + 1), 5);
  EXPECT_EQ(Int(Policy(), kw::kReportValueCount), 1);
  EXPECT_DOUBLE_EQ(Real(Policy(), kw::kPremiumLimitPercent), 3.0);
  // The 20 comes from SwitchDuration, which counts here because SwitchToLevel is on.
  EXPECT_EQ(Int(Policy(), kw::kCoiTermYears), 20);
  EXPECT_EQ(doc_->PeekInt(ulsym::CalculationFlag6601), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::CalculationFlag6600), 1);
  doc_->PokeDouble(ulsym::Factor4397, 0.0399);
  ASSERT_TRUE(Run());
  EXPECT_DOUBLE_EQ(Real(Policy(), kw::kPremiumLimitPercent), 3.0);
}

// A life of 60 retiring at 65 has 5 years left, so indices 0 to 4 are handed on and index 5 is 0
// although the grid has a sixth row. The grid itself must keep its 12 rows, or amounts entered for
// a later retirement age would be lost.
TEST_F(PreCalc, TheRetirementGridKeepsItsRowsAndHandsOnTheYearsLeft) {
  SetInt(base_, ulsym::BaseInsured, 1);
  ASSERT_TRUE(p_->Goto(base_));
  p_->PokeJulian(ulsym::BirthDate, TJulian(Aged(60)));
  p_->Flush();
  doc_->PokeDouble(ulsym::RetirementAge, 65);
  DMemRecSet* grid = doc_->GetGrid(ulsym::RetirementRows);
  ASSERT_NE(grid, nullptr);
  grid->Zap();
  for (int i = 1; i <= 12; ++i) {
    grid->Append();
    grid->PokeInt(ulsym::Year_6544, i);
    grid->PokeDouble(ulsym::Amount_6545, 1000.0 * i);
    grid->Flush();
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(grid->GetRecordCount(), 12);
  EXPECT_EQ(Val(Policy(), kw::kLoanAmounts, 4), 5000.0);
  EXPECT_EQ(Val(Policy(), kw::kLoanAmounts, 5), 0.0);
  // Now 15 years are left, more than the 12 rows. The grid grows to 15, the entered amounts are
  // still there (12,000 at index 11), and the added last row counts as 0.
  doc_->PokeDouble(ulsym::RetirementAge, 75);
  ASSERT_TRUE(Run());
  EXPECT_EQ(grid->GetRecordCount(), 15);
  EXPECT_EQ(Val(Policy(), kw::kLoanAmounts, 11), 12000.0);
  EXPECT_EQ(Val(Policy(), kw::kLoanAmounts, 14), 0.0);
}

// ---- Lives, coverages and ratings

TEST_F(PreCalc, SingleLifeRolesAndOwner) {
  // Ownership moves from the first participant to a third who is not insured, so that the insured,
  // the surplus insured and the owner are three different people with roles 101, 107 and 102.
  SetInt(base_, ulsym::PrimaryOwner, 0);
  const long second = Add(1, 0, 0, 30);
  const long owner = Add(0, 0, 1, 55);
  SetInt(owner, ulsym::RiderOption, 1);
  ASSERT_TRUE(Run());
  ASSERT_EQ(Count(kw::kLifeSC), 3);
  EXPECT_EQ(Int(At(kw::kLifeSC, 1), kw::kRole), 101);
  EXPECT_EQ(Int(At(kw::kLifeSC, 2), kw::kRole), 107);
  EXPECT_EQ(Int(At(kw::kLifeSC, 3), kw::kRole), 102);
  // The user id of a life instance is the participant's position, which here equals the instance
  // number because all three participants got an instance.
  EXPECT_EQ(DIDU_UserIDGet(At(kw::kLifeSC, 3)), 3);
  EXPECT_TRUE(Bool(Policy(), kw::kAcbFromTaxLayers));
  // A single life needs no joint age: the calculator is left alone and the equal age is simply the
  // insured's 40.
  EXPECT_TRUE(EqaLog().empty());
  EXPECT_EQ(doc_->PeekInt(ulsym::JointEqualAge), 40);
  // Ages are written back for the participants who are not insured as well.
  EXPECT_EQ(Get(second, ulsym::Age), 30);
  EXPECT_EQ(Get(owner, ulsym::Age), 55);
}

// Three base insureds on a joint product: the first two are passed to the calculator, and the
// third gets role 107, the role the second insured has on a single-life product.
TEST_F(PreCalc, JointCalculatorCallsAndTheThirdInsured) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  doc_->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  Add(1, 0, 0, 50, 2, 3);
  Add(1, 0, 0, 45);
  // The answer is set before the run. 47 is none of the ages 40, 50 and 45, so finding it in the
  // document proves that it came from the calculator.
  EqaAnswer() = 47;
  ASSERT_TRUE(Run());
  // The writer's own calls (the document's joint equal age asks calchub too, for all three base insureds).
  const std::vector<std::string> expected = {"init ,0,1", "count 2", "add 0,40,0,1,3", "add 1,50,0,2,1",
                                             "calculate", "done"};
  const auto& log = EqaLog();
  // std::search wants the six calls next to each other and in this order, while allowing other
  // calls before and after them.
  EXPECT_NE(std::search(log.begin(), log.end(), expected.begin(), expected.end()), log.end());
  EXPECT_EQ(doc_->PeekInt(ulsym::JointEqualAge), 47);
  EXPECT_EQ(Int(At(kw::kLifeSC, 3), kw::kRole), 107);
  EXPECT_TRUE(Bool(Policy(), kw::kChargesEnd));
  EXPECT_EQ(Int(Policy(), kw::kLivesKind), 2);
}

// Covers a rider removed by age, a waiver made annual and a waiver whose covered life is the child
// and not the participant who carries the flag.
TEST_F(PreCalc, RiderAgeLimitsAndTheWaiversChild) {
  // At 66 this participant is over the accidental death benefit's age limit, so the run clears the
  // flag in the document and the coverage found below belongs to life 1.
  const long old = Add(0, 0, 0, 66);
  SetInt(old, ulsym::AccidentalDeathBenefit, 1);
  SetInt(base_, ulsym::AccidentalDeathBenefit, 1);
  SetInt(base_, ulsym::EnhancedWaiver, 1);
  SetInt(base_, ulsym::EnhancedWaiverAgeBand, 3);
  doc_->PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Monthly);
  Set(base_, ulsym::WaiverAmount1, 10.0);
  // The third participant to be added, which is why the waiver's covered life is 3.
  const long child = Add(1, 0, 0, 10);
  SetInt(base_, ulsym::WaiverOnDeathAndDisability, 1);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Get(old, ulsym::AccidentalDeathBenefit), 0);
  HSCINSTANCE adb = Coverage(1);
  ASSERT_NE(adb, nullptr);
  EXPECT_EQ(Int(adb, kw::kCoveredLife), 1);
  // 100 means no extra; a multiplier of 1.5 turns it into 150 in the ratings test.
  EXPECT_DOUBLE_EQ(Real(adb, kw::kCoverageRating), 100.0);
  HSCINSTANCE enhanced = Coverage(20, 2);
  ASSERT_NE(enhanced, nullptr);
  // The monthly waiver amount of 10 is written for the year: 10 * 12 = 120.
  EXPECT_DOUBLE_EQ(Real(enhanced, kw::kCoverageAmount), 120.0);
  // The coverage ends ten years from today, when the insured of 40 reaches 50.
  EXPECT_EQ(SERFIO_GetJulian(enhanced, kw::kCoverageEnd), AdjustJulianByModPeriods(today_, 10, 1));
  HSCINSTANCE waiver = Coverage(20, 6);
  ASSERT_NE(waiver, nullptr);
  EXPECT_EQ(Int(waiver, kw::kCoveredLife), 3);
  // With the death and disability waiver the base insured's role is 103 and no longer 101.
  EXPECT_EQ(Int(At(kw::kLifeSC, 1), kw::kRole), 103);
  (void)child;
  EXPECT_EQ(doc_->PeekInt(ulsym::AccidentalDeathBenefitPresent), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::EnhancedWaiverPresent), 1);
}

TEST_F(PreCalc, CriticalIllnessRowsAndChildUnits) {
  SetInt(base_, ulsym::Rider6000, 1);
  SetInt(base_, ulsym::Rider6002, 105);
  Set(base_, ulsym::CriticalIllnessAmount6001, 100000.0);
  SetInt(base_, ulsym::Ci6003, 10);
  SetInt(base_, ulsym::MultipleChildrenCIRider, 1);
  // 25 units exceed both limits applied below, so the run has to lower the number and write it
  // back to the document.
  SetInt(base_, ulsym::Rider6103, 25);
  ASSERT_TRUE(Run());
  HSCINSTANCE ci = Coverage(28, 1537);
  ASSERT_NE(ci, nullptr);
  EXPECT_DOUBLE_EQ(Real(ci, kw::kCoverageAmount), 100000.0);
  EXPECT_EQ(doc_->PeekInt(ulsym::SecondCriticalIllnessVariantChosen), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::ReportFlag6010), 1);
  // 50,000 / 5,000 gives 10 units, which is below the general limit of 20. The coverage is then 10
  // * 5,000 = 50,000.
  const int cap = std::min(20, 10);  // half of 100,000 in units of 5,000
  EXPECT_EQ(Get(base_, ulsym::Rider6103), cap);
  EXPECT_DOUBLE_EQ(Real(Coverage(28, 32), kw::kCoverageAmount), cap * 5000.0);
}

// The two term amounts are added up: 1,500,000 + 600,000 = 2,100,000 sets the large-amount flag,
// while 1,400,000 + 600,000 = 2,000,000 does not, so the total has to exceed two million.
TEST_F(PreCalc, TermsOfAParticipantNotInsured) {
  for (auto [t20, t10, flag] : {std::tuple{1500000.0, 600000.0, 1}, {1400000.0, 600000.0, 0}}) {
    const long other = Add(0, 1, 0, 45);
    SetInt(other, ulsym::Rider4141, 1);
    Set(other, ulsym::Indi4182, t20);
    SetInt(other, ulsym::Rider4140, 1);
    Set(other, ulsym::Indi4181, t10);
    ASSERT_TRUE(Run());
    EXPECT_EQ(doc_->PeekInt(ulsym::LargeAmount), flag) << t20;
    EXPECT_EQ(doc_->PeekInt(ulsym::TermOnAParticipantNotInsured), 1);
    // The participant stays in the proposal, so the riders are taken off again; otherwise the
    // amounts of this round would be added to those of the next.
    ASSERT_TRUE(p_->Goto(other));
    p_->PokeInt(ulsym::Rider4141, 0);
    p_->PokeInt(ulsym::Rider4140, 0);
    p_->Flush();
  }
}

// The number given to RateRow picks what is rated: 101 the base life, 102 the accidental death
// benefit, 107 the 20-year term. Each kind of extra arrives in a different form, as years added to
// the age, a flat amount, a vector or a percentage.
TEST_F(PreCalc, RatingsOfEveryKind) {
  RateRow(base_, 101, {{ulsym::RatedAgeAdjustmentChosen, 1}, {ulsym::RatedAgeAdjustment, 3}, {ulsym::TemporaryFlatExtraChosen, 1}, {ulsym::TemporaryDuration, 3}, {ulsym::TemporaryFlatExtra, 5.0}, {ulsym::PermanentFlatExtraChosen, 1}, {ulsym::PermanentFlatExtra, 2.5}});
  SetInt(base_, ulsym::AccidentalDeathBenefit, 1);
  RateRow(base_, 102, {{ulsym::MultiplierChosen, 1}, {ulsym::Multiplier, 1.5}});
  SetInt(base_, ulsym::Rider4141, 1);
  Set(base_, ulsym::Indi4182, 100000.0);
  SetInt(base_, ulsym::Indi4158, 20);
  RateRow(base_, 107, {{ulsym::SecondPermanentValueChosen, 1}, {ulsym::RatingAmount4515, 3.0}});
  ASSERT_TRUE(Run());
  // The entered adjustment of 3 is added to the age, 40 + 3 = 43, and the 3 is also handed to the
  // policy as rated years.
  EXPECT_EQ(Get(base_, ulsym::RatedAge), 43);
  EXPECT_EQ(Int(Policy(), kw::kRatedYears), 3);
  HSCINSTANCE life = At(kw::kLifeSC, 1);
  EXPECT_DOUBLE_EQ(Real(life, kw::kLifeFlatExtra), 2.5);
  // A temporary duration of 3 fills indices 0 to 2, so index 3 is the first without the extra.
  EXPECT_EQ(Val(life, kw::kLifeTemporaryExtra, 2), 5.0);
  EXPECT_EQ(Val(life, kw::kLifeTemporaryExtra, 3), 0.0);
  EXPECT_DOUBLE_EQ(Real(Coverage(1), kw::kCoverageRating), 150.0);
  EXPECT_EQ(Get(base_, ulsym::MultiplierExtraAppliedAccidentalDeathBenefit), 1);
  HSCINSTANCE term = Coverage(18, 1);
  ASSERT_NE(term, nullptr);
  // The permanent value of 3.0 is stored with its sign reversed, and index 99 holds it too
  // although the term itself is 20 years.
  EXPECT_EQ(Val(term, kw::kCoverageRatings, 0), -3.0);
  EXPECT_EQ(Val(term, kw::kCoverageRatings, 99), -3.0);
  EXPECT_EQ(Get(base_, ulsym::Rider4133), 1);
}

// The bands follow one another in steps of 20 years: 2.0 for indices 0 to 19, 4.0 for 20 to 39,
// 6.0 for 40 to 59, and 0 from 60 on. The years checked sit on the edges of these ranges.
TEST_F(PreCalc, VariableExtraBandsOfTwentyYears) {
  SetInt(base_, ulsym::Rider4141, 1);
  Set(base_, ulsym::Indi4182, 100000.0);
  SetInt(base_, ulsym::Indi4158, 20);
  DMemRecSet bands(LoadSymTable("ULTRMRATING"), nullptr);
  for (double band : {2.0, 4.0, 6.0}) {
    bands.Append();
    bands.PokeDouble(ulsym::ExtraOfTheYear, band);
    bands.Flush();
  }
  // The bands are nested twice: they are packed into a block, the block becomes a field of the
  // rating row, and the rating set is copied into the participant's Ratings field.
  DBlobClipBuffer block(1, 1);
  bands.Rewind();
  bands.PutAllInClipBuffer(block);
  block.Reset();
  // CopyTo below writes into the current record of p_, so the participant has to be selected
  // first.
  ASSERT_TRUE(p_->Goto(base_));
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  // Gives the row the number 107, by which the rating is matched to the 20-year term.
  doc_->AssignID(&ratings, 107);
  ratings.PokeInt(ulsym::VariableExtraChosen, 1);
  ratings.Poke(ulsym::VariableExtraByYear, block);
  ratings.Flush();
  doc_->CopyTo(&ratings, p_, ulsym::Ratings);
  ASSERT_TRUE(Run());
  HSCINSTANCE term = Coverage(18, 1);
  ASSERT_NE(term, nullptr);
  for (auto [year, value] : {std::pair{0, 2.0}, {19, 2.0}, {20, 4.0}, {59, 6.0}, {60, 0.0}, {104, 0.0}})
    EXPECT_EQ(Val(term, kw::kCoverageRatings, year), value) << year;
  EXPECT_EQ(Get(base_, ulsym::Rider5959), 1);
  EXPECT_EQ(Get(base_, ulsym::VariableExtraBands20YearTerm), 3);
  EXPECT_EQ(Get(base_, ulsym::VariableExtraOfBand120YearTerm), 2.0);
  EXPECT_EQ(Get(base_, ulsym::VariableExtraOfBand220YearTerm), 4.0);
  EXPECT_EQ(Get(base_, ulsym::VariableExtraOfBand320YearTerm), 6.0);
}

TEST_F(PreCalc, DurationVectorsAreDatedFromTheEffectiveDate) {
  ASSERT_TRUE(Run());
  EXPECT_EQ(Val(Policy(), kw::kYearBase, 0), Get(base_, ulsym::LifeExpectancy));
  EXPECT_EQ(Val(Policy(), kw::kYearAmount, 0), doc_->GetTDVector()[0]);
  // The governing duration is an index from 0 in the document's vector, but both the keyword and
  // the document field count from 1.
  EXPECT_EQ(Int(Policy(), kw::kDesignatedCoverage), doc_->GetTDGoverning() + 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::GoverningDuration), doc_->GetTDGoverning() + 1);
}

TEST_F(PreCalc, PremiumOptionTenWritesOnlyTheYearsAfterThePayingPeriod) {
  doc_->PokeInt(ulsym::PremiumOption, 10);
  doc_->PokeInt(ulsym::PayToDuration, 5);
  ASSERT_TRUE(Run());
  // With option 10 and a paying period of 5 years, index 5 is the first year after the period and
  // must hold a plain 0 with code 0.
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 5), std::make_pair(0.0, 0));
  doc_->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SpecifiedAmount);
  doc_->PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Annual);
  doc_->PokeDouble(ulsym::PremiumAmount, 700.0);
  ASSERT_TRUE(Run());
  // The contrast to option 10: a specified amount fills the paying years, so index 4, the fifth
  // year, holds 700 and index 5 is 0.
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 4), std::make_pair(700.0, 0));
  EXPECT_EQ(At(Plan(), kw::kCasePremiums, 5), std::make_pair(0.0, 0));
  // With this product code the lives kind is -1 and the single-life flag is off, unlike the 0 and
  // 1 of the default product.
  doc_->PokeInt(ulsym::ProductCode, 24);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Int(Policy(), kw::kLivesKind), -1);
  EXPECT_EQ(doc_->PeekInt(ulsym::SingleLifeProduct), 0);
}

// The choice 999 has no entry in the rate table, so the lookup fails. The run goes on with the
// entered 4 and 7, which must not be replaced by a partial result, and the failure goes to the
// log.
TEST_F(PreCalc, AFailedRatedAgeLookupKeepsTheEnteredRow) {
  RateRow(base_, 101, {{ulsym::RatedAgeAdjustmentChosen, 1}, {ulsym::RatedAgeAdjustment, 4}, {ulsym::PercentageExtraChosen, 1}, {ulsym::PercentageExtraChoice, 999}, {ulsym::PercentageAgeAdjustment, 7}});
  ASSERT_TRUE(Run());
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);
  ASSERT_TRUE(p_->Goto(base_));
  doc_->ReadParticipantRatings(p_, rows);
  ASSERT_TRUE(rows.Goto(101));
  EXPECT_EQ(rows.PeekInt(ulsym::RatedAgeAdjustment), 4);
  EXPECT_EQ(rows.PeekInt(ulsym::PercentageAgeAdjustment), 7);
  EXPECT_NE(Log().find("RATED_AGE_ADJUSTMENT of MISCVKUL.ERF could not be read"), std::string::npos);
  pln::HeadlessBoxes().Clear();  // the rate reader's own message about the missing key
}

// A successful lookup replaces both entered values, the 0 and the 1, and the result is used as
// rated years on top of the age of 40.
TEST_F(PreCalc, ALookedUpRatedAgeIsStoredInTheRow) {
  SetInt(base_, ulsym::RiskClass, 6);
  RateRow(base_, 101, {{ulsym::RatedAgeAdjustmentChosen, 1}, {ulsym::RatedAgeAdjustment, 0}, {ulsym::PercentageExtraChosen, 1}, {ulsym::PercentageExtraChoice, 2}, {ulsym::PercentageAgeAdjustment, 1}});
  // The expected adjustment is read straight from the rate file, so the test follows the table and
  // needs no fixed number. The file is closed again before the adaptor runs.
  HRATEFILE file = RATEIO_Initialize((std::string(PLN_SAMPLE_BUILD) + "/rates/").c_str(), "MISCVKUL.ERF", "", 0);
  double value[1] = {0};
  ASSERT_EQ(RATEIO_Read_Table(file, 1, "RATED_AGE_ADJUSTMENT", 40, 1, 1, 2, 1, 1, 1, 1, 1, 1, value), 0);
  RATEIO_Terminate(file);
  const int adjustment = static_cast<int>(value[0]);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Get(base_, ulsym::RatedAge), 40 + adjustment);
  EXPECT_EQ(Int(Policy(), kw::kRatedYears), adjustment);
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);
  ASSERT_TRUE(p_->Goto(base_));
  // The ratings are read back from the participant record, which shows that the looked-up value
  // was stored and not merely used for the run.
  doc_->ReadParticipantRatings(p_, rows);
  ASSERT_TRUE(rows.Goto(101));
  EXPECT_EQ(rows.PeekInt(ulsym::RatedAgeAdjustment), adjustment);
  EXPECT_EQ(rows.PeekInt(ulsym::PercentageAgeAdjustment), adjustment);
}

TEST_F(PreCalc, MultiLifeWithEveryRiderFamily) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  doc_->PokeInt(ulsym::MultipleLumivest, 1);
  doc_->PokeInt(ulsym::MultiLifeCoverageOption, 1);
  doc_->PokeInt(ulsym::MultiLifeCoverageChoice, 2);
  doc_->PokeInt(ulsym::Guardona65, 1);
  std::vector<long> ids = {base_};
  // With the base insured this makes six lives of 40, 42, 30, 35, 12 and 82. ids[4] is the child
  // and ids[5] the oldest, who comes sixth and so falls outside the five insured.
  for (int age : {42, 30, 35, 12, 82}) ids.push_back(Add(1, 0, 0, age));
  for (long id : ids) {
    // All participants get all the riders regardless of age, which leaves it to the run to decide
    // which of them may stay.
    for (int flag : {ulsym::WaiverOfAllCosts_5769, ulsym::EnhancedWaiver, ulsym::WaiverOnDeathAndDisability, ulsym::Rider4141, ulsym::Rider4140, ulsym::ChildRider, ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability, ulsym::Rider5835, ulsym::Rider5837, ulsym::Rider5839, ulsym::Rider5841, ulsym::Rider6000, ulsym::Rider6004, ulsym::Rider6007, ulsym::GuardonaCIChildRider,
                     ulsym::MultipleChildrenCIRider, ulsym::Rider6651, ulsym::Rider6658, ulsym::JointCriticalIllnessRider, ulsym::SecondJointCriticalIllnessRider, ulsym::MultipleCoverage})
      SetInt(id, flag, 1);
    Set(id, ulsym::CostOfInsuranceAmount, 100000.0);
    RateRow(id, 113, {{ulsym::PermanentFlatExtraChosen, 1}, {ulsym::PermanentFlatExtra, 1.5}, {ulsym::TemporaryFlatExtraChosen, 1}, {ulsym::TemporaryDuration, 5}, {ulsym::TemporaryFlatExtra, 2.0}});
  }
  // The oldest one's coverage changes: an increase at 82 is ignored, a decrease applies.
  SetInt(ids[5], ulsym::SumInsuredAdjustmentsPresent, 1);
  DMemRecSet changes(LoadSymTable("ULLIST"), nullptr);
  // The rows stand for years 2 and 3. The increase is ignored, so the face stays 100,000 at index
  // 1; the decrease applies, so index 2 is 100,000 - 20,000 = 80,000.
  for (double change : {50000.0, -20000.0}) {
    changes.Append();
    changes.PokeDouble(ulsym::Amount, change);
    changes.Flush();
  }
  ASSERT_TRUE(p_->Goto(ids[5]));
  doc_->CopyTo(&changes, p_, ulsym::SumInsuredAdjustments_5201);
  ASSERT_TRUE(Run());
  HSCINSTANCE oldest = At(kw::kOtherCoverageSC, 6);
  EXPECT_EQ(Val(oldest, kw::kOtherFace, 0), 100000.0);
  EXPECT_EQ(Val(oldest, kw::kOtherFace, 1), 100000.0);
  EXPECT_EQ(Val(oldest, kw::kOtherFace, 2), 80000.0);
  EXPECT_EQ(Count(kw::kLifeSC), 6);
  EXPECT_EQ(doc_->PeekInt(ulsym::NumberOfInsureds), 5);
  EXPECT_EQ(Int(At(kw::kLifeSC, 6), kw::kRole), 107);  // the sixth base insured is not insured
  // Every covered participant has its other-coverage instance; only the first four are echoed.
  ASSERT_EQ(Count(kw::kOtherCoverageSC), 6);
  EXPECT_EQ(DIDU_UserIDGet(At(kw::kOtherCoverageSC, 5)), 5);
  // The four echo fields have consecutive numbers, so adding k to the first reaches the others.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(doc_->PeekInt(ulsym::MultipleCoverageOfCoveredLife1Present + k), 1);
  HSCINSTANCE other = At(kw::kOtherCoverageSC, 1);
  EXPECT_DOUBLE_EQ(Real(other, kw::kOtherFlatExtra), 1.5);
  // A temporary duration of 5 covers indices 0 to 4.
  EXPECT_EQ(Val(other, kw::kOtherTemporaryExtra, 4), 2.0);
  EXPECT_EQ(Val(other, kw::kOtherTemporaryExtra, 5), 0.0);
  EXPECT_EQ(Val(other, kw::kOtherFace, 0), 100000.0);
  // The multi-life joint rider, once.
  int joint = 0;
  // Instances are numbered from 1. All six participants carry the joint rider flags, yet only one
  // coverage of class 15 may exist for the whole policy.
  for (int i = 1; i <= Count(kw::kCoverageSC); ++i)
    if (Int(At(kw::kCoverageSC, i), kw::kCoverageClass) == 15) ++joint;
  EXPECT_EQ(joint, 1);
  EXPECT_EQ(doc_->PeekDouble(ulsym::JointRiderAge), 70.0);
  // The oldest participant counts here although the policy does not insure that life.
  EXPECT_EQ(Int(Policy(), kw::kHighestAge65), 82);
  EXPECT_EQ(Get(ids[5], ulsym::AccidentalDeathBenefit), 0);  // 82: over the accidental death benefit's age limit
  EXPECT_EQ(Get(ids[4], ulsym::ChildRider), 1);  // 12: the child rider stays
}

// ---- Loan program

TEST_F(PreCalc, LoanProgram) {
  // The regular program switches the loan illustration off; the loan fields only start to count
  // with the investment loan program set next.
  doc_->PokeInt(ulsym::Program, ultc::ULPROGRAMS::Regular);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(Bool(Policy(), kw::kLoansIllustrated));
  doc_->PokeInt(ulsym::Program, ultc::ULPROGRAMS::InvestmentLoanSingleDeposit);
  doc_->PokeInt(ulsym::LoanAmountKind, ultc::ULLOANKINDS::LoanAmount);
  doc_->PokeDouble(ulsym::LoanAmount, 25000.0);
  // Loan years are used directly as indices, so years 5 to 10 fill indices 5 to 10. This differs
  // from the income vector, where year 3 is index 2.
  doc_->PokeInt(ulsym::LoanFromYear, 5);
  doc_->PokeInt(ulsym::LoanToYear, 10);
  doc_->PokeDouble(ulsym::LoanInterestRate, 0.10);
  doc_->PokeInt(ulsym::NumberOfCapitalRepayments, 2);
  // Kind 3 is written as tier code 1 and kind 1 as tier code 0. With two repayments the third slot
  // stays empty, which the check on year index 2 confirms.
  doc_->PokeInt(ulsym::CapitalRepayment1Kind, 3);
  doc_->PokeDouble(ulsym::CapitalRepayment1Amount, 1000.0);
  doc_->PokeInt(ulsym::CapitalRepayment1Year, 7);
  doc_->PokeInt(ulsym::CapitalRepayment2Kind, 1);
  doc_->PokeDouble(ulsym::CapitalRepayment2Amount, 2000.0);
  doc_->PokeInt(ulsym::CapitalRepayment2Year, 9);
  ASSERT_TRUE(Run());
  HVector codes = SERFIO_GetVector(Policy(), kw::kLoanCodes);
  HVector amounts = SERFIO_GetVector(Policy(), kw::kLoanRequests);
  EXPECT_EQ(VecLLGetValI(amounts, 4), 0.0);
  EXPECT_EQ(VecLLGetValI(amounts, 5), 25000.0);
  EXPECT_EQ(VecLLGetValI(amounts, 10), 25000.0);
  EXPECT_EQ(VecLLGetValI(amounts, 11), 0.0);
  EXPECT_EQ(VecLLGetValI(codes, 7), 1.0);
  // The entered rate of 0.10 is handed on as 0.08.
  EXPECT_DOUBLE_EQ(Real(Policy(), kw::kLoanRateB), 0.08);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanTiers), 0), 1.0);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanTiers), 1), 0.0);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanTierAmounts), 1), 2000.0);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanTierYears), 2), 0.0);
  // An option outside 1 to 4 lends nothing.
  doc_->PokeInt(ulsym::LoanAmountKind, 7);
  ASSERT_TRUE(Run());
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanRequests), 6), 0.0);
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(Policy(), kw::kLoanCodes), 6), 7.0);
}

// ---- serfscan

class Serfscan : public PreCalc {
 protected:
  // Prepares a run in which serfscan does start: it takes both the head-office flag and the kept
  // input file. The run folder is for the script, the record folder for what the script leaves
  // behind.
  void SetUp() override {
    PreCalc::SetUp();
    namespace fs = std::filesystem;
    fs::create_directories(path_ + "/run");
    fs::create_directories(path_ + "/record");
    std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << path_ << "/run/\nRATES=" << PLN_SAMPLE_BUILD
                                                 << "/rates/\nDATAPATH=" << path_ << "/data/\n";
    // Called after the ini file has been rewritten so that the new RUNPATH is taken up.
    CAppConfig::Init("");
    // A started process inherits the environment, so the script finds the record folder without an
    // extra argument that would change the command line under test.
    setenv("SERFSCAN_RECORD", (path_ + "/record").c_str(), 1);
    info_.m_bHeadOffice = true;
    doc_->PokeInt(ulsym::KeepTheEngineInputFile, 1);
  }
  // Writes the body as an executable shell script named serfscan in the run folder, replacing an
  // earlier one. The stream is closed at the end of its statement, before the permissions are set.
  void Program(const std::string& body) {
    const std::string file = path_ + "/run/serfscan";
    std::ofstream(file) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
  // Waits up to 200 * 10 ms = 2 seconds for the file and returns its contents, or an empty string
  // if it does not appear. It waits only for the file to exist, so a script has to make it visible
  // in one step once it is complete.
  std::string Record(const std::string& name) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path_ + "/record/" + name); ++i) usleep(10000);
    std::ifstream in(path_ + "/record/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(Serfscan, EveryArgumentArrivesWholeInTheRunFolder) {
  // The arguments go to a temporary name and are then moved to args, so Record cannot see half a
  // file. The folder file is written before that and is complete once args exists.
  Program("pwd > \"$SERFSCAN_RECORD/folder\"\n"
          "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$SERFSCAN_RECORD/a\"\n"
          "mv \"$SERFSCAN_RECORD/a\" \"$SERFSCAN_RECORD/args\"\n");
  // Quotes, spaces and a slash test two things at once: the -c argument must keep the name
  // unchanged, while the file name after -o is reduced to My best .plan.
  doc_->PokeString(ulsym::ProposalName, "My \"best\" ../plan");
  ASSERT_TRUE(Run());
  const std::string data = path_ + "/data/";
  EXPECT_EQ(Record("args"), "-cMy \"best\" ../plan\n-i" + data + "LUMIVEST.SRF\n-o" + data + "My best .plan.txt\n-d" +
                                path_ + "/run/ULDICT.Ini\n-tOff\n");
  EXPECT_EQ(Record("folder"), path_ + "/run\n");
  EXPECT_TRUE(Boxes().empty());
}

// The script sleeps 2 seconds against a wait of 100 ms. The timeout is reported in a box, but the
// calculation itself still counts as successful.
TEST_F(Serfscan, ASlowRunGivesTheTimeoutBox) {
  Program("sleep 2\n");
  GulcalcAdaptor::SetSerfscanWait(100);
  ASSERT_TRUE(Run());
  // The wait is static and shared by later tests, so it is raised again before the checks on the
  // boxes, which can end the test early.
  GulcalcAdaptor::SetSerfscanWait(20000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Process serfscan returned a timeout...");
}

TEST_F(Serfscan, ATooLongCommandLineIsRefused) {
  Program("touch \"$SERFSCAN_RECORD/ran\"\n");
  // 60 letters stay under the 64 that OutputName allows, so the name enters the command line in
  // full twice, after -c and within -o. The data folder also appears twice, in -i and -o, which
  // adds up to 2 * 60 + 2 * 150 = 420 characters from these two alone.
  std::string name(60, 'n');
  doc_->PokeString(ulsym::ProposalName, name);
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << path_ << "/run/\nRATES=" << PLN_SAMPLE_BUILD
                                               << "/rates/\nDATAPATH=" << path_ << "/data/" << std::string(150, 'd')
                                               << "/\n";
  // The folder is created so that a missing folder cannot be the reason why the script does not
  // run.
  std::filesystem::create_directories(path_ + "/data/" + std::string(150, 'd'));
  ASSERT_TRUE(Run());
  // Gives a script started by mistake time to leave its mark before the check that the mark is
  // absent.
  usleep(100000);
  EXPECT_FALSE(std::filesystem::exists(path_ + "/record/ran"));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "The serfscan command line is too long; serfscan does not run.");
}

// The preview flag is enough to write the engine input, but not to start the program on it.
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
  // Room for 25 characters and the terminator. The second and third expected names are exactly 25
  // long: the first name is shortened with a dot, and if an initial is still not enough, the last
  // name loses its end, here the w.
  char out[26];
  struct Case {
    const char *first, *last, *expected;
  } cases[] = {{"Anna", "Tremblay", "Anna Tremblay"},
               {"Maximiliana-Josefina", "Tremblay", "Maximiliana-Jos. Tremblay"},
               {"Anna", "Abcdefghijklmnopqrstuvw", "A. Abcdefghijklmnopqrstuv"}};
  for (const Case& c : cases) {
    // The return value is the length of the text without its terminator.
    EXPECT_EQ(a->AbbreviateName(out, c.first, c.last), static_cast<int>(std::strlen(c.expected)));
    EXPECT_STREQ(out, c.expected);
  }
}

// Slashes, colons, quotes and control characters are dropped, dots at the start go too, and a run
// of dots inside shrinks to one, so P 1 ../../x becomes P 1 .x. If nothing is left the name is
// Proposal, and long names end at 64 characters.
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
  // Builds the default proposal with its participants; the fixture adds none here, so the record
  // count is checked before going on.
  ASSERT_TRUE(doc_->ExpressToAdvanced());
  ASSERT_GT(p_->GetRecordCount(), 0);
  ASSERT_TRUE(doc_->LoadEngine());
  GEngineAdaptor* adaptor = doc_->GetEngineAdaptor();
  // Without the engine library there is no chain, and stopping here gives a clear message in place
  // of failures further down.
  ASSERT_NE(adaptor->GetChain(), nullptr) << "ulcalc is not loaded";
  EXPECT_TRUE(adaptor->Calculate());
  HDIDU store = adaptor->GetDidu();
  // Puts the error list back to its start; the loop below then reads until a code of 0 marks the
  // end.
  DIDU_ErrorListReset(store);
  LONG date = 0;
  double a = 0, b = 0;
  // Only codes from kErrorRatedAgeAboveMaximum to kErrorJointAgeCalculator fail the test; messages
  // outside that range are tolerated.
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
  // Sets again whatever proposal B changes in lives and switches, so that a used document returns
  // to A. A field that B starts to change has to be added here, or the images will differ. The
  // rows of the two grids are left to the caller.
  lives->Zap();
  AddPerson(lives, 1, 0, 1, birth, 2, 4);
  doc.PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  doc.PokeDouble(ulsym::SumInsured, 250000.0);
  doc.PokeInt(ulsym::SumInsuredAdjustments, 0);
  doc.PokeInt(ulsym::CustomRates, 0);
  // The premium period as a new proposal has it (a calculation of older lives shortens it to their years).
  doc.PokeInt(ulsym::PayToDuration, 100);
  doc.PokeInt(ulsym::PayToAge, 105);
}

}  // namespace

// A proposal calculated through the adaptor after another one (joint lives of other ages, a sum-insured change, a
// custom-rate scenario) writes the same engine input and gets the same results, to the bit, as on a new document,
// and the store raises no message on the later calculations.
TEST_F(Adaptor, AProposalCalculatedAfterAnotherIsTheSameAsOnAFreshDocument) {
  ProposalA(*doc_, p_, Aged(40));
  ASSERT_TRUE(doc_->Calculate()) << ::testing::PrintToString(Boxes());
  // The image is taken as text now, because the later calculations on this document write the
  // store anew.
  const std::string first = pln::test::StoreImage(doc_->GetEngineAdaptor()->GetDidu());
  // Makes sure the image holds at least one instance; two empty images would compare as equal.
  ASSERT_NE(first.find("\nsc "), std::string::npos);
  // B: joint lives of 55 and 60, a sum-insured increase in year 5, custom rates.
  p_->Zap();
  AddPerson(p_, 1, 0, 1, Aged(55), 1, 5);
  AddPerson(p_, 1, 0, 0, Aged(60), 2, 3);
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  doc_->PokeInt(ulsym::SumInsuredAdjustments, 1);
  DMemRecSet* sum = doc_->GetGrid(ulsym::SumInsuredAdjustments_4482);
  // The rows start with year 2, so the fourth row is year 5, the one with the increase.
  for (int y = 2; y <= 10; ++y) {
    sum->Append();
    sum->PokeDouble(ulsym::Amount, y == 5 ? 50000.0 : 0.0);
    sum->Flush();
  }
  doc_->PokeInt(ulsym::CustomRates, 1);
  DMemRecSet* rates = doc_->GetGrid(ulsym::CustomRateRows);
  for (int y = 1; y <= 40; ++y) {
    rates->Append();
    // The returns repeat as 1, 2, 3, 4 and 0 percent, which differs clearly from a constant rate
    // if anything of it survives into the next calculation.
    rates->PokeDouble(ulsym::RowReturn, 0.01 * (y % 5));
    rates->Flush();
  }
  // The answer is not checked: B is there only to leave its lives, vectors and rates behind.
  doc_->Calculate();
  // A again.
  sum->Zap();
  rates->Zap();
  ProposalA(*doc_, p_, Aged(40));
  ASSERT_TRUE(doc_->Calculate()) << ::testing::PrintToString(Boxes());
  // FirstDifference gives an empty string for equal images; otherwise its text appears in the
  // failure message.
  EXPECT_EQ(pln::test::FirstDifference(first, pln::test::StoreImage(doc_->GetEngineAdaptor()->GetDidu())), "");
  // A on a new document.
  GULDocument fresh(nullptr, Session());
  ASSERT_TRUE(fresh.CreateProposalRec());
  ProposalA(fresh, fresh.GetUL()->GetIndivs(), Aged(40));
  ASSERT_TRUE(fresh.Calculate()) << ::testing::PrintToString(Boxes());
  EXPECT_EQ(pln::test::FirstDifference(first, pln::test::StoreImage(fresh.GetEngineAdaptor()->GetDidu())), "");
}
