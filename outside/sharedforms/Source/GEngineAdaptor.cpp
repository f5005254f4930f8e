/*
 * Does the work around an engine calculation. Before it, old results are closed and leftover
 * instances disposed of; after it, the document gets the time of the run and the result tables are
 * opened. Both steps call CloseResults, so no table of an earlier run stays open. The report
 * record has the first result set bound into it and must be cleared before that table closes. Two
 * helpers convert province numbers and shorten names.
 */
#include "sharedforms/GEngineAdaptor.h"

#include <cstdio>
#include <cstring>

#include "DDiduRecordView.h"
#include "DRec.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Didu.h"
#include "TJulian.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GTool.h"

namespace {
// The subclass of the policy instance, and the range of subclasses the stores hold.
constexpr int kPolicySubclass = 256;
// The loop stops before this number, so 4095 is the last subclass visited.
constexpr int kLastSubclass = 4096;
}  // namespace

GEngineAdaptor::GEngineAdaptor(const char* dllName, GDocument* document, int productCode, const char* resultTable,
                               const char* secondResultTable, int hourSym, int minuteSym, int secondSym, int dateSym,
                               int spareSym)
    : IDiduEngineAdaptor(dllName, productCode, nullptr, document),
      m_pDocument(document),
      m_resultTable(resultTable ? resultTable : ""),
      m_secondResultTable(secondResultTable ? secondResultTable : ""),
      m_symbols{hourSym, minuteSym, secondSym, dateSym, spareSym} {}

GEngineAdaptor::~GEngineAdaptor() { CloseResults(); }

// Ids of the report record's fields, apart from the document's symbols and the store's keyword numbers.
constexpr int kReportIdBase = 0x20000000;

DRec* GEngineAdaptor::GetReportRecord() const { return m_reportView ? m_reportView->Record() : nullptr; }

void GEngineAdaptor::ClearReportRecord() {
  if (m_reportView) m_reportView->Clear();
}

void GEngineAdaptor::BuildReportRecord() {
  if (!m_reportView) m_reportView = std::make_unique<DDiduRecordView>();
  m_reportView->Build(didu, GetResultTable(), kReportIdBase, kReportIdBase, GetDocument());
  DRec* record = m_reportView->Record();
  DRecSet* results = GetResultSet();
  // The field with the first report id takes the whole result set. Without that field or without
  // results, the record stays unbound.
  DSym* field = record && results ? record->GetSymTable()->Lookup(kReportIdBase) : nullptr;
  if (!field) return;
  record->PokeDataManager(field, results);
  results->Rewind();
  results->Skip(1);
}

void GEngineAdaptor::CloseResults() {
  ClearReportRecord();  // it binds the first result table
  if (m_pResults) ClosePmTable(m_pResults);
  if (m_pSecondResults) ClosePmTable(m_pSecondResults);
  m_pResults = m_pSecondResults = nullptr;
}

bool GEngineAdaptor::DoPreCalcProcessing() {
  CloseResults();
  if (!didu) return true;
  for (int sc = 1; sc < kLastSubclass; ++sc) {
    const int count = SERFPEEK_NumSubClasses(didu, sc);
    // Going from the last position down keeps the remaining ordinals valid: disposing of 3 leaves
    // 1 and 2 where they were.
    for (int position = count; position >= 1; --position) {
      // The first instance of this subclass is the policy itself and stays; further ones are
      // disposed of.
      if (sc == kPolicySubclass && position == 1) continue;
      if (HSCINSTANCE instance = SERFIO_OrdinaltoSCInstance(didu, sc, position)) SERFIO_DisposeSCInstance(instance);
    }
  }
  DIDU_ErrorDestroyList(didu);
  DIDU_ErrorListReset(didu);
  return true;
}

bool GEngineAdaptor::DoPostCalcProcessing() {
  if (m_pDocument) {
    const long seconds = GTool::GetCurrentDaySeconds();
    // A symbol of zero switches its value off. For example, 45296 seconds are poked as hour 12,
    // minute 34 and second 56.
    if (m_symbols[0]) m_pDocument->PokeInt(m_symbols[0], static_cast<int>(seconds / 3600));
    if (m_symbols[1]) m_pDocument->PokeInt(m_symbols[1], static_cast<int>(seconds / 60 % 60));
    if (m_symbols[2]) m_pDocument->PokeInt(m_symbols[2], static_cast<int>(seconds % 60));
    if (m_symbols[3]) m_pDocument->PokeJulian(m_symbols[3], TSystemJulian());
    if (m_symbols[4]) m_pDocument->PokeString(m_symbols[4], GTool::GetSystemTimeString().c_str());
  }
  CloseResults();
  // An empty table name leaves the pointer null, which CloseResults accepts.
  if (!m_resultTable.empty()) m_pResults = OpenPmTable(m_resultTable.c_str(), 1);
  if (!m_secondResultTable.empty()) m_pSecondResults = OpenPmTable(m_secondResultTable.c_str(), 2);
  return true;
}

// Swaps 6 and 7 and keeps the other numbers from 1 to 13. Anything else, such as 0 or 14, becomes
// 10.
int GEngineAdaptor::ConvertProvinceToITRes(int province) {
  switch (province) {
    case 6: return 7;
    case 7: return 6;
    case 1: case 2: case 3: case 4: case 5: case 8: case 9: case 11: case 12: case 13: return province;
    default: return 10;
  }
}

// The buffer must hold 26 bytes: at most 25 characters and the ending zero. Null names count as
// empty.
int GEngineAdaptor::AbbreviatePersonName(char* out, const char* first, const char* last) {
  out[0] = 0;
  const char* f = first ? first : "";
  const char* l = last ? last : "";
  const int L = static_cast<int>(std::strlen(l));
  // A last name above 22 characters is cut to 22 and leaves room for one initial: 1 + 2 + 22 = 25
  // characters.
  if (L > 22) return std::snprintf(out, 26, "%-1c. %-1.22s", f[0] ? f[0] : ' ', l);
  const int F = static_cast<int>(std::strlen(f));
  // Room for the first name. With a last name of 20 letters it is 3, so "Bob" stays whole and
  // "Alexander" becomes "Ale.".
  const int room = 23 - L;
  if (F <= room) return std::snprintf(out, 26, "%-*s %-*.22s", F, f, L, l);
  return std::snprintf(out, 26, "%-*.*s. %-*.22s", room, room, f, L, l);
}
