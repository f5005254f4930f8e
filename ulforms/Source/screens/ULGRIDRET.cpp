/*
 * Shows a grid of amounts by year up to the retirement age and can fill those amounts from a text
 * file. SetupControl takes the row set from the grid control and brings it to the length
 * GetGridRowCount works out; import, save and restore all work on that set and do nothing before
 * it is there. ImportFile fills the rows that exist and adds none, so the sizing has to come
 * first.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "DRecGrid.h"
#include "DRecSet.h"
#include "GULGrids.h"
#include "ULDOCUM.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// The longest line of an import file that is read; the rest of a longer line is skipped.
constexpr size_t kLineLength = 259;

// Any language number other than 0 counts as French; with no document or no session the texts come
// out in English.
bool French(GULDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session && session->GetLanguage() != 0;
}

}  // namespace

GRetirementGrid::GRetirementGrid(GULDocument* document, TWindow* parent, TModule* module)
    : DGridDlg(document, parent, "UL_Grid_Retirement", &m_Validator, module), m_Validator(document) {
  m_Validator.SetGridType(GULGridValidator::kAddDeposit);
}

GRetirementGrid::~GRetirementGrid() = default;

void GRetirementGrid::SetupWindow() {
  DGridDlg::SetupWindow();
  ulgrid::AddScrollBar(m_pGridControl, m_pRowSet);
}

int GRetirementGrid::GetGridRowCount() {
  auto* doc = dynamic_cast<GULDocument*>(GetDocument());
  if (!doc) return 0;
  // A single life counts from the rated-up age, every other product from the joint equal age.
  // Retirement at 65 from age 40 gives 25 rows; from age 70 the difference is negative and becomes
  // 0.
  const int age = doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? doc->GetRatedUpAgeBaseInsured() : doc->GetJointEqualAge();
  return std::max(0, PeekInt(ulsym::RetirementAge) - age);
}

TWindow* GRetirementGrid::MakeControl(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ulsym::Year_6544 || id == ulsym::Amount_6545 || id == ulsym::RetirementRows) context.SetHot();
  if (TWindow* grid = ulgrid::MakeGridControl(context, {ulsym::RetirementRows})) return grid;
  return DDialog::MakeControl(context);
}

void GRetirementGrid::SetupControl(DDialogContext& context) {
  DGridDlg::SetupControl(context);
  const int id = context.GetId();
  if (id == ulsym::Year_6544) context.SetPattern(0x30000);
  if (id == ulsym::Amount_6545) context.SetPattern(0x90001);
  if (id == ulsym::RetirementAmount) context.SetPattern(0x10002);
  if (id != ulsym::RetirementRows) return;
  m_pGridControl = dynamic_cast<DRecGrid*>(context.GetWindowPtr());
  if (!m_pGridControl) return;
  m_pRowSet = m_pGridControl->GetDataSource();
  static constexpr int fields[] = {0, ulsym::Year_6544, ulsym::Amount_6545};
  static constexpr int widths[] = {0, 50, 90};
  ulgrid::LayOut(*m_pGridControl, {3, fields, widths, 12, 20});
  if (m_pRowSet) {
    DRecSet& rows = *m_pRowSet;
    const int n = GetGridRowCount();
    // The existing rows keep their years; new ones count on from their position.
    for (long i = rows.GetRecordCount(); i < n; ++i) {
      rows.Append();
      // With 3 rows present and n at 5, i runs over 3 and 4 and the new rows get years 4 and 5.
      rows.PokeInt(ulsym::Year_6544, static_cast<int>(i + 1));
      rows.PokeDouble(ulsym::Amount_6545, 0.0);
      rows.Flush();
    }
    if (rows.GetRecordCount() > n && ulgrid::GotoPosition(rows, n)) {
      // A Delete that fails ends the loop, so a row that cannot be removed does not keep it
      // spinning.
      while (rows.GetRecordCount() > n && rows.Delete()) {
      }
      if (n > 0) rows.Flush();
    }
    rows.Rewind();
  }
  m_pGridControl->SetRedraw(true);
}

bool GRetirementGrid::ImportFile(const std::string& path) {
  if (!m_pRowSet) return false;
  DRecSet& rows = *m_pRowSet;
  const int n = static_cast<int>(rows.GetRecordCount());
  std::vector<double> amounts;
  // The amounts are gathered here before any row is touched, which is what lets a failed read
  // leave the grid unchanged. With 4 rows and the lines "100", "abc" and an empty one, the amounts
  // are 100, 100, 0 and 0.
  amounts.reserve(static_cast<size_t>(n));
  std::ifstream in(path);
  bool ok = in.is_open();
  double v = 0;
  std::string line;
  for (int i = 0; ok && i < n; ++i) {
    if (!std::getline(in, line)) {
      // Past the last line every row gets 0; a read error leaves the rows as they were.
      if (in.bad()) ok = false;
      line.clear();
    }
    // Without this a blank line ending in a carriage return would not count as empty, and would
    // repeat the last amount instead of giving 0.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLineLength) line.resize(kLineLength);
    if (line.empty()) {
      v = 0;
    } else {
      char* end = nullptr;
      // The number at the start of the line is enough: "250 per year" reads as 250.
      const double read = std::strtod(line.c_str(), &end);
      if (end != line.c_str()) v = read;  // a line that starts with no number keeps the last amount
    }
    amounts.push_back(v);
  }
  if (!ok) {
    const bool french = French(dynamic_cast<GULDocument*>(GetDocument()));
    const std::string shown = path.substr(0, kLineLength);
    const std::string text = french ? "Le fichier " + shown + " ne peut pas \xEAtre lu. Les montants restent tels quels."
                                    : "The file " + shown + " cannot be read. The amounts stay as they were.";
    ::MessageBoxA(HWindow, text.c_str(), french ? "Erreur" : "Error", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The loop skips before it pokes, so it counts on Rewind stopping ahead of the first row.
  rows.Rewind();
  for (double amount : amounts) {
    if (!rows.Skip(1)) break;
    rows.PokeDouble(ulsym::Amount_6545, amount);
    rows.Flush();
  }
  rows.Rewind();
  if (m_pGridControl) {
    m_pGridControl->SetDataSource(rows);
    m_pGridControl->SetRedraw(true);
  }
  return true;
}

bool GRetirementGrid::BnClicked(DDialogContext& context) {
  if (context.GetId() != ulsym::Import) return false;
  const bool french = French(dynamic_cast<GULDocument*>(GetDocument()));
  char name[ImportProposalDialog::kBufferSize] = {};
  ImportProposalDialog chooser(french ? "Importer de ..." : "Import From ...", name, true, this, "ImportFileDlg",
                               nullptr, GetModule());
  // ImportFile shows its own message on failure, so its result is not looked at; a cancelled
  // choice still counts as a handled click.
  if (chooser.Execute() == IDOK) ImportFile(name);
  return true;
}

void GRetirementGrid::SaveAllData() {
  if (m_pRowSet) ulgrid::SaveRows(*m_pRowSet, m_SavedRows);
}

void GRetirementGrid::RestoreAllData() {
  // Puts back what SaveAllData last stored in m_SavedRows.
  if (m_pRowSet) ulgrid::RestoreRows(*m_pRowSet, m_SavedRows);
}
