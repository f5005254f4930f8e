// What the annuity engine's tests share: a Windows folder of their own whose main INI file names the rates and
// data folders, the engine made on a chain bound to the entry points in this test program, and stores on the
// tests' standard bank with annuity cases.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AnInputKeywords.h"
#include "AnFixtures.h"
#include "Dates.h"
#include "Didu.h"
#include "EngineContext.h"
#include "ModChain.h"
#include "EngineTestKit.h"
#include "TempFolders.h"
#include "Vector.h"
#include "plnexport.h"
#include "win32.h"
#include "win32/msgbox.h"

namespace antest {

using namespace NAN;

inline std::string SampleRates() { return std::string(PLN_SAMPLE_RATES); }
inline std::string StandardBank() { return SampleRates() + "/RAREVED.KWF"; }
inline LONG Day(int year, int month, int day) { return DateToJulian(day, month, year); }

// A store on the standard bank and the engine's product bank, as the annuity adaptor makes it.
class Store {
 public:
  Store() {
    s = DIDU_Initialize(nullptr, Day(2025, 1, 1), StandardBank().c_str());
    DIDU_LoadKeywordFile(s, (SampleRates() + "/VKIASERF.KWF").c_str(), kw::kProductBankSC);
  }
  ~Store() { DIDU_Terminate(s); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  HSCINSTANCE Add(INT sc) { return SERFIO_NewSCInstance(s, sc); }
  HSCINSTANCE At(INT sc, INT position = 1) const { return SERFIO_OrdinaltoSCInstance(s, sc, position); }
  INT Count(INT sc) const { return SERFPEEK_NumSubClasses(s, sc); }

  HDIDU s;
};

inline LONG CalculationDate() { return Day(2025, 3, 1); }

// The case header, one solve instance and the case options and rates.
inline void AddCase(Store& st, bool structured = false, bool registered = false, INT solves = 1) {
  HSCINSTANCE h = st.Add(kw::kCaseSC);
  SERFIO_PutJulian(h, kw::kCalculationDate, CalculationDate());
  SERFIO_PutBoolType(h, kw::kRegisteredFunds, registered);
  SERFIO_PutString(h, kw::kInputOverride, " ");
  for (INT n = 0; n < solves; ++n) {
    HSCINSTANCE solve = st.Add(kw::kSolveSC);
    HVector v = SERFIO_GetVector(solve, kw::kContractTable);
    VecLLSetBaseDate(v, CalculationDate());
    VecSetValP(v, CalculationDate(), 1, 0, 201.0, 0);
  }
  HSCINSTANCE o = st.Add(kw::kOptionsSC);
  SERFIO_PutBoolType(o, kw::kStructured, structured);
  st.Add(kw::kRatesSC);
}

// A contract: kind, payment mode, the amount code of its payment vector, guarantee years.
inline HSCINSTANCE AddContract(Store& st, INT kind, INT mode = 4, INT code = 2, INT guaranteeYears = 0,
                               double amount = 0.0) {
  HSCINSTANCE c = st.Add(kw::kContractSC);
  SERFIO_PutInteger(c, kw::kContractKind, kind);
  SERFIO_PutInteger(c, kw::kPaymentMode, mode);
  SERFIO_PutInteger(c, kw::kGuaranteeYears, guaranteeYears);
  SERFIO_PutJulian(c, kw::kCommencement, Day(2025, 4, 1));
  HVector v = SERFIO_GetVector(c, kw::kPayments);
  VecLLSetBaseDate(v, CalculationDate());
  VecSetValP(v, CalculationDate(), 1, 0, amount, code);
  st.Add(kw::kExtrasSC);
  return c;
}

inline HSCINSTANCE AddPerson(Store& st, INT contract, const char* name, INT age, INT sex = 1, INT second = 1) {
  HSCINSTANCE p = st.Add(kw::kPersonSC);
  SERFIO_PutInteger(p, kw::kPersonContract, contract);
  SERFIO_PutString(p, kw::kPersonName, name);
  SERFIO_PutJulian(p, kw::kBirthDate, Day(2025 - age, 1, 15));
  SERFIO_PutInteger(p, kw::kSexCode, sex);
  SERFIO_PutInteger(p, kw::kSecondPersonCode, second);
  return p;
}

// The store's error list: one code per entry.
inline std::vector<INT> ErrorCodes(HDIDU store) {
  std::vector<INT> codes;
  const WORD n = DIDU_ErrorListCount(store);
  DIDU_ErrorListReset(store);
  for (WORD i = 0; i < n; ++i) {
    LONG date;
    double a, b;
    codes.push_back(DIDU_ErrorListGetNext(store, &date, &a, &b));
  }
  return codes;
}

// ---- The engine in this test program, on a chain bound to its own export table

class EngineTest : public pln::test::EngineFixture {
 protected:
  EngineTest() : EngineFixture("plnanncalc") {}
  void SetUp() override {
    EngineFixture::SetUp();
    WriteMainIni("Rates=" + SampleRates() + "\\\nDATAPATH=" + dir_ + "/\n");
    CANDataTestAccess::Forget();
  }

  CANCalcContext& Engine(INT productCode = 1) {
    Release();
    EXPECT_NE(engine_.Make("anncalc", productCode, MOD_NO_PARENTS, 5, 6), nullptr);
    return Cx();
  }
  CANCalcContext& Cx() { return *static_cast<CANCalcContext*>(engine_.Handle()); }
  std::vector<std::string> Boxes() const { return ShownBoxes(false); }
};

}  // namespace antest
