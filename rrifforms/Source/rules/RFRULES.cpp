// The client, income and date rules of the retirement-income-fund line.
#include "GRFRuleFcts.h"

#include "DLocale.h"
#include "Dates.h"
#include "RFConvert.h"
#include "RFDOCUM.h"
#include "RFMessage.h"
#include "rfsym.h"
#include "sharedforms/GSession.h"

namespace {

// Rule ids: each is also its message's id.
enum : int {
  kFirstIncomeAfterVuvedezavidu = 19501, kFirstPaymentNotInYear = 19502, kClientAdult = 19504,
  kMaximumPurchaseAge = 19505, kBirthDateNotFuture = 19512, kIndexedIncomeIndex = 19513,
  kBirthDateEntered = 19518, kRequiredField = 19519, kTaxRatePercentage = 19524, kLevelIncomeIndex = 19530,
  kPaymentDay = 19564, kAmountWithinInvestment = 19568, kAnnualIndexLimit = 19569, kFirstIncomeAmount = 19570,
  kAmountNotZero = 19571, kFirstPaymentByNextYearEnd = 19572, kFirstPaymentInYear = 19573,
  kFirstIncomeDeadline = 19574, kMinimumPaidWithinMinimum = 19575, kMinimumPaidWithinPayments = 19576,
  kAnnualIndexEntered = 19577, kPaymentsWithinMaximum = 19580, kMaximumNotBelowMinimum = 19581,
  kLargeInvestment = 19606, kMinimumInvestment = 19607, kLeapDayVuvedezavidu = 19608, kVuvedezaviduYear = 19609,
  kIssueYear = 19610, kPlanAvailability = 19611, kMinimumWithdrawalAge = 19622, kSpouseYounger = 19624
};
// Texts the messages are formatted with (message ids).
enum : int {
  kDecember = 19685, kJune = 19686, kMarch = 19687, kJanuary = 19688, kSpouse = 19693, kClient = 19694,
  kLastName = 19695, kFirstName = 19696, kFundAmountLabel = 19697, kPremiumAmountLabel = 19698,
  kInvestmentAmountLabel = 19699, kSourceOfFundLabel = 19702, kPercentageLabel = 19703,
  kWithdrawalOrderLabel = 19720, kExistingPolicyLabel = 19721, kIssueDateLabel = 19722, kTypeOfFundLabel = 20109,
  kFirstIncomeDateLabel = 20117, kIncomeTypeLabel = 20118
};

constexpr LONG kNoDate = TJulian::NoDate;

// A missing date becomes year -1, which sorts before any real year. Rules that compare years
// without testing the dates first depend on this value.
int YearOf(LONG date) { return date == kNoDate ? -1 : GetYearFromJulian(date); }

EnRuleStatus Status(int s) { return static_cast<EnRuleStatus>(s); }

}  // namespace

// The same document goes to the base class and into m_pRF, which IsHeadOffice reads.
GRFRuleFcts::GRFRuleFcts(GRFDocument* document) : GRuleFcts(document), m_pRF(document) {}

GRFRuleFcts::~GRFRuleFcts() = default;

// Rules call this before anything else, so the message is set on every outcome, including not
// applicable. Rules with values to show then use that text as their format.
void GRFRuleFcts::Own(std::string& message, int rule) const { message = GetMessageText(rule); }

// Without a document or a session the answer is false, so rules that soften an error to a warning
// for head office keep the stricter result.
bool GRFRuleFcts::IsHeadOffice() const { return m_pRF && m_pRF->GetSession() && m_pRF->GetSession()->IsHeadOffice(); }

namespace {

// Shorthands over the document.
struct Fields {
  // Holds a reference, not a copy, so each read sees the document's current values.
  GRFDocument& d;
  LONG J(int id) const { return static_cast<LONG>(d.PeekJulian(id)); }
  int I(int id) const { return d.PeekInt(id); }
  double D(int id) const { return d.PeekDouble(id); }
  bool Existing() const { return I(rfsym::ExistingPlan) != 0; }
  // The minimum left to pay this year by the client's statement.
  double MinimumLeft() const { return D(rfsym::MinimumOfTheYear) - D(rfsym::MinimumUsedThisYear); }
};

// Many rules here read 0 as "no field given" and fall back to a default field.
int FirstParam(GArray<unsigned long>* p) { return p && p->GetSize() > 0 ? static_cast<int>((*p)[0]) : 0; }

}  // namespace

EnRuleStatus GRFRuleFcts::CheckFirstIncomeAfterVuvedezavidu(std::string& message, Params*) {
  Own(message, kFirstIncomeAfterVuvedezavidu);
  const Fields f{*Doc()};
  const LONG start = f.J(rfsym::ZiruruvitionDate), first = f.J(rfsym::FirstPaymentDate);
  if (start == kNoDate || first == kNoDate) return RuleNotApplicable;
  // A first payment on the start date itself passes.
  return first < start ? RuleError : RuleOk;
}

// For the listed products and fund sources, a new plan may not pay in the year it starts. With a
// start in March 2010, a payment in December 2010 fails and one in January 2011 passes. Other
// combinations pass.
EnRuleStatus GRFRuleFcts::CheckFirstPaymentNotInVuvedezaviduYear(std::string& message, Params*) {
  Own(message, kFirstPaymentNotInYear);
  const Fields f{*Doc()};
  const LONG first = f.J(rfsym::FirstPaymentDate);
  if (f.Existing() || first == kNoDate) return RuleNotApplicable;
  const int p = f.I(rfsym::Product), s = f.I(rfsym::SourceOfFunds);
  if ((GRFDocument::IsALIF(p) || GRFDocument::IsALRIF(p) || GRFDocument::IsAPRRIF(p)) && (s == 4 || s == 10 || s == 11))
    return YearOf(first) == YearOf(f.J(rfsym::ZiruruvitionDate)) ? RuleError : RuleOk;
  return RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckFirstIncomeDeadline(std::string& message, Params* p) {
  Own(message, kFirstIncomeDeadline);
  const Fields f{*Doc()};
  const LONG first = f.J(rfsym::FirstPaymentDate);
  // The caller may name another date to count from; without one, the deadline runs from the
  // ziruruvition date.
  const int dateField = FirstParam(p) ? FirstParam(p) : rfsym::ZiruruvitionDate;
  const LONG from = f.J(dateField);
  if (!f.Existing() || first == kNoDate || from == kNoDate) return RuleNotApplicable;
  // While part of this year's minimum is still to be paid, this deadline does not apply;
  // CheckFirstPaymentInVuvedezaviduYear deals with that case.
  if (f.MinimumLeft() > 0) return RuleOk;
  const int Y = YearOf(from) + 1, y = YearOf(first), m = GetMonthNumFromJulian(first);
  // The payment frequency is read twice: as text for the message, and as a number for the switch
  // below.
  const std::string frequency = Doc()->PeekString(rfsym::PaymentFrequency);
  int monthText = 0, lastMonth = 0;
  switch (f.I(rfsym::PaymentFrequency)) {
    case 0: monthText = kJanuary; lastMonth = 1; break;
    case 1: monthText = kDecember; lastMonth = 12; break;
    case 2: monthText = kMarch; lastMonth = 3; break;
    case 3: monthText = kJune; lastMonth = 6; break;
    default: break;
  }
  const std::string format = message;
  // No month text means the frequency was not one of the four known codes. No deadline can be
  // worked out then, so the rule fails with a placeholder in place of the month.
  if (!monthText) {
    rfrules::FormatMessage(format, {std::string("???"), frequency}, message);
    return RuleError;
  }
  rfrules::FormatMessage(format, {GetMessageText(monthText), frequency}, message);
  // The deadline is the end of the chosen month in the year after the starting date. Counting from
  // 2010 with frequency 2, 31 March 2011 passes and 1 April 2011 fails.
  return y > Y || (y == Y && m > lastMonth) ? RuleError : RuleOk;
}

// For an existing plan, the first payment may fall outside the start year once the year's minimum
// has been paid. With a minimum of 5,000 and 3,000 used, 2,000 is left and a payment in the next
// year is an error.
EnRuleStatus GRFRuleFcts::CheckFirstPaymentInVuvedezaviduYear(std::string& message, Params*) {
  Own(message, kFirstPaymentInYear);
  const Fields f{*Doc()};
  const LONG first = f.J(rfsym::FirstPaymentDate);
  if (first == kNoDate || !f.Existing()) return RuleNotApplicable;
  if (Doc()->isMinYearClientStatement() == ECS_NotApplicable || YearOf(first) == YearOf(f.J(rfsym::ZiruruvitionDate)))
    return RuleOk;
  return f.MinimumLeft() > 0 ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckFirstPaymentByNextYearEnd(std::string& message, Params*) {
  Own(message, kFirstPaymentByNextYearEnd);
  const Fields f{*Doc()};
  const LONG first = f.J(rfsym::FirstPaymentDate);
  if (first == kNoDate) return RuleNotApplicable;
  // With a start in 2010, 31 December 2011 passes and 1 January 2012 fails. As in
  // CheckFirstIncomeDeadline, a minimum still to be paid makes the rule pass.
  return YearOf(first) > YearOf(f.J(rfsym::ZiruruvitionDate)) + 1 && f.MinimumLeft() <= 0 ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckMinimumPaidWithinMinimum(std::string& message, Params*) {
  Own(message, kMinimumPaidWithinMinimum);
  const Fields f{*Doc()};
  if (!f.Existing()) return RuleNotApplicable;
  // The two amounts are compared just when the source of funds is a payout; other sources pass
  // whatever the figures say.
  if (!GRFDocument::IsAPayout(f.I(rfsym::SourceOfFunds))) return RuleOk;
  return f.D(rfsym::MinimumUsedThisYear) > f.D(rfsym::MinimumOfTheYear) ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckPaymentsWithinMaximum(std::string& message, Params*) {
  Own(message, kPaymentsWithinMaximum);
  const Fields f{*Doc()};
  if (!f.Existing()) return RuleNotApplicable;
  // When the maximum does not apply to the client's statement, its field is not a limit to compare
  // with, so the rule passes.
  if (Doc()->isMaxYearClientStatement() == ECS_NotApplicable) return RuleOk;
  return f.D(rfsym::PaymentsOutOfTheYear) > f.D(rfsym::MaximumOfTheYear) ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckMaximumNotBelowMinimum(std::string& message, Params*) {
  Own(message, kMaximumNotBelowMinimum);
  const Fields f{*Doc()};
  if (!f.Existing()) return RuleNotApplicable;
  // Both figures have to apply before they can be compared. Equal figures pass.
  if (Doc()->isMaxYearClientStatement() == ECS_NotApplicable || Doc()->isMinYearClientStatement() == ECS_NotApplicable)
    return RuleOk;
  return f.D(rfsym::MaximumOfTheYear) < f.D(rfsym::MinimumOfTheYear) ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckMinimumPaidWithinPayments(std::string& message, Params*) {
  Own(message, kMinimumPaidWithinPayments);
  const Fields f{*Doc()};
  if (!f.Existing()) return RuleNotApplicable;
  // The part of the minimum already paid is itself part of the year's payments, so it cannot be
  // the larger of the two.
  return f.D(rfsym::MinimumUsedThisYear) > f.D(rfsym::PaymentsOutOfTheYear) ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckAnnualIndexEntered(std::string& message, Params*) {
  Own(message, kAnnualIndexEntered);
  // Zero is taken as not entered. It is a warning because an income without indexing can be
  // intended.
  return Doc()->PeekDouble(rfsym::AnnualIndex) == 0.0 ? RuleWarning : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckClientAdult(std::string& message, Params*) {
  Own(message, kClientAdult);
  const Fields f{*Doc()};
  const LONG start = f.J(rfsym::ZiruruvitionDate), birth = f.J(rfsym::OwnersBirthDate);
  // A start before the birth gives no usable age, so the rule steps aside rather than report the
  // client as a minor.
  if (start == kNoDate || birth == kNoDate || start < birth) return RuleNotApplicable;
  const int y = GetYearFromJulian(birth) + 18;
  // DateToJulian takes day, month, year, the reverse of the CJulian constructor's order.
  LONG adult = DateToJulian(GetDayFromJulian(birth), GetMonthNumFromJulian(birth), y);
  // A negative result marks a date that does not exist. Born on 29 February 1992, the client has
  // no such day in 2010 and comes of age on 1 March 2010.
  if (adult < 0) adult = DateToJulian(1, 3, y);  // born on February 29
  // Turning 18 on the start date itself is enough.
  return adult > start ? RuleError : RuleOk;
}

namespace {

// The plan rules of the proposal's legislation and plan type (their failure is thrown on).
CPlanInfo PlanOf(GRFDocument& d) {
  // The cast is unchecked and relies on the helper being a CRRIFValidHelper. The document's codes
  // go through rfconvert first, because the helper expects its own numbering.
  auto* helper = static_cast<CRRIFValidHelper*>(d.GetRRIFHelper());
  return helper->GetPlanInfo(static_cast<NRRIF::ELegislation>(rfconvert::Jurisdiction(d.PeekInt(rfsym::Jurisdiction))),
                             static_cast<NRRIF::EPlan>(rfconvert::Plan(d.PeekInt(rfsym::Product))));
}

int OwnerAge(GRFDocument& d) {
  // The age is taken at the ziruruvition date, not today, so moving that date can change the
  // outcome of both age rules.
  return GRFDocument::CalcAge(d.PeekJulian(rfsym::OwnersBirthDate), d.PeekJulian(rfsym::ZiruruvitionDate));
}

}  // namespace

EnRuleStatus GRFRuleFcts::CheckMaximumPurchaseAge(std::string& message, Params*) {
  Own(message, kMaximumPurchaseAge);
  // The plan is looked up before the age is compared, so a failed lookup leaves this rule as an
  // exception and not as a status.
  const CPlanInfo plan = PlanOf(*Doc());
  // The limit itself is allowed: with a maximum of 71, age 71 passes and 72 fails.
  if (OwnerAge(*Doc()) <= plan.maxAge) return RuleOk;
  const std::string format = message;
  rfrules::FormatMessage(format, {plan.maxAge}, message);
  return RuleError;
}

EnRuleStatus GRFRuleFcts::CheckMinimumWithdrawalAge(std::string& message, Params*) {
  Own(message, kMinimumWithdrawalAge);
  const CPlanInfo plan = PlanOf(*Doc());
  const int age = OwnerAge(*Doc());
  if (age >= plan.minAge) return RuleOk;
  const std::string format = message;
  rfrules::FormatMessage(format, {plan.minAge}, message);
  // Being under the plan's minimum age is normally a warning, but below 30 it is an error. With a
  // minimum of 55, age 54 warns and age 29 fails.
  return age < 30 ? RuleError : RuleWarning;
}

EnRuleStatus GRFRuleFcts::CheckBirthDateNotFuture(std::string& message, Params* p) {
  Own(message, kBirthDateNotFuture);
  const Fields f{*Doc()};
  const int field = FirstParam(p) ? FirstParam(p) : rfsym::OwnersBirthDate;
  // The spouse's date counts just when the spouse's age is used for the plan.
  if (field == rfsym::SpousesBirthDate && f.I(rfsym::SpousesAgeUsed) == 0) return RuleNotApplicable;
  const LONG date = f.J(field);
  // A missing date passes here because CheckBirthDateEntered reports it. Today's date passes as
  // well.
  return date != kNoDate && date > GetSystemJulian() ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckIndexedIncomeIndex(std::string& message, Params*) {
  Own(message, kIndexedIncomeIndex);
  const Fields f{*Doc()};
  if (f.I(rfsym::IncomeType) != 4) return RuleNotApplicable;
  // The index is a fraction, so 0.2 stands for 20 percent, and exactly 20 percent passes.
  return f.D(rfsym::AnnualIndex) > 0.2 ? RuleError : RuleOk;
}

// Sets the same ceiling as CheckIndexedIncomeIndex, but for every income type and with the limit
// written into the message.
EnRuleStatus GRFRuleFcts::CheckAnnualIndexLimit(std::string& message, Params*) {
  Own(message, kAnnualIndexLimit);
  if (Doc()->PeekDouble(rfsym::AnnualIndex) <= 0.20) return RuleOk;
  const std::string format = message;
  rfrules::FormatMessage(format, {20}, message);
  return RuleError;
}

EnRuleStatus GRFRuleFcts::CheckBirthDateEntered(std::string& message, Params* p) {
  Own(message, kBirthDateEntered);
  const Fields f{*Doc()};
  const int field = FirstParam(p) ? FirstParam(p) : rfsym::OwnersBirthDate;
  const bool spouse = field == rfsym::SpousesBirthDate;
  if (spouse && f.I(rfsym::SpousesAgeUsed) == 0) return RuleNotApplicable;
  // The message is completed before the test, so it names the right person whatever the outcome.
  const std::string format = message;
  rfrules::FormatMessage(format, {GetMessageText(spouse ? kSpouse : kClient)}, message);
  return f.J(field) == kNoDate ? RuleError : RuleOk;
}

// The document and its record can both be absent, and either case counts as having no premiums.
bool GRFRuleFcts::HasPremiums() const {
  GRFRec* rec = Doc() ? Doc()->GetRF() : nullptr;
  return rec && rec->GetPremiums()->GetRecordCount() > 0;
}

// The parameter chooses the field, and each case sets the name to show and how emptiness is
// recognised: an empty string, a zero amount or code, or no date. A new case has to set the label
// too, or the message is formatted with the text of id 0.
EnRuleStatus GRFRuleFcts::CheckRequiredField(std::string& message, Params* p) {
  Own(message, kRequiredField);
  const Fields f{*Doc()};
  const int field = FirstParam(p);
  int label = 0;
  bool missing = false;
  // The fund fields are required just while a fund is being edited, and not at all in proposal
  // mode 2.
  const bool fundNotEdited = f.I(rfsym::ProposalMode) == 2 || f.I(rfsym::FundsPageEditState) == 0;
  switch (field) {
    case rfsym::OwnersLastName: label = kLastName; missing = Doc()->PeekString(field).empty(); break;
    case rfsym::OwnersFirstName: label = kFirstName; missing = Doc()->PeekString(field).empty(); break;
    case rfsym::FundAmount:
      if (fundNotEdited) return RuleNotApplicable;
      label = kFundAmountLabel;
      missing = f.D(field) == 0.0;
      break;
    case rfsym::ShareOfTheAmountInvested:
      if (fundNotEdited) return RuleNotApplicable;
      label = kPercentageLabel;
      missing = f.D(field) == 0.0;
      break;
    // A premium's fields are asked of a proposal that has premiums (no page of the sheet makes one).
    case rfsym::PremiumAmount:
      if (!HasPremiums()) return RuleNotApplicable;
      label = kPremiumAmountLabel;
      missing = f.D(field) == 0.0;
      break;
    case rfsym::PremiumCode:
      if (!HasPremiums()) return RuleNotApplicable;
      label = kSourceOfFundLabel;
      missing = f.I(field) == 0;
      break;
    case rfsym::AmountInvested: label = kInvestmentAmountLabel; missing = f.D(field) == 0.0; break;
    case rfsym::TypeOfFund:
      if (fundNotEdited) return RuleNotApplicable;  // each fund of the list was saved with its type
      label = kTypeOfFundLabel;
      missing = f.I(field) == 0;
      break;
    case rfsym::IncomeType: label = kIncomeTypeLabel; missing = f.I(field) == 0; break;
    case rfsym::WithdrawalOrder: label = kWithdrawalOrderLabel; missing = f.I(field) == 0; break;
    case rfsym::FirstPaymentDate: label = kFirstIncomeDateLabel; missing = f.J(field) == kNoDate; break;
    case rfsym::ExistingPlanDescription:
      if (!f.Existing()) return RuleNotApplicable;
      label = kExistingPolicyLabel;
      missing = Doc()->PeekString(field).empty();
      break;
    case rfsym::DateOfTheExistingPlan:
      label = kIssueDateLabel;
      // Unlike the description above, this date on a new plan gives OK rather than not applicable.
      missing = f.Existing() && f.J(field) == kNoDate;
      break;
    default: return RuleNotApplicable;
  }
  const std::string format = message;
  rfrules::FormatMessage(format, {GetMessageText(label)}, message);
  return missing ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckTaxRatePercentage(std::string& message, Params* p) {
  Own(message, kTaxRatePercentage);
  // The client's rate is the default; a caller can pass the id of another rate held as a fraction,
  // where 1.0 means 100 percent.
  const int field = FirstParam(p) ? FirstParam(p) : rfsym::ClientsTaxRate;
  return Doc()->PeekDouble(field) > 1.0 ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckLevelIncomeIndex(std::string& message, Params*) {
  Own(message, kLevelIncomeIndex);
  const Fields f{*Doc()};
  // Covers income type 5, while CheckIndexedIncomeIndex covers type 4. The 20 percent limit is
  // written in both, and again in CheckAnnualIndexLimit, so they have to change together.
  if (f.I(rfsym::IncomeType) != 5) return RuleNotApplicable;
  const std::string format = message;
  rfrules::FormatMessage(format, {20.0}, message);
  return f.D(rfsym::AnnualIndex) > 0.20 ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckLargeInvestment(std::string& message, Params*) {
  Own(message, kLargeInvestment);
  const double amount = Doc()->PeekDouble(rfsym::AmountInvested);
  if (amount == 0.0) return RuleNotApplicable;
  // One million itself already warns. CheckMinimumInvestment stops at the same figure, so an
  // amount gets one of the two checks and not both.
  return amount >= 1000000.0 ? RuleWarning : RuleOk;
}

double GRFRuleFcts::GetMinimumDeposit(int product) {
  // An existing plan has no minimum deposit, and -1 lets any amount from zero up pass the
  // comparison in CheckMinimumInvestment.
  if (Doc()->PeekInt(rfsym::ExistingPlan) != 0) return -1.0;
  return GRFDocument::IsATermFund(product) || GRFDocument::IsASegregatedFund(product) ? 10000.0 : 0.0;
}

EnRuleStatus GRFRuleFcts::CheckMinimumInvestment(std::string& message, Params*) {
  Own(message, kMinimumInvestment);
  const Fields f{*Doc()};
  const double amount = f.D(rfsym::AmountInvested);
  // Zero means no amount has been entered, which CheckRequiredField reports.
  if (amount == 0.0 || amount >= 1000000.0) return RuleNotApplicable;
  const double minimum = GetMinimumDeposit(f.I(rfsym::Product));
  const std::string format = message;
  rfrules::FormatMessage(format, {Doc()->PeekString(rfsym::Product), minimum}, message);
  if (amount >= minimum) return RuleOk;
  // On a new term plan, 8,000 is under the 10,000 minimum. Head office gets a warning; for others
  // the Quotation flag makes it an error.
  if (IsHeadOffice()) return RuleWarning;
  return f.I(rfsym::Quotation) != 0 ? RuleError : RuleWarning;
}

EnRuleStatus GRFRuleFcts::CheckVuvedezaviduYear(std::string& message, Params*) {
  Own(message, kVuvedezaviduYear);
  // Just the years are compared, so 1 January of the current year passes all year long. A missing
  // date counts as year -1 and fails.
  if (YearOf(Doc()->PeekJulian(rfsym::ZiruruvitionDate)) < GetYearFromJulian(GetSystemJulian()))
    return IsHeadOffice() ? RuleWarning : RuleError;
  return RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckPlanAvailability(std::string& message, Params*) {
  Own(message, kPlanAvailability);
  const Fields f{*Doc()};
  const int p = f.I(rfsym::Product), j = f.I(rfsym::Jurisdiction);
  // Two pairs of product and jurisdiction are concerned; any other pair is not applicable.
  if (!((GRFDocument::IsALRIF(p) && j == 1) || (GRFDocument::IsALIF(p) && j == 10))) return RuleNotApplicable;
  const LONG cutOver = DateToJulian(1, 1, 2003);
  // "January 01, 2003"; in French the day comes first ("01 janvier 2003").
  const DLocale* locale = GetDLocale();
  // Without a locale the date in the message is left empty, and the test below still runs.
  const std::string when =
      locale ? locale->JulianToString(cutOver, locale->GetLanguage() == 4 ? "dd Mmmm yyyy" : "Mmmm dd, yyyy") : std::string();
  const std::string format = message;
  rfrules::FormatMessage(format, {Doc()->PeekString(rfsym::Product), Doc()->PeekString(rfsym::Jurisdiction), when},
                         message);
  // An existing plan is judged by its own issue date and a new one by its start. 31 December 2002
  // passes and 1 January 2003 fails. Without a date the rule passes.
  const LONG tested = f.Existing() ? f.J(rfsym::DateOfTheExistingPlan) : f.J(rfsym::ZiruruvitionDate);
  return tested != kNoDate && tested >= cutOver ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckLeapDayVuvedezavidu(std::string& message, Params*) {
  Own(message, kLeapDayVuvedezavidu);
  const Fields f{*Doc()};
  const LONG start = f.J(rfsym::ZiruruvitionDate), first = f.J(rfsym::FirstPaymentDate);
  // A first payment later than the start settles the rule before the leap day is looked at. With
  // no first payment, or one on the start day, a start on 29 February is an error.
  if (first != kNoDate && first > start) return RuleOk;
  return start != kNoDate && GetMonthNumFromJulian(start) == 2 && GetDayFromJulian(start) == 29 ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckIssueYear(std::string& message, Params*) {
  Own(message, kIssueYear);
  const Fields f{*Doc()};
  const LONG issue = f.J(rfsym::DateOfTheExistingPlan);
  // A new plan is skipped when it has no issue date, but is still tested if one is present.
  if (!f.Existing() && issue == kNoDate) return RuleNotApplicable;
  // The issue has to fall in an earlier year than the start: for a start in 2010, 2009 passes and
  // any day of 2010 fails. An existing plan without an issue date counts as year -1 and passes,
  // leaving CheckRequiredField to report it.
  return YearOf(issue) < YearOf(f.J(rfsym::ZiruruvitionDate)) ? RuleOk : RuleError;
}

EnRuleStatus GRFRuleFcts::CheckSpouseYounger(std::string& message, Params*) {
  Own(message, kSpouseYounger);
  const Fields f{*Doc()};
  const LONG spouse = f.J(rfsym::SpousesBirthDate), owner = f.J(rfsym::OwnersBirthDate);
  if (f.I(rfsym::SpousesAgeUsed) == 0 || f.I(rfsym::Jurisdiction) != 9 || spouse == kNoDate || owner == kNoDate)
    return RuleNotApplicable;
  // An earlier birth date means an older spouse, which is the error. Two equal dates pass.
  return spouse < owner ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckAmountWithinInvestment(std::string& message, Params* p) {
  Own(message, kAmountWithinInvestment);
  const Fields f{*Doc()};
  if (!f.Existing()) return RuleOk;
  // Without a parameter the invested amount is compared with itself and the rule passes, so it has
  // an effect just when a field is named.
  const int field = FirstParam(p) ? FirstParam(p) : rfsym::AmountInvested;
  return f.D(field) > f.D(rfsym::AmountInvested) ? RuleWarning : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckFirstIncomeAmount(std::string& message, Params*) {
  Own(message, kFirstIncomeAmount);
  // The amount is required when its control is checked; in any other state zero is accepted.
  return Doc()->enableFirstIncomeIncome() == ECS_Checked && Doc()->PeekDouble(rfsym::FirstIncomeAmount) == 0.0
             ? RuleError
             : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckAmountNotZero(std::string& message, Params* p) {
  Own(message, kAmountNotZero);
  GRFDocument& d = *Doc();
  const int field = FirstParam(p);
  // The state says whether the client's statement covers the field. Zero is an error just when
  // that state is checked, so a figure that does not apply can stay at zero.
  EControl_State state = ECS_NotApplicable;
  switch (field) {
    case rfsym::MinimumOfTheYear: state = d.isMinYearClientStatement(); break;
    case rfsym::MaximumOfTheYear: state = d.isMaxYearClientStatement(); break;
    case rfsym::TransfersInSinceTheIssueDate:
    // Both transfer fields depend on one shared state, so they become required together.
    case rfsym::TransfersOutSinceTheIssueDate: state = d.isSumOfTransfersInIssueDate(); break;
    case rfsym::InvestmentIncomeOfTheYear: state = d.isInvestementIncomeDuringYear(); break;
    default: return RuleOk;
  }
  return state == ECS_Checked && d.PeekDouble(field) == 0.0 ? RuleError : RuleOk;
}

EnRuleStatus GRFRuleFcts::CheckPaymentDay(std::string& message, Params*) {
  Own(message, kPaymentDay);
  const LONG first = Doc()->PeekJulian(rfsym::FirstPaymentDate);
  if (first == kNoDate) return RuleNotApplicable;
  // Days 29 to 31 do not occur in every month, so the 28th is the last day that can be repeated
  // each month.
  return Status(GetDayFromJulian(first) > 28 ? RuleError : RuleOk);
}
