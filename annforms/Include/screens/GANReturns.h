// The arithmetic of a Velora Annuity's returns grid, without a window: the funds' historic returns read
// cyclically from the reference year, the fund mix of the allocations, the rows' bands, the geometric average
// of the first years and the rows rescaled to a chosen average. The grid dialog keeps one of these.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plnexport.h"

class PLN_EXPORT GANReturns {
 public:
  static constexpr int kRows = 100;
  static constexpr int kFunds = 5;
  using Table = std::vector<std::vector<double>>;
  using Allocations = std::array<double, kFunds>;

  // x rounded half up to d decimals (0 to 9), symmetric about 0; no negative zero.
  static double RoundDecimals(int decimals, double x);
  // Why the funds' returns cannot fill the grid (fewer than five funds, none for the first fund, more than 100
  // a fund, funds of unequal length); empty when they can.
  static std::string CheckFundRates(const Table& rates);
  // Takes the funds' returns (in percent); false, nothing taken, when CheckFundRates refuses them.
  bool LoadFundRates(const Table& rates);
  int RateCount() const { return m_iRates; }

  // The working table: position k's fund (its code 1 to 5) read from the reference year's start (1: the first
  // rate, 2: the third, 3: the sixth, 4: the tenth), wrapping after the first fund's last rate.
  void BuildFundTable(int referenceYear, const std::array<int, kFunds>& codes);
  // Position k's return (percent) in grid year y.
  double Working(int position, int year) const { return m_Working[static_cast<size_t>(position)][static_cast<size_t>(year)]; }
  // The fund mix of year y as a fraction: the percent rounded to 2 decimals (Mix2) or the fraction to 4 (Mix4).
  double Mix2(int year, const Allocations& a) const;
  double Mix4(int year, const Allocations& a) const;

  // The band of a row around s: at least plus or minus 20 %, widened to hold s.
  static void Band(double s, double& upper, double& lower);
  // The geometric average of the first n returns, rounded to 4 decimals; the ultimate rate when n is 0.
  static double Average(const std::vector<double>& returns, int n, double ultimate);
  // The first n returns scaled so that, against the fund mix's average g, they average a.
  static void Rescale(std::vector<double>& returns, int n, double a, double g);

 private:
  std::array<std::array<double, kRows>, kFunds + 1> m_Rates{};
  std::array<std::array<double, kRows>, kFunds> m_Working{};
  int m_iRates = 0;
};
