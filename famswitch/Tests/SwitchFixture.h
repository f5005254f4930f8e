// A fresh installation with both families' dictionaries, a session and its control document; today fixed.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "LFDOCUM.h"
#include "Log.h"
#include "TempFolders.h"
#include "ULDOCUM.h"
#include "lfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "allsym.h"
#include "ulsym.h"

// The fixture owns every document it hands out, so tests use plain pointers that stay valid until
// the test ends. All documents of one test share one session, made when the first of them is asked
// for.
class SwitchFolder : public ::testing::Test {
 protected:
  SwitchFolder() {
    // The last argument replaces a value already set in the environment, so the date is the same
    // wherever the tests run.
    setenv("PLENORA_TODAY", "2026-03-15", 1);
    path_ = folder_.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    for (const char* t : {"/run/ALLTCC.TCC", "/src/ULTCC.TCC", "/src/ULFUND.TCC", "/src/LFTCC.TCC"})
      LoadTypeDataBase((sample + t).c_str());
    // The dictionaries are loaded here once for both families, because the helpers below look up
    // tables such as ULSUBSTD and LFSUBSTD by name.
    for (const char* s : {"/run/ALLCTL.CTL", "/src/ULCTL.CTL", "/src/LFCTL.CTL"}) LoadSymDataBase((sample + s).c_str());
    pln::test::WriteSampleVosk(path_, build, build + "/rates/", sample + "/profile/", 0);
    setenv("PLENORA_WINDIR", (path_ + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path_ + "/log.txt").c_str());
  }
  ~SwitchFolder() override {
    // Users go before what they use: documents were built on the session, and the session on
    // info_, which points to the control document. The folder is a member and outlives this body,
    // so its files are still there meanwhile.
    docs_.clear();
    session_.reset();
    control_.reset();
    CLog::Init("");
  }
  GSession* Session() {
    if (!session_) {
      control_ = std::make_unique<GControlDocument>((path_ + "/data/").c_str(), nullptr, nullptr,
                                                    CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
      // The pointer must be in info_ before the session is built from it.
      info_.m_pControlDocument = control_.get();
      session_ = std::make_unique<GSession>((path_ + "/data/").c_str(), &info_, new DFlatFileFactory2);
    }
    return session_.get();
  }
  template <class D>
  D* Keep(std::unique_ptr<D> d) {
    // The pointer is taken before the move, which leaves d empty.
    D* raw = d.get();
    // A shared_ptr to void keeps the deleter of the real type, so one vector can own documents of
    // both families and destroy each correctly.
    docs_.emplace_back(std::move(d));
    return raw;
  }
  GULDocument* NewUL(int type = 4) {
    auto* d = Keep(std::make_unique<GULDocument>(nullptr, Session()));
    EXPECT_TRUE(d->CreateProposalRec());
    d->PokeInt(ulsym::ProductType, type);
    return d;
  }
  GLFDocument* NewLF(int type = 7) {
    auto* d = Keep(std::make_unique<GLFDocument>(nullptr, Session()));
    // Unlike NewUL, the type is needed already when the record is created, and is then poked as
    // well.
    EXPECT_TRUE(d->CreateProposalRec(type));
    d->PokeInt(lfsym::ProductType, type);
    return d;
  }
  // A universal-life participant: base insured or not, its age; its ratings (code, percent-extra chosen).
  static void AddUL(GULDocument* d, bool base, int age, std::initializer_list<std::pair<int, int>> ratings = {}) {
    DRecSet* set = d->GetUL()->GetIndivs();
    set->Append();
    set->PokeInt(ulsym::BaseInsured, base ? 1 : 0);
    set->PokeInt(ulsym::OtherInsured, base ? 0 : 1);
    set->PokeInt(ulsym::Age, age);
    DMemRecSet rs(LoadSymTable("ULSUBSTD"), nullptr);
    for (const auto& [code, chosen] : ratings) {
      rs.Append();
      rs.PokeInt(ulsym::CoverageRated, code);
      rs.PokeInt(ulsym::PercentageExtraChosen, chosen);
      rs.Flush();
    }
    // The ratings are a record set stored inside one field of the participant. The block is poked
    // even when there are no ratings, and before the Flush that ends the record.
    DBlobClipBuffer block(1, 1);
    rs.PutAllInClipBuffer(block);
    set->Poke(ulsym::Ratings, block);
    set->Flush();
  }
  static void AddLF(GLFDocument* d, bool base, int age, std::initializer_list<int> ratingCodes = {}) {
    DRecSet* set = d->GetLF()->GetIndivs();
    set->Append();
    set->PokeInt(lfsym::BaseInsured, base ? 1 : 0);
    set->PokeInt(lfsym::OtherInsured, base ? 0 : 1);
    set->PokeInt(lfsym::AgeNearestBirthday, age);
    DMemRecSet rs(LoadSymTable("LFSUBSTD"), nullptr);
    for (int code : ratingCodes) {
      rs.Append();
      rs.PokeInt(lfsym::RatedCoverageCode, code);
      rs.Flush();
    }
    // The life document packs the ratings itself, and LifeCodes reads them back with the matching
    // ReadRatings.
    d->WriteRatings(set, rs);
    set->Flush();
  }
  // The values of one field over a participant set, in order.
  template <class Peek>
  static std::vector<int> Each(DRecSet* set, Peek peek) {
    // The walk leaves the set past its last record, so a caller must position it again before
    // peeking at a field.
    std::vector<int> out;
    set->Rewind();
    while (set->Skip(1)) out.push_back(peek(*set));
    return out;
  }

  // Declared first and so destroyed last, after everything that may use its files.
  pln::test::SampleInstallation folder_{"plnsw", PLN_SAMPLE_SOURCE, PLN_SAMPLE_BUILD};
  std::string path_;
  std::unique_ptr<GControlDocument> control_;
  // A member declared before session_, because the session is given its address.
  GSessionInfo info_;
  std::unique_ptr<GSession> session_;
  std::vector<std::shared_ptr<void>> docs_;
};
