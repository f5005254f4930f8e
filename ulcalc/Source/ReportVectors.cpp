/*
 * Keeps one vector map in the context: clearing empties it for reuse, freeing nulls the pointer,
 * and both accept a missing map.
 */
#include "ReportVectors.h"

#include <new>

#include "Context.h"

namespace NUL {

PmVec* EngineReportVectors(UlContext& cx) {
  if (!cx.ReportVectors) cx.ReportVectors = new (std::nothrow) PmVec;
  return cx.ReportVectors;
}

void ClearReportVectors(UlContext& cx) {
  if (cx.ReportVectors) cx.ReportVectors->Clear();
}

void FreeReportVectors(UlContext& cx) {
  delete cx.ReportVectors;
  cx.ReportVectors = nullptr;
}

}  // namespace NUL
