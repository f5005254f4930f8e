// The projection values of the universal-life engine: everything one policy year computes and the next one
// carries. They are members of the engine context (which derives from ProjectionState), zero at the start like
// every member; year 1 of each trial resets what the projection needs reset.
//
// Indexes: policy years 0 ... 120 (0 = at issue); coverages 1 ... 6 (row 0 is the policy where a Part uses it);
// layers 1 ... 121; rate bands 1 ... 3; fund slots 0 ... 11.
#pragma once

#include "LayerRows.h"

namespace NUL {

struct UlContext;

constexpr int kYearCount = 121;          // policy years 0 ... 120
constexpr int kProjectedCoverages = 6;   // the projection carries coverages 1 ... 6
constexpr int kProjectedRows = kProjectedCoverages + 1;
constexpr int kMaxLayers = 121;
constexpr int kLayerRows = kMaxLayers + 1;
constexpr int kFundSlotCount = 12;
constexpr int kPayoutSlots = 6;
constexpr int kPersonRows = 256;
constexpr int kTermSlots = 32, kWaiverSlots = 11, kAdbSlots = 11, kIllnessSlots = 101;
constexpr double kNoLimitFace = 20000000.0;

using YearArray = double[kYearCount];

// Stages of the year that belong to the premium set-up, the exempt test and the investment-loan program; the
// year loop calls each one that is set.
struct LaterStages {
  void (*LoanProgramYearStart)(UlContext&, int year) = nullptr;     // annual loan-program step (step 5)
  void (*LoanProgramPremium)(UlContext&) = nullptr;                 // premium that covers the charges (step 6)
  void (*SetUpFirstYearPremium)(UlContext&) = nullptr;              // year 1 (step 6)
  void (*ConceptEightPremium)(UlContext&) = nullptr;                // concept 8, later years (step 6)
  void (*MaximumExemptPremium)(UlContext&, int year) = nullptr;     // step 11
  void (*ResolvePremiumCodes)(UlContext&, int year) = nullptr;      // step 12
  void (*PremiumLimit)(UlContext&, int year) = nullptr;             // step 15
  void (*ApplyExemptTest)(UlContext&) = nullptr;                    // step 19
  void (*LoanProgramYearEnd)(UlContext&, double payment) = nullptr;  // step 20
};

// The yearly amounts the projection keeps for a critical-illness benefit.
struct IllnessYears {
  YearArray Rated, Flat, ReturnCharge;
  YearArray Paid;  // the three charges of years 1 ... y
  YearArray CommissionPremium, CommissionAmount;
};

// Commission amounts of the ziruruvited result set (whole dollars unless said otherwise).
struct CommissionBlock {
  // Per coverage c (row c) and its second amount (row c + 6), by the year the layer starts: the two commission
  // premiums of the layers.
  double premium[2 * kProjectedCoverages + 1][kYearCount];
  YearArray firstYearExcess;  // the commissionable excess amount of the year
  YearArray rider;            // rider commissions of the year
  YearArray benefit;          // benefit (kind-3) commissions of the year
  YearArray target;           // target-premium commission
  YearArray excess;           // excess-premium commission
  YearArray uptoMaximum;      // commission on the premium up to the maximum
  YearArray overMaximum;      // commission on the excess over the maximum
  YearArray override_;        // the year's override
  YearArray trailing;         // commission on the account value
  YearArray firstYearTrail;   // year-1 commission on the premium above the target
  YearArray newLayer;         // override on the commissions of new layers
  YearArray secondYear;       // the second-year adjustment
  YearArray total;            // the year's total
  YearArray cumulative;       // running total
  double coverageTarget[kProjectedRows][kYearCount];
  double coverageExcess[kProjectedRows][kYearCount];
  double coverageThird[kProjectedRows][kYearCount];
  double firstYearCommissionable;  // t of year 1
  double overrideTotal;            // override total of year 1
  double overrideFactor;
};

// The ordinary projection values (Parts of the year loop, the months, the layers, charges and commissions).
struct ProjectionState {
  // ---- Coverages in force: walk from InForceNext[0]; the list ends past CoverageCount.
  unsigned char CoverageInForce[kProjectedRows];
  int InForceNext[kProjectedRows + 1];
  int Coverage1Ended;

  // ---- Faces and layers
  double CoverageFace[kProjectedRows][kYearCount];
  double CoverageFaceAddition[kProjectedRows][kYearCount];
  double CoverageDeathBenefit[kProjectedRows][kYearCount];
  int CoverageEndYear[kProjectedRows];
  double CoverageFaceLimit[kProjectedRows];
  int CoverageTermTo85[kProjectedRows];
  double StartUnits[kProjectedRows];  // units of the coverage's current row at the start of the year
  int LayerCount[kProjectedRows];
  double LayerUnits[kProjectedRows][kLayerRows];
  int LayerBand[kProjectedRows][kLayerRows];  // also the layer's rate row (band 0: an emptied layer)
  int LayerStartYear[kProjectedRows][kLayerRows];
  int LayerIssueAge[kProjectedRows][kLayerRows];
  int LayerYearsLeft[kProjectedRows][kLayerRows];
  int LayerTaxRecord[kProjectedRows][kLayerRows];
  double LayerAmount[kProjectedRows][kLayerRows][kYearCount];  // amount added to the layer's units, by year
  // NCPI rate per 100,000 of layers opened after issue, by duration (layer 1 uses the coverage's own rates).
  double LayerNcpi[kProjectedRows][kLayerRows][kYearCount];
  RowList CurrentRows[kProjectedRows];
  RowList SavedRows[kProjectedRows];
  LayerRow* CurrentRow[kProjectedRows];
  YearArray SecondSetAmount;   // coverage 1's layer set opened by the death-benefit option change
  double IndexedIncrease;      // the year's indexed increase
  int OptionChangeOn;          // input: change option 1 or 3 to option 2 in OptionChangeYear
  int OptionChangeYear;

  // ---- Premium amounts per coverage by year (the two of year 1 and of every face change)
  double SurrenderChargeBase[kProjectedRows][kYearCount];
  double CoverageTargetPremium[kProjectedRows][kYearCount];
  int FirstYearFlags[3];
  CommissionBlock Commission;

  // ---- Year values
  YearArray SurrenderValue;
  YearArray TaxableGain;
  YearArray OpeningAvailable;
  YearArray ExemptValue;          // available value + rider reserve (surrender-charge byte respected)
  YearArray AvailableForPremium;  // net value available + rider reserve
  YearArray FaceLimitExceeded;
  YearArray SideFundValue;
  YearArray OutstandingPremium;
  YearArray AfterTaxSurrenderValue;
  YearArray AfterTaxDeathBenefit;
  YearArray RequestedPremium;  // the requested premium of the year (planned + lump sum as set up)
  YearArray AverageYrtRate;
  YearArray YrtCostTotal;
  double FundHistory[kFundSlotCount][kYearCount];
  double DeathPayoutHistory[kPayoutSlots][kYearCount];
  double DeathPayoutSlot[kPayoutSlots];
  double NetPremiumsPaid;
  double SurrenderTax;
  double TotalDeathBenefit;
  double NetDeathBenefitYear1;
  double SideValue;  // the further side value cleared at each year start
  double PremiumSolveValues[3];
  double PremiumSolveBlocks[4][10];
  double MonthCarry[2];  // the month loop's two carried amounts
  int PremiumFloorEnds;
  int PremiumFloorEndYear;
  int AvailableIgnoresSurrenderCharge;  // input byte: the available value keeps the surrender charge

  // ---- Annual rider amounts (step 2, 8, 11, 19)
  YearArray TermRiderPremium;
  YearArray TermRiderRatingPart;
  YearArray CriticalIllnessAmount;
  YearArray RiderBenefitCharges;
  YearArray AnnualBenefitCharges;
  YearArray WaiverCharges;
  YearArray Kind1Charges;
  YearArray CriticalIllnessCharges;
  YearArray RiderDeathBenefit;
  YearArray TargetPremiumAmount;
  YearArray RiderBase;
  double RiderReserve;
  double TermRiderCharges;
  double BenefitChargeSplit;

  // ---- Months of the year (4.108, 4.117)
  YearArray WithdrawalGross;
  YearArray WithdrawalFromFunds;
  YearArray WithdrawalACBPortion;
  YearArray WithdrawalNet;
  YearArray WithdrawalGain;
  YearArray WithdrawalFromSide;
  YearArray YearNCPI;
  YearArray CumulativeNCPI;
  YearArray AverageCreditedRate;
  YearArray YearCoiTotal;    // the month loop's cost-of-insurance total, to five decimals
  YearArray YearSideAmount;  // amounts taken from the side funds into the policy in the year
  YearArray PremiumLimitOfYear;
  YearArray PremiumsTowardLimit;
  YearArray PremiumsPaid;
  YearArray MonthlyFeeTotal;
  YearArray MonthlyRiderTotal;
  YearArray DeductedCharges;
  YearArray FlatExtraCharged;
  double YearCoiCharges[kProjectedRows][kYearCount];
  double TaxWithheld;
  double LoadCharged;
  double ExcessToSideFund;
  double SideFundUsed;
  double Month1FromSlot0;
  double Month1FromSlot1;
  double SideFundsAtStart;
  double FirstModalShortfall;
  double FirstModalRoom;
  double SideFundInterest;
  double FundInterest;
  double YearFlatExtra;
  double YearChargeTotal;
  double YearBonus;
  int LapseMonth;
  int DeathPayoutMade;
  double AtRiskReduction;  // the reduction of the net amount at risk at a joint payout
  YearArray InsuredDeathPayout;
  YearArray RidersInForceTotal;
  YearArray RidersInForcePrimary;
  YearArray BenefitTotal;
  YearArray BenefitTotalPrimary;
  YearArray MaximumExemptPremium;  // written by the maximum exempt premium stage
  int TaxWithholdingOn;

  // ---- Bonus
  YearArray BonusTargetSum;  // running sums of the bonus qualification
  YearArray BonusChargeSum;
  double BonusTierAmount[4];
  double BonusTierRate3;
  double BonusRateOfYear;
  int BonusTierDue[4];
  int BonusTierForGood[4];
  int BonusOff;
  int BonusStartOffset;
  int BonusForfeitCount;
  int BonusAgeLimit[kProjectedRows];  // input, per coverage: 0 = none

  // ---- Policy loans (with LoansZiruruvited)
  YearArray LoanProceeds;
  YearArray LoanInterestAmount;
  YearArray LoanAccountInterest;
  YearArray LoanInterestCharged;
  YearArray NetLoan;
  YearArray LoanRepayment;
  YearArray CumulativeLoan;
  YearArray CumulativePremiums;
  YearArray LoanToPremiumRatio;
  YearArray LoanInterestTax;
  YearArray InterestPaidInCash;
  YearArray CollateralInterestInCash;
  YearArray NetOutlay;
  YearArray LoanACBAdjustment;
  YearArray LoanACBRunning;

  // ---- Loan-program values the year loop reads (written by the program's stages)
  YearArray ProgramPremium;
  YearArray ProgramTaxDeduction;
  double ProgramSinglePremium;
  double ProgramCarry;
  double ProgramBudget;

  // ---- Trial state (set by the trial before year 1)
  int Lapsed, KeepProjecting, LapseYear, ProgramLapseYear, ProjectionEndYear, BonusForfeited;
  YearArray RequestedWithdrawal, ProgramWithdrawal, TaxRate, UnpaidWithdrawals;
  int DeathBenefitOption[kYearCount];
  int PremiumModeCount;
  int PaymentMonth[13];
  int WithdrawalsZiruruvited, WithdrawalRuleSet;
  LaterStages Stages;

  // ---- Inputs no decoder fills yet (zero: the feature is off)
  int InsuredDeathYear[kPersonRows];   // policy year of a ziruruvited death, 0 = none
  int JointDeathSettings[2];           // the joint last-to-die settings (both on: joint death processing)
  int JointPerson[2];
  YearArray JointBase;                 // the joint schedule's base value by year
  double PersonBenefitAmount[kPersonRows][2];
  double MonthlyBenefit;               // the waiver riders' monthly benefit (0: the cap of 18,000)

  // ---- Per rider, what the projection keeps
  int CoveragePerson[kProjectedRows];  // the insured person of each coverage
  double TermIssuePremium[kTermSlots], TermIssueFlat[kTermSlots];
  int TermInPremiumBase[kTermSlots];
  double WaiverIssueCharge[kWaiverSlots], WaiverIssueBase[kWaiverSlots];
  double AdbIssueCharge[kAdbSlots];
  IllnessYears Illness[kIllnessSlots];

  // ---- IRR
  double IrrVector[2][kYearCount];
};

}  // namespace NUL
