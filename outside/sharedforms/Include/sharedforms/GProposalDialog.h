// The proposal editors' bases: GProposalDialog, the page or sub-dialog of a product's proposal whose field
// changes go to the view validator's rule set; GCommonProposalDialog, the one-screen editor with its
// "Comprehensive Mode" button; GAdvancedProperty, the tabbed sheet that closes only when every page and the
// proposal agree; the small shared editors: GSlideHitDialog, GRepSelDialog, GColSelDialog, DDoubleDlg.
#pragma once

#include <string>
#include <vector>

#include "DDIALOG.h"
#include "DMessageDialogs.h"
#include "TPropertyDialog.h"

class DRecSet;
class GRuleSet;
class GSession;
class GValidator;
class GView;

class PLN_EXPORT GProposalDialog : public DDialog {
 public:
  // A page of the view's sheet (or the view's one-screen editor): the view's document and validator.
  GProposalDialog(GView* view, const char* resourceName, int flags = 0, TModule* module = nullptr);
  // A sub-dialog a page opens: its own document, parent and validator.
  GProposalDialog(DDocument* document, TWindow* parent, const char* resourceName, DValidator* validator,
                  TModule* module = nullptr);
  ~GProposalDialog() override;

  // The rule set reports to this dialog while it is open (the one before it gets it back at its end).
  void SetupWindow() override;
  // The change goes to the rule set; the worst status of the changed field is kept for it.
  void ControlChange(DDialogContext& context) override;
  // True lets the framework go on to ControlChange for the button.
  bool BnClicked(DDialogContext& context) override;
  virtual bool IsSwitchedToAdvanced() { return m_bSwitchedToAdvanced; }
  virtual void EvDestroy();
  // Draws a frame round every field whose rules fail: red for an error, amber for a warning.
  void EvPaint();
  // The colour of a field's frame for its status; none (white) for a field whose rules pass.
  static COLORREF StatusColour(int status);
  // Closes with OK when the values taken from the controls pass the dialog's checks.
  virtual void CmOk();

  GView* GetView() const { return m_pView; }
  GRuleSet* GetRuleSet() const;
  // The control a template draws where the dictionary's type binds another: a drop-down code list, a check
  // box or a radio button over an integer; null when the factory's control fits.
  static TWindow* MakeTemplateControl(DDialogContext& context);
  // The worst rule status shown on the field (0 when its rules pass or it has none).
  int GetFieldStatus(int id) const;
  // The messages of the field's failing rules, as the field's tooltip shows them.
  std::string GetFieldMessage(int id) const;

 protected:
  void ShowFieldStatus(int id);
  static constexpr int kStatusFrame = 2;  // the width of a status frame, in pixels

  GView* m_pView = nullptr;
  int m_iFlags = 0;
  bool m_bSwitchedToAdvanced = false;
  TWindow* m_pPreviousPage = nullptr;
  bool m_bReporting = false;

  DECLARE_RESPONSE_TABLE(GProposalDialog);
};

// The one-screen (express) editor: 1061 "Comprehensive Mode" switches the proposal to the comprehensive
// editor (the document's ExpressToAdvanced, mode 3) and ends the dialog with OK; OK is refused while a rule
// of the proposal fails.
class PLN_EXPORT GCommonProposalDialog : public GProposalDialog {
 public:
  GCommonProposalDialog(GView* view, const char* resourceName, int flags = 0, TModule* module = nullptr);
  bool BnClicked(DDialogContext& context) override;
  void CmOk() override;
  virtual void CmComprehensiveMode();

  static constexpr int kComprehensiveMode = 1061;

 protected:
  // True when a field's value taken from the controls differs from the one the dialog opened with.
  virtual bool EntriesChanged();

  DECLARE_RESPONSE_TABLE(GCommonProposalDialog);
};

// The comprehensive sheet: OK only when every page agrees and the proposal's rules pass.
class PLN_EXPORT GAdvancedProperty : public DPropertyDialog {
 public:
  GAdvancedProperty(TWindow* parent, const char* resourceName, Tab::Style style, DDocument* document,
                    DValidator* validator, TModule* module = nullptr);
  ~GAdvancedProperty() override;

  void CmOk() override;
  // True when the proposal may be stored: no rule of the validator's rule set fails.
  virtual bool CheckProposal();
  // Shows the failing rules' messages ("PropertyRules"); the number shown.
  virtual int ReportExistingErrors();
  virtual void CmShowInvalidRules();

  DDocument* GetDocument() const { return m_pDocument; }
  DValidator* GetValidator() const { return m_pValidator; }
  static constexpr Tab::Style kStyle = 180;
  static constexpr int kShowInvalidRules = 3710;

 protected:
  DDocument* m_pDocument;
  DValidator* m_pValidator;

  DECLARE_RESPONSE_TABLE(GAdvancedProperty);
};

// A small editor a report hit opens beside the view (the view is its partner).
class PLN_EXPORT GSlideHitDialog : public DSlideHitDialog {
 public:
  GSlideHitDialog(DDocument* document, TWindow* parent, const char* templateName, DValidator* validator = nullptr,
                  TModule* module = nullptr);
  void CmOk();

  DECLARE_RESPONSE_TABLE(GSlideHitDialog);
};

// The report choice: the catalogue's reports of the proposal's product (list 1273, several may be chosen),
// named in the session's language; refresh fills it from the document's chosen reports.
class PLN_EXPORT GRepSelDialog : public DDialog {
 public:
  GRepSelDialog(TFrameWindow* frame, GView* view, const char* resourceName, bool modal, TModule* module = nullptr);
  void SetupWindow() override;
  virtual void refresh();
  bool SaveData() override;
  void CmOk();
  GView* GetView() const { return m_pView; }

 protected:
  void StoreChosen();
  GView* m_pView;
  bool m_bModal;

  DECLARE_RESPONSE_TABLE(GRepSelDialog);
};

// "DLG_ReportColumn": a saved column set (1270) and its columns; Add, Remove, Up and Down change the set,
// which OK stores; the chosen set's id ends in the document's 1270.
class PLN_EXPORT GColSelDialog : public TDialog {
 public:
  GColSelDialog(TFrameWindow* frame, GView* view, const char* resourceName, int kind, TModule* module = nullptr);
  void SetupWindow() override;
  void SetChanged();
  void CmAdd();
  void CmRemove();
  void CmUp();
  void CmDown();
  void CmOk();
  // The columns of the set shown, in order.
  const std::vector<long>& GetColumns() const { return m_columns; }

 protected:
  void FillColumns();
  void ShowColumns();
  long CurrentSet() const;
  GView* m_pView;
  GSession* m_pSession;
  int m_iKind;
  std::vector<long> m_sets;
  std::vector<long> m_columns;
  bool m_bEdited = false;

  DECLARE_RESPONSE_TABLE(GColSelDialog);
};

// "DOUBLEDLG": one rate typed as a percentage (symbol 105 of the "SHDBDLG" record its opener registers),
// written back as a fraction within [minimum, maximum] percent; Execute answers 2 on Cancel. A box that keeps
// its window asks again with the value and bounds of SetValue.
class PLN_EXPORT DDoubleDlg : public DDialog {
 public:
  DDoubleDlg(TWindow* parent, DDocument* document, double* value, double minimum, double maximum,
             TModule* module = nullptr);
  void SetupWindow() override;
  // The spinner beside the value steps it by one percent within the dialog's limits.
  void SetupControl(DDialogContext& context) override;
  void CmOk();
  void SetValue(double* value, double minimum, double maximum) {
    m_pValue = value;
    m_min = minimum;
    m_max = maximum;
  }

 protected:
  // The value shown again, and kept for Cancel, as SetupWindow shows and keeps it.
  void SetupAgain() override;

  double* m_pValue;
  double m_min;
  double m_max;

  DECLARE_RESPONSE_TABLE(DDoubleDlg);
};
