// Provisional engine context: the input, rate, trial and fund members the projection reads, until the engine's
// own context (with its input decoder and rate loading) lands; it then replaces this file.
#pragma once

#include "Projection.h"
#include "TaxLayers.h"
#include "ZT1RATE.h"
#include "sharedcore/IRR.h"

namespace ulcalc {

struct UlContext;

constexpr int kPersons = 11;

// Stages of the year that belong to the premium set-up, the exempt test and the investment-loan program; the
// year loop calls each one that is set.
struct LaterStages {
  void (*LoanProgramYearStart)(UlContext&, int year) = nullptr;  // annual loan-program step (step 5)
  void (*LoanProgramPremium)(UlContext&) = nullptr;              // premium that covers the charges (step 6)
  void (*SetUpFirstYearPremium)(UlContext&) = nullptr;           // year 1 (step 6)
  void (*ConceptEightPremium)(UlContext&) = nullptr;             // concept 8, later years (step 6)
  void (*MaximumExemptPremium)(UlContext&, int year) = nullptr;  // step 11
  void (*ResolvePremiumCodes)(UlContext&, int year) = nullptr;   // step 12
  void (*PremiumLimit)(UlContext&, int year) = nullptr;          // step 15
  void (*ApplyExemptTest)(UlContext&) = nullptr;                 // step 19
  void (*LoanProgramYearEnd)(UlContext&, double payment) = nullptr;  // step 20
};

struct FundSlot {
  int FundCode;
  unsigned char WithdrawalSource;
  int FundYears;
  double FundAllocation;
  double FundRate1, FundRate2;
  double FundYearRate[kYears];
  double FundMonthRate[kYears];
};

// Rider and benefit records (one per input instance, by kind).
struct TermRider {  // kind 18
  int SubKind, IssueAge, SmokerKey, SexKey, RiderClass, Person, TaxRecord, IsPrimaryPerson;
  int Years, LastYear;  // the rider's years as decoded, and its last year in force (cut at a death)
  double Amount;
  double PermanentFlatExtra, TemporaryFlatExtra;
  int TemporaryFlatExtraLastYear;
  int CountsInPremiumBase;
  double Rating[kYears];          // negative: rate multiplier 1 + |r|; positive: extra per thousand
  double Rate[kYears];            // cost per thousand by year
  double CommissionRate[kYears];  // percent by year
  double EtpRate[kYears];         // exempt-test rates by year, restored from SavedEtp every trial
  double SavedEtp[kYears];
  double ReserveRate[kYears];
  double NcpiFactors[16];
  double NcpiByAge[kYears];
  double NcpiReduction[kYears];
  double CommissionPremium[kYears], CommissionAmount[kYears];
  double IssuePremium, IssueFlat;
};

struct WaiverRider {  // kind 20
  int SubKind, IssueAge, Person, Age, SexKey, SmokerKey;
  int Years, LastYear;
  double Units;  // percentage / 100
  double Amount;
  double Rate[kYears];
  double FixedRate;
  double IssueCharge, IssueBase;
};

struct AdbBenefit {  // kind 1
  int IssueAge, Person, Years, LastYear;
  double Amount, Units, Rate;
  double IssueCharge;
};

struct GibBenefit {  // kind 12
  int IssueAge, Person, SmokerKey, Years, LastYear;
  double Amount, Rate;
};

struct CprCepRider {  // kind 3
  int SubKind, IssueAge, SmokerKey, SexKey, Person, Years, LastYear, TaxRecord;
  double Amount, Rate, CommissionRate;
  double Etp[kYears], Reserve[kYears];
  double NcpiFactors[16];
  double NcpiByAge[kYears];
  double NcpiReduction[kYears];
  double CommissionPremium, CommissionAmount;
};

struct CriticalIllnessBenefit {  // kind 28
  int Options, IssueAge, Person, SmokerKey, SexKey, Years, LastYear;
  double Amount, Percentage, Factor;
  double Rate[kYears];            // cost per thousand by year
  double Refund[kYears];          // rating multiplier by year (vector 247 and the positive ratings)
  double Credit[kYears];          // flat per thousand by year (the negated negative ratings)
  double ReturnRate[kYears];      // return-of-premium rates by year (with option 0x400)
  double CommissionRate[kYears];  // percent by year
  double Rated[kYears], Flat[kYears], ReturnCharge[kYears];
  double Paid[kYears];  // the three charges of years 1 ... y
  double CommissionPremium[kYears], CommissionAmount[kYears];
};

struct AgeLimitedBenefit {
  int On, Age, Count;
  double Rate, Base;
};

struct UlInputsDraft {
  // ---- Policy and coverages
  int ProductCode;
  int CoverageCount;
  int DesignatedCoverage;
  int MaturityAge;
  int SingleLife, JointLastToDie, JointOther;
  int CoverageIssueAge[kCoverageRows];
  int InsuredAge[kCoverageRows];
  int SexKey[kCoverageRows], SmokerKey[kCoverageRows], ClassKey[kCoverageRows];
  int CoverageRateKind[kCoverageRows];
  int CoverageTermYears[kCoverageRows];
  int RatesSwitchAtAdultAge[kCoverageRows];
  int RateSwitchAge;
  double CoverageFlatExtra[kCoverageRows][106];
  double RequestedFace[kCoverageRows][kYears];
  double ScheduledFace[kCoverageRows][kYears];
  int CoverageTaxRecord[kCoverageRows];
  int ChargesEndOn, ChargesEndYear;
  double MinimumFace, MaximumFace, MinimumFaceIncrease, MinimumFaceDecrease;
  double FaceMinimumUnder18, FaceMinimum18To59, FaceMinimum60Up, JointMinimumFace, ReducedMinimumFace;
  int ReducedMinimumOn;
  double IndexingRate;
  int IndexingEndYear;
  int ConceptCode, TwoPass, LoanProgram, LoanProgramPremiumCovered, LoansZiruruvited, ACBFromTaxLayers;
  int HeadOfficeMode;
  double CommissionAmountA, CommissionAmountB;
  int InsuredCount;
  int PersonRole[kPersons];          // role code by person 1 ...
  int InsuredDeathYear[kPersons];    // policy year of the ziruruvited death, 0 = none
  int CoveragePerson[kCoverageRows]; // the insured person of each coverage
  int PrimaryPerson;
  double DeathPayoutFactor;
  int DeathReductionMethod;
  double DeathReductionRate;
  int JointDeathSettings[2];        // the joint last-to-die settings (both on: joint death processing)
  int JointPerson[2];
  double JointBase[kYears];          // the joint schedule's base value by year
  double PersonBenefitAmount[kPersons][2];
  double MonthlyBenefit;             // the waiver riders' monthly benefit (0: no cap below 18,000)

  // ---- Riders and benefits (slots from 1)
  TermRider* TermRiders[32];
  int TermRiderCount;
  WaiverRider* WaiverRiders[11];
  int WaiverRiderCount;
  AdbBenefit* AdbBenefits[11];
  int AdbBenefitCount;
  GibBenefit* GibBenefits[11];
  int GibBenefitCount;
  CprCepRider* CprCepRiders[7];
  int CprCepRiderCount;
  CriticalIllnessBenefit* CriticalIllnessBenefits[101];
  int CriticalIllnessBenefitCount;
  AgeLimitedBenefit AgeLimited65, AgeLimited70;

  // ---- Policy loans
  double LoanRateMonthlyA, LoanRateMonthlyB, LoanRateMonthlyC;  // debt, collateral account, proceeds
  double LoanRateB;
  int LoanFlag815;  // interest paid in cash
  int LoanCode[kYears];
  double LoanRequest[kYears];
  int LoanTierFlag[4];
  double LoanTierAmount[4];
  int LoanTierYear[4];
  int LoanEndYear, LoanTermEndAge;

  // ---- Rates
  double CoverageFee[kCoverageRows];
  double NetLoadFactor;
  double ST_Factors[101], BT_Factors[101];
  double CoverageRate[kCoverageRows][4][kYears + 1];
  double AdultRate[kCoverageRows][4][kYears + 1];
  double LevelRate[kCoverageRows][4][kYears + 1];
  double YrtRate[kCoverageRows][4][kYears + 1];
  double YrtFactorRate[kCoverageRows][4][kYears + 1];
  double TermEndRate[kCoverageRows][4];
  double TermEndAdultRate[kCoverageRows][4];
  double NcpiFactors[kCoverageRows][16];
  double NcpiByAge[kCoverageRows][kYears];
  double EtpSingleGrid[4][106][kYears];
  int SurrenderChargeYears;
  double SurrenderChargePercent[11];
  double BonusPercent[4], BonusYear[4], BonusQualifierAnnual[4];
  double CommissionRate[kCoverageRows][4][81];
  double TargetRate[kCoverageRows][4][81];
  double ExcessRate[kCoverageRows][81];
  double JuvenileCommissionRate[kCoverageRows][4][81];
  double PolicyCommissionRate[4][81];
  double Ex1CommissionRate;
  double Ex2CommissionRate[kYears], MpCommissionRate[kYears], AssCommissionRate[kYears];
  double CoiCommissionFactor;

  // ---- Trial
  int CurrentYear, LastYear, ResultSet, AllowNegativeValues, Lapsed, KeepProjecting;
  int LapseYear, ProgramLapseYear, ProjectionEndYear, FirstLapseYear;
  int MarkedYearCount, LastMarkedLateYear;
  int YearMarked[kYears];
  int BonusForfeited;
  double PlannedPremium[kYears], LumpSumDeposit[kYears], RequestedWithdrawal[kYears], ProgramWithdrawal[kYears];
  double TaxRate[kYears];
  int DeathBenefitOption[kYears];
  int PremiumModeCount;
  int PaymentMonth[13];
  int WithdrawalsZiruruvited, WithdrawalRuleSet;
  double UnpaidWithdrawals[kYears];

  // ---- Fund accounts
  FundSlot* FundSlots[kFundSlots];
  int FundSlotCount;
  double FundBalance[kFundSlots];
  int LastSourceFund, HasSourceFund;
  double FundTotalRaw[kYears], FundValue[kYears], GrossAccountValue[kYears], AccountValue[kYears];
  double LoanAccount[kYears], LoanBalance[kYears];

  // ---- Engine services
  HRATEFILE CostRates;
  HTAXLAYERS TaxLayers;
  CIRR* IrrAccumulator;
  RowPool* Rows;
};

struct UlContext : UlInputsDraft, ProjectionState {
  LaterStages Stages;
};

}  // namespace ulcalc
