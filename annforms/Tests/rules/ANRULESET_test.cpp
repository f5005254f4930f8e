// The annuity rule set's frame over sharedforms' engine: the tables in their order, the first binding of an id,
// the tables' usage by product and multiple premiums, the action stack, the normal mode after a page, and the first
// rules through the set.
#include "ANFixture.h"
#include "GANRuleSet.h"
#include "GANValidator.h"

namespace {

// The protected answers of the set.
class Probe : public GANRuleSet {
 public:
  using GANRuleSet::GANRuleSet;
  using GANRuleSet::ShouldSetTablesState;
  using GANRuleSet::TableUsageTest;
};

// Rules() opens a new proposal and a set over it; a test then pokes fields through doc_ and
// evaluates through rules_ or the returned reference. The set is built on that document, so values
// have to be poked after Rules(), not before.
class ANRules : public ANFolder {
 protected:
  Probe& Rules(int product) {
    // The old set was built on the previous document, so it goes before NewProposal opens another.
    // A reference from an earlier call is dead after this.
    rules_.reset();
    doc_ = NewProposal(product);
    rules_ = std::make_unique<Probe>(doc_, nullptr);
    return *rules_;
  }
  // The rule's answers in its evaluation order (per parameter), with their messages.
  std::vector<std::pair<int, std::string>> Answers(int id) {
    std::vector<std::pair<int, std::string>> answers;
    for (const GANRuleSet::Answer& a : rules_->EvaluateRule(id)) answers.emplace_back(a.status, a.message);
    return answers;
  }

  // Not owned here. The members of this class are destroyed before those of ANFolder, so rules_ is
  // gone while the base still stands.
  GANDocument* doc_ = nullptr;
  std::unique_ptr<Probe> rules_;
};

// Position and id differ: premiums, id 2, stand before lives, id 1. The nested tables name the
// field that holds their rows; the top-level ones have owner 0.
TEST_F(ANRules, TablesInTheirOrder) {
  Probe& rules = Rules(9);
  GTableEntries& tables = rules.GetTableEntries();
  ASSERT_EQ(tables.GetCount(), 4);
  const struct {
    int id;
    const char* name;
    int nested, owner, status;
  } expected[] = {{2, "ANPREM", 0, 0, ansym::PremiumInvalidRule},
                  {1, "ANLIVE", 0, 0, ansym::LifeInvalidRule},
                  {3, "ANLUMPSM", 1, ansym::LumpSumRows, ansym::LumpSumInvalidRule},
                  {4, "ANPAYMNT", 1, ansym::IncomeRows, ansym::PaymentInvalidRule}};
  GANRec* rec = doc_->GetAN();
  // Pointers are compared, not contents: the entries have to refer to the document's own sets and
  // records.
  const DRecSet* sets[] = {rec->GetPremiums(), rec->GetLives(), rec->GetLumpSums(), rec->GetPayments()};
  const DRec* records[] = {rec->GetTmpPrem(), rec->GetTmpLife(), rec->GetTmpLumpSum(), rec->GetTmpPaymnt()};
  for (int i = 0; i < 4; ++i) {
    const GTableEntry* t = tables.GetAt(i);
    EXPECT_EQ(t->GetId(), expected[i].id);
    EXPECT_EQ(t->GetName(), expected[i].name);
    EXPECT_EQ(t->IsNested(), expected[i].nested);
    EXPECT_EQ(t->GetOwnerField(), expected[i].owner);
    EXPECT_EQ(t->GetStatusField(), expected[i].status);
    EXPECT_EQ(t->GetRecSet(), sets[i]);
    EXPECT_EQ(t->GetRecord(), records[i]);
  }
}

TEST_F(ANRules, AnIdBoundTwiceKeepsItsFirstBinding) {
  Probe& rules = Rules(9);
  const int count = rules.GetRuleCount();
  const int at = rules.Find(GANRuleSet::kPrescribedOwner);
  ASSERT_NE(at, GRuleSet::kNotFound);
  GRuleBase* first = rules.GetRule(GANRuleSet::kPrescribedOwner);
  // The second binding names another function under the same id and is ignored: count, position
  // and rule object stay the same.
  rules.AddRule(GANRuleSet::kPrescribedOwner, &GANRuleFcts::NoFebruary29);
  EXPECT_EQ(rules.GetRuleCount(), count);
  EXPECT_EQ(rules.Find(GANRuleSet::kPrescribedOwner), at);
  EXPECT_EQ(rules.GetRule(GANRuleSet::kPrescribedOwner), first);
  // The rule still runs its first function: a prescribed annuity with another owner fails it.
  doc_->PokeInt(ansym::Prescribed, 1);
  doc_->PokeInt(ansym::PolicyholderKind, 2);
  EXPECT_EQ(Answers(GANRuleSet::kPrescribedOwner).front().first, RuleError);
  EXPECT_EQ(rules.Find(1), GRuleSet::kNotFound);
}

// Lives and payments are in use for products 8, 9 and 10 and not for 11; premiums drop out when
// MultiplePremiums is 1, with product 9 as with 11; lump sums are unused in all five cases.
TEST_F(ANRules, TableUsageByProductAndMultiplePremiums) {
  const struct {
    int product, multiple;
    int lives, premiums, lumpSums, payments;
  } cases[] = {{8, 0, 1, 1, 0, 1}, {9, 1, 1, 0, 0, 1}, {10, 0, 1, 1, 0, 1}, {11, 0, 0, 1, 0, 0}, {11, 1, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    Probe& rules = Rules(c.product);
    doc_->PokeInt(ansym::MultiplePremiums, c.multiple);
    EXPECT_EQ(rules.TableUsageTest(GANRuleSet::kLives), c.lives) << c.product;
    EXPECT_EQ(rules.TableUsageTest(GANRuleSet::kPremiums), c.premiums) << c.product << " " << c.multiple;
    EXPECT_EQ(rules.TableUsageTest(GANRuleSet::kLumpSums), c.lumpSums) << c.product;
    EXPECT_EQ(rules.TableUsageTest(GANRuleSet::kPayments), c.payments) << c.product;
    EXPECT_EQ(rules.TableUsageTest(5), 0);
  }
  Probe& rules = Rules(9);
  // The usage of the premiums table depends on MultiplePremiums, so a change of that field calls
  // for the tables' state to be set; the three others tried do not, ProductType included.
  EXPECT_TRUE(rules.ShouldSetTablesState(ansym::MultiplePremiums));
  for (int other : {allsym::ProductType, ansym::PremiumDate, ansym::LumpSumsOnly})
    EXPECT_FALSE(rules.ShouldSetTablesState(other));
}

// Ending an action uncovers the one before it: 3 then 7 gives 7, then 3, then 0. Ending on an
// empty stack changes nothing and the answer stays 0.
TEST_F(ANRules, UserActionsStack) {
  Probe& rules = Rules(9);
  EXPECT_EQ(rules.GetUserAction(), 0);
  rules.EndCurrentUserAction();
  EXPECT_EQ(rules.GetUserAction(), 0);
  rules.SetUserAction(3);
  rules.SetUserAction(7);
  EXPECT_EQ(rules.GetUserAction(), 7);
  rules.EndCurrentUserAction();
  EXPECT_EQ(rules.GetUserAction(), 3);
  rules.EndCurrentUserAction();
  rules.EndCurrentUserAction();
  EXPECT_EQ(rules.GetUserAction(), 0);
}

TEST_F(ANRules, DefaultSetHoldsNothing) {
  GANRuleSet empty;
  EXPECT_FALSE(empty.HasRuleFcts());
  EXPECT_EQ(empty.GetRuleCount(), 0);
  EXPECT_EQ(empty.GetTableEntries().GetCount(), 0);
}

TEST_F(ANRules, ValidateScreenEndsInTheNormalMode) {
  Probe& rules = Rules(9);
  rules.SetEvaluationMode(0);
  rules.ValidateScreen();
  EXPECT_EQ(rules.GetEvaluationMode(), 1);
}

TEST_F(ANRules, FirstRulesThroughTheSet) {
  // Fixes the day the rules take as today, which makes 3/11/2026 below the first future date.
  At(2026, 3, 10);
  Probe& rules = Rules(9);
  (void)rules;
  const std::string inFuture = "Date cannot be in the future.", blank = "Date cannot be blank.";
  // Dates of each single parameter in its order: impairments, prime, joint, spouse.
  doc_->PokeJulian(ansym::PrimeBirthDate, Date(2027, 1, 1));
  doc_->PokeJulian(ansym::SpouseBirthDate, Date(1960, 1, 1));
  doc_->PokeInt(ansym::Joint, 0);
  // There is one answer per parameter, and the text comes with passing and inapplicable ones too.
  // The joint entry, index 3, is -1 until Joint is 1; the vector is then reused with only that
  // entry changed.
  std::vector<std::pair<int, std::string>> expected = {
      {0, inFuture}, {0, inFuture}, {2, inFuture}, {-1, inFuture}, {0, inFuture}};
  EXPECT_EQ(Answers(GANRuleSet::kDateNotInFuture), expected);
  doc_->PokeInt(ansym::Joint, 1);
  doc_->PokeJulian(ansym::JointBirthDate, Date(2026, 3, 11));
  expected[3] = {2, inFuture};
  EXPECT_EQ(Answers(GANRuleSet::kDateNotInFuture), expected);

  // Blank dates: the joint one only for a structured settlement with a joint annuitant, the lump sum's only with
  // lump sums.
  doc_->PokeJulian(ansym::PremiumDate, TJulian::NoDate);
  doc_->PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));
  doc_->PokeJulian(ansym::LumpSumDate, TJulian::NoDate);
  doc_->PokeJulian(ansym::JointBirthDate, TJulian::NoDate);
  doc_->PokeInt(ansym::LumpSums, 1);
  const auto required = Answers(GANRuleSet::kDateRequired);
  ASSERT_EQ(required.size(), 5u);
  // Product 9 is no structured settlement, so the blank joint date answers -1. The premium date
  // and, with LumpSums at 1, the lump sum date are blank and fail; the birth and commencement
  // dates are filled and pass.
  const int statuses[] = {0, -1, 2, 0, 2};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(required[i].first, statuses[i]) << i;
    EXPECT_EQ(required[i].second, blank);
  }

  // 29 February fails; a blank date passes.
  doc_->PokeJulian(ansym::AnnuityCommDate, Date(2028, 2, 29));
  doc_->PokeJulian(ansym::FirstIncreaseDate, TJulian::NoDate);
  doc_->PokeJulian(ansym::BridgeStartDate, Date(2028, 3, 1));
  const auto leap = Answers(GANRuleSet::kNoFebruary29);
  ASSERT_EQ(leap.size(), 3u);
  EXPECT_EQ(leap[0], std::make_pair(2, std::string("February 29th is invalid.")));
  EXPECT_EQ(leap[1].first, 0);
  EXPECT_EQ(leap[2].first, 0);
}

// Kind 1 and both names are needed, and names compare with case: roy fails against Roy. Kinds 2
// and 3 fail even with equal names. The same failure is an error of 2 outside head office and a
// warning of 1 inside; without Prescribed the rule answers -1.
TEST_F(ANRules, PrescribedOwnerFailsByMode) {
  const struct {
    bool headOffice;
    int prescribed, kind;
    const char *ownerLast, *ownerFirst;
    int status;
  } cases[] = {{false, 0, 2, "", "", -1},          {false, 1, 1, "Roy", "Ann", 0},
               {false, 1, 1, "roy", "Ann", 2},     {true, 1, 1, "Roy", "Anne", 1},
               {false, 1, 2, "Roy", "Ann", 2},     {true, 1, 3, "Roy", "Ann", 1}};
  for (const auto& c : cases) {
    // Set before Rules() so that the new proposal and its set are made in the mode of the case.
    info_.m_bHeadOffice = c.headOffice;
    Rules(9);
    doc_->PokeInt(ansym::Prescribed, c.prescribed);
    doc_->PokeInt(ansym::PolicyholderKind, c.kind);
    doc_->PokeString(ansym::PrimeLastName, "Roy");
    doc_->PokeString(ansym::PrimeFirstName, "Ann");
    doc_->PokeString(ansym::OwnerLastName, c.ownerLast);
    doc_->PokeString(ansym::OwnerFirstName, c.ownerFirst);
    const auto answers = Answers(GANRuleSet::kPrescribedOwner);
    EXPECT_EQ(answers.front().first, c.status) << c.ownerLast << " " << c.ownerFirst << " " << c.kind;
    EXPECT_EQ(answers.front().second, "Prime Annuitant must be the Owner when Prescribed is selected.");
  }
}

TEST_F(ANRules, FrenchMessagesFromTheFrenchTexts) {
  // Opens a session in French, so the set built after it takes its texts from the French
  // resources; the failure itself is the same 2.
  Session(false, 1);
  Rules(9);
  doc_->PokeJulian(ansym::AnnuityCommDate, Date(2028, 2, 29));
  const auto leap = Answers(GANRuleSet::kNoFebruary29);
  EXPECT_EQ(leap[0].first, 2);
  // The French resource texts are Windows-1252, as every text inside the system.
  EXPECT_EQ(leap[0].second, "Le 29 f\xe9vrier n'est pas valide.");
}

// A life carries its lump sums as a whole set stored in one field, so the statuses are written two
// levels down. The first life's zero amount fails, its 1000.00 and the second life's 500.00 pass,
// which gives {0, 2} and {0}.
TEST_F(ANRules, EachLifesLumpSumsOfAStructuredSettlementGetTheirStatus) {
  Probe& rules = Rules(11);
  GANRec* rec = doc_->GetAN();
  DMemRecSet* lives = rec->GetLives();
  lives->Zap();
  const std::vector<std::vector<double>> amounts = {{1000.0, 0.0}, {500.0}};
  for (const auto& row : amounts) {
    DMemRecSet lumps(LoadSymTable("ANLUMPSM"), nullptr);
    for (double a : row) {
      lumps.Append();
      lumps.PokeInt(ansym::LumpSumAmtKind, 0);
      lumps.PokeDouble(ansym::LumpSumAmt, a);
      lumps.Flush();
    }
    lives->Append();
    // The finished rows are packed into the life that was just appended, so this stands between
    // its Append and its Flush.
    GANRec::WriteSet(*lives, ansym::LumpSumRows, lumps);
    lives->Flush();
  }
  rules.EvaluateSystem();
  std::vector<std::vector<int>> statuses;
  for (bool more = lives->GoTop(); more && lives->Valid(); more = lives->Skip(1)) {
    DMemRecSet lumps(LoadSymTable("ANLUMPSM"), nullptr);
    // Reading through the field again, rather than from the sets built above, proves that the
    // statuses were stored back in each life.
    ASSERT_TRUE(GANRec::ReadSet(*lives, ansym::LumpSumRows, lumps));
    std::vector<int> row;
    for (bool r = lumps.GoTop(); r && lumps.Valid(); r = lumps.Skip(1)) row.push_back(lumps.PeekInt(ansym::LumpSumInvalidRule));
    statuses.push_back(row);
  }
  EXPECT_EQ(statuses, (std::vector<std::vector<int>>{{0, 2}, {0}}));
  EXPECT_TRUE(rules.GetResults().IsRulePresent(GANRuleSet::kLumpSumAmountMinimum, 0));
}

TEST_F(ANRules, EachLifeOfAStructuredSettlementIsCheckedWithItsOwnDateOrTheProposals) {
  // The first life names its own date of birth, the others none (they take the proposal's): the date the rules
  // read is the life's, or the proposal's for a life without one.
  const struct {
    long proposal;
    std::vector<bool> blank;  // per life: the date of birth found blank
  } cases[] = {{TJulian::NoDate, {false, true, true}}, {Date(1950, 5, 5), {false, false, false}}};
  for (const auto& c : cases) {
    Probe& rules = Rules(11);
    GANRec* rec = doc_->GetAN();
    rec->PokeJulian(ansym::PrimeBirthDate, c.proposal);
    DMemRecSet* lives = rec->GetLives();
    lives->Zap();
    // A result names its record by id, so the ids are kept in the order of the lives to turn
    // results back into positions.
    std::vector<long> ids;
    for (long own : {Date(1960, 1, 1), static_cast<long>(TJulian::NoDate), static_cast<long>(TJulian::NoDate)}) {
      lives->Append();
      lives->PokeJulian(ansym::PrimeBirthDate, own);
      lives->Flush();
      ids.push_back(lives->GetId());
    }
    rules.EvaluateSystem();
    // Several results may name one life, so a flag once set is kept. Only index 0, the date of
    // birth, counts here; the other dates of the rule are passed over.
    std::vector<bool> blank(ids.size(), false);
    for (const GRuleResults::Result& r : rules.GetResults().GetAll())
      if (r.rule == GANRuleSet::kDateRequired && r.index == 0 && r.table == GANRuleSet::kLives && r.status >= RuleError)
        for (size_t k = 0; k < ids.size(); ++k) blank[k] = blank[k] || r.record == ids[k];
    EXPECT_EQ(blank, c.blank) << c.proposal;
  }
}

}  // namespace

namespace {

// The lives of a structured settlement, each with its own date of birth or none (then the proposal's): the
// lives the rule refuses, in order, with the rule's message.
TEST_F(ANRules, EachLifeOfAStructuredSettlementIsHeldToTheAgeRulesWithItsOwnDateOrTheProposals) {
  const long none = TJulian::NoDate;
  // On 3/10/2026 a birth of 1/1/1930 gives age 96, over 90; 1960 gives 66 and 1955 gives 71. In
  // the second case only the proposal is too old, so the two lives without a date are refused and
  // the dated one is not. In the third, 1/1/1900 gives 126, over 110.
  const struct Case {
    int rule;
    long proposal;
    std::vector<long> own;
    std::vector<bool> refused;
    const char* message;
  } cases[] = {
      {GANRuleSet::kPrimeAgeAtPremiumDate, Date(1955, 1, 1), {Date(1930, 1, 1), Date(1960, 1, 1), none},
       {true, false, false}, "Prime Age at Premium Payment Date 3/10/2026 must be between 1 and 90 inclusive."},
      {GANRuleSet::kPrimeAgeAtPremiumDate, Date(1930, 1, 1), {Date(1960, 1, 1), none, none},
       {false, true, true}, "Prime Age at Premium Payment Date 3/10/2026 must be between 1 and 90 inclusive."},
      {GANRuleSet::kMaximumAgeAtPremiumDate, Date(1955, 1, 1), {Date(1960, 1, 1), Date(1900, 1, 1), none},
       {false, true, false}, "Age at Premium Payment Date 3/10/2026 cannot exceed 110 years 0 months."},
  };
  for (const Case& c : cases) {
    Probe& rules = Rules(11);
    GANRec* rec = doc_->GetAN();
    rec->GetTmpPrem()->PokeJulian(ansym::PremiumDate, Date(2026, 3, 10));
    rec->PokeJulian(ansym::PrimeBirthDate, c.proposal);
    DMemRecSet* lives = rec->GetLives();
    lives->Zap();
    std::vector<long> ids;
    for (long own : c.own) {
      lives->Append();
      lives->PokeJulian(ansym::PrimeBirthDate, own);
      lives->Flush();
      ids.push_back(lives->GetId());
    }
    rules.EvaluateSystem();
    std::vector<bool> refused(ids.size(), false);
    for (const GRuleResults::Result& r : rules.GetResults().GetAll()) {
      if (r.rule != c.rule || r.status < RuleError) continue;
      EXPECT_EQ(r.table, GANRuleSet::kLives) << c.rule;
      // Only the start of the text is compared, since rfind from position 0 can match nowhere
      // else; the message may go on after it.
      EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << r.message;
      for (size_t k = 0; k < ids.size(); ++k) refused[k] = refused[k] || r.record == ids[k];
    }
    EXPECT_EQ(refused, c.refused) << c.rule << " " << c.proposal;
  }
}

// A proposal that is not a structured settlement keeps its one set of persons: the age rules read them.
TEST_F(ANRules, TheAgeRulesOfAnOtherAnnuityReadTheProposalsPersons) {
  // The ages are 96 and 66 as above, but the birth date is poked on the proposal and no lives are
  // written: the rule is present in the results only for the first.
  for (long birth : {Date(1930, 1, 1), Date(1960, 1, 1)}) {
    Probe& rules = Rules(9);
    doc_->PokeJulian(ansym::PrimeBirthDate, birth);
    doc_->GetAN()->GetTmpPrem()->PokeJulian(ansym::PremiumDate, Date(2026, 3, 10));
    rules.EvaluateSystem();
    EXPECT_EQ(rules.GetResults().IsRulePresent(GANRuleSet::kPrimeAgeAtPremiumDate, 0x7FFFFFFF),
              birth == Date(1930, 1, 1));
  }
}

}  // namespace
