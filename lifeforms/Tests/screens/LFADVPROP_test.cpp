// The comprehensive sheet offscreen over a new proposal in its view: the order of its closing checks, a
// participant still under edit, the participant tab as its first page, and the exchange round trip (3709 asked,
// one 3708 posted to the main window once the sheet is gone).
#include <gtest/gtest.h>

#include "GLFIndivDialog.h"
#include "LFScreens.h"
#include "lfsym.h"

namespace {

// Each test gets its own view over a proposal and builds the sheet itself through Sheet().
// Participants go straight into the document's set, so a closing check can be reached without
// typing on a page. Message boxes are collected headlessly, and a test clears them before the call
// whose boxes it counts.
class LFSheet : public LFScreens {
 protected:
  // The coverage kind starts at 21, the single life. Tests that need a joint policy write 23
  // before they build the sheet.
  void SetUp() override {
    MakeView(7);
    doc->PokeJulian(lfsym::EffectiveDate, TJulian(DateToJulian(15, 6, 2014)));
    doc->PokeInt(lfsym::CoverageKind, 21);
  }
  // The sheet is built but has no window yet. CanClose can be asked at once, while a test that
  // presses buttons, looks at tabs or sends messages must call Create first.
  std::unique_ptr<GLFAdvancedProperty> Sheet() {
    auto sheet = std::make_unique<GLFAdvancedProperty>(main, "LF_DLG_PROPERTY", doc, &view->GetLFValidator(), 0);
    sheet->SetModule(module.get());
    return sheet;
  }
  // The birth date is derived from the age on the same 15 June 2014 that SetUp writes as the
  // effective date, so the two agree. Goto must come before the poke because the poke acts on the
  // current record.
  long Person(int base, int owner, int age) {
    const long id = AddPerson({.base = base, .owner = owner, .age = age});
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    set->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(age, DateToJulian(15, 6, 2014))));
    set->Flush();
    return id;
  }
  // The 3708 answers waiting for the main window (taken off its queue).
  int Answers() {
    // The filter has the same message as its lower and upper bound, so other messages stay queued.
    // PM_REMOVE takes the counted ones off, and a second call therefore counts new answers only.
    int n = 0;
    MSG msg;
    while (::PeekMessageA(&msg, main->HWindow, GLFAdvancedProperty::kExchangeClosed,
                          GLFAdvancedProperty::kExchangeClosed, PM_REMOVE))
      ++n;
    return n;
  }
};

}  // namespace

TEST_F(LFSheet, TheOwnerIsAskedForFirstThenTheBaseInsured) {
  auto sheet = Sheet();
  struct Step {
    int base, owner;
    bool closes;
    const char* caption;
  };
  // The steps add up on one proposal: nobody, then an owner who is not a base insured, then a base
  // insured who is not the owner. The owner and the base insured may thus be two different
  // persons, and the third step closes.
  const Step steps[] = {{0, 0, false, "Owner must be specified."},
                        {0, 1, false, "SH0016 Message"},
                        {1, 0, true, nullptr}};
  for (const Step& s : steps) {
    if (s.base || s.owner) Person(s.base, s.owner, 40);
    pln::HeadlessBoxes().Clear();
    EXPECT_EQ(sheet->CanClose(), s.closes) << s.caption;
    if (s.caption) {
      ASSERT_EQ(Boxes().size(), 1u) << s.caption;
      EXPECT_EQ(Boxes()[0].caption, s.caption);
    }
  }
}

// A single life is closed without asking the pages, yet a participant under edit keeps it open; a joint kind
// asks every page.
TEST_F(LFSheet, AParticipantUnderEditKeepsTheSheetOpen) {
  // Kind 23 gets a second base insured, so the check on the minimum number does not refuse the
  // sheet before the edit is looked at.
  for (const int kind : {21, 23}) {
    // Both passes share one document, so the participants of the first pass have to go.
    doc->GetLF()->GetIndivs()->Zap();
    doc->PokeInt(lfsym::CoverageKind, kind);
    doc->PokeInt(lfsym::Plan, 108);
    Person(1, 1, 40);
    if (kind == 23) Person(1, 0, 42);
    auto sheet = Sheet();
    auto* page = new GLFPartDialogEx(view, "LF_TAB_PARTICIPANT", false);
    sheet->AddOwned("Policy && Participant", page, true);
    ASSERT_TRUE(sheet->Create());
    pln::HeadlessBoxes().Clear();
    // The sheet closes before Add is pressed and again after Abort, which leaves the open edit as
    // the one cause of the refusal in between.
    EXPECT_TRUE(sheet->CanClose()) << kind;
    ASSERT_TRUE(page->Press(lfsym::AddParticipant));
    pln::HeadlessBoxes().Clear();
    EXPECT_FALSE(sheet->CanClose()) << kind;
    ASSERT_FALSE(Boxes().empty()) << kind;
    // The last box is compared, without a demand on how many came before it.
    EXPECT_EQ(Boxes().back().text, "Press SAVE or ABORT first to close this individual.");
    ASSERT_TRUE(page->Press(lfsym::AbortParticipant));
    EXPECT_TRUE(sheet->CanClose()) << kind;
  }
}

TEST_F(LFSheet, AnExchangeCloseIsAnsweredOnceWhenTheSheetGoes) {
  for (bool asked : {false, true}) {
    auto sheet = Sheet();
    ASSERT_TRUE(sheet->Create());
    if (asked) {
      // SendMessage returns after the sheet has handled the request, so the flag can be read on
      // the next lines. The request alone posts nothing.
      EXPECT_EQ(::SendMessageA(sheet->HWindow, GLFAdvancedProperty::kExchangeClose, 0, 0), 1);
    }
    EXPECT_EQ(sheet->ExchangeCloseAsked(), asked);
    EXPECT_EQ(Answers(), 0);
    // Destroying the sheet is what posts the answer, hence the count just before and just after.
    sheet.reset();
    EXPECT_EQ(Answers(), asked ? 1 : 0);
  }
}

TEST_F(LFSheet, TheViewPutsTheParticipantTabFirst) {
  // It stays false if the view never reaches the callback, so a dialog that was not run fails the
  // test too.
  bool first = false;
  view->onDialog = [&](TDialog& d) {
    // A cast to a reference throws std::bad_cast when the view runs some other dialog.
    auto& sheet = dynamic_cast<GLFAdvancedProperty&>(d);
    first = sheet.GetPageCount() > 0 && dynamic_cast<GLFPartDialogEx*>(sheet.GetOwnedPage(0)) != nullptr;
    return IDCANCEL;
  };
  view->ExecAdvancedDialog();
  EXPECT_TRUE(first);
}

TEST_F(LFSheet, TheOtherTabsFollowTheBaseInsuredAsParticipantsAreSavedAndDeleted) {
  auto sheet = Sheet();
  auto* page = new GLFPartDialogEx(view, "LF_TAB_PARTICIPANT", false);
  sheet->AddOwned("Policy && Participant", page, true);
  sheet->AddOwned("Reports Selection", new GLFReportSelDialog(nullptr, view, "LF_TAB_REPORTS", false), false);
  ASSERT_TRUE(sheet->Create());
  ASSERT_TRUE(page->Press(lfsym::AddParticipant));
  ASSERT_TRUE(page->Press(lfsym::SaveParticipant));
  // Tab 0 is the participant page and tab 1 the reports page, which opens once a base insured is
  // saved.
  EXPECT_TRUE(page->IsTabEnabled(1));
  // Delete works on the participant chosen in this field, here the one just saved.
  page->GetContext(lfsym::ParticipantBeingEdited)->PokeLong(doc->GetLF()->GetIndivs()->GetLastRecId());
  ASSERT_TRUE(page->Press(lfsym::DeleteParticipant));
  EXPECT_EQ(doc->GetLF()->GetIndivs()->GetRecordCount(), 0);
  EXPECT_FALSE(page->IsTabEnabled(1));
}

TEST_F(LFSheet, AWholeLifeSheetClosesOnTheProductsAnswerAloneAndSaysWhyNot) {
  struct Case {
    int productType, age;
    bool closes;
    const char* message;
  };
  const char* notOffered = "This coverage is not offered at this age in this province.";
  const char* noBase = "The minimum number of Base Insured has not been entered. Please change the Policy Type for "
                       "Single Life and review participant entries.";
  // A joint kind with a single base insured: only the whole-life products let it through.
  const Case cases[] = {{17, 40, true, nullptr},    {6, 40, true, nullptr}, {17, 70, false, notOffered},
                        {6, 70, false, notOffered}, {7, 40, false, noBase}};
  // Product types 17 and 6 close at 40 and are refused at 70 with the product's own message. Type
  // 7 at 40 is refused for the missing second base insured instead.
  for (const Case& c : cases) {
    doc->GetLF()->GetIndivs()->Zap();
    doc->PokeInt(lfsym::ProductType, c.productType);
    doc->PokeInt(lfsym::CoverageKind, 23);
    doc->PokeInt(lfsym::Plan, 108);
    EditPerson(Person(1, 1, c.age));
    auto sheet = Sheet();
    pln::HeadlessBoxes().Clear();
    EXPECT_EQ(sheet->CanClose(), c.closes) << c.productType << " " << c.age;
    if (c.message) {
      ASSERT_EQ(Boxes().size(), 1u) << c.productType << " " << c.age;
      EXPECT_EQ(Boxes()[0].text, c.message);
    }
  }
}

// An open edit keeps the sheet open for the term product; with product type 17 the same edit is
// not even reported.
TEST_F(LFSheet, AWholeLifeSheetDoesNotAskItsPages) {
  doc->PokeInt(lfsym::ProductType, 17);
  doc->PokeInt(lfsym::Plan, 108);
  Person(1, 1, 40);
  auto sheet = Sheet();
  auto* page = new GLFPartDialogEx(view, "LF_TAB_PARTICIPANT", false);
  sheet->AddOwned("Policy && Participant", page, true);
  ASSERT_TRUE(sheet->Create());
  ASSERT_TRUE(page->Press(lfsym::AddParticipant));
  pln::HeadlessBoxes().Clear();
  EXPECT_TRUE(sheet->CanClose());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LFSheet, TheCaptionNamesTheProductTheCoverageKindAndTheCreationDate) {
  // DateToJulian takes day, month, year, while the caption writes the month first: 2 March 2026
  // reads 03/02/2026.
  doc->PokeJulian(lfsym::DateOfTheProposal, TJulian(DateToJulian(2, 3, 2026)));
  for (const auto& [kind, text] : {std::pair{21, "Single life"}, std::pair{23, "Joint first-to-die"}}) {
    doc->PokeInt(lfsym::CoverageKind, kind);
    EXPECT_EQ(view->SheetCaption(), std::string("Term Series ") + text + " Creation Date [03/02/2026]") << kind;
  }
}
