// The life templates finished here in both languages: every label fits and keeps its gap, and a grab of each
// dialog over a new proposal has the window's size and ink.
#include <gtest/gtest.h>

#include <QImage>

#include "LFScreens.h"
#include "TemplateLayout.h"
#include "WindowShots.h"
#include "owl/win/faces.h"

namespace {

const char* const kTemplates[] = {"LF_QQ",           "HIT_LF_PREM",     "HIT_LF_BSI",
                                  "LF_TAB_HEADOFFICE", "LF_TAB_REPORTS", "LF_DLG_GRID_RATING",
                                  "LF_DLG_CHILDMULTIPLECI"};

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
      Check(*d, "lfexpress", 300, 600, 800);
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
