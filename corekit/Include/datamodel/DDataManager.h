// Data managers: holders of values addressed by symbol. A manager answers two virtual operations, Poke (store a
// symbol's value from a value object) and Request (hand a symbol's value to a value object); typed Peek and
// Poke operations sit on top of them by symbol, by name handle and by symbol id. Managers form trees: lookups
// by id or name search the manager's own table, then its registered children, the last registered first.
// A manager with children remembers the answers of its deep lookups (found or not) until a manager below it
// gains or loses a child or a table, or a symbol table changes. An integer field that a plain record holds
// (PlainField) is then read and written in place by PeekInt and PokeInt by id, with the same answers.
//
// Classes that override the virtual Poke or Request bring the other overloads back with
// `using DDataManager::Poke; using DDataManager::Request;`; overrides of the registration operations call the
// base, which keeps the bookkeeping that lets managers be destroyed in any order.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "DSymTable.h"
#include "DataObject.h"
#include "TJulian.h"
#include "memobj.h"
#include "win32.h"

class PLN_EXPORT DDataManager : public DTrackedMemoryObject {
 public:
  // Takes one use of the table (when given); registers with the owner (when given).
  explicit DDataManager(DSymTable* table = nullptr, DDataManager* owner = nullptr);
  // The same table and owner; no children.
  DDataManager(const DDataManager& other);
  // Takes the other's table and modified flag; keeps its own owner and children.
  DDataManager& operator=(const DDataManager& other);
  // Unregisters from every manager that holds it, detaches its own children, and gives up its table (deleting
  // it when no use remains).
  ~DDataManager() override;

  virtual bool LoadSymbolTable(const char* name, bool reload);
  virtual bool Poke(DSym* sym, DDataObject& source);
  virtual bool Request(DSym* sym, DDataObject& target) const;
  virtual bool PutInClipBuffer(DDataObject& buffer);
  virtual bool GetFromClipBuffer(DDataObject& buffer);
  // Appends the child (a child may be registered more than once) and adds one use to it.
  virtual bool RegisterDataManager(DDataManager* child);
  // Removes the first registration of the child and gives up its use; false when it is not registered.
  virtual bool UnRegisterDataManager(DDataManager* child);
  virtual bool IsRegistered(DDataManager* child);
  virtual bool DeepIsRegistered(DDataManager* child);
  virtual void SetModifiedFlag(bool modified);
  virtual bool IsModified() const;
  virtual long GetIndex() const;
  virtual bool SetIndex(long index);

  // The value object this manager's own Poke and Request of the symbol hand values to and from, and nothing
  // else, so that a typed access may use it in place; null (the default) when they do more or otherwise.
  virtual DDataObject* PlainField(DSym* sym) const;

  // Changes whenever any manager gains or loses a child or a table, or any symbol table changes: an answer of
  // a deep lookup, and the plain field it reached, stand while the stamp does.
  static uint64_t LayoutStamp() { return layoutStamp.load(std::memory_order_relaxed); }
  static void LayoutChanged() { layoutStamp.fetch_add(1, std::memory_order_relaxed); }

  void SetOwningDataManager(DDataManager* owner);
  DDataManager* GetOwningDataManager() const { return owner; }
  DSymTable* GetSymTable() const { return table; }

  // This manager's own table only.
  DSym* Lookup(int id) const;
  DSym* Lookup(unsigned nameHandle) const;
  // This manager's table, then the children from the last registered to the first, each searched the same
  // way; owner is set to the manager whose table holds the symbol and left alone when none does.
  DSym* DeepLookup(int id, DDataManager*& owner) const;
  DSym* DeepLookup(unsigned nameHandle, DDataManager*& owner) const;

  // Through the deep lookup; false when no manager holds the symbol.
  bool Poke(int id, DDataObject& source);
  bool Request(int id, DDataObject& target) const;
  bool Poke(unsigned nameHandle, DDataObject& source);
  bool Request(unsigned nameHandle, DDataObject& target) const;

  // Typed access: by DSym* on this manager's own operations, by name handle and by id through the deep
  // lookup. A Peek of a symbol nothing answers gives 0, 0.0, no date, an empty text or null; a Poke false.
  int PeekInt(DSym* sym) const;
  int PeekInt(unsigned nameHandle) const;
  int PeekInt(int id) const;
  long PeekLong(DSym* sym) const;
  long PeekLong(unsigned nameHandle) const;
  long PeekLong(int id) const;
  double PeekDouble(DSym* sym) const;
  double PeekDouble(unsigned nameHandle) const;
  double PeekDouble(int id) const;
  TJulian PeekJulian(DSym* sym) const;
  TJulian PeekJulian(unsigned nameHandle) const;
  TJulian PeekJulian(int id) const;
  // By DSym* through a text value; by name and by id as a one-column text buffer renders the value (a vector
  // as one line per period).
  std::string PeekString(DSym* sym) const;
  std::string PeekString(unsigned nameHandle) const;
  std::string PeekString(int id) const;
  // The handle the field holds, not a copy.
  HVector PeekVector(DSym* sym) const;
  HVector PeekVector(unsigned nameHandle) const;
  HVector PeekVector(int id) const;
  DDataManager* PeekDataManager(DSym* sym) const;
  DDataManager* PeekDataManager(unsigned nameHandle) const;
  DDataManager* PeekDataManager(int id) const;

  bool PokeInt(DSym* sym, int value);
  bool PokeInt(unsigned nameHandle, int value);
  bool PokeInt(int id, int value);
  bool PokeLong(DSym* sym, long value);
  bool PokeLong(unsigned nameHandle, long value);
  bool PokeLong(int id, long value);
  bool PokeDouble(DSym* sym, double value);
  bool PokeDouble(unsigned nameHandle, double value);
  bool PokeDouble(int id, double value);
  bool PokeJulian(DSym* sym, TJulian value);
  bool PokeJulian(unsigned nameHandle, TJulian value);
  bool PokeJulian(int id, TJulian value);
  bool PokeString(DSym* sym, const char* value);
  bool PokeString(unsigned nameHandle, const char* value);
  bool PokeString(int id, const char* value);
  bool PokeString(DSym* sym, std::string& value);
  bool PokeString(unsigned nameHandle, std::string& value);
  bool PokeString(int id, std::string& value);
  // A field of a vector type takes its own copy.
  bool PokeVector(DSym* sym, HVector value);
  bool PokeVector(unsigned nameHandle, HVector value);
  bool PokeVector(int id, HVector value);
  // The pointer is kept; ownership stays with the caller.
  bool PokeDataManager(DSym* sym, DDataManager* value);
  bool PokeDataManager(unsigned nameHandle, DDataManager* value);
  bool PokeDataManager(int id, DDataManager* value);

 protected:
  template <class Key> DSym* DeepFind(Key key, DDataManager*& owner) const;
  // DeepFind through the remembered answers.
  template <class Key> DSym* RememberedFind(Key key, DDataManager*& owner) const;
  // Peek and Poke of a value object by key: the manager whose table holds the key answers.
  template <class Key> bool RequestAs(Key key, DDataObject& target) const;
  template <class Key> bool PokeAs(Key key, DDataObject& source);

  DSymTable* table = nullptr;     // holds one use
  DDataManager* owner = nullptr;  // not owned
  std::vector<DDataManager*> children;  // each registration holds one use of the child
  bool modified = false;

 private:
  void TakeTable(DSymTable* t);
  void ReleaseTable();
  // Gives up one registration with the holder.
  void LeaveHolder(DDataManager* holder);
  // The managers this one is registered with, one entry per registration.
  std::vector<DDataManager*> holders;
  // Makes the remembered answers of this manager and of every manager above it stale.
  void DropLookups();
  void DropLookups(uint64_t round);
  struct Lookups;
  struct Answer;
  // The remembered answer for the key (found or not); null for a manager without children.
  template <class Key> const Answer* Remembered(Key key) const;
  mutable std::unique_ptr<Lookups> lookups;  // made on the first deep lookup of a manager with children
  uint64_t droppedRound = 0;                 // the last round of DropLookups that reached this manager
  static std::atomic<uint64_t> layoutStamp;
};

// One symbol bound to the manager that holds it.
class PLN_EXPORT DContext {
 public:
  DContext() = default;
  DContext(DDataManager* manager, DSym* sym) : sym(sym), manager(manager) {}
  // The symbol and its holder by deep lookup from m; both null when none holds it.
  DContext(DDataManager* m, unsigned nameHandle);
  DContext(DDataManager* m, int id);

  int GetId() const { return sym ? sym->GetId() : 0; }
  int GetCode() const { return sym ? sym->GetCode() : 0; }
  unsigned GetHash() const { return sym ? sym->GetHash() : 0; }
  int GetPosition() const { return sym ? sym->GetPosition() : -1; }
  const char* GetDescription(int language) const { return sym ? sym->GetDescription(language) : ""; }
  DTypeCodeSet* GetTypeCodes() const { return sym ? sym->GetTypeCodes() : nullptr; }
  DSym* GetSym() const { return sym; }

  bool Valid() const { return sym && manager; }
  operator DDataManager*() const { return manager; }
  DDataManager* GetDataManager() const { return manager; }

  bool operator==(DSym* other) const { return sym == other; }
  bool operator!=(DSym* other) const { return !(*this == other); }
  bool operator==(DDataManager* other) const { return manager == other; }
  bool operator!=(DDataManager* other) const { return !(*this == other); }
  bool operator==(const DContext& other) const { return sym == other.sym && manager == other.manager; }
  bool operator!=(const DContext& other) const { return !(*this == other); }

  int PeekInt() const { return manager ? manager->PeekInt(sym) : 0; }
  long PeekLong() const { return manager ? manager->PeekLong(sym) : 0; }
  double PeekDouble() const { return manager ? manager->PeekDouble(sym) : 0.0; }
  TJulian PeekJulian() const { return manager ? manager->PeekJulian(sym) : TJulian(); }
  std::string PeekString() const { return manager ? manager->PeekString(sym) : std::string(); }
  HVector PeekVector() const { return manager ? manager->PeekVector(sym) : nullptr; }
  bool PokeInt(int value) { return manager && manager->PokeInt(sym, value); }
  bool PokeLong(long value) { return manager && manager->PokeLong(sym, value); }
  bool PokeDouble(double value) { return manager && manager->PokeDouble(sym, value); }
  bool PokeJulian(TJulian value) { return manager && manager->PokeJulian(sym, value); }
  bool PokeString(const char* value) { return manager && manager->PokeString(sym, value); }
  bool PokeString(std::string& value) { return manager && manager->PokeString(sym, value); }
  bool PokeVector(HVector value) { return manager && manager->PokeVector(sym, value); }
  bool Poke(DDataObject& source) { return manager && manager->Poke(sym, source); }
  bool Request(DDataObject& target) const { return manager && manager->Request(sym, target); }

 private:
  DSym* sym = nullptr;
  DDataManager* manager = nullptr;
};

// Integer fields named by id, found from one data manager and then read and written directly while the
// layout stamp stands (else found again on the next use). A field that is not a plain integer of a plain
// record, or that none holds, goes through the generic Peek and Poke of its holder; answers are those of the
// manager's PeekInt and PokeInt by id. Each use calls From before its Peeks and Pokes (the fields hold no use
// of the managers: a manager made or destroyed in between changes the stamp).
class PLN_EXPORT DIntFields {
 public:
  DIntFields(std::initializer_list<int> ids);
  // One more field, at the next index.
  void Add(int id);
  // Binds the fields to the manager (found again when it or the layout changed); then Peek and Poke by index.
  void From(DDataManager* m) {
    if (m != root || stamp != DDataManager::LayoutStamp()) Bind(m);
  }
  int Peek(size_t i) const {
    const Field& f = fields[i];
    return f.slot ? *f.slot : f.context.PeekInt();
  }
  bool Poke(size_t i, int value) {
    Field& f = fields[i];
    if (!f.slot) return f.context.PokeInt(value);
    *f.slot = f.isBool ? value != 0 : value;
    return true;
  }
  size_t Size() const { return fields.size(); }
  int IdAt(size_t i) const { return fields[i].id; }
  // True when the field is read and written in place.
  bool Direct(size_t i) const { return fields[i].slot != nullptr; }

 private:
  void Bind(DDataManager* m);
  struct Field {
    int id = 0;
    int32_t* slot = nullptr;  // the integer in place, or null
    bool isBool = false;      // the field keeps 0 or 1
    DContext context;         // the symbol and its holder otherwise
  };
  std::vector<Field> fields;
  DDataManager* root = nullptr;
  uint64_t stamp = 0;
};

// Answers a code's description in the current locale's language (4 French, 40 the third, else English).
class PLN_EXPORT DStringManager : public DDataManager {
 public:
  DStringManager(DTypeCodeSet* codes, DDataManager* owner);
  using DDataManager::Request;
  bool Request(DSym* sym, DDataObject& target) const override;
};

// Answers the module's string resource numbered by the symbol's id (empty when there is none).
class PLN_EXPORT DResourceStringManager : public DDataManager {
 public:
  DResourceStringManager(DSymTable* table, HINSTANCE module, DDataManager* owner);
  using DDataManager::Request;
  bool Request(DSym* sym, DDataObject& target) const override;
  HINSTANCE GetModule() const { return module; }

 private:
  HINSTANCE module;
};
