// The rule set: its 45 registrations and their groups, its tables, and a whole proposal evaluated.
#include "GRFRuleSet.h"
#include "GRFValidator.h"
#include "RuleFixture.h"

namespace {

// The fixture is also the view handed to the validator, so the rules read the same document that
// the tests poke. The pointer is lent; doc_ keeps ownership.
class RuleSet : public RuleFolder, public IRFValidatorView {
 protected:
  GRFDocument* GetRFDocument() override { return doc_.get(); }
};

}  // namespace

TEST_F(RuleSet, FortyFiveRulesInTheirOrderWithTheirGroups) {
  GRFValidator v(this);
  auto* set = dynamic_cast<GRFRuleSet*>(v.GetRuleSet());
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetRuleCount(), 45);
  const int order[] = {19501, 19502, 19574, 19573, 19572, 19575, 19580, 19581, 19576, 19579, 19577, 19504,
                       19505, 19622, 19512, 19513, 19515, 19516, 19569, 19518, 19519, 19521, 19524, 19529,
                       19530, 19601, 19602, 19628, 19606, 19607, 19609, 19611, 19608, 19610, 19626, 19627,
                       19630, 19631, 19624, 19625, 19629, 19568, 19570, 19571, 19564};
  // Find turns a rule number into its position, so this fixes the order of registration, which is
  // not numeric: 19574 follows 19502.
  for (int i = 0; i < 45; ++i) EXPECT_EQ(set->Find(order[i]), i) << order[i];
  EXPECT_EQ(set->Find(19999), GRuleSet::kNotFound);
  // 19519 is evaluated for sixteen groups, the income type's twice.
  GRuleBase* required = set->GetRule(19519);
  // The size is asserted first because the lines below index into the groups.
  ASSERT_EQ(required->m_Groups.size(), 16u);
  EXPECT_EQ(required->m_Groups[9][0], static_cast<unsigned long>(rfsym::IncomeType));
  EXPECT_EQ(required->m_Groups[11][0], static_cast<unsigned long>(rfsym::IncomeType));
  EXPECT_EQ(set->GetRule(19524)->m_Singles, std::vector<int>{rfsym::ClientsTaxRate});
  // The three watched lists.
  GTableEntries& tables = set->GetTableEntries();
  ASSERT_EQ(tables.GetCount(), 3);
  // Pointer equality shows that the table watches the document's own list, not a copy.
  EXPECT_EQ(tables.Find(GRFRuleSet::kFunds)->GetRecSet(), doc_->GetRF()->GetFunds());
  EXPECT_EQ(tables.Find(GRFRuleSet::kPremiums)->GetStatusField(), rfsym::RuleStatusOfThePremium);
  EXPECT_EQ(tables.Find(GRFRuleSet::kIncomeDetails)->GetName(), "RFINCOME_DETAILS");
}

TEST_F(RuleSet, AWholeProposalIsEvaluatedAndItsErrorsNamed) {
  GRFValidator v(this);
  GRuleSet* set = v.GetRuleSet();
  doc_->PokeDouble(rfsym::AmountInvested, 500.0);
  // For an agent, a quotation makes an amount below the minimum an error instead of a warning, and
  // the loop below looks for an error.
  doc_->PokeInt(rfsym::Quotation, 1);
  // Born in 2010, the owner is 16 in 2026.
  doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(2010, 1, 1)));
  set->EvaluateSystem();
  bool minimum = false, adult = false;
  // Other rules may report too, so the two are looked for anywhere in the results.
  for (const GRuleResults::Result& r : set->GetResults().GetAll()) {
    minimum = minimum || (r.rule == 19607 && r.status == RuleError);
    adult = adult || (r.rule == 19504 && r.message == "The Client must be at least 18 years old at the ziruruvition Date.");
  }
  EXPECT_TRUE(minimum);
  EXPECT_TRUE(adult);
  EXPECT_TRUE(set->HasInvalidRules());
  // Mended, the errors go.
  doc_->PokeDouble(rfsym::AmountInvested, 50000.0);
  doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(1960, 1, 1)));
  set->EvaluateSystem();
  // A satisfied rule must leave no entry from the first evaluation behind.
  for (const GRuleResults::Result& r : set->GetResults().GetAll()) {
    EXPECT_NE(r.rule, 19607);
    EXPECT_NE(r.rule, 19504);
  }
}
