// The validator's frame: construction, product limits, the queries of the pages and the message formatter.
#include <filesystem>
#include <fstream>

#include "ValidFixture.h"
#include "allsym.h"
#include "ulsym.h"
#include "win32/msgbox.h"

// Exercises the validator on a proposal built afresh by the fixture. The tests write fields
// through the fixture's Put or straight into the document's record sets, then ask the validator,
// which reads the same document, so a change shows in the next query. Queries that walk a grid are
// also checked for where they leave its current row. Two helpers fill a grid with known rows, and
// small subclasses reach or replace single validator methods. The formatter tests need no proposal
// and call a static method.
TEST_F(ULValid, ReadsTheProductLimitsFromTheRatesFolder) {
  EXPECT_TRUE(v_->LimitsRead());
  EXPECT_EQ(v_->GetMaxIssueAge(), 85);
  EXPECT_DOUBLE_EQ(v_->GetMinSumInsured(), 100000.0);  // the instance local code 0 reads
  EXPECT_DOUBLE_EQ(v_->GetMinTerm10(), 25000.0);
  EXPECT_DOUBLE_EQ(v_->GetMinTerm20(), 25000.0);
}

TEST_F(ULValid, MissingProductFilesGiveTheDefaultsAndOneLogLine) {
  // A rates folder without the product files; a product file of the same name in the current folder is not
  // read.
  std::filesystem::create_directories(path_ + "/norates");
  std::ofstream(path_ + "/VOSKUL.IPF") << "garbage\n";
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << path_ << "/norates/\nDATAPATH=" << path_
                                             << "/data/\nLanguage=0\n";
  // The fixture's validator already exists, so the rewritten ini has to be loaded before the two
  // new validators are built.
  CAppConfig::Init("");
  GULValidator first(site_.get()), second(site_.get());
  EXPECT_FALSE(first.LimitsRead());
  EXPECT_EQ(first.GetMaxIssueAge(), GULValidator::kDefaultMaxIssueAge);
  EXPECT_DOUBLE_EQ(first.GetMinSumInsured(), GULValidator::kDefaultMinSumInsured);
  EXPECT_DOUBLE_EQ(second.GetMinTerm20(), GULValidator::kDefaultMinTerm20);
  const std::string log = Log();
  const size_t at = log.find("Product limits not read");
  ASSERT_NE(at, std::string::npos) << log;
  // Searching on from one past the first hit shows that the second validator added no line of its
  // own.
  EXPECT_EQ(log.find("Product limits not read", at + 1), std::string::npos);
}

TEST_F(ULValid, RegistersTheDocumentAndLeavesItOnDestruction) {
  Put(ulsym::PremiumOption, 5);
  EXPECT_EQ(v_->PeekInt(ulsym::PremiumOption), 5);
  // The first validator goes before another is made on the same site. The 5 is still found because
  // it lives in the document.
  v_.reset();
  GULValidator again(site_.get());
  EXPECT_EQ(again.PeekInt(ulsym::PremiumOption), 5);
  EXPECT_EQ(again.GetRowID(), -1);
}

namespace {
// Gives null when the symbol's manager is not a record set, so a test that is unsure asserts on
// the result first.
DRecSet* Grid(GULValidator& v, int symbol) { return dynamic_cast<DRecSet*>(v.PeekDataManager(symbol)); }
// Replaces all rows of the set with one per value, in order. Each row is appended, filled and
// flushed before the next. Callers place the set themselves afterwards.
void Rows(DRecSet* set, int field, std::initializer_list<int> values) {
  set->Zap();
  for (int value : values) {
    set->Append();
    set->PokeInt(field, value);
    set->Flush();
  }
}
}  // namespace

TEST_F(ULValid, SolveForSelectedByTheAdditionalDepositGridAlone) {
  Put(ulsym::PremiumOption, 0);
  Put(ulsym::SumInsuredOption, 0);
  EXPECT_FALSE(v_->SolveForSelected());
  ASSERT_NE(Grid(*v_, ulsym::AdditionalDeposits_4479), nullptr);
  // Only the third row holds 1, so the check must look past the first two. Both options stay at 0,
  // which leaves the grid as the sole reason for the answer.
  Rows(Grid(*v_, ulsym::AdditionalDeposits_4479), ulsym::Type, {0, 0, 1});
  EXPECT_TRUE(v_->CheckAmountArrayForSolveFor());
  EXPECT_TRUE(v_->SolveForSelected());
}

TEST_F(ULValid, SolveForSelectedByEachOption) {
  const std::vector<std::pair<int, int>> cases = {{ulsym::SumInsuredOption, 2}, {ulsym::PremiumOption, 4}, {ulsym::PremiumOption, 3}, {ulsym::IncomeOption, 3}, {ulsym::SolveForThePremium, 1}, {ulsym::SolveForTheIncome, 1}};
  for (auto [symbol, value] : cases) {
    Put(symbol, value);
    EXPECT_TRUE(v_->SolveForSelected()) << symbol;
    // Back to 0 so that the next case is judged alone; the check after the loop relies on this
    // too.
    Put(symbol, 0);
  }
  EXPECT_FALSE(v_->SolveForSelected());
}

TEST_F(ULValid, LoopUpTableLeavesTheSetOnTheMatchOrWhereItWas) {
  DRecSet* grid = Grid(*v_, ulsym::AnnualIncomes);
  Rows(grid, ulsym::Type, {0, 2, 1, 0});
  grid->Rewind();
  // Rewind stands before the first row, so Skip(2) lands on the second, which holds 2.
  grid->Skip(2);
  const long second = grid->GetIndex();
  EXPECT_TRUE(v_->LoopUpTableForSolveFor(ulsym::AnnualIncomes, ulsym::Type, 1));
  grid->Rewind();
  // The third row is the one holding 1, so its index is where a successful lookup must leave the
  // set.
  grid->Skip(3);
  EXPECT_EQ(grid->GetIndex(), grid->GetIndex());
  const long third = grid->GetIndex();
  grid->Goto(second);
  EXPECT_TRUE(v_->LoopUpTableForSolveFor(ulsym::AnnualIncomes, ulsym::Type, 1));
  EXPECT_EQ(grid->GetIndex(), third);
  grid->Goto(second);
  // No row holds 7, so the lookup fails and must put the set back on the second row.
  EXPECT_FALSE(v_->LoopUpTableForSolveFor(ulsym::AnnualIncomes, ulsym::Type, 7));
  EXPECT_EQ(grid->GetIndex(), second);
}

TEST_F(ULValid, PaidupMatureOnAJointProduct) {
  Add(1, 0, 1, 40);
  Add(1, 0, 0, 40);
  Put(ulsym::ProductCode, 22);
  Put(ulsym::FormOfTheProposal, 3);
  Put(ulsym::PaidUpOnFirstDeath, 0);
  EXPECT_TRUE(v_->PaidupMature());
  Put(ulsym::PaidUpOnFirstDeath, 1);
  const int jea = doc_->GetJointEqualAge();
  ASSERT_GT(jea, 0);
  // The limit is the joint equal age plus this value reaching 100. With a joint age of 38, 62
  // passes and 61 fails.
  Put(ulsym::Percentage4945, 100 - jea);
  EXPECT_TRUE(v_->PaidupMature());
  Put(ulsym::Percentage4945, 99 - jea);
  EXPECT_FALSE(v_->PaidupMature());
  // The failing value stays in place while the form, then the product, is changed alone. Each
  // change turns the answer to true, so the limit binds only for form 3 with product 22.
  Put(ulsym::FormOfTheProposal, 2);
  EXPECT_TRUE(v_->PaidupMature());
  Put(ulsym::FormOfTheProposal, 3);
  Put(ulsym::ProductCode, 21);
  EXPECT_TRUE(v_->PaidupMature());
}

TEST_F(ULValid, CustomRatesCountOnlyFundedAccountsOfFundsThatFollowThem) {
  DRecSet* rows = Grid(*v_, ulsym::FundRows);
  ASSERT_NE(rows, nullptr);
  DRecSet* funds = doc_->GetFunds();
  funds->Rewind();
  ASSERT_TRUE(funds->Skip(1));
  // An account row names its fund by the index of the fund's record, so this is the code written
  // into the rows below.
  const long fund = funds->GetIndex();
  funds->PokeInt(allsym::FollowsTheCustomRates, 1);
  funds->Flush();
  auto setRows = [&](std::initializer_list<std::pair<int, double>> list) {
    rows->Zap();
    for (auto [code, share] : list) {
      rows->Append();
      rows->PokeInt(ulsym::Fund, code);
      rows->PokeDouble(ulsym::Allocation, share);
      rows->Flush();
    }
    rows->Rewind();
    rows->Skip(1);
  };
  // The account of the flagged fund has no share and the funded one names another code, so neither
  // counts.
  setRows({{999, 1.0}, {static_cast<int>(fund), 0.0}});
  const long kept = rows->GetIndex();
  EXPECT_FALSE(v_->IsOneFundAvailForCustomRates());
  EXPECT_EQ(rows->GetIndex(), kept);
  setRows({{999, 0.5}, {static_cast<int>(fund), 0.5}});
  EXPECT_TRUE(v_->IsOneFundAvailForCustomRates());
  // Returns to the flagged fund explicitly, not relying on where the query left the fund set.
  funds->Goto(fund);
  funds->PokeInt(allsym::FollowsTheCustomRates, 0);
  funds->Flush();
  EXPECT_FALSE(v_->IsOneFundAvailForCustomRates());
}

// getRatedAge is private: a derived probe reaches it as a subclass would.
class RatedProbe : public GULValidator {
 public:
  using GULValidator::GULValidator;
  double Rated() { return getRatedAge(); }
  long Birth() { return getParticipantAge(); }
};

TEST_F(ULValid, RatedAgeAndBirthOfTheRememberedParticipant) {
  const long id = Add(1, 0, 1, 40);
  RatedProbe probe(site_.get());
  doc_->setRecID(static_cast<int>(id));
  EXPECT_DOUBLE_EQ(probe.Rated(), 0.0);
  EXPECT_EQ(probe.Birth(), Aged(40));
  // No participant has this id, so both queries must fall back to zero and not repeat the previous
  // person's values.
  doc_->setRecID(9999);
  EXPECT_EQ(probe.Birth(), 0);
  EXPECT_DOUBLE_EQ(probe.Rated(), 0.0);
}

TEST(ULValidFormat, PlaceholdersAreCheckedAgainstTheirValues) {
  using V = GULValidator;
  EXPECT_EQ(V::Format("Age between %d and %d.", {18, 85}), "Age between 18 and 85.");
  EXPECT_EQ(V::Format("%1.2f%% of %s", {12.5, "fund"}), "12.50% of fund");
  EXPECT_EQ(V::Format("%1.0f", {99000000.0}), "99000000");
  // A mismatch is shown as it stands.
  EXPECT_EQ(V::Format("Age %s here", {18}), "Age %s here");
  // One value for two placeholders leaves the whole text untouched; nothing is half filled.
  EXPECT_EQ(V::Format("%d and %d", {18}), "%d and %d");
  EXPECT_EQ(V::Format("%d", {1.5}), "%d");
  // The %d has a matching value, yet one refused placeholder keeps the whole format as it stands.
  EXPECT_EQ(V::Format("%n%d", {1}), "%n%d");
  EXPECT_EQ(V::Format("%*d", {1}), "%*d");
  EXPECT_EQ(V::Format("plain 100%", {}), "plain 100%");
  // Only the first 255 characters are a format; the result stays bounded.
  const std::string longText(400, 'x');
  EXPECT_EQ(V::Format(longText, {}).size(), 255u);
  // An oversized width is refused like a mismatch, and so is an oversized precision on the next
  // line.
  EXPECT_EQ(V::Format("%300d", {7}), "%300d");
  EXPECT_EQ(V::Format("%1.400f", {7.0}), "%1.400f");
  EXPECT_EQ(V::Format("%-10s|", {"ab"}), "ab        |");
}

// ValidateDocument checks the proposal record's fields in table order and shows the first failure's message.
TEST_F(ULValid, ValidateDocumentStopsAtTheFirstFailureAndShowsItsMessage) {
  struct FailingName : GULValidator {
    using GULValidator::GULValidator;
    // Fails the proposal name alone; other fields keep the base rules, so the outcome differs from
    // v_ only through this field.
    int ValidationTest(DContext& c) override { return c.GetId() == ulsym::ProposalName ? -6 : GULValidator::ValidationTest(c); }
    std::string GetValidationError(DContext& c, int code) override {
      return c.GetId() == ulsym::ProposalName ? "no name" : GULValidator::GetValidationError(c, code);
    }
  } failing(site_.get());
  pln::HeadlessMessageBoxes boxes;
  pln::InstallMessageBoxes(&boxes);
  EXPECT_TRUE(v_->ValidateDocument());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_FALSE(failing.ValidateDocument());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "no name");
  // The recorder is a local object, so it must be uninstalled before it goes out of scope.
  pln::InstallMessageBoxes(nullptr);
}
