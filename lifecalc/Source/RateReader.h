// The rate-file reader the engine reads its rates through: the kit's replaceable reader (ModRates.h), RATEIO by
// default.
#pragma once

#include "ModRates.h"

namespace NLC {

struct EngineState;

using pln::EngineRateReader;
using pln::RateFileReader;
using pln::RateReader;
using pln::SetEngineRateReader;

// The engine's rate files, opened at the first read and kept open until the engine ends.
enum RateFile { kCostFile, kCombinedFile, kMiscFile, kEtpFile, kMtatFile, kMtaFile, kRateFileCount };
// The file of the engine; null when it did not open (its reads are skipped).
HRATEFILE RateFileOf(EngineState& s, RateFile file);
// count doubles of one cell into out (keys 3 to 6 are 1), from the engine's copy when the same read was made
// before; the reader's answer.
INT ReadRateCell(EngineState& s, RateFile file, const char* table, int age, int sex, int risk, int key1, int key2,
                 int count, double* out);
// At the start of a calculation: a file changed on disk since it was opened is opened again and its kept reads
// are dropped.
void RefreshRateFiles(EngineState& s);
void CloseRateFiles(EngineState& s);

}  // namespace NLC
