// The funds' rates over the sample rate tables of the day: proposed rates, bounds, averages, CANSIM, stamps.
#include "RFFixture.h"
#include "sharedforms/GRates.h"

using Rates = RFFolder;

TEST_F(Rates, TheBoundsAreTwoPointsBelowAndTwiceTheRate) {
  struct Case {
    int product;
    double rate, low, high;
  };
  // The low bound is the rate less 0.02, but not below 0, and in these rows it does not rise above
  // 0.02 either; the high bound is twice the rate. So 0.015 gives 0 and 0.03, 0.04 gives 0.02 and
  // 0.08, and 0.05 gives 0.02 rather than 0.03. The rows for products 3 and 12 expect 0 for both
  // bounds.
  const Case cases[] = {{1, 0.015, 0.0, 0.03}, {1, 0.03, 0.01, 0.06}, {2, 0.05, 0.02, 0.10},
                        {4, 0.04, 0.02, 0.08}, {3, 0.05, 0.0, 0.0},   {12, 0.03, 0.0, 0.0}};
  GRFDocument& doc = NewProposal();
  for (const Case& c : cases) {
    // Both bounds depend on the product stored in the document, so it must be set before they are
    // asked for.
    doc.PokeInt(rfsym::Product, c.product);
    EXPECT_NEAR(doc.GetMinRate(c.rate), c.low, 1e-12) << c.product << " " << c.rate;
    EXPECT_NEAR(doc.GetMaxRate(c.rate), c.high, 1e-12) << c.product << " " << c.rate;
  }
  doc.PokeInt(rfsym::Product, 1);
  // One call fills the bounds of both rates: 0.035 gives 0.015 and 0.07, and 0.05 gives 0.02 and
  // 0.10. With a null first argument the results are read back from the document itself.
  doc.Init_Low_High_Rates(nullptr, 0.035, 0.05);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::ReferenceInitialRate), 0.035);
  EXPECT_NEAR(doc.PeekDouble(rfsym::LowestInitialRate), 0.015, 1e-12);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::HighestInitialRate), 0.07);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::LowestSubsequentRate), 0.02);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::HighestSubsequentRate), 0.10);
  EXPECT_DOUBLE_EQ(doc.GetLowSensitivityRate(), 0.01);
  EXPECT_DOUBLE_EQ(doc.GetHighSensitivityRate(), 0.01);
}

TEST_F(Rates, TheAverageRatesWeighTheFundsAndTheListKeepsItsPlace) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  // The amounts are the weights: (60000 * 0.04 + 40000 * 0.05) / 100000 = 0.044 for the initial
  // rate, and (60000 * 0.03 + 40000 * 0.02) / 100000 = 0.026 for the subsequent one.
  AddFund(rec, 1, 60000, 0.04, 0.03);
  AddFund(rec, 1, 40000, 0.05, 0.02);
  rec->GetFunds()->GoTop();
  const long first = rec->GetFunds()->GetIndex();
  doc.PokeInt(rfsym::RatesAveraged, 1);
  // Asking for the total also stores the two averages in the document, so this call must come
  // before they are read.
  EXPECT_DOUBLE_EQ(doc.GetTotalFundAmount(), 100000.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::AverageInitialRate), 0.044);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::AverageSubsequentRate), 0.026);
  // The position has to be valid before its index means anything. A caller walking the funds
  // relies on the total leaving the list where it stood.
  ASSERT_TRUE(rec->GetFunds()->Valid());
  EXPECT_EQ(rec->GetFunds()->GetIndex(), first);
  doc.PokeInt(rfsym::RatesAveraged, 0);
  // The call is made for its side effect: with averaging switched off it sets the average back to
  // 0.
  doc.GetTotalFundAmount();
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::AverageInitialRate), 0.0);
}

TEST_F(Rates, AHandEditedCansimRateIsKept) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfsym::Product, 4);
  doc.PokeInt(rfsym::Jurisdiction, 7);
  // A rate equal to the one last read counts as not edited, so the next read may replace it.
  doc.PokeDouble(rfsym::CANSIMRate, 0.02);
  doc.PokeDouble(rfsym::CANSIMRateLastRead, 0.02);
  doc.GetCanSimRate();
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::CANSIMRate), 0.035);  // Ontario's rate of the day
  // 0.04 now differs from the 0.035 last read, which marks it as edited by hand. The next read
  // keeps it but still moves the last-read rate on to 0.036, the figure for jurisdiction 9.
  doc.PokeDouble(rfsym::CANSIMRate, 0.04);
  doc.PokeInt(rfsym::Jurisdiction, 9);
  doc.GetCanSimRate();
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::CANSIMRate), 0.04);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::CANSIMRateLastRead), 0.036);
  // Not a LIF: nothing changes.
  doc.PokeInt(rfsym::Product, 1);
  doc.PokeInt(rfsym::Jurisdiction, 1);
  doc.GetCanSimRate();
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::CANSIMRateLastRead), 0.036);
}

TEST_F(Rates, TheProposedRatesComeFromTheFundsTables) {
  struct Case {
    int product, fundType, rateClass, term;  // term: years (term products; segregated: the guarantee years)
    double invested, initial;
  };
  // The amount affects the table rate as well as the adjustment: 0.0385 + 0.0015 = 0.0400 at
  // 100,000, but 0.0360 + 0.0010 = 0.0370 at 50,000.
  const Case cases[] = {
      {1, 1, 1, 5, 100000, 0.0385},  // term deposit, 60 months, rate class 1 (no adjustment)
      {1, 1, 2, 5, 100000, 0.0400},  // rate class 2: 0.15 added from 100,000
      {1, 1, 2, 5, 50000, 0.0370},   // below 100,000: 0.10 added
      {4, 4, 2, 5, 100000, 0.0150},  // the daily-interest account: its own rates, no adjustment
      {2, 5, 1, 99, 100000, 0.0400}, // segregated bond fund, 99-year guarantee
      {5, 3, 1, 9, 100000, 0.0550},  // segregated equity fund, 9 years (below its ten-year row)
      {2, 12, 1, 99, 100000, 0.07},  // a fund type the plan data does not list: the fixed rate
      {2, 0, 1, 99, 100000, 0.02},   // no fund type yet: the table of the other products
  };
  for (const Case& c : cases) {
    GRFDocument& doc = NewProposal();
    doc.PokeInt(rfsym::Product, c.product);
    doc.PokeInt(rfsym::RateClass, c.rateClass);
    doc.PokeDouble(rfsym::AmountInvested, c.invested);
    doc.PokeInt(rfsym::TypeOfFund, c.fundType);
    doc.PokeInt(rfsym::InitialTermKind, 1);
    doc.PokeInt(rfsym::RenewalTermKind, 1);
    // The same number goes into the initial term and, below, into the guarantee term, so one
    // column serves both kinds of product.
    doc.PokeInt(rfsym::InitialTermInYears, c.term);
    doc.PokeInt(rfsym::RenewalTermInYears, 1);
    doc.PokeInt(rfsym::GuaranteeTermInYears, c.term);
    doc.InitializeRates(nullptr, nullptr);
    const bool term = GRFDocument::IsATermFund(c.product);
    EXPECT_NEAR(doc.PeekDouble(term ? rfsym::InitialRate : rfsym::SegregatedFundInitialRate), c.initial, 1e-12) << c.fundType;
    // A segregated fund is expected to carry one rate for both periods. A term fund's subsequent
    // rate follows its own renewal term, one year here, so it is not compared with the initial
    // rate.
    if (!term) {
      EXPECT_NEAR(doc.PeekDouble(rfsym::SegregatedFundSubsequentRate), c.initial, 1e-12) << c.fundType;
    }
    EXPECT_NEAR(doc.PeekDouble(rfsym::ReferenceInitialRate), c.initial, 1e-12) << c.fundType;
    EXPECT_NEAR(doc.PeekDouble(rfsym::HighestInitialRate), 2 * c.initial, 1e-12) << c.fundType;
  }
  // The fixed rate given to an unlisted fund type leaves a trace in the log.
  EXPECT_NE(Log().find("fund type 12"), std::string::npos);
}

TEST_F(Rates, ATermByMaturityDateCountsMonthsOrDays) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfsym::Product, 1);
  doc.PokeInt(rfsym::TypeOfFund, 1);
  doc.PokeDouble(rfsym::AmountInvested, 10000);
  // The kind selects the field that holds the term: 1 goes with years, 2 with months and 4 with a
  // maturity date.
  doc.PokeInt(rfsym::InitialTermKind, 4);
  doc.PokeInt(rfsym::RenewalTermKind, 2);
  doc.PokeInt(rfsym::RenewalTermInMonths, 12);
  // Three years and two months on: 38 months (rate of 36 months on).
  doc.PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian(Date(2029, 5, 20)));
  // Counted from March 16, 2026, May 20, 2029 is 38 full months and 4 days away.
  doc.InitializeRates(nullptr, nullptr);
  EXPECT_NEAR(doc.PeekDouble(rfsym::InitialRate), 0.0325, 1e-12);
  EXPECT_NEAR(doc.PeekDouble(rfsym::SubsequentRate), 0.0275, 1e-12);
  // Within the year: the days count (under a year's rows).
  doc.PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian(Date(2026, 9, 1)));
  // September 1, 2026 is 169 days from March 16. The second run must overwrite the 0.0325 left by
  // the first.
  doc.InitializeRates(nullptr, nullptr);
  EXPECT_NEAR(doc.PeekDouble(rfsym::InitialRate), 0.02, 1e-12);
}

TEST_F(Rates, TheRatesOfAFundBeingEditedGoIntoItsRecord) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  doc.PokeInt(rfsym::Product, 1);
  doc.PokeDouble(rfsym::AmountInvested, 100000);
  AddFund(rec, 1, 100000, 0.0, 0.0385);
  // The pokes below go to the record the list stands on, here the one just added.
  DRecSet* funds = rec->GetFunds();
  funds->PokeInt(rfsym::TypeOfFund, 1);
  funds->PokeInt(rfsym::InitialTermKind, 1);
  funds->PokeInt(rfsym::InitialTermInYears, 5);
  funds->PokeInt(rfsym::RenewalTermKind, 1);
  funds->PokeInt(rfsym::RenewalTermInYears, 5);
  // No rate table gives -1, so finding it unchanged afterwards shows that nothing was written to
  // the document.
  doc.PokeDouble(rfsym::InitialRate, -1.0);
  doc.InitializeRates(nullptr, funds);
  EXPECT_NEAR(funds->PeekDouble(rfsym::InitialRate), 0.0385, 1e-12);
  EXPECT_NEAR(funds->PeekDouble(rfsym::SubsequentRate), 0.0385, 1e-12);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::InitialRate), -1.0);  // the working fund is not touched
}

TEST_F(Rates, TheRateStampsTellWhetherTheRatesAreCurrent) {
  GRFDocument& doc = NewProposal();
  EXPECT_TRUE(doc.IsRateValid());
  EXPECT_FALSE(doc.IsCommonRateNewer());
  std::string stamp = doc.PeekString(rfsym::StampOfTheProposalsRates);
  // Taking the last character of an empty string is undefined, so the test stops here if there is
  // no stamp.
  ASSERT_FALSE(stamp.empty());
  std::string other = stamp;
  // Swapping the last character for a different digit makes a stamp of the same length that is
  // sure to differ.
  other.back() = other.back() == '0' ? '1' : '0';
  doc.PokeString(rfsym::StampOfTheProposalsRates, other);
  EXPECT_FALSE(doc.IsRateValid());
  doc.PokeString(rfsym::StampOfTheProposalsRates, stamp);
  // The right stamp is back, so the date, one day too early, is the sole reason for the rates to
  // be out of date.
  doc.PokeJulian(rfsym::DateOfTheProposalsRates, TJulian(static_cast<LONG>(doc.PeekJulian(allsym::DateOfTheCurrentRates)) - 1));
  EXPECT_FALSE(doc.IsRateValid());
  EXPECT_TRUE(doc.IsCommonRateNewer());
  EXPECT_TRUE(doc.UpdateDateRates());
  EXPECT_TRUE(doc.IsRateValid());
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfsym::RatesLastUpdatedOn)), Date(2026, 3, 16));
  EXPECT_EQ(doc.PeekString(rfsym::RatesLastUpdatedAt), "10:20:30");
  // A submitted quotation keeps its calculation time.
  doc.PokeInt(rfsym::QuotationStatus, 1);
  EXPECT_FALSE(doc.IsQuotationPendingRejected());
  // This time differs from the 10:20:30 seen above, so an overwrite by the update would show.
  doc.PokeString(rfsym::RatesLastUpdatedAt, "01:00:00");
  doc.UpdateDateRates();
  EXPECT_EQ(doc.PeekString(rfsym::RatesLastUpdatedAt), "01:00:00");
  // Being submitted does not stop the rates from being updated; locking the proposal does.
  EXPECT_TRUE(doc.ShouldUpdateRates());
  doc.PokeInt(rfsym::ProposalLocked, 1);
  EXPECT_FALSE(doc.ShouldUpdateRates());
}
