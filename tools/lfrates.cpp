// lfrates: writes the descriptions of the life rate files (the input of erfmake) and the life
// product data file of liferates, from a readable table list and its basis.
//
//   lfrates TABLES OUTPUT-FOLDER
//
// TABLES ('#' comments) holds the basis as "basis NAME = numbers" lines and the tables as
//   file NAME                          the rate file the following tables go to (NAME.rates in OUTPUT-FOLDER)
//   table NAME SHAPE FORMULA [P ...]   one table
// and writes NAME.rates for each file and LFDATA.DAT, the data file of liferates. Every table has ages 0 to 120
// with one rate per age, so a read of c rates from an age runs on into the next ages (the rate of each later
// policy year is the rate of its attained age); a level-term table has instead a row of rates by policy year for
// each issue age. Shapes give the table's keys: banded (sexes 1-2, risk keys 1-5,
// group 2 = amount bands 1-6), plain (sexes, risk keys), keyed (group 1 = option 1-3), flat (no keys), rated
// (sexes, profiles 1 smoker and 2 non-smoker, group 1 = the percentage extra code k 1-16), enhanced (sexes, risk
// keys 1 smoker and 2 non-smoker).
//
// The basis, per 1000 of amount unless said:
//   q(x, sex, risk)  the Standard Ultimate Survival Model (Makeham `mortality` = A B c) as the male table, the
//                    female table `female-setback` years younger, loads `risk-loads` by risk key 1-5; q = 1 at 120.
//   term M           the yearly cost 1000 q x M; banded tables x `bands` by amount band.
//   level-term M N   a renewable term whose premium is level for N years: a select table (one row per issue
//                    age, its rates by policy year to age 120), each N-year term's rate the level net premium of
//                    1000 of cover for the N years from the age it starts at (discounted at `interest`, to age
//                    120 at most) x M, renewing at the next term's; banded tables x `bands`.
//   ci M             the critical-illness incidence `ci-incidence` = r g a: 1000 r e^(g (x - a)) x M, female and
//                    smoker (risk 4-5) loads `ci-loads`; banded tables x `ci-bands`.
//   reserve M        1000 A(x) x M, the whole-life assurance at `interest`: tax reserves and exempt-test values.
//   commission F R Y per cent: F at ages up to 1 (the first policy year of a read from age 1), R for the next Y
//                    ages, then 0; option keys 2 and 3 take 85 % and 70 % of it.
//   const V          V at every key.
//   ratedage         the rated-age adjustment of percentage extra k (a death rate of 75 + 25 k % of standard): the
//                    fewest whole years y with q(x + y) at least that share of q(x), at most 120 - x.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DescriptionTool.h"

using namespace tools;

namespace {

std::map<std::string, std::vector<double>> g_basis;
constexpr int kLastAge = 120;

const std::vector<double>& Need(const std::string& name, size_t count) {
  auto it = g_basis.find(name);
  if (it == g_basis.end()) throw Failure{"the basis has no " + name};
  if (it->second.size() != count) throw Failure{"the basis gives " + name + " " + std::to_string(count) + " numbers"};
  return it->second;
}

double Q(int x, int sex, int risk) {
  if (x >= kLastAge) return 1.0;
  const auto& m = Need("mortality", 3);
  const double age = std::max(0.0, sex == 2 ? x - Need("female-setback", 1)[0] : x);
  const double integral = m[0] + m[1] * std::pow(m[2], age) * (m[2] - 1.0) / std::log(m[2]);
  return std::min(1.0, (1.0 - std::exp(-integral)) * Need("risk-loads", 5)[risk - 1]);
}

double A(int x, int sex, int risk) {
  const double v = 1.0 / (1.0 + Need("interest", 1)[0]);
  double value = 0, p = 1, d = v;
  for (int t = x; t <= kLastAge; ++t) {
    value += d * p * Q(t, sex, risk);
    p *= 1.0 - Q(t, sex, risk);
    d *= v;
  }
  return value;
}

struct Shape {
  int sexes, risks, group1, group2;
};

Shape ShapeOf(const std::string& name) {
  if (name == "banded") return {2, 5, 1, 6};
  if (name == "plain") return {2, 5, 1, 1};
  if (name == "keyed") return {1, 1, 3, 1};
  if (name == "flat") return {1, 1, 1, 1};
  if (name == "rated") return {2, 2, 16, 1};
  if (name == "enhanced") return {2, 2, 1, 1};
  throw Failure{"unknown shape " + name};
}

// The level yearly net premium of 1000 of cover for n years from age x (fewer when age 120 comes first).
double LevelTermPremium(int x, int n, int sex, int risk) {
  const double v = 1.0 / (1.0 + Need("interest", 1)[0]);
  double cover = 0, annuity = 0, p = 1, d = 1;
  for (int t = x; t < x + n && t <= kLastAge; ++t) {
    annuity += d * p;
    cover += d * v * p * Q(t, sex, risk);
    p *= 1.0 - Q(t, sex, risk);
    d *= v;
  }
  return 1000.0 * cover / annuity;
}

double Rate(const std::string& formula, const std::vector<double>& p, int age, int sex, int risk, int g1, int g2,
            bool banded) {
  auto need = [&](size_t n) {
    if (p.size() != n) throw Failure{formula + " takes " + std::to_string(n) + " numbers"};
  };
  if (formula == "term") {
    need(1);
    return 1000.0 * Q(age, sex, risk) * p[0] * (banded ? Need("bands", 6)[g2 - 1] : 1.0);
  }
  if (formula == "ci") {
    need(1);
    const auto& i = Need("ci-incidence", 3);
    const auto& l = Need("ci-loads", 2);
    double r = 1000.0 * i[0] * std::exp(i[1] * (age - i[2])) * p[0];
    if (sex == 2) r *= l[0];
    if (risk >= 4) r *= l[1];
    return std::min(r, 1000.0) * (banded ? Need("ci-bands", 6)[g2 - 1] : 1.0);
  }
  if (formula == "reserve") {
    need(1);
    return 1000.0 * A(age, sex, risk) * p[0];
  }
  if (formula == "commission") {
    need(3);
    const double base = age <= 1 ? p[0] : age <= 1 + p[2] ? p[1] : 0.0;
    return base * (g1 == 1 ? 1.0 : g1 == 2 ? 0.85 : 0.70);
  }
  if (formula == "ratedage") {
    need(0);
    // Profile 1 (smoker) reads the standard smoker's risk key, profile 2 the standard non-smoker's.
    const int key = risk == 1 ? 4 : 2;
    const double target = Q(age, sex, key) * (0.75 + 0.25 * g1);
    int y = 0;
    while (age + y < kLastAge && Q(age + y, sex, key) < target) ++y;
    return y;
  }
  if (formula == "const") {
    need(1);
    return p[0];
  }
  throw Failure{"unknown formula " + formula};
}

}  // namespace

namespace {
void Make(char** a) {
    std::ifstream in(a[1]);
    if (!in) throw Failure{std::string("cannot read ") + a[1]};
    const std::string folder = a[2];
    std::map<std::string, std::ostringstream> files;
    std::vector<std::string> order;
    std::ostringstream* out = nullptr;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::string comment;
      if (auto h = line.find('#'); h != std::string::npos) comment = line.substr(h + 1), line.erase(h);
      const auto w = Words(line);
      if (w.empty()) continue;
      try {
        if (w[0] == "basis") {
          if (w.size() < 4 || w[2] != "=") throw Failure{"basis NAME = numbers"};
          auto& v = g_basis[w[1]];
          v.clear();
          for (size_t i = 3; i < w.size(); ++i) v.push_back(Real(w[i]));
        } else if (w[0] == "file") {
          if (w.size() != 2) throw Failure{"file NAME"};
          if (!files.count(w[1])) order.push_back(w[1]);
          out = &files[w[1]];
          *out << "# " << w[1] << ".ERF: the life engine's rate tables, written by tools/lfrates (basis in each "
                  "table's comment).\n";
        } else if (w[0] == "table") {
          if (!out) throw Failure{"a table before its file"};
          if (w.size() < 4) throw Failure{"table NAME SHAPE FORMULA [numbers]"};
          const Shape shape = ShapeOf(w[2]);
          std::vector<double> p;
          for (size_t i = 4; i < w.size(); ++i) p.push_back(Real(w[i]));
          const bool level = w[3] == "level-term";
          if (level && (p.size() != 2 || p[1] < 1)) throw Failure{"level-term takes a margin and a term in years"};
          *out << "table " << w[1] << "   #" << comment << " (" << w[3];
          for (double v : p) *out << ' ' << v;
          *out << ")\n  type float\n  width 4\n  ages 0 " << kLastAge;
          if (level) *out << "\n  per-age " << kLastAge + 1;
          *out << "\n  dims " << shape.sexes << ' ' << shape.risks << ' ' << shape.group1 << ' ' << shape.group2
               << '\n';
          const bool banded = shape.group2 > 1;
          for (int s = 1; s <= shape.sexes; ++s)
            for (int r = 1; r <= shape.risks; ++r)
              for (int g1 = 1; g1 <= shape.group1; ++g1)
                for (int g2 = 1; g2 <= shape.group2; ++g2) {
                  *out << "  cell " << s << ' ' << r << ' ' << g1 << ' ' << g2 << "\n  0:";
                  char text[32];
                  if (level) {
                    // Row by issue age, rate by policy year: each term's level premium from the age it starts at.
                    const int term = static_cast<int>(p[1]);
                    const double margin = p[0] * (banded ? Need("bands", 6)[g2 - 1] : 1.0);
                    for (int age = 0; age <= kLastAge; ++age)
                      for (int start = age; start <= kLastAge; start += term) {
                        std::snprintf(text, sizeof text, " %.4f", LevelTermPremium(start, term, s, r) * margin);
                        for (int y = start; y < start + term && y <= kLastAge; ++y) *out << text;
                      }
                  } else {
                    for (int age = 0; age <= kLastAge; ++age) {
                      std::snprintf(text, sizeof text, " %.4f", Rate(w[3], p, age, s, r, g1, g2, banded));
                      *out << text;
                    }
                  }
                  *out << '\n';
                }
        } else {
          throw Failure{"unknown line " + w[0]};
        }
      } catch (const Failure& f) {
        throw Failure{std::string(a[1]) + ":" + std::to_string(number) + ": " + f.text};
      }
    }
    for (const auto& name : order) {
      std::ofstream o(folder + "/" + name + ".rates");
      o << files[name].str();
      if (!o) throw Failure{"cannot write " + folder + "/" + name + ".rates"};
    }
    // The data file of liferates: its basis and the yearly death rates by sex and profile (profiles 1-4 on the
    // risk keys 2 to 5).
    std::ofstream d(folder + "/LFDATA.DAT");
    d << "# The life product data of liferates, written by tools/lfrates from " << a[1] << ".\n";
    d << "interest " << Need("interest", 1)[0] << "\ngib-load " << Need("gib-load", 1)[0] << "\nbands";
    for (double b : Need("wl-bands", 5)) d << ' ' << b;
    d << '\n';
    const int risks[4] = {2, 3, 4, 5};
    for (int s = 1; s <= 2; ++s)
      for (int p = 1; p <= 4; ++p) {
        d << "q " << s << ' ' << p;
        for (int age = 0; age <= kLastAge; ++age) {
          char text[32];
          std::snprintf(text, sizeof text, " %.8f", Q(age, s, risks[p - 1]));
          d << text;
        }
        d << '\n';
      }
    // coverage C pay-up AGE | years N, load, first and renewal commission, renewal years, ADB rate and rise.
    for (const auto& [name, v] : g_basis) {
      if (name.rfind("wl-coverage-", 0) != 0) continue;
      if (v.size() != 8) throw Failure{name + " takes 8 numbers"};
      d << "coverage " << name.substr(12) << (v[0] > 0 ? " pay-up " : " years ")
        << static_cast<int>(v[0] > 0 ? v[0] : v[1]) << ' ' << v[2] << ' ' << v[3] << ' ' << v[4] << ' '
        << static_cast<int>(v[5]) << ' ' << v[6] << ' ' << v[7] << '\n';
    }
    if (!d) throw Failure{"cannot write LFDATA.DAT"};
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lfrates TABLES OUTPUT-FOLDER\n");
    return 2;
  }
  try {
    Make(argv);
  } catch (const Failure& f) {
    std::fprintf(stderr, "lfrates: %s\n", f.text.c_str());
    return 1;
  }
  return 0;
}
