// Result accumulation at the end of a column's pass.
#include "Accumulation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CaseBasis.h"
#include "Discount.h"
#include "Dates.h"
#include "InputRecord.h"
#include "PaymentSchedule.h"
#include "ResultsWriter.h"
#include "win32.h"
#include "win32/files.h"

namespace NAN {

namespace {

// The French half is spelled as UTF-8 bytes. The literal is split after \xa9 because the following
// "e" is a hexadecimal digit and would otherwise be read as part of the escape.
constexpr const char* kTaxFileBox =
    "Unable to create $TaxFile. Please make sure the file is not already open.\n"
    "Impossible de cr\xc3\xa9""er le fichier $TaxFile. Veuillez vous assurer que le fichier n'est pas d\xc3\xa9j\xc3\xa0 ouvert";

bool Indexed(const CANCalcContext& cx) { return cx.extras.indexationKind == 3 || cx.extras.indexationKind == 4; }

// The table number of a report: 999 for none.
INT ReportTable(INT table) { return table == kNoTableNumber ? kNoReportTable : table; }

// Keeps the first table number met and marks a later different one.
void MeetTable(INT table, INT& first, uint8_t& changed) {
  // Contracts without a table number neither take the first place nor count as a change, so
  // numbers 12, none, 12 leave the mark unset while 12, 14 set it.
  if (table == kNoTableNumber) return;
  if (first == kNoTableNumber) first = table;
  else if (first != table) changed = 1;
}

}  // namespace

// The premium left after the annuity charge and the fixed amounts, per 100 of income: 100000 less
// 50 and 150, for an income of 500, gives 99800 / 5 = 19960. A zero income gives 0 instead of a
// division by zero.
double CostOfIncome(double income, double premium, double annuityChargeValue, double fixedTotal) {
  return income != 0.0 ? 100.0 / income * (premium - (annuityChargeValue + fixedTotal)) : 0.0;
}

// The net premium for 1000 of lump sum: an amount of 50000 bought for 20000, of which 100 is
// fixed, gives 0.02 * 19900 = 398. A zero amount gives 0.
double PremiumPer1000(double amount, double premium, double fixedTotal) {
  return amount != 0.0 ? 1000.0 / amount * (premium - fixedTotal) : 0.0;
}

// Must run before the first filing of a new accumulation, since the filing functions mostly add to
// what is there or keep the first value met. The per-column tax rows that FileColumnEnd adds to
// are not cleared here.
void ClearFilings(LoopState& s) {
  for (GroupFiling& g : s.groups) {
    g = GroupFiling{};
    // The table fields need their own "none" markers: MeetTable and FileGroupReport take a first
    // number only while the field still holds its marker.
    g.firstTable = kNoTableNumber;
    g.reportTables[0] = g.reportTables[1] = kNoReportTable;
  }
  s.summary = CaseSummary{};
  for (double& t : s.slotTables) t = 0.0;
  s.slotTableCount = 0;
  s.contractTaxCount = 0;
}

void FileSolve(CANCalcContext& cx, int mode, bool variable) {
  LoopState& s = cx.loop;
  const ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  CaseSummary& m = s.summary;
  if (v.premium == -1.0 || v.income == -1.0) return;
  const int part = mode == 1 ? 1 : 0;
  if (!variable) {
    // The first guaranteed solve after ClearFilings stays in the first... fields, while the two
    // fields below follow the latest solve.
    if (!m.firstKept) {
      m.firstAnnuityFactor = v.a;
      m.firstDeathBenefitFactor = v.delta;
      m.firstKept = 1;
    }
    m.annuityFactor = v.a;
    m.deathBenefitFactor = v.delta;
    if (part == 0) {
      m.grossedUp += v.grossedUpPremium;
      m.deathBenefitPart += v.deathBenefitPremium;
      m.incomeFactor += v.income * v.a;
    } else {
      m.unisexGrossedUp += v.grossedUpPremium;
      m.unisexDeathBenefitPart += v.deathBenefitPremium;
      m.unisexIncomeFactor += v.income * v.a;
    }
    // These three sums take the main and the unisex part alike, unlike the split sums above.
    m.integration += v.integration[0] + v.integration[1] + v.integration[2];
    m.bridge += v.B;
    m.deferredValue += v.deathBenefitPremium;
  } else {
    m.variableAnnuityFactor[part] = v.a;
    m.variableDeathBenefitFactor[part] = v.delta;
    m.variableIncomeFactor[part] += v.income * v.a;
    m.variableGrossedUp += v.grossedUpPremium;
    m.variableDeathBenefitPart += v.deathBenefitPremium;
    m.secondPortionAdjustment = SecondPortionAdjustment(cx, part);
  }
  if (cx.extras.indexationKind == 3 || cx.extras.indexationKind == 4)
    m.indexedRateAdjustment = IndexedRateAdjustment(cx, part);
  if (part == 1) m.unisexPartPremium += v.partPremium;
  // The index is the unisex bit plus 2 for variable, so a variable unisex part lands in place 3.
  // FileVariableTotals relies on this order.
  m.partPremiums[part + (variable ? 2 : 0)] += v.partPremium;

  // Groups count from 1. A number outside the range is filed under the nearest valid group, so
  // group 0 goes to group 1.
  const int g = std::clamp<int>(s.group, 1, kMaxGroups);
  GroupFiling& f = s.groups[g];
  // The group totals take every part, which is why they come before the return that lets only the
  // guaranteed main part through.
  f.periodicPremium += v.partPremium;
  f.income += v.income;
  // The slot's values are those of the contract's guaranteed main part.
  if (part != 0 || variable) return;
  f.contractRate = v.r[0];
  // The first contract with a positive increase month fixes the group's month; later contracts do
  // not replace it.
  if (!f.increaseFiled && v.firstIncreaseMonth > 0) {
    f.firstIncreaseMonth = v.firstIncreaseMonth;
    f.increaseFiled = 1;
  }
  // Outside structured settlements, the vesting and annuity charges of the case are those of the
  // first premium contract alone.
  const bool firstPremium = cx.currentContractNumber == cx.contracts.firstPremiumContract;
  if (firstPremium && !cx.options.structured) {
    m.preVesting = v.V_pre;
    m.vesting = v.V_ves;
    m.annuityChargeValue = v.A_add;
  }
  // Slots count from 1. A contract outside the slot range still counts in the totals above but
  // gets no slot values.
  const int slot = s.slot;
  if (slot < 1 || slot > kIncomeSlots) return;
  f.guaranteeYears[slot] = c.guaranteeYears;
  f.guaranteeMonths[slot] = c.guaranteeMonths;
  if (c.guaranteeYears > 0 || c.guaranteeMonths > 0) {
    // The guarantee ends on the day after the last guaranteed date. Both are day numbers stored as
    // doubles, and 0 in both means no guarantee.
    const LONG last = TermEndDate(c.paymentMode, c.commencement, c.guaranteeYears, c.guaranteeMonths);
    f.lastGuaranteed[slot] = static_cast<double>(last);
    f.guaranteeEnd[slot] = static_cast<double>(last + 1);
  } else {
    f.lastGuaranteed[slot] = f.guaranteeEnd[slot] = 0.0;
  }
  f.firstIncrease[slot] = v.firstIncreaseMonth;
  f.rate[slot] = v.r[0];
  f.costOfIncome[slot] = CostOfIncome(v.income, v.partPremium, v.A_add, v.K);
  f.tax[slot] = s.contractTaxCount > 0 ? RoundAmount(s.contractTaxRows[0], 2) : 0.0;
  // The case keeps the tax rows of the first contract that has some. The row count must fit the
  // summary's tax array, as the loop has no bound of its own.
  if (!m.taxKept && s.contractTaxCount > 0) {
    for (int i = 0; i < s.contractTaxCount; ++i) m.tax[i] = RoundAmount(s.contractTaxRows[i], 2);
    m.taxKept = 1;
  }
  const int kind = cx.extras.indexationKind;
  // The rate is a fraction and is reported in percent: 0.035 becomes 3.5.
  f.indexedRate[slot] = kind == 3 || kind == 4 ? v.pricingRates[0] * 100.0 : 0.0;
  // Tables are listed in filing order, in one list shared with FileLumpSum; once it is full,
  // further numbers are dropped.
  if (cx.options.structured && s.slotTableCount < kSlotTables) s.slotTables[s.slotTableCount++] = v.tableNumber;
}

// The lump-sum counterpart of FileSolve, with its own slots. The solved premium decides whether
// anything is filed, even when the premium was given; the given one is then the amount filed.
void FileLumpSum(CANCalcContext& cx) {
  LoopState& s = cx.loop;
  const ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  if (v.premium == -1.0) return;
  const int g = std::clamp<int>(s.group, 1, kMaxGroups);
  GroupFiling& f = s.groups[g];
  const double premium = c.premiumGiven ? c.premium : v.premium;
  f.lumpSumPremium += premium;
  f.contractRate = v.r[0];
  CaseSummary& m = s.summary;
  m.lumpSumAmount += c.lumpSumAmount;
  m.lumpSumPremium += premium;
  m.lumpSumChargeValue += v.lumpSumChargeValue;
  const double tax = s.contractTaxCount > 0 ? RoundAmount(s.contractTaxRows[0], 2) : 0.0;
  // Place 4 of the case's tax row is the lump sum's, taken from the first lump sum with tax rows.
  if (!m.lumpSumTaxKept && s.contractTaxCount > 0) {
    m.tax[4] = tax;
    m.lumpSumTaxKept = 1;
  }
  const int slot = s.lumpSlot;
  if (slot < 1 || slot > kLumpSumSlots) return;
  f.lumpSumPer1000[slot] = PremiumPer1000(c.lumpSumAmount, premium, v.K);
  f.lumpSumRate[slot] = v.r[0];
  f.lumpSumTax[slot] = tax;
  if (cx.options.structured && s.slotTableCount < kSlotTables) s.slotTables[s.slotTableCount++] = v.tableNumber;
}

// Files the table numbers and rates a group's report shows. Where contracts of a group differ, the
// first number stays and a change flag is set, so the order of calls decides which number is
// reported.
void FileGroupReport(CANCalcContext& cx) {
  LoopState& s = cx.loop;
  const ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  const int g = std::clamp<int>(s.group, 1, kMaxGroups);
  GroupFiling& f = s.groups[g];
  // A joint contract's explicit rate replaces the rate the table number was computed from.
  const double base = cx.caseRates.interestBaseRate > 0.0 ? cx.caseRates.interestBaseRate : 1.0;
  const bool overridden = c.kind == 8 && !cx.options.structured && v.jointRateOverride != -1.0;
  const INT tableNumber = overridden ? InterestTableNumber(100.0 * v.jointRateOverride, base) : v.tableNumber;
  MeetTable(tableNumber, f.firstTable, f.firstTableChanged);
  // The contract table: a rate-table indexed contract reports the table of its indexed rate.
  const int indexation = cx.extras.indexationKind;
  const INT contractTable = indexation == 3 || indexation == 4
                                ? InterestTableNumber(100.0 * v.pricingRates[0], base)
                                : static_cast<INT>(cx.rates.contractTable);
  // A separate flag tells whether a table is held, so whatever number the first contract has, 0
  // included, is kept as the first.
  if (!f.contractTableSet) {
    f.contractTable = contractTable;
    f.contractTableSet = 1;
  } else if (f.contractTable != contractTable) {
    f.contractTableChanged = 1;
  }
  // The long-term table number, or the column's first short-term one.
  const int which = v.shortTerm ? 1 : 0;
  const INT table = ReportTable(overridden ? tableNumber : v.shortTerm ? v.shortTermTableNumber : v.longTermTableNumber);
  // A contract without a table does not set the change flag, and a later real number can still
  // fill the empty place.
  if (f.reportTables[which] == kNoReportTable) f.reportTables[which] = table;
  else if (table != kNoReportTable && f.reportTables[which] != table) f.reportChanged[which] = 1;
  // The deferral of the first column's contracts, the largest with its rate.
  const int D = DeferralMonths(cx);
  // The comparison is strict, so of two equal deferrals the earlier contract's rate stays.
  if (s.columnOf == 1 && D > f.deferral) {
    f.deferral = D;
    f.deferralRate = v.r[0] * 100.0;
  }
  CaseSummary& m = s.summary;
  // The spread belongs to the longest term certain, in percentage points: a rate of 0.045 over a
  // base of 0.040 gives 0.5. Equal terms keep the first.
  if (c.kind == 3 && v.termYears > m.largestTermYears) {
    m.largestTermYears = v.termYears;
    m.termSpread = (v.r[0] - v.baseRate) * 100.0;
  }
  m.finalRate = v.r[0];
  m.ltcRate = cx.rates.ltcTableRate;
  m.ltcYears = cx.rates.ltcFirstYears;
  if (cx.extras.premiumAmounts[1] != 0.0)
    for (int j = 0; j < kPremiumSlots; ++j) m.premiumTables[j] = cx.extras.premiumTables[j];
}

// Splits premium and income into variable and guaranteed shares. It reads the part premiums
// FileSolve has added up, so it must follow the filing of the parts, and it must precede
// BuildVariableIllustration, which reads the incomes set here.
void FileVariableTotals(CANCalcContext& cx) {
  LoopState& s = cx.loop;
  const ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  const ContractExtras& x = cx.extras;
  CaseSummary& m = s.summary;
  m.variableContract = 1;
  // Parts: guaranteed, guaranteed unisex, variable, variable unisex.
  const double* premiums = m.partPremiums;
  m.variablePremium = premiums[2] + premiums[3];
  m.guaranteedPremium = premiums[0] + premiums[1];
  // With a given premium the incomes are solved and come from the accumulators. With a given
  // income they are split from it: a portion of 0.4 of 1000 gives 400 variable and the remaining
  // 600 guaranteed.
  if (c.premiumGiven) {
    const double* incomes = v.incomeAccumulator;
    m.variableIncome = incomes[2] + incomes[3];
    m.guaranteedIncome = incomes[0] + incomes[1];
  } else {
    m.variableIncome = x.variablePortion * c.income;
    m.guaranteedIncome = c.income - m.variableIncome;
  }
  m.trailer = (cx.rates.headOfficeOverride + cx.rates.headOfficeCommission) * m.variablePremium / 12.0;
}

void BuildIncomeSchedule(CANCalcContext& cx, int g, int s, double amount) {
  constexpr int kYears = kMonthPlaces / 12 + 1;
  const CurrentContract& c = cx.contract;
  const ContractExtras& x = cx.extras;
  const CombinedColumns& k = *cx.combined;
  // Without extra months a further full year is added: 10 years and 0 months give 132 months, but
  // 10 years and 6 months give 126.
  const int months = std::clamp(c.guaranteeYears * 12 + (c.guaranteeMonths < 1 ? 12 : c.guaranteeMonths), 0,
                                kMonthPlaces);
  const int years = std::min((months + 11) / 12, kYears);
  double first[kYears] = {}, totals[kYears] = {};
  // At least 1, because the month number is divided by it below.
  const int every = std::max(MonthsPerPaymentOf(c.paymentMode), 1);
  const double level = RoundAmount(amount, 2);
  double previous = level, highest = 0.0, lastIndex = 1.0;
  for (int m = 1; m <= months; ++m) {
    const double index = k.indexFactor[m];
    // Month 1 is a payment month, so quarterly payments fall in months 1, 4, 7 and so on.
    const double indicator = (m - 1) % every == 0 ? 1.0 : 0.0;
    // A new index factor starts again from the highest payment so far.
    const bool changed = index != lastIndex;
    const double base = changed && highest > 0.0 ? highest : previous;
    double pay;
    // Simple indexation applies the factor to the level amount. Compound indexation uses a changed
    // factor only as a signal to raise the base by the increase rate: 1000.00 at 2% becomes
    // 1020.00, then 1040.40, rounded to cents at each step.
    if (index == 1.0) pay = std::max(base, 0.0) * indicator;
    else if (!x.compoundIndexation) pay = level * index * indicator;
    else pay = (changed ? base * (1.0 + x.increaseRate) : base) * indicator;
    pay = RoundAmount(pay, 2);
    // Months without a payment leave the previous amount in place for the next payment month.
    if (pay > 0.0) previous = pay;
    highest = std::max(highest, pay);
    lastIndex = index;
    const int year = (m - 1) / 12;
    if (year >= years) break;
    if ((m - 1) % 12 == 0) first[year] = pay;
    totals[year] += pay;
  }
  for (int y = 0; y < years; ++y) totals[y] = RoundAmount(totals[y], 2);
  WriteIncomeSchedule(cx, g, s, years, first, totals);
}

// Fills the zero-based years to show. Up to 240 months it returns the last row's index, above that
// the number of rows, and the caller must allow for this: 120 months fill rows 0 to 10 and return
// 10.
int IllustrationRows(int paymentMonths, int* years) {
  const int whole = paymentMonths / 12;
  if (paymentMonths <= 240) {
    for (int r = 0; r <= whole && r < kIllustrationRows; ++r) years[r] = r;
    return whole;
  }
  for (int r = 0; r < 15; ++r) years[r] = r;
  // After the first 15 years, every fifth year is shown, at most five of them: 300 months give two
  // more rows, years 19 and 24, and return 17.
  const int more = std::min((whole - 15) / 5, 5);
  for (int i = 0; i < more; ++i) years[15 + i] = 19 + 5 * i;
  return 15 + more;
}

// Projects the yearly income under four constant returns and under the return history, adds the
// guaranteed income to the four, then picks the report rows. FileVariableTotals must have set the
// incomes first.
void BuildVariableIllustration(CANCalcContext& cx) {
  const CurrentContract& c = cx.contract;
  const ContractExtras& x = cx.extras;
  const CaseSummary& m = cx.loop.summary;
  VariableIllustration& w = cx.loop.variable;
  const int count = cx.contracts.paymentMonthCount[0];
  const int N = std::clamp(count / 12 + 1, 1, kIllustrationYears);
  w = VariableIllustration{};
  w.years = N;
  for (int i = 0; i < N; ++i) w.calendarYears[i] = c.commencementYear + i;
  const double air = x.assumedInterest;
  // The second scenario earns exactly the assumed rate, so its growth factor is 1 and its variable
  // income stays level.
  const double rates[4] = {cx.caseRates.returnRates[0], air, cx.caseRates.returnRates[1], 0.15};
  const double d0 = DaysWithoutLeapDays(c.premiumDate, x.variableDates[1]);
  const double d1 =
      std::min(DaysWithoutLeapDays(c.premiumDate, AdjustJulianByModPeriods(c.commencement, 11, 4)), 365.0);
  const bool fromCommencement = x.variableDates[0] == c.commencement;
  const double income = RoundAmount(m.variableIncome, 2);
  for (int j = 0; j < 4; ++j) {
    const double g = (1.0 + rates[j]) / (1.0 + air);
    double* row = w.scenarios[j];
    // When the variable dates start at commencement, the first income already carries d0 days of
    // growth. Otherwise it is the plain income, and the second year grows by only d1 days.
    if (fromCommencement) {
      row[0] = income * std::pow(g, d0 / 365.0);
      if (N > 1) row[1] = row[0] * g;
    } else {
      row[0] = income;
      if (N > 1) row[1] = row[0] * std::pow(g, d1 / 365.0);
    }
    for (int i = 2; i < N; ++i) row[i] = row[i - 1] * g;
  }
  // The variable income under the return history: h_k = (1 + x_k) / (1 + AIR) for the yearly rates x_k, each
  // year spanning two history years by the days the payments are offset.
  {
    double h[kIllustrationYears + 1];
    for (int k = 0; k < kIllustrationYears; ++k) h[k] = (1.0 + x.returns[k / 10][k % 10]) / (1.0 + air);
    h[kIllustrationYears] = 1.0;
    // Clamping leads years past the history to the extra last entry of 1.0, which means no growth.
    auto at = [&](int k) { return h[std::clamp(k, 0, kIllustrationYears)]; };
    double* y = w.history;
    double e;
    int k;
    if (fromCommencement) {
      // Whole history years are applied first, then the remaining days: 500 days give one full
      // year and e = 135, so the next income takes 230 days of history year 1 and 135 of year 2.
      const int whole = std::max(static_cast<int>(std::floor(d0 / 365.0)), 0);
      e = d0 - 365.0 * whole;
      double W = income;
      for (int j = 0; j < whole; ++j) W *= at(j);
      y[0] = W * std::pow(at(whole), e / 365.0);
      if (N > 1) y[1] = y[0] * std::pow(at(whole), (365.0 - e) / 365.0) * std::pow(at(whole + 1), e / 365.0);
      k = whole + 1;
    } else {
      e = d1;
      y[0] = income;
      if (N > 1) y[1] = y[0] * std::pow(at(0), d1 / 365.0);
      k = 0;
    }
    for (int i = 2; i < N; ++i, ++k) y[i] = y[i - 1] * std::pow(at(k), (365.0 - e) / 365.0) * std::pow(at(k + 1), e / 365.0);
  }
  // The guaranteed income, growing from its start year for a fixed-percentage increase.
  int start = 0;
  if (x.indexationStart == 2 || x.indexationStart == 3) {
    start = 1;
  } else if (x.indexationStart == 4) {
    int years = 0, months = 0, days = 0;
    DateDifference(x.firstIncreaseYear, x.firstIncreaseMonth, x.firstIncreaseDay, c.commencementYear,
                   c.commencementMonth, c.commencementDay, &years, &months, &days);
    // A part year counts as a full one: a first increase 2 years and 3 months after commencement
    // starts with row 3.
    start = years + (months > 0 || days > 0 ? 1 : 0);
  }
  const double total = m.variableIncome + m.guaranteedIncome;
  double guaranteed = RoundAmount(m.guaranteedIncome, 2);
  for (int i = 0; i < N; ++i) {
    // The raise comes before the row is added, so the start row is already increased. Simple
    // increases add a constant sum: 600 guaranteed of 1000, at 2% of an income of 1000, adds 12 a
    // year.
    if (x.indexationKind == 2 && i >= start) {
      if (x.compoundIndexation) guaranteed *= 1.0 + x.increaseRate;
      else if (total != 0.0) guaranteed += m.guaranteedIncome / total * x.increaseRate * c.income;
    }
    // The history row does not receive the guaranteed income and stays purely variable.
    for (int j = 0; j < 4; ++j) w.scenarios[j][i] += guaranteed;
  }
  // The report rows.
  int shown[kIllustrationRows] = {};
  w.rowCount = IllustrationRows(count, shown);
  // Makes up for the two meanings of the returned count, so that the last row of a short
  // illustration is filled too.
  const int filled = std::min(count <= 240 ? w.rowCount + 1 : w.rowCount, kIllustrationRows);
  for (int r = 0; r < filled; ++r) {
    const int year = std::min(shown[r], N - 1);
    w.rowYear[r] = year + 1;
    w.rowCalendarYear[r] = w.calendarYears[year];
    for (int j = 0; j < 4; ++j) w.rowAmounts[j][r] = w.scenarios[j][year];
  }
}

// Replaces the tax file with one line per calendar year: year number, taxable amount of column 1
// and total paid. With zeros set, the same number of lines is written, all zero. Returns false
// without a data folder or when opening, writing or closing fails.
bool WriteTaxFile(const CANCalcContext& cx, bool zeros) {
  if (!cx.dataFolder[0]) return false;
  char path[kTextBytes + 16];
  std::snprintf(path, sizeof path, "%s%s", cx.dataFolder, kTaxFileName);
  FILE* f = std::fopen(pln::HostPath(path).c_str(), "w");
  if (!f) return false;
  const LoopState& s = cx.loop;
  bool ok = true;
  for (int i = 0; i < kCalendarYears; ++i) {
    double year = 0.0, taxable = 0.0, paid = 0.0;
    if (!zeros) {
      if (i < kTaxRows) year = s.yearNumbers[i], taxable = s.columnTaxable[1][i];
      paid = s.yearTotals[i];
    }
    // The write stands before "&& ok", so the remaining lines are still attempted after one fails.
    ok = std::fprintf(f, "%.0lf\t%.2lf\t%.2lf\n", year, taxable, paid) > 0 && ok;
  }
  // Buffered output may fail only on closing, so that result counts as well.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

// Adds a pass's tax rows to column p, 1 to 4; other numbers are ignored. Only column 1 writes the
// tax file, and it does so after the addition because WriteTaxFile reads the column sums.
void FileColumnEnd(CANCalcContext& cx, int p) {
  LoopState& s = cx.loop;
  if (p < 1 || p > 4) return;
  // A pass whose premium date is not 1 January is counted (its first tax year is the year after the purchase).
  // The rows stay on their own calendar years: row i is year first + i.
  if (!cx.header.prescribed && !(cx.contract.premiumMonth == 1 && cx.contract.premiumDay == 1)) ++s.shiftedPasses;
  for (int i = 0; i < kTaxRows; ++i) {
    s.yearNumbers[i] = s.firstTaxYear + i;
    s.columnTaxable[p][i] += s.taxable[i];
    s.columnPositiveTaxable[p][i] += s.positiveTaxable[i];
  }
  if (!cx.options.writeTaxFile || p != 1) return;
  const bool zeros = Indexed(cx);
  if (WriteTaxFile(cx, zeros)) return;
  // For registered funds and structured settlements a failed tax file is passed over without a
  // message.
  const bool boxed = (!cx.header.registeredFunds) && !cx.options.structured;
  if (boxed && !cx.taxFileBoxShown) {
    // Once per calculation, not once per trial.
    MessageBoxA(nullptr, kTaxFileBox, "Error/Erreur", MB_OK | MB_ICONWARNING);
    cx.taxFileBoxShown = 1;
  }
}

}  // namespace NAN
