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

namespace {

// The sheet as the view opens it, made as a window over the frame; OK pressed as a person does, the prime
// annuitant's last name given or not. What the sheet then shows: its box, its current tab, the focused control.
struct OkPressed {
  int result = 0;
  std::string box;
  int tab = -1;
  int focus = 0;
};

template <class Base>
class SheetOk : public Base {
 protected:
  OkPressed PressOk(const char* lastName) {
    OkPressed seen;
    // Dated as the express page asks; the name as given.
    this->doc->PokeJulian(ansym::PrimeBirthDate, DateToJulian(1, 5, 1958));
    this->doc->PokeString(ansym::PrimeLastName, lastName);
    this->doc->GetAN()->SaveNonStructuredSet();
    this->view->onSheet = [&](TDialog& dialog) {
      auto& sheet = dynamic_cast<GANAdvancedProperty&>(dialog);
      sheet.SetParent(this->main);
      EXPECT_TRUE(sheet.Create());
      // Shown and settled, as the sheet is when a person presses its OK.
      this->app.PumpWaitingMessages();
      pln::HeadlessBoxes().Clear();
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
      this->app.PumpWaitingMessages();
      const auto& boxes = pln::HeadlessBoxes().Shown();
      if (!boxes.empty()) seen.box = boxes.back().text;
      seen.tab = sheet.GetTabControl() ? sheet.GetTabControl()->GetCurrent() : -1;
      HWND focus = ::GetFocus();
      seen.focus = focus ? ::GetDlgCtrlID(focus) : 0;
      const bool open = sheet.HWindow && ::IsWindow(sheet.HWindow);
      if (open) sheet.Destroy(IDCANCEL);
      return open ? IDCANCEL : IDOK;
    };
    seen.result = this->view->ExecAdvancedDialog();
    this->view->onSheet = nullptr;
    return seen;
  }
};

class NamedSheets : public SheetOk<ANScreens> {};
class NamedSheetsFrench : public SheetOk<ANScreensFrench> {};

}  // namespace

// The quotation is prepared for the prime annuitant: without a last name (or one of blanks) OK is refused, told
// in the session's language, and the sheet shows its names page with the focus on that last name; named, it
// closes. A structured settlement names its lives on its own page and is not asked.
TEST_F(NamedSheets, OkWithoutTheAnnuitantsLastNameShowsTheNamesPage) {
  MakeView(9);
  for (const char* name : {"", "   "}) {
    const OkPressed refused = PressOk(name);
    EXPECT_EQ(refused.result, IDCANCEL) << "[" << name << "]";
    EXPECT_EQ(refused.box.rfind("Last name cannot be blank.\n", 0), 0u) << refused.box;
    ASSERT_GE(refused.box.size(), 16u);
    EXPECT_EQ(refused.box.substr(refused.box.size() - 16), "\n Please review.") << refused.box;
    EXPECT_EQ(refused.box.find("Please review.\n"), std::string::npos) << refused.box;
    EXPECT_EQ(refused.tab, 2);
    EXPECT_EQ(refused.focus, ansym::PrimeLastName) << "[" << name << "]";
  }
  const OkPressed named = PressOk("Tremblay");
  EXPECT_EQ(named.result, IDOK) << named.box;
  EXPECT_EQ(named.box, "");
  EXPECT_EQ(doc->PeekString(ansym::PrimeLastName), "Tremblay");
}

TEST_F(Sheets, AStructuredSettlementIsNotAskedForTheProposalsAnnuitantName) {
  MakeView(11);
  doc->PokeString(ansym::PrimeLastName, "");
  EXPECT_EQ(Sheet()->CompletenessText().find("Last name"), std::string::npos);
}

TEST_F(NamedSheetsFrench, OkWithoutTheAnnuitantsLastNameIsToldInFrench) {
  MakeView(9);
  const OkPressed refused = PressOk("");
  EXPECT_EQ(refused.result, IDCANCEL);
  EXPECT_EQ(refused.box.rfind("Le nom ne peut \xEAtre vide.\n", 0), 0u) << refused.box;
  ASSERT_GE(refused.box.size(), 20u);
  EXPECT_EQ(refused.box.substr(refused.box.size() - 20), "\n Veuillez v\xE9rifier.") << refused.box;
  EXPECT_EQ(refused.tab, 2);
  EXPECT_EQ(refused.focus, ansym::PrimeLastName);
  EXPECT_EQ(PressOk("Tremblay").result, IDOK);
}
