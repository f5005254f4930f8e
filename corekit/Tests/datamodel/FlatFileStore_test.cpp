// Both formats through the store interface: navigation, and tables that are written, closed and read back.
#include "FlatFileTestKit.h"

using namespace flattest;

namespace {

constexpr long kAny = -99;

enum class Op { GoTop, GoBottom, Skip, Seek, Goto, Delete };
struct Step {
  Op op;
  long arg;
  bool result;
  int state;  // 0 ok, 1 before the first, 2 after the last or not found, 3 error
  long next, prev;
};

int stateOf(DBaseFlatFile& s) {
  if (s.IsError()) return 3;
  if (s.IsEof()) return 2;
  if (s.IsOk()) return 0;
  return 1;
}

void run(Format format, const std::vector<Step>& steps) {
  TableFolder folder;
  auto store = open(format, folder.dir());
  for (long id = 0; id < 4; ++id) ASSERT_EQ(append(*store, "r" + std::to_string(id)), id);
  int n = 0;
  for (const Step& s : steps) {
    ++n;
    bool result = false;
    switch (s.op) {
      case Op::GoTop: result = store->GoTop(); break;
      case Op::GoBottom: result = store->GoBottom(); break;
      case Op::Skip: result = store->Skip(s.arg); break;
      case Op::Seek: result = store->Seek(s.arg); break;
      case Op::Goto: result = store->Goto(s.arg); break;
      case Op::Delete: result = store->Delete(s.arg); break;
    }
    const std::string where = std::string(formatName(format)) + " step " + std::to_string(n);
    EXPECT_EQ(result, s.result) << where;
    EXPECT_EQ(stateOf(*store), s.state) << where;
    if (s.next != kAny) {
      EXPECT_EQ(store->GetNextId(), s.next) << where;
    }
    if (s.prev != kAny) {
      EXPECT_EQ(store->GetPrevId(), s.prev) << where;
    }
  }
}

}  // namespace

// .db: navigation by index into the entry list; any skip off the list ends after the last.
TEST(FlatFileNavigation, DbMovesByEntryIndex) {
  run(Format::Two, {
                       {Op::GoTop, 0, true, 1, 0, -1},
                       {Op::Skip, 1, true, 0, 1, -1},
                       {Op::Skip, 2, true, 0, 3, 1},
                       {Op::Skip, 1, true, 0, -1, 2},
                       {Op::Skip, 1, false, 2, 0, 3},  // off the end: no position, so before the first too
                       {Op::Seek, 0, true, 0, 1, -1},
                       {Op::Skip, -1, false, 2, 0, 3},  // off the front: after the last as well
                       {Op::GoBottom, 0, true, 2, -1, 3},
                       {Op::Skip, -1, true, 0, -1, 2},
                       {Op::Skip, -3, true, 0, 1, -1},
                       {Op::Skip, 0, true, 0, 1, -1},
                       {Op::Goto, 2, true, 0, 3, 1},
                       {Op::Seek, 9, false, 2, 0, 3},
                       {Op::Delete, 1, true, 1, 0, -1},
                       {Op::Seek, 2, true, 0, 3, 0},
                       {Op::Goto, 1, false, 2, kAny, kAny},
                   });
}

// .id3/.ik3: navigation along the record order; a key search that finds nothing is an error.
TEST(FlatFileNavigation, Id3FollowsTheRecordOrder) {
  run(Format::Old, {
                       {Op::GoTop, 0, true, 1, 0, kAny},
                       {Op::Skip, 1, true, 0, 1, -1},
                       {Op::Skip, 2, true, 0, 3, 1},
                       {Op::Skip, 1, true, 0, -1, 2},
                       {Op::Skip, 1, false, 2, kAny, 3},  // past the last record
                       {Op::Skip, 1, false, 2, kAny, 3},
                       {Op::Skip, -1, true, 0, -1, 2},  // from after the last, onto it
                       {Op::Skip, -3, true, 0, 1, -1},
                       {Op::Skip, -1, false, 1, 0, kAny},  // before the first record
                       {Op::Skip, -1, false, 1, 0, kAny},
                       {Op::Seek, 9, false, 2, kAny, 3},  // past the next id
                       {Op::Seek, 1, true, 0, 2, 0},
                       {Op::Goto, 3, true, 0, 2, 0},  // a search only: the position stays
                       {Op::Skip, 0, true, 0, 2, 0},
                       {Op::Delete, 1, true, 0, 2, 0},  // the removed record's links lead on
                       {Op::Skip, 1, true, 0, 3, 0},
                       {Op::Goto, 1, false, 3, kAny, kAny},
                       {Op::Seek, 1, false, 3, kAny, kAny},
                       {Op::Seek, 0, true, 0, 2, -1},
                       {Op::Seek, -1, false, 1, 0, kAny},  // no id, from a record that is not the last
                       {Op::Seek, 3, true, 0, -1, 2},
                       {Op::Seek, -1, false, 2, kAny, 3},  // no id, from the last record
                   });
}

// A table of mixed records (short, long, compressible, noise), edited at random, then closed and reopened,
// reads back whole in both formats and walks every record once.
TEST(FlatFileTables, WrittenClosedAndReopenedReadBackWhole) {
  for (Format format : {Format::Old, Format::Two}) {
    TableFolder folder;
    std::map<long, std::string> model;
    std::mt19937 gen(11);
    {
      auto store = open(format, folder.dir());
      for (int i = 0; i < 400; ++i) {
        const unsigned pick = gen() % 10;
        const size_t length = gen() % 5 == 0 ? 5000 + gen() % 30000 : 1 + gen() % 700;
        const std::string bytes = recordBytes(length, gen(), gen() % 2 == 0);
        if (pick < 6 || model.empty()) {
          const long id = append(*store, bytes);
          ASSERT_GE(id, 0) << formatName(format);
          model[id] = bytes;
        } else {
          auto it = model.begin();
          std::advance(it, gen() % model.size());
          if (pick < 8) {
            ASSERT_TRUE(write(*store, it->first, bytes)) << formatName(format);
            it->second = bytes;
          } else {
            ASSERT_TRUE(store->Delete(it->first)) << formatName(format);
            model.erase(it);
          }
        }
      }
      EXPECT_TRUE(store->Flush());
    }
    auto store = open(format, folder.dir());
    ASSERT_FALSE(store->IsError()) << formatName(format);
    EXPECT_EQ(store->GetCount(), static_cast<long>(model.size())) << formatName(format);
    EXPECT_TRUE(readAll(*store) == model) << formatName(format);
    for (const auto& [id, bytes] : model) EXPECT_EQ(read(*store, id), bytes) << formatName(format) << " " << id;
  }
}

// The factories choose the format; the store is deleted through its base.
TEST(FlatFileTables, FactoriesMakeEachFormat) {
  TableFolder folder;
  { append(*open(Format::Old, folder.dir(), "Producers"), "p"); }
  { append(*open(Format::Two, folder.dir(), "Producers"), "q"); }
  EXPECT_TRUE(std::filesystem::exists(folder.file("Producers.id3")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("Producers.ik3")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("Producers.db")));
  EXPECT_EQ(read(*open(Format::Old, folder.dir(), "Producers"), 0), "p");
  EXPECT_EQ(read(*open(Format::Two, folder.dir(), "Producers"), 0), "q");
}

// Names that would leave the directory are refused, and nothing is made outside it.
TEST(FlatFileTables, DbTableNamesArePlainNames) {
  TableFolder folder;
  std::filesystem::create_directory(folder.file("data"));
  const std::string dir = folder.file("data") + "/";
  for (const char* bad : {"", "..", "..\\Clients", "../Clients", "sub/Clients", "a..b", "C:Clients"}) {
    auto store = open(Format::Two, dir, bad);
    EXPECT_TRUE(store->IsError()) << bad;
    store->GetNewRecordList().RegisterNewRecId(0);
    EXPECT_FALSE(write(*store, 0, "x")) << bad;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("data")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("Clients.db")));
  EXPECT_NE(folder.log().find("not a plain file name"), std::string::npos);
}
