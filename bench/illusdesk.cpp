// Start-up of the desktop on the sample installation, offscreen: from process start until the main window is
// shown (the program closes as soon as its window is up, so the time also holds the closing).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "TempFolders.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A sample installation with its own Windows and data folders.
std::string LayOut() {
  static std::string root;
  if (!root.empty()) return root;
  static const pln::test::TempFolder folder("illusbench");
  root = folder.path();
  fs::create_directories(root + "/windows");
  fs::copy(PLN_SAMPLE_BUILD "/data", root + "/data", fs::copy_options::recursive);
  std::ofstream(root + "/data/version.ini") << "[DATA_INFO]\nVERSION=34.00\n";
  std::ofstream(root + "/windows/mi_xov.ini") << "[General]\nXOVCONNECT=INT\n";
  std::ofstream(root + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" PLN_SAMPLE_BUILD "/run/\nRATES=" PLN_SAMPLE_BUILD
                                               "/rates/\nDATAPATH="
                                            << root << "/data/\nPROFILE=" PLN_SAMPLE "/profile/\nBACKUPPATH=" << root
                                            << "/backup/\nLanguage=0\n";
  return root;
}

void BM_DesktopStartup(benchmark::State& state) {
  const std::string root = LayOut();
  setenv("PLENORA_WINDIR", (root + "/windows").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("PLENORA_CLOSE_WHEN_SHOWN", "1", 1);
  char program[] = ILLUSDESK_PROGRAM;
  char* argv[] = {program, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start illusdesk");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("illusdesk did not start cleanly");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_DesktopStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
