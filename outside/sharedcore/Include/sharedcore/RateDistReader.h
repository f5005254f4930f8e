// Rate series of the interest-rate distribution file (ratedist.df).
//
// The file is a data file (DataFileReader.h); each series is a table section named after the series, one
// CRate row per line, each line exactly CRate::kColumns numbers:
//   0 effective date (yyyymmdd)   1 expiry date (yyyymmdd, 0 when open)   2 product code   3 lower bound
//   4 spare                       5 ordering key (a term in months, or a tax bracket's upper bound in cents)
//   6 spare                       7 the rate in percent
// A series with a row of any other length is refused as a whole (no rows).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataFileReader.h"

struct PLN_EXPORT CRate {
  static constexpr int kColumns = 8;
  static constexpr int kOrderColumn = 5;
  static constexpr int kRateColumn = 7;
  double values[kColumns];

  double& operator[](int i) { return values[i]; }
  const double& operator[](int i) const { return values[i]; }
  // The ordering key as an integer (truncated, held within the 32-bit range).
  int Order() const;
  // The rate in percent.
  double Rate() const { return values[kRateColumn]; }
};

class PLN_EXPORT CRateDistReader : public CDataFileReader {
 public:
  explicit CRateDistReader(const std::string& path);
  // A copy reads the same file and makes rows of its own.
  CRateDistReader(const CRateDistReader& other);
  CRateDistReader& operator=(const CRateDistReader& other);
  ~CRateDistReader() override;

  // A new vector of the series' rows in file order, empty when the file has no such series (never null).
  // The caller owns the vector and deletes it; the rows belong to the reader and stay valid while it lives
  // and is not assigned to. Each series is parsed once.
  std::vector<CRate*>* GetRates(const std::string& series);

 private:
  std::map<std::string, std::vector<std::unique_ptr<CRate>>> series_;  // by upper-cased name
};
