// Helpers of serfscan's tests: a dump from text, a description in a temporary folder and the report it gives.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DiduDesc.h"
#include "TempFolders.h"
#include <memory>

namespace serf::test {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// A per-test folder, removed afterwards; dates in the default dd/mm/yyyy form and a fresh run state.
class SerfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<pln::test::TempFolder>("serfscan_");
    dir_ = folder_->path();
    SetDateForm(DateForm{});
    serf::Run() = RunState{};
  }
  void TearDown() override { folder_.reset(); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The report of a dump through a description.
  std::string Report(const std::string& dump, const std::string& description) {
    WriteFile(Path("desc.ini"), description);
    auto desc = ReadDumpText(dump);
    EXPECT_TRUE(desc->Generate(Path("report.txt").c_str(), Path("desc.ini").c_str()));
    return ReadFile(Path("report.txt"));
  }
  // The report of one line definition in a one-section description.
  std::string Line(const std::string& dump, const std::string& definition, const std::string& more = "") {
    return Report(dump, "[ETAT]\nLINE1=S\n[S]\nLINE1=" + definition + "\n" + more);
  }

  std::unique_ptr<pln::test::TempFolder> folder_;
  std::filesystem::path dir_;
};

}  // namespace serf::test
