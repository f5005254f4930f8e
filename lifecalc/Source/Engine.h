// The life engine's operations, by the area that holds them.
#pragma once

#include "EngineState.h"
#include "TrialBlock.h"

#include <cmath>

namespace NLC {

// ---- EngineEntries.cpp: paths
// folder + name into out; false (out empty) when there is no folder or the joined name does not fit.
bool JoinPath(const char* folder, const char* name, char* out, size_t size);
// A plain file name of the data folder (no folder, drive or "..", at most 239 characters) joined to it; false,
// logged, for anything else.
bool DataFilePath(const EngineState& s, const char* name, const char* suffix, char* out, size_t size);

// ---- Trial.cpp
INT CalcTrial(EngineState& s, const TrialBlock& block);
void ReadTrialInputs(EngineState& s, const TrialBlock& block);

// ---- Projection.cpp: the year-by-year projection and the trial results (the next parts of the engine)
void ProjectTrialYear(EngineState& s, int year);
// The year projection a trial runs; null (the default) projects nothing. Tests put a model of it in its place.
using TrialProjection = void (*)(EngineState& s, int year);
void SetTrialProjection(TrialProjection projection);
// A model in the projection's place also stands for its results: the trial then writes none of its own.
bool ModelProjection();
void WriteTrialYear(EngineState& s, int year);
void TrialRateOfReturn(EngineState& s);
void CloseTrialResults(EngineState& s);
void StartExemptLayers(EngineState& s);
void ReleaseExemptLayers(EngineState& s);

// ---- CoverageSetup.cpp
void SetUpInsureds(EngineState& s, HDIDU store);
void AddBaseCoverage(EngineState& s, HDIDU store);
void CoverageLoop(EngineState& s, HDIDU store);
int RiderCoverYears(EngineState& s, HDIDU store, int coverages, int person);
struct PersonData {
  int age = 35, sex = 2, smoker = 2;
  double factor = 1.0;
  bool valid = false, insured = false;
};
PersonData LookUpPerson(EngineState& s, HDIDU store, int kind, int person);
void ReleaseRecords(EngineState& s);

// ---- Riders.cpp
void SetUpRider(EngineState& s, HSCINSTANCE coverage, int flags);
void SetUpCIRider(EngineState& s, HSCINSTANCE coverage, int flags);
void FormJointPairs(EngineState& s);

// ---- Rates.cpp
int BandCode5(double face);
int BandCode67(double face);
int BandWholeLife(double face);
int BandTerm(double face);
int BandCI(double face);
int WholeLifeCoverage(int productCode);
void LoadTrialRates(EngineState& s);
void SetUpRates(EngineState& s);

// ---- Commissions.cpp
// The first-year categories (0-based) of a critical-illness rider by its benefit flags: none, one or two; the count.
int CICategories(int flags, int categories[2]);

// ---- FullCalculation.cpp
void CalculateValues(EngineState& s, HDIDU store);
void MainCalculation(EngineState& s, HDIDU store);
void PayYearsSearch(EngineState& s, HDIDU store);
void CalculationCleanUp(EngineState& s);

inline bool WholeLife(int code) { return code >= 18 && code <= 25; }
inline bool CriticalIllness(int code) { return code == 11 || code == 12 || code == 14 || code == 15 || code == 17; }
inline double Cents(double x) { return std::floor((x + 0.005 + 0.00000001) * 100) / 100; }

}  // namespace NLC
