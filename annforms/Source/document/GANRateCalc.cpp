/*
 * Gathers the rates, charges, fees and commissions for a proposal into member arrays, from which
 * the rest of the program reads them. The document's source of funds is the key to most lookups in
 * the annuity data, while the day's rates and the integration amounts come from the document's own
 * fields. LoadRates and LoadNewPolicyFees fill separate members, so both must run before all of
 * them are current. The contract table number has to be set before LoadRates, which turns it into
 * the interest rate.
 */
#include "GANRateCalc.h"

#include <algorithm>
#include <cmath>

#include "ANDOCUM.h"
#include "CANData.h"
#include "Dates.h"
#include "Vector.h"
#include "allsym.h"
#include "ansym.h"

// The untyped pointer must really point to a CANData. Null is accepted, and both loaders then
// return without changing anything.
GANRateCalc::GANRateCalc(void* annuityData) : m_pData(static_cast<NAN::CANData*>(annuityData)) {}

// Table 1 is 1% and each further table adds 0.025%, so table 41 gives 0.02. No table gives 32767,
// a marker that must not be used as a rate.
double GANRateCalc::CalcInterestRate(int table) {
  if (table == kNoTable) return 32767.0;
  return ((table - 1) / 40.0 + 1.0) * 0.01;
}

// The inverse of CalcInterestRate: 0.02 gives 41, while 0.0201 gives 41.4, which lies between two
// tables and returns kNoTable.
int GANRateCalc::CalcContractTableNumber(double rate) {
  const double x = (rate * 100.0 - 1.0) * 40.0 + 1.0;
  // Keeps the later conversion to int within range.
  if (!std::isfinite(x) || std::fabs(x) > 1e9) return kNoTable;
  const double f = std::fmod(std::fabs(x), 1.0);
  // Rounding may leave a whole number slightly low, such as 40.99999999, so both sides are
  // accepted and the small addition lifts it to 41 before the floor.
  if (f < 1e-7 || f > 0.9999999) return static_cast<int>(std::floor(x + 1e-7));
  return kNoTable;
}

// Reads what LoadNewPolicyFees stored; frequencies outside 1 to 4 carry no charge.
double GANRateCalc::AnnuityCharge(int frequency) const {
  return frequency >= 1 && frequency <= 4 ? m_dAnnuityCharges[frequency - 1] : 0.0;
}

// The term runs from the premium date to the latest lump sum date of a special term certain with
// lump sums only, otherwise to the last payment of the first guarantee. A missing date gives -1.
int GANRateCalc::CalcTCTerm(GANDocument* document) {
  GANRec* rec = document->GetAN();
  long end = TJulian::NoDate;
  if (document->PeekInt(ansym::LumpSumsOnly) != 0 && document->isSpecialTC()) {
    DMemRecSet* lumps = rec->GetLumpSums();
    const long keep = lumps->GetIndex();
    lumps->Rewind();
    while (lumps->Skip(1)) {
      GANRec::CopyCurrent(*lumps, *rec->GetTmpLumpSum());
      const long date = rec->GetTmpLumpSum()->PeekJulian(ansym::LumpSumDate);
      if (date >= end) end = date;
    }
    lumps->Goto(keep);
  } else {
    document->CreateGuarPer(document->PeekInt(ansym::GuarPeriodYears1), document->PeekInt(ansym::GuarPeriodMonths1),
                            document->PeekInt(ansym::GuarAge1), document->PeekInt(ansym::GuarKind1), 0);
    end = document->CalcEndDate(document->PeekJulian(ansym::AnnuityCommDate), document->PeekInt(ansym::Frequency),
                                document->PeekInt(ansym::GuarResultYears1),
                                document->PeekInt(ansym::GuarResultMonths1));
  }
  const long start = document->PeekJulian(ansym::PremiumDate);
  if (start == TJulian::NoDate || end == TJulian::NoDate) return -1;
  return CalcModPeriodsBetweenJulians(start, end, 4);
}

namespace {

// The next interest rates and the LTC table of the day by product and source.
struct DayRates {
  int next[3];
  int ltc;
};

// Product 11 has its own set of fields whatever the source. The LTC table depends on the product
// alone, the next rates on the source too.
DayRates RatesOfDay(int product, NAN::ESource source) {
  if (product == 11) return {{allsym::NextInterestRate2, allsym::NextInterestRate4, allsym::NextInterestRate6}, allsym::LTCTable4};
  const int ltc = product == 8 ? allsym::LTCTable1 : allsym::LTCTable2;
  if (source == NAN::GRP || source == NAN::HBC) return {{allsym::NextInterestRate7, allsym::NextInterestRate8, allsym::NextInterestRate9}, ltc};
  return {{allsym::NextInterestRate1, allsym::NextInterestRate3, allsym::NextInterestRate5}, ltc};
}

template <size_t N>
void TakeValues(const std::vector<double>& from, double (&into)[N]) {
  // Copies no more than the array holds; a shorter list leaves the remaining elements as they
  // were.
  std::copy_n(from.begin(), std::min(from.size(), N), into);
}

}  // namespace

void GANRateCalc::LoadRates(int productType, int, GANDocument* document) {
  if (!m_pData || !document) return;
  NAN::CANData& data = *m_pData;
  const auto source = static_cast<NAN::ESource>(document->GetSource(productType));
  const bool block2 = productType == 10;
  // An unknown term (-1) or one of 0 is looked up as 1.
  const int term = std::max(CalcTCTerm(document), 1);
  data.GetIntRateSteps(source, m_iInterestRateSteps);
  m_dInterestRate = CalcInterestRate(m_iContractTableNumber);
  const DayRates day = RatesOfDay(productType, source);
  for (int k = 0; k < 3; ++k) m_dNextInterestRates[k] = document->PeekDouble(day.next[k]);
  m_iLtcTableNumber = static_cast<int>(document->PeekDouble(day.ltc));
  m_dSpecialPolicyFee = data.GetSpecialPolicyFee(source);
  m_dLowPremiumFee = data.GetLowPremiumFee(source);
  m_dPreVestingCharge = data.GetPreVestingCharge(source);
  m_dVestingCharge = data.GetVestingCharge(source);
  m_dLumpSumCharge = data.GetLumpSumCharge(source);
  const bool block1 = document->PeekInt(ansym::VariableAnnuityProfile) != 1;
  const bool special = document->isSpecialTC();
  data.GetCommission(source, block2, block1, special, term, m_dCommissions, m_dBands);
  data.GetOverrideRate(source, block2, block1, special, m_dOverrideRates, m_dOverrideSteps);
  m_dTrailerCommissionRate = data.GetTrailerCommissionRate(source);
  m_dTrailerOverrideRate = data.GetTrailerOverrideRate(source);
  m_dDeathBenefitLoading = data.GetDeathBenefitLoading(source);
  m_dDeathBenefitRate = data.GetDeathBenefitRate(source);
  m_dAIRMargin = data.GetAIRMargin(source);
  TakeValues(data.GetPerformanceRates(), m_dPerformanceRates);
  TakeValues(data.GetPerformanceAIRs(), m_dPerformanceAIRs);
  const NAN::CANData::Table& allocation = data.GetPerformanceAllocation();
  for (size_t row = 0; row < 5 && row < allocation.size(); ++row) TakeValues(allocation[row], m_dPerformanceAllocation[row]);
  m_dCppAmount = document->PeekDouble(allsym::CPPIntegrationAmount);
  m_dQppAmount = document->PeekDouble(allsym::QPPIntegrationAmount);
  m_dOasAmount = document->PeekDouble(allsym::OASIntegrationAmount);
  data.GetRateShortTerm(source, m_dShortTermRates, 30);
  HVector full = document->PeekVector(allsym::FullCPIRates);
  HVector partial = document->PeekVector(allsym::PartialCPIRates);
  for (int k = 0; k < 11; ++k) {
    // A missing vector gives zeros, so rates of an earlier load do not linger.
    m_dFullCpiRates[k] = full ? VecLLGetValI(full, k) : 0.0;
    m_dPartialCpiRates[k] = partial ? VecLLGetValI(partial, k) : 0.0;
  }
  data.GetPensionPlanCommissionMultiplier(m_dPensionPlanMultipliers, 6);
  data.GetPensionPlanInterestTableIncrease(m_dPensionPlanTableIncreases, 6);
}

void GANRateCalc::LoadNewPolicyFees(int productType, GANDocument* document) {
  if (!m_pData || !document) return;
  NAN::CANData& data = *m_pData;
  const auto source = static_cast<NAN::ESource>(document->GetSource(productType));
  TakeValues(data.GetPolicyFees(source), m_dPolicyFees);
  double first = 0.0, second = 0.0;
  data.GetAnnuityCharge(source, first, second);
  // A fixed part plus the yearly part spread over the payments, stored at frequency - 1. With 2
  // and 12 the charges are 3 monthly, 5 quarterly, 8 half-yearly and 14 yearly.
  m_dAnnuityCharges[0] = first + second / 12;
  m_dAnnuityCharges[1] = first + second * 0.25;
  m_dAnnuityCharges[2] = first + second * 0.5;
  m_dAnnuityCharges[3] = first + second;
  m_dExpenseMargin = data.GetExpenseMargin(source, document->isSpecialTC());
}
