// Text files read once per process: a whole read of a file that has not changed, into a store of the same banks
// and settings, gives what a fresh read gives without reading the file again; a changed file, one written just
// now, a read that shows a message and a store of another shape are read afresh every time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "DiduFixture.h"
#include "DiduStore.h"
#include "Vector.h"

using namespace fixture;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

void Age(const std::string& path, int minutes) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

class ParsedText : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("RAREVED.KWF", Image(TestBank()));
    Age(dir_ / "RAREVED.KWF", 60);
  }
  HDIDU Store(LONG baseDate = 730120) {
    HDIDU s = DIDU_Initialize(nullptr, baseDate, (dir_.path() + "/").c_str());
    Boxes();
    return s;
  }
  // Two policies and two covers with every kind of value: vectors with codes, texts, user ids; the initial
  // values left in some keywords.
  void WriteInput(const std::string& name, double amount) {
    HDIDU s = Store();
    HSCINSTANCE p = SERFIO_OrdinaltoSCInstance(s, kPolicy, 1);
    SERFIO_PutInteger(p, kCount, 9);
    HVector v = VecLLAlloc(0, 1, 0, DIDU_NOVALUE, DIDU_NODATE, 0, 0, 0, 0, 0, 0, 1, "", 0);
    VecSetValD(v, 730120, 12.5, 16);
    VecSetValD(v, 730485, 13.5, 5);
    SERFIO_PutVector(p, kSched, v);
    HSCINSTANCE q = SERFIO_NewSCInstance(s, kPolicy);
    DIDU_UserIDSet(q, 42);
    SERFIO_PutString(q, kName, "second policy");
    for (LONG uid : {5, 6}) {
      HSCINSTANCE c = SERFIO_NewSCInstance(s, kCover);
      DIDU_UserIDSet(c, uid);
      SERFIO_PutInteger(c, kMode, 4);
      SERFIO_PutRealNum(c, kAmount, amount * uid);
      SERFIO_PutString(c, kNote, uid == 5 ? "n" : "");
    }
    DIDU_CreateDIDUFile(s, (dir_ / name).c_str(), 3);
    VecDestroy(v);
    DIDU_Terminate(s);
    Age(dir_ / name, 60);
  }
  // The whole store in the numbered form.
  std::string Dump(HDIDU s) {
    DIDU_CreateDIDUFile(s, (dir_ / "dump.SRF").c_str(), 0);
    return dir_.ReadText("dump.SRF");
  }
  Folder dir_;
};

TEST_F(ParsedText, ASecondReadGetsWhatAFreshReadGets) {
  WriteInput("in.SRF", 100.0);
  const std::string path = dir_ / "in.SRF";
  HDIDU a = Store();
  HSCINSTANCE lastA = DIDU_ReadDIDUFile(a, path.c_str());
  const std::string fresh = Dump(a);
  ASSERT_NE(fresh.find("BEGIN 2 6"), std::string::npos);
  DIDU_Terminate(a);  // what the next store gets is its own
  for (int i = 0; i < 2; ++i) {
    HDIDU b = Store();
    HSCINSTANCE last = DIDU_ReadDIDUFile(b, path.c_str());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Dump(b), fresh) << i;
    ASSERT_NE(lastA, nullptr);
    EXPECT_EQ(last, SERFIO_OrdinaltoSCInstance(b, kCover, 2));
    EXPECT_EQ(DIDU_UserIDGet(last), 6);
    // Initial values made on first read, texts and vectors are the store's own to change.
    HSCINSTANCE p = SERFIO_OrdinaltoSCInstance(b, kPolicy, 1);
    EXPECT_EQ(VecGetValD(SERFIO_GetVector(p, kLazy), 730120), 3.0);
    double value = 0;
    INT code = 0;
    VecGetValCodeP(SERFIO_GetVector(p, kSched), 730485, 1, 0, &value, &code);
    EXPECT_EQ(value, 13.5);
    EXPECT_EQ(code, 5);
    VecSetValD(SERFIO_GetVector(p, kSched), 730485, -1.0, 1);
    SERFIO_PutString(SERFIO_OrdinaltoSCInstance(b, kPolicy, 2), kName, "changed");
    DIDU_Terminate(b);
  }
  // While the file keeps its size and time the kept copy stands for it: the file is not read again.
  const auto time = fs::last_write_time(path);
  const auto size = fs::file_size(path);
  WriteInput("in.SRF", 120.0);  // amounts of the same lengths
  ASSERT_EQ(fs::file_size(path), size);
  fs::last_write_time(path, time);
  HDIDU c = Store();
  DIDU_ReadDIDUFile(c, path.c_str());
  EXPECT_EQ(Dump(c), fresh);
  DIDU_Terminate(c);
}

TEST_F(ParsedText, AChangedFileIsReadAgain) {
  WriteInput("in.SRF", 100.0);
  const std::string path = dir_ / "in.SRF";
  HDIDU a = Store();
  DIDU_ReadDIDUFile(a, path.c_str());
  double r = 0;
  EXPECT_EQ(*SERFIO_GetRealNum(SERFIO_OrdinaltoSCInstance(a, kCover, 1), kAmount, &r), 500.0);
  // Another size.
  WriteInput("in.SRF", 1000.0);
  HDIDU b = Store();
  DIDU_ReadDIDUFile(b, path.c_str());
  EXPECT_EQ(*SERFIO_GetRealNum(SERFIO_OrdinaltoSCInstance(b, kCover, 1), kAmount, &r), 5000.0);
  // The same size, another time.
  const auto size = fs::file_size(path);
  WriteInput("in.SRF", 1200.0);
  ASSERT_EQ(fs::file_size(path), size);
  Age(path, 30);
  HDIDU c = Store();
  DIDU_ReadDIDUFile(c, path.c_str());
  EXPECT_EQ(*SERFIO_GetRealNum(SERFIO_OrdinaltoSCInstance(c, kCover, 1), kAmount, &r), 6000.0);
  // Gone: nothing read, as a fresh read.
  fs::remove(path);
  HDIDU d = Store();
  EXPECT_EQ(DIDU_ReadDIDUFile(d, path.c_str()), nullptr);
  EXPECT_EQ(SERFPEEK_NumSubClasses(d, kCover), 0);
  EXPECT_EQ(Boxes(), (Texts{path, "Open File"}));
  for (HDIDU s : {a, b, c, d}) DIDU_Terminate(s);
}

// A file written just now may be written again without a new time: it is not kept.
TEST_F(ParsedText, AFileWrittenJustNowIsReadEveryTime) {
  const std::string path = dir_ / "in.SRF";
  dir_.WriteText("in.SRF", "BEGIN Policy\n  Count = 11\nEND Policy\n");
  HDIDU a = Store();
  DIDU_ReadDIDUFile(a, path.c_str());
  const auto time = fs::last_write_time(path);
  dir_.WriteText("in.SRF", "BEGIN Policy\n  Count = 22\nEND Policy\n");
  fs::last_write_time(path, time);
  HDIDU b = Store();
  DIDU_ReadDIDUFile(b, path.c_str());
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(a, kPolicy, 1), kCount), 11);
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(b, kPolicy, 1), kCount), 22);
  for (HDIDU s : {a, b}) DIDU_Terminate(s);
}

int g_procCalls = 0;
void CountCalls(HDIDU, HSCINSTANCE, INT, INT, LPVOID) { ++g_procCalls; }

// What a read says, a subclass procedure and the store's own settings are part of every read.
TEST_F(ParsedText, MessagesProceduresAndTheStoresSettingsHoldOnEveryRead) {
  const std::string path = dir_ / "in.SRF";
  dir_.WriteText("in.SRF", "BEGIN Policy\n  Count = 3\n  Unknown = 1\nEND Policy\n");
  Age(path, 60);
  for (int i = 0; i < 2; ++i) {
    HDIDU s = Store();
    DIDU_ReadDIDUFile(s, path.c_str());
    EXPECT_EQ(Boxes(), (Texts{"Read illegal keyword Unknown in SC = 1, line = 3"})) << i;
    EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(s, kPolicy, 1), kCount), 3);
    DIDU_Terminate(s);
  }
  dir_.WriteText("in.SRF", "BEGIN Policy\n  Count = 4\nEND Policy\n");
  Age(path, 50);
  for (bool procedure : {false, true, true}) {
    HDIDU s = Store();
    if (procedure) SERFIO_SetUserProc(s, kPolicy, &CountCalls);
    g_procCalls = 0;
    DIDU_ReadDIDUFile(s, path.c_str());
    EXPECT_EQ(g_procCalls > 0, procedure);
    EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(s, kPolicy, 1), kCount), 4);
    DIDU_Terminate(s);
  }
  // Initial vectors are dated by the store's base date and sized by its forced length.
  for (LONG base : {730120, 730500, 730500}) {
    HDIDU s = Store(base);
    DIDU_ReadDIDUFile(s, path.c_str());
    EXPECT_EQ(VecGetBaseDate(SERFIO_GetVector(SERFIO_OrdinaltoSCInstance(s, kPolicy, 1), kPrem)), base);
    DIDU_Terminate(s);
  }
  for (WORD length : {0, 12, 12}) {
    HDIDU s = Store();
    SERFUTIL_ForceVecToArray(s, 1, length);
    DIDU_ReadDIDUFile(s, path.c_str());
    EXPECT_EQ(VecLLGetPhyCountUsed(SERFIO_GetVector(SERFIO_OrdinaltoSCInstance(s, kPolicy, 1), kPrem)),
              length ? length : 1);
    DIDU_Terminate(s);
  }
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
