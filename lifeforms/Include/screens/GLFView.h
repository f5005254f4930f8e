// The life screens: GLFView, the report window of one life proposal with its hit areas, report sections and
// chosen columns, the entry to every life dialog; GLFExpressDialogEx, the one-screen express entry;
// GLFProposalDialog, the head-office tab and the two higher-amount dialogs; GLFReportSelDialog, the report
// selection tab; GLFVariableRatingGrid, a rating's permanent variable extra by year; GLFChildDlg, the children of
// the multiple-children critical-illness rider.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DMemRecSet.h"
#include "GLFValidator.h"
#include "DRec.h"
#include "sharedforms/GGridDialogs.h"
#include "sharedforms/GProposalDialog.h"
#include "sharedforms/GView.h"

class DIntFields;
class DRecGrid;
class DRecSet;
class GLFDocument;

class PLN_EXPORT GLFView : public GView, public GLFViewSite {
 public:
  // The document, the view number the desktop gives, the new-proposal flag and the sheet's first tab.
  GLFView(GLFDocument* document, int viewNumber, bool newProposal, int firstTab);
  ~GLFView() override;

  // ---- GView's slots, in its order
  void Hit(DHitContext& context) override;
  int WhatIsNextPage(const char*, int) override { return 0; }
  DValidator* GetValidator() override { return &m_Validator; }
  bool CanHit(DHitContext& context) override;
  void CMFileSave() override;
  int ExecAdvancedDialog() override;
  int ExecExpressDialog() override;
  int ExecWizardDialog() override { return 1; }
  void SetReportSections(int report, long flags) override;
  void DetermineChosenColumns() override;
  // The line's ziruruvition templates: "REP<id>.RPT", the French "REP<id>.FRC" when the session is in French
  // and the installation has it.
  std::string LanguageTemplate(long report) const override;

  // ---- Added slots, in order
  virtual void CMEditLFPrem();
  virtual void CMEditLFBSI();

  // The hit rules by item id (CanHit and Hit read only the clicked item's symbol id).
  bool CanHitItem(int id);
  // The command a click on the item posts to the view (0 for none).
  static int HitCommand(int id);
  void HitItem(int id);

  // The product name of the captions, the express one and the sheet's alike (empty for a line with no name).
  std::string ProductName(bool express);
  std::string ExpressCaption();
  std::string SheetCaption();
  // A text of the user-interface module by id, else the fallback.
  std::string Message(int id, const char* fallback);
  // A setting of the control document (the document's own value when it holds the symbol too).
  int ControlInt(int id);

  // ---- GLFViewSite
  GLFDocument* GetLFDocument() override;
  TWindow* GetLFWindow() override { return this; }

  GLFValidator& GetLFValidator() { return m_Validator; }
  bool IsNewProposal() const { return m_bNewProposal; }
  int GetFirstTab() const { return m_iFirstTab; }
  // The comprehensive sheet while ExecAdvancedDialog runs it, else null.
  class GLFAdvancedProperty* GetSheet() const { return m_pSheet; }

  // The command ids of the higher-amount dialogs and of the item that has no handler here.
  static constexpr int kEditBSI = 3573, kEditPrem = 3574, kCommand3575 = 3575, kEditAgent = 3502;

 protected:
  // Runs a dialog the view made modally; its Execute result (a test runs it without a modal loop).
  virtual int ExecuteDialog(TDialog& dialog) { return dialog.Execute(); }
  // The higher-amount round trip of the request kind: 2 premium, 1 basic sum insured.
  void EditHigherAmount(int kind, const char* templateName);

  // Before the validator, which asks the view for its document while it is made.
  GLFDocument* m_pLFDocument;
  GLFValidator m_Validator;
  bool m_bNewProposal;
  int m_iFirstTab;
  GLFAdvancedProperty* m_pSheet = nullptr;
  std::unique_ptr<DIntFields> m_pSections;  // the report-section flags, bound on first use

  DECLARE_RESPONSE_TABLE(GLFView);
};

// The comprehensive sheet "LF_DLG_PROPERTY" over the shared sheet: it opens on the view's first tab and keeps
// its pages' titles; the pages are the sheet's.
class PLN_EXPORT GLFAdvancedProperty : public GAdvancedProperty {
 public:
  GLFAdvancedProperty(TWindow* parent, const char* resourceName, GLFDocument* document, GLFValidator* validator,
                      int firstTab);
  // Posts the exchange answer (3708) to the application's main window when the desktop asked for it (3709).
  ~GLFAdvancedProperty() override;
  // Closes on "Ziruruvite" once the proposal has an owner, its base insureds and a coverage type the product
  // allows, and no page is still adding or editing a participant.
  bool CanClose() override;
  void SetupWindow() override;
  // The desktop's exchange close (3709): remembered, answered 1.
  LRESULT EvExchangeClose(WPARAM, LPARAM);
  bool ExchangeCloseAsked() const { return m_bExchangeClose; }
  static constexpr UINT kExchangeClose = 3709, kExchangeClosed = 3708;
  bool CheckProposal() override { return true; }
  int ReportExistingErrors() override { return 0; }
  void AddOwned(const char* title, TPropertyPage* page, bool enabled);
  std::string GetTabTitle(int i) const;
  int GetPageCount() const { return static_cast<int>(m_owned.size()); }
  TPropertyPage* GetOwnedPage(int i) const { return m_owned.at(static_cast<size_t>(i)).get(); }
  void SetSheetCaption(const std::string& caption) { m_caption = caption; }
  int GetFirstTab() const { return m_iFirstTab; }

 private:
  GLFDocument* Doc() const;
  bool m_bExchangeClose = false;
  int m_iFirstTab;
  std::string m_caption;
  std::vector<std::string> m_titles;
  std::vector<std::unique_ptr<TPropertyPage>> m_owned;

  DECLARE_RESPONSE_TABLE(GLFAdvancedProperty);
};

// The express entry "LF_QQ".
class PLN_EXPORT GLFExpressDialogEx : public GCommonProposalDialog {
 public:
  GLFExpressDialogEx(GLFView* view, const char* resourceName);
  ~GLFExpressDialogEx() override;

  void SetupWindow() override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void CmOk() override;
  bool CanClose() override;

  // The availability and list rules by control id, without a window.
  int Availability(int id);
  bool Offered(int id, int code);
  // A change of the control's value, as the control reports it.
  void Changed(int id);
  // Screen to document (coverage kind and plan from the policy type and coverage choice) and back.
  void mapTo();
  void mapFrom();
  // The first two participants to the screen.
  void RefreshIndivs();
  // The radio groups of the entry mode and the policy situation shown from their values.
  void ShowChoices();
  // Every rating of participant 0 or 1 back to none.
  void deleteExpressRating(int index);
  // The OK defaults of the coverage choice: plan, additional reports, column set, product type.
  void ApplyChoiceDefaults();
  // The persons into the client store when "Save Client on exit" is checked.
  void SaveClients();
  // A client picked in the first (1) or second (2) person's list.
  void PickClient(int person, long clientId);

  // The plan a coverage choice sets (0: unchanged), and the coverage choice of a plan (0: none).
  static int PlanOfChoice(int choice, int productType);
  static int ChoiceOfPlan(int plan);
  static int ProductOfLine(int line);
  DMemRecSet& Clients() { return m_Clients; }
  GLFDocument* Doc() const;

 private:
  // A value into the dialog (its control shows it) and into the document when no control holds it.
  void Set(int id, int value);
  void SetDate(int id, long date);
  void Say(int text, const char* fallback);
  DMemRecSet m_Clients;
  GLFView* m_pLFView;
  bool m_bSaveClient = false;
  bool m_bForcingNewPolicy = false;  // a whole-life proposal's policy choice being set, whose checks come back
  bool m_bChanging = false;

  DECLARE_RESPONSE_TABLE(GLFExpressDialogEx);
};

// The head-office tab "LF_TAB_HEADOFFICE" and the higher-amount dialogs "Hit_LF_Prem" and "Hit_LF_BSI".
class PLN_EXPORT GLFProposalDialog : public GCommonProposalDialog {
 public:
  GLFProposalDialog(GLFView* view, const char* resourceName);
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override { return GCommonProposalDialog::BnClicked(context); }
  // The head-office copies of a change (17142 to 17144 from 16174 to 16176 while dividends are shown).
  void CopyHeadOffice();

 private:
  GLFView* m_pLFView;
};

// The report selection tab "LF_TAB_REPORTS".
class PLN_EXPORT GLFReportSelDialog : public GRepSelDialog {
 public:
  GLFReportSelDialog(TFrameWindow* frame, GView* view, const char* resourceName, bool modal);
  void SetupWindow() override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  // The age beside a summary year: the year plus the base insured's age, 0 for year 0.
  int SummaryAge(int year);

 private:
  GView* m_pReportView;
};

// A rating's permanent variable extra by duration "LF_DLG_GRID_RATING": the rows of the rated coverage from the
// participant's age, their amounts from the rating's stored rows (49747 of the rating set's current record).
class PLN_EXPORT GLFVariableRatingGrid : public DGridDlg {
 public:
  GLFVariableRatingGrid(GLFDocument* document, TWindow* parent, const char* resourceName, TModule* module, int age,
                        int code, DMemRecSet* ratings);
  ~GLFVariableRatingGrid() override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  // Cancel: the rows again with their stored amounts, then the framework's Cancel.
  void CmCancelGrid();
  void CmOkGrid();

  // The rows of a coverage code from an age: (duration, age) pairs; none for a code without a table.
  struct Row {
    int duration, age;
  };
  static std::vector<Row> RowsOf(int code, int age);
  // The rows into the grid, keeping the stored amounts or clearing them; false (the user told, the dialog
  // cancelled) for a coverage without a table.
  bool Fill(bool clear);
  // The rows the dialog ends with; null when the coverage has none (the caller writes nothing back then).
  DRecSet* GetRowSet() const { return m_pRowSet; }

 private:
  DValidator m_Validator;
  DRecSet* m_pRowSet = nullptr;
  int m_iStartAge;
  int m_iCoverageCode;
  DMemRecSet* m_pRatings;
  DRecGrid* m_pGridCtl = nullptr;
  DMemRecSet m_Rows;

  DECLARE_RESPONSE_TABLE(GLFVariableRatingGrid);
};

class GLFChildDlg;

// The children dialog's rules: the buttons by the dialog's mode, the child's fields while adding or editing.
class PLN_EXPORT GLFChildVal : public DValidator {
 public:
  explicit GLFChildVal(GLFChildDlg* dialog) : m_pDialog(dialog) {}
  int AvailabilityTest(DContext& context) override;
  int ValidationTest(DContext& context) override;
  std::string GetValidationError(DContext& context, int code) override;

 private:
  GLFChildDlg* m_pDialog;
};

// The children of one participant's multiple-children critical-illness rider "LF_DLG_CHILDMULTIPLECI", kept in
// the participant's field 50615 and written back into the participant set after every Add, Save and Delete.
class PLN_EXPORT GLFChildDlg : public DDialog {
 public:
  enum Mode { kIdle = 0, kAdding = 1, kDeleting = 2, kEditing = 3 };
  GLFChildDlg(DDialog* parent, GLFDocument* document, DRec* participant, DRecSet* participants,
              const char* resourceName);
  ~GLFChildDlg() override;

  // The child's fields bind to the child record, whatever other record holds the same symbols.
  bool InitControl(int id, HWND window) override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;

  // The buttons' work, as a click does it.
  void Add();
  void Edit();
  void Save();
  void Delete();
  void Abort();
  // The rider's duration: 21 less the youngest child's age (21 without children).
  int getChildDuration();

  int GetMode() const { return m_iMode; }
  DRec& Child() { return m_Child; }
  DMemRecSet& Children() { return m_Children; }
  GLFDocument* Doc() const { return m_pLFDocument; }
  // The selected child's record id (-1 for none).
  long Selected();
  bool IsChild(long id);
  // The list's line template.
  static const char* LineTemplate();

 private:
  void saveChildren();
  void Refill();
  void Load(long id);
  void ControlChangeOn(int id);

  DRec m_Child;
  DMemRecSet m_Children;
  DRec* m_pParticipant;
  DRecSet* m_pParticipants;
  GLFDocument* m_pLFDocument;
  class DQueryListBox* m_pList = nullptr;
  int m_iMode = kIdle;
  GLFChildVal m_Val;

  DECLARE_RESPONSE_TABLE(GLFChildDlg);
};

PLN_EXPORT bool LFIsProductType(int productType);
PLN_EXPORT GLFView* LFMakeView(GLFDocument* document, int viewNumber, bool newProposal, int firstTab);
