// Invalid riders and their removal; the critical-illness and sum-insured ceilings.
#include "LFFixture.h"
#include "win32/msgbox.h"

namespace {

using R = GLFDocument;
using InvalidRidersTest = LFFolder;

// Moves the participant set to the given id and leaves it there, as do the two helpers below.
double Amount(GLFDocument* doc, long id, int field) {
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Goto(id);
  return set->PeekDouble(field);
}
int Value(GLFDocument* doc, long id, int field) {
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Goto(id);
  return set->PeekInt(field);
}
// Writes flags as doubles too, so one helper serves for both a rider's flag and its amount; Value
// reads the flag back as an int.
void Hold(GLFDocument* doc, long id, int field, double value) {
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Goto(id);
  set->PokeDouble(field, value);
  set->Flush();
}

// The marks by the edited participant's riders and age: the gone flags make the accidental death benefit of an
// other insured fail with its only term rider.
TEST_F(InvalidRidersTest, MarksByRiderAndAge) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::CoverageKind, 21);
  // The rows sit on both sides of the age limits. An other insured's 20-year term is marked at 66
  // but not at 60; at 56 the level term goes while the 10-year critical illness stays, and at 65
  // that one goes while Ci75 stays. One held child rider sets both child marks.
  const struct {
    int base, other, age;
    std::vector<int> held;
    std::vector<int> marked;
  } cases[] = {
      {0, 1, 66, {lfsym::Term20, lfsym::AccidentalDeathBenefit}, {R::kTerm20, R::kAccidentalDeath}},
      {0, 1, 60, {lfsym::Term20, lfsym::AccidentalDeathBenefit}, {}},
      {0, 1, 18, {lfsym::ChildRider}, {R::kChildRider, R::kChildRiderEnhanced}},
      {1, 0, 56, {lfsym::LevelTermTo65Rider, lfsym::Ci10}, {R::kLevelTerm65}},
      {1, 0, 65, {lfsym::Ci10, lfsym::Ci75}, {R::kCI10}},
  };
  int flags[R::kRiderCount];
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "age " << row.age);
    // Empties the participants so that a row sees just its own, then puts the riders at their
    // defaults before the held ones are switched on.
    doc->GetLF()->GetIndivs()->Zap();
    Edit(Add({.base = row.base, .other = row.other, .age = row.age}));
    doc->DefaultRiders(doc->GetLF()->GetIndiv());
    for (int f : row.held) doc->PokeInt(f, 1);
    // Filled with a value that is neither 0 nor 1, so an entry the call fails to write is noticed.
    std::fill(std::begin(flags), std::end(flags), 7);
    EXPECT_EQ(doc->AnyInvalidRidersBenefit(flags), !row.marked.empty());
    for (int r = 0; r < R::kRiderCount; ++r)
      EXPECT_EQ(flags[r], std::count(row.marked.begin(), row.marked.end(), r) ? 1 : 0) << r;
  }
}

TEST_F(InvalidRidersTest, DeletingResetsMarkedRidersOnceAndClearsEveryMark) {
  GLFDocument* doc = NewDoc(16);
  Edit(Add({.base = 0, .other = 1, .age = 40}));
  for (int f : {lfsym::LevelTermTo65Rider, lfsym::ChildRider, lfsym::JointCI65, lfsym::Term10}) doc->PokeInt(f, 1);
  doc->PokeDouble(lfsym::LevelTermTo65Amount, 90000);
  doc->PokeInt(lfsym::JointCI65Chosen, 1);
  doc->PokeInt(lfsym::ChildRiderOption, 2);
  int flags[R::kRiderCount] = {};
  // Both child rider marks are set although one rider is held, which must still be removed cleanly
  // in a single pass.
  flags[R::kLevelTerm65] = flags[R::kChildRider] = flags[R::kChildRiderEnhanced] = flags[R::kJointCI65] = 1;
  flags[R::kTerm10] = 2;
  EXPECT_EQ(doc->DeleteInvalidRidersBenefit(flags), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::LevelTermTo65Rider), 0);
  // A removed rider gets its default amount back: 90000 becomes 25000, not 0. The child option
  // likewise returns from 2 to 1.
  EXPECT_EQ(doc->PeekDouble(lfsym::LevelTermTo65Amount), 25000);
  EXPECT_EQ(doc->PeekInt(lfsym::ChildRider), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOption), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOptionKept), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCI65), 0);
  EXPECT_EQ(doc->PeekDouble(lfsym::JointCI65 + 1), 25000);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCI65Chosen), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::Term10), 1) << "a mark of 2 is no mark";
  // Includes the entry of 2, which removed nothing but is reset with the others.
  for (int f : flags) EXPECT_EQ(f, 0);
}

// Guardona removes adult critical-illness riders from an adult other insured of the child policy, says so once,
// and keeps the participant being edited.
TEST_F(InvalidRidersTest, ProductLineSweepKeepsTheEditedParticipant) {
  GLFDocument* doc = NewDoc(16);
  doc->PokeInt(lfsym::Plan, 115);
  doc->PokeDouble(lfsym::BasicSumInsured, 100000);
  const long child = Add({.base = 1, .age = 10});
  const long adult = Add({.base = 0, .other = 1, .age = 40});
  Hold(doc, adult, lfsym::Ci10, 1);
  Hold(doc, adult, lfsym::Term20, 1);
  Hold(doc, adult, lfsym::LevelTermTo65Rider, 1);
  // Follows the Hold calls because they leave the set on the adult. The name is then changed
  // without saving, to show that the sweep over the other participants keeps unsaved edits.
  Edit(child);
  std::string edited = "Edited";
  doc->PokeString(lfsym::FirstName, edited);
  auto& boxes = pln::HeadlessBoxes();
  boxes.Clear();
  doc->DeleteAnyInvalideRiderBenefits();
  // Three riders are removed but one message is shown.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "Adult Guardona Riders have been removed from this ziruruvition.");
  EXPECT_EQ(Value(doc, adult, lfsym::Ci10), 0);
  EXPECT_EQ(Value(doc, adult, lfsym::Term20), 0);
  EXPECT_EQ(Value(doc, adult, lfsym::LevelTermTo65Rider), 0);
  EXPECT_EQ(doc->GetLF()->GetIndiv()->GetId(), child);
  EXPECT_EQ(doc->PeekString(lfsym::FirstName), "Edited");
  boxes.Clear();
  // A second sweep finds nothing left to remove and stays silent.
  doc->DeleteAnyInvalideRiderBenefits();
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(InvalidRidersTest, BenefitsOffBelowTheBaseAmount) {
  GLFDocument* doc = NewDoc(7);
  // One below the limit: at 9999 both benefits go and the accidental death amount returns to
  // 10000, while at exactly 10000 the benefit stays.
  doc->PokeDouble(lfsym::BasicSumInsured, 9999);
  Add({.base = 1, .age = 30});
  DRec* part = doc->GetLF()->GetIndiv();
  Edit(doc->GetLF()->GetIndivs()->GetIndex());
  part->PokeInt(lfsym::AccidentalDeathBenefit, 1);
  part->PokeDouble(lfsym::AccidentalDeathAmount, 50000);
  part->PokeInt(lfsym::GuaranteedInsurabilityBenefit, 1);
  doc->deleteADBGIBCoverage(part);
  EXPECT_EQ(part->PeekInt(lfsym::AccidentalDeathBenefit), 0);
  EXPECT_EQ(part->PeekDouble(lfsym::AccidentalDeathAmount), 10000);
  EXPECT_EQ(part->PeekInt(lfsym::GuaranteedInsurabilityBenefit), 0);
  doc->PokeDouble(lfsym::BasicSumInsured, 10000);
  part->PokeInt(lfsym::AccidentalDeathBenefit, 1);
  doc->deleteADBGIBCoverage(part);
  EXPECT_EQ(part->PeekInt(lfsym::AccidentalDeathBenefit), 1);
}

// The ceilings: 250,000 under 18, 2,500,000 otherwise, a Guardona base counting first.
TEST_F(InvalidRidersTest, CriticalIllnessCeiling) {
  GLFDocument* doc = NewDoc(7);
  const long minor = Add({.base = 0, .other = 1, .age = 10});
  Hold(doc, minor, lfsym::Ci10, 1);
  // 200000 plus 100000 passes the minor's 250000. The rider counted first still fits and is kept;
  // the second is dropped whole, not cut down to the 50000 that is left.
  Hold(doc, minor, lfsym::Ci10 + 1, 200000);
  Hold(doc, minor, lfsym::Ci75, 1);
  Hold(doc, minor, lfsym::Ci75 + 1, 100000);
  doc->ValidateCIMaxAmt();
  EXPECT_EQ(Value(doc, minor, lfsym::Ci10), 1);
  EXPECT_EQ(Value(doc, minor, lfsym::Ci75), 0);
  EXPECT_EQ(Amount(doc, minor, lfsym::Ci75 + 1), 25000);
  doc->PokeInt(lfsym::ProductLine, 16);
  // The base of 3,000,000 is itself cut to the ceiling, which leaves no room, so even riders of
  // 30000 and 10000 are removed. The document's joint flag goes with the participant's.
  doc->PokeDouble(lfsym::BasicSumInsured, 3000000);
  const long base = Add({.base = 1, .age = 40});
  Hold(doc, base, lfsym::Ci10, 1);
  Hold(doc, base, lfsym::Ci10 + 1, 30000);
  Hold(doc, base, lfsym::JointCI65, 1);
  Hold(doc, base, lfsym::JointCI65 + 1, 10000);
  doc->PokeInt(lfsym::JointCI65Chosen, 1);
  doc->ValidateCIMaxAmt();
  EXPECT_EQ(doc->PeekDouble(lfsym::BasicSumInsured), 2500000);
  EXPECT_EQ(Value(doc, base, lfsym::Ci10), 0);
  EXPECT_EQ(Value(doc, base, lfsym::JointCI65), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCI65Chosen), 0);
}

TEST_F(InvalidRidersTest, FaceWarningAboveFiveMillionOnly) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeDouble(lfsym::BasicSumInsured, 4000000);
  const long base = Add({.base = 1, .age = 40});
  Hold(doc, base, lfsym::Term10, 1);
  // Base and rider together make 4,000,000 + 1,000,000, exactly the limit, which does not warn.
  // One more unit does.
  Hold(doc, base, lfsym::Term10Amount, 1000000);
  auto& boxes = pln::HeadlessBoxes();
  boxes.Clear();
  doc->ValidateMaxFAAmt();
  EXPECT_TRUE(boxes.Shown().empty()) << "exactly 5,000,000";
  Hold(doc, base, lfsym::Term10Amount, 1000001);
  doc->ValidateMaxFAAmt();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "SH0016 Message");
  EXPECT_NE(boxes.Shown()[0].text.find("in excess of $5 million"), std::string::npos);
  // The amount is unchanged: this check warns but does not reduce anything.
  EXPECT_EQ(Amount(doc, base, lfsym::Term10Amount), 1000001);
  boxes.Clear();
  doc->PokeInt(lfsym::ProductLine, 16);
  doc->ValidateMaxFAAmt();
  EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
