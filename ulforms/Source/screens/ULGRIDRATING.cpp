// The permanent variable extra grid: one row per step of the extra, built from its kind and the rating's
// stored rows.
#include "DRecGrid.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "ULDOCUM.h"
#include "ulsym.h"

namespace {


// The first duration's age offset, the step, and the age the rows stay below; false for a kind with no rule.
bool StepsOf(int kind, int& step, int& below) {
  switch (kind) {
    case 108: step = 10; below = 85; return true;
    case 107: step = 20; below = 85; return true;
    case 118: case 122: case 125: step = 10; below = 75; return true;
    default: return false;
  }
}

}  // namespace

GVariableRatingGrid::GVariableRatingGrid(GULDocument* document, TWindow* parent, TModule* module, int age, int kind,
                                         DRec* rating)
    : DGridDlg(document, parent, "UL_Grid_Rating", &m_Validator, module),
      m_Validator(document),
      m_iAge(age),
      m_iKind(kind),
      m_pRating(rating),
      m_Rows(LoadSymTable("ULTRMRATING"), nullptr) {
  m_Validator.SetGridType(GULGridValidator::kAddDeposit);
}

GVariableRatingGrid::~GVariableRatingGrid() = default;

void GVariableRatingGrid::SetupWindow() {
  DGridDlg::SetupWindow();
  ulgrid::AddScrollBar(m_pGridCtl, m_pRowSet);
}

TWindow* GVariableRatingGrid::MakeControl(DDialogContext& context) {
  if (TWindow* grid = ulgrid::MakeGridControl(context, {ulsym::FlatExtraField1})) return grid;
  // The column headings are plain texts, not the rating fields of the same ids.
  if (context.GetId() >= ulsym::FlatExtraField2 && context.GetId() <= ulsym::FlatExtraField4) return nullptr;
  return DGridDlg::MakeControl(context);
}

void GVariableRatingGrid::SetupControl(DDialogContext& context) {
  DGridDlg::SetupControl(context);
  const int id = context.GetId();
  if (id == ulsym::YearIndex || id == ulsym::AgeOfTheYear) context.SetPattern(0x30000);
  if (id == ulsym::ExtraOfTheYear) context.SetPattern(0x50003);
  if (id != ulsym::FlatExtraField1) return;
  m_pGridCtl = dynamic_cast<DRecGrid*>(context.GetControlObject());
  if (!m_pGridCtl) return;
  // The rows are the grid's own: the steps of one rating, never the document's.
  m_pRowSet = &m_Rows;
  static constexpr int fields[] = {0, ulsym::YearIndex, ulsym::AgeOfTheYear, ulsym::ExtraOfTheYear};
  static constexpr int widths[] = {0, 30, 30, 60};
  ulgrid::LayOut(*m_pGridCtl, {4, fields, widths, 5, 20});
  BuildRatingRows();
}

void GVariableRatingGrid::ControlChange(DDialogContext& context) { DDialog::ControlChange(context); }

bool GVariableRatingGrid::BnClicked(DDialogContext& context) {
  if (context.GetId() == ulsym::Clear) BuildRatingRows();
  return true;
}

void GVariableRatingGrid::BuildRatingRows() {
  if (!m_pRowSet) m_pRowSet = &m_Rows;
  DMemRecSet stored(LoadSymTable("ULTRMRATING"), nullptr);
  DBlobClipBuffer block(1, 1);
  if (m_pRating && m_pRating->Request(ulsym::VariableExtraByYear, block)) {
    block.Reset();
    if (block.GetBytesUsed() != 0 && stored.GetAllFromClipBuffer(block) && stored.GetRecordCount() > 0) stored.Flush();
  }
  struct Row {
    int duration, age;
  };
  std::vector<Row> rows;
  int step = 0, below = 0;
  if (m_iKind == 120) {
    rows = {{0, m_iAge}, {1, m_iAge + 1}, {2, m_iAge + 2}};
  } else if (StepsOf(m_iKind, step, below)) {
    for (int d = 0; m_iAge + 1 + d < below; d += step) rows.push_back({d, m_iAge + 1 + d});
  }
  if (!rows.empty()) {
    DRecSet& grid = *m_pRowSet;
    grid.Zap();
    bool more = stored.Rewind();
    for (const Row& r : rows) {
      more = more && stored.Skip(1) && stored.Valid();
      const double amount = more ? stored.PeekDouble(ulsym::ExtraOfTheYear) : 0.0;
      grid.Append();
      grid.PokeInt(ulsym::YearIndex, r.duration);
      grid.PokeInt(ulsym::AgeOfTheYear, r.age);
      grid.PokeDouble(ulsym::ExtraOfTheYear, amount);
      grid.Flush();
    }
  }
  m_pRowSet->Rewind();
  if (m_pGridCtl) {
    m_pGridCtl->SetDataSource(*m_pRowSet);
    m_pGridCtl->SetRedraw(true);
  }
}
