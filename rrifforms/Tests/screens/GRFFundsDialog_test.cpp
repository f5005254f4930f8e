// The funds page offscreen: a fund added, saved, edited, aborted and deleted; what the page offers in each
// state; leaving the page while a fund is edited.
#include <gtest/gtest.h>

#include "DRecSet.h"
#include "RFScreens.h"
#include "rfsym.h"

namespace {

class Funds : public RFScreens {
 protected:
  void SetUp() override {
    MakeView();
    doc->GetRF()->InitializeProposalRec();
    page = MakePage<GRFFundsDialog>();
  }
  void TearDown() override {
    if (page && page->HWindow) page->Destroy();
    page.reset();
  }
  // One fund of the type, amount and years added through the page.
  void AddFund(int type, double amount, int years) {
    page->Add();
    page->PokeInt(rfsym::TypeOfFund, type);
    page->PokeDouble(rfsym::FundAmount, amount);
    page->PokeInt(rfsym::InitialTermInYears, years);
    page->SaveFund();
  }
  DRecSet* List() { return doc->GetRF()->GetFunds(); }
  std::unique_ptr<GRFFundsDialog> page;
};

}  // namespace

TEST_F(Funds, AFundIsAddedSavedAndTheTotalsFollow) {
  EXPECT_EQ(page->FundAvailability(rfsym::AddAFund), 0);
  EXPECT_EQ(page->FundAvailability(rfsym::SaveTheFund), 1);
  EXPECT_EQ(page->FundAvailability(rfsym::FundAmount), 1);  // nothing edited yet
  page->Add();
  EXPECT_EQ(doc->PeekInt(rfsym::FundsPageEditState), 1);
  // While adding: the details are offered, the list and its buttons are not.
  struct Case {
    int id, level;
  };
  for (const Case& c : {Case{rfsym::FundAmount, 0}, Case{rfsym::TypeOfFund, 0}, Case{rfsym::SaveTheFund, 0},
                        Case{rfsym::AddAFund, 1}, Case{rfsym::FundsShown, 1}, Case{rfsym::EditAFund, 1},
                        Case{rfsym::SegregatedFundInitialRate, 2}, Case{rfsym::InitialTermInYears, 0}})
    EXPECT_EQ(page->FundAvailability(c.id), c.level) << c.id;
  EXPECT_EQ(doc->PeekInt(rfsym::TypeOfFund), 1);  // a term product's first fund type
  page->PokeDouble(rfsym::FundAmount, 60000.0);
  page->PokeInt(rfsym::InitialTermInYears, 5);
  page->SaveFund();
  EXPECT_EQ(List()->GetRecordCount(), 1);
  EXPECT_EQ(doc->PeekInt(rfsym::FundsPageEditState), 0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(rfsym::TotalAllocatedToFunds), 60000.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(rfsym::AmountNotAllocated), 40000.0);
  EXPECT_EQ(page->FundAvailability(rfsym::AddAFund), 0);
  // The whole investment allocated: no more funds.
  AddFund(4, 40000.0, 2);
  EXPECT_EQ(List()->GetRecordCount(), 2);
  EXPECT_EQ(page->FundAvailability(rfsym::AddAFund), 1);
  ASSERT_TRUE(List()->GoTop());
  EXPECT_DOUBLE_EQ(List()->PeekDouble(rfsym::FundAmount), 60000.0);
  EXPECT_EQ(List()->PeekInt(rfsym::InitialTermInYears), 5);
}

TEST_F(Funds, AnEditAbortedLeavesTheFundAndADeleteTakesItsRuleResults) {
  AddFund(1, 60000.0, 5);
  AddFund(4, 40000.0, 2);
  ASSERT_TRUE(List()->GoTop());
  const long first = List()->GetId();
  page->PokeLong(rfsym::FundsShown, first);
  EXPECT_TRUE(page->IsFundSelected());
  page->Edit();
  EXPECT_EQ(doc->PeekInt(rfsym::FundsPageEditState), 2);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(rfsym::FundAmount), 60000.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(rfsym::ShareOfTheAmountInvested), 0.6);
  page->PokeDouble(rfsym::FundAmount, 10.0);
  // The page is not left while a fund is edited.
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(page->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Press SAVE or ABORT first.");
  page->Abort();
  ASSERT_TRUE(List()->GoTop());
  EXPECT_DOUBLE_EQ(List()->PeekDouble(rfsym::FundAmount), 60000.0);
  EXPECT_TRUE(page->CanClose());
  // The second fund goes, and so do the rule results of its own record.
  GRuleSet* rules = view->GetRuleSet();
  ASSERT_NE(rules, nullptr);
  ASSERT_TRUE(List()->Skip(1));
  const long second = List()->GetId();
  rules->GetResults().Add({19602, 0, 1, second, RuleError, "second", {}});
  rules->GetResults().Add({19602, 0, 1, first, RuleError, "first", {}});
  page->PokeLong(rfsym::FundsShown, second);
  page->Delete();
  EXPECT_EQ(List()->GetRecordCount(), 1);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(rfsym::AmountNotAllocated), 40000.0);
  std::vector<std::string> left;
  for (const GRuleResults::Result& r : rules->GetResults().GetAll())
    if (r.table == 1 && r.rule == 19602) left.push_back(r.message);
  EXPECT_EQ(left, std::vector<std::string>{"first"});
}
