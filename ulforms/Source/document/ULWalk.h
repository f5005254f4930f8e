// Walks over a record set that leave the set where it was, and the rider table of the participant record.
#pragma once

#include "DRecSet.h"
#include "ulsym.h"

namespace ulwalk {

// Walks the set from its first record, calling visit until it answers true; the set returns to the record it
// was on.
template <class Visit>
void Scan(DRecSet* set, Visit visit) {
  if (!set) return;
  const long keep = set->GetIndex();
  const bool wasValid = set->Valid();
  set->Rewind();
  while (set->Skip(1))
    if (visit()) break;
  if (wasValid)
    set->Goto(keep);
  else
    set->Rewind();
}

// The participant fields of a rider or benefit: its flag, amount and years (0 when it has none), the
// coverage of its rating row (0 when none rates it) and the amount it gets back when it is switched off
// (negative: its amount is left).
struct RiderFields {
  int flag, amount, years, row;
  double reset;
};

// By rider value (0 to 31).
inline constexpr RiderFields kRiders[32] = {
    {ulsym::WaiverOfAllCosts_5769, 0, 0, 114, -1},       {ulsym::WaiverOfOwnCosts, 0, 0, 115, -1},       {ulsym::EnhancedWaiver, ulsym::WaiverAmount1, 0, 116, 0},
    {ulsym::WaiverOnDeathAndDisability, ulsym::WaiverAmount2, 0, 117, 0},     {ulsym::Rider4141, ulsym::Indi4182, ulsym::Indi4158, 107, 1e5}, {ulsym::Rider4140, ulsym::Indi4181, ulsym::Indi4157, 108, 1e5},
    {ulsym::ChildRider, 0, 0, 0, -1},         {0, 0, 0, 0, -1},            {ulsym::PayorWaiver, 0, 0, 0, -1},
    {0, 0, 0, 0, -1},            {ulsym::AccidentalDeathBenefit, ulsym::AccidentalDeathAmount, 0, 102, 1e4},   {ulsym::GuaranteedInsurability, ulsym::GuaranteedInsurabilityAmount, 0, 103, 1e4},
    {0, 0, 0, 0, -1},            {0, 0, 0, 0, -1},            {0, 0, 0, 0, -1},
    {0, 0, 0, 0, -1},            {ulsym::Rider5835, ulsym::CriticalIllnessAmount5836, ulsym::Ci5904, 118, 25e3}, {ulsym::Rider5837, ulsym::CriticalIllnessAmount5838, 0, 119, 25e3},
    {ulsym::Rider5839, ulsym::CriticalIllnessAmount5840, 0, 120, 25e3},  {ulsym::Rider5841, ulsym::CriticalIllnessAmount5842, 0, 121, 25e3},  {ulsym::Rider6000, ulsym::CriticalIllnessAmount6001, ulsym::Ci6003, 122, 25e3},
    {ulsym::Rider6004, ulsym::CriticalIllnessAmount6005, 0, 123, 25e3},  {ulsym::Rider6007, ulsym::CriticalIllnessAmount6008, 0, 124, 25e3},  {ulsym::Rider6013, ulsym::CriticalIllnessAmount6014, ulsym::Ci6016, 125, 25e3},
    {ulsym::Rider6017, ulsym::CriticalIllnessAmount6018, 0, 126, 25e3},  {ulsym::Rider6020, ulsym::CriticalIllnessAmount6021, 0, 127, 25e3},  {ulsym::GuardonaCIChildRider, ulsym::GuardonaCIChildAmount, 0, 0, 5e4},
    {ulsym::MultipleChildrenCIRider, ulsym::Amount6104, 0, 0, 5e3},     {ulsym::Rider6651, ulsym::CriticalIllnessAmount6647, 0, 130, 25e3},  {ulsym::Rider6658, ulsym::CriticalIllnessAmount6659, 0, 131, 25e3},
    {ulsym::JointCriticalIllnessRider, ulsym::JointCriticalIllnessAmount, 0, 0, 25e3},    {ulsym::SecondJointCriticalIllnessRider, ulsym::SecondJointCriticalIllnessAmount, 0, 0, 25e3}};

// The twelve critical-illness flags.
inline constexpr int kCIFlags[12] = {ulsym::Rider5835, ulsym::Rider6651, ulsym::Rider5837, ulsym::Rider5839, ulsym::Rider5841, ulsym::Rider6000, ulsym::Rider6658, ulsym::Rider6004, ulsym::Rider6007, ulsym::Rider6013, ulsym::Rider6017, ulsym::Rider6020};

}  // namespace ulwalk
