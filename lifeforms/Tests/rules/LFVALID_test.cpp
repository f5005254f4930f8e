// The life validator's frame and its list rules, each rule by a table of (proposal state, candidate) cases.
#include <vector>

#include "LFValidFixture.h"
#include "win32/msgbox.h"

namespace {

using ValidatorTest = LFValidFolder;

TEST_F(ValidatorTest, RegistersTheDocumentForItsLife) {
  GLFDocument* doc = Doc();
  doc->PokeInt(lfsym::Plan, 109);
  EXPECT_EQ(v_->PeekInt(lfsym::Plan), 109);
  EXPECT_EQ(v_->GetDocument(), doc);
  // The fixture's validator is released before another one is made, so the next read cannot be
  // answered through it.
  v_.reset();
  GLFValidator alone(nullptr);
  // A validator built on a null site answers 0 for a field instead of failing, and does not find
  // the 109 stored above.
  EXPECT_EQ(alone.PeekInt(lfsym::Plan), 0);
}

TEST_F(ValidatorTest, RatingAvailabilityByClassAndLine) {
  for (int cls = 1; cls <= 8; ++cls)
    for (int line : {5, 6, 7, 14, 16, 17}) {
      const bool refused = (cls == 3 || cls == 4 || cls == 6) && line == 7;
      EXPECT_EQ(GLFValidator::IsRatingAvailable(cls, line), !refused) << cls << " " << line;
    }
}

TEST_F(ValidatorTest, CoverageTypeList) {
  Doc();
  // The lists are compared as vectors, so order counts as well as content. Within 0 to 30 the
  // values left out are 0 to 8, 10, 11, 18, 19, 22 and 23.
  EXPECT_EQ(Offered(lfsym::CoverageType, 0, 30), Range(24, 30, {9, 12, 13, 14, 15, 16, 17, 20, 21}));
}

// The percentage extra list by the coverage selected for rating and the plan, with the term rule's correction.
TEST_F(ValidatorTest, PercentageExtraList) {
  GLFDocument* doc = Doc(7);
  const struct {
    int line, plan;
    long coverage;
    // Neither plan nor coverage decides alone: on plan 115, coverage 121 stops at 6 while 101 gets
    // all 16, and on plan 110, coverage 151 gets 2 to 12 while 102 gets all 16.
    std::vector<int> offered;
  } cases[] = {
      {6, 106, 102, {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16}},
      {7, 108, 101, Range(2, 12)},
      {7, 110, 151, Range(2, 12)},
      {16, 111, 101, Range(1, 6)},
      {16, 115, 121, Range(1, 6)},
      {16, 115, 101, Range(1, 16)},
      {7, 110, 102, Range(1, 16)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "line " << row.line << " plan " << row.plan << " coverage " << row.coverage);
    // All three inputs are stored again for each row, since the rows share one document and would
    // otherwise inherit values from the row before.
    doc->PokeInt(lfsym::ProductLine, row.line);
    doc->PokeInt(lfsym::Plan, row.plan);
    doc->PokeLong(lfsym::CoverageSelectedForRating, row.coverage);
    EXPECT_EQ(Offered(lfsym::PercentageExtraChoice, 1, 16), row.offered);
    // Outside 1 to 16 every rule offers the value.
    DContext c = v_->GetContext(lfsym::PercentageExtraChoice);
    EXPECT_TRUE(v_->IsTypecodeValid(c, 17));
  }
  // Under the term rule a stored 1 becomes 2 as the list fills.
  doc->PokeInt(lfsym::Plan, 108);
  // The product line is still 7 from the last row, so plan 108 with coverage 101 repeats the state
  // of the second row, whose list is 2 to 12.
  doc->PokeLong(lfsym::CoverageSelectedForRating, 101);
  DRec* rating = doc->GetLF()->GetSubstd();
  rating->PokeInt(lfsym::PercentageExtraChoice, 1);
  // The context is built directly on the rating record, so the correction can be read back from
  // that same record below.
  DContext c(rating, rating->GetSymTable()->Lookup(lfsym::PercentageExtraChoice));
  // The call is not a pure query: it refuses 1 and also overwrites the stored 1 with 2. Code that
  // only wants an answer must allow for that write.
  EXPECT_FALSE(v_->IsTypecodeValid(c, 1));
  EXPECT_EQ(rating->PeekInt(lfsym::PercentageExtraChoice), 2);
}

// A new whole-life proposal before its lives are made offers its own plan 125 (no age to refuse it by yet); a
// child insured then refuses it.
TEST_F(ValidatorTest, TheWholeLifePlanIsOfferedBeforeTheLivesAreMade) {
  GLFDocument* doc = Doc(17);
  doc->PokeInt(lfsym::CoverageKind, 21);
  EXPECT_EQ(Offered(lfsym::Plan, 125, 132), Range(125, 132));
  // One base insured aged 10 is enough to remove 125; the other seven plans stay on offer.
  Add({.base = 1, .other = 0, .owner = 1, .age = 10});
  EXPECT_EQ(Offered(lfsym::Plan, 125, 132), Range(126, 132));
}

// The class list ends at its product-line branch; class 8 by the juvenile test.
TEST_F(ValidatorTest, ClassList) {
  GLFDocument* doc = Doc(16);
  const long id = Add({.base = 0, .other = 0, .owner = 1, .age = 17});
  Edit(id);
  const struct {
    int line, province, age;
    bool owner;
    std::vector<int> offered;
  } cases[] = {
      {16, 5, 17, true, {1, 2}},        {16, 10, 17, true, {1, 2, 8}}, {16, 5, 15, true, {1, 2, 8}},
      {7, 5, 17, false, Range(3, 8)},   {7, 5, 18, false, Range(3, 7)}, {17, 5, 40, false, Range(1, 8)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "line " << row.line << " age " << row.age);
    doc->PokeInt(lfsym::ProductLine, row.line);
    doc->PokeInt(lfsym::PrimaryOwner, row.owner);
    // The two roles are kept opposite, so each row tests either an owner or a base insured, never
    // both at once.
    doc->PokeInt(lfsym::BaseInsured, !row.owner);
    doc->PokeInt(lfsym::ProvinceOfResidence, row.province);
    doc->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(row.age)));
    doc->PokeInt(lfsym::Class, 1);
    EXPECT_EQ(Offered(lfsym::Class, 1, 8), row.offered);
    EXPECT_EQ(doc->PeekInt(lfsym::Class), 1) << "the class list corrects nothing";
  }
}

TEST_F(ValidatorTest, RatingCoverageListFollowsTheParticipantsRiders) {
  GLFDocument* doc = Doc(7);
  Edit(Add({.base = 1, .owner = 1}));
  doc->PokeInt(lfsym::IBWaiver, 1);
  EXPECT_EQ(Offered(lfsym::CoverageSelectedForRating, 100, 153), (std::vector<int>{101, 104}));
  // IBWaiver stays 1 from above, yet 104 is missing from the second list now that the participant
  // is no longer the owner.
  doc->PokeInt(lfsym::PrimaryOwner, 0);
  doc->PokeInt(lfsym::ChildRider, 1);
  doc->PokeInt(lfsym::ChildRiderOption, 2);
  doc->PokeInt(lfsym::Ci65, 1);
  doc->PokeInt(lfsym::TakesTheJoint20YearTermRider, 1);
  EXPECT_EQ(Offered(lfsym::CoverageSelectedForRating, 100, 153), (std::vector<int>{101, 111, 139, 152}));
}

TEST_F(ValidatorTest, DepositOptionList) {
  GLFDocument* doc = Doc(5);
  doc->PokeInt(lfsym::ProposalField16173, 0);
  // Stored once for both listings: 4 survives the first, where all six options are offered, and is
  // replaced by 1 in the second, where only 1, 2 and 6 are.
  doc->PokeInt(lfsym::DepositOption, 4);
  EXPECT_EQ(Offered(lfsym::DepositOption, 1, 6), Range(1, 6));
  EXPECT_EQ(doc->PeekInt(lfsym::DepositOption), 4);
  doc->PokeInt(lfsym::ProposalField16173, 1);
  EXPECT_EQ(Offered(lfsym::DepositOption, 1, 6), (std::vector<int>{1, 2, 6}));
  EXPECT_EQ(doc->PeekInt(lfsym::DepositOption), 1);
}

// Plans by policy type, product line and age.
TEST_F(ValidatorTest, PlanList) {
  GLFDocument* doc = Doc(7);
  const long base = Add({.base = 1, .owner = 1, .age = 40});
  Edit(base);
  const std::vector<int> later = Range(125, 132);
  // The codes come in by value, so the helper can append to its own copy. The later plans go at
  // the end, which matches the order in which the two probed ranges are joined below.
  const auto with = [&](std::vector<int> codes, bool laterToo) {
    if (laterToo) codes.insert(codes.end(), later.begin(), later.end());
    return codes;
  };
  const struct {
    int line, kind, age;
    std::vector<int> offered;
  } cases[] = {
      {7, 21, 40, with({108, 109, 113}, true)},       {7, 21, 66, with({109, 113}, true)},
      {7, 23, 40, with({113}, true)},                 {5, 21, 35, with({101, 102, 103, 104, 113}, true)},
      {5, 21, 36, with({101, 102, 103, 113}, true)},  {14, 21, 40, {110}},
      {14, 21, 56, {}},                               {16, 21, 40, {111, 112, 114, 124}},
      {16, 21, 17, {115}},                            {17, 21, 40, later},
      {17, 21, 17, Range(126, 132)},                  {6, 24, 40, later},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "line " << row.line << " kind " << row.kind << " age " << row.age);
    doc->PokeInt(lfsym::ProductLine, row.line);
    doc->PokeInt(lfsym::CoverageKind, row.kind);
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(base);
    // The birth date and the stored nearest age are changed together, so the two do not contradict
    // each other whichever one a plan rule reads.
    set->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(row.age)));
    set->PokeInt(lfsym::AgeNearestBirthday, row.age);
    set->Flush();
    // The participant is opened for editing again only after the changed record has been flushed.
    Edit(base);
    // Two ranges are probed and joined, so codes 116 to 123 are not covered by the expected lists.
    std::vector<int> offered = Offered(lfsym::Plan, 101, 115), more = Offered(lfsym::Plan, 124, 132);
    offered.insert(offered.end(), more.begin(), more.end());
    EXPECT_EQ(offered, row.offered);
  }
}

// Plan options by plan and frequency, with the corrections they make.
TEST_F(ValidatorTest, PlanOptionList) {
  GLFDocument* doc = Doc(5);
  const struct {
    int plan, frequency, stored;
    std::vector<int> offered;
    // The value stored once the list has been filled. A refused one is replaced: 108 on plan 101
    // becomes 104, and 101 on plan 103 becomes 107, the only option there. An offered one stays,
    // as 103 does on plan 105.
    int after;
  } cases[] = {
      {101, 1, 108, Range(101, 107), 104}, {101, 2, 102, {101, 103, 104, 105, 106, 107}, 104},
      {102, 1, 107, Range(101, 106), 104}, {102, 4, 102, {101, 103, 104, 105, 106}, 104},
      {103, 1, 101, {107}, 107},           {104, 1, 101, {108}, 108},
      {105, 1, 103, Range(101, 108), 103},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "plan " << row.plan << " frequency " << row.frequency);
    doc->PokeInt(lfsym::Plan, row.plan);
    doc->PokeInt(lfsym::PremiumFrequency, row.frequency);
    // Stored afresh for each row, because the listing before may have overwritten it.
    doc->PokeInt(lfsym::PlanOption, row.stored);
    EXPECT_EQ(Offered(lfsym::PlanOption, 101, 108), row.offered);
    EXPECT_EQ(doc->PeekInt(lfsym::PlanOption), row.after);
  }
}

TEST_F(ValidatorTest, FrequencyListUnderProductLine14) {
  GLFDocument* doc = Doc(14);
  doc->PokeInt(lfsym::PremiumFrequency, 3);
  EXPECT_EQ(Offered(lfsym::PremiumFrequency, 1, 4), (std::vector<int>{1, 2, 4}));
  // The refused 3 becomes 2, not the first value on offer.
  EXPECT_EQ(doc->PeekInt(lfsym::PremiumFrequency), 2);
  doc->PokeInt(lfsym::ProductLine, 7);
  EXPECT_EQ(Offered(lfsym::PremiumFrequency, 1, 4), Range(1, 4));
}

// A validator whose fields fail by a table: the document's walk stops at the first failure, shown once.
class Failing : public GLFValidator {
 public:
  using GLFValidator::GLFValidator;
  // The ids that are to fail, and the ids tested so far in the order they were asked.
  std::vector<int> failing, asked;

 protected:
  // This replaces the field test as a whole, so no real rule runs and the outcome depends on the
  // table alone. The id is recorded before the answer, so a failing field appears in the record
  // too.
  int FieldTest(DContext& c) override {
    asked.push_back(c.GetId());
    return std::find(failing.begin(), failing.end(), c.GetId()) != failing.end() ? -3 : 0;
  }
};

TEST_F(ValidatorTest, ValidateDocumentStopsAtTheFirstFailure) {
  GLFDocument* doc = Doc(7);
  // The fixture's own validator is released before f is built on the same site.
  v_.reset();
  Failing f(site_.get());
  const DSymTable* fields = doc->GetLF()->GetSymTable();
  // The test reads the second and third fields below, so it stops here if the table is shorter.
  ASSERT_GE(fields->GetCount(), 3);
  auto& boxes = pln::HeadlessBoxes();
  boxes.Clear();
  EXPECT_TRUE(f.ValidateDocument());
  EXPECT_TRUE(boxes.Shown().empty());
  const int second = fields->GetAt(1)->GetId(), third = fields->GetAt(2)->GetId();
  // Two fields fail, so a walk that carried on past the first failure would show a second box and
  // ask for the third field.
  f.failing = {second, third};
  // The successful walk has already recorded the fields it asked for; without this the count of
  // the third below would not be 0.
  f.asked.clear();
  EXPECT_FALSE(f.ValidateDocument());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "Validation Error: field " + std::to_string(second) + " Code -3");
  EXPECT_EQ(f.asked.back(), second);
  EXPECT_EQ(std::count(f.asked.begin(), f.asked.end(), third), 0);
  // The record of boxes is reached by reference and outlives this test, so it is emptied again at
  // the end.
  boxes.Clear();
}

}  // namespace
