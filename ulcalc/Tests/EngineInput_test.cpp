// The decode of the engine input from fixture stores.
#include <cstring>
#include <filesystem>

#include "EngineFixture.h"
#include "calchub/calchub.h"

namespace {

using namespace ultest;

// Builds keyword stores from the fixture's policies, has the engine decode or calculate them, and
// checks the context, what was written back to the store, and the rate reads. Decode runs
// BeginCalculation alone, making an engine when needed; Calculate goes through entry 22 of the
// chain and needs an engine made before it. CalculateInError wraps that call for inputs that must
// stop with one error. The engine outlives a single decode, so the references handed out share one
// context and a later decode overwrites what an earlier one showed.
class InputTest : public EngineTest {
 protected:
  // Reuses the engine while the product code stays the same, so a second decode meets the state
  // the first one left, which some tests depend on. Another product code releases the engine, and
  // a reference returned before that must no longer be read.
  UlContext& Decode(Store& st, INT productCode = 21) {
    if (!Chain().modules[0].handle || Cx().ProductCode != productCode) Engine(productCode);
    // Making an engine already reads the bonus qualifiers. Clearing the log after that step lets a
    // test expect zero reads from the decode itself.
    RateRecorder::Get().log.clear();
    BeginCalculation(Cx(), st.s);
    return Cx();
  }
  // A calculation through the engine's own entry point, on the chain of this test.
  void Calculate(Store& st) { ModEntry<22>(Chain().modules[0])(Chain().modules[0].handle, st.s); }
  // Riders count from 1 in the order they were added. A dropped rider keeps its instance with kind
  // 0, so the positions of those behind it do not move.
  INT Kind(Store& st, INT rider) { return SERFIO_GetInteger(st.At(kw::kCoverageSC, rider), kw::kCoverageKind); }
  // One entry of the store's error list: the code is the return value of DIDU_ErrorListGetNext,
  // and the date and two numbers come back through its pointers.
  struct Error {
    INT code;
    LONG date;
    double a, b;
  };
  // The calculation of an input in error: its one error in the store's error list, no result set, no solve.
  Error CalculateInError(Store& st) {
    // SolverRan searches the whole list of shown boxes, so a box left from an earlier step would
    // count as this calculation's.
    pln::HeadlessBoxes().Clear();
    Calculate(st);
    // Callers have usually decoded the same store already; a count of one also shows that the
    // earlier pass left no second entry.
    EXPECT_EQ(DIDU_ErrorListCount(st.s), 1);
    EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), 0) << "no result sets";
    EXPECT_FALSE(SolverRan());
    // The reset rewinds the reading position and keeps the entries: the count was one, and the
    // next call still returns that error.
    DIDU_ErrorListReset(st.s);
    Error e{};
    e.code = DIDU_ErrorListGetNext(st.s, &e.date, &e.a, &e.b);
    return e;
  }
  bool SolverRan() const {
    for (const auto& b : pln::HeadlessBoxes().Shown())
      if (b.text == "ERROR : ZVAVEVI") return true;
    return false;
  }
};

TEST_F(InputTest, PremiumModesMapToFourModes) {
  // Input mode, then decoded mode. Modes 1 to 8 pair up as (mode + 1) / 2, so 5 and 6 both give 3;
  // anything outside that range, such as 9, 0 or -3, falls back to 1.
  const INT modes[][2] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}, {9, 1}, {0, 1}, {-3, 1}};
  for (const auto& m : modes) {
    Store st;
    SingleLifePolicy(st);
    SERFIO_PutInteger(st.Case(), kw::kPremiumMode, m[0]);
    EXPECT_EQ(Decode(st).PremiumMode, m[1]) << m[0];
  }
}

TEST_F(InputTest, ThePremiumRuleIsKeptForASolvedPremiumAndSetToOneOtherwise) {
  // Rule 3 alone raises the flag and survives. For the others the decode writes 1 back into the
  // store, so the field must be read after Decode has run.
  const INT rules[][3] = {{3, 1, 3}, {1, 0, 1}, {2, 0, 1}, {0, 0, 1}};  // field, flag, field afterwards
  for (const auto& r : rules) {
    Store st;
    SingleLifePolicy(st);
    SERFIO_PutInteger(st.Case(), kw::kPremiumRule, r[0]);
    EXPECT_EQ(Decode(st).PolicyRecordFlag, r[1]) << r[0];
    EXPECT_EQ(SERFIO_GetInteger(st.Case(), kw::kPremiumRule), r[2]) << r[0];
  }
}

// The target and blend premiums (codes -2 and -13) hold the whole target amount: no input gives their factors.
TEST_F(InputTest, TheTargetPremiumFactorsAreOne) {
  Store st;
  SingleLifePolicy(st);
  const UlContext& cx = Decode(st);
  EXPECT_DOUBLE_EQ(cx.PremiumFactorTarget, 1.0);
  EXPECT_DOUBLE_EQ(cx.PremiumFactorBlend, 1.0);
}

TEST_F(InputTest, RolesGiveTheInsuredTheSecondPersonAndThePersonTable) {
  Store st;
  AddPolicy(st);
  // Positions follow the order of adding. The first life with role 101 stands at position 2,
  // behind a role 102 at position 1, so the insured must be found by role and not by place.
  AddLife(st, 50, 102);
  AddLife(st, 45, 101);
  AddLife(st, 40, 103);
  AddLife(st, 42, 101, false);
  const UlContext& single = Decode(st, 21);
  EXPECT_EQ(single.InsuredCount, 4);
  EXPECT_EQ(single.PrimaryPerson, 2);
  ASSERT_NE(single.SecondPersonName, nullptr);
  EXPECT_STREQ(single.SecondPersonName->name, "Life 1");
  ASSERT_NE(single.PersonTable, nullptr);
  // Element 0 is a filler, because the person table counts from 1.
  const INT roles[] = {0, 102, 101, 103, 101};
  for (INT p = 1; p <= 4; ++p) EXPECT_EQ(single.PersonTable->persons[p].role, roles[p]) << p;
  EXPECT_TRUE(single.SingleLife);
  EXPECT_FALSE(single.JointOther || single.JointLastToDie);
  // Row 1 belongs to the insured's coverage, so it holds the age of person 2, 45, and not the 50
  // of person 1.
  EXPECT_EQ(single.InsuredAge[1], 45);
  // The keys run opposite to the store's codes: AddLife writes 2 for a male and 1 for a
  // non-smoker, and the decode turns these into 1 and 2.
  EXPECT_EQ(single.SexKey[1], 1);
  EXPECT_EQ(single.SmokerKey[1], 2);
  EXPECT_EQ(single.ClassKey[1], 3);

  // The change to product 22 replaces the engine, so the reference from the first decode ends
  // here. Both lives with role 101 now count, at positions 2 and 4; the lives array itself starts
  // at 0.
  const UlContext& joint = Decode(st, 22);
  EXPECT_FALSE(joint.SingleLife);
  EXPECT_TRUE(joint.JointOther);
  EXPECT_FALSE(joint.JointLastToDie);
  EXPECT_EQ(joint.JointLifeCount, 2);
  EXPECT_EQ(joint.JointLives->lives[0].position, 2);
  EXPECT_EQ(joint.JointLives->lives[1].position, 4);
  EXPECT_EQ(joint.JointLives->lives[1].sexKey, 2);

  Store none;
  AddPolicy(none);
  // Nobody here has role 101, so person 1 becomes the insured in spite of role 102, and no second
  // person is named.
  AddLife(none, 50, 102);
  AddLife(none, 45, 107);
  const UlContext& nobody = Decode(none);
  EXPECT_EQ(nobody.PrimaryPerson, 1);
  EXPECT_EQ(nobody.SecondPersonName, nullptr);
  EXPECT_EQ(nobody.InsuredAge[1], 50);
}

TEST_F(InputTest, JointLivesGetTheirEqualAgeFromTheCalculatorAndTheJointKeys) {
  Store st;
  AddPolicy(st);
  AddLife(st, 50, 101, true, false, 3);
  AddLife(st, 47, 101, false, true, 4);
  // A third insured, whom a product for two lives leaves out: neither the count nor the youngest
  // ages below include this life.
  AddLife(st, 60, 101);
  SERFIO_PutInteger(st.Proposal(), kw::kRatedYears, 2);
  // The keyword after kRatedYears holds the second life's rated years. The 2 and 3 set here are
  // the ones passed to the calculator below.
  SERFIO_PutInteger(st.Proposal(), kw::kRatedYears + 1, 3);
  const UlContext& cx = Decode(st, 22);
  ASSERT_EQ(cx.JointLifeCount, 2) << "two lives for a joint product";
  // The expected age comes from the same calculator called directly. The test therefore checks
  // which arguments the engine passes, not the age formula. The calculator's insureds count from
  // 0.
  HEQA eqa = EQAInitialize("", 0, 0);
  EQAInitInsureds(eqa, 2);
  EQAAddInsured(eqa, 0, 50, 2, 1, 3);
  EQAAddInsured(eqa, 1, 47, 3, 2, 4);
  const INT age = EQACalculate(eqa, 1, 1, 0);
  EQADeinitialize(eqa);
  EXPECT_EQ(cx.JointEqualAge, age);
  EXPECT_EQ(cx.CoverageIssueAge[1], age);
  EXPECT_EQ(cx.InputError, 0);
  // The joint row does not copy the first life, who is male with sex key 1.
  EXPECT_EQ(cx.SexKey[1], 2);
  EXPECT_EQ(cx.SmokerKey[1], 2);
  EXPECT_EQ(cx.ClassKey[1], 3);
  // The rated years went into the equal age, so the field of their own stays 0 and they are not
  // counted twice.
  EXPECT_EQ(cx.RatedYears, 0);
  EXPECT_EQ(cx.YoungestJointAge, 47);
  // The youngest is taken after the rated years are added: 50 + 2 = 52 and 47 + 3 = 50, so the
  // result is 50, although the plain minimum is 47.
  EXPECT_EQ(cx.YoungestRatedJointAge, 50);

  // Up to five lives, of the first five persons, for the multiple-life product; a sixth insured does not count.
  Store many;
  AddPolicy(many);
  for (INT n = 0; n < 6; ++n) AddLife(many, 40 + n);
  const UlContext& multi = Decode(many, 23);
  EXPECT_TRUE(multi.JointLastToDie);
  EXPECT_EQ(multi.JointLifeCount, 5);
  EXPECT_EQ(multi.JointLives->lives[4].position, 5);
  EXPECT_EQ(multi.InputError, 0);
}

TEST_F(InputTest, AnEqualAgeOutsideItsLimitsIsAnErrorWithNoRatesAndNoResults) {
  Store st;
  // With three solve instances a calculation that did not stop would have result sets to make,
  // which gives the zero checked in CalculateInError its meaning.
  AddPolicy(st, 3);
  AddLife(st, 85);
  AddLife(st, 85);
  const UlContext& cx = Decode(st, 22);
  EXPECT_EQ(cx.InputError, kErrorJointAge);
  // The first number of the error is the age that was found, the second the limit it exceeded, 85
  // in the entry read below.
  EXPECT_GT(cx.InputErrorA, cx.MaxJointEqualAge);
  EXPECT_EQ(RateRecorder::Get().CountOf("read"), 0u);
  const Error e = CalculateInError(st);
  EXPECT_EQ(e.code, kErrorJointAge);
  EXPECT_EQ(e.b, 85);
}

TEST_F(InputTest, ARatedAgeAboveTheMaximumIsAnErrorWithNoRatesAndNoResults) {
  // The limit of 85 applies to age plus rated years and is itself allowed: 80 + 5 = 85 passes,
  // while 80 + 10 = 90 and 85 + 1 = 86 are errors.
  struct Case {
    INT age, rated;
    bool error;
  } const cases[] = {{80, 10, true}, {80, 5, false}, {85, 1, true}, {84, 0, false}};
  for (const Case& c : cases) {
    Store st;
    AddPolicy(st, 2);
    AddLife(st, c.age);
    SERFIO_PutInteger(st.Proposal(), kw::kRatedYears, c.rated);
    const UlContext& cx = Decode(st);
    EXPECT_EQ(cx.InputError, c.error ? kErrorRatedAgeAboveMaximum : 0) << c.age << "+" << c.rated;
    if (c.error) {
      // In error both ages are set to 99, so the sum that caused it can be read from InputErrorA
      // alone.
      EXPECT_EQ(cx.CoverageIssueAge[1], 99);
      EXPECT_EQ(cx.InsuredAge[1], 99);
      EXPECT_EQ(cx.InputErrorA, c.age + c.rated);
      EXPECT_EQ(RateRecorder::Get().CountOf("read"), 0u);
      const Error e = CalculateInError(st);
      EXPECT_EQ(e.code, kErrorRatedAgeAboveMaximum);
      // The store starts on 1 January and the policy on 1 March 2024, so the day is not expected
      // to come back, just the year.
      EXPECT_EQ(GetYearFromJulian(e.date), kPolicyYear) << "the list keeps whole years from the store date";
      EXPECT_EQ(e.a, c.age + c.rated);
      EXPECT_EQ(e.b, 85);
    } else {
      EXPECT_EQ(cx.CoverageIssueAge[1], c.age + c.rated);
      EXPECT_GT(RateRecorder::Get().CountOf("read"), 0u);
    }
  }
}

TEST_F(InputTest, RidersAreCreatedByKindOrDropped) {
  Store st;
  SingleLifePolicy(st);             // 1: the insured
  AddLife(st, 10, 107);        // 2: a child
  AddLife(st, 66, 107);        // 3
  AddLife(st, 40, 103, false);  // 4: the payor
  // A row gives the rider's fields and the kind expected after the decode. Row n becomes the
  // coverage at position n + 1, which the check below relies on.
  struct Rider {
    INT kind, life, variant;
    double amount;
    INT cls;
    INT kindAfter;  // 0: dropped
  } const riders[] = {
      {1, 1, 0, 50000, 11, 1},        // accidental death
      {1, 3, 0, 50000, 11, 0},        // too old for it
      {12, 2, 0, 20000, 11, 12},      // guaranteed insurability
      {3, 2, 1, 10000, 11, 3},        // child rider
      {3, 2, 2, 10000, 15, 0},        // a child rider needs an insured's class
      {18, 1, 2, 10000, 11, 18},      // 10-year term, amount raised to its minimum
      {18, 3, 1, 100000, 11, 0},      // 20-year term issued to 65 at most
      {18, 1, 4, 0, 11, 0},           // the joint benefit to 65 is for multiple-life products
      {18, 1, 3, 100000, 11, 0},      // no such term
      {20, 1, 0, 0, 11, 20},          // waiver of costs
      {20, 1, 7, 0, 11, 20},          // no such waiver: left alone
      {20, 2, 6, 1200, 11, 20},       // waiver on the payor's death and disability
      {28, 1, 0x201, 50000, 11, 28},  // critical illness, 10 years
      {28, 1, 0x1000, 50000, 11, 28},  // no cover bit: left alone
      {28, 9, 0x201, 50000, 11, 0},   // no such person
      {28, 1, 0x201, 50000, 15, 0},   // not an insured's class
      {1, 0, 0, 50000, 11, 0},        // no person
  };
  for (const Rider& r : riders) {
    HSCINSTANCE i = AddRider(st, r.kind, r.life, r.variant, r.amount, r.cls);
    SERFIO_PutJulian(i, kw::kCoverageEnd, Day(kPolicyYear + 10, 3, 1));
  }
  const UlContext& cx = Decode(st);
  for (size_t n = 0; n < std::size(riders); ++n) EXPECT_EQ(Kind(st, static_cast<INT>(n + 1)), riders[n].kindAfter) << n + 1;
  // The counts cover benefits that were created, which is fewer than the riders that keep their
  // kind. Three rows stay at kind 20, but variant 7 creates nothing, so WaiverCount is 2; likewise
  // 0x1000 stays at kind 28 and CriticalIllnessCount is 1.
  EXPECT_EQ(cx.AdbCount, 1);
  EXPECT_EQ(cx.GibCount, 1);
  EXPECT_EQ(cx.CprCepCount, 1);
  EXPECT_EQ(cx.TermCount, 1);
  EXPECT_EQ(cx.WaiverCount, 2);
  EXPECT_EQ(cx.CriticalIllnessCount, 1);
  EXPECT_TRUE(cx.HasBenefits);
  EXPECT_TRUE(cx.FirstCprRider);
  // Accidental death cover runs to age 70, which gives 25 years from 45. The benefit arrays start
  // at 1.
  EXPECT_EQ(cx.AdbBenefits[1]->years, 70 - 45);
  EXPECT_DOUBLE_EQ(cx.AdbBenefits[1]->factor, 1.0);
  EXPECT_EQ(cx.TermRiders[1]->years, 10);
  // The rider asked for 10000, below the minimum of 25000 for this term.
  EXPECT_EQ(cx.TermRiders[1]->amount, 25000);
  EXPECT_TRUE(cx.TermRiders[1]->isPrimaryPerson);
  // The waiver of costs ends at age 65, so it lasts 20 years from age 45.
  EXPECT_EQ(cx.WaiverRiders[1]->years, 65 - 45);
  EXPECT_EQ(cx.WaiverCountBase, 1);
  // The rider names the child, person 2, but the waiver depends on the payor, so it carries the
  // age and sex of person 4, who has role 103.
  const WaiverRider& payor = *cx.WaiverRiders[2];
  EXPECT_EQ(payor.age, 40);
  EXPECT_EQ(payor.sexKey, 2);
  // Cover stops when the child reaches 25 or the payor 65, whichever comes first: the smaller of
  // 15 and 25 years, so 15.
  EXPECT_EQ(payor.years, std::min(25 - 10, 65 - 40));
  EXPECT_EQ(cx.CriticalIllnessBenefits[1]->years, 10);
  EXPECT_EQ(cx.CriticalIllnessBenefits[1]->issueAge, 45);
}

TEST_F(InputTest, TheJointBenefitsAreOnePolicyBenefitOfMultipleLifeProducts) {
  Store st;
  AddPolicy(st);
  AddLife(st, 50);
  AddLife(st, 48);
  // Variants 4 and 5 of kind 18 are the benefits to 65 and to 70. The first one found takes the
  // policy's single place, so the other is dropped although its variant differs.
  AddRider(st, 18, 1, 4, 0);
  AddRider(st, 18, 1, 5, 0);
  const UlContext& cx = Decode(st, 23);
  EXPECT_TRUE(cx.AgeLimitedBenefit65);
  EXPECT_FALSE(cx.AgeLimitedBenefit70);
  // The benefit is held as a flag of the policy, so a rider of the term kind adds nothing to the
  // term count.
  EXPECT_EQ(cx.TermCount, 0);
  EXPECT_EQ(Kind(st, 1), 18);
  EXPECT_EQ(Kind(st, 2), 0) << "a second one is dropped";
}

TEST_F(InputTest, AJointCriticalIllnessPairIsLedByTheOlderLife) {
  struct Case {
    // The flag does not tell which life leads. It is 0 where the second life is strictly older, as
    // in 45/50, and 1 for the equal ages, even where the second life leads.
    INT age1, age2;
    bool female1, female2, smoker1;
    INT leadingAge, leadingSex, leadingSmoker, flag;
  } const cases[] = {
      {50, 45, false, false, false, 50, 1, 2, 1},
      {45, 50, false, false, false, 50, 1, 2, 0},
      {48, 48, false, false, true, 48, 1, 1, 1},   // equal: the first leads when a smoker
      {48, 48, false, false, false, 48, 1, 2, 1},  // else the second
      {48, 48, false, true, false, 48, 2, 2, 1},   // different sexes: the female life
  };
  for (const Case& c : cases) {
    Store st;
    AddPolicy(st);
    AddLife(st, c.age1, 101, !c.female1, c.smoker1);
    AddLife(st, c.age2, 107, !c.female2);
    // A pair is two riders of the same variant, one on each life.
    AddRider(st, 28, 1, 0x940, 50000);
    AddRider(st, 28, 2, 0x940, 50000);
    const CriticalIllnessPair& p = Decode(st).CiPair;
    EXPECT_EQ(p.leadingAge, c.leadingAge) << c.age1 << "/" << c.age2;
    EXPECT_EQ(p.leadingSexKey, c.leadingSex) << c.age1 << "/" << c.age2;
    EXPECT_EQ(p.leadingSmokerKey, c.leadingSmoker) << c.age1 << "/" << c.age2;
    EXPECT_EQ(p.leadingFlag, c.flag) << c.age1 << "/" << c.age2;
  }
}

TEST_F(InputTest, TheInputDumpIsWrittenBeforeTheEngineChangesAnything) {
  Store st;
  SingleLifePolicy(st);
  // This rider and the premium rule 2 below are both values the decode changes, to 0 and 1.
  // Finding the old values in the file proves the dump came first.
  AddRider(st, 1, 3, 0, 50000);  // no person 3: dropped
  SERFIO_PutInteger(st.Case(), kw::kPremiumRule, 2);
  SERFIO_PutBoolType(st.Proposal(), kw::kInputDump, 1);
  // The path is given without an extension; the dump adds .SRF.
  SERFIO_PutString(st.Proposal(), kw::kDumpPath, Path("input").c_str());
  Decode(st);
  EXPECT_EQ(SERFIO_GetInteger(st.Case(), kw::kPremiumRule), 1);
  EXPECT_EQ(Kind(st, 1), 0);
  // The file is read into a second store, because the first one already holds the changed values.
  Store dump;
  ASSERT_NE(DIDU_ReadDIDUFile(dump.s, Path("input.SRF").c_str()), nullptr);
  EXPECT_EQ(SERFIO_GetInteger(dump.Case(), kw::kPremiumRule), 2);
  EXPECT_EQ(SERFIO_GetInteger(dump.At(kw::kCoverageSC), kw::kCoverageKind), 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(dump.s, kw::kResultSC), 0) << "before the result instances are made";
}

// A dump goes only inside the data folder or a folder the host granted for writing: a path elsewhere, through
// "..", or through a link leading out writes nothing and enters the refusal into the error list.
TEST_F(InputTest, ADumpPathOutsideTheEngineFoldersIsRefused) {
  const pln::test::TempFolder outside("plnulout"), granted("plnulgrant");
  // The folder must exist both for the dump written into it and for the path that climbs out
  // through it again.
  std::filesystem::create_directory(Path("sub"));
  // The link lies in the data folder but leads out of it, so comparing the start of the path text
  // would let it through.
  std::filesystem::create_directory_symlink(outside.path(), Path("link"));
  pln::GrantFolder(granted.path(), pln::FolderUse::Write);
  struct Case {
    std::string path, written;  // the dump path; the file written, empty when refused
  } cases[] = {
      {Path("input"), Path("input.SRF")},
      {Path("sub/input"), Path("sub/input.SRF")},
      {granted.file("input"), granted.file("input.SRF")},
      {outside.file("evil"), ""},
      {Path("sub/../../") + std::filesystem::path(outside.path()).filename().string() + "/evil", ""},
      {Path("../evil"), ""},
      {Path("link/evil"), ""},
      {"evil", ""},  // the current folder is not the data folder
  };
  for (const Case& c : cases) {
    Store st;
    SingleLifePolicy(st);
    SERFIO_PutBoolType(st.Proposal(), kw::kInputDump, 1);
    SERFIO_PutString(st.Proposal(), kw::kDumpPath, c.path.c_str());
    Decode(st);
    DIDU_ErrorListReset(st.s);
    LONG date = 0;
    double a = 0, b = 0;
    // A return of 0 means the list holds no entry, which is what an accepted path must give.
    const INT code = DIDU_ErrorListGetNext(st.s, &date, &a, &b);
    if (c.written.empty()) {
      EXPECT_EQ(code, kErrorFileRefused) << c.path;
      // The first number tells which kind of file was refused, as input dumps, result dumps and
      // input files share one error code.
      EXPECT_EQ(a, kRefusedInputDump) << c.path;
    } else {
      EXPECT_EQ(code, 0) << c.path;
      EXPECT_TRUE(std::filesystem::exists(c.written)) << c.path;
    }
  }
  // Three of the refused paths lead to this folder: directly, through ".." and through the link.
  // One look after the loop covers them all.
  EXPECT_TRUE(std::filesystem::is_empty(outside.path())) << "nothing was written outside";
  EXPECT_FALSE(std::filesystem::exists("evil.SRF"));
  EXPECT_FALSE(std::filesystem::exists(Path("../evil.SRF")));
}

TEST_F(InputTest, AResultDumpOutsideTheEngineFoldersIsRefusedAndTheCalculationGoesOn) {
  const pln::test::TempFolder outside("plnulout");
  // Calculate does not make an engine as Decode does, so it has to exist first.
  Engine();
  Store st;
  SingleLifePolicy(st);
  SERFIO_PutBoolType(st.Proposal(), kw::kResultDump, 1);
  SERFIO_PutString(st.Proposal(), kw::kDumpPath, outside.file("evil").c_str());
  Calculate(st);
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  EXPECT_GT(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), 0) << "the results are kept";
  bool refused = false;
  DIDU_ErrorListReset(st.s);
  LONG date = 0;
  double a = 0, b = 0;
  // The calculation may add entries of its own, so the whole list is searched; the code 0 at its
  // end stops the loop.
  while (const INT code = DIDU_ErrorListGetNext(st.s, &date, &a, &b))
    refused |= code == kErrorFileRefused && a == kRefusedResultDump;
  EXPECT_TRUE(refused);
}

// A "DIDU=" input file is read only from the installation's folders (or one the host granted): one elsewhere
// leaves the store as it was and the input is not calculated.
TEST_F(InputTest, AnInputFileOutsideTheInstallationIsNotRead) {
  const pln::test::TempFolder outside("plnulout");
  std::filesystem::copy_file(SampleData() + "ULSAMPLE.SRF", outside.file("ULSAMPLE.SRF"));
  std::filesystem::copy_file(SampleData() + "ULSAMPLE.SRF", Path("ULSAMPLE.SRF"));
  std::filesystem::create_directory_symlink(outside.path(), Path("link"));
  Engine();
  // Two routes to the same file outside, one by its own path and one through the link in the data
  // folder.
  for (const std::string& file : {outside.file("ULSAMPLE.SRF"), Path("link/ULSAMPLE.SRF")}) {
    Store st;
    // The store gets a case but no life, so a life found afterwards could come only from the file.
    SERFIO_NewSCInstance(st.s, kw::kCaseSC);
    SERFIO_PutString(st.Case(), kw::kProductText, ("DIDU=" + file).c_str());
    const Error e = CalculateInError(st);
    EXPECT_EQ(e.code, kErrorFileRefused) << file;
    EXPECT_EQ(e.a, kRefusedInputFile) << file;
    EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kLifeSC), 0) << file << ": the store was not replaced";
  }
  // The same file, copied into the data folder, is accepted. This shows that the refusals above
  // depend on where the file lies and not on what it holds.
  Store st;
  SERFIO_NewSCInstance(st.s, kw::kCaseSC);
  SERFIO_PutString(st.Case(), kw::kProductText, ("DIDU=" + Path("ULSAMPLE.SRF")).c_str());
  Calculate(st);
  EXPECT_GT(SERFPEEK_NumSubClasses(st.s, kw::kLifeSC), 0) << "a file of the data folder is read";
  EXPECT_GT(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), 0);
}

TEST_F(InputTest, TextsAndPathsFromTheInputAreBounded) {
  Store st;
  SingleLifePolicy(st);
  HSCINSTANCE owner = AddLife(st, 50, 102);
  SERFIO_PutString(owner, kw::kLifeName, std::string(400, 'n').c_str());
  SERFIO_PutString(st.Case(), kw::kProductText, ("DIDU=" + Path(std::string(300, 'p'))).c_str());
  SERFIO_PutBoolType(st.Proposal(), kw::kInputDump, 1);
  SERFIO_PutBoolType(st.Proposal(), kw::kResultDump, 1);
  SERFIO_PutString(st.Proposal(), kw::kDumpPath, Path(std::string(260, 'd')).c_str());
  const UlContext& cx = Decode(st);
  // Names and product texts are cut to 255 characters, whereas a path that is too long is dropped,
  // since a shortened one would name a different file.
  EXPECT_EQ(std::strlen(cx.SecondPersonName->name), 255u);
  EXPECT_EQ(std::strlen(cx.ProductText), 255u);
  EXPECT_STREQ(cx.DumpPath, "") << "a path that does not fit is not used";
  EXPECT_TRUE(Boxes().empty()) << "no file was looked for: " << Boxes().front();
  EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kLifeSC), 2) << "the store was not replaced";
  std::error_code error;
  // A dump written under a shortened name would show up here; the folder should hold nothing but
  // the test's INI file.
  for (const auto& entry : std::filesystem::directory_iterator(dir_, error))
    EXPECT_EQ(entry.path().extension(), ".ini") << entry.path();
}

// The two year vectors of the proposal count their years from the policy date, as every other year vector of the
// input: a proposal gives the same values whatever the day it is calculated on.
TEST_F(InputTest, YearVectorsCountFromThePolicyDateNotFromToday) {
  Store st;
  SingleLifePolicy(st);
  // The policy starts long before the store's date of 1 January 2024. Counting from that date
  // would land in the twelfth policy year and give 120 for year 1 in place of 10.
  const LONG policy = Day(2012, 7, 1);
  SERFIO_PutJulian(st.Case(), kw::kPolicyDate, policy);
  SERFIO_PutJulian(st.Case(), kw::kMaturityDate, Day(2067, 7, 1));
  std::vector<double> base, amount;
  for (int y = 1; y <= 30; ++y) {
    base.push_back(10.0 * y);
    amount.push_back(1000.5 + y);
  }
  Store::Yearly(st.Proposal(), kw::kYearBase, policy, base);
  Store::Yearly(st.Proposal(), kw::kYearAmount, policy, amount);
  const UlContext& cx = Decode(st);
  for (int y = 1; y <= 30; ++y) {
    EXPECT_EQ(cx.YearBase[y], 10.0 * y) << y;
    EXPECT_EQ(cx.YearAmount[y], 1000.5 + y) << y;
  }
  // The first year's amount is 1001.5, and the whole-number field takes it cut, not rounded.
  EXPECT_EQ(SERFIO_GetInteger(st.Proposal(), kw::kFirstYearAmount), 1001);

  // One value only: not read.
  Store one;
  SingleLifePolicy(one);
  Store::Yearly(one.Proposal(), kw::kYearBase, PolicyDate(), {7.0});
  EXPECT_EQ(Decode(one).YearBase[1], 0.0);
}

TEST_F(InputTest, AJuvenileSwitchesToAdultRatesAt18WhenAsked) {
  // The value 1 alone asks for the switch; 2 is treated like 0.
  for (INT field : {1, 0, 2}) {
    Store st;
    AddPolicy(st);
    AddLife(st, 17);
    SERFIO_PutInteger(st.Proposal(), kw::kAdultRatesAt18, field);
    const UlContext& cx = Decode(st);
    EXPECT_EQ(cx.RatesSwitchAtAdultAge[1], field == 1) << field;
    EXPECT_EQ(cx.RateSwitchAge, field == 1 ? 18 : 0) << field;
    // AddLife made a non-smoker of class 3, which for an adult gives smoker key 2 and class 3. At
    // 17 the juvenile keys 1 and 5 replace them, whether or not the switch is asked for.
    EXPECT_EQ(cx.SmokerKey[1], 1);
    EXPECT_EQ(cx.ClassKey[1], 5);
    EXPECT_EQ(cx.MinimumFace, cx.JuvenileMinimumFace);
  }
}

TEST_F(InputTest, ResultInstancesFollowTheSolveInstances) {
  Store st;
  SingleLifePolicy(st, 45, 3);
  // Two result instances are left over for three solve instances, so the decode has to bring the
  // number to three.
  st.Add(kw::kResultSC);
  st.Add(kw::kResultSC);
  HSCINSTANCE old = st.At(kw::kResultSC, 1);
  const UlContext& cx = Decode(st);
  ASSERT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), 3);
  // Results run to age 100, so there are 55 years from age 45.
  EXPECT_EQ(cx.ResultYears, 100 - 45);
  for (INT n = 1; n <= 3; ++n) {
    HVector v = nullptr;
    EXPECT_FALSE(SERFUTIL_NilVector(st.At(kw::kResultSC, n), 209, &v)) << n;
  }
  // The same counts and years the next time: the instances stay.
  HSCINSTANCE kept = st.At(kw::kResultSC, 2);
  Decode(st);
  // The handle is compared and not the count, because instances made anew would also number three.
  EXPECT_EQ(st.At(kw::kResultSC, 2), kept);
  (void)old;
}

TEST_F(InputTest, SolveInstancesArePreparedFromTheProposal) {
  Store st;
  SingleLifePolicy(st, 45, 1);
  // The store has one solve instance; this switch makes the decode add the second.
  SERFIO_PutBoolType(st.Proposal(), kw::kSolveTwo, 1);
  Decode(st);
  ASSERT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSetSC), 2);
  double value = 0;
  INT code = 0;
  VecGetValCodeP(SERFIO_GetVector(st.At(kw::kResultSetSC, 2), kw::kSolveInterest), PolicyDate(), 1, 0, &value, &code);
  // This store gives no solve rates, and the interest vector then holds -1e32 with code 6.
  EXPECT_EQ(value, -1e32);
  EXPECT_EQ(code, 6);
  // Set from the policy date itself, not before it.
  EXPECT_NE(VecGetValD(SERFIO_GetVector(st.At(kw::kResultSetSC, 2), kw::kSolveInterest), Day(2024, 2, 1)), -1e32);
  VecGetValCodeP(SERFIO_GetVector(st.At(kw::kResultSetSC, 2), kw::kSolveScenario), PolicyDate(), 1, 0, &value, &code);
  EXPECT_EQ(code, 3);

  Store three;
  SingleLifePolicy(three, 45, 1);
  SERFIO_PutBoolType(three.Proposal(), kw::kSolveTwo, 1);
  SERFIO_PutBoolType(three.Proposal(), kw::kSolveThree, 1);
  Store::Yearly(three.Proposal(), kw::kSolveRates, PolicyDate(), {4.5, 4.0});
  Store::Yearly(three.Proposal(), kw::kSolveThreeRates, PolicyDate(), {3.0, 2.5});
  Decode(three);
  ASSERT_EQ(SERFPEEK_NumSubClasses(three.s, kw::kResultSetSC), 3);
  // The third instance draws on both lists: its interest is 4.0, the second entry of kSolveRates,
  // and its scenario 3.0, the first entry of kSolveThreeRates.
  EXPECT_EQ(VecGetValP(SERFIO_GetVector(three.At(kw::kResultSetSC, 3), kw::kSolveInterest), PolicyDate(), 1, 1), 4.0);
  EXPECT_EQ(VecGetValP(SERFIO_GetVector(three.At(kw::kResultSetSC, 3), kw::kSolveScenario), PolicyDate(), 1, 0), 3.0);
}

// A calculation with fewer coverages than the one before it in the same engine sees none of the earlier
// coverages' faces or extras.
TEST_F(InputTest, FewerCoveragesThanTheCalculationBeforeLeaveNothingBehind) {
  constexpr int kOthers = 9;  // coverages 2 ... 10: past the rows the projection carries
  {
    Store many;
    SingleLifePolicy(many);
    AddLife(many, 50, 107);
    for (int c = 2; c <= kOthers + 1; ++c) {
      HSCINSTANCE cover = many.Add(kw::kOtherCoverageSC, 2);
      Store::Yearly(cover, kw::kOtherFace, PolicyDate(), {1000.0 * c, 2000.0 * c});
      SERFIO_PutRealNum(cover, kw::kOtherFlatExtra, c);
    }
    const UlContext& cx = Decode(many);
    ASSERT_EQ(cx.CoverageCount, kOthers + 1);
    // The row holds each year's change in face, not the face itself: coverage 10 goes from 10000
    // to 20000, so year 2 has 10000.
    EXPECT_EQ(cx.RequestedFace[kOthers + 1][2], 1000.0 * (kOthers + 1));
    EXPECT_EQ(cx.CoverageFlatExtra[kOthers + 1][1], kOthers + 1);
  }
  Store one;
  SingleLifePolicy(one);
  // Same product code, so this decode runs in the context that the ten coverages have just filled.
  const UlContext& cx = Decode(one);
  ASSERT_EQ(cx.CoverageCount, 1);
  for (int c = 2; c < kCoverageRows; ++c)
    for (int y = 0; y < kYears; ++y) {
      // An assertion ends the test at the first value left behind and does not report each cell of
      // the table.
      ASSERT_EQ(cx.RequestedFace[c][y], 0.0) << c << " " << y;
      ASSERT_EQ(cx.ScheduledFace[c][y], 0.0) << c << " " << y;
      // The flat extras have their own number of years, so the index is checked before that array
      // is read.
      if (y < kFlatExtraYears) {
        ASSERT_EQ(cx.CoverageFlatExtra[c][y], 0.0) << c << " " << y;
      }
    }
}

TEST_F(InputTest, OtherCoveragesOfAMultipleLifePolicy) {
  Store st;
  SingleLifePolicy(st);
  AddLife(st, 12, 107, false);
  AddLife(st, 50, 107);
  // The user ID ties a coverage to its person: 2 is the child aged 12, and 3 the adult aged 50.
  HSCINSTANCE child = st.Add(kw::kOtherCoverageSC, 2);
  Store::Yearly(child, kw::kOtherFace, PolicyDate(), {100000, 100000, 150000, 120000});
  SERFIO_PutInteger(child, kw::kOtherRateKind, 7);
  SERFIO_PutInteger(child, kw::kOtherAdultRates, 1);
  SERFIO_PutRealNum(child, kw::kOtherFlatExtra, 998.0);
  Store::Yearly(child, kw::kOtherTemporaryExtra, PolicyDate(), {5.0, 5.0, 0.0});
  HSCINSTANCE adult = st.Add(kw::kOtherCoverageSC, 3);
  SERFIO_PutInteger(adult, kw::kOtherRatedYears, 4);
  SERFIO_PutInteger(adult, kw::kOtherRateKind, 1);
  SERFIO_PutBoolType(adult, kw::kOtherSwitch, 1);
  SERFIO_PutInteger(adult, kw::kOtherSwitchYear, 10);
  const UlContext& cx = Decode(st);
  EXPECT_EQ(cx.CoverageCount, 3);
  EXPECT_EQ(cx.PersonTable->persons[2].coverage, 2);
  EXPECT_EQ(cx.PersonTable->persons[3].coverage, 3);
  // Changes from year to year of the faces 100000, 100000, 150000 and 120000: the first in full,
  // then none, up 50000 and down 30000.
  const double faces[] = {100000, 0, 50000, -30000};
  for (int y = 1; y <= 4; ++y) EXPECT_EQ(cx.RequestedFace[2][y], faces[y - 1]) << y;
  EXPECT_EQ(cx.ScheduledFace[2][3], 50000);
  // The temporary extra is added to the flat one before the cap: 998 + 5 = 1003 becomes 999.9. In
  // year 3 the temporary extra is 0 and the 998 stands.
  EXPECT_EQ(cx.CoverageFlatExtra[2][1], 999.9) << "capped";
  EXPECT_EQ(cx.CoverageFlatExtra[2][3], 998.0);
  EXPECT_TRUE(cx.RatingPresent);
  // The input kind 7 is taken as 2, while the adult's kind 1 is kept.
  EXPECT_EQ(cx.CoverageRateKind[2], 2);
  EXPECT_EQ(cx.CoverageIssueAge[2], 12);
  EXPECT_TRUE(cx.RatesSwitchAtAdultAge[2]);
  EXPECT_EQ(cx.RateSwitchAge, 18);
  EXPECT_EQ(cx.SmokerKey[2], 1);
  EXPECT_EQ(cx.ClassKey[2], 5);
  EXPECT_EQ(cx.SexKey[2], 2);
  // The four rated years raise the issue age to 54; the insured age keeps the real 50.
  EXPECT_EQ(cx.CoverageIssueAge[3], 54);
  EXPECT_EQ(cx.InsuredAge[3], 50);
  EXPECT_EQ(cx.CoverageRateKind[3], 1);
  EXPECT_EQ(cx.CoverageTermYears[3], 10);
  EXPECT_EQ(cx.CoverageTaxRecord[2], 1);
  EXPECT_EQ(cx.CoverageTaxRecord[1], 3) << "coverage 1's tax record comes after the others'";
}

TEST_F(InputTest, ProposalFieldsAndTheirRules) {
  // Rule 1 uses the percentage, turned into a share and held between 0 and 1. Rule 2 ignores both
  // inputs. Rule 3 uses the amount, with a negative one taken as 0. The unknown rule 7 becomes
  // rule 3 with the amount 100, whatever amount was given.
  struct Case {
    INT rule;
    double percent, amount;
    INT ruleAfter;
    double percentAfter, amountAfter;
  } const limits[] = {
      {1, 50, 0, 1, 0.5, 0}, {1, -5, 0, 1, 0.0, 0}, {1, 150, 0, 1, 1.0, 0}, {2, 50, 900, 2, 1.0, 0},
      {3, 0, 900, 3, 1.0, 900}, {3, 0, -4, 3, 1.0, 0}, {7, 0, 900, 3, 1.0, 100},  // the minimum lump sum
  };
  for (const Case& c : limits) {
    Store st;
    SingleLifePolicy(st);
    SERFIO_PutInteger(st.Proposal(), kw::kPremiumLimitRule, c.rule);
    SERFIO_PutRealNum(st.Proposal(), kw::kPremiumLimitPercent, c.percent);
    SERFIO_PutRealNum(st.Proposal(), kw::kPremiumLimitAmount, c.amount);
    SERFIO_PutInteger(st.Proposal(), kw::kProposalYear394, 70);
    SERFIO_PutInteger(st.Proposal(), kw::kCoiRateKind, 3);
    SERFIO_PutInteger(st.Proposal(), kw::kCoiTermYears, 41);
    const UlContext& cx = Decode(st);
    EXPECT_EQ(cx.PremiumLimitRule, c.ruleAfter) << c.rule;
    EXPECT_DOUBLE_EQ(cx.PremiumLimitPercent, c.percentAfter) << c.rule << " " << c.percent;
    EXPECT_EQ(cx.PremiumLimitAmount, c.amountAfter) << c.rule << " " << c.amount;
    EXPECT_EQ(cx.ProposalYear394, 101) << "beyond the 55 years to maturity";
    EXPECT_EQ(cx.CoverageRateKind[1], 3);
    EXPECT_EQ(cx.CoverageTermYears[1], 0) << "a switch after age 85";
  }
  Store st;
  SingleLifePolicy(st);
  HSCINSTANCE p = st.Proposal();
  // One year less than the 41 above: 45 + 40 = 85 is still allowed, while 45 + 41 = 86 gives 0.
  SERFIO_PutInteger(p, kw::kCoiTermYears, 40);
  SERFIO_PutInteger(p, kw::kMarkedYears, 70);
  SERFIO_PutInteger(p, kw::kConcept, 9);
  SERFIO_PutInteger(p, kw::kLoanRepaymentAge, 65);
  SERFIO_PutInteger(p, kw::kReportValueCount, 2);
  SERFIO_PutInteger(p, kw::kReportValues, 5);
  SERFIO_PutInteger(p, kw::kReportValues + 1, 6);
  SERFIO_PutInteger(p, kw::kReportValues + 2, 7);
  SERFIO_PutBoolType(p, kw::kChargesEnd, 1);
  SERFIO_PutInteger(p, kw::kChargesEndYear, 12);
  SERFIO_PutBoolType(p, kw::kReducedMinimum, 1);
  SERFIO_PutInteger(p, kw::kReducedMinimumValue, 3);
  const UlContext& cx = Decode(st);
  EXPECT_EQ(cx.CoverageTermYears[1], 40);
  // The 70 years asked for are cut to the 55 from the policy date to maturity.
  EXPECT_EQ(cx.MarkedYearCount, 55);
  EXPECT_EQ(cx.LastMarkedLateYear, 55);
  EXPECT_EQ(cx.FirstLapseYear, 101);
  EXPECT_TRUE(cx.TwoPass);
  // The year comes from the repayment age: 65 less the insured's 45.
  EXPECT_EQ(cx.LoanStartYear, 20);
  EXPECT_EQ(cx.LoanEndYear, 100);
  EXPECT_EQ(cx.ReportValues[1], 5);
  EXPECT_EQ(cx.ReportValues[2], 6);
  EXPECT_EQ(cx.ReportValues[3], 0) << "beyond the count";
  EXPECT_TRUE(cx.ChargesEndOn);
  EXPECT_EQ(cx.ChargesEndYear, 12);
  EXPECT_EQ(cx.MinimumFace, cx.ReducedMinimumFace);
  EXPECT_EQ(cx.ReducedMinimumValue, 3);
  EXPECT_EQ(cx.SurrenderChargeYears, 9) << "not head office: the rate file's";
  EXPECT_EQ(cx.DesignatedCoverage, 1);
}

TEST_F(InputTest, TheLoanBlockIsReadOnlyWhenLoansAreZiruruvited) {
  Store st;
  SingleLifePolicy(st);
  HSCINSTANCE p = st.Proposal();
  SERFIO_PutRealNum(p, kw::kLoanRateA, 0.10);
  HVector codes = SERFIO_GetVector(p, kw::kLoanCodes);
  HVector requests = SERFIO_GetVector(p, kw::kLoanRequests);
  HVector tiers = SERFIO_GetVector(p, kw::kLoanTiers);
  for (INT i = 0; i <= 10; ++i) {
    VecLLSetValI(codes, i, i < 5 ? 1 : 2);
    VecLLSetValI(requests, i, i < 5 ? 0 : 25000.5);
  }
  VecLLSetValI(tiers, 0, 0);
  VecLLSetValI(tiers, 1, 1);
  // Both references name the same context, as the product code does not change, so the values
  // without loans must be checked before the second decode.
  const UlContext& off = Decode(st);
  EXPECT_FALSE(off.LoansZiruruvited);
  EXPECT_EQ(off.LoanRateA, 0.0);
  EXPECT_EQ(off.LoanRequest[6], 0.0);
  SERFIO_PutBoolType(p, kw::kLoansIllustrated, 1);
  const UlContext& on = Decode(st);
  EXPECT_TRUE(on.LoansZiruruvited);
  EXPECT_DOUBLE_EQ(on.LoanRateA, 0.10);
  // The monthly rate compounds to the yearly one: the twelfth root of 1.10, less 1, is 0.00797414,
  // where a plain division by 12 would give 0.00833.
  EXPECT_NEAR(on.LoanRateAMonthly, 0.00797414, 1e-8);
  EXPECT_EQ(on.LoanCode[4], 1);
  EXPECT_EQ(on.LoanCode[5], 2);
  EXPECT_EQ(on.LoanRequest[6], 25000.5);
  EXPECT_FALSE(on.LoanTier[0].flag);
  EXPECT_TRUE(on.LoanTier[1].flag);
}

}  // namespace
