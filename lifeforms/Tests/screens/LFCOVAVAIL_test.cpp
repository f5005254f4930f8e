// The coverage tab's availability by product and choice: the return-of-premium boxes per product, the joint
// term riders graying each other, the waivers, the survivor's benefit by joint age, the policy types the
// insureds allow and the coverage choices each product offers.
#include <gtest/gtest.h>

#include "LFCoverageTab.h"

using namespace lfsym;

namespace {

// Tests change the product, coverage type or riders in the document, then ask the page about a
// control. In the answers 0 is shown, 1 grayed and 2 hidden; a rider that may be chosen can also
// answer -1. Asking is not passive: a query may clear the value of a control that is no longer
// allowed.
class CoverageAvailability : public LFCoverageTab {
 protected:
  // The first adult, aged 40, is both base insured and owner. Further adults are base insureds of
  // 42, so a test for a joint policy passes adults = 2 along with kind 23.
  std::unique_ptr<GLFCoverageDialogEx> Open(int line, int coverageKind = 21, int plan = 109, int adults = 1) {
    Proposal(line, coverageKind, plan);
    first = Person({.base = 1, .owner = 1, .age = 40});
    for (int i = 1; i < adults; ++i) Person({.base = 1, .age = 42});
    return Page();
  }
  // This goes through the control's context as the window does, whereas CoverageAvailability is
  // asked directly by field.
  int Shown(GLFCoverageDialogEx& d, int id) { return d.AvailabilityTest(*d.GetContext(id)); }
  long first = -1;
};

}  // namespace

TEST_F(CoverageAvailability, ReturnOfPremiumBoxesByProduct) {
  auto d = Open(16, 21, 111);
  doc->PokeInt(CoverageType, 3);
  struct Case {
    int product, rider, surrender, death;
    bool surrenderKept, deathKept;  // a box grayed, or hidden for its product, is cleared
  };
  // Product 6 offers both options; 3, 5 and 7 the death option only; the others none.
  const Case cases[] = {{6, 1, 0, 0, true, true},   {3, 1, 2, 0, false, true}, {5, 1, 2, 0, false, true},
                        {7, 1, 2, 0, false, true},  {1, 1, 2, 2, true, true},  {4, 1, 2, 2, true, true},
                        {6, 0, 1, 1, false, false}, {3, 0, 2, 1, false, false}};
  // With the rider on, product 3 hides the surrender box and clears it but keeps the death box.
  // Products 1 and 4 hide both and leave both ticks as they are. With the rider off, product 6
  // grays and clears both.
  for (const Case& c : cases) {
    doc->PokeInt(Product, c.product);
    doc->PokeInt(Ci65, c.rider);
    // Both boxes are ticked again for each row, otherwise a tick cleared by the row before would
    // pass for one cleared now.
    d->PokeInt(CI65ReturnOfPremiumOnSurrenderShown, 1);
    d->PokeInt(CI65ReturnOfPremiumOnDeathShown, 1);
    EXPECT_EQ(Shown(*d, CI65ReturnOfPremiumOnSurrenderShown), c.surrender) << c.product << " " << c.rider;
    EXPECT_EQ(Shown(*d, CI65ReturnOfPremiumOnDeathShown), c.death) << c.product << " " << c.rider;
    // The ticks are read after the two queries because the queries do the clearing.
    EXPECT_EQ(doc->PeekInt(CI65ReturnOfPremiumOnSurrenderShown), c.surrenderKept ? 1 : 0) << c.product;
    EXPECT_EQ(doc->PeekInt(CI65ReturnOfPremiumOnDeathShown), c.deathKept ? 1 : 0) << c.product;
  }
  doc->PokeInt(Product, 6);
  EXPECT_EQ(d->CoverageAvailability(ROPSColumnHead), 0);
  EXPECT_EQ(d->CoverageAvailability(ROPDColumnHead), 0);
  // The column heads follow the boxes under them: product 3 loses the surrender head and keeps the
  // death head.
  doc->PokeInt(Product, 3);
  EXPECT_EQ(d->CoverageAvailability(ROPSColumnHead), 2);
  EXPECT_EQ(d->CoverageAvailability(ROPDColumnHead), 0);
  doc->PokeInt(CoverageType, 2);
  EXPECT_EQ(Shown(*d, CI65ReturnOfPremiumOnDeathShown), 2);
}

TEST_F(CoverageAvailability, TheJointTermRidersGrayEachOther) {
  auto d = Open(7, 23, 109, 2);
  doc->PokeInt(CoverageType, 2);
  doc->PokeInt(Product, 3);
  EXPECT_EQ(d->CoverageAvailability(Joint10YearTermRider), -1);
  // Choosing the 20-year rider grays the 10-year one together with its amount, and its own amount
  // opens.
  doc->PokeInt(Joint20YearTermRider, 1);
  EXPECT_EQ(d->CoverageAvailability(Joint10YearTermRider), 1);
  EXPECT_EQ(d->CoverageAvailability(Joint20YearTermRider), -1);
  EXPECT_EQ(d->CoverageAvailability(Joint10YearTermAmountShown), 1);
  EXPECT_EQ(d->CoverageAvailability(Joint20YearTermAmountShown), 0);
  doc->PokeInt(Joint20YearTermRider, 0);
  doc->PokeInt(Joint10YearTermRider, 1);
  EXPECT_EQ(d->CoverageAvailability(Joint20YearTermRider), 1);
  // For product 4 the joint rider is hidden rather than grayed, although it is still ticked, and
  // the level term rider can be chosen.
  doc->PokeInt(Product, 4);
  EXPECT_EQ(d->CoverageAvailability(Joint10YearTermRider), 2);
  EXPECT_EQ(d->CoverageAvailability(LevelTermTo65Rider), -1);
}

TEST_F(CoverageAvailability, AJointTermRiderWantsTwoAdults) {
  auto d = Open(7, 21, 109, 1);
  doc->PokeInt(CoverageType, 2);
  doc->PokeInt(Product, 3);
  // A lone adult grays both joint riders; they are not hidden, because the product does offer
  // them.
  EXPECT_EQ(d->CoverageAvailability(Joint10YearTermRider), 1);
  EXPECT_EQ(d->CoverageAvailability(Joint20YearTermRider), 1);
}

TEST_F(CoverageAvailability, WaiversOfPremiumAndOnDeathAndDisability) {
  auto d = Open(16, 21, 115);
  doc->PokeInt(CoverageType, 6);
  doc->PokeInt(Product, 6);
  EXPECT_EQ(d->CoverageAvailability(WaiverOnDeathAndDisability), 0);
  // The waiver of premium on any participant grays the other waiver and clears it on the participant shown.
  d->PokeInt(WaiverOnDeathAndDisability, 1);
  // This tick goes on the stored participant and not on the page, which shows that the check reads
  // the participant set as well.
  SetStored(first, WaiverOfPremium, 1);
  EXPECT_EQ(d->CoverageAvailability(WaiverOnDeathAndDisability), 1);
  EXPECT_EQ(doc->PeekInt(WaiverOnDeathAndDisability), 0);
  // The waiver on death and disability grays and clears the waiver of premium.
  SetStored(first, WaiverOfPremium, 0);
  d->PokeInt(WaiverOnDeathAndDisability, 1);
  // Both waivers are now ticked on the page. The one asked about gives way, so the waiver of
  // premium is cleared.
  d->PokeInt(WaiverOfPremium, 1);
  EXPECT_EQ(d->CoverageAvailability(WaiverOfPremium), 1);
  EXPECT_EQ(doc->PeekInt(WaiverOfPremium), 0);
  // Another plan, a joint policy or another choice: not offered.
  doc->PokeInt(Plan, 114);
  // A wrong plan grays the waiver, while coverage type 2 hides both waivers.
  EXPECT_EQ(d->CoverageAvailability(WaiverOnDeathAndDisability), 1);
  doc->PokeInt(CoverageType, 2);
  EXPECT_EQ(d->CoverageAvailability(WaiverOnDeathAndDisability), 2);
  EXPECT_EQ(d->CoverageAvailability(WaiverOfPremium), 2);
}

TEST_F(CoverageAvailability, TheSurvivorsBenefitByJointAge) {
  auto d = Open(7, 23, 109, 2);
  doc->PokeInt(Product, 3);
  // JointAge() gives a reference, so the test sets the age directly without changing the insureds.
  JointAge() = 68;
  d->PokeInt(SurvivorsInsuranceBenefit, 1);
  EXPECT_TRUE(d->Offered(SurvivorsInsuranceBenefit, 0));
  // At 68 code 1 is refused while code 2 is still offered, and 71 is too old for code 2. Asking
  // about the refused code 1, which was the current value, also puts the field back to 0.
  EXPECT_FALSE(d->Offered(SurvivorsInsuranceBenefit, 1));
  EXPECT_EQ(doc->PeekInt(SurvivorsInsuranceBenefit), 0);
  EXPECT_TRUE(d->Offered(SurvivorsInsuranceBenefit, 2));
  JointAge() = 71;
  EXPECT_FALSE(d->Offered(SurvivorsInsuranceBenefit, 2));
  EXPECT_FALSE(d->Offered(SurvivorsInsuranceBenefit, 3));
  // A single life offers none.
  doc->PokeInt(CoverageKind, 21);
  JointAge() = 50;
  EXPECT_FALSE(d->Offered(SurvivorsInsuranceBenefit, 1));
  JointAge() = 60;
  doc->PokeInt(PolicyType, 2);
  // The control itself goes by the policy type: type 2 shows it and type 1 hides it, at the same
  // joint age.
  EXPECT_EQ(d->CoverageAvailability(SurvivorsInsuranceBenefit), 0);
  doc->PokeInt(PolicyType, 1);
  EXPECT_EQ(d->CoverageAvailability(SurvivorsInsuranceBenefit), 2);
}

TEST_F(CoverageAvailability, PolicyTypeTwoWantsTwoAdults) {
  auto d = Open(7, 21, 109, 1);
  doc->PokeInt(Product, 3);
  doc->PokeInt(PolicyType, 2);
  EXPECT_FALSE(d->Offered(PolicyType, 2));
  // The refused type 2 was the current one, so the query has set the field back to 1.
  EXPECT_EQ(doc->PeekInt(PolicyType), 1);
  EXPECT_FALSE(d->Offered(PolicyType, 3));
  EXPECT_TRUE(d->Offered(PolicyType, 1));
  // The second adult comes in as an other insured, so type 2 counts adults and not base insureds.
  Person({.other = 1, .age = 50});
  EXPECT_TRUE(d->Offered(PolicyType, 2));
  EXPECT_FALSE(d->Offered(PolicyType, 3));
  doc->PokeInt(Product, 7);
  // With the same two adults type 3 depends on the product: 3 refuses it and 7 offers it.
  EXPECT_TRUE(d->Offered(PolicyType, 3));
}

TEST_F(CoverageAvailability, TheCoverageChoicesOfEachProduct) {
  auto d = Open(7);
  // The row index is the product number, so row 0 is an unused filler.
  const std::vector<int> offered[8] = {{},
                                       {4, 6},
                                       {4, 6},
                                       {2, 3, 4, 6, 12, 13},
                                       {2, 4, 6, 19},
                                       {2, 3, 4, 6, 24},
                                       {3, 4, 6, 14, 15, 17, 18, 21},
                                       {2, 3, 4, 6, 24}};
  for (int product = 1; product <= 7; ++product) {
    doc->PokeInt(Product, product);
    std::vector<int> got;
    // Every code from 0 to 30 is tried, so a code offered by mistake fails the test as surely as
    // one that is lacking. The codes come out in rising order, as the rows are written.
    for (int code = 0; code <= 30; ++code)
      if (d->Offered(CoverageType, code)) got.push_back(code);
    EXPECT_EQ(got, offered[product]) << product;
  }
  // Choice 16 counts as a base plan for the sum insured and the rating button but is never offered.
  doc->PokeInt(CoverageType, 16);
  EXPECT_EQ(d->CoverageAvailability(BasicSumInsured), 0);
  // The rating button may be open or grayed here; the test only rules out that it is hidden.
  EXPECT_NE(d->CoverageAvailability(Rating), 2);
  doc->PokeInt(CoverageType, 3);
  EXPECT_EQ(d->CoverageAvailability(BasicSumInsured), 2);
  EXPECT_EQ(d->CoverageAvailability(Rating), 2);
}
