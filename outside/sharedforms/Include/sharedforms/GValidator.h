// The product validators' base and the control document's validator.
#pragma once

#include <string>

#include "DValidator.h"

class GControlDocument;
class GDocument;
class GProfileInfo;
class GRuleSet;

class PLN_EXPORT GValidator : public DValidator {
 public:
  explicit GValidator(GDocument* document, bool readOnly = false);
  ~GValidator() override;

  // Availability: the product's AvailabilityCheck, never below the read-only floor (a read-only proposal
  // shows its fields greyed, 1, unless the product hides them, 2).
  int AvailabilityTest(DContext& context) override;
  virtual int AvailabilityCheck(DContext& context);
  virtual int ReadOnlyMinAvailability(DContext& context);
  // The text of the failing rules; non-zero when some fail.
  virtual int ExistingErrors(std::string& text);
  virtual bool HasInvalidRules();

  GDocument* GetDocument() const { return m_pDocument; }
  GRuleSet* GetRuleSet() const { return m_pRuleSet; }
  // The validator owns the rule set.
  void SetRuleSet(GRuleSet* rules);
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }

 protected:
  GDocument* m_pDocument;
  GRuleSet* m_pRuleSet = nullptr;
  bool m_bReadOnly;
};

class PLN_EXPORT GControlValidator : public DValidator {
 public:
  GControlValidator(GControlDocument* document, bool headOffice);
  // Head-office settings are shown to head-office users only (2 hides).
  int AvailabilityTest(DContext& context) override;
  GControlDocument* GetDocument() const { return m_pDocument; }
  bool IsHeadOffice() const { return m_bHeadOffice; }

  GProfileInfo* m_pProfile = nullptr;

 private:
  GControlDocument* m_pDocument;
  bool m_bHeadOffice;
};
