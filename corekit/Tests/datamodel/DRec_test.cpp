/*
 * Checks single records: how their fields turn into a byte image and back, and what clearing,
 * assigning, copying and extending a record do to its values. PutInClipBuffer writes the fields in
 * position order without type marks, so the reading record's table alone decides how the bytes are
 * understood. Assignment goes through that same image, while a copy also takes the id and shares
 * the symbol table. Poke and Peek name a field by its id, counted from 1 in these tables, but
 * GetAt takes a position counted from 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DRec.h"
#include "RecordFixtures.h"
#include "TJulian.h"
#include "Values.h"
#include "Vector.h"

using Record = RecordTest;

// Fields in position order, each in its own encoding; a nested manager writes nothing.
TEST_F(Record, ImageIsTheFieldsBackToBack) {
  DRec rec(Table("I 1 INTEGER\nT 2 STRING\nD 3 DATE\nQ 4 QUERY\nR 5 DOUBLE"), nullptr, 0);
  DRec other(nullptr, nullptr, 0);
  ASSERT_TRUE(rec.PokeInt(1, 7));
  ASSERT_TRUE(rec.PokeString(2, "ab"));
  ASSERT_TRUE(rec.PokeJulian(3, TJulian(730120)));
  ASSERT_TRUE(rec.PokeDataManager(4, &other));
  ASSERT_TRUE(rec.PokeDouble(5, 1.5));
  DBinaryClipBuffer image;
  ASSERT_TRUE(rec.PutInClipBuffer(image));
  // The 19 bytes are 7 in four bytes, "ab" with its end zero, 730120 = 0x0B2408 low byte first,
  // and the eight bytes of 1.5. The query field adds nothing between the date and the double.
  const std::vector<unsigned char> expect = {7, 0, 0, 0, 'a', 'b', 0, 0x08, 0x24, 0x0B, 0x00,
                                             0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
  EXPECT_EQ(BytesOf(image), expect);
}

// Every stored type reads back into a record of the same table, which then writes the same image.
TEST_F(Record, EveryStoredTypeRoundTrips) {
  const char* defs =
      "B 1 CHECKBOX\nS 2 STRING\nI 3 INTEGER\nD 4 DATE\nR 5 DOUBLE\nC 6 CURRENCY\nP 7 PERCENT\nK 8 BLOB\n"
      "L 9 LONG\nN 10 SPINNER\nV 11 VECTOR\nQ 12 QUERY\nX 13 BUTTON";
  DSymTable* table = Table(defs);
  DRec a(table, nullptr, 0), b(table, nullptr, 0);
  HVector v = VecCreate(0, 0, 0);
  VecLLSetBaseDate(v, 730120);
  for (int i = 0; i < 5; ++i) VecLLSetValI(v, i, 100.0 + i);
  ASSERT_TRUE(a.PokeInt(1, 1));
  // The byte 0xE9 is outside ASCII and must pass through unchanged.
  ASSERT_TRUE(a.PokeString(2, "Pr\xE9nom"));
  ASSERT_TRUE(a.PokeInt(3, -42));
  ASSERT_TRUE(a.PokeJulian(4, TJulian(731000)));
  ASSERT_TRUE(a.PokeDouble(5, 0.1));
  ASSERT_TRUE(a.PokeDouble(6, 1234.5));
  ASSERT_TRUE(a.PokeDouble(7, 0.125));
  // GetAt(7) is the eighth field, the BLOB with id 8, not the percent field poked just above. Its
  // data starts with a zero byte, so a length taken from a text end would lose it all.
  ASSERT_TRUE(dynamic_cast<DBuffer*>(a.GetAt(7))->PutBytes("\0\1\2", 3));
  ASSERT_TRUE(a.PokeLong(9, 2000000000L));
  ASSERT_TRUE(a.PokeInt(10, 9));
  ASSERT_TRUE(a.PokeVector(11, v));
  ASSERT_TRUE(a.PokeDataManager(12, &b));

  DBinaryClipBuffer image;
  ASSERT_TRUE(a.PutInClipBuffer(image));
  // Reading has to start at the first byte again, after the writing has moved through the buffer.
  ASSERT_TRUE(image.Reset());
  ASSERT_TRUE(b.GetFromClipBuffer(image));
  EXPECT_EQ(image.GetBytesLeft(), 0u);
  EXPECT_EQ(b.PeekInt(1), 1);
  EXPECT_EQ(b.PeekString(2), "Pr\xE9nom");
  EXPECT_EQ(b.PeekInt(3), -42);
  EXPECT_EQ(static_cast<LONG>(b.PeekJulian(4)), 731000);
  EXPECT_EQ(b.PeekDouble(5), 0.1);
  EXPECT_EQ(b.PeekDouble(6), 1234.5);
  EXPECT_EQ(b.PeekDouble(7), 0.125);
  EXPECT_EQ(b.GetAt(7)->GetBytesUsed(), 3u);
  EXPECT_EQ(b.PeekLong(9), 2000000000L);
  EXPECT_EQ(b.PeekInt(10), 9);
  ASSERT_NE(b.PeekVector(11), nullptr);
  // The handles differ but the contents agree: the reading record built a vector of its own.
  EXPECT_NE(b.PeekVector(11), a.PeekVector(11));
  EXPECT_TRUE(VecEqual(b.PeekVector(11), v));
  EXPECT_EQ(b.PeekDataManager(12), nullptr);  // nested managers are not part of the image

  DBinaryClipBuffer again;
  ASSERT_TRUE(b.PutInClipBuffer(again));
  EXPECT_EQ(BytesOf(again), BytesOf(image));
  VecDestroy(v);
}

// The fields before the one the image ends in keep what they read; that one and the later ones keep theirs.
TEST_F(Record, ImageEndingInsideAFieldStopsThere) {
  DRec rec(Table("A 1 INTEGER\nB 2 INTEGER\nR 3 DOUBLE\nT 4 STRING"), nullptr, 0);
  rec.PokeDouble(3, 3.0);
  rec.PokeString(4, "keep");
  // Eleven bytes fill A and B with four each and leave three for R, which needs eight. R is
  // therefore not touched, and T is never reached.
  const unsigned char bytes[] = {10, 0, 0, 0, 20, 0, 0, 0, 1, 2, 3};
  DBinaryClipBuffer image(const_cast<unsigned char*>(bytes), sizeof bytes);
  EXPECT_FALSE(rec.GetFromClipBuffer(image));
  EXPECT_EQ(rec.PeekInt(1), 10);
  EXPECT_EQ(rec.PeekInt(2), 20);
  EXPECT_EQ(rec.PeekDouble(3), 3.0);
  EXPECT_EQ(rec.PeekString(4), "keep");

  DRec empty(nullptr, nullptr, 0);
  // Writing no fields counts as success, while reading none counts as failure, so callers can't
  // treat the two results alike.
  EXPECT_TRUE(empty.PutInClipBuffer(image));
  EXPECT_FALSE(empty.GetFromClipBuffer(image));  // a record without fields reads nothing
}

// Currency, date, string, integer and long fields are reset. Vector, spinner, label and code combo
// fields keep their values, so a cleared record isn't necessarily an empty one. Clear also drops
// the modified flag.
TEST_F(Record, ClearResetsNumbersTextsAndDatesOnly) {
  DRec rec(Table("C 1 CURRENCY\nD 2 DATE\nV 3 VECTOR\nN 4 SPINNER\nS 5 STRING\nI 6 INTEGER\nL 7 LABEL\n"
                 "G 8 LONG\nE 9 CODEEDITCOMBO"),
           nullptr, 0);
  HVector v = VecCreate(0, 0, 0);
  rec.PokeDouble(1, 99.5);
  rec.PokeJulian(2, TJulian(730120));
  rec.PokeVector(3, v);
  rec.PokeInt(4, 5);
  rec.PokeString(5, "x");
  rec.PokeInt(6, 6);
  rec.PokeInt(7, 7);
  rec.PokeLong(8, 8);
  rec.PokeInt(9, 9);
  rec.SetModifiedFlag(true);
  ASSERT_TRUE(rec.Clear());
  EXPECT_EQ(rec.PeekDouble(1), 0.0);
  EXPECT_EQ(static_cast<LONG>(rec.PeekJulian(2)), TJulian::NoDate);
  EXPECT_NE(rec.PeekVector(3), nullptr);
  EXPECT_EQ(rec.PeekInt(4), 5);
  EXPECT_EQ(rec.PeekString(5), "");
  EXPECT_EQ(rec.PeekInt(6), 0);
  EXPECT_EQ(rec.PeekInt(7), 7);
  EXPECT_EQ(rec.PeekLong(8), 0);
  EXPECT_EQ(rec.PeekInt(9), 9);
  EXPECT_FALSE(rec.IsModified());
  VecDestroy(v);
}

// Assignment moves the image: the receiving fields read the bytes as their own types.
TEST_F(Record, AssignmentCopiesBytesByPosition) {
  DRec source(Table("N 1 INTEGER\nX 2 DOUBLE"), nullptr, 0);
  DRec target(Table("S 1 STRING\nY 2 DOUBLE"), nullptr, 5);
  // In memory this number is the bytes 61 62 63 00, which a string field reads as "abc" and its
  // end. The string uses up exactly the integer's four bytes, so the double after it starts at the
  // right place.
  source.PokeInt(1, 0x00636261);
  source.PokeDouble(2, 2.5);
  target = source;
  EXPECT_EQ(target.PeekString(1), "abc");
  EXPECT_EQ(target.PeekDouble(2), 2.5);
  // Assignment brings the values over but leaves the target its own id.
  EXPECT_EQ(target.GetId(), 5);
}

TEST_F(Record, CopyHasValuesOfItsOwn) {
  DSymTable* table = Table("S 1 STRING\nV 2 VECTOR");
  auto original = std::make_unique<DRec>(table, nullptr, 3);
  HVector v = VecCreate(0, 0, 0);
  VecLLSetValI(v, 0, 12.0);
  original->PokeString(1, "one");
  original->PokeVector(2, v);
  // The caller's handle goes before the record is copied, so the record must not depend on it.
  VecDestroy(v);
  DRec copy(*original);
  // Both records hold a use on the one table.
  EXPECT_EQ(table->GetUsageCount(), 2);
  EXPECT_EQ(copy.GetId(), 3);
  copy.PokeString(1, "two");
  EXPECT_EQ(original->PeekString(1), "one");
  EXPECT_NE(copy.PeekVector(2), original->PeekVector(2));
  EXPECT_TRUE(VecEqual(copy.PeekVector(2), original->PeekVector(2)));
  // Destroying the original first shows that the copy refers to none of its values.
  original.reset();
  EXPECT_EQ(copy.PeekString(1), "two");
  EXPECT_EQ(VecLLGetValI(copy.PeekVector(2), 0), 12.0);
}

TEST_F(Record, AddFieldExtendsTheTableAndTheRecord) {
  DRec rec(Table("A 1 INTEGER"), nullptr, 0);
  // The text is the tail of a table definition: type word, then the descriptions. Table and record
  // must grow together, or the new symbol would have no field behind it.
  ASSERT_TRUE(rec.AddField("B", 2, " DOUBLE \"Rate\" \"Taux\""));
  EXPECT_EQ(rec.GetFieldCount(), 2);
  ASSERT_EQ(rec.GetSymTable()->GetCount(), 2);
  EXPECT_STREQ(rec.GetSymTable()->Lookup(2)->GetDescription(4), "Taux");
  ASSERT_TRUE(rec.PokeDouble(2, 1.25));
  EXPECT_EQ(rec.PeekDouble(2), 1.25);
  // An unknown type word adds nothing, so the count stays 2 and position 2 is still out of range.
  EXPECT_FALSE(rec.AddField("C", 3, "NOSUCHTYPE"));
  EXPECT_EQ(rec.GetFieldCount(), 2);
  EXPECT_EQ(rec.GetAt(2), nullptr);
  EXPECT_EQ(rec.GetAt(-1), nullptr);
  EXPECT_FALSE(rec.Poke(static_cast<DSym*>(nullptr), *rec.GetAt(0)));
}
