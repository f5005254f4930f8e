// Rider upkeep and amount limits of the universal-life document: riders switched off when no longer
// available, amounts and years capped, ratings of riders not chosen cleared.
#include <algorithm>
#include <utility>

#include "DSymTable.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "ulsym.h"
#include "ultc.h"

using ulwalk::Scan;

namespace {

// The order in which the upkeep asks about the riders.
constexpr int kUpkeepOrder[] = {0, 1, 2, 3, 10, 11, 5, 4, 16, 28, 17, 18, 19, 20, 29, 21, 22, 30, 31, 23, 24, 25, 26, 27, 6};

// Rating fields cleared together, with the value each gets.
struct RatingField {
  int symbol;
  double value;
};
// The neutral values are not all zero: Multiplier goes back to 2 and PercentageExtraChoice to 1.
// UpdateRiders writes the whole list to a rating row whose coverage is gone.
constexpr RatingField kRatingFields[] = {{ulsym::PermanentFlatExtraChosen, 0}, {ulsym::SecondPermanentValueChosen, 0}, {ulsym::TemporaryFlatExtraChosen, 0}, {ulsym::RatingFlag4510, 0}, {ulsym::RatingValue4512, 0}, {ulsym::TemporaryDuration, 0},
                                         {ulsym::RatedAgeAdjustmentChosen, 0}, {ulsym::RatedAgeAdjustment, 0}, {ulsym::VariableExtraChosen, 0}, {ulsym::MultiplierChosen, 0}, {ulsym::PercentageExtraChosen, 0}, {ulsym::PercentageAgeAdjustment, 0},
                                         {ulsym::PercentageExtraValue, 0}, {ulsym::PermanentFlatExtra, 0}, {ulsym::RatingAmount4515, 0}, {ulsym::TemporaryFlatExtra, 0}, {ulsym::RatingAmount4517, 0}, {ulsym::Multiplier, 2},
                                         {ulsym::PercentageExtraChoice, 1}};

// The rider flag of a rated coverage; 0 for a row the upkeep leaves (101 and rows no rider rates).
int RowFlag(int row) {
  // Row 113 belongs to the multiple coverage, which has no entry in kRiders and so needs its own
  // case.
  if (row == 113) return ulsym::MultipleCoverage;
  // Riders without a rating hold row 0 in the table, so row 0 is excluded; otherwise it would
  // match the first of them.
  for (const ulwalk::RiderFields& r : ulwalk::kRiders)
    if (r.row == row && row != 0) return r.flag;
  return 0;
}

// The accidental-death limit for an age, before the sum insured.
double DeathBenefitLimit(int age) { return age <= 25 ? 100000.0 : 300000.0; }

}  // namespace

// Adds up what insures one person: the term amounts and the multiple-coverage amount, and the sum
// insured for a base insured. Someone who is neither a base nor another insured gets 0, as does an
// id that is not found. A base insured with a sum insured of 250000 and a Rider4141 amount of
// 100000 gets 350000.
double GULDocument::PersonSumInsured(long id) {
  double amount = 0.0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->GetIndex() != id) return false;
    const bool base = p->PeekInt(ulsym::BaseInsured) != 0;
    if (!base && p->PeekInt(ulsym::OtherInsured) == 0) return true;
    if (PeekInt(ulsym::Rider4141)) amount += PeekDouble(ulsym::Indi4182);
    if (PeekInt(ulsym::Rider4140)) amount += PeekDouble(ulsym::Indi4181);
    if (p->PeekInt(ulsym::MultipleCoverage) && PeekInt(ulsym::MultipleLumivest)) amount += PeekDouble(ulsym::CostOfInsuranceAmount);
    if (base) amount += PeekDouble(ulsym::SumInsured);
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

// The floor flag matters only for accidental death, and there only when the sum insured is of the
// Specified option.
double GULDocument::MaxAmount(long id, WhichRider rider, bool floor) {
  switch (rider) {
    case kTerm20:
    case kTerm10:
    case kMultiLifeBenefit: return 1e9;
    case kChildRider:
    case kChildBenefit: return 20.0;
    case kAccidentalDeath: {
      double limit = DeathBenefitLimit(AgeAtEffective(static_cast<LONG>(PeekJulian(ulsym::BirthDate))));
      if (PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::Specified) {
        limit = std::min(limit, PersonSumInsured(id));
        // At age 30 with a person's sum of 5000, the limit goes from 300000 to 5000, and the floor
        // lifts it to 10000, the minimum RiderMinAmount gives for this rider.
        if (floor) limit = std::max(limit, 10000.0);
      }
      return limit;
    }
    case kGuaranteedInsurability:
      // Twice the person's sum, up to 100000: a sum of 30000 allows 60000, while 80000 would give
      // 160000 and is cut to 100000.
      return PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::Specified ? std::min(100000.0, 2.0 * PersonSumInsured(id)) : 100000.0;
    default: return 0.0;
  }
}

double GULDocument::RiderMaxAmount(WhichRider rider, long) {
  return MaxAmount(PeekLong(ulsym::ParticipantEdited), rider, false);
}

double GULDocument::RiderMaxAmountEx(int id, WhichRider rider, long) { return MaxAmount(id, rider, true); }

// Brings each participant's stored data in line with the rules: unavailable riders go off first,
// then amounts and years are capped, and last the ratings of lost coverages are cleared. That
// order lets the later steps see the rider flags already corrected. The set returns to its record
// at the end.
void GULDocument::UpdateRiders() {
  DRecSet* p = Indivs();
  if (!p) return;
  const int baseAge = GetAgeBaseInsured();
  const int product = PeekInt(ulsym::ProductCode);
  const bool loanProgram = isILP();
  const bool multi = PeekInt(ulsym::MultipleLumivest) != 0;
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  const long keep = p->GetIndex();
  const bool wasValid = p->Valid();
  p->Rewind();
  while (p->Skip(1)) {
    const long id = p->GetIndex();
    if (GetClientType(p) == kCompany && p->PeekInt(ulsym::MultipleCoverage)) {
      p->PokeInt(ulsym::MultipleCoverage, 0);
      p->Flush();
    }
    // Each switch-off is flushed before the next question, because some answers depend on other
    // riders. The enhanced waiver, value 2, is asked before value 3, whose answer reads the
    // EnhancedWaiver flag.
    for (int value : kUpkeepOrder) {
      const auto rider = static_cast<WhichRider>(value);
      const ulwalk::RiderFields& f = ulwalk::kRiders[value];
      // The joint riders are looked at only when chosen. Otherwise a participant who cannot have
      // them would clear Guardona65 on the document at the end of this loop, even if another
      // participant holds the rider.
      if ((rider == kJointCI || rider == kJointCISecond) && !p->PeekInt(f.flag)) continue;
      if (RiderAvailable(rider, id, baseAge)) continue;
      p->PokeInt(f.flag, 0);
      // A switched-off rider gets its default amount back, such as 100000 for the term riders; a
      // negative reset leaves the amount as it is.
      if (f.amount && f.reset >= 0) p->PokeDouble(f.amount, f.reset);
      if (rider == kCIChild) p->PokeInt(ulsym::ItsReturnOfPremiumOnDeath, 0);
      if (rider == kCIChildren) p->PokeInt(ulsym::Rider6103, 1);
      if (rider == kJointCI || rider == kJointCISecond) PokeInt(ulsym::Guardona65, 0);
      p->Flush();
    }
    const int age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate));
    if (p->PeekInt(ulsym::AccidentalDeathBenefit) && RiderAvailable(kAccidentalDeath, id, baseAge)) {
      double limit = DeathBenefitLimit(age);
      // PersonSumInsured reads the participant set, so the record is selected again before its
      // amount is compared. At age 24 with a person's sum of 60000, the limit of 100000 drops to
      // 60000.
      if (PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::Specified) limit = std::max(std::min(limit, PersonSumInsured(id)), 10000.0);
      p->Goto(id);
      if (p->PeekDouble(ulsym::AccidentalDeathAmount) > limit) {
        p->PokeDouble(ulsym::AccidentalDeathAmount, limit);
        p->Flush();
      }
    }
    if (product == 23 && PeekInt(ulsym::MultiLifeCoverageOption)) {
      const int joint = GetJointEqualAge();
      p->Goto(id);
      if (joint > 70) PokeInt(ulsym::MultiLifeCoverageOption, 0);
      else if (joint > 65 && joint < 70) PokeInt(ulsym::MultiLifeCoverageChoice, 2);
    }
    // Years caps: critical illness to 75, term riders to 85.
    struct Cap {
      int flag, years, end;
    };
    bool capped = false;
    // The years may not run past the end age. At age 60 a critical-illness rider of 20 years is
    // cut to 75 - 60 = 15.
    for (const Cap& c : {Cap{ulsym::Rider5835, ulsym::Ci5904, 75}, Cap{ulsym::Rider6000, ulsym::Ci6003, 75}, Cap{ulsym::Rider6013, ulsym::Ci6016, 75}, Cap{ulsym::Rider4141, ulsym::Indi4158, 85},
                         Cap{ulsym::Rider4140, ulsym::Indi4157, 85}}) {
      if (p->PeekInt(c.flag) && p->PeekInt(c.years) > c.end - age) {
        p->PokeInt(c.years, c.end - age);
        capped = true;
      }
    }
    if (capped) p->Flush();
    // With a loan program, a multiple coverage is held to the yearly renewable cost, so the
    // document's other cost choices are cleared along with setting it.
    if (loanProgram && p->PeekInt(ulsym::MultipleCoverage)) {
      PokeInt(ulsym::YearlyRenewableCost, 1);
      for (int symbol : {ulsym::CostOfInsuranceValue, ulsym::RenewableTo85Cost, ulsym::LevelCost, ulsym::MultipleCostOfInsurance5041}) PokeInt(symbol, 0);
      p->Flush();
    }
    // Ratings of coverages the participant no longer has.
    ReadRatings(p, ratings);
    // Reading the ratings may have moved the participant set; the tests below must read this
    // participant.
    p->Goto(id);
    const bool base = p->PeekInt(ulsym::BaseInsured) != 0;
    for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1)) {
      const int row = ratings.PeekInt(ulsym::CoverageRated);
      bool changed = false;
      // The base-coverage row loses only its rated-age fields and the percentage-extra choice, and
      // only when the participant is no base insured or is under 18. Its other ratings stay.
      if (row == 101) {
        if (!base || age < 18) {
          for (int symbol : {ulsym::RatedAgeAdjustmentChosen, ulsym::RatedAgeAdjustment, ulsym::PercentageExtraChosen}) ratings.PokeInt(symbol, 0);
          changed = true;
        }
      } else if (const int flag = RowFlag(row); flag && !(row == 113 ? multi && p->PeekInt(flag) : p->PeekInt(flag))) {
        for (const RatingField& r : kRatingFields) ratings.PokeDouble(r.symbol, r.value);
        changed = true;
      }
      if (changed) {
        // The row position is taken before the copy and restored after it, so that the walk goes
        // on from this row.
        const long at = ratings.GetIndex();
        CopyTo(&ratings, p, ulsym::Ratings);
        ratings.Goto(at);
      }
    }
    // Skip continues from the current record, so the set must be back on this participant before
    // the loop moves on.
    p->Goto(id);
  }
  if (wasValid)
    p->Goto(keep);
  else
    p->Rewind();
}

// Lowers accidental-death and guaranteed-insurability amounts above the limit for base insureds,
// and answers whether it changed one. Counting down the number of base insureds lets the walk stop
// after the last of them.
bool GULDocument::InvalidADBAmt() {
  bool lowered = false;
  int left = HowManyBaseInsureds();
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (left <= 0) return true;
    if (!p->PeekInt(ulsym::BaseInsured)) return false;
    --left;
    if (!p->PeekInt(ulsym::AccidentalDeathBenefit) && !p->PeekInt(ulsym::GuaranteedInsurability)) return false;
    const double total = (p->PeekInt(ulsym::Rider4141) ? p->PeekDouble(ulsym::Indi4182) : 0.0) +
                         (p->PeekInt(ulsym::Rider4140) ? p->PeekDouble(ulsym::Indi4181) : 0.0) + PeekDouble(ulsym::SumInsured);
    const double death = std::min(total, DeathBenefitLimit(AgeAtEffective(p->PeekJulian(ulsym::BirthDate))));
    // With a total of 40000 the cap is 80000; from a total of 50000 upward it stays at 100000.
    const double insurability = std::min(2.0 * total, 100000.0);
    bool changed = false;
    if (p->PeekDouble(ulsym::AccidentalDeathAmount) > death) {
      p->PokeDouble(ulsym::AccidentalDeathAmount, death);
      changed = true;
    }
    if (p->PeekDouble(ulsym::GuaranteedInsurabilityAmount) > insurability) {
      p->PokeDouble(ulsym::GuaranteedInsurabilityAmount, insurability);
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

// Works on the document's own values, not on the participant records as UpdateRiders does. At age
// 70 the limit is 15, so 20 years become 15, and the answer tells the caller that a value changed.
bool GULDocument::CorrectTermYears() {
  const int limit = 85 - AgeAtEffective(static_cast<LONG>(PeekJulian(ulsym::BirthDate)));
  bool changed = false;
  for (const auto& [flag, years] : {std::pair{ulsym::Rider4141, int(ulsym::Indi4158)}, std::pair{ulsym::Rider4140, int(ulsym::Indi4157)}}) {
    if (PeekInt(flag) && PeekInt(years) > limit) {
      PokeInt(years, limit);
      changed = true;
    }
  }
  return changed;
}
