// The substandard ratings dialog offscreen on its template over a proposal in its view: a rating made for a
// coverage without one, the ratings stored on Save with the dialog left open, the joint equal age told, Abort,
// the Edit button's availability, the field reactions and the joint birth date, the variable extra's table.
#include <gtest/gtest.h>

#include <algorithm>

#include "ClipBuffer.h"
#include "DControls.h"
#include "GLFSubstandardDialog.h"
#include "LFScreens.h"
#include "lfsym.h"

namespace {

// Tests share doc and stored_. The usual order is Open for the view and the proposal's fields,
// Person for the insureds, then Dialog again so that the dialog under test is made with those
// people already in the document.
class LFSubstandard : public LFScreens {
 protected:
  explicit LFSubstandard(int language = 0) : LFScreens(language) {}
  // Kind 21 is the default; the two tests that need a joint equal age pass 23 and add two base
  // insureds. Plan 108 can be overwritten afterwards, as the variable extra's test does before it
  // makes its dialog.
  std::unique_ptr<GLFSubstandardDialog> Open(int coverageKind = 21) {
    MakeView(7);
    doc->PokeJulian(lfsym::EffectiveDate, TJulian(kEffective));
    doc->PokeInt(lfsym::CoverageKind, coverageKind);
    doc->PokeInt(lfsym::Plan, 108);
    return Dialog();
  }
  // The boxes are cleared after the dialog is made, so a message raised while making it cannot
  // count in a test's later check of Boxes().
  std::unique_ptr<GLFSubstandardDialog> Dialog() {
    auto d = MakeDialog<GLFSubstandardDialog>();
    pln::HeadlessBoxes().Clear();
    return d;
  }
  // A base of 0 makes the person an other insured, anything else a base insured; both are owners.
  // The birth date is worked out against kEffective, the date Open stores as EffectiveDate, so
  // changing one without the other would shift the ages the tests count on.
  long Person(int base, int age) {
    const long id = AddPerson({.base = base, .other = base ? 0 : 1, .owner = 1, .age = age});
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    set->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(age, kEffective)));
    set->Flush();
    return id;
  }
  // The participant chosen in the list and the coverage in the coverage list, then Edit.
  void EditRating(GLFSubstandardDialog& d, long participant, long coverage) {
    // The participant goes in through the dialog's own field and the coverage through the
    // document, both before the press because Edit reads the pair.
    d.GetContext(lfsym::ParticipantBeingEdited)->PokeLong(participant);
    doc->PokeLong(lfsym::CoverageSelectedForRating, coverage);
    // A failed ASSERT here leaves this helper but not the calling test, which runs on with no
    // rating in edit.
    ASSERT_TRUE(d.Press(lfsym::EditParticipant));
  }
  // The ratings stored in the participant's record of the set.
  DMemRecSet& Stored(long participant) {
    // This moves the position of the document's own set of insureds. Zap drops the rows of the
    // previous call, and the result is a reference to stored_, so a second call replaces what an
    // earlier reference shows.
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(participant);
    stored_.Zap();
    EXPECT_TRUE(doc->ReadRatings(set, stored_));
    return stored_;
  }
  const LONG kEffective = DateToJulian(15, 6, 2014);
  DMemRecSet stored_{LoadSymTable("LFSUBSTD"), nullptr};
};

class LFSubstandardFrench : public LFSubstandard {
 protected:
  LFSubstandardFrench() : LFSubstandard(1) {}
};

}  // namespace

TEST_F(LFSubstandard, EditMakesTheRatingOfACoverageWithoutOneEvenForTheBaseOfAnOtherInsured) {
  auto d = Open();
  const long other = Person(0, 40);
  // The new dialog is complete before the assignment destroys the old one, so two exist for a
  // moment.
  d = Dialog();
  EditRating(*d, other, 101);
  EXPECT_TRUE(d->IsEditing());
  ASSERT_TRUE(d->Ratings().Goto(101));
  // Three places are told apart here: the dialog's working set in Ratings(), the entry fields in
  // the document, and the participant's record read by Stored. Edit fills the first two and leaves
  // the third empty.
  EXPECT_EQ(d->Ratings().PeekLong(lfsym::RatedCoverageCode), 101);
  EXPECT_EQ(d->Ratings().PeekInt(lfsym::PermanentVariableExtra), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::PermanentMultiplier), 2);
  // Nothing is stored before Save.
  EXPECT_EQ(Stored(other).GetRecordCount(), 0);
}

TEST_F(LFSubstandard, SaveStoresTheRatingsAndLeavesTheDialogOpenForTheNext) {
  auto d = Open();
  const long base = Person(1, 40);
  d = Dialog();
  EditRating(*d, base, 107);
  d->PokeInt(lfsym::PermanentFlatExtra, 1);
  d->PokeDouble(lfsym::PermanentFlatExtraPer1000, 5.0);
  ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
  EXPECT_FALSE(d->IsEditing());
  EXPECT_TRUE(::IsWindow(d->HWindow));
  EXPECT_TRUE(Boxes().empty());
  DMemRecSet& stored = Stored(base);
  ASSERT_TRUE(stored.Goto(107));
  EXPECT_EQ(stored.PeekInt(lfsym::PermanentFlatExtra), 1);
  EXPECT_EQ(stored.PeekDouble(lfsym::PermanentFlatExtraPer1000), 5.0);
  // The next rating of the same participant keeps the first.
  EditRating(*d, base, 101);
  d->PokeInt(lfsym::PermanentMultiplierExtra, 1);
  d->PokeInt(lfsym::PermanentMultiplier, 4);
  ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
  // Two records, 107 from the first save and 101 from this one: saving one coverage must not
  // replace the other's rating.
  EXPECT_EQ(Stored(base).GetRecordCount(), 2);
  EditRating(*d, base, 101);
  // A newly made rating shows a multiplier of 2, so reading 4 proves that Edit loaded the stored
  // rating instead of making another.
  EXPECT_EQ(doc->PeekInt(lfsym::PermanentMultiplier), 4);
}

TEST_F(LFSubstandard, AJointEqualAgeOver80IsToldAndKeepsTheRatingInEdit) {
  for (const int age : {60, 85}) {
    auto d = Open(23);
    const long first = Person(1, age);
    Person(1, age);
    d = Dialog();
    EditRating(*d, first, 101);
    d->PokeInt(lfsym::PermanentFlatExtra, 1);
    d->PokeDouble(lfsym::PermanentFlatExtraPer1000, 5.0);
    pln::HeadlessBoxes().Clear();
    ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
    const bool over = doc->GetJointEqualAge() > 80;
    // Guards the test itself: two insureds of 60 must land at or below the limit of 80 and two of
    // 85 above it, or one branch would go unchecked.
    ASSERT_EQ(over, age == 85);
    // Over the limit the dialog stays in edit although the rating is stored, unlike the rating
    // dialog's test, where a refused rating is not stored.
    EXPECT_EQ(d->IsEditing(), over) << age;
    ASSERT_EQ(Boxes().size(), over ? 1u : 0u) << age;
    if (over) {
      EXPECT_EQ(Boxes()[0].caption, "Joint Equivalent Age/Rated Age Adjustment Maximum Exceeded.");
    }
    // Stored in either case.
    ASSERT_TRUE(Stored(first).Goto(101)) << age;
    EXPECT_EQ(stored_.PeekInt(lfsym::PermanentFlatExtra), 1) << age;
  }
}

TEST_F(LFSubstandard, AbortClearsTheEntryButNeitherThePercentageExtraNorWhatIsStored) {
  auto d = Open();
  const long base = Person(1, 40);
  d = Dialog();
  EditRating(*d, base, 101);
  d->PokeInt(lfsym::TemporaryFlatExtra, 1);
  d->PokeDouble(lfsym::TemporaryFlatExtraPer1000, 3.0);
  d->PokeInt(lfsym::TemporaryFlatExtraDuration, 5);
  ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
  ASSERT_FALSE(d->IsEditing());
  EditRating(*d, base, 101);
  d->PokeInt(lfsym::PercentageExtraRating, 1);
  // 9.0 differs from the saved 3.0, so the checks below can tell an entry cleared to 0 from one
  // restored to 3.0, and a stored value left alone from one overwritten.
  d->PokeDouble(lfsym::TemporaryFlatExtraPer1000, 9.0);
  ASSERT_TRUE(d->Press(lfsym::AbortParticipant));
  EXPECT_FALSE(d->IsEditing());
  EXPECT_EQ(doc->PeekInt(lfsym::TemporaryFlatExtra), 0);
  EXPECT_EQ(doc->PeekDouble(lfsym::TemporaryFlatExtraPer1000), 0.0);
  EXPECT_EQ(doc->PeekInt(lfsym::PercentageExtraRating), 1);
  ASSERT_TRUE(Stored(base).Goto(101));
  EXPECT_EQ(stored_.PeekDouble(lfsym::TemporaryFlatExtraPer1000), 3.0);
}

TEST_F(LFSubstandard, EditNeedsAChosenCoverageAndParticipantAndNoRatingInEdit) {
  auto d = Open();
  const long base = Person(1, 40);
  d = Dialog();
  DDialogContext& edit = *d->GetContext(lfsym::EditParticipant);
  d->GetContext(lfsym::ParticipantBeingEdited)->PokeLong(base);
  // A coverage the participant does not hold is refused by the validator.
  for (const auto& [coverage, answer] : {std::pair{0L, 1}, std::pair{-1L, 1}, std::pair{101L, 0}, std::pair{107L, 1}}) {
    // An answer of 0 means Edit is available, 1 that it is not. The save test presses Edit for 107
    // with the same setup and gets its rating, so Press does not depend on this answer.
    doc->PokeLong(lfsym::CoverageSelectedForRating, coverage);
    EXPECT_EQ(d->AvailabilityTest(edit), answer) << coverage;
  }
  d->GetContext(lfsym::ParticipantBeingEdited)->PokeLong(-1);
  EXPECT_EQ(d->AvailabilityTest(edit), 1);
  EditRating(*d, base, 101);
  // The same participant and coverage 101 answered 0 above; the rating now in edit is what turns
  // the answer to 1.
  EXPECT_EQ(d->AvailabilityTest(edit), 1);
}

TEST_F(LFSubstandard, UncheckedExtrasLoseTheirAmountsAndDurations) {
  auto d = Open();
  const long base = Person(1, 40);
  d = Dialog();
  EditRating(*d, base, 107);
  struct Case {
    int flag;
    std::vector<int> cleared;
  };
  const Case cases[] = {
      {lfsym::PermanentFlatExtra, {lfsym::PermanentFlatExtraPer1000}},
      {lfsym::TemporaryFlatExtra, {lfsym::TemporaryFlatExtraPer1000, lfsym::TemporaryFlatExtraDuration}},
      {lfsym::RatedAgeAdjustment, {lfsym::RatedAgeAdjustmentInYears}},
  };
  for (const Case& c : cases) {
    // A whole number lets amounts that other tests poke as doubles be compared as ints.
    for (int f : c.cleared) d->PokeInt(f, 7);
    d->PokeInt(c.flag, 1);
    d->Changed(c.flag);
    // With the flag on, the reaction must leave the 7 alone; without this check, code that cleared
    // the fields on every change would pass.
    for (int f : c.cleared) EXPECT_EQ(doc->PeekInt(f), 7) << f;
    d->PokeInt(c.flag, 0);
    d->Changed(c.flag);
    for (int f : c.cleared) EXPECT_EQ(doc->PeekInt(f), 0) << f;
  }
}

TEST_F(LFSubstandard, RatedYearsMoveTheJointBirthDateWhileTheAgeAllowsIt) {
  auto d = Open(23);
  const long first = Person(1, 60);
  Person(1, 60);
  d = Dialog();
  EditRating(*d, first, 101);
  const TJulian untouched(DateToJulian(1, 1, 1950));
  for (const auto& [years, moved] : {std::pair{5, true}, std::pair{25, false}}) {
    // Reset for each case, so that a date left alone at 25 years is told from the one moved at 5.
    d->PokeJulian(lfsym::FirstClientsBirthDate, untouched);
    d->PokeInt(lfsym::RatedAgeAdjustmentInYears, years);
    d->Changed(lfsym::RatedAgeAdjustmentInYears);
    // The joint age is read after Changed, so the expected date counts back from kEffective by the
    // age the document gives with the new years entered.
    const LONG expected = moved ? AdjustJulianByModPeriods(kEffective, -doc->GetJointEqualAge(), 1)
                                : static_cast<LONG>(untouched);
    EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(lfsym::FirstClientsBirthDate)), expected) << years;
  }
}

namespace {

// The variable extra's table made as a window of its own and left as it opens (its rows from the stored ones).
class GridAsOpened : public GLFSubstandardDialog {
 public:
  using GLFSubstandardDialog::GLFSubstandardDialog;
  std::string opened;

 protected:
  // Stands in for running the table: it makes the window, notes its caption and answers IDOK with
  // the rows untouched. If the window cannot be made, opened stays empty and the answer is
  // IDCANCEL.
  int RunGrid(GLFVariableRatingGrid& grid) override {
    const bool made = grid.Create();
    char caption[64] = {};
    if (made) ::GetWindowTextA(grid.HWindow, caption, sizeof caption);
    opened = caption;
    return made ? IDOK : IDCANCEL;
  }
};

}  // namespace

TEST_F(LFSubstandard, TheVariableExtrasTableOfTheBaseCoverageFollowsThePlanAndIsKept) {
  struct Case {
    int plan;
    long rows;
  };
  // At 40, the 20-year term's table (plan 108) has three steps, the 10-year term's (plan 109) five.
  const Case cases[] = {{108, 3}, {109, 5}};
  for (const Case& c : cases) {
    // The returned dialog is dropped at once; the call is made for the view and document it sets
    // up.
    Open();
    doc->PokeInt(lfsym::Plan, c.plan);
    const long base = Person(1, 40);
    auto d = MakeDialog<GridAsOpened>();
    EditRating(*d, base, 101);
    ASSERT_TRUE(d->Press(lfsym::EditTheVariableExtra));
    EXPECT_EQ(d->opened, "Permanent Variable Extra");
    DBlobClipBuffer block(1, 1);
    DMemRecSet rows(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
    // Save is not pressed, so the rows are looked for in the dialog's working set. Goto must come
    // first, as Request takes the field from the current record.
    ASSERT_TRUE(d->Ratings().Goto(101));
    ASSERT_TRUE(d->Ratings().Request(lfsym::PermanentVariableExtraRows, block));
    // Request has just filled the block; Reset comes before the same block is read back into rows.
    block.Reset();
    ASSERT_TRUE(rows.GetAllFromClipBuffer(block));
    EXPECT_EQ(rows.GetRecordCount(), c.rows) << c.plan;
  }
}

TEST_F(LFSubstandardFrench, TheDialogIsMadeOnItsFrenchTemplate) {
  auto d = Open();
  char caption[64] = {};
  ::GetWindowTextA(d->HWindow, caption, sizeof caption);
  EXPECT_STREQ(caption, "Surprimes");
  // Both fields are looked up because the tests' Edit steps work through them, and a template
  // lacking either would give no context.
  EXPECT_NE(d->GetContext(lfsym::EditParticipant), nullptr);
  EXPECT_NE(d->GetContext(lfsym::CoverageSelectedForRating), nullptr);
  char text[32] = {};
  ::GetWindowTextA(::GetDlgItem(d->HWindow, lfsym::EditTheVariableExtra), text, sizeof text);
  EXPECT_STREQ(text, "Modifier");
}

TEST_F(LFSubstandard, TheCoverageListOffersWhatTheValidatorAllowsAndChoosesTheRating) {
  auto d = Open();
  const long base = Person(1, 40);
  d = Dialog();
  d->GetContext(lfsym::ParticipantBeingEdited)->PokeLong(base);
  d->HideTestAll();
  // The cast gives null if the template's control is not a DListBox, which the next check catches
  // before the list is used.
  auto* list = dynamic_cast<DListBox*>(d->GetContext(lfsym::CoverageSelectedForRating)->GetControlObject());
  ASSERT_NE(list, nullptr);
  list->Refill();
  std::vector<long> offered;
  // The item data of an entry is its coverage code, so the check does not hang on the displayed
  // text.
  for (int i = 0; i < list->GetCount(); ++i) offered.push_back(static_cast<long>(list->GetItemData(i)));
  EXPECT_NE(std::find(offered.begin(), offered.end(), 101L), offered.end());
  // The list agrees with the Edit button's answers for a base insured of 40: 101 is offered, 107
  // is not.
  EXPECT_EQ(std::find(offered.begin(), offered.end(), 107L), offered.end());
}
