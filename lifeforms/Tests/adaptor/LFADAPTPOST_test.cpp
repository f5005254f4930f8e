#include <string>

#include "LFAdaptorFixture.h"

namespace {

using ReadBackTest = LFAdaptorTest;

// A pending premium or face-amount request of plans 103 and 104 is settled by the calculation's results: met (the
// value accepted), not met (a face amount keeps the one accepted before, a premium clears it), or not pending.
TEST_F(ReadBackTest, ARequestIsSettledByTheResults) {
  NewDoc(7);
  doc_->PokeInt(lfsym::CoverageKind, 21);
  doc_->PokeDouble(lfsym::BasicSumInsured, 300000.0);
  Add({.base = 1, .owner = 1, .age = 45, .cls = 4});
  GLFEngineAdaptor* adaptor = Adaptor();
  ASSERT_TRUE(adaptor->Calculate());
  DRecSet* results = adaptor->GetResultSet();
  ASSERT_NE(results, nullptr);
  results->Rewind();
  ASSERT_TRUE(results->Skip(1));
  const double face = results->PeekDouble(lfsym::BasicSumInsuredCalculated);
  const double premium = results->PeekDouble(lfsym::PremiumCalculated);
  ASSERT_GT(face, 0.0);
  ASSERT_GT(premium, 0.0);
  const struct {
    int plan, kind;
    double asked, sumInsured;
    int met;
    double premium, face, pending;
  } table[] = {
      // A face amount asked: met, or not met (the accepted one kept).
      {104, 1, face, 300000.0, 1, 77.0, face, 0.0},
      {103, 1, face - 1.0, 300000.0, 0, 77.0, 5000.0, 0.0},
      // A premium asked: met by the premium, or by an unchanged face amount; else the accepted premium cleared.
      {104, 2, premium + 0.0004, 300000.0, 1, premium + 0.0004, 5000.0, 0.0},
      {104, 2, premium + 50.0, 300000.0, 1, premium + 50.0, 5000.0, 0.0},
      {104, 2, premium + 50.0, 310000.0, 0, 0.0, 5000.0, 0.0},
      // Not pending: nothing changes; another plan only clears the met flag.
      {104, 2, 1.0, 300000.0, 0, 77.0, 5000.0, 1.0},
      {105, 1, 250000.0, 300000.0, 0, 77.0, 5000.0, 250000.0},
  };
  for (const auto& row : table) {
    doc_->PokeInt(lfsym::Plan, row.plan);
    doc_->PokeDouble(lfsym::BasicSumInsured, row.sumInsured);
    doc_->PokeInt(lfsym::SumInsuredAsked, row.kind);
    doc_->PokeDouble(lfsym::PremiumAsked, row.asked);
    doc_->PokeInt(lfsym::PremiumRequest, 0);
    doc_->PokeDouble(lfsym::Request1, 77.0);
    doc_->PokeDouble(lfsym::Request2, 5000.0);
    doc_->SetSolveFailure(std::string());
    ASSERT_TRUE(adaptor->DoPostCalcProcessing());
    SCOPED_TRACE(testing::Message() << row.plan << " " << row.kind << " " << row.asked);
    EXPECT_EQ(doc_->PeekInt(lfsym::PremiumRequest), row.met);
    EXPECT_DOUBLE_EQ(doc_->PeekDouble(lfsym::Request1), row.premium);
    EXPECT_DOUBLE_EQ(doc_->PeekDouble(lfsym::Request2), row.face);
    EXPECT_DOUBLE_EQ(doc_->PeekDouble(lfsym::PremiumAsked), row.pending);
    // A pending request not reached is a failed solve, told as the universal-life view tells one.
    const bool failed = row.asked > 1.0 && (row.plan == 103 || row.plan == 104) && !row.met;
    EXPECT_EQ(doc_->GetSolveFailure(), failed ? "SH0019 Solve For Failure." : "");
  }
  // The next calculation starts with nothing unsettled.
  doc_->SetSolveFailure("SH0019 Solve For Failure.");
  doc_->PokeInt(lfsym::Plan, 109);
  ASSERT_TRUE(adaptor->Calculate());
  EXPECT_EQ(doc_->GetSolveFailure(), "");
}

}  // namespace
