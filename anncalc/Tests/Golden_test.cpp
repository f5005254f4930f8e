// The valuation of the fixture contracts against the independent model of Tests/model (anmodel.py): present
// values, columns and solved amounts of single-life, joint, term-certain, refund, integration, bridge and
// variable-portion contracts over the model's fixture product data.
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "CaseBasis.h"
#include "Columns.h"
#include "EngineFixture.h"
#include "Solve.h"
#include "StageRun.h"

using namespace antest;

namespace {

// Runs each contract of the model's case file through the contract stage of the engine and
// compares the results with the values the model computed for the same contract. The text readers
// turn sections of key=value lines into maps, with a defaults section filling the gaps. The
// fixture writes the product data to a folder and reads the expected values before the test body
// starts. For each case the shared calculation context is reset and filled, then the rates are
// loaded, the bands rebased and the stage run, in that order. Each expected key is then looked up
// in that same context, so the values must be read before the next case is loaded.
std::string ModelFile(const std::string& name) { return std::string(PLN_ANNCALC_MODEL) + "/" + name; }

std::string Trim(std::string s) {
  const size_t a = s.find_first_not_of(" \t\r");
  const size_t b = s.find_last_not_of(" \t\r");
  // Text of blanks only gives an empty string. The carriage return is among the trimmed
  // characters, so values from files with Windows line ends compare equal too.
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Sections of the fixture file: name -> lines.
std::vector<std::pair<std::string, std::vector<std::string>>> ReadSections(const std::string& path) {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    // "[ShortTerm]" has its bracket at 10, so 9 characters from position 1 give the name. Lines
    // ahead of the first section are dropped.
    if (line[0] == '[') out.emplace_back(line.substr(1, line.find(']') - 1), std::vector<std::string>{});
    else if (!out.empty()) out.back().second.push_back(line);
  }
  return out;
}

using Case = std::map<std::string, std::string>;

std::vector<std::pair<std::string, Case>> ReadCases(const std::string& path) {
  std::vector<std::pair<std::string, Case>> out;
  Case defaults;
  Case* current = nullptr;
  for (const auto& [name, lines] : ReadSections(path)) {
    // Starts from the defaults read so far, so the defaults section must stand before the cases
    // that rely on it. A case's own line replaces the default of the same key.
    Case c = defaults;
    for (const std::string& line : lines) {
      const size_t eq = line.find('=');
      c[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    if (name == "defaults") {
      defaults = c;
    } else {
      out.emplace_back(name, c);
      current = &out.back().second;
    }
  }
  (void)current;
  return out;
}

// Comma-separated numbers; blanks before a number are skipped by stod, and an item that is no
// number throws.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> v;
  std::stringstream s(text);
  for (std::string item; std::getline(s, item, ',');) v.push_back(std::stod(item));
  return v;
}

// Takes year-month-day and needs all three parts. %d reads decimal, so "2025-08-09" gives month 8
// and day 9.
LONG DateOf(const std::string& text) {
  int y, m, d;
  std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d);
  return Day(y, m, d);
}

class Golden : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
    std::vector<std::pair<std::string, std::string>> an;
    for (const auto& [name, lines] : ReadSections(ModelFile("fixture.txt"))) {
      std::string text;
      for (const std::string& l : lines) text += l + "\n";
      // The short-term rates are no product data: they stay in memory for Load, which puts them
      // straight into the case rates. Only the section's first line is read.
      if (name == "ShortTerm") shortTerm = Numbers(lines.at(0));
      else an.emplace_back(name, text);
    }
    folder.WriteAnData(an);
    CANDataTestAccess::Forget();
    // Built on the folder's path, so the sections must have been written there first.
    Cx().data = std::make_unique<CANData>(folder.path());
    std::ifstream in(ModelFile("golden.txt"));
    // Triples of case name, key and value separated by blanks, so names and keys can't contain
    // any. Reading ends at the first incomplete triple.
    for (std::string name, key; in >> name >> key;) in >> golden[name][key];
  }

  // Fills the context directly, without a store or the input readers. A key found neither in the
  // case nor in the defaults throws from at().
  void Load(const Case& c) {
    CANCalcContext& cx = Cx();
    auto num = [&](const char* k) { return std::stod(c.at(k)); };
    auto integer = [&](const char* k) { return std::stoi(c.at(k)); };
    // The structs are replaced whole so that nothing of the previous case remains. The two -1.0
    // values must follow, or the reset would wipe them.
    cx.val = ContractValuation{};
    cx.val.jointRateOverride = -1.0;
    cx.val.multiPremiumRateFactor = -1.0;
    cx.contract = CurrentContract{};
    cx.extras = ContractExtras{};
    cx.rates = CaseRates{};
    cx.options = CaseOptions{};
    CurrentContract& k = cx.contract;
    k.kind = integer("kind");
    k.paymentMode = integer("mode");
    // Sets a date and its year, month and day together, so the two forms agree.
    auto setDate = [](LONG d, LONG& j, INT& y, INT& m, INT& dd) {
      j = d;
      y = GetYearFromJulian(d);
      m = GetMonthNumFromJulian(d);
      dd = GetDayFromJulian(d);
    };
    setDate(DateOf(c.at("premium_date")), k.premiumDate, k.premiumYear, k.premiumMonth, k.premiumDay);
    setDate(DateOf(c.at("commencement")), k.commencement, k.commencementYear, k.commencementMonth, k.commencementDay);
    k.guaranteeYears = integer("guarantee_years");
    k.guaranteeMonths = integer("guarantee_months");
    k.premiumGiven = integer("premium_given");
    k.premium = num("premium");
    k.income = num("income");
    // Both lives are loaded for single-life contracts too, so the second life's keys must be
    // present, usually from the defaults.
    for (int i = 0; i < 2; ++i) {
      Life& l = cx.lives[i];
      l = Life{};
      LONG birth;
      setDate(DateOf(c.at(i ? "birth2" : "birth1")), birth, l.birthYear, l.birthMonth, l.birthDay);
      l.birthDate = birth;
      l.sexCode = integer(i ? "sex2" : "sex1");
    }
    ContractExtras& x = cx.extras;
    x.reductionForm = integer("reduction_form");
    x.reductionKind = integer("reduction_kind");
    x.reductionOnDeath = num("reduction");
    x.annuityCharge = num("annuity_charge");
    x.indexationKind = integer("indexation_kind");
    x.increaseRate = num("increase_rate");
    x.compoundIndexation = integer("compound") != 0;
    x.indexationStart = integer("indexation_start");
    LONG first;
    setDate(DateOf(c.at("first_increase")), first, x.firstIncreaseYear, x.firstIncreaseMonth, x.firstIncreaseDay);
    x.firstIncrease = first;
    x.installmentRefund = integer("installment_refund") != 0;
    x.lifeCashRefund = integer("life_cash_refund") != 0;
    x.guaranteeBounds[0] = integer("guarantee_min");
    x.guaranteeBounds[1] = integer("guarantee_max");
    x.variablePortion = num("variable_share");
    x.assumedInterest = num("assumed_interest");
    x.termYears = integer("term_years");
    x.termMonths = integer("term_months");
    x.premiumAmounts[0] = k.premium;
    CaseRates& r = cx.rates;
    // Needs at least four rates and three steps.
    const std::vector<double> rates = Numbers(c.at("rates")), steps = Numbers(c.at("steps"));
    for (int i = 0; i < 4; ++i) r.interestRates[i] = rates[i];
    for (int i = 0; i < 3; ++i) r.interestYears[i] = steps[i];
    r.ltcTableRate = num("ltc_rate");
    r.ltcFirstYears = num("ltc_step");
    r.deathBenefitRate = num("death_benefit_rate");
    r.lifeCashRefundRate = num("refund_rate");
    r.rate388 = num("growth");
    r.headOfficeCommission = num("trailer");
    r.headOfficeOverride = num("trailer_override");
    r.expenseMargin = num("margin");
    // Needs five commission rates with four widths, and three override rates with two widths.
    const std::vector<double> cr = Numbers(c.at("commission_rates")), cw = Numbers(c.at("commission_widths"));
    const std::vector<double> orr = Numbers(c.at("override_rates")), ow = Numbers(c.at("override_widths"));
    for (int i = 0; i < 5; ++i) r.commissionRates[i] = cr[i];
    for (int i = 0; i < 4; ++i) r.commissionYears[i] = cw[i];
    for (int i = 0; i < 3; ++i) r.overrideRates[i] = orr[i];
    for (int i = 0; i < 2; ++i) r.overrideYears[i] = ow[i];
    r.policyFees[0] = num("fee");
    r.specialCharge = num("special");
    r.preVestingCharge = num("pre_vesting");
    r.vestingCharge = num("vesting");
    // The rates are indexed by year from 1 and the list from 0: year 1 takes shortTerm[0]. The
    // list must hold kShortTermYears numbers.
    for (int y = 1; y <= kShortTermYears; ++y) r.shortTermRates[y] = shortTerm[y - 1];
    CaseOptions& o = cx.options;
    o.bridge = integer("bridge");
    setDate(DateOf(c.at("bridge_start")), o.bridgeStart, o.bridgeYear, o.bridgeMonth, o.bridgeDay);
    o.bridgeAmount = num("bridge_amount");
    const std::vector<double> ages = Numbers(c.at("integration_ages")), amounts = Numbers(c.at("integration_amounts"));
    for (int i = 0; i < 3; ++i) o.integrationAges[i] = static_cast<INT>(ages[i]), o.integrationAmounts[i] = amounts[i];
    cx.header = CaseHeader{};
    cx.shortTermLimit = integer("short_term_limit");
    for (INT& band : cx.groupBands) band = 1;
    // The case is contract 1 in column 1 and group 1; these arrays are used from index 1.
    cx.currentContractNumber = 1;
    cx.currentColumn = 1;
    cx.contracts.group[1] = 1;
    // In months: 10 years and 6 months give 126.
    cx.contract.guaranteeMonthsBy[1] = k.guaranteeYears * 12 + k.guaranteeMonths;
  }

  // What the engine holds for a golden key.
  double EngineValue(const std::string& key) {
    CANCalcContext& cx = Cx();
    const ContractValuation& v = cx.val;
    const CombinedColumns& k = *cx.combined;
    static const std::map<std::string, double ContractValuation::*> scalars = {
        {"a", &ContractValuation::a},         {"K", &ContractValuation::K},
        {"A_add", &ContractValuation::A_add}, {"V_pre", &ContractValuation::V_pre},
        {"V_ves", &ContractValuation::V_ves}, {"epsilon", &ContractValuation::epsilon},
        {"epsilon_j", &ContractValuation::epsilon_j}, {"B", &ContractValuation::B},
        {"X", &ContractValuation::X},         {"a1", &ContractValuation::a1},
        {"a2", &ContractValuation::a2},       {"a12", &ContractValuation::a12},
        {"a_r1", &ContractValuation::a_r1},   {"a_r2", &ContractValuation::a_r2},
        {"income", &ContractValuation::income}};
    if (auto it = scalars.find(key); it != scalars.end()) return v.*(it->second);
    // With a life cash refund the model's delta leaves out X as a share of the premium: delta
    // 0.05, X 1,000 and a premium of 100,000 compare as 0.04. A zero premium skips the division.
    if (key == "delta") return cx.extras.lifeCashRefund && v.partPremium ? v.delta - v.X / v.partPremium : v.delta;
    // A given premium is read from partPremium, a solved one from premium.
    if (key == "premium") return cx.contract.premiumGiven ? v.partPremium : v.premium;
    // The digit gives the index: "L2" reads integration[1].
    if (key == "L1" || key == "L2" || key == "L3") return v.integration[key[1] - '1'];
    if (key == "r1") return v.r[0];
    if (key == "D") return k.deferralMonths;
    if (key == "K_months") return k.paymentMonths;
    if (key == "guarantee") return cx.contract.guaranteeYears * 12 + cx.contract.guaranteeMonths;
    // The rest are column keys, split at the last underscore: "payable_12" is month 12 of payable.
    // Names such as "a_r1" and "K_months" must be matched above, since stoi would throw on their
    // endings.
    const size_t u = key.rfind('_');
    const std::string column = key.substr(0, u);
    const int m = std::stoi(key.substr(u + 1));
    if (column == "payable") return cx.lifeColumns[0]->payable[m];
    if (column == "discount") return k.discountByTime[m];
    if (column == "pricing") return k.pricingDiscount[m];
    if (column == "index") return k.indexFactor[m];
    if (column == "accumulation") return k.accumulationByMonth[m];
    // Records the failure without stopping, so the remaining keys are still compared.
    ADD_FAILURE() << "no engine value for " << key;
    return NAN_VALUE;
  }
  // An ordinary number despite its name, returned once the failure is recorded.
  static constexpr double NAN_VALUE = -12345.678;

  anfix::RatesFolder folder;
  std::vector<double> shortTerm;
  std::map<std::string, std::map<std::string, double>> golden;
};

// Keys compared with a fixed tolerance; a new rounded amount in EngineValue belongs here as well.
const std::set<std::string> kAmounts = {"income", "premium", "L1", "L2", "L3", "B"};

}  // namespace

TEST_F(Golden, EveryFixtureContractAgreesWithTheModel) {
  const auto cases = ReadCases(ModelFile("cases.txt"));
  // Without this a missing or empty case file would pass, as the loop would run no case.
  ASSERT_GE(cases.size(), 10u);
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    Load(c);
    CANCalcContext& cx = Cx();
    LoadCaseRates(cx);
    RebaseBands(cx);
    // Kind 8 is the joint contract. The variable flag goes straight from the case to the stage,
    // not through Load.
    RunStage(cx, kContractStage, false, cx.contract.kind == 8, c.at("variable") == "1");
    // Throws for a case without expected values, so a new case needs its model results too.
    const auto& expected = golden.at(name);
    ASSERT_FALSE(expected.empty());
    for (const auto& [key, value] : expected) {
      const double got = EngineValue(key);
      if (kAmounts.count(key)) EXPECT_NEAR(got, value, 1e-6) << key;  // to the cent: both are rounded
      else EXPECT_NEAR(got, value, 1e-9 * std::max(1.0, std::fabs(value))) << key;
    }
  }
}
