// The returns grid's arithmetic: rounding, the funds read from the reference year, the fund mix, the bands and
// the geometric averages.
#include "GANReturns.h"

#include <algorithm>
#include <cmath>

// Rates pass through here in a fixed order: LoadFundRates keeps a table that CheckFundRates
// accepts, BuildFundTable spreads the chosen funds over the yearly working rows, and the two mixes
// weigh one year of those rows by the allocations. Each step reads member arrays filled by the
// step before it. The band, average and rescaling functions depend on their arguments alone, and
// RoundDecimals settles the precision of the results.
double GANReturns::RoundDecimals(int decimals, double x) {
  const double scale = std::pow(10.0, std::clamp(decimals, 0, 9));
  // The added 0.000000001 rescues halves that binary storage leaves just short: 1.005 at two
  // decimals scales to 100.49999..., yet still gives 1.01.
  const double rounded = x >= 0 ? std::floor(x * scale + 0.500000001) / scale : -std::floor(-x * scale + 0.500000001) / scale;
  return std::fabs(rounded) < 0.5 / scale ? 0.0 : rounded;
}

std::string GANReturns::CheckFundRates(const Table& rates) {
  if (rates.size() < static_cast<size_t>(kFunds)) return "the fund rates hold fewer than five funds";
  const size_t n = rates.front().size();
  if (n == 0) return "the first fund has no rate";
  if (n > static_cast<size_t>(kRows)) return "a fund holds more than 100 rates";
  for (int k = 0; k < kFunds; ++k)
    if (rates[static_cast<size_t>(k)].size() != n) return "the funds' rates are not all as many";
  return std::string();
}

bool GANReturns::LoadFundRates(const Table& rates) {
  // A refused table leaves the rates loaded earlier untouched.
  if (!CheckFundRates(rates).empty()) return false;
  for (int k = 0; k < kFunds; ++k) {
    const auto& row = rates[static_cast<size_t>(k)];
    // Row 0 is skipped so that fund codes 1 to 5 index the array directly.
    std::copy(row.begin(), row.end(), m_Rates[static_cast<size_t>(k + 1)].begin());
  }
  m_iRates = static_cast<int>(rates.front().size());
  return true;
}

void GANReturns::BuildFundTable(int referenceYear, const std::array<int, kFunds>& codes) {
  static constexpr int kStarts[] = {0, 0, 2, 5, 9};
  const int start = referenceYear >= 1 && referenceYear <= 4 ? kStarts[referenceYear] : 0;
  const int m = std::max(m_iRates, 1);
  for (int k = 0; k < kFunds; ++k) {
    const int code = std::clamp(codes[static_cast<size_t>(k)], 1, kFunds);
    const auto& fund = m_Rates[static_cast<size_t>(code)];
    auto& working = m_Working[static_cast<size_t>(k)];
    // The rates repeat when they run out: with 12 rates and reference year 3, reading starts at 5
    // and year 7 wraps to rate 0.
    for (int y = 0; y < kRows; ++y) working[static_cast<size_t>(y)] = fund[static_cast<size_t>((start + y) % m)];
  }
}

namespace {
double Weighted(const std::array<std::array<double, GANReturns::kRows>, GANReturns::kFunds>& working, int year,
                const GANReturns::Allocations& a) {
  double sum = 0.0;
  for (size_t k = 0; k < a.size(); ++k) sum += a[k] * working[k][static_cast<size_t>(year)];
  return sum;
}
}  // namespace

double GANReturns::Mix2(int year, const Allocations& a) const { return RoundDecimals(2, Weighted(m_Working, year, a)) / 100.0; }

double GANReturns::Mix4(int year, const Allocations& a) const { return RoundDecimals(4, Weighted(m_Working, year, a) / 100.0); }

void GANReturns::Band(double s, double& upper, double& lower) {
  upper = RoundDecimals(4, std::max(s, 0.2));
  lower = RoundDecimals(4, std::min(s, -0.2));
}

// Returns of 0.10 and -0.10 multiply to 0.99, whose square root gives -0.0050. Without any year
// the ultimate rate stands in.
double GANReturns::Average(const std::vector<double>& returns, int n, double ultimate) {
  n = std::clamp(n, 0, static_cast<int>(returns.size()));
  if (n == 0) return RoundDecimals(4, ultimate);
  double product = 1.0;
  for (int y = 0; y < n; ++y) product *= 1.0 + returns[static_cast<size_t>(y)];
  return RoundDecimals(4, std::pow(product, 1.0 / n) - 1.0);
}

void GANReturns::Rescale(std::vector<double>& returns, int n, double a, double g) {
  n = std::clamp(n, 0, static_cast<int>(returns.size()));
  for (int y = 0; y < n; ++y) {
    double& v = returns[static_cast<size_t>(y)];
    v = RoundDecimals(4, (1.0 + a) / (1.0 + g) * (1.0 + v) - 1.0);
  }
}
