// The universal-life engine's context: all state of one engine, from CALCENG_INITIALIZE to Mod_Deinitialize.
// The context and its work area are zero-filled global-heap blocks, so every member here is plain data that starts
// at zero; the few objects that are not (the IRR calculator, the row pool) hang off it by pointer.
//
// Arrays follow one scheme: a year array has 121 entries, policy year 0 (at issue) to 120; a coverage array has a
// row per coverage 1 ... kMaxCoverages (row 0 unused); rate rows are indexed by position from 1 (1 = the
// coverage's issue age).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "Didu.h"
#include "ModChain.h"
#include "ModRates.h"
#include "Projection.h"
#include "Rounding.h"
#include "SolveState.h"
#include "Scrub.h"
#include "TaxLayers.h"
#include "ZT1RATE.h"
#include "calchub/calchub.h"
#include "win32.h"

class CIRR;

struct VAVEVI;  // the goal-seek solver's handle

namespace NUL {

constexpr int kYears = 121;            // policy years 0 ... 120
constexpr int kMaxCoverages = 120;     // coverage rows 1 ... 120
constexpr int kCoverageRows = kMaxCoverages + 1;
constexpr int kBands = 4;              // rate bands 1 ... 3
constexpr int kRatePositions = 122;    // positions 1 ... 121
constexpr int kCommissionAges = 81;    // issue ages 0 ... 80
constexpr int kFlatExtraYears = 106;   // years 1 ... 105
constexpr int kMaxPersons = 256;       // persons 1 ... 255 (the store's instance limit)
constexpr int kMaxJointLives = 5;
constexpr int kTextBytes = 256;        // texts of at most 255 characters and their zero
constexpr int kDumpPathChars = 251;    // a dump path with its 4-character extension fits 256 bytes
constexpr int kFundSlots = 12;
constexpr int kNcpiFactors = 16;
constexpr int kNcpiAges = 92;          // ages above the issue age, up to 90

// Rider and benefit lists and their sizes (slots 1 ... max).
constexpr int kMaxAdbBenefits = 10;
constexpr int kMaxGibBenefits = 10;
constexpr int kMaxCprCepRiders = 6;
constexpr int kMaxTermRiders = 31;
constexpr int kMaxWaiverRiders = 10;
constexpr int kMaxCriticalIllness = 100;

// The rate files (RATEIO_Initialize through the engine's rate reader).
enum RateFileIndex { kCostRates, kCombinedRates, kMiscRates, kEtpRates, kEtpJointRates, kMtarRates, kRateFileCount };

// What a record keeps of the person it covers (LookUpPerson).
struct PersonKeys {
  INT valid;
  INT age;
  INT sexKey;
  INT smokerKey;
  INT zero;
  double rating;
};

// Kind 1: accidental death benefit.
struct AdbBenefit {
  INT issueAge;
  INT person;
  INT years;
  INT yearsLeft;
  double amount;
  double amountInForce;
  double factor;
  double rate;
};

// Kind 12: guaranteed insurability benefit.
struct GibBenefit {
  INT issueAge;
  INT person;
  INT smokerKey;
  INT years;
  INT yearsLeft;
  double amount;
  double amountInForce;
  double rate;
};

// Kind 3: child rider (sub-kind 2 CEP, others CPR).
struct CprCepRider {
  INT subKind;
  INT issueAge;
  INT smokerKey;
  INT sexKey;
  INT years;
  INT taxRecord;
  double amount;
  double work[3][kYears];
  double commissionRate;
  double costRate;
  double etpRates[kRatePositions];
  double mtarRates[kRatePositions];
  double ncpiFactors[kNcpiFactors];
  double ncpiByAge[kNcpiAges];
};

// Kind 18: term rider (sub-kind 1 the 20-year term, others the 10-year term).
struct TermRider {
  INT subKind;
  INT issueAge;
  INT smokerKey;
  INT sexKey;
  INT riderClass;
  INT person;
  INT taxRecord;
  INT isPrimaryPerson;
  INT years;
  INT yearsLeft;
  double amount;
  double amountInForce;
  double permanentFlatExtra;
  double rating[kYears];
  double temporaryFlatExtra;
  INT temporaryExtraLastYear;
  double work[5][kYears];
  double commissionRates[kYears];
  double costRates[kYears];
  double etpRates[kRatePositions];
  double savedEtp[kYears];  // the exempt-test amounts each trial starts from
  double mtarRates[kRatePositions];
  double ncpiFactors[kNcpiFactors];
  double ncpiByAge[kNcpiAges];
};

// Kind 20: waiver (sub-kinds 0 and 1 of costs, 2 to 5 enhanced, 6 on the payor's death and disability).
struct WaiverRider {
  INT subKind;
  INT issueAge;
  INT person;
  double percentage;
  INT age;
  INT sexKey;
  INT smokerKey;
  INT years;
  double amount;
  double rates[kYears];
};

// Kind 28: critical illness, by its option bits.
struct CriticalIllnessBenefit {
  INT options;
  INT optionsInForce;
  INT issueAge;
  INT person;
  INT smokerKey;
  INT sexKey;
  double amount;
  INT years;
  double coveragePercent;
  double premiumRefund[kYears];
  double ratingCredit[kYears];
  double costRates[kYears];
  double commissionRates[kYears];
  double ropRates[kYears];
  double factor;
};

// The joint critical-illness pair and its leading life.
struct CriticalIllnessPair {
  INT filled[2];
  INT issueAge[2];
  INT sexKey[2];
  INT smokerKey[2];
  INT leadingAge;
  INT leadingSexKey;
  INT leadingSmokerKey;
  INT leadingFlag;
};

struct JointLife {
  char name[kTextBytes];
  INT age;
  INT sexKey;
  INT classKey;
  double ratingFactor;
  INT zero;
  INT ratedYears;
  INT position;
  double rating[kFlatExtraYears];
};

struct JointLivesBlock {
  JointLife lives[kMaxJointLives];
};

struct PersonEntry {
  INT role;
  INT coverage;  // the coverage whose subclass-259 instance carries the person's user id; 0 when none
};

struct PersonTableBlock {
  PersonEntry persons[kMaxPersons];  // 1 ... InsuredCount
};

struct SecondPersonBlock {
  char name[kTextBytes];
};

// One fund account.
struct FundSlot {
  INT FundCode;
  BYTE WithdrawalSource;
  INT FundYears;
  double FundAllocation;
  double FundRate1;
  double FundRate2;
  double FundYearRate[kYears];
  double FundMonthRate[kYears];
};

struct LoanTierRow {
  INT flag;
  double amount;
  INT integer;
};

// The work area: commissions and what the commission stages keep.
struct UlWorkArea {
  double CommissionRate[kCoverageRows][kBands][kCommissionAges];
  double TargetRate[kCoverageRows][kBands][kCommissionAges];
  double ExcessRate[kCoverageRows][kCommissionAges];
  double JuvenileCommissionRate[kCoverageRows][kBands][kCommissionAges];
  double PolicyCommissionRate[kBands][kCommissionAges];
  double Ex1CommissionRate;
  double Ex2CommissionRate[kYears];
  double MpCommissionRate[kYears];
  double AssCommissionRate[kYears];
  double CommissionAmountA;
  double CommissionAmountB;
  INT CommissionOverrideOn;
  double CommissionOverride;
  double Ex1CommissionOverride;
  double Ex2CommissionOverride;
  double CoiCommissionFactor;
};

// The pool of layer rows: a free list and every row ever allocated (calloc blocks, freed at Mod_Deinitialize).
struct LayerRow;
struct RowPool {
  LayerRow* freeHead = nullptr;
  LayerRow* freeTail = nullptr;
  std::vector<void*> owned;
};

using pln::RateReader;


struct UlContext : ProjectionState, SolveState {
  // ---- set once by CALCENG_INITIALIZE
  HGLOBAL selfBlock;
  HGLOBAL workBlock;
  UlWorkArea* Work;
  const RateReader* Rates;
  INT InitValue;
  ModChain* Chain;  // the module chain (ModChain)
  INT ProductCode;
  HSCRUB ScrubHandle;
  ::VAVEVI* Solver;  // the goal-seek solver of the calculation running, null between calculations
  HTAXLAYERS TaxLayers;
  INT TaxInputRecords;  // the largest tax-layer coverage id the input made; a trial's layers come after it
  char RatesFolder[kTextBytes];
  pln::EngineRateFiles* RateFiles;  // CostRates, CombinedRates, MiscRates, EtpRates, EtpJointRates, MtarRates
  INT RateRowsWritten;  // coverage rows 0 ... this of the per-coverage rate arrays may hold rates
  // Rows 0 ... this - 1 of the year values a trial starts again from zero (ANNLOOP.cpp, ZeroYearValues) may be
  // non-zero; 0: any row may be. Those values are written by the year loop only, at most to the calculation's
  // last year.
  INT YearRowsWritten;
  // The same for the commission block and the investment funds' history, which only some trials clear.
  INT CommissionRowsWritten, FundHistoryRowsWritten;
  // The cost file's NCPI rates by sex and smoker key (1, 2), ages 0 ... 90, read once per calculation: every new
  // layer of every trial reads its ages from them.
  struct NcpiColumn {
    unsigned serial;  // the calculation they were read for; 0 none
    bool read[91];    // the age was read in that calculation
    INT status[91];   // the rate reader's answer for the age
    double rate[91];
  } NcpiColumns[2][2];
  INT ExemptGridsRead;  // bit 0 the single, bit 1 the joint exempt-test grid: read from the files as they are
  double BonusQualifierAnnual[4];
  RowPool* Rows;
  CIRR* IrrAccumulator;
  INT ResultSet;

  // ---- per calculation
  HDIDU DiduStore;
  INT HeadOfficeMode;
  INT WriteResultDump;
  char DumpPath[kTextBytes];  // empty: none
  INT InputError;             // the input cannot be calculated: the error code, else 0
  INT InputFileRefused;       // the "DIDU=" file named lies outside the engine's folders
  double InputErrorA, InputErrorB;

  // Policy.
  LONG PolicyDate;
  char ProductText[kTextBytes];
  INT PremiumMode;
  INT PolicyRecordFlag;
  INT ProjectionYears;
  INT MaturityAge, MaxIssueAge, MinIssueAge;
  double MinimumFace, MaximumFace, MinimumFaceIncrease, MinimumFaceDecrease, ProductLimit202;
  double JuvenileMinimumFace, MinimumLumpSum, FaceMinimumUnder18, FaceMinimum18To59, FaceMinimum60Up;
  double SeniorMinimumFace, ReducedMinimumFace, JointMinimumFace;
  INT MinJointEqualAge, MaxJointEqualAge;
  INT ChargesEndOn, ChargesEndYear;

  // Proposal record.
  INT PremiumLimitRule;
  double PremiumLimitAmount, PremiumLimitPercent;
  double IndexingRate;
  INT IndexingEndYear;
  INT ProposalFlag115;
  INT NloadKey;
  INT ReportValueCount;
  INT ReportValues[4];
  INT YearMarked[kYears];
  INT MarkedYearCount, LastMarkedLateYear, FirstLapseYear;
  INT ProposalYear394;
  INT ScheduledWithdrawalOn;
  double ScheduledWithdrawalAmount, ScheduledWithdrawalRate;
  INT ReportFlag397;
  INT SolverFlag117;
  INT ReducedMinimumOn, ReducedMinimumValue;
  double ExemptInput549;
  double AdjustFaceSettings[3];
  double DeathPayoutFactor;
  INT DeathReductionMethod;
  double DeathReductionRate;
  double YearBase[kYears], YearAmount[kYears];  // years 1 ... 100
  INT DesignatedCoverage;
  double RateMultiplierA, RateMultiplierB, RateMultiplierC, AdminMultiplier;
  double BonusPercent[6], BonusYear[6];
  double BtFactorOverride, StFactorOverride;
  INT BtOverrideOn, StOverrideOn;
  double SurrenderChargeYears;
  double SurrenderChargePercent[11];
  INT LoanProgram, ConceptCode, LoanStartYear, LoanEndYear, LoanProgramPremiumCovered;
  INT TwoPass;
  INT PremiumOffsetRule;
  INT ProposalFlag693, ProposalFlag699;
  INT ScenarioRatesOn;
  double ScenarioRates1[kYears], ScenarioRates3[kYears];
  INT ProposalValue762;
  INT ACBFromTaxLayers;
  INT RcaCommission, LoanRepaymentAge, LoanTermEndAge;
  double LoanAmount[kYears], LoanAmountTotal[kYears];
  double LoanRate;
  INT TrialMode, BisectionYear;
  INT LoansZiruruvited;
  double LoanRateA, LoanRateAMonthly, LoanRateB, LoanRateBMonthly, LoanRateC, LoanRateCMonthly;
  INT LoanFlag815;
  LoanTierRow LoanTier[4];
  INT LoanCode[kYears];
  double LoanRequest[kYears];
  BYTE ValueFloorFlag;

  // Coverages.
  INT CoverageCount;
  INT CoverageIssueAge[kCoverageRows];
  INT InsuredAge[kCoverageRows];
  INT SexKey[kCoverageRows];
  INT SmokerKey[kCoverageRows];
  INT ClassKey[kCoverageRows];
  INT CoverageRateKind[kCoverageRows];
  INT CoverageTermYears[kCoverageRows];
  INT RatesSwitchAtAdultAge[kCoverageRows];
  INT CoverageTaxRecord[kCoverageRows];
  // Written only for coverages 1 ... CoverageCount: the rows past them stay zero (ResetInput clears no more).
  double CoverageFlatExtra[kCoverageRows][kFlatExtraYears];
  double RequestedFace[kCoverageRows][kYears];
  double ScheduledFace[kCoverageRows][kYears];
  INT RateSwitchAge;
  INT RatedYears, RatedAgeOn, RatingPresent;

  // Persons and joint lives.
  INT InsuredCount;
  PersonTableBlock* PersonTable;
  INT PrimaryPerson;
  SecondPersonBlock* SecondPersonName;
  INT SingleLife, JointLastToDie, JointOther;
  JointLivesBlock* JointLives;
  INT JointLifeCount;
  INT YoungestJointAge, YoungestRatedJointAge;
  INT JointEqualAge;
  HEQA JointAgeCalculator;

  // Riders and benefits: slots 1 ... max of each list.
  AdbBenefit* AdbBenefits[kMaxAdbBenefits + 1];
  INT AdbCount;
  GibBenefit* GibBenefits[kMaxGibBenefits + 1];
  INT GibCount;
  CprCepRider* CprCepRiders[kMaxCprCepRiders + 1];
  INT CprCepCount;
  TermRider* TermRiders[kMaxTermRiders + 1];
  INT TermCount;
  WaiverRider* WaiverRiders[kMaxWaiverRiders + 1];
  INT WaiverCount;
  CriticalIllnessBenefit* CriticalIllnessBenefits[kMaxCriticalIllness + 1];
  INT CriticalIllnessCount;
  CriticalIllnessPair CiPair;
  INT AgeLimitedBenefit65, AgeLimitedBenefit70;
  INT FirstCprRider, FirstCepRider;
  INT WaiverCountBase, WaiverCountDated;
  INT HasBenefits;

  // Result instances.
  INT ResultYears;

  // Rates: policy.
  double CoverageFee[6];
  double NetLoadFactor;
  double TargetPremiumFactor;
  double ST_Factors[101], BT_Factors[101];
  double CoiMultiplier[kBands];
  double BonusRate[3][kBands];
  double BonusInterestThreshold;
  double BonusQualifierCell[kBands];
  double BonusQualifierAverage;
  // Rates: per coverage and band.
  double CoverageRate[kCoverageRows][kBands][kRatePositions];
  double AdultRate[kCoverageRows][kBands][kRatePositions];
  double LevelRate[kCoverageRows][kBands][kRatePositions];
  double YrtRate[kCoverageRows][kBands][kRatePositions];
  double YrtFactorRate[kCoverageRows][kBands][kRatePositions];
  double EtpRate[kCoverageRows][kRatePositions];
  double TermEndRate[kCoverageRows][kBands];
  double TermEndAdultRate[kCoverageRows][kBands];
  double SwitchRate[kCoverageRows][kBands];
  double YrtSwitchRate[kCoverageRows][kBands];
  double EtpAtSwitch[kCoverageRows];
  double NcpiFactors[kCoverageRows][kNcpiFactors];
  double NcpiByAge[kCoverageRows][kNcpiAges];
  // Rates: joint coverage 1.
  double JointEtpRate[kRatePositions];
  double AgeLimitedRate65, AgeLimitedRate70;
  double JointCiFactor;
  // Exempt-test grids: single by [sex key - 1][risk key - 1][issue age 1 ... 105], joint by [age - 18][j 1 ... 84].
  double EtpSingleGrid[2][2][106][kYears];
  double EtpJointGrid[88][85][kYears];

  // Trial state of the fund accounts.
  INT CurrentYear, LastYear;
  INT AllowNegativeValues;
  FundSlot* FundSlots[kFundSlots];
  INT FundSlotCount;
  INT LastSourceFund;
  INT HasSourceFund;
  double FundBalance[kFundSlots];
  double FundTotalRaw[kYears], FundValue[kYears], GrossAccountValue[kYears], AccountValue[kYears];
  double LoanAccount[kYears], LoanBalance[kYears];

  // Projection arrays the input decode clears.
  double PlannedPremium[kYears], LumpSumDeposit[kYears], PolicyACB[kYears];
};

// ---- Global-heap blocks (zero-filled, movable, locked for their life)
void* AllocBlock(size_t bytes, HGLOBAL* handle);
void FreeBlock(HGLOBAL handle);

// A dump of the store to DumpPath and the extension (".SRF", ".SRX") when that path lies inside the data folder
// or a folder the host granted for writing; otherwise the error entry kErrorFileRefused with a = refusal.
void WriteDump(const UlContext& cx, HDIDU store, const char* extension, int refusal);
// A zero-filled record block; its handle is kept by the global heap (GlobalHandle).
template <class T> T* NewRecord() {
  HGLOBAL h = nullptr;
  return static_cast<T*>(AllocBlock(sizeof(T), &h));
}
template <class T> void FreeRecord(T*& record) {
  if (record) FreeBlock(GlobalHandle(record));
  record = nullptr;
}

// ---- Engine rounding
// Inline: the month loop rounds several times per fund and month. The same value as
// floor((x + 0.005 + 0.00000001) x 100) / 100: the floor's argument is never -0, where Floor alone differs.
inline double Round2(double x) { return round2(x); }  // to the cent
inline double Round5(double x) { return std::floor((x + 0.000005 + 0.00000001) * 100000) / 100000; }  // to five decimals

// ---- Input (EngineInput.cpp, RiderInput.cpp)
// Steps 1 to 5 of a calculation: the engine's bank, an input file named by the case, the store, head-office mode
// and the decoded input.
void BeginCalculation(UlContext& cx, HDIDU store);
void ReadDiduInput(UlContext& cx, HDIDU store);
void InputPolicyAndCoverages(UlContext& cx, HDIDU store, INT& primaryPerson);
PersonKeys LookUpPerson(HDIDU store, const UlContext& cx, INT person, INT wantSex, INT wantSmoker);
void ReadRidersAndBenefits(UlContext& cx, HDIDU store);
void AddCprCepRider(INT subKind, INT age, double amount, INT smokerKey, INT sexKey, INT maxExpiryAge, UlContext& cx,
                    INT slot);
void AddTermRider(HDIDU store, HSCINSTANCE instance, INT subKind, INT primaryPerson, UlContext& cx);
void FreeCalcInput(UlContext& cx);

// ---- Rates (CoverageRates.cpp)
void OpenRateFiles(UlContext& cx);
// The rate file; null when it did not open.
inline HRATEFILE RateFileOf(const UlContext& cx, RateFileIndex file) {
  return cx.RateFiles ? cx.RateFiles->Handle(file) : nullptr;
}
void CloseRateFiles(UlContext& cx);
// A rate file whose size or modification time changed since it was opened is opened again and its decoded
// reads dropped (at the start of each calculation).
void RefreshRateFiles(UlContext& cx);
// count rates of one cell of a rate file, decoded once per engine: RATEIO_Read_Table's answer.
INT ReadRateCell(UlContext& cx, RateFileIndex file, LPCSTR table, INT age, INT sex, INT risk, INT group1,
                 INT group2, INT group3, INT count, double* out);
void LoadCoverageRates(UlContext& cx);
void ReadTermAndCprEtp(double year, UlContext& cx);
INT AmountBand(double amount);

// ---- Fund accounts (FundAccounts.cpp)
void SetUpFundAccounts(UlContext& cx);
void BuildAccountRates(UlContext& cx, INT slot);
void UpdateFundTotals(INT year, UlContext& cx);
void DepositToFunds(UlContext& cx, INT year, double amount);
void WithdrawFromFunds(UlContext& cx, INT year, BYTE fromSource, double amount);
void FreeFundSlots(UlContext& cx);

}  // namespace NUL
