/*
 * Runs the dialogs that edit a proposal and ties their fields to the validation rules: the field
 * pages, the property sheet, and the pickers for reports, columns and a percentage. Values are
 * moved out of the controls, or saved by the tab, before the rules are evaluated, so the rules
 * judge what is on the screen. GProposalDialog registers itself as the rule set's page while it is
 * up and turns a changed field's status into a window property that EvPaint draws as a coloured
 * frame. GRepSelDialog and GColSelDialog hold their choices as lists of ids. A refused check
 * leaves the dialog open with its entries.
 */
#include "sharedforms/GProposalDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DFlatfileRecSet.h"
#include "DMemRecSet.h"
#include "DRecSet.h"
#include "DSpinner.h"
#include "DSymTable.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GValidator.h"
#include "sharedforms/GView.h"

namespace {

// These are field ids in the document and the column sets, except symMode, which is the value
// poked into the view's mode field. symChosenColumns is also the id of the combo box of
// GColSelDialog.
enum { symMode = 3, symChosenReports = 1273, symChosenColumns = 1270, symColumnSetName = 1275, symColumnIds = 1274 };
enum { listReports = 1273, listAvailable = 1166, listChosen = 1167, listMessages = 1208 };
enum { btnAdd = 1077, btnRemove = 1078, btnNewSet = 1079, btnRemoveSet = 1080, btnDown = 1179, btnUp = 1180 };

// Both helpers accept a null view, because the constructors call them in their initialiser lists,
// before anything could check the pointer.
DValidator* ViewValidator(GView* view) { return view ? view->GetValidator() : nullptr; }
DDocument* ViewDocument(GView* view) { return view ? view->GetGDocument() : nullptr; }

// A set kept in a flat file needs a second step, FileFlush, after its record is flushed. False
// means that the set was null or that one of the two steps failed.
bool FlushSet(DRecSet* set) {
  if (!set || !set->Flush()) return false;
  auto* flat = dynamic_cast<DFlatfileRecSet*>(set);
  return !flat || flat->FileFlush();
}

}  // namespace

// ---- GProposalDialog ----

DEFINE_RESPONSE_TABLE1(GProposalDialog, DDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_WM_DESTROY,
  EV_WM_PAINT,
END_RESPONSE_TABLE;

// An explicit module wins, then the view's own; with neither, the base gets null.
GProposalDialog::GProposalDialog(GView* view, const char* resourceName, int flags, TModule* module)
    : DDialog(ViewDocument(view), view, resourceName, ViewValidator(view), module ? module : view ? view->GetModule() : nullptr),
      m_pView(view),
      m_iFlags(flags) {}

GProposalDialog::GProposalDialog(DDocument* document, TWindow* parent, const char* resourceName, DValidator* validator,
                                 TModule* module)
    : DDialog(document, parent, resourceName, validator, module) {}

GProposalDialog::~GProposalDialog() = default;

// Null when there is no validator or when it is not a GValidator; callers take null as "no rules"
// and skip their checks.
GRuleSet* GProposalDialog::GetRuleSet() const {
  auto* v = dynamic_cast<GValidator*>(validator);
  return v ? v->GetRuleSet() : nullptr;
}

// The page is registered before the base sets up, so the rule set already points here during that
// setup. The page it replaces is kept for EvDestroy to put back.
void GProposalDialog::SetupWindow() {
  if (GRuleSet* rules = GetRuleSet()) {
    m_pPreviousPage = rules->GetPage();
    rules->SetPage(this);
    m_bReporting = true;
  }
  DDialog::SetupWindow();
}

// The previous page is put back only if this dialog is still the registered one; otherwise a page
// that registered later would be pushed out. Clearing m_bReporting keeps a second call from
// restoring again.
void GProposalDialog::EvDestroy() {
  if (GRuleSet* rules = GetRuleSet(); rules && m_bReporting && rules->GetPage() == this) rules->SetPage(m_pPreviousPage);
  m_bReporting = false;
  DDialog::EvDestroy();
}

// The order matters: the base handles the change, the rules then evaluate it, and ShowFieldStatus
// reads the result last. Reading the status earlier would show the one from before the change.
void GProposalDialog::ControlChange(DDialogContext& context) {
  DDialog::ControlChange(context);
  GRuleSet* rules = GetRuleSet();
  if (!rules) return;
  rules->ControlChange(context);
  ShowFieldStatus(context.GetId());
}

// A negative result is raised to 0, so callers and the frame drawing see 0 for "nothing to show",
// the same as without a rule set.
int GProposalDialog::GetFieldStatus(int id) const {
  GRuleSet* rules = GetRuleSet();
  return rules ? std::max(0, rules->GetResults().GetFieldStatus(id)) : 0;
}

// Joins the messages of the results that are at least warnings and name this field among those
// they are shown at, one per line. Two such results "A" and "B" give "A\nB"; none gives an empty
// string.
std::string GProposalDialog::GetFieldMessage(int id) const {
  GRuleSet* rules = GetRuleSet();
  if (!rules) return {};
  std::string text;
  for (const auto& r : rules->GetResults().GetAll())
    if (r.status >= RuleWarning && std::find(r.shown.begin(), r.shown.end(), id) != r.shown.end())
      text += (text.empty() ? "" : "\n") + r.message;
  return text;
}

// The control carries its status (the property "RuleStatus"); the dialog draws it as a frame round the control.
void GProposalDialog::ShowFieldStatus(int id) {
  // A field id without a control in this template has nothing to mark.
  HWND control = ::GetDlgItem(HWindow, id);
  if (!control) return;
  const int status = GetFieldStatus(id);
  // The status itself is stored in the handle, not a pointer to it. Status 0 is stored as null,
  // which is also what GetPropA returns for a control that never had the property, so EvPaint
  // treats both alike.
  SetPropA(control, "RuleStatus", reinterpret_cast<HANDLE>(static_cast<intptr_t>(status)));
  ::InvalidateRect(control, nullptr, TRUE);
  // The frame lies outside the control, on the dialog's own surface, so invalidating the control
  // alone would leave an old frame standing. The window rectangle comes in screen coordinates and
  // is mapped to the dialog's client area as two points.
  RECT around{};
  ::GetWindowRect(control, &around);
  ::MapWindowPoints(nullptr, HWindow, reinterpret_cast<POINT*>(&around), 2);
  // Grown by the frame's full width on each side, which is exactly the area the outermost ring of
  // EvPaint covers.
  around.left -= kStatusFrame;
  around.top -= kStatusFrame;
  around.right += kStatusFrame;
  around.bottom += kStatusFrame;
  ::InvalidateRect(HWindow, &around, TRUE);
}

// Tested from the top down: a status at or above RuleError is red, RuleWarning itself is amber,
// and what remains is white.
COLORREF GProposalDialog::StatusColour(int status) {
  return status >= RuleError ? RGB(204, 0, 0) : status == RuleWarning ? RGB(240, 170, 0) : RGB(255, 255, 255);
}

// Goes through the dialog's direct children and frames the visible ones that carry a positive
// RuleStatus. It evaluates no rules, so it can run as often as Windows asks for a repaint.
void GProposalDialog::EvPaint() {
  // Must be created even when no child has a status: it validates the update region, and without
  // that Windows would go on sending WM_PAINT.
  TPaintDC dc(HWindow);
  for (HWND child = ::GetWindow(HWindow, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int status = static_cast<int>(reinterpret_cast<intptr_t>(GetPropA(child, "RuleStatus")));
    if (status <= 0 || !::IsWindowVisible(child)) continue;
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, HWindow, reinterpret_cast<POINT*>(&r), 2);
    HBRUSH brush = ::CreateSolidBrush(StatusColour(status));
    // Each pass draws a ring one pixel wide, one pixel further out than the last. A control at
    // left 50 gets rings at 49, 48 and so on, up to kStatusFrame pixels away, so its own area is
    // not drawn over.
    for (int k = 1; k <= kStatusFrame; ++k) {
      RECT ring{r.left - k, r.top - k, r.right + k, r.bottom + k};
      ::FrameRect(dc, &ring, brush);
    }
    ::DeleteObject(brush);
  }
}

bool GProposalDialog::BnClicked(DDialogContext& context) { return DDialog::BnClicked(context); }

// The controls are emptied into the document before TPropertyPage closes the page, so an entry
// still being typed is not lost. No rules are checked here; GCommonProposalDialog::CmOk adds that.
void GProposalDialog::CmOk() {
  TransferAllFromControls();
  TPropertyPage::CmOk();
}

// ---- GCommonProposalDialog ----

GCommonProposalDialog::GCommonProposalDialog(GView* view, const char* resourceName, int flags, TModule* module)
    : GProposalDialog(view, resourceName, flags, module) {}

// The table names GProposalDialog as its base, so IDOK, painting and destruction still reach the
// handlers there; IDOK runs the virtual CmOk or the base's, as declared.
DEFINE_RESPONSE_TABLE1(GCommonProposalDialog, GProposalDialog)
  EV_COMMAND(GCommonProposalDialog::kComprehensiveMode, CmComprehensiveMode),
END_RESPONSE_TABLE;

// The mode button is taken out before the base sees it and returns false; other controls go
// through the usual path.
bool GCommonProposalDialog::BnClicked(DDialogContext& context) {
  if (context.GetId() != kComprehensiveMode) return GProposalDialog::BnClicked(context);
  CmComprehensiveMode();
  return false;
}

// The button is no field of the proposal, so it comes as a plain command too.
// The express entries are checked first: a refused switch leaves the proposal in its express mode, with the
// screen as it was.
void GCommonProposalDialog::CmComprehensiveMode() {
  // CanClose judges the document's values, so the entries have to be there first. After a refusal
  // nothing below has run.
  TransferAllFromControls();
  if (!CanClose()) return;
  // Noted before ExpressToAdvanced alters the proposal, while the comparison still concerns only
  // what the user did in this dialog.
  if (m_pView) m_pView->NoteSwitchUnchanged(!EntriesChanged());
  auto* doc = dynamic_cast<GDocument*>(document);
  if (doc) doc->ExpressToAdvanced();
  // A mode id of 0 means that the view names no mode field, and then nothing is poked.
  if (m_pView && m_pView->GetViewSymbols().mode && document) document->PokeInt(m_pView->GetViewSymbols().mode, symMode);
  // Set before the window closes, so that whoever ran the dialog can tell the switch from a plain
  // OK, which ends with IDOK too.
  m_bSwitchedToAdvanced = true;
  if (document) document->SetModifiedFlag(true);
  CloseWindow(IDOK);
}

// Each control saves its field's value as at the dialog's opening; the same taken again now compares.
bool GCommonProposalDialog::EntriesChanged() {
  DBinaryClipBuffer now(1, 1);
  // The buffer is cast to DClipboardBuffer first, so the message carries the address of that base
  // part. Casting the derived pointer straight to LPARAM could give a different address.
  SendToChildren(WMU_SAVEDATA, reinterpret_cast<LPARAM>(static_cast<DClipboardBuffer*>(&now)), false);
  const unsigned used = now.GetBytesUsed();
  // Different sizes already mean a change, and equal sizes keep the memcmp within both buffers.
  // Two empty buffers count as unchanged.
  if (used != saveBuffer.GetBytesUsed()) return true;
  return used && std::memcmp(now.SeeData(), saveBuffer.SeeData(), used) != 0;
}

// Evaluates the whole rule set, not just the fields that were touched, and refuses to close while
// a rule is invalid. The entries are in the document by then, even when the closing is refused.
void GCommonProposalDialog::CmOk() {
  TransferAllFromControls();
  if (GRuleSet* rules = GetRuleSet()) {
    rules->EvaluateSystem();
    if (rules->HasInvalidRules()) {
      const std::string text = rules->GetErrorText(false);
      ::MessageBoxA(HWindow, text.c_str(), "SH0007 Validator Failure", MB_OK | MB_ICONSTOP);
      return;
    }
  }
  TPropertyPage::CmOk();
}

// ---- GAdvancedProperty ----

DEFINE_RESPONSE_TABLE1(GAdvancedProperty, DPropertyDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(GAdvancedProperty::kShowInvalidRules, CmShowInvalidRules),
END_RESPONSE_TABLE;

// The document and the validator are kept as plain pointers that the sheet does not delete here,
// so both must outlive it.
GAdvancedProperty::GAdvancedProperty(TWindow* parent, const char* resourceName, Tab::Style style, DDocument* document,
                                     DValidator* validator, TModule* module)
    : DPropertyDialog(parent, TResId(resourceName), style, module), m_pDocument(document), m_pValidator(validator) {}

GAdvancedProperty::~GAdvancedProperty() = default;

// The results are evaluated afresh before they are asked for, since the pages may have changed
// values since the last time. With no rule set the proposal counts as valid.
bool GAdvancedProperty::CheckProposal() {
  auto* v = dynamic_cast<GValidator*>(m_pValidator);
  GRuleSet* rules = v ? v->GetRuleSet() : nullptr;
  if (!rules) return true;
  rules->EvaluateSystem();
  return !rules->HasInvalidRules();
}

// Returns the number of messages shown, 0 when the validator has none. The text arrives as one
// string with line breaks and is split into one list row per message.
int GAdvancedProperty::ReportExistingErrors() {
  auto* v = dynamic_cast<GValidator*>(m_pValidator);
  std::string text;
  if (!v || !v->ExistingErrors(text) || text.empty()) return 0;
  std::vector<std::string> lines;
  for (size_t at = 0; at <= text.size();) {
    // find gives npos for the last line, which min turns into the text's end. "a\n\nb" gives "a"
    // at 0, an empty line at 2 that is skipped, and "b" at 3; at then becomes 5 and the loop ends.
    const size_t end = std::min(text.find('\n', at), text.size());
    if (end > at) lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // The messages go into the box's list once it is up.
  class RulesBox : public TDialog {
   public:
    // Keeps a reference to the lines, which works because the vector and the box are both locals
    // of this call and the box runs inside it.
    RulesBox(TWindow* p, TModule* m, const std::vector<std::string>& l) : TDialog(p, TResId("PropertyRules"), m), lines(l) {}
    void SetupWindow() override {
      TDialog::SetupWindow();
      for (const auto& s : lines) SendDlgItemMessage(listMessages, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    const std::vector<std::string>& lines;
  } rulesBox(this, GetModule(), lines);
  // A negative result means that the box could not be run, so the messages appear in a plain
  // message box instead of being lost.
  if (rulesBox.Execute() < 0) ::MessageBoxA(HWindow, text.c_str(), "SH0007 Validator Failure", MB_OK | MB_ICONSTOP);
  return static_cast<int>(lines.size());
}

void GAdvancedProperty::CmShowInvalidRules() { ReportExistingErrors(); }

// The open page is checked and its data saved before the rules run; otherwise they would judge the
// values from before the last edits. A sheet with the NeverClose style ignores OK altogether.
void GAdvancedProperty::CmOk() {
  if (style & Tab::NeverClose) return;
  if (tab && !(tab->CheckCanClose() && tab->SavePageData())) return;
  if (!CheckProposal()) {
    ReportExistingErrors();
    return;
  }
  CloseAction(1);
}

// ---- GSlideHitDialog ----

DEFINE_RESPONSE_TABLE1(GSlideHitDialog, DSlideHitDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

// The one parent is passed for both window arguments of the base.
GSlideHitDialog::GSlideHitDialog(DDocument* document, TWindow* parent, const char* templateName, DValidator* validator,
                                 TModule* module)
    : DSlideHitDialog(document, parent, parent, templateName, validator, module) {}

void GSlideHitDialog::CmOk() {
  TransferAllFromControls();
  TPropertyPage::CmOk();
}

// ---- GRepSelDialog ----

DEFINE_RESPONSE_TABLE1(GRepSelDialog, DDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GRepSelDialog::GRepSelDialog(TFrameWindow* frame, GView* view, const char* resourceName, bool modal, TModule* module)
    : DDialog(ViewDocument(view), frame ? static_cast<TWindow*>(frame) : view, resourceName, ViewValidator(view),
              module ? module : view ? view->GetModule() : nullptr),
      m_pView(view),
      m_bModal(modal) {}

void GRepSelDialog::SetupWindow() {
  DDialog::SetupWindow();
  refresh();
}

// Fills the list from the session's report catalogue and marks the reports whose ids the document
// holds. It empties the list first, so it may be called again at any time while the window exists.
void GRepSelDialog::refresh() {
  HWND list = ::GetDlgItem(HWindow, listReports);
  GSession* session = m_pView ? m_pView->GetSession() : nullptr;
  if (!list || !session || !document) return;
  SendDlgItemMessage(listReports, LB_RESETCONTENT, 0, 0);
  DRecSet* catalogue = session->GetReports();
  if (!catalogue) return;
  const int type = document->PeekInt(1197);
  const int nameField = session->GetLanguage() ? 1208 : 1207;
  const std::vector<long> chosen = GTool::ReadIdList(*document, symChosenReports);
  // The two kinds of list need different messages: LB_SETSEL works only on a multiple-selection
  // list and LB_SETCURSEL only on a single-selection one.
  const bool multiple = GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
  for (bool more = catalogue->GoTop(); more && catalogue->Valid(); more = catalogue->Skip(1)) {
    const int forType = catalogue->PeekInt(1209);
    // Type 0 in the catalogue means a report for all types; another value must equal the
    // document's type.
    if (forType && forType != type) continue;
    const long report = catalogue->PeekLong(1206);
    const auto at = SendDlgItemMessage(listReports, LB_ADDSTRING, 0,
                                       reinterpret_cast<LPARAM>(catalogue->PeekString(nameField).c_str()));
    // The report's id travels as item data, so StoreChosen can read it back without relying on the
    // row order or the name.
    SendDlgItemMessage(listReports, LB_SETITEMDATA, static_cast<WPARAM>(at), report);
    if (std::find(chosen.begin(), chosen.end(), report) != chosen.end()) {
      if (multiple)
        SendDlgItemMessage(listReports, LB_SETSEL, TRUE, at);
      else
        SendDlgItemMessage(listReports, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
  }
}

// Reads the selected rows back into ids. With nothing selected the document is left alone and
// keeps the list it had.
void GRepSelDialog::StoreChosen() {
  HWND list = ::GetDlgItem(HWindow, listReports);
  if (!list || !document) return;
  const bool multiple = GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
  std::vector<long> chosen;
  const auto count = SendDlgItemMessage(listReports, LB_GETCOUNT, 0, 0);
  const auto current = SendDlgItemMessage(listReports, LB_GETCURSEL, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (multiple ? SendDlgItemMessage(listReports, LB_GETSEL, i, 0) > 0 : i == current)
      chosen.push_back(static_cast<long>(SendDlgItemMessage(listReports, LB_GETITEMDATA, i, 0)));
  if (!chosen.empty()) GTool::WriteIdList(*document, symChosenReports, chosen);
}

// The list is no field control that the base's saving would cover by itself, so its choice is
// stored first.
bool GRepSelDialog::SaveData() {
  StoreChosen();
  return DDialog::SaveData();
}

void GRepSelDialog::CmOk() {
  TransferAllFromControls();
  StoreChosen();
  TPropertyPage::CmOk();
}

// ---- GColSelDialog ----

DEFINE_RESPONSE_TABLE1(GColSelDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(btnAdd, CmAdd),
  EV_COMMAND(btnRemove, CmRemove),
  EV_COMMAND(btnUp, CmUp),
  EV_COMMAND(btnDown, CmDown),
  EV_CHILD_NOTIFY(symChosenColumns, CBN_SELCHANGE, FillColumns),
END_RESPONSE_TABLE;

GColSelDialog::GColSelDialog(TFrameWindow* frame, GView* view, const char* resourceName, int kind, TModule* module)
    : TDialog(frame ? static_cast<TWindow*>(frame) : view, TResId(resourceName),
              module ? module : view ? view->GetModule() : nullptr),
      m_pView(view),
      m_pSession(view ? view->GetSession() : nullptr),
      m_iKind(kind) {}

// Turns the combo box row into a record index through m_sets. No selection gives CB_ERR, which is
// negative, and so the answer is -1. The const_cast is there because SendDlgItemMessage is not
// const.
long GColSelDialog::CurrentSet() const {
  const auto at = const_cast<GColSelDialog*>(this)->SendDlgItemMessage(symChosenColumns, CB_GETCURSEL, 0, 0);
  return at >= 0 && static_cast<size_t>(at) < m_sets.size() ? m_sets[static_cast<size_t>(at)] : -1;
}

// m_sets gets one entry for each row added to the combo box, in the same order, and CurrentSet
// depends on that match: the box must not sort its rows.
void GColSelDialog::SetupWindow() {
  TDialog::SetupWindow();
  DRecSet* sets = m_pSession ? m_pSession->GetColumnSets() : nullptr;
  DRecSet* columns = m_pSession ? m_pSession->GetColumns() : nullptr;
  if (!sets || !columns) return;
  const int nameField = m_pSession->GetLanguage() ? 1281 : 1280;
  for (bool more = columns->GoTop(); more && columns->Valid(); more = columns->Skip(1)) {
    const auto at = SendDlgItemMessage(listAvailable, LB_ADDSTRING, 0,
                                       reinterpret_cast<LPARAM>(columns->PeekString(nameField).c_str()));
    SendDlgItemMessage(listAvailable, LB_SETITEMDATA, static_cast<WPARAM>(at), columns->GetIndex());
  }
  const long current = m_pView && m_pView->GetGDocument() ? m_pView->GetGDocument()->PeekLong(symChosenColumns) : -1;
  int select = 0;
  for (bool more = sets->GoTop(); more && sets->Valid(); more = sets->Skip(1)) {
    // The size before the push is the row this set is about to get: for the third set it is 2. If
    // the document's set is not found, row 0 stays selected.
    if (sets->GetIndex() == current) select = static_cast<int>(m_sets.size());
    SendDlgItemMessage(symChosenColumns, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sets->PeekString(symColumnSetName).c_str()));
    m_sets.push_back(sets->GetIndex());
  }
  SendDlgItemMessage(symChosenColumns, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
  // Called by hand, because selecting a row with CB_SETCURSEL sends no CBN_SELCHANGE.
  FillColumns();
}

// Loads the ids of the set now selected. Edits of the previous set that were not stored by CmOk
// are dropped, and m_bEdited starts again at false for the new set.
void GColSelDialog::FillColumns() {
  m_columns.clear();
  m_bEdited = false;
  DRecSet* sets = m_pSession ? m_pSession->GetColumnSets() : nullptr;
  const long set = CurrentSet();
  if (sets && set >= 0 && sets->RecordExists(set) && sets->Goto(set)) {
    // A set keeps its columns as one block in the field symColumnIds; the block is unpacked into a
    // table in memory with one id per record, in display order.
    DMemRecSet ids(LoadSymTable("SHID"), nullptr);
    DBlobClipBuffer block;
    if (sets->Request(symColumnIds, block) && ids.GetAllFromClipBuffer(block))
      for (bool more = ids.GoTop(); more && ids.Valid(); more = ids.Skip(1)) m_columns.push_back(ids.PeekLong(1187));
  }
  ShowColumns();
}

// Rebuilds the lower list from m_columns, one row per entry, so that row n is always m_columns[n];
// the remove and move buttons rely on it.
void GColSelDialog::ShowColumns() {
  SendDlgItemMessage(listChosen, LB_RESETCONTENT, 0, 0);
  DRecSet* columns = m_pSession ? m_pSession->GetColumns() : nullptr;
  const int nameField = m_pSession && m_pSession->GetLanguage() ? 1281 : 1280;
  for (long c : m_columns) {
    // An id that the catalogue does not hold still gets a row, such as "(17)". Skipping it would
    // shift the later rows against m_columns.
    std::string name = "(" + std::to_string(c) + ")";
    if (columns && columns->RecordExists(c) && columns->Goto(c)) name = columns->PeekString(nameField);
    const auto at = SendDlgItemMessage(listChosen, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendDlgItemMessage(listChosen, LB_SETITEMDATA, static_cast<WPARAM>(at), c);
  }
}

void GColSelDialog::SetChanged() { m_bEdited = true; }

// A column already in the set is not added twice. The item data of the available list is the
// column's record index, the same number that m_columns holds.
void GColSelDialog::CmAdd() {
  const auto at = SendDlgItemMessage(listAvailable, LB_GETCURSEL, 0, 0);
  if (at < 0) return;
  const long column = static_cast<long>(SendDlgItemMessage(listAvailable, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  if (std::find(m_columns.begin(), m_columns.end(), column) != m_columns.end()) return;
  m_columns.push_back(column);
  SetChanged();
  ShowColumns();
}

void GColSelDialog::CmRemove() {
  const auto at = SendDlgItemMessage(listChosen, LB_GETCURSEL, 0, 0);
  if (at < 0 || static_cast<size_t>(at) >= m_columns.size()) return;
  m_columns.erase(m_columns.begin() + at);
  SetChanged();
  ShowColumns();
}

// The first row cannot move up, and no selection gives -1; both stop at the test. With 5, 7, 9 and
// row 2 selected the result is 5, 9, 7.
void GColSelDialog::CmUp() {
  const auto at = SendDlgItemMessage(listChosen, LB_GETCURSEL, 0, 0);
  if (at <= 0 || static_cast<size_t>(at) >= m_columns.size()) return;
  std::swap(m_columns[static_cast<size_t>(at)], m_columns[static_cast<size_t>(at) - 1]);
  SetChanged();
  ShowColumns();
  // ShowColumns empties the list and loses the selection, so it is set again on the moved column;
  // a second click then moves it on.
  SendDlgItemMessage(listChosen, LB_SETCURSEL, static_cast<WPARAM>(at - 1), 0);
}

// The mirror of CmUp: the last row stays where it is, since at + 1 would lie past the end of
// m_columns.
void GColSelDialog::CmDown() {
  const auto at = SendDlgItemMessage(listChosen, LB_GETCURSEL, 0, 0);
  if (at < 0 || static_cast<size_t>(at) + 1 >= m_columns.size()) return;
  std::swap(m_columns[static_cast<size_t>(at)], m_columns[static_cast<size_t>(at) + 1]);
  SetChanged();
  ShowColumns();
  SendDlgItemMessage(listChosen, LB_SETCURSEL, static_cast<WPARAM>(at + 1), 0);
}

// An edited set is written back first, and only then is the choice noted in the document. A failed
// write leaves the dialog open and the document untouched.
void GColSelDialog::CmOk() {
  const long set = CurrentSet();
  DRecSet* sets = m_pSession ? m_pSession->GetColumnSets() : nullptr;
  if (m_bEdited && sets && set >= 0 && sets->RecordExists(set) && sets->Goto(set)) {
    DMemRecSet ids(LoadSymTable("SHID"), nullptr);
    // One record per column, in the order of m_columns, which is the order FillColumns reads them
    // back in.
    for (long c : m_columns) {
      ids.Append();
      ids.PokeLong(1187, c);
      ids.Flush();
    }
    DBlobClipBuffer block;
    if (!ids.PutAllInClipBuffer(block) || !sets->Poke(symColumnIds, block) || !FlushSet(sets)) {
      ::MessageBoxA(HWindow, "The column set could not be saved.", "SH0016 Message", MB_OK | MB_ICONSTOP);
      return;
    }
  }
  if (set >= 0 && m_pView && m_pView->GetGDocument()) {
    m_pView->GetGDocument()->PokeLong(symChosenColumns, set);
    m_pView->GetGDocument()->SetModifiedFlag(true);
  }
  CloseWindow(IDOK);
}

// ---- DDoubleDlg ----

DEFINE_RESPONSE_TABLE1(DDoubleDlg, DDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

// The value is a fraction while the limits are percentages: 0.05 with limits 0 and 10 means 5 %.
// The pointer is written in CmOk, so it must stay valid until the dialog has closed.
DDoubleDlg::DDoubleDlg(TWindow* parent, DDocument* document, double* value, double minimum, double maximum,
                       TModule* module)
    : DDialog(document, parent, "DOUBLEDLG", nullptr, module), m_pValue(value), m_min(minimum), m_max(maximum) {}

// The value has to be in field 105 before the base sets up, so that the controls start from it.
void DDoubleDlg::SetupWindow() {
  if (document && m_pValue) document->PokeDouble(105, *m_pValue);
  DDialog::SetupWindow();
}

void DDoubleDlg::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  // The spinner works on the field's fraction, hence the limits divided by 100: 2.5 % becomes
  // 0.025.
  if (auto* spinner = dynamic_cast<DSpinner*>(context.GetControlObject())) spinner->SetSpinRange(m_min / 100, m_max / 100);
}

// Prepares existing controls for another question: new value, new range, then the transfer to the
// screen. The steps repeat what SetupWindow and SetupControl do when the dialog is first built.
void DDoubleDlg::SetupAgain() {
  if (document && m_pValue) document->PokeDouble(105, *m_pValue);
  if (HWND item = GetDlgItem(106))
    if (auto* spinner = dynamic_cast<DSpinner*>(TWindow::GetWindowPtr(item))) spinner->SetSpinRange(m_min / 100, m_max / 100);
  TransferAllToControls();
  // Cancel goes back to this ask's value, not the first one's.
  saveBuffer.DBuffer::Clear();
  SaveAllData();
}

void DDoubleDlg::CmOk() {
  TransferAllFromControls();
  const double fraction = document ? document->PeekDouble(105) : 0;
  const double percent = fraction * 100;
  // The small margin lets rounding pass: 0.07 * 100 comes out slightly above 7 and would fail a
  // maximum of 7 without it. Written as a negation, the test also refuses a value that is not a
  // number.
  if (!(percent >= m_min - 1e-9 && percent <= m_max + 1e-9)) {
    char text[160];
    std::snprintf(text, sizeof text, "SH0023 Percentage must be between %1.3f%% and %1.3f%% inclusive. Please review.",
                  m_min, m_max);
    ::MessageBoxA(HWindow, text, "SH0016 Message", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The caller's value changes only here, after the range test, so a refused entry leaves it as it
  // was.
  if (m_pValue) *m_pValue = fraction;
  CloseWindow(IDOK);
}

// Picks the control object from the window class and the code of the context. Null means that this
// method has no special object for the control.
TWindow* GProposalDialog::MakeTemplateControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  char cls[32] = {};
  HWND window = context.GetControlWindow();
  const std::string kind = window && ::GetClassNameA(window, cls, sizeof cls) > 0 ? cls : "";
  if (context.GetCode() == 103 && kind == "ComboBox") return new DTypecodeComboBox(context);
  if (kind == "Button" && context.GetCode() != 113) {
    // The low four bits hold the button's type as a number, not as flags, so they are masked and
    // compared whole. BS_CHECKBOX is 2 and BS_AUTOCHECKBOX is 3; testing single bits would confuse
    // them.
    const LONG style = ::GetWindowLongA(window, GWL_STYLE) & 0x0F;
    if (style == BS_AUTORADIOBUTTON || style == BS_RADIOBUTTON) return new DRadioButton(context);
    if (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) return new DCheckBox(context);
  }
  return nullptr;
}
