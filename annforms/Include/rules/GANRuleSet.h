// The annuity rule set: the rules bound to their ids (the ids of their messages) over the rule functions of
// GANRuleFcts, the four tables of the proposal that rules watch (in the order 2 premiums, 1 lives, 3 lump sums,
// 4 payments), which of them stand for their single working record, and a stack of user actions. The annuity
// validator owns it.
#pragma once

#include <string>
#include <vector>

#include "GANRuleFcts.h"
#include "sharedforms/GRuleSet.h"

class GDocument;

class PLN_EXPORT GANRule : public GRule<GANRuleFcts> {
 public:
  using GRule<GANRuleFcts>::GRule;
};

class PLN_EXPORT GANRuleSet : public GRuleSet {
 public:
  enum Table { kLives = 1, kPremiums = 2, kLumpSums = 3, kPayments = 4 };
  // Rule ids (the ids of their messages).
  enum Rule { kPrescribedOwner = 14075, kDateNotInFuture = 14070, kDateRequired = 14069, kNoFebruary29 = 14144 };

  // An empty set: no rule functions, no tables, no rules.
  GANRuleSet();
  // The set of an annuity document (anything else gives the empty set).
  GANRuleSet(GDocument* document, DValidator* validator);
  GANRuleSet(const GANRuleSet&) = delete;
  GANRuleSet& operator=(const GANRuleSet&) = delete;
  ~GANRuleSet() override;

  // The rule functions; only for a set made over a document.
  GANRuleFcts& GetRuleFcts() { return *m_pRuleFcts; }
  bool HasRuleFcts() const { return m_pRuleFcts != nullptr; }

  // The user actions under way, innermost last (0 when none).
  void SetUserAction(int action) { m_UserActions.Add(action); }
  void EndCurrentUserAction() { m_UserActions.RemoveLast(); }
  int GetUserAction() const { return m_UserActions.IsEmpty() ? 0 : m_UserActions[m_UserActions.GetSize() - 1]; }

  // ValidateScreen is the base's: every control of the current page re-evaluated in mode 0, the normal mode 1
  // again, the page's values back into its controls (the page refresh the view sets) and the page repainted.

  // The rule evaluated once per parameter group, or per single parameter, or once, in its order, on the working
  // records as they stand: each answer with its message (nothing kept in the results). Empty for an unknown id.
  struct Answer {
    int status;
    std::string message;
    bool operator==(const Answer&) const = default;
  };
  std::vector<Answer> EvaluateRule(int id);

  // Binds the id to the function once: a second binding of an id is ignored.
  void AddRule(int id, GANRule::Function function);

 protected:
  void BuildRuleContainer() override;
  void BuildTableContainer() override;
  // The usage of the premiums depends on "Multiple Premiums" alone.
  bool ShouldSetTablesState(int field) override;
  // 1 for the lives and the payments of a non-structured product, and for the premiums without multiple
  // premiums; 0 otherwise (the lump sums always list).
  int TableUsageTest(int table) override;

 private:
  GANRuleFcts* m_pRuleFcts = nullptr;  // owned
  GArray<int> m_UserActions;
};
