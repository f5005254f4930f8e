// The life view offscreen over a new proposal: the report sections by table, the hit areas by table with the
// integration flags, the commands a click posts, the higher-amount dialogs (OK and Cancel), the captions of each
// product line, the express dialog's run and the chosen columns.
#include <gtest/gtest.h>

#include "DReportWindow.h"
#include "LFScreens.h"
#include "allsym.h"
#include "lfsym.h"

namespace {

// Each test builds its view with MakeView, pokes symbols in doc (or partner modes in control_),
// calls the view and reads back symbols or answers. Dialogs are answered by the view->onDialog
// hook: it gets the dialog the view built, and what it returns becomes the dialog's result. Clicks
// are only posted, so a test must pump the application's messages before their dialogs reach the
// hook. Where a test loops over cases, they share one view and document, so the loop sets again
// the values the previous case may have changed.
class LFViewTest : public LFScreens {};

// Every section flag the view sets or resets.
const int kFlags[] = {
    lfsym::ReportSection18729, lfsym::ReportSection18730, lfsym::ReportSection18597, lfsym::ReportSection18598,
    lfsym::ReportSection18402, lfsym::ReportSection18403, lfsym::ReportSection18404, lfsym::ReportSection18405,
    lfsym::ReportSection18406, lfsym::ReportSection18407, lfsym::ReportSection18408, lfsym::ReportSection18409,
    lfsym::ReportSection18410, lfsym::ReportSection18411, lfsym::ReportSection18412, lfsym::ReportSection18413,
    lfsym::ReportSection18414, lfsym::ReportSection18415, lfsym::ReportSection18416, lfsym::ReportSection18417,
    lfsym::ReportSection18418, lfsym::ReportSection18419, lfsym::ReportSection18420, lfsym::ReportSection18421,
    lfsym::ReportSection18422, lfsym::ReportSection18423, lfsym::ReportSection18424, lfsym::ReportSection18425,
    lfsym::ReportSection18426, lfsym::ReportSection18434, lfsym::ReportSection18435, lfsym::ReportSection18436,
    lfsym::ReportSection18438, lfsym::ReportSection18787};

}  // namespace

// For each report number, checks the complete flag set and not just the report's own flag, so a
// section left on by mistake fails too.
TEST_F(LFViewTest, EachReportSetsItsSectionsOverTheReset) {
  MakeView();
  struct Case {
    int report;
    std::vector<int> on;  // the flags at 1 afterwards
  };
  // The two flags that remain on for a report without a section of its own, -1 included.
  const std::vector<int> reset = {lfsym::ReportSection18419, lfsym::ReportSection18423};
  // Most rows are the reset pair plus one flag. Reports 120, 237 and 242 swap 18423 for their own
  // flag, while 121 selects 18423 itself and so ends up equal to the reset pair.
  const Case cases[] = {
      {96, {lfsym::ReportSection18402, lfsym::ReportSection18419, lfsym::ReportSection18423}},
      {335, {lfsym::ReportSection18402, lfsym::ReportSection18419, lfsym::ReportSection18423}},
      {323, {lfsym::ReportSection18414, lfsym::ReportSection18419, lfsym::ReportSection18423}},
      {132, {lfsym::ReportSection18729, lfsym::ReportSection18419, lfsym::ReportSection18423}},
      {120, {lfsym::ReportSection18424, lfsym::ReportSection18419}},
      {121, {lfsym::ReportSection18423, lfsym::ReportSection18419}},
      {237, {lfsym::ReportSection18426, lfsym::ReportSection18419}},
      {242, {lfsym::ReportSection18425, lfsym::ReportSection18419}},
      {158, {lfsym::ReportSection18787, lfsym::ReportSection18419, lfsym::ReportSection18423}},
      {352, {lfsym::ReportSection18438, lfsym::ReportSection18419, lfsym::ReportSection18423}},
      {97, reset}, {95, reset}, {353, reset}, {-1, reset}, {146, reset},
  };
  for (const Case& c : cases) {
    // Starting from 1 makes a missed reset visible: a flag the view did not clear would still read
    // 1 where 0 is expected.
    for (int f : kFlags) doc->PokeInt(f, 1);
    view->SetReportSections(c.report, 0);
    for (int f : kFlags) {
      const bool on = std::find(c.on.begin(), c.on.end(), f) != c.on.end();
      EXPECT_EQ(doc->PeekInt(f), on ? 1 : 0) << c.report << " " << f;
    }
  }
}

// CanHitItem depends on the document and the partner mode. HitCommand is static and takes the item
// alone, so it must give the same command in all four mode combinations.
TEST_F(LFViewTest, TheHitAreasAnswerByItemPlanAndIntegration) {
  MakeView();
  struct Case {
    int item, planType, plan;
    // The expected answer while Quorvex is off.
    bool live;
    int command;
  };
  // A figure's area depends on the plan while its command does not: PremiumCalculated is live for
  // 107 with 103 or 104 and dead for 108 with 103, yet answers 3574 each time. Plan has command 0
  // and is never live here.
  const Case cases[] = {
      {lfsym::ReportItem18159, 0, 0, true, 3575},  {allsym::FirstName, 0, 0, true, 3502},
      {allsym::LastName, 0, 0, true, 3502},        {allsym::MiddleName, 0, 0, true, 3502},
      {lfsym::EngineValue17122, 0, 0, true, 3502}, {lfsym::BasicSumInsuredCalculated, 108, 104, true, 3573},
      {lfsym::PremiumCalculated, 107, 104, true, 3574}, {lfsym::PremiumCalculated, 107, 103, true, 3574},
      {lfsym::PremiumCalculated, 108, 103, false, 3574}, {lfsym::BasicSumInsuredCalculated, 0, 0, false, 3573},
      {lfsym::Plan, 107, 104, false, 0},
  };
  for (const bool quorvex : {false, true}) {
    for (const bool qgh : {false, true}) {
      control_->PokeInt(allsym::PartnerModeQuorvex, quorvex ? 1 : 0);
      control_->PokeInt(allsym::PartnerModeQGH, qgh ? 1 : 0);
      for (const Case& c : cases) {
        doc->PokeInt(lfsym::PlanOption, c.planType);
        doc->PokeInt(lfsym::Plan, c.plan);
        // Quorvex switches off each area, whereas QGH alone changes nothing: FirstName answers
        // true with only QGH on and false as soon as Quorvex is on.
        EXPECT_EQ(view->CanHitItem(c.item), c.live && !quorvex) << c.item << " " << quorvex << qgh;
        EXPECT_EQ(GLFView::HitCommand(c.item), c.command) << c.item;
      }
    }
  }
}

TEST_F(LFViewTest, AClickOnTheFigureOpensItsHigherAmountDialogOnceTheClickIsHandled) {
  MakeView();
  // Plan option 107 with plan 103 is a pair under which the premium area is live.
  doc->PokeInt(lfsym::PlanOption, 107);
  doc->PokeInt(lfsym::Plan, 103);
  std::vector<std::string> opened;
  view->onDialog = [&](TDialog& d) {
    opened.push_back(static_cast<LPCSTR>(d.GetResId()));
    return IDCANCEL;
  };
  view->HitItem(lfsym::PremiumCalculated);
  // HitItem must return before any dialog opens; the hook is reached only when the posted command
  // is pumped below.
  EXPECT_TRUE(opened.empty());
  app.PumpWaitingMessages();
  // Two clicks queued before one pump: the figure opens its dialog, and the plan, which has no
  // command, adds nothing to the list.
  view->HitItem(lfsym::BasicSumInsuredCalculated);
  view->HitItem(lfsym::Plan);
  app.PumpWaitingMessages();
  EXPECT_EQ(opened, (std::vector<std::string>{"Hit_LF_Prem", "Hit_LF_BSI"}));
  // Under Quorvex nothing is posted.
  control_->PokeInt(allsym::PartnerModeQuorvex, 1);
  view->HitItem(lfsym::PremiumCalculated);
  app.PumpWaitingMessages();
  // Still the two dialogs from before, so the click under Quorvex left no command to pump.
  EXPECT_EQ(opened.size(), 2u);
}

// Both dialogs pass their amount through PremiumAsked, even the sum insured one; SumInsuredAsked
// tells afterwards which figure was asked for.
TEST_F(LFViewTest, TheHigherAmountDialogsShowTheFigureAndKeepOrDisarmTheRequest) {
  MakeView();
  doc->PokeDouble(lfsym::BasicSumInsuredCalculated, 250000.0);
  doc->PokeDouble(lfsym::PremiumCalculated, 1234.5);
  struct Case {
    bool premium;
    int answer;
  };
  for (const Case c : {Case{true, IDOK}, Case{true, IDCANCEL}, Case{false, IDOK}, Case{false, IDCANCEL}}) {
    // 7 is neither of the values OK writes (2 for the premium, 1 for the sum insured), so an
    // untouched symbol can be told from a written one. PremiumRequest starts at 1 for the same
    // reason, as OK sets it to 0.
    doc->PokeInt(lfsym::SumInsuredAsked, 7);
    doc->PokeInt(lfsym::PremiumRequest, 1);
    doc->PokeDouble(lfsym::PremiumAsked, 0.0);
    // Taken anew for each case, because the edit count runs on through all four.
    const int edits = view->edits;
    // No figure is negative here, so -1 would show that the hook never ran.
    double shown = -1.0;
    view->onDialog = [&](TDialog& d) {
      // The reference cast throws when the view built another kind of dialog.
      auto& dialog = dynamic_cast<GLFProposalDialog&>(d);
      dialog.SetParent(main);
      EXPECT_TRUE(dialog.Create());
      // PremiumAsked was 0.0 before the command, so a figure found here was put there for the
      // dialog: 1234.5 or 250000.
      shown = doc->PeekDouble(lfsym::PremiumAsked);
      dialog.Destroy(c.answer);
      // Plays the amount the user typed. It is written after the dialog is destroyed, and the view
      // must keep it when it handles OK.
      if (c.answer == IDOK) doc->PokeDouble(lfsym::PremiumAsked, 999.0);
      return c.answer;
    };
    if (c.premium) view->CMEditLFPrem();
    else view->CMEditLFBSI();
    EXPECT_DOUBLE_EQ(shown, c.premium ? 1234.5 : 250000.0);
    if (c.answer == IDOK) {
      EXPECT_EQ(doc->PeekInt(lfsym::SumInsuredAsked), c.premium ? 2 : 1);
      EXPECT_EQ(doc->PeekInt(lfsym::PremiumRequest), 0);
      EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::PremiumAsked), 999.0);
      EXPECT_EQ(view->edits, edits + 1);
    } else {
      EXPECT_EQ(doc->PeekInt(lfsym::SumInsuredAsked), 7);
      EXPECT_EQ(doc->PeekInt(lfsym::PremiumRequest), 1);
      // Cancel has to put back the earlier 0.0, although the figure stood in this symbol while the
      // dialog was up.
      EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::PremiumAsked), 0.0);
      EXPECT_EQ(view->edits, edits);
    }
  }
}

TEST_F(LFViewTest, TheExpressCaptionNamesTheProductLine) {
  MakeView();
  struct Case {
    int line;
    const char* express;
    const char* product;
  };
  const Case cases[] = {{6, "Retail Conversion (Up to $24,999) Express", "Retail Conversion (Up to $24,999)"},
                        {7, "Term Series Express", "Term Series"},
                        {14, "Level 65 (Group Conversion) Express", "Level 65 (Group Conversion)"},
                        {16, "Guardona Critical Illness Express", "Guardona Critical Illness"},
                        {17, "Whole Life Express", "Whole Life"},
                        {5, " Express", ""}};
  for (const Case& c : cases) {
    doc->PokeInt(lfsym::ProductLine, c.line);
    EXPECT_EQ(view->ExpressCaption(), c.express) << c.line;
    EXPECT_EQ(view->ProductName(false), c.product) << c.line;
  }
}

TEST_F(LFViewTest, TheExpressDialogRunsOnItsTemplateWithItsCaptionAndClearsTheNewProposalFlag) {
  MakeView(7, true);
  doc->PokeInt(lfsym::ProductLine, 7);
  // Stops the test if the flag was not set at the start; otherwise the last check would pass
  // without the dialog having cleared anything.
  ASSERT_TRUE(view->IsNewProposal());
  std::string caption, name;
  view->onDialog = [&](TDialog& d) {
    // The pointer form of the cast gives null on a wrong type, which is reported as a failed check
    // and not thrown.
    EXPECT_NE(dynamic_cast<GLFExpressDialogEx*>(&d), nullptr);
    name = static_cast<LPCSTR>(d.GetResId());
    caption = d.GetCaption();
    return IDOK;
  };
  EXPECT_EQ(view->ExecExpressDialog(), IDOK);
  EXPECT_EQ(name, "LF_QQ");
  EXPECT_EQ(caption, "Term Series Express");
  EXPECT_FALSE(view->IsNewProposal());
}

TEST_F(LFViewTest, TheSheetHasItsTabsAndGreysThemForANewProposalOnce) {
  MakeView(7, true, 1);
  std::vector<std::pair<std::string, bool>> tabs;
  view->onDialog = [&](TDialog& d) {
    auto& sheet = dynamic_cast<GLFAdvancedProperty&>(d);
    // GetSheet points at the sheet only while it runs; after the call it must be null again.
    EXPECT_EQ(view->GetSheet(), &sheet);
    EXPECT_EQ(sheet.GetFirstTab(), 1);
    // The hook runs twice in this test; without the clear the second count would be 3 + 2 = 5.
    tabs.clear();
    for (int i = 0; i < sheet.GetPageCount(); ++i) tabs.emplace_back(sheet.GetTabTitle(i), true);
    return IDCANCEL;
  };
  EXPECT_EQ(view->ExecAdvancedDialog(), IDCANCEL);
  EXPECT_EQ(view->GetSheet(), nullptr);
  // An assertion, since the lines after it index into the list.
  ASSERT_EQ(tabs.size(), 3u);  // no head office outside head-office mode
  EXPECT_EQ(tabs[0].first, "Policy && Participant");
  EXPECT_EQ(tabs[2].first, "Reports Selection");
  // The flag falls although the sheet was cancelled.
  EXPECT_FALSE(view->IsNewProposal());
  // Under QGH the participant tab is left out.
  control_->PokeInt(allsym::PartnerModeQGH, 1);
  view->ExecAdvancedDialog();
  ASSERT_EQ(tabs.size(), 2u);
  // With the participant tab gone, the coverage tab moves up to index 0.
  EXPECT_EQ(tabs[0].first, "&Coverage && Riders");
}

TEST_F(LFViewTest, ChosenColumnsComeFromTheSavedSetAndAMissingSetLeavesNone) {
  MakeView();
  // The same record set is read after both calls, so the view has to refill it in place.
  DMemRecSet* chosen = doc->GetProposalRec()->GetColumns();
  doc->PokeLong(lfsym::ChosenColumns, 25);
  view->DetermineChosenColumns();
  const long count = chosen->GetRecordCount();
  EXPECT_GT(count, 0);
  // The missing set comes second on purpose: the records of set 25 are still loaded, so a count of
  // 0 proves that they were removed.
  doc->PokeLong(lfsym::ChosenColumns, 987654);
  view->DetermineChosenColumns();
  EXPECT_EQ(chosen->GetRecordCount(), 0);
}

TEST_F(LFViewTest, TheLineBuildsItsReportsFromItsOwnTemplates) {
  MakeView();
  EXPECT_EQ(view->LanguageTemplate(146), "REP146.RPT");
  EXPECT_EQ(view->WhatIsNextPage("REP146.RPT", 2), 0);
  // No onDialog hook is set here; the answer 1 comes without one.
  EXPECT_EQ(view->ExecWizardDialog(), 1);
  EXPECT_TRUE(LFIsProductType(16));
  EXPECT_FALSE(LFIsProductType(4));
  EXPECT_EQ(LFMakeView(nullptr, 1, false, 0), nullptr);
}
