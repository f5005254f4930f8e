// Record sets kept whole in one blob field of a record.
#pragma once

class DDataManager;
class DMemRecSet;
class DRecSet;

namespace famswitch {

// The field's block read into the set (an empty or missing block empties it); false when it does not read.
bool ReadBlock(const DDataManager& holder, int symbol, DMemRecSet& set);
// The whole set stored in the field.
bool WriteBlock(DDataManager& holder, int symbol, DRecSet& set);
// The records of the set, counted by walking it.
long CountRecords(DRecSet& set);

}  // namespace famswitch
