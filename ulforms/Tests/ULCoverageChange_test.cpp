// The coverage page's reactions to changed controls, offscreen on the sheet's first tab: the term and CI
// durations by age, the waiver minimums, the multiple coverage's default amount, too many participants for a
// product, a life product handed to the desktop by 3706, the joint type, the switch conversions (the several-lives
// age mode by the inverse of the duration rule), the CI warning once per run, a refused base section kept, the
// death benefit option and the goals, and the guard's log line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoverageFixture.h"
#include "GULCoverageEditor.h"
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

// A rider stored for a participant after the first keeps the page on that participant: the next change is
// stored into it too, and the first participant is left as it was.
TEST_F(Changes, StoringARiderStaysOnTheEditedParticipant) {
  Policy(21);
  const long first = Add("Anne", "Smith", 1, 0, 1, 45);
  const long second = Add("Bob", "Smith", 0, 1, 0, 40);
  doc->PokeDouble(4438, 250000);
  doc->PokeInt(4449, 2);
  Open();
  Edit(second);
  Section(2);
  page->PokeDouble(4181, 100000);
  page->PokeDouble(4182, 100000);
  Check(4140);
  EXPECT_EQ(Indiv()->GetId(), second);
  Check(4141);
  EXPECT_EQ(Indiv()->GetId(), second);
  EXPECT_EQ(Get(second, 4140), 1);
  EXPECT_EQ(Get(second, 4141), 1);
  EXPECT_EQ(Get(second, 4158), 45);
  EXPECT_EQ(Get(first, 4140), 0);
  EXPECT_EQ(Get(first, 4141), 0);
}

// The RCA leveraged box renames the base coverage's line and gives the sheet its title again.
TEST_F(Changes, TheRCALeveragedBoxRenamesTheBaseLine) {
  Policy(21);
  doc->PokeInt(1197, 15);
  Add("Anne", "Smith", 1, 0, 1, 45);
  doc->PokeDouble(4438, 250000);
  Open();
  auto leveraged = [this] {
    int n = 0;
    for (const auto& line : Lines()) n += line.find("Lumivest-RCA Leveraged") != std::string::npos;
    return n;
  };
  ASSERT_EQ(leveraged(), 0);
  SetWindowTextA(sheet->HWindow, "");
  SetActiveWindow(sheet->HWindow);
  Check(6540, 1);
  EXPECT_EQ(leveraged(), 1);
  char title[256] = {};
  GetWindowTextA(sheet->HWindow, title, sizeof title);
  EXPECT_EQ(std::string(title).rfind("Lumivest-RCA ", 0), 0u) << title;
  EXPECT_NE(std::string(title).find("Creation Date ["), std::string::npos) << title;
  Check(6540, 0);
  EXPECT_EQ(leveraged(), 0);
}

// The child's CI rider's return of premium on death gives the rider its code (104 without, 105 with), stored
// into the participant.
TEST_F(Changes, TheChildCIRidersReturnOfPremiumGivesItsCode) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 40);
  const long child = Add("Tom", "Smith", 0, 1, 0, 10);
  doc->PokeDouble(4438, 250000);
  doc->PokeInt(4449, 2);
  Open();
  Edit(child);
  Section(4);
  page->PokeDouble(6107, 50000);
  Check(6106);
  ASSERT_EQ(Get(child, 6106), 1);
  Check(6763, 1);
  EXPECT_EQ(page->PeekInt(6764), 105);
  EXPECT_EQ(Get(child, 6763), 1);
  EXPECT_EQ(Get(child, 6764), 105);
  Check(6763, 0);
  EXPECT_EQ(Get(child, 6763), 0);
  EXPECT_EQ(Get(child, 6764), 104);
}

// The waiver on death and disability (a single-life juvenile proposal's adult owner) is raised to its minimum
// by premium frequency; an amount at the minimum is kept.
TEST_F(Changes, TheDeathAndDisabilityWaiverMinimum) {
  Policy(21);
  Add("Tom", "Smith", 1, 0, 0, 10);
  const long owner = Add("Anne", "Smith", 0, 0, 1, 40);
  doc->PokeDouble(4438, 250000);
  doc->PokeInt(4449, 2);
  Open();
  Edit(owner);
  Section(6);
  struct Case {
    int frequency;
    double before, after;
  };
  for (const Case& c : {Case{1, 500, 18000}, Case{4, 500, 1500}, Case{3, 4500, 4500}}) {
    doc->PokeInt(4472, c.frequency);
    page->PokeDouble(5777, c.before);
    Check(5776, 0);
    Check(5776);
    EXPECT_DOUBLE_EQ(page->PeekDouble(5777), c.after) << c.frequency << " " << c.before;
    EXPECT_EQ(Get(owner, 5776), 1) << c.frequency;
    EXPECT_DOUBLE_EQ(Get(owner, 5777), c.after) << c.frequency << " " << c.before;
  }
}

// The concept programs: each loads its defaults and opens its dialog (the solve-for dialog for the Account
// Elevra concepts, the loan program's for the investment loan program).
TEST_F(Changes, EachConceptLoadsItsDefaultsAndOpensItsDialog) {
  struct Case {
    int program;
    const char* dialog;
    double premium;
    int goal;
  };
  const Case cases[] = {{1, "UL_DLG_ZIVSOLVEFOR", 100000.0, 7},
                        {2, "UL_DLG_ZIVSOLVEFOR", 10000.0, 6},
                        {4, "UL_DLG_INVESTMENT_LOAN_PROGRAM", 75000.0, 7},
                        {5, "UL_DLG_INVESTMENT_LOAN_PROGRAM", 25000.0, 6}};
  Single(45);
  for (const Case& c : cases) {
    page->PokeLong(1273, 7);
    page->PokeInt(6671, c.program);
    std::string shown;
    WhenShown([&shown, this] {
      HWND w = GetActiveWindow();
      if (auto* dlg = dynamic_cast<DDialog*>(TWindow::GetWindowPtr(w)); dlg && w != page->HWindow) {
        shown = dlg->GetDialogName();
        SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
      }
    });
    Change(6671);
    DropActions();
    EXPECT_EQ(shown, c.dialog) << c.program;
    EXPECT_DOUBLE_EQ(doc->PeekDouble(4436), c.premium) << c.program;
    EXPECT_EQ(doc->PeekInt(4463), c.goal) << c.program;
    if (c.program <= 2) {
      EXPECT_EQ(doc->PeekLong(1273), 1) << c.program;
    } else {
      EXPECT_EQ(doc->PeekInt(6692), 2) << c.program;
      EXPECT_EQ(doc->PeekInt(6697), 0) << c.program;
      EXPECT_NEAR(doc->PeekDouble(6833), doc->PeekDouble(6688) + 0.02, 1e-12) << c.program;
    }
  }
}

// The joint CI rider: checked, it opens the list of its participants; unchecked, it leaves every participant;
// its enhanced and return-of-premium boxes move the amount and code between the two joint riders.
TEST_F(Changes, TheJointCIRiderBoxAndItsOptions) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, 6710, 1);
  Set(b, 6710, 1);
  Open();
  Edit(a);
  Section(3);
  doc->PokeDouble(6704, 40000);
  struct Case {
    int enhanced, rop;
    int held, heldEnhanced;
    double amount, amountEnhanced;
    int code, codeEnhanced;
  };
  for (const Case& c : {Case{1, 0, 0, 1, 0, 40000, 104, 104}, Case{1, 1, 0, 1, 0, 40000, 104, 105},
                        Case{0, 1, 1, 0, 40000, 0, 105, 104}}) {
    doc->PokeInt(6700, 1);
    doc->PokeInt(6706, c.enhanced);
    Change(6706);
    doc->PokeInt(6708, c.rop);
    Change(6708);
    for (long id : {a, b}) {
      EXPECT_EQ(Get(id, 6710), c.held) << id;
      EXPECT_EQ(Get(id, 6722), c.heldEnhanced) << id;
      EXPECT_EQ(Get(id, 6711), c.amount) << id;
      EXPECT_EQ(Get(id, 6723), c.amountEnhanced) << id;
      EXPECT_EQ(Get(id, 6712), c.code) << id;
      EXPECT_EQ(Get(id, 6724), c.codeEnhanced) << id;
    }
  }
  std::string shown;
  WhenShown([&shown, this] {
    HWND w = GetActiveWindow();
    if (auto* dlg = dynamic_cast<DDialog*>(TWindow::GetWindowPtr(w)); dlg && w != page->HWindow) {
      shown = dlg->GetDialogName();
      SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
    }
  });
  Check(6700, 1);
  DropActions();
  EXPECT_EQ(shown, "UL_DLG_PARTICIPANTLIST");
  Check(6700, 0);
  EXPECT_EQ(page->PeekInt(6708), 0);
  for (long id : {a, b}) {
    EXPECT_EQ(Get(id, 6710), 0) << id;
    EXPECT_EQ(Get(id, 6722), 0) << id;
  }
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


// The editor's rules over the document alone against the page's reactions to the same change: the same fields.
using Fields = std::vector<std::pair<int, double>>;

struct EditorCase {
  const char* name;
  Fields before;
  int changed;
  std::vector<int> watched;
  int section = 7;  // the page's section while the field changes
};

// The watched fields whose values differ between the two paths, as "symbol: a b".
std::vector<std::string> Apart(const std::vector<int>& watched, const std::vector<double>& a,
                               const std::vector<double>& b) {
  std::vector<std::string> out;
  for (size_t i = 0; i < watched.size(); ++i)
    if (a[i] != b[i]) out.push_back(std::to_string(watched[i]) + ": " + std::to_string(a[i]) + " " + std::to_string(b[i]));
  return out;
}

class EditorAndPage : public Changes {
 protected:
  void Put(int symbol, double value) {
    DContext c(doc, symbol);
    ASSERT_TRUE(c.Valid()) << symbol;
    c.PokeDouble(value);
  }
  std::vector<double> Values(const std::vector<int>& watched) {
    std::vector<double> v;
    for (int s : watched) v.push_back(doc->PeekDouble(s));
    return v;
  }
  void Restore(const std::vector<int>& watched, const std::vector<double>& values) {
    for (size_t i = 0; i < watched.size(); ++i) Put(watched[i], values[i]);
  }
  // The watched fields after the change by the editor alone, and after the page's reaction, from one state.
  std::pair<std::vector<double>, std::vector<double>> BothWays(const EditorCase& c) {
    Section(c.section);
    const std::vector<double> start = Values(c.watched);
    for (const auto& [symbol, value] : c.before) Put(symbol, value);
    GULCoverageEditor(*doc).Change(c.changed);
    // The validator's availability of the watched fields, as the page asks it of its controls after a change (a
    // rule may reset the field it hides).
    for (int s : c.watched) {
      DContext field(&view->GetULValidator(), s);
      view->GetULValidator().AvailabilityTest(field);
      view->GetULValidator().IsTypecodeValid(field, field.PeekInt());
    }
    const std::vector<double> editor = Values(c.watched);
    Restore(c.watched, start);
    for (const auto& [symbol, value] : c.before) page->PokeDouble(symbol, value);
    Change(c.changed);
    const std::vector<double> dialog = Values(c.watched);
    Restore(c.watched, start);
    return {editor, dialog};
  }
};

TEST_F(EditorAndPage, TheEditorWithoutADialogGetsWhatThePageGets) {
  Single(45);
  const std::vector<int> coverage = {4944, 4945, 4448, 4362, 5098, 4356, 5686, 5035, 4463, 4464, 4476, 4485};
  const EditorCase cases[] = {
      {"level death benefit", {{4448, 1}, {4944, 1}, {5035, 1}, {4449, 1}}, 4449, coverage},
      {"another death benefit", {{4463, 4}, {4448, 1}, {4449, 3}}, 4449, coverage},
      {"paid-up", {{4945, 20}, {4362, 1}, {4944, 1}}, 4944, coverage},
      {"sum-insured option", {{6352, 1}}, 6352, coverage},
      {"no-decrease duration", {{5095, 12}}, 5095, {5056, 5095}},
      {"no-decrease age", {{5056, 60}}, 5056, {5056, 5095}},
      {"no decrease by age", {{6345, 1}}, 6345, {5052, 5053, 5054, 5056, 5095}},
      {"multiple coverage switch", {{6354, 2}}, 6354, {5047, 5053, 5054}},
      {"return of premium", {{6000, 1}, {6001, 50000}, {6751, 1}}, 6751, {6002}, 3},
      {"term rider", {{4181, 100000}, {4140, 1}}, 4140, {4157}},
      {"child units", {{4149, 2}}, 4149, {4202}},
      {"a waiver's minimum", {{4472, 2}, {5774, 400}, {5773, 1}}, 5773, {5774}},
  };
  for (const EditorCase& c : cases) {
    const auto [editor, dialog] = BothWays(c);
    EXPECT_EQ(Apart(c.watched, editor, dialog), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(EditorAndPage, TheComparisonFindsADoctoredPage) {
  Single(45);
  const EditorCase c{"no-decrease duration", {{5095, 12}}, 5095, {5056}};
  auto [editor, dialog] = BothWays(c);
  ASSERT_EQ(Apart(c.watched, editor, dialog), std::vector<std::string>{});
  dialog[0] += 1;
  EXPECT_EQ(Apart(c.watched, editor, dialog).size(), 1u);
}

}  // namespace
