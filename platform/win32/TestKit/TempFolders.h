// The tests' temporary folders: a new folder of its own under /tmp for one test, harness or benchmark (never a
// shared one), removed with everything in it when the object goes (whatever modes a test left on it).
#pragma once

#include <string>

namespace pln::test {

class TempFolder {
 public:
  // <parent>/<prefix>XXXXXX; throws when no folder can be made.
  explicit TempFolder(const std::string& prefix = "pln", const std::string& parent = "/tmp");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // A name in the folder (a relative path: folders on the way are not made).
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes the bytes as the whole file; reads a whole file (empty when it cannot be read).
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  // Makes the folder the system's Windows folder (PLENORA_WINDIR), where its INI files live.
  const TempFolder& AsWindowsFolder() const;

 private:
  std::string path_;
};

// Where folders that only hold what a run reads and writes cost no disk: /dev/shm when it is a writable folder,
// else /tmp (the fuzz harnesses' folders).
const std::string& MemoryParent();

// The sample installation copied for a test, harness or benchmark into the folder `at`: data/ holding copies of
// the built sample's shared tables (the *.db and *.PS3 of sampleBuild/data) and an empty windows/.
void CopySampleData(const std::string& at, const std::string& sampleBuild);
// windows/vosk.ini of such an installation: the built sample's run folder, the rates folder, its data folder,
// the profile folder (no line when empty) and the language.
void WriteSampleVosk(const std::string& at, const std::string& sampleBuild, const std::string& rates,
                     const std::string& profile, int language = 0);

// A sample installation of a test's own, the current folder while it lives: the sample's BASIC.TYP (of
// sampleSource/run) and the sample data (CopySampleData); the test writes its VOSK.INI (WriteSampleVosk) and loads
// its dictionaries. The current folder it found is the current one again when it goes.
class SampleInstallation : public TempFolder {
 public:
  SampleInstallation(const std::string& prefix, const std::string& sampleSource, const std::string& sampleBuild);
  ~SampleInstallation();

 private:
  std::string previous_;
};

// The bytes of a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes as the whole file; false when it cannot be written.
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace pln::test
