// A new annuity proposal of a product type, in head-office mode or not, with its rule set; a rule's answers per
// parameter group or single parameter in its order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ANFixture.h"
#include "GANRuleSet.h"

class ANRuleCase : public ANFolder {
 protected:
  GANDocument& Open(int product, bool headOffice = false) {
    info_.m_bHeadOffice = headOffice;
    rules_.reset();
    doc_ = NewProposal(product);
    rules_ = std::make_unique<GANRuleSet>(doc_, nullptr);
    doc_->PokeInt(ansym::MultiplePremiums, 0);
    return *doc_;
  }
  std::vector<GANRuleSet::Answer> Answers(int id) { return rules_->EvaluateRule(id); }
  // The rule's one answer.
  GANRuleSet::Answer One(int id) {
    const auto answers = Answers(id);
    EXPECT_EQ(answers.size(), 1u) << id;
    return answers.empty() ? GANRuleSet::Answer{-9, ""} : answers.front();
  }
  std::vector<int> Statuses(int id) {
    std::vector<int> out;
    for (const auto& a : Answers(id)) out.push_back(a.status);
    return out;
  }
  std::string Message(int id, size_t k = 0) {
    const auto answers = Answers(id);
    return k < answers.size() ? answers[k].message : std::string();
  }

  GANDocument* doc_ = nullptr;
  std::unique_ptr<GANRuleSet> rules_;
};
