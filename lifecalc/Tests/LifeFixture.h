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
#include "RateReader.h"
#include "Vector.h"
#include "plnexport.h"
#include "win32.h"
#include "win32/msgbox.h"

extern "C" const PlnOrdinalEntry* PlenoraOrdinalTable(uint32_t* count);

namespace lftest {

using namespace NLC;

inline std::string SampleRates() { return std::string(PLN_SAMPLE_RATES) + "/"; }
inline std::string SampleData() { return std::string(PLN_SAMPLE_DATA) + "/"; }

// ---- A rate reader that records "open FILE", "close FILE" and "read FILE TABLE age sex risk g1 g2 xCOUNT".
// A read fills its destination with age + risk / 10 + position / 10000 (position from 1), or, with `real` set,
// reads the sample rate file and records its answer ("= CODE").
class RateRecorder {
 public:
  static RateRecorder& Get() {
    static RateRecorder r;
    return r;
  }
  void Reset() {
    log.clear();
    real = false;
  }
  std::vector<std::string> log;
  bool real = false;

  std::vector<std::string> Reads(const std::string& table) const {
    std::vector<std::string> out;
    for (const std::string& line : log) {
      std::istringstream in(line);
      std::string verb, file, name;
      in >> verb >> file >> name;
      if (verb == "read" && name == table) {
        std::string rest;
        std::getline(in, rest);
        out.push_back(rest.substr(1));
      }
    }
    return out;
  }
  std::set<std::string> Tables() const {
    std::set<std::string> out;
    for (const std::string& line : log) {
      std::istringstream in(line);
      std::string verb, file, name;
      in >> verb >> file >> name;
      if (verb == "read") out.insert(name);
    }
    return out;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : log) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  static const RateReader& Reader() {
    static const RateReader reader = {&Open, &Read, &Close};
    return reader;
  }
  // The same reader with its reads kept by the engine (as RATEIO's are).
  static const RateReader& KeepingReader() {
    static const RateReader reader = {&Open, &Read, &Close, true};
    return reader;
  }

 private:
  struct Handle {
    std::string name;
    HRATEFILE file;
  };
  static std::string NameOf(HRATEFILE f) { return f ? reinterpret_cast<Handle*>(f)->name : "?"; }
  static HRATEFILE Open(LPCSTR folder, LPCSTR name, LPCSTR password, INT mode) {
    RateRecorder& r = Get();
    r.log.push_back(std::string("open ") + name);
    auto* h = new Handle{name, nullptr};
    if (r.real) h->file = RATEIO_Initialize(folder, name, password, mode);
    return reinterpret_cast<HRATEFILE>(h);
  }
  static INT Read(HRATEFILE f, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT g1, INT g2, INT g3, INT g4,
                  INT g5, INT g6, INT count, LPVOID out) {
    RateRecorder& r = Get();
    std::ostringstream line;
    line << "read " << NameOf(f) << " " << table << " " << age << " " << sex << " " << risk << " " << g1 << " " << g2
         << " x" << count;
    if (kind != RATEIO_OUT_DOUBLE || g3 != 1 || g4 != 1 || g5 != 1 || g6 != 1) line << " !";
    INT answer = 0;
    if (r.real) {
      answer = RATEIO_Read_Table(reinterpret_cast<Handle*>(f)->file, kind, table, age, sex, risk, g1, g2, g3, g4, g5,
                                 g6, count, out);
      line << " = " << answer;
    } else {
      double* d = static_cast<double*>(out);
      for (INT i = 0; i < count; ++i) d[i] = age + risk / 10.0 + (i + 1) / 10000.0;
    }
    r.log.push_back(line.str());
    return answer;
  }
  static void Close(HRATEFILE f) {
    Get().log.push_back("close " + NameOf(f));
    auto* h = reinterpret_cast<Handle*>(f);
    if (h->file) RATEIO_Terminate(h->file);
    delete h;
  }
};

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
class LifeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/lifecalcXXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ + "/data");
    ::setenv("PLENORA_WINDIR", dir_.c_str(), 1);
    WriteMainIni("Rates=" + SampleRates() + "\nDATAPATH=" + dir_ + "/data/\n");
    pln::HeadlessBoxes().Clear();
    RateRecorder::Get().Reset();
  }
  void TearDown() override {
    Release();
    SetEngineRateReader(nullptr);
    SetTrialProjection(nullptr);
    std::filesystem::remove_all(dir_);
  }
  void WriteMainIni(const std::string& lines, const std::string& more = "") {
    std::ofstream(dir_ + "/vosk.ini") << "[V34.00]\n" << lines << more;
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  EngineState& Engine(INT productCode, DWORD hostFlags = kHosted, const RateReader* reader = &RateRecorder::Reader(),
                      INT language = 0) {
    Release();
    SetEngineRateReader(reader);
    chain_ = ModChain{};
    chain_.count = 1;
    uint32_t n = 0;
    const PlnOrdinalEntry* table = PlenoraOrdinalTable(&n);
    for (uint32_t i = 0; i < n; ++i) {
      const int slot = ModSlotOf(static_cast<int>(table[i].ordinal));
      if (slot >= 0) chain_.modules[0].entries[slot] = reinterpret_cast<FARPROC>(table[i].function);
    }
    chain_.modules[0].handle = ModEntry<3>(chain_.modules[0])(&chain_, "lifecalc", productCode, hostFlags, 0, language);
    EXPECT_NE(chain_.modules[0].handle, nullptr);
    return S();
  }
  EngineState& S() { return *static_cast<EngineState*>(chain_.modules[0].handle); }
  void Release() {
    if (chain_.modules[0].handle) ModEntry<4>(chain_.modules[0])(chain_.modules[0].handle);
    chain_.modules[0].handle = nullptr;
  }
  // The full calculation of the store through the chain.
  void Calculate(Store& st) { ModEntry<22>(chain_.modules[0])(chain_.modules[0].handle, st.s); }
  // The set-up of a calculation without the solver: the store attached, lives, coverages and rates.
  void SetUpOnly(Store& st) {
    S().didu = st.s;
    MainCalculation(S(), st.s);
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& b : pln::HeadlessBoxes().Shown()) texts.push_back(b.caption + " | " + b.text);
    return texts;
  }

  std::string dir_;
  ModChain chain_{};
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
