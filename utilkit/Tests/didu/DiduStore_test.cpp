/*
 * Tests a store in memory: how it finds its first bank, how typed values are read and written, how
 * instances are numbered, and what its error list and access procedure report. SERFIO calls work
 * on a given instance, while SERFPEEK and SERFPOKE work on the active instance of the keyword's
 * subclass, so DIDU_ModifyingExistingSubClass has to come first. Positions count from 1, and 0
 * means that none is active. The fixture's store begins with one policy instance and no cover, and
 * the message texts are checked as part of the behaviour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Dates.h"
#include "DiduFixture.h"
#include "DiduStore.h"
#include "Vector.h"
#include "win32/testsupport.h"

using namespace fixture;
using Texts = std::vector<std::string>;

namespace {

class Store : public StoreTest {};

TEST(StoreCreation, EmptyPathLoadsTheDefaultBankFromTheCurrentFolder) {
  Folder dir;
  dir.Write("RAREVED.KWF", Image(TestBank()));
  HDIDU s = nullptr;
  {
    // The current folder belongs to the whole process, so the inner block limits the change to the
    // one call that depends on it.
    pln::test::ScopedCurrentFolder here(dir.path());
    ASSERT_TRUE(here.Ok());
    s = DIDU_Initialize(nullptr, 730120, "");
  }
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kwFolder, "");
  EXPECT_EQ(s->banks.size(), 1u);
  EXPECT_EQ(s->currentBank, 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(s, kPolicy), 1);
  EXPECT_TRUE(Boxes().empty());
  DIDU_Terminate(s);
}

TEST(StoreCreation, AbsoluteFolderKeepsTheFolder) {
  Folder dir;
  dir.Write("RAREVED.KWF", Image(TestBank()));
  dir.Write("SECOND.KWF", Image(TestBank(10)));
  // The path ends in a slash and names a folder: the default bank is loaded from it, and it is
  // kept for later relative names.
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir.path() + "/").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kwFolder, dir.path() + "/");
  DIDU_LoadKeywordFile(s, "SECOND.KWF", 0);  // relative to the keyword folder
  EXPECT_EQ(s->banks.size(), 2u);
  // Base 10 gives the second bank subclasses from 11 on, so 12 is found in bank 2. Loading it
  // leaves bank 1 current.
  EXPECT_EQ(SERFDISK_SubClassToKWBank(s, 12), 2);
  EXPECT_EQ(s->currentBank, 1);
  DIDU_Terminate(s);
}

TEST_F(Store, InitialInstancesHoldTheDefaults) {
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kCover), 0);
  HSCINSTANCE p = At(kPolicy, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(SERFIO_GetInteger(p, kCount), 7);
  double r;
  EXPECT_EQ(*SERFIO_GetRealNum(p, kRate, &r), 2.5);
  EXPECT_EQ(SERFIO_GetJulian(p, kStart), 730120);
  EXPECT_EQ(SERFIO_GetLongInt(p, kBig), 100000);
  HVector out = nullptr;
  // The call returns 1 while a keyword has no vector and 0 once it has one. Asking does not create
  // it.
  EXPECT_EQ(SERFUTIL_NilVector(p, kPrem, &out), 0);  // options 1 and 2 make their vector at once
  EXPECT_NE(out, nullptr);
  EXPECT_EQ(SERFUTIL_NilVector(p, kSched, &out), 1);  // options 3 and 4 on first read
  EXPECT_EQ(SERFUTIL_NilVector(p, kLazy, &out), 1);
  EXPECT_TRUE(Boxes().empty());
}

// Store-level reads and writes go to the active instance of the keyword's subclass.
TEST_F(Store, PeekAndPokeEveryDatatype) {
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 1);
  SERFPOKE_Integer(store_, kCount, 70000);
  // 70000 - 65536 = 4464.
  EXPECT_EQ(SERFPEEK_Integer(store_, kCount), 4464);  // low 16 bits
  SERFPOKE_Integer(store_, kCount, -3);
  EXPECT_EQ(SERFPEEK_Integer(store_, kCount), -3);
  SERFPOKE_LongInt(store_, kBig, -2000000000);
  EXPECT_EQ(SERFPEEK_LongInt(store_, kBig), -2000000000);
  SERFPOKE_Julian(store_, kStart, 731000);
  EXPECT_EQ(SERFPEEK_Julian(store_, kStart), 731000);
  SERFPOKE_RealNum(store_, kRate, -1.25);
  double r = 9;
  EXPECT_EQ(*SERFPEEK_RealNum(store_, kRate, &r), -1.25);
  SERFPOKE_BoolType(store_, kFlag, 0x10002);
  // 0x10002 is 65538, whose low 16 bits are 2. The value is kept as 2 and not turned into 1.
  EXPECT_EQ(SERFPEEK_BoolType(store_, kFlag), 2);
  SERFPOKE_String(store_, kName, "hello");
  EXPECT_STREQ(SERFPEEK_String(store_, kName), "hello");
  SERFPOKE_String(store_, kName, nullptr);
  // Writing null empties the text; it does not leave "hello" in place.
  EXPECT_STREQ(SERFPEEK_String(store_, kName), "");
  HVector mine = VecCreate(2, 0, 0);
  SERFPOKE_Vector(store_, kPrem, mine);  // the owned default vector is destroyed, mine is not owned
  EXPECT_EQ(SERFPEEK_Vector(store_, kPrem), mine);
  EXPECT_EQ(SERFPEEK_ActiveSubClass(store_, kPolicy), 1);
  EXPECT_TRUE(Boxes().empty());
  SERFPOKE_RemoveSubClass(store_, kPolicy);  // disposes the instance; mine stays the caller's
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 0);
  // The vector still answers after its instance is gone, so disposing did not free it and the test
  // has to.
  EXPECT_EQ(VecLLGetVectorType(mine), 0);
  VecDestroy(mine);
}

TEST_F(Store, WrongDatatypeGivesTheFamilyMessageAndFailureValue) {
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 1);
  // The 9 makes sure that the 0.0 expected below was written by the failing read.
  double r = 9;
  EXPECT_EQ(SERFPEEK_Integer(store_, kRate), 0);
  EXPECT_EQ(SERFPEEK_LongInt(store_, kRate), 0);
  EXPECT_EQ(SERFPEEK_Julian(store_, kRate), DIDU_NODATE);
  EXPECT_EQ(*SERFPEEK_RealNum(store_, kCount, &r), 0.0);
  EXPECT_EQ(SERFPEEK_BoolType(store_, kCount), 0);
  EXPECT_EQ(SERFPEEK_String(store_, kCount), nullptr);
  EXPECT_EQ(SERFPEEK_Vector(store_, kCount), nullptr);
  // The three whole-number reads of 102 give the first wording and the four other reads the
  // second. The texts are compared literally and in call order.
  Texts expected = {"Data type mismatch, KW = 102", "Data type mismatch, KW = 102", "Data type mismatch, KW = 102",
                    "Date type mismatch, KW = 101", "Date type mismatch, KW = 101", "Date type mismatch, KW = 101",
                    "Date type mismatch, KW = 101"};
  EXPECT_EQ(Boxes(), expected);
  SERFPOKE_Integer(store_, kRate, 1);
  SERFPOKE_String(store_, kCount, "x");
  EXPECT_EQ(Boxes(), (Texts{"Date type mismatch, KW = 102", "Date type mismatch, KW = 101"}));
  // The refused text write left the default 7 in the slot.
  EXPECT_EQ(SERFPEEK_Integer(store_, kCount), 7);
}

TEST_F(Store, NoActiveInstanceMeansNoData) {
  // A new store has an instance at position 1 but none active, so store-level access finds no data
  // until one is activated.
  EXPECT_EQ(SERFPEEK_Integer(store_, kCount), 0);
  EXPECT_EQ(Boxes(), (Texts{": missing instance and DIDU", "No data available, KW = 101"}));
  SERFPOKE_Integer(store_, kCount, 5);
  EXPECT_EQ(Boxes(), (Texts{": missing instance and DIDU", "No loc available, KW = 101"}));
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 1);
  EXPECT_EQ(SERFPEEK_Integer(store_, 100), 0);
  EXPECT_EQ(Boxes(), (Texts{"Invalid KW", ": missing instance and DIDU", "No data available, KW = 100"}));
  EXPECT_EQ(SERFUTIL_LocateKW(At(kPolicy, 1), 100, nullptr, 1, nullptr), 0);
  EXPECT_EQ(Boxes(), (Texts{"Invalid KW", " bad KW KW = 100, SC = 1 # = 1"}));
}

TEST_F(Store, PeekVectorMakesTheDefaultOnDemand) {
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 1);
  HVector v = SERFPEEK_Vector(store_, kSched);
  ASSERT_NE(v, nullptr);
  // The first read made the vector and kept it; a second read gives the same handle, not another
  // copy.
  EXPECT_EQ(SERFPEEK_Vector(store_, kSched), v);
  EXPECT_EQ(VecGetValD(v, 730120), 0.0);
  HVector lazy = SERFPEEK_Vector(store_, kLazy);
  EXPECT_EQ(VecGetValD(lazy, 700000), 3.0);  // constant kind: holds before its element
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Store, DisposingCloseTheGapAndMovesTheActivePosition) {
  for (int i = 0; i < 2; ++i) SERFIO_NewSCInstance(store_, kPolicy);
  // The three instances get ids 10, 20 and 30, so they can be told apart after their positions
  // change.
  for (int p = 1; p <= 3; ++p) DIDU_UserIDSet(At(kPolicy, p), 10 * p);
  HSCINSTANCE third = At(kPolicy, 3);
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 3);
  // Positions 2 and 3 become 1 and 2. The active position drops from 3 to 2 and so still means the
  // same instance.
  DIDU_DisposeInstance(store_, kPolicy, 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 2);
  EXPECT_EQ(DIDU_OrdinaltoUserId(store_, kPolicy, 1), 20);
  EXPECT_EQ(DIDU_OrdinaltoUserId(store_, kPolicy, 2), 30);
  EXPECT_EQ(SERFIO_SCInstancetoOrdinal(third), 2);
  EXPECT_EQ(SERFPEEK_ActiveSubClass(store_, kPolicy), 2);
  // Going straight from active position 2 to 1 would show the warning for an earlier position, so
  // the subclass is deactivated first.
  DIDU_DeActivateSubClass(store_, kPolicy);
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 1);
  // Here the active instance itself goes: no neighbour takes its place, the active position
  // becomes 0 and a message is shown.
  DIDU_DisposeInstance(store_, kPolicy, 1);
  EXPECT_EQ(SERFPEEK_ActiveSubClass(store_, kPolicy), 0);
  EXPECT_EQ(Boxes(), (Texts{"Invalid position"}));
  DIDU_DisposeInstance(store_, kPolicy, 4);
  DIDU_DisposeInstance(store_, 40, 1);
  EXPECT_EQ(Boxes(), (Texts{"Invalid Pos; SC = 1, Pos = 4", "SC not in KW Bank; SC = 40"}));
}

TEST_F(Store, ActivatingAnEarlierPositionWarns) {
  for (int i = 0; i < 3; ++i) SERFIO_NewSCInstance(store_, kPolicy);
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 3);
  // Moving back from 3 to 1 warns but is carried out; moving forward from 1 to 4 below is silent.
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 1);
  EXPECT_EQ(Boxes(), (Texts{"DIDU_ModifyExistingSubClass : SubClass 1 Pos 3 still active; reset to Pos 1"}));
  EXPECT_EQ(SERFPEEK_ActiveSubClass(store_, kPolicy), 1);
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 4);
  EXPECT_TRUE(Boxes().empty());
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 5);
  EXPECT_EQ(Boxes(), (Texts{"Invalid SC Instance, SCNum = 1, Position = 5", "Invalid KW subclass"}));
  DIDU_DeActivateSubClass(store_, kPolicy);
  DIDU_DeActivateSubClass(store_, kPolicy);
  EXPECT_EQ(Boxes(), (Texts{"SubClass 1 already deactivated"}));
  // This call creates the instance and makes it active in one step, unlike SERFIO_NewSCInstance,
  // which only adds it.
  DIDU_AddNewSubClass(store_, kCover);
  EXPECT_EQ(SERFPEEK_ActiveSubClass(store_, kCover), 1);
  DIDU_AddNewSubClass(store_, 77);
  EXPECT_EQ(Boxes(), (Texts{"No KWB for SubClassId"}));
}

TEST_F(Store, InstanceTableGrowsBySixAndStopsAt255) {
  // Entries are indexed from 0 within a bank; its base is 0, so subclass n sits at n - 1.
  SubClassEntry& e = store_->banks[0]->entries[kCover - 1];
  for (int i = 0; i < 7; ++i) ASSERT_NE(SERFIO_NewSCInstance(store_, kCover), nullptr);
  EXPECT_EQ(e.capacity, 12);
  for (int i = 7; i < 255; ++i) ASSERT_NE(SERFIO_NewSCInstance(store_, kCover), nullptr);
  // Steps of six reach 252, and the next one is held at 255 instead of 258.
  EXPECT_EQ(e.capacity, 255);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(SERFIO_NewSCInstance(store_, kCover), nullptr);
  EXPECT_EQ(Boxes(), (Texts{"Too many instances: SC = 2 holds 255"}));
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kCover), 255);
  DIDU_ModifyingExistingSubClass(store_, kCover, 255);
  EXPECT_EQ(SERFPEEK_ActiveSubClass(store_, kCover), 255);
}

TEST_F(Store, ErrorListKeepsDatesWithTheirSignAndTheNoDateMark) {
  LONG base = 730120;  // 1 January 2000
  // Dates come back as the start of their year. 1 June 1998 lies about 1.6 years before the base
  // and must round down to 1 January 1998; rounding toward zero would give 1 January 1999.
  struct Row {
    LONG written, read;
  } rows[] = {
      {DateToJulian(1, 1, 2003), DateToJulian(1, 1, 2003)},
      {DateToJulian(1, 1, 1997), DateToJulian(1, 1, 1997)},
      {DateToJulian(1, 6, 1998), DateToJulian(1, 1, 1998)},  // in the year that starts 1 January 1998
      {DateToJulian(1, 6, 2001), DateToJulian(1, 1, 2001)},
      {DIDU_NODATE, DIDU_NODATE},
      {base, base},
  };
  int code = 1;
  for (const Row& r : rows) {
    DIDU_AddToErrorList(store_, code, r.written, code * 1.5, -(code + 1));
    ++code;
  }
  EXPECT_EQ(DIDU_ErrorListCount(store_), 6);
  LONG d = 0;
  double a = 0, b = 0;
  EXPECT_EQ(DIDU_ErrorListGetNext(store_, &d, &a, &b), 0);  // the count walked to the end
  // Counting moved the same cursor that reading uses, so a reset is needed between the two.
  DIDU_ErrorListReset(store_);
  code = 1;
  for (const Row& r : rows) {
    EXPECT_EQ(DIDU_ErrorListGetNext(store_, &d, &a, &b), code);
    EXPECT_EQ(d, r.read) << code;
    EXPECT_EQ(b, -(code + 1));
    ++code;
  }
  d = 5;
  EXPECT_EQ(DIDU_ErrorListGetNext(store_, &d, &a, &b), 0);
  // At the end the date is left untouched, unlike CALCERRS_GetNext, which zeroes its outputs.
  EXPECT_EQ(d, 5);
  DIDU_ErrorDestroyList(store_);
  EXPECT_EQ(DIDU_ErrorListCount(store_), 0);
  EXPECT_NE(DIDU_RenderBuffer(store_), nullptr);
}

struct Seen {
  int kw, phase;
  void* value;
};
// The procedure is a plain function without a context argument, so what it hears goes to a global
// that the test clears first.
std::vector<Seen> g_seen;
void Proc(HDIDU, HSCINSTANCE, INT kw, INT phase, LPVOID value) { g_seen.push_back({kw, phase, value}); }

TEST_F(Store, AccessProcedureHearsReadsAndWrites) {
  g_seen.clear();
  SERFIO_SetUserProc(store_, kPolicy, Proc);
  DIDU_ModifyingExistingSubClass(store_, kPolicy, 1);
  HSCINSTANCE p = At(kPolicy, 1);
  SERFPEEK_Integer(store_, kCount);
  SERFPOKE_Integer(store_, kCount, 3);
  SERFPOKE_String(store_, kCount, "no");  // refused, still told
  SERFIO_FreeString(p, SERFIO_GetString(p, kName));  // the text handed over is the store's own
  // One report came from the read, one from the write, one from the refused write and one from
  // SERFIO_GetString; freeing the text reports nothing.
  ASSERT_EQ(g_seen.size(), 4u);
  // The procedure is given the address of the slot inside the instance's data, not of a copy.
  void* countSlot = p->data + p->bank->kwOffsets[kCount - 101];
  EXPECT_EQ(g_seen[0].phase, 0);
  EXPECT_EQ(g_seen[0].value, countSlot);
  EXPECT_EQ(g_seen[1].phase, 1);
  EXPECT_EQ(g_seen[2].phase, 1);
  EXPECT_STREQ(static_cast<char*>(g_seen[3].value), "abc");
  Boxes();
  SERFIO_SetUserProc(store_, kPolicy, nullptr);
}

TEST_F(Store, UserIds) {
  SERFIO_NewSCInstance(store_, kPolicy);
  SERFIO_NewSCInstance(store_, kPolicy);
  DIDU_UserIDSet(At(kPolicy, 2), 44);
  DIDU_UserIDSet(At(kPolicy, 3), 44);
  // Two instances share id 44, and the search returns the one at the lowest position.
  EXPECT_EQ(DIDU_UserIDtoSCInstance(store_, kPolicy, 44), At(kPolicy, 2));
  EXPECT_EQ(DIDU_UserIdtoOrdinal(store_, kPolicy, 44), 2);
  EXPECT_EQ(DIDU_UserIdtoOrdinal(store_, kPolicy, 45), 0);
  EXPECT_EQ(DIDU_UserIDGet(At(kPolicy, 3)), 44);
  // An unknown subclass and a null store both give null without a message, while a bad position
  // below gives 0 with one.
  EXPECT_EQ(DIDU_UserIDtoSCInstance(store_, 99, 44), nullptr);
  EXPECT_EQ(DIDU_UserIDtoSCInstance(nullptr, kPolicy, 44), nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(DIDU_OrdinaltoUserId(store_, kPolicy, 0), 0);
  EXPECT_EQ(DIDU_OrdinaltoUserId(store_, kPolicy, 4), 0);
  EXPECT_EQ(Boxes(), (Texts{"Invalid Position 0", "Invalid Position 4"}));
}

}  // namespace
