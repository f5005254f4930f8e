// The universal-life proposal's rules: for each field (a symbol id in a context) whether it is shown, greyed or
// hidden, which entries of its list may be offered, whether its value passes and the text the advisor reads
// when it does not. Every peek and poke by symbol id reaches the document through the validator, on which the
// document is registered as a child data manager.
#pragma once

#include <string>
#include <vector>

#include "BoundedFormat.h"
#include "DValidator.h"
#include "win32.h"

class DRecSet;
class GULDocument;
class TWindow;

// What the validator needs of the view that owns it: the view's document and window. The universal-life view
// implements it; tests and tools give the document and no window.
class PLN_EXPORT GULViewSite {
 public:
  virtual ~GULViewSite() = default;
  virtual GULDocument* GetULDocument() = 0;
  virtual TWindow* GetULWindow() { return nullptr; }
  // A value a rule sets while it answers: written as an edit of the field is (a page routes it through its
  // control so that the control shows it). By default into the document.
  virtual bool PokeField(int symbol, int value);
};

// A site over a document alone.
class PLN_EXPORT GULDocumentSite : public GULViewSite {
 public:
  explicit GULDocumentSite(GULDocument* doc) : m_pDoc(doc) {}
  GULDocument* GetULDocument() override { return m_pDoc; }

 private:
  GULDocument* m_pDoc;
};

class PLN_EXPORT GULValidator : public DValidator {
 public:
  // The product limits used when the product files do not answer (logged once).
  static constexpr double kDefaultMinSumInsured = 50000.0;
  static constexpr double kDefaultMinTerm10 = 25000.0;
  static constexpr double kDefaultMinTerm20 = 25000.0;
  static constexpr int kDefaultMaxIssueAge = 85;

  explicit GULValidator(GULViewSite* view);
  GULValidator(const GULValidator&) = delete;
  GULValidator& operator=(const GULValidator&) = delete;
  ~GULValidator() override;

  // ---- The three questions
  // 0 available, 1 shown greyed, 2 hidden.
  int AvailabilityTest(DContext& context) override;
  // 0 or more valid; a negative code otherwise (the pair symbol id, code selects the message).
  int ValidationTest(DContext& context) override;
  bool IsTypecodeValid(DContext& context, int code) override;
  virtual bool IsTypecodeValidForRCA(DContext& context, int code);
  virtual int ValidationTestForRCA(DContext& context);
  // The message of a failed field (public so that the pages and tools can show it without a box).
  std::string GetValidationError(DContext& context, int code) override;
  virtual std::string GetValidationErrorForRCA(DContext& context, int code);

  // The context of a field by symbol id: on the record that holds it, else (a control that shows no stored
  // value: a label, a button) on the validator with the dictionary's symbol; invalid for an unknown id.
  DContext GetContext(int symbol);

  // ---- Queries
  GULDocument* GetDocument() const;
  GULViewSite* GetView() const { return m_pView; }
  virtual bool ValidateDocument();
  virtual bool PaidupMature();
  virtual bool CheckAmountArrayForSolveFor();
  virtual bool SolveForSelected();
  virtual bool LoopUpTableForSolveFor(int table, int field, int value);
  bool IsOneFundAvailForCustomRates();
  int GetMaxIssueAge() const { return m_iMaxIssueAge; }
  double GetMinSumInsured() const { return m_dMinSumInsured; }
  double GetMinTerm10() const { return m_dMinTerm10; }
  double GetMinTerm20() const { return m_dMinTerm20; }
  // Whether the product files answered every limit.
  bool LimitsRead() const { return m_bLimitsRead; }
  // Back to the allocation row saved by GetFundAlloc or IsOneFundAvailForCustomRates.
  void GotoIdc();
  long GetRowID() const { return m_iRowID; }

  // The text of a message id in the user-interface module (the session's, else the one set here); empty when
  // it has none. At most 254 characters.
  std::string MessageText(int id) const;
  // The same for any document (the grid validator's texts).
  static std::string MessageText(GULDocument* doc, int id);
  static void SetMessageModule(HINSTANCE module);
  // Fills the text as a printf format with the values, each placeholder checked against its value (%d an
  // int, %f forms a double, %s a text, %% a percent sign) into a bounded buffer; a text whose placeholders do
  // not match its values is answered unchanged and logged.
  using Arg = pln::FormatArg;
  static std::string Format(const std::string& text, std::initializer_list<Arg> args);

 protected:
  // The second stage of the availability rules.
  int ContinuedAvailabilityTest(DContext& context);
  DRecSet* GetFundAlloc(int n);
  bool IsFundAvailForMonthlyDeduct(int fund);
  bool IsGridSolveFor(int table, int value);
  long GetInsuredDOB();
  long getParticipantAge();
  double getRatedAge();

 private:
  friend struct ULValidRules;
  void ReadLimits();
  // A poke a rule makes; the symbol being answered is not asked again while the poke runs.
  void Set(int symbol, int value);
  bool HeadOffice() const;

  GULViewSite* m_pView;
  double m_dMinSumInsured = 0.0;
  double m_dMinTerm10 = 0.0;
  double m_dMinTerm20 = 0.0;
  int m_iMaxIssueAge = 0;
  DRecSet* m_pFundAlloc = nullptr;
  long m_iSavedRow = 0;
  long m_iRowID = -1;
  bool m_bLimitsRead = false;
  // The symbols whose rules are running (a rule's poke cannot re-enter its own rule).
  int m_aiActive[8] = {};
  int m_iActive = 0;
};

namespace ulvalid {
// Every symbol the availability rules answer, and every symbol with type-code rules, ascending.
PLN_EXPORT std::vector<int> AvailabilitySymbols();
PLN_EXPORT std::vector<int> TypecodeSymbols();
}  // namespace ulvalid
