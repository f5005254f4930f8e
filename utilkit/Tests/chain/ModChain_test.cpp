// Binding and releasing engine-module chains, over the probe engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "ChainProbeKit.h"
#include "ModChain.h"
#include "TempFolder.h"
#include "win32/module.h"
#include "win32/testsupport.h"

namespace {

// Modules are told apart by local code, so this one library can play each link of a chain.
const char kProbe[] = "plnchainprobe";

// Scripts codes 1 -> 2 -> ... -> last (the last names no parent).
void Line(ProbeLibrary& probe, int last) {
  // For last = 4 this sets 1 -> 2, 2 -> 3 and 3 -> 4, and code 4 is left to end the chain.
  for (int code = 1; code < last; ++code) probe.Parent(code, kProbe, code + 1);
}

bool Contains(const std::string& log, const std::string& part) { return log.find(part) != std::string::npos; }

}  // namespace

TEST(ModChainLoad, ALibraryWithoutARequiredOrdinalIsRefusedAndUnloaded) {
  // Each variant is tried twice: first with no other reference, so that LibraryLoaded shows
  // whether the failed load was undone, then with one held, so that the log can still be read
  // afterwards.
  for (const char* name : {"plnchainprobe_no3", "plnchainprobe_no4", "plnchainprobe_no46", "plnchainprobe_no47"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Mod_Initialize(0, name, 1, 0, 0, 0), nullptr);
    EXPECT_FALSE(LibraryLoaded(name));
    // Refused before the module is asked to initialise.
    ProbeLibrary held(name);
    EXPECT_EQ(Mod_Initialize(0, name, 1, 0, 0, 0), nullptr);
    EXPECT_EQ(held.Log(), "");
  }
}

TEST(ModChainLoad, TheNoParentsFlagBindsTheNamedLibraryAlone) {
  ProbeLibrary probe;
  probe.Parent(1, kProbe, 2);
  // The parent scripted above must be ignored because of the flag. The 99 does not show up in the
  // module's log, while the flag, 5 and 6 do.
  ModChain* chain = Mod_Initialize(99, kProbe, 1, MOD_NO_PARENTS, 5, 6);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->count, 1);
  const ModModule& m = chain->modules[0];
  EXPECT_NE(m.handle, nullptr);
  EXPECT_NE(m.library, nullptr);
  EXPECT_EQ(m.spare, nullptr);
  // The parent entry points are bound but never called.
  EXPECT_NE(ModEntry<46>(m), nullptr);
  EXPECT_NE(ModEntry<47>(m), nullptr);
  EXPECT_NE(ModEntry<75>(m), nullptr);
  // A log entry reads ordinal@code(arguments). Ordinal 3 initialises a module and 4 releases it;
  // 2147483648 is MOD_NO_PARENTS printed as an unsigned number.
  EXPECT_EQ(probe.Log(), "3@1(plnchainprobe,2147483648,5,6)");
  EXPECT_EQ(chain->modules[1].library, nullptr);
  EXPECT_EQ(Mod_Deinitialize(chain), 0);
  EXPECT_EQ(probe.Log(), "3@1(plnchainprobe,2147483648,5,6) 4@1()");
  EXPECT_EQ(probe.Live(), 0);
}

TEST(ModChainLoad, OptionalEntryPointsAreNullWhenNotExported) {
  ModChain* chain = Mod_Initialize(0, "plnchainprobe_min", 1, MOD_NO_PARENTS, 0, 0);
  ASSERT_NE(chain, nullptr);
  const ModModule& m = chain->modules[0];
  for (int ordinal = 3; ordinal <= 75; ++ordinal) {
    // Not every number from 3 to 75 is an entry point; those without a slot give a negative index,
    // which must not be used on entries.
    const int slot = ModSlotOf(ordinal);
    if (slot < 0) continue;
    const bool required = ordinal == 3 || ordinal == 4 || ordinal == 46 || ordinal == 47;
    EXPECT_EQ(m.entries[slot] != nullptr, required) << ordinal;
  }
  EXPECT_EQ(Mod_Deinitialize(chain), 0);
}

TEST(ModChainLoad, ParentsAreFollowedUpToFourModules) {
  ProbeLibrary probe;
  Line(probe, 4);
  probe.Answer(2, 4, 1);
  probe.Answer(3, 4, 4);
  ModChain* chain = Mod_Initialize(0, kProbe, 1, 0, 7, 8);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->count, 4);
  EXPECT_EQ(probe.Live(), 4);
  // Each module is initialised before it is asked for its parent's name (46) and then the parent's
  // code (47). Code 4 names no parent, so 47 is not called on it.
  EXPECT_EQ(probe.Log(),
            "3@1(plnchainprobe,0,7,8) 46@1() 47@1() 3@2(plnchainprobe,0,7,8) 46@2() 47@2() "
            "3@3(plnchainprobe,0,7,8) 46@3() 47@3() 3@4(plnchainprobe,0,7,8) 46@4()");
  // All four links come from one library, so their handles are equal although their local codes
  // differ.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(chain->modules[i].library, chain->modules[0].library);
  const std::string bound = probe.Log();
  // Codes 1 and 4 answer 0, code 2 answers 1 and code 3 answers 4, so 0 | 1 | 4 | 0 = 5. Release
  // runs from module 0 upwards.
  EXPECT_EQ(Mod_Deinitialize(chain), 5);  // the OR of the answers
  EXPECT_EQ(probe.Log(), bound + " 4@1() 4@2() 4@3() 4@4()");
  EXPECT_EQ(probe.Live(), 0);
}

TEST(ModChainLoad, AFourthModuleNamingAParentUnwindsTheWholeChain) {
  {
    // The inner block drops the test's own reference before the check below; otherwise the library
    // would still count as loaded.
    ProbeLibrary probe;
    Line(probe, 5);
    EXPECT_EQ(Mod_Initialize(0, kProbe, 1, 0, 0, 0), nullptr);
    // The limit is applied after module 4 has named its parent but before that parent is
    // initialised.
    EXPECT_FALSE(Contains(probe.Log(), "3@5"));
    EXPECT_TRUE(Contains(probe.Log(), "46@4() 47@4() 4@1() 4@2() 4@3() 4@4()"));
    EXPECT_EQ(probe.Live(), 0);
  }
  // Every reference the chain took was given back.
  EXPECT_FALSE(LibraryLoaded(kProbe));
}

TEST(ModChainLoad, ARefusingParentUnwindsItsChildren) {
  ProbeLibrary probe;
  Line(probe, 3);
  // A 0 from ordinal 3 means the module refuses. It is then not released through ordinal 4, since
  // it never started; only codes 1 and 2 are.
  probe.Answer(3, 3, 0);
  EXPECT_EQ(Mod_Initialize(0, kProbe, 1, 0, 0, 0), nullptr);
  EXPECT_TRUE(Contains(probe.Log(), "3@3(plnchainprobe,0,0,0) 4@1() 4@2()"));
  EXPECT_FALSE(Contains(probe.Log(), "4@3"));
  EXPECT_EQ(probe.Live(), 0);
}

TEST(ModChainLoad, ParentNamesAreBareNamesOfTheKnownEngines) {
  const std::string full = std::string(pln::ProgramFolder()) + "/libplnchainprobe.so";
  struct Case {
    // Accepted names match without regard to case and may end in .dll. An empty name is still a
    // name: it fails the chain instead of ending it, unlike a parent that was never set.
    std::string parent;
    bool loads;
  } cases[] = {
      {"plnchainprobe", true},
      {"PLNCHAINPROBE.DLL", true},
      {"PlnChainProbe.dll", true},
      {"plntestplugin", false},  // a library of the installation, but no engine
      {"libc", false},
      {full, false},  // the right file, but by path
      {"../bin/plnchainprobe", false},
      {"plnchainprobe/..", false},
      {"plnchainprobe.so", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    ProbeLibrary probe;
    probe.Parent(1, c.parent.c_str(), 2);
    ModChain* chain = Mod_Initialize(0, kProbe, 1, 0, 0, 0);
    EXPECT_EQ(chain != nullptr, c.loads);
    if (chain) {
      EXPECT_EQ(chain->count, 2);
      Mod_Deinitialize(chain);
    } else {
      // Name and code were both read before the refusal, and the child already initialised was
      // released.
      EXPECT_TRUE(Contains(probe.Log(), "47@1() 4@1()"));
    }
    EXPECT_EQ(probe.Live(), 0);
  }
}

TEST(ModChainLoad, ABareNameIsNeverLoadedFromTheCurrentFolder) {
  TempFolder folder;
  const std::string copy = folder.file("libplnlocalprobe.so");
  std::filesystem::copy_file(std::string(pln::ProgramFolder()) + "/libplnchainprobe.so", copy);
  {
    pln::test::ScopedCurrentFolder here(folder.path());
    ASSERT_TRUE(here.Ok());
    // A bare name maps to lib<name>.so, which does lie in the current folder here, so a null
    // result shows that this folder is not searched.
    EXPECT_EQ(Mod_Initialize(0, "plnlocalprobe", 1, MOD_NO_PARENTS, 0, 0), nullptr);
    EXPECT_EQ(Mod_Initialize(0, "plnlocalprobe.DLL", 1, MOD_NO_PARENTS, 0, 0), nullptr);
    EXPECT_EQ(Mod_Initialize(0, "./libplnlocalprobe.so", 1, MOD_NO_PARENTS, 0, 0), nullptr);
  }
  // A full path that the caller built is taken as given.
  ModChain* chain = Mod_Initialize(0, copy.c_str(), 1, MOD_NO_PARENTS, 0, 0);
  // Also proves that the copy is loadable, so the refusals above came from the lookup and not from
  // a bad file.
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(Mod_Deinitialize(chain), 0);
}

TEST(ModChainLoad, NoNameOrAnUnknownLibraryGivesNoChain) {
  EXPECT_EQ(Mod_Initialize(0, nullptr, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(Mod_Initialize(0, "", 1, 0, 0, 0), nullptr);
  EXPECT_EQ(Mod_Initialize(0, "nosuchengine", 1, 0, 0, 0), nullptr);
  // Releasing no chain reports 1, where releasing a working chain gives the OR of its modules'
  // answers.
  EXPECT_EQ(Mod_Deinitialize(nullptr), 1);
}

TEST(ModChainLoad, AModuleThatCallsBackWhileItInitialisesIsNotReachedUnfinished) {
  ProbeLibrary probe;
  probe.Answer(1, 31, 42);
  // Makes code 1 ask for integer help on keyword 7 from inside its own initialisation.
  probe.InitHelp(1, 7);
  ModChain* chain = Mod_Initialize(0, kProbe, 1, MOD_NO_PARENTS, 0, 0);
  ASSERT_NE(chain, nullptr);
  // The question gets the default 0, not the scripted 42, and no 31@1 is logged: module 0 was not
  // called before its own initialisation had returned.
  EXPECT_EQ(probe.Log(), "3@1(plnchainprobe,2147483648,0,0) init@1=0");
  Mod_Deinitialize(chain);

  // A parent that asks while it initialises reaches the finished module 0.
  probe.Reset();
  // Reset also dropped the scripted answers, so the 42 has to be set again.
  probe.Parent(1, kProbe, 2);
  probe.Answer(1, 31, 42);
  probe.InitHelp(2, 7);
  chain = Mod_Initialize(0, kProbe, 1, 0, 0, 0);
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(Contains(probe.Log(), "3@2(plnchainprobe,0,0,0) 31@1(7) init@2=42"));
  Mod_Deinitialize(chain);
}

TEST(ModChainExports, UtilkitsOwnParentEntriesAnswerZero) {
  EXPECT_EQ(Mod_ParentName(nullptr), nullptr);
  EXPECT_EQ(Mod_ParentLocalCode(nullptr), 0);
  HMODULE utilkit = LoadLibraryA("utilkit.DLL");
  ASSERT_NE(utilkit, nullptr);
  // Looked up by number, not by name. The listed entries numbered below 10 in an engine are
  // exported at 400 plus that number (8 is 408), those from 10 up at 300 plus it (24 is 324).
  struct Export {
    int ordinal;
    void* function;
  } exports[] = {
      {403, reinterpret_cast<void*>(&Mod_Initialize)},    {404, reinterpret_cast<void*>(&Mod_Deinitialize)},
      {408, reinterpret_cast<void*>(&Mod_NumSections)},   {310, reinterpret_cast<void*>(&Mod_LoBandSection)},
      {324, reinterpret_cast<void*>(&Mod_CalcTrial)},     {346, reinterpret_cast<void*>(&Mod_ParentName)},
      {347, reinterpret_cast<void*>(&Mod_ParentLocalCode)}, {375, reinterpret_cast<void*>(&Mod_PMGetNextRecID)},
  };
  for (const Export& e : exports)
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(utilkit, MAKEINTRESOURCEA(e.ordinal))), e.function) << e.ordinal;
  FreeLibrary(utilkit);
}
