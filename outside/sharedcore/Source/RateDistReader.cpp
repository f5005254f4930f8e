/*
 * Reads rate series from a data file as rows of fixed width. GetRates parses a series once, keeps
 * the rows in series_ and hands out pointers to them.
 */
#include "sharedcore/RateDistReader.h"

#include <climits>
#include <cmath>

#include "TextScan.h"

int CRate::Order() const {
  double v = values[kOrderColumn];
  // Written so that NaN fails the test too and gives INT_MIN; the cast below would be undefined
  // for it.
  if (!(v > INT_MIN)) return INT_MIN;
  if (!(v < INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

CRateDistReader::CRateDistReader(const std::string& path) : CDataFileReader(path) {}
// Leaves the parsed rows behind; the copy parses its own when asked.
CRateDistReader::CRateDistReader(const CRateDistReader& other) : CDataFileReader(other) {}

CRateDistReader& CRateDistReader::operator=(const CRateDistReader& other) {
  if (this != &other) {
    CDataFileReader::operator=(other);
    // Frees the rows, so pointers from earlier GetRates calls end here.
    series_.clear();
  }
  return *this;
}

CRateDistReader::~CRateDistReader() = default;

std::vector<CRate*>* CRateDistReader::GetRates(const std::string& series) {
  std::string key = sharedcore::UpperKey(series);
  auto it = series_.find(key);
  if (it == series_.end()) {
    std::vector<std::unique_ptr<CRate>> rows;
    for (const std::vector<double>& line : GetTable(series)) {
      // One row of the wrong width empties the series, and that result is kept.
      if (line.size() != CRate::kColumns) {
        rows.clear();
        break;
      }
      auto row = std::make_unique<CRate>();
      for (int i = 0; i < CRate::kColumns; ++i) row->values[i] = line[static_cast<size_t>(i)];
      rows.push_back(std::move(row));
    }
    it = series_.emplace(std::move(key), std::move(rows)).first;
  }
  // The caller deletes the vector but not the rows, which stay with the reader.
  auto* out = new std::vector<CRate*>();
  out->reserve(it->second.size());
  for (const auto& row : it->second) out->push_back(row.get());
  return out;
}
