// Helpers of the engine's tests: plans, the sample rates folder, temporary folders and plan-data files, and
// access to the engine's run state.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "rrifcalc.h"
#include "sharedcore/DataFileReader.h"

#include "TempFolders.h"

#ifndef PLN_SAMPLE_RATES
#error "the tests need the sample rates folder"
#endif

inline std::string SampleRates() { return PLN_SAMPLE_RATES; }

class TempFolder : public pln::test::TempFolder {
 public:
  TempFolder() : pln::test::TempFolder("plnrrif") {}
};

inline std::string ReadText(const std::string& path) { return pln::test::ReadFile(path); }

inline NRRIF::CFund MakeFund(int id, double value, CJulian29 maturity, double rate, double ultimate, int years = 1,
                             bool dia = false) {
  NRRIF::CFund f;
  f.id = id;
  f.name = dia ? "Daily interest account" : "Term deposit";
  f.isDIA = dia;
  f.initialValue = value;
  f.initialMaturity = maturity;
  f.initialRate = rate;
  f.termYears = dia ? 99 : years;
  f.ultimateRate = ultimate;
  f.depletionOrder = dia ? 1 : 2;
  return f;
}

// A new RRIF in Ontario: owner born 15 June 1955, projected from 1 March 2026, monthly minimum income from
// 1 April 2026, one five-year term fund of 100,000 at 4 %.
inline NRRIF::CRRIF MakePlan() {
  NRRIF::CRRIF p;
  p.ownerName = "Client";
  p.ownerDOB = CJulian29(1955, 6, 15);
  p.spouseDOB = CJulian29(2000, 1, 1);
  p.contractDate = CJulian29(2000, 1, 1);
  p.product = 1;
  p.legislation = NRRIF::ELeg_ON;
  p.plan = NRRIF::EPlan_RRIF;
  p.fundSource = 4;
  p.revenu = 0;
  p.depletion = 0;
  p.vuvedezaviduDate = CJulian29(2026, 3, 1);
  p.firstPaymentDate = CJulian29(2026, 4, 1);
  p.frequency = NRRIF::EFreq_Monthly;
  p.taxLegislation = NRRIF::ELeg_ON;
  p.totalPremium = 100000;
  p.funds.push_back(MakeFund(1, 100000, CJulian29(2031, 3, 1), 0.04, 0.035, 5));
  return p;
}

// The engine's run state, for the tests of its rules.
struct CrrifcalcTestAccess {
  Crrifcalc& c;
  void SetUp() { c.SetInitialValues(); }  // builds the first event (owned by the test: see Release)
  CEvent*& current() { return c.current; }
  double& minForYear() { return c.minForYear; }
  int& paymentsInYear() { return c.paymentsInYear; }
  double& paymentPerPeriod() { return c.paymentPerPeriod; }
  bool& initializing() { return c.initializing; }
  double& effectiveCansim() { return c.effectiveCansimRate; }
  CTaxInfo& taxInfo() { return c.taxInfo; }
  CPlanInfo& planInfo() { return c.planInfo; }
  NRRIF::CRRIF& input() { return c.input; }
  double CalcMin(double v) { return c.CalcMin(v); }
  double CalcMax() { return c.CalcMax(); }
  double AdjustMax(double a, double d) { return c.AdjustMax(a, d); }
  double CalcCansim() { return c.CalcCansim(); }
  double CalcPayment(double mn, double mx) { return c.CalcPayment(mn, mx); }
  double CalcTax(double p) { return c.CalcTax(p); }
  void MakePayment() { c.MakePayment(); }
  int CalcNumberOfPayments() { return c.CalcNumberOfPayments(); }
  void Release() {
    delete c.current;
    c.current = nullptr;
  }
};

// Writes a rates folder whose RRIF.dat has the given sections (name, text) and a copy of the sample ratedist.df.
inline void WriteRates(const TempFolder& folder, const std::vector<std::pair<std::string, std::string>>& sections,
                       const std::vector<std::pair<std::string, std::string>>& series = {}) {
  CDataFileWriter w;
  for (const auto& [name, text] : sections) w.AddText(name, text);
  w.Write(folder.file("RRIF.dat"));
  if (series.empty()) {
    std::filesystem::copy_file(SampleRates() + "/ratedist.df", folder.file("ratedist.df"));
  } else {
    CDataFileWriter r;
    for (const auto& [name, text] : series) r.AddText(name, text);
    r.Write(folder.file("ratedist.df"));
  }
}
