/*
 * Keeps one shared pointer, not a copy, to the rate reader in use, so a reader set here must
 * outlive its use; null brings back the RATEIO functions.
 */
#include "RateReader.h"

namespace NUL {

namespace {
const RateReader kRateFiles = {&RATEIO_Initialize, &RATEIO_Read_Table, &RATEIO_Terminate, true};
const RateReader* g_reader = &kRateFiles;
}  // namespace

const RateReader& RateFileReader() { return kRateFiles; }
const RateReader* EngineRateReader() { return g_reader; }
void SetEngineRateReader(const RateReader* reader) { g_reader = reader ? reader : &kRateFiles; }

}  // namespace NUL
