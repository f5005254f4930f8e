// The view base offscreen: the report from the chosen reports, the proposal message, the calculate, edit and
// save commands, closing a changed proposal, printing to the PDF printer.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "DRectReport.h"
#include "ReportOutput.h"
#include "ScreensFixture.h"
#include "owl/printer.h"
#include "sharedforms/GTool.h"


namespace {

std::string PdfText(const std::string& pdf) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r"), pclose);
  std::array<char, 512> buf;
  while (pipe && fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
  return out;
}

class Views : public Screens {
 protected:
  // A view over a stored proposal "Tremblay" with report 1 chosen.
  ScreenView* Stored(ScreenDocument*& doc) {
    ScreenView* view = MakeView(doc);
    doc->CreateProposalRec();
    doc->PokeString(1196, "Tremblay");
    doc->PokeString(4313, "Tremblay");
    doc->PokeString(4312, "Marc");
    doc->PokeDouble(4400, 250000);
    EXPECT_TRUE(GTool::WriteIdList(*doc, 1273, {1}));
    EXPECT_TRUE(doc->Save());
    return view;
  }
  static std::string Text(ScreenView* view) { return ReportLayoutText(*view->GetReport()); }
  // The font of the layout line that ends in the text ("" when none does). Font ids are the process's, handed
  // out as fonts are first asked for, so they depend on the tests before.
  static std::string FontOf(const std::string& layout, const std::string& ending) {
    const size_t at = layout.find(ending + "\n");
    const size_t line = at == std::string::npos ? std::string::npos : layout.rfind('\n', at);
    const size_t font = line == std::string::npos ? std::string::npos : layout.find(" font=", line);
    if (font == std::string::npos || font > at) return "";
    return layout.substr(font + 6, layout.find(' ', font + 6) - (font + 6));
  }
};

TEST_F(Views, AViewBuildsItsChosenReportAndTabsSeveral) {
  ScreenDocument* doc;
  ScreenView* view = Stored(doc);
  view->BuildReport(true);
  EXPECT_EQ(view->GetCurrentReport(), 1);
  EXPECT_NE(Text(view).find("\"Ziruruvition for \""), std::string::npos) << Text(view);
  EXPECT_NE(Text(view).find(" 4313 font=" + FontOf(Text(view), "\"Ziruruvition for \"") + " shadow=0 \"Tremblay\""),
            std::string::npos)
      << Text(view);  // the name in the caption's font
  EXPECT_NE(Text(view).find("\"$250,000.00\""), std::string::npos);
  EXPECT_NE(Text(view).find("Report one"), std::string::npos);
  EXPECT_EQ((view->GetTabBar() ? view->GetTabBar()->NumTabs() : 0), 0);
  // Two chosen reports: a tab each, named from the catalogue or by number; the second tab shows report 2.
  ASSERT_TRUE(GTool::WriteIdList(*doc, 1273, {1, 2}));
  EXPECT_EQ(view->GetChosenReports(), (std::vector<long>{1, 2}));
  view->BuildReport(true);
  EXPECT_EQ((view->GetTabBar() ? view->GetTabBar()->NumTabs() : 0), 2);
  view->SetTabId(2);
  EXPECT_EQ(view->GetCurrentReport(), 2);
  EXPECT_NE(Text(view).find("\"Summary of \""), std::string::npos) << Text(view);
  EXPECT_NE(Text(view).find("\"Report two\""), std::string::npos);
  // No report chosen: nothing is built.
  ASSERT_TRUE(GTool::WriteIdList(*doc, 1273, {}));
  EXPECT_TRUE(view->GetChosenReports().empty());
  view->Destroy();
}

TEST_F(Views, AViewAnswersTheProposalMessageForItsOwnIdOnly) {
  const long other = Store("Other");
  ScreenDocument* doc;
  ScreenView* view = MakeView(doc);
  doc->CreateProposalRec();
  EXPECT_EQ(view->SendMessage(1332, 0, -1), 0);  // a new proposal has no id yet
  doc->PokeString(1196, "Mine");
  ASSERT_TRUE(doc->Save());
  const long id = doc->GetProposalRec()->GetId();
  ASSERT_NE(id, other);
  EXPECT_NE(view->SendMessage(1332, 0, id), 0);
  EXPECT_EQ(view->SendMessage(1332, 0, other), 0);
  EXPECT_EQ(view->SendMessage(1332, id, id + 1000), 0);  // wParam does not count
  // An address-like parameter is only a number that compares unequal.
  EXPECT_EQ(view->SendMessage(1332, 0, reinterpret_cast<LPARAM>(view)), 0);
  view->Destroy();
}

TEST_F(Views, CalculateRunsTheDocumentAndBuildsAfterAskingWhenThePromptIsOn) {
  ScreenDocument* doc;
  ScreenView* view = Stored(doc);
  view->m_bCalcPrompt = false;
  view->SendMessage(WM_COMMAND, 304, 0);
  EXPECT_EQ(doc->calculations, 1);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());  // no prompt, nothing asked
  EXPECT_TRUE(view->IsCalculated());
  EXPECT_NE(Text(view).find("Report one"), std::string::npos);
  view->SendMessage(WM_COMMAND, 304, 0);  // unchanged since: the report is only rebuilt
  EXPECT_EQ(doc->calculations, 1);
  view->CMCalculateForce();
  EXPECT_EQ(doc->calculations, 2);
  // With the prompt the user is asked; No calculates nothing.
  view->m_bCalcPrompt = true;
  pln::HeadlessBoxes().Script({IDNO});
  view->CMCalculateForce();
  EXPECT_EQ(doc->calculations, 2);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("Calculate Report?"), std::string::npos);
  pln::HeadlessBoxes().Script({IDYES});
  view->CMCalculateForce();
  EXPECT_EQ(doc->calculations, 3);
  // A failed calculation says so and leaves the view uncalculated.
  doc->calculateAnswer = false;
  pln::HeadlessBoxes().Clear();
  pln::HeadlessBoxes().Script({IDYES});
  view->CMCalculateForce();
  EXPECT_FALSE(view->IsCalculated());
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 2u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[1].text.find("could not be calculated"), std::string::npos);
  view->Destroy();
}

TEST_F(Views, EditOpensTheEditorOfTheModeAndOkCalculatesAgain) {
  ScreenDocument* doc;
  ScreenView* view = Stored(doc);
  view->m_bCalcPrompt = false;
  struct Case {
    int mode;
    int advanced, express;
  };
  for (Case c : {Case{3, 1, 0}, Case{2, 0, 1}, Case{0, 0, 1}}) {
    view->advanced = view->express = 0;
    doc->PokeInt(4336, c.mode);
    view->SendMessage(WM_COMMAND, 303, 0);
    EXPECT_EQ(view->advanced, c.advanced) << c.mode;
    EXPECT_EQ(view->express, c.express) << c.mode;
  }
  EXPECT_EQ(doc->calculations, 3);  // each OK: changed and calculated
  EXPECT_TRUE(doc->IsModified());
  view->answer = IDCANCEL;
  view->SendMessage(WM_COMMAND, 303, 0);
  EXPECT_EQ(doc->calculations, 3);
  // While the desktop builds the view no editor opens.
  view->m_bBuilding = true;
  view->SendMessage(WM_COMMAND, 303, 0);
  EXPECT_EQ(view->express, 2);
  view->m_bBuilding = false;
  doc->SetModifiedFlag(false);
  view->Destroy();
}

// Express, then "Comprehensive Mode", then Cancel on the sheet: a new proposal was never made, so its window goes
// with nothing asked; a stored one keeps the express entries and is calculated with them.
TEST_F(Views, CancellingTheSheetAfterComprehensiveModeAsksNothingOnANewProposal) {
  ScreenDocument* doc;
  ScreenView* view = MakeView(doc);
  doc->CreateProposalRec();
  doc->PokeInt(4336, 2);
  view->m_bCalcPrompt = true;
  view->comprehensive = true;
  view->answer = IDCANCEL;  // the sheet
  pln::HeadlessBoxes().Clear();
  HWND h = view->HWindow;
  view->SendMessage(WM_COMMAND, 303, 0);
  app.PumpWaitingMessages();
  EXPECT_EQ(view->express, 1);
  EXPECT_EQ(doc->calculations, 0);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());  // neither "Calculate Report?" nor "Save Before Closing?"
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(Views, CancellingTheSheetAfterComprehensiveModeKeepsAStoredProposalsExpressEntries) {
  ScreenDocument* doc;
  ScreenView* view = Stored(doc);
  doc->PokeInt(4336, 2);
  view->m_bCalcPrompt = false;
  view->comprehensive = true;
  view->answer = IDCANCEL;
  view->SendMessage(WM_COMMAND, 303, 0);
  EXPECT_EQ(view->advanced, 1);
  EXPECT_EQ(doc->calculations, 1);
  EXPECT_TRUE(IsWindow(view->HWindow));
  doc->SetModifiedFlag(false);
  view->Destroy();
}

// The same on a stored proposal, the prompt on: with nothing changed in the express editor, a cancelled sheet
// asks nothing, calculates nothing and leaves the proposal express and unchanged; changed entries stand and
// are calculated after the question.
TEST_F(Views, CancellingTheSheetAfterAnUnchangedSwitchAsksNothingAndLeavesTheProposal) {
  struct Case {
    bool changed;
    size_t asked;
    int calculations, mode;
    bool modified;
  } cases[] = {{false, 0, 0, 2, false}, {true, 1, 1, 3, true}};
  for (const Case& c : cases) {
    ScreenDocument* doc;
    ScreenView* view = Stored(doc);
    doc->PokeInt(4336, 2);
    doc->SetModifiedFlag(false);
    view->m_bCalcPrompt = true;
    view->comprehensive = true;
    view->changed = c.changed;
    view->answer = IDCANCEL;  // the sheet
    pln::HeadlessBoxes().Clear();
    pln::HeadlessBoxes().Script({IDYES});
    view->SendMessage(WM_COMMAND, 303, 0);
    EXPECT_EQ(view->advanced, 1) << c.changed;
    EXPECT_EQ(pln::HeadlessBoxes().Shown().size(), c.asked) << c.changed;
    EXPECT_EQ(doc->calculations, c.calculations) << c.changed;
    EXPECT_EQ(doc->PeekInt(4336), c.mode) << c.changed;
    EXPECT_EQ(doc->IsModified(), c.modified) << c.changed;
    if (!c.modified) {  // closing asks nothing either ("Save Before Closing?")
      EXPECT_TRUE(view->CanClose());
      EXPECT_EQ(pln::HeadlessBoxes().Shown().size(), 0u);
    }
    doc->SetModifiedFlag(false);
    view->Destroy();
  }
}

TEST_F(Views, SaveStoresThroughTheSessionAndClosingAChangedProposalAsks) {
  ScreenDocument* doc;
  ScreenView* view = Stored(doc);
  const long id = doc->GetProposalRec()->GetId();
  doc->PokeString(4313, "Gagnon");
  doc->SetModifiedFlag(true);
  view->SendMessage(WM_COMMAND, 24333, 0);
  EXPECT_FALSE(doc->IsModified());
  {
    ScreenDocument again(session.get());
    ASSERT_TRUE(again.LoadProposalRec(id));
    EXPECT_EQ(again.PeekString(1196), "Tremblay");
  }
  // Changed: Cancel keeps the view, No closes it without saving.
  doc->SetModifiedFlag(true);
  pln::HeadlessBoxes().Clear();
  pln::HeadlessBoxes().Script({IDCANCEL});
  EXPECT_FALSE(view->CanClose());
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("Save Before Closing?"), std::string::npos);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].style & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  pln::HeadlessBoxes().Script({IDYES});
  EXPECT_TRUE(view->CanClose());
  EXPECT_FALSE(doc->IsModified());  // Yes saved it
  doc->SetModifiedFlag(true);
  pln::HeadlessBoxes().Script({IDNO});
  HWND h = view->HWindow;
  view->SendMessage(WM_CLOSE, 0, 0);
  app.PumpWaitingMessages();
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(Views, AProposalWithoutANameIsNamedBeforeItIsSaved) {
  ScreenDocument* doc;
  ScreenView* view = MakeView(doc);
  doc->CreateProposalRec();
  view->SetModule(module.get());
  WhenShown([] {
    HWND dlg = GetActiveWindow();
    SetDlgItemTextA(dlg, 1196, "  Named later ");
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  });
  view->SendMessage(WM_COMMAND, 24333, 0);
  EXPECT_EQ(doc->PeekString(1196), "Named later");
  EXPECT_GE(doc->GetProposalRec()->GetId(), 0);
  EXPECT_EQ(session->GetProposals()->GetRecordCount(), 1);
  view->Destroy();
}

TEST_F(Views, PrintingToThePdfPrinterWritesTheReportsText) {
  ScreenDocument* doc;
  ScreenView* view = Stored(doc);
  view->BuildReport(true);
  WriteProfileStringA("Plenora PDF", "Folder", path_.c_str());
  app.GetPrinterA()->SetDevice("Plenora PDF");
  view->SendMessage(WM_COMMAND, 301, 0);
  EXPECT_FALSE(view->IsPrintingAborted());
  const std::string pdf = path_ + "/" + view->GetTitle() + ".pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
  std::filesystem::create_directories(PLN_SHOTS_DIR);
  std::filesystem::copy_file(pdf, PLN_SHOTS_DIR "/sharedforms_view.pdf", std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Ziruruvition for Tremblay"), std::string::npos) << text;
  EXPECT_NE(text.find("Report one"), std::string::npos);
  // Without the dialog every chosen report is printed as a job of its own.
  ASSERT_TRUE(GTool::WriteIdList(*doc, 1273, {1, 2}));
  view->NoPrintDialogNextTime();
  view->SendMessage(WM_COMMAND, 301, 0);
  EXPECT_FALSE(view->IsPrintingAborted());
  EXPECT_NE(PdfText(path_ + "/" + view->GetTitle() + " 2.pdf").find("Summary of Tremblay"), std::string::npos);
  WriteProfileStringA("Plenora PDF", "Folder", nullptr);
  view->Destroy();
}

}  // namespace

namespace {

TEST_F(Views, TheProducerCommandTakesTheChosenProducerIntoTheProposal) {
  GAgentRec first(nullptr), second(nullptr);
  first.PokeString(1032, "Gagnon");
  second.PokeString(1032, "Roy");
  ASSERT_TRUE(session->StoreAgent(&first));
  ASSERT_TRUE(session->StoreAgent(&second));
  ScreenDocument* doc;
  ScreenView* view = Stored(doc);
  view->SetModule(module.get());
  doc->SetModifiedFlag(false);
  WhenShown([] {
    HWND dlg = GetActiveWindow();
    SendDlgItemMessageA(dlg, 1458, LB_SETCURSEL, 1, 0);
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  });
  view->SendMessage(WM_COMMAND, 3502, 0);
  EXPECT_EQ(control->PeekLong(1458), second.GetId());
  EXPECT_EQ(doc->GetProposalRec()->GetAgentId(), second.GetId());
  EXPECT_EQ(doc->GetProposalRec()->GetAgentRec()->PeekString(1032), "Roy");
  EXPECT_TRUE(doc->IsModified());
  doc->SetModifiedFlag(false);
  view->Destroy();
}

}  // namespace
