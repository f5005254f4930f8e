// The projection input of a retirement-income-fund plan: the plan (NRRIF::CRRIF) and its funds (NRRIF::CFund),
// filled field by field by the proposal side and copied by the projection engine.
#pragma once

#include <string>
#include <vector>

#include "plnexport.h"
#include "sharedcore/Julian.h"

namespace NRRIF {

// Governing legislation of a plan and province of its tax series.
enum ELegislation {
  ELeg_NONE = 0,
  ELeg_AB = 1,
  ELeg_BC = 2,
  ELeg_MB = 3,
  ELeg_NB = 4,
  ELeg_NF = 5,
  ELeg_NS = 6,
  ELeg_NT = 7,
  ELeg_NU = 8,
  ELeg_ON = 9,
  ELeg_PI = 10,
  ELeg_QC = 11,
  ELeg_SK = 12,
  ELeg_YT = 13,
  ELeg_PBSA = 14,
  ELeg_XX = 15,
};

enum EPlan { EPlan_RRIF = 0, EPlan_LIF = 1, EPlan_PRRIF = 2, EPlan_LRIF = 3 };

enum EFrequency { EFreq_Annual = 0, EFreq_SemiAnnual = 1, EFreq_Quarterly = 2, EFreq_Monthly = 3 };

class PLN_EXPORT CFund {
 public:
  CFund();
  CFund(const CFund& other);
  CFund& operator=(const CFund& other);
  ~CFund();

  int id = 0;                 // the fund's record id in the proposal
  std::string name;           // the fund's type as text
  bool isDIA = false;         // daily interest account: simple interest, paid last in the maturity and rate orders
  double initialValue = 0;    // dollars, rounded to the cent
  CJulian29 initialMaturity;  // end of the first term
  double initialRate = 0;     // rate of the first term
  int termYears = 0;          // renewal term
  int termMonths = 0;
  int termDays = 0;
  double ultimateRate = 0;    // rate after each renewal
  double depletionRate = 0;   // share of each payment in the percentage order (0: not part of it)
  int depletionOrder = 0;     // position in the fixed withdrawal order (1 = first)
};

class PLN_EXPORT CRRIF {
 public:
  CRRIF();
  CRRIF(const CRRIF& other);
  CRRIF& operator=(const CRRIF& other);
  ~CRRIF();

  // Writes the plan as the small XML file of the quality-assurance dump, replacing the file whole. Names are
  // written with the XML special characters escaped. False, and no file left behind, when it cannot be written.
  bool ExportXML(const std::string& path) const;
  // The text ExportXML writes.
  std::string XMLText() const;

  std::string ownerName;
  CJulian29 ownerDOB;
  bool useSpouseAge = false;  // the minimum follows the spouse's age
  CJulian29 spouseDOB;
  bool isExistingPolicy = false;
  CJulian29 contractDate;
  bool isQualified = false;   // 1/(90 - age) up to age 78 instead of 70
  int product = 0;
  int legislation = 0;        // ELegislation
  int plan = 0;               // EPlan
  int fundSource = 0;         // 0 to 7
  int depletion = 0;          // withdrawal order 0 to 4
  int revenu = 0;             // income type 0 to 3
  CJulian29 vuvedezaviduDate;
  CJulian29 firstPaymentDate;
  int frequency = 0;          // EFrequency
  double levelAmount = 0;
  double annualIndex = 0;
  bool prorateMin = false;
  double taxClient = 0;
  bool taxMin = false;
  int taxLegislation = 0;     // ELegislation 1 to 13
  double cansimRate = 0;
  double totalPremium = 0;
  std::vector<CFund> funds;
  double annualMin = 0;
  double annualMax = 0;
  double annualUsedMin = 0;
  double currentPaymentOut = 0;
  double totalTransferIn = 0;
  double totalTransferOut = 0;
  double currentGain = 0;
};

}  // namespace NRRIF
