// The guarantee slot rules: the fixed guarantee of a registered term certain, the months of a guarantee and of
// a term, how many slots are in use, a guarantee against the term, a full reduction and the last guaranteed
// payment, the life cash refund of an old prime and the double guarantee of a structured settlement.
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

// The text that joins two values in a message ("or").
constexpr int kOrText = 13357;


// A later slot's group (slots 2 to 4 are known by their years field).
bool LaterSlot(P* p) {
  // Parameter 0 is compared as a field id, not read as a value, so the answer depends on how the
  // rule is set up and not on what the user entered.
  const int years = At(p, 0);
  return years == ansym::GuarPeriodYears2 || years == ansym::GuarPeriodYears3 || years == ansym::GuarPeriodYears4;
}

using Period = GANRuleFcts::Period;

}  // namespace

// Rounds the months up to a whole payment period and carries full years. With a period of 3, 7
// months become 9. With a period of 6, 11 months become 12, which turns into one more year and 0
// months.
GANRuleFcts::Period GANRuleFcts::RoundedToFrequency(int years, int months) const {
  // A frequency outside 1 to 4 has no payment period: the months stay as they are.
  const int period = m_pAN->NumANPeriod(PeekInt(ansym::Frequency));
  if (period > 0 && months % period != 0) months += period - months % period;
  // The carry comes after the rounding because the rounding itself can reach 12.
  if (months >= 12) {
    years += months / 12;
    months %= 12;
  }
  return {years, months};
}

// Maps a code to the birth date an age entry refers to: 1 prime, 2 spouse, 3 joint. Other codes
// give NoDate, which goes on to CalcGuarPeriod as it is.
long GANRuleFcts::AgeOfDate(int kind) const {
  switch (kind) {
    case 1: return PeekJulian(ansym::PrimeBirthDate);
    case 2: return PeekJulian(ansym::SpouseBirthDate);
    case 3: return PeekJulian(ansym::JointBirthDate);
    default: return TJulian::NoDate;
  }
}

// Parameter 0 is the age field and parameter 1 a field that must be nonzero for the rule to apply.
// The plain text is set first so that the early return also leaves a message.
EnRuleStatus GANRuleFcts::RegisteredTermCertainAge(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kRegisteredTermCertainAge);
  if (PeekInt(ansym::ProductType) != 8 || !PeekInt(At(p, 1))) return RuleNotApplicable;
  message = Format(GANRuleSet::kRegisteredTermCertainAge, {90});
  const int source = PeekInt(ansym::Source);
  // Other sources and annuity types count as passed here, not as outside the rule.
  if ((source != 1 && source != 6) || PeekInt(ansym::AnnuityType) != 3) return RuleOk;
  const int age = PeekInt(At(p, 0));
  // An age of 0 means none was entered, and passes just as 90 does.
  return age == 90 || age == 0 ? RuleOk : Fail();
}

// Checks a guarantee given in years: it must last exactly until age 90 of the prime or of the
// second life. Parameters 0 and 1 are the years and months, 2 must be nonzero, and a value of 90
// in parameter 4 takes the rule out of play.
EnRuleStatus GANRuleFcts::RegisteredTermCertainPeriod(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kRegisteredTermCertainPeriod);
  const int source = PeekInt(ansym::Source);
  if (!PeekInt(At(p, 2)) || PeekInt(ansym::ProductType) != 8 || (source != 1 && source != 6) || PeekInt(ansym::AnnuityType) != 3 ||
      PeekInt(At(p, 4)) == 90)
    return RuleNotApplicable;
  const long commencement = PeekJulian(ansym::AnnuityCommDate);
  // Both CalcAge calls write their months into m. Nothing reads it, so they can share it.
  int ageP = 0, ageS = 0, m = 0;
  const bool okP = GANDocument::CalcAge(PeekJulian(ansym::PrimeBirthDate), commencement, &ageP, &m);
  const long spouse = PeekJulian(ansym::SpouseBirthDate);
  // The joint birth date stands in when no spouse date is entered.
  const bool okS = GANDocument::CalcAge(IsDate(spouse) ? spouse : static_cast<long>(PeekJulian(ansym::JointBirthDate)), commencement,
                                        &ageS, &m);
  // One known age is enough to go on; the rule drops out only when neither can be worked out.
  if (!okP && !okS) return RuleNotApplicable;
  std::string values;
  // Ages 65 and 60 at commencement put "25 or 30" in the message, joined by the text resource.
  // With a single known age only that one number is shown.
  if (okP && okS)
    pln::FormatRuleMessage("%d %s %d", {90 - ageP, MessageText(kOrText), 90 - ageS}, values);
  else
    values = std::to_string(90 - (okP ? ageP : ageS));
  message = Format(GANRuleSet::kRegisteredTermCertainPeriod, {values});
  const int years = PeekInt(At(p, 0));
  // The period must be in whole years, so any months fail even when the years are right.
  if (PeekInt(At(p, 1)) != 0 || years == 0) return Fail();
  // The ok flags matter here: without them an age left at 0 would make 90 years an accepted
  // answer.
  return (okP && years == 90 - ageP) || (okS && years == 90 - ageS) ? RuleOk : Fail();
}

EnRuleStatus GANRuleFcts::RegisteredTermCertainAgeLimit(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kRegisteredTermCertainAgeLimit);
  if (PeekInt(ansym::ProductType) != 8 || PeekInt(ansym::Source) != 1 || PeekInt(ansym::AnnuityType) != 3 || !PeekInt(At(p, 0)))
    return RuleNotApplicable;
  const int kind = PeekInt(At(p, 2));
  // Only the prime and the spouse are looked up here; any other kind leaves NoDate as the base.
  const long base = kind == 1 ? static_cast<long>(PeekJulian(ansym::PrimeBirthDate))
                    : kind == 2 ? static_cast<long>(PeekJulian(ansym::SpouseBirthDate)) : TJulian::NoDate;
  const long commencement = PeekJulian(ansym::AnnuityCommDate);
  int years = 0, months = 0;
  if (!GANDocument::CalcAge(base, commencement, &years, &months)) return RuleNotApplicable;
  // Only full years count: 89 years and 11 months passes, 90 years exactly is an error.
  if (years < 90) return RuleOk;
  message = Format(GANRuleSet::kRegisteredTermCertainAgeLimit, Dated(commencement, {90}));
  return RuleError;
}

EnRuleStatus GANRuleFcts::LcrNeedsGuarantee(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kLcrNeedsGuarantee);
  const int source = PeekInt(ansym::Source);
  if (PeekInt(ansym::ProductType) != 8 || source == 7 || source == 8 || !PeekInt(ansym::LifeCashRefund)) return RuleNotApplicable;
  // The age is taken at the last premium date, whereas the registered term certain rules measure
  // it at commencement.
  return AgeLastBirthdayOver(PeekJulian(ansym::PrimeBirthDate), m_pAN->GetLastPremiumDate(), 84) ? Fail() : RuleOk;
}

EnRuleStatus GANRuleFcts::MonthsRange(std::string& message, Params* p) {
  message = Format(GANRuleSet::kMonthsRange, {0, 11});
  const int months = PeekInt(At(p, 0));
  return months >= 0 && months <= 11 ? RuleOk : RuleError;
}

EnRuleStatus GANRuleFcts::GuaranteeCountLimit(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kGuaranteeCountLimit);
  if (PeekInt(ansym::GuaranteeBasis) != 2) return RuleOk;
  // Four guarantees pass and the fifth is an error. The count comes from the document, not from
  // SlotsInUse.
  return m_pAN->GuaranteeCount() > 4 ? RuleError : RuleOk;
}

// Any nonzero flag adds exactly one, so the result runs from 0 to 4. The final quotation and net
// rules both rest on it, and both accept no slot as well as one.
int GANRuleFcts::SlotsInUse() const {
  int used = 0;
  for (int slot : {ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4}) used += PeekInt(slot) ? 1 : 0;
  return used;
}

EnRuleStatus GANRuleFcts::FinalQuotationOneGuarantee(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kFinalQuotationOneGuarantee);
  if (PeekInt(ansym::FinalQuotation) != 1) return RuleNotApplicable;
  return SlotsInUse() > 1 ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::NetSingleGuarantee(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kNetSingleGuarantee);
  if (PeekInt(ansym::Net) != 1) return RuleNotApplicable;
  return SlotsInUse() > 1 ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::MonthsForFrequency(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kMonthsForFrequency);
  // Product 11 is always checked; other products only when the field in parameter 1 is nonzero.
  if (PeekInt(ansym::ProductType) != 11 && PeekInt(At(p, 1)) == 0) return RuleNotApplicable;
  const int months = PeekInt(At(p, 0));
  const char* valid = nullptr;
  switch (PeekInt(ansym::Frequency)) {
    case 2:
      if (months == 0 || months == 3 || months == 6 || months == 9) return RuleOk;
      valid = "0, 3, 6, 9";
      break;
    case 3:
      if (months == 0 || months == 6) return RuleOk;
      valid = "0, 6";
      break;
    case 4:
      if (months == 0) return RuleOk;
      valid = "0";
      break;
    // Frequency 1 and unknown codes accept any months. Every case that gets past the switch has
    // set valid, so it is not null when the message is built.
    default: return RuleOk;
  }
  message = Format(GANRuleSet::kMonthsForFrequency, {PeekString(ansym::Frequency), std::string(valid)});
  return RuleError;
}

// Compares the guarantee with the term of the annuity, each given either as an age or as years and
// months. Parameters 0 and 1 are the guarantee's years and months, 3 its age, and 4 the code for
// whose age it is.
EnRuleStatus GANRuleFcts::GuaranteeShorterThanTerm(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kGuaranteeShorterThanTerm);
  const int type = PeekInt(ansym::AnnuityType), product = PeekInt(ansym::ProductType);
  if (type != 4 && type != 5) return RuleNotApplicable;
  if (product != 11 && !PeekInt(At(p, 2))) return RuleNotApplicable;
  if (product == 11 && LaterSlot(p)) return RuleNotApplicable;
  const long commencement = PeekJulian(ansym::AnnuityCommDate);
  Period guarantee, term;
  // An age takes precedence: when it is nonzero the years and months fields are not read.
  if (const int age = PeekInt(At(p, 3)); age != 0) {
    int y = 0, m = 0;
    if (GANDocument::CalcGuarPeriod(age, AgeOfDate(PeekInt(At(p, 4))), commencement, y, m) != 0) {
      // Only a period worked out from an age is rounded to the payment frequency; entered years
      // and months are compared as they stand.
      guarantee = RoundedToFrequency(y, m);
    }
  } else {
    guarantee = {PeekInt(At(p, 0)), PeekInt(At(p, 1))};
  }
  if (const int age = PeekInt(ansym::TermAnnuityTermYearsAge); age != 0) {
    int y = 0, m = 0;
    // The term's age is always the prime's, while the guarantee's may belong to another life.
    if (GANDocument::CalcGuarPeriod(age, PeekJulian(ansym::PrimeBirthDate), commencement, y, m) != 0) {
      term = RoundedToFrequency(y, m);
    }
  } else {
    term = {PeekInt(ansym::TermAnnuityTermYears), PeekInt(ansym::TermAnnuityTermMonths)};
  }
  // The comparison is strict: a guarantee of 10 years against a term of 10 years is an error.
  return guarantee < term ? RuleOk : RuleError;
}

EnRuleStatus GANRuleFcts::NoGuaranteeWithFullReduction(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kNoGuaranteeWithFullReduction);
  const int type = PeekInt(ansym::AnnuityType), product = PeekInt(ansym::ProductType);
  if (type != 2 && type != 5) return RuleNotApplicable;
  if (product != 11 && !PeekInt(At(p, 2))) return RuleNotApplicable;
  if (product == 11 && LaterSlot(p)) return RuleNotApplicable;
  if (PeekInt(ansym::NewRed) != 2) return RuleNotApplicable;
  // A reduction in percent is full only at exactly 1.0; 0.5 takes the rule out of play. The next
  // test does the same for an amount that differs from the annuity amount.
  if (PeekInt(ansym::ReductionAsPercent) && PeekDouble(ansym::ReductionPct) != 1.0) return RuleNotApplicable;
  if (PeekInt(ansym::ReductionAsAmount) && PeekDouble(ansym::ReductionAmt) != PeekDouble(ansym::AnnuityAmt)) return RuleNotApplicable;
  // Years, months and age must all be zero, since any one of them would define a guarantee.
  return PeekInt(At(p, 0)) == 0 && PeekInt(At(p, 1)) == 0 && PeekInt(At(p, 3)) == 0 ? RuleOk : RuleError;
}

// Works out where the guarantee ends and requires that to be at least one year after the last
// premium. The length comes from the first source that applies: child inheritance, entered years
// and months, then an age.
EnRuleStatus GANRuleFcts::LastGuaranteedPaymentDate(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kLastGuaranteedPaymentDate);
  const int product = PeekInt(ansym::ProductType);
  if (PeekInt(ansym::AnnuityType) != 3) return RuleNotApplicable;
  if (!PeekInt(At(p, 2)) && product != 11) return RuleNotApplicable;
  if (product == 11 && LaterSlot(p)) return RuleNotApplicable;
  const long commencement = PeekJulian(ansym::AnnuityCommDate), last = m_pAN->GetLastPremiumDate();
  if (!IsDate(commencement) || !IsDate(last)) return RuleNotApplicable;
  int years = 0, months = 0;
  const int slotYears = PeekInt(At(p, 0)), slotMonths = PeekInt(At(p, 1)), age = PeekInt(At(p, 3));
  if (PeekInt(ansym::ChildInheritance)) {
    const long birth = PeekJulian(ansym::PrimeBirthDate);
    int lastBirthday = GetYearFromJulian(commencement) - GetYearFromJulian(birth);
    const int bm = GetMonthNumFromJulian(birth), cm = GetMonthNumFromJulian(commencement);
    // The year difference counts a birthday that may still lie ahead. Born 15 September 2010 with
    // commencement on 1 March 2020 gives 10, corrected to 9, so the guarantee runs 18 - 9 = 9
    // years.
    if (bm > cm || (bm == cm && GetDayFromJulian(birth) > GetDayFromJulian(commencement))) --lastBirthday;
    years = 18 - lastBirthday;
  } else if (slotYears != 0 || slotMonths != 0) {
    years = slotYears;
    months = slotMonths;
  } else if (age != 0) {
    // A failed calculation clears both values, so the end date is then computed from a period of
    // zero.
    if (GANDocument::CalcGuarPeriod(age, AgeOfDate(PeekInt(At(p, 5))), commencement, years, months) == 0)
      years = months = 0;
  }
  const long end = m_pAN->CalcEndDate(commencement, PeekInt(ansym::Frequency), years, months);
  // The limit itself is enough: after a last premium on 10 June 2021, an end on 10 June 2022
  // passes. Passing is reported as not applicable, never as RuleOk.
  return end >= OneYearAfter(last) ? RuleNotApplicable : Fail();
}

long GANRuleFcts::OneYearAfter(long date) {
  // 29 February's year later is 28 February.
  const int day = GetDayFromJulian(date), month = GetMonthNumFromJulian(date), year = GetYearFromJulian(date) + 1;
  // The same day and month exist in the next year except for 29 February, so only that date
  // reaches the fallback: 29 February 2024 gives 28 February 2025.
  const long limit = DateToJulian(day, month, year);
  return limit > 0 ? limit : DateToJulian(28, 2, year);
}

EnRuleStatus GANRuleFcts::DoubleGuaranteeNeedsPeriod(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kDoubleGuaranteeNeedsPeriod);
  if (PeekInt(ansym::ProductType) != 11 || !PeekInt(ansym::ConcurrentGuarantees)) return RuleOk;
  if (PeekInt(ansym::GuarPeriodYears1) != 0) return RuleNotApplicable;
  // Slot 1 needs years or months; 0 years and 6 months will do. Only when both are zero is it an
  // error.
  return PeekInt(ansym::GuarPeriodMonths1) == 0 ? RuleError : RuleNotApplicable;
}
