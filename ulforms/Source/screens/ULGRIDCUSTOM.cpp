// The custom-rates grid: a fund's return for each policy year, typed or from an index history, with its
// averages, the adjust-to scaling and the level rate after a chosen year.
#include <algorithm>
#include <cmath>
#include <string>

#include "DDialogContext.h"
#include "DEdits.h"
#include "DRecGrid.h"
#include "DRecSet.h"
#include "GULGrids.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "base/Dates.h"
#include "base/AppConfig.h"
#include "owl/win/winuser.h"
#include "rates/ZT1RATE.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

constexpr int kMaxAge = GULDocument::m_ciMAX_VUVEDEZAVIDU;
// The level-rate year that means no level rate.
constexpr int kNoLevelYear = 105;
// Apply refuses an earlier year, ApplyLevelRate changes nothing for one, and AdjustToAverage then
// scales the whole grid.
constexpr int kFirstLevelYear = 10;
// Sits a hair above 10 %, so a total average that should be exactly 0.10 still passes after the
// rounding in pow.
constexpr double kHighestTotalAverage = 0.10000001;

// The rates folder of the installation, bounded as the rate reader's folder argument.
std::string RatesFolder() {
  CAppConfig* config = CAppConfig::GetInstance();
  const char* rates = config ? config->GetAppPath(CAppConfig::RATES) : nullptr;
  std::string folder = rates ? rates : "";
  // A path longer than 254 characters is dropped whole rather than cut, since a shortened path
  // would name a different folder.
  if (folder.size() > 254) folder.clear();
  return folder;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(GCustomRatesGrid, DGridDlg)
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_COMMAND(IDOK, TPropertyPage::CmOk),
END_RESPONSE_TABLE;

GCustomRatesGrid::GCustomRatesGrid(GULDocument* document, TWindow* parent, TModule* module)
    : DGridDlg(document, parent, "UL_Grid_CustomRate", &m_Validator, module), m_Validator(document) {
  m_Validator.SetGridType(GULGridValidator::kAddDeposit);
  PokeInt(ulsym::DisplayMode, 1);
  // Kept for the life of the dialog: the row fitting, the index loading and the root taken in
  // ComputeAverages all use this count.
  m_iRowCount = GetGridRowCount();
  // Sets the two read flags that AvailabilityTest, BnClicked and LoadIndexRates consult before
  // they offer or use an index.
  ReadIndexRates();
}

GCustomRatesGrid::~GCustomRatesGrid() = default;

// Gives null when the dialog's document is of another type, so callers that dereference the result
// test it first.
GULDocument* GCustomRatesGrid::GetULDocument() const { return dynamic_cast<GULDocument*>(GetDocument()); }

std::string GCustomRatesGrid::Text(int id) const { return GULValidator::MessageText(GetULDocument(), id); }

// One row for each year from the insured's age up to kMaxAge. A single-life product counts from
// the rated-up age, any other from the joint equal age. The clamp gives 0 rows when the age is at
// or past kMaxAge, and no more than kMaxAge rows if the age comes back negative.
int GCustomRatesGrid::GetGridRowCount() {
  GULDocument* doc = GetULDocument();
  if (!doc) return 0;
  const int age = doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? doc->GetRatedUpAgeBaseInsured() : doc->GetJointEqualAge();
  return std::clamp(kMaxAge - age, 0, kMaxAge);
}

// Both tables start as zeros with their flags off, so a missing file or a failed read leaves that
// index marked unread. A result of 0 from RATEIO_Read_Table is what counts as success. The two
// reads are independent: one index can be usable while the other is not.
void GCustomRatesGrid::ReadIndexRates() {
  std::fill(std::begin(m_TSX), std::end(m_TSX), 0.0);
  std::fill(std::begin(m_SandP), std::end(m_SandP), 0.0);
  m_bTsxRead = m_bSandPRead = false;
  const std::string folder = RatesFolder();
  HRATEFILE file = RATEIO_Initialize(folder.c_str(), "FUNDVKUL.ERF", "", 0);
  if (!file) return;
  // A failed read leaves its buffer untouched: each table is read into a scratch copy first, so a table
  // never holds part of a read.
  double read[kIndexYears] = {};
  if (RATEIO_Read_Table(file, RATEIO_OUT_DOUBLE, "TSX", 1, 1, 1, 1, 1, 1, 1, 1, 1, kIndexYears, read) == 0) {
    std::copy(std::begin(read), std::end(read), m_TSX);
    m_bTsxRead = true;
  }
  // Clears the first index's figures, so none of them can show up in the second table.
  std::fill(std::begin(read), std::end(read), 0.0);
  if (RATEIO_Read_Table(file, RATEIO_OUT_DOUBLE, "SANDP", 1, 1, 1, 1, 1, 1, 1, 1, 1, kIndexYears, read) == 0) {
    std::copy(std::begin(read), std::end(read), m_SandP);
    m_bSandPRead = true;
  }
  // Reached whether or not the reads succeeded, so an opened rate file is closed on each path.
  RATEIO_Terminate(file);
}

void GCustomRatesGrid::SetupWindow() {
  DGridDlg::SetupWindow();
  ulgrid::AddScrollBar(m_pGridControl, m_pRowSet);
}

TWindow* GCustomRatesGrid::MakeControl(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ulsym::CustomRateRows || id == ulsym::RowLabel || id == ulsym::RowReturn) context.SetHot();
  if (TWindow* grid = ulgrid::MakeGridControl(context, {ulsym::CustomRateRows})) return grid;
  return DDialog::MakeControl(context);
}

// Runs once per control as it is set up. The grid case must store m_pRowSet before FitGridRows and
// ShowRateSource run, because the row methods return at once while it is null.
void GCustomRatesGrid::SetupControl(DDialogContext& context) {
  DGridDlg::SetupControl(context);
  auto threeDecimals = [&context] {
    if (auto* edit = dynamic_cast<DNumEdit*>(context.GetControlObject())) edit->SetPatternDirect(2, 3, 0, 1);
  };
  switch (context.GetId()) {
    case ulsym::CustomRateRows: {
      m_pGridControl = dynamic_cast<DRecGrid*>(context.GetWindowPtr());
      if (!m_pGridControl) return;
      m_pRowSet = m_pGridControl->GetDataSource();
      static constexpr int fields[] = {0, ulsym::RowLabel, ulsym::RowReturn};
      static constexpr int widths[] = {0, 50, 70};
      ulgrid::LayOut(*m_pGridControl, {3, fields, widths, 14, 20});
      m_pGridControl->SetRedraw(true);
      FitGridRows();
      ShowRateSource();
      return;
    }
    case ulsym::Clear:
      // Repeated here because the grid may be set up before the Clear button exists; GetDlgItem
      // then finds no button and its caption would stay unset.
      ShowRateSource();
      return;
    case ulsym::RowLabel:
      context.SetPattern(0x30000);
      return;
    case ulsym::RowReturn:
    case ulsym::AdjustToValue:
    case ulsym::Average:
    case ulsym::TotalAverage:
      threeDecimals();
      return;
    case ulsym::Value6217:
      context.SetPattern(0x30000);
      // This value and the level rate below are what RestoreAllData puts back; SaveAllData stores
      // just the rows.
      m_dLevelYear = PeekDouble(ulsym::Value6217);
      return;
    case ulsym::LevelRate:
      threeDecimals();
      m_dLevelRate = PeekDouble(ulsym::LevelRate);
      return;
    default:
      // Records the source flags for CmCancel to put back. The copy is taken again for each
      // control without a case of its own, so the last one wins, and the flags must not be altered
      // by other code while controls are still being set up.
      PokeInt(ulsym::TSXReturnsOnOpening, PeekInt(ulsym::TSXReturnsInUse));
      PokeInt(ulsym::SPReturnsOnOpening, PeekInt(ulsym::SPReturnsInUse));
      PokeInt(ulsym::CustomRatesOnOpening, PeekInt(ulsym::CustomRatesInUse));
      PokeInt(ulsym::AdjustedReturnsOnOpening, PeekInt(ulsym::ReturnsAdjusted));
      return;
  }
}

// A result of 0 means available, which is how CanClose reads it. While an index flag is set, the
// returns and the row tools are locked. AdjustTo leaves that flag on, so adjusted index returns
// stay locked too, until Clear resets the flags.
int GCustomRatesGrid::AvailabilityTest(DDialogContext& context) {
  switch (context.GetId()) {
    case ulsym::RowLabel:
    case ulsym::RowReturn:
    case ulsym::Fill:
    case ulsym::Inflate:
    case ulsym::Interpolate:
      return PeekInt(ulsym::TSXReturnsInUse) != 0 || PeekInt(ulsym::SPReturnsInUse) != 0 ? 1 : 0;
    case ulsym::Value6217:
    case ulsym::LevelRate:
    case ulsym::Apply:
    case ulsym::AdjustTo:
    case ulsym::AdjustToValue:
      return 0;
    // An index whose table could not be read cannot be chosen.
    case ulsym::Tsx:
      return m_bTsxRead ? 0 : 1;
    case ulsym::SP:
      return m_bSandPRead ? 0 : 1;
    default:
      return DDialog::AvailabilityTest(context);
  }
}

void GCustomRatesGrid::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ulsym::Age_4305 || id == ulsym::Year_4306 || id == ulsym::Duration) RelabelGridRows();
  if (id == ulsym::RowReturn && m_pRowSet && m_pRowSet->GetIndex() >= 0) {
    // The typed return has to be poked and flushed before the averages are computed, because
    // ComputeAverages reads the stored rows and would otherwise use the old figure.
    m_pRowSet->PokeDouble(ulsym::RowReturn, context.PeekDouble());
    m_pRowSet->Flush();
    ComputeAverages();
  }
  DDialog::ControlChange(context);
}

// A request to show a valid return editor is answered with true, without reaching the base class,
// unless that window is the grid's active editor. Other requests go to DGridDlg.
bool GCustomRatesGrid::Hide(DDialogContext& context, bool hide) {
  if (!hide && context.GetId() == ulsym::RowReturn && context.Valid() &&
      !(m_pGridControl && m_pGridControl->GetActiveEditor() == context.GetControlWindow()))
    return true;
  return DGridDlg::Hide(context, hide);
}

// ---- rows and labels

void GCustomRatesGrid::FitGridRows() {
  // Makes the row set exactly m_iRowCount long and relabels it, keeping the returns of the rows
  // that stay. It leaves the row set rewound, so a caller that needs its current row must remember
  // it first, as RelabelGridRows does.
  if (!m_pGridControl || !m_pRowSet) return;
  m_pGridControl->SetRedraw(false);
  GULDocument* doc = GetULDocument();
  const long effective = static_cast<LONG>(PeekJulian(ulsym::EffectiveDate));
  const int year = GetYearFromJulian(effective) - 1;
  const int age = doc && doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife
                      ? CalcAgeNearestBirthday(doc->GetJulianFieldFromBase(ulsym::BirthDate), effective) - 1
                      : 0;
  const int mode = PeekInt(ulsym::DisplayMode);
  // Mode 0 labels calendar years, mode 2 ages, and other modes policy years. For an effective date
  // in 2005, year is 2004 and the first rows read 2005, 2006. For a nearest age of 40, age is 39
  // and they read 40, 41. Products other than single life have age 0, so mode 2 counts from 1.
  auto label = [&](int i) { return mode == 0 ? year + 1 + i : mode == 2 ? age + 1 + i : 1 + i; };
  const int n = m_iRowCount;
  DRecSet& rows = *m_pRowSet;
  int i = 0;
  rows.Rewind();
  // Surplus rows are counted but not relabelled, so i ends as the number of existing rows and the
  // next loop appends just what is missing.
  while (rows.Skip(1)) {
    if (i < n) {
      rows.PokeInt(ulsym::RowLabel, label(i));
      rows.Flush();
    }
    ++i;
  }
  for (; i < n; ++i) {
    rows.Append();
    rows.PokeInt(ulsym::RowLabel, label(i));
    rows.Flush();
  }
  // Deletes from position n until n rows are left; a failed Delete ends the loop instead of
  // letting it spin.
  if (rows.GetRecordCount() > n && ulgrid::GotoPosition(rows, n))
    while (rows.GetRecordCount() > n && rows.Delete()) {
    }
  rows.Rewind();
  m_pGridControl->SetDataSource(rows);
  m_pGridControl->SetRedraw(true);
  // Comes last, since the averages depend on the rows just added or removed.
  ComputeAverages();
}

void GCustomRatesGrid::RelabelGridRows() {
  if (!m_pGridControl || !m_pRowSet) return;
  const long remembered = m_pRowSet->GetIndex();
  FitGridRows();
  AfterChange(remembered, true);
}

void GCustomRatesGrid::AfterChange(long remembered, bool transfer) {
  // The remembered row may have been deleted when the grid was shortened, so its existence is
  // tested before going back to it.
  if (m_pRowSet && remembered >= 0 && m_pRowSet->RecordExists(remembered)) m_pRowSet->Goto(remembered);
  if (transfer) TransferAllToControls();
  if (m_pGridControl) m_pGridControl->Repaint();
}

// ---- rate source

void GCustomRatesGrid::ShowRateSource() {
  // The tests below run in order and the last match wins. After AdjustTo on the TSX, custom, tsx
  // and adjusted are all set: the caption starts as 6232, neither unadjusted test matches, and
  // 6235 with button 6238 remains.
  const bool custom = PeekInt(ulsym::CustomRatesInUse) != 0, tsx = PeekInt(ulsym::TSXReturnsInUse) != 0, sandp = PeekInt(ulsym::SPReturnsInUse) != 0;
  const bool adjusted = PeekInt(ulsym::ReturnsAdjusted) != 0;
  int caption = 6232, button = 6237;
  if (custom) caption = 6232, button = 6237;
  if (tsx && !adjusted) caption = 6233, button = 6238;
  if (sandp && !adjusted) caption = 6234, button = 6238;
  if (tsx && adjusted) caption = 6235, button = 6238;
  if (sandp && adjusted) caption = 6236, button = 6238;
  // With no source marked, the returns count as typed. The flags are settled before the window
  // test below, so this holds even when there is no window to caption.
  if (!custom && !tsx && !sandp) {
    PokeInt(ulsym::CustomRatesInUse, 1);
    PokeInt(ulsym::TSXReturnsInUse, 0);
    PokeInt(ulsym::SPReturnsInUse, 0);
    PokeInt(ulsym::ReturnsAdjusted, 0);
    caption = 6232;
    button = 6237;
  }
  if (!HWindow) return;
  SetWindowTextA(HWindow, Text(caption).c_str());
  if (HWND clear = ::GetDlgItem(HWindow, ulsym::Clear)) SetWindowTextA(clear, Text(button).c_str());
}

// The read flags are matched by address, so callers must pass m_TSX or m_SandP themselves, not a
// copy. The averages are not refreshed here; the callers do that afterwards.
void GCustomRatesGrid::LoadIndexRates(const double* table) {
  // A table that could not be read is never loaded: the rows keep their returns.
  if (!m_pRowSet || !table || (table == m_TSX && !m_bTsxRead) || (table == m_SandP && !m_bSandPRead)) return;
  DRecSet& rows = *m_pRowSet;
  // Rows past the end of the index history keep the returns they had.
  const int n = std::min(m_iRowCount, kIndexYears);
  rows.Rewind();
  for (int i = 0; i < n && rows.Skip(1); ++i) {
    // The tables hold percentages and the rows hold fractions: 7.5 becomes 0.075.
    rows.PokeDouble(ulsym::RowReturn, table[i] / 100.0);
    rows.Flush();
  }
  TransferAllToControls();
  if (m_pGridControl) m_pGridControl->Repaint();
}

void GCustomRatesGrid::ReloadIndexInUse() {
  // Puts the plain index figures back before a new adjustment, so that repeated adjustments do not
  // pile up on each other. Typed returns have no source to reload and stay as they are.
  if (PeekInt(ulsym::TSXReturnsInUse) == 1)
    LoadIndexRates(m_TSX);
  else if (PeekInt(ulsym::SPReturnsInUse) == 1)
    LoadIndexRates(m_SandP);
}

// ---- averages, level rate, adjustment

void GCustomRatesGrid::ApplyLevelRate() {
  if (!m_pRowSet) return;
  const int y = static_cast<int>(PeekDouble(ulsym::Value6217));
  const double level = PeekDouble(ulsym::LevelRate);
  DRecSet& rows = *m_pRowSet;
  int row = 0;
  rows.Rewind();
  while (rows.Skip(1)) {
    ++row;
    // Rows are counted from 1 and the level rate starts after year y: with y = 20, rows 1 to 20
    // keep their returns and row 21 onward gets the level rate. kNoLevelYear changes nothing as
    // long as the grid has no more than 105 rows.
    if (y >= kFirstLevelYear && row > y) rows.PokeDouble(ulsym::RowReturn, level);
    rows.Flush();
  }
  TransferAllToControls();
  if (m_pGridControl) m_pGridControl->Repaint();
  ComputeAverages();
}

// Multiplies each growth factor by target / current, which moves the geometric average of the
// scaled years from current to target. With an average of 8 % and a target of 6 %, a 10 % return
// becomes 1.10 * 1.06 / 1.08 - 1, about 7.96 %. The average fields must be up to date, so
// ComputeAverages has to run first. The total flag changes the average divided by, not the rows
// scaled.
void GCustomRatesGrid::AdjustToAverage(bool total) {
  if (!m_pRowSet) return;
  const double target = 1 + PeekDouble(ulsym::AdjustToValue);
  const double current = 1 + PeekDouble(total ? ulsym::TotalAverage : ulsym::Average);
  // An average of -100 % has nothing to scale from.
  if (current <= 0.0 || !std::isfinite(current) || !std::isfinite(target)) return;
  int n = static_cast<int>(PeekDouble(ulsym::Value6217));
  // A level year outside 10 to the row count, such as kNoLevelYear in a shorter grid, means that
  // the whole grid is scaled.
  if (n > m_iRowCount || n < kFirstLevelYear) n = m_iRowCount;
  DRecSet& rows = *m_pRowSet;
  rows.Rewind();
  for (int i = 0; i < n && rows.Skip(1); ++i) {
    rows.PokeDouble(ulsym::RowReturn, (1 + rows.PeekDouble(ulsym::RowReturn)) * target / current - 1);
    rows.Flush();
  }
  TransferAllToControls();
  if (m_pGridControl) m_pGridControl->Repaint();
  ComputeAverages();
}

// Chains the yearly growth factors and takes the root for the number of years. Returns of 10 % and
// 20 % in a two-row grid give 1.10 * 1.20 = 1.32, and its square root less 1 is about 14.9 %.
// Changes must be flushed before the call, since the stored rows are read.
void GCustomRatesGrid::ComputeAverages() {
  if (!m_pRowSet) return;
  DRecSet& rows = *m_pRowSet;
  const long remembered = rows.GetIndex();
  const int level = static_cast<int>(PeekDouble(ulsym::Value6217));
  double product = 0.0, atLevel = 1.0;
  int i = 0;
  // One return per row, read from the stored rows.
  rows.Rewind();
  while (rows.SkipStored()) {
    const double growth = 1 + rows.PeekStoredDouble(ulsym::RowReturn);
    product = i == 0 || product == 0.0 ? growth : product * growth;
    // Keeps the product as it stood after the level year, so Average covers the years before the
    // level rate starts.
    if (i == level - 1) atLevel = product;
    ++i;
  }
  // A geometric average of a product at or below 0 (a year that lost everything, or worse) is -100 %.
  auto average = [](double p, int years) {
    if (years <= 0) return 0.0;
    if (p <= 0.0 || !std::isfinite(p)) return -1.0;
    return std::pow(p, 1.0 / years) - 1;
  };
  const double totalAverage = i == 0 ? 0.0 : average(product, m_iRowCount > 0 ? m_iRowCount : i);
  double levelAverage = level == 0 ? 0.0 : average(atLevel, level);
  // Without a level rate there is no shorter period, so both averages show the same figure.
  if (level == kNoLevelYear) levelAverage = totalAverage;
  PokeDouble(ulsym::Average, levelAverage);
  PokeDouble(ulsym::TotalAverage, totalAverage);
  // Back on the remembered row; after the last when it no longer loads.
  if (remembered >= 0 && !rows.Goto(remembered)) rows.Unwind();
}

bool GCustomRatesGrid::CheckLevelRateYear() {
  const double year = PeekDouble(ulsym::Value6217);
  // The last row is excluded so that at least one year is left to take the level rate: a 60-row
  // grid accepts 10 to 59. A grid of 10 rows or fewer accepts no year.
  const int last = GetGridRowCount() - 1;
  if (year >= kFirstLevelYear && year <= last) return true;
  const std::string text = GULValidator::Format(Text(6246), {kFirstLevelYear, last});
  ::MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
  return false;
}

// Tests the stored field and does not recompute it, so CanClose calls ComputeAverages just before.
bool GCustomRatesGrid::CheckTotalAverage() {
  if (PeekDouble(ulsym::TotalAverage) <= kHighestTotalAverage) return true;
  const std::string text = GULValidator::Format(Text(6216), {10.0});
  ::MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
  return false;
}

// ---- buttons

bool GCustomRatesGrid::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  // Taken before any work, because the row loops below move the current row.
  const long remembered = m_pRowSet ? m_pRowSet->GetIndex() : -1;
  auto chooseIndex = [&](bool tsx) {
    PokeInt(ulsym::CustomRatesInUse, 0);
    PokeInt(ulsym::TSXReturnsInUse, tsx ? 1 : 0);
    PokeInt(ulsym::SPReturnsInUse, tsx ? 0 : 1);
    PokeInt(ulsym::ReturnsAdjusted, 0);
    // The level year is reset before ComputeAverages, which makes Average the average of the whole
    // grid. That figure then becomes the adjust-to value, so pressing AdjustTo straight away
    // scales by 1.
    PokeDouble(ulsym::Value6217, kNoLevelYear);
    PokeDouble(ulsym::LevelRate, 0.0);
    ShowRateSource();
    LoadIndexRates(tsx ? m_TSX : m_SandP);
    ComputeAverages();
    PokeDouble(ulsym::AdjustToValue, PeekDouble(ulsym::Average));
    AfterChange(remembered, false);
  };
  switch (id) {
    case ulsym::Tsx:
      if (m_bTsxRead) chooseIndex(true);
      return true;
    case ulsym::SP:
      if (m_bSandPRead) chooseIndex(false);
      return true;
    case ulsym::AdjustTo:
      // The index flags stay as they are: ShowRateSource needs them for the adjusted caption and
      // ReloadIndexInUse to pick the table.
      PokeInt(ulsym::CustomRatesInUse, 1);
      PokeInt(ulsym::ReturnsAdjusted, 1);
      ShowRateSource();
      ReloadIndexInUse();
      ComputeAverages();
      // Scaling follows a reload and fresh averages, so it starts from unadjusted index returns.
      // The level rate goes on last because the reload has overwritten the later years.
      AdjustToAverage(false);
      ApplyLevelRate();
      AfterChange(remembered, false);
      return true;
    case ulsym::Apply: {
      // Checked before anything changes. The false result also reaches CanClose, which then keeps
      // the dialog open.
      if (!CheckLevelRateYear()) return false;
      ReloadIndexInUse();
      ComputeAverages();
      const bool adjusted = PeekInt(ulsym::ReturnsAdjusted) == 1;
      if (adjusted) AdjustToAverage(true);
      PokeInt(ulsym::CustomRatesInUse, 1);
      ApplyLevelRate();
      AfterChange(remembered, false);
      // ApplyLevelRate has just recomputed Average, so this pass brings the years up to the level
      // year to the adjust-to value and leaves the level-rate rows alone.
      if (adjusted) AdjustToAverage(false);
      return true;
    }
    case ulsym::Clear: {
      PokeInt(ulsym::CustomRatesInUse, 1);
      PokeInt(ulsym::TSXReturnsInUse, 0);
      PokeInt(ulsym::SPReturnsInUse, 0);
      PokeInt(ulsym::ReturnsAdjusted, 0);
      ShowRateSource();
      PokeDouble(ulsym::AdjustToValue, 0.0);
      PokeDouble(ulsym::Value6217, kNoLevelYear);
      PokeDouble(ulsym::LevelRate, 0.0);
      if (m_pRowSet) {
        m_pRowSet->Rewind();
        while (m_pRowSet->Skip(1)) {
          m_pRowSet->PokeDouble(ulsym::RowReturn, 0.0);
          m_pRowSet->Flush();
        }
      }
      AfterChange(remembered, true);
      ComputeAverages();
      return true;
    }
    case ulsym::Fill:
    case ulsym::Inflate:
    case ulsym::Interpolate: {
      if (!m_pGridControl || !m_pRowSet) return true;
      DRecSet& rows = *m_pRowSet;
      const std::vector<int> selected = ulgrid::SelectedRows(*m_pGridControl, rows);
      // An empty selection, or a cancelled rate box below, returns before the source flags and the
      // level rate are reset.
      if (selected.empty()) return true;
      double rate = 0;
      if (id == ulsym::Inflate && m_RateBox.Ask(GetULDocument(), this, &rate, 0, kMaxAge) == IDCANCEL) return true;
      PokeInt(ulsym::CustomRatesInUse, 1);
      PokeInt(ulsym::TSXReturnsInUse, 0);
      PokeInt(ulsym::SPReturnsInUse, 0);
      PokeInt(ulsym::ReturnsAdjusted, 0);
      PokeDouble(ulsym::Value6217, kNoLevelYear);
      PokeDouble(ulsym::LevelRate, 0.0);
      ShowRateSource();
      if (id == ulsym::Interpolate) {
        ulgrid::Interpolate(rows, ulgrid::FirstRun(selected), {ulsym::RowReturn});
      } else if (ulgrid::GotoPosition(rows, selected.front())) {
        const double factor = 1 + rate;
        double v = rows.PeekDouble(ulsym::RowReturn);
        // The first selected row supplies the value and is not changed. Fill copies it; Inflate
        // compounds it from row to row: 5 % with a rate of 10 % gives 5.5 %, then 6.05 %.
        for (size_t k = 1; k < selected.size(); ++k) {
          if (!ulgrid::GotoPosition(rows, selected[k])) break;
          if (id == ulsym::Inflate) v *= factor;
          rows.PokeDouble(ulsym::RowReturn, v);
          rows.Flush();
        }
      }
      AfterChange(remembered, id != ulsym::Interpolate);
      ComputeAverages();
      return true;
    }
    default:
      return false;
  }
}

// ---- saving, cancelling, closing

void GCustomRatesGrid::SaveAllData() {
  if (m_pRowSet) ulgrid::SaveRows(*m_pRowSet, m_SavedRows);
}

void GCustomRatesGrid::RestoreAllData() {
  if (m_pRowSet) ulgrid::RestoreRows(*m_pRowSet, m_SavedRows);
  // The level year goes back before ComputeAverages, which uses it to choose the years that
  // Average covers.
  PokeDouble(ulsym::Value6217, m_dLevelYear);
  PokeDouble(ulsym::LevelRate, m_dLevelRate);
  ComputeAverages();
}

// Puts back the source flags recorded during setup, then lets the base class cancel. The rows are
// not touched here.
void GCustomRatesGrid::CmCancel() {
  PokeInt(ulsym::TSXReturnsInUse, PeekInt(ulsym::TSXReturnsOnOpening));
  PokeInt(ulsym::SPReturnsInUse, PeekInt(ulsym::SPReturnsOnOpening));
  PokeInt(ulsym::CustomRatesInUse, PeekInt(ulsym::CustomRatesOnOpening));
  PokeInt(ulsym::ReturnsAdjusted, PeekInt(ulsym::AdjustedReturnsOnOpening));
  DDialog::CmCancel();
}

// Applies a pending level rate and adjustment as if their buttons had been clicked, then checks
// the total average. A refused year or too high an average stops the close, though changes already
// made to the rows remain.
bool GCustomRatesGrid::CanClose() {
  DDialogContext* apply = GetContext(ulsym::Apply);
  DDialogContext* adjust = GetContext(ulsym::AdjustTo);
  auto available = [this](DDialogContext* c, int id) {
    if (c) return AvailabilityTest(*c) == 0;
    // With no context for the button, a temporary one is built for the same id, so the test and
    // the click take the same path as for a real button.
    DContext bound(GetDocument(), id);
    DDialogContext made(this, HWindow ? ::GetDlgItem(HWindow, id) : nullptr, bound, 0);
    return AvailabilityTest(made) == 0;
  };
  auto click = [this](DDialogContext* c, int id) {
    if (c) return BnClicked(*c);
    DContext bound(GetDocument(), id);
    DDialogContext made(this, HWindow ? ::GetDlgItem(HWindow, id) : nullptr, bound, 0);
    return BnClicked(made);
  };
  bool ok = true;
  // Year 105 with a rate of 0 means no level rate was asked for. Without this test, Apply would
  // run on each close and reject 105 as a year outside the grid.
  const bool levelAtRest = static_cast<int>(PeekDouble(ulsym::Value6217)) == kNoLevelYear && PeekDouble(ulsym::LevelRate) == 0.0;
  if (available(apply, ulsym::Apply) && !levelAtRest) ok = click(apply, ulsym::Apply);
  // Typed returns are scaled to the adjust-to value only while the returns are adjusted: scaling them to an
  // adjust-to value left at 0 would destroy them.
  if (PeekInt(ulsym::ReturnsAdjusted) == 1 && available(adjust, ulsym::AdjustTo)) ok = click(adjust, ulsym::AdjustTo) && ok;
  ComputeAverages();
  ok = CheckTotalAverage() && ok;
  return DDialog::CanClose() && ok;
}
