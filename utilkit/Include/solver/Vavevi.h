// The goal-seek solver's interface to the engines: one solver handle per calculation, made on the engine's
// module chain, keyword store and help context, configured, run and released. The engines bind the four
// operations by name.
#pragma once

#include "Didu.h"
#include "Scrub.h"
#include "win32.h"

struct ModChain;
typedef struct VAVEVI* HVAVEVI;

// The tag of a live solver handle.
#define VAVEVI_TAG 0xAED0FBCDu

// Parameter codes of VAVEVI_ModParameter, with their defaults.
#define VAVEVI_PARAM_TOLERANCE_A 0       // 0.5: tolerance of goal measure A
#define VAVEVI_PARAM_TOLERANCE_B 1       // 10.0: tolerance of goal measure B
#define VAVEVI_PARAM_PAYMENT_STEP 2      // 0.01: step of payment solves
#define VAVEVI_PARAM_WITHDRAWAL_STEP 3   // 0.1: step of withdrawal and loan solves
#define VAVEVI_PARAM_BENEFIT_STEP 4      // 1.0: step of death-benefit and term-rider solves
#define VAVEVI_PARAM_RATE_STEP 5         // 0.001: step of dividend-rate and interest-rate solves
#define VAVEVI_PARAM_HIGH_SIDE_ONLY 6    // 0: the goal-seek objects' HighSideOnly option (non-zero: on)
#define VAVEVI_PARAM_COUNT 6             // the real parameters 0 to 5

// The reply by which the keyword store's owner window accepts the progress handshake (message 1258,
// wParam 0); it may store the progress window's handle in the variable lParam points at.
#define VAVEVI_PROGRESS_ACCEPT 0x56415645  // "EVAV"

extern "C" {

// A new handle; null when memory runs out.
PLN_EXPORT HVAVEVI VAVEVI_Initialize(ModChain* chain, HDIDU store, HSCRUB help);
// Codes 0 to 5 set a real parameter, 6 the HighSideOnly flag. An unknown code, a step (codes 2 to 5) not above
// 0 and a value that is not a number are reported and change nothing.
PLN_EXPORT void VAVEVI_ModParameter(HVAVEVI handle, INT code, double value);
// Runs every solve of the calculation.
PLN_EXPORT void VAVEVI_Calculate(HVAVEVI handle);
// 1 while the trial the solver runs is one of a case's searches: a later trial of result set 1 of the case
// supersedes whatever it stores. 0 during the case's closing trial and its further result sets' trials, and for
// a value that is not a live handle.
PLN_EXPORT INT VAVEVI_SearchTrial(HVAVEVI handle);
// How many goal seeks of the last VAVEVI_Calculate used all their trials without settling (their answers are
// their last trials'); 0 for a value that is not a live handle.
PLN_EXPORT INT VAVEVI_UnsettledSolves(HVAVEVI handle);
// Closes the result record set, frees the progress instance, tells the progress window and frees the handle.
// A value that is not a live handle is reported and left alone.
PLN_EXPORT void VAVEVI_Terminate(HVAVEVI handle);

}  // extern "C"
