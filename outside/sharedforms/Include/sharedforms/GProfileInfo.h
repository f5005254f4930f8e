// The producer profile: PROFILE.INI in the profile folder. Head-office rights come from its user kind.
#pragma once

#include <string>

#include "plnexport.h"

class PLN_EXPORT GProfileInfo {
 public:
  enum { KindAgent = 0, KindBroker = 1, KindBranchAdmin = 2, KindHeadOffice = 3, KindBSR = 4 };
  static constexpr int kProductTypes = 18;  // product types 0-17

  GProfileInfo();
  virtual ~GProfileInfo();

  // Reads the configured profile file (CAppConfig's), or the file given. A file that is missing or holds a
  // value out of its range is refused with a message: the profile keeps what it held and false.
  bool LoadProfileInfo();
  bool LoadProfileInfo(const std::string& file);

  int GetUserKind() const { return m_iUserKind; }
  bool IsHeadOffice() const { return m_iUserKind == KindHeadOffice; }
  bool IsAgent() const { return m_iUserKind == KindAgent; }
  int GetLinkSetting() const { return m_iLink; }
  // 1 when the product type is offered, -1 otherwise.
  int GetInstallation(int productType) const;
  // Product choices 1, 2, 3, 5, 6, 7 of the universal-life selector: 1 when on.
  int GetProductChoice(int choice) const;
  int GetRCALeveraged() const { return m_iRCALeveraged; }
  double GetRatesBase() const { return m_dRatesBase; }
  double GetRatesAdjustment() const { return m_dRatesAdjustment; }
  const std::string& GetBranchCodesPath() const { return m_sBranchCodes; }
  int GetAnnuityNoFees() const { return m_iAnnuityNoFees; }
  int GetAnnuityPremiumDate() const { return m_iAnnuityPremiumDate; }
  // Rate-class flags 20013-20015; 0 for other ids.
  int GetRateClassFlag(int id) const;
  const std::string& GetFileName() const { return m_sFile; }

  // Set by callers (the partner import turns one off).
  int m_iInstalled[kProductTypes];
  int m_iChoices[8];
  int m_iUserKind = KindAgent;
  int m_iLink = 0;
  int m_iRCALeveraged = 0;
  double m_dRatesBase = 0.0;
  double m_dRatesAdjustment = 0.0;
  std::string m_sBranchCodes;
  int m_iAnnuityNoFees = 0;
  int m_iAnnuityPremiumDate = 0;
  int m_iRateClass[3] = {0, 0, 0};

 private:
  std::string m_sFile;
};
