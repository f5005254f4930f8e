// The engine's report-record entry points: opening the cursor over the calculation's result records (ordinal 61;
// the kit's cursor moves are 62 to 75) and the render functions of a report symbol code (18, 55 to 57, 59).
#include "ReportEntries.h"

#include "Context.h"
#include "ReportCursor.h"
#include "ReportVectors.h"

namespace NUL {
namespace {

UlContext* Engine(MODHANDLE h) { return static_cast<UlContext*>(h); }
ReportCursor* Cursor(PMCURSOR c) { return static_cast<ReportCursor*>(c); }

RenderSource SourceOf(UlContext& cx) {
  RenderSource src;
  src.store = cx.DiduStore;
  src.engineVectors = EngineReportVectors(cx);
  src.policyDate = cx.PolicyDate;
  src.allowNegative = cx.AllowNegativeValues != 0;
  src.yearMarked = cx.YearMarked;
  src.yearsProjected = cx.ResultYears;
  src.lastResultSet = cx.ResultSet;
  return src;
}

}  // namespace

PMCURSOR CALCENG_PMOpen(MODHANDLE h, LONG kind) {
  UlContext* cx = Engine(h);
  return cx ? OpenCursor(cx->DiduStore, kind) : nullptr;
}

INT CALCENG_PMRenderBoolean(MODHANDLE h, PMCURSOR c, INT code) {
  UlContext* cx = Engine(h);
  return cx ? RenderBoolean(SourceOf(*cx), Cursor(c), code) : 0;
}
INT CALCENG_PMRenderInt(MODHANDLE h, PMCURSOR c, INT code) {
  UlContext* cx = Engine(h);
  return cx ? RenderInt(SourceOf(*cx), Cursor(c), code) : 0;
}
LONG CALCENG_PMRenderDate(MODHANDLE h, PMCURSOR c, INT code) {
  UlContext* cx = Engine(h);
  return cx ? RenderDate(SourceOf(*cx), Cursor(c), code) : MOD_NO_DATE;
}
double CALCENG_PMRenderReal(MODHANDLE h, PMCURSOR c, INT code) {
  UlContext* cx = Engine(h);
  return cx ? RenderReal(SourceOf(*cx), Cursor(c), code) : 0.0;
}
HVector CALCENG_PMRenderVector(MODHANDLE h, PMCURSOR c, INT code) {
  UlContext* cx = Engine(h);
  return cx ? RenderVector(SourceOf(*cx), Cursor(c), code) : nullptr;
}

}  // namespace NUL
