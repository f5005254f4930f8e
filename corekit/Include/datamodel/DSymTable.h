// Symbols, symbol tables, type-code sets, command sets and the symbol-table factory.
//
// A symbol is a name (a pool handle) with an id, a type code, a position in its table and up to three
// descriptions. Tables are read from definition files: lines of "#define", the name, the id, an optional "//"
// and type word (a name of the basic type table "BASIC.TYP") and up to three quoted descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "DHashTable.h"
#include "DParser.h"
#include "memobj.h"
#include "plnexport.h"

class DTypeCodeSet;

// The type code of a symbol whose definition names no type.
inline constexpr int kDefaultTypeCode = 116;

class PLN_EXPORT DSym {
 public:
  // Reads the descriptions at the parser's position: up to three quoted texts (English, French, third
  // language); further ones are skipped.
  DSym(unsigned name, int id, int position, int type, DParser& definition);
  DSym(const char* name, int id, int position, int type);
  DSym(const DSym&) = delete;
  DSym& operator=(const DSym&) = delete;
  virtual ~DSym();

  int GetId() const { return id; }
  unsigned GetHash() const { return name; }
  int GetCode() const { return type; }
  int GetPosition() const { return position; }
  // French for language 4, the third description for 40, English otherwise.
  const char* GetDescription(int language) const;
  // The code set of an enumerated symbol: named by the first word of the English description, which is cut
  // at its first '.' on the first request. Null before any type database is loaded.
  DTypeCodeSet* GetTypeCodes();
  // Gives up the symbol's use of its code set (deleting the set when that was the last use); the next
  // GetTypeCodes looks the set up again.
  void ReleaseTypeCodes();

  bool operator==(const DSym& other) const { return id == other.id; }
  bool operator!=(const DSym& other) const { return id != other.id; }

 private:
  DTypeCodeSet* codes = nullptr;  // holds one use
  std::string descriptions[3];
  unsigned name;
  int id;
  int type;
  int position;
};

class PLN_EXPORT DSymTable : public DTrackedMemoryObject {
 public:
  // Interns the name as the table's name; a name that is not empty and does not begin with '.' is also the
  // file the entries are read from. A file that cannot be read, or holds a malformed entry, throws
  // DParser::DXParser.
  explicit DSymTable(const char* name);
  // Reads a table of a definition database at the parser's position (just after "#define"): the name, the
  // rest of the line, then the entries up to and including "#end". A malformed entry throws.
  explicit DSymTable(DParser& parser);
  DSymTable(const DSymTable&) = delete;
  DSymTable& operator=(const DSymTable&) = delete;
  ~DSymTable() override;

  // Reads entries until the end of the text or a line whose first word is "#end"; 1 on success, 0 when an
  // entry is malformed (the entries before it stay).
  virtual int Extend(DParser& parser);
  // The same over the whole file.
  virtual int Extend(const char* file);
  // Adds a symbol whose definition's remainder (type word and descriptions) is read at the parser's position;
  // null, adding nothing, when the type word is not a basic type.
  virtual DSym* AddOne(const char* name, int id, DParser& definition);

  DSym* Lookup(int id) const;
  DSym* Lookup(unsigned nameHandle) const;
  DSym* Lookup(const char* name) const;
  DSym* GetAt(int position) const;
  int GetCount() const { return static_cast<int>(symbols.size()); }
  // Appends the symbol (the table owns it); the first symbol of an id and the last of a name are found.
  void Add(DSym* sym);
  // Changes whenever any table gains or loses symbols (answers remembered from tables are stale then).
  static uint64_t Epoch();
  const char* GetSymTableName() const { return UnHash(tableName); }
  unsigned GetSymTableHash() const { return tableName; }
  void NameSymTable(const char* name) { tableName = ::Hash(name); }
  bool operator==(unsigned nameHandle) const { return tableName == nameHandle; }

 protected:
  // Reads the table's body at the parser's position; on a malformed entry deletes what was read and throws.
  void ReadBody(DParser& parser);
  void DeleteSymbols();

  unsigned tableName = 0;
  std::vector<DSym*> symbols;
  std::unordered_map<int, DSym*> byId;
  std::unordered_map<unsigned, DSym*> byName;
};

// A named set of codes: each code is a symbol whose id is the code value.
class PLN_EXPORT DTypeCodeSet : public DSymTable {
 public:
  // Reads a section of a type database at the parser's position (just after "#define").
  explicit DTypeCodeSet(DParser& parser);
  // An empty set of that name.
  explicit DTypeCodeSet(std::string name);

  const char* GetSetName() const { return UnHash(setName); }
  bool operator==(unsigned nameHandle) const { return setName == nameHandle; }

 private:
  unsigned setName = 0;
};

// A named set of commands, each a symbol {name, id, code}.
class PLN_EXPORT DCommandSet : public DSymTable {
 public:
  // As DSymTable(const char*): a file name reads the set from that file.
  explicit DCommandSet(const char* name);
  // Appends a command at the next position.
  DSym* AddCommand(const char* name, int id, int code);
};

// The type-code sets of the loaded type databases, and the empty sets made for names none of them defines.
class PLN_EXPORT DTypeCodeManager {
 public:
  explicit DTypeCodeManager(const char* file);
  DTypeCodeManager(const DTypeCodeManager&) = delete;
  DTypeCodeManager& operator=(const DTypeCodeManager&) = delete;
  virtual ~DTypeCodeManager();

  // Adds every section of the file; a file that cannot be read or is malformed adds nothing and throws.
  int LoadTypeDataBase(const char* file);
  // The first set of that name; a new empty set when there is none (logged as a bad set name).
  DTypeCodeSet* LoadTypeCodeSet(const char* name);

 private:
  std::vector<DTypeCodeSet*> sets;  // each holds one use
  std::unordered_map<unsigned, DTypeCodeSet*> byName;
};

class PLN_EXPORT DSymTableFactory {
 public:
  DSymTableFactory();
  DSymTableFactory(const DSymTableFactory&) = delete;
  DSymTableFactory& operator=(const DSymTableFactory&) = delete;
  virtual ~DSymTableFactory();
  // Reads "BASIC.TYP", makes the default table and command set and fills "REPORT.TYP" from the report
  // keyword table. Runs once; every operation below runs it first. Throws when "BASIC.TYP" cannot be read.
  virtual void Init();

  // Adds every table of the symbol database; a file that cannot be read or is malformed adds nothing and
  // throws DParser::DXParser. 1 otherwise.
  int LoadSymDataBase(const char* file);
  // Adds every set of the type database (creating the type-code manager on the first call); 1.
  int LoadTypeDataBase(const char* file);
  // The first loaded table of that name; the default empty table for an empty or unknown name. No use is
  // added.
  DSymTable* LoadSymTable(const char* name);
  // The command set of that name, read from the file of that name when it is not loaded yet; the default set
  // for an empty name.
  DCommandSet* LoadCommandSet(const char* name);
  // The set of that name (an empty one when no type database defines it); null before any type database.
  DTypeCodeSet* LoadTypeCodeSet(const char* name);
  // A new empty unnamed table that belongs to whoever takes its first use.
  DSymTable* LoadDynamicSymTable();
  // The basic type table "BASIC.TYP".
  DSymTable* LoadBasicTypes();
  const char* GetKeyword(DSym* sym);
  // Gives up the factory's use of every loaded table; a table still used by a data manager is deleted by the
  // holder of its last use.
  void ClearSymDatabase();
  void ClearTypeDatabase();

 private:
  void EnsureInit();

  bool initialised = false;
  bool initialising = false;
  DTypeCodeManager* typeCodes = nullptr;
  DSymTable* basicTypes = nullptr;
  DSymTable* defaultTable = nullptr;
  DCommandSet* defaultCommands = nullptr;
  std::vector<DSymTable*> tables;  // each holds one use
  std::unordered_map<unsigned, DSymTable*> tableByName;
  std::vector<DCommandSet*> commandSets;  // each holds one use
};

// The global factory (created on first use, never destroyed).
PLN_EXPORT DSymTableFactory& GetDSymTableFactory();

PLN_EXPORT int LoadSymDataBase(const char* file);
PLN_EXPORT int LoadTypeDataBase(const char* file);
PLN_EXPORT DSymTable* LoadSymTable(const char* name);
PLN_EXPORT DCommandSet* LoadCommandSet(const char* name);
PLN_EXPORT DTypeCodeSet* LoadTypeCodeSet(const char* name);
PLN_EXPORT DSymTable* LoadDynamicSymTable();
PLN_EXPORT void ClearSymDatabase();
PLN_EXPORT void ClearTypeDatabase();
