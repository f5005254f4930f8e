// The bounds that the value tests of the coverage, premium, account, income, goal and report fields apply,
// shared with their messages so that a message states the bounds its test applied.
#pragma once

#include <algorithm>

#include "ULValid.h"
#include "ulsym.h"
#include "ultc.h"

namespace ulvalid {

inline GULDocument* Doc(const GULValidator& v) { return v.GetDocument(); }
// A value of the document's own data manager.
inline int D(const GULValidator& v, int s) { return Doc(v) ? Doc(v)->PeekInt(s) : 0; }
inline int Mode(const GULValidator& v) { return P(v, ulsym::FormOfTheProposal); }
inline bool Single(const GULValidator& v) { return P(v, ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife; }
inline int Scenario(const GULValidator& v) { return Doc(v) ? static_cast<int>(Doc(v)->GetScenarioType()) : 0; }
inline int Ains(const GULValidator& v) { return AgeOf(v, J(v, ulsym::FirstPersonsBirthDate)); }
inline int RA(const GULValidator& v) { return P(v, ulsym::Value4391); }
inline int JEA(const GULValidator& v) { return Doc(v) ? Doc(v)->GetJointEqualAge() : 0; }
inline int JEAx(const GULValidator& v) { return Doc(v) ? Doc(v)->GetJointExpressEqualAge() : 0; }
inline bool HO(const GULValidator& v) { return ULValidRules::HeadOffice(v); }
// Age of the participant's date of birth (symbol 4159) at the effective date.
inline int Apart(const GULValidator& v) { return AgeOf(v, J(v, ulsym::BirthDate)); }

// The years from the insured's age (or the express joint equal age of a joint or multi-life express
// proposal) to age n.
inline int YearsTo(const GULValidator& v, int n) {
  if (Mode(v) == 2 && Scenario(v) != 0) return n - JEAx(v);
  return n - RA(v) - Ains(v);
}
// The last duration to age n: the years to it in express mode, else the proposal's maximum duration.
inline int LastYearTo(const GULValidator& v, int n) { return Mode(v) == 2 ? YearsTo(v, n) : P(v, ulsym::MaximumDuration); }

struct Range {
  int lo, hi;
};

// An age of the ziruruvition (premium pay-to age 4389, income from age 4380): above the insured's age (the
// express joint equal age of a joint or multi-life express proposal) and at most 105, less the rated age
// adjustment for a single life.
inline Range AgeFrom(const GULValidator& v) {
  const int max = GULDocument::m_ciMAX_VUVEDEZAVIDU;
  if (Scenario(v) == 0) return {Ains(v) + 1, max - RA(v)};
  return {(Mode(v) == 3 ? Ains(v) : JEAx(v)) + 1, max};
}

// The age the report durations count from.
inline int ReportAge(const GULValidator& v) {
  if (Single(v)) return Ains(v);
  return Mode(v) == 2 ? JEAx(v) : JEA(v);
}

// The age the cost-of-insurance switch and the RCA income ages count from.
inline int SwitchBase(const GULValidator& v) {
  if (Scenario(v) == 0) return Doc(v) ? Doc(v)->GetRatedUpAgeBaseInsured() : 0;
  return JEA(v);
}

// The first sum-insured adjustment year after the grid's last adjustment: one more than the position of the
// last year whose adjustment is not 0, 1 when no year has one.
int LastAdjustmentYear(GULValidator& v);

// The waived amount's bounds by premium frequency (false: a frequency without bounds).
inline bool WaiverBounds(int frequency, double& low, double& high) {
  static const double kHigh[] = {18000.0, 9000.0, 4500.0, 1500.0};
  if (frequency < 1 || frequency > 4) return false;
  high = kHigh[frequency - 1];
  low = high / 10.0;
  return true;
}

// The upper bound of a rating's duration by the rated coverage code.
int RatingLimit(GULValidator& v);

// A sum-insured minimum: 50,000 for the young (17 and under), the old (60 and over) and product type 12, else
// the product's minimum.
inline double SumMinimum(const GULValidator& v, bool young) {
  return young || D(v, ulsym::ProductType) == 12 ? 50000.0 : v.GetMinSumInsured();
}
inline bool OutsideMiddleAges(int age) { return age <= 17 || age > 59; }

// The goal of a goal symbol (1 to 4), its type and bounds.
int GoalType(const GULValidator& v, int goal);
Range GoalAge(const GULValidator& v, int goal);
Range GoalYear(const GULValidator& v, int goal);

// The most term investment accounts a proposal may fund.
inline constexpr int kMaxTermAccounts = 10;

}  // namespace ulvalid
