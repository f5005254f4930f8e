// The coverage page's buttons and double-click offscreen on the sheet's first tab: the list's Edit moving to a
// line's section and participant (or not, with no line or invalid base data), the double-click, the rating
// template by policy type, Delete of the last multiple coverage, the children and concept dialogs.
#include <gtest/gtest.h>

#include <algorithm>

#include "CoverageFixture.h"
#include "DDIALOG.h"
#include "owl/win/dlgtemplate.h"
#include "ulsym.h"

namespace {

class Buttons : public CoveragePage {
 protected:
  std::unique_ptr<DDialogContext> Ctx(int id) {
    DContext bound(doc, id);
    return std::make_unique<DDialogContext>(page, page->HWindow ? GetDlgItem(page->HWindow, id) : nullptr, bound, 0);
  }
  bool Press(int id) { return page->BnClicked(*Ctx(id)); }
  // The template of the dialog that the next press shows (closed at once with the answer), empty when none
  // shows.
  std::string Shown(int id, int answer = IDCANCEL) {
    std::string name = "(a dialog its answer never reached)";
    pln::win::ScriptDialog([&name, answer](HWND w) {
      auto* dlg = dynamic_cast<DDialog*>(TWindow::GetWindowPtr(w));
      name = dlg ? dlg->GetDialogName() : "(not a dialog of the framework)";
      SendMessageA(w, WM_COMMAND, answer, 0);
    });
    EXPECT_TRUE(Press(id)) << id;
    if (pln::win::ScriptedDialogsLeft()) name.clear();
    pln::win::ClearScriptedDialogs();
    app.PumpWaitingMessages();
    return name;
  }
  // A single-life base insured, owner, with a 10-year term rider; its record id.
  long WithTerm() {
    Policy(21);
    const long id = Add("Anne", "Smith", 1, 0, 1, 45);
    Set(id, ulsym::Rider4140, 1);
    Set(id, ulsym::Indi4181, 100000);
    doc->PokeDouble(ulsym::SumInsured, 250000);
    doc->PokeInt(ulsym::DeathBenefitOption, 2);
    return id;
  }
};

TEST_F(Buttons, EditMovesToTheLinesSectionAndParticipant) {
  const long id = WithTerm();
  const long other = Add("Bob", "Smith", 1, 0, 0, 50);
  Set(other, ulsym::Rider4140, 1);
  Set(other, ulsym::Indi4181, 50000);
  Open();
  const auto lines = Lines();
  int term = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    if (Datum(i) >> 24 == 2 && ((Datum(i) >> 16) & 0xFF) == static_cast<unsigned long>(other)) term = i;
  ASSERT_GE(term, 0) << lines.size();
  Caret(term);
  EXPECT_TRUE(Press(ulsym::EditCoverage));
  EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 2);
  EXPECT_EQ(doc->PeekLong(ulsym::ParticipantSelector), other);
  EXPECT_EQ(page->m_iCurrentSection, 2);
  EXPECT_EQ(page->m_iPreviousSection, 7);
  (void)id;
}

TEST_F(Buttons, EditWithoutALineOrWithInvalidBaseDataStays) {
  WithTerm();
  Open();
  page->GetCoverageList()->SendMessage(LB_RESETCONTENT, 0, 0);
  EXPECT_TRUE(Press(ulsym::EditCoverage));
  EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 7);
  // A base sum insured the validator refuses keeps the base section.
  page->refreshList();
  Caret(static_cast<int>(Lines().size()) - 1);
  doc->PokeDouble(ulsym::SumInsured, 1.0);
  pln::HeadlessBoxes().Clear();
  ASSERT_FALSE(page->ValidateSection(7));
  EXPECT_TRUE(Press(ulsym::EditCoverage));
  EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 7);
  EXPECT_EQ(page->m_iCurrentSection, 7);
}

TEST_F(Buttons, DoubleClickEditsOnlyOnTheList) {
  WithTerm();
  Open();
  Caret(1);
  page->DoubleClick(*Ctx(ulsym::SumInsured));
  EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 7);
  page->DoubleClick(*Ctx(ulsym::CoverageList));
  EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 2);
  EXPECT_EQ(page->m_iCurrentSection, 2);
}

TEST_F(Buttons, TheRatingTemplateFollowsThePolicyType) {
  WithTerm();
  Open();
  EXPECT_EQ(Shown(ulsym::Rating), "UL_DLG_RATING");
}

TEST_F(Buttons, TheJointRatingTemplate) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 45);
  Add("Bob", "Smith", 1, 0, 0, 47);
  doc->PokeDouble(ulsym::SumInsured, 250000);
  Open();
  doc->PokeInt(ulsym::LivesType, 3);
  EXPECT_EQ(Shown(ulsym::Rating), "UL_DLG_RATINGS");
}

TEST_F(Buttons, ChildrenSetTheRidersYearsTo21) {
  const long id = WithTerm();
  Open();
  // The rider's own section stores the participant.
  doc->PokeInt(ulsym::CoverageSection, 3);
  Change(ulsym::CoverageSection);
  Edit(id);
  page->PokeInt(ulsym::ChildrensRiderDuration, 3);
  EXPECT_EQ(Shown(ulsym::ChildCIField1, IDOK), "UL_ChildMultipleCI");
  EXPECT_EQ(Indiv()->PeekInt(ulsym::ChildrensRiderDuration), 21);
  EXPECT_EQ(Get(id, ulsym::ChildrensRiderDuration), 21);
}

TEST_F(Buttons, TheConceptEditByProgram) {
  WithTerm();
  Open();
  doc->PokeInt(ulsym::Program, 3);
  EXPECT_EQ(Shown(ulsym::EditTheZiruruvitionConcept), "");
  doc->PokeInt(ulsym::Program, 1);
  EXPECT_EQ(Shown(ulsym::EditTheZiruruvitionConcept), "UL_DLG_ZIVSOLVEFOR");
}

TEST_F(Buttons, TheLoanProgramConcept) {
  WithTerm();
  Open();
  doc->PokeInt(ulsym::Program, 4);
  EXPECT_EQ(Shown(ulsym::EditTheZiruruvitionConcept), "UL_DLG_INVESTMENT_LOAN_PROGRAM");
}

TEST_F(Buttons, DeletingTheLastMultipleCoverageTurnsTheOptionOff) {
  const long id = WithTerm();
  Set(id, ulsym::MultipleCoverage, 1);
  Set(id, ulsym::CostOfInsuranceAmount, 200000);
  doc->PokeInt(ulsym::MultipleLumivest, 1);
  doc->PokeInt(ulsym::MultipleCoverageHolders, 1);
  Open();
  int multiple = -1;
  for (int i = 0; i < static_cast<int>(Lines().size()); ++i)
    if (Datum(i) >> 24 == 1) multiple = i;
  ASSERT_GE(multiple, 0);
  Caret(multiple);
  page->GetCoverageList()->SendMessage(LB_SETCURSEL, multiple, 0);
  EXPECT_TRUE(Press(ulsym::DeleteCoverage));
  EXPECT_EQ(doc->PeekInt(ulsym::MultipleCoverageHolders), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::MultipleLumivest), 0);
  EXPECT_EQ(page->GetCoverageList()->SendMessage(LB_GETCURSEL, 0, 0), 0);
  EXPECT_FALSE(Press(1));
}

}  // namespace

namespace {

// While a grid of the coverage hit editor runs, the editor takes no input: a second press cannot enter it again.
TEST_F(Buttons, TheHitEditorTakesNoInputWhileItsGridRuns) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 45);
  OpenAlone("Hit_UL_FaceAmtAdv");
  ASSERT_NE(page->HWindow, nullptr);
  ASSERT_TRUE(IsWindowEnabled(page->HWindow));
  bool ran = false, editorEnabled = true, frameEnabled = true;
  const HWND editor = page->HWindow, frame = main->HWindow;
  pln::win::ScriptDialog([&](HWND w) {
    ran = true;
    editorEnabled = IsWindowEnabled(editor) != FALSE;
    frameEnabled = IsWindowEnabled(frame) != FALSE;
    SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_TRUE(Press(ulsym::EditSumInsuredAdjustments));
  app.PumpWaitingMessages();
  pln::win::ClearScriptedDialogs();
  ASSERT_TRUE(ran);
  EXPECT_FALSE(editorEnabled);
  EXPECT_FALSE(frameEnabled);
  EXPECT_TRUE(IsWindowEnabled(editor));
  EXPECT_TRUE(IsWindowEnabled(frame));
}

}  // namespace

namespace {

// The joint rider's "Select ..." stands beside "Guardona 65" in the critical-illness section; pressed, it opens
// the list of the participants who may share the rider.
TEST_F(Buttons, TheJointRidersSelectButtonOpensItsParticipantList) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 45);
  Add("Bob", "Smith", 1, 0, 0, 47);
  Open();
  page->PokeInt(ulsym::CoverageSection, 3);
  Change(ulsym::CoverageSection);
  doc->PokeInt(ulsym::Guardona65, 1);
  page->HideTestAll();
  ASSERT_TRUE(IsWindowVisible(GetDlgItem(page->HWindow, ulsym::Guardona65)));
  HWND select = GetDlgItem(page->HWindow, ulsym::SelectTheJointRidersParticipants);
  ASSERT_NE(select, nullptr);
  char cls[16] = {};
  GetClassNameA(select, cls, sizeof cls);
  EXPECT_STREQ(cls, "Button");
  EXPECT_TRUE(IsWindowVisible(select));
  EXPECT_TRUE(IsWindowEnabled(select));
  // On the row of the rider's box, right of its last field.
  RECT box{}, ropd{}, button{};
  GetWindowRect(GetDlgItem(page->HWindow, ulsym::Guardona65), &box);
  GetWindowRect(GetDlgItem(page->HWindow, ulsym::ReturnOfPremiumOnDeath), &ropd);
  GetWindowRect(select, &button);
  EXPECT_GE(button.left, ropd.right);
  EXPECT_LT(button.top, box.bottom);
  EXPECT_GT(button.bottom, box.top);
  std::string name;
  pln::win::ScriptDialog([&name](HWND w) {
    auto* dlg = dynamic_cast<DDialog*>(TWindow::GetWindowPtr(w));
    name = dlg ? dlg->GetDialogName() : "";
    SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
  });
  SendMessageA(select, BM_CLICK, 0, 0);
  app.PumpWaitingMessages();
  pln::win::ClearScriptedDialogs();
  EXPECT_EQ(name, "UL_DLG_PARTICIPANTLIST");
}

}  // namespace

namespace {

// The child rider shows its amount, the units times 1,000, beside its units after the label "Amount", in the
// child riders' section only.
TEST_F(Buttons, TheChildRiderShowsItsAmountBesideItsUnits) {
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  page->PokeInt(ulsym::CoverageSection, 4);
  Change(ulsym::CoverageSection);
  page->PokeInt(ulsym::ChildRider, 1);
  page->PokeInt(ulsym::ChildRiderUnits, 3);
  Change(ulsym::ChildRiderUnits);
  page->HideTestAll();
  HWND amount = GetDlgItem(page->HWindow, ulsym::ChildRiderAmount), label = GetDlgItem(page->HWindow, ulsym::ChildRiderField2);
  ASSERT_NE(amount, nullptr);
  ASSERT_NE(label, nullptr);
  char text[64] = {};
  GetWindowTextA(label, text, sizeof text);
  EXPECT_STREQ(text, "Amount");
  EXPECT_TRUE(IsWindowVisible(amount));
  EXPECT_TRUE(IsWindowVisible(label));
  GetWindowTextA(amount, text, sizeof text);
  std::string shown = text;
  shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
  EXPECT_NE(shown.find("3000"), std::string::npos) << text;
  RECT units{}, at{};
  GetWindowRect(GetDlgItem(page->HWindow, ulsym::ChildRiderField), &units);
  GetWindowRect(amount, &at);
  EXPECT_GE(at.left, units.right);
  EXPECT_EQ(at.top, units.top);
  // Outside the child riders' section the amount is hidden with the units.
  page->PokeInt(ulsym::CoverageSection, 7);
  Change(ulsym::CoverageSection);
  page->HideTestAll();
  EXPECT_FALSE(IsWindowVisible(amount));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page->HWindow, ulsym::ChildRiderUnits)));
}

}  // namespace
