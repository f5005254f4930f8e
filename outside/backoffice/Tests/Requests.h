// Requests as the link writes them, written by the tests' own code and not by the simulator's.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace botest {

inline std::string Padded(const std::string& text, size_t size, char pad = ' ') {
  std::string out = text.substr(0, size);
  out.resize(size, pad);
  return out;
}

// A request as the link writes it (written here, not by the simulator's code): token record, header, blocks.
inline std::string Request(const std::string& type, const std::string& user, const std::string& token,
                    const std::vector<std::string>& blocks, const std::string& reference = "REF-1") {
  std::string out = Padded(token, 8) + "11111111" + "22222222" + Padded(user, 8);
  out += "XOV  " + Padded(user, 8) + Padded("XOV", 8, '\0') + "1.00" + type + Padded(reference, 15) + "NNNL" +
         "20300101 10:00:00" + std::string(17, ' ');
  char number[16];
  std::snprintf(number, sizeof number, "%03zu", blocks.size());
  out += number;
  for (const auto& b : blocks) {
    std::snprintf(number, sizeof number, "%07zu", b.size());
    out += std::string(number) + "B000";
  }
  for (const auto& b : blocks) out += b;
  return out;
}

}  // namespace botest
