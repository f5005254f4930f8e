// The retirement-income-fund screens: GRFView, the report window of one RRIF, LIF, LRIF or PRRIF proposal
// with its hit areas, report sections and page jumps; GRFAdvancedProperty, the comprehensive sheet;
// GRFProposalDialog, the base of every page (client and proposal pages); GRFFundsDialog, the funds page;
// GRFIncomeDetailsDialog, the income page; GRFIncomeDialog, the client-designed shares.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DMemRecSet.h"
#include "GRFValidator.h"
#include "RFDialog.h"
#include "sharedforms/GProposalDialog.h"
#include "sharedforms/GView.h"

class DQueryListBox;
class DRec;
class DRecGrid;
class DRecSet;
class GRFDocument;
class GRuleSet;

class PLN_EXPORT GRFView : public GView, public IRFValidatorView {
 public:
  // The document and the number the desktop gives a proposal it has just made (0 otherwise).
  GRFView(GRFDocument* document, int viewNumber);
  ~GRFView() override;

  // ---- GView's slots
  void Hit(DHitContext& context) override;
  int WhatIsNextPage(const char* report, int page) override;
  DValidator* GetValidator() override { return &m_Validator; }
  bool CanHit(DHitContext& context) override;
  void CreateDocList() override;
  bool Save() override { return IView::Save(); }
  bool MayDocumentBeChanged() override;
  int ExecAdvancedDialog() override;
  int ExecExpressDialog() override;
  int ExecWizardDialog() override { return 1; }
  void CMCalculate() override;
  // A projection that stops with the engine's or the adaptor's exception is reported, and the proposal stays
  // uncalculated: nothing escapes to the window's event loop.
  void CMCalculateForce() override;
  // The report, paged by the line's jumps: the window keeps its page history and knows the template it shows.
  void BuildReport(bool initAnnotations) override;
  // The express page for the express form (2), the comprehensive sheet for the comprehensive one (3); a proposal
  // of another form is edited, and kept, as a comprehensive one.
  void CMEdit() override;
  void SetReportSections(int report, long flags) override;
  void DetermineChosenColumns() override;
  void CMEditAgent() override;
  // The line's ziruruvition template for the line's reports (REP111, .FRC in French), else the base's.
  std::string LanguageTemplate(long report) const override;
  virtual void CMOpenAgentEnable(TCommandEnabler&) {}

  // True while the express page runs (the pages' express cascade).
  bool InExpressForm() const { return m_bExpressForm; }
  // The rate check before a page opens, and the refresh of the proposal's rates.
  void GetRates();
  void UpdateRates();

  // ---- The rules by hit id and by report, without a window.
  bool CanHitItem(int id);
  // A click on the hit id: what Hit does once the click is known to be this view's.
  void HitItem(int id, DHitContext& context);
  // The page to show after the page of the report (0: the next one).
  int NextPage(std::string_view report, int page);
  // The first ("from") or last ("to") page of the section of the button in the plan of the template the
  // window built, when that is the report named; 0 otherwise.
  int PlannedPage(std::string_view report, const char* which, int button);
  // The eleven section buttons as one radio group: 1 in the hit one, 0 in the others.
  void ChooseSection(int id);
  // The section buttons of the choice page, in their order.
  static const std::vector<int>& SectionButtons();

  // ---- IRFValidatorView
  GRFDocument* GetRFDocument() override;
  GRFValidator& GetRFValidator() { return m_Validator; }
  GRuleSet* GetRuleSet();
  // The reports paged through, the current and the last index.
  const std::vector<long>& GetDocList() const { return m_docList; }
  int GetCurrentDoc() const { return m_iCurrentDoc; }
  int GetLastDoc() const { return m_iLastDoc; }
  // The comprehensive sheet while ExecAdvancedDialog runs it, else null.
  class GRFAdvancedProperty* GetSheet() const { return m_pSheet; }
  // Set while the desktop builds the first report of a proposal it has just opened.
  bool m_bOpening = false;
  // The sheet's caption in the session's language; a tab's text.
  std::string SheetCaption() const;
  std::string TabText(int symbol, int text, const char* fallback);

 protected:
  // Runs a sheet or page the view made modally; its Execute result.
  virtual int ExecuteSheet(TDialog& sheet) { return sheet.Execute(); }

 private:
  int RunSheet(bool express);
  GRFDocument* m_pRFDocument;
  GRFValidator m_Validator;
  std::vector<long> m_docList;
  int m_iCurrentDoc = 0;
  int m_iLastDoc = -1;
  bool m_bExpressForm = false;
  class GRFAdvancedProperty* m_pSheet = nullptr;
  // The section buttons (in their order) and the report-section flags (20062-20077, 20080, 20078, 20079), read
  // and written in place: the choice page's jumps and a report's sections are lookups.
  DIntFields m_buttons;
  DIntFields m_sections;

  DECLARE_RESPONSE_TABLE(GRFView);
};

// The comprehensive sheet "RRIF_Property": the four pages it owns, the failing rules shown and the proposal's
// amounts checked before OK.
class PLN_EXPORT GRFAdvancedProperty : public GAdvancedProperty {
 public:
  GRFAdvancedProperty(TWindow* parent, const char* resourceName, GRFDocument* document, GRFValidator* validator);
  ~GRFAdvancedProperty() override;

  bool CheckProposal() override;
  int ReportExistingErrors() override;
  // OK: the pages agree, no rule fails and the amounts pass; then the sheet closes.
  void CmOk() override;
  void SetupWindow() override;
  // Whether the sheet has answered that it may close (with OK).
  bool IsClosing() const { return m_bClosing; }
  // The pages' gate, then the owner registered as a client (which never keeps the sheet open).
  bool CanClose() override;
  // With "Save Client on exit" checked (the flag is cleared): the owner is stored as a new client in a group of
  // its own, or an existing one reported. False, after a message, when the owner could not be stored.
  bool RegisterClient();
  // Keeps the tab's title and owns the page.
  void AddOwned(const char* title, TPropertyPage* page);
  std::string GetTabTitle(int i) const { return i >= 0 && i < static_cast<int>(m_titles.size()) ? m_titles[i] : ""; }
  int GetPageCount() const { return static_cast<int>(m_owned.size()); }
  TPropertyPage* GetOwnedPage(int i) const { return m_owned.at(static_cast<size_t>(i)).get(); }
  void SetSheetCaption(const std::string& caption) { m_caption = caption; }

 private:
  GRFDocument* Doc() const;
  std::vector<std::string> m_titles;
  std::vector<std::unique_ptr<TPropertyPage>> m_owned;
  std::string m_caption;
  bool m_bClosing = false;
};

// The base of every page: the document's fields by symbol, the field cascade and the availability of the
// client and proposal pages; the document's defaults show what they set through it (IRFDialog).
class PLN_EXPORT GRFProposalDialog : public GProposalDialog, public IRFDialog {
 public:
  GRFProposalDialog(GRFView* view, const char* resourceName);
  // The client-designed shares' grid "RRIF_ClientDesign", a dialog of its own over a page.
  GRFProposalDialog(GRFDocument* document, TWindow* parent, DValidator* validator);
  ~GRFProposalDialog() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool CanClose() override;
  int CalcAge(long birth, long at);

  // The page's own availability of a control (the validator's is added by AvailabilityTest); the pages built
  // on this one add theirs.
  int PageAvailability(int id);
  virtual int OwnAvailability(int id) { return PageAvailability(id); }
  void HideTestAll() override;
  void AfterSelected() override;
  // The product change: accepted without funds or with funds of the same kind; else asked (Yes empties the
  // funds).
  bool ConfirmProductChange();
  // Two products whose funds are of the same kind: both segregated or both term (mutual funds never are).
  static bool SameFundKind(int product, int other);
  void UpdateCansimRate();
  void ShowRateRanges();
  void ApplyTotalInvestment();
  // The express form's income after a product change: the first income date from today (or the issue date)
  // and no income amount, index or fund flags left from the product before.
  void SetExpressIncomeDefaults();
  void ResetExistingPlanFields();
  // The question of a product change (IDYES or IDNO); a test answers it without a box.
  virtual int AskProductChange(const std::string& text, const std::string& caption);

  // ---- IRFDialog
  bool PokeInt(int id, int value) override { return DDialog::PokeInt(id, value); }
  bool PokeDouble(int id, double value) override { return DDialog::PokeDouble(id, value); }
  bool PokeJulian(int id, TJulian value) override { return DDialog::PokeJulian(id, value); }
  bool TransferToControl(int id) override { return DDialog::TransferToControl(id); }
  void TransferAllToControls() override { DDialog::TransferAllToControls(); }
  DDataManager* GetDialogData() override;
  using DDialog::PokeString;
  using DDialog::TransferToControl;

  GRFDocument* GetRFDocument() const;
  GRFView* GetRFView() const { return m_pRFView; }
  // The message text of the id in the session's language.
  std::string Text(int id, const char* fallback) const;

  bool m_bEditing = true;     // the funds page clears it while no fund is edited
  bool m_bFirstFund = true;

 protected:
  GRFView* m_pRFView;
  DMemRecSet m_Clients;

  DECLARE_RESPONSE_TABLE(GRFProposalDialog);
};

// The funds page "RRIF_PremiumFunds": the list, one fund at a time in the working fund (Add, Edit, Delete,
// Save, Abort), the edit state 20007.
class PLN_EXPORT GRFFundsDialog : public GRFProposalDialog {
 public:
  explicit GRFFundsDialog(GRFView* view);
  ~GRFFundsDialog() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;
  bool CanClose() override;
  void EvDestroy() override;

  bool IsFundSelected();
  int FundAvailability(int id);
  int OwnAvailability(int id) override;
  // The buttons' steps, by id (also what a click does).
  void Add();
  void Edit();
  void Delete();
  void SaveFund();
  void Abort();
  void ClearFundFields();
  void SetInitialTermDefaults();
  void SetSubsequentTermDefaults();
  // "Press SAVE or ABORT first." while a fund is edited; a test answers it without a box.
  virtual void ShowMessage(const std::string& text, const std::string& caption);
  bool IsAdding() const { return m_bAdding; }

 private:
  void SetNewFundDefaults();
  void LoadFundTermControls();
  void RateLimits();
  long SelectedId();
  void SelectNone();
  DRec* m_pFund;
  DRecSet* m_pFunds;
  DQueryListBox* m_pList = nullptr;
  bool m_bAdding = true;

  DECLARE_RESPONSE_TABLE(GRFFundsDialog);
};

// The income page "RRIF_IncomeDetails": the one income detail of the proposal, loaded into the page and saved
// back whenever the page may close.
class PLN_EXPORT GRFIncomeDetailsDialog : public GRFProposalDialog {
 public:
  explicit GRFIncomeDetailsDialog(GRFView* view);
  ~GRFIncomeDetailsDialog() override;

  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool CanClose() override;
  int IncomeAvailability(int id);
  int OwnAvailability(int id) override;
  void LoadIncomeDetails();
  void SaveIncomeDetails();
  // Every fund's client-designed share back to none (the withdrawal order no longer uses them).
  void ClearClientDesignShares();
  // The client-designed shares button opens its dialog.
  bool BnClicked(DDialogContext& context) override;
  // Runs the shares dialog modally; a test runs it without a loop.
  virtual int ExecuteShares(TDialog& dialog) { return dialog.Execute(); }

 protected:
  // A page of another template that holds the income detail too.
  GRFIncomeDetailsDialog(GRFView* view, const char* resourceName);

  DECLARE_RESPONSE_TABLE(GRFIncomeDetailsDialog);
};

// The express page "RRIF_Express": the owner, the product, the amount invested, the one fund (in the working
// fund) and the income detail on one page. OK keeps the fund as the proposal's only one (the view rebuilds the
// list); Cancel leaves the list as it was.
class PLN_EXPORT GRFExpressProposalDialog : public GRFIncomeDetailsDialog {
 public:
  explicit GRFExpressProposalDialog(GRFView* view);
  ~GRFExpressProposalDialog() override;

  void SetupControl(DDialogContext& context) override;
  int OwnAvailability(int id) override;
  void HideTestAll() override;
  // A product of another fund kind gives the fund a new fund's defaults; a segregated fund's term typed in the
  // page's term is its guarantee term.
  void ControlChange(DDialogContext& context) override;
  // The working fund as a new fund of the product starts: its defaults, type, term and the table's rates.
  void SetNewFundDefaults();
  // Takes the focused control's value first (Enter leaves it focused), then the income detail; the fund's
  // amount is the amount invested.
  bool CanClose() override;
  // "Comprehensive Mode": the express entries kept as by OK, the proposal goes on in the comprehensive form (the
  // view opens its sheet next); a refused OK leaves the proposal express.
  void CmComprehensiveMode();
  static constexpr int kComprehensiveMode = 1061;

  DECLARE_RESPONSE_TABLE(GRFExpressProposalDialog);
};

// "RRIF_ClientDesign" (Client-Designed): a grid of the proposal's funds, each fund's type and its share of each
// withdrawal (a fraction, typed and shown as a percentage in the row's edit). The grid edits rows of its own; the
// shares reach the funds only on an OK whose shares add up to 1 (100 %) to three decimals, and Cancel leaves the
// funds as they were.
class PLN_EXPORT GRFIncomeDialog : public GRFProposalDialog {
 public:
  GRFIncomeDialog(GRFDocument* document, TWindow* parent, DValidator* validator);
  ~GRFIncomeDialog() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  // Only a share typed in a row is handled: it goes into the row, the total follows.
  void ControlChange(DDialogContext& context) override;
  void CmOk() override { GProposalDialog::CmOk(); }
  virtual void CmCancel() { DDialog::CmCancel(); }
  // The shares reach the funds when they add up to the payment; otherwise message 19578 under "Erreur".
  bool CanClose() override;

  void FillGridFromFunds();
  void ShowSharesTotal();
  bool SharesTotalOne();
  void SaveSharesToFunds();
  // The sum of the rows' shares (a fraction).
  double SharesTotal();
  DRecGrid* GetGrid() const { return m_pGrid; }
  DRecSet& GetGridSet() { return m_Rows; }

 private:
  DRecGrid* m_pGrid = nullptr;
  // One row per fund, in the funds' order: its type (19014) and share (19407). Registered with the document
  // while the dialog lives, so the row edit and the grid's cells read and write these rows.
  DMemRecSet m_Rows;
  DDocument* m_pRegistered = nullptr;

  DECLARE_RESPONSE_TABLE(GRFIncomeDialog);
};

// The desktop's entry: the view of a RRIF document.
PLN_EXPORT GRFView* RFMakeView(GRFDocument* document, int viewNumber);
