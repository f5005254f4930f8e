// Screenshots of the express editor, its small client, coverage, tax and province editors and the report
// pages, in English and French, over a new proposal with two lives: each picture has the window's size and ink.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "DControls.h"
#include "GULProposalDialog.h"
#include "ULScreens.h"
#include "owl/win/faces.h"
#include "WindowShots.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Each test runs the same walk in one language: All fills a two-life proposal, then opens the
// dialogs one after another and hands each to Check, which grabs the window and measures it. Ink
// gives the count of dark pixels that tells a drawn window from a blank one. The proposal must be
// filled before the first dialog is created, since they all show the same document.
int Ink(const QImage& shot) { return pln::test::DarkInk(shot); }

class ExpressShots : public ULScreens {
 protected:
  // Any nonzero language gives the "fr" tag; the tag ends the picture's name, so the two languages
  // don't overwrite each other's files.
  explicit ExpressShots(int language = 0) : ULScreens(language), tag_(language ? "fr" : "en") {}

  // Pending messages are pumped first so that queued painting is done before the grab. Width and
  // height may equal their minimum, but the ink must exceed minInk.
  void Check(TWindow& w, const std::string& name, int minWidth, int minHeight, int minInk) {
    app.PumpWaitingMessages();
    const QImage shot = pln::win::GrabWindow(w.HWindow);
    RECT r{};
    GetClientRect(w.HWindow, &r);
    EXPECT_EQ(shot.width(), r.right - r.left) << name;
    EXPECT_GE(shot.width(), minWidth) << name;
    EXPECT_GE(shot.height(), minHeight) << name;
    EXPECT_GT(Ink(shot), minInk) << name;
    EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, name + "_" + tag_));
  }
  void All() {
    RegisterDialogControls();
    MakeView(4);
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
    doc->PokeString(ulsym::FirstPersonsLastName, "Lavoie");
    doc->PokeString(ulsym::FirstPersonsFirstName, "Paul");
    doc->PokeString(ulsym::SecondPersonsLastName, "Lavoie");
    doc->PokeString(ulsym::SecondPersonsFirstName, "Sophie");
    // Birth dates are counted back from the proposal's effective date, so the ages don't drift
    // with the day of the run.
    const LONG date = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    doc->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(BirthAt(40, date)));
    doc->PokeJulian(ulsym::SecondPersonsBirthDate, TJulian(BirthAt(38, date)));
    doc->PokeDouble(ulsym::SumInsured, 250000);
    const struct {
      const char* templ;
      const char* shot;
      int w, h, ink;
    } editors[] = {{"UL_QQ", "ulexpress", 500, 350, 600}, {"Hit_UL_Client", "ulhit_client", 250, 120, 80},
                   {"Hit_UL_JClient", "ulhit_jclient", 250, 100, 60}, {"Hit_UL_Coverage", "ulhit_coverage", 280, 180, 80},
                   {"Hit_UL_Tax", "ulhit_tax", 200, 70, 30}};
    for (const auto& e : editors) {
      GULProposalDialog dlg(view, e.templ);
      // A failed Create leaves All at once, so the remaining pictures are not taken.
      ASSERT_TRUE(dlg.Create()) << e.templ;
      dlg.ShowWindow(SW_SHOW);
      Check(dlg, e.shot, e.w, e.h, e.ink);
      dlg.Destroy();
    }
    for (const char* t : {"Hit_UL_Province", "UL_DLG_REPORTS_ADD"}) {
      GULBaseDialog dlg(view, t);
      ASSERT_TRUE(dlg.Create()) << t;
      dlg.ShowWindow(SW_SHOW);
      // The second letter picks the name: "Hit_UL_Province" has 'i' and gives ulhit_province,
      // "UL_DLG_REPORTS_ADD" has 'L' and gives ulhit_reports_add.
      Check(dlg, std::string("ulhit_") + (t[1] == 'i' ? "province" : "reports_add"), 200, 60, 20);
      dlg.Destroy();
    }
    GULAdvancedProperty sheet(main, "UL_DLG_PROPERTY", doc, &view->GetULValidator(), 0);
    // Handed to the sheet through AddOwned before the sheet is created; nothing here deletes it.
    auto* reports = new GULReportSelDialog(main, view, "UL_DLG_REPORTS", false);
    sheet.AddOwned("Reports Selection", reports, true);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    Check(sheet, "ulreports", 500, 350, 300);
    sheet.Destroy();
  }
  std::string tag_;
};

class FrenchExpressShots : public ExpressShots {
 protected:
  FrenchExpressShots() : ExpressShots(1) {}
};

TEST_F(ExpressShots, TheExpressTemplatesInEnglish) { All(); }
TEST_F(FrenchExpressShots, TheExpressTemplatesInFrench) { All(); }

}  // namespace
