// The universal-life engine's input record: every subclass and keyword number that ulcalc reads from (or writes
// back into) the DIDU store of a calculation, one line per field. The universal-life adaptor fills the record
// with these numbers; the keyword banks RAREVED.KWF (subclasses 1 to 12) and DIVARAV.KWF (256 to 259) define them.
// Types: b bool, i integer, r real, s text, d date, v vector (year y read at period y - 1 from the policy date).
//
// Where the adaptor's own numbering of a field differs, the line says which number the engine reads ("chosen").
#pragma once

namespace NUL::kw {

// ---- Subclasses
constexpr int kLifeSC = 1;           // one instance per participant; user id = its position from 1
constexpr int kCoverageSC = 2;       // one instance per rider or benefit
constexpr int kCaseSC = 4;           // the base plan (instance 1)
constexpr int kResultSC = 5;         // one instance per result set, made by the engine
constexpr int kResultSetSC = 7;      // the solve instances (interest scenarios)
constexpr int kProposalSC = 256;     // the proposal record (instance 1)
constexpr int kFundsSC = 257;        // fund settings; the trial of result set n reads instance n (or the last)
constexpr int kSummarySC = 258;      // the summary instance
constexpr int kOtherCoverageSC = 259;  // coverages 2, 3 ... of a multiple-life policy

// ---- Case (subclass 4, instance 1)
constexpr int kPremiumRule = 101;    // i: 3 = the premium is solved; the engine writes 1 into it otherwise
constexpr int kCaseDeathBenefit = 113;  // v: face by year; code 10 at the trial date adds 2.00 to the face
constexpr int kPremiumMode = 175;    // i: 1, 2 annual; 3, 4 semi-annual; 5, 6 quarterly; 7, 8 monthly; other annual
constexpr int kPolicyDate = 180;     // d: the policy date, base date of every vector read
constexpr int kMaturityDate = 181;   // d: the end of the projection
constexpr int kProductText = 250;    // s: at most 251 characters; "DIDU=" + path: read the input from that file

// ---- Life (subclass 1)
constexpr int kBirthDate = 115;      // d
constexpr int kLifeFlatExtra = 134;  // r: permanent flat extra per 1000 (insureds)
constexpr int kRole = 187;           // i: 101 insured, 102 owner, 103 payor; others are neither
constexpr int kSexCode = 188;        // i: 1 = sex key 2 (female), else sex key 1 (male)
constexpr int kRiskClass = 191;      // i: class key 1-5
constexpr int kSmokingStatus = 219;  // i: 1 = smoker key 2 (non-smoker), else smoker key 1 (smoker)
constexpr int kLifeTemporaryExtra = 220;  // v: temporary flat extra per 1000 by year
constexpr int kLifeName = 249;       // s: at most 255 characters are kept
constexpr int kTaxResidence = 307;   // i: not read by the engine (chosen: the adaptor's life 181 is the case's 181,
                                     // and 291 is the annuity contract's kind)

// ---- Coverage (subclass 2)
constexpr int kCoverageClass = 223;  // i: 11 for the kinds that need an insured person
constexpr int kCoveredLife = 224;    // i: the life's position (= its user id)
constexpr int kCoverageKind = 225;   // i: 1, 3, 12, 18, 20, 28; the engine writes 0 into a record it drops
constexpr int kCoverageEnd = 227;    // d: years = whole years from the policy date
constexpr int kCoverageRiskClass = 228;  // i: the term rider's class key
constexpr int kCoverageRatings = 230;    // v: yearly rating (term) or its credit/refund (critical illness)
constexpr int kCoverageAmount = 231;     // r
constexpr int kCoverageRating = 241;     // r: percentage (waivers, accidental death) or permanent flat extra
constexpr int kCoverageTemporaryExtra = 247;  // v: temporary flat extra, or premium refund (critical illness)
constexpr int kCoverageVariant = 258;    // i: sub-kind, or the critical-illness option bits

// ---- Other coverage (subclass 259; user id = the covered life's)
constexpr int kOtherFace = 539;          // v: face by year (more than one value: year 1 the face, then changes)
constexpr int kOtherRateKind = 540;      // i: 1-3, other 2
constexpr int kOtherSwitch = 541;        // b: the rate kind switches at kOtherSwitchYear
constexpr int kOtherSwitchYear = 542;    // i
constexpr int kOtherFlatExtra = 543;     // r
constexpr int kOtherTemporaryExtra = 544;  // v
constexpr int kOtherRatedYears = 547;    // i: added to the life's age
constexpr int kOtherAdultRates = 548;    // i: 1 = juvenile rates switch to adult rates at 18

// ---- Solve instances (subclass 7)
constexpr int kSolveInterest = 149;      // v
constexpr int kSolveScenario = 170;      // v

// ---- Proposal record (subclass 256, instance 1)
constexpr int kInputDump = 101;          // b: write the input dump DumpPath + ".SRF" before anything changes
constexpr int kResultDump = 102;         // b: write DumpPath + ".SRX" after the calculation (chosen: the adaptor's 197)
constexpr int kDumpPath = 103;           // s: at most 251 characters, else no dump (chosen: the adaptor's 198)
constexpr int kSolveTwo = 104;           // b: prepare solve instance 2
constexpr int kSolveRates = 105;         // v: its interest vector (none: -1e32 with codes 6 and 3)
constexpr int kSolveTwoRates = 106;      // v
constexpr int kSolveThree = 107;         // b: prepare the next solve instance
constexpr int kSolveThreeRates = 109;    // v
constexpr int kAdultRatesAt18 = 110;     // i: 1 = a single juvenile insured switches to adult rates at 18
constexpr int kPremiumLimitRule = 111;   // i: 1 percent, 2 none, 3 amount, other: the minimum lump sum
constexpr int kPremiumLimitAmount = 112;  // r
constexpr int kIndexingRate = 113;       // r
constexpr int kIndexingEndYear = 114;    // i
constexpr int kProposalFlag115 = 115;    // b
constexpr int kCoiRateKind = 116;        // i: 1 level, 2 yearly to 100, 3 yearly to 85; other 2
constexpr int kCoiTermYears = 117;       // i: policy year of the switch to level (kinds 2 and 3)
constexpr int kLoadOption = 181;         // i: the key of the premium-load table
constexpr int kRatedYears = 192;         // i: 192 + i, the rated years of joint life i (i = 0 to 4)
constexpr int kReportValueCount = 361;   // i: how many of 362 to 364 are given
constexpr int kReportValues = 362;       // i: 362, 363, 364
constexpr int kMarkedYears = 372;        // i
constexpr int kProposalYear394 = 394;    // i
constexpr int kScheduledWithdrawal = 395;  // b
constexpr int kScheduledWithdrawalAmount = 396;  // r
constexpr int kReportFlag397 = 397;      // b
constexpr int kSolverFlag117 = 398;      // b: the engine's answer to the solver's help key 117
constexpr int kPremiumLimitPercent = 405;  // r: percent
constexpr int kScheduledWithdrawalRate = 409;  // r: percent
constexpr int kHeadOffice = 411;         // b
constexpr int kReducedMinimum = 414;     // b
constexpr int kReducedMinimumValue = 415;  // i
constexpr int kChargesEnd = 492;         // b: no cost of insurance after kChargesEndYear (chosen: this record)
constexpr int kChargesEndYear = 493;     // i (chosen: this record, where the adaptor writes it, not the case)
constexpr int kCommissionAmountA = 499;  // r
constexpr int kCommissionAmountB = 537;  // r
constexpr int kExemptInput = 549;        // i
constexpr int kAdjustFace = 550;         // i, r, i: 550, 551, 552
constexpr int kDeathPayout = 553;        // b
constexpr int kDeathPayoutFactor = 554;  // r
constexpr int kDeathReductionMethod = 557;  // i
constexpr int kDeathReductionRate = 558;    // r
constexpr int kYearBase = 581;           // v: by year from the policy date (chosen: not from today's date)
constexpr int kYearAmount = 582;         // v: by year from the policy date (chosen: not from today's date)
constexpr int kDesignatedCoverage = 584;  // i: 1 for a policy of one coverage
constexpr int kFirstYearAmount = 597;    // i: written by the engine (the first kYearAmount value)
constexpr int kRateMultiplierA = 603;    // r: head office; 1 = none
constexpr int kRateMultiplierB = 604;    // r
constexpr int kAdminMultiplier = 605;    // r
constexpr int kBonusPercent = 606;       // r: pairs (606, 607) ... (614, 615): percent and year
constexpr int kBtFactor = 616;           // r
constexpr int kStFactor = 617;           // r
constexpr int kCommissionOverrideOn = 618;  // b
constexpr int kCommissionOverride = 619;    // r
constexpr int kEx1CommissionOverride = 620;  // r
constexpr int kEx2CommissionOverride = 621;  // r
constexpr int kSurrenderChargeYears = 622;   // r: head office; the percentages follow in 623 to 632
constexpr int kBtOverrideOn = 633;       // b
constexpr int kStOverrideOn = 634;       // b
constexpr int kLoanProgram = 635;        // b
constexpr int kConcept = 636;            // i: 9 = the two-pass loan programme
constexpr int kLoanStartYear = 637;      // i
constexpr int kLoanEndYear = 638;        // i
constexpr int kProgramPremiumCovered = 639;  // b
constexpr int kBonusQualifier = 675;     // r: 675, 676, 677 (head office)
constexpr int kPremiumOffsetRule = 680;  // i
constexpr int kProposalFlag693 = 693;    // b
constexpr int kScenarioRatesOn = 694;    // b
constexpr int kScenarioRates1 = 696;     // v: percent by year
constexpr int kScenarioRates3 = 698;     // v: percent by year
constexpr int kProposalFlag699 = 699;    // b
constexpr int kRateMultiplierC = 701;    // r
constexpr int kProposalValue762 = 762;   // i
constexpr int kAcbFromTaxLayers = 763;   // b (chosen: this record; the adaptor's owner flag belongs here)
constexpr int kRcaCommission = 770;      // b
constexpr int kLoanRepaymentAge = 771;   // i
constexpr int kLoanTermEndAge = 772;     // i
constexpr int kLoanAmounts = 773;        // v
constexpr int kLoanRate = 774;           // r
constexpr int kTrialMode = 787;          // i: 0 plain, 1 two-pass, 2 bisection, 99 no premium after 100
constexpr int kBisectionYear = 788;      // i
constexpr int kLoansIllustrated = 808;   // b: 0 clears the loan block
constexpr int kLoanRateA = 811;          // r
constexpr int kLoanRateB = 812;          // r
constexpr int kLoanFlag815 = 815;        // i
constexpr int kLoanTiers = 823;          // v by index: 823 flag, 824 amount, 825 integer; entries 0 to 3
constexpr int kLoanRateC = 832;          // r
constexpr int kLoanCodes = 833;          // v by index 0 to 120
constexpr int kLoanRequests = 834;       // v by index 0 to 120

// ---- Funds (subclass 257)
constexpr int kAccountRate = 178;        // r: percent; side accounts (slots 0 and 1)
constexpr int kAccountYears = 179;       // i
constexpr int kAccountLaterRate = 180;   // r: percent
constexpr int kFundCode = 118;           // i: 118 + 6j for fund j = 0 ... 9; the list ends at a code outside 1-100
constexpr int kFundSource = 119;         // i: non-zero = withdrawals come from this fund first
constexpr int kFundAllocation = 120;     // r: percent
constexpr int kFundRate = 121;           // r: percent, for kFundYears years
constexpr int kFundYears = 122;          // i
constexpr int kFundLaterRate = 123;      // r: percent
constexpr int kFundStride = 6;

// ---- Written by the universal-life adaptor beside the fields above (the engine reads them where a line says so)
// Case (subclass 4)
constexpr int kWithdrawalRule = 103;     // i: 2 income from the grid's kind 1, else 1
constexpr int kGoalA = 108;              // v: goal values and codes by year
constexpr int kGoalAType = 109;          // i: 1
constexpr int kCaseIndexing = 114;       // v: indexing codes by year
constexpr int kGoalB = 116;              // v: second goal vector
constexpr int kGoalBType = 117;          // i: 1
constexpr int kCaseIssueDate = 132;      // d: the effective date
constexpr int kCaseEndDate = 133;        // d: the effective date plus the ziruruvited years
constexpr int kCaseDeposits = 165;       // v: additional deposits by year
constexpr int kCasePremiums = 183;       // v: premiums by year
constexpr int kCaseIncome = 185;         // v: income by year
constexpr int kCaseTaxRates = 197;       // v: marginal tax rate in percent, years 0 to 99
constexpr int kCaseIncomeKind = 218;     // i: 1
// Life (subclass 1)
constexpr int kLifeKindCode = 111;       // i: 2
// Coverage (subclass 2)
constexpr int kCoverageStart = 226;      // d: the effective date
// Other coverage (subclass 259)
constexpr int kOtherPercentExtra = 545;  // r: (second value + 1) x 100
constexpr int kOtherRatingYears = 546;   // v: the rating row's value by year
// Proposal record (subclass 256)
constexpr int kDeathOption555 = 555;     // i
constexpr int kDeathOption556 = 556;     // i
constexpr int kLivesKind = 580;          // i: 0 single life, 2 joint, 1 multi-life, -1 other
constexpr int kProjectionYears = 596;    // i: the ziruruvited years
constexpr int kDeductionAccount = 678;   // i: 1 a monthly deduction account is chosen
constexpr int kIncomeMarkers = 690;      // v: paired with the case's income
constexpr int kPremiumMarkers = 692;     // v: paired with the case's premiums
constexpr int kScenarioRateValue = 695;  // r
constexpr int kScenarioRate = 697;       // r: the geometric mean of the reduced custom rates
constexpr int kHighestAge65 = 791;       // i: highest age with a to-age-65 critical-illness cover
constexpr int kLoanTierAmounts = 824;    // v by index 0 to 3
constexpr int kLoanTierYears = 825;      // v by index 0 to 3

}  // namespace NUL::kw

namespace NUL {

// Errors the engine enters into the store's error list (DIDU_AddToErrorList: code, the policy date, a, b) for an
// input it cannot calculate; it then runs no trial and leaves no result instance.
constexpr int kErrorRatedAgeAboveMaximum = 1;  // a = the rated issue age, b = the maximum issue age
constexpr int kErrorJointAge = 2;              // a = the joint equal age (-1: none), b = the maximum equal age
constexpr int kErrorJointAgeCalculator = 3;    // the joint equal-age calculator could not be opened
// After the trials: a solve of the engine's own (largest face, loan-program payment) ended on its bound with its
// best value rather than on its test; a = how many did.
constexpr int kErrorSolveNotSettled = 4;
// A file the input names outside the folders the engine may use (the installation's data folder, to read also
// its rates and Windows folders, and the folders its host granted): a = 1 the input dump, 2 the result dump (not
// written; the calculation goes on), 3 the input file of a "DIDU=" text (not read; the input is not calculated).
constexpr int kErrorFileRefused = 5;
constexpr int kRefusedInputDump = 1;
constexpr int kRefusedResultDump = 2;
constexpr int kRefusedInputFile = 3;

}  // namespace NUL
