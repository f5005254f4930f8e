// One plan, one projection however it was made: a LIF made as such and a LIF made as an RRIF whose product was
// then changed on the proposal page give the same engine input and the same year rows.
#include <gtest/gtest.h>

#include "DDialogContext.h"
#include "DRecSet.h"
#include "GRFEngineAdaptor.h"
#include "RFScreens.h"
#include "Vector.h"
#include "allsym.h"
#include "rfsym.h"
#include "rftc.h"

namespace {

enum { kLIFTerm = 4, kMaximum = 8, kJurisdiction = rftc::RFJURISDICTIONS::Ontario };

class ProductChange : public RFScreens {
 protected:
  // The plan's own entries, typed the same way both times: owner, jurisdiction, one term fund, the maximum paid
  // monthly.
  static void Fill(GRFDocument& doc) {
    doc.PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(1962, 6, 15)));
    doc.PokeDouble(rfsym::AmountInvested, 100000.0);
    GRFRec* rec = doc.GetRF();
    rec->GetFunds()->Zap();
    AddFund(rec, 1, 100000.0, 0.04, 0.035);
    DRecSet* funds = rec->GetFunds();
    funds->GoTop();
    funds->PokeInt(rfsym::InitialTermKind, 1);
    funds->PokeInt(rfsym::InitialTermInYears, 5);
    funds->PokeInt(rfsym::RenewalTermKind, 1);
    funds->PokeInt(rfsym::RenewalTermInYears, 5);
    funds->Flush();
    DRecSet* incomes = rec->GetIncomeDetails();
    incomes->Zap();
    incomes->Append();
    incomes->PokeInt(rfsym::PaymentFrequency, 0);
    incomes->PokeInt(rfsym::IncomeType, kMaximum);
    incomes->PokeInt(rfsym::WithdrawalOrder, 1);
    incomes->PokeJulian(rfsym::FirstPaymentDate, TJulian(Date(2026, 4, 16)));
    incomes->Flush();
  }
  static std::vector<double> Column(GRFDocument& doc, int symbol) {
    DDataManager* rows = doc.PeekDataManager(rfsym::TableOfValues);
    std::vector<double> out;
    if (!rows) return out;
    const int n = rows->PeekInt(rfsym::RowsWritten);
    for (int i = 0; i < n; ++i) out.push_back(VecLLGetValI(rows->PeekVector(symbol), i));
    return out;
  }
  static bool Calculated(GRFDocument& doc) {
    try {
      return doc.Calculate();
    } catch (const char* text) {
      ADD_FAILURE() << text;
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    } catch (...) {
      ADD_FAILURE() << "the calculation failed";
    }
    return false;
  }
  static std::string Input(GRFDocument& doc) {
    GRFEngineAdaptor adaptor(&doc, CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
    EXPECT_TRUE(adaptor.DoPreCalcProcessing());
    return adaptor.GetInput().XMLText();
  }
};

}  // namespace

TEST_F(ProductChange, ALIFMadeDirectlyAndAnRRIFChangedToALIFProjectTheSame) {
  // Made as an RRIF, then the product and the jurisdiction changed on the proposal page.
  MakeView();
  auto page = MakePage<GRFProposalDialog>("RRIF_Proposal");
  for (const auto& [id, value] : {std::pair{rfsym::Product, int(kLIFTerm)}, std::pair{rfsym::Jurisdiction, int(kJurisdiction)}}) {
    page->PokeInt(id, value);
    DContext bound(doc, id);
    DDialogContext context(page.get(), GetDlgItem(page->HWindow, id), bound, 0);
    page->ControlChange(context);
  }
  page->Destroy();
  Fill(*doc);
  ASSERT_TRUE(Calculated(*doc));

  // Made as a LIF from the start: a new proposal whose common defaults name the LIF and its jurisdiction.
  Control()->PokeInt(allsym::CommonDefaultsOfTheIncomeFundsUsed, 1);
  Control()->PokeInt(allsym::CommonDefaultIncomeFundProduct, kLIFTerm);
  Control()->PokeInt(allsym::CommonDefaultJurisdiction, kJurisdiction);
  std::unique_ptr<GRFDocument> direct = Another();
  ASSERT_TRUE(direct->CreateProposalRec());
  EXPECT_EQ(direct->PeekInt(rfsym::Product), kLIFTerm);
  EXPECT_EQ(direct->PeekInt(rfsym::Jurisdiction), kJurisdiction);
  EXPECT_EQ(direct->PeekInt(rfsym::LIFProduct), 1);
  EXPECT_GT(direct->PeekDouble(rfsym::CANSIMRate), 0.0);
  Fill(*direct);
  ASSERT_TRUE(Calculated(*direct));

  EXPECT_EQ(doc->PeekInt(rfsym::Product), kLIFTerm);
  EXPECT_EQ(doc->PeekInt(rfsym::Jurisdiction), kJurisdiction);
  EXPECT_EQ(Input(*doc), Input(*direct));
  for (int symbol : {rfsym::Year, rfsym::Minimum, rfsym::Maximum, rfsym::GrossPaymentOfTheYear, rfsym::GrossPayment,
                     rfsym::NetPayment, rfsym::ValueAfterPayment}) {
    const std::vector<double> changed = Column(*doc, symbol), made = Column(*direct, symbol);
    ASSERT_FALSE(made.empty()) << symbol;
    EXPECT_EQ(changed, made) << symbol;
  }
  // A maximum income pays more than the minimum once the maximum stands above it.
  const std::vector<double> minimum = Column(*direct, rfsym::Minimum), paid = Column(*direct, rfsym::GrossPaymentOfTheYear),
                            maximum = Column(*direct, rfsym::Maximum);
  bool above = false;
  for (size_t i = 1; i < paid.size(); ++i)
    if (maximum[i] > minimum[i] + 0.01) {
      EXPECT_NEAR(paid[i], maximum[i], 0.01) << i;
      above = true;
    }
  EXPECT_TRUE(above);
}

// In the express form a product change starts the income again: the first income a month from today (on a day
// an income may be paid, 1 to 28) or on the issue date when later, no income amount or index kept from the
// product before.
TEST_F(ProductChange, AnExpressProductChangeStartsTheIncomeFromToday) {
  const struct {
    int y, m, d;
    long issue;
    int wy, wm, wd;
  } cases[] = {{2026, 12, 15, 0, 2027, 1, 15}, {2027, 1, 31, 0, 2027, 2, 28}, {2026, 12, 29, 0, 2027, 1, 28},
               {2026, 3, 16, Date(2026, 9, 1), 2026, 9, 1}};
  for (const auto& c : cases) {
    pln::SetClock(pln::LocalInstant(c.y, c.m, c.d, 10, 0, 0), false);
    if (view && view->HWindow) view->Destroy();
    view = nullptr;
    MakeView();
    doc->PokeInt(rfsym::ProposalMode, 2);
    doc->PokeJulian(rfsym::DateOfTheExistingPlan, c.issue ? TJulian(c.issue) : TJulian());
    doc->PokeInt(rfsym::ExistingPlan, c.issue ? 1 : 0);
    long first = 0;
    double amount = -1, index = -1;
    view->onSheet = [&](TDialog& dialog) {
      GRFExpressProposalDialog* express = ExpressPage(dialog);
      if (!express) return IDCANCEL;
      express->PokeJulian(rfsym::FirstPaymentDate, TJulian(Date(2030, 6, 1)));
      express->PokeDouble(rfsym::FirstIncomeAmount, 1234.0);
      express->PokeDouble(rfsym::AnnualIndex, 0.02);
      express->PokeInt(rfsym::Product, kLIFTerm);
      Changed(*express, rfsym::Product);
      first = express->PeekJulian(rfsym::FirstPaymentDate);
      amount = express->PeekDouble(rfsym::FirstIncomeAmount);
      index = express->PeekDouble(rfsym::AnnualIndex);
      return IDCANCEL;
    };
    view->CMEdit();
    EXPECT_EQ(first, Date(c.wy, c.wm, c.wd)) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(amount, 0.0);
    EXPECT_EQ(index, 0.0);
  }
}
