// A life proposal with its validator over the document alone (no view, no window).
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "GLFValidator.h"
#include "LFFixture.h"

class LFValidFolder : public LFFolder {
 protected:
  GLFDocument* Doc(int line = 7) {
    v_.reset();
    site_.reset();
    GLFDocument* doc = NewDoc(line);
    site_ = std::make_unique<GLFDocumentSite>(doc);
    v_ = std::make_unique<GLFValidator>(site_.get());
    return doc;
  }
  DContext Context(int symbol) {
    DContext c = v_->GetContext(symbol);
    EXPECT_TRUE(c.GetSym()) << symbol;
    return c;
  }
  int Ask(int symbol) {
    DContext c = Context(symbol);
    return v_->AvailabilityTest(c);
  }
  // The codes of the range the list offers.
  std::vector<int> Offered(int symbol, int first, int last) {
    DContext c = Context(symbol);
    std::vector<int> out;
    for (int code = first; code <= last; ++code)
      if (v_->IsTypecodeValid(c, code)) out.push_back(code);
    return out;
  }
  static std::vector<int> Range(int first, int last, std::vector<int> more = {}) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    out.insert(out.end(), more.begin(), more.end());
    std::sort(out.begin(), out.end());
    return out;
  }
  ~LFValidFolder() override {
    v_.reset();
    site_.reset();
  }
  std::unique_ptr<GLFDocumentSite> site_;
  std::unique_ptr<GLFValidator> v_;
};
