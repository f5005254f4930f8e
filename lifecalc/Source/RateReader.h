// The rate-file reader the engine reads its rates through: RATEIO by default. Tests put a recording reader in its
// place before an engine is made; an engine keeps the reader it was made with.
#pragma once

#include "ZT1RATE.h"

namespace NLC {

struct EngineState;

struct RateReader {
  HRATEFILE (*Open)(LPCSTR folder, LPCSTR fileName, LPCSTR password, INT mode);
  INT (*Read)(HRATEFILE file, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT group1, INT group2, INT group3,
              INT group4, INT group5, INT group6, INT count, LPVOID out);
  void (*Close)(HRATEFILE file);
  // The engine keeps what this reader read and asks it again only for a file that changed on disk (a reader
  // that answers anything else, like a test's recording one, leaves it off).
  bool keepReads = false;
};

// RATEIO_Initialize, RATEIO_Read_Table and RATEIO_Terminate, reads kept.
const RateReader& RateFileReader();
// The reader new engines use; null puts RATEIO back.
const RateReader* EngineRateReader();
void SetEngineRateReader(const RateReader* reader);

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
