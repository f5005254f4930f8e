#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DMemRecSet.h"
#include "RecordFixtures.h"

namespace {

class MemRecSet : public RecordTest {
 protected:
  MemRecSet() : set(Table("N 1 INTEGER\nT 2 STRING"), nullptr) {}

  // Appends and stores a record; its id.
  long Add(DRecSet& s, int n, const char* text = "") {
    EXPECT_TRUE(s.Append());
    s.PokeInt(1, n);
    s.PokeString(2, text);
    EXPECT_TRUE(s.Flush());
    return s.GetIndex();
  }
  // The ids and numbers met walking from the first record.
  static std::vector<std::pair<long, int>> Walk(DRecSet& s) {
    std::vector<std::pair<long, int>> seen;
    s.Rewind();
    while (s.Skip(1)) seen.emplace_back(s.GetIndex(), s.PeekInt(1));
    return seen;
  }
  using Seen = std::vector<std::pair<long, int>>;

  DMemRecSet set;
};

}  // namespace

TEST_F(MemRecSet, NewSetHasNoRecords) {
  EXPECT_EQ(set.GetRecordCount(), 0);
  EXPECT_EQ(set.GetFirstRecId(), -1);
  EXPECT_FALSE(set.Skip(1));
  EXPECT_EQ(set.GetState(), DRecSet::StateNone);
  EXPECT_FALSE(set.Flush());
  EXPECT_FALSE(set.Delete());
}

TEST_F(MemRecSet, SkipWalksBothWaysAndStopsAtTheEnds) {
  EXPECT_EQ(Add(set, 10), 0);
  EXPECT_EQ(Add(set, 11), 1);
  EXPECT_EQ(Add(set, 12), 2);
  EXPECT_FALSE(set.IsNew());
  EXPECT_EQ(Walk(set), (Seen{{0, 10}, {1, 11}, {2, 12}}));
  EXPECT_EQ(set.GetState(), DRecSet::StateBottom);
  EXPECT_FALSE(set.Skip(1));  // stays after the last

  std::vector<long> back;
  while (set.Skip(-1)) back.push_back(set.GetIndex());
  EXPECT_EQ(back, (std::vector<long>{2, 1, 0}));
  EXPECT_EQ(set.GetState(), DRecSet::StateTop);

  set.Rewind();
  ASSERT_TRUE(set.Skip(2));
  EXPECT_EQ(set.GetIndex(), 1);
  EXPECT_FALSE(set.Skip(0));
  EXPECT_EQ(set.GetIndex(), 1);
  EXPECT_FALSE(set.Skip(5));
  EXPECT_TRUE(set.Eof());
  ASSERT_TRUE(set.Goto(0));
  EXPECT_FALSE(set.Skip(-1));  // from the first record: before the first
  EXPECT_TRUE(set.Tof());
}

TEST_F(MemRecSet, DeleteGoesToTheRecordInItsPlace) {
  struct Case {
    std::vector<long> deletes;
    long after;  // where the set stands
    Seen left;
  };
  const Case cases[] = {
      {{1}, 2, {{0, 10}, {2, 12}}},
      {{2}, 1, {{0, 10}, {1, 11}}},
      {{0, 1, 2}, -1, {}},
  };
  for (const Case& c : cases) {
    DMemRecSet s(Table("N 1 INTEGER\nT 2 STRING"), nullptr);
    for (int n : {10, 11, 12}) Add(s, n);
    for (long id : c.deletes) {
      ASSERT_TRUE(s.Goto(id));
      ASSERT_TRUE(s.Delete());
    }
    EXPECT_EQ(s.GetIndex(), c.after);
    EXPECT_EQ(Walk(s), c.left);
  }
}

TEST_F(MemRecSet, ZapStartsTheIdsAgain) {
  for (int n : {1, 2, 3}) Add(set, n);
  ASSERT_TRUE(set.Zap());
  EXPECT_EQ(set.GetRecordCount(), 0);
  EXPECT_FALSE(set.Valid());
  EXPECT_EQ(Add(set, 7), 0);
}

TEST_F(MemRecSet, InsertPlacesANewRecordBeforeTheCurrentOne) {
  for (int n : {10, 11, 12}) Add(set, n);
  ASSERT_TRUE(set.Goto(1));
  ASSERT_TRUE(set.Insert());
  EXPECT_EQ(set.GetIndex(), 3);
  EXPECT_TRUE(set.IsNew());
  set.PokeInt(1, 99);
  ASSERT_TRUE(set.Flush());
  EXPECT_EQ(Walk(set), (Seen{{0, 10}, {3, 99}, {1, 11}, {2, 12}}));
}

// Appended ids are new until flushed; an unflushed new record reads back cleared.
TEST_F(MemRecSet, NewIdsAreHandedOutOnce) {
  ASSERT_TRUE(set.Append());
  EXPECT_EQ(set.GetIndex(), 0);
  EXPECT_TRUE(set.IsNew());
  set.PokeInt(1, 5);
  ASSERT_TRUE(set.Append());
  EXPECT_EQ(set.GetIndex(), 1);
  EXPECT_EQ(set.GetRecordCount(), 2);
  ASSERT_TRUE(set.Goto(0));
  EXPECT_TRUE(set.IsNew());
  EXPECT_EQ(set.PeekInt(1), 0);
  EXPECT_EQ(set.GetTemporaryRecId(), 2);
}

TEST_F(MemRecSet, GotoAbandonsUnflushedChanges) {
  Add(set, 10, "kept");
  Add(set, 11);
  ASSERT_TRUE(set.Goto(0));
  set.PokeInt(1, 77);
  set.PokeString(2, "lost");
  set.SetModifiedFlag(true);
  ASSERT_TRUE(set.Goto(1));
  ASSERT_TRUE(set.Goto(0));
  EXPECT_EQ(set.PeekInt(1), 10);
  EXPECT_EQ(set.PeekString(2), "kept");
  EXPECT_FALSE(set.IsModified());
}

TEST_F(MemRecSet, AssignIdRenumbersOnlyToAFreeId) {
  Add(set, 10);
  Add(set, 11);
  ASSERT_TRUE(set.Goto(0));
  EXPECT_FALSE(set.AssignId(1));  // held by the other record
  ASSERT_TRUE(set.AssignId(8));
  EXPECT_EQ(Walk(set), (Seen{{8, 10}, {1, 11}}));
  EXPECT_FALSE(set.ValidRecId(0));
}

TEST_F(MemRecSet, SwapExchangesPlacesKeepingIdsAndContents) {
  for (int n : {10, 11, 12}) Add(set, n);
  ASSERT_TRUE(set.Goto(0));
  ASSERT_TRUE(set.Swap(2));
  EXPECT_EQ(Walk(set), (Seen{{2, 12}, {1, 11}, {0, 10}}));
  EXPECT_EQ(set.GetRecordCount(), 3);
}

TEST_F(MemRecSet, RecordExistsPutsTheSetBack) {
  Add(set, 10);
  Add(set, 11);
  ASSERT_TRUE(set.Goto(1));
  EXPECT_TRUE(set.RecordExists(0));
  EXPECT_FALSE(set.RecordExists(5));
  EXPECT_EQ(set.GetIndex(), 1);
  EXPECT_TRUE(set.Valid());
  set.Unwind();
  EXPECT_TRUE(set.RecordExists(0));
  EXPECT_TRUE(set.Eof());
}

TEST_F(MemRecSet, SeekComparesByTheFlags) {
  Add(set, 1, "Abc");
  Add(set, 2, "ab");
  Add(set, 3, "ABD");
  struct Case {
    const char* text;
    unsigned short flags;
    int found;  // the number of the record found, 0 for none
  };
  const Case cases[] = {
      {"AB", 0, 2},  {"ab", DRecSet::SeekPrefix, 1}, {"AB", DRecSet::SeekCase, 0},
      {"ab", DRecSet::SeekCase, 2}, {"AB", DRecSet::SeekCase | DRecSet::SeekPrefix, 3},
      {"abx", DRecSet::SeekPrefix, 0}, {nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    const bool found = set.Seek(2, c.text, c.flags);
    EXPECT_EQ(found ? set.PeekInt(1) : 0, c.found) << (c.text ? c.text : "null") << " " << c.flags;
  }
  ASSERT_TRUE(set.Seek(2, std::string("ab"), DRecSet::SeekPrefix));
  EXPECT_TRUE(set.Seek(2, "ab", DRecSet::SeekPrefix | DRecSet::SeekFromHere));
  EXPECT_EQ(set.PeekInt(1), 2);
  EXPECT_TRUE(set.Seek(1, 3.0, 0));
  EXPECT_EQ(set.GetIndex(), 2);
  EXPECT_FALSE(set.Seek(1, 2.5, 0));
}

TEST_F(MemRecSet, AllRecordsTravelAsCountAndImages) {
  DMemRecSet one(Table("N 1 INTEGER"), nullptr);
  for (int n : {5, 6}) Add(one, n);
  ASSERT_TRUE(one.Goto(1));
  DBinaryClipBuffer buffer;
  ASSERT_TRUE(one.PutAllInClipBuffer(buffer));
  EXPECT_EQ(BytesOf(buffer), (std::vector<unsigned char>{2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}));
  EXPECT_EQ(one.GetIndex(), 1);  // back where it stood

  DMemRecSet other(Table("N 1 INTEGER"), nullptr);
  Add(other, 99);
  buffer.Reset();
  ASSERT_TRUE(other.GetAllFromClipBuffer(buffer));
  EXPECT_EQ(Walk(other), (Seen{{0, 5}, {1, 6}}));
}

// A count or image that does not read leaves the receiving set as it was.
TEST_F(MemRecSet, DamagedRecordListsChangeNothing) {
  const std::vector<std::vector<unsigned char>> damaged = {
      {3, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0},  // three announced, two there
      {2, 0, 0, 0, 5, 0, 0, 0, 6, 0},        // the last image cut short
      {0xFF, 0xFF, 0xFF, 0xFF},              // a negative count
      {1, 0},                                // no whole count
  };
  DMemRecSet target(Table("N 1 INTEGER"), nullptr);
  Add(target, 41);
  Add(target, 42);
  for (const auto& bytes : damaged) {
    DBinaryClipBuffer buffer(const_cast<unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    EXPECT_FALSE(target.GetAllFromClipBuffer(buffer)) << bytes.size();
    EXPECT_EQ(Walk(target), (Seen{{0, 41}, {1, 42}})) << bytes.size();
  }
}

// A grid field carries its rows in the record's image: their count and each row's image.
TEST_F(MemRecSet, GridFieldsTravelWithTheirRows) {
  dir.Write("GRIDS.CTL", "#define ROWS\n#define AMT 1 DOUBLE\n#end\n");
  ASSERT_EQ(LoadSymDataBase("GRIDS.CTL"), 1);
  DMemRecSet outer(Table("N 1 INTEGER\nG 2 GRID \"ROWS amounts\""), nullptr);
  ASSERT_TRUE(outer.Append());
  auto* rows = dynamic_cast<DRecSet*>(outer.PeekDataManager(2));
  ASSERT_NE(rows, nullptr);
  for (double amount : {1.5, 2.5}) {
    rows->Append();
    rows->PokeDouble(1, amount);
    rows->Flush();
  }
  outer.PokeInt(1, 7);
  DBinaryClipBuffer image;
  ASSERT_TRUE(outer.PutInClipBuffer(image));
  EXPECT_EQ(image.GetBytesUsed(), 4u + 4u + 2 * 8u);
  ASSERT_TRUE(outer.Flush());

  ASSERT_TRUE(outer.Append());
  EXPECT_EQ(dynamic_cast<DRecSet*>(outer.PeekDataManager(2))->GetRecordCount(), 2);  // Clear keeps grids
  image.Reset();
  DRec copy(outer.GetSymTable(), nullptr, 0);
  ASSERT_TRUE(copy.GetFromClipBuffer(image));
  auto* copied = dynamic_cast<DRecSet*>(copy.PeekDataManager(2));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, rows);
  std::vector<double> amounts;
  copied->Rewind();
  while (copied->Skip(1)) amounts.push_back(copied->PeekDouble(1));
  EXPECT_EQ(amounts, (std::vector<double>{1.5, 2.5}));
}
