/*
 * Keeps a proposal's header record together with its person, agent and columns. Assignment copies
 * all of them along with the session pointer, while Clear leaves the agent as it is. The agent is
 * read through the session, so one must be set before LoadAgent can succeed.
 */
#include "sharedforms/GProposalRec.h"

#include "ClipBuffer.h"
#include "DSymTable.h"
#include "sharedforms/GSession.h"

GAgentRec::GAgentRec(DDataManager* owner, long id) : DRec(LoadSymTable("SHAGENT"), owner, id) {}

GProposalRec::GProposalRec(const char* proposalTable, const char* personTable, DDataManager* owner)
    : DRec(LoadSymTable(proposalTable), owner, -1),
      m_Person(LoadSymTable(personTable), this, 0),
      m_Agent(nullptr, -1),
      m_Columns(LoadSymTable("SHCOLUMN"), nullptr) {}

GProposalRec::~GProposalRec() = default;

GProposalRec& GProposalRec::operator=(GProposalRec& other) {
  if (this == &other) return *this;
  DRec::operator=(other);
  SetId(other.GetId());
  m_Person = other.m_Person;
  m_Agent = other.m_Agent;
  m_Agent.SetId(other.m_Agent.GetId());
  DBinaryClipBuffer columns;
  // The rows travel through a buffer, which is reset between filling and reading. If packing
  // fails, the columns here stay as they were.
  if (other.m_Columns.PutAllInClipBuffer(columns)) {
    columns.Reset();
    m_Columns.GetAllFromClipBuffer(columns);
  }
  m_iImported = other.m_iImported;
  m_pSession = other.m_pSession;
  return *this;
}

bool GProposalRec::Clear() {
  // Each part is cleared before the answers are combined; chaining the calls with && would skip
  // the rest after a failure.
  const bool header = DRec::Clear();
  const bool person = m_Person.Clear();
  const bool columns = m_Columns.Zap();
  return header && person && columns;
}

bool GProposalRec::LoadAgent(long agentId) {
  if (!m_pSession || agentId < 0) return false;
  return m_pSession->ReadAgent(agentId, &m_Agent);
}

bool GProposalRec::LoadAgent() {
  // The producer symbol of the desktop's documents, then those of the product lines.
  const DDataManager* from = GetOwningDataManager() ? GetOwningDataManager() : this;
  for (int id : {1050, 4337, 17101, 13261, 20002}) {
    DDataManager* holder = nullptr;
    // The first id that is found decides, even if its agent then cannot be read.
    if (from->DeepLookup(id, holder)) return LoadAgent(from->PeekLong(id));
  }
  return false;
}

void CopyRecordSet(DRecSet& to, DRecSet& from) {
  DBinaryClipBuffer rows(1, 1);
  if (from.PutAllInClipBuffer(rows)) {
    rows.Reset();
    to.GetAllFromClipBuffer(rows);
  }
}
