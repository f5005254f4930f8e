// One trial of the goal-seek solver: its inputs read into the engine state, the year loop once or twice, and the
// trial's results.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "Dates.h"
#include "Engine.h"

namespace NLC {

namespace {

// The year loop from the current year: stops after the last trial year, or after the lapse year when the free
// pass flag is clear (a lapse lowers it while the loop runs).
template <class Step> void YearLoop(EngineState& s, Step step) {
  for (int y = s.currentYear; y < kYears; ++y) {
    s.currentYear = y;
    step(s, y);
    if (y >= s.lastTrialYear) break;
    if (!s.freePass && y >= s.lapseYear) break;
  }
}

void ReadYear(HVector v, LONG start, int y, double& value, INT& code) {
  value = kNoValue;
  code = -1;
  if (v) VecGetValCodeP(v, start, 1, y - 1, &value, &code);
}

}  // namespace

void ReadTrialInputs(EngineState& s, const TrialBlock& block) {
  const int n = s.yearCount;
  const LONG start = block.startDate;
  TrialWork& t = *s.trialBlock;
  // No error is listed on free passes; the values are set all the same.
  auto error = [&](int number, double a, double b, int years) {
    if (!s.freePass && s.didu) DIDU_AddToErrorList(s.didu, number, AdjustJulianByModPeriods(start, years, 1), a, b);
  };

  s.freePass = block.goalMode != 0;
  s.scenario = block.resultSet;
  s.scenarioOne = s.scenario == 1;
  const LONG periods = CalcModPeriodsBetweenJulians(block.endDate, start, 1);
  s.lastTrialYear = static_cast<int>(std::max<LONG>(1, std::min<LONG>(periods, n - 1)));

  t.cafExhausted = 0;
  s.exemptBlock->exemptFailed = 0;
  s.exemptBlock->exemptFlag = 1;
  s.offsetStartYear = n;
  switch (s.paymentModeCode) {
    case 1: s.paymentsPerYear = 1; break;
    case 2: s.paymentsPerYear = 2; break;
    case 3: s.paymentsPerYear = 12; break;
    case 4: s.paymentsPerYear = 4; break;
    default: break;
  }

  // Face amounts: one value serves every year.
  HVector faces = block.object8;
  const bool oneValue = VecLLGetPhyCountUsed(faces) <= 1;
  double value = 0;
  INT code = 0;
  for (int y = 1; y <= s.lastTrialYear; ++y) {
    if (y == 1 || !oneValue) ReadYear(faces, start, y, value, code);
    if (code == 0 || code == 7) {
      if (y == 1) {
        double face = value;
        if (!s.specialTerms && s.productCode != 18 && face < s.minFace) {
          error(2112, face, s.minFace, 1);
          face = s.minFace;
        }
        if (!s.specialTerms && !WholeLife(s.productCode) && face > s.maxFace) {
          error(2113, face, s.maxFace, 1);
          face = s.maxFace;
        }
        s.rawFirstFace = face;
        s.face[0] = s.face[1] = face;
        s.levelFace[0] = face;
      } else {
        s.face[y] = !s.freePass ? std::min(value, s.rawFirstFace) : value;
      }
    } else {
      s.face[y] = 100000.0;
      if (y == 1) s.rawFirstFace = s.face[0] = 100000.0, s.levelFace[0] = 100000.0;
      error(2109, kNoValue, 100000.0, y);
    }
  }

  // Premium indicator.
  bool offsetFixed = false;
  for (int y = 1; y <= s.lastTrialYear; ++y) {
    ReadYear(block.object0, start, y, value, code);
    if (code == 0) {
      s.premiumIndicator[y] = value;
    } else {
      s.premiumIndicator[y] = 0;
      if (code != 10) error(2108, kNoValue, kNoValue, y - 1);
    }
    if (s.solveRequested && !offsetFixed && value <= 0.001 && code != 10) {
      offsetFixed = true;
      if (t.depositKind == 3) {
        s.offsetStartYear = y;
        s.lastDepositYear = y - 1;
      } else {
        s.offsetStartYear = n;
      }
    }
  }

  if (!s.solveRequested) {
    // Without a solve the trial reads no deposits or interest of its own: none is left from an earlier
    // calculation on this engine.
    std::fill(std::begin(s.grossDeposit), std::end(s.grossDeposit), 0.0);
    std::fill(std::begin(t.interest), std::end(t.interest), 0.0);
  } else {
    bool lastFixed = false;
    for (int y = 1; y <= s.lastTrialYear; ++y) {
      ReadYear(block.object1, start, y, value, code);
      if (!s.freePass && t.depositKind == 1 && !lastFixed && code == 0 && value <= 0.01) {
        s.lastDepositYear = y - 1;
        lastFixed = true;
      }
      s.grossDeposit[y] = (!lastFixed || y <= s.lastDepositYear) && code == 0 ? value * s.paymentsPerYear : 0;
    }
    for (int y = 1; y <= s.lastTrialYear; ++y) {
      ReadYear(block.object11, start, y, value, code);
      t.interest[y] = value == kNoValue ? 0 : value * 0.01;
    }
  }
  LoadTrialRates(s);
}

INT CalcTrial(EngineState& s, const TrialBlock& block) {
  TrialWork& t = *s.trialBlock;
  const int n = s.yearCount;
  s.currentYear = 1;
  ReadTrialInputs(s, block);
  s.lapse = 0;
  s.lapseYear = n;
  StartExemptLayers(s);
  if (!s.freePass && t.withdrawalsPresent) {
    t.planWithdrawals = 1;
    t.pvFutureDraws = 0;
  } else {
    t.planWithdrawals = 0;
  }
  s.currentYear = 1;
  YearLoop(s, ProjectTrialYear);
  if (t.withdrawalsPresent && !s.scenarioOne && !t.planWithdrawals) {
    t.planWithdrawals = 1;
    t.pvFutureDraws = 0;
    const int k0 = t.depositKind == 3 ? s.lastDepositYear : t.firstWithdrawalYear;
    double x = 1;
    for (int k = std::max(k0, 0); k <= n - 2 && k + 1 < kYears; ++k) {
      t.pvFutureDraws += t.drawnFromCAF[k + 1] / x;
      x *= 1 + t.interest[k + 1];
    }
    ReleaseExemptLayers(s);
    StartExemptLayers(s);
    s.currentYear = 1;
    YearLoop(s, ProjectTrialYear);
  }
  s.currentYear = 1;
  YearLoop(s, WriteTrialYear);
  if (s.lapse) s.lapseSeen = 1;
  TrialRateOfReturn(s);
  CloseTrialResults(s);
  ReleaseExemptLayers(s);
  s.trialEndDate = AdjustJulianByModPeriods(s.startDate, s.lastTrialYear, 1);
  return 0;
}

}  // namespace NLC
