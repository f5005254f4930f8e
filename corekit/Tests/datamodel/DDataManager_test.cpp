#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DDataManager.h"
#include "DRec.h"
#include "DLocale.h"
#include "DefinitionFixtures.h"
#include "Values.h"
#include "Vector.h"
#include "win32/testsupport.h"

namespace {

// A manager that holds one value object per symbol of its table, made by the value factory.
class ValueManager : public DDataManager {
 public:
  explicit ValueManager(DSymTable* table, DDataManager* owner = nullptr) : DDataManager(table, owner) {}
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override { return Field(sym).Poke(source); }
  bool Request(DSym* sym, DDataObject& target) const override { return Field(sym).Request(target); }

 private:
  DDataObject& Field(DSym* sym) const {
    auto& f = fields[sym];
    if (!f) f.reset(GetDDataObjectFactory()->Make(sym));
    return *f;
  }
  mutable std::map<DSym*, std::unique_ptr<DDataObject>> fields;
};

// A table of its own (a dynamic table, deleted by the manager that holds its last use).
DSymTable* Table(const std::string& text) {
  DSymTable* t = LoadDynamicSymTable();
  DParser p(text.c_str(), static_cast<unsigned>(text.size()));
  EXPECT_EQ(t->Extend(p), 1) << text;
  return t;
}

// Definitions with the Windows folder of the test.
struct DataManagerTest : ::testing::Test {
  DataManagerTest() {
    dir.WriteBasicTypes();
    EXPECT_EQ(GetDLocale()->Load(1), 1);  // numbers and dates as the English locale writes them
  }
  DefinitionFolder dir;
  pln::test::ScopedEnv windows{"PLENORA_WINDIR", dir.Path()};  // given back for the tests after
};

}  // namespace

TEST_F(DataManagerTest, DeepLookupFollowsTheLastRegistration) {
  ValueManager root(nullptr);
  ValueManager a(Table("A7 7 INTEGER\nA8 8 INTEGER"), &root);
  ValueManager c(Table("C9 9 INTEGER"), &a);
  ValueManager b(Table("B7 7 INTEGER\nB9 9 INTEGER"), &root);
  ValueManager d(Table("D8 8 INTEGER"), &b);
  int value = 0;
  for (ValueManager* m : {&a, &b, &c, &d})
    for (int id : {7, 8, 9})
      if (DSym* s = m->Lookup(id)) m->PokeInt(s, ++value * 10 + id);
  struct Case {
    int id;
    DDataManager* holder;
  } cases[] = {{7, &b}, {8, &d}, {9, &b}};  // b and its children come before a and its children
  for (const Case& k : cases) {
    DDataManager* holder = nullptr;
    DSym* s = root.DeepLookup(k.id, holder);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(holder, k.holder) << k.id;
    EXPECT_EQ(root.PeekInt(k.id), holder->PeekInt(s)) << k.id;
    EXPECT_EQ(root.PeekInt(s->GetHash()), holder->PeekInt(s)) << k.id;
  }
  // The manager's own table comes first.
  DDataManager* holder = nullptr;
  EXPECT_EQ(a.DeepLookup(9, holder), c.Lookup(9));
  EXPECT_EQ(holder, &c);
  // Once b is gone the earlier registration answers again.
  EXPECT_TRUE(root.UnRegisterDataManager(&b));
  EXPECT_EQ(root.PeekInt(7), a.PeekInt(7));
  EXPECT_EQ(root.PeekInt(8), a.PeekInt(8));
  EXPECT_EQ(root.PeekInt(9), c.PeekInt(9));
  holder = &root;
  EXPECT_EQ(root.DeepLookup(99, holder), nullptr);
  EXPECT_EQ(holder, &root);  // untouched
  b.SetOwningDataManager(nullptr);
}

TEST_F(DataManagerTest, PeekAndPokeBySymbolNameAndId) {
  ValueManager m(Table("#define N 1 INTEGER\n#define L 2 LONG\n#define D 3 DOUBLE\n#define J 4 DATE\n"
                       "#define S 5 STRING\n#define Q 6 QUERY\n#define P 7 PERCENT\n"));
  DSym* n = m.Lookup(1);
  unsigned dHash = Hash("d");
  EXPECT_TRUE(m.PokeInt(1, 42));
  EXPECT_EQ(m.PeekInt(n), 42);
  EXPECT_EQ(m.PeekInt(Hash("N")), 42);
  EXPECT_TRUE(m.PokeLong(Hash("L"), 123456L));
  EXPECT_EQ(m.PeekLong(2), 123456L);
  EXPECT_TRUE(m.PokeDouble(dHash, 1.5));
  EXPECT_DOUBLE_EQ(m.PeekDouble(3), 1.5);
  EXPECT_EQ(m.PeekString(m.Lookup(3)), "1.50");
  EXPECT_TRUE(m.PokeJulian(m.Lookup(4), TJulian(730120)));
  EXPECT_EQ(static_cast<LONG>(m.PeekJulian(4)), 730120);
  std::string text = "12 apples";
  EXPECT_TRUE(m.PokeString(5, text));
  EXPECT_EQ(m.PeekString(Hash("s")), "12 apples");
  EXPECT_EQ(m.PeekInt(5), 12);  // the leading number of the text
  EXPECT_TRUE(m.PokeString(m.Lookup(5), "other"));
  EXPECT_EQ(m.PeekString(5), "other");
  ValueManager nested(nullptr);
  EXPECT_TRUE(m.PokeDataManager(6, &nested));
  EXPECT_EQ(m.PeekDataManager(Hash("Q")), &nested);
  EXPECT_EQ(m.PeekDataManager(m.Lookup(6)), &nested);
  EXPECT_TRUE(m.PokeDouble(7, 0.125));
  EXPECT_EQ(m.PeekString(7), "12.50%");

  // A date's text is its short-date text by every form.
  char expected[64];
  ASSERT_TRUE(DJulian(TJulian(730120)).Get(expected, sizeof expected));
  EXPECT_EQ(m.PeekString(4), expected);
  EXPECT_EQ(m.PeekString(Hash("J")), expected);
  EXPECT_EQ(m.PeekString(m.Lookup(4)), expected);
  EXPECT_EQ(static_cast<LONG>(m.PeekJulian(Hash("J"))), 730120);
}

// By name and id the text is what a one-column text buffer makes of the value: a vector gives a line per period.
TEST_F(DataManagerTest, TextsByNameAndIdAreRenderedThroughATextBuffer) {
  ValueManager m(Table("#define V 1 VECTOR\n#define S 2 STRING\n"));
  HVector v = VecCreate(0, 0, 0);
  VecLLSetBaseDate(v, 730120);
  for (int i = 0; i < 3; ++i) VecLLSetValI(v, i, i + 1.0);
  ASSERT_TRUE(m.PokeVector(1, v));
  VecDestroy(v);
  const std::string byId = m.PeekString(1);
  EXPECT_EQ(byId.substr(0, 6), "1\n2\n3\n");
  EXPECT_EQ(std::count(byId.begin(), byId.end(), '\n'), 99);
  EXPECT_EQ(m.PeekString(Hash("V")), byId);
  EXPECT_EQ(m.PeekString(m.Lookup(1)).find('\n'), std::string::npos);  // a text value keeps one
  const std::string longText(400, 'w');
  ASSERT_TRUE(m.PokeString(2, longText.c_str()));
  EXPECT_EQ(m.PeekString(2), longText);
  EXPECT_EQ(m.PeekString(Hash("S")), longText);
}

TEST_F(DataManagerTest, SymbolsNoManagerHoldsGiveDefaults) {
  ValueManager root(nullptr);
  ValueManager child(Table("X 1 INTEGER"), &root);
  EXPECT_EQ(root.PeekInt(77), 0);
  EXPECT_EQ(root.PeekLong(77), 0L);
  EXPECT_EQ(root.PeekDouble(Hash("NOSUCH")), 0.0);
  EXPECT_EQ(static_cast<LONG>(root.PeekJulian(77)), static_cast<LONG>(0x80000000u));
  EXPECT_EQ(root.PeekString(77), "");
  EXPECT_EQ(root.PeekVector(77), nullptr);
  EXPECT_EQ(root.PeekDataManager(77), nullptr);
  EXPECT_FALSE(root.PokeInt(77, 1));
  EXPECT_FALSE(root.PokeString(Hash("NOSUCH"), "x"));
  EXPECT_FALSE(root.PokeInt(static_cast<DSym*>(nullptr), 1));
  DInt value(5);
  EXPECT_FALSE(root.Poke(77, value));
  EXPECT_FALSE(root.Request(77, value));
  EXPECT_EQ(static_cast<int>(value), 5);
  // The base manager itself holds no values.
  DDataManager plain(Table("Y 2 INTEGER"));
  EXPECT_FALSE(plain.PokeInt(2, 1));
  EXPECT_EQ(plain.PeekInt(2), 0);
}

namespace {

// The manager whose table answers the id (or the name) by deep lookup from m; null when none does.
DDataManager* HolderOf(const DDataManager& m, int id) {
  DDataManager* holder = nullptr;
  return m.DeepLookup(id, holder) ? holder : nullptr;
}
DDataManager* HolderOf(const DDataManager& m, const char* name) {
  DDataManager* holder = nullptr;
  return m.DeepLookup(Hash(name), holder) ? holder : nullptr;
}

}  // namespace

TEST_F(DataManagerTest, LookupsSeeFieldsAddedAndRemovedAfterThem) {
  ValueManager root(nullptr);
  ValueManager a(Table("A7 7 INTEGER"), &root);
  ValueManager b(Table("B8 8 INTEGER"), &a);
  // Asked first, answered the same way again (found and not found).
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(HolderOf(root, 7), &a);
    EXPECT_EQ(HolderOf(root, 8), &b);
    EXPECT_EQ(HolderOf(root, 5), nullptr);
    EXPECT_EQ(HolderOf(root, "B8"), &b);
    EXPECT_EQ(HolderOf(root, "Q5"), nullptr);
  }
  // A manager registered two levels down.
  {
    ValueManager c(Table("Q5 5 INTEGER"), &b);
    EXPECT_EQ(HolderOf(root, 5), &c);
    EXPECT_EQ(HolderOf(root, "Q5"), &c);
    EXPECT_EQ(HolderOf(a, 5), &c);
    EXPECT_TRUE(root.PokeInt(5, 55));
    EXPECT_EQ(c.PeekInt(5), 55);
  }  // and destroyed
  EXPECT_EQ(HolderOf(root, 5), nullptr);
  EXPECT_EQ(HolderOf(root, "Q5"), nullptr);
  EXPECT_FALSE(root.PokeInt(5, 1));
  // A later registration hides the earlier one until it leaves.
  ValueManager later(Table("L7 7 INTEGER"));
  EXPECT_TRUE(root.RegisterDataManager(&later));
  EXPECT_EQ(HolderOf(root, 7), &later);
  EXPECT_TRUE(root.UnRegisterDataManager(&later));
  EXPECT_EQ(HolderOf(root, 7), &a);
  // A child moved to another owner.
  ValueManager other(nullptr);
  EXPECT_EQ(HolderOf(other, 8), nullptr);
  b.SetOwningDataManager(&other);
  EXPECT_EQ(HolderOf(root, 8), nullptr);
  EXPECT_EQ(HolderOf(other, 8), &b);
  // A manager reached by two paths, then given a table.
  ValueManager shared(nullptr, &a);
  EXPECT_TRUE(other.RegisterDataManager(&shared));
  EXPECT_EQ(HolderOf(root, 9), nullptr);
  EXPECT_EQ(HolderOf(other, 9), nullptr);
  static_cast<DDataManager&>(shared) = DDataManager(Table("S9 9 INTEGER"));
  EXPECT_EQ(HolderOf(root, 9), &shared);
  EXPECT_EQ(HolderOf(other, 9), &shared);
  // A symbol added to a table in use.
  EXPECT_EQ(HolderOf(root, 11), nullptr);
  DParser more("A11 11 INTEGER", 14);
  ASSERT_EQ(a.GetSymTable()->Extend(more), 1);
  EXPECT_EQ(HolderOf(root, 11), &a);
  EXPECT_EQ(HolderOf(root, "A11"), &a);
  EXPECT_TRUE(other.UnRegisterDataManager(&shared));
  b.SetOwningDataManager(nullptr);
}

// Many records under one manager, each asked by id many times over, answer by the last registered.
TEST_F(DataManagerTest, LookupsAmongManyChildren) {
  ValueManager root(nullptr);
  std::vector<std::unique_ptr<ValueManager>> records;
  for (int i = 0; i < 300; ++i)
    records.push_back(std::make_unique<ValueManager>(
        Table("R" + std::to_string(i) + " " + std::to_string(1000 + i % 100) + " INTEGER"), &root));
  for (int pass = 0; pass < 3; ++pass)
    for (int id = 1000; id < 1100; ++id) EXPECT_EQ(HolderOf(root, id), records[200 + id - 1000].get()) << id;
  records.resize(250);
  for (int id = 1000; id < 1100; ++id)
    EXPECT_EQ(HolderOf(root, id), records[id < 1050 ? 200 + id - 1000 : 100 + id - 1000].get()) << id;
}

TEST_F(DataManagerTest, RegistrationsAreCountedOneByOne) {
  DDataManager root;
  DDataManager child;
  DDataManager grandchild(nullptr, &child);
  DDataManager stranger;
  EXPECT_FALSE(root.UnRegisterDataManager(&stranger));
  EXPECT_EQ(stranger.GetUsageCount(), 0);
  EXPECT_TRUE(root.RegisterDataManager(&child));
  EXPECT_TRUE(root.RegisterDataManager(&child));
  EXPECT_EQ(child.GetUsageCount(), 2);
  EXPECT_TRUE(root.IsRegistered(&child));
  EXPECT_FALSE(root.IsRegistered(&grandchild));
  EXPECT_TRUE(root.DeepIsRegistered(&grandchild));
  EXPECT_FALSE(root.DeepIsRegistered(&stranger));
  EXPECT_TRUE(root.UnRegisterDataManager(&child));
  EXPECT_TRUE(root.IsRegistered(&child));
  EXPECT_TRUE(root.UnRegisterDataManager(&child));
  EXPECT_FALSE(root.IsRegistered(&child));
  EXPECT_EQ(child.GetUsageCount(), 0);
  EXPECT_EQ(grandchild.GetOwningDataManager(), &child);
  EXPECT_EQ(grandchild.GetUsageCount(), 1);

  grandchild.SetOwningDataManager(&root);
  EXPECT_FALSE(child.IsRegistered(&grandchild));
  EXPECT_TRUE(root.IsRegistered(&grandchild));
  EXPECT_EQ(grandchild.GetUsageCount(), 1);

  root.SetModifiedFlag(true);
  EXPECT_TRUE(root.IsModified());
  EXPECT_EQ(root.GetIndex(), 0);
  EXPECT_FALSE(root.SetIndex(3));
  EXPECT_FALSE(root.LoadSymbolTable("X", false));
}

TEST_F(DataManagerTest, TablesAreDeletedWithTheirLastUse) {
  struct Probe : DSymTable {
    explicit Probe(bool* gone) : DSymTable(""), gone(gone) {}
    ~Probe() override { *gone = true; }
    bool* gone;
  };
  bool gone = false;
  Probe* dynamic = new Probe(&gone);
  {
    DDataManager first(dynamic);
    DDataManager second(dynamic);
    EXPECT_EQ(dynamic->GetUsageCount(), 2);
  }
  EXPECT_TRUE(gone);

  // A table of the symbol database keeps the factory's use.
  dir.Write("T.CTL", "#define SHARED\nA 1\n#end\n");
  LoadSymDataBase("T.CTL");
  DSymTable* shared = LoadSymTable("SHARED");
  { DDataManager m(shared); }
  EXPECT_EQ(shared->GetUsageCount(), 1);
  EXPECT_EQ(shared->Lookup(1)->GetPosition(), 0);
}

TEST_F(DataManagerTest, ManagersMayBeDestroyedInAnyOrder) {
  auto owner = std::make_unique<ValueManager>(nullptr);
  auto child = std::make_unique<ValueManager>(Table("C 1 INTEGER"), owner.get());
  ValueManager other(nullptr);
  other.RegisterDataManager(child.get());  // held by a manager that is not its owner
  EXPECT_EQ(child->GetUsageCount(), 2);
  owner.reset();  // the owner goes first: the child is detached from it
  EXPECT_EQ(child->GetOwningDataManager(), nullptr);
  EXPECT_EQ(child->GetUsageCount(), 1);
  EXPECT_EQ(other.PeekInt(1), 0);
  EXPECT_TRUE(other.PokeInt(1, 3));
  child.reset();  // and the child leaves every manager that still holds it
  DDataManager* holder = nullptr;
  EXPECT_EQ(other.DeepLookup(1, holder), nullptr);
  EXPECT_EQ(other.PeekInt(1), 0);
}

TEST_F(DataManagerTest, ContextsBindTheHolderOfTheSymbol) {
  ValueManager root(Table("R 1 INTEGER"));
  ValueManager child(Table("K 7 DOUBLE \"Seven\" \"Sept\""), &root);
  DContext byId(&root, 7);
  DContext byName(&root, Hash("k"));
  DContext missing(&root, 99);
  DContext none;
  EXPECT_TRUE(byId.Valid());
  EXPECT_EQ(byId.GetDataManager(), &child);
  EXPECT_EQ(static_cast<DDataManager*>(byName), &child);
  EXPECT_TRUE(byId == byName);
  EXPECT_FALSE(byId != byName);
  EXPECT_TRUE(byId == child.Lookup(7));
  EXPECT_TRUE(byId != root.Lookup(1));
  EXPECT_TRUE(byId == static_cast<DDataManager*>(&child));
  EXPECT_TRUE(byId != static_cast<DDataManager*>(&root));
  EXPECT_EQ(byId.GetId(), 7);
  EXPECT_EQ(byId.GetCode(), 18);
  EXPECT_EQ(byId.GetHash(), Hash("K"));
  EXPECT_EQ(byId.GetPosition(), 0);
  EXPECT_STREQ(byId.GetDescription(4), "Sept");
  EXPECT_FALSE(missing.Valid());
  EXPECT_EQ(missing.GetDataManager(), nullptr);
  EXPECT_EQ(missing.GetSym(), nullptr);
  EXPECT_TRUE(missing == none);
  EXPECT_FALSE(none.Valid());
  EXPECT_EQ(none.PeekInt(), 0);
  EXPECT_FALSE(none.PokeInt(1));

  EXPECT_TRUE(byId.PokeDouble(2.25));
  EXPECT_DOUBLE_EQ(byName.PeekDouble(), 2.25);
  EXPECT_EQ(byName.PeekInt(), 2);
  EXPECT_EQ(byName.PeekString(), "2.25");
  DDouble target;
  EXPECT_TRUE(byId.Request(target));
  EXPECT_DOUBLE_EQ(static_cast<double>(target), 2.25);
  DInt source(4);
  EXPECT_TRUE(byId.Poke(source));
  EXPECT_DOUBLE_EQ(root.PeekDouble(7), 4.0);
  DContext direct(&root, root.Lookup(1));
  EXPECT_TRUE(direct.PokeInt(9));
  EXPECT_EQ(root.PeekInt(1), 9);
}

TEST_F(DataManagerTest, StringManagersAnswerDescriptionsAndResources) {
  dir.Write("CODES.TCC", "#define SEXCODES\nMALE 1 \"Male\" \"Homme\" \"Masc\"\nFEMALE 2 \"Female\" \"Femme\"\n#end\n");
  LoadTypeDataBase("CODES.TCC");
  ValueManager root(nullptr);
  DStringManager codes(LoadTypeCodeSet("SEXCODES"), &root);
  struct Case {
    int locale;
    const char* text;
  } cases[] = {{1, "Male"}, {4, "Homme"}, {40, "Masc"}, {0, "Male"}};
  for (const Case& c : cases) {
    ASSERT_EQ(GetDLocale()->Load(c.locale), 1) << c.locale;
    EXPECT_EQ(root.PeekString(1), c.text) << c.locale;
  }
  GetDLocale()->Load(1);
  EXPECT_EQ(codes.PeekString(Hash("FEMALE")), "Female");

  HMODULE resources = LoadLibraryA("corekittestres.DLL");
  ASSERT_NE(resources, nullptr);
  {
    DResourceStringManager texts(Table("BRAND 5825\nCREATED 6020\nABSENT 9999"), resources, &root);
    EXPECT_EQ(root.PeekString(5825), "Lumivest");
    EXPECT_EQ(root.PeekString(Hash("created")), "Creation Date");
    EXPECT_EQ(root.PeekString(9999), "");
    EXPECT_EQ(texts.GetModule(), resources);
  }
  FreeLibrary(resources);
}

// ---- Integers in place

namespace {

// A record that sees every write (its Poke is its own): no typed access may go around it.
class WatchedRec : public DRec {
 public:
  using DRec::DRec;
  using DRec::Poke;
  bool Poke(DSym* sym, DDataObject& source) override {
    ++writes;
    return DRec::Poke(sym, source);
  }
  int writes = 0;
};

// A record class that keeps the record's Poke and Request and says so; and one below it that watches writes.
class PlainSubRec : public DRec {
 public:
  using DRec::DRec;

 protected:
  const std::type_info& PlainClass() const override { return typeid(PlainSubRec); }
};
class WatchedSubRec : public PlainSubRec {
 public:
  using PlainSubRec::PlainSubRec;
  using DRec::Poke;
  bool Poke(DSym* sym, DDataObject& source) override {
    ++writes;
    return DRec::Poke(sym, source);
  }
  int writes = 0;
};

// One tree of records of every kind under a manager that holds no field itself.
struct RecordTree {
  explicit RecordTree(const std::string& folder)
      : plain(Table("P1 1 INTEGER\nP2 2 CHECKBOX\nP3 3 DOUBLE\nP4 4 STRING\nP5 5 LONG\nP6 6 RADIO"), &root, 0),
        watched(Table("W7 7 INTEGER\nW8 8 CHECKBOX"), &root, 0),
        sub(Table("S9 9 INTEGER\nS10 10 CHECKBOX"), &root, 0),
        watchedSub(Table("V11 11 INTEGER"), &root, 0),
        persistent((folder + "/").c_str(), Table("K12 12 INTEGER"), &root, 0),
        other(Table("O13 13 CURRENCY\nO14 14 DATE"), &root) {}
  ~RecordTree() {
    DDataManager* const all[] = {&plain, &watched, &sub, &watchedSub, &persistent, &other};
    for (DDataManager* m : all) m->SetOwningDataManager(nullptr);
  }
  ValueManager root{nullptr};
  DRec plain;
  WatchedRec watched;
  PlainSubRec sub;
  WatchedSubRec watchedSub;
  DPersistantRec persistent;
  ValueManager other;
};

constexpr int kTreeIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 99};

// Every field of the tree as text.
std::string Fields(RecordTree& t) {
  std::string all;
  for (int id : kTreeIds) all += std::to_string(id) + "=" + t.root.PeekString(id) + ";";
  return all;
}

}  // namespace

// PeekInt and PokeInt by id, and a set of bound fields, answer as the holder's own Poke and Request through a
// value object do, for every kind of field and holder, and go through every Poke a class makes its own.
TEST_F(DataManagerTest, IntegersInPlaceAnswerAsTheValuePathDoes) {
  RecordTree fast(dir.Path()), slow(dir.Path() + "/slow");
  std::filesystem::create_directories(dir.Path() + "/slow");
  DIntFields bound{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 99};
  bound.From(&fast.root);
  // In place: integers and yes-or-no fields of plain records, including the classes that say they are plain.
  const std::map<int, bool> direct = {{1, true}, {2, true}, {6, true}, {9, true}, {10, true}, {12, true}};
  for (size_t i = 0; i < bound.Size(); ++i)
    EXPECT_EQ(bound.Direct(i), direct.count(bound.IdAt(i)) > 0) << bound.IdAt(i);
  int expectedWrites = 0;
  for (int value : {7, 0, -3, 2, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    for (size_t i = 0; i < bound.Size(); ++i) {
      const int id = bound.IdAt(i);
      DContext generic(&slow.root, id);
      const bool slowPoke = generic.PokeInt(value);
      // Alternate the two fast forms; both must answer as the generic one.
      const bool fastPoke = (value & 1) ? fast.root.PokeInt(id, value) : bound.Poke(i, value);
      EXPECT_EQ(fastPoke, slowPoke) << id << " " << value;
      EXPECT_EQ(fast.root.PeekInt(id), generic.PeekInt()) << id << " " << value;
      EXPECT_EQ(bound.Peek(i), generic.PeekInt()) << id << " " << value;
      if (id == 7 || id == 8 || id == 11) ++expectedWrites;
    }
    EXPECT_EQ(Fields(fast), Fields(slow)) << value;
  }
  EXPECT_EQ(fast.watched.writes + fast.watchedSub.writes, expectedWrites);
  // What the generic path writes, the fast one reads, and the other way round.
  EXPECT_TRUE(DContext(&fast.root, 1).PokeInt(41));
  EXPECT_EQ(fast.root.PeekInt(1), 41);
  EXPECT_EQ(bound.Peek(0), 41);
  EXPECT_TRUE(fast.root.PokeInt(2, 5));
  EXPECT_EQ(DContext(&fast.root, 2).PeekInt(), 1);
}

// Bound fields and remembered integers follow the tree: records that leave, arrive, hide others or move, and
// symbols added after the first use.
TEST_F(DataManagerTest, IntegersInPlaceFollowChangesOfTheTree) {
  ValueManager root(nullptr);
  DIntFields bound{1, 2, 3};
  auto first = std::make_unique<DRec>(Table("A1 1 INTEGER\nA2 2 CHECKBOX"), &root, 0);
  bound.From(&root);
  EXPECT_TRUE(bound.Poke(0, 10));
  EXPECT_TRUE(root.PokeInt(2, 1));
  EXPECT_FALSE(bound.Poke(2, 30));
  EXPECT_EQ(first->PeekInt(first->Lookup(1)), 10);
  // A record registered later hides the first for id 1.
  DRec later(Table("L1 1 INTEGER"), &root, 0);
  bound.From(&root);
  EXPECT_EQ(bound.Peek(0), 0);
  EXPECT_EQ(root.PeekInt(1), 0);
  EXPECT_TRUE(bound.Poke(0, 11));
  EXPECT_EQ(later.PeekInt(later.Lookup(1)), 11);
  EXPECT_EQ(first->PeekInt(first->Lookup(1)), 10);
  // It leaves: the first answers again.
  later.SetOwningDataManager(nullptr);
  bound.From(&root);
  EXPECT_EQ(bound.Peek(0), 10);
  EXPECT_EQ(root.PeekInt(1), 10);
  // A symbol added to a table in use.
  DParser more("A3 3 INTEGER", 12);
  ASSERT_EQ(first->GetSymTable()->Extend(more), 1);
  ASSERT_TRUE(first->AddField(first->Lookup(3)));
  bound.From(&root);
  EXPECT_TRUE(bound.Direct(2));
  EXPECT_TRUE(bound.Poke(2, 33));
  EXPECT_EQ(root.PeekInt(3), 33);
  // The record destroyed: nothing holds the ids.
  first.reset();
  bound.From(&root);
  EXPECT_EQ(bound.Peek(0), 0);
  EXPECT_FALSE(bound.Poke(0, 1));
  EXPECT_FALSE(root.PokeInt(2, 1));
  EXPECT_EQ(root.PeekInt(3), 0);
  // Moved to another manager: bound to that one, the fields are its.
  DRec moved(Table("M1 1 INTEGER"), &root, 0);
  ValueManager other(nullptr);
  bound.From(&root);
  EXPECT_TRUE(bound.Poke(0, 5));
  moved.SetOwningDataManager(&other);
  bound.From(&root);
  EXPECT_FALSE(bound.Poke(0, 6));
  bound.From(&other);
  EXPECT_EQ(bound.Peek(0), 5);
  EXPECT_EQ(other.PeekInt(1), 5);
  moved.SetOwningDataManager(nullptr);
  bound.From(nullptr);
  EXPECT_EQ(bound.Peek(0), 0);
  EXPECT_FALSE(bound.Poke(0, 1));
}
