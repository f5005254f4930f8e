// The universal-life engine adaptor: before each calculation it writes the proposal of its GULDocument into the
// keyword store that ulcalc reads (the policy, base-plan, life, coverage, fund and solve instances), can dump that
// input to DATAPATH LUMIVEST.SRF and, for head office, show it with serfscan. Keyword numbers are the engine's
// (ulcalc/Include/UlInputKeywords.h).
#pragma once

#include <memory>
#include <string>

#include "Didu.h"
#include "Vector.h"
#include "sharedforms/GEngineAdaptor.h"

class DMemRecSet;
class DRec;
class DRecSet;
class GULDocument;

class PLN_EXPORT GulcalcAdaptor : public GEngineAdaptor {
 public:
  GulcalcAdaptor(const char* dllName, GDocument* document, int productCode, const char* resultTable,
                 const char* secondResultTable, int hourSym, int minuteSym, int secondSym, int dateSym,
                 int spareSym);
  ~GulcalcAdaptor() override;

  // Fills the engine input. False, with a message, when the proposal has no life to ziruruvite (no insured, or
  // no duration vector): the engine does not run then. An exception is logged and thrown on.
  bool DoPreCalcProcessing() override;
  // The result tables by ulcalc's cursor kinds: the first table (kind 1) is the first result record (ulcalc's
  // 2), the second (kind 2) one record per result set (ulcalc's 3).
  DRecSet* OpenPmTable(const char* table, long kind) override;
  // The base step, then the results read back into the proposal (ReadBack).
  bool DoPostCalcProcessing() override;
  // The engine's results into the proposal: the summary instance's values and the result record set (null:
  // its vectors read as empty) into the participant records, the requirement flags of each base insured, the
  // warnings of a large amount, the time stamp, durations and year flags; the store dumped to CUSTOM.SRF and
  // LUMIVEST.SRX where asked. True.
  bool ReadBack(DRecSet* results);

  // Which of the ten underwriting requirements apply to a base insured of that age and amount (variant: the
  // document's 1040 is 2): elements 0 to 9 of `flags` set to 1.0 or 0.0. True.
  virtual bool SetRequirementFlags(int age, double amount, bool variant, HVector flags);

  // CUSTOM.SRF in the folder, a separator added when it has none; empty for an empty folder.
  static std::string CustomFilePath(const std::string& folder);

  // The other-coverage instance of a participant covered by the multiple-life coverage (the set stands on it).
  virtual bool WriteCoverageInstance(int userId, DRecSet* indivs, int* count);
  // The participant's life-expectancy duration into vector 581 at element index - 1.
  virtual bool WriteYearDateVector(int index, DRecSet* indivs, HSCINSTANCE instance);
  // The document's duration vector into vector 582 and the governing life into 584.
  virtual bool WriteYearCountVector(DRecSet* indivs, HSCINSTANCE instance);
  // A name of at most 25 characters; answers its length. `out` holds at least 26 characters.
  virtual int AbbreviateName(char* out, const char* first, const char* last);

  // Half away from zero to three decimals.
  static double RoundTo3Decimals(double x);

  // The proposal name as a plain file name (the session's: no separators, drive, control or reserved
  // characters, no dots or blanks at the ends, "Proposal" when nothing is left), at most 64 characters.
  static std::string OutputName(const std::string& proposalName);
  // The serfscan run of a head-office calculation, for tests: the wait in milliseconds.
  static void SetSerfscanWait(unsigned milliseconds);

 private:
  // Files whether the engine's solves settled (the document's solve status) from the store's error list.
  void MarkSolve(GULDocument& doc);
  GULDocument* Doc() const;
  bool PreCalc();
  bool WriteDumpAndSerfscan(HSCINSTANCE policy);
  void RunSerfscan(const std::string& dataPath);

  // Schedule vectors and policy groups.
  void WriteScheduleStart(HSCINSTANCE plan, HSCINSTANCE policy, int trial);
  void WriteScheduleRest(HSCINSTANCE plan, HSCINSTANCE policy, double p);
  void WriteGroup1(HSCINSTANCE policy);
  void WriteGroup2(HSCINSTANCE policy);
  void WriteGroup3(HSCINSTANCE policy, double p);
  void WriteRetirementGrid(HSCINSTANCE policy);
  bool JointIncreaseAllowed(int year);

  // Funds and scenarios.
  void WriteScenario1(HSCINSTANCE funds);
  void WriteCustomRates(HSCINSTANCE policy);
  void WriteScenarios23();
  DRecSet* FundRow(int i);
  double FundRate(int i);
  double ReducedRate(int which);
  // The fund's field in the catalogue; 0, logged, when the catalogue has no such fund.
  double FundField(int code, int field);

  // Lives, coverages, ratings, loan program.
  void WriteLoanProgramToDidu(HSCINSTANCE policy);
  double WritePremiumModeToDidu(HSCINSTANCE plan);
  void WriteCoveragesToDidu(HSCINSTANCE plan, HSCINSTANCE policy, long effective, double p);

  // Dated vector helpers: base date the effective date, year i the effective date plus i years.
  HVector Dated(HSCINSTANCE instance, int keyword);
  void SetYear(HVector v, int year, double value, int code);
  void SetYears(HVector v, int from, int to, double value, int code);

  DRecSet* Grid(int symbol) const;

  long m_effective = 0;  // the effective date of the calculation
  int m_years = 0;       // n, the ziruruvited years
  int m_trial = 0;
  // Working flags of the schedule vectors.
  bool m_level = false, m_g6 = false, m_solve = false, m_premiums = false, m_adjust = false, m_deposits = false,
       m_income = false, m_pending = false;
  int m_premiumYears = 0;  // e
  int m_calculations = 0;  // the calculations prepared on this store
};
