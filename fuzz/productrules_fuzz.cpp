// Product-rule databases as the product screens walk them: open, then for every cursor kind walk its records
// (under the selection the plan and coverage cursors make) and render every field of each, look records up by
// key, and close.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzKit.h"
#include "ProductRules.h"
#include "ProductRulesLayout.h"

namespace {

constexpr struct {
  int kind, entry;
} kCursors[] = {{RULE_PM_PLANS, RULE_ENTRY_PLANS},           {RULE_PM_COVERAGES, RULE_ENTRY_COVERAGES},
                {RULE_PM_JURISDICTIONS, RULE_ENTRY_JURISDICTIONS}, {RULE_PM_ENGINES, RULE_ENTRY_ENGINES},
                {RULE_PM_FUNDS, RULE_ENTRY_FUNDS},           {RULE_PM_BENEFITS, RULE_ENTRY_BENEFITS}};

void RenderAll(HRULEDB db, HRULECURSOR c, int entry) {
  size_t runs = 0;
  const pln::rules::Fields* fields = pln::rules::FieldsOf(entry, &runs);
  for (size_t r = 0; fields && r < runs; ++r)
    for (int id = fields[r].first; id <= fields[r].last; ++id) switch (fields[r].type) {
        case pln::rules::kBool: RULE_PMRenderBoolean(db, c, id); break;
        case pln::rules::kInt: RULE_PMRenderInt(db, c, id); break;
        case pln::rules::kDate: RULE_PMRenderDate(db, c, id); break;
        case pln::rules::kReal: RULE_PMRenderReal(db, c, id); break;
        case pln::rules::kText:
          if (LPSTR text = RULE_PMRenderString(db, c, id)) (void)std::strlen(text);
          break;
      }
  RULE_PMRenderInt(db, c, 1);  // no such field
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  const std::string path = dir.Write("RULES.DAT", data, size);
  HRULEDB db = RULE_Initialize(path.c_str());
  if (!db) return 0;
  HRULECURSOR open[2];
  int openCount = 0;
  for (const auto& k : kCursors) {
    HRULECURSOR c = RULE_PMOpen(db, k.kind);
    if (!c) continue;
    RULE_PMGetRecordCount(db, c);
    RULE_PMGetFirstRecordID(db, c);
    RULE_PMGetLastRecordID(db, c);
    RULE_PMRewind(db, c);
    for (int n = 0; n < 32 && RULE_PMSkip(db, c, 1); ++n) {
      RULE_PMValid(db, c);
      RULE_PMGetCurrentRecord(db, c);
      RenderAll(db, c, k.entry);
      RULE_PMGetPrevRecID(db, c);
      RULE_PMGetNextRecID(db, c);
    }
    RULE_PMSkip(db, c, -3);
    RULE_PMBof(db, c);
    // The plan and coverage cursors stay on their first record: the later cursors follow that selection.
    RULE_PMGoto(db, c, RULE_PMGetFirstRecordID(db, c));
    if (k.kind != RULE_PM_PLANS && k.kind != RULE_PM_COVERAGES) RULE_PMClose(db, c);
    else open[openCount++] = c;
  }
  for (int i = 0; i < openCount; ++i) RULE_PMClose(db, open[i]);
  RULE_PlanIDToRecID(db, "UL1");
  RULE_CoverageIDToRecID(db, "BASE");
  RULE_JurisdictionToRecID(db, 1, 1);
  RULE_FundIDToRecID(db, "FUND1");
  RULE_BenefitIDToRecID(db, "ADB");
  RULE_EngineDLLNameToRecID(db, "ulcalc.DLL");
  RULE_Deinitialize(db);
  return 0;
}
