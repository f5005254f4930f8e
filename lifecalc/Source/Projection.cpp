// The year-by-year projection and the trial's results. The projection's pricing, deposit account, commissions,
// exempt test and tax figures, and the result records they write, are the engine's next part: until then a trial
// projects nothing, writes no result and claims none (the results-built flag stays clear).
#include "Engine.h"

namespace NLC {

void ProjectTrialYear(EngineState& s, int year) { s.projectedValue[year] = 0; }
void WriteTrialYear(EngineState&, int) {}
void TrialRateOfReturn(EngineState&) {}
void CloseTrialResults(EngineState&) {}
void StartExemptLayers(EngineState& s) { s.exemptBlock->layersStarted = 1; }
void ReleaseExemptLayers(EngineState& s) {
  s.exemptBlock->layersStarted = 0;
  s.currentYear = 1;
}

}  // namespace NLC
