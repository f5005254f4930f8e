// The engine's result tables as record sets: navigation over the engine's cursor, fields rendered by type,
// refused changes, the session's tables by kind, and tables left open when their adaptor goes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ClipBuffer.h"
#include "DHashTable.h"
#include "DMemRecSet.h"
#include "EngineAdaptorKit.h"
#include "IPmRenderSession.h"
#include "TJulian.h"

using namespace adaptorkit;

namespace {

// The helpers shared by the tests below: one yields an adaptor whose engine has already
// calculated, the other turns an engine vector into a form that can be compared.
class ResultTables : public AdaptorTest {
 protected:
  // The adaptor is handed over by unique_ptr, so a test can destroy it early while it still holds
  // a table. The cases must be set before Calculate, which works on them. A failed calculation is
  // only recorded here and the adaptor is still returned, so the tests check the opened table for
  // null themselves.
  std::unique_ptr<CaseAdaptor> Calculated(std::vector<Case> cases) {
    auto adaptor = std::make_unique<CaseAdaptor>(vectors);
    adaptor->cases = std::move(cases);
    EXPECT_TRUE(adaptor->Calculate());
    return adaptor;
  }
  // Copies the numbers out of the engine's vector. A null handle becomes an empty vector, so a
  // missing result shows up as a size mismatch in ExpectNear instead of a null access.
  static std::vector<double> Values(HVector v) {
    return v ? std::vector<double>(VecVals(v), VecVals(v) + VecLen(v)) : std::vector<double>();
  }
};

// The size check ends only this helper, not the calling test; it keeps the loop from indexing past
// the shorter vector.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

}  // namespace

TEST_F(ResultTables, YearsNavigateBySkipAndGoto) {
  const Case c{5, 1000};
  auto adaptor = Calculated({c});
  DRecSet* years = adaptor->OpenPmTable("TEYEARS", TE_TABLE_YEARS);
  ASSERT_NE(years, nullptr);
  EXPECT_EQ(years->GetState(), DRecSet::StateNone);
  EXPECT_EQ(years->GetRecordCount(), 5);

  std::vector<double> values;
  std::vector<int> numbers;
  // Rewind stands before the first record, so the first Skip(1) lands on record 1. The loop ends
  // when the skip after record 5 fails, which leaves the cursor at the end.
  years->Rewind();
  while (years->Skip(1)) {
    numbers.push_back(years->PeekInt(TE_YEAR_NUMBER));
    values.push_back(years->PeekDouble(TE_YEAR_VALUE));
  }
  EXPECT_TRUE(years->Eof());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
  ExpectNear(values, Projected(c, 4));

  // From past the end, one step back is the last record, 5; two more steps back reach record 3.
  ASSERT_TRUE(years->Skip(-1));
  EXPECT_EQ(years->GetIndex(), 5);
  EXPECT_EQ(years->GetNextRecId(), -1);
  ASSERT_TRUE(years->Skip(-2));
  EXPECT_EQ(years->PeekInt(TE_YEAR_NUMBER), 3);
  ASSERT_TRUE(years->Goto(2));
  // Record ids here are the 1-based positions, so record 2 lies between 1 and 3. Where there is no
  // neighbour the id is -1, as after the last record and before the first.
  EXPECT_EQ(years->GetNextRecId(), 3);
  EXPECT_EQ(years->GetPrevRecId(), 1);
  // Year n begins at anniversary n - 1, so record 2 carries the first anniversary.
  EXPECT_EQ(static_cast<LONG>(years->PeekJulian(TE_YEAR_DATE)), Anniversary(1));
  EXPECT_EQ(years->PeekString(11), "Year 2");
  EXPECT_DOUBLE_EQ(years->PeekDouble(TE_YEAR_PREMIUM), 1000);
  EXPECT_EQ(years->PeekInt(TE_YEAR_NEGATIVE), 0);
  // A position past the last record fails and also gives up the current one; GoTop then makes the
  // cursor valid again.
  EXPECT_FALSE(years->Goto(6));
  EXPECT_FALSE(years->Valid());
  ASSERT_TRUE(years->GoTop());
  EXPECT_EQ(years->GetPrevRecId(), -1);
  EXPECT_FALSE(years->Skip(-1));
  EXPECT_TRUE(years->Tof());
  EXPECT_TRUE(adaptor->ClosePmTable(years));
}

TEST_F(ResultTables, ResultRecordsRenderEachType) {
  const Case first{4, 1000}, second{2, 0};
  auto adaptor = Calculated({first, second});
  DRecSet* results = adaptor->OpenPmTable("TERESULTS", TE_TABLE_RESULTS);
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->GetRecordCount(), 2);
  // Each row refers to its case instead of copying it, so first and second must outlive the array.
  struct Row {
    const Case& c;
    int number;
    bool lapsed;
  } rows[] = {{first, 1, false}, {second, 2, true}};
  results->Rewind();
  for (const Row& r : rows) {
    ASSERT_TRUE(results->Skip(1));
    EXPECT_EQ(results->PeekInt(27), r.number);
    EXPECT_EQ(results->PeekLong(26), 1);
    EXPECT_EQ(results->PeekInt(16), r.lapsed ? 1 : 0);
    EXPECT_EQ(static_cast<LONG>(results->PeekJulian(1)), kStart);
    // Premium times years: 4 * 1000 = 4000 for the first case, 0 for the second.
    EXPECT_DOUBLE_EQ(results->PeekDouble(6), r.c.premium * r.c.years);
    EXPECT_EQ(results->PeekString(28), "Test Account Plan");
    ExpectNear(Values(results->PeekVector(8)), Projected(r.c, 4));
  }
  EXPECT_TRUE(adaptor->ClosePmTable(results));
}

TEST_F(ResultTables, TheTableCannotBeChanged) {
  auto adaptor = Calculated({{3, 1000}});
  DRecSet* years = adaptor->OpenPmTable("TEYEARS", TE_TABLE_YEARS);
  ASSERT_NE(years, nullptr);
  ASSERT_TRUE(years->Goto(2));
  const double value = years->PeekDouble(TE_YEAR_VALUE);
  // The poke gives no result to check, so its refusal shows only when record 2 is read again below
  // and still has the value saved before it.
  years->PokeDouble(TE_YEAR_VALUE, 1);
  EXPECT_FALSE(years->Append());
  EXPECT_FALSE(years->Insert());
  EXPECT_FALSE(years->Flush());
  EXPECT_FALSE(years->Store());
  EXPECT_FALSE(years->Delete());
  EXPECT_FALSE(years->Zap());
  EXPECT_FALSE(years->Clear());
  EXPECT_FALSE(years->IsNew());
  EXPECT_TRUE(years->ExecuteQuery());
  EXPECT_EQ(years->CreateNewRecId(), 0);
  EXPECT_EQ(years->GetRecordCount(), 3);
  ASSERT_TRUE(years->Goto(2));
  EXPECT_DOUBLE_EQ(years->PeekDouble(TE_YEAR_VALUE), value);

  // A copy of the whole table holds what the engine renders.
  DBinaryClipBuffer buffer;
  ASSERT_TRUE(years->PutAllInClipBuffer(buffer));
  // The buffer has just been filled; it is reset so that reading starts at its beginning.
  buffer.Reset();
  DMemRecSet copy(LoadSymTable("TEYEARS"), nullptr);
  ASSERT_TRUE(copy.GetAllFromClipBuffer(buffer));
  ASSERT_EQ(copy.GetRecordCount(), 3);
  copy.Rewind();
  // Two steps from the rewound position reach record 2, the one the saved value came from.
  ASSERT_TRUE(copy.Skip(2));
  EXPECT_DOUBLE_EQ(copy.PeekDouble(TE_YEAR_VALUE), value);
  EXPECT_EQ(copy.PeekString(11), "Year 2");
  EXPECT_TRUE(adaptor->ClosePmTable(years));
}

TEST_F(ResultTables, TheSessionKeepsTheLastTableOfEachKind) {
  auto adaptor = Calculated({{5, 1000}});
  IPmRenderSession* session = adaptor->GetPmSession();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->GetPath(), ".");
  // The session's own OpenTable yields nothing even for a defined table name; the adaptor's call,
  // which also takes the kind, does.
  EXPECT_EQ(session->OpenTable("TEYEARS", adaptor.get()), nullptr);
  DRecSet* a = adaptor->OpenPmTable("TEYEARS", TE_TABLE_YEARS);
  DRecSet* b = adaptor->OpenPmTable("TEYEARS", TE_TABLE_YEARS);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  // Two openings of one kind have separate cursors: moving b to 4 leaves a on 1.
  ASSERT_TRUE(a->Goto(1));
  ASSERT_TRUE(b->Goto(4));
  EXPECT_EQ(a->PeekInt(TE_YEAR_NUMBER), 1);
  EXPECT_EQ(b->PeekInt(TE_YEAR_NUMBER), 4);
  // A kind has a single field, so the second opening has replaced a with b.
  EXPECT_EQ(session->GetTables().PeekDataManager(IPmRenderSession::TableFieldId(TE_TABLE_YEARS)), b);
  // Closing the first empties the kind's field all the same.
  EXPECT_TRUE(adaptor->ClosePmTable(a));
  EXPECT_EQ(session->GetTables().PeekDataManager(IPmRenderSession::TableFieldId(TE_TABLE_YEARS)), nullptr);
  // Only the field was emptied: b still reads its record and has to be closed on its own.
  EXPECT_EQ(b->PeekInt(TE_YEAR_NUMBER), 4);
  EXPECT_TRUE(adaptor->ClosePmTable(b));

  // Not a result table: refused, and still there.
  DMemRecSet plain(LoadSymTable("TEYEARS"), adaptor.get());
  // The set is a local of this test, so the adaptor must not dispose of it. Being declared after
  // the adaptor, it is also destroyed before it.
  EXPECT_FALSE(adaptor->ClosePmTable(&plain));
  EXPECT_TRUE(adaptor->IsRegistered(&plain));
  // A kind the engine does not know, a table no database defines.
  EXPECT_EQ(adaptor->OpenPmTable("TEYEARS", 3), nullptr);
  // The kind is a known one in these two calls, so the null result comes from the name alone.
  EXPECT_EQ(adaptor->OpenPmTable("NOSUCH", TE_TABLE_YEARS), nullptr);
  EXPECT_EQ(adaptor->OpenPmTable(nullptr, TE_TABLE_YEARS), nullptr);
  EXPECT_EQ(Mod_HelpInteger(adaptor->GetChain(), TE_HELP_RECORDS), 1);
}

// A table left open when its adaptor goes no longer reaches the unloaded engine.
TEST_F(ResultTables, ATableLeftOpenOutlivesItsEngine) {
  auto adaptor = Calculated({{5, 1000}});
  DRecSet* years = adaptor->OpenPmTable("TEYEARS", TE_TABLE_YEARS);
  ASSERT_NE(years, nullptr);
  ASSERT_TRUE(years->Goto(3));
  // Destroys the adaptor with the table still open; the pointer stays usable, but there are no
  // records behind it any more.
  adaptor.reset();
  EXPECT_EQ(years->GetRecordCount(), 0);
  EXPECT_FALSE(years->Valid());
  years->Rewind();
  EXPECT_FALSE(years->Skip(1));
  // With no engine to ask, a real number reads as -1e32.
  EXPECT_DOUBLE_EQ(years->PeekDouble(TE_YEAR_VALUE), -1e32);
  EXPECT_EQ(years->GetOwningDataManager(), nullptr);
  // The table no longer has an owner, so the test releases its use and deletes it. The log must
  // then hold no complaint about usage.
  years->UnUse();
  delete years;
  EXPECT_EQ(Log().find("usage"), std::string::npos) << Log();
}

// The tables record is reached through the adaptor by whoever holds it (a proposal document, its dialogs): its
// fields answer by their table's name, never by a small id a dictionary or a dialog's control uses (a dialog's
// Cancel, id 2, bound to a result table fails in the control factory).
TEST_F(ResultTables, TheTablesFieldsAreNamedByTheirTableAndTakeNoSymbolsId) {
  auto adaptor = Calculated({{5, 1000}});
  DRecSet* years = adaptor->OpenPmTable("TEYEARS", TE_TABLE_YEARS);
  ASSERT_NE(years, nullptr);
  const DSymTable* fields = adaptor->GetPmSession()->GetTables().GetSymTable();
  ASSERT_NE(fields, nullptr);
  // One opened table makes one field.
  ASSERT_EQ(fields->GetCount(), 1);
  // The kind's own number must not find the field either, only the hash of the table's name.
  for (int id : {IDOK, IDCANCEL, static_cast<int>(TE_TABLE_YEARS)}) EXPECT_EQ(fields->Lookup(id), nullptr) << id;
  // Asked by that hash, the adaptor itself hands out the very table that was opened, without going
  // through the session.
  EXPECT_EQ(adaptor->PeekDataManager(Hash("TEYEARS")), years);
  EXPECT_TRUE(adaptor->ClosePmTable(years));
}
