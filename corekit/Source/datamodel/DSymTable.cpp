/*
 * Reads text definitions into tables of symbols that can be found by position, id or hashed name.
 * A single factory loads the databases, sets up the basic types and built-in command sets on first
 * use, and hands out shared tables by name. Type code sets are tables too, and a symbol can be
 * tied to one through the first word of its description. Tables are counted with Use and UnUse,
 * and whoever gives up the last use deletes the table. Every change to a table's symbols advances
 * a common epoch.
 */
#include "DSymTable.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "DDataManager.h"
#include "Log.h"
#include "SymTableEpoch.h"
#include "ReportKeywords.h"

namespace {

// Blanks and tabs only: a definition's remainder stays on its own line.
void SkipBlanks(DParser& p) {
  while (p.NextChar() == ' ' || p.NextChar() == '\t') p.Advance(1);
}

// Ignores case for the letters A to Z only, so "#END" matches "#end".
bool IsWord(const std::string& word, const char* expected) {
  size_t n = std::strlen(expected);
  if (word.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = word[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    char b = expected[i];
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// Skips white space and comment lines (a first non-blank character '/'); false at the end of the text.
bool SkipComments(DParser& p) {
  while (p.SkipWhiteSpace()) {
    if (p.NextChar() != '/') return true;
    p.SkipLine();
  }
  return false;
}

// The tables of a definition database, each introduced by "#define" and its name. All or nothing: on any
// failure the tables read so far are deleted and the exception goes on.
template <class Table>
std::vector<Table*> ReadDatabase(const char* file) {
  DParser p(file);
  std::vector<Table*> read;
  try {
    while (SkipComments(p)) {
      p.SkipWord("#define");
      read.push_back(new Table(p));
    }
  } catch (...) {
    for (Table* t : read) delete t;
    throw;
  }
  return read;
}

// The name of a table or set after its "#define" on the header line; the rest of the line is skipped.
std::string ReadHeaderName(DParser& p) {
  SkipBlanks(p);
  std::string name;
  if (!p.TakeWord(name)) throw DParser::DXParser("%s Expected %s", "Table Name", p.PositionMessage().c_str());
  p.SkipLine();
  return name;
}

}  // namespace

// ---- DSym

DSym::DSym(unsigned name, int id, int position, int type, DParser& definition)
    : name(name), id(id), type(type), position(position) {
  int n = 0;
  for (;;) {
    char c = definition.NextCharSkipWS();
    if (c != '"' && c != '\'') break;
    std::string text;
    if (!definition.TakeQuoted(text)) break;
    // Texts after the third are still read, so that the parser gets past them, but they are
    // dropped.
    if (n < 3) descriptions[n] = std::move(text);
    ++n;
  }
}

DSym::DSym(const char* name, int id, int position, int type)
    : name(::Hash(name)), id(id), type(type), position(position) {}

DSym::~DSym() { ReleaseTypeCodes(); }

void DSym::ReleaseTypeCodes() {
  // The pointer is cleared before the set is given up. A set can hold a symbol that refers to that
  // same set: deleting it destroys the symbol, which comes back here and must find null.
  DTypeCodeSet* held = std::exchange(codes, nullptr);
  if (!held) return;
  held->UnUse();
  if (!held->InUse()) delete held;
}

// Any language other than 4 and 40 gets the first text; a text the definition did not give comes
// back empty, not null.
const char* DSym::GetDescription(int language) const {
  if (language == 4) return descriptions[1].c_str();
  if (language == 40) return descriptions[2].c_str();
  return descriptions[0].c_str();
}

// Finds the symbol's set on first call and keeps it, with one use counted. The set's name is the
// first word of the first description before any '.': "Colors list. Pick one" leads to the set
// "Colors".
DTypeCodeSet* DSym::GetTypeCodes() {
  if (codes || descriptions[0].empty()) return codes;
  std::string& english = descriptions[0];
  size_t dot = english.find('.');
  // This shortens the stored description for good: GetDescription returns the cut text from now
  // on.
  if (dot != std::string::npos) english.erase(dot);
  size_t b = english.find_first_not_of(DParser::szWhiteSpace);
  if (b == std::string::npos) return nullptr;
  size_t e = english.find_first_of(DParser::szWhiteSpace, b);
  std::string set = english.substr(b, e == std::string::npos ? std::string::npos : e - b);
  if (DTypeCodeSet* found = ::LoadTypeCodeSet(set.c_str())) {
    found->Use();
    codes = found;
  }
  return codes;
}

// ---- DSymTable

DSymTable::DSymTable(const char* name) : tableName(::Hash(name)) {
  // The name doubles as the definition file to read. An empty name, or one that begins with '.',
  // makes a table without symbols.
  if (name && name[0] && name[0] != '.') {
    DParser p(name);
    ReadBody(p);
  }
}

DSymTable::DSymTable(DParser& parser) {
  tableName = ::Hash(ReadHeaderName(parser).c_str());
  ReadBody(parser);
}

DSymTable::~DSymTable() { DeleteSymbols(); }

std::atomic<uint64_t> pln::gSymTableEpoch{1};

namespace {
// One counter serves all tables, so a change in one also outdates what was remembered about the
// others. The relaxed order makes the count itself atomic but orders no other memory.
void NextEpoch() {
  pln::gSymTableEpoch.fetch_add(1, std::memory_order_relaxed);
  DDataManager::LayoutChanged();
}
}  // namespace

uint64_t DSymTable::Epoch() { return pln::gSymTableEpoch.load(std::memory_order_relaxed); }

void DSymTable::DeleteSymbols() {
  // The epoch moves on before the symbols are deleted, so pointers remembered under the old one
  // are already out of date when they stop being valid.
  NextEpoch();
  for (DSym* s : symbols) delete s;
  symbols.clear();
  byId.clear();
  byName.clear();
}

void DSymTable::ReadBody(DParser& parser) {
  try {
    if (!Extend(parser))
      throw DParser::DXParser("Bad Definition %s", parser.PositionMessage().c_str());
  } catch (...) {
    // A constructor that throws does not get its own destructor run, so the symbols read so far
    // are deleted here.
    DeleteSymbols();
    throw;
  }
}

// Reads lines such as #define NAME 12 // TYPE "text", where the #define, the slashes, the type and
// the texts may be absent. Returns 1 at "#end" or at the end of the text, and 0 for a line without
// a name or id or with an unknown type. Symbols added before a failure stay in the table; ReadBody
// is what removes them.
int DSymTable::Extend(DParser& p) {
  std::string word;
  while (SkipComments(p)) {
    p.TakeWord(word);
    if (IsWord(word, "#end")) {
      p.SkipLine();
      return 1;
    }
    if (IsWord(word, "#define")) {
      SkipBlanks(p);
      if (!p.TakeWord(word)) return 0;  // no name
    }
    if (!p.SkipWhiteSpace()) return 0;  // no id
    int id = 0;
    p.TakeInteger(id);
    SkipBlanks(p);
    if (p.NextChar() == '/') p.SkipWord("//");
    if (!AddOne(word.c_str(), id, p)) return 0;
  }
  return 1;
}

int DSymTable::Extend(const char* file) {
  DParser p(file);
  return Extend(p);
}

DSym* DSymTable::AddOne(const char* name, int id, DParser& definition) {
  SkipBlanks(definition);
  int type = kDefaultTypeCode;
  char c = definition.NextChar();
  // A quote, a line end or a '#' here means that no type word was given, and the default type
  // stays.
  if (!definition.Eof() && c != '\r' && c != '\n' && c != '"' && c != '\'' && c != '#') {
    std::string word;
    definition.TakeWord(word);
    // While BASIC.TYP itself is being read this is still null, so a type word in that file makes
    // the definition fail.
    DSymTable* basic = GetDSymTableFactory().LoadBasicTypes();
    DSym* t = basic ? basic->Lookup(word.c_str()) : nullptr;
    if (!t) return nullptr;
    type = t->GetId();
  }
  // The count before the insertion is the index Add will use, so GetAt with the symbol's position
  // finds it again.
  DSym* sym = new DSym(::Hash(name), id, GetCount(), type, definition);
  Add(sym);
  return sym;
}

DSym* DSymTable::Lookup(int id) const {
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second;
}

DSym* DSymTable::Lookup(unsigned nameHandle) const {
  auto it = byName.find(nameHandle);
  return it == byName.end() ? nullptr : it->second;
}

DSym* DSymTable::Lookup(const char* name) const {
  unsigned h = ::Hash(name);
  return h ? Lookup(h) : nullptr;
}

DSym* DSymTable::GetAt(int position) const {
  return position < 0 || position >= GetCount() ? nullptr : symbols[static_cast<size_t>(position)];
}

// Takes ownership of the symbol; DeleteSymbols deletes it.
void DSymTable::Add(DSym* sym) {
  if (!sym) return;
  NextEpoch();
  symbols.push_back(sym);
  // For a repeated id the first symbol stays the one found, while for a repeated name the line
  // below lets the last one win. Both remain in symbols and can be reached by position.
  byId.emplace(sym->GetId(), sym);
  byName[sym->GetHash()] = sym;
}

// ---- DTypeCodeSet, DCommandSet

DTypeCodeSet::DTypeCodeSet(DParser& parser) : DSymTable("") {
  // The base class was given an empty name, so it read no file; the set's name is kept in setName,
  // apart from the table name.
  setName = ::Hash(ReadHeaderName(parser).c_str());
  ReadBody(parser);
}

DTypeCodeSet::DTypeCodeSet(std::string name) : DSymTable(""), setName(::Hash(name.c_str())) {}

DCommandSet::DCommandSet(const char* name) : DSymTable(name) {}

DSym* DCommandSet::AddCommand(const char* name, int id, int code) {
  // The code is used as the symbol's type as it stands, without a lookup among the basic types.
  DSym* sym = new DSym(name, id, GetCount(), code);
  Add(sym);
  return sym;
}

// ---- DTypeCodeManager

DTypeCodeManager::DTypeCodeManager(const char* file) { LoadTypeDataBase(file); }

DTypeCodeManager::~DTypeCodeManager() {
  // The codes of a set may hold sets too (a code whose description begins with a set's name, its own set's
  // included): they give those up first, so that no set is kept alive by itself or by another set.
  for (DTypeCodeSet* s : sets)
    for (int i = 0; i < s->GetCount(); ++i) s->GetAt(i)->ReleaseTypeCodes();
  for (DTypeCodeSet* s : sets) {
    s->UnUse();
    if (!s->InUse()) delete s;
  }
}

int DTypeCodeManager::LoadTypeDataBase(const char* file) {
  for (DTypeCodeSet* s : ReadDatabase<DTypeCodeSet>(file)) {
    s->Use();
    sets.push_back(s);
    // If two sets share a name, the first one loaded is found; the later one is still held in sets
    // and released with the others.
    byName.emplace(::Hash(s->GetSetName()), s);
  }
  return 1;
}

DTypeCodeSet* DTypeCodeManager::LoadTypeCodeSet(const char* name) {
  unsigned h = ::Hash(name);
  auto it = byName.find(h);
  if (it != byName.end()) return it->second;
  // A set no type database defines: logged once, then served as an empty set.
  CLog::PrintHeader("corekit\\Source\\DSymTable", __LINE__);
  CLog::Printf("Bad Typecode Set %s\n", name ? name : "");
  DTypeCodeSet* s = new DTypeCodeSet(std::string(name ? name : ""));
  s->Use();
  sets.push_back(s);
  byName.emplace(h, s);
  return s;
}

// ---- DSymTableFactory

DSymTableFactory::DSymTableFactory() = default;

DSymTableFactory::~DSymTableFactory() {
  ClearSymDatabase();
  ClearTypeDatabase();
  for (DCommandSet* s : commandSets) {
    s->UnUse();
    if (!s->InUse()) delete s;
  }
  for (DSymTable* t : {static_cast<DSymTable*>(defaultCommands), defaultTable, basicTypes}) {
    if (!t) continue;
    t->UnUse();
    if (!t->InUse()) delete t;
  }
}

void DSymTableFactory::EnsureInit() {
  // Reading BASIC.TYP can ask for the basic types and so come back here; the initialising flag
  // stops Init from starting again inside itself.
  if (!initialised && !initialising) Init();
}

// Builds everything in local pointers and hands it to the members only when all of it has
// succeeded. After an exception the factory is as before, and the next call tries again.
void DSymTableFactory::Init() {
  if (initialised) return;
  initialising = true;
  DSymTable* basic = nullptr;
  DSymTable* table = nullptr;
  DCommandSet* commands = nullptr;
  DCommandSet* report = nullptr;
  try {
    basic = new DSymTable("BASIC.TYP");
    table = new DSymTable("");
    commands = new DCommandSet("");
    report = new DCommandSet("");
    // Named only after construction, because a name passed to the constructor would be opened as a
    // definition file.
    report->NameSymTable("REPORT.TYP");
    unsigned count = 0;
    const DReportKeyword* k = GetReportKeywords(&count);
    for (unsigned i = 0; i < count; ++i) report->AddCommand(k[i].keyword, k[i].opcode, k[i].kind);
  } catch (...) {
    delete basic;
    delete table;
    delete commands;
    delete report;
    initialising = false;
    throw;
  }
  basicTypes = basic;
  basicTypes->Use();
  defaultTable = table;
  defaultTable->Use();
  defaultCommands = commands;
  defaultCommands->Use();
  report->Use();
  commandSets.push_back(report);
  initialising = false;
  initialised = true;
}

int DSymTableFactory::LoadSymDataBase(const char* file) {
  EnsureInit();
  for (DSymTable* t : ReadDatabase<DSymTable>(file)) {
    t->Use();
    tables.push_back(t);
    // A second table of the same name does not replace the first, but the factory holds it as
    // well.
    tableByName.emplace(t->GetSymTableHash(), t);
  }
  return 1;
}

int DSymTableFactory::LoadTypeDataBase(const char* file) {
  EnsureInit();
  // Later files add their sets to the same manager, so sets already handed out stay in place.
  if (typeCodes) return typeCodes->LoadTypeDataBase(file);
  typeCodes = new DTypeCodeManager(file);
  return 1;
}

DSymTable* DSymTableFactory::LoadSymTable(const char* name) {
  EnsureInit();
  unsigned h = ::Hash(name);
  // A name that hashes to 0 or is not loaded gives the shared default table, not null, so callers
  // can't tell a missing table by a null check.
  if (!h) return defaultTable;
  auto it = tableByName.find(h);
  return it == tableByName.end() ? defaultTable : it->second;
}

DCommandSet* DSymTableFactory::LoadCommandSet(const char* name) {
  EnsureInit();
  unsigned h = ::Hash(name);
  if (!h) return defaultCommands;
  for (DCommandSet* s : commandSets)
    if (*s == h) return s;
  // A set not known yet is built from the definition file of that name and kept, so the next
  // request returns the same object. If reading throws, nothing is kept.
  DCommandSet* s = new DCommandSet(name);
  s->Use();
  commandSets.push_back(s);
  return s;
}

DTypeCodeSet* DSymTableFactory::LoadTypeCodeSet(const char* name) {
  EnsureInit();
  // Null until a type database is loaded; after that an unknown name gives an empty set instead.
  return typeCodes ? typeCodes->LoadTypeCodeSet(name) : nullptr;
}

DSymTable* DSymTableFactory::LoadDynamicSymTable() {
  EnsureInit();
  // Each call makes a new table that the factory does not keep, with no use counted: the caller
  // must count its own, as DRec::AddField does.
  return new DSymTable("");
}

DSymTable* DSymTableFactory::LoadBasicTypes() {
  EnsureInit();
  return basicTypes;
}

const char* DSymTableFactory::GetKeyword(DSym* sym) { return sym ? UnHash(sym->GetHash()) : ""; }

void DSymTableFactory::ClearSymDatabase() {
  for (DSymTable* t : tables) {
    t->UnUse();
    // A table still in use elsewhere outlives the list; it can no longer be found by name, and its
    // last user has to delete it.
    if (!t->InUse()) delete t;
  }
  tables.clear();
  tableByName.clear();
}

void DSymTableFactory::ClearTypeDatabase() {
  delete typeCodes;
  typeCodes = nullptr;
}

DSymTableFactory& GetDSymTableFactory() {
  static DSymTableFactory* factory = new DSymTableFactory;  // lives for the whole process
  return *factory;
}

int LoadSymDataBase(const char* file) { return GetDSymTableFactory().LoadSymDataBase(file); }
int LoadTypeDataBase(const char* file) { return GetDSymTableFactory().LoadTypeDataBase(file); }
DSymTable* LoadSymTable(const char* name) { return GetDSymTableFactory().LoadSymTable(name); }
DCommandSet* LoadCommandSet(const char* name) { return GetDSymTableFactory().LoadCommandSet(name); }
DTypeCodeSet* LoadTypeCodeSet(const char* name) { return GetDSymTableFactory().LoadTypeCodeSet(name); }
DSymTable* LoadDynamicSymTable() { return GetDSymTableFactory().LoadDynamicSymTable(); }
void ClearSymDatabase() { GetDSymTableFactory().ClearSymDatabase(); }
void ClearTypeDatabase() { GetDSymTableFactory().ClearTypeDatabase(); }
