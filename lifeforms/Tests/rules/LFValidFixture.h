// A life proposal with its validator over the document alone (no view, no window).
#pragma once

#include <algorithm>
#include <functional>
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

// The validator with the English text module; French() switches to the French one for the test.
class LFMessagesFolder : public LFValidFolder {
 protected:
  LFMessagesFolder() {
    static HINSTANCE english = LoadLibraryA("uitext.DLL");
    GLFValidator::SetMessageModule(english);
  }
  ~LFMessagesFolder() override { GLFValidator::SetMessageModule(LoadLibraryA("uitext.DLL")); }
  static void French() {
    static HINSTANCE french = LoadLibraryA("uitextfr.DLL");
    ASSERT_NE(french, nullptr);
    GLFValidator::SetMessageModule(french);
  }
  int Test(int symbol) {
    DContext c = Context(symbol);
    return v_->ValidationTest(c);
  }
  std::string Message(int symbol, int code) {
    DContext c = Context(symbol);
    return v_->GetValidationError(c, code);
  }
  // A term proposal with its base insured, being edited.
  long Base(int age = 40, int line = 7) {
    GLFDocument* doc = Doc(line);
    doc->PokeInt(lfsym::Plan, line == 7 ? 109 : 127);
    doc->PokeInt(lfsym::CoverageKind, 21);
    const long id = Add({.base = 1, .owner = 1, .age = age});
    Edit(id);
    doc->PokeInt(lfsym::Person, 1);
    return id;
  }
  struct Case {
    const char* what;
    std::function<void(GLFDocument*)> set;
    int symbol, code;
    std::string english, french;
  };
  // Each case on a fresh proposal: the code of its test, and its message in English and in French.
  void Check(const std::vector<Case>& cases) {
    for (const Case& row : cases) {
      SCOPED_TRACE(row.what);
      Base();
      row.set(doc_.get());
      EXPECT_EQ(Test(row.symbol), row.code);
      if (row.code < 0) {
        EXPECT_EQ(Message(row.symbol, row.code), row.english);
        French();
        EXPECT_EQ(Message(row.symbol, row.code), row.french);
        GLFValidator::SetMessageModule(LoadLibraryA("uitext.DLL"));
      }
    }
  }
};

// A text written in UTF-8 in the test, as the resource libraries hold it (Latin-1).
inline std::string Latin1(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = utf8[i];
    if (c >= 0xC0 && i + 1 < utf8.size()) {
      out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
