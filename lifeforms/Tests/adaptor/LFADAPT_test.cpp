#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "LFAdaptorFixture.h"
#include "ZT1RATE.h"

namespace kw = NLC::kw;

namespace {

class PolicyInputTest : public LFAdaptorTest {
 protected:
  // A single-life proposal of a base insured aged 45 with the CAF deposit chosen.
  void Deposit(int option) {
    NewDoc(7);
    doc_->PokeInt(lfsym::CoverageKind, 21);
    doc_->PokeDouble(lfsym::BasicSumInsured, 250000.0);
    Add({.base = 1, .owner = 1, .age = 45, .cls = 4});
    doc_->PokeInt(lfsym::CAFDepositChosen, 1);
    doc_->PokeInt(lfsym::DepositOption, option);
    doc_->PokeDouble(lfsym::ProposalField16174, 0.02);
    doc_->PokeDouble(lfsym::ProposalField16176, 0.09);
    doc_->PokeInt(lfsym::ProposalField16175, 10);
    doc_->PokeInt(lfsym::DividendsShown, 1);
    doc_->SetPreference(allsym::CurrentInterestRate_1378, 0.03);
    doc_->SetPreference(allsym::CurrentInterestRate_1376, 0.08);
    doc_->SetPreference(allsym::CurrentInterestRate_1375, 0.085);
    doc_->SetPreference(allsym::CAFDepositScenarioRate1386, 0.04);
    doc_->SetPreference(allsym::CurrentInterestRate_1374, 0.025);
  }
  int Term() { return doc_->PlanMaturityAge() - doc_->InsAgeForCalcEngine(); }
};

TEST_F(PolicyInputTest, TheDepositAccountWithItsScenariosAndRates) {
  Deposit(3);
  ASSERT_TRUE(Adaptor()->DoPreCalcProcessing());
  const int n = Term();
  ASSERT_GT(n, 11);
  // Scenario 1 and the solver's scenarios 2 to 4.
  ASSERT_EQ(SERFPEEK_NumSubClasses(Store(), kw::kSolveSC), 4);
  const char* codes[] = {"0/0", "0/5", "0/6", "0/4"};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(DIDU_UserIDGet(At(kw::kSolveSC, s + 1)), s + 1);
    EXPECT_EQ(Years(At(kw::kSolveSC, s + 1), kw::kScenarioCodes, n), Run(codes[s], n)) << s;
  }
  // The rates held inside the day's limits, in the proposal too; the flag from the rates as entered.
  EXPECT_DOUBLE_EQ(doc_->PeekDouble(lfsym::ProposalField16174), 0.03);
  EXPECT_DOUBLE_EQ(doc_->PeekDouble(lfsym::ProposalField16176), 0.08);
  EXPECT_DOUBLE_EQ(doc_->PeekDouble(lfsym::CAFDepositRatesAboveTheReferenceRate), 1.0);
  EXPECT_EQ(Years(At(kw::kSolveSC, 1), kw::kSolveTarget, n - 1), Run("3/0", 10) + Run("8/0", n - 11, false));
  // Option 3 pays every year: the premium found by the solver.
  EXPECT_EQ(Years(At(kw::kSolveSC, 2), kw::kSolveTarget, n), Run("4/6", n));
  EXPECT_EQ(Years(At(kw::kSolveSC, 3), kw::kSolveTarget, n), Run("8.5/7", n));
  EXPECT_EQ(Years(At(kw::kSolveSC, 4), kw::kSolveTarget, n), Run("2.5/4", n));
  HSCINSTANCE cas = At(kw::kCaseSC, 1);
  EXPECT_EQ(Years(cas, kw::kPremiumSchedule, n), Run("?/4", n));
  EXPECT_EQ(Years(cas, kw::kMarkedSchedule, n), Run("?/5", n - 1) + " 0/0");
  EXPECT_EQ(Years(cas, kw::kSecondSchedule, n), Run("?/10", n));
  EXPECT_EQ(Years(At(kw::kDepositSC, 1), kw::kYearPercents, n), Run("3/0", 10) + Run("8/0", n - 10, false));
  EXPECT_EQ(SERFIO_GetInteger(cas, kw::kPremiumOption), 1);
  EXPECT_EQ(SERFIO_GetInteger(At(kw::kDepositSC, 1), kw::kTargetKind), 3);
}

TEST_F(PolicyInputTest, AFixedDepositForItsYears) {
  Deposit(1);
  doc_->PokeInt(lfsym::ProposalField16173, 1);
  doc_->PokeInt(lfsym::CAFDepositOption2, 2);
  doc_->PokeInt(lfsym::CAFDepositYears, 8);
  doc_->PokeDouble(lfsym::CAFDepositAmount, 1200.0);
  ASSERT_TRUE(Adaptor()->DoPreCalcProcessing());
  const int n = Term();
  HSCINSTANCE cas = At(kw::kCaseSC, 1);
  EXPECT_EQ(Years(cas, kw::kPremiumSchedule, n), Run("1200/0", 8) + Run("0/0", n - 8, false));
  // A level deposit of option 1 leaves the second schedule as the case wrote it.
  EXPECT_EQ(Years(cas, kw::kSecondSchedule, n), Run("0/10", n));
  EXPECT_EQ(Years(At(kw::kSolveSC, 2), kw::kSolveTarget, 8), Run("4/6", 8));
  EXPECT_EQ(SERFIO_GetInteger(At(kw::kDepositSC, 1), kw::kTargetKind), 1);
}

TEST_F(PolicyInputTest, WithoutTheDepositOneScenario) {
  Deposit(3);
  doc_->PokeInt(lfsym::CAFDepositChosen, 0);
  ASSERT_TRUE(Adaptor()->DoPreCalcProcessing());
  const int n = Term();
  EXPECT_EQ(SERFPEEK_NumSubClasses(Store(), kw::kSolveSC), 1);
  EXPECT_EQ(Years(At(kw::kCaseSC, 1), kw::kSecondSchedule, n), Run("0/10", n));
  EXPECT_DOUBLE_EQ(doc_->PeekDouble(lfsym::ProposalField16174), 0.02);
}

TEST_F(PolicyInputTest, TheDepositAccountIsCalculatedByLifecalc) {
  // A fixed deposit for ten years, and deposits the solver finds for every year.
  for (int option : {1, 3}) {
    Deposit(option);
    doc_->PokeInt(lfsym::CAFDepositOption2, 2);
    doc_->PokeInt(lfsym::CAFDepositYears, 10);
    doc_->PokeDouble(lfsym::CAFDepositAmount, 1500.0);
    ASSERT_TRUE(Adaptor()->Calculate()) << option;
    EXPECT_EQ(Errors(Store()), std::vector<int>{}) << option;
    EXPECT_GT(SERFPEEK_NumSubClasses(Store(), kw::kResultSC), 0) << option;
  }
}

TEST_F(PolicyInputTest, ADepositOptionTheEngineDoesNotKnowIsRefused) {
  Deposit(7);
  EXPECT_FALSE(Adaptor()->Calculate());
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("deposit"), std::string::npos);
  EXPECT_EQ(SERFPEEK_NumSubClasses(Store(), kw::kResultSC), 0);
}

// A recording reader of the enhanced-coverage table.
std::string gTable;
int gKeys[3];
HRATEFILE FakeOpen(LPCSTR, LPCSTR, LPCSTR, INT) {
  static int handle;
  return reinterpret_cast<HRATEFILE>(&handle);
}
INT FakeRead(HRATEFILE, INT, LPCSTR table, INT age, INT sex, INT risk, INT, INT, INT, INT, INT, INT, INT, LPVOID out) {
  gTable = table;
  gKeys[0] = age, gKeys[1] = sex, gKeys[2] = risk;
  *static_cast<double*>(out) = 25.0;
  return 0;
}
void FakeClose(HRATEFILE) {}
const GLFRateCalls kFake = {FakeOpen, FakeRead, FakeClose};

TEST_F(PolicyInputTest, TheEnhancedCoverageFaceAmount) {
  NewDoc(7);
  doc_->PokeInt(lfsym::CoverageKind, 21);
  Add({.base = 1, .owner = 1, .age = 50, .sex = 1, .cls = 1});
  GLFDocument::SetRateCalls(&kFake);
  const struct {
    int plan;
    const char* table;
  } table[] = {{101, "CRITE_ENH"}, {103, "OMNIF_ENH"}, {104, "INDEX_ENH"}};
  for (const auto& row : table) {
    double amount = 0.0;
    ASSERT_TRUE(Adaptor()->EnhancedFace(row.plan, 100000.0, amount));
    EXPECT_DOUBLE_EQ(amount, 97560.98);
    EXPECT_EQ(gTable, row.table);
    EXPECT_EQ(gKeys[0], 50);
    EXPECT_EQ(gKeys[1], 1);
    EXPECT_EQ(gKeys[2], 2);  // class 1
  }
  double amount = 0.0;
  EXPECT_FALSE(Adaptor()->EnhancedFace(105, 100000.0, amount));
  GLFDocument::SetRateCalls(nullptr);
  // The sample table reads.
  ASSERT_TRUE(Adaptor()->EnhancedFace(103, 100000.0, amount));
  EXPECT_GT(amount, 90000.0);
  EXPECT_LT(amount, 100000.0);
}

TEST_F(PolicyInputTest, TheFaceAmountOfARequest) {
  NewDoc(7);
  doc_->PokeInt(lfsym::CoverageKind, 21);
  doc_->PokeDouble(lfsym::BasicSumInsured, 100000.0);
  Add({.base = 1, .owner = 1, .age = 40, .cls = 4});
  doc_->PokeInt(lfsym::PlanOption, 107);
  const int n = Term();
  // A face amount asked.
  doc_->PokeInt(lfsym::SumInsuredAsked, 1);
  doc_->PokeDouble(lfsym::PremiumAsked, 250000.0);
  ASSERT_TRUE(Adaptor()->DoPreCalcProcessing());
  EXPECT_EQ(Years(At(kw::kCaseSC, 1), kw::kFaceSchedule, n), Run("250000/0", n));
  // A premium asked: the engine solves the face amount.
  doc_->PokeInt(lfsym::SumInsuredAsked, 2);
  doc_->PokeDouble(lfsym::PremiumAsked, 1500.0);
  ASSERT_TRUE(Adaptor()->DoPreCalcProcessing());
  EXPECT_EQ(Years(At(kw::kCaseSC, 1), kw::kFaceSchedule, n), Run("?/7", n));
  EXPECT_EQ(Years(At(kw::kCaseSC, 1), kw::kSecondSchedule, 2), "1500/0 0/10");
  // Nothing asked on a plan without an enhanced-coverage table: refused with a message.
  doc_->PokeDouble(lfsym::PremiumAsked, 0.0);
  doc_->PokeInt(lfsym::PremiumRequest, 0);
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(Adaptor()->DoPreCalcProcessing());
  EXPECT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
}

}  // namespace

namespace {

// A dump's blocks: each "BEGIN NAME ..." to "END NAME" block, by name and order, its "KEY = VALUE" lines (a line
// ending in a backslash goes on on the next).
using Blocks = std::map<std::string, std::vector<std::map<std::string, std::string>>>;
Blocks ReadBlocks(const std::string& text) {
  Blocks blocks;
  std::istringstream in(text);
  std::string line, name;
  std::map<std::string, std::string>* block = nullptr;
  // Lines end as the store writes them (with a carriage return) or as an editor keeps them.
  const auto chomp = [](std::string& s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
  };
  while (std::getline(in, line)) {
    chomp(line);
    while (!line.empty() && line.back() == '\\') {
      std::string next;
      if (!std::getline(in, next)) break;
      chomp(next);
      line.pop_back();
      line += next;
    }
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("BEGIN ", 0) == 0) {
      name = line.substr(6, line.find(' ', 6) - 6);
      block = &blocks[name].emplace_back();
    } else if (line.rfind("END ", 0) == 0) {
      block = nullptr;
    } else if (const size_t eq = line.find(" = "); block && eq != std::string::npos) {
      const size_t from = line.find_first_not_of(' ');
      std::string value = line.substr(eq + 3);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
      (*block)[line.substr(from, eq - from)] = value;
    }
  }
  return blocks;
}

// The golden's lines that the dump does not hold as they stand, as "BLOCK#K KEY: want | got".
std::vector<std::string> Differences(const std::string& golden, const std::string& dump) {
  std::vector<std::string> out;
  const Blocks want = ReadBlocks(golden), got = ReadBlocks(dump);
  for (const auto& [name, blocks] : want)
    for (size_t k = 0; k < blocks.size(); ++k)
      for (const auto& [key, value] : blocks[k]) {
        const auto set = got.find(name);
        const bool has = set != got.end() && k < set->second.size() && set->second[k].count(key);
        const std::string seen = has ? set->second[k].at(key) : "(none)";
        if (seen != value) out.push_back(name + "#" + std::to_string(k + 1) + " " + key + ": " + value + " | " + seen);
      }
  return out;
}

}  // namespace

class GoldenTest : public PolicyInputTest {
 protected:
  // A new proposal of the line effective 2026-03-15 with the debug switch on.
  void Proposal(int kind, int plan, double face) {
    NewDoc(7);
    doc_->PokeInt(lfsym::CoverageKind, kind);
    doc_->PokeInt(lfsym::Plan, plan);
    doc_->PokeDouble(lfsym::BasicSumInsured, face);
    doc_->PokeInt(lfsym::PremiumFrequency, 1);
    doc_->PokeJulian(lfsym::EffectiveDate, TJulian(DateToJulian(15, 3, 2026)));
    doc_->PokeInt(lfsym::WriteTheEngineInput, 1);
  }
  // A participant born that day, named, as the current record of the set.
  DRecSet* Life(const Person& who, LONG birth, std::string first, std::string last) {
    const long id = Add(who);
    DRecSet* p = doc_->GetLF()->GetIndivs();
    EXPECT_TRUE(p->Goto(id));
    p->PokeJulian(lfsym::DateOfBirth, TJulian(birth));
    p->PokeString(lfsym::FirstName, first);
    p->PokeString(lfsym::LastName, last);
    return p;
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // The input dump the pre-calculation writes, and the golden's lines it does not hold.
  std::string Dump() {
    EXPECT_TRUE(Adaptor()->DoPreCalcProcessing());
    return Read(path_ + "/data/LIFE.SRF");
  }
  static std::string Golden(const char* name) { return Read(std::string(PLN_LF_GOLDEN) + name); }
};

// The engine input of a fixture proposal, written as LIFE.SRF, holds every line of its golden (written by hand from
// the keyword tables); a doctored dump does not.
TEST_F(GoldenTest, ASingleLifeWithATermRider) {
  Proposal(21, 109, 250000.0);
  DRecSet* p = Life({.base = 1, .owner = 1, .age = 45, .sex = 1, .cls = 4}, DateToJulian(10, 2, 1981), "Jean", "Roy");
  p->PokeInt(lfsym::Term10, 1);
  p->PokeDouble(lfsym::Term10Amount, 100000.0);
  p->PokeInt(lfsym::Term10Duration, 10);
  p->Flush();
  const std::string golden = Golden("TERM10.golden"), dump = Dump();
  ASSERT_FALSE(golden.empty());
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(Differences(golden, dump), std::vector<std::string>{});
  EXPECT_EQ(Years(At(kw::kCaseSC, 1), kw::kFaceSchedule, 40), Run("250000/0", 40));
  // Doctored: another rider amount, a block missing.
  std::string doctored = std::regex_replace(dump, std::regex("CoverageAmount = 100000"), "CoverageAmount = 150000");
  EXPECT_EQ(Differences(golden, doctored).size(), 1u);
  doctored = std::regex_replace(dump, std::regex("BEGIN RIDER"), "BEGIN OTHER");
  EXPECT_EQ(Differences(golden, doctored).size(), 10u);
}

TEST_F(GoldenTest, TwoInsuredsWithARatingACriticalIllnessRiderAndAWaiver) {
  Proposal(23, 108, 400000.0);
  DRecSet* p = Life({.base = 1, .owner = 1, .age = 50, .sex = 1, .cls = 4}, DateToJulian(20, 5, 1976), "Paul", "Roy");
  p->PokeInt(lfsym::Ci10, 1);
  p->PokeDouble(lfsym::CI10Amount, 50000.0);
  p->PokeInt(lfsym::CI10Duration, 10);
  p->PokeInt(lfsym::CI10ReturnOfPremium, 106);
  p->Flush();
  Rate(p->GetIndex(), 101, 3);
  p = Life({.base = 1, .age = 47, .sex = 2, .cls = 3}, DateToJulian(1, 9, 1979), "Anne", "Roy");
  p->PokeInt(lfsym::WaiverOfPremium, 1);
  p->Flush();
  const std::string golden = Golden("JOINT20.golden");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(Differences(golden, Dump()), std::vector<std::string>{});
}
