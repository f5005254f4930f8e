#include "Flatfile2.h"

#include <sys/stat.h>

#include "FlatFileTestKit.h"

using namespace flattest;

TEST(Flatfile2, NewTableIsTheFourByteFileHoldingZero) {
  TableFolder folder;
  Flatfile2 store("Clients", folder.dir().c_str());
  EXPECT_TRUE(store.IsOk());
  EXPECT_EQ(TableFolder::read(folder.file("Clients.db")), std::string(4, '\0'));
  EXPECT_EQ(store.GetCount(), 0);
  EXPECT_EQ(store.GetNewId(), 0);
  EXPECT_EQ(store.GetFirstId(), -1);
  EXPECT_EQ(store.GetLastId(), -1);
  EXPECT_TRUE(store.ValidId(0));
  EXPECT_FALSE(store.ValidId(-1));
  EXPECT_TRUE(store.IsBof());
}

// Entries stand in list order: a 16-byte header and the stored bytes; noise is kept as it is (type 0), text
// is deflated (type 3) and reads back whole.
TEST(Flatfile2, FileHoldsEachEntryWithItsHeaderAndStoredBytes) {
  TableFolder folder;
  const std::string text = recordBytes(3000, 1), noise = recordBytes(40, 2, true);
  {
    Flatfile2 store("Clients", folder.dir().c_str());
    store.GetNewRecordList().RegisterNewRecId(5);
    store.GetNewRecordList().RegisterNewRecId(2);
    ASSERT_TRUE(write(store, 5, text));
    ASSERT_TRUE(write(store, 2, noise));
    EXPECT_TRUE(store.IsModified());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsModified());
  }
  const std::string db = TableFolder::read(folder.file("Clients.db"));
  ASSERT_GE(db.size(), 4u + 16 + 16 + 40);
  EXPECT_EQ(le32(db, 0), 2);
  EXPECT_EQ(le32(db, 4), 5);
  const int32_t packed = le32(db, 8);
  EXPECT_LT(packed, 3000);
  EXPECT_EQ(le32(db, 12), 3000);
  EXPECT_EQ(le32(db, 16), 3);
  const size_t second = 20 + static_cast<size_t>(packed);
  EXPECT_EQ(le32(db, second), 2);
  EXPECT_EQ(le32(db, second + 4), 40);
  EXPECT_EQ(le32(db, second + 8), 40);
  EXPECT_EQ(le32(db, second + 12), 0);
  EXPECT_EQ(db.substr(second + 16), noise);

  Flatfile2 again("Clients", folder.dir().c_str());
  EXPECT_EQ(again.GetCount(), 2);
  EXPECT_EQ(read(again, 5), text);
  EXPECT_EQ(read(again, 2), noise);
  EXPECT_EQ(again.GetFirstId(), 5);
  EXPECT_EQ(again.GetLastId(), 2);
}

TEST(Flatfile2, WriteOfAnIdNeitherStoredNorNewFails) {
  TableFolder folder;
  Flatfile2 store("Clients", folder.dir().c_str());
  EXPECT_FALSE(write(store, 0, "abc"));
  EXPECT_TRUE(store.IsEof());
  EXPECT_EQ(store.GetCount(), 0);
  EXPECT_FALSE(store.IsModified());
  EXPECT_EQ(read(store, 0), "<none>");
}

// Ids written out of order: the new id is past the largest id, not the last entry's, so no id is handed
// out twice, and every stored id stays valid.
TEST(Flatfile2, NewIdIsPastTheLargestStoredId) {
  TableFolder folder;
  Flatfile2 store("Clients", folder.dir().c_str());
  for (long id : {0L, 1L, 2L}) ASSERT_EQ(append(store, "r" + std::to_string(id)), id);
  ASSERT_TRUE(store.Delete(2));
  EXPECT_EQ(store.GetNewId(), 3);  // an id removed from the end is not handed out again

  store.GetNewRecordList().RegisterNewRecId(3);
  store.GetNewRecordList().RegisterNewRecId(2);
  ASSERT_TRUE(write(store, 3, "three"));
  ASSERT_TRUE(write(store, 2, "two"));
  EXPECT_EQ(store.GetLastId(), 2);
  EXPECT_EQ(store.GetNewId(), 4);
  EXPECT_TRUE(store.ValidId(3));
  EXPECT_FALSE(store.ValidId(4));
}

// The next id only rises: across deletions of the last ids, of every id, and across reopening the table.
TEST(Flatfile2, NewIdsOnlyRiseAcrossDeletionsAndReopening) {
  TableFolder folder;
  {
    Flatfile2 store("Clients", folder.dir().c_str());
    for (long id : {0L, 1L, 2L}) ASSERT_EQ(append(store, "r" + std::to_string(id)), id);
    ASSERT_TRUE(store.Flush());
    // Nothing is kept beside a table whose largest id gives the next one.
    EXPECT_FALSE(std::filesystem::exists(folder.dir() + "Clients.nid"));
    ASSERT_TRUE(store.Delete(2));
    ASSERT_TRUE(store.Flush());
  }
  {
    Flatfile2 store("Clients", folder.dir().c_str());
    EXPECT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.GetNewId(), 3);
    ASSERT_TRUE(store.Delete(1));
    ASSERT_TRUE(store.Delete(0));
    EXPECT_EQ(store.GetNewId(), 3);
  }
  {
    Flatfile2 store("Clients", folder.dir().c_str());
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(store.GetNewId(), 3);
    EXPECT_EQ(append(store, "three"), 3);
    EXPECT_EQ(store.GetNewId(), 4);
    ASSERT_TRUE(store.Flush());
    // The table gives the next id again: the kept one goes.
    EXPECT_FALSE(std::filesystem::exists(folder.dir() + "Clients.nid"));
  }
  // A damaged kept id is logged and the table's own ids go on.
  std::ofstream(folder.dir() + "Clients.nid", std::ios::binary) << "xy";
  Flatfile2 store("Clients", folder.dir().c_str());
  EXPECT_EQ(store.GetNewId(), 4);
}

TEST(Flatfile2, DeleteAloneIsWrittenByFlush) {
  TableFolder folder;
  {
    Flatfile2 store("Clients", folder.dir().c_str());
    append(store, "zero");
    append(store, "one");
  }
  {
    Flatfile2 store("Clients", folder.dir().c_str());
    ASSERT_TRUE(store.Delete(0));
    EXPECT_TRUE(store.IsBof());
    EXPECT_FALSE(store.Delete(0));
    EXPECT_TRUE(store.IsEof());
    ASSERT_TRUE(store.Flush());
  }
  Flatfile2 store("Clients", folder.dir().c_str());
  EXPECT_EQ(store.GetCount(), 1);
  EXPECT_EQ(read(store, 0), "<none>");
  EXPECT_EQ(read(store, 1), "one");
}

// A flush that cannot write leaves the old file whole, says so, and keeps the changes for the next flush.
TEST(Flatfile2, FailedFlushKeepsTheOldFileAndTheChanges) {
  TableFolder folder;
  const std::string dir = folder.file("data");
  std::filesystem::create_directory(dir);
  {
    Flatfile2 store("Clients", (dir + "/").c_str());
    append(store, "old");
  }
  const std::string before = TableFolder::read(dir + "/Clients.db");
  Flatfile2 store("Clients", (dir + "/").c_str());
  append(store, "new");
  // The folder is moved away and a plain file put in its place: no temporary file can be made.
  std::filesystem::rename(dir, dir + ".away");
  TableFolder::write(dir, "x");
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.IsModified());
  EXPECT_NE(folder.log().find("Clients.db: the table cannot be written"), std::string::npos) << folder.log();
  std::filesystem::remove(dir);
  std::filesystem::rename(dir + ".away", dir);
  EXPECT_EQ(TableFolder::read(dir + "/Clients.db"), before);
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.IsModified());
  Flatfile2 again("Clients", (dir + "/").c_str());
  EXPECT_EQ(read(again, 1), "new");
  // No temporary file is left behind (beside the table, only the folder's lock file).
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_TRUE(e.path().filename() == "Clients.db" || e.path().filename() == "STORE.LCK") << e.path();
}

TEST(Flatfile2, DestructionWritesAModifiedStore) {
  TableFolder folder;
  { append(*open(Format::Two, folder.dir()), "kept"); }
  Flatfile2 store("Clients", folder.dir().c_str());
  EXPECT_EQ(read(store, 0), "kept");
}

// A table that cannot be opened neither reads nor writes, and is never written over.
TEST(Flatfile2, UnreadableFileIsNotReplaced) {
  TableFolder folder;
  std::filesystem::create_directory(folder.file("Clients.db"));
  Flatfile2 store("Clients", folder.dir().c_str());
  EXPECT_TRUE(store.IsError());
  store.GetNewRecordList().RegisterNewRecId(0);
  EXPECT_FALSE(write(store, 0, "x"));
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("Clients.db")));
}
