// The AQI field table, as the back office reads the segment. Columns: field number, width, parent table and its
// room, repeated table and its room, symbol, slots, conversion (0 by kind, 23 by kind also when zero, any other a
// conversion of the builder), value format, blank format (only its presence counts), kind, and a last word
// nothing reads. Rows 74-77 and 164-212 repeat field 111 and rows 114-162 field 109: each takes its own room.
#include "AqiParam.h"

#include "QuoteIds.h"
#include "allsym.h"
#include "ansym.h"

namespace {

// "$" followed by 223 "%".
constexpr auto kMaskText = [] {
  // The array holds 225 characters: the "$", 223 "%" and the closing null. The 224 that count are
  // more than the ordinary fields of the table need, the widest of them being 84 characters.
  // Fields 121 (1188) and 305 (5329) are wider than the mask text, and LayTemplate lays no more
  // for them than the mask gives. A different size here therefore moves what follows field 121 in
  // the template, and the loop bound below has to change with the array.
  struct Text {
    char c[225];
  } t{};
  t.c[0] = '$';
  // The loop fills indexes 1 to 223 and stops short of 224. That last character keeps the zero it
  // got from t{} and closes the text, so it can be used as a C string.
  for (int i = 1; i < 224; ++i) t.c[i] = '%';
  // The lambda runs while compiling, as kMaskText is constexpr. The returned struct carries its
  // array by value, so kMaskText holds the characters itself for the whole run of the program and
  // kMaskText.c can be handed out as a pointer.
  return t;
}();

// The order of the rows is the layout: the template appends the slots of a row one after another
// and then goes on to the next row, so moving a row moves the fields after it. Field 66 takes 5 x
// 12 = 60 characters, field 84 takes 5 x 10 = 50 slots of one character. Neighbouring rows with
// the same parent and repeated table are filled as one run, record by record. In the run of the
// lives LifeNumberMark has to lead, as it picks the slot, and JointStepMark has to close, as it
// moves on to the joint life's slot.
constexpr SegRow kRows[CAqiParam::kRows] = {
    {1, 13, 0, 1, 0, 1, 0, 1, 1, "%-13.13s", "$%12s", 0, 1},  // 1
    {2, 12, 0, 1, 0, 1, ansym::BackOfficeQuotationReference, 1, 0, "%-12.12s", "$%11s", 2, 1},  // 2
    {3, 1, 0, 1, 0, 1, ansym::ProductType, 1, 2, "%c", "$", 0, 1},  // 3
    {4, 9, 0, 1, 0, 1, 0, 1, 3, "%-9.9s", "$%8s", 0, 1},  // 4
    {5, 6, 0, 1, 0, 1, 0, 1, 4, "%-6.6s", "$%5s", 0, 1},  // 5
    {6, 30, 0, 1, 0, 1, ansym::OwnerLastName, 1, 0, "%-30.30s", "$%29s", 2, 1},  // 6
    {7, 30, 0, 1, 0, 1, ansym::OwnerFirstName, 1, 0, "%-30s", "$%29s", 2, 1},  // 7
    {8, 4, 0, 1, 0, 1, ansym::Province, 1, 5, "%-4s", "$%3s", 0, 1},  // 8
    {9, 6, 0, 1, 0, 1, ansym::MortalityTable, 1, 6, "%-6s", "$%5s", 0, 1},  // 9
    {10, 3, 0, 1, 0, 1, qlid::QuotationCount, 1, 0, "%03d", "$%2s", 1, 1},  // 10
    {11, 1, 0, 1, 0, 1, ansym::ProductType, 1, 28, "%c", "$", 2, 1},  // 11
    {12, 1, 0, 1, 0, 1, ansym::TaxationKind, 1, 7, "%c", "$", 0, 1},  // 12
    {13, 5, 0, 1, 0, 1, ansym::AgentBranch, 1, 0, "%-5s", "$%4s", 2, 1},  // 13
    {14, 6, 0, 1, 0, 1, ansym::ProducerNumberProposal, 1, 0, "%06ld", "$%5s", 7, 1},  // 14
    {15, 7, 0, 1, 0, 1, qlid::RateValue, 1, 0, "%07.3f", "$%6s", 3, 1},  // 15
    {16, 7, 0, 1, 0, 1, ansym::InterestRate2, 1, 0, "%07.3f", "$%6s", 3, 1},  // 16
    {17, 7, 0, 1, 0, 1, ansym::InterestRate3, 1, 0, "%07.3f", "$%6s", 3, 1},  // 17
    {18, 7, 0, 1, 0, 1, ansym::InterestRate4, 1, 0, "%07.3f", "$%6s", 3, 1},  // 18
    {19, 2, 0, 1, 0, 1, ansym::InterestStep1, 1, 0, "%02d", "&%1s", 1, 1},  // 19
    {20, 2, 0, 1, 0, 1, ansym::InterestStep2, 1, 0, "%02d", "&%1s", 1, 1},  // 20
    {21, 2, 0, 1, 0, 1, ansym::InterestStep3, 1, 0, "%02d", "&%1s", 1, 1},  // 21
    {22, 6, 0, 1, 0, 1, ansym::CommissionRate1, 1, 0, "%06.3f", "$%5s", 3, 1},  // 22
    {23, 6, 0, 1, 0, 1, ansym::CommissionRate2, 1, 0, "%06.3f", "$%5s", 3, 1},  // 23
    {24, 6, 0, 1, 0, 1, ansym::CommissionRate3, 1, 0, "%06.3f", "$%5s", 3, 1},  // 24
    {25, 6, 0, 1, 0, 1, ansym::CommissionRate4, 1, 0, "%06.3f", "$%5s", 3, 1},  // 25
    {26, 6, 0, 1, 0, 1, ansym::CommissionRate5, 1, 0, "%06.3f", "$%5s", 3, 1},  // 26
    {27, 12, 0, 1, 0, 1, ansym::CommissionStep1, 1, 0, "%012.2f", "$%11s", 4, 1},  // 27
    {28, 12, 0, 1, 0, 1, ansym::CommissionStep2, 1, 0, "%012.2f", "$%11s", 4, 1},  // 28
    {29, 12, 0, 1, 0, 1, ansym::CommissionStep3, 1, 0, "%012.2f", "$%11s", 4, 1},  // 29
    {30, 12, 0, 1, 0, 1, ansym::CommissionStep4, 1, 0, "%012.2f", "$%11s", 4, 1},  // 30
    {31, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 31
    {32, 6, 0, 1, 0, 1, ansym::OverrideRate1, 1, 0, "%06.3f", "$%5s", 3, 1},  // 32
    {33, 6, 0, 1, 0, 1, ansym::OverrideRate2, 1, 0, "%06.3f", "$%5s", 3, 1},  // 33
    {34, 12, 0, 1, 0, 1, ansym::OverrideStep1, 1, 0, "%012.2f", "$%11s", 4, 1},  // 34
    {35, 6, 0, 1, 0, 1, ansym::LumpSumCharge, 1, 0, "%06.2f", "$%5s", 4, 1},  // 35
    {36, 6, 0, 1, 0, 1, ansym::VestingCharge, 1, 0, "%06.2f", "$%5s", 4, 1},  // 36
    {37, 6, 0, 1, 0, 1, ansym::PreVestingCharge, 1, 0, "%06.2f", "$%5s", 4, 1},  // 37
    {38, 7, 0, 1, 0, 1, ansym::SpecialCharge, 1, 0, "%07.2f", "$%6s", 4, 1},  // 38
    {39, 6, 0, 1, 0, 1, ansym::AnnuityCharge, 1, 0, nullptr, "$%5s", 0, 1},  // 39
    {40, 9, 0, 1, 0, 1, ansym::EffectiveDate, 1, 0, "%-9s", "$%8s", 6, 1},  // 40
    {41, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 41
    {42, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 42
    {43, 6, 0, 1, 0, 1, ansym::TimeTextEffectiveDate, 1, 35, "%-6s", "$%5s", 2, 1},  // 43
    {44, 1, 0, 1, 0, 1, ansym::Source, 1, 9, "%c", "$", 0, 1},  // 44
    {45, 6, 0, 1, 0, 1, ansym::IntegrationType, 1, 10, "%-6s", "$%5s", 0, 1},  // 45
    {46, 2, 0, 1, 0, 1, ansym::CqppAge, 1, 0, "%02d", "$%1s", 1, 1},  // 46
    {47, 9, 0, 1, 0, 1, 0, 1, 29, "%-9s", "$%8s", 6, 1},  // 47
    {48, 9, 0, 1, 0, 1, ansym::CqppAmt, 1, 0, "%09.2f", "$%8s", 4, 1},  // 48
    {49, 2, 0, 1, 0, 1, ansym::OasAge, 1, 0, "%02d", "$%1s", 1, 1},  // 49
    {50, 9, 0, 1, 0, 1, 0, 1, 30, "%-9s", "$%8s", 6, 1},  // 50
    {51, 9, 0, 1, 0, 1, ansym::OasAmt, 1, 0, "%09.2f", "$%8s", 4, 1},  // 51
    {52, 8, 0, 1, 0, 1, ansym::BridgeAmt, 1, 0, "%08.2f", "$%7s", 4, 1},  // 52
    {53, 9, 0, 1, 0, 1, ansym::BridgeStartDate, 1, 0, "%-9s", "$%8s", 6, 1},  // 53
    {54, 2, 0, 1, 0, 1, ansym::OtherAge, 1, 0, "%02d", "$%1s", 1, 1},  // 54
    {55, 9, 0, 1, 0, 1, 0, 1, 29, "%-9s", "$%8s", 6, 1},  // 55
    {56, 8, 0, 1, 0, 1, ansym::OtherAmt, 1, 0, "%08.2f", "$%7s", 4, 1},  // 56
    {301, 4, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%3s", 0, 1},  // 57
    {58, 6, 0, 1, 0, 1, ansym::DeathBenefitRate, 1, 23, "%06.3f", "$%5s", 3, 1},  // 58
    {59, 9, 0, 1, 0, 1, ansym::SpouseBirthDate, 1, 0, "%-9s", "$%8s", 6, 1},  // 59
    {60, 1, 0, 1, 0, 1, 0, 1, 0, nullptr, "$", 0, 1},  // 60
    {61, 7, 0, 1, 0, 1, ansym::PolicyNumber, 1, 0, "%07ld", "$%6s", 7, 1},  // 61
    {62, 3, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%2s", 0, 1},  // 62
    {63, 3, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%2s", 0, 1},  // 63
    {64, 6, 0, 1, 0, 1, qlid::RateText, 1, 0, "%6s", "$%5s", 2, 1},  // 64
    {105, 1, 0, 1, 0, 1, ansym::Currency, 1, 0, "%01d", "&%1s", 1, 1},  // 65
    {106, 6, 0, 1, 0, 1, 0, 1, 46, "%06.3f", "$%5s", 3, 1},  // 66
    {302, 80, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%79s", 0, 1},  // 67
    {66, 12, 0, 1, ansym::PremiumRows, 5, ansym::PremiumAmtType, 5, 11, "%012.2f", "$%11s", 0, 1},  // 68
    {67, 12, 0, 1, ansym::PremiumRows, 5, ansym::UnisexPortionAmt, 5, 0, "%012.2f", "$%11s", 4, 1},  // 69
    {68, 9, 0, 1, ansym::PremiumRows, 5, ansym::PremiumDate, 5, 0, "%-9s", "$%8s", 6, 1},  // 70
    {69, 3, 0, 1, ansym::PremiumRows, 5, ansym::PremiumTableNumber, 5, 23, "%03d", "$%2s", 1, 1},  // 71
    {70, 12, 0, 1, 0, 1, qlid::FirstResultVector, 1, 27, "%012.2f", "$%11s", 4, 1},  // 72
    {107, 12, 0, 1, 0, 1, 0, 1, 43, "%012.2f", "$%11s", 4, 1},  // 73
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 74
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 75
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 76
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 77
    {303, 39, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%38s", 0, 1},  // 78
    {72, 1, 0, 1, ansym::LivesRows, 5, qlid::LifeNumberMark, 5, 13, "%1d", "$", 0, 1},  // 79
    {73, 30, 0, 1, ansym::LivesRows, 5, qlid::LifePolicyText, 5, 13, "%-30s", "$%29s", 2, 1},  // 80
    {74, 7, 0, 1, ansym::LivesRows, 5, ansym::PolicyFee, 5, 13, "%07.2f", "$%6s", 4, 1},  // 81
    {75, 1, 0, 1, ansym::LivesRows, 5, qlid::LifeLetterMark, 5, 13, "%c", "$", 0, 1},  // 82
    {76, 30, 0, 1, ansym::LivesRows, 5, ansym::PrimeFirstName, 5, 13, "%-30s", "$%29s", 2, 1},  // 83
    {77, 30, 0, 1, ansym::LivesRows, 5, ansym::PrimeLastName, 5, 13, "%-30s", "$%29s", 2, 1},  // 84
    {78, 1, 0, 1, ansym::LivesRows, 5, ansym::PrimeSex, 5, 13, "%c", "$", 0, 1},  // 85
    {79, 9, 0, 1, ansym::LivesRows, 5, ansym::PrimeBirthDate, 5, 13, "%-9s", "$%8s", 6, 1},  // 86
    {80, 9, 0, 1, ansym::LivesRows, 5, ansym::PrimeRatedBirthDate, 5, 13, "%-9s", "$%8s", 6, 1},  // 87
    {81, 1, 0, 1, ansym::LivesRows, 5, ansym::BackOfficeRejectionFlagLife, 5, 13, "%01d", "$", 1, 1},  // 88
    {82, 2, 0, 1, ansym::LivesRows, 5, ansym::PrimeRateUp, 5, 13, "%02d", "$%1s", 1, 1},  // 89
    {200, 0, 0, 1, ansym::LivesRows, 5, qlid::JointStepMark, 0, 13, nullptr, nullptr, 0, 1},  // 90
    {304, 84, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%83s", 0, 1},  // 91
    {84, 1, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::AnnuityTimingText, 50, 37, "%c", "$", 2, 1},  // 92
    {85, 1, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::AnnuityType, 50, 14, "%c", "$", 0, 1},  // 93
    {86, 6, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::IncreasingRate, 50, 0, "%06.3f", "$%5s", 3, 1},  // 94
    {87, 3, ansym::LivesRows, 5, ansym::IncomeRows, 10, 0, 50, 15, "%03d", "$%2s", 0, 1},  // 95
    {88, 1, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::GroupedIncreaseFlag, 50, 16, "%c", "$", 0, 1},  // 96
    {89, 6, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::ReductionPct, 50, 0, "%06.3f", "$%5s", 3, 1},  // 97
    {90, 12, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::ReductionAmt, 50, 0, "%012.2f", "$%11s", 4, 1},  // 98
    {91, 1, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::ReductionGroup, 50, 17, "%c", "$", 0, 1},  // 99
    {92, 1, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::ReductionGuarFlag, 50, 42, "%01d", "$", 5, 1},  // 100
    {93, 12, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::AnnuityAmtKind, 50, 18, "%012.2f", "$%11s", 0, 1},  // 101
    {94, 8, ansym::LivesRows, 5, ansym::IncomeRows, 10, qlid::PaymentRateVector, 50, 32, "%08.3f", "$%7s", 0, 1},  // 102
    {95, 9, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::AnnuityCommDate, 50, 0, "%9s", "$%8s", 6, 1},  // 103
    {96, 1, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::Frequency, 50, 20, "%c", "$", 0, 1},  // 104
    {97, 2, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::GuarResultYears1, 50, 36, "%02d", "$%1s", 1, 1},  // 105
    {98, 2, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::GuarResultMonths1, 50, 36, "%02d", "$%1s", 1, 1},  // 106
    {99, 3, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::GuarAge1, 50, 31, "%03d", "$%2s", 1, 1},  // 107
    {100, 12, ansym::LivesRows, 5, ansym::LumpSumRows, 20, ansym::LumpSumAmtKind, 100, 21, "%012.2f", "$%11s", 0, 1},  // 108
    {101, 9, ansym::LivesRows, 5, ansym::LumpSumRows, 20, ansym::LumpSumDate, 100, 0, "%-9s", "$%8s", 6, 1},  // 109
    {102, 7, ansym::LivesRows, 5, ansym::LumpSumRows, 20, qlid::LumpSumRateVector, 100, 33, "%07.3f", "$%6s", 0, 1},  // 110
    {103, 2, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::TermAnnuityTermYears, 50, 0, "%02d", "$%1s", 1, 1},  // 111
    {104, 2, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::TermAnnuityTermMonths, 50, 0, "%02d", "$%1s", 1, 1},  // 112
    {108, 6, 0, 1, 0, 1, 0, 1, 45, "%06.3f", "$%5s", 3, 1},  // 113
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 114
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 115
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 116
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 117
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 118
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 119
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 120
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 121
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 122
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 123
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 124
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 125
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 126
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 127
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 128
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 129
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 130
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 131
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 132
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 133
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 134
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 135
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 136
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 137
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 138
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 139
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 140
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 141
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 142
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 143
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 144
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 145
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 146
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 147
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 148
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 149
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 150
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 151
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 152
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 153
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 154
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 155
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 156
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 157
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 158
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 159
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 160
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 161
    {109, 6, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%5s", 0, 1},  // 162
    {110, 12, 0, 1, 0, 1, 0, 1, 44, "%012.2f", "$%11s", 4, 1},  // 163
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 164
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 165
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 166
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 167
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 168
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 169
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 170
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 171
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 172
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 173
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 174
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 175
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 176
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 177
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 178
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 179
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 180
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 181
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 182
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 183
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 184
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 185
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 186
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 187
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 188
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 189
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 190
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 191
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 192
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 193
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 194
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 195
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 196
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 197
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 198
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 199
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 200
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 201
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 202
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 203
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 204
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 205
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 206
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 207
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 208
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 209
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 210
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 211
    {111, 12, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%11s", 0, 1},  // 212
    {112, 2, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::NewInc, 50, 0, "%02d", "$%1s", 1, 1},  // 213
    {113, 12, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::IncreasingAmt, 50, 0, "%012.2f", "$%11s", 4, 1},  // 214
    {114, 9, ansym::LivesRows, 5, ansym::IncomeRows, 10, ansym::FirstIncreaseDate, 50, 0, "%9s", "$%8s", 6, 1},  // 215
    {115, 1, ansym::LivesRows, 5, ansym::LumpSumRows, 20, ansym::LifeContingency, 100, 0, "%01d", "&%1s", 1, 1},  // 216
    {116, 6, ansym::LivesRows, 5, ansym::IncomeRows, 10, qlid::IncreaseRateVector, 50, 48, "%06.3f", "$%5s", 0, 1},  // 217
    {117, 12, ansym::LivesRows, 5, ansym::IncomeRows, 10, qlid::IncreaseAmountVector, 50, 47, "%012.2f", "$%11s", 0, 1},  // 218
    {118, 8, 0, 1, 0, 1, ansym::ApplicationVersion, 1, 49, "%-8.8s", "$%7s", 2, 1},  // 219
    {119, 12, ansym::LivesRows, 5, ansym::LumpSumRows, 20, qlid::LumpSumValueVector, 100, 50, "%012.2f", "$%11s", 0, 1},  // 220
    {120, 4, 0, 1, 0, 1, ansym::TaxYear, 1, 51, "%04d", "&%3s", 0, 1},  // 221
    {121, 1188, 0, 1, 0, 1, ansym::TaxPortionAmt1, 1, 52, "%-1188s", "$%1187s", 0, 1},  // 222
    {123, 12, 0, 1, 0, 1, qlid::ProposalAmount1, 1, 53, "%-12s", "$%11s", 0, 1},  // 223
    {124, 12, 0, 1, 0, 1, qlid::ProposalAmount2, 1, 53, "%-12s", "$%11s", 0, 1},  // 224
    {125, 12, 0, 1, 0, 1, qlid::ProposalAmount3, 1, 53, "%-12s", "$%11s", 0, 1},  // 225
    {126, 12, 0, 1, 0, 1, qlid::ProposalAmount4, 1, 53, "%-12s", "$%11s", 0, 1},  // 226
    {127, 12, ansym::LivesRows, 5, ansym::IncomeRows, 10, qlid::PaymentAmountVector, 50, 54, "%012.2f", "$%11s", 0, 1},  // 227
    {128, 12, ansym::LivesRows, 5, ansym::IncomeRows, 10, qlid::PaymentValueVector, 50, 55, "%012.2f", "$%11s", 0, 1},  // 228
    {129, 1, 0, 1, 0, 1, qlid::PlanLetterMark, 1, 56, "%c", "$", 0, 1},  // 229
    {305, 5329, 0, 1, 0, 1, 0, 1, 0, nullptr, "$%6529s", 0, 1},  // 230
};

}  // namespace

// The base class gets a pointer to the mask text, which is static and so outlives each table
// object. The rows are not passed on or checked here; the builder reaches them through getRow, and
// a mistake in one shows when a value is written. For rows converted by kind, the value format has
// to end in d for kinds 1, 5 and 7, in s for 2 and 6, and in f for 3 and 4, or the field is logged
// and left out.
CAqiParam::CAqiParam() : CSegParam(kMaskText.c) {}

// Gives a copy of the row by an index that counts from 0, while the number at the end of each
// table line counts from 1: getRow(67) gives the line marked 68, which is field 66. A field number
// is no index, as some repeat and others stand out of order, so the builder finds the row of a
// symbol with findRowBySymbol first. Its slot sums, format checks, kind choice and percent scaling
// all start from the row given here.
SegRow CAqiParam::getRow(int index) const {
  // Inside the member, plain kRows is the row count of the class and ::kRows is the array of this
  // file; without the :: the subscript would be applied to the count and not compile. A negative
  // index, or one at or past the count, gives kEndRow and does not touch the array. The walks in
  // the builder raise the index until isPastEnd says so, so asking for a row just behind the last
  // one has to stay allowed.
  return index >= 0 && index < kRows ? ::kRows[index] : kEndRow;
}
