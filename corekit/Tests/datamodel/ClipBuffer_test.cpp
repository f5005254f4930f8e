#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "TJulian.h"
#include "Values.h"
#include "Vector.h"
#include "ValueFixtures.h"
#include "win32/clipboard.h"


// Values are put back to back without tags, as each value object hands itself to the buffer.
TEST(DBinaryClipBuffer, EncodesARecordByteForByte) {
  DInt i(7);
  DDouble d(1.5);
  DString s("ab");
  DJulian none;
  DBinaryClipBuffer buffer;
  for (DDataObject* field : std::initializer_list<DDataObject*>{&i, &d, &s, &none})
    ASSERT_TRUE(field->PutInClipBuffer(buffer));
  const std::vector<unsigned char> expect = {0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F,
                                             'a', 'b', 0, 0, 0, 0, 0x80};
  EXPECT_EQ(Bytes(buffer), expect);

  DInt i2;
  DDouble d2;
  DString s2("x");
  DJulian date(TJulian(730120));
  ASSERT_TRUE(buffer.Reset());
  for (DDataObject* field : std::initializer_list<DDataObject*>{&i2, &d2, &s2, &date})
    ASSERT_TRUE(field->GetFromClipBuffer(buffer));
  EXPECT_EQ(static_cast<int>(i2), 7);
  EXPECT_EQ(static_cast<double>(d2), 1.5);
  EXPECT_STREQ(static_cast<const char*>(s2), "ab");
  EXPECT_EQ(static_cast<LONG>(static_cast<TJulian>(date)), TJulian::NoDate);
  int more;
  EXPECT_FALSE(buffer.Get(more));
}

TEST(DBinaryClipBuffer, ReadsFailWithoutMovingWhenBytesAreShort) {
  const unsigned char data[] = {1, 2, 3, 'x', 'y'};
  DBinaryClipBuffer over(const_cast<unsigned char*>(data), 3);
  int v = 0;
  EXPECT_FALSE(over.Get(v));
  double d;
  EXPECT_FALSE(over.Get(d));
  EXPECT_EQ(over.GetReadPos(), 0u);
  char c;
  EXPECT_TRUE(over.Get(c));
  EXPECT_EQ(c, 1);
  char text[8];
  EXPECT_FALSE(over.Get(text, sizeof text));  // no zero byte before the end
  EXPECT_EQ(over.GetReadPos(), 1u);
  EXPECT_FALSE(over.Put(5));  // over existing bytes: cannot grow
}

// A text longer than the caller's room is cut for the caller but passed whole, and read whole as a string.
TEST(DBinaryClipBuffer, LongTextsKeepTheValuesAfterThemInPlace) {
  const std::string longText(300, 'q');
  DBinaryClipBuffer buffer;
  ASSERT_TRUE(buffer.Put(longText.c_str()));
  ASSERT_TRUE(buffer.Put(42));
  ASSERT_TRUE(buffer.Put(longText.c_str()));
  char small[5];
  ASSERT_TRUE(buffer.Get(small, sizeof small));
  EXPECT_STREQ(small, "qqqq");
  int v = 0;
  ASSERT_TRUE(buffer.Get(v));
  EXPECT_EQ(v, 42);
  std::string whole;
  ASSERT_TRUE(buffer.Get(whole));
  EXPECT_EQ(whole, longText);
}

TEST(DBinaryClipBuffer, PokeTakesScalarsAndBuffersOfItsFormat) {
  DBinaryClipBuffer buffer;
  DInt i(0x01020304);
  ASSERT_TRUE(buffer.Poke(i));
  EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{4, 3, 2, 1}));

  DBinaryClipBuffer other;
  other.Put(9);
  other.Put('z');
  ASSERT_TRUE(buffer.Poke(other));
  EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{9, 0, 0, 0, 'z'}));

  DBlobClipBuffer blob;
  blob.Put(1);
  EXPECT_FALSE(buffer.Poke(blob));  // another format
  DString text("t");
  EXPECT_FALSE(buffer.Poke(text));  // not a scalar
}

TEST(DBinaryClipBuffer, VectorsTravelAsTheirImage) {
  HVector v = MakeVector(40, 1.0, 0.5);
  DVectorOwner field;
  ASSERT_TRUE(field.PutVector(v));
  DVectorOwner none;
  DBinaryClipBuffer buffer;
  ASSERT_TRUE(field.PutInClipBuffer(buffer));
  ASSERT_TRUE(none.PutInClipBuffer(buffer));
  const unsigned length = static_cast<unsigned>(VecGetImageSize(v));
  ASSERT_EQ(buffer.GetBytesUsed(), 2 + length + 2);
  const auto bytes = Bytes(buffer);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, static_cast<int>(length));
  EXPECT_EQ(bytes[2 + length], 0);
  EXPECT_EQ(bytes[3 + length], 0);

  DVectorOwner back;
  DVectorOwner stillNone;
  ASSERT_TRUE(buffer.Reset());
  ASSERT_TRUE(back.GetFromClipBuffer(buffer));
  ASSERT_TRUE(stillNone.GetFromClipBuffer(buffer));
  ASSERT_NE(static_cast<HVector>(back), nullptr);
  EXPECT_NE(static_cast<HVector>(back), v);
  EXPECT_EQ(VecEqual(static_cast<HVector>(back), v), 1);
  EXPECT_EQ(static_cast<HVector>(stillNone), nullptr);
  VecDestroy(v);
}

TEST(DBinaryClipBuffer, ANullVectorIsTwoZeroBytes) {
  DBinaryClipBuffer buffer;
  ASSERT_TRUE(buffer.PutVector(nullptr));
  EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{0, 0}));
  HVector sentinel = MakeVector(1, 0.0, 0.0);
  HVector read = sentinel;
  ASSERT_TRUE(buffer.GetVector(read));
  EXPECT_EQ(read, nullptr);
  read = sentinel;
  EXPECT_FALSE(buffer.GetVector(read));  // nothing left
  EXPECT_EQ(read, nullptr);
  VecDestroy(sentinel);
}

// A damaged image is refused without moving the read position.
TEST(DBinaryClipBuffer, RefusesAVectorImageLongerThanItsBytes) {
  const unsigned char data[] = {0x20, 0x00, 1, 2, 3};
  DBinaryClipBuffer over(const_cast<unsigned char*>(data), sizeof data);
  HVector read = nullptr;
  EXPECT_FALSE(over.GetVector(read));
  EXPECT_EQ(read, nullptr);
  EXPECT_EQ(over.GetReadPos(), 0u);
}

// A vector image whose slot count would wrap its size in 32 bits (8 x 0x20000000 is 0) is refused, and the
// read position stays: the copy it passed to once ran far past the vector's block.
TEST(DBinaryClipBuffer, RefusesAVectorImageWhoseCountWrapsItsSize) {
  std::vector<BYTE> bytes(2 + 158 + 24, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[2 + at + i] = static_cast<BYTE>(v >> (8 * i));
  };
  bytes[0] = static_cast<BYTE>(bytes.size() - 2);
  put32(4, 1);            // version
  put32(12, 1);           // annual
  put32(16, 0x20000000);  // slots
  DBinaryClipBuffer buffer(bytes.data(), static_cast<unsigned>(bytes.size()));
  HVector v = reinterpret_cast<HVector>(1);
  EXPECT_FALSE(buffer.GetVector(v));
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(buffer.GetReadPos(), 0u);
}

TEST(DBlobClipBuffer, IsItsLengthAndBytesInARecord) {
  DBlobClipBuffer blob;
  ASSERT_TRUE(blob.PutBlob("\x01\x02\x03", 3));
  DBinaryClipBuffer record;
  ASSERT_TRUE(record.Put(5));
  ASSERT_TRUE(blob.PutInClipBuffer(record));
  DBlobClipBuffer empty;
  ASSERT_TRUE(empty.PutInClipBuffer(record));
  EXPECT_EQ(Bytes(record), (std::vector<unsigned char>{5, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}));

  ASSERT_TRUE(record.Reset());
  int first;
  ASSERT_TRUE(record.Get(first));
  DBlobClipBuffer back(static_cast<DSym*>(nullptr));
  ASSERT_TRUE(back.GetFromClipBuffer(record));
  EXPECT_EQ(Bytes(back), (std::vector<unsigned char>{1, 2, 3}));
  DBlobClipBuffer backEmpty;
  backEmpty.Put(77);
  ASSERT_TRUE(backEmpty.GetFromClipBuffer(record));
  EXPECT_EQ(backEmpty.GetBytesUsed(), 0u);

  // A length that the bytes behind it cannot hold is refused.
  const unsigned char damaged[] = {9, 0, 0, 0, 1, 2};
  DBinaryClipBuffer over(const_cast<unsigned char*>(damaged), sizeof damaged);
  DBlobClipBuffer refused;
  EXPECT_FALSE(refused.GetFromClipBuffer(over));
  EXPECT_EQ(refused.GetBytesUsed(), 0u);
}

// A blob hands its whole content over, wherever its read position stands.
TEST(DBlobClipBuffer, RequestHandsTheWholeContentOver) {
  DBlobClipBuffer blob;
  blob.Put(11);
  blob.Put(22);
  int skipped;
  ASSERT_TRUE(blob.Get(skipped));
  DBlobClipBuffer copy(blob);
  DBlobClipBuffer target;
  ASSERT_TRUE(blob.Request(target));
  EXPECT_EQ(Bytes(target), Bytes(blob));
  int a = 0, b = 0;
  ASSERT_TRUE(target.Get(a) && target.Get(b));
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 22);
}

TEST(DClipBufferFactory, CreatesBuffersOfItsRegisteredFormats) {
  DClipBufferFactory* f = GetDClipBufferFactory();
  EXPECT_NE(DClipBufferFactory::CF_DtBinary, 0u);
  EXPECT_NE(DClipBufferFactory::CF_DtBinary, DClipBufferFactory::CF_DtBlob);
  EXPECT_EQ(pln::ClipboardFormatName(DClipBufferFactory::CF_DtBinary), "DtBinary");
  EXPECT_EQ(pln::ClipboardFormatName(DClipBufferFactory::CF_DtBlob), "DtBlob");
  EXPECT_EQ(RegisterClipboardFormatA("XlTable"), DClipBufferFactory::CF_XlTable);
  EXPECT_EQ(RegisterClipboardFormatA("Csv"), DClipBufferFactory::CF_Csv);

  std::unique_ptr<DClipboardBuffer> blob(f->CreateClipBuffer(DClipBufferFactory::CF_DtBlob, 1, 1));
  ASSERT_NE(blob, nullptr);
  EXPECT_NE(dynamic_cast<DBlobClipBuffer*>(blob.get()), nullptr);
  EXPECT_EQ(blob->GetClipFormat(), DClipBufferFactory::CF_DtBlob);
  std::unique_ptr<DClipboardBuffer> binary(f->CreateClipBuffer(DClipBufferFactory::CF_DtBinary, 1, 1));
  ASSERT_NE(binary, nullptr);
  EXPECT_EQ(dynamic_cast<DBlobClipBuffer*>(binary.get()), nullptr);
  EXPECT_EQ(binary->GetClipboardFormat(), DClipBufferFactory::CF_DtBinary);

  const UINT unknown = RegisterClipboardFormatA("PlenoraTestFormat");
  EXPECT_FALSE(f->ValidClipboardFormat(unknown));
  EXPECT_EQ(f->CreateClipBuffer(unknown, 1, 1), nullptr);
  char byte = 0;
  EXPECT_EQ(f->CreateClipBuffer(unknown, &byte, 1), nullptr);
}

// Cut puts the finished bytes on the clipboard under the buffer's format; paste makes a buffer of that
// format over its own copy of them.
TEST(DBlobClipBuffer, GoesToTheClipboardAndBack) {
  DBlobClipBuffer blob;
  blob.Put(123456);
  blob.Put("ids");
  ASSERT_TRUE(blob.CutNow(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(DClipBufferFactory::CF_DtBlob));
  EXPECT_FALSE(IsClipboardFormatAvailable(DClipBufferFactory::CF_DtBinary));

  std::unique_ptr<DDataObject> pasted(GetDClipBufferFactory()->Paste(nullptr, DClipBufferFactory::CF_DtBlob));
  ASSERT_NE(pasted, nullptr);
  auto* back = dynamic_cast<DBlobClipBuffer*>(pasted.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Bytes(*back), Bytes(blob));
  EXPECT_TRUE(back->OwnsData());
  int n = 0;
  std::string text;
  ASSERT_TRUE(back->Get(n) && back->Get(text));
  EXPECT_EQ(n, 123456);
  EXPECT_EQ(text, "ids");

  EXPECT_EQ(GetDClipBufferFactory()->Paste(nullptr, DClipBufferFactory::CF_DtBinary), nullptr);
  // The clipboard is closed again after each call.
  ASSERT_TRUE(OpenClipboard(nullptr));
  CloseClipboard();
}
