// The coverage page's layout and list choices over the document alone: only the header before a base insured,
// the base fields in the base sections, a list choice refused and the field it resets, and the validator's
// answer for a field the layout has no rule for.
#include <optional>

#include "GULCoverageAvailability.h"
#include "ValidFixture.h"
#include "ulsym.h"

namespace {

class CoverageLayout : public ULValid {
 protected:
  int Layout(int symbol) {
    GULCoverageFields fields(*doc_, v_.get());
    DContext c = v_->GetContext(symbol);
    return GULCoverageAvailability(fields).Answer(c);
  }
  std::optional<bool> Offered(int symbol, int code) {
    GULCoverageFields fields(*doc_, v_.get());
    DContext c = v_->GetContext(symbol);
    return GULCoverageAvailability(fields).TypecodeValid(c, code);
  }
};

struct LayoutCase {
  int symbol, answer;
};

TEST_F(CoverageLayout, BeforeABaseInsuredOnlyTheHeader) {
  Add(0, 0, 1, 45);
  Put(ulsym::CoverageSection, 7);
  ASSERT_FALSE(doc_->BaseInsuredHasBeenEstablished());
  for (const LayoutCase& c : {LayoutCase{ulsym::LivesType, 0}, LayoutCase{ulsym::MultipleLumivest, 1},
                              LayoutCase{ulsym::SumInsured, 2}, LayoutCase{ulsym::Rider4140, 2},
                              LayoutCase{ulsym::PremiumFrequency, 2}})
    EXPECT_EQ(Layout(c.symbol), c.answer) << c.symbol;
}

TEST_F(CoverageLayout, TheBaseFieldsInTheBaseSectionsAndTheRidersInTheirs) {
  doc_->PokeInt(ulsym::ProductCode, 21);
  doc_->SetLivesKind(1);
  const long base = Add(1, 0, 1, 45);
  Set(base, ulsym::Rider4140, 1);
  struct Case {
    int section, sumKind, symbol, answer;
  };
  for (const Case& c : {Case{7, 0, ulsym::SumInsured, 0}, Case{7, 2, ulsym::SumInsured, 2},
                        Case{2, 0, ulsym::SumInsured, 2}, Case{7, 0, ulsym::Rider4140, 2},
                        Case{2, 0, ulsym::MultipleCoverage, 2}, Case{1, 0, ulsym::CostOfInsuranceAmount, 1}}) {
    Put(ulsym::CoverageSection, c.section);
    Put(ulsym::SumInsuredKind, c.sumKind);
    EXPECT_EQ(Layout(c.symbol), c.answer) << "section " << c.section << ", symbol " << c.symbol;
  }
  // A field the layout has no rule for is the validator's.
  EXPECT_EQ(Layout(ulsym::PremiumFrequency), Avail(ulsym::PremiumFrequency));
}

TEST_F(CoverageLayout, AListChoiceRefusedAndTheFieldItResets) {
  doc_->PokeInt(ulsym::ProductCode, 21);
  doc_->SetLivesKind(1);
  Add(1, 0, 1, 45);
  EXPECT_EQ(Offered(ulsym::LivesType, 1), std::optional<bool>(true));
  EXPECT_EQ(Offered(ulsym::LivesType, 2), std::optional<bool>(false)) << "one adult insured";
  EXPECT_EQ(Offered(ulsym::DeathBenefitOption, 3), std::optional<bool>(false)) << "not the head office";
  Put(ulsym::PremiumOption, 4);
  Put(ulsym::SumInsuredKind, 2);
  EXPECT_EQ(Offered(ulsym::SumInsuredKind, 2), std::optional<bool>(false));
  EXPECT_EQ(Peek(ulsym::SumInsuredKind), 0);
  EXPECT_EQ(Offered(ulsym::PremiumFrequency, 1), std::nullopt);
}

}  // namespace
