/*
 * Runs the variable-loan grid, where each row holds a year label, an amount kind and two figures,
 * one an amount and one a percentage. Setting up the grid control fits the row set to the grid's
 * row count, and a change of the label mode relabels and refits it. The row buttons work on the
 * selected rows through the row set, then return to the earlier row and refresh the controls. Row
 * changes are flushed before moving on, and saving and restoring copy the rows to and from
 * m_SavedRows.
 */
#include <algorithm>

#include "DRecGrid.h"
#include "DRecSet.h"
#include "GULGrids.h"
#include "ULDOCUM.h"
#include "base/Dates.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// A percentage inflated no higher than this.
constexpr double kPercentCap = 0.99;

}  // namespace

GULGridLoan::GULGridLoan(GULDocument* document, TWindow* parent, TModule* module)
    : DGridDlg(document, parent, "UL_Grid_Loan", &m_Validator, module), m_Validator(document) {
  m_Validator.SetGridType(GULGridValidator::kLoan);
  PokeInt(ulsym::DisplayMode, 1);
}

GULGridLoan::~GULGridLoan() = default;

void GULGridLoan::SetupWindow() {
  DGridDlg::SetupWindow();
  ulgrid::AddScrollBar(m_pGrid, m_pRowSet);
}

TWindow* GULGridLoan::MakeControl(DDialogContext& context) {
  if (TWindow* grid = ulgrid::MakeGridControl(context, {ulsym::VariableLoanRows})) return grid;
  return DGridDlg::MakeControl(context);
}

void GULGridLoan::SetupControl(DDialogContext& context) {
  DGridDlg::SetupControl(context);
  const int id = context.GetId();
  if (id == ulsym::FirstKindAmount) context.SetPattern(0x80001);
  if (id == ulsym::SecondKindAmount) context.SetPattern(0x20000);
  if (id != ulsym::VariableLoanRows || !m_pGrid) return;
  m_pRowSet = m_pGrid->GetDataSource();
  // Fields and widths pair up by position, and the 4 passed to LayOut must match the length of
  // both arrays.
  static constexpr int fields[] = {ulsym::Year, ulsym::AmountKind, ulsym::FirstKindAmount, ulsym::SecondKindAmount};
  static constexpr int widths[] = {50, 94, 95, 55};
  ulgrid::LayOut(*m_pGrid, {4, fields, widths, 12, 25});
  if (m_pRowSet) {
    DRecSet& rows = *m_pRowSet;
    const int n = GetGridRowCount();
    int i = 0;
    rows.Rewind();
    // Existing rows are numbered from 1 and keep their amounts; the loop stops after n rows even
    // when more are stored.
    while (rows.Skip(1) && i < n) {
      rows.PokeInt(ulsym::Year, ++i);
      rows.Flush();
    }
    // Starts from the stored record count, so only missing rows are added: with 3 stored and 5
    // wanted, years 4 and 5 are appended with kind 1 and zero amounts.
    for (i = static_cast<int>(rows.GetRecordCount()); i < n; ++i) {
      rows.Append();
      rows.PokeInt(ulsym::Year, i + 1);
      rows.PokeInt(ulsym::AmountKind, 1);
      rows.PokeDouble(ulsym::FirstKindAmount, 0.0);
      rows.PokeDouble(ulsym::SecondKindAmount, 0.0);
      rows.Flush();
    }
    // When the grid has become shorter, rows are removed from position n until n are left or a
    // Delete fails.
    if (rows.GetRecordCount() > n && ulgrid::GotoPosition(rows, n))
      while (rows.GetRecordCount() > n && rows.Delete()) {
      }
    rows.Rewind();
  }
  m_pGrid->SetRedraw(true);
}

// Code 4 is refused for the amount kind alone; other controls accept whatever code they are given.
bool GULGridLoan::IsTypecodeValid(DDialogContext& context, int code) {
  return !(context.GetId() == ulsym::AmountKind && code == 4);
}

void GULGridLoan::Relabel() {
  if (!m_pGrid || !m_pRowSet) return;
  auto* doc = dynamic_cast<GULDocument*>(GetDocument());
  m_pGrid->SetRedraw(false);
  const int year = GetYearFromJulian(static_cast<LONG>(PeekJulian(ulsym::EffectiveDate))) - 1;
  const int age = doc && doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? doc->GetAgeBaseInsured() - 1 : 0;
  const int mode = PeekInt(ulsym::DisplayMode);
  const int n = GetGridRowCount();
  // Mode 0 gives calendar years, mode 2 ages, and other modes policy years. An effective date in
  // 2005 makes year 2004, so the first row reads 2005; an insured aged 40 starts at 40. Products
  // other than single life count from 1 in mode 2.
  auto label = [&](int i) { return mode == 0 ? year + 1 + i : mode == 2 ? age + 1 + i : 1 + i; };
  DRecSet& rows = *m_pRowSet;
  int i = 0;
  rows.Rewind();
  while (rows.Skip(1)) {
    rows.PokeInt(ulsym::Year, label(i++));
    rows.Flush();
  }
  for (; i < n; ++i) {
    rows.Append();
    rows.PokeInt(ulsym::Year, label(i));
    rows.Flush();
  }
  if (rows.GetRecordCount() > n && ulgrid::GotoPosition(rows, n))
    while (rows.GetRecordCount() > n && rows.Delete()) {
    }
  // The row set is handed back to the grid rewound; the row that was current before the
  // relabelling is not restored.
  rows.Rewind();
  m_pGrid->SetDataSource(rows);
  m_pGrid->SetRedraw(true);
}

void GULGridLoan::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ulsym::Age_4305 || id == ulsym::Year_4306 || id == ulsym::Duration) Relabel();
  DDialog::ControlChange(context);
}

bool GULGridLoan::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  // Relies on the button ids lying in one range from Clear to Interpolate. An id added inside that
  // range without a case would fall through to the refresh and count as handled.
  if (id < ulsym::Clear || id > ulsym::Interpolate) return false;
  if (!m_pGrid || !m_pRowSet) return id != ulsym::Clear;
  DRecSet& rows = *m_pRowSet;
  const long remembered = rows.GetIndex();
  const std::vector<int> selected = ulgrid::SelectedRows(*m_pGrid, rows);
  // With nothing selected the rows stay unchanged, and Clear alone reports the click as not
  // handled.
  if (selected.empty()) return id != ulsym::Clear;
  switch (id) {
    case ulsym::Clear:
      for (int p : selected) {
        if (!ulgrid::GotoPosition(rows, p)) break;
        rows.PokeDouble(ulsym::FirstKindAmount, 0.0);
        rows.PokeDouble(ulsym::SecondKindAmount, 0.0);
        rows.PokeInt(ulsym::AmountKind, 1);
        rows.Flush();
      }
      break;
    case ulsym::Fill: {
      if (!ulgrid::GotoPosition(rows, selected.front())) break;
      const double amount = rows.PeekDouble(ulsym::FirstKindAmount), percent = rows.PeekDouble(ulsym::SecondKindAmount);
      const int type = rows.PeekInt(ulsym::AmountKind);
      // Starts at 1 because the first selected row is the source; its kind is copied along with
      // both figures.
      for (size_t k = 1; k < selected.size(); ++k) {
        if (!ulgrid::GotoPosition(rows, selected[k])) break;
        rows.PokeDouble(ulsym::FirstKindAmount, amount);
        rows.PokeDouble(ulsym::SecondKindAmount, percent);
        rows.PokeInt(ulsym::AmountKind, type);
        rows.Flush();
      }
      break;
    }
    case ulsym::Inflate: {
      double rate = 0;
      if (m_RateBox.Ask(dynamic_cast<GULDocument*>(GetDocument()), this, &rate, 0, GULDocument_MaxAge) == IDCANCEL)
        break;
      const double factor = 1 + rate;
      if (!ulgrid::GotoPosition(rows, selected.front())) break;
      double v = rows.PeekDouble(ulsym::FirstKindAmount), p = rows.PeekDouble(ulsym::SecondKindAmount);
      for (size_t k = 1; k < selected.size(); ++k) {
        if (!ulgrid::GotoPosition(rows, selected[k])) break;
        v *= factor;
        // The percentage compounds but stops at the cap: 0.80 with a rate of 10 % gives 0.88,
        // 0.968, then 0.99 for the rows after. The amount has no cap, and the first selected row
        // keeps its own figures.
        p = std::min(p * factor, kPercentCap);
        rows.PokeDouble(ulsym::FirstKindAmount, v);
        rows.PokeDouble(ulsym::SecondKindAmount, p);
        rows.Flush();
      }
      break;
    }
    case ulsym::Interpolate:
      ulgrid::Interpolate(rows, ulgrid::FirstRun(selected), {ulsym::FirstKindAmount, ulsym::SecondKindAmount});
      break;
  }
  // The loops above leave the row set on the last row they reached, so the earlier row is made
  // current again before its values go to the controls.
  if (remembered >= 0 && rows.RecordExists(remembered)) rows.Goto(remembered);
  TransferAllToControls();
  m_pGrid->Repaint();
  return true;
}

void GULGridLoan::SaveAllData() {
  if (m_pRowSet) ulgrid::SaveRows(*m_pRowSet, m_SavedRows);
}

void GULGridLoan::RestoreAllData() {
  if (m_pRowSet) ulgrid::RestoreRows(*m_pRowSet, m_SavedRows);
}
