// The premium, date, source and amount rules: the latest and earliest commencement and premium dates, the
// window of the premium date (with its two state writes), the source of funds against the province, the type and
// the plan, the premium and annuity amounts, the reportable gain and the unisex portions.
#include "ANDOCUM.h"
#include "Dates.h"
#include "ANRuleHelpers.h"
#include "GANRuleSet.h"
#include "TJulian.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"

using namespace anrules;

using Period = GANRuleFcts::Period;

namespace {

// The same day and month n years later; 29 February becomes 28 February.
long YearsLater(long date, int years) {
  // The date is split and rebuilt because adding a fixed number of days would drift over leap
  // years. The 29 February case applies even when the target year is itself a leap year: 29
  // February 2024 plus 4 gives 28 February 2028.
  const int day = GetDayFromJulian(date), month = GetMonthNumFromJulian(date), year = GetYearFromJulian(date) + years;
  return month == 2 && day == 29 ? DateToJulian(28, 2, year) : DateToJulian(day, month, year);
}

}  // namespace

// Supplies the lower bound that PremiumAmountRange starts from; that rule can still replace it
// with a higher one.
double GANRuleFcts::GetMinimumPremium(int productType) const {
  // The profile is tested before the product, so product 8 gets 1,500 only under profile 1; under
  // another profile it gets 25,000 like the rest.
  if (PeekInt(ansym::VariableAnnuityProfile) != 1) return 25000.0;
  return productType == 8 ? 1500.0 : 10000.0;
}

// Turns the payment frequency into a closing date within the given year, which
// LatestCommencementDate uses as its limit. Frequency 2 and year 2022 give 31 March 2022.
long GANRuleFcts::FirstPeriodEnd(int year) const {
  switch (PeekInt(ansym::Frequency)) {
    case 1: return DateToJulian(31, 1, year);
    case 2: return DateToJulian(31, 3, year);
    case 3: return DateToJulian(30, 6, year);
    case 4: return DateToJulian(31, 12, year);
    // A frequency outside 1 to 4 has no closing date. LatestCommencementDate catches the NoDate
    // with its IsDate test on the limit and then does not apply.
    default: return TJulian::NoDate;
  }
}

// Adds up one field over the proposal's premium records. It walks the proposal's own record set
// rather than a copy, so it has to put the cursor back before returning.
double GANRuleFcts::SumOverPremiums(int field) {
  DMemRecSet* set = m_pAN->GetAN() ? m_pAN->GetAN()->GetPremiums() : nullptr;
  // No proposal, no set, or a set of at most one record gives 0.0 without moving the cursor. A
  // caller cannot tell this from a real sum of zero.
  if (!set || set->GetRecordCount() <= 1) return 0.0;
  // The position is kept because the loop moves the cursor of a set that other code shares.
  const long where = set->GetIndex();
  double sum = 0.0;
  // Both tests are needed: the result of GoTop or Skip ends the walk when a move fails, and Valid
  // guards the read on the current record.
  for (bool more = set->GoTop(); more && set->Valid(); more = set->Skip(1)) sum += set->PeekDouble(field);
  // Without this the set would stay where the loop ended, and the next reader of the current
  // premium record would get a different row.
  set->Goto(where);
  return sum;
}

// ---- Dates

EnRuleStatus GANRuleFcts::LatestCommencementDate(std::string& message, Params*) {
  // The plain text is set before the first exit, so the caller has a message even when the rule
  // does not apply. It is replaced by the formatted text once the limit is known. The other rules
  // here start the same way.
  message = MessageText(GANRuleSet::kLatestCommencementDate);
  const long commencement = PeekJulian(ansym::AnnuityCommDate), birth = PeekJulian(ansym::PrimeBirthDate), last = m_pAN->GetLastPremiumDate();
  // Starting from NoDate lets one test after the switch catch a branch that found no limit.
  long max = TJulian::NoDate;
  switch (PeekInt(ansym::ProductType)) {
    case 8: {
      // For product 8 the birth date is required for every source, even those whose limit is
      // counted from the last premium.
      if (!IsDate(commencement) || !IsDate(birth)) return RuleNotApplicable;
      const int year = GetYearFromJulian(birth);
      const int source = PeekInt(ansym::Source);
      if (source == 1 || source == 8) {
        // Born in 1950 with frequency 2, the limit is the closing date in 1950 + 72 = 2022, that
        // is 31 March 2022.
        max = FirstPeriodEnd(year + 72);
      } else if (In(source, {2, 3, 7})) {
        // Annuity type 3 has no limit here for these three sources; TermCertainSource is the rule
        // that reports that combination. Sources 1 and 8 above get their limit whatever the
        // annuity type.
        if (PeekInt(ansym::AnnuityType) == 3) return RuleNotApplicable;
        max = FirstPeriodEnd(year + 72);
      } else if (source == 5 || source == 6) {
        if (!IsDate(last)) return RuleNotApplicable;
        // The limit is the end of the calendar year after the last premium: a last premium on 15
        // May 2023 allows commencement up to 31 December 2024.
        max = DateToJulian(31, 12, GetYearFromJulian(last) + 1);
      } else if (source == 4 || source == 9) {
        if (!IsDate(last)) return RuleNotApplicable;
        // Provinces 5 and 8 allow one year and the others 99. A last premium on 15 May 2023 gives
        // 15 May 2024 or 15 May 2122.
        max = YearsLater(last, In(PeekInt(ansym::Province), {5, 8}) ? 1 : 99);
      } else {
        return RuleNotApplicable;
      }
      break;
    }
    case 9:
    case 11:
      if (!IsDate(commencement) || !IsDate(last)) return RuleNotApplicable;
      // Products 9 and 11 count 30 years from the last premium. The birth date plays no part, so a
      // missing one does not stop the rule.
      max = YearsLater(last, 30);
      break;
    default: return RuleNotApplicable;
  }
  // Reached with NoDate when FirstPeriodEnd did not know the frequency. Formatting or comparing
  // that value as a date would give a meaningless limit.
  if (!IsDate(max)) return RuleNotApplicable;
  // The message is formatted before the comparison, so it carries the limit date even when the
  // rule passes.
  message = Format(GANRuleSet::kLatestCommencementDate, Dated(max, {}));
  // A commencement on the limit day itself passes. A pass is reported as RuleNotApplicable here,
  // not as RuleOk as in LatestPremiumDate.
  if (commencement <= max) return RuleNotApplicable;
  return FailWithContact(message);
}

// Applies to product 8 only, and picks sources as LatestCommencementDate does for its birth-year
// limit: 1 and 8 always, 2, 3 and 7 unless the annuity type is 3. Other sources have no limit
// here.
EnRuleStatus GANRuleFcts::LatestPremiumDate(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kLatestPremiumDate);
  const long last = m_pAN->GetLastPremiumDate(), birth = PeekJulian(ansym::PrimeBirthDate);
  if (!IsDate(last) || !IsDate(birth) || PeekInt(ansym::ProductType) != 8) return RuleNotApplicable;
  const int source = PeekInt(ansym::Source);
  if (In(source, {2, 3, 7})) {
    if (PeekInt(ansym::AnnuityType) == 3) return RuleNotApplicable;
  } else if (source != 1 && source != 8) {
    return RuleNotApplicable;
  }
  // Born in 1950, the last premium may fall up to and including 31 December 2021. The matching
  // commencement limit lies in the following year, since that rule adds 72.
  const long max = DateToJulian(31, 12, GetYearFromJulian(birth) + 71);
  // The 71 follows the month, day and year as the fourth message argument. It repeats the number
  // in the line above, so a change of the limit has to be made in both places.
  message = Format(GANRuleSet::kLatestPremiumDate, Dated(max, {71}));
  return last > max ? FailWithContact(message) : RuleOk;
}

// Guards the lower end of the commencement date, measured back from the last premium date;
// LatestCommencementDate guards the upper end.
EnRuleStatus GANRuleFcts::EarliestCommencementDate(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kEarliestCommencementDate);
  // Head office is checked for product 11 only, while other users are checked for every product.
  if (IsHeadOffice() && PeekInt(ansym::ProductType) != 11) return RuleNotApplicable;
  const long last = m_pAN->GetLastPremiumDate(), commencement = PeekJulian(ansym::AnnuityCommDate);
  if (!IsDate(last)) return RuleNotApplicable;
  // A count of -1 steps back by the same one-year period that PremiumDateRange steps forward by
  // for its extended window. A last premium on 10 June 2024 gives 10 June 2023.
  const long min = AdjustJulianByModPeriods(last, -1, 1);
  message = Format(GANRuleSet::kEarliestCommencementDate, Dated(min, {1}));
  // A missing commencement date passes here, because DateRequired is the rule that asks for it. A
  // commencement on the minimum day also passes.
  return IsDate(commencement) && commencement < min ? RuleError : RuleOk;
}

// Tells PremiumDateRange whether the profile grants the longer window.
bool GANRuleFcts::ExtendedPremiumWindow() const {
  GSession* session = m_pAN->GetSession();
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  // Each link from the session to the profile may be absent. A missing link ends in false, so the
  // shorter window in days applies.
  GProfileInfo* profile = info && info->m_pControlDocument ? info->m_pControlDocument->GetProfileInfo() : nullptr;
  return profile && profile->GetAnnuityPremiumDate() != 0;
}

// Besides judging the date, this rule writes to the document: it sets PremiumDateLate and moves
// QuotationStatus between 0 and 4. Evaluating it therefore has side effects, and the other rules
// in this group of dates have none.
EnRuleStatus GANRuleFcts::PremiumDateRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kPremiumDateRange);
  // The flag is cleared before the first exit, so a mark left by an earlier evaluation does not
  // survive when the rule no longer applies. QuotationStatus is not changed on those exits.
  PokeInt(ansym::PremiumDateLate, 0);
  // Head office has no premium date window, and leaving here also means that its evaluations do
  // not move the status.
  if (IsHeadOffice()) return RuleNotApplicable;
  const long premium = PeekJulian(ansym::PremiumDate), effective = PeekJulian(ansym::EffectiveDate);
  // Both dates are needed, since the window starts at the effective date and its end is counted
  // from it.
  if (!IsDate(premium) || !IsDate(effective)) return RuleNotApplicable;
  // The window actually applied: the profile's extended year, else 14 days (structured) or 45 days.
  const long max = ExtendedPremiumWindow() ? AdjustJulianByModPeriods(effective, 1, 1)
                                           : effective + (PeekInt(ansym::ProductType) == 11 ? 14 : 45);
  // A late date marks the proposal and reopens its status as late; a status the back office holds (anything but
  // 0 and 4) is never touched.
  const int status = PeekInt(ansym::QuotationStatus);
  // With an effective date of 1 March 2024 and no extension, the last day is 15 April, or 15 March
  // for product 11. A premium dated on that day is not late; one dated a day after it is.
  if (premium > max) {
    PokeInt(ansym::PremiumDateLate, 1);
    if (status == 0) PokeInt(ansym::QuotationStatus, 4);
  } else if (status == 4) {
    // Undoes the late status once the date is no longer past the end. A date before the effective
    // date also comes through here, although it still fails the range test below.
    PokeInt(ansym::QuotationStatus, 0);
  }
  // The message takes six numbers in a fixed order: month, day and year of the effective date,
  // then the same three for the end of the window.
  std::vector<pln::MessageArg> dates = Dated(effective, {});
  const std::vector<pln::MessageArg> until = Dated(max, {});
  dates.insert(dates.end(), until.begin(), until.end());
  message = Format(GANRuleSet::kPremiumDateRange, dates);
  // Both ends are inclusive. This test also catches a premium dated before the effective date,
  // which the late branch above does not look at.
  if (premium >= effective && premium <= max) return RuleOk;
  // The contact suffix is added without asking IsHeadOffice, because head office has already left
  // the rule above.
  message += MessageText(kContactSuffixText);
  return RuleError;
}

// Applies only to proposals marked ChildInheritance and only ever reports an error or
// RuleNotApplicable, so a caller will not see RuleOk from it.
EnRuleStatus GANRuleFcts::ChildInheritanceCommencement(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kChildInheritanceCommencement);
  if (!PeekInt(ansym::ChildInheritance)) return RuleNotApplicable;
  const long last = m_pAN->GetLastPremiumDate(), commencement = PeekJulian(ansym::AnnuityCommDate);
  if (!IsDate(last) || !IsDate(commencement)) return RuleNotApplicable;
  // Commencement may be at most one year after the last premium, with the anniversary itself
  // allowed.
  return commencement > AdjustJulianByModPeriods(last, 1, 1) ? RuleError : RuleNotApplicable;
}

// ---- Source of funds and province

EnRuleStatus GANRuleFcts::ProvinceForSource(std::string& message, Params*) {
  // Restricts two sources to certain provinces: source 5 to provinces 3, 5, 8 and 11, and source 9
  // to province 11.
  message = MessageText(GANRuleSet::kProvinceForSource);
  const int source = PeekInt(ansym::Source), province = PeekInt(ansym::Province);
  // This case has to come before the list test below. Province 1 is not in that list, so in the
  // other order it would return RuleError and Fail() would not be reached.
  if (source == 5 && province == 1) return Fail();
  if (source == 5) return In(province, {3, 5, 8, 11}) ? RuleOk : RuleError;
  if (source == 9) return province == 11 ? RuleOk : RuleError;
  // Sources other than 5 and 9 are not tied to a province by this rule.
  return RuleNotApplicable;
}

// For five sources a province has to be chosen; it complements ProvinceForSource, which judges the
// province itself.
EnRuleStatus GANRuleFcts::ProvinceRequiredForSource(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kProvinceRequiredForSource);
  if (!In(PeekInt(ansym::Source), {2, 3, 4, 7, 9})) return RuleNotApplicable;
  // Only province value 13 fails here; every other value is accepted by this rule.
  return PeekInt(ansym::Province) == 13 ? RuleError : RuleOk;
}

// Rejects annuity type 3 for product 8 with the listed sources. For sources 2, 3 and 7 the two
// latest-date rules skip type 3, so this is the rule that speaks up.
EnRuleStatus GANRuleFcts::TermCertainSource(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kTermCertainSource);
  if (PeekInt(ansym::ProductType) != 8 || !In(PeekInt(ansym::Source), {2, 3, 4, 5, 7, 9})) return RuleNotApplicable;
  return PeekInt(ansym::AnnuityType) != 3 ? RuleOk : FailWithContact(message);
}

EnRuleStatus GANRuleFcts::GroupPlanSource(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kGroupPlanSource);
  // Plan 3 requires source 7, but not the reverse: source 7 passes with any plan, and a plan other
  // than 3 passes with any source.
  return PeekInt(ansym::Source) == 7 || PeekInt(ansym::Plan) != 3 ? RuleOk : RuleError;
}

// ---- Amounts

bool GANRuleFcts::AnyDoubleGuaranteeLife() {
  // Searches every life for a payment row with concurrent guarantees or a lump sum row with
  // LifeContingency 3. The rows sit inside each life's record, so they have to be read out life by
  // life.
  GANRec* rec = m_pAN->GetAN();
  DMemRecSet* lives = rec ? rec->GetLives() : nullptr;
  if (!lives) return false;
  // Kept for the restore at the end, since the search moves the cursor of the proposal's own set
  // of lives.
  const long where = lives->GetIndex();
  bool found = false;
  // Two local sets receive the rows of each life in turn, so the proposal's own payment and lump
  // sum sets keep their contents and position.
  DMemRecSet payments(LoadSymTable("ANPAYMNT"), nullptr), lumpSums(LoadSymTable("ANLUMPSM"), nullptr);
  // The flag stops this loop and both inner ones at the first hit, because one such row is enough.
  for (bool more = lives->GoTop(); more && lives->Valid() && !found; more = lives->Skip(1)) {
    // When ReadSet returns false, the payment rows of this life are skipped and the search goes on
    // with its lump sums.
    if (GANRec::ReadSet(*lives, ansym::IncomeRows, payments))
      for (bool row = payments.GoTop(); row && payments.Valid() && !found; row = payments.Skip(1))
        found = payments.PeekInt(ansym::ConcurrentGuarantees) != 0;
    // Lump sums are read only if the payments of this life gave no hit, which saves a read.
    if (!found && GANRec::ReadSet(*lives, ansym::LumpSumRows, lumpSums))
      for (bool row = lumpSums.GoTop(); row && lumpSums.Valid() && !found; row = lumpSums.Skip(1))
        found = lumpSums.PeekInt(ansym::LifeContingency) == 3;
  }
  // The restore comes after the loop, so it also runs when the search ended early at a hit.
  lives->Goto(where);
  return found;
}

// Checks a single premium against a minimum and maximum that depend on the product, the profile
// and the guarantees of the lives.
EnRuleStatus GANRuleFcts::PremiumAmountRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kPremiumAmountRange);
  // Only a single premium with PremiumAmtType 0 is compared. With multiple premiums PremiumAmt is
  // not the total, so the rule steps aside.
  if (PeekInt(ansym::MultiplePremiums) == 1 || PeekInt(ansym::PremiumAmtType) != 0) return RuleNotApplicable;
  const int product = PeekInt(ansym::ProductType);
  double min = GetMinimumPremium(product);
  const double max = product == 11 ? 3000000.0 : 2000000.0;
  // One such life raises the minimum to 250,000 whatever the product gave, for example from 1,500.
  // This has to happen before the message is formatted, or the text would show the lower figure.
  if (AnyDoubleGuaranteeLife()) min = 250000.0;
  message = Format(GANRuleSet::kPremiumAmountRange, {min, max});
  const double premium = PeekDouble(ansym::PremiumAmt);
  // Both bounds are inclusive. For product 8 under profile 1 and without a double guarantee, 1,500
  // passes and 1,499.99 fails.
  return premium >= min && premium <= max ? RuleOk : FailWithContact(message);
}

EnRuleStatus GANRuleFcts::MinimumAnnuityAmount(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kMinimumAnnuityAmount);
  // Lump-sum-only proposals and an AnnuityAmtKind other than 0 have no entered annuity amount for
  // this rule to judge.
  if (PeekInt(ansym::LumpSumsOnly) || PeekInt(ansym::AnnuityAmtKind) != 0) return RuleNotApplicable;
  // The minimum of 1.0 stands both in the message and in the test below, so the two have to change
  // together.
  message = Format(GANRuleSet::kMinimumAnnuityAmount, {1.0});
  if (PeekDouble(ansym::AnnuityAmt) >= 1.0) return RuleOk;
  // The suffix is added by hand because the rule ends with RuleError, while FailWithContact would
  // end with Fail().
  if (!IsHeadOffice()) message += MessageText(kContactSuffixText);
  return RuleError;
}

// Keeps the reportable gain from exceeding the premium it belongs to, with the total taken from
// one field or from the premium records.
EnRuleStatus GANRuleFcts::ReportableGainLimit(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kReportableGainLimit);
  const bool multiple = PeekInt(ansym::MultiplePremiums) != 0;
  // A single premium of type 2 is skipped. With multiple premiums the type is not consulted and
  // the records are summed.
  if (!multiple && PeekInt(ansym::PremiumAmtType) == 2) return RuleNotApplicable;
  // Premiums of 40,000 and 60,000 give a total of 100,000; a gain of 100,000 passes and 100,000.01
  // is an error.
  const double total = multiple ? SumOverPremiums(ansym::PremiumAmt) : PeekDouble(ansym::PremiumAmt);
  message = Format(GANRuleSet::kReportableGainLimit, {total});
  return PeekDouble(ansym::ReportableGain) > total ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::ReportableGainNotApplicable(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kReportableGainNotApplicable);
  // Only product 9 can draw the warning. A gain of zero or less passes even there, and the result
  // is a warning rather than an error.
  if (PeekInt(ansym::ProductType) != 9) return RuleOk;
  return PeekDouble(ansym::ReportableGain) > 0.0 ? RuleWarning : RuleOk;
}

// ---- Unisex portions

EnRuleStatus GANRuleFcts::UnisexPortionLimit(std::string& message, Params*) {
  // Three checks run one after another, each comparing a unisex portion with the whole it is part
  // of. The first that fails decides, and a portion equal to the whole passes.
  message = MessageText(GANRuleSet::kUnisexPortionLimit);
  if (PeekDouble(ansym::PremiumAmt) < PeekDouble(ansym::UnisexPortionAmt)) return RuleError;
  // With PremiumAmtType 2 the annuity amount is the whole that its portion must fit into, so it is
  // compared in addition to the premium.
  if (PeekInt(ansym::PremiumAmtType) == 2 && PeekDouble(ansym::AnnuityAmt) < PeekDouble(ansym::AnnuityUnisexPortion)) return RuleError;
  // Profile 7 with AnnuityAmtKind 2 takes FixedAmt as the whole for the annuity portion instead of
  // AnnuityAmt.
  if (PeekInt(ansym::VariableAnnuityProfile) == 7 && PeekInt(ansym::AnnuityAmtKind) == 2 && PeekDouble(ansym::FixedAmt) < PeekDouble(ansym::AnnuityUnisexPortion)) return RuleError;
  return RuleOk;
}

// Warns when the unisex portion is not the whole amount. The opposite demand for province 10 is in
// UnisexPortionZero.
EnRuleStatus GANRuleFcts::UnisexPortionEqualsTotal(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kUnisexPortionEqualsTotal);
  // The rule is confined to head office, provinces 2, 3 and 11, and sources other than 3. Outside
  // that it passes as RuleOk, not as RuleNotApplicable.
  if (!In(PeekInt(ansym::Province), {2, 3, 11}) || !IsHeadOffice() || PeekInt(ansym::Source) == 3) return RuleOk;
  const bool premiumSolved = PeekInt(ansym::PremiumAmtType) == 2, customAmount = PeekInt(ansym::VariableAnnuityProfile) == 7;
  const bool incomeSolved = PeekInt(ansym::AnnuityAmtKind) == 2;
  // With profile 7 and the income solved, FixedAmt is the amount to match. The comparison is
  // exact, so a difference of one cent warns.
  if (!premiumSolved && customAmount && incomeSolved && PeekDouble(ansym::AnnuityUnisexPortion) != PeekDouble(ansym::FixedAmt)) return RuleWarning;
  // The premium portion is compared only when the premium is not the solved amount and the profile
  // is not 7. If it matches, the rule goes on to the annuity portion, so both may have to match.
  if (!premiumSolved && !customAmount && PeekDouble(ansym::UnisexPortionAmt) != PeekDouble(ansym::PremiumAmt)) return RuleWarning;
  // A solved income ends the rule here, so the annuity portion is not compared with AnnuityAmt.
  if (incomeSolved) return RuleOk;
  return PeekDouble(ansym::AnnuityUnisexPortion) != PeekDouble(ansym::AnnuityAmt) ? RuleWarning : RuleOk;
}

EnRuleStatus GANRuleFcts::UnisexPortionZero(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kUnisexPortionZero);
  if (PeekInt(ansym::Province) != 10 || !IsHeadOffice()) return RuleOk;
  // Any value other than exactly zero in either portion warns, a negative one included.
  return PeekDouble(ansym::UnisexPortionAmt) != 0.0 || PeekDouble(ansym::AnnuityUnisexPortion) != 0.0 ? RuleWarning : RuleOk;
}

// An installment refund allows a unisex portion only if it is absent or covers the whole amount.
// The premium is judged first and then the annuity.
EnRuleStatus GANRuleFcts::InstallmentRefundUnisex(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kInstallmentRefundUnisex);
  const bool multiple = PeekInt(ansym::MultiplePremiums) != 0;
  // Premium and unisex portion both come from the sum or both from the single field, so a total is
  // not compared with a single record's portion.
  const double premium = multiple ? SumOverPremiums(ansym::PremiumAmt) : PeekDouble(ansym::PremiumAmt);
  const double unisex = multiple ? SumOverPremiums(ansym::UnisexPortionAmt) : PeekDouble(ansym::UnisexPortionAmt);
  if (!PeekInt(ansym::InstallmentRefund)) return RuleOk;
  // A portion under 0.01 counts as none. On a premium of 100,000, portions of 0 and 100,000 pass
  // and 60,000 is an error.
  if (PeekInt(ansym::PremiumAmtType) == 0 && unisex >= 0.01 && premium != unisex) return RuleError;
  // The annuity portion is compared only for AnnuityAmtKind 0; for other kinds the premium check
  // above was the whole rule.
  if (PeekInt(ansym::AnnuityAmtKind) != 0) return RuleOk;
  const double incomeUnisex = PeekDouble(ansym::AnnuityUnisexPortion);
  // The same 0.01 threshold as for the premium: a smaller annuity portion counts as absent and
  // passes.
  if (incomeUnisex < 0.01) return RuleOk;
  return incomeUnisex != PeekDouble(ansym::AnnuityAmt) ? RuleError : RuleOk;
}

// ---- Term of a temporary annuity

int GANRuleFcts::TermCap() const { return PeekInt(ansym::ProductType) == 11 ? 100 : 30; }

// Gathers the shortest and longest term the document allows, as years and months and as an end
// age. The three term rules below all take their limits from here, so they judge by the same
// figures.
void GANRuleFcts::TermLimits(int& minY, int& minM, int& minAge, int& maxY, int& maxM, int& maxAge) {
  m_pAN->CalcMinTerm(0, 0, 0, 0, &minY, &minM, &minAge);
  m_pAN->CalcMaxTerm(&maxY, &maxM, &maxAge);
}

EnRuleStatus GANRuleFcts::TermRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kTermRange);
  const int type = PeekInt(ansym::AnnuityType);
  // Terms given as an end age (TermType 2) are left to TermEndAgeRange, so at most one of the two
  // rules judges a term.
  if ((type != 4 && type != 5) || PeekInt(ansym::TermType) == 2) return RuleNotApplicable;
  const int cap = TermCap();
  int minY = 0, minM = 0, minAge = 0, maxY = 0, maxM = 0, maxAge = 0;
  TermLimits(minY, minM, minAge, maxY, maxM, maxAge);
  const Period min{minY, minM}, max{maxY, maxM}, term{PeekInt(ansym::TermAnnuityTermYears), PeekInt(ansym::TermAnnuityTermMonths)};
  // When the longest term is below the shortest, no term can satisfy the range.
  // TemporaryAnnuityAvailable reports that case, and this rule stays silent.
  if (max < min) return RuleNotApplicable;
  if (term < min || max < term) {
    message = Format(GANRuleSet::kTermRange, {minY, minM, maxY, maxM});
    return RuleError;
  }
  // The cap is tested after the document's own range. With limits of 1 to 45 years and a cap of
  // 30, a term of 35 years passes the first test and fails here, and the message then names 30
  // years as the upper end.
  if (Period{cap, 0} < term) {
    message = Format(GANRuleSet::kTermRange, {minY, minM, cap, 0});
    return Fail();
  }
  return RuleOk;
}

// The counterpart of TermRange for a term that is given as the age at which it ends.
EnRuleStatus GANRuleFcts::TermEndAgeRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kTermEndAgeRange);
  const int type = PeekInt(ansym::AnnuityType);
  if ((type != 4 && type != 5) || PeekInt(ansym::TermType) != 2) return RuleNotApplicable;
  const int cap = TermCap();
  int minY = 0, minM = 0, minAge = 0, maxY = 0, maxM = 0, maxAge = 0;
  TermLimits(minY, minM, minAge, maxY, maxM, maxAge);
  // An empty age range cannot be met by any end age, so the rule does not apply.
  if (maxAge < minAge) return RuleNotApplicable;
  const int endAge = PeekInt(ansym::TermAnnuityTermYearsAge);
  if (endAge < minAge || endAge > maxAge) {
    message = Format(GANRuleSet::kTermEndAgeRange, {minAge, maxAge});
    return RuleError;
  }
  const long birth = PeekJulian(ansym::PrimeBirthDate), commencement = PeekJulian(ansym::AnnuityCommDate);
  int y = 0, m = 0;
  // The end age is turned into years and months counted from commencement, because the cap is a
  // length of time and not an age.
  GANDocument::CalcGuarPeriod(endAge, birth, commencement, y, m);
  // The length is rounded to the payment frequency before the comparison, so the cap is held
  // against the rounded term. A term exactly equal to the cap passes.
  if (!(Period{cap, 0} < RoundedToFrequency(y, m))) return RuleOk;
  int age = 0, months = 0;
  GANDocument::CalcAge(birth, commencement, &age, &months);
  // The upper age in the message is rebuilt from the cap: age 60 at commencement with a cap of 30
  // shows 90. The odd months of the age are left out.
  message = Format(GANRuleSet::kTermEndAgeRange, {minAge, age + cap});
  return Fail();
}

// Reports that no term is possible at all, under the same condition on the periods that makes
// TermRange step aside.
EnRuleStatus GANRuleFcts::TemporaryAnnuityAvailable(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kTemporaryAnnuityAvailable);
  const int type = PeekInt(ansym::AnnuityType);
  if (type != 4 && type != 5) return RuleNotApplicable;
  int minY = 0, minM = 0, minAge = 0, maxY = 0, maxM = 0, maxAge = 0;
  TermLimits(minY, minM, minAge, maxY, maxM, maxAge);
  // Only a longest term strictly below the shortest is an error; equal limits leave one valid term
  // and pass.
  return Period{maxY, maxM} < Period{minY, minM} ? RuleError : RuleOk;
}
