// The built plug-in through the engine-module chain: its ordinals, its fixed answers and a calculation.
#include <cstring>

#include "EngineFixture.h"

namespace {

using namespace ultest;

class ChainTest : public EngineTest {
 protected:
  ModChain* Load(DWORD flags) {
    ModChain* chain = Mod_Initialize(0, "ulcalc", 21, flags, 0, 0);
    EXPECT_NE(chain, nullptr);
    return chain;
  }
};

TEST_F(ChainTest, TheChainBindsTheEngineAloneAndItsFixedAnswers) {
  for (DWORD flags : {DWORD{0}, DWORD{MOD_NO_PARENTS}}) {
    ModChain* chain = Load(flags);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->count, 1) << "no parent module";
    const ModModule& m = chain->modules[0];
    ASSERT_NE(m.handle, nullptr);
    EXPECT_EQ(ModEntry<46>(m)(m.handle), nullptr);
    EXPECT_EQ(ModEntry<47>(m)(m.handle), 15);
    EXPECT_EQ(ModEntry<8>(m)(m.handle, 7), 0);
    EXPECT_EQ(ModEntry<9>(m)(m.handle, 1), nullptr);
    EXPECT_EQ(ModEntry<10>(m)(m.handle, 1, 2, 3), 0);
    EXPECT_EQ(ModEntry<11>(m)(m.handle, 1), 0);
    EXPECT_EQ(ModEntry<45>(m)(m.handle, 1), 2);
    EXPECT_EQ(ModEntry<48>(m)(m.handle, 1), 0);
    EXPECT_EQ(ModEntry<49>(m)(m.handle, 1, 2), 0);
    EXPECT_EQ(ModEntry<50>(m)(m.handle, 1, 2), nullptr);
    EXPECT_EQ(ModEntry<51>(m)(m.handle, 1, 2), 0);
    EXPECT_EQ(ModEntry<52>(m)(m.handle, 1), 0);
    ModEntry<53>(m)(m.handle, 1, 2);
    ModEntry<54>(m)(m.handle, 1, 2);
    EXPECT_EQ(ModEntry<58>(m)(m.handle, nullptr, 1), nullptr);
    for (INT code : {0, 1, 2, 77}) EXPECT_STREQ(ModEntry<28>(m)(m.handle, code), "");
    EXPECT_EQ(ModEntry<27>(m)(m.handle, Day(2024, 3, 1), Day(1979, 8, 30)), 45);  // 184 days past the birthday
    EXPECT_EQ(ModEntry<27>(m)(m.handle, Day(2024, 3, 1), Day(1979, 8, 31)), 44);  // 183
    // The solver's flag 117 comes from the calculation's input: none yet.
    EXPECT_EQ(ModEntry<29>(m)(m.handle, 117), 0);
    // Product help: the sample product of local code 21, through the chain's dispatchers too.
    EXPECT_EQ(ModEntry<31>(m)(m.handle, 166), 100);
    EXPECT_EQ(Mod_HelpInteger(chain, 167), 85);
    EXPECT_EQ(Mod_HelpReal(chain, 195), 50000.0);
    EXPECT_EQ(Mod_DIDUHelpInteger(chain, nullptr, 1003), 0);  // answered by the engine itself
    EXPECT_EQ(Mod_DIDUHelpInteger(chain, nullptr, 1015), 85);
    EXPECT_EQ(Mod_DIDUHelpReal(chain, nullptr, 1068), 100000.0);
    EXPECT_EQ(ModEntry<37>(m)(m.handle, nullptr, 101), 0);
    EXPECT_EQ(ModEntry<38>(m)(m.handle, nullptr, 101), -7);
    EXPECT_EQ(ModEntry<43>(m)(m.handle, nullptr, 120, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(ModEntry<44>(m)(m.handle, nullptr, 119, 1, nullptr), 0);
    // Entry points the engine does not export: the chain's defaults answer for them.
    for (int ordinal : {5, 6, 7, 19, 20, 21, 23, 26, 60}) EXPECT_EQ(m.entries[ModSlotOf(ordinal)], nullptr) << ordinal;
    // Without a calculation there are no results to render: an unknown code renders as none.
    EXPECT_EQ(Mod_PMRenderReal(chain, nullptr, 1), 0.0);
    EXPECT_EQ(Mod_Deinitialize(chain), 0);
  }
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}

TEST_F(ChainTest, EveryExportedOrdinalHasTheContractsEntryType) {
  ModChain* chain = Load(MOD_NO_PARENTS);
  ASSERT_NE(chain, nullptr);
  const int exported[] = {3,  4,  8,  9,  10, 11, 18, 22, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,
                          38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58,
                          59, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75};
  for (int ordinal : exported) EXPECT_NE(chain->modules[0].entries[ModSlotOf(ordinal)], nullptr) << ordinal;
  Mod_Deinitialize(chain);
}

TEST_F(ChainTest, ASampleProposalCalculatesThroughTheChainWithoutAMessage) {
  ModChain* chain = Load(MOD_NO_PARENTS);
  ASSERT_NE(chain, nullptr);
  Store st;
  AddPolicy(st);
  SERFIO_PutString(st.Case(), kw::kProductText, ("DIDU=" + SampleData() + "ULSAMPLE.SRF").c_str());
  Mod_CalculateValues(chain, st.s);
  // The store now holds the sample proposal: its case, its life and riders, three result sets.
  EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kLifeSC), 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kCoverageSC), 4);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), 3);
  EXPECT_EQ(DIDU_ErrorListCount(st.s), 0);
  for (INT n = 1; n <= 4; ++n)
    EXPECT_NE(SERFIO_GetInteger(st.At(kw::kCoverageSC, n), kw::kCoverageKind), 0) << "rider " << n << " kept";
  // Nothing speaks: no box from the engine or the solver.
  for (const std::string& box : Boxes()) ADD_FAILURE() << box;
  Mod_Deinitialize(chain);
}

}  // namespace
