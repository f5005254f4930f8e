// The annuity validator: the availability table against its cases (tests/fixtures/availability.txt), the
// read-only floor, the code lists, the increase-type steps in their order, the producer fields and the ledger
// flags.
#include <fstream>
#include <set>
#include <sstream>

#include "ANFixture.h"
#include "GANRuleSet.h"
#include "GANValidator.h"

namespace {

// The validator reaches the proposal through this view. The pointer does not own the document and
// is null until the fixture's Open sets it.
struct View : IANValidatorView {
  GANDocument* doc = nullptr;
  GANDocument* GetANDocument() override { return doc; }
};

// Its members are public because Mismatches, a free function, drives the fixture from outside
// through Open and D.
class ANValidator : public ANFolder {
 public:
  // A new proposal of the product in the mode asked, and its validator.
  GANValidator& Open(int product, bool headOffice = false) {
    info_.m_bHeadOffice = headOffice;
    // The old validator goes before the view is given another proposal, so it never sees the
    // document change beneath it. The mode is set before NewProposal for the same reason of order:
    // the proposal is created under it.
    validator_.reset();
    view_.doc = NewProposal(product);
    validator_ = std::make_unique<GANValidator>(&view_);
    return *validator_;
  }
  GANDocument& D() { return *view_.doc; }
  // Asks through a DContext, and the answer has the read-only floor applied. The table tests call
  // AvailabilityCheck with the bare symbol instead.
  int Available(int symbol) {
    DContext c(view_.doc, symbol);
    return validator_->AvailabilityTest(c);
  }

  // Declared before validator_, which was given its address: members are destroyed in reverse
  // order, so the view outlives the validator.
  View view_;
  std::unique_ptr<GANValidator> validator_;
};

// One row of the cases' file. Several symbols can share one set of values and one expected answer:
// 0 enabled, 1 grayed, 2 hidden. The values stay text in file order, because a key may be a word
// such as "lives" as well as a symbol's number.
struct Case {
  int line = 0;
  std::vector<int> symbols;
  std::vector<std::pair<std::string, std::string>> values;
  bool headOffice = false;
  int answer = 0;
};

// Splits each row at '|' into symbols, values, head office and answer. A row such as 12,13|7=1
// lives=2|0|2 would give two symbols, two values, head office off and the answer 2. A file that
// cannot be opened gives an empty list with no failure here, so the callers check the count.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  std::ifstream in(std::string(PLN_TEST_FIXTURES) + "/availability.txt");
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and '#' lines are skipped, so that the number reported is the line's
    // place in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    std::stringstream row(line);
    // An empty column between two bars still counts, so a row may have no values. An empty last
    // column is not produced by getline and leaves the row one short.
    for (std::string col; std::getline(row, col, '|');) cols.push_back(col);
    // ADD_FAILURE marks the test failed but does not leave the function; the bad row is then
    // skipped and the others are still read.
    if (cols.size() != 4) ADD_FAILURE() << "line " << number << ": four columns";
    if (cols.size() != 4) continue;
    Case c;
    c.line = number;
    std::stringstream symbols(cols[0]);
    for (std::string s; std::getline(symbols, s, ',');) c.symbols.push_back(std::stoi(s));
    std::stringstream values(cols[1]);
    for (std::string v; values >> v;) {
      const size_t eq = v.find('=');
      c.values.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    }
    c.headOffice = std::stoi(cols[2]) != 0;
    c.answer = std::stoi(cols[3]);
    cases.push_back(c);
  }
  return cases;
}

// A value of the cases' file into the proposal: a date, a number with a point, else an integer.
void Set(GANDocument& doc, int symbol, const std::string& value) {
  // The order of the branches matters. A date has to be caught before the integer branch, where
  // std::stoi would read 2026-06-01 as 2026.
  if (value == "none") {
    doc.PokeJulian(symbol, TJulian::NoDate);
  } else if (value.size() == 10 && value[4] == '-') {
    // DateToJulian takes day, month, year, so the text is cut from its end: 01, then 06, then
    // 2026.
    doc.PokeJulian(symbol, DateToJulian(std::stoi(value.substr(8)), std::stoi(value.substr(5, 2)), std::stoi(value.substr(0, 4))));
  } else if (value.find('.') != std::string::npos) {
    // The point decides the type: a whole value for a double field is written 1.0, since 1 would
    // go in through PokeInt.
    doc.PokeDouble(symbol, std::stod(value));
  } else {
    doc.PokeInt(symbol, std::stoi(value));
  }
}

// The cases whose symbols do not answer as written, one line each.
std::vector<std::string> Mismatches(ANValidator& t, const std::vector<Case>& cases);

TEST_F(ANValidator, AvailabilityTableGivesEachGroupsFirstTrueCondition) {
  const std::vector<Case> cases = Cases();
  // Without this, a file that is missing or cut short would give few or no mismatches and pass.
  ASSERT_GT(cases.size(), 200u);
  // Compared with an empty list, and not just tested for emptiness, so that a failure prints the
  // mismatching lines.
  EXPECT_EQ(Mismatches(*this, cases), std::vector<std::string>{});
  // Every symbol the cases name is one of the table's.
  for (const Case& c : cases)
    for (int symbol : c.symbols) EXPECT_TRUE(GANValidator::HasAvailabilityRow(symbol)) << symbol;
}

// Tests the checker itself: Mismatches has to report a case whose expected answer was altered.
TEST_F(ANValidator, DoctoredCasesAreFound) {
  std::vector<Case> cases = Cases();
  ASSERT_GT(cases.size(), 10u);
  cases.resize(10);
  // Moves the answer to another of the three codes: 0 becomes 1, 1 becomes 2 and 2 becomes 0.
  cases[3].answer = (cases[3].answer + 1) % 3;
  cases[7].values.clear();
  const std::vector<std::string> found = Mismatches(*this, cases);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().rfind("line " + std::to_string(cases[3].line) + ",", 0), 0u) << found.front();
}

TEST_F(ANValidator, SymbolsOutsideTheTableAreTheContinuedCheck) {
  Open(9);
  // Nothing is poked after Open, so these answers come from a new proposal's own values.
  for (int symbol : {ansym::SummaryYearsOrAges, ansym::SummaryItem1ShownByAge, ansym::SummaryItem3ShownByAge,
                     ansym::ReportSelection, ansym::SummaryAge1, ansym::SummaryYear3})
    EXPECT_EQ(validator_->AvailabilityCheck(symbol), 1) << symbol;
  for (int symbol : {ansym::ChosenReports, ansym::ProducerNumberProposal, ansym::PrimeBirthDate})
    EXPECT_EQ(validator_->AvailabilityCheck(symbol), 0) << symbol;
  EXPECT_FALSE(GANValidator::HasAvailabilityRow(ansym::SummaryYearsOrAges));
  EXPECT_GT(GANValidator::AvailabilitySymbols().size(), 240u);
}

TEST_F(ANValidator, ReadOnlyFloor) {
  Open(9);
  // On a proposal that is not read-only the floor is 0. The flag set next raises the same symbol
  // to 1 in the table below.
  EXPECT_EQ(validator_->ReadOnlyMinAvailability(ansym::PremiumAmt), 0);
  D().PokeInt(ansym::ReadOnlyProposal, 1);
  const struct {
    int symbol, floor;
  } cases[] = {
      {ansym::ChosenReports, 0},       {ansym::StructuredSettlementIncomeList, 0},
      {ansym::ListMultipleItemPages, 0}, {ansym::EditButtonMultipleItemPages, 0},
      {ansym::AbortButtonSingleItemPages, 0}, {ansym::ClearButton, 1},
      {ansym::PremiumAmt, 1},          {ansym::LedgerGuarRange0, 0},
      {ansym::ReadOnlyProposal, 0},    {ansym::AnnuityType, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(validator_->ReadOnlyMinAvailability(c.symbol), c.floor) << c.symbol;
  // The floor raises an enabled control to grayed and keeps a hidden one hidden.
  D().PokeInt(ansym::LumpSumsOnly, 0);
  // The codes are ordered, so a floor can work as a minimum: enabled 0 under a floor of 1 becomes
  // 1, while a hidden 2 is already above it.
  EXPECT_EQ(Available(ansym::AnnuityType), 1);
  D().PokeInt(ansym::MultiplePremiums, 0);
  EXPECT_EQ(Available(ansym::MultiplePremiumsViewButton), 2);
}

TEST_F(ANValidator, CodeLists) {
  // Each row opens a new proposal and pokes its values over the defaults; an empty list tests the
  // defaults themselves. The same symbol recurs with one input changed, as with product 8 and
  // Province 10, where Source 3 offers 8 alone and Source 5 offers 1, 2, 3 and 8.
  const struct {
    int product;
    bool headOffice;
    std::vector<std::pair<int, int>> values;
    int symbol;
    std::vector<int> offered;
  } cases[] = {
      {8, false, {}, ansym::AnnuityType, {1, 2, 3}},
      {8, true, {}, ansym::AnnuityType, {1, 2, 3, 4, 5}},
      {9, false, {}, ansym::AnnuityType, {1, 2, 3, 4, 5}},
      {9, false, {{ansym::Source, 1}}, ansym::IntegrationType, {1, 2, 3, 4, 5, 6, 7, 8}},
      {8, false, {{ansym::Source, 6}}, ansym::IntegrationType, {1, 8}},
      {8, false, {{ansym::Source, 3}, {ansym::Province, 10}}, ansym::IntegrationType, {8}},
      {8, false, {{ansym::Source, 5}, {ansym::Province, 10}}, ansym::IntegrationType, {1, 2, 3, 8}},
      {8, false, {}, ansym::PolicyholderKind, {1}},
      {11, false, {}, ansym::PolicyholderKind, {1, 2, 3}},
      {9, false, {{ansym::InstallmentRefund, 1}}, ansym::NewRed, {1, 3, 5}},
      {9, false, {{ansym::InstallmentRefund, 0}}, ansym::NewRed, {1, 2, 3, 4, 5}},
      {9, false, {}, ansym::GuarKind2, {1, 2, 3}},
      {8, false, {{ansym::Source, 7}}, ansym::GuarKind3, {1}},
      {8, false, {{ansym::Source, 2}}, ansym::GuarKind4, {1, 2}},
      {9, false, {}, ansym::LifeContingency, {1, 2}},
      {9, false, {}, ansym::LumpSumType, {1, 2}},
      {9, false, {{ansym::VariableAnnuityProfile, 1}}, ansym::Currency, {1, 2}},
      {9, false, {{ansym::VariableAnnuityProfile, 2}}, ansym::Currency, {1}},
  };
  for (const auto& c : cases) {
    Open(c.product, c.headOffice);
    for (const auto& [symbol, value] : c.values) D().PokeInt(symbol, value);
    std::vector<int> offered;
    // Codes 1 to 8 are asked one by one, enough for the longest list in the table. The lists of
    // the symbols named below are compared over a shorter range.
    for (int code = 1; code <= 8; ++code)
      if (validator_->IsTypecodeValid(c.symbol, code)) offered.push_back(code);
    if (c.symbol == ansym::AnnuityType || c.symbol == ansym::NewRed)
      std::erase_if(offered, [](int code) { return code > 5; });
    if (c.symbol == ansym::GuarKind2 || c.symbol == ansym::GuarKind3 || c.symbol == ansym::GuarKind4 ||
        c.symbol == ansym::LifeContingency || c.symbol == ansym::LumpSumType || c.symbol == ansym::Currency ||
        c.symbol == ansym::PolicyholderKind)
      std::erase_if(offered, [](int code) { return code > 3; });
    // A second cut for three of the symbols above: their comparison covers codes 1 and 2.
    if (c.symbol == ansym::Currency || c.symbol == ansym::LifeContingency || c.symbol == ansym::LumpSumType)
      std::erase_if(offered, [](int code) { return code > 2; });
    EXPECT_EQ(offered, c.offered) << "symbol " << c.symbol << " product " << c.product;
  }
}

TEST_F(ANValidator, IncreaseTypeStepsInTheirOrder) {
  const long june = Date(2026, 6, 1), may = Date(2026, 5, 1), july = Date(2026, 7, 1);
  const struct {
    const char* what;
    bool headOffice;
    // Doubles let one table carry dates, fractions and integers. A day number is held exactly and
    // is cast back when poked.
    std::vector<std::pair<int, double>> values;
    // The conditions either settle the list at once or take codes away. Prescribed leaves 1 alone,
    // even beside an installment refund that would leave 1 and 6 to 11. A premium solve removes 9
    // to 11 and no indexing removes 2 to 5, so the two together leave 1, 6, 7 and 8.
    std::vector<int> offered;
  } cases[] = {
      {"outside head office", false, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"head office", true, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"prescribed", true, {{ansym::Prescribed, 1}}, {1}},
      {"all variable", true, {{ansym::VariablePortion, 1.0}}, {1}},
      {"partly variable", true, {{ansym::VariablePortion, 0.5}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"a Velora profile", true, {{ansym::VariableAnnuityProfile, 2}}, {1}},
      {"child inheritance", true, {{ansym::ChildInheritance, 1}}, {1}},
      {"installment refund", true, {{ansym::InstallmentRefund, 1}}, {1, 6, 7, 8, 9, 10, 11}},
      {"prescribed before refund", true, {{ansym::InstallmentRefund, 1}, {ansym::Prescribed, 1}}, {1}},
      {"commencement before premium", true,
       {{ansym::PremiumDate, double(june)}, {ansym::AnnuityCommDate, double(may)}}, {1, 2, 4, 6, 7, 8, 9, 10, 11}},
      {"premium solve", true, {{ansym::PremiumDate, double(june)}, {ansym::AnnuityCommDate, double(july)},
       {ansym::AnnuityAmtKind, 2}}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"premium solve, no indexing", true, {{ansym::LifeCashRefund, 1}, {ansym::AnnuityAmtKind, 2}}, {1, 6, 7, 8}},
      {"no indexing", true, {{ansym::LifeCashRefund, 1}}, {1, 6, 7, 8, 9, 10, 11}},
  };
  for (const auto& c : cases) {
    Open(9, c.headOffice);
    // Both start from neutral values, so that a default cannot narrow the list. This has to
    // precede the row's values, some of which set the same two symbols.
    D().PokeInt(ansym::VariableAnnuityProfile, antc::ANVAPROFILES::None);
    D().PokeInt(ansym::AnnuityAmtKind, 0);
    for (const auto& [symbol, value] : c.values) {
      // The symbol picks the call. VariablePortion needs PokeDouble because 0.5 cast to int would
      // become 0.
      if (symbol == ansym::PremiumDate || symbol == ansym::AnnuityCommDate)
        D().PokeJulian(symbol, static_cast<long>(value));
      else if (symbol == ansym::VariablePortion)
        D().PokeDouble(symbol, value);
      else
        D().PokeInt(symbol, static_cast<int>(value));
    }
    std::vector<int> offered;
    // Runs to 11, also outside head office, where 9, 10 and 11 must be refused.
    for (int code = 1; code <= 11; ++code)
      if (validator_->IsTypecodeValid(ansym::NewInc, code)) offered.push_back(code);
    EXPECT_EQ(offered, c.offered) << c.what;
  }
}

TEST_F(ANValidator, ProducerFields) {
  Open(9);
  // The producer number is a number: its digits are padded to six for the control (the value stays) and a number
  // of seven or more digits is valid and unchanged; a negative one is not a number of digits.
  const struct {
    long number;
    // Here 1 is the valid answer and 0 the refusal, whereas the name fields below give 0 for valid
    // and a negative code for an error.
    int answer;
  } numbers[] = {{42, 1}, {0, 1}, {123456, 1}, {1234567, 1}, {2147483647, 1}, {-42, 0}};
  for (const auto& n : numbers) {
    D().PokeLong(ansym::ProducerNumberProposal, n.number);
    DContext c(&D(), ansym::ProducerNumberProposal);
    EXPECT_EQ(validator_->ValidationTest(c), n.answer) << n.number;
    EXPECT_EQ(D().PeekLong(ansym::ProducerNumberProposal), n.number);
  }
  D().PokeString(ansym::ProducerFirstNameProposal, "");
  // One context serves both checks: the test reads the proposal's current value, so the name poked
  // later is seen without a new context.
  DContext first(&D(), ansym::ProducerFirstNameProposal);
  EXPECT_EQ(validator_->ValidationTest(first), -6);
  EXPECT_EQ(validator_->GetValidationError(first, -6), "SH0021 Required field.");
  D().PokeString(ansym::ProducerFirstNameProposal, "Ann");
  EXPECT_EQ(validator_->ValidationTest(first), 0);
  // A grayed producer name is valid even when empty.
  D().PokeString(ansym::ProducerLastNameProposal, "");
  D().PokeInt(ansym::ReadOnlyProposal, 1);
  DContext last(&D(), ansym::ProducerLastNameProposal);
  EXPECT_EQ(validator_->ValidationTest(last), 0);
  // Turning read-only off brings the error back for the same empty name, which shows that the
  // graying alone had made it valid.
  D().PokeInt(ansym::ReadOnlyProposal, 0);
  EXPECT_EQ(validator_->ValidationTest(last), -6);

  D().PokeString(ansym::AgentBranch, "not a branch");
  DContext branch(&D(), ansym::AgentBranch);
  EXPECT_EQ(validator_->ValidationTest(branch), -1);
  EXPECT_EQ(validator_->GetValidationError(branch, -1), "SH0027 Invalid branch code.\nOr the file has not been updated");
  // With no text of its own for this field and code, the message falls back to the symbol's number
  // and the code.
  DContext other(&D(), ansym::PremiumAmt);
  EXPECT_EQ(validator_->GetValidationError(other, -3),
            "Validation Error: field " + std::to_string(ansym::PremiumAmt) + " Code -3");
}

TEST_F(ANValidator, LedgerFlagsFromTheRuleResults) {
  Open(9);
  GRuleResults& results = validator_->GetANRuleSet()->GetResults();
  // The results are put in by hand, so no rule has to run. The second number picks the ledger
  // within a group: 2 leads to LedgerGuarRange2 and 4 to LedgerAgeLimit4. The latter comes from a
  // warning, so warnings raise flags as errors do.
  results.Add({14083, 2, 0, -1, RuleError, "", {}});
  results.Add({14099, 4, 0, -1, RuleWarning, "", {}});
  results.Add({14008, 3, 0, -1, RuleError, "", {}});
  results.Add({14142, 1, 0, -1, RuleError, "", {}});
  // Set beforehand with no result behind it: the call must clear old flags as well as raise new
  // ones, and this one has to come back 0.
  D().PokeInt(ansym::LedgerGuarRange0, 1);
  validator_->SetLedgersExtendedLimits();
  const struct {
    int flag, value;
  } flags[] = {{ansym::LedgerGuarRange0, 0}, {ansym::LedgerGuarRange2, 1}, {ansym::LedgerGuarRange3, 0},
               {ansym::LedgerAgeLimit4, 1},  {ansym::LedgerAgeLimit0, 0},  {ansym::LedgerSolveFor, 1},
               {ansym::LedgerIntegrationAge, 1}, {ansym::LedgerRegistration, 0}, {ansym::LedgerMinAgeCommencement, 0}};
  for (const auto& f : flags) EXPECT_EQ(D().PeekInt(f.flag), f.value) << f.flag;
}

// Replays each case on a new proposal and returns the differences as text instead of failing, so
// that one test can expect none and another can expect some.
std::vector<std::string> Mismatches(ANValidator& t, const std::vector<Case>& cases) {
  std::vector<std::string> found;
  for (const Case& c : cases) {
    // The product is looked up first because Open needs it before a value can be poked; a case
    // without one runs as product 9. The loop below then passes over that key.
    int product = 9;
    for (const auto& [key, value] : c.values)
      if (key == std::to_string(allsym::ProductType)) product = std::stoi(value);
    GANValidator& validator = t.Open(product, c.headOffice);
    GANDocument& doc = t.D();
    for (const auto& [key, value] : c.values) {
      if (key == "lives") {
        DMemRecSet* lives = doc.GetAN()->GetLives();
        // Empties the records before adding blank ones, so the count is exact and lives=0 leaves
        // none. Values apply in file order, so a row has to name lives before jointlife or the
        // mark would be wiped.
        lives->Zap();
        for (int n = 0; n < std::stoi(value); ++n) {
          lives->Append();
          lives->Flush();
        }
      } else if (key == "jointlife") {
        DMemRecSet* lives = doc.GetAN()->GetLives();
        lives->GoTop();
        // Counts from 1: jointlife=2 skips once from the top and marks the second life.
        for (int n = 1; n < std::stoi(value); ++n) lives->Skip(1);
        lives->PokeInt(ansym::Joint, 1);
        lives->Flush();
      } else if (key != std::to_string(allsym::ProductType)) {
        Set(doc, std::stoi(key), value);
      }
    }
    for (int symbol : c.symbols) {
      const int answer = validator.AvailabilityCheck(symbol);
      if (answer != c.answer)
        found.push_back("line " + std::to_string(c.line) + ", symbol " + std::to_string(symbol) + ": " +
                        std::to_string(answer) + " for " + std::to_string(c.answer));
    }
  }
  return found;
}

}  // namespace
