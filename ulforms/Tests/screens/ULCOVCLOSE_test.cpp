// The coverage page's closing check, its layout by section and the choices of its lists, offscreen on the
// sheet's first tab: the $5 million warning's threshold and its once-only box, the accepted page passing again,
// the owner and base-insured messages, the header before a base insured exists, the multiple coverage's rules,
// the rider sections, and the type codes of the policy type, survivor's benefit, section and product selectors.
#include <gtest/gtest.h>

#include "CoverageFixture.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"

namespace {

class Closing : public CoveragePage {
 protected:
  std::unique_ptr<DDialogContext> Ctx(int id) {
    DDataManager* holder = nullptr;
    DSym* sym = doc->DeepLookup(id, holder);
    EXPECT_TRUE(sym && holder) << id;
    DContext bound(holder, sym);
    return std::make_unique<DDialogContext>(page, page->HWindow ? GetDlgItem(page->HWindow, id) : nullptr, bound, 0);
  }
  int Avail(int id) { return page->AvailabilityTest(*Ctx(id)); }
  bool Code(int id, int code) { return page->IsTypecodeValid(*Ctx(id), code); }
  int Warnings() {
    int n = 0;
    for (const auto& box : Boxes()) n += box.text.find("in excess of $5 million") != std::string::npos;
    return n;
  }
  // A single-life base insured who owns the policy, with the base sum insured.
  long SingleLife(double sumInsured) {
    Policy(21);
    const long id = Add("Anne", "Smith", 1, 0, 1, 45);
    doc->PokeDouble(4438, sumInsured);
    doc->PokeInt(4476, 0);
    return id;
  }
  GProfileInfo profile_;
};

TEST_F(Closing, TheLargeAmountWarningsThreshold) {
  const long id = SingleLife(4000000.0);
  Set(id, 4140, 1);
  struct Case {
    double term;
    bool warned;
  };
  for (const Case& c : {Case{1000000.0, false}, Case{1000000.01, true}}) {
    Set(id, 4181, c.term);
    Open();
    EXPECT_EQ(page->LargeAmountAtRisk(), c.warned) << c.term;
    Close();
  }
  // The walk keeps the set's position; a solved-for sum insured computes nothing.
  Open();
  const long other = Add("Bob", "Smith", 0, 0, 0, 40);
  ASSERT_TRUE(p_->Goto(other));
  EXPECT_TRUE(page->LargeAmountAtRisk());
  EXPECT_EQ(p_->GetIndex(), other);
  doc->PokeInt(4476, 2);
  EXPECT_FALSE(page->LargeAmountAtRisk());
}

TEST_F(Closing, TheWarningIsShownOnceAndTheAcceptedPagePassesAgain) {
  const long a = SingleLife(6000000.0);
  const long b = Add("Bob", "Smith", 1, 0, 0, 40);
  (void)a;
  (void)b;
  Open();
  pln::HeadlessBoxes().Clear();
  EXPECT_TRUE(page->CanClose());
  EXPECT_EQ(Warnings(), 1);
  for (const auto& box : Boxes())
    if (box.text.find("$5 million") != std::string::npos) {
      EXPECT_EQ(box.caption, "SH0016 Message");
      EXPECT_EQ(box.owner, nullptr);
    }
  EXPECT_TRUE(page->m_bCloseAccepted);
  // Accepted: no store, no message, no warning.
  pln::HeadlessBoxes().Clear();
  doc->PokeInt(6323, 2);
  EXPECT_TRUE(page->CanClose());
  EXPECT_TRUE(Boxes().empty());
  // A new set-up of the window clears the flag.
  page->SetupWindow();
  EXPECT_FALSE(page->m_bCloseAccepted);
}

TEST_F(Closing, NoWarningWithoutOptionZero) {
  SingleLife(9000000.0);
  doc->PokeInt(4476, 1);
  Open();
  pln::HeadlessBoxes().Clear();
  page->CanClose();
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(Closing, TheOwnerAndBaseInsuredMessagesOfAMultiLifePolicy) {
  Policy(23);
  Add("Anne", "Smith", 1, 0, 0, 45);
  Add("Bob", "Smith", 1, 0, 0, 47);
  Open();
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(page->CanClose());
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().text.find("UL0003"), std::string::npos) << Boxes().back().text;
  EXPECT_EQ(Boxes().back().caption, "UL0002 Owner must be specified.");
  EXPECT_FALSE(page->m_bCloseAccepted);
  Close();
  // An owner, but one base insured only.
  p_->Rewind();
  p_->Skip(1);
  p_->PokeInt(4126, 1);
  p_->Flush();
  p_->Skip(1);
  p_->PokeInt(4124, 0);
  p_->Flush();
  Open();
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(page->CanClose());
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().text.find("UL0101"), std::string::npos) << Boxes().back().text;
  EXPECT_EQ(Boxes().back().caption, "SH0016 Message");
}

TEST_F(Closing, BeforeABaseInsuredOnlyTheHeaderIsUsable) {
  Policy(21);
  Add("Anne", "Smith", 0, 0, 1, 45);
  Open();
  ASSERT_FALSE(doc->BaseInsuredHasBeenEstablished());
  doc->PokeInt(6323, 7);
  struct Case {
    int symbol, expected;
  };
  for (const Case& c : {Case{6320, 0}, Case{6323, 0}, Case{6583, 0}, Case{5035, 1}, Case{6326, 1}, Case{6327, 1},
                        Case{6324, 0}, Case{6335, 0}, Case{6325, 2}, Case{6338, 0}, Case{4438, 2}, Case{4140, 2},
                        Case{6333, 2}})
    EXPECT_EQ(Avail(c.symbol), c.expected) << c.symbol;
  doc->PokeInt(6320, 3);
  EXPECT_EQ(Avail(6324), 2);
  EXPECT_EQ(Avail(6325), 0);
  EXPECT_EQ(Avail(6338), 1);
}

TEST_F(Closing, TheBaseSectionsLayout) {
  SingleLife(100000.0);
  Open();
  doc->PokeInt(6323, 7);
  doc->PokeInt(6352, 0);
  EXPECT_EQ(Avail(4438), 0);
  doc->PokeInt(6352, 2);
  doc->PokeInt(4361, 1);
  EXPECT_EQ(Avail(4438), 2);
  EXPECT_EQ(Avail(4361), 1);
  EXPECT_EQ(doc->PeekInt(4361), 0);
  doc->PokeInt(4944, 1);
  doc->PokeInt(6343, 1);
  EXPECT_EQ(Avail(6343), 1);
  EXPECT_EQ(doc->PeekInt(6343), 3);
  EXPECT_EQ(Avail(5090), 1);
  doc->PokeInt(4944, 0);
  doc->PokeInt(6343, 2);
  doc->PokeInt(6345, 1);
  EXPECT_EQ(Avail(5056), 0);
  EXPECT_EQ(Avail(5095), 2);
  doc->PokeInt(6357, 1);
  EXPECT_EQ(Avail(5097), 1);
  // Outside the base sections the base fields are hidden.
  doc->PokeInt(6323, 2);
  for (int s : {4438, 4361, 6343, 5056, 6346}) EXPECT_EQ(Avail(s), 2) << s;
  EXPECT_EQ(Avail(6326), 2);
  EXPECT_EQ(Avail(6333), 0);
}

TEST_F(Closing, TheMultipleCoverageByAgeAndHolders) {
  const long id = SingleLife(100000.0);
  Open();
  doc->PokeInt(6323, 1);
  Set(id, 4146, 84);
  Set(id, 5050, 1);
  Edit(id);
  EXPECT_EQ(Avail(5050), 1);
  EXPECT_EQ(doc->PeekInt(5050), 0);
  Set(id, 4146, 82);
  Set(id, 5050, 1);
  Edit(id);
  EXPECT_EQ(Avail(5050), 0);
  EXPECT_EQ(Avail(5041), 1);
  Set(id, 4146, 60);
  Edit(id);
  doc->PokeInt(6353, 0);
  EXPECT_EQ(Avail(5041), 0);
  // Four holders already: greyed for one who holds none.
  Set(id, 5050, 0);
  Edit(id);
  doc->PokeInt(5111, 4);
  EXPECT_EQ(Avail(5050), 1);
  doc->PokeInt(5111, 3);
  EXPECT_EQ(Avail(5050), 0);
  // Outside its section the multiple coverage is hidden.
  doc->PokeInt(6323, 7);
  EXPECT_EQ(Avail(5050), 2);
}

TEST_F(Closing, RiderSectionsAndTheirRatingButtons) {
  const long id = SingleLife(100000.0);
  Open();
  Set(id, 4140, 1);
  Edit(id);
  doc->PokeInt(6323, 2);
  EXPECT_EQ(Avail(6430), 0);
  EXPECT_EQ(Avail(6431), 1);
  doc->PokeInt(6323, 3);
  EXPECT_EQ(Avail(6430), 2);
  EXPECT_EQ(Avail(4140), 2);
  EXPECT_EQ(Avail(6403), 1);
  Set(id, 6000, 1);
  Edit(id);
  EXPECT_EQ(Avail(6403), 0);
  doc->PokeInt(6323, 6);
  EXPECT_EQ(Avail(6403), 2);
}

TEST_F(Closing, SurvivorsBenefitByScenarioAndAge) {
  Policy(23);
  Add("Anne", "Smith", 1, 0, 1, 70);
  Add("Bob", "Smith", 1, 0, 0, 70);
  Open();
  const int age = doc->GetJointEqualAge();
  ASSERT_EQ(doc->GetScenarioType(), GULDocument::kMultiLife);
  ASSERT_GT(age, 65);
  ASSERT_LE(age, 70);
  doc->PokeInt(6322, 1);
  EXPECT_FALSE(Code(6322, 1));
  EXPECT_EQ(doc->PeekInt(6322), 0);
  EXPECT_TRUE(Code(6322, 2));
  EXPECT_TRUE(Code(6322, 0));
  EXPECT_FALSE(Code(6322, 3));
  Close();
  // Single life: refused, the value kept.
  Policy(21);
  Open();
  doc->PokeInt(6322, 1);
  EXPECT_FALSE(Code(6322, 1));
  EXPECT_FALSE(Code(6322, 2));
  EXPECT_EQ(doc->PeekInt(6322), 1);
}

TEST_F(Closing, SectionCodesByProductChoice) {
  SingleLife(100000.0);
  Open();
  ASSERT_TRUE(doc->SufficientInsuredsEntered());
  doc->PokeInt(6338, 1);
  for (int code : {1, 2, 3, 4, 6, 7}) EXPECT_TRUE(Code(6323, code)) << code;
  for (int code : {0, 5, 8, 9, 24}) EXPECT_FALSE(Code(6323, code)) << code;
  doc->PokeInt(6338, 2);
  for (int code : {2, 3, 4, 6}) {
    doc->PokeInt(6323, 1);
    EXPECT_FALSE(Code(6323, code)) << code;
    EXPECT_EQ(doc->PeekInt(6323), 8) << code;
  }
  EXPECT_TRUE(Code(6323, 8));
  EXPECT_FALSE(Code(6323, 1));
  doc->PokeInt(6338, 7);
  EXPECT_TRUE(Code(6323, 24));
}

TEST_F(Closing, TheSolveForSumInsuredRefusedFallsToZero) {
  SingleLife(100000.0);
  Open();
  doc->PokeInt(6338, 1);
  doc->PokeInt(4473, 1);
  doc->PokeInt(6352, 2);
  EXPECT_TRUE(Code(6352, 2));
  doc->PokeInt(4473, 4);
  EXPECT_FALSE(Code(6352, 2));
  EXPECT_EQ(doc->PeekInt(6352), 0);
  EXPECT_TRUE(Code(6352, 1));
}

TEST_F(Closing, ProductChoicesFollowTheProfileAndTheRCAFit) {
  SingleLife(100000.0);
  session_->m_pProfile = &profile_;
  Open();
  for (int code : {1, 2, 3, 5, 6, 7}) EXPECT_FALSE(Code(6338, code)) << code;
  for (int& v : profile_.m_iChoices) v = 1;
  for (int code : {1, 3, 5, 6, 7}) EXPECT_TRUE(Code(6338, code)) << code;
  EXPECT_FALSE(Code(6338, 4));
  // The RCA product asks a company owner and one adult insured: a person owns this policy.
  EXPECT_FALSE(Code(6338, 2));
  const long company = Add("", "Acme", 0, 0, 1, 30);
  Set(company, 4192, 2);
  p_->Rewind();
  p_->Skip(1);
  p_->PokeInt(4126, 0);
  p_->Flush();
  EXPECT_TRUE(doc->OwnerIsACompany());
  EXPECT_TRUE(Code(6338, 2));
  profile_.m_iChoices[2] = 0;
  EXPECT_FALSE(Code(6338, 2));
  session_->m_pProfile = nullptr;
}

}  // namespace
