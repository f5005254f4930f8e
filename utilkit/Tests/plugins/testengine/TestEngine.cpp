// The test engine plntestengine: a calculation engine plug-in that meets the engine entry-point contract with a
// small yearly account-value projection (TestEngine.h). It answers help keywords from a table, keeps its
// results behind its module handle, writes them into result subclass 5 of the keyword store and serves them as
// result tables through its cursors.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Dates.h"
#include "ModChain.h"
#include "Projection.h"
#include "TestEngine.h"
#include "TrialBlock.h"
#include "plnexport.h"

namespace {

using testengine::Inputs;
using testengine::Item;
using testengine::ItemValue;
using testengine::Result;

// One plan this plug-in can serve. A null parent ends the chain; otherwise parent and parentCode
// name the library and product that come before this one. Only the first `sections` titles are
// valid, so sections must not exceed the three slots.
struct Product {
  INT code;
  LPCSTR name;
  LPCSTR parent;
  INT parentCode;
  INT sections;
  LPCSTR titles[3];
};

// Initialize picks a row by code and the module keeps a pointer to it, so the table has to stay
// static. The rider names TE_LIBRARY and the base plan's code as its parent.
constexpr Product kProducts[] = {
    {TE_PRODUCT_BASE, "Test Account Plan", nullptr, MOD_NO_PARENT_CODE, 3, {"Account Values", "Charges", "Summary"}},
    {TE_PRODUCT_RIDER, "Test Account Rider", TE_LIBRARY, TE_PRODUCT_BASE, 2, {"Rider Benefits", "Rider Charges", nullptr}},
};

// Help answers: product 0 rows serve every product; a product's own row comes first. Dates are yyyymmdd.
struct HelpRow {
  INT product;
  char kind;  // 'b' boolean, 'i' integer, 'r' real, 'd' date
  INT keyword;
  // One double carries all four kinds; the readers of 'b', 'i' and 'd' rows cast it back to an
  // integer, which is exact for a date such as 20200101.
  double value;
};

// A keyword without a row gets the default of its reader: 0 for booleans and integers, MOD_NO_REAL
// for reals, MOD_NO_HELP_DATE for dates. The real rows with value 0 are therefore needed, because
// dropping one would change the answer to MOD_NO_REAL.
constexpr HelpRow kHelp[] = {
    // What the goal-seek solver asks: no progress window (226), result limits by candidate lists.
    {0, 'b', 101, 0}, {0, 'b', 117, 0}, {0, 'b', 138, 0}, {0, 'b', 152, 0}, {0, 'b', 156, 0},
    {0, 'b', 224, 0}, {0, 'b', 225, 0}, {0, 'b', 226, 1}, {0, 'b', 227, 0},
    {0, 'i', 175, 0}, {0, 'i', 176, 0}, {0, 'i', 177, 1}, {0, 'i', 178, 0}, {0, 'i', 179, 0},
    {0, 'i', 180, 0}, {0, 'i', 181, 1}, {0, 'i', 182, 0}, {0, 'i', 183, 0}, {0, 'i', 184, 0},
    {0, 'i', 205, 0}, {0, 'i', 228, 0}, {0, 'i', 229, 0},
    {0, 'r', 186, 0}, {0, 'r', 187, 0}, {0, 'r', 190, 0}, {0, 'r', 192, 0},
    {0, 'r', 195, 0}, {0, 'r', 196, 1000000}, {0, 'r', 197, 0}, {0, 'r', 198, 100},
    // Product limits: minimum premium (153), maximum issue age (154), launch date.
    {TE_PRODUCT_BASE, 'r', 153, 250}, {TE_PRODUCT_RIDER, 'r', 153, 50}, {0, 'i', 154, 85},
    {0, 'd', TE_HELP_LAUNCH, 20200101},
};

// Candidate lists 1 and 2 (ordinal 36).
constexpr double kCandidates1[] = {1000, 2500, 5000, 10000};
// Adding a value here is enough to extend the list, since EnumReals takes its count from the array
// size.
constexpr double kCandidates2[] = {0.5, 1, 2};

constexpr LONG kFirstUserId = 1000001;

// Holds a place, not a record: every operation looks the record up again in the module's results.
// An open cursor therefore shows new data after a calculation, and its position can lie past the
// end once results are discarded.
struct Cursor {
  LONG kind;
  LONG position;  // 0 before the first record, count + 1 after the last
};

// All state behind one module handle. The sum of groups should equal the size of results, because
// DiscardLastGroup relies on it to find where the last calculation or trial begins.
struct Module {
  const Product* product = nullptr;
  INT level = 0;
  INT sectionBase = 0;
  // Borrowed, not owned: it is set by CalculateValues and DestroyResults, read by CalcTrial and
  // forgotten when DestroyResults is called without a store.
  HDIDU store = nullptr;  // of the last calculation, for the trials
  // Keeps counting over calculations and trials, so an id is not used twice by the same module,
  // even after its result was discarded.
  LONG nextUserId = kFirstUserId;
  // Counts from the creation of the module; a new calculation does not reset it, which matters for
  // the stop test in CalcTrial.
  LONG trials = 0;
  LONG calculations = 0;
  std::vector<std::unique_ptr<Result>> results;
  std::vector<size_t> groups;  // results per calculation or trial, in order
  // The address of each Cursor is the handle given to the caller, so the cursors are allocated one
  // by one and stay in place when the vector grows.
  std::vector<std::unique_ptr<Cursor>> cursors;
  // Built at the first request in HelpVector and freed in Deinitialize.
  HVector scale = nullptr;
  std::string label;  // the last year label rendered
};

// The handle is the Module pointer that Initialize returned. It is not checked, so it must belong
// to a module that has not been deinitialized.
Module* M(MODHANDLE h) { return static_cast<Module*>(h); }

// ---- results

void DisposeInstance(HDIDU store, const Result& r) {
  // User id 0 marks a result without an instance in a store, such as one kept while no store was
  // known.
  if (!store || r.userId == 0) return;
  // The instance is looked up by its id, not through a kept handle, so one that is no longer in
  // the store is simply passed over.
  HSCINSTANCE inst = DIDU_UserIDtoSCInstance(store, TE_SC_RESULT, r.userId);
  if (inst) SERFIO_DisposeSCInstance(inst);
}

// Undoes the latest calculation or trial. With groups {2, 1} and three results, the first call
// removes the trial's single result and the second call the two of the calculation. A group of 0
// is taken off without touching a result.
void DiscardLastGroup(Module* m, HDIDU store) {
  if (m->groups.empty()) return;
  const size_t n = std::min(m->groups.back(), m->results.size());
  m->groups.pop_back();
  for (size_t i = 0; i < n; ++i) {
    // The instance goes first, because its user id is stored in the result that the next line
    // frees.
    DisposeInstance(store, *m->results.back());
    m->results.pop_back();
  }
}

// A null store frees only the memory and leaves the written instances where they are.
void DiscardAll(Module* m, HDIDU store) {
  while (!m->groups.empty()) DiscardLastGroup(m, store);
  m->results.clear();
}

// Takes ownership of the result. The caller must add the matching entry to groups afterwards, or
// the result cannot be discarded as part of its calculation.
void Keep(Module* m, std::unique_ptr<Result> r, HDIDU store) {
  // Writing comes before the move, which leaves r empty. Without a store no user id is used up.
  if (store) testengine::WriteResult(store, *r, m->nextUserId++, m->product->name);
  m->results.push_back(std::move(r));
}

// The status of the getter is ignored; v starts at 0.0 so that the answer is defined even if
// nothing is written to it.
double Real(HSCINSTANCE inst, INT kw) {
  double v = 0.0;
  SERFIO_GetRealNum(inst, kw, &v);
  return v;
}

// The case's own inputs (everything but dates and schedules, which a trial takes from its block).
void CaseScalars(HSCINSTANCE c, Inputs* in) {
  // Without a case the inputs keep the defaults of Inputs.
  if (!c) return;
  in->initial = Real(c, TE_KW_INITIAL_VALUE);
  in->charge = Real(c, TE_KW_CHARGE);
  in->costPerMille = Real(c, TE_KW_COST_PER_MILLE);
  in->load = Real(c, TE_KW_LOAD);
}

// VEC_NO_DATE means that the event did not happen. One result can report both errors. Only
// CalculateValues calls this, so trials add nothing to the error list.
void ReportErrors(HDIDU store, const Result& r) {
  if (r.lapse != VEC_NO_DATE) DIDU_AddToErrorList(store, TE_ERR_NEGATIVE, r.lapse, r.lapseValue, r.lapseYear);
  if (r.withdrawalTooLarge != VEC_NO_DATE) DIDU_AddToErrorList(store, TE_ERR_WITHDRAWAL, r.withdrawalTooLarge, 0, 0);
}

// ---- help

const HelpRow* FindHelp(const Module* m, char kind, INT keyword) {
  // Remembers the first shared row while the search for the product's own row goes on, so the own
  // row wins wherever it stands. Keyword 153 gives 250 for the base plan and 50 for the rider;
  // keyword 154 has only a shared row and gives 85 for both.
  const HelpRow* common = nullptr;
  for (const HelpRow& row : kHelp) {
    if (row.kind != kind || row.keyword != keyword) continue;
    if (row.product == m->product->code) return &row;
    if (row.product == 0 && !common) common = &row;
  }
  return common;
}

// The module's live counters are answered before the table is searched, so a table row for one of
// these keywords would have no effect.
INT HelpInteger(const Module* m, INT keyword) {
  switch (keyword) {
    case TE_HELP_TRIALS: return m->trials;
    case TE_HELP_CALCULATIONS: return m->calculations;
    case TE_HELP_RECORDS: return static_cast<INT>(m->results.size());
    case TE_HELP_LEVEL: return m->level;
    default: break;
  }
  const HelpRow* row = FindHelp(m, 'i', keyword);
  return row ? static_cast<INT>(row->value) : 0;
}

INT HelpBoolean(const Module* m, INT keyword) {
  const HelpRow* row = FindHelp(m, 'b', keyword);
  return row ? static_cast<INT>(row->value) : 0;
}

double HelpReal(const Module* m, INT keyword) {
  const HelpRow* row = FindHelp(m, 'r', keyword);
  // MOD_NO_REAL separates an unknown keyword from a known one whose value is 0, such as 186.
  return row ? row->value : MOD_NO_REAL;
}

LONG HelpDate(const Module* m, INT keyword) {
  const HelpRow* row = FindHelp(m, 'd', keyword);
  if (!row) return MOD_NO_HELP_DATE;
  const INT ymd = static_cast<INT>(row->value);
  // Splits yyyymmdd into day, month and year, in the order DateToJulian takes them: 20200101 gives
  // 1, 1 and 2020.
  return DateToJulian(ymd % 100, ymd / 100 % 100, ymd / 10000);
}

LPCSTR HelpString(const Module* m, INT keyword) { return keyword == TE_HELP_PLAN_NAME ? m->product->name : ""; }

// The module owns the vector and hands out the same one each time, so a caller must not destroy
// it. Unknown keywords answer null.
HVector HelpVector(Module* m, INT keyword) {
  if (keyword != TE_HELP_SCALE) return nullptr;
  if (!m->scale) {
    // The guaranteed rate falls from 3% by a quarter point a year to 2%.
    const double rates[] = {3.0, 2.75, 2.5, 2.25, 2.0};
    m->scale = VecLLAlloc(VEC_PERIODIC, 1, 5, rates[0], HelpDate(m, TE_HELP_LAUNCH), 0, 0, 2, 0, 2, 0, 0,
                          "Guaranteed Rate", 0);
    // If the allocation failed the loop does not run, null is returned and the next request tries
    // again.
    for (INT i = 0; m->scale && i < 5; ++i) VecLLSetValI(m->scale, i, rates[i]);
  }
  return m->scale;
}

// The index starts at 1, so a caller can count up until the answer is 0. List 2 gives 2 at index 3
// and ends at index 4.
INT EnumReals(INT list, INT index, double* value) {
  const double* values = list == 1 ? kCandidates1 : list == 2 ? kCandidates2 : nullptr;
  const INT count = list == 1 ? INT(std::size(kCandidates1)) : list == 2 ? INT(std::size(kCandidates2)) : 0;
  // On a refusal *value is left as it was.
  if (!values || index < 1 || index > count || !value) return 0;
  *value = values[index - 1];
  return 1;
}

// ---- cursors

Cursor* FindCursor(Module* m, PMCURSOR c) {
  // Compares addresses without following the handle, so a null, closed or foreign cursor is
  // answered with null instead of being read.
  for (auto& cursor : m->cursors)
    if (cursor.get() == c) return cursor.get();
  return nullptr;
}

// The years table covers only the latest result; after a trial it shows the years of that trial.
// The count is taken afresh at each call.
LONG RecordCount(const Module* m, const Cursor* c) {
  if (c->kind == TE_TABLE_RESULTS) return static_cast<LONG>(m->results.size());
  return m->results.empty() ? 0 : static_cast<LONG>(m->results.back()->years.size());
}

bool OnRecord(const Module* m, const Cursor* c) { return c->position >= 1 && c->position <= RecordCount(m, c); }

// The cursor's record as rendered values; kind 0 when off a record or no such field.
ItemValue Field(Module* m, PMCURSOR handle, INT field) {
  Cursor* c = FindCursor(m, handle);
  if (!c || !OnRecord(m, c)) return {};
  // Positions start at 1 and the vectors at 0. The result table leaves its fields to Item, while
  // the year fields are rendered below.
  if (c->kind == TE_TABLE_RESULTS) return Item(*m->results[c->position - 1], field, m->product->name);
  const testengine::Year& y = m->results.back()->years[c->position - 1];
  ItemValue v;
  switch (field) {
    case TE_YEAR_NUMBER: v.kind = 'i', v.integer = c->position; break;
    case TE_YEAR_DATE: v.kind = 'd', v.date = y.date; break;
    case TE_YEAR_PREMIUM: v.kind = 'r', v.real = y.premium; break;
    case TE_YEAR_WITHDRAWAL: v.kind = 'r', v.real = y.withdrawal; break;
    case TE_YEAR_CHARGE: v.kind = 'r', v.real = y.charge; break;
    case TE_YEAR_INTEREST: v.kind = 'r', v.real = y.interest; break;
    case TE_YEAR_VALUE: v.kind = 'r', v.real = y.value; break;
    case TE_YEAR_CASH: v.kind = 'r', v.real = y.cash; break;
    case TE_YEAR_DEATH: v.kind = 'r', v.real = y.death; break;
    case TE_YEAR_NEGATIVE: v.kind = 'b', v.integer = y.value < 0; break;
    case TE_YEAR_LABEL:
      // The text must outlive this call, so it is kept in the module. Rendering the next label,
      // through any cursor of the module, overwrites it.
      m->label = "Year " + std::to_string(c->position);
      v.kind = 's', v.text = m->label.c_str();
      break;
    default: break;
  }
  return v;
}

// ---- entry points

MODHANDLE Initialize(ModChain* chain, LPCSTR, INT localCode, DWORD, INT, INT) {
  const Product* product = nullptr;
  for (const Product& p : kProducts)
    if (p.code == localCode) product = &p;
  if (!product) return nullptr;  // a product this engine does not know
  auto* m = new Module;
  m->product = product;
  // A chain of two modules gives level 1; a null or empty chain gives level 0.
  m->level = chain && chain->count > 0 ? chain->count - 1 : 0;
  return m;
}

// Discards with no store, so instances already written stay in it. Cursors still open are freed
// with the module, and their handles must not be used afterwards.
INT Deinitialize(MODHANDLE h) {
  Module* m = M(h);
  DiscardAll(m, nullptr);
  VecDestroy(m->scale);
  delete m;
  return 0;
}

LPCSTR ParentName(MODHANDLE h) { return M(h)->product->parent; }
INT ParentLocalCode(MODHANDLE h) { return M(h)->product->parentCode; }

// Also records how many sections come before this module, so it has to be called before
// SectionTitle.
INT NumSections(MODHANDLE h, INT totalSoFar) {
  M(h)->sectionBase = totalSoFar;
  return M(h)->product->sections;
}

// Titles by section number over the whole chain: this module's sections follow those of its parents.
LPCSTR SectionTitle(MODHANDLE h, LPARAM section) {
  const Module* m = M(h);
  // If the base plan reported 3 sections, the rider's base is 3: section 4 gives i = 1, "Rider
  // Benefits", section 5 "Rider Charges", and sections 3 and 6 give null.
  const LPARAM i = section - m->sectionBase;
  return i >= 1 && i <= m->product->sections ? m->product->titles[i - 1] : nullptr;
}

// Replaces all earlier results by one projection for each pair of case and result set, kept as a
// single group. Two cases and three sets make six results that DestroyResults removes together.
INT CalculateValues(MODHANDLE h, HDIDU store) {
  Module* m = M(h);
  if (!store) return 0;
  m->store = store;
  // The old results go before the new ones are made, together with their instances in this store,
  // so the result tables show this calculation only.
  DiscardAll(m, store);
  const INT cases = SERFPEEK_NumSubClasses(store, TE_SC_CASE);
  // At least one pass is made, so a store without result sets still gives one result per case,
  // projected with a null interest vector.
  const INT sets = std::max<INT>(1, SERFPEEK_NumSubClasses(store, TE_SC_RESULTSET));
  size_t made = 0;
  for (INT c = 1; c <= cases; ++c) {
    HSCINSTANCE ci = SERFIO_OrdinaltoSCInstance(store, TE_SC_CASE, c);
    Inputs in;
    CaseScalars(ci, &in);
    in.start = SERFIO_GetJulian(ci, TE_KW_START);
    in.end = SERFIO_GetJulian(ci, TE_KW_RUN_END);
    in.premium = SERFIO_GetVector(ci, TE_KW_PREMIUM);
    in.withdrawal = SERFIO_GetVector(ci, TE_KW_WITHDRAWAL);
    in.death = SERFIO_GetVector(ci, TE_KW_DEATH_BENEFIT);
    for (INT r = 1; r <= sets; ++r) {
      // The store is asked again because sets may be the forced 1, in which case there is no
      // instance to fetch.
      HSCINSTANCE si = SERFPEEK_NumSubClasses(store, TE_SC_RESULTSET) >= r
                           ? SERFIO_OrdinaltoSCInstance(store, TE_SC_RESULTSET, r)
                           : nullptr;
      in.interest = si ? SERFIO_GetVector(si, TE_KW_INTEREST) : nullptr;
      auto result = testengine::Project(in);
      result->caseNumber = c;
      result->resultSet = r;
      ReportErrors(store, *result);
      Keep(m, std::move(result), store);
      ++made;
    }
  }
  // The group is added even when it is 0, so that each successful calculation matches one
  // DestroyResults call.
  m->groups.push_back(made);
  ++m->calculations;
  return 1;
}

// Projects one case with the dates and schedules of the block, while its scalar inputs still come
// from the store of the last calculation. The result is added behind the existing ones and becomes
// the one the years table shows.
INT CalcTrial(MODHANDLE h, TrialBlock* block) {
  Module* m = M(h);
  if (!block) return 0;
  ++m->trials;
  HDIDU store = m->store;
  const INT cases = store ? SERFPEEK_NumSubClasses(store, TE_SC_CASE) : 0;
  // A case number out of range falls back to 1: with two cases, 3 selects case 1. With no store or
  // no cases the number is still 1, but ci is null and the scalars keep their defaults.
  const INT number = block->kw131 >= 1 && block->kw131 <= cases ? block->kw131 : 1;
  HSCINSTANCE ci = cases > 0 ? SERFIO_OrdinaltoSCInstance(store, TE_SC_CASE, number) : nullptr;
  Inputs in;
  CaseScalars(ci, &in);
  in.start = block->startDate;
  in.end = block->endDate;
  in.premium = block->object0;
  in.withdrawal = block->object2;
  in.death = block->object8;
  in.interest = block->object11;
  auto result = testengine::Project(in);
  result->caseNumber = number;
  result->resultSet = block->resultSet;
  result->goal = block->goalMode != 0;
  Keep(m, std::move(result), store);
  // A group of its own lets DestroyResults remove this trial and leave the calculation before it
  // in place.
  m->groups.push_back(1);
  if (ci) {
    const INT stopAfter = SERFIO_GetInteger(ci, TE_KW_STOP_AFTER);
    // With a limit of 3, the third trial and every later one set the stop flag in the case. A
    // limit of 0 or less switches this off.
    if (stopAfter > 0 && m->trials >= stopAfter) SERFIO_PutBoolType(ci, TE_KW_STOP, 1);
  }
  return 1;
}

// With a store: the results of the last calculation or trial, and their instances in that store. Without one:
// every result, and the store is forgotten (its owner is about to end it).
INT DestroyResults(MODHANDLE h, HDIDU store) {
  Module* m = M(h);
  if (store) {
    // Later trials read their case from this store, even if it is not the one of the last
    // calculation.
    m->store = store;
    DiscardLastGroup(m, store);
  } else {
    DiscardAll(m, nullptr);
    m->store = nullptr;
  }
  return 1;
}

// The arguments change places: the entry point receives the date first, the helper takes the birth
// date first.
INT CalcAge(MODHANDLE, LONG date, LONG birthDate) { return CalcAgeLastBirthday(birthDate, date); }

// Covers the two codes that ReportErrors adds; any other code gives an empty text, not null.
LPCSTR ErrorText(MODHANDLE, INT code) {
  switch (code) {
    case TE_ERR_NEGATIVE: return "The account value is negative";
    case TE_ERR_WITHDRAWAL: return "A withdrawal exceeds the account value";
    default: return "";
  }
}

INT EntryHelpBoolean(MODHANDLE h, INT kw) { return HelpBoolean(M(h), kw); }
LONG EntryHelpDate(MODHANDLE h, INT kw) { return HelpDate(M(h), kw); }
INT EntryHelpInteger(MODHANDLE h, INT kw) { return HelpInteger(M(h), kw); }
double EntryHelpReal(MODHANDLE h, INT kw) { return HelpReal(M(h), kw); }
LPCSTR EntryHelpString(MODHANDLE h, INT kw) { return HelpString(M(h), kw); }
HVector EntryHelpVector(MODHANDLE h, INT kw) { return HelpVector(M(h), kw); }
INT EntryEnumReals(MODHANDLE, INT list, INT index, double* value) { return EnumReals(list, index, value); }
// These variants ignore their extra pointer and so answer exactly like the plain help entries
// above.
INT EntryDIDUHelpBoolean(MODHANDLE h, LPVOID, INT kw) { return HelpBoolean(M(h), kw); }
LONG EntryDIDUHelpDate(MODHANDLE h, LPVOID, INT kw) { return HelpDate(M(h), kw); }
INT EntryDIDUHelpInteger(MODHANDLE h, LPVOID, INT kw) { return HelpInteger(M(h), kw); }
double EntryDIDUHelpReal(MODHANDLE h, LPVOID, INT kw) { return HelpReal(M(h), kw); }
LPCSTR EntryDIDUHelpString(MODHANDLE h, LPVOID, INT kw) { return HelpString(M(h), kw); }
HVector EntryDIDUHelpVector(MODHANDLE h, LPVOID, INT kw) { return HelpVector(M(h), kw); }
INT EntryDIDUEnumReals(MODHANDLE, LPVOID, INT list, INT index, double* value) { return EnumReals(list, index, value); }

INT RenderBoolean(MODHANDLE h, PMCURSOR c, INT field) {
  const ItemValue v = Field(M(h), c, field);
  return v.kind == 'b' ? v.integer : MOD_NO_BOOLEAN;
}
// A field of another kind, or a cursor off its records, gives 0, which a caller cannot tell from a
// true 0; Valid tells whether there is a record.
INT RenderInt(MODHANDLE h, PMCURSOR c, INT field) {
  const ItemValue v = Field(M(h), c, field);
  return v.kind == 'i' ? v.integer : 0;
}
LONG RenderDate(MODHANDLE h, PMCURSOR c, INT field) {
  const ItemValue v = Field(M(h), c, field);
  return v.kind == 'd' ? v.date : MOD_NO_DATE;
}
double RenderReal(MODHANDLE h, PMCURSOR c, INT field) {
  const ItemValue v = Field(M(h), c, field);
  return v.kind == 'r' ? v.real : MOD_NO_REAL;
}
// A year label stays valid only until the next one is rendered.
LPCSTR RenderString(MODHANDLE h, PMCURSOR c, INT field) {
  const ItemValue v = Field(M(h), c, field);
  return v.kind == 's' ? v.text : nullptr;
}
HVector RenderVector(MODHANDLE h, PMCURSOR c, INT field) {
  const ItemValue v = Field(M(h), c, field);
  return v.kind == 'v' ? v.vector : nullptr;
}

PMCURSOR Open(MODHANDLE h, LONG kind) {
  Module* m = M(h);
  if (kind != TE_TABLE_RESULTS && kind != TE_TABLE_YEARS) return nullptr;
  m->cursors.push_back(std::make_unique<Cursor>(Cursor{kind, 0}));
  Cursor* c = m->cursors.back().get();
  // A new cursor starts on the first record. If there are none it stays at 0 and has to be rewound
  // or moved once results exist.
  c->position = RecordCount(m, c) > 0 ? 1 : 0;
  return c;
}

INT Close(MODHANDLE h, PMCURSOR handle) {
  Module* m = M(h);
  for (auto it = m->cursors.begin(); it != m->cursors.end(); ++it)
    if (it->get() == handle) {
      // Erasing frees the cursor and invalidates the iterator, so the method returns at once.
      m->cursors.erase(it);
      return 1;
    }
  return 0;
}

// Every cursor operation finds the cursor among the module's own first; a stranger answers 0 (-1 for ids).
template <class R, class F> R WithCursor(MODHANDLE h, PMCURSOR handle, R none, F f) {
  Module* m = M(h);
  Cursor* c = FindCursor(m, handle);
  // The cast turns the bool of many of these operations into 1 or 0 and gives all of them the
  // entry's own return type.
  return c ? static_cast<R>(f(m, c)) : none;
}

LONG Count(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, LONG{0}, [](Module* m, Cursor* cur) { return RecordCount(m, cur); });
}
LONG FirstId(MODHANDLE h, PMCURSOR c) {
  // Record ids are the positions themselves, starting at 1, so the first id is 1 whenever there is
  // a record.
  return WithCursor(h, c, LONG{-1}, [](Module* m, Cursor* cur) { return RecordCount(m, cur) > 0 ? 1 : -1; });
}
LONG LastId(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, LONG{-1}, [](Module* m, Cursor* cur) {
    const LONG n = RecordCount(m, cur);
    return n > 0 ? n : -1;
  });
}
INT Rewind(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, INT{0}, [](Module* m, Cursor* cur) {
    cur->position = RecordCount(m, cur) > 0 ? 1 : 0;
    return OnRecord(m, cur);
  });
}
INT Unwind(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, INT{0}, [](Module* m, Cursor* cur) {
    cur->position = RecordCount(m, cur);
    return OnRecord(m, cur);
  });
}
// An id out of range leaves the cursor where it was, unlike Skip, which moves it off the records.
INT Goto(MODHANDLE h, PMCURSOR c, LONG id) {
  return WithCursor(h, c, INT{0}, [id](Module* m, Cursor* cur) {
    if (id < 1 || id > RecordCount(m, cur)) return false;
    cur->position = id;
    return true;
  });
}
INT Skip(MODHANDLE h, PMCURSOR c, LONG count) {
  return WithCursor(h, c, INT{0}, [count](Module* m, Cursor* cur) {
    const LONG n = RecordCount(m, cur);
    // Added in 64 bits so that a very large count cannot overflow. With five records and the
    // cursor on 4, a skip of 3 stops at 6, just past the end, and answers 0; a skip of -1 from
    // there returns to 5.
    const long long p = static_cast<long long>(cur->position) + count;
    cur->position = p < 1 ? 0 : p > n ? n + 1 : static_cast<LONG>(p);
    return OnRecord(m, cur);
  });
}
INT Valid(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, INT{0}, [](Module* m, Cursor* cur) { return OnRecord(m, cur); });
}
// True for an empty table as well, where Bof is true at the same time.
INT Eof(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, INT{0}, [](Module* m, Cursor* cur) {
    const LONG n = RecordCount(m, cur);
    return n == 0 || cur->position > n;
  });
}
INT Bof(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, INT{0}, [](Module* m, Cursor* cur) {
    return RecordCount(m, cur) == 0 || cur->position < 1;
  });
}
LONG CurrentId(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, LONG{-1}, [](Module* m, Cursor* cur) { return OnRecord(m, cur) ? cur->position : -1; });
}
// A cursor past the end has no previous id either; Skip(-1) or Unwind brings it back to the last
// record.
LONG PrevId(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, LONG{-1}, [](Module* m, Cursor* cur) {
    return OnRecord(m, cur) && cur->position > 1 ? cur->position - 1 : -1;
  });
}
LONG NextId(MODHANDLE h, PMCURSOR c) {
  return WithCursor(h, c, LONG{-1}, [](Module* m, Cursor* cur) {
    return OnRecord(m, cur) && cur->position < RecordCount(m, cur) ? cur->position + 1 : -1;
  });
}

}  // namespace

// The export table, under the life engine's names; each entry is checked against the contract's type.
#define ENGINE_ENTRY(ord, name, fn)                                      \
  static_assert(std::is_same_v<decltype(&fn), ModEntryOf<ord>::type>); \
  PLN_ORDINAL_AS(ord, name, fn)
// The ordinal selects the contract type that the function must match, so a changed signature or a
// wrong ordinal with a different type stops the build. Ordinals whose types are equal can still be
// mixed up unnoticed.
ENGINE_ENTRY(3, "CALCENG_INITIALIZE", Initialize);
ENGINE_ENTRY(4, "CALCENG_DEINITIALIZE", Deinitialize);
ENGINE_ENTRY(8, "CALCENG_NUMSECTIONS", NumSections);
ENGINE_ENTRY(9, "CALCENG_LOBANDSECTIONTITLE", SectionTitle);
ENGINE_ENTRY(18, "CALCENG_PMRENDERBOOLEAN", RenderBoolean);
ENGINE_ENTRY(22, "CALCENG_CALCULATEVALUES", CalculateValues);
ENGINE_ENTRY(24, "CALCENG_CALCTRIAL", CalcTrial);
ENGINE_ENTRY(25, "CALCENG_DESTROYRESULTS", DestroyResults);
ENGINE_ENTRY(27, "CALCENG_CALCAGE", CalcAge);
ENGINE_ENTRY(28, "CALCENG_GETERRORTEXT", ErrorText);
ENGINE_ENTRY(29, "CALCENG_HELPBOOLEAN", EntryHelpBoolean);
ENGINE_ENTRY(30, "CALCENG_HELPDATE", EntryHelpDate);
ENGINE_ENTRY(31, "CALCENG_HELPINTEGER", EntryHelpInteger);
ENGINE_ENTRY(32, "CALCENG_HELPREAL", EntryHelpReal);
ENGINE_ENTRY(33, "CALCENG_HELPSTRING", EntryHelpString);
ENGINE_ENTRY(34, "CALCENG_HELPVECTOR", EntryHelpVector);
ENGINE_ENTRY(36, "CALCENG_ENUMREALS", EntryEnumReals);
// The ordinals of this group are those of the plain help entries plus 8: 29 becomes 37, and 36
// becomes 44.
ENGINE_ENTRY(37, "CALCENG_SERFHELPBOOLEAN", EntryDIDUHelpBoolean);
ENGINE_ENTRY(38, "CALCENG_SERFHELPDATE", EntryDIDUHelpDate);
ENGINE_ENTRY(39, "CALCENG_SERFHELPINTEGER", EntryDIDUHelpInteger);
ENGINE_ENTRY(40, "CALCENG_SERFHELPREAL", EntryDIDUHelpReal);
ENGINE_ENTRY(41, "CALCENG_SERFHELPSTRING", EntryDIDUHelpString);
ENGINE_ENTRY(42, "CALCENG_SERFHELPVECTOR", EntryDIDUHelpVector);
ENGINE_ENTRY(44, "CALCENG_SERFENUMREALS", EntryDIDUEnumReals);
ENGINE_ENTRY(46, "CALCENG_PARENTNAME", ParentName);
ENGINE_ENTRY(47, "CALCENG_PARENTLOCALCODE", ParentLocalCode);
ENGINE_ENTRY(55, "CALCENG_PMRENDERINT", RenderInt);
ENGINE_ENTRY(56, "CALCENG_PMRENDERDATE", RenderDate);
ENGINE_ENTRY(57, "CALCENG_PMRENDERREAL", RenderReal);
ENGINE_ENTRY(58, "CALCENG_PMRENDERSTRING", RenderString);
ENGINE_ENTRY(59, "CALCENG_PMRENDERVECTOR", RenderVector);
ENGINE_ENTRY(61, "CALCENG_PMOPEN", Open);
ENGINE_ENTRY(62, "CALCENG_PMCLOSE", Close);
ENGINE_ENTRY(63, "CALCENG_PMGETRECORDCOUNT", Count);
ENGINE_ENTRY(64, "CALCENG_PMGETFIRSTRECORDID", FirstId);
ENGINE_ENTRY(65, "CALCENG_PMGETLASTRECORDID", LastId);
ENGINE_ENTRY(66, "CALCENG_PMREWIND", Rewind);
ENGINE_ENTRY(67, "CALCENG_PMUNWIND", Unwind);
ENGINE_ENTRY(68, "CALCENG_PMGOTO", Goto);
ENGINE_ENTRY(69, "CALCENG_PMSKIP", Skip);
ENGINE_ENTRY(70, "CALCENG_PMVALID", Valid);
ENGINE_ENTRY(71, "CALCENG_PMEOF", Eof);
ENGINE_ENTRY(72, "CALCENG_PMBOF", Bof);
ENGINE_ENTRY(73, "CALCENG_PMGETCURRENTRECORD", CurrentId);
ENGINE_ENTRY(74, "CALCENG_PMGETPREVRECID", PrevId);
ENGINE_ENTRY(75, "CALCENG_PMGETNEXTRECID", NextId);
