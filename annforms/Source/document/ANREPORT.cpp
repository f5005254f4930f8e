// The report variables of an annuity ziruruvition (the figures and dates the templates print besides the
// engine's results), the integration end dates, the CPI term and whether indexing may be offered.
#include <string>

#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

constexpr long kNoDate = TJulian::NoDate;


// The guarantee slots: in use, years, kind, age.
struct Slot {
  int inUse, years, kind, age;
};
// Slots 3 and 4 have no names of their own and are reached by adding 1 and 2 to the ids of slot 2.
// The ids of each group must therefore stay consecutive in ansym.
constexpr Slot kSlots[] = {{ansym::GuarInUse1, ansym::GuarPeriodYears1, ansym::GuarKind1, ansym::GuarAge1},
                           {ansym::GuarInUse2, ansym::GuarPeriodYears2, ansym::GuarKind2, ansym::GuarAge2},
                           {ansym::GuarInUse2 + 1, ansym::GuarPeriodYears2 + 1, ansym::GuarKind2 + 1, ansym::GuarAge2 + 1},
                           {ansym::GuarInUse2 + 2, ansym::GuarPeriodYears2 + 2, ansym::GuarKind2 + 2, ansym::GuarAge2 + 2}};

}  // namespace

// Reads the engine's results as well as the entries, so the solved premium and the guarantee
// result fields must be in the document before this runs. Product 11 takes its payments from the
// rows of each life, so the single-annuity dates are left out for it.
void GANDocument::DoReportVariables() {
  const int product = PeekInt(allsym::ProductType);
  if (!m_bJointResults) PokeInt(ansym::JointProjectionYears, PeekInt(ansym::ProjectionYears));
  if (product != 11) {
    PokeInt(ansym::ReportFrequency, PeekInt(ansym::Frequency));
    // The annuity amount is tested first, so it wins when both amounts are marked as solved for.
    const int kind = PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor ? antc::ANSOLVEKINDS::AnnuityAmount
                     : PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor ? antc::ANSOLVEKINDS::Premium
                                                                                       : antc::ANSOLVEKINDS::Neither;
    PokeInt(ansym::SolveKind, kind);
    PokeInt(ansym::SameRateText, PeekString(ansym::AnnuityTimingText) == ControlText(allsym::Deferred) ? 1 : 0);
  } else {
    // LocateSolveFor starts from 0 and finds a solved income row, if there is one. The premium
    // test comes after it and overrides that result, and a 0 that is still left becomes Neither.
    // Changing this order changes which kind is reported.
    LocateSolveFor();
    if (PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor) PokeInt(ansym::SolveKind, antc::ANSOLVEKINDS::Premium);
    if (PeekInt(ansym::SolveKind) == 0) PokeInt(ansym::SolveKind, antc::ANSOLVEKINDS::Neither);
  }
  if (IsHeadOffice()) PokeInt(ansym::HeadOffice, 1);
  const int premiumKind = PeekInt(ansym::PremiumAmtType);
  // Commission is worked out on the entered premium, or on the engine's answer when the premium
  // was solved for. With any other kind the base is 0.
  const double premium = premiumKind == antc::ANAMOUNTKINDS::Entered    ? PeekDouble(ansym::PremiumAmt)
                         : premiumKind == antc::ANAMOUNTKINDS::SolveFor ? PeekDouble(ansym::SolveFor1)
                                                                        : 0.0;
  PokeDouble(ansym::CommissionAmt, CalculateCommission(premium));
  const long start = PeekJulian(ansym::AnnuityCommDate);
  const int frequency = PeekInt(ansym::Frequency);
  if (product != 11) {
    const int years = PeekInt(ansym::GuarResultYears1), months = PeekInt(ansym::GuarResultMonths1);
    // Two different dates: the last payment depends on the payment frequency, while the end of the
    // guarantee is the plain term added to the start.
    PokeJulian(ansym::LastGuaranteedPayment, CalcEndDate(start, frequency, years, months));
    PokeJulian(ansym::GuaranteeEndDate, AddTermToDate(start, years, months));
  }
  const long bridge = PeekJulian(ansym::BridgeStartDate);
  // Written in every case, so that a date from an earlier run is cleared once the bridge is gone.
  PokeJulian(ansym::PaymentBeforeCommencement,
             product != 11 && bridge != kNoDate ? SubFreqFromDate(start, frequency) : kNoDate);
  if (product != 11) CalcIntgEndDates();
  const std::string primeLast = PeekString(ansym::PrimeLastName), primeFirst = PeekString(ansym::PrimeFirstName);
  PokeInt(ansym::PayeeIsPrime,
          PeekString(ansym::PayeeFirstName) == primeFirst && PeekString(ansym::PayeeLastName) == primeLast ? 1 : 0);
  PokeInt(ansym::PolicyholderIsPrime,
          PeekString(ansym::OwnerLastName) == primeLast && PeekString(ansym::OwnerFirstName) == primeFirst ? 1 : 0);
}

// Finds the solved income row among all lives and brings the row counts of each life up to date on
// the way. The outer loop goes on after a hit because the later lives still need their counts; if
// several lives have a solved row, the last such life sets the report frequency. Without a record
// the kind stays 0.
void GANDocument::LocateSolveFor() {
  GANRec* rec = GetAN();
  PokeInt(ansym::SolveKind, 0);
  if (!rec) return;
  DMemRecSet* lives = rec->GetLives();
  const long keep = lives->GetIndex();
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  DMemRecSet lumpSums(LoadSymTable("ANLUMPSM"), nullptr);
  lives->Rewind();
  while (lives->Skip(1)) {
    // The proposal's rows run life after life: each life keeps how many of them are its own.
    GANRec::ReadSet(*lives, ansym::LumpSumRows, lumpSums);
    const int lumps = static_cast<int>(lumpSums.GetRecordCount());
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    const int rows = static_cast<int>(incomes.GetRecordCount());
    // A life is written and flushed only when one of its counts has changed.
    if (lives->PeekInt(ansym::LumpSumCount) != lumps || lives->PeekInt(ansym::IncomeCount) != rows) {
      lives->PokeInt(ansym::LumpSumCount, lumps);
      lives->PokeInt(ansym::IncomeCount, rows);
      lives->Flush();
    }
    incomes.Rewind();
    while (incomes.Skip(1)) {
      if (incomes.PeekInt(ansym::AnnuityAmtKind) != antc::ANAMOUNTKINDS::SolveFor) continue;
      PokeInt(ansym::SolveKind, antc::ANSOLVEKINDS::AnnuityAmount);
      PokeInt(ansym::ReportFrequency, incomes.PeekInt(ansym::Frequency));
      break;
    }
  }
  lives->Goto(keep);
}

// Builds the date from three sources: the day of the commencement date, the month of birth and the
// year of birth plus the age. Born 20 March 1960, age 65, payments from 15 June 2020: the result
// is 15 March 2025. A zero amount or a missing date gives no date.
long GANDocument::CalcCqppOthEndDate(double amount, int age) const {
  if (amount == 0.0) return kNoDate;
  const long start = PeekJulian(ansym::AnnuityCommDate), birth = PeekJulian(ansym::PrimeBirthDate);
  if (start == kNoDate || birth == kNoDate) return kNoDate;
  const int day = GetDayFromJulian(start), month = GetMonthNumFromJulian(birth), year = GetYearFromJulian(birth) + age;
  // The day may not exist in the birth month, such as 31 in June, so the wanted day, month and
  // year are passed along for the end-of-month check.
  return CheckEndOfMonth(DateToJulian(day, month, year), day, month, year);
}

void GANDocument::CalcIntgEndDates() {
  PokeJulian(ansym::CqppEndDate, CalcCqppOthEndDate(PeekDouble(ansym::CqppAmt), PeekInt(ansym::CqppAge)));
  PokeJulian(ansym::OtherEndDate, CalcCqppOthEndDate(PeekDouble(ansym::OtherAmt), PeekInt(ansym::OtherAge)));
  PokeJulian(ansym::OasEndDate, CalcCqppOthEndDate(PeekDouble(ansym::OasAmt), PeekInt(ansym::OasAge)));
}

// Measures from the premium date to the last guaranteed payment, not to the end of the guarantee.
// The result is -1 when the frequency has no period or a date is missing, so callers must test for
// a negative value.
int GANDocument::GetCPITerm() const {
  const int period = NumANPeriod(PeekInt(ansym::Frequency));
  const long premium = PeekJulian(ansym::PremiumDate), start = PeekJulian(ansym::AnnuityCommDate);
  if (period == 0 || premium == kNoDate || start == kNoDate) return -1;
  const long last = CalcEndDate(start, PeekInt(ansym::Frequency), PeekInt(ansym::GuarResultYears1),
                                PeekInt(ansym::GuarResultMonths1));
  if (last == kNoDate) return -1;
  return CalcModPeriodsBetweenJulians(premium, last, 4);
}

// The order of the tests is the rule: a refund option excludes indexing even for head office,
// while head office passes all the tests after it. Annuities other than a term certain are then
// allowed unless prescribed.
bool GANDocument::IsIndexingAllowed() const {
  if (PeekInt(ansym::LifeCashRefund) != 0 || PeekInt(ansym::InstallmentRefund) != 0) return false;
  if (IsHeadOffice()) return true;
  if (PeekInt(ansym::Prescribed) != 0) return false;
  if (PeekInt(ansym::AnnuityType) != antc::ANANNUITYTYPES::TermCertain) return true;
  if (PeekInt(allsym::ProductType) == 11) return PeekInt(ansym::GuarPeriodYears1) >= 0;
  const long start = PeekJulian(ansym::AnnuityCommDate);
  int h = 0;
  for (const Slot& slot : kSlots) {
    if (PeekInt(slot.inUse) != 1) continue;
    const int kind = PeekInt(slot.kind);
    if (kind == antc::ANGUARKINDS::Prime) h = CalcAgeHigh(PeekJulian(ansym::PrimeBirthDate), start);
    else if (kind == antc::ANGUARKINDS::Spouse) h = CalcAgeHigh(PeekJulian(ansym::SpouseBirthDate), start);
    else if (kind == antc::ANGUARKINDS::Joint) h = CalcAgeHigh(PeekJulian(ansym::JointBirthDate), start);
    // A slot rules out indexing when its age lies below the age reached at commencement and its
    // years are negative. If CalcAgeHigh gives 70, a slot with age 65 and years -1 returns false,
    // while the same slot with years 5 passes.
    if (PeekInt(slot.age) < h && PeekInt(slot.years) < 0) return false;
  }
  return true;
}
