// Result accumulation at the end of a column's pass: the column's yearly taxable rows and the tax file.
#pragma once

#include "EngineContext.h"

namespace NAN {

constexpr const char* kTaxFileName = "$TaxFile.txt";

// Clears the filings at the start of a pass: no interest table numbers met, none for the reports.
void ClearFilings(LoopState& s);
// A periodic contract's solve: mode 0 its main part, 1 its unisex part; `variable` for its variable portion.
// Files the case summary and the contract's group and slot values.
void FileSolve(CANCalcContext& cx, int mode, bool variable);
// A lump-sum contract's solve (mode 2).
void FileLumpSum(CANCalcContext& cx);
// The contract's interest table numbers and its deferral, for its group's report values.
void FileGroupReport(CANCalcContext& cx);
// A variable contract's totals once its portions are solved, with the monthly trailer of the variable portion.
void FileVariableTotals(CANCalcContext& cx);
// The yearly income schedule of an increasing income over the guarantee, filed for group g and sequence s: the
// first payment and the total of each year.
void BuildIncomeSchedule(CANCalcContext& cx, int g, int s, double amount);
// The variable income of the contract just filed under four return rates, with the guaranteed income added, and
// the report rows.
void BuildVariableIllustration(CANCalcContext& cx);
// The report rows of a payment-month count: every year up to 20 years, else the first 15 and up to five more
// every fifth year from the 20th. Gives the row count; `years` receives the scenario years shown (0 for the
// first), one more than the count when every year is shown.
int IllustrationRows(int paymentMonths, int* years);

// The cost of income per 100: 100 / income x (premium - (A_add + K)); 0 for an income of 0.
double CostOfIncome(double income, double premium, double annuityChargeValue, double fixedTotal);
// The premium per 1,000 of lump sum: 1000 / amount x (premium - K); 0 for an amount of 0.
double PremiumPer1000(double amount, double premium, double fixedTotal);

// Files the yearly rows of column p (1 ... 4) and, for column 1 with the write flag set, writes the tax file.
void FileColumnEnd(CANCalcContext& cx, int p);
// The tax file in the data folder: 110 lines of year, taxable amount of column 1 and the year's payments. False
// when it could not be written.
bool WriteTaxFile(const CANCalcContext& cx, bool zeros);

}  // namespace NAN
