// The annuity validator: for every control of the annuity pages whether it is enabled, grayed or hidden (the
// availability table, and the floor of a read-only proposal), whether a typed value is acceptable, which codes a
// code list offers, and the ledger flags from the rule results. It owns the annuity rule set. Built on a small
// view interface of its own, so that it and the rules run without a window; the annuity view implements it.
#pragma once

#include <string>
#include <vector>

#include "sharedforms/GValidator.h"

class GANDocument;
class GANRuleSet;

// What the validator takes of its view: the view's document.
class IANValidatorView {
 public:
  virtual ~IANValidatorView() = default;
  virtual GANDocument* GetANDocument() = 0;
};

class PLN_EXPORT GANValidator : public GValidator {
 public:
  explicit GANValidator(IANValidatorView* view);
  GANValidator(const GANValidator&) = delete;
  GANValidator& operator=(const GANValidator&) = delete;
  ~GANValidator() override;

  GANRuleSet* GetANRuleSet() const;

  // 0 enable, 1 gray, 2 hide: the availability table for the symbols it lists, else ContinuedAvailabilityCheck.
  int AvailabilityCheck(DContext& context) override;
  int AvailabilityCheck(int symbol);
  // The symbols outside the table: 1 for the report settings the line does not offer, else 0.
  virtual int ContinuedAvailabilityCheck(int symbol);
  // A read-only proposal grays every control but the few that stay usable and the proposal's static and
  // control fields; 0 on a proposal that is not read-only.
  int ReadOnlyMinAvailability(DContext& context) override;
  int ReadOnlyMinAvailability(int symbol);
  // An available control only: an empty producer name -6, an unknown branch -1; the producer number padded
  // to six digits (1); 0 otherwise.
  int ValidationTest(DContext& context) override;
  std::string GetValidationError(DContext& context, int code) override;
  // Whether the code list of the control may offer the code.
  bool IsTypecodeValid(DContext& context, int code) override;
  bool IsTypecodeValid(int symbol, int code);
  // The ledger flags from the rule results.
  void SetLedgersExtendedLimits();

  // The session's head-office flag, and nothing else.
  bool IsHeadOffice() const;
  // The symbols of the availability table, in its order, and whether it lists a symbol.
  static std::vector<int> AvailabilitySymbols();
  static bool HasAvailabilityRow(int symbol);

 private:
  GANDocument* AN() const;
  bool IncreaseTypeOffered(int code);
};
