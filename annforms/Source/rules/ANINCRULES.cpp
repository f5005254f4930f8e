// The increase, reduction, integration and bridge rules: head-office increase types, the deferral of an indexed
// annuity, the increase rate and amount, the first increase date, the reduction on death by percentage and by
// amount, the integration amounts and ages, and the bridge's amount and dates.
#include <cmath>

#include "ANDOCUM.h"
#include "Dates.h"
#include "GANRateCalc.h"
#include "ANRuleHelpers.h"
#include "GANRuleSet.h"
#include "TJulian.h"
#include "allsym.h"
#include "ansym.h"

using namespace anrules;

namespace {

// Moves 29 February to the 28th and leaves other dates alone. The bridge rule uses it for both
// ends of its range.
long NoLeapDay(long date) {
  return GetMonthNumFromJulian(date) == 2 && GetDayFromJulian(date) == 29 ? date - 1 : date;
}
// The province's cap of a reduction on death for the registered sources of product type 8, in percent; 0 none.
double ReductionCap(int province) {
  // The amount rule compares the returned cap with exactly 40.0 to choose its ratio, and treats
  // any other positive cap as one third. A new percentage here needs a matching ratio there.
  if (province == 3) return 33.333;
  if (In(province, {1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15})) return 40.0;
  return 0.0;
}
// The integration type adds up 1 for OAS, 2 for CQPP and 4 for the other benefit, so type 5 holds
// OAS and the other one. These three tests list the sums that contain each part.
bool HasOas(int type) { return In(type, {1, 3, 5, 7}); }
bool HasCqpp(int type) { return In(type, {2, 3, 6, 7}); }
bool HasOther(int type) { return In(type, {4, 5, 6, 7}); }

}  // namespace

// Translates the frequency field into the period mode of AdjustJulianByModPeriods, whose numbering
// runs the other way. Mode 1 steps by years and mode 4 by months; a frequency other than 2, 3 or 4
// is taken as monthly.
int GANRuleFcts::GetFrequencyMode() const {
  switch (PeekInt(ansym::Frequency)) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 1;
    default: return 4;
  }
}

// ---- Increases

EnRuleStatus GANRuleFcts::HeadOfficeIncreaseType(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kHeadOfficeIncreaseType);
  return In(PeekInt(ansym::NewInc), {9, 10, 11}) ? Fail() : RuleOk;
}

EnRuleStatus GANRuleFcts::IndexedDeferralLimit(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kIndexedDeferralLimit);
  const long premium = PeekJulian(ansym::PremiumDate), commencement = PeekJulian(ansym::AnnuityCommDate);
  // A missing date, or a commencement not after the premium, means there is no deferral to
  // measure, and the rule passes.
  if (!In(PeekInt(ansym::NewInc), {2, 3, 4, 5}) || !IsDate(premium) || !IsDate(commencement) || commencement <= premium)
    return RuleOk;
  int y = 0, m = 0, d = 0;
  Elapsed(premium, commencement, y, m, d);
  // Exactly ten years is still allowed. For a premium on 10 May 2020, a commencement on 10 May
  // 2030 passes and one on 11 May does not.
  return y < 10 || (y == 10 && m == 0 && d == 0) ? RuleOk : Fail();
}

EnRuleStatus GANRuleFcts::IncreaseRateRange(std::string& message, Params*) {
  // The field holds a fraction and the message a percentage: 0.04 is shown as 4. The lower limit
  // of 0.001 percent is therefore tested as 0.00001.
  const double max = PeekInt(ansym::ProductType) == 8 ? 0.04 : 0.06;
  message = Format(GANRuleSet::kIncreaseRateRange, {0.001, max * 100});
  const double rate = PeekDouble(ansym::IncreasingRate);
  if (rate < 0.00001) return RuleError;
  return rate <= max ? RuleOk : RuleError;
}

EnRuleStatus GANRuleFcts::IncreaseAmountRange(std::string& message, Params*) {
  const double pct = PeekInt(ansym::ProductType) == 8 ? 0.04 : 0.06;
  const int profile = PeekInt(ansym::VariableAnnuityProfile);
  double base = 0.0;
  // The limits apply to the part of the annuity that is not variable. Profile 7 with amount kind 2
  // has that part in its own field; otherwise the variable portion is taken off the annuity,
  // except for profile 1, where the whole amount counts.
  if (profile == 7 && PeekInt(ansym::AnnuityAmtKind) == 2) {
    base = PeekDouble(ansym::FixedAmt);
  } else {
    const double variable = profile == 1 ? 0.0 : PeekDouble(ansym::VariablePortion);
    base = PeekDouble(ansym::AnnuityAmt) * (1 - variable);
  }
  // With an annuity of 1000 and a variable portion of 0.25 the base is 750; product type 8 then
  // allows 0.01 to 30. The minimum never falls below one cent, so a base of zero leaves no amount
  // that passes.
  const double min = std::max(0.01, 0.00001 * base), max = base * pct;
  message = Format(GANRuleSet::kIncreaseAmountRange, {min, max});
  const double amount = PeekDouble(ansym::IncreasingAmt);
  return amount < min || amount > max ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::FirstIncreaseDateRequired(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kFirstIncreaseDateRequired);
  if (!In(PeekInt(ansym::NewInc), {8, 11})) return RuleNotApplicable;
  return IsDate(PeekJulian(ansym::FirstIncreaseDate)) ? RuleOk : RuleError;
}

EnRuleStatus GANRuleFcts::FirstIncreaseDateRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kFirstIncreaseDateRange);
  const long commencement = PeekJulian(ansym::AnnuityCommDate), premium = PeekJulian(ansym::PremiumDate);
  const long birth = PeekJulian(ansym::PrimeBirthDate), first = PeekJulian(ansym::FirstIncreaseDate);
  // Takes the later of the two dates, or the one that is set. If neither is, min is no date and
  // the next line ends the rule.
  const long min = !IsDate(commencement) ? premium : !IsDate(premium) ? commencement : std::max(commencement, premium);
  if (!IsDate(min) || !IsDate(birth) || !IsDate(first)) return RuleNotApplicable;
  // The upper end is the prime's 110th birthday; mode 1 counts in years.
  const long max = AdjustJulianByModPeriods(birth, 110, 1);
  std::vector<pln::MessageArg> args = Dated(min, {});
  const std::vector<pln::MessageArg> upper = Dated(max, {110});
  args.insert(args.end(), upper.begin(), upper.end());
  message = Format(GANRuleSet::kFirstIncreaseDateRange, args);
  return first >= min && first <= max ? RuleOk : RuleError;
}

// ---- Reduction on death

EnRuleStatus GANRuleFcts::ReductionPercentRange(std::string& message, Params*) {
  const double pct = PeekDouble(ansym::ReductionPct) * 100;
  double max = 100.0;
  // Outside these sources, or in a province without a cap, the limit stays at 100 percent.
  if (PeekInt(ansym::ProductType) == 8 && In(PeekInt(ansym::Source), {2, 3, 4, 7, 9})) {
    const double cap = ReductionCap(PeekInt(ansym::Province));
    if (cap > 0.0) max = cap;
  }
  // Above 100 the message names the hard limit instead of the province's cap. With a cap of 40, 45
  // percent shows 40 and goes to Fail(), while 120 percent shows 100 and is a RuleError.
  if (pct > 100.0) max = 100.0;
  message = Format(GANRuleSet::kReductionPercentRange, {0.001, max});
  if (pct > 100.0 || pct < 0.001) return RuleError;
  return pct <= max ? RuleOk : Fail();
}

EnRuleStatus GANRuleFcts::PeiReductionNotice(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kPeiReductionNotice);
  // Province 9 has no entry in ReductionCap, so the range rule accepts up to 100 percent there.
  // This rule adds a warning above 40 without blocking the case.
  return PeekInt(ansym::ProductType) == 8 && PeekInt(ansym::Source) == 7 && PeekInt(ansym::Province) == 9 && PeekDouble(ansym::ReductionPct) * 100 > 40.0
             ? RuleWarning
             : RuleOk;
}

EnRuleStatus GANRuleFcts::ReductionAmountRange(std::string& message, Params*) {
  const bool onPrime = PeekInt(ansym::ReductionGroup) == 3;
  const double annuity = PeekDouble(ansym::AnnuityAmt), reduction = PeekDouble(ansym::ReductionAmt);
  // The ratio is rounded to five decimals, down for the lower test and up for the upper one, so
  // rounding never helps a value pass. An annuity of zero gives a ratio of 0 and ends in
  // RuleError.
  const double floorRatio = annuity != 0.0 ? std::floor(reduction / annuity * 100000) / 100000 : 0.0;
  const double ceilRatio = annuity != 0.0 ? std::ceil(reduction / annuity * 100000) / 100000 : 0.0;
  // This is 0.001 percent of the annuity, rounded up to the cent: 12345.67 gives 12.34567, then
  // 13, then 0.13.
  const double low = std::ceil(annuity * 0.001) / 100;
  const int product = PeekInt(ansym::ProductType);
  const double cap = product == 8 && In(PeekInt(ansym::Source), {2, 3, 4, 7, 9}) ? ReductionCap(PeekInt(ansym::Province)) : 0.0;
  if (cap > 0.0) {
    // The cap is a percentage, so dividing by 100 after the floor gives an amount rounded down to
    // the cent. With 33.333 percent of 1000.55, 33351.33 becomes 333.51.
    message = Format(GANRuleSet::kReductionAmountRange, {low, std::floor(annuity * cap) / 100});
    if (floorRatio < 0.00001) return RuleError;
    return ceilRatio <= (cap == 40.0 ? 0.4 : 0.33333) ? RuleOk : RuleError;
  }
  // In group 3 the reduction has to stay below the full annuity, so the highest amount shown is
  // one cent less and an equal amount is refused.
  message = Format(GANRuleSet::kReductionAmountRange, {low, onPrime ? annuity - 0.01 : annuity});
  if (floorRatio < 0.00001 || ceilRatio > 1.0 || (onPrime && reduction == annuity)) return RuleError;
  if (product != 8 && PeekInt(ansym::Prescribed)) {
    message = Format(GANRuleSet::kReductionAmountRange, {low, annuity});
    if (reduction > annuity) return RuleError;
  }
  return RuleOk;
}

EnRuleStatus GANRuleFcts::ReductionOptionAvailable(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kReductionOptionAvailable);
  // Has no RuleOk result: the combination either goes to Fail() or the rule does not apply.
  return In(PeekInt(ansym::Province), {5, 10, 11}) && In(PeekInt(ansym::Source), {2, 3, 4, 5, 7}) && In(PeekInt(ansym::NewRed), {2, 3})
             ? Fail()
             : RuleNotApplicable;
}

// ---- Integration

EnRuleStatus GANRuleFcts::MaximumIntegrationAmount(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kMaximumIntegrationAmount);
  if (PeekInt(ansym::ProductType) != 8) return RuleNotApplicable;
  const GANRateCalc* rates = m_pAN->GetRateRoutines();
  // Without the rate routines there are no maximum amounts to compare with.
  if (!rates) return RuleNotApplicable;
  const int source = PeekInt(ansym::Source);
  double max = 0.0, amount = 0.0;
  // These two sources are held to the OAS maximum alone, and the CQPP amount is not looked at.
  if (source == 1 || source == 6) {
    max = rates->m_dOasAmount;
    amount = PeekDouble(ansym::OasAmt);
  } else if (In(source, {2, 3, 4, 5, 7, 8, 9})) {
    // The two benefits are tested as a sum, not one by one. With maximums of 1300 and 700 the
    // limit is 2000, so 800 of OAS and 1100 of CQPP pass together. Province 10 takes the QPP
    // maximum in place of the CPP one.
    max = (PeekInt(ansym::Province) == 10 ? rates->m_dQppAmount : rates->m_dCppAmount) + rates->m_dOasAmount;
    amount = PeekDouble(ansym::OasAmt) + PeekDouble(ansym::CqppAmt);
  } else {
    return RuleNotApplicable;
  }
  message = Format(GANRuleSet::kMaximumIntegrationAmount, {max});
  return amount > max ? Fail() : RuleOk;
}

EnRuleStatus GANRuleFcts::IntegrationAmountMinimum(std::string& message, Params* p) {
  message = Format(GANRuleSet::kIntegrationAmountMinimum, {0.0});
  // The limit shown is exclusive: zero itself is an error.
  return PeekDouble(At(p, 0)) <= 0.0 ? RuleError : RuleOk;
}

// Shared by the three integration age rules. When it returns false they do not apply, and the ages
// must not be used.
bool GANRuleFcts::AgeAtCommencement(int& years, int& months) const {
  return GANDocument::CalcAge(PeekJulian(ansym::PrimeBirthDate), PeekJulian(ansym::AnnuityCommDate), &years, &months);
}

EnRuleStatus GANRuleFcts::OasAgeRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kOasAgeRange);
  if (!HasOas(PeekInt(ansym::IntegrationType)) || !In(PeekInt(ansym::ProductType), {8, 9, 10})) return RuleNotApplicable;
  int y = 0, m = 0;
  // From 65 on there is no range left to offer; IntegrationAgeLimit reports that case instead.
  if (!AgeAtCommencement(y, m) || y >= 65) return RuleNotApplicable;
  message = Format(GANRuleSet::kOasAgeRange, {y, 65});
  const int age = PeekInt(ansym::OasAge);
  // The current age may be chosen only on an exact birthday. Commencing at 62 years and 0 months
  // allows 62, but at 62 years and 3 months the first allowed age is 63.
  return age < y || age > 65 || (age == y && m != 0) ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::CqppAgeRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kCqppAgeRange);
  if (!HasCqpp(PeekInt(ansym::IntegrationType)) || !In(PeekInt(ansym::ProductType), {8, 9, 10})) return RuleNotApplicable;
  int y = 0, m = 0;
  if (!AgeAtCommencement(y, m) || y >= 65) return RuleNotApplicable;
  message = Format(GANRuleSet::kCqppAgeRange, {y, 65});
  const int age = PeekInt(ansym::CqppAge);
  // Stricter than the OAS rule: the age must be above the completed years even when no months have
  // passed.
  if (age <= y) return RuleError;
  return age <= 65 ? RuleOk : RuleError;
}

EnRuleStatus GANRuleFcts::OtherIntegrationAgeRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kOtherIntegrationAgeRange);
  if (!HasOther(PeekInt(ansym::IntegrationType))) return RuleNotApplicable;
  const int product = PeekInt(ansym::ProductType);
  const int max = product == 8 ? 65 : product == 9 || product == 10 ? 89 : 0;
  if (!max) return RuleNotApplicable;
  int y = 0, m = 0;
  if (!AgeAtCommencement(y, m)) return RuleNotApplicable;
  const bool headOffice = IsHeadOffice();
  // Head office may go past the normal maximum while the life is under 99. Commencing at 92 with
  // age 95 gets past this line and ends in a warning.
  if (y >= max && (!headOffice || y >= 99)) return RuleNotApplicable;
  message = Format(GANRuleSet::kOtherIntegrationAgeRange, {y, max});
  const int age = PeekInt(ansym::OtherAge);
  if (age <= y) return RuleError;
  if (age <= max) return RuleOk;
  if (headOffice) return RuleWarning;
  message += MessageText(kContactSuffixText);
  return RuleError;
}

// Complements the age range rules: it speaks when the life has already reached the maximum at
// commencement, where a range would be empty. The parameter names the age field, which decides
// both the maximum and the integration type needed.
EnRuleStatus GANRuleFcts::IntegrationAgeLimit(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kIntegrationAgeLimit);
  const int field = At(p, 0), product = PeekInt(ansym::ProductType);
  int max = 0;
  if (product == 8) max = 65;
  if (product == 9 || product == 10) max = field == ansym::OtherAge ? 89 : 65;
  if (!max) return RuleNotApplicable;
  const long commencement = PeekJulian(ansym::AnnuityCommDate), birth = PeekJulian(ansym::PrimeBirthDate);
  if (!IsDate(commencement) || !IsDate(birth) || birth > commencement) return RuleNotApplicable;
  int age = GetYearFromJulian(commencement) - GetYearFromJulian(birth);
  const int cm = GetMonthNumFromJulian(commencement), bm = GetMonthNumFromJulian(birth);
  // Takes a year off when the birthday has not been reached in the commencement year. Born 20
  // August 1955 and commencing 19 August 2020, the age is 64, not 65.
  if (cm < bm || (cm == bm && GetDayFromJulian(commencement) < GetDayFromJulian(birth))) --age;
  const int type = PeekInt(ansym::IntegrationType);
  if ((field == ansym::CqppAge && !HasCqpp(type)) || (field == ansym::OtherAge && !HasOther(type)) || (field == ansym::OasAge && !HasOas(type)))
    return RuleNotApplicable;
  message = Format(GANRuleSet::kIntegrationAgeLimit, {max});
  if (age < max) return RuleNotApplicable;
  if (field != ansym::OtherAge) return RuleError;
  // For the other benefit, head office is stopped only from age 99, so the message is rebuilt with
  // that number.
  if (IsHeadOffice()) {
    if (age < 99) return RuleNotApplicable;
    message = Format(GANRuleSet::kIntegrationAgeLimit, {99});
    return RuleError;
  }
  // The contact suffix is left out from 99 on, where head office is refused as well.
  if (age < 99) message += MessageText(kContactSuffixText);
  return RuleError;
}

// ---- Bridge

EnRuleStatus GANRuleFcts::BridgeAmountMinimum(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kBridgeAmountMinimum);
  if (!IsDate(PeekJulian(ansym::BridgeStartDate))) return RuleNotApplicable;
  message = Format(GANRuleSet::kBridgeAmountMinimum, {0.0});
  const double bridge = PeekDouble(ansym::BridgeAmt);
  if (bridge <= 0.0) return RuleError;
  // Head office needs only a positive amount. Others get a warning below the annuity amount, and
  // the message is rebuilt to show it as the minimum.
  if (IsHeadOffice()) return RuleOk;
  const double annuity = PeekDouble(ansym::AnnuityAmt);
  message = Format(GANRuleSet::kBridgeAmountMinimum, {annuity});
  return bridge < annuity ? RuleWarning : RuleOk;
}

EnRuleStatus GANRuleFcts::BridgeDateRequired(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kBridgeDateRequired);
  // Works from the amount to the date, while BridgeAmountMinimum works from the date to the
  // amount. Together they ensure that neither is given without the other.
  if (PeekDouble(ansym::BridgeAmt) <= 0.0) return RuleNotApplicable;
  return IsDate(PeekJulian(ansym::BridgeStartDate)) ? RuleOk : RuleError;
}

// A bridge must start on a payment date counted back from commencement, at least one period before
// it and not before the last premium. The rule finds that range first and then looks for an exact
// match.
EnRuleStatus GANRuleFcts::BridgeDateOnPaymentDate(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kBridgeDateOnPaymentDate);
  if (PeekInt(ansym::ProductType) == 11) return RuleNotApplicable;
  const long bridge = PeekJulian(ansym::BridgeStartDate), commencement = PeekJulian(ansym::AnnuityCommDate), last = m_pAN->GetLastPremiumDate();
  if (!IsDate(bridge)) return RuleOk;
  if (!IsDate(commencement) || !IsDate(last)) return RuleNotApplicable;
  const int mode = GetFrequencyMode();
  const long maxD = NoLeapDay(AdjustJulianByModPeriods(commencement, -1, mode));
  // No payment date fits between the last premium and commencement; BridgeTimeAvailable handles
  // that shortage.
  if (maxD < last) return RuleNotApplicable;
  // Counts how many periods back still fall on or after the last premium. Commencing on 1 June
  // with monthly payments and a last premium on 15 February, 1 March is the third step and 1
  // February is too early, so k is 3.
  int k = 1;
  while (AdjustJulianByModPeriods(commencement, -(k + 1), mode) >= last) ++k;
  const long minD = NoLeapDay(AdjustJulianByModPeriods(commencement, -k, mode));
  std::vector<pln::MessageArg> args = {PeekString(ansym::Frequency)};
  for (long date : {minD, maxD}) {
    const std::vector<pln::MessageArg> parts = Dated(date, {});
    args.insert(args.end(), parts.begin(), parts.end());
  }
  message = Format(GANRuleSet::kBridgeDateOnPaymentDate, args);
  if (bridge < minD || bridge > maxD) return RuleError;
  // Walks from the latest date to the earliest, so the search can stop once the bridge date is
  // later than the candidate. Each date is counted from commencement, not from the previous one,
  // so a day shortened in one month does not carry over.
  for (int n = 1; n <= k; ++n) {
    const long date = AdjustJulianByModPeriods(commencement, -n, mode);
    if (bridge > date) break;
    if (bridge == date) return RuleOk;
    // Accepts 28 February for a payment date on the 29th, in line with the range ends.
    if (GetMonthNumFromJulian(date) == 2 && GetDayFromJulian(date) == 29 && bridge == date - 1) return RuleOk;
  }
  return RuleError;
}

EnRuleStatus GANRuleFcts::BridgeTimeAvailable(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kBridgeTimeAvailable);
  if (PeekInt(ansym::ProductType) == 11) return RuleNotApplicable;
  // Either a date or an amount shows that a bridge is wanted.
  if (!IsDate(PeekJulian(ansym::BridgeStartDate)) && PeekDouble(ansym::BridgeAmt) == 0.0) return RuleNotApplicable;
  const long commencement = PeekJulian(ansym::AnnuityCommDate), last = m_pAN->GetLastPremiumDate();
  if (!IsDate(commencement) || !IsDate(last)) return RuleNotApplicable;
  // An error arises when the last premium is later than one period before commencement, which
  // leaves no payment date for the bridge.
  return last > AdjustJulianByModPeriods(commencement, -1, GetFrequencyMode()) ? RuleError : RuleNotApplicable;
}
