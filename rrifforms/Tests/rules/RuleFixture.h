// A new proposal with its rule functions and the English text module, and a rule asked for a parameter group.
#pragma once

#include <memory>
#include <string>

#include "GRFRuleFcts.h"
#include "RFFixture.h"
#include "win32.h"

class RuleFolder : public RFFolder {
 protected:
  using Rule = EnRuleStatus (GRFRuleFcts::*)(std::string&, GArray<unsigned long>*);
  void SetUp() override {
    static HMODULE english = LoadLibraryA("uitext.DLL");
    ASSERT_NE(english, nullptr);
    GRuleFcts::SetMessageModule(english);
    NewProposal();
    rules_ = std::make_unique<GRFRuleFcts>(doc_.get());
  }
  void TearDown() override {
    rules_.reset();
    GRuleFcts::SetMessageModule(nullptr);
  }
  // The rule's answer for a parameter group whose first field is given (0: none).
  int Ask(Rule rule, int first = 0) {
    GArray<unsigned long> params;
    if (first) params.Add(static_cast<unsigned long>(first));
    return (rules_.get()->*rule)(message_, &params);
  }
  std::unique_ptr<GRFRuleFcts> rules_;
  std::string message_;
};
