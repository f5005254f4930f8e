// The mark of a vector made only to be handed over: a binary clip buffer reads a vector into a fresh copy,
// and the vector value that takes it frees the copy once it has its own.
#pragma once

struct TVector;
typedef TVector* HVector;

namespace pln {

void MarkFreshVector(HVector vector);
// True, and the mark cleared, when the vector is the marked fresh copy.
bool TakeFreshVector(HVector vector);

}  // namespace pln
