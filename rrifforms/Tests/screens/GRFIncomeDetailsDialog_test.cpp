// The income page offscreen: the client-designed shares are offered for a segregated product whose withdrawal
// order is the client's, and the fund order discards them.
#include <gtest/gtest.h>

#include "DDialogContext.h"
#include "DRecSet.h"
#include "RFScreens.h"
#include "rfsym.h"
#include "rftc.h"

namespace {

// Drives the income page over a proposal of two funds, 60000 and 40000, by poking values instead
// of clicking. One test pokes a product and an order and reads the level answered for the shares
// button; the other writes shares into the proposal's funds, announces a new order through
// ChangeOrder and reads the shares back from those same funds.
class Income : public RFScreens {
 protected:
  void SetUp() override {
    MakeView();
    doc->GetRF()->InitializeProposalRec();
    AddFund(doc->GetRF(), 1, 60000.0);
    AddFund(doc->GetRF(), 4, 40000.0);
    page = MakePage<GRFIncomeDetailsDialog>();
  }
  void TearDown() override {
    if (page && page->HWindow) page->Destroy();
    page.reset();
  }
  // The poke only stores the order; ControlChange is then called by hand with the context of that
  // control, so the page's handler runs on the value already in place.
  void ChangeOrder(int order) {
    page->PokeInt(rfsym::WithdrawalOrder, order);
    DContext bound(doc, rfsym::WithdrawalOrder);
    DDialogContext context(page.get(), GetDlgItem(page->HWindow, rfsym::WithdrawalOrder), bound, 0);
    page->ControlChange(context);
  }
  std::vector<double> Shares() {
    std::vector<double> out;
    DRecSet* funds = doc->GetRF()->GetFunds();
    for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1))
      out.push_back(funds->PeekDouble(rfsym::ClientDesignedWithdrawalShare));
    return out;
  }
  void SetShares(double a, double b) {
    DRecSet* funds = doc->GetRF()->GetFunds();
    funds->GoTop();
    funds->PokeDouble(rfsym::ClientDesignedWithdrawalShare, a);
    // Each share is flushed while its fund is still the current record, before the skip to the
    // second fund.
    funds->Flush();
    funds->Skip(1);
    funds->PokeDouble(rfsym::ClientDesignedWithdrawalShare, b);
    funds->Flush();
  }
  std::unique_ptr<GRFIncomeDetailsDialog> page;
};

}  // namespace

TEST_F(Income, TheSharesButtonServesTheClientsOrderOfASegregatedProduct) {
  namespace Orders = rftc::RFWITHDRAWALORDERS;
  const struct {
    int product, order, level;
  } cases[] = {{2, Orders::ClientDesigned, 0}, {5, Orders::ClientDesigned, 0}, {2, Orders::FundOrder, 1},
               {2, Orders::EarliestMaturityFirst, 1}, {1, Orders::ClientDesigned, 1}, {3, Orders::ClientDesigned, 1}};
  // Level 0 needs both conditions: product 2 with the fund order gives 1, and so does product 1
  // with the client's order.
  for (const auto& c : cases) {
    page->PokeInt(rfsym::Product, c.product);
    page->PokeInt(rfsym::WithdrawalOrder, c.order);
    EXPECT_EQ(page->IncomeAvailability(rfsym::ControlState), c.level) << c.product << " " << c.order;
  }
}

TEST_F(Income, TheFundOrderDiscardsTheClientsShares) {
  page->PokeInt(rfsym::Product, 2);
  // The shares are set anew on each pass, so a loss under one order cannot carry into the next.
  // Order 4 comes last and starts from the 0.6 and 0.4 just checked.
  for (int order : {1, 2, 3, 5}) {
    SetShares(0.6, 0.4);
    ChangeOrder(order);
    EXPECT_EQ(Shares(), (std::vector<double>{0.6, 0.4})) << order;
  }
  ChangeOrder(4);
  EXPECT_EQ(Shares(), (std::vector<double>{0.0, 0.0}));
}
