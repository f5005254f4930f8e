// The value tests of the participants and the proposal header, and their messages.
#include <stdexcept>

#include "ValidFixture.h"

namespace {

int g_eqa = 40;
const GULEqaCalls kEqa = {[](const char*, int, int) -> void* { return &g_eqa; }, [](void*, int) { return 1; },
                          [](void*, int, int, int, int, int) { return 1; },
                          [](void*, int, int, const void*) { return g_eqa; }, [](void*) {}};

const int kCleared[] = {4336, 4470, 4027, 4031, 4124, 4125, 4126, 4127, 5116, 5117, 4343, 1197, 5118, 4511, 5050};

}  // namespace

class ULParticipant : public ULValid {
 protected:
  void SetUp() override {
    ULValid::SetUp();
    GULDocument::SetEqaCalls(&kEqa);
    for (int s : kCleared) Put(s, 0);
    Put(4031, 1);
    Put(5116, 1);
    Put(5117, 1);
  }
  void TearDown() override {
    GULDocument::SetEqaCalls(nullptr);
    ULValid::TearDown();
  }
  void Roles(int base, int other, int owner, int otherOwner = 0) {
    Put(4124, base);
    Put(4125, other);
    Put(4126, owner);
    Put(4127, otherOwner);
  }
  // The stored participant being edited, of that age, with a rated age on its base coverage.
  long Edited(int base, int other, int owner, int age, int rated = 0) {
    const long id = Add(base, other, owner, age);
    if (rated) Rate(id, 101, 1, rated);
    Select(id);
    Put(4031, 1);
    Put(5116, 1);
    Put(5117, 1);
    return id;
  }
  std::string Text(int id) { return v_->MessageText(id); }
};

// A validator whose fields are all available: the tests that a greyed box would skip.
class AllAvailable : public GULValidator {
 public:
  using GULValidator::GULValidator;
  int AvailabilityTest(DContext&) override { return 0; }
};

TEST_F(ULParticipant, RoleBoxes) {
  Roles(0, 0, 0);
  EXPECT_EQ(Test(4124), -5);
  EXPECT_EQ(Test(4125), -5);
  EXPECT_EQ(Test(4126), -5);
  EXPECT_EQ(Test(4127), 0);
  EXPECT_EQ(Message(4125, -5), "UL0079 Participant's type(s) must be selected. Please review.");
  Roles(0, 0, 0, 1);
  EXPECT_EQ(Test(4124), 0);
  EXPECT_EQ(Message(4124, -5), "");
  Put(4470, 22);
  Roles(1, 0, 0);
  EXPECT_EQ(Message(4126, -1), "UL0107 You cannot have more than 2 Base Insureds. Please review.");
  Put(4470, 21);
  EXPECT_EQ(Message(4124, -1), "UL0107 You cannot have more than 1 Base Insureds. Please review.");
  EXPECT_EQ(Message(4127, -1), "UL0120 You cannot have more than 4 Other Owners. Please review.");
}

TEST_F(ULParticipant, AThirdBaseInsuredAndAFifthOtherOwner) {
  Put(4470, 22);
  Add(1, 0, 1, 40);
  Add(1, 0, 0, 40);
  AllAvailable v(site_.get());
  Roles(1, 0, 0);
  DContext base = v.GetContext(4124), other = v.GetContext(4127);
  doc_->SetEditState({true, false, false, false, 0});
  EXPECT_EQ(v.ValidationTest(base), -1);
  // Editing a stored participant that was not a base insured counts the same way; one that was does not.
  doc_->SetEditState({false, true, true, false, 0});
  EXPECT_EQ(v.ValidationTest(base), -1);
  doc_->SetEditState({false, true, false, false, 0});
  EXPECT_EQ(v.ValidationTest(base), 0);
  Put(4470, 23);
  doc_->SetEditState({true, false, false, false, 0});
  EXPECT_EQ(v.ValidationTest(base), 0);
  // Other owners: the fifth fails.
  Roles(0, 0, 0, 1);
  for (int i = 0; i < 3; ++i) {
    Add(0, 0, 0, 50);
    p_->PokeInt(4127, 1);
    p_->Flush();
  }
  EXPECT_EQ(v.ValidationTest(other), 0);
  Add(0, 0, 0, 50);
  p_->PokeInt(4127, 1);
  p_->Flush();
  EXPECT_EQ(v.ValidationTest(other), -1);
  doc_->SetEditState({false, true, false, true, 0});
  EXPECT_EQ(v.ValidationTest(other), 0);
  doc_->SetEditState({false, true, false, false, 0});
  EXPECT_EQ(v.ValidationTest(other), -1);
  // Through the page's own validator the box is greyed at the limit, so the value is not tested.
  doc_->SetEditState({true, false, false, false, 0});
  EXPECT_EQ(Avail(4127), 1);
  EXPECT_EQ(Test(4127), 0);
}

TEST_F(ULParticipant, BlankNames) {
  Put(4027, 1);
  for (int s : {4186, 4187, 4188}) {
    DContext(v_.get(), s).PokeString("");
    EXPECT_EQ(s == 4186 ? Test(s) : 0, s == 4186 ? -5 : 0);
  }
  Put(4027, 0);
  for (int s : {4187, 4188}) {
    DContext(v_.get(), s).PokeString("");
    EXPECT_EQ(Test(s), -5) << s;
    DContext(v_.get(), s).PokeString("Kim");
    EXPECT_EQ(Test(s), 0) << s;
  }
  Put(4336, 3);
  Put(4470, 22);
  for (int s : {4312, 4313, 4314, 4315}) {
    DContext(v_.get(), s).PokeString("");
    EXPECT_EQ(Test(s), -6) << s;
  }
  struct Row {
    int symbol, product;
    const char* text;
  };
  const Row rows[] = {{4312, 4, "SH0024 First Name cannot be blank. Please review."},
                      {4313, 4, "UL0028 Last Name cannot be blank. Please review."},
                      {4314, 12, "UL0070 Insured First Name cannot be blank. Please review."},
                      {4314, 7, "UL0029 Spouse First Name cannot be blank. Please review."},
                      {4315, 15, "UL0071 Insured Lase Name cannot be blank. Please review."},
                      {4315, 5, "UL0030 Spouse Last Name cannot be blank. Please review."},
                      {4186, 4, "UL0049 Company Name cannot be blank. Please review."},
                      {4187, 4, "UL0048 Participant First Name cannot be blank. Please review."},
                      {4188, 4, "UL0047 Participant Last Name cannot be blank. Please review."},
                      {4197, 4, "UL0124 When the smoking status chosen is non-smoker, the classes allowed are 1, 2 or "
                                "3, otherwise the classes allowed are 4 or 5."},
                      {4341, 4, "UL0121  Effective Date must be prior to system date."}};
  for (const Row& r : rows) {
    Put(1197, r.product);
    EXPECT_EQ(Message(r.symbol, -6), r.text) << r.symbol;
  }
}

TEST_F(ULParticipant, BirthDateOutsideTheComprehensiveMode) {
  Put(4336, 2);
  Roles(1, 0, 1);
  struct Row {
    int age, rated, expect;
  };
  for (const Row& r : {Row{17, 0, -3}, Row{18, 0, 0}, Row{85, 0, 0}, Row{86, 0, -4}, Row{80, 6, -4}, Row{12, 6, 0}}) {
    p_->Zap();
    Edited(1, 0, 1, r.age, r.rated);
    EXPECT_EQ(Test(4159), r.expect) << r.age << " rated " << r.rated;
  }
  EXPECT_EQ(Message(4159, -3), "UL0032 Insured Age must be between 18 and 85 inclusive. Please review Age Nearest.");
  // A future date fails; no date passes.
  PutDate(4159, today_ + 1);
  EXPECT_EQ(Test(4159), -4);
  PutDate(4159, TJulian::NoDate);
  EXPECT_EQ(Test(4159), 0);
  // Hidden (birth date not the way the age is given): not tested.
  PutDate(4159, today_ + 1);
  Put(5116, 0);
  EXPECT_EQ(Test(4159), 0);
  Put(5116, 1);
  EXPECT_EQ(Test(5117), 0);  // an age is entered
  Put(4308, 0);
  EXPECT_EQ(Test(5117), -4);
  PutDate(4159, today_);
  EXPECT_EQ(Test(5117), 0);
}

TEST_F(ULParticipant, TheComprehensiveAgeLadder) {
  Put(4336, 3);
  struct Row {
    int product, base, other, owner, otherOwner, province, age, expect;
  };
  const Row rows[] = {
      {21, 1, 0, 0, 0, 2, 0, 0},    {21, 1, 0, 0, 0, 2, 86, -4},  {22, 1, 0, 0, 0, 2, 17, -3},
      {22, 1, 0, 0, 0, 2, 18, 0},   {22, 1, 0, 0, 0, 2, 85, 0},   {22, 0, 1, 0, 0, 2, 0, 0},
      {22, 0, 1, 0, 0, 2, 86, -4},  {22, 0, 0, 1, 0, 10, 17, -3}, {22, 0, 0, 1, 0, 10, 18, 0},
      {22, 0, 0, 0, 1, 10, 17, -3}, {22, 0, 0, 1, 0, 2, 16, 0},   {22, 0, 0, 1, 0, 2, 15, -3},
      {22, 0, 0, 1, 0, 2, 99, 0},   {22, 0, 0, 1, 0, 2, 100, -4}, {21, 1, 0, 1, 0, 10, 17, -3},
      {22, 0, 0, 0, 0, 2, 120, 0}};
  for (const Row& r : rows) {
    Put(4470, r.product);
    Put(4343, r.province);
    p_->Zap();
    Edited(r.base, r.other, r.owner, r.age);
    Roles(r.base, r.other, r.owner, r.otherOwner);
    PutDate(4159, Aged(r.age));
    EXPECT_EQ(Test(4159), r.expect) << "product " << r.product << " roles " << r.base << r.other << r.owner
                                    << r.otherOwner << " province " << r.province << " age " << r.age;
    Put(4308, r.age);
    EXPECT_EQ(Test(4308), r.expect) << "age field, age " << r.age;
  }
}

TEST_F(ULParticipant, TheAgeFieldAddsTheRatedAgeAndClearsMultipleLumivest) {
  Put(4336, 3);
  Put(4470, 22);
  Edited(1, 0, 0, 60, 25);
  Roles(1, 0, 0);
  Put(5050, 1);
  Put(4308, 60);
  EXPECT_EQ(Test(4308), 0);  // 85, the maximum issue age
  EXPECT_EQ(Peek(5050), 0);
  Put(5050, 1);
  Put(4308, 59);
  EXPECT_EQ(Test(4308), 0);
  EXPECT_EQ(Peek(5050), 1);
  Put(4308, 61);
  EXPECT_EQ(Test(4308), -4);
  // Outside the comprehensive mode: the bounds, unless the proposal came from the express mode.
  Put(4336, 2);
  Put(4308, 61);
  EXPECT_EQ(Test(4308), -4);
  doc_->SetExpressToAdvanced(true);
  EXPECT_EQ(Test(4308), 0);
}

TEST_F(ULParticipant, AgeMessagesByRoleProvinceAndProduct) {
  struct Row {
    int mode, product, base, other, owner, province, symbol;
    const char* text;
  };
  const Row rows[] = {
      {2, 21, 1, 0, 0, 2, 4308,
       "UL0032 Participant Age must be between 18 and 85 inclusive. Please review or use the Comprehensive "
       "Vuvedezavidu mode."},
      {3, 21, 1, 0, 0, 2, 4159,
       "UL0052 Participant Age must be between 0 and 80 inclusive for Base Insured. Please review Age Nearest."},
      {3, 22, 1, 0, 0, 2, 4159,
       "UL0052 Participant Age must be between 18 and 80 inclusive for Base Insured. Please review Age Nearest."},
      {3, 22, 0, 1, 0, 2, 5117,
       "UL0055 Participant Age must be between 0 and 80 inclusive. Please review Age Nearest."},
      {3, 22, 0, 0, 1, 10, 4159,
       "UL0051 Participant Age must be between 18 and 99 inclusive for Owner residing in Quebec. Please review Age "
       "Nearest."},
      {3, 22, 0, 0, 1, 10, 4308,
       "UL0051 Participant Age must be between 18 and 80 inclusive for Owner residing in Quebec. Please review Age "
       "Nearest."},
      {3, 22, 0, 0, 1, 2, 4159,
       "UL0054 Participant Age must be between 16 and 99 inclusive for Owner not residing in Quebec. Please review "
       "Age Nearest."},
      {3, 21, 1, 0, 1, 2, 4308,
       "UL0054 Participant Age must be between 16 and 80 inclusive for Owner not residing in Quebec. Please review "
       "Age Nearest."},
      {3, 21, 1, 0, 0, 2, 4308,
       "UL0052 Participant Age must be between 0 and 80 inclusive for Base Insured. Please review Age Nearest."},
      {3, 22, 1, 0, 1, 10, 4308,
       "UL0052 Participant Age must be between 18 and 80 inclusive for Base Insured. Please review Age Nearest."},
      // An insured that is neither base insured nor owner reads the insured's range on its age too.
      {3, 22, 0, 1, 0, 2, 4308,
       "UL0055 Participant Age must be between 0 and 80 inclusive. Please review Age Nearest."},
      {3, 22, 0, 0, 0, 2, 4159, ""}};
  Edited(1, 0, 0, 40, 5);
  for (const Row& r : rows) {
    Put(4336, r.mode);
    Put(4470, r.product);
    Put(4343, r.province);
    Roles(r.base, r.other, r.owner);
    EXPECT_EQ(Message(r.symbol, -3), r.text) << r.symbol << " mode " << r.mode << " roles " << r.base << r.other
                                             << r.owner;
  }
}

TEST_F(ULParticipant, ExpressInsuredsAndTheirMessages) {
  Put(4336, 3);
  Put(4470, 22);
  Put(5118, 1);
  // The second insured's age.
  Put(5118, 2);
  for (auto [age, expect] : std::vector<std::pair<int, int>>{{17, -3}, {18, 0}, {80, 0}, {81, -4}}) {
    Put(4309, age);
    EXPECT_EQ(Test(4309), expect) << age;
  }
  Put(4309, 85);
  EXPECT_EQ(Message(4309, -4),
            "UL0073 Participant Age must be between 18 and 80 inclusive. Please review or use the Comprehensive "
            "Vuvedezavidu mode.");
  Put(4309, 40);
  EXPECT_EQ(Message(4309, -1), "UL0074 Joint Equivalent Age cannot be greater than 80. Please review.");
  // The first insured's birth date.
  Put(5116, 1);
  PutDate(4310, TJulian::NoDate);
  EXPECT_EQ(Test(4310), -6);
  EXPECT_EQ(Message(4310, -6), "SH0025 Date of Birth cannot be blank. Please review.");
  PutDate(4310, today_ + 1);
  EXPECT_EQ(Test(4310), -4);
  EXPECT_EQ(Message(4310, -4), "SH0020 Birth Date cannot be a future date.");
  PutDate(4310, Aged(81));
  EXPECT_EQ(Test(4310), -4);
  EXPECT_EQ(Message(4310, -4), "UL0032 Insured Age must be between 18 and 80 inclusive. Please review Date of Birth.");
  PutDate(4310, Aged(17));
  EXPECT_EQ(Test(4310), -3);
  PutDate(4310, Aged(50));
  PutDate(4311, Aged(50));
  Put(4308, 50);
  Put(4309, 50);
  g_eqa = 81;
  EXPECT_EQ(Test(4310), -1);
  // Failing on the joint equivalent age reads that text.
  EXPECT_EQ(Message(4310, -1), "UL0074 Joint Equivalent Age cannot be greater than 80. Please review.");
  g_eqa = 80;
  EXPECT_EQ(Test(4310), 0);
  // The second insured's birth date.
  Put(5118, 1);
  g_eqa = 81;
  EXPECT_EQ(Test(4311), -1);
  EXPECT_EQ(Message(4311, -1), "UL0074 Joint Equivalent Age cannot be greater than 80. Please review.");
  PutDate(4311, Aged(17));
  EXPECT_EQ(Test(4311), -3);
  EXPECT_EQ(Message(4311, -3),
            "UL0073 Second Insured Age must be between 18 and 80 inclusive. Please review Date of Birth.");
  PutDate(4311, today_ + 1);
  EXPECT_EQ(Test(4311), -4);
  EXPECT_EQ(Message(4311, -4), "UL0008 Spouse Birth Date cannot be in the future.");
  PutDate(4311, TJulian::NoDate);
  EXPECT_EQ(Test(4311), -6);
  Put(1197, 12);
  EXPECT_EQ(Message(4311, -6), "UL0072 Insured Date of Birth cannot be blank. Please review.");
  Put(1197, 3);
  EXPECT_EQ(Message(4311, -6), "UL0033 Spouse Date of Birth cannot be blank. Please review.");
  // Outside the comprehensive mode the joint age does not decide the first birth date.
  Put(4336, 2);
  Put(4470, 21);
  Put(5116, 0);
  PutDate(4310, Aged(50));
  EXPECT_EQ(Test(4310), 0);
}

TEST_F(ULParticipant, EffectiveDateNotAfterToday) {
  PutDate(4341, GetSystemJulian() + 1);
  EXPECT_EQ(Test(4341), -4);
  PutDate(4341, GetSystemJulian());
  EXPECT_EQ(Test(4341), 0);
}

TEST_F(ULParticipant, AgeNearestBirthdayAt183And184Days) {
  Put(4336, 2);
  Roles(1, 0, 0);
  // Effective dates with births 17 years and 183 days (age 17: below the minimum) and 17 years and 184 days
  // (age 18) before them, across a 29 February and a year end.
  struct Case {
    int day, month, year, birthDay, birthMonth, birthYear, expect;
  };
  const Case cases[] = {
      {28, 12, 2026, 28, 6, 2009, -3}, {28, 12, 2026, 27, 6, 2009, 0}, {29, 2, 2028, 30, 8, 2010, -3},
      {29, 2, 2028, 29, 8, 2010, 0},   {1, 3, 2028, 31, 8, 2010, -3},  {1, 3, 2028, 30, 8, 2010, 0},
      {31, 12, 2030, 1, 7, 2013, -3},  {31, 12, 2030, 30, 6, 2013, 0},
  };
  for (const Case& c : cases) {
    PutDate(4341, DateToJulian(c.day, c.month, c.year));
    PutDate(4159, DateToJulian(c.birthDay, c.birthMonth, c.birthYear));
    EXPECT_EQ(Test(4159), c.expect) << c.year << "-" << c.month << "-" << c.day << " born " << c.birthYear << "-"
                                    << c.birthMonth << "-" << c.birthDay;
  }
}

TEST_F(ULParticipant, TheRcaProductTestsTheRatedAgeFirst) {
  Put(1197, 15);
  Put(4336, 3);
  Put(4470, 21);
  Roles(1, 0, 0);
  Edited(1, 0, 0, 17);
  Put(4511, 0);
  PutDate(4159, Aged(17));
  EXPECT_EQ(Test(4159), -3);  // 0 would pass the comprehensive ladder of a single-life base insured
  Put(4511, 1);
  EXPECT_EQ(Test(4159), 0);
  Put(4308, 85);
  EXPECT_EQ(Test(4308), -4);
  Put(4511, 0);
  EXPECT_EQ(Test(4308), 0);
  EXPECT_EQ(Message(4308, -4),
            "UL0127 Participant Age must be between 18 and 85 inclusive. Please review Age Nearest.");
  EXPECT_EQ(Message(4159, -3),
            "UL0127 Participant Age must be between 18 and 85 inclusive. Please review Date of Birth.");
  // Other symbols get their ordinary message.
  PutDate(4310, today_ + 1);
  EXPECT_EQ(Message(4310, -4), "SH0020 Birth Date cannot be a future date.");
}

TEST_F(ULParticipant, UnknownSymbolsPassWithTheGenericText) {
  EXPECT_EQ(Test(1188), 0);
  EXPECT_EQ(Message(4463, -1), "Validation Error: field 4463 Code -1");
  EXPECT_EQ(Message(4517, -3), "Validation Error: field 4517 Code -3");
}

TEST_F(ULParticipant, TheGuardLogsAndThrowsOn) {
  struct Throwing : GULValidator {
    using GULValidator::GULValidator;
    int kind = 0;
    int AvailabilityTest(DContext&) override {
      if (kind == 0) throw std::runtime_error("bad rule");
      if (kind == 1) throw "bad text";
      throw 42;
    }
  } v(site_.get());
  DContext c = v.GetContext(4159);
  EXPECT_THROW(v.ValidationTest(c), std::runtime_error);
  v.kind = 1;
  EXPECT_THROW(v.ValidationTest(c), const char*);
  v.kind = 2;
  EXPECT_THROW(v.ValidationTest(c), int);
  const std::string log = Log();
  EXPECT_NE(log.find("Caught exception (bad rule)"), std::string::npos) << log;
  EXPECT_NE(log.find("Caught exception (bad text)"), std::string::npos);
  EXPECT_NE(log.find("Caught unknown exception"), std::string::npos);
  EXPECT_NE(log.find("ULVALID"), std::string::npos);
}

TEST_F(ULParticipant, AMessageWhoseTextDoesNotMatchIsShownAsItStands) {
  // The English module's 4750 has no placeholder; as a format with values it is still its own text.
  EXPECT_EQ(GULValidator::Format(Text(4750), {1, 2}), Text(4750));
  EXPECT_EQ(GULValidator::Format(Text(4942), {std::string("x").c_str()}), Text(4942));
  EXPECT_NE(Log().find("Message text not formatted"), std::string::npos);
}
