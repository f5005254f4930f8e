// Fixtures of the goal-seek solver's tests: a keyword bank with the solver's subclasses and keywords, a store on
// it with helpers to fill cases, and coded annual vectors.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "DiduFixture.h"
#include "SolverHandle.h"
#include "VectorTestKit.h"

namespace solverfix {

using fixture::Real;
using fixture::I16;
using fixture::I32;
using vectest::J;

constexpr int kCase = 4, kResult = 5, kResultSet = 7, kProgress = 8, kAmount = 10;
constexpr int kLastKeyword = 290;

// The solver's keywords by number: subclass and datatype. Every other number up to kLastKeyword is a spare
// integer of subclass 1.
inline const std::map<int, std::pair<int, int>>& Keywords() {
  static const std::map<int, std::pair<int, int>> kw = [] {
    std::map<int, std::pair<int, int>> m;
    auto put = [&](int sc, int type, std::initializer_list<int> numbers) {
      for (int n : numbers) m[n] = {sc, type};
    };
    put(kCase, DIDU_DT_INTEGER, {101, 103, 109, 117, 131, 189, 190, 218, 288});
    put(kCase, DIDU_DT_VECTOR, {108, 113, 114, 116, 164, 165, 166, 167, 182, 183, 184, 185, 197, 208});
    put(kCase, DIDU_DT_JULIAN, {126, 132, 133, 153, 180, 181, 206});
    put(kCase, DIDU_DT_REALNUM, {158, 178, 285});
    put(kCase, DIDU_DT_BOOLTYPE, {257, 286, 287});
    put(kResult, DIDU_DT_VECTOR, {102, 194, 204, 209, 214, 233, 234, 235, 239, 245, 246});
    put(kResult, DIDU_DT_JULIAN, {105, 106, 201});
    put(kResult, DIDU_DT_REALNUM, {141, 168, 169, 177, 179, 202, 273});
    put(kResult, DIDU_DT_BOOLTYPE, {138, 154, 207, 248});
    put(kResultSet, DIDU_DT_VECTOR, {121, 122, 136, 137, 148, 149, 170});
    put(kProgress, DIDU_DT_REALNUM, {260, 261, 262, 265, 266});
    put(kProgress, DIDU_DT_BOOLTYPE, {263, 264});
    put(kProgress, DIDU_DT_INTEGER, {267, 271});
    put(kAmount, DIDU_DT_REALNUM, {274});
    return m;
  }();
  return kw;
}

inline fixture::Bank SolverBank() {
  fixture::Bank b;
  b.subclasses = {{"Spare1", 0}, {"Spare2", 0}, {"Spare3", 0}, {"Case", 0}, {"Result", 0},
                  {"Spare6", 0}, {"ResultSet", 0}, {"Progress", 0}, {"Spare9", 0}, {"Amount", 0}};
  for (int n = 101; n <= kLastKeyword; ++n) {
    auto it = Keywords().find(n);
    const int sc = it == Keywords().end() ? 1 : it->second.first;
    const int type = it == Keywords().end() ? DIDU_DT_INTEGER : it->second.second;
    std::vector<uint8_t> area;
    switch (type) {
      case DIDU_DT_VECTOR: area = fixture::Vec(3, 0.0, 32767); break;  // made when first read, no codes
      case DIDU_DT_REALNUM: area = Real(0.0); break;
      case DIDU_DT_JULIAN: area = I32(static_cast<int32_t>(0x80000000u)); break;
      default: area = I16(0); break;
    }
    b.keywords.push_back({uint16_t(sc), uint8_t(type), "K" + std::to_string(n), area});
  }
  return b;
}

// An annual periodic vector from base with one element per value, with codes when codes are given.
inline HVector Annual(LONG base, const std::vector<double>& values, const std::vector<int>& codes = {}) {
  const int n = static_cast<int>(values.size());
  HVector v = VecLLAlloc(VEC_PERIODIC, 1, n > 0 ? n : 1, n > 0 ? values[0] : 0.0, base, 0, 0, 2, 0, 2, 0,
                         codes.empty() ? 0 : 1, nullptr, 0);
  for (int i = 0; i < n; ++i) VecLLSetValI(v, i, values[i]);
  for (int i = 0; i < static_cast<int>(codes.size()); ++i) VecLLSetCodeI(v, i, codes[i]);
  return v;
}

// Makes the handle ready to solve a slot of the case at position 1, as the solve driver would: its case block,
// its solve list and the slot's record as the current one, goal trials on.
inline void PrepareSlotSolve(HVAVEVI h, HSCINSTANCE caseInstance, INT slot) {
  h->caseInstance = caseInstance;
  h->caseOrdinal = 1;
  h->caseBlock = TrialBlockBuild(h->store, 1);
  BuildGoalRules(h);
  BuildFillInRules(h);
  ASSERT_EQ(FindRecordBySlot(h->solveList, slot, &h->currentSolve), 1);
  h->goalTrial = 1;
  h->slot1 = slot == 1;
}

// A store on the solver bank; vectors put into it through Put stay the test's and are freed after the store.
class SolverStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("RAREVED.KWF", fixture::Image(SolverBank()));
    store_ = DIDU_Initialize(nullptr, J(1, 1, 2020), (dir_.path() + "/").c_str());
    ASSERT_NE(store_, nullptr);
    fixture::Boxes();
  }
  void TearDown() override {
    DIDU_Terminate(store_);
    for (HVector v : vectors_) VecDestroy(v);
  }

  HSCINSTANCE New(int sc) { return SERFIO_NewSCInstance(store_, sc); }
  HSCINSTANCE At(int sc, int position) { return SERFIO_OrdinaltoSCInstance(store_, sc, position); }
  // Keeps the vector for freeing at the end and puts it into the instance.
  HVector Put(HSCINSTANCE instance, int kw, HVector v) {
    vectors_.push_back(v);
    SERFIO_PutVector(instance, kw, v);
    return v;
  }
  HVector Keep(HVector v) {
    vectors_.push_back(v);
    return v;
  }
  // A case instance with the dates of a ten-year projection from 1 January 2020.
  HSCINSTANCE NewCase() {
    HSCINSTANCE c = New(kCase);
    SERFIO_PutJulian(c, 180, J(1, 1, 2020));
    SERFIO_PutJulian(c, 181, J(1, 1, 2040));
    SERFIO_PutJulian(c, 132, J(1, 1, 2021));
    SERFIO_PutJulian(c, 133, J(1, 1, 2030));
    return c;
  }

  fixture::Folder dir_;
  HDIDU store_ = nullptr;
  std::vector<HVector> vectors_;
};

}  // namespace solverfix
