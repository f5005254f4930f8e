// The rule-aware query list and the record-grid dialog base of the product screens.
#pragma once

#include "DDIALOG.h"
#include "DQueryLists.h"

class DRecGrid;
class GRuleSet;

// A query list whose rows show their record's rule status: a bar at the row's left, amber for a warning, red
// for an error (the rule set's results for the table, else the records' status field).
class PLN_EXPORT GQueryListBox : public DQueryListBox {
 public:
  GQueryListBox(DDialogContext& c, GRuleSet* rules, int table, int statusField = 0);
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  // The status of a record: 0 none or passing, 1 warning, 2 error.
  int RecordStatus(long id) const;
  static COLORREF StatusColour(int status);
  static constexpr int kStrip = 7;  // pixels left of each row for its status

 protected:
  GRuleSet* m_pRules;
  int m_iTable;
  int m_iStatusField;
};

// A modal data-bound dialog holding a record grid: SetupControl keeps the grid of its grid control.
class PLN_EXPORT DGridDlg : public DDialog {
 public:
  DGridDlg(DDocument* document, TWindow* parent, const char* resourceName, DValidator* validator,
           TModule* module = nullptr);
  void SetupControl(DDialogContext& context) override;
  virtual void CmOk();
  DRecGrid* GetGrid() const { return m_pGrid; }

 protected:
  DRecGrid* m_pGrid = nullptr;

  DECLARE_RESPONSE_TABLE(DGridDlg);
};
