// The trial projection's work block: every by-year value a trial builds (premiums of every coverage, the deposit
// account, commissions, the exempt test and the tax figures), allocated once per engine so that the year loop
// never allocates. Index y is policy year y (0 to 102); modal values are kept per premium slot (0 the first
// year, 1 the renewal years).
#pragma once

#include <cmath>

#include "EngineState.h"

class CIRR;

namespace NLC {

constexpr int kSlots = 2;
constexpr int kMaxLayers = kYears;

// What a trial builds for one coverage record.
struct CoverageWork {
  YearArray inForce;     // amount in force
  YearArray loaded;      // loaded (or plain) annual premium
  YearArray annual;      // annual premium of the riders that accumulate one (CI, child CI)
  YearArray perPayment;  // per-payment premium (CI, child CI)
  YearArray rop;         // return-of-premium premium by year (child CI)
  YearArray extras;      // the extras of the year (term and CI riders)
  YearArray commission;  // the commission of the year
  YearArray ropCommission;
  double modal[kSlots];
  double modalExtra[kSlots];  // the sum of the coverage's modal extras
  double modalTable[kSlots];  // the modal table extra (commissionable)
  double modalFlat[kSlots];
  double modalTemp[kSlots];
  double modalRop[kSlots];
  double covered[kYears];  // waivers: the covered premium
};

// An exempt-test layer: its start and rates by layer duration (index 1 = its first year).
struct EtpLayer {
  int issueAge;
  int startYear;
  double base[kYears], paidUp[kYears], term[kYears];
};

struct ProjectionWork {
  // ---- The schedule
  YearArray totalOutlay, reportedOutlay, riderPremiumTotal, riderLoadedTotal, benefitPremiumTotal;
  YearArray riderWaiverBase, benefitWaiverBase, ciWaiverBase;
  YearArray riderModalExtrasByYear, benefitModalExtrasByYear, benefitModalPremiumsByYear, ropAnnualTotal;
  YearArray baseModalExtrasByYear;
  YearArray riderFaceSum, riderDeathBenefits, riderCoverTotal, ciCoverTotal, levelFaceCopy;
  YearArray guaranteedCash, reducedPaidUp;
  YearArray basePremium, modeLoad, baseExtras, baseRopPremium, baseRopAnnual;
  YearArray cumulativePremium, riderAnnual, benefitAnnual, faceDecrease;
  YearArray baseModalExtrasYear;  // base modal extras by year (payments per year x the slot sum)
  YearArray baseModalNetYear;     // the base modal net premium by year (for the return-of-premium values)
  int attainedAge[kYears];
  double riderModal[kSlots], riderModalExtras[kSlots], benefitModal[kSlots], benefitModalExtras[kSlots];
  double baseModalTable[kSlots], baseModalFlat[kSlots], baseModalTemp[kSlots], baseModalTemp2[kSlots];
  double baseModalNet[kSlots], baseModalReported[kSlots], baseRopModal[kSlots];
  double insuredModalTable[kMaxInsureds][kSlots], insuredModalFlat[kMaxInsureds][kSlots];
  double insuredModalTemp[kMaxInsureds][kSlots];
  int slot;
  double firstTotalModal, firstTotalOutlay, firstDepositPerPayment, firstReportedModal;

  // ---- The deposit account
  YearArray premiumDue, netDeposit, cafValue, interestEarned, withdrawal, cumWithdrawals, gic, cafAdvantage;
  YearArray cafAccum, creditedRate, gicRate, deathBenefit, baseDeathBenefit, cashValue, ownerOutlay;
  YearArray cumAnnualPremium1, pvFutureOutlays;
  double taxRate;
  double rateAfter;      // the rate after the ziruruvited period
  int lastRateYear;      // the last year at the ziruruvited rate
  int offsetEndYear, offsetSummaryYear, lastPlanningYear;
  int shortfall, shortfallYear;
  int lastWithdrawalYear;

  // ---- Exempt test
  YearArray baseMtar, policyMtar, policyFund, etpFund, testDeathBenefit, exemptLine, reportedFund;
  YearArray paidUpAmount, termAmount;  // the second and third components (kept at zero)
  double layerBase[kMaxLayers + 1], layerPaidUp[kMaxLayers + 1], layerTerm[kMaxLayers + 1];
  int layerStart[kMaxLayers + 1];
  EtpLayer layers[kMaxLayers + 1];  // layers 1 to layerCount, in the order they were made
  int layerCount;
  int failureYear;
  // The date of the failure year as last written, and the start date and year it was made from.
  LONG failureDate, failureDateBase;
  int failureDateYear, failureDateSet;

  // ---- Tax figures
  YearArray baseNcpi, cumNcpi, runningNcpi, costPerPayment, premiumAdded, cumPremiumAdded;
  YearArray taxablePortion, taxPayable, cumTaxable, afterTaxWithdrawal, annualTax, acb;
  YearArray surrenderTaxable, surrenderTax, afterTaxCash, dbOverAcb, taxDeferred, taxDeferredPct;

  // ---- Commissions
  YearArray baseCommission, ropCommRate, ropCommission, ropPremiumDollars, riderCommission, bonus, totalCommission;
  YearArray cumCommission;
  double firstYearPremium;
  struct FirstYearList {
    int count;
    double rate;
    double premium[kBaseCIRiders + kOtherCIRiders];
    double rates[kBaseCIRiders + kOtherCIRiders];
    double ropRate[kBaseCIRiders + kOtherCIRiders];
    double ropCommission[kBaseCIRiders + kOtherCIRiders];
    double ropPremium[kBaseCIRiders + kOtherCIRiders];
  };
  FirstYearList termKind[3];  // kinds 1, 2 and the others
  FirstYearList firstCpr, firstChildCI, firstMultiChild;
  FirstYearList ciCategory[10];

  // ---- Coverages
  CoverageWork adb[kMaxInsureds], gib[kMaxInsureds], otherAdb[kMaxOtherLives], otherGib[kMaxOtherLives];
  CoverageWork waivers[kMaxWaivers];
  CoverageWork sibBase, linkedSib;
  CoverageWork cpr[kMaxChildren + 1];
  CoverageWork childCI[kMaxChildCI], multiChildCI[kMaxMultiChildCI];
  CoverageWork baseRiders[kBaseRiders], otherRiders[kOtherRiders];
  CoverageWork baseCI[kBaseCIRiders], otherCI[kOtherCIRiders];

  // ---- Results
  HSCINSTANCE resultInstance, detailInstance, mainResult;
  HVector summaryVectors[24];
  HVector detailVectors[64];
  CIRR* irr;
  YearArray irrRates, irrBase;
};

ProjectionWork* NewProjectionWork();
// Clears every value of the work area as a new one holds it (the rate-of-return accumulator kept, emptied).
void ResetProjectionWork(ProjectionWork* w);
void FreeProjectionWork(ProjectionWork* w);

// ---- Pricing.cpp: the coverages of one schedule year
void SetAmountsInForce(EngineState& s, ProjectionWork& w, int y);
void PriceRiders(EngineState& s, ProjectionWork& w, int y);
void PriceBenefits(EngineState& s, ProjectionWork& w, int y);
void PriceBasePlan(EngineState& s, ProjectionWork& w, int y);
void PriceBaseReturnOfPremium(EngineState& s, ProjectionWork& w, int y);
void PriceWaivers(EngineState& s, ProjectionWork& w, int y);
void SetGuaranteedValues(EngineState& s, ProjectionWork& w, int y);
void SumDeathBenefits(EngineState& s, ProjectionWork& w, int y);

// ---- Commissions.cpp
void ComputeCommissions(EngineState& s, ProjectionWork& w, int y);

// ---- ExemptTest.cpp
void PolicyAccumulatingFund(EngineState& s, ProjectionWork& w, int y);
void RunExemptTest(EngineState& s, ProjectionWork& w, int y);
void AddEtpLayer(EngineState& s, ProjectionWork& w, int y, int component, double amount);
void ReduceEtpLayers(ProjectionWork& w, double amount, int component);
void ComputeNcpi(EngineState& s, ProjectionWork& w, int y);
void ComputePolicyTax(EngineState& s, ProjectionWork& w, int y);
inline double Round3(double x) { return std::floor((x + 0.0005 + 0.00000001) * 1000) / 1000; }

// ---- TrialResults.cpp
void ComputeTrialIrr(EngineState& s, ProjectionWork& w);
void WriteTrialIrr(EngineState& s, ProjectionWork& w, int count);

inline double Dollars(double x) { return std::floor(x + 0.5 + 0.00000001); }

}  // namespace NLC
