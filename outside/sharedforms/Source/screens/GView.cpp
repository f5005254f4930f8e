/*
 * Runs the window in which a proposal is edited, calculated, shown as a report, saved and printed.
 * IView handles saving, closing, zooming and titles, and gives neutral answers where a derived
 * view has its own editors or validator; IPropView adds editing and calculation, GView the report
 * choice, tabs and printing. A confirmed edit marks the document modified, asks whether to
 * calculate, has the document calculate, then builds the report. The document's modified flag ties
 * these steps together: it decides whether a calculation can be skipped, whether closing asks to
 * save, and whether the title carries a star.
 */
#include "sharedforms/GView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DRectReport.h"
#include "DReportWindow.h"
#include "DSymTable.h"
#include "ReportCache.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GValidator.h"

namespace {

enum {
  CM_PRINT = 301, CM_EDIT = 303, CM_CALCULATE = 304, CM_FILESAVE = 24333, CM_FILESAVEAS = 24334,
  CM_FILECLOSE = 24339, CM_GENERATEREPORT = 3549, CM_ZOOMIN = 3658, CM_ZOOMOUT = 3560, CM_ZOOMACTUAL = 3559,
  CM_EDITAGENT = 3502, WM_ISPROPOSAL = 1332
};
// Field ids. The name, columns and reports are read from the proposal document, the producer from
// the session's control document.
enum { symName = 1196, symChosenColumns = 1270, symChosenReports = 1273, symChosenProducer = 1458 };
// Ids for Text, which looks them up in the control document and uses the caller's literal when
// nothing is found.
enum { txtProposal = 1235, txtCalculate = 1239, txtMessage = 1250, txtQuestion = 1254, txtSaveBeforeClosing = 1255, txtNotSaved = 1256 };

// The desktop's main frame, the views' parent.
TFrameWindow* MainFrame(GDocument* document) {
  // Any missing link in the chain, or a main window of another type, gives null, and the view is
  // then constructed with a null parent.
  GSession* session = document ? document->GetSession() : nullptr;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  return info ? dynamic_cast<TFrameWindow*>(info->m_pMainWindow) : nullptr;
}

}  // namespace

// ---- IView ----

DEFINE_RESPONSE_TABLE1(IView, DReportFrame)
  EV_MESSAGE(WM_ISPROPOSAL, EvIsProposal),
  EV_COMMAND_ENABLE(CM_FILESAVE, CMFileSaveEnable),
  EV_COMMAND(CM_ZOOMIN, CMZoomIn),
  EV_COMMAND(CM_ZOOMOUT, CMZoomOut),
  EV_COMMAND(CM_ZOOMACTUAL, CMZoomActual),
  EV_COMMAND_ENABLE(CM_ZOOMIN, CMZoomInEnable),
  EV_COMMAND_ENABLE(CM_ZOOMOUT, CMZoomOutEnable),
  EV_COMMAND_ENABLE(CM_ZOOMACTUAL, CMZoomActualEnable),
  EV_COMMAND(CM_FILECLOSE, CMFileClose),
  EV_COMMAND(CM_GENERATEREPORT, CMGenerateReport),
END_RESPONSE_TABLE;

// The parent is found through the parameter because m_pDocument is not yet set while the base
// class is being constructed.
IView::IView(GDocument* document, DRecSet* proposals, const GViewSymbols& symbols, int viewNumber)
    : DReportFrame("", MainFrame(document), document),
      m_pDocument(document),
      m_pProposals(proposals),
      m_Symbols(symbols),
      m_iViewNumber(viewNumber) {}

IView::~IView() = default;

void IView::Hit(DHitContext&) {}
int IView::WhatIsNextPage(const char*, int) { return 0; }
// Null is a valid answer: MayDocumentBeChanged then allows changes, and AskCalculate has no errors
// to list.
DValidator* IView::GetValidator() { return nullptr; }
bool IView::CanHit(DHitContext&) { return true; }
// A proposal without a name, or one read from a file, is named first (24334).
void IView::CMFileSave() {
  // Sent as a command rather than called, so that the derived class whose response table handles
  // 24334 receives it; IView's own table has no entry for it.
  if (m_pDocument && (m_bImported || m_pDocument->PeekString(symName).empty()))
    SendMessage(WM_COMMAND, CM_FILESAVEAS, 0);
  else
    Save();
}

// IDNO also covers the cases with nothing to ask: no document, no changes, or a read-only
// proposal. A save that fails after Yes becomes IDCANCEL, so the window stays open and the changes
// are not lost.
int IView::ExecCanClose() {
  if (!m_pDocument || !m_pDocument->IsModified() || !MayDocumentBeChanged()) return IDNO;
  std::string name = m_pDocument->PeekString(symName);
  if (name.empty()) name = GetTitle();
  const std::string text = name + "\n\n" + Text(txtSaveBeforeClosing, "SH0013 Save Before Closing?");
  const int answer = MessageBox(text.c_str(), txtQuestion, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) return Save() ? IDYES : IDCANCEL;
  return answer == IDNO ? IDNO : IDCANCEL;
}

bool IView::CanClose() {
  if (ExecCanClose() == IDCANCEL) return false;
  return DReportFrame::CanClose();
}

void IView::CreateDocList() {}

// The one test of read-only state, shared by Save, CMFileSaveAs, the save enabler and the closing
// question. A validator that is not a GValidator counts as none.
bool IView::MayDocumentBeChanged() {
  auto* validator = dynamic_cast<GValidator*>(GetValidator());
  return !validator || !validator->IsReadOnly();
}

int IView::ExecAdvancedDialog() { return IDCANCEL; }
int IView::ExecExpressDialog() { return IDCANCEL; }
// 1 equals IDOK, so unless overridden, CMEdit in mode 1 goes straight on to EditOK, while the
// advanced and express defaults count as cancelled.
int IView::ExecWizardDialog() { return 1; }
int IView::ExecSlideShowWizard() { return 1; }
void IView::SetReportSections(int, long) {}
void IView::DetermineChosenColumns() {}

void IView::CMEditAgent() {
  GSession* session = GetSession();
  GControlDocument* control = GetControlDocument();
  if (!session || !control || !m_pDocument || !m_pDocument->GetProposalRec()) return;
  GAgentOpenDialog dialog(this, "AgentHit", session);
  if (dialog.Execute() != IDOK) return;
  // Read only after the dialog has been confirmed, since the choice is taken from the control
  // document and not from the dialog object. The report is then rebuilt without a new calculation.
  const long producer = control->PeekLong(symChosenProducer);
  if (m_pDocument->GetProposalRec()->LoadAgent(producer)) {
    m_pDocument->SetModifiedFlag(true);
    if (auto* view = dynamic_cast<IPropView*>(this)) view->BuildReport(true);
  }
}

// Returns true only once the store has accepted the proposal. ExecCanClose relies on this to
// decide whether the window may go.
bool IView::Save() {
  if (!m_pDocument) return false;
  if (!MayDocumentBeChanged()) {
    MessageBox(Text(0, "This proposal cannot be changed.").c_str(), txtMessage, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // A proposal is never stored without a name: the lists show it by its name.
  if (m_pDocument->PeekString(symName).empty()) {
    std::string name = DefaultProposalName();
    if (!name.empty()) m_pDocument->PokeString(symName, name);
  }
  if (!m_pDocument->Save()) {
    // The store's reason (a full disk, a read-only folder ...) follows the message, in the user's language.
    std::string text = Text(txtNotSaved, "SH0015 The proposal could not be saved.");
    const std::string why = m_pDocument->GetSession() ? m_pDocument->GetSession()->StoreFailure() : std::string();
    // Turns the reason into a sentence: "disk is full" becomes "Disk is full." in a paragraph of
    // its own. The cast to unsigned char is needed because toupper is undefined for negative char
    // values, which accented letters can have.
    if (!why.empty()) text += "\n\n" + std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])))) + why.substr(1) + ".";
    MessageBox(text.c_str(), txtMessage, MB_OK | MB_ICONSTOP);
    return false;
  }
  // Reached only on success: after a failure the modified flag stays up, so closing asks again.
  // Clearing m_bImported lets the next CMFileSave store directly instead of asking for a name.
  m_pDocument->SetModifiedFlag(false);
  m_bImported = false;
  UpdateCaption();
  return true;
}

void IView::CMFileSaveEnable(TCommandEnabler& enabler) { enabler.Enable(MayDocumentBeChanged()); }

namespace {
// The report window's scale, 0 without a built report.
double Scale(DReportWindow* window) { return window && window->GetReport() ? window->GetPercentScale() : 0.0; }
}  // namespace

void IView::CMZoomIn() {
  DReportWindow* window = GetReportWindow();
  // The s > 0 test also proves that window is not null, as Scale gives 0 without one. The last
  // step is cut short to land exactly on kMaxZoom.
  if (const double s = Scale(window); s > 0 && s < kMaxZoom) window->SetPercentScale(std::min(kMaxZoom, s * kZoomStep));
}

void IView::CMZoomOut() {
  DReportWindow* window = GetReportWindow();
  // There is no separate null check here: the 0 from Scale must fail this comparison, so kMinZoom
  // may not be negative.
  if (const double s = Scale(window); s > kMinZoom) window->SetPercentScale(std::max(kMinZoom, s / kZoomStep));
}

void IView::CMZoomActual() {
  DReportWindow* window = GetReportWindow();
  if (const double s = Scale(window); s > 0 && s != 100.0) window->SetPercentScale(100.0);
}

// The three enablers repeat the conditions of their commands; change them in pairs, or a menu
// entry will be enabled that does nothing.
void IView::CMZoomInEnable(TCommandEnabler& enabler) {
  const double s = Scale(GetReportWindow());
  enabler.Enable(s > 0 && s < kMaxZoom);
}

void IView::CMZoomOutEnable(TCommandEnabler& enabler) { enabler.Enable(Scale(GetReportWindow()) > kMinZoom); }

void IView::CMZoomActualEnable(TCommandEnabler& enabler) {
  const double s = Scale(GetReportWindow());
  enabler.Enable(s > 0 && s != 100.0);
}

// Posted: the view must not be destroyed inside its own command handler.
void IView::CMFileClose() {
  if (HWindow) ::PostMessageA(HWindow, WM_CLOSE, 0, 0);
}

void IView::CMGenerateReport() {
  if (!m_pDocument || m_bBuilding) return;
  // Confirming the selection is treated like a confirmed edit: EditOK marks the document modified
  // and offers a calculation before the report is built.
  if (ExecReportSelection() != IDOK) return;
  if (auto* view = dynamic_cast<IPropView*>(this)) view->EditOK();
}

int IView::ExecReportSelection() { return IDCANCEL; }

GSession* IView::GetSession() const { return m_pDocument ? m_pDocument->GetSession() : nullptr; }

GControlDocument* IView::GetControlDocument() const {
  GSession* session = GetSession();
  return session && session->GetSessionInfo() ? session->GetSessionInfo()->m_pControlDocument : nullptr;
}

// -1 stands for no document or no record. CMEdit and GetTitle take a negative id as a proposal not
// yet stored.
long IView::GetProposalId() const {
  return m_pDocument && m_pDocument->GetProposalRec() ? m_pDocument->GetProposalRec()->GetId() : -1;
}

// Id 0 skips the lookup, for messages that have no id. An empty result also yields the fallback,
// so a message is not shown blank for want of a stored text.
std::string IView::Text(int id, const char* fallback) const {
  GControlDocument* control = id ? GetControlDocument() : nullptr;
  std::string text = control ? control->PeekString(id) : std::string();
  return text.empty() ? std::string(fallback) : text;
}

int IView::MessageBox(const char* text, int captionId, UINT type) {
  const std::string caption = Text(captionId, captionId == txtQuestion ? "SH0010 Question" : "SH0016 Message");
  return MessageBox(text, caption.c_str(), type);
}

int IView::MessageBox(const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(HWindow, text, caption, type);
}

// The first non-empty of stored name, person names and the word for a proposal wins. An unnamed,
// modified proposal without an id in view 2 reads "Proposal (2) *"; the number tells several new
// proposals apart.
std::string IView::GetTitle() {
  if (!m_pDocument) return caption;
  std::string title = m_pDocument->PeekString(symName);
  if (title.empty()) title = CaptionNames();
  if (title.empty()) title = Text(txtProposal, "Proposal");
  if (GetProposalId() < 0 && m_iViewNumber > 0) title += " (" + std::to_string(m_iViewNumber) + ")";
  if (m_pDocument->IsModified()) title += " *";
  return title;
}

std::string IView::DefaultProposalName() { return CaptionNames(); }

// "Smith" and "Ann" give "Smith, Ann"; when either is empty the other stands alone, without a
// comma.
std::string IView::PersonCaption(const std::string& last, const std::string& first) {
  if (last.empty()) return first;
  return first.empty() ? last : last + ", " + first;
}

std::string IView::CaptionNames() {
  if (!m_pDocument) return {};
  // A symbol of 0 means the view has no such field, and reads as empty.
  auto field = [this](int id) { return id ? m_pDocument->PeekString(id) : std::string(); };
  std::string last = field(m_Symbols.captionLastName);
  std::string first = field(m_Symbols.captionFirstName);
  // Caption fields that nothing has filled yet leave the insured's own names.
  if (last.empty() && first.empty()) {
    last = field(m_Symbols.lastName);
    first = field(m_Symbols.firstName);
  }
  std::string names = PersonCaption(last, first);
  // The joint name is added only if it differs from the last name chosen above: "Smith, Ann" with
  // joint "Jones" gives "Smith, Ann & Jones", with joint "Smith" it stays "Smith, Ann". With no
  // other name the joint name stands alone, without the ampersand.
  if (std::string joint = field(m_Symbols.jointLastName); !joint.empty() && joint != last)
    names += (names.empty() ? "" : " & ") + joint;
  return names;
}

// Only the ids compare: the parameter is a number, never an address.
LRESULT IView::EvIsProposal(WPARAM, LPARAM id) {
  // Negative ids are refused, otherwise two proposals without an id would both be -1 and pass for
  // the same one.
  const long own = GetProposalId();
  return own >= 0 && static_cast<long>(id) == own ? 1 : 0;
}

// ---- IPropView ----

DEFINE_RESPONSE_TABLE1(IPropView, IView)
  EV_COMMAND(CM_EDIT, CMEdit),
  EV_COMMAND(CM_CALCULATE, CMCalculate),
END_RESPONSE_TABLE;

IPropView::IPropView(GDocument* document, DRecSet* proposals, const GViewSymbols& symbols, int viewNumber)
    : IView(document, proposals, symbols, viewNumber) {}

// The flag is raised before the question, so a user who declines the calculation still has a
// document marked as changed.
void IPropView::EditOK() {
  if (!m_pDocument) return;
  m_pDocument->SetModifiedFlag(true);
  CMCalculateForce();
}

// Answers yes unasked when prompting is off or a build is running. Validator errors are put above
// the question but do not forbid the calculation; the user decides.
bool IPropView::AskCalculate() {
  if (!m_bCalcPrompt || m_bBuilding) return true;
  std::string text = Text(txtCalculate, "SH0011 Calculate Report?");
  std::string errors;
  if (auto* validator = dynamic_cast<GValidator*>(GetValidator()); validator && validator->ExistingErrors(errors))
    text = errors + "\n\n" + text;
  return MessageBox(text.c_str(), txtQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void IPropView::CMCalculate() {
  // A calculated document that is not marked modified only has its report rebuilt, with neither a
  // question nor a new calculation.
  if (m_bCalculated && m_pDocument && !m_pDocument->IsModified()) {
    BuildReport(true);
    return;
  }
  CMCalculateForce();
}

void IPropView::CMCalculateForce() {
  if (!m_pDocument || !AskCalculate()) return;
  // A failure resets the flag, so the next CMCalculate calculates again instead of taking the
  // shortcut. The old report stays in the window, as BuildReport is not reached.
  m_bCalculated = m_pDocument->Calculate();
  if (!m_bCalculated) {
    if (m_bCalcPrompt && !m_bBuilding)
      MessageBox(Text(0, "The proposal could not be calculated.").c_str(), txtMessage, MB_OK | MB_ICONSTOP);
    return;
  }
  BuildReport(true);
  // A solve that did not settle leaves the last trial's figures: the user is told they are not a solution.
  const std::string failure = m_pDocument->GetSolveFailure();
  if (!failure.empty()) MessageBox(failure.c_str(), txtMessage, MB_OK | MB_ICONEXCLAMATION);
}

void IPropView::CMEdit() {
  if (!m_pDocument || m_bBuilding) return;
  // Read afresh at each use because the express editor can change the mode. A view without a mode
  // symbol gets 0 and thus the express editor.
  auto mode = [this] { return m_Symbols.mode ? m_pDocument->PeekInt(m_Symbols.mode) : 0; };
  // Noted before an editor runs: neither calculated nor given an id. Only such a proposal loses
  // its window on cancel.
  const bool unmade = !m_bCalculated && GetProposalId() < 0;
  const bool wasModified = m_pDocument->IsModified();
  const int wasMode = mode();
  // Cleared first, so that a value left from an earlier edit cannot trigger the undo below.
  m_bSwitchUnchanged = false;
  int result;
  if (mode() == 3) {
    result = ExecAdvancedDialog();
  } else if (mode() == 1) {
    result = ExecWizardDialog();
  } else {
    result = ExecExpressDialog();
    // "Comprehensive Mode" ends the express editor with the proposal in the advanced mode: its sheet follows.
    // Express entries the user changed stand whether or not the sheet is confirmed; a switch with nothing
    // changed and then cancelled leaves the proposal as it was, asking nothing; a new proposal whose sheet is
    // cancelled was never made, as if its express editor had been cancelled.
    if (result == IDOK && mode() == 3) {
      const int sheet = ExecAdvancedDialog();
      // The order of the tests matters: a new proposal takes the cancel result even if nothing was
      // changed. When neither branch applies, result stays IDOK and the express entries go on to
      // EditOK.
      if (sheet != IDOK && unmade) {
        result = sheet;
      } else if (sheet != IDOK && m_bSwitchUnchanged) {
        // The modified flag is put back last, so that it ends at its earlier value whatever the
        // two steps before did to it.
        if (m_Symbols.mode) m_pDocument->PokeInt(m_Symbols.mode, wasMode);
        UndoSwitch();
        m_pDocument->SetModifiedFlag(wasModified);
        return;
      }
    }
  }
  if (result == IDOK) {
    EditOK();
  } else if (unmade) {
    // A new proposal whose first editor was cancelled was never made: its window goes with it, unasked.
    m_pDocument->SetModifiedFlag(false);
    // With the modified flag down, ExecCanClose returns IDNO without a question. Posting lets this
    // handler return before the window closes.
    PostMessage(WM_CLOSE);
  }
}

// ---- GView ----

DEFINE_RESPONSE_TABLE1(GView, IPropView)
  EV_COMMAND(CM_PRINT, CMPrint),
  EV_COMMAND(CM_FILESAVE, CMFileSave),
  EV_COMMAND(CM_FILESAVEAS, CMFileSaveAs),
  EV_COMMAND(CM_EDITAGENT, CMEditAgent),
  EV_MESSAGE(WMU_TABSELECTED, EvTabSelected),
END_RESPONSE_TABLE;

// The braces fill GViewSymbols by position. All seven are ints, so a changed order would compile
// and silently read the wrong fields.
GView::GView(GDocument* document, DRecSet* proposals, int mode, int product, int lastName, int jointLastName,
             int captionLastName, int firstName, int captionFirstName, int viewNumber)
    : IPropView(document, proposals,
                GViewSymbols{mode, product, lastName, jointLastName, captionLastName, firstName, captionFirstName},
                viewNumber) {}

GView::~GView() = default;

std::string GView::ReportTemplate(long report) { return std::to_string(report) + ".RPT"; }

// With a language set, report 12 uses "12.FRC" if the report cache can supply it; otherwise, or
// with no language set, it is "12.RPT".
std::string GView::LanguageTemplate(long report) const {
  GSession* session = GetSession();
  if (session && session->GetLanguage()) {
    const std::string french = std::to_string(report) + ".FRC";
    CReportCache* cache = CReportCache::GetInstance();
    if (cache && cache->GetReport(french)) return french;
  }
  return ReportTemplate(report);
}

// Drops ids of zero or less and keeps the order, which sets the order of tabs and printing and
// makes the first id the default report.
std::vector<long> GView::GetChosenReports() const {
  if (!m_pDocument) return {};
  std::vector<long> ids = GTool::ReadIdList(*m_pDocument, symChosenReports);
  std::vector<long> out;
  for (long id : ids)
    if (id > 0) out.push_back(id);
  return out;
}

// Copies the columns of the chosen set into the proposal's own record set. The set holds a block
// of column ids, and each id is looked up among the session's columns.
void GView::DetermineChosenColumns() {
  GSession* session = GetSession();
  if (!m_pDocument || !session || !m_pDocument->GetProposalRec()) return;
  DMemRecSet* chosen = m_pDocument->GetProposalRec()->GetColumns();
  DRecSet* sets = session->GetColumnSets();
  DRecSet* columns = session->GetColumns();
  const long set = m_pDocument->PeekLong(symChosenColumns);
  if (!chosen || !sets || !columns || set < 0 || !sets->RecordExists(set) || !sets->Goto(set)) return;
  DMemRecSet ids(LoadSymTable("SHID"), nullptr);
  DBlobClipBuffer block;
  if (!sets->Request(1274, block) || !ids.GetAllFromClipBuffer(block)) return;
  // Emptied only now that the id list has been read, so that every earlier return leaves the
  // previous columns in place.
  chosen->Zap();
  for (bool more = ids.GoTop(); more && ids.Valid(); more = ids.Skip(1)) {
    const long column = ids.PeekLong(1187);
    if (!columns->RecordExists(column) || !columns->Goto(column)) continue;  // a column no longer offered
    DBinaryClipBuffer row;
    if (!columns->PutInClipBuffer(row)) continue;
    chosen->Append();
    chosen->GetFromClipBuffer(row);
    chosen->Flush();
  }
}

void GView::BuildReport(bool initAnnotations) {
  DReportWindow* window = GetReportWindow();
  if (!window || !m_pDocument) return;
  const std::vector<long> reports = GetChosenReports();
  if (reports.empty()) return;
  bool known = false;
  for (long r : reports) known = known || r == m_lCurrentReport;
  // A report no longer chosen gives way to the first: with 5 and 7 chosen and 9 current, 5 is
  // shown.
  if (!known) m_lCurrentReport = reports.front();
  // The tab bar is made again only when the chosen reports change (a tab's own click rebuilds the report).
  if (reports != m_tabbed) {
    ShowTabBar(false);
    ClearTabBar();
    m_tabbed = reports;
    // A single report gets no tabs; the old bar has already been hidden and cleared.
    if (reports.size() > 1) {
      for (long r : reports) {
        std::string name = ReportName(r);
        if (name.empty()) name = "Report " + std::to_string(r);
        AddTabToReport(name.c_str(), static_cast<int>(r));
      }
      ShowTabBar(true);
    }
  }
  // The base class is named on purpose: GView's own SetTabId ignores the current report's id and
  // would leave the tab unmarked.
  if (reports.size() > 1) DReportFrame::SetTabId(static_cast<int>(m_lCurrentReport));
  // Sections, columns and template are set for the current report before the window builds, since
  // all three depend on which report is shown.
  SetReportSections(static_cast<int>(m_lCurrentReport), 0);
  DetermineChosenColumns();
  m_pDocument->SetProfile(LanguageTemplate(m_lCurrentReport).c_str());
  window->BuildReport(initAnnotations, false, nullptr);
  window->Invalidate();
  UpdateCaption();
}

// Choosing the tab already shown does nothing. An id outside the chosen reports is replaced by the
// first one in BuildReport.
void GView::SetTabId(int id) {
  if (id > 0 && id != m_lCurrentReport) {
    m_lCurrentReport = id;
    BuildReport(true);
  }
}

LRESULT GView::EvTabSelected(WPARAM, LPARAM tab) {
  // Only a value with bit 0x10000 set switches the report, and the low 16 bits are its id: 0x1000C
  // selects report 12. Report ids must therefore fit in 16 bits to work as tabs.
  if (tab & 0x10000) SetTabId(static_cast<int>(tab & 0xFFFF));
  return 1;
}

// Hands out one chosen report per call, then null with both names cleared. With 12 and 15 chosen,
// the third call returns null and resets the counter for another round. The view keeps no pointer
// to the report it returns.
DRectReport* GView::NextMultipleSelectedReport(std::string& jobName, std::string& sourceName) {
  const std::vector<long> reports = GetChosenReports();
  if (m_iNextPrinted >= reports.size()) {
    m_iNextPrinted = 0;
    jobName.clear();
    sourceName.clear();
    return nullptr;
  }
  const long report = reports[m_iNextPrinted++];
  SetReportSections(static_cast<int>(report), 0);
  DetermineChosenColumns();
  jobName = GetTitle();
  // GetTitle names the report on screen, not the one being handed out, so the id is added to tell
  // several jobs apart.
  if (reports.size() > 1) jobName += " " + std::to_string(report);
  sourceName = LanguageTemplate(report);
  return new DRectReport(m_pDocument);
}

void GView::CMPrint() {
  // Starts from the first report even if an earlier run stopped halfway through the list.
  m_iNextPrinted = 0;
  // While this is set, GetTitle returns PrintTitle, so the printed name carries no view number and
  // no star. It must be cleared before UpdateCaption.
  m_bPrinting = true;
  DReportFrame::CmPrint();
  m_bPrinting = false;
  UpdateCaption();
}

// Searches the catalogue from the top, which moves the session's shared record position. An
// unknown id gives an empty string: BuildReport then labels the tab "Report 12", and PrintTitle
// leaves the name out.
std::string GView::ReportName(long report) const {
  GSession* session = GetSession();
  DRecSet* catalogue = session ? session->GetReports() : nullptr;
  if (!catalogue) return {};
  const int nameField = session->GetLanguage() ? 1208 : 1207;
  for (bool more = catalogue->GoTop(); more && catalogue->Valid(); more = catalogue->Skip(1))
    if (catalogue->PeekLong(1206) == report) return catalogue->PeekString(nameField);
  return {};
}

std::string GView::PrintTitle() {
  std::string title = m_pDocument ? m_pDocument->PeekString(symName) : std::string();
  if (title.empty()) title = CaptionNames();
  if (title.empty()) title = Text(txtProposal, "Proposal");
  const std::vector<long> chosen = GetChosenReports();
  // The report on screen, or the first chosen one if none has been shown yet; 0 adds no report
  // name.
  const long report = m_lCurrentReport ? m_lCurrentReport : chosen.empty() ? 0 : chosen.front();
  if (const std::string name = report ? ReportName(report) : std::string(); !name.empty()) title += " - " + name;
  return title;
}

std::string GView::GetTitle() { return m_bPrinting ? PrintTitle() : IView::GetTitle(); }

// Needs a document, which CMFileSaveAs has checked. The dialog works on the document itself, so
// the offered name is written there first and the result read back from there.
bool GView::AskProposalName(std::string& name) {
  // The dialog offers the name the proposal would be stored under.
  const bool unnamed = m_pDocument->PeekString(symName).empty();
  if (unnamed) {
    std::string offered = DefaultProposalName();
    m_pDocument->PokeString(symName, offered);
  }
  GProposalSaveAsDialog dialog(this, "ProposalSaveAs", m_pDocument);
  if (dialog.Execute() != IDOK) {
    // The offered name is taken out again on cancel; left in place, it would make the next
    // CMFileSave store the proposal without asking.
    if (unnamed) m_pDocument->PokeString(symName, "");
    return false;
  }
  name = m_pDocument->PeekString(symName);
  return true;
}

void GView::CMFileSaveAs() {
  if (!m_pDocument || !MayDocumentBeChanged()) return;
  std::string name = m_pDocument->PeekString(symName);
  if (!AskProposalName(name)) return;
  // Confirming the dialog with a blank name stops here, before Save could fill in a default name
  // by itself.
  if (name.empty()) {
    MessageBox(Text(0, "A proposal needs a name.").c_str(), txtMessage, MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_pDocument->PokeString(symName, name);
  Save();
}
