// The annuity proposal in memory: the flat proposal record on "ANPROP" with its line record on "ANPERSON" (the
// base), the working records the pages edit one at a time (a life, a premium, an income, a lump sum, a result)
// and the sets that hold every row of each kind. On disk the sets live packed in blob fields of their owner: the
// lives (13157), premiums (13158) and result (13152) in the proposal record, each life's lump sums (13159) and
// incomes (13160) in the life record.
#pragma once

#include <typeinfo>

#include <string>

#include "DMemRecSet.h"
#include "DRec.h"
#include "GANRateCalc.h"
#include "sharedforms/GProposalRec.h"

class GANDocument;

class PLN_EXPORT GANRec : public GProposalRec {
 public:
  // Most sets of lives a structured settlement holds, incomes and lump sums a life holds: what the pages make
  // and the result vectors number.
  static constexpr int kMaxLives = 5;
  static constexpr int kMaxIncomes = 10;
  static constexpr int kMaxLumpSums = 20;

  // The owner is the document's data manager (its session and control document answer through it); the
  // annuity data is the document's NAN::CANData, handed to the rate routines.
  GANRec(DDataManager* owner, void* annuityData);
  GANRec(const GANRec&) = delete;
  GANRec& operator=(const GANRec&) = delete;
  ~GANRec() override;

  // Products 8 to 10 the non-structured shape, 11 the structured settlement; any other type does nothing.
  void InitialiseStructures(int productType);
  // As InitialiseStructures; a single-premium proposal's lone premium row is then dropped, so that the
  // multiple-premiums list starts empty.
  void InitialiseStructuresForEdit(int productType);
  void SaveStructures(int productType);
  void InitialiseNonStructuredSet();
  void InitialiseStructuredSet();
  void SaveNonStructuredSet();
  void SaveStructuredSet();
  void InitialiseResults();
  void SaveResults();

  // Blank a record of that kind (every field of its table).
  void ResetLife(DRec* life);
  void ResetPremium(DRec* premium);
  void ResetLumpSum(DRec* lumpSum);
  void ResetPayment(DRec* payment);
  // Blank the record and give it the defaults of a new row.
  void SetupLifeDefaults(DRec& life);
  // Null: the premium working record.
  void SetupPremiumDefaults(DRec* premium);
  void SetupLumpSumDefaults(DRec& lumpSum);
  void SetupAnnuityIncomeDefaults(DRec& payment, DRec& life);

  // The premium set summed into the premium working record (its date the last row's).
  void MapPremiumValuesToMultiplePremiums();
  // 29 February becomes 28 February; any other date is kept.
  static long AdjustIfFeb29(long julian);
  // The producer's reference counter raised by one and stored; the new value (-1 when it cannot be stored).
  long IncrementAgentRefNo();
  // The producer's texts and number copied into the proposal.
  void UpdatePropAgent();
  // The unisex portions of the premium and income by product, province and source of funds.
  void InitializeUnisexPortion();

  // The record's symbols of the working tables ANCONTRL and ANSTATIC.
  int IsContrl(int id) const;
  int IsStatic(int id) const;

  DRec* GetTmpLife() { return &m_Life; }
  DRec* GetTmpPrem() { return &m_Premium; }
  DRec* GetTmpPaymnt() { return &m_Payment; }
  DRec* GetTmpLumpSum() { return &m_LumpSum; }
  DRec* GetTmpResult() { return &m_Result; }
  DMemRecSet* GetLives() { return &m_Lives; }
  DMemRecSet* GetPremiums() { return &m_Premiums; }
  DMemRecSet* GetPayments() { return &m_Payments; }
  DMemRecSet* GetLumpSums() { return &m_LumpSums; }
  DMemRecSet* GetResults() { return &m_Results; }
  // The rows of the variable-annuity returns grid (13006), one a year; their fields answer through the record.
  DMemRecSet* GetVariableRates() { return &m_VariableRates; }
  // The grid's rows are stored in the line record (13128): packed with the other sets, read back once the stored
  // record is read. A record kept without them (an older proposal) leaves the rows as they are.
  bool KeepVariableRates();
  bool TakeKeptVariableRates();
  static constexpr int kGridYears = 100;
  GANRateCalc* GetRateRoutines() { return &m_RateRoutines; }
  void SetTmpPremiumSum(double sum) { m_dTmpPremiumSum = sum; }
  double GetTmpPremiumSum() const { return m_dTmpPremiumSum; }

  // Reads the blob into the set: an empty blob empties it. False, the set emptied, when the blob does not read
  // whole. Lives stored before a life kept its persons' own dates, ages and impairments read too, and a life
  // without a date of birth of its own takes the owner's (the proposal's) persons: see TakeSharedPersons.
  static bool ReadSet(DDataManager& owner, int blob, DRecSet& set);
  // The fields each person of a life keeps of its own (dates of birth, rated dates of birth, ages, impairments):
  // the proposal holds the first life's, a structured settlement's life records hold each life's.
  static const int kLifePersonFields[10];
  static bool IsLifePersonField(int id);
  // Those fields copied from one record to another; without the ages, only the dates and impairments.
  static void CopyLifePersonFields(DDataManager& from, DDataManager& into, bool ages);
  // A life that names no date of birth of its own takes the proposal's persons (dates and impairments), as every
  // life did before lives kept their own; true when it did.
  static bool TakeSharedPersons(DDataManager& proposal, DDataManager& life);
  // Writes the whole set into the blob.
  static bool WriteSet(DDataManager& owner, int blob, DRecSet& set);
  // The current record of the set copied into the record (through a binary clip buffer).
  static bool CopyCurrent(DRecSet& set, DRec& into);
  // Every blob of the record read into scratch sets: the first that does not read whole, or a structured
  // settlement beyond kMaxLives sets of lives, kMaxIncomes incomes or kMaxLumpSums lump sums, answers its reason.
  // Empty when the proposal reads whole.
  std::string CheckBlobs();

 protected:
  // The premium part of unpacking and packing.
  void InitialisePremiums();
  void SavePremiums();

 protected:
  // The record keeps DRec's Poke and Request: its integer fields are read and written in place.
  const std::type_info& PlainClass() const override { return typeid(GANRec); }

 private:
  // Appends the record to the set as a new row (its id the row's), flushed.
  static void AppendCopy(DRecSet& set, DRec& record);

  DRec m_Control;
  DRec m_Static;
  DRec m_Life;
  DRec m_Premium;
  DRec m_Payment;
  DRec m_TmpSave;
  DRec m_LumpSum;
  DRec m_Result;
  DMemRecSet m_Lives;
  DMemRecSet m_Premiums;
  DMemRecSet m_Payments;
  DMemRecSet m_LumpSums;
  DMemRecSet m_Results;
  DMemRecSet m_VariableRates;
  GANRateCalc m_RateRoutines;
  double m_dTmpPremiumSum = 0.0;
};
