// Symbol ids the quotation exchange reads that the annuity dictionary does not define yet (the engine's result
// vectors and a few proposal values): named here once, so that the code never writes them bare. A peek of one that
// no record holds answers 0, no vector or an empty text, and its field keeps its mask.
#pragma once

namespace qlid {

inline constexpr int EngineResultRows = 13153;       // the proposal record's second results blob
inline constexpr int LifePolicyText = 13141;         // a life's text of field 73
inline constexpr int RateText = 13419;               // text of field 64
inline constexpr int QuotationCount = 13484;         // integer of field 10
inline constexpr int RateValue = 13602;              // rate of field 15 (not scaled)
inline constexpr int ProposalAmount = 13444;         // amount of field 110
inline constexpr int GuarYearsOverride = 14815;      // guarantee years taken when 13215 is set
inline constexpr int GuarMonthsOverride = 14816;
// Result vectors of the results record; a per-life vector is followed by those of lives 2 to 5.
inline constexpr int FirstResultVector = 13598;      // field 70, its first value
inline constexpr int LifeTableVector = 13429;        // field 87, lives 1 to 5: 13429 to 13433
inline constexpr int PaymentRateVector = 13470;      // field 94
inline constexpr int LumpSumRateVector = 13479;      // field 102
inline constexpr int IncreaseAmountVector = 14340;   // field 117
inline constexpr int IncreaseRateVector = 14345;     // field 116
inline constexpr int LumpSumValueVector = 14350;     // field 119
inline constexpr int PaymentValueVector = 14366;     // field 128
inline constexpr int PaymentAmountVector = 14376;    // field 127
// Proposal amounts of fields 123 to 126.
inline constexpr int ProposalAmount1 = 14356;
inline constexpr int ProposalAmount2 = 14357;
inline constexpr int ProposalAmount3 = 14358;
inline constexpr int ProposalAmount4 = 14359;
// Markers of the AQI lives run: the life number, the annuitant's letter, the joint-life step; and of field 129.
inline constexpr int LifeNumberMark = 24;
inline constexpr int LifeLetterMark = 25;
inline constexpr int JointStepMark = 26;
inline constexpr int PlanLetterMark = 3;

}  // namespace qlid
