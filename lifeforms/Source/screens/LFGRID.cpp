// The permanent variable extra grid: one row per step of the rated coverage's table, the amounts kept by
// position from the rating's stored rows, Clear to zero, Cancel back to the stored amounts.
#include "ClipBuffer.h"
#include "DRecGrid.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "GLFView.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "win32/msgbox.h"

using namespace lfsym;

// Sends Cancel and OK to the grid's own handlers: Cancel has to restore the amounts first.
DEFINE_RESPONSE_TABLE1(GLFVariableRatingGrid, DGridDlg)
  EV_COMMAND(IDCANCEL, CmCancelGrid),
  EV_COMMAND(IDOK, CmOkGrid),
END_RESPONSE_TABLE;

// The ratings pointer is kept, not copied, and read again on each Fill, so the set must outlive
// the dialog.
GLFVariableRatingGrid::GLFVariableRatingGrid(GLFDocument* document, TWindow* parent, const char* resourceName,
                                             TModule* module, int age, int code, DMemRecSet* ratings)
    : DGridDlg(document, parent, resourceName, &m_Validator, module),
      m_iStartAge(age),
      m_iCoverageCode(code),
      m_pRatings(ratings),
      m_Rows(LoadSymTable("LFPERMVARIABLERATING"), nullptr) {}

GLFVariableRatingGrid::~GLFVariableRatingGrid() = default;

// Works out the rows for a coverage code. Code 107 at age 30 gives durations 0, 20 and 40 at ages
// 31, 51 and 71; the next, 91, is not below 85. Code 114 has three yearly rows starting at the age
// itself. An unknown code, or an age too high for one step, gives no rows.
std::vector<GLFVariableRatingGrid::Row> GLFVariableRatingGrid::RowsOf(int code, int age) {
  int step = 0, below = 0;
  switch (code) {
    case 107: step = 20; below = 85; break;
    case 108: step = 10; below = 85; break;
    case 112: case 121: case 127: step = 10; below = 75; break;
    case 114: return {{0, age}, {1, age + 1}, {2, age + 2}};
    default: return {};
  }
  std::vector<Row> rows;
  for (int d = 0; age + 1 + d < below; d += step) rows.push_back({d, age + 1 + d});
  return rows;
}

TWindow* GLFVariableRatingGrid::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == PermanentVariableExtraByDuration) return new DRecGrid(context);
  return DGridDlg::MakeControl(context);
}

void GLFVariableRatingGrid::SetupControl(DDialogContext& context) {
  DGridDlg::SetupControl(context);
  switch (context.GetId()) {
    case Duration: case AttainedAge: context.SetPattern(0x30000); break;
    case ExtraPer1000: context.SetPattern(0x50003); break;
    case PermanentVariableExtraByDuration: {
      m_pGridCtl = dynamic_cast<DRecGrid*>(context.GetControlObject());
      if (!m_pGridCtl) break;
      m_pGridCtl->SetRedraw(false);
      m_pGridCtl->UseVScrollBar();
      m_pGridCtl->SetNumColumns(4);
      m_pGridCtl->SetNumRows(5);
      // Column 0 has no width and no field, so it stays out of sight; the fields start at column
      // 1.
      static constexpr int widths[] = {0, 30, 30, 60};
      for (int c = 0; c < 4; ++c) m_pGridCtl->SetColumnWidth(c, widths[c]);
      m_pGridCtl->SetRowHeight(20);
      m_pGridCtl->SetColumnId(1, Duration);
      m_pGridCtl->SetColumnId(2, AttainedAge);
      m_pGridCtl->SetColumnId(3, ExtraPer1000);
      m_pGridCtl->SetRedraw(true);
      // Calls the base cancel directly, because CmCancelGrid would run Fill again and repeat its
      // error box.
      if (!Fill(false)) DDialog::CmCancel();
      break;
    }
    default: break;
  }
}

// Builds the rows from scratch and gives them amounts: zero when clearing, otherwise the stored
// ones. False means that there are no rows to show.
bool GLFVariableRatingGrid::Fill(bool clear) {
  DMemRecSet stored(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
  DBlobClipBuffer block(1, 1);
  // If a step here fails, stored stays empty and the amounts come out as zero.
  if (m_pRatings && m_pRatings->Valid() && m_pRatings->Request(PermanentVariableExtraRows, block)) {
    block.Reset();
    if (block.GetBytesUsed() != 0 && stored.GetAllFromClipBuffer(block) && stored.GetRecordCount() > 0) stored.Flush();
  }
  stored.Rewind();
  const std::vector<Row> rows = RowsOf(m_iCoverageCode, m_iStartAge);
  if (rows.empty()) {
    ::MessageBoxA(nullptr, "Permanent variable rating not implemented for this rider or benefit", "Error",
                  MB_OK | MB_ICONSTOP);
    return false;
  }
  // The rows are the dialog's own: the steps of one rating, never a set of the document.
  m_pRowSet = &m_Rows;
  // Emptied first, since Clear and Cancel fill again and would otherwise append a second set of
  // rows.
  m_pRowSet->Zap();
  bool more = true;
  for (const Row& r : rows) {
    // Pairs rows by position, not by age. Once the stored rows run out, more stays false: with
    // four rows and two stored, the last two get zero.
    more = more && stored.Skip(1) && stored.Valid();
    m_pRowSet->Append();
    m_pRowSet->PokeInt(Duration, r.duration);
    m_pRowSet->PokeInt(AttainedAge, r.age);
    m_pRowSet->PokeDouble(ExtraPer1000, clear || !more ? 0.0 : stored.PeekDouble(ExtraPer1000));
    m_pRowSet->Flush();
  }
  m_pRowSet->Rewind();
  if (m_pGridCtl) {
    m_pGridCtl->SetDataSource(*m_pRowSet);
    m_pGridCtl->SetRedraw(true);
  }
  return true;
}

// Clear is answered as not handled, as every button of the grid.
bool GLFVariableRatingGrid::BnClicked(DDialogContext& context) {
  if (context.GetId() == ClearTheVariableExtra) Fill(true);
  return false;
}

void GLFVariableRatingGrid::CmCancelGrid() {
  // Puts the stored amounts back before closing, which discards what was typed or cleared.
  Fill(false);
  DDialog::CmCancel();
}

void GLFVariableRatingGrid::CmOkGrid() { TPropertyPage::CmOk(); }
