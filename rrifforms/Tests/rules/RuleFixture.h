// A new proposal with its rule functions and the English text module, and a rule asked for a parameter group.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DLocale.h"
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
  // A rule asked after its set-up, with its status and its message in English and in French.
  struct MessageCase {
    Rule rule;
    int param;
    int status;
    std::function<void()> setup;
    const char* english;
    const char* french;
  };
  // Each case in both languages: the messages' own texts from the language's module, the codes' and dates'
  // texts from its locale.
  void ExpectMessages(const std::vector<MessageCase>& cases) {
    static HMODULE french = LoadLibraryA("uitextfr.DLL");
    static HMODULE english = LoadLibraryA("uitext.DLL");
    ASSERT_NE(french, nullptr);
    for (const MessageCase& c : cases) {
      for (const bool inFrench : {false, true}) {
        GRuleFcts::SetMessageModule(inFrench ? french : english);
        GetDLocale()->Load(inFrench ? 4 : 1);
        c.setup();
        EXPECT_EQ(Ask(c.rule, c.param), c.status) << c.english;
        EXPECT_EQ(message_, inFrench ? c.french : c.english);
      }
    }
    GRuleFcts::SetMessageModule(english);
    GetDLocale()->Load(1);
  }
  std::unique_ptr<GRFRuleFcts> rules_;
  std::string message_;
};
