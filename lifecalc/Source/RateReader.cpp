// The engine's six rate files, opened at the first read and kept by the kit (ModRates.h).
#include "RateReader.h"

#include <new>

#include "EngineState.h"

namespace NLC {

namespace {

// The names stand in the order of the RateFile enum, so a value added there needs its name at the
// same place; a shorter list still compiles and leaves a null name at the end.
constexpr const char* kRateFileNames[kRateFileCount] = {"COSTVKLF.ERF", "COMBVKLF.ERF", "MISCVKLF.ERF",
                                                        "ETPVKLF.ERF",  "MTATVKLF.ERF", "MTAVKLF.ERF"};

pln::EngineRateFiles* Files(EngineState& s) {
  // Without s.rates nothing is built and null is returned; a later call tries again.
  if (s.rateFiles || !s.rates) return s.rateFiles;
  s.rateFiles = new (std::nothrow) pln::EngineRateFiles(*s.rates, s.ratesPath, kRateFileNames, kRateFileCount);
  return s.rateFiles;
}

}  // namespace

HRATEFILE RateFileOf(EngineState& s, RateFile file) {
  pln::EngineRateFiles* set = Files(s);
  return set ? set->Handle(file) : nullptr;
}

INT ReadRateCell(EngineState& s, RateFile file, const char* table, int age, int sex, int risk, int key1, int key2,
                 int count, double* out) {
  pln::EngineRateFiles* set = Files(s);
  return set ? set->Read(file, table, age, sex, risk, key1, key2, 1, count, out) : RATEIO_ERR_OPEN;
}

void RefreshRateFiles(EngineState& s) {
  if (s.rateFiles) s.rateFiles->Refresh();
}

void CloseRateFiles(EngineState& s) {
  delete s.rateFiles;
  // With the pointer null, a second close does nothing and a later read builds a new set.
  s.rateFiles = nullptr;
}

}  // namespace NLC
