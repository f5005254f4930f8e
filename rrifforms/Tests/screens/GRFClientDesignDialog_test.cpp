// The client-designed shares offscreen: the 100 % rule to three decimals; shares typed for each fund reach the
// funds only on an OK whose shares total 100 %, else the refusal is shown and the funds keep theirs.
#include <gtest/gtest.h>

#include "DRecSet.h"
#include "RFScreens.h"
#include "rfsym.h"

namespace {

class Shares : public GRFClientDesignDialog {
 public:
  using GRFClientDesignDialog::GRFClientDesignDialog;
  std::vector<std::string> shown;
  void ShowMessage(const std::string& text, const std::string&) override { shown.push_back(text); }
};

class ClientDesign : public RFScreens {
 protected:
  void SetUp() override {
    MakeView();
    GRFRec* rec = doc->GetRF();
    AddFund(rec, 1, 60000.0);
    AddFund(rec, 4, 40000.0);
  }
  // Line `line` of the list chosen and `text` typed as its share.
  static void Type(Shares& dialog, int line, const char* text) {
    dialog.SendDlgItemMessage(rfsym::PremiumsShown, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    dialog.SelectionChanged();
    dialog.SetDlgItemText(rfsym::ClientDesignedWithdrawalShare, text);
    dialog.ShareChanged();
  }
  std::vector<double> FundShares() {
    std::vector<double> out;
    DRecSet* funds = doc->GetRF()->GetFunds();
    for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1))
      out.push_back(funds->PeekDouble(rfsym::ClientDesignedWithdrawalShare));
    return out;
  }
};

}  // namespace

TEST(ClientDesignRule, TheSharesMustTotalOneHundredToThreeDecimals) {
  const struct {
    std::vector<double> shares;
    bool complete;
  } cases[] = {{{60.0, 40.0}, true},        {{60.0, 39.999}, false},  {{33.333, 33.333, 33.334}, true},
               {{50.0, 50.001}, false},     {{100.0004}, true},       {{100.0006}, false},
               {{}, false}};
  for (const auto& c : cases) EXPECT_EQ(GRFClientDesignDialog::SharesComplete(c.shares), c.complete) << c.shares.size();
}

TEST_F(ClientDesign, AnOKOfSharesNotTotallingAHundredIsRefusedAndTheFundsKeepTheirs) {
  const std::vector<double> before = FundShares();
  Shares dialog(main, doc, module.get());
  ASSERT_TRUE(dialog.Create());
  Type(dialog, 0, "60");
  Type(dialog, 1, "39.999");
  dialog.CmOk();
  ASSERT_EQ(dialog.shown.size(), 1u);
  EXPECT_FALSE(dialog.shown[0].empty());
  EXPECT_TRUE(dialog.HWindow && ::IsWindow(dialog.HWindow));
  EXPECT_EQ(FundShares(), before);
  Type(dialog, 1, "40");
  char total[32] = "";
  dialog.GetDlgItemText(rfsym::TotalOfTheShares, total, sizeof total);
  EXPECT_EQ(std::string(total).find("100.000"), 0u) << total;
  dialog.CmOk();
  EXPECT_EQ(dialog.shown.size(), 1u);
  EXPECT_EQ(FundShares(), (std::vector<double>{60.0, 40.0}));
  if (dialog.HWindow) dialog.Destroy();
}

TEST_F(ClientDesign, TheIncomePagesButtonOpensTheSharesOfTheProposalsFunds) {
  struct Page : GRFIncomeDetailsDialog {
    using GRFIncomeDetailsDialog::GRFIncomeDetailsDialog;
    size_t lines = 0;
    int ExecuteShares(TDialog& dialog) override {
      if (!dialog.Create()) return IDCANCEL;
      lines = static_cast<size_t>(dialog.SendDlgItemMessage(rfsym::PremiumsShown, LB_GETCOUNT, 0, 0));
      dialog.Destroy();
      return IDCANCEL;
    }
  };
  auto page = MakePage<Page>();
  HWND button = page->GetDlgItem(rfsym::ControlState);
  ASSERT_NE(button, nullptr);
  page->SendMessage(WM_COMMAND, MAKEWPARAM(rfsym::ControlState, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(page->lines, 2u);
  if (page->HWindow) page->Destroy();
}
