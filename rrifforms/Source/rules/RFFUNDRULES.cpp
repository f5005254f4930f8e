// The fund rules of the retirement-income-fund line.
#include "GRFRuleFcts.h"

#include <algorithm>

#include "Dates.h"
#include "RFConvert.h"
#include "RFDOCUM.h"
#include "RFMessage.h"
#include "rfsym.h"

namespace {

// Each value is handed to Own, which loads the message text stored under the same number, so
// changing a value here changes the text that comes with the rule.
enum : int {
  kMaturityAfterFirstIncome = 19515, kMaturityAfterInvestment = 19516, kSingleDailyInterestFund = 19521,
  kClientSelectedRate = 19529, kWithdrawalPercentage = 19579, kLastFundMinimum = 19601, kFundMinimumDeposit = 19602,
  kFundWithinBalance = 19625, kTermSelected = 19626, kTermLimit = 19627, kUniqueFundType = 19628,
  kLongTermRates = 19629, kTermWithinPlanMaturity = 19630, kRenewalWithinPlanMaturity = 19631
};
// These texts are filled into a rule's message, except kSharesTotal, which replaces the whole
// message in CheckWithdrawalPercentage.
enum : int { kSharesTotal = 19578, kDailyInterestFund = 19706, kLessThanAYear = 19723, kAYearAndOver = 19724, kForDIA = 19725 };

constexpr LONG kNoDate = TJulian::NoDate;

// A null or empty list gives 0, so a rule called without a parameter goes on with field id 0
// instead of reading an element that is not there.
int FirstParam(GArray<unsigned long>* p) { return p && p->GetSize() > 0 ? static_cast<int>((*p)[0]) : 0; }

CJulian FromJulian(LONG date) {
  // The no-date marker must not reach the split into year, month and day, so it becomes a default
  // CJulian.
  if (date == kNoDate) return CJulian();
  return CJulian(GetYearFromJulian(date), GetMonthNumFromJulian(date), GetDayFromJulian(date));
}

}  // namespace

DDataManager* GRFRuleFcts::Fund() const {
  GRFDocument* d = Doc();
  GRFRec* rec = d->GetRF();
  // With the edit state at 0 the values come from the record's fund list. In any other state, or
  // when there is no record, they come from the document itself. Rules that need a document-wide
  // value such as the product read Doc() directly.
  if (d->PeekInt(rfsym::FundsPageEditState) == 0 && rec) return rec->GetFunds();
  return d;
}

// Counts a fund's term from the ziruruvition date. The field names a group of term fields, and the
// kind stored with the group picks the unit to add. It does not test for a missing start date, so
// the rules below test it before they call.
CJulian GRFRuleFcts::GetFundMaturity(int field) {
  DDataManager* f = Fund();
  CJulian date = FromJulian(Doc()->PeekJulian(rfsym::ZiruruvitionDate));
  switch (field) {
    case rfsym::InitialTermInYears:
      switch (f->PeekInt(rfsym::InitialTermKind)) {
        case 1: date.AddYMD(f->PeekInt(rfsym::InitialTermInYears), 0, 0); break;
        case 2: date.AddYMD(0, f->PeekInt(rfsym::InitialTermInMonths), 0); break;
        case 3: date.AddYMD(0, 0, f->PeekInt(rfsym::InitialTermInDays)); break;
        // Kind 4 holds the end date itself, so it replaces the running date instead of adding to
        // it.
        case 4: date = FromJulian(f->PeekJulian(rfsym::MaturityOfTheInitialTerm)); break;
        default: break;
      }
      return date;
    case rfsym::RenewalTermInYears:
      switch (f->PeekInt(rfsym::RenewalTermKind)) {
        case 1: date.AddYMD(f->PeekInt(rfsym::RenewalTermInYears), 0, 0); break;
        case 2: date.AddYMD(0, f->PeekInt(rfsym::RenewalTermInMonths), 0); break;
        default: break;
      }
      return date;
    case rfsym::GuaranteeTermInYears: date.AddYMD(f->PeekInt(rfsym::GuaranteeTermInYears), 0, 0); return date;
    // Any other field throws a plain character pointer, which a handler for std::exception does
    // not catch. Callers have to pass one of the three group ids above.
    default: throw "GetFundMaturity() failed\n";
  }
}

EnRuleStatus GRFRuleFcts::CheckWithdrawalPercentage(std::string& message, Params*) {
  Own(message, kWithdrawalPercentage);
  const double share = Fund()->PeekDouble(rfsym::ClientDesignedWithdrawalShare);
  // Shares are fractions, so 0.0 and 1.0 both pass and 1.2 fails. This test comes first so that a
  // bad single share keeps the rule's own message rather than the one about the total.
  if (share > 1.0 || share < 0.0) return RuleError;
  // Paid in the client's shares, the funds' shares together make up each payment.
  if (Doc()->PaysClientDesignedShares() && !GRFDocument::SharesTotalOne(Doc()->ClientDesignedSharesTotal())) {
    message = GetMessageText(kSharesTotal);
    return RuleError;
  }
  return RuleOk;
}

// The rule can be asked for the maturity date or for the term in years, and MaturityGivenAsADate
// tells which of the two is in use. The other one answers not applicable, so one problem is not
// reported at both fields.
EnRuleStatus GRFRuleFcts::CheckMaturityAfterFirstIncome(std::string& message, Params* p) {
  Own(message, kMaturityAfterFirstIncome);
  DDataManager* f = Fund();
  const int first = FirstParam(p), byDate = f->PeekInt(rfsym::MaturityGivenAsADate);
  if ((first == rfsym::MaturityOfTheInitialTerm && byDate == 0) || (first == rfsym::InitialTermInYears && byDate == 1))
    return RuleNotApplicable;
  const LONG income = Doc()->PeekJulian(rfsym::FirstPaymentDate);
  if (income == kNoDate || GRFDocument::IsASegregatedFund(Doc()->PeekInt(rfsym::Product))) return RuleNotApplicable;
  if (Doc()->PeekInt(rfsym::TermGivenAsAMaturityDate) == 0) return RuleOk;
  // A maturity on the very day of the first payment passes; one day earlier is an error.
  return static_cast<LONG>(f->PeekJulian(rfsym::MaturityOfTheInitialTerm)) < income ? RuleError : RuleOk;
}

// Works like CheckMaturityAfterFirstIncome but measures against the ziruruvition date and takes no
// field parameter. A maturity equal to that date passes.
EnRuleStatus GRFRuleFcts::CheckMaturityAfterInvestment(std::string& message, Params*) {
  Own(message, kMaturityAfterInvestment);
  DDataManager* f = Fund();
  if (f->PeekInt(rfsym::MaturityGivenAsADate) == 0 || GRFDocument::IsASegregatedFund(Doc()->PeekInt(rfsym::Product)))
    return RuleNotApplicable;
  if (Doc()->PeekInt(rfsym::TermGivenAsAMaturityDate) == 0) return RuleOk;
  return static_cast<LONG>(f->PeekJulian(rfsym::MaturityOfTheInitialTerm)) <
                 static_cast<LONG>(Doc()->PeekJulian(rfsym::ZiruruvitionDate))
             ? RuleError
             : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckSingleDailyInterestFund(std::string& message, Params*) {
  Own(message, kSingleDailyInterestFund);
  // Type 4 is the daily-interest fund. The rule looks at it just while a fund is being edited,
  // when Fund() returns the document.
  if (Doc()->PeekInt(rfsym::FundsPageEditState) == 0 || Fund()->PeekInt(rfsym::TypeOfFund) != 4)
    return RuleNotApplicable;
  // The format is copied first because the message is also the output of FormatMessage. The other
  // formatting rules do the same.
  const std::string format = message;
  rfrules::FormatMessage(format, {GetMessageText(kDailyInterestFund)}, message);
  return Doc()->PeekInt(rfsym::AllocationFlag20009) == 1 ? RuleError : RuleOk;
}

// The parameter names the rate field to test, and it has to belong to the product's family: a term
// product answers for its two rates and a segregated fund for its own two. Any other pairing is
// not applicable.
EnRuleStatus GRFRuleFcts::CheckClientSelectedRate(std::string& message, Params* p) {
  Own(message, kClientSelectedRate);
  GRFDocument& d = *Doc();
  if (d.PeekInt(rfsym::FundsPageEditState) == 0) return RuleNotApplicable;
  const int rate = FirstParam(p), product = d.PeekInt(rfsym::Product);
  const bool term = GRFDocument::IsATermFund(product), segregated = GRFDocument::IsASegregatedFund(product);
  const bool initial = (term && rate == rfsym::InitialRate) || (segregated && rate == rfsym::SegregatedFundInitialRate);
  const bool subsequent =
      (term && rate == rfsym::SubsequentRate) || (segregated && rate == rfsym::SegregatedFundSubsequentRate);
  if (!initial && !subsequent) return RuleNotApplicable;
  DDataManager* f = Fund();
  double low = 0, high = 0;
  if (initial && f->PeekInt(rfsym::TypeOfFund) == 9) {
    low = std::min(f->PeekDouble(rfsym::InitialRate), 0.02);
    high = 0.15;
  } else {
    // Outside the type 9 initial rate, the range is built around the reference rate that matches
    // the tested rate, so initial and subsequent rates can have different limits.
    const double reference = f->PeekDouble(initial ? rfsym::ReferenceInitialRate : rfsym::ReferenceSubsequentRate);
    low = d.GetMinRate(reference);
    high = d.GetMaxRate(reference);
  }
  const std::string format = message;
  // Rates are stored as fractions and shown as percentages, so a high of 0.15 appears as 15.
  rfrules::FormatMessage(format, {low * 100, high * 100}, message);
  const double v = f->PeekDouble(rate);
  // The small margin lets a rate on the limit pass despite floating-point rounding. With limits of
  // 0.01 and 0.05, a rate of 0.05 passes and 0.051 does not.
  if (low - 0.0000001 <= v && v <= high + 0.0000001) return RuleOk;
  // A zero rate outside the range is an error even at head office, which for other rates out of
  // range gets a warning. This test therefore has to stay ahead of the head office one.
  if (v == 0.0) return RuleError;
  return IsHeadOffice() ? RuleWarning : RuleError;
}

namespace {

// The allocation mode the amount or share of a group needs; true when the rule does not apply.
bool WrongMode(DDataManager* f, int first) {
  // Mode 1 goes with the amount and mode 2 with the share. A rule attached to both fields thus
  // answers for the one in use, and any other field id lets the rule go on.
  const int mode = f->PeekInt(rfsym::AllocationMode);
  return (first == rfsym::FundAmount && mode != 1) || (first == rfsym::ShareOfTheAmountInvested && mode != 2);
}

}  // namespace

// Guards what remains for a further fund: after this one, the balance must be used up or still
// reach the minimum deposit. With 10,000 to place and 9,500 entered, the 500 left is under 1,000
// and the rule fails.
EnRuleStatus GRFRuleFcts::CheckLastFundMinimum(std::string& message, Params* p) {
  Own(message, kLastFundMinimum);
  GRFDocument& d = *Doc();
  DDataManager* f = Fund();
  const double amount = f->PeekDouble(rfsym::FundAmount);
  if (WrongMode(f, FirstParam(p)) || amount == 0.0) return RuleNotApplicable;
  double minimum = 1000.0;
  if (GRFDocument::IsATermFund(d.PeekInt(rfsym::Product))) {
    const int kind = f->PeekInt(rfsym::InitialTermKind);
    const CYearMonthDay ymd = d.convertDateToYYMMDD(f->PeekJulian(rfsym::MaturityOfTheInitialTerm));
    // The daily-interest test comes before the term tests, so such a fund gets 250 whatever its
    // term kind. Terms under a year need 5,000: fewer than 12 months, a term in days, or a
    // maturity date less than a year away. A term given in years keeps 1,000.
    if (f->PeekInt(rfsym::TypeOfFund) == 4) minimum = 250.0;
    else if ((kind == 2 && f->PeekInt(rfsym::InitialTermInMonths) < 12) || kind == 3 ||
             (kind == 4 && ymd.year <= 0 && ymd.month < 12))
      minimum = 5000.0;
  }
  // The amount the fund had when the edit began is added back, since it is free to be placed
  // again. With 2,000 not allocated and a fund opened at 3,000, entering 4,500 leaves 500.
  const double left = d.PeekDouble(rfsym::FundAmountWhenTheEditStarted) + d.PeekDouble(rfsym::AmountNotAllocated) - amount;
  const std::string format = message;
  rfrules::FormatMessage(format, {d.PeekString(rfsym::Product), minimum}, message);
  // Nothing left passes here, and so does a negative remainder, which is for
  // CheckFundWithinBalance to report.
  if (d.PeekInt(rfsym::FundsPageEditState) == 0 || left >= minimum || left <= 0) return RuleOk;
  return IsHeadOffice() ? RuleWarning : RuleError;
}

// Applies the same minimums as CheckLastFundMinimum to the fund's own amount, for new plans. The
// two sets of limits are written out separately, so a change to one has to be made in the other.
EnRuleStatus GRFRuleFcts::CheckFundMinimumDeposit(std::string& message, Params* p) {
  Own(message, kFundMinimumDeposit);
  GRFDocument& d = *Doc();
  DDataManager* f = Fund();
  const double amount = f->PeekDouble(rfsym::FundAmount);
  if (WrongMode(f, FirstParam(p)) || amount == 0.0 || d.PeekInt(rfsym::ExistingPlan) != 0) return RuleNotApplicable;
  double minimum = 1000.0;
  // A zero suffix means there is no term text to add; for products other than term funds the third
  // message argument is then an empty string.
  int suffix = 0;
  if (GRFDocument::IsATermFund(d.PeekInt(rfsym::Product))) {
    suffix = kAYearAndOver;
    const int kind = f->PeekInt(rfsym::InitialTermKind);
    const CYearMonthDay ymd = d.convertDateToYYMMDD(f->PeekJulian(rfsym::MaturityOfTheInitialTerm));
    if (f->PeekInt(rfsym::TypeOfFund) == 4) {
      minimum = 250.0;
      suffix = kForDIA;
    } else if ((kind == 2 && f->PeekInt(rfsym::InitialTermInMonths) < 12) || kind == 3 ||
               (kind == 4 && !(ymd.year >= 1 || ymd.month >= 12))) {
      minimum = 5000.0;
      suffix = kLessThanAYear;
    }
  }
  const std::string format = message;
  rfrules::FormatMessage(format, {d.PeekString(rfsym::Product), minimum, suffix ? GetMessageText(suffix) : std::string()},
                         message);
  if (amount >= minimum) return RuleOk;
  // Head office gets a warning for an amount that is too low. For others the Quotation flag
  // decides between an error and a warning.
  if (IsHeadOffice()) return RuleWarning;
  return d.PeekInt(rfsym::Quotation) != 0 ? RuleError : RuleWarning;
}

EnRuleStatus GRFRuleFcts::CheckUniqueFundType(std::string& message, Params*) {
  Own(message, kUniqueFundType);
  GRFDocument& d = *Doc();
  const int type = Fund()->PeekInt(rfsym::TypeOfFund);
  // A term product may hold several funds of one type, except the daily-interest fund. For the
  // other products each type is checked for uniqueness.
  if (GRFDocument::IsATermFund(d.PeekInt(rfsym::Product)) && type != 4) return RuleNotApplicable;
  if (d.IsUniqueAFund(type, -99)) return RuleOk;
  const std::string format = message;
  rfrules::FormatMessage(format, {Fund()->PeekString(rfsym::TypeOfFund)}, message);
  return RuleError;
}

// Tests the one value that the term kind selects, not the whole group. With kind 2 and 0 months
// the term counts as missing even if a number of years is still stored. An unknown kind counts as
// not missing.
EnRuleStatus GRFRuleFcts::CheckTermSelected(std::string& message, Params* p) {
  Own(message, kTermSelected);
  DDataManager* f = Fund();
  const int first = FirstParam(p);
  bool missing = false;
  if (GRFDocument::IsATermFund(Doc()->PeekInt(rfsym::Product))) {
    if (first == rfsym::InitialTermInYears) {
      switch (f->PeekInt(rfsym::InitialTermKind)) {
        case 1: missing = f->PeekInt(rfsym::InitialTermInYears) == 0; break;
        case 2: missing = f->PeekInt(rfsym::InitialTermInMonths) == 0; break;
        case 3: missing = f->PeekInt(rfsym::InitialTermInDays) == 0; break;
        case 4: missing = static_cast<LONG>(f->PeekJulian(rfsym::MaturityOfTheInitialTerm)) == kNoDate; break;
        default: break;
      }
    } else if (first == rfsym::RenewalTermInYears) {
      switch (f->PeekInt(rfsym::RenewalTermKind)) {
        case 1: missing = f->PeekInt(rfsym::RenewalTermInYears) == 0; break;
        case 2: missing = f->PeekInt(rfsym::RenewalTermInMonths) == 0; break;
        case 3: missing = f->PeekInt(rfsym::RenewalTermInDays) == 0; break;
        default: break;
      }
    }
  } else {
    missing = first == rfsym::GuaranteeTermInYears && f->PeekInt(rfsym::GuaranteeTermInYears) == 0;
  }
  return missing ? RuleError : RuleOk;
}

namespace {

// The ziruruvition date moved on by the years, or no date.
CJulian YearsOn(GRFDocument& d, int years) {
  CJulian limit = FromJulian(d.PeekJulian(rfsym::ZiruruvitionDate));
  limit.AddYMD(years, 0, 0);
  return limit;
}

}  // namespace

namespace {

// -1 when the rule is not the fund's case (no ziruruvition date, not a term product, a daily-interest fund);
// else whether the fund's maturity by the group passes the ziruruvition date moved on by the years.
int TermBeyond(GRFRuleFcts& rules, GRFDocument& d, DDataManager* fund, int group, int years) {
  // The date test has to come before the comparison below, because both GetFundMaturity and
  // YearsOn count from the ziruruvition date.
  if (static_cast<LONG>(d.PeekJulian(rfsym::ZiruruvitionDate)) == kNoDate ||
      !GRFDocument::IsATermFund(d.PeekInt(rfsym::Product)) || fund->PeekInt(rfsym::TypeOfFund) == 4)
    return -1;
  // The comparison is strict, so a term that ends exactly on the limit is within it. From 15 June
  // 2010 with 30 years, 360 months end on 15 June 2040 and give 0, while 361 months give 1.
  return rules.GetFundMaturity(group) > YearsOn(d, years) ? 1 : 0;
}

}  // namespace

EnRuleStatus GRFRuleFcts::CheckTermLimit(std::string& message, Params* p) {
  Own(message, kTermLimit);
  const int beyond = TermBeyond(*this, *Doc(), Fund(), FirstParam(p), 30);
  if (beyond <= 0) return beyond < 0 ? RuleNotApplicable : RuleOk;
  const std::string format = message;
  // The limit is given in both years and months, as the term may have been entered in either.
  rfrules::FormatMessage(format, {30, 360}, message);
  return RuleError;
}

// Uses the same test as CheckTermLimit with a lower limit and a milder outcome. A 25-year term
// gets a warning here and passes there; a 31-year term fails both.
EnRuleStatus GRFRuleFcts::CheckLongTermRates(std::string& message, Params* p) {
  Own(message, kLongTermRates);
  const int beyond = TermBeyond(*this, *Doc(), Fund(), FirstParam(p), 20);
  if (beyond <= 0) return beyond < 0 ? RuleNotApplicable : RuleOk;
  const std::string format = message;
  rfrules::FormatMessage(format, {20}, message);
  return RuleWarning;
}

namespace {

// The owner's birthday in the year of the plan's last age.
CJulian PlanMaturity(GRFDocument& d) {
  // The cast is unchecked, so the document's helper has to be a CRRIFValidHelper.
  auto* helper = static_cast<CRRIFValidHelper*>(d.GetRRIFHelper());
  const CPlanInfo plan = helper->GetPlanInfo(
      static_cast<NRRIF::ELegislation>(rfconvert::Jurisdiction(d.PeekInt(rfsym::Jurisdiction))),
      static_cast<NRRIF::EPlan>(rfconvert::Plan(d.PeekInt(rfsym::Product))));
  const LONG birth = d.PeekJulian(rfsym::OwnersBirthDate);
  // The birth date is split without a test for no date, so callers go through DatesMissing first.
  // Born on 10 May 1950 with a last age of 90, the result is 10 May 2040.
  return CJulian(GetYearFromJulian(birth) + plan.lastAge, GetMonthNumFromJulian(birth), GetDayFromJulian(birth));
}

bool DatesMissing(GRFDocument& d) {
  return static_cast<LONG>(d.PeekJulian(rfsym::ZiruruvitionDate)) == kNoDate ||
         static_cast<LONG>(d.PeekJulian(rfsym::OwnersBirthDate)) == kNoDate;
}

}  // namespace

EnRuleStatus GRFRuleFcts::CheckTermWithinPlanMaturity(std::string& message, Params* p) {
  Own(message, kTermWithinPlanMaturity);
  GRFDocument& d = *Doc();
  if (DatesMissing(d)) return RuleNotApplicable;
  const int first = FirstParam(p);
  DDataManager* f = Fund();
  // Besides choosing the cases, this filter lets through just the field ids that GetFundMaturity
  // accepts, so the call below does not throw.
  if (GRFDocument::IsATermFund(d.PeekInt(rfsym::Product))) {
    if (first != rfsym::InitialTermInYears && first != rfsym::RenewalTermInYears) return RuleNotApplicable;
  } else if (first != rfsym::GuaranteeTermInYears || f->PeekInt(rfsym::GuaranteeTermInYears) == 99) {
    return RuleNotApplicable;
  }
  if (first == rfsym::RenewalTermInYears && f->PeekInt(rfsym::TypeOfFund) == 4) return RuleNotApplicable;
  return GetFundMaturity(first) > PlanMaturity(d) ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckRenewalWithinPlanMaturity(std::string& message, Params* p) {
  Own(message, kRenewalWithinPlanMaturity);
  GRFDocument& d = *Doc();
  const int first = FirstParam(p);
  DDataManager* f = Fund();
  // The rule answers for both the initial and the renewal term, since a change to either one moves
  // the combined end date.
  if (DatesMissing(d) || !GRFDocument::IsATermFund(d.PeekInt(rfsym::Product)) ||
      (first != rfsym::InitialTermInYears && first != rfsym::RenewalTermInYears) || f->PeekInt(rfsym::TypeOfFund) == 4)
    return RuleNotApplicable;
  // The renewal is added to the end of the initial term, not to the start date. From 1 March 2010,
  // 10 years and then 5 more end on 1 March 2025.
  CJulian end = GetFundMaturity(rfsym::InitialTermInYears);
  switch (f->PeekInt(rfsym::RenewalTermKind)) {
    case 1: end.AddYMD(f->PeekInt(rfsym::RenewalTermInYears), 0, 0); break;
    case 2: end.AddYMD(0, f->PeekInt(rfsym::RenewalTermInMonths), 0); break;
    case 3: end.AddYMD(0, 0, f->PeekInt(rfsym::RenewalTermInDays)); break;
    default: break;
  }
  return end > PlanMaturity(d) ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckFundWithinBalance(std::string& message, Params* p) {
  Own(message, kFundWithinBalance);
  GRFDocument& d = *Doc();
  DDataManager* f = Fund();
  if (WrongMode(f, FirstParam(p))) return RuleNotApplicable;
  if (d.PeekInt(rfsym::FundsPageEditState) == 0) return RuleOk;
  // What can be placed is the free balance plus what this fund held when the edit began. With
  // 2,000 and 3,000, an amount of 5,000 passes and 5,001 fails.
  if (d.PeekDouble(rfsym::AmountNotAllocated) + d.PeekDouble(rfsym::FundAmountWhenTheEditStarted) <
      f->PeekDouble(rfsym::FundAmount))
    return RuleError;
  // The share is a fraction, so 1.0 is the whole investment and passes.
  return f->PeekDouble(rfsym::ShareOfTheAmountInvested) * 100 > 100 ? RuleError : RuleOk;
}
