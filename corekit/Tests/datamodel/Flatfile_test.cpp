#include "Flatfile.h"

#include "FlatFileTestKit.h"

using namespace flattest;

namespace {

constexpr size_t kPage = 8192;
size_t pageAt(int n) { return 4 + n * kPage; }
int usedBytes(const std::string& id3, int page) { return le16(id3, 4 + (page - 1) * 2); }

struct KeyRecord {
  int32_t id;
  int16_t page, slot;
  int32_t prev, next;
};
KeyRecord keyAt(const std::string& ik3, int i) {
  const size_t at = 16 * (i + 1);
  return {le32(ik3, at), le16(ik3, at + 4), le16(ik3, at + 6), le32(ik3, at + 8), le32(ik3, at + 12)};
}

}  // namespace

TEST(Flatfile, NewTableIsAnEmptyDirectoryAndTheKeyHeader) {
  TableFolder folder;
  Flatfile store("Clients", folder.dir().c_str());
  EXPECT_TRUE(store.IsBof());
  EXPECT_FALSE(store.IsError());
  EXPECT_EQ(TableFolder::read(folder.file("Clients.id3")), std::string(4 + kPage, '\0'));
  EXPECT_EQ(TableFolder::read(folder.file("Clients.ik3")), le32s({0, 0, -1, -1}));
  EXPECT_EQ(store.GetCount(), 0);
  EXPECT_EQ(store.GetNewId(), 0);
  EXPECT_EQ(store.GetFirstId(), -1);
}

// 20,000 bytes: slot 0 of three new pages, 8186 + 8186 + 3628, each of the first two naming the next; removed,
// all three pages are empty again.
TEST(Flatfile, LongRecordFillsPagesThroughContinuations) {
  TableFolder folder;
  const std::string big = recordBytes(20000, 7, true);
  Flatfile store("Clients", folder.dir().c_str());
  ASSERT_EQ(append(store, big), 0);
  std::string id3 = TableFolder::read(folder.file("Clients.id3"));
  ASSERT_EQ(id3.size(), pageAt(4));
  EXPECT_EQ(le32(id3, 0), 3);
  const struct {
    int page, used, contPage, length;
  } pages[] = {{1, 8192, 2, 8186}, {2, 8192, 3, 8186}, {3, 4 + 2 + 3628, 0, 3628}};
  size_t from = 0;
  for (const auto& p : pages) {
    EXPECT_EQ(usedBytes(id3, p.page), p.used) << p.page;
    EXPECT_EQ(le16(id3, pageAt(p.page)), p.contPage) << p.page;
    EXPECT_EQ(le16(id3, pageAt(p.page) + 2), 0) << p.page;
    EXPECT_EQ(le16(id3, pageAt(p.page) + 4), p.length) << p.page;
    EXPECT_EQ(id3.substr(pageAt(p.page) + 6, p.length), big.substr(from, p.length)) << p.page;
    from += p.length;
  }
  const KeyRecord k = keyAt(TableFolder::read(folder.file("Clients.ik3")), 0);
  EXPECT_EQ(k.page, 1);
  EXPECT_EQ(k.slot, 0);
  EXPECT_EQ(read(store, 0), big);

  ASSERT_TRUE(store.Delete(0));
  id3 = TableFolder::read(folder.file("Clients.id3"));
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(usedBytes(id3, p), 4) << p;
    EXPECT_EQ(id3.substr(pageAt(p), kPage), std::string(kPage, '\0')) << p;
  }
}

// Removing the middle one of three records leaves an empty slot, so the third keeps its slot number; the
// next short record takes the empty slot again.
TEST(Flatfile, RemovedSlotKeepsTheNumbersOfTheSlotsAfterIt) {
  TableFolder folder;
  Flatfile store("Clients", folder.dir().c_str());
  for (const char* r : {"first", "second", "third"}) append(store, r);
  ASSERT_TRUE(store.Delete(1));
  std::string id3 = TableFolder::read(folder.file("Clients.id3"));
  const size_t page = pageAt(1);
  EXPECT_EQ(le16(id3, page + 4), 5);
  EXPECT_EQ(le16(id3, page + 11), 0);  // slot 1, now empty
  EXPECT_EQ(le16(id3, page + 13), 5);
  EXPECT_EQ(id3.substr(page + 15, 5), "third");
  EXPECT_EQ(usedBytes(id3, 1), 4 + 7 + 2 + 7);
  std::string ik3 = TableFolder::read(folder.file("Clients.ik3"));
  EXPECT_EQ(le32(ik3, 0), 2);
  EXPECT_EQ(keyAt(ik3, 1).id, 2);
  EXPECT_EQ(keyAt(ik3, 1).slot, 2);
  EXPECT_EQ(read(store, 2), "third");

  ASSERT_EQ(append(store, "fourth!"), 3);
  EXPECT_EQ(keyAt(TableFolder::read(folder.file("Clients.ik3")), 2).slot, 1);
  EXPECT_EQ(read(store, 2), "third");
  EXPECT_EQ(read(store, 3), "fourth!");
  EXPECT_EQ(read(store, 0), "first");
}

TEST(Flatfile, IdsAreNeverHandedOutTwice) {
  TableFolder folder;
  Flatfile store("Clients", folder.dir().c_str());
  for (long id : {0L, 1L, 2L}) ASSERT_EQ(append(store, "r"), id);
  ASSERT_TRUE(store.Delete(2));
  EXPECT_EQ(store.GetNewId(), 3);
  EXPECT_FALSE(write(store, 2, "again"));  // neither stored nor new
  EXPECT_TRUE(store.IsError());
}

TEST(Flatfile, SecondStoreOnAnOpenTableIsInError) {
  TableFolder folder;
  Flatfile first("Clients", folder.dir().c_str());
  append(first, "mine");
  {
    Flatfile second("Clients", folder.dir().c_str());
    EXPECT_TRUE(second.IsError());
    EXPECT_EQ(read(second, 0), "<none>");
    EXPECT_FALSE(second.Flush());
  }
  EXPECT_EQ(folder.log(), "");  // an open table is no fault of its files
  EXPECT_EQ(read(first, 0), "mine");
}

// The name's own folder and extension are dropped; what remains must be a plain name.
TEST(Flatfile, TableNameBecomesAPlainFileName) {
  TableFolder folder;
  {
    Flatfile store("..\\elsewhere\\Clients.dat", folder.dir().c_str());
    EXPECT_FALSE(store.IsError());
    EXPECT_EQ(store.GetDataPath(), folder.dir() + "Clients.id3");
  }
  EXPECT_TRUE(std::filesystem::exists(folder.file("Clients.ik3")));
  for (const char* bad : {"", "..", "\\x\\", "c:", "tab\tname"}) {
    Flatfile store(bad, folder.dir().c_str());
    EXPECT_TRUE(store.IsError()) << bad;
  }
}

// One file of the pair missing: a new partner is made only when the other holds no record.
TEST(Flatfile, MissingPartnerIsMadeOnlyBesideAnEmptyFile) {
  TableFolder folder;
  {
    Flatfile store("Clients", folder.dir().c_str());
    append(store, "kept");
  }
  const std::string id3 = TableFolder::read(folder.file("Clients.id3"));
  const std::string ik3 = TableFolder::read(folder.file("Clients.ik3"));
  std::filesystem::remove(folder.file("Clients.ik3"));
  { EXPECT_TRUE(Flatfile("Clients", folder.dir().c_str()).IsError()); }
  EXPECT_FALSE(std::filesystem::exists(folder.file("Clients.ik3")));
  TableFolder::write(folder.file("Clients.ik3"), ik3);
  std::filesystem::remove(folder.file("Clients.id3"));
  { EXPECT_TRUE(Flatfile("Clients", folder.dir().c_str()).IsError()); }
  EXPECT_FALSE(std::filesystem::exists(folder.file("Clients.id3")));
  EXPECT_NE(folder.log().find("missing"), std::string::npos);
  TableFolder::write(folder.file("Clients.id3"), id3);
  Flatfile store("Clients", folder.dir().c_str());
  EXPECT_EQ(read(store, 0), "kept");
}

// A record written again moves to wherever it now fits; the others stay where they are.
TEST(Flatfile, RewrittenRecordMayMove) {
  TableFolder folder;
  Flatfile store("Clients", folder.dir().c_str());
  append(store, recordBytes(4000, 1));
  append(store, recordBytes(4000, 2));
  const std::string longer = recordBytes(6000, 3);
  ASSERT_TRUE(write(store, 0, longer));
  const std::string ik3 = TableFolder::read(folder.file("Clients.ik3"));
  EXPECT_EQ(keyAt(ik3, 0).page, 2);
  EXPECT_EQ(keyAt(ik3, 1).page, 1);
  EXPECT_EQ(read(store, 0), longer);
  EXPECT_EQ(read(store, 1), recordBytes(4000, 2));
  EXPECT_EQ(store.GetCount(), 2);
}

// New records go after the current record of the record order; a new id below the next id finds its place
// among the sorted keys.
TEST(Flatfile, NewRecordsJoinTheOrderAfterTheCurrentRecord) {
  TableFolder folder;
  Flatfile store("Clients", folder.dir().c_str());
  store.GetNewRecordList().RegisterNewRecId(1);
  ASSERT_TRUE(write(store, 0, "a"));
  EXPECT_FALSE(write(store, 2, "c"));  // the next id is 1: 2 is neither new nor next
  EXPECT_TRUE(store.IsError());
  store.GetNewRecordList().RegisterNewRecId(2);
  ASSERT_TRUE(write(store, 2, "c"));
  ASSERT_TRUE(store.Seek(0));
  ASSERT_TRUE(write(store, 1, "b"));  // after 0, before 2
  EXPECT_EQ(store.GetNewId(), 3);
  const std::string ik3 = TableFolder::read(folder.file("Clients.ik3"));
  const KeyRecord k0 = keyAt(ik3, 0), k1 = keyAt(ik3, 1), k2 = keyAt(ik3, 2);
  EXPECT_EQ(k0.id, 0);
  EXPECT_EQ(k1.id, 1);
  EXPECT_EQ(k2.id, 2);
  EXPECT_EQ(k0.next, 1);
  EXPECT_EQ(k1.prev, 0);
  EXPECT_EQ(k1.next, 2);
  EXPECT_EQ(k2.prev, 1);
  EXPECT_EQ(le32(ik3, 8), 0);
  EXPECT_EQ(le32(ik3, 12), 2);
  ASSERT_TRUE(store.GoTop());
  ASSERT_TRUE(write(store, 3, "first now"));
  EXPECT_EQ(store.GetFirstId(), 3);
  ASSERT_TRUE(store.Seek(3));
  EXPECT_EQ(store.GetNextId(), 0);
}
