// Field availability of the life proposal: the rules by tables of proposal states, with the values they reset.
#include <vector>

#include "LFValidFixture.h"

namespace {

using AvailabilityTest = LFValidFolder;

// The accidental death and guaranteed insurability benefits by kind, age, rated age and base amount.
TEST_F(AvailabilityTest, BenefitsByAgeAndAmount) {
  GLFDocument* doc = Doc(7);
  // An answer of 0 means open, 1 greyed and 2 hidden. Rows sit either side of a limit: at 100,000
  // accidental death is greyed at 66 and open at 65, and at 65 an amount of 9,999 greys it too.
  // Two rated years grey only the insurability benefit.
  const struct {
    int base, other, owner, age, ratedYears;
    bool term;
    double amount;
    int adb, gib;
  } cases[] = {
      {1, 0, 1, 66, 0, false, 100000, 1, 1}, {1, 0, 1, 65, 0, false, 100000, 0, 1},
      {1, 0, 1, 65, 0, false, 9999, 1, 1},   {1, 0, 1, 40, 0, false, 10000, 0, 0},
      {1, 0, 1, 30, 2, false, 100000, 0, 1}, {0, 1, 0, 40, 0, false, 100000, 1, 1},
      {0, 1, 0, 40, 0, true, 100000, 0, 0},  {0, 0, 1, 40, 0, true, 100000, 1, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "base " << row.base << " age " << row.age << " amount " << row.amount);
    // Emptying the participants first keeps a row's answers from depending on those added by
    // earlier rows.
    doc->GetLF()->GetIndivs()->Zap();
    const long id = Add({.base = row.base, .other = row.other, .owner = row.owner, .age = row.age});
    if (row.ratedYears) Rate(id, 101, row.ratedYears);
    Edit(id);
    // Term20 decides the last three rows: an other insured gets both benefits only with it, while
    // an owner who is not insured is refused them even so.
    doc->PokeInt(lfsym::Term20, row.term);
    doc->PokeDouble(lfsym::BasicSumInsured, row.amount);
    EXPECT_EQ(Ask(lfsym::AccidentalDeathBenefit), row.adb);
    EXPECT_EQ(Ask(lfsym::GuaranteedInsurabilityBenefit), row.gib);
  }
}

// The base-insured box by policy type, count and whether a participant is being added.
TEST_F(AvailabilityTest, BaseInsuredBoxByPolicyTypeAndCount) {
  GLFDocument* doc = Doc(6);
  // Kind 21 has room for one base insured and kind 24 for five, so the box is greyed at 1 and at
  // 5. Editing a participant who already holds one of the places keeps it open at the full count.
  const struct {
    int kind, count;
    bool adding, editingOne;
    int answer;
  } cases[] = {
      {21, 0, true, false, 0}, {21, 1, true, false, 1}, {21, 1, false, true, 0}, {21, 1, false, false, 1},
      {24, 4, true, false, 0}, {24, 5, true, false, 1}, {24, 5, false, true, 0}, {24, 5, false, false, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << row.kind << " count " << row.count << " adding " << row.adding);
    doc->GetLF()->GetIndivs()->Zap();
    doc->PokeInt(lfsym::CoverageKind, row.kind);
    // Stays 0 when a row has no base insured; the rows that edit one have a count of at least 1,
    // so Edit never gets that 0.
    long first = 0;
    for (int i = 0; i < row.count; ++i) {
      const long id = Add({.base = 1, .age = 40});
      if (i == 0) first = id;
    }
    const long other = Add({.base = 0, .other = 0, .owner = 1, .age = 40});
    Edit(row.editingOne ? first : other);
    doc->addingParticipant = row.adding;
    doc->PokeInt(lfsym::BaseInsured, 0);
    doc->PokeInt(lfsym::Person, 1);
    EXPECT_EQ(Ask(lfsym::BaseInsured), row.answer);
  }
  doc->PokeInt(lfsym::Person, 0);
  EXPECT_EQ(Ask(lfsym::BaseInsured), 1);
}

// The rated-age box by product line, plan and age.
TEST_F(AvailabilityTest, RatedAgeBoxByProductLine) {
  GLFDocument* doc = Doc(6);
  Edit(Add({.base = 1, .owner = 1, .age = 40}));
  doc->PokeLong(lfsym::CoverageSelectedForRating, 101);
  const struct {
    int line, plan, age, percent, answer;
  } cases[] = {
      {16, 111, 40, 0, 2}, {7, 108, 40, 0, 2}, {14, 110, 40, 0, 1}, {6, 107, 43, 0, 0}, {6, 107, 44, 0, 1},
      {6, 105, 79, 0, 0},  {6, 106, 66, 0, 1}, {5, 101, 74, 0, 0},  {5, 104, 30, 0, 1}, {5, 101, 40, 1, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "line " << row.line << " plan " << row.plan << " age " << row.age);
    doc->PokeInt(lfsym::ProductLine, row.line);
    doc->PokeInt(lfsym::Plan, row.plan);
    doc->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(row.age)));
    doc->PokeInt(lfsym::PercentageExtraRating, row.percent);
    EXPECT_EQ(Ask(lfsym::RatedAgeAdjustment), row.answer);
  }
  doc->PokeInt(lfsym::ProductLine, 5);
  doc->PokeInt(lfsym::Plan, 101);
  doc->PokeLong(lfsym::CoverageSelectedForRating, 102);
  EXPECT_EQ(Ask(lfsym::RatedAgeAdjustment), 1);
}

// The joint critical-illness block: hidden unless the coverage type is 3; its choice and options cleared when
// they may not be kept.
TEST_F(AvailabilityTest, JointCriticalIllnessBlock) {
  GLFDocument* doc = Doc(16);
  Edit(Add({.base = 1, .owner = 1, .age = 40}));
  doc->PokeInt(lfsym::JointCI65Chosen, 1);
  doc->PokeInt(lfsym::ProposalField51367, 1);
  doc->PokeInt(lfsym::ProductType, 7);
  doc->PokeInt(lfsym::Product, 3);
  doc->PokeInt(lfsym::CoverageType, 2);
  for (int s : {lfsym::JointCI65Chosen, lfsym::ProposalField51361, lfsym::ProposalField51363})
    EXPECT_EQ(Ask(s), 2) << s;
  EXPECT_EQ(Ask(lfsym::ProposalField51367), 2);
  // Asking is more than a read: the rule that hides the field also stores 0 in it, so the peek has
  // to follow the question.
  EXPECT_EQ(doc->PeekInt(lfsym::ProposalField51367), 0);
  doc->PokeInt(lfsym::CoverageType, 3);
  EXPECT_EQ(Ask(lfsym::JointCI65Chosen), 1) << "one adult insured";
  EXPECT_EQ(doc->PeekInt(lfsym::JointCI65Chosen), 0);
  Add({.base = 0, .other = 1, .age = 50});
  EXPECT_EQ(Ask(lfsym::JointCI65Chosen), 0);
  EXPECT_EQ(Ask(lfsym::ProposalField51361), 1);
  // The choice drives its options: 51361 goes from greyed to open once this is 1, but the return
  // on surrender is hidden even then.
  doc->PokeInt(lfsym::JointCI65Chosen, 1);
  EXPECT_EQ(Ask(lfsym::ProposalField51361), 0);
  EXPECT_EQ(Ask(lfsym::JointCIReturnOfPremiumOnDeath), 0);
  EXPECT_EQ(Ask(lfsym::JointCIReturnOfPremiumOnSurrender), 2);
}

// The deposit details follow the deposit option; unchecking it clears 16186.
TEST_F(AvailabilityTest, DepositDetails) {
  GLFDocument* doc = Doc(5);
  doc->PokeInt(lfsym::Plan, 101);
  EXPECT_EQ(Ask(lfsym::CAFDepositChosen), 0);
  doc->PokeInt(lfsym::Plan, 109);
  EXPECT_EQ(Ask(lfsym::CAFDepositChosen), 1);
  doc->PokeInt(lfsym::CAFDepositChosen, 0);
  // This 1 contradicts the deposit being off; asking about the field greys it and drops it to 0.
  doc->PokeInt(lfsym::CAFDepositOption3, 1);
  for (int s : {lfsym::ProposalField16171, lfsym::DepositOption, lfsym::ProposalField16198, lfsym::CAFDepositYearsCountedFromIssue})
    EXPECT_EQ(Ask(s), 1) << s;
  EXPECT_EQ(Ask(lfsym::CAFDepositOption3), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::CAFDepositOption3), 0);
  doc->PokeInt(lfsym::CAFDepositChosen, 1);
  EXPECT_EQ(Ask(lfsym::CAFDepositYearsCountedFromIssue), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::CAFDepositYearsCountedFromIssue), 1);
}

// A juvenile owner who is not insured: class forced to 8 and greyed; at 16 a class of 8 becomes 5.
TEST_F(AvailabilityTest, ClassOfJuvenileOwners) {
  GLFDocument* doc = Doc(7);
  Edit(Add({.base = 0, .other = 0, .owner = 1, .age = 15, .cls = 5}));
  doc->PokeInt(lfsym::Person, 1);
  // The question must come before the peek, because the rule itself writes the class, here turning
  // 5 into 8.
  EXPECT_EQ(Ask(lfsym::Class), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::Class), 8);
  // The class still holds the 8 forced by the step before, which is what turns into 5 at 16.
  doc->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(16)));
  EXPECT_EQ(Ask(lfsym::Class), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::Class), 5);
  doc->PokeInt(lfsym::BaseInsured, 1);
  doc->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(17)));
  EXPECT_EQ(Ask(lfsym::Class), 1);
  doc->PokeJulian(lfsym::DateOfBirth, TJulian(TJulian::NoDate));
  EXPECT_EQ(Ask(lfsym::Class), 0);
}

// Term10Amount follows its switch, greyed at 0 and open at 1, while the duration and 18606 are
// expected to be hidden and greyed without any set-up of their own. A symbol that no rule names
// answers 0, so a field is open by default.
TEST_F(AvailabilityTest, FollowersFixedAnswersAndUnnamedSymbols) {
  GLFDocument* doc = Doc(7);
  Edit(Add({.base = 1, .owner = 1, .age = 40}));
  doc->PokeInt(lfsym::Term10, 0);
  EXPECT_EQ(Ask(lfsym::Term10Amount), 1);
  doc->PokeInt(lfsym::Term10, 1);
  EXPECT_EQ(Ask(lfsym::Term10Amount), 0);
  EXPECT_EQ(Ask(lfsym::CI75EnhancedDuration), 2);
  EXPECT_EQ(Ask(lfsym::ProposalField18606), 1);
  // No rule names the proposal's name.
  EXPECT_EQ(Ask(lfsym::ProposalName), 0);
  // The binary searches below need ascending order, so AvailabilitySymbols must return its list
  // sorted.
  const std::vector<int> named = lfvalid::AvailabilitySymbols();
  for (int s : {lfsym::Term10Amount, lfsym::CI75EnhancedDuration, lfsym::CAFDepositChosen, lfsym::BaseInsured})
    EXPECT_TRUE(std::binary_search(named.begin(), named.end(), s)) << s;
  EXPECT_FALSE(std::binary_search(named.begin(), named.end(), lfsym::ProposalName));
}

// Every symbol the rules name on a five-participant proposal, in well under a millisecond.
TEST_F(AvailabilityTest, EverySymbolAnswersOnAFiveParticipantProposal) {
  GLFDocument* doc = Doc(6);
  doc->PokeInt(lfsym::CoverageKind, 24);
  // The comparisons give 0 or 1: the first two participants are base insured, the other three
  // other insured, the first is also the owner, and the ages run from 30 to 50 in steps of 5.
  for (int i = 0; i < 5; ++i) Add({.base = i < 2, .other = i >= 2, .owner = i == 0, .age = 30 + 5 * i});
  Edit(doc->GetLF()->GetIndivs()->GetIndex());
  const std::vector<int> symbols = lfvalid::AvailabilitySymbols();
  std::vector<DContext> contexts;
  for (int s : symbols) contexts.push_back(v_->GetContext(s));
  int answered = 0;
  for (DContext& c : contexts) answered += c.GetSym() != nullptr;
  EXPECT_EQ(answered, static_cast<int>(symbols.size()));
  for (DContext& c : contexts) {
    // Rules may write values while answering, so an earlier question can affect a later one; only
    // the range of the answer is checked here.
    const int a = v_->AvailabilityTest(c);
    EXPECT_TRUE(a >= 0 && a <= 2) << c.GetId();
  }
}

}  // namespace
