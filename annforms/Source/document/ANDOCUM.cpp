/*
 * Creates, copies, loads and saves the annuity proposal of a document, and builds the record sets
 * that its queries read. Creating, copying and loading follow one path: the previous record is
 * cleared, a new one is filled through the session and made current, its rates are loaded, its
 * sets are initialised, and the queries are set up. The record must be current before the field
 * steps run, because they reach it through GetAN or through the document's own peeks and pokes.
 * Rows are kept packed per life and are unpacked into combined lump sum and income sets for the
 * queries. Saving runs inside a session change and puts the touched fields back on failure.
 */
#include "ANDOCUM.h"

#include <iterator>
#include <new>
#include <string>

#include "AppConfig.h"
#include "CANData.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Log.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "win32.h"

namespace {

// Gives an empty string when there is no configuration or it has no rates path, so the caller
// never builds a string from a null pointer.
std::string RatesPath() {
  CAppConfig* config = CAppConfig::GetInstance();
  const char* path = config ? config->GetAppPath(CAppConfig::RATES) : nullptr;
  return path ? path : "";
}

// The control document's settings as fields of the document: read and written in the control document of the
// session, so that the rates of the day and the new-proposal choices answer through the document.
class ControlFields : public DDataManager {
 public:
  // The fields are declared by the SHCONFIG table, but their values stay in the control document;
  // nothing is stored here.
  explicit ControlFields(GSession* session) : DDataManager(LoadSymTable("SHCONFIG"), nullptr), m_session(session) {}
  bool Request(DSym* sym, DDataObject& target) const override {
    // The request is passed on by id rather than by symbol, so the control document resolves the
    // id itself. It fails when there is no symbol, session information or control document.
    DDataManager* control = Control();
    return sym && control && control->Request(sym->GetId(), target);
  }
  bool Poke(DSym* sym, DDataObject& source) override {
    DDataManager* control = Control();
    return sym && control && control->Poke(sym->GetId(), source);
  }
  using DDataManager::Poke;
  using DDataManager::Request;

 private:
  // Looked up again on each access instead of being cached, so a control document that is set or
  // replaced later is the one that answers.
  DDataManager* Control() const {
    GSessionInfo* info = m_session ? m_session->GetSessionInfo() : nullptr;
    return info ? info->m_pControlDocument : nullptr;
  }
  // Not owned here; the session has to outlive this object.
  GSession* m_session;
};

// The states in which a proposal can still be worked on. LoadProposalRec uses this both to refresh
// the version and to decide on read-only, so a new open state belongs here.
bool IsOpenStatus(int status) { return status == 0 || status == 3 || status == 4; }

}  // namespace

GANDocument::GANDocument(TDocument* parent, GSession* session)
    : GDocument("ANICALC", session, parent),
      m_Calculation(LoadSymTable("ANICALC"), nullptr, 0),
      m_Static(LoadSymTable("ANSTATIC"), this, 0),
      m_Control(LoadSymTable("ANCONTRL"), this, 0),
      m_Gui(LoadSymTable("ANGUI"), this, 0),
      m_FeeWork(LoadSymTable("ANTMPFEE"), this, 0),
      m_AgeWork(LoadSymTable("ANTMPAGE"), this, 0) {
  m_iLineSymbol = GSession::LineAN;
  // SetupQueries adds two sets per life, so eight lives fit before the list has to grow.
  m_Queries.reserve(16);
  // Owned by the document; CreateAN, LoadAN and CopyAN hand this same pointer to the records they
  // make.
  m_pData = new (std::nothrow) NAN::CANData(RatesPath());
  m_ControlFields = std::make_unique<ControlFields>(session);
  // Registration hands over a plain pointer, so the destructor has to unregister it before
  // m_ControlFields goes.
  RegisterDataManager(m_ControlFields.get());
}

// A symbol counts as the document's own when looking up its id gives back the very same symbol.
// Comparing ids alone would also catch a symbol of another table that has the same id. Own symbols
// are stored in m_Calculation, the others go to the base class.
bool GANDocument::Poke(DSym* sym, DDataObject& source) {
  if (sym && GetSymTable() && GetSymTable()->Lookup(sym->GetId()) == sym) return m_Calculation.Poke(sym, source);
  return GDocument::Poke(sym, source);
}

// Must use the same test as Poke, or a value would be read from a different place than it was
// written to.
bool GANDocument::Request(DSym* sym, DDataObject& target) const {
  if (sym && GetSymTable() && GetSymTable()->Lookup(sym->GetId()) == sym) return m_Calculation.Request(sym, target);
  return GDocument::Request(sym, target);
}

GANDocument::~GANDocument() {
  delete m_pData;
  m_pData = nullptr;
  // Has to run while the proposal record still exists, because it points the calculation results
  // back at that record's own set.
  UnloadEngine();
  // The proposal record is registered with the working records' owner: drop it while they all live.
  ClearProposalRec();
  UnRegisterDataManager(m_ControlFields.get());
}

// Null while no proposal is current; the fee methods test for this and then leave the fields as
// they are.
GANRateCalc* GANDocument::GetRateRoutines() const {
  GANRec* rec = GetAN();
  return rec ? rec->GetRateRoutines() : nullptr;
}

bool GANDocument::IsHeadOffice() const { return m_pSession && m_pSession->IsHeadOffice(); }

std::string GANDocument::ControlText(int id) const {
  GSessionInfo* info = m_pSession ? m_pSession->GetSessionInfo() : nullptr;
  return info && info->m_pControlDocument ? info->m_pControlDocument->PeekString(id) : std::string();
}

// ---- Records through the session

GANRec* GANDocument::CreateAN(DDataManager* owner) {
  // Without a session the record is returned bare, with no proposal number drawn and no producer
  // defaults.
  auto* rec = new GANRec(owner, m_pData);
  if (m_pSession) {
    rec->SetSession(m_pSession);
    m_pSession->NewProposal(rec, m_pSession->GetProposals());
    // A new proposal is the current producer's: the producer's preferences make its defaults.
    const long producer = PeekLong(allsym::CurrentProducer);
    // Poked into the record directly, because it is not yet the document's current proposal at
    // this point.
    rec->PokeLong(ansym::ProducerOfTheProposal, producer);
    rec->LoadAgent(producer);
  }
  return rec;
}

// Takes over the record: it either hands it back or deletes it and returns null, so callers must
// not touch their pointer afterwards. The kept variable rates are taken over only after the packed
// sets have passed their check.
GANRec* GANDocument::Checked(GANRec* rec, long id) {
  const std::string why = rec->CheckBlobs();
  if (why.empty() && rec->TakeKeptVariableRates()) return rec;
  m_sLoadFailure = "The annuity proposal " + std::to_string(id) + " cannot be opened: " + why + ".";
  CLog::Printf("annforms: proposal %ld refused: %s\n", id, why.c_str());
  ::MessageBoxA(nullptr, m_sLoadFailure.c_str(), "Plenora", MB_OK | MB_ICONSTOP);
  delete rec;
  return nullptr;
}

// Returns null without a session, on a failed read or on a refused record. Only the refusal shows
// a message and fills m_sLoadFailure, which lets a caller tell it from a failed read.
GANRec* GANDocument::LoadAN(long id, DDataManager* owner) {
  if (!m_pSession) return nullptr;
  auto* rec = new GANRec(owner, m_pData);
  rec->SetSession(m_pSession);
  if (!m_pSession->ReadProposal(id, rec, m_pSession->GetProposals(), GSession::LineAN)) {
    delete rec;
    return nullptr;
  }
  return Checked(rec, id);
}

GANRec* GANDocument::CopyAN(long id, DDataManager* owner) {
  if (!m_pSession) return nullptr;
  auto* rec = new GANRec(owner, m_pData);
  rec->SetSession(m_pSession);
  if (!m_pSession->CopyProposal(id, rec, m_pSession->GetProposals(), GSession::LineAN)) {
    delete rec;
    return nullptr;
  }
  return Checked(rec, id);
}

bool GANDocument::StoreAN(GANRec* rec) {
  return rec && m_pSession && m_pSession->WriteProposal(rec, m_pSession->GetProposals(), GSession::LineAN) != 0;
}

void GANDocument::InitialiseSet(int productType) {
  if (GANRec* rec = GetAN()) rec->InitialiseStructures(productType);
}

void GANDocument::SaveSet(int productType) {
  if (GANRec* rec = GetAN()) rec->SaveStructures(productType);
}

// ---- Life cycle

bool GANDocument::CreateProposalRec() { return CreateProposalRec(-1); }

// A product type of -1 means the one set for new proposals. That case also updates the rates once
// before the defaults are fetched and packs the sets at the end; with a given product type,
// neither is done.
bool GANDocument::CreateProposalRec(int productType) {
  ClearProposalRec();
  m_sLoadFailure.clear();
  GANRec* rec = CreateAN(this);
  // InitialiseSet and the default steps below find the record through GetAN, so it has to be
  // current first.
  SetProposalRec(rec);
  const int product = productType == -1 ? PeekInt(allsym::ProductTypeOfANewProposal) : productType;
  rec->GetRateRoutines()->LoadRates(product, 0, this);
  InitialiseSet(product);
  if (productType == -1) UpdateRates(product);
  m_iVariableProfileAtLoad = 1;
  GetReports(product);
  GetVersion(product);
  GetProposalParameters(product);
  GetStandardDefaults(product);
  GetProducerDefaults(product);
  rec->GetRateRoutines()->LoadNewPolicyFees(product, this);
  // Runs again after the standard and producer defaults, which may have changed what the rates
  // depend on.
  UpdateRates(product);
  const bool result = SetupQueries();
  if (productType == -1) SaveSet(product);
  m_iPrimeSexAtLoad = PeekInt(ansym::PrimeSex);
  m_iJointSexAtLoad = PeekInt(ansym::JointSex);
  return result;
}

bool GANDocument::CopyProposalRec(long id) {
  ClearProposalRec();
  m_sLoadFailure.clear();
  GANRec* rec = CopyAN(id, this);
  // The previous proposal is already gone here, so a failed copy leaves the document without one.
  if (!rec) return false;
  SetProposalRec(rec);
  const int product = PeekInt(allsym::ProductType);
  rec->GetRateRoutines()->LoadRates(product, 0, this);
  rec->GetRateRoutines()->LoadNewPolicyFees(product, this);
  // The copy starts as an open, editable proposal whatever state the original was in.
  PokeInt(allsym::Submitted, 0);
  PokeString(allsym::Status, "");
  PokeInt(ansym::ReadOnlyProposal, 0);
  InitialiseSet(product);
  ExistenceOfImmediate();
  ExistenceOfLumpSums();
  UpdateRates(product);
  CPIRatesSetUp();
  GetVersion(product);
  GetProposalParameters(product);
  const bool result = SetupQueries();
  SaveSet(product);
  return result;
}

bool GANDocument::LoadProposalRec(long id) {
  ClearProposalRec();
  m_sLoadFailure.clear();
  GANRec* rec = LoadAN(id, this);
  if (!rec) return false;
  SetProposalRec(rec);
  const int product = PeekInt(allsym::ProductType);
  GANRateCalc* rates = rec->GetRateRoutines();
  // The table numbers that Save stored are put back before LoadRates runs, so it finds the numbers
  // the proposal was saved with.
  rates->m_iContractTableNumber = PeekInt(ansym::StoredContractTableNumber);
  rates->m_iLtcTableNumber = PeekInt(ansym::StoredLTCTableNumber);
  rates->LoadRates(product, 0, this);
  InitialiseSet(product);
  const int status = PeekInt(allsym::Submitted);
  if (IsOpenStatus(status)) {
    GetVersion(product);
    // An open proposal is classified anew: 4 when its premium date is late, otherwise 0. A stored
    // 3 therefore becomes 0 or 4.
    PokeInt(allsym::Submitted, PeekInt(ansym::PremiumDateLate) ? 4 : 0);
  }
  // Outside head office a proposal that is no longer open is forced read-only; in the other cases
  // the OpenProposalsReadOnly setting decides. Status 1, for example, gives 1 for a branch but
  // follows the setting at head office.
  PokeInt(ansym::ReadOnlyProposal,
          !IsHeadOffice() && !IsOpenStatus(PeekInt(allsym::Submitted)) ? 1 : PeekInt(allsym::OpenProposalsReadOnly));
  ResetCurICARates();
  ResetCurCPIRates();
  ExistenceOfImmediate();
  ExistenceOfLumpSums();
  const int final = PeekInt(ansym::FinalQuotation);
  PokeInt(ansym::FinalQuotationShown, final);
  // Remembered so that ResetFinalQuote can restore the choice once an obstacle to submitting is
  // removed.
  PokeInt(ansym::FinalQuotationAtLoad, final);
  PokeInt(ansym::UnableToSubmit, UnableToSubmitAPV() && IsHeadOffice() ? 1 : 0);
  PokeDouble(allsym::OriginalValue, 0.0);
  const bool result = SetupQueries();
  rates->LoadNewPolicyFees(product, this);
  SaveSet(product);
  m_iVariableProfileAtLoad = PeekInt(ansym::VariableAnnuityProfile);
  m_iPrimeSexAtLoad = PeekInt(ansym::PrimeSex);
  m_iJointSexAtLoad = PeekInt(ansym::JointSex);
  return result;
}

bool GANDocument::Save() {
  GANRec* rec = GetAN();
  if (!rec || !m_pSession) return false;
  // The producer's counter and the proposal are stored in one change: a number drawn is stored with the
  // proposal that carries it, and no other process draws it meanwhile.
  GSession::Change change(*m_pSession);
  if (!change.Ok()) return false;
  // What the steps below set, put back when the proposal is not stored: a failed save leaves the proposal as it
  // was (its external number unnumbered again).
  const int ints[] = {ansym::StoredContractTableNumber, ansym::StoredLTCTableNumber, ansym::FinalQuotationShown,
                      ansym::FinalQuotationAtLoad};
  const int texts[] = {allsym::ClientName, ansym::ClientsLastName, ansym::ProducersLastName,
                       ansym::ExternalReferenceNumber};
  int oldInts[std::size(ints)];
  std::string oldTexts[std::size(texts)];
  for (size_t k = 0; k < std::size(ints); ++k) oldInts[k] = PeekInt(ints[k]);
  for (size_t k = 0; k < std::size(texts); ++k) oldTexts[k] = PeekString(texts[k]);
  const TJulian oldSaved = PeekJulian(allsym::LastSavedOn);

  GANRateCalc* rates = rec->GetRateRoutines();
  PokeInt(ansym::StoredContractTableNumber, rates->m_iContractTableNumber);
  PokeInt(ansym::StoredLTCTableNumber, rates->m_iLtcTableNumber);
  PokeJulian(allsym::LastSavedOn, GetSystemJulian());
  std::string first = PeekString(ansym::OwnerFirstName), last = PeekString(ansym::OwnerLastName);
  // The client is the owner if named, otherwise the insured: the first life for product 11, the
  // prime life for the others.
  if (first.empty() && last.empty()) {
    DRecSet* lives = rec->GetLives();
    if (PeekInt(allsym::ProductType) == 11) {
      // The set is shared, so its current row is put back after the first life has been read.
      const long keep = lives->GetIndex();
      lives->Rewind();
      if (lives->Skip(1)) {
        first = lives->PeekString(ansym::PrimeFirstName);
        last = lives->PeekString(ansym::PrimeLastName);
      }
      lives->Goto(keep);
    } else {
      first = PeekString(ansym::PrimeFirstName);
      last = PeekString(ansym::PrimeLastName);
    }
  }
  PokeString(allsym::ClientName, (first + " " + last).c_str());
  PokeString(ansym::ClientsLastName, PeekString(ansym::OwnerLastName).c_str());
  const int final = PeekInt(ansym::FinalQuotation);
  PokeInt(ansym::FinalQuotationShown, final);
  PokeInt(ansym::FinalQuotationAtLoad, final);
  const std::string external = PeekString(ansym::ExternalReferenceNumber);
  // Seven zeros from position 7 mark a reference that has no number yet: "ABCDEFG0000000" gets
  // one, "ABCDEFG0000123" keeps its own. The length test comes first because compare throws when
  // the start lies beyond the end of the text.
  if (external.size() >= 14 && external.compare(7, 7, "0000000") == 0) SetExternalRefNo();
  PokeString(ansym::ProducersLastName, PeekString(allsym::LastName).c_str());
  // The grid's rows as they stand, also when they were changed since the sets were last packed.
  rec->KeepVariableRates();
  // The commit is attempted only after a successful store; failure of either leads to the
  // restoring below.
  if (StoreAN(rec) && change.Commit()) return true;
  for (size_t k = 0; k < std::size(ints); ++k) PokeInt(ints[k], oldInts[k]);
  for (size_t k = 0; k < std::size(texts); ++k) PokeString(texts[k], oldTexts[k].c_str());
  PokeJulian(allsym::LastSavedOn, oldSaved);
  return false;
}

void GANDocument::UnloadEngine() {
  // The engine's result set goes with the adaptor: the results answer from the proposal's own set again.
  if (GANRec* rec = GetAN()) PokeDataManager(allsym::ResultsOfTheCalculation, rec->GetResults());
  while (!m_Queries.empty()) m_Queries.pop_back();
  GDocument::UnloadEngine();
}

// Unpacks the rows of each life twice over: into a set of its own, attached to the life, and into
// the combined sets of the proposal.
bool GANDocument::SetupQueries() {
  if (!GDocument::SetupQueries()) return false;
  GANRec* rec = GetAN();
  if (!rec) return false;
  DMemRecSet* lives = rec->GetLives();
  PokeDataManager(allsym::LivesOfTheProposal, lives);
  const long keep = lives->GetIndex();
  lives->Rewind();
  // Emptied first, since the loop appends; otherwise a second call would double the rows.
  rec->GetLumpSums()->Zap();
  rec->GetPayments()->Zap();
  while (lives->Skip(1)) {
    const std::pair<const char*, int> nested[] = {{"ANLUMPSM", ansym::LumpSumRows},
                                                  {"ANPAYMNT", ansym::IncomeRows}};
    for (const auto& [table, blob] : nested) {
      auto set = std::make_unique<DMemRecSet>(LoadSymTable(table), lives);
      GANRec::ReadSet(*lives, blob, *set);
      DMemRecSet* all = blob == ansym::LumpSumRows ? rec->GetLumpSums() : rec->GetPayments();
      set->Rewind();
      while (set->Skip(1)) {
        all->Append();
        // Rows of several lives meet in this set, so they are numbered by their place in it. Two
        // incomes of one life and one of the next become three separate rows.
        all->AssignId(all->GetIndex());
        GANRec::CopyCurrent(*set, *all);
        // Done on the combined row before it is flushed, and for incomes only.
        if (blob == ansym::IncomeRows) GuaranteeDates(*all);
        all->Flush();
      }
      // The life gets a plain pointer while m_Queries keeps the ownership. Moving the owner into
      // the list does not move the set, so the pointer stays valid until UnloadEngine releases it.
      lives->PokeDataManager(blob == ansym::LumpSumRows ? ansym::QueryLumpSums : ansym::QueryIncomes,
                             set.get());
      m_Queries.push_back(std::move(set));
    }
  }
  lives->Goto(keep);
  PokeDataManager(allsym::LumpSumsOfTheProposal, rec->GetLumpSums());
  PokeDataManager(allsym::IncomesOfTheProposal, rec->GetPayments());
  PokeDataManager(allsym::TheProposalRecord, rec);
  return true;
}

// Packs the current sets into the record and reports success in every case.
bool GANDocument::ExpressToAdvanced() {
  SaveSet(PeekInt(allsym::ProductType));
  return true;
}
