// The payment schedule of a final quotation from the engine's yearly rows.
#include <vector>

#include "ANFixture.h"

namespace {

using ANSchedule = ANFolder;

// The schedule of a final quotation's increasing income: a guarantee year count, and each guarantee year's total
// taken from the engine's rows (first payments of its years, then their totals; a whole extra year when the
// guarantee has no months).
TEST_F(ANSchedule, FromTheEnginesYearlyRows) {
  const struct {
    int years, months, count;
    std::vector<double> engine, perAnnum;
  } cases[] = {{2, 0, 2, {100, 102, 104, 1200, 1224, 1248}, {1200, 1224}},
               {2, 5, 3, {100, 102, 104, 1200, 1224, 520}, {1200, 1224, 520}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.months);
    GANDocument* doc = MonthlyQuote();
    doc->PokeInt(ansym::IncreaseGroup, 1);
    doc->GetAN()->SaveStructures(9);
    doc->GetAN()->InitialiseNonStructuredSet();
    doc->PokeInt(ansym::GuarResultYears1, c.years);
    doc->PokeInt(ansym::GuarResultMonths1, c.months);
    DMemRecSet results(LoadSymTable("ANRESLTS"), nullptr);
    results.Append();
    HVector engine = VecCreate(2, 0, 0);
    for (size_t i = 0; i < c.engine.size(); ++i) VecLLSetValI(engine, static_cast<int>(i), c.engine[i]);
    results.PokeVector(ansym::EnginePaymentL1P1, engine);
    VecDestroy(engine);
    results.Flush();
    doc->BuildSchedule(&results);
    EXPECT_EQ(doc->PeekInt(ansym::GuarYearCountL1P1), c.count);
    HVector perAnnum = doc->PeekVector(ansym::PerAnnumL1P1);
    ASSERT_NE(perAnnum, nullptr);
    std::vector<double> got;
    for (int i = 0; i < VecLLGetPhyCountUsed(perAnnum); ++i) got.push_back(VecLLGetValI(perAnnum, i));
    EXPECT_EQ(got, c.perAnnum);
  }
}

}  // namespace
