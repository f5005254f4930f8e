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
#include "RateReader.h"
#include "UlInputKeywords.h"
#include "Vector.h"
#include "plnexport.h"
#include "win32.h"
#include "win32/msgbox.h"

extern "C" const PlnOrdinalEntry* PlenoraOrdinalTable(uint32_t* count);

namespace ultest {

using namespace NUL;

inline std::string SampleRates() { return std::string(PLN_SAMPLE_RATES) + "/"; }
inline std::string SampleData() { return std::string(PLN_SAMPLE_DATA) + "/"; }

// ---- A rate reader that records: "FILE TABLE age sex risk g1 g2 g3 xCOUNT" per read. A read fills its
// destination with age + risk / 10 + position / 10000 (position from 1) unless the table has a value of its own.
class RateRecorder {
 public:
  static RateRecorder& Get() {
    static RateRecorder r;
    return r;
  }
  void Reset() {
    log.clear();
    values.clear();
    missing.clear();
  }
  std::vector<std::string> log;
  std::map<std::string, double> values;  // table -> every rate
  std::set<std::string> missing;         // files that do not open

  // The reads of one table, without the file.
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
  size_t CountOf(const std::string& verb) const {
    size_t n = 0;
    for (const std::string& line : log) n += line.rfind(verb + " ", 0) == 0;
    return n;
  }

  static const RateReader& Reader() {
    static const RateReader reader = {&Open, &Read, &Close};
    return reader;
  }

 private:
  static constexpr const char* kFiles[] = {"COSTVKUL.ERF", "COMBVKUL.ERF", "MISCVKUL.ERF",
                                           "ETPVKUL.ERF",  "ETPJVKUL.ERF", "MTAVKUL.ERF"};
  static char handles[6];
  static std::string NameOf(HRATEFILE f) {
    for (int i = 0; i < 6; ++i)
      if (reinterpret_cast<char*>(f) == &handles[i]) return kFiles[i];
    return "?";
  }
  static HRATEFILE Open(LPCSTR folder, LPCSTR name, LPCSTR password, INT mode) {
    RateRecorder& r = Get();
    r.log.push_back(std::string("open ") + name + " [" + (password ? password : "null") + "] " + std::to_string(mode) +
                    " " + (folder ? folder : ""));
    if (r.missing.count(name)) return nullptr;
    for (int i = 0; i < 6; ++i)
      if (std::string(name) == kFiles[i]) return reinterpret_cast<HRATEFILE>(&handles[i]);
    return nullptr;
  }
  static INT Read(HRATEFILE f, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT g1, INT g2, INT g3, INT g4,
                  INT g5, INT g6, INT count, LPVOID out) {
    RateRecorder& r = Get();
    std::ostringstream line;
    line << "read " << NameOf(f) << " " << table << " " << age << " " << sex << " " << risk << " " << g1 << " " << g2
         << " " << g3 << " x" << count;
    if (kind != RATEIO_OUT_DOUBLE || g4 != 1 || g5 != 1 || g6 != 1) line << " !";
    r.log.push_back(line.str());
    auto own = r.values.find(table);
    double* d = static_cast<double*>(out);
    for (INT i = 0; i < count; ++i) d[i] = own != r.values.end() ? own->second : age + risk / 10.0 + (i + 1) / 10000.0;
    return 0;
  }
  static void Close(HRATEFILE f) { Get().log.push_back("close " + NameOf(f)); }
};
inline char RateRecorder::handles[6];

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

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/plnulcalcXXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ::setenv("PLENORA_WINDIR", dir_.c_str(), 1);
    WriteMainIni("Rates=" + SampleRates() + "\n");
    pln::HeadlessBoxes().Clear();
    RateRecorder::Get().Reset();
  }
  void TearDown() override {
    Release();
    SetEngineRateReader(nullptr);
    std::filesystem::remove_all(dir_);
  }

  void WriteMainIni(const std::string& lines) { std::ofstream(dir_ + "/vosk.ini") << "[V34.00]\n" << lines; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // The engine, made with the recording reader unless given another (null: the rate files themselves).
  UlContext& Engine(INT productCode = 21, const RateReader* reader = &RateRecorder::Reader()) {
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
    chain_.modules[0].handle = ModEntry<3>(chain_.modules[0])(&chain_, "ulcalc", productCode, MOD_NO_PARENTS, 0, 0);
    EXPECT_NE(chain_.modules[0].handle, nullptr);
    return *static_cast<UlContext*>(chain_.modules[0].handle);
  }
  UlContext& Cx() { return *static_cast<UlContext*>(chain_.modules[0].handle); }
  ModChain& Chain() { return chain_; }
  void Release() {
    if (chain_.modules[0].handle) ModEntry<4>(chain_.modules[0])(chain_.modules[0].handle);
    chain_.modules[0].handle = nullptr;
  }

  // The boxes shown so far, one text each.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& b : pln::HeadlessBoxes().Shown()) texts.push_back(b.text);
    return texts;
  }

  std::string dir_;
  ModChain chain_{};
};

inline std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace ultest
