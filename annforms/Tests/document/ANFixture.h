// A fresh installation for one annuity test (each test case runs in its own process): a Windows folder whose
// VOSK.INI names the sample rates folder and a data folder of its own holding the sample session tables; the
// basic types, the shared and annuity dictionaries loaded; a session with its control document; the clock set.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "Clock.h"
#include "DDllLoader.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Log.h"
#include "allsym.h"
#include "alltc.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"

class ANFolder : public ::testing::Test {
 protected:
  ANFolder() {
    namespace fs = std::filesystem;
    path_ = folder_.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    fs::copy_file(sample + "/src/ANCTL.CTL", path_ + "/ANCTL.CTL");
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/ANTCC.TCC").c_str());
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase((sample + "/src/ANCTL.CTL").c_str());
    pln::test::WriteSampleVosk(path_, build, build + "/rates/", sample + "/profile/");
    setenv("PLENORA_WINDIR", (path_ + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path_ + "/log.txt").c_str());
    At(2026, 3, 10);
  }
  ~ANFolder() override {
    doc_.reset();
    session_.reset();
    control_.reset();
    resources_.reset();
    pln::ResetClock();
    CLog::Init("");
  }

  // The clock stands at noon of that day.
  static void At(int year, int month, int day) { pln::SetClock(pln::LocalInstant(year, month, day, 12), false); }

  GSession* Session(bool headOffice = false, int language = 0) {
    if (!session_) {
      resources_ = std::make_unique<DDllLoader>(language ? "uitextfr" : "uitext");
      control_ = std::make_unique<GControlDocument>((path_ + "/data/").c_str(), resources_.get(), nullptr,
                                                    CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
      info_.m_pControlDocument = control_.get();
      info_.m_iLanguage = language;
      info_.m_bHeadOffice = headOffice;
      session_ = std::make_unique<GSession>((path_ + "/data/").c_str(), &info_, new DFlatFileFactory2);
    }
    return session_.get();
  }
  GControlDocument* Control() {
    Session();
    return control_.get();
  }
  // A new document of the session (the previous one is closed).
  GANDocument* Doc() {
    doc_.reset();
    doc_ = std::make_unique<GANDocument>(nullptr, Session());
    return doc_.get();
  }
  // A new proposal of the product type (stored in 1197 as the desktop does).
  GANDocument* NewProposal(int product) {
    GANDocument* doc = Doc();
    EXPECT_TRUE(doc->CreateProposalRec(product));
    doc->PokeInt(allsym::ProductType, product);
    return doc;
  }
  // A quotation of product 9 for a man born on 15 June 1961, paid monthly from 31 January 2026.
  GANDocument* MonthlyQuote() {
    GANDocument* doc = NewProposal(9);
    doc->PokeJulian(ansym::PrimeBirthDate, Date(1961, 6, 15));
    doc->PokeInt(ansym::PrimeSex, antc::ANSEXES::Male);
    doc->PokeJulian(ansym::AnnuityCommDate, Date(2026, 1, 31));
    doc->PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Monthly);
    return doc;
  }
  // The sample producer made the proposal's producer.
  static void WithProducer(GANDocument* doc) {
    GANRec* rec = doc->GetAN();
    rec->PokeLong(ansym::ProducerOfTheProposal, 0);
    rec->LoadAgent(0);
  }
  std::string Log() const {
    std::ifstream in(path_ + "/log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static long Date(int year, int month, int day) { return DateToJulian(day, month, year); }

  pln::test::SampleInstallation folder_{"plnan", PLN_SAMPLE_SOURCE, PLN_SAMPLE_BUILD};
  std::string path_;
  GSessionInfo info_;
  std::unique_ptr<DDllLoader> resources_;
  std::unique_ptr<GControlDocument> control_;
  std::unique_ptr<GSession> session_;
  std::unique_ptr<GANDocument> doc_;
};
