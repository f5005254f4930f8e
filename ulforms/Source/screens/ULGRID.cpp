/*
 * Runs the dialogs that edit amounts year by year, together with the row and layout helpers they
 * share. When a grid control is set up, its dialog lays out the columns and fits the row set to
 * the number of years it covers; changing the display mode relabels those rows as calendar years,
 * durations or ages. The Clear, Fill, Inflate and Interpolate buttons work on the selected rows.
 * All of this moves the row set's single cursor, so code that needs the current row afterwards
 * must note its index and go back. Dialog fields that are not the document's own are registered
 * with it while they are needed.
 */
#include <algorithm>
#include <vector>

#include "DRecGrid.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "ULDOCUM.h"
#include "base/Dates.h"
#include "sharedforms/GProposalDialog.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// This age bounds the rows of the grids that run by age, and it is also passed as the upper limit
// of the inflate rate.
constexpr int kMaxAge = GULDocument::m_ciMAX_VUVEDEZAVIDU;

bool IsDisplayButton(int id) { return id == ulsym::Age_4305 || id == ulsym::Year_4306 || id == ulsym::Duration; }

// No document answers false, the same as a joint product, so callers that go on to use the
// document must test it themselves.
bool SingleLife(GULDocument* doc) { return doc && doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife; }

}  // namespace

// The record is owned here but registered with the document, which then resolves the table's
// fields through it for the life of this object.
ULGridRecord::ULGridRecord(GULDocument* document, const char* table)
    : m_pDocument(document), m_pRec(new DRec(LoadSymTable(table), document, 0)) {
  if (m_pDocument) m_pDocument->RegisterDataManager(m_pRec);
}

ULGridRecord::~ULGridRecord() {
  // The record is taken off the document's list before it is deleted, so the document does not
  // keep a pointer to freed memory.
  if (m_pDocument) m_pDocument->UnRegisterDataManager(m_pRec);
  delete m_pRec;
}

int AskInflateRate(GULDocument* document, TWindow* parent, double* rate, double low, double high) {
  // The inflate dialog's own fields resolve through the document while it runs.
  ULGridRecord fields(document, "SHDBDLG");
  DDoubleDlg dlg(parent, document, rate, low, high, parent ? parent->GetModule() : nullptr);
  return dlg.Execute();
}

ULRateBox::ULRateBox() = default;

ULRateBox::~ULRateBox() {
  // The box keeps its window between asks, so a window may still exist here and is destroyed
  // before the object that owns it.
  if (m_pBox && m_pBox->HWindow) m_pBox->Destroy(IDCANCEL);
  m_pBox.reset();
}

HWND ULRateBox::GetWindow() const { return m_pBox ? m_pBox->HWindow : nullptr; }

int ULRateBox::Ask(GULDocument* document, TWindow* parent, double* rate, double low, double high) {
  const HWND owner = parent ? parent->HWindow : nullptr;
  // A box of another document or grid, or one whose grid window was made again, is made anew.
  if (!m_pBox || document != m_pDocument || parent != m_pParent || (m_pBox->HWindow && owner != m_hOwner)) {
    if (m_pBox && m_pBox->HWindow) m_pBox->Destroy(IDCANCEL);
    m_pBox.reset();
    // The record is made without a document and registered only around Execute below, so its
    // fields do not shadow the document's between asks.
    m_pFields = std::make_unique<DRec>(LoadSymTable("SHDBDLG"), nullptr, 0);
    m_pBox = std::make_unique<DDoubleDlg>(parent, document, rate, low, high, parent ? parent->GetModule() : nullptr);
    // Keeping the window lets later asks reuse the box; they only give it a new rate pointer and
    // new limits.
    m_pBox->SetKeepWindow(true);
    m_pDocument = document;
    m_pParent = parent;
  } else {
    m_pBox->SetValue(rate, low, high);
  }
  // The owner's window handle is kept so that the next ask can tell whether the parent's window
  // has been made again.
  m_hOwner = owner;
  // The box's fields resolve through the document while it asks.
  if (document) document->RegisterDataManager(m_pFields.get());
  const int answer = m_pBox->Execute();
  if (document) document->UnRegisterDataManager(m_pFields.get());
  // The box answers for this ask only: the rate it points at is the caller's.
  m_pBox->SetValue(nullptr, low, high);
  return answer;
}

namespace ulgrid {

// Drawing is switched off here and stays off, so the caller must turn it on again once the rows
// are in place. The fields and widths arrays need at least as many entries as there are columns.
void LayOut(DRecGrid& grid, const GridLayout& layout) {
  grid.SetRedraw(false);
  grid.SetNumColumns(layout.columns);
  grid.Repaint();
  grid.SetNumRows(layout.visibleRows);
  for (int c = 0; c < layout.columns; ++c) {
    grid.SetColumnWidth(c, layout.widths[c]);
    grid.Repaint();
  }
  grid.SetRowHeight(layout.rowHeight);
  for (int c = 0; c < layout.columns; ++c)
    if (layout.fields[c]) grid.SetColumnId(c, layout.fields[c]);
}

// Returns null for every id not listed, which tells the caller to try its other ways of making the
// control.
TWindow* MakeGridControl(DDialogContext& context, std::initializer_list<int> grids) {
  if (!context.Valid()) return nullptr;
  for (int id : grids)
    if (context.GetId() == id) return new DRecGrid(context);
  return nullptr;
}

bool SaveRows(DRecSet& rows, DBlobClipBuffer& image) {
  image.Clear();
  return rows.PutAllInClipBuffer(image);
}

bool RestoreRows(DRecSet& rows, DBlobClipBuffer& image) {
  // The image is reset and not cleared, because its contents are about to be read.
  image.Reset();
  return rows.GetAllFromClipBuffer(image);
}

void AddScrollBar(DRecGrid* grid, DRecSet* rows) {
  if (!grid) return;
  grid->UseVScrollBar();
  if (rows) {
    // Rewinding loses the caller's current row.
    rows->Rewind();
    grid->SetDataSource(*rows);
  }
  grid->Repaint();
}

bool GotoPosition(DRecSet& rows, int position) {
  if (position < 0) return false;
  // The rows before it are passed without being read; only the one reached is loaded.
  rows.Rewind();
  // Positions count from 0 and Rewind stands before the first row, so position 2 takes three
  // skips. Running out of rows returns false, and the cursor is then no longer where the caller
  // had it.
  for (int i = 0; i <= position; ++i)
    if (!rows.SkipStored()) return false;
  return rows.GetState() != DRecSet::StateNew || rows.Goto(rows.GetIndex());
}

// Makes the set hold exactly count rows labelled from first upwards, keeping the amounts already
// there. With count 5 and first 2, three stored rows become 2, 3 and 4, and rows 5 and 6 are
// appended. Seven stored rows would lose the last two.
void FitRows(DRecSet& rows, int count, int first, int amountField) {
  if (count < 0) count = 0;
  int n = 0;
  rows.Rewind();
  while (rows.Skip(1)) {
    if (n < count) {
      rows.PokeInt(ulsym::Year, first + n);
      rows.Flush();
    }
    ++n;
  }
  for (; n < count; ++n) {
    rows.Append();
    rows.PokeInt(ulsym::Year, first + n);
    // Only appended rows get a zero amount; an amountField of 0 skips even that.
    if (amountField) rows.PokeDouble(amountField, 0.0);
    rows.Flush();
  }
  // Position count is the first row too many. The loop also ends when Delete fails, so a row that
  // cannot be removed does not hang it.
  if (rows.GetRecordCount() > count && GotoPosition(rows, count))
    while (rows.GetRecordCount() > count && rows.Delete()) {
    }
  rows.Rewind();
}

// The result holds positions from 0 in rising order, as GotoPosition expects and FirstRun relies
// on.
std::vector<int> SelectedRows(DRecGrid& grid, DRecSet& rows) {
  std::vector<int> selected;
  if (!grid.AnyRowSelected()) return selected;
  const int count = static_cast<int>(rows.GetRecordCount());
  for (int i = 0; i < count; ++i)
    if (grid.IsRecordRowSelected(i)) selected.push_back(i);
  return selected;
}

// Keeps the leading positions that follow each other without a gap: 2, 3, 4, 7, 8 gives 2, 3, 4.
std::vector<int> FirstRun(const std::vector<int>& selected) {
  std::vector<int> run;
  for (int p : selected) {
    if (!run.empty() && p != run.back() + 1) break;
    run.push_back(p);
  }
  return run;
}

void Interpolate(DRecSet& rows, const std::vector<int>& run, std::initializer_list<int> fields) {
  // A run of one row has no step: nothing changes.
  if (run.size() < 2) return;
  std::vector<double> start, end;
  // The end values are read first so that the cursor finishes on the first row of the run, from
  // where Skip(1) steps through the others. This also means the run must have no gaps.
  if (!GotoPosition(rows, run.back())) return;
  for (int f : fields) end.push_back(rows.PeekDouble(f));
  if (!GotoPosition(rows, run.front())) return;
  for (int f : fields) start.push_back(rows.PeekDouble(f));
  const double steps = static_cast<double>(run.size() - 1);
  for (size_t j = 1; j < run.size(); ++j) {
    if (!rows.Skip(1)) break;
    size_t k = 0;
    for (int f : fields) {
      // From 100 to 200 over five rows there are four steps, giving 125, 150 and 175. The last row
      // gets its own value back unchanged instead of a computed one, so rounding cannot alter it.
      const double v = j + 1 == run.size() ? end[k] : start[k] + (end[k] - start[k]) * static_cast<double>(j) / steps;
      rows.PokeDouble(f, v);
      ++k;
    }
    rows.Flush();
  }
}

}  // namespace ulgrid

// ---- GULGridDlg ----

GULGridDlg::GULGridDlg(GULDocument* document, TWindow* parent, const char* resourceName, TModule* module)
    : DGridDlg(document, parent, resourceName, &m_Validator, module), m_Validator(document) {
  // This is a starting type; the derived constructors set their own afterwards.
  m_Validator.SetGridType(GULGridValidator::kAddDeposit);
  // Every grid opens showing durations.
  PokeInt(ulsym::DisplayMode, 1);
}

GULGridDlg::~GULGridDlg() = default;

void GULGridDlg::SetupWindow() {
  DGridDlg::SetupWindow();
  ulgrid::AddScrollBar(m_pGrid, m_pRowSet);
}

// The result is null when the document is missing or is not a GULDocument, so callers must test
// it.
GULDocument* GULGridDlg::GetULDocument() const { return dynamic_cast<GULDocument*>(GetDocument()); }

TWindow* GULGridDlg::MakeControl(DDialogContext& context) {
  if (TWindow* grid = ulgrid::MakeGridControl(
          context, {ulsym::SumInsuredAdjustments_4482, ulsym::SelectedPremiums, ulsym::AdditionalDeposits_4479, ulsym::AnnualIncomes, ulsym::MultipleCoverageSumInsuredAdjustments}))
    return grid;
  return DGridDlg::MakeControl(context);
}

void GULGridDlg::SetupControl(DDialogContext& context) { DGridDlg::SetupControl(context); }

void GULGridDlg::ControlChange(DDialogContext& context) { DDialog::ControlChange(context); }

// The derived class supplies the row count through GetGridRowCount. The rows are labelled by
// duration from firstLabel, which fits the mode set in the constructor, so firstLabel should equal
// the b that the same grid passes to ControlChangeGrid.
void GULGridDlg::SetupGrid(const ulgrid::GridLayout& layout, int firstLabel) {
  if (!m_pGrid) return;
  m_pRowSet = m_pGrid->GetDataSource();
  ulgrid::LayOut(*m_pGrid, layout);
  if (m_pRowSet) {
    ulgrid::FitRows(*m_pRowSet, GetGridRowCount(), firstLabel, ulsym::Amount);
  }
  m_pGrid->SetRedraw(true);
}

// Mode 0 gives calendar years, 1 durations and 2 ages; i is the row's position. The year and age
// passed in are one too low, so a of 1 starts at the effective date: for 2020, 2019 + 0 + 1 is
// 2020, while a of 2 starts at 2021. Any other mode returns false and the row keeps its label.
bool GULGridDlg::LabelFor(int mode, int i, int a, int b, int year, int age, int& label) const {
  switch (mode) {
    case 0: label = year + i + a; return true;
    case 1: label = b + i; return true;
    case 2: label = age + i + a; return true;
    default: return false;
  }
}

void GULGridDlg::Relabel(DRecSet& rows, int n, int a, int b) {
  GULDocument* doc = GetULDocument();
  const long effective = static_cast<LONG>(PeekJulian(ulsym::EffectiveDate));
  const int year = GetYearFromJulian(effective) - 1;
  // Only a single life has one insured's age to count from. Otherwise the base is 0 and the age
  // labels simply start at a.
  const int age = SingleLife(doc) ? CalcAgeNearestBirthday(doc->GetJulianFieldFromBase(ulsym::BirthDate), effective) - 1 : 0;
  const int mode = PeekInt(ulsym::DisplayMode);
  if (n < 0) n = 0;
  int i = 0, label = 0;
  rows.Rewind();
  while (rows.Skip(1)) {
    if (LabelFor(mode, i, a, b, year, age, label)) rows.PokeInt(ulsym::Year, label);
    rows.Flush();
    ++i;
  }
  for (; i < n; ++i) {
    // Unlike FitRows, an appended row gets a label here but no amount.
    rows.Append();
    if (LabelFor(mode, i, a, b, year, age, label)) rows.PokeInt(ulsym::Year, label);
    rows.Flush();
  }
  // Rows beyond n were relabelled with the rest above and are removed here, which matters when the
  // number of years has shrunk.
  if (rows.GetRecordCount() > n && ulgrid::GotoPosition(rows, n))
    while (rows.GetRecordCount() > n && rows.Delete()) {
    }
  rows.Rewind();
}

void GULGridDlg::ControlChangeGrid(int a, int b) {
  if (!m_pGrid) return;
  m_pGrid->SetRedraw(false);
  const int n = GetGridRowCount();
  m_pRowSet = m_pGrid->GetDataSource();
  if (m_pRowSet) {
    Relabel(*m_pRowSet, n, a, b);
    // The set was rewound and may have gained or lost rows, so it is bound to the grid again
    // before drawing resumes.
    m_pGrid->SetDataSource(*m_pRowSet);
  }
  m_pGrid->SetRedraw(true);
}

void GULGridDlg::AfterButton(long remembered, bool transfer) {
  // The buttons walk the rows, so the row that was current before the click is restored first;
  // otherwise the transfer would show the last row touched.
  if (m_pRowSet && remembered >= 0 && m_pRowSet->RecordExists(remembered)) m_pRowSet->Goto(remembered);
  if (transfer) TransferAllToControls();
  if (m_pGrid) m_pGrid->Repaint();
}

bool GULGridDlg::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  // The ids are tested as one range, so the ids of all the buttons handled below must lie between
  // Clear and Interpolate.
  if (id < ulsym::Clear || id > ulsym::Interpolate) return false;
  if (!m_pGrid || !m_pRowSet) return true;
  DRecSet& rows = *m_pRowSet;
  const long remembered = rows.GetIndex();
  const std::vector<int> selected = ulgrid::SelectedRows(*m_pGrid, rows);
  // With nothing selected the click still counts as handled, and no row changes.
  if (selected.empty()) return true;
  switch (id) {
    case ulsym::Clear:
      for (int p : selected) {
        if (!ulgrid::GotoPosition(rows, p)) break;
        rows.PokeDouble(ulsym::Amount, 0.0);
        // Both type fields are written because one grid shows PremiumType and others show Type.
        rows.PokeInt(ulsym::PremiumType, 0);
        rows.PokeInt(ulsym::Type, 0);
        rows.Flush();
      }
      break;
    case ulsym::Fill: {
      if (!ulgrid::GotoPosition(rows, selected.front())) break;
      // The first selected row is the source and is left as it is; its amount and both types are
      // copied to the other selected rows, which need not be adjacent.
      const double amount = rows.PeekDouble(ulsym::Amount);
      const int premiumType = static_cast<int>(rows.PeekDouble(ulsym::PremiumType));
      const int type = static_cast<int>(rows.PeekDouble(ulsym::Type));
      for (size_t k = 1; k < selected.size(); ++k) {
        if (!ulgrid::GotoPosition(rows, selected[k])) break;
        rows.PokeDouble(ulsym::Amount, amount);
        rows.PokeInt(ulsym::PremiumType, premiumType);
        rows.PokeInt(ulsym::Type, type);
        rows.Flush();
      }
      break;
    }
    case ulsym::Inflate: {
      double rate = 0;
      // Cancelling leaves the rows untouched but still goes through AfterButton below.
      if (m_RateBox.Ask(GetULDocument(), this, &rate, 0, kMaxAge) == IDCANCEL) break;
      const double factor = 1 + rate;
      if (!ulgrid::GotoPosition(rows, selected.front())) break;
      double v = rows.PeekDouble(ulsym::Amount);
      for (size_t k = 1; k < selected.size(); ++k) {
        if (!ulgrid::GotoPosition(rows, selected[k])) break;
        // The rate compounds once per selected row, not per year: 1000 at 0.02 gives 1020 and then
        // 1040.40, even if the third selected row lies several years further on.
        v *= factor;
        rows.PokeDouble(ulsym::Amount, v);
        rows.Flush();
      }
      break;
    }
    case ulsym::Interpolate:
      // Only the first unbroken run of the selection is interpolated; rows selected after a gap
      // are ignored.
      ulgrid::Interpolate(rows, ulgrid::FirstRun(selected), {ulsym::Amount});
      AfterButton(remembered, false);
      return true;
  }
  AfterButton(remembered, true);
  return true;
}

void GULGridDlg::SaveAllData() {
  // The whole row set is copied into one image, so each save replaces the one before, and
  // RestoreAllData goes back to the latest.
  if (m_pRowSet) ulgrid::SaveRows(*m_pRowSet, m_SavedRows);
}

void GULGridDlg::RestoreAllData() {
  if (m_pRowSet) ulgrid::RestoreRows(*m_pRowSet, m_SavedRows);
}

// ---- the four amount grids ----

namespace {

// The layouts below share these widths, so a change here alters every grid that uses them.
constexpr int kWidths3[] = {60, 94, 110};
constexpr int kFieldsType[] = {ulsym::Year, ulsym::Type, ulsym::Amount};
constexpr int kFieldsPremium[] = {ulsym::Year, ulsym::PremiumType, ulsym::Amount};
constexpr ulgrid::GridLayout kTypeLayout{3, kFieldsType, kWidths3, 12, 25};
constexpr ulgrid::GridLayout kPremiumLayout{3, kFieldsPremium, kWidths3, 12, 25};

// The rows of the grid of the coverage years after the first: up to 4945 - 1, within the maximum age.
int SumInsuredRows(GULDocument* doc) {
  if (!doc) return 0;
  // With 4945 at 20 and a higher age limit there are 19 rows, labelled 2 to 20. The age limit
  // takes the rated-up age for a single life and the joint equal age otherwise, and a negative
  // result becomes an empty grid.
  const int n = doc->PeekInt(ulsym::Percentage4945) - 1;
  const int limit = SingleLife(doc) ? kMaxAge - doc->GetRatedUpAgeBaseInsured() - 1 : kMaxAge - doc->GetJointEqualAge() - 2;
  return std::max(0, std::min(n, limit));
}

}  // namespace

GSumInsuredGrid::GSumInsuredGrid(GULDocument* document, TWindow* parent, TModule* module)
    : GULGridDlg(document, parent, "UL_Grid_SumIns", module) {
  m_Validator.SetGridType(GULGridValidator::kSumInsured);
}

void GSumInsuredGrid::SetupControl(DDialogContext& context) {
  GULGridDlg::SetupControl(context);
  // Labels start at 2 because the first coverage year has no row; the 2, 2 passed to
  // ControlChangeGrid keeps all three display modes in step with that.
  if (context.GetId() == ulsym::SumInsuredAdjustments_4482) SetupGrid(kTypeLayout, 2);
  if (context.GetId() == ulsym::Amount) context.SetPattern(0x80009);
}

bool GSumInsuredGrid::IsTypecodeValid(DDialogContext& context, int code) {
  // The sum insured is never solved for year by year.
  return !(context.GetId() == ulsym::Type && code == 1);
}

void GSumInsuredGrid::ControlChange(DDialogContext& context) {
  // The rows are relabelled before DDialog handles the change, and GULGridDlg's own version is
  // passed over.
  if (IsDisplayButton(context.GetId())) ControlChangeGrid(2, 2);
  DDialog::ControlChange(context);
}

int GSumInsuredGrid::GetGridRowCount() { return SumInsuredRows(GetULDocument()); }

GSelecPremGrid::GSelecPremGrid(GULDocument* document, TWindow* parent, TModule* module)
    : GULGridDlg(document, parent, "UL_Grid_SelecPrem", module) {
  m_Validator.SetGridType(GULGridValidator::kSelectedPremium);
}

void GSelecPremGrid::SetupControl(DDialogContext& context) {
  GULGridDlg::SetupControl(context);
  // This grid uses the layout with PremiumType in the middle column and starts at year 1.
  if (context.GetId() == ulsym::SelectedPremiums) SetupGrid(kPremiumLayout, 1);
  if (context.GetId() == ulsym::Amount) context.SetPattern(0x80003);
}

void GSelecPremGrid::ControlChange(DDialogContext& context) {
  if (IsDisplayButton(context.GetId())) ControlChangeGrid(1, 1);
  DDialog::ControlChange(context);
}

int GSelecPremGrid::GetGridRowCount() { return std::max(0, PeekInt(ulsym::MaximumDuration)); }

GAddDepGrid::GAddDepGrid(GULDocument* document, TWindow* parent, TModule* module)
    : GULGridDlg(document, parent, "UL_Grid_AddDep", module) {
  m_Validator.SetGridType(GULGridValidator::kAddDeposit);
}

void GAddDepGrid::SetupControl(DDialogContext& context) {
  GULGridDlg::SetupControl(context);
  if (context.GetId() == ulsym::AdditionalDeposits_4479) SetupGrid(kTypeLayout, 1);
  if (context.GetId() == ulsym::Amount) context.SetPattern(0xa0003);
}

void GAddDepGrid::ControlChange(DDialogContext& context) {
  if (IsDisplayButton(context.GetId())) ControlChangeGrid(1, 1);
  DDialog::ControlChange(context);
}

// A negative duration gives an empty grid.
int GAddDepGrid::GetGridRowCount() { return std::max(0, PeekInt(ulsym::MaximumDuration)); }

GAnnIncomeGrid::GAnnIncomeGrid(GULDocument* document, TWindow* parent, TModule* module)
    : GULGridDlg(document, parent, "UL_Grid_AnnInc", module) {
  m_Validator.SetGridType(GULGridValidator::kAnnualIncome);
}

void GAnnIncomeGrid::SetupControl(DDialogContext& context) {
  GULGridDlg::SetupControl(context);
  if (context.GetId() == ulsym::AnnualIncomes) SetupGrid(kTypeLayout, 1);
  if (context.GetId() == ulsym::Amount) context.SetPattern(0xa0003);
}

void GAnnIncomeGrid::ControlChange(DDialogContext& context) {
  if (IsDisplayButton(context.GetId())) {
    // Durations start at 1 while calendar years and ages start one later: for an effective date in
    // 2020 the first row reads 1 or 2021.
    ControlChangeGrid(2, 1);
    // Relabelling leaves the rows rewound, so the scroll bar is moved to the top to match.
    if (m_pGrid) m_pGrid->MoveScrollBarTo(0);
  }
  DDialog::ControlChange(context);
}

int GAnnIncomeGrid::GetGridRowCount() {
  GULDocument* doc = GetULDocument();
  if (!doc) return 0;
  // One row for each year from the insured's age to the maximum age, using the rated-up age for a
  // single life and the joint equal age otherwise.
  return std::max(0, kMaxAge - (SingleLife(doc) ? doc->GetRatedUpAgeBaseInsured() : doc->GetJointEqualAge()));
}

// ---- GMultiSumInsuredGrid ----

GMultiSumInsuredGrid::GMultiSumInsuredGrid(GULDocument* document, TWindow* parent, TModule* module, DRec* insured,
                                           DMemRecSet* rows)
    : GULGridDlg(document, parent, "UL_Grid_MultiCvgSumIns", module),
      m_pInsured(insured),
      m_pOpenerRows(rows),
      m_iRowCount(0),
      m_Copy(LoadSymTable("ULLIST"), nullptr) {
  m_Validator.SetGridType(GULGridValidator::kAddDeposit);
  // The count is taken once here and reused for fitting and relabelling, so a birth date or
  // effective date changed while the grid is open does not alter the number of rows.
  m_iRowCount = RowCount();
}

int GMultiSumInsuredGrid::RowCount() const {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pInsured) return 0;
  // The age comes from the insured record handed in by the opener, not from the document's base
  // insured, so each insured gets a grid of its own length.
  const int age = CalcAgeNearestBirthday(static_cast<LONG>(m_pInsured->PeekJulian(ulsym::BirthDate)),
                                         static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)));
  return std::max(0, kMaxAge - age - 1);
}

int GMultiSumInsuredGrid::GetGridRowCount() { return RowCount(); }

void GMultiSumInsuredGrid::SetupControl(DDialogContext& context) {
  GULGridDlg::SetupControl(context);
  if (context.GetId() == ulsym::Amount) context.SetPattern(0x80009);
  if (context.GetId() != ulsym::MultipleCoverageSumInsuredAdjustments || !m_pGrid) return;
  DRecSet* rows = m_pGrid->GetDataSource();
  // When the grid has no row set of its own, the dialog's copy takes its place, and m_pRowSet then
  // carries it to the other methods.
  if (!rows) rows = &m_Copy;
  if (m_pOpenerRows) {
    DBlobClipBuffer image(1, 1);
    // The opener's rows are brought in through an image, and this happens before the fit below, so
    // amounts already entered are kept and only missing years are added.
    if (ulgrid::SaveRows(*m_pOpenerRows, image)) ulgrid::RestoreRows(*rows, image);
    if (m_pOpenerRows->GetRecordCount() > 0) rows->Flush();
  }
  m_pRowSet = rows;
  static constexpr int fields[] = {ulsym::Year, ulsym::Amount};
  static constexpr int widths[] = {60, 110};
  ulgrid::LayOut(*m_pGrid, {2, fields, widths, 12, 25});
  FitGridRows(*rows, m_iRowCount);
  m_pGrid->SetRedraw(true);
}

void GMultiSumInsuredGrid::FitGridRows(DRecSet& rows, int count) { ulgrid::FitRows(rows, count, 2, ulsym::Amount); }

void GMultiSumInsuredGrid::RelabelGridRows() {
  if (!m_pGrid || !m_pRowSet) return;
  m_pGrid->SetRedraw(false);
  // The stored count is used here where ControlChangeGrid would ask GetGridRowCount again; the
  // offsets 2, 2 match the first label given by FitGridRows.
  Relabel(*m_pRowSet, m_iRowCount, 2, 2);
  m_pGrid->SetDataSource(*m_pRowSet);
  m_pGrid->SetRedraw(true);
}

void GMultiSumInsuredGrid::ControlChange(DDialogContext& context) {
  if (IsDisplayButton(context.GetId())) RelabelGridRows();
  DDialog::ControlChange(context);
}

bool GMultiSumInsuredGrid::BnClicked(DDialogContext& context) {
  // The base class does the work on the rows, but its answer is dropped and false is returned for
  // every button.
  GULGridDlg::BnClicked(context);
  return false;
}

void GMultiSumInsuredGrid::CopyRowsBack() {
  if (!m_pRowSet || !m_pOpenerRows) return;
  DBlobClipBuffer image(1, 1);
  // Edits reach the opener's rows through this call, which restores them from an image of the
  // grid's rows. If taking the image fails, the opener's rows stay as they were.
  if (ulgrid::SaveRows(*m_pRowSet, image)) ulgrid::RestoreRows(*m_pOpenerRows, image);
}
