// The life templates finished here in both languages: every label fits and keeps its gap, and a grab of each
// dialog over a new proposal has the window's size and ink.
#include <gtest/gtest.h>

#include <QImage>

#include "GLFCoverage.h"
#include "GLFIndivDialog.h"
#include "GLFSubstandardDialog.h"
#include "LFScreens.h"
#include "TemplateLayout.h"
#include "WindowShots.h"
#include "owl/win/faces.h"

namespace {

const char* const kTemplates[] = {"LF_QQ",           "HIT_LF_PREM",     "HIT_LF_BSI",
                                  "LF_TAB_HEADOFFICE", "LF_TAB_REPORTS", "LF_DLG_GRID_RATING",
                                  "LF_DLG_CHILDMULTIPLECI", "LF_TAB_PARTICIPANT", "LF_DLG_PARTICIPANTLIST",
                                  "LF_DLG_PROPERTY", "Life_Notice", "LF_Grid_Rating", "LF_TAB_COVERAGE"};

class LFShots : public LFScreens {
 protected:
  explicit LFShots(int language = 0) : LFScreens(language), tag_(language ? "fr" : "en") {}

  void Check(TWindow& w, const std::string& name, int minWidth, int minHeight, int minInk) {
    w.ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    const QImage shot = pln::win::GrabWindow(w.HWindow);
    RECT r{};
    ::GetClientRect(w.HWindow, &r);
    EXPECT_EQ(shot.width(), r.right - r.left) << name;
    EXPECT_GE(shot.width(), minWidth) << name;
    EXPECT_GE(shot.height(), minHeight) << name;
    EXPECT_GT(pln::test::DarkInk(shot), minInk) << name;
    EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, name + "_" + tag_));
  }
  void All() {
    for (const char* name : kTemplates) {
      EXPECT_EQ(pln::test::OverflowingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
      EXPECT_EQ(pln::test::TouchingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
    }
    MakeView(7);
    doc->PokeInt(lfsym::ProductLine, 7);
    AddPerson({.base = 1, .owner = 1, .age = 40});
    {
      auto d = MakeDialog<GLFExpressDialogEx>("LF_QQ");
      Check(*d, "lfexpress", 600, 400, 800);
      // Whole inside the client area of a desktop frame three quarters of a 1000-pixel screen tall.
      RECT w{};
      ::GetWindowRect(d->HWindow, &w);
      EXPECT_LE(w.bottom - w.top, 650);
    }
    for (const char* t : {"HIT_LF_PREM", "HIT_LF_BSI", "LF_TAB_HEADOFFICE"}) {
      auto d = MakeDialog<GLFProposalDialog>(t);
      Check(*d, std::string("lf_") + t, 300, 80, 40);
    }
    {
      auto d = std::make_unique<GLFReportSelDialog>(main, view, "LF_TAB_REPORTS", false);
      d->SetParent(main);
      ASSERT_TRUE(d->Create());
      Check(*d, "lf_reports", 300, 400, 200);
    }
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    ratings.Append();
    ratings.Flush();
    ratings.GoTop();
    {
      GLFVariableRatingGrid grid(doc, main, "LF_DLG_GRID_RATING", module.get(), 40, 108, &ratings);
      ASSERT_TRUE(grid.Create());
      Check(grid, "lf_grid_rating", 300, 200, 100);
    }
    {
      auto host = MakeDialog<GLFProposalDialog>("LF_TAB_HEADOFFICE");
      GLFChildDlg children(host.get(), doc, doc->GetLF()->GetIndiv(), doc->GetLF()->GetIndivs(), "LF_DLG_CHILDMULTIPLECI");
      children.SetModule(module.get());
      ASSERT_TRUE(children.Create());
      Check(children, "lf_children", 300, 250, 100);
    }
    {
      auto d = MakeDialog<GLFSubstandardDialog>();
      Check(*d, "lf_substandard", 300, 500, 300);
    }
    AddPerson({.base = 1, .age = 50});
    {
      auto tab = MakeDialog<GLFPartDialogEx>("LF_TAB_PARTICIPANT", false);
      Check(*tab, "lf_participants_idle", 300, 700, 300);
      ASSERT_TRUE(tab->Press(lfsym::AddParticipant));
      Check(*tab, "lf_participants_person", 300, 700, 300);
      tab->PokeInt(lfsym::CompanyChoice, 1);
      tab->Changed(lfsym::CompanyChoice);
      tab->PokeString(lfsym::CompanyName, "Tremblay Inc.");
      Check(*tab, "lf_participants_company", 300, 700, 200);
      ASSERT_TRUE(tab->Press(lfsym::AbortParticipant));
    }
    {
      // The coverage tab on each of its choices, with a coverage in its list.
      doc->PokeDouble(lfsym::BasicSumInsured, 250000);
      doc->PokeInt(lfsym::Plan, 109);
      auto tab = MakeDialog<GLFCoverageDialogEx>("LF_TAB_COVERAGE");
      EXPECT_EQ(tab->Lines().size(), 2u);
      for (int choice : {12, 2, 3, 4, 6}) {
        tab->PokeInt(lfsym::CoverageType, choice);
        tab->Changed(lfsym::CoverageType);
        Check(*tab, "lf_coverage_" + std::to_string(choice), 300, 700, 300);
      }
    }
    {
      auto host = MakeDialog<GLFProposalDialog>("LF_TAB_HEADOFFICE");
      int ids[4] = {}, count = 4;
      GLFPartListDialogEx plain(doc, host.get(), "LF_DLG_PARTICIPANTLIST", ids, &count);
      GLFCIJointPartListDialogEx ci(doc, host.get(), "LF_DLG_PARTICIPANTLIST");
      GLFTermJointPartListDialogEx term(doc, host.get(), "LF_DLG_PARTICIPANTLIST",
                                        lfsym::SelectTheJoint10YearTermParticipants);
      const std::pair<GLFPartListDialogEx*, const char*> lists[] = {
          {&plain, "lf_list_plain"}, {&ci, "lf_list_ci"}, {&term, "lf_list_term"}};
      for (const auto& [list, name] : lists) {
        list->SetModule(module.get());
        ASSERT_TRUE(list->Create());
        EXPECT_EQ(list->Listed().GetRecordCount(), 2) << name;
        Check(*list, name, 300, 150, 60);
      }
    }
  }
  std::string tag_;
};

class FrenchLFShots : public LFShots {
 protected:
  FrenchLFShots() : LFShots(1) {}
};

}  // namespace

TEST_F(LFShots, TheLifeDialogsFitAndShowInEnglish) { All(); }
TEST_F(FrenchLFShots, TheLifeDialogsFitAndShowInFrench) { All(); }
