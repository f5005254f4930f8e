// Every value a keyword store holds, exactly, as text: for each instance of each subclass (bank by bank, in
// position order) every bank keyword and every user keyword, scalars with their type and value bits, texts
// escaped, vectors with their type, mode, base date, count and each element's value bits, date and code. Two
// stores hold the same values exactly when their images are equal; a line that differs names the instance and the
// keyword. For tests: comparisons of whole result stores.
#pragma once

#include <string>

#include "Didu.h"

namespace pln::test {

std::string StoreImage(HDIDU store);
// The image of one vector (the vector part of a keyword's line).
std::string VectorImage(HVector v);
// The first line at which two images differ, with both lines; empty when they are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual);

}  // namespace pln::test
