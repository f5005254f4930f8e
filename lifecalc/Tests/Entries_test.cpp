// The engine's frame: its export table through the chain, its start (hosted and stand-alone), its release,
// message texts, ages and help answers.
#include <dlfcn.h>

#include "LifeFixture.h"
#include "PmVec.h"

namespace lftest {
namespace {

using LifeEntries = LifeTest;

// Comparing whole sets catches an extra export as well as a missing one: 58 ordinals between 1 and
// 80 must resolve, and gaps such as 23, 26 and 60 must stay empty.
TEST_F(LifeEntries, ThePluginExportsExactlyTheEngineOrdinalsWithTheirFixedAnswers) {
  // This chain is built without the fixture's Engine(), so the test takes it down itself; m refers
  // into it, and Mod_Deinitialize therefore comes after the last use of m.
  ModChain* chain = Mod_Initialize(0, "lifecalc.DLL", 9, MOD_NO_PARENTS, 0, 0);
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->count, 1);
  std::set<int> exported;
  for (int ordinal = 1; ordinal <= 80; ++ordinal)
    if (GetProcAddress(chain->modules[0].library, MAKEINTRESOURCEA(ordinal))) exported.insert(ordinal);
  std::set<int> expected = {3, 4, 8, 9, 10, 11, 18, 22, 24, 25};
  for (int o = 27; o <= 59; ++o) expected.insert(o);
  for (int o = 61; o <= 75; ++o) expected.insert(o);
  EXPECT_EQ(exported, expected);
  // The entry names of the contract.
  EXPECT_NE(GetProcAddress(chain->modules[0].library, "CALCENG_CALCTRIAL"), nullptr);
  EXPECT_EQ(GetProcAddress(chain->modules[0].library, MAKEINTRESOURCEA(24)),
            GetProcAddress(chain->modules[0].library, "CALCENG_CALCTRIAL"));

  const ModModule& m = chain->modules[0];
  EXPECT_EQ(Mod_NumSections(chain, 0), 0);
  EXPECT_EQ(ModEntry<9>(m)(m.handle, 0), nullptr);
  EXPECT_EQ(ModEntry<10>(m)(m.handle, 1, 2, 3), 0);
  EXPECT_EQ(ModEntry<11>(m)(m.handle, 1), 0);
  EXPECT_EQ(ModEntry<45>(m)(m.handle, 0), 2);
  EXPECT_EQ(ModEntry<46>(m)(m.handle), nullptr);
  EXPECT_EQ(ModEntry<47>(m)(m.handle), 15);
  EXPECT_EQ(ModEntry<48>(m)(m.handle, 7), 0);
  EXPECT_EQ(ModEntry<49>(m)(m.handle, 1, 2), 0);
  EXPECT_EQ(ModEntry<50>(m)(m.handle, 1, 2), nullptr);
  EXPECT_EQ(ModEntry<51>(m)(m.handle, 1, 2), 0);
  EXPECT_EQ(ModEntry<52>(m)(m.handle, 1), 0);
  EXPECT_EQ(ModEntry<58>(m)(m.handle, nullptr, 21), nullptr);
  EXPECT_EQ(ModEntry<61>(m)(m.handle, 1), nullptr);  // no result records yet
  // The same bodies serve the names with equal answers.
  EXPECT_EQ(m.entries[ModSlotOf(53)], m.entries[ModSlotOf(54)]);
  // Slots are compared by address: 11, 48 and 52 answer 0 through one function, so a change to its
  // body reaches all three.
  EXPECT_EQ(m.entries[ModSlotOf(11)], m.entries[ModSlotOf(48)]);
  EXPECT_EQ(m.entries[ModSlotOf(11)], m.entries[ModSlotOf(52)]);
  EXPECT_EQ(Mod_Deinitialize(chain), 0);
  EXPECT_TRUE(Boxes().empty());
}

// One settings file serves both starts. The hosted one takes Rates and leaves the dump settings at
// 0 and empty; the stand-alone one, picked by the 0 in the second Engine call, takes RATEPATH,
// SERFDUMP and DUMPPATH.
TEST_F(LifeEntries, AHostedStartReadsNoStandAloneSettingsAndOpensItsFilesFromTheRatesFolder) {
  WriteMainIni("Rates=" + SampleRates() + "\n",
               "[ZTLOGIN]\nRATEPATH=/nowhere/\n[SERFLAB]\nSERFDUMP=1\n[ITLOGIN]\nDUMPPATH=dump\n");
  EngineState& hosted = Engine(9);
  EXPECT_EQ(hosted.standalone, 0);
  EXPECT_EQ(hosted.diduDump, 0);
  EXPECT_STREQ(hosted.dumpPath, "");
  EXPECT_EQ(std::string(hosted.rateFolder), SampleRates());
  EXPECT_EQ(std::string(hosted.keywordFile), SampleRates() + "VUDOZARE.KWF");
  // The product file of code 9 was read: Term 10's limits.
  EXPECT_EQ(hosted.maturityAge, 85);
  EXPECT_EQ(hosted.helpInt168, 18);
  EXPECT_EQ(hosted.helpInt167, 70);
  EXPECT_DOUBLE_EQ(hosted.minFace, 50000);
  EXPECT_DOUBLE_EQ(hosted.maxFace, 10000000);
  EXPECT_TRUE(hosted.productData->IsLoaded());

  EngineState& alone = Engine(9, 0);
  EXPECT_EQ(alone.standalone, 1);
  EXPECT_EQ(alone.diduDump, 1);
  EXPECT_STREQ(alone.dumpPath, "dump");
  EXPECT_EQ(std::string(alone.rateFolder), "/nowhere/");
  EXPECT_EQ(std::string(alone.keywordFile), "/nowhere/VUDOZARE.KWF");
}

// Joining an empty folder with the file name would give a bare VUDOZARE.KWF, to be looked up in
// the current directory; the path must stay empty instead, and the maturity age stays 0 without a
// message box.
TEST_F(LifeEntries, AnEmptyRatesFolderOpensNoFileByABareName) {
  WriteMainIni("Rates=\n");
  EngineState& s = Engine(9);
  EXPECT_STREQ(s.rateFolder, "");
  EXPECT_STREQ(s.keywordFile, "");
  EXPECT_FALSE(s.productData->IsLoaded());
  EXPECT_EQ(s.maturityAge, 0);  // no help bank, no product
  EXPECT_TRUE(Boxes().empty());
}

// Here the folder has no separator to drop. Cutting its last character regardless would remove a
// letter of the name, and the product file would not be found; maturity 100 shows it was read.
TEST_F(LifeEntries, ARatesFolderLosesOnlyItsClosingSeparator) {
  std::string folder = SampleRates();
  folder.pop_back();  // no closing separator: the product data's folder is the folder itself
  WriteMainIni("Rates=" + folder + "\n");
  EngineState& s = Engine(18);
  EXPECT_EQ(std::string(s.rateFolder), folder + "\\");
  EXPECT_TRUE(s.productData->IsLoaded());
  EXPECT_EQ(s.maturityAge, 100);
}

// Codes 13, 16, 3 and 30 must give 0 for both limits and no box; the other rows show that the same
// calls return real limits where a product is loaded.
TEST_F(LifeEntries, ProductCodesWithoutAProductFileLoadNoProduct) {
  // Without a product the help front answers 0 for the product's keywords.
  struct Case {
    int code, maturity, highest;
  } const cases[] = {{13, 0, 0}, {16, 0, 0}, {3, 0, 0}, {30, 0, 0}, {8, 85, 65}, {11, 75, 65},
                     {5, 100, 80}, {7, 100, 60}, {18, 100, 85}, {25, 100, 80}};
  for (const Case& c : cases) {
    EngineState& s = Engine(c.code);
    EXPECT_EQ(s.maturityAge, c.maturity) << c.code;
    EXPECT_EQ(s.helpInt167, c.highest) << c.code;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LifeEntries, MessageTextsComeFromTheLanguagesFileAndTheStoreIsReleased) {
  EngineState& s = Engine(9);
  auto text = ModEntry<28>(chain_.modules[0]);
  EXPECT_STREQ(text(&s, 2101), "No insured person was entered; the calculation uses one insured aged 35.");
  EXPECT_STREQ(text(&s, 2238), "An invalid critical illness rider was left out.");
  EngineState& french = Engine(9, kHosted, &RateRecorder::Reader(), 4);
  // The comparison is byte for byte, one byte per accented letter, so a UTF-8 text would fail.
  // When rewording, keep digits and the letters a to f from directly following a hex escape, which
  // would take them in as part of its value.
  EXPECT_STREQ(text(&french, 2133), "Un ajout d'\xE2ge n\xE9gatif a \xE9t\xE9 ignor\xE9.");  // Windows-1252
  // Every error number the engine writes has a text.
  for (int number : {2101, 2102, 2103, 2107, 2108, 2109, 2112, 2113, 2118, 2119, 2120, 2121, 2122, 2124, 2125,
                     2126, 2127, 2129, 2130, 2131, 2132, 2133, 2135, 2136, 2137, 2138, 2140, 2149, 2150, 2234, 2235,
                     2236, 2237, 2238, 2239, 2240, 2241, 2242, 2243, 2244, 2245, 2246, 2282, 2283, 2284, 2285, 2286,
                     2287, 2288, 2323, 2324, 2325, 2326, 2327})
    EXPECT_STRNE(text(&french, number), "") << number;
  EXPECT_TRUE(Boxes().empty());
}

// The day decides: 15 June 2020 gives 40, 14 June still 39. A date before the birth gives 0, not a
// negative age, and so does a missing date on either side.
TEST_F(LifeEntries, AgesAreAgesAtTheLastBirthday) {
  EngineState& s = Engine(9);
  auto age = ModEntry<27>(chain_.modules[0]);
  const LONG birth = Day(1980, 6, 15);
  struct Case {
    LONG date, birth;
    int age;
  } const cases[] = {{Day(2020, 6, 15), birth, 40}, {Day(2020, 6, 14), birth, 39}, {Day(1979, 1, 1), birth, 0},
                     {DIDU_NODATE, birth, 0},        {Day(2020, 1, 1), DIDU_NODATE, 0}};
  for (const Case& c : cases) EXPECT_EQ(age(&s, c.date, c.birth), c.age);
}

TEST_F(LifeEntries, HelpBoolean224IsTheSolvePassOtherHelpIsTheProducts) {
  EngineState& s = Engine(9);
  const ModModule& m = chain_.modules[0];
  EXPECT_EQ(ModEntry<29>(m)(&s, 224), 0);
  // Setting the field is enough to turn the answer for 224 from 0 to 1, so that answer is not
  // fixed when the engine starts.
  s.solvePass = 1;
  EXPECT_EQ(ModEntry<29>(m)(&s, 224), 1);
  EXPECT_EQ(ModEntry<29>(m)(&s, 226), 1);  // NoProgressWindow of the product
  EXPECT_EQ(ModEntry<31>(m)(&s, 166), 85);
  EXPECT_EQ(ModEntry<31>(m)(&s, 1042), 10);  // a product parameter from the user bank
  EXPECT_DOUBLE_EQ(ModEntry<32>(m)(&s, 1045), 60.0);
  EXPECT_EQ(Mod_HelpInteger(&chain_, 1041), 84);
}

// The first call empties the vector cache but leaves both result records, as resultsBuilt is not
// yet set; the second, with the flag at 1, disposes them and leaves the flag set.
TEST_F(LifeEntries, DestroyingResultsDisposesResultInstancesOnlyOnceBuilt) {
  EngineState& s = Engine(9);
  Store st;
  st.Add(kw::kResultSC);
  st.Add(kw::kResultSC);
  s.didu = st.s;
  auto destroy = ModEntry<25>(chain_.modules[0]);
  s.vectorCache->AddPmVec(7, VecCreate(2, 0, 0), 1);
  destroy(&s, nullptr);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), 2);
  EXPECT_EQ(s.vectorCache->GetHandle(7), nullptr);
  s.resultsBuilt = 1;
  destroy(&s, nullptr);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), 0);
  EXPECT_EQ(s.resultsBuilt, 1);
  // st is a local and is gone before the fixture's teardown, so the engine must not keep a pointer
  // to its store.
  s.didu = nullptr;
}

}  // namespace
}  // namespace lftest
