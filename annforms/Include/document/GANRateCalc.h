// The block of product rates an annuity proposal works with: the contract interest table and its rate, the rate
// steps, policy fees, charges, commission and override tables, trailers, death-benefit and variable-annuity
// figures, integration amounts, short-term and CPI rates, pension-plan factors and the expense margin. It lives in
// the proposal record (GANRec::GetRateRoutines) and is filled from the annuity product data (NAN::CANData) and the
// rates of the day that the document answers.
#pragma once

// The C library's NAN macro would take the product data's namespace name.
#include <cmath>
#undef NAN

#include "plnexport.h"

class GANDocument;
namespace NAN {
class CANData;
}

class PLN_EXPORT GANRateCalc {
 public:
  // No table: a rate off the grid of interest tables.
  static constexpr int kNoTable = 32767;

  // Every member zero; the product data is kept, not owned.
  explicit GANRateCalc(void* annuityData);
  GANRateCalc(const GANRateCalc&) = default;
  GANRateCalc& operator=(const GANRateCalc&) = default;

  // Table n stands for ((n - 1) / 40 + 1) %: table 1 is 1 %, each further table a fortieth of a percent more;
  // kNoTable converts to 32767.0.
  static double CalcInterestRate(int table);
  // The table of a rate within rounding noise (1e-7 of a table step) of the grid, else kNoTable.
  static int CalcContractTableNumber(double rate);

  // The rates of the source of the product type from the product data and the rates of the day. The contract
  // table number, the policy fees, the annuity charges and the expense margin are left as they are. The product
  // data's exceptions (its message texts) pass through; what was filled before keeps its new value.
  void LoadRates(int productType, int unused, GANDocument* document);
  // The policy fees, the annuity charge of each payment frequency and the expense margin.
  void LoadNewPolicyFees(int productType, GANDocument* document);

  NAN::CANData* GetData() const { return m_pData; }

  int m_iContractTableNumber = 0;
  int m_iLtcTableNumber = 0;
  double m_dInterestRate = 0.0;
  double m_dNextInterestRates[3] = {};
  int m_iInterestRateSteps[3] = {};
  double m_dPolicyFees[16] = {};
  double m_dSpecialPolicyFee = 0.0;
  double m_dPreVestingCharge = 0.0;
  double m_dVestingCharge = 0.0;
  // Index f - 1 for payment frequency f (1 monthly, 2 quarterly, 3 half-yearly, 4 yearly).
  double m_dAnnuityCharges[4] = {};
  double m_dDeathBenefitRate = 0.0;
  double m_dLumpSumCharge = 0.0;
  double m_dLowPremiumFee = 0.0;
  double m_dCommissions[4][5] = {};
  double m_dBands[4][5] = {};
  double m_dOverrideRates[3] = {};
  double m_dOverrideSteps[3] = {};
  double m_dPerformanceRates[5] = {};
  double m_dPerformanceAIRs[5] = {};
  double m_dPerformanceAllocation[5][5] = {};
  double m_dCppAmount = 0.0;
  double m_dQppAmount = 0.0;
  double m_dOasAmount = 0.0;
  // Term years 1 to 30.
  double m_dShortTermRates[30] = {};
  // Years 1 to 10, then beyond 10.
  double m_dPartialCpiRates[11] = {};
  double m_dFullCpiRates[11] = {};
  // Indexed by plan (the product data lists six values).
  double m_dPensionPlanMultipliers[6] = {};
  double m_dPensionPlanTableIncreases[6] = {};
  double m_dTrailerCommissionRate = 0.0;
  double m_dDeathBenefitLoading = 0.0;
  double m_dAIRMargin = 0.0;
  double m_dTrailerOverrideRate = 0.0;
  double m_dExpenseMargin = 0.0;

  // The annuity charge of a payment frequency; 0.0 for a frequency outside 1 to 4.
  double AnnuityCharge(int frequency) const;

 private:
  // The term of a term-certain contract in whole months (-1 when a date is missing).
  int CalcTCTerm(GANDocument* document);

  NAN::CANData* m_pData;
};
