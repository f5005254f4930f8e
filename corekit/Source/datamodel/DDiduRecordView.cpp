// The keyword store seen as nested record sets by subclass.
#include "DDiduRecordView.h"

#include <cstring>
#include <utility>

#include "DMemRecSet.h"
#include "DParser.h"
#include "Dates.h"
#include "DRec.h"
#include "DSymTable.h"
#include "DiduStore.h"

namespace {

// A name already in the table is left alone and gives a null return, so the first symbol under a
// name wins.
DSym* AddSymbol(DSymTable* table, const char* name, int id, const char* word) {
  DParser parser(word, static_cast<unsigned>(std::strlen(word)));
  return table->Lookup(name) ? nullptr : table->AddOne(name, id, parser);
}

// DIDU_DT_BOOLTYPE takes the default and becomes INTEGER, which matches the PokeInt that
// ReadInstance uses for it.
const char* TypeWord(int datatype) {
  switch (datatype) {
    case DIDU_DT_VECTOR: return "VECTOR";
    case DIDU_DT_REALNUM: return "DOUBLE";
    case DIDU_DT_JULIAN: return "DATE";
    case DIDU_DT_STRING: return "STRING";
    case DIDU_DT_LONGINT: return "LONG";
    default: return "INTEGER";
  }
}

struct SetPlan {
  std::string name;
  int subclass;
  std::vector<std::pair<int, const KwDescriptor*>> keywords;
};

// Fills the current row of the set, one field per keyword, and leaves the Flush to the caller. The
// types poked here must agree with the words TypeWord gave the symbols.
void ReadInstance(HSCINSTANCE inst, const std::vector<std::pair<int, const KwDescriptor*>>& keywords,
                  DSymTable* inner, DMemRecSet& set) {
  for (auto [kw, d] : keywords) {
    DSym* sym = inner->Lookup(kw);
    // A keyword whose name was already taken in the inner table got no symbol under its own id, so
    // it is passed over.
    if (!sym) continue;
    switch (d->datatype) {
      case DIDU_DT_VECTOR: set.PokeVector(sym, SERFIO_GetVector(inst, kw)); break;
      case DIDU_DT_REALNUM: {
        double v = 0;
        SERFIO_GetRealNum(inst, kw, &v);
        set.PokeDouble(sym, v);
        break;
      }
      case DIDU_DT_JULIAN: set.PokeJulian(sym, TJulian(SERFIO_GetJulian(inst, kw))); break;
      case DIDU_DT_STRING: {
        LPSTR text = SERFIO_GetString(inst, kw);
        set.PokeString(sym, text ? text : "");
        if (text) SERFIO_FreeString(inst, text);
        break;
      }
      case DIDU_DT_LONGINT: set.PokeLong(sym, SERFIO_GetLongInt(inst, kw)); break;
      case DIDU_DT_BOOLTYPE: set.PokeInt(sym, SERFIO_GetBoolType(inst, kw)); break;
      default: set.PokeInt(sym, SERFIO_GetInteger(inst, kw)); break;
    }
  }
}

}  // namespace

DDiduRecordView::DDiduRecordView() = default;

DDiduRecordView::~DDiduRecordView() { Clear(); }

void DDiduRecordView::Clear() {
  m_record.reset();  // first: it refers to the sets
  m_sets.clear();
}

// Starts from an empty view each time, and a null store leaves it empty. The plans are gathered
// first, so that the outer table has its symbols before the DRec is made on it; the nested sets
// are then filled and attached.
void DDiduRecordView::Build(HDIDU store, const std::string& extra, int extraId, int idBase, DDataManager* owner) {
  Clear();
  if (!store) return;
  std::vector<SetPlan> plans;
  for (KWBank* bank : store->banks) {
    if (!bank || !bank->info) continue;
    const KW_FileInfo* info = bank->info;
    for (int j = 1; j <= info->subclassCount; ++j) {
      // Subclass numbers count from 1 above the base while the array counts from 0: with base 100,
      // j = 1 gives subclass 101, described by subclasses[0].
      const int sc = info->base + j;
      const char* name = info->subclasses[j - 1].name;
      if (!name || !*name || SERFPEEK_NumSubClasses(store, sc) < 1) continue;
      SetPlan plan{name, sc, {}};
      // The keyword id follows the place in the bank's whole list, not among the keywords kept: i
      // = 4 gives DIDU_KW_BASE + 5 even when the earlier ones belong to other subclasses.
      for (size_t i = 0; i < info->keywords.size(); ++i)
        if (info->keywords[i].subclass == sc && info->keywords[i].name)
          plan.keywords.emplace_back(static_cast<int>(DIDU_KW_BASE + i + 1), &info->keywords[i]);
      plans.push_back(std::move(plan));
    }
  }
  DSymTable* table = LoadDynamicSymTable();
  for (const SetPlan& plan : plans) AddSymbol(table, plan.name.c_str(), idBase + plan.subclass, "QUERY");
  // Added after the subclasses, so a subclass of the same name keeps its field.
  if (!extra.empty()) AddSymbol(table, extra.c_str(), extraId, "QUERY");
  m_record = std::make_unique<DRec>(table, owner, 0);
  for (const SetPlan& plan : plans) {
    DSym* field = table->Lookup(idBase + plan.subclass);
    if (!field) continue;  // a name two banks share: the first keeps it
    DSymTable* inner = LoadDynamicSymTable();
    for (auto [kw, d] : plan.keywords) AddSymbol(inner, d->name, kw, TypeWord(d->datatype));
    auto set = std::make_unique<DMemRecSet>(inner, nullptr);
    const int count = SERFPEEK_NumSubClasses(store, plan.subclass);
    for (int ord = 1; ord <= count; ++ord) {
      HSCINSTANCE inst = SERFIO_OrdinaltoSCInstance(store, plan.subclass, ord);
      if (!inst) continue;
      set->Append();
      ReadInstance(inst, plan.keywords, inner, *set);
      set->Flush();
    }
    set->Rewind();
    set->Skip(1);
    // The record gets a bare pointer while m_sets keeps the ownership, hence the order in Clear.
    m_record->PokeDataManager(field, set.get());
    m_sets.push_back(std::move(set));
  }
}
