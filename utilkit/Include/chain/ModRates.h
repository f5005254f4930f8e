// An engine's rate files and the replaceable reader it reads them through: RATEIO by default; tests put a
// recording reader in its place before an engine is made, and an engine keeps the reader it was made with.
// The files are opened once per engine; with a reader that keeps its reads, every successful read is decoded
// once (RateCache) and a file that changed on disk is opened again at the next refresh.
#pragma once

#include <string>

#include "RateCache.h"
#include "ZT1RATE.h"
#include "plnexport.h"
#include "win32/files.h"

namespace pln {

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
inline const RateReader& RateFileReader() {
  static const RateReader reader = {&RATEIO_Initialize, &RATEIO_Read_Table, &RATEIO_Terminate, true};
  return reader;
}

// The reader the engines of this library make new engines with (each library has its own choice: a test program
// holding an engine's sources does not change what the engine's plug-in reads through).
inline const RateReader*& EngineRateReaderSlot() {
  static const RateReader* reader = &RateFileReader();
  return reader;
}
inline const RateReader* EngineRateReader() { return EngineRateReaderSlot(); }
// Null puts RATEIO back.
inline void SetEngineRateReader(const RateReader* reader) {
  EngineRateReaderSlot() = reader ? reader : &RateFileReader();
}

// The rate files of one engine, named in its rates folder (at most RateCache::kFiles of them), opened at once.
// A file that did not open has a null handle and its reads answer RATEIO_ERR_OPEN.
class PLN_EXPORT EngineRateFiles {
 public:
  EngineRateFiles(const RateReader& reader, const char* folder, const char* const* names, int count);
  ~EngineRateFiles();
  EngineRateFiles(const EngineRateFiles&) = delete;
  EngineRateFiles& operator=(const EngineRateFiles&) = delete;

  HRATEFILE Handle(int file) const { return file >= 0 && file < count_ ? handle_[file] : nullptr; }
  // The reads are kept (the reader keeps its reads).
  bool Keeps() const { return reader_.keepReads; }
  // count doubles of one cell into out (keys 4 to 6 are 1): the reader's answer, from the engine's copy when the
  // same read succeeded before.
  INT Read(int file, LPCSTR table, INT age, INT sex, INT risk, INT group1, INT group2, INT group3, INT count,
           double* out);
  // A file changed on disk since it was opened is opened again and its kept reads dropped; bit f of the answer
  // is set for each file opened again.
  unsigned Refresh();
  // Closes every open file, in the given order of files (null: in file order).
  void Close(const int* order = nullptr);

 private:
  void Open(int file);

  const RateReader& reader_;
  std::string folder_;
  const char* const* names_;
  int count_;
  HRATEFILE handle_[RateCache::kFiles] = {};
  // With a reader that keeps its reads: the kept reads and what each file looked like when it was opened.
  RateCache reads_;
  std::string hostPath_[RateCache::kFiles];
  FileStamp stamp_[RateCache::kFiles];
  bool settled_[RateCache::kFiles] = {};  // the stamp shows any later change
};

}  // namespace pln
