// A rate reader that records, for the engines' tests: "open FILE ..." and "close FILE" per file, and
// "read FILE TABLE age sex risk g1 g2 [g3] xCOUNT" per read (" !" after a read in another output kind or with a
// later key other than 1). A read fills its destination with the table's own value when one is given, else with
// age + risk / 10 + position / 10000 (position from 1); with `real` set it reads the rate file itself and records
// the answer (" = CODE").
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ModRates.h"

namespace pln::test {

// What the log lines show: the group keys of a read (2 or 3) and, on an open, the password, mode and folder.
struct RecorderForm {
  int keysShown = 3;
  bool openDetails = true;
};

class RateRecorder {
 public:
  using Form = RecorderForm;

  static RateRecorder& Get();
  // Forgets the log, the tables' values, the missing files and `real`.
  void Reset();
  // The form of the lines from now on.
  void Use(const Form& form) { form_ = form; }

  std::vector<std::string> log;
  std::map<std::string, double> values;  // table -> every rate
  std::set<std::string> missing;         // files that do not open
  bool real = false;

  // The reads of one table, without the file.
  std::vector<std::string> Reads(const std::string& table) const;
  // The tables read.
  std::set<std::string> Tables() const;
  // The lines of that verb; the lines that start with the prefix.
  size_t CountOf(const std::string& verb) const { return static_cast<size_t>(Count(verb + " ")); }
  int Count(const std::string& prefix) const;

  static const RateReader& Reader();
  // The same reader with its reads kept by the engine (as RATEIO's are).
  static const RateReader& KeepingReader();

 private:
  struct Handle {
    std::string name;
    HRATEFILE file;
  };
  static HRATEFILE Open(LPCSTR folder, LPCSTR name, LPCSTR password, INT mode);
  static INT Read(HRATEFILE f, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT g1, INT g2, INT g3, INT g4,
                  INT g5, INT g6, INT count, LPVOID out);
  static void Close(HRATEFILE f);

  Form form_;
  std::deque<Handle> handles_;  // every file opened; a handle stays valid while the program runs
};

}  // namespace pln::test
