// Whether a code stands among a few listed ones.
#pragma once

#include <algorithm>
#include <initializer_list>

inline bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
