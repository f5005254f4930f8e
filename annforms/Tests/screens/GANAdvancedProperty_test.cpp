// The annuity comprehensive sheet: the completeness messages, Cancel putting back the two indicators, and
// the low-premium fee zeroed only when OK closes the sheet.
#include <gtest/gtest.h>

#include "ANScreens.h"

namespace {

class Sheets : public ANScreens {
 protected:
  std::unique_ptr<GANAdvancedProperty> Sheet() {
    return std::make_unique<GANAdvancedProperty>(main, "ANN_Property", doc, &view->GetANValidator());
  }
  // Nothing solved for: no premium, no income.
  void NothingSolved() {
    doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::Entered);
    doc->PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
    doc->PokeInt(ansym::MultiplePremiums, 0);
  }
};

}  // namespace

TEST_F(Sheets, AStructuredSettlementWithoutLivesIsIncomplete) {
  MakeView(11);
  doc->GetAN()->GetLives()->Zap();
  NothingSolved();
  EXPECT_EQ(Sheet()->CompletenessText(),
            "There must be at least one Measuring Life.\nOne 'Solve For' must be entered in either Premium, Annuity or "
            "Lump Sum amount.\n");
}

TEST_F(Sheets, TheSolveForSentenceFollowsTheProductAndHeadOffice) {
  struct Case {
    int product;
    bool headOffice;
    const char* ending;
  };
  for (const Case& c : {Case{8, true, " or Annuity amount.\n"}, Case{9, true, ", Annuity or Lump Sum amount.\n"},
                        Case{9, false, " or Annuity amount.\n"}}) {
    info_.m_bHeadOffice = c.headOffice;
    if (!view) MakeView(c.product, c.headOffice);
    doc->PokeInt(allsym::ProductType, c.product);
    NothingSolved();
    const std::string text = Sheet()->CompletenessText();
    const std::string expected = std::string("One 'Solve For' must be entered in either Premium") + c.ending;
    ASSERT_GE(text.size(), expected.size()) << text;
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << c.product << " " << c.headOffice;
  }
}

TEST_F(Sheets, TwoSolveForsAreOneTooMany) {
  MakeView(9);
  doc->PokeInt(ansym::MultiplePremiums, 0);
  doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
  doc->PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::SolveFor);
  const std::string text = Sheet()->CompletenessText();
  EXPECT_NE(text.find("Only one 'Solve For' allowed.\n"), std::string::npos) << text;
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(Sheet()->CheckProposal());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "SH0016 Message");
  EXPECT_EQ(Boxes()[0].text, text + "\n Please review.");
}

TEST_F(Sheets, CancelPutsBackTheImmediateFlagAndTheLumpSumIndicator) {
  MakeView(9);
  doc->RestoreEditFlags(true, 2);
  auto sheet = Sheet();
  doc->RestoreEditFlags(false, 0);
  sheet->CmCancel();
  EXPECT_TRUE(doc->IsImmediate());
  EXPECT_EQ(doc->GetLumpSumCount(), 2);
}

TEST_F(Sheets, ARefusedOKKeepsTheLowPremiumFee) {
  MakeView(11);
  doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
  doc->PokeDouble(ansym::LowPremiumFeeAmt, 250.0);
  doc->GetAN()->GetLives()->Zap();
  auto sheet = Sheet();
  pln::HeadlessBoxes().Clear();
  // No measuring life: OK is refused, and Cancel then finds the fee as it was.
  EXPECT_FALSE(sheet->CanClose());
  EXPECT_FALSE(sheet->ClosedWithOK());
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::LowPremiumFeeAmt), 250.0);
  EXPECT_FALSE(Boxes().empty());
}
