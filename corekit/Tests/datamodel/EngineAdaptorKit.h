// The engine adaptor tests' ground: a folder of the test's own with the test engine's keyword bank as the
// store's default bank and the definition files of its result tables, and an adaptor that writes cases for
// the test engine (TestEngine.h) and counts its own steps.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "Dates.h"
#include "IDiduEngineAdaptor.h"
#include "Log.h"
#include "RecordFixtures.h"
#include "TestEngine.h"
#include "Vector.h"
#include "win32/msgbox.h"

namespace adaptorkit {

using Vec = std::unique_ptr<TVector, void (*)(HVector)>;

inline const LONG kStart = DateToJulian(1, 1, 2020);
inline LONG Anniversary(int years) { return AdjustJulianByModPeriods(kStart, years, 1); }

// Every case pays these charges: 50 a year and 1 per mille of a 100,000 death benefit; premiums carry a 5% load.
constexpr double kCharge = 50, kCostPerMille = 1, kDeathBenefit = 100000, kLoad = 5;

struct Case {
  int years;
  double premium;
  double withdrawal = 0;
};

// The account values at each year's end by the test engine's formula.
inline std::vector<double> Projected(const Case& c, double rate) {
  std::vector<double> values;
  double value = 0;
  for (int y = 0; y < c.years; ++y) {
    const double base = value + c.premium * (1 - kLoad / 100) - c.withdrawal - (kCharge + kDeathBenefit * kCostPerMille / 1000);
    value = base * (1 + rate / 100);
    values.push_back(value);
  }
  return values;
}

// The result tables of the test engine: kind 1 one record per projection, kind 2 the years of the last one.
inline const char kResultTables[] =
    "#define TERESULTS\n#define FIRSTDATE 1 DATE\n#define PREMIUMS 3 VECTOR\n#define TOTALPREM 6 CURRENCY\n"
    "#define VALUES 8 VECTOR\n#define LAPSED 16 CHECKBOX\n#define RESULTSET 26 LONG\n#define CASENO 27 INTEGER\n"
    "#define PLAN 28 STRING\n#end\n"
    "#define TEYEARS\n#define YEAR 1 INTEGER\n#define START 2 DATE\n#define PREMIUM 3 DOUBLE\n#define VALUE 7 DOUBLE\n"
    "#define NEGATIVE 10 CHECKBOX\n#define LABEL 11 STRING\n#end\n";

// Writes its cases (from kStart, with one interest rate for all) in its pre-processing.
class CaseAdaptor : public IDiduEngineAdaptor {
 public:
  CaseAdaptor(std::vector<Vec>& vectors, const char* engine = TE_LIBRARY, int product = TE_PRODUCT_BASE)
      : IDiduEngineAdaptor(engine, product, nullptr, nullptr), vectors(vectors) {}

  bool DoPreCalcProcessing() override {
    ++pre;
    if (!IDiduEngineAdaptor::DoPreCalcProcessing() || refuse) return false;
    SERFIO_SetBaseDate(didu, kStart);
    for (const Case& c : cases) {
      HSCINSTANCE i = SERFIO_NewSCInstance(didu, TE_SC_CASE);
      SERFIO_PutInteger(i, TE_KW_CASE_NUMBER, SERFPEEK_NumSubClasses(didu, TE_SC_CASE));
      SERFIO_PutJulian(i, TE_KW_START, kStart);
      SERFIO_PutJulian(i, TE_KW_RUN_END, Anniversary(c.years));
      SERFIO_PutVector(i, TE_KW_PREMIUM, Annual(c.years, c.premium));
      SERFIO_PutVector(i, TE_KW_WITHDRAWAL, Annual(c.years, c.withdrawal));
      SERFIO_PutVector(i, TE_KW_DEATH_BENEFIT, Annual(c.years, kDeathBenefit));
      SERFIO_PutRealNum(i, TE_KW_CHARGE, kCharge);
      SERFIO_PutRealNum(i, TE_KW_COST_PER_MILLE, kCostPerMille);
      SERFIO_PutRealNum(i, TE_KW_LOAD, kLoad);
    }
    SERFIO_PutVector(SERFIO_NewSCInstance(didu, TE_SC_RESULTSET), TE_KW_INTEREST, Annual(40, rate));
    return true;
  }
  bool DoPostCalcProcessing() override {
    ++post;
    resultsSeen = SERFPEEK_NumSubClasses(didu, TE_SC_RESULT);
    return true;
  }

  std::vector<Case> cases;
  double rate = 4;
  bool refuse = false;
  int pre = 0, post = 0, resultsSeen = 0;

 private:
  // Vectors put into the store stay the caller's: the test keeps them beyond the adaptor.
  HVector Annual(int years, double value) {
    HVector v = VecLLAlloc(VEC_PERIODIC, 1, years, value, kStart, 0, 0, 2, 0, 2, 0, 0, nullptr, 0);
    for (int y = 0; y < years; ++y) VecLLSetValI(v, y, value);
    vectors.emplace_back(v, &VecDestroy);
    return v;
  }
  std::vector<Vec>& vectors;
};

class AdaptorTest : public RecordTest {
 protected:
  AdaptorTest() {
    // An installation of the test's own: the bank in its rates folder (never the current one) and the Windows
    // folder whose VOSK.INI names that folder.
    std::filesystem::create_directories(dir.Path() + "/rates");
    std::filesystem::create_directories(dir.Path() + "/windows");
    std::filesystem::copy_file(PLN_CHAIN_FIXTURES "/TESTENG.KWF", dir.Path() + "/rates/RAREVED.KWF");
    dir.Write("windows/VOSK.INI", "[V34.00]\nRates=" + dir.Path() + "/rates/\n");
    const char* windows = std::getenv("PLENORA_WINDIR");
    hadWindows_ = windows != nullptr;
    oldWindows_ = windows ? windows : "";
    setenv("PLENORA_WINDIR", (dir.Path() + "/windows").c_str(), 1);
    CAppConfig::Init("");
    dir.Write("RESULTS.CTL", kResultTables);
    LoadSymDataBase("RESULTS.CTL");
    dir.Write("CODES.TCC", "#define FREQ\nANNUAL 0 \"Annual\"\nMONTHLY 1 \"Monthly\"\n#end\n");
    LoadTypeDataBase("CODES.TCC");
    CLog::Init((dir.Path() + "/log.txt").c_str());
    pln::HeadlessBoxes().Clear();
  }
  ~AdaptorTest() override {
    for (const auto& box : pln::HeadlessBoxes().Shown()) ADD_FAILURE() << "box: " << box.text;
    // The configuration goes with the folder: later tests of the process see the one they had.
    dir.Write("windows/VOSK.INI", "[V34.00]\n");
    CAppConfig::Init("");
    if (hadWindows_)
      setenv("PLENORA_WINDIR", oldWindows_.c_str(), 1);
    else
      unsetenv("PLENORA_WINDIR");
  }

  std::string Log() const { return Read("log.txt"); }

  std::vector<Vec> vectors;  // outlives every adaptor of the test

 private:
  bool hadWindows_ = false;
  std::string oldWindows_;
};

}  // namespace adaptorkit
