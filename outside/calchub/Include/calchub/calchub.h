// The joint equivalent age of several insureds: the single age at which one life, on the reference basis,
// has the same whole-life assurance value as the joint status of the insureds. Callers open a calculator, say
// how many insureds it has, add each one and ask for the age.
//
//   HEQA h = EQAInitialize(ratesFolder, lastToDie, paidUpOnFirstDeath);
//   EQAInitInsureds(h, 2);
//   EQAAddInsured(h, 0, 62, 0, 1, 3);
//   EQAAddInsured(h, 1, 59, 2, 2, 4);
//   int age = EQACalculate(h, 1, 1, 0);
//   EQADeinitialize(h);
//
// Sex 1 is male, 2 female; risk classes 1 to 3 are non-smoker classes (preferred plus, preferred, standard), 4
// and 5 smoker classes (preferred, standard). The answer is an age on the reference basis of the engines' joint
// rates: female, standard non-smoker (sex 2, class 3).
#pragma once

#include "plnexport.h"

typedef struct tagEqaCalculator* HEQA;

#define EQA_MAX_INSUREDS 10
#define EQA_MAX_AGE 120
#define EQA_NO_AGE (-1)

// Methods of EQACalculate.
#define EQA_METHOD_ASSURANCE 1   // equal whole-life assurance value at 4 %
#define EQA_METHOD_EXPECTATION 2 // equal complete expectation of life
// Rounding of EQACalculate.
#define EQA_ROUND_DOWN 0
#define EQA_ROUND_NEAREST 1
// The life engine passes its product kind in place of the rounding: KRV first and second series, term, whole
// life. Each rounds to the nearer age; kind 0 (the other life products) is rounding down.
#define EQA_KIND_KRV_FIRST 3
#define EQA_KIND_KRV_SECOND 4
#define EQA_KIND_TERM 5
#define EQA_KIND_WHOLE_LIFE 6

extern "C" {

// A calculator for a last-survivor status (lastToDie non-zero: the benefit is paid on the last death) or a
// first-death status. paidUpOnFirstDeath (charges end at the first death) is kept; the charges are the caller's,
// so it does not change the age. The folder is not read: the mortality table is built in. Null when memory runs
// out.
PLN_EXPORT HEQA EQAInitialize(const char* ratesFolder, int lastToDie, int paidUpOnFirstDeath);
// Sets the number of insureds (1 to EQA_MAX_INSUREDS) and forgets any added before. 1 when set, else 0.
PLN_EXPORT int EQAInitInsureds(HEQA calculator, int count);
// Insured index (from 0, below the count): age 0 to EQA_MAX_AGE, rated years added to it (0 or more), sex and
// risk class as above. 1 when kept; 0, with the insured left missing, for any value outside those ranges.
PLN_EXPORT int EQAAddInsured(HEQA calculator, int index, int age, int ratedYears, int sex, int riskClass);
// The equivalent age (0 to EQA_MAX_AGE) by a method and a rounding (or a life product kind) of the defines above;
// the last argument is the caller's product data (the life engine's liferates object, or null), not read here.
// EQA_NO_AGE when the calculator is null, an insured is missing or an argument is unknown.
PLN_EXPORT int EQACalculate(HEQA calculator, int method, int rounding, const void* productData);
// Frees the calculator; null is ignored.
PLN_EXPORT void EQADeinitialize(HEQA calculator);

}  // extern "C"
