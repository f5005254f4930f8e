// Rider upkeep and amount limits of the universal-life document: riders switched off when no longer
// available, amounts and years capped, ratings of riders not chosen cleared.
#include <algorithm>
#include <utility>

#include "DSymTable.h"
#include "ULDOCUM.h"
#include "ULIds.h"
#include "ULWalk.h"

using ulwalk::Scan;

namespace {

// The order in which the upkeep asks about the riders.
constexpr int kUpkeepOrder[] = {0, 1, 2, 3, 10, 11, 5, 4, 16, 28, 17, 18, 19, 20, 29, 21, 22, 30, 31, 23, 24, 25, 26, 27, 6};

// Rating fields cleared together, with the value each gets.
struct RatingField {
  int symbol;
  double value;
};
constexpr RatingField kRatingFields[] = {{4506, 0}, {4507, 0}, {4509, 0}, {4510, 0}, {4512, 0}, {4513, 0},
                                         {4508, 0}, {4511, 0}, {5897, 0}, {5843, 0}, {6620, 0}, {6622, 0},
                                         {6623, 0}, {4514, 0}, {4515, 0}, {4516, 0}, {4517, 0}, {5844, 2},
                                         {6621, 1}};

// The rider flag of a rated coverage; 0 for a row the upkeep leaves (101 and rows no rider rates).
int RowFlag(int row) {
  if (row == 113) return ulid::MultiCoverage;
  for (const ulwalk::RiderFields& r : ulwalk::kRiders)
    if (r.row == row && row != 0) return r.flag;
  return 0;
}

// The accidental-death limit for an age, before the sum insured.
double DeathBenefitLimit(int age) { return age <= 25 ? 100000.0 : 300000.0; }

}  // namespace

double GULDocument::PersonSumInsured(long id) {
  double amount = 0.0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->GetIndex() != id) return false;
    const bool base = p->PeekInt(ulid::BaseInsured) != 0;
    if (!base && p->PeekInt(ulid::OtherInsured) == 0) return true;
    if (PeekInt(4141)) amount += PeekDouble(4182);
    if (PeekInt(4140)) amount += PeekDouble(4181);
    if (p->PeekInt(ulid::MultiCoverage) && PeekInt(ulid::MultipleLumivest)) amount += PeekDouble(5045);
    if (base) amount += PeekDouble(ulid::SumInsured);
    return true;
  });
  return amount;
}

double GULDocument::RiderMinAmount(WhichRider rider) {
  switch (rider) {
    case kTerm20:
    case kTerm10: return 100000.0;
    case kChildRider:
    case kChildBenefit: return 2.0;
    case kAccidentalDeath:
    case kGuaranteedInsurability: return 10000.0;
    default: return 0.0;
  }
}

double GULDocument::MaxAmount(long id, WhichRider rider, bool floor) {
  switch (rider) {
    case kTerm20:
    case kTerm10:
    case kMultiLifeBenefit: return 1e9;
    case kChildRider:
    case kChildBenefit: return 20.0;
    case kAccidentalDeath: {
      double limit = DeathBenefitLimit(AgeAtEffective(static_cast<LONG>(PeekJulian(ulid::Birth))));
      if (PeekInt(ulid::AmountOption) == 0) {
        limit = std::min(limit, PersonSumInsured(id));
        if (floor) limit = std::max(limit, 10000.0);
      }
      return limit;
    }
    case kGuaranteedInsurability:
      return PeekInt(ulid::AmountOption) == 0 ? std::min(100000.0, 2.0 * PersonSumInsured(id)) : 100000.0;
    default: return 0.0;
  }
}

double GULDocument::RiderMaxAmount(WhichRider rider, long) {
  return MaxAmount(PeekLong(ulid::EditedParticipant), rider, false);
}

double GULDocument::RiderMaxAmountEx(int id, WhichRider rider, long) { return MaxAmount(id, rider, true); }

void GULDocument::UpdateRiders() {
  DRecSet* p = Indivs();
  if (!p) return;
  const int baseAge = GetAgeBaseInsured();
  const int product = PeekInt(ulid::ProductCode);
  const bool loanProgram = isILP();
  const bool multi = PeekInt(ulid::MultipleLumivest) != 0;
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  const long keep = p->GetIndex();
  const bool wasValid = p->Valid();
  p->Rewind();
  while (p->Skip(1)) {
    const long id = p->GetIndex();
    if (GetClientType(p) == kCompany && p->PeekInt(ulid::MultiCoverage)) {
      p->PokeInt(ulid::MultiCoverage, 0);
      p->Flush();
    }
    for (int value : kUpkeepOrder) {
      const auto rider = static_cast<WhichRider>(value);
      const ulwalk::RiderFields& f = ulwalk::kRiders[value];
      if ((rider == kJointCI || rider == kJointCISecond) && !p->PeekInt(f.flag)) continue;
      if (RiderAvailable(rider, id, baseAge)) continue;
      p->PokeInt(f.flag, 0);
      if (f.amount && f.reset >= 0) p->PokeDouble(f.amount, f.reset);
      if (rider == kCIChild) p->PokeInt(6763, 0);
      if (rider == kCIChildren) p->PokeInt(6103, 1);
      if (rider == kJointCI || rider == kJointCISecond) PokeInt(6700, 0);
      p->Flush();
    }
    const int age = AgeAtEffective(p->PeekJulian(ulid::Birth));
    if (p->PeekInt(4115) && RiderAvailable(kAccidentalDeath, id, baseAge)) {
      double limit = DeathBenefitLimit(age);
      if (PeekInt(ulid::AmountOption) == 0) limit = std::max(std::min(limit, PersonSumInsured(id)), 10000.0);
      p->Goto(id);
      if (p->PeekDouble(4160) > limit) {
        p->PokeDouble(4160, limit);
        p->Flush();
      }
    }
    if (product == 23 && PeekInt(4360)) {
      const int joint = GetJointEqualAge();
      p->Goto(id);
      if (joint > 70) PokeInt(4360, 0);
      else if (joint > 65 && joint < 70) PokeInt(4475, 2);
    }
    // Years caps: critical illness to 75, term riders to 85.
    struct Cap {
      int flag, years, end;
    };
    bool capped = false;
    for (const Cap& c : {Cap{5835, 5904, 75}, Cap{6000, 6003, 75}, Cap{6013, 6016, 75}, Cap{4141, 4158, 85},
                         Cap{4140, 4157, 85}}) {
      if (p->PeekInt(c.flag) && p->PeekInt(c.years) > c.end - age) {
        p->PokeInt(c.years, c.end - age);
        capped = true;
      }
    }
    if (capped) p->Flush();
    if (loanProgram && p->PeekInt(ulid::MultiCoverage)) {
      PokeInt(5040, 1);
      for (int symbol : {5046, 5049, 5039, 5041}) PokeInt(symbol, 0);
      p->Flush();
    }
    // Ratings of coverages the participant no longer has.
    ReadRatings(p, ratings);
    p->Goto(id);
    const bool base = p->PeekInt(ulid::BaseInsured) != 0;
    for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1)) {
      const int row = ratings.PeekInt(ulid::RatedCoverage);
      bool changed = false;
      if (row == 101) {
        if (!base || age < 18) {
          for (int symbol : {4508, 4511, 6620}) ratings.PokeInt(symbol, 0);
          changed = true;
        }
      } else if (const int flag = RowFlag(row); flag && !(row == 113 ? multi && p->PeekInt(flag) : p->PeekInt(flag))) {
        for (const RatingField& r : kRatingFields) ratings.PokeDouble(r.symbol, r.value);
        changed = true;
      }
      if (changed) {
        const long at = ratings.GetIndex();
        CopyTo(&ratings, p, ulid::Ratings);
        ratings.Goto(at);
      }
    }
    p->Goto(id);
  }
  if (wasValid)
    p->Goto(keep);
  else
    p->Rewind();
}

bool GULDocument::InvalidADBAmt() {
  bool lowered = false;
  int left = HowManyBaseInsureds();
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (left <= 0) return true;
    if (!p->PeekInt(ulid::BaseInsured)) return false;
    --left;
    if (!p->PeekInt(4115) && !p->PeekInt(4123)) return false;
    const double total = (p->PeekInt(4141) ? p->PeekDouble(4182) : 0.0) +
                         (p->PeekInt(4140) ? p->PeekDouble(4181) : 0.0) + PeekDouble(ulid::SumInsured);
    const double death = std::min(total, DeathBenefitLimit(AgeAtEffective(p->PeekJulian(ulid::Birth))));
    const double insurability = std::min(2.0 * total, 100000.0);
    bool changed = false;
    if (p->PeekDouble(4160) > death) {
      p->PokeDouble(4160, death);
      changed = true;
    }
    if (p->PeekDouble(4167) > insurability) {
      p->PokeDouble(4167, insurability);
      changed = true;
    }
    if (changed) {
      p->Flush();
      lowered = true;
    }
    return false;
  });
  return lowered;
}

bool GULDocument::CorrectTermYears() {
  const int limit = 85 - AgeAtEffective(static_cast<LONG>(PeekJulian(ulid::Birth)));
  bool changed = false;
  for (const auto& [flag, years] : {std::pair{4141, int(ulid::Term20Years)}, std::pair{4140, int(ulid::Term10Years)}}) {
    if (PeekInt(flag) && PeekInt(years) > limit) {
      PokeInt(years, limit);
      changed = true;
    }
  }
  return changed;
}
