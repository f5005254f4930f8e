// A temporary folder for one test, removed with it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/plnshcoreXXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }

 private:
  std::string path_;
};
