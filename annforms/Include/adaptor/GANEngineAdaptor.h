// The annuity engine adaptor (ANENGINE): before each calculation it writes the proposal of its GANDocument into
// the keyword store that anncalc reads (the lives, the case header, the contract's interest table, the charges,
// the case options, one income per quotation column or per structured-settlement payment with its fund, and the
// lump sums); after it, the engine's error list is read, the calculation stamped, the results opened and
// registered with the document, and the report data built. Keyword numbers are the engine's
// (anncalc/Include/AnInputKeywords.h).
#pragma once

#include <string>

#include "Didu.h"
#include "Vector.h"
#include "sharedforms/GEngineAdaptor.h"

class DRecSet;
class GANDocument;

class PLN_EXPORT GANEngineAdaptor : public GEngineAdaptor {
 public:
  explicit GANEngineAdaptor(GANDocument* document);
  ~GANEngineAdaptor() override;

  // The store emptied (instance 1 of the case options kept or made), the input written. False, with a message
  // and nothing handed to the engine, for a proposal the engine would price on an invented or undefined input
  // (InputProblem).
  bool DoPreCalcProcessing() override;
  // False when the engine's error list holds an entry (the message names it) or the base's post-processing
  // fails; otherwise the stamp, the rejection flags, the low-premium fee of a structured settlement, the
  // schedule and the report variables.
  bool DoPostCalcProcessing() override;
  // The result tables by the engine's cursor kinds: the first (kind 1) on result set 1 (the engine's 2), the
  // second (kind 2) one record per result set (its 3).
  DRecSet* OpenPmTable(const char* table, long kind) override;

  // ---- The writers, in the order the engine's input takes them
  // 29 February becomes 28 February; every other date (no date included) stays.
  virtual long AdjustIfFeb29(long julian);
  virtual void WritePrimeLife(short life, bool anonymous);
  virtual void WriteJointLife(short life, bool anonymous);
  virtual void WriteContract();
  virtual void WriteTableNumber();
  virtual void WriteCharges();
  virtual void WriteOptions();
  virtual void WriteGuaranteePeriod(short column);
  virtual void WriteIncome();
  virtual void WriteIndexing();
  virtual void WriteStructuredInput();
  virtual void WriteNonStructuredInput();
  virtual void WriteLumpSums(DRecSet* lumpSums);
  virtual void WritePremiums(HSCINSTANCE fund);
  virtual void WriteEmptyFunds(HSCINSTANCE fund);

  // Why the proposal cannot go to the engine, in the session's language; empty when it can.
  std::string InputProblem();
  // Why the last calculation failed (a refused input or the engine's errors); empty after a good one.
  const std::string& GetFailure() const { return m_sFailure; }
  // The text of an engine error code (2101, 2103, 2109-2113, 2120) in the language (1 French).
  static std::string EngineErrorText(int code, int language);
  // The configured data folder with its separator, empty without one; a path under it for a plain file name of
  // at most 64 characters (no separator, no parent), empty otherwise.
  static std::string DataFolder();
  static std::string DataFile(const char* name);
  int GetMeasuringLife() const { return m_iMeasuringLife; }

 private:
  GANDocument* Doc() const;
  // The debug dumps are asked for: field 1017 set in a head-office session (never because a stored or imported
  // proposal carries it).
  bool DumpsWanted() const;
  // One lump sum as WriteLumpSums writes a row: its date, amount kind, amount and life contingency.
  void WriteLumpSum(long date, int kind, double amount, int contingency);
  void Fail(const std::string& message);
  int Language() const;

  int m_iMeasuringLife = 1;
  bool m_bFeeRerun = false;  // the low-premium fee's second calculation runs at most once per calculation
  std::string m_sFailure;
};
