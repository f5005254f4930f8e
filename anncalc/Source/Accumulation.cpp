// Result accumulation at the end of a column's pass.
#include "Accumulation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CaseBasis.h"
#include "Discount.h"
#include "InputRecord.h"
#include "PaymentSchedule.h"
#include "win32.h"
#include "win32/files.h"

namespace NAN {

namespace {

constexpr const char* kTaxFileBox =
    "Unable to create $TaxFile. Please make sure the file is not already open.\n"
    "Impossible de cr\xc3\xa9""er le fichier $TaxFile. Veuillez vous assurer que le fichier n'est pas d\xc3\xa9j\xc3\xa0 ouvert";

bool Indexed(const CANCalcContext& cx) { return cx.extras.indexationKind == 3 || cx.extras.indexationKind == 4; }

// The table number of a report: 999 for none.
INT ReportTable(INT table) { return table == kNoTableNumber ? kNoReportTable : table; }

// Keeps the first table number met and marks a later different one.
void MeetTable(INT table, INT& first, uint8_t& changed) {
  if (table == kNoTableNumber) return;
  if (first == kNoTableNumber) first = table;
  else if (first != table) changed = 1;
}

}  // namespace

double CostOfIncome(double income, double premium, double annuityChargeValue, double fixedTotal) {
  return income != 0.0 ? 100.0 / income * (premium - (annuityChargeValue + fixedTotal)) : 0.0;
}

double PremiumPer1000(double amount, double premium, double fixedTotal) {
  return amount != 0.0 ? 1000.0 / amount * (premium - fixedTotal) : 0.0;
}

void ClearFilings(LoopState& s) {
  for (GroupFiling& g : s.groups) {
    g = GroupFiling{};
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

  const int g = std::clamp<int>(s.group, 1, kMaxGroups);
  GroupFiling& f = s.groups[g];
  f.periodicPremium += v.partPremium;
  f.income += v.income;
  f.contractRate = v.r[0];
  if (!f.increaseFiled && v.firstIncreaseMonth > 0) {
    f.firstIncreaseMonth = v.firstIncreaseMonth;
    f.increaseFiled = 1;
  }
  const bool firstPremium = cx.currentContractNumber == cx.contracts.firstPremiumContract;
  if (firstPremium && !cx.options.structured && part == 0 && !variable) {
    m.preVesting = v.V_pre;
    m.vesting = v.V_ves;
    m.annuityChargeValue = v.A_add;
  }
  const int slot = s.slot;
  if (slot < 1 || slot > kIncomeSlots) return;
  f.guaranteeYears[slot] = c.guaranteeYears;
  f.guaranteeMonths[slot] = c.guaranteeMonths;
  if (c.guaranteeYears > 0 || c.guaranteeMonths > 0) {
    const LONG last = TermEndDate(c.paymentMode, c.commencement, c.guaranteeYears, c.guaranteeMonths);
    f.lastGuaranteed[slot] = static_cast<double>(last);
    f.guaranteeEnd[slot] = static_cast<double>(last + 1);
  } else {
    f.lastGuaranteed[slot] = f.guaranteeEnd[slot] = 0.0;
  }
  f.firstIncrease[slot] = v.firstIncreaseMonth;
  f.rate[slot] = v.r[0];
  if (part == 0 && !variable) {
    f.costOfIncome[slot] = CostOfIncome(v.income, v.partPremium, v.A_add, v.K);
    f.tax[slot] = s.contractTaxCount > 0 ? RoundAmount(s.contractTaxRows[0], 2) : 0.0;
    if (!m.taxKept && s.contractTaxCount > 0) {
      for (int i = 0; i < s.contractTaxCount; ++i) m.tax[i] = RoundAmount(s.contractTaxRows[i], 2);
      m.taxKept = 1;
    }
  }
  const int kind = cx.extras.indexationKind;
  f.indexedRate[slot] = kind == 3 || kind == 4 ? v.pricingRates[0] * 100.0 : 0.0;
  if (cx.options.structured && s.slotTableCount < kSlotTables) s.slotTables[s.slotTableCount++] = v.tableNumber;
}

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

void FileGroupReport(CANCalcContext& cx) {
  LoopState& s = cx.loop;
  const ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  const int g = std::clamp<int>(s.group, 1, kMaxGroups);
  GroupFiling& f = s.groups[g];
  MeetTable(v.tableNumber, f.firstTable, f.firstTableChanged);
  const INT contractTable = static_cast<INT>(cx.rates.contractTable);
  if (!f.contractTableSet) {
    f.contractTable = contractTable;
    f.contractTableSet = 1;
  } else if (f.contractTable != contractTable) {
    f.contractTableChanged = 1;
  }
  // The long-term table number, or the column's first short-term one.
  const int which = v.shortTerm ? 1 : 0;
  const INT table = ReportTable(v.shortTerm ? v.shortTermTableNumber : v.longTermTableNumber);
  if (f.reportTables[which] == kNoReportTable) f.reportTables[which] = table;
  else if (table != kNoReportTable && f.reportTables[which] != table) f.reportChanged[which] = 1;
  // The deferral of the first column's contracts, the largest with its rate.
  const int D = DeferralMonths(cx);
  if (s.columnOf == 1 && D > f.deferral) {
    f.deferral = D;
    f.deferralRate = v.r[0] * 100.0;
  }
  CaseSummary& m = s.summary;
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

void FileVariableTotals(CANCalcContext& cx) {
  LoopState& s = cx.loop;
  const ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  const ContractExtras& x = cx.extras;
  CaseSummary& m = s.summary;
  m.variableContract = 1;
  // Parts: guaranteed, guaranteed unisex, variable, variable unisex.
  const double* premiums = v.premiumAccumulator;
  m.variablePremium = premiums[2] + premiums[3];
  m.guaranteedPremium = premiums[0] + premiums[1];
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
    ok = std::fprintf(f, "%.0lf\t%.2lf\t%.2lf\n", year, taxable, paid) > 0 && ok;
  }
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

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
  const bool boxed = (!cx.header.registeredFunds) && !cx.options.structured;
  if (boxed && !cx.taxFileBoxShown) {
    // Once per calculation, not once per trial.
    MessageBoxA(nullptr, kTaxFileBox, "Error/Erreur", MB_OK | MB_ICONWARNING);
    cx.taxFileBoxShown = 1;
  }
}

}  // namespace NAN
