// The conversions both ways: rating codes, coverage kinds, insured limits, sum-insured limits and the
// return-of-premium choices.
#include "SwitchFixture.h"
#include "famswitch/IEProp.h"
#include "famswitch/PNyxel.h"
#include "sharedforms/CProductValidation.h"

using namespace famswitch;

// Both helpers take the whole route of a switch: the source document is written as its own
// family's exchange text, and that text, not the document, is what the conversion reads into a new
// target.
class Switch : public SwitchFolder {
 protected:
  GLFDocument* ToLife(GULDocument* from, int type) {
    IEPropUL file;
    // EXPECT is used because ASSERT returns without a value and would not compile in a function
    // that returns a pointer. After a failure the target is still returned and the test goes on.
    EXPECT_TRUE(file.Write(from));
    GLFDocument* to = NewLF(type);
    std::string error;
    EXPECT_TRUE(PNyxel().ConvertToLife(Session(), to, type, file.Text(), error)) << error;
    return to;
  }
  GULDocument* ToUL(GLFDocument* from, int type = 4) {
    IEPropLF file;
    EXPECT_TRUE(file.Write(from));
    GULDocument* to = NewUL(type);
    std::string error;
    EXPECT_TRUE(PNyxel().ConvertToUniversalLife(to, Session(), type, file.Text(), error)) << error;
    return to;
  }
  // Gathers the rating codes of all participants in one list, in record order, without marking
  // where one participant ends and the next begins.
  static std::vector<int> LifeCodes(GLFDocument* d) {
    std::vector<int> out;
    DRecSet* set = d->GetLF()->GetIndivs();
    set->Rewind();
    while (set->Skip(1)) {
      // A new set for each participant keeps the codes of the previous one from being counted
      // again.
      DMemRecSet rs(LoadSymTable("LFSUBSTD"), nullptr);
      d->ReadRatings(set, rs);
      rs.Rewind();
      while (rs.Skip(1)) out.push_back(rs.PeekInt(lfsym::RatedCoverageCode));
    }
    return out;
  }
};

// The two families use the same numbers for different codes, so the direction matters: 114 becomes
// 104 towards life but 120 towards universal life, and 104 has a counterpart only towards
// universal life.
TEST(RatingCodes, FirstPairOfTheSourceFamily) {
  EXPECT_EQ(PNyxel::LifeCodeOf(114), 104);
  EXPECT_EQ(PNyxel::LifeCodeOf(104), std::nullopt);
  EXPECT_EQ(PNyxel::UniversalLifeCodeOf(114), 120);
  EXPECT_EQ(PNyxel::UniversalLifeCodeOf(104), 114);
  EXPECT_EQ(PNyxel::LifeCodeOf(117), 150);
}

TEST_F(Switch, RatingsWithoutACodeOfTheOtherFamilyAreDropped) {
  GULDocument* ul = NewUL();
  AddUL(ul, true, 40, {{114, 0}, {104, 0}, {101, 1}});
  GLFDocument* life = ToLife(ul, 7);
  // The 104 here comes from the source's 114. The source's own 104 has no life code and is
  // dropped, while 101 keeps its number.
  EXPECT_EQ(LifeCodes(life), (std::vector<int>{104, 101}));
  GLFDocument* back = NewLF(7);
  AddLF(back, true, 40, {114, 999});
  // Of 114 and 999 only the first has a universal-life code, so a single rating, 120, is expected
  // below.
  GULDocument* again = ToUL(back);
  DMemRecSet rs(LoadSymTable("ULSUBSTD"), nullptr);
  DRecSet* people = again->GetUL()->GetIndivs();
  ASSERT_TRUE(people->GoTop());
  DBlobClipBuffer block(1, 1);
  ASSERT_TRUE(people->Request(ulsym::Ratings, block));
  block.Reset();
  ASSERT_TRUE(rs.GetAllFromClipBuffer(block));
  EXPECT_EQ(Each(&rs, [](DRecSet& s) { return s.PeekInt(ulsym::CoverageRated); }), std::vector<int>{120});
}

TEST_F(Switch, CoverageKindAndInsuredLimitsTowardsLife) {
  struct Case {
    int productLine, ulKind;
    std::vector<int> ages;  // base insureds
    int kind;
    std::vector<int> base;  // 16001 of each participant after the switch
  };
  // The resulting kind follows the number of base insureds that remain: kind 22 gives 24 for two
  // and 21 for one. With kind 23, three insureds leave two and give 23, while ages 30 and 75 leave
  // one and give 21.
  const Case cases[] = {
      {6, 22, {30, 30}, 24, {1, 1}},
      {6, 22, {30}, 21, {1}},
      {7, 23, {30, 30, 30}, 23, {1, 1, 0}},
      {7, 23, {30}, 21, {1}},
      {7, 23, {30, 75}, 21, {1, 0}},  // over 70 for product line 7
  };
  for (const Case& c : cases) {
    GULDocument* ul = NewUL();
    ul->PokeInt(ulsym::ProductCode, c.ulKind);
    for (int age : c.ages) AddUL(ul, true, age);
    GLFDocument* life = NewLF(7);
    // The product line must be on the target before the conversion, which is why this test does
    // not use ToLife: that helper makes its target itself and converts at once.
    life->PokeInt(lfsym::ProductLine, c.productLine);
    IEPropUL file;
    ASSERT_TRUE(file.Write(ul));
    std::string error;
    ASSERT_TRUE(PNyxel().ConvertToLife(Session(), life, 7, file.Text(), error)) << error;
    EXPECT_EQ(life->PeekInt(lfsym::CoverageKind), c.kind) << c.productLine << "/" << c.ages.size();
    // A participant over the limit stays in the set with the flag at 0, so the list is as long as
    // the ages.
    EXPECT_EQ(Each(life->GetLF()->GetIndivs(), [](DRecSet& s) { return s.PeekInt(lfsym::BaseInsured); }), c.base);
  }
}

TEST_F(Switch, WholeLifeSumInsuredWithinItsLimits) {
  double low = 0, high = 0;
  // The limits are asked for instead of written here, so the test holds if they change.
  ASSERT_TRUE(CProductValidation::getMinMaxAmount(125, low, high));
  const double inside = (low + high) / 2, outside = high * 2;
  for (double amount : {inside, outside}) {
    GULDocument* ul = NewUL();
    ul->PokeDouble(ulsym::SumInsured, amount);
    AddUL(ul, true, 40);
    GLFDocument* life = ToLife(ul, 17);
    // An amount outside the limits is replaced by the default sum insured, not cut down to the
    // nearest limit.
    EXPECT_DOUBLE_EQ(life->PeekDouble(lfsym::BasicSumInsured),
                     amount == inside ? inside : CProductValidation::getDefaultSumInsured(7));
  }
}

TEST_F(Switch, TowardsUniversalLifeKindsAndChoices) {
  GLFDocument* life = NewLF(7);
  life->PokeInt(lfsym::CoverageKind, 24);
  AddLF(life, true, 40);
  DRecSet* set = life->GetLF()->GetIndivs();
  ASSERT_TRUE(set->GoTop());
  // The four fields get different codes, so that a value carried to the wrong rider is likely to
  // show below.
  set->PokeInt(lfsym::CI10EnhancedReturnOfPremium, 106);
  set->PokeInt(lfsym::CI65EnhancedReturnOfPremium, 102);
  set->PokeInt(lfsym::CI75EnhancedReturnOfPremium, 103);
  set->PokeInt(lfsym::JointCI65ReturnOfPremium, 105);
  set->Flush();
  GULDocument* ul = ToUL(life);
  // Kind 24 goes back to 22, the reverse of the first case towards life.
  EXPECT_EQ(ul->PeekInt(ulsym::ProductCode), 22);
  EXPECT_EQ(ul->PeekInt(ulsym::ReturnOfPremiumOnDeath), 1);
  DRecSet* people = ul->GetUL()->GetIndivs();
  ASSERT_TRUE(people->GoTop());
  EXPECT_EQ(people->PeekInt(ulsym::Rider5853), 105);
  EXPECT_EQ(people->PeekInt(ulsym::ReturnOfPremiumOnDeathRider5835), 1);
  EXPECT_EQ(people->PeekInt(ulsym::Rider6653), 104);
  EXPECT_EQ(people->PeekInt(ulsym::ReturnOfPremiumOnDeathRider6651), 0);
  // 103 leaves the code as the individual map gave it (the life value itself) and the flag alone.
  EXPECT_EQ(people->PeekInt(ulsym::Rider5854), 103);
  EXPECT_EQ(people->PeekInt(ulsym::ReturnOfPremiumOnDeathRider5837), 0);
  EXPECT_EQ(people->PeekInt(ulsym::JointCriticalIllnessPlan), 105);
  EXPECT_EQ(people->PeekInt(ulsym::EnhancedWaiverAgeBand), 2);
}

TEST_F(Switch, AnUnreadableTextLeavesTheTargetAsMade) {
  GLFDocument* life = NewLF(7);
  AddLF(life, true, 40);
  std::string error;
  // The first line is a valid universal-life heading, so it is the line after it that makes the
  // text unreadable.
  EXPECT_FALSE(PNyxel().ConvertToLife(Session(), life, 7, "UL // 33.00   // 1\rgarbage", error));
  EXPECT_FALSE(error.empty());
  // A conversion that emptied the target before it had read the text would leave 0 participants
  // here.
  EXPECT_EQ(life->GetLF()->GetIndivs()->GetRecordCount(), 1);
}
