// The retirement-income-fund rule set: the 45 rule functions bound to their ids, the fields that re-evaluate
// each, its parameter groups and shown fields, and the three lists the rules watch (1 funds, 2 premiums,
// 4 income details). The validator owns it.
#pragma once

#include "GRFRuleFcts.h"
#include "sharedforms/GRuleSet.h"

class GDocument;

class PLN_EXPORT GRFRule : public GRule<GRFRuleFcts> {
 public:
  using GRule<GRFRuleFcts>::GRule;
};

class PLN_EXPORT GRFRuleSet : public GRuleSet {
 public:
  enum { kFunds = 1, kPremiums = 2, kIncomeDetails = 4 };
  GRFRuleSet();
  GRFRuleSet(GDocument* document, DValidator* validator);
  GRFRuleSet(const GRFRuleSet&) = delete;
  GRFRuleSet& operator=(const GRFRuleSet&) = delete;
  ~GRFRuleSet() override;

  GRFRuleFcts* GetHolder() const { return m_pHolder; }

 protected:
  // A second registration of an id does nothing.
  void AddRule(int id, GRFRule::Function function);
  void BuildRuleContainer() override;
  void BuildTableContainer() override;
  bool ShouldSetTablesState(int table) override;
  // The express proposal keeps its single fund outside the funds list.
  int TableUsageTest(int table) override;

 private:
  GRFRuleFcts* m_pHolder = nullptr;  // owned
};
