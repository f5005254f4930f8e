// The retirement-income-fund templates in both languages: every label fits, and a "Name:" label keeps a gap
// before its value; the sheet holds its largest page.
#include <gtest/gtest.h>

#include "RFScreens.h"
#include "TemplateLayout.h"
#include "owl/dialog.h"

namespace {

const char* const kTemplates[] = {"RRIF_Property",      "RRIF_ClientInformation", "RRIF_Proposal",
                                  "RRIF_PremiumFunds",  "RRIF_IncomeDetails",     "RRIF_ClientDesign"};

class Layout : public RFScreens {
 protected:
  explicit Layout(int language = 0) : RFScreens(language) {}
  void Check() {
    for (const char* name : kTemplates) {
      EXPECT_EQ(pln::test::OverflowingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
      EXPECT_EQ(pln::test::TouchingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
    }
    // Each page fits the sheet's page area (the sheet less its margins and its button row).
    auto size = [&](const char* name) {
      TDialog dlg(main, name, module.get());
      EXPECT_TRUE(dlg.Create()) << name;
      RECT r{};
      ::GetClientRect(dlg.HWindow, &r);
      dlg.Destroy();
      return r;
    };
    const RECT sheet = size("RRIF_Property");
    for (const char* page : {"RRIF_ClientInformation", "RRIF_Proposal", "RRIF_PremiumFunds", "RRIF_IncomeDetails"}) {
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

TEST_F(Layout, TheTemplatesFitInEnglish) { Check(); }
TEST_F(FrenchLayout, TheTemplatesFitInFrench) { Check(); }
