// The annuity engine through its entry points: the fixed answers, the start on the configured rates folder, the
// input override, a calculation without contracts, the result instances and the render cache.
#include <cstring>

#include "EngineFixture.h"
#include "InputRecord.h"
#include "TrialBlock.h"

using namespace antest;

namespace {

class AnnuityEngine : public EngineTest {};

}  // namespace

TEST_F(AnnuityEngine, FixedAnswersOfTheEntryPoints) {
  CANCalcContext& cx = Engine(1);
  ModModule& m = Chain().modules[0];
  MODHANDLE h = m.handle;
  EXPECT_EQ(cx.productCode, 1);
  EXPECT_EQ(cx.fifthValue, 5);
  EXPECT_EQ(cx.sixthValue, 6);
  EXPECT_EQ(cx.moduleFlags, MOD_NO_PARENTS);
  EXPECT_EQ(cx.resultSetCount, 1);
  EXPECT_EQ(ModEntry<46>(m)(h), nullptr);
  EXPECT_EQ(ModEntry<47>(m)(h), 15);
  EXPECT_EQ(ModEntry<45>(m)(h, 0), 2);
  EXPECT_STREQ(ModEntry<28>(m)(h, 2101), "");
  EXPECT_EQ(ModEntry<8>(m)(h, 3), 0);
  EXPECT_EQ(ModEntry<9>(m)(h, 0), nullptr);
  EXPECT_EQ(ModEntry<49>(m)(h, 0, 0), 0);
  EXPECT_EQ(ModEntry<27>(m)(h, Day(2025, 3, 1), Day(1960, 3, 2)), 64);  // the age last birthday
  EXPECT_EQ(ModEntry<27>(m)(h, Day(2025, 3, 1), Day(1960, 3, 1)), 65);
  // Help through the product file: the solver's settings of product 1.
  EXPECT_EQ(ModEntry<29>(m)(h, 226), 1);
  EXPECT_EQ(ModEntry<29>(m)(h, 224), 0);
  EXPECT_EQ(ModEntry<31>(m)(h, 205), 0);
  // No member of the product data's classes is in the export table; the result records' entries are.
  uint32_t n = 0;
  const PlnOrdinalEntry* table = PlenoraOrdinalTable(&n);
  for (uint32_t i = 0; i < n; ++i)
    for (int ordinal : {5, 6, 7, 12, 13, 14, 15, 16, 17, 19, 20, 21, 23, 26, 60})
      EXPECT_NE(table[i].ordinal, static_cast<uint32_t>(ordinal));
  for (int ordinal : {18, 55, 59, 61, 68, 75}) {
    bool found = false;
    for (uint32_t i = 0; i < n; ++i) found = found || table[i].ordinal == static_cast<uint32_t>(ordinal);
    EXPECT_TRUE(found) << ordinal;
  }
}

TEST_F(AnnuityEngine, TheRatesFolderLosesOneTrailingBackslash) {
  struct Case {
    const char* value;
    const char* folder;
  };
  for (const Case& c : {Case{"C:\\Rates\\", "C:\\Rates"}, Case{"C:\\Rates", "C:\\Rates"}, Case{"", ""},
                        Case{"C:\\Rates\\\\", "C:\\Rates\\"}}) {
    WriteMainIni(std::string("Rates=") + c.value + "\n");
    EXPECT_EQ(ConfiguredRatesFolder(), c.folder) << c.value;
  }
  // The engine's product data reads the sample folder named with its backslash.
  WriteMainIni("Rates=" + SampleRates() + "\\\n");
  EXPECT_EQ(Engine().data->GetBand(100), 1);
}

TEST_F(AnnuityEngine, AStoreWithoutContractsRunsNoTrial) {
  Engine();
  Store st;
  AddCase(st);
  ModModule& m = Chain().modules[0];
  ModEntry<22>(m)(m.handle, st.s);
  EXPECT_EQ(st.Count(kw::kResultSC), 1);  // the result set prepared for the solve instance
  EXPECT_EQ(st.Count(kw::kCaseResultSC), 0);  // no trial made the case results
  EXPECT_EQ(Cx().resultsPresent, 0);
  Cx().renderCache->AddPmVec(7, VecCreate(2, 0, 0), 1);
  ModEntry<25>(m)(m.handle, st.s);
  EXPECT_EQ(Cx().renderCache->GetHandle(7), nullptr);  // discarding clears the render cache
  EXPECT_EQ(st.Count(kw::kResultSC), 1);              // and, with no results present, leaves the store
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(AnnuityEngine, TheInputOverrideReadsAPlainFileOfTheDataFolder) {
  Engine();
  // A file in the data folder with one person named "From the file".
  {
    Store other;
    AddCase(other);
    AddPerson(other, 1, "From the file", 60);
    DIDU_CreateDIDUFile(other.s, Path("OTHER.SRF").c_str(), 3);
  }
  struct Case {
    const char* text;
    bool replaced;
  };
  for (const Case& c : {Case{"DIDU=OTHER.SRF", true}, Case{"didu=OTHER.SRF", false}, Case{"OTHER.SRF", false},
                        Case{"DIDU=../OTHER.SRF", false}, Case{"DIDU=/tmp/OTHER.SRF", false}}) {
    Store st;
    AddCase(st);
    SERFIO_PutString(st.At(kw::kCaseSC), kw::kInputOverride, c.text);
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
    EXPECT_EQ(st.Count(kw::kPersonSC), c.replaced ? 1 : 0) << c.text;
  }
}

TEST_F(AnnuityEngine, ResultSetsFollowTheSolveInstances) {
  Engine();
  Store st;
  AddCase(st, false, false, 3);
  ModModule& m = Chain().modules[0];
  ModEntry<22>(m)(m.handle, st.s);
  ASSERT_EQ(st.Count(kw::kResultSC), 3);
  for (INT i = 1; i <= 3; ++i)
    for (int k : kw::kResultVectors) {
      HVector v = nullptr;
      EXPECT_FALSE(SERFUTIL_NilVector(st.At(kw::kResultSC, i), k, &v)) << i << " " << k;
    }
  EXPECT_EQ(Cx().allocatedResultLength, 111);  // before any trial: 111 years
}

TEST_F(AnnuityEngine, ATrialPreparesItsResultsAndReadsTheInput) {
  Engine();
  Store st;
  AddCase(st);
  AddContract(st, 1, 4, 2);
  AddPerson(st, 1, "Ann Smith", 65, 2);
  SERFIO_PutInteger(st.At(kw::kOptionsSC), kw::kGroupBand1, 2);
  ModModule& m = Chain().modules[0];
  CANCalcContext& cx = Cx();
  cx.store = st.s;
  cx.yearsToAgeLimit = 111;
  cx.shortTermLimit = kShortTermYears;
  ReadCaseHeader(cx, st.s);  // the case set-up's readers, before the solver's first trial
  ReadSolveInstance(cx, st.s);
  ReadCaseRates(cx, st.s);
  TrialBlock block{};
  block.resultSet = 1;
  block.goalMode = 0;
  try {
    EXPECT_EQ(ModEntry<24>(m)(m.handle, &block), 0);
  } catch (const char* text) {
    ADD_FAILURE() << text;
  }
  EXPECT_EQ(st.Count(kw::kCaseResultSC), 1);
  EXPECT_EQ(cx.currentResult, st.At(kw::kResultSC));
  EXPECT_EQ(cx.caseResult, st.At(kw::kCaseResultSC));
  EXPECT_EQ(cx.resultTable, nullptr);  // released at the end of the trial
  EXPECT_TRUE(cx.bandsGiven);
  EXPECT_EQ(cx.groupBands[0], 2);
  EXPECT_EQ(cx.contracts.contractCount, 1);
  EXPECT_EQ(cx.contracts.firstPremiumContract, 1);
  EXPECT_EQ(cx.resultsPresent, 1);
}
