// The holder of the annuity business rules: a data manager over the annuity document (a peek reaches the
// proposal, and a rule id answers its message text in the session's language), with a pointer back to its rule
// set so that a rule can read the results of the others. Each rule answers -1 (not its case), 0 (satisfied),
// 1 (warning) or 2 (error) with its message.
#pragma once

#include <string>

#include "sharedforms/GRuleSet.h"

class GANDocument;
class GANRuleSet;

class PLN_EXPORT GANRuleFcts : public GRuleFcts {
 public:
  using Params = GArray<unsigned long>;

  explicit GANRuleFcts(GANDocument* document);
  GANRuleFcts(const GANRuleFcts&) = delete;
  GANRuleFcts& operator=(const GANRuleFcts&) = delete;
  ~GANRuleFcts() override;

  GANDocument* GetANDocument() const { return m_pAN; }
  GANRuleSet* GetRuleSet() const { return m_pRuleSet; }
  void SetRuleSet(GANRuleSet* rules) { m_pRuleSet = rules; }

  // A message id's text in the session's language (a rule's own message is the text of its id).
  std::string MessageText(int id) const;
  // The session's head-office flag, and nothing else.
  bool IsHeadOffice() const;
  // A failed rule: a warning in head-office mode, else an error.
  EnRuleStatus Fail() const { return IsHeadOffice() ? RuleWarning : RuleError; }

  // The rules (their ids are their messages').
  EnRuleStatus PrescribedOwner(std::string& message, Params* p);
  EnRuleStatus DateNotInFuture(std::string& message, Params* p);
  EnRuleStatus DateRequired(std::string& message, Params* p);
  EnRuleStatus NoFebruary29(std::string& message, Params* p);

 private:
  GANDocument* m_pAN;
  GANRuleSet* m_pRuleSet = nullptr;
};
