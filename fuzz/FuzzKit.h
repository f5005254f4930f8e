// What the harnesses share: a temporary folder of its own for each run, the headless message boxes emptied
// after each run, and a Windows folder of the fuzzer's own so nothing of the user's is read or written. The
// folders lie in memory (/dev/shm) where the system has it, so that parsers that only read files cost no disk.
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

#include "win32/msgbox.h"

namespace fuzzkit {

namespace fs = std::filesystem;

// Where the folders are made: /dev/shm when it is a writable folder, else the temporary folder.
inline const fs::path& ScratchRoot() {
  static const fs::path* root = [] {
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK | X_OK) == 0) return new fs::path(shm);
    return new fs::path(fs::temp_directory_path());
  }();
  return *root;
}

// A folder of its own under the scratch root, named after the pattern's XXXXXX.
inline std::string MakeFolder(const char* pattern) {
  std::string t = (ScratchRoot() / pattern).string();
  if (!mkdtemp(t.data())) std::abort();
  return t;
}

// The Windows folder (PLENORA_WINDIR) of this process: made once, empty, removed at exit.
inline const fs::path& WindowsFolder() {
  static const fs::path* dir = [] {
    std::string t = (ScratchRoot() / "plenora-fuzz-win-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    setenv("PLENORA_WINDIR", t.c_str(), 1);
    const fs::path* made = new fs::path(t);  // kept to the end, for the clean-up at exit
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(WindowsFolder(), ec);
    });
    return made;
  }();
  return *dir;
}

// A folder for one run, removed with everything in it when the run ends; the boxes shown are forgotten.
class RunFolder {
 public:
  RunFolder() {
    WindowsFolder();
    path_ = MakeFolder("plenora-fuzz-XXXXXX");
  }
  ~RunFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
    pln::HeadlessBoxes().Clear();
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const fs::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // Writes the bytes to a file of the folder; its full path.
  std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string p = *this / name;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
    return p;
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return Write(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(path_ / name, ec);
  }

 private:
  fs::path path_;
};

// A fault the harness itself detects (a round trip that does not hold): reported, then the run ends as a crash.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzzkit
