// A fresh data folder for one test (each test case runs in its own process): made current, with the basic
// types, the installation's shared tables and small product tables of every family loaded.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Log.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"

inline std::string SampleFolder() {
  const char* sample = std::getenv("PLENORA_SAMPLE");
  return sample ? sample : "sample";
}

// Product tables as the product lines define them: a proposal record with the shared list fields and the
// line block, a person record, and a nested set's table.
inline const char kProductTables[] =
    "#define ULPROP\nULNAME 1196 STRING\nULTYPE 1197 INTEGER\nULFACE 4400 CURRENCY\nULPERSONS 4319 BLOB\n"
    "ULLINE 4320 BLOB\nULAGENT 4337 LONG\nULPRODUCER 1191 STRING\nULCLIENT 1194 STRING\n#end\n"
    "#define ULPERSON\nULPNAME 4321 STRING\nULPAGE 4322 INTEGER\nULPBORN 4323 DATE\n#end\n"
    "#define ULINDIV\nULINAME 4330 STRING\nULIAGE 4331 INTEGER\n#end\n"
    "#define LFPROP\nLFNAME 1196 STRING\nLFTYPE 1197 INTEGER\nLFLINE 17097 BLOB\n#end\n"
    "#define LFPERSON\nLFPNAME 17110 STRING\n#end\n"
    "#define ANPROP\nANNAME 1196 STRING\nANTYPE 1197 INTEGER\nANLINE 13259 BLOB\nANPAID 13300 DOUBLE\nANRATEDATE 13767 DATE\n"
    "ANRATESTAMP 13768 STRING\n#end\n"
    "#define ANPERSON\nANPNAME 13310 STRING\n#end\n"
    "#define RFPROP\nRFNAME 1196 STRING\nRFTYPE 1197 INTEGER\nRFLINE 20051 BLOB\n#end\n"
    "#define RFPERSON\nRFPNAME 20060 STRING\n#end\n";

class DataFolder : public ::testing::Test {
 protected:
  DataFolder() {
    path_ = folder_.path();
    char cwd[4096];
    old_ = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    EXPECT_EQ(::chdir(path_.c_str()), 0);
    std::filesystem::copy_file(SampleFolder() + "/run/BASIC.TYP", path_ + "/BASIC.TYP");
    Write("PRODUCT.CTL", kProductTables);
    LoadTypeDataBase((SampleFolder() + "/run/ALLTCC.TCC").c_str());
    LoadSymDataBase((SampleFolder() + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase("PRODUCT.CTL");
    std::filesystem::create_directory(path_ + "/data");
    CLog::Init((path_ + "/log.txt").c_str());
  }
  ~DataFolder() override {
    CLog::Init("");
    if (::chdir(old_.c_str()) != 0) std::perror("chdir");
  }

  std::unique_ptr<GSession> Open() {
    return std::make_unique<GSession>(Data().c_str(), &info, new DFlatFileFactory2);
  }
  std::string Data() const { return path_ + "/data/"; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  GSessionInfo info;
  pln::test::TempFolder folder_{"plnsf"};
  std::string path_;
  std::string old_;
};
