/*
 * Runs the session's dialogs: opening, creating, submitting and deleting proposals, choosing
 * producers, importing files, showing rates and web pages, and allocating funds. GSessionDialog
 * gives many of them their texts, with a built-in fallback, and list boxes whose item data holds
 * an id. The list dialogs fill their rows in SetupWindow from a record set, turn the selection
 * back into ids in CmOk and close with a code for the caller. A record set has one current
 * position, so a record must be reached with Goto before its fields are read or written. Refused
 * input brings a message and leaves the dialog open.
 */
#include "sharedforms/GSharedDialogs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "DDocument.h"
#include "DMemRecSet.h"
#include "DFlatfileRecSet.h"
#include "DRecSet.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GRates.h"
#include "sharedforms/XMLFile.h"
#include "DSymTable.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "sharedforms/GTool.h"
#include "win32/childprocess.h"
#include "win32/files.h"

namespace {

// Many of these numbers serve twice, as the id of a control in the dialog and as a field of the
// control document or of the proposal list. symChosenIds, for one, is the list box and also the
// field that receives the chosen ids.
enum {
  symChosenIds = 1071, symNew = 1086, symDelete = 1212, symCreated = 1210, symSaved = 1211, symTemplates = 2008,
  symProduct = 1053, symExpress = 1056, symOpen = 1057, symNewProposal = 1058, symWizard = 1060,
  symCreateFrom = 1361, idStartupBox = 1214, symDisplayStartup = 1049, symSelectAll = 1152, symStatus = 1207,
  symAgentList = 1458, symAgentDelete = 1410, symCurrentAgent = 1051, symName = 1196, symType = 1197, symState = 1345,
  symSubmitted = 1346, symStatusText = 1347, symSubmitDate = 1353, symSubmitTime = 1354, symExportFile = 25001,
  symExportFolder = 25002, symExportTemplate = 30048
};
// Ids of texts in the control document, which GSessionDialog::Text looks up; the wording in the
// code is used where the document has none.
enum { txtMessage = 1250, txtSure = 1238, txtDefaultProducer = 1251, txtCreated = 1224, txtLastSaved = 1233 };
// Texts of our own: the two choice messages and the first of the five statuses.
enum { txtSentFailed = 15341, txtChooseSubmitted = 15670, txtChooseStatus = 15671, txtFirstStatus = 15672 };

// Writes the current record and, for a set kept in a flat file, the file as well. False means a
// null set or a failed step.
bool FlushList(DRecSet* set) {
  if (!set || !set->Flush()) return false;
  auto* flat = dynamic_cast<DFlatfileRecSet*>(set);
  return !flat || flat->FileFlush();
}

}  // namespace

// ---- GBatchExpPropValidator ----

bool GBatchExpPropValidator::IsExportable(DRecSet& proposals) {
  // Reads the record the list stands on, so the caller must have positioned it. Types 4 to 17 are
  // the same range that ProductName has names for.
  const int type = proposals.PeekInt(symType);
  return type >= 4 && type <= 17;
}

// ---- GSessionDialog ----

TWindow* GSessionDialog::ParentOf(TWindow* parent, GSession* session) {
  // Takes the session as an argument because it runs while the base is being constructed, before
  // m_pSession is set. Without a parent the session's main window owns the dialog; the answer is
  // null if there is none.
  if (parent) return parent;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  return info ? info->m_pMainWindow : nullptr;
}

GSessionDialog::GSessionDialog(TWindow* parent, const char* name, GSession* session, TModule* module)
    : TDialog(ParentOf(parent, session), TResId(name), module), m_pSession(session), m_name(name ? name : "") {}

// May be null, without a session or without its info, so callers test the pointer before they read
// or poke.
GControlDocument* GSessionDialog::GetControlDocument() const {
  GSessionInfo* info = m_pSession ? m_pSession->GetSessionInfo() : nullptr;
  return info ? info->m_pControlDocument : nullptr;
}

// Id 0 means a text that has no entry in the control document: it goes straight to the fallback.
// An empty entry does the same, so a message is not left blank by it. The fallback must not be
// null.
std::string GSessionDialog::Text(int id, const char* fallback) const {
  GControlDocument* control = id ? GetControlDocument() : nullptr;
  std::string text = control ? control->PeekString(id) : std::string();
  return text.empty() ? std::string(fallback) : text;
}

int GSessionDialog::Message(const char* text, UINT type) {
  const std::string caption = Text(txtMessage, "SH0016 Message");
  return ::MessageBoxA(HWindow, text, caption.c_str(), type);
}

// The id is attached to the row that LB_ADDSTRING reports, which is right in a sorted list too. A
// negative answer means that the row was not added, and there is nothing to attach to.
void GSessionDialog::AddItem(int list, const std::string& text, long id) {
  const auto at = SendDlgItemMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) SendDlgItemMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(id));
}

void GSessionDialog::ClearList(int list) { SendDlgItemMessage(list, LB_RESETCONTENT, 0, 0); }

// A list that this template lacks counts as single selection.
bool GSessionDialog::IsMultiple(int list) const {
  HWND item = ::GetDlgItem(HWindow, list);
  return item && (GetWindowLongA(item, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
}

// Gives the item data of the selected rows from top to bottom, or of all the rows when all is set.
// An empty result means nothing is selected, which the callers take as a reason to stop.
std::vector<long> GSessionDialog::SelectedIds(int list, bool all) const {
  std::vector<long> ids;
  auto* self = const_cast<GSessionDialog*>(this);
  const auto count = self->SendDlgItemMessage(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // In a multiple-selection list LB_GETCURSEL gives the row with the focus, selected or not, so
    // each row is asked with LB_GETSEL there.
    const bool chosen = all || (IsMultiple(list) ? self->SendDlgItemMessage(list, LB_GETSEL, i, 0) > 0
                                                 : self->SendDlgItemMessage(list, LB_GETCURSEL, 0, 0) == i);
    if (chosen) ids.push_back(static_cast<long>(self->SendDlgItemMessage(list, LB_GETITEMDATA, i, 0)));
  }
  return ids;
}

// Looks for the row by its id, since the row order says nothing about records. If no row carries
// the id, the selection stays as it was.
void GSessionDialog::SelectId(int list, long id) {
  const auto count = SendDlgItemMessage(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendDlgItemMessage(list, LB_GETITEMDATA, i, 0) == id) {
      // LB_SETSEL takes the row as its second argument, LB_SETCURSEL as its first.
      if (IsMultiple(list))
        SendDlgItemMessage(list, LB_SETSEL, TRUE, i);
      else
        SendDlgItemMessage(list, LB_SETCURSEL, i, 0);
    }
}

// ---- GProposalOpenDialog ----

GProfileInfo* GProposalOpenDialog::pProfileInfo = nullptr;

// A double click on the list runs the same CmOk as the button, with the same checks.
DEFINE_RESPONSE_TABLE1(GProposalOpenDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(symNew, CmNew),
  EV_COMMAND(symDelete, CmDelete),
  EV_CHILD_NOTIFY(symChosenIds, LBN_SELCHANGE, SelChange),
  EV_CHILD_NOTIFY(symChosenIds, LBN_DBLCLK, CmOk),
  EV_COMMAND(symSelectAll, SelectAll),
END_RESPONSE_TABLE;

// Product type 0 offers all types; any other value limits the list to that one. No validator is
// set by this constructor.
GProposalOpenDialog::GProposalOpenDialog(const char* name, GSession* session, int productType, TWindow* parent,
                                         TModule* module)
    : GSessionDialog(parent, name, session, module), m_iProductType(productType) {}

// Here the validator decides which proposals are offered. Its pointer is used each time the list
// is filled, so it must outlive the dialog.
GProposalOpenDialog::GProposalOpenDialog(const char* name, GSession* session, GBatchExpPropValidator* validator,
                                         TWindow* parent, TModule* module)
    : GSessionDialog(parent, name, session, module), m_pValidator(validator) {}

// One class serves several templates: the export fields are filled only where the template has
// them, which is what the GetDlgItem tests find out.
void GProposalOpenDialog::SetupWindow() {
  TDialog::SetupWindow();
  FillList();
  FillTemplates();
  if (::GetDlgItem(HWindow, symExportFolder) && m_pSession)
    SetDlgItemTextA(HWindow, symExportFolder, m_pSession->GetExportFileNameDirectory().c_str());
  if (::GetDlgItem(HWindow, symExportFile) && m_pSession) {
    std::string file = m_pSession->GetExportFileName();
    // The field shows the bare name, because the folder has a field of its own: "out\batch.xml" is
    // cut after the separator at 3 and leaves "batch.xml".
    if (auto cut = file.find_last_of("\\/"); cut != std::string::npos) file = file.substr(cut + 1);
    SetDlgItemTextA(HWindow, symExportFile, file.c_str());
  }
}

// The export templates (30048): the codes of the setting's own set, the current one chosen.
std::vector<int> GProposalOpenDialog::TemplateCodes() const {
  // The codes come in the order in which FillTemplates adds its rows, so CmOk can use the selected
  // row as an index into them.
  std::vector<int> codes;
  GControlDocument* control = GetControlDocument();
  DDataManager* owner = nullptr;
  // DeepLookup also reports which manager holds the symbol; only the symbol's code set matters
  // here, so owner is not read.
  DSym* sym = control ? control->DeepLookup(symExportTemplate, owner) : nullptr;
  if (DTypeCodeSet* set = sym ? sym->GetTypeCodes() : nullptr)
    for (int i = 0; i < set->GetCount(); ++i) codes.push_back(set->GetAt(i)->GetId());
  return codes;
}

// Row i must stay code i of the set, since CmOk translates the row back through TemplateCodes. The
// box must therefore not sort, and no code may be skipped here alone.
void GProposalOpenDialog::FillTemplates() {
  if (!::GetDlgItem(HWindow, symExportTemplate)) return;
  SendDlgItemMessage(symExportTemplate, CB_RESETCONTENT, 0, 0);
  GControlDocument* control = GetControlDocument();
  DDataManager* owner = nullptr;
  DSym* sym = control ? control->DeepLookup(symExportTemplate, owner) : nullptr;
  DTypeCodeSet* set = sym ? sym->GetTypeCodes() : nullptr;
  if (!set) return;
  const int language = m_pSession && m_pSession->GetLanguage() ? 4 : 0;
  const int current = control->PeekInt(symExportTemplate);
  for (int i = 0; i < set->GetCount(); ++i) {
    DSym* code = set->GetAt(i);
    SendDlgItemMessage(symExportTemplate, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code->GetDescription(language)));
    if (code->GetId() == current) SendDlgItemMessage(symExportTemplate, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
}

// Reads a control's text without the blanks at either end: "  a b " gives "a b". Tabs and inner
// blanks stay, and text beyond 1023 characters is cut.
std::string GProposalOpenDialog::ItemText(int id) const {
  char text[1024] = "";
  GetDlgItemTextA(HWindow, id, text, sizeof text);
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// The export folder and files: every proposal's file is a plain name made from its proposal name that is not
// taken yet; the batch file of "BatchExport" replaces an existing file only when the user says so.
bool GProposalOpenDialog::PlanExport() {
  // Cleared first, because CmOk may come here again after a refusal; the files of the earlier
  // attempt would otherwise stay in the plan.
  m_exportFiles.clear();
  m_exportFile.clear();
  // A template without an export folder plans nothing, and CmOk goes on as for a plain choice.
  if (!m_pSession || !::GetDlgItem(HWindow, symExportFolder)) return true;
  std::string folder = ItemText(symExportFolder);
  // A folder field left blank falls back on the session's export folder.
  if (folder.empty()) folder = m_pSession->GetExportFileNameDirectory();
  // The names are appended directly, so the folder must end in a separator, and it gets the kind
  // it already uses: "/data/out" gets "/", "C:\out" gets "\". A folder with no separator at all
  // gets "\".
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
    folder += folder.find('/') != std::string::npos ? '/' : '\\';
  if (!GFileCopy::DirExists(folder)) {
    Message(("The export folder " + folder + " does not exist.").c_str(), MB_OK | MB_ICONSTOP);
    return false;
  }
  m_exportFolder = folder;
  // With a file field the whole choice goes into one file, so m_exportFiles stays empty; without
  // one, m_exportFile stays empty and each proposal gets its own file.
  if (::GetDlgItem(HWindow, symExportFile)) {
    std::string name = GSession::PlainFileName(ItemText(symExportFile));
    m_exportFile = folder + name;
    if (GFileCopy::FileExists(m_exportFile)) {
      const std::string question = m_exportFile + "\n\n" + Text(0, "This file exists already. Replace it?");
      if (Message(question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    }
    return true;
  }
  DRecSet* list = m_pSession->GetProposals();
  // An id whose record no longer exists is passed over and adds no file.
  for (long id : m_chosen)
    if (list && list->RecordExists(id) && list->Goto(id))
      m_exportFiles.push_back(m_pSession->GetExportFileName(list->PeekString(symName), folder));
  return true;
}

// Judges the record the list stands on. Both filters must agree; a product type of 0 or a missing
// validator lets the record through. FillList calls it for each record, and
// GProposalCreateFromDialog adds a condition of its own.
bool GProposalOpenDialog::IsOffered(DRecSet& proposals) {
  if (m_iProductType && proposals.PeekInt(symType) != m_iProductType) return false;
  return !m_pValidator || m_pValidator->IsExportable(proposals);
}

// Rebuilds the list from the session's proposals; used at the start, after a deletion and when the
// template box is clicked.
void GProposalOpenDialog::FillList() {
  ClearList(symChosenIds);
  DRecSet* list = m_pSession ? m_pSession->GetProposals() : nullptr;
  if (!list) return;
  // The walk below moves the set's current position, so it is noted here and restored after the
  // loop if that record still exists.
  const long current = list->GetIndex();
  for (bool more = list->GoTop(); more && list->Valid(); more = list->Skip(1)) {
    if (!IsOffered(*list)) continue;
    std::string name = list->PeekString(symName);
    // A proposal without a name still needs a row that can be picked, so it shows its index, such
    // as "(12)".
    if (name.empty()) name = "(" + std::to_string(list->GetIndex()) + ")";
    AddItem(symChosenIds, name, list->GetIndex());
  }
  if (current >= 0 && list->RecordExists(current)) list->Goto(current);
  if (!IsMultiple(symChosenIds) && SendDlgItemMessage(symChosenIds, LB_GETCOUNT, 0, 0) > 0)
    SendDlgItemMessage(symChosenIds, LB_SETCURSEL, 0, 0);
  // Called by hand, since selecting a row by message sends no LBN_SELCHANGE and the dates would
  // keep their old text.
  SelChange();
}

// Shows the two dates for exactly one selected proposal. With none or several selected only the
// labels remain, because there is no single record they could belong to.
void GProposalOpenDialog::SelChange() {
  if (!::GetDlgItem(HWindow, symCreated)) return;
  const std::vector<long> ids = SelectedIds(symChosenIds);
  DRecSet* list = m_pSession ? m_pSession->GetProposals() : nullptr;
  std::string created = Text(txtCreated, "created:"), saved = Text(txtLastSaved, "last saved:");
  if (ids.size() == 1 && list && list->RecordExists(ids[0]) && list->Goto(ids[0])) {
    // The plain symCreated is the control that shows the text; the field in the list is
    // GSession::symCreated. The two are not interchangeable.
    created += " " + list->PeekString(GSession::symCreated);
    saved += " " + list->PeekString(GSession::symModified);
  }
  SetDlgItemTextA(HWindow, symCreated, created.c_str());
  SetDlgItemTextA(HWindow, symSaved, saved.c_str());
}

void GProposalOpenDialog::SelectAll() {
  if (!IsMultiple(symChosenIds)) return;
  // Row -1 stands for all the rows in LB_SETSEL, which works on multiple-selection lists only;
  // hence the test above.
  SendDlgItemMessage(symChosenIds, LB_SETSEL, TRUE, -1);
}

// Checks the selection, plans the export, stores the result, then closes. Nothing reaches the
// control document before both checks have passed.
void GProposalOpenDialog::CmOk() {
  const std::vector<long> ids = SelectedIds(symChosenIds);
  if (ids.empty()) {
    Message(Text(0, "Choose a proposal first.").c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Must be set before PlanExport, which names one file for each id in m_chosen.
  m_chosen = ids;
  if (!PlanExport()) return;
  if (GControlDocument* control = GetControlDocument()) {
    GTool::WriteIdList(*control, symChosenIds, ids);
    const std::vector<int> codes = TemplateCodes();
    const auto at = ::GetDlgItem(HWindow, symExportTemplate)
                        ? SendDlgItemMessage(symExportTemplate, CB_GETCURSEL, 0, 0)
                        : -1;
    // The combo box row is turned into the code it stands for; with no row selected, or no such
    // box, the stored template remains.
    if (at >= 0 && static_cast<size_t>(at) < codes.size()) control->PokeInt(symExportTemplate, codes[at]);
  }
  CloseWindow(IDOK);
}

// Closes with the button's own id, so the caller can tell a wish for a new proposal from IDOK and
// from a cancel.
void GProposalOpenDialog::CmNew() { CloseWindow(symNew); }

// The ids are gathered before the question and the deletions, so they do not depend on rows or
// positions that change meanwhile. The list is then read again from the session.
void GProposalOpenDialog::CmDelete() {
  const std::vector<long> ids = SelectedIds(symChosenIds);
  if (ids.empty() || !m_pSession) return;
  if (Message(Text(txtSure, "SH0006 Are you sure?").c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (long id : ids) m_pSession->DeleteProposal(id);
  FillList();
}

// ---- GProposalCreateFromDialog ----

DEFINE_RESPONSE_TABLE1(GProposalCreateFromDialog, GProposalOpenDialog)
  EV_CHILD_NOTIFY(symTemplates, BN_CLICKED, TemplatesClicked),
END_RESPONSE_TABLE;

// Passes product type 0, so the type does not limit the list; the template flag does.
GProposalCreateFromDialog::GProposalCreateFromDialog(const char* name, GSession* session, bool templatesOnly,
                                                     TWindow* parent, TModule* module)
    : GProposalOpenDialog(name, session, 0, parent, module), m_bTemplatesOnly(templatesOnly) {}

void GProposalCreateFromDialog::SetupWindow() {
  ::CheckDlgButton(HWindow, symTemplates, m_bTemplatesOnly ? BST_CHECKED : BST_UNCHECKED);
  // The base fills the list here, and its IsOffered calls read m_bTemplatesOnly, not the check
  // box. The flag therefore has to be right before this call.
  GProposalOpenDialog::SetupWindow();
  ::CheckDlgButton(HWindow, symTemplates, m_bTemplatesOnly ? BST_CHECKED : BST_UNCHECKED);
}

// Adds one condition to the base's filter: with the flag set, only a record whose symState is 1
// passes.
bool GProposalCreateFromDialog::IsOffered(DRecSet& proposals) {
  if (m_bTemplatesOnly && proposals.PeekInt(symState) != 1) return false;
  return GProposalOpenDialog::IsOffered(proposals);
}

// The flag is updated before FillList, which filters by it. The choice is also kept in the control
// document as 1 or 0.
void GProposalCreateFromDialog::TemplatesClicked() {
  m_bTemplatesOnly = ::IsDlgButtonChecked(HWindow, symTemplates) == BST_CHECKED;
  if (GControlDocument* control = GetControlDocument()) control->PokeInt(symTemplates, m_bTemplatesOnly ? 1 : 0);
  FillList();
}

// ---- GProposalNewDialog ----

DEFINE_RESPONSE_TABLE1(GProposalNewDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GProposalNewDialog::GProposalNewDialog(const char* name, GSession* session, TWindow* parent, TModule* module)
    : GSessionDialog(parent, name, session, module) {}

// The life types carry the names of their product lines, the ones the life screens and documents show; type 5
// is the life family as such (an imported proposal), not a product one can start. Annuity type 9 is the
// non-registered immediate annuity, on one life or two: joint life is an annuity type of its proposal.
const char* GProposalNewDialog::ProductName(int type, bool french) {
  // Indexed by type minus 4, so the order is fixed: type 4 is the first entry, type 9 is entry 5,
  // "Non-Registered Annuity", and type 17 the last, entry 13. A new type needs an entry in both
  // tables.
  static const char* const english[] = {"Universal Life", "Life", "Retail Conversion (Up to $24,999)",
                                        "Term Series", "Annuity", "Non-Registered Annuity", "Deferred Annuity",
                                        "Structured Settlement", "Universal Life Plus", "Retirement Income Fund",
                                        "Level 65 (Group Conversion)", "Universal Life RCA",
                                        "Guardona Critical Illness", "Whole Life"};
  // The accented letters are single bytes for the ANSI calls. Where an "e" follows an escape the
  // literal is split, as in "\xE9" "e", because the letter is a hexadecimal digit and would be
  // read as part of the escape.
  static const char* const frenchNames[] = {"Vie universelle", "Vie",
                                            "Transformation individuelle (jusqu'\xE0 24 999 $)",
                                            "S\xE9rie temporaire", "Rente", "Rente non enregistr\xE9" "e",
                                            "Rente diff\xE9r\xE9" "e", "R\xE8glement structur\xE9",
                                            "Vie universelle Plus", "Fonds de revenu de retraite",
                                            "Temporaire 65 (transformation collective)", "Vie universelle RCA",
                                            "Guardona maladies graves", "Vie enti\xE8re"};
  // Guards both tables against an index outside 0 to 13. An unknown type gets an empty name, not
  // null.
  if (type < 4 || type > 17) return "";
  return french ? frenchNames[type - 4] : english[type - 4];
}

bool GProposalNewDialog::IsStartable(int type) { return type >= 4 && type <= 17 && type != 5; }

// Offers the startable products that the profile marks as installed and restores the last choices
// from the control document.
void GProposalNewDialog::SetupWindow() {
  TDialog::SetupWindow();
  GControlDocument* control = GetControlDocument();
  // A profile set in the static pProfileInfo comes before the control document's. With neither,
  // the installation test is skipped and all startable types are offered.
  GProfileInfo* profile = GProposalOpenDialog::pProfileInfo ? GProposalOpenDialog::pProfileInfo
                          : control                         ? control->GetProfileInfo()
                                                            : nullptr;
  const bool french = m_pSession && m_pSession->GetLanguage() != 0;
  m_offered.clear();
  SendDlgItemMessage(symProduct, CB_RESETCONTENT, 0, 0);
  const int current = control ? control->PeekInt(symProduct) : 0;
  int select = 0;
  for (int type = 4; type <= 17; ++type) {
    if (!IsStartable(type) || (profile && profile->GetInstallation(type) != 1)) continue;
    SendDlgItemMessage(symProduct, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ProductName(type, french)));
    // Taken before the push, so it is the row this type gets. If types 4 and 6 are offered and 6
    // is current, the size is 1 and row 1 is selected. A type not on offer leaves row 0.
    if (type == current) select = static_cast<int>(m_offered.size());
    // m_offered runs parallel to the rows of the box and CmOk reads the type from it, so the box
    // must keep the order in which rows are added.
    m_offered.push_back(type);
  }
  SendDlgItemMessage(symProduct, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
  // The three buttons exclude each other even if the stored flags do not: open wins over
  // create-from, and a new proposal is the choice when both are 0.
  const int open = control ? control->PeekInt(symOpen) : 0;
  const int from = control ? control->PeekInt(symCreateFrom) : 0;
  ::CheckDlgButton(HWindow, symOpen, open ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(HWindow, symCreateFrom, !open && from ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(HWindow, symNewProposal, !open && !from ? BST_CHECKED : BST_UNCHECKED);
  // The box shows the desktop's own start-up setting, the one its View menu toggles.
  ::CheckDlgButton(HWindow, idStartupBox,
                   control && control->PeekInt(symDisplayStartup) ? BST_CHECKED : BST_UNCHECKED);
}

// Stores what to start, and how, in the control document; the proposal itself is not created here.
void GProposalNewDialog::CmOk() {
  GControlDocument* control = GetControlDocument();
  const auto at = SendDlgItemMessage(symProduct, CB_GETCURSEL, 0, 0);
  const bool open = ::IsDlgButtonChecked(HWindow, symOpen) == BST_CHECKED;
  const bool from = ::IsDlgButtonChecked(HWindow, symCreateFrom) == BST_CHECKED;
  // A product is needed only for a new proposal. Opening one or creating from one goes on without
  // it.
  if (!open && !from && (at < 0 || static_cast<size_t>(at) >= m_offered.size())) {
    Message(Text(0, "Choose a product first.").c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (control) {
    // A valid row is kept for the other two choices as well, so the box shows it again next time.
    if (at >= 0 && static_cast<size_t>(at) < m_offered.size()) control->PokeInt(symProduct, m_offered[at]);
    control->PokeInt(symOpen, open ? 1 : 0);
    control->PokeInt(symCreateFrom, from ? 1 : 0);
    control->PokeInt(symNewProposal, !open && !from ? 1 : 0);
    // Both are set to 0, so a value left from an earlier start does not carry over to this one.
    control->PokeInt(symExpress, 0);
    control->PokeInt(symWizard, 0);
    control->PokeInt(symDisplayStartup, ::IsDlgButtonChecked(HWindow, idStartupBox) == BST_CHECKED ? 1 : 0);
  }
  CloseWindow(IDOK);
}

// ---- GSubmitProposalsDialog ----

DEFINE_RESPONSE_TABLE1(GSubmitProposalsDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(symSelectAll, CmSelectAll),
END_RESPONSE_TABLE;

GSubmitProposalsDialog::GSubmitProposalsDialog(const char* name, GSession* session, TWindow* parent,
                                               TModule* module)
    : GSessionDialog(parent, name, session, module) {}

void GSubmitProposalsDialog::SetupWindow() {
  TDialog::SetupWindow();
  // Without a session or its list the dialog stays empty, and CmOk then refuses.
  DRecSet* list = m_pSession ? m_pSession->GetProposals() : nullptr;
  if (!list) return;
  // Only the lines the back office quotes: the annuities (8 to 11) and the income funds (13), while open (0, 3
  // and 4); one the back office refused (3) says that it was not sent, and why.
  for (bool more = list->GoTop(); more && list->Valid(); more = list->Skip(1)) {
    const int type = list->PeekInt(symType), status = list->PeekInt(symSubmitted);
    // A type 13 proposal with status 0 is listed, one with status 1 is not, and type 12 is left
    // out whatever its status.
    if ((status != 0 && status != 3 && status != 4) || !((type >= 8 && type <= 11) || type == 13)) continue;
    std::string line = list->PeekString(symName);
    // The tab separates the name from the reason, which is read from the record while the list
    // still stands on it.
    if (status == 3) line += "\t" + Text(txtSentFailed, "sent failed") + ": " + list->PeekString(symStatusText);
    AddItem(symChosenIds, line, list->GetIndex());
  }
}

void GSubmitProposalsDialog::CmSelectAll() { SendDlgItemMessage(symChosenIds, LB_SETSEL, TRUE, -1); }

// The chosen ids go to the caller, which sends each proposal and marks it submitted once it is sent: marking
// them here would list a proposal whose sending failed as submitted, and never offer it again.
void GSubmitProposalsDialog::CmOk() {
  const std::vector<long> ids = SelectedIds(symChosenIds);
  if (ids.empty() || !(m_pSession && m_pSession->GetProposals())) {
    Message(Text(txtChooseSubmitted, "Choose the proposals to submit.").c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Written before the window closes, since the caller finds the ids in this field after IDOK.
  if (GControlDocument* control = GetControlDocument()) GTool::WriteIdList(*control, symChosenIds, ids);
  CloseWindow(IDOK);
}

// ---- GChangeProposalsDialog ----

DEFINE_RESPONSE_TABLE1(GChangeProposalsDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GChangeProposalsDialog::GChangeProposalsDialog(const char* name, GSession* session, TWindow* parent,
                                               TModule* module)
    : GSessionDialog(parent, name, session, module) {}

namespace {
// The position is the meaning: entry k belongs to the stored code k + 1, so "Issued" is 3. Another
// order would change what the proposals already saved say.
const char* const kEnglishStatuses[] = {"Submitted", "In underwriting", "Issued", "Declined", "Withdrawn"};
}

// Takes the five texts from consecutive ids starting at txtFirstStatus, in the order of the codes,
// each with its English word as fallback.
std::vector<std::string> GChangeProposalsDialog::Statuses() const {
  std::vector<std::string> statuses;
  for (int k = 0; k < 5; ++k) statuses.push_back(Text(txtFirstStatus + k, kEnglishStatuses[k]));
  return statuses;
}

// Turns a stored status into its code, 1 to 5, or 0 for an empty or unknown one. Both "3" and
// "Issued" give 3.
int GChangeProposalsDialog::StatusCode(const std::string& stored) const {
  if (stored.size() == 1 && stored[0] >= '1' && stored[0] <= '5') return stored[0] - '0';
  // A status kept as its text by an earlier version, in English or in the session's language.
  const std::vector<std::string> statuses = Statuses();
  for (int k = 0; k < 5; ++k)
    if (stored == kEnglishStatuses[k] || stored == statuses[static_cast<size_t>(k)]) return k + 1;
  return 0;
}

// Shows a known status in the session's language, whichever way it was stored. Text that stands
// for no code is shown as it is.
std::string GChangeProposalsDialog::StatusText(const std::string& stored) const {
  const int code = StatusCode(stored);
  return code ? Statuses()[static_cast<size_t>(code - 1)] : stored;
}

// Only a retirement income fund's status is the advisor's: an annuity's is the back office's quotation status
// (1346), and its 1347 holds the back office's quotation number.
bool GChangeProposalsDialog::IsChangeable(DRecSet& list) {
  // Reads the current record, so it needs a successful Goto or a step of the walk before it.
  return list.PeekInt(symSubmitted) != 0 && list.PeekInt(symType) == 13;
}

void GChangeProposalsDialog::SetupWindow() {
  TDialog::SetupWindow();
  // The rows follow the codes, row 0 being code 1; CmOk counts on this, so the box must not sort.
  for (const std::string& s : Statuses()) SendDlgItemMessage(symStatus, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  SendDlgItemMessage(symStatus, CB_SETCURSEL, 0, 0);
  DRecSet* list = m_pSession ? m_pSession->GetProposals() : nullptr;
  if (!list) return;
  for (bool more = list->GoTop(); more && list->Valid(); more = list->Skip(1))
    if (IsChangeable(*list))
      AddItem(symChosenIds, list->PeekString(symName) + "\t" + StatusText(list->PeekString(symStatusText)),
              list->GetIndex());
}

// Writes the new status into each chosen proposal. Without a selection, a list or a valid status
// nothing is changed.
void GChangeProposalsDialog::CmOk() {
  const std::vector<long> ids = SelectedIds(symChosenIds);
  const auto at = SendDlgItemMessage(symStatus, CB_GETCURSEL, 0, 0);
  DRecSet* list = m_pSession ? m_pSession->GetProposals() : nullptr;
  if (ids.empty() || !list || at < 0 || at >= 5) {
    Message(Text(txtChooseStatus, "Choose the proposals and their new status.").c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Kept as its code (1 to 5), whatever the language it was chosen in.
  const std::string code = std::to_string(at + 1);
  for (long id : ids) {
    // The tests run from left to right: IsChangeable reads the record that Goto has just reached.
    // A record that is gone or no longer qualifies is skipped, and the others go on.
    if (!list->RecordExists(id) || !list->Goto(id) || !IsChangeable(*list)) continue;
    list->PokeString(symStatusText, code.c_str());
    // Each record is flushed before the next Goto leaves it.
    FlushList(list);
  }
  if (GControlDocument* control = GetControlDocument()) GTool::WriteIdList(*control, symChosenIds, ids);
  CloseWindow(IDOK);
}

// ---- GAgentOpenDialog ----

DEFINE_RESPONSE_TABLE1(GAgentOpenDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(symAgentDelete, CmDelete),
  EV_CHILD_NOTIFY(symAgentList, LBN_DBLCLK, CmOk),
END_RESPONSE_TABLE;

GAgentOpenDialog::GAgentOpenDialog(TWindow* parent, const char* name, GSession* session, TModule* module)
    : GSessionDialog(parent, name, session, module) {}

void GAgentOpenDialog::SetupWindow() {
  TDialog::SetupWindow();
  FillList();
}

// Lists the producers and selects the current one. It runs again after a deletion.
void GAgentOpenDialog::FillList() {
  ClearList(symAgentList);
  DRecSet* agents = m_pSession ? m_pSession->GetAgents() : nullptr;
  if (!agents) return;
  for (bool more = agents->GoTop(); more && agents->Valid(); more = agents->Skip(1)) {
    std::string name = agents->PeekString(1032);
    const std::string first = agents->PeekString(1029);
    // The parts are joined only where they exist. With "A", "B" and "7" in the three fields the
    // row reads "A, B (7)"; without the first it reads "B (7)", with no stray comma.
    if (!first.empty()) name += (name.empty() ? "" : ", ") + first;
    const std::string number = agents->PeekString(1018);
    if (!number.empty()) name += " (" + number + ")";
    AddItem(symAgentList, name, agents->GetIndex());
  }
  GControlDocument* control = GetControlDocument();
  // The first row is the default, and SelectId then moves the selection if the current producer is
  // listed. The other way round, the default would overwrite it.
  if (SendDlgItemMessage(symAgentList, LB_GETCOUNT, 0, 0) > 0) SendDlgItemMessage(symAgentList, LB_SETCURSEL, 0, 0);
  if (control) SelectId(symAgentList, control->PeekLong(symCurrentAgent));
}

// The choice goes into the field symAgentList. symCurrentAgent, which FillList and CmDelete
// compare with, is not changed here.
void GAgentOpenDialog::CmOk() {
  const std::vector<long> ids = SelectedIds(symAgentList);
  if (ids.empty()) {
    Message(Text(0, "Choose a producer first.").c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (GControlDocument* control = GetControlDocument()) control->PokeLong(symAgentList, ids.front());
  CloseWindow(IDOK);
}

// Deletes the first selected producer after asking. The default producer is refused before the
// question is put.
void GAgentOpenDialog::CmDelete() {
  const std::vector<long> ids = SelectedIds(symAgentList);
  DRecSet* agents = m_pSession ? m_pSession->GetAgents() : nullptr;
  if (ids.empty() || !agents) return;
  GControlDocument* control = GetControlDocument();
  if (control && control->PeekLong(symCurrentAgent) == ids.front()) {
    Message(Text(txtDefaultProducer, "SH0002 Cannot Delete Default Producer!").c_str(), MB_OK | MB_ICONSTOP);
    return;
  }
  if (Message(Text(txtSure, "SH0006 Are you sure?").c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (agents->RecordExists(ids.front()) && agents->Goto(ids.front()) && agents->Delete()) {
    auto* flat = dynamic_cast<DFlatfileRecSet*>(agents);
    // The deletion is written to the file at once when the producers are kept in a flat file.
    if (flat) flat->FileFlush();
  }
  FillList();
}

// ---- ImportProposalDialog ----

DEFINE_RESPONSE_TABLE1(ImportProposalDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_CHILD_NOTIFY(1195, LBN_SELCHANGE, FileChosen),
  EV_CHILD_NOTIFY(1195, LBN_DBLCLK, CmOk),
END_RESPONSE_TABLE;

// The buffer belongs to the caller; it receives the path in CmOk and must live until the dialog
// has closed. Without a session there is no folder, and the list stays empty.
ImportProposalDialog::ImportProposalDialog(const char* caption, char* buffer, bool mustExist, TWindow* parent,
                                           const char* name, GSession* session, TModule* module)
    : TDialog(parent, TResId(name ? name : "ImportFileDlg"), module),
      m_caption(caption ? caption : ""),
      m_pBuffer(buffer),
      m_bMustExist(mustExist),
      m_pSession(session) {
  if (session) m_folder = session->GetExportFileNameDirectory();
}

// Shows the export folder and the XML files in it. The template's own caption stays when none was
// given.
void ImportProposalDialog::SetupWindow() {
  TDialog::SetupWindow();
  if (!m_caption.empty()) SetWindowTextA(HWindow, m_caption.c_str());
  SendDlgItemMessage(1195, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(1198, CB_RESETCONTENT, 0, 0);
  if (m_folder.empty()) return;
  SendDlgItemMessage(1198, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_folder.c_str()));
  SendDlgItemMessage(1198, CB_SETCURSEL, 0, 0);
  std::vector<std::string> names;
  std::error_code ec;
  // The variant with an error code throws nothing: a folder that is missing or cannot be read
  // gives an empty list. HostPath turns the stored folder into a path the file system library can
  // open.
  for (const auto& entry : std::filesystem::directory_iterator(pln::HostPath(m_folder.c_str()), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    std::string lower = name;
    // The characters go in as unsigned, because tolower is undefined for negative values, which
    // accented letters can have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Compares the last four characters in lower case, so "Plan.XML" is listed. The size test
    // leaves out a file called just ".xml" and keeps the subtraction from going below 0.
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0) names.push_back(name);
  }
  // The directory gives its entries in no set order.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) SendDlgItemMessage(1195, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
}

// Copies the selected name into the edit field, from which CmOk reads. The list is only a help for
// typing, and a name typed by hand takes the same path.
void ImportProposalDialog::FileChosen() {
  const auto at = SendDlgItemMessage(1195, LB_GETCURSEL, 0, 0);
  if (at < 0) return;
  const auto length = SendDlgItemMessage(1195, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0);
  if (length < 0) return;
  // LB_GETTEXT writes a closing null that LB_GETTEXTLEN does not count, hence one more byte; the
  // resize below takes it off again.
  std::string name(static_cast<size_t>(length) + 1, '\0');
  SendDlgItemMessage(1195, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<size_t>(length));
  SetDlgItemTextA(HWindow, 1194, name.c_str());
}

// The caller's buffer holds kBufferSize bytes: a longer name is refused, never cut or written past the end.
void ImportProposalDialog::CmOk() {
  // Reads the edit field at its full length, so a long name is not cut before the length test
  // below can see it.
  HWND edit = ::GetDlgItem(HWindow, 1194);
  const int length = edit ? GetWindowTextLengthA(edit) : 0;
  std::string name(static_cast<size_t>(length) + 1, '\0');
  if (edit) GetWindowTextA(edit, name.data(), length + 1);
  name.resize(std::strlen(name.c_str()));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  auto tell = [this](const char* text) { ::MessageBoxA(HWindow, text, "SH0016 Message", MB_OK | MB_ICONINFORMATION); };
  if (name.empty()) {
    tell("Choose a file to import.");
    return;
  }
  std::string path = name;
  // Only a bare name is put into the folder; one that contains a separator is taken as typed.
  // "a.xml" with the folder "C:\in" becomes "C:\in\a.xml".
  const bool relative = path.find('/') == std::string::npos && path.find('\\') == std::string::npos;
  if (relative && !m_folder.empty()) {
    path = m_folder;
    if (path.back() != '\\' && path.back() != '/') path += path.find('/') != std::string::npos ? '/' : '\\';
    path += name;
  }
  // The copy below takes one byte more than size(), for the closing null, so a path of exactly
  // kBufferSize characters is already too long.
  if (path.size() >= kBufferSize) {
    tell("The file name is too long: a file name and its folder hold at most 259 characters.");
    return;
  }
  // Asked about the full path, after the folder has been added.
  if (m_bMustExist && !GFileCopy::FileExists(path)) {
    tell(("The file " + path + " does not exist.").c_str());
    return;
  }
  if (!m_pBuffer) return;
  std::memcpy(m_pBuffer, path.c_str(), path.size() + 1);
  CloseWindow(IDOK);
}

// ---- GProposalSaveAsDialog ----

DEFINE_RESPONSE_TABLE1(GProposalSaveAsDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

// The document is kept by pointer and may be null; the dialog then opens without a name and stores
// none.
GProposalSaveAsDialog::GProposalSaveAsDialog(TWindow* parent, const char* name, DDocument* document, TModule* module)
    : TDialog(parent, TResId(name), module), m_pDocument(document) {}

void GProposalSaveAsDialog::SetupWindow() {
  TDialog::SetupWindow();
  if (m_pDocument) SetDlgItemTextA(HWindow, symName, m_pDocument->PeekString(symName).c_str());
}

// Takes at most 255 characters and trims the blanks at both ends, so a name of blanks alone is
// refused like an empty one. The document is changed only after that test, so a cancel keeps its
// old name.
void GProposalSaveAsDialog::CmOk() {
  char text[256] = "";
  GetDlgItemTextA(HWindow, symName, text, sizeof text);
  std::string name = text;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) {
    ::MessageBoxA(HWindow, "A proposal needs a name.", "SH0016 Message", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (m_pDocument) m_pDocument->PokeString(symName, name.c_str());
  CloseWindow(IDOK);
}

// ---- ProfileQuestionnaireDlg ----

ProfileQuestionnaireDlg::ProfileQuestionnaireDlg(const char* name, GSession* session, const char* ownerName, int kind,
                                                 TWindow* parent, TModule* module)
    : GSessionDialog(parent, name, session, module), m_owner(ownerName ? ownerName : ""), m_iKind(kind) {}

// Adds the owner to the caption the template gave: "Profile" and "A" become "Profile - A".
void ProfileQuestionnaireDlg::SetupWindow() {
  TDialog::SetupWindow();
  char caption[256] = "";
  GetWindowTextA(HWindow, caption, sizeof caption);
  if (!m_owner.empty()) SetWindowTextA(HWindow, (std::string(caption) + " - " + m_owner).c_str());
}

// Translates the answer for the caller: OK becomes 0, a negative result for a dialog that could
// not run is passed on, and anything else becomes IDCANCEL. RunQuestionnaire's caller tests for 0,
// not for IDOK.
int ProfileQuestionnaireDlg::Execute() {
  const int answer = TDialog::Execute();
  return answer == IDOK ? 0 : answer < 0 ? answer : IDCANCEL;
}

// ---- PromptExistingProfileDlg ----

DEFINE_RESPONSE_TABLE1(PromptExistingProfileDlg, TDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

// The page stands in as the parent window when no parent is given.
PromptExistingProfileDlg::PromptExistingProfileDlg(const char* name, GSession* session, TWindow* page, int kind,
                                                   TWindow* parent, const char* ownerName, bool clientKnown,
                                                   int profileState, TModule* module)
    : GSessionDialog(parent ? parent : page, name, session, module),
      m_owner(ownerName ? ownerName : ""),
      m_bClientKnown(clientKnown),
      m_iProfileState(profileState),
      m_iKind(kind) {}

// Starts on 1205, so a plain OK keeps the existing profile; 1206 leads to the questionnaire.
void PromptExistingProfileDlg::SetupWindow() {
  TDialog::SetupWindow();
  ::CheckDlgButton(HWindow, 1205, BST_CHECKED);
  ::CheckDlgButton(HWindow, 1206, BST_UNCHECKED);
}

// The questionnaire is owned by this prompt, which stays open behind it until the answer is known.
int PromptExistingProfileDlg::RunQuestionnaire() {
  ProfileQuestionnaireDlg questionnaire("ProfileQuestionnaire", m_pSession, m_owner.c_str(), m_iKind, this, GetModule());
  return questionnaire.Execute();
}

// Closes with one of three codes: IDOK, kSaveWithClient when the profile is to go to the known
// client too, or IDCANCEL.
void PromptExistingProfileDlg::CmOk() {
  if (::IsDlgButtonChecked(HWindow, 1206) == BST_CHECKED) {
    // A questionnaire that was left or could not run ends the prompt as cancelled, so the caller
    // does not go on with a profile that was never answered.
    if (RunQuestionnaire() != 0) {
      CloseWindow(IDCANCEL);
      return;
    }
    // A newly answered profile goes to a known client whatever its state; a profile that is kept
    // does so only in state 3.
    CloseWindow(m_bClientKnown ? kSaveWithClient : IDOK);
    return;
  }
  // The profile kept: a known client whose saved profile is another one takes it too.
  CloseWindow(m_bClientKnown && m_iProfileState == 3 ? kSaveWithClient : IDOK);
}

// ---- IBrowserFormsDg ----

DEFINE_RESPONSE_TABLE1(IBrowserFormsDg, TDialog)
  EV_COMMAND(36130, CmHere),
  EV_COMMAND(36131, CmHereSecond),
END_RESPONSE_TABLE;

IBrowserFormsDg::IBrowserFormsDg(GControlDocument* control, TWindow* parent, const char* name, int kind, TModule* module)
    : TDialog(parent, TResId(name), module), m_pControl(control), m_iKind(kind) {}

// Each pair is a title and the key under which Open finds the address. Kind 2 alone has a second
// entry; for the others the second button finds nothing and Open returns.
std::vector<std::pair<std::string, std::string>> IBrowserFormsDg::Sites() const {
  if (m_iKind == 1) return {{"Marketing Material", "Marketing"}};
  if (m_iKind == 2) return {{"UL Account Sheets", "Accounts"}, {"Segregated Fund Reviews", "Funds"}};
  return {{"Forms", "Forms"}};
}

bool IBrowserFormsDg::IsSafeAddress(const std::string& address) {
  // rfind with position 0 looks at the start alone, so a scheme further on in the text does not
  // count.
  const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
  if (!scheme || address.size() > 2048) return false;
  // Read as unsigned, so bytes from 0x80 up meet the upper limit and are not taken for negative
  // values.
  for (unsigned char c : address)
    if (c <= ' ' || c == '"' || c == '\'' || c == '\\' || c == '`' || c >= 0x7F) return false;
  return true;
}

void IBrowserFormsDg::CmHere() { Open(0); }
void IBrowserFormsDg::CmHereSecond() { Open(1); }

// Looks the address up in the user's profile, checks it, and starts the browser with it.
void IBrowserFormsDg::Open(size_t site) {
  const auto sites = Sites();
  if (site >= sites.size()) return;
  // Larger than the 2048 characters that IsSafeAddress allows, so an overlong setting arrives
  // still too long and is refused, not cut to a shorter address that would pass.
  char address[2100] = "";
  GetProfileStringA("Plenora Browser", sites[site].second.c_str(), "", address, sizeof address);
  if (!IsSafeAddress(address)) {
    ::MessageBoxA(HWindow, "The address of this site is not set or is not a web address.", "SH0016 Message",
                  MB_OK | MB_ICONINFORMATION);
    return;
  }
  char program[1024] = "";
  GetProfileStringA("Plenora Browser", "Program", "xdg-open", program, sizeof program);
  std::string url = address;
  // The address is an argument of its own, and the null ends the list. url is a modifiable copy,
  // because argv holds char* and not const char*.
  char* argv[] = {program, url.data(), nullptr};
  pid_t pid = 0;
  if (pln::SpawnProgram(program, argv, &pid) != 0) {
    ::MessageBoxA(HWindow, "The web browser could not be started.", "SH0016 Message", MB_OK | MB_ICONSTOP);
    return;
  }
  // Set only once the browser has been started, so m_opened does not name a page that failed.
  m_opened = url;
}

// ---- GViewRatesDialog ----

GViewRatesDialog::GViewRatesDialog(GSession* session, GControlDocument* control, TWindow* frame, const char* name,
                                   DValidator*, TModule* module)
    : TPropertyPage(frame, TResId(name), module), m_pSession(session), m_pControl(control) {}

// Builds the rows as label, tab and value. Without a control document there are none, and without
// a rates table the two rate rows are left out.
std::vector<std::string> GViewRatesDialog::Lines() const {
  std::vector<std::string> lines;
  if (!m_pControl) return lines;
  char text[128];
  if (GRatesTableList* rates = m_pControl->GetRatesTableList()) {
    std::snprintf(text, sizeof text, "Base rate\t%.3f %%", rates->GetBaseRate());
    lines.push_back(text);
    std::snprintf(text, sizeof text, "Adjustment\t%.3f %%", rates->GetAjustment());
    lines.push_back(text);
  }
  for (int id : {1460, 1461, 1462}) {
    DDataManager* owner = nullptr;
    // DeepLookup also gives the manager that holds the symbol, and the value must be read from
    // that one, which need not be the control document itself. An id that is not found adds no
    // row.
    if (DSym* sym = m_pControl->DeepLookup(id, owner); sym && owner) {
      std::snprintf(text, sizeof text, "%s\t%.2f", sym->GetDescription(m_pSession ? m_pSession->GetLanguage() : 0),
                    owner->PeekDouble(sym));
      lines.push_back(text);
    }
  }
  return lines;
}

void GViewRatesDialog::SetupWindow() {
  TPropertyPage::SetupWindow();
  // Two templates are served: the list is 1172 where that control exists and 1170 otherwise, and
  // the date below is chosen the same way from 1173 and 1171.
  const int list = ::GetDlgItem(HWindow, 1172) ? 1172 : 1170;
  for (const std::string& line : Lines()) SendDlgItemMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  const int date = ::GetDlgItem(HWindow, 1173) ? 1173 : 1171;
  std::string effective = "Effective date:";
  if (m_pControl) effective += " " + m_pControl->PeekString(GControlDocument::symRateDate);
  SetDlgItemTextA(HWindow, date, effective.c_str());
}

// ---- AdvFundSelDlg ----

DEFINE_RESPONSE_TABLE1(AdvFundSelDlg, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(1144, CmAdd),
  EV_COMMAND(1145, CmRemove),
END_RESPONSE_TABLE;

// The rows are read once, in SetupWindow, to start the list; this dialog does not write to them.
// The caller takes the result with CopyFundList.
AdvFundSelDlg::AdvFundSelDlg(const char* name, GSession* session, TWindow* page, int kind, DRecSet* rows,
                             TWindow* parent, long producer, TModule* module, const std::string& catalogue)
    : GSessionDialog(parent ? parent : page, name, session, module),
      m_pRows(rows),
      m_lProducer(producer),
      m_iKind(kind),
      m_catalogue(catalogue) {}

// A fund that the catalogue does not hold keeps its row and shows its number, such as "(42)".
std::string AdvFundSelDlg::FundName(long fund) const {
  for (const auto& f : m_funds)
    if (f.first == fund) return f.second;
  return "(" + std::to_string(fund) + ")";
}

// Adds up percentages, not fractions: 60 and 40 give 100.
double AdvFundSelDlg::Total() const {
  double total = 0;
  for (const Choice& c : m_chosen) total += c.percent;
  return total;
}

// The catalogue must be read before ShowChosen runs, since FundName takes its names from m_funds.
void AdvFundSelDlg::SetupWindow() {
  TDialog::SetupWindow();
  // The table in memory lives only for this call, so ids and names are copied into m_funds.
  DMemRecSet funds(LoadSymTable("SHFUND"), nullptr);
  XMLFile(m_pSession ? m_pSession->GetLanguage() : 0, m_catalogue).PopulateFunds(&funds);
  for (bool more = funds.GoTop(); more && funds.Valid(); more = funds.Skip(1)) {
    m_funds.emplace_back(funds.GetIndex(), funds.PeekString(36007));
    AddItem(1140, m_funds.back().second, m_funds.back().first);
  }
  m_chosen.clear();
  if (m_pRows)
    for (bool more = m_pRows->GoTop(); more && m_pRows->Valid(); more = m_pRows->Skip(1))
      m_chosen.push_back({m_pRows->PeekInt(4451), m_pRows->PeekDouble(4399) * 100});
  ShowChosen();
}

// Rebuilds the list and the total from m_chosen, so it has to follow each change to it.
void AdvFundSelDlg::ShowChosen() {
  ClearList(1141);
  char text[160];
  for (const Choice& c : m_chosen) {
    std::snprintf(text, sizeof text, "%s\t%.2f %%", FundName(c.fund).c_str(), c.percent);
    AddItem(1141, text, c.fund);
  }
  std::snprintf(text, sizeof text, "Total allocated: %.2f%%", Total());
  SetDlgItemTextA(HWindow, 1143, text);
}

// Adds the typed share for the selected fund, or replaces the one it has, so a fund appears only
// once when added here.
void AdvFundSelDlg::CmAdd() {
  const std::vector<long> ids = SelectedIds(1140);
  char typed[64] = "";
  GetDlgItemTextA(HWindow, 1142, typed, sizeof typed);
  char* end = nullptr;
  const double percent = std::strtod(typed, &end);
  // end == typed means that strtod found no number. The range is tested as a negation, so a value
  // that is not a number is refused along with 0, negatives and more than 100.
  if (ids.empty() || end == typed || !(percent > 0 && percent <= 100)) {
    Message(Text(0, "Choose an account and type its allocation, above 0 and at most 100 %.").c_str(),
            MB_OK | MB_ICONINFORMATION);
    return;
  }
  for (Choice& c : m_chosen)
    if (c.fund == ids.front()) {
      c.percent = percent;
      ShowChosen();
      return;
    }
  m_chosen.push_back({ids.front(), percent});
  ShowChosen();
}

// Removes by the fund's id from the item data, not by row number.
void AdvFundSelDlg::CmRemove() {
  const std::vector<long> ids = SelectedIds(1141);
  if (ids.empty()) return;
  m_chosen.erase(std::remove_if(m_chosen.begin(), m_chosen.end(), [&](const Choice& c) { return c.fund == ids.front(); }),
                 m_chosen.end());
  ShowChosen();
}

void AdvFundSelDlg::CmOk() {
  // The margin absorbs rounding in the sum but not a missing hundredth: 33.33 three times makes
  // 99.99 and is refused, while 33.33, 33.33 and 33.34 pass.
  if (m_chosen.empty() || std::abs(Total() - 100) > 0.005) {
    Message(Text(0, "The allocation must total 100 %.").c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CloseWindow(IDOK);
}

// Replaces the contents of the given rows with the chosen funds, turning percentages back into
// fractions: 25 becomes 0.25, the reverse of SetupWindow. The caller decides when, so a cancelled
// dialog leaves its rows alone.
void AdvFundSelDlg::CopyFundList(DRecSet* rows) const {
  if (!rows) return;
  rows->Zap();
  for (const Choice& c : m_chosen) {
    // Zap has already emptied the set, so a failed Append leaves only the funds written up to
    // then.
    if (!rows->Append()) return;
    rows->PokeInt(4451, static_cast<int>(c.fund));
    rows->PokeDouble(4399, c.percent / 100);
    rows->Flush();
  }
}
