// ulratetables: writes the description of a universal-life rate file (the input of erfmake) from a table list in
// which the tables computed from the mortality basis are asked for by name.
//
//   ulratetables BASIS TABLES OUTPUT
//
// TABLES is an erfmake description whose lines "generate NAME" are replaced by the generated table NAME; every
// other line is copied as it is. BASIS holds the parameters of the generated tables as "name = numbers" lines
// ('#' starts a comment); each table below names the parameters it uses. An error names the file and line,
// writes nothing and exits with 1.
//
// The basis of every generated table, per 1000 of amount unless said otherwise:
//   q(x, sex, class)  the Standard Ultimate Survival Model of Dickson, Hardy and Waters (Makeham: `mortality` =
//                     A B c) as the male table; the female table `female-setback` years younger; class loads
//                     `class-loads` on q (classes 1-3 non-smoker, 4-5 smoker); q = 1 from age 120. Tables keyed
//                     by a smoker key take the standard classes: key 1 smoker (class 5), key 2 non-smoker
//                     (class 3). Sex key 1 is male, 2 female.
//   level(x, n)       the level net premium of n years of cover from age x at `interest`.
//   ci(x)             critical-illness incidence `ci-incidence` = r g a: r e^(g (x - a)), female and smoker loads
//                     `ci-loads`; the cover's level net premium over its term with survival on q.
//   d(x)              disability incidence `disability` = r g a: r e^(g (x - a)), smoker load `disability-smoker`.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DescriptionTool.h"

using namespace tools;

namespace {

// Filled by ReadBasis before Tables runs and only read afterwards. Q, LevelDeath and ExemptPremium
// keep results computed from it for the whole run, so changing an entry after the first rate is
// computed would leave stale values in use.
std::map<std::string, std::vector<double>> g_basis;

// Checks the count as well as the name, so callers can index the result without a bounds check.
// The reference points into g_basis and holds as long as that entry is not replaced.
const std::vector<double>& Need(const std::string& name, size_t count) {
  auto it = g_basis.find(name);
  if (it == g_basis.end()) throw Failure{"the basis has no " + name};
  if (it->second.size() != count) throw Failure{"the basis gives " + name + " " + std::to_string(count) + " numbers"};
  return it->second;
}
double One(const std::string& name) { return Need(name, 1)[0]; }

constexpr int kLastAge = 120;

// ---- mortality and incidences

double MaleQ(double x) {
  const auto& m = Need("mortality", 3);
  // The force of mortality A + B c^t integrated over the year from x to x + 1, which gives A + B
  // c^x (c - 1) / ln c. Ages below 0, which the female setback can produce, are read as age 0. c
  // must not be 1, because its logarithm divides.
  const double integral = m[0] + m[1] * std::pow(m[2], std::max(x, 0.0)) * (m[2] - 1.0) / std::log(m[2]);
  return 1.0 - std::exp(-integral);
}

// Remembers each result for the run, since the premium and reserve sums ask for the same ages
// again and again. The key is unique for sexes 1 to 2 and classes 1 to 5: age 40, sex 2, class 3
// gives (40 x 3 + 2) x 6 + 3 = 735. More sexes or classes would need larger factors.
double Q(int x, int sex, int riskClass) {
  // Comes before the class loads, so a load below 1 cannot leave survivors past the last age.
  if (x >= kLastAge) return 1.0;
  static std::map<int, double> known;
  const int key = (x * 3 + sex) * 6 + riskClass;
  if (auto it = known.find(key); it != known.end()) return it->second;
  const double age = sex == 2 ? x - One("female-setback") : x;
  // The cap keeps q a probability at high ages, where a class load could lift it above 1 and make
  // the survival factor 1 - q negative.
  return known[key] = std::min(1.0, MaleQ(age) * Need("class-loads", 5)[riskClass - 1]);
}

// Any key other than 1 counts as non-smoker. Life_Expectancy numbers its smoking keys differently
// and must not use this.
int SmokerClass(int smokerKey) { return smokerKey == 1 ? 5 : 3; }

double V() { return 1.0 / (1.0 + One("interest")); }

// Level net premium per 1000 for n years of a yearly benefit rate b(age) from age x, with survival on q.
double Level(int x, int n, int sex, int riskClass, const std::function<double(int)>& benefit) {
  // Premiums fall due at the start of a year and benefits at its end, hence the extra v on the
  // benefit. With v = 0.95, q = benefit = 0.01 and n = 2: annuity = 1 + 0.95 x 0.99 = 1.9405,
  // value = 0.0095 + 0.00893475 = 0.01843475, and the result is 9.5 per 1000.
  const double v = V();
  double value = 0, annuity = 0, p = 1, discount = 1;
  for (int t = 0; t < n && x + t < kLastAge; ++t) {
    annuity += discount * p;
    value += discount * v * p * benefit(x + t);
    // Survival and discount move on only after the year's sums are taken, because both weights
    // belong to the start of year t.
    p *= 1.0 - Q(x + t, sex, riskClass);
    discount *= v;
  }
  // The annuity is 0 only when the loop never ran, for n below 1 or x at the last age or above;
  // the premium is then 0 rather than 0 / 0.
  return annuity > 0 ? 1000.0 * value / annuity : 0.0;
}

double LevelDeath(int x, int n, int sex, int riskClass) {
  static std::map<long, double> known;
  // The factor 200 leaves room for terms up to 199; a longer one would share its key with a
  // shorter term at the next age. Age 40, term 20, sex 1, class 3 gives ((8020) x 3 + 1) x 6 + 3 =
  // 144369.
  const long key = ((static_cast<long>(x) * 200 + n) * 3 + sex) * 6 + riskClass;
  if (auto it = known.find(key); it != known.end()) return it->second;
  return known[key] = Level(x, n, sex, riskClass, [&](int a) { return Q(a, sex, riskClass); });
}

double Incidence(const char* name, int x) {
  // r[2] is the age at which the incidence equals r[0], and r[1] is its growth per year of age.
  // With 0.002 0.08 50, age 60 gives 0.002 x e^0.8, about 0.00445.
  const auto& r = Need(name, 3);
  return std::min(1.0, r[0] * std::exp(r[1] * (x - r[2])));
}

double CriticalIllness(int x, int n, int sex, int smokerKey) {
  const auto& loads = Need("ci-loads", 2);
  // The loads multiply, so a female smoker carries both. They apply to the incidence only;
  // survival in Level takes sex and smoking through Q, and a diagnosis does not end the premiums.
  const double load = (sex == 2 ? loads[0] : 1.0) * (smokerKey == 1 ? loads[1] : 1.0);
  return Level(x, n, sex, SmokerClass(smokerKey), [&](int a) { return load * Incidence("ci-incidence", a); });
}

double Disability(int x, int smokerKey) {
  return Incidence("disability", x) * (smokerKey == 1 ? One("disability-smoker") : 1.0);
}

// Level premium of a renewable term over the block of `block` years that contains year p (from 1) of a cover
// issued at x and ending at age `end`.
double BlockLevel(int x, int p, int block, int end, int sex, int riskClass) {
  // Integer division finds the block: issue age 35, 20-year blocks, year 25 gives 35 + 20 x (24 /
  // 20) = 55, so years 21 to 40 all share the premium of age 55.
  const int start = x + block * ((p - 1) / block);
  // The last block is cut at `end`: a block from 75 to 85 has 10 years instead of 20. The minimum
  // of 1 serves a block that starts at `end` itself, such as issue age 25 in year 61 with end 85,
  // which gets a one-year premium.
  return LevelDeath(start, std::max(1, std::min(block, end - start)), sex, riskClass);
}

// Reserve per 1000 at the end of year p of that block (prospective, at the block's level premium).
double BlockReserve(int x, int p, int block, int end, int sex, int riskClass) {
  // Start and term must be derived exactly as in BlockLevel, or the reserve would belong to a
  // different premium.
  const int start = x + block * ((p - 1) / block);
  const int n = std::max(1, std::min(block, end - start));
  // Years of the block completed at the end of year p: year 25 of 20-year blocks gives 24 % 20 + 1
  // = 5. With issue age 35 and end 85 the sums below then run over ages 60 to 74.
  const int done = (p - 1) % block + 1;
  // At the end of a block, a shortened one included, the cover has run out and nothing is left to
  // reserve.
  if (done >= n) return 0.0;
  const double premium = LevelDeath(start, n, sex, riskClass) / 1000.0;
  const double v = V();
  double value = 0, annuity = 0, prob = 1, discount = 1;
  // Survival and discount start at 1 here, not at the start of the block, so the value is per life
  // still insured at the end of year p.
  for (int t = done; t < n; ++t) {
    const int a = start + t;
    annuity += discount * prob;
    value += discount * v * prob * Q(a, sex, riskClass);
    prob *= 1.0 - Q(a, sex, riskClass);
    discount *= v;
  }
  // Where future premiums outweigh future benefits the difference is negative; it is reported as
  // 0.
  return std::max(0.0, 1000.0 * (value - premium * annuity));
}

double ExemptPremiumOf(int x, int sex, int riskClass);

// The exemption-test premium at attained age x: the yearly net premium of an endowment at age `etp` [0] (at
// least `etp` [1] years) paid for at most `etp` [2] years.
double ExemptPremium(int x, int sex, int riskClass) {
  // ExemptReserve asks for the same premium at every position of a row, up to 121 times, so it is
  // computed once per age, sex and class. The key is built as in Q.
  static std::map<int, double> known;
  const int key = (x * 3 + sex) * 6 + riskClass;
  if (auto it = known.find(key); it != known.end()) return it->second;
  return known[key] = ExemptPremiumOf(x, sex, riskClass);
}

double ExemptPremiumOf(int x, int sex, int riskClass) {
  const auto& e = Need("etp", 3);
  // With etp = 100 10 20, issue age 40 has a term of 60 years and pays for 20, while issue age 95
  // has the minimum term of 10 and pays for all 10. Fractions in the basis are cut off.
  const int term = std::max(static_cast<int>(e[1]), static_cast<int>(e[0]) - x);
  const int paying = std::min(term, static_cast<int>(e[2]));
  const double v = V();
  double value = 0, annuity = 0, p = 1, discount = 1;
  for (int t = 0; t < term; ++t) {
    // A minimum term can run past the last age. There q is 1, so survival drops to 0 after that
    // year and the later years and the endowment add nothing.
    const int a = std::min(x + t, kLastAge);
    // Premiums stop after the paying years while the death benefit runs on to the end of the term,
    // so the annuity is shorter than the benefit sum.
    if (t < paying) annuity += discount * p;
    value += discount * v * p * Q(a, sex, riskClass);
    p *= 1.0 - Q(a, sex, riskClass);
    discount *= v;
  }
  // After the loop, discount and p stand at the end of the term, so their product is the value of
  // 1 paid to the survivors. Moving this into or ahead of the loop would value it at the wrong
  // time.
  value += discount * p;  // the endowment
  return annuity > 0 ? 1000.0 * value / annuity : 0.0;
}

// The exemption test's accumulating fund per 1000 at the end of year p of that endowment issued at x: its
// prospective reserve at the premium above (1000 once the endowment is reached).
double ExemptReserve(int x, int p, int sex, int riskClass) {
  const auto& e = Need("etp", 3);
  // Term and paying years must match ExemptPremiumOf, since the premium used below is the one that
  // balances exactly these benefits.
  const int term = std::max(static_cast<int>(e[1]), static_cast<int>(e[0]) - x);
  const int paying = std::min(term, static_cast<int>(e[2]));
  if (p >= term) return 1000.0;
  const double premium = ExemptPremium(x, sex, riskClass) / 1000.0;
  const double v = V();
  double value = 0, annuity = 0, prob = 1, discount = 1;
  for (int t = p; t < term; ++t) {
    const int a = std::min(x + t, kLastAge);
    // Once p has passed the paying years the annuity stays 0 and the reserve is simply the value
    // of the remaining benefits.
    if (t < paying) annuity += discount * prob;
    value += discount * v * prob * Q(a, sex, riskClass);
    prob *= 1.0 - Q(a, sex, riskClass);
    discount *= v;
  }
  value += discount * prob;
  return std::max(0.0, 1000.0 * (value - premium * annuity));
}

// ---- tables

struct TableForm {
  std::string comment;  // the table's basis, one line
  int decimals = 3;
  int width = 3;
  // Rows run from minAge to maxAge. Each holds at most perAge rates and stops at attained age
  // endAge; an endAge of -1 makes Write use maxAge.
  int minAge = 0, maxAge = 0, endAge = -1, perAge = 1;
  // Each entry is the number of values of one key, and an empty list means a single cell. A rate
  // function may read only the keys its table gives it here.
  std::vector<int> dims;  // sexes, risks, group 1 ...
  // keys: sex, risk, group 1 ... (from 1); position from 1 within the age.
  std::function<double(const std::vector<int>& keys, int age, int position)> rate;
};

// The order is perAge and then endAge, the reverse of the fields in TableForm. All of them are
// plain ints, so swapped arguments compile without a warning and only change the row lengths.
TableForm Yearly(std::string comment, int minAge, int maxAge, int perAge, int endAge, std::vector<int> dims,
            std::function<double(const std::vector<int>&, int, int)> rate, int decimals = 3) {
  TableForm s;
  s.comment = std::move(comment);
  s.minAge = minAge;
  s.maxAge = maxAge;
  s.perAge = perAge;
  s.endAge = endAge;
  s.dims = std::move(dims);
  s.rate = std::move(rate);
  s.decimals = decimals;
  return s;
}

double Band(const char* name, int k) {
  auto it = g_basis.find(name);
  // Unlike Need this accepts a list of any length and checks only the band asked for, so a table
  // with more bands than the basis gives fails when that band is reached.
  if (it == g_basis.end() || k < 1 || k > static_cast<int>(it->second.size()))
    throw Failure{"the basis has no band " + std::to_string(k) + " of " + name};
  return it->second[k - 1];
}

// Selection on the yearly rates: the first year's factor rises by a step a year to 1.
double YrtSelect(int p) {
  const auto& s = Need("yrt-select", 2);
  // With yrt-select = 0.5 0.1, year 1 takes 0.5, year 3 takes 0.7 and year 6 onward takes 1.
  return std::min(1.0, s[0] + s[1] * (p - 1));
}

double Yrt(int x, int sex, int riskClass, int band, int p) {
  // x is the attained age but p counts years since issue, so two policies at the same attained age
  // can differ by selection. The cap comes after all factors, so a year's cost never exceeds the
  // 1000 insured.
  return std::min(1000.0, 1000.0 * Q(x, sex, riskClass) * One("yrt-margin") * YrtSelect(p) * Band("layer-bands", band));
}

double TermCover(int block, int end, const std::vector<int>& k, int age, int p) {
  // The amount band is the fourth key because the tables using this have a third key with a single
  // value.
  return BlockLevel(age, p, block, end, k[0], k[1]) * One("term-margin") * Band("amount-bands", k[3]);
}

double CiCover(int end, bool renewable, double load, const std::vector<int>& k, int age, int p) {
  // Also guarantees that the term below is at least 1, since a block's start is never later than
  // the attained age.
  if (age + p - 1 >= end) return 0.0;
  // With end 75, issue age 48 and year 22, the renewable cover is in its third block: start 48 +
  // 20 = 68 and a term of min(10, 7) = 7 years. A cover that does not renew has one premium from
  // issue to `end`.
  const int start = renewable ? age + 10 * ((p - 1) / 10) : age;
  const int n = renewable ? std::min(10, end - start) : end - age;
  return CriticalIllness(start, n, k[0], k[1]) * One("ci-margin") * load * Band("ci-bands", k[3]);
}

double TpCommission(int age, int band, double scale) {
  const auto& c = Need("tp-commission", 4);  // percent to age c[1], then straight down to c[2] at age c[3]
  // With tp-commission = 90 50 40 80, age 65 gives 90 + (40 - 90) x 15 / 30 = 65. The line is not
  // stopped at c[3]: a later age continues down the same slope, and Format refuses a negative
  // result.
  const double base = age <= c[1] ? c[0] : c[0] + (c[2] - c[0]) * (age - c[1]) / (c[3] - c[1]);
  return base * scale * Band("commission-bands", band);
}

// Builds the forms without computing rates; Write calls each rate function later. Most parameters
// are therefore needed only when a table using them is generated. The exceptions are ci-a-load and
// commission-scales, which are read here, so every basis must have them whatever TABLES asks for.
std::map<std::string, TableForm> Tables() {
  std::map<std::string, TableForm> t;
  const int kSexes = 2, kClasses = 5, kLayerBands = 3;
  auto level86 = [](const std::vector<int>& k, int age, int) {
    return LevelDeath(age, 86 - age, k[0], k[1]) * One("level-margin") * Band("layer-bands", k[2]);
  };
  // The rate does not depend on the position, so a row repeats one premium up to age 85: the row
  // of age 40 has 85 - 40 + 1 = 46 equal rates.
  t["LEVEL_COI_SINGLE"] = Yearly("level cost to age 86: level(x, 86 - x) x level-margin x layer-bands", 0, 85, 86, 85,
                                 {kSexes, kClasses, kLayerBands}, level86);
  // Tabulated to attained age 119, so that a switch to adult rates can read as many years from 18 as the issue
  // age has.
  t["YRT_COI_SINGLE"] = Yearly("yearly cost: q x yrt-margin x yrt-select x layer-bands", 0, 85, 100, 119,
                               {kSexes, kClasses, kLayerBands},
                               [](const std::vector<int>& k, int age, int p) {
                                 return Yrt(age + p - 1, k[0], k[1], k[2], p);
                               });
  t["YRT_85_COI_SINGLE"] =
      Yearly("yearly cost to age 85 as YRT_COI_SINGLE, then level at the age-85 rate", 0, 85, 85, 104,
             {kSexes, kClasses, kLayerBands}, [](const std::vector<int>& k, int age, int p) {
               const int x = age + p - 1;
               // Past 85 the policy year is frozen along with the age, at the year in which 85 was
               // reached, so selection does not move on either. For issue age 30 that is year 56,
               // and years 57 onward repeat its rate.
               return x <= 85 ? Yrt(x, k[0], k[1], k[2], p) : Yrt(85, k[0], k[1], k[2], 86 - age);
             });
  t["YRT_COI_SINGLE_FACTOR"] = Yearly(
      "guaranteed over current yearly cost: 1 for yrt-guarantee[0] years, then up a step a year to a cap", 0, 85, 101,
      100, {kSexes, kClasses, kLayerBands},
      [](const std::vector<int>&, int, int p) {
        const auto& g = Need("yrt-guarantee", 3);
        // With yrt-guarantee = 10 0.02 1.5, years 1 to 10 give 1, year 12 gives 1.04, and the
        // factor stops at 1.5 from year 35.
        return std::min(g[2], 1.0 + g[1] * std::max(0.0, p - g[0]));
      });
  const auto ncpi = [](const std::vector<int>& k, int age, int p) {
    const auto& s = Need("ncpi-select", 2);
    // s[0] is the first year's factor and s[1] the number of years it takes to reach 1; it
    // divides, so it must be above 0. With 0.4 15, year 4 gives 0.4 + 0.6 x 3 / 15 = 0.52 and year
    // 16 gives 1.
    const double f = std::min(1.0, s[0] + (1.0 - s[0]) * (p - 1) / s[1]);
    return 1000.0 * Q(age + p - 1, k[0], SmokerClass(k[1])) * f;
  };
  t["NCPI2"] = Yearly("net cost of pure insurance, 16 years: q x (ncpi-select first factor rising to 1)", 0, 100, 16,
                      115, {kSexes, 2}, ncpi);
  // The same rates for the layers a face increase opens (the engine keeps the first rate of each age).
  t["NCPI"] = Yearly("net cost of pure insurance of a new layer: as NCPI2", 0, 100, 16, 115, {kSexes, 2}, ncpi);
  t["COI_20YRT"] = Yearly("20-year renewable term to 85: level premium of each 20-year block x term-margin x "
                          "amount-bands", 0, 70, 86, 85, {kSexes, kClasses, 1, 4},
                          [](const std::vector<int>& k, int age, int p) { return TermCover(20, 85, k, age, p); });
  t["COI_10YRT"] = Yearly("10-year renewable term to 80: level premium of each 10-year block x term-margin x "
                          "amount-bands", 0, 70, 81, 80, {kSexes, kClasses, 1, 4},
                          [](const std::vector<int>& k, int age, int p) { return TermCover(10, 80, k, age, p); });
  t["MTAR_20YRT"] = Yearly("reserve at the end of each year of the 20-year blocks, x amount-bands", 0, 70, 86, 85,
                           {kSexes, kClasses, 1, 4}, [](const std::vector<int>& k, int age, int p) {
                             return BlockReserve(age, p, 20, 85, k[0], k[1]) * Band("amount-bands", k[3]);
                           });
  t["MTAR_10YRT"] = Yearly("reserve at the end of each year of the 10-year blocks, x amount-bands", 0, 70, 81, 80,
                           {kSexes, kClasses, 1, 4}, [](const std::vector<int>& k, int age, int p) {
                             return BlockReserve(age, p, 10, 80, k[0], k[1]) * Band("amount-bands", k[3]);
                           });
  t["ETP_20YRT"] = Yearly("net level premium of each 20-year block (no margin)", 0, 75, 86, 85, {kSexes, kClasses},
                          [](const std::vector<int>& k, int age, int p) {
                            return BlockLevel(age, p, 20, 85, k[0], k[1]);
                          });
  t["ETP_10YRT"] = Yearly("net level premium of each 10-year block (no margin)", 0, 75, 81, 80, {kSexes, kClasses},
                          [](const std::vector<int>& k, int age, int p) {
                            return BlockLevel(age, p, 10, 80, k[0], k[1]);
                          });
  auto childTerm = [](double load) {
    // The load is captured by value because the returned function outlives this call. These tables
    // are keyed by sex alone, so the class is fixed at 3.
    return [load](const std::vector<int>& k, int age, int p) { return 1000.0 * Q(age + p - 1, k[0], 3) * load; };
  };
  // The end age 42 is 17 + 26 - 1, so even the row of age 17 has all 26 rates. The reserve tables
  // below do the same with 27 and 43.
  t["ETP_CPR"] = Yearly("child rider: yearly net cost q(standard non-smoker)", 0, 17, 26, 42, {kSexes}, childTerm(1.0));
  t["ETP_CEP"] = Yearly("child enhanced rider: yearly net cost q x 1.2", 0, 17, 26, 42, {kSexes}, childTerm(1.2));
  auto childReserve = [](double load) {
    return [load](const std::vector<int>& k, int age, int p) {
      // Block and end are both 25, so the first block runs from issue to age 25: issue age 10 has
      // a 15-year term, and its reserve is 0 from year 15. Later blocks shrink to one year and
      // give 0 as well.
      return BlockReserve(age, p, 25, 25, k[0], 3) * load;
    };
  };
  t["MTAR_CPR"] = Yearly("child rider: reserve of a level premium to age 25", 0, 17, 27, 43, {kSexes}, childReserve(1.0));
  t["MTAR_CEP"] = Yearly("child enhanced rider: reserve of a level premium to age 25, x 1.2", 0, 17, 27, 43, {kSexes},
                         childReserve(1.2));
  t["COI_ADB"] = Yearly("accidental death: adb[0] + adb[1] per year of age", 0, 70, 1, 70, {},
                        [](const std::vector<int>&, int age, int) {
                          const auto& a = Need("adb", 2);
                          return a[0] + a[1] * age;
                        });
  t["COI_GIB"] = Yearly("guaranteed insurability, per 1000 of option: gib[0] + gib[1] per year of age, smokers x "
                        "gib[2]", 0, 40, 1, 40, {1, 2}, [](const std::vector<int>& k, int age, int) {
                          const auto& g = Need("gib", 3);
                          return (g[0] + g[1] * age) * (k[1] == 1 ? g[2] : 1.0);
                        });
  auto joint = [](int end) {
    return [end](const std::vector<int>&, int age, int) {
      // Ages at or past `end` would have no term left, so they take a one-year premium; the table
      // to 65 needs this for its rows 65 to 70.
      return LevelDeath(age, std::max(1, end - age), 2, 3) * One("joint-benefit-margin");
    };
  };
  t["COI_SIB_65"] = Yearly("joint benefit to 65 on the joint equal age (female standard non-smoker)", 18, 70, 1, 70, {},
                           joint(65));
  t["COI_SIB_70"] = Yearly("joint benefit to 70 on the joint equal age (female standard non-smoker)", 18, 70, 1, 70, {},
                           joint(70));
  // `end` is the age from which the rate is 0, and `a` says whether the rates carry ci-a-load. The
  // return-of-premium list further down reuses this type but reads only the name and `end`.
  struct Ci {
    const char* name;
    int end;
    bool renewable;
    bool a;
  };
  for (const Ci c : {Ci{"COI_CI_TERM10", 75, true, false}, Ci{"COI_CI_TERM10_A", 75, true, true},
                     Ci{"COI_CI_TERM65", 65, false, false}, Ci{"COI_CI_TERM65_A", 65, false, true},
                     Ci{"COI_CI_TERM75A", 75, false, false}, Ci{"COI_CI_TERM75A_A", 75, false, true},
                     Ci{"COI_CI_TERM75B", 75, false, false}, Ci{"COI_CI_TERM100", 100, false, false},
                     Ci{"COI_CI_TERM100_A", 100, false, true}, Ci{"COI_CI_CHILDSINGLE", 75, false, false},
                     Ci{"COI_CI_CHILDMULTIPLE", 25, false, false}}) {
    const double load = c.a ? One("ci-a-load") : 1.0;
    t[c.name] = Yearly(std::string("critical illness to ") + std::to_string(c.end) +
                           (c.renewable ? ", renewable every 10 years" : ", level") +
                           ": level premium of ci x ci-margin x ci-bands" + (c.a ? " x ci-a-load" : "") +
                           "; 0 after the term",
                       0, 70, 101, 100, {kSexes, 2, 1, 2},
                       [c, load](const std::vector<int>& k, int age, int p) {
                         return CiCover(c.end, c.renewable, load, k, age, p);
                       });
  }
  for (const Ci c : {Ci{"ROP_DEATH_CI10", 75, false, false}, Ci{"ROP_DEATH_CI65", 65, false, false},
                     Ci{"ROP_DEATH_CI75", 75, false, false}, Ci{"ROP_DEATH_CI100", 100, false, false},
                     Ci{"ROP_DEATH_CHILD", 75, false, false}}) {
    t[c.name] = Yearly("return of premium on death, per 1000 of premiums: q x rop-margin to age " +
                           std::to_string(c.end) + ", then 0",
                       0, 70, 101, 100, {kSexes, 2}, [c](const std::vector<int>& k, int age, int p) {
                         const int x = age + p - 1;
                         // The rate drops to 0 at `end` itself, so a table to 65 charges last at
                         // attained age 64.
                         return x >= c.end ? 0.0 : 1000.0 * Q(x, k[0], SmokerClass(k[1])) * One("rop-margin");
                       });
  }
  t["ETP_SINGLE_BASE"] = Yearly("exemption-test accumulating fund at the end of each year: reserve of an endowment at "
                                "etp[0] (at least etp[1] years) paid for at most etp[2] years", 0, 105, 121, 120,
                                {kSexes, 2}, [](const std::vector<int>& k, int age, int p) {
                                  return ExemptReserve(age, p, k[0], SmokerClass(k[1]));
                                });
  t["ETP_JOINT_BASE"] = Yearly("joint exemption-test accumulating fund: that of ETP_SINGLE_BASE for a female "
                               "non-smoker issued at the joint equal age (group 1 + 17)",
                               18, 105, 121, 120, {1, 1, 84}, [](const std::vector<int>& k, int, int p) {
                                 // The issue age comes from the group key and not from the row:
                                 // groups 1 to 84 stand for ages 18 to 101, so group 23 is age 40.
                                 // The row's age only decides how many years are written.
                                 return ExemptReserve(std::min(kLastAge, k[2] + 17), p, 2, 3);
                               });
  // Commissions, in percent of the premium, by issue age (the 81 rates of age 0 run through ages 0 to 80).
  auto tp = [](double scale) {
    return [scale](const std::vector<int>& k, int age, int) { return TpCommission(age, k[2], scale); };
  };
  t["TP_COMM"] = Yearly("first-year commission on the target premium by issue age: tp-commission x commission-bands",
                        0, 80, 1, 80, {kSexes, kClasses, kLayerBands}, tp(1.0), 2);
  t["TP_COMM_YRT"] = Yearly("as TP_COMM x commission-scales[0]", 0, 80, 1, 80, {kSexes, kClasses, kLayerBands},
                            tp(Need("commission-scales", 3)[0]), 2);
  t["TP_COMM_YRT85"] = Yearly("as TP_COMM x commission-scales[1]", 0, 80, 1, 80, {kSexes, kClasses, kLayerBands},
                              tp(Need("commission-scales", 3)[1]), 2);
  t["TP_COMM_RCA_FE"] = Yearly("as TP_COMM x commission-scales[2]", 0, 80, 1, 80, {kSexes, kClasses, kLayerBands},
                               tp(Need("commission-scales", 3)[2]), 2);
  auto target = [](const std::vector<int>& k, int age, double scale) {
    const auto& l = Need("target-premium", 2);
    // target-premium[1] is added per 1000 before the scale and the band, so both act on it too.
    return (LevelDeath(age, 86 - age, k[0], k[1]) * l[0] + l[1]) * scale * Band("layer-bands", k[2]);
  };
  t["TAR_LEVEL"] = Yearly("target premium by issue age: level(x, 86 - x) x target-premium[0] + target-premium[1]", 0,
                          80, 1, 80, {kSexes, kClasses, kLayerBands},
                          [target](const std::vector<int>& k, int age, int) { return target(k, age, 1.0); }, 2);
  t["TAR_YRT100"] = Yearly("as TAR_LEVEL x 0.90", 0, 80, 1, 80, {kSexes, kClasses, kLayerBands},
                           [target](const std::vector<int>& k, int age, int) { return target(k, age, 0.90); }, 2);
  t["TAR_YRT85"] = Yearly("as TAR_LEVEL x 0.85", 0, 80, 1, 80, {kSexes, kClasses, kLayerBands},
                          [target](const std::vector<int>& k, int age, int) { return target(k, age, 0.85); }, 2);
  // Waivers, in percent of the waived amount.
  t["WP_BASE"] = Yearly("waiver of costs: 100 d(x) x waiver-margin by attained age", 0, 65, 66, 65, {kSexes, 2},
                        [](const std::vector<int>& k, int age, int p) {
                          return 100.0 * Disability(age + p - 1, k[1]) * One("waiver-margin");
                        });
  t["WP_DD"] = Yearly("waiver on the payor's death and disability: 100 (q + d) x waiver-margin at the payor's age "
                      "(position - 1); the row's age is the insured's",
                      0, 95, 100, 194, {kSexes, 2}, [](const std::vector<int>& k, int, int p) {
                        // The end age 194 is 95 + 100 - 1, so every row has 100 positions covering
                        // payor ages 0 to 99. All rows of a cell hold the same rates, because the
                        // insured's age does not enter.
                        const int x = p - 1;
                        return 100.0 * (Q(x, k[0], SmokerClass(k[1])) + Disability(x, k[1])) * One("waiver-margin");
                      });
  struct Wpe {
    const char* name;
    int years;
  };
  for (const Wpe w : {Wpe{"WPE_10", 10}, Wpe{"WPE_20", 20}, Wpe{"WPE_50", 50}, Wpe{"WPE_60", 60}}) {
    const int years = w.years;
    t[w.name] = Yearly("enhanced waiver: level premium of 100 d(x) x waiver-margin", 0, 65, 1, 65, {kSexes, 2},
                       [years](const std::vector<int>& k, int age, int) {
                         // The waiver ends at 65 whatever its length: 50 years from age 30 become
                         // 35. The minimum of 1 gives the row of age 65 a one-year premium.
                         const int n = std::max(1, std::min(years, 65 - age));
                         // Level answers per 1000, and dividing by 10 turns that into percent of
                         // the waived amount.
                         return Level(age, n, k[0], SmokerClass(k[1]), [&](int a) { return Disability(a, k[1]); }) /
                                10.0 * One("waiver-margin");
                       });
  }
  t["CI_65_JOINT_FACTOR"] = Yearly("joint critical illness to 65, percent of the single rate of the leading life: "
                                   "joint-ci-factor[0] at 18 straight to joint-ci-factor[1] at 65",
                                   18, 65, 1, 65, {}, [](const std::vector<int>&, int age, int) {
                                     const auto& f = Need("joint-ci-factor", 2);
                                     // 47 is 65 - 18, the span of the rows, so age 18 gives f[0]
                                     // exactly and age 65 gives f[1].
                                     return f[0] + (f[1] - f[0]) * (age - 18) / 47.0;
                                   }, 2);
  t["RATED_AGE_ADJUSTMENT"] = Yearly(
      "years added to the age for a percentage extra rating: the z with q(x + z) = m q(x), m of rating-multiples",
      18, 85, 1, 85, {kSexes, 2, 8}, [](const std::vector<int>& k, int age, int) {
        const double m = Need("rating-multiples", 8)[k[2] - 1];
        const int cls = SmokerClass(k[1]);
        // The cap lets a large multiple end at the last age, where q is 1. The multiples should be
        // at least 1: a smaller one puts the goal below q(x) and gives a negative adjustment,
        // which Format refuses.
        const double goal = std::min(1.0, m * Q(age, k[0], cls));
        int z = 0;
        while (age + z < kLastAge && Q(age + z + 1, k[0], cls) <= goal) ++z;
        // The loop before has counted the whole years, and the rest is interpolated. If the goal
        // is 0.020, q(x + 7) = 0.019 and q(x + 8) = 0.021, z stops at 7 and the result is 7.5.
        // Equal neighbours, as at the last age, add no fraction and avoid dividing by 0.
        const double below = Q(age + z, k[0], cls), above = Q(std::min(age + z + 1, kLastAge), k[0], cls);
        return z + (above > below ? std::min(1.0, (goal - below) / (above - below)) : 0.0);
      }, 1);
  t["Life_Expectancy"] = Yearly(
      "curtate expectation of life in years: the sum over t >= 1 of the survival from x to x + t on q(x, sex, class); "
      "smoking key 1 non-smoker (class 3), 2 smoker (class 5), 3 preferred non-smoker (class 1)",
      0, 110, 1, 110, {kSexes, 3}, [](const std::vector<int>& k, int age, int) {
        const int cls = k[1] == 1 ? 3 : k[1] == 2 ? 5 : 1;
        double years = 0, p = 1;
        for (int x = age; x < kLastAge; ++x) {
          // The year's survival is applied before it is added, so only complete years lived count.
          p *= 1.0 - Q(x, k[0], cls);
          years += p;
        }
        return years;
      }, 2);
  // Rates by policy year from 1 (the rates of age 1 run on): steps r1 n1 r2 n2 r3 of the basis (r1 for n1
  // years, then r2 for n2 years, then r3).
  auto steps = [](const std::string& name, int perAge) {
    // One row at age 1 whose end age equals perAge, so exactly perAge rates come out, one for each
    // policy year.
    return Yearly("by policy year, " + name + " = r1 n1 r2 n2 r3: r1 for n1 years, r2 for n2 more, then r3", 1, 1,
                  perAge, perAge, {}, [name](const std::vector<int>&, int, int p) {
                    const auto& r = Need(name, 5);
                    // The limits are inclusive: with 50 1 5 9 2, year 1 gives 50, years 2 to 10
                    // give 5 and year 11 onward gives 2.
                    return p <= r[1] ? r[0] : p <= r[1] + r[3] ? r[2] : r[4];
                  }, 2);
  };
  for (const char* name : {"EXC_LEVEL", "EXC_YRT100", "EXC_YRT85"}) t[name] = steps("excess-commission", 81);
  // Replaces the text set by steps, because the positions of these three tables are issue ages
  // (position 1 is age 0), not policy years. Steps in excess-commission would therefore fall on
  // ages.
  t["EXC_LEVEL"].comment = t["EXC_YRT100"].comment = t["EXC_YRT85"].comment =
      "excess commission by issue age 0 to 80 (the 81 rates of age 1): excess-commission, flat";
  t["EX2_COMM"] = steps("ex2-commission", 100);
  t["MP_COMM"] = steps("mp-commission", 100);
  t["ASS_COMM"] = steps("asset-commission", 100);
  t["T20_COMM"] = steps("term-commission", 100);
  t["T10_COMM"] = steps("term-commission", 100);
  for (const char* name : {"CI_TERM10_COMM", "CI_TERM10_COMM_A", "CI_TERM65_COMM", "CI_TERM65_COMM_A",
                           "CI_TERM75A_COMM", "CI_TERM75A_COMM_A", "CI_TERM75B_COMM", "CI_TERM100_COMM",
                           "CI_TERM100_COMM_A", "CI_CHILDSINGLE_COMM", "CI_CHILDMULTIPLE_COMM"})
    t[name] = steps("ci-commission", 100);
  auto byIssueAge = [](const std::string& name) {
    return Yearly("by issue age 0 to 100 (the 101 rates of age 0): " + name + ", flat", 0, 0, 101, 100, {},
                  [name](const std::vector<int>&, int, int) { return One(name); });
  };
  t["ST_Factors"] = byIssueAge("st-factor");
  t["BT_Factors"] = byIssueAge("bt-factor");
  return t;
}

std::string Format(double v, int decimals) {
  // The tables are written as unsigned, so a negative rate has no form in the file. This is also
  // where a NaN or an infinity from a poor basis value is caught, since the formulas let them
  // through.
  if (!std::isfinite(v) || v < 0) throw Failure{"a generated rate is not a number of at least 0"};
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

void Write(std::ostream& out, const std::string& name, const TableForm& s) {
  // Writes the table's header and then one cell per combination of keys, calling the rate function
  // for each position. It may throw halfway through a table, so the stream must be one the caller
  // can discard.
  const int endAge = s.endAge < 0 ? s.maxAge : s.endAge;
  out << "table " << name << "                # " << s.comment << "\n";
  out << "  type unsigned\n  width " << s.width << "\n  decimals " << s.decimals << "\n";
  out << "  ages " << s.minAge << " " << s.maxAge << "\n  end " << endAge << "\n  per-age " << s.perAge << "\n";
  std::vector<int> dims = s.dims;
  if (dims.empty()) dims.push_back(1);
  out << "  dims";
  for (int d : dims) out << " " << d;
  out << "\n";
  // Holds at most 8 keys, so dims must not be longer. Keys beyond those used stay 1.
  std::vector<int> keys(8, 1);
  const size_t used = dims.size();
  for (;;) {
    out << "  cell";
    for (size_t i = 0; i < used; ++i) out << " " << keys[i];
    out << "\n";
    for (int age = s.minAge; age <= s.maxAge; ++age) {
      // A row stops at the end age or after perAge rates, whichever is first: with end 85 and
      // perAge 86, age 40 gets min(46, 86) = 46 rates.
      const int n = std::min(endAge - age + 1, s.perAge);
      out << "  " << age << ":";
      for (int p = 1; p <= n; ++p) out << " " << Format(s.rate(keys, age, p), s.decimals);
      out << "\n";
    }
    // Counts the keys up like an odometer with the last one fastest: for dims 2 5 3 the cells run
    // 1 1 1, 1 1 2, 1 1 3, 1 2 1. Keys at their maximum go back to 1 and the next one to the left
    // steps up.
    size_t i = used;
    while (i > 0 && keys[i - 1] == dims[i - 1]) keys[--i] = 1;
    // Every key was at its maximum, so the cell just written was the last.
    if (i == 0) break;
    ++keys[i - 1];
  }
}

void ReadBasis(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure{"cannot read " + path};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    const size_t eq = line.find('=');
    const std::vector<std::string> name = Words(line.substr(0, eq == std::string::npos ? line.size() : eq));
    if (name.empty()) continue;
    // A missing '=' has to be refused before the numbers are read: npos + 1 wraps to 0, and the
    // substr below would then take the whole line as numbers.
    if (eq == std::string::npos || name.size() != 1)
      throw Failure{path + ":" + std::to_string(number) + ": a basis line is NAME = NUMBERS"};
    std::vector<double> values;
    for (const std::string& w : Words(line.substr(eq + 1))) {
      try {
        values.push_back(Real(w));
      } catch (const Failure& f) {
        // Adds the file and line, which the number conversion does not know.
        throw Failure{path + ":" + std::to_string(number) + ": " + f.text};
      }
    }
    if (values.empty()) throw Failure{path + ":" + std::to_string(number) + ": " + name[0] + " has no numbers"};
    // A name given twice keeps its last numbers.
    g_basis[name[0]] = values;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: ulratetables BASIS TABLES OUTPUT\n";
    return 2;
  }
  try {
    // Must come before Tables, which already reads some parameters while it builds the forms.
    ReadBasis(argv[1]);
    const std::map<std::string, TableForm> tables = Tables();
    std::ifstream in(argv[2]);
    if (!in) throw Failure{std::string("cannot read ") + argv[2]};
    std::ostringstream out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      // The comment is cut only to recognise a generate line; any other line is copied below from
      // the untouched text, comment included.
      const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
      if (w.size() == 2 && w[0] == "generate") {
        const std::string where = std::string(argv[2]) + ":" + std::to_string(number) + ": ";
        auto it = tables.find(w[1]);
        if (it == tables.end()) throw Failure{where + "no table " + w[1]};
        try {
          // Goes to memory, so a table that fails partway leaves no trace in the output file.
          Write(out, it->first, it->second);
        } catch (const Failure& f) {
          throw Failure{where + w[1] + ": " + f.text};
        }
      } else {
        out << line << "\n";
      }
    }
    // Opened only once every line has succeeded. Binary mode keeps the line ends as "\n" on
    // Windows too.
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file << out.str();
    // Catches both a file that could not be opened and a write that failed, since either leaves
    // the stream in a failed state.
    if (!file.flush()) throw Failure{std::string("cannot write ") + argv[3]};
  } catch (const Failure& f) {
    std::cerr << "ulratetables: " << f.text << "\n";
    // Also deletes an output left by an earlier run, so after an error nobody picks up an outdated
    // description.
    std::remove(argv[3]);
    return 1;
  }
  return 0;
}
