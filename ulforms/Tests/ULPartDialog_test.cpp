// The participant pages offscreen over a real proposal in its view and a comprehensive sheet: the new
// proposal's participant in edit, the editing cycle, the next client number, the joint-equal-age refusal,
// closing, deleting, the field rules, the ratings reset, the advanced page's insured kinds and tabs.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULPartDialog.h"
#include "TPropertyTab.h"
#include "ULPartFixture.h"
#include "ULScreens.h"
#include "owl/win/faces.h"
#include "WindowShots.h"

namespace {

// The names are the only values that vary with the language, so both language tests pass just
// those and share every number below. All values are read from the page, because a participant
// being added isn't in the set until it is saved.
void ExpectNewParticipant(GULPartDialogEx* page, const char* first, const char* last) {
  EXPECT_TRUE(page->m_bEditing && page->m_bAdding);
  EXPECT_EQ(page->PeekString(4187), first);
  EXPECT_EQ(page->PeekString(4188), last);
  EXPECT_EQ(page->PeekInt(4124), 1);
  EXPECT_EQ(page->PeekInt(4125), 0);
  EXPECT_EQ(page->PeekInt(4126), 1);
  EXPECT_EQ(page->PeekInt(4192), 1);
  EXPECT_EQ(page->PeekInt(4308), 30);
  EXPECT_EQ(page->PeekInt(4194), 2);
  EXPECT_EQ(page->PeekInt(4195), 5);
  EXPECT_EQ(page->PeekInt(6305), 1);  // the insured box mapped
  EXPECT_EQ(page->PeekInt(6300), 0);
}

TEST_F(Parts, ANewProposalOpensWithItsParticipantInEdit) {
  Open(true);
  ExpectNewParticipant(page, "Valued", "Client 1");
  EXPECT_TRUE(doc->IsNewParticipant());
  EXPECT_FALSE(page->m_bNewProposalEx);
  // The four tabs after the first stay off until a participant is stored; the save test expects
  // the same four to come on after 4015.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(TabEnabled(i)) << i;
}

TEST_F(FrenchParts, ANewProposalOpensWithItsParticipantInEditInFrench) {
  Open(true);
  ExpectNewParticipant(page, "Client", "Eventuel 1");
}

TEST(PartNumbers, TheNextClientNumberReadsTheDigitsAfterTheFirstBlank) {
  // A clean number after the blank gives that number plus one, else the count plus one. "Client 3"
  // with 5 gives 4, while "Smith" with 5 gives 6. "Client 3x", "Client -4" and a number too big
  // for an int fall back to the count, and so does 2147483647, which can't be raised by one. Zero
  // is a valid number: "Client 0" with 7 gives 1, not 8.
  const struct {
    const char* name;
    long count;
    int next;
  } cases[] = {{"Client 3", 5, 4},  {"Eventuel 12", 1, 13}, {"Smith", 5, 6},          {"", 0, 1},
               {"Client abc", 2, 3}, {"Client 3x", 1, 2},   {"Client 99999999999", 2, 3}, {"Client 2147483647", 4, 5},
               {"Client -4", 3, 4},  {"Client 0", 7, 1}};
  for (const auto& c : cases) EXPECT_EQ(GULPartDialog::NextClientNumber(c.name, c.count), c.next) << c.name;
}

TEST_F(Parts, SaveStoresTheParticipantAndASecondOneIsAnOtherInsured) {
  Open(true);
  EXPECT_TRUE(Press(4015));
  // The save can fail without any box, so the message tests for an empty list before it reads the
  // first one.
  EXPECT_FALSE(page->m_bEditing) << (Boxes().empty() ? "" : Boxes()[0].text);
  ASSERT_EQ(Indivs()->GetRecordCount(), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(TabEnabled(i)) << i;
  // The new participant starts with 4126 at 1, so storing it also settles the owner. That is why
  // the second participant below starts with 4126 at 0.
  EXPECT_TRUE(doc->OwnerHasBeenEstablished());
  Press(4012);
  EXPECT_TRUE(page->m_bEditing);
  // The stored last name is "Client 1", so the next number is 1 + 1 = 2.
  EXPECT_EQ(page->PeekString(4188), "Client 2");
  EXPECT_EQ(page->PeekInt(4124), 0);
  EXPECT_EQ(page->PeekInt(4125), 1);
  EXPECT_EQ(page->PeekInt(4126), 0);
  Press(4010);  // Abort: nothing stored, back to the selected participant
  EXPECT_FALSE(page->m_bEditing || doc->IsNewParticipant());
  EXPECT_EQ(Indivs()->GetRecordCount(), 1);
  EXPECT_EQ(page->PeekInt(4125), 1);  // the edit area reset to an other insured
}

TEST_F(Parts, AddAndAbortLeaveTheStoredParticipantAsItWas) {
  // The set stands on the stored participant (as after a look-up), the new proposal's page adds one at once.
  MakeView(4, true);
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  // The index is kept so that the test can return to this very record at the end, wherever adding
  // and aborting have left the set.
  const long stored = Indivs()->GetIndex();
  ASSERT_TRUE(Indivs()->Goto(stored));
  Open(true);
  EXPECT_TRUE(page->m_bAdding);
  Press(4010);
  ASSERT_EQ(Indivs()->GetRecordCount(), 1);
  ASSERT_TRUE(Indivs()->Goto(stored));
  // An added second participant starts as 0, 1, 0 in these three fields. If adding or aborting
  // wrote into the record the set stands on, the stored 1, 0, 1 would be turned round here.
  EXPECT_EQ(Indivs()->PeekInt(4124), 1);
  EXPECT_EQ(Indivs()->PeekInt(4125), 0);
  EXPECT_EQ(Indivs()->PeekInt(4126), 1);
  EXPECT_TRUE(doc->BaseInsuredHasBeenEstablished());
}

TEST_F(Parts, DeleteDisablesTheTabsAndLowersTheMultipleCoverageCount) {
  Open(true);
  // This is set before 4015 so that it is stored with the participant; deleting a participant with
  // this mark is what takes 5111 from 2 to 1.
  page->PokeInt(5050, 1);
  Press(4015);
  ASSERT_EQ(Indivs()->GetRecordCount(), 1);
  doc->PokeInt(5111, 2);
  // Field 4339 holds the selected participant, and 4013 deletes the one it names, so the selection
  // has to be made before the button is pressed.
  page->PokeLong(4339, Indivs()->GetFirstRecId());
  Press(4013);
  EXPECT_EQ(Indivs()->GetRecordCount(), 0);
  EXPECT_EQ(doc->PeekInt(5111), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(TabEnabled(i)) << i;
}

// Saving an edited participant other than the first writes into that participant only.
TEST_F(Parts, SavingTheSecondParticipantLeavesTheFirstAsItWas) {
  MakeView();
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  Indivs()->PokeString(4187, "Anne");
  Indivs()->PokeString(4188, "Smith");
  Indivs()->Flush();
  // AddPerson leaves the set on the record it added, so the names go into that record and the
  // index taken here is its own. It must be read before the next AddPerson moves the set on.
  const long first = Indivs()->GetIndex();
  AddPerson(Indivs(), 0, 1, 0, BirthAt(35, Effective()));
  Indivs()->PokeString(4187, "Bob");
  Indivs()->PokeString(4188, "Smith");
  Indivs()->Flush();
  const long second = Indivs()->GetIndex();
  // If both indexes were equal, the checks at the end would read one record twice and prove
  // nothing about the other.
  ASSERT_NE(first, second);
  Open(false);
  // The second participant is chosen on purpose: a save that ignored the selection and wrote to
  // the first record would change "Anne" below.
  page->PokeLong(4339, second);
  Press(4014);
  ASSERT_TRUE(page->m_bEditing);
  EXPECT_EQ(page->PeekString(4187), "Bob");
  page->PokeString(4187, "Robert");
  Press(4015);
  EXPECT_FALSE(page->m_bEditing) << (Boxes().empty() ? "" : Boxes()[0].text);
  ASSERT_EQ(Indivs()->GetRecordCount(), 2);
  ASSERT_TRUE(Indivs()->Goto(first));
  EXPECT_EQ(Indivs()->PeekString(4187), "Anne");
  EXPECT_EQ(Indivs()->PeekInt(4124), 1);
  ASSERT_TRUE(Indivs()->Goto(second));
  EXPECT_EQ(Indivs()->PeekString(4187), "Robert");
  EXPECT_EQ(Indivs()->PeekInt(4125), 1);
}

TEST_F(Parts, EditWithNoSelectionOnlyMovesTheFocus) {
  MakeView();
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  Open(false);
  // Here -1 means that no participant is selected. Button 4014 must then start no edit in the page
  // or in the document, and the same button works once a record is named.
  page->PokeLong(4339, -1);
  Press(4014);
  EXPECT_FALSE(page->m_bEditing || doc->IsParticipantEdit());
  page->PokeLong(4339, Indivs()->GetFirstRecId());
  Press(4014);
  EXPECT_TRUE(page->m_bEditing && doc->IsParticipantEdit());
  // The age shown is worked out from the stored date of birth, which BirthAt set 40 years before
  // the effective date.
  EXPECT_EQ(page->PeekInt(4308), 40);
}

TEST_F(Parts, TheJointEqualAgeRefusalLeavesTheSetAsItWas) {
  const struct {
    int age;
    bool stored;
  } cases[] = {{40, true}, {79, false}};
  // Each case builds its own view, set and sheet, so that the refused save starts from one stored
  // participant and not from the two that the accepted save leaves behind.
  for (const auto& c : cases) {
    MakeView();
    AddPerson(Indivs(), 1, 0, 1, BirthAt(c.age, Effective()));
    Open(false, 22, 3);
    // The date is read before the add begins, so the refusal is compared with the state before any
    // part of the attempt.
    const LONG birthBefore = static_cast<LONG>(doc->PeekJulian(4310));
    Press(4012);
    page->PokeInt(4308, c.age);
    // The poke only sets the value; Change makes the page react to it as it does to a typed age.
    Change(4308);
    EXPECT_EQ(Press(4015), c.stored) << c.age;
    EXPECT_EQ(page->m_bEditing, !c.stored);
    EXPECT_EQ(Indivs()->GetRecordCount(), c.stored ? 2 : 1);
    if (c.stored) {
      // An accepted save rewrites the document's date of birth: the effective date moved back by
      // as many periods as the joint equal age.
      EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(4310)), AdjustJulianByModPeriods(Effective(), -doc->GetJointEqualAge(), 1));
      // The text after << is evaluated only when the check fails, so the first box is never read
      // from an empty list.
      EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text;
    } else {
      EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(4310)), birthBefore);
      ASSERT_EQ(Boxes().size(), 1u);
      // Calling rfind with position 0 tries the start of the text only, so a result of 0 means
      // that the message begins with this number.
      EXPECT_EQ(Boxes()[0].text.rfind("UL0005", 0), 0u) << Boxes()[0].text;
      EXPECT_EQ(Boxes()[0].caption.rfind("UL0004", 0), 0u);
    }
    // The sheet was opened over the view, so it is closed first. The pointer is then cleared so
    // that it doesn't name a destroyed view before the next MakeView.
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
}

// The page shows the effective date under the process's own locale and hands it back unchanged.
#define PLN_EFFECTIVE_DATE_ROUND_TRIP(Fixture)                                            \
  TEST_F(Fixture, TheEffectiveDateShownIsTheDateKept) {                                   \
    Open(false);                                                                           \
    for (LONG day : {DateToJulian(15, 1, 2021), DateToJulian(31, 12, 1999)}) {             \
      doc->PokeJulian(4341, TJulian(day));                                                 \
      page->TransferAllToControls();                                                       \
      char text[40] = "";                                                                  \
      GetWindowTextA(GetDlgItem(page->HWindow, 4341), text, sizeof text);                  \
      EXPECT_NE(std::string(text).find(std::to_string(GetYearFromJulian(day))), std::string::npos) << text; \
      page->TransferAllFromControls();                                                     \
      EXPECT_EQ(Effective(), day) << text;                                                 \
    }                                                                                      \
  }
// The macro gives both fixtures the same body. Its days, 15 and 31, can't be read as months, so a
// mix-up of day and month can't pass as another valid date. The year must appear with all its
// digits.
PLN_EFFECTIVE_DATE_ROUND_TRIP(Parts)
PLN_EFFECTIVE_DATE_ROUND_TRIP(FrenchParts)

TEST_F(Parts, ClosingWhileEditingAndWithAFutureEffectiveDate) {
  Open(true);
  EXPECT_FALSE(page->ValidateAll());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.rfind("UL0001", 0), 0u);
  // Without this the count of one below would also take in the message from ValidateAll.
  pln::HeadlessBoxes().Clear();
  doc->PokeJulian(4341, TJulian(AdjustJulianByModPeriods(GetSystemJulian(), 1, 1)));
  // The participant is still in edit here, yet exactly one message appears and it is the one about
  // the date.
  EXPECT_FALSE(page->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.rfind("UL0121", 0), 0u);
}

TEST_F(Parts, TheChildRuleFromADateOfBirthAndBack) {
  Open(true);
  const struct {
    int age, nonSmoker18, cls;
  } cases[] = {{17, 0, 8}, {17, 1, 5}, {40, 0, 5}};
  for (const auto& c : cases) {
    // Class 8 is set anew for each case, so the class read afterwards comes from the rule and not
    // from the case before. At 17 it stays 8 with the box clear and becomes 5 with it ticked; at
    // 40 it becomes 5.
    page->PokeInt(4195, 8);
    page->PokeInt(4073, c.nonSmoker18);
    page->PokeJulian(4159, TJulian(BirthAt(c.age, Effective())));
    Change(4159);
    EXPECT_EQ(page->PeekInt(4308), c.age);
    EXPECT_EQ(page->PeekInt(4195), c.cls) << c.age << " " << c.nonSmoker18;
  }
  EXPECT_EQ(page->PeekInt(4073), 0);  // an adult leaving class 8 loses the box
}

TEST_F(Parts, CompanyAndInsuredSwitches) {
  Open(true);
  page->PokeInt(4027, 1);
  Change(4027);
  EXPECT_EQ(page->PeekInt(4124), 0);
  EXPECT_EQ(page->PeekInt(4125), 0);
  EXPECT_EQ(page->PeekInt(4127), 0);
  EXPECT_EQ(page->PeekInt(4126), 1);
  // The company type is put back by hand so that ticking 4124 has something to undo: the type must
  // return to 1, with 4031 on and 4027 off.
  page->PokeInt(4192, 2);
  page->PokeInt(4124, 1);
  Change(4124);
  EXPECT_EQ(page->PeekInt(4192), 1);
  EXPECT_EQ(page->PeekInt(4031), 1);
  EXPECT_EQ(page->PeekInt(4027), 0);
  // The company box of the advanced page maps to the individual type and drops the insured roles.
  page->PokeInt(6300, 1);
  Change(6300);
  EXPECT_EQ(page->PeekInt(4192), 2);
  EXPECT_EQ(page->PeekInt(4124) + page->PeekInt(4125), 0);
}

TEST_F(Parts, TheCompanyBoxShowsTheCompanyNameInPlaceOfThePersonsFields) {
  Open(true);
  auto shown = [&](int id) { return IsWindowVisible(page->GetDlgItem(id)) != FALSE; };
  // The company comes first and the person second, so the person's fields have to reappear after
  // being hidden and not merely stay as they were.
  for (int company : {1, 0}) {
    page->PokeInt(6300, company);
    Change(6300);
    page->HideTestAll();
    EXPECT_EQ(page->PeekInt(4192), company ? 2 : 1);
    // The kind's radio pair follows the individual type; the fields follow the pair.
    EXPECT_EQ(page->PeekInt(4027), company);
    EXPECT_EQ(page->PeekInt(4031), 1 - company);
    EXPECT_EQ(shown(4186), company == 1) << company;
    for (int id : {4187, 4188, 4194, 5610}) EXPECT_EQ(shown(id), company == 0) << id << " " << company;
  }
}

TEST_F(Parts, TheClassChangeResetsTheRatingsOfTheEditedParticipantOnly) {
  Open(true);
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), doc);
  // Both ratings get the same values, so any difference found after the class change is due to the
  // code alone.
  for (int code : {101, 118}) {
    ratings.Append();
    ratings.PokeInt(4518, code);
    ratings.PokeInt(4506, 1);
    ratings.PokeDouble(4514, 5.0);
    ratings.Flush();
  }
  DBlobClipBuffer block(1, 1);
  ratings.PutAllInClipBuffer(block);
  // The block is set back to its start after being filled, so that whoever takes it reads from the
  // first byte. The one requested below is reset for the same reason.
  block.Reset();
  doc->GetUL()->GetIndiv()->Poke(4145, block);
  page->PokeInt(4195, 3);
  Change(4195);
  EXPECT_EQ(Indivs()->GetRecordCount(), 0);  // nothing written into the set while adding
  DBlobClipBuffer back(1, 1);
  ASSERT_TRUE(doc->GetUL()->GetIndiv()->Request(4145, back));
  back.Reset();
  DMemRecSet after(LoadSymTable("ULSUBSTD"), doc);
  ASSERT_TRUE(after.GetAllFromClipBuffer(back));
  // The loop checks nothing if the set is empty, so the rows are counted and both must be met.
  // Code 118 keeps 1 and 5.0, while 101 is zeroed.
  int seen = 0;
  for (bool more = after.GoTop(); more && after.Valid(); more = after.Skip(1), ++seen) {
    const bool kept = after.PeekInt(4518) == 118;
    EXPECT_EQ(after.PeekInt(4506), kept ? 1 : 0);
    EXPECT_DOUBLE_EQ(after.PeekDouble(4514), kept ? 5.0 : 0.0);
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(Parts, TheTaxRateIsCopiedToEveryPrimaryOwner) {
  MakeView();
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  // This participant has 4126 at 0 and isn't an owner, so its rate must stay 0.0 when the page's
  // rate is copied.
  AddPerson(Indivs(), 0, 1, 0, BirthAt(40, Effective()));
  Open(false);
  page->PokeDouble(6309, 42.5);
  Change(6309);
  int owners = 0;
  for (bool more = Indivs()->GoTop(); more && Indivs()->Valid(); more = Indivs()->Skip(1)) {
    const bool owner = Indivs()->PeekInt(4126) != 0;
    owners += owner;
    EXPECT_DOUBLE_EQ(Indivs()->PeekDouble(4168), owner ? 42.5 : 0.0);
  }
  EXPECT_EQ(owners, 1);
}

TEST_F(Parts, AJointProposalClosedWithOneInsuredBecomesSingleLife) {
  MakeView();
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  Open(false, 22, 3);
  EXPECT_TRUE(page->CanClose()) << (Boxes().empty() ? "" : Boxes()[0].text);
  // The proposal was opened with 22 and a single insured. Closing isn't refused for that; it
  // changes the document to 21 and one life.
  EXPECT_EQ(doc->PeekInt(4470), 21);
  EXPECT_EQ(doc->PeekInt(6320), 1);
  EXPECT_EQ(doc->GetLivesKind(), 1);
}

// In a joint proposal a second participant aged 17 is saved as an other insured, never as the second base
// insured; one aged 18 becomes the second base insured.
TEST_F(Parts, AJointProposalsMinorSecondLifeIsAnOtherInsured) {
  for (int age : {17, 18}) {
    MakeView();
    AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
    Indivs()->PokeInt(4146, 40);
    Indivs()->Flush();
    doc->PokeInt(4336, 3);  // the comprehensive form: an other insured of any age
    Open(false, 22, 3);
    EXPECT_TRUE(Press(4012));
    ASSERT_TRUE(page->m_bEditing);
    // Entry mode 1 puts the date of birth in use, so the date set next is the one that decides the
    // age.
    page->PokeInt(5118, 1);
    page->PokeJulian(4159, TJulian(BirthAt(age, Effective())));
    page->PokeString(4187, "Sam");
    page->PokeString(4188, "Lee");
    page->TransferAllToControls();
    EXPECT_TRUE(Press(4015));
    EXPECT_FALSE(page->m_bEditing) << age << " " << (Boxes().empty() ? "" : Boxes()[0].text);
    ASSERT_EQ(Indivs()->GetRecordCount(), 2) << age;
    // Rewind leaves the set before its first record, so the first Skip lands on the first
    // participant and the second Skip on the new one.
    Indivs()->Rewind();
    ASSERT_TRUE(Indivs()->Skip(1));
    EXPECT_EQ(Indivs()->PeekInt(4124), 1) << age;
    ASSERT_TRUE(Indivs()->Skip(1));
    EXPECT_EQ(Indivs()->PeekInt(4124), age >= 18 ? 1 : 0) << age;
    EXPECT_EQ(Indivs()->PeekInt(4125), age >= 18 ? 0 : 1) << age;
    CloseAll();
  }
}

TEST_F(Parts, AnOwnerChangeAsksWhetherToKeepTheAllocation) {
  for (const int answer : {1, 2}) {
    MakeView();
    AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
    Open(false);
    // The mark is set before the edit begins, because the question about keeping the allocation
    // depends on what is there when the owner is saved.
    doc->GetUL()->GetInvest()->PokeInt(30178, 1);
    page->PokeLong(4339, Indivs()->GetFirstRecId());
    Press(4014);
    page->PokeString(4187, "Marie");  // a person's first name is asked for
    page->PokeString(4188, "Tremblay");
    std::string caption;
    // The function holds a reference to itself so that it can arm another try while the box isn't
    // up yet. It must be armed before 4015 is pressed, since that call doesn't return until the
    // box is answered.
    std::function<void()> answerWhenAsked = [&] {
      const char* title = Language() ? "Avertissement" : "Warning";
      HWND box = FindWindowA(nullptr, title);
      if (!box) return WhenShown(answerWhenAsked);
      caption = title;
      SendMessageA(box, WM_COMMAND, answer, 0);
    };
    WhenShown(answerWhenAsked);
    EXPECT_TRUE(Press(4015));
    EXPECT_EQ(caption, Language() ? "Avertissement" : "Warning") << (Boxes().empty() ? std::string() : Boxes()[0].text);
    // Yes keeps the allocation; No takes the new owner's profile and clears the mark.
    EXPECT_EQ(doc->GetUL()->GetInvest()->PeekInt(30178), answer == 1 ? 1 : 0) << answer;
    EXPECT_EQ(page->m_sOwnerName, answer == 1 ? " " : std::string("Marie Tremblay")) << answer;
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
}

TEST_F(Parts, TheQuebecOwnerUnder18IsRefusedWithTheProducersProvince) {
  // An owner of 16 is under both ranges, so only the upper age in the text differs: 80 when the
  // owner is also insured, 99 when not.
  const struct {
    int insured;
    const char* text;
  } cases[] = {{0, "between 18 and 99"}, {1, "between 18 and 80"}};
  for (const auto& c : cases) {
    MakeView();
    AddPerson(Indivs(), c.insured, 0, 1, BirthAt(16, Effective()));
    Open(false);
    page->PokeInt(6308, 10);
    Change(6308);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find(c.text), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Boxes()[0].text.rfind("UL0051", 0), 0u);
    // The refused province must not stay on the page, and the document has to hold the same one as
    // the page.
    EXPECT_NE(page->PeekInt(6308), 10);
    EXPECT_EQ(doc->PeekInt(4343), page->PeekInt(6308));
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
}

// ---- screenshots

int Ink(const QImage& shot) { return pln::test::DarkInk(shot); }

// A window that is too small or left blank fails here before its picture is of any use: it needs
// more than 300 by 200 pixels and more than 100 dark ones.
void Shoot(HWND window, const std::string& name) {
  const QImage shot = pln::win::GrabWindow(window);
  EXPECT_GT(shot.width(), 300);
  EXPECT_GT(shot.height(), 200);
  EXPECT_GT(Ink(shot), 100) << name;
  EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, name));
}

}  // namespace

// Idle, editing a person and editing a company, each in English and French.
#define PLN_PART_SHOTS(Fixture, tag)                                        \
  TEST_F(Fixture, ScreenshotsOfThePage) {                                   \
    Open(true);                                                             \
    app.PumpWaitingMessages();                                              \
    Shoot(sheet->HWindow, std::string("ulpart_") + tag + "_person");       \
    page->PokeInt(6300, 1);                                                 \
    Change(6300);                                                           \
    page->PokeString(4186, "Acme Holdings");                                \
    page->HideTestAll();                                                    \
    app.PumpWaitingMessages();                                              \
    Shoot(sheet->HWindow, std::string("ulpart_") + tag + "_company");      \
    Press(4010);                                                            \
    page->HideTestAll();                                                    \
    app.PumpWaitingMessages();                                              \
    Shoot(sheet->HWindow, std::string("ulpart_") + tag + "_idle");         \
  }
// The order matters: a new proposal opens with a person in edit, the switch makes it a company,
// and only the abort at the end gives the idle page. Messages are pumped before each grab so that
// pending painting is done.
PLN_PART_SHOTS(Parts, "en")
PLN_PART_SHOTS(FrenchParts, "fr")

TEST_F(Parts, TheEntryModeBoxAndTheAgeLabelFollowTheFieldInUse) {
  auto shown = [&](int id) { return IsWindowVisible(page->GetDlgItem(id)) != FALSE; };
  auto checked = [&] { return IsDlgButtonChecked(page->HWindow, 6301) == BST_CHECKED; };
  // The date of birth is in use: the box is ticked, the date shown, the age and its label hidden; and back.
  auto expectBirth = [&](bool birth, const char* at) {
    EXPECT_EQ(checked(), birth) << at;
    EXPECT_EQ(page->PeekInt(5116), birth ? 1 : 0) << at;
    EXPECT_EQ(page->PeekInt(5117), birth ? 0 : 1) << at;
    EXPECT_EQ(shown(4159), birth) << at;
    EXPECT_EQ(shown(4308), !birth) << at;
    EXPECT_EQ(shown(4550), !birth) << at;
  };
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    MakeView();
    doc->PokeInt(5118, mode);
    AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
    Indivs()->PokeInt(4031, 1);  // a person, as the page stores one
    Indivs()->Flush();
    Open(false);
    page->PokeLong(4339, Indivs()->GetFirstRecId());
    Press(4014);
    expectBirth(mode == 1, "edit");
    // The box clicked: the other field comes into use.
    page->PokeInt(6301, mode == 1 ? 0 : 1);
    Change(6301);
    page->HideTestAll();
    EXPECT_EQ(doc->PeekInt(5118), mode == 1 ? 2 : 1);
    expectBirth(mode != 1, "clicked");
    // A company has neither an age nor its label.
    page->PokeInt(6300, 1);
    Change(6300);
    page->HideTestAll();
    EXPECT_FALSE(shown(4308) || shown(4550) || shown(4159));
    Press(4010);
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
  // A new participant takes the producer's entry mode, the date of birth unless the age nearest is chosen.
  Open(true);
  // Any value of 1801 but 2 means the date of birth, an unset 0 included.
  expectBirth(page->PeekInt(1801) != 2, "new");
}

TEST_F(Parts, AnRcaProposalKeepsItsProductOnlyWithACompanyOwnerAndItsInsureds) {
  for (bool companyOwner : {true, false}) {
    SCOPED_TRACE(companyOwner);
    MakeView(15);
    // The person owns the policy only when no company does, so each case has exactly one owner.
    AddPerson(Indivs(), 1, 0, companyOwner ? 0 : 1, BirthAt(40, Effective()));
    Indivs()->PokeInt(4031, 1);
    Indivs()->PokeString(4187, "Marie");
    Indivs()->PokeString(4188, "Tremblay");
    Indivs()->Flush();
    // The index is taken now because adding the company moves the set to another record.
    const long person = Indivs()->GetIndex();
    if (companyOwner) {
      AddPerson(Indivs(), 0, 0, 1, BirthAt(40, Effective()));
      Indivs()->PokeInt(4192, 2);
      Indivs()->PokeInt(4027, 1);
      Indivs()->PokeString(4186, "Acme");
      Indivs()->Flush();
    }
    Open(false);
    page->PokeLong(4339, person);
    Press(4014);
    ASSERT_TRUE(page->m_bEditing);
    // The person is saved unchanged; the save itself checks the product against the owner, keeping
    // 15 with a company and changing it to 4 without one.
    EXPECT_TRUE(Press(4015));
    EXPECT_FALSE(page->m_bEditing) << (Boxes().empty() ? "" : Boxes()[0].text);
    char caption[160] = {};
    GetWindowTextA(sheet->HWindow, caption, sizeof caption);
    if (companyOwner) {
      EXPECT_EQ(doc->PeekInt(1197), 15);
    } else {
      // The ordinary product, and the sheet's caption names it.
      EXPECT_EQ(doc->PeekInt(1197), 4);
      EXPECT_EQ(doc->PeekInt(6338), 1);
      EXPECT_EQ(doc->PeekInt(6323), 7);
      EXPECT_EQ(std::string(caption).rfind("Lumivest ", 0), 0u) << caption;
    }
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
}
