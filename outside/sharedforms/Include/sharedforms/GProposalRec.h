// The proposal record every product record derives from: a record on the product's proposal table that holds
// the person (line) record, the producer record and the chosen report columns.
#pragma once

#include <memory>

#include "DMemRecSet.h"
#include "DRec.h"

class GSession;

// The whole set through one binary image: the target takes the source's records with their ids (nothing changes
// when the source does not give its image).
PLN_EXPORT void CopyRecordSet(DRecSet& to, DRecSet& from);

// A producer: a record of the session's producer table "SHAGENT" (its record id is the producer's id).
class PLN_EXPORT GAgentRec : public DRec {
 public:
  explicit GAgentRec(DDataManager* owner = nullptr, long id = -1);
};

class PLN_EXPORT GProposalRec : public DRec {
 public:
  // The record on the proposal table; the person record on the person table, registered with it so that the
  // fields of both answer Peek and Poke; the producer record and the chosen-columns set (on "SHCOLUMN") without
  // parent. The record id is the proposal's id in the session's proposal list (-1 before it is stored).
  GProposalRec(const char* proposalTable, const char* personTable, DDataManager* owner);
  GProposalRec(const GProposalRec&) = delete;
  ~GProposalRec() override;

  using DRec::operator=;
  // Member by member: the header and person records, the producer record and its id, every chosen column.
  GProposalRec& operator=(GProposalRec& other);
  // The header, the person record and the chosen columns: true only when all three clear.
  bool Clear() override;

  DRec* GetPersonRec() { return &m_Person; }
  GAgentRec* GetAgentRec() { return &m_Agent; }
  long GetAgentId() const { return m_Agent.GetId(); }
  DMemRecSet* GetColumns() { return &m_Columns; }

  // The producer whose id the owner (else this record) holds in the producer symbol, read from the session
  // the record was given; false when there is none or it is not stored.
  bool LoadAgent();
  bool LoadAgent(long agentId);
  void SetSession(GSession* session) { m_pSession = session; }
  GSession* GetSession() const { return m_pSession; }

  // Set by the desktop when the proposal came from a file.
  int m_iImported = 0;

 private:
  DRec m_Person;
  GAgentRec m_Agent;
  DMemRecSet m_Columns;
  GSession* m_pSession = nullptr;
};
