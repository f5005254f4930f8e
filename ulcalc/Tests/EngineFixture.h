// What the engine's tests share: a Windows folder of their own whose main INI file names the rates folder, an
// engine made on a chain bound to the engines's entry points in this test program, keyword stores on the
// engine's banks with fixture policies, and a rate reader that records every read.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Dates.h"
#include "Didu.h"
#include "EngineContext.h"
#include "ModChain.h"
#include "EngineTestKit.h"
#include "RateReader.h"
#include "RateRecorder.h"
#include "TempFolders.h"
#include "UlInputKeywords.h"
#include "Vector.h"
#include "plnexport.h"
#include "win32.h"
#include "win32/files.h"
#include "win32/msgbox.h"

namespace ultest {

using namespace NUL;

inline std::string SampleRates() { return std::string(PLN_SAMPLE_RATES) + "/"; }
inline std::string SampleData() { return std::string(PLN_SAMPLE_DATA) + "/"; }

// The kit's recording reader, its reads logged as "FILE TABLE age sex risk g1 g2 g3 xCOUNT".
using pln::test::RateRecorder;

// ---- Stores on the engine's banks

inline LONG Day(int year, int month, int day) { return DateToJulian(day, month, year); }

class Store {
 public:
  Store() {
    s = DIDU_Initialize(nullptr, Day(2024, 1, 1), (SampleRates() + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(s, "DIVARAV.KWF", kw::kProposalSC);
  }
  ~Store() { DIDU_Terminate(s); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  HSCINSTANCE Add(INT sc, LONG userId = 0) {
    HSCINSTANCE i = SERFIO_NewSCInstance(s, sc);
    if (userId) DIDU_UserIDSet(i, userId);
    return i;
  }
  HSCINSTANCE At(INT sc, INT position = 1) const { return SERFIO_OrdinaltoSCInstance(s, sc, position); }
  HSCINSTANCE Proposal() const { return At(kw::kProposalSC); }
  HSCINSTANCE Case() const { return At(kw::kCaseSC); }

  // A yearly vector from the base date: one value (and code) per year.
  static void Yearly(HSCINSTANCE i, INT kw, LONG base, const std::vector<double>& values,
                     const std::vector<INT>& codes = {}) {
    HVector v = SERFIO_GetVector(i, kw);
    VecLLSetBaseDate(v, base);
    for (size_t y = 0; y < values.size(); ++y)
      VecSetValP(v, base, 1, static_cast<INT>(y), values[y], y < codes.size() ? codes[y] : 0);
  }

  HDIDU s;
};

constexpr LONG kPolicyYear = 2024;
inline LONG PolicyDate() { return Day(kPolicyYear, 3, 1); }

// A life of the given age nearest birthday at the policy date.
inline HSCINSTANCE AddLife(Store& st, INT age, INT role = 101, bool male = true, bool smoker = false, INT cls = 3) {
  const INT position = SERFPEEK_NumSubClasses(st.s, kw::kLifeSC) + 1;
  HSCINSTANCE life = st.Add(kw::kLifeSC, position);
  SERFIO_PutJulian(life, kw::kBirthDate, Day(kPolicyYear - age, 3, 1));
  SERFIO_PutInteger(life, kw::kRole, role);
  SERFIO_PutInteger(life, kw::kSexCode, male ? 2 : 1);
  SERFIO_PutInteger(life, kw::kSmokingStatus, smoker ? 2 : 1);
  SERFIO_PutInteger(life, kw::kRiskClass, cls);
  SERFIO_PutString(life, kw::kLifeName, ("Life " + std::to_string(position)).c_str());
  return life;
}

// A policy of one case and solve instances, dated 1 March 2024, to maturity.
inline void AddPolicy(Store& st, INT solves = 1) {
  HSCINSTANCE c = st.Add(kw::kCaseSC, 1);
  SERFIO_PutJulian(c, kw::kPolicyDate, PolicyDate());
  SERFIO_PutJulian(c, kw::kMaturityDate, Day(kPolicyYear + 55, 3, 1));
  SERFIO_PutInteger(c, kw::kPremiumMode, 1);
  SERFIO_PutInteger(c, kw::kPremiumRule, 1);
  SERFIO_PutString(c, kw::kProductText, "Lumivest Universal Life");
  for (INT n = 1; n <= solves; ++n) st.Add(kw::kResultSetSC, n);
}

// A policy on one insured of that age.
inline void SingleLifePolicy(Store& st, INT age = 45, INT solves = 1) {
  AddPolicy(st, solves);
  AddLife(st, age);
}

inline HSCINSTANCE AddRider(Store& st, INT kind, INT life, INT variant, double amount, INT cls = 11) {
  HSCINSTANCE r = st.Add(kw::kCoverageSC, SERFPEEK_NumSubClasses(st.s, kw::kCoverageSC) + 1);
  SERFIO_PutInteger(r, kw::kCoverageKind, kind);
  SERFIO_PutInteger(r, kw::kCoverageClass, cls);
  SERFIO_PutInteger(r, kw::kCoveredLife, life);
  SERFIO_PutInteger(r, kw::kCoverageVariant, variant);
  SERFIO_PutRealNum(r, kw::kCoverageAmount, amount);
  return r;
}

// ---- The engine in this test program, on a chain bound to its own export table

class EngineTest : public pln::test::EngineFixture {
 protected:
  EngineTest() : EngineFixture("plnulcalc") {}
  void SetUp() override {
    EngineFixture::SetUp();
    // The test's folder is the installation's data folder; the sample proposals are read where they lie, as a
    // tool grants the folder of the inputs it was named.
    WriteMainIni("Rates=" + SampleRates() + "\nDATAPATH=" + dir_ + "\n");
    pln::GrantFolder(SampleData(), pln::FolderUse::Read);
    RateRecorder::Get().Reset();
    RateRecorder::Get().Use({});
  }
  void TearDown() override {
    EngineFixture::TearDown();
    SetEngineRateReader(nullptr);
    pln::RevokeGrantedFolders();
  }

  // The engine, made with the recording reader unless given another (null: the rate files themselves).
  UlContext& Engine(INT productCode = 21, const RateReader* reader = &RateRecorder::Reader()) {
    Release();
    SetEngineRateReader(reader);
    EXPECT_NE(engine_.Make("ulcalc", productCode, MOD_NO_PARENTS, 0, 0), nullptr);
    return Cx();
  }
  UlContext& Cx() { return *static_cast<UlContext*>(engine_.Handle()); }
  // The boxes shown so far, one text each.
  std::vector<std::string> Boxes() const { return ShownBoxes(false); }
};

inline std::string FileText(const std::string& path) { return pln::test::ReadFile(path); }

}  // namespace ultest
