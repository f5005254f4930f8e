// datafile: makes a data file (AN.dat, RRIF.dat, ratedist.df ...) from readable section sources.
//
//   datafile OUTPUT SOURCE...
//
// A source is read line by line: "[[NAME]]" starts a text section of that name, and the lines after it, up to
// the next section or the end of the source, are its text as they stand (the readers skip their "//" comment
// lines and empty lines). A line that begins with "#" is a comment of the source and is left out; so is the
// blank end of a section. Before the first section only comments and blank lines may stand. The sections of
// every source are written in order into one file; a name used twice is refused. On any fault the output is
// not written and the status is 1.
//
// Inside a section, three directives write generated rows in their place:
//
//   @mort NAME SEXES A B C [YEARS]   a mortality table row: survivors l(x) for ages 1 to 121 from Makeham's law
//                                    mu(x) = A + B c^(x + YEARS) (YEARS shifts the ages: -4 is four years younger),
//                                    radix 1,000,000 at age 1, written "NAME,SEXES,l(1),...,l(121)"
//   @scale NAME SEXES R0 X0 R1 X1    an improvement scale row for ages 1 to 121: the rate R0 up to age X0, then
//                                    falling in a straight line to R1 at age X1, and R1 beyond
//   @repeat TEXT : VALUE COUNT       the text before the colon, then COUNT copies of VALUE, comma-separated
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "sharedcore/DataFileReader.h"

namespace {

constexpr int kAges = 121;

struct Failure {
  std::string text;
};

double Number(const std::string& word, const std::string& where) {
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (word.empty() || *end || !std::isfinite(v)) throw Failure{where + ": not a number: " + word};
  return v;
}

std::string Format(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string Mortality(std::istringstream& in, const std::string& where) {
  std::string name, sexes, a, b, c, years = "0";
  if (!(in >> name >> sexes >> a >> b >> c)) throw Failure{where + ": @mort NAME SEXES A B C [YEARS]"};
  in >> years;
  const double A = Number(a, where), B = Number(b, where), C = Number(c, where), shift = Number(years, where);
  if (C <= 1.0 || B <= 0.0) throw Failure{where + ": Makeham's law needs B > 0 and C > 1"};
  std::string row = name + "," + sexes;
  double l = 1000000.0;
  for (int x = 1; x <= kAges; ++x) {
    row += "," + Format(l);
    // Survival over one year of age: exp(-(A + B c^(x+s) (c - 1) / ln c)).
    const double integral = A + B * std::pow(C, x + shift) * (C - 1.0) / std::log(C);
    l *= std::exp(-integral);
  }
  return row;
}

std::string Scale(std::istringstream& in, const std::string& where) {
  std::string name, sexes, r0, x0, r1, x1;
  if (!(in >> name >> sexes >> r0 >> x0 >> r1 >> x1)) throw Failure{where + ": @scale NAME SEXES R0 X0 R1 X1"};
  const double R0 = Number(r0, where), X0 = Number(x0, where), R1 = Number(r1, where), X1 = Number(x1, where);
  if (X1 <= X0) throw Failure{where + ": the scale's second age must follow its first"};
  std::string row = name + "," + sexes;
  for (int x = 1; x <= kAges; ++x) {
    const double r = x <= X0 ? R0 : x >= X1 ? R1 : R0 + (R1 - R0) * (x - X0) / (X1 - X0);
    row += "," + Format(std::round(r * 1e6) / 1e6);
  }
  return row;
}

std::string Repeat(const std::string& rest, const std::string& where) {
  const size_t colon = rest.rfind(':');
  if (colon == std::string::npos) throw Failure{where + ": @repeat TEXT : VALUE COUNT"};
  std::istringstream tail(rest.substr(colon + 1));
  std::string value, count;
  if (!(tail >> value >> count)) throw Failure{where + ": @repeat TEXT : VALUE COUNT"};
  Number(value, where);
  const double n = Number(count, where);
  if (n < 1 || n > 1000 || n != std::floor(n)) throw Failure{where + ": a count of 1 to 1000"};
  std::string head = rest.substr(0, colon);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  while (!head.empty() && head.front() == ' ') head.erase(0, 1);
  std::string row = head;
  for (int i = 0; i < static_cast<int>(n); ++i) row += "," + value;
  return row;
}


// The rows a directive line writes; throws Failure for a bad one.
std::string Generated(const std::string& line, const std::string& where) {
  std::istringstream words(line);
  std::string directive;
  words >> directive;
  if (directive == "@mort") return Mortality(words, where) + "\n";
  if (directive == "@scale") return Scale(words, where) + "\n";
  if (directive == "@repeat") return Repeat(line.substr(7), where) + "\n";
  throw Failure{where + ": unknown directive " + directive};
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

bool readSource(const char* path, CDataFileWriter& writer) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "datafile: cannot read %s\n", path);
    return false;
  }
  std::string name, body, line;
  bool inSection = false;
  int number = 0;
  auto finish = [&]() {
    if (!inSection) return true;
    size_t end = body.size();
    while (end > 0) {
      size_t start = body.rfind('\n', end - 1 > 0 ? end - 2 : 0);
      start = (start == std::string::npos || start >= end - 1) ? 0 : start + 1;
      if (!blank(body.substr(start, end - start))) break;
      end = start;
    }
    body.erase(end);
    if (!writer.AddText(name, body)) {
      std::fprintf(stderr, "datafile: %s: %s\n", path, writer.GetError().c_str());
      return false;
    }
    return true;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    if (line.size() > 4 && line.compare(0, 2, "[[") == 0 && line.compare(line.size() - 2, 2, "]]") == 0) {
      if (!finish()) return false;
      name = line.substr(2, line.size() - 4);
      body.clear();
      inSection = true;
      continue;
    }
    if (!inSection) {
      if (blank(line)) continue;
      std::fprintf(stderr, "datafile: %s:%d: text before the first section\n", path, number);
      return false;
    }
    if (line[0] == '@') {
      try {
        body += Generated(line, std::string(path) + ":" + std::to_string(number));
      } catch (const Failure& f) {
        std::fprintf(stderr, "datafile: %s\n", f.text.c_str());
        return false;
      }
      continue;
    }
    body += line;
    body += '\n';
  }
  return finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: datafile OUTPUT SOURCE...\n");
    return 2;
  }
  CDataFileWriter writer;
  for (int i = 2; i < argc; ++i)
    if (!readSource(argv[i], writer)) return 1;
  if (!writer.Write(argv[1])) {
    std::fprintf(stderr, "datafile: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
