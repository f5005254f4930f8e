// What the harnesses share: a temporary folder of its own for each run (the tests' kit's), the headless message
// boxes emptied after each run, and a Windows folder of the fuzzer's own so nothing of the user's is read or
// written. The folders lie in memory (/dev/shm) where the system has it, so that parsers that only read files
// cost no disk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

#include "TempFolders.h"
#include "win32.h"
#include "win32/msgbox.h"

namespace fuzzkit {

namespace fs = std::filesystem;

// The Windows folder (PLENORA_WINDIR) of this process: made once, empty, removed at exit. The folders lie in
// memory where the system has it (pln::test::MemoryParent).
inline const fs::path& WindowsFolder() {
  static const pln::test::TempFolder folder("plenora-fuzz-win-", pln::test::MemoryParent());
  static const fs::path path = folder.AsWindowsFolder().path();
  return path;
}

// A folder for one run, removed with everything in it when the run ends; the boxes shown are forgotten.
class RunFolder {
 public:
  RunFolder() : path_((WindowsFolder(), folder_.path())) {}
  ~RunFolder() {
    pln::HeadlessBoxes().Clear();
    ForgetProfileCopies();
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const fs::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // Writes the bytes to a file of the folder; its full path.
  std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string p = *this / name;
    if (!pln::test::WriteFile(p, std::string(reinterpret_cast<const char*>(data), size))) std::abort();
    return p;
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return Write(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::string Read(const std::string& name) const { return pln::test::ReadFile(*this / name); }
  bool Exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(path_ / name, ec);
  }

 private:
  // The profile functions keep a parsed copy of each file they read, and drop it once it is gone: the run's files
  // are removed and asked for once more, so that a run leaves the heap as it found it (libFuzzer scans the whole
  // heap for leaks after any run that does not, which costs more than the run).
  void ForgetProfileCopies() const {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(path_, ec)) {
      if (!e.is_regular_file(ec)) continue;
      const std::string p = e.path().string();
      fs::remove(e.path(), ec);
      char none[2];
      GetPrivateProfileStringA("", "", "", none, sizeof none, p.c_str());
    }
  }

  pln::test::TempFolder folder_{"plenora-fuzz-", pln::test::MemoryParent()};
  fs::path path_;
};

// A fault the harness itself detects (a round trip that does not hold): reported, then the run ends as a crash.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzzkit
