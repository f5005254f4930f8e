// What the rule functions share: a date that is entered, a code among others, a parameter of the rule.
#pragma once

#include <initializer_list>

#include "TJulian.h"
#include "sharedforms/GRuleSet.h"

namespace anrules {

inline bool IsDate(long date) { return date != TJulian::NoDate && date > 0; }

inline bool In(int v, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == v) return true;
  return false;
}

// The rule's parameter i (a field id), 0 when it has none.
inline int At(GArray<unsigned long>* p, int i) { return p && p->GetSize() > i ? static_cast<int>((*p)[i]) : 0; }

}  // namespace anrules
