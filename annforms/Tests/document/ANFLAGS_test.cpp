// The document's flags of a proposal: immediate incomes, lump sums, rejection flags; the charges that follow.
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
