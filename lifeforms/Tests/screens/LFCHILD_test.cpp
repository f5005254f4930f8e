// The children dialog offscreen over a participant of a new proposal: adding from an age or a birth date, the
// checks and their messages, editing with Save and Abort, deleting, the children written back into the
// participant set, the buttons by mode and the rider's duration.
#include <gtest/gtest.h>

#include "LFScreens.h"
#include "lfsym.h"

namespace {

// The cast through int32_t gives -2147483648 whatever the width of long. Enter takes it as the
// sign that no birth date is typed.
constexpr long kEmpty = static_cast<long>(static_cast<int32_t>(0x80000000));

// The dialog keeps its own list of children and writes it back into the participant's record.
// Tests look at both sides: Children() for the list on screen and StoredChildren() for what
// reached the document.
class LFChildren : public LFScreens {
 protected:
  // The effective date has to be set before a child is added, since ages and birth dates are
  // worked out from it. The host page is the dialog's parent and is kept in the fixture, so it
  // outlives the dialog returned to the test.
  std::unique_ptr<GLFChildDlg> Open() {
    MakeView(16);
    doc->PokeJulian(lfsym::EffectiveDate, TJulian(DateToJulian(15, 6, 2014)));
    id_ = AddPerson({.base = 1, .owner = 1, .age = 40});
    EditPerson(id_);
    host_ = MakeDialog<GLFProposalDialog>("LF_TAB_HEADOFFICE");
    auto d = std::make_unique<GLFChildDlg>(host_.get(), doc, doc->GetLF()->GetIndiv(), doc->GetLF()->GetIndivs(),
                                           "LF_DLG_CHILDMULTIPLECI");
    d->SetModule(module.get());
    EXPECT_TRUE(d->Create());
    return d;
  }
  // The child fields as the user types them, then a button.
  static void Enter(GLFChildDlg& d, const char* last, const char* first, int age, long birth) {
    d.PokeString(lfsym::LastNameOfTheChild, last);
    d.PokeString(lfsym::FirstNameOfTheChild, first);
    d.PokeInt(lfsym::AgeOfTheChild, age);
    // An empty date is made by clearing the control's text, so a date left by an earlier child
    // does not remain.
    if (birth == kEmpty) ::SetDlgItemTextA(d.HWindow, lfsym::BirthDateOfTheChild, "");
    else d.PokeJulian(lfsym::BirthDateOfTheChild, TJulian(birth));
  }
  // The children the participant set holds for the participant.
  int StoredChildren() {
    // The children are read from the participant's record into a set of their own, so the count
    // does not depend on the dialog's list. Goto moves the shared set's cursor to the participant.
    DRecSet* set = doc->GetLF()->GetIndivs();
    EXPECT_TRUE(set->Goto(id_));
    DMemRecSet children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
    doc->ReadChildren(set, children);
    return static_cast<int>(children.GetRecordCount());
  }
  long id_ = -1;
  std::unique_ptr<GLFProposalDialog> host_;
};

}  // namespace

TEST_F(LFChildren, AddingFromAnAgeOrABirthDateStoresTheChildInTheParticipantSet) {
  auto d = Open();
  Enter(*d, "Roy", "Emma", 5, kEmpty);
  d->Add();
  ASSERT_EQ(d->Children().GetRecordCount(), 1);
  d->Children().GoTop();
  // From age 5 the dialog works out 1 May 2009, which is five years and six weeks before the
  // effective date.
  EXPECT_EQ(static_cast<LONG>(d->Children().PeekJulian(lfsym::BirthDateOfTheChild)), DateToJulian(1, 5, 2009));
  // Here the age goes in as 0 and comes from the date: 20 January 2011 to 15 June 2014 is three
  // years and almost five months, so 3.
  Enter(*d, "Roy", "Leo", 0, DateToJulian(20, 1, 2011));
  d->Add();
  ASSERT_EQ(d->Children().GetRecordCount(), 2);
  d->Children().GoTop();
  d->Children().Skip(1);
  EXPECT_EQ(d->Children().PeekInt(lfsym::AgeOfTheChild), 3);
  EXPECT_EQ(StoredChildren(), 2);
  EXPECT_EQ(d->GetMode(), GLFChildDlg::kIdle);
  // The text after << is evaluated only when the check fails, and then a box 0 exists.
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text;
}

TEST_F(LFChildren, ABadChildIsRefusedWithItsMessage) {
  auto d = Open();
  struct Case {
    const char *last, *first;
    int age;
    long birth;
    const char* message;
  };
  // Each row breaks one rule: a birth 16 days after the effective date, the first age above 17,
  // then a blank last name and a blank first name with a valid age.
  const Case cases[] = {
      {"Roy", "Emma", 0, DateToJulian(1, 7, 2014), "Participant Birth Date cannot be later than the Vuvedezavidu Effective Date. Please review."},
      {"Roy", "Emma", 18, kEmpty, "Child age must be between  0 and 17 inclusive. Please review."},
      {"", "Emma", 4, kEmpty, "Child First or Last Name cannot be blank. Please review."},
      {"Roy", "", 4, kEmpty, "Child First or Last Name cannot be blank. Please review."},
  };
  for (const Case& c : cases) {
    pln::HeadlessBoxes().Clear();
    Enter(*d, c.last, c.first, c.age, c.birth);
    d->Add();
    ASSERT_EQ(Boxes().size(), 1u) << c.message;
    EXPECT_EQ(Boxes()[0].text, c.message);
    // A refusal leaves the list empty and the mode idle, so the next row starts from the same
    // state.
    EXPECT_EQ(d->Children().GetRecordCount(), 0);
    EXPECT_EQ(d->GetMode(), GLFChildDlg::kIdle);
  }
}

TEST_F(LFChildren, AnEditOffersSaveAndAbortInPlaceOfAdd) {
  auto d = Open();
  Enter(*d, "Roy", "Emma", 5, kEmpty);
  d->Add();
  // IsWindowVisible also wants every parent to be visible, so these checks depend on the dialog
  // itself being shown.
  auto shown = [&](int id) { return ::IsWindowVisible(::GetDlgItem(d->HWindow, id)) != 0; };
  auto enabled = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(d->HWindow, id)) != 0; };
  // With -1 no child is selected, which is why Edit and Delete are disabled. HideTestAll has to
  // run after each change before the buttons are read.
  d->PokeLong(lfsym::ListOfChildren, -1);
  d->HideTestAll();
  EXPECT_TRUE(shown(lfsym::AddAChild));
  EXPECT_FALSE(shown(lfsym::SaveTheChild));
  EXPECT_FALSE(enabled(lfsym::AbortTheEdit));
  EXPECT_FALSE(enabled(lfsym::EditTheChild));
  EXPECT_FALSE(enabled(lfsym::DeleteTheChild));
  d->Children().GoTop();
  // The list field holds the index of the selected record.
  d->PokeLong(lfsym::ListOfChildren, d->Children().GetIndex());
  d->HideTestAll();
  EXPECT_TRUE(enabled(lfsym::EditTheChild));
  d->Edit();
  EXPECT_EQ(d->GetMode(), GLFChildDlg::kEditing);
  d->HideTestAll();
  EXPECT_FALSE(shown(lfsym::AddAChild));
  EXPECT_TRUE(shown(lfsym::SaveTheChild));
  EXPECT_TRUE(enabled(lfsym::AbortTheEdit));
  // Edit has loaded the selected child into the record being edited; Save later puts the changed
  // name back into the list.
  EXPECT_EQ(d->Child().PeekString(lfsym::FirstNameOfTheChild), "Emma");
  d->PokeString(lfsym::FirstNameOfTheChild, "Emmy");
  d->Save();
  d->Children().GoTop();
  EXPECT_EQ(d->Children().PeekString(lfsym::FirstNameOfTheChild), "Emmy");
  EXPECT_EQ(d->GetMode(), GLFChildDlg::kIdle);
  d->Edit();
  d->Abort();
  EXPECT_EQ(d->GetMode(), GLFChildDlg::kIdle);
  d->Children().GoTop();
  // The child is selected again so that Delete has a target after the abort.
  d->PokeLong(lfsym::ListOfChildren, d->Children().GetIndex());
  d->Delete();
  EXPECT_EQ(d->Children().GetRecordCount(), 0);
  EXPECT_EQ(StoredChildren(), 0);
}

TEST_F(LFChildren, TheRiderRunsToTheYoungestChildsTwentyFirstYear) {
  auto d = Open();
  EXPECT_EQ(d->getChildDuration(), 21);
  Enter(*d, "Roy", "Emma", 10, kEmpty);
  d->Add();
  Enter(*d, "Roy", "Leo", 3, kEmpty);
  d->Add();
  // The youngest child decides: 21 - 3 = 18 years, where the ten-year-old would give 11. Without
  // children the duration is the full 21.
  EXPECT_EQ(d->getChildDuration(), 18);
}
