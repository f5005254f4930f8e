/*
 * Makes scratch folders for tests and can fill one with a sample installation. A TempFolder
 * creates its folder in the constructor and deletes the tree in the destructor, and its read and
 * write go through ReadFile and WriteFile. SampleInstallation builds on it: it enters the new
 * folder, copies the sample files in, and steps out again before the base class deletes the tree.
 * The current folder and the environment belong to the whole process, so objects alive at the same
 * time share them.
 */
#include "TempFolders.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace pln::test {

TempFolder::TempFolder(const std::string& prefix, const std::string& parent) {
  std::string pattern = parent + "/" + prefix + "XXXXXX";
  // mkdtemp overwrites the six X in place, so after this call the pattern holds the real folder
  // name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Whatever modes a test left on what it made, all of it goes.
  namespace fs = std::filesystem;
  std::error_code ignored;
  // The top folder needs its rights back before it can be listed. The iterator hands out a
  // subfolder before it descends into it, so adding rights in the loop opens that subfolder in
  // time. Links are passed over because permissions() would follow them and change a target
  // outside the tree.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    if (!it->is_symlink(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const { WriteFile(file(name), bytes); }
std::string TempFolder::read(const std::string& name) const { return ReadFile(file(name)); }

const TempFolder& TempFolder::AsWindowsFolder() const {
  ::setenv("PLENORA_WINDIR", path_.c_str(), 1);
  // Returning the folder lets a fixture chain path() onto the call.
  return *this;
}

const std::string& MemoryParent() {
  static const std::string parent = [] {
    std::error_code ec;
    const bool shm = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0;
    return std::string(shm ? "/dev/shm" : "/tmp");
  }();
  return parent;
}

void CopySampleData(const std::string& at, const std::string& sampleBuild) {
  namespace fs = std::filesystem;
  fs::create_directories(at + "/data");
  fs::create_directories(at + "/windows");
  // Looks at the top level of data/ and compares extensions by exact case. copy_file throws when
  // the target exists, so a folder is filled once.
  for (const auto& entry : fs::directory_iterator(sampleBuild + "/data"))
    if (entry.path().extension() == ".db" || entry.path().extension() == ".PS3")
      fs::copy_file(entry.path(), at + "/data/" + entry.path().filename().string());
}

void WriteSampleVosk(const std::string& at, const std::string& sampleBuild, const std::string& rates,
                     const std::string& profile, int language) {
  // The stream makes no folders, so windows/ must exist already; CopySampleData creates it.
  std::ofstream ini(at + "/windows/vosk.ini");
  ini << "[V34.00]\nRUNPATH=" << sampleBuild << "/run/\nRATES=" << rates << "\nDATAPATH=" << at << "/data/\n";
  if (!profile.empty()) ini << "PROFILE=" << profile << "\n";
  ini << "Language=" << language << "\n";
}

SampleInstallation::SampleInstallation(const std::string& prefix, const std::string& sampleSource,
                                       const std::string& sampleBuild)
    : TempFolder(prefix) {
  char cwd[4096];
  previous_ = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
  if (::chdir(path().c_str()) != 0) throw std::runtime_error("cannot enter " + path());
  std::filesystem::copy_file(sampleSource + "/run/BASIC.TYP", file("BASIC.TYP"));
  CopySampleData(path(), sampleBuild);
}

SampleInstallation::~SampleInstallation() {
  // Runs before the base destructor, so the process has left the folder by the time it is removed.
  if (::chdir(previous_.c_str()) != 0) std::perror("chdir");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Flushing here brings a late write error into the result; a file that could not be opened gives
  // false as well.
  return static_cast<bool>(out.flush());
}

}  // namespace pln::test
