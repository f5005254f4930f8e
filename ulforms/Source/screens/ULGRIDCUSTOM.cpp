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

namespace {

constexpr int kDisplay = 4300;
constexpr int kAge = 4305, kYear = 4306, kDuration = 4307;
constexpr int kClear = 4301, kFill = 4302, kInflate = 4303, kInterpolate = 4304;
constexpr int kGrid = 6212, kLabel = 6213, kReturn = 6214;
constexpr int kLevelYear = 6217, kLevelRate = 6218, kApply = 6219;
constexpr int kTsxButton = 6222, kSandPButton = 6223, kAdjustButton = 6224;
constexpr int kAdjustTo = 6225, kAverage = 6226, kTotalAverage = 6227;
constexpr int kCustom = 6231, kTsx = 6243, kSandP = 6244, kAdjusted = 6245;
constexpr int kTsxOnOpening = 6260, kSandPOnOpening = 6261, kCustomOnOpening = 6262, kAdjustedOnOpening = 6263;
constexpr int kMaxAge = GULDocument::m_ciMAX_VUVEDEZAVIDU;
// The level-rate year that means no level rate.
constexpr int kNoLevelYear = 105;
constexpr int kFirstLevelYear = 10;
constexpr double kHighestTotalAverage = 0.10000001;

// The rates folder of the installation, bounded as the rate reader's folder argument.
std::string RatesFolder() {
  CAppConfig* config = CAppConfig::GetInstance();
  const char* rates = config ? config->GetAppPath(CAppConfig::RATES) : nullptr;
  std::string folder = rates ? rates : "";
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
  PokeInt(kDisplay, 1);
  m_iRowCount = GetGridRowCount();
  ReadIndexRates();
}

GCustomRatesGrid::~GCustomRatesGrid() = default;

GULDocument* GCustomRatesGrid::GetULDocument() const { return dynamic_cast<GULDocument*>(GetDocument()); }

std::string GCustomRatesGrid::Text(int id) const { return GULValidator::MessageText(GetULDocument(), id); }

int GCustomRatesGrid::GetGridRowCount() {
  GULDocument* doc = GetULDocument();
  if (!doc) return 0;
  const int age = doc->PeekInt(4470) == 21 ? doc->GetRatedUpAgeBaseInsured() : doc->GetJointEqualAge();
  return std::clamp(kMaxAge - age, 0, kMaxAge);
}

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
  std::fill(std::begin(read), std::end(read), 0.0);
  if (RATEIO_Read_Table(file, RATEIO_OUT_DOUBLE, "SANDP", 1, 1, 1, 1, 1, 1, 1, 1, 1, kIndexYears, read) == 0) {
    std::copy(std::begin(read), std::end(read), m_SandP);
    m_bSandPRead = true;
  }
  RATEIO_Terminate(file);
}

void GCustomRatesGrid::SetupWindow() {
  DGridDlg::SetupWindow();
  ulgrid::AddScrollBar(m_pGridControl, m_pRowSet);
}

TWindow* GCustomRatesGrid::MakeControl(DDialogContext& context) {
  const int id = context.GetId();
  if (id == kGrid || id == kLabel || id == kReturn) context.SetHot();
  if (TWindow* grid = ulgrid::MakeGridControl(context, {kGrid})) return grid;
  return DDialog::MakeControl(context);
}

void GCustomRatesGrid::SetupControl(DDialogContext& context) {
  DGridDlg::SetupControl(context);
  auto threeDecimals = [&context] {
    if (auto* edit = dynamic_cast<DNumEdit*>(context.GetControlObject())) edit->SetPatternDirect(2, 3, 0, 1);
  };
  switch (context.GetId()) {
    case kGrid: {
      m_pGridControl = dynamic_cast<DRecGrid*>(context.GetWindowPtr());
      if (!m_pGridControl) return;
      m_pRowSet = m_pGridControl->GetDataSource();
      static constexpr int fields[] = {0, kLabel, kReturn};
      static constexpr int widths[] = {0, 50, 70};
      ulgrid::LayOut(*m_pGridControl, {3, fields, widths, 14, 20});
      m_pGridControl->SetRedraw(true);
      FitGridRows();
      ShowRateSource();
      return;
    }
    case kClear:
      ShowRateSource();
      return;
    case kLabel:
      context.SetPattern(0x30000);
      return;
    case kReturn:
    case kAdjustTo:
    case kAverage:
    case kTotalAverage:
      threeDecimals();
      return;
    case kLevelYear:
      context.SetPattern(0x30000);
      m_dLevelYear = PeekDouble(kLevelYear);
      return;
    case kLevelRate:
      threeDecimals();
      m_dLevelRate = PeekDouble(kLevelRate);
      return;
    default:
      PokeInt(kTsxOnOpening, PeekInt(kTsx));
      PokeInt(kSandPOnOpening, PeekInt(kSandP));
      PokeInt(kCustomOnOpening, PeekInt(kCustom));
      PokeInt(kAdjustedOnOpening, PeekInt(kAdjusted));
      return;
  }
}

int GCustomRatesGrid::AvailabilityTest(DDialogContext& context) {
  switch (context.GetId()) {
    case kLabel:
    case kReturn:
    case kFill:
    case kInflate:
    case kInterpolate:
      return PeekInt(kTsx) != 0 || PeekInt(kSandP) != 0 ? 1 : 0;
    case kLevelYear:
    case kLevelRate:
    case kApply:
    case kAdjustButton:
    case kAdjustTo:
      return 0;
    // An index whose table could not be read cannot be chosen.
    case kTsxButton:
      return m_bTsxRead ? 0 : 1;
    case kSandPButton:
      return m_bSandPRead ? 0 : 1;
    default:
      return DDialog::AvailabilityTest(context);
  }
}

void GCustomRatesGrid::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == kAge || id == kYear || id == kDuration) RelabelGridRows();
  if (id == kReturn && m_pRowSet && m_pRowSet->GetIndex() >= 0) {
    m_pRowSet->PokeDouble(kReturn, context.PeekDouble());
    m_pRowSet->Flush();
    ComputeAverages();
  }
  DDialog::ControlChange(context);
}

bool GCustomRatesGrid::Hide(DDialogContext& context, bool hide) {
  if (!hide && context.GetId() == kReturn && context.Valid() &&
      !(m_pGridControl && m_pGridControl->GetActiveEditor() == context.GetControlWindow()))
    return true;
  return DGridDlg::Hide(context, hide);
}

// ---- rows and labels

void GCustomRatesGrid::FitGridRows() {
  if (!m_pGridControl || !m_pRowSet) return;
  m_pGridControl->SetRedraw(false);
  GULDocument* doc = GetULDocument();
  const long effective = static_cast<LONG>(PeekJulian(ulid::EffectiveDate));
  const int year = GetYearFromJulian(effective) - 1;
  const int age = doc && doc->PeekInt(4470) == 21
                      ? CalcAgeNearestBirthday(doc->GetJulianFieldFromBase(ulid::Birth), effective) - 1
                      : 0;
  const int mode = PeekInt(kDisplay);
  auto label = [&](int i) { return mode == 0 ? year + 1 + i : mode == 2 ? age + 1 + i : 1 + i; };
  const int n = m_iRowCount;
  DRecSet& rows = *m_pRowSet;
  int i = 0;
  rows.Rewind();
  while (rows.Skip(1)) {
    if (i < n) {
      rows.PokeInt(kLabel, label(i));
      rows.Flush();
    }
    ++i;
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
  m_pGridControl->SetDataSource(rows);
  m_pGridControl->SetRedraw(true);
  ComputeAverages();
}

void GCustomRatesGrid::RelabelGridRows() {
  if (!m_pGridControl || !m_pRowSet) return;
  const long remembered = m_pRowSet->GetIndex();
  FitGridRows();
  AfterChange(remembered, true);
}

void GCustomRatesGrid::AfterChange(long remembered, bool transfer) {
  if (m_pRowSet && remembered >= 0 && m_pRowSet->RecordExists(remembered)) m_pRowSet->Goto(remembered);
  if (transfer) TransferAllToControls();
  if (m_pGridControl) m_pGridControl->Repaint();
}

// ---- rate source

void GCustomRatesGrid::ShowRateSource() {
  const bool custom = PeekInt(kCustom) != 0, tsx = PeekInt(kTsx) != 0, sandp = PeekInt(kSandP) != 0;
  const bool adjusted = PeekInt(kAdjusted) != 0;
  int caption = 6232, button = 6237;
  if (custom) caption = 6232, button = 6237;
  if (tsx && !adjusted) caption = 6233, button = 6238;
  if (sandp && !adjusted) caption = 6234, button = 6238;
  if (tsx && adjusted) caption = 6235, button = 6238;
  if (sandp && adjusted) caption = 6236, button = 6238;
  if (!custom && !tsx && !sandp) {
    PokeInt(kCustom, 1);
    PokeInt(kTsx, 0);
    PokeInt(kSandP, 0);
    PokeInt(kAdjusted, 0);
    caption = 6232;
    button = 6237;
  }
  if (!HWindow) return;
  SetWindowTextA(HWindow, Text(caption).c_str());
  if (HWND clear = ::GetDlgItem(HWindow, kClear)) SetWindowTextA(clear, Text(button).c_str());
}

void GCustomRatesGrid::LoadIndexRates(const double* table) {
  // A table that could not be read is never loaded: the rows keep their returns.
  if (!m_pRowSet || !table || (table == m_TSX && !m_bTsxRead) || (table == m_SandP && !m_bSandPRead)) return;
  DRecSet& rows = *m_pRowSet;
  const int n = std::min(m_iRowCount, kIndexYears);
  rows.Rewind();
  for (int i = 0; i < n && rows.Skip(1); ++i) {
    rows.PokeDouble(kReturn, table[i] / 100.0);
    rows.Flush();
  }
  TransferAllToControls();
  if (m_pGridControl) m_pGridControl->Repaint();
}

void GCustomRatesGrid::ReloadIndexInUse() {
  if (PeekInt(kTsx) == 1)
    LoadIndexRates(m_TSX);
  else if (PeekInt(kSandP) == 1)
    LoadIndexRates(m_SandP);
}

// ---- averages, level rate, adjustment

void GCustomRatesGrid::ApplyLevelRate() {
  if (!m_pRowSet) return;
  const int y = static_cast<int>(PeekDouble(kLevelYear));
  const double level = PeekDouble(kLevelRate);
  DRecSet& rows = *m_pRowSet;
  int row = 0;
  rows.Rewind();
  while (rows.Skip(1)) {
    ++row;
    if (y >= kFirstLevelYear && row > y) rows.PokeDouble(kReturn, level);
    rows.Flush();
  }
  TransferAllToControls();
  if (m_pGridControl) m_pGridControl->Repaint();
  ComputeAverages();
}

void GCustomRatesGrid::AdjustToAverage(bool total) {
  if (!m_pRowSet) return;
  const double target = 1 + PeekDouble(kAdjustTo);
  const double current = 1 + PeekDouble(total ? kTotalAverage : kAverage);
  // An average of -100 % has nothing to scale from.
  if (current <= 0.0 || !std::isfinite(current) || !std::isfinite(target)) return;
  int n = static_cast<int>(PeekDouble(kLevelYear));
  if (n > m_iRowCount || n < kFirstLevelYear) n = m_iRowCount;
  DRecSet& rows = *m_pRowSet;
  rows.Rewind();
  for (int i = 0; i < n && rows.Skip(1); ++i) {
    rows.PokeDouble(kReturn, (1 + rows.PeekDouble(kReturn)) * target / current - 1);
    rows.Flush();
  }
  TransferAllToControls();
  if (m_pGridControl) m_pGridControl->Repaint();
  ComputeAverages();
}

void GCustomRatesGrid::ComputeAverages() {
  if (!m_pRowSet) return;
  DRecSet& rows = *m_pRowSet;
  const long remembered = rows.GetIndex();
  const int level = static_cast<int>(PeekDouble(kLevelYear));
  double product = 0.0, atLevel = 1.0;
  int i = 0;
  // One return per row, read from the stored rows.
  rows.Rewind();
  while (rows.SkipStored()) {
    const double growth = 1 + rows.PeekStoredDouble(kReturn);
    product = i == 0 || product == 0.0 ? growth : product * growth;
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
  if (level == kNoLevelYear) levelAverage = totalAverage;
  PokeDouble(kAverage, levelAverage);
  PokeDouble(kTotalAverage, totalAverage);
  // Back on the remembered row; after the last when it no longer loads.
  if (remembered >= 0 && !rows.Goto(remembered)) rows.Unwind();
}

bool GCustomRatesGrid::CheckLevelRateYear() {
  const double year = PeekDouble(kLevelYear);
  const int last = GetGridRowCount() - 1;
  if (year >= kFirstLevelYear && year <= last) return true;
  const std::string text = GULValidator::Format(Text(6246), {kFirstLevelYear, last});
  ::MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
  return false;
}

bool GCustomRatesGrid::CheckTotalAverage() {
  if (PeekDouble(kTotalAverage) <= kHighestTotalAverage) return true;
  const std::string text = GULValidator::Format(Text(6216), {10.0});
  ::MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
  return false;
}

// ---- buttons

bool GCustomRatesGrid::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  const long remembered = m_pRowSet ? m_pRowSet->GetIndex() : -1;
  auto chooseIndex = [&](bool tsx) {
    PokeInt(kCustom, 0);
    PokeInt(kTsx, tsx ? 1 : 0);
    PokeInt(kSandP, tsx ? 0 : 1);
    PokeInt(kAdjusted, 0);
    PokeDouble(kLevelYear, kNoLevelYear);
    PokeDouble(kLevelRate, 0.0);
    ShowRateSource();
    LoadIndexRates(tsx ? m_TSX : m_SandP);
    ComputeAverages();
    PokeDouble(kAdjustTo, PeekDouble(kAverage));
    AfterChange(remembered, false);
  };
  switch (id) {
    case kTsxButton:
      if (m_bTsxRead) chooseIndex(true);
      return true;
    case kSandPButton:
      if (m_bSandPRead) chooseIndex(false);
      return true;
    case kAdjustButton:
      PokeInt(kCustom, 1);
      PokeInt(kAdjusted, 1);
      ShowRateSource();
      ReloadIndexInUse();
      ComputeAverages();
      AdjustToAverage(false);
      ApplyLevelRate();
      AfterChange(remembered, false);
      return true;
    case kApply: {
      if (!CheckLevelRateYear()) return false;
      ReloadIndexInUse();
      ComputeAverages();
      const bool adjusted = PeekInt(kAdjusted) == 1;
      if (adjusted) AdjustToAverage(true);
      PokeInt(kCustom, 1);
      ApplyLevelRate();
      AfterChange(remembered, false);
      if (adjusted) AdjustToAverage(false);
      return true;
    }
    case kClear: {
      PokeInt(kCustom, 1);
      PokeInt(kTsx, 0);
      PokeInt(kSandP, 0);
      PokeInt(kAdjusted, 0);
      ShowRateSource();
      PokeDouble(kAdjustTo, 0.0);
      PokeDouble(kLevelYear, kNoLevelYear);
      PokeDouble(kLevelRate, 0.0);
      if (m_pRowSet) {
        m_pRowSet->Rewind();
        while (m_pRowSet->Skip(1)) {
          m_pRowSet->PokeDouble(kReturn, 0.0);
          m_pRowSet->Flush();
        }
      }
      AfterChange(remembered, true);
      ComputeAverages();
      return true;
    }
    case kFill:
    case kInflate:
    case kInterpolate: {
      if (!m_pGridControl || !m_pRowSet) return true;
      DRecSet& rows = *m_pRowSet;
      const std::vector<int> selected = ulgrid::SelectedRows(*m_pGridControl, rows);
      if (selected.empty()) return true;
      double rate = 0;
      if (id == kInflate && m_RateBox.Ask(GetULDocument(), this, &rate, 0, kMaxAge) == IDCANCEL) return true;
      PokeInt(kCustom, 1);
      PokeInt(kTsx, 0);
      PokeInt(kSandP, 0);
      PokeInt(kAdjusted, 0);
      PokeDouble(kLevelYear, kNoLevelYear);
      PokeDouble(kLevelRate, 0.0);
      ShowRateSource();
      if (id == kInterpolate) {
        ulgrid::Interpolate(rows, ulgrid::FirstRun(selected), {kReturn});
      } else if (ulgrid::GotoPosition(rows, selected.front())) {
        const double factor = 1 + rate;
        double v = rows.PeekDouble(kReturn);
        for (size_t k = 1; k < selected.size(); ++k) {
          if (!ulgrid::GotoPosition(rows, selected[k])) break;
          if (id == kInflate) v *= factor;
          rows.PokeDouble(kReturn, v);
          rows.Flush();
        }
      }
      AfterChange(remembered, id != kInterpolate);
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
  PokeDouble(kLevelYear, m_dLevelYear);
  PokeDouble(kLevelRate, m_dLevelRate);
  ComputeAverages();
}

void GCustomRatesGrid::CmCancel() {
  PokeInt(kTsx, PeekInt(kTsxOnOpening));
  PokeInt(kSandP, PeekInt(kSandPOnOpening));
  PokeInt(kCustom, PeekInt(kCustomOnOpening));
  PokeInt(kAdjusted, PeekInt(kAdjustedOnOpening));
  DDialog::CmCancel();
}

bool GCustomRatesGrid::CanClose() {
  DDialogContext* apply = GetContext(kApply);
  DDialogContext* adjust = GetContext(kAdjustButton);
  auto available = [this](DDialogContext* c, int id) {
    if (c) return AvailabilityTest(*c) == 0;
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
  const bool levelAtRest = static_cast<int>(PeekDouble(kLevelYear)) == kNoLevelYear && PeekDouble(kLevelRate) == 0.0;
  if (available(apply, kApply) && !levelAtRest) ok = click(apply, kApply);
  // Typed returns are scaled to the adjust-to value only while the returns are adjusted: scaling them to an
  // adjust-to value left at 0 would destroy them.
  if (PeekInt(kAdjusted) == 1 && available(adjust, kAdjustButton)) ok = click(adjust, kAdjustButton) && ok;
  ComputeAverages();
  ok = CheckTotalAverage() && ok;
  return DDialog::CanClose() && ok;
}
