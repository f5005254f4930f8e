// The proposal editors offscreen: a page's field change reaching the rule set, the sheet refusing OK while a
// page or the proposal refuses, the one-screen editor's switch to the comprehensive mode, the rate dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "ScreensFixture.h"
#include "owl/win/faces.h"
#include "sharedforms/GProposalDialog.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GTool.h"

namespace {

class NameRules : public GRuleFcts {
 public:
  using GRuleFcts::GRuleFcts;
  // The message is set before the test, so it is filled in even when the rule passes; only the
  // returned status tells whether it applies.
  EnRuleStatus LastNameRequired(std::string& message, GArray<unsigned long>*) {
    message = "Last name cannot be blank.";
    return PeekString(4313).empty() ? RuleError : RuleOk;
  }
};

// The smallest useful rule set: rule 900 reads field 4313 and shows its result on that same field.
class TestRuleSet : public GRuleSet {
 public:
  // The build calls run in this constructor's body, where the override of BuildRuleContainer is
  // already in effect; from the base constructor the call would not reach it. By then fcts is
  // constructed too, so the rule can be given its address.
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
  // While allow is false the base check is not run at all, so the refusal comes from the flag
  // alone.
  bool CanClose() override { return allow && GProposalDialog::CanClose(); }
  bool allow = true;
};

// Sets up a view with a proposal, a resource module for the dialogs and the one-rule set. Tests
// start from a valid last name and blank it themselves when they want a failure.
class Editors : public Screens {
 protected:
  Editors() {
    // The fixture is constructed anew for each test, but the controls are registered once per
    // process, which is why the flag is static.
    static bool registered = false;
    if (!registered) RegisterDialogControls();
    registered = true;
    res = LoadLibraryA("sharedformstestres.DLL");
    // An ASSERT cannot be used in a constructor, since it returns from the function, so a failed
    // load is recorded and construction goes on.
    EXPECT_NE(res, nullptr);
    testModule = std::make_unique<TModule>("sharedformstestres", res, false);
    // MakeView also sets doc, which is null before this call and used right after it.
    view = MakeView(doc);
    view->SetModule(testModule.get());
    doc->CreateProposalRec();
    doc->PokeString(4313, "Tremblay");
    view->validator.SetRuleSet(new TestRuleSet(doc, &view->validator));
  }
  ~Editors() override {
    // The order matters: the view goes first, then its pending messages are handled while the
    // module still exists, then the module object is dropped, and the library is freed last.
    view->Destroy();
    app.PumpWaitingMessages();
    testModule.reset();
    if (res) FreeLibrary(res);
  }
  // Closes the next modal dialog with the command once its loop has started.
  static void CloseActiveLater(int command) {
    // Call this before the step that opens the dialog, because that step does not return until the
    // dialog has closed. The command is captured by value since the script runs after this
    // function has returned.
    pln::win::ScriptDialog([command](HWND dialog) { SendMessageA(dialog, WM_COMMAND, command, 0); });
  }
  HMODULE res = nullptr;
  std::unique_ptr<TModule> testModule;
  ScreenDocument* doc = nullptr;
  ScreenView* view = nullptr;
};

TEST_F(Editors, AFieldChangeReachesTheRuleSetAndTheSheetRefusesOkWhileARuleFails) {
  // The pages outlive the sheet, which only destroys their windows.
  auto owned = std::make_unique<GProposalDialog>(view, "SF_PAGE", 0, testModule.get());
  // The unique_ptr is declared before the sheet, so it is destroyed after it and this pointer
  // stays valid throughout the sheet's life.
  GProposalDialog* page = owned.get();
  GAdvancedProperty sheet(main, "SF_SHEET", GAdvancedProperty::kStyle, doc, &view->validator, testModule.get());
  sheet.Add("Names", page);
  GRuleSet* rules = view->validator.GetRuleSet();
  // The value -1 is no status that the checks expect, so they fail if the script below never runs.
  int statusBlank = -1, statusFilled = -1, markBlank = -1;
  bool refused = false;
  std::string message;
  // Registered before Execute, which stays in its modal loop until the sheet closes. The script
  // therefore has to end with an OK that succeeds, and it copies what it sees into locals because
  // the windows are gone afterwards.
  WhenShown([&] {
    EXPECT_EQ(rules->GetPage(), page);  // the rule set reports to the open page
    page->PokeString(4313, "");
    // PokeString changes only the data; ControlChange reports the change as an edit by the user
    // would, and that makes the rules run.
    page->ControlChange(*page->GetContext(4313));
    statusBlank = page->GetFieldStatus(4313);
    // The status is also attached to the field's window as the property "RuleStatus". It is a
    // small integer stored in a handle, hence the cast through intptr_t.
    markBlank = static_cast<int>(reinterpret_cast<intptr_t>(GetPropA(GetDlgItem(page->HWindow, 4313), "RuleStatus")));
    message = page->GetFieldMessage(4313);
    // Queued ahead of the OK: that message opens the box and SendMessageA waits until it has
    // closed.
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
  auto ownedFirst = std::make_unique<RefusingPage>(view, "SF_PAGE", 0, testModule.get());
  auto ownedSecond = std::make_unique<RefusingPage>(view, "SF_PAGE2", 0, testModule.get());
  RefusingPage* second = ownedSecond.get();
  GAdvancedProperty sheet(main, "SF_SHEET", GAdvancedProperty::kStyle, doc, &view->validator, testModule.get());
  sheet.Add("Names", ownedFirst.get());
  sheet.Add("Joint", second);
  // The first page agrees from the start, so the refusal can come only from the second.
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
    // The switch ends the dialog with IDOK as well, so IsSwitchedToAdvanced is what tells it from
    // an ordinary OK.
    WhenShown([&] { SendMessageA(express.HWindow, WM_COMMAND, GCommonProposalDialog::kComprehensiveMode, 0); });
    EXPECT_EQ(express.Execute(), IDOK);
    EXPECT_TRUE(express.IsSwitchedToAdvanced());
    EXPECT_EQ(doc->PeekInt(4336), 3);
  }
  GCommonProposalDialog express(view, "SF_EXPRESS", 0, testModule.get());
  // Blanked before Execute, so the editor opens with its rule already failing.
  doc->PokeString(4313, "");
  bool refused = false;
  WhenShown([&] {
    SendMessageA(express.HWindow, WM_COMMAND, IDOK, 0);
    refused = IsWindow(express.HWindow) && IsWindowVisible(express.HWindow);
    // The text goes straight into the control without a ControlChange, so the OK that follows has
    // to fetch it from there before judging the rules.
    SetDlgItemTextA(express.HWindow, 4313, "Roy");
    SendMessageA(express.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(express.Execute(), IDOK);
  EXPECT_TRUE(refused);
  // One box for two OKs: the first was refused with a message, the second went through silently.
  // The ASSERT guards the element access below.
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("Last name cannot be blank."), std::string::npos);
  EXPECT_EQ(doc->PeekString(4313), "Roy");
}

// A field whose rules fail is drawn with a red frame round it on its page; once its rules pass the frame goes.
TEST_F(Editors, AFailingFieldIsFramedInItsStatusColour) {
  auto owned = std::make_unique<GProposalDialog>(view, "SF_PAGE", 0, testModule.get());
  GProposalDialog* page = owned.get();
  GAdvancedProperty sheet(main, "SF_SHEET", GAdvancedProperty::kStyle, doc, &view->validator, testModule.get());
  sheet.Add("Names", page);
  QRgb blank = 0, filled = 0, other = 0;
  // Samples the pixel just left of the field at half its height, where a frame would run. A field
  // with left 40, top 20 and bottom 34 on the page is sampled at (39, 27).
  auto at = [&](int id) {
    HWND field = GetDlgItem(page->HWindow, id);
    RECT r{};
    GetWindowRect(field, &r);
    // Turns both corners of the rectangle, hence the count of 2, from screen to page coordinates,
    // which are those of the grabbed image.
    MapWindowPoints(nullptr, page->HWindow, reinterpret_cast<POINT*>(&r), 2);
    // Pending paint events are handled first; otherwise the image could still show the field's
    // former state.
    QApplication::processEvents();
    QImage image = pln::win::GrabWindow(page->HWindow);
    return image.pixel(r.left - 1, (r.top + r.bottom) / 2);
  };
  WhenShown([&] {
    page->PokeString(4313, "");
    page->ControlChange(*page->GetContext(4313));
    blank = at(4313);
    // Taken while 4313 is failing, this is the page's plain background and the reference for both
    // comparisons below.
    other = at(4312);
    page->PokeString(4313, "Gagnon");
    page->ControlChange(*page->GetContext(4313));
    filled = at(4313);
    SendMessageA(sheet.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(sheet.Execute(), IDOK);
  const COLORREF red = GProposalDialog::StatusColour(RuleError);
  // COLORREF and QRgb order their colour bytes differently, so the colour is rebuilt from its
  // components instead of being compared directly.
  EXPECT_EQ(blank, qRgb(GetRValue(red), GetGValue(red), GetBValue(red)));
  EXPECT_NE(other, blank);  // a field without failing rules has no frame
  EXPECT_EQ(filled, other);
}

// The rate dialog asks "Inflate by:" with a scroll bar beside the edit whose arrows step the rate by one
// percent within the dialog's limits.
TEST_F(Editors, TheRateDialogsScrollBarStepsTheRateByOnePercent) {
  // Not used by name again: it is constructed on doc so that the fields of SHDBDLG are there for
  // the dialog, and it outlives the dialog.
  DRec shared(LoadSymTable("SHDBDLG"), doc, 0);
  double rate = 0.04;
  // The rate is a fraction while the limits are percentages: 0.04 is shown as 4 within 0 to 5.
  DDoubleDlg dlg(main, doc, &rate, 0, 5, module.get());
  std::string label, cls;
  RECT edit{}, bar{};
  WhenShown([&] {
    for (HWND c = GetWindow(dlg.HWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char text[64] = {};
      GetWindowTextA(c, text, sizeof text);
      // A static label has the id -1, which may come back as the 16-bit 0xFFFF, so both forms are
      // accepted.
      if (GetDlgCtrlID(c) == -1 || GetDlgCtrlID(c) == 0xFFFF) label = text;
    }
    HWND spin = GetDlgItem(dlg.HWindow, 106);
    char name[32] = {};
    if (spin) GetClassNameA(spin, name, sizeof name);
    cls = name;
    GetWindowRect(GetDlgItem(dlg.HWindow, 105), &edit);
    if (spin) GetWindowRect(spin, &bar);
    // Starting from 4, the first step gives 5 and the second is held there. Queued messages are
    // dispatched after each step so that its effects are complete before the next.
    for (int k = 0; k < 2; ++k) {
      SendMessageA(spin, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(spin));
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    SendMessageA(dlg.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(label, "Inflate by:");
  EXPECT_EQ(cls, "ScrollBar");
  // The bar may overlap the edit by one pixel, so that their borders can coincide.
  EXPECT_GE(bar.left, edit.right - 1);
  EXPECT_EQ(bar.top, edit.top);
  EXPECT_NEAR(rate, 0.05, 1e-7);  // the second step would pass the 5 % limit
}

TEST_F(Editors, TheRateDialogWritesAFractionBackAndAnswersTwoOnCancel) {
  DRec shared(LoadSymTable("SHDBDLG"), doc, 0);
  double rate = 0;
  {
    // This 105 is the upper limit in percent; the 105 passed to SetDlgItemTextA is the id of the
    // edit.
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
  // The typed 7 must be dropped on cancel, leaving the 0.05 from the dialog before; the answer 2
  // is the value of IDCANCEL.
  WhenShown([&] {
    SetDlgItemTextA(dlg.HWindow, 105, "7");
    SendMessageA(dlg.HWindow, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dlg.Execute(), 2);
  EXPECT_NEAR(rate, 0.05, 1e-12);
}

}  // namespace

namespace {

// Three columns in the catalogue and a saved set of the first and the last.
class ColumnSets : public Editors {
 protected:
  ColumnSets() {
    DRecSet* columns = session->GetColumns();
    for (const char* name : {"Policy Year", "Age", "Cash Value"}) {
      EXPECT_TRUE(columns->Append());
      // The column stores its own index as its number, and that index is known only once the
      // record has been appended.
      columns->PokeLong(1187, columns->GetIndex());
      columns->PokeString(1280, name);
      EXPECT_TRUE(columns->Flush());
      ids.push_back(columns->GetIndex());
    }
    DRecSet* sets = session->GetColumnSets();
    EXPECT_TRUE(sets->Append());
    sets->PokeString(1275, "Standard");
    DMemRecSet rows(LoadSymTable("SHID"), nullptr);
    // "Age" is left out on purpose, so that the dialog test has a column to add.
    for (long c : {ids[0], ids[2]}) {
      rows.Append();
      rows.PokeLong(1187, c);
      rows.Flush();
    }
    DBlobClipBuffer block;
    // The rows are packed into one block, which is stored in a single field of the set's record.
    EXPECT_TRUE(rows.PutAllInClipBuffer(block));
    EXPECT_TRUE(sets->Poke(1274, block));
    EXPECT_TRUE(sets->Flush());
    set = sets->GetIndex();
  }
  std::vector<long> ids;
  long set = -1;
};

TEST_F(ColumnSets, TheColumnDialogChangesTheSetAndPutsItIn1270) {
  GColSelDialog dlg(main, view, "DLG_ReportColumn", 1, module.get());
  int shown = 0;
  WhenShown([&] {
    shown = static_cast<int>(SendDlgItemMessageA(dlg.HWindow, 1167, LB_GETCOUNT, 0, 0));
    SendDlgItemMessageA(dlg.HWindow, 1166, LB_SETCURSEL, 1, 0);  // "Age"
    SendMessageA(dlg.HWindow, WM_COMMAND, 1077, 0);              // add: at the end
    // The added column is third, after "Policy Year" and "Cash Value"; moving it up once gives the
    // order of ids 0, 1, 2.
    SendDlgItemMessageA(dlg.HWindow, 1167, LB_SETCURSEL, 2, 0);
    SendMessageA(dlg.HWindow, WM_COMMAND, 1180, 0);              // up: second
    SendMessageA(dlg.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(dlg.GetColumns(), (std::vector<long>{ids[0], ids[1], ids[2]}));
  // Field 1270 holds the index of the set, not the columns themselves.
  EXPECT_EQ(doc->PeekLong(1270), set);
  // The view takes the chosen columns from the stored set, in its order.
  view->DetermineChosenColumns();
  DMemRecSet* chosen = doc->GetProposalRec()->GetColumns();
  ASSERT_EQ(chosen->GetRecordCount(), 3);
  std::vector<std::string> names;
  for (bool more = chosen->GoTop(); more && chosen->Valid(); more = chosen->Skip(1)) names.push_back(chosen->PeekString(1280));
  EXPECT_EQ(names, (std::vector<std::string>{"Policy Year", "Age", "Cash Value"}));
}

}  // namespace

namespace {

TEST_F(Editors, TheReportChoiceListsTheProductsReportsAndStoresTheChosenOne) {
  DRecSet* reports = session->GetReports();
  struct Report {
    long number;
    const char* name;
    int type;
  };
  // With a proposal of type 4, the reports of type 0 and type 4 are listed and the one of type 8
  // is not.
  for (Report r : {Report{171, "Ledger", 0}, Report{279, "Summary", 4}, Report{300, "Annuity Quotation", 8}}) {
    ASSERT_TRUE(reports->Append());
    reports->PokeLong(1206, r.number);
    reports->PokeString(1207, r.name);
    reports->PokeInt(1209, r.type);
    ASSERT_TRUE(reports->Flush());
  }
  doc->PokeInt(1197, 4);
  // Stored before the dialog opens, so that report 171, first in the list, must come up selected.
  ASSERT_TRUE(GTool::WriteIdList(*doc, 1273, {171}));
  GRepSelDialog dlg(main, view, "RepSel", true, module.get());
  std::vector<std::string> listed;
  int chosenFirst = -1;
  WhenShown([&] {
    HWND list = GetDlgItem(dlg.HWindow, 1273);
    for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
      // LB_GETTEXT is given no buffer length, so the buffer has to be larger than the longest
      // report name above.
      char text[64] = "";
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      listed.push_back(text);
    }
    chosenFirst = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    // Row 1 is "Summary", so 279 must replace the stored 171 and not join it.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(dlg.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(listed, (std::vector<std::string>{"Ledger", "Summary"}));  // not the annuity's
  EXPECT_EQ(chosenFirst, 0);
  EXPECT_EQ(GTool::ReadIdList(*doc, 1273), std::vector<long>{279});
}

}  // namespace

namespace {

TEST_F(Editors, AHitEditorStoresWhatWasTypedOnOk) {
  GSlideHitDialog hit(doc, view, "SF_EXPRESS", &view->validator, testModule.get());
  WhenShown([&] {
    // Only the control is changed here, so "Roy" can reach the document only through the OK.
    SetDlgItemTextA(hit.HWindow, 4313, "Roy");
    SendMessageA(hit.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(hit.Execute(), IDOK);
  EXPECT_EQ(doc->PeekString(4313), "Roy");
}

}  // namespace
