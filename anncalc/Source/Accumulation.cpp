// Result accumulation at the end of a column's pass.
#include "Accumulation.h"

#include <cstdio>
#include <cstring>

#include "Log.h"
#include "PaymentSchedule.h"
#include "win32.h"
#include "win32/files.h"

namespace NAN {

namespace {

constexpr const char* kTaxFileBox =
    "Unable to create $TaxFile. Please make sure the file is not already open.\n"
    "Impossible de cr\xc3\xa9""er le fichier $TaxFile. Veuillez vous assurer que le fichier n'est pas d\xc3\xa9j\xc3\xa0 ouvert";

bool Indexed(const CANCalcContext& cx) { return cx.extras.indexationKind == 3 || cx.extras.indexationKind == 4; }

}  // namespace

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
  // Taxable rows that were not built are not written as zeros: the file is left as it was.
  if (!zeros && !s.taxRowsBuilt) {
    CLog::PrintHeader("Accumulation", __LINE__);
    CLog::Printf("The tax file is not written: the case's taxable rows are not built\n");
    return;
  }
  if (WriteTaxFile(cx, zeros)) return;
  const bool boxed = (!cx.header.registeredFunds) && !cx.options.structured;
  if (boxed && !cx.taxFileBoxShown) {
    // Once per calculation, not once per trial.
    MessageBoxA(nullptr, kTaxFileBox, "Error/Erreur", MB_OK | MB_ICONWARNING);
    cx.taxFileBoxShown = 1;
  }
}

}  // namespace NAN
