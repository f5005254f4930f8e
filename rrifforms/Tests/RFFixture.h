// A fresh installation for one test: a Windows folder whose VOSK.INI names the sample rates folder and a data
// folder of its own holding the sample session tables; the basic types, the shared and retirement-income-fund
// dictionaries loaded; a session with its control document and the sample profile; the clock stopped on a
// fixed day so that no test depends on the day it runs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "AppConfig.h"
#include "Clock.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Log.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"
#include "TestProgramRun.h"

// Appends a fund of the type, amount and rates to the proposal's funds list.
inline void AddFund(GRFRec* rec, int type, double amount, double initial = 0.0, double subsequent = 0.0) {
  DRecSet* funds = rec->GetFunds();
  funds->Append();
  funds->PokeInt(rfsym::TypeOfFund, type);
  funds->PokeDouble(rfsym::FundAmount, amount);
  funds->PokeDouble(rfsym::InitialRate, initial);
  funds->PokeDouble(rfsym::SubsequentRate, subsequent);
  funds->Flush();
}

class RFFolder : public ::testing::Test {
 protected:
  explicit RFFolder(int language = 0) {
    namespace fs = std::filesystem;
    pln::SetClock(pln::LocalInstant(2026, 3, 16, 10, 20, 30), false);
    path_ = folder_.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    static bool loaded = [&] {
      char cwd[4096];
      const std::string here = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
      if (::chdir((sample + "/run").c_str()) != 0) return false;  // BASIC.TYP is read from the working folder
      LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
      LoadTypeDataBase((sample + "/src/RFTCC.TCC").c_str());
      LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
      LoadSymDataBase((sample + "/src/RFCTL.CTL").c_str());
      return ::chdir(here.c_str()) == 0;
    }();
    EXPECT_TRUE(loaded);
    pln::test::CopySampleData(path_, build);
    pln::test::WriteSampleVosk(path_, build, build + "/rates/", sample + "/profile/", language);
    setenv("PLENORA_WINDIR", (path_ + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path_ + "/log.txt").c_str());
    language_ = language;
  }
  ~RFFolder() override {
    doc_.reset();
    session_.reset();
    control_.reset();
    CLog::Init("");
    pln::ResetClock();
  }

  GSession* Session() {
    if (!session_) {
      profile_.LoadProfileInfo(std::string(PLN_SAMPLE_SOURCE) + "/profile/profile.ini");
      control_ = std::make_unique<GControlDocument>((path_ + "/data/").c_str(), nullptr, &profile_,
                                                    CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
      control_->LoadGlobalRates(1, nullptr);
      info_.m_pControlDocument = control_.get();
      info_.m_iLanguage = language_;
      session_ = std::make_unique<GSession>((path_ + "/data/").c_str(), &info_, new DFlatFileFactory2);
      session_->m_pProfile = &profile_;
    }
    return session_.get();
  }
  GControlDocument* Control() {
    Session();
    return control_.get();
  }
  // A document with a new proposal.
  GRFDocument& NewProposal() {
    doc_ = std::make_unique<GRFDocument>(nullptr, Session());
    EXPECT_TRUE(doc_->CreateProposalRec());
    return *doc_;
  }
  // A second document on the same session.
  std::unique_ptr<GRFDocument> Another() { return std::make_unique<GRFDocument>(nullptr, Session()); }
  std::string Log() const {
    std::ifstream in(path_ + "/log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static LONG Date(int y, int m, int d) { return DateToJulian(d, m, y); }

  pln::test::TempFolder folder_{"plnrf"};
  std::string path_;
  int language_ = 0;
  GProfileInfo profile_;
  GSessionInfo info_;
  std::unique_ptr<GControlDocument> control_;
  std::unique_ptr<GSession> session_;
  std::unique_ptr<GRFDocument> doc_;
};

class RFFolderFrench : public RFFolder {
 protected:
  RFFolderFrench() : RFFolder(1) {}
};

// The proposal driver's rrif family run on the test's installation: its output, error output and scripts.
using ToolRun = testkit::ProgramOutput;

class RFToolFolder : public RFFolder {
 protected:
  ToolRun Propctl(const std::string& arguments) {
    // The tool's clock starts where the test's stands.
    return testkit::RunProgram("PLENORA_TODAY=2026-03-16T10:20:30 " + std::string(PLN_PROPCTL) + " --family rrif " +
                               arguments + " 2>" + path_ + "/err.txt");
  }
  std::string Err() const {
    std::ifstream in(path_ + "/err.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream(path_ + "/" + name) << text;
    return path_ + "/" + name;
  }
  static std::string Value(const std::string& out, const std::string& key) {
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "<none>";
  }
  static std::string Sample(const char* name) { return std::string(PLN_SAMPLE_SOURCE) + "/src/" + name; }
};
