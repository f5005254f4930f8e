// The funds' rates over the sample rate tables of the day: proposed rates, bounds, averages, CANSIM, stamps.
#include "RFFixture.h"
#include "sharedforms/GRates.h"

using Rates = RFFolder;

TEST_F(Rates, TheBoundsAreTwoPointsBelowAndTwiceTheRate) {
  struct Case {
    int product;
    double rate, low, high;
  };
  const Case cases[] = {{1, 0.015, 0.0, 0.03}, {1, 0.03, 0.01, 0.06}, {2, 0.05, 0.02, 0.10},
                        {4, 0.04, 0.02, 0.08}, {3, 0.05, 0.0, 0.0},   {12, 0.03, 0.0, 0.0}};
  GRFDocument& doc = NewProposal();
  for (const Case& c : cases) {
    doc.PokeInt(rfid::Product, c.product);
    EXPECT_NEAR(doc.GetMinRate(c.rate), c.low, 1e-12) << c.product << " " << c.rate;
    EXPECT_NEAR(doc.GetMaxRate(c.rate), c.high, 1e-12) << c.product << " " << c.rate;
  }
  doc.PokeInt(rfid::Product, 1);
  doc.Init_Low_High_Rates(nullptr, 0.035, 0.05);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::ReferenceInitialRate), 0.035);
  EXPECT_NEAR(doc.PeekDouble(rfid::InitialRateLow), 0.015, 1e-12);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::InitialRateHigh), 0.07);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::SubsequentRateLow), 0.02);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::SubsequentRateHigh), 0.10);
  EXPECT_DOUBLE_EQ(doc.GetLowSensitivityRate(), 0.01);
  EXPECT_DOUBLE_EQ(doc.GetHighSensitivityRate(), 0.01);
}

TEST_F(Rates, TheAverageRatesWeighTheFundsAndTheListKeepsItsPlace) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  AddFund(rec, 1, 60000, 0.04, 0.03);
  AddFund(rec, 1, 40000, 0.05, 0.02);
  rec->GetFunds()->GoTop();
  const long first = rec->GetFunds()->GetIndex();
  doc.PokeInt(rfid::RateAveraging, 1);
  EXPECT_DOUBLE_EQ(doc.GetTotalFundAmount(), 100000.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::AverageInitialRate), 0.044);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::AverageSubsequentRate), 0.026);
  ASSERT_TRUE(rec->GetFunds()->Valid());
  EXPECT_EQ(rec->GetFunds()->GetIndex(), first);
  doc.PokeInt(rfid::RateAveraging, 0);
  doc.GetTotalFundAmount();
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::AverageInitialRate), 0.0);
}

TEST_F(Rates, AHandEditedCansimRateIsKept) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfid::Product, 4);
  doc.PokeInt(rfid::Jurisdiction, 7);
  doc.PokeDouble(rfid::CansimRate, 0.02);
  doc.PokeDouble(rfid::CansimRateRead, 0.02);
  doc.GetCanSimRate();
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::CansimRate), 0.035);  // Ontario's rate of the day
  doc.PokeDouble(rfid::CansimRate, 0.04);
  doc.PokeInt(rfid::Jurisdiction, 9);
  doc.GetCanSimRate();
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::CansimRate), 0.04);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::CansimRateRead), 0.036);
  // Not a LIF: nothing changes.
  doc.PokeInt(rfid::Product, 1);
  doc.PokeInt(rfid::Jurisdiction, 1);
  doc.GetCanSimRate();
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::CansimRateRead), 0.036);
}

TEST_F(Rates, TheProposedRatesComeFromTheFundsTables) {
  struct Case {
    int product, fundType, rateClass, term;  // term: years (term products; segregated: the guarantee years)
    double invested, initial;
  };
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
    doc.PokeInt(rfid::Product, c.product);
    doc.PokeInt(rfid::RateClass, c.rateClass);
    doc.PokeDouble(rfid::AmountInvested, c.invested);
    doc.PokeInt(rfid::TypeOfFund, c.fundType);
    doc.PokeInt(rfid::InitialTerm, 1);
    doc.PokeInt(rfid::SubsequentTerm, 1);
    doc.PokeInt(rfid::TermYY, c.term);
    doc.PokeInt(rfid::ReNewYY, 1);
    doc.PokeInt(rfid::SEGYears, c.term);
    doc.InitializeRates(nullptr, nullptr);
    const bool term = GRFDocument::IsATermFund(c.product);
    EXPECT_NEAR(doc.PeekDouble(term ? rfid::InitialRate : rfid::SEGInitialRate), c.initial, 1e-12) << c.fundType;
    if (!term) {
      EXPECT_NEAR(doc.PeekDouble(rfid::SEGSubsequentRate), c.initial, 1e-12) << c.fundType;
    }
    EXPECT_NEAR(doc.PeekDouble(rfid::ReferenceInitialRate), c.initial, 1e-12) << c.fundType;
    EXPECT_NEAR(doc.PeekDouble(rfid::InitialRateHigh), 2 * c.initial, 1e-12) << c.fundType;
  }
  EXPECT_NE(Log().find("fund type 12"), std::string::npos);
}

TEST_F(Rates, ATermByMaturityDateCountsMonthsOrDays) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfid::Product, 1);
  doc.PokeInt(rfid::TypeOfFund, 1);
  doc.PokeDouble(rfid::AmountInvested, 10000);
  doc.PokeInt(rfid::InitialTerm, 4);
  doc.PokeInt(rfid::SubsequentTerm, 2);
  doc.PokeInt(rfid::ReNewMM, 12);
  // Three years and two months on: 38 months (rate of 36 months on).
  doc.PokeJulian(rfid::TermMatDate, TJulian(Date(2029, 5, 20)));
  doc.InitializeRates(nullptr, nullptr);
  EXPECT_NEAR(doc.PeekDouble(rfid::InitialRate), 0.0325, 1e-12);
  EXPECT_NEAR(doc.PeekDouble(rfid::SubsequentRate), 0.0275, 1e-12);
  // Within the year: the days count (under a year's rows).
  doc.PokeJulian(rfid::TermMatDate, TJulian(Date(2026, 9, 1)));
  doc.InitializeRates(nullptr, nullptr);
  EXPECT_NEAR(doc.PeekDouble(rfid::InitialRate), 0.02, 1e-12);
}

TEST_F(Rates, TheRatesOfAFundBeingEditedGoIntoItsRecord) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  doc.PokeInt(rfid::Product, 1);
  doc.PokeDouble(rfid::AmountInvested, 100000);
  AddFund(rec, 1, 100000, 0.0, 0.0385);
  DRecSet* funds = rec->GetFunds();
  funds->PokeInt(rfid::TypeOfFund, 1);
  funds->PokeInt(rfid::InitialTerm, 1);
  funds->PokeInt(rfid::TermYY, 5);
  funds->PokeInt(rfid::SubsequentTerm, 1);
  funds->PokeInt(rfid::ReNewYY, 5);
  doc.PokeDouble(rfid::InitialRate, -1.0);
  doc.InitializeRates(nullptr, funds);
  EXPECT_NEAR(funds->PeekDouble(rfid::InitialRate), 0.0385, 1e-12);
  EXPECT_NEAR(funds->PeekDouble(rfid::SubsequentRate), 0.0385, 1e-12);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::InitialRate), -1.0);  // the working fund is not touched
}

TEST_F(Rates, TheRateStampsTellWhetherTheRatesAreCurrent) {
  GRFDocument& doc = NewProposal();
  EXPECT_TRUE(doc.IsRateValid());
  EXPECT_FALSE(doc.IsCommonRateNewer());
  std::string stamp = doc.PeekString(rfid::RateFileStamp);
  ASSERT_FALSE(stamp.empty());
  std::string other = stamp;
  other.back() = other.back() == '0' ? '1' : '0';
  doc.PokeString(rfid::RateFileStamp, other);
  EXPECT_FALSE(doc.IsRateValid());
  doc.PokeString(rfid::RateFileStamp, stamp);
  doc.PokeJulian(rfid::RateFileDate, TJulian(static_cast<LONG>(doc.PeekJulian(rfid::RateDate)) - 1));
  EXPECT_FALSE(doc.IsRateValid());
  EXPECT_TRUE(doc.IsCommonRateNewer());
  EXPECT_TRUE(doc.UpdateDateRates());
  EXPECT_TRUE(doc.IsRateValid());
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfid::RateUpdateDate)), Date(2026, 3, 16));
  EXPECT_EQ(doc.PeekString(rfid::RateUpdateTime), "10:20:30");
  // A submitted quotation keeps its calculation time.
  doc.PokeInt(rfid::QuotationStatus, 1);
  EXPECT_FALSE(doc.IsQuotationPendingRejected());
  doc.PokeString(rfid::RateUpdateTime, "01:00:00");
  doc.UpdateDateRates();
  EXPECT_EQ(doc.PeekString(rfid::RateUpdateTime), "01:00:00");
  EXPECT_TRUE(doc.ShouldUpdateRates());
  doc.PokeInt(rfid::Locked, 1);
  EXPECT_FALSE(doc.ShouldUpdateRates());
}
