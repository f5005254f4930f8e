// A family of the driver's tests: lines that print, fail and throw, and a small rule set, over no document.
#include <cstdio>
#include <stdexcept>

#include "Family.h"

namespace {

// Stands in for a real proposal so that the driver's handling of output, errors and rule answers
// can be tested without a document.
class FakeProposal : public propctl::Proposal {
 public:
  GDocument& Document() override { throw propctl::Failure{"the fake family has no document"}; }
  void Run(const std::string& text, const std::vector<std::string>& words) override {
    const std::string head = words.empty() ? text : words[0];
    const std::string arg = words.size() > 1 ? words[1] : "";
    if (head == "say") {
      std::printf("said=%s\n", arg.c_str());
    } else if (head == "fail") {
      // Three ways to go wrong: fail throws the driver's own Failure, boom a standard exception,
      // while flag throws nothing and is seen only through Failed().
      throw propctl::Failure{"a failing line"};
    } else if (head == "boom" || (head == "call" && arg == "boom")) {
      throw std::runtime_error("the line went boom");
    } else if (head == "flag") {
      failed_ = true;
    } else {
      throw propctl::Failure{"no line " + head};
    }
  }
  bool Failed() const override { return failed_; }
  // Rule A answers twice (once per row of a table, say), B once.
  std::vector<propctl::RuleAnswer> Rules(const std::vector<std::string>& ids) override {
    const std::vector<propctl::RuleAnswer> all = {{"A", 0, ""}, {"A", 2, "row 2 is short"}, {"B", 1, "B warns"}};
    if (ids.empty()) return all;
    std::vector<propctl::RuleAnswer> some;
    for (const std::string& id : ids) {
      const size_t before = some.size();
      for (const propctl::RuleAnswer& a : all)
        if (a.id == id) some.push_back(a);
      // Answers follow the order of the ids asked: B then A gives B 1, A 0, A 2. An id that added
      // nothing is unknown and throws.
      if (some.size() == before) throw propctl::Failure{"no rule " + id};
    }
    return some;
  }

 private:
  bool failed_ = false;
};

// The inner lambda is called at once and its Family registered during static initialization; the
// constant exists to trigger that.
const bool kRegistered = propctl::RegisterFamily([] {
  propctl::Family f;
  f.name = "fake";
  f.title = "test";
  f.checkTable = "SHAGENT";
  // Ignores session and options; the caller owns a fresh proposal whose failed_ is false.
  f.open = [](GSession&, const propctl::Options&) -> std::unique_ptr<propctl::Proposal> {
    return std::make_unique<FakeProposal>();
  };
  return f;
}());

}  // namespace
