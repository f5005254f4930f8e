// The retirement-income-fund view offscreen over a real proposal: page jumps, report sections, hit areas and
// the section buttons, the report list, the sheet's four pages in both languages.
#include <gtest/gtest.h>

#include "AppConfig.h"
#include "DRecSet.h"
#include "DRectReport.h"
#include "ReportCache.h"
#include "DReportWindow.h"
#include "RFScreens.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GControlDocument.h"

namespace {

class Views : public RFScreens {};
class FrenchViews : public RFScreensFrench {};

}  // namespace

TEST_F(Views, PageTwoOfEachTemplateJumpsToTheChosenSectionAndItsLastPageBack) {
  MakeView();
  struct Case {
    const char* report;
    int chosen, page, next;
  };
  const Case cases[] = {
      {"rep111.rpt", rfsym::AllSections, 2, 3},       {"REP111.FRC", rfsym::SectionButton20128, 2, 24},
      {"rep111.frc", rfsym::SectionButton20129, 2, 28}, {"rep111.rpt", rfsym::SectionButton20130, 2, 30},
      {"rep111.rpt", rfsym::SectionButton20131, 2, 39}, {"rep111.rpt", rfsym::SectionButton20133, 2, 48},
      {"rep111.rpt", 0, 2, 2},                          {"rep111.rpt", rfsym::AllSections, 27, 28},
      {"rep111.rpt", rfsym::SectionButton20128, 27, 2}, {"rep111.rpt", rfsym::AllSections, 47, 48},
      {"rep111.rpt", rfsym::AllSections, 1, 0},         {"rep112.rpt", rfsym::SectionButton20137, 2, 29},
      {"REP112.RPT", rfsym::SectionButton20138, 2, 34}, {"rep112.frc", 0, 2, 2},
      {"rep112.rpt", rfsym::AllSections, 33, 34},       {"rep112.rpt", rfsym::SectionButton20134, 9, 2},
      {"Rep111.rpt", rfsym::AllSections, 2, 0},         {"rep101.rpt", rfsym::AllSections, 2, 0},
  };
  for (const Case& c : cases) {
    view->ChooseSection(c.chosen);
    EXPECT_EQ(view->WhatIsNextPage(c.report, c.page), c.next) << c.report << " " << c.chosen << " " << c.page;
  }
  // The template's folder does not count.
  view->ChooseSection(rfsym::SectionButton20135);
  EXPECT_EQ(view->WhatIsNextPage("/run/reports/REP112.RPT", 2), 12);
}

TEST_F(Views, PageTwoAndEachSectionsLastPageFollowThePlanOfTheTemplateShown) {
  MakeView();
  DReportWindow* window = view->GetReportWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetReport(), nullptr);
  // The installation's template over the new proposal, uncalculated: every section on one page, values 4,
  // December 31 5, withdrawals 6, maturities 7, acknowledgement 8.
  DRectReport* report = window->GetReport();
  if (!CReportCache::GetInstance()) CReportCache::Init(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH));
  ASSERT_EQ(report->Compile("REP111.RPT"), 1);
  report->Initialize(nullptr);
  report->Build(nullptr, 0);
  ASSERT_EQ(report->GetPages()->NumPages(), 8);
  struct Case {
    const char* report;
    int chosen, page, next;
  };
  const Case cases[] = {
      {"REP111.RPT", rfsym::AllSections, 2, 3},        {"REP111.RPT", rfsym::SectionButton20128, 2, 4},
      {"rep111.rpt", rfsym::SectionButton20129, 2, 5}, {"REP111.RPT", rfsym::SectionButton20130, 2, 6},
      {"REP111.RPT", rfsym::SectionButton20131, 2, 7}, {"REP111.RPT", rfsym::SectionButton20133, 2, 8},
      {"REP111.RPT", 0, 2, 2},                         {"REP111.RPT", rfsym::SectionButton20128, 4, 2},
      {"REP111.RPT", rfsym::AllSections, 4, 5},        {"REP111.RPT", rfsym::SectionButton20131, 7, 2},
      {"REP111.RPT", rfsym::AllSections, 8, 0},        {"REP111.RPT", rfsym::SectionButton20128, 27, 0},
      // Another template than the one shown keeps its fixed pages.
      {"REP112.RPT", rfsym::SectionButton20135, 2, 12}, {"REP111.FRC", rfsym::SectionButton20129, 2, 28},
  };
  for (const Case& c : cases) {
    view->ChooseSection(c.chosen);
    EXPECT_EQ(view->WhatIsNextPage(c.report, c.page), c.next) << c.report << " " << c.chosen << " " << c.page;
  }
}

TEST_F(Views, TheSectionButtonsAreOneRadioGroup) {
  MakeView();
  const std::vector<int>& buttons = GRFView::SectionButtons();
  ASSERT_EQ(buttons.size(), 11u);
  for (int hit : {rfsym::SectionButton20137, rfsym::AllSections}) {
    view->ChooseSection(hit);
    for (int b : buttons) EXPECT_EQ(doc->PeekInt(b), b == hit ? 1 : 0) << hit << " " << b;
  }
}

TEST_F(Views, EachReportSetsItsOneSection) {
  MakeView();
  struct Case {
    int report, section;
  };
  for (const Case& c : {Case{187, rfsym::ReportSection20062}, Case{188, rfsym::ReportSection20065},
                        Case{190, rfsym::ReportSection20063}, Case{191, rfsym::ReportSection20077},
                        Case{192, rfsym::ReportSection20080}, Case{189, 0}, Case{300, 0}}) {
    for (int id = rfsym::ReportSection20062; id <= rfsym::ReportSection20080; ++id) doc->PokeInt(id, 1);
    view->SetReportSections(c.report, 0);
    for (int id = rfsym::ReportSection20062; id <= rfsym::ReportSection20080; ++id)
      EXPECT_EQ(doc->PeekInt(id), id == c.section ? 1 : 0) << c.report << " " << id;
  }
}

TEST_F(Views, ALockedProposalKeepsOnlyTheSectionButtonsClickable) {
  MakeView();
  struct Case {
    int id;
    bool unlocked, locked;
  };
  const Case cases[] = {{allsym::FirstName, true, false},           {allsym::LastName, true, false},
                        {rfsym::ClientDesignedWithdrawalShare, true, false}, {rfsym::AllSections, true, true},
                        {rfsym::SectionButton20138, true, true},    {rfsym::AmountInvested, false, false}};
  for (const bool locked : {false, true}) {
    doc->PokeInt(rfsym::ProposalLocked, locked ? 1 : 0);
    for (const Case& c : cases) EXPECT_EQ(view->CanHitItem(c.id), locked ? c.locked : c.unlocked) << c.id << " " << locked;
    EXPECT_EQ(view->MayDocumentBeChanged(), !locked);
  }
}

TEST_F(Views, TheReportListHoldsTheAvailableReportsAndClampsItsIndex) {
  MakeView();
  doc->PokeLong(allsym::ChosenReports, 999999);  // no such report
  view->CreateDocList();
  EXPECT_TRUE(view->GetDocList().empty());
  EXPECT_EQ(view->GetLastDoc(), -1);
  EXPECT_EQ(view->GetCurrentDoc(), 0);
  doc->PokeLong(allsym::ChosenReports, 188);
  view->CreateDocList();
  EXPECT_EQ(view->GetDocList(), std::vector<long>{188});
  EXPECT_EQ(view->GetLastDoc(), 0);
  // The line's reports print the line's template, in the session's language.
  EXPECT_EQ(view->LanguageTemplate(188), "REP111.RPT");
  EXPECT_EQ(view->LanguageTemplate(187), "REP112.RPT");
  EXPECT_EQ(view->LanguageTemplate(171), "171.RPT");
}

// Before a page opens: expired rate files of the day are reported unless the line's flag silences it; a locked
// proposal checks nothing, and expired proposal rates stop the check before the files.
TEST_F(Views, TheRateCheckReportsExpiredRateFilesOfTheDay) {
  MakeView();
  GControlDocument* control = Control();
  const struct {
    int filesValid, silenced, locked;
    bool shown;
  } cases[] = {{1, 0, 0, false}, {0, 0, 0, true}, {0, 1, 0, false}, {0, 0, 1, false}};
  for (const auto& c : cases) {
    control->PokeInt(allsym::RateFilesValid, c.filesValid);
    control->PokeInt(allsym::IncomeFundRateFilesValid, c.silenced);
    doc->PokeInt(rfsym::ProposalLocked, c.locked);
    pln::HeadlessBoxes().Clear();
    view->GetRates();
    ASSERT_TRUE(doc->IsRateValid());
    EXPECT_EQ(Boxes().size(), c.shown ? 1u : 0u) << c.filesValid << c.silenced << c.locked;
  }
}

namespace {

// The sheet's caption and tabs as the view opens it; Cancel leaves the proposal's lists as stored.
void ExpectSheet(TestRFView* view, const char* caption, const std::vector<std::string>& tabs) {
  bool seen = false;
  view->onSheet = [&](TDialog& dialog) {
    auto& sheet = dynamic_cast<GRFAdvancedProperty&>(dialog);
    EXPECT_TRUE(sheet.Create());
    char text[128] = "";
    ::GetWindowTextA(sheet.HWindow, text, sizeof text);
    EXPECT_STREQ(text, caption);
    EXPECT_EQ(sheet.GetPageCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sheet.GetTabTitle(i), tabs[static_cast<size_t>(i)]) << i;
    EXPECT_NE(dynamic_cast<GRFFundsDialog*>(sheet.GetOwnedPage(2)), nullptr);
    EXPECT_NE(dynamic_cast<GRFIncomeDetailsDialog*>(sheet.GetOwnedPage(3)), nullptr);
    seen = true;
    sheet.Destroy();
    return IDCANCEL;
  };
  EXPECT_EQ(view->ExecAdvancedDialog(), IDCANCEL);
  EXPECT_TRUE(seen);
}

}  // namespace

TEST_F(Views, TheSheetHasItsFourPagesAndItsCaption) {
  MakeView();
  ExpectSheet(view, "Retirement Income Plans",
              {"&Client Information", "&Proposal", "&Premium and Funds", "&Income Details"});
}

TEST_F(FrenchViews, TheSheetHasItsFourPagesAndItsCaptionInFrench) {
  MakeView();
  ExpectSheet(view, "R\xE9gimes de revenu de retraite",
              {"&Informations sur le client", "&Proposition", "&Prime et fonds", "&D\xE9tails du revenu"});
}

// The proposal's form picks the editor: the express page for 2, the sheet for 3, and another form is edited,
// and kept, as a comprehensive one. The express page's "Comprehensive Mode" keeps its entries and the sheet
// follows.
TEST_F(Views, TheFormPicksTheEditorAndTheExpressPageLeadsToTheSheet) {
  MakeView();
  std::vector<int> pages;
  view->onSheet = [&](TDialog& dialog) {
    auto& sheet = dynamic_cast<GRFAdvancedProperty&>(dialog);
    pages.push_back(sheet.GetPageCount());
    return IDCANCEL;
  };
  const struct {
    int form, pages, kept;
  } cases[] = {{2, 1, 2}, {3, 4, 3}, {1, 4, 3}, {0, 4, 3}};
  for (const auto& c : cases) {
    pages.clear();
    doc->PokeInt(rfsym::ProposalMode, c.form);
    view->CMEdit();
    EXPECT_EQ(pages, std::vector<int>{c.pages}) << c.form;
    EXPECT_EQ(doc->PeekInt(rfsym::ProposalMode), c.kept) << c.form;
  }
  // From the express page: its entries taken as by OK, the express fund is the proposal's and the sheet opens
  // on it.
  doc->PokeInt(rfsym::ProposalMode, 2);
  doc->PokeDouble(rfsym::AmountInvested, 100000.0);
  pages.clear();
  view->onSheet = [&](TDialog& dialog) {
    auto& sheet = dynamic_cast<GRFAdvancedProperty&>(dialog);
    pages.push_back(sheet.GetPageCount());
    if (sheet.GetPageCount() != 1) return IDCANCEL;
    EXPECT_TRUE(sheet.Create());
    auto* express = dynamic_cast<GRFExpressProposalDialog*>(sheet.GetOwnedPage(0));
    EXPECT_NE(express, nullptr);
    if (!express) return IDCANCEL;
    express->PokeString(rfsym::OwnersLastName, "Lachance");
    express->PokeJulian(rfsym::FirstPaymentDate, TJulian(Date(2026, 12, 1)));
    express->PokeInt(rfsym::TypeOfFund, 1);
    express->PokeInt(rfsym::InitialTermInYears, 5);
    express->PokeDouble(rfsym::InitialRate, 0.035);
    express->PokeDouble(rfsym::SubsequentRate, 0.03);
    if (express->HWindow) express->TransferAllToControls();
    pln::HeadlessBoxes().Clear();
    express->CmComprehensiveMode();
    EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
    EXPECT_TRUE(sheet.IsClosing());
    // The one fund's rates became the policy's average rates.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(rfsym::AverageInitialRate), 0.035);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(rfsym::AverageSubsequentRate), 0.03);
    return sheet.IsClosing() ? IDOK : IDCANCEL;
  };
  view->CMEdit();
  EXPECT_EQ(pages, (std::vector<int>{1, 4}));
  EXPECT_EQ(doc->PeekInt(rfsym::ProposalMode), 3);
  EXPECT_EQ(doc->GetRF()->GetFunds()->GetRecordCount(), 1);
}

// A new express proposal's one fund starts with a new fund's type, shown in its list: the guaranteed interest
// account for a term product, the bond fund for a segregated one; a stored fund keeps its own type.
TEST_F(Views, ANewExpressFundShowsTheTypeANewFundStartsWith) {
  const struct {
    int product, stored, type;
    const char* text;
  } cases[] = {{1, 0, 1, "Guaranteed interest account"}, {2, 0, 5, "Bond fund"}, {1, 4, 4, "Daily interest account"}};
  for (const auto& c : cases) {
    if (view && view->HWindow) view->Destroy();
    view = nullptr;
    MakeView();
    doc->PokeInt(rfsym::Product, c.product);
    doc->PokeInt(rfsym::ProposalMode, 2);
    GRFRec* rec = doc->GetRF();
    rec->GetFunds()->Zap();
    if (c.stored) AddFund(rec, c.stored, 100000.0, 0.04, 0.035);
    rec->SaveProposalRec();
    int type = -1;
    std::string shown;
    view->onSheet = [&](TDialog& dialog) {
      GRFExpressProposalDialog* express = ExpressPage(dialog);
      if (!express) return IDCANCEL;
      type = express->PeekInt(rfsym::TypeOfFund);
      char text[128] = {};
      ::GetWindowTextA(GetDlgItem(express->HWindow, rfsym::TypeOfFund), text, sizeof text);
      shown = text;
      return IDCANCEL;
    };
    view->CMEdit();
    EXPECT_EQ(type, c.type) << c.product << "/" << c.stored;
    EXPECT_EQ(shown, c.text) << c.product << "/" << c.stored;
  }
}

// A projection the engine refuses (a fund of no known type) is reported and leaves the proposal uncalculated.
TEST_F(Views, AProjectionTheEngineRefusesIsReportedAndNothingEscapes) {
  MakeView();
  AddFund(doc->GetRF(), 0, 100000.0);
  view->m_bCalcPrompt = false;
  pln::HeadlessBoxes().Clear();
  EXPECT_NO_THROW(view->CMCalculateForce());
  EXPECT_FALSE(view->IsCalculated());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("could not be calculated"), std::string::npos) << Boxes()[0].text;
}

// A product of another kind chosen on the express page gives its fund the type and term a new fund of that
// product starts with (a segregated fund's guarantee term shown as the page's term), and the proposal goes on to
// the comprehensive sheet, which closes with OK on what the page made.
TEST_F(Views, AnExpressProductChangeGivesTheFundANewFundsTypeAndTermAndTheSheetTakesIt) {
  const struct {
    int from, to, type, years, guarantee;
    const char* text;
    bool termRates;  // the term rates' boxes and labels shown
  } cases[] = {{1, 2, 5, 99, 99, "Bond fund", false}, {2, 1, 1, 5, 99, "Guaranteed interest account", true},
               {1, 5, 5, 99, 99, "Bond fund", false}};
  for (const auto& c : cases) {
    if (view && view->HWindow) view->Destroy();
    view = nullptr;
    MakeView();
    doc->PokeInt(rfsym::Product, c.from);
    doc->PokeInt(rfsym::ProductAccepted, c.from);
    doc->PokeInt(rfsym::ProposalMode, 2);
    doc->GetRF()->GetFunds()->Zap();
    doc->GetRF()->SaveProposalRec();
    std::vector<int> pages;
    std::string shown, term, refused;
    int type = -1, years = -1, guarantee = -1;
    std::vector<bool> rateShown;
    view->onSheet = [&](TDialog& dialog) {
      auto& sheet = dynamic_cast<GRFAdvancedProperty&>(dialog);
      pages.push_back(sheet.GetPageCount());
      pln::HeadlessBoxes().Clear();
      if (sheet.GetPageCount() != 1) {
        // The comprehensive sheet's OK, on nothing but what the express page left.
        sheet.CmOk();
        if (!Boxes().empty()) refused = Boxes().front().text;
        return sheet.IsClosing() ? IDOK : IDCANCEL;
      }
      GRFExpressProposalDialog* express = ExpressPage(dialog);
      if (!express) return IDCANCEL;
      express->PokeString(rfsym::OwnersLastName, "Lachance");
      express->PokeString(rfsym::OwnersFirstName, "Odile");
      express->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(1958, 4, 12)));
      express->PokeInt(rfsym::Product, c.to);
      express->TransferAllToControls();
      Changed(*express, rfsym::Product);
      type = express->PeekInt(rfsym::TypeOfFund);
      years = express->PeekInt(rfsym::InitialTermInYears);
      guarantee = express->PeekInt(rfsym::GuaranteeTermInYears);
      char text[128] = {};
      ::GetWindowTextA(GetDlgItem(express->HWindow, rfsym::TypeOfFund), text, sizeof text);
      shown = text;
      ::GetWindowTextA(GetDlgItem(express->HWindow, rfsym::InitialTermInYears), text, sizeof text);
      term = text;
      // Only a term fund's rates are the term rates: another fund's are not shown in their boxes.
      for (int id : {rfsym::InitialRate, rfsym::SubsequentRate}) {
        HWND box = GetDlgItem(express->HWindow, id);
        for (HWND w : {box, box ? ::GetWindow(box, GW_HWNDPREV) : nullptr})
          rateShown.push_back(w && (::GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0);
      }
      // A segregated fund's term typed on the page is its guarantee term.
      if (GRFDocument::IsASegregatedFund(c.to)) {
        express->PokeInt(rfsym::InitialTermInYears, 10);
        Changed(*express, rfsym::InitialTermInYears);
      }
      express->CmComprehensiveMode();
      if (!Boxes().empty()) refused = Boxes().front().text;
      return sheet.IsClosing() ? IDOK : IDCANCEL;
    };
    view->CMEdit();
    const std::string at = std::to_string(c.from) + " to " + std::to_string(c.to);
    EXPECT_EQ(type, c.type) << at;
    EXPECT_EQ(shown, c.text) << at;
    EXPECT_EQ(years, c.years) << at;
    EXPECT_EQ(term, std::to_string(c.years)) << at;
    EXPECT_EQ(rateShown, std::vector<bool>(4, c.termRates)) << at;
    if (GRFDocument::IsASegregatedFund(c.to)) {
      EXPECT_EQ(guarantee, c.guarantee) << at;
    }
    EXPECT_EQ(refused, "") << at;
    EXPECT_EQ(pages, (std::vector<int>{1, 4})) << at;
    ASSERT_EQ(doc->GetRF()->GetFunds()->GetRecordCount(), 1) << at;
    DRecSet* funds = doc->GetRF()->GetFunds();
    funds->GoTop();
    EXPECT_EQ(funds->PeekInt(rfsym::TypeOfFund), c.type) << at;
    if (GRFDocument::IsASegregatedFund(c.to)) {
      EXPECT_EQ(funds->PeekInt(rfsym::GuaranteeTermInYears), 10) << at;
    }
  }
}
