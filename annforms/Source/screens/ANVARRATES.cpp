// The Velora Annuity returns grid: allocations and their totals, the fund table read from the reference year,
// the rows refreshed by what changed, their bands, the average typed and the rows rescaled to it, OK's checks,
// Cancel's restore and the automatic mode.
#include "GANVariableRates.h"

#include <algorithm>
#include <cmath>

#include "ANDOCUM.h"
#include "CANData.h"
#include "DEdits.h"
#include "DRecGrid.h"
#include "Dates.h"
#include "DRecSet.h"
#include "GANRuleFcts.h"
#include "ansym.h"

namespace {

// These four arrays run in parallel: position k is the same fund in each of them, and IndexOf
// turns a control id into that position. AllocCdnEquity at position 2, for instance, goes with
// FundCode3, FundReturn3 and InLabel3, so reordering one array means reordering all.
constexpr int kAllocations[GANReturns::kFunds] = {ansym::AllocMoneyMarket, ansym::AllocCdnBond, ansym::AllocCdnEquity,
                                                  ansym::AllocUsEquity, ansym::AllocGlobalEquity};
constexpr int kCodes[GANReturns::kFunds] = {ansym::FundCode1, ansym::FundCode2, ansym::FundCode3, ansym::FundCode4,
                                            ansym::FundCode5};
constexpr int kFundColumns[GANReturns::kFunds] = {ansym::FundReturn1, ansym::FundReturn2, ansym::FundReturn3,
                                                  ansym::FundReturn4, ansym::FundReturn5};
constexpr int kInLabels[GANReturns::kFunds] = {ansym::InLabel1, ansym::InLabel2, ansym::InLabel3, ansym::InLabel4,
                                               ansym::InLabel5};
enum : int { txtCannotExceed = 14047, txtRateBetween = 14031, txtValueBetween = 14046, txtTotal = 14041, txtError = 14058 };
// The limit on typed rates, as a fraction: 0 to 0.2 for the ultimate rate, -0.2 to 0.2 for the
// average and for a value used to fill rows. The messages quote it separately as 20.0 percent, so
// both have to be changed together.
constexpr double kBand = 0.2;
// Column 0 is the year, 1 the return and 3 to 7 the funds. Column 2 is given a width but no field
// id.
constexpr int kColumnWidths[8] = {30, 48, 12, 45, 45, 45, 45, 45};

double R(int decimals, double x) { return GANReturns::RoundDecimals(decimals, x); }

// Returns -1 for an id outside the array; callers use that to tell which group of controls an id
// belongs to.
int IndexOf(const int (&ids)[GANReturns::kFunds], int id) {
  for (int k = 0; k < GANReturns::kFunds; ++k)
    if (ids[k] == id) return k;
  return -1;
}

// The geometric average of 1 + r over n factors, rounded to 4 decimals.
double Geometric(double product, int n) { return R(4, std::pow(product, 1.0 / n) - 1.0); }

}  // namespace

// The bands are static, so they are shared by all instances and outlive the dialog.
// s_bBoundsNeverSet makes the first RefreshGrid of the process fill them from the rows.
std::array<double, GANVariableRatesDialog::kRows> GANVariableRatesDialog::s_Upper{};
std::array<double, GANVariableRatesDialog::kRows> GANVariableRatesDialog::s_Lower{};
bool GANVariableRatesDialog::s_bBoundsNeverSet = true;
// These three matter only during the second pass ControlChange makes for a typed average: the
// flag, the average the first pass gave, and the mix average set aside meanwhile.
bool GANVariableRatesDialog::s_bCorrecting = false;
double GANVariableRatesDialog::s_dCorrectionTarget = 0.0;
double GANVariableRatesDialog::s_dSavedMixAverage = 0.0;

DEFINE_RESPONSE_TABLE1(GANVariableRatesDialog, DGridDlg)
  EV_COMMAND(IDCANCEL, CmCancelGrid),
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GANVariableRatesDialog::GANVariableRatesDialog(GANDocument* document, TWindow* parent, TModule* module)
    : DGridDlg(document, parent, "ANN_VariableRatesDialog", &m_OwnValidator, module),
      m_pANDocument(document),
      m_SavedRows(1, 1) {
  // The product's historic returns; rows the grid cannot hold are refused here, before anything is built.
  if (auto* data = document ? static_cast<NAN::CANData*>(document->GetData()) : nullptr) {
    // A failure is kept as text instead of leaving the constructor, and Run reports it. The rates
    // are loaded only when the check returns an empty text.
    try {
      const GANReturns::Table& rates = data->GetFundRates();
      m_sLoadFailure = GANReturns::CheckFundRates(rates);
      if (m_sLoadFailure.empty()) m_Returns.LoadFundRates(rates);
    } catch (const char* failure) {
      m_sLoadFailure = failure;
    }
  } else {
    m_sLoadFailure = "the proposal has no product data";
  }
  m_dDefaultUltimate = 0.045;
  if (GANRec* rec = document ? document->GetAN() : nullptr) m_pRows = rec->GetVariableRates();
  // Defaults are set only for a grid that was never initialised. SaveEntryState comes last so that
  // the state Cancel returns to includes these defaults and not the blank fields before them.
  if (PeekInt(ansym::GridInitialised) == 0) SetDefaultFunds();
  UpdateAllocationTotals();
  SaveEntryState();
}

GANVariableRatesDialog::~GANVariableRatesDialog() = default;

// With a load failure no grid is opened: the user sees the reason and the caller gets the same
// result as for Cancel.
int GANVariableRatesDialog::Run() {
  if (!m_sLoadFailure.empty()) {
    Tell(m_sLoadFailure);
    return IDCANCEL;
  }
  return ExecuteGrid();
}

// ---- Messages

std::string GANVariableRatesDialog::Text(int id) const { return GANRuleFcts(m_pANDocument).MessageText(id); }

std::string GANVariableRatesDialog::Text(int id, double a, double b) const {
  return GANRuleFcts(m_pANDocument).Format(id, {a, b});
}

void GANVariableRatesDialog::Tell(const std::string& text) {
  // The message text for the caption may come back empty, in which case the plain word is used.
  const std::string caption = Text(txtError);
  MessageBoxExA(nullptr, text.c_str(), caption.empty() ? "Error" : caption.c_str(), MB_OK, 0);
}

// ---- Values

GANReturns::Allocations GANVariableRatesDialog::Allocations() const {
  GANReturns::Allocations a{};
  for (int k = 0; k < kFunds; ++k) a[static_cast<size_t>(k)] = PeekDouble(kAllocations[k]);
  return a;
}

std::array<int, GANVariableRatesDialog::kFunds> GANVariableRatesDialog::Codes() const {
  std::array<int, kFunds> codes{};
  for (int k = 0; k < kFunds; ++k) codes[static_cast<size_t>(k)] = PeekInt(kCodes[k]);
  return codes;
}

double GANVariableRatesDialog::Variable() const { return m_pRows->PeekDouble(ansym::ZiruruvitedReturnYear); }

// Writes to whichever row is current, so the set must already stand on the right one.
void GANVariableRatesDialog::SetRow(double value) {
  m_pRows->PokeDouble(ansym::ZiruruvitedReturnYear, value);
  m_pRows->Flush();
}

// Rewind leaves the set before its first row, so the first Step lands on row 0. Loops therefore
// test y before calling Step, which keeps y equal to the current row and avoids moving one row too
// far.
bool GANVariableRatesDialog::Step() { return m_pRows->Skip(1); }

double GANVariableRatesDialog::RowsAverage(int n, double ultimate) {
  if (n <= 0) return R(4, ultimate);
  double product = 1.0;
  m_pRows->Rewind();
  for (int y = 0; y < n && Step(); ++y) product *= 1.0 + Variable();
  return Geometric(product, n);
}

void GANVariableRatesDialog::SetBand(int y, double s) {
  // A row outside the grid is ignored, which protects the fixed-size static arrays.
  if (y < 0 || y >= kRows) return;
  GANReturns::Band(s, s_Upper[static_cast<size_t>(y)], s_Lower[static_cast<size_t>(y)]);
}

// ---- Set-up

void GANVariableRatesDialog::SetDefaultFunds() {
  // Fund codes run from 1 while positions run from 0, the same rule IsTypecodeValid enforces.
  for (int k = 0; k < kFunds; ++k) PokeInt(kCodes[k], k + 1);
  PokeInt(ansym::ReferenceYear, 1);
  PokeInt(ansym::UltimateRateBox, 0);
  // An after-year equal to the row count leaves no row for the ultimate rate, so the whole column
  // follows the fund mix until the user lowers it. The accepted value is kept in step, since an
  // invalid entry is put back to it.
  PokeInt(ansym::AfterYear, kRows);
  m_iAcceptedAfterYear = kRows;
  PokeDouble(ansym::UltimateRate, m_dDefaultUltimate);
}

// Must run again whenever a fund code or the reference year changes, and before RefreshGrid, which
// reads the table through m_Returns.
void GANVariableRatesDialog::BuildFundTable() { m_Returns.BuildFundTable(PeekInt(ansym::ReferenceYear), Codes()); }

TWindow* GANVariableRatesDialog::MakeControl(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ansym::VariableRateRows || id == ansym::YearOfTheVariableRate || id == ansym::ZiruruvitedReturnYear)
    context.SetStyle(context.GetStyle() | 1);
  if (id == ansym::VariableRateRows && context.Valid()) return new DRecGrid(context);
  return DGridDlg::MakeControl(context);
}

void GANVariableRatesDialog::SetupControl(DDialogContext& context) {
  DGridDlg::SetupControl(context);
  const int id = context.GetId();
  if (id == ansym::VariableRateRows && m_pGrid) {
    // From here on the rows are those of the grid's own data source, so later writes go to the set
    // the grid displays.
    if (DRecSet* source = m_pGrid->GetDataSource()) m_pRows = source;
    m_pGrid->SetRedraw(false);
    m_pGrid->SetNumColumns(8);
    m_pGrid->Repaint();
    m_pGrid->SetNumRows(16);
    for (int c = 0; c < 8; ++c) m_pGrid->SetColumnWidth(c, kColumnWidths[c]);
    m_pGrid->Repaint();
    m_pGrid->SetRowHeight(18);
    m_pGrid->SetColumnId(0, ansym::YearOfTheVariableRate);
    m_pGrid->SetColumnId(1, ansym::ZiruruvitedReturnYear);
    for (int k = 0; k < kFunds; ++k) m_pGrid->SetColumnId(k + 3, kFundColumns[k]);
    m_pGrid->SetRedraw(true);
    m_pGrid->Repaint();
  }
  // The rows must exist before they can be refreshed. The refresh is for a grid not yet
  // initialised and sets that flag itself; on later openings the stored returns, including typed
  // ones, are kept.
  if (id == ansym::VariableRateRows) {
    BuildGrid();
    if (PeekInt(ansym::GridInitialised) == 0) RefreshGrid(id);
  }
  switch (id) {
    case ansym::YearOfTheVariableRate: case ansym::AllocMoneyMarket: case ansym::AllocCdnBond: case ansym::AllocCdnEquity:
    case ansym::AfterYear: case ansym::AllocUsEquity: case ansym::AllocGlobalEquity:
      context.SetPattern(0x30000);
      break;
    case ansym::UltimateRate: case ansym::AllocatedTotal: case ansym::LeftToAllocate:
      context.SetPattern(0x40002);
      break;
    case ansym::ZiruruvitedReturnYear: case ansym::AverageReturn: case ansym::FundReturn1: case ansym::FundReturn2:
    case ansym::FundReturn3: case ansym::FundReturn4: case ansym::FundReturn5:
      if (auto* edit = dynamic_cast<DNumEdit*>(context.GetControlObject())) edit->SetPatternDirect(3, 2, 0, 1);
      break;
    default: break;
  }
}

void GANVariableRatesDialog::SetupWindow() {
  DGridDlg::SetupWindow();
  if (m_pGrid && m_pRows) {
    m_pGrid->UseVScrollBar();
    m_pRows->Rewind();
    m_pGrid->SetDataSource(*m_pRows);
    m_pGrid->Repaint();
  }
  // Automatic mode runs the same OK checks a user would, with the window hidden. CmOk sets
  // m_bClosed only when it accepts, so the flag tells acceptance from refusal; a refusal is then
  // closed through Cancel, with its reason left in m_sAutoFailure.
  if (!m_bAutoAccept) return;
  if (HWindow) ::ShowWindow(HWindow, SW_HIDE);
  CmOk();
  if (m_bClosed) return;
  // A refused automatic OK must not leave a hidden modal window behind.
  m_sAutoFailure = m_sAutoFailure.empty() ? "the returns grid's defaults were refused" : m_sAutoFailure;
  CmCancelGrid();
}

void GANVariableRatesDialog::BuildGrid() {
  BuildFundTable();
  if (!m_pRows) return;
  if (m_pGrid) m_pGrid->SetRedraw(false);
  // Years are numbered from the premium date's year: a premium in 2020 labels the rows 2020, 2021
  // and so on. Existing rows get new years each time, so they follow a changed premium date.
  const long first = GetYearFromJulian(static_cast<LONG>(PeekJulian(ansym::PremiumDate)));
  int count = 0;
  m_pRows->Rewind();
  while (Step()) {
    m_pRows->PokeInt(ansym::YearOfTheVariableRate, static_cast<int>(first) + count);
    m_pRows->Flush();
    ++count;
  }
  const int existing = count;
  // Tops the set up to 100 rows. With 40 stored, rows 40 to 99 are appended, and only these
  // receive fund returns here. The table holds percentages and the rows fractions, so 5.25 is
  // stored as 0.0525.
  for (; count < kRows; ++count) {
    m_pRows->Append();
    m_pRows->PokeInt(ansym::YearOfTheVariableRate, static_cast<int>(first) + count);
    for (int k = 0; k < kFunds; ++k) m_pRows->PokeDouble(kFundColumns[k], m_Returns.Working(k, count) / 100.0);
    m_pRows->Flush();
  }
  // Stored or imported rows beyond the grid's 100 are dropped.
  if (existing > kRows) {
    m_pRows->Rewind();
    // From the rewound position, kRows + 1 steps lead to the first surplus row, index 100. With
    // 103 rows the loop then deletes three.
    m_pRows->Skip(kRows + 1);
    for (int extra = existing - kRows; extra > 0; --extra) m_pRows->Delete();
  }
  m_pRows->Rewind();
  if (m_pGrid) m_pGrid->SetRedraw(true);
  // The bands are set last, from the returns the final rows hold, rounded to 4 decimals.
  for (int y = 0; y < kRows && Step(); ++y) SetBand(y, R(4, Variable()));
  m_pRows->Rewind();
}

// ---- The refresh

void GANVariableRatesDialog::RefreshGrid(int id) {
  if (!m_pRows) return;
  const long keep = m_pRows->GetIndex();
  const int n = std::clamp(PeekInt(ansym::AfterYear), 0, kRows);
  const double u = PeekDouble(ansym::UltimateRate);
  const double a = PeekDouble(ansym::AverageReturn);
  // p is the after-year in force before this change, n the new one. ControlChange stores the new
  // value only after this call, which is what makes the comparison possible.
  const int p = std::clamp(m_iAcceptedAfterYear, 0, kRows);
  m_pRows->Rewind();
  if (s_bBoundsNeverSet) {
    for (int y = 0; y < kRows && Step(); ++y) SetBand(y, R(4, Variable()));
    s_bBoundsNeverSet = false;
    m_pRows->Rewind();
  }
  const bool afterRun = id == ansym::AfterYear || id == ansym::UltimateRate;
  if (afterRun) {
    // Only rows whose source changes are touched. Going from p = 10 to n = 20, rows 10 to 19
    // return to the fund mix, rows 20 and up take the ultimate rate, and rows 0 to 9 keep any
    // typed value.
    for (int y = 0; y < kRows && Step(); ++y) {
      if (y >= p && y < n) SetRow(Mix2(y));
      if (y >= n) SetRow(u);
    }
    double g = 1.0;
    for (int y = 0; y < n; ++y) g *= 1.0 + Mix4(y);
    m_dMixAverage = n == 0 ? R(4, u) : Geometric(g, n);
  } else if (id == ansym::FillReturnsButton) {
    // Rows below n keep what FillSelected has just put there; the ultimate rate is set again on
    // the rest, even where they were selected.
    for (int y = 0; y < kRows && Step(); ++y)
      if (y >= n) SetRow(u);
  } else if (id == ansym::AverageReturn) {
    // On the correcting pass the rows are not reset to the mix: they are scaled from where the
    // first pass left them, so the average they gave stands in for the mix average.
    if (s_bCorrecting) {
      s_dSavedMixAverage = m_dMixAverage;
      m_dMixAverage = s_dCorrectionTarget;
    } else {
      double g = 1.0;
      for (int y = 0; y < n && Step(); ++y) {
        SetRow(Mix4(y));
        g *= 1.0 + Mix4(y);
      }
      m_dMixAverage = n == 0 ? R(4, u) : Geometric(g, n);
    }
    m_pRows->Rewind();
    // Multiplying each 1 + r by the same ratio moves the geometric average to the typed one. For a
    // typed 0.08, a mix average of 0.05 and a row of 0.04, 1.08 / 1.05 * 1.04 - 1 gives 0.0697.
    // Rounding each row to 4 decimals can leave the result slightly off, hence the correcting
    // pass.
    for (int y = 0; y < n && Step(); ++y) SetRow(R(4, (1.0 + a) / (1.0 + m_dMixAverage) * (1.0 + Variable()) - 1.0));
    // The real mix average must be back before the bands are set, as they are scaled from the mix
    // and not from the corrected rows.
    if (s_bCorrecting) m_dMixAverage = s_dSavedMixAverage;
  } else if (id != ansym::ZiruruvitedReturnYear) {
    // For an allocation, fund is -1 and only the return column is rewritten. A fund code also
    // renews its own column, and the reference year or the grid itself renews all five.
    const int fund = IndexOf(kCodes, id);
    const bool allFunds = id == ansym::ReferenceYear || id == ansym::VariableRateRows;
    for (int y = 0; y < kRows && Step(); ++y) {
      m_pRows->PokeDouble(ansym::ZiruruvitedReturnYear, y < n ? Mix2(y) : u);
      for (int k = 0; k < kFunds; ++k)
        if (allFunds || k == fund) m_pRows->PokeDouble(kFundColumns[k], m_Returns.Working(k, y) / 100.0);
      m_pRows->Flush();
    }
  }
  if (keep >= 0) m_pRows->Goto(keep);
  TransferAllToControls();
  // Filling rows leaves the bands alone, so the filled values are judged at OK by the limits that
  // were already there.
  if (id != ansym::FillReturnsButton) {
    static constexpr int kMixBands[] = {ansym::AllocMoneyMarket, ansym::AllocCdnBond,   ansym::AllocCdnEquity,
                                        ansym::AllocUsEquity,    ansym::AllocGlobalEquity, ansym::ReferenceYear,
                                        ansym::ResetReturnsButton, ansym::UltimateRateBox};
    // For these ids, and on the first refresh, the bands centre on the plain mix. In the other
    // cases they centre on the mix scaled to an average, so a typed average shifts the limits
    // along with the rows.
    const bool mixBands = std::find(std::begin(kMixBands), std::end(kMixBands), id) != std::end(kMixBands) ||
                          PeekInt(ansym::GridInitialised) == 0;
    if (afterRun) {
      // Only the years between the old and new after-year get new bands, scaled by the average the
      // rows now have. If the after-year did not move, the range is empty and no band changes.
      const double r = RowsAverage(n, u);
      for (int y = std::min(p, n); y < std::max(p, n); ++y)
        SetBand(y, R(4, (1.0 + r) / (1.0 + m_dMixAverage) * (1.0 + Mix4(y)) - 1.0));
    } else {
      for (int y = 0; y < kRows; ++y)
        SetBand(y, mixBands ? Mix4(y) : R(4, (1.0 + a) / (1.0 + m_dMixAverage) * (1.0 + Mix4(y)) - 1.0));
    }
  }
  // Set only now because the choice of bands above still needs to see the old value.
  PokeInt(ansym::GridInitialised, 1);
  ComputeAverage();
  if (m_pGrid) m_pGrid->Repaint();
  m_pRows->Rewind();
}

// Replaces the average field with what the rows give, including one the user has just typed;
// ControlChange relies on this to see whether the typed average was met. The current row is
// restored because RowsAverage moves it.
void GANVariableRatesDialog::ComputeAverage() {
  if (!m_pRows) return;
  const long keep = m_pRows->GetIndex();
  const int n = std::clamp(PeekInt(ansym::AfterYear), 0, kRows);
  PokeDouble(ansym::AverageReturn, RowsAverage(n, PeekDouble(ansym::UltimateRate)));
  if (keep >= 0) m_pRows->Goto(keep); else m_pRows->Rewind();
}

void GANVariableRatesDialog::UpdateAllocationTotals() {
  double total = 0.0;
  for (int id : kAllocations) total += PeekDouble(id);
  // Rounding to 2 decimals removes the noise of adding fractions, so a full allocation compares as
  // exactly 1.0 here and in AvailabilityTest. With 0.85 allocated 0.15 is left; with 1.10 nothing
  // is left.
  const double allocated = R(2, total);
  PokeDouble(ansym::AllocatedTotal, allocated);
  PokeDouble(ansym::LeftToAllocate, R(2, allocated) < 1.0 ? R(2, 1.0 - allocated) : 0.0);
}

bool GANVariableRatesDialog::ClampAllocation(int id) {
  if (PeekDouble(id) <= 1.0) return false;
  Tell(Text(txtCannotExceed));
  PokeDouble(id, 1.0);
  return true;
}

// ---- Changes

void GANVariableRatesDialog::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  // The refreshes below move through the whole set, so the row the user was on is noted here and
  // restored before the base handler runs.
  const long keep = m_pRows ? m_pRows->GetIndex() : -1;
  const int position = IndexOf(kAllocations, id);
  if (position >= 0) {
    // An entry above 1.0 is cut to 1.0 and so falls into the next case: typing 1.5 for one fund
    // ends with that fund at 1.0 and the others at 0.
    ClampAllocation(id);
    const double value = PeekDouble(id);
    if (value == 1.0) {
      for (int other : kAllocations)
        if (other != id) PokeDouble(other, 0.0);
    } else if (position < kFunds - 1) {
      double before = 0.0;
      bool restEmpty = true;
      for (int k = 0; k < kFunds; ++k) {
        if (k <= position) before += PeekDouble(kAllocations[k]);
        else restEmpty = restEmpty && PeekDouble(kAllocations[k]) == 0.0;
      }
      // The remainder is offered to the next fund only if all later ones are empty. Entering 0.30
      // and then 0.50 in the first two puts 0.20 in the third; a later fund that already has a
      // share leaves everything as typed.
      if (restEmpty && before < 1.0) PokeDouble(kAllocations[position + 1], R(4, 1.0 - before));
    }
    UpdateAllocationTotals();
    RefreshGrid(id);
    if (position < kFunds - 1 && HWindow) SetFocusToControl(kAllocations[position + 1]);
  } else if (IndexOf(kCodes, id) >= 0 || id == ansym::ReferenceYear) {
    BuildFundTable();
    RefreshGrid(id);
  } else if (id == ansym::UltimateRate) {
    const double u = PeekDouble(id);
    if (u >= 0.0 && u <= kBand) {
      m_dAcceptedUltimate = u;
      RefreshGrid(id);
    } else {
      Tell(Text(txtRateBetween, 0.0, 20.0));
      // A refused rate goes back to the last accepted one without a refresh, so the rows are
      // untouched.
      PokeDouble(id, m_dAcceptedUltimate);
    }
    if (HWindow) SetFocusToControl(ansym::AfterYear);
  } else if (id == ansym::AfterYear) {
    const int n = PeekInt(id);
    if (n >= 0 && n <= kRows) {
      // The refresh must come before the new value is accepted: it compares the two to find the
      // rows that change side.
      RefreshGrid(id);
      m_iAcceptedAfterYear = n;
    } else {
      Tell(GANRuleFcts(m_pANDocument).Format(txtValueBetween, {0, static_cast<int>(kRows)}));
      PokeInt(id, m_iAcceptedAfterYear);
      if (HWindow) SetFocusToControl(id);
    }
  } else if (id == ansym::ZiruruvitedReturnYear && m_pRows) {
    // Only the current row takes the typed return. The rows from the after-year on are then set to
    // the ultimate rate again, so with an after-year of 10 a value typed in row 15 does not stay.
    if (m_pRows->Valid()) SetRow(PeekDouble(id));
    const int n = std::clamp(PeekInt(ansym::AfterYear), 0, kRows);
    const double u = PeekDouble(ansym::UltimateRate);
    m_pRows->Rewind();
    for (int y = 0; y < kRows && Step(); ++y)
      if (y >= n) SetRow(u);
    ComputeAverage();
  } else if (id == ansym::AverageReturn) {
    const double a = PeekDouble(id);
    if (a > kBand || a < -kBand) {
      Tell(Text(txtRateBetween, -20.0, 20.0));
      // The refused average is overwritten by the one the rows actually give.
      ComputeAverage();
    } else if (PeekInt(ansym::AfterYear) >= 1) {
      // Needs at least one row before the after-year, as only those are scaled.
      RefreshGrid(id);
      const double result = PeekDouble(id);
      if (result != a) {
        // One correction pass: the rows scaled again against the average they gave.
        s_bCorrecting = true;
        s_dCorrectionTarget = result;
        // The first refresh replaced the field with the average it reached, so the typed value has
        // to be put back as the goal. If 0.06 was typed and the rows gave 0.0601, this pass scales
        // them by 1.06 / 1.0601.
        PokeDouble(id, a);
        RefreshGrid(id);
        s_bCorrecting = false;
      }
    }
  } else if (id == ansym::UltimateRateBox && PeekInt(id) == 0) {
    PokeDouble(ansym::UltimateRate, m_dDefaultUltimate);
    PokeInt(ansym::AfterYear, kRows);
    RefreshGrid(id);
  }
  if (m_pRows && keep >= 0) m_pRows->Goto(keep);
  DDialog::ControlChange(context);
}

// Copies the first selected row's return to the other selected rows: with rows 3, 5 and 6
// selected, row 3 supplies 5 and 6. The value is checked when it is picked up, before any row is
// written, so a refusal changes nothing.
void GANVariableRatesDialog::FillSelected() {
  if (!m_pRows || !m_pGrid || !m_pGrid->AnyRowSelected()) return;
  bool have = false;
  double value = 0.0;
  m_pRows->Rewind();
  for (int y = 0; y < kRows && Step(); ++y) {
    if (!m_pGrid->IsRecordRowSelected(y)) continue;
    if (!have) {
      value = Variable();
      if (value > kBand || value < -kBand) {
        Tell(Text(txtRateBetween, -20.0, 20.0));
        return;
      }
      have = true;
    } else {
      SetRow(value);
    }
  }
}

bool GANVariableRatesDialog::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ansym::ResetReturnsButton) {
    RefreshGrid(id);
    return false;
  }
  if (id == ansym::FillReturnsButton) {
    const long keep = m_pRows ? m_pRows->GetIndex() : -1;
    FillSelected();
    if (m_pRows && keep >= 0) m_pRows->Goto(keep);
    TransferAllToControls();
    if (m_pGrid) m_pGrid->Repaint();
    if (m_pRows && keep >= 0) m_pRows->Goto(keep);
    // Run after the fill to put the ultimate rate back on selected rows past the after-year and to
    // compute the new average.
    RefreshGrid(id);
    return true;
  }
  return false;
}

// ---- Availability and codes

int GANVariableRatesDialog::AvailabilityTest(DDialogContext& context) {
  const int id = context.GetId();
  if (IndexOf(kCodes, id) >= 0 || IndexOf(kAllocations, id) >= 0 || IndexOf(kInLabels, id) >= 0) return 0;
  // The grid's column holders: the returns' edit is shown only while the grid edits a cell with it.
  if (IndexOf(kFundColumns, id) >= 0) return 2;
  if (id == ansym::ZiruruvitedReturnYear)
    return m_pGrid && m_pGrid->GetActiveEditor() && m_pGrid->GetActiveEditor() == context.GetControlWindow() ? 0 : 2;
  // The total is shown only above 1.0 and the remainder only below it, so a complete allocation
  // shows neither. This works because UpdateAllocationTotals has rounded the total.
  switch (id) {
    case ansym::AfterYear: case ansym::UltimateRate: case ansym::AfterYearLabel:
      return PeekInt(ansym::UltimateRateBox) != 0 ? 0 : 2;
    case ansym::AllocatedTotal: case ansym::AllocatedLabel:
      return PeekDouble(ansym::AllocatedTotal) > 1.0 ? 0 : 2;
    case ansym::LeftToAllocate: case ansym::LeftToAllocateLabel:
      return PeekDouble(ansym::AllocatedTotal) < 1.0 ? 0 : 2;
    default: return DGridDlg::AvailabilityTest(context);
  }
}

// Each code field accepts only the number of its own position: FundCode3 takes 3 and nothing else.
// Ids that are not fund codes are not restricted here.
bool GANVariableRatesDialog::IsTypecodeValid(DDialogContext& context, int code) {
  const int position = IndexOf(kCodes, context.GetId());
  return position < 0 || code == position + 1;
}

// ---- The rows kept for Cancel, OK and Cancel

void GANVariableRatesDialog::SaveAllData() {
  DGridDlg::SaveAllData();
  // Cleared first, so that the buffer holds one copy of the rows and not an earlier one as well.
  m_SavedRows.Clear();
  if (m_pRows) m_pRows->PutAllInClipBuffer(m_SavedRows);
}

void GANVariableRatesDialog::RestoreAllData() {
  DGridDlg::RestoreAllData();
  // An empty buffer means no rows were saved, and the present ones are then left as they are.
  if (!m_pRows || m_SavedRows.GetBytesUsed() == 0) return;
  m_SavedRows.Reset();
  m_pRows->GetAllFromClipBuffer(m_SavedRows);
}

// Records the fields Cancel puts back and makes the entry values the last accepted ones, so that
// an invalid first entry has something to return to. The rows are not part of m_Entry; they are
// kept in m_SavedRows.
void GANVariableRatesDialog::SaveEntryState() {
  for (int k = 0; k < kFunds; ++k) {
    m_Entry.allocations[static_cast<size_t>(k)] = PeekDouble(kAllocations[k]);
    m_Entry.codes[static_cast<size_t>(k)] = PeekInt(kCodes[k]);
  }
  m_Entry.ultimateBox = PeekInt(ansym::UltimateRateBox) != 0;
  m_Entry.ultimate = PeekDouble(ansym::UltimateRate);
  m_Entry.afterYear = PeekInt(ansym::AfterYear);
  m_Entry.referenceYear = PeekInt(ansym::ReferenceYear);
  m_Entry.initialised = PeekInt(ansym::GridInitialised) != 0;
  m_Entry.clientColumn = PeekInt(ansym::ShowClientColumn) != 0;
  m_Entry.average = PeekDouble(ansym::AverageReturn);
  m_iAcceptedAfterYear = m_iEntryAfterYear = m_Entry.afterYear;
  m_dAcceptedUltimate = m_Entry.ultimate;
}

void GANVariableRatesDialog::RestoreEntryState() {
  for (int k = 0; k < kFunds; ++k) {
    PokeDouble(kAllocations[k], m_Entry.allocations[static_cast<size_t>(k)]);
    PokeInt(kCodes[k], m_Entry.codes[static_cast<size_t>(k)]);
  }
  PokeInt(ansym::UltimateRateBox, m_Entry.ultimateBox ? 1 : 0);
  PokeDouble(ansym::UltimateRate, m_Entry.ultimate);
  PokeInt(ansym::AfterYear, m_Entry.afterYear);
  PokeInt(ansym::ReferenceYear, m_Entry.referenceYear);
  PokeInt(ansym::GridInitialised, m_Entry.initialised ? 1 : 0);
  PokeInt(ansym::ShowClientColumn, m_Entry.clientColumn ? 1 : 0);
  PokeDouble(ansym::AverageReturn, m_Entry.average);
  m_iAcceptedAfterYear = m_iEntryAfterYear;
}

void GANVariableRatesDialog::CmOk() {
  double total = 0.0;
  for (int id : kAllocations) total += PeekDouble(id);
  total = R(2, total);
  // The total is already rounded to 2 decimals, so the half-cent margins only absorb the inexact
  // binary form of 1.00: 0.99 and 1.01 are both refused.
  if (total > 1.005 || total < 0.995) {
    m_sAutoFailure = Text(txtTotal);
    Tell(m_sAutoFailure);
    return;
  }
  if (m_pRows) {
    m_pRows->Rewind();
    for (int y = 0; y < kRows && Step(); ++y) {
      const double v = R(4, Variable());
      const double upper = R(4, Upper(y)), lower = R(4, Lower(y));
      // Allows 0.0002 either way for rounding in the rows and the bands. With an upper limit of
      // 0.0800, a return of 0.0801 passes and 0.0803 does not.
      if (v - 0.0002 > upper || v + 0.0002 < lower) {
        m_sAutoFailure = Text(txtRateBetween, lower * 100.0, upper * 100.0);
        Tell(m_sAutoFailure);
        // Column 1 is the return column, so the user lands on the first row that fails; later rows
        // are not checked until the next OK.
        if (m_pGrid) m_pGrid->GotoCell(1, y);
        return;
      }
    }
    m_pRows->Rewind();
  }
  m_sAutoFailure.clear();
  // Set even without a window, since SetupWindow reads it to learn whether the automatic OK was
  // accepted. The transfer and the real close need the window.
  m_bClosed = true;
  if (HWindow) {
    TransferAllFromControls();
    TPropertyPage::CmOk();
  }
}

// The fields are put back before the window closes. Without a window DDialog::CmCancel is not
// called, so the saved rows are restored directly.
void GANVariableRatesDialog::CmCancelGrid() {
  RestoreEntryState();
  m_bClosed = true;
  if (HWindow) DDialog::CmCancel();
  else RestoreAllData();
}
