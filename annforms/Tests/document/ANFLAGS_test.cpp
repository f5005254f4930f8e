// The document's flags of a proposal: immediate incomes, lump sums, rejection flags; the charges that follow; and
// what the comprehensive sheet asks before it closes (the premiums, lump sums and guarantees a proposal needs, and
// how many amounts it solves for).
#include <cstdio>
#include <string>

#include "ANFixture.h"

namespace {

class ANFlags : public ANFolder {
 protected:
  // A structured settlement whose lives carry incomes starting on the dates and the lump sums of the contingencies.
  GANDocument* Lives(std::initializer_list<long> starts, std::initializer_list<int> lumpContingencies, bool concurrent) {
    GANDocument* doc = NewProposal(11);
    doc->PokeJulian(ansym::PremiumDate, Date(2026, 3, 10));
    GANRec* rec = doc->GetAN();
    for (long start : starts) {
      DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
      incomes.Append();
      incomes.PokeJulian(ansym::AnnuityCommDate, start);
      incomes.PokeInt(ansym::ConcurrentGuarantees, concurrent && start == *starts.begin());
      incomes.Flush();
      for (int c : lumpContingencies) {
        lumps.Append();
        lumps.PokeInt(ansym::LifeContingency, c);
        lumps.Flush();
      }
      rec->GetLives()->Append();
      GANRec::WriteSet(*rec->GetLives(), ansym::IncomeRows, incomes);
      GANRec::WriteSet(*rec->GetLives(), ansym::LumpSumRows, lumps);
      rec->GetLives()->Flush();
    }
    return doc;
  }
};

TEST_F(ANFlags, AnIncomeWithinAYearIsImmediate) {
  const std::pair<long, bool> cases[] = {{Date(2027, 3, 10), true}, {Date(2027, 3, 11), false}, {Date(2026, 6, 1), true}};
  for (const auto& [start, immediate] : cases) {
    GANDocument* doc = Lives({Date(2026, 4, 10), start}, {}, false);
    doc->ExistenceOfImmediate();
    EXPECT_EQ(doc->IsImmediate(), immediate) << start;
  }
}

TEST_F(ANFlags, LumpSumsOverAllLivesAndTheRejectionFlags) {
  GANDocument* doc = Lives({Date(2026, 4, 10), Date(2026, 5, 10), Date(2026, 6, 10)}, {2, 1}, true);
  doc->ExistenceOfLumpSums();
  EXPECT_EQ(doc->GetLumpSumCount(), 6);
  doc->SetAQIRejectionFlag();
  DMemRecSet* lives = doc->GetAN()->GetLives();
  std::vector<int> flags;
  for (bool more = lives->GoTop(); more && lives->Valid(); more = lives->Skip(1))
    flags.push_back(lives->PeekInt(ansym::BackOfficeRejectionFlagLife));
  EXPECT_EQ(flags, (std::vector<int>{1, 0, 0}));
  GANDocument* doubled = Lives({Date(2026, 4, 10)}, {3}, false);
  doubled->SetAQIRejectionFlag();
  doubled->GetAN()->GetLives()->GoTop();
  EXPECT_EQ(doubled->GetAN()->GetLives()->PeekInt(ansym::BackOfficeRejectionFlagLife), 1);
}

TEST_F(ANFlags, VestingChargesFollowTheTimingText) {
  GANDocument* doc = NewProposal(9);
  doc->GetRateRoutines()->m_dPreVestingCharge = 0.01;
  doc->GetRateRoutines()->m_dVestingCharge = 0.005;
  doc->PokeString(ansym::AnnuityTimingText, "Deferred");
  doc->ChargesDefault();
  EXPECT_FALSE(doc->IsImmediate());
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PreVestingCharge), 0.01);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::VestingCharge), 0.005);
  doc->PokeString(ansym::AnnuityTimingText, "Immediate");
  doc->ChargesDefault();
  EXPECT_TRUE(doc->IsImmediate());
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PreVestingCharge), 0.0);
  doc->PokeInt(ansym::LumpSumsOnly, 1);
  doc->PokeDouble(ansym::AnnuityCharge, 3.0);
  doc->ChargesDefault();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AnnuityCharge), 0.0);
}
}  // namespace

namespace {

class ANChecks : public ANFolder {
 protected:
  GANDocument* Quote() {
    GANDocument* doc = NewProposal(9);
    doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::SingleLife);
    return doc;
  }
  // What CheckNonStruct says of the proposal.
  static std::string NonStructMessages(GANDocument* doc) {
    std::string messages;
    int solves = 0;
    doc->CheckNonStruct(messages, solves);
    return messages;
  }
  // The prime annuitant is 85 on the premium date, and no guarantee slot is in use.
  static void OldWithoutGuarantee(GANDocument* doc) {
    doc->PokeJulian(ansym::PrimeBirthDate, AdjustJulianByModPeriods(doc->PeekJulian(ansym::PremiumDate), -85, 1));
    doc->DeleteGuarantees();
    doc->PokeInt(ansym::GuarInUse1, 0);
  }
};

TEST_F(ANChecks, PremiumsLumpSumsAndGuarantees) {
  GANDocument* doc = Quote();
  std::string messages;
  int solves = 0;
  // A premium entered and an income solved for: one solve, nothing missing.
  doc->CheckPremiums(messages, solves);
  doc->CheckNonStruct(messages, solves);
  EXPECT_EQ(messages, "");
  EXPECT_EQ(solves, 1);
  // Multiple premiums without a premium row: said, and no solve counted.
  doc->PokeInt(ansym::MultiplePremiums, 1);
  doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
  doc->GetAN()->GetPremiums()->Zap();
  messages.clear();
  solves = 0;
  doc->CheckPremiums(messages, solves);
  EXPECT_EQ(messages, doc->ControlText(14110));
  EXPECT_EQ(solves, 0);
  // A lump sum solved for with the two guarantee columns of the producer.
  DMemRecSet* lumps = doc->GetAN()->GetLumpSums();
  lumps->Append();
  doc->GetAN()->SetupLumpSumDefaults(*lumps);
  lumps->PokeInt(ansym::LumpSumAmtKind, antc::ANAMOUNTKINDS::SolveFor);
  lumps->Flush();
  messages.clear();
  doc->CheckNonStruct(messages, solves);
  EXPECT_EQ(messages, doc->ControlText(14109));
  EXPECT_EQ(solves, 2);
  // Lump sums chosen and none given.
  lumps->Zap();
  doc->PokeInt(ansym::LumpSums, 1);
  messages.clear();
  doc->CheckNonStruct(messages, solves);
  EXPECT_EQ(messages, doc->ControlText(14108));
}

TEST_F(ANChecks, AnOldSingleLifeNeedsAGuaranteeOutsideTheHeadOffice) {
  Session(false);
  GANDocument* doc = Quote();
  OldWithoutGuarantee(doc);
  const std::string messages = NonStructMessages(doc);
  const long last = doc->GetLastPremiumDate();
  char expected[512];
  std::snprintf(expected, sizeof expected, doc->ControlText(14136).c_str(), GetMonthNumFromJulian(last),
                GetDayFromJulian(last), GetYearFromJulian(last), 85);
  EXPECT_EQ(messages, expected);
  EXPECT_NE(messages.find("85"), std::string::npos);
  // A term certain without a guarantee is said instead.
  doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TermCertain);
  EXPECT_EQ(NonStructMessages(doc), doc->ControlText(14129));
}

TEST_F(ANChecks, TheHeadOfficeMayQuoteAnOldSingleLifeWithoutGuarantee) {
  Session(true);
  GANDocument* doc = Quote();
  OldWithoutGuarantee(doc);
  EXPECT_EQ(NonStructMessages(doc), "");
}

}  // namespace
