// A small installation tree for the desktop's tests: Windows folder, rates, data, profile and backup folders
// in a temporary folder, the run folder of the built sample; and a run of the built program on it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "owl/win/winuser.h"
#include "win32/testsupport.h"
#include "TempFolders.h"

namespace fs = std::filesystem;

// The whole text of a file (empty when it does not read).
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes the start-up dialog's command (3551) off the frame's queue, so a test's pumping opens no dialog; true
// when it had been posted. Tests that want the dialog send the command themselves.
inline bool TakeStartupCommand(HWND frame) {
  MSG m;
  bool posted = false;
  while (PeekMessageA(&m, frame, WM_COMMAND, WM_COMMAND, PM_REMOVE)) posted |= (m.wParam & 0xFFFF) == 3551;
  return posted;
}

// The installation also keeps the process's current folder and the environment the desktop and the tests
// change, and gives them back when it goes: no test leaves them to the next.
class Installation {
 public:
  Installation() {
    root = folder.path();
    for (const char* d : {"windows", "rates", "data", "profile", "backup"}) fs::create_directories(root + "/" + d);
    for (int i = 0; i < 12; ++i) Touch("rates/RATE" + std::to_string(i) + (i % 2 ? ".erf" : ".ERF"));
    Touch("rates/ratedist.df");
    Touch("rates/brcodes.df");
    fs::copy_file(PLN_SAMPLE "/profile/profile.ini", root + "/profile/profile.ini");
    Write("windows/mi_xov.ini", "[General]\nXOVCONNECT=INT\n");
    keys = {{"RUNPATH", PLN_SAMPLE_BUILD "/run/"}, {"RATES", root + "/rates/"}, {"DATAPATH", root + "/data/"},
            {"PROFILE", root + "/profile/"}, {"BACKUPPATH", root + "/backup/"}, {"EXPORTPATH", root + "/backup/"}};
    WriteVosk();
    ::setenv("PLENORA_WINDIR", (root + "/windows").c_str(), 1);
  }
  ~Installation() {
    std::error_code ignored;
    fs::current_path(folder_, ignored);
  }

  void Touch(const std::string& name) { std::ofstream(root + "/" + name); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(root + "/" + name) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(root + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& name) const { return fs::exists(root + "/" + name); }
  // A key of the main configuration (an empty value leaves the key empty).
  void Set(const std::string& key, const std::string& value) {
    for (auto& kv : keys)
      if (kv.first == key) {
        kv.second = value;
        WriteVosk();
        return;
      }
    keys.push_back({key, value});
    WriteVosk();
  }
  void WriteVosk() {
    std::string text = "[V34.00]\n";
    for (auto& kv : keys) text += kv.first + "=" + kv.second + "\n";
    Write("windows/vosk.ini", text);
  }

  struct Result {
    int code;
    std::string err;
  };
  // The program with these arguments, offscreen, closing once its window is up; its exit code and what it
  // wrote to standard error (Qt's own notes left out).
  Result Run(const std::string& args = "") const {
    std::string cmd = "cd '" + root + "' && PLENORA_WINDIR='" + root + "/windows' QT_QPA_PLATFORM=offscreen " +
                      "PLENORA_CLOSE_WHEN_SHOWN=1 LSAN_OPTIONS=suppressions=" PLN_LSAN_SUPPRESSIONS ":print_suppressions=0 '" ILLUSDESK_PROGRAM "' " + args + " 2> '" + root + "/err.txt'";
    int status = std::system(cmd.c_str());
    Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ""};
    std::istringstream lines(Read("err.txt"));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("QStandardPaths", 0) == 0 || line.find("does not support") != std::string::npos) continue;
      r.err += line + "\n";
    }
    return r;
  }

  pln::test::TempFolder folder{"illusdesk"};
  std::string root;
  std::vector<std::pair<std::string, std::string>> keys;

 private:
  static fs::path CurrentFolder() {
    std::error_code ignored;
    return fs::current_path(ignored);
  }
  fs::path folder_ = CurrentFolder();
  pln::test::ScopedEnv path_{"PATH"}, appPath_{"APPATH"}, windowsFolder_{"PLENORA_WINDIR"},
      closeWhenShown_{"PLENORA_CLOSE_WHEN_SHOWN"}, bulletinGrab_{"PLENORA_BULLETIN_GRAB"};
};
