// The annuitant and age rules through the rule set: each rule's answers per parameter, in both modes where head
// office changes them, with their messages exactly (numbers, dates month/day/year, the contact suffix).
#include "ANRulesFixture.h"

namespace {

// The leading space lets the suffix follow a message's full stop directly, since the messages are
// compared character by character.
const std::string kContact = " Please contact Tallmere.";

using ANAgeRules = ANRuleCase;

// Status 0 passes, 2 refuses and -1 means the rule does not apply. A prime born 6/1/1936 is
// exactly 90 at the premium date and passes; one born 5/1/1936 is a month past it and gets 2 with
// the suffix, but 1 without it in head-office mode. Past 110, head office is refused too, and the
// limit quoted changes from 90 to 110. Annuity type 3 has the 110 limit even outside that mode, so
// an age of 96 passes.
TEST_F(ANAgeRules, PrimeAgeAtPremiumDate) {
  const long premium = Date(2026, 6, 1);
  const std::string text = "Prime Age at Premium Payment Date 6/1/2026 must be between 1 and ";
  const struct {
    long birth;
    int type;
    bool headOffice;
    int status;
    std::string message;
  } cases[] = {
      {Date(1936, 6, 1), 1, false, 0, text + "90 inclusive."},
      {Date(1936, 5, 1), 1, false, 2, text + "90 inclusive." + kContact},
      {Date(1936, 5, 1), 1, true, 1, text + "90 inclusive."},
      {Date(1915, 5, 1), 1, true, 2, text + "110 inclusive."},
      {Date(2026, 7, 1), 1, false, 2, text + "90 inclusive."},
      {Date(1930, 1, 1), 3, false, 0, text + "110 inclusive."},
  };
  for (const auto& c : cases) {
    // The mode is chosen when the document is opened, so a row that changes it needs an Open of
    // its own before the fields are set.
    GANDocument& doc = Open(9, c.headOffice);
    doc.PokeInt(ansym::MultiplePremiums, 0);
    doc.PokeJulian(ansym::PremiumDate, premium);
    doc.PokeJulian(ansym::PrimeBirthDate, c.birth);
    doc.PokeInt(ansym::AnnuityType, c.type);
    doc.PokeInt(ansym::LumpSumsOnly, 0);
    doc.PokeDouble(ansym::UnisexPortionAmt, 0.0);
    doc.PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
    const auto a = One(GANRuleSet::kPrimeAgeAtPremiumDate);
    // Birth dates are held as day numbers, so a failure prints the number of the row's birth date
    // and not a calendar date.
    EXPECT_EQ(a.status, c.status) << c.birth;
    EXPECT_EQ(a.message, c.message) << c.birth;
  }
  // A blank premium date: not applicable.
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::MultiplePremiums, 0);
  doc.PokeJulian(ansym::PremiumDate, TJulian::NoDate);
  EXPECT_EQ(One(GANRuleSet::kPrimeAgeAtPremiumDate).status, -1);
}

// Of two lives the younger is judged and the older gets -1: primes and joints of 76 and 66 give -1
// and 0, and the reverse order swaps them. Equal birth dates leave neither one younger, so both
// rules answer; two lives of 96 are therefore both refused.
TEST_F(ANAgeRules, JointAgeAppliesToTheYoungerOrAnEqualLife) {
  const long premium = Date(2026, 6, 1);
  const struct {
    long prime, joint;
    int primeStatus, jointStatus;
  } cases[] = {
      {Date(1950, 1, 1), Date(1960, 1, 1), -1, 0},
      {Date(1960, 1, 1), Date(1950, 1, 1), 0, -1},
      {Date(1955, 1, 1), Date(1955, 1, 1), 0, 0},
      {Date(1930, 1, 1), Date(1930, 1, 1), 2, 2},
  };
  for (const auto& c : cases) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::MultiplePremiums, 0);
    doc.PokeJulian(ansym::PremiumDate, premium);
    doc.PokeInt(ansym::AnnuityType, 2);
    doc.PokeInt(ansym::LumpSumsOnly, 0);
    doc.PokeJulian(ansym::PrimeBirthDate, c.prime);
    doc.PokeJulian(ansym::JointBirthDate, c.joint);
    EXPECT_EQ(One(GANRuleSet::kPrimeAgeAtPremiumDate).status, c.primeStatus);
    const auto joint = One(GANRuleSet::kJointAgeAtPremiumDate);
    EXPECT_EQ(joint.status, c.jointStatus);
    // A search with rfind from position 0 can match only at the start, so a result of 0 means the
    // message begins with this text. It leaves the ending open, where a suffix may follow, and it
    // also holds for the row whose joint status is -1: the limits are written even when the rule
    // does not apply.
    EXPECT_EQ(joint.message.rfind("Joint Age at Premium Payment Date 6/1/2026 must be between 1 and 90 inclusive.", 0), 0u);
  }
}

// The two limits treat their boundary differently. With the child flag set, a prime who is exactly
// 18 on 6/1/2026 is refused and one born a day later passes; without it, exactly 110 still passes
// and 110 years 1 month is refused.
TEST_F(ANAgeRules, PrimeAgeAtCommencementOfAChildInheritance) {
  const struct {
    long birth;
    int child, status;
    std::string message;
  } cases[] = {
      {Date(2008, 6, 1), 1, 2, "Prime Age at Annuity Commencement Date 6/1/2026 cannot exceed 18 years 0 months."},
      {Date(2008, 6, 2), 1, 0, "Prime Age at Annuity Commencement Date 6/1/2026 cannot exceed 18 years 0 months."},
      {Date(1916, 6, 1), 0, 0, "Prime Age at Annuity Commencement Date 6/1/2026 cannot exceed 110 years 0 months."},
      {Date(1916, 5, 1), 0, 2, "Prime Age at Annuity Commencement Date 6/1/2026 cannot exceed 110 years 0 months."},
  };
  for (const auto& c : cases) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::LumpSumsOnly, 0);
    doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));
    doc.PokeJulian(ansym::PrimeBirthDate, c.birth);
    doc.PokeInt(ansym::ChildInheritance, c.child);
    doc.PokeDouble(ansym::UnisexPortionAmt, 0.0);
    doc.PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
    const auto a = One(GANRuleSet::kPrimeAgeAtCommencement);
    EXPECT_EQ(a.status, c.status) << c.birth;
    EXPECT_EQ(a.message, c.message);
  }
}

// The province sets the minimum: 50 years for 1, 55 for 2 and 1 year for 5. Reaching the minimum
// on the very day passes, as with 6/1/1976 in province 1. A birth on 6/2/1972 makes the prime 53
// in province 2, so the answer is 2 and the flag becomes 1.
TEST_F(ANAgeRules, MinimumAgeAtCommencementByProvinceWritesItsFlag) {
  const long commencement = Date(2026, 6, 1);
  const struct {
    int province;
    long birth;
    int status, flag;
    std::string message;
  } cases[] = {
      {1, Date(1976, 6, 1), 0, 0, "Age at Annuity Commencement Date 6/1/2026 must be greater than or equal to 50 years 0 months."},
      {2, Date(1972, 6, 2), 2, 1, "Age at Annuity Commencement Date 6/1/2026 must be greater than or equal to 55 years 0 months." + kContact},
      {2, Date(1971, 6, 1), 0, 0, "Age at Annuity Commencement Date 6/1/2026 must be greater than or equal to 55 years 0 months."},
      {5, Date(1990, 1, 1), 0, 0, "Age at Annuity Commencement Date 6/1/2026 must be greater than or equal to 1 years 0 months."},
  };
  for (const auto& c : cases) {
    GANDocument& doc = Open(8);
    doc.PokeInt(ansym::Source, 2);
    doc.PokeInt(ansym::AnnuityType, 1);
    doc.PokeInt(ansym::Province, c.province);
    doc.PokeJulian(ansym::AnnuityCommDate, commencement);
    doc.PokeJulian(ansym::PrimeBirthDate, c.birth);
    // The flag starts at the opposite of the expected value, so the check below can pass only if
    // the rule wrote it, in the passing rows as well as in the refused one.
    doc.PokeInt(ansym::UnderMinimumAge, 1 - c.flag);
    // Asking the rule is what writes UnderMinimumAge, so the flag has to be read after this call.
    const auto answers = Answers(GANRuleSet::kMinimumAgeAtCommencement);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].status, c.status) << c.province;
    EXPECT_EQ(answers[0].message, c.message);
    EXPECT_EQ(doc.PeekInt(ansym::UnderMinimumAge), c.flag) << c.province;
  }
}

// Age is taken at 12/31/2026, not at the premium or commencement date. The three births give 80
// years 0 months, 81 years 0 months and 82 years 6 months: the first answer already refuses the
// second prime, while the second answer, with its limit of 81 years 11 months, refuses only the
// third.
TEST_F(ANAgeRules, AttainedAgeAtTheYearEnd) {
  const struct {
    long birth;
    std::vector<int> statuses;
  } cases[] = {
      {Date(1946, 12, 31), {0, 0}}, {Date(1945, 12, 31), {2, 0}}, {Date(1944, 6, 1), {2, 2}}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(8);
    doc.PokeInt(ansym::Source, 4);
    doc.PokeInt(ansym::AnnuityType, 1);
    doc.PokeInt(ansym::Province, 5);
    doc.PokeInt(ansym::MultiplePremiums, 0);
    doc.PokeJulian(ansym::PremiumDate, Date(2026, 6, 1));
    doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 7, 1));
    doc.PokeJulian(ansym::PrimeBirthDate, c.birth);
    const auto answers = Answers(GANRuleSet::kAttainedAgeAtYearEnd);
    // ASSERT stops the test here if the count is wrong; EXPECT would go on and index past the end
    // of a shorter list.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(Statuses(GANRuleSet::kAttainedAgeAtYearEnd), c.statuses) << c.birth;
    EXPECT_EQ(answers[1].message.rfind("Attained Age at 12/31/2026 cannot exceed 81 years 11 months.", 0), 0u);
  }
}

// The prime is 100 years 1 month old at the premium date, one month over the ordinary limit. The
// first answer is the prime's and the second the joint's, which is -1 because there is no joint
// birth date.
TEST_F(ANAgeRules, MaximumAgeAtPremiumDate) {
  const long premium = Date(2026, 6, 1);
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::MultiplePremiums, 0);
  doc.PokeJulian(ansym::PremiumDate, premium);
  doc.PokeInt(ansym::Prescribed, 0);
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1926, 5, 1));
  doc.PokeJulian(ansym::JointBirthDate, TJulian::NoDate);
  auto answers = Answers(GANRuleSet::kMaximumAgeAtPremiumDate);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].status, 2);
  EXPECT_EQ(answers[0].message, "Age at Premium Payment Date 6/1/2026 cannot exceed 100 years 0 months.");
  EXPECT_EQ(answers[1].status, -1);
  // The same document is asked again with Prescribed set, and the limit in the message drops from
  // 100 years to 91.
  doc.PokeInt(ansym::Prescribed, 1);
  EXPECT_EQ(Answers(GANRuleSet::kMaximumAgeAtPremiumDate)[0].message,
            "Age at Premium Payment Date 6/1/2026 cannot exceed 91 years 0 months.");
}

// The highest impairment is 110 less the age, with any months beyond a full year counted as a
// whole year. At 60 years 3 months the age counts as 61, which leaves 49; at 60 years 0 months it
// leaves 50. An age of zero or an impairment of zero makes the rule not applicable.
TEST_F(ANAgeRules, ImpairmentCountsAStartedYear) {
  const struct {
    int years, months, impairment, status;
    std::string message;
  } cases[] = {{60, 3, 49, 0, "Prime Impairment must be lower or equal to 49."},
               {60, 3, 50, 2, "Prime Impairment must be lower or equal to 49."},
               {60, 0, 50, 0, "Prime Impairment must be lower or equal to 50."},
               {0, 0, 50, -1, ""},
               {60, 3, 0, -1, ""}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::PrimeAgeYears, c.years);
    doc.PokeInt(ansym::PrimeAgeMonths, c.months);
    doc.PokeInt(ansym::PrimeImpairment, c.impairment);
    const auto a = One(GANRuleSet::kPrimeImpairmentLimit);
    EXPECT_EQ(a.status, c.status);
    // For a row of status -1 the message is left unchecked, so the rule is free to say anything
    // there.
    if (c.status >= 0) {
      EXPECT_EQ(a.message, c.message);
    }
  }
}

TEST_F(ANAgeRules, JointBirthDatesAndInformation) {
  // Groups: the annuity type, then slots 1 to 4 (slot 1 in use to the joint's age, slot 2 in use to the prime's).
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::Joint, 1);
  doc.PokeJulian(ansym::JointBirthDate, TJulian::NoDate);
  doc.PokeInt(ansym::AnnuityType, 2);
  doc.PokeInt(ansym::GuarInUse1, 1);
  doc.PokeInt(ansym::GuarKind1, 3);
  doc.PokeInt(ansym::GuarInUse2, 1);
  doc.PokeInt(ansym::GuarKind2, 1);
  doc.PokeInt(ansym::GuarInUse3, 0);
  doc.PokeInt(ansym::GuarInUse4, 0);
  // Type 2 and slot 1, whose kind 3 runs to the joint's age, both miss the joint birth date and
  // give 2. Slot 2 runs to the prime's age and needs none, so it gives 0, while the two slots not
  // in use give -1.
  EXPECT_EQ(Statuses(GANRuleSet::kJointBirthDateForJointOptions), (std::vector<int>{2, 2, 0, -1, -1}));
  doc.PokeJulian(ansym::JointBirthDate, Date(1960, 1, 1));
  // Once the date is there every group answers 0, even the slots not in use that gave -1 a moment
  // ago.
  EXPECT_EQ(Statuses(GANRuleSet::kJointBirthDateForJointOptions), (std::vector<int>{0, 0, 0, 0, 0}));
  doc.PokeInt(ansym::Joint, 0);
  // Here the unused slots answer 0 and not -1, unlike in the birth date rule with the date blank.
  // The two rules must not be given a common answer for them.
  EXPECT_EQ(Statuses(GANRuleSet::kJointInfoForJointOptions), (std::vector<int>{2, 2, 0, 0, 0}));
  EXPECT_EQ(Statuses(GANRuleSet::kJointInfoForJointLife), (std::vector<int>{-1}));
  // The joint life rule did not apply to product 9, so the test moves to product 8. From here on
  // it works through doc_ and no longer through the reference taken from the first Open.
  Open(8);
  doc_->PokeInt(ansym::Joint, 0);
  doc_->PokeInt(ansym::AnnuityType, 5);
  EXPECT_EQ(Statuses(GANRuleSet::kJointInfoForJointLife), (std::vector<int>{2}));
  EXPECT_EQ(One(GANRuleSet::kJointInfoForJointLife).message, "Joint Information is required if Type is Joint Life.");
  // With no joint information at all, the birth date rule stands aside with -1 and leaves the
  // error to the information rule; it gives 2 only once Joint is set and the date is still blank.
  EXPECT_EQ(Statuses(GANRuleSet::kJointBirthDateForJointLife), (std::vector<int>{-1}));
  doc_->PokeInt(ansym::Joint, 1);
  doc_->PokeJulian(ansym::JointBirthDate, TJulian::NoDate);
  EXPECT_EQ(Statuses(GANRuleSet::kJointBirthDateForJointLife), (std::vector<int>{2}));
}

// A slot needs the spouse's birth date only when it is in use, has kind 2 and names an age. Slot 1
// meets all three and gives 2; slot 2 has age 0 and slot 3 has kind 1, so both give 0; slot 4 is
// not in use and gives -1.
TEST_F(ANAgeRules, SpouseBirthDateForAGuaranteeToTheSpousesAge) {
  GANDocument& doc = Open(9);
  doc.PokeJulian(ansym::SpouseBirthDate, TJulian::NoDate);
  doc.PokeInt(ansym::GuaranteeBasis, 3);
  doc.PokeInt(ansym::GuarInUse1, 1);
  doc.PokeInt(ansym::GuarKind1, 2);
  doc.PokeInt(ansym::GuarAge1, 90);
  doc.PokeInt(ansym::GuarInUse2, 1);
  doc.PokeInt(ansym::GuarKind2, 2);
  doc.PokeInt(ansym::GuarAge2, 0);
  doc.PokeInt(ansym::GuarInUse3, 1);
  doc.PokeInt(ansym::GuarKind3, 1);
  doc.PokeInt(ansym::GuarInUse4, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kSpouseBirthDateRequired), (std::vector<int>{2, 0, 0, -1}));
  doc.PokeInt(ansym::GuaranteeBasis, 1);
  EXPECT_EQ(Statuses(GANRuleSet::kSpouseBirthDateRequired), (std::vector<int>{-1, -1, -1, -1}));
  doc.PokeJulian(ansym::SpouseBirthDate, Date(1962, 2, 2));
  // The basis is still 1, which gave -1 throughout while the date was blank. A date that is
  // present therefore yields 0 whatever the basis.
  EXPECT_EQ(Statuses(GANRuleSet::kSpouseBirthDateRequired), (std::vector<int>{0, 0, 0, 0}));
}

// Two males under source 2 bring the notice, status 1, in the first group. The second rule then
// depends on mode and source: 2 outside head office, 0 in head-office mode for source 2, but 1 for
// source 3. A male with a female, or source 1, gives 0 in all groups.
TEST_F(ANAgeRules, SexesOfAJointAnnuity) {
  // Groups (joint male, prime male) then (joint female, prime female).
  const struct {
    bool headOffice;
    int source, primeSex, jointMale, jointFemale, primeMale, primeFemale;
    std::vector<int> notice, same;
  } cases[] = {
      {false, 2, 2, 1, 0, 1, 0, {1, 0}, {2, -1}},
      {true, 3, 2, 1, 0, 1, 0, {1, 0}, {1, -1}},
      {true, 2, 2, 1, 0, 1, 0, {1, 0}, {0, -1}},
      {false, 2, 2, 0, 1, 1, 0, {0, 0}, {0, 0}},
      {false, 1, 2, 1, 0, 1, 0, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    GANDocument& doc = Open(8, c.headOffice);
    doc.PokeInt(ansym::Joint, 1);
    doc.PokeInt(ansym::AnnuityType, 2);
    doc.PokeInt(ansym::Source, c.source);
    doc.PokeInt(ansym::Province, 5);
    doc.PokeInt(ansym::PrimeSex, c.primeSex);
    doc.PokeInt(ansym::JointSex, c.primeSex == 2 ? 2 : 1);
    doc.PokeInt(ansym::JointMButton, c.jointMale);
    doc.PokeInt(ansym::JointFemale, c.jointFemale);
    doc.PokeInt(ansym::PrimeMButton, c.primeMale);
    doc.PokeInt(ansym::PrimeFemale, c.primeFemale);
    EXPECT_EQ(Statuses(GANRuleSet::kSameSexPensionNotice), c.notice) << c.source << c.headOffice;
    EXPECT_EQ(Statuses(GANRuleSet::kJointSameSex), c.same) << c.source << c.headOffice;
  }
}

}  // namespace

// The alias is declared in the unnamed namespace, but its name is also visible in the enclosing
// scope, so this test belongs to the same suite as those above.
TEST_F(ANAgeRules, TheLumpSumDateIsRequiredOnlyWithLumpSums) {
  // The five dates in order: prime, joint, premium, commencement, lump sum.
  GANDocument& doc = Open(9);
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1961, 6, 15));
  doc.PokeJulian(ansym::PremiumDate, Date(2026, 3, 10));
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 4, 10));
  doc.PokeJulian(ansym::LumpSumDate, TJulian::NoDate);
  doc.PokeInt(ansym::LumpSums, 0);
  doc.PokeInt(ansym::LumpSumsOnly, 0);
  EXPECT_EQ(Statuses(GANRuleSet::kDateRequired), (std::vector<int>{0, -1, 0, 0, -1}));
  doc.PokeInt(ansym::LumpSums, 1);
  EXPECT_EQ(Statuses(GANRuleSet::kDateRequired), (std::vector<int>{0, -1, 0, 0, 2}));
  // A blank prime birth date is an error whether or not there are lump sums, unlike the lump sum
  // date, which changes from -1 to 2 with the LumpSums flag.
  doc.PokeJulian(ansym::PrimeBirthDate, TJulian::NoDate);
  EXPECT_EQ(Statuses(GANRuleSet::kDateRequired).front(), 2);
}
