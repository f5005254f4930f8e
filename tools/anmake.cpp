// anmake: the annuity product data file (AN.dat) from a readable source.
//
//   anmake SOURCE OUTPUT.dat
//
// The source is a list of sections. "@section NAME" starts one; its lines are copied as they stand (comments
// included) until the next "@section". Three directives write generated rows in their place:
//
//   @mort NAME SEXES A B C [YEARS]   a mortality table row: survivors l(x) for ages 1 to 121 from Makeham's law
//                                    mu(x) = A + B c^(x + YEARS) (YEARS shifts the ages: -4 is four years younger),
//                                    radix 1,000,000 at age 1, written "NAME,SEXES,l(1),...,l(121)"
//   @scale NAME SEXES R0 X0 R1 X1    an improvement scale row for ages 1 to 121: the rate R0 up to age X0, then
//                                    falling in a straight line to R1 at age X1, and R1 beyond
//   @repeat NAME ... : VALUE COUNT   the text before the colon, then COUNT copies of VALUE, comma-separated
//
// Lines beginning with "#" outside a section are remarks of the source and are not written. A source that cannot
// be read, an unknown directive or a bad number stops with "source:line: what is wrong" and writes nothing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: anmake SOURCE OUTPUT.dat\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  try {
    CDataFileWriter out;
    std::string section, body, line;
    auto flush = [&](const std::string& where) {
      if (section.empty()) return;
      if (!out.AddText(section, body)) throw Failure{where + ": section " + section + ": " + out.GetError()};
    };
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      const std::string where = std::string(argv[1]) + ":" + std::to_string(number);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("@section", 0) == 0) {
        flush(where);
        std::istringstream words(line.substr(8));
        section.clear();
        words >> section;
        if (section.empty()) throw Failure{where + ": @section NAME"};
        body.clear();
        continue;
      }
      if (section.empty()) {
        if (line.empty() || line[0] == '#') continue;
        throw Failure{where + ": text before the first @section"};
      }
      if (line.rfind("@", 0) == 0) {
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        if (directive == "@mort") body += Mortality(words, where) + "\n";
        else if (directive == "@scale") body += Scale(words, where) + "\n";
        else if (directive == "@repeat") body += Repeat(line.substr(7), where) + "\n";
        else throw Failure{where + ": unknown directive " + directive};
        continue;
      }
      body += line + "\n";
    }
    flush(std::string(argv[1]) + ":" + std::to_string(number));
    if (!out.Write(argv[2])) throw Failure{std::string(argv[2]) + ": cannot be written"};
  } catch (const Failure& f) {
    std::cerr << f.text << "\n";
    return 1;
  }
  return 0;
}
