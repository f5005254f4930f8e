// The life proposal's rules: for each field (a symbol id in a context) whether it is shown, greyed or hidden,
// which entries of its list may be offered, whether its value passes and the text the advisor reads when it
// does not. Every peek and poke by symbol id reaches the document through the validator, on which the document
// is registered as a child data manager.
#pragma once

#include <string>
#include <vector>

#include "BoundedFormat.h"
#include "DValidator.h"
#include "win32.h"

class GLFDocument;
class TWindow;

// What the validator needs of the view that owns it: the view's document and window. The life view implements
// it; tests and tools give the document and no window.
class PLN_EXPORT GLFViewSite {
 public:
  virtual ~GLFViewSite() = default;
  virtual GLFDocument* GetLFDocument() = 0;
  virtual TWindow* GetLFWindow() { return nullptr; }
  // A value a rule sets while it answers: written as an edit of the field is (a page routes it through its
  // control so that the control shows it). By default into the document.
  virtual bool PokeField(int symbol, int value);
};

// A site over a document alone.
class PLN_EXPORT GLFDocumentSite : public GLFViewSite {
 public:
  explicit GLFDocumentSite(GLFDocument* doc) : m_pDoc(doc) {}
  GLFDocument* GetLFDocument() override { return m_pDoc; }

 private:
  GLFDocument* m_pDoc;
};

class PLN_EXPORT GLFValidator : public DValidator {
 public:
  explicit GLFValidator(GLFViewSite* view);
  GLFValidator(const GLFValidator&) = delete;
  GLFValidator& operator=(const GLFValidator&) = delete;
  ~GLFValidator() override;

  // ---- The three questions
  // 0 available, 1 shown greyed, 2 hidden.
  int AvailabilityTest(DContext& context) override;
  // 0 or more valid; a negative code otherwise. A field that is not available is not tested.
  int ValidationTest(DContext& context) override;
  bool IsTypecodeValid(DContext& context, int code) override;
  // The message of a failed field (public so that the pages and tools can show it without a box).
  std::string GetValidationError(DContext& context, int code) override;

  // Every field of the proposal record in table order; the first failure is shown once and stops the walk.
  virtual bool ValidateDocument();

  // The context of a field by symbol id: on the record that holds it, else (a control that shows no stored
  // value) on the validator with the dictionary's symbol; invalid for an unknown id.
  DContext GetContext(int symbol);

  GLFDocument* GetDocument() const;
  GLFViewSite* GetView() const { return m_pView; }
  // The text of a message id in the user-interface module (the session's, else the one set here); empty when it
  // has none. At most 255 characters.
  std::string MessageText(int id) const;
  static void SetMessageModule(HINSTANCE module);
  // A message text formatted with its values (the one bounded formatter of the validators).
  static std::string Format(const std::string& text, std::initializer_list<pln::FormatArg> args) {
    return pln::BoundedFormat(text, args, "LFVALID");
  }
  // Ratings are not offered to classes 3, 4 and 6 under product line 7.
  static bool IsRatingAvailable(int riskClass, int productLine);

 protected:
  // The second stage of the availability rules.
  int ContinuedAvailabilityTest(DContext& context);
  // The value test of an available field, by its symbol (0 for a field no test names).
  virtual int FieldTest(DContext& context);

 private:
  friend struct LFValidRules;
  bool IsRatingDisabled() const;
  // A poke a rule makes while it answers.
  void Set(int symbol, int value);

  GLFViewSite* m_pView;
};

namespace lfvalid {
// Every symbol the availability rules name, and every symbol with list rules, ascending.
PLN_EXPORT std::vector<int> AvailabilitySymbols();
PLN_EXPORT std::vector<int> TypecodeSymbols();
}  // namespace lfvalid
