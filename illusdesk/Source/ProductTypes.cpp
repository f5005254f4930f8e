/*
 * Keeps the table of product lines and maps product type numbers to its entries. A line registers
 * its document template and factory functions; the desktop side then looks an entry up by product
 * type or lists the usable ones. Lookups return pointers into the table, so unregistering a line
 * ends the life of the entry behind them.
 */
#include "ProductTypes.h"

#include <array>

#include "owl/docview.h"

namespace {
// The table is built on first use, so it is ready even for a registration made during static
// initialization. The enum value is the index and must stay within 0 to 3.
std::array<std::optional<GProductLineEntry>, 4>& Lines() {
  static std::array<std::optional<GProductLineEntry>, 4> lines;
  return lines;
}
}  // namespace

std::optional<GProductLine> ProductLineOf(int productType) {
  switch (productType) {
    case 4: case 12: case 15: return GProductLine::UniversalLife;
    case 5: case 6: case 7: case 14: case 16: case 17: return GProductLine::Life;
    case 8: case 9: case 10: case 11: return GProductLine::Annuity;
    case 13: return GProductLine::RetirementIncomeFund;
    default: return std::nullopt;
  }
}

// Stores a copy of the entry; registering the same line again replaces the earlier one.
void RegisterProductLine(GProductLine line, const GProductLineEntry& entry) {
  Lines()[static_cast<size_t>(line)] = entry;
}

void UnregisterProductLine(GProductLine line) { Lines()[static_cast<size_t>(line)].reset(); }

const GProductLineEntry* FindProductLine(int productType) {
  std::optional<GProductLine> line = ProductLineOf(productType);
  if (!line) return nullptr;
  const auto& entry = Lines()[static_cast<size_t>(*line)];
  // An entry lacking either factory function is treated as not registered, so callers may call
  // both without testing them.
  return entry && entry->makeDocument && entry->makeView ? &*entry : nullptr;
}

std::vector<const GProductLineEntry*> RegisteredProductLines() {
  std::vector<const GProductLineEntry*> lines;
  for (const auto& entry : Lines())
    if (entry && entry->makeDocument && entry->makeView) lines.push_back(&*entry);
  return lines;
}

namespace {
// Constructs neither documents nor views itself; the factory functions in the line's entry do
// that.
class GDesktopTemplate : public TDocTemplate {
 public:
  GDesktopTemplate() : TDocTemplate("RPL", "*.*", nullptr, "RPL", 0x48000000) {}
  TDocument* ConstructDoc(TDocument*) override { return nullptr; }
  TView* ConstructView(TDocument&) override { return nullptr; }
};
}  // namespace

// Each accessor has its own static object, so identically built templates can still be told apart
// by address.
TDocTemplate& ProducerTemplate() {
  static GDesktopTemplate producers;
  return producers;
}

TDocTemplate& ClientsTemplate() {
  static GDesktopTemplate clients;
  return clients;
}

TDocTemplate& UniversalLifeTemplate() {
  static GDesktopTemplate proposals;
  return proposals;
}

TDocTemplate& RetirementIncomeFundTemplate() {
  static GDesktopTemplate proposals;
  return proposals;
}

TDocTemplate& LifeTemplate() {
  static GDesktopTemplate proposals;
  return proposals;
}

TDocTemplate& AnnuityTemplate() {
  static GDesktopTemplate proposals;
  return proposals;
}

// Types 8 to 11 index the array from 0, so type 10 gives 176. Type 13 gives 188, and 0 means there
// is no report.
long QuotationReportOf(int productType) {
  static const long reports[] = {174, 175, 176, 178};
  if (productType == 13) return 188;
  return productType >= 8 && productType <= 11 ? reports[productType - 8] : 0;
}
