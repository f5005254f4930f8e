// The engine's report-record entry points: the cursor over the calculation's result records (ordinals 61 to
// 75) and the render functions of a report symbol code (18, 55 to 57, 59).
#include <type_traits>

#include "Context.h"
#include "ModChain.h"
#include "ReportCursor.h"
#include "ReportVectors.h"
#include "plnexport.h"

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

PMCURSOR CALCENG_PMOpen(MODHANDLE h, LONG kind) {
  UlContext* cx = Engine(h);
  return cx ? OpenCursor(cx->DiduStore, kind) : nullptr;
}
INT CALCENG_PMClose(MODHANDLE, PMCURSOR c) { return CloseCursor(Cursor(c)); }
LONG CALCENG_PMGetRecordCount(MODHANDLE h, PMCURSOR c) {
  UlContext* cx = Engine(h);
  return CursorRecordCount(cx ? cx->DiduStore : nullptr, Cursor(c));
}
LONG CALCENG_PMGetFirstRecordID(MODHANDLE, PMCURSOR c) { return CursorFirstId(Cursor(c)); }
LONG CALCENG_PMGetLastRecordID(MODHANDLE, PMCURSOR c) { return CursorLastId(Cursor(c)); }
INT CALCENG_PMRewind(MODHANDLE, PMCURSOR c) { return CursorRewind(Cursor(c)); }  // also 67, CALCENG_PMUnWind
INT CALCENG_PMGoto(MODHANDLE, PMCURSOR c, LONG id) { return CursorGoto(Cursor(c), id); }
INT CALCENG_PMSkip(MODHANDLE, PMCURSOR c, LONG n) { return CursorSkip(Cursor(c), n); }
INT CALCENG_PMValid(MODHANDLE, PMCURSOR c) { return CursorValid(Cursor(c)); }
INT CALCENG_PMEof(MODHANDLE, PMCURSOR c) { return CursorValid(Cursor(c)) ? 0 : 1; }  // also 72, CALCENG_PMBof
LONG CALCENG_PMGetCurrentRecord(MODHANDLE, PMCURSOR c) { return CursorCurrentId(Cursor(c)); }
LONG CALCENG_PMGetPrevRecID(MODHANDLE, PMCURSOR c) { return CursorPrevId(Cursor(c)); }
LONG CALCENG_PMGetNextRecID(MODHANDLE, PMCURSOR c) { return CursorNextId(Cursor(c)); }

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


const pln::OrdinalRegistrar kReportExports[] = {
    {18, "CALCENG_PMRenderBoolean", ModExport<18>(&CALCENG_PMRenderBoolean)},
    {55, "CALCENG_PMRenderInt", ModExport<55>(&CALCENG_PMRenderInt)},
    {56, "CALCENG_PMRenderDate", ModExport<56>(&CALCENG_PMRenderDate)},
    {57, "CALCENG_PMRenderReal", ModExport<57>(&CALCENG_PMRenderReal)},
    {59, "CALCENG_PMRenderVector", ModExport<59>(&CALCENG_PMRenderVector)},
    {61, "CALCENG_PMOpen", ModExport<61>(&CALCENG_PMOpen)},
    {62, "CALCENG_PMClose", ModExport<62>(&CALCENG_PMClose)},
    {63, "CALCENG_PMGetRecordCount", ModExport<63>(&CALCENG_PMGetRecordCount)},
    {64, "CALCENG_PMGetFirstRecordID", ModExport<64>(&CALCENG_PMGetFirstRecordID)},
    {65, "CALCENG_PMGetLastRecordID", ModExport<65>(&CALCENG_PMGetLastRecordID)},
    {66, "CALCENG_PMRewind", ModExport<66>(&CALCENG_PMRewind)},
    {67, "CALCENG_PMUnWind", ModExport<67>(&CALCENG_PMRewind)},
    {68, "CALCENG_PMGoto", ModExport<68>(&CALCENG_PMGoto)},
    {69, "CALCENG_PMSkip", ModExport<69>(&CALCENG_PMSkip)},
    {70, "CALCENG_PMValid", ModExport<70>(&CALCENG_PMValid)},
    {71, "CALCENG_PMEof", ModExport<71>(&CALCENG_PMEof)},
    {72, "CALCENG_PMBof", ModExport<72>(&CALCENG_PMEof)},
    {73, "CALCENG_PMGetCurrentRecord", ModExport<73>(&CALCENG_PMGetCurrentRecord)},
    {74, "CALCENG_PMGetPrevRecID", ModExport<74>(&CALCENG_PMGetPrevRecID)},
    {75, "CALCENG_PMGetNextRecID", ModExport<75>(&CALCENG_PMGetNextRecID)},
};

}  // namespace
}  // namespace NUL
