/*
 * Exercises what the base record set does by itself, through a small set that supplies just
 * storage: loading, flushing and deleting byte images held in a vector. Insert, Zap and navigation
 * come from the base and reach the images through those overrides, so the tests show which calls
 * the base makes of a derived set. The set's state and current id are followed step by step, since
 * Load and Delete depend on them. The stream form is checked on the in-memory set.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "DMemRecSet.h"
#include "DRecSet.h"
#include "RecordFixtures.h"

namespace {

// A set that keeps images by id 0 ... n - 1 and leaves everything else to the base: navigation by id
// arithmetic, Insert by moving images, Zap by deleting from the end.
class ArraySet : public DRecSet {
 public:
  explicit ArraySet(DSymTable* table) : DRecSet(table, nullptr) {}
  // A new record turns valid here, before its image is looked for. An id at or past the end has no
  // image yet, so its fields are cleared instead of read.
  bool Load() override {
    if (recordId < 0) return false;
    if (state == StateNew) state = StateValid;
    if (static_cast<size_t>(recordId) >= images.size()) return Clear();
    DBinaryClipBuffer image(images[recordId].data(), static_cast<unsigned>(images[recordId].size()));
    return GetFromClipBuffer(image);
  }
  // The base decides first whether the record may be written. An id past the end lengthens the
  // vector, and places skipped over get empty images.
  bool Flush() override {
    if (!DRecSet::Flush() || recordId < 0) return false;
    DBinaryClipBuffer image;
    PutInClipBuffer(image);
    if (static_cast<size_t>(recordId) >= images.size()) images.resize(recordId + 1);
    images[recordId] = BytesOf(image);
    return true;
  }
  bool Delete() override {
    // pop_back takes the last image whatever the current id is, so another id must be refused or
    // the wrong record would go.
    if (state != StateValid || recordId != GetLastRecId()) return false;  // from the end only
    images.pop_back();
    return true;
  }
  long GetRecordCount() override { return static_cast<long>(images.size()); }
  // One past the end is valid too: it is the place where an appended record will be stored.
  bool ValidRecId(long id) override { return id >= 0 && id <= GetRecordCount(); }

  std::vector<std::vector<unsigned char>> images;
};

class BaseRecSet : public RecordTest {
 protected:
  std::vector<int> Values(DRecSet& s) {
    std::vector<int> seen;
    s.Rewind();
    while (s.Skip(1)) seen.push_back(s.PeekInt(1));
    return seen;
  }
};

}  // namespace

TEST_F(BaseRecSet, InsertMovesTheFollowingRecordsOnePlace) {
  ArraySet set(Table("N 1 INTEGER"));
  for (int n : {10, 11, 12}) {
    ASSERT_TRUE(set.Append());
    set.PokeInt(1, n);
    ASSERT_TRUE(set.Flush());
  }
  EXPECT_EQ(Values(set), (std::vector<int>{10, 11, 12}));
  ASSERT_TRUE(set.Goto(1));
  // Insert at 1 turns 10, 11, 12 into 10, 11, 11, 12; poking 99 and flushing then replaces the
  // first of the two 11s.
  ASSERT_TRUE(set.Insert());
  EXPECT_EQ(set.GetIndex(), 1);
  EXPECT_EQ(set.PeekInt(1), 11);  // the place to fill still holds its old content
  set.PokeInt(1, 99);
  ASSERT_TRUE(set.Flush());
  EXPECT_EQ(Values(set), (std::vector<int>{10, 99, 11, 12}));
  ASSERT_TRUE(set.Zap());
  EXPECT_EQ(set.GetRecordCount(), 0);
}

TEST_F(BaseRecSet, StateFollowsNavigation) {
  ArraySet set(Table("N 1 INTEGER"));
  EXPECT_EQ(set.GetState(), DRecSet::StateNone);
  EXPECT_EQ(set.GetIndex(), -1);
  EXPECT_TRUE(set.Rewind());
  EXPECT_TRUE(set.Tof());
  EXPECT_EQ(set.GetNextRecId(), 0);
  EXPECT_FALSE(set.Goto(-3));
  EXPECT_EQ(set.GetState(), DRecSet::StateNew);
  EXPECT_EQ(set.GetIndex(), -1);
  ASSERT_TRUE(set.Append());
  EXPECT_TRUE(set.Valid());
  EXPECT_TRUE(set.SetId(0));
  // SetId moves to the id without loading it, so the state is new until Clear makes the record
  // valid.
  EXPECT_EQ(set.GetState(), DRecSet::StateNew);
  EXPECT_TRUE(set.Clear());
  EXPECT_TRUE(set.Valid());
  EXPECT_TRUE(set.Unwind());
  EXPECT_TRUE(set.Eof());
  EXPECT_EQ(set.GetPrevRecId(), set.GetLastRecId());
}

// A set streams as its record count; reading one makes that many cleared records.
TEST_F(BaseRecSet, StreamFormIsTheCount) {
  DMemRecSet set(Table("N 1 INTEGER"), nullptr);
  for (int n : {4, 5, 6}) {
    set.Append();
    set.PokeInt(1, n);
    set.Flush();
  }
  std::stringstream out;
  set.write(out);
  // The count 3 is four bytes, low byte first. The length is given because the text contains zero
  // bytes.
  EXPECT_EQ(out.str(), std::string("\x03\0\0\0", 4));

  DMemRecSet back(Table("N 1 INTEGER"), nullptr);
  std::istringstream in(std::string("\x02\0\0\0", 4));
  ASSERT_TRUE(back.read(in));
  EXPECT_EQ(Values(back), (std::vector<int>{0, 0}));
  // These bytes read as the count -1. The read fails, and the two records read before are gone as
  // well.
  std::istringstream negative(std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_FALSE(back.read(negative));
  EXPECT_EQ(back.GetRecordCount(), 0);
}
