/*
 * Takes a store's text form both ways: instances are dumped, read into a second store and
 * compared, and handwritten or damaged texts are read to see what is kept, skipped or refused.
 * Mode 3 writes names, while modes 0 and 1 write numbers. BLOB contents sit in side files next to
 * the dump, with rules for their names, their sizes and who may delete them. A full read replaces
 * the instances a store held, so handles taken before it must be fetched again. Messages give the
 * line where the trouble began, which is why the texts are built line by line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Dates.h"
#include "DiduFixture.h"
#include "DiduStore.h"
#include "Vector.h"

using namespace fixture;
using Texts = std::vector<std::string>;

namespace {

class TextFile : public StoreTest {
 protected:
  // Opens a second store over the same keyword folder, so both know the same bank. Its start
  // messages are dropped, and the caller has to terminate it.
  HDIDU Fresh() {
    HDIDU s = DIDU_Initialize(nullptr, 730120, (dir_.path() + "/").c_str());
    Boxes();
    return s;
  }
  // A cover instance with every scalar kind of value.
  HSCINSTANCE Cover(HDIDU s, LONG uid, int mode, double amount, const char* note) {
    // The new instance is added at the end of the subclass and belongs to the store; the handle is
    // just for use in the test.
    HSCINSTANCE c = SERFIO_NewSCInstance(s, kCover);
    DIDU_UserIDSet(c, uid);
    SERFIO_PutInteger(c, kMode, mode);
    SERFIO_PutRealNum(c, kAmount, amount);
    SERFIO_PutString(c, kNote, note);
    return c;
  }
  std::string Dump(HDIDU s, int mode) {
    // The file is overwritten by the next dump but stays on disk until then, so a test can read it
    // into another store.
    std::string path = dir_ / "dump.SRF";
    DIDU_CreateDIDUFile(s, path.c_str(), mode);
    return dir_.ReadText("dump.SRF");
  }
};

TEST_F(TextFile, NamedAndNumberedLinesLookAsWritten) {
  // The fixture's policy instance would otherwise appear in the dump as well.
  SERFIO_DisposeAllInstances(store_);
  Cover(store_, 5, 4, 2.5, "say \"hi\"");
  // Mode 4 is written by its enum text in the named form and as 4 in the numbered one. Quotes
  // inside a text are not escaped, which the reader has to allow for.
  EXPECT_EQ(Dump(store_, 3),
            "BEGIN Cover 5\r\n  Mode = Monthly\r\n  Amount = 2.50\r\n  Note = \"say \"hi\"\"\r\nEND Cover\r\n");
  EXPECT_EQ(Dump(store_, 1), "BEGIN 2 5\r\n109=4\r\n110=2.50\r\n113=\"say \"hi\"\"\r\nEND 2\r\n");
  EXPECT_TRUE(Boxes().empty());
}

// Both forms read back values, positions and user ids.
TEST_F(TextFile, DumpsRoundTripInBothForms) {
  for (int mode : {3, 0}) {
    SCOPED_TRACE(mode);
    SERFIO_DisposeAllInstances(store_);
    for (int i = 1; i <= 3; ++i) {
      HSCINSTANCE p = SERFIO_NewSCInstance(store_, kPolicy);
      // The ids are 101, 0 and 103, so an instance without an id sits between two that have one.
      DIDU_UserIDSet(p, i == 2 ? 0 : 100 + i);
      SERFIO_PutInteger(p, kCount, -i);
      // The third instance carries the no-value mark, which has to survive as such; the other two
      // hold 0.125 and 0.25.
      SERFIO_PutRealNum(p, kRate, i == 3 ? DIDU_NOVALUE : i / 8.0);
      SERFIO_PutBoolType(p, kFlag, i == 1);
      SERFIO_PutJulian(p, kStart, i == 2 ? DIDU_NODATE : DateToJulian(28, 2, 1999 + i));
      SERFIO_PutString(p, kName, i == 1 ? "" : "with \"quotes\" inside");
      // Values from -70000 down do not fit 16 bits, so a reader that cut them short would be
      // noticed.
      SERFIO_PutLongInt(p, kBig, -70000 * i);
    }
    Cover(store_, 9, 1, 12.75, "n");
    Dump(store_, mode);
    HDIDU t = Fresh();
    HSCINSTANCE last = DIDU_ReadDIDUFile(t, (dir_ / "dump.SRF").c_str());
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(SERFPEEK_NumSubClasses(t, kPolicy), 3);
    ASSERT_EQ(SERFPEEK_NumSubClasses(t, kCover), 1);
    // The reader returns the instance of the last block in the file, and the cover follows the
    // three policies.
    EXPECT_EQ(last, SERFIO_OrdinaltoSCInstance(t, kCover, 1));
    for (int i = 1; i <= 3; ++i) {
      HSCINSTANCE a = SERFIO_OrdinaltoSCInstance(store_, kPolicy, i), b = SERFIO_OrdinaltoSCInstance(t, kPolicy, i);
      EXPECT_EQ(DIDU_UserIDGet(b), DIDU_UserIDGet(a));
      for (int kw : {kCount, kRate, kFlag, kStart, kName, kBig}) {
        // SERFIO_GetString turns each of these datatypes into text, so one loop can compare them
        // all. Each text is freed through the instance that gave it.
        LPSTR x = SERFIO_GetString(a, kw), y = SERFIO_GetString(b, kw);
        EXPECT_STREQ(x, y) << kw;
        SERFIO_FreeString(a, x);
        SERFIO_FreeString(b, y);
      }
      EXPECT_EQ(SERFIO_GetJulian(b, kStart), SERFIO_GetJulian(a, kStart));
    }
    HSCINSTANCE c = SERFIO_OrdinaltoSCInstance(t, kCover, 1);
    EXPECT_EQ(SERFIO_GetInteger(c, kMode), 1);
    double r;
    EXPECT_EQ(*SERFIO_GetRealNum(c, kAmount, &r), 12.75);
    EXPECT_EQ(SERFPEEK_ActiveSubClass(t, kCover), 0);  // the reader makes no position active
    Boxes();
    DIDU_Terminate(t);
  }
}

TEST_F(TextFile, UserKeywordsRoundTripIncludingJulianAndBlobs) {
  for (int mode : {3, 0}) {
    SCOPED_TRACE(mode);
    HSCINSTANCE p = At(kPolicy, 1);
    // The second pass must start without the named keywords of the first, so that its dump holds
    // just the eight made below.
    SERFNAME_DestroyEveryKeyWord(store_);
    // A zero byte and a line feed inside the data would break a text line or end a C string, so
    // the length of 5 is passed along with the bytes.
    char bytes[] = {'a', 0, 'b', '\n', 'c'};
    SERFNAME_Char_Create(p, "Initial", 'Z');
    SERFNAME_Integer_Create(p, "Small", -12);
    SERFNAME_String_Create(p, "Label", "two words");
    SERFNAME_Real_Create(p, "Rate", 0.125);
    SERFNAME_BoolType_Create(p, "On", 1);
    SERFNAME_LongInt_Create(p, "Count", 123456);
    SERFNAME_Julian_Create(p, "Due", DateToJulian(15, 6, 2010));
    SERFNAME_BLOB_Create(p, "Data", bytes, sizeof bytes);
    Dump(store_, mode);
    EXPECT_TRUE(Boxes().empty());
    HDIDU t = Fresh();
    DIDU_ReadDIDUFile(t, (dir_ / "dump.SRF").c_str());
    EXPECT_TRUE(Boxes().empty());
    HSCINSTANCE q = SERFIO_OrdinaltoSCInstance(t, kPolicy, 1);
    CHAR c = 0;
    INT i = 0;
    LPCSTR s = nullptr;
    double r = 0;
    LONG l = 0;
    EXPECT_TRUE(SERFNAME_Get_Char(q, "Initial", &c) && c == 'Z');
    EXPECT_TRUE(SERFNAME_Get_Integer(q, "Small", &i) && i == -12);
    EXPECT_TRUE(SERFNAME_Get_String(q, "Label", &s) && std::string(s) == "two words");
    EXPECT_TRUE(SERFNAME_Get_Real(q, "Rate", &r) && r == 0.125);
    EXPECT_TRUE(SERFNAME_Get_BoolType(q, "On", &i) && i == 1);
    EXPECT_TRUE(SERFNAME_Get_LongInt(q, "Count", &l) && l == 123456);
    EXPECT_TRUE(SERFNAME_Get_Julian(q, "Due", &l) && l == DateToJulian(15, 6, 2010));
    LPVOID data = nullptr;
    DWORD len = 0;
    INT owned = 0;
    ASSERT_TRUE(SERFNAME_Get_BLOB(q, "Data", &data, &len, &owned));
    // The lengths must match before memcmp runs, or it could read past the five bytes of the
    // original.
    ASSERT_EQ(len, sizeof bytes);
    EXPECT_EQ(std::memcmp(data, bytes, len), 0);
    EXPECT_EQ(owned, 1);
    DIDU_Terminate(t);
  }
}

TEST_F(TextFile, ReadingByOrdinalKeepsTheOtherInstances) {
  // A policy block lies between the covers and the covers carry ids 1 to 3, so the wrong block
  // would show by its id or amount.
  const char* text =
      "BEGIN Cover 1\r\n  Amount = 1\r\nEND Cover\r\n"
      "BEGIN Policy\r\n  Count = 5\r\nEND Policy\r\n"
      "BEGIN Cover 2\r\n  Amount = 2\r\nEND Cover\r\n"
      "BEGIN Cover 3\r\n  Amount = 3\r\nEND Cover\r\n";
  dir_.WriteText("in.SRF", text);
  // The ordinal counts cover blocks alone: the policy block in between is passed over, and the
  // second cover has id 2.
  HSCINSTANCE c = DIDU_ReadDIDUFileByOrdinal(store_, (dir_ / "in.SRF").c_str(), kCover, 2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(DIDU_UserIDGet(c), 2);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 1);  // kept
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kCover), 1);
  c = DIDU_ReadDIDUFileByUserId(store_, (dir_ / "in.SRF").c_str(), kCover, 3);
  EXPECT_EQ(SERFIO_GetInteger(c, kAmount), 3);
  // A full read replaces what was there: the result is one policy and three covers, not those
  // added to the earlier ones.
  DIDU_ReadDIDUFile(store_, (dir_ / "in.SRF").c_str());
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kCover), 3);
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(store_, kPolicy, 1), kCount), 5);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TextFile, ReaderToleratesWhatItCanAndSaysWhatItSkips) {
  // The block of the unknown subclass is passed over without a message. END Cover does not match
  // the open policy block but still closes it, so the cover after it is read.
  const char* text =
      "; a comment line\r\n"
      "BEGIN Nowhere\r\n  Count = 1\r\nEND Nowhere\r\n"
      "BEGIN 1 7\r\n"
      "  Count = 12 ; the count\r\n"
      "101=13\r\n"
      "  Rate = 2.5{note}\r\n"
      "  Bogus = 1\r\n"
      "  Big 5\r\n"
      "  Name = \"a \"b\" c\" trailing\r\n"
      "{ skipped\r\n"
      "END Cover\r\n"
      "BEGIN Cover\r\n  Amount = 4\r\n";  // ends inside the block: what it holds is read, and the cut reported
  dir_.WriteText("in.SRF", text);
  HSCINSTANCE last = DIDU_ReadDIDUFile(store_, (dir_ / "in.SRF").c_str());
  EXPECT_EQ(Boxes(), (Texts{"Read illegal keyword Bogus in SC = 1, line = 9",
                            "Illegal assignment, line = 10, SC = 1, KW = 106", "Unmatched subclass, line = 13 SC = 1",
                            "Block not closed at the end of the file, line = 15 SC = 2"}));
  HSCINSTANCE p = SERFIO_OrdinaltoSCInstance(store_, kPolicy, 1);
  EXPECT_EQ(DIDU_UserIDGet(p), 7);
  EXPECT_EQ(SERFIO_GetInteger(p, kCount), 13);  // the last value given
  double r;
  EXPECT_EQ(*SERFIO_GetRealNum(p, kRate, &r), 2.5);
  LPSTR t = SERFIO_GetString(p, kName);
  // The text runs from the first quote to the last on the line: inner quotes stay, and the word
  // after the last one is dropped.
  EXPECT_STREQ(t, "a \"b\" c");
  SERFIO_FreeString(p, t);
  EXPECT_EQ(SERFIO_GetLongInt(p, kBig), 100000);  // untouched keywords keep their defaults
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(SERFIO_GetInteger(last, kAmount), 4);
}

// Subclass, user id and keyword numbers as other writers may give them: leading zeros, signs, too many digits.
TEST_F(TextFile, NumbersInHeadersAndKeywordLinesAreWholeNumbers) {
  // Numbers are judged by value, not by digit count: the twelve digits of 000000000101 mean 101,
  // while 99999999999 is too large and 101x is not a number. BEGIN 0001 and END 1 match for the
  // same reason.
  dir_.WriteText("in.SRF",
                 "BEGIN 0001 000000000007\r\n000000000101=14\r\nEND 1\r\n"
                 "BEGIN 1 -3\r\n0101=15\r\n99999999999=1\r\n101x=1\r\nEND 0001\r\n");
  ASSERT_NE(DIDU_ReadDIDUFile(store_, (dir_ / "in.SRF").c_str()), nullptr);
  EXPECT_EQ(Boxes(), (Texts{"Read illegal keyword 99999999999 in SC = 1, line = 6",
                            "Read illegal keyword 101x in SC = 1, line = 7"}));
  ASSERT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 2);
  HSCINSTANCE a = SERFIO_OrdinaltoSCInstance(store_, kPolicy, 1), b = SERFIO_OrdinaltoSCInstance(store_, kPolicy, 2);
  EXPECT_EQ(DIDU_UserIDGet(a), 7);
  EXPECT_EQ(SERFIO_GetInteger(a, kCount), 14);
  EXPECT_EQ(DIDU_UserIDGet(b), -3);
  EXPECT_EQ(SERFIO_GetInteger(b, kCount), 15);
}

TEST_F(TextFile, CorruptFilesAreRefusedBeforeTheStoreChanges) {
  // One file holds a zero byte and the next has no BEGIN line; both get the same message.
  dir_.Write("binary.SRF", {'B', 'E', 'G', 0, 'I', 'N'});
  dir_.WriteText("prose.SRF", "Dear reader,\r\nthis is no dump.\r\n");
  dir_.WriteText("mark.SRF", "z<BEGIN Policy\r\nEND Policy\r\n");
  for (const char* name : {"binary.SRF", "prose.SRF"}) {
    EXPECT_EQ(DIDU_ReadDIDUFile(store_, (dir_ / name).c_str()), nullptr);
    EXPECT_EQ(Boxes(), (Texts{"Not a DIDU text file - " + (dir_ / name)}));
  }
  // This file is refused without a box of its own: the next Boxes() call holds just the two texts
  // for the absent file.
  EXPECT_EQ(DIDU_ReadDIDUFile(store_, (dir_ / "mark.SRF").c_str()), nullptr);
  EXPECT_EQ(DIDU_ReadDIDUFile(store_, (dir_ / "absent.SRF").c_str()), nullptr);
  EXPECT_EQ(Boxes(), (Texts{dir_ / "absent.SRF", "Open File"}));
  // The fixture's one policy is still there, so none of the refusals cleared the store first.
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 1);
}

TEST_F(TextFile, SideFilesOnlyUnderTheWritersNamesInTheDumpFolder) {
  ::mkdir((dir_ / "sub").c_str(), 0755);
  // Both side files hold five bytes, so taking the wrong one would pass the size check and show
  // only in the content.
  dir_.WriteText("00001234.BLB", "hello");
  dir_.WriteText("sub/00001234.BLB", "other");
  std::string text = "BEGIN Policy\r\n";
  // An absolute path, a parent path, both kinds of slash and a name of another pattern are tried
  // before the one bare name that is accepted, which gives five refusals.
  for (std::string name : {dir_ / "00001234.BLB", std::string("../00001234.BLB"), std::string("sub/00001234.BLB"),
                           std::string("sub\\00001234.BLB"), std::string("secret.txt"), std::string("00001234.BLB")})
    text += "  USERKW K BLOB = 5@ \"" + name + "\"\r\n";
  text += "END Policy\r\n";
  dir_.WriteText("in.SRF", text);
  DIDU_ReadDIDUFile(store_, (dir_ / "in.SRF").c_str());
  Texts boxes = Boxes();
  ASSERT_EQ(boxes.size(), 5u);
  // rfind with position 0 looks at the very start alone, so this tests for a prefix.
  for (const std::string& b : boxes) EXPECT_EQ(b.rfind("BLOB side file refused", 0), 0u) << b;
  HSCINSTANCE p = SERFIO_OrdinaltoSCInstance(store_, kPolicy, 1);
  LPVOID data;
  DWORD len;
  INT owned;
  ASSERT_TRUE(SERFNAME_Get_BLOB(p, "K", &data, &len, &owned));
  EXPECT_EQ(std::string(static_cast<char*>(data), len), "hello");
  // A single named keyword exists, so the five refused lines left no empty ones behind.
  EXPECT_EQ(p->userKeywords->next, nullptr);
  SERFIO_DisposeSCInstance(p);
  EXPECT_TRUE(dir_.Exists("00001234.BLB"));  // read, not made, by this store: never deleted
}

TEST_F(TextFile, BlobSizesAreCheckedAgainstTheSideFile) {
  dir_.WriteText("00000001.BLB", "abc");
  // Three sizes are tried against a three-byte file. 0 brings the 65521 limit and its message, and
  // the file then gives 3 bytes; 2 gives the first two bytes; x is no number and ends the reading.
  dir_.WriteText("in.SRF",
                 "BEGIN Policy\r\n  USERKW Big BLOB = 0@ \"00000001.BLB\"\r\n  USERKW Short BLOB = 2@ \"00000001.BLB\"\r\n"
                 "END Policy\r\nBEGIN Policy\r\n  USERKW Bad BLOB = x@ \"00000001.BLB\"\r\n  Count = 3\r\nEND Policy\r\n"
                 "BEGIN Policy\r\nEND Policy\r\n");
  HSCINSTANCE r = DIDU_ReadDIDUFile(store_, (dir_ / "in.SRF").c_str());
  EXPECT_EQ(Boxes(), (Texts{"Big : BLOB too large; reduced to 65521 bytes", "Missing or bad BLOB size"}));
  // Null does not mean an unchanged store here: the instances of the first two blocks remain.
  EXPECT_EQ(r, nullptr);
  HSCINSTANCE p = SERFIO_OrdinaltoSCInstance(store_, kPolicy, 1);
  LPVOID data;
  DWORD len;
  INT owned;
  ASSERT_TRUE(SERFNAME_Get_BLOB(p, "Big", &data, &len, &owned));
  EXPECT_EQ(len, 3u);  // no more than the file holds
  ASSERT_TRUE(SERFNAME_Get_BLOB(p, "Short", &data, &len, &owned));
  EXPECT_EQ(std::string(static_cast<char*>(data), len), "ab");
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 2);  // the bad block's instance stays; reading ended there
}

TEST_F(TextFile, SideFilesTheStoreMadeAreItsOwnToDelete) {
  char bytes[] = "xyz";
  HSCINSTANCE p = At(kPolicy, 1);
  SERFNAME_BLOB_Create(p, "Mine", bytes, 3);
  DIDU_CreateDIDUFile(store_, (dir_ / "a.SRF").c_str(), 3);
  std::string text = dir_.ReadText("a.SRF");
  // The dump writes the size, then @, a space and the quoted name. Skipping these 3 characters
  // leads to the name, which is 12 long: eight characters, a dot and BLB.
  size_t q = text.find("@ \"");
  ASSERT_NE(q, std::string::npos);
  std::string side = text.substr(q + 3, 12);
  EXPECT_TRUE(dir_.Exists(side));
  EXPECT_EQ(dir_.ReadText(side), "xyz");
  HDIDU t = Fresh();
  HSCINSTANCE read = DIDU_ReadDIDUFile(t, (dir_ / "a.SRF").c_str());
  ::mkdir((dir_ / "out").c_str(), 0755);
  // The second store did not make the side file it read, so dumping to another folder gives it one
  // of its own there. This sets up both cases of the deletion rule below.
  DIDU_CreateDIDUFile(t, (dir_ / "out/b.SRF").c_str(), 3);  // a new side file in the dump's own folder
  std::string outText = dir_.ReadText("out/b.SRF");
  std::string side2 = outText.substr(outText.find("@ \"") + 3, 12);
  EXPECT_EQ(dir_.ReadText("out/" + side2), "xyz");
  // Disposing the instance takes its named keywords with it, and with them the side file that this
  // store wrote.
  SERFIO_DisposeSCInstance(read);
  EXPECT_FALSE(dir_.Exists("out/" + side2));  // made by this store: removed with its keyword
  EXPECT_TRUE(dir_.Exists(side));             // only read: kept
  DIDU_Terminate(t);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace

namespace {

// A yearly vector 5, 5, 7 from 1 January 2020 with a code on its last element.
HVector Yearly() {
  // The caller owns the result and must destroy it. The fourth argument counts years from the
  // base, so 0, 1 and 2 stand for 2020, 2021 and 2022.
  HVector v = VecCreate(0, 1, 0);
  LONG base = DateToJulian(1, 1, 2020);
  VecSetValP(v, base, 1, 0, 5, 0);
  VecSetValP(v, base, 1, 1, 5, 0);
  VecSetValP(v, base, 1, 2, 7, 4);
  return v;
}

TEST_F(TextFile, VectorValuesRunOverContinuationLinesAndReadBack) {
  HSCINSTANCE c = SERFIO_NewSCInstance(store_, kCover);
  HSCINSTANCE p = At(kPolicy, 1);
  HVector v = Yearly();
  // One vector is lent to two keywords. Neither takes it over, so it is destroyed once, by the
  // test.
  SERFIO_PutVector(p, kPrem, v);
  SERFNAME_Vector_Create(p, "Extra", v);
  SERFIO_PutInteger(c, kMode, 4);
  for (int mode : {3, 0}) {
    SCOPED_TRACE(mode);
    std::string text = Dump(store_, mode);
    // The equal values of 2020 and 2021 are joined into one run, while 2022 stands alone with its
    // code 4. A backslash at the end of a line continues the value on the next.
    std::string named = "  Prem = [ ANNUAL, SUM ] \t\\\r\n ( 01/01/2020 - 01/01/2021 ) 5.000 \t\\\r\n ( 01/01/2022 ) 7.000  4 \r\n";
    for (const std::string& line : mode == 3 ? Texts{named, "  Sched = NA\r\n"} : Texts{"107=[ 5, 4 ]", "108=NA\r\n"}) {
      EXPECT_NE(text.find(line), std::string::npos) << text;
    }
    HDIDU t = Fresh();
    DIDU_ReadDIDUFile(t, (dir_ / "dump.SRF").c_str());
    EXPECT_TRUE(Boxes().empty());
    HSCINSTANCE q = SERFIO_OrdinaltoSCInstance(t, kPolicy, 1);
    HVector w = SERFIO_GetVector(q, kPrem);
    HVector u = nullptr;
    ASSERT_TRUE(SERFNAME_Get_Vector(q, "Extra", &u));
    for (HVector got : {w, u}) {
      ASSERT_NE(got, nullptr);
      // Values and codes are compared year by year with the original, so a run that was not spread
      // out again over 2021 would fail.
      for (int year = 2020; year <= 2022; ++year) {
        EXPECT_EQ(VecGetValD(got, DateToJulian(1, 1, year)), VecGetValD(v, DateToJulian(1, 1, year))) << year;
        EXPECT_EQ(VecGetCodeD(got, DateToJulian(1, 1, year)), VecGetCodeD(v, DateToJulian(1, 1, year))) << year;
      }
    }
    HVector none = reinterpret_cast<HVector>(1);
    EXPECT_EQ(SERFUTIL_NilVector(q, kSched, &none), 1);  // written as the no-value word: still no vector
    DIDU_Terminate(t);
  }
  SERFNAME_DestroyEveryKeyWord(store_);
  // Both keywords must let go of the vector before it is destroyed, or the store would keep a
  // dangling handle.
  SERFIO_PutVector(p, kPrem, nullptr);
  VecDestroy(v);
}

TEST_F(TextFile, VectorTextThroughTheTypedAccess) {
  HSCINSTANCE p = At(kPolicy, 1);
  HVector v = Yearly();
  SERFIO_PutVector(p, kPrem, v);
  // Reading a vector keyword as a string gives its text form, and putting such text into another
  // vector keyword parses it again.
  LPSTR text = SERFIO_GetString(p, kPrem);
  ASSERT_NE(text, nullptr);
  SERFIO_PutString(p, kSched, text);  // an owned vector made from the text
  HVector w = SERFIO_GetVector(p, kSched);
  EXPECT_EQ(VecGetValD(w, DateToJulian(1, 1, 2021)), 5.0);
  EXPECT_EQ(VecGetValD(w, DateToJulian(1, 1, 2022)), 7.0);
  SERFIO_FreeString(p, text);
  // The test owns v, so it is taken out of the store first. The vector made from text is the
  // store's own and is left to it.
  SERFIO_PutVector(p, kPrem, nullptr);
  VecDestroy(v);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace

// What a cut or a changed byte leaves that the reader can tell, each with its line; the values read stay.
TEST_F(TextFile, ACutBlockVectorOrBlobIsReportedWithItsLine) {
  dir_.WriteText("00000001.BLB", "abc");
  const struct {
    const char* name;
    std::string text;
    Texts boxes;
  } cases[] = {
      {"whole", "BEGIN Policy\r\n  Count = 3\r\n  Prem = [ ANNUAL, SUM ] \\\r\n ( 01/01/2020 ) 5.000 \r\nEND Policy\r\n", {}},
      {"no end line", "BEGIN Policy\r\n  Count = 3\r\n", {"Block not closed at the end of the file, line = 2 SC = 1"}},
      {"continued past the end", "BEGIN Policy\r\n  Prem = [ ANNUAL, SUM ] \\\r\n",
       {"Value cut off by the end of the file, line = 2", "Vector cut short, line = 2, SC = 1",
        "Block not closed at the end of the file, line = 2 SC = 1"}},
      {"a run without its value", "BEGIN Policy\r\n  Prem = [ ANNUAL, SUM ] \\\r\n ( 01/01/2020 ) \r\nEND Policy\r\n",
       {"Vector cut short, line = 2, SC = 1"}},
      {"a header alone", "BEGIN Policy\r\n  Prem = [ ANNUAL, SUM ] \r\nEND Policy\r\n",
       {"Vector cut short, line = 2, SC = 1"}},
      {"a BLOB without its file", "BEGIN Policy\r\n  USERKW B BLOB = 3# \"00000001.BLB\"\r\nEND Policy\r\n",
       {"B : BLOB line without its file, line = 2"}},
      {"a BLOB name cut", "BEGIN Policy\r\n  USERKW B BLOB = 3@ \"00000001.BLB\r\nEND Policy\r\n",
       {"B : BLOB file name cut short, line = 2"}},
      {"a BLOB side file short", "BEGIN Policy\r\n  USERKW B BLOB = 5@ \"00000001.BLB\"\r\nEND Policy\r\n",
       {"B : BLOB cut short (3 of 5 bytes), line = 2"}},
  };
  for (const auto& row : cases) {
    // Rows share one test, so the trace names the row in which a check failed.
    SCOPED_TRACE(row.name);
    dir_.WriteText("in.SRF", row.text);
    DIDU_ReadDIDUFile(store_, (dir_ / "in.SRF").c_str());
    EXPECT_EQ(Boxes(), row.boxes);
    // Damaged or not, a row leaves one policy: the cut block's instance is kept, and the next read
    // replaces it instead of adding to it.
    EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 1);
  }
}

// A value continued over more than 4 MiB of lines stops there with its own message; its remaining lines are
// passed over and the block's next keyword is read as usual.
TEST_F(TextFile, ContinuedValuesStopAtTheirLimit) {
  // A filler line is 60003 bytes long. 80 of them make 4800240 bytes, above the limit of 4194304,
  // and 60 make 3600180, below it.
  const std::string filler = std::string(60000, ' ') + "\\\r\n";
  std::string text = "BEGIN 1 7\r\n  Prem = [ ANNUAL, SUM ] \\\r\n";
  for (int i = 0; i < 80; ++i) text += filler;  // 4.8 MB of continuation lines
  // The run with the value comes after the limit and is left out. Count can be read only if the
  // reader still follows the continuation lines to their end.
  text += " ( 01/01/2020 ) 5.000  4 \r\n  Count = 12\r\nEND 1\r\n";
  dir_.WriteText("in.SRF", text);
  DIDU_ReadDIDUFile(store_, (dir_ / "in.SRF").c_str());
  EXPECT_EQ(Boxes(), (Texts{"Value continued past 4194304 bytes, line = 2: the rest is left out"}));
  HSCINSTANCE p = SERFIO_OrdinaltoSCInstance(store_, kPolicy, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(SERFIO_GetInteger(p, kCount), 12);
  // Under the limit the same value reads whole.
  text = "BEGIN 1 7\r\n  Prem = [ ANNUAL, SUM ] \\\r\n";
  for (int i = 0; i < 60; ++i) text += filler;
  // 13 replaces 12, so a Count left over from the first read could not pass the check.
  text += " ( 01/01/2020 ) 5.000  4 \r\n  Count = 13\r\nEND 1\r\n";
  dir_.WriteText("in.SRF", text);
  DIDU_ReadDIDUFile(store_, (dir_ / "in.SRF").c_str());
  EXPECT_TRUE(Boxes().empty());
  // The second read replaced the instances, so the handle from the first one cannot be used any
  // more.
  p = SERFIO_OrdinaltoSCInstance(store_, kPolicy, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(SERFIO_GetInteger(p, kCount), 13);
  HVector v = SERFIO_GetVector(p, kPrem);
  ASSERT_NE(v, nullptr);
  // The value stands behind all the filler, so finding 5.0 shows that the whole continued text was
  // kept.
  EXPECT_EQ(VecGetValD(v, DateToJulian(1, 1, 2020)), 5.0);
}
