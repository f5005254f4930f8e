// The test engine plntestengine through the chain: loading, calculating into the keyword store, help keywords,
// the result cursors and trials.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dates.h"
#include "Didu.h"
#include "ModChain.h"
#include "TempFolder.h"
#include "TrialBlock.h"
#include "VectorTestKit.h"
#include "plugins/TestEngine.h"
#include "win32/msgbox.h"

using vectest::Periodic;
using vectest::Values;
using vectest::Vec;

namespace {

// The day on which each case and trial here begins. Yearly vectors start on it too, so the nth
// value of a vector covers the year from Anniversary(n - 1).
const LONG kStart = DateToJulian(1, 1, 2020);

// The start date moved on by whole years, so Anniversary(2) is 2022-01-01. It is both the end of
// the second year and the start of the third, which is why lapse dates and year dates below use
// different counts.
LONG Anniversary(int years) { return AdjustJulianByModPeriods(kStart, years, 1); }

// The getter delivers through a pointer. Starting from 0 gives a defined result even if nothing is
// written to v.
double Real(HSCINSTANCE inst, INT kw) {
  double v = 0;
  SERFIO_GetRealNum(inst, kw, &v);
  return v;
}

// Gives each test its own keyword store and a base plan loaded without parents. A test fills the
// store with AddCase and AddRate, calculates, and reads the answers back through Result. A test
// that loads a second chain must end that one itself, because TearDown only knows chain_.
class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the store and the engine are opened, so that a box shown while loading also
    // counts against this test.
    pln::HeadlessBoxes().Clear();
    store_ = DIDU_Initialize(nullptr, kStart, PLN_CHAIN_FIXTURES "/TESTENG.KWF");
    ASSERT_NE(store_, nullptr);
    chain_ = Mod_Initialize(0, TE_LIBRARY, TE_PRODUCT_BASE, MOD_NO_PARENTS, 0, 0);
    ASSERT_NE(chain_, nullptr);
  }
  void TearDown() override {
    // As the engine adaptor ends: results, then the engine, then the store; the vectors the test made last.
    Mod_DestroyResults(chain_, nullptr);
    // The engine goes before the store it calculated into; the results were dropped just above,
    // while both still existed.
    EXPECT_EQ(Mod_Deinitialize(chain_), 0);
    DIDU_Terminate(store_);
    // Any message box fails the test, so every refusal and error provoked in this fixture also has
    // to happen without one.
    for (const auto& box : pln::HeadlessBoxes().Shown()) ADD_FAILURE() << "box: " << box.text;
  }

  // Takes ownership and hands back the bare handle. The handle is read from the stored element
  // because v is empty after the move. The vectors live until the fixture object is destroyed,
  // which is after TearDown.
  HVector Keep(Vec v) {
    vectors_.push_back(std::move(v));
    return vectors_.back().get();
  }
  // One value per year from kStart: Annual({10, 10, 10}) covers 2020 to 2022.
  HVector Annual(std::vector<double> values) { return Keep(Periodic(1, kStart, values)); }

  // A case from 2020-01-01 for the years given, with the yearly premium and the charges of the examples.
  HSCINSTANCE AddCase(int years, double premium, double initial = 0, double charge = 50, double costPerMille = 1,
                      double load = 5) {
    HSCINSTANCE c = SERFIO_NewSCInstance(store_, TE_SC_CASE);
    // The new instance is already counted, so the first case gets number 1 and the second 2. The
    // results report this number as their case.
    SERFIO_PutInteger(c, TE_KW_CASE_NUMBER, SERFPEEK_NumSubClasses(store_, TE_SC_CASE));
    SERFIO_PutJulian(c, TE_KW_START, kStart);
    // The run end is the day after the last year: 5 years give Anniversary(5) and five yearly
    // values, not six.
    SERFIO_PutJulian(c, TE_KW_RUN_END, Anniversary(years));
    SERFIO_PutVector(c, TE_KW_PREMIUM, Annual(std::vector<double>(years, premium)));
    // Fixed at 100000, so a cost of 1 per mille takes 100 a year; with the default charge of 50
    // that makes the 150 used in the expected values.
    SERFIO_PutVector(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(years, 100000)));
    SERFIO_PutRealNum(c, TE_KW_INITIAL_VALUE, initial);
    SERFIO_PutRealNum(c, TE_KW_CHARGE, charge);
    SERFIO_PutRealNum(c, TE_KW_COST_PER_MILLE, costPerMille);
    SERFIO_PutRealNum(c, TE_KW_LOAD, load);
    return c;
  }
  // Adds one result set with a level interest rate in percent. The order of the calls numbers the
  // sets from 1, and each case is projected once for each set.
  void AddRate(int years, double rate) {
    HSCINSTANCE s = SERFIO_NewSCInstance(store_, TE_SC_RESULTSET);
    SERFIO_PutVector(s, TE_KW_INTEREST, Annual(std::vector<double>(years, rate)));
  }
  // Positions count from 1, in the order in which the engine added the results.
  HSCINSTANCE Result(int position) { return SERFIO_OrdinaltoSCInstance(store_, TE_SC_RESULT, position); }
  INT Results() { return SERFPEEK_NumSubClasses(store_, TE_SC_RESULT); }

  HDIDU store_ = nullptr;
  ModChain* chain_ = nullptr;
  std::vector<Vec> vectors_;
};

// Premium 1000, charge 50 + 100000 per mille = 150, load 5%, interest 4%: (AV + 800) * 1.04 each year.
const std::vector<double> kValues = {832.0, 1697.28, 2597.1712, 3533.058048, 4506.38036992};

// The size check must come before the loop, which indexes got by the length of expected. A failed
// ASSERT leaves only this helper; the calling test carries on with its next check.
void ExpectValues(HVector v, const std::vector<double>& expected) {
  ASSERT_NE(v, nullptr);
  const std::vector<double> got = Values(v);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

}  // namespace

TEST_F(Engine, CalculatesTheStoreIntoResultSubclassFive) {
  AddCase(5, 1000);
  AddRate(5, 4);
  Mod_CalculateValues(chain_, store_);
  ASSERT_EQ(Results(), 1);
  HSCINSTANCE r = Result(1);
  // The yearly account values: (0 + 800) * 1.04 = 832, then (832 + 800) * 1.04 = 1697.28, and so
  // on.
  ExpectValues(SERFIO_GetVector(r, 102), kValues);
  EXPECT_EQ(SERFIO_GetJulian(r, 105), kStart);
  EXPECT_EQ(SERFIO_GetJulian(r, 106), Anniversary(5));
  EXPECT_DOUBLE_EQ(Real(r, 168), 1000);  // first premium
  EXPECT_DOUBLE_EQ(Real(r, 179), 5000);  // premiums
  EXPECT_NEAR(Real(r, 169), kValues.back(), 1e-9);
  // Five years at 150. The premium load is not part of this sum, while the next figure does
  // include it.
  EXPECT_DOUBLE_EQ(Real(r, 141), 750);  // charges
  EXPECT_DOUBLE_EQ(Real(r, 202), 150 + 50);  // first charge and the load of the first premium
  // The account never falls below zero, so the lapse flag is off and the lapse date stays empty.
  EXPECT_EQ(SERFIO_GetBoolType(r, 248), 0);
  EXPECT_EQ(SERFIO_GetJulian(r, 201), VEC_NO_DATE);
  EXPECT_EQ(SERFIO_GetInteger(r, TE_KW_RESULT_SET), 1);
  EXPECT_EQ(SERFIO_GetInteger(r, TE_KW_RESULT_CASE), 1);
  // The account values with their sign turned; a lapsed projection shows positive numbers here.
  ExpectValues(SERFIO_GetVector(r, 214), {-832.0, -1697.28, -2597.1712, -3533.058048, -4506.38036992});
  EXPECT_EQ(DIDU_ErrorListCount(store_), 0);
  EXPECT_EQ(Mod_HelpInteger(chain_, TE_HELP_CALCULATIONS), 1);
  // A second calculation replaces the first one's results.
  Mod_CalculateValues(chain_, store_);
  // Still one result, not two: the engine clears its earlier output before it writes again.
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(Mod_HelpInteger(chain_, TE_HELP_RECORDS), 1);
}

TEST_F(Engine, EachCaseAndResultSetGetsItsResultAndErrorsGoToTheErrorList) {
  AddCase(2, 1000);
  AddCase(3, 0, 500, 300, 0, 0);  // 500 - 300 = 200, then -100
  // The rates run 3 years to cover the longest case; the shorter cases use only the first years.
  // This one becomes result set 1 and the 10 percent one set 2.
  AddRate(3, 0);
  AddRate(3, 10);
  HSCINSTANCE overdrawn = AddCase(1, 0, 100, 0, 0, 0);
  // 150 out of 100 leaves -50 in the first year. The withdrawal is still carried out in full and
  // reported, and at 10 percent the negative value grows to -55.
  SERFIO_PutVector(overdrawn, TE_KW_WITHDRAWAL, Annual({150}));
  Mod_CalculateValues(chain_, store_);
  // Three cases times two result sets, ordered by case and then by set, as the table below lists
  // them.
  ASSERT_EQ(Results(), 6);
  struct Expected {
    int caseNumber, resultSet;
    double firstValue;
  } expected[] = {{1, 1, 800}, {1, 2, 880}, {2, 1, 200}, {2, 2, 220}, {3, 1, -50}, {3, 2, -55}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    HSCINSTANCE r = Result(i + 1);
    EXPECT_EQ(SERFIO_GetInteger(r, TE_KW_RESULT_CASE), expected[i].caseNumber);
    EXPECT_EQ(SERFIO_GetInteger(r, TE_KW_RESULT_SET), expected[i].resultSet);
    // The value at the end of the first year: case 1 has 1000 less 5% and 150, which is 800, or
    // 880 with 10 percent interest.
    EXPECT_NEAR(Real(r, 273), expected[i].firstValue, 1e-9);
  }
  // Case 2 with result set 1, whose yearly values are 200, -100 and -400.
  HSCINSTANCE lapsed = Result(3);
  EXPECT_EQ(SERFIO_GetBoolType(lapsed, 248), 1);
  EXPECT_EQ(SERFIO_GetBoolType(lapsed, TE_KW_LAPSED_TOO), 1);
  // The lapse is dated at the end of the first year that closes below zero, here the second.
  EXPECT_EQ(SERFIO_GetJulian(lapsed, 201), Anniversary(2));
  // The projection does not stop at the lapse: the third year is still calculated and charged.
  ExpectValues(SERFIO_GetVector(lapsed, 214), {-200, 100, 400});

  // Errors in order: the lapse of case 2 (both result sets), then case 3's lapse and its withdrawal.
  struct Error {
    INT code;
    LONG date;
    // For a negative value, a is the account value and b the number of the year; with 10 percent,
    // (220 - 300) * 1.1 = -88 in year 2. Only the first negative year is reported. A withdrawal
    // error leaves both at 0.
    double a, b;
  } errors[] = {{TE_ERR_NEGATIVE, Anniversary(2), -100, 2},
                {TE_ERR_NEGATIVE, Anniversary(2), -88, 2},
                {TE_ERR_NEGATIVE, Anniversary(1), -50, 1},
                {TE_ERR_WITHDRAWAL, kStart, 0, 0},
                {TE_ERR_NEGATIVE, Anniversary(1), -55, 1},
                {TE_ERR_WITHDRAWAL, kStart, 0, 0}};
  // Puts the list back to its first entry; each GetNext below then moves on by one.
  DIDU_ErrorListReset(store_);
  // The entries come in the order the engine adds them, not by date: the lapse at Anniversary(1)
  // stands before the withdrawal dated kStart.
  for (const Error& e : errors) {
    LONG date = 0;
    double a = 0, b = 0;
    EXPECT_EQ(DIDU_ErrorListGetNext(store_, &date, &a, &b), e.code);
    EXPECT_EQ(date, e.date);
    EXPECT_NEAR(a, e.a, 1e-9);
    EXPECT_DOUBLE_EQ(b, e.b);
  }
  LONG date = 0;
  double a = 0, b = 0;
  // A code of 0 marks the end of the list, which also proves there were no more than six errors.
  EXPECT_EQ(DIDU_ErrorListGetNext(store_, &date, &a, &b), 0);
  EXPECT_STREQ(Mod_GetErrorText(chain_, TE_ERR_NEGATIVE), "The account value is negative");
  EXPECT_STREQ(Mod_GetErrorText(chain_, TE_ERR_WITHDRAWAL), "A withdrawal exceeds the account value");
  // An unknown code gets an empty text, not a null pointer.
  EXPECT_STREQ(Mod_GetErrorText(chain_, 1), "");
}

TEST_F(Engine, AnswersHelpKeywordsFromItsTable) {
  const LONG launch = DateToJulian(1, 1, 2020);
  // With 0 in place of MOD_NO_PARENTS the rider brings its own base plan along, independent of
  // chain_.
  ModChain* rider = Mod_Initialize(0, TE_LIBRARY, TE_PRODUCT_RIDER, 0, 0, 0);
  ASSERT_NE(rider, nullptr);
  struct Row {
    const char* name;
    double base, rider;
    // The lambdas capture nothing, so they convert to plain function pointers and one table can
    // hold calls with different signatures and result types.
    double (*ask)(ModChain*);
  } rows[] = {
      {"real 196", 1000000, 1000000, [](ModChain* c) { return Mod_HelpReal(c, 196); }},
      {"real 153 by product", 250, 50, [](ModChain* c) { return Mod_HelpReal(c, 153); }},
      {"real unknown", -1e32, -1e32, [](ModChain* c) { return Mod_HelpReal(c, 999); }},
      {"store real 196", 1000000, 1000000, [](ModChain* c) { return Mod_DIDUHelpReal(c, nullptr, 196); }},
      {"integer 177", 1, 1, [](ModChain* c) { return double(Mod_HelpInteger(c, 177)); }},
      {"integer 154", 85, 85, [](ModChain* c) { return double(Mod_HelpInteger(c, 154)); }},
      {"integer unknown", 0, 0, [](ModChain* c) { return double(Mod_HelpInteger(c, 999)); }},
      {"store integer 181", 1, 1, [](ModChain* c) { return double(Mod_DIDUHelpInteger(c, nullptr, 181)); }},
      {"boolean 226", 1, 1, [](ModChain* c) { return double(Mod_HelpBoolean(c, 226)); }},
      {"boolean 224", 0, 0, [](ModChain* c) { return double(Mod_HelpBoolean(c, 224)); }},
      {"date unknown", -7, -7, [](ModChain* c) { return double(Mod_HelpDate(c, 999)); }},
      {"candidate 1.2", 2500, 2500,
       [](ModChain* c) {
         // The call's result tells whether the list has such a candidate. -1 stands for "none" and
         // is not a value of either list.
         double v = 0;
         return Mod_EnumReals(c, 1, 2, &v) ? v : -1;
       }},
      {"candidate 2.1", 0.5, 0.5,
       [](ModChain* c) {
         double v = 0;
         return Mod_EnumReals(c, 2, 1, &v) ? v : -1;
       }},
      {"candidate past the list", -1, -1,
       [](ModChain* c) {
         double v = 0;
         return Mod_EnumReals(c, 1, 5, &v) ? v : -1;
       }},
      {"no list 3", -1, -1,
       [](ModChain* c) {
         double v = 0;
         return Mod_DIDUEnumReals(c, nullptr, 3, 1, &v) ? v : -1;
       }},
  };
  for (const Row& row : rows) {
    // Each question goes to both chains. Only real 153 differs, 250 against 50, so a mix-up of the
    // two products would show there.
    EXPECT_EQ(row.ask(chain_), row.base) << row.name;
    EXPECT_EQ(row.ask(rider), row.rider) << row.name;
  }
  EXPECT_EQ(Mod_HelpDate(chain_, TE_HELP_LAUNCH), launch);
  EXPECT_STREQ(Mod_HelpString(chain_, TE_HELP_PLAN_NAME), "Test Account Plan");
  EXPECT_STREQ(Mod_HelpString(rider, TE_HELP_PLAN_NAME), "Test Account Rider");
  EXPECT_STREQ(Mod_DIDUHelpString(chain_, nullptr, 999), "");
  HVector scale = Mod_HelpVector(chain_, TE_HELP_SCALE);
  ASSERT_NE(scale, nullptr);
  // Asking again gives the same handle, so the engine keeps this vector; the test neither frees it
  // nor passes it to Keep.
  EXPECT_EQ(Mod_HelpVector(chain_, TE_HELP_SCALE), scale);
  EXPECT_DOUBLE_EQ(VecGetValD(scale, launch), 3.0);
  EXPECT_DOUBLE_EQ(VecGetValD(scale, AdjustJulianByModPeriods(launch, 2, 1)), 2.5);
  EXPECT_EQ(Mod_HelpVector(chain_, 999), nullptr);
  // Age counts completed years: the fortieth birthday is still to come on that day.
  EXPECT_EQ(Mod_CalcAge(chain_, DateToJulian(1, 6, 2020), DateToJulian(1, 7, 1980)), 39);
  Mod_Deinitialize(rider);
}

TEST_F(Engine, TheRiderLoadsItsBasePlanAndTheChainCountsTheirSections) {
  ModChain* rider = Mod_Initialize(0, TE_LIBRARY, TE_PRODUCT_RIDER, 0, 0, 0);
  ASSERT_NE(rider, nullptr);
  // The rider and the base plan it loaded.
  EXPECT_EQ(rider->count, 2);
  EXPECT_EQ(Mod_NumSections(rider, 0), 5);  // the rider's 2 over the base plan's 3
  const char* titles[] = {"Account Values", "Charges", "Summary", "Rider Benefits", "Rider Charges"};
  // Sections count from 1 and run through the chain from the base plan up: 1 to 3 are the base
  // plan's, 4 and 5 the rider's.
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(Mod_LoBandSectionTitle(rider, i + 1), titles[i]) << i;
  EXPECT_EQ(Mod_LoBandSectionTitle(rider, 6), nullptr);
  EXPECT_EQ(Mod_Deinitialize(rider), 0);
  // Alone, the base plan has its three.
  EXPECT_EQ(Mod_NumSections(chain_, 0), 3);
  // A product the engine does not know is refused.
  EXPECT_EQ(Mod_Initialize(0, TE_LIBRARY, 77, MOD_NO_PARENTS, 0, 0), nullptr);
}

TEST_F(Engine, ServesItsResultTablesThroughCursors) {
  AddCase(5, 1000);
  AddRate(5, 4);
  Mod_CalculateValues(chain_, store_);
  // A table number the engine does not have gives no cursor.
  EXPECT_EQ(Mod_PMOpen(chain_, 9), nullptr);
  PMCURSOR results = Mod_PMOpen(chain_, TE_TABLE_RESULTS);
  PMCURSOR years = Mod_PMOpen(chain_, TE_TABLE_YEARS);
  ASSERT_NE(results, nullptr);
  ASSERT_NE(years, nullptr);

  // One record per projection, rendered field by field by kind.
  EXPECT_EQ(Mod_PMGetRecordCount(chain_, results), 1);
  EXPECT_EQ(Mod_PMGetFirstRecordID(chain_, results), 1);
  EXPECT_EQ(Mod_PMGetLastRecordID(chain_, results), 1);
  EXPECT_EQ(Mod_PMRenderDate(chain_, results, 1), kStart);
  EXPECT_NEAR(Mod_PMRenderReal(chain_, results, 7), kValues.back(), 1e-9);
  ExpectValues(Mod_PMRenderVector(chain_, results, 8), kValues);
  EXPECT_EQ(Mod_PMRenderBoolean(chain_, results, 16), 0);
  EXPECT_EQ(Mod_PMRenderInt(chain_, results, 26), 1);
  EXPECT_STREQ(Mod_PMRenderString(chain_, results, 28), "Test Account Plan");
  // A field asked in another kind, or one the table does not have, is not rendered.
  EXPECT_EQ(Mod_PMRenderReal(chain_, results, 1), MOD_NO_REAL);
  EXPECT_EQ(Mod_PMRenderBoolean(chain_, results, 7), MOD_NO_BOOLEAN);
  EXPECT_EQ(Mod_PMRenderDate(chain_, results, 99), MOD_NO_DATE);
  EXPECT_EQ(Mod_PMRenderVector(chain_, results, 1), nullptr);

  // The years of the projection.
  EXPECT_EQ(Mod_PMGetRecordCount(chain_, years), 5);
  EXPECT_EQ(Mod_PMGoto(chain_, years, 3), 1);
  EXPECT_EQ(Mod_PMGetCurrentRecord(chain_, years), 3);
  EXPECT_EQ(Mod_PMRenderInt(chain_, years, TE_YEAR_NUMBER), 3);
  // The date is the start of the year, so year 3 shows Anniversary(2).
  EXPECT_EQ(Mod_PMRenderDate(chain_, years, TE_YEAR_DATE), Anniversary(2));
  EXPECT_NEAR(Mod_PMRenderReal(chain_, years, TE_YEAR_VALUE), kValues[2], 1e-9);
  EXPECT_DOUBLE_EQ(Mod_PMRenderReal(chain_, years, TE_YEAR_CHARGE), 150);
  // The cash value is 92 percent of the account value: 2597.1712 * 0.92 = 2389.397504.
  EXPECT_NEAR(Mod_PMRenderReal(chain_, years, TE_YEAR_CASH), kValues[2] * 0.92, 1e-9);
  EXPECT_STREQ(Mod_PMRenderString(chain_, years, TE_YEAR_LABEL), "Year 3");
  // Asking for the neighbours does not move the cursor: the first skip below still starts from
  // record 3.
  EXPECT_EQ(Mod_PMGetPrevRecID(chain_, years), 2);
  EXPECT_EQ(Mod_PMGetNextRecID(chain_, years), 4);

  struct Move {
    const char* name;
    INT (*move)(ModChain*, PMCURSOR);
    INT answer;
    // Record ids, with -1 where there is no such record.
    LONG current, prev, next;
    INT eof, bof;
  } moves[] = {
      {"skip 2 to the last", [](ModChain* c, PMCURSOR k) { return Mod_PMSkip(c, k, 2); }, 1, 5, 4, -1, 0, 0},
      {"skip past the end", [](ModChain* c, PMCURSOR k) { return Mod_PMSkip(c, k, 1); }, 0, -1, -1, -1, 1, 0},
      {"rewind", [](ModChain* c, PMCURSOR k) { return Mod_PMRewind(c, k); }, 1, 1, -1, 2, 0, 0},
      {"skip before the start", [](ModChain* c, PMCURSOR k) { return Mod_PMSkip(c, k, -1); }, 0, -1, -1, -1, 0, 1},
      {"goto an id that is not there", [](ModChain* c, PMCURSOR k) { return Mod_PMGoto(c, k, 6); }, 0, -1, -1, -1, 0,
       1},
      {"unwind", [](ModChain* c, PMCURSOR k) { return Mod_PMUnwind(c, k); }, 1, 5, 4, -1, 0, 0},
      {"skip back 4", [](ModChain* c, PMCURSOR k) { return Mod_PMSkip(c, k, -4); }, 1, 1, -1, 2, 0, 0},
  };
  // Every row starts where the one before left the cursor, so the order of the table matters. Off
  // the records all three ids are -1, and only a rewind, an unwind or a goto with an existing id
  // can bring the cursor back.
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(m.move(chain_, years), m.answer);
    EXPECT_EQ(Mod_PMValid(chain_, years), m.current > 0 ? 1 : 0);
    EXPECT_EQ(Mod_PMGetCurrentRecord(chain_, years), m.current);
    EXPECT_EQ(Mod_PMGetPrevRecID(chain_, years), m.prev);
    EXPECT_EQ(Mod_PMGetNextRecID(chain_, years), m.next);
    EXPECT_EQ(Mod_PMEof(chain_, years), m.eof);
    EXPECT_EQ(Mod_PMBof(chain_, years), m.bof);
  }
  // The cursor stands on record 1 of 5, so this skip runs past the end.
  EXPECT_EQ(Mod_PMSkip(chain_, years, 10), 0);
  EXPECT_EQ(Mod_PMRenderReal(chain_, years, TE_YEAR_VALUE), MOD_NO_REAL);  // off its records

  // Destroying the results empties the tables under their open cursors.
  Mod_DestroyResults(chain_, store_);
  EXPECT_EQ(Mod_PMGetRecordCount(chain_, results), 0);
  EXPECT_EQ(Mod_PMGetFirstRecordID(chain_, results), -1);
  EXPECT_EQ(Mod_PMGetRecordCount(chain_, years), 0);
  EXPECT_EQ(Results(), 0);

  // The cursors outlive the records they showed and still have to be closed, each one once.
  EXPECT_EQ(Mod_PMClose(chain_, results), 1);
  EXPECT_EQ(Mod_PMClose(chain_, results), 0);  // not a cursor of the engine any more
  EXPECT_EQ(Mod_PMGetRecordCount(chain_, results), 0);
  EXPECT_EQ(Mod_PMClose(chain_, years), 1);
}

TEST_F(Engine, ATrialProjectsTheBlockAndKeepsItsResultsUntilDestroyed) {
  HSCINSTANCE c = AddCase(5, 1000);
  AddRate(5, 4);
  Mod_CalculateValues(chain_, store_);
  PMCURSOR results = Mod_PMOpen(chain_, TE_TABLE_RESULTS);

  // Zeroed first, so fields the test does not set are 0 or null.
  TrialBlock block{};
  block.startDate = block.fromDate = kStart;
  block.endDate = block.runEnd = Anniversary(3);
  block.kw131 = 1;
  block.goalMode = 1;
  // Calculated results number their sets from 1; this trial's result carries the 0 given here.
  block.resultSet = 0;
  // The yearly premiums. object11 holds the interest rates in percent and object8 the death
  // benefits, on which the cost per mille is charged.
  block.object0 = Annual({2000, 2000, 2000});
  block.object11 = Annual({10, 10, 10});
  block.object8 = Annual({100000, 100000, 100000});
  // Copied before the trial, so that the comparison afterwards would notice a change made in
  // place.
  const std::vector<double> premiums = Values(block.object0);
  EXPECT_EQ(Mod_CalcTrial(chain_, &block), 1);

  // (AV + 2000 * 0.95 - 150) * 1.1 each year, with the case's charges.
  ASSERT_EQ(Results(), 2);
  HSCINSTANCE r = Result(2);
  // 2000 * 0.95 - 150 = 1750 goes in each year: 1750 * 1.1 = 1925, then (1925 + 1750) * 1.1 =
  // 4042.5.
  ExpectValues(SERFIO_GetVector(r, 102), {1925.0, 4042.5, 6371.75});
  EXPECT_EQ(SERFIO_GetInteger(r, TE_KW_RESULT_SET), 0);
  // The cursor was opened before the trial and sees the new record without being reopened.
  EXPECT_EQ(Mod_PMGetRecordCount(chain_, results), 2);
  ASSERT_EQ(Mod_PMGoto(chain_, results, 2), 1);
  EXPECT_EQ(Mod_PMRenderBoolean(chain_, results, 23), 1);  // a goal trial
  ExpectValues(Mod_PMRenderVector(chain_, results, 3), premiums);
  EXPECT_EQ(Mod_HelpInteger(chain_, TE_HELP_TRIALS), 1);
  EXPECT_EQ(Values(block.object0), premiums);  // the block's vectors are the caller's and stay as they were

  // Destroying the results takes the trial's record and its instance, not the calculation's.
  Mod_DestroyResults(chain_, store_);
  // In the cursor test, where no trial had run, the same call removed the calculation's result.
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(Mod_PMGetRecordCount(chain_, results), 1);
  EXPECT_EQ(SERFIO_GetInteger(Result(1), TE_KW_RESULT_SET), 1);

  // A one-day trial still projects the first year; the case asks to stop after two trials.
  SERFIO_PutInteger(c, TE_KW_STOP_AFTER, 2);
  // Only the end date shrinks; the projection rounds it up to a full year, so the result ends at
  // Anniversary(1).
  block.endDate = kStart + 1;
  block.goalMode = 0;
  EXPECT_EQ(SERFIO_GetBoolType(c, TE_KW_STOP), 0);
  Mod_CalcTrial(chain_, &block);
  // The stop flag comes on with the second trial, so destroying the results in between did not
  // restart the count.
  EXPECT_EQ(SERFIO_GetBoolType(c, TE_KW_STOP), 1);
  // The latest trial is the last record of the table.
  ASSERT_EQ(Mod_PMUnwind(chain_, results), 1);
  EXPECT_DOUBLE_EQ(Mod_PMRenderReal(chain_, results, 21), 150 + 100);  // first charge and load of 2000
  EXPECT_DOUBLE_EQ(Mod_PMRenderReal(chain_, results, 22), 1925.0);
  EXPECT_EQ(Mod_PMRenderDate(chain_, results, 2), Anniversary(1));
  EXPECT_EQ(Mod_PMRenderBoolean(chain_, results, 23), 0);
  Mod_PMClose(chain_, results);
}

TEST_F(Engine, ATrialWithoutAStoreKeepsItsResultsInTheEngineOnly) {
  // Nothing has been calculated, so the engine has no store or case to take charges from. The
  // trial runs on the premiums alone.
  TrialBlock block{};
  block.startDate = kStart;
  block.endDate = Anniversary(2);
  block.object0 = Annual({100, 100});
  EXPECT_EQ(Mod_CalcTrial(chain_, &block), 1);
  EXPECT_EQ(Results(), 0);
  PMCURSOR results = Mod_PMOpen(chain_, TE_TABLE_RESULTS);
  EXPECT_EQ(Mod_PMGetRecordCount(chain_, results), 1);
  ExpectValues(Mod_PMRenderVector(chain_, results, 8), {100, 200});  // no charges, no interest
  // Without a block there is nothing to project, and the answer is 0 instead of 1.
  EXPECT_EQ(Mod_CalcTrial(chain_, nullptr), 0);
  Mod_PMClose(chain_, results);
}
