// The chain's dispatch rules and defaults, over two probe modules (module 0 of local code 1, module 1 of code 2).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ChainProbeKit.h"
#include "ModChain.h"
#include "TrialBlock.h"

namespace {

// The S overloads turn each kind of answer into text, so that one table can compare integers,
// reals, strings and pointers.
std::string S(INT v) { return std::to_string(v); }
std::string S(double v) {
  // The marker for no value gets a word of its own, which keeps it apart from a real 0.
  if (v == MOD_NO_REAL) return "none";
  std::ostringstream out;
  out << v;
  return out.str();
}
// A null string prints as "null" and an empty one as "", because some dispatchers may return null
// and others must not. This overload wins over the template below for constant text.
std::string S(LPCSTR text) { return text ? text : "null"; }
// Other pointers print as their decimal address, so a null pointer is "0" and a scripted vector
// answer of 55 is "55".
template <class T> std::string S(T* p) { return std::to_string(reinterpret_cast<uintptr_t>(p)); }

// A made-up address that serves only as a recognisable number: it must come out in the log as 77
// and is not to be dereferenced.
PMCURSOR Cursor77() { return reinterpret_cast<PMCURSOR>(uintptr_t{77}); }
// The same device for a store handle, seen in the log as 1234.
HDIDU Store1234() { return reinterpret_cast<HDIDU>(uintptr_t{1234}); }

// One scripted answer for one entry point of one module. The double has to carry integers, dates,
// reals and pointer values alike, such as 77 for a cursor.
struct Scripted {
  INT code;
  INT ordinal;
  double answer;
};
// Text answers are kept apart because they cannot travel in the double.
struct ScriptedText {
  INT code;
  INT ordinal;
  const char* text;
};

// One case: what the modules are told to answer, the dispatcher call, the answer expected back and
// the exact calls the modules should have seen.
struct Row {
  const char* name;
  std::vector<Scripted> answers;
  std::vector<ScriptedText> texts;
  // A std::function rather than a plain function pointer, because the CalcTrial row captures a
  // local block.
  std::function<std::string(ModChain*)> call;
  std::string result;
  // The number after @ is the local code, one more than the module's index: "5@1() 5@2()" means
  // module 0 was asked first, then module 1.
  std::string log;
};

void RunRows(ProbeLibrary& probe, ModChain* chain, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears the answers and log of the row before. The parent link needs no new script, as the
    // chain is already built by now.
    probe.Reset();
    for (const Scripted& a : row.answers) probe.Answer(a.code, a.ordinal, a.answer);
    for (const ScriptedText& t : row.texts) probe.Text(t.code, t.ordinal, t.text);
    // The call must come before the log is read, since it is what fills the log.
    EXPECT_EQ(row.call(chain), row.result);
    // Compared whole, not searched, so an extra call, a missing one, a changed order or a changed
    // argument all fail the row.
    EXPECT_EQ(probe.Log(), row.log);
  }
}

// Builds a fresh two-module chain for a test, with both modules from the same probe library.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before Mod_Initialize, which follows parents while it builds the chain.
    probe_.Parent(1, "plnchainprobe", 2);
    chain_ = Mod_Initialize(0, "plnchainprobe", 1, 0, 0, 0);
    ASSERT_NE(chain_, nullptr);
    // The rows expect calls with code 2, so a shorter chain would make their results meaningless.
    ASSERT_EQ(chain_->count, 2);
  }
  // Runs before probe_ is destroyed, so the script library is still held while the modules are
  // released. Google Test also calls this after a failed SetUp, when chain_ may be null;
  // Mod_Deinitialize accepts that.
  void TearDown() override { Mod_Deinitialize(chain_); }

  ProbeLibrary probe_;
  ModChain* chain_ = nullptr;
};

}  // namespace

// The rows cover four kinds of rule. Some dispatchers ask modules in order and stop at the first
// real answer: with 4 from module 0 and 7 from module 1, GetDetailBand gives 4 and module 1 is not
// asked. Some ask module 0 alone. Some call all modules, forwards or backwards. The counting ones
// add up from the last module: NumSections gets 2, hands it to module 0, which answers 3, and
// returns 5.
TEST_F(Dispatch, EachEntryPointByItsRule) {
  // Only the address matters. The CalcTrial row captures the block by reference, so it has to live
  // until RunRows returns.
  TrialBlock block{};
  // The address differs from run to run, so the expected log entry for CalcTrial is put together
  // from it.
  const std::string b = S(&block);
  // Where a running value is passed along, the caller's own is dropped: the 100 given to
  // HiBandGetDetail, NumSections and LoBandNumButtons appears in the log as 0 for the first module
  // called. What counts as no answer depends on the entry point: 2 for GetDetailBand,
  // PMRenderBoolean and GetSectionBand, so that 0 remains a valid answer there, MOD_NO_REAL for
  // PMRenderReal, and null or 0 for others.
  const std::vector<Row> rows = {
      {"GetDetailBand first other than 2", {{2, 5, 7}}, {}, [](ModChain* c) { return S(Mod_GetDetailBand(c)); }, "7",
       "5@1() 5@2()"},
      {"GetDetailBand stops at module 0", {{1, 5, 4}, {2, 5, 7}}, {}, [](ModChain* c) { return S(Mod_GetDetailBand(c)); },
       "4", "5@1()"},
      {"LoBandGetDetail first non-zero", {{2, 6, 9}}, {}, [](ModChain* c) { return S(Mod_LoBandGetDetail(c)); }, "9",
       "6@1() 6@2()"},
      {"HiBandGetDetail all, each given the previous answer", {{1, 7, 3}, {2, 7, 8}}, {},
       [](ModChain* c) { return S(Mod_HiBandGetDetail(c, 100, 3, 4, 5, 6)); }, "8", "7@1(0,3,4,5,6) 7@2(3,3,4,5,6)"},
      {"NumSections sum from the last module", {{1, 8, 3}, {2, 8, 2}}, {},
       [](ModChain* c) { return S(Mod_NumSections(c, 100)); }, "5", "8@2(0) 8@1(2)"},
      {"LoBandSectionTitle first non-null", {}, {{2, 9, "Charges"}},
       [](ModChain* c) { return S(Mod_LoBandSectionTitle(c, 4)); }, "Charges", "9@1(4) 9@2(4)"},
      {"LoBandSection first non-zero", {{1, 10, 6}, {2, 10, 1}}, {},
       [](ModChain* c) { return S(Mod_LoBandSection(c, 1, 2, 3)); }, "6", "10@1(1,2,3)"},
      {"HiBandSection no module answers", {}, {}, [](ModChain* c) { return S(Mod_HiBandSection(c, 5)); }, "0",
       "11@1(5) 11@2(5)"},
      {"PMRenderBoolean first other than 2", {{2, 18, 0}}, {},
       [](ModChain* c) { return S(Mod_PMRenderBoolean(c, Cursor77(), 3)); }, "0", "18@1(77,3) 18@2(77,3)"},
      {"GoalInput module 0", {{1, 19, 4}, {2, 19, 9}}, {},
       [](ModChain* c) { return S(Mod_GoalInput(c, 1, 2, 3, 4, 5)); }, "4", "19@1(1,2,3,4,5)"},
      {"PerformGoalCalcs module 0's answer", {{2, 20, 3}}, {},
       [](ModChain* c) { return S(Mod_PerformGoalCalcs(c, 1, 2)); }, "0", "20@1(1,2)"},
      {"DisposeGoalCalcs module 0", {}, {}, [](ModChain* c) { return S(Mod_DisposeGoalCalcs(c, 3)); }, "0", "21@1(3)"},
      {"CalculateValues all, in order", {}, {},
       [](ModChain* c) {
         // There is no return value to compare, so the row's result is empty and the log alone
         // decides. Both modules must get the same store.
         Mod_CalculateValues(c, Store1234());
         return std::string();
       },
       "", "22@1(1234) 22@2(1234)"},
      {"InitTrials module 0", {}, {},
       [](ModChain* c) {
         // Module 1 must not appear in the log: trials are run by module 0 alone.
         Mod_InitTrials(c);
         return std::string();
       },
       "", "23@1()"},
      {"CalcTrial module 0 with the block", {{1, 24, 1}, {2, 24, 2}}, {},
       [&block](ModChain* c) { return S(Mod_CalcTrial(c, &block)); }, "1", "24@1(" + b + ")"},
      {"DestroyResults module 0", {}, {},
       [](ModChain* c) {
         // A null argument does not suppress the call; it reaches the module and is logged as 0.
         Mod_DestroyResults(c, nullptr);
         return std::string();
       },
       "", "25@1(0)"},
      {"EndTrials module 0", {}, {},
       [](ModChain* c) {
         Mod_EndTrials(c);
         return std::string();
       },
       "", "26@1()"},
      {"CalcAge module 0", {{1, 27, 45}}, {}, [](ModChain* c) { return S(Mod_CalcAge(c, 800000, 700000)); }, "45",
       "27@1(800000,700000)"},
      {"GetErrorText module 0", {}, {{1, 28, "bad"}, {2, 28, "other"}},
       [](ModChain* c) { return S(Mod_GetErrorText(c, 9)); }, "bad", "28@1(9)"},
      {"GetErrorText never null", {}, {{2, 28, "other"}}, [](ModChain* c) { return S(Mod_GetErrorText(c, 9)); }, "",
       "28@1(9)"},
      {"HelpBoolean module 0", {{1, 29, 1}}, {}, [](ModChain* c) { return S(Mod_HelpBoolean(c, 5)); }, "1", "29@1(5)"},
      {"HelpDate module 0", {{1, 30, 730120}}, {}, [](ModChain* c) { return S(Mod_HelpDate(c, 5)); }, "730120",
       "30@1(5)"},
      {"HelpInteger module 0 only", {{2, 31, 5}}, {}, [](ModChain* c) { return S(Mod_HelpInteger(c, 9)); }, "0",
       "31@1(9)"},
      {"HelpReal module 0", {{1, 32, 2.5}}, {}, [](ModChain* c) { return S(Mod_HelpReal(c, 6)); }, "2.5", "32@1(6)"},
      {"HelpString never null", {}, {{2, 33, "x"}}, [](ModChain* c) { return S(Mod_HelpString(c, 6)); }, "",
       "33@1(6)"},
      {"HelpVector module 0", {{1, 34, 55}}, {}, [](ModChain* c) { return S(Mod_HelpVector(c, 6)); }, "55", "34@1(6)"},
      {"EnumInfo module 0", {{1, 35, 1}}, {},
       [](ModChain* c) { return S(Mod_EnumInfo(c, 1, 2, nullptr, nullptr, nullptr)); }, "1", "35@1(1,2,0,0,0)"},
      {"EnumReals module 0", {{1, 36, 1}}, {}, [](ModChain* c) { return S(Mod_EnumReals(c, 2, 3, nullptr)); }, "1",
       "36@1(2,3,0)"},
      {"DIDUHelpBoolean module 0", {{1, 37, 1}}, {}, [](ModChain* c) { return S(Mod_DIDUHelpBoolean(c, nullptr, 5)); },
       "1", "37@1(0,5)"},
      {"DIDUHelpDate module 0", {}, {}, [](ModChain* c) { return S(Mod_DIDUHelpDate(c, nullptr, 5)); }, "-7",
       "38@1(0,5)"},
      {"DIDUHelpInteger module 0", {{1, 39, 3}}, {}, [](ModChain* c) { return S(Mod_DIDUHelpInteger(c, nullptr, 5)); },
       "3", "39@1(0,5)"},
      {"DIDUHelpReal module 0", {{2, 40, 1}}, {}, [](ModChain* c) { return S(Mod_DIDUHelpReal(c, nullptr, 5)); },
       "none", "40@1(0,5)"},
      {"DIDUHelpString never null", {}, {}, [](ModChain* c) { return S(Mod_DIDUHelpString(c, nullptr, 5)); }, "",
       "41@1(0,5)"},
      {"DIDUHelpVector module 0", {{1, 42, 9}}, {}, [](ModChain* c) { return S(Mod_DIDUHelpVector(c, nullptr, 5)); },
       "9", "42@1(0,5)"},
      {"DIDUEnumInfo module 0", {}, {},
       [](ModChain* c) { return S(Mod_DIDUEnumInfo(c, nullptr, 1, 2, nullptr, nullptr, nullptr)); }, "0",
       "43@1(0,1,2,0,0,0)"},
      {"DIDUEnumReals module 0", {{1, 44, 1}}, {},
       [](ModChain* c) { return S(Mod_DIDUEnumReals(c, nullptr, 1, 2, nullptr)); }, "1", "44@1(0,1,2,0)"},
      {"GetSectionBand no module answers", {}, {}, [](ModChain* c) { return S(Mod_GetSectionBand(c, 1)); }, "2",
       "45@1(1) 45@2(1)"},
      {"IndexDocOverride first non-zero", {{2, 48, 3}}, {}, [](ModChain* c) { return S(Mod_IndexDocOverride(c, 4)); },
       "3", "48@1(4) 48@2(4)"},
      {"LoBandNumButtons sum from the last module", {{1, 49, 1}, {2, 49, 4}}, {},
       [](ModChain* c) { return S(Mod_LoBandNumButtons(c, 8, 100)); }, "5", "49@2(8,0) 49@1(8,4)"},
      {"LoBandButtonText first non-null", {}, {{1, 50, "OK"}, {2, 50, "No"}},
       [](ModChain* c) { return S(Mod_LoBandButtonText(c, 1, 2)); }, "OK", "50@1(1,2)"},
      {"LoBandButtonCommand first non-zero", {{2, 51, 12}}, {},
       [](ModChain* c) { return S(Mod_LoBandButtonCommand(c, 1, 2)); }, "12", "51@1(1,2) 51@2(1,2)"},
      {"LoBandButtonPressed no module answers", {}, {}, [](ModChain* c) { return S(Mod_LoBandButtonPressed(c, 3)); },
       "0", "52@1(3) 52@2(3)"},
      {"HiBandBuildBBar all reversed", {}, {},
       [](ModChain* c) {
         // The parent, code 2, builds before its child, code 1, and both get the same unchanged
         // arguments.
         Mod_HiBandBuildBBar(c, 1, 2);
         return std::string();
       },
       "", "53@2(1,2) 53@1(1,2)"},
      {"HiBandClearBBar all", {}, {},
       [](ModChain* c) {
         // Clearing goes the other way from building: module 0 first, then its parent.
         Mod_HiBandClearBBar(c, 1, 2);
         return std::string();
       },
       "", "54@1(1,2) 54@2(1,2)"},
      {"PMRenderInt first non-zero", {{2, 55, 6}}, {}, [](ModChain* c) { return S(Mod_PMRenderInt(c, Cursor77(), 4)); },
       "6", "55@1(77,4) 55@2(77,4)"},
      {"PMRenderDate first other than no date", {{2, 56, 730120}}, {},
       [](ModChain* c) { return S(Mod_PMRenderDate(c, Cursor77(), 4)); }, "730120", "56@1(77,4) 56@2(77,4)"},
      {"PMRenderReal module 1 when module 0 has none", {{2, 57, 4.5}}, {},
       [](ModChain* c) { return S(Mod_PMRenderReal(c, Cursor77(), 4)); }, "4.5", "57@1(77,4) 57@2(77,4)"},
      {"PMRenderReal none when neither has", {}, {}, [](ModChain* c) { return S(Mod_PMRenderReal(c, Cursor77(), 4)); },
       "none", "57@1(77,4) 57@2(77,4)"},
      {"PMRenderReal stops at module 0's value", {{1, 57, 0}, {2, 57, 4.5}}, {},
       [](ModChain* c) { return S(Mod_PMRenderReal(c, Cursor77(), 4)); }, "0", "57@1(77,4)"},
      {"PMRenderString first non-null", {}, {{2, 58, "B"}},
       [](ModChain* c) { return S(Mod_PMRenderString(c, Cursor77(), 4)); }, "B", "58@1(77,4) 58@2(77,4)"},
      {"PMRenderVector first non-null", {{2, 59, 66}}, {},
       [](ModChain* c) { return S(Mod_PMRenderVector(c, Cursor77(), 4)); }, "66", "59@1(77,4) 59@2(77,4)"},
      {"AMCalcInitialize all reversed", {}, {},
       [](ModChain* c) {
         // Goes backwards like the bar building, so the parent has initialised before the child
         // does.
         Mod_AMCalcInitialize(c, 3);
         return std::string();
       },
       "", "60@2(3) 60@1(3)"},
      {"PMOpen module 0", {{1, 61, 77}, {2, 61, 88}}, {}, [](ModChain* c) { return S(Mod_PMOpen(c, 1)); }, "77",
       "61@1(1)"},
      {"PMClose module 0", {{1, 62, 1}}, {}, [](ModChain* c) { return S(Mod_PMClose(c, Cursor77())); }, "1",
       "62@1(77)"},
      {"PMGetRecordCount module 0", {{1, 63, 12}, {2, 63, 3}}, {},
       [](ModChain* c) { return S(Mod_PMGetRecordCount(c, Cursor77())); }, "12", "63@1(77)"},
      {"PMGetFirstRecordID module 0", {{1, 64, 1}}, {},
       [](ModChain* c) { return S(Mod_PMGetFirstRecordID(c, Cursor77())); }, "1", "64@1(77)"},
      {"PMGetLastRecordID module 0", {{1, 65, 12}}, {},
       [](ModChain* c) { return S(Mod_PMGetLastRecordID(c, Cursor77())); }, "12", "65@1(77)"},
      {"PMRewind module 0", {{2, 66, 1}}, {}, [](ModChain* c) { return S(Mod_PMRewind(c, Cursor77())); }, "0",
       "66@1(77)"},
      {"PMUnwind module 0", {{1, 67, 1}}, {}, [](ModChain* c) { return S(Mod_PMUnwind(c, Cursor77())); }, "1",
       "67@1(77)"},
      {"PMGoto module 0", {{1, 68, 1}}, {}, [](ModChain* c) { return S(Mod_PMGoto(c, Cursor77(), 5)); }, "1",
       "68@1(77,5)"},
      {"PMSkip module 0", {{1, 69, 1}}, {}, [](ModChain* c) { return S(Mod_PMSkip(c, Cursor77(), -2)); }, "1",
       "69@1(77,-2)"},
      {"PMValid module 0", {{1, 70, 1}}, {}, [](ModChain* c) { return S(Mod_PMValid(c, Cursor77())); }, "1",
       "70@1(77)"},
      {"PMEof module 0", {{2, 71, 1}}, {}, [](ModChain* c) { return S(Mod_PMEof(c, Cursor77())); }, "0", "71@1(77)"},
      {"PMBof module 0", {{1, 72, 1}}, {}, [](ModChain* c) { return S(Mod_PMBof(c, Cursor77())); }, "1", "72@1(77)"},
      {"PMGetCurrentRecord module 0", {{1, 73, 4}}, {},
       [](ModChain* c) { return S(Mod_PMGetCurrentRecord(c, Cursor77())); }, "4", "73@1(77)"},
      {"PMGetPrevRecID module 0", {{1, 74, 3}}, {}, [](ModChain* c) { return S(Mod_PMGetPrevRecID(c, Cursor77())); },
       "3", "74@1(77)"},
      {"PMGetNextRecID module 0", {{1, 75, 5}}, {}, [](ModChain* c) { return S(Mod_PMGetNextRecID(c, Cursor77())); },
       "5", "75@1(77)"},
  };
  RunRows(probe_, chain_, rows);
}

// Module 0 without optional entry points: module-0 rules give their defaults even though module 1 answers, the
// other rules skip it.
TEST(DispatchSkipping, AModuleWithoutTheEntryPointIsPassedOver) {
  // The two libraries keep separate scripts and logs. The parent link therefore goes to this one,
  // which supplies module 0, while the answers go to the other, which supplies module 1.
  ProbeLibrary minimal("plnchainprobe_min");
  ProbeLibrary probe;
  minimal.Parent(1, "plnchainprobe", 2);
  ModChain* chain = Mod_Initialize(0, "plnchainprobe_min", 1, 0, 0, 0);
  ASSERT_NE(chain, nullptr);
  // Without module 1 the rows could not tell a skipped module from a missing answer.
  ASSERT_EQ(chain->count, 2);
  // An empty log is the point of the module 0 rows: HelpDate gives -7 although module 1 would
  // answer 5, because it is not asked. PerformGoalCalcs gives 1 when the entry point is missing,
  // but 0 when it is there and answers 0. NumSections simply adds nothing for module 0 and returns
  // module 1's 2.
  const std::vector<Row> rows = {
      {"NumSections", {{2, 8, 2}}, {}, [](ModChain* c) { return S(Mod_NumSections(c, 0)); }, "2", "8@2(0)"},
      {"PMRenderReal", {{2, 57, 4.5}}, {}, [](ModChain* c) { return S(Mod_PMRenderReal(c, Cursor77(), 1)); }, "4.5",
       "57@2(77,1)"},
      {"HiBandBuildBBar", {}, {},
       [](ModChain* c) {
         // Only code 2 is logged; the missing entry point in module 0 does not stop or fail the
         // walk.
         Mod_HiBandBuildBBar(c, 1, 2);
         return std::string();
       },
       "", "53@2(1,2)"},
      {"HelpDate", {{2, 30, 5}}, {}, [](ModChain* c) { return S(Mod_HelpDate(c, 1)); }, "-7", ""},
      {"HelpString", {}, {{2, 33, "x"}}, [](ModChain* c) { return S(Mod_HelpString(c, 1)); }, "", ""},
      {"HelpReal", {{2, 32, 1}}, {}, [](ModChain* c) { return S(Mod_HelpReal(c, 1)); }, "none", ""},
      {"PerformGoalCalcs", {{2, 20, 0}}, {}, [](ModChain* c) { return S(Mod_PerformGoalCalcs(c, 0, 0)); }, "1", ""},
      {"PMOpen", {{2, 61, 9}}, {}, [](ModChain* c) { return S(Mod_PMOpen(c, 1)); }, "0", ""},
  };
  // Resets, scripts and reads the full library only, so calls into the minimal one would not show
  // in these logs.
  RunRows(probe, chain, rows);
  Mod_Deinitialize(chain);
}

TEST(DispatchNullChain, EveryDispatcherGivesItsDefault) {
  // A typed null, so that each call below plainly passes a missing chain.
  ModChain* const none = nullptr;
  struct Default {
    const char* name;
    // Already worked out while the table is being built, so a dispatcher that could not cope with
    // a null chain would fail there and not in the loop.
    std::string result;
    std::string expected;
  };
  // Most defaults are 0, but callers depend on the exceptions: 2 where 0 is a real answer, 1 for
  // PerformGoalCalcs, -7 for the help dates but MOD_NO_DATE for PMRenderDate, and MOD_NO_REAL for
  // reals. Titles, button texts and PMRenderString give null, while error and help texts give an
  // empty string, so callers may use those without a null check.
  const Default defaults[] = {
      {"GetDetailBand", S(Mod_GetDetailBand(none)), "2"},
      {"LoBandGetDetail", S(Mod_LoBandGetDetail(none)), "0"},
      {"HiBandGetDetail", S(Mod_HiBandGetDetail(none, 1, 2, 3, 4, 5)), "0"},
      {"NumSections", S(Mod_NumSections(none, 9)), "0"},
      {"LoBandSectionTitle", S(Mod_LoBandSectionTitle(none, 1)), "null"},
      {"LoBandSection", S(Mod_LoBandSection(none, 1, 2, 3)), "0"},
      {"HiBandSection", S(Mod_HiBandSection(none, 1)), "0"},
      {"PMRenderBoolean", S(Mod_PMRenderBoolean(none, nullptr, 1)), "2"},
      {"GoalInput", S(Mod_GoalInput(none, 1, 2, 3, 4, 5)), "0"},
      {"PerformGoalCalcs", S(Mod_PerformGoalCalcs(none, 1, 2)), "1"},
      {"DisposeGoalCalcs", S(Mod_DisposeGoalCalcs(none, 1)), "0"},
      {"CalcTrial", S(Mod_CalcTrial(none, nullptr)), "0"},
      {"CalcAge", S(Mod_CalcAge(none, 1, 2)), "0"},
      {"GetErrorText", S(Mod_GetErrorText(none, 1)), ""},
      {"HelpBoolean", S(Mod_HelpBoolean(none, 1)), "0"},
      {"HelpDate", S(Mod_HelpDate(none, 1)), "-7"},
      {"HelpInteger", S(Mod_HelpInteger(none, 1)), "0"},
      {"HelpReal", S(Mod_HelpReal(none, 1)), "none"},
      {"HelpString", S(Mod_HelpString(none, 1)), ""},
      {"HelpVector", S(Mod_HelpVector(none, 1)), "0"},
      {"EnumInfo", S(Mod_EnumInfo(none, 1, 1, nullptr, nullptr, nullptr)), "0"},
      {"EnumReals", S(Mod_EnumReals(none, 1, 1, nullptr)), "0"},
      {"DIDUHelpBoolean", S(Mod_DIDUHelpBoolean(none, nullptr, 1)), "0"},
      {"DIDUHelpDate", S(Mod_DIDUHelpDate(none, nullptr, 1)), "-7"},
      {"DIDUHelpInteger", S(Mod_DIDUHelpInteger(none, nullptr, 1)), "0"},
      {"DIDUHelpReal", S(Mod_DIDUHelpReal(none, nullptr, 1)), "none"},
      {"DIDUHelpString", S(Mod_DIDUHelpString(none, nullptr, 1)), ""},
      {"DIDUHelpVector", S(Mod_DIDUHelpVector(none, nullptr, 1)), "0"},
      {"DIDUEnumInfo", S(Mod_DIDUEnumInfo(none, nullptr, 1, 1, nullptr, nullptr, nullptr)), "0"},
      {"DIDUEnumReals", S(Mod_DIDUEnumReals(none, nullptr, 1, 1, nullptr)), "0"},
      {"GetSectionBand", S(Mod_GetSectionBand(none, 1)), "2"},
      {"IndexDocOverride", S(Mod_IndexDocOverride(none, 1)), "0"},
      {"LoBandNumButtons", S(Mod_LoBandNumButtons(none, 1, 9)), "0"},
      {"LoBandButtonText", S(Mod_LoBandButtonText(none, 1, 2)), "null"},
      {"LoBandButtonCommand", S(Mod_LoBandButtonCommand(none, 1, 2)), "0"},
      {"LoBandButtonPressed", S(Mod_LoBandButtonPressed(none, 1)), "0"},
      {"PMRenderInt", S(Mod_PMRenderInt(none, nullptr, 1)), "0"},
      {"PMRenderDate", S(Mod_PMRenderDate(none, nullptr, 1)), S(MOD_NO_DATE)},
      {"PMRenderReal", S(Mod_PMRenderReal(none, nullptr, 1)), "none"},
      {"PMRenderString", S(Mod_PMRenderString(none, nullptr, 1)), "null"},
      {"PMRenderVector", S(Mod_PMRenderVector(none, nullptr, 1)), "0"},
      {"PMOpen", S(Mod_PMOpen(none, 1)), "0"},
      {"PMClose", S(Mod_PMClose(none, nullptr)), "0"},
      {"PMGetRecordCount", S(Mod_PMGetRecordCount(none, nullptr)), "0"},
      {"PMGetFirstRecordID", S(Mod_PMGetFirstRecordID(none, nullptr)), "0"},
      {"PMGetLastRecordID", S(Mod_PMGetLastRecordID(none, nullptr)), "0"},
      {"PMRewind", S(Mod_PMRewind(none, nullptr)), "0"},
      {"PMUnwind", S(Mod_PMUnwind(none, nullptr)), "0"},
      {"PMGoto", S(Mod_PMGoto(none, nullptr, 1)), "0"},
      {"PMSkip", S(Mod_PMSkip(none, nullptr, 1)), "0"},
      {"PMValid", S(Mod_PMValid(none, nullptr)), "0"},
      {"PMEof", S(Mod_PMEof(none, nullptr)), "0"},
      {"PMBof", S(Mod_PMBof(none, nullptr)), "0"},
      {"PMGetCurrentRecord", S(Mod_PMGetCurrentRecord(none, nullptr)), "0"},
      {"PMGetPrevRecID", S(Mod_PMGetPrevRecID(none, nullptr)), "0"},
      {"PMGetNextRecID", S(Mod_PMGetNextRecID(none, nullptr)), "0"},
  };
  for (const Default& d : defaults) EXPECT_EQ(d.result, d.expected) << d.name;
  // The dispatchers without an answer do nothing.
  Mod_CalculateValues(none, nullptr);
  // Nothing can be compared for these; the test passes if the calls return.
  Mod_InitTrials(none);
  Mod_DestroyResults(none, nullptr);
  Mod_EndTrials(none);
  Mod_HiBandBuildBBar(none, 1, 2);
  Mod_HiBandClearBBar(none, 1, 2);
  Mod_AMCalcInitialize(none, 1);
}
