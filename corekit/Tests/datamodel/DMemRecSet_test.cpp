#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "DMemRecSet.h"
#include "RecordFixtures.h"
#include "TJulian.h"
#include "Values.h"
#include "Vector.h"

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

// ---- Column walks: one field of a stored record read without reading the record

namespace {

// Every field read as a number and as a text, record by record, by a walk that loads each record and by one
// that reads the stored fields one at a time.
struct Column {
  std::vector<long> ids;
  std::vector<uint64_t> numbers;  // the doubles' bits
  std::vector<int> ints;
  std::vector<std::string> texts;
  bool operator==(const Column&) const = default;
};

uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

Column Loaded(DRecSet& s, const std::vector<int>& ids) {
  Column c;
  s.Rewind();
  while (s.Skip(1)) {
    c.ids.push_back(s.GetIndex());
    for (int id : ids) {
      c.numbers.push_back(Bits(s.PeekDouble(id)));
      c.ints.push_back(s.PeekInt(id));
      DString text;
      s.Request(s.Lookup(id), text);
      c.texts.push_back(static_cast<const char*>(text));
    }
  }
  return c;
}

// Also counts the records that its reads left unread into the fields.
Column Stored(DRecSet& s, const std::vector<int>& ids, int* unread = nullptr) {
  Column c;
  s.Rewind();
  while (s.SkipStored()) {
    c.ids.push_back(s.GetIndex());
    for (int id : ids) {
      c.numbers.push_back(Bits(s.PeekStoredDouble(id)));
      c.ints.push_back(s.PeekStoredInt(id));
      DString text;
      s.RequestStored(s.Lookup(id), text);
      c.texts.push_back(static_cast<const char*>(text));
    }
    if (unread && s.GetState() == DRecSet::StateNew) ++*unread;
  }
  return c;
}

// A field of every class the set reads one by one, the variable-sized ones first so that the fixed-sized
// ones behind them lie at offsets that change from record to record.
constexpr const char* kEveryType =
    "T 1 STRING\nV 2 VECTOR\nB 3 BLOB\nQ 4 QUERY\nI 5 INTEGER\nC 6 CHECKBOX\nK 7 CODELIST\nL 8 LONG\n"
    "D 9 DATE\nR 10 DOUBLE\nM 11 CURRENCY\nP 12 PERCENT\nU 13 STRING";
const std::vector<int> kEveryId = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13};

void Fill(DRecSet& s, int n) {
  s.PokeString(1, std::string(static_cast<size_t>(n) * 7, static_cast<char>('a' + n)).c_str());
  HVector v = VecCreate(0, 0, 0);
  VecLLSetBaseDate(v, 730120);
  for (int i = 0; i < n; ++i) VecLLSetValI(v, i, 0.5 * i + n);
  s.PokeVector(2, v);
  VecDestroy(v);
  const std::string bytes(static_cast<size_t>(n) * 3, '\x7f');
  DBlobClipBuffer blob(const_cast<char*>(bytes.data()), static_cast<long>(bytes.size()));
  s.Poke(s.Lookup(3), blob);
  s.PokeInt(5, -n);
  s.PokeInt(6, n % 2);
  s.PokeInt(7, 100 + n);
  s.PokeLong(8, 2147483647L - n);
  s.PokeJulian(9, TJulian(730120 + n));
  s.PokeDouble(10, 0.1 * n - 1e-17);
  s.PokeDouble(11, 1234567.89 * n);
  s.PokeDouble(12, n / 3.0);
  s.PokeString(13, n ? "12.5 and more" : "");
}

}  // namespace

TEST_F(MemRecSet, StoredFieldsReadAsLoadedRecordsReadThem) {
  DMemRecSet s(Table(kEveryType), nullptr);
  for (int n = 0; n < 4; ++n) {
    ASSERT_TRUE(s.Append());
    Fill(s, n);
    ASSERT_TRUE(s.Flush());
  }
  int unread = 0;
  const Column stored = Stored(s, kEveryId, &unread);
  EXPECT_EQ(unread, 4);
  EXPECT_EQ(s.GetState(), DRecSet::StateBottom);
  EXPECT_FALSE(s.SkipStored());  // stays after the last
  const Column loaded = Loaded(s, kEveryId);
  EXPECT_EQ(stored, loaded);
  EXPECT_EQ(stored.ids, (std::vector<long>{0, 1, 2, 3}));
  // The last record's fields behind its texts, vector and block.
  const size_t last = 3 * kEveryId.size();
  EXPECT_EQ(stored.ints[last + 3], -3);
  EXPECT_EQ(stored.ints[last + 6], 2147483644);
  EXPECT_EQ(stored.numbers[last + 9], Bits(1234567.89 * 3));
  EXPECT_EQ(stored.texts[last + 11], "12.5 and more");
}

// Stored reads follow the set's changes: rewritten, inserted, deleted and appended records, unflushed changes
// (dropped, as Goto drops them) and a loaded record, whose fields answer.
TEST_F(MemRecSet, StoredReadsFollowWritesAndTheEnds) {
  DMemRecSet s(Table(kEveryType), nullptr);
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(s.Append());
    Fill(s, n);
    ASSERT_TRUE(s.Flush());
  }
  ASSERT_TRUE(s.Goto(2));
  s.PokeString(1, "");
  s.PokeDouble(10, -7.25);
  ASSERT_TRUE(s.Flush());
  ASSERT_TRUE(s.Goto(1));
  ASSERT_TRUE(s.Insert());
  Fill(s, 5);
  ASSERT_TRUE(s.Flush());
  ASSERT_TRUE(s.Goto(0));
  ASSERT_TRUE(s.Delete());
  ASSERT_TRUE(s.Append());  // new, never flushed: reads as cleared
  ASSERT_TRUE(s.Goto(2));
  s.PokeDouble(10, 99.0);  // not flushed
  const Column stored = Stored(s, kEveryId);
  EXPECT_EQ(stored.ids, (std::vector<long>{3, 1, 2, 4}));
  EXPECT_EQ(stored, Loaded(s, kEveryId));
  const size_t width = kEveryId.size();
  EXPECT_EQ(stored.numbers[2 * width + 8], Bits(-7.25));
  EXPECT_EQ(stored.numbers[3 * width + 8], Bits(0.0));

  // First and last, each met from the record before it; a loaded record answers from its fields.
  s.Rewind();
  ASSERT_TRUE(s.SkipStored());
  EXPECT_EQ(s.GetIndex(), 3);
  EXPECT_EQ(s.PeekStoredInt(5), -5);
  ASSERT_TRUE(s.Goto(2));
  ASSERT_TRUE(s.SkipStored());
  EXPECT_EQ(s.GetIndex(), 4);
  EXPECT_EQ(s.GetState(), DRecSet::StateValid);  // the unflushed new record went the whole way
  EXPECT_FALSE(s.SkipStored());
  EXPECT_TRUE(s.Eof());
  ASSERT_TRUE(s.Goto(1));
  s.PokeDouble(10, 42.5);
  EXPECT_EQ(s.PeekStoredDouble(10), 42.5);
}

TEST_F(MemRecSet, StoredWalksOfEmptySets) {
  DMemRecSet s(Table(kEveryType), nullptr);
  s.Rewind();
  EXPECT_FALSE(s.SkipStored());
  EXPECT_TRUE(s.Tof());  // as Skip leaves an empty set
  ASSERT_TRUE(s.Append());
  Fill(s, 1);
  ASSERT_TRUE(s.Flush());
  ASSERT_TRUE(s.Zap());
  s.Rewind();
  EXPECT_FALSE(s.SkipStored());
  EXPECT_EQ(Stored(s, kEveryId), Column{});
}

// A field of a class the set does not read one by one (a grid) makes every record go the whole way.
TEST_F(MemRecSet, OtherFieldClassesLoadEachRecord) {
  dir.Write("GRIDS.CTL", "#define ROWS\n#define AMT 1 DOUBLE\n#end\n");
  ASSERT_EQ(LoadSymDataBase("GRIDS.CTL"), 1);
  DMemRecSet s(Table("G 1 GRID \"ROWS amounts\"\nN 2 DOUBLE"), nullptr);
  for (double d : {1.5, 2.5}) {
    ASSERT_TRUE(s.Append());
    s.PokeDouble(2, d);
    ASSERT_TRUE(s.Flush());
  }
  int unread = 0;
  const Column stored = Stored(s, {2}, &unread);
  EXPECT_EQ(unread, 0);
  EXPECT_EQ(stored, Loaded(s, {2}));
  EXPECT_EQ(stored.numbers, (std::vector<uint64_t>{Bits(1.5), Bits(2.5)}));
}
