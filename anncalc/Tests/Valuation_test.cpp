// The valuation of a contract over the fixture product data of Tests/model: every fixture contract against the
// independent model (anmodel.py) — present values, columns and solved amounts of single-life, joint,
// term-certain, refund, integration, bridge and variable-portion contracts — and the edge cases of the interest
// columns, the values, the bands, the solves and the expected term.
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "CaseBasis.h"
#include "Columns.h"
#include "EngineFixture.h"
#include "Discount.h"
#include "ExpectedTerm.h"
#include "InputRecord.h"
#include "PaymentSchedule.h"
#include "Solve.h"
#include "StageRun.h"

using namespace antest;

// The program's allocations, counted while a test asks (AllocationCount.cpp).
extern bool countAllocations;
extern long allocations;

namespace {

std::string ModelFile(const std::string& name) { return std::string(PLN_ANNCALC_MODEL) + "/" + name; }

// Blank text gives an empty string; the test for npos comes before the subtraction that needs a
// real position. The carriage return is in the set so that files with Windows line ends read the
// same.
std::string Trim(std::string s) {
  const size_t a = s.find_first_not_of(" \t\r");
  const size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Sections of the fixture file: name -> lines.
std::vector<std::pair<std::string, std::vector<std::string>>> ReadSections(const std::string& path) {
  // A vector rather than a map keeps the sections in file order, which ReadCases depends on for
  // its defaults. A file that cannot be opened gives an empty list, not an error.
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // The empty test must come first, since line[0] is read below. Only a line that begins with
    // the slashes is a comment; indented ones stay as data.
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    // For "[Mort]" the bracket is found at 5, so four characters from position 1 are taken:
    // "Mort". Lines ahead of the first section have no owner and are dropped.
    if (line[0] == '[') out.emplace_back(line.substr(1, line.find(']') - 1), std::vector<std::string>{});
    else if (!out.empty()) out.back().second.push_back(line);
  }
  return out;
}

using Case = std::map<std::string, std::string>;

// Each case starts as a copy of the defaults read so far and overrides single keys, so a defaults
// section acts on the cases below it and not on those above. A second defaults section would build
// on the first.
std::vector<std::pair<std::string, Case>> ReadCases(const std::string& path) {
  std::vector<std::pair<std::string, Case>> out;
  Case defaults;
  for (const auto& [name, lines] : ReadSections(path)) {
    Case c = defaults;
    for (const std::string& line : lines) {
      const size_t eq = line.find('=');
      c[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    if (name == "defaults") {
      defaults = c;
    } else {
      out.emplace_back(name, c);
    }
  }
  return out;
}

// The conversion skips leading blanks, so "0.09, 300, 0" gives three numbers. An empty item
// between two commas throws, while an empty text gives an empty vector.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> v;
  std::stringstream s(text);
  for (std::string item; std::getline(s, item, ',');) v.push_back(std::stod(item));
  return v;
}

// Takes year, month and day in that order, all three present: "2025-03-01" becomes Day(2025, 3,
// 1).
LONG DateOf(const std::string& text) {
  int y, m, d;
  std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d);
  return Day(y, m, d);
}

// Runs the valuation directly on the engine's context: SetUp swaps in the fixture's product data,
// Load fills the context from a case without the input readers, Run values it, and EngineValue
// finds the result that belongs to a key of the model's output.
class Valuation : public EngineTest {
 protected:
  void SetUp() override {
    // The base set-up and Engine() come first because Cx() is used further down to replace the
    // engine's data.
    EngineTest::SetUp();
    Engine();
    std::vector<std::pair<std::string, std::string>> an;
    for (const auto& [name, lines] : ReadSections(ModelFile("fixture.txt"))) {
      std::string text;
      for (const std::string& l : lines) text += l + "\n";
      // The short-term series is not written with the product data; it is kept here, and Load and
      // WriteCase put it into the rates of a case. Its section must have at least one line.
      if (name == "ShortTerm") shortTerm = Numbers(lines.at(0));
      else an.emplace_back(name, text);
    }
    // The files are written before the CANData on their folder is made, so nothing can be looked
    // up in a folder still being filled.
    folder.WriteAnData(an);
    CANDataTestAccess::Forget();
    Cx().data = std::make_unique<CANData>(folder.path());
    std::ifstream in(ModelFile("golden.txt"));
    // Each entry is three words: case, key, value. The loop ends when no further name and key can
    // be read.
    for (std::string name, key; in >> name >> key;) in >> golden[name][key];
  }

  // Every key is fetched with at(), so a key that neither the case nor the defaults give throws at
  // once instead of being taken as zero.
  void Load(const Case& c) {
    CANCalcContext& cx = Cx();
    auto num = [&](const char* k) { return std::stod(c.at(k)); };
    auto integer = [&](const char* k) { return std::stoi(c.at(k)); };
    // The records are assigned in place, not replaced by new objects. A test may therefore hold a
    // reference to the valuation across several runs and read the newest values through it.
    cx.val = ContractValuation{};
    // These two follow the reset, which would otherwise wipe their starting value.
    cx.val.jointRateOverride = -1.0;
    cx.val.multiPremiumRateFactor = -1.0;
    cx.contract = CurrentContract{};
    cx.extras = ContractExtras{};
    cx.rates = CaseRates{};
    cx.options = CaseOptions{};
    CurrentContract& k = cx.contract;
    k.kind = integer("kind");
    k.paymentMode = integer("mode");
    // Stores a date both as a day number and as year, month and day. The parts are derived from
    // the number, so the two forms cannot disagree.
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
    // Both lives are filled even for a single-life contract; Run tells the stage whether it is
    // joint from kind 8, not from the presence of a second life.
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
    // The first premium slot repeats the contract's premium, also when the income is the given
    // amount.
    x.premiumAmounts[0] = k.premium;
    CaseRates& r = cx.rates;
    const std::vector<double> rates = Numbers(c.at("rates")), steps = Numbers(c.at("steps"));
    // Four rates go with three widths: one rate for each step and a last one for the time after
    // them. The lists are indexed without a check, so a case must give at least that many numbers.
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
    // The engine's array counts term years from 1 and the fixture's list from 0: year 10 takes
    // shortTerm[9].
    for (int y = 1; y <= kShortTermYears; ++y) r.shortTermRates[y] = shortTerm[y - 1];
    CaseOptions& o = cx.options;
    o.bridge = integer("bridge");
    setDate(DateOf(c.at("bridge_start")), o.bridgeStart, o.bridgeYear, o.bridgeMonth, o.bridgeDay);
    o.bridgeAmount = num("bridge_amount");
    const std::vector<double> ages = Numbers(c.at("integration_ages")), amounts = Numbers(c.at("integration_amounts"));
    for (int i = 0; i < 3; ++i) o.integrationAges[i] = static_cast<INT>(ages[i]), o.integrationAmounts[i] = amounts[i];
    cx.header = CaseHeader{};
    cx.shortTermLimit = integer("short_term_limit");
    // With the band fixed at 1 for all groups, the expected values do not hang on a band chosen by
    // premium size.
    for (INT& band : cx.groupBands) band = 1;
    cx.currentContractNumber = 1;
    cx.currentColumn = 1;
    // Contract and group numbers count from 1, so element 1 belongs to the one contract loaded
    // here.
    cx.contracts.group[1] = 1;
    // The guarantee by contract is held in months: 10 years and 0 months give 120.
    cx.contract.guaranteeMonthsBy[1] = k.guaranteeYears * 12 + k.guaranteeMonths;
  }

  // The file is read again at each call and the case returned by value, so a test can change keys
  // without touching another test. An unknown name records a failure and returns an empty case, on
  // which the next at() throws.
  Case Named(const std::string& name) {
    for (const auto& [n, c] : ReadCases(ModelFile("cases.txt")))
      if (n == name) return c;
    ADD_FAILURE() << "no case " << name;
    return {};
  }
  // Loads a case and runs its stage.
  void Run(const Case& c) {
    Load(c);
    CANCalcContext& cx = Cx();
    // Tests that must change the context after Load repeat these three calls in the same order,
    // because a second Load would undo their change.
    LoadCaseRates(cx);
    RebaseBands(cx);
    RunStage(cx, kContractStage, false, cx.contract.kind == 8, c.at("variable") == "1");
  }

  // What the engine holds for a golden key.
  double EngineValue(const std::string& key) {
    // Tries the key as a plain value first, then as one of the derived values, and last as a
    // column with a month. The order matters: "K_months" has an underscore too and would fail in
    // the number conversion below.
    CANCalcContext& cx = Cx();
    const ContractValuation& v = cx.val;
    const CombinedColumns& k = *cx.combined;
    // Pointers to members let one lookup serve all the plain values. The map is built once and
    // holds no object, so it stays right for whichever valuation it is applied to.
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
    // With the life cash refund the engine's delta includes the refund as a share of the premium,
    // and the expected figure does not. X = 1,200 on a premium of 100,000 takes off 0.012; a zero
    // premium skips the division.
    if (key == "delta") return cx.extras.lifeCashRefund && v.partPremium ? v.delta - v.X / v.partPremium : v.delta;
    // A given premium is compared as the part the engine valued, a solved one as the result of the
    // solve.
    if (key == "premium") return cx.contract.premiumGiven ? v.partPremium : v.premium;
    // The digit picks the slot: for "L2", '2' - '1' is 1, the second amount.
    if (key == "L1" || key == "L2" || key == "L3") return v.integration[key[1] - '1'];
    if (key == "r1") return v.r[0];
    if (key == "D") return k.deferralMonths;
    if (key == "K_months") return k.paymentMonths;
    if (key == "guarantee") return cx.contract.guaranteeYears * 12 + cx.contract.guaranteeMonths;
    // Split at the last underscore: "discount_12" is month 12 of the column "discount". The month
    // is used directly as the index, so the columns count as the model does.
    const size_t u = key.rfind('_');
    const std::string column = key.substr(0, u);
    const int m = std::stoi(key.substr(u + 1));
    if (column == "payable") return cx.lifeColumns[0]->payable[m];
    if (column == "discount") return k.discountByTime[m];
    if (column == "pricing") return k.pricingDiscount[m];
    if (column == "index") return k.indexFactor[m];
    if (column == "accumulation") return k.accumulationByMonth[m];
    ADD_FAILURE() << "no engine value for " << key;
    return NAN_VALUE;
  }
  // An ordinary number in spite of its name. It is returned after a failure has already been
  // recorded, only because the function has to return something.
  static constexpr double NAN_VALUE = -12345.678;

  // A member and not a local of SetUp: the product tables are read on first use, so the folder
  // must last as long as the test.
  anfix::RatesFolder folder;
  std::vector<double> shortTerm;
  std::map<std::string, std::map<std::string, double>> golden;
};

// These are amounts of money, compared with a fixed tolerance of 1e-6; other keys get a relative
// one of 1e-9 that does not fall below 1e-9 for small values.
const std::set<std::string> kAmounts = {"income", "premium", "L1", "L2", "L3", "B"};

// A search that may match only at position 0 is a prefix test. "year_total" thus covers both the
// sum "year_totals" and a single year such as "year_total_10".
bool ScheduleKey(const std::string& key) {
  return key.rfind("tax_", 0) == 0 || key.rfind("year_total", 0) == 0 || key == "expected_term" ||
         key == "prescribed_taxable";
}

}  // namespace

TEST_F(Valuation, EveryFixtureContractAgreesWithTheModel) {
  const auto cases = ReadCases(ModelFile("cases.txt"));
  // Without a lower bound an unreadable case file would give no cases, and the loop would pass
  // without comparing anything.
  ASSERT_GE(cases.size(), 10u);
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    Run(c);
    const auto& expected = golden.at(name);
    ASSERT_FALSE(expected.empty());
    for (const auto& [key, value] : expected) {
      if (ScheduleKey(key)) continue;  // compared by the schedule's test
      const double got = EngineValue(key);
      if (kAmounts.count(key)) EXPECT_NEAR(got, value, 1e-6) << key;  // to the cent: both are rounded
      else EXPECT_NEAR(got, value, 1e-9 * std::max(1.0, std::fabs(value))) << key;
    }
  }
}

TEST_F(Valuation, EveryFixtureScheduleAgreesWithTheModel) {
  // The solved contract's payment schedule and its accrual tax rows, single life and joint, against the model.
  int compared = 0;
  for (const auto& [name, c] : ReadCases(ModelFile("cases.txt"))) {
    const auto& expected = golden.at(name);
    // Cases for which the model gives no tax rows are passed over as well; the count at the end
    // keeps these exceptions from emptying the test.
    if (!expected.count("tax_rows") || c.at("prescribed") == "1") continue;  // prescribed: the whole-case test
    SCOPED_TRACE(name);
    Run(c);
    CANCalcContext& cx = Cx();
    const ContractValuation& v = cx.val;
    const CurrentContract& k = cx.contract;
    // One of income and premium was given and the other solved, so each is taken from the side
    // that holds it. Both are brought to cents, as they would be paid.
    const double A = RoundAmount(k.premiumGiven ? v.income : k.income, 2);
    const double Pm = RoundAmount(k.premiumGiven ? k.premium : v.premium, 2);
    // Months from the premium date to the start of the bridge, or 0 when the contract has none.
    const int B = cx.combined->bridgeMonths > 0 ? MonthsBetween(k.premiumDate, cx.options.bridgeStart) : 0;
    const double rho = cx.extras.lifeCashRefund ? cx.rates.lifeCashRefundRate : cx.rates.deathBenefitRate;
    // The schedule is filled first, since the accrual rows are computed from it and the year
    // totals below are read from it.
    MonthlySchedule(cx, A, B, *cx.schedule, nullptr);
    TaxRows rows;
    // The joint form takes the income where the single-life form takes the bridge month; the other
    // arguments are the same. Both return the last tax year and fill the rows.
    const INT last = k.kind == 8 ? JointAccrualRows(cx, *cx.schedule, Pm, A, rho, rows)
                                 : AccrualRows(cx, *cx.schedule, Pm, B, rho, rows);
    double totals = 0.0;
    for (double t : cx.schedule->yearTotals) totals += t;
    EXPECT_NEAR(totals, expected.at("year_totals"), 1e-6);
    // Single years are checked besides the sum, because a payment placed in the wrong year would
    // leave the sum unchanged.
    for (int y : {0, 1, 2, 10}) EXPECT_NEAR(cx.schedule->yearTotals[y], expected.at("year_total_" + std::to_string(y)), 1e-6) << y;
    EXPECT_EQ(rows.count, static_cast<int>(expected.at("tax_rows")));
    EXPECT_EQ(last, static_cast<INT>(expected.at("tax_last")));
    for (int i = 0; i < rows.count; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "tax_%03d", i);
      // The model may list fewer rows than it counts. The first number without a key ends the
      // comparison; the count itself was checked above.
      if (!expected.count(key)) break;
      EXPECT_NEAR(rows.taxable[i], expected.at(key), 1e-6) << key;
    }
    ++compared;
  }
  EXPECT_GE(compared, 10);
}

// A fixture contract as the annuity adaptor writes it into a store: the case with its rates and options, the
// contract, its extras and its lives; the bands given (band 1).
void WriteCase(Store& st, const Case& c, const std::vector<double>& shortTerm) {
  // The counterpart of Load for the whole calculation: it reads the same case keys but writes them
  // as store entries for the input readers. A key added to one usually belongs in the other too.
  auto num = [&](const char* k) { return std::stod(c.at(k)); };
  auto integer = [&](const char* k) { return std::stoi(c.at(k)); };
  AddCase(st);
  SERFIO_PutBoolType(st.At(kw::kCaseSC), kw::kPrescribed, integer("prescribed"));
  HSCINSTANCE o = st.At(kw::kOptionsSC);
  // Numbered fields are reached by adding to the first keyword, here and below, which relies on
  // their keyword numbers being consecutive.
  for (int j = 0; j < 4; ++j) SERFIO_PutInteger(o, kw::kGroupBand1 + j, 1);
  SERFIO_PutBoolType(o, kw::kBridge, integer("bridge"));
  SERFIO_PutJulian(o, kw::kBridgeStart, DateOf(c.at("bridge_start")));
  SERFIO_PutRealNum(o, kw::kBridgeAmount, num("bridge_amount"));
  const std::vector<double> ages = Numbers(c.at("integration_ages")), amounts = Numbers(c.at("integration_amounts"));
  for (int i = 0; i < 3; ++i) {
    SERFIO_PutInteger(o, kw::kIntegrationAge1 + i, static_cast<INT>(ages[i]));
    SERFIO_PutRealNum(o, kw::kIntegrationAmount1 + i, amounts[i]);
  }
  HSCINSTANCE r = st.At(kw::kRatesSC);
  const std::vector<double> rates = Numbers(c.at("rates")), steps = Numbers(c.at("steps"));
  for (int i = 0; i < 4; ++i) SERFIO_PutRealNum(r, kw::kInterestRate1 + i, rates[i]);
  for (int i = 0; i < 3; ++i) SERFIO_PutRealNum(r, kw::kInterestYears1 + i, steps[i]);
  // These single rates pass unchanged from case to store, so a table of keyword and case key is
  // enough; values that need another unit are written one by one.
  const std::pair<INT, const char*> reals[] = {
      {kw::kLtcTableRate, "ltc_rate"},     {kw::kLtcFirstYears, "ltc_step"},       {kw::kDeathBenefitRate, "death_benefit_rate"},
      {kw::kLifeCashRefundRate, "refund_rate"}, {kw::kRate388, "growth"},          {kw::kHeadOfficeCommission, "trailer"},
      {kw::kHeadOfficeOverride, "trailer_override"}, {kw::kExpenseMargin, "margin"}, {kw::kPolicyFee, "fee"},
      {kw::kSpecialCharge, "special"},     {kw::kPreVestingCharge, "pre_vesting"}, {kw::kVestingCharge, "vesting"}};
  for (const auto& [keyword, key] : reals) SERFIO_PutRealNum(r, keyword, num(key));
  const std::vector<double> cr = Numbers(c.at("commission_rates")), cw = Numbers(c.at("commission_widths"));
  const std::vector<double> orr = Numbers(c.at("override_rates")), ow = Numbers(c.at("override_widths"));
  for (int i = 0; i < 5; ++i) SERFIO_PutRealNum(r, kw::kCommissionRate1 + i, cr[i]);
  for (int i = 0; i < 4; ++i) SERFIO_PutRealNum(r, kw::kCommissionYears1 + i, cw[i]);
  SERFIO_PutRealNum(r, kw::kOverrideRate1, orr[0]);
  SERFIO_PutRealNum(r, kw::kOverrideRate2, orr[1]);
  SERFIO_PutRealNum(r, kw::kOverrideRate3, orr[2]);
  SERFIO_PutRealNum(r, kw::kOverrideYears1, ow[0]);
  SERFIO_PutRealNum(r, kw::kOverrideYears2, ow[1]);
  // The vector is two longer than the number of term years because it is filled from index 1;
  // element 0 keeps its default.
  SERFUTIL_AllocDefaultVector(r, kw::kShortTermRates, kShortTermYears + 2);
  HVector st30 = SERFIO_GetVector(r, kw::kShortTermRates);
  for (int y = 1; y <= kShortTermYears; ++y) VecLLSetValI(st30, y, shortTerm[y - 1]);
  const bool premiumGiven = integer("premium_given") != 0;
  const double amount = premiumGiven ? num("premium") : num("income");
  // The basis is 2 when the premium is given and 1 when the income is, and the amount passed along
  // is the matching one.
  HSCINSTANCE k = AddContract(st, integer("kind"), integer("mode"), premiumGiven ? 2 : 1, integer("guarantee_years"),
                              amount);
  SERFIO_PutJulian(k, kw::kCommencement, DateOf(c.at("commencement")));
  SERFIO_PutInteger(k, kw::kGuaranteeMonths, integer("guarantee_months"));
  SERFIO_PutInteger(k, kw::kTermYears, integer("term_years"));
  SERFIO_PutInteger(k, kw::kTermMonths, integer("term_months"));
  // With the bands given the caller gives each column's income as well.
  SERFUTIL_AllocDefaultVector(o, kw::kAnnuityAmounts, 4);
  // Element 0 is column 1. With the premium given its income is still to be solved, so 0 is
  // written.
  VecLLSetValI(SERFIO_GetVector(o, kw::kAnnuityAmounts), 0, premiumGiven ? 0.0 : amount);
  HSCINSTANCE x = st.At(kw::kExtrasSC);
  SERFIO_PutJulian(x, kw::kPremiumDate1, DateOf(c.at("premium_date")));
  SERFIO_PutRealNum(x, kw::kPremiumAmount1, amount);  // the income when the income is given
  SERFIO_PutInteger(x, kw::kReductionForm, integer("reduction_form"));
  SERFIO_PutInteger(x, kw::kReductionKind, integer("reduction_kind"));
  // The store holds this as a percentage where the case and the engine's context hold a fraction:
  // 0.4 is written as 40. The rate of increase below is scaled the same way; the annuity charge is
  // not.
  SERFIO_PutRealNum(x, kw::kReductionOnDeath, num("reduction") * 100.0);
  SERFIO_PutRealNum(x, kw::kAnnuityCharge, num("annuity_charge"));
  SERFIO_PutInteger(x, kw::kIndexationKind, integer("indexation_kind"));
  SERFIO_PutInteger(x, kw::kIndexationStart, integer("indexation_start"));
  SERFIO_PutRealNum(x, kw::kIncreaseRate, num("increase_rate") * 100.0);
  SERFIO_PutInteger(x, kw::kCompoundIndexation, integer("compound"));
  SERFIO_PutJulian(x, kw::kFirstIncrease, DateOf(c.at("first_increase")));
  SERFIO_PutBoolType(x, kw::kLifeCashRefund, integer("life_cash_refund"));
  // A second person is written for kind 8 alone. AddPerson gets the same age of 60 for every life,
  // and the birth date that follows comes from the case.
  for (int life = 0; life < (integer("kind") == 8 ? 2 : 1); ++life) {
    HSCINSTANCE p = AddPerson(st, 1, life ? "Two" : "One", 60, integer(life ? "sex2" : "sex1"));
    SERFIO_PutJulian(p, kw::kBirthDate, DateOf(c.at(life ? "birth2" : "birth1")));
  }
}

// Unlike the tests that call Run, this goes through the store, the input readers and the chain's
// entry, so it also covers how the inputs are read and the results are stored.
TEST_F(Valuation, WholeFixtureCasesAgreeWithTheModel) {
  // Through the calculation: the solved amount of column 1, the tax years and the taxable portions by year. The
  // calculation keeps the engine's short-term limit of 30 years: the contracts are those whose rate the fixture's
  // limit of 10 years chooses alike.
  const char* names[] = {"single_immediate", "single_deferred",     "term_certain",    "joint_kind1_form1",
                         "joint_kind2_form2", "income_given",        "large_premium",   "integration_bridge",
                         "prescribed_life",   "prescribed_deferred", "prescribed_term"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const Case c = Named(name);
    const auto& expected = golden.at(name);
    Store st;
    WriteCase(st, c, shortTerm);
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
    EXPECT_EQ(ErrorCodes(st.s), std::vector<INT>{});
    HSCINSTANCE C = st.At(kw::kCaseResultSC);
    ASSERT_NE(C, nullptr);
    double solved = 0.0;
    // One keyword holds the solved amount in both directions; which expected value it must meet
    // depends on what the case gave.
    SERFIO_GetRealNum(C, 183, &solved);
    EXPECT_NEAR(solved, expected.at(c.at("premium_given") == "1" ? "income" : "premium"), 1e-6);
    const int years = static_cast<int>(expected.at("tax_years"));
    EXPECT_EQ(SERFIO_GetInteger(C, 301), years);
    HVector taxable = SERFIO_GetVector(C, 192), numbers = SERFIO_GetVector(C, 191);
    const int rows = static_cast<int>(expected.at("tax_rows"));
    const int first = static_cast<int>(expected.at("tax_first_year"));
    // Prescribed amounts are the level amount by payments, which the engine keeps to the cent.
    const bool prescribed = c.at("prescribed") == "1";
    // Half a cent is the most that rounding to cents can move an amount; the tiny addition allows
    // for floating-point error at exactly that edge.
    const double tolerance = prescribed ? 0.005 + 1e-9 : 1e-6;
    // The smaller count bounds the loop, so neither the model's listed rows nor the stored tax
    // years are overrun.
    for (int i = 0; i < std::min(rows, years); ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "tax_%03d", i);
      EXPECT_NEAR(VecLLGetValI(taxable, i), expected.at(key), tolerance) << key;
      EXPECT_DOUBLE_EQ(VecLLGetValI(numbers, i), first + i) << key;
    }
    if (prescribed) {
      EXPECT_NEAR(Cx().val.expectedTerm, expected.at("expected_term"), 1e-9);
      EXPECT_NEAR(VecLLGetValI(SERFIO_GetVector(C, 359), 0), expected.at("prescribed_taxable"), 1e-9);
    }
  }
}

// ---- Interest and the columns of time

TEST(InterestTables, RatesOnTheGridHaveTheirNumber) {
  // The grid starts at 1.0 as number 1 and moves by 0.025: 5.5 lies 4.5 / 0.025 = 180 steps higher
  // and so has number 181.
  EXPECT_EQ(InterestTableNumber(1.0, 1.0), 1);
  EXPECT_EQ(InterestTableNumber(1.025, 1.0), 2);
  EXPECT_EQ(InterestTableNumber(5.5, 1.0), 181);
  EXPECT_EQ(InterestTableNumber(1.035, 1.0), kNoTableNumber);  // 0.01 % off the grid
  EXPECT_EQ(InterestTableNumber(1.0250000001, 1.0), 2);         // within the tolerance
}

TEST_F(Valuation, TheShortTermRateEndsAtTheLimitPlusOneYear) {
  // Both dates are the same day, so the term in months comes from the guarantee alone: 133
  // payments end 132 months after the first.
  Case c = Named("term_certain");
  c["premium_date"] = "2025-03-01";
  c["commencement"] = "2025-03-01";
  c["guarantee_years"] = "11";
  c["guarantee_months"] = "1";  // the last payment 132 months after the premium: the long-term rate
  Run(c);
  const ContractValuation& v = Cx().val;
  EXPECT_EQ(v.termMonths, (10 + 1) * 12);
  EXPECT_FALSE(v.shortTerm);
  // 132 months are 11 whole years, hence the adjustment for 11. The 131 months of the second run
  // are 10 whole years and some months, hence the adjustment for 10.
  EXPECT_DOUBLE_EQ(v.r[0], 0.042 + Cx().data->GetRateAdjTC(NRG, 11));
  EXPECT_DOUBLE_EQ(v.L[0], 5.0);
  c["guarantee_months"] = "0";  // one month less: the short-term rate of term year 10
  Run(c);
  EXPECT_EQ(v.termMonths, 131);
  EXPECT_TRUE(v.shortTerm);
  EXPECT_DOUBLE_EQ(v.baseRate, 3.5 / 100);
  EXPECT_DOUBLE_EQ(v.r[0], 0.0005 + 3.5 / 100 + Cx().data->GetRateAdjTC(NRG, 10));
}

TEST_F(Valuation, PaymentTimesAndTheYearEndFraction) {
  Case c = Named("variable_portion");
  c["commencement"] = "2025-03-31";  // 30 days: the second form starts at 0
  Run(c);
  const CombinedColumns& k = *Cx().combined;
  EXPECT_DOUBLE_EQ(k.paymentTime2[1], 0.0);
  // The second form runs one month behind the first: its second time is the first form's first.
  // Its own first time would be 30/365 - 1/12, slightly below zero, and is held at 0.
  EXPECT_DOUBLE_EQ(k.paymentTime2[2], 30 / 365.0);
  EXPECT_DOUBLE_EQ(k.paymentTime2[3], 30 / 365.0 + 1 / 12.0);
  EXPECT_DOUBLE_EQ(k.paymentTime[1], 30 / 365.0);
  EXPECT_DOUBLE_EQ(Cx().val.yearEndFraction, 0.0);  // premium date in the commencement year
  c["commencement"] = "2025-04-01";                 // 31 days: one month before the first time
  Run(c);
  // 31/365 is about 0.0849 and 1/12 about 0.0833, so the difference is now positive and is kept.
  EXPECT_DOUBLE_EQ(k.paymentTime2[1], 31 / 365.0 - 1 / 12.0);
  c["commencement"] = "2027-03-01";  // commencement two years on: the pricing rates from 1 January 2027
  c["variable"] = "0";
  c["variable_share"] = "0";
  Run(c);
  // The span is 671 days: 306 to 1 January 2026 and 365 more, or about 1.84 years.
  EXPECT_DOUBLE_EQ(Cx().val.yearEndFraction, (Day(2027, 1, 1) - Day(2025, 3, 1)) / 365.0);
}

TEST_F(Valuation, DiscountIsContinuousAtTheStepBoundaries) {
  Run(Named("single_deferred"));
  const ContractValuation& v = Cx().val;
  // The three sums are the times at which the rate changes. A step that did not continue from the
  // value reached before it would jump there.
  for (double t : {v.L[0], v.L[0] + v.L[1], v.L[0] + v.L[1] + v.L[2]}) {
    EXPECT_NEAR(StepAccumulation(v, t - 1e-9), StepAccumulation(v, t), 1e-9) << t;
    EXPECT_NEAR(StepAccumulation(v, t + 1e-9), StepAccumulation(v, t), 1e-9) << t;
  }
  // Whole years: (1 + r1)^5 x (1 + r2)^2 at 7 years.
  EXPECT_NEAR(StepAccumulation(v, 7.0), std::pow(1 + v.r[0], 5) * std::pow(1 + v.r[1], 2), 1e-12);
}

TEST_F(Valuation, SimpleAndCompoundIncreasesPartFromTheSecondYear) {
  Run(Named("simple_increase"));
  const CombinedColumns& k = *Cx().combined;
  const int S = Cx().val.firstIncreaseMonth;
  EXPECT_EQ(S, 13);  // start kind 2, deferred: the 13th payment month
  // A copy is needed because the next run overwrites the column. Sixty elements are enough: the
  // highest index used is S + 12 = 25.
  std::vector<double> simple(k.indexFactor, k.indexFactor + 60);
  Run(Named("single_deferred"));  // compound
  for (int m = 1; m < S; ++m) EXPECT_DOUBLE_EQ(k.indexFactor[m], 1.0) << m;
  for (int m = S; m < S + 12; ++m) EXPECT_DOUBLE_EQ(k.indexFactor[m], simple[m]) << m;
  // The two ways agree through the first year of increases and part at the second: 1 + 2 x 0.02 =
  // 1.04 against 1.02 x 1.02 = 1.0404.
  EXPECT_DOUBLE_EQ(simple[S + 12], 1.04);
  EXPECT_DOUBLE_EQ(k.indexFactor[S + 12], 1.02 * 1.02);
}

// ---- Values

TEST_F(Valuation, WithoutReductionBothJointFormsGiveTheLastSurvivorFactor) {
  for (const char* form : {"1", "2"}) {
    for (const char* kind : {"1", "2"}) {
      Case c = Named("joint_no_reduction");
      c["reduction_form"] = form;
      c["reduction_kind"] = kind;
      Run(c);
      const ContractValuation& v = Cx().val;
      // The last survivor's factor is the sum of the two lives' factors less the time both are
      // alive, which that sum counts twice.
      EXPECT_NEAR(v.a, v.a1 + v.a2 - v.a12, 1e-9) << form << kind;
    }
  }
}

TEST_F(Valuation, AnIntegrationAmountBelowATenthIsIgnored) {
  Case c = Named("integration_bridge");
  // 0.09 lies just below the threshold. The 300 stays in the second slot: dropping the first
  // amount does not move the others up.
  c["integration_amounts"] = "0.09, 300, 0";
  Run(c);
  const ContractValuation& v = Cx().val;
  EXPECT_EQ(v.integrationMonths[0], 0);
  EXPECT_DOUBLE_EQ(v.integration[0], 0.0);
  EXPECT_GT(v.integration[1], 0.0);
  EXPECT_GT(v.integrationMonths[1], 0);
}

// ---- Bands and solves

TEST_F(Valuation, BandsSplitAtTheOverrideThresholds) {
  Run(Named("single_immediate"));
  const ContractValuation& v = Cx().val;
  // Widths 50,000, 100,000, 250,000 ... split at the thresholds 75,000 and 75,000 + 150,000: 50,000, 25,000,
  // 75,000, 75,000, 175,000 ...; the override rates by where each band ends.
  const double widths[] = {50000, 25000, 75000, 75000, 175000, 500000};
  // The bands end at 50,000, 75,000, 150,000, 225,000, 400,000 and 900,000. One that ends exactly
  // on a threshold still takes the lower side's override: 75,000 has 0.005 and 225,000 has 0.003.
  const double rates[] = {0.03 + 0.005, 0.025 + 0.005, 0.025 + 0.003, 0.02 + 0.003, 0.02 + 0.001, 0.015 + 0.001};
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(v.W[i], widths[i]) << i;
    EXPECT_DOUBLE_EQ(v.f[i], 1 - rates[i]) << i;
  }
  // A premium exactly at a boundary uses the lower band for the whole band; one unit more starts the next.
  EXPECT_DOUBLE_EQ(NetPremium(v, 50000), v.f[0] * 50000);
  EXPECT_DOUBLE_EQ(NetPremium(v, 50001), v.f[0] * 50000 + v.f[1]);
  // The inversion must return the premium from which NetPremium gave the amount, tried at a
  // boundary, one unit past it and, below, several bands up.
  EXPECT_NEAR(BandInversion(v, v.f[0] * 50000, 0.0), 50000, 1e-9);
  EXPECT_NEAR(BandInversion(v, v.f[0] * 50000 + v.f[1], 0.0), 50001, 1e-9);
  // The last argument is a further share of the whole premium: 1 % of 400,000 is taken off the net
  // amount, and the inversion has to allow for it.
  EXPECT_NEAR(BandInversion(v, NetPremium(v, 400000) - 0.01 * 400000, 0.01), 400000, 1e-6);
  ContractValuation bad = v;
  // 1,000 lies well inside the first band, yet a zero in the sixth gives -1: an unusable factor is
  // reported even when the amount would not reach it. The change is made on a copy, so v is intact
  // for the next check.
  bad.f[5] = 0.0;
  EXPECT_DOUBLE_EQ(BandInversion(bad, 1000, 0.0), -1.0);
  // Carry-over: a premium uses the widths up from the lowest band.
  ConsumeBandWidths(Cx(), 60000);
  EXPECT_DOUBLE_EQ(v.W[0], 0.0);
  // 60,000 uses up the first 50,000 and takes 10,000 of the next 25,000, which leaves 15,000.
  EXPECT_DOUBLE_EQ(v.W[1], 15000);
}

TEST_F(Valuation, ThePremiumSolveReturnsThePremiumOfTheSolvedIncome) {
  // The annuity charges and fees count in both directions: the income a premium buys needs that premium back.
  for (const char* name : {"single_deferred", "income_given", "joint_kind2_form2", "integration_bridge"}) {
    Case c = Named(name);
    // The named cases differ in what they give, so the first solve sets the direction itself; this
    // makes "income_given" usable here too.
    c["premium_given"] = "1";
    c["premium"] = "120000";
    Run(c);
    const double income = Cx().val.income;
    c["premium_given"] = "0";
    c["income"] = std::to_string(income);
    Run(c);
    // A premium moves by about the annuity factor for each unit of income, so the allowance for a
    // cent of income is 0.01 times that factor.
    EXPECT_NEAR(Cx().val.premium, 120000, 0.01 * Cx().val.a) << name;  // the income was rounded to cents
  }
}

// With the life cash refund the two solves of a joint contract are each other's inverse too: the refund's value
// is charged when the income is solved as it is when the premium is.
TEST_F(Valuation, AJointContractWithTheLifeCashRefundSolvesBothWaysAlike) {
  Case c = Named("joint_kind2_form2");
  c["life_cash_refund"] = "1";
  c["refund_rate"] = "0.03";
  c["premium_given"] = "1";
  c["premium"] = "120000";
  Run(c);
  // Without a refund above zero the round trip would prove nothing about it, so the test stops
  // here.
  ASSERT_GT(Cx().val.X, 0.0);
  const double income = Cx().val.income;
  ASSERT_GT(income, 0.0);
  c["premium_given"] = "0";
  c["income"] = std::to_string(income);
  Run(c);
  EXPECT_GT(Cx().val.X, 0.0);
  const double premium = Cx().val.premium;
  // The premium of the income is the premium given, to the few dollars the income's cents and the refund's
  // iteration leave; the income of that premium is the income again, to the cent.
  EXPECT_NEAR(premium, 120000, 0.05 * Cx().val.a);
  // The third solve goes from the premium back to the income. The looser tolerance on the premium
  // above does not carry over: the income must return to within a cent.
  c["premium_given"] = "1";
  c["premium"] = std::to_string(premium);
  Run(c);
  EXPECT_NEAR(Cx().val.income, income, 0.0100001);
}

TEST_F(Valuation, TheLifeCashRefundIterationConverges) {
  Run(Named("life_cash_refund"));
  const ContractValuation& v = Cx().val;
  EXPECT_GT(v.X, 0.0);
  // The refund of the final income is the refund the last pass used, within what an income change of the
  // tolerance and the rounding to cents can move it (the refund changes by at most sum C(k) w(k) per unit).
  const CombinedColumns& k = *Cx().combined;
  double perUnit = 0.0;
  for (int m = 1; m <= k.paymentMonths; ++m) perUnit += k.refundPayments[m] * k.refundWeight[m];
  // Computes the refund once more from the final income. The iteration has settled if this differs
  // from the stored refund by no more than the stopping tolerance of 0.001 plus half a cent of
  // rounding can cause.
  const double X = LifeCashRefundValue(Cx(), v.partPremium, v.income);
  EXPECT_LE(std::fabs(X - v.X), perUnit * (0.001 + 0.005) + 1e-9);
  EXPECT_GT(perUnit, 0.0);
  // The death-benefit factor then carries the refund.
  EXPECT_GT(v.delta, v.X / v.partPremium);
}

TEST_F(Valuation, AGuaranteeSearchOutOfRangeReportsNoGuaranteeWithItsIncome) {
  Case c = Named("installment_refund");
  // The lowered upper bound makes the search end outside its range, for which the engine falls
  // back to no guarantee.
  c["guarantee_max"] = "100";
  Run(c);
  EXPECT_EQ(Cx().contract.guaranteeYears * 12 + Cx().contract.guaranteeMonths, 0);
  EXPECT_TRUE(Cx().val.searchStop);
  const double income = Cx().val.income;
  // The second run asks for no guarantee and no refund from the outset. Equal incomes show that
  // the first was solved again after the fallback and was not left from a trial.
  c["installment_refund"] = "0";
  c["guarantee_years"] = "0";
  Run(c);
  EXPECT_DOUBLE_EQ(income, Cx().val.income);
}

TEST_F(Valuation, AGuaranteeSearchStopsOnARepeatedGuarantee) {
  Run(Named("installment_refund"));
  CANCalcContext& cx = Cx();
  ContractValuation& v = cx.val;
  const int G = cx.contract.guaranteeYears * 12 + cx.contract.guaranteeMonths;
  // The search moves in whole payment intervals, so for quarterly payments the months found divide
  // by three.
  EXPECT_EQ(G % 3, 0);  // quarterly payments: whole quarters
  // The secant step from the last two trials lands on the current guarantee: the search ends there.
  v.searchHasTrial = 1;
  v.searchStop = 0;
  double paid = 0.0;
  for (int m = 1; m <= G; ++m) paid += cx.combined->paymentIndicator[m] * cx.combined->indexFactor[m];
  // What the search drives towards zero: the premium less the payments of the guarantee. Only
  // paying months count, each with its increase.
  const double V = v.partPremium - v.income * paid;
  // At zero the two trials set up below would both be zero, and no line could be drawn through
  // them.
  ASSERT_NE(V, 0.0);
  v.searchG1 = G - 30;
  // From -19V at G - 30 to V at G the line rises 20V in 30 months, or 2V/3 a month, so it crosses
  // zero 1.5 months before G. In whole quarters that comes out as G again.
  v.searchV1 = -19 * V;  // the line through both trials crosses zero at G - 1.5
  EXPECT_FALSE(NextGuarantee(cx));
  EXPECT_EQ(cx.contract.guaranteeYears * 12 + cx.contract.guaranteeMonths, G);
}

TEST_F(Valuation, AVariableShareOfOneSolvesNoGuaranteedIncome) {
  Case c = Named("single_immediate");
  c["variable_share"] = "1.0";
  Run(c);
  // With the whole premium in the variable portion nothing is left to buy a guaranteed income, and
  // the result is 0 rather than a failed solve.
  EXPECT_DOUBLE_EQ(Cx().val.income, 0.0);
  EXPECT_DOUBLE_EQ(Cx().val.incomeAccumulator[0], 0.0);
}

// ---- Expected term

class ExpectedTerm : public Valuation {
 protected:
  // The stage is run before the term is computed, so the term sees the contract as valued,
  // including any guarantee the stage sets.
  double Term(Case c) {
    Run(c);
    ComputeExpectedTerm(Cx());
    return Cx().val.expectedTerm;
  }
  // The taxation table's survivors placed by age.
  double l(int age) {
    const CMort* m = nullptr;
    const CScale* s = nullptr;
    int year = 0;
    Cx().data->GetTaxationMortality(Male, &m, &s, &year);
    // The first value belongs to age 1, so age 65 is values[64]. Ages outside the table count as
    // no survivors.
    return age >= 1 && age <= static_cast<int>(m->values.size()) ? m->values[age - 1] : 0.0;
  }
};

TEST_F(ExpectedTerm, TheCalendarAgeCountsYearsOnly) {
  Case c = Named("single_immediate");
  c["guarantee_years"] = "0";
  c["birth1"] = "1950-06-15";
  c["premium_date"] = "2014-12-01";
  c["commencement"] = "2015-01-01";
  // Born in June 1950, the life is 64 on 1 January 2015 and 65 on 1 December, but 2015 - 1950
  // gives 65 for both, so the terms must be equal.
  const double january = Term(c);
  c["commencement"] = "2015-12-01";
  EXPECT_DOUBLE_EQ(Term(c), january);
  // Whole life without a guarantee: the curtate expectation at 65 plus 0.5.
  double sum = 0.0;
  for (int a = 66; a <= 110; ++a) sum += l(a);
  // The survivors from 66 on, divided by those at 65, give the expected whole years; the half
  // stands for the year of death.
  EXPECT_NEAR(january, sum / l(65) + 0.5, 1e-12);
}

TEST_F(ExpectedTerm, ATermCertainIsItsGuarantee) {
  Case c = Named("term_certain");
  EXPECT_DOUBLE_EQ(Term(c), 8.0);
}

TEST_F(ExpectedTerm, JointLivesLastSurvivorAndJointLife) {
  Case c = Named("joint_kind1_form1");
  c["guarantee_years"] = "0";
  c["reduction"] = "0";
  const double lastSurvivor = Term(c);
  // A reduction of 1 ends the income at the first death and one of 0 leaves it whole until the
  // second, so the same contract yields both terms.
  c["reduction"] = "1";
  const double jointLife = Term(c);
  // e1 + e2 - Ej and Ej: their sum is the two single-life expectations.
  Case one = c;
  one["kind"] = "1";
  const double e1 = Term(one);
  // A single-life contract uses the first life, so the second one's birth date and sex are moved
  // there to get its own expectation.
  one["birth1"] = c["birth2"];
  one["sex1"] = c["sex2"];
  const double e2 = Term(one);
  EXPECT_NEAR(lastSurvivor + jointLife, e1 + e2, 1e-9);
  EXPECT_LT(jointLife, std::min(e1, e2));
  EXPECT_GT(lastSurvivor, std::max(e1, e2));
}

TEST_F(ExpectedTerm, ACallerGivenJointTermAndTheCertainCap) {
  Case c = Named("joint_kind1_form1");
  // Load alone, without Run: the two inputs below are set after it because it resets the header
  // and the options.
  Load(c);
  Cx().header.prescribed = 1;
  Cx().options.jointInputs[0] = 14.2;
  ComputeExpectedTerm(Cx());
  EXPECT_DOUBLE_EQ(Cx().val.expectedTerm, 14.2);
  Case s = Named("single_immediate");
  // The life is expected to live longer than this, so the result of 5 shows that the term in years
  // acts as a cap.
  s["term_years"] = "5";
  s["guarantee_years"] = "0";
  EXPECT_DOUBLE_EQ(Term(s), 5.0);
}

TEST_F(ExpectedTerm, ALifePastTheTableHasADefinedTerm) {
  Case c = Named("single_immediate");
  c["birth1"] = "1900-01-15";  // 125 at the start: no survivors in the table
  c["guarantee_years"] = "2";
  // The stage is left out: the expected term needs just the loaded contract and the case rates.
  Load(c);
  LoadCaseRates(Cx());
  ComputeExpectedTerm(Cx());
  EXPECT_TRUE(std::isfinite(Cx().val.expectedTerm));
  // Dividing by the survivors at the starting age would be a division by zero; the two guaranteed
  // years are all that remains.
  EXPECT_DOUBLE_EQ(Cx().val.expectedTerm, 2.0);
}

TEST_F(Valuation, TheSplitFilesThePremiumByLife) {
  Run(Named("single_immediate"));
  const ContractValuation& v = Cx().val;
  // Single life: the income's value and the remainder make up the whole premium.
  EXPECT_DOUBLE_EQ(v.premiumTable[0][1][1], 100000.0);
  // The same premium is filed by share as well; for a single life the prime share is the whole of
  // it.
  EXPECT_DOUBLE_EQ(v.primeShare[0][1][1], 100000.0);
  EXPECT_DOUBLE_EQ(Cx().contract.guaranteeMonthsBy[1], 120.0);
  Run(Named("joint_kind1_form1"));
  // Joint with a reduction: two slots that share the premium.
  EXPECT_GT(v.premiumTable[0][1][2], 0.0);
  // The two parts are each rounded to cents, so their sum may miss the premium by a cent; the
  // tolerance is just above that.
  EXPECT_NEAR(v.premiumTable[0][1][1] + v.premiumTable[0][1][2], 100000.0, 0.011);
  EXPECT_DOUBLE_EQ(v.jointShare[0][1][1], v.premiumTable[0][1][2]);
}

TEST_F(Valuation, ALumpSumIsSolvedOnItsPaymentDate) {
  Case c = Named("single_immediate");
  c["kind"] = "5";
  c["commencement"] = "2030-03-01";
  Load(c);
  CANCalcContext& cx = Cx();
  LoadCaseRates(cx);
  RebaseBands(cx);
  // The lump sum has a stage of its own, so Run, which is tied to the contract stage, cannot be
  // used here.
  RunStage(cx, kLumpSumStage, false, false, false);
  const ContractValuation& v = cx.val;
  // There is one payment, at index 1, so the factor is simply that payment's discount and no
  // survival enters.
  EXPECT_DOUBLE_EQ(v.a_2, cx.combined->discountByTime[1]);
  EXPECT_DOUBLE_EQ(cx.combined->discountByTime[1], 1.0 / StepAccumulation(v, cx.combined->paymentTime[1]));
  EXPECT_DOUBLE_EQ(v.delta, 0.0);
  const double income = v.income;
  // The charges leave the premium first, then K, and what remains is divided by the discount.
  // Rounding to cents is the last step.
  EXPECT_DOUBLE_EQ(income, RoundAmount((NetPremium(v, 100000, 0.002) - v.K) / v.a_2, 2));
  c["premium_given"] = "0";
  c["income"] = std::to_string(income);
  Load(c);
  LoadCaseRates(cx);
  RebaseBands(cx);
  RunStage(cx, kLumpSumStage, false, false, false);
  EXPECT_NEAR(v.premium, 100000.0, 0.02);
}

TEST_F(Valuation, ANetIncomeIsGrossedUpForTax) {
  Case c = Named("income_given");
  Run(c);
  const double plain = Cx().val.premium;
  Load(c);
  CANCalcContext& cx = Cx();
  // The tax options come after Load, which clears them, and before the stage that reads them.
  cx.options.net = 1;
  cx.options.taxRate = 0.3;
  cx.options.reportableGain = 0.0;
  LoadCaseRates(cx);
  RebaseBands(cx);
  RunStage(cx, kContractStage, false, false, false);
  // No test code computes the term here, so a value above zero shows that the stage did it for the
  // tax.
  EXPECT_GT(cx.val.expectedTerm, 0.0);
  // The grossed-up income 600 / 0.7 needs more premium; the check value is kept.
  EXPECT_GT(cx.val.premium, plain * 1.3);
  // Twelve payments less the premium spread over the expected term are the taxable part of a year;
  // its tax at 30 %, grossed up by 0.7 and put on a monthly footing, is added to the net 600.
  EXPECT_NEAR(cx.val.taxCheck,
              600 + (600 * 12 - cx.val.premium / cx.val.expectedTerm) * 0.3 / (0.7 * 12), 1e-6 * cx.val.premium);
}

TEST(MultiPremium, EarlierPremiumsGrowToTheLatestDate) {
  CANCalcContext cx{};
  cx.val.multiPremiumRateFactor = -1.0;
  ContractExtras x{};
  x.premiumDates[0] = Day(2025, 1, 1);
  x.premiumDates[1] = Day(2025, 7, 1);
  x.premiumAmounts[0] = 10000;
  x.premiumAmounts[1] = 5000;
  x.premiumTables[0] = x.premiumTables[1] = 1;
  const MultiPremium p = CarryPremiums(x, 1.0);
  EXPECT_EQ(p.latestSlot, 1);
  // From 1 January to 1 July are 181 days, so the first premium grows by about 49.46 at 1 %; the
  // second is already at the latest date and stays 5,000.
  EXPECT_DOUBLE_EQ(p.carried, 10000 * std::pow(1.01, 181 / 365.0) + 5000);
  MultiPremiumRateFactor(cx, &p, 1);
  EXPECT_DOUBLE_EQ(cx.val.multiPremiumTotal, 15000);
  // The factor is the premiums as paid over the premiums carried forward, 15,000 / 15,049.46, so
  // it lies a little below 1.
  EXPECT_DOUBLE_EQ(cx.val.multiPremiumRateFactor, 15000 / RoundAmount(p.carried, 2));
}

TEST_F(Valuation, AStageRunAllocatesNothing) {
  for (const char* name : {"single_deferred", "joint_kind2_form2", "life_cash_refund", "installment_refund",
                           "integration_bridge", "variable_portion", "income_given"}) {
    const Case c = Named(name);
    Run(c);  // the product data's tables are read on first use
    ComputeExpectedTerm(Cx());
    // Loading parses text and builds strings, which allocates, so it is all done before counting
    // starts; the variable flag is read beforehand for the same reason.
    Load(c);
    LoadCaseRates(Cx());
    RebaseBands(Cx());
    const bool variable = c.at("variable") == "1";
    allocations = 0;
    countAllocations = true;
    RunStage(Cx(), kContractStage, false, Cx().contract.kind == 8, variable);
    ComputeExpectedTerm(Cx());
    // Counting stops before the assertion, whose message could itself allocate.
    countAllocations = false;
    EXPECT_EQ(allocations, 0) << name;
  }
}

TEST_F(Valuation, AJointLifeGoneBeforeTheCommencementLeavesDefinedValues) {
  Case c = Named("joint_kind1_form2_deferred");
  c["birth2"] = "1916-01-15";  // 109 at the premium date: no survivors at the commencement four years on
  Run(c);
  const ContractValuation& v = Cx().val;
  // A division by the missing survivors would show here as an infinity or as not a number.
  for (double x : {v.a, v.a1, v.a2, v.a12, v.a_r1, v.a_r2, v.delta, v.V_pre, v.V_ves, v.A_add, v.income})
    EXPECT_TRUE(std::isfinite(x));
  // J, both lives at the commencement, is 0: every joint factor is 0 and the contract has no solution.
  EXPECT_DOUBLE_EQ(v.a, 0.0);
  EXPECT_DOUBLE_EQ(v.income, -1.0);
}

TEST_F(Valuation, OddContractsStayInsideTheColumns) {
  // Payments started long ago, a life at the end of the table, a guarantee past the table, an unknown payment
  // mode, a very long deferral: every value stays defined.
  const std::vector<std::map<std::string, std::string>> odd = {
      {{"commencement", "2015-03-01"}},
      {{"commencement", "2015-03-01"}, {"kind", "8"}, {"reduction", "0.5"}, {"reduction_form", "2"}},
      {{"birth1", "1916-01-15"}},
      {{"guarantee_years", "90"}},
      {{"guarantee_years", "90"}, {"kind", "8"}},
      {{"mode", "7"}},
      {{"commencement", "2080-03-01"}, {"birth1", "2020-01-01"}},
      {{"commencement", "2015-03-01"}, {"life_cash_refund", "1"}},
      {{"commencement", "2015-03-01"}, {"annuity_charge", "3"}, {"integration_amounts", "400, 0, 0"}},
      {{"kind", "3"}, {"guarantee_years", "0"}},
      {{"bridge", "1"}, {"bridge_start", "2025-03-01"}, {"bridge_amount", "500"}, {"commencement", "2075-03-01"}},
  };
  // Each entry changes a few keys of the same single-life case; the label joins those changes so
  // that a failure names the combination. Only finiteness is checked, because no expected figures
  // exist for these contracts.
  for (const auto& changes : odd) {
    Case c = Named("single_immediate");
    std::string label;
    for (const auto& [key, value] : changes) c[key] = value, label += key + "=" + value + " ";
    SCOPED_TRACE(label);
    Run(c);
    const ContractValuation& v = Cx().val;
    for (double x : {v.a, v.delta, v.K, v.A_add, v.V_pre, v.V_ves, v.B, v.income, v.integration[0]})
      EXPECT_TRUE(std::isfinite(x));
  }
}
