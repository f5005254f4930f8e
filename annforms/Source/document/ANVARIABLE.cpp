// The variable annuity option (Velora Annuity): its allocation, portions and AIR, the options it excludes, and
// the first increase of its variable part.
#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

// The order is that of the columns in the rates' allocation table, since the loop below pairs the
// two by index.
constexpr int kAllocations[5] = {ansym::AllocMoneyMarket, ansym::AllocCdnBond, ansym::AllocCdnEquity,
                                 ansym::AllocUsEquity, ansym::AllocGlobalEquity};

}  // namespace

// Switches the option on, or applies a changed profile. The rates must be loaded first; without
// them, or with a profile out of range, the document is left untouched.
void GANDocument::MakeRoomForVariableAnnuity() {
  const int profile = PeekInt(ansym::VariableAnnuityProfile);
  const GANRateCalc* rates = GetRateRoutines();
  if (!rates || profile < antc::ANVAPROFILES::Conservative || profile > antc::ANVAPROFILES::CustomAmount) return;
  // The trailer rates are filled in only when the option is first switched on, so later profile
  // changes keep values edited since.
  if (PeekInt(ansym::VariableAnnuitySet) == 0) {
    PokeDouble(ansym::TrailerCommission, rates->m_dTrailerCommissionRate);
    PokeDouble(ansym::TrailerOverride, rates->m_dTrailerOverrideRate);
    PokeDouble(ansym::Air, 0.05);
  }
  if (!isCustomPerf()) {
    PokeInt(ansym::NewInc, antc::ANINCREASES::Level);
    UpdateGroupedIncreasingVariables();
    PokeInt(ansym::ShowClientColumn, 1);
  }
  // Profile 2 reads row 0 and a custom one row 4. Allocations are stored as percentages, so 25
  // becomes 0.25.
  const int row = isCustomPerf() ? 4 : profile - 2;
  for (int k = 0; k < 5; ++k) PokeDouble(kAllocations[k], rates->m_dPerformanceAllocation[row][k] / 100.0);
  PokeInt(ansym::GridInitialised, 0);
  PokeDouble(ansym::VariablePortion, rates->m_dPerformanceRates[row]);
  PokeDouble(ansym::FixedPortion, 1 - rates->m_dPerformanceRates[row]);
  PokeDouble(ansym::Air, rates->m_dPerformanceAIRs[row]);
  // Comes after the default rates so that the no-fees choice wins.
  if (PeekInt(ansym::NoFees)) {
    PokeDouble(ansym::TrailerCommission, 0.0);
    PokeDouble(ansym::TrailerOverride, 0.0);
  }
  PokeDouble(ansym::FixedAmt, 0.0);
  PokeInt(ansym::VariableAnnuitySet, 1);
  // What the option cannot be combined with.
  PokeInt(ansym::InstallmentRefund, 0);
  PokeInt(ansym::LifeCashRefund, 0);
  PokeInt(ansym::Prescribed, 0);
  PokeInt(ansym::TaxationKind, 2);
  PokeInt(ansym::Net, 0);
  PokeDouble(ansym::TaxRate, 0.0);
  DeleteBridge();
  DeleteIntegration();
  DeleteGuarantee2();
  DeleteGuarantee3();
  DeleteGuarantee4();
  DeleteLumpsums();
  // A reduction expressed as a percentage can stay; only one given as an amount is removed.
  if (PeekInt(ansym::NewRed) != antc::ANREDUCTIONS::None && PeekInt(ansym::ReductionAsAmount)) DeleteReduction();
  PokeInt(ansym::Currency, antc::ANCURRENCIES::CanadianDollars);
  UpdateCurrency();
  PolicyFeeDefault(nullptr);
}

void GANDocument::DeleteVariableAnnuity() {
  PokeInt(ansym::VariableAnnuitySet, 0);
  for (int id : {ansym::VariableAmt, ansym::FixedAmt, ansym::VariablePortion, ansym::FixedPortion, ansym::Air})
    PokeDouble(id, 0.0);
  PolicyFeeDefault(nullptr);
  PokeDouble(ansym::TrailerCommission, 0.0);
  PokeDouble(ansym::TrailerOverride, 0.0);
}

// Derives the portions from the amounts: 100 variable and 300 fixed give 0.25, 0.75 and a total of
// 400. While the annuity is being solved for, the variable amount counts as 0. Two zero amounts
// give portions 0 and 1 instead of a division by zero.
void GANDocument::SyncCustomPerf() {
  if (!isCustomPerfAmount()) return;
  const double v = isAnnuitySolve() ? 0.0 : PeekDouble(ansym::VariableAmt);
  const double f = PeekDouble(ansym::FixedAmt);
  const double portion = f + v != 0.0 ? v / (f + v) : 0.0;
  PokeDouble(ansym::VariablePortion, portion);
  PokeDouble(ansym::FixedPortion, 1 - portion);
  PokeDouble(ansym::AnnuityAmt, f + v);
}

// Chooses between the commencement date itself and a date one period later; monthly payments
// starting on the last premium date wait two months.
void GANDocument::CalcVariableAnnuityFirstIncreaseDate() {
  const long start = PeekJulian(ansym::AnnuityCommDate), last = GetLastPremiumDate();
  const int frequency = PeekInt(ansym::Frequency);
  const int period = NumANPeriod(frequency);
  auto after = [start](int months) { return months ? AdjustJulianByModPeriods(start, months, 4) : start; };
  long date = start;
  if (start != TJulian::NoDate) {
    if (start == last) {
      date = after(frequency == kMonthly ? 2 : period);
    } else {
      const long n = last == TJulian::NoDate ? -1 : CalcModPeriodsBetweenJulians(last, start, 4);
      // A start up to exactly one month after the last premium still waits a period: 15 March to
      // 15 April does, 15 March to 20 April does not.
      if (n == 0 || (n == 1 && GetDayFromJulian(start) == GetDayFromJulian(last))) date = after(period);
    }
  }
  PokeJulian(ansym::VariableFirstIncreaseDate, date);
  PokeJulian(ansym::VariableFirstIncreaseDateLess1,
             date == TJulian::NoDate ? TJulian::NoDate : AdjustJulianByModPeriods(date, -1, 4));
}
