// The rating dialog offscreen on both templates over the coverage tab of a proposal: the single-life template
// opening in edit of the tab's participant and closing on Ok, the joint template staying open for the next
// participant, a rating the joint equal age refuses not stored, the question before closing in edit, and the
// texts of both languages.
#include <gtest/gtest.h>

#include "GLFRatingDialog.h"
#include "LFCoverageTab.h"

using namespace lfsym;

namespace {

class Rating : public LFCoverageTab {
 protected:
  explicit Rating(int language = 0) : LFCoverageTab(language) {}
  void SetUp() override { JointAge() = 60; }
  std::unique_ptr<GLFRatingDialog> Open(const char* name, long code) {
    if (!page) page = Page();
    auto d = std::make_unique<GLFRatingDialog>(doc, page.get(), name, code);
    d->SetParent(main);
    EXPECT_TRUE(d->Create());
    return d;
  }
  DMemRecSet& Ratings(long id) {
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Rewind();
    set->Goto(id);
    stored.Zap();
    doc->ReadRatings(set, stored);
    return stored;
  }
  std::unique_ptr<GLFCoverageDialogEx> page;
  DMemRecSet stored{LoadSymTable("LFSUBSTD"), nullptr};
};

class RatingFrench : public Rating {
 protected:
  RatingFrench() : Rating(1) {}
};

}  // namespace

TEST_F(Rating, TheSingleLifeTemplateEditsTheTabsParticipantAndClosesOnOk) {
  Proposal(7);
  Person({.base = 1, .owner = 1, .age = 40});
  const long b = Person({.other = 1, .age = 35});
  page = Page();
  doc->PokeLong(CoverageParticipant, b);
  auto d = Open("LF_DLG_RATING", 108);
  ASSERT_TRUE(d->IsEditing());
  EXPECT_EQ(d->GetParticipantRec()->GetId(), b);
  EXPECT_EQ(d->PeekLong(CoverageSelectedForRating), 108);
  // A rating made for the coverage: no percentage extra, the multiplier shown as 2.
  EXPECT_EQ(d->PeekInt(PercentageExtraRating), 0);
  EXPECT_EQ(d->PeekInt(PermanentMultiplier), 2);
  d->PokeInt(PermanentFlatExtra, 1);
  d->PokeDouble(PermanentFlatExtraPer1000, 3.5);
  pln::HeadlessBoxes().Clear();
  ASSERT_TRUE(d->Press(SaveParticipant));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(d->Closed());
  ASSERT_TRUE(Ratings(b).Goto(108));
  EXPECT_DOUBLE_EQ(stored.PeekDouble(PermanentFlatExtraPer1000), 3.5);
}

TEST_F(Rating, TheJointTemplateStaysOpenAndEditsOnlyBaseInsureds) {
  Proposal(7, 23);
  const long a = Person({.base = 1, .owner = 1, .age = 40});
  Person({.base = 1, .age = 38});
  const long c = Person({.other = 1, .age = 35});
  doc->PokeInt(PolicyType, 2);
  auto d = Open("LF_DLG_RATINGS", 101);
  EXPECT_FALSE(d->IsEditing());
  for (long id : {c, a}) {
    d->GetContext(ParticipantBeingEdited)->PokeLong(id);
    DDialogContext list = *d->GetContext(ParticipantBeingEdited);
    d->DoubleClick(list);
    EXPECT_EQ(d->IsEditing(), id == a) << id;
  }
  d->PokeInt(PermanentFlatExtra, 1);
  d->PokeDouble(PermanentFlatExtraPer1000, 2.0);
  ASSERT_TRUE(d->Press(SaveParticipant));
  EXPECT_FALSE(d->Closed());
  EXPECT_FALSE(d->IsEditing());
  ASSERT_TRUE(Ratings(a).Goto(101));
  EXPECT_EQ(stored.PeekInt(PermanentFlatExtra), 1);
  EXPECT_FALSE(Ratings(c).Goto(101));
}

TEST_F(Rating, ARatingTheJointAgeRefusesIsNotStored) {
  for (int age : {60, 85}) {
    Proposal(7, 23);
    const long a = Person({.base = 1, .owner = 1, .age = 70});
    Person({.base = 1, .age = 68});
    doc->PokeInt(PolicyType, 2);
    page.reset();
    auto d = Open("LF_DLG_RATINGS", 101);
    d->GetContext(ParticipantBeingEdited)->PokeLong(a);
    doc->PokeLong(CoverageSelectedForRating, 101);
    ASSERT_TRUE(d->Press(EditTheRating));
    d->PokeInt(RatedAgeAdjustment, 1);
    d->PokeInt(RatedAgeAdjustmentInYears, 9);
    JointAge() = age;
    pln::HeadlessBoxes().Clear();
    ASSERT_TRUE(d->Press(SaveParticipant));
    const bool refused = age > 80;
    EXPECT_EQ(d->IsEditing(), refused) << age;
    EXPECT_EQ(Boxes().size(), refused ? 1u : 0u) << age;
    EXPECT_EQ(Ratings(a).Goto(101), !refused) << age;
    JointAge() = 60;
  }
}

TEST_F(Rating, ClosingInEditAsksAndSavesOnOk) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40});
  doc->PokeLong(CoverageParticipant, a);
  for (int answer : {IDCANCEL, IDOK}) {
    auto d = Open("LF_DLG_RATING", 101);
    ASSERT_TRUE(d->IsEditing());
    d->PokeInt(PermanentMultiplierExtra, 1);
    pln::HeadlessBoxes().Clear();
    pln::HeadlessBoxes().Script({answer});
    EXPECT_EQ(d->ValidateAll(), answer == IDOK);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Do you want to save rating information?");
    EXPECT_EQ(Boxes()[0].caption, "SH0016 Message");
    EXPECT_EQ(Ratings(a).Goto(101), answer == IDOK) << answer;
  }
}

TEST_F(RatingFrench, TheTemplatesShowTheirFrenchTexts) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40});
  doc->PokeLong(CoverageParticipant, a);
  for (const char* name : {"LF_DLG_RATING", "LF_DLG_RATINGS"}) {
    auto d = Open(name, 101);
    char caption[128] = {};
    ::GetWindowTextA(d->HWindow, caption, sizeof caption);
    EXPECT_STRNE(caption, "") << name;
    EXPECT_STRNE(caption, "Rating") << name;
    EXPECT_STRNE(caption, "Ratings") << name;
    // The variable extra's button keeps its text, not the number of the field it is named by.
    char text[64] = {};
    ::GetWindowTextA(d->GetContext(EditTheVariableExtra)->GetControlObject()->HWindow, text, sizeof text);
    EXPECT_STRNE(text, "0") << name;
  }
}

namespace {

// A percentage extra chosen on the base coverage becomes what the product prices it by, as it is chosen: a rated
// age on whole life, a percentage rating on Term Series; the rating stored holds it.
class PercentageExtra : public Rating {
 protected:
  void Check(int line, int plan, int coverageType, bool ratedAge) {
    Proposal(line, 21, plan);
    doc->PokeInt(ProductType, line);
    doc->PokeInt(CoverageType, coverageType);
    const long a = Person({.base = 1, .owner = 1, .age = 45});
    auto d = Open("LF_DLG_RATING", 101);
    ASSERT_TRUE(d->IsEditing());
    d->PokeInt(PercentageExtraChoice, 7);  // 250 %
    d->PokeInt(PercentageExtraRating, 1);
    d->Changed(PercentageExtraRating);
    pln::HeadlessBoxes().Clear();
    ASSERT_TRUE(d->Press(SaveParticipant));
    ASSERT_TRUE(Ratings(a).Goto(101));
    EXPECT_EQ(stored.PeekInt(PercentageExtraRating), 1);
    if (ratedAge) {
      EXPECT_EQ(stored.PeekInt(RatedAgeAdjustment), 1);
      EXPECT_GT(stored.PeekInt(RatedAgeAdjustmentInYears), 0);
    } else {
      EXPECT_EQ(stored.PeekInt(PercentageRating1), 1);
      EXPECT_GT(stored.PeekDouble(RatingField16149), 0.0);
    }
  }
};

}  // namespace

TEST_F(PercentageExtra, OnWholeLifeItIsARatedAge) { Check(17, 125, 24, true); }
TEST_F(PercentageExtra, OnTermSeriesItIsAPercentageRating) { Check(7, 109, 12, false); }
