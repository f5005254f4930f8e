// The rules of the universal-life year-by-year grids (sum insured, selected premium, additional deposits,
// annual income, multi-coverage sum insured, ratings, custom rates, retirement and loans). Each grid dialog
// makes one over the proposal's document and sets the grid type it serves at once.
#pragma once

#include <string>

#include "DValidator.h"
#include "win32.h"

class DRecSet;
class GULDocument;

class PLN_EXPORT GULGridValidator : public DValidator {
 public:
  // 0 additional deposits (also the multi-coverage sum-insured, rating, custom-rate and retirement grids),
  // 1 sum insured, 2 selected premium, 3 annual income, 4 loans.
  enum gridtype { kAddDeposit = 0, kSumInsured = 1, kSelectedPremium = 2, kAnnualIncome = 3, kLoan = 4 };

  explicit GULGridValidator(GULDocument* document);
  // A copy would unregister the document a second time: the grids make one validator each.
  GULGridValidator(const GULGridValidator&) = delete;
  GULGridValidator& operator=(const GULGridValidator&) = delete;
  ~GULGridValidator() override;

  int AvailabilityTest(DContext& context) override;
  int ValidationTest(DContext& context) override;
  bool IsTypecodeValid(DContext& context, int code) override;
  std::string GetValidationError(DContext& context, int code) override;

  virtual gridtype GetGridType() const { return m_GridType; }
  virtual void SetGridType(gridtype type) { m_GridType = type; }
  virtual bool LoopUpTableForSolveFor(int table, int field, int value);
  virtual bool CheckAmountArrayForSolveFor();
  virtual bool SolveForSelected();
  virtual bool IsTypecodeValidForRCA(DContext& context, int code);

  // The age at the effective date of the participant the grid is for (the document's 5302).
  int GetCurrentPersonAge();
  // The first row from which increases are refused, and the first from which decreases are.
  int D1();
  int D2();
  int GetRowCounter() const { return m_iRowCounter; }
  int GetSolveForCount() const { return m_iSolveForCount; }
  bool EarlyReduction() const { return m_bEarlyReduction != 0; }

 private:
  bool HeadOffice() const;
  DRecSet* Grid(int symbol);

  GULDocument* m_pDocument;
  int m_iRowCounter = 0;
  int m_iSolveForCount = 0;
  gridtype m_GridType = kAddDeposit;
  unsigned char m_bEarlyReduction = 0;
};
