// The annuity screens: GANView, the report window of one annuity proposal (products 8 to 11) with its
// commands, hit areas, page jumps of the section-choice reports and the checks between a calculation and its
// report; GANAdvancedProperty, the comprehensive sheet; GANProposalDialog, the base of every annuity page and
// of the small dialogs the pages open, with the routines the field changes share.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DDataManager.h"
#include "DMemRecSet.h"
#include "GANValidator.h"
#include "sharedforms/GProposalDialog.h"
#include "sharedforms/GView.h"

class DRec;
class DRecSet;
class GANDocument;
class GANRuleSet;
class GANAdvancedProperty;

class PLN_EXPORT GANView : public GView, public IANValidatorView {
 public:
  // The document and the number the desktop gives a proposal it has just made (0 otherwise).
  GANView(GANDocument* document, int viewNumber);
  ~GANView() override;

  // ---- GView's slots, in its order
  void Hit(DHitContext& context) override;
  int WhatIsNextPage(const char* report, int page) override;
  // The structured settlement's reports print its section-choice templates: the quotations (177, and 282 at
  // head office) rep70, the summary and the payments (178, 234) rep71; any other report its own template.
  std::string LanguageTemplate(long report) const override;
  // "REP70" or "REP71" for those reports, else empty.
  static std::string SettlementTemplate(long report);
  DValidator* GetValidator() override { return &m_Validator; }
  int ExecCanClose() override;
  bool CanHit(DHitContext& context) override;
  void BuildReport(bool initAnnotations) override;
  void CMFileSave() override;
  virtual void CMFileSaveEnable(TCommandEnabler& enabler);
  virtual void CMFileSaveAsEnable(TCommandEnabler& enabler);
  void CreateDocList() override;
  bool Save() override { return IView::Save(); }
  bool MayDocumentBeChanged() override;
  int ExecAdvancedDialog() override;
  int ExecExpressDialog() override;
  int ExecWizardDialog() override { return 1; }
  void SetReportSections(int, long) override {}
  void DetermineChosenColumns() override;
  void CMPrint() override;
  void CMEditAgent() override;
  // The line has one editor, the comprehensive sheet, whatever the proposal's editing mode.
  void CMEdit() override;
  // ---- Added slots, in order
  virtual void CMOpenAgentEnable(TCommandEnabler& enabler);
  virtual void CMSaveQuotationEnable(TCommandEnabler& enabler);
  virtual void CMSaveQuotation();
  // True when the desktop said the quotation was saved (then quotation mode ends and the flags are cleared).
  virtual bool SaveQuotation();

  void AgentNotFound();
  void SetGuarPerVarsForAQI();
  void InitialiseSaveVariables();

  // ---- The rules by item id and by template, without a window
  bool CanHitItem(int id);
  void HitItem(int id, DHitContext* context);
  // The page after the page of the template (its name without a folder); 0 for the normal order.
  int NextPage(const char* report, int page);
  // The seven section buttons, in order.
  static const std::vector<int>& SectionButtons();
  // What BuildReport decided: true when it went on to the base's build.
  bool CheckReport();

  // ---- IANValidatorView
  GANDocument* GetANDocument() override;
  GANValidator& GetANValidator() { return m_Validator; }
  GANRuleSet* GetRuleSet();
  bool IsHeadOffice();
  // A message's text in the session's language, and one formatted with its values.
  std::string Message(int id);
  std::string Message(int id, double a, double b);
  std::string Message(int id, double a);

  const std::vector<long>& GetDocList() const { return m_docList; }
  int GetCurrentDoc() const { return m_iCurrentDoc; }
  int GetLastDoc() const { return m_iLastDoc; }
  void SetCurrentDoc(int i) { m_iCurrentDoc = i; }
  GANAdvancedProperty* GetSheet() const { return m_pSheet; }
  // The sheet's tab titles and enabled flags as ExecAdvancedDialog adds them.
  struct PagePlan {
    const char* resource;
    int title;
    bool enabled;
  };
  std::vector<PagePlan> PlanPages();

  static constexpr UINT kSaveQuotationMessage = 0x5F6;
  // The desktop's answer to the save-quotation message when the quotation was saved.
  static constexpr LRESULT kQuotationSaved = 1;

 protected:
  // Runs the sheet the view made modally; its Execute result.
  virtual int ExecuteSheet(TDialog& sheet) { return sheet.Execute(); }
  // Runs a dialog a hit opens modally.
  virtual int ExecuteDialog(TDialog& dialog) { return dialog.Execute(); }
  // The base's Print (a test stands in for the printer).
  virtual void PrintReport() { GView::CMPrint(); }
  virtual bool PrintingAborted() { return IsPrintingAborted(); }
  // The base's build once the checks pass.
  // The report built; its window then pages as the view's page order says (the section-choice reports' jumps).
  virtual void BuildChecked(bool initAnnotations);
  // The answer of the frame to the save-quotation message.
  virtual LRESULT SendSaveQuotation();

 private:
  void ShowError(const std::string& text);
  int AskQuestion(const std::string& text);
  // Posts "Edit", so that the sheet opens again (the proposal stays modified).
  void StopAndReopen();
  void Tell(const std::string& text);
  int AskYesNo(const std::string& text);
  // The fields the hit areas and page jumps read and write on every call, bound once: the seven section
  // buttons, the lock and the quotation flag.
  DIntFields& Fields();
  GANDocument* m_pANDocument;
  GANValidator m_Validator;
  DIntFields m_Fields;
  std::vector<long> m_docList;
  int m_iCurrentDoc = 0;
  int m_iLastDoc = -1;
  GANAdvancedProperty* m_pSheet = nullptr;

  DECLARE_RESPONSE_TABLE(GANView);
};

// The comprehensive sheet "ANN_Property": the failing rules first, then the proposal's completeness, before
// the pages may close; Cancel puts back the document's immediate flag and lump-sum indicator.
class PLN_EXPORT GANAdvancedProperty : public GAdvancedProperty {
 public:
  GANAdvancedProperty(TWindow* parent, const char* resourceName, GANDocument* document, GANValidator* validator);
  ~GANAdvancedProperty() override;

  void CmOk() override;
  void CmCancel();
  bool CanClose() override;
  bool CheckProposal() override;
  int ReportExistingErrors() override;
  void SetupWindow() override;
  // The completeness text CheckProposal shows (empty when complete).
  std::string CompletenessText();
  // A proposal other than a structured settlement whose prime annuitant has no last name (the quotation is
  // prepared for that annuitant); CheckProposal then shows the names page with the focus on the last name.
  bool LacksPrimeName() const;
  void ShowNamesPage();

  void AddOwned(const char* title, TPropertyPage* page, bool enabled);
  std::string GetTabTitle(int i) const { return i >= 0 && i < static_cast<int>(m_titles.size()) ? m_titles[i] : ""; }
  bool IsTabEnabled(int i) const { return i >= 0 && i < static_cast<int>(m_enabled.size()) && m_enabled[i]; }
  int GetPageCount() const { return static_cast<int>(m_owned.size()); }
  TPropertyPage* GetOwnedPage(int i) const { return m_owned.at(static_cast<size_t>(i)).get(); }
  void SetSheetCaption(const std::string& caption) { m_caption = caption; }
  const std::string& GetSheetCaption() const { return m_caption; }
  // Whether the sheet closed with OK (the low-premium fee is zeroed then only).
  bool ClosedWithOK() const { return m_bClosedOK; }

 private:
  GANDocument* Doc() const;
  void Show(const std::string& text);
  bool m_bSavedImmediate;
  int m_iSavedLumpSums;
  bool m_bClosedOK = false;
  std::vector<std::string> m_titles;
  std::vector<bool> m_enabled;
  std::vector<std::unique_ptr<TPropertyPage>> m_owned;
  std::string m_caption;

  DECLARE_RESPONSE_TABLE(GANAdvancedProperty);
};

// The base of every annuity page and sub-dialog: the client lists of the participant combo boxes, the
// per-control set-up, the buttons that open the sub-dialogs and their follow-ups, the reset of the annuity
// options, and the routines the field changes share.
class PLN_EXPORT GANProposalDialog : public GProposalDialog {
 public:
  // A page of the view's sheet.
  GANProposalDialog(GANView* view, const char* resourceName);
  // A sub-dialog a page opens.
  GANProposalDialog(GANDocument* document, TWindow* parent, const char* resourceName, DValidator* validator);
  ~GANProposalDialog() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  // A changed field's cascade (the options it excludes, defaults, rates, the rule set's checks), then the
  // base page's handler.
  void ControlChange(DDialogContext& context) override;
  // Whether a change of the id runs a cascade of its own (other ids go to the base handler only).
  static bool HasCascade(int id);
  // A premium or an income solved for holds no amount of the person's (0, or the profile's amount): its amount
  // box is hidden (and a label of its own with it); what is stored stays.
  int AvailabilityTest(DDialogContext& context) override;
  bool IsPremiumSolvedFor();
  // 2 (hidden) for the amount box of a premium or an income solved for, else 0.
  int SolvedAmountAvailability(int id);
  void SetupWindow() override;
  bool CanClose() override;
  virtual void UpdateAges();
  virtual double GetPremiumAmount();

  // The pattern a control gets ((digits << 16) | decimals or flags); 0 for none.
  static long Pattern(int id, bool headOffice);

  // ---- The routines the field changes share
  void UpdateImmediateDeferred(int changed);
  void UpdateAgeFields(int birth, int years, int months, int changed);
  void UpdateTableNumberFromPremiums();
  void AfterMultiplePremiums(int result);
  void ForwardToRuleSet(int id);
  void RefreshMortalityAndRates();
  void ClearPremiumUnisexPortions();
  void UpdateUnisexPortions();
  void CheckIndexingAllowed();
  void PrimeBirthDateChanged();
  void JointBirthDateChanged();
  bool ConfirmLumpSumsOnly();
  void CheckIntegrationAgainstSource();
  void InstallmentRefundChanged();
  void CashRefundChanged();
  void DoubleGuaranteeChanged();
  void ChildInheritanceChanged();
  void ClearRefundsBeforePaymentDate();
  void AdjustIncreaseTypesForPaymentDate();
  void CommutedValueChanged();
  void ClearFinalQuotationForCommutedValue();
  // The buttons' own steps.
  void ClearAnnuityOptions();
  void RunAgeRateUps();

  GANDocument* GetANDocument() const;
  GANRuleSet* GetANRuleSet() const;
  bool IsSS() const;
  bool IsHeadOffice() const;
  std::string Message(int id) const;
  // The Warning question (Yes / No): IDYES or IDNO.
  virtual int Ask(int message);
  // The values shown again after a cascade ("refresh all").
  void RefreshAll();
  // A named step of a field change's cascade (a document operation, a refresh, a rule-set call) as it runs.
  virtual void Step(const char* /*name*/) {}
  // The returns grid of a Velora Annuity; automatic: never shown, its default returns accepted at once.
  virtual void RunReturnsGrid(bool automatic);

  DMemRecSet m_PrimeClients;
  DMemRecSet m_JointClients;

 protected:
  // Runs a sub-dialog modally; its result.
  virtual int ExecuteSubDialog(TDialog& dialog) { return dialog.Execute(); }
  // Runs a plain sub-dialog on the template with the sheet disabled, then points the rule set back here.
  int RunSubDialog(const char* resource, bool cast = true);
  // Runs the dialog make builds (and hands to the runner) the same way; make's answer.
  using Runner = std::function<int(TDialog&)>;
  int RunDialog(const std::function<int(const Runner&)>& make);
  void EnableSheet(bool enable);

  DECLARE_RESPONSE_TABLE(GANProposalDialog);
};

// The desktop's entry: the view of an annuity document.
PLN_EXPORT bool ANIsProductType(int productType);
PLN_EXPORT GANView* ANMakeView(GANDocument* document, int viewNumber);
