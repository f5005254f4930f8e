// ruledbmake: writes a product-rule database from a readable description of its records and links (see
// README.md).
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Dates.h"
#include "DescriptionTool.h"
#include "ProductRulesLayout.h"
#include "ProductRulesWriter.h"

using namespace pln::rules;
using namespace tools;

namespace {

// The first word of a line selects the entry. Read tests count() before at(), so a word not listed
// here falls through to the link, key and field forms instead of throwing std::out_of_range.
const std::map<std::string, int> kRecordEntries = {
    {"plan", RULE_ENTRY_PLANS},   {"coverage", RULE_ENTRY_COVERAGES}, {"jurisdiction", RULE_ENTRY_JURISDICTIONS},
    {"engine", RULE_ENTRY_ENGINES}, {"fund", RULE_ENTRY_FUNDS},       {"benefit", RULE_ENTRY_BENEFITS}};
const std::map<std::string, int> kLinkEntries = {{"plan-fund", RULE_ENTRY_PLAN_FUNDS},
                                                 {"plan-coverage", RULE_ENTRY_PLAN_COVERAGES},
                                                 {"plan-jurisdiction", RULE_ENTRY_PLAN_JURISDICTIONS},
                                                 {"coverage-benefit", RULE_ENTRY_COVERAGE_BENEFITS}};

// YYYY-MM-DD, or a day number.
int32_t Day(const std::string& word) {
  int y = 0, m = 0, d = 0;
  char a = 0, b = 0;
  std::istringstream in(word);
  // The search for '-' starts at the second character, so a negative number such as -5 is not
  // taken for a date. The eof() test refuses trailing characters: 2020-01-05 passes, while
  // 2020-01-05x goes on to Number.
  if (word.find('-', 1) != std::string::npos && (in >> y >> a >> m >> b >> d) && a == '-' && b == '-' && in.eof()) {
    const LONG day = DateToJulian(d, m, y);
    if (day <= 0) throw Failure{"not a date: " + word};
    return day;
  }
  return Number(word);
}

// Stripping '\r' lets files with CRLF line ends read the same as others. A blank string gives ""
// before b is used.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The line without its comment ('#' outside double quotes).
std::string Uncommented(const std::string& line) {
  // Each quote flips the state and there is no escape: key "A#1" # note keeps the first '#' and is
  // cut at the second.
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// Quotes keep leading and trailing blanks that Trim would remove, so Trim has to run first. The
// size test stops a lone quote from counting as both ends.
std::string Text(std::string value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

// entry and index hold the current record between lines. A link line leaves them alone, so fields
// after it still go to the record opened before it.
DatabaseBuilder Read(std::istream& in, const std::string& source) {
  DatabaseBuilder db;
  int entry = -1, index = -1, number = 0;
  try {
    for (std::string raw; std::getline(in, raw);) {
      ++number;
      const std::string line = Trim(Uncommented(raw));
      if (line.empty()) continue;
      const std::vector<std::string> w = Words(line);
      if (kRecordEntries.count(w[0])) {
        if (w.size() != 2) throw Failure{w[0] + " ID"};
        entry = kRecordEntries.at(w[0]);
        index = db.AddRecord(entry, Number(w[1]));
      } else if (w[0] == "link") {
        if (w.size() != 4 || !kLinkEntries.count(w[1])) throw Failure{"link KIND OWNER LINKED"};
        db.AddLink(kLinkEntries.at(w[1]), Number(w[2]), Number(w[3]));
      } else if (index < 0) {
        throw Failure{"a field before the first record"};
      } else if (w[0] == "key") {
        // Other keys are taken from the line rather than from w, so that blanks inside them
        // survive.
        if (entry == RULE_ENTRY_JURISDICTIONS) {
          if (w.size() != 3) throw Failure{"a jurisdiction's key is two numbers"};
          db.SetJurisdictionKey(index, Number(w[1]), Number(w[2]));
        } else if (!db.SetKey(entry, index, Text(Trim(line.substr(3))))) {
          throw Failure{"the key does not fit its slot"};
        }
      } else {
        // Only the first '=' separates, so a value may itself contain '='.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) throw Failure{"FIELD = VALUE"};
        const int32_t id = Number(Trim(line.substr(0, eq)));
        const std::string value = Trim(line.substr(eq + 1));
        Field f;
        if (!FindField(entry, id, &f)) throw Failure{"no field " + std::to_string(id) + " in this record"};
        // Starting from false refuses a field whose type has no case below.
        bool ok = false;
        switch (f.type) {
          case kBool:
          case kInt: ok = db.SetInt(entry, index, id, Number(value)); break;
          case kDate: ok = db.SetInt(entry, index, id, Day(value)); break;
          case kReal: ok = db.SetReal(entry, index, id, Real(value)); break;
          case kText: ok = db.SetText(entry, index, id, Text(value)); break;
        }
        if (!ok) throw Failure{"the text of field " + std::to_string(id) + " does not fit its slot"};
      }
    }
  } catch (const Failure& f) {
    // number counts blank and comment lines too, so it matches the line in the source.
    throw Failure{source + ":" + std::to_string(number) + ": " + f.text};
  }
  return db;
}

}  // namespace

int main(int argc, char** argv) {
  // Image() runs only after Read has returned, so a Failure on any line means no image is built.
  return Run(argc, argv, "ruledbmake",
             [](std::istream& in, const std::string& source) { return Read(in, source).Image(); });
}
