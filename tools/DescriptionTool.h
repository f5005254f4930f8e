// What the description-to-file tools share: their failure, number words and the run of a tool.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace tools {

struct Failure {
  std::string text;
};

inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A whole number in [least, most].
inline long long Whole(const std::string& word, long long least, long long most) {
  size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (word.empty() || used != word.size() || v < least || v > most) throw Failure{"not a whole number here: " + word};
  return v;
}

inline int32_t Number(const std::string& word) { return static_cast<int32_t>(Whole(word, INT32_MIN, INT32_MAX)); }

inline double Real(const std::string& word) {
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (word.empty() || used != word.size() || !std::isfinite(v)) throw Failure{"not a number: " + word};
  return v;
}

// `tool DESCRIPTION OUTPUT`: the file image that make() builds from the description, or the failure on standard
// error and exit code 1 (nothing written).
inline int Run(int argc, char** argv, const char* name,
               const std::function<std::vector<uint8_t>(std::istream&, const std::string&)>& make) {
  if (argc != 3) {
    std::cerr << "usage: " << name << " DESCRIPTION OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  try {
    if (!in) throw Failure{std::string("cannot read ") + argv[1]};
    const std::vector<uint8_t> image = make(in, argv[1]);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!out.flush()) throw Failure{std::string("cannot write ") + argv[2]};
  } catch (const Failure& f) {
    std::cerr << name << ": " << f.text << "\n";
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}

}  // namespace tools
