// The propctl tests' installation: a fresh copy of the sample for each test and the programs run on it.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace propctltest {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out;
};

// A fresh installation of the sample for each test: a Windows folder whose VOSK.INI names the sample's run and
// rates folders and a data folder of the test's own.
class Propctl : public ::testing::Test {
 protected:
  Propctl() {
    char tmpl[] = "/tmp/plnpropctlXXXXXX";
    path_ = ::mkdtemp(tmpl) ? tmpl : "/tmp";
    Install(path_);
  }
  ~Propctl() override { fs::remove_all(path_); }

  static void Install(const std::string& at) {
    const std::string build = PLN_SAMPLE_BUILD, sample = PLN_SAMPLE_SOURCE;
    fs::create_directories(at + "/data");
    fs::create_directories(at + "/windows");
    for (const auto& entry : fs::directory_iterator(build + "/data"))
      if (entry.path().extension() == ".db" || entry.path().extension() == ".PS3")
        fs::copy_file(entry.path(), at + "/data/" + entry.path().filename().string());
    std::ofstream(at + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << build << "/run/\nRATES=" << build
                                            << "/rates/\nDATAPATH=" << at << "/data/\nPROFILE=" << sample
                                            << "/profile/\nLanguage=0\n";
  }

  // The program run on an installation: its output and status; its error output kept for Err().
  Result Run(const std::string& program, const std::string& arguments, const std::string& at = "") {
    const std::string where = at.empty() ? path_ : at;
    const std::string command = "cd " + where + " && PLENORA_WINDIR=" + where + "/windows timeout 120 " + program +
                                " " + arguments + " 2>" + path_ + "/err.txt";
    FILE* pipe = ::popen(command.c_str(), "r");
    Result r{-1, ""};
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  Result Fake(const std::string& arguments) { return Run(PLN_PROPCTL_FAKE, arguments); }
  std::string Err() const {
    std::ifstream in(path_ + "/err.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream(path_ + "/" + name) << text;
    return path_ + "/" + name;
  }

  std::string path_;
};

}  // namespace propctltest
