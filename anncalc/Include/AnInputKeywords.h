// The annuity engine's input record: every subclass and keyword number that anncalc reads from (or writes back
// into) the DIDU store of a calculation, one line per field. The annuity adaptor fills the record with these
// numbers. Subclasses 1, 4, 5, 7 and 12 belong to the standard bank; 256 to 259 to the product bank
// VKIASERF.KWF. A keyword number is unique within its bank, so one number may name different fields of the two
// banks (152 is the case's tax province in subclass 4 and the first policy fee in subclass 258).
// Types: b bool, i integer, r real, s text, d date, v vector.
#pragma once

// The C library's NAN macro would take the namespace's name.
#include <cmath>
#undef NAN

namespace NAN::kw {

// ---- Subclasses
constexpr int kPersonSC = 1;          // one instance per annuitant (or measuring life)
constexpr int kCaseSC = 4;            // the case header (instance 1)
constexpr int kResultSC = 5;          // one instance per result set, made by the engine
constexpr int kSolveSC = 7;           // the solve instances: their count is the number of result sets
constexpr int kContractSC = 12;       // instance i = contract i
constexpr int kOptionsSC = 256;       // the case options (instance 1)
constexpr int kExtrasSC = 257;        // instance i = the extras of contract i
constexpr int kRatesSC = 258;         // the case rates (instance 1)
constexpr int kCaseResultSC = 259;    // the case results (instance 1, made by the engine)
constexpr int kProductBankSC = 256;   // the product bank's first subclass, as DIDU_LoadKeywordFile takes it

// ---- Case header (subclass 4, instance 1)
constexpr int kCalculationDate = 180;  // d: ages and result dates count from it
constexpr int kInputOverride = 250;    // s: "DIDU=" + path replaces the store's content by that file
constexpr int kTaxProvince = 152;      // i
constexpr int kRegisteredFunds = 269;  // b: product type 8
constexpr int kPrescribed = 270;       // b: prescribed taxation

// ---- Solve instance (subclass 7)
constexpr int kContractTable = 149;    // v: the contract's interest table number at period 0 (9.0 without one)

// ---- Case rates (subclass 258, instance 1), reals unless said
constexpr int kPolicyFee = 152;             // the first set of lives' fee in a structured settlement
constexpr int kPolicyFee2 = 153;            // 153-156: the second to fifth sets of lives
constexpr int kSpecialCharge = 157;
constexpr int kPreVestingCharge = 159;
constexpr int kVestingCharge = 160;
constexpr int kLumpSumCharge = 161;
constexpr int kCommissionRate1 = 162;       // 162-166: five steps
constexpr int kCommissionYears1 = 167;      // 167-170: four step years
constexpr int kOverrideRate1 = 171;         // 171, 172, then 516
constexpr int kOverrideRate2 = 172;
constexpr int kOverrideRate3 = 516;
constexpr int kOverrideYears1 = 173;        // 173, then 517
constexpr int kOverrideYears2 = 517;
constexpr int kInterestRate1 = 174;         // 174-177: first, next, next, thereafter
constexpr int kInterestYears1 = 178;        // 178-180: i, kept as doubles
constexpr int kDeathBenefitRate = 181;
constexpr int kMortalityTable = 182;        // i
constexpr int kShortTermRates = 248;        // v: elements 1-30 by term year
constexpr int kPartialCpi = 303;            // v: elements 1-11
constexpr int kFullCpi = 304;               // v: elements 1-11
constexpr int kLifeCashRefundRate = 335;
constexpr int kRate370 = 370;
constexpr int kHeadOfficeCommission = 382;
constexpr int kRate388 = 388;
constexpr int kRate389 = 389;               // written by the adaptor, not read
constexpr int kHeadOfficeOverride = 409;
constexpr int kExpenseMargin = 463;
constexpr int kLtcTableRate = 510;
constexpr int kLtcFirstYears = 511;         // i, kept as a double
constexpr int kCommutedValue = 513;         // i: non-zero sets the MTV flag

// ---- Case options (subclass 256, instance 1)
constexpr int kDumpInput = 101;             // b: write the store to the dump path + ".SRF" at every read
constexpr int kDumpResults = 102;           // b: write the store to the dump path + ".SRX" after the solve
constexpr int kDumpPath = 103;              // s: without extension, at most 251 characters
constexpr int kBridge = 106;                // b: 107 and 108 are read only when set
constexpr int kBridgeStart = 107;           // d
constexpr int kBridgeAmount = 108;          // r
constexpr int kIntegrationAge1 = 109;       // 109-111 i: C/QPP, OAS, other
constexpr int kIntegrationAmount1 = 112;    // 112-114 r: C/QPP, OAS, other
constexpr int kStructured = 115;            // b: product type 11
constexpr int kProductType10 = 116;         // b
constexpr int kSourceOfFunds = 117;         // i
constexpr int kReportableGain = 119;        // r
constexpr int kFlag120 = 120;               // b
constexpr int kCasePremium = 128;           // r: below 1.0 sets the no-case-premium flag
constexpr int kHeadOffice = 129;            // b
constexpr int kRegisteredPlanKind = 360;    // i
constexpr int kNet = 362;                   // b: the tax rate is given
constexpr int kTaxRate = 363;               // r
constexpr int kWriteTaxFile = 365;          // b
constexpr int kAllTaxationYears = 366;      // b
constexpr int kJointInput1 = 482;           // 482-485 r: -1 none
constexpr int kJointDivisor = 490;          // r: -1 premium solved
constexpr int kJointPremium = 491;          // r: 0 premium solved
constexpr int kGroupBand1 = 494;            // 494-497 i: -1 not given
constexpr int kFirstRunValues = 502;        // v: elements 0-3
constexpr int kCommissionRates = 507;       // v: elements 0-3
constexpr int kAnnuityAmounts = 508;        // v: elements 0-3

// ---- Contracts (subclass 12, instance i)
constexpr int kContractKind = 291;          // i: 1 single life, 8 joint, 3 term certain; 5, 6, 9 lump sums
constexpr int kPaymentMode = 292;           // i: 1 annual, 2 semi-annual, 3 quarterly, 4 monthly
constexpr int kPayments = 293;              // v: base date = premium date; period 0: amount and amount marker
constexpr int kCommencement = 294;          // d: the payout date of kinds 5, 6, 9
constexpr int kGuaranteeYears = 296;        // i
constexpr int kGuaranteeMonths = 306;       // i

// ---- Contract extras (subclass 257, instance i)
constexpr int kIndexationKind = 121;        // i
constexpr int kIndexationStart = 122;       // i
constexpr int kReductionForm = 123;         // i: 1 or 2
constexpr int kReductionKind = 124;         // i: 2 on the prime life's death, otherwise on the first death
constexpr int kFirstIncrease = 125;         // d
constexpr int kIncreaseRate = 126;          // r: percent
constexpr int kReductionOnDeath = 127;      // r: percent
constexpr int kPremiumDate1 = 130;          // 130-134 d
constexpr int kPremiumAmount1 = 135;        // 135-139 r: amount 1 is also the income when the income is given
constexpr int kUnisexPortion1 = 140;        // 140-144 r
constexpr int kPremiumTable1 = 145;         // 145-149 i, read as doubles
constexpr int kAnnuityCharge = 150;         // r
constexpr int kTermYears = 330;             // i
constexpr int kTermMonths = 331;            // i
constexpr int kCompoundIndexation = 332;    // i: non-zero
constexpr int kInstallmentRefund = 333;     // b
constexpr int kLifeCashRefund = 334;        // b
constexpr int kGuaranteeBound1 = 356;       // i
constexpr int kGuaranteeBound2 = 357;       // i
constexpr int kIncomeUnisexPortion = 361;   // r
constexpr int kVariable = 367;              // b
constexpr int kVariablePortion = 368;       // r
constexpr int kAssumedInterest = 369;       // r
constexpr int kVariableDate1 = 390;         // d
constexpr int kVariableDate2 = 391;         // d
constexpr int kZiruruvitedReturns = 392;    // v: the first 100 values, row by row, a 10 x 10 table
constexpr int kGuaranteeDG = 408;           // b
constexpr int kChildInheritance = 414;      // b
constexpr int kFixedIncome = 514;           // r

// ---- Persons (subclass 1, instance s)
constexpr int kPersonContract = 282;        // i: the contract the person belongs to
constexpr int kBirthDate = 115;             // d
constexpr int kSexCode = 188;               // i: 2 female, otherwise male
constexpr int kSecondPersonCode = 219;      // i
constexpr int kPersonName = 249;            // s
constexpr int kRatedBirthDate = 220;        // v: month at period 0 (its code the day), year at period 1
constexpr int kRatingYears = 221;           // v: years at period 0 (and its code)
constexpr int kAgeRateUp = 222;             // v: the rate-up at period 0

// ---- Results (subclass 5): the 28 year vectors in the engine's order, then the values of a result set
constexpr int kResultVectors[28] = {102, 104, 234, 235, 239, 243, 159, 161, 162, 163, 244, 172, 171, 245,
                                    194, 199, 233, 232, 204, 246, 209, 211, 236, 238, 237, 214, 215, 216};
constexpr int kFirstDate = 105;             // d
constexpr int kLastDate = 106;              // d
constexpr int kResultFlag = 138;            // b
constexpr int kResult139 = 139;             // r: 139-142
constexpr int kLapsed = 154;                // b
constexpr int kDate201 = 201;               // d
constexpr int kEndsNegative = 207;          // b
constexpr int kResult273 = 273;             // r

}  // namespace NAN::kw
