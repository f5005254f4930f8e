
/*
 * Drives GULDocument through its public queries and updates on a fresh proposal and checks the
 * answers against the participants, premium, fund and rating rows that the tests fill in. Two
 * fixtures share the pattern of creating a document and its proposal record before any set is
 * touched. People also swaps the calculation entry points for fakes that log each call as text, so
 * a test can compare both the result and the exact sequence of calls. Rows leaves those entry
 * points alone and covers grids, stored blocks, the text dump and record copying. Sets work by
 * current row, so the order of GoTop, Skip, Poke and Flush matters throughout.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <fstream>
#include <sstream>

#include "allsym.h"
#include "alltc.h"
#include "ClipBuffer.h"
#include "ULFixture.h"
#include "ulsym.h"
#include "ultc.h"
#include "Values.h"

namespace {

// A calchub that records its calls.
std::vector<std::string> g_calls;
// Only the address of this variable is used: it serves as a non-null handle, and the other fakes
// ignore the handle they get.
int g_handle;
void* FakeInitialize(const char* path, int multi, int paidUp) {
  // Building a string from a null path would be undefined behaviour, so the code under test has to
  // pass a real string, even if empty.
  g_calls.push_back("init '" + std::string(path) + "' " + std::to_string(multi) + " " + std::to_string(paidUp));
  return &g_handle;
}
int FakeInitInsureds(void*, int n) {
  g_calls.push_back("count " + std::to_string(n));
  return 1;
}
// Logs index, age, rated years, sex and risk in that order; "add 0 50 5 1 2" is insured 0, aged
// 50, rated up 5 years, sex 1, risk 2.
int FakeAddInsured(void*, int i, int age, int rated, int sex, int risk) {
  g_calls.push_back("add " + std::to_string(i) + " " + std::to_string(age) + " " + std::to_string(rated) + " " +
                    std::to_string(sex) + " " + std::to_string(risk));
  return 1;
}
int FakeCalculate(void*, int method, int rounding, const void*) {
  g_calls.push_back("calculate " + std::to_string(method) + " " + std::to_string(rounding));
  // A fixed answer that depends on no input, so a test that sees 47 knows the result of this call
  // was handed through unchanged.
  return 47;
}
void FakeDeinitialize(void*) { g_calls.push_back("done"); }
// The document is given the address of this table and not a copy made here, so it has static
// storage and outlives every test. The initializers are positional and must follow the member
// order of GULEqaCalls.
const GULEqaCalls kFake = {FakeInitialize, FakeInitInsureds, FakeAddInsured, FakeCalculate, FakeDeinitialize};

// Fixture for the participant tests. Its fakes are installed through a static setter, so they are
// shared state that TearDown has to undo for the tests that follow.
class People : public ULFolder {
 protected:
  void SetUp() override {
    doc_ = std::make_unique<GULDocument>(nullptr, Session());
    // A fatal failure here leaves SetUp and GoogleTest then skips the test body, so no test runs
    // with p_ still null.
    ASSERT_TRUE(doc_->CreateProposalRec());
    // Borrowed from the document's record: p_ is valid only as long as doc_ and that record are,
    // and must not be deleted.
    p_ = doc_->GetUL()->GetIndivs();
    // Ages are counted from the proposal's effective date and not from the system clock. today_ is
    // read once, so Aged() keeps using the old date if a test later pokes another EffectiveDate.
    today_ = static_cast<LONG>(doc_->PeekJulian(ulsym::EffectiveDate));
    // The log is global and would otherwise still hold the calls of the previous test.
    g_calls.clear();
    GULDocument::SetEqaCalls(&kFake);
  }
  void TearDown() override { GULDocument::SetEqaCalls(nullptr); }
  long Aged(int age) const { return BirthAt(age, today_); }
  // Gives the current participant a rating row of the coverage.
  void Rate(int coverage, int chosen, int years) {
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    // Creates the row keyed by the coverage and makes it current, so it must come before the
    // pokes. The row is flushed before CopyTo stores the set in the participant's Ratings block,
    // and p_ must already stand on the right participant.
    doc_->AssignID(&ratings, coverage);
    ratings.PokeInt(ulsym::RatedAgeAdjustmentChosen, chosen);
    ratings.PokeInt(ulsym::RatedAgeAdjustment, years);
    ratings.Flush();
    doc_->CopyTo(&ratings, p_, ulsym::Ratings);
  }

  std::unique_ptr<GULDocument> doc_;
  DRecSet* p_ = nullptr;
  LONG today_ = 0;
};

// With no participants the yes/no queries say false, the counts 0, and age and risk class -1. With
// participants, each query may walk the set but has to put the current row back, which the last
// two checks confirm.
TEST_F(People, AnEmptySetAnswersNothingAndScansKeepThePosition) {
  EXPECT_EQ(doc_->HowManyBaseInsureds(), 0);
  EXPECT_EQ(doc_->CountPersons(GULDocument::kAny, false, false), 0);
  EXPECT_FALSE(doc_->OwnerHasBeenEstablished());
  EXPECT_FALSE(doc_->BaseInsuredHasBeenEstablished());
  EXPECT_FALSE(doc_->OwnerIsAnInsured());
  EXPECT_EQ(doc_->GetRiskClass(0), -1);
  EXPECT_EQ(doc_->GetJulianFieldFromBase(ulsym::BirthDate), 0);
  EXPECT_EQ(doc_->GetAgeBaseInsured(), -1);
  // The three flags are base insured, other insured and owner, in that order. So the first person
  // is the base insured, the second an other insured who is also the owner, and the third only an
  // other insured.
  AddPerson(p_, 1, 0, 0, Aged(40));
  AddPerson(p_, 0, 1, 1, Aged(10));
  AddPerson(p_, 0, 1, 0, Aged(45));
  ASSERT_TRUE(p_->GoTop());
  ASSERT_TRUE(p_->Skip(1));
  const long second = p_->GetIndex();
  EXPECT_EQ(doc_->CountPersons(GULDocument::kOtherInsured, true, false), 1);
  EXPECT_EQ(doc_->CountPersons(GULDocument::kOtherInsured, false, true), 1);
  EXPECT_EQ(doc_->CountPersons(GULDocument::kOtherInsured, true, true), 2);
  EXPECT_EQ(doc_->CountPersons(GULDocument::kOtherInsured, false, false), 2);
  EXPECT_EQ(doc_->CountPersons(GULDocument::kCompany, true, true), 0);
  EXPECT_TRUE(doc_->OwnerHasBeenEstablished());
  EXPECT_TRUE(doc_->OwnerIsAnInsured());
  // The second participant is the sole owner, so leaving that row out leaves no owner.
  EXPECT_FALSE(doc_->OwnerOtherThanUsEstablished(second));
  EXPECT_EQ(doc_->GetOwnerAge(), 10);
  EXPECT_EQ(doc_->GetAgeBaseInsured(), 40);
  EXPECT_EQ(doc_->GetAge(second), 10);
  EXPECT_EQ(doc_->GetRiskClass(second), 5);
  EXPECT_EQ(p_->GetIndex(), second);
  EXPECT_EQ(p_->PeekJulian(ulsym::BirthDate), TJulian(Aged(10)));
}

// Products 21, 22 and 23 each have their own limits and scenario, while 7 shows the fallback for
// another code: one insured exactly, yet the joint scenario.
TEST_F(People, InsuredCountsByProduct) {
  struct Case {
    int product, min, max;
    GULDocument::WhichScenario scenario;
  };
  for (const Case& c : {Case{21, 1, 1, GULDocument::kSingleLife}, Case{22, 2, 2, GULDocument::kJoint},
                        Case{23, 2, 5, GULDocument::kMultiLife}, Case{7, 1, 1, GULDocument::kJoint}}) {
    doc_->PokeInt(ulsym::ProductCode, c.product);
    EXPECT_EQ(doc_->GetMinNumberOfInsureds(), c.min);
    EXPECT_EQ(doc_->GetMaxNumberOfInsureds(), c.max);
    EXPECT_EQ(doc_->GetScenarioType(), c.scenario);
  }
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  for (int i = 0; i < 3; ++i) AddPerson(p_, 1, 0, 0, Aged(40));
  // Three base insureds already exceed the multi-life minimum of 2, but nobody is the owner yet.
  // The participant added below is an owner and not an insured, and that alone turns the answer to
  // true; the three insureds stay under the maximum of 5.
  EXPECT_FALSE(doc_->SufficientInsuredsEntered());
  EXPECT_FALSE(doc_->MaximumInsuredsEntered());
  AddPerson(p_, 0, 0, 1, Aged(50));
  EXPECT_TRUE(doc_->SufficientInsuredsEntered());
  EXPECT_FALSE(doc_->MaximumInsuredsEntered());
  // A free-standing record, outside the document's set. The company type wins even with the base
  // insured flag set, and a person without that flag counts as an other insured although
  // OtherInsured was never set here.
  DRec company(LoadSymTable("ULINDIV"), nullptr, 0);
  company.PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Company);
  company.PokeInt(ulsym::BaseInsured, 1);
  EXPECT_EQ(doc_->GetClientType(&company), GULDocument::kCompany);
  company.PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
  company.PokeInt(ulsym::BaseInsured, 0);
  EXPECT_EQ(doc_->GetClientType(&company), GULDocument::kOtherInsured);
}

// Once the cache is on, the first answer is kept: adding a base insured does not refresh it, so
// the second query still says false. Code that changes participants while the cache is enabled
// must expect stale answers until DisableCache.
TEST_F(People, TheCacheAnswersTheSameUntilDisabled) {
  doc_->EnableCache();
  EXPECT_FALSE(doc_->BaseInsuredHasBeenEstablished());
  AddPerson(p_, 1, 0, 0, Aged(40));
  EXPECT_FALSE(doc_->BaseInsuredHasBeenEstablished());
  doc_->DisableCache();
  EXPECT_TRUE(doc_->BaseInsuredHasBeenEstablished());
}

TEST_F(People, AgesNearestBirthdayAtTheEffectiveDate) {
  // Birthday 183 days before the effective date: the completed years; 184 days: one more.
  const LONG birth = DateToJulian(15, 3, 1980);
  // The 40th birthday, 15 March 2020, found by moving the birth date on by 40 years.
  const LONG birthday = AdjustJulianByModPeriods(birth, 40, 1);
  ASSERT_GT(birthday, birth);
  AddPerson(p_, 1, 0, 1, birth);
  p_->GoTop();
  const long first = p_->GetIndex();
  doc_->PokeJulian(ulsym::EffectiveDate, TJulian(birthday + 183));
  EXPECT_EQ(doc_->GetAge(first), 40);
  doc_->PokeJulian(ulsym::EffectiveDate, TJulian(birthday + 184));
  EXPECT_EQ(doc_->GetAge(first), 41);
  // Born one day later, so the same effective date is only 183 days past this person's birthday
  // and the age stays 40 while the first participant is already 41.
  AddPerson(p_, 1, 0, 0, birth + 1);
  const long second = p_->GetIndex();
  EXPECT_EQ(doc_->GetAge(second), 40);
  // No row has index 99, and an unknown index gives -1 like an empty set.
  EXPECT_EQ(doc_->GetAge(99), -1);
  // GetInsuredAge takes no index; it answers for the participant chosen through setRecID.
  doc_->setRecID(static_cast<int>(second));
  EXPECT_EQ(doc_->GetInsuredAge(), 40);
}

// Only the two base insureds go to calchub, hence "count 2" with three participants. The first
// sends 5 rated years because the adjustment is chosen, the second sends 0 because it is not. The
// last AddPerson arguments 4 and 6 arrive as risks 2 and 4.
TEST_F(People, RatedAgesAndTheJointEqualAgeThroughCalchub) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  doc_->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  AddPerson(p_, 1, 0, 1, Aged(50), 1, 4);
  AddPerson(p_, 1, 0, 0, Aged(45), 2, 6);
  AddPerson(p_, 0, 1, 0, Aged(60));
  p_->GoTop();
  // Each Rate call works on the current participant, and the Skip after it relies on CopyTo
  // leaving the set on the same row.
  Rate(101, 1, 5);
  p_->Skip(1);
  Rate(101, 0, 3);  // not chosen
  p_->Skip(1);
  Rate(113, 0, 7);
  EXPECT_EQ(doc_->GetJointEqualAge(), 47);
  const std::vector<std::string> expected = {"init '' 1 1", "count 2", "add 0 50 5 1 2", "add 1 45 0 2 4",
                                             "calculate 1 1", "done"};
  EXPECT_EQ(g_calls, expected);
  // 50 plus the chosen 5 years of the first base insured.
  EXPECT_EQ(doc_->GetRatedUpAgeBaseInsured(), 55);
  EXPECT_EQ(doc_->GetRatedAgeAdjBaseInsured(), 3);  // the last base insured decides, chosen or not
  EXPECT_EQ(doc_->OldestInsuredAgeRated(), 67);     // 60 + 7 of the other coverage
  EXPECT_EQ(doc_->GetRatedAgeAdjOtherCoverage(), 0);  // 5035 clear
}

// The express form takes two people from the document's own fields instead of the participants
// set. A full run for two lives makes six calls: init, count, two adds, calculate and done. Ages
// 17 and 81 give 99 after three calls, and a missing second birth date gives 0 after five, so the
// 47 never comes back. The session is closed with "done" in every case.
TEST_F(People, TheExpressJointEqualAge) {
  struct Case {
    int age1, age2;
    bool secondBirth;
    int answer;
    size_t calls;
  };
  for (const Case& c : {Case{17, 40, true, 99, 3}, Case{40, 81, true, 99, 3}, Case{30, 40, false, 0, 5},
                        Case{30, 40, true, 47, 6}}) {
    // SetUp clears the log once per test, not once per case, and the call counts below are per
    // case.
    g_calls.clear();
    doc_->PokeInt(ulsym::AgeEntry, 1);
    doc_->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(Aged(c.age1)));
    doc_->PokeInt(ulsym::SecondPersonsAge, c.age2);
    doc_->PokeJulian(ulsym::SecondPersonsBirthDate, c.secondBirth ? TJulian(Aged(c.age2)) : TJulian());
    EXPECT_EQ(doc_->GetJointExpressEqualAge(), c.answer) << c.age1 << " " << c.age2;
    EXPECT_EQ(g_calls.size(), c.calls) << c.age1 << " " << c.age2;
    EXPECT_EQ(g_calls.back(), "done");
  }
}

// One pass over the participants corrects several fields from the age. The 81-year-old loses both
// insured roles but stays owner, the 17-year-old's class goes from 5 to 8 and the 40-year-old's
// from 9 to 5. The current row is the same afterwards.
TEST_F(People, UpdatePartAgeBringsRolesClassesAndChildrenInStep) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  doc_->PokeInt(ulsym::Province, alltc::PROVINCES::Quebec);
  AddPerson(p_, 1, 1, 1, Aged(81));
  AddPerson(p_, 0, 0, 1, Aged(17), 1, 5);
  AddPerson(p_, 1, 0, 0, Aged(40), 1, 9);
  // The third participant's children aged 5, 12 and 19.
  DMemRecSet children(LoadSymTable("ULMULTIPLECHILD"), nullptr);
  for (int age : {5, 12, 19}) {
    children.Append();
    children.PokeJulian(ulsym::BirthDate_6584, TJulian(Aged(age)));
    children.Flush();
  }
  // The children belong to the third participant, so that row has to be current before CopyTo
  // stores them, and its index is kept to check the position after the update.
  p_->GoTop();
  p_->Skip(2);
  const long third = p_->GetIndex();
  doc_->CopyTo(&children, p_, ulsym::Children);
  doc_->UpdatePartAge();
  EXPECT_EQ(p_->GetIndex(), third);
  p_->GoTop();
  EXPECT_EQ(p_->PeekInt(ulsym::Age), 81);
  EXPECT_EQ(p_->PeekInt(ulsym::BaseInsured), 0);
  EXPECT_EQ(p_->PeekInt(ulsym::OtherInsured), 0);
  EXPECT_EQ(p_->PeekInt(ulsym::PrimaryOwner), 1);
  p_->Skip(1);
  EXPECT_EQ(p_->PeekInt(ulsym::PrimaryOwner), 0);  // 17 in Quebec
  EXPECT_EQ(p_->PeekInt(ulsym::RiskClass), 8);
  p_->Skip(1);
  EXPECT_EQ(p_->PeekInt(ulsym::RiskClass), 5);
  EXPECT_EQ(p_->PeekInt(ulsym::ChildrensRiderDuration), 16);
  doc_->SetupCIChildren();
  DRecSet* kept = doc_->GetUL()->GetCIChildren();
  // Of the children aged 5, 12 and 19 the oldest is left out. This is an assertion because the
  // reads below need both rows.
  ASSERT_EQ(kept->GetRecordCount(), 2);
  kept->GoTop();
  EXPECT_EQ(kept->PeekInt(ulsym::Age_6153), 5);
  kept->Skip(1);
  EXPECT_EQ(kept->PeekInt(ulsym::Age_6153), 12);
  // Elsewhere a 17-year-old owner stays one.
  doc_->PokeInt(ulsym::Province, alltc::PROVINCES::Manitoba);
  p_->GoTop();
  p_->Skip(1);
  // The Quebec pass has already cleared this flag, so it must be set again before the Manitoba
  // pass can show that it is kept.
  p_->PokeInt(ulsym::PrimaryOwner, 1);
  p_->Flush();
  doc_->UpdatePartAge();
  p_->GoTop();
  p_->Skip(1);
  EXPECT_EQ(p_->PeekInt(ulsym::PrimaryOwner), 1);
}

// Goes the other way from UpdatePartAge: the row starts without a birth date, and one is worked
// out from the stored age. The check is a round trip through AgeAtEffective, so it fixes the
// resulting age and not the exact day.
TEST_F(People, UpdatePartDOBGivesTheBirthDateOfTheStoredAge) {
  AddPerson(p_, 1, 0, 1, 0);
  p_->GoTop();
  p_->PokeInt(ulsym::Age, 35);
  p_->Flush();
  doc_->UpdatePartDOB();
  p_->GoTop();
  EXPECT_EQ(doc_->AgeAtEffective(static_cast<LONG>(p_->PeekJulian(ulsym::BirthDate))), 35);
}

}  // namespace

namespace {

// Fixture for rows, grids and blocks. It needs no fake calculation calls, and each test gets its
// own document and proposal record.
class Rows : public ULFolder {
 protected:
  void SetUp() override {
    doc_ = std::make_unique<GULDocument>(nullptr, Session());
    ASSERT_TRUE(doc_->CreateProposalRec());
  }
  // Rows of the premium grid: type and amount.
  void Grid(std::initializer_list<std::pair<int, double>> rows) {
    DMemRecSet* grid = doc_->GetGrid(ulsym::SelectedPremiums);
    // Each call replaces the whole grid, so rows from an earlier case cannot leak into the next.
    grid->Zap();
    for (const auto& [type, amount] : rows) {
      grid->Append();
      grid->PokeInt(ulsym::PremiumType, type);
      grid->PokeDouble(ulsym::Amount, amount);
      grid->Flush();
    }
  }
  std::unique_ptr<GULDocument> doc_;
};

TEST_F(Rows, PremiumGridQueries) {
  struct Case {
    int option, type;
    double amount;
    bool specified;
  };
  for (const Case& c : {Case{5, 0, 0.0, false}, Case{5, 0, 1.0, true}, Case{5, 2, 500.0, false},
                        Case{3, 0, 500.0, false}, Case{0, 2, 0.0, true}}) {
    Grid({{c.type, c.amount}});
    doc_->PokeInt(ulsym::PremiumOption, c.option);
    EXPECT_EQ(doc_->PremiumAmountSpecified(), c.specified) << c.option << " " << c.type << " " << c.amount;
  }
  Grid({{2, 1.0}, {0, 1.0}, {2, 1.0}});
  // The arguments are the type to count and the number of rows to step through. Types 2, 0, 2 over
  // three steps give 2 for type 2.
  doc_->CountVariablePremiumsType(2, 3);
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 2);
  doc_->CountVariablePremiumsType(0, 5);  // two steps past the last row read type 0
  // One real type 0 row plus the two steps past the end make 3. It is not 2 + 3, so each count
  // starts afresh.
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 3);
  doc_->ResetPremiumsType();
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 0);
  doc_->CountVariablePremiumsType(2, 3);
  // The same query gave 2 before the reset, so ResetPremiumsType changes the types in the rows as
  // well as zeroing the count.
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 0);
  // On empty grids the resets only zero the count.
  doc_->CountVariablePremiumsType(0, 3);
  doc_->ResetAddDepositType();
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 0);
  EXPECT_EQ(doc_->GetGrid(ulsym::AdditionalDeposits_4479)->GetRecordCount(), 0);
}

// The fund stores percentages and the result is a fraction: the smaller of 6.0 and 4.0 gives 0.04,
// in both outputs.
TEST_F(Rows, TheDefaultRateIsTheSmallerOfTheFundsTwoRates) {
  DMemRecSet* funds = doc_->GetFunds();
  funds->Append();
  funds->AssignId(77);
  funds->PokeDouble(allsym::RateOfScenario2, 6.0);
  funds->PokeDouble(allsym::HighestRate, 4.0);
  funds->Flush();
  // Starting at -1 makes an output that was never written fail the checks.
  double first = -1, second = -1;
  doc_->GetDefaultRate(77, &first, &second);
  EXPECT_DOUBLE_EQ(first, 0.04);
  EXPECT_DOUBLE_EQ(second, 0.04);
}

// AssignID adds a row per coverage, so the second call must not overwrite the first.
// PercentageExtraChoice starts at 1, unlike the fields in the loop, which start at 0.
TEST_F(Rows, AssignIdMakesAClearedRowOfTheCoverage) {
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  doc_->AssignID(&ratings, 101);
  doc_->AssignID(&ratings, 113);
  ASSERT_TRUE(ratings.Goto(101));
  EXPECT_EQ(ratings.PeekInt(ulsym::CoverageRated), 101);
  EXPECT_EQ(ratings.PeekInt(ulsym::PercentageExtraChoice), 1);
  for (int s : {ulsym::PermanentFlatExtraChosen, ulsym::SecondPermanentValueChosen, ulsym::RatedAgeAdjustmentChosen, ulsym::TemporaryFlatExtraChosen, ulsym::RatingFlag4510, ulsym::VariableExtraChosen, ulsym::MultiplierChosen, ulsym::PercentageExtraChosen, ulsym::PercentageAgeAdjustment, ulsym::PercentageExtraValue}) EXPECT_EQ(ratings.PeekInt(s), 0) << s;
  EXPECT_TRUE(ratings.Goto(113));
  EXPECT_EQ(ratings.GetRecordCount(), 2);
}

TEST_F(Rows, CopyToStoresTheWholeSetInOneBlockOfTheTargetRow) {
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  doc_->AssignID(&ratings, 101);
  ratings.PokeInt(ulsym::RatedAgeAdjustment, 6);
  ratings.Flush();
  DRecSet* p = doc_->GetUL()->GetIndivs();
  AddPerson(p, 1, 0, 1, 0);
  AddPerson(p, 1, 0, 0, 0);
  p->GoTop();
  doc_->CopyTo(&ratings, p, ulsym::Ratings);
  // Reading the block back into a second set shows that it holds complete rows and not just the
  // field that was poked.
  DBlobClipBuffer block(1, 1);
  ASSERT_TRUE(p->Request(ulsym::Ratings, block));
  block.Reset();
  DMemRecSet back(LoadSymTable("ULSUBSTD"), nullptr);
  ASSERT_TRUE(back.GetAllFromClipBuffer(block));
  ASSERT_EQ(back.GetRecordCount(), 1);
  back.GoTop();
  EXPECT_EQ(back.PeekInt(ulsym::RatedAgeAdjustment), 6);
  // An empty set empties the block.
  DMemRecSet none(LoadSymTable("ULSUBSTD"), nullptr);
  doc_->CopyToEx(&none, p, ulsym::Ratings);
  EXPECT_EQ(doc_->GetRatedAgeAdjBaseInsured(), 0);
}

// GetBlobName changes its last two arguments only where it has something to say. The starting
// values "as passed" and 7 make this visible: Ratings sets name and flag, Coverages, Participants
// and LineRecord only the name, and Children neither.
TEST_F(Rows, BlockNamesOfTheDump) {
  GULDump dump("", doc_.get(), doc_->GetUL());
  struct Case {
    int symbol;
    const char* name;
    int flag;
  };
  for (const Case& c : {Case{ulsym::Ratings, "ULSUBSTD", 1}, Case{ulsym::Coverages, "ULCOVRAG", 7}, Case{ulsym::Participants, "ULINDIV", 7},
                        Case{ulsym::LineRecord, "ULPERSON", 7}, Case{ulsym::Children, "as passed", 7}}) {
    std::string name = "as passed";
    int flag = 7;
    dump.GetBlobName(c.symbol, name, flag);
    EXPECT_EQ(name, c.name) << c.symbol;
    EXPECT_EQ(flag, c.flag) << c.symbol;
  }
}

TEST_F(Rows, TheDumpWritesTheLineRecordTheSetsAndTheCalculationRecord) {
  DRecSet* p = doc_->GetUL()->GetIndivs();
  AddPerson(p, 1, 0, 1, 0);
  p->GoTop();
  p->PokeString(ulsym::LastName, "Bouchard");
  p->Flush();
  const std::string file = path_ + "/dump.txt";
  GULDump dump(file.c_str(), doc_.get(), doc_->GetUL());
  ASSERT_TRUE(dump.Dump());
  // The dump object is still alive here, so Dump() itself must have written the file out
  // completely; nothing may be left for the destructor.
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const size_t line = all.find("== ULPERSON"), indivs = all.find("ULINDIV"), calc = all.find("ULICALC");
  ASSERT_NE(line, std::string::npos);
  EXPECT_LT(line, all.find("Bouchard", line));
  EXPECT_NE(indivs, std::string::npos);
  EXPECT_NE(calc, std::string::npos);
  EXPECT_NE(all.find("(4470)"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Rows, AProposalWithoutParticipantsDumpsTheLineRecordTwoEmptySetsAndTheCalculationRecord) {
  GULDump dump("", doc_.get(), doc_->GetUL());
  ASSERT_TRUE(dump.Dump());
  // The text can also be read from the object after Dump(), without going through a file.
  const std::string& all = dump.GetText();
  const size_t line = all.find("== ULPERSON"), indivs = all.find("== ULINDIV"), coverages = all.find("== ULCOVRAG"),
               calc = all.find("ULICALC");
  // These checks must come before the comparisons: npos is the largest size_t, so a missing
  // section would otherwise pass as coming last.
  ASSERT_NE(line, std::string::npos) << all;
  ASSERT_NE(indivs, std::string::npos) << all;
  ASSERT_NE(coverages, std::string::npos) << all;
  ASSERT_NE(calc, std::string::npos) << all;
  EXPECT_LT(line, indivs);
  EXPECT_LT(indivs, coverages);
  EXPECT_LT(coverages, calc);
}

// Assignment has to carry over all four parts checked here: the participants, the CI children, the
// single individual and the line record. Each gets its own content first, so a part left out would
// show up.
TEST_F(Rows, ARecordCopiesMemberByMemberAndTheIndividualsSetAnswersRequests) {
  GULRec* rec = doc_->GetUL();
  AddPerson(rec->GetIndivs(), 1, 0, 1, 0);
  rec->GetCIChildren()->Append();
  rec->GetCIChildren()->Flush();
  rec->GetIndiv()->PokeInt(ulsym::RiskClass, 6);
  rec->GetLineRec()->PokeInt(ulsym::ProductCode, 23);
  GULRec copy(nullptr);
  copy = *rec;
  EXPECT_EQ(copy.GetIndivs()->GetRecordCount(), 1);
  EXPECT_EQ(copy.GetCIChildren()->GetRecordCount(), 1);
  EXPECT_EQ(copy.GetIndiv()->PeekInt(ulsym::RiskClass), 6);
  EXPECT_EQ(copy.GetLineRec()->PeekInt(ulsym::ProductCode), 23);

  CMemRecSetIndiv set(LoadSymTable("ULINDIV"), nullptr);
  set.Append();
  set.PokeInt(ulsym::Age, 44);
  set.Flush();
  set.GoTop();
  DInt age;
  DDataManager* holder = nullptr;
  // DeepLookup turns the symbol into what Request needs, and Request fills the typed value from
  // the current row, hence the GoTop before it.
  ASSERT_TRUE(set.Request(set.DeepLookup(ulsym::Age, holder), age));
  int value = 0;
  age.Get(value);
  EXPECT_EQ(value, 44);
}

}  // namespace
