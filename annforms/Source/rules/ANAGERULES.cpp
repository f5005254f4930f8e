// The annuitant and age rules: the owner of a prescribed annuity, the ages of the prime and joint annuitants at
// the premium and commencement dates, the dates that must be entered, the impairments and the sexes of a joint
// annuity.
#include "ANDOCUM.h"
#include "Dates.h"
#include "ANRuleHelpers.h"
#include "GANRuleSet.h"
#include "TJulian.h"
#include "allsym.h"
#include "ansym.h"

using namespace anrules;

namespace {

using P = GANRuleFcts::Params;


// Years from the birth to the date, one less before the birthday of that year; -1 when not computable.
int AgeLastBirthday(long birth, long date) {
  if (!IsDate(birth) || !IsDate(date) || birth > date) return -1;
  // The difference in years is corrected when the birthday is still to come. Born 15 June 1950, on
  // 14 June 2020: 70 years, same month, day 14 before 15, so 69.
  int years = GetYearFromJulian(date) - GetYearFromJulian(birth);
  const int months = GetMonthNumFromJulian(date) - GetMonthNumFromJulian(birth);
  if (months < 0 || (months == 0 && GetDayFromJulian(date) < GetDayFromJulian(birth))) --years;
  return years;
}

}  // namespace

// ---- Age helpers

bool GANRuleFcts::IsOlderThan(long birth, long date, int years) {
  // Older starts one full month past the age: with a limit of 90, 90 years and 0 months is not
  // older, but 90 years and 1 month is. An age that cannot be worked out counts as not older.
  int y = 0, m = 0;
  if (!GANDocument::CalcAge(birth, date, &y, &m)) return false;
  return y > years || (y == years && m >= 1);
}

// Counts in completed years, unlike IsOlderThan: with 80, a person of 80 years and 11 months is
// not over, and one of 81 is.
bool GANRuleFcts::AgeLastBirthdayOver(long birth, long date, int years) {
  const int age = AgeLastBirthday(birth, date);
  return age >= 0 && age > years;
}

bool GANRuleFcts::IsYoungerThan(long birth, long date, int years) {
  // A birth after the date must be caught here, since AgeLastBirthday answers -1 for it and the
  // last line would then say it is not younger.
  if (birth > date) return true;
  const int age = AgeLastBirthday(birth, date);
  return age >= 0 && age < years;
}

int GANRuleFcts::UnisexMaximum() const {
  // Any unisex portion, of the premium or of the annuity, is enough for the lower maximum, as is
  // the choice of a unisex table.
  const bool unisex = PeekDouble(ansym::UnisexPortionAmt) > 0.0 || PeekDouble(ansym::AnnuityUnisexPortion) > 0.0 || m_pAN->IsUnisexTableSelected();
  return unisex ? 107 : 110;
}

// The maximum by product. For products 9 and 10 a prescribed annuity is tested first, so its 91
// holds for head office too; otherwise 100 is the limit outside head office. Products outside 8 to
// 11 answer 0.
int GANRuleFcts::GetMaximumAge() {
  const int byTable = m_pAN->IsUnisexTableSelected() ? 107 : 110;
  switch (PeekInt(ansym::ProductType)) {
    case 8: return PeekDouble(ansym::UnisexPortionAmt) > 0.0 || m_pAN->IsUnisexTableSelected() ? 107 : 110;
    case 9:
    case 10:
      if (PeekInt(ansym::Prescribed)) return 91;
      return IsHeadOffice() ? byTable : 100;
    case 11: return byTable;
    default: return 0;
  }
}

// ---- The rules

EnRuleStatus GANRuleFcts::PrimeAgeAtPremiumDate(std::string& message, Params*) {
  // The plain text is set first so that every early return leaves a message; it is replaced once
  // the date and the limits are known.
  message = MessageText(GANRuleSet::kPrimeAgeAtPremiumDate);
  const long last = m_pAN->GetLastPremiumDate(), birth = PeekJulian(ansym::PrimeBirthDate);
  if (!IsDate(last)) return RuleNotApplicable;
  const int max = UnisexMaximum();
  const bool lumpSumsOnly = PeekInt(ansym::LumpSumsOnly) != 0;
  // The limit starts at the table maximum and drops to 90 for an annuity of any type but 3, or for
  // lump sums alone when their type is 1 or one of them depends on life.
  int limit = max;
  if (lumpSumsOnly && (PeekInt(ansym::LumpSumType) == 1 || AnyLifeContingentLumpSum())) limit = 90;
  if (!lumpSumsOnly && PeekInt(ansym::AnnuityType) != 3) limit = 90;
  message = Format(GANRuleSet::kPrimeAgeAtPremiumDate, Dated(last, {1, limit}));
  // Comes before the joint test below, so a prime under one year is an error even when the other
  // life is the one to be judged.
  if (IsYoungerThan(birth, last, 1)) return RuleError;
  const int type = PeekInt(ansym::AnnuityType);
  const long joint = PeekJulian(ansym::JointBirthDate);
  // For joint types 2 and 5 the younger life is judged. With the prime born in 1940 and the joint
  // in 1945 this rule stands aside and JointAgeAtPremiumDate does the check.
  if (!lumpSumsOnly && (type == 2 || type == 5) && IsDate(joint) && birth < joint) return RuleNotApplicable;
  if (!IsOlderThan(birth, last, limit)) return RuleOk;
  int years = 0, months = 0;
  GANDocument::CalcAge(birth, last, &years, &months);
  // Head office meets a second, hard limit. With a limit of 90 and a maximum of 110, an age of 95
  // goes to FailWithContact, while 111 is an error and the message then names 110.
  if (IsHeadOffice() && years > max) {
    message = Format(GANRuleSet::kPrimeAgeAtPremiumDate, Dated(last, {1, max}));
    return RuleError;
  }
  return FailWithContact(message);
}

EnRuleStatus GANRuleFcts::JointAgeAtPremiumDate(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kJointAgeAtPremiumDate);
  const int type = PeekInt(ansym::AnnuityType);
  // The joint life matters for types 2 and 5 when there is an annuity at all, not lump sums alone.
  if ((type != 2 && type != 5) || PeekInt(ansym::LumpSumsOnly)) return RuleNotApplicable;
  const long last = m_pAN->GetLastPremiumDate(), joint = PeekJulian(ansym::JointBirthDate), prime = PeekJulian(ansym::PrimeBirthDate);
  if (!IsDate(last)) return RuleNotApplicable;
  message = Format(GANRuleSet::kJointAgeAtPremiumDate, Dated(last, {1, 90}));
  if (IsYoungerThan(joint, last, 1)) return RuleError;
  // The counterpart of the test in PrimeAgeAtPremiumDate: an older joint life is left to that
  // rule. When both were born on the same day, both rules judge their own life.
  if (!IsDate(joint) || prime > joint) return RuleNotApplicable;
  return IsOlderThan(joint, last, 90) ? FailWithContact(message) : RuleOk;
}

EnRuleStatus GANRuleFcts::MaximumAgeAtPremiumDate(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kMaximumAgeAtPremiumDate);
  // The birth date to judge is named by the first parameter, so the same rule can serve more than
  // one life.
  const int field = At(p, 0);
  const long birth = PeekJulian(field), last = m_pAN->GetLastPremiumDate();
  if (!IsDate(birth) || !IsDate(last)) return RuleNotApplicable;
  const int max = GetMaximumAge();
  message = Format(GANRuleSet::kMaximumAgeAtPremiumDate, Dated(last, {max, 0}));
  const bool headOffice = IsHeadOffice();
  // Past the maximum, head office gets a warning for a prescribed annuity and an error for others.
  // This runs before the limit of 85, so that limit decides for head office only up to the
  // maximum.
  if (headOffice && IsOlderThan(birth, last, max)) return PeekInt(ansym::Prescribed) ? RuleWarning : RuleError;
  // For the prime of product 8 with source 5 or 6, the lower limit of 85 replaces the product's
  // maximum and leads to FailWithContact, not to a plain error.
  if (PeekInt(ansym::ProductType) == 8 && field == ansym::PrimeBirthDate && In(PeekInt(ansym::Source), {5, 6})) {
    message = Format(GANRuleSet::kMaximumAgeAtPremiumDate, Dated(last, {85, 0}));
    return IsOlderThan(birth, last, 85) ? FailWithContact(message) : RuleOk;
  }
  if (headOffice) return RuleOk;
  return IsOlderThan(birth, last, max) ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::MinimumAgeAtCommencement(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kMinimumAgeAtCommencement);
  const int field = At(p, 0);
  const long birth = PeekJulian(field), commencement = PeekJulian(ansym::AnnuityCommDate);
  if (!IsDate(commencement)) return RuleNotApplicable;
  // The flag says the registered prime is under the minimum: cleared by the prime's evaluation (and any of
  // another product), while the other lives of a registered annuity, evaluated after the prime, leave it as the
  // prime's set it.
  const bool registered = PeekInt(ansym::ProductType) == 8;
  const bool primeOfRegistered = registered && field == ansym::PrimeBirthDate;
  // Cleared before any test of age, so a prime who now meets the minimum does not keep a flag from
  // an earlier evaluation.
  if (!registered || primeOfRegistered) PokeInt(ansym::UnderMinimumAge, 0);
  const int province = PeekInt(ansym::Province);
  if (primeOfRegistered && In(PeekInt(ansym::Source), {2, 3, 4, 7, 9}) && PeekInt(ansym::AnnuityType) != 3 &&
      In(province, {1, 2, 3, 4, 6, 8, 11})) {
    // Province 1 has a minimum of 50 and the other listed provinces 55. A prime of 52 at
    // commencement passes in province 1, but in province 2 sets the flag and goes to
    // FailWithContact.
    const int minimum = province == 1 ? 50 : 55;
    // For head office an age under one year is an outright error, and it returns before the flag
    // is set.
    if (IsHeadOffice() && IsYoungerThan(birth, commencement, 1)) {
      message = Format(GANRuleSet::kMinimumAgeAtCommencement, Dated(commencement, {1, 0}));
      return RuleError;
    }
    message = Format(GANRuleSet::kMinimumAgeAtCommencement, Dated(commencement, {minimum, 0}));
    if (!IsYoungerThan(birth, commencement, minimum)) return RuleOk;
    PokeInt(ansym::UnderMinimumAge, 1);
    return FailWithContact(message);
  }
  // What is left needs just an age of one year at commencement, and does not apply where there are
  // lump sums only.
  if (PeekInt(ansym::LumpSumsOnly)) return RuleNotApplicable;
  message = Format(GANRuleSet::kMinimumAgeAtCommencement, Dated(commencement, {1, 0}));
  return IsYoungerThan(birth, commencement, 1) ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::AttainedAgeAtYearEnd(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kAttainedAgeAtYearEnd);
  if (PeekInt(ansym::ProductType) != 8) return RuleNotApplicable;
  const int field = At(p, 0);
  // The premium date field stands for the last premium of the proposal; any other field is read as
  // it is.
  const long at = field == ansym::PremiumDate ? m_pAN->GetLastPremiumDate() : static_cast<long>(PeekJulian(field));
  const long birth = PeekJulian(ansym::PrimeBirthDate);
  if (!IsDate(at) || !IsDate(birth)) return RuleNotApplicable;
  // Judges sources 4 and 9 outside the listed provinces, and not annuities of type 3.
  if (!In(PeekInt(ansym::Source), {4, 9}) || PeekInt(ansym::AnnuityType) == 3 || In(PeekInt(ansym::Province), {1, 2, 3, 4, 6, 8, 10, 15}))
    return RuleNotApplicable;
  // The age is taken at 31 December of the year of the date, and may be 80 for a premium or 81 for
  // another date. Born in May 1940 with a last premium in March 2021, the prime is 81 at the
  // year's end, so the rule fails although the age was 80 on the premium date.
  const int limit = field == ansym::PremiumDate ? 80 : 81;
  const long yearEnd = DateToJulian(31, 12, GetYearFromJulian(at));
  message = Format(GANRuleSet::kAttainedAgeAtYearEnd, Dated(yearEnd, {limit, 11}));
  return AgeLastBirthdayOver(birth, yearEnd, limit) ? FailWithContact(message) : RuleOk;
}

EnRuleStatus GANRuleFcts::PrimeAgeAtCommencement(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kPrimeAgeAtCommencement);
  const long commencement = PeekJulian(ansym::AnnuityCommDate), birth = PeekJulian(ansym::PrimeBirthDate);
  if (PeekInt(ansym::LumpSumsOnly) || !IsDate(commencement)) return RuleNotApplicable;
  const bool child = PeekInt(ansym::ChildInheritance) != 0;
  // A child's inheritance has a fixed limit of 18 in place of the table maximum, and the message
  // shows whichever applies.
  const int limit = child ? 18 : UnisexMaximum();
  message = Format(GANRuleSet::kPrimeAgeAtCommencement, Dated(commencement, {limit, 0}));
  if (IsOlderThan(birth, commencement, limit)) return RuleError;
  int years = 0, months = 0;
  // IsOlderThan lets 18 years and 0 months through. This second test closes that month, so a child
  // must be under 18 at commencement.
  if (child && GANDocument::CalcAge(birth, commencement, &years, &months) && years >= 18) return RuleError;
  return RuleOk;
}

EnRuleStatus GANRuleFcts::JointAgeAtCommencement(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kJointAgeAtCommencement);
  const int type = PeekInt(ansym::AnnuityType);
  const long commencement = PeekJulian(ansym::AnnuityCommDate);
  if (PeekInt(ansym::LumpSumsOnly) || (type != 2 && type != 5) || !IsDate(commencement)) return RuleNotApplicable;
  const int limit = UnisexMaximum();
  message = Format(GANRuleSet::kJointAgeAtCommencement, Dated(commencement, {limit, 0}));
  // Only the joint life is judged here; the prime has its own rule, so both can fail for the same
  // annuity.
  return IsOlderThan(PeekJulian(ansym::JointBirthDate), commencement, limit) ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::JointBirthDateForJointOptions(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kJointBirthDateForJointOptions);
  const int product = PeekInt(ansym::ProductType);
  if (product == 8 || product == 11 || !PeekInt(ansym::Joint)) return RuleNotApplicable;
  // A joint birth date settles the rule for every option, so the parameters are looked at only
  // when it is absent.
  if (IsDate(PeekJulian(ansym::JointBirthDate))) return RuleOk;
  // The first parameter names the field being judged. The annuity type is decided by its joint
  // types and returns before the third parameter is read. For another field the third parameter
  // names a field that must be set, and the value 3 is the one that needs the date.
  if (At(p, 0) == ansym::AnnuityType) return IsJointType() ? RuleError : RuleOk;
  if (!PeekInt(At(p, 2))) return RuleNotApplicable;
  return PeekInt(At(p, 0)) == 3 ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::JointBirthDateForJointLife(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kJointBirthDateForJointLife);
  // Covers product 8, which JointBirthDateForJointOptions leaves out, and looks at the annuity
  // type alone.
  if (PeekInt(ansym::ProductType) != 8 || !PeekInt(ansym::Joint)) return RuleNotApplicable;
  if (IsDate(PeekJulian(ansym::JointBirthDate))) return RuleOk;
  return IsJointType() ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::SpouseBirthDateRequired(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kSpouseBirthDateRequired);
  if (PeekInt(ansym::ProductType) == 11) return RuleNotApplicable;
  if (IsDate(PeekJulian(ansym::SpouseBirthDate))) return RuleOk;
  // Without a spouse's birth date the rule matters when the field named by the third parameter is
  // set and the guarantee basis is 3. It then fails if the first named field is 2 and the second
  // is not zero.
  if (!PeekInt(At(p, 2)) || PeekInt(ansym::GuaranteeBasis) != 3) return RuleNotApplicable;
  if (PeekInt(At(p, 0)) != 2) return RuleOk;
  return PeekInt(At(p, 1)) != 0 ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::JointInfoForJointOptions(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kJointInfoForJointOptions);
  const int product = PeekInt(ansym::ProductType);
  // Products 8 and 11 are left to JointInfoForJointLife, which in turn skips 9 and 10, so each of
  // these four products is judged by one of the two rules.
  if (product == 8 || product == 11) return RuleNotApplicable;
  if (PeekInt(ansym::Joint)) return RuleOk;
  if (At(p, 0) == ansym::AnnuityType) return IsJointType() ? RuleError : RuleOk;
  return PeekInt(At(p, 0)) == 3 ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::JointInfoForJointLife(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kJointInfoForJointLife);
  const int product = PeekInt(ansym::ProductType);
  if (product == 9 || product == 10) return RuleNotApplicable;
  if (PeekInt(ansym::Joint)) return RuleOk;
  return IsJointType() ? RuleError : RuleOk;
}

// Shared by the prime and joint rules, which pass the fields of their own life. It keeps age plus
// impairment at 110 or less.
EnRuleStatus GANRuleFcts::ImpairmentLimit(std::string& message, int rule, int years, int months, int impairment) {
  message = MessageText(rule);
  const int y = PeekInt(years), m = PeekInt(months), i = PeekInt(impairment);
  if ((y == 0 && m == 0) || i == 0) return RuleNotApplicable;
  // A part year counts as a whole one. At 70 years and 3 months the age is 71 and the message
  // allows 39, so an impairment of 39 passes and 40 fails.
  const int age = y + (m > 0 ? 1 : 0);
  message = Format(rule, {110 - age});
  return i + age <= 110 ? RuleOk : RuleError;
}

EnRuleStatus GANRuleFcts::PrimeImpairmentLimit(std::string& message, Params*) {
  return ImpairmentLimit(message, GANRuleSet::kPrimeImpairmentLimit, ansym::PrimeAgeYears, ansym::PrimeAgeMonths, ansym::PrimeImpairment);
}

EnRuleStatus GANRuleFcts::JointImpairmentLimit(std::string& message, Params*) {
  return ImpairmentLimit(message, GANRuleSet::kJointImpairmentLimit, ansym::JointAgeYears, ansym::JointAgeMonths, ansym::JointImpairment);
}

EnRuleStatus GANRuleFcts::SameSexPensionNotice(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kSameSexPensionNotice);
  if (PeekInt(ansym::ProductType) != 8 || In(PeekInt(ansym::Source), {1, 6, 8})) return RuleOk;
  const int prime = PeekInt(ansym::PrimeSex);
  // The first parameter tells which button of the joint life is being judged. A warning needs that
  // button to be set and the prime to have the matching sex, 1 for JointFemale and 2 for
  // JointMButton.
  if (At(p, 0) == ansym::JointFemale) return prime == 1 && PeekInt(ansym::JointFemale) ? RuleWarning : RuleOk;
  if (At(p, 0) == ansym::JointMButton) return prime == 2 && PeekInt(ansym::JointMButton) ? RuleWarning : RuleOk;
  return RuleOk;
}

EnRuleStatus GANRuleFcts::JointSameSex(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kJointSameSex);
  if (PeekInt(ansym::ProductType) != 8 || !PeekInt(ansym::Joint) || !IsJointType()) return RuleOk;
  // The sexes count as different when both pairs of buttons differ; if either pair agrees the
  // checks go on.
  if (PeekInt(ansym::JointMButton) != PeekInt(ansym::PrimeMButton) && PeekInt(ansym::JointFemale) != PeekInt(ansym::PrimeFemale)) return RuleOk;
  const int source = PeekInt(ansym::Source);
  if (In(source, {1, 6, 8})) return RuleOk;
  // Sources 4 and 7 are exempt in the listed provinces only; elsewhere they are judged like the
  // rest.
  if (In(source, {4, 7}) && In(PeekInt(ansym::Province), {1, 2, 3, 5, 8, 10, 11, 15})) return RuleOk;
  const bool lenient = source == 3 || source == 6;
  const int prime = PeekInt(ansym::PrimeSex), joint = PeekInt(ansym::JointSex);
  const int first = At(p, 0), second = At(p, 1);
  // The rule can be attached to a button of either life: the first parameter names one of the
  // joint life, the second one of the prime. Each line compares the set button with the stored sex
  // of the other life, and if none matches the rule does not apply.
  const bool same = (first == ansym::JointFemale && prime == 1 && PeekInt(ansym::JointFemale)) ||
                    (first == ansym::JointMButton && prime == 2 && PeekInt(ansym::JointMButton)) ||
                    (second == ansym::PrimeFemale && joint == 1 && PeekInt(ansym::PrimeFemale)) ||
                    (second == ansym::PrimeMButton && joint == 2 && PeekInt(ansym::PrimeMButton));
  if (!same) return RuleNotApplicable;
  if (!IsHeadOffice()) return RuleError;
  return lenient ? RuleWarning : RuleOk;
}

bool GANRuleFcts::IsJointType() const {
  const int type = PeekInt(ansym::AnnuityType);
  return type == 2 || type == 5;
}

// Looks for a lump sum whose life contingency is 1 and stops at the first. Without a record or a
// set of lump sums the answer is false.
bool GANRuleFcts::AnyLifeContingentLumpSum() {
  DMemRecSet* set = m_pAN->GetAN() ? m_pAN->GetAN()->GetLumpSums() : nullptr;
  if (!set) return false;
  const long where = set->GetIndex();
  bool found = false;
  for (bool more = set->GoTop(); more && set->Valid() && !found; more = set->Skip(1))
    found = set->PeekInt(ansym::LifeContingency) == 1;
  // The set belongs to the record and is shared with its other users, so it is put back on the row
  // it stood on.
  set->Goto(where);
  return found;
}
