/*
 * Finds rates and adjustments by amount and term, using tables read from a rate file. ReadRateFile
 * collects everything in local values and moves them into the members after the last check, so a
 * refused file leaves the earlier rates in use. Look-ups try the most specific table first and end
 * at the file's base figures. Helpers turn dates and times into numbers and check that a list of
 * files is present.
 */
#include "sharedforms/GRates.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "sharedcore/DataFileReader.h"

namespace {

std::string HostPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

bool ReadNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be one finite number, so "4.5%" is refused.
  return *end == '\0' && std::isfinite(value);
}

}  // namespace

GRateTable::GRateTable(std::vector<Row> rows) : m_rows(std::move(rows)) {}

double GRateTable::GetRate(double amount, int months, int days) const {
  // Days count as thirtieths of a month: 6 months and 15 days make 6.5.
  const double term = months + days / 30.0;
  const Row* best = nullptr;
  for (const Row& row : m_rows) {
    // Amount and months are lower limits. With rows at 6 and 7 months, a term of 6.5 can use only
    // the first.
    if (row.amount > amount || row.months > term) continue;
    // The highest amount wins, and months only break a tie. For 20000 over 12 months, a row from
    // 10000 and 6 months beats one from 0 and 12 months.
    if (!best || row.amount > best->amount || (row.amount == best->amount && row.months > best->months)) best = &row;
  }
  return best ? best->rate : 0.0;
}

GRatesTableList::GRatesTableList(double base, double adjustment) : m_base(base), m_adjustment(adjustment) {}

// Answers 0 when loaded, 1 when the file is not valid, 2 when its contents are malformed and 3
// when it has expired.
int GRatesTableList::ReadRateFile(const std::string& path) {
  CDataFileReader file(HostPath(path));
  if (!file.IsValid()) return 1;
  double base = 0, adjustment = 0, expires = 0;
  if (!ReadNumber(file.GetParamValue("BASE", "BASE"), base) ||
      !ReadNumber(file.GetParamValue("BASE", "ADJUSTMENT"), adjustment))
    return 2;
  // The expiry is optional, written as a number like 20301231. That day itself still counts; the
  // file is refused from the day after.
  if (ReadNumber(file.GetParamValue("BASE", "EXPIRES"), expires) && expires > 0) {
    const TJulian end = GRateTools::FromYmd(static_cast<long>(expires));
    if (end == TJulian::NoDate) return 2;
    if (static_cast<LONG>(TSystemJulian()) > static_cast<LONG>(end)) return 3;
  }
  std::map<int, double> cansim;
  for (int jurisdiction = 0; jurisdiction <= 13; ++jurisdiction) {
    const std::string text = file.GetParamValue("CANSIM", std::to_string(jurisdiction));
    double rate = 0;
    // A jurisdiction may be absent; GetCansim then answers 0.0.
    if (text.empty()) continue;
    if (!ReadNumber(text, rate)) return 2;
    cansim[jurisdiction] = rate;
  }
  std::map<int, GRateTable> tables;
  std::vector<double> codes;
  const std::string list = file.GetParamValue("BASE", "TABLES");
  // Each code listed needs a section of its own, such as "TABLE 5", with at least one row of
  // amount, months and rate.
  if (!list.empty() && !CDataFileReader::ParseVectorDouble(codes, list)) return 2;
  for (double code : codes) {
    const int c = static_cast<int>(code);
    std::vector<GRateTable::Row> rows;
    for (const std::vector<double>& row : file.GetTable("TABLE " + std::to_string(c))) {
      if (row.size() != 3) return 2;
      rows.push_back({row[0], row[1], row[2]});
    }
    if (rows.empty()) return 2;
    tables.emplace(c, GRateTable(std::move(rows)));
  }
  std::map<std::string, GRateTable> named;
  for (const std::string& section : file.GetSectionNames()) {
    std::string key = section;
    for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const bool fund = key.rfind("FUND ", 0) == 0, adjust = key.rfind("ADJUST ", 0) == 0;
    // The hyphen tells a table for a pair of codes, "TABLE 5-12", from a plain "TABLE 5", which is
    // read through the list above.
    const bool byCode = key.rfind("TABLE ", 0) == 0 && key.find('-') != std::string::npos;
    if (!fund && !adjust && !byCode) continue;
    std::vector<GRateTable::Row> rows;
    for (const std::vector<double>& row : file.GetTable(section)) {
      if (row.size() != 3) return 2;
      rows.push_back({row[0], row[1], row[2]});
    }
    if (rows.empty()) return 2;
    named.emplace(key, GRateTable(std::move(rows)));
  }
  // Nothing below can refuse the file, so the members change together.
  m_named = std::move(named);
  m_base = base;
  m_adjustment = adjustment;
  m_cansim = std::move(cansim);
  m_tables = std::move(tables);
  return 0;
}

double GRatesTableList::GetCansim(int jurisdiction) const {
  auto found = m_cansim.find(jurisdiction);
  return found == m_cansim.end() ? 0.0 : found->second;
}

// The pointer leads into the map and is no longer valid after the next successful ReadRateFile.
GRateTable* GRatesTableList::FindTable(int code) {
  auto found = m_tables.find(code);
  return found == m_tables.end() ? nullptr : &found->second;
}

GRateTable* GRatesTableList::FindTable(const std::string& name) {
  // The name comes without its prefix and in any case: "growth" finds "FUND GROWTH".
  std::string key = "FUND " + name;
  for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  auto found = m_named.find(key);
  return found == m_named.end() ? nullptr : &found->second;
}

double GRatesTableList::GetBaseRate(double amount, int months, int days, int, const char*, int table, int fundCode,
                                    double extra) {
  // For table 5 and fund 12 the order is "TABLE 5-12", then table 5, then the base rate. A table
  // that exists gives the answer even when no row fits, which is 0.0 plus extra.
  auto own = m_named.find("TABLE " + std::to_string(table) + "-" + std::to_string(fundCode));
  if (own != m_named.end()) return own->second.GetRate(amount, months, days) + extra;
  if (GRateTable* t = FindTable(table)) return t->GetRate(amount, months, days) + extra;
  return m_base + extra;
}

double GRatesTableList::GetAjustment(double amount, int months, int days, int, const char*, int table, int,
                                     int rateClassCode) {
  auto own = m_named.find("ADJUST " + std::to_string(table) + "-" + std::to_string(rateClassCode));
  return own != m_named.end() ? own->second.GetRate(amount, months, days) : m_adjustment;
}

int64_t GRateTools::FillDateStruct(TJulian date, const std::string& time, double extra) {
  int h = 0, m = 0, s = 0;
  // Parts that are missing stay zero, so "14:30" is taken as 14:30:00.
  std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s);
  const int64_t day = static_cast<LONG>(date);
  // Day 2 at 01:00:10 gives 172800 + 3600 + 10 = 176410. The fraction of extra is dropped.
  return day * 86400 + h * 3600 + m * 60 + s + static_cast<int64_t>(extra);
}

TJulian GRateTools::FromYmd(long ymd) {
  const int year = static_cast<int>(ymd / 10000), month = static_cast<int>(ymd / 100 % 100),
            day = static_cast<int>(ymd % 100);
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return TJulian();
  TJulian date;
  date.SetJulian(day, month, year);
  // Reading the day back refuses dates the calendar lacks, such as 30 February, when SetJulian
  // turns them into another day.
  if (static_cast<LONG>(date) < 0 || date.Day() != day) return TJulian();
  return date;
}

GErfRateFileList::GErfRateFileList(std::string ratesPath, std::vector<std::string> files)
    : m_path(HostPath(std::move(ratesPath))), m_files(std::move(files)) {
  // The slash lets file names be appended directly. An empty path stays empty, so the names are
  // then relative to the current directory.
  if (!m_path.empty() && m_path.back() != '/') m_path += '/';
}

int GErfRateFileList::IsValid() const {
  for (const std::string& file : m_files)
    if (!std::filesystem::is_regular_file(m_path + file)) return 0;
  return 1;
}
