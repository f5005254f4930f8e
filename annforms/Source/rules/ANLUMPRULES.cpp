// The lump-sum and head-office field rules: the lump sums' amount, dates and deferral, the policy number,
// company name, branch codes and RBG premium date, the table numbers, and the limits of the head-office rates,
// commissions, steps and rate-ups.
#include "ANDOCUM.h"
#include "Dates.h"
#include "GANRateCalc.h"
#include "ANRuleHelpers.h"
#include "GANRuleSet.h"
#include "TJulian.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

using namespace anrules;

namespace {

// Marks a table number that is not to be held to the range; TableNumberRange lets it through.
constexpr int kNoTable = 32767;
// The endings of the earliest lump-sum date's message: a year before the premium, or the prime's first birthday.
constexpr int kYearBeforePremiumText = 14132;
constexpr int kFirstBirthdayText = 14131;


}  // namespace

// Splits a time span into whole years, whole months and left-over days. From 15 March 2020 to 20
// May 2022 it gives 2, 2 and 5. Missing or reversed dates give zeros, the same as equal dates, so
// callers that must tell these apart check the dates first.
void GANRuleFcts::Elapsed(long from, long to, int& years, int& months, int& days) {
  years = months = days = 0;
  if (!IsDate(from) || !IsDate(to) || to < from) return;
  // The difference in calendar years can be one too many, so it is stepped back until the
  // anniversary is not after the end date.
  years = GetYearFromJulian(to) - GetYearFromJulian(from);
  while (years > 0 && AdjustJulianByModPeriods(from, years, 1) > to) --years;
  const long afterYears = AdjustJulianByModPeriods(from, years, 1);
  // Counts down from 12 to the largest number of months that still fits after the whole years.
  months = 12;
  while (months > 0 && AdjustJulianByModPeriods(afterYears, months, 4) > to) --months;
  days = static_cast<int>(to - AdjustJulianByModPeriods(afterYears, months, 4));
}

// ---- Lump sums

EnRuleStatus GANRuleFcts::LumpSumAmountMinimum(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kLumpSumAmountMinimum);
  // An amount is required only for kind 0.
  if (PeekInt(ansym::LumpSumAmtKind) != 0) return RuleNotApplicable;
  message = Format(GANRuleSet::kLumpSumAmountMinimum, {0.0});
  return PeekDouble(ansym::LumpSumAmt) <= 0.0 ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::LumpSumEarliestDate(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kLumpSumEarliestDate);
  const long last = m_pAN->GetLastPremiumDate(), birth = PeekJulian(ansym::PrimeBirthDate);
  long min = TJulian::NoDate;
  int ending = kFirstBirthdayText;
  // Zero stands in for a missing date, so that it loses the comparison below to the date that is
  // set.
  const long afterBirth = IsDate(birth) ? AdjustJulianByModPeriods(birth, 1, 1) : 0;
  if (!IsHeadOffice()) {
    if (!IsDate(last) && !IsDate(birth)) return RuleNotApplicable;
    const long beforePremium = IsDate(last) ? AdjustJulianByModPeriods(last, -1, 1) : 0;
    // Outside head office the later date wins, and the ending explains which one it was. A last
    // premium on 1 June 2024 gives 1 June 2023 for a prime born in 1960, but a prime born on 1
    // September 2023 gives 1 September 2024. On a tie the birthday is named.
    if (beforePremium > afterBirth) {
      min = beforePremium;
      ending = kYearBeforePremiumText;
    } else {
      min = afterBirth;
    }
  } else {
    // Head office is held only to the first birthday, so the last premium plays no part.
    if (!IsDate(birth)) return RuleNotApplicable;
    min = afterBirth;
  }
  message = Format(GANRuleSet::kLumpSumEarliestDate, Dated(min, {1})) + MessageText(ending);
  const long date = PeekJulian(ansym::LumpSumDate);
  // An empty date passes, but the message already holds the earliest date.
  return IsDate(date) && date < min ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::LumpSumLatestDate(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kLumpSumLatestDate);
  const long birth = PeekJulian(ansym::PrimeBirthDate);
  if (!IsDate(birth)) return RuleNotApplicable;
  const long max = AdjustJulianByModPeriods(birth, 110, 1);
  message = Format(GANRuleSet::kLumpSumLatestDate, Dated(max, {110}));
  const long date = PeekJulian(ansym::LumpSumDate);
  // The 110th birthday itself is still allowed.
  return IsDate(date) && date > max ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::LumpSumDeferralLimit(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kLumpSumDeferralLimit);
  const long premium = PeekJulian(ansym::PremiumDate), date = PeekJulian(ansym::LumpSumDate);
  if (!IsDate(premium) || !IsDate(date) || date <= premium) return RuleOk;
  int y = 0, m = 0, d = 0;
  Elapsed(premium, date, y, m, d);
  // The limit is fifty years and one month, to the day. For a premium on 10 January 2020, 10
  // February 2070 passes and 11 February 2070 does not.
  if (y < 50 || (y == 50 && m == 0) || (y == 50 && m == 1 && d == 0)) return RuleOk;
  return Fail();
}

EnRuleStatus GANRuleFcts::LumpSumAfterOneYear(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kLumpSumAfterOneYear);
  // Product type 11 is checked even when the lump sum switch is off.
  if (!PeekInt(ansym::LumpSums) && PeekInt(ansym::ProductType) != 11) return RuleOk;
  const long last = m_pAN->GetLastPremiumDate(), date = PeekJulian(ansym::LumpSumDate);
  // A lump sum with no date yet is the required-date rule's.
  if (!IsDate(last) || !IsDate(date)) return RuleNotApplicable;
  return date >= OneYearAfter(last) ? RuleNotApplicable : Fail();
}

// ---- Policy, company, branch and RBG

EnRuleStatus GANRuleFcts::CompanyNameRequired(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kCompanyNameRequired);
  // The name is needed only for product type 11 with a company as owner.
  if (PeekInt(ansym::ProductType) != 11 || !PeekInt(ansym::CompanyOwner)) return RuleNotApplicable;
  return PeekString(ansym::CompanyName).empty() ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::RbgPolicyNumberRequired(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kRbgPolicyNumberRequired);
  if (!PeekInt(ansym::Rbg)) return RuleOk;
  // A policy number of zero counts as not entered.
  return PeekLong(ansym::PolicyNumber) == 0 ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::FinalQuotationPolicyNumber(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kFinalQuotationPolicyNumber);
  // Comes before the final quotation test, so a case that cannot be submitted is not asked for a
  // policy number.
  if (m_pAN->UnableToSubmitAPV()) return RuleNotApplicable;
  if (!PeekInt(ansym::FinalQuotation)) return RuleOk;
  return PeekLong(ansym::PolicyNumber) == 0 ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::BranchCodesValid(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kBranchCodesValid);
  if (!PeekInt(ansym::Rbg)) return RuleOk;
  GSession* session = m_pAN->GetSession();
  // Any link of this chain may be null; the path is then left empty and the codes are still tested
  // against it.
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  GProfileInfo* profile = info && info->m_pControlDocument ? info->m_pControlDocument->GetProfileInfo() : nullptr;
  std::string path = profile ? profile->GetBranchCodesPath() : std::string();
  std::string producer = PeekString(allsym::Branch), proposal = PeekString(ansym::AgentBranch);
  // Both the producer's and the proposal's branch must be valid. A failure only warns, so it does
  // not block the case as an error would.
  return GTool::IsBranchCodeValid(producer, path) && GTool::IsBranchCodeValid(proposal, path) ? RuleOk : RuleWarning;
}

EnRuleStatus GANRuleFcts::RbgPremiumDate(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kRbgPremiumDate);
  if (!PeekInt(ansym::Rbg)) return RuleOk;
  const long received = PeekJulian(ansym::RbgReceivedDate);
  // Julian dates count days, so this is 45 calendar days from the received date, or from today
  // while none is entered. Received on 1 March, the last premium date without a warning is 15
  // April.
  const long max = (IsDate(received) ? received : GetSystemJulian()) + 45;
  if (PeekJulian(ansym::PremiumDate) <= max) return RuleOk;
  std::vector<pln::MessageArg> args = {45};
  const std::vector<pln::MessageArg> date = Dated(max, {});
  args.insert(args.end(), date.begin(), date.end());
  message = Format(GANRuleSet::kRbgPremiumDate, args);
  return RuleWarning;
}

// ---- Table numbers

EnRuleStatus GANRuleFcts::TableNumberRange(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kTableNumberRange);
  const int field = At(p, 0);
  // The range is not written as table numbers but worked out from the rates 0.0 and 0.2, so it
  // follows any change in CalcContractTableNumber.
  const int top = GANRateCalc::CalcContractTableNumber(0.2);
  int table = PeekInt(field);
  if (field != ansym::PremiumTableNumber) {
    // A field already in error keeps that one message. This reads the stored results, so it
    // depends on the field's other rules having run before.
    if (m_pRuleSet && m_pRuleSet->GetResults().GetFieldStatus(field) == RuleError) return RuleNotApplicable;
    const bool multiple = PeekInt(ansym::MultiplePremiums) != 0;
    // With multiple premiums but no premium record yet, there is nothing to judge the table number
    // by.
    if (multiple && m_pAN->GetAN() && m_pAN->GetAN()->GetPremiums()->GetRecordCount() == 0) return RuleNotApplicable;
    // With multiple premiums a number at or above the top is treated as no table and passes. With
    // a single premium the top itself passes, but a higher number is an error.
    if (multiple && table >= top) table = kNoTable;
  }
  const int min = GANRateCalc::CalcContractTableNumber(0.0);
  message = Format(GANRuleSet::kTableNumberRange, {min, top});
  return table == kNoTable || (table >= min && table <= top) ? RuleOk : RuleError;
}

// ---- Rates, steps and rate-ups: one value of the parameter against its limit.

EnRuleStatus GANRuleFcts::AboveLimit(std::string& message, int rule, Params* p, double limit, pln::MessageArg shown) {
  // The limit is in the field's unit and shown is in the message's, so callers pass both: 0.2 and
  // 20.0 for twenty percent. The limit itself passes, and nothing is tested at the lower end.
  message = Format(rule, {shown});
  return PeekDouble(At(p, 0)) > limit ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::InterestRateLimit(std::string& message, Params* p) {
  return AboveLimit(message, GANRuleSet::kInterestRateLimit, p, 0.2, 20.0);
}

EnRuleStatus GANRuleFcts::ShortTermAndCpiRateLimit(std::string& message, Params* p) {
  return AboveLimit(message, GANRuleSet::kShortTermAndCpiRateLimit, p, 0.2, 20.0);
}

EnRuleStatus GANRuleFcts::CommissionRateLimit(std::string& message, Params* p) {
  const int field = At(p, 0);
  // The two trailer fields are held to 1 percent, the other commissions to 50.
  const double limit = field == ansym::TrailerCommission || field == ansym::TrailerOverride ? 0.01 : 0.5;
  return AboveLimit(message, GANRuleSet::kCommissionRateLimit, p, limit, limit * 100);
}

EnRuleStatus GANRuleFcts::CommissionStepLimit(std::string& message, Params* p) {
  // The step is compared and shown in the same unit, so both numbers are equal.
  return AboveLimit(message, GANRuleSet::kCommissionStepLimit, p, 1000000.0, 1000000.0);
}

EnRuleStatus GANRuleFcts::OverrideStepLimit(std::string& message, Params* p) {
  return AboveLimit(message, GANRuleSet::kOverrideStepLimit, p, 1000000.0, 1000000.0);
}

EnRuleStatus GANRuleFcts::DeathBenefitRateLimit(std::string& message, Params*) {
  // This rule names its field itself instead of taking it from the caller, so it builds a
  // one-entry parameter list for AboveLimit. The list is local and must last until that call
  // returns.
  GArray<unsigned long> field({static_cast<unsigned long>(ansym::DeathBenefitRate)});
  return AboveLimit(message, GANRuleSet::kDeathBenefitRateLimit, &field, 0.25, 25.0);
}

EnRuleStatus GANRuleFcts::InterestStepRange(std::string& message, Params* p) {
  message = Format(GANRuleSet::kInterestStepRange, {1, 100});
  // Read as a whole number, with both 1 and 100 allowed.
  const int v = PeekInt(At(p, 0));
  return v >= 1 && v <= 100 ? RuleOk : RuleError;
}

EnRuleStatus GANRuleFcts::AgeRateUpRange(std::string& message, Params* p) {
  message = Format(GANRuleSet::kAgeRateUpRange, {-10, 10});
  const int v = PeekInt(At(p, 0));
  // Negative values are valid, so an age may be moved up to ten years either way; zero passes too.
  return v >= -10 && v <= 10 ? RuleOk : RuleError;
}
