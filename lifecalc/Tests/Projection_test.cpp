// The trial projection's pricing, commissions, exempt test and tax figures on hand-made engine states, the trial
// results and the result tables on stores, and the sample proposals through the chain.
#include <cstdlib>
#include <memory>

#include "LifeFixture.h"
#include "PmVec.h"
#include "ProjectionWork.h"
#include "RenderTables.h"
#include "ResultCursor.h"

namespace lftest {
namespace {

// The block comes from calloc, so fields a test leaves alone read as zero and no constructor runs.
// It has to be released with std::free, as the joint rider test does with its partner record.
template <class T> T* NewRecord() { return static_cast<T*>(std::calloc(1, sizeof(T))); }

class Projection : public LifeTest {
 protected:
  // An engine with a plain state: annual payments, no loads, 10 projection years.
  EngineState& Plain(int code = 9) {
    // Engine releases the engine made before, so references to an earlier state or work area are
    // dead after this call. Tests that call Plain inside a loop fetch both again on each turn.
    EngineState& s = Engine(code);
    s.paymentsPerYear = 1;
    s.modalFactor = 1;
    s.loadFactor = 1;
    s.loadComplement = 1;
    s.yearCount = 10;
    // The ages agree with the year count: 40 + 10 - 1 = 49. A test that changes one of the three
    // has to keep the others in step.
    s.issueAge = 40;
    s.maturityAge = 49;
    s.premiumYears = s.premiumYearsCopy = 9;
    s.rawFirstFace = 100000;
    for (int y = 0; y < kYears; ++y) s.face[y] = 100000;
    // The clearing stops at the member irr; whatever lies from there on keeps the value the engine
    // gave it. A member that tests expect to start at zero has to stand before irr.
    std::memset(s.work, 0, offsetof(ProjectionWork, irr));
    return s;
  }
  ProjectionWork& W() { return *S().work; }
};

// Coverage ends before the year whose number equals yearsCover: with 5 years, year 4 is the last
// with an amount and a premium, and year 5 has neither.
TEST_F(Projection, ACoverageHasNoAmountOrPremiumInItsExpiryYear) {
  EngineState& s = Plain();
  RiderRecord* r = NewRecord<RiderRecord>();
  r->kind = 1, r->face = 50000, r->yearsCover = 5, r->yearsPremium = 5;
  for (int y = 1; y < kYears; ++y) r->premium[y] = 2.0;
  s.baseRiders[0] = r, s.baseRiderCount = 1;
  for (int y : {4, 5}) {
    // The slot picks the element of the modal figures. These tests use 0 with year 1 and 1 with
    // later years, and the hand-filled modal values below must sit under the same index.
    W().slot = 1;
    // Amounts are set before pricing, because the premium is taken on the amount in force: 50,000
    // / 1,000 x 2.00 = 100.00 in year 4.
    SetAmountsInForce(s, W(), y);
    PriceBenefits(s, W(), y);
  }
  EXPECT_DOUBLE_EQ(W().baseRiders[0].inForce[4], 50000);
  EXPECT_DOUBLE_EQ(W().baseRiders[0].loaded[4], 100.0);
  EXPECT_DOUBLE_EQ(W().baseRiders[0].inForce[5], 0);
  EXPECT_DOUBLE_EQ(W().baseRiders[0].loaded[5], 0);
}

// For a waiver, the year equal to its years depends on the form: form 7 is still charged there,
// form 3 is not. The charge is a percentage of the base premium, 10 percent of 1,000 = 100.
TEST_F(Projection, AWaiverOnDeathAndDisabilityIsChargedInItsLastYear) {
  EngineState& s = Plain();
  s.hasWaiver = 1;
  for (int form : {3, 7}) {
    WaiverRecord& w = s.waivers[0];
    // The engine is not remade between the two forms, so the record is replaced whole to drop what
    // the previous turn left in it.
    w = WaiverRecord{};
    w.used = 1, w.form = form, w.years = 5;
    for (int y = 1; y < kYears; ++y) w.rates[y] = 10;
    W().basePremium[5] = 1000;
    W().slot = 1;
    PriceWaivers(s, W(), 5);
    EXPECT_DOUBLE_EQ(W().waivers[0].loaded[5], form == 7 ? 100.0 : 0.0) << form;
  }
}

TEST_F(Projection, ACriticalIllnessPremiumOfOneCentGivesNoReturnOfPremiumDeathBenefit) {
  struct Case {
    double rate;
    double deathBenefit;
  } const cases[] = {{0.01, 0}, {0.02, 0.02}};
  // On a face of 1,000 the annual premium equals the rate, which puts the two cases on either side
  // of the limit: 0.01 returns nothing at death, 0.02 is returned in full.
  for (const Case& c : cases) {
    EngineState& s = Plain(9);
    CIRiderRecord* r = NewRecord<CIRiderRecord>();
    r->face = 1000, r->yearsCover = 10, r->returnFlags = 1024;
    for (int y = 1; y < kYears; ++y) r->premium[y] = c.rate;  // per thousand of 1,000
    s.baseCI[0] = r, s.baseCICount = 1;
    W().slot = 0;
    SetAmountsInForce(s, W(), 1);
    PriceBenefits(s, W(), 1);
    EXPECT_DOUBLE_EQ(W().baseCI[0].annual[1], c.rate) << c.rate;
    EXPECT_DOUBLE_EQ(W().riderDeathBenefits[1], c.deathBenefit) << c.rate;
  }
}

TEST_F(Projection, MultipleChildrenPremiumsAreARatePerUnit) {
  EngineState& s = Plain();
  ChildCIRecord* c = NewRecord<ChildCIRecord>();
  // The rate applies to each unit of face and not to each thousand: 10,000 x 0.0035 = 35.00.
  // Dividing by 1,000, as for the other riders, would give 0.035.
  c->face = 10000, c->yearsCover = 10, c->multiRate = 0.0035;
  s.multiChildCI[0] = c, s.multiChildCICount = 1;
  W().slot = 0;
  SetAmountsInForce(s, W(), 1);
  PriceBenefits(s, W(), 1);
  EXPECT_DOUBLE_EQ(W().multiChildCI[0].annual[1], 35.0);
  EXPECT_DOUBLE_EQ(W().benefitPremiumTotal[1], 35.0);
}

TEST_F(Projection, ABasePremiumOfZeroWithRidersAfterThePeriodKeepsTheFeeAndMovesThePeriodOn) {
  EngineState& s = Plain();
  s.premiumYears = 3;
  s.policyFee = 60;
  s.loadFactor = 1.05;
  W().slot = 1;
  W().riderPremiumTotal[4] = 120;
  // Year 4 lies beyond the 3 premium years, but riders still cost 120, so the fee stays due. The
  // load on it is 60 x 0.05 = 3.00 and the base premium is 60 x 1.05 = 63.00.
  PriceBasePlan(s, W(), 4);
  EXPECT_DOUBLE_EQ(W().modeLoad[4], 3.0);
  EXPECT_DOUBLE_EQ(W().basePremium[4], 63.0);
  // PriceBasePlan writes the state as well as the work area: it moves premiumYears to the year
  // after the one priced, 4 + 1 = 5. Pricing years in another order could therefore give other
  // results.
  EXPECT_EQ(s.premiumYears, 5);
  // Without rider premiums there is no base premium, and the period stays.
  W().riderPremiumTotal[6] = 0;
  PriceBasePlan(s, W(), 6);
  EXPECT_DOUBLE_EQ(W().basePremium[6], 0);
  EXPECT_EQ(s.premiumYears, 5);
}

TEST_F(Projection, NoBaseCommissionAfterThePremiumPeriodWhileRidersKeepTheirs) {
  EngineState& s = Plain();
  s.premiumYears = 3;
  for (int y = 1; y < kYears; ++y) s.commissionBlock->baseCommission[y] = 10;
  RiderRecord* r = NewRecord<RiderRecord>();
  r->kind = 2, r->face = 10000, r->yearsCover = 10;
  for (int y = 1; y < kYears; ++y) r->commission[y] = 20;
  s.baseRiders[0] = r, s.baseRiderCount = 1;
  W().slot = 1;
  // At 10 percent this would earn a base commission of 50, so the 0 expected below comes from the
  // ended premium period and not from a missing premium.
  W().baseModalNet[1] = 500;
  // ComputeCommissions runs alone here, so the amount in force and the modal premium that pricing
  // would leave are filled in by hand. The rider then earns 20 percent of 50 = 10.00.
  W().baseRiders[0].inForce[4] = 10000;
  W().baseRiders[0].modal[1] = 50;
  ComputeCommissions(s, W(), 4);
  EXPECT_DOUBLE_EQ(W().baseCommission[4], 0);
  EXPECT_DOUBLE_EQ(W().riderCommission[4], 10.0);
  EXPECT_DOUBLE_EQ(W().totalCommission[4], 10.0);
}

TEST_F(Projection, TheBonusRoundsEachPartAndACIRiderWithBothVariantsIsInBothCategories) {
  EngineState& s = Plain();
  s.commissionBlock->value372 = 0.5;
  s.commissionBlock->baseCommission[1] = 10;
  W().slot = 0;
  W().baseModalNet[0] = 1000;  // base commission 100.00
  CIRiderRecord* r = NewRecord<CIRiderRecord>();
  r->flags = 1 | 0x200 | 0x800, r->face = 1000, r->yearsCover = 10;
  r->commission[1] = 100;
  s.baseCI[0] = r, s.baseCICount = 1;
  W().baseCI[0].inForce[1] = 1000;
  // At a commission of 100 percent this earns 20.01, and half of it is 10.005, which counts as
  // 10.01. With half of the base commission, 50.00, the bonus is 60.01.
  W().baseCI[0].modal[0] = 20.01;
  ComputeCommissions(s, W(), 1);
  EXPECT_DOUBLE_EQ(W().bonus[1], 50.00 + 10.01);
  // The array counts categories from 0, so elements 0 and 1 are the first two categories. One
  // rider raises both counts, so the counts do not add up to the number of riders.
  EXPECT_EQ(W().ciCategory[0].count, 1);
  EXPECT_EQ(W().ciCategory[1].count, 1);
  EXPECT_EQ(W().ciCategory[2].count, 0);
  EXPECT_DOUBLE_EQ(W().ciCategory[0].premium[0], 20.0);  // whole dollars
  // Dollars rounds to the nearest whole dollar, and a half goes up.
  EXPECT_DOUBLE_EQ(Dollars(1234.50), 1235);
  EXPECT_DOUBLE_EQ(Dollars(1234.49), 1234);
}

TEST_F(Projection, ADecreaseLargerThanTheNewestLayerEmptiesItAndReachesTheOlderOnes) {
  Plain();
  ProjectionWork& w = W();
  w.layerCount = 3;
  // Layers are numbered from 1, the highest number being the newest. A decrease is taken from the
  // newest layer first.
  w.layerBase[1] = 1000, w.layerBase[2] = 300, w.layerBase[3] = 200;
  // The decrease of 350 uses up the 200 of layer 3, which drops out of the count, and the
  // remaining 150 brings layer 2 from 300 to 150. Layer 1 is not reached.
  ReduceEtpLayers(w, 350, 1);
  EXPECT_EQ(w.layerCount, 2);
  EXPECT_DOUBLE_EQ(w.layerBase[3], 0);
  EXPECT_DOUBLE_EQ(w.layerBase[2], 150);
  EXPECT_DOUBLE_EQ(w.layerBase[1], 1000);
  // A decrease equal to a layer's amount empties it.
  ReduceEtpLayers(w, 150, 1);
  // Layer 2 held exactly 150, so it goes as well; a layer left at 0 is not kept in the count.
  EXPECT_EQ(w.layerCount, 1);
  EXPECT_DOUBLE_EQ(w.layerBase[1], 1000);
}

TEST_F(Projection, AnExcessWithNoComponentChangeMakesNoLayer) {
  EngineState& s = Plain();
  ProjectionWork& w = W();
  // The layers are started once and the test is then run year by year, because year 2 is measured
  // against what year 1 left.
  StartExemptLayers(s);
  w.attainedAge[1] = w.attainedAge[2] = 41;
  RunExemptTest(s, w, 1);
  w.riderFaceSum[2] = 50000;  // the death benefit rises by half; the base component does not move
  RunExemptTest(s, w, 2);
  EXPECT_EQ(w.layerCount, 1);
  // A 0 / 0 in the arithmetic of a year whose base component did not move would show up here as
  // NaN, which a plain comparison of values could miss.
  EXPECT_FALSE(std::isnan(w.etpFund[2]));
}

TEST_F(Projection, AWithdrawalIsWhollyTaxableWhenTheAccountAndReservesAreBelowATenthOfACent) {
  EngineState& s = Plain(5);
  s.trialBlock->withdrawalsPresent = 1;
  ProjectionWork& w = W();
  w.taxRate = 40;
  s.annualPremium[3] = 1000;
  // Premium of 5,000 has gone into the policy by year 2, yet none of it shelters the withdrawal
  // once the account is this small.
  w.cumPremiumAdded[2] = 5000;
  w.withdrawal[3] = 800;
  w.cafValue[3] = 0.0005;
  ComputePolicyTax(s, w, 3);
  // The full 800 is taxed at 40 percent: 320 is payable and 480 is left.
  EXPECT_DOUBLE_EQ(w.taxablePortion[3], 800);
  EXPECT_DOUBLE_EQ(w.taxPayable[3], 320);
  EXPECT_DOUBLE_EQ(w.afterTaxWithdrawal[3], 480);
}

TEST_F(Projection, CriticalIllnessCodesHaveNoBaseNcpiNorPremiumAddedToTheCostBasis) {
  // The last code, 9, is the counter-case: its premium does enter the cost basis, so the test
  // would notice if premiumAdded were 0 for every code.
  for (int code : {11, 12, 14, 15, 17, 9}) {
    EngineState& s = Plain(code);
    ProjectionWork& w = W();
    s.annualPremium[2] = 1000;
    s.face[1] = 100000;
    ComputeNcpi(s, w, 2);
    ComputePolicyTax(s, w, 2);
    const bool ci = CriticalIllness(code);
    EXPECT_DOUBLE_EQ(w.baseNcpi[2], 0) << code;  // no tax-layer coverage: a rate of 0 for code 9 too
    // The comparison works both ways: premiumAdded has to be 0 for a critical-illness code and
    // different from 0 for another code.
    EXPECT_EQ(w.premiumAdded[2] == 0, ci) << code;
  }
}

TEST_F(Projection, AJointTermRiderTakesTheNcpiOfTheFirstDeathOfItsTwoLives) {
  EngineState& s = Plain(8);
  ProjectionWork& w = W();
  s.baseCoverage = ZT_LAWC_AddCoverage(s.lawc, 40, 1, 1);  // without NCPI factors: no base NCPI
  // Puts a rider in its slot with its own coverage in the engine's LAWC object and 50,000 in force
  // in every year. The caller sets baseRiderCount, without which the slot is not counted.
  auto rider = [&](int slot, int person, int age, int sex, int smoker, int joint) {
    RiderRecord* r = s.baseRiders[slot] = NewRecord<RiderRecord>();
    *r = RiderRecord{};
    r->kind = 1, r->person = person, r->age = age, r->sex = sex, r->smoker = smoker, r->jointMark = joint;
    r->coverage = ZT_LAWC_AddCoverage(s.lawc, age, 1, 1);
    r->mtar[1] = 2;
    for (int y = 0; y < kYears; ++y) w.baseRiders[slot].inForce[y] = 50000;
  };
  // Works out the expected rate separately on the rider's own coverage. Age moves with the policy
  // year: a life aged 45 at issue is read at 45 - 1 + 2 = 46 for year 2. Sex 2 and smoker 1 are
  // the codes the fixture's Person writes for a male non-smoker.
  auto rate = [&](const RiderRecord& r, int y) {
    ZT_LAWC_SetNCPIFactors(s.lawc, r.coverage, r.age, r.sex == 2, r.smoker == 1, 0, 3);
    return ZT_LAWC_GrabNCPI(s.lawc, r.coverage, r.age, r.age - 1 + y);
  };
  // The amount at risk in year 2 is the face less the reserve from mtar of year 1, at 2 per
  // thousand: 50,000 - 100 = 49,900.
  const double nar = 50000 - 2 * 50000 * 0.001;
  // A single-life rider: its own rate.
  rider(0, 1, 45, 2, 1, 0);
  s.baseRiderCount = 1;
  ComputeNcpi(s, w, 2);
  const double q1 = rate(*s.baseRiders[0], 2);
  // A rate of 0 would make the comparison below hold without testing anything, so the test stops
  // here in that case.
  ASSERT_GT(q1, 0);
  EXPECT_DOUBLE_EQ(w.cumNcpi[2], Cents(nar * q1));
  // The same life in a joint rider with a younger smoking woman: q1 + q2 - q1 q2, added once for both records.
  s.baseRiders[0]->jointMark = 1;
  rider(1, 2, 38, 1, 2, 1);
  s.baseRiderCount = 2;
  // The year is computed again on the same work area. The result has to replace the earlier
  // cumNcpi[2] and not add to it.
  ComputeNcpi(s, w, 2);
  const double q2 = rate(*s.baseRiders[1], 2);
  ASSERT_GT(q2, 0);
  ASSERT_NE(q2, q1);
  // This is the chance that at least one of two independent lives dies. With q1 = 0.01 and q2 =
  // 0.02 it is 0.03 - 0.0002 = 0.0298, applied to the amount at risk once and not once for each
  // record.
  EXPECT_DOUBLE_EQ(w.cumNcpi[2], Cents(nar * (q1 + q2 - q1 * q2)));
  // A joint rider whose partner record is missing keeps its own life's rate.
  std::free(s.baseRiders[1]), s.baseRiders[1] = nullptr;
  // The pointer is null while baseRiderCount is still 2, so the calculation has to step over an
  // empty slot both in its loop and in its search for the partner.
  ComputeNcpi(s, w, 2);
  EXPECT_DOUBLE_EQ(w.cumNcpi[2], Cents(nar * q1));
}

TEST_F(Projection, YearOneDetailsOfTermAndCriticalIllnessRidersGoToTheirPositionsAndCategories) {
  Store st;
  EngineState& s = Plain(9);
  s.didu = st.s;
  s.startDate = PolicyDate();
  s.scenario = s.scenarioOne = 1;
  s.lastTrialYear = 10;
  s.lapseYear = 99;
  s.joint = 1;
  // Person numbers differ from list positions on purpose: person 5 is at position 1 of the
  // insureds and person 6 at position 1 of the others. A person number used as an index would land
  // in the wrong place.
  s.insuredCount = 2, s.insureds[0] = 3, s.insureds[1] = 5;
  s.otherAdultCount = 2, s.otherAdults[0] = 4, s.otherAdults[1] = 6;
  ProjectionWork& w = W();
  // A term rider of the given kind on a person, its year-1 modal figures from its number n.
  auto term = [&](bool other, int slot, int kind, int person, int joint, double n) {
    RiderRecord* r = NewRecord<RiderRecord>();
    // Each figure derives from n by its own divisor, so a value written to the wrong keyword is
    // recognisable. The cover years grow with the slot for the same reason.
    r->kind = kind, r->person = person, r->jointMark = joint, r->yearsCover = 10 + slot, r->tableFactor = n / 100;
    (other ? s.otherRiders : s.baseRiders)[slot] = r;
    CoverageWork& c = (other ? w.otherRiders : w.baseRiders)[slot];
    c.modal[0] = n, c.modalTable[0] = 0.5, c.modalFlat[0] = n / 10, c.modalTemp[0] = n / 20;
  };
  term(false, 0, 1, 5, 0, 100);  // kind 1, second insured
  term(false, 1, 3, 3, 0, 200);  // kind 3, first insured
  term(false, 2, 2, 5, 1, 300);  // joint kind 2, second insured
  term(true, 0, 2, 6, 0, 400);   // kind 2, second other participant
  term(true, 1, 3, 4, 0, 500);   // kind 3, first other participant
  s.baseRiderCount = 3, s.otherRiderCount = 2;
  auto ci = [&](bool other, int slot, int flags, int person, double n) {
    CIRiderRecord* r = NewRecord<CIRiderRecord>();
    r->flags = flags, r->person = person, r->yearsCover = 20 + slot, r->tableFactor = n / 100;
    (other ? s.otherCI : s.baseCI)[slot] = r;
    CoverageWork& c = (other ? w.otherCI : w.baseCI)[slot];
    c.modal[0] = n, c.modalTable[0] = 0.25, c.modalFlat[0] = n / 10, c.modalTemp[0] = n / 20, c.modalRop[0] = n / 5;
  };
  ci(false, 0, 1 | 0x200 | 0x800, 5, 600);  // categories 1 and 2, second insured
  ci(true, 0, 8 | 0x800, 6, 700);           // category 10, second other participant
  s.baseCICount = 1, s.otherCICount = 1;
  // The state's current year is set to match the year passed to WriteTrialYear.
  s.currentYear = 1;
  WriteTrialYear(s, 1);
  HSCINSTANCE d = st.At(258);
  ASSERT_NE(d, nullptr);
  auto real = [&](int kw) { return GetReal(d, kw); };
  auto at = [&](int kw, int i) { return VecLLGetValI(SERFIO_GetVector(d, kw), i); };
  // An element never written may read as 0 or as the store's no-value real, so both count as
  // unset. The limit of -1e31 is the one Store::Errors uses.
  auto unset = [&](int kw, int i) { return at(kw, i) == 0 || at(kw, i) <= -1e31; };  // 0 or no value
  // The insureds' kind-1 and kind-3 riders: scalars at their insured positions.
  EXPECT_DOUBLE_EQ(real(223), 100.5);
  EXPECT_EQ(SERFIO_GetInteger(d, 228), 9);
  EXPECT_DOUBLE_EQ(real(233), 10);
  EXPECT_DOUBLE_EQ(real(238), 5);
  EXPECT_DOUBLE_EQ(real(243), 1);
  EXPECT_DOUBLE_EQ(real(282), 200.5);
  EXPECT_EQ(SERFIO_GetInteger(d, 287), 10);
  EXPECT_DOUBLE_EQ(real(292), 20);
  EXPECT_DOUBLE_EQ(real(297), 10);
  // The joint kind-2 rider: vectors 796 to 801 at the insured's position, nothing in the insureds' scalars.
  EXPECT_DOUBLE_EQ(at(796, 1), 300.5);
  EXPECT_DOUBLE_EQ(at(797, 1), 11);
  EXPECT_DOUBLE_EQ(at(798, 1), 30);
  EXPECT_DOUBLE_EQ(at(799, 1), 15);
  EXPECT_DOUBLE_EQ(at(800, 1), 3);
  // The same insured has a joint kind-2 rider, so this shows that the joint mark, and not the
  // person, decides between the vectors and the scalars.
  EXPECT_TRUE(real(253) == 0 || real(253) <= -1e31);
  // The other participants' riders: vectors by their position.
  EXPECT_DOUBLE_EQ(at(872, 1), 400.5);
  EXPECT_DOUBLE_EQ(at(873, 1), 9);
  EXPECT_DOUBLE_EQ(at(874, 1), 40);
  EXPECT_DOUBLE_EQ(at(875, 1), 20);
  EXPECT_DOUBLE_EQ(at(876, 1), 4);
  EXPECT_TRUE(unset(872, 0));
  EXPECT_DOUBLE_EQ(at(878, 0), 500.5);
  EXPECT_DOUBLE_EQ(at(879, 0), 10);
  EXPECT_DOUBLE_EQ(at(880, 0), 50);
  EXPECT_DOUBLE_EQ(at(881, 0), 25);
  // The critical-illness rider with both variants in categories 1 and 2, at the second insured's position.
  for (int k : {487, 543}) {
    // The two keywords start the groups of the two categories, and the same rider must appear in
    // both: 600 + 0.25 premium, 20 - 1 = 19 years, and at offset 7 the return-of-premium part, 600
    // / 5 = 120.
    EXPECT_DOUBLE_EQ(at(k, 1), 600.25) << k;
    EXPECT_DOUBLE_EQ(at(k + 1, 1), 19) << k;
    EXPECT_DOUBLE_EQ(at(k + 2, 1), 60) << k;
    EXPECT_DOUBLE_EQ(at(k + 3, 1), 30) << k;
    EXPECT_DOUBLE_EQ(at(k + 4, 1), 6) << k;
    EXPECT_DOUBLE_EQ(at(k + 7, 1), 120) << k;
  }
  EXPECT_TRUE(unset(503, 1));  // category 3 has none
  // The other participant's in category 10 of the other participants' list.
  EXPECT_DOUBLE_EQ(at(695, 1), 700.25);
  EXPECT_DOUBLE_EQ(at(696, 1), 19);
  EXPECT_DOUBLE_EQ(at(702, 1), 140);
  EXPECT_TRUE(unset(583, 1));
  // The store is local and is destroyed when the test body ends, before TearDown runs, so the
  // engine must not keep pointing at it.
  s.didu = nullptr;
}

// ---- The projection through a trial of a sample proposal.

class SampleTrials : public Projection {
 protected:
  void Run(Store& st, const char* name, int code) {
    // A failed ASSERT leaves this helper and not the test that called it, so the test goes on with
    // whatever the store holds.
    ASSERT_NE(DIDU_ReadDIDUFile(st.s, (SampleData() + name + ".SRF").c_str()), nullptr);
    // From here the recorder reads the sample rate files underneath. The fixture resets the
    // recorder in SetUp, so each test that needs real rates has to ask for them.
    RateRecorder::Get().real = true;
    Engine(code);
    Calculate(st);
  }
  // Years count from 1 and vector elements from 0. A missing instance or vector gives -1, so a
  // check for "above 0" or "at least 0" also fails when the record was never written.
  static double At(HSCINSTANCE i, int kw, int year) {
    HVector v = i ? SERFIO_GetVector(i, kw) : nullptr;
    return v ? VecLLGetValI(v, year - 1) : -1;
  }
};

TEST_F(SampleTrials, TheTermSampleWritesItsYearsAndTheyHoldTogether) {
  Store st;
  Run(st, "LFTERM", 9);
  HSCINSTANCE r = st.At(kw::kResultSC);
  HSCINSTANCE d = st.At(258);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(S().resultsBuilt);
  const int n = S().yearCount;
  double cumulative = 0;
  for (int y = 1; y < n; ++y) {
    const double premium = At(r, 234, y);
    // Later years are left out because a premium of 0 is allowed there.
    if (y < S().premiumYears) {
      EXPECT_GT(premium, 0) << y;
    }
    EXPECT_DOUBLE_EQ(At(d, 180, y), premium) << y;      // the same annual premium in both records
    EXPECT_DOUBLE_EQ(At(d, 348, y), y);                 // policy year
    EXPECT_DOUBLE_EQ(At(d, 347, y), S().issueAge + y);  // attained age
    cumulative += premium;
    // The engine's total and the test's sum may add in a different order or round differently, so
    // a small tolerance is allowed.
    EXPECT_NEAR(At(d, 174, y), cumulative, 1e-6) << y;
    EXPECT_GE(At(r, 209, y), At(r, 239, y)) << y;  // the death benefit holds the face
  }
  // The annual NCPI of year 1 is the cumulative NCPI of year 1.
  EXPECT_DOUBLE_EQ(At(d, 168, 1), At(d, 485, 1));
  // The streamed part is evaluated only when the check fails, which means there is at least one
  // box, so element 0 exists.
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}

// A ten-year term on the sample's rates: the premium is level for each ten years and renews higher at the next
// term's rate.
TEST_F(SampleTrials, TheTermTenSamplesPremiumIsLevelForTenYearsAndRenewsHigher) {
  Store st;
  Run(st, "LFTERM", 9);
  HSCINSTANCE r = st.At(kw::kResultSC);
  ASSERT_NE(r, nullptr);
  // The second term reads the renewal premium of year 11 + 10 = 21, which has to lie inside the
  // projection.
  ASSERT_GT(S().yearCount, 21);
  for (int term = 0; term < 2; ++term) {
    const int first = 1 + 10 * term;
    EXPECT_GT(At(r, 234, first), 0) << first;
    for (int y = first + 1; y < first + 10; ++y) EXPECT_DOUBLE_EQ(At(r, 234, y), At(r, 234, first)) << y;
    EXPECT_GT(At(r, 234, first + 10), At(r, 234, first)) << first + 10;
  }
  S().didu = nullptr;
}

TEST_F(SampleTrials, AScenarioAboveTheInstanceCountAddsExactlyOneInstance) {
  Store st;
  Run(st, "LFTERM", 9);
  const int before = SERFPEEK_NumSubClasses(st.s, kw::kResultSC);
  // The scenario number is one above the existing instances, so the writer has to create the
  // instance first. The first-scenario mark is cleared to agree with it.
  S().scenario = before + 1;
  S().scenarioOne = 0;
  S().currentYear = 1;
  WriteTrialYear(S(), 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), before + 1);
  EXPECT_GE(SERFPEEK_NumSubClasses(st.s, 258), before + 1);
  S().didu = nullptr;
}

TEST_F(SampleTrials, EverySampleHasResultsInBothRecords) {
  const std::pair<const char*, int> samples[] = {{"LFKRV", 5}, {"LFTERM", 9}, {"LFJOINT", 8}, {"LFCI", 11}, {"LFWL", 18}};
  for (const auto& [name, code] : samples) {
    Store st;
    Run(st, name, code);
    EXPECT_GT(At(st.At(kw::kResultSC), 234, 1), 0) << name;
    EXPECT_GT(At(st.At(kw::kResultSC), 209, 1), 0) << name;
    // The value itself may be 0; the check is that the vector exists, since At gives -1 without
    // it.
    EXPECT_GE(At(st.At(258), 371, 1), 0) << name;
    EXPECT_TRUE(st.Errors().empty()) << name;
    // The store of this turn is destroyed at the closing brace while the engine lives on until the
    // next Run, so it is detached first.
    S().didu = nullptr;
  }
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}

// ---- The result tables.

class ResultTables : public Projection {
 protected:
  void SetUp() override {
    Projection::SetUp();
    Engine(9);
    // Result and solve instances are paired by position, and a record's id is that of its solve
    // instance. The repeated 7 gives the navigation test two records with the same id.
    for (LONG id : {7, 7, 9}) {
      st_.Add(kw::kResultSC);
      DIDU_UserIDSet(st_.Add(kw::kSolveSC), id);
    }
    S().didu = st_.s;
  }
  void TearDown() override {
    // The store is detached before the base class takes the engine down; st_ itself is a member
    // and lives until after TearDown.
    S().didu = nullptr;
    Projection::TearDown();
  }
  Store st_;
};

TEST_F(ResultTables, NavigationSkipsPastTheEndAndBack) {
  st_.Add(kw::kResultSC);  // the fourth instance has no solve instance: id 0
  ResultCursor* c = OpenResultCursor(S(), 3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(CursorRecordCount(S(), c), 4);
  EXPECT_EQ(CursorFirstId(c), 7);
  // An id of 0 is a real answer here, the id of the fourth record, but CursorCurrentId also gives
  // 0 when there is no current record. CursorValid tells the two apart.
  EXPECT_EQ(CursorLastId(c), 0);
  EXPECT_EQ(CursorValid(c), 0);
  EXPECT_EQ(CursorNextId(c), 7);  // no current record: the first id
  // An id two records share stops at the first.
  EXPECT_EQ(CursorGoto(c, 7), 1);
  EXPECT_EQ(c->current, 0);
  EXPECT_EQ(CursorGoto(c, 9), 1);
  // Asking for the previous id does not move the cursor. It stays on the third record, which is
  // why the next skip reaches the fourth and the one after that runs off the end.
  EXPECT_EQ(CursorPrevId(c), 7);
  EXPECT_EQ(CursorSkip(c, 1), 1);
  EXPECT_EQ(CursorSkip(c, 1), 0);  // past the end: no current record
  EXPECT_EQ(CursorValid(c), 0);
  EXPECT_EQ(CursorCurrentId(c), 0);
  // With no current record a skip counts from before the first one, so 2 lands on the second
  // record, and -1 from there on the first.
  EXPECT_EQ(CursorSkip(c, 2), 1);
  EXPECT_EQ(CursorSkip(c, -1), 1);
  EXPECT_EQ(CursorCurrentId(c), 7);
  EXPECT_EQ(CursorGoto(c, 42), 0);
  // A failed search does not leave the cursor where it was: the current record is lost.
  EXPECT_EQ(c->current, -1);
  CursorGoto(c, 9);
  EXPECT_EQ(CursorRewind(c), 1);  // unwind is rewind
  EXPECT_EQ(c->current, -1);
  EXPECT_EQ(CloseResultCursor(c), 1);
  EXPECT_EQ(CloseResultCursor(nullptr), 0);
  EXPECT_EQ(OpenResultCursor(S(), 1), nullptr);
  EXPECT_EQ(OpenResultCursor(S(), 4), nullptr);
}

TEST_F(ResultTables, ACursorHoldsMoreThanFiftyRecords) {
  for (int i = 0; i < 60; ++i) st_.Add(kw::kResultSC);
  ResultCursor* c = OpenResultCursor(S(), 3);
  EXPECT_EQ(CursorRecordCount(S(), c), 63);
  // From before the first record, 62 steps lead to element 61 of 63, well past the fiftieth.
  EXPECT_EQ(CursorSkip(c, 62), 1);
  CloseResultCursor(c);
}

TEST_F(ResultTables, TheIntegerRendererReadsTheSummaryWhateverTheCursor) {
  HSCINSTANCE summary = st_.Add(258);
  SERFIO_PutInteger(summary, 363, 4);
  SERFIO_PutInteger(summary, 816, 61);
  ResultCursor* c = OpenResultCursor(S(), 3);
  CursorGoto(c, 9);
  EXPECT_EQ(RenderInt(S(), c, 18594), 4);
  // The cursor may be null, because the value comes from the summary instance and not from a
  // record.
  EXPECT_EQ(RenderInt(S(), nullptr, 52545), 61);
  EXPECT_EQ(RenderInt(S(), c, 18180), 0);  // between two runs
  CloseResultCursor(c);
}

TEST_F(ResultTables, AVectorIsReadFromTheStoreOnceAndCachedPerSymbol) {
  HSCINSTANCE second = st_.At(kw::kResultSC, 2);
  Store::Yearly(second, 234, {111, 222});
  ResultCursor* c = OpenResultCursor(S(), 3);
  // Two steps from before the first record reach the second, which belongs to the second result
  // instance filled above.
  CursorSkip(c, 2);
  HVector first = RenderVector(S(), c, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(VecLLGetValI(first, 1), 222);
  EXPECT_EQ(c->records[1].vectors->GetHandle(3), first);
  EXPECT_EQ(RenderVector(S(), c, 3), first);
  // The alias is cached under its own symbol.
  EXPECT_EQ(c->records[1].vectors->GetHandle(49728), nullptr);
  // Symbols 3 and 49728 both lead to keyword 234, so the handle is the same, yet each symbol gets
  // its own cache entry when it is first rendered.
  EXPECT_EQ(RenderVector(S(), c, 49728), first);
  EXPECT_NE(c->records[1].vectors->GetHandle(49728), nullptr);
  EXPECT_EQ(RenderVector(S(), c, 13), nullptr);  // not a vector symbol: not cached
  // Without a cursor the policy cache serves, and a new calculation empties it.
  RenderVector(S(), nullptr, 3);
  EXPECT_NE(S().vectorCache->GetHandle(3), nullptr);
  CloseResultCursor(c);
}

TEST_F(ResultTables, RealsOfRecordsOtherInstancesAndVectorElements) {
  SERFIO_PutRealNum(st_.At(kw::kResultSC), 168, 5.5);
  HSCINSTANCE detail[4];
  // Four instances are needed because some symbols read a fixed later instance: 18170 reads the
  // fourth and 18172 the third, whatever the cursor.
  for (auto& d : detail) d = st_.Add(258);
  Store::Yearly(detail[0], 684, {1, 2, 3, 4});
  Store::Yearly(detail[0], 712, {10, 20});
  SERFIO_PutRealNum(detail[0], 863, 0.75);
  SERFIO_PutRealNum(detail[3], 188, 4.5);
  SERFIO_PutRealNum(detail[2], 190, 3.5);
  EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, 5), 5.5);
  EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, 18999), 3);  // element 2 of 684
  // Symbol 19000 belongs to no run and gives 0, although the vector read just before has a fourth
  // element, 4.
  EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, 19000), 0);
  EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, 18903), 20);
  EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, 52616), 0.75);
  EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, 18170), 4.5);
  EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, 18171), 0);
  EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, 18172), 3.5);
  for (int symbol : {7, 20, 21}) EXPECT_DOUBLE_EQ(RenderReal(S(), nullptr, symbol), 0) << symbol;
}

TEST_F(ResultTables, BooleanAndDateSymbols) {
  HSCINSTANCE r = st_.At(kw::kResultSC);
  SERFIO_PutBoolType(r, 207, 1);
  SERFIO_PutJulian(r, 105, PolicyDate());
  SERFIO_PutJulian(r, 155, PolicyDate() + 10);
  EXPECT_EQ(RenderBoolean(S(), nullptr, 18), 1);
  EXPECT_EQ(RenderBoolean(S(), nullptr, 18592), 1);
  EXPECT_EQ(RenderBoolean(S(), nullptr, 16), 0);
  EXPECT_EQ(RenderDate(S(), nullptr, 18429), PolicyDate());
  EXPECT_EQ(RenderDate(S(), nullptr, 18593), PolicyDate() + 10);
  // A symbol that is no date gives the lowest 32-bit value, so it cannot be taken for a real day
  // number.
  EXPECT_EQ(RenderDate(S(), nullptr, 3), static_cast<LONG>(0x80000000u));
}

// Rows of the renderer tables, written out from the symbol map apart from the tables: (symbol, source, keyword,
// element or -1 for a scalar).
TEST_F(ResultTables, RowsOfTheRendererTables) {
  struct Row {
    int symbol;
    RunSource source;
    int keyword, element;
  } const reals[] = {
      {6, kRecord, 179, -1},      {13, kRecord, 141, -1},     {22, kRecord, 273, -1},     {18163, kRecord, 141, -1},
      {18164, kRecord, 143, -1},  {18169, kRecord, 147, -1},  {18165, kSummary, 186, -1}, {18175, kSummary, 193, -1},
      {18205, kSummary, 220, -1}, {18240, kSummary, 256, -1}, {18785, kSummary, 410, -1}, {18876, kSummary, 548, 4},
      {18877, kSummary, 655, 0},  {18996, kSummary, 683, 3},  {49011, kSummary, 718, 9},  {49351, kSummary, 550, 4},
      {49701, kSummary, 434, -1}, {50709, kSummary, 447, -1}, {50771, kSummary, 483, -1}, {51117, kSummary, 510, 4},
      {51353, kSummary, 219, -1}, {52347, kSummary, 783, 9},  {52528, kSummary, 813, -1}, {18174, kSummary4, 192, -1},
      {18173, kSummary2, 191, -1}};
  for (const Row& r : reals) {
    const RealRun* run = FindRun(kRealRuns, kRealRunCount, r.symbol);
    ASSERT_NE(run, nullptr) << r.symbol;
    const int j = r.symbol - run->first;
    EXPECT_EQ(run->source, r.source) << r.symbol;
    // A run with a block spreads each keyword over that many symbols; one without gives each
    // symbol its own keyword. With a block of 4, offset 7 is the second keyword (7 / 4 = 1),
    // element 3 (7 % 4).
    EXPECT_EQ(run->block ? run->keyword + j / run->block : run->keyword + j, r.keyword) << r.symbol;
    EXPECT_EQ(run->block ? j % run->block : -1, r.element) << r.symbol;
  }
  // These symbols lie in gaps or just past the end of a run, so the lookup must find nothing and
  // not fall back on a neighbouring run.
  for (int none : {7, 18171, 19000, 49900, 18786, 52618}) EXPECT_EQ(FindRun(kRealRuns, kRealRunCount, none), nullptr) << none;
  const Row vectors[] = {{3, kRecord, 234, -1},       {25, kRecord, 194, -1},     {15132, kSummary, 485, -1},
                         {18126, kRecord, 210, -1},   {18151, kRecord, 200, -1},  {18637, kSummary, 734, -1},
                         {49728, kRecord, 234, -1},   {52587, kSummary, 828, -1}, {52611, kSummary, 850, -1},
                         {52647, kSummary, 879, -1}};
  for (const Row& r : vectors) {
    const VectorRun* run = FindRun(kVectorRuns, kVectorRunCount, r.symbol);
    ASSERT_NE(run, nullptr) << r.symbol;
    EXPECT_EQ(run->source, r.source) << r.symbol;
    EXPECT_EQ(run->keyword + r.symbol - run->first, r.keyword) << r.symbol;
  }
  int vectorSymbols = 0;
  // Both ends of a run belong to it, hence the + 1. The total catches a run that was shortened or
  // lengthened at a place the sample rows do not touch.
  for (size_t i = 0; i < kVectorRunCount; ++i) vectorSymbols += kVectorRuns[i].last - kVectorRuns[i].first + 1;
  EXPECT_EQ(vectorSymbols, 186);
  const std::pair<int, int> ints[] = {{18176, 194}, {18185, 203}, {18359, 311}, {18399, 346}, {18623, 451}, {52529, 814}};
  for (const auto& [symbol, keyword] : ints) {
    const IntRun* run = FindRun(kIntRuns, kIntRunCount, symbol);
    ASSERT_NE(run, nullptr) << symbol;
    EXPECT_EQ(run->keyword + symbol - run->first, keyword) << symbol;
  }
  // The tables are sorted and their runs do not overlap (the lookup relies on it).
  for (size_t i = 1; i < kRealRunCount; ++i) EXPECT_LT(kRealRuns[i - 1].last, kRealRuns[i].first);
  for (size_t i = 1; i < kVectorRunCount; ++i) EXPECT_LT(kVectorRuns[i - 1].last, kVectorRuns[i].first);
  for (size_t i = 1; i < kIntRunCount; ++i) EXPECT_LT(kIntRuns[i - 1].last, kIntRuns[i].first);
}

}  // namespace
}  // namespace lftest

namespace lftest {
namespace {

// The deposit account through the year projection of a set-up term proposal (rates from the recording reader).
class DepositAccount : public Projection {
 protected:
  EngineState& Ready(int scenario) {
    // A test may call Ready several times. The next line destroys the former store, so an engine
    // still alive has to let go of it first.
    if (chain_.modules[0].handle) S().didu = nullptr;
    st_ = std::make_unique<Store>();
    st_->Person(40);
    st_->Policy(100000);
    st_->Add(kw::kPolicySC);
    st_->Add(kw::kDepositSC);
    Engine(9);
    // The lives, coverages and rates are set up without running the solver; the assignments that
    // follow stand in for what the solver would have prepared for a trial.
    SetUpOnly(*st_);
    EngineState& s = S();
    s.solveRequested = 1;
    s.scenario = scenario;
    s.scenarioOne = scenario == 1;
    s.freePass = 0;
    s.loadComplement = 1;
    s.lapse = 0;
    // Both years are put at the end of the projection, so by default there is no lapse and no
    // premium is drawn from the account. Tests bring offsetStartYear forward to get draws.
    s.lapseYear = s.yearCount;
    s.offsetStartYear = s.yearCount;
    s.lastDepositYear = 1;
    TrialWork& t = *s.trialBlock;
    t.planWithdrawals = 0;
    t.depositKind = 1;
    // Without interest and deposits the account moves only by the amounts a test enters, which
    // keeps the cent comparisons exact.
    for (int y = 0; y < kYears; ++y) t.interest[y] = 0, s.grossDeposit[y] = 0;
    // What the trial entry reads: the face of every year and the trial's rates.
    s.rawFirstFace = 100000;
    for (int y = 0; y < kYears; ++y) s.face[y] = s.levelFace[y] = 100000;
    s.lastTrialYear = s.yearCount - 1;
    // The rates and the exempt layers are loaded last, after the faces and the last trial year
    // they depend on have been set.
    LoadTrialRates(s);
    StartExemptLayers(s);
    return s;
  }
  void Year(int y) { ProjectTrialYear(S(), y); }
  void TearDown() override {
    S().didu = nullptr;
    Projection::TearDown();
  }
  std::unique_ptr<Store> st_;
};

TEST_F(DepositAccount, AnAccountOfExactlyZeroStaysAndOneCentBelowLapsesOutsideTheFirstScenario) {
  for (double shortBy : {0.0, 0.01}) {
    EngineState& s = Ready(2);
    s.offsetStartYear = 1;
    W().offsetEndYear = 5;  // left by the first scenario
    // This first pass only finds the premium. With no deposit it leaves the account short, so the
    // lapse marks are reset before the year is run again with the deposit in place.
    Year(1);
    const double premium = s.annualPremium[1];
    ASSERT_GT(premium, 0);
    s.grossDeposit[1] = premium - shortBy;
    s.lapse = 0, s.lapseYear = s.yearCount;  // a new trial
    Year(1);
    EXPECT_EQ(s.lapse, shortBy > 0 ? 1 : 0) << shortBy;
    // The account ends at 0 in both cases, once because the deposit exactly covers the premium and
    // once because the lapse clears it. Only the lapse mark and the death benefit tell them apart.
    EXPECT_DOUBLE_EQ(W().cafValue[1], 0) << shortBy;
    if (shortBy > 0) {
      EXPECT_EQ(s.lapseYear, 1);
      EXPECT_DOUBLE_EQ(W().deathBenefit[1], 0);
    }
  }
  // In the first scenario a negative account stays as it is.
  EngineState& s = Ready(1);
  s.offsetStartYear = 1;
  Year(1);
  s.grossDeposit[1] = s.annualPremium[1] - 0.01;
  s.lapse = 0;
  Year(1);
  EXPECT_EQ(s.lapse, 0);
}

TEST_F(DepositAccount, APremiumEqualToLastYearsAccountIsNoShortfallAndAShortfallStopsKindThreeWithdrawals) {
  for (double shortBy : {0.0, 0.01}) {
    EngineState& s = Ready(1);
    s.offsetStartYear = 2;
    // Running year 1 also fills the premium of year 2, from which the deposit is derived. Year 1
    // is then run again so that the account holds that deposit.
    Year(1);
    ASSERT_GT(s.annualPremium[2], 0);
    s.grossDeposit[1] = s.annualPremium[2] - shortBy;
    Year(1);
    Year(2);
    EXPECT_EQ(W().shortfall, shortBy > 0 ? 1 : 0) << shortBy;
    // Without interest the account of year 1 equals the deposit. It is drawn in full either way,
    // even when it falls a cent short of the premium.
    EXPECT_DOUBLE_EQ(s.trialBlock->drawnFromCAF[2], s.grossDeposit[1]) << shortBy;
    if (shortBy == 0) continue;
    EXPECT_EQ(W().shortfallYear, 2);
    // Deposit kind 3 with the shortfall before the premium period ends plans no withdrawals.
    TrialWork& t = *s.trialBlock;
    t.depositKind = 3, t.planWithdrawals = 1, t.firstWithdrawalYear = 3, t.lastWithdrawalYear = 4;
    Year(3);
    Year(4);
    EXPECT_DOUBLE_EQ(W().withdrawal[3], 0);
    EXPECT_DOUBLE_EQ(W().withdrawal[4], 0);
  }
}

TEST_F(DepositAccount, TheLevelWithdrawalIsTruncatedToTheCent) {
  EngineState& s = Ready(1);
  TrialWork& t = *s.trialBlock;
  t.planWithdrawals = 1, t.firstWithdrawalYear = 1, t.lastWithdrawalYear = 2, t.pvFutureDraws = 0;
  // Spread over two years this is 123.455 a year, which becomes 123.45 and not 123.46. The
  // withdrawal of year 2 is already filled when year 1 is run.
  s.grossDeposit[1] = 246.91;
  Year(1);
  EXPECT_DOUBLE_EQ(W().withdrawal[1], 123.45);
  EXPECT_DOUBLE_EQ(W().withdrawal[2], 123.45);
  EXPECT_NEAR(W().cafValue[1], 246.91 - 123.45, 1e-9);
}

TEST_F(DepositAccount, AfterTheRatedYearsTheAccumulationGrowsAtTheLaterRate) {
  EngineState& s = Ready(1);
  TrialWork& t = *s.trialBlock;
  t.solvePercent = 0.02;
  for (int y = 1; y < kYears; ++y) t.interest[y] = 0.05, s.grossDeposit[y] = 1000;
  s.offsetStartYear = 3;
  for (int y = 1; y <= 4; ++y) Year(y);
  EXPECT_EQ(W().lastRateYear, 3);
  EXPECT_DOUBLE_EQ(W().creditedRate[3], 0.05);
  EXPECT_DOUBLE_EQ(W().creditedRate[4], 0.02);
  // The accumulation takes the later rate of 2 percent from year 4 and leaves draws out, while the
  // account value below subtracts them and still earns the 5 percent of the interest table.
  EXPECT_DOUBLE_EQ(W().cafAccum[4], 1.02 * (W().cafAccum[3] + W().netDeposit[4]));
  EXPECT_DOUBLE_EQ(W().cafValue[4],
                   Cents((W().netDeposit[4] + W().cafValue[3] - t.drawnFromCAF[4]) * 1.05));
}

TEST_F(DepositAccount, AOneYearProjectionAndAYearPastMaturity) {
  EngineState& s = Ready(1);
  // Year 1 is then also the end of the projection: no premium or outlay falls in it, but the face
  // is still paid at death.
  s.yearCount = 1;
  Year(1);
  EXPECT_DOUBLE_EQ(W().totalOutlay[1], 0);
  EXPECT_DOUBLE_EQ(s.annualPremium[1], 0);
  EXPECT_DOUBLE_EQ(W().deathBenefit[1], s.face[1]);
  EngineState& t = Ready(1);
  Year(1);
  // Year 1 has already given year 3 an outlay, so the 0 expected at the end shows that running the
  // year past maturity clears it.
  ASSERT_GT(W().totalOutlay[3], 0);
  // Maturity now falls in year 2, which keeps its outlay; year 3 is the first year beyond it.
  t.maturityAge = t.issueAge + 2;
  Year(2);
  Year(3);
  EXPECT_GT(W().totalOutlay[2], 0);
  EXPECT_DOUBLE_EQ(W().totalOutlay[3], 0);
}

}  // namespace
}  // namespace lftest
