// The product views' bases: a report frame that shows one proposal's ziruruvition and is the entry to its
// editors. IView carries the slots the product views override and the shared services (control document,
// message box, saving, closing); IPropView the edit and calculation commands; GView builds the report from the
// chosen reports and columns and routes the view commands.
#pragma once

#include <string>
#include <vector>

#include "DReportFrame.h"

class DRecSet;
class GControlDocument;
class GDocument;
class GSession;
class DValidator;

// The symbols a product view names to the base, in the order the product views pass them (0 where the
// product has none).
struct GViewSymbols {
  int mode = 0;             // editing mode: 3 comprehensive, 1 wizard, anything else express
  int product = 0;          // product code or coverage kind, shown in the caption
  int lastName = 0;         // the insured's last name
  int jointLastName = 0;    // the joint insured's last name
  int captionLastName = 0;  // the last name the caption shows
  int firstName = 0;        // the insured's first name
  int captionFirstName = 0; // the first name the caption shows
};

class PLN_EXPORT IView : public DReportFrame {
 public:
  IView(GDocument* document, DRecSet* proposals, const GViewSymbols& symbols, int viewNumber);
  ~IView() override;

  // Slots, in the order the product views override them.
  void Hit(DHitContext& context) override;
  int WhatIsNextPage(const char* report, int page) override;
  // The view's own validator, which every page and editor the view opens checks its input through.
  virtual DValidator* GetValidator();
  virtual bool CanHit(DHitContext& context);
  virtual void CMFileSave();
  // IDYES (saved), IDNO (not saved, or nothing to save) or IDCANCEL (the view stays open).
  virtual int ExecCanClose();
  virtual void CreateDocList();
  virtual bool MayDocumentBeChanged();
  virtual int ExecAdvancedDialog();
  virtual int ExecExpressDialog();
  virtual int ExecWizardDialog();
  virtual int ExecSlideShowWizard();
  virtual void SetReportSections(int report, long flags);
  virtual void DetermineChosenColumns();
  virtual void CMEditAgent();

  // Stores the proposal through the session; false when nothing was stored (the user has been told).
  virtual bool Save();
  void CMFileSaveEnable(TCommandEnabler& enabler);
  bool CanClose() override;

  // The report's zoom: each step in or out multiplies or divides the scale by kZoomStep, between kMinZoom and
  // kMaxZoom percent; actual size is 100 %.
  static constexpr double kZoomStep = 1.25, kMinZoom = 25.0, kMaxZoom = 400.0;
  void CMZoomIn();
  void CMZoomOut();
  void CMZoomActual();
  void CMZoomInEnable(TCommandEnabler& enabler);
  void CMZoomOutEnable(TCommandEnabler& enabler);
  void CMZoomActualEnable(TCommandEnabler& enabler);
  // Command 24339: the view is asked to close (the save question first), as its close box does.
  void CMFileClose();
  // Command 3549: the product's report selection; on OK the report is built again.
  void CMGenerateReport();
  // The product's report selection dialog (IDOK when the choice was taken); none here.
  virtual int ExecReportSelection();

  GControlDocument* GetControlDocument() const;
  GDocument* GetGDocument() const { return m_pDocument; }
  GSession* GetSession() const;
  DRecSet* GetProposals() const { return m_pProposals; }
  const GViewSymbols& GetViewSymbols() const { return m_Symbols; }
  int GetViewNumber() const { return m_iViewNumber; }
  // The proposal's id in the session's list (-1 before it is stored).
  long GetProposalId() const;
  // The application's message box over this view; the caption is a text of the control document.
  int MessageBox(const char* text, int captionId, UINT type);
  int MessageBox(const char* text, const char* caption, UINT type);
  // A text of the control document (its resource text), else the fallback.
  std::string Text(int id, const char* fallback) const;
  // The caption: the proposal name, else the insured's names, then the view number of a new proposal.
  std::string GetTitle() override;
  // The insured's names in the caption of an unnamed proposal: "Last, First" of the caption name fields (or of
  // the insured's own when those are empty), then " & " and the joint insured's last name when it differs.
  virtual std::string CaptionNames();
  // The name an unnamed proposal is stored under: the insured's names (a product line adds its product).
  virtual std::string DefaultProposalName();
  // One person in a caption: "Last, First", or the one of the two that is not empty.
  static std::string PersonCaption(const std::string& last, const std::string& first);

  // Window message 1332: non-zero when lParam is this view's proposal id.
  LRESULT EvIsProposal(WPARAM, LPARAM id);

  // Set by the desktop while it builds a view that is not shown yet (no editor, no question is shown).
  bool m_bBuilding = false;
  // When set, a calculation of a proposal whose rules fail asks first; when clear a calculation asks nothing.
  bool m_bCalcPrompt = true;
  // Set by the desktop when the proposal came from a file: the first save asks for its name.
  bool m_bImported = false;

 protected:
  GDocument* m_pDocument;
  DRecSet* m_pProposals;
  GViewSymbols m_Symbols;
  int m_iViewNumber;

  DECLARE_RESPONSE_TABLE(IView);
};

class PLN_EXPORT IPropView : public IView {
 public:
  IPropView(GDocument* document, DRecSet* proposals, const GViewSymbols& symbols, int viewNumber);

  // An editor closed with OK: the proposal is changed and calculated again.
  virtual void EditOK();
  // Command 304: calculates when the proposal changed or has not been calculated, then builds the report.
  virtual void CMCalculate();
  // Calculates whatever the state, then builds the report.
  virtual void CMCalculateForce();
  // Command 303: the comprehensive, wizard or express editor by the mode symbol; OK leads to EditOK.
  virtual void CMEdit();
  virtual void BuildReport(bool initAnnotations) = 0;

  bool IsCalculated() const { return m_bCalculated; }
  // Told by the express editor as it switches to the comprehensive mode: true when none of its entries was
  // changed, so that a cancelled sheet leaves the proposal as it was before the edit.
  void NoteSwitchUnchanged(bool unchanged) { m_bSwitchUnchanged = unchanged; }

 protected:
  // False when the user chose not to calculate a proposal with failing rules.
  bool AskCalculate();
  // A switch to the comprehensive mode with nothing changed was cancelled on the sheet: the product's own
  // marks of the switch go back (the mode and the changed flag are put back by CMEdit).
  virtual void UndoSwitch() {}
  bool m_bCalculated = false;
  bool m_bSwitchUnchanged = false;

  DECLARE_RESPONSE_TABLE(IPropView);
};

class PLN_EXPORT GView : public IPropView {
 public:
  // The symbols in the callers' order, then the view number.
  GView(GDocument* document, DRecSet* proposals, int mode, int product, int lastName, int jointLastName,
        int captionLastName, int firstName, int captionFirstName, int viewNumber);
  ~GView() override;

  // Builds the report of the current chosen report (the first of 1273 unless a tab chose another), after
  // SetReportSections and DetermineChosenColumns; the tab bar lists the chosen reports when there are several.
  void BuildReport(bool initAnnotations) override;
  // The chosen columns from the column set in 1270 (the base's rule; the products may add their own).
  void DetermineChosenColumns() override;
  // Each chosen report in turn when printing without the dialog.
  DRectReport* NextMultipleSelectedReport(std::string& jobName, std::string& sourceName) override;
  // A tab chose another of the chosen reports.
  void SetTabId(int id) override;
  LRESULT EvTabSelected(WPARAM, LPARAM tab);

  virtual void CMPrint();
  // The title a print job of the view takes (and a PDF's title and file name): the proposal's name, else its
  // insured's, and the name of the report printed when the catalogue has it.
  std::string PrintTitle();
  // The caption, or the print title while a print runs.
  std::string GetTitle() override;
  // The catalogue's name of a report in the session's language; empty when the catalogue lacks it.
  std::string ReportName(long report) const;
  // Command 24334: asks for the proposal's name, then saves.
  virtual void CMFileSaveAs();
  // The name asked by the save-as dialog; false when the user cancelled.
  virtual bool AskProposalName(std::string& name);

  // The chosen report ids (1273: one long, or a block of longs).
  std::vector<long> GetChosenReports() const;
  // The template of a report id: "<id>.RPT".
  static std::string ReportTemplate(long report);
  // The template the view shows for a report id: the French one ("<id>.FRC") when the session is in French and
  // the installation has it, else "<id>.RPT".
  // A product line whose reports have templates of other names gives them here.
  virtual std::string LanguageTemplate(long report) const;
  long GetCurrentReport() const { return m_lCurrentReport; }

 protected:
  long m_lCurrentReport = 0;
  size_t m_iNextPrinted = 0;
  bool m_bPrinting = false;
  std::vector<long> m_tabbed;  // the reports the tab bar lists

  DECLARE_RESPONSE_TABLE(GView);
};
