// The drop lists of the express editor and the premium page offscreen over a new proposal: the premium,
// sum-insured, death benefit and income options hold their choices in both languages, and choosing the
// specified amount on screen opens the premium amount for typing (on the page and in the view's premium editor); the express editor grabbed with its choice.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "DControls.h"
#include "GULPremium.h"
#include "GULProposalDialog.h"
#include "ULScreens.h"
#include "owl/win/faces.h"
#include "WindowShots.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

using Texts = std::vector<std::string>;

// The lists hold the dictionary's latin-1 texts.
std::string Latin1(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()).toLatin1().toStdString(); }

Texts Items(HWND list) {
  Texts items;
  const int n = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

// Picks the entry shown as text in the list, as a click does: the selection, then the list's notice.
void Choose(TWindow& dlg, int id, const std::string& text) {
  HWND list = GetDlgItem(dlg.HWindow, id);
  const Texts items = Items(list);
  int at = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == Latin1(text)) at = static_cast<int>(i);
  ASSERT_GE(at, 0) << text;
  SendMessageA(list, CB_SETCURSEL, at, 0);
  SendMessageA(dlg.HWindow, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

struct Expected {
  int id;
  Texts en, fr;
};

class CodeLists : public ULScreens {
 protected:
  explicit CodeLists(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView(4);
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  }
  const Texts& Of(const Expected& e) const { return french() ? e.fr : e.en; }
  bool french() const { return language_ != 0; }
  void Lists(TWindow& dlg, const std::vector<Expected>& table) {
    for (const Expected& e : table) {
      HWND list = GetDlgItem(dlg.HWindow, e.id);
      ASSERT_NE(list, nullptr) << e.id;
      Texts expected;
      for (const std::string& t : Of(e)) expected.push_back(Latin1(t));
      EXPECT_EQ(Items(list), expected) << e.id;
    }
  }
  // Chooses the specified amount: the premium amount, greyed under the target premium, opens and takes a value.
  void SpecifiedOpensTheAmount(DDialog& dlg) {
    HWND amount = GetDlgItem(dlg.HWindow, ulsym::PremiumAmount);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(doc->PeekInt(ulsym::PremiumOption), 2);
    EXPECT_FALSE(IsWindowEnabled(amount));
    Choose(dlg, ulsym::PremiumOption, french() ? "Montant précisé" : "Specified amount");
    app.PumpWaitingMessages();
    EXPECT_EQ(doc->PeekInt(ulsym::PremiumOption), 0);
    EXPECT_TRUE(IsWindowEnabled(amount));
    SetWindowTextA(amount, "3000");
    dlg.TransferAllFromControls();
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::PremiumAmount), 3000.0);
    // Back to the target premium greys it again.
    Choose(dlg, ulsym::PremiumOption, french() ? "Prime cible" : "Target premium");
    app.PumpWaitingMessages();
    EXPECT_EQ(doc->PeekInt(ulsym::PremiumOption), 2);
    EXPECT_FALSE(IsWindowEnabled(amount));
  }
  void Express() {
    doc->PokeInt(ulsym::FormOfTheProposal, 2);
    GULProposalDialog dlg(view, "UL_QQ");
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    // Express mode offers no premium grid ...
    Lists(dlg, {{ulsym::PremiumOption,
                 {"Specified amount", "Target premium", "Solve For", "Maximum exempt", "Blended target",
                  "Minimum premium"},
                 {"Montant précisé", "Prime cible", "Calculée", "Maximale exonérée", "Cible mixte", "Prime minimale"}},
                {ulsym::SumInsuredOption, {"Specified", "Solve For"}, {"Précisé", "Calculé"}},
                {ulsym::DeathBenefitOption, {"Level", "Plus fund", "Indexed", "Plus premiums"}, {"Uniforme", "Plus fonds", "Indexée", "Plus primes"}},
                // ... nor the incomes grid.
                {ulsym::IncomeOption, {"Specified amount", "Solve For"}, {"Montant précisé", "Calculé"}}});
    SpecifiedOpensTheAmount(dlg);
    Choose(dlg, ulsym::PremiumOption, french() ? "Montant précisé" : "Specified amount");
    app.PumpWaitingMessages();
    const QImage shot = pln::win::GrabWindow(dlg.HWindow);
    EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, std::string("ulexpress_premium_") + (french() ? "fr" : "en")));
    dlg.Destroy();
  }
  void Premium() {
    doc->PokeInt(ulsym::FormOfTheProposal, 3);
    GULPremFundDialogEx page(view, "UL_DLG_PREMIUM");
    page.SetModule(module.get());
    ASSERT_TRUE(page.Create());
    page.ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    // The comprehensive mode adds the premium grid.
    Lists(page, {{ulsym::PremiumOption,
                  {"Specified amount", "Target premium", "Solve For", "Year by year", "Maximum exempt",
                   "Blended target", "Minimum premium"},
                  {"Montant précisé", "Prime cible", "Calculée", "Année par année", "Maximale exonérée", "Cible mixte",
                   "Prime minimale"}}});
    SpecifiedOpensTheAmount(page);
    page.Destroy();
    // The view's premium editor.
    GULPremiumDialog editor(view, "Hit_UL_PremAdv");
    editor.SetModule(module.get());
    ASSERT_TRUE(editor.Create());
    editor.ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    SpecifiedOpensTheAmount(editor);
    editor.Destroy();
  }
};

class FrenchCodeLists : public CodeLists {
 protected:
  FrenchCodeLists() : CodeLists(1) {}
};

TEST_F(CodeLists, TheExpressEditorsListsHoldTheirChoices) { Express(); }
TEST_F(FrenchCodeLists, TheExpressEditorsListsHoldTheirChoices) { Express(); }
TEST_F(CodeLists, ThePremiumPagesListHoldsItsChoices) { Premium(); }
TEST_F(FrenchCodeLists, ThePremiumPagesListHoldsItsChoices) { Premium(); }

}  // namespace
