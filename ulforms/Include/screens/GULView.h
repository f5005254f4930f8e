// The universal-life screens: GULView, the report window of one universal-life proposal with its hit areas,
// report sections and the comprehensive sheet; GULAdvancedProperty, that sheet; GULBaseDialog, the base of
// every universal-life page and editor; GULHeadOffDialog, the head-office special fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DMemRecSet.h"
#include "GULValidator.h"
#include "sharedforms/GProposalDialog.h"
#include "sharedforms/GView.h"

class DRec;
class DRecSet;
class GULDocument;
class GULAdvancedProperty;

class PLN_EXPORT GULView : public GView, public GULViewSite {
 public:
  // The document, the view number the desktop gives, the new-proposal flag and the sheet's first page.
  GULView(GULDocument* document, int viewNumber, bool newProposal, int firstPage);
  ~GULView() override;

  // ---- GView's slots, in its order
  void Hit(DHitContext& context) override;
  int WhatIsNextPage(const char* report, int page) override;
  DValidator* GetValidator() override { return &m_Validator; }
  bool CanHit(DHitContext& context) override;
  void CMFileSave() override;
  int ExecAdvancedDialog() override;
  // The comprehensive sheet opened on its report-selection page.
  int ExecReportSelection() override;
  int ExecExpressDialog() override;
  int ExecWizardDialog() override { return 1; }
  int ExecSlideShowWizard() override { return 1; }
  void SetReportSections(int report, long flags) override;
  void DetermineChosenColumns() override;
  // The caption of an unnamed proposal names its insured lives: the first life's, then for a joint or
  // multi-life proposal each other life's after " & " (its first name alone when it shares the last name).
  // The express fields name them in express mode, the base insureds of the participants in comprehensive mode.
  std::string CaptionNames() override;
  // The insured's names and the product: "Last, First - Lumivest".
  std::string DefaultProposalName() override;

  // ---- Added slots, in order
  virtual void CMEditAge();
  virtual void CMEditULHClt();
  virtual void CMEditULHCltJt();
  virtual void CMEditULHCvg();
  virtual void CMEditULHFreq();
  virtual void CMEditULHInc();
  virtual void CMEditULHGoal();
  virtual void CMEditULHPrem();
  virtual void CMEditULHAcct();
  virtual void CMEditULHTax();
  virtual void CMEditFamily() {}
  virtual DRecSet* GetFundAlloc(DRecSet* set, int n);

  // The chosen-report list kept in step with the investor profile (product types 4 and 15).
  void LoadInvestorProfile();

  // The hit rules by item id (CanHit and Hit take the id of the clicked item's symbol).
  bool CanHitItem(int id);
  // The proposal runs under the Quorvex or QGH integration (the document's flags, else the control document's).
  bool IsIntegrated();
  virtual void HitItem(int id, DHitContext& context);
  // HitItem under the guard that logs what it throws (bounded) and throws it on.
  void GuardedHit(int id, DHitContext& context);

  // ---- GULViewSite
  // The document the view was made with while it is the view's document (final: the hit areas read it inline).
  GULDocument* GetULDocument() final;
  TWindow* GetULWindow() override { return this; }

  GULValidator& GetULValidator() { return m_Validator; }
  GULDocument* GetDoc() { return GetULDocument(); }
  bool IsNewProposal() const { return m_bNewProposal; }
  void SetNewProposal(bool on) { m_bNewProposal = on; }
  int GetFirstPage() const { return m_iFirstPage; }
  void SetFirstPage(int page) { m_iFirstPage = page; }

  // The comprehensive sheet while ExecAdvancedDialog runs it, else null.
  GULAdvancedProperty* GetSheet() const { return m_pSheet; }
  // The title of the sheet for this proposal (product name, policy type, creation date).
  std::string SheetCaption();
  // A text of the user-interface module by id, else the fallback.
  std::string Message(int id, const char* fallback);

  // The longest needs term the needs switch adds up (the document's longest duration).
  static constexpr int kMaxNeedsYears = 120;

 private:
  GULDocument* m_pULDocument;  // the document the view was made with, typed (set before the members below)
  GDocument* m_pMadeWith;      // the same document as the view's base holds it
  GULDocument* CastDocument();
  // The integer fields the hit areas and report sections read and write on each call, bound once (made on
  // first use).
  struct HitFields;
  static void DropHitFields(HitFields* fields);
  HitFields& MakeHitFields();
  HitFields& Fields() { return m_pHitFields ? *m_pHitFields : MakeHitFields(); }
  // GetULDocument without the virtual call.
  GULDocument* TypedDocument() { return m_pDocument == m_pMadeWith ? m_pULDocument : CastDocument(); }
  std::unique_ptr<HitFields, void (*)(HitFields*)> m_pHitFields{nullptr, &DropHitFields};

 protected:
  // Runs an editor the view made modally; its Execute result.
  virtual int ExecuteEditor(DDialog& editor) { return editor.Execute(); }
  // Runs a stand-in editor on the template; its Execute result.
  int RunEditor(const char* templateName);
  // Runs the express editor on the template; its Execute result.
  int RunExpressEditor(const char* templateName);
  void EditExpressThenOK(int result);
  void UndoSwitch() override;

  bool m_bNewProposal;
  GULValidator m_Validator;
  int m_iFirstPage;
  int m_iClientFormBeforeEdit = 0;  // the client form as the express editor opened on it
  GULAdvancedProperty* m_pSheet = nullptr;

  DECLARE_RESPONSE_TABLE(GULView);
};

// The comprehensive sheet: tab style 0xB4, the initial tab selected at set-up, the whole-proposal check at
// close, 3709 noted and 3708 posted to the main window when the sheet goes.
class PLN_EXPORT GULAdvancedProperty : public GAdvancedProperty {
 public:
  GULAdvancedProperty(TWindow* parent, const char* resourceName, GULDocument* document, GULValidator* validator,
                      int initialTab);
  ~GULAdvancedProperty() override;

  bool CheckProposal() override { return true; }
  int ReportExistingErrors() override { return 0; }
  void SetupWindow() override;
  bool CanClose() override;
  LRESULT EvNotifyOnClose(WPARAM, LPARAM);
  // Keeps the tab's title, then adds the page.
  void Add(const char* title, TPropertyPage* page, bool enabled = true) override;
  // Adds a page the sheet deletes with itself.
  void AddOwned(const char* title, TPropertyPage* page, bool enabled);
  // The title given to tab i (empty beyond the last).
  std::string GetTabTitle(int i) const { return i >= 0 && i < static_cast<int>(m_titles.size()) ? m_titles[i] : ""; }

  bool IsNotifyOnClose() const { return m_bNotifyOnClose; }
  // The caption the sheet takes when its window is set up (the template's otherwise).
  void SetSheetCaption(const std::string& caption) { m_caption = caption; }
  int GetInitialTab() const { return m_iInitialTab; }
  static constexpr UINT kNotifyOnClose = 3709;
  static constexpr UINT kClosedAfterNotify = 3708;

 protected:
  GULDocument* Doc() const;
  bool m_bNotifyOnClose = false;
  int m_iInitialTab;
  std::vector<std::string> m_titles;
  std::string m_caption;
  std::vector<std::unique_ptr<TPropertyPage>> m_owned;

  DECLARE_RESPONSE_TABLE(GULAdvancedProperty);
};

// The page base: the view's document and validator (or the parent dialog's), the participant being edited
// and the participants, and two working sets (ratings, clients).
class PLN_EXPORT GULBaseDialog : public DDialog {
 public:
  GULBaseDialog(GULView* view, const char* resourceName);
  GULBaseDialog(GULDocument* document, DDialog* parent, const char* resourceName);
  ~GULBaseDialog() override;

  // Takes the proposal record's individual record and set; resets the document's participant editing.
  void Init();
  GULView* GetULView() const { return m_pView; }
  GULDocument* GetULDocument() const;
  // The control that the template's window draws where the dictionary type binds another: a drop-down code
  // list, a check box or a radio button over an integer; null when the factory's control fits.
  static TWindow* MakeTemplateControl(DDialogContext& context);

  bool m_bEditing = false;
  DRec* m_pIndiv = nullptr;
  DRecSet* m_pIndivs = nullptr;
  class DQueryListBox* m_pList = nullptr;
  bool m_bEntry = false;
  bool m_bAdding = false;
  DMemRecSet m_Ratings;
  DMemRecSet m_Clients;

 protected:
  GULView* m_pView;

  DECLARE_RESPONSE_TABLE(GULBaseDialog);
};

// The head-office special fields ("UL_13_HeadOffice", or "UL_14_HOP" in a head-office preview).
class PLN_EXPORT GULHeadOffDialog : public GULBaseDialog {
 public:
  GULHeadOffDialog(GULView* view, const char* resourceName);
  void SetupControl(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool ValidateAll() override;
  bool CanClose() override;

  // The edit pattern of a head-office field (high word length, low word decimals); 0 for the default.
  static long Pattern(int symbol);

  DECLARE_RESPONSE_TABLE(GULHeadOffDialog);
};

// The product-table entry of the desktop: the universal-life product types (4, 12, 15) and the view.
PLN_EXPORT bool ULIsProductType(int productType);
PLN_EXPORT GULView* ULMakeView(GULDocument* document, int viewNumber, bool newProposal, int firstPage);
