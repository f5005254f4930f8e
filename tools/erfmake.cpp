// erfmake: writes a rate file (.ERF) from a readable description of its tables (see README.md).
#include <map>
#include <string>
#include <vector>

#include "DescriptionTool.h"
#include "RateFileFormat.h"

using namespace pln::erf;
using namespace tools;

namespace {

// A table being described: its fields, the cell and age the next rates go to, and which rates are given.
struct Draft {
  RateTable table;
  int line = 0;
  bool widthGiven = false;
  bool endGiven = false;
  bool laidOut = false;  // ages and dimensions are fixed once the first rates are given
  // Keys count from 1, in the order sexes, risks, then the six groups.
  int cell[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  // Runs parallel to table.rates, so that a rate given twice or left out can be told from a rate
  // of 0.
  std::vector<bool> given;
};

const std::map<std::string, int> kTypes = {{"unsigned", kUnsigned}, {"signed", kSigned}, {"float", kFloat},
                                           {"real48", kReal48},     {"double", kDouble}, {"base", kBaseOnly}};

// Treats the eight keys as digits of a mixed-base number in which the last key varies fastest.
// With 2 sexes, 3 risks and groups of 1, cell "2 1" gives 1, then 1 * 3 + 0 = 3. The range check
// comes first because a key out of range would land in another cell.
int64_t CellIndex(const Draft& d) {
  const RateTable& t = d.table;
  const int dims[8] = {t.sexes, t.risks, t.groups[0], t.groups[1], t.groups[2], t.groups[3], t.groups[4], t.groups[5]};
  int64_t index = 0;
  for (int i = 0; i < 8; ++i) {
    if (d.cell[i] < 1 || d.cell[i] > dims[i]) throw Failure{"cell key " + std::to_string(i + 1) + " out of range"};
    index = index * dims[i] + (d.cell[i] - 1);
  }
  return index;
}

// Fixes the shape of the table once; later calls return at once. The default end age and width are
// filled in before the rates are counted, since the count works on the finished fields. Types
// above kDouble get no rate slots.
void LayOut(Draft& d) {
  if (d.laidOut) return;
  RateTable& t = d.table;
  if (!d.endGiven) t.endAge = t.maxAge;
  if (!d.widthGiven) t.width = t.type == kUnsigned || t.type == kSigned ? 2 : MinWidth(t.type);
  const int64_t n = t.type > kDouble ? 0 : RatesPerTable(t);
  if (n < 0) throw Failure{"ages: minimum <= maximum <= end age, and at least one rate per age"};
  // Checked before the three arrays are allocated, so a mistyped dimension ends in a message
  // instead of a huge allocation.
  if (n > 50000000) throw Failure{"table too large"};
  t.rates.assign(static_cast<size_t>(n), 0.0);
  t.missing.assign(static_cast<size_t>(n), false);
  d.given.assign(static_cast<size_t>(n), false);
  d.laidOut = true;
}

// "AGE: v1 v2 ...": rates of the current cell in stored order from the first rate of AGE.
void Rates(Draft& d, const std::string& line) {
  LayOut(d);
  RateTable& t = d.table;
  if (t.type > kDouble) throw Failure{"a table of base values stores no rates"};
  const size_t colon = line.find(':');
  const std::vector<std::string> head = Words(line.substr(0, colon));
  if (head.size() != 1) throw Failure{"rates are given as AGE: RATE RATE ..."};
  const int age = Number(head[0]);
  if (age < t.minAge || age > t.maxAge) throw Failure{"age " + std::to_string(age) + " outside the table's ages"};
  int64_t at = CellIndex(d) * RatesPerCell(t);
  // Skips the rates of the younger ages, each holding perAge rates or fewer near the end age. For
  // ages 20 to 22, end age 22 and 2 per age, age 22 starts at offset 2 + 2 = 4 and has one rate
  // itself.
  for (int a = t.minAge; a < age; ++a) at += std::min(t.endAge - a + 1, t.perAge);
  // A line may run on into the following ages, but not into the next cell.
  const int64_t cellEnd = (CellIndex(d) + 1) * RatesPerCell(t);
  for (const std::string& w : Words(line.substr(colon + 1))) {
    if (at >= cellEnd) throw Failure{"more rates than the cell holds"};
    const size_t i = static_cast<size_t>(at++);
    if (d.given[i]) throw Failure{"a rate given twice"};
    d.given[i] = true;
    if (w == "*") {
      if (t.type != kSigned) throw Failure{"only signed tables mark rates missing"};
      // The rate itself stays at the 0.0 set by LayOut.
      t.missing[i] = true;
    } else {
      t.rates[i] = Real(w);
    }
  }
}

void Finish(Draft& d, std::vector<RateTable>& tables) {
  // A table without any rate line has not been laid out yet; without this call the loop below
  // would find nothing missing and accept it.
  LayOut(d);
  for (size_t i = 0; i < d.given.size(); ++i)
    if (!d.given[i]) throw Failure{"table " + d.table.name + ": rate " + std::to_string(i + 1) + " not given"};
  tables.push_back(std::move(d.table));
}

void Field(Draft& d, const std::vector<std::string>& w) {
  RateTable& t = d.table;
  const std::string& key = w[0];
  auto need = [&](size_t least, size_t most) {
    if (w.size() < least + 1 || w.size() > most + 1) throw Failure{"wrong number of values for " + key};
  };
  // The arrays are already sized from these fields, so changing one now would misplace rates. The
  // cell line stays allowed because it just moves the place for the next rates.
  if (d.laidOut && key != "cell") throw Failure{key + " after the first rates"};
  if (key == "type") {
    need(1, 1);
    const auto it = kTypes.find(w[1]);
    t.type = it != kTypes.end() ? it->second : Number(w[1]);
  } else if (key == "width") {
    need(1, 1);
    t.width = Number(w[1]);
    d.widthGiven = true;
  } else if (key == "decimals") {
    need(1, 1);
    t.decimals = Number(w[1]);
  } else if (key == "base") {
    need(1, 2);
    t.baseNumber = static_cast<uint64_t>(Whole(w[1], 0, (1LL << 56) - 1));
    t.baseDivisor = w.size() > 2 ? Number(w[2]) : 1;
  } else if (key == "ages") {
    need(2, 2);
    t.minAge = Number(w[1]);
    t.maxAge = Number(w[2]);
  } else if (key == "end") {
    need(1, 1);
    t.endAge = Number(w[1]);
    d.endGiven = true;
  } else if (key == "per-age") {
    need(1, 1);
    t.perAge = Number(w[1]);
  } else if (key == "dims") {
    need(1, 8);
    int* dims[8] = {&t.sexes, &t.risks, &t.groups[0], &t.groups[1], &t.groups[2], &t.groups[3], &t.groups[4],
                    &t.groups[5]};
    // Dimensions left off the line keep the values they had, unlike the keys of a cell line.
    for (size_t i = 1; i < w.size(); ++i) *dims[i - 1] = Number(w[i]);
  } else if (key == "cell") {
    need(1, 8);
    // Keys left off go back to 1, so "cell 2" after "cell 1 3" means risk 1 again. The range is
    // checked when the next rates arrive.
    for (int i = 0; i < 8; ++i) d.cell[i] = static_cast<size_t>(i + 1) < w.size() ? Number(w[i + 1]) : 1;
  } else {
    throw Failure{"unknown line: " + key};
  }
}

std::vector<RateTable> Read(std::istream& in, const std::string& source, std::string* password) {
  std::vector<RateTable> tables;
  Draft draft;
  bool open = false;
  int number = 0;
  auto finish = [&] {
    // If Finish throws, number is still the table's first line when the handler below builds the
    // message; after a success the reading position is restored.
    const int here = number;
    number = draft.line;  // a table is reported at its first line
    Finish(draft, tables);
    number = here;
  };
  try {
    for (std::string line; std::getline(in, line);) {
      ++number;
      // Cuts at the first '#' wherever it stands, so no name or password can contain one.
      if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
      const std::vector<std::string> w = Words(line);
      if (w.empty()) continue;
      if (w[0] == "password") {
        if (w.size() > 2) throw Failure{"a password is one word"};
        *password = w.size() > 1 ? w[1] : "";
      } else if (w[0] == "table") {
        if (w.size() != 2) throw Failure{"table NAME"};
        // The previous table is completed here, before its draft is replaced; the last one has no
        // following table line and is completed after the loop.
        if (open) finish();
        draft = Draft();
        draft.table.name = w[1];
        draft.line = number;
        open = true;
      } else if (!open) {
        throw Failure{"a table line before the first table"};
      } else if (line.find(':') != std::string::npos) {
        Rates(draft, line);
      } else {
        Field(draft, w);
      }
    }
    if (open) finish();
  } catch (const Failure& f) {
    throw Failure{source + ":" + std::to_string(number) + ": " + f.text};
  }
  return tables;
}

}  // namespace

int main(int argc, char** argv) {
  return Run(argc, argv, "erfmake", [](std::istream& in, const std::string& source) {
    std::string password, error;
    const std::vector<RateTable> tables = Read(in, source, &password);
    std::vector<uint8_t> image = BuildRateFile(password, tables, &error);
    // An empty image signals failure. It concerns the tables as a whole, so the message has the
    // file but no line.
    if (image.empty()) throw Failure{source + ": " + error};
    return image;
  });
}
