// The test engine's projection and its results (the formulas are in TestEngine.h).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Didu.h"
#include "Vector.h"

namespace testengine {

struct Inputs {
  LONG start = VEC_NO_DATE;
  LONG end = VEC_NO_DATE;
  HVector premium = nullptr;  // not owned
  HVector withdrawal = nullptr;
  HVector death = nullptr;
  HVector interest = nullptr;
  double initial = 0;
  double charge = 0;
  double costPerMille = 0;
  double load = 0;
};

struct Year {
  LONG date;
  double premium, withdrawal, charge, interest, value, cash, death;
};

// One projection's results. It owns the vectors it hands out (items 3, 4, 8 ...) until it is destroyed.
class Result {
 public:
  Result() = default;
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  ~Result();

  INT caseNumber = 0;
  INT resultSet = 0;
  bool goal = false;
  double load = 0;  // premium load, percent
  LONG first = VEC_NO_DATE;
  LONG last = VEC_NO_DATE;
  LONG lapse = VEC_NO_DATE;  // the first anniversary with a negative value
  INT lapseYear = 0;
  double lapseValue = 0;
  LONG withdrawalTooLarge = VEC_NO_DATE;  // the first year whose withdrawal exceeds the value
  std::vector<Year> years;
  LONG userId = 0;  // of the subclass-5 instance written for it, 0 when none

  HVector vector(int item) const { return item >= 0 && item < int(vectors_.size()) ? vectors_[item] : nullptr; }
  void MakeVectors();

 private:
  std::array<HVector, 26> vectors_{};
};

// A value of a result record: kind as in kTeItems ('b' booleans in integer), 0 when there is no such item.
struct ItemValue {
  char kind = 0;
  double real = 0;
  LONG date = 0;
  INT integer = 0;
  HVector vector = nullptr;
  LPCSTR text = nullptr;
};

std::unique_ptr<Result> Project(const Inputs& in);
ItemValue Item(const Result& r, int item, LPCSTR planName);
// Writes the results into a new subclass-5 instance of the store, with the user id given.
void WriteResult(HDIDU store, Result& r, LONG userId, LPCSTR planName);

}  // namespace testengine
