// The universal-life screens' templates in both languages: every label's text, drawn in the template's font,
// fits its rectangle (a check box's text beside its box).
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "TemplateLayout.h"
#include "ULScreens.h"
#include "owl/dialog.h"

namespace {

using pln::test::OverflowingLabels;
using pln::test::TouchingLabels;

class Layout : public ULScreens {
 protected:
  explicit Layout(int language = 0) : ULScreens(language) {}
  void Check() {
    for (const char* name : {"UL_DLG_PROPERTY", "UL_13_HeadOffice", "UL_14_HOP", "HIT_VK_Age", "UL_DLG_PARTICIPANT",
                             "UL_DLG_MSGOWNER", "UL_Grid_SumIns", "UL_Grid_SelecPrem", "UL_Grid_AddDep", "UL_Grid_AnnInc",
                             "UL_Grid_MultiCvgSumIns", "UL_Grid_Loan", "UL_Grid_Retirement", "UL_Grid_Rating",
                             "UL_DLG_RATING", "UL_DLG_RATINGS", "UL_DLG_COVERAGE", "Hit_UL_FaceAmtAdv",
                             "Hit_UL_FaceAmtAdvOld", "Hit_UL_RCA_FaceAmtAdv", "UL_DLG_PAIDUPOPTIONS", "UL_DLG_FVA",
                             "UL_DLG_PARTICIPANTLIST", "UL_Grid_CustomRate", "Hit_UL_Accts",
                             "UL_DLG_GOALANDINCOME", "UL_QQ", "Hit_UL_Client", "Hit_UL_JClient", "Hit_UL_Coverage",
                             "Hit_UL_Tax", "Hit_UL_Province", "UL_DLG_REPORTS", "UL_DLG_REPORTS_ADD",
                             "UL_DLG_ZIVSOLVEFOR", "UL_DLG_INVESTMENT_LOAN_PROGRAM", "UL_DLG_ACCOUNT_ELEVRA_HELP",
                             "UL_DLG_QUICK_PAY_HELP", "UL_DLG_INVESTMENT_LOAN_INTEREST_RATE_HELP", "UL_ChildMultipleCI",
                             "UL_DLG_PREMIUM",
                             // the premium and accounts editors
                             "Hit_UL_PremAdv", "Hit_UL_Premium", "Hit_UL_Frequency", "Hit_UL_AcctsAdv",
                             // the income and goal editors and the investor profile
                             "Hit_UL_AnnIncAdv", "Hit_UL_GoalAdv", "Hit_UL_Income", "Hit_UL_RCA_Income",
                             "UL_INCOME_TAX_RULES", "ProfileQuestionnaire", "ProfileReport"})
      EXPECT_EQ(OverflowingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
  }
  // The account pages' rate rows: each label keeps a gap before its value.
  void CheckGaps() {
    for (const char* name : {"UL_DLG_PREMIUM", "Hit_UL_Accts", "Hit_UL_AcctsAdv", "Hit_UL_PremAdv", "Hit_UL_Premium"})
      EXPECT_EQ(TouchingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
  }
};

class FrenchLayout : public Layout {
 protected:
  FrenchLayout() : Layout(1) {}
};

TEST_F(Layout, EveryLabelFitsInEnglish) { Check(); }
TEST_F(FrenchLayout, EveryLabelFitsInFrench) { Check(); }

}  // namespace
TEST_F(Layout, LabelsKeepAGapBeforeTheirValuesInEnglish) { CheckGaps(); }
TEST_F(FrenchLayout, LabelsKeepAGapBeforeTheirValuesInFrench) { CheckGaps(); }

#include "DControls.h"
#include "DRecGrid.h"
#include "GULProposalDialog.h"
#include "ultc.h"

namespace {

using pln::test::CutTexts;

// The grids of a window and of its children whose columns or cells do not read whole: a grid's columns end
// within its client area (less its scroll bar), and each cell's text, drawn three pixels in, ends inside its
// column.
std::vector<std::string> CutGridCells(HWND window) {
  std::vector<std::string> bad;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    for (const std::string& inner : CutGridCells(child)) bad.push_back(inner);
    auto* grid = dynamic_cast<DGrid*>(TWindow::GetWindowPtr(child));
    if (!grid) continue;
    const std::string id = std::to_string(GetDlgCtrlID(child));
    RECT client{};
    GetClientRect(child, &client);
    int room = client.right;
    for (HWND bar = GetWindow(child, GW_CHILD); bar; bar = GetWindow(bar, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassNameA(bar, cls, sizeof cls);
      if (!IsWindowVisible(bar) || strcasecmp(cls, "ScrollBar") != 0) continue;
      RECT r{};
      GetWindowRect(bar, &r);
      MapWindowPoints(nullptr, child, reinterpret_cast<POINT*>(&r), 2);
      room = std::min(room, static_cast<int>(r.left));
    }
    int width = 0;
    for (int c = 0; c < grid->GetNumColumns(); ++c) width += grid->GetColumnWidth(c);
    if (width > room) bad.push_back(id + ": columns " + std::to_string(width) + " > " + std::to_string(room));
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
    for (int r = 0; r < grid->GetNumRows(); ++r)
      for (int c = 0; c < grid->GetNumColumns(); ++c) {
        char text[160] = "";
        grid->TextFor(c, r, text, sizeof text);
        SIZE e{};
        GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &e);
        if (*text && 3 + e.cx > grid->GetColumnWidth(c))
          bad.push_back(id + ": \"" + text + "\" " + std::to_string(3 + e.cx) + " > " +
                        std::to_string(grid->GetColumnWidth(c)));
      }
    SelectObject(dc, old);
    ReleaseDC(child, dc);
  }
  return bad;
}

// The screens as they show a proposal with two lives: every label and every choice of every list reads whole
// in its field (a class, a programme, a coverage name, a life's name with its age), on the express editor,
// its small editors and each tab of the comprehensive sheet.
class LiveLayout : public ULScreens {
 protected:
  explicit LiveLayout(int language = 0) : ULScreens(language) {}
  void Check() {
    RegisterDialogControls();
    MakeView(4);
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
    doc->PokeString(ulsym::FirstPersonsLastName, "Tremblay");
    doc->PokeString(ulsym::FirstPersonsFirstName, "Marc");
    doc->PokeString(ulsym::SecondPersonsLastName, "Tremblay");
    doc->PokeString(ulsym::SecondPersonsFirstName, "Sophie");
    const LONG date = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    doc->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(BirthAt(45, date)));
    doc->PokeJulian(ulsym::SecondPersonsBirthDate, TJulian(BirthAt(43, date)));
    doc->PokeDouble(ulsym::SumInsured, 250000);
    for (const char* name : {"UL_QQ", "Hit_UL_Client", "Hit_UL_JClient", "Hit_UL_Coverage"}) {
      GULProposalDialog dlg(view, name);
      ASSERT_TRUE(dlg.Create()) << name;
      dlg.ShowWindow(SW_SHOW);
      app.PumpWaitingMessages();
      EXPECT_EQ(CutTexts(dlg.HWindow), std::vector<std::string>{}) << name;
      EXPECT_EQ(CutGridCells(dlg.HWindow), std::vector<std::string>{}) << name;
      // The accounts' columns are drawn whole inside their grid: the last one ends within its width.
      if (DDialogContext* c = dlg.GetContext(ulsym::FundRows)) {
        auto* grid = dynamic_cast<DGrid*>(c->GetControlObject());
        ASSERT_NE(grid, nullptr);
        RECT client{};
        GetClientRect(grid->HWindow, &client);
        int width = 0;
        for (int i = 0; i < grid->GetNumColumns(); ++i) width += grid->GetColumnWidth(i);
        EXPECT_GT(client.right, 0) << name;
        EXPECT_LE(width, client.right) << name;
      } else {
        EXPECT_NE(std::string(name), "UL_QQ");
      }
      dlg.Destroy();
    }
    doc->PokeInt(ulsym::FormOfTheProposal, 3);
    int tabs = 0;
    WhenShown([&] {
      GULAdvancedProperty* sheet = view->GetSheet();
      tabs = sheet->GetEntryCount();
      for (int i = 0; i < tabs; ++i) {
        sheet->SelectTab(i);
        app.PumpWaitingMessages();
        EXPECT_EQ(CutTexts(sheet->HWindow), std::vector<std::string>{}) << "tab " << i;
        EXPECT_EQ(CutGridCells(sheet->HWindow), std::vector<std::string>{}) << "tab " << i;
      }
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    view->ExecAdvancedDialog();
    EXPECT_GT(tabs, 0);
  }
};

class FrenchLiveLayout : public LiveLayout {
 protected:
  FrenchLiveLayout() : LiveLayout(1) {}
};

TEST_F(LiveLayout, EveryTextAndChoiceReadsWholeInEnglish) { Check(); }
TEST_F(FrenchLiveLayout, EveryTextAndChoiceReadsWholeInFrench) { Check(); }

}  // namespace
