/*
 * Runs the producer and client report frames, the property sheets that edit their data, and small
 * printer and splash screen helpers. An edit command opens a sheet whose pages write straight into
 * the records; when the sheet is accepted, the frame saves or reloads its document and rebuilds
 * the report. The client pages share the session's one client record set, and so its current
 * position, which is why a page goes to its record again before writing. A choice made on them
 * travels back two ways: the id through the session, the kind through the button id that closes
 * the sheet.
 */
#include "sharedforms/GWindows.h"

#include <algorithm>
#include <memory>

#include "DFlatfileRecSet.h"
#include "DRecSet.h"
#include "DReportWindow.h"
#include "TPropertyDialog.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "win32/printers.h"

namespace {

// WM_ISPRODUCER lies above WM_USER (1024), in the range Windows leaves to private messages, so it
// cannot clash with a system one.
enum { CM_EDIT = 303, WM_ISPRODUCER = 3580 };
enum { listClients = 30040, edLast = 30041, edFirst = 30042, edBirth = 30043, cbSex = 30044, cbProvince = 30045 };
// btnClients and btnSubset serve twice, as commands on the pages and as results of the sheet, so
// they must stay distinct from IDOK and IDCANCEL.
enum { btnClients = 30050, btnSubset = 30051, btnNew = 1153, btnDelete = 1154, listGroups = 30046 };

// An explicit parent wins; otherwise the session's main window is used. The result is null when
// there is no session, no session info, or a main window that is not a TFrameWindow.
TFrameWindow* MainFrameOf(GSession* session, TFrameWindow* parent) {
  if (parent) return parent;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  return info ? dynamic_cast<TFrameWindow*>(info->m_pMainWindow) : nullptr;
}

std::string ItemText(HWND dlg, int id) {
  // The buffer holds 255 characters and the terminator, so longer text is cut. Starting it empty
  // makes a missing control read as an empty string.
  char text[256] = "";
  GetDlgItemTextA(dlg, id, text, sizeof text);
  // Only spaces are trimmed, at both ends: "  Ann " becomes "Ann", and a field of nothing but
  // spaces becomes empty, which the required-field check relies on.
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// Flush comes first, then FileFlush when the set is a flat file; for other kinds of set Flush
// alone decides the result. A null set counts as failure.
bool FlushSet(DRecSet* set) {
  if (!set || !set->Flush()) return false;
  auto* flat = dynamic_cast<DFlatfileRecSet*>(set);
  return !flat || flat->FileFlush();
}

// The producer page: the producer's name, telephone, e-mail, branch and number on "AgentInfo"; the fields the
// producer record does not keep are greyed.
class GAgentPage : public TPropertyPage {
 public:
  GAgentPage(TPropertyDialog* sheet, GAgentRec* agent, TModule* module)
      : TPropertyPage(sheet, TResId("AgentInfo"), module), agent(agent) {}
  void SetupWindow() override {
    TPropertyPage::SetupWindow();
    std::string name = agent->PeekString(1029);
    const std::string last = agent->PeekString(1032);
    // The separating space is added only when both parts exist, so a producer with just a last
    // name gets no leading blank.
    if (!last.empty()) name += (name.empty() ? "" : " ") + last;
    SetDlgItemTextA(HWindow, 1400, name.c_str());
    SetDlgItemTextA(HWindow, 1406, agent->PeekString(1027).c_str());
    SetDlgItemTextA(HWindow, 1407, agent->PeekString(36133).c_str());
    SetDlgItemTextA(HWindow, 1408, agent->PeekString(1022).c_str());
    SetDlgItemTextA(HWindow, 1409, agent->PeekString(1018).c_str());
    for (int id : {1401, 1402, 1403, 1404, 1405}) ::EnableWindow(::GetDlgItem(HWindow, id), FALSE);
  }
  // Changes only the record; GAgentWindow::CmEdit saves the document after the sheet returns IDOK.
  bool SaveData() override {
    const std::string name = ItemText(HWindow, 1400);
    // The last space divides the name: "Anna Maria Berg" gives "Anna Maria" for 1029 and "Berg"
    // for 1032. A single word goes to 1032 and clears 1029. ItemText has already trimmed the ends,
    // so the part after the space is never empty.
    const auto cut = name.rfind(' ');
    agent->PokeString(1029, cut == std::string::npos ? "" : name.substr(0, cut).c_str());
    agent->PokeString(1032, cut == std::string::npos ? name.c_str() : name.substr(cut + 1).c_str());
    agent->PokeString(1027, ItemText(HWindow, 1406).c_str());
    agent->PokeString(36133, ItemText(HWindow, 1407).c_str());
    agent->PokeString(1022, ItemText(HWindow, 1408).c_str());
    agent->PokeString(1018, ItemText(HWindow, 1409).c_str());
    return true;
  }

 private:
  // Borrowed from the document; the page does not delete it.
  GAgentRec* agent;
};

}  // namespace

// ---- GAgentWindow ----

DEFINE_RESPONSE_TABLE1(GAgentWindow, DReportFrame)
  EV_MESSAGE(WM_ISPRODUCER, EvIsProducer),
  EV_COMMAND(CM_EDIT, CmEdit),
END_RESPONSE_TABLE;

GAgentWindow::GAgentWindow(GAgentDocument* document, GSession* session, TFrameWindow* parent)
    : DReportFrame("", MainFrameOf(session, parent), document), m_pAgentDocument(document), m_pSession(session) {}

void GAgentWindow::AttachReportWindow(DReportWindow* window) {
  // The base class must take the window first, because BuildReport asks GetReportWindow for it and
  // returns without drawing when there is none.
  DReportFrame::AttachReportWindow(window);
  BuildReport();
}

// Returns -1 when there is no document or no producer record, a value EvIsProducer treats as no
// producer.
long GAgentWindow::GetProducerId() const {
  return m_pAgentDocument && m_pAgentDocument->GetAgentRec() ? m_pAgentDocument->GetAgentRec()->GetId() : -1;
}

// Only the ids compare: the parameter is a number, never an address.
LRESULT GAgentWindow::EvIsProducer(WPARAM, LPARAM id) {
  const long own = GetProducerId();
  // The test for own >= 0 keeps a query for -1 from matching a frame that has no producer.
  return own >= 0 && static_cast<long>(id) == own ? 1 : 0;
}

// Reads the record on every call, so an edited name shows up without any cached copy to refresh. A
// named producer gives "Producer - Anna Berg"; without a name or record only the first word
// remains. A nonzero language selects French.
std::string GAgentWindow::GetTitle() {
  GAgentRec* agent = m_pAgentDocument ? m_pAgentDocument->GetAgentRec() : nullptr;
  std::string title = m_pSession && m_pSession->GetLanguage() ? "Producteur" : "Producer";
  if (!agent) return title;
  std::string name = agent->PeekString(1029);
  const std::string last = agent->PeekString(1032);
  if (!last.empty()) name += (name.empty() ? "" : " ") + last;
  return name.empty() ? title : title + " - " + name;
}

void GAgentWindow::BuildReport() {
  DReportWindow* window = GetReportWindow();
  if (!window || !m_pAgentDocument) return;
  // The profile has to be set before the window builds, since the build works from the document.
  m_pAgentDocument->SetProfile(kReport);
  window->BuildReport(true, false, nullptr);
  window->Invalidate();
  UpdateCaption();
}

int GAgentWindow::ExecProducerSheet() {
  GAgentRec* agent = m_pAgentDocument ? m_pAgentDocument->GetAgentRec() : nullptr;
  if (!agent) return IDCANCEL;
  // The pages outlive the sheet, which only destroys their windows.
  std::unique_ptr<GAgentPage> page;
  DPropertyDialog sheet(this, TResId("AgentProperty"), 180, GetModule());
  // The page needs the sheet's address, so it can only be made now; its pointer is declared above
  // the sheet because locals are destroyed in reverse order.
  page = std::make_unique<GAgentPage>(&sheet, agent, GetModule());
  sheet.Add(m_pSession && m_pSession->GetLanguage() ? "Producteur" : "Producer", page.get());
  return sheet.Execute();
}

void GAgentWindow::CmEdit() {
  // Any result but IDOK leaves without saving. After a failed save the message is shown and the
  // report stays as it was drawn.
  if (ExecProducerSheet() != IDOK || !m_pAgentDocument) return;
  if (!m_pAgentDocument->Save()) {
    ::MessageBoxA(HWindow, "The producer could not be saved.", "SH0016 Message", MB_OK | MB_ICONSTOP);
    return;
  }
  BuildReport();
}

// ---- GClientWindow ----

DEFINE_RESPONSE_TABLE1(GClientWindow, DReportFrame)
  EV_COMMAND(CM_EDIT, CmEdit),
END_RESPONSE_TABLE;

GClientWindow::GClientWindow(GClientsDocument* document, int kind, GSession* session, TFrameWindow* parent)
    : DReportFrame("", MainFrameOf(session, parent), document),
      m_pClientsDocument(document),
      m_pSession(session),
      m_iKind(kind) {}

void GClientWindow::AttachReportWindow(DReportWindow* window) {
  DReportFrame::AttachReportWindow(window);
  BuildReport();
}

std::string GClientWindow::GetTitle() {
  const bool french = m_pSession && m_pSession->GetLanguage();
  if (m_iKind == GClientsDocument::kChosenClient) return french ? "Renseignements sur le client" : "Client Information";
  return french ? "Renseignements sur le sous-ensemble" : "Subset Information";
}

void GClientWindow::BuildReport() {
  DReportWindow* window = GetReportWindow();
  if (!window || !m_pClientsDocument) return;
  // Chosen anew on each build, because CmEdit can switch m_iKind while the window is open.
  m_pClientsDocument->SetProfile(m_iKind == GClientsDocument::kChosenClient ? "CLIENT.RPT" : "SUBSET.RPT");
  window->BuildReport(true, false, nullptr);
  window->Invalidate();
  UpdateCaption();
}

void GClientWindow::CmEdit() {
  if (!m_pSession) return;
  // Both page pointers are declared before the sheet so that the pages are destroyed after it.
  std::unique_ptr<ClientDialog> clientPage;
  std::unique_ptr<SubSetDialog> subsetPage;
  DPropertyDialog sheet(this, TResId("ClientProperty"), 180, GetModule());
  clientPage = std::make_unique<ClientDialog>("clientinfo", m_pSession, &sheet, m_pClientsDocument, GetModule());
  subsetPage = std::make_unique<SubSetDialog>("clientSets", m_pSession, &sheet, GetModule());
  sheet.Add("Client", clientPage.get());
  sheet.Add(m_pSession->GetLanguage() ? "Sous-ensemble" : "Subset", subsetPage.get());
  int result = sheet.Execute();
  // The two button ids count as acceptance, like IDOK. IDOK keeps the present kind, while a button
  // switches the window to one client or to a group. Any other result leaves the document and
  // report alone.
  if (result == IDOK || result == btnClients || result == btnSubset) {
    if (result == btnSubset) m_iKind = GClientsDocument::kChosenGroup;
    if (result == btnClients) m_iKind = GClientsDocument::kChosenClient;
    // The page has already put the chosen id in the session by this point; the reload must come
    // before the rebuild for the report to show the new choice.
    m_pClientsDocument->LoadClient(m_iKind);
    BuildReport();
  }
}

// ---- ClientDialog ----

DEFINE_RESPONSE_TABLE1(ClientDialog, TPropertyPage)
  EV_COMMAND(btnClients, CmClients),
  EV_COMMAND(btnNew, CmNew),
  EV_COMMAND(btnDelete, CmDelete),
  EV_CHILD_NOTIFY(listClients, LBN_SELCHANGE, SelChange),
END_RESPONSE_TABLE;

ClientDialog::ClientDialog(const char* name, GSession* session, TPropertyDialog* sheet, GClientsDocument* clients,
                           TModule* module)
    : TPropertyPage(sheet, TResId(name), module), m_pSession(session), m_pSheet(sheet), m_pClients(clients) {}

void ClientDialog::SetupWindow() {
  TPropertyPage::SetupWindow();
  for (const char* s : {"Male", "Female"}) SendDlgItemMessage(cbSex, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  for (const char* p : {"Alberta", "British Columbia", "Manitoba", "New Brunswick", "Newfoundland and Labrador",
                        "Nova Scotia", "Ontario", "Prince Edward Island", "Quebec", "Saskatchewan"})
    SendDlgItemMessage(cbProvince, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
  FillList();
}

void ClientDialog::FillList() {
  // Emptying the list first lets CmNew and CmDelete call this again without doubling the rows.
  SendDlgItemMessage(listClients, LB_RESETCONTENT, 0, 0);
  DRecSet* clients = m_pSession ? m_pSession->GetClients() : nullptr;
  if (!clients) return;
  // This walk moves the shared set's current record, so callers must go back to their own record
  // afterwards.
  for (bool more = clients->GoTop(); more && clients->Valid(); more = clients->Skip(1)) {
    std::string name = clients->PeekString(29002);
    const std::string first = clients->PeekString(29001);
    if (!first.empty()) name += (name.empty() ? "" : ", ") + first;
    const auto at = SendDlgItemMessage(listClients, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // Each row carries its record index, placed at the position LB_ADDSTRING returned. Rows
    // therefore lead to the right record even if the list box sorts them or two clients have the
    // same name.
    SendDlgItemMessage(listClients, LB_SETITEMDATA, static_cast<WPARAM>(at), clients->GetIndex());
  }
  if (SendDlgItemMessage(listClients, LB_GETCOUNT, 0, 0) > 0) {
    SendDlgItemMessage(listClients, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the fields must be filled by a direct call.
    SelChange();
  }
}

void ClientDialog::ShowClient(long id) {
  DRecSet* clients = m_pSession ? m_pSession->GetClients() : nullptr;
  // Cleared before the checks, so a failed lookup leaves no client for StoreClient to write to.
  m_lShown = -1;
  if (!clients || id < 0 || !clients->RecordExists(id) || !clients->Goto(id)) return;
  m_lShown = id;
  SetDlgItemTextA(HWindow, edLast, clients->PeekString(29002).c_str());
  SetDlgItemTextA(HWindow, edFirst, clients->PeekString(29001).c_str());
  SetDlgItemTextA(HWindow, edBirth, clients->PeekString(29006).c_str());
  // A stored 2 selects row 1, "Female"; any other value selects row 0, "Male". StoreClient
  // reverses this, writing 2 for row 1 and 1 otherwise.
  SendDlgItemMessage(cbSex, CB_SETCURSEL, static_cast<WPARAM>(clients->PeekInt(29003) == 2 ? 1 : 0), 0);
}

void ClientDialog::SelChange() {
  const auto at = SendDlgItemMessage(listClients, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives -1 when no row is selected.
  if (at < 0) return;
  ShowClient(static_cast<long>(SendDlgItemMessage(listClients, LB_GETITEMDATA, static_cast<WPARAM>(at), 0)));
}

// The names typed go into the client shown (a blank last or first name is refused).
bool ClientDialog::StoreClient() {
  DRecSet* clients = m_pSession ? m_pSession->GetClients() : nullptr;
  // With no client to store, the answer is true, so the sheet is not held open. The Goto is needed
  // because FillList and SubSetDialog::SetupWindow move the same set.
  if (!clients || m_lShown < 0 || !clients->Goto(m_lShown)) return true;
  const std::string last = ItemText(HWindow, edLast), first = ItemText(HWindow, edFirst);
  if (last.empty() || first.empty()) {
    ::MessageBoxA(HWindow, last.empty() ? "SH0021 Required field." : "SH0024 First Name cannot be blank. Please review.",
                  "SH0016 Message", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // Unchanged names and sex skip both the write and the flush.
  if (last == clients->PeekString(29002) && first == clients->PeekString(29001) &&
      SendDlgItemMessage(cbSex, CB_GETCURSEL, 0, 0) == (clients->PeekInt(29003) == 2 ? 1 : 0))
    return true;
  clients->PokeString(29002, last.c_str());
  clients->PokeString(29001, first.c_str());
  clients->PokeInt(29003, SendDlgItemMessage(cbSex, CB_GETCURSEL, 0, 0) == 1 ? 2 : 1);
  return FlushSet(clients);
}

// A refused name or failed flush returns false before the base class runs.
bool ClientDialog::SaveData() { return StoreClient() && TPropertyPage::SaveData(); }

void ClientDialog::CmClients() {
  // Storing comes before the choice is recorded, so a blank name keeps the sheet open and the
  // session's chosen client unchanged.
  if (m_lShown < 0 || !StoreClient()) return;
  if (m_pSession) m_pSession->m_lChosenClient = m_lShown;
  if (m_pSheet) m_pSheet->CloseWindow(btnClients);
}

void ClientDialog::CmNew() {
  DRecSet* clients = m_pSession ? m_pSession->GetClients() : nullptr;
  if (!clients || !clients->Append()) return;
  clients->PokeString(29002, "New");
  clients->PokeString(29001, "Client");
  clients->PokeInt(29003, 1);
  // The index is taken while the new record is still current; FillList moves the set and shows the
  // first row.
  const long id = clients->GetIndex();
  FlushSet(clients);
  FillList();
  const auto count = SendDlgItemMessage(listClients, LB_GETCOUNT, 0, 0);
  // The row is found by its stored index, not its text, since several clients may be called "New,
  // Client".
  for (LRESULT i = 0; i < count; ++i)
    if (SendDlgItemMessage(listClients, LB_GETITEMDATA, i, 0) == id) SendDlgItemMessage(listClients, LB_SETCURSEL, i, 0);
  // Brings the set and fields back to the new client after FillList showed another.
  ShowClient(id);
}

void ClientDialog::CmDelete() {
  DRecSet* clients = m_pSession ? m_pSession->GetClients() : nullptr;
  if (!clients || m_lShown < 0) return;
  if (::MessageBoxA(HWindow, "SH0006 Are you sure?", "SH0010 Question", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (clients->Goto(m_lShown) && clients->Delete()) {
    auto* flat = dynamic_cast<DFlatfileRecSet*>(clients);
    if (flat) flat->FileFlush();
  }
  // The deleted id must not remain as the store target; FillList sets a new one if any client is
  // left.
  m_lShown = -1;
  FillList();
}

// ---- SubSetDialog ----

DEFINE_RESPONSE_TABLE1(SubSetDialog, TPropertyPage)
  EV_COMMAND(btnSubset, CmSubset),
END_RESPONSE_TABLE;

SubSetDialog::SubSetDialog(const char* name, GSession* session, TPropertyDialog* sheet, TModule* module)
    : TPropertyPage(sheet, TResId(name), module), m_pSession(session), m_pSheet(sheet) {}

void SubSetDialog::SetupWindow() {
  TPropertyPage::SetupWindow();
  DRecSet* groups = m_pSession ? m_pSession->GetClientGroups() : nullptr;
  DRecSet* clients = m_pSession ? m_pSession->GetClients() : nullptr;
  if (!groups || !clients) return;
  // Collects each group number once, in order of first appearance: records with 5, 5, 9 give 5 and
  // 9. The walk ends before the loop below calls GetClientGroup, so the position in the group set
  // no longer matters.
  std::vector<long> seen;
  for (bool more = groups->GoTop(); more && groups->Valid(); more = groups->Skip(1)) {
    const long group = groups->PeekLong(29010);
    if (std::find(seen.begin(), seen.end(), group) != seen.end()) continue;
    seen.push_back(group);
  }
  for (long group : seen) {
    // The group number doubles as a client's record id. Group 5 with three members reads "Berg,
    // Anna (3)" if client 5 has that name, or "(5) (3)" if no such client exists.
    std::string name = "(" + std::to_string(group) + ")";
    if (clients->RecordExists(group) && clients->Goto(group))
      name = clients->PeekString(29002) + ", " + clients->PeekString(29001);
    const auto members = m_pSession->GetClientGroup(group).size();
    name += " (" + std::to_string(members) + ")";
    const auto at = SendDlgItemMessage(listGroups, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendDlgItemMessage(listGroups, LB_SETITEMDATA, static_cast<WPARAM>(at), group);
  }
  if (!seen.empty()) SendDlgItemMessage(listGroups, LB_SETCURSEL, 0, 0);
}

void SubSetDialog::CmSubset() {
  const auto at = SendDlgItemMessage(listGroups, LB_GETCURSEL, 0, 0);
  if (at < 0) {
    ::MessageBoxA(HWindow, "Choose a subset first.", "SH0016 Message", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The group number comes from the row's item data, and is put in the session before the sheet
  // closes so that the frame finds it on return.
  if (m_pSession) m_pSession->m_lChosenGroup = static_cast<long>(SendDlgItemMessage(listGroups, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  if (m_pSheet) m_pSheet->CloseWindow(btnSubset);
}

// ---- GPrinter ----

GPrinter::GPrinter(TApplication* application, void*) : m_pApplication(application) {}

bool GPrinter::DefaultPrinterExists() { return !pln::print::DefaultPrinter().empty(); }

bool GPrinter::UsePdfPrinter(const std::string& folder) {
  // The folder must be written to the profile before the device is selected; an empty folder or
  // failed write returns false and leaves the device as it was.
  if (folder.empty() || !WriteProfileStringA("Plenora PDF", "Folder", folder.c_str())) return false;
  SetDevice("Plenora PDF");
  return true;
}

// ---- GSplashWindow ----

GSplashWindow::GSplashWindow(const char* templateName, TModule* module, TWindow* parent) {
  m_pBox = new TDialog(parent, TResId(templateName), module);
  // If the dialog cannot be created, m_pBox stays null and the other methods do nothing, so a
  // missing splash does not stop its owner.
  if (!m_pBox->Create()) {
    delete m_pBox;
    m_pBox = nullptr;
    return;
  }
  m_pBox->ShowWindow(SW_SHOW);
  // Paints at once instead of waiting for a message loop, which may not be running yet while a
  // splash is up.
  m_pBox->UpdateWindow();
}

GSplashWindow::~GSplashWindow() {
  if (!m_pBox) return;
  // The window is destroyed before its object, and only if it still exists.
  if (m_pBox->HWindow) m_pBox->Destroy();
  delete m_pBox;
}

HWND GSplashWindow::GetHandle() const { return m_pBox ? m_pBox->HWindow : nullptr; }

void GSplashWindow::SetText(int id, const char* text) {
  // Null text clears the control.
  if (m_pBox && m_pBox->HWindow) SetDlgItemTextA(m_pBox->HWindow, id, text ? text : "");
}
