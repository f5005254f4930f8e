#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DFlatFileFactory.h"
#include "DFlatfileRecSet.h"
#include "DMemRecSet.h"
#include "DSession.h"
#include "Log.h"
#include "RecordFixtures.h"
#include "TJulian.h"

namespace {

// The database's tables: clients {number, name, birth date, premium}; the same table one field longer; a
// table of numbers only.
const char* kTables =
    "#define CLIENT\n#define NUM 1 INTEGER\n#define NAME 2 STRING\n#define BORN 3 DATE\n"
    "#define PREM 4 CURRENCY\n#end\n"
    "#define CLIENTX\n#define NUM 1 INTEGER\n#define NAME 2 STRING\n#define BORN 3 DATE\n"
    "#define PREM 4 CURRENCY\n#define NOTE 5 STRING\n#end\n"
    "#define NUMBERS\n#define NUM 1 INTEGER\n#end\n";

// Each flat-file format in turn.
struct Format {
  const char* name;
  std::function<DFlatFileFactory*()> make;
  bool sharedOpen;  // a second store may open the table while one has it open
};
const Format kFormats[] = {
    {"db", [] { return new DFlatFileFactory2; }, true},
    {"id3", [] { return new DFlatFileFactoryOld; }, false},
};

class Session : public RecordTest {
 protected:
  Session() {
    dir.Write("TABLES.CTL", kTables);
    LoadSymDataBase("TABLES.CTL");
    CLog::Init((dir.Path() + "/log.txt").c_str());
  }
  std::unique_ptr<DFlatfileSession> Open(const Format& f) {
    return std::make_unique<DFlatfileSession>(dir.Path().c_str(), f.make());
  }
  static std::vector<long> Ids(DRecSet& s) {
    std::vector<long> ids;
    s.Rewind();
    while (s.Skip(1)) ids.push_back(s.GetIndex());
    return ids;
  }
  static void Add(DRecSet& s, int number) {
    ASSERT_TRUE(s.Append());
    s.PokeInt(1, number);
    ASSERT_TRUE(s.Flush());
  }
};

}  // namespace

TEST_F(Session, MemorySessionGivesInMemorySets) {
  DMemSession session;
  EXPECT_EQ(session.GetPath(), ".");
  DRecSet* set = session.OpenTable("CLIENT", nullptr);
  ASSERT_NE(dynamic_cast<DMemRecSet*>(set), nullptr);
  EXPECT_EQ(set->GetUsageCount(), 1);
  EXPECT_EQ(set->GetFieldCount(), 4);
  Add(*set, 3);
  EXPECT_EQ(set->GetRecordCount(), 1);

  DFlatfileSession flat(dir.Path().c_str(), new DFlatFileFactory2);
  EXPECT_FALSE(flat.FileFlush(set));
  EXPECT_TRUE(session.CloseTable(set));
  EXPECT_FALSE(session.CloseTable(nullptr));
}

// A table written, closed and reopened reads back whole, in both formats.
TEST_F(Session, TableReadsBackWholeAfterReopening) {
  for (const Format& f : kFormats) {
    {
      auto session = Open(f);
      DRecSet* set = session->OpenTable("CLIENT", nullptr);
      for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(set->Append());
        set->PokeInt(1, i);
        set->PokeString(2, ("Client " + std::to_string(i)).c_str());
        set->PokeJulian(3, TJulian(720000 + i));
        set->PokeDouble(4, i * 10.25);
        ASSERT_TRUE(set->Flush()) << f.name << " " << i;
      }
      ASSERT_TRUE(set->Goto(7));
      ASSERT_TRUE(set->Delete());
      session->CloseTable(set);
    }
    auto session = Open(f);
    DRecSet* set = session->OpenTable("CLIENT", nullptr);
    EXPECT_EQ(set->GetRecordCount(), 299) << f.name;
    int expect = 0;
    set->Rewind();
    while (set->Skip(1)) {
      if (expect == 7) ++expect;
      EXPECT_EQ(set->GetIndex(), expect) << f.name;
      EXPECT_EQ(set->PeekInt(1), expect);
      EXPECT_EQ(set->PeekString(2), "Client " + std::to_string(expect));
      EXPECT_EQ(static_cast<LONG>(set->PeekJulian(3)), 720000 + expect);
      EXPECT_EQ(set->PeekDouble(4), expect * 10.25);
      ++expect;
    }
    EXPECT_EQ(expect, 300) << f.name;
    session->CloseTable(set);
  }
}

TEST_F(Session, FirstRecordCountsOnceBeforeAndAfterItsFlush) {
  for (const Format& f : kFormats) {
    auto session = Open(f);
    DRecSet* set = session->OpenTable("NUMBERS", nullptr);
    EXPECT_EQ(set->GetRecordCount(), 0) << f.name;
    ASSERT_TRUE(set->Append());
    EXPECT_EQ(set->GetIndex(), 0) << f.name;
    EXPECT_EQ(set->GetRecordCount(), 1) << f.name;
    ASSERT_TRUE(set->Flush());
    EXPECT_EQ(set->GetRecordCount(), 1) << f.name;
    EXPECT_TRUE(set->Valid());
    session->CloseTable(set);
  }
}

// Appended ids live as new ids until flushed: they count, and vanish with the set when never stored.
TEST_F(Session, NewIdsCountUntilStored) {
  for (const Format& f : kFormats) {
    {
      auto session = Open(f);
      DRecSet* set = session->OpenTable("NUMBERS", nullptr);
      ASSERT_TRUE(set->Append());
      EXPECT_EQ(set->GetIndex(), 0) << f.name;
      EXPECT_EQ(set->GetRecordCount(), 1);
      ASSERT_TRUE(set->Append());
      EXPECT_EQ(set->GetIndex(), 1);
      set->PokeInt(1, 11);
      ASSERT_TRUE(set->Flush());
      EXPECT_FALSE(set->IsNew());
      EXPECT_EQ(set->GetRecordCount(), 2);
      ASSERT_TRUE(set->Goto(0));
      EXPECT_TRUE(set->IsNew()) << f.name;
      EXPECT_EQ(Ids(*set), (std::vector<long>{1})) << f.name;
      session->CloseTable(set);
    }
    auto session = Open(f);
    DRecSet* set = session->OpenTable("NUMBERS", nullptr);
    EXPECT_EQ(set->GetRecordCount(), 1) << f.name;
    EXPECT_EQ(Ids(*set), (std::vector<long>{1})) << f.name;
    session->CloseTable(set);
  }
}

// Delete goes to the record after the deleted one, else to the one before; the last one leaves none.
TEST_F(Session, DeleteGoesToTheNextRecord) {
  for (const Format& f : kFormats) {
    auto session = Open(f);
    DRecSet* set = session->OpenTable("NUMBERS", nullptr);
    for (int n : {10, 11, 12}) Add(*set, n);
    ASSERT_TRUE(set->Goto(1));
    ASSERT_TRUE(set->Delete());
    EXPECT_EQ(set->GetIndex(), 2) << f.name;
    EXPECT_EQ(set->PeekInt(1), 12);
    ASSERT_TRUE(set->Delete());
    EXPECT_EQ(set->GetIndex(), 0) << f.name;
    ASSERT_TRUE(set->Delete());
    EXPECT_FALSE(set->Valid()) << f.name << " " << set->GetIndex() << " " << set->GetState();
    EXPECT_EQ(set->GetRecordCount(), 0) << f.name;
    EXPECT_FALSE(set->Delete());
    session->CloseTable(set);
  }
}

// The count of a copied table says how many images follow: ids not stored yet have none.
TEST_F(Session, CopiedTableCountsTheImagesItHolds) {
  auto session = Open(kFormats[0]);
  DRecSet* set = session->OpenTable("NUMBERS", nullptr);
  Add(*set, 5);
  Add(*set, 6);
  ASSERT_TRUE(set->Append());  // not stored
  EXPECT_EQ(set->GetRecordCount(), 3);
  DBinaryClipBuffer buffer;
  ASSERT_TRUE(set->PutAllInClipBuffer(buffer));
  EXPECT_EQ(BytesOf(buffer), (std::vector<unsigned char>{2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}));
  DMemSession memory;
  DRecSet* copy = memory.OpenTable("NUMBERS", nullptr);
  buffer.Reset();
  ASSERT_TRUE(copy->GetAllFromClipBuffer(buffer));
  EXPECT_EQ(Ids(*copy), (std::vector<long>{0, 1}));
  memory.CloseTable(copy);
  session->CloseTable(set);
}

// A table without symbols has records without fields: their images are empty and are never stored.
TEST_F(Session, UnknownTableStoresNothing) {
  auto session = Open(kFormats[0]);
  DRecSet* set = session->OpenTable("NOSUCH", nullptr);
  EXPECT_EQ(set->GetFieldCount(), 0);
  ASSERT_TRUE(set->Append());
  EXPECT_FALSE(set->Flush());
  EXPECT_EQ(set->GetRecordCount(), 1);  // still only a new id
  session->CloseTable(set);
}

// Names that would leave the session's folder open no store and make no file.
TEST_F(Session, TableNamesArePlainFileNames) {
  std::filesystem::create_directory(dir.Path() + "/data");
  DFlatfileSession session((dir.Path() + "/data").c_str(), new DFlatFileFactory2);
  for (const char* name : {"../CLIENT", "..\\CLIENT", "sub/CLIENT", "C:CLIENT", ".."}) {
    DRecSet* set = session.OpenTable(name, nullptr);
    EXPECT_EQ(static_cast<DFlatfileRecSet*>(set)->GetStore(), nullptr) << name;
    EXPECT_FALSE(set->Append() && set->Flush()) << name;
    session.CloseTable(set);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path() + "/data"));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().extension().string().find(".db"), std::string::npos) << entry.path();
}

// FileFlush writes the table while it stays open.
TEST_F(Session, FileFlushWritesWithoutClosing) {
  for (const Format& f : kFormats) {
    auto session = Open(f);
    DRecSet* set = session->OpenTable("NUMBERS", nullptr);
    Add(*set, 5);
    Add(*set, 6);
    ASSERT_TRUE(session->FileFlush(set)) << f.name;
    if (f.sharedOpen) {
      auto other = Open(f);
      DRecSet* seen = other->OpenTable("NUMBERS", nullptr);
      EXPECT_EQ(Ids(*seen), (std::vector<long>{0, 1})) << f.name;
      other->CloseTable(seen);
    }
    Add(*set, 7);
    EXPECT_EQ(Ids(*set), (std::vector<long>{0, 1, 2})) << f.name;
    session->CloseTable(set);
  }
}

// A stored image that is not one of the set's table does not load; the set is then off a record and Flush
// does not write over the stored record.
TEST_F(Session, ImageOfAnotherLayoutIsNotLoadedNorOverwritten) {
  for (const Format& f : kFormats) {
    {
      auto session = Open(f);
      DRecSet* set = session->OpenTable("CLIENT", nullptr);
      set->Append();
      set->PokeInt(1, 41);
      set->PokeString(2, "Ann");
      ASSERT_TRUE(set->Flush());
      session->CloseTable(set);
    }
    {
      auto session = Open(f);
      DRecSet* longer = new DFlatfileRecSet(LoadSymTable("CLIENTX"), nullptr, session->GetFactory(),
                                            dir.Path().c_str(), "CLIENT");
      EXPECT_FALSE(longer->Goto(0)) << f.name;
      EXPECT_EQ(longer->GetState(), DRecSet::StateNone);
      longer->PokeInt(1, 99);
      EXPECT_FALSE(longer->Flush());
      delete longer;
    }
    auto session = Open(f);
    DRecSet* set = session->OpenTable("CLIENT", nullptr);
    ASSERT_TRUE(set->Goto(0)) << f.name;
    EXPECT_EQ(set->PeekInt(1), 41);
    EXPECT_EQ(set->PeekString(2), "Ann");
    session->CloseTable(set);
    std::filesystem::remove(dir.Path() + "/CLIENT.db");
    std::filesystem::remove(dir.Path() + "/CLIENT.id3");
    std::filesystem::remove(dir.Path() + "/CLIENT.ik3");
  }
  EXPECT_NE(Read("log.txt").find("Record 0 of table CLIENT is not an image of its table"), std::string::npos);
}
