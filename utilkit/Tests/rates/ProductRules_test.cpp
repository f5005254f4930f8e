/*
 * Builds a small rule database in memory, writes it to a temporary RULES.DAT and checks what the
 * RULE_ functions answer about it. The tests cover key lookups, cursors, rendered fields and the
 * refusal of damaged or unwritable files. The fixture holds one database handle and the cursors
 * opened through it, and closes the cursors first. Moving a cursor chooses its record and so
 * changes what cursors opened later show, which makes the order of calls inside a test part of
 * what it checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ProductRules.h"
#include "ProductRulesWriter.h"
#include "TempFolder.h"
#include "win32/testsupport.h"

using pln::rules::DatabaseBuilder;

namespace {

using Bytes = std::vector<uint8_t>;

// Plans 101 (engine 201), 102 (engine 202), 103 (engine 201); coverages 301-304 (304 unlinked); jurisdictions
// 401 (1, 35) and 402 (1, 24); engines 201 and 202; funds 501 and 502; benefits 601 and 602.
Bytes Sample() {
  // The builder's setters take the record's index, counted from 0 in the order of adding, while
  // links take record ids. Several tests depend on the gaps: plan 102 has no fund, coverage 303 no
  // benefit and coverage 304 no plan.
  DatabaseBuilder b;
  const struct {
    int32_t id, engine;
    const char* key;
  } plans[] = {{101, 201, "UL100"}, {102, 202, "TERM10"}, {103, 201, "Annuity"}};
  for (const auto& p : plans) {
    const int i = b.AddRecord(RULE_ENTRY_PLANS, p.id);
    b.SetKey(RULE_ENTRY_PLANS, i, p.key);
    b.SetInt(RULE_ENTRY_PLANS, i, RULE_PLAN_ENGINE_FIELD, p.engine);
  }
  // Plan 101 gets a field of each kind that FieldsRenderByIdAndType reads back: boolean, text,
  // date, real and a negative integer.
  b.SetInt(RULE_ENTRY_PLANS, 0, 5352, 1);
  b.SetText(RULE_ENTRY_PLANS, 0, 5412, "Universal Life 100");
  b.SetInt(RULE_ENTRY_PLANS, 0, 5466, 738000);
  b.SetReal(RULE_ENTRY_PLANS, 0, 5467, 0.045);
  b.SetInt(RULE_ENTRY_PLANS, 0, 5513, -3);
  const char* coverages[] = {"BASE", "WOP", "ADB", "CHILD"};
  // AddRecord runs first and its index goes straight into SetKey, so coverage 301 + i gets the key
  // at i.
  for (int i = 0; i < 4; ++i) b.SetKey(RULE_ENTRY_COVERAGES, b.AddRecord(RULE_ENTRY_COVERAGES, 301 + i), coverages[i]);
  b.SetText(RULE_ENTRY_COVERAGES, 1, 5114, "Waiver of premium");
  b.SetReal(RULE_ENTRY_COVERAGES, 1, 5242, 12.5);
  b.SetJurisdictionKey(b.AddRecord(RULE_ENTRY_JURISDICTIONS, 401), 1, 35);
  b.SetJurisdictionKey(b.AddRecord(RULE_ENTRY_JURISDICTIONS, 402), 1, 24);
  b.SetReal(RULE_ENTRY_JURISDICTIONS, 0, 5532, 0.13);
  b.SetKey(RULE_ENTRY_ENGINES, b.AddRecord(RULE_ENTRY_ENGINES, 201), "ULCALC.DLL");
  b.SetKey(RULE_ENTRY_ENGINES, b.AddRecord(RULE_ENTRY_ENGINES, 202), "LIFECALC.DLL");
  b.SetKey(RULE_ENTRY_FUNDS, b.AddRecord(RULE_ENTRY_FUNDS, 501), "DAILY");
  b.SetKey(RULE_ENTRY_FUNDS, b.AddRecord(RULE_ENTRY_FUNDS, 502), "TSX");
  b.SetText(RULE_ENTRY_FUNDS, 1, 5702, "Canadian equity index");
  b.SetInt(RULE_ENTRY_FUNDS, 1, 5726, 737000);
  b.SetKey(RULE_ENTRY_BENEFITS, b.AddRecord(RULE_ENTRY_BENEFITS, 601), "ADB1");
  b.SetKey(RULE_ENTRY_BENEFITS, b.AddRecord(RULE_ENTRY_BENEFITS, 602), "WAIVER");
  b.SetInt(RULE_ENTRY_BENEFITS, 1, 5944, 7);
  // Each pair is a plan id and a coverage id. Coverage 302 belongs to two plans, so choosing it
  // alone does not settle the plan.
  const int32_t planCoverages[][2] = {{101, 301}, {102, 302}, {101, 302}, {102, 303}, {103, 301}};
  for (const auto& l : planCoverages) b.AddLink(RULE_ENTRY_PLAN_COVERAGES, l[0], l[1]);
  const int32_t planJurisdictions[][2] = {{101, 401}, {102, 401}, {102, 402}, {103, 402}};
  for (const auto& l : planJurisdictions) b.AddLink(RULE_ENTRY_PLAN_JURISDICTIONS, l[0], l[1]);
  const int32_t planFunds[][2] = {{101, 501}, {101, 502}, {103, 502}};
  for (const auto& l : planFunds) b.AddLink(RULE_ENTRY_PLAN_FUNDS, l[0], l[1]);
  const int32_t coverageBenefits[][2] = {{301, 601}, {302, 601}, {302, 602}};
  for (const auto& l : coverageBenefits) b.AddLink(RULE_ENTRY_COVERAGE_BENEFITS, l[0], l[1]);
  return b.Image();
}

// Overwrites four bytes in place, lowest byte first. The cast to unsigned keeps the shifts well
// defined for negative values: -8 becomes F8 FF FF FF.
void PutLong(Bytes& f, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
int32_t GetLong(const Bytes& f, size_t at) {
  // The top byte is widened as unsigned, because shifting it by 24 as an int could run into the
  // sign bit.
  return static_cast<int32_t>(f[at] | f[at + 1] << 8 | f[at + 2] << 16 | uint32_t{f[at + 3]} << 24);
}

class ProductRules : public ::testing::Test {
 protected:
  void TearDown() override {
    // Closing a cursor needs the database handle, so the cursors go before RULE_Deinitialize.
    for (HRULECURSOR c : cursors_) RULE_PMClose(db_, c);
    RULE_Deinitialize(db_);
  }
  void Write(const Bytes& b) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a test opens it. An existing file is replaced.
    std::ofstream(path(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                  static_cast<std::streamsize>(b.size()));
  }
  std::string path() const { return dir_.file("RULES.DAT"); }
  HRULEDB OpenSample() {
    Write(Sample());
    return db_ = RULE_Initialize(path().c_str());
  }
  HRULECURSOR Cursor(int kind) {
    HRULECURSOR c = RULE_PMOpen(db_, kind);
    // Only cursors that were really opened are remembered for TearDown. A test that closes a
    // cursor itself must open it with RULE_PMOpen, or it would be closed twice.
    if (c) cursors_.push_back(c);
    return c;
  }
  // The ids a cursor shows, walked from the first.
  std::vector<int> Shown(HRULECURSOR c) {
    std::vector<int> ids;
    // The next id is relative to the current record, so each id must be gone to before the
    // following one can be asked for. The limit of 20 ends the walk if the ids should run in a
    // circle.
    for (int id = RULE_PMGetFirstRecordID(db_, c); id != -1 && ids.size() < 20; id = RULE_PMGetNextRecID(db_, c)) {
      ids.push_back(id);
      // Each Goto also chooses its record, so a complete walk leaves the last id shown as the
      // choice for its kind.
      if (!RULE_PMGoto(db_, c, id)) break;
    }
    return ids;
  }
  // Opens a new cursor, which reflects the choices made so far, and then changes the choice by
  // walking it.
  std::vector<int> ShownBy(int kind) { return Shown(Cursor(kind)); }

  TempFolder dir_;
  HRULEDB db_ = nullptr;
  std::vector<HRULECURSOR> cursors_;
};

}  // namespace

TEST_F(ProductRules, NewFileIsCreatedEmpty) {
  db_ = RULE_Initialize(path().c_str());
  ASSERT_NE(db_, nullptr);
  // An empty database is just a header of two longs, 0 and 1, with no directory entries behind it.
  // The first long is the entry count.
  EXPECT_EQ(std::filesystem::file_size(path()), 8u);
  std::ifstream in(path(), std::ios::binary);
  Bytes head(8);
  in.read(reinterpret_cast<char*>(head.data()), 8);
  EXPECT_EQ(GetLong(head, 0), 0);
  EXPECT_EQ(GetLong(head, 4), 1);
  EXPECT_EQ(RULE_PlanIDToRecID(db_, "UL100"), -1);
  EXPECT_EQ(RULE_CoverageIDToRecID(db_, "BASE"), -1);
  EXPECT_EQ(RULE_JurisdictionToRecID(db_, 1, 35), -1);
  EXPECT_EQ(RULE_EngineDLLNameToRecID(db_, "ULCALC.DLL"), -1);
  // Every kind can be opened on an empty database; the cursor then has no records and stands
  // before the first.
  for (int kind = RULE_PM_COVERAGES; kind <= RULE_PM_BENEFITS; ++kind) {
    HRULECURSOR c = Cursor(kind);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(RULE_PMGetRecordCount(db_, c), 0);
    EXPECT_EQ(RULE_PMGetFirstRecordID(db_, c), -1);
    EXPECT_EQ(RULE_PMSkip(db_, c, 1), 0);
    EXPECT_EQ(RULE_PMBof(db_, c), 1);
  }
  EXPECT_EQ(RULE_PMOpen(db_, 3), nullptr);
  EXPECT_EQ(RULE_PMOpen(db_, 10), nullptr);
}

// Lookups answer the record's index, not its id: "TERM10" is plan 102 but gives 1. Plan and engine
// names ignore letter case while coverage names do not, and a key must match as a whole, so "UL10"
// does not find "UL100".
TEST_F(ProductRules, KeyLookups) {
  ASSERT_NE(OpenSample(), nullptr);
  struct Case {
    std::function<INT()> lookup;
    INT index;
  } cases[] = {
      {[&] { return RULE_PlanIDToRecID(db_, "TERM10"); }, 1},
      {[&] { return RULE_PlanIDToRecID(db_, "ul100"); }, 0},  // letter case ignored
      {[&] { return RULE_PlanIDToRecID(db_, "UL10"); }, -1},
      {[&] { return RULE_CoverageIDToRecID(db_, "ADB"); }, 2},
      {[&] { return RULE_CoverageIDToRecID(db_, "adb"); }, -1},  // compared exactly
      {[&] { return RULE_JurisdictionToRecID(db_, 1, 24); }, 1},
      {[&] { return RULE_JurisdictionToRecID(db_, 24, 1); }, -1},
      {[&] { return RULE_FundIDToRecID(db_, "TSX"); }, 1},
      {[&] { return RULE_BenefitIDToRecID(db_, "WAIVER"); }, 1},
      {[&] { return RULE_EngineDLLNameToRecID(db_, "lifecalc.dll"); }, 1},
      {[&] { return RULE_EngineLocalCodeToRecID(db_, "UL"); }, -1},
      {[&] { return RULE_PlanIDToRecID(db_, nullptr); }, -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].lookup(), cases[i].index) << i;

  // An entry whose record size is not the layout's is not looked into.
  RULE_Deinitialize(db_);
  // The directory starts at byte 8 with 12 bytes per entry: offset, count and record size. Byte 8
  // + 8 is therefore the record size of entry 0, the plans. The file still opens and the
  // coverages, in entry 1, are still found.
  Bytes f = Sample();
  PutLong(f, 8 + 8, 1000);
  Write(f);
  db_ = RULE_Initialize(path().c_str());
  ASSERT_NE(db_, nullptr);
  EXPECT_EQ(RULE_PlanIDToRecID(db_, "UL100"), -1);
  EXPECT_EQ(RULE_CoverageIDToRecID(db_, "BASE"), 0);
}

// Choosing a plan restricts coverages, jurisdictions, funds and engines; choosing a coverage restricts the
// benefits and, with the other choices, the plans. (Moving a cursor chooses its record.)
TEST_F(ProductRules, CursorsFollowTheSelection) {
  ASSERT_NE(OpenSample(), nullptr);
  // Opens a fresh cursor and reads only its count, first id and last id. It does not move, so
  // unlike ShownBy it leaves the choices alone.
  auto shows = [&](int kind) {
    HRULECURSOR c = Cursor(kind);
    return std::vector<int>{RULE_PMGetRecordCount(db_, c), RULE_PMGetFirstRecordID(db_, c),
                            RULE_PMGetLastRecordID(db_, c)};
  };
  HRULECURSOR coverages = Cursor(RULE_PM_COVERAGES);
  // With nothing chosen yet everything is shown, including coverage 304, which no plan uses.
  EXPECT_EQ(shows(RULE_PM_COVERAGES), (std::vector<int>{4, 301, 304}));
  EXPECT_EQ(shows(RULE_PM_ENGINES), (std::vector<int>{2, 201, 202}));
  EXPECT_EQ(shows(RULE_PM_BENEFITS), (std::vector<int>{2, 601, 602}));
  HRULECURSOR plans = Cursor(RULE_PM_PLANS);
  EXPECT_EQ(RULE_PMGetRecordCount(db_, plans), 3);
  ASSERT_EQ(RULE_PMGoto(db_, plans, 102), 1);
  EXPECT_EQ(RULE_PMGetCurrentRecord(db_, plans), 102);

  // Plan 102 is linked to coverages 302 and 303 only, and the cursor opened for this check already
  // follows that choice.
  EXPECT_EQ(shows(RULE_PM_COVERAGES), (std::vector<int>{2, 302, 303}));
  EXPECT_EQ(shows(RULE_PM_JURISDICTIONS), (std::vector<int>{2, 401, 402}));
  // Plan 102 has no funds, so the list is empty; it does not fall back to all funds.
  EXPECT_EQ(shows(RULE_PM_FUNDS), (std::vector<int>{0, -1, -1}));
  EXPECT_EQ(shows(RULE_PM_ENGINES), (std::vector<int>{1, 202, 202}));
  // An open cursor keeps its records until it is rewound.
  EXPECT_EQ(RULE_PMGetRecordCount(db_, coverages), 4);
  EXPECT_EQ(RULE_PMRewind(db_, coverages), 1);
  EXPECT_EQ(RULE_PMGetRecordCount(db_, coverages), 2);

  ASSERT_EQ(RULE_PMGoto(db_, coverages, 303), 1);
  EXPECT_EQ(shows(RULE_PM_BENEFITS), (std::vector<int>{0, -1, -1}));
  ASSERT_EQ(RULE_PMGoto(db_, coverages, 302), 1);
  EXPECT_EQ(ShownBy(RULE_PM_BENEFITS), (std::vector<int>{601, 602}));
  // Coverage 302 belongs to plans 101 and 102. The earlier choice of plan 102 does not narrow the
  // list of plans itself, and the walk ends by choosing 102 again.
  EXPECT_EQ(ShownBy(RULE_PM_PLANS), (std::vector<int>{101, 102}));
  HRULECURSOR jurisdictions = Cursor(RULE_PM_JURISDICTIONS);
  ASSERT_EQ(RULE_PMGoto(db_, jurisdictions, 402), 1);
  // Jurisdiction 402 allows plans 102 and 103 and coverage 302 allows 101 and 102, so only 102
  // satisfies both.
  EXPECT_EQ(ShownBy(RULE_PM_PLANS), std::vector<int>{102});
  ASSERT_EQ(RULE_PMGoto(db_, jurisdictions, 401), 1);
  EXPECT_EQ(ShownBy(RULE_PM_PLANS), (std::vector<int>{101, 102}));
  HRULECURSOR engines = Cursor(RULE_PM_ENGINES);  // the walk chose plan 102: its engine only
  EXPECT_EQ(RULE_PMGetRecordCount(db_, engines), 1);
  ASSERT_EQ(RULE_PMGoto(db_, engines, 202), 1);
  // Engine 202 belongs to plan 102 alone, which removes plan 101 although coverage 302 and
  // jurisdiction 401 both allow it.
  EXPECT_EQ(ShownBy(RULE_PM_PLANS), std::vector<int>{102});
  // The rewind makes this older cursor take up the present choices; until then it would still hold
  // the three plans it was opened with.
  ASSERT_EQ(RULE_PMRewind(db_, plans), 1);
  EXPECT_EQ(RULE_PMGoto(db_, plans, 101), 0);  // not shown any more
  EXPECT_EQ(RULE_PMBof(db_, plans), 1);
  EXPECT_EQ(RULE_PMGoto(db_, plans, 102), 1);
}

// Each step starts where the one before it ended, so the rows cannot be reordered. A new cursor
// stands before the first record, which is why the first skip of 1 reaches 101.
TEST_F(ProductRules, CursorMovement) {
  ASSERT_NE(OpenSample(), nullptr);
  HRULECURSOR c = Cursor(RULE_PM_PLANS);
  struct Step {
    int skip, answer, current, prev, next, valid;
  } steps[] = {
      {1, 1, 101, -1, 102, 1}, {1, 1, 102, 101, 103, 1}, {1, 1, 103, 102, -1, 1},
      {1, 0, 0, -1, -1, 0},    {-1, 0, 0, -1, -1, 0},    {3, 1, 103, 102, -1, 1},
      {-2, 1, 101, -1, 102, 1}, {-1, 0, 0, -1, -1, 0},
  };
  // Leaving the records at either end gives the same state: the fourth step runs past 103, and the
  // sixth, a skip of 3, counts from before the first record and lands on 103 again. Off the
  // records the current id is 0, the neighbours are -1, and Bof and Eof are both 1.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "skip " << s.skip << " to " << s.current);
    EXPECT_EQ(RULE_PMSkip(db_, c, s.skip), s.answer);
    EXPECT_EQ(RULE_PMGetCurrentRecord(db_, c), s.current);
    EXPECT_EQ(RULE_PMGetPrevRecID(db_, c), s.prev);
    EXPECT_EQ(RULE_PMGetNextRecID(db_, c), s.next);
    EXPECT_EQ(RULE_PMValid(db_, c), s.valid);
    EXPECT_EQ(RULE_PMBof(db_, c), 1 - s.valid);
    EXPECT_EQ(RULE_PMEof(db_, c), 1 - s.valid);
  }
  EXPECT_EQ(RULE_PMGetFirstRecordID(db_, c), 101);
  EXPECT_EQ(RULE_PMGetLastRecordID(db_, c), 103);
  // Skipping chooses: the third plan's coverages follow.
  RULE_PMSkip(db_, c, 3);
  // Plan 103 is linked to coverage 301 alone, so a single id proves that the skip chose it.
  EXPECT_EQ(ShownBy(RULE_PM_COVERAGES), std::vector<int>{301});
  EXPECT_EQ(RULE_PMBof(db_, nullptr), 1);
  // Opened without the fixture's Cursor, so that TearDown does not close it a second time.
  EXPECT_EQ(RULE_PMClose(db_, RULE_PMOpen(db_, RULE_PM_FUNDS)), 1);
}

TEST_F(ProductRules, FieldsRenderByIdAndType) {
  ASSERT_NE(OpenSample(), nullptr);
  HRULECURSOR plans = Cursor(RULE_PM_PLANS);
  // Without a current record the answer is 0, while a field of the wrong type or of another kind
  // of record gives -99 on a valid record.
  EXPECT_EQ(RULE_PMRenderBoolean(db_, plans, 5352), 0);  // no record yet
  ASSERT_EQ(RULE_PMGoto(db_, plans, 101), 1);
  EXPECT_EQ(RULE_PMRenderBoolean(db_, plans, 5352), 1);
  EXPECT_EQ(RULE_PMRenderBoolean(db_, plans, 5434), -99);  // an integer field
  EXPECT_EQ(RULE_PMRenderBoolean(db_, plans, 5102), -99);  // a coverage field
  // Field 5434 is the plan's engine id, the link that the engine cursor follows.
  EXPECT_EQ(RULE_PMRenderInt(db_, plans, 5434), 201);
  EXPECT_EQ(RULE_PMRenderInt(db_, plans, 5513), -3);
  EXPECT_EQ(RULE_PMRenderInt(db_, plans, 5352), 0);
  EXPECT_EQ(RULE_PMRenderDate(db_, plans, 5466), 738000);
  // A date read from a field of another type gives the lowest 32-bit value, so it cannot be taken
  // for a real day number; integers and reals give 0 instead.
  EXPECT_EQ(RULE_PMRenderDate(db_, plans, 5467), static_cast<LONG>(0x80000000u));
  EXPECT_EQ(RULE_PMRenderReal(db_, plans, 5467), 0.045);
  EXPECT_EQ(RULE_PMRenderReal(db_, plans, 5466), 0.0);
  EXPECT_STREQ(RULE_PMRenderString(db_, plans, 5412), "Universal Life 100");
  // The key set with SetKey can be read as an ordinary text field, 5428 for plans and 5120 for
  // coverages.
  EXPECT_STREQ(RULE_PMRenderString(db_, plans, 5428), "UL100");
  EXPECT_EQ(RULE_PMRenderString(db_, plans, 5434), nullptr);
  EXPECT_EQ(RULE_PMRenderVector(db_, plans, 5412), nullptr);

  HRULECURSOR coverages = Cursor(RULE_PM_COVERAGES);
  ASSERT_EQ(RULE_PMGoto(db_, coverages, 302), 1);
  EXPECT_STREQ(RULE_PMRenderString(db_, coverages, 5114), "Waiver of premium");
  EXPECT_STREQ(RULE_PMRenderString(db_, coverages, 5120), "WOP");
  EXPECT_EQ(RULE_PMRenderReal(db_, coverages, 5242), 12.5);
  HRULECURSOR jurisdictions = Cursor(RULE_PM_JURISDICTIONS);
  ASSERT_EQ(RULE_PMGoto(db_, jurisdictions, 401), 1);
  EXPECT_EQ(RULE_PMRenderReal(db_, jurisdictions, 5532), 0.13);
  HRULECURSOR funds = Cursor(RULE_PM_FUNDS);
  ASSERT_EQ(RULE_PMGoto(db_, funds, 502), 1);
  EXPECT_STREQ(RULE_PMRenderString(db_, funds, 5702), "Canadian equity index");
  EXPECT_EQ(RULE_PMRenderDate(db_, funds, 5726), 737000);
  HRULECURSOR benefits = Cursor(RULE_PM_BENEFITS);
  ASSERT_EQ(RULE_PMGoto(db_, benefits, 602), 1);
  EXPECT_EQ(RULE_PMRenderInt(db_, benefits, 5944), 7);
  EXPECT_EQ(RULE_PMRenderInt(db_, benefits, 5943), 0);
  HRULECURSOR engines = Cursor(RULE_PM_ENGINES);
  ASSERT_EQ(RULE_PMGoto(db_, engines, 201), 1);
  // Both fields belong to plans, so an engine record gives null and 0 for them although plan
  // records have values there.
  EXPECT_EQ(RULE_PMRenderString(db_, engines, 5412), nullptr);
  EXPECT_EQ(RULE_PMRenderInt(db_, engines, 5434), 0);
  // The rewind leaves the cursor before the first record, so the field that gave 1 above now gives
  // 0.
  EXPECT_EQ(RULE_PMRewind(db_, plans), 1);
  EXPECT_EQ(RULE_PMRenderBoolean(db_, plans, 5352), 0);  // the record is cleared
}

// A text that fills its slot without its NUL still ends within the slot.
TEST_F(ProductRules, TextsEndWithinTheirSlot) {
  Bytes f = Sample();
  // The first long of the directory is the offset of the plan records, and the first of them is
  // plan 101.
  const size_t plan0 = static_cast<size_t>(GetLong(f, 8));
  // Fills all 64 bytes from 308 to 371, so no NUL is left before the next field. The reader must
  // cut the text to 63 characters.
  std::memset(&f[plan0 + 308], 'X', 64);  // field 5413, up to field 5414 at 372
  std::memset(&f[plan0 + 692], 'K', 16);  // the key
  Write(f);
  db_ = RULE_Initialize(path().c_str());
  ASSERT_NE(db_, nullptr);
  HRULECURSOR plans = Cursor(RULE_PM_PLANS);
  ASSERT_EQ(RULE_PMGoto(db_, plans, 101), 1);
  EXPECT_EQ(std::string(RULE_PMRenderString(db_, plans, 5413)), std::string(63, 'X'));
  EXPECT_EQ(std::string(RULE_PMRenderString(db_, plans, 5428)), std::string(15, 'K'));
  // The lookup sees the key cut to 15 characters just as the rendering does, so the 16 characters
  // that stand in the file do not match.
  EXPECT_EQ(RULE_PlanIDToRecID(db_, std::string(15, 'K').c_str()), 0);
  EXPECT_EQ(RULE_PlanIDToRecID(db_, std::string(16, 'K').c_str()), -1);
  // The writer keeps texts within their slots.
  DatabaseBuilder b;
  const int i = b.AddRecord(RULE_ENTRY_PLANS, 1);
  // A slot of 64 bytes holds 63 characters and the NUL; the writer refuses one more instead of
  // cutting the text. It also refuses a real number for a text field.
  EXPECT_TRUE(b.SetText(RULE_ENTRY_PLANS, i, 5413, std::string(63, 'x')));
  EXPECT_FALSE(b.SetText(RULE_ENTRY_PLANS, i, 5413, std::string(64, 'x')));
  EXPECT_FALSE(b.SetKey(RULE_ENTRY_PLANS, i, std::string(16, 'k')));
  EXPECT_FALSE(b.SetReal(RULE_ENTRY_PLANS, i, 5412, 1.0));
}

// Counts and offsets that do not fit the file refuse it; a handle without the tag is refused.
TEST_F(ProductRules, DirectoryIsCheckedAgainstTheFile) {
  // Each case changes one number of a good image, or cuts the file, using 12-byte directory
  // entries from byte 8. For example 8 + 12 + 4 is the record count of entry 1, and 8 + 12 * 6 + 8
  // the record size of entry 6, a link table.
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"negative entry count N", [](Bytes& f) { PutLong(f, 0, -1); }},
      {"directory past the end", [](Bytes& f) { PutLong(f, 0, 100000); }},
      {"records past the end", [](Bytes& f) { PutLong(f, 8 + 12 + 4, 100); }},
      {"offset past the end", [](Bytes& f) { PutLong(f, 8 + 24, static_cast<int32_t>(f.size())); }},
      {"negative offset", [](Bytes& f) { PutLong(f, 8, -8); }},
      {"negative count", [](Bytes& f) { PutLong(f, 8 + 4, -1); }},
      {"links too short for their ids", [](Bytes& f) { PutLong(f, 8 + 12 * 6 + 8, 4); }},
      {"file shorter than its header", [](Bytes& f) { f.resize(6); }},
  };
  // Every case starts from a fresh sample, so the damage does not add up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes f = Sample();
    c.damage(f);
    Write(f);
    HRULEDB db = RULE_Initialize(path().c_str());
    EXPECT_EQ(db, nullptr);
    RULE_Deinitialize(db);
  }
  // Zeroed memory with the alignment of a real handle, so that a check of its tag can read it.
  // Deinitialize must answer 0 and leave this stack memory alone.
  alignas(8) unsigned char junk[256] = {};
  HRULEDB fake = reinterpret_cast<HRULEDB>(junk);
  EXPECT_EQ(RULE_PlanIDToRecID(fake, "UL100"), -1);
  EXPECT_EQ(RULE_PMOpen(fake, RULE_PM_PLANS), nullptr);
  EXPECT_EQ(RULE_Deinitialize(fake), 0);
  // A file that cannot be opened for writing is not opened (root checks as an unprivileged user); the same
  // file writable by all is.
  Write(Sample());
  namespace fs = std::filesystem;
  // Group and others may enter the folder but not write to it, so between the two tries below only
  // the file's own permission bits differ.
  fs::permissions(dir_.path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  const auto opened = [this] {
    // Permission bits do not hold root back, so the refusal would not show if the tests ran as
    // root.
    return pln::test::AsUnprivilegedUser([this] {
      HRULEDB db = RULE_Initialize(path().c_str());
      RULE_Deinitialize(db);
      return std::string(db ? "opened" : "refused");
    });
  };
  fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(opened(), "refused");
  fs::permissions(path(), fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
  EXPECT_EQ(opened(), "opened");
  // A missing file is created, as the first test shows, but a missing folder is not.
  EXPECT_EQ(RULE_Initialize((dir_.path() + "/no/such/folder/R.DAT").c_str()), nullptr);
}
