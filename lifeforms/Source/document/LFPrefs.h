// The preferences and settings a document takes in place of the producer's or the control document's.
#pragma once

#include <map>

#include "LFDOCUM.h"

struct GLFDocument::Preferences {
  std::map<int, double> values;
};
