#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DDataManager.h"
#include "DSymTable.h"
#include "DefinitionFixtures.h"
#include "GridRecSet.h"
#include "ValueFixtures.h"

namespace {

// A stand-in record set of whole numbers, with the same clip-buffer form as a record set: the count, then
// every row.
class RowSet : public DDataManager {
 public:
  explicit RowSet(DSymTable* table) : DDataManager(table, nullptr), table(table) { ++live; }
  ~RowSet() override { --live; }
  static int live;
  DSymTable* table;
  std::vector<int> rows;
};
int RowSet::live = 0;

const DGridRecSetOps kRowSetOps = {
    [](DSymTable* table) -> DDataManager* { return new RowSet(table); },
    [](DDataManager* set, DDataObject& buffer) {
      auto* rows = static_cast<RowSet*>(set);
      if (!buffer.Put(static_cast<long>(rows->rows.size()))) return false;
      for (int r : rows->rows)
        if (!buffer.Put(r)) return false;
      return true;
    },
    [](DDataManager* set, DDataObject& buffer) {
      auto* rows = static_cast<RowSet*>(set);
      long count;
      if (!buffer.Get(count)) return false;
      rows->rows.assign(static_cast<size_t>(count), 0);
      for (int& r : rows->rows)
        if (!buffer.Get(r)) return false;
      return true;
    },
};

// Installs the operations for the scope, then gives back those installed before (the in-memory record set's,
// which every later test uses).
class InstalledOps {
 public:
  explicit InstalledOps(const DGridRecSetOps& ops) : before_(DGridRecSet::RecSetOps()) { DGridRecSet::SetRecSetOps(ops); }
  ~InstalledOps() { DGridRecSet::SetRecSetOps(before_); }
  InstalledOps(const InstalledOps&) = delete;
  InstalledOps& operator=(const InstalledOps&) = delete;

 private:
  DGridRecSetOps before_;
};

RowSet* RowsOf(DGridRecSet& grid) {
  DDataManager* m = nullptr;
  EXPECT_TRUE(grid.Get(m));
  return static_cast<RowSet*>(m);
}

}  // namespace

TEST(DGridRecSet, TableNameIsTheFirstWordOfTheDescription) {
  std::unique_ptr<DSym> named(MakeSym("PREMIUMS", 700, 127, "\"  PREMROWS premium rows\""));
  std::unique_ptr<DSym> bare(new DSym("OTHER", 701, 0, 127));
  EXPECT_EQ(DGridRecSet::TableName(named.get()), "PREMROWS");
  EXPECT_EQ(DGridRecSet::TableName(bare.get()), "SELEDLST");
}

// Before record sets are loaded, a grid value is an empty set: a count of 0.
TEST(DGridRecSet, WithoutRecordSetsIsAnEmptySet) {
  // corekit's in-memory record set installs its operations when the library loads; take them away.
  InstalledOps none(DGridRecSetOps{});
  DSym sym("ROWS", 700, 0, 127);
  std::unique_ptr<DDataObject> value(GetDDataObjectFactory()->Make(&sym));
  auto* grid = dynamic_cast<DGridRecSet*>(value.get());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Style(), 4);
  DBinaryClipBuffer record;
  ASSERT_TRUE(grid->PutInClipBuffer(record));
  EXPECT_EQ(Bytes(record), (std::vector<unsigned char>{0, 0, 0, 0}));
  ASSERT_TRUE(record.Reset());
  EXPECT_TRUE(grid->GetFromClipBuffer(record));
  DBinaryClipBuffer rows;
  rows.Put(2L);
  EXPECT_FALSE(grid->GetFromClipBuffer(rows));
}

// The value owns its record set; copies share it, and it goes with the last of them.
TEST(DGridRecSet, OwnsItsRecordSetAndMovesItWhole) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  InstalledOps rowSets(kRowSetOps);
  std::unique_ptr<DSym> sym(MakeSym("ROWS", 700, 127, "\"SELEDLST rows\""));
  {
    auto grid = std::make_unique<DGridRecSet>(sym.get());
    RowSet* set = RowsOf(*grid);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->table, LoadSymTable("SELEDLST"));
    set->rows = {5, 6, 7};

    DBinaryClipBuffer record;
    ASSERT_TRUE(grid->PutInClipBuffer(record));
    EXPECT_EQ(Bytes(record), (std::vector<unsigned char>{3, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0}));

    DGridRecSet other(sym.get());
    ASSERT_TRUE(record.Reset());
    ASSERT_TRUE(other.GetFromClipBuffer(record));
    EXPECT_EQ(RowsOf(other)->rows, set->rows);
    EXPECT_EQ(RowSet::live, 2);

    // Another manager is refused; a grid value's rows are copied.
    RowSet stranger(nullptr);
    EXPECT_FALSE(other.Put(&stranger));
    EXPECT_TRUE(other.Put(RowsOf(other)));
    set->rows = {9};
    ASSERT_TRUE(other.Poke(*grid));
    EXPECT_NE(RowsOf(other), set);
    EXPECT_EQ(RowsOf(other)->rows, std::vector<int>{9});

    DGridRecSet copy(*grid);
    EXPECT_EQ(RowsOf(copy), set);
    grid.reset();
    EXPECT_EQ(RowSet::live, 3);  // the copy, the other value and the stranger
    EXPECT_EQ(RowsOf(copy)->rows, std::vector<int>{9});
    // An assigned value drops its own set and shares the other's.
    DGridRecSet assigned(sym.get());
    EXPECT_EQ(RowSet::live, 4);
    assigned = copy;
    EXPECT_EQ(RowsOf(assigned), set);
    EXPECT_EQ(RowSet::live, 3);
  }
  EXPECT_EQ(RowSet::live, 0);
}
