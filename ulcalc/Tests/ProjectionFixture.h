// A small engine context for the projection tests, without the engine around it: coverages with their rates,
// side funds and investment funds, riders, the work area, the row pool, the IRR accumulator and the tax layers.
#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ANNLOOP.h"
#include "TaxLayers.h"
#include "sharedcore/IRR.h"

namespace projtest {

using namespace NUL;

struct Engine {
  std::unique_ptr<UlContext> owned{new UlContext()};
  UlContext& cx = *owned;
  std::unique_ptr<UlWorkArea> work{new UlWorkArea()};
  std::unique_ptr<PersonTableBlock> persons{new PersonTableBlock()};
  RowPool pool;
  CIRR irr;
  HTAXLAYERS tax = ZT_LAWC_Initialize(0);
  std::vector<std::unique_ptr<FundSlot>> slots;
  std::vector<std::unique_ptr<TermRider>> terms;
  std::vector<std::unique_ptr<WaiverRider>> waivers;
  std::vector<std::unique_ptr<CriticalIllnessBenefit>> illnesses;

  Engine() {
    cx.Work = work.get();
    cx.PersonTable = persons.get();
    cx.Rows = &pool;
    cx.IrrAccumulator = &irr;
    cx.TaxLayers = tax;
  }
  ~Engine() {
    for (void* row : pool.owned) std::free(row);
    ZT_LAWC_Terminate(tax);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // A fund slot with a level yearly rate.
  FundSlot& AddFund(int code, double allocation, double yearRate) {
    slots.push_back(std::make_unique<FundSlot>());
    FundSlot& s = *slots.back();
    s.FundCode = code;
    s.FundAllocation = allocation;
    s.FundRate1 = s.FundRate2 = yearRate;
    s.FundYears = 120;
    for (int t = 1; t < kYears; ++t) {
      s.FundYearRate[t] = yearRate;
      s.FundMonthRate[t] = std::pow(1.0 + yearRate, 1.0 / 12.0) - 1.0;
    }
    cx.FundSlots[cx.FundSlotCount++] = &s;
    return s;
  }

  // Side slots 0 and 1 and the given investment funds (code, allocation, rate).
  void Funds(double sideRate, std::initializer_list<std::pair<double, double>> funds) {
    AddFund(0, 0.0, sideRate);
    AddFund(0, 0.0, sideRate);
    int code = 1;
    for (auto [allocation, rate] : funds) AddFund(code++, allocation, rate);
  }

  TermRider& AddTermRider() {
    terms.push_back(std::unique_ptr<TermRider>(new TermRider()));
    cx.TermRiders[++cx.TermCount] = terms.back().get();
    return *terms.back();
  }

  WaiverRider& AddWaiver() {
    waivers.push_back(std::unique_ptr<WaiverRider>(new WaiverRider()));
    cx.WaiverRiders[++cx.WaiverCount] = waivers.back().get();
    return *waivers.back();
  }

  CriticalIllnessBenefit& AddIllness() {
    illnesses.push_back(std::unique_ptr<CriticalIllnessBenefit>(new CriticalIllnessBenefit()));
    cx.CriticalIllnessBenefits[++cx.CriticalIllnessCount] = illnesses.back().get();
    return *illnesses.back();
  }

  // Coverage c with its issue age, face, rate kind and a level rate per thousand in every band and position.
  void Coverage(int c, int issueAge, double face, int kind, double ratePerThousand) {
    cx.CoverageCount = std::max(cx.CoverageCount, c);
    cx.CoverageIssueAge[c] = cx.InsuredAge[c] = issueAge;
    cx.CoverageRateKind[c] = kind;
    cx.SexKey[c] = 1;
    cx.SmokerKey[c] = 1;
    cx.ClassKey[c] = 2;
    cx.ScheduledFace[c][1] = cx.RequestedFace[c][1] = face;
    cx.InsuredCount = std::max(cx.InsuredCount, c);
    cx.PersonTable->persons[c].role = c == 1 ? 101 : 102;
    if (c > 1) cx.PersonTable->persons[c].coverage = c;
    for (int k = 1; k <= 3; ++k)
      for (int p = 1; p < kRatePositions; ++p)
        cx.CoverageRate[c][k][p] = cx.LevelRate[c][k][p] = cx.AdultRate[c][k][p] = cx.YrtRate[c][k][p] =
            ratePerThousand;
  }

  // A plain policy: maturity 100, annual premiums, rates and factors of 1, no premium limit, result set 1.
  void Policy(int lastYear) {
    cx.MaturityAge = 100;
    cx.DesignatedCoverage = 1;
    cx.SingleLife = 1;
    cx.LastYear = lastYear;
    cx.ResultSet = 1;
    cx.PremiumModeCount = 1;
    cx.PaymentMonth[1] = 1;
    cx.NetLoadFactor = 1.0;
    for (int a = 0; a <= 100; ++a) cx.ST_Factors[a] = cx.BT_Factors[a] = 1.0;
    for (int y = 0; y < kYears; ++y) cx.DeathBenefitOption[y] = 1;
    cx.LapseYear = cx.ProgramLapseYear = lastYear + 1;
    cx.FirstLapseYear = 101;
    cx.ProjectionEndYear = 100;
    cx.InsuredCount = std::max(cx.InsuredCount, 1);
    cx.PersonTable->persons[1].role = 101;
    cx.PrimaryPerson = 1;
  }

  // Runs years 1 ... upTo the way the plain driver does (stops after a lapse unless negatives are allowed).
  void Project(int upTo) {
    cx.Lapsed = 0;
    for (int y = 1; y <= upTo && y <= cx.LastYear; ++y) {
      cx.CurrentYear = y;
      CalcPolicyYear(cx, y);
      if (cx.Lapsed && !cx.AllowNegativeValues && !cx.KeepProjecting) break;
    }
  }
};

// A premium limit that never binds.
inline void NoPremiumLimit(UlContext& cx, int y) { cx.PremiumLimitOfYear[y] = 1e12; }

}  // namespace projtest
