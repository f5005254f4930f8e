/*
 * Checks the ages a proposal works with: plan maturity ages, insurance ages, the joint equal age,
 * and the refresh of ages and birth dates. A recording calculator takes the place of the real one,
 * so a test sees both the document's answer and what it passed on: the announced count, the lives
 * added, the method and the selector. Its callbacks find their recorder through a static pointer,
 * which the fixture sets before a test makes a document. Most tests fill the participant list,
 * call one age method and compare the result with the record.
 */
#include <vector>

#include "LFFixture.h"

namespace {

// A calculator that records what it is told and answers a fixed age.
struct Recorder {
  // Filled by position from Add's arguments, so the order of these members must match the order in
  // which Add passes them.
  struct Added {
    int index, age, rated, sex, profile;
  };
  // The -1 values mean "not called yet", which keeps an announced count of 0 apart from no
  // announcement.
  int opened = 0, closed = 0, announced = -1, lastToDie = -1, method = -1, selector = -1;
  std::vector<Added> added;
  // The calls are plain function pointers with no state of their own, so they reach the recorder
  // through this pointer. It must be set before the first call, and one recorder serves at a time.
  static Recorder* current;
  // Hands the recorder back as the calculator's handle. The other callbacks ignore the handle they
  // receive and use the static pointer.
  static void* Initialize(const char*, int last, int) {
    ++current->opened;
    current->lastToDie = last;
    return current;
  }
  static int Init(void*, int n) {
    current->announced = n;
    return 1;
  }
  static int Add(void*, int i, int age, int rated, int sex, int profile) {
    current->added.push_back({i, age, rated, sex, profile});
    return 1;
  }
  // No life in these tests is 57, adjusted or not, so a 57 from the document shows that the
  // calculator's answer came through.
  static int Calculate(void*, int m, int s, const void*) {
    current->method = m;
    current->selector = s;
    return 57;
  }
  static void Close(void*) { ++current->closed; }
};
Recorder* Recorder::current = nullptr;
// The entries are matched by position: open, announce the count, add a life, calculate, close.
const GLFEqaCalls kRecorder = {Recorder::Initialize, Recorder::Init, Recorder::Add, Recorder::Calculate,
                               Recorder::Close};

class AgesTest : public LFFolder {
 protected:
  // The members already exist when this body runs, so the address of rec_ is valid here. The table
  // of calls is a constant at namespace scope and outlives the documents that use it.
  AgesTest() {
    Recorder::current = &rec_;
    GLFDocument::SetEqaCalls(&kRecorder);
  }
  Recorder rec_;
};

// Both answers follow the plan in force at the time of the call: one document runs through the
// whole table with nothing but its plan changed. Plan 108, for instance, matures at 85 and gives
// selector 5.
TEST_F(AgesTest, PlanMaturityAgesAndJointSelectors) {
  GLFDocument* doc = NewDoc(7);
  const struct {
    int plan, maturity, selector;
  } table[] = {{105, 100, 3}, {106, 100, 4}, {108, 85, 5}, {109, 85, 5}, {110, 65, 0}, {124, 65, 0},
               {111, 75, 0},  {112, 75, 0},  {115, 75, 0}, {113, 100, 0}, {114, 100, 0}, {125, 100, 6},
               {132, 100, 6}};
  for (const auto& row : table) {
    doc->PokeInt(lfsym::Plan, row.plan);
    EXPECT_EQ(doc->PlanMaturityAge(), row.maturity) << row.plan;
    EXPECT_EQ(doc->GetEQAParams(), row.selector) << row.plan;
  }
}

// Types 17 and 6 take the class less 2, so class 8 gives profile 6. Type 7 groups them instead:
// classes 3 and 5 give 2, classes 6 and 7 give 1, and class 8 stays 8.
TEST_F(AgesTest, ProfilesOfTheClasses) {
  GLFDocument* doc = NewDoc(7);
  for (int type : {7, 17, 6}) {
    doc->PokeInt(lfsym::ProductType, type);
    const bool wl = type != 7;
    EXPECT_EQ(doc->GetProfile(3), wl ? 1 : 2);
    EXPECT_EQ(doc->GetProfile(5), wl ? 3 : 2);
    EXPECT_EQ(doc->GetProfile(6), wl ? 4 : 1);
    EXPECT_EQ(doc->GetProfile(7), wl ? 5 : 1);
    EXPECT_EQ(doc->GetProfile(8), wl ? 6 : 8);
  }
}

TEST_F(AgesTest, TheJointEqualAgeAddsEveryBaseInsuredWithItsFlaggedRating) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::CoverageKind, 23);
  doc->PokeInt(lfsym::Plan, 106);
  const long a = Add({.base = 1, .age = 50, .sex = 1, .cls = 6});
  const long b = Add({.base = 1, .age = 47, .sex = 2, .cls = 4});
  // An owner who is not a base insured, so the announced count stays 2 and this age of 60 never
  // reaches the calculator.
  Add({.owner = 1, .age = 60});
  Rate(a, 101, 4, true);
  Rate(b, 101, 3, false);  // a rated age whose flag is off does not count here
  EXPECT_EQ(doc->GetJointEqualAge(), 57);
  EXPECT_EQ(rec_.announced, 2);
  EXPECT_EQ(rec_.lastToDie, 1);
  ASSERT_EQ(rec_.added.size(), 2u);
  EXPECT_EQ(rec_.added[0].age, 50);
  EXPECT_EQ(rec_.added[0].rated, 4);
  // Class 6 on product 7 gives profile 1.
  EXPECT_EQ(rec_.added[0].profile, 1);
  // Indexes count from 0 in the order of the participant list, so this is the second base insured.
  EXPECT_EQ(rec_.added[1].index, 1);
  EXPECT_EQ(rec_.added[1].rated, 0);
  EXPECT_EQ(rec_.added[1].sex, 2);
  EXPECT_EQ(rec_.method, 1);
  EXPECT_EQ(rec_.selector, 4);
  EXPECT_EQ(rec_.closed, 1);
  // The adjustment of the base insured counts whatever its flag.
  EXPECT_EQ(doc->GetRatedAgeAdjBaseInsured(b), 3);
  EXPECT_TRUE(doc->AnyRatedAge());
}

TEST_F(AgesTest, OneBaseInsuredNeedsTheCalculatorOnlyForWholeLife) {
  for (int type : {7, 17}) {
    SCOPED_TRACE(type);
    // Assigned in place: the static pointer still refers to this same object, and the counts of
    // the pass before are gone.
    rec_ = Recorder{};
    GLFDocument* doc = NewDoc(type);
    doc->PokeInt(lfsym::CoverageKind, 23);
    Add({.base = 1, .age = 44});
    // With a single life, product 7 answers 0 without opening the calculator, while product 17
    // still asks it.
    EXPECT_EQ(doc->GetJointEqualAge(), type == 17 ? 57 : 0);
    EXPECT_EQ(rec_.opened, type == 17 ? 1 : 0);
  }
}

// The edited participant is added first and announced only when it is a base insured; its stored record is left
// out.
TEST_F(AgesTest, TheEditFormAnnouncesWhatItAdds) {
  for (int editedBase : {1, 0}) {
    SCOPED_TRACE(editedBase);
    rec_ = Recorder{};
    GLFDocument* doc = NewDoc(7);
    doc->PokeInt(lfsym::CoverageKind, 24);
    const long a = Add({.base = 1, .age = 50});
    Add({.base = 1, .age = 48});
    Add({.base = 1, .age = 46});
    Rate(a, 101, 2, false);
    Edit(a);
    doc->PokeInt(lfsym::BaseInsured, editedBase);
    // The age comes from the birth date in the form: 51 is expected below, not the 50 of the
    // stored record.
    doc->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(51)));
    EXPECT_EQ(doc->GetJointEqualAge(a), 57);
    EXPECT_EQ(rec_.announced, editedBase ? 3 : 2);
    // The announced count must agree with the lives really added. It is an ASSERT because the
    // lines below index into the list.
    ASSERT_EQ(static_cast<int>(rec_.added.size()), rec_.announced);
    if (editedBase) {
      EXPECT_EQ(rec_.added[0].age, 51);
      // The edited participant's 2 years count although the flag is off, whereas a stored
      // participant's rating with its flag off is passed as 0.
      EXPECT_EQ(rec_.added[0].rated, 2);
    }
    EXPECT_EQ(rec_.added.back().age, 46);
  }
}

TEST_F(AgesTest, TheJointTermRiderAgeNeedsExactlyTwoMembers) {
  // Two members are announced whatever the number found. With one or three the answer is 0, no
  // more than two lives are added, and the calculator is still closed once.
  for (int members : {1, 2, 3}) {
    SCOPED_TRACE(members);
    rec_ = Recorder{};
    GLFDocument* doc = NewDoc(7);
    doc->PokeInt(lfsym::Plan, 108);
    DRecSet* p = doc->GetLF()->GetIndivs();
    for (int k = 0; k < members; ++k) {
      const long id = Add({.base = 1, .age = 40 + k, .cls = 5});
      ASSERT_TRUE(p->Goto(id));
      p->PokeInt(lfsym::TakesTheJoint10YearTermRider, 1);
      p->Flush();
    }
    EXPECT_EQ(doc->GetJointEqualAgeSIB(lfsym::TakesTheJoint10YearTermRider), members == 2 ? 57 : 0);
    EXPECT_LE(rec_.added.size(), 2u);
    EXPECT_EQ(rec_.announced, 2);
    EXPECT_EQ(rec_.closed, 1);
    if (!rec_.added.empty()) {
      EXPECT_EQ(rec_.added[0].profile, 3);  // plan 108: the class less 2
    }
  }
}

TEST_F(AgesTest, InsuranceAges) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::CoverageKind, 21);
  EXPECT_EQ(doc->InsAgeForCalcEngine(), 0);  // no base insured
  const long a = Add({.base = 1, .age = 40});
  const long b = Add({.other = 1, .age = 30});
  Rate(a, 101, 5);
  Edit(b);
  // 40 plus 5 years. The participant being edited is the other insured of 30, who has no say in
  // it.
  EXPECT_EQ(doc->InsAge(), 45);  // the first base insured's age and adjustment
  Edit(a);
  EXPECT_EQ(doc->InsAge(), 45);
  EXPECT_EQ(doc->InsAgeForCalcEngine(), 45);
  // The age alone, without the 5 years of adjustment.
  EXPECT_EQ(doc->nBaseInsuredAge(), 40);
  doc->PokeInt(lfsym::CoverageKind, 23);
  doc->PokeInt(lfsym::Plan, 109);
  const long c = Add({.base = 1, .age = 52});
  Rate(c, 101, 1);
  // The larger of 40 + 5 = 45 and 52 + 1 = 53.
  EXPECT_EQ(doc->InsAgeForCalcEngine(), 53);  // the oldest adjusted base insured
  doc->PokeInt(lfsym::Plan, 105);
  EXPECT_EQ(doc->InsAgeForCalcEngine(), 57);  // the joint equal age
}

TEST_F(AgesTest, SurvivorBenefitAges) {
  GLFDocument* doc = NewDoc(7);
  // On plan 105 without the benefit, ages 35 to 70 pass while 34 and 71 fail. Age 66 already fails
  // on plan 106, or on plan 105 once the benefit is chosen.
  const struct {
    int plan, sib, age;
    bool invalid;
  } table[] = {{105, 0, 34, true},  {105, 0, 35, false}, {105, 0, 65, false}, {106, 0, 66, true},
               {105, 0, 66, false}, {105, 1, 66, true},  {105, 0, 70, false}, {105, 0, 71, true}};
  for (const auto& row : table) {
    doc->PokeInt(lfsym::Plan, row.plan);
    doc->PokeInt(lfsym::SurvivorsInsuranceBenefit, row.sib);
    EXPECT_EQ(doc->IsSIBInvalid(row.age), row.invalid) << row.plan << " " << row.sib << " " << row.age;
  }
  const long a = Add({.base = 1, .age = 50});
  Rate(a, 101, 2);
  // Refused with a rated base insured on file, although both 50 and the adjusted 52 lie within 35
  // to 70.
  EXPECT_TRUE(doc->IsSIBInvalid(50));
  doc->DeleteSIB();
  EXPECT_EQ(doc->PeekInt(lfsym::SurvivorsInsuranceBenefit), 0);
}

TEST_F(AgesTest, JointPlanAgeLimit) {
  GLFDocument* doc = NewDoc(6);
  const long a = Add({.base = 1, .age = 63});
  Add({.base = 1, .age = 66});
  // The stored participant of 66 is too old for plan 106 but not for plan 105.
  EXPECT_TRUE(doc->AnyInvalidInsuredOnJointPolicy(106));
  EXPECT_FALSE(doc->AnyInvalidInsuredOnJointPolicy(105));
  Rate(a, 101, 3, false);
  Edit(a);
  doc->PokeInt(lfsym::Plan, 106);
  // A plan of 0 means the plan of the document, set to 106 just above.
  EXPECT_TRUE(doc->AnyInvalidInsuredOnJointPolicy(0, a));  // 63 + 3 with the flag off
  doc->PokeInt(lfsym::BaseInsured, 0);
  // The stored base insured of 66 is still there, so with an id given the answer depends on the
  // edited participant alone.
  EXPECT_FALSE(doc->AnyInvalidInsuredOnJointPolicy(0, a));
}

TEST_F(AgesTest, RefreshingAgesDropsChildrenTooOldOrNotYetBorn) {
  GLFDocument* doc = NewDoc(16);
  const long id = Add({.base = 1, .age = 38});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  // Cleared so that the 38 found later can only have been worked out again from the birth date.
  p->PokeInt(lfsym::AgeNearestBirthday, 0);
  DMemRecSet kids(LoadSymTable("LFMULTIPLECHILD"), nullptr);
  // Ages 6 and 11 stay. The child of 18 and the one born 30 days from now are dropped.
  for (long birth : {BirthAt(6), BirthAt(18), Today() + 30, BirthAt(11)}) {
    kids.Append();
    kids.PokeJulian(lfsym::BirthDateOfTheChild, TJulian(birth));
    kids.Flush();
  }
  ASSERT_TRUE(doc->WriteChildren(p, kids));
  p->Flush();
  doc->UpdatePartAge();
  ASSERT_TRUE(p->Goto(id));
  EXPECT_EQ(p->PeekInt(lfsym::AgeNearestBirthday), 38);
  ASSERT_TRUE(doc->ReadChildren(p, kids));
  ASSERT_EQ(kids.GetRecordCount(), 2);
  kids.GoTop();
  EXPECT_EQ(kids.PeekInt(lfsym::AgeOfTheChild), 6);
  // Counted from the youngest child kept: 21 - 6 = 15.
  EXPECT_EQ(p->PeekInt(lfsym::MultipleChildrenTerm), 15);
  // All too old: no children and the full term.
  DMemRecSet old(LoadSymTable("LFMULTIPLECHILD"), nullptr);
  old.Append();
  old.PokeJulian(lfsym::BirthDateOfTheChild, TJulian(BirthAt(19)));
  old.Flush();
  doc->WriteChildren(p, old);
  p->Flush();
  doc->UpdatePartAge();
  ASSERT_TRUE(p->Goto(id));
  ASSERT_TRUE(doc->ReadChildren(p, kids));
  EXPECT_EQ(kids.GetRecordCount(), 0);
  EXPECT_EQ(p->PeekInt(lfsym::MultipleChildrenTerm), 21);
}

TEST_F(AgesTest, BirthDatesFromAges) {
  GLFDocument* doc = NewDoc(7);
  const long id = Add({.base = 1});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  p->PokeInt(lfsym::AgeNearestBirthday, 40);
  p->Flush();
  // Works the other way round from UpdatePartAge: the age is given and the birth date is derived
  // from it.
  doc->UpdatePartDOB();
  ASSERT_TRUE(p->Goto(id));
  // An effective date in March: 1 February, 40 years earlier.
  EXPECT_EQ(p->PeekJulian(lfsym::DateOfBirth), DateToJulian(1, 2, 1986));
}

}  // namespace
