// What the life engine's tests share: a Windows folder of their own whose VOSK.INI names the sample rates and a
// data folder, an engine made on a chain bound to the engine's entry points in this test program, keyword stores
// on the engine's banks with fixture proposals, and a rate reader that records every read (and, on request,
// reads the sample rate files underneath).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Dates.h"
#include "Didu.h"
#include "Engine.h"
#include "LfInputKeywords.h"
#include "ModChain.h"
#include "EngineTestKit.h"
#include "RateReader.h"
#include "RateRecorder.h"
#include "TempFolders.h"
#include "Vector.h"
#include "plnexport.h"
#include "win32.h"
#include "win32/msgbox.h"

namespace lftest {

using namespace NLC;

inline std::string SampleRates() { return std::string(PLN_SAMPLE_RATES) + "/"; }
inline std::string SampleData() { return std::string(PLN_SAMPLE_DATA) + "/"; }

// The kit's recording reader, its opens logged as "open FILE" and its reads as
// "FILE TABLE age sex risk g1 g2 xCOUNT".
using pln::test::RateRecorder;
constexpr RateRecorder::Form kRecorderForm{2, false};

inline LONG Day(int year, int month, int day) { return DateToJulian(day, month, year); }
constexpr int kPolicyYear = 2024;
inline LONG PolicyDate() { return Day(kPolicyYear, 3, 1); }

// ---- A store on the engine's banks with a fixture proposal.
class Store {
 public:
  Store() {
    s = DIDU_Initialize(nullptr, PolicyDate(), (SampleRates() + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(s, (SampleRates() + "VUDOZARE.KWF").c_str(), 256);
  }
  ~Store() { DIDU_Terminate(s); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  HSCINSTANCE Add(INT sc) {
    HSCINSTANCE i = SERFIO_NewSCInstance(s, sc);
    DIDU_UserIDSet(i, SERFPEEK_NumSubClasses(s, sc));
    return i;
  }
  HSCINSTANCE At(INT sc, INT position = 1) const { return NLC::Instance(s, sc, position); }
  HSCINSTANCE Policy() const { return At(kw::kPolicySC); }
  HSCINSTANCE Deposit() const { return At(kw::kDepositSC); }
  HSCINSTANCE Case() const { return At(kw::kCaseSC); }
  static void Yearly(HSCINSTANCE i, INT kw, const std::vector<double>& values, const std::vector<INT>& codes = {}) {
    HVector v = SERFIO_GetVector(i, kw);
    VecLLSetBaseDate(v, PolicyDate());
    for (size_t y = 0; y < values.size(); ++y)
      VecSetValP(v, PolicyDate(), 1, static_cast<INT>(y), values[y], y < codes.size() ? codes[y] : 0);
  }
  // A person of the given age nearest birthday at the policy date.
  HSCINSTANCE Person(int age, int role = 101, bool female = false, bool smoker = false, int cls = 3) {
    HSCINSTANCE p = Add(kw::kPersonSC);
    SERFIO_PutJulian(p, kw::kBirthDate, Day(kPolicyYear - age, 2, 1));
    SERFIO_PutInteger(p, kw::kRole, role);
    SERFIO_PutInteger(p, kw::kSex, female ? 1 : 2);
    SERFIO_PutInteger(p, kw::kSmoker, smoker ? 2 : 1);
    SERFIO_PutInteger(p, kw::kClass, cls);
    SERFIO_PutString(p, kw::kName, "Fixture Life");
    return p;
  }
  HSCINSTANCE Coverage(int kind, int person, double face, int flags = 0, int holder = 11) {
    HSCINSTANCE c = Add(kw::kCoverageSC);
    SERFIO_PutInteger(c, kw::kKind, kind);
    SERFIO_PutInteger(c, kw::kPerson, person);
    SERFIO_PutRealNum(c, kw::kFace, face);
    SERFIO_PutInteger(c, kw::kFlags, flags);
    SERFIO_PutInteger(c, kw::kHolderKind, holder);
    SERFIO_PutJulian(c, kw::kExpiryDate, Day(kPolicyYear + 10, 3, 1));
    return c;
  }
  // The policy dates and schedules: a face for year 1 and premium indicators 1, one solve instance.
  void Policy(double face, int solves = 1) {
    if (!Case()) Add(kw::kCaseSC);
    HSCINSTANCE c = Case();
    SERFIO_PutJulian(c, kw::kStartDate, PolicyDate());
    SERFIO_PutJulian(c, 132, PolicyDate());
    SERFIO_PutJulian(c, 133, Day(kPolicyYear + 60, 3, 1));
    SERFIO_PutInteger(c, kw::kPaymentMode, 1);
    Yearly(c, 113, {face});
    Yearly(c, kw::kSecondSchedule, {1});
    for (int k = SERFPEEK_NumSubClasses(s, kw::kSolveSC); k < solves; ++k) Add(kw::kSolveSC);
  }
  // The error list, one "NUMBER A B" per entry (no-value reals as "-").
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    const int n = DIDU_ErrorListCount(s);
    DIDU_ErrorListReset(s);
    for (int i = 0; i < n; ++i) {
      LONG date = 0;
      double a = 0, b = 0;
      const INT code = DIDU_ErrorListGetNext(s, &date, &a, &b);
      auto text = [](double v) {
        if (v <= -1e31) return std::string("-");
        std::ostringstream o;
        o << v;
        return o.str();
      };
      out.push_back(std::to_string(code) + " " + text(a) + " " + text(b));
    }
    return out;
  }
  bool HasError(int number) const {
    for (const auto& e : Errors())
      if (e.rfind(std::to_string(number) + " ", 0) == 0) return true;
    return false;
  }
  HDIDU s;
};

// ---- The engine on a chain bound to this program's entry points.
class LifeTest : public pln::test::EngineFixture {
 protected:
  LifeTest() : EngineFixture("lifecalc") {}
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directories(dir_ + "/data");
    WriteMainIni("Rates=" + SampleRates() + "\nDATAPATH=" + dir_ + "/data/\n");
    RateRecorder::Get().Reset();
    RateRecorder::Get().Use(kRecorderForm);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    SetEngineRateReader(nullptr);
    SetTrialProjection(nullptr);
  }
  void WriteMainIni(const std::string& lines, const std::string& more = "") { EngineFixture::WriteMainIni(lines + more); }

  EngineState& Engine(INT productCode, DWORD hostFlags = kHosted, const RateReader* reader = &RateRecorder::Reader(),
                      INT language = 0) {
    Release();
    SetEngineRateReader(reader);
    EXPECT_NE(engine_.Make("lifecalc", productCode, hostFlags, 0, language), nullptr);
    return S();
  }
  EngineState& S() { return *static_cast<EngineState*>(engine_.Handle()); }
  // The full calculation of the store through the chain.
  void Calculate(Store& st) { ModEntry<22>(engine_.Module())(engine_.Handle(), st.s); }
  // The set-up of a calculation without the solver: the store attached, lives, coverages and rates.
  void SetUpOnly(Store& st) {
    S().didu = st.s;
    MainCalculation(S(), st.s);
  }
  std::vector<std::string> Boxes() const { return ShownBoxes(true); }
};

// A trial record of the solver's form over yearly schedules from the policy date.
struct Trial {
  TrialBlock block{};
  std::vector<HVector> owned;
  HVector Make(const std::vector<double>& values, const std::vector<INT>& codes) {
    HVector v = VecLLAlloc(VEC_PERIODIC, 1, static_cast<INT>(values.size()), 0.0, PolicyDate(), 0, 0, 2, 0, 2, 0, 1,
                           nullptr, 0);
    for (size_t y = 0; y < values.size(); ++y)
      VecSetValP(v, PolicyDate(), 1, static_cast<INT>(y), values[y], y < codes.size() ? codes[y] : 0);
    owned.push_back(v);
    return v;
  }
  Trial(int years, const std::vector<double>& faces, const std::vector<INT>& faceCodes = {},
        const std::vector<double>& premiums = {1}, const std::vector<INT>& premiumCodes = {}) {
    block.startDate = PolicyDate();
    block.endDate = AdjustJulianByModPeriods(PolicyDate(), years, 1);
    block.resultSet = 1;
    block.object8 = Make(faces, faceCodes);
    block.object0 = Make(premiums, premiumCodes);
  }
  ~Trial() {
    for (HVector v : owned) VecDestroy(v);
  }
};

}  // namespace lftest
