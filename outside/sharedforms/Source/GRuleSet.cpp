/*
 * Runs validation rules over a document's tables and keeps their warnings and errors. Rules,
 * tables and field lists are added first; then BuildFieldContainer links fields to rules and rules
 * to tables. A change goes from FieldChange or TableChange to the rules concerned, and
 * EvaluateInContext runs each one and stores its results by rule, table and record. Rules read the
 * working record, so checking a list copies each record into it in turn and restores it
 * afterwards. The results also carry a context, the record GetFieldStatus answers for, which ends
 * on the locked table's working record.
 */
#include "sharedforms/GRuleSet.h"

#include <algorithm>

#include "ClipBuffer.h"
#include "DDocument.h"
#include "DRecSet.h"
#include "DValidator.h"
#include "win32.h"

namespace {
// Shared by all rule functions of the process and set through SetMessageModule.
HINSTANCE g_messageModule = nullptr;
}

// ---- Tables

GTableEntry::GTableEntry(int id, DRecSet* set, DRec* record, const char* name, int nested, int ownerField,
                         int statusField)
    : m_id(id), m_pSet(set), m_pRecord(record), m_name(name ? name : ""), m_nested(nested),
      m_ownerField(ownerField), m_statusField(statusField) {}

bool GTableEntry::HasField(int id) const {
  // The working record shows which fields the table has; the set is asked only when there is none.
  DRec* shape = m_pRecord ? m_pRecord : m_pSet;
  return shape && shape->Lookup(id) != nullptr;
}

void GTableEntries::Add(GTableEntry* entry) {
  // The list takes ownership of the entry. Order matters, since Find and FindByField return the
  // first match.
  if (entry) m_entries.emplace_back(entry);
}

GTableEntry* GTableEntries::Find(int id) const {
  for (const auto& e : m_entries)
    if (e->GetId() == id) return e.get();
  return nullptr;
}

GTableEntry* GTableEntries::FindByField(int field) const {
  for (const auto& e : m_entries)
    if (e->HasField(field)) return e.get();
  return nullptr;
}

// ---- Rules and holders

GRuleBase::GRuleBase(int id, GTableEntries* tables, DValidator* validator)
    : m_id(id), m_pTables(tables), m_pValidator(validator) {}

GRuleBase::~GRuleBase() = default;

GRuleFcts::GRuleFcts(DDocument* document) : DDataManager(nullptr, nullptr), m_pDocument(document) {
  if (document) RegisterDataManager(document);
}

GRuleFcts::~GRuleFcts() = default;

DDataManager* GRuleFcts::GetDataManager() const { return m_pDocument; }

void GRuleFcts::SetMessageModule(HINSTANCE module) { g_messageModule = module; }

std::string GRuleFcts::GetMessageText(int id) const {
  char text[256] = "";
  // Without a module, or when it has no such string, the message text is empty.
  if (g_messageModule && LoadStringA(g_messageModule, static_cast<UINT>(id), text, sizeof text) > 0) return text;
  return std::string();
}

// ---- Results

void GRuleResults::Remove(int rule, int table, long record) {
  // A record of -2 stands for all records: the rule's results in that table all go. It differs
  // from -1, which results carry when there is no record.
  std::erase_if(m_results, [&](const Result& r) {
    return r.rule == rule && r.table == table && (record == -2 || r.record == record);
  });
}

void GRuleResults::RemoveTable(int table) {
  std::erase_if(m_results, [&](const Result& r) { return r.table == table; });
}

void GRuleResults::RemoveRecord(int table, long record) {
  std::erase_if(m_results, [&](const Result& r) { return r.table == table && r.record == record; });
}

int GRuleResults::GetFieldStatus(int field) const {
  int worst = 0;
  for (const Result& r : m_results) {
    // Results of table 0 belong to no record and count in every context. Others count only for the
    // record in the context, so a field does not show the error of another row.
    if (r.table != 0 && (r.table != m_contextTable || r.record != m_contextRecord)) continue;
    if (std::find(r.shown.begin(), r.shown.end(), field) != r.shown.end()) worst = std::max(worst, int(r.status));
  }
  return worst;
}

bool GRuleResults::IsRulePresent(int rule, int index) const {
  // An index of 0x7FFFFFFF matches any index; otherwise only the run with that parameter position
  // counts.
  for (const Result& r : m_results)
    if (r.rule == rule && (index == 0x7FFFFFFF || r.index == index) && r.status >= RuleWarning) return true;
  return false;
}

int GRuleResults::GetRecordStatus(int table, long record) const {
  int worst = 0;
  for (const Result& r : m_results)
    if (r.table == table && r.record == record) worst = std::max(worst, int(r.status));
  return worst;
}

int GRuleResults::GetWorst() const {
  int worst = 0;
  for (const Result& r : m_results) worst = std::max(worst, int(r.status));
  return worst;
}

// ---- The rule set

GRuleSet::GRuleSet() = default;

GRuleSet::GRuleSet(DDocument* document, DValidator* validator) : m_pDocument(document), m_pValidator(validator) {}

// The set owns the rules handed to AddRuleObject.
GRuleSet::~GRuleSet() {
  for (GRuleBase* rule : m_Rules) delete rule;
}

int GRuleSet::Find(int id) const {
  auto found = m_RuleIndex.find(id);
  return found == m_RuleIndex.end() ? kNotFound : found->second;
}

GRuleBase* GRuleSet::GetRule(int id) const {
  const int at = Find(id);
  return at == kNotFound ? nullptr : m_Rules[static_cast<size_t>(at)];
}

// Takes ownership even when it answers false: a rule whose id is already present is deleted, so
// the caller must not use the pointer afterwards.
bool GRuleSet::AddRuleObject(GRuleBase* rule) {
  if (!rule) return false;
  if (Find(rule->GetId()) != kNotFound) {
    delete rule;
    return false;
  }
  m_Rules.push_back(rule);
  // The index holds positions in m_Rules, so removing or reordering rules would break both it and
  // m_FieldRules.
  m_RuleIndex[rule->GetId()] = static_cast<int>(m_Rules.size()) - 1;
  return true;
}

std::vector<int> GRuleSet::Fields(int first, va_list args) {
  std::vector<int> fields;
  // The list has to end with 0. Without it, va_arg reads past the arguments that were passed,
  // which is undefined.
  for (int f = first; f != 0; f = va_arg(args, int)) fields.push_back(f);
  return fields;
}

#define PLN_FIELD_LIST(id, out)                   \
  va_list args;                                   \
  va_start(args, id);                             \
  const int first = va_arg(args, int);            \
  std::vector<int> out = Fields(first, args);     \
  va_end(args)

void GRuleSet::SetRuleFields(int id, ...) {
  PLN_FIELD_LIST(id, fields);
  // Repeated calls add to the fields already there, and an id without a rule is ignored.
  if (GRuleBase* rule = GetRule(id)) rule->m_Fields.insert(rule->m_Fields.end(), fields.begin(), fields.end());
}

// Shown fields are the ones a result marks. They do not trigger the rule unless they are also
// listed as fields or parameters.
void GRuleSet::AddShownFields(int id, ...) {
  PLN_FIELD_LIST(id, fields);
  if (GRuleBase* rule = GetRule(id)) rule->m_Shown.insert(rule->m_Shown.end(), fields.begin(), fields.end());
}

// Each call adds one group, and the rule later runs once per group with all of its values. The
// group's position becomes the index of the result.
void GRuleSet::AddRuleParameterGroup(int id, ...) {
  PLN_FIELD_LIST(id, fields);
  if (GRuleBase* rule = GetRule(id))
    rule->m_Groups.emplace_back(std::vector<unsigned long>(fields.begin(), fields.end()));
}

// Each value here leads to a run of its own, but only for a rule without groups. The values act as
// triggers in either case.
void GRuleSet::SetRuleParameters(int id, ...) {
  PLN_FIELD_LIST(id, fields);
  if (GRuleBase* rule = GetRule(id)) rule->m_Singles.insert(rule->m_Singles.end(), fields.begin(), fields.end());
}

void GRuleSet::RegisterLists(int id, const std::vector<int>& watched, const std::vector<std::vector<int>>& groups,
                             const std::vector<int>& singles, const std::vector<int>& shown) {
  GRuleBase* rule = GetRule(id);
  if (!rule) return;
  rule->m_Fields.insert(rule->m_Fields.end(), watched.begin(), watched.end());
  for (const std::vector<int>& group : groups)
    rule->m_Groups.emplace_back(std::vector<unsigned long>(group.begin(), group.end()));
  rule->m_Singles.insert(rule->m_Singles.end(), singles.begin(), singles.end());
  rule->m_Shown.insert(rule->m_Shown.end(), shown.begin(), shown.end());
}

bool GRuleSet::ShouldSetTablesState(int) { return false; }
bool GRuleSet::IsRuleInUse(const GRuleBase&) { return true; }
// A usage of 1 makes Evaluate check just the table's working record; with 0 the whole set is
// checked if the table has one.
int GRuleSet::TableUsageTest(int) { return 0; }
void GRuleSet::BuildRuleContainer() {}
void GRuleSet::BuildTableContainer() {}

// Has to run after the rules, their lists and the tables are in place, and again after any of them
// change. Until then a new rule is not reached by FieldChange.
void GRuleSet::BuildFieldContainer() {
  m_FieldRules.clear();
  for (size_t at = 0; at < m_Rules.size(); ++at) {
    GRuleBase& rule = *m_Rules[at];
    std::vector<int> all = rule.m_Fields;
    for (const auto& group : rule.m_Groups)
      for (unsigned long f : group.Items()) all.push_back(static_cast<int>(f));
    all.insert(all.end(), rule.m_Singles.begin(), rule.m_Singles.end());
    // A field can be listed both as watched and as a parameter. Dropping duplicates keeps one
    // change from running the rule twice.
    std::vector<int> triggers;
    for (int f : all)
      if (std::find(triggers.begin(), triggers.end(), f) == triggers.end()) triggers.push_back(f);
    for (int f : triggers) m_FieldRules[f].push_back(static_cast<int>(at));
    // The rule checks the records of the first table that holds one of its fields.
    rule.m_iTable = 0;
    // Shown fields come last, so they decide the table only when no trigger field belongs to one.
    // A rule without a table keeps 0.
    all.insert(all.end(), rule.m_Shown.begin(), rule.m_Shown.end());
    for (int f : all)
      if (GTableEntry* table = m_Tables.FindByField(f)) {
        rule.m_iTable = table->GetId();
        break;
      }
  }
  SetTablesState();
}

void GRuleSet::SetTablesState() {
  for (int i = 0; i < m_Tables.GetCount(); ++i) {
    const int id = m_Tables.GetAt(i)->GetId();
    // The answers are stored, so they stay as they are until SetTablesState runs again;
    // FieldChange does that for fields that ShouldSetTablesState names.
    m_TableUsage[id] = TableUsageTest(id);
  }
}

void GRuleSet::EvaluateInContext(GRuleBase& rule, int table, long record) {
  // Only this rule's results for this record go, and they go before the test below, so a rule no
  // longer in use also loses its old messages.
  m_Results.Remove(rule.GetId(), table, record);
  m_Results.SetContext(table, record);
  // A rule whose fields the proposal does not use now answers nothing.
  if (!IsRuleInUse(rule)) return;
  auto run = [&](int index, const GArray<unsigned long>& params) {
    rule.SetParameters(params);
    std::string message;
    const EnRuleStatus status = rule.Evaluate(message);
    // Results below a warning are not stored, so a record without entries has status 0.
    if (status >= RuleWarning) m_Results.Add({rule.GetId(), index, table, record, status, message, rule.m_Shown});
  };
  // Groups take precedence over single parameters, and a rule with neither runs once with an empty
  // list. Three groups give three runs, with indexes 0 to 2.
  if (!rule.m_Groups.empty()) {
    for (size_t i = 0; i < rule.m_Groups.size(); ++i) run(static_cast<int>(i), rule.m_Groups[i]);
  } else if (!rule.m_Singles.empty()) {
    for (size_t i = 0; i < rule.m_Singles.size(); ++i)
      run(static_cast<int>(i), GArray<unsigned long>({static_cast<unsigned long>(rule.m_Singles[i])}));
  } else {
    run(0, GArray<unsigned long>());
  }
}

void GRuleSet::WriteStatus(GTableEntry& table, long record) {
  if (!table.GetStatusField()) return;
  const int worst = m_Results.GetRecordStatus(table.GetId(), record);
  // The status goes into the working record only while it still holds the record that was checked.
  if (DRec* working = table.GetRecord(); working && working->GetId() == record) working->PokeInt(table.GetStatusField(), worst);
}

// The results' context back to the locked table's working record (or none).
void GRuleSet::ResetContext() {
  const int locked = GetLockedTable();
  GTableEntry* context = locked ? m_Tables.Find(locked) : nullptr;
  // Evaluation moves the context from record to record. Left there, GetFieldStatus would answer
  // for the last row checked and not for the one being edited.
  m_Results.SetContext(locked, context && context->GetRecord() ? context->GetRecord()->GetId() : -1);
}

// Chooses what the rule is checked against: nothing in particular, one working record, or all
// records of the set.
void GRuleSet::Evaluate(GRuleBase& rule) {
  GTableEntry* table = rule.m_iTable ? m_Tables.Find(rule.m_iTable) : nullptr;
  if (!table) {
    EvaluateInContext(rule, 0, -1);
  } else if (GetLockedTable() == table->GetId() || m_TableUsage[table->GetId()] == 1 || !table->GetRecSet()) {
    // The record being edited, or the table's single working record.
    const long record = table->GetRecord() ? table->GetRecord()->GetId() : -1;
    EvaluateInContext(rule, table->GetId(), record);
    WriteStatus(*table, record);
  } else {
    EvaluateOverTable(rule);
  }
  ResetContext();
}

// The working record takes each record of the set in turn (the rules read the document, which reaches the
// working record), and is put back afterwards; each record gets the worst result of the table's rules.
GTableEntry* GRuleSet::ListingOwner(GTableEntry& table) {
  // Null means that the table's set is checked as it stands. That is so when the table is not
  // nested, or when its owner has no set, is locked or is used as a single record.
  GTableEntry* owner = table.IsNested() ? m_Tables.FindByField(table.GetOwnerField()) : nullptr;
  if (owner && owner != &table && owner->GetRecSet() && GetLockedTable() != owner->GetId() &&
      m_TableUsage[owner->GetId()] != 1)
    return owner;
  return nullptr;
}

void GRuleSet::EvaluateOverTable(GRuleBase& only) {
  GTableEntry* table = m_Tables.Find(only.m_iTable);
  // A nested table whose owner lists its records: the rows of every owner record.
  if (GTableEntry* owner = ListingOwner(*table)) {
    EvaluateNested({&only}, *table, *owner);
    return;
  }
  DRec* working = table->GetRecord();
  // The walk overwrites the working record, which may hold values not yet stored. The id is kept
  // apart from the image and set again at the end.
  DBinaryClipBuffer saved;
  long savedId = -1;
  if (working) {
    working->PutInClipBuffer(saved);
    savedId = working->GetId();
  }
  // With a base of 0 the results are kept under the plain record ids.
  EvaluateRows({&only}, *table, 0);
  if (working) {
    saved.Reset();
    working->GetFromClipBuffer(saved);
    working->SetId(savedId);
  }
}

// Each record of the table's set in turn: the working record takes its image, the rule runs, the record gets the
// worst result of the table's rules. Results are kept under base + the record's id.
void GRuleSet::EvaluateRows(const std::vector<GRuleBase*>& rules, GTableEntry& table, long base) {
  DRecSet* set = table.GetRecSet();
  DRec* working = table.GetRecord();
  // The walk moves the set, so its position is put back at the end, unless the id is negative.
  const long where = set->GetId();
  for (bool more = set->GoTop(); more && set->Valid(); more = set->Skip(1)) {
    const long record = base + set->GetId();
    if (working) {
      DBinaryClipBuffer image;
      set->PutInClipBuffer(image);
      image.Reset();
      working->GetFromClipBuffer(image);
    }
    // The working record must have the row's image by now, since the rules read their values
    // through it.
    for (GRuleBase* rule : rules) EvaluateInContext(*rule, table.GetId(), record);
    if (table.GetStatusField() && set->Lookup(table.GetStatusField())) {
      // This takes in stored results of rules not run in this call, so checking one rule does not
      // hide an error found by another.
      set->PokeInt(table.GetStatusField(), m_Results.GetRecordStatus(table.GetId(), record));
      set->Flush();
    }
  }
  if (where >= 0) set->Goto(where);
}

// A table stored in a blob of each record of its owner (the lump sums of each life): for every owner record its
// rows are read into the table's set, checked, and written back with their status fields; the owner's working
// record takes the owner record's image meanwhile (the rules read it), and the set, the working records and the
// owner's position are put back afterwards. The results of a row are kept under the owner record's id times
// kNestedKey plus the row's id.
void GRuleSet::EvaluateNested(const std::vector<GRuleBase*>& rules, GTableEntry& table, GTableEntry& owner) {
  // Both sets must exist: ListingOwner tests the owner's, and the callers test the table's before
  // coming here.
  DRecSet* owners = owner.GetRecSet();
  DRecSet* rows = table.GetRecSet();
  DRec* ownerWorking = owner.GetRecord();
  DRec* working = table.GetRecord();
  DBlobClipBuffer keptRows(1, 1);
  DBinaryClipBuffer keptOwner, keptWorking;
  const long ownerId = ownerWorking ? ownerWorking->GetId() : -1, workingId = working ? working->GetId() : -1;
  rows->PutAllInClipBuffer(keptRows);
  if (ownerWorking) ownerWorking->PutInClipBuffer(keptOwner);
  if (working) working->PutInClipBuffer(keptWorking);
  const long where = owners->GetId();
  for (bool more = owners->GoTop(); more && owners->Valid(); more = owners->Skip(1)) {
    if (ownerWorking) {
      DBinaryClipBuffer image;
      owners->PutInClipBuffer(image);
      image.Reset();
      ownerWorking->GetFromClipBuffer(image);
    }
    DBlobClipBuffer blob(1, 1);
    owners->Request(table.GetOwnerField(), blob);
    blob.Reset();
    if (blob.GetBytesUsed() == 0) {
      // An empty blob means no rows. The set has to be emptied, or the previous owner's rows would
      // be checked again under this one.
      rows->Zap();
    } else if (!rows->GetAllFromClipBuffer(blob)) {
      continue;  // rows that do not read are the record's own check's
    }
    // For owner record 4, row 2 gets the key 4 * kNestedKey + 2, so equal row ids under different
    // owners stay apart.
    EvaluateRows(rules, table, owners->GetId() * kNestedKey);
    DBlobClipBuffer back(1, 1);
    // EvaluateRows may have written status fields, so the rows are packed again and stored in the
    // owner record before the walk moves on.
    if (rows->PutAllInClipBuffer(back) && owners->Poke(table.GetOwnerField(), back)) owners->Flush();
  }
  if (where >= 0) owners->Goto(where);
  keptRows.Reset();
  // If the kept rows cannot be read back, the set is emptied so that it does not hold the last
  // owner's rows.
  if (!rows->GetAllFromClipBuffer(keptRows)) rows->Zap();
  if (ownerWorking) {
    keptOwner.Reset();
    ownerWorking->GetFromClipBuffer(keptOwner);
    ownerWorking->SetId(ownerId);
  }
  if (working) {
    keptWorking.Reset();
    working->GetFromClipBuffer(keptWorking);
    working->SetId(workingId);
  }
}

void GRuleSet::FieldChange(int field) {
  // Comes before the rules run, since the usage of a table decides which records Evaluate visits.
  if (ShouldSetTablesState(field)) SetTablesState();
  auto found = m_FieldRules.find(field);
  if (found == m_FieldRules.end()) return;
  // A copy, so the loop holds even if a rule's evaluation leads to the map being rebuilt.
  const std::vector<int> positions = found->second;
  for (int at : positions) Evaluate(*m_Rules[static_cast<size_t>(at)]);
}

void GRuleSet::ControlChange(DContext& context) { FieldChange(context.GetId()); }

void GRuleSet::EvaluateForFields(int first, ...) {
  va_list args;
  va_start(args, first);
  const std::vector<int> fields = Fields(first, args);
  va_end(args);
  for (int f : fields) FieldChange(f);
}

void GRuleSet::TableChange(int id) {
  GTableEntry* table = m_Tables.Find(id);
  if (!table) return;
  // True when the table's records are to be checked one by one: it has a set, is not locked and is
  // not used as a single record.
  const bool list = GetLockedTable() != id && m_TableUsage[id] != 1 && table->GetRecSet();
  // Evaluate replaces results only for records it meets, so those of records that have since been
  // deleted are dropped here.
  if (list) m_Results.RemoveTable(id);
  // The rows of a nested table are read once per owner record for all of the table's rules.
  if (GTableEntry* owner = list ? ListingOwner(*table) : nullptr) {
    std::vector<GRuleBase*> rules;
    for (GRuleBase* rule : m_Rules)
      if (rule->m_iTable == id) rules.push_back(rule);
    // With three rules and ten owner records, the blobs are read ten times; calling Evaluate for
    // each rule would read them thirty times.
    EvaluateNested(rules, *table, *owner);
    ResetContext();
    return;
  }
  for (GRuleBase* rule : m_Rules)
    if (rule->m_iTable == id) Evaluate(*rule);
}

// Checks everything from a clean start. Rules without a table run first, as TableChange reaches
// only rules that have one.
void GRuleSet::EvaluateSystem() {
  SetTablesState();
  m_Results.Clear();
  for (GRuleBase* rule : m_Rules)
    if (rule->m_iTable == 0) Evaluate(*rule);
  for (int i = 0; i < m_Tables.GetCount(); ++i) TableChange(m_Tables.GetAt(i)->GetId());
}

void GRuleSet::LockOnTable(int table) { m_Locks.push_back(table); }

void GRuleSet::UnlockTable() {
  // Locks are stacked and the latest goes first, so each LockOnTable needs its own UnlockTable. An
  // extra call does nothing.
  if (!m_Locks.empty()) m_Locks.pop_back();
}

// Saves a copy and leaves the current results in force. PopResults discards whatever was found
// since and brings the copy back; with nothing saved it changes nothing.
void GRuleSet::PushResults() { m_Stack.push_back(m_Results); }

void GRuleSet::PopResults() {
  if (m_Stack.empty()) return;
  m_Results = std::move(m_Stack.back());
  m_Stack.pop_back();
}

void GRuleSet::DelResults(int table) { m_Results.RemoveTable(table); }

void GRuleSet::RecordDelete(int table, int record) { m_Results.RemoveRecord(table, record); }

namespace {
// Hooks to the page, shared by all rule sets of the process. Either may be unset, so each is
// tested before its call.
GRuleSet::PageAccess g_pageAccess;
}  // namespace

void GRuleSet::SetPageAccess(const PageAccess& access) { g_pageAccess = access; }

void GRuleSet::ValidateScreen() {
  SetEvaluationMode(0);
  if (m_pPage && g_pageAccess.changeEachField) g_pageAccess.changeEachField(m_pPage, *this);
  SetEvaluationMode(1);
  // Refresh and repaint come last, after the hook has gone through the page, so that they show the
  // results of all its fields.
  if (m_pPage && m_PageRefresh) m_PageRefresh(*m_pPage);
  if (m_pPage && g_pageAccess.repaint) g_pageAccess.repaint(m_pPage);
}

std::string GRuleSet::GetErrorText(bool warnings) const {
  std::string text;
  for (const GRuleResults::Result& r : m_Results.GetAll()) {
    // Errors are always included and warnings only on request; a result without a message adds no
    // line.
    if (r.status < (warnings ? RuleWarning : RuleError) || r.message.empty()) continue;
    // The same message from several records appears once. The test looks for the text anywhere in
    // what has been gathered.
    if (text.find(r.message) != std::string::npos) continue;
    if (!text.empty()) text += "\n";
    text += r.message;
  }
  return text;
}
