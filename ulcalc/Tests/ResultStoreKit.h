// A keyword store over the tests' result banks: subclass 5 (results) in the base bank, the proposal record
// (256) and the summary instance (258) in the second bank, as a calculation leaves them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Context.h"
#include "Dates.h"
#include "Didu.h"
#include "Vector.h"
#include "win32/msgbox.h"

namespace kit {

inline std::string Fixture(const char* name) { return std::string(PLN_ULCALC_FIXTURES) + "/" + name; }

class ResultStore {
 public:
  explicit ResultStore(int results = 1) {
    pln::HeadlessBoxes().Clear();
    store = DIDU_Initialize(nullptr, DateToJulian(1, 1, 2024), Fixture("RESBASE.KWF").c_str());
    DIDU_LoadKeywordFile(store, Fixture("RESSUM.KWF").c_str(), 256);
    for (int i = 0; i < results; ++i) SERFIO_NewSCInstance(store, 5);
  }
  ~ResultStore() { DIDU_Terminate(store); }
  ResultStore(const ResultStore&) = delete;
  ResultStore& operator=(const ResultStore&) = delete;

  HSCINSTANCE result(int n) const { return SERFIO_OrdinaltoSCInstance(store, 5, n); }
  HSCINSTANCE summary() {
    if (SERFPEEK_NumSubClasses(store, 258) == 0) SERFIO_NewSCInstance(store, 258);
    return SERFIO_OrdinaltoSCInstance(store, 258, 1);
  }
  HSCINSTANCE input() {
    if (SERFPEEK_NumSubClasses(store, 256) == 0) SERFIO_NewSCInstance(store, 256);
    return SERFIO_OrdinaltoSCInstance(store, 256, 1);
  }
  // A year vector holding values[k] at entry k.
  static void Fill(HVector v, const std::vector<double>& values) {
    for (size_t k = 0; k < values.size(); ++k) VecLLSetValI(v, int(k), values[k]);
  }
  static std::vector<double> Values(HVector v, int n) {
    std::vector<double> out;
    for (int k = 0; k < n; ++k) out.push_back(VecLLGetValI(v, k));
    return out;
  }

  HDIDU store = nullptr;
};

// An engine context that writes into a test store: one coverage in force, result set 1, the policy date.
template <class Engine> struct ResultContext {
  ResultStore store{0};
  Engine engine;
  decltype(engine.cx)& cx = engine.cx;
  const LONG policy = DateToJulian(1, 3, 2024);

  explicit ResultContext(int lastYear) {
    engine.Policy(lastYear);
    cx.DiduStore = store.store;
    cx.PolicyDate = policy;
    cx.CoverageCount = 1;
    cx.CoverageIssueAge[1] = 35;
    cx.CoverageInForce[1] = 1;
    NUL::RebuildInForceList(cx);
  }
};

}  // namespace kit
