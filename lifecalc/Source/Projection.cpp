// The year-by-year projection and the trial's results. The projection's pricing, deposit account, commissions,
// exempt test and tax figures, and the result records they write, are not built yet: until then a trial
// projects nothing, writes no result and claims none (the results-built flag stays clear).
#include "Engine.h"

namespace NLC {

namespace {
TrialProjection g_projection = nullptr;
}  // namespace

void SetTrialProjection(TrialProjection projection) { g_projection = projection; }

void ProjectTrialYear(EngineState& s, int year) {
  if (g_projection) g_projection(s, year);
}
void WriteTrialYear(EngineState&, int) {}
void TrialRateOfReturn(EngineState&) {}
void CloseTrialResults(EngineState&) {}
void StartExemptLayers(EngineState& s) { s.exemptBlock->layersStarted = 1; }
void ReleaseExemptLayers(EngineState& s) {
  s.exemptBlock->layersStarted = 0;
  s.currentYear = 1;
}

}  // namespace NLC
