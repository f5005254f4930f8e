// A temporary Windows folder for one test: PLENORA_WINDIR points at it while the test runs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/plnutilXXXXXX";
    path_ = ::mkdtemp(tmpl);
    ::setenv("PLENORA_WINDIR", path_.c_str(), 1);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
};
