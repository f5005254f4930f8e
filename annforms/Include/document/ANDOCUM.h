// The document of one annuity proposal (product types 8, 9 and 10, and 11 the structured settlement): it owns
// the proposal record (GANRec), its working records, the annuity product data (NAN::CANData) and the per-life
// record sets the reports iterate, and creates, loads, copies and saves the proposal through the session under
// the annuity line symbol. Every field is read and written by symbol id through the document's data manager,
// where the control document's settings and the producer's preferences answer too.
#pragma once

// The C library's NAN macro would take the product data's namespace name.
#include <cmath>
#undef NAN

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DMemRecSet.h"
#include "DRec.h"
#include "GANRec.h"
#include "Vector.h"
#include "sharedforms/GDocument.h"

class GSession;
class GEngineAdaptor;
class DRecSet;
namespace NAN {
class CANData;
}

class PLN_EXPORT GANDocument : public GDocument {
 public:
  // Frequency codes of an income (13022): months per payment 1, 3, 6, 12.
  enum { kMonthly = 1, kQuarterly = 2, kHalfYearly = 3, kYearly = 4 };

  GANDocument(TDocument* parent, GSession* session);
  GANDocument(const GANDocument&) = delete;
  GANDocument& operator=(const GANDocument&) = delete;
  ~GANDocument() override;

  // ---- Life cycle
  // A new record on the annuity data, made a new proposal of the session.
  GANRec* CreateAN(DDataManager* owner);
  // The stored proposal, or null when the session cannot read it or one of its sets does not read whole (the
  // reason is logged and kept for GetLoadFailure).
  GANRec* LoadAN(long id, DDataManager* owner);
  // As LoadAN, the record then being a new proposal.
  GANRec* CopyAN(long id, DDataManager* owner);
  bool StoreAN(GANRec* rec);
  bool CreateProposalRec() override;
  // -1: the product type the new-proposal dialog chose (the control document's 1053).
  virtual bool CreateProposalRec(int productType);
  bool CopyProposalRec(long id) override;
  bool LoadProposalRec(long id) override;
  bool Save() override;
  void UnloadEngine() override;
  bool SetupQueries() override;
  bool ExpressToAdvanced() override;
  // The document's own symbols (the joint calculation's work fields and the report data) are kept in a record
  // of their own.
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override;
  bool Request(DSym* sym, DDataObject& target) const override;
  // Why the last LoadProposalRec or CopyProposalRec refused the proposal (empty when it did not).
  const std::string& GetLoadFailure() const { return m_sLoadFailure; }

  GANRec* GetAN() const { return dynamic_cast<GANRec*>(m_pProposalRec); }
  void* GetData() const { return m_pData; }
  GANRateCalc* GetRateRoutines() const;
  // The session's head-office flag (false without a session).
  bool IsHeadOffice() const;
  // The control document's text of a symbol (a setting, else the resource text of that id).
  std::string ControlText(int id) const;
  size_t GetQueryCount() const { return m_Queries.size(); }

  // ---- List-row templates (in the user's Language: 1 French, any other value English) and reports
  const char* GetLifeTemplate();
  const char* GetPremiumTemplate();
  const char* GetSSPremiumTemplate();
  const char* GetLumpSumTemplate();
  const char* GetSSLumpSumTemplate();
  const char* GetSSIncomeTemplate();
  // Reports 180 to 186 of the selection: 181 always, 186 for a final quotation (or one that cannot be
  // submitted), the others never; any other report is available.
  bool IsReportAvailable(int report) override;

  // ---- Import
  // A new record of the product type filled from an exchange file the session exported, its sets read whole,
  // the central-database origin (13532) and the debug dumps (1017) cleared, the producer's texts taken; null when
  // the file is not such a proposal (the first argument is not used).
  GANRec* ImportAN(DDataManager* owner, const char* file, int productType);
  // The imported proposal made the document's: its product type, rates and sets, its version and status (an open
  // one late when its premium date is), read-only for a proposal the back office holds (outside head office), the
  // current rates, the final-quotation flags, the policy fees, the queries. False when the file is refused.
  bool ImportProposalRec(const char* file, int productType) override;

  // ---- The quality-assurance results file
  // The data folder's qa folder, the proposal name made a plain file name, ".win".
  std::string QAFilePath() const;
  // The file written whole; throws std::runtime_error "can't open qa file" when it cannot be opened.
  void WriteResults();
  // The label and the first values of the vector up to its last non-zero one (at most maxValues considered),
  // in cents; nothing when no value after the first is non-zero.
  void WriteVector(FILE* file, const char* label, int vectorId, int maxValues);
  // ---- Calculation (ANCALC.cpp)
  // The adaptor library registers how the document makes its engine adaptor (the document area includes nothing
  // of the adaptor area).
  using AdaptorFactory = GEngineAdaptor* (*)(GANDocument* document);
  static void SetAdaptorFactory(AdaptorFactory factory);
  static AdaptorFactory GetAdaptorFactory();
  // The engine adaptor made anew; false when none can be made.
  bool LoadEngine() override;
  // Rate freshness, the joint or the ordinary road, the results into the proposal and the report data; false
  // when the proposal was not calculated (GetCalcFailure then says why, when anything did).
  bool Calculate() override;
  // After a calculation whose solve has no solution in some column (a solved amount of -1.0): the message that
  // says so; empty otherwise.
  std::string GetSolveFailure() const override;
  // Why the last Calculate failed (the adaptor's refusal or the engine's errors), empty when nothing said why.
  const std::string& GetCalcFailure() const { return m_sCalcFailure; }
  void SetCalcFailure(const std::string& why) { m_sCalcFailure = why; }
  bool UpdateRates(int productType);
  bool IsCommonRateNewer() const;
  bool ShouldUpdateStructRate() const;
  bool IsQuotationPendingRejected() const;
  bool ShouldUpdateRates() const;
  bool IsRateValid() const;
  void SetUpICALC();
  // The joint work fields back to -1 (none), and the increase-percent override.
  void ClearWorkVariables();
  double GetIncreasePercentOverride() const { return m_dIncreasePercentOverride; }
  // ---- The joint calculation (ANJOINT.cpp)
  bool CalculateJoint();
  bool CalculateJointIteration(bool add, int run, bool force);
  void AdjustJointIll(int reductionType, double factor);
  static void MaxVector(HVector v, double floor);
  static void CopyVector(HVector dst, HVector src);
  static void AddVector(HVector dst, HVector src);
  static void SubVector(HVector dst, HVector src);
  void SaveCharges();
  void RestoreCharges();
  void ClearCharges();
  void NegateCharges();
  // Precision 2 cents, 0 whole units; any other throws "Unsupported rounding precision".
  static double RealRound(double value, int precision);
  // The joint road is taken by this proposal (products 9 and 10, joint types, no CPI indexing).
  bool IsJointRoad() const;
  // After the joint road: its combined taxable portions (never below 0), tax years and projection years into the
  // result record.
  void ApplyJointResults(DDataManager& into);

  // ---- New-proposal set-up and producer defaults (ANDEFAULTS.cpp)
  void GetReports(int productType);
  void GetVersion(int productType);
  void GetProposalParameters(int productType);
  void GetStandardDefaults(int productType);
  void SetOtherBlankValues();
  void GetProducerDefaults(int productType);
  void GetFundsDefaults(int productType);
  void GetAnnuityBasicDefaults(int productType);
  void GetSolveForDefaults();
  void GetGuaranteesDefaults();
  void GetIncreasingDefaults();
  void GetReductionDefaults();
  void GetIntegrationDefaults();

  // ---- Completeness checks (ANFLAGS.cpp)
  void CheckPremiums(std::string& messages, int& solveCount);
  void CheckNonStruct(std::string& messages, int& solveCount);

  // ---- Payment schedule (ANSCHEDULE.cpp)
  struct HVCustomKit {
    HVector target = nullptr, source = nullptr;
    int perYear = 0, inPartialYear = 0, years = 0, partialMonths = 0;
  };
  void BuildSchedule(DRecSet* results);
  void SetupAnnuitySchedule(long commencementDate, int frequency, int years, int months, int lives, int payment);
  void CalcAnnuityPerAnnum(int frequency, int years, int months, int lives, int payment, DRecSet* results);
  static void AdaptVectorFrequency(HVCustomKit* kit);

  // ---- Guarantee and term limits (ANLIMITS.cpp)
  void CalcGuarLimit();
  void CalcMinTerm(int, int, int, int, int* years, int* months, int* age);
  void CalcMaxTerm(int* years, int* months, int* age);
  static long GetInitialDate(long date, int years, int months, int day);
  static long SubYearsToJulian(long date, int years);

  // ---- Report variables, CPI and indexing (ANREPORT.cpp)
  void DoReportVariables();
  void LocateSolveFor();
  void CalcIntgEndDates();
  long CalcCqppOthEndDate(double amount, int age) const;
  // -1 for a frequency outside 1 to 4 (no payment period).
  int GetCPITerm() const;
  bool IsIndexingAllowed() const;

  // ---- Structured-settlement notes (ANNOTES.cpp)
  void BuildNotesListe();

  // ---- Source of funds and term certain
  // The engine's source of funds (NAN::ESource) of the product type.
  int GetSource(int productType) const;
  // Every lump sum of the proposal is term certain (false for none); the working lump sum is left holding the
  // last row visited.
  bool isAllLumpSumTC();
  // A term certain (or lump sums only, all term certain) of an NRG or RGI source outside product 10.
  bool isSpecialTC();

  // ---- Reference numbers
  // A new reference number (1343: the producer number in six digits, "-", the sequence), its rate code, and the
  // external number without a counter.
  void CreateReferenceNumber();
  // The reference number's prefix made the current producer's; the sequence stays.
  void UpdateReferenceNumber();
  // The external number (1417) without a counter: the producer number and seven zeros.
  void ClearExternalRefNo();
  // The external number with the producer's next counter (stored for the producer at once); false, the field
  // unchanged, when no counter could be stored.
  bool SetExternalRefNo();

  // ---- Final quotation and the rate code
  // A proposal the back office cannot take as a final quotation: a bridge, or integration with other than
  // monthly payments.
  bool UnableToSubmitAPV();
  void ResetFinalQuote();
  // The code (13356) of the rate text (1401) followed by the reference number padded to 15, keyed by the
  // reference. It catches an accidental edit of the rate text only: anyone can compute it.
  void SetRateMacCode();
  // With "Save Client on exit" set (and cleared): the prime annuitant, and the joint one when there is one,
  // stored as clients of the session unless they exist, and grouped. A name or birth date that cannot make a
  // client, or a client the store refuses, is told; false then.
  bool SaveClientInformation();

  // ---- Commissions, charges and the policy fee
  // The commission and the override on an amount, band by band (the first band is not floored).
  double CalculateCommission(double amount) const;
  double CalculateCommissionOverride(double amount) const;
  // The commission rates from a row of the rate routines' table (by the kind of proposal), the overrides, and
  // zeros under "No Fees".
  void CommissionRatesDefault();
  void CommissionRatesSetUp(int row);
  // The rate routines' tables reloaded, then CommissionRatesDefault.
  void UpdateCommissions();
  // The annuity charge of the proposal's frequency (null), or of the income record's own frequency.
  void AnnuityChargeDefault(DRec* record);
  void UpdateLowPremiumFee();
  // The policy fee (13142 of the record, or of the document) and the expense margin (13964).
  void PolicyFeeDefault(DRec* lives);
  int PrimePolicyFeeIndex(DRec* rec) const;
  int JointPolicyFeeIndex(DRec* rec) const;
  bool isTermCertain() const;
  bool isPremiumSolve() const;
  bool isAnnuitySolve() const;
  bool isPerf() const;
  bool isCustomPerf() const;
  bool isCustomPerfPercent() const;
  bool isCustomPerfAmount() const;

  // ---- Head-office pricing from the rate routines
  // The table numbers of the day of the proposal's source into the rate routines, the day's rate stamp into the
  // proposal. Throws "GANDocument::UpdateContractTableNumberValid() failed" for a source without tables.
  void UpdateContractTableNumberValid();
  void ResetRates(int productType);
  void ResetPremiumTableNumbers();
  void SetHOFields();
  void ResetVestPreVestCharges();
  void ResetLumpSumCharges();
  void ResetAllICARates(bool alsoCalc);
  void ResetCurICARates();
  void ResetCalcICARates();
  void ResetICARates(const int* fields, bool capped);
  void ResetAllCPIRates(bool alsoCalc);
  void ResetCurCPIRates();
  void ResetCalcCPIRates();
  void ResetCPIRates(const int* partialFields, const int* fullFields);
  static int MapPensionPlan(int plan);
  // Every head-office field of the product from the rate routines (mortality table, rate-ups, commissions, fees,
  // charges, CPI rates, steps, overrides, trailers, margins).
  void ResetHOFields(int productType);
  // The 22 CPI rates of the rate routines into the editable CPI fields.
  void CPIRatesSetUp();
  // After a change that can make the proposal a special term certain: commissions, fees and the head-office
  // fields again.
  void UpdateSpecialTC();
  // "Commuted Value MTV": no fees, and the pricing of product 8 again.
  void SetCommutedValue();

  // ---- Mortality, rate-up and integration defaults
  // The name of the mortality table the product data gives the product's source (male).
  std::string GetMortalityTable(int productType);
  // The table's code into 13050; throws "GANDocument::MapMortalityTableWithTCC() failed" for a name not listed.
  void MapMortalityTableWithTCC(const std::string& name);
  void MortalityTableDefault(int productType);
  int IsUnisexTableSelected() const;
  // The rate-ups of the record (a lives or income record), or of the proposal for null.
  void RateUpAgeDefault(DRec* record);
  // The ages and amounts of the chosen integration components; the defaults are the rates of the day's
  // (the control document's 1783 and 1785 and the rate routines' amounts).
  void IntegratedAgeAmountDefault(bool force);
  void UpdateIntegrationAge();
  void UpdateImpairedDateOfBirth(int targetField, int birthDateField, int years);
  void UpdateIncreasingAmtAfterRed();

  // ---- The variable annuity (Velora Annuity)
  // The chosen profile's allocation, portions and AIR, and the options it excludes cleared.
  void MakeRoomForVariableAnnuity();
  void DeleteVariableAnnuity();
  // The portions and the income of the custom amounts profile (both amounts 0: no variable part).
  void SyncCustomPerf();
  // The first increase of the variable part (a frequency outside 1 to 4 counts no payment period).
  void CalcVariableAnnuityFirstIncreaseDate();

  // ---- CPI data
  // CPI table numbers 13779-13788 = 999 (none), and the notes' CPI flags cleared.
  void SetCPITableDefaults();
  // The editable partial CPI rate of a number of years (1 to 10; any other the rate over 10 years).
  double GetPartialCPIRate(int years) const;
  double GetFullCPIRate(int years) const;

  // ---- Proposal flags
  // Every income starts within a year of the premium date.
  void ExistenceOfImmediate();
  // The lump sums over all lives.
  void ExistenceOfLumpSums();
  // Each life's back-office rejection flag (concurrent guarantees), the lives stored into the record.
  void SetAQIRejectionFlag();
  // The immediate flag from the timing text, then the vesting charges.
  void Vest_PreVestDefaults();
  // The annuity and vesting charges (none with lump sums only).
  void ChargesDefault();
  bool IsImmediate() const { return m_bImmediate; }
  int GetLumpSumCount() const { return m_iLumpSumCount; }
  // The two indicators put back as they were when an editor opened (its Cancel).
  void RestoreEditFlags(bool immediate, int lumpSums) {
    m_bImmediate = immediate;
    m_iLumpSumCount = lumpSums;
  }

  // ---- Options switched off: their fields back to blank
  void DeleteJoint();
  void DeletePayee();
  void DeleteOwner();
  void DeleteRBG();
  void DeleteBridge();
  void DeleteIntegration();
  void DeleteIntegCqpp();
  void DeleteIntegOas();
  void DeleteIntegOther();
  void DeleteReduction();
  void DeleteIncreasing();
  void DeleteTemporaryAnnuity();
  void DeleteLumpsums();

  // ---- Guarantee slots (slot 1 always in use)
  void DeleteGuarantee1();
  void DeleteGuarantee2();
  void DeleteGuarantee3();
  void DeleteGuarantee4();
  void DeleteGuarantees();
  // A slot from its one-number summary: 90 a guarantee to the prime's age 90, 0 (slots 2 to 4) none, else years.
  void UpdateGuarantee1();
  void UpdateGuarantee2();
  void UpdateGuarantee3();
  void UpdateGuarantee4();
  void UpdateGuarantees();
  // Filled slots moved up into free ones.
  void CompressGuarantees();
  int GuaranteeCount() const;
  // The in-use field of the first free slot; 0 when all four are used.
  int FindFreeGuarId() const;

  // ---- Fields derived from one choice
  void UpdateAllIncreasingVariables();
  void UpdateGroupedIncreasingVariables();
  void UpdateGroupedReductionVariables();
  void UpdateOwner();
  void UpdateCurrency();
  void UpdateSpouseBirthDate();
  // The term of a temporary annuity (years and months, or to an age) and its end date; a frequency outside 1 to
  // 4 leaves the months unrounded.
  void UpdateTerm();

  // ---- Guarantee periods
  // The slots in use packed into the columns (years, months, age, kind); the column count, at least 1.
  int SetUpGuarPeriods();
  // Stores the guarantee years and months of quotation column 0 to 3 (13385/13386 ... 13391/13392).
  void CreateGuarPer(int years, int months, int age, int kind, int column);

  // ---- Dates and ages (Julian day numbers; TJulian::NoDate is no date)
  // Whole years and months from `from` to `to`; false (zeros) when a date is missing or from is later.
  static bool CalcAge(long from, long to, int* years, int* months);
  // The age in whole years, one more when months are left; -1 when a date is missing.
  static int CalcAgeHigh(long from, long to);
  // The time from `date` until a person born on `birth` reaches `age`: 1, or -1 when that is past; 0 (outputs
  // untouched) when a date is missing or the birth is later.
  static int CalcGuarPeriod(int age, long birth, long date, int& years, int& months);
  // B's age when A reaches `age`.
  static bool CalcAttainedAge(int age, long birthA, long birthB, long date, int& years, int& months);
  // The latest of the dates (no date never wins).
  long Younger(long a, long b, long c) const;
  // The earliest of a and of those of b and c that hold a date; no date when a has none.
  long Older(long a, long b, long c) const;
  // A single-life type (1 or 4) whose annuitant is 85 or more on the last premium date.
  bool SingleOlderThan85(long birth) const;
  // Months of one payment period: 1, 3, 6, 12; 0 for any other frequency.
  int NumANPeriod(int frequency) const;
  // The last payment of a term of years and months that starts on the date (a frequency outside 1 to 4 counts
  // no payment period: the end is the date moved by the term).
  long CalcEndDate(long date, int frequency, int years, int months) const;
  // One payment period earlier (the date itself for a frequency outside 1 to 4).
  long SubFreqFromDate(long date, int frequency) const;
  // A day the month lacks, and 29 February, become the month's last day as the system counts it (28 February).
  long CheckEndOfMonth(long date, int day, int month, int year) const;
  // The anniversary a term of years and months after the date (as CheckEndOfMonth settles its day); no date
  // without a date.
  long AddTermToDate(long date, int years, int months) const;
  // An income row's last guaranteed payment and guarantee end anniversary, from its start, frequency and
  // first guarantee, where the row holds none.
  void GuaranteeDates(DRecSet& income) const;
  // The premium date; with multiple premiums, the last premium row's.
  long GetLastPremiumDate() const;

  int m_iVariableProfileAtLoad = 1;
  int m_iPrimeSexAtLoad = 0;
  int m_iJointSexAtLoad = 0;
  // The guarantee columns packed from the slots in use (years, months, age, kind).
  int m_iGuarYears[4] = {};
  int m_iGuarMonths[4] = {};
  int m_iGuarAge[4] = {};
  int m_iGuarKind[4] = {};
  // The last calculation's results come from the joint road (it sets the report's projection years itself).
  bool m_bJointResults = false;

 protected:
  bool m_bImmediate = true;
  int m_iLumpSumCount = 0;

 private:
  // The proposal record as read by the session, its sets checked before the document takes it.
  GANRec* Checked(GANRec* rec, long id);
  void InitialiseSet(int productType);
  void DeleteGuarantee(int slot);
  void UpdateGuarantee(int slot);
  // The sequence of a new reference number: the day of the year and the seconds of the day in base 20 (letters A
  // to T), the next free second when another proposal holds that sequence.
  std::string GenerateProposalSequenceNumber();
  void SaveSet(int productType);

  std::vector<std::unique_ptr<DMemRecSet>> m_Queries;
  NAN::CANData* m_pData = nullptr;
  DRec m_Calculation;
  DRec m_Static;
  DRec m_Control;
  DRec m_Gui;
  DRec m_FeeWork;
  DRec m_AgeWork;
  std::unique_ptr<DDataManager> m_ControlFields;
  std::string m_sLoadFailure;
  std::string m_sCalcFailure;
  bool m_bCalculated = false;  // the last Calculate ran the engine and stored its results
  // The joint road's working state.
  HVector m_hTaxAccumulators[4] = {};
  int m_iJointYears = 0;
  bool m_bIncreaseAsAmount = false;
  double m_dIncreaseAmount = 0.0;
  double m_dIncreasePercentOverride = -1.0;
  double m_dSavedCharges[6] = {};
  double m_dColumnPremium[4] = {};
  double m_dColumnAnnuity[4] = {};
  double m_dColumnCommissionRate[4] = {};
  double m_dFirstRunA[4] = {};
  int m_iFirstRunB[4] = {};
  double m_dFirstRunC[4] = {};
};
