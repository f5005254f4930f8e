// The universal-life view offscreen over a real proposal: its validator, editors, comprehensive sheet with its
// page set, caption, close check and exchange signal, the page base, the investor-profile reports, and the
// report hit areas, sections, paging and chosen columns.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>

#include "ClipBuffer.h"
#include "DParser.h"
#include "DRec.h"
#include "DSymTable.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DReportWindow.h"
#include "DControls.h"
#include "DEdits.h"
#include "DSpinner.h"
#include "ULScreens.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GTool.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// A click that records the redraws asked of it.
class RecordedHit : public DHitContext {
 public:
  // The base gets two null pointers, since nothing is painted here: what a hit would redraw is
  // kept as text for the test to compare.
  RecordedHit() : DHitContext(nullptr, nullptr) {}
  // Entries keep the order of the calls as "id=text": a redraw of item 4347 with the set picture
  // becomes "4347=chkbtn.bmp", so a comparison checks the sequence as well as the bitmaps.
  void UpdateHit(char* text, int id) override { redraws.push_back(std::to_string(id) + "=" + text); }
  std::vector<std::string> redraws;
};

// Takes the default language 0 of ULScreens, so the window titles and tab captions expected below
// are the English ones.
class Views : public ULScreens {};

TEST_F(Views, TheViewOwnsItsValidatorAndIsItsSite) {
  MakeView();
  EXPECT_EQ(view->GetULValidator().GetView(), view);
  EXPECT_EQ(view->GetULValidator().GetDocument(), doc);
  EXPECT_EQ(view->GetULWindow(), view);
  // Through the shared view's interface too: the pages the view opens check their input through it.
  GView* shared = view;
  EXPECT_EQ(shared->GetValidator(), &view->GetULValidator());
  // No action is queued with WhenShown, so both wizard calls have to return without entering a
  // modal loop; one that waited for input would hold up the test.
  EXPECT_EQ(view->ExecWizardDialog(), 1);
  EXPECT_EQ(view->ExecSlideShowWizard(), 1);
  EXPECT_TRUE(ULIsProductType(4) && ULIsProductType(12) && ULIsProductType(15));
  EXPECT_FALSE(ULIsProductType(2) || ULIsProductType(13));
}

TEST_F(Views, TheAgeEditorMarksAndRecalculatesOnOkOnly) {
  MakeView();
  // Clears whatever MakeView's own pokes left in the flag, so that a modified document later on
  // can only come from the editor.
  doc->SetModifiedFlag(false);
  // Cancel has to come before OK: neither the modified flag nor the calculation count is reset
  // between rounds. Cancel expects false and 0, then OK expects true and 1; the other way round,
  // Cancel would find what OK had left.
  for (int answer : {IDCANCEL, IDOK}) {
    std::string shown;
    // Queued before the command is sent, because that SendMessage returns only when the box has
    // closed. The action runs inside that call, so the locals it captures by reference are still
    // alive.
    WhenShown([&] {
      HWND box = GetActiveWindow();
      char title[64] = {};
      GetWindowTextA(box, title, sizeof title);
      shown = title;
      SendMessageA(box, WM_COMMAND, answer, 0);
    });
    view->SendMessage(WM_COMMAND, 3501, 0);
    EXPECT_EQ(shown, "Age");
    EXPECT_EQ(doc->IsModified(), answer == IDOK);
    EXPECT_EQ(view->calculations, answer == IDOK ? 1 : 0);
  }
}

// The age editor's spinner steps the age it stands beside, up and down.
TEST_F(Views, TheAgeEditorsSpinStepsTheAge) {
  // Registration comes before the dialog is opened, so that its spin item is bound to a DSpinner
  // and the cast below finds one.
  RegisterDialogControls();
  RegisterEditControls();
  MakeView();
  doc->PokeInt(ulsym::FirstPersonsAge, 40);
  std::vector<std::string> seen;
  WhenShown([&] {
    HWND box = GetActiveWindow();
    HWND spin = GetDlgItem(box, ulsym::PERS4308SpinnerOfTheFirstPersonsAge);
    ASSERT_NE(spin, nullptr);
    // Goes from the window handle to the object behind it; the dynamic_cast gives null if the
    // control is bound to another class.
    auto* spinner = dynamic_cast<DSpinner*>(TWindow::GetWindowPtr(spin));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->GetBuddy(), ulsym::FirstPersonsAge);
    auto text = [&] {
      char t[16] = {};
      GetDlgItemTextA(box, ulsym::FirstPersonsAge, t, sizeof t);
      return std::string(t);
    };
    // From 40, two steps up and one down read 41, 42, 41. SB_LINEUP raises the age and SB_LINEDOWN
    // lowers it.
    for (UINT code : {SB_LINEUP, SB_LINEUP, SB_LINEDOWN}) {
      // As with a Windows scroll control, the notification goes to the parent dialog and carries
      // the control's handle in lParam.
      SendMessageA(box, WM_VSCROLL, code, reinterpret_cast<LPARAM>(spin));
      // Lets any messages the step posted be handled before the text is read.
      app.PumpWaitingMessages();
      seen.push_back(text());
    }
    SendMessageA(box, WM_COMMAND, IDOK, 0);
  });
  view->SendMessage(WM_COMMAND, 3501, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"41", "42", "41"}));
  // The age was 40 when the editor opened, so 41 shows that OK wrote the last stepped value back
  // to the document.
  EXPECT_EQ(doc->PeekInt(ulsym::FirstPersonsAge), 41);
}

TEST_F(Views, SaveSendsSaveAsAndTheFamilyCommandDoesNothing) {
  MakeView();
  // Save ends in the virtual CMFileSaveAs, which TestULView overrides with a counter, so no file
  // dialog opens.
  view->CMFileSave();
  EXPECT_EQ(view->savedAs, 1);
  view->SendMessage(WM_COMMAND, 3503, 0);
  EXPECT_EQ(view->calculations, 0);
}

TEST_F(Views, GetFundAllocPositionsTheSetItIsGiven) {
  MakeView();
  DRecSet* p = doc->GetUL()->GetIndivs();
  // The birth date is worked out from the proposal's effective date and not from today, so the age
  // of 40 does not drift with the day the test runs.
  const long birth = BirthAt(40, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)));
  AddPerson(p, 1, 0, 1, birth);
  // The index is taken straight after each AddPerson, which leaves the set standing on the record
  // it added.
  const long first = p->GetIndex();
  AddPerson(p, 0, 1, 0, birth);
  const long second = p->GetIndex();
  // Positions count from one: 1 selects the first person added and 2 the second. The return value
  // is the same set, moved, and not a copy.
  EXPECT_EQ(view->GetFundAlloc(p, 1), p);
  EXPECT_EQ(p->GetIndex(), first);
  view->GetFundAlloc(p, 2);
  EXPECT_EQ(p->GetIndex(), second);
  view->GetFundAlloc(p, 0);  // rewound: no current record
  EXPECT_FALSE(p->Valid());
  // A null set comes back as null, whatever position is asked for.
  EXPECT_EQ(view->GetFundAlloc(nullptr, 3), nullptr);
}

// ---- the investor-profile reports

struct ProfileCase {
  // One row holds the product type and profile flag that go in, the chosen reports beforehand and
  // those expected afterwards.
  int type;
  bool profile;
  std::vector<long> before, after;
};

TEST_F(Views, TheChosenReportsFollowTheInvestorProfile) {
  // The sample dictionary keeps the chosen reports in one long field: a list of one at most.
  const ProfileCase cases[] = {
      {4, true, {}, {327}},  {4, true, {327}, {327}}, {4, false, {327}, {}},  {4, false, {1}, {1}},
      {15, true, {}, {328}}, {15, false, {328}, {}},  {15, true, {327}, {327}}, {15, false, {327}, {327}},
      {2, true, {}, {}},     {2, false, {327}, {327}},
  };
  MakeView();
  DRecSet* p = doc->GetUL()->GetIndivs();
  AddPerson(p, 1, 0, 1, BirthAt(40, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate))));
  // Type 4 goes with report 327 and type 15 with 328. With the profile on, an empty list gains its
  // type's report; with it off, only that report is removed, so type 15 keeps a 327. A list that
  // is already occupied is left as it is, and type 2 changes nothing.
  for (const ProfileCase& c : cases) {
    doc->PokeInt(ulsym::ProductType, c.type);
    // Rewind leaves the set before its first record, so Skip(1) is needed to stand on the
    // participant whose flag is poked. It is repeated for each row because the call under test may
    // have moved the set.
    ASSERT_TRUE(p->Rewind() && p->Skip(1));
    p->PokeInt(ulsym::InvestorProfileValue16, c.profile ? 1 : 0);
    p->Flush();
    // An empty list is stored as -1 in the long field; a filled one goes through WriteIdList.
    // ReadIdList has to turn -1 back into an empty list for the type 2 row to pass.
    ASSERT_TRUE(c.before.empty() ? doc->PokeLong(ulsym::ChosenReports, -1) : GTool::WriteIdList(*doc, ulsym::ChosenReports, c.before));
    view->LoadInvestorProfile();
    EXPECT_EQ(GTool::ReadIdList(*doc, ulsym::ChosenReports), c.after) << c.type << " " << c.profile;
  }
}

// ---- the comprehensive sheet

struct Page {
  // What is compared for each tab: its caption, the name of its dialog template and whether it can
  // be selected.
  std::string title, templ;
  bool enabled;
};

// One session and the tabs it must produce, in order. The partner modes are poked into the control
// document and the head-office flags go into info_, so a case sets up both places.
struct SheetCase {
  bool newProposal;
  int quorvex, qgh;
  bool headOffice, hop;
  std::vector<Page> pages;
};

TEST_F(Views, TheSheetHoldsThePagesOfItsSession) {
  // Titles are compared as raw text: in Windows captions "&&" shows a single ampersand, while the
  // single "&" of the head-office title marks its access key.
  const Page part{"Policy && Participant", "UL_DLG_PARTICIPANT", true};
  auto page = [](const char* t, const char* n, bool on) { return Page{t, n, on}; };
  // The full set is five pages, and a new proposal enables only the first. Either partner mode
  // drops the participant and goal pages, which leaves three. A head-office or preview flag adds
  // one page at the end; with both flags set, it is the head-office template that appears, giving
  // six pages.
  const SheetCase cases[] = {
      {true, 0, 0, false, false,
       {part, page("Coverage && Riders", "UL_DLG_COVERAGE", false),
        page("Premium && Investments", "UL_DLG_PREMIUM", false), page("Goal && Income", "UL_DLG_GOALANDINCOME", false),
        page("Reports Selection", "UL_DLG_REPORTS", false)}},
      {false, 1, 0, true, false,
       {page("Coverage && Riders", "UL_DLG_COVERAGE", true), page("Premium && Investments", "UL_DLG_PREMIUM", true),
        page("Reports Selection", "UL_DLG_REPORTS", true),
        page("&Head Office Special Fields", "UL_13_HeadOffice", true)}},
      {false, 0, 1, false, true,
       {page("Coverage && Riders", "UL_DLG_COVERAGE", true), page("Premium && Investments", "UL_DLG_PREMIUM", true),
        page("Reports Selection", "UL_DLG_REPORTS", true), page("&Head Office Special Fields", "UL_14_HOP", true)}},
      {false, 0, 0, true, true,
       {part, page("Coverage && Riders", "UL_DLG_COVERAGE", true),
        page("Premium && Investments", "UL_DLG_PREMIUM", true), page("Goal && Income", "UL_DLG_GOALANDINCOME", true),
        page("Reports Selection", "UL_DLG_REPORTS", true),
        page("&Head Office Special Fields", "UL_13_HeadOffice", true)}},
  };
  for (const SheetCase& c : cases) {
    // The flags are set before the sheet is opened, since the page set under test is the one built
    // inside ExecAdvancedDialog.
    info_.m_bHeadOffice = c.headOffice;
    info_.m_bHOPreview = c.hop;
    // One view serves all the cases. SetNewProposal then sets the flag again for each case,
    // because opening the sheet clears it.
    if (!view) MakeView(4, c.newProposal);
    view->SetNewProposal(c.newProposal);
    Control()->PokeInt(allsym::PartnerModeQuorvex, c.quorvex);
    Control()->PokeInt(allsym::PartnerModeQGH, c.qgh);
    std::vector<Page> seen;
    WhenShown([&] {
      GULAdvancedProperty* sheet = view->GetSheet();
      ASSERT_NE(sheet, nullptr);
      for (int i = 0; i < sheet->GetEntryCount(); ++i) {
        auto* d = dynamic_cast<DDialog*>(sheet->GetTabControl()->GetPage(i));
        // A page that is not a DDialog is recorded with an empty template name, so it shows up as
        // a mismatch and not as a null dereference.
        seen.push_back({sheet->GetTabTitle(i), d ? d->GetDialogName() : "", sheet->GetTabControl()->IsTabEnabled(i)});
      }
      // Cancel ends the sheet's modal loop; without it ExecAdvancedDialog would not return.
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(view->ExecAdvancedDialog(), IDCANCEL);
    // Stops here when the counts differ, since the loop below indexes the expected pages by the
    // positions seen.
    ASSERT_EQ(seen.size(), c.pages.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].title, c.pages[i].title) << i;
      EXPECT_EQ(seen[i].templ, c.pages[i].templ) << i;
      EXPECT_EQ(seen[i].enabled, c.pages[i].enabled) << i;
    }
    EXPECT_FALSE(view->IsNewProposal());  // cleared once the sheet was built
  }
}

TEST_F(Views, TheSheetOpensOnItsInitialTabWithItsCaption) {
  MakeView(4, false, 2);
  // The participant page keeps the sheet on its own tab while the policy has no owner.
  AddPerson(doc->GetUL()->GetIndivs(), 1, 0, 1, BirthAt(40, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate))));
  // Starts at a value no tab has, so an action that never ran cannot pass for a sheet opened on
  // the right tab.
  int current = -1;
  std::string caption;
  WhenShown([&] {
    GULAdvancedProperty* sheet = view->GetSheet();
    current = sheet->GetTabControl()->GetCurrent();
    char text[256] = {};
    GetWindowTextA(sheet->HWindow, text, sizeof text);
    caption = text;
    sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  view->ExecAdvancedDialog();
  EXPECT_EQ(current, 2);
  EXPECT_EQ(caption, view->SheetCaption());
  // rfind with position 0 can match only at the start of the string, so a result of 0 means
  // "starts with".
  EXPECT_EQ(caption.rfind("Lumivest ", 0), 0u) << caption;
  EXPECT_NE(caption.find(" Creation Date ["), std::string::npos) << caption;
  // SheetCaption reads the document on every call: changing the product type to 15 changes the
  // prefix without the sheet being opened again.
  doc->PokeInt(ulsym::ProductType, 15);
  EXPECT_EQ(view->SheetCaption().rfind("Lumivest-RCA ", 0), 0u);
  // The creation date as the locale writes it.
  doc->PokeJulian(ulsym::Date4394, TJulian(DateToJulian(15, 3, 2027)));
  // The caption is put together from the product prefix, the text of the product code and the
  // creation date in brackets, the date as the locale formats it.
  EXPECT_EQ(view->SheetCaption(), "Lumivest-RCA " + doc->PeekString(ulsym::ProductCode) + " Creation Date [" +
                                      GetDLocale()->JulianToString(DateToJulian(15, 3, 2027), nullptr) + "]");
  EXPECT_EQ(GetDLocale()->JulianToString(DateToJulian(15, 3, 2027), nullptr).find("1999"), std::string::npos);
}

TEST_F(Views, TheSheetOpensAgainInTheSameViewWithTheParticipantsListed) {
  RegisterDialogControls();  // as the desktop does: every control of the pages is bound
  MakeView();
  const long birth = BirthAt(40, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)));
  AddPerson(doc->GetUL()->GetIndivs(), 1, 0, 1, birth);
  AddPerson(doc->GetUL()->GetIndivs(), 0, 1, 0, birth);
  // Three rounds on one view show that closing the sheet leaves nothing behind that spoils the
  // next opening; after each one GetSheet has to be null again.
  for (int round = 0; round < 3; ++round) {
    bool shown = false;
    LRESULT listed = -1;
    std::string page;
    WhenShown([&] {
      GULAdvancedProperty* sheet = view->GetSheet();
      shown = sheet && IsWindowVisible(sheet->HWindow);
      auto* part = sheet ? dynamic_cast<DDialog*>(sheet->GetTabControl()->GetPage(0)) : nullptr;
      page = part ? part->GetDialogName() : "";
      // Asks the list box of the live page for its row count. The two persons added above give 2,
      // and -1 remains if the page or its window was not there.
      if (part && part->HWindow) listed = SendDlgItemMessageA(part->HWindow, ulsym::ParticipantEdited, LB_GETCOUNT, 0, 0);
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(view->ExecAdvancedDialog(), IDCANCEL) << round;
    EXPECT_TRUE(shown) << round;
    EXPECT_EQ(page, "UL_DLG_PARTICIPANT") << round;
    EXPECT_EQ(listed, 2) << round;
    EXPECT_EQ(view->GetSheet(), nullptr);
  }
}

TEST_F(Views, ANewProposalsSheetOpensAddingItsFirstParticipantAndCancelsToNone) {
  RegisterDialogControls();  // as the desktop does: every control of the pages is bound
  MakeView(4, true);
  bool adding = false;
  std::string last;
  std::vector<bool> tabs;
  WhenShown([&] {
    GULAdvancedProperty* sheet = view->GetSheet();
    auto* part = dynamic_cast<DDialog*>(sheet->GetTabControl()->GetPage(0));
    // Sampled while the sheet is open, because it is the state during the adding of a participant
    // that is checked, before Cancel abandons it.
    adding = doc->IsNewParticipant();
    char text[64] = {};
    if (part) GetDlgItemTextA(part->HWindow, ulsym::LastName, text, sizeof text);
    last = text;
    // One entry per tab, in tab order. Only the participant tab can be used while the new proposal
    // has no participant stored.
    for (int i = 0; i < sheet->GetEntryCount(); ++i) tabs.push_back(sheet->GetTabControl()->IsTabEnabled(i));
    sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(view->ExecAdvancedDialog(), IDCANCEL);
  EXPECT_TRUE(adding);
  EXPECT_EQ(last, "Client 1");
  EXPECT_EQ(tabs, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(doc->GetUL()->GetIndivs()->GetRecordCount(), 0);  // nothing stored
}

TEST_F(Views, TheExchangeSignalPostsClosedOnceToTheMainWindow) {
  MakeView();
  // A single life with one base insured passes the whole-proposal check. Without that person the
  // check refuses the close with UL0100, as the close cases below show, and the sheet would stay
  // open.
  doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  AddPerson(doc->GetUL()->GetIndivs(), 1, 0, 1, BirthAt(40, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate))));
  // The result is dropped on purpose: the call empties the queue, so messages from creating the
  // windows are not counted.
  Posted(main->HWindow);
  LRESULT answer = 0;
  WhenShown([&] {
    GULAdvancedProperty* sheet = view->GetSheet();
    // SendMessage gives back the sheet's own answer to the signal; the close that follows is a
    // separate message.
    answer = sheet->SendMessage(3709, 0, 0);
    sheet->SendMessage(WM_CLOSE, 0, 0);
  });
  view->ExecAdvancedDialog();
  EXPECT_EQ(answer, 1);
  const std::vector<int> posted = Posted(main->HWindow);
  // Posted reports a message other than WM_COMMAND as its negative number, so -3708 is message
  // 3708. Only that one is counted, as other messages may be waiting in the queue too.
  EXPECT_EQ(std::count(posted.begin(), posted.end(), -3708), 1);
  // A sheet closed without the signal posts nothing.
  WhenShown([&] { view->GetSheet()->SendMessage(WM_CLOSE, 0, 0); });
  // The earlier Posted call drained the queue, so a 3708 found now could only come from this
  // second sheet.
  view->ExecAdvancedDialog();
  const std::vector<int> none = Posted(main->HWindow);
  EXPECT_EQ(std::count(none.begin(), none.end(), -3708), 0);
}

// ---- the whole-proposal check

struct CloseCase {
  // The inputs are poked into the document field by field. The goal expected afterwards is checked
  // on refusal too, because the check may change it before it refuses.
  int goal, premiumOption, period, sumOption, program, policyType;
  double accrued;  // the first retirement row's benefit (premium option 9)
  int baseInsureds;
  bool closes;
  int goalAfter;
  std::string message;  // the start of the box's text
};

class CloseChecks : public ULScreens {
 protected:
  explicit CloseChecks(int language = 0) : ULScreens(language) {}
  void Run(const CloseCase& c) {
    // The view is made for the first case and kept; the participants, the row and the recorded
    // boxes are cleared for each case instead.
    if (!view) MakeView();
    DRecSet* p = doc->GetUL()->GetIndivs();
    p->Zap();
    const long birth = BirthAt(40, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)));
    for (int i = 0; i < c.baseInsureds; ++i) AddPerson(p, 1, 0, i == 0, birth);
    // With no base insured wanted, the set still gets one person whose base flag is 0, so a
    // refusal concerns the missing base insured and not an empty set.
    if (c.baseInsureds == 0) AddPerson(p, 0, 0, 1, birth);
    doc->PokeInt(ulsym::FirstGoal, c.goal);
    doc->PokeInt(ulsym::PremiumOption, c.premiumOption);
    doc->PokeInt(ulsym::PayToDuration, c.period);
    doc->PokeInt(ulsym::SumInsuredOption, c.sumOption);
    doc->PokeInt(ulsym::Program, c.program);
    doc->PokeInt(ulsym::ProductCode, c.policyType);
    // Emptied and given a single row, so the row just appended is the first one, whose benefit the
    // check reads under premium option 9.
    rows_.Zap();
    rows_.Append();
    rows_.PokeDouble(ulsym::Amount_6545, c.accrued);
    rows_.Flush();
    doc->PokeDataManager(ulsym::RetirementRows, &rows_);
    // Cleared after the set-up, so the boxes counted below are those raised by this check alone.
    pln::HeadlessBoxes().Clear();
    // The sheet is created directly and not run modally, so CanClose can be called like any
    // function, with no action queued to close it.
    GULAdvancedProperty sheet(main, "UL_DLG_PROPERTY", doc, &view->GetULValidator(), 0);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.CanClose(), c.closes) << c.goal << " " << c.policyType;
    EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), c.goalAfter);
    if (c.message.empty()) {
      EXPECT_TRUE(Boxes().empty());
    } else {
      // Exactly one box is required before its text is read by index; the text is then compared by
      // its beginning only.
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].text.rfind(c.message, 0), 0u) << Boxes()[0].text;
      EXPECT_EQ(Boxes()[0].caption, "SH0016 Message");
    }
    // The sheet is a local object, so its window is destroyed before the object goes out of scope.
    sheet.Destroy();
  }
  DMemRecSet rows_{LoadSymTable("ULGRID"), nullptr};
};

TEST_F(CloseChecks, TheWholeProposalCheckInItsOrder) {
  // Goal 7 survives only in the first row; changing the premium option from 0 to 1, or the program
  // from 4 to 2, turns it into 5. The fourth row shows the order: the goal is already 5 when the
  // zero benefit refuses the close. Code 21 needs one base insured and code 22 needs two.
  const CloseCase cases[] = {
      {7, 0, 1, 2, 4, 21, 0, 1, true, 7, ""},                     // the fund maximizer's settings keep goal 7
      {7, 1, 1, 2, 4, 21, 0, 1, true, 5, ""},                     // another premium option: goal 5
      {7, 0, 1, 2, 2, 21, 0, 1, true, 5, ""},                     // not a single deposit
      {7, 9, 1, 2, 4, 21, 0, 1, false, 5, "Accrued benefit for duration one"},  // corrected though refused
      {3, 9, 1, 2, 4, 21, 10, 1, true, 3, ""},                    // a positive first benefit passes
      {3, 0, 1, 2, 4, 21, 0, 0, false, 3, "UL0100"},              // single life without a base insured
      {3, 0, 1, 2, 4, 22, 0, 1, false, 3, "UL0101"},              // joint with one base insured
      {3, 0, 1, 2, 4, 22, 0, 2, true, 3, ""},
  };
  for (const CloseCase& c : cases) Run(c);
}

class FrenchCloseChecks : public CloseChecks {
 protected:
  FrenchCloseChecks() : CloseChecks(1) {}
};

TEST_F(FrenchCloseChecks, TheAccruedBenefitMessageInFrench) {
  // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
  // and the next letter, e, is one.
  Run({3, 9, 1, 2, 4, 21, 0, 1, false, 3, "Le montant de la prestation accumul\xE9" "e"});
}

// ---- the page base and the head-office pages

TEST_F(Views, APageStartsWithTheParticipantEditingReset) {
  MakeView();
  GULDocument::EditState busy;
  // Every flag is set to true first, so the false values read after the page is built must come
  // from a reset.
  busy.newParticipant = busy.editing = busy.notBase = busy.otherOwner = true;
  busy.startAge = 40;
  doc->SetEditState(busy);
  // The page is only constructed, with no window created, so the reset has to happen in the
  // constructor.
  GULBaseDialog page(view, "UL_DLG_COVERAGE");
  const GULDocument::EditState& state = doc->GetEditState();
  EXPECT_FALSE(state.newParticipant || state.editing || state.notBase || state.otherOwner);
  EXPECT_EQ(state.startAge, 0);
  EXPECT_EQ(page.GetULView(), view);
  EXPECT_EQ(page.GetValidator(), &view->GetULValidator());
  EXPECT_EQ(page.m_pIndiv, doc->GetUL()->GetIndiv());
  EXPECT_EQ(page.m_pIndivs, doc->GetUL()->GetIndivs());
  EXPECT_FALSE(page.m_bEditing || page.m_bAdding || page.m_pList);
  // Built on a document and a parent page instead of a view: GetULView is then null, yet the page
  // still reaches the same validator.
  GULBaseDialog sub(doc, &page, "HIT_UL_TAX");
  EXPECT_EQ(sub.GetULView(), nullptr);
  EXPECT_EQ(sub.GetValidator(), &view->GetULValidator());
}

TEST_F(Views, TheHeadOfficeFieldsTakeTheirPatterns) {
  const std::pair<int, long> cases[] = {{ulsym::COIMultiplier2, 0x50002}, {ulsym::BonusQualifier3, 0x50002}, {ulsym::BonusPercent1, 0x50004}, {ulsym::STFactor, 0x50004},
                                        {ulsym::BonusYear1, 0x30000}, {ulsym::SurrenderChargeYears, 0x20000}, {ulsym::COIMultiplier3, 0},       {ulsym::HeadOfficeBonus, 0}};
  // Pattern is called on the class, with no page built. A field without a pattern gives 0, as
  // COIMultiplier3 and HeadOfficeBonus do.
  for (auto [symbol, pattern] : cases) EXPECT_EQ(GULHeadOffDialog::Pattern(symbol), pattern) << symbol;
  MakeView();
  GULHeadOffDialog page(view, "UL_13_HeadOffice");
  // A context left at its defaults names no control of the page, and BnClicked answers false for
  // it.
  DDialogContext none;
  EXPECT_FALSE(page.BnClicked(none));
}

// ---- the hit areas

// The values of the sample universal-life report (laid out by rptool over the engine's calculation of the
// sample case) carry the ids of the hit areas; the same items in the view's report window, clicked, post their
// editors' commands (the insured's name the client editor's, the age the age editor's, which opens it).
TEST_F(Views, AClickOnAValueOfTheSampleReportOpensItsEditor) {
  // The tool runs as a separate process with its Windows folder pointed at the test's own. Only
  // its standard output is read; error output is discarded so that it cannot mix with the layout.
  const std::string command = "PLENORA_WINDIR=" + path_ + "/windows '" PLN_RPTOOL "' layout --engine ulcalc --case '" +
                              PLN_SAMPLE_BUILD "/data/ULSOLVE.SRF' '" PLN_SAMPLE_SOURCE "/src/reports/101.RPT' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string layout;
  char buffer[1 << 12];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) layout.append(buffer, n);
  // pclose gives the tool's exit status, so a run that failed stops the test before an incomplete
  // layout is parsed.
  ASSERT_EQ(::pclose(pipe), 0) << layout;
  const struct {
    int id, command;
    const char* text;
  } cases[] = {{ulsym::FirstPersonsFirstName, 3534, "Sample Solved Insured"}, {ulsym::FirstPersonsAge, 3501, "40"}, {ulsym::CoverageResult4911, 3536, "200,005.05"}, {ulsym::PremiumResult4771, 3540, "1,109.01"}};
  // Each value on page 1 with its rectangle: "2 LEFT TOP RIGHT BOTTOM ID font=... "TEXT"".
  std::string source = "{";
  for (const auto& c : cases) {
    // Groups 1 and 2 catch left and top; right and bottom are matched but not kept. The part after
    // the id skips the font text up to the first quote, where the value begins.
    const std::regex line("\\n  2 (-?[0-9]+) (-?[0-9]+) -?[0-9]+ -?[0-9]+ " + std::to_string(c.id) + " [^\"]*\"" + c.text + "\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(layout, m, line)) << c.id << "\n" << layout.substr(0, 1500);
    // Left and top are divided by 1440 and top also changes sign: 2880 and -1440 become
    // @goxy(2.000000, 1.000000). The item keeps its id, which is what a click is looked up by.
    source += "@goxy(" + std::to_string(std::stod(m[1]) / 1440) + ", " + std::to_string(-std::stod(m[2]) / 1440) +
              ")@id(" + std::to_string(c.id) + ")@text(\"" + c.text + "\")";
  }
  source += "}";
  MakeView();
  DReportWindow* w = view->GetReportWindow();
  ASSERT_NE(w, nullptr);
  // The window's report is replaced by this small source, which holds just the four values at
  // their sample positions.
  ASSERT_TRUE(w->GetReport()->PlugCompile(source.c_str(), static_cast<unsigned>(source.size())));
  // Compiling lays nothing out: the pages have to be built before FindHit can return an item.
  w->BuildReport(true, false, nullptr);
  // The results (4911, 4771) are hit areas once the document holds its calculation's results; a new proposal
  // holds none, so their clicks are no hits.
  for (const auto& c : cases) {
    DRect* item = w->GetReport()->GetPages()->FindHit(c.id);
    ASSERT_NE(item, nullptr) << c.id;
    const bool result = c.id == ulsym::CoverageResult4911 || c.id == ulsym::PremiumResult4771;
    // A point just inside the left edge, halfway down the item, in the report's logical units.
    // LPtoDP then turns it into device pixels, which is what mouse messages carry.
    POINT at{item->GetLeft() + 20, (item->GetTop() + item->GetBottom()) / 2};
    LPtoDP(w->GetWindowDC(), &at, 1);
    // Empties the queue first, so the comparison after the click sees only what this click posted.
    Posted(view->HWindow);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(Posted(view->HWindow), result ? std::vector<int>{} : std::vector<int>{c.command}) << c.id;
  }
  std::string shown;
  WhenShown([&] {
    HWND box = GetActiveWindow();
    char title[64] = {};
    GetWindowTextA(box, title, sizeof title);
    shown = title;
    SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
  });
  // Posted took the click's command out of the queue before anything could act on it, so the
  // command is sent again here to see which editor it opens.
  view->SendMessage(WM_COMMAND, 3501, 0);
  EXPECT_EQ(shown, "Age");
}

TEST_F(Views, HitAreasByTable) {
  MakeView(4);
  struct Case {
    // The inputs are the item's id, the product type and the program; `posted` is the expected
    // command, with 0 standing for none.
    int id, type, program;
    bool hit;
    int posted;
  } cases[] = {
      {ulsym::FirstPersonsAge, 4, 0, true, 3501},  {allsym::LastName, 4, 0, true, 3502},  {ulsym::FirstPersonsSex, 4, 0, true, 3534},  {ulsym::FirstPersonsSex, 2, 0, true, 3521},
      {ulsym::FirstPersonsBirthDate, 12, 0, true, 3534}, {ulsym::FirstPersonsBirthDate, 2, 0, true, 3517},  {ulsym::SecondPersonsBirthDate, 2, 0, true, 3524},  {ulsym::FirstPersonsLastName, 2, 0, true, 3519},
      {ulsym::SecondPersonsSex, 4, 0, true, 3531},  {ulsym::SecondPersonsLastName, 4, 0, true, 3526},  {ulsym::EffectiveDate, 2, 0, true, 3510},  {ulsym::EffectiveDate, 4, 0, false, 0},
      {4342, 4, 0, true, 3515},  {4344, 4, 0, true, 3532},  {5802, 4, 0, true, 3533},  {ulsym::CoverageResult4911, 4, 0, true, 3536},
      {ulsym::DeathBenefitOption, 4, 4, false, 0},    {ulsym::DeathBenefitOption, 4, 2, true, 3536},  {ulsym::PremiumFrequency, 4, 5, false, 0},    {ulsym::PremiumFrequency, 4, 1, true, 3537},
      {ulsym::YearlyRatio, 4, 0, true, 3539},  {ulsym::YearlyAmount, 4, 0, true, 3540},  {ulsym::PremiumResult4773, 4, 4, false, 0},    {ulsym::CoverageResult4777, 4, 1, true, 3536},
      {ulsym::SecondPersonsAge, 4, 0, false, 0},    {9999, 4, 0, false, 0},
  };
  // The answer depends on more than the id. FirstPersonsSex posts 3534 for type 4 but 3521 for
  // type 2, and DeathBenefitOption reacts under program 2 but not under program 4.
  for (const Case& c : cases) {
    doc->PokeInt(ulsym::ProductType, c.type);
    doc->PokeInt(ulsym::Program, c.program);
    Posted(view->HWindow);
    EXPECT_EQ(view->CanHitItem(c.id), c.hit) << c.id;
    RecordedHit hit;
    // Called even where CanHitItem said no: HitItem must then post nothing of its own accord.
    view->HitItem(c.id, hit);
    const std::vector<int> posted = Posted(view->HWindow);
    EXPECT_EQ(posted, c.posted ? std::vector<int>{c.posted} : std::vector<int>{}) << c.id;
  }
  // An integration mode in the proposal: nothing reacts.
  doc->PokeInt(ulsym::ProductType, 4);
  // Each mode is set alone and cleared again, so the second is not masked by the first, and the
  // last check shows that the hit areas come back.
  for (int flag : {allsym::PartnerModeQuorvex, allsym::PartnerModeQGH}) {
    Control()->PokeInt(flag, 1);
    EXPECT_FALSE(view->CanHitItem(ulsym::FirstPersonsAge));
    EXPECT_FALSE(view->CanHitItem(4446));
    Control()->PokeInt(flag, 0);
    EXPECT_TRUE(view->CanHitItem(ulsym::FirstPersonsAge));
  }
}

TEST_F(Views, TheRadioGroupAndCheckItemsRedrawWithTheirBitmaps) {
  MakeView();
  RecordedHit radio;
  view->HitItem(ulsym::ViewChoice1, radio);
  EXPECT_EQ(doc->PeekInt(ulsym::ViewChoice1), 1);
  for (int id : {ulsym::ViewChoice2, ulsym::ViewChoice3, ulsym::ViewChoice4}) EXPECT_EQ(doc->PeekInt(id), 0);
  // The order of redraws is part of the check. Only 4347, the item clicked, gets the set picture;
  // the other three get the clear one, whether or not they were set before.
  EXPECT_EQ(radio.redraws, (std::vector<std::string>{"4348=yellbtn.bmp", "4347=chkbtn.bmp", "4350=yellbtn.bmp",
                                                    "4349=yellbtn.bmp"}));
  const std::pair<int, std::pair<const char*, const char*>> checks[] = {{ulsym::ViewItem4920, {"chkbtn.bmp", "yellbtn.bmp"}},
                                                                        {ulsym::ViewItem4921, {"cyanchk.bmp", "cyanbtn.bmp"}},
                                                                        {ulsym::ViewItem4922, {"tanchk.bmp", "tanbtn.bmp"}},
                                                                        {ulsym::ViewItem4923, {"greenchk.bmp", "greenbtn.bmp"}}};
  for (auto [id, bitmaps] : checks) {
    // Starting from 0, the first click sets the item and the second clears it, so the record holds
    // the set picture followed by the clear one.
    doc->PokeInt(id, 0);
    RecordedHit twice;
    view->HitItem(id, twice);
    EXPECT_EQ(doc->PeekInt(id), 1);
    view->HitItem(id, twice);
    EXPECT_EQ(doc->PeekInt(id), 0);
    EXPECT_EQ(twice.redraws, (std::vector<std::string>{std::to_string(id) + "=" + bitmaps.first,
                                                      std::to_string(id) + "=" + bitmaps.second}));
  }
}

TEST_F(Views, TheNeedsSwitchComputesOnAndRebuildsOff) {
  MakeView();
  const long at = static_cast<long>(doc->PeekJulian(ulsym::EffectiveDate));
  doc->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(BirthAt(40, at)));
  const double amounts[] = {100, 200, 300, 400, 500, 600};
  const int ids[] = {ulsym::Needs4491, ulsym::Needs4490, ulsym::Needs4494, ulsym::Needs4488, ulsym::Needs4489, ulsym::Needs4495};
  // The six amounts add up to 2100, the capital needs expected in every case. They all differ, so
  // leaving any one out would change the sum.
  for (int i = 0; i < 6; ++i) doc->PokeDouble(ids[i], amounts[i]);
  doc->PokeDouble(ulsym::YearlyIncome, 1000);
  doc->PokeDouble(ulsym::GrowthRate, 0.10);
  doc->PokeDouble(ulsym::IncomeShare, 2);
  struct Case {
    // `total` is the yearly income of 1000 summed over the years with 10% growth: three years give
    // 1000 + 1100 + 1210 = 3310. The needs total is then 2 x 3310 + 2100 = 8720. Zero years count
    // as one, giving 4100.
    int years;
    double total;
  } cases[] = {{1, 1000}, {3, 1000 + 1100 + 1210}, {0, 1000}, {1000000, 0}};
  for (const Case& c : cases) {
    // A hit toggles the switch, so it is put back to 0 each time; otherwise every second case
    // would turn it off and compute nothing.
    doc->PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 0);
    doc->PokeInt(ulsym::NeedsYears, c.years);
    RecordedHit hit;
    const int before = view->calculations;
    view->HitItem(ulsym::SumInsuredUnchangedSinceTheLastCheck, hit);
    EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredUnchangedSinceTheLastCheck), 1);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::CapitalNeeds), 2100);
    // Growth of 10% over 1000000 years goes beyond the range of a double, so that row carries 0 to
    // skip the comparison of the amount. The switch, the options and the single recalculation are
    // still checked for it.
    if (c.total > 0) {
      EXPECT_NEAR(doc->PeekDouble(ulsym::NeedsTotal), 2 * c.total + 2100, 1e-6) << c.years;
    }
    EXPECT_EQ(doc->PeekInt(ulsym::PremiumOption), 4);
    EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredOption), 0);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::SumInsured), doc->PeekDouble(ulsym::NeedsTotal));
    EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), c.years);
    EXPECT_EQ(doc->PeekInt(ulsym::PayingOption), 2);
    // The years are added to the insured's age of 40, so three years give a pay-to age of 43.
    EXPECT_EQ(doc->PeekInt(ulsym::PayToAge), c.years + 40);
    EXPECT_EQ(view->calculations, before + 1);
  }
  // Off: the report is rebuilt, the last computation stays.
  const int builds = view->builds, calcs = view->calculations;
  // Taken before the switch goes off, so the test can show that the figure is neither recomputed
  // nor cleared.
  const double total = doc->PeekDouble(ulsym::NeedsTotal);
  RecordedHit off;
  view->HitItem(ulsym::SumInsuredUnchangedSinceTheLastCheck, off);
  EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredUnchangedSinceTheLastCheck), 0);
  EXPECT_EQ(view->builds, builds + 1);
  EXPECT_EQ(view->calculations, calcs);
  EXPECT_EQ(doc->PeekDouble(ulsym::NeedsTotal), total);
  EXPECT_EQ(doc->PeekInt(ulsym::PremiumOption), 4);
}

// The id chooses what HitItem throws: 1 a text, 2 a CException, anything else an int. That gives
// GuardedHit one of each kind to log and pass on.
class ThrowingView : public TestULView {
 public:
  using TestULView::TestULView;
  void HitItem(int id, DHitContext&) override {
    if (id == 1) throw "no such page";
    if (id == 2) {
      CException e;
      // The two fields get different texts, so the log shows which one the guard writes: `data`
      // appears and `name` does not.
      std::snprintf(e.data, sizeof e.data, "%s", "access violation");
      std::snprintf(e.name, sizeof e.name, "%s", "NAME");
      throw e;
    }
    throw 42;
  }
};

TEST_F(Views, TheGuardLogsWhatAHitThrowsAndThrowsItOn) {
  MakeView();
  // A second view on the same document, constructed but never created as a window, since
  // GuardedHit is called on it directly.
  ThrowingView thrower(doc, 1, false, 0);
  RecordedHit hit;
  // The types matter: the guard has to pass on the original exception, not one of its own. A
  // thrown string literal arrives as const char*.
  EXPECT_THROW(thrower.GuardedHit(1, hit), const char*);
  EXPECT_THROW(thrower.GuardedHit(2, hit), CException);
  EXPECT_THROW(thrower.GuardedHit(3, hit), int);
  const std::string log = Log();
  EXPECT_NE(log.find("[ULVIEW:1204] Caught exception (no such page)"), std::string::npos) << log;
  EXPECT_NE(log.find("Caught exception (access violation)"), std::string::npos) << log;
  EXPECT_EQ(log.find("Caught exception (NAME)"), std::string::npos);
  EXPECT_NE(log.find("Caught unknown exception"), std::string::npos);
}

// ---- sections, paging, columns

TEST_F(Views, ReportSectionsByReport) {
  MakeView();
  // These flags are exclusive: a report turns on at most one of them and clears the rest. The four
  // flags 4245 to 4248 follow their own pattern and are checked apart.
  const int others[] = {ulsym::ReportSection4210Shown, ulsym::ReportSection4211Shown, ulsym::ReportSection4229Shown, ulsym::ReportSection4976Shown, ulsym::ReportSection4977Shown, ulsym::ReportSection4230Shown, ulsym::ReportSection4231Shown, ulsym::ReportSection4233Shown, ulsym::ReportSection4234Shown, ulsym::ReportSection4235Shown, ulsym::ReportSection4237Shown, ulsym::ReportSection4238Shown, ulsym::ReportSection4244Shown,
                        ulsym::ReportSection4933Shown, ulsym::ReportSection4934Shown, ulsym::ReportSection4935Shown, ulsym::ReportSection5611Shown, ulsym::ReportSection5974Shown, ulsym::ReportSection5975Shown, ulsym::ReportSection5990Shown, ulsym::ReportSection5708Shown, ulsym::ReportSection6553Shown, ulsym::ReportSection6554Shown, ulsym::ReportSection6817Shown, ulsym::ReportSection6818Shown};
  struct Case {
    int report;
    int flag;                 // the one other flag set (0 none)
    std::array<int, 4> four;  // 4245, 4246, 4247, 4248
  } cases[] = {{0, ulsym::ReportSection4234Shown, {1, 1, 1, 1}},   {285, ulsym::ReportSection4235Shown, {1, 1, 1, 1}}, {168, ulsym::ReportSection4933Shown, {1, 1, 1, 1}},
               {334, ulsym::ReportSection6817Shown, {1, 1, 1, 1}}, {18, 0, {0, 0, 1, 0}},     {295, 0, {0, 1, 0, 0}},
               {21, 0, {1, 0, 0, 0}},     {302, 0, {0, 0, 0, 1}},    {170, 0, {1, 1, 1, 1}},
               {999, 0, {1, 1, 1, 1}},    {1, 0, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    // All are set to 1 first, so a 0 afterwards shows that the call cleared the flag. Report 285,
    // for instance, must leave 4235 alone at 1.
    for (int id : others) doc->PokeInt(id, 1);
    view->SetReportSections(c.report, 0);
    for (int id : others) EXPECT_EQ(doc->PeekInt(id), id == c.flag ? 1 : 0) << c.report << " " << id;
    const int four[] = {ulsym::ReportSection4245Shown, ulsym::ReportSection4246Shown, ulsym::ReportSection4247Shown, ulsym::ReportSection4248Shown};
    // These four are not preset, so each case starts from what the last one left: after report 18
    // sets only the third, report 295 has to clear it and set the second.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc->PeekInt(four[i]), c.four[i]) << c.report << " " << four[i];
  }
}

// The fields the hit areas and sections use each call follow the proposal's records: a record registered later
// hides the document's own, leaves again, and a new proposal record takes the old one's place.
TEST_F(Views, HitAreasAndSectionsFollowTheRecordsOfTheProposal) {
  MakeView(4);
  doc->PokeInt(ulsym::ProductType, 2);
  // EffectiveDate is a hit area for product type 2 and not for type 4, so this answer tells which
  // product type the view has just read.
  EXPECT_TRUE(view->CanHitItem(ulsym::EffectiveDate));
  view->SetReportSections(0, 0);
  EXPECT_EQ(doc->PeekInt(ulsym::ReportSection4234Shown), 1);
  // A record registered later answers 1197 and 4234 in place of the proposal and the working values.
  DSymTable* table = LoadDynamicSymTable();
  const std::string text = "X1197 1197 INTEGER\nX4234 4234 INTEGER";
  // The parser is given a pointer into `text`, which therefore has to stay alive until Extend has
  // read it.
  DParser parser(text.c_str(), static_cast<unsigned>(text.size()));
  ASSERT_EQ(table->Extend(parser), 1);
  // Held by a unique_ptr so that the test can make the record leave at a chosen moment, with
  // reset.
  auto hiding = std::make_unique<DRec>(table, doc, 0);
  EXPECT_FALSE(view->CanHitItem(ulsym::EffectiveDate));  // its product type is 0
  // Written through the document's lookup and not into the proposal directly, so the value lands
  // in the record that now answers for the field.
  DContext(doc, ulsym::ProductType).PokeInt(2);
  EXPECT_TRUE(view->CanHitItem(ulsym::EffectiveDate));
  view->SetReportSections(2, 0);
  EXPECT_EQ(hiding->PeekInt(hiding->Lookup(ulsym::ReportSection4234Shown)), 0);
  view->SetReportSections(283, 0);
  EXPECT_EQ(hiding->PeekInt(hiding->Lookup(ulsym::ReportSection4234Shown)), 1);
  // The hiding record has no 4235, so that flag is still the document's own. The lookup goes field
  // by field, and one call can write to two records.
  EXPECT_EQ(doc->PeekInt(ulsym::ReportSection4235Shown), 0);
  // It leaves: the proposal's and the document's own fields answer again, as they were.
  hiding.reset();
  EXPECT_EQ(doc->PeekInt(ulsym::ReportSection4234Shown), 1);  // as report 0 left it: report 2 cleared the other record's
  view->SetReportSections(2, 0);
  // With the record gone, the same call for report 2 now reaches the document's own 4234 and
  // clears it, which it could not do a moment ago.
  EXPECT_EQ(doc->PeekInt(ulsym::ReportSection4234Shown), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::ReportSection4235Shown), 1);
  EXPECT_TRUE(view->CanHitItem(ulsym::EffectiveDate));
  // A new proposal record: its product type is the one read.
  ASSERT_TRUE(doc->CreateProposalRec());
  DContext(doc, ulsym::ProductType).PokeInt(4);
  // Type 4 turns the hit off, which it could not do if the view still read the old record, where
  // the type was 2.
  EXPECT_FALSE(view->CanHitItem(ulsym::EffectiveDate));
  DContext(doc, ulsym::ProductType).PokeInt(2);
  EXPECT_TRUE(view->CanHitItem(ulsym::EffectiveDate));
}

TEST_F(Views, TheNextPageOfReport28) {
  MakeView();
  // Writes all four flags each time, so nothing is carried over from the mode before.
  auto mode = [&](std::array<int, 4> f) {  // 4246, 4245, 4248, 4247
    doc->PokeInt(ulsym::ReportSection4246Shown, f[0]);
    doc->PokeInt(ulsym::ReportSection4245Shown, f[1]);
    doc->PokeInt(ulsym::ReportSection4248Shown, f[2]);
    doc->PokeInt(ulsym::ReportSection4247Shown, f[3]);
  };
  // Clears the eight choice and item flags before setting the listed ones, so each call describes
  // the whole state.
  auto flags = [&](std::initializer_list<int> on) {
    for (int id : {ulsym::ViewChoice1, ulsym::ViewChoice2, ulsym::ViewChoice3, ulsym::ViewChoice4, ulsym::ViewItem4920, ulsym::ViewItem4921, ulsym::ViewItem4922, ulsym::ViewItem4923}) doc->PokeInt(id, 0);
    for (int id : on) doc->PokeInt(id, 1);
  };
  mode({1, 1, 1, 1});
  flags({});
  // With all four sections shown, page 2 leads back to page 1 when no choice is set. A result of 0
  // means that the view names no next page.
  EXPECT_EQ(view->WhatIsNextPage("REP28.RPT", 2), 1);
  EXPECT_EQ(view->WhatIsNextPage("rep28.frc", 1), 0);
  EXPECT_EQ(view->WhatIsNextPage("Rep28.rpt", 2), 0);  // names compare exactly
  EXPECT_EQ(view->WhatIsNextPage("other.rpt", 2), 0);
  // The last page of each section returns to page 2 in this mode, but to page 1 when a single
  // section is shown, as the later modes check.
  for (int page : {25, 38, 45, 52}) EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", page), 2);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 11), 23);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 20), 23);
  flags({ulsym::ViewChoice1, ulsym::ViewChoice3});
  // The choices are tried in a fixed order: the second leads to page 3, then the first to 26, then
  // the third to 46. With the first and third both set, 26 wins; with the first and second, 3
  // wins.
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 2), 26);
  flags({ulsym::ViewChoice2, ulsym::ViewChoice1});
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 2), 3);
  flags({ulsym::ViewChoice3});
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 2), 46);
  flags({ulsym::ViewItem4922});
  // From page 11 on, the ticked items decide the way: 4922 leads to 12, 4920 to 17, 4923 to 18 and
  // 4921 to 21. With none ticked, the way goes on to 23.
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 11), 12);
  flags({ulsym::ViewItem4920});
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 11), 17);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 16), 17);
  flags({ulsym::ViewItem4923});
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 16), 18);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 17), 18);
  flags({ulsym::ViewItem4921});
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 17), 21);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 20), 21);
  flags({});
  mode({1, 0, 0, 0});  // B
  // With one section shown there is no choice to make: page 1 leads straight to the section's
  // first page, its last page leads back to 1, and page 2 has no successor.
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 1), 3);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 25), 1);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 11), 23);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 2), 0);
  mode({0, 1, 0, 0});  // C
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 1), 26);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 38), 1);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 30), 0);
  // Page 11 has a successor in mode B but none here, since the item pages are not part of this
  // section.
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 11), 0);
  mode({1, 1, 1, 0});  // the last set of 4246, 4245, 4248 wins: D
  // Three flags out of four are not the combined mode: page 1 goes to the start of a single
  // section, 39, and that section's last page, 45, goes back to 1.
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 1), 39);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 45), 1);
  mode({0, 0, 0, 1});  // E
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 1), 46);
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 52), 1);
  mode({0, 0, 0, 0});
  EXPECT_EQ(view->WhatIsNextPage("rep28.rpt", 1), 0);
}

TEST_F(Views, ChosenColumnsOfAMissingSetLeaveNone) {
  MakeView();
  DMemRecSet* chosen = doc->GetUL()->GetColumns();
  // One record is put in beforehand, so the count of 0 at the end shows that the columns were
  // cleared and not just never filled.
  chosen->Append();
  chosen->Flush();
  // An id for which no column set has been stored, so the lookup finds nothing to load.
  doc->PokeLong(ulsym::ChosenColumns, 987654);
  view->DetermineChosenColumns();
  EXPECT_EQ(chosen->GetRecordCount(), 0);
}

}  // namespace
