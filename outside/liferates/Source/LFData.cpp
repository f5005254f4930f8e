// The life product data over its data file. The file holds the basis (interest, yearly death rates by sex and
// profile, and per coverage its premium period, load, commissions and accidental-death rate); every series is
// computed from it when asked:
//   premium   P = 1000 A(x) / a(x:n) x load x band factor, for the n premium years, then 0;
//   reserve   V(t) = 1000 A(x+t) - P' a(x+t : n-t) with P' the net premium (no load, no band);
//   cash      V(t) x the surrender scale min(1, t / 10), 0 in the first two years;
//   paid-up   V(t) / A(x+t) per 1000 of face; tax reserve V(t);
//   GIB       1000 q(x+t) x the GIB load; ADB the coverage's rate plus its rise per year of age over 30.
// Series run from the issue age to age 119 (the death rates end with q = 1 at 120).
#include "liferates/LFData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace NLF {

namespace {

constexpr int kAges = 121;  // death rates of ages 0 to 120 (q = 1 at 120)
constexpr int kCoverages = 8;
constexpr int kBands = 5;
constexpr int kProfiles = 4;

struct Coverage {
  bool present = false;
  int payUpAge = 0;    // premiums end at this age, or
  int payYears = 0;    // after this many years (0 with payUpAge 0: a single premium)
  double load = 1.0;
  double firstCommission = 0, renewalCommission = 0;
  int renewalYears = 0;
  double adbRate = 0, adbRise = 0;
};

}  // namespace

namespace {
bool Keys(bool loaded, int coverage, int sex, int profile, int band, int age) {
  return loaded && coverage >= 0 && coverage < kCoverages && sex >= 1 && sex <= 2 && profile >= 1 &&
         profile <= kProfiles && band >= 0 && band < kBands && age >= 0 && age < kAges - 1;
}
Series Of(const std::vector<double>& v) { return Series{v.data(), static_cast<int>(v.size())}; }
}  // namespace

struct CLFData::Data {
  bool loaded = false;
  double interest = 0.04;
  double gibLoad = 1.0;
  double bands[kBands] = {1, 1, 1, 1, 1};
  double q[2][kProfiles][kAges] = {};
  bool haveQ[2][kProfiles] = {};
  Coverage coverages[kCoverages];
  std::vector<double> out[7];  // premiums, csv, rpu, mtar, commission, gib, and the cash values under paid-up values

  // The cash values of a coverage issued at age x into out (empty for unknown keys).
  void Csv(int coverage, int sex, int profile, int band, int age, std::vector<double>& out) const;

  double A(int sex, int profile, int x) const;          // whole-life assurance per 1 at age x
  double Annuity(int sex, int profile, int x, int n) const;  // temporary annuity due
  int Years(const Coverage& c, int x) const {
    int n = c.payUpAge > 0 ? c.payUpAge - x : c.payYears;
    return std::clamp(n, 1, kAges - 1 - x);
  }
};

double CLFData::Data::A(int sex, int profile, int x) const {
  const double v = 1.0 / (1.0 + interest);
  double value = 0, p = 1, discount = v;
  for (int t = x; t < kAges; ++t) {
    value += discount * p * q[sex][profile][t];
    p *= 1.0 - q[sex][profile][t];
    discount *= v;
  }
  return value;
}

double CLFData::Data::Annuity(int sex, int profile, int x, int n) const {
  const double v = 1.0 / (1.0 + interest);
  double value = 0, p = 1, discount = 1;
  for (int t = x; t < x + n && t < kAges; ++t) {
    value += discount * p;
    p *= 1.0 - q[sex][profile][t];
    discount *= v;
  }
  return value;
}

CLFData::CLFData(const char* ratesFolder) : d(new Data) {
  std::string path = ratesFolder ? ratesFolder : "";
  for (char& c : path)
    if (c == '\\') c = '/';
  if (!path.empty() && path.back() != '/') path += '/';
  std::ifstream in(path + "LFDATA.DAT");
  if (!in) return;
  std::string line;
  bool ok = true;
  while (ok && std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "interest") {
      ok = static_cast<bool>(words >> d->interest) && d->interest > -0.5;
    } else if (word == "gib-load") {
      ok = static_cast<bool>(words >> d->gibLoad);
    } else if (word == "bands") {
      for (double& b : d->bands) ok = ok && static_cast<bool>(words >> b);
    } else if (word == "q") {
      int sex = 0, profile = 0;
      ok = static_cast<bool>(words >> sex >> profile) && sex >= 1 && sex <= 2 && profile >= 1 && profile <= kProfiles;
      for (int a = 0; ok && a < kAges; ++a) ok = static_cast<bool>(words >> d->q[sex - 1][profile - 1][a]);
      if (ok) d->haveQ[sex - 1][profile - 1] = true;
    } else if (word == "coverage") {
      int c = -1;
      Coverage cov;
      std::string period;
      ok = static_cast<bool>(words >> c >> period) && c >= 0 && c < kCoverages;
      int value = 0;
      ok = ok && static_cast<bool>(words >> value);
      if (period == "pay-up") cov.payUpAge = value;
      else if (period == "years") cov.payYears = value;
      else ok = false;
      ok = ok && static_cast<bool>(words >> cov.load >> cov.firstCommission >> cov.renewalCommission >>
                                   cov.renewalYears >> cov.adbRate >> cov.adbRise);
      cov.present = ok;
      if (ok) d->coverages[c] = cov;
    } else {
      ok = false;
    }
  }
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < kProfiles; ++p) ok = ok && d->haveQ[s][p];
  d->loaded = ok;
  if (!ok) {
    delete d;
    d = new Data;
  }
}

CLFData::~CLFData() { delete d; }

bool CLFData::IsLoaded() const { return d->loaded; }


Series CLFData::GetWLPremiums(int coverage, int sex, int profile, int band, int age) {
  auto& out = d->out[0];
  out.clear();
  if (!Keys(d->loaded, coverage, sex, profile, band, age) || !d->coverages[coverage].present) return Of(out);
  const Coverage& c = d->coverages[coverage];
  const int n = d->Years(c, age);
  const double premium = 1000.0 * d->A(sex - 1, profile - 1, age) / d->Annuity(sex - 1, profile - 1, age, n) *
                         c.load * d->bands[band];
  out.assign(kAges - 1 - age, 0.0);
  for (int t = 0; t < n; ++t) out[t] = std::round(premium * 100) / 100;
  return Of(out);
}

void CLFData::Data::Csv(int coverage, int sex, int profile, int band, int age, std::vector<double>& out) const {
  out.clear();
  if (!Keys(loaded, coverage, sex, profile, band, age) || !coverages[coverage].present) return;
  const int n = Years(coverages[coverage], age);
  const double net = 1000.0 * A(sex - 1, profile - 1, age) / Annuity(sex - 1, profile - 1, age, n);
  for (int t = 1; age + t < kAges; ++t) {
    const double reserve = 1000.0 * A(sex - 1, profile - 1, age + t) -
                           (t < n ? net * Annuity(sex - 1, profile - 1, age + t, n - t) : 0.0);
    const double scale = t <= 2 ? 0.0 : std::min(1.0, t / 10.0);
    out.push_back(std::round(std::max(0.0, reserve) * scale * 100) / 100);
  }
}

Series CLFData::GetWLCsv(int coverage, int sex, int profile, int band, int age) {
  d->Csv(coverage, sex, profile, band, age, d->out[1]);
  return Of(d->out[1]);
}

Series CLFData::GetWLRpu(int coverage, int sex, int profile, int band, int age) {
  const auto& csv = d->out[6];
  d->Csv(coverage, sex, profile, band, age, d->out[6]);
  auto& out = d->out[2];
  out.clear();
  for (size_t t = 1; t <= csv.size(); ++t) {
    const double a = d->A(sex - 1, profile - 1, age + static_cast<int>(t));
    out.push_back(a > 0 ? std::round(csv[t - 1] / a * 100) / 100 : 0.0);
  }
  return Of(out);
}

Series CLFData::GetWLMtar(int coverage, int sex, int profile, int band, int age) {
  auto& out = d->out[3];
  out.clear();
  if (!Keys(d->loaded, coverage, sex, profile, band, age) || !d->coverages[coverage].present) return Of(out);
  const Coverage& c = d->coverages[coverage];
  const int n = d->Years(c, age);
  const double net = 1000.0 * d->A(sex - 1, profile - 1, age) / d->Annuity(sex - 1, profile - 1, age, n);
  for (int t = 1; age + t < kAges; ++t) {
    const double reserve = 1000.0 * d->A(sex - 1, profile - 1, age + t) -
                           (t < n ? net * d->Annuity(sex - 1, profile - 1, age + t, n - t) : 0.0);
    out.push_back(std::round(std::max(0.0, reserve) * 100) / 100);
  }
  return Of(out);
}

Series CLFData::GetWLComission(int coverage, int age) {
  auto& out = d->out[4];
  out.clear();
  if (!Keys(d->loaded, coverage, 1, 1, 0, age) || !d->coverages[coverage].present) return Of(out);
  const Coverage& c = d->coverages[coverage];
  const int n = d->Years(c, age);
  // Commissions fall with the issue age past 60: by a fiftieth a year, to half at 85.
  const double ageScale = age <= 60 ? 1.0 : std::max(0.5, 1.0 - (age - 60) / 50.0);
  for (int t = 1; t <= n; ++t)
    out.push_back(t == 1 ? c.firstCommission * ageScale : t <= 1 + c.renewalYears ? c.renewalCommission : 0.0);
  return Of(out);
}

Series CLFData::GetWLGIB(int sex, int profile, int age) {
  auto& out = d->out[5];
  out.clear();
  if (!Keys(d->loaded, 0, sex, profile, 0, age)) return Of(out);
  for (int t = age; t < kAges - 1; ++t)
    out.push_back(std::round(1000.0 * d->q[sex - 1][profile - 1][t] * d->gibLoad * 100) / 100);
  return Of(out);
}

double CLFData::GetWLADB(int coverage, int age) {
  if (!Keys(d->loaded, coverage, 1, 1, 0, age) || !d->coverages[coverage].present) return 0.0;
  const Coverage& c = d->coverages[coverage];
  return std::round((c.adbRate + c.adbRise * std::max(0, age - 30)) * 100) / 100;
}

int CLFData::GetSex(int code) const { return code == 2 ? Female : Male; }

// Class codes 1 and 2 are the preferred non-smoker classes, 3 the standard one, 4 and 5 the smoker classes.
int CLFData::GetProfile(int code) const {
  switch (code) {
    case 1: case 2: return PreferredNonSmoker;
    case 4: return PreferredSmoker;
    case 5: return StandardSmoker;
    default: return StandardNonSmoker;
  }
}

double CLFData::GetWLAdjustedAge_PercExtra(double percentage, int sex, int profile, int age) const {
  if (!d->loaded || sex < 1 || sex > 2 || profile < 1 || profile > kProfiles || age < 0 || age >= kAges - 1 ||
      !(percentage > 100.0))
    return 0.0;
  // The years to add so that the death rate rises to the rated one.
  const double* q = d->q[sex - 1][profile - 1];
  const double target = q[age] * percentage / 100.0;
  int k = 0;
  while (age + k < kAges - 1 && q[age + k] < target) ++k;
  return k;
}

}  // namespace NLF
