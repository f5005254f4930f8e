// The rate-file reader the engine reads its rates through: RATEIO by default. Tests put a recording reader in its
// place before an engine is made; an engine keeps the reader it was made with.
#pragma once

#include "ZT1RATE.h"

namespace NUL {

struct RateReader {
  HRATEFILE (*Open)(LPCSTR folder, LPCSTR fileName, LPCSTR password, INT mode);
  INT (*Read)(HRATEFILE file, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT group1, INT group2, INT group3,
              INT group4, INT group5, INT group6, INT count, LPVOID out);
  void (*Close)(HRATEFILE file);
  // The engine keeps what this reader read and asks it again only for a file that changed on disk (a reader
  // that answers anything else, like a test's recording one, leaves it off).
  bool keepReads = false;
};

// RATEIO_Initialize, RATEIO_Read_Table and RATEIO_Terminate.
const RateReader& RateFileReader();
// The reader new engines use; null puts RATEIO back.
const RateReader* EngineRateReader();
void SetEngineRateReader(const RateReader* reader);

}  // namespace NUL
