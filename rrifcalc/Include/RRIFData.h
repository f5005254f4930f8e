// The retirement-income-fund plan data: RRIF.dat (plan rules, funds, prescribed and maximum factors) and the
// income-tax series of ratedist.df, both in the rates folder. Every table is read on its first lookup and kept,
// a factor table that reads to nothing as well (each lookup then fails without reading it again).
// Failures are thrown as constant character strings.
#pragma once

#include <string>
#include <vector>

#include "RRIF.h"
#include "plnexport.h"
#include "sharedcore/DataFileReader.h"
#include "sharedcore/RateDistReader.h"

enum ESpouseAgeMin { ESAM_No = 0, ESAM_Yes = 1, ESAM_Restricted = 2 };
enum ECansim { ECAN_None = 0, ECAN_Actual = 1, ECAN_Max = 2, ECAN_RefRate = 3 };

struct PLN_EXPORT CPlanInfo {
  int legislation = 0;  // NRRIF::ELegislation
  int plan = 0;         // NRRIF::EPlan
  int minAge = 0;
  int maxAge = 0;
  int spouseAgeMin = 0;  // ESpouseAgeMin
  int lastAge = 0;       // the projection ends on December 31 of the year the owner reaches it
  bool showMax = false;
  bool prorateFirstMax = false;
  int cansim = 0;  // ECansim
};

struct PLN_EXPORT CTaxBracket {
  double lowerBound = 0;  // annual amounts in dollars, both inclusive
  double upperBound = 0;
  double rate = 0;        // fractions
  double secondRate = 0;
};

struct PLN_EXPORT CTaxInfo {
  int legislation = 0;
  std::vector<CTaxBracket> brackets;  // ascending
};

struct PLN_EXPORT CFundInfo {
  std::string code;  // the fund's administration code
  int fundId = 0;    // the fund type id of the proposals
};

class PLN_EXPORT CRRIFData {
 public:
  // The rates folder, with or without its trailing separator. Nothing is read yet.
  explicit CRRIFData(const std::string& ratesFolder);
  CRRIFData(const CRRIFData& other);
  CRRIFData& operator=(const CRRIFData& other);
  virtual ~CRRIFData();

  std::string GetParam(const std::string& key) const;
  CPlanInfo GetPlanInfo(NRRIF::ELegislation legislation, NRRIF::EPlan plan);
  CTaxInfo GetTaxInfo(NRRIF::ELegislation legislation);
  int GetDepletionOrder(int fundId);
  std::string GetLedvarCode(int fundId);
  double GetPrescribedFactor(int age, bool qualified);
  double GetMaxFactor(int age, double rate);

 private:
  void ReadPlanInfos();
  void ReadTaxInfos();
  void ReadFundInfos();
  void ReadFactors();
  void ReadMaxFactors();

  CDataFileReader dataFile;
  CRateDistReader rateDist;
  std::vector<CPlanInfo> planInfos;
  std::vector<CTaxInfo> taxInfos;
  std::vector<CFundInfo> fundInfos;
  std::vector<std::vector<double>> factors;
  std::vector<std::vector<double>> maxFactors;
  bool factorsRead = false;
  bool maxFactorsRead = false;
};
