// The coverage tab's reactions offscreen: a product's defaults by the base insured's age, a single-life product
// making a joint policy single, too many participants told and the product put back with the waivers left, a
// universal-life product handed to the desktop, the waiver and child-unit amounts, and the list's double click
// editing its line, in both languages.
#include <gtest/gtest.h>

#include <algorithm>

#include "LFCoverageTab.h"

using namespace lfsym;

namespace {

class CoverageEvents : public LFCoverageTab {
 protected:
  explicit CoverageEvents(int language = 0) : LFCoverageTab(language) {}
  void Choose(GLFCoverageDialogEx& d, int product) {
    d.PokeInt(Product, product);
    d.Changed(Product);
  }
  std::vector<int> Posted() {
    std::vector<int> ids;
    MSG msg;
    while (PeekMessageA(&msg, main->HWindow, 0, 0, PM_REMOVE)) ids.push_back(static_cast<int>(msg.message));
    return ids;
  }
};

class CoverageEventsFrench : public CoverageEvents {
 protected:
  CoverageEventsFrench() : CoverageEvents(1) {}
};

}  // namespace

TEST_F(CoverageEvents, AProductIsTakenOnlyByABaseInsuredItFits) {
  // The product's ages are 18 to 65 in the sample limits.
  for (int age : {18, 66}) {
    Proposal(7);
    Person({.base = 1, .owner = 1, .age = age});
    auto d = Page();
    pln::HeadlessBoxes().Clear();
    Choose(*d, 7);
    const bool fits = age <= 65;
    EXPECT_EQ(d->PeekInt(Product), fits ? 7 : GLFCoverageDialogEx::ProductOfLine(7)) << age;
    EXPECT_EQ(d->PeekInt(Plan), fits ? 125 : 109) << age;
    EXPECT_EQ(d->PeekInt(CoverageType), fits ? 24 : 12) << age;
    EXPECT_EQ(doc->PeekInt(ProductLine), fits ? 17 : 7) << age;
    if (fits) {
      EXPECT_EQ(doc->PeekLong(ChosenReports), 336);
    }
    EXPECT_EQ(Boxes().size(), fits ? 0u : 1u) << age;
  }
}

// A change on the tab writes the sheet's caption again as the sheet wrote it: the coverage kind by its text, the
// creation date's label, in the language.
TEST_F(CoverageEvents, TheCaptionWrittenAgainIsTheSheets) {
  Proposal(7);
  Person({.base = 1, .owner = 1, .age = 40});
  auto d = Page();
  const std::string caption = d->Title();
  EXPECT_EQ(caption.rfind("Term Series Single life Creation Date [", 0), 0u) << caption;
}

TEST_F(CoverageEventsFrench, TheCaptionWrittenAgainIsTheSheets) {
  Proposal(7);
  Person({.base = 1, .owner = 1, .age = 40});
  auto d = Page();
  const std::string caption = d->Title();
  EXPECT_EQ(caption.rfind("S\xE9rie temporaire Vie unique Date de cr\xE9" "ation [", 0), 0u) << caption;
}

TEST_F(CoverageEvents, ASingleLifeProductMakesAJointPolicySingle) {
  Proposal(7, 23);
  const long a = Person({.base = 1, .owner = 1, .age = 40}), b = Person({.base = 1, .age = 38});
  auto d = Page();
  d->PokeInt(PolicyType, 2);
  Choose(*d, 6);
  EXPECT_EQ(d->PeekInt(PolicyType), 1);
  EXPECT_EQ(doc->PeekInt(CoverageKind), 21);
  EXPECT_EQ(Stored(a, BaseInsured), 1);
  EXPECT_EQ(Stored(b, BaseInsured), 0);
  EXPECT_EQ(d->PeekInt(Plan), 114);
}

TEST_F(CoverageEvents, TooManyParticipantsAreToldAndThePoliciesWaiversStay) {
  Proposal(7, 23);
  std::vector<long> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(Person({.base = i < 2, .other = i >= 2, .owner = i == 0, .age = 30 + i}));
  SetStored(ids[3], WaiverOfPremium, 1);
  auto d = Page();
  pln::HeadlessBoxes().Clear();
  Choose(*d, 4);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("Maximum Number of Participant Exceed for a "), std::string::npos);
  EXPECT_EQ(Boxes()[0].text.find("%s"), std::string::npos);
  EXPECT_EQ(Boxes()[0].caption, "SH0016 Message");
  EXPECT_EQ(d->PeekInt(Product), GLFCoverageDialogEx::ProductOfLine(7));
  // The product was refused: the waiver of a participant that is not an owner is kept.
  EXPECT_EQ(Stored(ids[3], WaiverOfPremium), 1);
}

TEST_F(CoverageEvents, AUniversalLifeProductIsHandedToTheDesktop) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40}), b = Person({.other = 1, .age = 38});
  SetStored(b, WaiverOfPremium, 1);
  auto d = Page();
  Posted();
  Choose(*d, 1);
  const std::vector<int> posted = Posted();
  EXPECT_NE(std::find(posted.begin(), posted.end(), 3706), posted.end());
  EXPECT_TRUE(d->IsClosing());
  EXPECT_EQ(Stored(b, WaiverOfPremium), 0);
  EXPECT_EQ(Stored(a, BaseInsured), 1);
  // Another life product posts nothing.
  Choose(*d, 7);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(CoverageEvents, WaiverAndChildAmountsFollowTheirRules) {
  Proposal(7);
  Person({.base = 1, .owner = 1, .age = 40});
  auto d = Page();
  d->PokeInt(CoverageType, 6);
  d->Changed(CoverageType);
  doc->PokeInt(PremiumFrequency, 3);
  for (auto [amount, expected] : {std::pair{4000.0, 4500.0}, std::pair{5000.0, 5000.0}}) {
    d->PokeDouble(ParticipantField52351, amount);
    d->PokeInt(WaiverOnDeathAndDisability, 1);
    d->Changed(WaiverOnDeathAndDisability);
    EXPECT_DOUBLE_EQ(d->PeekDouble(ParticipantField52351), expected) << amount;
  }
  d->PokeInt(CoverageType, 4);
  d->Changed(CoverageType);
  d->PokeInt(ChildRiderUnits, 7);
  d->Changed(ChildRiderUnits);
  EXPECT_DOUBLE_EQ(d->PeekDouble(ChildRiderAmount), 7000.0);
  for (int f : {0, 1, 2, 3, 4, 5}) EXPECT_GE(GLFCoverageDialogEx::WaiverPeriodAmount(f), 0.0);
  EXPECT_DOUBLE_EQ(GLFCoverageDialogEx::WaiverPeriodAmount(1), 18000.0);
  EXPECT_DOUBLE_EQ(GLFCoverageDialogEx::WaiverPeriodAmount(5), 0.0);
}

TEST_F(CoverageEventsFrench, ADoubleClickEditsTheLineLikeEdit) {
  Proposal(7);
  Person({.base = 1, .owner = 1, .age = 40});
  const long b = Person({.other = 1, .age = 38});
  SetStored(b, Term10, 1);
  SetStored(b, Term10Amount, 100000);
  auto d = Page();
  d->refreshList();
  const std::vector<unsigned long long> values = d->Values();
  const auto line = std::find(values.begin(), values.end(), GLFCoverageDialogEx::PackItem(2, b, Term10));
  ASSERT_NE(line, values.end());
  d->CoverageList()->SetCaretIndex(static_cast<int>(line - values.begin()));
  DDialogContext list = *d->GetContext(CoverageLines);
  d->DoubleClick(list);
  EXPECT_EQ(d->PeekInt(CoverageType), 2);
  EXPECT_EQ(d->GetParticipantRec()->GetId(), b);
  EXPECT_EQ(d->CurrentChoice(), 2);
  // Delete takes the line under the caret away.
  const std::vector<unsigned long long> shown = d->Values();
  const auto again = std::find(shown.begin(), shown.end(), GLFCoverageDialogEx::PackItem(2, b, Term10));
  ASSERT_NE(again, shown.end());
  d->CoverageList()->SetCaretIndex(static_cast<int>(again - shown.begin()));
  ASSERT_TRUE(d->Press(DeleteParticipant));
  EXPECT_EQ(Stored(b, Term10), 0);
}
