// A received AQI text read field by field, as the quotation exchange reads a reply: every field of the table asked
// for, each answer either the field's own characters or empty (a text that ends before the field), never more.
// The table's fields (each symbol's first row, its place and width) and the segment are made once per process.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SegmentAqi.h"

namespace {

struct Field {
  int symbol;
  size_t at, width;
};

struct Shared {
  Shared() {
    const CAqiParam table;
    for (int row = 0; !isPastEnd(table, row); ++row) {
      const SegRow r = table.getRow(row);
      if (r.symbol == 0 || findRowBySymbol(table, r.symbol) != row) continue;
      fields.push_back({r.symbol, static_cast<size_t>(getPosition(table, row, 1)), static_cast<size_t>(r.width)});
    }
  }
  std::vector<Field> fields;  // every symbol with a row, at its first row
  CSegmentAqi segment{nullptr};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Shared shared;
  const std::string text(reinterpret_cast<const char*>(data), size);  // read as a C text: up to its first NUL
  const size_t length = std::strlen(text.c_str());
  for (const Field& f : shared.fields) {
    const char* field = shared.segment.GetFieldText(text.c_str(), f.symbol);
    if (!field) std::abort();  // every symbol with a row is answered
    const size_t got = std::strlen(field);
    if (got != 0 && (got > f.width || f.at + f.width > length || text.compare(f.at, got, field) != 0)) std::abort();
  }
  if (shared.segment.GetFieldText(text.c_str(), -1) != nullptr) std::abort();
  return 0;
}
