// The proposal editors offscreen: a page's field change reaching the rule set, the sheet refusing OK while a
// page or the proposal refuses, the one-screen editor's switch to the comprehensive mode, the rate dialog.
#include <gtest/gtest.h>

#include <QTimer>

#include "DControls.h"
#include "ScreensFixture.h"
#include "sharedforms/GProposalDialog.h"
#include "sharedforms/GRuleSet.h"

namespace {

class NameRules : public GRuleFcts {
 public:
  using GRuleFcts::GRuleFcts;
  EnRuleStatus LastNameRequired(std::string& message, GArray<unsigned long>*) {
    message = "Last name cannot be blank.";
    return PeekString(4313).empty() ? RuleError : RuleOk;
  }
};

class TestRuleSet : public GRuleSet {
 public:
  TestRuleSet(DDocument* doc, DValidator* validator) : GRuleSet(doc, validator), fcts(doc) {
    BuildTableContainer();
    BuildRuleContainer();
    BuildFieldContainer();
  }

 protected:
  void BuildRuleContainer() override {
    AddRuleObject(new GRule<NameRules>(900, &m_Tables, m_pValidator, &NameRules::LastNameRequired, &fcts));
    SetRuleFields(900, 4313, 0);
    AddShownFields(900, 4313, 0);
  }
  NameRules fcts;
};

// A page that can be told to refuse closing.
class RefusingPage : public GProposalDialog {
 public:
  using GProposalDialog::GProposalDialog;
  bool CanClose() override { return allow && GProposalDialog::CanClose(); }
  bool allow = true;
};

class Editors : public Screens {
 protected:
  Editors() {
    static bool registered = false;
    if (!registered) RegisterDialogControls();
    registered = true;
    res = LoadLibraryA("sharedformstestres.DLL");
    EXPECT_NE(res, nullptr);
    testModule = std::make_unique<TModule>("sharedformstestres", res, false);
    view = MakeView(doc);
    view->SetModule(testModule.get());
    doc->CreateProposalRec();
    doc->PokeString(4313, "Tremblay");
    view->validator.SetRuleSet(new TestRuleSet(doc, &view->validator));
  }
  ~Editors() override {
    view->Destroy();
    app.PumpWaitingMessages();
    testModule.reset();
    if (res) FreeLibrary(res);
  }
  // Closes the window that is active when the loop gets there with the command.
  static void CloseActiveLater(int command) {
    QTimer::singleShot(0, [command] { SendMessageA(GetActiveWindow(), WM_COMMAND, command, 0); });
  }
  HMODULE res = nullptr;
  std::unique_ptr<TModule> testModule;
  ScreenDocument* doc = nullptr;
  ScreenView* view = nullptr;
};

TEST_F(Editors, AFieldChangeReachesTheRuleSetAndTheSheetRefusesOkWhileARuleFails) {
  GAdvancedProperty sheet(main, "SF_SHEET", GAdvancedProperty::kStyle, doc, &view->validator, testModule.get());
  auto* page = new GProposalDialog(view, "SF_PAGE", 0, testModule.get());
  sheet.Add("Names", page);
  GRuleSet* rules = view->validator.GetRuleSet();
  int statusBlank = -1, statusFilled = -1, markBlank = -1;
  bool refused = false;
  std::string message;
  WhenShown([&] {
    EXPECT_EQ(rules->GetPage(), page);  // the rule set reports to the open page
    page->PokeString(4313, "");
    page->ControlChange(*page->GetContext(4313));
    statusBlank = page->GetFieldStatus(4313);
    markBlank = static_cast<int>(reinterpret_cast<intptr_t>(GetPropA(GetDlgItem(page->HWindow, 4313), "RuleStatus")));
    message = page->GetFieldMessage(4313);
    CloseActiveLater(IDOK);  // the box of failing rules
    SendMessageA(sheet.HWindow, WM_COMMAND, IDOK, 0);
    refused = IsWindow(sheet.HWindow) && IsWindowVisible(sheet.HWindow);
    page->PokeString(4313, "Gagnon");
    page->ControlChange(*page->GetContext(4313));
    statusFilled = page->GetFieldStatus(4313);
    SendMessageA(sheet.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(sheet.Execute(), IDOK);
  EXPECT_EQ(statusBlank, RuleError);
  EXPECT_EQ(markBlank, RuleError);
  EXPECT_EQ(message, "Last name cannot be blank.");
  EXPECT_TRUE(refused);
  EXPECT_EQ(statusFilled, 0);
  EXPECT_EQ(doc->PeekString(4313), "Gagnon");
  EXPECT_EQ(rules->GetPage(), nullptr);  // given back when the page went
}

TEST_F(Editors, TheSheetClosesOnlyWhenEveryPageAgrees) {
  GAdvancedProperty sheet(main, "SF_SHEET", GAdvancedProperty::kStyle, doc, &view->validator, testModule.get());
  auto* first = new RefusingPage(view, "SF_PAGE", 0, testModule.get());
  auto* second = new RefusingPage(view, "SF_PAGE2", 0, testModule.get());
  sheet.Add("Names", first);
  sheet.Add("Joint", second);
  second->allow = false;
  bool refused = false;
  WhenShown([&] {
    sheet.SelectTab(1);
    SendMessageA(sheet.HWindow, WM_COMMAND, IDOK, 0);
    refused = IsWindow(sheet.HWindow) && IsWindowVisible(sheet.HWindow);
    second->allow = true;
    SendMessageA(sheet.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(sheet.Execute(), IDOK);
  EXPECT_TRUE(refused);
}

TEST_F(Editors, ComprehensiveModeSwitchesTheOneScreenEditorAndOkWaitsForTheRules) {
  {
    GCommonProposalDialog express(view, "SF_EXPRESS", 0, testModule.get());
    WhenShown([&] { SendMessageA(express.HWindow, WM_COMMAND, GCommonProposalDialog::kComprehensiveMode, 0); });
    EXPECT_EQ(express.Execute(), IDOK);
    EXPECT_TRUE(express.IsSwitchedToAdvanced());
    EXPECT_EQ(doc->PeekInt(4336), 3);
  }
  GCommonProposalDialog express(view, "SF_EXPRESS", 0, testModule.get());
  doc->PokeString(4313, "");
  bool refused = false;
  WhenShown([&] {
    SendMessageA(express.HWindow, WM_COMMAND, IDOK, 0);
    refused = IsWindow(express.HWindow) && IsWindowVisible(express.HWindow);
    SetDlgItemTextA(express.HWindow, 4313, "Roy");
    SendMessageA(express.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(express.Execute(), IDOK);
  EXPECT_TRUE(refused);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("Last name cannot be blank."), std::string::npos);
  EXPECT_EQ(doc->PeekString(4313), "Roy");
}

TEST_F(Editors, TheRateDialogWritesAFractionBackAndAnswersTwoOnCancel) {
  DRec shared(LoadSymTable("SHDBDLG"), doc, 0);
  double rate = 0;
  {
    DDoubleDlg dlg(main, doc, &rate, 0, 105, module.get());
    bool refused = false;
    WhenShown([&] {
      SetDlgItemTextA(dlg.HWindow, 105, "200");
      SendMessageA(dlg.HWindow, WM_COMMAND, IDOK, 0);  // beyond 105 %
      refused = IsWindow(dlg.HWindow) && IsWindowVisible(dlg.HWindow);
      SetDlgItemTextA(dlg.HWindow, 105, "5");
      SendMessageA(dlg.HWindow, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.Execute(), IDOK);
    EXPECT_TRUE(refused);
  }
  EXPECT_NEAR(rate, 0.05, 1e-12);
  DDoubleDlg dlg(main, doc, &rate, 0, 105, module.get());
  WhenShown([&] {
    SetDlgItemTextA(dlg.HWindow, 105, "7");
    SendMessageA(dlg.HWindow, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dlg.Execute(), 2);
  EXPECT_NEAR(rate, 0.05, 1e-12);
}

}  // namespace
