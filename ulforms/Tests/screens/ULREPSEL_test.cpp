// The report selection page and the RCA participant page offscreen in a comprehensive sheet over a real
// proposal in its view; the view's editors by command, mode and product type with what follows them.
#include <gtest/gtest.h>

#include <functional>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GULProposalDialog.h"
#include "TPropertyTab.h"
#include "ULScreens.h"
#include "owl/win/dlgtemplate.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Checks dialog pages, and the commands that open editors, over a live document and view. The page
// tests open one page alone in a sheet and call its change, click and availability hooks with
// copies of its contexts. The editor tests replace the view's run of a dialog with one that
// records it and gives a set answer, so the command's code before and after the dialog still runs;
// a last test goes through the real modal loop. Values that opening reads or corrects have to be
// in the document beforehand.
class Pages : public ULScreens {
 protected:
  ~Pages() override {
    // The windows go first and the objects after them, because the sheet destroys its page's
    // window but not the page object. Both pointers are null in tests that open no sheet, and
    // deleting null does nothing.
    if (sheet) sheet->Destroy();
    delete sheet;
    delete page;
  }
  template <class P, class... A>
  P* Open(int productType, A... args) {
    RegisterDialogControls();
    // A view made earlier is kept and productType is then ignored, so tests that prepare the
    // document first call MakeView themselves. The old sheet and page are not ended here: a test
    // that opens twice must destroy and delete them and null the pointers, or the destructor would
    // delete them again.
    if (!view) MakeView(productType);
    pln::HeadlessBoxes().Clear();
    sheet = new GULAdvancedProperty(main, "UL_DLG_PROPERTY", doc, &view->GetULValidator(), 0);
    auto* p = new P(args...);
    page = p;
    sheet->Add("Page", p, true);
    EXPECT_TRUE(sheet->Create());
    sheet->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    return p;
  }
  DDialogContext Ctx(int id) {
    DDialogContext* c = dynamic_cast<DDialog*>(page)->GetContext(id);
    EXPECT_NE(c, nullptr) << id;
    // Callers get a copy, so a hook that changes its context does not change the page's own. An
    // unknown id is recorded as a failure, and the empty context lets the test run on.
    return c ? *c : DDialogContext();
  }
  LONG Date() { return static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)); }

  GULAdvancedProperty* sheet = nullptr;
  TPropertyPage* page = nullptr;
};

// ---- report selection

TEST_F(Pages, TheReportPageCorrectsItsChoicesAndSetsTheSignaturePages) {
  // Forms 7 and 0 fall back to 1, and so do prints 3 and 0, while the pairs 2/5 and 3/10 are kept.
  // NewProposal is set to 4 before each opening, so the 1 found afterwards must have been written
  // by it.
  const struct {
    int form, print, formShown, printShown;
  } cases[] = {{7, 3, 1, 1}, {2, 5, 2, 5}, {3, 10, 3, 10}, {0, 0, 1, 1}};
  for (const auto& c : cases) {
    if (!view) MakeView(4);
    doc->PokeInt(ulsym::ClientVuvedezavidu, c.form);
    doc->PokeInt(ulsym::PrintChoice, c.print);
    doc->PokeInt(ulsym::NewProposal, 4);
    auto* p = Open<GULReportSelDialog>(4, static_cast<TFrameWindow*>(main), static_cast<GView*>(view), "UL_DLG_REPORTS", false);
    ASSERT_NE(p->GetContext(ulsym::ClientVuvedezavidu), nullptr);
    EXPECT_EQ(doc->PeekInt(ulsym::ClientVuvedezavidu), c.formShown) << c.form;
    EXPECT_EQ(doc->PeekInt(ulsym::PrintChoice), c.printShown) << c.print;
    EXPECT_EQ(doc->PeekInt(ulsym::NewProposal), 1);
    sheet->Destroy();
    delete sheet;
    delete page;
    sheet = nullptr;
    page = nullptr;
  }
}

TEST_F(Pages, TheClientChoicesOfAnRcaProposal) {
  for (int choice : {1, 2, 3, 4}) {
    EXPECT_TRUE(GULReportSelDialog::ClientChoiceOffered(4, choice)) << choice;
    EXPECT_EQ(GULReportSelDialog::ClientChoiceOffered(15, choice), choice > 2) << choice;
  }
  MakeView(15);
  auto* p = Open<GULReportSelDialog>(15, static_cast<TFrameWindow*>(main), static_cast<GView*>(view), "UL_DLG_REPORTS",
                                     false);
  DDialogContext form = Ctx(ulsym::ClientVuvedezavidu);
  EXPECT_FALSE(p->IsTypecodeValid(form, 1));
  EXPECT_FALSE(p->IsTypecodeValid(form, 2));
  EXPECT_TRUE(p->IsTypecodeValid(form, 3));
}

TEST_F(Pages, TheFirstClientChoiceHidesThePrintListAndThePreferencesButtonIsHidden) {
  MakeView(4);
  auto* p = Open<GULReportSelDialog>(4, static_cast<TFrameWindow*>(main), static_cast<GView*>(view), "UL_DLG_REPORTS",
                                     false);
  HWND print = GetDlgItem(p->HWindow, ulsym::PrintChoice), label = GetDlgItem(p->HWindow, ulsym::PrintListLabel);
  ASSERT_TRUE(print && label);
  for (int form : {3, 1, 2}) {
    p->PokeInt(ulsym::ClientVuvedezavidu, form);
    DDialogContext c = Ctx(ulsym::ClientVuvedezavidu);
    p->ControlChange(c);
    EXPECT_EQ(IsWindowVisible(print) != 0, form != 1) << form;
    EXPECT_EQ(IsWindowVisible(label) != 0, form != 1) << form;
  }
  DDialogContext prefs = Ctx(ulsym::SaveAsProducerPreferences);
  // The answers of AvailabilityTest seen in these tests are 0 for usable, 1 for grayed and 2 for
  // hidden.
  EXPECT_EQ(p->AvailabilityTest(prefs), 2);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(p->HWindow, ulsym::SaveAsProducerPreferences)));
  DDialogContext other = Ctx(ulsym::AdditionalReports);
  EXPECT_FALSE(p->BnClicked(other));
}

TEST_F(Pages, TheSummaryAgesAddTheBaseInsuredsAge) {
  MakeView(4);
  AddPerson(doc->GetUL()->GetIndivs(), 1, 0, 1, BirthAt(45, Date()));
  auto* p = Open<GULReportSelDialog>(4, static_cast<TFrameWindow*>(main), static_cast<GView*>(view), "UL_DLG_REPORTS",
                                     false);
  // With a base insured of 45, year 10 gives age 55 and year 1 gives 46, but year 0 gives 0 and
  // not 45. The age belonging to a year sits at the id three lower, so renumbering one of these
  // fields alone breaks the pairing.
  const int cases[][3] = {{ulsym::SummaryYear1, 10, 55}, {ulsym::SummaryYear2, 0, 0}, {ulsym::SummaryYear3, 1, 46}};
  for (const auto& c : cases) {
    p->PokeInt(c[0], c[1]);
    DDialogContext ctx = Ctx(c[0]);
    p->ControlChange(ctx);
    EXPECT_EQ(doc->PeekInt(c[0] - 3), c[2]) << c[0];
  }
}

// ---- RCA participants

class Rca : public Pages {
 protected:
  GULRCAIndivDialog* OpenRca(int productCode) {
    MakeView(15);
    // Product 21 goes with setting 1 and product 22 with 3, and the document has it in both places
    // before the page opens. A view is made here without asking for an earlier one, so a test that
    // calls this twice has to end its view in between.
    const int setting = productCode == 21 ? 1 : 3;
    doc->PokeInt(ulsym::ProductCode, productCode);
    doc->SetLivesKind(setting);
    doc->PokeInt(ulsym::LivesType, setting);
    return Open<GULRCAIndivDialog>(15, view, "UL_DLG_PARTICIPANT", false);
  }
  void Person(int kind) {
    DRecSet* p = doc->GetUL()->GetIndivs();
    AddPerson(p, kind == 1, 0, kind == 2, BirthAt(40, Date()));
    p->PokeInt(ulsym::IndividualType, kind);
    p->Flush();
  }
};

TEST_F(Rca, AddIsGrayedOnceTheProductsParticipantsAreIn) {
  for (int product : {21, 22}) {
    auto* p = OpenRca(product);
    const int max = product == 21 ? 2 : 3;
    EXPECT_EQ(p->GetMaxNbParticipants(), max);
    // Add is tested outside an entry, so the page's entry state is cleared first.
    p->m_bEntry = false;
    DDialogContext add = Ctx(ulsym::AddParticipant);
    // Counting starts from the records the proposal already has, so the loop does not rely on an
    // empty list. Product 21 is full at 2 participants and product 22 at 3; below that Add answers
    // 0, and at the limit 1.
    for (int n = static_cast<int>(doc->GetUL()->GetIndivs()->GetRecordCount()); n < max; ++n) {
      EXPECT_EQ(p->AvailabilityTest(add), 0) << n;
      Person(1);
    }
    EXPECT_EQ(p->AvailabilityTest(add), 1);
    for (int role : {ulsym::Company, ulsym::Person, ulsym::BaseInsured, ulsym::OtherInsured, ulsym::PrimaryOwner, ulsym::OtherOwner}) {
      DDialogContext c = Ctx(role);
      EXPECT_EQ(p->AvailabilityTest(c), 1) << role;
    }
    sheet->Destroy();
    delete sheet;
    delete page;
    sheet = nullptr;
    page = nullptr;
    view->Destroy();
    view = nullptr;
  }
}

TEST_F(Rca, AddingAfterTheInsuredMakesTheTrustee) {
  auto* p = OpenRca(21);
  DRecSet* indivs = doc->GetUL()->GetIndivs();
  indivs->Zap();
  Person(1);
  EXPECT_TRUE(p->PersonFound());
  EXPECT_FALSE(p->TrusteeFound());
  CheckDlgButton(p->HWindow, ulsym::SaveClientOnExit, BST_CHECKED);
  DDialogContext add = Ctx(ulsym::AddParticipant);
  EXPECT_TRUE(p->BnClicked(add));
  EXPECT_TRUE(p->m_bEntry && p->m_bAdding);
  EXPECT_TRUE(doc->IsNewParticipant());
  // The line being entered can be abandoned, as on the base page; Abort ends the entry.
  DDialogContext abort = Ctx(ulsym::ParticipantButton4010);
  EXPECT_EQ(p->AvailabilityTest(abort), 0);
  EXPECT_EQ(p->m_pIndiv->PeekInt(ulsym::IndividualType), 2);
  EXPECT_EQ(p->m_pIndiv->PeekInt(ulsym::BaseInsured), 0);
  EXPECT_EQ(p->m_pIndiv->PeekInt(ulsym::PrimaryOwner), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::MarginalTaxRate_4168), 0.5);
  // TrusteeFound looks at the participants' records, so a Company record is appended to them by
  // hand; only its type is filled in, and that is enough.
  indivs->Append();
  indivs->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Company);
  indivs->Flush();
  EXPECT_TRUE(p->TrusteeFound());
}

TEST_F(Rca, AbortProposesABirthDateFortyFiveYearsBack) {
  auto* p = OpenRca(21);
  // The date is changed after the page is open, so Abort must read it at the press: 15 June 2010
  // less 45 years is 15 June 1965, and the age follows as 45.
  const LONG effective = DateToJulian(15, 6, 2010);
  doc->PokeJulian(ulsym::EffectiveDate, TJulian(effective));
  DDialogContext abort = Ctx(ulsym::ParticipantButton4010);
  EXPECT_TRUE(p->BnClicked(abort));
  EXPECT_FALSE(p->m_bEntry);
  EXPECT_EQ(p->AvailabilityTest(abort), 1);
  EXPECT_FALSE(doc->IsNewParticipant());
  EXPECT_EQ(static_cast<LONG>(p->PeekJulian(ulsym::BirthDate)), DateToJulian(15, 6, 1965));
  EXPECT_EQ(p->PeekInt(ulsym::FirstPersonsAge), 45);
  EXPECT_EQ(p->PeekInt(ulsym::IndividualType), 1);
  EXPECT_EQ(p->PeekString(ulsym::LastName), "         ");
  EXPECT_EQ(p->PeekString(ulsym::CompanyName), "");
}

// ---- the RCA income editor

TEST_F(Pages, TheRcaIncomeEditorOpensWithItsChoiceAndFixesItsFields) {
  RegisterDialogControls();
  MakeView(15);
  doc->PokeInt(ulsym::FurtherIncomeChoice, 0);
  doc->PokeInt(ulsym::IncomeStartByDuration, 1);
  doc->PokeInt(ulsym::IncomeStartByAge, 0);
  GULRCAIncomeDialog dlg(view, "Hit_UL_Income");
  EXPECT_EQ(doc->PeekInt(ulsym::FurtherIncomeChoice), 2);
  ASSERT_TRUE(dlg.Create());
  dlg.ShowWindow(SW_SHOW);
  app.PumpWaitingMessages();
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg.HWindow, ulsym::IncomeFromAge)));  // the start by duration hides its age
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg.HWindow, ulsym::IncomeFromDuration)));
  for (int grayed : {ulsym::IncomeAfterTax, ulsym::IncomeEndByAge, ulsym::IncomeBeforeTax, ulsym::IncomeEndByDuration, ulsym::SolveForTheIncome, ulsym::IncomeToAge, ulsym::IncomeToDuration})
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg.HWindow, grayed))) << grayed;
  for (int shown : {ulsym::IncomeStartByAge, ulsym::IncomeStartByDuration}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg.HWindow, shown))) << shown;
  // A row holds the field, the start-by-duration flag, the start-by-age flag and the expected
  // answer. With 1, 0 the start age is hidden (2) and with 0, 1 it is usable (0); the start
  // duration behaves the other way round. IncomeOption answers -1, as this rule does not decide
  // it.
  const int table[][4] = {{ulsym::IncomeFromAge, 1, 0, 2}, {ulsym::IncomeFromAge, 0, 1, 0}, {ulsym::IncomeFromDuration, 0, 1, 2}, {ulsym::IncomeFromDuration, 1, 0, 0}, {ulsym::IncomeIndexChosen, 0, 0, 1},
                          {ulsym::IncomeToLabel, 0, 0, 1}, {ulsym::IncomeFromLabel, 0, 0, 0}, {ulsym::IncomeOption, 0, 0, -1}};
  for (const auto& t : table) EXPECT_EQ(GULRCAIncomeDialog::RCAAvailability(t[0], t[1], t[2]), t[3]) << t[0];
  dlg.Destroy();
}

// ---- the view's editors

struct Opened {
  std::string kind, templ;
};

class RecordingView : public TestULView {
 public:
  using TestULView::TestULView;
  // No window is run: the dialog's class and template are noted, and onRun plays what the user
  // does while it is open, before the set answer goes back to the command.
  int ExecuteEditor(DDialog& editor) override {
    const char* kind = dynamic_cast<GULProposalDialog*>(&editor)    ? "express"
                       : dynamic_cast<GULRCAIncomeDialog*>(&editor) ? "rca income"
                                                                    : "page";
    opened.push_back({kind, editor.GetDialogName()});
    if (onRun) onRun();
    return answer;
  }
  void EditOK() override { ++edits; }
  std::vector<Opened> opened;
  std::function<void()> onRun;
  int answer = IDOK;
  int edits = 0;
};

class CountingDoc : public GULDocument {
 public:
  using GULDocument::GULDocument;
  bool ExpressToAdvanced() override {
    ++toAdvanced;
    return true;
  }
  int toAdvanced = 0;
};

class Editors : public ULScreens {
 protected:
  RecordingView* Make(int productType, int mode) {
    // The session must exist before the document is built on it, and the type and mode are in the
    // document before the view is made. A base insured is added because the coverage editor opens
    // nothing when insureds are lacking. The pairs doc and cdoc, and view and rv, each point to
    // one object.
    Session(0);
    cdoc = new CountingDoc(nullptr, session_.get());
    doc = cdoc;
    EXPECT_TRUE(doc->CreateProposalRec());
    doc->PokeInt(ulsym::ProductType, productType);
    doc->PokeInt(ulsym::FormOfTheProposal, mode);
    AddPerson(doc->GetUL()->GetIndivs(), 1, 0, 1, BirthAt(40, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate))));
    rv = new RecordingView(doc, 0, false, 0);
    view = rv;
    rv->SetModule(module.get());
    EXPECT_TRUE(rv->Create());
    doc->CreateReportView(rv);
    return rv;
  }
  CountingDoc* cdoc = nullptr;
  RecordingView* rv = nullptr;
};

TEST_F(Editors, EachCommandOpensItsClassOnItsTemplate) {
  struct Case {
    void (GULView::*handler)();
    int productType, mode, answer;
    const char* kind;  // "" opens nothing
    const char* templ;
    int toAdvanced, edits;
  };
  // In these rows a Cancel leads to neither step. An OK leads to EditOK wherever an editor opened,
  // and to the conversion only in mode 1, where tax and frequency still go without it. Mode 3 can
  // pick another template, such as Hit_UL_PremAdv for both the frequency and the premium.
  const Case cases[] = {
      {&GULView::CMEditULHClt, 4, 1, IDOK, "express", "Hit_UL_Client", 1, 1},
      {&GULView::CMEditULHClt, 4, 1, IDCANCEL, "express", "Hit_UL_Client", 0, 0},  // a Cancel asks nothing
      {&GULView::CMEditULHCltJt, 4, 1, IDOK, "express", "Hit_UL_JClient", 1, 1},
      {&GULView::CMEditULHCltJt, 4, 3, IDCANCEL, "express", "Hit_UL_JClient", 0, 0},
      {&GULView::CMEditULHCvg, 4, 1, IDOK, "express", "Hit_UL_Coverage", 1, 1},
      {&GULView::CMEditULHCvg, 4, 1, IDCANCEL, "express", "Hit_UL_Coverage", 0, 0},
      {&GULView::CMEditULHTax, 4, 1, IDOK, "express", "Hit_UL_Tax", 0, 1},
      {&GULView::CMEditULHTax, 4, 3, IDCANCEL, "express", "Hit_UL_Tax", 0, 0},
      {&GULView::CMEditULHGoal, 4, 1, IDOK, "", "", 0, 0},
      {&GULView::CMEditULHFreq, 4, 1, IDOK, "page", "Hit_UL_Frequency", 0, 1},
      {&GULView::CMEditULHFreq, 4, 3, IDOK, "page", "Hit_UL_PremAdv", 0, 1},
      {&GULView::CMEditULHPrem, 4, 1, IDOK, "page", "Hit_UL_Premium", 1, 1},
      {&GULView::CMEditULHPrem, 4, 3, IDOK, "page", "Hit_UL_PremAdv", 0, 1},
      {&GULView::CMEditULHInc, 15, 3, IDOK, "page", "Hit_UL_RCA_Income", 0, 1},
      {&GULView::CMEditULHInc, 4, 3, IDCANCEL, "page", "Hit_UL_AnnIncAdv", 0, 0},
      {&GULView::CMEditULHInc, 4, 1, IDOK, "page", "Hit_UL_Income", 1, 1},
      {&GULView::CMEditULHInc, 15, 1, IDOK, "rca income", "Hit_UL_Income", 1, 1},
      {&GULView::CMEditULHInc, 15, 2, IDCANCEL, "rca income", "Hit_UL_Income", 0, 0},
      {&GULView::CMEditULHAcct, 4, 1, IDOK, "page", "Hit_UL_Accts", 1, 1},
      {&GULView::CMEditULHAcct, 4, 3, IDOK, "page", "Hit_UL_AcctsAdv", 0, 1},
  };
  for (const Case& c : cases) {
    Make(c.productType, c.mode);
    rv->answer = c.answer;
    (rv->*c.handler)();
    const std::string what = std::string(c.templ) + " mode " + std::to_string(c.mode) + " answer " + std::to_string(c.answer);
    if (*c.kind) {
      ASSERT_EQ(rv->opened.size(), 1u) << what;
      EXPECT_EQ(rv->opened[0].kind, c.kind) << what;
      EXPECT_EQ(rv->opened[0].templ, c.templ) << what;
    } else {
      EXPECT_TRUE(rv->opened.empty()) << what;
    }
    EXPECT_EQ(cdoc->toAdvanced, c.toAdvanced) << what;
    EXPECT_EQ(rv->edits, c.edits) << what;
    rv->Destroy();
    view = nullptr;
  }
}

TEST_F(Editors, TheCoverageEditorWaitsForEnoughInsureds) {
  Make(4, 3);
  // Make put one insured in. With none left the command must end before a dialog opens and before
  // EditOK.
  doc->GetUL()->GetIndivs()->Zap();
  rv->CMEditULHCvg();
  EXPECT_TRUE(rv->opened.empty());
  EXPECT_EQ(rv->edits, 0);
}

TEST_F(Editors, ACancelledAccountsEditorPutsTheRowsBack) {
  for (int answer : {IDCANCEL, IDOK}) {
    Make(4, 1);
    auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(ulsym::FundRows));
    ASSERT_NE(rows, nullptr);
    rows->Rewind();
    ASSERT_TRUE(rows->Skip(2));
    const long at = rows->GetIndex();
    const long count = rows->GetRecordCount();
    rows->Rewind();
    rows->Skip(1);
    const int fund = rows->PeekInt(ulsym::Fund);
    const double mix = rows->PeekDouble(ulsym::Allocation);
    // The cursor is left on the second row, so putting the rows back is tried with the cursor away
    // from the start.
    rows->Goto(at);
    rv->answer = answer;
    // Both kinds of change are made: the first row is overwritten and a row is appended. After OK
    // the fund reads back as 999 and the count is one higher; after Cancel both must be undone.
    // The rows pointer is used again afterwards, so the same record set has to be refilled.
    rv->onRun = [&] {
      rows->Rewind();
      rows->Skip(1);
      rows->PokeInt(ulsym::Fund, ultc::ULFUNDS::NoAccount);
      rows->PokeDouble(ulsym::Allocation, 0.25);
      rows->Flush();
      rows->Append();
      rows->PokeInt(ulsym::Fund, 17);
      rows->Flush();
    };
    rv->CMEditULHAcct();
    EXPECT_EQ(rows->GetRecordCount(), answer == IDOK ? count + 1 : count);
    rows->Rewind();
    ASSERT_TRUE(rows->Skip(1));
    EXPECT_EQ(rows->PeekInt(ulsym::Fund), answer == IDOK ? 999 : fund);
    EXPECT_DOUBLE_EQ(rows->PeekDouble(ulsym::Allocation), answer == IDOK ? 0.25 : mix);
    rv->Destroy();
    view = nullptr;
  }
}

TEST_F(Editors, TheExpressDialogAnswersItsResult) {
  // The 7 is neither OK nor Cancel: it must come back unchanged and convert nothing.
  for (int answer : {IDOK, IDCANCEL, 7}) {
    Make(4, 1);
    rv->answer = answer;
    EXPECT_EQ(rv->ExecExpressDialog(), answer);
    ASSERT_EQ(rv->opened.size(), 1u);
    EXPECT_EQ(rv->opened[0].kind, "express");
    EXPECT_EQ(rv->opened[0].templ, "UL_QQ");
    // OK makes the express fields the participants, through the document's copy of the express values.
    EXPECT_EQ(cdoc->toAdvanced, answer == IDOK ? 1 : 0);
    EXPECT_EQ(rv->edits, 0);
    rv->Destroy();
    view = nullptr;
  }
}

// The real modal run: the express dialog on its template, closed with OK from inside its loop.
class ModalView : public TestULView {
 public:
  using TestULView::TestULView;
  int ExecuteEditor(DDialog& editor) override {
    // The script has to be set before the base call, which returns only when the dialog has
    // closed. It runs inside that loop, notes the window and its caption while the dialog is still
    // up, and then sends OK, without which the loop would not end.
    pln::win::ScriptDialog([this, &editor](HWND dialog) {
      shown = dialog == editor.HWindow && ::IsWindowVisible(dialog);
      char caption[64] = {};
      ::GetWindowTextA(dialog, caption, sizeof caption);
      title = caption;
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    return GULView::ExecuteEditor(editor);
  }
  bool shown = false;
  std::string title;
};

TEST_F(Editors, TheExpressDialogRunsModallyOnItsTemplate) {
  RegisterDialogControls();
  Session(0);
  doc = new GULDocument(nullptr, session_.get());
  ASSERT_TRUE(doc->CreateProposalRec());
  doc->PokeInt(ulsym::ProductType, 4);
  auto* mv = new ModalView(doc, 0, false, 0);
  view = mv;
  mv->SetModule(module.get());
  ASSERT_TRUE(mv->Create());
  doc->CreateReportView(mv);
  EXPECT_EQ(mv->ExecExpressDialog(), IDOK);
  EXPECT_TRUE(mv->shown);
  EXPECT_EQ(mv->title, "Lumivest Express");
  // Nothing left shows that the script was used up by this dialog.
  EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 0u);
}

}  // namespace
