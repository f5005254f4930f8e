// The client-designed shares offscreen: fractions of each payment adding up to 1 to three decimals; shares typed
// (as percentages) for each fund reach the funds as fractions only on an OK whose shares add up, else the refusal
// is shown under "Erreur" and the funds keep theirs.
#include <gtest/gtest.h>

#include "DRecSet.h"
#include "RFScreens.h"
#include "rfsym.h"

namespace {

class Shares : public GRFClientDesignDialog {
 public:
  using GRFClientDesignDialog::GRFClientDesignDialog;
  std::vector<std::string> shown, captions;
  void ShowMessage(const std::string& text, const std::string& caption) override {
    shown.push_back(text);
    captions.push_back(caption);
  }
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
    // LB_SETCURSEL sends the dialog no LBN_SELCHANGE, so the handler is called by hand. The line
    // is chosen before the text is set, so that the share goes to that fund.
    dialog.SendDlgItemMessage(rfsym::PremiumsShown, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    dialog.SelectionChanged();
    dialog.SetDlgItemText(rfsym::ClientDesignedWithdrawalShare, text);
    dialog.ShareChanged();
  }
  std::vector<double> FundShares() {
    std::vector<double> out;
    DRecSet* funds = doc->GetRF()->GetFunds();
    // This moves the current record of the funds; with no funds GoTop fails and the result is
    // empty.
    for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1))
      out.push_back(funds->PeekDouble(rfsym::ClientDesignedWithdrawalShare));
    return out;
  }
};

}  // namespace

TEST(ClientDesignRule, TheSharesMustAddUpToOneToThreeDecimals) {
  // 1.0004 is 1.000 to three decimals and passes, while 1.0006 is 1.001 and fails, as does 0.333
  // three times with 0.999. No shares at all are not complete.
  const struct {
    std::vector<double> shares;
    bool complete;
  } cases[] = {{{0.6, 0.4}, true},          {{0.6, 0.398}, false},      {{0.3333, 0.3333, 0.3334}, true},
               {{0.333, 0.333, 0.333}, false}, {{0.5, 0.502}, false},  {{1.0004}, true},
               {{1.0006}, false},           {{60.0, 40.0}, false},      {{}, false}};
  for (const auto& c : cases) EXPECT_EQ(GRFClientDesignDialog::SharesComplete(c.shares), c.complete) << c.shares.size();
}

TEST_F(ClientDesign, AnOKOfSharesNotTotallingAHundredIsRefusedAndTheFundsKeepTheirs) {
  const std::vector<double> before = FundShares();
  Shares dialog(main, doc, module.get());
  ASSERT_TRUE(dialog.Create());
  Type(dialog, 0, "60");
  // 60 and 39.9 make 99.9, or 0.999 as a fraction.
  Type(dialog, 1, "39.9");
  dialog.CmOk();
  ASSERT_EQ(dialog.shown.size(), 1u);
  EXPECT_EQ(dialog.shown[0], "Total must be 100%.");
  EXPECT_EQ(dialog.captions[0], "Erreur");
  // The refused OK leaves the window open, so only the second share is typed again below; the
  // first keeps its 60.
  EXPECT_TRUE(dialog.HWindow && ::IsWindow(dialog.HWindow));
  EXPECT_EQ(FundShares(), before);
  Type(dialog, 1, "40");
  char total[32] = "";
  dialog.GetDlgItemText(rfsym::TotalOfTheShares, total, sizeof total);
  // Only the start of the text is compared, so whatever follows the number does not matter.
  EXPECT_EQ(std::string(total).find("100.000"), 0u) << total;
  dialog.CmOk();
  EXPECT_EQ(dialog.shown.size(), 1u);
  const std::vector<double> stored = FundShares();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_DOUBLE_EQ(stored[0], 0.6);
  EXPECT_DOUBLE_EQ(stored[1], 0.4);
  if (dialog.HWindow) dialog.Destroy();
}

TEST_F(ClientDesign, TheIncomePagesButtonOpensTheSharesOfTheProposalsFunds) {
  struct Page : GRFIncomeDetailsDialog {
    using GRFIncomeDetailsDialog::GRFIncomeDetailsDialog;
    size_t lines = 0;
    // Creates the dialog, counts its lines and destroys it without a modal loop, which would wait
    // for a user. lines stays 0 if the button does not lead here.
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
  // The click is sent as Windows reports it, with the id and BN_CLICKED in wParam and the button's
  // handle in lParam.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(rfsym::ControlState, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(page->lines, 2u);
  if (page->HWindow) page->Destroy();
}
