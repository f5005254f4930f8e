#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "AdaptorFixture.h"
#include "DLocale.h"
#include "ModChain.h"
#include "TrialBlock.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

namespace kw = NUL::kw;
using adaptortest::Adaptor;

namespace {

// The read-back over a store whose summary instance and result record the test fills.
class ReadBack : public Adaptor {
 protected:
  void SetUp() override {
    Adaptor::SetUp();
    base_ = Add(1, 0, 1, 40);
    results_ = std::make_unique<DMemRecSet>(LoadSymTable("ULRESLTS"), nullptr);
    results_->Append();
    results_->Flush();
  }
  // The pre-calculation made the summary instance; the engine's values go into it.
  void Prepare() { ASSERT_TRUE(Run()); }
  HSCINSTANCE Summary() const { return At(kw::kSummarySC); }
  void R(int keyword, double value) { SERFIO_PutRealNum(Summary(), keyword, value); }
  void RI(int keyword, int value) { SERFIO_PutInteger(Summary(), keyword, value); }
  // A result vector of the first result record, element by element.
  void Vec(int field, std::initializer_list<double> values) {
    HVector v = VecCreate(2, 0, 0);
    int i = 0;
    for (double x : values) VecLLSetValI(v, i++, x);
    results_->Rewind();
    results_->Skip(1);
    results_->PokeVector(field, v);
    results_->Flush();
    VecDestroy(v);
  }
  bool Read() { return a_->ReadBack(results_.get()); }
  std::string Flags(int symbol) {
    HVector v = doc_->PeekVector(symbol);
    std::string out;
    for (int i = 0; v && i < VecLLGetPhyCountUsed(v); ++i) out += VecLLGetValI(v, i) != 0 ? '1' : '0';
    return out;
  }

  long base_ = 0;
  std::unique_ptr<DMemRecSet> results_;
};

// 5502 is the death payout (the joint slot 0 for the life 5308 names), 5521 the death benefit: amounts,
// not divided by the payments per year; 5509 is the first-year premium, divided.
TEST_F(ReadBack, JointProposalsShortestLifeTakesTheJointPayout) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  const long second = Add(1, 0, 0, 45);
  Prepare();
  doc_->PokeLong(ulsym::ShortestLivedBaseInsured, second);
  doc_->PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Quarterly);  // quarterly
  R(585, 400);
  R(586, 800);
  R(591, 40);
  R(567, 4);
  ASSERT_TRUE(Read());
  EXPECT_DOUBLE_EQ(Get(base_, ulsym::DeathPayoutOfTheBaseCoverage), 800);
  EXPECT_DOUBLE_EQ(Get(second, ulsym::DeathPayoutOfTheBaseCoverage), 400);
  EXPECT_DOUBLE_EQ(Get(base_, ulsym::BaseCoverageResult5509), 10);
  EXPECT_DOUBLE_EQ(Get(base_, ulsym::BaseCoverageResult5521), 4);
  // A single-life proposal: every base insured gets coverage 1's payout, whatever 5308 names.
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  ASSERT_TRUE(Read());
  EXPECT_DOUBLE_EQ(Get(second, ulsym::DeathPayoutOfTheBaseCoverage), 800);
}

TEST_F(ReadBack, TheFifthMultipleCoverageLifeGetsNothing) {
  long lives[5];
  lives[0] = base_;
  for (int i = 1; i < 5; ++i) lives[i] = Add(0, 1, 0, 30 + i);
  for (long id : lives) Set(id, ulsym::MultipleCoverage, 1);
  Set(lives[4], ulsym::MultipleLumivestPremiumCoveredLife1, -1);
  Prepare();
  doc_->PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Annual);
  for (int i = 1; i <= 4; ++i) {
    R(586 + i, 10.0 * i);
    R(591 + i, 100.0 * i);
    R(567 + i, 1000.0 * i);
  }
  ASSERT_TRUE(Read());
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(Get(lives[i], ulsym::MultipleLumivestPremiumCoveredLife1), 10.0 * (i + 1)) << i;
    EXPECT_DOUBLE_EQ(Get(lives[i], ulsym::MultipleLumivestResult5510CoveredLife1), 100.0 * (i + 1)) << i;
    EXPECT_DOUBLE_EQ(Get(lives[i], ulsym::MultipleLumivestResult5522CoveredLife1), 1000.0 * (i + 1)) << i;
  }
  EXPECT_DOUBLE_EQ(Get(lives[4], ulsym::MultipleLumivestPremiumCoveredLife1), -1);
}

TEST_F(ReadBack, OccurrencesAndDivisionByThePaymentsPerYear) {
  const long other = Add(0, 1, 0, 35);
  Prepare();
  Set(base_, ulsym::Rider4141, 1);
  Set(other, ulsym::Rider4141, 1);
  Set(base_, ulsym::AccidentalDeathBenefit, 1);
  Set(base_, ulsym::WaiverOfAllCosts_5769, 1);
  Set(other, ulsym::WaiverOfOwnCosts, 1);
  Set(base_, ulsym::Rider6000, 1);
  Set(other, ulsym::Rider6004, 1);
  Set(other, ulsym::JointCriticalIllnessRider, 1);  // priced only with the joint cover on
  R(261, 1200.0);
  R(374, 2400);
  R(267, 600);
  R(417, 120);
  R(418, 240);
  R(438, 12);
  Vec(ulsym::RiderPremiums, {36, 48, 60});
  Vec(ulsym::SecondRiderPremiums, {3.6, 4.8, 6.0});
  struct Case {
    int frequency;
    double p;
  } cases[] = {{4, 12.0}, {3, 4.0}, {2, 2.0}, {1, 1.0}, {7, 1.0}};
  for (const Case& c : cases) {
    doc_->PokeInt(ulsym::PremiumFrequency, c.frequency);
    ASSERT_TRUE(Read());
    EXPECT_DOUBLE_EQ(Get(base_, ulsym::Indi4111), 1200.0 / c.p) << c.frequency;
    EXPECT_DOUBLE_EQ(Get(other, ulsym::Indi4111), 2400 / c.p) << c.frequency;
    EXPECT_DOUBLE_EQ(Get(base_, ulsym::AccidentalDeathBenefitPremium), 600 / c.p);
    EXPECT_DOUBLE_EQ(Get(base_, ulsym::WaiverOfCostsPremium), 120 / c.p);
    EXPECT_DOUBLE_EQ(Get(base_, ulsym::WaiverOfCostsSecondPremium), 12 / c.p);
    EXPECT_DOUBLE_EQ(Get(other, ulsym::WaiverOfCostsPremium), 240 / c.p);
    EXPECT_DOUBLE_EQ(Get(base_, ulsym::PremiumOfRider6000), 36 / c.p);
    EXPECT_DOUBLE_EQ(Get(base_, ulsym::SecondPremiumOfRider6000), 3.6 / c.p);
    EXPECT_DOUBLE_EQ(Get(other, ulsym::PremiumOfRider6004), 48 / c.p);
    EXPECT_DOUBLE_EQ(Get(other, ulsym::PremiumOfRider6710), 0);
  }
  EXPECT_EQ(doc_->PeekInt(ulsym::TermRiderPresent), 1);
  // With the joint cover the joint rider takes the next element.
  doc_->PokeInt(ulsym::Guardona65, 1);
  ASSERT_TRUE(Read());
  EXPECT_DOUBLE_EQ(Get(other, ulsym::PremiumOfRider6710), 48);
  EXPECT_DOUBLE_EQ(Get(other, ulsym::PremiumOfRider6004), 60);
}

TEST_F(ReadBack, LargeAmountFlagAndWarning) {
  Set(base_, ulsym::Rider4141, 1);
  Set(base_, ulsym::Indi4182, 1500000);
  Prepare();
  Vec(ulsym::TotalSumInsured, {4000000});
  doc_->PokeInt(ulsym::SumInsuredOption, 1);
  ASSERT_TRUE(Read());
  EXPECT_EQ(doc_->PeekInt(ulsym::LargeAmount), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("$5 million"), std::string::npos);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, "SH0016 Message");
  // The requirement vector of the base insured and the amounts at risk.
  EXPECT_EQ(Flags(ulsym::UnderwritingRequirementsBaseInsured1), "0000101011");
  HVector s = doc_->PeekVector(ulsym::AmountAtRiskByBaseInsured);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(VecLLGetValI(s, 0), 5500000);
  // Unattended: no box.
  pln::HeadlessBoxes().Clear();
  Control()->PokeInt(allsym::UnattendedMode, 1);
  ASSERT_TRUE(Read());
  EXPECT_TRUE(Boxes().empty());
  // The chargeback warning, shown only when attended.
  R(841, 10);
  ASSERT_TRUE(Read());
  EXPECT_TRUE(Boxes().empty());
  Control()->PokeInt(allsym::UnattendedMode, 0);
  doc_->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
  ASSERT_TRUE(Read());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("chargeback"), std::string::npos);
}

TEST_F(ReadBack, HeadOfficeLeavesTheLargeAmountFlagClear) {
  info_.m_bHeadOffice = true;
  Prepare();
  Vec(ulsym::TotalSumInsured, {2500000});
  doc_->PokeInt(ulsym::LargeAmount, 0);
  ASSERT_TRUE(Read());
  EXPECT_EQ(doc_->PeekInt(ulsym::LargeAmount), 0);
  info_.m_bHeadOffice = false;
  ASSERT_TRUE(Read());
  EXPECT_EQ(doc_->PeekInt(ulsym::LargeAmount), 1);
}

TEST_F(ReadBack, JointRiderAge) {
  Prepare();
  struct Case {
    double before, r269, r270, after;
  } cases[] = {{65, 0, 80, 65}, {65, 67, 80, 67}, {70, 67, 72, 72}, {70, 67, 0, 70}, {50, 67, 72, 50}};
  for (const Case& c : cases) {
    doc_->PokeDouble(ulsym::JointRiderAge, c.before);
    R(269, c.r269);
    R(270, c.r270);
    ASSERT_TRUE(Read());
    EXPECT_DOUBLE_EQ(doc_->PeekDouble(ulsym::JointRiderAge), c.after) << c.before << " " << c.r269;
  }
}

TEST_F(ReadBack, ReportDurationSteps) {
  Prepare();
  RI(406, 50);
  RI(399, 10);
  RI(359, 30);
  RI(351, 7);
  RI(352, -1);
  for (int i = 781; i <= 785; ++i) RI(i, i - 780);
  doc_->PokeInt(ulsym::CalculationIndicator6, 9);
  doc_->PokeInt(ulsym::JointEqualAge, 45);  // k = 55
  doc_->PokeInt(ulsym::ReportDuration, 20);
  doc_->PokeInt(ulsym::SummaryYear1, 12);  // above y: not added
  doc_->PokeInt(ulsym::SummaryYear2, 5);
  doc_->PokeInt(ulsym::SummaryYear3, 10);
  Vec(ulsym::YearlyRatio, {0.5, 0.9, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.5});
  Vec(ulsym::YearlyAmount, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
  Vec(ulsym::YearlyFraction, {0.2, 0.5});
  ASSERT_TRUE(Read());
  EXPECT_EQ(doc_->PeekInt(ulsym::CoverageEndsBeforeAge100), 1);
  // y = 10 below the report duration and z: z = 10, then 1268 and 1269 raise it to 11 and 12.
  EXPECT_DOUBLE_EQ(doc_->PeekDouble(ulsym::ReportDurationInYears), 10);
  EXPECT_DOUBLE_EQ(doc_->PeekDouble(ulsym::ReportDurationShown), 10);
  EXPECT_EQ(doc_->PeekInt(ulsym::AddedReportYear1), 0);
  EXPECT_EQ(doc_->PeekInt(ulsym::AddedReportYear2), 11);
  EXPECT_EQ(doc_->PeekInt(ulsym::AddedReportYear3), 12);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstResultDuration), 7);
  EXPECT_EQ(doc_->PeekInt(ulsym::SecondResultDuration), 0);
  // The year flags look at years 1 to z = 12: the ratio's year 13 is out, the fraction's year 2 is in.
  EXPECT_EQ(doc_->PeekInt(ulsym::AYearAboveTheRatioLimit), 0);
  EXPECT_EQ(doc_->PeekInt(ulsym::AYearWithANonzeroValue), 0);
  EXPECT_EQ(doc_->PeekInt(ulsym::AYearAtHalfOrMore), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(doc_->PeekInt(ulsym::CalculationIndicator1 + i), i + 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::CalculationIndicator6), 0);
  // x at k: 4217 clear; a report duration at y keeps z.
  RI(406, 55);
  doc_->PokeInt(ulsym::ReportDuration, 10);
  doc_->PokeInt(ulsym::SummaryYear2, 0);
  doc_->PokeInt(ulsym::SummaryYear3, 0);
  ASSERT_TRUE(Read());
  EXPECT_EQ(doc_->PeekInt(ulsym::CoverageEndsBeforeAge100), 0);
  EXPECT_DOUBLE_EQ(doc_->PeekDouble(ulsym::ReportDurationInYears), 30);
  EXPECT_EQ(doc_->PeekInt(ulsym::AYearAboveTheRatioLimit), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::AYearWithANonzeroValue), 1);
}

TEST_F(ReadBack, TimeStampAndVersion) {
  Prepare();
  doc_->PokeJulian(ulsym::CalculationDate, TJulian(DateToJulian(3, 2, 2026)));
  doc_->PokeInt(ulsym::Calculation4253, 9);
  doc_->PokeInt(ulsym::Calculation4254, 5);
  doc_->PokeInt(ulsym::Calculation4255, 7);
  ASSERT_TRUE(Read());
  const std::string stamp = doc_->PeekString(ulsym::CalculationTimeStamp);
  EXPECT_EQ(stamp.substr(stamp.size() - 9), " 09:05:07");
  EXPECT_EQ(stamp.substr(0, stamp.size() - 9), DLocale().JulianToString(DateToJulian(3, 2, 2026), nullptr));
}

TEST(CustomFile, TheSeparatorIsAddedWhenMissing) {
  EXPECT_EQ(GulcalcAdaptor::CustomFilePath("D:\\Share\\"), "D:\\Share\\CUSTOM.SRF");
  EXPECT_EQ(GulcalcAdaptor::CustomFilePath("D:\\Share"), "D:\\Share\\CUSTOM.SRF");
  EXPECT_EQ(GulcalcAdaptor::CustomFilePath("/srv/share"), "/srv/share/CUSTOM.SRF");
  EXPECT_EQ(GulcalcAdaptor::CustomFilePath("/srv/share/"), "/srv/share/CUSTOM.SRF");
  EXPECT_EQ(GulcalcAdaptor::CustomFilePath(""), "");
}

TEST_F(ReadBack, CustomFileOnlyIntoAFolderThatIsThere) {
  namespace fs = std::filesystem;
  fs::create_directories(path_ + "/share");
  std::ofstream(path_ + "/windows/Corveltcm.INI") << "[Location]\nCorvelFolder=" << path_ << "/share\n";
  Prepare();
  // Not asked for: nothing written.
  ASSERT_TRUE(Read());
  EXPECT_FALSE(fs::exists(path_ + "/share/CUSTOM.SRF"));
  Control()->PokeInt(allsym::Setting, 1);
  ASSERT_TRUE(Read());
  EXPECT_TRUE(fs::exists(path_ + "/share/CUSTOM.SRF"));
  EXPECT_NE(Log().find(path_ + "/share/CUSTOM.SRF"), std::string::npos);
  // A folder that is not there: no file, a log line.
  std::ofstream(path_ + "/windows/Corveltcm.INI") << "[Location]\nCorvelFolder=" << path_ << "/gone\\\n";
  ASSERT_TRUE(Read());
  EXPECT_FALSE(fs::exists(path_ + "/gone"));
  EXPECT_NE(Log().find("is not there"), std::string::npos);
}

TEST_F(ReadBack, ResultsFileWhenTheInputIsDumped) {
  doc_->PokeInt(ulsym::KeepTheEngineInputFile, 1);
  Prepare();
  ASSERT_TRUE(Read());
  EXPECT_TRUE(std::filesystem::exists(path_ + "/data/LUMIVEST.SRX"));
}

// ---- The requirement chart

TEST_F(ReadBack, RequirementChartBandsThresholdsAndVariants) {
  Prepare();
  GulcalcAdaptor& adaptor = *a_;
  struct Case {
    int age;
    double amount;
    bool variant;
    const char* flags;  // flags 0 to 9
  } cases[] = {
      // The chart's own cases.
      {30, 300000, false, "1010000000"},
      {30, 300001, false, "0011000000"},
      {43, 100000, false, "0011000000"},
      {43, 100000, true, "1000000000"},
      {53, 2000000, false, "0000101011"},
      {53, 2000001, false, "0000011111"},
      {63, 100000, false, "0011001000"},
      {63, 100000, true, "0001001000"},
      {70, 500000, false, "1010001010"},
      {70, 2000000, false, "1000001011"},
      {18, 600000, false, "0011000000"},
      {19, 600000, false, "0011000001"},
      {15, 150000, false, "1000000000"},
      // Between two whole-dollar thresholds: in exactly one range.
      {30, 300000.50, false, "1010000000"},
      {38, 150000.50, false, "1010000000"},
      {43, 99999.50, false, "1000000000"},
      {53, 2000000.50, false, "0000101011"},
      {30, 500001.50, false, "0011000001"},
      // Band edges.
      {16, 100000, false, "1010000000"},
      {16, 100000, true, "1100000000"},
      {16, 300001, true, "0011000000"},
      {35, 1000001, false, "0000100011"},
      {36, 1000000, false, "0011001011"},
      {36, 1000000, true, "0011000011"},
      {40, 150001, true, "0001000000"},
      {41, 99999, false, "1000000000"},
      {41, 100001, true, "0001000000"},
      {46, 750001, false, "0010101001"},
      {50, 50001, false, "0001000000"},
      {51, 25000, false, "1000000000"},
      {55, 500001, false, "0010101000"},
      {56, 199999, false, "0011000000"},
      {56, 200000, false, "0010101000"},
      {56, 200000, true, "0010101000"},
      {60, 1000001, false, "0000011111"},
      {61, 100001, false, "0010101000"},
      {65, 500001, false, "0010011100"},
      {66, 0, false, "1000001000"},
      {66, 100000, true, "1000001000"},
      {90, 500002, false, "1010001011"},
  };
  HVector flags = VecCreate(2, 0, 0);
  for (const Case& c : cases) {
    ASSERT_TRUE(adaptor.SetRequirementFlags(c.age, c.amount, c.variant, flags));
    std::string got;
    for (int i = 0; i < 10; ++i) got += VecLLGetValI(flags, i) != 0 ? '1' : '0';
    EXPECT_EQ(got, c.flags) << "age " << c.age << " amount " << c.amount << " variant " << c.variant;
  }
  VecDestroy(flags);
}

// ---- End to end on the real engine

class EndToEnd : public Adaptor {
 protected:
  // The maturity-goal solve as the advisor asks it: a man of 40, 250,000 specified, the premium solved for the
  // one goal at maturity. Below its answer every premium lets the policy lapse before maturity.
  void AskMaturityGoalSolve() {
    doc_->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(Aged(40)));
    doc_->PokeInt(ulsym::FirstPersonsSex, alltc::SEXCODES::Male);
    doc_->PokeDouble(ulsym::SumInsured, 250000);
    doc_->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
    doc_->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SolveFor);
    doc_->PokeInt(ulsym::NumberOfGoals, 1);
    doc_->PokeInt(ulsym::FirstGoal, 5);
  }
};

// The highest trial number the solver's progress keyword (267 of its progress instance) showed when a trial ran.
HDIDU countedStore = nullptr;
ModCalcTrialEntry engineTrial = nullptr;
int highestTrial = 0;

INT CountedTrial(MODHANDLE h, TrialBlock* block) {
  if (const INT n = SERFPEEK_NumSubClasses(countedStore, 8); n > 0)
    highestTrial = std::max<int>(highestTrial, SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(countedStore, 8, n), 267));
  return engineTrial(h, block);
}

// The years asked of the engine end at the product's maturity (the sample product matures at 100), where its
// projection ends, though the ziruruvition itself runs to its last age: a goal set at the last year (the maturity
// goal of a solve) is then a year the engine projects, so the premium solved for it carries the policy through
// every year.
TEST_F(EndToEnd, ASolvedPremiumCarriesThePolicyToTheLastProjectedYear) {
  AskMaturityGoalSolve();
  ASSERT_TRUE(doc_->ExpressToAdvanced());
  ASSERT_TRUE(doc_->LoadEngine());
  auto* adaptor = dynamic_cast<GulcalcAdaptor*>(doc_->GetEngineAdaptor());
  ASSERT_NE(adaptor->GetChain(), nullptr) << "ulcalc is not loaded";
  ASSERT_TRUE(adaptor->Calculate());
  EXPECT_EQ(doc_->GetTDVector()[doc_->GetTDGoverning()], GULDocument::m_ciMAX_VUVEDEZAVIDU - 40);
  const int years = 100 - 40;
  HSCINSTANCE policy = SERFIO_OrdinaltoSCInstance(adaptor->GetDidu(), kw::kProposalSC, 1);
  ASSERT_NE(policy, nullptr);
  EXPECT_EQ(SERFIO_GetInteger(policy, kw::kProjectionYears), years);
  DRecSet* r = adaptor->GetResultSet();
  ASSERT_NE(r, nullptr);
  r->Rewind();
  ASSERT_TRUE(r->Skip(1));
  HVector death = r->PeekVector(ulsym::DeathBenefit), premium = r->PeekVector(ulsym::Premiums);
  ASSERT_NE(death, nullptr);
  ASSERT_NE(premium, nullptr);
  ASSERT_EQ(VecLen(death), years);
  // The goal of one dollar at the last projected year is met: the policy is in force through every year,
  // the last one included, with an account value at its end.
  for (int y = 1; y <= years; ++y) EXPECT_GT(VecLLGetValI(death, y - 1), 0.0) << "year " << y;
  HVector account = r->PeekVector(ulsym::AccountValue);
  ASSERT_NE(account, nullptr);
  for (int y = 1; y <= years; ++y) EXPECT_GT(VecLLGetValI(account, y - 1), 0.0) << "year " << y;
  // One level premium from the second year (the first year's is held within the exempt limit).
  const double level = VecLLGetValI(premium, 1);
  EXPECT_GT(level, 0.0);
  for (int y = 3; y <= years; ++y) EXPECT_DOUBLE_EQ(VecLLGetValI(premium, y - 1), level) << "year " << y;
  // The solve settled: nothing says it failed.
  EXPECT_EQ(doc_->PeekInt(ulsym::SolveNotSettled), 0);
}

// A premium below the answer lapses and falls short of the goal by the same amount whatever the premium: those
// trials only bound the answer, and the search settles long before the solver's cap of 49 trials.
TEST_F(EndToEnd, TheMaturityGoalSolveSettlesFarWithinTheTrialCap) {
  AskMaturityGoalSolve();
  ASSERT_TRUE(doc_->ExpressToAdvanced());
  ASSERT_TRUE(doc_->LoadEngine());
  auto* adaptor = dynamic_cast<GulcalcAdaptor*>(doc_->GetEngineAdaptor());
  ModChain* chain = adaptor->GetChain();
  ASSERT_NE(chain, nullptr) << "ulcalc is not loaded";
  FARPROC& slot = chain->modules[0].entries[ModSlotOf(24)];
  engineTrial = reinterpret_cast<ModCalcTrialEntry>(slot);
  ASSERT_NE(engineTrial, nullptr);
  slot = reinterpret_cast<FARPROC>(&CountedTrial);
  countedStore = adaptor->GetDidu();
  highestTrial = 0;
  const bool calculated = adaptor->Calculate();
  slot = reinterpret_cast<FARPROC>(engineTrial);
  ASSERT_TRUE(calculated);
  EXPECT_GT(highestTrial, 2);
  EXPECT_LE(highestTrial, 24);
  EXPECT_EQ(doc_->PeekInt(ulsym::SolveNotSettled), 0);
}

TEST_F(EndToEnd, ResultsLandInTheProposalAndAreSaved) {
  ASSERT_TRUE(doc_->ExpressToAdvanced());
  doc_->PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Monthly);  // monthly
  ASSERT_TRUE(doc_->LoadEngine());
  auto* adaptor = dynamic_cast<GulcalcAdaptor*>(doc_->GetEngineAdaptor());
  ASSERT_NE(adaptor->GetChain(), nullptr) << "ulcalc is not loaded";
  ASSERT_TRUE(adaptor->Calculate());
  {
    DRecSet* r = adaptor->GetResultSet();
    ASSERT_NE(r, nullptr);
    r->Rewind();
    ASSERT_TRUE(r->Skip(1));
    HVector t = r->PeekVector(ulsym::TotalSumInsured);
    ASSERT_NE(t, nullptr);
  }
  HSCINSTANCE summary = SERFIO_OrdinaltoSCInstance(adaptor->GetDidu(), kw::kSummarySC, 1);
  ASSERT_NE(summary, nullptr);
  double payout = -1, premium = 0, benefit = 0;
  SERFIO_GetRealNum(summary, 586, &payout);
  SERFIO_GetRealNum(summary, 591, &premium);
  SERFIO_GetRealNum(summary, 567, &benefit);
  // The engine's first-year premium of the base coverage; no death is ziruruvited, so coverage 1 has
  // paid nothing out.
  EXPECT_GT(premium, 0);
  EXPECT_DOUBLE_EQ(payout, 0);
  DRecSet* p = doc_->GetUL()->GetIndivs();
  long base = -1;
  p->Rewind();
  while (p->Skip(1))
    if (p->PeekInt(ulsym::BaseInsured) && base < 0) base = p->GetIndex();
  ASSERT_GE(base, 0);
  ASSERT_TRUE(p->Goto(base));
  EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::DeathPayoutOfTheBaseCoverage), payout);
  EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::BaseCoverageResult5509), premium / 12.0);
  EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::BaseCoverageResult5521), benefit);
  // The amount at risk is the year-1 total sum insured of the engine's results.
  HVector risk = doc_->PeekVector(ulsym::AmountAtRiskByBaseInsured);
  ASSERT_NE(risk, nullptr);
  EXPECT_GT(VecLLGetValI(risk, 0), 0);
  HVector flags = doc_->PeekVector(ulsym::UnderwritingRequirementsBaseInsured1);
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(VecLLGetPhyCountUsed(flags), 10);
  const std::string stamp = doc_->PeekString(ulsym::CalculationTimeStamp);
  EXPECT_EQ(stamp.size(), DLocale().JulianToString(GetSystemJulian(), nullptr).size() + 9) << stamp;
  EXPECT_GT(doc_->PeekDouble(ulsym::ReportDurationInYears), 0);
  const double duration = doc_->PeekDouble(ulsym::ReportDurationInYears);
  ASSERT_TRUE(doc_->Save());
  const long id = doc_->GetUL()->GetId();
  GULDocument again(nullptr, Session());
  ASSERT_TRUE(again.LoadProposalRec(id));
  EXPECT_EQ(again.PeekString(ulsym::CalculationTimeStamp), stamp);
  EXPECT_DOUBLE_EQ(again.PeekDouble(ulsym::ReportDurationInYears), duration);
  HVector kept = again.PeekVector(ulsym::UnderwritingRequirementsBaseInsured1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(VecLLGetPhyCountUsed(kept), 10);
  DRecSet* indivs = again.GetUL()->GetIndivs();
  ASSERT_TRUE(indivs->Goto(base));
  EXPECT_DOUBLE_EQ(indivs->PeekDouble(ulsym::BaseCoverageResult5509), premium / 12.0);
  EXPECT_DOUBLE_EQ(indivs->PeekDouble(ulsym::BaseCoverageResult5521), benefit);
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
}

}  // namespace
