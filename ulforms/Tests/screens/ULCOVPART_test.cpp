// The coverage page's checks offscreen: the per-person limit of the critical-illness riders, the joint rider's
// fitting, the selected participants, the multiple coverage's switch age and duration, the validation by
// section, the title; and the base page's rules: the switch conversions, the paid-up option, Shelter Elevra,
// the no-decrease pairs, the OK handler's clients.
#include <gtest/gtest.h>

#include "allsym.h"
#include "CoverageFixture.h"
#include "DLocale.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"

namespace {

class CoverageChecks : public CoveragePage {
 protected:
  // Looks for part of a message in every box recorded since the last clear, so a test must clear
  // the boxes first if an earlier step could have raised the same text.
  bool Shown(const char* text) {
    for (const auto& box : Boxes())
      if (box.text.find(text) != std::string::npos) return true;
    return false;
  }
  // The participant being edited holds the riders with their amounts.
  long Holder(int age, std::initializer_list<std::pair<int, double>> riders) {
    // The riders are stored before the page opens, Edit then brings the participant onto the page,
    // and messages raised on the way are dropped. The tests can therefore change page values
    // straight away.
    const long id = Add("Anne", "Smith", 1, 0, 1, age);
    for (const auto& [box, amount] : riders) {
      Set(id, box, 1);
      Set(id, AmountOf(box), amount);
    }
    Open();
    Edit(id);
    pln::HeadlessBoxes().Clear();
    return id;
  }
  // Pairs a rider's check box with its amount field for Holder. A rider without a case gets 0, so
  // using a new one in Holder needs a case here first.
  static int AmountOf(int box) {
    switch (box) {
      case ulsym::Rider6000: return ulsym::CriticalIllnessAmount6001;
      case ulsym::Rider6004: return ulsym::CriticalIllnessAmount6005;
      case ulsym::Rider6007: return ulsym::CriticalIllnessAmount6008;
      case ulsym::Rider6658: return ulsym::CriticalIllnessAmount6659;
      case ulsym::Rider5835: return ulsym::CriticalIllnessAmount5836;
      default: return 0;
    }
  }
};

// The limit covers the sum of a person's critical-illness amounts. With 2,000,000 already held,
// the 1,000,000 asked for is cut to 2,500,000 - 2,000,000 = 500,000, and the rider stays checked.
TEST_F(CoverageChecks, AnAmountPastTheLimitIsCutToTheRoomLeft) {
  Holder(45, {{ulsym::Rider6000, 2000000}, {ulsym::Rider6004, 0}});
  page->PokeDouble(ulsym::CriticalIllnessAmount6005, 1000000);
  page->ValidateMultipleCI(ulsym::CriticalIllnessAmount6005);
  EXPECT_TRUE(Shown("2,500,000 per person"));
  EXPECT_EQ(page->PeekDouble(ulsym::CriticalIllnessAmount6005), 500000);
  EXPECT_EQ(page->PeekInt(ulsym::Rider6004), 1);
}

// The other two riders already make 1,500,000 + 1,000,000 = 2,500,000. With no room left the rider
// is unchecked, and its amount field is left at 25,000 instead of 0.
TEST_F(CoverageChecks, AnAmountWithNoRoomLeftClearsItsRider) {
  Holder(45, {{ulsym::Rider6000, 1500000}, {ulsym::Rider6007, 1000000}, {ulsym::Rider6004, 0}});
  page->PokeDouble(ulsym::CriticalIllnessAmount6005, 100000);
  page->ValidateMultipleCI(ulsym::CriticalIllnessAmount6005);
  EXPECT_TRUE(Shown("2,500,000 per person"));
  EXPECT_EQ(page->PeekDouble(ulsym::CriticalIllnessAmount6005), 25000);
  EXPECT_EQ(page->PeekInt(ulsym::Rider6004), 0);
  pln::HeadlessBoxes().Clear();
  // The held riders now make 2,400,000, which stays under the limit even with the 25,000 left in
  // the unchecked rider's field.
  page->PokeDouble(ulsym::CriticalIllnessAmount6001, 1400000);
  page->ValidateMultipleCI(ulsym::CriticalIllnessAmount6001);  // within the limit: no message
  EXPECT_TRUE(Boxes().empty());
}

// ValidateMultipleCI takes either an amount field or a check box. Here the box is passed:
// 2,480,000 is held, so 20,000 of room remains, less than the minimum amount, and the box is
// cleared again.
TEST_F(CoverageChecks, CheckingARiderFitsItsAmountOrRefusesIt) {
  Holder(45, {{ulsym::Rider6000, 2000000}, {ulsym::Rider6004, 480000}, {ulsym::Rider6007, 0}});
  page->PokeInt(ulsym::Rider6007, 1);
  page->ValidateMultipleCI(ulsym::Rider6007);
  EXPECT_TRUE(Shown("Cannot allocate the minimum"));
  EXPECT_EQ(page->PeekInt(ulsym::Rider6007), 0);
  pln::HeadlessBoxes().Clear();
  // Dropping Rider6004 leaves 500,000 of room. When the box is what was changed, the 800,000 is
  // cut to fit without a message, unlike an edit of the amount itself.
  page->PokeDouble(ulsym::CriticalIllnessAmount6005, 0);
  page->PokeInt(ulsym::Rider6004, 0);
  page->PokeInt(ulsym::Rider6007, 1);
  page->PokeDouble(ulsym::CriticalIllnessAmount6008, 800000);
  page->ValidateMultipleCI(ulsym::Rider6007);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(page->PeekDouble(ulsym::CriticalIllnessAmount6008), 500000);
  // Rider6000 alone now fills the whole limit, so the message differs from the one for too little
  // room, and the box is cleared.
  page->PokeDouble(ulsym::CriticalIllnessAmount6001, 2500000);
  page->ValidateMultipleCI(ulsym::Rider6007);
  EXPECT_TRUE(Shown("already been attained"));
  EXPECT_EQ(page->PeekInt(ulsym::Rider6007), 0);
}

// The years run from the participant's age to 75: 75 - 40 = 35.
TEST_F(CoverageChecks, CheckingCI10SetsItsYearsToAge75) {
  Holder(40, {{ulsym::Rider6000, 100000}});
  page->ValidateMultipleCI(ulsym::Rider6000);
  EXPECT_EQ(page->PeekInt(ulsym::Ci6003), 35);
}

// The joint amount is one figure for both people, so the smaller room decides. Anne has 2,500,000
// - 2,440,000 = 60,000 and Bob has 90,000, so both get 60,000 and the document follows. One holds
// the first joint flag and the other the second, which shows that both kinds are visited.
TEST_F(CoverageChecks, TheJointRiderFitsEveryJointParticipant) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, ulsym::JointCriticalIllnessRider, 1);
  Set(a, ulsym::Rider6000, 1);
  Set(a, ulsym::CriticalIllnessAmount6001, 2440000);
  Set(b, ulsym::SecondJointCriticalIllnessRider, 1);
  Set(b, ulsym::Rider6004, 1);
  Set(b, ulsym::CriticalIllnessAmount6005, 2410000);
  Open();
  doc->PokeInt(ulsym::Guardona65, 1);
  doc->PokeDouble(ulsym::JointCIAmount, 100000);
  page->ValidateCIJoint();
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessAmount), 60000);
  EXPECT_EQ(Get(b, ulsym::SecondJointCriticalIllnessAmount), 60000);
  EXPECT_EQ(doc->PeekDouble(ulsym::JointCIAmount), 60000);
  // An amount below the minimum is raised to 25,000 with a message, on the participant as well as
  // in the document.
  doc->PokeDouble(ulsym::JointCIAmount, 10000);
  pln::HeadlessBoxes().Clear();
  page->ValidateCIJoint();
  EXPECT_TRUE(Shown("25,000"));
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessAmount), 25000);
  EXPECT_EQ(doc->PeekDouble(ulsym::JointCIAmount), 25000);
  // Anne's room falls to 10,000, below the 25,000 minimum. The rider is then taken from Bob too,
  // although he still has 90,000, because it cannot stay with one person.
  Set(a, ulsym::CriticalIllnessAmount6001, 2490000);
  doc->PokeDouble(ulsym::JointCIAmount, 50000);
  page->ValidateCIJoint();  // no room for a: the rider goes
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessRider), 0);
  EXPECT_EQ(Get(b, ulsym::SecondJointCriticalIllnessRider), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::Guardona65), 0);
  EXPECT_EQ(doc->PeekDouble(ulsym::JointCIAmount), 25000);
}

TEST_F(CoverageChecks, TheSelectedParticipants) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  Add("Bob", "Smith", 0, 1, 0, 47);
  const long c = Add("Cy", "Smith", 1, 0, 0, 20);
  Policy(22);
  Open();
  // Two of the three participants have the base flag, so the list holds those two without anyone
  // having picked them.
  EXPECT_EQ(page->m_iParticipantCount, 2);  // refilled from the base flags at set-up
  EXPECT_TRUE(page->IsFoundInParticipantList(static_cast<int>(a)));
  EXPECT_TRUE(page->IsFoundInParticipantList(static_cast<int>(c)));
  EXPECT_FALSE(page->IsFoundInParticipantList(1));
  EXPECT_TRUE(page->IsMinParticipantSelected());
  EXPECT_FALSE(page->IsParticipantListEmpty());
  // Three is the maximum for this policy until LivesType becomes 2, after which the same count no
  // longer reaches it.
  page->m_iParticipantCount = 3;
  EXPECT_TRUE(page->IsMaxParticipantSelected());
  doc->PokeInt(ulsym::LivesType, 2);
  EXPECT_FALSE(page->IsMaxParticipantSelected());
  page->ClearParticipantList();
  EXPECT_TRUE(page->IsParticipantListEmpty());
  // An empty list is marked by a count of 255, not 0, so the count is not a number of entries
  // until IsParticipantListEmpty has been ruled out.
  EXPECT_EQ(page->m_iParticipantCount, 255);
}

TEST_F(CoverageChecks, TheMultipleCoveragesSwitchAgeAndDuration) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 50);
  Open();
  Edit(id);
  // Each row is the age entered, the age kept and the duration. For an insured of 50 the age is
  // held between 51 and 84, and the duration is age - 50 + 1: 60 gives 11, 90 is cut to 84 and
  // gives 35, and 40 is raised to 51 and gives 2.
  const int cases[][3] = {{60, 60, 11}, {51, 51, 2}, {90, 84, 35}, {40, 51, 2}};
  for (const auto& c : cases) {
    page->PokeInt(ulsym::SwitchAgeShown, c[0]);
    page->recalcMultLumivestMaxDurAge();
    EXPECT_EQ(page->PeekInt(ulsym::SwitchAgeShown), c[1]) << c[0];
    EXPECT_EQ(page->PeekInt(ulsym::SwitchDurationShown), c[2]) << c[0];
  }
  Set(id, ulsym::MultipleCoverage, 1);
  page->recalcMultLumivest();
  EXPECT_EQ(doc->PeekInt(ulsym::MultipleCoverageHolders), 1);
}

// The term duration is wrong throughout, and only the chosen section changes. Section 6 passes
// because it does not look at that field, while section 2 reports it.
TEST_F(CoverageChecks, ValidationVisitsOnlyTheChosenSection) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  Edit(id);
  page->PokeInt(ulsym::Rider4140, 1);
  page->PokeDouble(ulsym::Indi4181, 100000);
  page->PokeInt(ulsym::Indi4157, 99);  // a term duration out of bounds
  doc->PokeInt(ulsym::CoverageSection, 6);
  EXPECT_TRUE(page->ValidateAll());
  doc->PokeInt(ulsym::CoverageSection, 2);
  EXPECT_FALSE(page->ValidateAll());
  EXPECT_TRUE(Shown("UL0092"));
  // Once the close has been accepted, the same wrong value no longer stops the validation.
  page->m_bCloseAccepted = true;
  EXPECT_TRUE(page->ValidateAll());
  // Section 65535 gives the same controls as 5, and 0 the same as 8. The sizes are fixed here, so
  // adding a control to one of these groups means changing its count.
  EXPECT_EQ(GULCoverageDialogEx::SectionGroup(65535).size(), 18u);
  EXPECT_EQ(GULCoverageDialogEx::SectionGroup(5), GULCoverageDialogEx::SectionGroup(65535));
  EXPECT_EQ(GULCoverageDialogEx::SectionGroup(0), GULCoverageDialogEx::SectionGroup(8));
  EXPECT_EQ(GULCoverageDialogEx::SectionGroup(3).size(), 62u);
}

TEST_F(CoverageChecks, TheTitleNamesTheProductAndTheCreationDate) {
  Open();
  page->refreshTitle();
  // The title goes to the active window, so the test needs one to exist before it can read the
  // caption back.
  HWND active = GetActiveWindow();
  ASSERT_NE(active, nullptr);
  char text[256] = {};
  GetWindowTextA(active, text, sizeof text);
  const std::string date = GetDLocale()->JulianToString(static_cast<LONG>(doc->PeekJulian(ulsym::Date4394)), nullptr);
  EXPECT_EQ(std::string(text), "Lumivest " + doc->PeekString(ulsym::ProductCode) + " Creation Date [" + date + "]");
  // For this product type no product name comes before the space, so the caption starts with the
  // space itself.
  doc->PokeInt(ulsym::ProductType, 6);
  page->refreshTitle();
  GetWindowTextA(active, text, sizeof text);
  EXPECT_EQ(text[0], ' ');
}

// ---- the base page's rules

TEST(CoverageRules, TheJointSwitchAndItsInverse) {
  // The age is joint age + duration - 1, held between 61 and 83 for a joint age of 60: 20 gives
  // 79, 30 would give 89 and is cut to 83, and 1 is raised to 61.
  EXPECT_EQ(GULCoverageDialog::JointSwitchAge(1, 60), 61);
  EXPECT_EQ(GULCoverageDialog::JointSwitchAge(20, 60), 79);
  EXPECT_EQ(GULCoverageDialog::JointSwitchAge(30, 60), 83);
  // The two functions undo each other only where no bound applies. Durations 1 and 2 both give age
  // 61, and everything past 24 gives 83, so the round trip runs from 2 to 24.
  for (int d = 2; d <= 24; ++d)
    EXPECT_EQ(GULCoverageDialog::JointSwitchDuration(GULCoverageDialog::JointSwitchAge(d, 60), 60), d) << d;
  EXPECT_EQ(GULCoverageDialog::JointSwitchDuration(83, 60), 24);
  EXPECT_EQ(GULCoverageDialog::JointSwitchDuration(90, 60), 24);
  EXPECT_EQ(GULCoverageDialog::JointSwitchDuration(61, 60), 2);
  EXPECT_EQ(GULCoverageDialog::JointSwitchDuration(40, 60), 2);
  EXPECT_EQ(GULCoverageDialog::SmokerOfClass(4), 1);
  EXPECT_EQ(GULCoverageDialog::SmokerOfClass(7), 2);
  EXPECT_EQ(GULCoverageDialog::SmokerOfClass(8), 0);
}

TEST_F(CoverageChecks, TheSingleLifeSwitchFollowsTheRatedAge) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  // SwitchByAge says which field leads. With 2 the duration sets the age, and with 1 the age sets
  // the duration.
  doc->PokeInt(ulsym::SwitchByAge, 2);
  // For age 45 the switch age is 45 + duration - 1, at least 46 and at most 84: 10 gives 54, 1 and
  // 2 both give 46, and 60 would give 104 and is cut to 84.
  const int cases[][2] = {{10, 54}, {1, 46}, {2, 46}, {60, 84}};
  for (const auto& c : cases) {
    page->PokeInt(ulsym::SwitchDuration, c[0]);
    Change(ulsym::SwitchDuration);
    EXPECT_EQ(doc->PeekInt(ulsym::SwitchAge), c[1]) << c[0];
  }
  doc->PokeInt(ulsym::SwitchByAge, 1);
  page->PokeInt(ulsym::SwitchAge, 54);
  Change(ulsym::SwitchAge);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchDuration), 10);
}

TEST_F(CoverageChecks, TheJointSwitchFollowsTheJointAge) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 60);
  Add("Bob", "Smith", 1, 0, 0, 60);
  Open();
  // The age comes from the document because the joint equal age of two people need not be either
  // person's own. The later check follows from it: a switch age of age + 5 gives a duration of 5 +
  // 1 = 6.
  const int age = doc->GetJointEqualAge();
  doc->PokeInt(ulsym::SwitchByAge, 2);
  page->PokeInt(ulsym::SwitchDuration, 10);
  Change(ulsym::SwitchDuration);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchAge), GULCoverageDialog::JointSwitchAge(10, age));
  doc->PokeInt(ulsym::SwitchByAge, 1);
  page->PokeInt(ulsym::SwitchAge, age + 5);
  Change(ulsym::SwitchAge);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchDuration), 6);
}

TEST_F(CoverageChecks, SolvingForTheSumInsuredClearsAnImmaturePaidUp) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 60);
  Add("Bob", "Smith", 1, 0, 0, 60);
  Open();
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  doc->PokeInt(ulsym::Percentage4945, 10);
  // Makes sure that the paid-up option starts out not mature. Otherwise the change below would
  // have nothing to clear and the test would prove nothing.
  ASSERT_FALSE(page->PaidupMature());
  page->PokeInt(ulsym::SumInsuredOption, 2);
  Change(ulsym::SumInsuredOption);
  EXPECT_EQ(doc->PeekInt(ulsym::PaidUpOnFirstDeath), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredKind), 2);
  // With the option gone, PaidupMature returns true, so true also covers the case of no paid-up
  // option at all.
  EXPECT_TRUE(page->PaidupMature());
}

TEST_F(CoverageChecks, ShelterElevraIsRefusedWhileTheSumInsuredIsSolved) {
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  // The option is set in the document before the box is checked, because the refusal depends on
  // the sum insured already being solved. The box must end at 0 in the document and not merely
  // raise UL0122.
  doc->PokeInt(ulsym::SumInsuredOption, 2);
  page->PokeInt(ulsym::AutomaticIncreases, 1);
  Change(ulsym::AutomaticIncreases);
  EXPECT_TRUE(Shown("UL0122"));
  EXPECT_EQ(doc->PeekInt(ulsym::AutomaticIncreases), 0);
}

TEST_F(CoverageChecks, TheNoDecreaseAgeAndDuration) {
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  const int base = doc->getBaseInsuredAge();
  // The age is the base insured's age plus the years, at most 100. Both 45 + 100 and 45 + 70 pass
  // that, so each gives 100.
  page->PokeInt(ulsym::DecreaseValue, 100);
  Change(ulsym::DecreaseValue);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseSetting5056), 100);
  page->PokeInt(ulsym::DecreaseValue, 70);
  Change(ulsym::DecreaseValue);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseSetting5056), 100);
  // Going back, the years are the plain difference, without the extra 1 of the switch conversions:
  // base + 10 gives 10. An age equal to the base would give 0 and is raised to 2.
  page->PokeInt(ulsym::DecreaseSetting5056, base + 10);
  Change(ulsym::DecreaseSetting5056);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseValue), 10);
  page->PokeInt(ulsym::DecreaseSetting5056, base);
  Change(ulsym::DecreaseSetting5056);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseValue), 2);
  // With these choices in place, a change of DecreaseOnly raises 1 year to 2, recalculates the age
  // as base + 2 and sets the limit choice back to 1.
  doc->PokeInt(ulsym::EarliestDecreaseBasis, 2);
  doc->PokeInt(ulsym::ShelterOptionStored, 2);
  doc->PokeInt(ulsym::DecreaseLimitChoice, 2);
  page->PokeInt(ulsym::DecreaseValue, 1);
  Change(ulsym::DecreaseOnly);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseValue), 2);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseSetting5056), base + 2);
  EXPECT_EQ(doc->PeekInt(ulsym::DecreaseLimitChoice), 1);
}

TEST_F(CoverageChecks, OkStoresBothNewClientsAndTheirGroup) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  DRecSet* clients = Session()->GetClients();
  const long before = clients->GetRecordCount();
  doc->SetSaveClientOnExit(true);
  doc->PokeString(ulsym::FirstPersonsFirstName, "Nora");
  doc->PokeString(ulsym::FirstPersonsLastName, "Quill");
  doc->PokeInt(ulsym::FirstPersonsSex, 2);
  doc->PokeDouble(ulsym::FirstPersonsRiskClass, 6);
  // The birth dates are worked out from the test's date, so the ages stay 40 and 42 whenever it
  // runs.
  doc->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(CalcBirthdayNearestAge(40, today_)));
  doc->PokeString(ulsym::SecondPersonsFirstName, "Omar");
  doc->PokeString(ulsym::SecondPersonsLastName, "Quill");
  doc->PokeInt(ulsym::SecondPersonsSex, 1);
  doc->PokeDouble(ulsym::SecondPersonsRiskClass, 4);
  doc->PokeJulian(ulsym::SecondPersonsBirthDate, TJulian(CalcBirthdayNearestAge(42, today_)));
  page->CmOk();
  ASSERT_EQ(clients->GetRecordCount(), before + 2);
  // Goto counts from 0, so the old record count is the position of the first new client and the
  // next one is the joint client.
  ASSERT_TRUE(clients->Goto(before));
  EXPECT_EQ(clients->PeekString(allsym::FirstName_29001), "Nora");
  EXPECT_EQ(clients->PeekInt(allsym::Class), 6);
  // The smoker status is not entered anywhere; it comes from the risk class, where 6 gives 2 and 4
  // gives 1.
  EXPECT_EQ(clients->PeekInt(allsym::SmokerStatus), 2);
  ASSERT_TRUE(clients->Goto(before + 1));
  EXPECT_EQ(clients->PeekString(allsym::FirstName_29001), "Omar");
  EXPECT_EQ(clients->PeekInt(allsym::Class), 4);
  EXPECT_EQ(clients->PeekInt(allsym::SmokerStatus), 1);
  EXPECT_TRUE(Session()->DoesClientExist("Quill", "Nora", 2, static_cast<long>(doc->PeekJulian(ulsym::FirstPersonsBirthDate))) >= 0);
  pln::HeadlessBoxes().Clear();
  // The second OK finds both clients by then, so it adds nothing and gives a separate message for
  // each of them.
  page->CmOk();  // both exist now
  EXPECT_EQ(clients->GetRecordCount(), before + 2);
  EXPECT_TRUE(Shown("Client Already Exists"));
  EXPECT_TRUE(Shown("Joint client Already Exists"));
}

TEST_F(CoverageChecks, OkOnASingleLifeLooksAtThePrimaryClientOnly) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  DRecSet* clients = Session()->GetClients();
  const long before = clients->GetRecordCount();
  doc->SetSaveClientOnExit(true);
  doc->PokeString(ulsym::FirstPersonsFirstName, "Nora");
  doc->PokeString(ulsym::FirstPersonsLastName, "Single");
  // The second person is filled in on purpose. On this policy OK must pass over those fields, so
  // the client count rises by one, not two.
  doc->PokeString(ulsym::SecondPersonsFirstName, "Omar");
  doc->PokeString(ulsym::SecondPersonsLastName, "Single");
  page->CmOk();
  EXPECT_EQ(clients->GetRecordCount(), before + 1);
}

}  // namespace
