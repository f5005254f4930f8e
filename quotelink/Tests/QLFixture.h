// A fresh installation for one quotation test: the sample session tables in a data folder of its own, the shared
// and annuity dictionaries loaded (the annuity one with the engine's result vectors in its results table, as a
// calculation leaves them), a session with its control document, the clock set; and helpers that make annuity
// proposals row by row and read AQI fields.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "CANPropMngr.h"
#include "Clock.h"
#include "DDllLoader.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Log.h"
#include "QuoteIds.h"
#include "SegmentAqi.h"
#include "TempFolders.h"
#include "VoskModel.h"
#include "Vector.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace qltest {

// The results table's vectors that the dictionary does not list yet, added to the test's copy of it.
inline std::string WithResultVectors(const std::string& dictionary) {
  std::string extra;
  auto add = [&](int id, int count, const char* name) {
    for (int k = 0; k < count; ++k)
      extra += std::string("QL_") + name + std::to_string(k + 1) + " " + std::to_string(id + k) +
               " VECTOR \"Quotation vector " + std::to_string(id + k) + "\" \"Vecteur " + std::to_string(id + k) +
               "\"\n";
  };
  add(qlid::FirstResultVector, 1, "FIRST");
  add(qlid::LifeTableVector, 5, "TABLE");
  add(qlid::PaymentRateVector, 5, "PAYRATE");
  add(qlid::LumpSumRateVector, 5, "LSRATE");
  add(qlid::IncreaseAmountVector, 5, "INCAMT");
  add(qlid::IncreaseRateVector, 5, "INCRATE");
  add(qlid::LumpSumValueVector, 5, "LSVALUE");
  add(qlid::PaymentValueVector, 5, "PAYVALUE");
  add(qlid::PaymentAmountVector, 5, "PAYAMT");
  const size_t table = dictionary.find("#define ANRESLTS");
  const size_t end = dictionary.find("#end", table);
  return dictionary.substr(0, end) + extra + dictionary.substr(end);
}

// The desktop as the quotation code sees it on the bus: it answers the session (607) when given one and keeps what
// comes by: every id, the Submit Proposals dialog's lines (525, 526) and the boxes (508).
class Desktop : public CVoskModel {
 public:
  Desktop() { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    const int id = m->getMessageId();
    seen.push_back(id);
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    if (id == 607 && session) {
      reply.setAt(m->getMessageFrom(), this, 1, 0, session);
      continueFlag = 0;
    } else if ((id == 525 || id == 526) && m->getData()) {
      lines.push_back(std::to_string(id) + ":" + static_cast<const char*>(m->getData()));
    } else if (id == 508) {
      boxes.push_back(id);
    }
    return reply;
  }
  bool saw(int id) const { return std::find(seen.begin(), seen.end(), id) != seen.end(); }
  GSession* session = nullptr;
  std::vector<int> seen;
  std::vector<std::string> lines;
  std::vector<int> boxes;
};

class QLFolder : public ::testing::Test {
 protected:
  QLFolder() {
    path_ = folder_.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    pln::test::WriteFile(path_ + "/ANCTL.CTL", WithResultVectors(pln::test::ReadFile(sample + "/src/ANCTL.CTL")));
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/ANTCC.TCC").c_str());
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase((path_ + "/ANCTL.CTL").c_str());
    pln::test::WriteSampleVosk(path_, build, build + "/rates/", sample + "/profile/");
    setenv("PLENORA_WINDIR", (path_ + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path_ + "/log.txt").c_str());
    pln::SetClock(pln::LocalInstant(2026, 3, 10, 9, 30, 15), false);
  }
  ~QLFolder() override {
    for (HVector v : vectors_) VecDestroy(v);
    doc_.reset();
    session_.reset();
    control_.reset();
    resources_.reset();
    pln::ResetClock();
    CLog::Init("");
  }

  GSession* Session() {
    if (!session_) {
      resources_ = std::make_unique<DDllLoader>("uitext");
      control_ = std::make_unique<GControlDocument>((path_ + "/data/").c_str(), resources_.get(), nullptr,
                                                    CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
      info_.m_pControlDocument = control_.get();
      session_ = std::make_unique<GSession>((path_ + "/data/").c_str(), &info_, new DFlatFileFactory2);
    }
    return session_.get();
  }
  // A new proposal of the product type, as the desktop makes one.
  GANDocument* NewProposal(int product) {
    doc_.reset();
    doc_ = std::make_unique<GANDocument>(nullptr, Session());
    EXPECT_TRUE(doc_->CreateProposalRec(product));
    doc_->PokeInt(ansym::ProductType, product);
    return doc_.get();
  }
  GANRec& Rec() { return *doc_->GetAN(); }

  // A row appended to a set with its defaults, then filled by the caller and stored.
  static void AddRow(DRecSet& set, const std::function<void(DRecSet&)>& fill) {
    set.GoBottom();
    set.Append();
    fill(set);
    set.Flush();
  }
  // A life of a structured settlement with its payments and lump sums (each filled by the callers).
  void AddLife(const std::function<void(DRecSet&)>& life, const std::vector<std::function<void(DRecSet&)>>& payments,
               const std::vector<std::function<void(DRecSet&)>>& lumpSums = {}) {
    DMemRecSet& lives = *Rec().GetLives();
    AddRow(lives, [&](DRecSet& row) {
      Rec().SetupLifeDefaults(row);
      life(row);
    });
    DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
    for (const auto& fill : payments)
      AddRow(incomes, [&](DRecSet& row) {
        Rec().SetupAnnuityIncomeDefaults(row, lives);
        fill(row);
      });
    for (const auto& fill : lumpSums)
      AddRow(lumps, [&](DRecSet& row) {
        Rec().SetupLumpSumDefaults(row);
        fill(row);
      });
    GANRec::WriteSet(lives, ansym::IncomeRows, incomes);
    GANRec::WriteSet(lives, ansym::LumpSumRows, lumps);
    lives.Flush();
  }
  // A vector of the values from position 0, owned by the test.
  HVector Vector(const std::vector<double>& values) {
    HVector v = VecCreate(0, 1, 0);
    for (size_t i = 0; i < values.size(); ++i) VecLLSetValI(v, static_cast<int>(i), values[i]);
    vectors_.push_back(v);
    return v;
  }
  // The result record's vector, stored into the proposal's results blob.
  void ResultVector(int symbol, const std::vector<double>& values) {
    DRec* result = Rec().GetTmpResult();
    result->PokeVector(symbol, Vector(values));
    Rec().SaveResults();
  }
  // A new proposal of the client saved into the session and stored as submitted, as a submit leaves it; its
  // reference (the proposal stays the current one).
  std::string StoredSubmitted(std::string client) {
    NewProposal(9);
    doc_->PokeString(allsym::ClientName, client);
    doc_->CreateReferenceNumber();
    const std::string reference = doc_->PeekString(ansym::ReferenceNumber);
    EXPECT_TRUE(doc_->Save());
    CANPropMngr stored(Session());
    EXPECT_TRUE(stored.findProposal(reference));
    stored.pokeInt(allsym::Submitted, CANPropMngr::kStored, 1);
    stored.pokeString(allsym::ClientName, CANPropMngr::kStored, client);
    stored.getRecordSet(CANPropMngr::kStored)->Flush();
    Pack();
    return reference;
  }
  // What the sheet's OK does: the sets packed into their blobs.
  void Pack() { Rec().SaveStructures(doc_->PeekInt(ansym::ProductType)); }

  // The AQI text of the proposal as connected (the sets packed first).
  std::string Aqi() {
    Pack();
    CANPropMngr access(doc_.get());
    CSegmentAqi segment(&access);
    return segment.BuildSegment();
  }
  // Slot n of the field's row (the first row with that field number) in a text.
  static std::string Field(const std::string& text, int fieldNo, int slot = 1) {
    const CAqiParam table;
    for (int row = 0; !isPastEnd(table, row); ++row) {
      if (table.getRow(row).fieldNo != fieldNo) continue;
      const size_t at = static_cast<size_t>(getPosition(table, row, slot));
      return at < text.size() ? text.substr(at, static_cast<size_t>(table.getRow(row).width)) : std::string();
    }
    return "no field " + std::to_string(fieldNo);
  }
  std::string Log() const { return pln::test::ReadFile(path_ + "/log.txt"); }
  static long Date(int year, int month, int day) { return DateToJulian(day, month, year); }

  pln::test::SampleInstallation folder_{"plnql", PLN_SAMPLE_SOURCE, PLN_SAMPLE_BUILD};
  std::string path_;
  GSessionInfo info_;
  std::unique_ptr<DDllLoader> resources_;
  std::unique_ptr<GControlDocument> control_;
  std::unique_ptr<GSession> session_;
  std::unique_ptr<GANDocument> doc_;
  std::vector<HVector> vectors_;
};

}  // namespace qltest
