// A joint proposal as an advisor enters it through the comprehensive sheet offscreen: its two participants on the
// first tab, its base coverage, a term rider and a CI rider on the second, sections moved by the list's Edit and
// by a double-click, OK; the proposal saved and reopened shows the same coverage list. Then the coverage page
// after it, grabbed in English and French.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoverageFixture.h"
#include "GULPartDialog.h"
#include "ulsym.h"

namespace {

// The coverage fixture's picture helpers.
struct Pictures : CoveragePage {
  using CoveragePage::Grab;
  using CoveragePage::Ink;
  using CoveragePage::Save;
};

class Scenario : public ULScreens {
 protected:
  explicit Scenario(int language = 0) : ULScreens(language), tag_(language ? "fr" : "en") { RegisterDialogControls(); }

  // A value entered in a page's control: stored through its field, shown, and the page's reaction.
  static void Enter(DDialog* dlg, int id, const std::string& value) {
    ASSERT_TRUE(dlg->PokeString(id, value)) << id << " " << value;
    React(dlg, id);
  }
  static void Enter(DDialog* dlg, int id, double value) {
    ASSERT_TRUE(dlg->PokeDouble(id, value)) << id << " " << value;
    React(dlg, id);
  }
  static void React(DDialog* dlg, int id) {
    DDialogContext* c = dlg->GetContext(id);
    ASSERT_NE(c, nullptr) << id;
    dlg->TransferToControl(*c);
    DDialogContext copy = *c;
    dlg->ControlChange(copy);
    dlg->HideTestAll();
  }
  // A click of a page's button, as its window reports it.
  static void Click(DDialog* dlg, int id) {
    HWND button = GetDlgItem(dlg->HWindow, id);
    ASSERT_NE(button, nullptr) << id;
    SendMessageA(dlg->HWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
  static std::vector<std::string> Lines(GULCoverageDialogEx* page) {
    std::vector<std::string> lines;
    DQueryListBox* list = page->GetCoverageList();
    const int n = list ? static_cast<int>(list->SendMessage(LB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < n; ++i) {
      char text[512] = {};
      list->SendMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    return lines;
  }
  // The list line of a section (the high byte of its datum), -1 when none.
  static int LineOf(GULCoverageDialogEx* page, int section) {
    DQueryListBox* list = page->GetCoverageList();
    const int n = static_cast<int>(list->SendMessage(LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (((static_cast<unsigned long>(list->SendMessage(LB_GETITEMDATA, i, 0)) & 0xFFFFFFFFul) >> 24) ==
          static_cast<unsigned long>(section))
        return i;
    return -1;
  }
  // Only the shown section's controls are visible: the base coverage's sum insured, not a rider's box.
  void ExpectBaseSectionShown(GULCoverageDialogEx* page) {
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page->HWindow, ulsym::SumInsured)));
    for (int rider : {ulsym::Rider4140, ulsym::Rider6000, ulsym::MultipleCoverage, ulsym::ChildRider, ulsym::EnhancedWaiver})
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(page->HWindow, rider))) << rider;
    EXPECT_EQ(ShownTitles(page), std::vector<std::string>{TitleOf(7)});
  }
  // The sections' group-box titles that show (windows without an id, so no availability rule reaches them).
  static std::vector<std::string> ShownTitles(GULCoverageDialogEx* page) {
    std::vector<std::string> shown;
    for (HWND w = GetWindow(page->HWindow, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char cls[16] = {}, text[64] = {};
      GetClassNameA(w, cls, sizeof cls);
      if (std::string(cls) != "Button" || (GetWindowLongA(w, GWL_STYLE) & 0x0F) != BS_GROUPBOX) continue;
      GetWindowTextA(w, text, sizeof text);
      if (IsWindowVisible(w)) shown.push_back(text);
    }
    return shown;
  }
  std::string TitleOf(int section) const {
    switch (section) {
      case 7: return language_ ? "Couverture de base" : "Base Coverage";
      case 2: return language_ ? "Avenants temporaires" : "Term Riders";
      default: return "";
    }
  }
  static std::string LastBox() { return Boxes().empty() ? "" : Boxes().back().caption + ": " + Boxes().back().text; }

  // The whole entry, ending with OK; the coverage list as the page showed it before OK.
  std::vector<std::string> Enter() {
    MakeView(4, true);
    doc->PokeInt(ulsym::FormOfTheProposal, 3);
    doc->PokeInt(ulsym::ProductCode, 22);
    doc->SetLivesKind(3);
    doc->PokeInt(ulsym::LivesType, 3);
    std::vector<std::string> shown;
    WhenShown([&] {
      GULAdvancedProperty* sheet = view->GetSheet();
      ASSERT_NE(sheet, nullptr);
      auto* part = dynamic_cast<GULPartDialogEx*>(sheet->GetTabControl()->GetPage(0));
      ASSERT_NE(part, nullptr);
      // The first participant, in edit on a new proposal: a base insured and owner.
      Enter(part, ulsym::FirstName, "Anne");
      Enter(part, ulsym::LastName, "Martin");
      Enter(part, ulsym::FirstPersonsAge, 45);
      Click(part, ulsym::SaveParticipant);
      ASSERT_FALSE(part->m_bEditing) << LastBox();
      // The second: an insured of the joint policy.
      Click(part, ulsym::AddParticipant);
      Enter(part, ulsym::FirstName, "Paul");
      Enter(part, ulsym::LastName, "Martin");
      Enter(part, ulsym::FirstPersonsAge, 47);
      Click(part, ulsym::SaveParticipant);
      ASSERT_FALSE(part->m_bEditing) << LastBox();
      ASSERT_EQ(doc->GetUL()->GetIndivs()->GetRecordCount(), 2);

      sheet->SelectTab(1);
      app.PumpWaitingMessages();
      auto* page = dynamic_cast<GULCoverageDialogEx*>(sheet->GetTabControl()->GetPage(1));
      ASSERT_NE(page, nullptr);
      ASSERT_NE(page->HWindow, nullptr);
      // The base coverage.
      Enter(page, ulsym::SumInsured, 300000);
      Enter(page, ulsym::DeathBenefitOption, 2);
      ASSERT_TRUE(page->ValidateSection(7)) << LastBox();
      // A term rider on the first participant, then a CI rider.
      DRecSet* indivs = doc->GetUL()->GetIndivs();
      ASSERT_TRUE(indivs->Rewind() && indivs->Skip(1));
      const long first = indivs->GetIndex();
      Enter(page, ulsym::ParticipantSelector, static_cast<double>(first));
      Enter(page, ulsym::CoverageSection, 2);
      EXPECT_EQ(page->m_iCurrentSection, 2) << LastBox();
      Enter(page, ulsym::Indi4181, 100000);
      Enter(page, ulsym::Rider4140, 1);
      Enter(page, ulsym::CoverageSection, 3);
      EXPECT_EQ(page->m_iCurrentSection, 3);
      Enter(page, ulsym::CriticalIllnessAmount6001, 50000);
      Enter(page, ulsym::Rider6000, 1);
      // The list's Edit on the term line, then a double-click on the base line.
      const int term = LineOf(page, 2), base = LineOf(page, 7);
      ASSERT_GE(term, 0) << Lines(page).size();
      ASSERT_GE(base, 0);
      EXPECT_GE(LineOf(page, 3), 0);
      page->GetCoverageList()->SendMessage(LB_SETCURSEL, term, 0);
      page->GetCoverageList()->SendMessage(LB_SETCARETINDEX, term, 0);
      Click(page, ulsym::EditCoverage);
      EXPECT_EQ(page->PeekInt(ulsym::CoverageSection), 2);
      EXPECT_EQ(page->PeekLong(ulsym::ParticipantSelector), first);
      EXPECT_TRUE(IsWindowVisible(GetDlgItem(page->HWindow, ulsym::Rider4140)));
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(page->HWindow, ulsym::SumInsured)));
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(page->HWindow, ulsym::Rider6000)));
      EXPECT_EQ(ShownTitles(page), std::vector<std::string>{TitleOf(2)});
      HWND list = page->GetCoverageList()->HWindow;
      page->GetCoverageList()->SendMessage(LB_SETCURSEL, base, 0);
      page->GetCoverageList()->SendMessage(LB_SETCARETINDEX, base, 0);
      SendMessageA(page->HWindow, WM_COMMAND, MAKEWPARAM(ulsym::CoverageList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
      EXPECT_EQ(page->PeekInt(ulsym::CoverageSection), 7);
      EXPECT_EQ(page->m_iCurrentSection, 7);
      ExpectBaseSectionShown(page);
      shown = Lines(page);
      Shot(sheet->HWindow, "ulcoverage_scenario_" + tag_);
      sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(view->ExecAdvancedDialog(), IDOK) << LastBox();
    return shown;
  }

  void Shot(HWND window, const std::string& name) {
    const QImage shot = Pictures::Grab(window);
    RECT r{};
    GetClientRect(window, &r);
    EXPECT_EQ(shot.width(), r.right - r.left);
    EXPECT_GT(shot.height(), 200);
    EXPECT_GT(Pictures::Ink(shot), 200);
    Pictures::Save(shot, name);
  }

  // The stored proposal in a view of its own, its sheet opened on the coverage tab; the list shown there.
  std::vector<std::string> Reopened(long id) {
    auto* again = new GULDocument(nullptr, Session(language_));
    EXPECT_TRUE(again->LoadProposalRec(id));
    auto* second = new TestULView(again, 0, false, 1);
    second->Attr.W = 800;
    second->Attr.H = 600;
    second->SetModule(module.get());
    EXPECT_TRUE(second->Create());
    std::vector<std::string> shown;
    WhenShown([&] {
      GULAdvancedProperty* sheet = second->GetSheet();
      ASSERT_NE(sheet, nullptr);
      sheet->SelectTab(1);
      app.PumpWaitingMessages();
      auto* page = dynamic_cast<GULCoverageDialogEx*>(sheet->GetTabControl()->GetPage(1));
      ASSERT_NE(page, nullptr);
      ExpectBaseSectionShown(page);
      shown = Lines(page);
      Shot(sheet->HWindow, "ulcoverage_reopened_" + tag_);
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    second->ExecAdvancedDialog();
    second->Destroy();
    app.PumpWaitingMessages();
    return shown;
  }

  void Run() {
    const std::vector<std::string> entered = Enter();
    ASSERT_GE(entered.size(), 3u);
    DRecSet* indivs = doc->GetUL()->GetIndivs();
    int bases = 0, terms = 0, ci = 0;
    for (bool more = indivs->Rewind() && indivs->Skip(1); more; more = indivs->Skip(1)) {
      bases += indivs->PeekInt(ulsym::BaseInsured);
      terms += indivs->PeekInt(ulsym::Rider4140);
      ci += indivs->PeekInt(ulsym::Rider6000);
    }
    EXPECT_EQ(bases, 2);
    EXPECT_EQ(terms, 1);
    EXPECT_EQ(ci, 1);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::SumInsured), 300000.0);
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(Reopened(doc->GetUL()->GetId()), entered);
  }

  std::string tag_;
};

class FrenchScenario : public Scenario {
 protected:
  FrenchScenario() : Scenario(1) {}
};

TEST_F(Scenario, AJointProposalEnteredOnBothTabsIsReopenedWithTheSameCoverages) { Run(); }
TEST_F(FrenchScenario, AJointProposalEnteredOnBothTabsIsReopenedWithTheSameCoverages) { Run(); }

}  // namespace
