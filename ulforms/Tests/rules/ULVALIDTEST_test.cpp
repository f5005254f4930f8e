// The value tests of the participants and the proposal header, and their messages.
#include <stdexcept>

#include "ValidFixture.h"
#include "ulsym.h"

namespace {

// The joint equivalent age that the fake calculation reports. SetUp does not restore 40, so a
// value written by one test stays for the tests that follow it in the same process.
int g_eqa = 40;
// A fake set of calculation calls, so that a test decides the joint age itself. The first returns
// the address of g_eqa as a handle that is not null, the next two report 1, the fourth reads g_eqa
// at the moment of the call, and the last does nothing because the handle is static and needs no
// release. The entries are matched by position, so they must keep the order of the members of
// GULEqaCalls.
const GULEqaCalls kEqa = {[](const char*, int, int) -> void* { return &g_eqa; }, [](void*, int) { return 1; },
                          [](void*, int, int, int, int, int) { return 1; },
                          [](void*, int, int, const void*) { return g_eqa; }, [](void*) {}};

// Roles, mode, product and the ways of giving an age are set to 0 before each test, so that a
// limit comes from what the test itself puts.
const int kCleared[] = {ulsym::FormOfTheProposal, ulsym::ProductCode, ulsym::Company, ulsym::Person, ulsym::BaseInsured, ulsym::OtherInsured, ulsym::PrimaryOwner, ulsym::OtherOwner, ulsym::AgeByDateOfBirth, ulsym::AgeNearest, ulsym::Province, ulsym::ProductType, ulsym::AgeEntry, ulsym::RatedAgeAdjustment, ulsym::MultipleCoverage};

}  // namespace

// Fixture for the value tests. A test puts the mode, product, province and roles, sets a date or
// an age, and reads the code that Test returns: 0 passes, and the negative codes tell the kinds of
// failure apart. Message turns a symbol and a code into text, and it reads the fields again to
// choose the wording, so the fields must still be in the state the message is about.
class ULParticipant : public ULValid {
 protected:
  void SetUp() override {
    ULValid::SetUp();
    // The calls are set for the whole class GULDocument and not for one document, which is why
    // TearDown has to take them out again.
    GULDocument::SetEqaCalls(&kEqa);
    for (int s : kCleared) Put(s, 0);
    // Person, AgeByDateOfBirth and AgeNearest are in the cleared list as well, so they can be set
    // to 1 only after the loop.
    Put(ulsym::Person, 1);
    Put(ulsym::AgeByDateOfBirth, 1);
    Put(ulsym::AgeNearest, 1);
  }
  void TearDown() override {
    // Removing the calls first means that the base TearDown and later fixtures no longer reach the
    // fake.
    GULDocument::SetEqaCalls(nullptr);
    ULValid::TearDown();
  }
  void Roles(int base, int other, int owner, int otherOwner = 0) {
    // All four roles are written on each call, so no role is left from an earlier one. Leaving out
    // the last argument clears the other owner.
    Put(ulsym::BaseInsured, base);
    Put(ulsym::OtherInsured, other);
    Put(ulsym::PrimaryOwner, owner);
    Put(ulsym::OtherOwner, otherOwner);
  }
  // The stored participant being edited, of that age, with a rated age on its base coverage.
  long Edited(int base, int other, int owner, int age, int rated = 0) {
    const long id = Add(base, other, owner, age);
    // A rated age of 0 adds no rating record at all. The rating is stored before the participant
    // is selected, so that it is in place when the selection happens.
    if (rated) Rate(id, 101, 1, rated);
    Select(id);
    // These are written after Select so that they hold whatever the selection does to the fields.
    Put(ulsym::Person, 1);
    Put(ulsym::AgeByDateOfBirth, 1);
    Put(ulsym::AgeNearest, 1);
    return id;
  }
  std::string Text(int id) { return v_->MessageText(id); }
};

// A validator whose fields are all available: the tests that a greyed box would skip.
class AllAvailable : public GULValidator {
 public:
  using GULValidator::GULValidator;
  // 0 is the answer for an available field; a greyed box answers 1. With 0 for every symbol,
  // ValidationTest goes on to the value rules.
  int AvailabilityTest(DContext&) override { return 0; }
};

TEST_F(ULParticipant, RoleBoxes) {
  // With no role chosen three of the boxes fail with -5, while the other owner box passes.
  Roles(0, 0, 0);
  EXPECT_EQ(Test(ulsym::BaseInsured), -5);
  EXPECT_EQ(Test(ulsym::OtherInsured), -5);
  EXPECT_EQ(Test(ulsym::PrimaryOwner), -5);
  EXPECT_EQ(Test(ulsym::OtherOwner), 0);
  EXPECT_EQ(Message(ulsym::OtherInsured, -5), "UL0079 Participant's type(s) must be selected. Please review.");
  // The other owner role is enough to satisfy the check on the base insured box. The message is
  // built from the roles as they are now, so the same code -5 has an empty text once a role is
  // set.
  Roles(0, 0, 0, 1);
  EXPECT_EQ(Test(ulsym::BaseInsured), 0);
  EXPECT_EQ(Message(ulsym::BaseInsured, -5), "");
  // The number in the text follows the product code: 2 base insureds for 22 and 1 for 21.
  Put(ulsym::ProductCode, 22);
  Roles(1, 0, 0);
  EXPECT_EQ(Message(ulsym::PrimaryOwner, -1), "UL0107 You cannot have more than 2 Base Insureds. Please review.");
  Put(ulsym::ProductCode, 21);
  EXPECT_EQ(Message(ulsym::BaseInsured, -1), "UL0107 You cannot have more than 1 Base Insureds. Please review.");
  EXPECT_EQ(Message(ulsym::OtherOwner, -1), "UL0120 You cannot have more than 4 Other Owners. Please review.");
}

TEST_F(ULParticipant, AThirdBaseInsuredAndAFifthOtherOwner) {
  Put(ulsym::ProductCode, 22);
  // Two stored base insureds fill the limit of product 22, so the role put on the edited
  // participant makes a third.
  Add(1, 0, 1, 40);
  Add(1, 0, 0, 40);
  // This validator works on the same site as v_, so it sees the same document and fields but skips
  // the greying.
  AllAvailable v(site_.get());
  Roles(1, 0, 0);
  // The contexts come from v and not from v_, because the tests below run through v.
  DContext base = v.GetContext(ulsym::BaseInsured), other = v.GetContext(ulsym::OtherOwner);
  doc_->SetEditState({true, false, false, false, 0});
  EXPECT_EQ(v.ValidationTest(base), -1);
  // Editing a stored participant that was not a base insured counts the same way; one that was does not.
  doc_->SetEditState({false, true, true, false, 0});
  EXPECT_EQ(v.ValidationTest(base), -1);
  doc_->SetEditState({false, true, false, false, 0});
  EXPECT_EQ(v.ValidationTest(base), 0);
  // The stored participants are unchanged. The count that failed for product 22 passes for 23.
  Put(ulsym::ProductCode, 23);
  doc_->SetEditState({true, false, false, false, 0});
  EXPECT_EQ(v.ValidationTest(base), 0);
  // Other owners: the fifth fails.
  Roles(0, 0, 0, 1);
  // Three stored other owners and the edited one make four, which still passes. The role is poked
  // separately because Add takes no argument for it.
  for (int i = 0; i < 3; ++i) {
    Add(0, 0, 0, 50);
    p_->PokeInt(ulsym::OtherOwner, 1);
    p_->Flush();
  }
  EXPECT_EQ(v.ValidationTest(other), 0);
  // A fourth stored other owner makes the edited one the fifth.
  Add(0, 0, 0, 50);
  p_->PokeInt(ulsym::OtherOwner, 1);
  p_->Flush();
  EXPECT_EQ(v.ValidationTest(other), -1);
  // The two role flags of the edit state work in opposite senses. A true third flag made the base
  // insured count as an additional one and fail, while a true fourth flag keeps a stored other
  // owner from being counted again, so it passes.
  doc_->SetEditState({false, true, false, true, 0});
  EXPECT_EQ(v.ValidationTest(other), 0);
  doc_->SetEditState({false, true, false, false, 0});
  EXPECT_EQ(v.ValidationTest(other), -1);
  // Through the page's own validator the box is greyed at the limit, so the value is not tested.
  doc_->SetEditState({true, false, false, false, 0});
  EXPECT_EQ(Avail(ulsym::OtherOwner), 1);
  EXPECT_EQ(Test(ulsym::OtherOwner), 0);
}

TEST_F(ULParticipant, BlankNames) {
  // Company decides which names are required: the company name when it is 1, the first and last
  // names when it is 0.
  Put(ulsym::Company, 1);
  for (int s : {ulsym::CompanyName, ulsym::FirstName, ulsym::LastName}) {
    DContext(v_.get(), s).PokeString("");
    EXPECT_EQ(s == ulsym::CompanyName ? Test(s) : 0, s == ulsym::CompanyName ? -5 : 0);
  }
  Put(ulsym::Company, 0);
  for (int s : {ulsym::FirstName, ulsym::LastName}) {
    DContext(v_.get(), s).PokeString("");
    EXPECT_EQ(Test(s), -5) << s;
    DContext(v_.get(), s).PokeString("Kim");
    EXPECT_EQ(Test(s), 0) << s;
  }
  // A blank name of the first or second person fails with -6, where the participant's own names
  // gave -5.
  Put(ulsym::FormOfTheProposal, 3);
  Put(ulsym::ProductCode, 22);
  for (int s : {ulsym::FirstPersonsFirstName, ulsym::FirstPersonsLastName, ulsym::SecondPersonsFirstName, ulsym::SecondPersonsLastName}) {
    DContext(v_.get(), s).PokeString("");
    EXPECT_EQ(Test(s), -6) << s;
  }
  struct Row {
    int symbol, product;
    const char* text;
  };
  // The text depends on the symbol and, for the second person, on the product type: 12 and 15
  // speak of an insured, 7 and 5 of a spouse. The strings are compared letter by letter, so an
  // expected text must match the module's wording exactly.
  const Row rows[] = {{ulsym::FirstPersonsFirstName, 4, "SH0024 First Name cannot be blank. Please review."},
                      {ulsym::FirstPersonsLastName, 4, "UL0028 Last Name cannot be blank. Please review."},
                      {ulsym::SecondPersonsFirstName, 12, "UL0070 Insured First Name cannot be blank. Please review."},
                      {ulsym::SecondPersonsFirstName, 7, "UL0029 Spouse First Name cannot be blank. Please review."},
                      {ulsym::SecondPersonsLastName, 15, "UL0071 Insured Lase Name cannot be blank. Please review."},
                      {ulsym::SecondPersonsLastName, 5, "UL0030 Spouse Last Name cannot be blank. Please review."},
                      {ulsym::CompanyName, 4, "UL0049 Company Name cannot be blank. Please review."},
                      {ulsym::FirstName, 4, "UL0048 Participant First Name cannot be blank. Please review."},
                      {ulsym::LastName, 4, "UL0047 Participant Last Name cannot be blank. Please review."},
                      {ulsym::InsuredClass, 4, "UL0124 When the smoking status chosen is non-smoker, the classes allowed are 1, 2 or "
                                "3, otherwise the classes allowed are 4 or 5."},
                      {ulsym::EffectiveDate, 4, "UL0121  Effective Date must be prior to system date."}};
  for (const Row& r : rows) {
    Put(ulsym::ProductType, r.product);
    // The code is handed in directly, without a failing test before it. EffectiveDate shows that
    // the wording does not hang on the code its own test would give, which is -4.
    EXPECT_EQ(Message(r.symbol, -6), r.text) << r.symbol;
  }
}

TEST_F(ULParticipant, BirthDateOutsideTheComprehensiveMode) {
  Put(ulsym::FormOfTheProposal, 2);
  Roles(1, 0, 1);
  struct Row {
    int age, rated, expect;
  };
  // The rated age is added before the limits of 18 and 85 are applied: 80 + 6 = 86 is too old, and
  // 12 + 6 = 18 is just old enough.
  for (const Row& r : {Row{17, 0, -3}, Row{18, 0, 0}, Row{85, 0, 0}, Row{86, 0, -4}, Row{80, 6, -4}, Row{12, 6, 0}}) {
    // Emptying the participants leaves the one added by Edited as the only one in each round.
    p_->Zap();
    Edited(1, 0, 1, r.age, r.rated);
    EXPECT_EQ(Test(ulsym::BirthDate), r.expect) << r.age << " rated " << r.rated;
  }
  EXPECT_EQ(Message(ulsym::BirthDate, -3), "UL0032 Insured Age must be between 18 and 85 inclusive. Please review Age Nearest.");
  // A future date fails; no date passes.
  PutDate(ulsym::BirthDate, today_ + 1);
  EXPECT_EQ(Test(ulsym::BirthDate), -4);
  PutDate(ulsym::BirthDate, TJulian::NoDate);
  EXPECT_EQ(Test(ulsym::BirthDate), 0);
  // Hidden (birth date not the way the age is given): not tested.
  PutDate(ulsym::BirthDate, today_ + 1);
  Put(ulsym::AgeByDateOfBirth, 0);
  EXPECT_EQ(Test(ulsym::BirthDate), 0);
  Put(ulsym::AgeByDateOfBirth, 1);
  EXPECT_EQ(Test(ulsym::AgeNearest), 0);  // an age is entered
  // The birth date is still tomorrow, and an age of 0 fails with it. Once the birth date is today,
  // the same 0 is accepted.
  Put(ulsym::FirstPersonsAge, 0);
  EXPECT_EQ(Test(ulsym::AgeNearest), -4);
  PutDate(ulsym::BirthDate, today_);
  EXPECT_EQ(Test(ulsym::AgeNearest), 0);
}

TEST_F(ULParticipant, TheComprehensiveAgeLadder) {
  Put(ulsym::FormOfTheProposal, 3);
  struct Row {
    int product, base, other, owner, otherOwner, province, age, expect;
  };
  // A base insured may be 0 on product 21 but must be 18 on product 22, with 85 as the upper
  // limit. An owner must be 18 in province 10 and 16 in province 2, and may be as old as 99. Roles
  // add up: on product 21 a base insured of 17 would pass, but being the owner in province 10 as
  // well makes it -3. With no role, even 120 passes.
  const Row rows[] = {
      {21, 1, 0, 0, 0, 2, 0, 0},    {21, 1, 0, 0, 0, 2, 86, -4},  {22, 1, 0, 0, 0, 2, 17, -3},
      {22, 1, 0, 0, 0, 2, 18, 0},   {22, 1, 0, 0, 0, 2, 85, 0},   {22, 0, 1, 0, 0, 2, 0, 0},
      {22, 0, 1, 0, 0, 2, 86, -4},  {22, 0, 0, 1, 0, 10, 17, -3}, {22, 0, 0, 1, 0, 10, 18, 0},
      {22, 0, 0, 0, 1, 10, 17, -3}, {22, 0, 0, 1, 0, 2, 16, 0},   {22, 0, 0, 1, 0, 2, 15, -3},
      {22, 0, 0, 1, 0, 2, 99, 0},   {22, 0, 0, 1, 0, 2, 100, -4}, {21, 1, 0, 1, 0, 10, 17, -3},
      {22, 0, 0, 0, 0, 2, 120, 0}};
  for (const Row& r : rows) {
    Put(ulsym::ProductCode, r.product);
    Put(ulsym::Province, r.province);
    p_->Zap();
    Edited(r.base, r.other, r.owner, r.age);
    // Edited stores three roles only, so the other owner role has to be put afterwards. The birth
    // date follows for the same reason: the fields under test are written last.
    Roles(r.base, r.other, r.owner, r.otherOwner);
    PutDate(ulsym::BirthDate, Aged(r.age));
    EXPECT_EQ(Test(ulsym::BirthDate), r.expect) << "product " << r.product << " roles " << r.base << r.other << r.owner
                                    << r.otherOwner << " province " << r.province << " age " << r.age;
    // The age field must give the same verdict as the birth date for every row.
    Put(ulsym::FirstPersonsAge, r.age);
    EXPECT_EQ(Test(ulsym::FirstPersonsAge), r.expect) << "age field, age " << r.age;
  }
}

TEST_F(ULParticipant, TheAgeFieldAddsTheRatedAgeAndClearsMultipleLumivest) {
  Put(ulsym::FormOfTheProposal, 3);
  Put(ulsym::ProductCode, 22);
  Edited(1, 0, 0, 60, 25);
  Roles(1, 0, 0);
  Put(ulsym::MultipleCoverage, 1);
  Put(ulsym::FirstPersonsAge, 60);
  EXPECT_EQ(Test(ulsym::FirstPersonsAge), 0);  // 85, the maximum issue age
  // The test of the value also changes another field: at 60 + 25 = 85 multiple coverage is
  // cleared, while at 59 + 25 = 84 it is kept.
  EXPECT_EQ(Peek(ulsym::MultipleCoverage), 0);
  Put(ulsym::MultipleCoverage, 1);
  Put(ulsym::FirstPersonsAge, 59);
  EXPECT_EQ(Test(ulsym::FirstPersonsAge), 0);
  EXPECT_EQ(Peek(ulsym::MultipleCoverage), 1);
  // 61 + 25 = 86 is one over the maximum.
  Put(ulsym::FirstPersonsAge, 61);
  EXPECT_EQ(Test(ulsym::FirstPersonsAge), -4);
  // Outside the comprehensive mode: the bounds, unless the proposal came from the express mode.
  Put(ulsym::FormOfTheProposal, 2);
  Put(ulsym::FirstPersonsAge, 61);
  EXPECT_EQ(Test(ulsym::FirstPersonsAge), -4);
  // The rated total is still 86. With this flag set, the limit that has just failed it is no
  // longer applied.
  doc_->SetExpressToAdvanced(true);
  EXPECT_EQ(Test(ulsym::FirstPersonsAge), 0);
}

TEST_F(ULParticipant, AgeMessagesByRoleProvinceAndProduct) {
  struct Row {
    int mode, product, base, other, owner, province, symbol;
    const char* text;
  };
  // Mode, product, roles, province and symbol together choose the text. A participant who is both
  // base insured and owner reads the owner's text on product 21 but the base insured's on product
  // 22. An owner reads an upper age of 99 on the birth date and 80 on the age field. The last row
  // has no role and so gets an empty text.
  const Row rows[] = {
      {2, 21, 1, 0, 0, 2, ulsym::FirstPersonsAge,
       "UL0032 Participant Age must be between 18 and 85 inclusive. Please review or use the Comprehensive "
       "Vuvedezavidu mode."},
      {3, 21, 1, 0, 0, 2, ulsym::BirthDate,
       "UL0052 Participant Age must be between 0 and 80 inclusive for Base Insured. Please review Age Nearest."},
      {3, 22, 1, 0, 0, 2, ulsym::BirthDate,
       "UL0052 Participant Age must be between 18 and 80 inclusive for Base Insured. Please review Age Nearest."},
      {3, 22, 0, 1, 0, 2, ulsym::AgeNearest,
       "UL0055 Participant Age must be between 0 and 80 inclusive. Please review Age Nearest."},
      {3, 22, 0, 0, 1, 10, ulsym::BirthDate,
       "UL0051 Participant Age must be between 18 and 99 inclusive for Owner residing in Quebec. Please review Age "
       "Nearest."},
      {3, 22, 0, 0, 1, 10, ulsym::FirstPersonsAge,
       "UL0051 Participant Age must be between 18 and 80 inclusive for Owner residing in Quebec. Please review Age "
       "Nearest."},
      {3, 22, 0, 0, 1, 2, ulsym::BirthDate,
       "UL0054 Participant Age must be between 16 and 99 inclusive for Owner not residing in Quebec. Please review "
       "Age Nearest."},
      {3, 21, 1, 0, 1, 2, ulsym::FirstPersonsAge,
       "UL0054 Participant Age must be between 16 and 80 inclusive for Owner not residing in Quebec. Please review "
       "Age Nearest."},
      {3, 21, 1, 0, 0, 2, ulsym::FirstPersonsAge,
       "UL0052 Participant Age must be between 0 and 80 inclusive for Base Insured. Please review Age Nearest."},
      {3, 22, 1, 0, 1, 10, ulsym::FirstPersonsAge,
       "UL0052 Participant Age must be between 18 and 80 inclusive for Base Insured. Please review Age Nearest."},
      // An insured that is neither base insured nor owner reads the insured's range on its age too.
      {3, 22, 0, 1, 0, 2, ulsym::FirstPersonsAge,
       "UL0055 Participant Age must be between 0 and 80 inclusive. Please review Age Nearest."},
      {3, 22, 0, 0, 0, 2, ulsym::BirthDate, ""}};
  Edited(1, 0, 0, 40, 5);
  for (const Row& r : rows) {
    Put(ulsym::FormOfTheProposal, r.mode);
    Put(ulsym::ProductCode, r.product);
    Put(ulsym::Province, r.province);
    Roles(r.base, r.other, r.owner);
    // The code is -3 throughout, so the differences between the texts come from the fields alone.
    EXPECT_EQ(Message(r.symbol, -3), r.text) << r.symbol << " mode " << r.mode << " roles " << r.base << r.other
                                             << r.owner;
  }
}

TEST_F(ULParticipant, ExpressInsuredsAndTheirMessages) {
  Put(ulsym::FormOfTheProposal, 3);
  Put(ulsym::ProductCode, 22);
  Put(ulsym::AgeEntry, 1);
  // The second insured's age.
  Put(ulsym::AgeEntry, 2);
  // The limits here are 18 and 80, narrower than the 85 allowed to a base insured in the
  // comprehensive ladder.
  for (auto [age, expect] : std::vector<std::pair<int, int>>{{17, -3}, {18, 0}, {80, 0}, {81, -4}}) {
    Put(ulsym::SecondPersonsAge, age);
    EXPECT_EQ(Test(ulsym::SecondPersonsAge), expect) << age;
  }
  Put(ulsym::SecondPersonsAge, 85);
  EXPECT_EQ(Message(ulsym::SecondPersonsAge, -4),
            "UL0073 Participant Age must be between 18 and 80 inclusive. Please review or use the Comprehensive "
            "Vuvedezavidu mode.");
  // The age of 40 is within its own range. The code -1 asks for the text about the joint age,
  // which is separate from the person's own limits.
  Put(ulsym::SecondPersonsAge, 40);
  EXPECT_EQ(Message(ulsym::SecondPersonsAge, -1), "UL0074 Joint Equivalent Age cannot be greater than 80. Please review.");
  // The first insured's birth date.
  Put(ulsym::AgeByDateOfBirth, 1);
  // A blank date has its own code, -6, so that it is not taken for an age that is too low.
  PutDate(ulsym::FirstPersonsBirthDate, TJulian::NoDate);
  EXPECT_EQ(Test(ulsym::FirstPersonsBirthDate), -6);
  EXPECT_EQ(Message(ulsym::FirstPersonsBirthDate, -6), "SH0025 Date of Birth cannot be blank. Please review.");
  PutDate(ulsym::FirstPersonsBirthDate, today_ + 1);
  EXPECT_EQ(Test(ulsym::FirstPersonsBirthDate), -4);
  EXPECT_EQ(Message(ulsym::FirstPersonsBirthDate, -4), "SH0020 Birth Date cannot be a future date.");
  // An age of 81 fails with the same -4 as a date in the future. The message looks at the date
  // again to choose between the two texts, so it has to be asked for before the date is changed.
  PutDate(ulsym::FirstPersonsBirthDate, Aged(81));
  EXPECT_EQ(Test(ulsym::FirstPersonsBirthDate), -4);
  EXPECT_EQ(Message(ulsym::FirstPersonsBirthDate, -4), "UL0032 Insured Age must be between 18 and 80 inclusive. Please review Date of Birth.");
  PutDate(ulsym::FirstPersonsBirthDate, Aged(17));
  EXPECT_EQ(Test(ulsym::FirstPersonsBirthDate), -3);
  // Both persons are 50, well within their own limits, so g_eqa decides the result: 81 fails with
  // -1, and 80 passes.
  PutDate(ulsym::FirstPersonsBirthDate, Aged(50));
  PutDate(ulsym::SecondPersonsBirthDate, Aged(50));
  Put(ulsym::FirstPersonsAge, 50);
  Put(ulsym::SecondPersonsAge, 50);
  g_eqa = 81;
  EXPECT_EQ(Test(ulsym::FirstPersonsBirthDate), -1);
  // Failing on the joint equivalent age reads that text.
  EXPECT_EQ(Message(ulsym::FirstPersonsBirthDate, -1), "UL0074 Joint Equivalent Age cannot be greater than 80. Please review.");
  g_eqa = 80;
  EXPECT_EQ(Test(ulsym::FirstPersonsBirthDate), 0);
  // The second insured's birth date.
  Put(ulsym::AgeEntry, 1);
  // The joint age goes back above its limit, because the check just before left it at 80.
  g_eqa = 81;
  EXPECT_EQ(Test(ulsym::SecondPersonsBirthDate), -1);
  EXPECT_EQ(Message(ulsym::SecondPersonsBirthDate, -1), "UL0074 Joint Equivalent Age cannot be greater than 80. Please review.");
  // The joint age is still 81, yet the result is -3: the person's own age is judged before the
  // joint age. The future date and the blank date below also win over it.
  PutDate(ulsym::SecondPersonsBirthDate, Aged(17));
  EXPECT_EQ(Test(ulsym::SecondPersonsBirthDate), -3);
  EXPECT_EQ(Message(ulsym::SecondPersonsBirthDate, -3),
            "UL0073 Second Insured Age must be between 18 and 80 inclusive. Please review Date of Birth.");
  PutDate(ulsym::SecondPersonsBirthDate, today_ + 1);
  EXPECT_EQ(Test(ulsym::SecondPersonsBirthDate), -4);
  EXPECT_EQ(Message(ulsym::SecondPersonsBirthDate, -4), "UL0008 Spouse Birth Date cannot be in the future.");
  PutDate(ulsym::SecondPersonsBirthDate, TJulian::NoDate);
  EXPECT_EQ(Test(ulsym::SecondPersonsBirthDate), -6);
  // The wording for the second person follows the product type, as it does for the blank names: 12
  // gives an insured and 3 a spouse.
  Put(ulsym::ProductType, 12);
  EXPECT_EQ(Message(ulsym::SecondPersonsBirthDate, -6), "UL0072 Insured Date of Birth cannot be blank. Please review.");
  Put(ulsym::ProductType, 3);
  EXPECT_EQ(Message(ulsym::SecondPersonsBirthDate, -6), "UL0033 Spouse Date of Birth cannot be blank. Please review.");
  // Outside the comprehensive mode the joint age does not decide the first birth date.
  Put(ulsym::FormOfTheProposal, 2);
  Put(ulsym::ProductCode, 21);
  Put(ulsym::AgeByDateOfBirth, 0);
  // The joint age is still 81, which made this same birth date fail with -1 earlier.
  PutDate(ulsym::FirstPersonsBirthDate, Aged(50));
  EXPECT_EQ(Test(ulsym::FirstPersonsBirthDate), 0);
}

TEST_F(ULParticipant, EffectiveDateNotAfterToday) {
  // The limit is the system date, read at this point, and that day itself is still allowed.
  PutDate(ulsym::EffectiveDate, GetSystemJulian() + 1);
  EXPECT_EQ(Test(ulsym::EffectiveDate), -4);
  PutDate(ulsym::EffectiveDate, GetSystemJulian());
  EXPECT_EQ(Test(ulsym::EffectiveDate), 0);
}

TEST_F(ULParticipant, AgeNearestBirthdayAt183And184Days) {
  Put(ulsym::FormOfTheProposal, 2);
  // A base insured in mode 2 must be at least 18, so the rounding of the age shows up as a pass or
  // a failure.
  Roles(1, 0, 0);
  // Effective dates with births 17 years and 183 days (age 17: below the minimum) and 17 years and 184 days
  // (age 18) before them, across a 29 February and a year end.
  struct Case {
    int day, month, year, birthDay, birthMonth, birthYear, expect;
  };
  // The age rounds to the nearest birthday. A birth on 28 June 2009 has its 17th birthday on 28
  // June 2026, and 183 days later, on 28 December, the age is still 17 and fails. Born one day
  // earlier, the person is 184 days past that birthday, counts as 18 and passes.
  const Case cases[] = {
      {28, 12, 2026, 28, 6, 2009, -3}, {28, 12, 2026, 27, 6, 2009, 0}, {29, 2, 2028, 30, 8, 2010, -3},
      {29, 2, 2028, 29, 8, 2010, 0},   {1, 3, 2028, 31, 8, 2010, -3},  {1, 3, 2028, 30, 8, 2010, 0},
      {31, 12, 2030, 1, 7, 2013, -3},  {31, 12, 2030, 30, 6, 2013, 0},
  };
  for (const Case& c : cases) {
    // The age is measured at the effective date and not at today's date. Only the birth date is
    // tested afterwards, so the rule that the effective date may not lie after today plays no
    // part.
    PutDate(ulsym::EffectiveDate, DateToJulian(c.day, c.month, c.year));
    PutDate(ulsym::BirthDate, DateToJulian(c.birthDay, c.birthMonth, c.birthYear));
    EXPECT_EQ(Test(ulsym::BirthDate), c.expect) << c.year << "-" << c.month << "-" << c.day << " born " << c.birthYear << "-"
                                    << c.birthMonth << "-" << c.birthDay;
  }
}

TEST_F(ULParticipant, TheRcaProductTestsTheRatedAgeFirst) {
  Put(ulsym::ProductType, 15);
  Put(ulsym::FormOfTheProposal, 3);
  Put(ulsym::ProductCode, 21);
  Roles(1, 0, 0);
  Edited(1, 0, 0, 17);
  Put(ulsym::RatedAgeAdjustment, 0);
  PutDate(ulsym::BirthDate, Aged(17));
  EXPECT_EQ(Test(ulsym::BirthDate), -3);  // 0 would pass the comprehensive ladder of a single-life base insured
  // The adjustment is added to the age before the limits are applied: 17 + 1 = 18 reaches the
  // minimum.
  Put(ulsym::RatedAgeAdjustment, 1);
  EXPECT_EQ(Test(ulsym::BirthDate), 0);
  // The same adjustment works against the upper limit: 85 + 1 = 86 fails, and with the adjustment
  // at 0 the age of 85 passes.
  Put(ulsym::FirstPersonsAge, 85);
  EXPECT_EQ(Test(ulsym::FirstPersonsAge), -4);
  Put(ulsym::RatedAgeAdjustment, 0);
  EXPECT_EQ(Test(ulsym::FirstPersonsAge), 0);
  EXPECT_EQ(Message(ulsym::FirstPersonsAge, -4),
            "UL0127 Participant Age must be between 18 and 85 inclusive. Please review Age Nearest.");
  // The range is the same for both symbols, but the closing advice names the entry to look at: Age
  // Nearest for the age field, Date of Birth for the birth date.
  EXPECT_EQ(Message(ulsym::BirthDate, -3),
            "UL0127 Participant Age must be between 18 and 85 inclusive. Please review Date of Birth.");
  // Other symbols get their ordinary message.
  PutDate(ulsym::FirstPersonsBirthDate, today_ + 1);
  EXPECT_EQ(Message(ulsym::FirstPersonsBirthDate, -4), "SH0020 Birth Date cannot be a future date.");
}

TEST_F(ULParticipant, UnknownSymbolsPassWithTheGenericText) {
  // A symbol without a value test passes. A symbol and code without a text of their own get a
  // generic line with the symbol's number, 4463 for FirstGoal, and the code.
  EXPECT_EQ(Test(ulsym::CreatedOn), 0);
  EXPECT_EQ(Message(ulsym::FirstGoal, -1), "Validation Error: field 4463 Code -1");
  EXPECT_EQ(Message(ulsym::RatingAmount4517, -3), "Validation Error: field 4517 Code -3");
}

TEST_F(ULParticipant, TheGuardLogsAndThrowsOn) {
  // The availability rule is asked before the value rule, so throwing from it is enough to reach
  // the guard around ValidationTest. The field kind picks one of three types of exception.
  struct Throwing : GULValidator {
    using GULValidator::GULValidator;
    int kind = 0;
    int AvailabilityTest(DContext&) override {
      if (kind == 0) throw std::runtime_error("bad rule");
      if (kind == 1) throw "bad text";
      throw 42;
    }
  } v(site_.get());
  DContext c = v.GetContext(ulsym::BirthDate);
  // The guard passes on the original exception with its type intact, so a caller can still tell
  // the three apart.
  EXPECT_THROW(v.ValidationTest(c), std::runtime_error);
  v.kind = 1;
  EXPECT_THROW(v.ValidationTest(c), const char*);
  v.kind = 2;
  EXPECT_THROW(v.ValidationTest(c), int);
  // The log is read once after the three calls, so the entries must all still be in it. The text
  // of the exception is logged for the first two kinds; an int carries no text and is logged as
  // unknown.
  const std::string log = Log();
  EXPECT_NE(log.find("Caught exception (bad rule)"), std::string::npos) << log;
  EXPECT_NE(log.find("Caught exception (bad text)"), std::string::npos);
  EXPECT_NE(log.find("Caught unknown exception"), std::string::npos);
  EXPECT_NE(log.find("ULVALID"), std::string::npos);
}

TEST_F(ULParticipant, AMessageWhoseTextDoesNotMatchIsShownAsItStands) {
  // The English module's 4750 has no placeholder; as a format with values it is still its own text.
  EXPECT_EQ(GULValidator::Format(Text(4750), {1, 2}), Text(4750));
  // The temporary string lives until the whole expression has been evaluated, so the pointer taken
  // from it is valid while Format runs.
  EXPECT_EQ(GULValidator::Format(Text(4942), {std::string("x").c_str()}), Text(4942));
  // A text that does not fit its values leaves an entry in the log, and the caller gets the text
  // back instead of an exception.
  EXPECT_NE(Log().find("Message text not formatted"), std::string::npos);
}
