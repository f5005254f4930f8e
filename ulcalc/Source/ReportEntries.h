// The engine's own report-record entry points (ReportEntries.cpp): opening a result cursor and rendering a value
// of a report symbol code.
#pragma once

#include "ModChain.h"

namespace NUL {

PMCURSOR CALCENG_PMOpen(MODHANDLE h, LONG kind);                         // 61
INT CALCENG_PMRenderBoolean(MODHANDLE h, PMCURSOR c, INT code);          // 18
INT CALCENG_PMRenderInt(MODHANDLE h, PMCURSOR c, INT code);              // 55
LONG CALCENG_PMRenderDate(MODHANDLE h, PMCURSOR c, INT code);            // 56
double CALCENG_PMRenderReal(MODHANDLE h, PMCURSOR c, INT code);          // 57
HVector CALCENG_PMRenderVector(MODHANDLE h, PMCURSOR c, INT code);       // 59

}  // namespace NUL
