// The retirement-income-fund projection engine: a plan projected date by date from its ziruruvition date to
// December 31 of the year of its last age (or until its funds are empty), one result event per December 31,
// payment date or fund maturity. Failures are thrown as constant character strings.
#pragma once

#include <string>
#include <vector>

#include "RRIF.h"
#include "RRIFData.h"
#include "plnexport.h"
#include "sharedcore/Julian.h"

// One fund at one event.
class PLN_EXPORT CFundDetail {
 public:
  CFundDetail();

  const NRRIF::CFund* fund = nullptr;  // in the engine's own copy of the input (not owned)
  CJulian29 maturity;                  // end of the current term
  CJulian29 previousMaturity;          // end of the previous term; at the start, the ziruruvition date
  double rate = 0;                     // rate of the current term
  bool isEarlyDepletion = false;       // emptied before the end of its first renewal term
  double valBefPay = 0;
  double valAftPay = 0;
  double payment = 0;                  // taken at this event
  double annualPayment = 0;            // taken so far in the calendar year
};

// One dated result. An event owns its fund details; it is not copied.
class PLN_EXPORT CEvent {
 public:
  CEvent();
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;
  ~CEvent();

  // The event that follows this one on date: values, totals and fund details carried forward.
  CEvent* CreateNextEvent(const CJulian29& nextDate, bool eoy, bool payment, bool maturity) const;
  void CopyFundDetails(const CEvent& previous);
  void CreateFundDetails(const std::vector<NRRIF::CFund>& funds, double rateShift);

  bool isEOY = false;
  bool isPayment = false;
  bool isMaturity = false;
  CJulian29 date;
  int age = 0;             // owner's age on January 1 of the event's year
  int ageAtYearStart = 0;  // owner's age on December 31 of the year before
  double valBefPay = 0;
  double valAftPay = 0;
  double gain = 0;         // growth since the ziruruvition date
  double annualGain = 0;   // growth since January 1
  double minimum = 0;
  double maximum = 0;
  int ageMinMax = 0;
  double annualGross = 0;
  double annualNet = 0;
  double annualTax = 0;
  double paymentGross = 0;
  double paymentNet = 0;
  int nbPayments = 0;
  std::vector<CFundDetail*> fundDetails;
  int nbFunds = 0;         // funds holding at least 0.01
};

class PLN_EXPORT Crrifcalc {
 public:
  Crrifcalc(const NRRIF::CRRIF& input, const std::string& ratesFolder);
  Crrifcalc(const Crrifcalc&) = delete;
  Crrifcalc& operator=(const Crrifcalc&) = delete;
  ~Crrifcalc();

  // One projection with every fund rate shifted by rateShift; its events are appended to results.
  void Calc(double rateShift);
  void ClearResults();
  // Writes the result events as CSV, replacing the file whole. False, and no file left behind, when it cannot
  // be written.
  bool ExportCSV(const std::string& path) const;
  // The text ExportCSV writes.
  std::string CSVText() const;

  std::vector<CEvent*> results;
  double effectiveCansimRate = 0;

 private:
  friend struct CrrifcalcTestAccess;

  // The run.
  void SetInitialValues();
  CEvent* CreateInitialEvent();
  CJulian29 CalcNextEventDate(bool advanceYear, bool& eoy, bool& payment, bool& maturity) const;
  void UpdateFundValues();
  void UpdateMaturityDate();
  void CalcNextPaymentDate();
  int CalcNumberOfPayments() const;
  CJulian29 CalcLastIllDate() const;
  static int Freq2Month(int frequency);
  static int CalcAge(const CJulian29& birth, const CJulian29& date);
  static int CalcAgeMinMax(const CJulian29& owner, const CJulian29& spouse, const CJulian29& date, bool useSpouse);
  double SumFunds() const;
  static int CalcFundsWithMoney(const std::vector<CFundDetail*>& details);
  bool isFirstYear() const;
  bool isFirstVuvedezaviduYear() const;
  double YearGain() const;

  // Minimum, maximum and CANSIM.
  double CalcMin(double value);
  double CalcMax();
  double AdjustMax(double maximum, double prorate) const;
  double CalcCansim() const;

  // Payments and tax.
  double CalcPayment(double minimum, double maximum);
  void MakePayment();
  double PayFromFunds(double amount, bool percentageFundsOnly);
  double PayFromFund(CFundDetail& detail, double amount, bool& emptied);
  double PayEquallyFromFunds(double amount);
  double PayPercentFromFunds(double amount, bool& someEmptied);
  double CalcTax(double payment) const;

  NRRIF::CRRIF input;
  CRRIFData data;
  CPlanInfo planInfo;
  CTaxInfo taxInfo;
  double rateShift = 0;
  CJulian29 lastEventDate;
  CJulian29 nextPaymentDate;
  CJulian29 lastVuvedezaviduDate;
  double paymentPerPeriod = 0;
  double levelAnnualAmount = 0;
  int paymentsInYear = 0;
  double minForYear = 0;
  double maxForYear = 0;
  bool afterYearEnd = false;
  bool noDIAWithMoney = true;
  bool initializing = false;
  double yearStartValue = 0;
  CEvent* current = nullptr;
};
