// The head-office tab's copies and the report selection tab's defaults and summary ages, offscreen.
#include <gtest/gtest.h>

#include "LFScreens.h"
#include "lfsym.h"

namespace {
class LFPages : public LFScreens {
 protected:
  std::unique_ptr<GLFReportSelDialog> ReportTab() {
    auto page = std::make_unique<GLFReportSelDialog>(main, view, "LF_TAB_REPORTS", false);
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    return page;
  }
};
}  // namespace

TEST_F(LFPages, AHeadOfficeChangeCopiesTheDividendRatesOnlyWhileDividendsAreShown) {
  MakeView();
  auto page = MakeDialog<GLFProposalDialog>("LF_TAB_HEADOFFICE");
  for (const int shown : {0, 1}) {
    doc->PokeInt(lfsym::DividendsShown, shown);
    doc->PokeDouble(lfsym::ProposalField16174, 0.25);
    doc->PokeDouble(lfsym::ProposalField16175, 3);
    doc->PokeDouble(lfsym::ProposalField16176, 0.5);
    for (int id : {lfsym::ProposalField17142, lfsym::ProposalField17143, lfsym::ProposalField17144}) doc->PokeDouble(id, 0);
    page->CopyHeadOffice();
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::ProposalField17142), shown ? 0.25 : 0.0);
    EXPECT_EQ(doc->PeekInt(lfsym::ProposalField17143), shown ? 3 : 0);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::ProposalField17144), shown ? 0.5 : 0.0);
  }
}

TEST_F(LFPages, TheReportTabOpensOnItsDefaultsAndHidesTheProducerButton) {
  MakeView();
  struct Case {
    int client, print, clientShown, printShown;
  };
  for (const Case c : {Case{4, 2, 1, 1}, Case{2, 5, 2, 5}, Case{0, 10, 1, 10}, Case{3, 11, 3, 1}}) {
    doc->PokeInt(lfsym::ClientForm, c.client);
    doc->PokeInt(lfsym::PrintChoice, c.print);
    auto page = ReportTab();
    EXPECT_EQ(doc->PeekInt(lfsym::ClientForm), c.clientShown) << c.client;
    EXPECT_EQ(doc->PeekInt(lfsym::PrintChoice), c.printShown) << c.print;
    // Each list offers its three choices and shows the one the proposal holds.
    for (const auto& [id, shown] : {std::pair{lfsym::ClientForm, c.clientShown}, std::pair{lfsym::PrintChoice, c.printShown}}) {
      HWND list = ::GetDlgItem(page->HWindow, id);
      ASSERT_NE(list, nullptr) << id;
      EXPECT_EQ(::SendMessageA(list, CB_GETCOUNT, 0, 0), 3) << id;
      const LRESULT at = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
      ASSERT_NE(at, CB_ERR) << id;
      char text[16] = {};
      ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
      EXPECT_EQ(std::string(text), std::to_string(shown)) << id;
    }
    HWND button = ::GetDlgItem(page->HWindow, lfsym::SaveAsProducerPreferences);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(::IsWindowVisible(button));
    page->Destroy();
  }
}

// The ziruruvition prints in the session's language: the tab offers no report language of the proposal (its
// buttons and their frame are in the template, hidden), and the duration and summary years stay offered.
TEST_F(LFPages, TheReportTabOffersNoReportLanguageOfItsOwn) {
  MakeView();
  auto page = ReportTab();
  for (int id : {1183, 1184, 1185}) {
    HWND control = ::GetDlgItem(page->HWindow, id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_EQ(::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE, 0) << id;
  }
  for (int id : {lfsym::ReportDuration, lfsym::SummaryYear1, lfsym::PrintChoice}) {
    HWND control = ::GetDlgItem(page->HWindow, id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_NE(::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE, 0) << id;
  }
  page->Destroy();
}

TEST_F(LFPages, ASummaryYearShowsTheBaseInsuredsAgeThatYear) {
  MakeView();
  AddPerson({.base = 1, .owner = 1, .age = 35});
  auto page = ReportTab();
  ASSERT_EQ(doc->GetAgeBaseInsured(), 35);
  EXPECT_EQ(page->SummaryAge(10), 45);
  EXPECT_EQ(page->SummaryAge(0), 0);
  DDialogContext* year = page->GetContext(lfsym::SummaryYear2);
  ASSERT_NE(year, nullptr);
  page->PokeInt(lfsym::SummaryYear2, 10);
  page->ControlChange(*year);
  EXPECT_EQ(doc->PeekInt(lfsym::SummaryAge2), 45);
  page->PokeInt(lfsym::SummaryYear2, 0);
  page->ControlChange(*year);
  EXPECT_EQ(doc->PeekInt(lfsym::SummaryAge2), 0);
}
