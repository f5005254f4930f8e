// The participant and policy field tests with their messages, English and French: each case a proposal state,
// the code its test answers and the text the advisor reads.
#include "LFValidFixture.h"
#include "allsym.h"

namespace {

using FieldsTest = LFMessagesFolder;

TEST_F(FieldsTest, ParticipantAndPolicyFields) {
  Check({
      {"no participant type",
       [](GLFDocument* d) {
         for (int s : {lfsym::BaseInsured, lfsym::PrimaryOwner, lfsym::OtherInsured, lfsym::OtherOwner}) d->PokeInt(s, 0);
       },
       lfsym::BaseInsured, -5, "Participant's type(s) must be selected. Please review.",
       Latin1("Le ou les types du participant doivent être choisis. Veuillez vérifier.")},
      {"one type", [](GLFDocument* d) { d->PokeInt(lfsym::BaseInsured, 0); }, lfsym::OtherOwner, 0, "", ""},
      {"blank last name", [](GLFDocument* d) { d->PokeString(lfsym::LastName, ""); }, lfsym::LastName, -5,
       "Participant Last Name cannot be blank. Please review.",
       Latin1("Le nom du participant ne peut être vide. Veuillez vérifier.")},
      {"no effective date", [](GLFDocument* d) { d->PokeJulian(lfsym::EffectiveDate, TJulian()); },
       lfsym::EffectiveDate, -6, "Vuvedezavidu Effective Date cannot be blank. Please review.",
       Latin1("La date d'effet Vuvedezavidu ne peut être vide. Veuillez vérifier.")},
      {"effective tomorrow", [](GLFDocument* d) { d->PokeJulian(lfsym::EffectiveDate, TJulian(Today() + 1)); },
       lfsym::EffectiveDate, -4, "Vuvedezavidu Effective Date cannot be in the future. Please review.",
       Latin1("La date d'effet Vuvedezavidu ne peut être dans le futur. Veuillez vérifier.")},
      {"effective today", [](GLFDocument* d) { d->PokeJulian(lfsym::EffectiveDate, TJulian(Today())); },
       lfsym::EffectiveDate, 0, "", ""},
      {"born after the effective date",
       [](GLFDocument* d) { d->PokeJulian(lfsym::DateOfBirth, TJulian(Today() + 2)); }, lfsym::DateOfBirth, -4,
       "Participant Age must be between 18 and 70 inclusive. Please review.",
       Latin1("L'âge du participant doit être entre 18 et 70 inclusivement. Veuillez vérifier.")},
      {"base insured above the plan's issue ages",
       [](GLFDocument* d) { d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(71))); }, lfsym::DateOfBirth, -4,
       "Participant Age must be between 18 and 70 inclusive. Please review.",
       Latin1("L'âge du participant doit être entre 18 et 70 inclusivement. Veuillez vérifier.")},
      {"other insured of 81",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::BaseInsured, 0);
         d->PokeInt(lfsym::PrimaryOwner, 0);
         d->PokeInt(lfsym::OtherInsured, 1);
         d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(81)));
       },
       lfsym::DateOfBirth, -4, "Participant Age must be between 0 and 80 inclusive. Please review.",
       Latin1("L'âge du participant doit être entre 0 et 80 inclusivement. Veuillez vérifier.")},
      {"owner only under the owner ages",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::BaseInsured, 0);
         d->PokeInt(lfsym::Province, 5);
         d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(15)));
       },
       lfsym::DateOfBirth, -3, "Participant Age must be between 16 and 99 inclusive. Please review.",
       Latin1("L'âge du participant doit être entre 16 et 99 inclusivement. Veuillez vérifier.")},
  });
}

TEST_F(FieldsTest, ReportDurationToMaturity) {
  Base(40);
  GLFDocument* doc = doc_.get();
  const int last = doc->PlanMaturityAge() - doc->InsAgeForCalcEngine();
  ASSERT_GT(last, 1);
  const struct {
    int years, code;
  } cases[] = {{0, -1}, {1, 0}, {last, 0}, {last + 1, -1}, {100, 0}};
  for (const auto& row : cases) {
    doc->PokeInt(lfsym::ReportDuration, row.years);
    EXPECT_EQ(Test(lfsym::ReportDuration), row.code) << row.years;
  }
  EXPECT_EQ(Message(lfsym::ReportDuration, -1),
            "Vuvedezavidu Duration Report must be between 1 and " + std::to_string(last) +
                " inclusive, or 100 to signify maturity. Please review.");
}

// Children and additional insureds: a fifth is refused while adding; one of five edited within its group is
// not; one edited into a full group is refused as an added one is.
TEST_F(FieldsTest, ChildrenAndAdditionalInsuredCounts) {
  Base(40);
  GLFDocument* doc = doc_.get();
  std::vector<long> children;
  for (int i = 0; i < 4; ++i) children.push_back(Add({.base = 0, .other = 1, .age = 5 + i}));
  const long adult = Add({.base = 0, .other = 1, .age = 30});
  const auto asOther = [&](int age) {
    doc->PokeInt(lfsym::BaseInsured, 0);
    doc->PokeInt(lfsym::PrimaryOwner, 0);
    doc->PokeInt(lfsym::OtherInsured, 1);
    doc->PokeInt(lfsym::Person, 1);
    doc->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(age)));
  };
  // Adding a fifth child.
  doc->addingParticipant = true;
  asOther(10);
  EXPECT_EQ(Test(lfsym::DateOfBirth), -1);
  EXPECT_EQ(Message(lfsym::DateOfBirth, -1), " You cannot have more than 4 children. Please review.");
  French();
  EXPECT_EQ(Message(lfsym::DateOfBirth, -1), Latin1(" Vous ne pouvez avoir plus de 4 enfants. Veuillez vérifier."));
  GLFValidator::SetMessageModule(LoadLibraryA("uitext.DLL"));
  // Editing one of the four children, within its group.
  doc->addingParticipant = false;
  Edit(children[0]);
  doc->editedWasOtherInsured = true;
  doc->editedParticipantAge = 5;
  asOther(6);
  EXPECT_EQ(Test(lfsym::DateOfBirth), 0);
  // Editing the adult into the full group of children, at 18 when its editing began.
  Edit(adult);
  doc->editedWasOtherInsured = true;
  doc->editedParticipantAge = 18;
  asOther(12);
  EXPECT_EQ(Test(lfsym::DateOfBirth), -1);
  // A participant that was no other insured joins the full group.
  Edit(adult);
  doc->editedWasOtherInsured = false;
  doc->editedParticipantAge = 30;
  asOther(12);
  EXPECT_EQ(Test(lfsym::DateOfBirth), -1);
}

// The number of an existing policy, in comprehensive mode: its blanks are taken out and stored back.
TEST_F(FieldsTest, ExistingPolicyNumber) {
  Base();
  std::string blanks = "  \t ";
  doc_->PokeString(lfsym::ExpressPolicyNumber, blanks);
  EXPECT_EQ(Test(lfsym::ExpressPolicyNumber), 0) << "without the start dialog's new-proposal flag the number is not asked";
  doc_->SetPreference(allsym::NewProposal, 1);
  doc_->PokeInt(lfsym::SecondClientShown, 2);
  EXPECT_EQ(Test(lfsym::ExpressPolicyNumber), -5);
  EXPECT_EQ(doc_->PeekString(lfsym::ExpressPolicyNumber), "");
  EXPECT_EQ(Message(lfsym::ExpressPolicyNumber, -5), "Policy Number cannot be blank. Please review.");
  std::string number = " 12 34 ";
  doc_->PokeString(lfsym::ExpressPolicyNumber, number);
  EXPECT_EQ(Test(lfsym::ExpressPolicyNumber), 0);
  EXPECT_EQ(doc_->PeekString(lfsym::ExpressPolicyNumber), "1234");
}

// A base insured's rated-age adjustment counts in its age, and its message's upper bound is lowered by it.
TEST_F(FieldsTest, RatedAgeOfABaseInsured) {
  const long base = Base(66);
  Rate(base, 101, 5);
  Edit(base);
  doc_->PokeInt(lfsym::Person, 1);
  EXPECT_EQ(Test(lfsym::DateOfBirth), -4);
  EXPECT_EQ(Message(lfsym::DateOfBirth, -4), "Participant Age must be between 18 and 65 inclusive. Please review.");
  doc_->addingParticipant = true;
  EXPECT_EQ(Test(lfsym::DateOfBirth), 0) << "a participant being added has no rating yet";
}

// Whole life, coverage kind 23: a minor base insured is told 18 is the lowest age; an adult the joint maximum.
TEST_F(FieldsTest, WholeLifeJointAgeMessages) {
  Base(16, 17);
  GLFDocument* doc = doc_.get();
  doc->PokeInt(lfsym::CoverageKind, 23);
  doc->PokeInt(lfsym::ProductType, 17);
  EXPECT_EQ(Message(lfsym::DateOfBirth, -3), "Participant Age must be between 18 and 80 inclusive. Please review Age Nearest.");
  doc->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(40)));
  EXPECT_EQ(Message(lfsym::DateOfBirth, -4),
            "The addition of this insured to the policy would cause the Joint Equivalent Age maximum of 80 to be "
            "exceeded. An insured of this age (in combination with the insureds previously specified) is not allowed.");
}

TEST_F(FieldsTest, FixedTextsAndTheFallback) {
  Base();
  for (int code : {-1, -3, -4})
    EXPECT_EQ(Message(lfsym::PolicyType, code),
              "Joint Equivalent Age Maximum Exceeded. Please change the Policy Type for Single Life and review "
              "participant entries or choose other participants with \xab Select... \xbb button.");
  EXPECT_EQ(Message(lfsym::ProposalName, -3), "Validation Error: field " + std::to_string(lfsym::ProposalName) + " Code -3");
  // A field whose test did not fail for the reasons its case looks at gives the base text too.
  doc_->PokeJulian(lfsym::EffectiveDate, TJulian(Today()));
  EXPECT_EQ(Message(lfsym::EffectiveDate, -4), "Validation Error: field " + std::to_string(lfsym::EffectiveDate) + " Code -4");
  // Greyed fields are not tested.
  doc_->PokeInt(lfsym::Person, 0);
  doc_->PokeString(lfsym::LastName, "");
  EXPECT_EQ(Test(lfsym::LastName), 0);
}

// Every id these messages use has the same placeholders in English and French.
TEST_F(FieldsTest, EnglishAndFrenchTextsTakeTheSameValues) {
  HINSTANCE english = LoadLibraryA("uitext.DLL"), french = LoadLibraryA("uitextfr.DLL");
  ASSERT_NE(english, nullptr);
  ASSERT_NE(french, nullptr);
  // The texts of every field group's messages (17085 is shown as it stands: its percent signs are no placeholders).
  for (int id : {17050, 17051, 17053, 17057, 17058, 17059, 17060, 17061, 17062, 17063, 17064, 17069, 17070, 17071,
                 17072, 17073, 17074, 17075, 17076, 17077, 17078, 17079, 17080, 17081, 17082, 17083, 17113,
                 17114, 17136, 17137, 17138, 17147, 17148, 17149, 17150, 18520, 18615, 18616, 18617, 18618, 18708,
                 18709, 18716, 18717, 18718, 18719, 18723, 18724, 49704, 50724, 50725, 50775, 50776, 52552}) {
    char en[256] = "", fr[256] = "";
    ASSERT_GT(LoadStringA(english, id, en, sizeof en), 0) << id;
    ASSERT_GT(LoadStringA(french, id, fr, sizeof fr), 0) << id;
    EXPECT_EQ(pln::FormatSignature(en), pln::FormatSignature(fr)) << id;
  }
  EXPECT_EQ(pln::FormatSignature("between %d and %1.0f, %1.3f%% or %s"), "dffs");
  EXPECT_NE(pln::FormatSignature("%d and %d"), pln::FormatSignature("%d and %1.2f"));
}

}  // namespace
