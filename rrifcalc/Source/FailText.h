// Failure texts that name what failed. The engine throws constant character strings; a text built at the
// failure is kept in storage of the thread until the next such failure.
#pragma once

#include <string>

namespace rrif {

inline const char* FailText(std::string text) {
  thread_local std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace rrif
