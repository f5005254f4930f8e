/*
 * Finds fields by id or name handle across a tree of data managers and reads or writes them
 * through typed values. A lookup starts in the manager's own symbol table and goes on through its
 * registered children; the answer, found or not, is remembered per manager. Registering,
 * unregistering or changing a table makes the remembered answers stale in that manager and in all
 * that hold it, directly or through others. The Peek and Poke forms build on these lookups, and
 * for plain integer fields the id forms go straight to the stored number. Parents and children
 * list each other, and every registration counts as one use of the child.
 */
#include "DDataManager.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <unordered_map>

#include "DLocale.h"
#include "SymTableEpoch.h"
#include "TextClipBuffer.h"
#include "Values.h"

namespace {

// Removes the first occurrence of item; false when there is none.
bool EraseFirst(std::vector<DDataManager*>& list, const DDataManager* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The integer a plain record's field keeps, when the field is exactly an integer or a yes-or-no value (whose
// Poke and Request do nothing but store and hand over the number); null otherwise.
int32_t* PlainIntOf(DDataManager* holder, DSym* sym, bool& isBool) {
  isBool = false;
  DDataObject* f = holder && sym ? holder->PlainField(sym) : nullptr;
  if (!f) return nullptr;
  const std::type_info& type = typeid(*f);
  // The exact type is compared, as a derived class may do more in Poke or Request and must not be
  // bypassed.
  if (type != typeid(DInt) && type != typeid(DBool)) return nullptr;
  isBool = type == typeid(DBool);
  // This points into the field itself, so it must not be used once the record that holds the field
  // is gone.
  return static_cast<int32_t*>(f->SeeData());
}

}  // namespace

// A deep lookup's answer: the symbol (null when none holds it), its holder, and the integer in place when the
// holder keeps it as a plain field.
struct DDataManager::Answer {
  DSym* sym = nullptr;
  DDataManager* holder = nullptr;
  int32_t* slot = nullptr;
  bool isBool = false;
};

// Deep lookup answers (found or not) by key in open-addressed tables, valid while epoch equals the symbol
// tables' epoch. A key is stored once and a table only grows, so finding an answer allocates nothing.
struct DDataManager::Lookups {
  using Found = Answer;
  template <class Key>
  class Answers {
   public:
    // The remembered answer for the key, or null.
    const Found* Find(Key key) const {
      if (slots.empty()) return nullptr;
      // Probes from the key's start slot and wraps at the end. The loop ends because at least half
      // of the slots are unused, and an unused slot means that the key is not held.
      for (size_t i = Start(key);; i = (i + 1) & Mask()) {
        const Slot& slot = slots[i];
        if (!slot.used) return nullptr;
        if (slot.key == key) return &slot.found;
      }
    }
    // Remembers a key not yet held.
    void Add(Key key, Found found) {
      // With 32 slots the 16th key still fits, while the 17th doubles the table to 64 before it is
      // put in.
      if ((count + 1) * 2 > slots.size()) Grow();
      Put(key, found);
    }
    size_t Size() const { return count; }
    void Clear() {
      if (count == 0) return;
      // The slots stay allocated, so filling the table again costs no allocation until it outgrows
      // its size.
      for (Slot& slot : slots) slot.used = false;
      count = 0;
    }

   private:
    struct Slot {
      Key key{};
      bool used = false;
      Found found{};
    };
    size_t Mask() const { return mask; }
    // The multiplication spreads neighbouring ids over the table. The upper half of the product is
    // used, and the mask works as a remainder because the size is a power of two.
    size_t Start(Key key) const {
      return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32) &
             Mask();
    }
    // Expects a free slot and a key that is not in the table, which Add and Grow see to.
    void Put(Key key, Found found) {
      size_t i = Start(key);
      while (slots[i].used) i = (i + 1) & Mask();
      slots[i] = Slot{key, true, found};
      ++count;
    }
    void Grow() {
      std::vector<Slot> old(slots.empty() ? 32 : slots.size() * 2);
      old.swap(slots);
      mask = slots.size() - 1;
      count = 0;
      // Each key is placed anew, since its start slot depends on the mask, which has just changed.
      for (const Slot& slot : old)
        if (slot.used) Put(slot.key, slot.found);
    }
    std::vector<Slot> slots;  // a power of two in size, at most half used
    size_t mask = 0;
    size_t count = 0;
  };

  // Beyond this many answers of one kind the table starts again (keys nothing holds must not grow it forever).
  static constexpr size_t kMaxAnswers = 8192;
  uint64_t epoch = 0;  // 0: stale
  Answers<int> byId;
  Answers<unsigned> byName;
  // The key's type selects the table, so id 5 and name handle 5 never share an answer.
  Answers<int>& For(int) { return byId; }
  Answers<unsigned>& For(unsigned) { return byName; }
};

// Advanced by each DropLookups call without an argument. The value numbers that round, and
// DIntFields records it when it binds. It starts at 1, so a stamp of 0 matches no layout.
std::atomic<uint64_t> DDataManager::layoutStamp{1};

// ---- Construction and lifecycle

DDataManager::DDataManager(DSymTable* table, DDataManager* owner) {
  TakeTable(table);
  if (owner) SetOwningDataManager(owner);
}

// The copy shares the table and registers with the same owner; children are not copied.
DDataManager::DDataManager(const DDataManager& other) : DTrackedMemoryObject(), modified(other.modified) {
  TakeTable(other.table);
  if (other.owner) SetOwningDataManager(other.owner);
}

// Takes over the table and the modified flag only. Owner, holders and children stay those of the
// target.
DDataManager& DDataManager::operator=(const DDataManager& other) {
  if (this != &other) {
    TakeTable(other.table);
    modified = other.modified;
  }
  return *this;
}

DDataManager::~DDataManager() {
  // Every manager that holds this one lets go of it, its owner first.
  if (owner && std::find(holders.begin(), holders.end(), owner) != holders.end()) LeaveHolder(owner);
  owner = nullptr;
  while (!holders.empty()) LeaveHolder(holders.back());
  // Children still registered are detached, so that none of them reaches this manager later.
  for (DDataManager* child : children) {
    // A child registered twice appears twice in the list, so each pass undoes exactly one
    // registration and one use.
    EraseFirst(child->holders, this);
    if (child->owner == this) child->owner = nullptr;
    child->UnUse();
  }
  children.clear();
  ReleaseTable();
}

void DDataManager::LeaveHolder(DDataManager* holder) {
  size_t before = holders.size();
  holder->UnRegisterDataManager(this);
  // The unchanged count of holders shows that the registration still stands. When the call did
  // reach the base, this branch is skipped, so the use is not given back twice.
  if (holders.size() == before && EraseFirst(holders, holder)) {
    // An override that did not reach the base: undo the registration here.
    EraseFirst(holder->children, this);
    holder->DropLookups();
    UnUse();
  }
}

void DDataManager::TakeTable(DSymTable* t) {
  // The new table is used before the old one is released. Taking the table already held would
  // otherwise drop its last use and delete it.
  if (t) t->Use();
  ReleaseTable();
  table = t;
  DropLookups();
}

void DDataManager::ReleaseTable() {
  if (!table) return;
  table->UnUse();
  // Tables are shared between managers, and the last one to let go deletes the table.
  if (!table->InUse()) delete table;
  table = nullptr;
}

// ---- Virtual operations

bool DDataManager::LoadSymbolTable(const char*, bool) { return false; }
DDataObject* DDataManager::PlainField(DSym*) const { return nullptr; }
bool DDataManager::Poke(DSym*, DDataObject&) { return false; }
bool DDataManager::Request(DSym*, DDataObject&) const { return false; }
bool DDataManager::PutInClipBuffer(DDataObject&) { return false; }
bool DDataManager::GetFromClipBuffer(DDataObject&) { return false; }

// Duplicates are not filtered: a child registered twice is listed and used twice and needs two
// calls of UnRegisterDataManager.
bool DDataManager::RegisterDataManager(DDataManager* child) {
  if (!child) return false;
  children.push_back(child);
  child->holders.push_back(this);
  child->Use();
  DropLookups();
  return true;
}

bool DDataManager::UnRegisterDataManager(DDataManager* child) {
  if (!child || !EraseFirst(children, child)) return false;
  EraseFirst(child->holders, this);
  child->UnUse();
  // The answers are dropped after the lists have changed, since they may still name the child or
  // something below it as holder.
  DropLookups();
  return true;
}

bool DDataManager::IsRegistered(DDataManager* child) {
  return std::find(children.begin(), children.end(), child) != children.end();
}

bool DDataManager::DeepIsRegistered(DDataManager* child) {
  if (IsRegistered(child)) return true;
  for (DDataManager* c : children)
    if (c->DeepIsRegistered(child)) return true;
  return false;
}

void DDataManager::DropLookups() { DropLookups(layoutStamp.fetch_add(1, std::memory_order_relaxed) + 1); }

// Each manager is reached once a round, however many paths lead up to it.
void DDataManager::DropLookups(uint64_t round) {
  // The mark is set before going upwards, so a manager reached by a second path returns at once.
  if (droppedRound == round) return;
  droppedRound = round;
  if (lookups) lookups->epoch = 0;
  for (DDataManager* holder : holders) holder->DropLookups(round);
}

void DDataManager::SetModifiedFlag(bool m) { modified = m; }
bool DDataManager::IsModified() const { return modified; }
long DDataManager::GetIndex() const { return 0; }
bool DDataManager::SetIndex(long) { return false; }

// Moves the manager from its old owner to the new one; null only detaches it. It becomes the new
// owner's last child and is therefore the first one that DeepFind searches there.
void DDataManager::SetOwningDataManager(DDataManager* newOwner) {
  if (owner) owner->UnRegisterDataManager(this);
  owner = newOwner;
  if (owner) owner->RegisterDataManager(this);
}

// ---- Lookup

DSym* DDataManager::Lookup(int id) const { return table ? table->Lookup(id) : nullptr; }
DSym* DDataManager::Lookup(unsigned nameHandle) const { return table ? table->Lookup(nameHandle) : nullptr; }

template <class Key>
DSym* DDataManager::DeepFind(Key key, DDataManager*& found) const {
  // The manager's own table wins over its children, and among these the one registered last wins,
  // searched to its full depth before the next. When nothing holds the key, found is not touched.
  if (DSym* s = Lookup(key)) {
    found = const_cast<DDataManager*>(this);
    return s;
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (DSym* s = (*it)->DeepFind(key, found)) return s;
  return nullptr;
}

// Gives the remembered answer for the key and makes it on the first request. The pointer holds
// only until the next lookup, which may clear or move the table.
template <class Key>
const DDataManager::Answer* DDataManager::Remembered(Key key) const {
  // Without children a lookup is one search in the manager's own table, so nothing is remembered
  // and callers must handle null.
  if (children.empty()) return nullptr;
  if (!lookups) lookups = std::make_unique<Lookups>();
  const uint64_t epoch = pln::gSymTableEpoch.load(std::memory_order_relaxed);
  // An epoch differs either because some symbol table changed or because DropLookups set it to 0.
  // Both kinds of answer are then thrown away together.
  if (lookups->epoch != epoch) {
    lookups->byId.Clear();
    lookups->byName.Clear();
    lookups->epoch = epoch;
  }
  auto& answers = lookups->For(key);
  if (const Answer* answer = answers.Find(key)) return answer;
  if (answers.Size() >= Lookups::kMaxAnswers) answers.Clear();
  Answer fresh;
  fresh.sym = DeepFind(key, fresh.holder);
  if (fresh.sym) fresh.slot = PlainIntOf(fresh.holder, fresh.sym, fresh.isBool);
  // An answer without a symbol is added as well, so a key that nothing holds does not search the
  // whole tree each time.
  answers.Add(key, fresh);
  // Looked up again because Add copies the answer and may have moved the table.
  return answers.Find(key);
}

template <class Key>
DSym* DDataManager::RememberedFind(Key key, DDataManager*& found) const {
  const Answer* answer = Remembered(key);
  if (!answer) return DeepFind(key, found);
  // As in DeepFind, found is set only when there is a symbol.
  if (answer->sym) found = answer->holder;
  return answer->sym;
}

DSym* DDataManager::DeepLookup(int id, DDataManager*& found) const { return RememberedFind(id, found); }
DSym* DDataManager::DeepLookup(unsigned nameHandle, DDataManager*& found) const {
  return RememberedFind(nameHandle, found);
}

template <class Key>
bool DDataManager::RequestAs(Key key, DDataObject& target) const {
  DDataManager* holder = nullptr;
  DSym* s = RememberedFind(key, holder);
  // The call goes to the manager that holds the symbol, in its form for symbols, because only that
  // manager knows where the value is kept.
  return s && holder->Request(s, target);
}

template <class Key>
bool DDataManager::PokeAs(Key key, DDataObject& source) {
  DDataManager* holder = nullptr;
  DSym* s = RememberedFind(key, holder);
  return s && holder->Poke(s, source);
}

bool DDataManager::Poke(int id, DDataObject& source) { return PokeAs(id, source); }
bool DDataManager::Request(int id, DDataObject& target) const { return RequestAs(id, target); }
bool DDataManager::Poke(unsigned nameHandle, DDataObject& source) { return PokeAs(nameHandle, source); }
bool DDataManager::Request(unsigned nameHandle, DDataObject& target) const { return RequestAs(nameHandle, target); }

// ---- Typed access

namespace {

// A value object of type V filled by the manager's request for the key, converted to R.
template <class V, class R, class Key>
R PeekAs(const DDataManager& m, Key key, V value = V()) {
  if constexpr (std::is_same_v<Key, DSym*>) {
    if (key) m.Request(key, value);
  } else {
    m.Request(key, value);
  }
  return static_cast<R>(value);
}

template <class V, class Key, class A>
bool PokeValue(DDataManager& m, Key key, A arg) {
  // The argument is converted to the value type before the lookup, so the holder receives a data
  // object like any other source.
  V value(arg);
  if constexpr (std::is_same_v<Key, DSym*>) {
    return key && m.Poke(key, value);
  } else {
    return m.Poke(key, value);
  }
}

std::string TextOf(DString& s) { return static_cast<std::string&>(s); }

}  // namespace

// Makes the forms for symbol, name handle and id of one type. The integer forms are written out
// instead, as their id form has a shorter path.
#define PLN_PEEK_FORMS(Name, Value, Result)                                                      \
  Result DDataManager::Name(DSym* sym) const { return PeekAs<Value, Result>(*this, sym); }       \
  Result DDataManager::Name(unsigned nameHandle) const { return PeekAs<Value, Result>(*this, nameHandle); } \
  Result DDataManager::Name(int id) const { return PeekAs<Value, Result>(*this, id); }

int DDataManager::PeekInt(DSym* sym) const { return PeekAs<DInt, int>(*this, sym); }
int DDataManager::PeekInt(unsigned nameHandle) const { return PeekAs<DInt, int>(*this, nameHandle); }
// A plain field is read in place, without a value object or a virtual call. Otherwise the holder
// is asked, and an unknown id gives the value of a default DInt.
int DDataManager::PeekInt(int id) const {
  const Answer* answer = Remembered(id);
  if (!answer) return PeekAs<DInt, int>(*this, id);
  if (answer->slot) return *answer->slot;
  DInt value;
  if (answer->sym) answer->holder->Request(answer->sym, value);
  return value;
}
PLN_PEEK_FORMS(PeekLong, DLong, long)
PLN_PEEK_FORMS(PeekDouble, DDouble, double)
PLN_PEEK_FORMS(PeekJulian, DJulian, TJulian)
PLN_PEEK_FORMS(PeekVector, DVectorHandle, HVector)
PLN_PEEK_FORMS(PeekDataManager, DDataManagerPtr, DDataManager*)
#undef PLN_PEEK_FORMS

std::string DDataManager::PeekString(DSym* sym) const {
  DString s;
  if (sym) Request(sym, s);
  return TextOf(s);
}

namespace {
// By name and by id a value is rendered through a one-column text buffer, finished.
template <class Key>
std::string RenderedText(const DDataManager& m, Key key) {
  DTextClipBuffer text(1, 1);
  // The result is not checked, so a failed request gives the text of the buffer as it then stands.
  m.Request(key, text);
  text.Finish();
  return text.GetText();
}
}  // namespace

std::string DDataManager::PeekString(unsigned nameHandle) const { return RenderedText(*this, nameHandle); }
std::string DDataManager::PeekString(int id) const { return RenderedText(*this, id); }

#define PLN_POKE_FORMS(Name, Value, Arg)                                                                   \
  bool DDataManager::Name(DSym* sym, Arg value) { return PokeValue<Value>(*this, sym, value); }           \
  bool DDataManager::Name(unsigned nameHandle, Arg value) { return PokeValue<Value>(*this, nameHandle, value); } \
  bool DDataManager::Name(int id, Arg value) { return PokeValue<Value>(*this, id, value); }

bool DDataManager::PokeInt(DSym* sym, int value) { return PokeValue<DInt>(*this, sym, value); }
bool DDataManager::PokeInt(unsigned nameHandle, int value) { return PokeValue<DInt>(*this, nameHandle, value); }
bool DDataManager::PokeInt(int id, int value) {
  const Answer* answer = Remembered(id);
  if (!answer) return PokeValue<DInt>(*this, id, value);
  // Writing in place does what the field's own Poke would do, so a yes-or-no field turns 5 into 1
  // while an integer keeps the 5.
  if (answer->slot) {
    *answer->slot = answer->isBool ? value != 0 : value;
    return true;
  }
  DInt source(value);
  return answer->sym && answer->holder->Poke(answer->sym, source);
}
PLN_POKE_FORMS(PokeLong, DLong, long)
PLN_POKE_FORMS(PokeDouble, DDouble, double)
PLN_POKE_FORMS(PokeJulian, DJulian, TJulian)
PLN_POKE_FORMS(PokeString, DString, const char*)
PLN_POKE_FORMS(PokeString, DString, std::string&)
PLN_POKE_FORMS(PokeVector, DVectorHandle, HVector)
PLN_POKE_FORMS(PokeDataManager, DDataManagerPtr, DDataManager*)
#undef PLN_POKE_FORMS

// ---- DContext

DContext::DContext(DDataManager* m, unsigned nameHandle) {
  DDataManager* holder = nullptr;
  if (DSym* s = m ? m->DeepLookup(nameHandle, holder) : nullptr) {
    sym = s;
    manager = holder;
  }
}

DContext::DContext(DDataManager* m, int id) {
  DDataManager* holder = nullptr;
  if (DSym* s = m ? m->DeepLookup(id, holder) : nullptr) {
    sym = s;
    manager = holder;
  }
}

// ---- DIntFields

DIntFields::DIntFields(std::initializer_list<int> ids) {
  fields.reserve(ids.size());
  for (int id : ids) fields.push_back(Field{id, nullptr, false, DContext()});
}

void DIntFields::Add(int id) {
  fields.push_back(Field{id, nullptr, false, DContext()});
  // Forgets the binding, because the new field has neither context nor slot until Bind has run.
  root = nullptr;
  stamp = 0;
}

// Resolves every id once against the given tree. The slots point into the fields found there and
// hold only for the layout whose stamp is recorded here.
void DIntFields::Bind(DDataManager* m) {
  root = m;
  stamp = DDataManager::LayoutStamp();
  for (Field& f : fields) {
    f.context = DContext(m, f.id);
    // Worked out from the holder and symbol just found. An unknown id, or a field that is not a
    // plain integer, gets a null slot and has to go through its context.
    f.slot = PlainIntOf(f.context.GetDataManager(), f.context.GetSym(), f.isBool);
  }
}

// ---- String managers

DStringManager::DStringManager(DTypeCodeSet* codes, DDataManager* owner) : DDataManager(codes, owner) {}

// The value of a symbol is its description in the locale's current language, so the same request
// can give another text after the language changes.
bool DStringManager::Request(DSym* sym, DDataObject& target) const {
  if (!sym) return false;
  return target.Put(sym->GetDescription(GetDLocale()->GetLanguage()));
}

DResourceStringManager::DResourceStringManager(DSymTable* table, HINSTANCE module, DDataManager* owner)
    : DDataManager(table, owner), module(module) {}

bool DResourceStringManager::Request(DSym* sym, DDataObject& target) const {
  if (!sym) return false;
  char text[256];
  // The symbol's id is also the number of the string resource. LoadStringA cuts the text to 255
  // characters and its zero byte, and a string that cannot be loaded is handed on as empty.
  if (LoadStringA(module, static_cast<UINT>(sym->GetId()), text, sizeof text) <= 0) text[0] = '\0';
  return target.Put(static_cast<const char*>(text));
}
