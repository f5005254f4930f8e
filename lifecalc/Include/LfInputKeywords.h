// The life engine's input record: every subclass and keyword number that lifecalc reads from (or writes back
// into) the DIDU store of a calculation, one line per field. The life adaptor fills the record with these
// numbers; the installation's standard bank RAREVED.KWF (subclasses 1 to 10) and the engine's own bank
// VUDOZARE.KWF (256 to 258) define them.
// Types: b bool, i integer, r real, s text, d date, v vector (year y read at period y - 1 from the policy date).
#pragma once

namespace NLC::kw {

// ---- Subclasses
constexpr int kPersonSC = 1;     // one instance per participant; coverages name it by position
constexpr int kCoverageSC = 2;   // one instance per coverage, rider or benefit
constexpr int kCaseSC = 4;       // the policy dates and schedules (instance 1)
constexpr int kResultSC = 5;     // trial summary, one instance per solve instance, made by the engine
constexpr int kSolveSC = 7;      // the solve and interest-scenario instances
constexpr int kPolicySC = 256;   // the policy options (instance 1)
constexpr int kDepositSC = 257;  // the deposit and solve options (instance 1)
constexpr int kDetailSC = 258;   // the detailed trial results

// ---- Case (subclass 4, instance 1)
constexpr int kPremiumOption = 101;   // i: 1 changes the solve choice; the engine writes 1 in solve type 4
constexpr int kMarkedSchedule = 108;  // v: marked unknown (code 5) by solve type 4
// Written by the life adaptor for the goal-seek solver with the deposit account, not read by the engine:
constexpr int kGoalAType = 109;       // i: the kind of goal A (vector 108; code 5 no goal)
constexpr int kGoalB = 116;           // v: goal B (code 4 no goal)
constexpr int kGoalBType = 117;       // i: the kind of goal B
// Written by the life adaptor for the solver and the record, not read by the engine:
constexpr int kFaceSchedule = 113;    // v: the face amount by year (code 7: the solver finds it)
constexpr int kRunStart = 132;        // d: the policy date
constexpr int kRunEnd = 133;          // d: the maturity date
constexpr int kMaturityDate = 181;    // d: the maturity date
constexpr int kBasisSource = 112;     // i: 2 (or stand-alone) takes the basis code from policy keyword 149
constexpr int kPremiumSchedule = 165; // v: premium by policy year; codes 0 fixed, 5 and 6 unknown
constexpr int kRunMarks = 167;        // v: codes 9 mark a run of years
constexpr int kPaymentMode = 175;     // i: 1-2 annual, 3-4 semi-annual, 5-6 quarterly, 7-8 monthly, other annual
constexpr int kStartDate = 180;       // d: the policy date; every age and duration counts from it
constexpr int kSecondSchedule = 183;  // v: the solve's second schedule (codes 10)
constexpr int kYearTwoValue = 197;    // v: the value of policy year 2 is kept
constexpr int kControlText = 250;     // s: "DIDU=" + a plain file name of the data folder replaces the store

// ---- Person (subclass 1)
constexpr int kBirthDate = 115;       // d
constexpr int kFlatExtra = 134;       // r: permanent flat extra per 1000, capped at 999.9
constexpr int kRole = 187;            // i: 101 insured, 102 owner, 107 other (a child under 18)
constexpr int kSex = 188;             // i: 1 gives engine sex code 2, else 1
constexpr int kClass = 191;           // i: class code
constexpr int kSmoker = 219;          // i: 1 gives engine smoker code 2, else 1
constexpr int kTempExtras = 220;      // v: temporary flat extras per 1000, years 1-100
constexpr int kPercentRating = 221;   // v: percentage (table) rating; the first year's value is kept
constexpr int kSecondTempExtras = 222;  // v: second temporary flat extras, years 1-100
constexpr int kName = 249;            // s
constexpr int kLifeKind = 111;        // i: 2, written by the life adaptor for the record

// ---- Coverage (subclass 2)
constexpr int kHolderKind = 223;      // i: 11 is the only accepted value
constexpr int kPerson = 224;          // i: person number (position in subclass 1)
constexpr int kKind = 225;            // i: 1 ADB, 3 child, 12 GIB, 18 rider, 20 waiver, 28 CI, 29, 30; 0 disabled
constexpr int kCoverageStart = 226;   // d: the policy date, written by the life adaptor for the record
constexpr int kExpiryDate = 227;      // d
constexpr int kRiderOption = 228;     // i: rider option, the risk key of term riders of kinds 1 and 2
constexpr int kTableRating = 229;     // i: percentage (table) rating x 100
constexpr int kSecondTempExtra = 230; // v: second temporary flat extra per 1000, years 1-100
constexpr int kFace = 231;            // r: face amount
constexpr int kRating = 241;          // r: rating percentage or flat extra per 1000 (less 100 stand-alone)
constexpr int kTempExtra = 247;       // v: temporary flat extra per 1000, years 1-100
constexpr int kFlags = 258;           // i: rider kind and joint bits (18), benefit bits (28), form (20)

// ---- Solve instances (subclass 7)
constexpr int kSolveCopy = 121;       // v: copy of the first instance's vector 121
constexpr int kSolveTarget = 149;     // v: target of the solve
constexpr int kScenarioCodes = 122;   // v: the solver's codes of the scenario's years (0, 5, 6, 4 by scenario)

// ---- Results (subclass 5)
constexpr int kResultPremium = 244;   // v: first-year value read back by solve type 1

// ---- Policy options (subclass 256, instance 1)
constexpr int kWriteInputDump = 101;  // b: write the input store to the base name + ".SRF"
constexpr int kWriteResultDump = 102; // b: write the store to the base name + ".SRX" after the calculation
constexpr int kDumpBaseName = 103;    // s: a plain file name of the data folder, at most 239 characters
constexpr int kTarget2Flag = 104;     // b / v pairs 104/105, 106/107, 108/109: further solve targets
constexpr int kTarget2 = 105;
constexpr int kTarget3Flag = 106;
constexpr int kTarget3 = 107;
constexpr int kTarget4Flag = 108;
constexpr int kTarget4 = 109;
// Written by the life adaptor for the record (the dump and the head-office report), not read by the engine:
constexpr int kDepositKind = 111;     // i: 1 no CAF deposit every year, 2 one kind, 3 the other
constexpr int kDepositPercent = 150;  // i: the deposit's percentage of kind 3
constexpr int kBaseFace = 151;        // r: the base face amount
constexpr int kEngineProduct = 428;   // i: the engine product of the plan
constexpr int kAgesOnly = 439;        // i: 1 when the lives were entered by age: their birth dates are derived
constexpr int kReportYears = 144;     // i: the ziruruvition's duration in years (100 to maturity, 0 none chosen)
constexpr int kReportStep = 145;      // i: the years its table lists: every year (1), every fifth (5) or tenth (10)
constexpr int kSummaryYear = 146;     // i: summary year i (1 to 3) at 145 + i, 0 for none
constexpr int kAgeAddition = 138;     // i: age addition of insured i at 138 + i (up to five)
constexpr int kJointType = 143;       // i: 2 or 3 with several insureds makes the proposal joint; 2 first-to-die
constexpr int kBasisCode = 149;       // i
constexpr int kSpecialTerms = 366;    // b
constexpr int kCommissionValue = 372; // r: kept for the projection
constexpr int kPremiumFactor = 429;   // r: percent
constexpr int kFeeFactor = 430;       // r: percent, scales the policy fee under special terms
constexpr int kCommissionRate = 431;  // r: percent, the year-1 commission under the override
constexpr int kCommissionOverride = 432;  // b
constexpr int kReturnFlags = 433;     // i: 1024 death, 16384 surrender
constexpr int kCIOption = 438;        // i: 0 or 1
constexpr int kNcpiSwitch = 484;      // b: NCPI from the tax layer
constexpr int kJointCIAge = 747;      // i: joint CI riders count from it until their pair is formed
constexpr int kRiderPairAge = 812;    // i: replaced by the rider pair's principal age
constexpr int kWaiveFee = 817;        // b

// ---- Deposit and solve options (subclass 257, instance 1)
constexpr int kYearPercents = 110;    // v: percentages by year
constexpr int kTargetKind = 152;      // i
constexpr int kSolveRequested = 153;  // b
constexpr int kSolvePercent = 365;    // r

}  // namespace NLC::kw
