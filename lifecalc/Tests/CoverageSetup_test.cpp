// The insured lives and the coverage records of a calculation on fixture proposals: what each input problem
// reports and what the set-up goes on with.
#include "LifeFixture.h"

namespace lftest {
namespace {

// A test fills st_ and then calls Run, which sets up an engine on that store. Errors() gives texts
// of an error number and two values, with - for a value that is not there.
class CoverageSetup : public LifeTest {
 protected:
  // May be called repeatedly on one store; records and errors from an earlier call are then still
  // present unless the test clears them.
  EngineState& Run(int code = 9) {
    Engine(code);
    st_.Policy(250000);
    SetUpOnly(st_);
    return S();
  }
  // st_ is a member and outlives TearDown, so the engine's pointer to its store is cleared before
  // the base class takes the engine down. The handle check leaves this out where no engine was
  // started.
  void TearDown() override {
    if (chain_.modules[0].handle) S().didu = nullptr;
    LifeTest::TearDown();
  }
  // Coverages count from 1 in the order a test adds them; kind 0 is what set-up leaves in one it
  // rejects.
  int Kind(int coverage) { return SERFIO_GetInteger(st_.At(kw::kCoverageSC, coverage), kw::kKind); }
  Store st_;
};

// The owner, role 102, is no insured, hence 2101 and then 2102 with the assumed age. Both ends of
// the term count: 85 - 35 + 1 = 51 years.
TEST_F(CoverageSetup, NoInsuredIsASingleLifeOf35) {
  st_.Person(40, 102);  // an owner only
  EngineState& s = Run();
  EXPECT_EQ(st_.Errors(), (std::vector<std::string>{"2101 - -", "2102 35 35"}));
  EXPECT_EQ(s.issueAge, 35);
  EXPECT_EQ(s.joint, 0);
  EXPECT_EQ(s.yearCount, 85 - 35 + 1);
}

// 75 is above the highest issue age of code 9, which is 70, yet it is replaced by 35 and not
// lowered to 70.
TEST_F(CoverageSetup, AnAgeOutsideTheIssueAgesIsTakenAs35) {
  st_.Person(75);
  EngineState& s = Run();
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2102 75 35"});
  EXPECT_EQ(s.issueAge, 35);
}

// The rated age is the age plus the addition, held at 70: 40 + 5 = 45, while 68 + 5 = 73 becomes
// 70 with 2132. A negative addition counts as 0, so 40 stays 40 with 2133.
TEST_F(CoverageSetup, AgeAdditions) {
  struct Case {
    int age, addition, rated;
    const char* error;
  } const cases[] = {{40, 5, 45, nullptr}, {68, 5, 70, "2132 73 70"}, {40, -3, 40, "2133 -3 0"}};
  for (const Case& c : cases) {
    // The cases share st_, so the errors and persons of the case before must go first, or its
    // messages and its insured would show up in this one.
    DIDU_ErrorDestroyList(st_.s);
    while (SERFPEEK_NumSubClasses(st_.s, kw::kPersonSC)) SERFIO_DisposeSCInstance(st_.At(kw::kPersonSC));
    st_.Person(c.age);
    if (!st_.Policy()) st_.Add(kw::kPolicySC);
    SERFIO_PutInteger(st_.Policy(), kw::kAgeAddition, c.addition);
    EngineState& s = Run();
    EXPECT_EQ(s.ratedAge, c.rated) << c.age;
    const auto errors = st_.Errors();
    if (c.error) EXPECT_EQ(errors, std::vector<std::string>{c.error});
    else EXPECT_TRUE(errors.empty());
  }
}

TEST_F(CoverageSetup, JointTypesTwoAndThreeMakeTheProposalJoint) {
  st_.Person(50);
  st_.Person(46, 101, true);
  st_.Add(kw::kPolicySC);
  for (int type : {1, 2, 3}) {
    SERFIO_PutInteger(st_.Policy(), kw::kJointType, type);
    EngineState& s = Run(8);
    EXPECT_EQ(s.joint, type != 1) << type;
    if (type == 1) {
      EXPECT_EQ(s.issueAge, 50);
      continue;
    }
    EXPECT_EQ(s.firstToDie, type == 2);
    EXPECT_GT(s.jointAge, 0);
    EXPECT_EQ(s.issueAge, 50);  // term codes take the older life's age, the joint age kept apart
    EXPECT_EQ(s.sex, 2);
    EXPECT_EQ(s.smoker, 2);
    EXPECT_EQ(s.youngestAge, 46);
  }
  EXPECT_TRUE(st_.Errors().empty());
}

TEST_F(CoverageSetup, FlatExtrasAboveTheLimitAreHeldAt999Point9) {
  HSCINSTANCE p = st_.Person(40);
  SERFIO_PutRealNum(p, kw::kFlatExtra, 1200);
  Store::Yearly(p, kw::kTempExtras, {0, 1500, 20});
  EngineState& s = Run();
  EXPECT_DOUBLE_EQ(s.flatExtra, 999.9);
  // Indexes count years from 1: the list {0, 1500, 20} puts 1500 at [2] and 20 at [3].
  EXPECT_DOUBLE_EQ(s.tempExtras[2], 999.9);
  EXPECT_DOUBLE_EQ(s.tempExtras[3], 20);
  EXPECT_EQ(s.hasRating, 1);
  EXPECT_EQ(st_.Errors(), (std::vector<std::string>{"2129 1200 999.9", "2129 1500 999.9"}));
}

TEST_F(CoverageSetup, AFifthChildRiderIsRejected) {
  st_.Person(40);
  for (int k = 0; k < 5; ++k) {
    st_.Person(5 + k, 107);
    st_.Coverage(3, 2 + k, 10000, 1);
  }
  EngineState& s = Run();
  EXPECT_EQ(s.childRiderCount, 4);
  EXPECT_EQ(s.cprFlag, 1);
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2118 - -"});
  EXPECT_EQ(Kind(5), 0);
  EXPECT_EQ(Kind(4), 3);
}

// The kind stays 7 here, so kind 0 cannot be taken as the mark of every coverage that set-up
// reports.
TEST_F(CoverageSetup, AnUnknownKindIsReportedAndLeftAlone) {
  st_.Person(40);
  st_.Coverage(7, 1, 10000);
  Run();
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2103 7 -"});
  EXPECT_EQ(Kind(1), 7);
}

TEST_F(CoverageSetup, AccidentalDeathAmountsAreClampedAndBadOnesDisableTheRest) {
  st_.Person(40);
  st_.Coverage(1, 1, 900000);
  EngineState& s = Run();
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2107 900000 500000"});
  EXPECT_EQ(s.adb[0].active, 1);
  EXPECT_DOUBLE_EQ(s.adb[0].face, 500000);
  EXPECT_EQ(s.adb[0].yearsCover, 70 - 40);
  // A rejected ADB (holder kind) disables every later one without a further error.
  DIDU_ErrorDestroyList(st_.s);
  SERFIO_PutInteger(st_.At(kw::kCoverageSC, 1), kw::kHolderKind, 3);
  // This coverage is turned off because the one before it was rejected, not for its own amount, so
  // two kinds become 0 for a single 2127.
  st_.Coverage(1, 1, 100000);
  Run();
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2127 - -"});
  EXPECT_EQ(Kind(1), 0);
  EXPECT_EQ(Kind(2), 0);
}

TEST_F(CoverageSetup, TermRiderLimits) {
  st_.Person(40);
  st_.Person(17, 107);
  st_.Coverage(18, 2, 100000, 2);   // kind 2 below its minimum age 18
  st_.Coverage(18, 1, 20000, 1);    // kind 1 below its minimum amount: raised
  st_.Coverage(18, 1, 100000, 4);   // kind 4 on a single life: not allowed
  EngineState& s = Run();
  EXPECT_EQ(st_.Errors(), (std::vector<std::string>{"2239 17 18", "2244 20000 50000", "2234 - -"}));
  EXPECT_EQ(Kind(1), 0);
  EXPECT_EQ(Kind(3), 0);
  // Rejected riders take no slot: the second coverage, its amount raised from 20000 to 50000, is
  // baseRiders[0].
  ASSERT_EQ(s.baseRiderCount, 1);
  EXPECT_DOUBLE_EQ(s.baseRiders[0]->face, 50000);
  EXPECT_EQ(s.baseRiders[0]->yearsCover, 11);  // ten whole years to its expiry date, plus 1
}

TEST_F(CoverageSetup, ATwentyYearRiderBelowItsAgeHasANumberOfItsOwn) {
  st_.Person(40);
  st_.Person(16, 107);
  st_.Coverage(18, 2, 100000, 1);
  Run();
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2240 16 18"});
}

// 512 alone carries no benefit; the next test adds bit 1 and the rider is accepted. The rejection
// shows twice, in the store and as a box.
TEST_F(CoverageSetup, ACriticalIllnessRiderWithoutABenefitBitIsInvalid) {
  st_.Person(40);
  st_.Coverage(28, 1, 50000, 512);
  EngineState& s = Run(11);
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2238 512 -"});
  EXPECT_EQ(Kind(1), 0);
  EXPECT_EQ(s.baseCICount, 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Error | Trying to process an invalid CI Rider"});
}

// Rating -5 and temporary extra -1 are both raised to 0, but one box covers the two. The upper cap
// is 999 here, not the 999.9 of an insured's own extras.
TEST_F(CoverageSetup, ANegativeCriticalIllnessRatingIsHeldAtZeroWithOneBox) {
  st_.Person(40);
  HSCINSTANCE c = st_.Coverage(28, 1, 50000, 1 | 512);
  SERFIO_PutRealNum(c, kw::kRating, -5);
  Store::Yearly(c, kw::kTempExtra, {-1, 1200});
  EngineState& s = Run(11);
  ASSERT_EQ(s.baseCICount, 1);
  EXPECT_DOUBLE_EQ(s.baseCI[0]->flatExtra, 0);
  EXPECT_DOUBLE_EQ(s.baseCI[0]->tempExtras[1], 0);
  EXPECT_DOUBLE_EQ(s.baseCI[0]->tempExtras[2], 999);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"A problem occured with the rating | Rating"});
  EXPECT_TRUE(st_.Errors().empty());
}

TEST_F(CoverageSetup, ACoverageBeyondItsTablesCapacityIsRefused) {
  st_.Person(40);
  for (int k = 0; k < 6; ++k) st_.Coverage(20, 1, 0, 3);
  EngineState& s = Run();
  int used = 0;
  for (const WaiverRecord& w : s.waivers) used += w.used;
  EXPECT_EQ(used, 5);
  EXPECT_EQ(Kind(6), 0);
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2150 20 5"});
}

TEST_F(CoverageSetup, JointPairsTakeTheirPrincipalLife) {
  st_.Person(50);
  st_.Person(50, 101, true);
  st_.Add(kw::kPolicySC);
  SERFIO_PutInteger(st_.Policy(), kw::kJointType, 2);
  st_.Coverage(28, 1, 50000, 64 | 256 | 512);
  st_.Coverage(28, 2, 50000, 64 | 256 | 512);
  EngineState& s = Run(17);
  EXPECT_EQ(s.ciPairCount, 2);
  EXPECT_EQ(s.ciPrincipal.sex, 2);  // equal ages: the female life
  EXPECT_EQ(s.baseCICount, 2);
}

// Both caps use 40, the younger life's age, even for the rider on the life of 45: 65 - 40 + 1 = 26
// years for the first and 70 - 40 + 1 = 31 for the second.
TEST_F(CoverageSetup, VariantRecordsOfAJointRiderPairAreCappedByTheYoungerLife) {
  st_.Person(40);
  st_.Person(45, 101, true);
  st_.Add(kw::kPolicySC);
  SERFIO_PutInteger(st_.Policy(), kw::kJointType, 2);
  HSCINSTANCE a = st_.Coverage(18, 1, 100000, 257 | 64);
  HSCINSTANCE b = st_.Coverage(18, 2, 100000, 257 | 128);
  SERFIO_PutJulian(a, kw::kExpiryDate, Day(kPolicyYear + 40, 3, 1));
  SERFIO_PutJulian(b, kw::kExpiryDate, Day(kPolicyYear + 40, 3, 1));
  EngineState& s = Run(8);
  ASSERT_EQ(s.baseRiderCount, 2);
  ASSERT_NE(s.baseVariants[0], nullptr);
  ASSERT_NE(s.baseVariants[1], nullptr);
  EXPECT_EQ(s.baseVariants[0]->yearsCover, std::min(s.baseRiders[0]->yearsCover, 65 - 40 + 1));
  EXPECT_EQ(s.baseVariants[1]->yearsCover, std::min(s.baseRiders[1]->yearsCover, 70 - 40 + 1));
  EXPECT_GT(s.riderPairAge, 0);
  EXPECT_EQ(s.baseVariants[0]->age, s.riderPairAge);
}

}  // namespace
}  // namespace lftest
