#include <algorithm>

#include "DRecGrid.h"
#include "DRecSet.h"
#include "GULGrids.h"
#include "ULDOCUM.h"
#include "base/Dates.h"

namespace {

constexpr int kDisplay = 4300;
constexpr int kAge = 4305, kYear = 4306, kDuration = 4307;
constexpr int kClear = 4301, kFill = 4302, kInflate = 4303, kInterpolate = 4304;
constexpr int kGrid = 6836, kLabel = 4916, kType = 6837, kAmount = 6838, kPercent = 6839;
// A percentage inflated no higher than this.
constexpr double kPercentCap = 0.99;

}  // namespace

GULGridLoan::GULGridLoan(GULDocument* document, TWindow* parent, TModule* module)
    : DGridDlg(document, parent, "UL_Grid_Loan", &m_Validator, module), m_Validator(document) {
  m_Validator.SetGridType(GULGridValidator::kLoan);
  PokeInt(kDisplay, 1);
}

GULGridLoan::~GULGridLoan() = default;

void GULGridLoan::SetupWindow() {
  DGridDlg::SetupWindow();
  ulgrid::AddScrollBar(m_pGrid, m_pRowSet);
}

TWindow* GULGridLoan::MakeControl(DDialogContext& context) {
  if (TWindow* grid = ulgrid::MakeGridControl(context, {kGrid})) return grid;
  return DGridDlg::MakeControl(context);
}

void GULGridLoan::SetupControl(DDialogContext& context) {
  DGridDlg::SetupControl(context);
  const int id = context.GetId();
  if (id == kAmount) context.SetPattern(0x80001);
  if (id == kPercent) context.SetPattern(0x20000);
  if (id != kGrid || !m_pGrid) return;
  m_pRowSet = m_pGrid->GetDataSource();
  static constexpr int fields[] = {kLabel, kType, kAmount, kPercent};
  static constexpr int widths[] = {50, 94, 95, 55};
  ulgrid::LayOut(*m_pGrid, {4, fields, widths, 12, 25});
  if (m_pRowSet) {
    DRecSet& rows = *m_pRowSet;
    const int n = GetGridRowCount();
    int i = 0;
    rows.Rewind();
    while (rows.Skip(1) && i < n) {
      rows.PokeInt(kLabel, ++i);
      rows.Flush();
    }
    for (i = static_cast<int>(rows.GetRecordCount()); i < n; ++i) {
      rows.Append();
      rows.PokeInt(kLabel, i + 1);
      rows.PokeInt(kType, 1);
      rows.PokeDouble(kAmount, 0.0);
      rows.PokeDouble(kPercent, 0.0);
      rows.Flush();
    }
    if (rows.GetRecordCount() > n && ulgrid::GotoPosition(rows, n))
      while (rows.GetRecordCount() > n && rows.Delete()) {
      }
    rows.Rewind();
  }
  m_pGrid->SetRedraw(true);
}

bool GULGridLoan::IsTypecodeValid(DDialogContext& context, int code) {
  return !(context.GetId() == kType && code == 4);
}

void GULGridLoan::Relabel() {
  if (!m_pGrid || !m_pRowSet) return;
  auto* doc = dynamic_cast<GULDocument*>(GetDocument());
  m_pGrid->SetRedraw(false);
  const int year = GetYearFromJulian(static_cast<LONG>(PeekJulian(ulid::EffectiveDate))) - 1;
  const int age = doc && doc->PeekInt(4470) == 21 ? doc->GetAgeBaseInsured() - 1 : 0;
  const int mode = PeekInt(kDisplay);
  const int n = GetGridRowCount();
  auto label = [&](int i) { return mode == 0 ? year + 1 + i : mode == 2 ? age + 1 + i : 1 + i; };
  DRecSet& rows = *m_pRowSet;
  int i = 0;
  rows.Rewind();
  while (rows.Skip(1)) {
    rows.PokeInt(kLabel, label(i++));
    rows.Flush();
  }
  for (; i < n; ++i) {
    rows.Append();
    rows.PokeInt(kLabel, label(i));
    rows.Flush();
  }
  if (rows.GetRecordCount() > n && ulgrid::GotoPosition(rows, n))
    while (rows.GetRecordCount() > n && rows.Delete()) {
    }
  rows.Rewind();
  m_pGrid->SetDataSource(rows);
  m_pGrid->SetRedraw(true);
}

void GULGridLoan::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == kAge || id == kYear || id == kDuration) Relabel();
  DDialog::ControlChange(context);
}

bool GULGridLoan::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  if (id < kClear || id > kInterpolate) return false;
  if (!m_pGrid || !m_pRowSet) return id != kClear;
  DRecSet& rows = *m_pRowSet;
  const long remembered = rows.GetIndex();
  const std::vector<int> selected = ulgrid::SelectedRows(*m_pGrid, rows);
  if (selected.empty()) return id != kClear;
  switch (id) {
    case kClear:
      for (int p : selected) {
        if (!ulgrid::GotoPosition(rows, p)) break;
        rows.PokeDouble(kAmount, 0.0);
        rows.PokeDouble(kPercent, 0.0);
        rows.PokeInt(kType, 1);
        rows.Flush();
      }
      break;
    case kFill: {
      if (!ulgrid::GotoPosition(rows, selected.front())) break;
      const double amount = rows.PeekDouble(kAmount), percent = rows.PeekDouble(kPercent);
      const int type = rows.PeekInt(kType);
      for (size_t k = 1; k < selected.size(); ++k) {
        if (!ulgrid::GotoPosition(rows, selected[k])) break;
        rows.PokeDouble(kAmount, amount);
        rows.PokeDouble(kPercent, percent);
        rows.PokeInt(kType, type);
        rows.Flush();
      }
      break;
    }
    case kInflate: {
      double rate = 0;
      if (m_RateBox.Ask(dynamic_cast<GULDocument*>(GetDocument()), this, &rate, 0, GULDocument_MaxAge) == IDCANCEL)
        break;
      const double factor = 1 + rate;
      if (!ulgrid::GotoPosition(rows, selected.front())) break;
      double v = rows.PeekDouble(kAmount), p = rows.PeekDouble(kPercent);
      for (size_t k = 1; k < selected.size(); ++k) {
        if (!ulgrid::GotoPosition(rows, selected[k])) break;
        v *= factor;
        p = std::min(p * factor, kPercentCap);
        rows.PokeDouble(kAmount, v);
        rows.PokeDouble(kPercent, p);
        rows.Flush();
      }
      break;
    }
    case kInterpolate:
      ulgrid::Interpolate(rows, ulgrid::FirstRun(selected), {kAmount, kPercent});
      break;
  }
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
