// The retirement-income-fund validator: the codes each coded field accepts for the proposal, the fields never
// offered and the read-only treatment of a locked proposal. Built on a small view interface of its own, so that
// it runs without a window; the view of the line implements it.
#pragma once

#include <string>

#include "sharedforms/GValidator.h"

class GRFDocument;

// What the validator asks of its view.
class IRFValidatorView {
 public:
  virtual ~IRFValidatorView() = default;
  virtual GRFDocument* GetRFDocument() = 0;
};

class PLN_EXPORT GRFValidator : public GValidator {
 public:
  explicit GRFValidator(IRFValidatorView* view);
  GRFValidator(const GRFValidator&) = delete;
  GRFValidator& operator=(const GRFValidator&) = delete;
  ~GRFValidator() override;

  // Whether the code may be chosen for the field of the context.
  bool IsTypecodeValid(DContext& context, int value) override;
  // 1 for the common report fields the line never offers, else 0.
  int AvailabilityCheck(DContext& context) override;
  // A locked proposal: 1 for every field but the few that stay usable (and the static record's), else 0.
  int ReadOnlyMinAvailability(DContext& context) override;
  std::string GetMessageTitle() const { return std::string(); }
  // The answer of a coded field whose value its filter refuses.
  static constexpr int kCodeRefused = -1;
  // kCodeRefused for a coded field holding a code IsTypecodeValid refuses, else 0.
  int ValidationTest(DContext& context) override;
  // The message of a failing field's code, in the session's language (a tool prints it; the view shows it).
  std::string GetValidationError(DContext& context, int code) override;

  bool FilterJurisdictionType(int value);
  bool FilterFundSourceType(int value);
  // The session's head-office flag, and nothing else.
  bool IsHeadOffice() const;

 private:
  GRFDocument* RF() const;
};
