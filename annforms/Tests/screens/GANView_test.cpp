// The annuity view offscreen over a real proposal in an MDI frame: page jumps, the section buttons, hit areas
// by state, the sheet's pages by product and head office, quotation saving and closing, the producer's
// defaults, the guarantee figures of a quotation, the report list.
#include <gtest/gtest.h>

#include "ANScreens.h"
#include "GANRuleSet.h"
#include "Vector.h"
#include "sharedforms/GTool.h"

namespace {

// A fixture name is also the test suite's name, and GoogleTest wants one fixture class per suite,
// so each file and language has its own.
class Views : public ANScreens {};
class FrenchViews : public ANScreensFrench {};

// Writes the choice straight into the document, past HitItem. Passing 0 matches no button and so
// clears them all.
void Choose(GANDocument* doc, int chosen) {
  for (int b : GANView::SectionButtons()) doc->PokeInt(b, b == chosen ? 1 : 0);
}

}  // namespace

TEST_F(Views, EachSectionChoiceReportJumpsToItsSectionAndBack) {
  MakeView(9);
  // The page is the one just reached and next is where printing goes on; 0 means that the table
  // has no jump for that report and page.
  struct Case {
    const char* report;
    int chosen, page, next;
  };
  // With button 14302 in rep70, page 2 jumps to 31 and page 36, the end of that section, returns
  // to 2. The whole report simply runs on at the same places: 2 to 3, 30 to 31, 36 to 37. No
  // choice, or a button that is not one of this report's (14301 in rep71), stays on 2. Names are
  // known in all-lower or all-upper case; mixed case gives 0.
  const Case cases[] = {
      {"rep70.rpt", ansym::WholeReportSectionButton, 2, 3}, {"REP70.FRC", ansym::SectionButton14301, 2, 25},
      {"rep70.frc", ansym::SectionButton14302, 2, 31},      {"rep70.rpt", ansym::SectionButton14303, 2, 37},
      {"rep70.rpt", 0, 2, 2},                               {"rep70.rpt", ansym::WholeReportSectionButton, 30, 31},
      {"rep70.rpt", ansym::SectionButton14302, 36, 2},      {"rep70.rpt", ansym::WholeReportSectionButton, 36, 37},
      {"rep70.rpt", ansym::WholeReportSectionButton, 5, 0}, {"rep71.rpt", ansym::SectionButton14304, 2, 15},
      {"REP71.RPT", ansym::SectionButton14305, 2, 24},      {"rep71.frc", ansym::SectionButton14306, 2, 32},
      {"rep71.rpt", 0, 2, 2},                               {"rep71.rpt", ansym::WholeReportSectionButton, 23, 24},
      {"rep71.rpt", ansym::SectionButton14304, 31, 2},      {"rep71.rpt", ansym::SectionButton14301, 2, 2},
      {"Rep70.rpt", ansym::WholeReportSectionButton, 2, 0}, {"rep70.RPT", ansym::WholeReportSectionButton, 2, 0},
      {"171.RPT", ansym::WholeReportSectionButton, 2, 0},
  };
  for (const Case& c : cases) {
    Choose(doc, c.chosen);
    EXPECT_EQ(view->WhatIsNextPage(c.report, c.page), c.next) << c.report << " " << c.chosen << " " << c.page;
  }
  Choose(doc, ansym::SectionButton14303);
  // The folder before the file name does not count.
  EXPECT_EQ(view->WhatIsNextPage("/run/reports/rep70.rpt", 2), 37);
}

// The structured settlement's quotations print rep70 and its summary and payments rep71, in the session's
// language; the other annuity reports keep their own templates.
TEST_F(Views, TheSettlementsReportsPrintTheSectionChoiceTemplates) {
  MakeView(11);
  // Two report numbers share each section template, while 171 and 176 are named after their own
  // number. The names come in upper case, a form WhatIsNextPage accepts.
  const std::pair<long, const char*> cases[] = {{177, "REP70.RPT"}, {282, "REP70.RPT"}, {178, "REP71.RPT"},
                                                {234, "REP71.RPT"}, {171, "171.RPT"},     {176, "176.RPT"}};
  for (const auto& [report, name] : cases) EXPECT_EQ(view->LanguageTemplate(report), name) << report;
}

TEST_F(Views, ASectionButtonIsTheOnlyOneSetAndRedrawsTheSevenPictures) {
  MakeView(9);
  // The second hit follows the first on the same document, so it also shows that the earlier
  // button is cleared.
  for (int hit : {ansym::SectionButton14302, ansym::WholeReportSectionButton}) {
    RecordingHit context;
    view->HitItem(hit, &context);
    // Fatal, because the loop below indexes seven entries.
    ASSERT_EQ(context.redrawn.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
      const int b = GANView::SectionButtons()[k];
      EXPECT_EQ(doc->PeekInt(b), b == hit ? 1 : 0) << hit << " " << b;
      EXPECT_EQ(context.redrawn[k].first, b);
      // Each button is redrawn, not just the two that changed, with the picture of its new state.
      EXPECT_EQ(context.redrawn[k].second, b == hit ? "chkbtn.bmp" : "yellbtn.bmp");
    }
  }
  // Without a context nothing can be redrawn, but the choice is still stored. The loop left the
  // whole report chosen, which would give page 3, so 31 proves the change.
  view->HitItem(ansym::SectionButton14302, nullptr);
  EXPECT_EQ(view->WhatIsNextPage("rep70.rpt", 2), 31);
  EXPECT_EQ(view->WhatIsNextPage("rep70.rpt", 36), 2);
}

TEST_F(Views, HitAreasFollowTheLockAndTheQuotation) {
  MakeView(9);
  // The three stored values that decide what may be clicked.
  struct State {
    int locked, quotation, profile;
  };
  // One expected answer per state, in the order of the states array below.
  struct Case {
    int id;
    bool open, locked, quotation, custom, customLocked;
  };
  const Case cases[] = {
      {ansym::ProducerFirstNameProposal, true, false, false, true, false},
      {ansym::ProducerLastNameProposal, true, false, false, true, false},
      {allsym::FirstName, true, false, false, true, false},
      {allsym::MiddleName, true, false, false, true, false},
      {ansym::WholeReportSectionButton, true, true, true, true, true},
      {ansym::SectionButton14306, true, true, true, true, true},
      // The returns area: a custom profile only, and never on a locked proposal.
      {ansym::VariableReturnsHitArea, false, false, false, true, false},
      {ansym::PremiumAmt, false, false, false, false, false},
  };
  // In order: plain, locked, quotation, custom profile 6 unlocked, custom profile 7 locked.
  const State states[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 6}, {1, 0, 7}};
  for (size_t s = 0; s < std::size(states); ++s) {
    doc->PokeInt(ansym::ReadOnlyProposal, states[s].locked);
    doc->PokeInt(ansym::ProposalCameCentralDatabase, states[s].quotation);
    doc->PokeInt(ansym::VariableAnnuityProfile, states[s].profile);
    for (const Case& c : cases) {
      // Picks the column that belongs to state s; a new state needs a new column and a new branch
      // here.
      const bool expected = s == 0 ? c.open : s == 1 ? c.locked : s == 2 ? c.quotation : s == 3 ? c.custom : c.customLocked;
      EXPECT_EQ(view->CanHitItem(c.id), expected) << c.id << " state " << s;
    }
    // Only the lock matters here: in the quotation state the document may still be changed.
    EXPECT_EQ(view->MayDocumentBeChanged(), states[s].locked == 0);
  }
}

TEST_F(Views, TheSheetsPagesFollowTheProductAndHeadOffice) {
  struct Case {
    int product;
    bool headOffice;
    std::vector<std::string> resources;
  };
  const Case cases[] = {
      {9, false, {"ANN_Tab1", "ANN_Tab2", "ANN_Tab3"}},
      {8, true, {"ANN_Tab1", "ANN_Tab2", "ANN_Tab3", "ANN_HeadOffice"}},
      {11, false, {"ANN_SSExpressTab", "ANN_SSContractTab"}},
      {11, true, {"ANN_SSExpressTab", "ANN_SSContractTab", "ANN_SSHeadOffice"}},
  };
  for (const Case& c : cases) {
    // The view is made on the first pass only, so later passes switch head office and product
    // under the same view. The plan must therefore be worked out from the current values at each
    // call.
    info_.m_bHeadOffice = c.headOffice;
    if (!view) MakeView(c.product, c.headOffice);
    doc->PokeInt(allsym::ProductType, c.product);
    std::vector<std::string> got;
    for (const GANView::PagePlan& p : view->PlanPages()) got.push_back(p.resource);
    EXPECT_EQ(got, c.resources) << c.product << " " << c.headOffice;
  }
  // A product without a sheet gives an empty plan, not a default set of pages.
  doc->PokeInt(allsym::ProductType, 12);
  EXPECT_TRUE(view->PlanPages().empty());
}

// A quotation from the back office (no proposal id, not yet calculated) whose first editor is cancelled stays in
// its view, unchanged: only a new proposal's cancelled editor takes its window with it. (This fixture loads no
// rates, so the quotation is not calculated here; on the desktop it shows calculated.)
TEST_F(Views, AQuotationsCancelledFirstEditorLeavesItsViewShown) {
  MakeView(9);
  // A viewed quotation: read-only, so a close would take its window unasked.
  doc->PokeInt(ansym::ProposalCameCentralDatabase, 1);
  doc->PokeInt(ansym::ReadOnlyProposal, 1);
  // Cleared so that the last check can tell whether the cancelled editor touched the document.
  doc->SetModifiedFlag(false);
  // Kept apart from the view, so the window itself can be tested even if the view were to let go
  // of it.
  const HWND shown = view->HWindow;
  // The case is about a proposal not yet calculated, so the test stops if that does not hold.
  ASSERT_FALSE(view->IsCalculated());
  view->onSheet = [](TDialog&) { return IDCANCEL; };
  view->CMEdit();
  // Lets a close that was merely posted take effect before the window is looked at.
  app.PumpWaitingMessages();
  ASSERT_TRUE(::IsWindow(shown));
  EXPECT_EQ(view->HWindow, shown);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(Views, TheSheetOpensWithItsTitledPagesAndLumpSumsOnlyGraysTheSecond) {
  MakeView(9);
  for (int lumpSumsOnly : {0, 1}) {
    doc->PokeInt(ansym::LumpSumsOnly, lumpSumsOnly);
    std::vector<std::string> titles;
    std::vector<bool> enabled;
    // Stands in for running the sheet: it looks at the pages and returns Cancel. It holds this
    // pass's lists by reference, so it is set anew on each pass.
    view->onSheet = [&](TDialog& dialog) {
      auto& sheet = dynamic_cast<GANAdvancedProperty&>(dialog);
      EXPECT_EQ(view->GetSheet(), &sheet);
      EXPECT_EQ(sheet.GetSheetCaption(), "Non-Registered Annuity");
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        titles.push_back(sheet.GetTabTitle(i));
        enabled.push_back(sheet.IsTabEnabled(i));
      }
      return IDCANCEL;
    };
    EXPECT_EQ(view->ExecAdvancedDialog(), IDCANCEL);
    // The view knows its sheet only while the sheet runs; the pointer is null again once
    // ExecAdvancedDialog returns.
    EXPECT_EQ(view->GetSheet(), nullptr);
    EXPECT_EQ(titles, (std::vector<std::string>{"&Express", "&Additional Information **", "&Policy"}));
    // With lump sums only, the second tab is still there but cannot be chosen.
    EXPECT_EQ(enabled, (std::vector<bool>{true, lumpSumsOnly == 0, true}));
  }
  // The values a page remembers before a change were saved when the sheet opened.
  EXPECT_EQ(doc->PeekInt(ansym::SourceOfFundsBeforeTheChange), doc->PeekInt(ansym::Source));
  EXPECT_EQ(doc->PeekInt(ansym::ProvinceBeforeTheChange), doc->PeekInt(ansym::Province));
}

TEST_F(FrenchViews, TheSheetsTabsAreInFrench) {
  // Product 8 with head office has the fourth page, so all four tab titles are covered.
  MakeView(8, true);
  std::vector<std::string> titles;
  view->onSheet = [&](TDialog& dialog) {
    auto& sheet = dynamic_cast<GANAdvancedProperty&>(dialog);
    for (int i = 0; i < sheet.GetPageCount(); ++i) titles.push_back(sheet.GetTabTitle(i));
    return IDCANCEL;
  };
  view->ExecAdvancedDialog();
  // Fatal, as the lines below index four titles.
  ASSERT_EQ(titles.size(), 4u);
  EXPECT_EQ(titles[1], "Renseignements &additionnels **");
  EXPECT_EQ(titles[2], "&Police");
  // The text ids do not run in tab order: the second tab takes 13220 and the third 13219.
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(titles[i], Text(std::vector<int>{13218, 13220, 13219, 13221}[i]));
}

TEST_F(Views, AQuotationIsSavedOnlyWhenTheDesktopSaysSo) {
  MakeView(9);
  for (const LRESULT answer : {LRESULT{0}, GANView::kQuotationSaved}) {
    doc->PokeInt(ansym::ProposalCameCentralDatabase, 1);
    doc->SetModifiedFlag(true);
    // What the view gets back when it sends the quotation to the frame.
    view->frameAnswer = answer;
    const bool saved = view->SaveQuotation();
    // Only kQuotationSaved counts as saved: the quotation flag and the modified flag are then both
    // cleared. On any other answer, here 0, both stay, so the quotation can still be saved later.
    EXPECT_EQ(saved, answer == GANView::kQuotationSaved);
    EXPECT_EQ(doc->PeekInt(ansym::ProposalCameCentralDatabase), saved ? 0 : 1);
    EXPECT_EQ(doc->IsModified(), !saved);
  }
}

TEST_F(Views, ClosingAModifiedQuotationAsksAndCancelKeepsIt) {
  MakeView(9);
  doc->PokeString(ansym::BackOfficeQuotationReference, "Q-1234");
  struct Case {
    int answer;
    LRESULT frame;
    int result;
    int sends;
  };
  // IDNO tells the caller it may close with nothing more to save. It comes back after No, and also
  // after a Yes that was saved; a Yes that the frame did not confirm turns into Cancel, so the
  // changes stay open.
  const Case cases[] = {{IDCANCEL, 0, IDCANCEL, 0}, {IDNO, 0, IDNO, 0}, {IDYES, GANView::kQuotationSaved, IDNO, 1},
                        {IDYES, 0, IDCANCEL, 1}};
  for (const Case& c : cases) {
    // Set on each pass, because the saved case clears it and the case after it needs a quotation
    // again.
    doc->PokeInt(ansym::ProposalCameCentralDatabase, 1);
    view->frameAnswer = c.frame;
    view->quotationSends = 0;
    // The boxes of the previous pass go first, so that entry 0 below is the question of this one.
    pln::HeadlessBoxes().Clear();
    pln::HeadlessBoxes().Script({c.answer});
    EXPECT_EQ(view->ExecCanClose(), c.result) << c.answer;
    EXPECT_EQ(view->quotationSends, c.sends);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Quotation Q-1234 has been modified.  Save before exiting?");
    EXPECT_EQ(Boxes()[0].caption, "SH0010 Question");
  }
}

TEST_F(Views, AViewedQuotationClosesWithoutAQuestionAndSendsNothing) {
  MakeView(9);
  doc->PokeInt(ansym::ProposalCameCentralDatabase, 1);
  doc->PokeInt(ansym::ReadOnlyProposal, 1);
  view->frameAnswer = GANView::kQuotationSaved;
  view->quotationSends = 0;
  pln::HeadlessBoxes().Clear();
  // Yes is scripted and the frame would accept, so a question put by mistake would show up as a
  // sending as well as a box.
  pln::HeadlessBoxes().Script({IDYES});
  EXPECT_EQ(view->ExecCanClose(), IDNO);
  EXPECT_EQ(view->quotationSends, 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Views, PrintingAQuotationSavesItUnlessAbortedOrLocked) {
  MakeView(9);
  struct Case {
    int quotation, locked;
    bool aborted;
    int sends;
  };
  // A sending needs all three: a quotation, not locked, and a print that was not aborted. Each of
  // the last three cases fails one of these.
  for (const Case& c : {Case{1, 0, false, 1}, Case{1, 0, true, 0}, Case{1, 1, false, 0}, Case{0, 0, false, 0}}) {
    doc->PokeInt(ansym::ProposalCameCentralDatabase, c.quotation);
    doc->PokeInt(ansym::ReadOnlyProposal, c.locked);
    view->aborted = c.aborted;
    // The counter adds up over the view's life, so it starts from 0 for each print.
    view->quotationSends = 0;
    view->CMPrint();
    EXPECT_EQ(view->quotationSends, c.sends) << c.quotation << c.locked << c.aborted;
  }
}

TEST_F(Views, AnUnknownProducerGetsTheDefaultAnnuityPreferences) {
  MakeView(9);
  doc->PokeLong(ansym::ProducerNumberProposal, 999999);
  // These values differ from the defaults, so 8, 100000 and 0.4 below can only have been written
  // by the call.
  doc->PokeInt(allsym::PreferredRegistrationProvince, 3);
  doc->PokeDouble(allsym::PreferredPremiumAmount, 5.0);
  doc->PokeDouble(allsym::PreferredReductionPercentage, 0.9);
  view->AgentNotFound();
  EXPECT_EQ(doc->PeekInt(allsym::PreferredRegistrationProvince), 8);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(allsym::PreferredPremiumAmount), 100000.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(allsym::PreferredReductionPercentage), 0.4);
  EXPECT_EQ(doc->PeekInt(allsym::PreferredIntegrationAge), 65);
  EXPECT_EQ(doc->PeekInt(allsym::PreferredPlan), 1);
}

TEST_F(Views, AKnownProducerKeepsItsPreferences) {
  MakeView(9);
  WithProducer(doc);
  GANRec* rec = doc->GetAN();
  rec->UpdatePropAgent();
  // An index of 0 or more means that the session knows this producer; without that the test would
  // be about the unknown one.
  ASSERT_GE(Session()->DoesAgentExist(std::to_string(doc->PeekLong(ansym::ProducerNumberProposal)).c_str()), 0);
  doc->PokeInt(allsym::PreferredRegistrationProvince, 3);
  // Called although the producer is known: the method looks for itself and leaves the preference
  // of 3 alone, where an unknown producer would get 8.
  view->AgentNotFound();
  EXPECT_EQ(doc->PeekInt(allsym::PreferredRegistrationProvince), 3);
}

TEST_F(Views, TheInstallmentRefundsGuaranteeFiguresGoToTheQuotation) {
  MakeView(9);
  GANRec* rec = doc->GetAN();
  DRec* result = rec->GetTmpResult();
  HVector years = VecCreate(2, 0, 0), months = VecCreate(2, 0, 0);
  // The fractions show that the figures are cut, not rounded: 12.9 becomes 12, where rounding
  // would give 13.
  VecLLSetValI(years, 0, 12.9);
  VecLLSetValI(months, 0, 7.2);
  result->PokeVector(ansym::EngineGuarYears, years);
  result->PokeVector(ansym::EngineGuarMonths, months);
  // The figures are saved into the record's results before the view is asked for them.
  rec->SaveResults();
  // The test made both vectors and destroys them itself, after the results are saved.
  VecDestroy(years);
  VecDestroy(months);
  for (int ir : {0, 1}) {
    // An impossible number of years as a marker: without the installment refund it must still be
    // -1 afterwards.
    doc->PokeInt(ansym::AQIGuarYears, -1);
    doc->PokeInt(ansym::InstallmentRefund, ir);
    view->SetGuarPerVarsForAQI();
    EXPECT_EQ(doc->PeekInt(ansym::AQIGuarYears), ir ? 12 : -1);
    if (ir) {
      EXPECT_EQ(doc->PeekInt(ansym::AQIGuarMonths), 7);
    }
  }
}

TEST_F(Views, TheReportListKeepsTheAvailableReportsAndClampsTheCurrentOne) {
  MakeView(9);
  struct Case {
    std::vector<long> chosen;
    int finalQuote, current;
    std::vector<long> list;
    int last, clamped;
  };
  // Report 186 drops out of the first list but stays in the second, where the quotation is final.
  // Position 4 is pulled back to the last index, 1, and -3 up to 0. An empty list has last index
  // -1, yet the current position is 0.
  const Case cases[] = {
      {{172, 180, 183, 186, 175}, 0, 4, {172, 175}, 1, 1},
      {{172, 186}, 1, -3, {172, 186}, 1, 0},
      {{180, 185}, 0, 2, {}, -1, 0},
  };
  for (const Case& c : cases) {
    GTool::WriteIdList(*doc, allsym::ChosenReports, c.chosen);
    doc->PokeInt(ansym::FinalQuotation, c.finalQuote);
    // Set before the list is built, because building it is what brings the position into range.
    view->SetCurrentDoc(c.current);
    view->CreateDocList();
    EXPECT_EQ(view->GetDocList(), c.list);
    EXPECT_EQ(view->GetLastDoc(), c.last);
    EXPECT_EQ(view->GetCurrentDoc(), c.clamped);
  }
}

TEST_F(Views, TheQuotationCommandsSwapInQuotationMode) {
  MakeView(9);
  // Records what a command handler asks for. It starts as disabled, so a handler that does not
  // call Enable reads as disabled.
  struct Probe : TCommandEnabler {
    Probe() : TCommandEnabler(0) {}
    bool enabled = false;
    void Enable(bool on) override { enabled = on; }
    void SetText(LPCSTR) override {}
    void SetCheck(int) override {}
  };
  for (int quotation : {0, 1}) {
    doc->PokeInt(ansym::ProposalCameCentralDatabase, quotation);
    Probe open, save, saveQuotation;
    view->CMOpenAgentEnable(open);
    view->CMSaveQuotationEnable(saveQuotation);
    view->CMFileSaveEnable(save);
    EXPECT_EQ(open.enabled, quotation == 0);
    EXPECT_EQ(saveQuotation.enabled, quotation == 1);
    // The ordinary save is checked in quotation mode alone, where it must be off; outside it this
    // test makes no claim.
    if (quotation) {
      EXPECT_FALSE(save.enabled);
    }
  }
}
