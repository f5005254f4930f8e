// GApplication: the desktop's one application object. It reads the command line, checks the configuration
// again, loads the profile, sets the locales and the resource module of the language, builds the control
// document, the main window, the session and the global rates, and at its end saves the user's choices and
// backs up the data.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DApplication.h"
#include "DDllLoader.h"
#include "GCommandLine.h"
#include "VoskModel.h"
#include "owl/geometry.h"
#include "sharedforms/GSessionInfo.h"

class CVuvedezaviduData;
class GANDocument;
class GANView;
class GControlDocument;
class GFamilySwitch;
class GDocument;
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
// What the program answers when it ends: 0 unless a command-line mode failed.
void SetIllusdeskExitStatus(int status);
int IllusdeskExitStatus();

// The MDI client of a main window that is an MDI frame, else null.
TWindow* MdiClientOf(TWindow* main);
// The MDI children of the main window (an MDI frame), in z-order; none for another window.
std::vector<HWND> MdiChildren(TWindow* main);

// Whether a proposal of the product type dated date may be submitted today: annuities (8 to 10) of today or from
// the 'R' rate date on, structured settlements (11) of the last two days or from the 'T' rate date on up to
// today, type 13 always, others never; a rate date of TJulian::NoDate is no date.
bool QuotationDateAllowed(int type, long date, long today, long tDate, long rDate);
// What Submit Proposals tells the advisor of an income fund proposal, which it cannot send, in the language.
std::string IncomeFundNotSent(int language);

// Also a model of the notification bus, registered once it has initialised (after the managers): it answers
// the resource library (600), the main window (602), the session (607) and the active window (611).
class GApplication : public IApplication, public CVoskModel {
 public:
  GApplication();
  ~GApplication() override;
  EventMessage execNotification(EventMessage* message, int& continueFlag) override;
  // The response table's dispatch (the bus model has a dispatch of its own).
  using IApplication::Dispatch;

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
  // "Edit!" (303) from the menu or the tool bar: the active proposal view's own edit command.
  void CmEditActive();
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
  // An open view made the active one among the frame's children; false when its frame has gone.
  bool BringViewForward(TWindow* view);

  // The quotation commands (QuotationCommands.cpp): Submit Proposals (3563), Receive Replies (3564), Open and
  // View Quotation (3565, 3570), the data manager's disconnect (3569).
  void CmSubmitProposals();
  void CmReceiveReplies();
  void CmOpenQuotation();
  void CmViewQuotation();
  void CmDataDisconnect();
  // Submit with either link (MQS or INT); receive with MQS; open and view for a head-office user with MQS.
  void CmSubmitProposalsEnable(TCommandEnabler& enabler);
  void CmReceiveRepliesEnable(TCommandEnabler& enabler);
  void CmOpenQuotationEnable(TCommandEnabler& enabler);
  // The Submit Proposals dialog's choice submitted (608): SubmitProposals over the chosen ids, the choice cleared.
  void SubmitChosenProposals();
  // The quotation status written into the proposal's entry of the session's list; false when it cannot be.
  bool MarkListed(long id, int status);
  // Each proposal opened (or its open view brought forward), checked by the date rule and saved: an annuity
  // (8 to 11) sent as a quotation and marked submitted when sent, a retirement income fund (13) marked submitted;
  // whether one was sent (then, on the platforms 2 and 3, the reminder box).
  bool SubmitProposals(const std::vector<long>& ids);
  // Change Proposals Status (3576): the dialog's choice given to ChangeStatuses, the choice cleared.
  void CmChangeStatus();
  // Each chosen retirement income fund takes the status the list now holds (and, when its submitted mark
  // changes, the day and time of the change) and is saved; an open view comes forward and stays, one opened
  // here is closed again; another product type is told in a box and left unsaved. How many were saved.
  int ChangeStatuses(const std::vector<long>& ids);
  // A new annuity document for a quotation of the AQI's kind ("R", "N", "C", "S": types 8 to 11), kept by the
  // application until it is shown or discarded; another kind is told in a box and answers 1 with no document,
  // a record that cannot be made 0.
  int CreateAnnuityDocument(const char* kind, GANDocument*& made);
  // A document made for a quotation that could not be filled: deleted; false for another document.
  bool DiscardAnnuityDocument(GDocument* document);
  // A document made for a quotation and filled (610): shown in an annuity view of its own, which then owns it;
  // false for a document the application did not make.
  bool ShowQuotationDocument(GDocument* document);
  // Save Quotation from an annuity view (1526, the view as lParam): looked up among this process's live annuity
  // views; the save's success 1 (the view leaves quotation mode), else 0; the result told in a box.
  LRESULT EvSaveQuotation(WPARAM, LPARAM asking);
  // The live annuity view whose address is the value, or null.
  GANView* LiveAnnuityView(LPARAM asking);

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

  // Batch print and spreadsheet export over the chosen proposals; quality-assurance files.
  virtual void CmBatchPrint();
  virtual void CmBatchPrintEnable(TCommandEnabler& enabler);
  virtual void CmExportSpreadsheet();
  virtual void CmExportSpreadsheetEnable(TCommandEnabler& enabler);
  // Import and Export a proposal (3558, 3562): always enabled.
  virtual void CmImportProposal();
  virtual void CmExportProposal();
  virtual void CmImportProposalEnable(TCommandEnabler& enabler) { enabler.Enable(true); }
  virtual void CmExportProposalEnable(TCommandEnabler& enabler) { enabler.Enable(true); }
  // The file dialog of the import (empty when cancelled).
  void ChooseImportFile(std::string& name);
  // 0 and the file and its product type (the family's by its record, the proposal's own when its list record
  // names one of that family) when a proposal file of this version was chosen; -1 otherwise.
  int IdentifyProposalFile(std::string& name, int& productType);
  // The product type a partner's keyword file announces by its name (never its folders); 0 for none.
  static int DiduProductType(const std::string& path);

  // The annuity transactions of another program ("/RunIllus<", "/EditIllus<").
  void RunTransactionAtStartup();
  // The whole transaction; false when the request file did not read or the response could not be written.
  bool ExecuteTx(const std::string& input, const std::string& output);
  void RunVuvedezavidus(CVuvedezaviduData& data);
  void EditVuvedezavidu(CVuvedezaviduData& data);
  // A new annuity proposal in its view, in the advanced mode; null when the line is not there.
  GANView* NewTransactionProposal();
  void BatchOutput(const std::vector<long>& ids, bool qualityAssurance);
  // The batch modes of the command line: the proposals of that name (every one for no name), opened and
  // calculated, or written as quality-assurance files.
  void RunBatchAtStartup(const GCommandLine& batch);
  // The export of the chosen proposals (the dialog's list), then the files opened when the preference asks.
  void ExportProposals(const std::vector<long>& ids);
  // Writes the text to the file (in the data path's "qa" folder when asked); a failed write is shown.
  bool WriteTextFile(const std::string& name, const std::string& text, bool inQualityFolder);
  // The universal-life quality-assurance file: a heading line, then one line per year of the result vectors.
  bool WriteUniversalLifeQAFile(GDocument& document, const std::string& name);
  static std::string GetReportTemplate(const std::string& name);
  // The files the last export wrote, in order.
  const std::vector<std::string>& GetExportedFiles() const { return exportedFiles; }
  // The export file of a proposal: the template path's name part replaced by the proposal name made a plain
  // file name, "(n)" added while a file of that name exists.
  static std::string ExportPath(const std::string& templatePath, const std::string& proposalName);

  // Updates and outside programs.
  // The command line of the arguments: each one that holds a blank is put in double quotes.
  static std::string CommandLineOf(const std::vector<std::string>& arguments);
  static std::string PatchrunCommandLine(const std::string& runPath, const char* kind);
  static std::string BulletinCommandLine(const std::string& runPath);
  bool RunProgram(const std::string& commandLine, bool wait);
  void UpdateRates(bool fromInternet);
  void UpdateSystem(bool fromInternet);
  bool InstallRateOfTheDay();
  // The system update asked for while the application closed: started once it has gone.
  const std::string& GetPendingUpdate() const { return pendingUpdate; }
  void StartPendingUpdate();
  virtual void CmRatesInternet();
  virtual void CmRatesDisk();
  virtual void CmUpdateInternet();
  virtual void CmUpdateDisk();
  // The four update commands' one enabler: the profile's link setting is not 2.
  virtual void CmUpdatesEnable(TCommandEnabler& enabler);
  virtual void CmAllMessages();

  // Information and settings.
  virtual void CmAbout();
  // Fills the About box's symbols.
  void FillAboutSymbols();
  std::string AboutCaption() const;
  virtual void CmHelpContents();
  virtual void CmHelpOnHelp();
  const char* HelpFile() const;
  virtual void CmProducerSheet();
  // The producer sheet's pages: template and title, in order.
  std::vector<std::pair<std::string, std::string>> ProducerSheetPages() const;
  virtual void CmCurrentInterestEnable(TCommandEnabler& enabler);
  virtual void CmCurrentInterest();
  // "Current as of " and the date of the rates path's ratedist.df.
  std::string CurrentInterestCaption() const;
  // The two rates derived after the current-interest sheet, each capped and floored.
  void DeriveCurrentRates();
  virtual void CmRateChangeReport();
  virtual void CmRateChangeReportEnable(TCommandEnabler& enabler);

  // The producer list for partner programs, and the browser forms.
  bool WriteProducerList(const std::string& file);
  // The start-up step for partner programs without a file: the profile value, the producer list, the close.
  void ImportDiduFile();
  virtual void CmBrowserForms();
  virtual void CmBrowserMarketing();
  virtual void CmBrowserFunds();
  // The browser dialog of a template and kind; its Execute answer.
  int RunBrowserForms(const char* name, int kind);

  // The data backup of the exit (also used by the tests).
  void Backup();

  // The product-family switch: 3706 (the sheet's window, the product type) writes the proposal of the view whose
  // sheet that is to its exchange file and lets the sheet close; 3708 then opens it in the other family and
  // closes the old view. Both answer 1.
  LRESULT EvSwitchFamily(WPARAM sheet, LPARAM productType);
  LRESULT EvSwitchFamilyReady(WPARAM, LPARAM);
  // The proposal of the exchange file as a new document and view of the pending type's family; false, nothing
  // opened, when the file does not read or the new record cannot be made.
  bool OpenSwitchedProposal();
  // The switch waiting between its two messages; null before the first request.
  const GFamilySwitch* FamilySwitch() const { return familySwitch.get(); }

 protected:
  // Open Quotation or View Quotation: quotelink's error result shown with its reply error.
  void OpenOrViewQuotation(bool viewOnly);
  // The annuity documents made for quotations and not shown yet.
  std::vector<std::unique_ptr<GANDocument>> quotationDocuments;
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
  // The last product chosen whose proposals this desktop makes: a choice it cannot make falls back to it.
  int rememberedProduct = 4;
  // Keeps the control document's product when this desktop makes its proposals; false when it does not.
  bool RememberProduct();
  int defaultPrinter = 0;
  int headOfficeUser = 0;
  int mqsLink = 0;
  // XOVCONNECT is INT (the Internet link).
  bool intLink = false;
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
  std::vector<std::string> exportedFiles;
  std::string pendingUpdate;
  std::shared_ptr<GFamilySwitch> familySwitch;

  DECLARE_RESPONSE_TABLE(GApplication);
};
