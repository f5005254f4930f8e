// Report pages and year-by-year columns of a life proposal, and the chosen-column record.
#include "LFFixture.h"
#include "lftc.h"

namespace {

namespace col = lftc::LFREPORTCOLUMNS;
using ReportsTest = LFFolder;

TEST_F(ReportsTest, ColumnsByLineOptionsAndRiders) {
  GLFDocument* doc = NewDoc(6);
  const struct {
    int column, line, option, deposit;
    bool riders;
    bool answer;
  } cases[] = {
      {col::AfterTaxCVOnFullSurrender, 6, 101, 0, false, true},
      {col::AfterTaxCVOnFullSurrender, 7, 101, 0, false, false},
      {col::AfterTaxCVOnFullSurrender, 7, 101, 1, false, true},
      {col::AdjustedCostBasisACB, 16, 101, 0, false, false},
      {col::AnnualTaxPayable, 5, 102, 0, false, true},
      {col::AnnualTaxPayable, 6, 102, 0, false, false},
      {col::EnhancementAmount, 5, 107, 0, false, true},
      {col::DeathBenefit, 5, 107, 1, true, false},
      {col::TotalRiderPremium, 5, 101, 0, true, true},
      {col::TotalRiderPremium, 5, 101, 0, false, false},
      {col::SumInsuredBaseCoverage, 16, 101, 0, false, true},
      {col::Year, 7, 101, 0, false, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "column " << row.column << " line " << row.line);
    // The document is shared by all rows, so every input is written each time; otherwise a row
    // would inherit values from the one before.
    doc->PokeInt(lfsym::ProductLine, row.line);
    doc->PokeInt(lfsym::PlanOption, row.option);
    doc->PokeInt(lfsym::CAFDepositChosen, row.deposit);
    doc->PokeInt(lfsym::ProposalField52380, row.riders);
    EXPECT_EQ(doc->IsColAvailable(row.column), row.answer);
  }
}

TEST_F(ReportsTest, ChosenColumns) {
  GLFDocument* doc = NewDoc(6);
  doc->SetColumnbool(col::PortionOfDepositAllocToCAF);
  EXPECT_EQ(doc->PeekInt(lfsym::ColumnChosenPortionOfDepositAllocToCAF), 1);
  // Choosing this column also raises a summary flag on the document, beside the column's own flag.
  EXPECT_EQ(doc->PeekInt(lfsym::ACAFColumnWasChosen), 1);
  doc->SetColumnbool(col::Year);
  EXPECT_EQ(doc->PeekInt(GLFDocument::ColumnFlag(col::Year)), 1);
  doc->SetColumnbool(col::SumInsuredBaseCoverage);
  // Flag 0 means that the column has no field of its own; choosing it is still accepted.
  EXPECT_EQ(GLFDocument::ColumnFlag(col::SumInsuredBaseCoverage), 0);
  doc->ClearColumnbool();
  EXPECT_EQ(doc->PeekInt(lfsym::ColumnChosenPortionOfDepositAllocToCAF), 0);
  EXPECT_EQ(doc->PeekInt(GLFDocument::ColumnFlag(col::Year)), 0);
  // Clearing must reset the summary flag too, or the document would still report a chosen column.
  EXPECT_EQ(doc->PeekInt(lfsym::ACAFColumnWasChosen), 0);
}

TEST_F(ReportsTest, PagesByProposalOptionAndRiders) {
  GLFDocument* doc = NewDoc(16);
  doc->PokeInt(lfsym::SecondClientShown, 0);
  EXPECT_TRUE(doc->IsReportAvailable(123));
  EXPECT_FALSE(doc->IsReportAvailable(98));
  EXPECT_FALSE(doc->IsReportAvailable(400));
  // Page 400 depends on this switch, while page 98 is refused with either value.
  doc->PokeInt(lfsym::SecondClientShown, 1);
  EXPECT_TRUE(doc->IsReportAvailable(400));
  EXPECT_FALSE(doc->IsReportAvailable(98));
  EXPECT_TRUE(doc->IsReportAvailable(200));
  EXPECT_FALSE(doc->IsReportAvailable(101));
  doc->PokeInt(lfsym::CAFDepositChosen, 1);
  EXPECT_TRUE(doc->IsReportAvailable(101));
  // Page 319 with only the multiple-children rider: neither riders nor child riders, refused.
  const long id = Add({.base = 1, .age = 40});
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Goto(id);
  set->PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 1);
  set->Flush();
  doc->PokeInt(lfsym::WaiverOfPremiumWritten, 1);
  // 1 means that there are none: neither the waiver nor the multiple-children rider counts here.
  EXPECT_EQ(doc->NoRiders(), 1);
  EXPECT_EQ(doc->NoChildRiders(), 1);
  EXPECT_FALSE(doc->IsReportAvailable(319));
  // Positions the set again, so the write lands on this participant wherever the questions above
  // left it.
  set->Goto(id);
  set->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 1);
  set->Flush();
  EXPECT_EQ(doc->NoChildRiders(), 0);
  EXPECT_TRUE(doc->IsReportAvailable(319));
  EXPECT_FALSE(doc->IsReportAvailable(324));
  // The child rider and the waiver set above are still in force when page 321 is asked for.
  doc->PokeInt(lfsym::Plan, 111);
  EXPECT_TRUE(doc->IsReportAvailable(321));
}

}  // namespace
