// A fresh installation for one test (each test case runs in its own process): a Windows folder whose VOSK.INI
// names the sample rates folder, a data folder of its own with the sample session tables, the shared and life
// dictionaries loaded, and a session with its control document. Today is fixed (PLENORA_TODAY).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "LFDOCUM.h"
#include "allsym.h"
#include "lfsym.h"
#include "Log.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"

class LFFolder : public ::testing::Test {
 protected:
  LFFolder() {
    namespace fs = std::filesystem;
    setenv("PLENORA_TODAY", "2026-03-15", 1);
    path_ = folder_.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/LFTCC.TCC").c_str());
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase((sample + "/src/LFCTL.CTL").c_str());
    WriteIni(build + "/rates/", 0);
    CLog::Init((path_ + "/log.txt").c_str());
  }
  ~LFFolder() override {
    doc_.reset();
    session_.reset();
    control_.reset();
    GLFDocument::SetEqaCalls(nullptr);
    CLog::Init("");
  }

  void WriteIni(const std::string& rates, int language) {
    const std::string build = PLN_SAMPLE_BUILD, sample = PLN_SAMPLE_SOURCE;
    pln::test::WriteSampleVosk(path_, build, rates, sample + "/profile/", language);
    setenv("PLENORA_WINDIR", (path_ + "/windows").c_str(), 1);
    CAppConfig::Init("");
  }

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
  // A document with a new proposal of the product line (its product type too).
  GLFDocument* NewDoc(int line = 7, int language = 0) {
    doc_ = std::make_unique<GLFDocument>(nullptr, Session(language));
    EXPECT_TRUE(doc_->CreateProposalRec(line));
    doc_->PokeInt(lfsym::ProductType, line);
    return doc_.get();
  }
  std::string Log() const {
    std::ifstream in(path_ + "/log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static long Today() { return GetSystemJulian(); }
  static long BirthAt(int age) { return CalcBirthdayNearestAge(age, GetSystemJulian()); }

  // A participant appended to the document's set: its roles, kind, birth date from an age at today, sex and
  // class; its id is answered.
  struct Person {
    int base = 0, other = 0, owner = 0, otherOwner = 0, kind = 1, age = 40, sex = 1, cls = 5;
  };
  long Add(const Person& p) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    set->Append();
    DMemRecSet none(LoadSymTable("LFSUBSTD"), nullptr);
    doc_->WriteRatings(set, none);
    doc_->WriteChildren(set, none);
    set->PokeInt(lfsym::BaseInsured, p.base);
    set->PokeInt(lfsym::OtherInsured, p.other);
    set->PokeInt(lfsym::PrimaryOwner, p.owner);
    set->PokeInt(lfsym::OtherOwner, p.otherOwner);
    set->PokeInt(lfsym::ClientKind, p.kind);
    set->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(p.age)));
    set->PokeInt(lfsym::AgeNearestBirthday, p.age);
    set->PokeInt(lfsym::Sex, p.sex);
    set->PokeInt(lfsym::Class, p.cls);
    set->Flush();
    return set->GetIndex();
  }
  // The participant of that id as the participant being edited (the document's own participant values).
  void Edit(long id) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    ASSERT_TRUE(set->Goto(id));
    DBinaryClipBuffer image(1, 1);
    set->PutInClipBuffer(image);
    image.Reset();
    doc_->GetLF()->GetIndiv()->GetFromClipBuffer(image);
    doc_->PokeLong(lfsym::ParticipantBeingEdited, id);
  }
  // An int field of a participant's rating of that coverage (the rating made when missing).
  void SetRating(long id, long code, int field, int value) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    ASSERT_TRUE(set->Goto(id));
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    ASSERT_TRUE(doc_->ReadRatings(set, ratings));
    if (!ratings.Goto(code)) {
      ratings.Append();
      ratings.AssignId(code);
    }
    ratings.PokeLong(lfsym::RatedCoverageCode, code);
    ratings.PokeInt(field, value);
    ratings.Flush();
    ASSERT_TRUE(doc_->WriteRatings(set, ratings));
    set->Flush();
  }
  // A rated-age adjustment of a participant, under its coverage code.
  void Rate(long id, long code, int ratedYears, bool flagged = true) {
    SetRating(id, code, lfsym::RatedAgeAdjustment, flagged ? 1 : 0);
    SetRating(id, code, lfsym::RatedAgeAdjustmentInYears, ratedYears);
  }

  pln::test::SampleInstallation folder_{"plnlf", PLN_SAMPLE_SOURCE, PLN_SAMPLE_BUILD};
  std::string path_;
  GSessionInfo info_;
  std::unique_ptr<GControlDocument> control_;
  std::unique_ptr<GSession> session_;
  std::unique_ptr<GLFDocument> doc_;
};
