// Result accumulation at the end of a column's pass: the column's yearly taxable rows and the tax file.
#pragma once

#include "EngineContext.h"

namespace NAN {

constexpr const char* kTaxFileName = "$TaxFile.txt";

// Files the yearly rows of column p (1 ... 4) and, for column 1 with the write flag set, writes the tax file.
void FileColumnEnd(CANCalcContext& cx, int p);
// The tax file in the data folder: 110 lines of year, taxable amount of column 1 and the year's payments. False
// when it could not be written.
bool WriteTaxFile(const CANCalcContext& cx, bool zeros);

}  // namespace NAN
