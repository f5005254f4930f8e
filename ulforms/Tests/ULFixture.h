// A fresh installation for one test (each test case runs in its own process): a Windows folder whose
// VOSK.INI names the sample rates folder and a data folder of its own holding the sample session tables; the
// basic types, the shared and universal-life dictionaries loaded; a session with its control document.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"
#include "ulsym.h"
#include "ultc.h"

class ULFolder : public ::testing::Test {
 protected:
  ULFolder() {
    namespace fs = std::filesystem;
    path_ = folder_.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/ULTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/ULFUND.TCC").c_str());  // the accounts' set, as the desktop loads it
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase((sample + "/src/ULCTL.CTL").c_str());
    pln::test::WriteSampleVosk(path_, build, build + "/rates/", sample + "/profile/");
    setenv("PLENORA_WINDIR", (path_ + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path_ + "/log.txt").c_str());
  }
  ~ULFolder() override {
    session_.reset();
    control_.reset();
    CLog::Init("");
  }

  // The session over the data folder, with its control document.
  GSession* Session(int language = 0) {
    if (!session_) {
      control_ = std::make_unique<GControlDocument>((path_ + "/data/").c_str(), nullptr, nullptr,
                                                    CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
      info_.m_pControlDocument = control_.get();
      info_.m_iLanguage = language;
      session_ = std::make_unique<GSession>((path_ + "/data/").c_str(), &info_, new DFlatFileFactory2);
    }
    return session_.get();
  }
  GControlDocument* Control() {
    Session();
    return control_.get();
  }
  std::string Log() const {
    std::ifstream in(path_ + "/log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static long BirthAt(int age, long date) { return CalcBirthdayNearestAge(age, date); }

  pln::test::SampleInstallation folder_{"plnul", PLN_SAMPLE_SOURCE, PLN_SAMPLE_BUILD};
  std::string path_;
  GSessionInfo info_;
  std::unique_ptr<GControlDocument> control_;
  std::unique_ptr<GSession> session_;
};

// The ulprop tool run on the folder: its standard output and exit status, its standard error kept in err.txt.
// With PLENORA_UL_DRIVER=propctl in the environment the same arguments run through `propctl --family ul`,
// whose messages are read with ulprop's name (ctest runs the tool's tests both ways).
struct ToolResult {
  int status;
  std::string out;
};

class ULToolFolder : public ULFolder {
 protected:
  ToolResult Run(const std::string& arguments) {
    const std::string command = launcher_ + Program() + " " + arguments + " 2>" + path_ + "/err.txt";
    FILE* pipe = ::popen(command.c_str(), "r");
    ToolResult r{-1, ""};
    if (!pipe) return r;
    char buffer[ulsym::GoalChoice4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::string Err() const {
    std::ifstream in(path_ + "/err.txt");
    std::string err(std::istreambuf_iterator<char>(in), {});
    if (ThroughPropctl())
      for (size_t at = err.find("propctl: "); at != std::string::npos; at = err.find("propctl: ", at))
        err.replace(at, 7, "ulprop");
    return err;
  }
  static bool ThroughPropctl() {
    const char* driver = std::getenv("PLENORA_UL_DRIVER");
    return driver && std::string(driver) == "propctl";
  }
  static std::string Program() { return ThroughPropctl() ? PLN_PROPCTL " --family ul" : PLN_ULPROP; }
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream(path_ + "/" + name) << text;
    return path_ + "/" + name;
  }
  std::string launcher_;  // a command put before the tool's path (e.g. a time limit)
};

// Appends a participant with roles and a birth date.
inline void AddPerson(DRecSet* p, int base, int other, int owner, long birth, int sex = 1, int risk = 5) {
  p->Append();
  p->PokeInt(ulsym::BaseInsured, base);
  p->PokeInt(ulsym::OtherInsured, other);
  p->PokeInt(ulsym::PrimaryOwner, owner);
  p->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
  p->PokeJulian(ulsym::BirthDate, TJulian(birth));
  p->PokeInt(ulsym::Sex, sex);
  p->PokeInt(ulsym::RiskClass, risk);
  p->Flush();
}

// A new proposal on the sample installation, its participant set and its effective date.
class ULProposal : public ULFolder {
 protected:
  void SetUp() override {
    doc_ = std::make_unique<GULDocument>(nullptr, Session());
    ASSERT_TRUE(doc_->CreateProposalRec());
    p_ = doc_->GetUL()->GetIndivs();
    today_ = static_cast<LONG>(doc_->PeekJulian(ulsym::EffectiveDate));
  }
  long Aged(int age) const { return BirthAt(age, today_); }
  // Appends a participant and answers its record id.
  long Add(int base, int other, int owner, int age, int sex = 1, int risk = 5) {
    AddPerson(p_, base, other, owner, Aged(age), sex, risk);
    return p_->GetIndex();
  }
  // Gives the participant a rating row of the coverage.
  void Rate(long id, int coverage, int chosen, int years) {
    ASSERT_TRUE(p_->Goto(id));
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    doc_->AssignID(&ratings, coverage);
    ratings.PokeInt(ulsym::RatedAgeAdjustmentChosen, chosen);
    ratings.PokeInt(ulsym::RatedAgeAdjustment, years);
    ratings.Flush();
    doc_->CopyTo(&ratings, p_, ulsym::Ratings);
  }
  void Set(long id, int symbol, double value) {
    ASSERT_TRUE(p_->Goto(id));
    p_->PokeDouble(symbol, value);
    p_->Flush();
  }
  double Get(long id, int symbol) {
    EXPECT_TRUE(p_->Goto(id));
    return p_->PeekDouble(symbol);
  }

  std::unique_ptr<GULDocument> doc_;
  DRecSet* p_ = nullptr;
  LONG today_ = 0;
};
