// The tax-layer context and its coverage records.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <vector>

#include "TaxLayers.h"

namespace pln::taxlayers {

constexpr int kYears = 101;  // policy years 0-100
using YearArray = std::array<double, kYears>;

inline bool InYears(int year) { return year >= 0 && year < kYears; }

struct Coverage {
  YearArray base{};      // layers by the year each starts
  YearArray baseAlt{};   // the same, alternative set
  YearArray added{};     // layers of the second set
  YearArray addedAlt{};  // the same, alternative set
  int currentYear = 0;   // the year new layers join
  bool hasAdded = false;
  YearArray factors{};       // exempt factors per 1000, years 1 to n
  YearArray addedFactors{};  // the same for the second set
  const double* ncpi = nullptr;
  const double* ncpiAfterSwitch = nullptr;
  int switchAge = 0;
  int id = 0;
  int issueAge = 0;
  int startYear = 0;
  int testType = 0;
};

}  // namespace pln::taxlayers

struct tagTaxSnapshot {
  std::vector<pln::taxlayers::Coverage> coverages;
  double acb = 0.0;
  double setBack = 0.0;
};

struct tagTaxLayers {
  double acb = 0.0;
  double setBack = 0.08;
  INT value = 0;
  std::vector<pln::taxlayers::Coverage> coverages;
  std::list<std::unique_ptr<tagTaxSnapshot>> snapshots;
};
