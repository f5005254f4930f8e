#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DRec.h"
#include "Log.h"
#include "RecordFixtures.h"

namespace {

class PersistentRecord : public RecordTest {
 protected:
  PersistentRecord() { CLog::Init((dir.Path() + "/log.txt").c_str()); }
  // The LIMITS table: an integer, a text and a double.
  static DSymTable* Limits() { return Table("I 1 INTEGER\nT 2 STRING\nR 3 DOUBLE", "LIMITS"); }
  std::string Log() const { return Read("log.txt"); }
};

}  // namespace

TEST_F(PersistentRecord, FileIsTheTablesNameInThePathsFolder) {
  std::string folder = dir.Path();
  for (char& ch : folder)
    if (ch == '/') ch = '\\';
  const std::string drivePath = "D:" + folder + "\\x.y", driveFile = "D:" + folder + "\\LIMITS.PS3";
  struct Case {
    const char* table;
    const char* path;
    const char* file;
  };
  const Case cases[] = {
      {"LIMITS", drivePath.c_str(), driveFile.c_str()},
      {"LIMITS", nullptr, "LIMITS.PS3"},
      {"LIMITS.OLD", "sub/", "sub/LIMITS.PS3"},
      {"..\\..\\etc\\LIMITS", nullptr, ""},
      {"a/b", drivePath.c_str(), ""},
      {"..", nullptr, ""},
  };
  for (const Case& c : cases) {
    DPersistantRec rec(c.path, Table("I 1 INTEGER", c.table), nullptr, 0);
    EXPECT_EQ(rec.GetFileName(), c.file) << c.table;
    if (!*c.file) {
      EXPECT_FALSE(rec.Save());
    }
  }
  // Only the plain names made files, and none outside the folder.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/LIMITS.PS3"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 4);  // BASIC.TYP, log.txt, the folder's STORE.LCK
}

TEST_F(PersistentRecord, WrittenWhenDestroyedAndReadWhenMade) {
  auto rec = std::make_unique<DPersistantRec>(Limits(), nullptr, 0);
  EXPECT_FALSE(rec->WasRefused());
  rec->PokeInt(1, 5);
  rec->PokeString(2, "ab");
  rec->PokeDouble(3, 1.5);
  DBinaryClipBuffer image;
  ASSERT_TRUE(rec->PutInClipBuffer(image));
  rec.reset();
  const std::vector<unsigned char> bytes = BytesOf(image);
  EXPECT_EQ(Read("LIMITS.PS3"), std::string(bytes.begin(), bytes.end()));

  DPersistantRec again(Limits(), nullptr, 0);
  EXPECT_EQ(again.PeekInt(1), 5);
  EXPECT_EQ(again.PeekString(2), "ab");
  EXPECT_EQ(again.PeekDouble(3), 1.5);
}

// A file that is not an image of the table is refused and left as it is; the record keeps its defaults. An
// image that ends between two fields is one of a shorter table: the fields it holds are read.
TEST_F(PersistentRecord, DamagedFilesAreRefusedAndKept) {
  const std::string five("\x05\0\0\0", 4);
  const std::string whole = five + std::string("ab\0", 3) + std::string("\0\0\0\0\0\0\xF8\x3F", 8);
  struct Case {
    std::string bytes;
    bool read;
    int first;
    const char* text;
  };
  const Case cases[] = {
      {whole, true, 5, "ab"},
      {"", true, 0, ""},
      {five, true, 5, ""},
      {five + "ab", false, 0, ""},                 // the text has no end
      {whole + "x", false, 0, ""},                 // bytes after the last field
      {std::string("\x05\0\0", 3), false, 0, ""},  // the first field cut short
  };
  for (const Case& c : cases) {
    dir.Write("LIMITS.PS3", c.bytes);
    {
      DPersistantRec rec(Limits(), nullptr, 0);
      EXPECT_EQ(rec.WasRefused(), !c.read) << c.bytes.size();
      EXPECT_EQ(rec.PeekInt(1), c.first) << c.bytes.size();
      EXPECT_EQ(rec.PeekString(2), c.text) << c.bytes.size();
    }
    if (!c.read) {
      EXPECT_EQ(Read("LIMITS.PS3"), c.bytes);
      EXPECT_NE(Log().find("Damaged persistent rec file not read: LIMITS.PS3"), std::string::npos);
    }
  }
}

// Saving replaces the file whole or not at all; a failed write is reported and leaves the record modified.
TEST_F(PersistentRecord, SaveReplacesTheFileOrReportsTheFailure) {
  DPersistantRec rec(Limits(), nullptr, 0);
  rec.PokeInt(1, 9);
  rec.SetModifiedFlag(true);
  ASSERT_TRUE(rec.Save());
  EXPECT_FALSE(rec.IsModified());
  EXPECT_EQ(Read("LIMITS.PS3").substr(0, 4), std::string("\x09\0\0\0", 4));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);  // BASIC.TYP and STORE.LCK: no temporary

  DPersistantRec lost((dir.Path() + "/missing/folder/").c_str(), Limits(), nullptr, 0);
  lost.SetModifiedFlag(true);
  EXPECT_FALSE(lost.Save());
  EXPECT_TRUE(lost.IsModified());
  EXPECT_NE(Log().find("Can't write into persistnt rec file: " + dir.Path() + "/missing/folder/LIMITS.PS3"),
            std::string::npos);
}
