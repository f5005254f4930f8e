// The coverage page's small dialogs offscreen: the paid-up and multiple-coverage options with their
// life-expectancy messages, and the participant lists (who is offered, the preselection, the capacity, the
// joint rider's two participants).
#include <gtest/gtest.h>

#include "CoverageFixture.h"
#include "ulsym.h"

namespace {

// Builds on the coverage page fixture because the dialogs take both the document and the open
// page, so each test calls Open before Make.
class CoverageDialogs : public CoveragePage {
 protected:
  // Clears the recorded message boxes after creation, so a test counts only what its own steps
  // raise. The caller owns the dialog and must both Destroy and delete it. The check is
  // EXPECT_TRUE because a fatal gtest assertion cannot be used in a function that returns a value.
  template <class D>
  D* Make(D* dialog) {
    EXPECT_TRUE(dialog->Create());
    app.PumpWaitingMessages();
    pln::HeadlessBoxes().Clear();
    return dialog;
  }
  // The record ids the list offers, in order.
  static std::vector<long> Offered(GULPartListDialogEx& list) {
    std::vector<long> ids;
    const int n = static_cast<int>(list.m_pList->SendMessage(LB_GETCOUNT, 0, 0));
    // Each line's item data is a participant's record id, which is what the tests compare, so two
    // participants with the same name are still told apart.
    for (int i = 0; i < n; ++i) ids.push_back(static_cast<long>(list.m_pList->SendMessage(LB_GETITEMDATA, i, 0)));
    return ids;
  }
  static void Pick(GULPartListDialogEx& list, std::initializer_list<int> lines) {
    // In a multiple-selection list LB_SETSEL adds to what is selected, and index -1 applies to
    // every line. Without this step the dialog's own preselection would stay in the pick.
    list.m_pList->SendMessage(LB_SETSEL, FALSE, -1);
    for (int line : lines) list.m_pList->SendMessage(LB_SETSEL, TRUE, line);
  }
  static std::vector<long> Picked(GULPartListDialogEx& list) {
    std::vector<long> ids;
    const int n = static_cast<int>(list.m_pList->SendMessage(LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (list.m_pList->SendMessage(LB_GETSEL, i, 0) > 0)
        ids.push_back(static_cast<long>(list.m_pList->SendMessage(LB_GETITEMDATA, i, 0)));
    return ids;
  }
};

// Each dialog's message names the other dialog's options, since both share the life-expectancy
// choice. Closing with the initial values is silent. After the two values are flipped it raises
// one message, and CanClose returns true in both cases.
TEST_F(CoverageDialogs, TheLifeExpectancyMessagesOfBothOptionsDialogs) {
  Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  doc->PokeInt(ulsym::PaidUpByAge, 1);
  doc->PokeInt(ulsym::StatisticalLifeExpectancy, 0);
  for (const char* name : {"UL_DLG_PAIDUPOPTIONS", "UL_DLG_FVA"}) {
    GULExpLifeDialog* dialog = Make(new GULExpLifeDialog(doc, page, name));
    EXPECT_TRUE(dialog->CanClose());
    EXPECT_TRUE(Boxes().empty()) << name;
    doc->PokeInt(ulsym::PaidUpByAge, 0);
    doc->PokeInt(ulsym::StatisticalLifeExpectancy, 1);
    EXPECT_TRUE(dialog->CanClose());
    ASSERT_EQ(Boxes().size(), 1u) << name;
    EXPECT_EQ(Boxes()[0].text, std::string(name) == "UL_DLG_FVA"
                                   ? "Changing the Life Expectancy option will be applied for the Paid-Up Options"
                                   : "Changing the Life Expectancy option will be applied for the Multiple Lumivest Options");
    // Puts the starting values back, because the second dialog is created on the same document and
    // has to begin from the same state.
    doc->PokeInt(ulsym::PaidUpByAge, 1);
    doc->PokeInt(ulsym::StatisticalLifeExpectancy, 0);
    dialog->Destroy();
    delete dialog;
  }
}

// Three of the five are left out: Cy is 17, Di is neither base nor other insured, and Co has
// individual type 2.
TEST_F(CoverageDialogs, TheParticipantListOffersInsuredAdults) {
  const long base = Add("Anne", "Smith", 1, 0, 1, 45);
  const long insured = Add("Bob", "Smith", 0, 1, 0, 55);
  Add("Cy", "Minor", 0, 1, 0, 17);
  Add("Di", "Owner", 0, 0, 1, 40);
  const long company = Add("Co", "Inc", 0, 1, 0, 40);
  Set(company, ulsym::IndividualType, 2);
  Open();
  // The count works both ways: it goes in as the number of ids the caller accepts and comes out as
  // the number written.
  int ids[255], count = 2;
  GULPartListDialogEx* list = Make(new GULPartListDialogEx(doc, page, "UL_DLG_PARTICIPANTLIST", ids, &count));
  EXPECT_EQ(Offered(*list), (std::vector<long>{base, insured}));
  EXPECT_EQ(Picked(*list), std::vector<long>{base});  // the base insured preselected
  Pick(*list, {0, 1});
  EXPECT_TRUE(list->CanClose());
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ids[0], base);
  EXPECT_EQ(ids[1], insured);
  list->Destroy();
  delete list;
  GULCIJointPartListDialogEx* joint = Make(new GULCIJointPartListDialogEx(doc, page, "UL_DLG_PARTICIPANTLIST"));
  EXPECT_EQ(Offered(*joint), std::vector<long>{base});  // 55 is past the joint rider's age
  joint->Destroy();
  delete joint;
}

// The limit comes from the count passed in, not from the array, which has room for 255. Three
// lines are picked with a count of 2, so the first two in list order are returned and the third is
// dropped.
TEST_F(CoverageDialogs, TheCapacityBoundsTheIdsReturned) {
  std::vector<long> all;
  for (int i = 0; i < 3; ++i) all.push_back(Add("P", "Person", 0, 1, i == 0, 30 + i));
  Open();
  int ids[255], count = 2;
  GULPartListDialogEx* list = Make(new GULPartListDialogEx(doc, page, "UL_DLG_PARTICIPANTLIST", ids, &count));
  Pick(*list, {0, 1, 2});
  list->saveParticipants();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ids[0], all[0]);
  EXPECT_EQ(ids[1], all[1]);
  list->Destroy();
  delete list;
}

TEST_F(CoverageDialogs, TheJointRiderTakesExactlyTwo) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 50);
  const long c = Add("Cy", "Smith", 0, 1, 0, 30);
  Set(c, ulsym::JointCriticalIllnessRider, 1);
  Open();
  doc->PokeInt(ulsym::Guardona65, 1);
  doc->PokeDouble(ulsym::JointCIAmount, 50000);
  doc->PokeInt(ulsym::JointCIEnhanced, 0);
  doc->PokeInt(ulsym::ReturnOfPremiumOnDeath, 0);
  GULCIJointPartListDialogEx* joint = Make(new GULCIJointPartListDialogEx(doc, page, "UL_DLG_PARTICIPANTLIST"));
  EXPECT_EQ(Picked(*joint), std::vector<long>{c});  // preselected by its joint flag
  // One participant is too few. The dialog still agrees to close, but it shows UL0101 and switches
  // the joint rider off in the document.
  Pick(*joint, {0});
  EXPECT_TRUE(joint->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("UL0101"), std::string::npos);
  EXPECT_EQ(doc->PeekInt(ulsym::Guardona65), 0);
  // The refusal cleared the rider and left a message, so both are reset. Otherwise the next checks
  // could pass on leftovers from this one.
  doc->PokeInt(ulsym::Guardona65, 1);
  pln::HeadlessBoxes().Clear();
  Pick(*joint, {0, 1, 2});
  joint->saveParticipants();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("Maximum Number of Participant Exceed"), std::string::npos);
  // A leftover "%s" would mean that the message was shown without its argument filled in.
  EXPECT_EQ(Boxes()[0].text.find("%s"), std::string::npos);
  EXPECT_EQ(doc->PeekInt(ulsym::Guardona65), 0);
  // Storing the pair gives both participants the flag and the document's amount of 50,000, and
  // takes the flag away from Cy, who held it before but is not picked.
  Pick(*joint, {0, 1});
  EXPECT_TRUE(joint->saveParticipants());
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessRider), 1);
  EXPECT_EQ(Get(b, ulsym::JointCriticalIllnessRider), 1);
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessAmount), 50000);
  EXPECT_EQ(Get(c, ulsym::JointCriticalIllnessRider), 0);
  // The expected 50 equals the older of the two ages, 45 and 50.
  EXPECT_EQ(doc->PeekInt(ulsym::Guardona65YearsToAge65), 50);
  joint->Destroy();
  delete joint;
}

}  // namespace
