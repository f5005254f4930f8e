// What the application tells the session about itself: filled by the desktop at start-up, read by the
// product documents and screens through the session.
#pragma once

#include <string>

class DDataManager;
class DDllLoader;
class GControlDocument;
class GControlValidator;
class TWindow;

struct GSessionInfo {
  // As the application fills them, in this order.
  void* m_pApplication = nullptr;  // the desktop's application object
  GControlDocument* m_pControlDocument = nullptr;
  DDllLoader* m_pResourceModule = nullptr;
  TWindow* m_pMainWindow = nullptr;
  int m_iDefaultPrinter = 0;
  int m_iLanguage = 0;  // 0 English, otherwise French
  GControlValidator* m_pValidator = nullptr;
  bool m_bBackupAtExit = false;
  bool m_bHeadOffice = false;  // the profile's user kind is 3
  bool m_bHOPreview = false;   // head-office preview ("/HOP")
  bool m_bAgentUser = false;   // the profile's user kind is 0
  bool m_bProfileValue = false;
  bool m_bOldOS = false;
  std::string m_sLastFix;  // at most 15 characters
  std::string m_sVersion;
  std::string m_sExtra1, m_sExtra2, m_sExtra3;

  // Read by the product documents and screens.
  TWindow* m_pParentWindow = nullptr;
  DDataManager* m_pStringManager = nullptr;
  int m_iDisplayFlags = 0;
  int m_iLayoutFlags = 0;
  int m_iAnnuityRateFlag = 0;

  bool IsFrench() const { return m_iLanguage != 0; }
};
