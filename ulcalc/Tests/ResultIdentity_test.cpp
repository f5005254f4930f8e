// The sample premium solve's whole result store against the stored one: the DIDU text dump of the store (as
// tools/uldump writes it, dates of the run day masked) and every result-set and summary vector value to the bit.
// A change that moves any stored value fails here. PLENORA_WRITE_FIXTURES=1 rewrites the stored files instead.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "EngineFixture.h"
#include "ResultFields.h"
#include "TrialBlock.h"
#include "Vavevi.h"

namespace {

using namespace ultest;

const std::string kFixtures = PLN_ULCALC_SOURCE_FIXTURES;

std::string DateText(LONG julian) {
  TDate d{};
  JulianToTDate(julian, &d);
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month, d.day, d.year);
  return text;
}

// The dump with the dates that come from the day it ran (the store's date and the end of its first year) masked.
std::string Masked(std::string dump, LONG today) {
  for (LONG day : {today, AdjustJulianByModPeriods(today, 1, 1) - 1}) {
    const std::string date = DateText(day);
    for (size_t at = dump.find(date); at != std::string::npos; at = dump.find(date, at))
      dump.replace(at, date.size(), "RUN-DAY-DT");
  }
  return dump;
}

// Every value of a vector, exactly: count, base date, then value (hex float) and code per element.
void Exact(std::string& out, const char* where, INT keyword, HVector v) {
  char line[96];
  std::snprintf(line, sizeof line, "%s %d", where, keyword);
  out += line;
  if (!v) {
    out += " none\n";
    return;
  }
  const INT n = VecLLGetPhyCountUsed(v);
  std::snprintf(line, sizeof line, " n=%d", n);
  out += line;
  for (INT i = 0; i < n; ++i) {
    double value = 0.0;
    INT code = 0;
    VecLLGetValCodeI(v, i, &value, &code);
    std::snprintf(line, sizeof line, " %a/%d", value, code);
    out += line;
  }
  out += '\n';
}

std::string ExactValues(HDIDU store) {
  std::string out;
  const INT sets = SERFPEEK_NumSubClasses(store, kw::kResultSC);
  for (INT s = 1; s <= sets; ++s) {
    HSCINSTANCE r = SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, s);
    const std::string where = "set" + std::to_string(s);
    for (int16_t f : SetRecordFields()) Exact(out, where.c_str(), f, SERFIO_GetVector(r, f));
    for (INT f : {141, 177, 179, 202}) {
      double x = 0.0;
      const double* v = SERFIO_GetRealNum(r, f, &x);
      char line[64];
      std::snprintf(line, sizeof line, "%s %d %a\n", where.c_str(), f, v ? *v : -1.0);
      out += line;
    }
  }
  if (SERFPEEK_NumSubClasses(store, kw::kSummarySC) > 0) {
    HSCINSTANCE sum = SERFIO_OrdinaltoSCInstance(store, kw::kSummarySC, 1);
    for (int16_t f : SetSummaryFields()) Exact(out, "summary", f, SERFIO_GetVector(sum, f));
    for (const FieldRun& run : SummaryFields())
      for (int f = run.lo; f <= run.hi; ++f) Exact(out, "summary", f, SERFIO_GetVector(sum, f));
  }
  return out;
}

void Compare(const std::string& name, const std::string& actual) {
  const std::string path = kFixtures + "/" + name;
  if (const char* w = std::getenv("PLENORA_WRITE_FIXTURES"); w && *w == '1') {
    std::ofstream(path, std::ios::binary) << actual;
    GTEST_SKIP() << "wrote " << path;
  }
  const std::string expected = FileText(path);
  ASSERT_FALSE(expected.empty()) << path;
  if (expected == actual) return;
  // The first line that differs, to say what moved.
  std::istringstream a(actual), e(expected);
  std::string la, le;
  for (int line = 1;; ++line) {
    const bool ga = static_cast<bool>(std::getline(a, la)), ge = static_cast<bool>(std::getline(e, le));
    if (!ga && !ge) break;
    if (la != le || ga != ge) {
      ADD_FAILURE() << name << " line " << line << "\n  stored: " << le.substr(0, 400)
                    << "\n  now:    " << la.substr(0, 400);
      return;
    }
  }
  ADD_FAILURE() << name << " differs";
}

// The engine's own trial entry, when a test puts its own in the chain's slot.
ModCalcTrialEntry engineTrial = nullptr;

class ResultIdentity : public EngineTest {
 protected:
  // The sample solve as tools/uldump runs it: a store of today on the engine's banks, the case's product text
  // naming the input file.
  void Solve(const std::string& input = "ULSOLVE.SRF", ModCalcTrialEntry trialHook = nullptr) {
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
    EngineTest::TearDown();
  }
  std::string Dump() {
    const std::string path = Path("ULSOLVE.SRX");
    DIDU_CreateDIDUFile(store_, path.c_str(), 3);
    return Masked(FileText(path), today_);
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
  Compare("ULSOLVE.values", ExactValues(store_));
}

// The sample proposal (no solve; three result sets, riders and benefits) to the bit as well.
TEST_F(ResultIdentity, TheSampleProposalResultsAreStoredToTheBit) {
  Solve("ULSAMPLE.SRF");
  ASSERT_EQ(SERFPEEK_NumSubClasses(store_, kw::kResultSC), 3);
  Compare("ULSAMPLE.values", ExactValues(store_));
}

// A second calculation on the same engine gives the same store: nothing of the first is read again.
TEST_F(ResultIdentity, ASecondCalculationOnTheSameEngineIsTheSame) {
  Solve();
  const std::string first = Dump(), firstValues = ExactValues(store_);
  const ModModule& m = Chain().modules[0];
  ModEntry<25>(m)(m.handle, store_);
  DIDU_Terminate(store_);
  store_ = nullptr;
  // The same solve again on the engine already made.
  today_ = GetSystemJulian();
  store_ = DIDU_Initialize(nullptr, today_, (SampleRates() + "RAREVED.KWF").c_str());
  DIDU_LoadKeywordFile(store_, (SampleRates() + "DIVARAV.KWF").c_str(), kw::kProposalSC);
  SERFIO_NewSCInstance(store_, kw::kCaseSC);
  SERFIO_PutString(SERFIO_OrdinaltoSCInstance(store_, kw::kCaseSC, 1), kw::kProductText,
                   ("DIDU=" + SampleData() + "ULSOLVE.SRF").c_str());
  ModEntry<22>(m)(m.handle, store_);
  EXPECT_EQ(ExactValues(store_), firstValues);
  EXPECT_EQ(Dump(), first);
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
  ASSERT_EQ(seen.size(), 7u);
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
