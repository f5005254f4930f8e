/*
 * Holds the proposal, agent or client being worked on and moves it between memory and the
 * session's stores. GDocument owns its proposal record and engine adaptor and deletes both, while
 * the session is only borrowed. Many of its methods just give a fixed answer. Loading an agent or
 * client fills a new record first and replaces the current one only after the read has succeeded.
 */
#include "sharedforms/GDocument.h"

#include "DSymTable.h"
#include "sharedforms/GEngineAdaptor.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

IDocument::IDocument(TDocument* parent, DSymTable* table, DDataManager* owner) : DDocument(parent, table, owner) {}
IDocument::~IDocument() = default;

GDocument::GDocument(const char* calculationTable, GSession* session, TDocument* parent)
    : IDocument(parent, LoadSymTable(calculationTable ? calculationTable : ""), nullptr), m_pSession(session) {}

GDocument::~GDocument() {
  UnloadEngine();
  ClearProposalRec();
}

// Takes ownership of the record and deletes the previous one, so pointers to the old record end
// here. Null just clears.
void GDocument::SetProposalRec(GProposalRec* rec) {
  // Without this test, setting the record already held would delete it and then keep a dangling
  // pointer.
  if (rec == m_pProposalRec) return;
  ClearProposalRec();
  m_pProposalRec = rec;
  if (rec && m_pSession) rec->SetSession(m_pSession);
}

bool GDocument::Save() {
  if (!m_pSession || !m_pProposalRec || !m_iLineSymbol) return false;
  return m_pSession->WriteProposal(m_pProposalRec, m_pSession->GetProposals(), m_iLineSymbol) != 0;
}

bool GDocument::Delete() {
  // Proposal records are constructed with id -1, so a negative id means there is nothing in the
  // store to delete.
  if (!m_pSession || !m_pProposalRec || m_pProposalRec->GetId() < 0) return false;
  return m_pSession->DeleteProposal(m_pProposalRec->GetId());
}

bool GDocument::LoadEngine() { return false; }
bool GDocument::CopyProposalRec(long) { return false; }
bool GDocument::CreateProposalRec() { return false; }
bool GDocument::LoadProposalRec(long) { return false; }
bool GDocument::ImportProposalRec(const char*, int) { return false; }

void GDocument::UnloadEngine() {
  delete m_pEngineAdaptor;
  m_pEngineAdaptor = nullptr;
}

bool GDocument::Calculate() {
  // The engine is loaded at the first calculation and kept until UnloadEngine. The pointer is
  // tested again below in case LoadEngine answers true without setting an adaptor.
  if (!m_pEngineAdaptor && !LoadEngine()) return false;
  return m_pEngineAdaptor && m_pEngineAdaptor->Calculate();
}

void GDocument::ClearProposalRec() {
  delete m_pProposalRec;
  m_pProposalRec = nullptr;
}

bool GDocument::SetupQueries() { return m_pProposalRec != nullptr; }
bool GDocument::CopyQQVar() { return true; }
bool GDocument::ImportFromDIDU(const char*) { return false; }
bool GDocument::WizardToExpress() { return true; }
bool GDocument::ExpressToAdvanced() { return true; }
bool GDocument::IsColAvailable(int) { return true; }
bool GDocument::IsReportAvailable(int) { return true; }
int GDocument::GetInvestorProfileInfo() { return 1; }
std::string GDocument::GetSolveFailure() const { return std::string(); }

TJulian GDocument::GetDate(int) { return TSystemJulian(); }

std::string GDocument::GetTime(int) { return GTool::GetSystemTimeString(); }

// ---- Producers and clients

GAgentDocument::GAgentDocument(GSession* session, TDocument* parent)
    : DDocument(parent, nullptr, nullptr), m_pSession(session) {}

GAgentDocument::~GAgentDocument() { delete m_pAgent; }

bool GAgentDocument::CreateAgentRec() {
  delete m_pAgent;
  m_pAgent = new GAgentRec(this, -1);
  return true;
}

bool GAgentDocument::LoadAgentRec(long id) {
  auto* agent = new GAgentRec(this, -1);
  if (!m_pSession || !m_pSession->ReadAgent(id, agent)) {
    delete agent;
    return false;
  }
  delete m_pAgent;
  m_pAgent = agent;
  return true;
}

bool GAgentDocument::Save() { return m_pSession && m_pAgent && m_pSession->StoreAgent(m_pAgent); }

GClientsDocument::GClientsDocument(GSession* session, TDocument* parent)
    : DDocument(parent, nullptr, nullptr), m_pSession(session) {}

GClientsDocument::~GClientsDocument() { delete m_pClient; }

bool GClientsDocument::LoadClient(long id) {
  if (!m_pSession) return false;
  // Emptied on each load, even one that fails later, so the group has members only after a load by
  // kChosenGroup.
  m_Group.clear();
  if (id == kChosenClient) {
    id = m_pSession->m_lChosenClient;
  } else if (id == kChosenGroup) {
    m_Group = m_pSession->GetClientGroup(m_pSession->m_lChosenGroup);
    if (m_Group.empty()) return false;
    // The first member stands for the group and is the client that gets loaded.
    id = m_Group.front();
  }
  DRecSet* clients = m_pSession->GetClients();
  if (id < 0 || !clients->Goto(id) || !clients->Valid()) return false;
  auto* client = new DRec(clients->GetSymTable(), this, id);
  *client = *clients;
  // Set once more after the assignment, so the id is right whatever the copy does with ids.
  client->SetId(id);
  delete m_pClient;
  m_pClient = client;
  return true;
}

bool GClientsDocument::Save() {
  if (!m_pSession || !m_pClient) return false;
  DRecSet* clients = m_pSession->GetClients();
  // Only a client that is still in the store can be saved: its record is overwritten in place, and
  // none is added.
  if (!clients->Goto(m_pClient->GetId()) || !clients->Valid()) return false;
  *static_cast<DRec*>(clients) = *m_pClient;
  auto* flat = dynamic_cast<DFlatfileRecSet*>(clients);
  // A flat file needs FileFlush as well, which runs only after Flush has succeeded. Other sets are
  // done after Flush.
  return clients->Flush() && (!flat || flat->FileFlush());
}
