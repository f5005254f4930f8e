/*
 * Pins the rules for riders and plans: who may hold a rider, at which ages and for what amounts,
 * and which plan limits apply. The answers combine three sources: the arguments of the call, the
 * values on the document, which include the edited participant's riders, and the stored
 * participants. Several tests repeat one call while changing a single value in one of these
 * places, to show which source decides. The later tests cover issue ages, changes of plan, child
 * units and the limits on the sum insured.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "LFFixture.h"
#include "sharedforms/CProductValidation.h"

namespace {

using R = GLFDocument;
using RidersTest = LFFolder;

// Each rider's age band for the kinds that may hold it: both edges pass, one year beyond each fails, and the
// kinds outside the rule fail at an age inside the band.
TEST_F(RidersTest, AgeBandsAndKindsOfEachRider) {
  GLFDocument* doc = NewDoc(7);
  // Kind 21 is not a joint one. Rider 11 is missing from the table because it depends on the
  // coverage kind; a later test covers it.
  doc->PokeInt(lfsym::CoverageKind, 21);
  const struct {
    std::vector<int> riders;
    int low, high;
    std::vector<R::WhichKind> kinds;
  } table[] = {
      {{0, 3, 16, 18, 24, 25, 28, 29}, 18, 65, {R::kBaseInsured, R::kOtherInsured}},
      {{1, 2}, 18, 70, {R::kBaseInsured, R::kOtherInsured}},
      {{4}, 18, 55, {R::kBaseInsured, R::kOtherInsured}},
      {{12, 20, 27}, 18, 64, {R::kBaseInsured, R::kOtherInsured}},
      // The critical-illness riders the engine has no benefit for: offered to no one.
      {{13, 17, 19, 21, 26}, 18, 64, {}},
      {{14, 15, 22, 23}, 18, 54, {R::kBaseInsured, R::kOtherInsured}},
      {{30}, 0, 17, {R::kBaseInsured, R::kOtherInsured}},
      {{5, 6}, 0, 17, {R::kOtherInsured}},
  };
  const R::WhichKind all[] = {R::kAnyone, R::kBaseInsured, R::kOtherInsured, R::kCompany, R::kOwner, R::kOtherOwner};
  for (const auto& row : table) {
    for (int r : row.riders) {
      const auto rider = static_cast<R::WhichRider>(r);
      for (R::WhichKind kind : all) {
        const bool allowed = std::find(row.kinds.begin(), row.kinds.end(), kind) != row.kinds.end();
        SCOPED_TRACE(testing::Message() << "rider " << r << " kind " << kind);
        EXPECT_EQ(doc->RiderAvailable(rider, kind, BirthAt(row.low), false, 0, false, false, false), allowed);
        EXPECT_EQ(doc->RiderAvailable(rider, kind, BirthAt(row.high), false, 0, false, false, false), allowed);
        // A band starting at 0 has no year below it to try.
        if (row.low > 0) {
          EXPECT_FALSE(doc->RiderAvailable(rider, kind, BirthAt(row.low - 1), false, 0, false, false, false));
        }
        EXPECT_FALSE(doc->RiderAvailable(rider, kind, BirthAt(row.high + 1), false, 0, false, false, false));
      }
    }
  }
  // Rider 32 appears in no row above and is refused at 30, an age at which many riders are open to
  // a base insured.
  EXPECT_FALSE(doc->RiderAvailable(static_cast<R::WhichRider>(32), R::kBaseInsured, BirthAt(30), false, 0, false,
                                   false, false));
}

TEST_F(RidersTest, ACompanyIsRefusedEveryRider) {
  GLFDocument* doc = NewDoc(7);
  // Joint coverage, an age of 30 and the owner flag meet conditions that riders elsewhere depend
  // on, so that being a company is what decides.
  doc->PokeInt(lfsym::CoverageKind, 23);
  for (int r = 0; r < R::kRiderCount; ++r)
    EXPECT_FALSE(doc->RiderAvailable(static_cast<R::WhichRider>(r), R::kCompany, BirthAt(30), true, 0, false, false,
                                     false))
        << r;
}

TEST_F(RidersTest, TheWaiverOfPremium) {
  GLFDocument* doc = NewDoc(14);
  // The argument after the birth date says whether the participant is an owner. Without it even a
  // base insured of a fitting age is refused.
  EXPECT_FALSE(doc->RiderAvailable(R::kWaiverOfPremium, R::kBaseInsured, BirthAt(30), false, 0, false, false, false));
  EXPECT_TRUE(doc->RiderAvailable(R::kWaiverOfPremium, R::kBaseInsured, BirthAt(30), true, 0, false, false, false));
  EXPECT_TRUE(doc->RiderAvailable(R::kWaiverOfPremium, R::kOwner, BirthAt(50), true, 0, false, false, false));
  // 50 is the last age for an owner, so 51 fails.
  EXPECT_FALSE(doc->RiderAvailable(R::kWaiverOfPremium, R::kOwner, BirthAt(51), true, 0, false, false, false));
  // The call names no participant, yet a stored one holding the waiver on death and disability is
  // enough to refuse this waiver at age 30, which would otherwise pass.
  const long id = Add({.owner = 1});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  p->PokeInt(lfsym::WaiverOnDeathAndDisability, 1);
  p->Flush();
  EXPECT_FALSE(doc->RiderAvailable(R::kWaiverOfPremium, R::kOwner, BirthAt(30), true, 0, false, false, false));
}

TEST_F(RidersTest, TheWaiverOnDeathAndDisability) {
  const struct {
    int line, plan, kind, baseAge;
    bool owner, want;
  } table[] = {{16, 115, 21, 10, true, true},  {16, 115, 21, 10, false, false}, {16, 124, 21, 10, true, false},
               {17, 125, 21, 10, true, true},  {17, 125, 21, 18, true, false},  {17, 125, 23, 10, true, false},
               {7, 109, 21, 10, true, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.line << " " << row.plan << " " << row.kind << " " << row.baseAge);
    GLFDocument* doc = NewDoc(row.line);
    doc->PokeInt(lfsym::Plan, row.plan);
    doc->PokeInt(lfsym::CoverageKind, row.kind);
    Add({.base = 1, .age = row.baseAge});
    EXPECT_EQ(doc->RiderAvailable(R::kWaiverDeathDisability, R::kOwner, BirthAt(40), row.owner, 0, false, false, false),
              row.want);
  }
}

TEST_F(RidersTest, AccidentalDeathAndGuaranteedInsurability) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::CoverageKind, 21);
  const long other = Add({.other = 1, .age = 40});
  // The rider flags are read from the document's edited participant, so the writes to the document
  // below need this Edit first.
  Edit(other);
  // An other insured needs a term rider (or a joint one) and not all three gone.
  EXPECT_FALSE(doc->RiderAvailable(R::kAccidentalDeath, R::kOtherInsured, BirthAt(40), false, 0, false, false, false));
  // With a term rider held the same question turns from false to true.
  doc->PokeInt(lfsym::Term10, 1);
  EXPECT_TRUE(doc->RiderAvailable(R::kAccidentalDeath, R::kOtherInsured, BirthAt(40), false, 0, false, false, false));
  EXPECT_TRUE(doc->RiderAvailable(R::kGuaranteedInsurability, R::kOtherInsured, BirthAt(40), false, 0, false, false,
                                  false));
  EXPECT_FALSE(doc->RiderAvailable(R::kGuaranteedInsurability, R::kOtherInsured, BirthAt(41), false, 0, false, false,
                                   false));
  // The last three arguments announce that the term riders are being given up. With all three set,
  // the Term10 still stored no longer helps.
  EXPECT_FALSE(doc->RiderAvailable(R::kAccidentalDeath, R::kOtherInsured, BirthAt(40), false, 0, true, true, true));
  doc->PokeInt(lfsym::Term10, 0);
  // Term10 was switched off just before, so the joint rider alone has to satisfy the condition
  // here.
  doc->PokeInt(lfsym::TakesTheJoint20YearTermRider, 1);
  EXPECT_TRUE(doc->RiderAvailable(R::kAccidentalDeath, R::kOtherInsured, BirthAt(40), false, 0, false, false, false));
  // A base insured: to 65, and the insurability benefit only without a rated age.
  EXPECT_TRUE(doc->RiderAvailable(R::kAccidentalDeath, R::kBaseInsured, BirthAt(65), false, 2, false, false, false));
  EXPECT_FALSE(doc->RiderAvailable(R::kAccidentalDeath, R::kBaseInsured, BirthAt(66), false, 0, false, false, false));
  // The 2 is the rated age. It blocks this benefit, but not the accidental death benefit asked for
  // above with the same value.
  EXPECT_FALSE(doc->RiderAvailable(R::kGuaranteedInsurability, R::kBaseInsured, BirthAt(30), false, 2, false, false,
                                   false));
  // There is no lower age limit here: a base insured of age 0 is accepted.
  EXPECT_TRUE(doc->RiderAvailable(R::kGuaranteedInsurability, R::kBaseInsured, BirthAt(0), false, 0, false, false,
                                  false));
  for (R::WhichKind owner : {R::kOwner, R::kOtherOwner})
    EXPECT_FALSE(doc->RiderAvailable(R::kAccidentalDeath, owner, BirthAt(30), true, 0, false, false, false));
  // A participant of no role: only on a joint policy, as rider 11.
  for (int kind : {21, 23}) {
    doc->PokeInt(lfsym::CoverageKind, kind);
    // No role is passed, so the coverage kind alone changes the answer between the two rounds.
    EXPECT_EQ(doc->RiderAvailable(R::kAccidentalDeath, R::kAnyone, BirthAt(30), false, 0, false, false, false),
              kind == 23);
    EXPECT_EQ(doc->RiderAvailable(R::kRider11, R::kBaseInsured, BirthAt(30), false, 0, false, false, false),
              kind == 23);
  }
}

TEST_F(RidersTest, TheMultipleChildrenRider) {
  for (int line : {16, 7}) {
    SCOPED_TRACE(line);
    GLFDocument* doc = NewDoc(line);
    const long id = Add({.base = 1, .age = 40});
    Edit(id);
    EXPECT_EQ(doc->RiderAvailable(R::kMultipleChildrenCI, R::kBaseInsured, BirthAt(40), false, 0, false, false, false),
              line == 16);
    EXPECT_FALSE(doc->RiderAvailable(R::kMultipleChildrenCI, R::kBaseInsured, BirthAt(17), false, 0, false, false,
                                     false));
    doc->PokeInt(lfsym::CriticalIllnessRider21, 1);  // an unlabeled rider does not count
    EXPECT_EQ(doc->RiderAvailable(R::kMultipleChildrenCI, R::kOtherInsured, BirthAt(40), false, 0, false, false, false),
              false);
    // A labeled critical-illness rider opens it to an other insured on both lines.
    doc->PokeInt(lfsym::Ci75, 1);
    EXPECT_TRUE(doc->RiderAvailable(R::kMultipleChildrenCI, R::kOtherInsured, BirthAt(40), false, 0, false, false,
                                    false));
  }
}

TEST_F(RidersTest, MinimumAndMaximumAmounts) {
  GLFDocument* doc = NewDoc(16);
  const long id = Add({.base = 1, .age = 26});
  Edit(id);
  // Limits that do not move with the basic sum. Some riders count units rather than money: rider 5
  // goes from 2 to 20.
  const struct {
    int rider;
    double min, max;
  } fixed[] = {{0, 250000.0, 1e9}, {3, 250000.0, 1e9}, {4, 10000.0, 1e9}, {5, 2.0, 20.0}, {11, 0.0, 1e9},
               {12, 25000.0, 2500000.0}, {18, 25000.0, 2500000.0}, {30, 50000.0, 50.0}, {7, 0.0, 0.0}};
  for (const auto& row : fixed) {
    EXPECT_DOUBLE_EQ(doc->RiderMinAmount(static_cast<R::WhichRider>(row.rider)), row.min) << row.rider;
    EXPECT_DOUBLE_EQ(doc->RiderMaxAmount(static_cast<R::WhichRider>(row.rider), BirthAt(26)), row.max) << row.rider;
  }
  // Accidental death takes the basic sum up to 300000, or 100000 up to age 25; insurability takes
  // twice the sum up to 100000; the children's units are the sum over 10000, at most 20. A sum of
  // 40000 gives 40000, 80000 and 4. A sum of 0 does not limit the two amounts, which get their
  // full caps, but it leaves no children's units.
  const struct {
    double sum;
    int age;
    double adb, gib, children;
  } bySum[] = {{200000.0, 26, 200000.0, 100000.0, 20.0}, {0.0, 26, 300000.0, 100000.0, 0.0},
               {150000.0, 25, 100000.0, 100000.0, 15.0}, {40000.0, 30, 40000.0, 80000.0, 4.0},
               {1000000.0, 40, 300000.0, 100000.0, 20.0}};
  for (const auto& row : bySum) {
    SCOPED_TRACE(row.sum);
    doc->PokeDouble(lfsym::BasicSumInsured, row.sum);
    // The age comes from the birth date passed in, not from the participant being edited, who is
    // 26 throughout.
    EXPECT_DOUBLE_EQ(doc->RiderMaxAmount(R::kAccidentalDeath, BirthAt(row.age)), row.adb);
    EXPECT_DOUBLE_EQ(doc->RiderMaxAmount(R::kGuaranteedInsurability, BirthAt(row.age)), row.gib);
    EXPECT_DOUBLE_EQ(doc->RiderMaxAmount(R::kMultipleChildrenCI, BirthAt(row.age)), row.children);
  }
}

TEST_F(RidersTest, IssueAgesOfThePlans) {
  GLFDocument* doc = NewDoc(7);
  // Pairs of neighbouring ages mark the edges: plan 105 runs from 18 to 80, plan 107 ends at 44,
  // plan 109 at 70 and plan 111 at 64. Plan 115 is for children: 0 passes and 18 fails. Plans 113
  // and 125 still accept 90.
  const struct {
    int age, plan;
    bool invalid;
  } table[] = {{17, 105, true}, {18, 105, false}, {80, 105, false}, {81, 105, true}, {65, 106, false},
               {66, 108, true}, {44, 107, false}, {45, 107, true},  {70, 109, false}, {71, 109, true},
               {66, 110, true}, {64, 111, false}, {65, 111, true},  {0, 115, false},  {18, 115, true},
               {90, 113, false}, {90, 125, false}, {17, 112, true}, {66, 114, true}};
  for (const auto& row : table) EXPECT_EQ(doc->IsPlanTypeInvalid(row.age, row.plan), row.invalid) << row.age << " " << row.plan;
}

TEST_F(RidersTest, ChangeBaseCoverage) {
  GLFDocument* doc = NewDoc(7);
  // Some arguments are mapped to another plan: 106 and 107 become 105, and 111 and 115 become 114.
  // 108 and 113 leave the plan as it was. The switch for plan 108 comes on only where 108 was
  // already the plan, and the last row shows that it does not stay on.
  const struct {
    int before, arg, after, planSwitch;
  } table[] = {{125, 106, 105, 0}, {125, 107, 105, 0}, {125, 109, 109, 0}, {125, 110, 110, 0}, {125, 111, 114, 0},
               {125, 115, 114, 0}, {125, 108, 125, 0}, {108, 108, 108, 1}, {125, 113, 125, 0}};
  for (const auto& row : table) {
    doc->PokeInt(lfsym::Plan, row.before);
    doc->ChangeBaseCov(row.arg);
    EXPECT_EQ(doc->PeekInt(lfsym::Plan), row.after) << row.arg;
    EXPECT_EQ(doc->PeekInt(lfsym::Plan108Chosen), row.planSwitch) << row.arg;
  }
}

TEST_F(RidersTest, ChildRidersCountTheAskingParticipant) {
  GLFDocument* doc = NewDoc(7);
  const long a = Add({.other = 1, .age = 10});
  const long b = Add({.other = 1, .age = 8});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(a));
  p->PokeInt(lfsym::ChildRider, 1);
  p->Flush();
  // a holds the rider and b is asking, so b is counted as if it had it already: 1 + 1 = 2.
  EXPECT_EQ(doc->CountRiders(R::kChildRider, b), 2);
  // Nobody holds this one, so the 1 is the asking participant; a rider that is not a child rider
  // adds nobody and gives 0.
  EXPECT_EQ(doc->CountRiders(R::kChildRiderEnhanced, a), 1);
  EXPECT_EQ(doc->CountRiders(R::kTerm10, b), 0);
}

TEST_F(RidersTest, ChildUnitsFromTheCriticalIllnessCover) {
  for (int line : {16, 7}) {
    GLFDocument* doc = NewDoc(line);
    doc->PokeDouble(lfsym::BasicSumInsured, 100000.0);
    const long id = Add({.base = 1});
    DRecSet* p = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(p->Goto(id));
    p->PokeInt(lfsym::CI10Enhanced, 1);
    p->PokeDouble(lfsym::CI10EnhancedAmount, 30000.0);
    p->PokeInt(lfsym::Ci100, 1);
    p->PokeDouble(lfsym::CI100Amount, 25000.0);
    // An amount without its flag must not count, or the result would be far higher.
    p->PokeDouble(lfsym::CI75Amount, 999999.0);  // not held
    p->Flush();
    EXPECT_EQ(doc->GetMaxChildUnits(p), line == 16 ? 15 : 5) << line;
  }
  // Amounts a stored proposal may hold, however large, give a count within an int.
  GLFDocument* doc = NewDoc(7);
  const long id = Add({.base = 1});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  p->PokeInt(lfsym::Ci100, 1);
  // Converting a double outside the range of int is undefined in C++, so huge amounts must stop at
  // the int limits and NaN must become 0. The last pair is the ordinary case: 30000 gives 3.
  const std::pair<double, int> amounts[] = {{1e300, INT_MAX}, {-1e300, INT_MIN}, {std::nan(""), 0}, {30000, 3}};
  for (const auto& [amount, units] : amounts) {
    p->PokeDouble(lfsym::CI100Amount, amount);
    p->Flush();
    EXPECT_EQ(doc->GetMaxChildUnits(p), units) << amount;
  }
}

TEST_F(RidersTest, ProductLimitsOfAPlan) {
  GLFDocument* doc = NewDoc(7);
  // Term plans read the installation's product files from the rates folder, whatever the current folder.
  const double low = doc->SIMinAmount(109), high = doc->SIMaxAmount(109);
  // Guards the comparison at the end of the test: if the product file gave nothing, both limits
  // could be 0 and still agree.
  EXPECT_GT(low, 0.0);
  EXPECT_GT(high, low);
  EXPECT_DOUBLE_EQ(doc->SIMinAmount(113), 0.0);
  // Whole life asks the product validation for the document's plan, whatever plan is passed.
  doc->PokeInt(lfsym::ProductType, 17);
  doc->PokeInt(lfsym::Plan, 125);
  // Filled by reference in getMinMaxAmount and used again for the second plan.
  double vmin = 0.0, vmax = 0.0;
  ASSERT_TRUE(CProductValidation::getMinMaxAmount(125, vmin, vmax));
  // Plan 130 is passed, but the minimum expected is that of 125, the plan on the document, rounded
  // down to a whole amount.
  EXPECT_DOUBLE_EQ(doc->SIMinAmount(130), std::floor(vmin));
  // Overwrites both values with the limits of plan 130, so the two checks below compare against
  // 130 and no longer against 125.
  ASSERT_TRUE(CProductValidation::getMinMaxAmount(130, vmin, vmax));
  EXPECT_NE(doc->SIMinAmount(130), std::floor(vmin));  // the sample's plan 130 has limits of its own
  EXPECT_DOUBLE_EQ(doc->SIMaxAmount(130), std::floor(vmax));
  // The document is whole life by now, yet plan 109 gives the same minimum as it did under the
  // term product.
  EXPECT_DOUBLE_EQ(doc->SIMinAmount(109), low);  // plans 108 and 109 always read the product file
}

}  // namespace
