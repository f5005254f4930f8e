// The proposal record: its fields through the document, copies, the lists through their blocks, the entry
// defaults, the allocation totals and the producer's numbers.
#include "ClipBuffer.h"
#include "RFFixture.h"

using Record = RFFolder;

// Walks each table's symbols by index and asks the document for each id. DeepLookup has to return
// something for it; the manager it reports through holder is not checked.
TEST_F(Record, EveryFieldOfTheRegisteredTablesAnswersThroughTheDocument) {
  GRFDocument& doc = NewProposal();
  for (const char* name : {"RFPROP", "RFPERSON", "RFPREMIUM", "RFSTATIC", "RFFUND", "RFRESULTS", "RFINCOME_DETAILS",
                           "RF_CL_TOV_RESULTS_REPORT_VIEW", "RF_CL_TOV_FUNDS_RESULTS_REPORT_VIEW",
                           "RF_CL_MAT_VALUE_FUNDS_RESULTS_REPORT_VIEW", "RFGUI", "RFCONTRL", "RFICALC"}) {
    DSymTable* table = LoadSymTable(name);
    ASSERT_NE(table, nullptr) << name;
    // An empty table would let the loop below pass without looking anything up, so the count is
    // asserted first.
    ASSERT_GT(table->GetCount(), 0) << name;
    for (int i = 0; i < table->GetCount(); ++i) {
      DDataManager* holder = nullptr;
      EXPECT_NE(doc.DeepLookup(table->GetAt(i)->GetId(), holder), nullptr) << name << " " << table->GetAt(i)->GetId();
    }
  }
  // The producer's fields too.
  EXPECT_EQ(doc.PeekString(allsym::ProducerNumber), "100245");
  // The same producer is read twice: as the text "100245" and as the number 100245 kept in the
  // proposal.
  EXPECT_EQ(doc.PeekLong(rfsym::ProducerNumberOfTheProposal), 100245);
}

TEST_F(Record, AssignmentCopiesTheFieldsAndEveryList) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  AddFund(rec, 1, 1000.0);
  AddFund(rec, 4, 2500.0);
  rec->GetPremiums()->Append();
  rec->GetPremiums()->PokeDouble(rfsym::PremiumAmount, 3500.0);
  rec->GetPremiums()->Flush();
  doc.PokeDouble(rfsym::AmountInvested, 3500.0);
  auto other = Another();
  // The target is a record in a second document, so what is read from it below can't come from the
  // source. The creation has to succeed before GetRF() is dereferenced.
  ASSERT_TRUE(other->CreateProposalRec());
  *other->GetRF() = *rec;
  EXPECT_DOUBLE_EQ(other->PeekDouble(rfsym::AmountInvested), 3500.0);
  EXPECT_EQ(other->GetRF()->GetFunds()->GetRecordCount(), 2);
  EXPECT_EQ(other->GetRF()->GetPremiums()->GetRecordCount(), 1);
  // Peeks read the current row, so the list is moved to its last row first; that is the fund added
  // second, with 2500.
  ASSERT_TRUE(other->GetRF()->GetFunds()->GoBottom());
  EXPECT_DOUBLE_EQ(other->GetRF()->GetFunds()->PeekDouble(rfsym::FundAmount), 2500.0);
  // A copy, not the same sets.
  AddFund(rec, 2, 10.0);
  // If the two records shared one set, the fund just added to the source would make this 3.
  EXPECT_EQ(other->GetRF()->GetFunds()->GetRecordCount(), 2);
}

// Each case is a round trip: fill the three lists, save, empty them, initialize, then compare
// counts and a few values. The first case covers lists with no rows at all.
TEST_F(Record, TheListsGoThroughTheirBlocksWhole) {
  struct Case {
    int funds, premiums, incomes;
  };
  for (const Case c : {Case{0, 0, 0}, Case{8, 1, 2}, Case{1, 0, 1}}) {
    GRFDocument& doc = NewProposal();
    GRFRec* rec = doc.GetRF();
    // The income list is emptied first, so that the count expected below is just the rows appended
    // here.
    rec->GetIncomeDetails()->Zap();
    // Types cycle through 1 to 9 and amounts rise by 100: eight funds hold 100, 200 and so on to
    // 800. The different amounts let the checks below tell the first row from the last.
    for (int i = 0; i < c.funds; ++i) AddFund(rec, 1 + i % 9, 100.0 * (i + 1));
    for (int i = 0; i < c.premiums; ++i) {
      rec->GetPremiums()->Append();
      rec->GetPremiums()->PokeDouble(rfsym::PremiumAmount, 50.0 + i);
      rec->GetPremiums()->Flush();
    }
    for (int i = 0; i < c.incomes; ++i) {
      rec->GetIncomeDetails()->Append();
      // Only the first row gets 2, so the later check shows that the working detail came from the
      // first row and not from the last.
      rec->GetIncomeDetails()->PokeInt(rfsym::PaymentFrequency, i == 0 ? 2 : 3);
      rec->GetIncomeDetails()->Flush();
    }
    // The order matters: the save fills the blocks while the lists still have their rows. The
    // lists are zapped only afterwards, so whatever InitializeProposalRec brings back has to come
    // from the blocks.
    rec->SaveProposalRec();
    rec->GetFunds()->Zap();
    rec->GetPremiums()->Zap();
    rec->GetIncomeDetails()->Zap();
    // The -1 is a marker that no fund in the list has. It shows afterwards whether the working
    // fund was overwritten or left alone.
    rec->GetFund()->PokeDouble(rfsym::FundAmount, -1.0);
    rec->InitializeProposalRec();
    EXPECT_EQ(rec->GetFunds()->GetRecordCount(), c.funds);
    EXPECT_EQ(rec->GetPremiums()->GetRecordCount(), c.premiums);
    EXPECT_EQ(rec->GetIncomeDetails()->GetRecordCount(), c.incomes);
    // The first fund becomes the working one; without funds the working fund keeps what it held.
    EXPECT_DOUBLE_EQ(rec->GetFund()->PeekDouble(rfsym::FundAmount), c.funds ? 100.0 : -1.0);
    if (c.incomes) {
      EXPECT_EQ(rec->GetIncomeDetail()->PeekInt(rfsym::PaymentFrequency), 2);
    }
    if (c.funds == 8) {
      rec->GetFunds()->GoBottom();
      EXPECT_DOUBLE_EQ(rec->GetFunds()->PeekDouble(rfsym::FundAmount), 800.0);
    }
  }
}

TEST_F(Record, ABlockThatDoesNotReadLeavesItsListEmpty) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  // With one fund already in the list, a count of 0 at the end shows that the failed read empties
  // the list and doesn't leave the old rows standing.
  AddFund(rec, 1, 5.0);
  const char junk[] = "not a list of funds";
  // The size includes the terminating zero, so the block is 20 bytes long. The cast is there
  // because the array is const.
  DBlobClipBuffer block(const_cast<char*>(junk), sizeof junk);
  ASSERT_TRUE(rec->Poke(rfsym::FundsKept, block));
  rec->InitializeProposalRec();
  EXPECT_EQ(rec->GetFunds()->GetRecordCount(), 0);
}

TEST_F(Record, TheExpressFundListHoldsTheWorkingFundOnlyWithAnAmount) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  // Both amounts run on the same proposal. For 0 no row may come back; for 12000 exactly one must,
  // with type 4 from the working fund and not type 2 from the row added here.
  for (double amount : {0.0, 12000.0}) {
    AddFund(rec, 2, 1.0);
    rec->GetFund()->PokeDouble(rfsym::FundAmount, amount);
    rec->GetFund()->PokeInt(rfsym::TypeOfFund, 4);
    rec->BuildExpressFundsRecSet();
    // Emptying the list before the reload makes the count below depend on what
    // BuildExpressFundsRecSet stored, not on rows left in memory.
    rec->GetFunds()->Zap();
    rec->InitializeProposalRec();
    ASSERT_EQ(rec->GetFunds()->GetRecordCount(), amount == 0.0 ? 0 : 1) << amount;
    if (amount != 0.0) {
      rec->GetFunds()->GoTop();
      EXPECT_EQ(rec->GetFunds()->PeekInt(rfsym::TypeOfFund), 4);
    }
  }
}

TEST_F(Record, EntryDefaultsFollowTheProduct) {
  struct Case {
    int product, order, termYears, segYears;
  };
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  // Products 1 and 4 get five-year terms and order 1. Products 2 and 11 get a 99-year guarantee
  // and order 4, while product 3 has order 4 with all three terms at 0.
  for (const Case c : {Case{1, 1, 5, 0}, Case{4, 1, 5, 0}, Case{2, 4, 0, 99}, Case{11, 4, 0, 99}, Case{3, 4, 0, 0}}) {
    doc.PokeInt(rfsym::Product, c.product);
    // The records are built anew for every case, so a value set for one product can't pass as the
    // default of the next. The product itself is taken from the document.
    DRec fund(LoadSymTable("RFFUND"), nullptr, 0), detail(LoadSymTable("RFINCOME_DETAILS"), nullptr, 0),
        premium(LoadSymTable("RFPREMIUM"), nullptr, 0);
    rec->SetupFundDefaults(nullptr, &fund);
    rec->SetupIncomeDetailsDefaults(nullptr, &detail);
    rec->SetupPremiumDefaults(&premium);
    EXPECT_EQ(fund.PeekInt(rfsym::InitialTermInYears), c.termYears) << c.product;
    EXPECT_EQ(fund.PeekInt(rfsym::RenewalTermInYears), c.termYears) << c.product;
    EXPECT_EQ(fund.PeekInt(rfsym::GuaranteeTermInYears), c.segYears) << c.product;
    EXPECT_EQ(fund.PeekInt(rfsym::FundKind), 1);
    EXPECT_EQ(fund.PeekInt(rfsym::FundField19382), 2);
    EXPECT_EQ(fund.PeekInt(rfsym::InitialTermKind), 1);
    EXPECT_EQ(detail.PeekInt(rfsym::WithdrawalOrder), c.order) << c.product;
    EXPECT_EQ(detail.PeekInt(rfsym::IncomeType), 1);
    // An unset birth date is expected to be NoDate, not an ordinary day.
    EXPECT_EQ(static_cast<LONG>(detail.PeekJulian(rfsym::SpousesBirthDate)), TJulian::NoDate);
    EXPECT_EQ(premium.PeekInt(rfsym::PremiumKind), 2);
  }
}

TEST_F(Record, TheNewFundTakesWhatIsNotAllocated) {
  struct Case {
    double invested, unallocated, amount, share;
  };
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  // 40000 left of 100000 gives a share of 0.4. An over-allocation of 5 gives amount 0, not -5.
  // With nothing invested the amount is still 300, but the share is 0 because there is nothing to
  // divide by.
  for (const Case c : {Case{100000, 40000, 40000, 0.4}, Case{100000, -5, 0, 0}, Case{0, 300, 300, 0}}) {
    doc.PokeDouble(rfsym::AmountInvested, c.invested);
    doc.PokeDouble(rfsym::AmountNotAllocated, c.unallocated);
    // No fund record is passed here, and the results are read back through the document.
    rec->SetupFundDefaults(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::FundAmount), c.amount);
    EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::ShareOfTheAmountInvested), c.share);
  }
}

TEST_F(Record, TheAllocationTotalsAllowATolerance) {
  struct Case {
    double invested;
    std::vector<double> funds;
    double unallocated;
  };
  // Funds of 99999.5 or 100000.5 against 100000 are off by 0.5 and count as fully allocated. Gaps
  // of 1000 and -50 are reported as they are, so an over-allocation beyond the tolerance stays
  // negative.
  const Case cases[] = {{100000, {60000, 39999.5}, 0.0}, {100000, {60000, 39000}, 1000.0}, {100000, {}, 100000.0},
                        {100000, {60000, 40000.5}, 0.0}, {100000, {60000, 40050}, -50.0}};
  for (const Case& c : cases) {
    // Each case starts from a new proposal, since funds left over from the previous case would be
    // added into the total.
    GRFDocument& doc = NewProposal();
    GRFRec* rec = doc.GetRF();
    double total = 0;
    for (double a : c.funds) {
      AddFund(rec, 1, a);
      total += a;
    }
    doc.PokeDouble(rfsym::AmountInvested, c.invested);
    // The flag starts at 1, so the 0 expected below proves that UpdateFundInfo cleared it.
    doc.PokeInt(rfsym::AllocationFlag20009, 1);
    rec->UpdateFundInfo(nullptr);
    EXPECT_NEAR(doc.PeekDouble(rfsym::AmountNotAllocated), c.unallocated, 1e-9) << total;
    // The tolerance touches only the remainder: for 60000 and 39999.5 the stored total stays
    // 99999.5 although the remainder is 0.
    EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::TotalAllocatedToFunds), total);
    EXPECT_EQ(doc.PeekInt(rfsym::AllocationFlag20009), 0);
  }
}

TEST_F(Record, AnExpressProposalPutsTheAmountInItsOneFund) {
  GRFDocument& doc = NewProposal();
  // No fund is added to the list in this test. The 75000 expected as fund amount and as total
  // comes from the amount invested, and the two averages repeat the entered rates 0.031 and 0.029.
  doc.PokeInt(rfsym::ProposalMode, 2);
  doc.PokeInt(rfsym::RatesAveraged, 1);
  doc.PokeDouble(rfsym::AmountInvested, 75000.0);
  doc.PokeDouble(rfsym::InitialRate, 0.031);
  doc.PokeDouble(rfsym::SubsequentRate, 0.029);
  doc.GetRF()->UpdateFundInfo(nullptr);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::FundAmount), 75000.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::TotalAllocatedToFunds), 75000.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::AverageInitialRate), 0.031);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::AverageSubsequentRate), 0.029);
}

TEST_F(Record, TheProducerCounterGivesConsecutiveNumbersAndStoresThem) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  const long first = rec->IncrementAgentRefNo();
  const long second = rec->IncrementAgentRefNo();
  EXPECT_GT(first, 0);
  EXPECT_EQ(second, first + 1);
  // The session holds the last number given out, not the next free one: after two calls it equals
  // second.
  EXPECT_EQ(Session()->GetAgentRefNo(rec->GetAgentId(), allsym::ReferenceCounter), second);
}

TEST_F(Record, TheProducerNumberIsTheCodesLeadingDigits) {
  struct Case {
    const char* code;
    long number;
  };
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  // Reading stops at the first character that is not a digit, so "12AB3" gives 12. Leading zeros
  // drop out, and a code that is empty or starts with a letter gives 0.
  for (const Case c : {Case{"004512", 4512}, Case{"1234567", 1234567}, Case{"12AB3", 12}, Case{"", 0}, Case{"X1", 0}}) {
    rec->GetAgentRec()->PokeString(allsym::ProducerNumber, c.code);
    // The code is changed in the agent's record only; this call carries it over into the
    // proposal's numeric field, which is read next.
    rec->UpdatePropAgent();
    EXPECT_EQ(doc.PeekLong(rfsym::ProducerNumberOfTheProposal), c.number) << c.code;
  }
}
