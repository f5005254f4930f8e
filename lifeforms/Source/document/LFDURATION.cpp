// Rating and rider durations: a critical-illness rider, a term rider's rating or an extra rating of the base
// coverage never lasts longer than the coverage it belongs to, and the premium and CAF deposit periods stay
// inside the plan.
#include <climits>
#include <vector>

#include "DMemRecSet.h"
#include "DSymTable.h"
#include "LFDOCUM.h"
#include "LFWalk.h"
#include "lfsym.h"

namespace {

bool Flag(DDataManager* rec, int id) { return rec->PeekInt(id) != 0; }
constexpr long kBaseCoverage = 101;

// A critical-illness rider's duration rule: its flag, the age it ends at, its duration field, whether an entered
// duration within the limit is kept (else it is always the limit), its rating, and whether the limit counts from
// the joint rider age of the document.
struct CIDuration {
  int flag, endAge, duration;
  bool keep;
  long rating;
  bool joint;
};
constexpr CIDuration kCIDurations[] = {
    {lfsym::CI10Enhanced, 75, lfsym::CI10EnhancedDuration, true, 112, false},
    {lfsym::Ci10, 75, lfsym::CI10Duration, true, 121, false},
    {lfsym::CI10WithoutASeries, 75, lfsym::CI10WithoutASeriesDuration, true, 127, false},
    {lfsym::CriticalIllnessRider13, 75, lfsym::CriticalIllnessRider13Duration, true, 136, false},
    {lfsym::CriticalIllnessRider21, 75, lfsym::CriticalIllnessRider21Duration, true, 137, false},
    {lfsym::CI65Enhanced, 65, lfsym::CI65EnhancedDuration, false, 138, false},
    {lfsym::Ci65, 65, lfsym::CI65Duration, false, 139, false},
    {lfsym::JointCI65Enhanced, 65, lfsym::JointCI65EnhancedDuration, false, 148, true},
    {lfsym::JointCI65, 65, lfsym::JointCI65Duration, false, 149, true},
    {lfsym::CI75Enhanced, 75, lfsym::CI75EnhancedDuration, false, 113, false},
    {lfsym::Ci75, 75, lfsym::CI75Duration, false, 122, false},
    {lfsym::CI75WithoutASeries, 75, lfsym::CI75WithoutASeriesDuration, false, 128, false},
    {lfsym::CriticalIllnessRider17, 75, lfsym::CriticalIllnessRider17Duration, false, 114, false},
    {lfsym::CI100Enhanced, 100, lfsym::CI100EnhancedDuration, false, 115, false},
    {lfsym::Ci100, 100, lfsym::CI100Duration, false, 123, false},
    {lfsym::CI100WithoutASeries, 100, lfsym::CI100WithoutASeriesDuration, false, 129, false},
    {lfsym::CI100AccessRiderEnhanced, 100, lfsym::CI100AccessRiderEnhancedDuration, false, 144, false},
    {lfsym::CI100AccessRider, 100, lfsym::CI100AccessRiderDuration, false, 145, false},
};

// Lowers an int field of the rating to the limit when above it; true when lowered.
bool Lower(DDataManager* rating, int id, int limit) {
  if (rating->PeekInt(id) <= limit) return false;
  rating->PokeInt(id, limit);
  return true;
}

}  // namespace

// The base coverage's term caps the riders; without a base insured there is no base term and no cap (a cap of 0
// would end every rider at once).
int GLFDocument::BaseTerm() {
  return BaseInsuredHasBeenEstablished() ? PlanMaturityAge() - nBaseInsuredAge() : INT_MAX;
}

void GLFDocument::UpdateCIRatingDuration(DRecSet* participants, DMemRecSet* ratings, int* changed, int maximum) {
  if (!participants) return;
  const int age = participants->PeekInt(lfsym::AgeNearestBirthday);
  for (const CIDuration& ci : kCIDurations) {
    if (!Flag(participants, ci.flag)) continue;
    int limit = ci.endAge - (ci.joint ? PeekInt(lfsym::JointCriticalIllnessAge) : age);
    if (limit > maximum) limit = maximum;
    // A negative limit (an age past the rider's end) gives no duration at all.
    if (limit < 0) limit = 0;
    int duration = participants->PeekInt(ci.duration);
    if (!ci.keep || duration > limit || duration <= 0) {
      duration = limit;
      participants->PokeInt(ci.duration, limit);
      participants->Flush();
    }
    if (ratings && ratings->Goto(ci.rating) && ratings->Valid() &&
        Lower(ratings, lfsym::TemporaryFlatExtraDuration, duration)) {
      ratings->Flush();
      if (changed) *changed = 1;
    }
  }
}

void GLFDocument::UpdateCIDurations() { UpdateRatingDurations(nullptr); }

void GLFDocument::UpdateRatingDuration(long id) { UpdateRatingDurations(&id); }

void GLFDocument::UpdateRatingDurations(const long* id) {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  const int baseTerm = BaseTerm();
  const int maturity = PlanMaturityAge();
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  // The participants' ids first: a flush inside the walk must not move it.
  std::vector<long> ids;
  LFWalk(p, [&] {
    ids.push_back(p->GetIndex());
    return true;
  });
  for (long pid : ids) {
    if (!p->Goto(pid)) continue;
    int changed = 0;
    // A block that does not read whole is not written back.
    const bool read = ReadRatings(p, ratings);
    if (id && *id == pid && read) {
      const int age = p->PeekInt(lfsym::AgeNearestBirthday);
      const int planTerm = maturity - age;
      if (ratings.Goto(kBaseCoverage) && ratings.Valid()) {
        bool base = Lower(&ratings, lfsym::TemporaryFlatExtraDuration, planTerm);
        base = Lower(&ratings, lfsym::PercentageRating2Duration, planTerm) || base;
        if (age < 18 && Flag(&ratings, lfsym::RatedAgeAdjustment)) {
          ratings.PokeInt(lfsym::RatedAgeAdjustment, 0);
          ratings.PokeInt(lfsym::RatedAgeAdjustmentInYears, 0);
          base = true;
        }
        if (base) {
          ratings.Flush();
          changed = 1;
        }
      }
      const struct {
        int flag;
        long rating;
        int limit;
        bool second;
      } terms[] = {{lfsym::Term20, 107, p->PeekInt(lfsym::Term20Duration), true},
                   {lfsym::Term10, 108, p->PeekInt(lfsym::Term10Duration), true},
                   {lfsym::LevelTermTo65Rider, 109, 65 - age, false}};
      for (const auto& t : terms) {
        if (!Flag(p, t.flag) || !ratings.Goto(t.rating) || !ratings.Valid()) continue;
        bool lowered = Lower(&ratings, lfsym::TemporaryFlatExtraDuration, t.limit);
        if (t.second) lowered = Lower(&ratings, lfsym::PercentageRating2Duration, t.limit) || lowered;
        if (lowered) {
          ratings.Flush();
          changed = 1;
        }
      }
    }
    UpdateCIRatingDuration(p, read ? &ratings : nullptr, &changed, baseTerm);
    if (changed) WriteRatings(p, ratings);
    p->Flush();
  }
}

void GLFDocument::UpdateDuration() {
  if (PeekInt(lfsym::BaseInsured) == 0) return;
  const int age = AgeAtEffective(PeekJulian(lfsym::DateOfBirth));
  const int term = PlanMaturityAge() - InsAge();
  const int rated = GetRatedAgeAdjBaseInsured();
  const int cap = PlanMaturityAge() - rated;
  // Clamps the value of id to the limit, or raises it to the lower bound when it is below it.
  const auto clamp = [&](int id, int limit, bool raise, int lower) {
    const int v = PeekInt(id);
    if (v > limit) PokeInt(id, limit);
    else if (raise && v < lower) PokeInt(id, lower);
  };
  if (PeekInt(lfsym::PlanOption) == 103) {
    const int v = PeekInt(lfsym::ProposalField16287);
    if (v > term && v != 100) PokeInt(lfsym::ProposalField16287, term);
  }
  if (PeekInt(lfsym::CAFDepositEveryYear) != 0 && PeekInt(lfsym::ProposalField16265) != 1) {
    const bool years = PeekInt(lfsym::ReportOption2) != 0;
    clamp(lfsym::ProposalField16269, years ? term - 1 : 99 - rated, !years, age + 1);
  }
  if (PeekInt(lfsym::CAFDepositChosen) != 0) {
    const int option = PeekInt(lfsym::DepositOption);
    if (option != 3 && option != 4) {
      const bool years = PeekInt(lfsym::CAFDepositYearsCountedFromIssue) != 0;
      clamp(lfsym::CAFDepositYears, years ? term : cap, !years, age + 1);
      const int v = PeekInt(lfsym::ProposalField16175);
      if (v != 100 && v > term) PokeInt(lfsym::ProposalField16175, term);
    }
  }
  if (PeekInt(lfsym::CAFDepositOption3) != 0) {
    const bool yearsPaid = PeekInt(lfsym::CAFDepositYearsCountedFromIssue) != 0;
    const bool startYears = PeekInt(lfsym::CAFDepositStartCountedFromIssue) != 0;
    const int paid = PeekInt(lfsym::CAFDepositYears);
    // The end of the payments in the start's own mode, then the start in the end's.
    int lower = startYears ? (yearsPaid ? paid : paid - age) : (yearsPaid ? age + paid : paid);
    clamp(lfsym::CAFDepositOption5, startYears ? term : cap, true, lower);
    const bool endYears = PeekInt(lfsym::CAFDepositEndCountedFromIssue) != 0;
    const int start = PeekInt(lfsym::CAFDepositOption5);
    lower = endYears ? (startYears ? start : start - age) : (PeekInt(lfsym::CAFDepositOption8) != 0 ? start : age + start);
    clamp(lfsym::CAFDepositOption6, endYears ? term : cap, true, lower);
  }
}

void GLFDocument::DeletePercentExtraRating() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  LFWalk(p, [&] {
    if (!Flag(p, lfsym::BaseInsured) || !ReadRatings(p, ratings)) return true;
    if (ratings.Goto(kBaseCoverage) && ratings.Valid()) {
      ratings.Delete();
      WriteRatings(p, ratings);
      p->Flush();
    }
    return true;
  });
}
