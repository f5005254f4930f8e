// The life engine's state: one per module handle, made by CALCENG_INITIALIZE and freed by CALCENG_DEINITIALIZE.
// Everything a calculation and its trials use lives here or in the four work blocks it owns.
#pragma once

#include <cstdint>

#include "Didu.h"
#include "EngineMessages.h"
#include "ModChain.h"
#include "ModRates.h"
#include "Scrub.h"
#include "TaxLayers.h"
#include "calchub/calchub.h"
#include "liferates/LFData.h"

class PmVec;

namespace NLC {

using pln::RateReader;
struct ProjectionWork;

constexpr int kYears = 103;  // by-year arrays: policy years 0 to 102
constexpr int kRatingYears = 100;
constexpr int kMaxInsureds = 5;
constexpr int kMaxChildren = 4;
constexpr int kMaxOtherLives = 4;
constexpr int kMaxWaivers = 5;
constexpr int kBaseRiders = 15;
constexpr int kOtherRiders = 12;
constexpr int kBaseCIRiders = 50;
constexpr int kOtherCIRiders = 40;
constexpr int kMaxChildCI = 20;
constexpr int kMaxMultiChildCI = 20;
constexpr int kPathChars = 260;
constexpr double kNoValue = -1e32;
constexpr uint32_t kHosted = 0x80000000u;

typedef double YearArray[kYears];

// ---- Coverage records (zero-filled when made)

struct BenefitRecord {  // ADB or GIB of an insured, or of another life
  int active;
  int age, sex, smoker;
  int yearsCover, yearsPremium;
  int otherIndex;  // position among the other adults (other-life records)
  double face;
  double rating;
  double rate;      // ADB: one rate
  YearArray rates;  // GIB: rates by year
};

struct WaiverRecord {  // an OWP slot
  int used;
  int form;  // 3 waiver of premium, 7 waiver on death and disability
  char name[256];
  int age, sex;                         // the insured's issue age and sex code
  int holderAge, holderSex, holderSmoker;
  int person;
  int years;
  double rating;
  YearArray faces;
  YearArray rates;
};

struct ChildRiderRecord {
  int flags;
  int age, smoker, sex;
  int yearsCover;
  int coverage;  // tax-layer coverage
  double face;
  double spare;
  YearArray commission, premium, etp, mtar, ncpi;
};

struct ChildCIRecord {  // kinds 29 and 30
  int kind;
  int flags;
  int age, yearsCover, yearsToExpiry;
  int person, sex, smoker, isInsured;
  int coverage;
  double face;
  double multiRate;
  YearArray surrenderFactors, commission, ropCommission, premium, rop;
};

struct RiderRecord {  // kind 18: term riders and the survivor benefit, and their variant records (64, 128)
  int kind;
  int person, sex, smoker;
  int age;  // issue age (the pair's joint age for variant records)
  int option;
  int jointMark, variantMark;
  int yearsCover, yearsPremium;
  int coverage;
  double face;
  double flatExtra;
  double tableFactor;
  double jointFactor;
  YearArray tempExtras, secondTempExtras;
  YearArray commission, premium, etp, mtar, ncpi;
};

struct CIRiderRecord {  // kind 28
  int flags;        // benefit flags
  int returnFlags;  // the bits 1024 and 16384
  int age, sex, smoker;
  int option1, option2;
  int yearsCover, yearsPremium;
  int coverage;
  int person;
  int onBase;
  double face;
  double flatExtra;    // 0 to 999
  double tableFactor;  // keyword 229 / 100
  double jointFactor;
  YearArray tempExtras, secondTempExtras;
  YearArray premium, etp, commission, ropCommission, rop, surrenderFactors;
};

struct JointLife {
  char name[256];
  int age, sex, smoker, classCode, ageAddition, person;
  double flatExtra, percentRating;
  YearArray tempExtras;
};

struct PairLife {
  int present;
  int option1, option2;
  int flags;
  int age, sex, further, smoker;
};

// ---- Work blocks

struct CommissionBlock {
  YearArray baseCommission;
  double value372;
};

// The trial block (the CAF record of the projection).
struct TrialWork {
  int targetKind, solveType;
  int runFlag, runFirst, runLast;
  double firstPremium;
  double solvePercent;
  YearArray yearPercents;
  int secondFlag;
  double closingValue;
  int planWithdrawals;
  int withdrawalsPresent;
  double pvFutureDraws;
  int depositKind;  // 1 to 3
  int firstWithdrawalYear;
  int lastWithdrawalYear;
  int cafExhausted;
  YearArray interest;
  YearArray drawnFromCAF;
  YearArray cleared1, cleared2, cleared3;
};

struct ExemptBlock {
  int exemptFlag, exemptFailed;
  int layersStarted;
  YearArray accumulated;
};

struct RateBlock {
  YearArray basePremium, secondPremium;
  YearArray cashValue, reducedPaidUp, mtar, etp;
  YearArray rop, ropSurrender, rop2, ropSurrender2;
  YearArray ropCommission;  // the base plan's return-of-premium commission rates
  YearArray ncpi;
  double ciScenario[kYears];
  double jointFactor;
  char etpTable[40];
  YearArray accumulating[4];
};

struct EngineState {
  // The leading fields, in the order of the start-up.
  uint32_t hostFlags;
  int32_t fifthValue;
  int32_t language;  // the sixth initialise value: the language code (0, 1 or 2 English; other codes French)
  NLF::CLFData* productData;
  HDIDU didu;
  HSCRUB scrub;
  ModChain* chain;
  HZTERR messages;
  int32_t productCode;
  int32_t scenario;
  char rateFolder[kPathChars];  // with its closing separator, or empty
  char dumpPath[kPathChars];
  char keywordFile[kPathChars];
  char ratesPath[kPathChars];  // the Rates folder of VOSK.INI with its closing separator: the rate files' folder
  char dataPath[kPathChars];   // the data folder: the only folder of "DIDU=" files and dumps
  PmVec* vectorCache;
  int32_t diduDump;
  int32_t standalone;
  int32_t freePass;
  int32_t resultsBuilt;
  int32_t solvePass;
  int32_t scenarioOne;
  int32_t lapse, lapseSeen;
  int currentYear;
  int yearCount;
  int paymentsPerYear;
  int maturityAge;
  int lastTrialYear;
  int lapseYear;
  int32_t offsetStartYear, lastDepositYear;
  double minFace, maxFace, help202;
  int32_t helpInt168, helpInt167;
  double rawFirstFace;
  YearArray face, levelFace, premiumIndicator, grossDeposit, annualPremium, projectedValue;
  YearArray yearArray1, yearArray2;
  int32_t startDate, trialEndDate;
  CommissionBlock* commissionBlock;
  TrialWork* trialBlock;
  ExemptBlock* exemptBlock;
  RateBlock* rateBlock;
  ProjectionWork* work;  // the trial projection's by-year values
  HTAXLAYERS lawc;
  const RateReader* rates;
  pln::EngineRateFiles* rateFiles;  // opened at the first read, closed with the engine
  char* lastMessage;

  // ---- The proposal (full calculation)
  char dumpBase[kPathChars];
  int writeInputDump, writeResultDump;
  int basisCode;
  int returnFlags, ciOption;
  double premiumFactor, feeFactor, commissionRate;
  int commissionOverride;
  double yearTwoValue;
  int productInt1078, productIntBasis;
  int paymentModeCode;
  double modalFactor, loadFactor, loadComplement, policyFee, furtherPercent;
  // Codes 5 to 7: the large-face fee, the small-face fee and the face band limit from which the large-face fee
  // applies.
  double productReals[3];
  int feeWaived;  // the proposal waives the policy fee
  int furtherInt, payUpAge, premiumYears, payUpAgeCopy, premiumYearsCopy;
  int solveRequested, premiumOption, leadingPremiumYears;
  int noLapse;
  int productInts[10];
  double jointRiderAmount;
  double trialJointAmount;
  int payYears;  // premium years set by the pay-years search (0: the product's)

  // ---- Insured lives
  int insuredCount, otherAdultCount, childCount;
  int insureds[kMaxInsureds];
  int otherAdults[kMaxInsureds * 4];
  int children[kMaxInsureds * 4];
  int baseInsured;
  int issueAge, actualAge, ratedAge, sex, smoker, classCode, ageAddition;
  int youngestAge;
  int joint;
  int firstToDie;
  int jointAge;  // kept apart for codes 8, 9, 17 and 18 to 25
  int hasRating, hasSecondRating;
  int specialTerms;
  char baseName[256];
  double flatExtra, percentRating;
  double tempExtras[kRatingYears + 1], secondTempExtras[kRatingYears + 1];
  HEQA eqa;
  int baseCoverage;
  int ncpiSwitch, value747, value812;
  JointLife jointLives[kMaxInsureds];
  int jointLifeCount;

  // ---- Coverage tables
  BenefitRecord adb[kMaxInsureds], gib[kMaxInsureds];
  BenefitRecord otherAdb[kMaxOtherLives], otherGib[kMaxOtherLives];
  int otherAdbCount, otherGibCount;
  int adbRejected, gibRejected;
  WaiverRecord waivers[kMaxWaivers];
  int hasWaiver;
  ChildRiderRecord childRiders[kMaxChildren + 1];  // index 1 to 4
  int childRiderCount;
  int cprFlag, ceprFlag;
  ChildCIRecord* childCI[kMaxChildCI];
  int childCICount;
  ChildCIRecord* multiChildCI[kMaxMultiChildCI];
  int multiChildCICount;
  RiderRecord* baseRiders[kBaseRiders];
  RiderRecord* baseVariants[kBaseRiders];
  int baseRiderCount;
  RiderRecord* otherRiders[kOtherRiders];
  RiderRecord* otherVariants[kOtherRiders];
  int otherRiderCount;
  RiderRecord* jointRider;
  int kind4Taken, kind5Taken;
  CIRiderRecord* baseCI[kBaseCIRiders];
  int baseCICount;
  CIRiderRecord* otherCI[kOtherCIRiders];
  int otherCICount;
  int ciPairCount;
  PairLife ciPair[2];
  PairLife ciPrincipal;
  int riderPairCount;
  PairLife riderPair[2];
  PairLife riderPrincipal;
  int riderPairAge;
};

// Errors the engine adds besides the input checks: a pay-years search without a workable premium period, a
// coverage beyond the capacity of its table.
constexpr int kErrorNoPayPeriod = 2149;
constexpr int kErrorTableFull = 2150;
// A 20-year term rider (kind 1) whose life is below its minimum age; 2238 is the invalid critical-illness rider's.
constexpr int kErrorKind1BelowAge = 2240;

void AddError(EngineState& s, int number, double a = kNoValue, double b = kNoValue, int years = 0);
// The instance at a position of a subclass; null when there is none (no box).
HSCINSTANCE Instance(HDIDU store, int sc, int position);
double GetReal(HSCINSTANCE instance, int kw);
int HelpInt(EngineState& s, int number);
double HelpReal(EngineState& s, int number);

}  // namespace NLC
