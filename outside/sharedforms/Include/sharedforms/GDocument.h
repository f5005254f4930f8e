// The product documents' bases: a framework document (DDocument) that keeps the session, the proposal record
// and the engine adaptor, with the virtual operations the desktop and the shared screens call.
#pragma once

#include <string>
#include <vector>

#include "DDocument.h"
#include "TJulian.h"

class DRec;
class GEngineAdaptor;
class GProposalRec;
class GSession;

class PLN_EXPORT IDocument : public DDocument {
 public:
  IDocument(TDocument* parent, DSymTable* table, DDataManager* owner);
  ~IDocument() override;
  // Removes the document's proposal from the store; false when there is none.
  virtual bool Delete() = 0;
};

class PLN_EXPORT GDocument : public IDocument {
 public:
  // The document's own symbols are the calculation table's.
  GDocument(const char* calculationTable, GSession* session, TDocument* parent);
  GDocument(const GDocument&) = delete;
  GDocument& operator=(const GDocument&) = delete;
  // Deletes the engine adaptor and the proposal record.
  ~GDocument() override;

  // In the order the product documents override them.
  // Stores the proposal through the session under the line symbol; false when nothing was stored.
  virtual bool Save();
  bool Delete() override;
  virtual bool LoadEngine();
  virtual bool CopyProposalRec(long id);
  virtual bool CreateProposalRec();
  virtual bool LoadProposalRec(long id);
  virtual bool ImportProposalRec(const char* path, int productType);
  virtual void UnloadEngine();
  // Loads the engine when there is none and calculates; false when there is no engine or it fails.
  virtual bool Calculate();
  virtual void ClearProposalRec();
  virtual bool SetupQueries();
  virtual bool CopyQQVar();
  virtual bool ImportFromDIDU(const char* path);
  virtual bool WizardToExpress();
  virtual bool ExpressToAdvanced();
  virtual bool IsColAvailable(int column);
  virtual bool IsReportAvailable(int report);
  // 1 the owner has no investor profile, 2 a client holds the same one, 3 otherwise.
  virtual int GetInvestorProfileInfo();
  // After a calculation whose solve did not settle: the message that says so (its figures are the last trial's,
  // not a solution); empty when the last calculation solved what it was asked to.
  virtual std::string GetSolveFailure() const;

  // Today (the argument is kept for the callers: 1 the calculation's stamp, 0 the proposal's).
  static TJulian GetDate(int kind);
  // The time "hh:mm:ss".
  static std::string GetTime(int kind);

  GSession* GetSession() const { return m_pSession; }
  GProposalRec* GetProposalRec() const { return m_pProposalRec; }
  GEngineAdaptor* GetEngineAdaptor() const { return m_pEngineAdaptor; }
  // The record becomes the document's (the document owns it; the old one is deleted).
  void SetProposalRec(GProposalRec* rec);
  int GetLineSymbol() const { return m_iLineSymbol; }

 protected:
  GSession* m_pSession;
  GProposalRec* m_pProposalRec = nullptr;     // owned
  GEngineAdaptor* m_pEngineAdaptor = nullptr; // owned
  int m_iLineSymbol = 0;                      // set by the product documents
};

// The producer's document of the producer window.
class GAgentRec;
class PLN_EXPORT GAgentDocument : public DDocument {
 public:
  GAgentDocument(GSession* session, TDocument* parent = nullptr);
  ~GAgentDocument() override;
  // A new producer (not stored until Save).
  bool CreateAgentRec();
  bool LoadAgentRec(long id);
  bool Save();
  GAgentRec* GetAgentRec() const { return m_pAgent; }

 private:
  GSession* m_pSession;
  GAgentRec* m_pAgent = nullptr;  // owned, registered with the document
};

// The client's document of the client window.
class PLN_EXPORT GClientsDocument : public DDocument {
 public:
  GClientsDocument(GSession* session, TDocument* parent = nullptr);
  ~GClientsDocument() override;
  // A client by id; 30050 the client the client sheet chose, 30051 the group it chose (its first member is the
  // record, the members are in GetGroup).
  bool LoadClient(long id);
  const std::vector<long>& GetGroup() const { return m_Group; }
  static constexpr long kChosenClient = 30050;
  static constexpr long kChosenGroup = 30051;
  bool Save();
  DRec* GetClientRec() const { return m_pClient; }

 private:
  GSession* m_pSession;
  DRec* m_pClient = nullptr;  // owned, registered with the document
  std::vector<long> m_Group;
};
