// The annuity templates in both languages: every label fits its rectangle and keeps a gap before its value,
// the sheet holds its largest page, and each template is grabbed (PNG) with ink on it.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionFrame>

#include "ANScreens.h"
#include "TemplateLayout.h"
#include "WindowShots.h"
#include "owl/dialog.h"
#include "owl/win/faces.h"

namespace {

const char* const kPages[] = {"ANN_Tab1",          "ANN_Tab2",         "ANN_Tab3", "ANN_HeadOffice",
                              "ANN_SSContractTab", "ANN_SSHeadOffice", "ANN_SSExpressTab"};
const char* const kDialogs[] = {"ANN_Property",           "ANN_TermRatesDlg",          "ANN_CPIRatesDlg",
                                "ANN_AgentDlg",           "ANN_SSAgeRateUpDlg",        "AgentHit",
                                "ANN_LumpSumDlg",         "ANN_MultiplePremiumsDlg",   "ANN_SSMultiplePremiumsDlg",
                                "ANN_SSAnnuityIncomeDlg", "ANN_SSLumpSumDlg",          "ANN_VariableRatesDialog"};

class Layout : public ANScreens {
 protected:
  explicit Layout(int language = 0) : ANScreens(language) {}
  void Check(const char* tag) {
    std::vector<const char*> all(std::begin(kPages), std::end(kPages));
    all.insert(all.end(), std::begin(kDialogs), std::end(kDialogs));
    for (const char* name : all) {
      EXPECT_EQ(pln::test::OverflowingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
      TDialog dlg(main, name, module.get());
      ASSERT_TRUE(dlg.Create()) << name;
      dlg.ShowWindow(SW_SHOW);
      app.PumpWaitingMessages();
      const QImage shot = pln::win::GrabWindow(dlg.HWindow);
      EXPECT_GT(pln::test::DarkInk(shot), 100) << name;
      EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, std::string(name) + "_" + tag)) << name;
      dlg.Destroy();
    }
    auto size = [&](const char* name) {
      TDialog dlg(main, name, module.get());
      EXPECT_TRUE(dlg.Create()) << name;
      RECT r{};
      ::GetClientRect(dlg.HWindow, &r);
      dlg.Destroy();
      return r;
    };
    const RECT sheet = size("ANN_Property");
    for (const char* page : kPages) {
      const RECT r = size(page);
      EXPECT_LE(r.right + 16, sheet.right) << page;
      EXPECT_LE(r.bottom + 16 + 30, sheet.bottom) << page;
    }
  }
};

class FrenchLayout : public Layout {
 protected:
  FrenchLayout() : Layout(1) {}
};

}  // namespace

TEST_F(Layout, TheTemplatesFitInEnglish) { Check("en"); }
TEST_F(FrenchLayout, TheTemplatesFitInFrench) { Check("fr"); }

namespace {

// The texts of the labels on the row of the control, before it (their right edge at most its left one).
std::string LabelsBefore(HWND dialog, int id) {
  HWND control = ::GetDlgItem(dialog, id);
  RECT box{};
  ::GetWindowRect(control, &box);
  const int middle = (box.top + box.bottom) / 2;
  std::string texts;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    ::GetWindowRect(child, &r);
    if (child == control || r.right > box.left || r.top > middle || r.bottom < middle) continue;
    char text[128] = "";
    ::GetWindowTextA(child, text, sizeof text);
    texts += std::string(text) + "|";
  }
  return texts;
}

// Each date of birth and impairment box of the express page in the language's own words.
void ExpectLabelled(TWindow* main, TModule* module, bool french) {
  TDialog page(main, "ANN_Tab1", module);
  ASSERT_TRUE(page.Create());
  const struct {
    int id;
    const char* says;
  } fields[] = {{ansym::PrimeBirthDate, french ? "(e) le" : "date of birth"},
                {ansym::JointBirthDate, french ? "(e) le" : "birth date"},
                {ansym::PrimeImpairment, french ? "Majoration" : "Impairment"},
                {ansym::JointImpairment, french ? "Majoration" : "Impairment"}};
  for (const auto& f : fields)
    EXPECT_NE(LabelsBefore(page.HWindow, f.id).find(f.says), std::string::npos)
        << french << " " << f.id << ": " << LabelsBefore(page.HWindow, f.id);
  page.Destroy();
}

}  // namespace

TEST_F(Layout, EachDateOfBirthAndImpairmentOfTheExpressPageSaysWhatItIs) { ExpectLabelled(main, module.get(), false); }
TEST_F(FrenchLayout, EachDateOfBirthAndImpairmentOfTheExpressPageSaysWhatItIs) { ExpectLabelled(main, module.get(), true); }

namespace {

// How much wider than an edit's text room (its box less the frame and the text's margins, as its face draws it)
// a text is; 0 when it is seen whole.
int OverRoom(HWND edit, const std::string& text) {
  auto* face = qobject_cast<QLineEdit*>(pln::win::WindowFace(edit));
  if (!face) return -1;
  return std::max(0, QFontMetrics(face->font()).horizontalAdvance(QString::fromLatin1(text.c_str())) -
                         pln::test::EditTextRoom(edit));
}

// The premium's amount box on every page that shows it holds, whole, the largest premium its range message
// allows and one digit more, as the session's language writes it (and with a space before the French "$").
class PremiumBox : public ANScreens {
 protected:
  explicit PremiumBox(int language = 0) : ANScreens(language) {}
  void Check() {
    const struct {
      const char* page;
      int product;
    } pages[] = {{"ANN_Tab1", 9},          {"ANN_MultiplePremiumsDlg", 9},  {"ANN_SSContractTab", 11},
                 {"ANN_SSExpressTab", 11}, {"ANN_SSMultiplePremiumsDlg", 11}};
    const struct {
      double amount;
      const char* en;
      const char* fr;
    } amounts[] = {{3000000.0, "$3,000,000.00", "3 000 000,00$"}, {99999999.99, "$99,999,999.99", "99 999 999,99$"}};
    for (const auto& p : pages) {
      if (view) view->Destroy();
      MakeView(p.product);
      auto page = MakePage(p.page);
      page->ShowWindow(SW_SHOW);
      HWND box = page->GetDlgItem(ansym::PremiumAmt);
      ASSERT_NE(box, nullptr) << p.page;
      for (const auto& a : amounts) {
        page->PokeInt(ansym::PremiumAmtType, 0);
        page->PokeDouble(ansym::PremiumAmt, a.amount);
        page->TransferAllToControls();
        app.PumpWaitingMessages();
        char text[64] = "";
        ::GetWindowTextA(box, text, sizeof text);
        const std::string expected = language_ ? a.fr : a.en;
        EXPECT_EQ(text, expected) << p.page;
        EXPECT_EQ(OverRoom(box, text), 0) << p.page << ": \"" << text << "\"";
        if (language_) {
          const std::string spaced = expected.substr(0, expected.size() - 1) + " $";
          EXPECT_EQ(OverRoom(box, spaced), 0) << p.page << ": \"" << spaced << "\"";
        }
      }
      page->Destroy();
    }
  }
};

class FrenchPremiumBox : public PremiumBox {
 protected:
  FrenchPremiumBox() : PremiumBox(1) {}
};

}  // namespace

TEST_F(PremiumBox, TheLargestPremiumIsSeenWholeInEnglish) { Check(); }
TEST_F(FrenchPremiumBox, TheLargestPremiumIsSeenWholeInFrench) { Check(); }
