// Rider availability of the universal-life document: by participant kind and for a participant of the
// proposal.
#include <cstddef>

#include "Dates.h"
#include "DSymTable.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Used negated as a minimum age, so -1000 means that a rule has no lower age bound.
constexpr int kNoLimit = 1000;

// Who may have a rider by kind.
enum class Kinds { kAny, kInsured, kOtherInsured, kNotPrimaryOwner };

struct KindRule {
  int rider;
  Kinds kinds;
  int minAge, maxAge;
};

// A rider listed here is decided by its rule alone; the switch in RiderAvailable sees only riders
// missing from this table. Both age bounds are inclusive.
constexpr KindRule kKindRules[] = {
    {6, Kinds::kOtherInsured, -kNoLimit, 17}, {7, Kinds::kOtherInsured, -kNoLimit, 17},
    {13, Kinds::kAny, 18, 55},                {16, Kinds::kInsured, 18, 64},
    {20, Kinds::kInsured, 18, 64},            {23, Kinds::kInsured, 18, 64},
    {17, Kinds::kInsured, 18, 65},            {18, Kinds::kInsured, 18, 65},
    {19, Kinds::kInsured, 18, 65},            {21, Kinds::kInsured, 18, 65},
    {22, Kinds::kInsured, 18, 65},            {24, Kinds::kInsured, 18, 65},
    {25, Kinds::kInsured, 18, 65},            {26, Kinds::kNotPrimaryOwner, -kNoLimit, 17},
    {28, Kinds::kInsured, 18, 54},            {29, Kinds::kInsured, 18, 54},
    {30, Kinds::kInsured, 18, 54},            {31, Kinds::kInsured, 18, 54}};

// What a participant needs for a rider beyond its age.
enum class Needs { kNothing, kInsured, kTermOrCovered };

struct ParticipantRule {
  int rider;
  int minAge, maxAge;
  Needs needs;
};

// The participant counterpart of kKindRules. The two tables repeat the age ranges of many riders,
// such as 18 to 64 for rider 16, so a change to a range usually concerns both.
constexpr ParticipantRule kParticipantRules[] = {
    {4, 18, 65, Needs::kNothing},       {5, 18, 70, Needs::kNothing},        {10, -kNoLimit, 65, Needs::kTermOrCovered},
    {16, 18, 64, Needs::kInsured},      {20, 18, 64, Needs::kInsured},       {23, 18, 64, Needs::kInsured},
    {17, 18, 65, Needs::kInsured},      {18, 18, 65, Needs::kInsured},       {19, 18, 65, Needs::kInsured},
    {21, 18, 65, Needs::kInsured},      {22, 18, 65, Needs::kInsured},       {24, 18, 65, Needs::kInsured},
    {25, 18, 65, Needs::kInsured},      {26, -kNoLimit, 17, Needs::kInsured}, {28, 18, 54, Needs::kInsured},
    {29, 18, 54, Needs::kInsured},      {30, 18, 54, Needs::kInsured},       {31, 18, 54, Needs::kInsured}};

// Enhanced-waiver age bands by option 1 to 4.
constexpr int kBandTop[5] = {0, 44, 54, 50, 40};

// The option is tested first because it indexes kBandTop. At age 45, options 2 and 3 fit, with
// tops 54 and 50, while options 1 and 4 end at 44 and 40.
bool InBand(int option, int age) { return option >= 1 && option <= 4 && age >= 18 && age <= kBandTop[option]; }

// Works on either rule table, since both rule types have a rider member. The pointer leads into
// the constant table, and null means that the rider has no rule there.
template <class Rule, std::size_t N>
const Rule* FindRule(const Rule (&rules)[N], int rider) {
  for (const Rule& rule : rules)
    if (rule.rider == rider) return &rule;
  return nullptr;
}

}  // namespace

// Answers from the kind and birth dates passed in, without reading a participant record, which
// suits a person not yet in the set. Riders with neither a table rule nor a case are refused.
bool GULDocument::RiderAvailable(WhichRider rider, WhichKind kind, bool first, long birth, long secondBirth,
                                 bool second, int) {
  if (kind == kCompany) return false;
  const int a = AgeAtEffective(birth);
  const auto between = [a](int low, int high) { return a >= low && a <= high; };
  if (const KindRule* rule = FindRule(kKindRules, rider)) {
    switch (rule->kinds) {
      case Kinds::kAny: break;
      case Kinds::kInsured:
        if (kind != kBaseInsured && kind != kOtherInsured) return false;
        break;
      case Kinds::kOtherInsured:
        if (kind != kOtherInsured) return false;
        break;
      case Kinds::kNotPrimaryOwner:
        if (kind == kPrimaryOwner) return false;
        break;
    }
    return between(rule->minAge, rule->maxAge);
  }
  switch (rider) {
    case kPayorWaiverRider:
      if (GetScenarioType() != kSingleLife) return false;
      if (kind == kBaseInsured) return between(18, 55);
      // Someone other than the base insured must be the first, be 18 to 55, and have a second
      // person of at most 17. An existing payor waiver blocks the rider unless second is set.
      return first && between(18, 55) && AgeAtEffective(secondBirth) <= 17 && (!PayorWaiverExists() || second);
    case kPayorBenefit: return (kind == kBaseInsured || first) && between(18, 55);
    case kMultiLifeBenefit: return GetScenarioType() == kMultiLife;
    case kCIChildren: {
      if (a < 18 || kind == kPrimaryOwner) return false;
      // The critical-illness flags are read from the document here, while the participant overload
      // reads them from the participant's own record.
      for (int flag : ulwalk::kCIFlags)
        if (PeekInt(flag)) return true;
      return false;
    }
    default: return false;
  }
}

// Answers for a stored participant, with a negative id standing for the edited one. It leaves the
// set on that participant, and for kEnhancedWaiver it can also write to the record, so it is not a
// pure query.
int GULDocument::RiderAvailable(WhichRider rider, int id, int baseAge) {
  DRecSet* p = Indivs();
  if (!p) return 0;
  const long target = id < 0 ? PeekLong(ulsym::ParticipantEdited) : id;
  if (!p->Goto(target) || !p->Valid()) return 0;

  const int a = AgeAtEffective(p->PeekJulian(ulsym::BirthDate));
  const bool base = p->PeekInt(ulsym::BaseInsured) != 0;
  const bool multi = PeekInt(ulsym::MultipleLumivest) != 0;
  // The multiple coverage counts only while the document has MultipleLumivest on; a flag left on
  // the participant alone is not enough.
  const bool covered = base || (p->PeekInt(ulsym::MultipleCoverage) != 0 && multi);
  const bool insured = base || p->PeekInt(ulsym::OtherInsured) != 0;
  const bool owner = p->PeekInt(ulsym::PrimaryOwner) != 0 || p->PeekInt(ulsym::OtherOwner) != 0;
  // The edited participant's rider choices are those of the page, which the document answers.
  const auto chosen = [&](int flag) { return (id < 0 ? PeekInt(flag) : p->PeekInt(flag)) != 0; };
  const bool term = chosen(ulsym::Rider4140) || chosen(ulsym::Rider4141);
  const auto between = [a](int low, int high) { return a >= low && a <= high; };

  if (p->PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Company) return 0;

  // The juvenile case: a base insured under 18 and no other life covered by the multiple-Lumivest coverage.
  const auto juvenile = [&] {
    if (baseAge >= 18) return false;
    bool other = false;
    if (multi) {
      const long count = static_cast<DMemRecSet*>(p)->GetRecordCount();
      for (long i = 0; i < count && !other; ++i)
        if (p->Goto(i) && p->Valid())
          other = p->PeekInt(ulsym::BaseInsured) == 0 && p->PeekInt(ulsym::MultipleCoverage) != 0;
      // The walk moved the shared set, so it must go back before the rider rules read the
      // participant again.
      p->Goto(target);
    }
    return !other;
  };

  // Each kind of need returns, so a rider found in the table never reaches the switch below.
  if (const ParticipantRule* rule = FindRule(kParticipantRules, rider)) {
    if (!between(rule->minAge, rule->maxAge)) return 0;
    switch (rule->needs) {
      case Needs::kNothing: return 1;
      case Needs::kInsured: return insured;
      case Needs::kTermOrCovered: return term || covered;
    }
  }
  switch (rider) {
    case kWaiverAllCosts:
      // This waiver and kWaiverOwnCosts exclude each other: each is refused while the other is
      // chosen.
      return !chosen(ulsym::WaiverOfOwnCosts) && between(18, 55) && ((covered && !juvenile()) || owner);
    case kWaiverOwnCosts: return !chosen(ulsym::WaiverOfAllCosts_5769) && between(18, 55) && ((owner && term) || covered);
    case kEnhancedWaiver: {
      if (chosen(ulsym::WaiverOnDeathAndDisability) || !between(18, 54)) return 0;
      const int own = p->PeekInt(ulsym::EnhancedWaiverAgeBand);
      int lowest = 0;
      // Finds the lowest option other than the stored one that takes this age, as a replacement if
      // the stored band no longer fits.
      for (int option = 1; option <= 4 && !lowest; ++option)
        if (option != own && InBand(option, a)) lowest = option;
      // When the stored band no longer fits, the waiver is switched off, its amount zeroed and the
      // replacement band stored. At age 50 with band 1, whose top is 44, option 2 with top 54 is
      // stored. The answer still depends on owner or coverage, so the waiver can be chosen again
      // with the new band.
      if (!InBand(own, a)) {
        if (!lowest) return 0;
        p->PokeInt(ulsym::EnhancedWaiver, 0);
        p->PokeDouble(ulsym::WaiverAmount1, 0.0);
        p->PokeInt(ulsym::EnhancedWaiverAgeBand, lowest);
        p->Flush();
      }
      return owner || covered;
    }
    case kWaiverDeathDisability:
      return between(18, 55) && !chosen(ulsym::EnhancedWaiver) && GetScenarioType() == kSingleLife && owner && juvenile();
    case kChildRider:
    case kChildBenefit: return a <= 17 && p->PeekInt(ulsym::ChildRider) != 0 && !base;
    case kGuaranteedInsurability: {
      if (a > 40 || !(term || covered)) return 0;
      // The rated-age flag of the first rating row of the base coverage (a base insured) or of the
      // multiple-Lumivest coverage.
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
      ReadRatings(p, ratings);
      // Reading the ratings may move the participant set, so it is put back on the target.
      p->Goto(target);
      // The first row that counts decides: 101 for a base insured, or 113. A rated age chosen
      // there refuses the rider, and without such a row it is available.
      for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1)) {
        const int row = ratings.PeekInt(ulsym::CoverageRated);
        if ((row == 101 && base) || row == 113) return ratings.PeekInt(ulsym::RatedAgeAdjustmentChosen) == 0;
      }
      return 1;
    }
    case kBaseCoverage: return p->PeekInt(ulsym::BaseInsured);
    case kMultiCoverageBenefit: return multi && insured;
    case kCIChildren: {
      if (!between(18, 65) || !insured) return 0;
      for (int flag : ulwalk::kCIFlags)
        if (p->PeekInt(flag)) return 1;
      return 0;
    }
    // A rider without a rule is available to a participant who is not a company, unlike in the
    // overload by kind, which refuses it.
    default: return 1;
  }
}
