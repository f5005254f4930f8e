/*
 * Carries whole record sets to and from a blob field through a clip buffer, and counts records by
 * walking a set.
 */
#include "Blocks.h"

#include "ClipBuffer.h"
#include "DMemRecSet.h"

namespace famswitch {

bool ReadBlock(const DDataManager& holder, int symbol, DMemRecSet& set) {
  DBlobClipBuffer block(1, 1);
  if (!holder.Request(symbol, block)) return set.Zap();
  block.Reset();
  if (block.GetBytesUsed() == 0) return set.Zap();
  if (set.GetAllFromClipBuffer(block)) return true;
  // A block that does not read leaves the set empty.
  set.Zap();
  return false;
}

bool WriteBlock(DDataManager& holder, int symbol, DRecSet& set) {
  DBlobClipBuffer block(1, 1);
  return set.PutAllInClipBuffer(block) && holder.Poke(symbol, block);
}

long CountRecords(DRecSet& set) {
  long n = 0;
  // The caller's position is lost: the set ends up rewound.
  set.Rewind();
  while (set.Skip(1)) ++n;
  set.Rewind();
  return n;
}

}  // namespace famswitch
