// The coverage page's reactions to changed controls, offscreen on the sheet's first tab: the term and CI
// durations by age, the waiver minimums, the multiple coverage's default amount, too many participants for a
// product, a life product handed to the desktop by 3706, the joint type, the switch conversions (the several-lives
// age mode by the inverse of the duration rule), the CI warning once per run, a refused base section kept, the
// death benefit option and the goals, and the guard's log line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "CoverageFixture.h"
#include "Log.h"

namespace {

class Changes : public CoveragePage {
 protected:
  // A single-life base insured and owner of the age; its record id, the individual record on it.
  long Single(int age) {
    Policy(21);
    const long id = Add("Anne", "Smith", 1, 0, 1, age);
    doc->PokeDouble(4438, 250000);
    doc->PokeInt(4449, 2);
    Open();
    Edit(id);
    pln::HeadlessBoxes().Clear();
    return id;
  }
  void Section(int section) {
    page->PokeInt(6323, section);
    Change(6323);
  }
  void Check(int symbol, int value = 1) {
    page->PokeInt(symbol, value);
    Change(symbol);
  }
  int Count(const char* text) {
    int n = 0;
    for (const auto& box : Boxes()) n += box.text.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(Changes, TermDurationsByAge) {
  struct Case {
    int age, duration;
  };
  for (const Case& c : {Case{40, 45}, Case{86, -1}}) {
    const long id = Single(c.age);
    Section(2);
    page->PokeDouble(4181, 100000);
    page->PokeDouble(4182, 100000);
    Check(4140);
    EXPECT_EQ(page->PeekInt(4157), c.duration) << c.age;
    if (c.age == 40) {
      EXPECT_EQ(Get(id, 4140), 1);  // stored into the participant (86 is refused)
    }
    Check(4141);
    EXPECT_EQ(page->PeekInt(4158), c.duration) << c.age;
    CoveragePage::Close();
    p_->Zap();
  }
}

TEST_F(Changes, CIDurationsOnThePageAndInTheRecord) {
  const long id = Single(50);
  Section(3);
  page->PokeDouble(6001, 50000);
  page->PokeDouble(5836, 50000);
  Check(6000);
  EXPECT_EQ(page->PeekInt(6003), 25);
  EXPECT_EQ(Indiv()->PeekInt(6003), 25);
  Check(5835);
  EXPECT_EQ(page->PeekInt(5904), 25);
  (void)id;
}

TEST_F(Changes, TheWaiverMinimumsByFrequency) {
  const long id = Single(45);
  // The enhanced waiver's band that fits the participant's age (the document clears a waiver out of its band).
  int band = 0;
  for (int k = 1; k <= 4 && !band; ++k) {
    Set(id, 5775, k);
    Set(id, 5773, 1);
    doc->UpdateRiders();
    if (Get(id, 5773) == 1) band = k;
  }
  ASSERT_GT(band, 0);
  Set(id, 5773, 0);
  Edit(id);
  Section(6);
  doc->PokeInt(4472, 2);
  struct Case {
    double before, after;
  };
  for (const Case& c : {Case{500, 900}, Case{1000, 1000}}) {
    page->PokeDouble(5774, c.before);
    Check(5773);
    EXPECT_DOUBLE_EQ(page->PeekDouble(5774), c.after) << c.before;
    EXPECT_DOUBLE_EQ(Get(id, 5774), c.after) << c.before;
  }
}

TEST_F(Changes, TheMultipleCoveragesDefaultAmount) {
  Single(45);
  Section(1);
  page->PokeDouble(5045, 0);
  Check(5050);
  EXPECT_DOUBLE_EQ(page->PeekDouble(5045), 100000.0);
  page->PokeDouble(5045, 300000);
  Check(5050);
  EXPECT_DOUBLE_EQ(page->PeekDouble(5045), 300000.0);
}

TEST_F(Changes, TooManyParticipantsForAProduct) {
  Policy(23);
  for (int i = 0; i < 6; ++i) Add("Adult", "Smith", i < 2, i >= 2, i == 0, 30 + i);
  Open();
  doc->PokeInt(1197, 4);
  pln::HeadlessBoxes().Clear();
  page->PokeInt(6338, 1);
  Change(6338);
  ASSERT_EQ(Count("Maximum Number of Participant Exceed for a "), 1);
  EXPECT_EQ(Count("%s"), 0);
  EXPECT_EQ(Boxes().back().caption, "SH0016 Message");
  EXPECT_EQ(doc->PeekInt(1197), 4);
  EXPECT_EQ(doc->PeekInt(6338), 1);
}

TEST_F(Changes, ALifeProductIsHandedToTheDesktop) {
  Single(45);
  Posted(main->HWindow);
  for (int choice : {6, 3}) {
    doc->PokeInt(1197, 4);
    page->PokeInt(6338, choice);
    pln::HeadlessBoxes().Clear();
    Change(6338);
    const std::vector<int> posted = Posted(main->HWindow);
    const bool handed = std::find(posted.begin(), posted.end(), -3706) != posted.end();
    EXPECT_TRUE(handed) << choice;
    EXPECT_EQ(doc->PeekInt(1197), choice == 6 ? 16 : 7) << choice;
    // Choice 6 is a CI product: its text whatever the once-per-run flag.
    EXPECT_EQ(Count("Guardona CI riders can be added"), choice == 6 ? 1 : 0) << choice;
  }
}

TEST_F(Changes, TheJointTypeCopiesTheProducersPaidUpDefault) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 45);
  Add("Bob", "Smith", 1, 0, 0, 47);
  Open();
  doc->SetPreference(1718, 1);
  doc->PokeInt(4449, 2);  // the paid-up option needs the level death benefit on a joint policy
  page->PokeInt(6320, 3);
  Change(6320);
  EXPECT_EQ(doc->PeekInt(4470), 22);
  EXPECT_EQ(doc->PeekInt(4944), 1);
  EXPECT_EQ(doc->PeekInt(4393), 2);
  EXPECT_EQ(doc->PeekInt(4392), doc->GetJointEqualAge() + 1);
  page->PokeInt(6320, 1);
  Change(6320);
  EXPECT_EQ(doc->PeekInt(4470), 21);
  EXPECT_EQ(doc->PeekInt(4944), 0);
}

TEST_F(Changes, TheSingleLifeSwitchFromAnAgeOfRatedUpAgePlusOne) {
  Single(45);
  page->PokeInt(4392, doc->GetRatedUpAgeBaseInsured() + 1);
  Check(4477, 1);
  EXPECT_EQ(doc->PeekInt(4393), 2);
}

TEST_F(Changes, TheSeveralLivesSwitchAgeModeIsTheInverseOfTheDurationMode) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 40);
  Add("Bob", "Smith", 1, 0, 0, 40);
  Open();
  const int j = doc->GetJointEqualAge();
  ASSERT_GT(j, 0);
  page->PokeInt(4392, j + 10);
  Check(4477, 1);
  EXPECT_EQ(doc->PeekInt(4393), 11);
  Check(4477, 2);
  EXPECT_EQ(doc->PeekInt(4392), j + 10);
  // Past the highest switch age the duration stops at 84 - J; never below 2.
  page->PokeInt(4392, 90);
  Check(4477, 1);
  EXPECT_EQ(doc->PeekInt(4393), 84 - j);
  page->PokeInt(4392, j);
  Check(4477, 1);
  EXPECT_EQ(doc->PeekInt(4393), 2);
}

TEST_F(Changes, TheCIWarningOnceOverTwoPagesOfTwoProposals) {
  GULCoverageDialogEx::s_bCIWarning = true;
  Single(45);
  Section(3);
  EXPECT_EQ(Count("Guardona CI riders can be added"), 1);
  EXPECT_EQ(Boxes().back().caption, "Warning");
  Section(2);
  Section(3);
  EXPECT_EQ(Count("Guardona CI riders can be added"), 1);
  CoveragePage::Close();
  // Another proposal's page.
  MakeView(4);
  p_ = doc->GetUL()->GetIndivs();
  doc->PokeInt(4336, 3);
  Policy(21);
  Add("Carl", "Jones", 1, 0, 1, 50);
  Open();
  Section(3);
  EXPECT_EQ(Count("Guardona CI riders can be added"), 0);
}

TEST_F(Changes, InvalidBaseDataKeepTheSection) {
  Single(45);
  doc->PokeDouble(4438, 1.0);
  ASSERT_FALSE(page->ValidateSection(7));
  pln::HeadlessBoxes().Clear();
  Section(2);
  EXPECT_EQ(doc->PeekInt(6323), 7);
  EXPECT_EQ(page->m_iCurrentSection, 7);
  doc->PokeDouble(4438, 250000);
  Section(2);
  EXPECT_EQ(doc->PeekInt(6323), 2);
  EXPECT_EQ(page->m_iPreviousSection, 7);
}

TEST_F(Changes, TheDeathBenefitOptionAndTheGoals) {
  Single(45);
  for (int s : {4463, 4464, 4465, 4466}) doc->PokeInt(s, 4);
  doc->PokeInt(4465, 2);
  Check(4449, 2);
  EXPECT_EQ(doc->PeekInt(4463), 5);
  EXPECT_EQ(doc->PeekInt(4464), 5);
  EXPECT_EQ(doc->PeekInt(4465), 2);
  EXPECT_EQ(doc->PeekInt(4466), 5);
  doc->PokeInt(4448, 1);
  doc->PokeInt(4944, 1);
  Check(4449, 1);
  EXPECT_EQ(doc->PeekInt(4448), 0);
  EXPECT_EQ(doc->PeekInt(4944), 0);
}

// The rows that only set dependent fields: the values poked first, the changed field and its value, and what the
// page's fields hold after the reaction (a field's other state is left as it was).
TEST_F(Changes, TheDependentFieldsOfEachRow) {
  struct Field {
    int symbol;
    double value;
  };
  struct Case {
    const char* what;
    std::vector<Field> before;
    Field changed;
    std::vector<Field> after;
  };
  const Case cases[] = {
      {"survivor benefit on", {{4475, 0}}, {6322, 2}, {{4360, 1}, {4475, 2}}},
      {"survivor benefit off", {{4360, 1}, {4475, 2}}, {6322, 0}, {{4360, 0}, {4475, 2}}},
      {"shelter amount option 1", {{5054, 1}}, {6345, 1}, {{5052, 1}, {5053, 1}, {5054, 0}}},
      {"shelter amount option 2", {{5054, 1}}, {6345, 2}, {{5052, 2}, {5053, 1}, {5054, 0}}},
      {"switch pattern", {}, {6352, 2}, {{4476, 2}}},
      {"Shelter Elevra option", {}, {6357, 2}, {{5055, 2}}},
      {"RCA waiver outside the RCA product", {{6338, 1}, {5098, 0}, {5946, 0}}, {5686, 1}, {{5098, 0}, {5946, 0}}},
      {"RCA waiver on the RCA product", {{6338, 2}, {5098, 0}, {5055, 1}}, {5686, 1}, {{5098, 1}, {5055, 2}, {5946, 998}}},
      {"multiple coverage kind 1", {{5041, 1}}, {6353, 1}, {{5046, 1}, {5041, 0}}},
      {"multiple coverage kind 2", {{5046, 3}, {5041, 1}}, {6353, 2}, {{5046, 0}, {5041, 1}}},
      {"multiple coverage kind 3", {}, {6353, 3}, {{5046, 3}}},
      {"multiple pay-to by age", {}, {6354, 1}, {{5047, 1}, {5053, 1}, {5054, 0}}},
      {"multiple pay-to by duration", {}, {6354, 2}, {{5047, 2}, {5053, 0}, {5054, 1}}},
  };
  Single(45);
  for (const Case& c : cases) {
    for (const Field& f : c.before) page->PokeDouble(f.symbol, f.value);
    page->PokeDouble(c.changed.symbol, c.changed.value);
    Change(c.changed.symbol);
    for (const Field& f : c.after) EXPECT_DOUBLE_EQ(page->PeekDouble(f.symbol), f.value) << c.what << ": " << f.symbol;
  }
}

TEST_F(Changes, EachCIReturnOfPremiumBoxSetsItsRidersCode) {
  Single(45);
  Section(3);
  const int codes[][2] = {{6751, 6002}, {6752, 6660}, {6753, 6006}, {6754, 6009},
                          {6755, 5853}, {6756, 6653}, {6757, 5854}, {6758, 5856}};
  for (const auto& [box, code] : codes) {
    Check(box, 1);
    EXPECT_EQ(page->PeekInt(code), 105) << box;
    Check(box, 0);
    EXPECT_EQ(page->PeekInt(code), 104) << box;
  }
}

TEST_F(Changes, TheMultipleCoveragesPayToPairConvertsBothWays) {
  Single(45);
  Section(1);
  page->PokeInt(6354, 2);
  page->PokeInt(5089, 0);
  page->PokeInt(5044, 10);
  Change(5044);
  const int age = page->PeekInt(5089);
  EXPECT_GT(age, 10);
  // The age mode ignores a duration change, and back from the age the duration comes again.
  page->PokeInt(6354, 1);
  page->PokeInt(5044, 3);
  Change(5044);
  EXPECT_EQ(page->PeekInt(5089), age);
  page->PokeInt(5089, age);
  Change(5089);
  EXPECT_EQ(page->PeekInt(5044), 10);
}

TEST_F(Changes, TheChildUnitsGiveTheChildRidersAmount) {
  Single(45);
  Section(4);
  doc->PokeInt(4149, 3);
  Change(4149);
  EXPECT_DOUBLE_EQ(page->PeekDouble(4202), 3 * page->m_dChildUnitAmount);
  doc->PokeInt(4149, 0);
  Change(4149);
  EXPECT_DOUBLE_EQ(page->PeekDouble(4202), 0.0);
}

TEST_F(Changes, TheRegularConceptResetsTheProgram) {
  Single(45);
  page->PokeLong(1273, 7);
  page->PokeInt(6671, 0);
  Change(6671);
  EXPECT_EQ(page->PeekLong(1273), 1);
}

TEST_F(Changes, TheJointCIRidersAmountGoesToEachOfItsParticipants) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, 6710, 1);
  Set(b, 6710, 1);
  Open();
  Edit(a);
  doc->PokeInt(6700, 1);
  doc->PokeInt(6706, 0);
  doc->PokeInt(6708, 1);
  doc->PokeDouble(6704, 40000);
  Change(6704);
  for (long id : {a, b}) EXPECT_EQ(Get(id, 6711), 40000) << id;
  doc->PokeDouble(6704, 60000);
  Change(6704);
  for (long id : {a, b}) EXPECT_EQ(Get(id, 6711), 60000) << id;
}

// A page whose adjustments button throws, to see the guard.
class ThrowingPage : public GULCoverageDialogEx {
 public:
  using GULCoverageDialogEx::GULCoverageDialogEx;
  bool BnClicked(DDialogContext& context) override {
    if (context.GetId() == 4019) {
      if (what) throw std::runtime_error(what);
      throw 42;
    }
    return GULCoverageDialogEx::BnClicked(context);
  }
  const char* what = "grid failed";
};

TEST_F(Changes, TheGuardLogsWhatAReactionThrowsAndThrowsItOn) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 45);
  ThrowingPage throwing(view, "UL_DLG_COVERAGE");
  DDataManager* holder = nullptr;
  DSym* sym = doc->DeepLookup(4361, holder);
  ASSERT_TRUE(sym && holder);
  DContext bound(holder, sym);
  DDialogContext c(&throwing, nullptr, bound, 0);
  doc->PokeInt(4361, 1);
  EXPECT_THROW(throwing.ControlChange(c), std::runtime_error);
  EXPECT_NE(Log().find("Caught exception (grid failed)\n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("UlCoveragedgEx"), std::string::npos) << Log();
  throwing.what = nullptr;
  EXPECT_THROW(throwing.ControlChange(c), int);
  EXPECT_NE(Log().find("Caught unknown exception\n"), std::string::npos) << Log();
}

}  // namespace
