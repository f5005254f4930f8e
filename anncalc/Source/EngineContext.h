// The annuity engine's calculation context: all state of one loaded engine, from CALCENG_INITIALIZE to
// CALCENG_DEINITIALIZE. It holds the product data, the case record that the input readers fill (the header,
// rates, options, the contracts' grouping and order, the current contract, its lives and extras) and the result
// bookkeeping of the running calculation. Every plain member starts at zero.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CANData.h"
#include "ColumnBlocks.h"
#include "Didu.h"
#include "ModChain.h"
#include "PmVec.h"
#include "Scrub.h"
#include "win32.h"

struct TrialBlock;

namespace NAN {

constexpr int kMaxContracts = 149;      // per-contract tables are indexed 1 ... 149
constexpr int kContractRows = kMaxContracts + 1;
constexpr int kMaxGroups = 5;           // result groups 1 ... 5
constexpr int kPremiumSlots = 5;
constexpr int kTextBytes = 256;         // texts of at most 255 characters and their zero
constexpr int kDumpPathChars = 251;     // a dump path with its 4-character extension fits 256 bytes
constexpr int kAgeLimit = 111;
constexpr int kResultVectorCount = 28;  // the year vectors of a result set
constexpr int kBoundVectorCount = 156;  // the result-vector table of a trial
constexpr int kShortTermYears = 30;
constexpr int kCpiYears = 11;

// Error-list codes of the input.
constexpr int kErrorNoPerson = 2101;
constexpr int kErrorPaymentMode = 2103;
constexpr int kErrorNoFirstLife = 2109;       // a single-life contract
constexpr int kErrorNoFirstJointLife = 2110;  // kind 8
constexpr int kErrorNoSecondLife = 2111;      // kind 8
constexpr int kErrorNoTermCertainLife = 2112;  // kind 3
constexpr int kErrorNoLumpSumLife = 2113;     // kinds 5, 6, 9
constexpr int kErrorTooManyContracts = 2120;  // more than the case record holds: nothing is calculated

struct CaseHeader {
  LONG calculationDate;
  char inputOverride[kTextBytes];
  INT taxProvince;
  INT registeredFunds;
  INT prescribed;
};

// Subclass 258, and the contract table number of the solve instance.
struct CaseRates {
  double policyFees[5];          // 152 ... 156
  double specialCharge;          // 157
  double preVestingCharge;       // 159
  double vestingCharge;          // 160
  double lumpSumCharge;          // 161
  double commissionRates[5];     // 162 ... 166
  double commissionYears[4];     // 167 ... 170
  double overrideRates[3];       // 171, 172, 516
  double overrideYears[2];       // 173, 517
  double interestRates[4];       // 174 ... 177
  double interestYears[3];       // 178 ... 180, whole numbers
  double deathBenefitRate;       // 181
  INT mortalityTable;            // 182
  double shortTermRates[kShortTermYears + 1];  // 248, term years 1 ... 30
  double partialCpi[kCpiYears + 1];            // 303, years 1 ... 10 and over 10
  double fullCpi[kCpiYears + 1];               // 304
  double lifeCashRefundRate;     // 335
  double rate370;
  double headOfficeCommission;   // 382
  double rate388;
  double headOfficeOverride;     // 409
  double expenseMargin;          // 463
  double ltcTableRate;           // 510
  double ltcFirstYears;          // 511
  uint8_t commutedValue;         // 513 non-zero: MTV
  double contractTable;          // the solve instance's table number (9.0 without one)
  double contractTableCopy;
};

// Subclass 256.
struct CaseOptions {
  INT dumpInput;
  INT dumpResults;
  char dumpPath[kTextBytes];
  INT bridge;
  LONG bridgeStart;
  INT bridgeYear, bridgeMonth, bridgeDay;
  double bridgeAmount;
  INT integrationAges[3];
  double integrationAmounts[3];
  INT structured;
  INT productType10;
  INT sourceOfFunds;
  double reportableGain;
  double casePremium;
  INT noCasePremium;
  INT flag120;
  INT headOffice;
  INT registeredPlanKind;
  uint8_t net;
  double taxRate;
  uint8_t writeTaxFile;
  uint8_t allTaxationYears;
  double jointInputs[4];
  double jointDivisor;
  double jointPremium;
  double firstRunValues[4];
  double commissionRates[4];
  double annuityAmounts[4];
};

// What the input reader decides for the loop: groups and the order of calculation.
struct CaseContracts {
  INT contractCount;
  INT groupCount;
  INT firstPremiumContract;  // 0: none
  INT noPremiumContract;
  int16_t amountMarkerKind;  // 1, 2 or 3
  int16_t premiumListCount;
  int16_t premiumList[kMaxContracts];
  double kind[kContractRows];   // by contract
  double group[kContractRows];  // by contract
  double order[kContractRows];  // by place: the contract calculated at place 1, 2 ...
  INT groupLeader[kMaxGroups + 1];
  INT groupLeaderIsFirstPremium[kMaxGroups + 1];
  uint8_t lumpSumsOnly;
  INT multiContractPremium;  // set by the loop's multi-premium state
  // What the grouping keeps of each contract (subclass 257).
  INT termYears[kContractRows];
  INT installmentRefund[kContractRows];
  INT lifeCashRefund[kContractRows];
  INT guaranteeDG[kContractRows];
  INT guaranteeYears[kContractRows];
  INT guaranteeMonthsOf[kContractRows];
  INT paymentMode[kContractRows];
  INT paymentMonthCount[3];  // the current contract's, and of its life 1 and life 2
};

// The contract being calculated.
struct CurrentContract {
  INT kind;
  INT paymentMode;
  INT paymentsPerYear;
  uint8_t paymentMonths[13];  // months 1 ... 12
  LONG commencement;
  INT commencementYear, commencementMonth, commencementDay;
  LONG premiumDate;
  INT premiumYear, premiumMonth, premiumDay;
  LONG lumpSumPayoutDate;
  INT lifeContingentLumpSum;
  INT premiumGiven;  // 1: the premium is given and the income solved
  double premium;
  double unisexPremium;
  double income;
  double lumpSumAmount;
  double firstPremium;
  INT guaranteeYears;
  INT guaranteeMonths;
  double guaranteeMonthsBy[kContractRows];
};

struct Life {
  INT age;  // last birthday, at the calculation date
  INT sexCode;
  INT secondPersonCode;
  char name[kTextBytes];
  LONG birthDate;
  INT birthYear, birthMonth, birthDay;
  INT ratingKind;  // 0 none, 1 rated date of birth, 2 rating by years
  INT ratedYear, ratedMonth, ratedDay;  // the alternative birth date of a rated life (rating kinds 1 and 2)
  double ratingYears;
  INT ratingCode;
  INT rateUp;
};

// Subclass 257 of the current contract.
struct ContractExtras {
  LONG premiumDates[kPremiumSlots];
  double premiumAmounts[kPremiumSlots];
  double unisexPortions[kPremiumSlots];
  double premiumTables[kPremiumSlots];
  double baseTableRate;  // percent
  INT indexationKind;
  INT indexationStart;
  INT reductionForm;
  INT reductionKind;
  LONG firstIncrease;
  INT firstIncreaseYear, firstIncreaseMonth, firstIncreaseDay;
  double increaseRate;      // fraction
  double reductionOnDeath;  // fraction
  double annuityCharge;
  INT termYears;
  INT termMonths;
  uint8_t compoundIndexation;
  uint8_t installmentRefund;
  uint8_t lifeCashRefund;
  INT guaranteeBounds[2];
  double incomeUnisexPortion;
  uint8_t variable;
  double variablePortion;
  double assumedInterest;
  LONG variableDates[2];
  double returns[10][10];
  uint8_t guaranteeDG;
  uint8_t childInheritance;
  double fixedIncome;
};

// The mortality basis of one life: tables placed by age (place k = age k, place 0 unused).
constexpr int kTablePlaces = 122;
struct LifeBasis {
  double baseSurvivors[kTablePlaces];
  double scale1[kTablePlaces];
  double scale2[kTablePlaces];
  INT referenceYear;
};

// What the rate selection and the case rates leave for the valuation.
struct CaseRateSet {
  INT tableLength;                // values of the prime life's mortality table
  double modification[kTablePlaces];  // the modification vector of the life being built, by year
  INT modificationCount;
  double productAnnuityCharge;    // first + second / 12 of the source's annuity charge
  double returnRates[2];          // the ziruruvited return rates chosen by the assumed interest
  INT bandIndex;                  // the contract whose group band applies (0 ... 3)
  double r[4];                    // interest steps
  double L[3];                    // step lengths in years
  double interestBaseRate;        // percent, the rate of interest table 1
  double inflationFactor;
  // Working copies of the case rates.
  double specialCharge;
  double premiumFee;
  double preVestingCharge;
  double vestingCharge;
  double lumpSumCharge;
  double annuityCharge;
  double deathBenefitRate;
  double expenseMargin;
};

// The band presets written before every solve.
struct BandPresets {
  double commissionRates[7];
  double commissionWidths[7];
  double overrideRates[3];
  double overrideWidths[3];
  double firstPremiumAmount;
};

// What one stage run leaves: the contract's interest, the present values and the solve, the commission bands and
// the state of the guarantee search. Per-contract values are set again by every stage run.
struct ContractValuation {
  // Interest of the contract.
  double r[4];             // step rates, r1 by the contract's rate choice
  double L[3];             // step lengths, L1 by the rate choice
  double stepTotals[3];    // (1 + r1)^L1, then times (1 + r2)^L2, then times (1 + r3)^L3
  double pricingRates[4];  // the pricing rates of the steps
  double plainRates[4];    // the plain rates of the pricing discount
  double baseRate;         // the short-term or base part of r1 alone
  INT termMonths;          // T
  INT termYears;
  uint8_t shortTerm;
  INT tableNumber;         // of 100 x r1
  INT shortTermTableNumber;
  INT longTermTableNumber;
  double jointRateOverride;  // -1.0: none
  double yearEndFraction;
  double firstPaymentDays;  // d, corrected for leap days
  INT firstIncreaseMonth;   // S
  INT rateKind[kMaxGroups + 1];  // by group: 1, 2 or 3
  // Present values at the premium date.
  INT integrationMonths[3];
  double a, A_add, V_pre, V_ves, K, delta, epsilon, epsilon_j;
  double integration[3];   // L1 ... L3
  double B;
  double firstBridgeValue;
  uint8_t bridgeValued;
  double a1, a2, a12, a_r1, a_r2;
  double lumpSumChargeValue;
  double a_2;               // the lump sum's discount at its payment
  // Solve.
  double X;                 // life cash refund death benefit
  double S, Z;              // joint survival weight of the integration amounts
  double partPremium;       // P' of the income solve, the solved premium of the premium solve
  double income;            // rounded
  double premium;           // rounded
  double netPremium;
  double commission;
  double grossedUpPremium, deathBenefitPremium;
  double premiumAccumulator[4];  // guaranteed, guaranteed unisex, variable, variable unisex
  double columnCarriedPremium;   // the solved premiums of the column, for its purchase amount
  double incomeAccumulator[4];
  double expectedTerm;
  double taxCheck;
  double multiPremiumRateFactor;  // -1.0: compute again
  double multiPremiumTotal;
  // Commission bands: factors (rates while rebasing) and widths.
  double f[7];
  double W[7];
  double savedW[7];
  // Guarantee search of the installment refund.
  uint8_t searchStop;
  uint8_t searchHasTrial;
  INT searchStep;
  double searchG1, searchV1;
  // Premium split tables by part (guaranteed, variable), column 1 ... 5 and slot 1 ... 10, and the shares.
  INT splitSlot;
  double premiumTable[2][6][11];
  double primeShare[2][6][11];  // by part, as the premium table
  double jointShare[2][6][11];
};

constexpr int kTaxRows = 105;  // yearly result rows

constexpr int kLumpSumSlots = 20;   // filing slots of a group's lump-sum contracts
constexpr int kIncomeSlots = 10;    // and of its periodic contracts
constexpr int kSlotTables = 31;     // interest table numbers filed for the slots of a structured settlement
constexpr INT kNoReportTable = 999;

// What the result accumulation files for one result group: per slot, and the group's totals and report values.
struct GroupFiling {
  // Lump-sum contracts, slots 1 ... 20.
  double lumpSumPer1000[kLumpSumSlots + 1];
  double lumpSumRate[kLumpSumSlots + 1];
  double lumpSumTax[kLumpSumSlots + 1];
  // Periodic contracts, slots 1 ... 10.
  double costOfIncome[kIncomeSlots + 1];  // per 100 of income
  double rate[kIncomeSlots + 1];
  double guaranteeYears[kIncomeSlots + 1];
  double guaranteeMonths[kIncomeSlots + 1];
  double guaranteeEnd[kIncomeSlots + 1];     // the day after the last guaranteed payment
  double lastGuaranteed[kIncomeSlots + 1];   // the last guaranteed payment date
  double tax[kIncomeSlots + 1];
  double indexedRate[kIncomeSlots + 1];      // x 100, indexation kinds 3 and 4
  double firstIncrease[kIncomeSlots + 1];    // first increase month
  // Group totals.
  double lumpSumPremium;
  double periodicPremium;
  double income;
  double contractRate;
  INT firstIncreaseMonth;
  uint8_t increaseFiled;
  // Interest table numbers: the first one met and whether a later contract had another.
  INT firstTable;  // 32767: none
  uint8_t firstTableChanged;
  INT contractTable;
  uint8_t contractTableSet, contractTableChanged;
  // Report values: the long-term and the first short-term table number (999: none), with their changed marks.
  INT reportTables[2];
  uint8_t reportChanged[2];
  // The deferral of the first column's contracts in months and its interest rate x 100.
  double deferral;
  double deferralRate;
};

constexpr int kIllustrationYears = 100;
constexpr int kIllustrationRows = 25;

// The variable income under four return rates: the yearly totals of each scenario from the commencement year,
// and the report rows taken from them.
struct VariableIllustration {
  INT years;  // N
  double scenarios[4][kIllustrationYears];
  INT calendarYears[kIllustrationYears];
  double history[kIllustrationYears];  // the variable income under the return history
  INT rowCount;
  double rowYear[kIllustrationRows];
  double rowCalendarYear[kIllustrationRows];
  double rowAmounts[4][kIllustrationRows];
};

// What the result accumulation files for the case: the first solve's factors and the sums of every solve.
struct CaseSummary {
  uint8_t firstKept;
  double firstAnnuityFactor, firstDeathBenefitFactor;
  double annuityFactor, deathBenefitFactor;
  double grossedUp, deathBenefitPart, incomeFactor;  // sums over the guaranteed solves
  double integration, bridge;                        // filed integration values and bridge value
  double unisexGrossedUp, unisexDeathBenefitPart, unisexIncomeFactor;
  double tax[5];  // rounded: the first four tax years of the first taxed contract, then a lump sum's
  uint8_t taxKept, lumpSumTaxKept;
  double preVesting, vesting, annuityChargeValue;  // of the case's first premium contract
  double lumpSumAmount, lumpSumPremium, lumpSumChargeValue;
  double deferredValue;  // the deferral death benefit's premium part
  // The variable portion: factors and income x annuity factor, main part then unisex part.
  double variableAnnuityFactor[2], variableDeathBenefitFactor[2], variableIncomeFactor[2];
  double variableGrossedUp, variableDeathBenefitPart;
  // Variable contracts' totals.
  double variableIncome, guaranteedIncome, variablePremium, guaranteedPremium, trailer;
  double unisexPartPremium;  // the unisex part's guaranteed and variable premium
  uint8_t variableContract;
  double partPremiums[4];  // the contract's: guaranteed, guaranteed unisex, variable, variable unisex
  // The largest term of a term-certain contract in years and its rate spread over the base rate (x 100).
  INT largestTermYears;
  double termSpread;
  // The final interest rate of the case and its long-term-care parts.
  double finalRate, ltcRate, ltcYears;
  double secondPortionAdjustment, indexedRateAdjustment;
  // The multi-premium contract's premium table numbers.
  double premiumTables[kPremiumSlots];
};

// The case loop's work state of one pass: what it solved per group and column, the charges it saves at the first
// contract and restores for later columns, and the positions under which results are filed.
struct LoopState {
  double groupResult[kMaxGroups + 1];   // groups 1 ... 5: the solved premium or income, -1.0 no solution
  double columnResult[kMaxGroups];      // quotation columns 1 ... 4
  double columnRate[kMaxGroups];        // the contract rate of each column
  double purchaseAmount[kMaxGroups];    // the column's annuity purchase amount
  double purchaseRounded;               // the rounded purchase amounts of the columns so far
  INT passes;                           // case runs in this trial
  INT passColumns;                      // columns run by the last pass
  INT columnOf;                         // the column being run
  INT position;                         // the contract position in the calculation order
  INT group;                            // the current group (1 ... 5)
  INT previousGroup;
  INT slot;                             // the filing slot of a periodic contract within its group
  INT lumpSlot;                         // and of a lump-sum contract
  uint8_t slotFiled;                    // a periodic contract of the group has taken a slot
  INT lumpNumber[kContractRows];        // running numbers within a group: kinds 5, 6, 9
  INT plainNumber[kContractRows];       // and the others
  INT joint;
  INT deferredContracts;
  double largestDeferral;
  double carriedAmount;                 // keyword 128, less each contract's premium
  double firstPremium;
  // Saved at the first contract position, restored for later columns.
  double savedPremiumFee, savedSpecialCharge, savedPreVesting, savedVesting, savedAnnuityCharge;
  double savedIntegration[3];
  double savedBridge;
  double savedBandRates[7];
  double savedBandWidths[7];
  uint8_t chargesSaved;
  uint8_t longTermRate;                 // every contract of the column runs past the short-term limit
  double contractResult;                // the solved amount of the contract just run
  double yearTotals[kCalendarYears];    // the case's payments by calendar year
  double prescribedTaxable;             // Q of the last prescribed contract
  // Tax rows of the column: by year from the column's first tax year, taxable and positive taxable amounts.
  INT firstTaxYear;                     // calendar year of row 0; 0 when no row was built
  double taxable[kTaxRows];
  double positiveTaxable[kTaxRows];
  // Filed by column, for the results writer and the tax file.
  double columnTaxable[kMaxGroups][kTaxRows];
  double columnPositiveTaxable[kMaxGroups][kTaxRows];
  INT yearNumbers[kTaxRows];
  INT shiftedPasses;
  INT schedules;                        // contracts whose schedule was built in the pass
  // A structured settlement's fees by contract: the case fees go to the contracts carrying its premium dates.
  double contractFee[kContractRows];
  double contractSpecialCharge[kContractRows];
  uint8_t feeCarrier[kContractRows];
  // Filings of the result accumulation.
  GroupFiling groups[kMaxGroups + 1];   // groups 1 ... 5
  CaseSummary summary;
  double slotTables[kSlotTables];       // structured settlement: the slots' interest table numbers
  INT slotTableCount;
  VariableIllustration variable;
  double contractTaxRows[4];            // the contract just scheduled: its first four taxable amounts
  INT contractTaxCount;
};

struct CANCalcContext {
  // ---- Frame
  std::unique_ptr<CANData> data;
  INT shortTermLimit;
  DWORD moduleFlags;
  INT fifthValue;
  INT sixthValue;
  HDIDU store;  // borrowed for one calculation
  HSCRUB scrub;
  ModChain* chain;
  INT productCode;
  std::unique_ptr<PmVec> renderCache;
  char dataFolder[kTextBytes];  // with its closing separator; empty when not configured

  // ---- Result bookkeeping
  INT ageLimit;
  INT yearsToAgeLimit;
  INT youngestAge;
  INT oldestAge;
  INT resultsPresent;
  HSCINSTANCE currentResult;
  HSCINSTANCE caseResult;
  INT allocatedResultLength;
  INT resultSetCount;
  INT firstPass;
  INT resultPassWord;
  HGLOBAL resultTable;
  HVector* boundVectors;  // the locked result-vector table of the running trial
  TrialBlock* trialBlock;

  // ---- Case record
  CaseHeader header;
  CaseRates rates;
  CaseOptions options;
  CaseContracts contracts;
  CurrentContract contract;
  Life lives[2];
  INT currentContractNumber;  // the loop's contract (1 ... count)
  INT currentColumn;          // the loop's quotation column (1 ... 4)
  double carriedPremium;      // the loop's premium carried into the first-premium contract
  ContractExtras extras;
  INT groupBands[4];
  uint8_t bandsGiven;
  INT taxYearCount;
  BandPresets presets;  // the commission and override bands; the case rates fill them per contract
  LifeBasis basis[2];
  CaseRateSet caseRates;
  ContractValuation val;
  std::unique_ptr<LifeColumns> lifeColumns[2];  // the life-1 and life-2 blocks
  std::unique_ptr<CombinedColumns> combined;    // the combined block
  std::unique_ptr<ScheduleColumns> schedule;    // the payment schedule of the contract
  INT inputRefused;  // the case cannot be held: no trial runs
  uint8_t taxFileBoxShown;  // the tax file's failure box, once per calculation
  LoopState loop;
};

// The rates folder: key Rates of the main INI file, at most 253 characters, without one trailing backslash.
std::string ConfiguredRatesFolder();

}  // namespace NAN
