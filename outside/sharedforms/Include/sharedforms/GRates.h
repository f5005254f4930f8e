// Rate services of the products: rate tables of the day, rate stamps and the list of rate files.
//
// A rate table file is a data file (sharedcore's DataFileReader.h) with a key-value section "BASE" (keys
// "BASE", "ADJUSTMENT", "EXPIRES" yyyymmdd), a key-value section "CANSIM" (jurisdiction = rate in percent)
// and one table section "TABLE <code>" per rate table, rows of: lowest amount, lowest term in months, rate in
// percent. Optional table sections of the same rows: "TABLE <code>-<fund code>" (the base rates of one fund
// code of a table), "ADJUST <code>-<rate class code>" (the adjustments of a rate class) and "FUND <name>" (the
// rates of a fund filed under its administration code).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "TJulian.h"
#include "plnexport.h"

class PLN_EXPORT GRateTable {
 public:
  struct Row {
    double amount;
    double months;
    double rate;
  };
  explicit GRateTable(std::vector<Row> rows);
  // The rate in percent of the row with the highest amount and then the longest term not above the amount and
  // the term (months and days); 0 when no row applies.
  double GetRate(double amount, int months, int days) const;
  size_t GetRowCount() const { return m_rows.size(); }

 private:
  std::vector<Row> m_rows;
};

class PLN_EXPORT GRatesTableList {
 public:
  // The profile's base rate and adjustment, used until a file is read.
  GRatesTableList(double base, double adjustment);
  // 0 when the file is a valid rate table file (its tables then replace those held); otherwise nothing
  // changes and: 1 missing or damaged, 2 a table or key that does not read, 3 expired.
  int ReadRateFile(const std::string& path);
  double GetBaseRate() const { return m_base; }
  double GetAjustment() const { return m_adjustment; }
  // The CANSIM rate of the jurisdiction in percent; 0 when none.
  double GetCansim(int jurisdiction) const;
  // The table of that code, or null.
  GRateTable* FindTable(int code);
  // The table filed under the name ("FUND <name>"), or null.
  GRateTable* FindTable(const std::string& name);
  // The base rate in percent of the amount and term in the table: its fund code's rows when the file has them,
  // else the table's, else the list's base rate; plus extra. The kind and the family are the callers' (the
  // rate family "VK" of the income funds); the file holds one family.
  double GetBaseRate(double amount, int months, int days, int kind, const char* family, int table, int fundCode,
                     double extra);
  // The adjustment in percent for the rate class in the table ("ADJUST <table>-<class>"), else the list's.
  double GetAjustment(double amount, int months, int days, int kind, const char* family, int table, int fundCode,
                      int rateClassCode);

 private:
  double m_base;
  double m_adjustment;
  std::map<int, double> m_cansim;
  std::map<int, GRateTable> m_tables;
  std::map<std::string, GRateTable> m_named;  // "FUND x", "TABLE n-c", "ADJUST n-c" by section name (upper case)
};

class PLN_EXPORT GRateTools {
 public:
  // The rate stamp (day number, "hh:mm[:ss]") as one ordered value: seconds since day 0, plus the extra.
  static int64_t FillDateStruct(TJulian date, const std::string& time, double extra);
  // A yyyymmdd number as a day number; no date when it is not a date.
  static TJulian FromYmd(long ymd);
};

class PLN_EXPORT GErfRateFileList {
 public:
  // The rate files (names in the rates folder) that must be present and not expired.
  GErfRateFileList(std::string ratesPath, std::vector<std::string> files);
  // Non-zero when every file is present.
  int IsValid() const;

 private:
  std::string m_path;
  std::vector<std::string> m_files;
};
