// The retirement-income-fund engine adaptor: the proposal turned into the projection input (NRRIF::CRRIF), the
// base run and the two sensitivity runs (every fund rate one point lower and higher), and the result events
// condensed into the report record sets of the proposal record, registered with the document by symbol.
// Failures are thrown on to the caller (after being logged) as character strings.
#pragma once

#include <string>
#include <vector>

#include "IEngineAdaptor.h"
#include "RRIF.h"
#include "RRIFData.h"
#include "TJulian.h"
#include "rrifcalc.h"

class DRecSet;
class GRFDocument;

// Code conversions of the proposal into the engine's codes; each throws its text for a value it does not know.
namespace rfconvert {
PLN_EXPORT int FundSource(int source);
PLN_EXPORT int Plan(int product);
PLN_EXPORT int IncomeType(int income);
PLN_EXPORT int WithdrawalOrder(int order);
PLN_EXPORT int Frequency(int frequency);
PLN_EXPORT int Jurisdiction(int jurisdiction);
PLN_EXPORT int Province(int province);
}  // namespace rfconvert

// One year of a run: from every December 31 event and the last event.
struct CYearRow {
  int year = 0;
  int age = 0;
  double gain = 0, annualGain = 0, minimum = 0, maximum = 0, annualGross = 0, cumulativeGross = 0;
  double paymentGross = 0, paymentNet = 0, valAftPay = 0;
};

// The funds at one year end: each fund's value after payment and its withdrawals of the year, with their sums.
struct CFundYearRow {
  int year = 0;
  std::vector<double> values;
  double valueTotal = 0;
  std::vector<double> withdrawals;
  double withdrawalTotal = 0;
};

// One maturity date: each fund that renewed then with its value, -1 for the others, and the renewed sum.
struct CMaturityRow {
  CJulian29 date;
  std::vector<double> values;
  double total = 0;
};

class PLN_EXPORT GRFEngineAdaptor : public IEngineAdaptor {
 public:
  GRFEngineAdaptor(GRFDocument* document, const std::string& ratesFolder);
  GRFEngineAdaptor(const GRFEngineAdaptor&) = delete;
  GRFEngineAdaptor& operator=(const GRFEngineAdaptor&) = delete;
  ~GRFEngineAdaptor() override;

  // The three runs and the report sets; a failure empties the report sets and is thrown on.
  bool Calculate() override;
  // The projection input from the proposal, from an empty one each time.
  bool DoPreCalcProcessing() override;

  const NRRIF::CRRIF& GetInput() const { return rrifInput; }

  // The written row positions of n rows: the first 15, every fifth after them, the last 5.
  static std::vector<int> SelectRows(int n);
  static std::vector<CYearRow> YearRows(const std::vector<CEvent*>& events);
  static std::vector<CFundYearRow> FundYearRows(const std::vector<CEvent*>& events);
  static std::vector<CMaturityRow> MaturityRows(const std::vector<CEvent*>& events);

 private:
  void Run();
  void EarlyDepletionScan(const std::vector<CEvent*>& events);
  void WriteYearRows(const std::vector<CYearRow>& rows, DRecSet* set, int symbol);
  void WriteFundRows(const std::vector<CFundYearRow>& rows, bool withdrawals, DRecSet* set, int symbol);
  void WriteMaturityRows(const std::vector<CMaturityRow>& rows);
  void WriteIndicators();
  void WriteVariables();
  void EmptyReportSets();
  int FundCount();

  GRFDocument* document;
  NRRIF::CRRIF rrifInput;
  CRRIFData rrifData;
  std::string ratesFolder;
  double baseCansimRate = 0;
  bool earlyDepletionFound = false;
  CJulian29 earlyDepletionDate{2000, 1, 1};
  int earlyDepletionFund = 0;
};
