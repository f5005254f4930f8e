// The sample premium solve's whole result store against the stored one: the DIDU text dump of the store (as
// tools/uldump writes it) and every value of every instance of the store to the bit. The calculations run on a
// fixed day, so the run dates in the stores are the stored ones. A change that moves any stored value fails
// here. PLENORA_WRITE_FIXTURES=1 rewrites the stored files instead.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Clock.h"
#include "EngineFixture.h"
#include "ResultFields.h"
#include "StoreImage.h"
#include "TrialBlock.h"
#include "Vavevi.h"

namespace {

using namespace ultest;
using pln::test::StoreImage;

const std::string kFixtures = PLN_ULCALC_SOURCE_FIXTURES;

// The day the stored files were calculated on.
const std::time_t kRunDay = pln::LocalInstant(2026, 12, 19, 10, 0, 0);

bool Writing() {
  const char* w = std::getenv("PLENORA_WRITE_FIXTURES");
  return w && *w == '1';
}

// Where the text differs from the stored file; empty when they are the same.
std::string Difference(const std::string& name, const std::string& actual) {
  const std::string expected = FileText(kFixtures + "/" + name);
  if (expected.empty()) return name + " is missing or empty";
  const std::string d = pln::test::FirstDifference(expected, actual);
  return d.empty() ? d : name + " " + d;
}

void Compare(const std::string& name, const std::string& actual) {
  if (Writing()) {
    const std::string path = kFixtures + "/" + name;
    std::ofstream(path, std::ios::binary) << actual;
    std::printf("wrote %s\n", path.c_str());
    return;
  }
  const std::string d = Difference(name, actual);
  if (!d.empty()) ADD_FAILURE() << d;
}

// The engine's own trial entry, when a test puts its own in the chain's slot.
ModCalcTrialEntry engineTrial = nullptr;

class ResultIdentity : public EngineTest {
 protected:
  // The sample solve as tools/uldump runs it: a store of today on the engine's banks, the case's product text
  // naming the input file.
  void Solve(const std::string& input = "ULSOLVE.SRF", ModCalcTrialEntry trialHook = nullptr) {
    pln::SetClock(kRunDay, false);
    Engine(21, nullptr);
    if (trialHook) {
      engineTrial = ModEntry<24>(Chain().modules[0]);
      Chain().modules[0].entries[ModSlotOf(24)] = reinterpret_cast<FARPROC>(trialHook);
    }
    today_ = GetSystemJulian();
    store_ = DIDU_Initialize(nullptr, today_, (SampleRates() + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(store_, (SampleRates() + "DIVARAV.KWF").c_str(), kw::kProposalSC);
    SERFIO_NewSCInstance(store_, kw::kCaseSC);
    SERFIO_PutString(SERFIO_OrdinaltoSCInstance(store_, kw::kCaseSC, 1), kw::kProductText,
                     ("DIDU=" + SampleData() + input).c_str());
    const ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, store_);
  }
  void TearDown() override {
    if (store_) {
      const ModModule& m = Chain().modules[0];
      if (m.handle) ModEntry<25>(m)(m.handle, store_);
      DIDU_Terminate(store_);
    }
    pln::ResetClock();
    EngineTest::TearDown();
  }
  std::string Dump() {
    const std::string path = Path("ULSOLVE.SRX");
    DIDU_CreateDIDUFile(store_, path.c_str(), 3);
    return FileText(path);
  }
  // The input calculated again on the engine already made, in a new store of the same day.
  void Recalculate(const std::string& input) {
    const ModModule& m = Chain().modules[0];
    ModEntry<25>(m)(m.handle, store_);
    DIDU_Terminate(store_);
    store_ = DIDU_Initialize(nullptr, today_, (SampleRates() + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(store_, (SampleRates() + "DIVARAV.KWF").c_str(), kw::kProposalSC);
    SERFIO_NewSCInstance(store_, kw::kCaseSC);
    SERFIO_PutString(SERFIO_OrdinaltoSCInstance(store_, kw::kCaseSC, 1), kw::kProductText,
                     ("DIDU=" + SampleData() + input).c_str());
    ModEntry<22>(m)(m.handle, store_);
  }
  HDIDU store_ = nullptr;
  LONG today_ = 0;
};

// The amounts a summary vector holds (entries neither 0 nor the no-value mark); 0 without a summary.
int SummaryValues(HDIDU store, INT field) {
  if (SERFPEEK_NumSubClasses(store, kw::kSummarySC) < 1) return 0;
  HVector v = SERFIO_GetVector(SERFIO_OrdinaltoSCInstance(store, kw::kSummarySC, 1), field);
  int n = 0;
  for (INT i = 0; i < VecLLGetPhyCountUsed(v); ++i) {
    const double x = VecLLGetValI(v, i);
    n += x != 0.0 && x != VEC_NO_VALUE;
  }
  return n;
}

TEST_F(ResultIdentity, TheSampleSolveDumpsAsStored) {
  Solve();
  ASSERT_EQ(SERFPEEK_NumSubClasses(store_, kw::kResultSC), 1);
  Compare("ULSOLVE.SRX", Dump());
  for (const std::string& box : Boxes()) ADD_FAILURE() << box;
}

TEST_F(ResultIdentity, TheSampleSolveResultsAreStoredToTheBit) {
  Solve();
  ASSERT_EQ(SERFPEEK_NumSubClasses(store_, kw::kResultSC), 1);
  Compare("ULSOLVE.values", StoreImage(store_));
}

// The sample proposal (no solve; three result sets, riders and benefits) to the bit as well.
TEST_F(ResultIdentity, TheSampleProposalResultsAreStoredToTheBit) {
  Solve("ULSAMPLE.SRF");
  ASSERT_EQ(SERFPEEK_NumSubClasses(store_, kw::kResultSC), 3);
  Compare("ULSAMPLE.values", StoreImage(store_));
}

// The comparison sees every value: a result moved by one cent in one year and a scalar the engine did not write
// each fail it.
TEST_F(ResultIdentity, ADoctoredStoreFailsTheComparison) {
  if (Writing()) return;
  Solve();
  ASSERT_EQ(Difference("ULSOLVE.values", StoreImage(store_)), "");
  ASSERT_EQ(Difference("ULSOLVE.SRX", Dump()), "");
  HSCINSTANCE result = SERFIO_OrdinaltoSCInstance(store_, kw::kResultSC, 1);
  HVector account = SERFIO_GetVector(result, 102);  // the account values
  ASSERT_NE(account, nullptr);
  ASSERT_GT(VecLLGetPhyCountUsed(account), 20);
  const double year20 = VecLLGetValI(account, 19);
  VecLLSetValI(account, 19, year20 + 0.01);
  EXPECT_NE(Difference("ULSOLVE.values", StoreImage(store_)), "");
  EXPECT_NE(Difference("ULSOLVE.SRX", Dump()), "");
  VecLLSetValI(account, 19, year20);
  EXPECT_EQ(Difference("ULSOLVE.values", StoreImage(store_)), "");
  // A scalar more, even one that holds the value a bank default would.
  SERFNAME_Real_Create(result, "Extra", 0.0);
  EXPECT_NE(Difference("ULSOLVE.values", StoreImage(store_)), "");
  SERFNAME_DestroyKeyWord(result, "Extra", 0);
  EXPECT_EQ(Difference("ULSOLVE.values", StoreImage(store_)), "");
}

// A second calculation on the same engine gives the same store: nothing of the first is read again.
TEST_F(ResultIdentity, ASecondCalculationOnTheSameEngineIsTheSame) {
  Solve();
  const std::string first = Dump(), firstValues = StoreImage(store_);
  const ModModule& m = Chain().modules[0];
  ModEntry<25>(m)(m.handle, store_);
  DIDU_Terminate(store_);
  store_ = nullptr;
  // The same solve again on the engine already made.
  today_ = GetSystemJulian();
  ASSERT_EQ(today_, DateToJulian(19, 12, 2026));
  store_ = DIDU_Initialize(nullptr, today_, (SampleRates() + "RAREVED.KWF").c_str());
  DIDU_LoadKeywordFile(store_, (SampleRates() + "DIVARAV.KWF").c_str(), kw::kProposalSC);
  SERFIO_NewSCInstance(store_, kw::kCaseSC);
  SERFIO_PutString(SERFIO_OrdinaltoSCInstance(store_, kw::kCaseSC, 1), kw::kProductText,
                   ("DIDU=" + SampleData() + "ULSOLVE.SRF").c_str());
  ModEntry<22>(m)(m.handle, store_);
  EXPECT_EQ(StoreImage(store_), firstValues);
  EXPECT_EQ(Dump(), first);
}

// The same input, the same answer: a proposal calculated after others on the same engine (other lives and ages,
// riders, loans, a premium solve) gives every stored value of its calculation on a fresh engine, to the bit.
TEST_F(ResultIdentity, ACalculationAfterOthersIsTheSameAsOnAFreshEngine) {
  struct Order {
    const char* a;
    std::vector<const char*> between;
  };
  const Order orders[] = {{"ULSAMPLE.SRF", {"ULSOLVE.SRF", "ULINPUT.SRF"}},
                          {"ULSOLVE.SRF", {"ULINPUT.SRF", "ULSAMPLE.SRF"}},
                          {"ULINPUT.SRF", {"ULSOLVE.SRF", "ULSAMPLE.SRF"}}};
  for (const Order& o : orders) {
    SCOPED_TRACE(o.a);
    Solve(o.a);  // a fresh engine
    const std::string fresh = StoreImage(store_);
    ASSERT_FALSE(fresh.empty());
    for (const char* b : o.between) Recalculate(b);
    Recalculate(o.a);
    EXPECT_EQ(pln::test::FirstDifference(fresh, StoreImage(store_)), "");
    Recalculate(o.a);
    EXPECT_EQ(pln::test::FirstDifference(fresh, StoreImage(store_)), "");
    const ModModule& m = Chain().modules[0];
    ModEntry<25>(m)(m.handle, store_);
    DIDU_Terminate(store_);
    store_ = nullptr;
  }
}

// The solver's search trials write their result set and, of the summary, only the values at surrender its
// goal reads; the rest of the summary is the closing trial's alone, so no search trial's values are left in it.
struct TrialSeen {
  int search;
  int deathBenefit;  // amounts of summary 598 before the trial
  int atSurrender;   // amounts of summary 407 before the trial
};
std::vector<TrialSeen> seen;

INT SeenTrial(MODHANDLE h, TrialBlock* block) {
  UlContext& cx = *static_cast<UlContext*>(h);
  seen.push_back({VAVEVI_SearchTrial(cx.Solver), SummaryValues(cx.DiduStore, 598), SummaryValues(cx.DiduStore, 407)});
  return engineTrial(h, block);
}

TEST_F(ResultIdentity, SearchTrialsLeaveTheSummaryToTheClosingTrial) {
  seen.clear();
  Solve("ULSOLVE.SRF", &SeenTrial);
  ASSERT_EQ(seen.size(), 8u);
  for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i].search, 1) << "trial " << i + 1;
  const TrialSeen& closing = seen.back();
  EXPECT_EQ(closing.search, 0);
  EXPECT_EQ(closing.deathBenefit, 0);
  EXPECT_GT(closing.atSurrender, 0);
  EXPECT_EQ(SummaryValues(store_, 598), 60);
  // Outside a calculation no trial is a search.
  EXPECT_EQ(VAVEVI_SearchTrial(Cx().Solver), 0);
}

}  // namespace
