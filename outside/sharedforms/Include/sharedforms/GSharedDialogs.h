// The shared dialogs of the desktop and the product lines, each on its template: opening, creating, submitting
// and changing proposals, producers, clients and subsets, importing, the investor profile and the fund choice.
// Their answers go to the control document (chosen proposals 1071, chosen producer 1458, the new-proposal
// choices 1053-1060 and 1361) and Execute answers 1 for OK, 2 for Cancel or the id of the button that ended it.
#pragma once

#include <string>
#include <vector>

#include "DValidator.h"
#include "TPropertyPage.h"
#include "owl/dialog.h"

class DDocument;
class DRecSet;
class GControlDocument;
class GProfileInfo;
class GSession;

// Decides which proposals a batch export offers (the base offers every proposal of a known product type).
class PLN_EXPORT GBatchExpPropValidator : public DValidator {
 public:
  GBatchExpPropValidator() = default;
  // The proposal list is on the entry to decide.
  virtual bool IsExportable(DRecSet& proposals);
};

// A dialog over the session: its list boxes carry record ids as item data.
class PLN_EXPORT GSessionDialog : public TDialog {
 public:
  GSessionDialog(TWindow* parent, const char* name, GSession* session, TModule* module = nullptr);
  GSession* GetSession() const { return m_pSession; }
  GControlDocument* GetControlDocument() const;
  std::string Text(int id, const char* fallback) const;
  int Message(const char* text, UINT type);

 protected:
  void AddItem(int list, const std::string& text, long id);
  void ClearList(int list);
  // The ids of the selected entries (of every entry when all is true).
  std::vector<long> SelectedIds(int list, bool all = false) const;
  void SelectId(int list, long id);
  bool IsMultiple(int list) const;
  static TWindow* ParentOf(TWindow* parent, GSession* session);

  GSession* m_pSession;
  std::string m_name;
};

// The proposals of the session ("ProposalOpen", "BatchPrint", "BatchExport", "ExportProposal"): OK puts the
// chosen ids into 1071 (one as a long, several as a block), New (1086) ends with 1086, Delete (1212) removes
// the chosen proposal after asking.
class PLN_EXPORT GProposalOpenDialog : public GSessionDialog {
 public:
  // The product type filter: 0 every proposal, else only that type.
  GProposalOpenDialog(const char* name, GSession* session, int productType = 0, TWindow* parent = nullptr,
                      TModule* module = nullptr);
  GProposalOpenDialog(const char* name, GSession* session, GBatchExpPropValidator* validator,
                      TWindow* parent = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  void FillList();
  void CmOk();
  void CmNew();
  void CmDelete();
  void SelChange();
  void SelectAll();
  // Whether the list entry the proposal list is on is offered.
  virtual bool IsOffered(DRecSet& proposals);
  // After OK: the chosen ids; for the export templates the folder, the proposals' files (names not taken
  // yet) and the batch file.
  const std::vector<long>& GetChosen() const { return m_chosen; }
  const std::string& GetExportFolder() const { return m_exportFolder; }
  const std::vector<std::string>& GetExportFiles() const { return m_exportFiles; }
  const std::string& GetExportFile() const { return m_exportFile; }

  // The investor profile the desktop gives the dialogs (not owned).
  static GProfileInfo* pProfileInfo;

 protected:
  bool PlanExport();
  std::string ItemText(int id) const;
  // The export template list (30048) of "BatchExport": the codes of the setting's set, in list order.
  std::vector<int> TemplateCodes() const;
  void FillTemplates();

  int m_iProductType = 0;
  GBatchExpPropValidator* m_pValidator = nullptr;
  std::vector<long> m_chosen;
  std::string m_exportFolder;
  std::vector<std::string> m_exportFiles;
  std::string m_exportFile;

  DECLARE_RESPONSE_TABLE(GProposalOpenDialog);
};

// "ProposalCreateFrom": the proposals to copy; 2008 shows the templates only (list state 1345 = 1).
class PLN_EXPORT GProposalCreateFromDialog : public GProposalOpenDialog {
 public:
  GProposalCreateFromDialog(const char* name, GSession* session, bool templatesOnly, TWindow* parent = nullptr,
                            TModule* module = nullptr);
  void SetupWindow() override;
  bool IsOffered(DRecSet& proposals) override;
  void TemplatesClicked();

 protected:
  bool m_bTemplatesOnly;

  DECLARE_RESPONSE_TABLE(GProposalCreateFromDialog);
};

// "ProposalStartup": the product (1053, the types the profile offers), what to do (1058 a new proposal, 1057
// open one, 1361 create from one), whether to show the dialog at start (box 1214 over the setting 1049). 1056
// and 1060 (express and wizard modes) are cleared: a new proposal starts in the product's own mode.
class PLN_EXPORT GProposalNewDialog : public GSessionDialog {
 public:
  GProposalNewDialog(const char* name, GSession* session, TWindow* parent = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  void CmOk();
  // The product types offered, in the list's order.
  const std::vector<int>& GetOffered() const { return m_offered; }
  static const char* ProductName(int type, bool french);
  // Whether the start dialog offers the type as a product of its own.
  static bool IsStartable(int type);

 protected:
  std::vector<int> m_offered;

  DECLARE_RESPONSE_TABLE(GProposalNewDialog);
};

// "Submit": the proposals not submitted yet (1346 = 0); OK marks the chosen ones submitted with the date and
// time; 1152 selects all.
class PLN_EXPORT GSubmitProposalsDialog : public GSessionDialog {
 public:
  GSubmitProposalsDialog(const char* name, GSession* session, TWindow* parent = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  void CmOk();
  void CmSelectAll();

  DECLARE_RESPONSE_TABLE(GSubmitProposalsDialog);
};

// "PropChangeStatus": the submitted retirement income funds (1346 non-zero, type 13), each with its status; OK
// gives the chosen ones the status of 1207, kept in 1347 as its code (1 submitted, 2 in underwriting, 3 issued,
// 4 declined, 5 withdrawn).
class PLN_EXPORT GChangeProposalsDialog : public GSessionDialog {
 public:
  GChangeProposalsDialog(const char* name, GSession* session, TWindow* parent = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  void CmOk();
  // The statuses offered, in the session's language (English where the resources have none).
  std::vector<std::string> Statuses() const;
  // The code of a kept status (its code, or its text in English or the session's language), 0 for none.
  int StatusCode(const std::string& stored) const;
  // A kept status in the session's language; a text that is no status as it stands.
  std::string StatusText(const std::string& stored) const;
  // Whether the list's current proposal is one whose status the advisor changes.
  static bool IsChangeable(DRecSet& list);

  DECLARE_RESPONSE_TABLE(GChangeProposalsDialog);
};

// "AgentOpen", "AgentHit": the producers; OK puts the chosen one into 1458; Delete (1410) removes one that is
// not the current producer (1051).
class PLN_EXPORT GAgentOpenDialog : public GSessionDialog {
 public:
  GAgentOpenDialog(TWindow* parent, const char* name, GSession* session, TModule* module = nullptr);
  GAgentOpenDialog(const char* name, GSession* session) : GAgentOpenDialog(nullptr, name, session) {}
  void SetupWindow() override;
  void FillList();
  void CmOk();
  void CmDelete();

  DECLARE_RESPONSE_TABLE(GAgentOpenDialog);
};

// "ImportFileDlg": a file of the export folder (or a typed name). The chosen name goes into the caller's
// buffer of MAX_PATH bytes; a longer name is refused with a message and the dialog stays open.
class PLN_EXPORT ImportProposalDialog : public TDialog {
 public:
  static constexpr size_t kBufferSize = 260;  // MAX_PATH
  ImportProposalDialog(const char* caption, char* buffer, bool mustExist, TWindow* parent, const char* name,
                       GSession* session = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  void CmOk();
  void FileChosen();
  // The folder listed (the session's export folder when there is one).
  void SetFolder(const std::string& folder) { m_folder = folder; }

 protected:
  std::string m_caption;
  char* m_pBuffer;
  bool m_bMustExist;
  GSession* m_pSession;
  std::string m_folder;

  DECLARE_RESPONSE_TABLE(ImportProposalDialog);
};

// "ProposalSaveAs": the proposal's name (1196) typed into the document.
class PLN_EXPORT GProposalSaveAsDialog : public TDialog {
 public:
  GProposalSaveAsDialog(TWindow* parent, const char* name, DDocument* document, TModule* module = nullptr);
  void SetupWindow() override;
  void CmOk();

 protected:
  DDocument* m_pDocument;

  DECLARE_RESPONSE_TABLE(GProposalSaveAsDialog);
};

// "ProfileQuestionnaire": the investor profile of the owner named in its caption; Execute answers 0 when the
// answers are to be saved (OK), 2 on Cancel.
class PLN_EXPORT ProfileQuestionnaireDlg : public GSessionDialog {
 public:
  ProfileQuestionnaireDlg(const char* name, GSession* session, const char* ownerName, int kind,
                          TWindow* parent = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  int Execute() override;

 protected:
  std::string m_owner;
  int m_iKind;
};

// "PromptExistingProfile": keep the owner's profile (1205) or answer a new questionnaire (1206). Execute
// answers 2 on Cancel (also when the new questionnaire is cancelled), 20024 when the profile is to be saved
// with the known client too (a new questionnaire, or a client whose saved profile differs), else 1.
class PLN_EXPORT PromptExistingProfileDlg : public GSessionDialog {
 public:
  PromptExistingProfileDlg(const char* name, GSession* session, TWindow* page, int kind, TWindow* parent,
                           const char* ownerName, bool clientKnown, int profileState, TModule* module = nullptr);
  void SetupWindow() override;
  void CmOk();
  // The questionnaire a new profile runs (its Execute answer).
  virtual int RunQuestionnaire();
  static constexpr int kSaveWithClient = 20024;

 protected:
  std::string m_owner;
  bool m_bClientKnown;
  int m_iProfileState;
  int m_iKind;

  DECLARE_RESPONSE_TABLE(PromptExistingProfileDlg);
};

// "IBROWSER_FORMS", "IBROWSER_FORMS_2": the insurer's advisor sites of a kind (0 forms, 1 marketing material,
// 2 account sheets and fund reviews); a "here" button (36130, and 36131 for the second site) opens its site,
// whose address is win.ini's [Plenora Browser] key of the site, with the program of its Program key (else
// xdg-open). Only http and https addresses are opened, as one argument.
class PLN_EXPORT IBrowserFormsDg : public TDialog {
 public:
  IBrowserFormsDg(GControlDocument* control, TWindow* parent, const char* name, int kind, TModule* module = nullptr);
  void CmHere();
  void CmHereSecond();
  // Opens the kind's site of that place (0 the first).
  void Open(size_t site);
  // The sites of the kind: (title, win.ini key of its address).
  std::vector<std::pair<std::string, std::string>> Sites() const;
  // A plain http or https address: no blanks, quotes or control characters.
  static bool IsSafeAddress(const std::string& address);
  // The address last opened (empty when none was).
  const std::string& GetOpened() const { return m_opened; }

 protected:
  GControlDocument* m_pControl;
  int m_iKind;
  std::string m_opened;

  DECLARE_RESPONSE_TABLE(IBrowserFormsDg);
};

// "CurIntRateUpdte_UL", "CurIntRateUpdte_LIFE": the rates of the day (base, adjustment, the products' current
// rates) and the date they take effect.
class PLN_EXPORT GViewRatesDialog : public TPropertyPage {
 public:
  GViewRatesDialog(GSession* session, GControlDocument* control, TWindow* frame, const char* name,
                   DValidator* validator = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  std::vector<std::string> Lines() const;

 protected:
  GSession* m_pSession;
  GControlDocument* m_pControl;
};

// "AdvFundSel": the accounts of the fund catalogue (list 1140) and the proposal's allocation (list 1141, each
// with its percentage); Add (1144) puts the chosen account in at the percentage typed in 1142, Remove (1145)
// takes one out. OK needs the allocation to total 100 %; CopyFundList writes it into allocation rows (fund
// 4451, allocation 4399 as a fraction).
class PLN_EXPORT AdvFundSelDlg : public GSessionDialog {
 public:
  AdvFundSelDlg(const char* name, GSession* session, TWindow* page, int kind, DRecSet* rows, TWindow* parent,
                long producer, TModule* module = nullptr, const std::string& catalogue = std::string());
  void SetupWindow() override;
  void CmAdd();
  void CmRemove();
  void CmOk();
  void CopyFundList(DRecSet* rows) const;
  struct Choice {
    long fund;
    double percent;
  };
  const std::vector<Choice>& GetChosen() const { return m_chosen; }
  double Total() const;

 protected:
  void ShowChosen();
  std::string FundName(long fund) const;
  DRecSet* m_pRows;
  long m_lProducer;
  int m_iKind;
  std::string m_catalogue;
  std::vector<std::pair<long, std::string>> m_funds;
  std::vector<Choice> m_chosen;

  DECLARE_RESPONSE_TABLE(AdvFundSelDlg);
};
