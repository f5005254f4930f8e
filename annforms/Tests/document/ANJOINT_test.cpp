// The joint annuity calculation with a recording engine: the component runs in their order with their reduction
// types, amounts, lives and charges, the taxable portions combined from them, and the proposal put back.
#include <vector>

#include "ANFixture.h"
#include "DRec.h"
#include "sharedforms/GEngineAdaptor.h"

namespace {

struct Run {
  int reduction;
  double amount, policyFee;
  int primeSex;
};
std::vector<Run> gRuns;
// The taxable portion each run gives (from the second run on; the first gives the base portions).
std::vector<double> gPortions;
// The solved value of the second column (-1 when the solve finds none).
double gSecondColumn = 490.0;

// An engine that records what each run is given and answers fixed results: solved incomes 500, 490, 480, 470, a
// divisor of the entered premium of 200, a base taxable portion of 1000 a year, and the run's own portion.
class RecordingEngine : public GEngineAdaptor {
 public:
  explicit RecordingEngine(GANDocument* d)
      : GEngineAdaptor("anncalc.dll", d, 1, "ANRESLTS", "ANSRSLTS", 0, 0, 0, 0, 0), doc_(d),
        results_(LoadSymTable("ANRESLTS"), nullptr, 0) {
    d->RegisterDataManager(&results_);
    d->PokeDataManager(allsym::ResultsOfTheCalculation, &results_);
  }
  ~RecordingEngine() override {
    doc_->PokeDataManager(allsym::ResultsOfTheCalculation, doc_->GetAN()->GetResults());
    doc_->UnRegisterDataManager(&results_);
  }
  bool Calculate() override {
    const size_t n = gRuns.size();
    gRuns.push_back({doc_->PeekInt(ansym::NewRed), doc_->PeekDouble(ansym::AnnuityAmt), doc_->PeekDouble(ansym::PolicyFee),
                     doc_->PeekInt(ansym::PrimeSex)});
    for (int i = 0; i < 4; ++i) results_.PokeDouble(ansym::SolveFor1 + i, i == 1 ? gSecondColumn : 500.0 - 10.0 * i);
    results_.PokeInt(ansym::ProjectionYears, 3 + static_cast<int>(n));
    results_.PokeDouble(ansym::FirstRunDivisorEnteredPremium, 200.0);
    Vector(ansym::TaxYear, {2027, 2028, 2029});
    Vector(ansym::EngineGuarYears, {10, 15, 0, 0});
    Vector(ansym::EngineGuarMonths, {0, 0, 0, 0});
    const double portion = n == 0 ? 0.0 : n - 1 < gPortions.size() ? gPortions[n - 1] : 0.0;
    for (int field : {ansym::TaxPortionAmt1, ansym::TaxPortionAmt2, ansym::TaxPortionAmt2 + 1, ansym::TaxPortionAmt2 + 2})
      Vector(field, {portion, portion, portion});
    for (int i = 0; i < 4; ++i) Vector(ansym::BaseTaxPortion1 + i, {1000, 1000, 1000});
    return true;
  }

 private:
  void Vector(int field, std::vector<double> values) {
    HVector v = VecCreate(2, 0, 0);
    for (size_t i = 0; i < values.size(); ++i) VecLLSetValI(v, static_cast<int>(i), values[i]);
    results_.PokeVector(field, v);
    VecDestroy(v);
  }
  GANDocument* doc_;
  DRec results_;
};

class ANJoint : public ANFolder {
 protected:
  ANJoint() : real_(GANDocument::GetAdaptorFactory()) {
    GANDocument::SetAdaptorFactory([](GANDocument* d) -> GEngineAdaptor* { return new RecordingEngine(d); });
    gRuns.clear();
    gPortions.clear();
    gSecondColumn = 490.0;
  }
  ~ANJoint() override {
    doc_.reset();
    GANDocument::SetAdaptorFactory(real_);
  }
  // A joint life of product 9 whose income is solved, man and woman, with the reduction on death given.
  GANDocument* Joint(int reductionType, double percent) {
    Session();
    Control()->LoadGlobalRates(1, Session());
    GANDocument* doc = NewProposal(9);
    doc->PokeInt(ansym::Joint, 1);
    doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::JointLife);
    doc->PokeInt(ansym::PrimeSex, antc::ANSEXES::Male);
    doc->PokeInt(ansym::JointSex, antc::ANSEXES::Female);
    doc->PokeJulian(ansym::PrimeBirthDate, Date(1961, 6, 15));
    doc->PokeJulian(ansym::JointBirthDate, Date(1963, 2, 1));
    doc->PokeInt(ansym::NewRed, reductionType);
    doc->PokeInt(ansym::Reduction, 1);
    doc->PokeDouble(ansym::ReductionPct, percent);
    doc->PokeDouble(ansym::PolicyFee, 100.0);
    return doc;
  }
  static std::vector<double> Combined(GANDocument* doc) {
    HVector v = doc->GetAN()->GetTmpResult()->PeekVector(ansym::TaxPortionAmt1);
    std::vector<double> out;
    for (int i = 0; v && i < VecLLGetPhyCountUsed(v); ++i) out.push_back(VecLLGetValI(v, i));
    return out;
  }
  GANDocument::AdaptorFactory real_;
};

// No reduction: the first run, the prime life (3), the joint life on the swapped lives (4), both lives (6)
// subtracted, then the real case; the taxable portion is base + run 3 + run 4 - run 6.
TEST_F(ANJoint, NoReductionAddsTheSingleLivesAndTakesOffBothLives) {
  GANDocument* doc = Joint(1, 0.0);
  gPortions = {20, 30, 45, 7};
  ASSERT_TRUE(doc->IsJointRoad());
  ASSERT_TRUE(doc->Calculate()) << doc->GetCalcFailure() << " runs " << gRuns.size();
  ASSERT_EQ(gRuns.size(), 5u);
  const int male = antc::ANSEXES::Male, female = antc::ANSEXES::Female;
  const int reductions[] = {1, 5, 5, 3, 1}, sexes[] = {male, male, female, male, male};
  const double entered = doc->PeekDouble(ansym::AnnuityAmt);
  const double amounts[] = {entered, 500.0, 500.0, 500.0, entered};
  for (size_t k = 0; k < gRuns.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(gRuns[k].reduction, reductions[k]);
    EXPECT_EQ(gRuns[k].primeSex, sexes[k]);
    EXPECT_DOUBLE_EQ(gRuns[k].amount, amounts[k]);
  }
  EXPECT_EQ(Combined(doc), (std::vector<double>{1005, 1005, 1005}));
  // The proposal is put back: its reduction type and its lives.
  EXPECT_EQ(doc->PeekInt(ansym::NewRed), 1);
  EXPECT_EQ(doc->PeekInt(ansym::PrimeSex), male);
  EXPECT_EQ(doc->PeekInt(ansym::JointProjectionYears), 6);
}

// A reduction of half on the first death: run 6 has a factor of 0 and is forced with an income of 0.01 and the
// charges negated, then added; a negative combined portion is shown as 0.
TEST_F(ANJoint, HalfOnTheFirstDeathForcesBothLivesAndFloorsAtZero) {
  GANDocument* doc = Joint(3, 0.5);
  gPortions = {-600, -600, 100};
  ASSERT_TRUE(doc->Calculate()) << doc->GetCalcFailure() << " runs " << gRuns.size();
  ASSERT_EQ(gRuns.size(), 5u);
  EXPECT_DOUBLE_EQ(gRuns[1].amount, 250.0);  // the prime life at 1 - r
  EXPECT_DOUBLE_EQ(gRuns[3].amount, 0.01);
  EXPECT_DOUBLE_EQ(gRuns[3].policyFee, -100.0);
  EXPECT_DOUBLE_EQ(gRuns[4].policyFee, 100.0);
  EXPECT_EQ(Combined(doc), (std::vector<double>{0, 0, 0}));
}

// All on the prime's death: the joint life's run and both lives' run have no income and are skipped.
TEST_F(ANJoint, AllOnThePrimesDeathSkipsTheRunsWithoutIncome) {
  GANDocument* doc = Joint(5, 1.0);
  gPortions = {20, 30};
  ASSERT_TRUE(doc->Calculate()) << doc->GetCalcFailure() << " runs " << gRuns.size();
  ASSERT_EQ(gRuns.size(), 3u);
  EXPECT_EQ(gRuns[1].reduction, 5);
  EXPECT_DOUBLE_EQ(gRuns[1].amount, 500.0);
  EXPECT_EQ(Combined(doc), (std::vector<double>{1020, 1020, 1020}));
}

// A joint life with a CPI increase goes to the engine once, as any other proposal.
TEST_F(ANJoint, CpiIndexingTakesTheOrdinaryRoad) {
  GANDocument* doc = Joint(1, 0.0);
  doc->PokeInt(ansym::NewInc, antc::ANINCREASES::FullCPIImmediate);
  EXPECT_FALSE(doc->IsJointRoad());
  ASSERT_TRUE(doc->Calculate()) << doc->GetCalcFailure() << " runs " << gRuns.size();
  EXPECT_EQ(gRuns.size(), 1u);
}

// A column the solve found no solution for is said, as for universal life; the others are none of it.
TEST_F(ANJoint, AColumnWithoutSolutionIsSaid) {
  GANDocument* doc = Joint(1, 0.0);
  doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::SingleLife);
  ASSERT_TRUE(doc->Calculate());
  EXPECT_EQ(doc->GetSolveFailure(), "");
  gSecondColumn = -1.0;
  ASSERT_TRUE(doc->Calculate());
  EXPECT_NE(doc->GetSolveFailure().find("quotation column 2"), std::string::npos) << doc->GetSolveFailure();
}

TEST(ANRound, CentsAndUnitsOnly) {
  EXPECT_DOUBLE_EQ(GANDocument::RealRound(2.345, 2), 2.35);
  EXPECT_DOUBLE_EQ(GANDocument::RealRound(2.5, 0), 3.0);
  EXPECT_THROW(GANDocument::RealRound(2.5, 1), const char*);
}

}  // namespace
