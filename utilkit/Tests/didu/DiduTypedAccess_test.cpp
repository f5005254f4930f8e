/*
 * Checks how typed reads and writes of keywords convert between datatypes, what message each
 * refused conversion leaves, and how vector keywords, enumeration texts and value-over-time
 * helpers behave. The fixture supplies a store with a policy and a cover instance. The large
 * tables run each row on a fresh instance: prepare, drain the message list with Boxes(), perform
 * one call, then compare result and messages. Boxes() hands over the messages gathered so far and
 * empties the list, so where it is called decides which calls a comparison covers. The type
 * conversion switch is not tied to a store, so teardown puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Dates.h"
#include "DiduFixture.h"
#include "DiduStore.h"
#include "Vector.h"

using namespace fixture;
using Texts = std::vector<std::string>;

namespace {

// p_ is the policy instance already at position 1 and c_ a cover instance made for each test.
// Tests that dispose of either must not touch that handle afterwards.
class Typed : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    p_ = At(kPolicy, 1);
    c_ = SERFIO_NewSCInstance(store_, kCover);
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a null
    // c_.
    ASSERT_NE(c_, nullptr);
  }
  void TearDown() override {
    // The switch takes no store argument, so ending the store would not reset it. Without this
    // call, strict mode could carry over into the next test and its conversions would be refused.
    SERFIO_SetTypeConversion(0);
    StoreTest::TearDown();
  }
  HSCINSTANCE p_ = nullptr, c_ = nullptr;
};

// The text starts with " : " because these messages carry no routine name in front, unlike those
// from SERFIO_GetString and SERFIO_ConvertFromString, which the tests spell out in full.
std::string Range(int kw) { return " : typeconv range error, KW = " + std::to_string(kw); }
std::string Unsupported(int kw) { return " : unsupported typeconv, KW = " + std::to_string(kw); }

using IntGetter = LONG (*)(HSCINSTANCE, INT);
// These wrappers bring getters with other return types to the IntGetter signature.
// SERFIO_GetLongInt and SERFIO_GetJulian go into the table directly.
LONG GetInteger(HSCINSTANCE i, INT kw) { return SERFIO_GetInteger(i, kw); }
LONG GetBool(HSCINSTANCE i, INT kw) { return SERFIO_GetBoolType(i, kw); }
LONG GetReal(HSCINSTANCE i, INT kw) {
  double d;
  // The cast truncates, so table values must be exact in thousandths: -1.125 gives -1125. The
  // product must also fit a LONG; the largest row, 100000, gives 100000000.
  return LONG(*SERFIO_GetRealNum(i, kw, &d) * 1000);  // thousandths, to share the table
}

// One read: setup prepares the instance, get reads keyword kw, and boxes lists only the messages
// raised by that read, not by setup.
struct GetCase {
  const char* label;
  std::function<void(HSCINSTANCE)> setup;
  int kw;
  IntGetter get;
  LONG expected;
  Texts boxes;
};

// The get matrix: every keyword datatype read by every integer-valued getter.
TEST_F(Typed, GetMatrix) {
  auto real = [](double x) { return [x](HSCINSTANCE i) { SERFIO_PutRealNum(i, kRate, x); }; };
  // Only the pointer is captured, so the argument must outlive the table. The string literals
  // passed here do.
  auto text = [](const char* t) { return [t](HSCINSTANCE i) { SERFIO_PutString(i, kName, t); }; };
  // Leaves the keyword at its initial value, which is where expectations such as 7 for kCount, 1
  // for kFlag, 730120 for kStart and 100000 for kBig come from.
  auto none = [](HSCINSTANCE) {};
  const LONG nodate = DIDU_NODATE;
  // Reading a real as an integer rounds halves upward: 2.5 gives 3 and -2.5 gives -2. Values
  // beyond LONG, such as 3e9, give 0 and a range message, while 2147483647 still passes. A failed
  // julian read gives DIDU_NODATE instead of 0. The text "12a" yields 12 as a real but 0 as an
  // integer, both with a message, and 0 without one as a bool. A bool stored as 2 comes back as 2
  // from its own getter but as 1 through an integer getter.
  std::vector<GetCase> cases = {
      {"int as int", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kCount, -5); }, kCount, GetInteger, -5, {}},
      {"int as long", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kCount, -5); }, kCount, SERFIO_GetLongInt, -5, {}},
      {"int as julian", none, kCount, SERFIO_GetJulian, 7, {}},
      {"int as bool", none, kCount, GetBool, 1, {}},
      {"int as real", none, kCount, GetReal, 7000, {}},
      {"real 2.5 as int", real(2.5), kRate, GetInteger, 3, {}},
      {"real -2.5 as int", real(-2.5), kRate, GetInteger, -2, {}},
      {"real 3e9 as int", real(3e9), kRate, GetInteger, 0, {Range(kRate)}},
      {"real 3e9 as long", real(3e9), kRate, SERFIO_GetLongInt, 0, {Range(kRate)}},
      {"real max as long", real(2147483647.0), kRate, SERFIO_GetLongInt, 2147483647, {}},
      {"real 0.5 as julian", real(0.5), kRate, SERFIO_GetJulian, nodate, {Range(kRate)}},
      {"real day as julian", real(730120.4), kRate, SERFIO_GetJulian, 730120, {}},
      {"real 0 as bool", real(0.0), kRate, GetBool, 0, {}},
      {"real as real", real(-1.125), kRate, GetReal, -1125, {}},
      {"bool as int", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kFlag, 2); }, kFlag, GetInteger, 1, {}},
      {"bool as long", none, kFlag, SERFIO_GetLongInt, 1, {}},
      {"bool as julian", none, kFlag, SERFIO_GetJulian, 1, {}},
      {"bool as bool", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kFlag, 2); }, kFlag, GetBool, 2, {}},
      {"bool as real", none, kFlag, GetReal, 1000, {}},
      {"julian as int", none, kStart, GetInteger, 730120, {}},
      {"julian as long", none, kStart, SERFIO_GetLongInt, 730120, {}},
      {"julian as julian", none, kStart, SERFIO_GetJulian, 730120, {}},
      {"julian as bool", none, kStart, GetBool, 1, {}},
      {"no date as bool", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kStart, DIDU_NODATE); }, kStart, GetBool, 0, {}},
      {"string as int", text("123"), kName, GetInteger, 123, {}},
      {"string as long", text("-40000"), kName, SERFIO_GetLongInt, -40000, {}},
      {"string as julian", text("730121"), kName, SERFIO_GetJulian, 730121, {}},
      {"string as real", text("1.5"), kName, GetReal, 1500, {}},
      {"partial string as real", text("12a"), kName, GetReal, 12000, {Range(kName)}},
      {"partial string as int", text("12a"), kName, GetInteger, 0, {Range(kName)}},
      {"partial string as bool", text("12a"), kName, GetBool, 0, {}},
      {"zero string as bool", text("0"), kName, GetBool, 0, {}},
      {"number string as bool", text("3"), kName, GetBool, 1, {}},
      {"long as int", none, kBig, GetInteger, 100000, {}},
      {"long as long", none, kBig, SERFIO_GetLongInt, 100000, {}},
      {"long as julian", none, kBig, SERFIO_GetJulian, 100000, {}},
      {"long as bool", none, kBig, GetBool, 1, {}},
      {"long as real", none, kBig, GetReal, 100000000, {}},
      {"vector as int", none, kPrem, GetInteger, 10, {}},
      {"vector as long", none, kPrem, SERFIO_GetLongInt, 10, {}},
      {"vector as julian", none, kPrem, SERFIO_GetJulian, 730120, {}},
      {"vector as bool", none, kPrem, GetBool, 1, {}},
      {"vector as real", none, kPrem, GetReal, 10000, {}},
      {"missing vector as bool", none, kSched, GetBool, 0, {}},
      {"missing vector as int", none, kLazy, GetInteger, 3, {}},
  };
  for (const GetCase& c : cases) {
    // A new instance per row keeps one row's writes from changing the initial values that later
    // rows rely on.
    HSCINSTANCE i = SERFIO_NewSCInstance(store_, kPolicy);
    c.setup(i);
    // Drops messages from creating and preparing the instance, so the comparison below sees the
    // read alone.
    Boxes();
    EXPECT_EQ(c.get(i, c.kw), c.expected) << c.label;
    EXPECT_EQ(Boxes(), c.boxes) << c.label;
    SERFIO_DisposeSCInstance(i);
  }
}

TEST_F(Typed, GetBoolOfAVectorKeywordWithoutOneMakesNoVector) {
  HVector v = reinterpret_cast<HVector>(1);
  // The bool read must come first: it answers 0 and leaves the keyword without a vector, so
  // SERFUTIL_NilVector still returns 1. The integer read that follows does create one, after which
  // SERFUTIL_NilVector returns 0.
  EXPECT_EQ(SERFIO_GetBoolType(p_, kSched), 0);
  EXPECT_EQ(SERFUTIL_NilVector(p_, kSched, &v), 1);
  EXPECT_EQ(SERFIO_GetInteger(p_, kSched), 0);
  EXPECT_EQ(SERFUTIL_NilVector(p_, kSched, &v), 0);
  EXPECT_NE(v, nullptr);
}

TEST_F(Typed, StringOfEveryDatatype) {
  struct Case {
    std::function<void()> setup;
    int kw;
    std::string text;
  } cases[] = {
      {[&] { SERFIO_PutRealNum(p_, kRate, 2.5); }, kRate, "2.50"},
      {[&] { SERFIO_PutRealNum(p_, kRate, 0.1); }, kRate, "0.10"},
      {[&] { SERFIO_PutRealNum(p_, kRate, 1.25); }, kRate, "1.250"},
      {[&] { SERFIO_PutRealNum(p_, kRate, 3.14159); }, kRate, "3.141590"},
      {[&] { SERFIO_PutRealNum(p_, kRate, 100); }, kRate, "100.0"},
      {[&] { SERFIO_PutRealNum(p_, kRate, 123.456); }, kRate, "123.456000000000003"},
      {[&] { SERFIO_PutRealNum(p_, kRate, DIDU_NOVALUE); }, kRate, "NA"},
      {[&] { SERFIO_PutBoolType(p_, kFlag, 0); }, kFlag, "N"},
      {[&] { SERFIO_PutBoolType(p_, kFlag, 5); }, kFlag, "Y"},
      {[&] { SERFIO_PutJulian(p_, kStart, DateToJulian(3, 2, 2001)); }, kStart, "02/03/2001"},
      {[&] { SERFIO_PutJulian(p_, kStart, DIDU_NODATE); }, kStart, "NODATE"},
      {[&] { SERFIO_PutJulian(p_, kStart, 0); }, kStart, "NODATE"},
      {[&] { SERFIO_PutInteger(p_, kCount, -12); }, kCount, "-12"},
      {[&] { SERFIO_PutLongInt(p_, kBig, 70000); }, kBig, "70000"},
      {[&] { SERFIO_PutString(p_, kName, "x y"); }, kName, "x y"},
      {[&] { SERFIO_PutInteger(c_, kMode, 4); }, kMode, "Monthly"},
      {[&] { SERFIO_PutInteger(c_, kMode, 3); }, kMode, "3"},
      {[] {}, kNote, ""},
  };
  for (const Case& c : cases) {
    c.setup();
    // kMode and kNote are cover keywords, so they are read from c_; the other rows use the policy
    // instance.
    HSCINSTANCE i = c.kw == kMode || c.kw == kNote ? c_ : p_;
    LPSTR t = SERFIO_GetString(i, c.kw);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(std::string(t), c.text);
    // The text is handed back through the same instance that produced it, once it has been
    // compared.
    SERFIO_FreeString(i, t);
  }
  EXPECT_TRUE(Boxes().empty());
}

// One write: put acts on a fresh instance and boxes lists the messages of that write alone. Where
// a write is refused, expected is the keyword's initial value, for example 7 for kCount.
struct PutCase {
  const char* label;
  std::function<void(HSCINSTANCE)> put;
  int kw;
  LONG expected;  // read back with the keyword's own getter (reals in thousandths)
  Texts boxes;
};

// Reads through the getter matching the keyword's datatype, so no second conversion can disguise
// what the write stored. The default branch also takes in strings and vectors, for which
// SERFIO_GetInteger would convert; PutMatrix therefore skips its value check for kName.
LONG Own(HSCINSTANCE i, int kw) {
  switch (SERFUTIL_KWToDataType(i, kw)) {
    case DIDU_DT_REALNUM: return GetReal(i, kw);
    case DIDU_DT_BOOLTYPE: return SERFIO_GetBoolType(i, kw);
    case DIDU_DT_JULIAN: return SERFIO_GetJulian(i, kw);
    case DIDU_DT_LONGINT: return SERFIO_GetLongInt(i, kw);
    default: return SERFIO_GetInteger(i, kw);
  }
}

// The put matrix for the scalar keywords.
TEST_F(Typed, PutMatrix) {
  // Text that will not convert is reported by the string conversion routine, which names itself
  // and adds the offending value.
  std::string badInt = "SERFIO_ConvertFromString : typeconv range error, KW = 101 - Value = 12a";
  // An integer keyword keeps 16 bits, so 70000 is stored as 70000 - 65536 = 4464 without a
  // message, whereas a real of 1e10 is refused and 7 stays. Writing a real truncates, 2.9 to 2 and
  // -2.9 to -2, unlike the rounding on reads. A bool keyword keeps 7 as it is, but a bool written
  // to a number becomes 1. "y" and "true" set a bool, while "yes" stores 0. Unreadable date text
  // stores DIDU_NODATE silently instead of keeping the old date.
  std::vector<PutCase> cases = {
      {"int into int", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kCount, 70000); }, kCount, 4464, {}},
      {"long into int", [](HSCINSTANCE i) { SERFIO_PutLongInt(i, kCount, 70000); }, kCount, 4464, {}},
      {"julian into int", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kCount, 5); }, kCount, 7, {Unsupported(kCount)}},
      {"real into int", [](HSCINSTANCE i) { SERFIO_PutRealNum(i, kCount, 2.9); }, kCount, 2, {}},
      {"negative real into int", [](HSCINSTANCE i) { SERFIO_PutRealNum(i, kCount, -2.9); }, kCount, -2, {}},
      {"huge real into int", [](HSCINSTANCE i) { SERFIO_PutRealNum(i, kCount, 1e10); }, kCount, 7, {Range(kCount)}},
      {"bool into int", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kCount, 9); }, kCount, 1, {}},
      {"text into int", [](HSCINSTANCE i) { SERFIO_PutString(i, kCount, "-31"); }, kCount, -31, {}},
      {"bad text into int", [](HSCINSTANCE i) { SERFIO_PutString(i, kCount, "12a"); }, kCount, 7, {badInt}},
      {"int into real", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kRate, 4); }, kRate, 4000, {}},
      {"long into real", [](HSCINSTANCE i) { SERFIO_PutLongInt(i, kRate, -4); }, kRate, -4000, {}},
      {"julian into real", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kRate, 5); }, kRate, 2500, {Unsupported(kRate)}},
      {"bool into real", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kRate, 5); }, kRate, 1000, {}},
      {"text into real", [](HSCINSTANCE i) { SERFIO_PutString(i, kRate, "2.75"); }, kRate, 2750, {}},
      {"int into bool", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kFlag, 0); }, kFlag, 0, {}},
      {"real into bool", [](HSCINSTANCE i) { SERFIO_PutRealNum(i, kFlag, 0.5); }, kFlag, 1, {}},
      {"bool into bool", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kFlag, 7); }, kFlag, 7, {}},
      {"julian into bool", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kFlag, 0); }, kFlag, 1, {Unsupported(kFlag)}},
      {"true into bool", [](HSCINSTANCE i) { SERFIO_PutString(i, kFlag, "true"); }, kFlag, 1, {}},
      {"yes into bool", [](HSCINSTANCE i) { SERFIO_PutString(i, kFlag, "yes"); }, kFlag, 0, {}},
      {"y into bool", [](HSCINSTANCE i) { SERFIO_PutString(i, kFlag, "y"); }, kFlag, 1, {}},
      {"int into julian", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kStart, 5); }, kStart, 730120, {Unsupported(kStart)}},
      {"long into julian", [](HSCINSTANCE i) { SERFIO_PutLongInt(i, kStart, 730200); }, kStart, 730200, {}},
      {"real into julian", [](HSCINSTANCE i) { SERFIO_PutRealNum(i, kStart, 5); }, kStart, 730120, {Unsupported(kStart)}},
      {"date text into julian", [](HSCINSTANCE i) { SERFIO_PutString(i, kStart, "02/03/2001"); }, kStart,
       DateToJulian(3, 2, 2001), {}},
      {"bad text into julian", [](HSCINSTANCE i) { SERFIO_PutString(i, kStart, "soon"); }, kStart, DIDU_NODATE, {}},
      {"int into long", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kBig, -9); }, kBig, -9, {}},
      {"julian into long", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kBig, 730000); }, kBig, 730000, {}},
      {"real into long", [](HSCINSTANCE i) { SERFIO_PutRealNum(i, kBig, 3e9); }, kBig, 100000, {Range(kBig)}},
      {"bool into long", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kBig, -3); }, kBig, 1, {}},
      {"text into long", [](HSCINSTANCE i) { SERFIO_PutString(i, kBig, "-2000000000"); }, kBig, -2000000000, {}},
      {"int into string", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kName, 1); }, kName, 0, {Unsupported(kName)}},
  };
  for (const PutCase& c : cases) {
    HSCINSTANCE i = SERFIO_NewSCInstance(store_, kPolicy);
    Boxes();
    c.put(i);
    // Messages are taken before the value is read back, so nothing the read raises can mix with
    // those of the write.
    EXPECT_EQ(Boxes(), c.boxes) << c.label;
    if (c.kw != kName) {
      EXPECT_EQ(Own(i, c.kw), c.expected) << c.label;
    }
    SERFIO_DisposeSCInstance(i);
  }
  // The reverse of the "NA" text for a missing real; lower case is accepted too.
  SERFIO_PutString(p_, kRate, "na");
  double r = 0;
  EXPECT_EQ(*SERFIO_GetRealNum(p_, kRate, &r), DIDU_NOVALUE);
  SERFIO_PutString(c_, kMode, "monthly");  // enumeration names, any letter case
  EXPECT_EQ(SERFIO_GetInteger(c_, kMode), 4);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Typed, VectorKeywords) {
  SERFIO_PutInteger(p_, kPrem, 5);  // owned default vector: value 0.0, code 5
  HVector v = SERFIO_GetVector(p_, kPrem);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(VecGetValD(v, 730120), 0.0);
  EXPECT_EQ(VecGetCodeD(v, 730120), 5);
  SERFIO_PutRealNum(p_, kLevel, 8.5);
  EXPECT_EQ(VecGetValD(SERFIO_GetVector(p_, kLevel), 720000), 8.5);  // constant kind
  SERFIO_PutLongInt(p_, kPrem, 12);
  EXPECT_EQ(SERFIO_GetInteger(p_, kPrem), 12);
  HVector mine = SERFUTIL_MakeDefaultVector(store_, 730120, 32767, 1, 2.9, 0);
  // The instance keeps the very handle it is given, not a copy, as the pointer comparison below
  // shows.
  SERFIO_PutVector(p_, kPrem, mine);
  SERFIO_PutVector(p_, kPrem, mine);  // the same handle changes nothing
  EXPECT_EQ(SERFIO_GetVector(p_, kPrem), mine);
  // A vector written to a scalar keyword passes on its value, truncated for an integer: 2.9
  // becomes 2. A null vector, written to kRate below, stores 0.0.
  SERFIO_PutVector(p_, kCount, mine);
  EXPECT_EQ(SERFIO_GetInteger(p_, kCount), 2);
  SERFIO_PutVector(p_, kRate, nullptr);
  double r = 1;
  EXPECT_EQ(*SERFIO_GetRealNum(p_, kRate, &r), 0.0);
  // Has to precede the next three calls, each of which raises a message that is compared in call
  // order.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(SERFIO_GetVector(p_, kCount), nullptr);
  SERFIO_PutJulian(p_, kPrem, 1);
  SERFIO_PutBoolType(p_, kPrem, 1);
  EXPECT_EQ(Boxes(), (Texts{Unsupported(kCount), Unsupported(kPrem), Unsupported(kPrem)}));
  // Disposing of the instance leaves a vector supplied through SERFIO_PutVector alive, so the test
  // can still read it and must destroy it itself.
  SERFIO_DisposeSCInstance(p_);  // mine is not the instance's
  EXPECT_EQ(VecGetValD(mine, 730120), 2.9);
  VecDestroy(mine);
}

TEST_F(Typed, StrictModeAcceptsOnlyTheOwnDatatype) {
  // The call returns the setting now in force, not the previous one, and any nonzero argument
  // tested, such as 7, comes back as 1.
  EXPECT_EQ(SERFIO_SetTypeConversion(1), 1);
  EXPECT_EQ(SERFIO_SetTypeConversion(7), 1);
  EXPECT_EQ(SERFIO_GetInteger(p_, kBig), 0);
  EXPECT_EQ(SERFIO_GetLongInt(p_, kBig), 100000);
  EXPECT_EQ(SERFIO_GetString(p_, kCount), nullptr);
  EXPECT_EQ(SERFIO_GetVector(p_, kCount), nullptr);
  // The refused write leaves the initial 7 in place, even though 1.0 would fit an integer exactly.
  SERFIO_PutRealNum(p_, kCount, 1.0);
  EXPECT_EQ(SERFIO_GetInteger(p_, kCount), 7);
  // Four messages for the four mismatched calls, in call order. The reads that use the keyword's
  // own datatype, SERFIO_GetLongInt on kBig and SERFIO_GetInteger on kCount, add none.
  EXPECT_EQ(Boxes(), (Texts{" : typeconv disabled, KW = 106", "SERFIO_GetString : typeconv disabled, KW = 101",
                            " : typeconv disabled, KW = 101", " : typeconv disabled, KW = 101"}));
  EXPECT_EQ(SERFIO_SetTypeConversion(0), 0);
}

TEST_F(Typed, InstancesByPosition) {
  // Positions count from 1, so 0 is reported as invalid. The unknown subclass 99 also gives null
  // but adds no message here, whereas creating an instance of it reports "Bad KWBank".
  EXPECT_EQ(SERFIO_OrdinaltoSCInstance(store_, kPolicy, 0), nullptr);
  EXPECT_EQ(SERFIO_OrdinaltoSCInstance(store_, 99, 1), nullptr);
  EXPECT_EQ(Boxes(), (Texts{"Invalid SC Instance, SCNum = 1, Position = 0"}));
  EXPECT_EQ(SERFIO_NewSCInstance(store_, 99), nullptr);
  EXPECT_EQ(Boxes(), (Texts{"Bad KWBank"}));
  HSCINSTANCE second = SERFIO_NewSCInstance(store_, kPolicy);
  EXPECT_EQ(SERFIO_SCInstancetoOrdinal(second), 2);
  EXPECT_EQ(SERFPEEK_ActiveSubClass(store_, kPolicy), 0);  // a new instance is not made active
  Boxes();
  // From here on p_, c_ and second refer to disposed instances; only the store may be used.
  SERFIO_DisposeAllInstances(store_);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kPolicy), 0);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kCover), 0);
}

TEST_F(Typed, DefaultVectorsUnderForcedLength) {
  // While forcing is on, new default vectors of this store get the given number of entries, here
  // 30, although the size hint in the last argument is 0.
  SERFUTIL_ForceVecToArray(store_, 1, 30);
  HVector constant = SERFUTIL_MakeDefaultVector(store_, 730120, 32767, 255, 4.0, 0);
  HVector plain = SERFUTIL_MakeDefaultVector(store_, 730120, 3, 1, 4.0, 0);
  EXPECT_EQ(VecLLGetPhyCountUsed(constant), 30);
  EXPECT_EQ(VecLLGetPhyCountUsed(plain), 30);
  // The constant kind, 255, holds its value in every forced entry. For the plain kind only the
  // first entry is checked.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(VecLLGetValI(constant, i), 4.0);
  EXPECT_EQ(VecLLGetValI(plain, 0), 4.0);
  EXPECT_EQ(VecLLGetCodeI(plain, 0), 3);
  // With forcing off, a hint of 0 still leaves room for one entry.
  SERFUTIL_ForceVecToArray(store_, 0, 0);
  HVector one = SERFUTIL_MakeDefaultVector(store_, 730120, 32767, 1, 1.0, 0);
  EXPECT_EQ(VecLLGetPhyCountAvail(one), 1);
  EXPECT_EQ(VecLLGetPhyCountUsed(one), 1);
  // Code 32767 brings no extra key, in contrast to code 0, for which the AllocDefaultVector test
  // below finds one.
  EXPECT_EQ(VecGetExtraKeyCount(one), 0);
  for (HVector v : {constant, plain, one}) VecDestroy(v);
}

// Initial vectors made again of the same date, code, kind, value, length and forced form are alike to the bit
// to ones a fresh store makes, whatever was made before them; changing one made changes no later one.
TEST_F(Typed, InitialVectorsMadeAgainAreAlikeToTheBit) {
  // The arguments of SERFUTIL_MakeDefaultVector after the store, followed by the two that
  // SERFUTIL_ForceVecToArray takes.
  struct Ask {
    LONG date;
    INT code, kind;
    double value;
    INT hint;
    WORD mode, length;
  };
  // Most rows differ from the first in a single input, so a mix-up between two similar requests
  // shows. 0.0 and -0.0 compare equal as doubles yet differ in their bits, so matching them with
  // == would return the wrong image.
  const Ask asks[] = {
      {730120, 32767, 1, 0.0, 0, 1, 60},  {730120, 32767, 1, -0.0, 0, 1, 60}, {730121, 32767, 1, 0.0, 0, 1, 60},
      {730120, 0, 1, 0.0, 0, 1, 60},      {730120, 32767, 255, 0.0, 0, 1, 60}, {730120, 32767, 1, 2.5, 0, 1, 60},
      {730120, 32767, 1, 0.0, 5, 0, 0},   {730120, 32767, 1, 0.0, 7, 0, 0},   {730120, 32767, 1, 0.0, 0, 1, 12},
      {730120, 32767, 1, 0.0, 0, 12, 60}, {730120, 4, 255, 1.5, 3, 0, 0},
  };
  auto image = [](HVector v) {
    std::vector<BYTE> bytes(size_t(VecGetImageSize(v)));
    VecWriteImage(v, bytes.data(), INT(bytes.size()));
    // The available count goes in as well, so two vectors with the same image but different room,
    // as with hints 5 and 7, cannot pass as equal. One byte is enough for the sizes asked for
    // here.
    bytes.push_back(BYTE(VecLLGetPhyCountAvail(v)));
    return bytes;
  };
  // Later rounds repeat the same requests on store_ after all the others have been made and their
  // vectors altered, which is when leftovers from earlier vectors would appear.
  for (int round = 0; round < 3; ++round)
    for (const Ask& a : asks) {
      SCOPED_TRACE(testing::Message() << round << " " << a.date << " " << a.code << " " << a.kind << " " << a.value
                                      << " " << a.hint << " " << a.length);
      SERFUTIL_ForceVecToArray(store_, a.mode, a.length);
      HVector mine = SERFUTIL_MakeDefaultVector(store_, a.date, a.code, a.kind, a.value, a.hint);
      // A store that has made no vector yet serves as the reference, so its result cannot depend
      // on earlier requests. It needs the forced length set separately, since that setting belongs
      // to a store.
      HDIDU fresh = DIDU_Initialize(nullptr, 730120, (dir_.path() + "/").c_str());
      SERFUTIL_ForceVecToArray(fresh, a.mode, a.length);
      HVector made = SERFUTIL_MakeDefaultVector(fresh, a.date, a.code, a.kind, a.value, a.hint);
      ASSERT_NE(mine, nullptr);
      EXPECT_EQ(image(mine), image(made));
      // Altered only after the comparison and just before being destroyed: if the store reused
      // this vector's contents, 99.0 would turn up in the next round.
      VecSetValD(mine, a.date, 99.0, 1);
      VecDestroy(mine);
      VecDestroy(made);
      DIDU_Terminate(fresh);
    }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Typed, AllocDefaultVectorReportsNonVectors) {
  EXPECT_EQ(SERFUTIL_AllocDefaultVector(p_, kCount, 0), nullptr);
  EXPECT_EQ(Boxes(), (Texts{"DIDU Error : Non-vector KW = 101"}));
  // The last argument asks for room for five entries, which the available count confirms.
  HVector v = SERFUTIL_AllocDefaultVector(p_, kSched, 5);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(VecLLGetPhyCountAvail(v), 5);
  EXPECT_EQ(VecGetExtraKeyCount(v), 1);  // initial code 0 is a code
}

TEST(KeywordUtilities, FutureAndPresentValue) {
  LONG a = DateToJulian(1, 1, 2000), b = DateToJulian(1, 7, 2001);
  // The whole year from 1 January 2000 to 1 January 2001 counts as one factor of 1.1, leap day or
  // not. The remaining 181 days to 1 July count as 181/365 of a year, giving about 1153.24.
  double expected = 1000 * 1.1 * std::pow(1.1, 181.0 / 365);
  EXPECT_NEAR(SERFUTIL_FutureValue(1000, 10, a, b), expected, 1e-9);
  // Swapping the dates gives the same amount, so only the distance between them matters. With
  // DIDU_NODATE, below, the amount comes back unchanged.
  EXPECT_NEAR(SERFUTIL_FutureValue(1000, 10, b, a), expected, 1e-9);
  EXPECT_NEAR(SERFUTIL_PresentValue(expected, 10, a, b), 1000, 1e-9);
  EXPECT_EQ(SERFUTIL_FutureValue(1000, 10, DIDU_NODATE, b), 1000);
}

TEST_F(Typed, EnumerationAndSpecialTexts) {
  KWBank* bank = store_->banks[0];
  // Text that is a number is taken as the value itself; names match in any letter case. In the
  // other direction, a value without a name, such as 9, is written as its number.
  EXPECT_EQ(SERFUTIL_EnumTextToValue(bank, kMode, "12"), 12);
  EXPECT_EQ(SERFUTIL_EnumTextToValue(bank, kMode, "mONTHLY"), 4);
  EXPECT_STREQ(SERFUTIL_EnumValueToText(bank, kMode, 1), "Annual");
  EXPECT_STREQ(SERFUTIL_EnumValueToText(bank, kMode, 9), "9");
  EXPECT_TRUE(Boxes().empty());
  // 0 doubles as the failure result, so the text "0" is itself reported as bad. The unknown
  // keyword 999 leaves two messages from one call.
  EXPECT_EQ(SERFUTIL_EnumTextToValue(bank, kMode, "0"), 0);
  EXPECT_EQ(SERFUTIL_EnumTextToValue(bank, 999, "Annual"), 0);
  EXPECT_EQ(Boxes(), (Texts{"Bad str 0 for KW = 109", "Invalid KW", "Bad KWIndex (999)"}));
  // Names match in any letter case, numeric text is returned as its number, and an unknown name
  // gives 0.
  EXPECT_EQ(SERFUTIL_SpecialTextToIndex(store_, "usERkw"), 18);
  EXPECT_EQ(SERFUTIL_SpecialTextToIndex(store_, "22"), 22);
  EXPECT_EQ(SERFUTIL_SpecialTextToIndex(store_, "nothing"), 0);
  EXPECT_EQ(SERFUTIL_KeywordToSubClassID(store_, kMode), kCover);
  EXPECT_EQ(SERFUTIL_KWToDataType(c_, kMode), DIDU_DT_INTEGER);
}

}  // namespace

namespace {

// The cells of the matrices that have no conversion: a message, and the keyword keeps its value.
TEST_F(Typed, CellsWithoutAConversion) {
  // One vector serves all rows and stays the test's own: neither the refused writes nor the
  // accepted one into kBig takes it over, so it is destroyed at the end.
  HVector v = SERFUTIL_MakeDefaultVector(store_, 730120, 32767, 1, 1.0, 0);
  struct Cell {
    const char* label;
    std::function<void(HSCINSTANCE)> put;
    int kw;
  } cells[] = {
      {"julian into vector", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kPrem, 1); }, kPrem},
      {"bool into vector", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kPrem, 1); }, kPrem},
      {"vector into bool", [&](HSCINSTANCE i) { SERFIO_PutVector(i, kFlag, v); }, kFlag},
      {"julian into bool", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kFlag, 1); }, kFlag},
      {"int into julian", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kStart, 1); }, kStart},
      {"real into julian", [](HSCINSTANCE i) { SERFIO_PutRealNum(i, kStart, 1); }, kStart},
      {"bool into julian", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kStart, 1); }, kStart},
      {"vector into julian", [&](HSCINSTANCE i) { SERFIO_PutVector(i, kStart, v); }, kStart},
      {"int into string", [](HSCINSTANCE i) { SERFIO_PutInteger(i, kName, 1); }, kName},
      {"long into string", [](HSCINSTANCE i) { SERFIO_PutLongInt(i, kName, 1); }, kName},
      {"julian into string", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kName, 1); }, kName},
      {"real into string", [](HSCINSTANCE i) { SERFIO_PutRealNum(i, kName, 1); }, kName},
      {"bool into string", [](HSCINSTANCE i) { SERFIO_PutBoolType(i, kName, 1); }, kName},
      {"vector into string", [&](HSCINSTANCE i) { SERFIO_PutVector(i, kName, v); }, kName},
      {"julian into real", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kRate, 1); }, kRate},
      {"julian into int", [](HSCINSTANCE i) { SERFIO_PutJulian(i, kCount, 1); }, kCount},
  };
  for (const Cell& c : cells) {
    HSCINSTANCE i = SERFIO_NewSCInstance(store_, kPolicy);
    // SERFIO_GetString can read every datatype used in this table, so one comparison of texts
    // before and after the write suits all rows. It runs before Boxes() so that its own messages,
    // if any, are dropped.
    LPSTR before = SERFIO_GetString(i, c.kw);
    Boxes();
    c.put(i);
    EXPECT_EQ(Boxes(), Texts{Unsupported(c.kw)}) << c.label;
    LPSTR after = SERFIO_GetString(i, c.kw);
    EXPECT_STREQ(after, before) << c.label;
    // The two reads return separate texts, and both are released while their instance still
    // exists.
    SERFIO_FreeString(i, before);
    SERFIO_FreeString(i, after);
    SERFIO_DisposeSCInstance(i);
  }
  // Reading as a vector has no conversion from any of these scalar or text keywords, although most
  // of them can be written from one.
  for (int kw : {kCount, kRate, kFlag, kStart, kName, kBig}) {
    EXPECT_EQ(SERFIO_GetVector(p_, kw), nullptr);
    EXPECT_EQ(Boxes(), Texts{Unsupported(kw)});
  }
  SERFIO_PutString(p_, kName, "copied");
  SERFIO_PutLongInt(p_, kBig, 0);
  SERFIO_PutVector(p_, kBig, v);  // a vector's value on its base date, truncated
  EXPECT_EQ(SERFIO_GetLongInt(p_, kBig), 1);
  LPSTR t = SERFIO_GetString(p_, kName);
  EXPECT_STREQ(t, "copied");
  SERFIO_FreeString(p_, t);
  EXPECT_TRUE(Boxes().empty());
  VecDestroy(v);
}

}  // namespace
