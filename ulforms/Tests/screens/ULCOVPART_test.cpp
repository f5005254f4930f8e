// The coverage page's checks offscreen: the per-person limit of the critical-illness riders, the joint rider's
// fitting, the selected participants, the multiple coverage's switch age and duration, the validation by
// section, the title; and the base page's rules: the switch conversions, the paid-up option, Shelter Elevra,
// the no-decrease pairs, the OK handler's clients.
#include <gtest/gtest.h>

#include "CoverageFixture.h"
#include "DLocale.h"
#include "sharedforms/GSession.h"

namespace {

class CoverageChecks : public CoveragePage {
 protected:
  bool Shown(const char* text) {
    for (const auto& box : Boxes())
      if (box.text.find(text) != std::string::npos) return true;
    return false;
  }
  // The participant being edited holds the riders with their amounts.
  long Holder(int age, std::initializer_list<std::pair<int, double>> riders) {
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
  static int AmountOf(int box) {
    switch (box) {
      case 6000: return 6001;
      case 6004: return 6005;
      case 6007: return 6008;
      case 6658: return 6659;
      case 5835: return 5836;
      default: return 0;
    }
  }
};

TEST_F(CoverageChecks, AnAmountPastTheLimitIsCutToTheRoomLeft) {
  Holder(45, {{6000, 2000000}, {6004, 0}});
  page->PokeDouble(6005, 1000000);
  page->ValidateMultipleCI(6005);
  EXPECT_TRUE(Shown("2,500,000 per person"));
  EXPECT_EQ(page->PeekDouble(6005), 500000);
  EXPECT_EQ(page->PeekInt(6004), 1);
}

TEST_F(CoverageChecks, AnAmountWithNoRoomLeftClearsItsRider) {
  Holder(45, {{6000, 1500000}, {6007, 1000000}, {6004, 0}});
  page->PokeDouble(6005, 100000);
  page->ValidateMultipleCI(6005);
  EXPECT_TRUE(Shown("2,500,000 per person"));
  EXPECT_EQ(page->PeekDouble(6005), 25000);
  EXPECT_EQ(page->PeekInt(6004), 0);
  pln::HeadlessBoxes().Clear();
  page->PokeDouble(6001, 1400000);
  page->ValidateMultipleCI(6001);  // within the limit: no message
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CoverageChecks, CheckingARiderFitsItsAmountOrRefusesIt) {
  Holder(45, {{6000, 2000000}, {6004, 480000}, {6007, 0}});
  page->PokeInt(6007, 1);
  page->ValidateMultipleCI(6007);
  EXPECT_TRUE(Shown("Cannot allocate the minimum"));
  EXPECT_EQ(page->PeekInt(6007), 0);
  pln::HeadlessBoxes().Clear();
  page->PokeDouble(6005, 0);
  page->PokeInt(6004, 0);
  page->PokeInt(6007, 1);
  page->PokeDouble(6008, 800000);
  page->ValidateMultipleCI(6007);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(page->PeekDouble(6008), 500000);
  page->PokeDouble(6001, 2500000);
  page->ValidateMultipleCI(6007);
  EXPECT_TRUE(Shown("already been attained"));
  EXPECT_EQ(page->PeekInt(6007), 0);
}

TEST_F(CoverageChecks, CheckingCI10SetsItsYearsToAge75) {
  Holder(40, {{6000, 100000}});
  page->ValidateMultipleCI(6000);
  EXPECT_EQ(page->PeekInt(6003), 35);
}

TEST_F(CoverageChecks, TheJointRiderFitsEveryJointParticipant) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, 6710, 1);
  Set(a, 6000, 1);
  Set(a, 6001, 2440000);
  Set(b, 6722, 1);
  Set(b, 6004, 1);
  Set(b, 6005, 2410000);
  Open();
  doc->PokeInt(6700, 1);
  doc->PokeDouble(6704, 100000);
  page->ValidateCIJoint();
  EXPECT_EQ(Get(a, 6711), 60000);
  EXPECT_EQ(Get(b, 6723), 60000);
  EXPECT_EQ(doc->PeekDouble(6704), 60000);
  doc->PokeDouble(6704, 10000);
  pln::HeadlessBoxes().Clear();
  page->ValidateCIJoint();
  EXPECT_TRUE(Shown("25,000"));
  EXPECT_EQ(Get(a, 6711), 25000);
  EXPECT_EQ(doc->PeekDouble(6704), 25000);
  Set(a, 6001, 2490000);
  doc->PokeDouble(6704, 50000);
  page->ValidateCIJoint();  // no room for a: the rider goes
  EXPECT_EQ(Get(a, 6710), 0);
  EXPECT_EQ(Get(b, 6722), 0);
  EXPECT_EQ(doc->PeekInt(6700), 0);
  EXPECT_EQ(doc->PeekDouble(6704), 25000);
}

TEST_F(CoverageChecks, TheSelectedParticipants) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  Add("Bob", "Smith", 0, 1, 0, 47);
  const long c = Add("Cy", "Smith", 1, 0, 0, 20);
  Policy(22);
  Open();
  EXPECT_EQ(page->m_iParticipantCount, 2);  // refilled from the base flags at set-up
  EXPECT_TRUE(page->IsFoundInParticipantList(static_cast<int>(a)));
  EXPECT_TRUE(page->IsFoundInParticipantList(static_cast<int>(c)));
  EXPECT_FALSE(page->IsFoundInParticipantList(1));
  EXPECT_TRUE(page->IsMinParticipantSelected());
  EXPECT_FALSE(page->IsParticipantListEmpty());
  page->m_iParticipantCount = 3;
  EXPECT_TRUE(page->IsMaxParticipantSelected());
  doc->PokeInt(6320, 2);
  EXPECT_FALSE(page->IsMaxParticipantSelected());
  page->ClearParticipantList();
  EXPECT_TRUE(page->IsParticipantListEmpty());
  EXPECT_EQ(page->m_iParticipantCount, 255);
}

TEST_F(CoverageChecks, TheMultipleCoveragesSwitchAgeAndDuration) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 50);
  Open();
  Edit(id);
  const int cases[][3] = {{60, 60, 11}, {51, 51, 2}, {90, 84, 35}, {40, 51, 2}};
  for (const auto& c : cases) {
    page->PokeInt(5089, c[0]);
    page->recalcMultLumivestMaxDurAge();
    EXPECT_EQ(page->PeekInt(5089), c[1]) << c[0];
    EXPECT_EQ(page->PeekInt(5044), c[2]) << c[0];
  }
  Set(id, 5050, 1);
  page->recalcMultLumivest();
  EXPECT_EQ(doc->PeekInt(5111), 1);
}

TEST_F(CoverageChecks, ValidationVisitsOnlyTheChosenSection) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  Edit(id);
  page->PokeInt(4140, 1);
  page->PokeDouble(4181, 100000);
  page->PokeInt(4157, 99);  // a term duration out of bounds
  doc->PokeInt(6323, 6);
  EXPECT_TRUE(page->ValidateAll());
  doc->PokeInt(6323, 2);
  EXPECT_FALSE(page->ValidateAll());
  EXPECT_TRUE(Shown("UL0092"));
  page->m_bCloseAccepted = true;
  EXPECT_TRUE(page->ValidateAll());
  EXPECT_EQ(GULCoverageDialogEx::SectionGroup(65535).size(), 18u);
  EXPECT_EQ(GULCoverageDialogEx::SectionGroup(5), GULCoverageDialogEx::SectionGroup(65535));
  EXPECT_EQ(GULCoverageDialogEx::SectionGroup(0), GULCoverageDialogEx::SectionGroup(8));
  EXPECT_EQ(GULCoverageDialogEx::SectionGroup(3).size(), 62u);
}

TEST_F(CoverageChecks, TheTitleNamesTheProductAndTheCreationDate) {
  Open();
  page->refreshTitle();
  HWND active = GetActiveWindow();
  ASSERT_NE(active, nullptr);
  char text[256] = {};
  GetWindowTextA(active, text, sizeof text);
  const std::string date = GetDLocale()->JulianToString(static_cast<LONG>(doc->PeekJulian(4394)), nullptr);
  EXPECT_EQ(std::string(text), "Lumivest " + doc->PeekString(4470) + " Creation Date [" + date + "]");
  doc->PokeInt(1197, 6);
  page->refreshTitle();
  GetWindowTextA(active, text, sizeof text);
  EXPECT_EQ(text[0], ' ');
}

// ---- the base page's rules

TEST(CoverageRules, TheJointSwitchAndItsInverse) {
  EXPECT_EQ(GULCoverageDialog::JointSwitchAge(1, 60), 61);
  EXPECT_EQ(GULCoverageDialog::JointSwitchAge(20, 60), 79);
  EXPECT_EQ(GULCoverageDialog::JointSwitchAge(30, 60), 83);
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
  doc->PokeInt(4477, 2);
  const int cases[][2] = {{10, 54}, {1, 46}, {2, 46}, {60, 84}};
  for (const auto& c : cases) {
    page->PokeInt(4393, c[0]);
    Change(4393);
    EXPECT_EQ(doc->PeekInt(4392), c[1]) << c[0];
  }
  doc->PokeInt(4477, 1);
  page->PokeInt(4392, 54);
  Change(4392);
  EXPECT_EQ(doc->PeekInt(4393), 10);
}

TEST_F(CoverageChecks, TheJointSwitchFollowsTheJointAge) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 60);
  Add("Bob", "Smith", 1, 0, 0, 60);
  Open();
  const int age = doc->GetJointEqualAge();
  doc->PokeInt(4477, 2);
  page->PokeInt(4393, 10);
  Change(4393);
  EXPECT_EQ(doc->PeekInt(4392), GULCoverageDialog::JointSwitchAge(10, age));
  doc->PokeInt(4477, 1);
  page->PokeInt(4392, age + 5);
  Change(4392);
  EXPECT_EQ(doc->PeekInt(4393), 6);
}

TEST_F(CoverageChecks, SolvingForTheSumInsuredClearsAnImmaturePaidUp) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 60);
  Add("Bob", "Smith", 1, 0, 0, 60);
  Open();
  doc->PokeInt(4944, 1);
  doc->PokeInt(4945, 10);
  ASSERT_FALSE(page->PaidupMature());
  page->PokeInt(4476, 2);
  Change(4476);
  EXPECT_EQ(doc->PeekInt(4944), 0);
  EXPECT_EQ(doc->PeekInt(6352), 2);
  EXPECT_TRUE(page->PaidupMature());
}

TEST_F(CoverageChecks, ShelterElevraIsRefusedWhileTheSumInsuredIsSolved) {
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  doc->PokeInt(4476, 2);
  page->PokeInt(4356, 1);
  Change(4356);
  EXPECT_TRUE(Shown("UL0122"));
  EXPECT_EQ(doc->PeekInt(4356), 0);
}

TEST_F(CoverageChecks, TheNoDecreaseAgeAndDuration) {
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  const int base = doc->getBaseInsuredAge();
  page->PokeInt(5095, 100);
  Change(5095);
  EXPECT_EQ(doc->PeekInt(5056), 100);
  page->PokeInt(5095, 70);
  Change(5095);
  EXPECT_EQ(doc->PeekInt(5056), 100);
  page->PokeInt(5056, base + 10);
  Change(5056);
  EXPECT_EQ(doc->PeekInt(5095), 10);
  page->PokeInt(5056, base);
  Change(5056);
  EXPECT_EQ(doc->PeekInt(5095), 2);
  doc->PokeInt(5052, 2);
  doc->PokeInt(5098, 2);
  doc->PokeInt(5055, 2);
  page->PokeInt(5095, 1);
  Change(5101);
  EXPECT_EQ(doc->PeekInt(5095), 2);
  EXPECT_EQ(doc->PeekInt(5056), base + 2);
  EXPECT_EQ(doc->PeekInt(5055), 1);
}

TEST_F(CoverageChecks, OkStoresBothNewClientsAndTheirGroup) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  DRecSet* clients = Session()->GetClients();
  const long before = clients->GetRecordCount();
  doc->SetSaveClientOnExit(true);
  doc->PokeString(4312, "Nora");
  doc->PokeString(4313, "Quill");
  doc->PokeInt(4020, 2);
  doc->PokeDouble(4072, 6);
  doc->PokeJulian(4310, TJulian(CalcBirthdayNearestAge(40, today_)));
  doc->PokeString(4314, "Omar");
  doc->PokeString(4315, "Quill");
  doc->PokeInt(4021, 1);
  doc->PokeDouble(4071, 4);
  doc->PokeJulian(4311, TJulian(CalcBirthdayNearestAge(42, today_)));
  page->CmOk();
  ASSERT_EQ(clients->GetRecordCount(), before + 2);
  ASSERT_TRUE(clients->Goto(before));
  EXPECT_EQ(clients->PeekString(29001), "Nora");
  EXPECT_EQ(clients->PeekInt(29005), 6);
  EXPECT_EQ(clients->PeekInt(29004), 2);
  ASSERT_TRUE(clients->Goto(before + 1));
  EXPECT_EQ(clients->PeekString(29001), "Omar");
  EXPECT_EQ(clients->PeekInt(29005), 4);
  EXPECT_EQ(clients->PeekInt(29004), 1);
  EXPECT_TRUE(Session()->DoesClientExist("Quill", "Nora", 2, static_cast<long>(doc->PeekJulian(4310))) >= 0);
  pln::HeadlessBoxes().Clear();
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
  doc->PokeString(4312, "Nora");
  doc->PokeString(4313, "Single");
  doc->PokeString(4314, "Omar");
  doc->PokeString(4315, "Single");
  page->CmOk();
  EXPECT_EQ(clients->GetRecordCount(), before + 1);
}

}  // namespace
