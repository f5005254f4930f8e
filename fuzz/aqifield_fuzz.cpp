// A received AQI text read field by field, as the quotation exchange reads a reply: every field of the table asked
// for, each answer either the field's own characters or empty (a text that ends before the field), never more.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SegmentAqi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // read as a C text: up to its first NUL
  const size_t length = std::strlen(text.c_str());
  CSegmentAqi segment(nullptr);
  const CAqiParam table;
  for (int row = 0; !isPastEnd(table, row); ++row) {
    const SegRow r = table.getRow(row);
    if (r.symbol == 0 || findRowBySymbol(table, r.symbol) != row) continue;
    const char* field = segment.GetFieldText(text.c_str(), r.symbol);
    if (!field) std::abort();  // every symbol with a row is answered
    const size_t at = static_cast<size_t>(getPosition(table, row, 1)), width = static_cast<size_t>(r.width);
    const size_t got = std::strlen(field);
    if (got != 0 && (got > width || at + width > length || text.compare(at, got, field) != 0)) std::abort();
  }
  if (segment.GetFieldText(text.c_str(), -1) != nullptr) std::abort();
  return 0;
}
