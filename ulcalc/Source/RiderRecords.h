// How the projection reads the rider and benefit records of the input: their years in force, rates by year,
// and the two age-limited policy benefits.
#pragma once

#include "Context.h"

namespace NUL {

template <size_t N>
inline double At(const double (&a)[N], int i) {
  return i >= 0 && i < static_cast<int>(N) ? a[i] : 0.0;
}

// The rows of the records' zeroed work arrays the projection uses.
constexpr int kRiderNcpiReduction = 0, kRiderCommissionPremium = 1, kRiderCommissionAmount = 2;

// The last year in force: the working copy of the record's years (a death ends it early).
inline int LastYearOf(const TermRider& r) { return r.yearsLeft; }
inline int LastYearOf(const AdbBenefit& r) { return r.yearsLeft; }
inline int LastYearOf(const GibBenefit& r) { return r.yearsLeft; }
inline int LastYearOf(const WaiverRider& r) { return r.years; }
inline int LastYearOf(const CprCepRider& r) { return r.years; }
inline int LastYearOf(const CriticalIllnessBenefit& r) { return r.years; }

// The fixed rate of a waiver of sub-kind 2 ... 5 (its one rate).
inline double FixedRateOf(const WaiverRider& r) { return r.rates[1]; }

// The role code of a person (0 when there is none).
inline int RoleOf(const UlContext& cx, int person) {
  return cx.PersonTable && person >= 1 && person < kMaxPersons && person <= cx.InsuredCount
             ? cx.PersonTable->persons[person].role
             : 0;
}

inline int DeathYearOf(const UlContext& cx, int person) {
  return person >= 1 && person < kPersonRows ? cx.InsuredDeathYear[person] : 0;
}

// A policy benefit limited by age: charged (count - 1) x rate per thousand of its base while its age allows.
struct AgeLimitedTerms {
  bool on = false;
  int age = 0;
  int count = 0;
  double rate = 0.0, base = 0.0;
};

// The benefits of the joint last-to-die policy up to age 65 and 70: the joint equivalent age, the number of
// joint lives and coverage 1's issue face.
inline AgeLimitedTerms AgeLimited(const UlContext& cx, int limitAge) {
  AgeLimitedTerms t;
  t.on = limitAge == 65 ? cx.AgeLimitedBenefit65 != 0 : cx.AgeLimitedBenefit70 != 0;
  t.age = cx.CoverageIssueAge[1];
  t.count = cx.JointLifeCount;
  t.rate = limitAge == 65 ? cx.AgeLimitedRate65 : cx.AgeLimitedRate70;
  t.base = cx.ScheduledFace[1][1];
  return t;
}

inline bool AgeLimitedCharged(const AgeLimitedTerms& t, int limitAge, int y) { return t.on && y <= limitAge - t.age; }

// The NCPI factor of a record in year y: its select rates, then its rates by age, per 100,000.
template <size_t N>
inline double RecordNcpiFactor(const double (&select)[kNcpiFactors], const double (&byAge)[N], int y) {
  const int d = y - 1;
  if (d < 0) return 0.0;
  return (d < kNcpiFactors ? select[d] : At(byAge, d)) / 100000.0;
}

}  // namespace NUL
