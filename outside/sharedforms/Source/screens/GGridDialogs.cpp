/*
 * Draws a list box whose rows carry a coloured status bar, and runs a dialog that asks its grid
 * before closing. For each row DrawItem gets a status from RecordStatus and its colour from
 * StatusColour. DGridDlg notes the grid during control setup and consults it in CmOk.
 */
#include "sharedforms/GGridDialogs.h"

#include "DRecGrid.h"
#include "DRecSet.h"
#include "owl/win/wingdi.h"
#include "sharedforms/GRuleSet.h"

// ---- GQueryListBox ----

GQueryListBox::GQueryListBox(DDialogContext& c, GRuleSet* rules, int table, int statusField)
    : DQueryListBox(c), m_pRules(rules), m_iTable(table), m_iStatusField(statusField) {}

int GQueryListBox::RecordStatus(long id) const {
  int status = 0;
  if (m_pRules && m_iTable) status = m_pRules->GetResults().GetRecordStatus(m_iTable, id);
  DRecSet* set = GetDataSource();
  // The record's own status field is read only when the rule results give nothing above zero.
  if (status <= 0 && m_iStatusField && set && set->RecordExists(id)) {
    // Reading the field moves the shared data source, so its position is noted and restored while
    // that record still exists.
    const long at = set->GetIndex();
    if (set->Goto(id)) status = set->PeekInt(m_iStatusField);
    if (at >= 0 && set->RecordExists(at)) set->Goto(at);
  }
  // Clamped to 0, 1 or 2, the values StatusColour tells apart; a status of 5 becomes 2.
  return status < 0 ? 0 : status > 2 ? 2 : status;
}

COLORREF GQueryListBox::StatusColour(int status) {
  return status >= 2 ? RGB(204, 0, 0) : status == 1 ? RGB(240, 170, 0) : RGB(255, 255, 255);
}

// The row is drawn a strip to the right; the strip holds the status bar.
void GQueryListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  DRAWITEMSTRUCT shifted = item;
  shifted.rcItem.left += kStrip;
  DQueryListBox::DrawItem(shifted);
  if (item.itemID == static_cast<UINT>(-1) || !(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  RECT strip = item.rcItem;
  strip.right = strip.left + kStrip;
  // The base class drew only the shifted part, so the strip needs its own background, also to wipe
  // an earlier bar when the status is now 0.
  FillRect(item.hDC, &strip, GetSysColorBrush((item.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int status = RecordStatus(static_cast<long>(item.itemData));
  if (!status) return;
  RECT bar = strip;
  // Two pixels narrower than the strip, which leaves a gap before the row's text.
  bar.right = bar.left + kStrip - 2;
  HBRUSH brush = CreateSolidBrush(StatusColour(status));
  FillRect(item.hDC, &bar, brush);
  DeleteObject(brush);
}

// ---- DGridDlg ----

DEFINE_RESPONSE_TABLE1(DGridDlg, DDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

DGridDlg::DGridDlg(DDocument* document, TWindow* parent, const char* resourceName, DValidator* validator,
                   TModule* module)
    : DDialog(document, parent, resourceName, validator, module) {}

void DGridDlg::SetupControl(DDialogContext& context) {
  if (auto* grid = dynamic_cast<DRecGrid*>(context.GetControlObject())) m_pGrid = grid;
  DDialog::SetupControl(context);
}

void DGridDlg::CmOk() {
  // Edits must leave the controls before the grid is asked; a refusal keeps the dialog open with
  // the values already transferred.
  TransferAllFromControls();
  if (m_pGrid && !m_pGrid->CanClose()) return;
  TPropertyPage::CmOk();
}
