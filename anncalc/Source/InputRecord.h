// The readers of the annuity engine's input record: each reads its part of the DIDU store into the case record
// of the calculation context. Input problems go to the store's error list and the reader goes on with defaults.
#pragma once

#include "EngineContext.h"

namespace NAN {

// Case set-up.
void ReadCaseHeader(CANCalcContext& cx, HDIDU store);
void ReadSolveInstance(CANCalcContext& cx, HDIDU store);
void ReadCaseRates(CANCalcContext& cx, HDIDU store);
// Every trial: the case options (which may write the input dump) and the joint inputs.
void ReadCaseOptions(CANCalcContext& cx, HDIDU store);
void ReadJointInputs(CANCalcContext& cx, HDIDU store);
// Every trial: all contracts, their result groups and the order of calculation. False (with an error-list entry)
// when the case has more contracts than the case record holds.
bool ReadInput(CANCalcContext& cx, HDIDU store);
// Per contract k, by the loop.
void LoadContract(CANCalcContext& cx, HDIDU store, int k);
void ReadLives(CANCalcContext& cx, HDIDU store, int k);
void ReadContractExtras(CANCalcContext& cx, HDIDU store, int k);

// A plain file name (no folder, drive or "..", at most maxChars characters) joined to the data folder; false,
// with the reason logged, for anything else.
bool DataFilePath(const CANCalcContext& cx, const char* name, size_t maxChars, char* out, size_t size);

// Money to cents, or to whole units: floor((x + 0.005 + 1e-8) x 100) / 100 and floor(x + 0.5 + 1e-8); any
// other precision throws "Unsupported rounding precision".
double RoundAmount(double x, int precision);

}  // namespace NAN
