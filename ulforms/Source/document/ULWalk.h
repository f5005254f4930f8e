// Walks over a record set that leave the set where it was, and the rider table of the participant record.
#pragma once

#include "DRecSet.h"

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
    {5769, 0, 0, 114, -1},       {5770, 0, 0, 115, -1},       {5773, 5774, 0, 116, 0},
    {5776, 5777, 0, 117, 0},     {4141, 4182, 4158, 107, 1e5}, {4140, 4181, 4157, 108, 1e5},
    {4120, 0, 0, 0, -1},         {0, 0, 0, 0, -1},            {4143, 0, 0, 0, -1},
    {0, 0, 0, 0, -1},            {4115, 4160, 0, 102, 1e4},   {4123, 4167, 0, 103, 1e4},
    {0, 0, 0, 0, -1},            {0, 0, 0, 0, -1},            {0, 0, 0, 0, -1},
    {0, 0, 0, 0, -1},            {5835, 5836, 5904, 118, 25e3}, {5837, 5838, 0, 119, 25e3},
    {5839, 5840, 0, 120, 25e3},  {5841, 5842, 0, 121, 25e3},  {6000, 6001, 6003, 122, 25e3},
    {6004, 6005, 0, 123, 25e3},  {6007, 6008, 0, 124, 25e3},  {6013, 6014, 6016, 125, 25e3},
    {6017, 6018, 0, 126, 25e3},  {6020, 6021, 0, 127, 25e3},  {6106, 6107, 0, 0, 5e4},
    {6100, 6104, 0, 0, 5e3},     {6651, 6647, 0, 130, 25e3},  {6658, 6659, 0, 131, 25e3},
    {6710, 6711, 0, 0, 25e3},    {6722, 6723, 0, 0, 25e3}};

// The twelve critical-illness flags.
inline constexpr int kCIFlags[12] = {5835, 6651, 5837, 5839, 5841, 6000, 6658, 6004, 6007, 6013, 6017, 6020};

}  // namespace ulwalk
