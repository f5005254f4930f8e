// GApplication: the desktop's one application object. It reads the command line, checks the configuration
// again, loads the profile, sets the locales and the resource module of the language, builds the control
// document, the main window, the session and the global rates, and at its end saves the user's choices and
// backs up the data.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "DApplication.h"
#include "DDllLoader.h"
#include "GCommandLine.h"
#include "owl/geometry.h"
#include "sharedforms/GSessionInfo.h"

class GControlDocument;
class GControlValidator;
class GProfileInfo;
class GSession;
class GSplashWindow;
class TControlBar;
class TDecoratedMDIFrame;
class TDocManager;
class TCommandEnabler;
class TWindow;

class DMyOwlDllLoader : public DOwlDllLoader {
 public:
  using DOwlDllLoader::DOwlDllLoader;
};

// The command line the program was started with: its arguments joined by single blanks.
void SetIllusdeskCommandLine(const std::string& line);
const std::string& IllusdeskCommandLine();

class GApplication : public IApplication {
 public:
  GApplication();
  ~GApplication() override;

  void InitInstance() override;
  void InitMainWindow() override;
  bool CanClose() override;
  void CopyPartnerFilesBack();

  virtual bool AppYesNoBox(HWND owner, const char* text, const char* caption, UINT type);
  virtual bool AppYesNoBox(const char* text, const char* caption, UINT type, HWND owner);
  virtual int AppMessageBox(HWND owner, const char* text, const char* caption, UINT type);
  virtual int AppMessageBox(const char* text, const char* caption, UINT type, HWND owner);
  virtual void EvWinIniChange(const char* section);
  virtual void CmProposalOpen();
  virtual void CmProposalOpenEnable(TCommandEnabler& enabler);
  virtual void CmProposalNew();
  virtual void CmProposalCreateFrom();
  virtual void CmProducerOpen();
  virtual void CmProducerNew();
  virtual void CmClientInformation();
  virtual void CmStartupDialog();
  virtual void CmProposalNewEnable(TCommandEnabler& enabler);
  virtual void CmLanguage();
  virtual void CmDisplayStartup();
  virtual void CmDisplayRateChange();
  virtual void CmConfirmCalculations();
  virtual void CmQuorvexReturn();
  virtual void CmQuorvexEnable(TCommandEnabler& enabler);
  virtual void CmBramcorReturn();
  virtual void CmBramcorEnable(TCommandEnabler& enabler);
  virtual void CmQGHReturn();
  virtual void CmQGHEnable(TCommandEnabler& enabler);
  virtual LRESULT EvLayoutToolBar(WPARAM, LPARAM);
  virtual LRESULT EvSetMenuChecks(WPARAM, LPARAM);
  virtual void CreateToolBar();
  virtual TWindow* FindProducerView(long id);
  virtual TWindow* FindProposalView(long id);
  virtual TWindow* FindActiveView();

  // Proposal documents by product type.
  bool OpenProposal(long id, bool visible, bool calculate, bool restore);
  bool CreateFromProposal(long id);
  void NewProposal();
  // Producers and clients.
  bool OpenProducer(long id);
  void OpenClients(int kind);

  // Read by the screens and the command-line modes.
  const GCommandLine& Options() const { return options; }
  GControlDocument* GetControlDocument() const { return controlDocument; }
  GSession* GetSession() const { return session; }
  GProfileInfo* GetProfile() const { return profile; }
  DMyOwlDllLoader* GetResourceModule() const { return resourceModule; }
  GSessionInfo& GetSessionInfo() { return sessionInfo; }
  TControlBar* GetToolBar() const { return toolBar; }
  int GetLanguage() const { return language; }
  int GetViewCounter() const { return viewCounter; }
  TDocManager* GetDocumentManager() const { return docManager; }
  // The start-up splash while the application starts; null once it has gone.
  GSplashWindow* GetSplash() const { return splash; }
  bool IsHeadOffice() const { return headOfficeUser != 0; }
  bool IsMQSLink() const { return mqsLink != 0; }
  // True when no table entry disables the command (what the menu and the tool bar would show).
  bool CommandEnabled(UINT id);

  // The data backup of the exit (also used by the tests).
  void Backup();

 protected:
  LRESULT WmWinIniChange(WPARAM, LPARAM section);
  void Toggle(int symbol, UINT menuItem);
  void SetLocales();
  TModule* ResourceModule() const;
  // What the new-proposal and start-up dialogs lead to once the user chose OK.
  void AfterProposalDialog();
  // The caption of the new-proposal and start-up dialogs.
  std::string DialogCaption() const;

  int backupAtExit = 0;
  int requestedReport = -1;
  int exportRunning = 0;
  TControlBar* toolBar = nullptr;
  GControlDocument* controlDocument = nullptr;
  GControlValidator* controlValidator = nullptr;
  GSession* session = nullptr;
  GSessionInfo sessionInfo;
  DMyOwlDllLoader* resourceModule = nullptr;
  int viewCounter = 0;
  int language = 0;
  int defaultPrinter = 0;
  int headOfficeUser = 0;
  int mqsLink = 0;
  int headOfficePreview = 0;
  int agentUser = 0;
  int profileValue = 0;
  GProfileInfo* profile = nullptr;
  long requested1270 = 0;
  std::string commandLine;
  GCommandLine options;
  int startLanguage = 0;
  TDocManager* docManager = nullptr;
  GSplashWindow* splash = nullptr;
  std::optional<TRect> remembered;  // where the frame goes once it exists

  DECLARE_RESPONSE_TABLE(GApplication);
};
