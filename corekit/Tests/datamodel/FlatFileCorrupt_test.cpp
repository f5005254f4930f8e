// Damaged tables are refused whole, with a log entry, and their files are never written over.
#include <functional>

#include "Flatfile.h"
#include "Flatfile2.h"
#include "FlatFileTestKit.h"

using namespace flattest;

namespace {

// One way to spoil a finished table. expectRefused reads the named file, lets apply edit the bytes
// in memory and writes them back before the store opens the table, so each row needs only an
// offset and a value or an edit of its own.
struct Damage {
  const char* what;
  const char* file;  // the file that is damaged
  std::function<void(std::string&)> apply;
  // Matched as a substring, so it must be wording that the log entry for this damage contains.
  const char* logged;  // part of the log entry
};

// Opens the damaged table and checks that it is refused and left as it is.
void expectRefused(Format format, const TableFolder& folder, const Damage& d) {
  const std::string path = folder.file(d.file);
  std::string bytes = TableFolder::read(path);
  d.apply(bytes);
  TableFolder::write(path, bytes);
  // Taken after the damage is written, so the later comparisons are with the damaged bytes. A file
  // that does not exist reads as empty, so the files of the other format can be compared too.
  const std::string id3 = TableFolder::read(folder.file("Clients.id3"));
  const std::string ik3 = TableFolder::read(folder.file("Clients.ik3"));
  const std::string db = TableFolder::read(folder.file("Clients.db"));
  {
    // The store lives in its own scope because destruction also writes a modified store; the files
    // are compared only after that last chance to write.
    auto store = open(format, folder.dir());
    EXPECT_TRUE(store->IsError()) << d.what;
    EXPECT_EQ(store->GetCount(), 0) << d.what;
    EXPECT_EQ(read(*store, 0), "<none>") << d.what;
    // Without this the write would fail merely because the id is neither stored nor new, and would
    // prove nothing about the refusal.
    store->GetNewRecordList().RegisterNewRecId(store->GetNewId());
    EXPECT_FALSE(write(*store, store->GetNewId(), "x")) << d.what;
    EXPECT_FALSE(store->Flush()) << d.what;
  }
  const std::string log = folder.log();
  // For the old format the log must name the key file, even when the damaged file is Clients.id3.
  EXPECT_NE(log.find(format == Format::Two ? "Clients.db" : "Clients.ik3"), std::string::npos) << d.what;
  EXPECT_NE(log.find(d.logged), std::string::npos) << d.what << "\n" << log;
  EXPECT_EQ(TableFolder::read(folder.file("Clients.id3")), id3) << d.what;
  EXPECT_EQ(TableFolder::read(folder.file("Clients.ik3")), ik3) << d.what;
  EXPECT_EQ(TableFolder::read(folder.file("Clients.db")), db) << d.what;
}

// Overwrites four bytes in place, low byte first, and never lengthens the string, so at + 4 must
// lie within the file. The captures are copies because the edit runs after this call has returned.
std::function<void(std::string&)> set32(size_t at, int32_t v) {
  return [=](std::string& b) { put32(b, at, v); };
}
std::function<void(std::string&)> set16(size_t at, int16_t v) {
  return [=](std::string& b) { put16(b, at, v); };
}
std::function<void(std::string&)> cut(size_t keep) {
  return [=](std::string& b) { b.resize(keep); };
}

}  // namespace

// Three records of noise (kept as they are): entries at 4, 4 + 26 and 4 + 26 + 36.
TEST(FlatFileDamage, DbFilesAreCheckedAgainstTheirLength) {
  // An entry is a 16-byte header (id, stored size, plain size, type) and its bytes, so noise of
  // 10, 20 and 30 bytes gives a file of 4 + 26 + 36 + 46 = 112 bytes. Cutting at 86 keeps the
  // third header, which ends at 82, but only 4 of its 30 bytes; cutting at 76 stops inside that
  // header.
  const Damage damages[] = {
      {"empty file", "Clients.db", cut(0), "shorter than its entry count"},
      {"cut in the count", "Clients.db", cut(2), "shorter than its entry count"},
      {"cut in an entry", "Clients.db", cut(4 + 26 + 36 + 20), "do not fit the file"},
      {"cut in a header", "Clients.db", cut(4 + 26 + 36 + 10), "runs past the end"},
      {"count too large", "Clients.db", set32(0, 4), "runs past the end"},
      {"count far too large", "Clients.db", set32(0, 1 << 30), "entry count"},
      {"negative count", "Clients.db", set32(0, -1), "entry count"},
      {"count too small", "Clients.db", set32(0, 2), "follow the last entry"},
      {"bytes appended", "Clients.db", [](std::string& b) { b += "zz"; }, "follow the last entry"},
      {"stored size past the end", "Clients.db", set32(4 + 26 + 4, 1000), "do not fit the file"},
      {"negative stored size", "Clients.db", set32(4 + 4, -10), "do not fit the file"},
      {"negative plain size", "Clients.db", set32(4 + 8, -10), "do not fit the file"},
      {"sizes of a stored entry differ", "Clients.db", set32(4 + 26 + 8, 21), "two sizes differ"},
      {"an id twice", "Clients.db", set32(4 + 26, 0), "stored twice"},
  };
  for (const Damage& d : damages) {
    TableFolder folder;
    {
      Flatfile2 store("Clients", folder.dir().c_str());
      // Noise is stored uncompressed, which keeps the offsets in the table above fixed.
      for (size_t n : {10u, 20u, 30u}) append(store, recordBytes(n, static_cast<unsigned>(n), true));
    }
    expectRefused(Format::Two, folder, d);
  }
}

TEST(FlatFileDamage, Id3AndIk3FilesAreCheckedWhole) {
  // The key file has a 16-byte header, then 16 bytes per record: id at 0, page at 4, slot at 6,
  // previous id at 8, next id at 12. Id 1 is thus at kKey * 2. In the data file, 16-bit used-byte
  // counts start at offset 4 and the first page at kPage1.
  constexpr size_t kKey = 16, kPage1 = 4 + 8192;
  const Damage damages[] = {
      {"key file cut", "Clients.ik3", cut(10), "shorter than its header"},
      {"key records cut", "Clients.ik3", cut(3 * kKey), "record count"},
      {"negative count", "Clients.ik3", set32(0, -2), "record count"},
      {"first id missing", "Clients.ik3", set32(8, -1), "header is damaged"},
      {"ids out of order", "Clients.ik3", set32(kKey * 2, 5), "out of order"},
      {"id past the next id", "Clients.ik3", set32(kKey * 3, 3), "out of order"},
      {"page outside the data file", "Clients.ik3", set16(kKey + 4, 9), "names no page"},
      {"slot that is not there", "Clients.ik3", set16(kKey + 6, 5), "no sound record"},
      {"two records on one slot", "Clients.ik3", set16(kKey * 2 + 6, 0), "belongs to two records"},
      {"record order loops", "Clients.ik3", set32(kKey * 3 + 12, 0), "loop"},
      {"link to a missing id", "Clients.ik3", set32(kKey + 12, 7), "missing id"},
      {"links disagree", "Clients.ik3", set32(kKey * 2 + 8, 2), "disagree"},
      {"order ends early", "Clients.ik3", set32(kKey * 2 + 12, -1), "ends after"},
      {"data file cut", "Clients.id3", cut(kPage1 + 100), "page count"},
      {"page count too large", "Clients.id3", set32(0, 4097), "page count"},
      {"page count past the file", "Clients.id3", set32(0, 2), "page count"},
      {"used bytes too small", "Clients.id3", set16(4, 3), "data page 1 is damaged"},
      {"used bytes too large", "Clients.id3", set16(4, 8193), "data page 1 is damaged"},
      {"slot past the used bytes", "Clients.id3", set16(kPage1 + 4, 900), "data page 1 is damaged"},
      {"continuation from a page in use", "Clients.id3", set16(kPage1, 1), "data page 1 is damaged"},
  };
  for (const Damage& d : damages) {
    TableFolder folder;
    {
      Flatfile store("Clients", folder.dir().c_str());
      // These become ids 0, 1 and 2 in that order, so making id 2 lead to 0 closes a loop, and
      // ending the order at id 1 leaves one record unreached.
      for (const char* r : {"zero", "one", "two"}) append(store, r);
    }
    expectRefused(Format::Old, folder, d);
  }
}

// A long record whose continuations run in a circle, or name a page the file does not have.
TEST(FlatFileDamage, ContinuationChainsAreChecked) {
  constexpr size_t kPage = 8192;
  const Damage damages[] = {
      {"continuation loop", "Clients.id3", set16(4 + 2 * kPage, 1), "no sound record"},
      {"continuation past the file", "Clients.id3", set16(4 + kPage, 7), "data page 1 is damaged"},
  };
  for (const Damage& d : damages) {
    TableFolder folder;
    {
      Flatfile store("Clients", folder.dir().c_str());
      // 20000 bytes are more than two pages of 8192, so the record has to continue across pages.
      append(store, recordBytes(20000, 3, true));
    }
    expectRefused(Format::Old, folder, d);
  }
}

// A record that cannot be uncompressed fails alone; the rest of the table reads on.
TEST(FlatFileDamage, DbRecordThatDoesNotUncompressFailsAlone) {
  TableFolder folder;
  {
    Flatfile2 store("Clients", folder.dir().c_str());
    append(store, recordBytes(5000, 1));
    append(store, "kept");
  }
  std::string db = TableFolder::read(folder.file("Clients.db"));
  // Offset 16 is the type in the first entry's header; 3 means deflated, without which the flipped
  // byte would not stop the record from being read.
  ASSERT_EQ(le32(db, 16), 3);
  // The stored bytes begin at 20, after the count and one header. Inverting one of them changes no
  // size or id, so the table still opens and the damage shows only when the record is read.
  db[20 + 3] = static_cast<char>(~db[20 + 3]);
  TableFolder::write(folder.file("Clients.db"), db);
  Flatfile2 store("Clients", folder.dir().c_str());
  EXPECT_EQ(read(store, 0), "<none>");
  // Asked before the next read, so that the state is the one the failed read left.
  EXPECT_TRUE(store.IsError());
  EXPECT_NE(folder.log().find("record 0 cannot be uncompressed"), std::string::npos);
  EXPECT_EQ(read(store, 1), "kept");
}
