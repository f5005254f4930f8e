// The sample installation for propctl's tests: a fresh one for each test, the programs run on it.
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

#include "TempFolders.h"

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
    path_ = folder_.path();
    Install(path_);
  }

  static void Install(const std::string& at) {
    const std::string build = PLN_SAMPLE_BUILD, sample = PLN_SAMPLE_SOURCE;
    pln::test::CopySampleData(at, build);
    pln::test::WriteSampleVosk(at, build, build + "/rates/", sample + "/profile/");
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

  pln::test::TempFolder folder_{"plnpropctl"};
  std::string path_;
};

}  // namespace propctltest
