// The user's session over the flat-file database of the data folder: the proposal list and one proposal set
// per product family, producers, clients and client groups, investor profiles, the report catalogue and the
// column sets. Every look-up compares fields; no query text is ever built.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DFlatfileRecSet.h"
#include "DMemRecSet.h"
#include "DSession.h"
#include "StoreChange.h"
#include "TJulian.h"
#include "sharedforms/GSessionInfo.h"

class DContext;
class DDialogContext;
class DFlatFileFactory2;
class GAgentRec;
class GProfileInfo;
class GProposalRec;

class PLN_EXPORT GSession : public DFlatfileSession {
 public:
  // Line symbols: the field of a product's proposal record that holds its person record.
  enum { LineUL = 4320, LineLF = 17097, LineAN = 13259, LineRF = 20051 };
  // Proposal-list fields.
  enum {
    symFamilyRecId = 1190, symCreated = 1188, symFullName = 1192, symModified = 1189, symName = 1196,
    symType = 1197, symRefNo = 1343, symSubmitted = 1346, symStatus = 1347
  };

  // Owns the factory; opens the session tables of the folder (each made empty when it is missing).
  GSession(const char* dataPath, GSessionInfo* info, DFlatFileFactory2* factory);
  GSession(const GSession&) = delete;
  GSession& operator=(const GSession&) = delete;
  ~GSession() override;

  DRecSet* OpenTable(const char* table, DDataManager* owner) override;

  GSessionInfo* GetSessionInfo() const { return m_pInfo; }
  // Head-office rights: the profile's user kind 3 (the session information's flag when there is no profile).
  bool IsHeadOffice() const;
  // Head-office preview ("/HOP"), or a head-office user.
  bool IsHOPreview() const;
  int GetLanguage() const { return m_pInfo ? m_pInfo->m_iLanguage : 0; }
  // The data folder with its separator.
  const std::string& GetDataPath() const { return m_dataPath; }

  // One change of the data folder's tables, across processes (StoreChange.h): the folder's lock is taken and
  // the session's tables that another process changed are read again. A save, a deletion and a producer's
  // counter each run in one; a document's save opens one around everything it stores, so that a proposal, its
  // list entry and its producer are stored together or not at all. A change not committed leaves the tables as
  // they were, on disk and in the session.
  class PLN_EXPORT Change {
   public:
    explicit Change(GSession& session);
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    ~Change();
    bool Ok() const { return m_change.Ok(); }
    // False when the change failed; StoreFailure() then says why.
    bool Commit();

   private:
    GSession& m_session;
    pln::StoreChange m_change;
    bool m_outermost;
    bool m_committed = false;
  };
  // Why the last change of the tables failed, in the user's language ("the disk is full" ...; Windows-1252, as
  // the message boxes take it); empty when none did.
  std::string StoreFailure() const;

  // ---- Proposals
  // The proposal list, read again first when another process changed it.
  DRecSet* GetProposals();
  // The family's proposal set ("ULPROP", "LFPROP", "ANPROP" or "RFPROP") by product type or line symbol.
  DRecSet* GetFamilySet(int productType);
  DRecSet* GetFamilySetForLine(int lineSymbol);
  static const char* FamilyTable(int productType);
  static const char* LineTable(int lineSymbol);

  // A new, empty proposal: the record is cleared and has no id until it is written. Non-zero.
  int NewProposal(GProposalRec* rec, DRecSet* list);
  // The stored proposal of list id `id` into the record (header, person record from the line symbol's
  // block); 0, the record unchanged, when it is not stored, is a proposal of another family than the line
  // symbol's, or does not read.
  int ReadProposal(long id, GProposalRec* rec, DRecSet* list, int lineSymbol);
  // As ReadProposal, the record then being a new proposal (no id) that the next WriteProposal stores apart.
  int CopyProposal(long id, GProposalRec* rec, DRecSet* list, int lineSymbol);
  // Stores the proposal whole: the person record into the line symbol's block, the record into its family's
  // set and its list entry (the list's fields taken from the record's). A new proposal gets its id. 0 when
  // anything fails; the stores are then as they were.
  int WriteProposal(GProposalRec* rec, DRecSet* list, int lineSymbol);
  // Removes the proposal from its family's set and the list; false when it is not listed.
  bool DeleteProposal(long id);
  // Fills the record from a file that CDumpXML::DumpProp wrote (the list record first, then the family's);
  // the record is a new proposal. 0, with a message, when the file is not such a proposal: nothing changes.
  int ImportProposal(GProposalRec* rec, DRecSet* list, int lineSymbol, const char* path);
  // Writes the proposal to the file as CDumpXML::DumpProp does (the list entry and the family record).
  bool ExportProposal(long id, const std::string& file);

  // A free file name in the folder (the export folder when empty) for the proposal name: the name made a plain
  // file name (no separators, drive, "..", control characters, reserved characters), "(n)" added when the
  // name is taken, the extension given.
  std::string GetExportFileName(const std::string& proposalName, const std::string& folder = std::string(),
                                const std::string& extension = ".xml");
  // The export folder and the file name the exports start from ("Export.txt", "Exportation.txt" in French),
  // whose name part the callers replace by each proposal's name.
  std::string GetExportFileName();
  // The export folder (EXPORTPATH of the configuration) with its separator.
  std::string GetExportFileNameDirectory();
  // A proposal name made a plain file name; "Proposal" when nothing is left.
  static std::string PlainFileName(const std::string& name);

  // ---- Producers ("SHAGENT"; the record id is the producer's id)
  DRecSet* GetAgents() { return m_pAgents.get(); }
  // The stored counter field of the producer, increased by one and stored, answered; never the same number
  // twice. -1 when the producer is not stored or the counter cannot be stored.
  long GetAgentRefNo(long agentId, int fieldId);
  // Stores the producer under its id (a new id when it has none, answered through the record). False on failure.
  bool StoreAgent(GAgentRec* agent);
  bool ReadAgent(long agentId, GAgentRec* agent);
  // The id of the producer whose number (1018) equals the text, ignoring case and blanks at either end; -1.
  long DoesAgentExist(const char* number);

  // ---- Clients ("SHCLIENT") and client groups ("SHCLGRP")
  DRecSet* GetClients() { return m_pClients.get(); }
  DRecSet* GetClientGroups() { return m_pGroups.get(); }
  // The id of the client of those names (ignoring case), sex and birth day number; below 0 when none.
  long DoesClientExist(const char* lastName, const char* firstName, int sex, long birthDate);
  // The two clients belong to one group (the second -1: the first gets a group of its own). False when a
  // client is not stored.
  bool AddClientsToGroup(long client, long other);
  // The ids of the clients that share a group with the client (itself included).
  std::vector<long> GetClientGroup(long client);
  // The client and the group the client sheet chose last (-1 for none): what the client window shows.
  long m_lChosenClient = -1;
  long m_lChosenGroup = -1;
  // Fills the set with the stored clients (the combo box of the context lists them).
  bool SetupClientList(DContext& combo, DRecSet* clients);
  // The same for a dialog's combo box: it lists the clients ("Last, First", item data the client id).
  bool SetupClientList(DDialogContext& combo, DRecSet* clients);

  // ---- Investor profiles: the seventeen answers 6080-6096 of a profile record, of a participant (the
  // current record of an individuals set, the same ids) and of a client (the current record of a client set,
  // 30130-30146). The caller flushes the set it gave.
  // From a client's answers (30130-30146) of the manager.
  bool LoadInvestorProfile(DRec* profile, DDataManager* client);
  bool LoadInvestorProfileFromClient(DRec* profile, DRecSet* clients);
  bool LoadInvestorProfileFromClient(DRec* profile, long client);
  bool LoadInvestorProfileFromParticipant(DRec* profile, DRecSet* participants);
  bool SaveInvestorProfileWithParticipant(DRec* profile, DRecSet* participants);
  bool SaveInvestorProfileWithClient(DRec* profile, DRecSet* clients);

  // Working sets, in memory: the investor profiles ("SHINVPRO") and the producers' ready-made portfolios
  // ("SHPORTFO", 6420-6424: producer, name, account, allocation in percent, 1 on the portfolio's own entry).
  DMemRecSet* GetInvestorProfiles() { return &m_Profiles; }
  DMemRecSet* GetPortfolio() { return &m_Portfolio; }

  // ---- Catalogues
  DRecSet* GetReports() { return m_pReports.get(); }
  // The column catalogue ("SHCOLUMN", record id = column id) and the saved column sets ("SHCOLSET", each
  // with its columns as a block of "SHID" rows in 1274).
  DRecSet* GetColumns() { return m_pColumns.get(); }
  DRecSet* GetColumnSets() { return m_pColumnSets.get(); }

  std::string GetAppVersion() const;
  std::string GetProductVersion() const;
  // The annuity proposals (types 8-11) whose rate stamp (13767, 13768) is not that of the rates of the day
  // held by the control document (1393, 1395): one line each, "name (rates of yyyy-mm-dd hh:mm:ss)".
  std::vector<std::string> GetRateChangeInformation();
  // Shows them in a message box (or says there are none).
  void ListRateChangeInformation();

  // Set by the application after construction.
  GProfileInfo* m_pProfile = nullptr;

 private:
  std::unique_ptr<DFlatfileRecSet> Open(const char* table);
  DFlatfileRecSet* FamilySet(const char* table);
  // The session's stores read again where their files changed; always: the proposal tables and the producers
  // read again whatever they hold (a change that failed).
  void Reread(bool always);
  void Failed(int error);

  std::string m_hostFolder;  // the data folder as the host names it
  int m_lastError = 0;
  int m_changeDepth = 0;

  GSessionInfo* m_pInfo;
  std::string m_dataPath;
  DFlatFileFactory* m_pFactory;  // owned by the base
  std::unique_ptr<DFlatfileRecSet> m_pProposals;
  std::unique_ptr<DFlatfileRecSet> m_pAgents;
  std::unique_ptr<DFlatfileRecSet> m_pClients;
  std::unique_ptr<DFlatfileRecSet> m_pGroups;
  std::unique_ptr<DFlatfileRecSet> m_pReports;
  std::unique_ptr<DFlatfileRecSet> m_pColumns;
  std::unique_ptr<DFlatfileRecSet> m_pColumnSets;
  std::map<std::string, std::unique_ptr<DFlatfileRecSet>> m_families;
  DMemRecSet m_Profiles;
  DMemRecSet m_Portfolio;
};
