// The retirement-income-fund document: construction, the proposal's life cycle in the session's store,
// reference numbers, the list-row templates and the reports of the line.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

#include "AppConfig.h"
#include "Dates.h"
#include "DSymTable.h"
#include "Log.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "RefDigits.h"
#include "Times.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GControlFields.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

namespace {

// The rates folder of the installation, as the configuration gives it.
std::string RatesFolder() {
  // With no configuration the folder is an empty string, and both CRRIFData objects of the
  // document are then built from that.
  CAppConfig* config = CAppConfig::GetInstance();
  return config ? config->GetAppPath(CAppConfig::RATES) : "";
}

// The last sequence number any document drew in this process: two proposals made in one second still differ.
std::atomic<long long> g_lastSequence{0};

}  // namespace

// The helper reads the rates folder into its own CRRIFData, apart from the one the document keeps
// in m_pPlanData.
CRRIFValidHelper::CRRIFValidHelper() : CRRIFData(RatesFolder()) {}
CRRIFValidHelper::~CRRIFValidHelper() = default;

GRFDocument::GRFDocument(TDocument* parent, GSession* session)
    : GDocument("RFICALC", session, parent),
      m_Results(LoadSymTable("RFRESULTS"), this),
      m_pPlanData(std::make_unique<CRRIFData>(RatesFolder())),
      m_pHelper(std::make_unique<CRRIFValidHelper>()),
      m_Static(LoadSymTable("RFSTATIC"), this, 0),
      m_Control(LoadSymTable("RFCONTRL"), this, 0),
      m_Gui(LoadSymTable("RFGUI"), this, 0),
      m_Calculation(LoadSymTable("RFICALC"), nullptr, 0) {
  m_iLineSymbol = GSession::LineRF;
  // The control document's fields the line reads: the read-only setting, the rates of the day, the common
  // defaults, the current producer and the unattended run (whose calculations write quality-assurance files).
  m_pShared = std::make_unique<GControlFields>(
      session, std::initializer_list<int>{allsym::OpenProposalsReadOnly, allsym::DateOfTheCurrentRates, allsym::StampOfTheCurrentRates, allsym::CommonDefaultsOfTheIncomeFundsUsed,
                                          allsym::CommonDefaultIncomeFundProduct, allsym::CommonDefaultJurisdiction, allsym::CurrentProducer, allsym::UnattendedMode});
  // Only a plain pointer is registered, so m_pShared has to stay alive as long as the document may
  // look fields up through it.
  RegisterDataManager(m_pShared.get());
}

// A symbol goes to m_Calculation only when the document's own table holds that very symbol under
// its id. Comparing pointers, not ids, keeps a symbol of another table with an equal id on the
// GDocument route. Request makes the same test, so a value is read from where it was written.
bool GRFDocument::Poke(DSym* sym, DDataObject& source) {
  if (sym && GetSymTable() && GetSymTable()->Lookup(sym->GetId()) == sym) return m_Calculation.Poke(sym, source);
  return GDocument::Poke(sym, source);
}

bool GRFDocument::Request(DSym* sym, DDataObject& target) const {
  if (sym && GetSymTable() && GetSymTable()->Lookup(sym->GetId()) == sym) return m_Calculation.Request(sym, target);
  return GDocument::Request(sym, target);
}

GRFDocument::~GRFDocument() {
  // The proposal record is registered with the document: drop it while the document's records live.
  UnloadEngine();
  ClearProposalRec();
}

// Null when the session, its info or the control document is absent. The rate methods test for it
// and work with a rate of 0 in that case.
GRatesTableList* GRFDocument::RatesTables() const {
  GSessionInfo* info = m_pSession ? m_pSession->GetSessionInfo() : nullptr;
  return info && info->m_pControlDocument ? info->m_pControlDocument->GetRatesTableList() : nullptr;
}

int GRFDocument::Language() const { return m_pSession ? m_pSession->GetLanguage() : 0; }

// ---- Store

GRFRec* GRFDocument::CreateRF(DDataManager* owner) {
  // Without a session the record is still returned, but it is not entered among the session's
  // proposals.
  auto* rec = new GRFRec(owner);
  if (m_pSession) {
    rec->SetSession(m_pSession);
    m_pSession->NewProposal(rec, m_pSession->GetProposals());
  }
  return rec;
}

namespace {

// A stored proposal read by the session's operation into a new record; null when the session gives none.
GRFRec* ReadRF(GSession* session, long id, DDataManager* owner,
               int (GSession::*read)(long, GProposalRec*, DRecSet*, int)) {
  // Loading and copying differ only in the session operation passed as a member pointer. A record
  // whose read fails is deleted here, so the caller gets either null or a filled record to hand to
  // SetProposalRec.
  if (!session) return nullptr;
  auto* rec = new GRFRec(owner);
  rec->SetSession(session);
  if (!(session->*read)(id, rec, session->GetProposals(), GSession::LineRF)) {
    delete rec;
    return nullptr;
  }
  return rec;
}

}  // namespace

GRFRec* GRFDocument::LoadRF(long id, DDataManager* owner) {
  return ReadRF(m_pSession, id, owner, &GSession::ReadProposal);
}

GRFRec* GRFDocument::CopyRF(long id, DDataManager* owner) {
  return ReadRF(m_pSession, id, owner, &GSession::CopyProposal);
}

// Counts as stored only when WriteProposal returns something other than 0; a null record or a
// missing session gives false.
bool GRFDocument::StoreRF(GRFRec* rec) {
  return rec && m_pSession && m_pSession->WriteProposal(rec, m_pSession->GetProposals(), GSession::LineRF) != 0;
}

// With always false, the versions are rewritten only while the quotation status is 0, 3 or 4. A
// stored proposal in another status therefore keeps the versions it was stored with, while new and
// copied ones are stamped in every case.
void GRFDocument::StampVersions(bool always) {
  if (!always && !IsQuotationPendingRejected()) return;
  std::string text = m_pSession ? m_pSession->GetAppVersion() : std::string();
  PokeString(rfsym::ApplicationVersion, text);
  text = m_pSession ? m_pSession->GetProductVersion() : std::string();
  PokeString(rfsym::ProductVersion, text);
}

// Builds a proposal from defaults in dependent steps: the producer first, then dates and names,
// rate class, product and jurisdiction, the lists of funds, premiums and income details, and last
// the reference number. Later steps read fields that earlier ones poked, so moving a step can
// change the defaults that result.
bool GRFDocument::CreateProposalRec() {
  ClearProposalRec();
  GRFRec* rec = CreateRF(this);
  SetProposalRec(rec);
  // The producer whose defaults the proposal takes: the desktop's current one.
  const long producer = PeekLong(allsym::CurrentProducer);
  PokeLong(rfsym::ProducerOfTheProposal, producer);
  rec->LoadAgent(producer);
  rec->InitializeProposalRec();

  PokeInt(rfsym::ProductType, 13);
  PokeInt(rfsym::ProposalLocked, 0);
  StampVersions(true);
  const LONG today = GetSystemJulian();
  PokeJulian(rfsym::CreatedOn, TJulian(today));
  UpdateDateRates();

  // The user's language: the session's (the desktop fills it from the Language setting), else the setting.
  CAppConfig* config = CAppConfig::GetInstance();
  // The session's language is reduced to 0 or 1; the user setting is read only when there is no
  // session, and 0 applies when there is no configuration either.
  const int language = m_pSession ? (m_pSession->GetLanguage() != 0 ? 1 : 0)
                                  : (config ? config->GetUserInt("Language", 0) : 0);
  PokeInt(rfsym::ReportLanguage, language == 1 ? 1 : 0);
  PokeString(rfsym::Picture, "W.BMP");
  PokeString(rfsym::OwnersLastName, language == 0 ? "Valued" : "\xC9ventuel");
  PokeString(rfsym::OwnersFirstName, "Client");

  const GProfileInfo* profile = m_pSession ? m_pSession->m_pProfile : nullptr;
  // Without a profile only rate class 1 is available.
  const int classes[3] = {profile ? profile->m_iRateClass[0] : 1, profile ? profile->m_iRateClass[1] : 0,
                          profile ? profile->m_iRateClass[2] : 0};
  PokeInt(rfsym::RateClass1Available, classes[0]);
  PokeInt(rfsym::RateClass2Available, classes[1]);
  PokeInt(rfsym::RateClass3Available, classes[2]);
  // The lowest available class is chosen: flags 0, 1, 1 give class 2 and flags 0, 0, 1 give class
  // 3. If no class is available, it stays 1.
  int rateClass = 1;
  if (classes[0] == 0 && classes[1] != 0) rateClass = 2;
  else if (classes[0] == 0 && classes[1] == 0 && classes[2] != 0) rateClass = 3;
  PokeInt(rfsym::RateClass, rateClass);

  // This first call comes before the common defaults are looked at. When those are not in use, the
  // product tested for the jurisdiction below is the one left by the record's setup and this call.
  SetProductDefaults(nullptr);
  const int province = PeekInt(allsym::DefaultProvince);
  // A default province of 0 or less counts as not set, and 10 is used.
  PokeInt(rfsym::ProvinceOfResidence, province > 0 ? province : 10);

  if (PeekInt(allsym::CommonDefaultsOfTheIncomeFundsUsed) > 0) {
    PokeInt(rfsym::Product, PeekInt(allsym::CommonDefaultIncomeFundProduct));
    // The product is read back from the field, so the tests below work on the value the proposal
    // really holds.
    const int product = PeekInt(rfsym::Product);
    if (IsARRIF(product)) {
      PokeInt(rfsym::Jurisdiction, 0);
    } else {
      PokeInt(rfsym::Jurisdiction, PeekInt(allsym::CommonDefaultJurisdiction));
      if (IsALRIF(product) && PeekInt(rfsym::Jurisdiction) == 7) PokeInt(rfsym::ExistingPlan, 1);
    }
    // The product's own defaults (its LIF flag, the CANSIM rate of its jurisdiction), as when the product is
    // chosen on its page: one plan however it was made.
    SetProductDefaults(nullptr);
  } else {
    PokeInt(rfsym::Jurisdiction, IsARRIF(PeekInt(rfsym::Product)) ? 0 : 9);
  }

  PokeInt(rfsym::Quotation, 0);
  // Runs after product, jurisdiction and the quotation flag have been poked, so that the defaults
  // of the source of funds can depend on them.
  SetSourceOfFundsDefaults(nullptr);
  for (int id : {rfsym::ProposalFlag19443, rfsym::SpousesAgeUsed, rfsym::QualifyingPlan, rfsym::ProratedMinimum}) PokeInt(id, 0);

  const int year = GetYearFromJulian(today);
  // The starting birth date is 1 January sixty years before the current year: a proposal made at
  // any time in 2024 gets 1 January 1964.
  PokeJulian(rfsym::OwnersBirthDate, TJulian(DateToJulian(1, 1, year - 60)));
  PokeJulian(rfsym::ZiruruvitionDate, TJulian(today));
  PokeString(rfsym::ExistingPlanDescription, "");

  rec->SetupFundDefaults(nullptr, nullptr);
  rec->SetupPremiumDefaults(nullptr);
  rec->SetupIncomeDetailsDefaults(nullptr, nullptr);
  PokeDouble(rfsym::FundAmount19388, 0.0);

  // The full name is put together from the first and last names poked above, so it has to follow
  // them.
  LoadFullOwnerName();
  rec->UpdatePropAgent();
  // The reference number begins with the proposal's producer number, so it is made after
  // UpdatePropAgent has run. Loading and copying keep the same order.
  CreateReferenceNumber();

  PokeLong(rfsym::ChosenColumns, 27);
  PokeInt(rfsym::AllocationFlag20139, 0);
  PokeInt(rfsym::IncomeType, 1);
  PokeInt(rfsym::WithdrawalOrder, 1);
  return SetupQueries();
}

bool GRFDocument::LoadProposalRec(long id) {
  ClearProposalRec();
  GRFRec* rec = LoadRF(id, this);
  // The result is set even when it is null, so a failed load leaves the document without a
  // proposal; the one open before was already cleared.
  SetProposalRec(rec);
  if (!rec) return false;
  TakeStoredProposal(rec);
  return SetupQueries();
}

// Common end of loading and importing. Unlike a copy, the proposal keeps its sequence number and
// creation date: UpdateReferenceNumber replaces only the producer part, and the versions change
// only if the status allows it. The lock follows the read-only setting of the desktop.
void GRFDocument::TakeStoredProposal(GRFRec* rec) {
  rec->LoadAgent();
  rec->InitializeProposalRec();
  StampVersions(false);
  PokeInt(rfsym::ProposalLocked, PeekInt(allsym::OpenProposalsReadOnly));
  LoadFullOwnerName();
  rec->UpdatePropAgent();
  UpdateReferenceNumber();
}

bool GRFDocument::CopyProposalRec(long id) {
  ClearProposalRec();
  GRFRec* rec = CopyRF(id, this);
  SetProposalRec(rec);
  // A proposal the session cannot copy leaves the document without one, as a failed load does.
  if (!rec) return false;
  rec->LoadAgent();
  rec->InitializeProposalRec();
  // A copy is a new proposal: it is unlocked whatever the read-only setting says, has no
  // submission status, and gets today's date, the current versions and a new reference number.
  // TakeStoredProposal would keep the old number, so it is not used here.
  PokeInt(rfsym::ProposalLocked, 0);
  // Both values, 4 and 0, are among those IsQuotationPendingRejected accepts, so the rates and
  // versions of a copy can still be renewed.
  PokeInt(rfsym::QuotationStatus, PeekInt(rfsym::Quotation) == 0 ? 4 : 0);
  PokeString(rfsym::SubmissionStatus, "");
  StampVersions(true);
  PokeLong(rfsym::ChosenColumns, 8);
  PokeJulian(rfsym::CreatedOn, TJulian(GetSystemJulian()));
  LoadFullOwnerName();
  rec->UpdatePropAgent();
  CreateReferenceNumber();
  return SetupQueries();
}

// The file is read over a complete default proposal, so CreateProposalRec must succeed first. If
// the import itself fails, that default proposal is still in the document, and ImportProposalRec
// clears it.
GRFRec* GRFDocument::ImportRF(DDataManager*, const char* file, int) {
  if (!m_pSession || !CreateProposalRec()) return nullptr;
  GRFRec* rec = GetRF();
  if (!m_pSession->ImportProposal(rec, m_pSession->GetProposals(), GSession::LineRF, file)) return nullptr;
  TakeStoredProposal(rec);
  return rec;
}

bool GRFDocument::ImportProposalRec(const char* file, int) {
  if (!ImportRF(this, file, 0)) {
    ClearProposalRec();
    return false;
  }
  return SetupQueries();
}

// The fields stamped below belong to the open record, so they have to be changed before StoreRF
// writes it, and put back by hand if the store or the commit fails.
bool GRFDocument::Save() {
  GRFRec* rec = GetRF();
  if (!rec || !m_pSession) return false;
  // The producer's counter and the proposal are stored in one change (see GSession::Change).
  GSession::Change change(*m_pSession);
  // Nothing has been stamped at this point, so a change that cannot start needs no undoing.
  if (!change.Ok()) return false;
  // What a save stamps, put back when the store refuses the proposal.
  const TJulian saved = PeekJulian(rfsym::LastSavedOn);
  std::string producerLast = PeekString(rfsym::ProducersLastName), ownerLast = PeekString(rfsym::ClientsLastName),
              external = PeekString(rfsym::ExternalReferenceNumber);
  PokeJulian(rfsym::LastSavedOn, TJulian(GetSystemJulian()));
  char empty[32];
  // Seven zeros after the dash mean that no external number has been drawn. Only those seven
  // characters are compared, so a reference such as 001234-0000000 still counts as empty after the
  // proposal moves to producer 5678. A reference with a number keeps it at later saves.
  std::snprintf(empty, sizeof empty, "%06lu-0000000", static_cast<unsigned long>(PeekLong(rfsym::ProducerNumberOfTheProposal)));
  const std::string blank(empty);
  const auto dash = external.find('-');
  const std::string after = dash == std::string::npos ? std::string() : external.substr(dash + 1, 7);
  if (after == blank.substr(blank.size() - 7)) SetExternalRefNo();
  std::string text = PeekString(rfsym::OwnersLastName);
  PokeString(rfsym::ClientsLastName, text);
  text = PeekString(allsym::LastName);
  PokeString(rfsym::ProducersLastName, text);
  // The commit is tried only after the proposal was written, and the save succeeds only if both
  // do.
  if (StoreRF(rec) && change.Commit()) return true;
  PokeJulian(rfsym::LastSavedOn, saved);
  PokeString(rfsym::ProducersLastName, producerLast);
  PokeString(rfsym::ClientsLastName, ownerLast);
  // Putting back the empty sequence makes the next save draw a number again.
  PokeString(rfsym::ExternalReferenceNumber, external);
  CLog::Printf("rrifforms: the proposal was not stored\n");
  return false;
}

// The three lists belong to the current record. Creating, loading, copying and importing each set
// a new record, so each must come through here before the list ids are used; otherwise they would
// still refer to the former record's lists.
bool GRFDocument::SetupQueries() {
  if (!GDocument::SetupQueries()) return false;
  GRFRec* rec = GetRF();
  if (!rec) return false;
  PokeDataManager(rfsym::Funds, rec->GetFunds());
  PokeDataManager(rfsym::Premiums, rec->GetPremiums());
  PokeDataManager(rfsym::IncomeDetails, rec->GetIncomeDetails());
  return true;
}

bool GRFDocument::IsColAvailable(int) { return true; }

// A product that is neither a term nor a segregated fund has report 187 alone; a number not listed
// is refused.
bool GRFDocument::IsReportAvailable(int report) {
  const int product = PeekInt(rfsym::Product);
  switch (report) {
    case 187: return true;
    case 188:
    case 191: return IsATermFund(product) || IsASegregatedFund(product);
    case 192: return IsATermFund(product);
    default: return false;
  }
}

// Nothing refreshes these two fields when a name changes, so this has to be called again after
// poking either name.
void GRFDocument::LoadFullOwnerName() {
  std::string full = PeekString(rfsym::OwnersFirstName) + " " + PeekString(rfsym::OwnersLastName);
  PokeString(rfsym::ClientName, full);
  PokeString(rfsym::ProposalTitle, full);
}

// ---- Reference numbers

std::string GRFDocument::GenerateProposalSequenceNumber() {
  // The number is the day times 100000 plus the seconds since midnight. A day has about 86400
  // seconds, so two days never overlap. Day 2460000 at 10:00:05 gives 246000036005, and a second
  // proposal in that same second gets 246000036006.
  TTime now{};
  GetSystemTTime(&now);
  const long long seconds = now.hours * 3600LL + now.minutes * 60LL + now.seconds;
  long long value = static_cast<long long>(GetSystemJulian()) * 100000LL + seconds;
  // Never the same sequence twice in one process: a second proposal in the same second takes the next one.
  long long last = g_lastSequence.load();
  while (true) {
    const long long next = std::max(value, last + 1);
    // When another thread has changed the value meanwhile, the exchange fails and loads the
    // current value into last, so the next round computes from it. The weak form may also fail
    // without cause, which costs one more round.
    if (g_lastSequence.compare_exchange_weak(last, next)) {
      value = next;
      break;
    }
  }
  char digits[32];
  std::snprintf(digits, sizeof digits, "%012lld", value);
  // The decimal digits are rewritten in the reference alphabet, so the sequence in a reference
  // number is not readable as a day and time.
  return GTool::ConvertValue(digits, "0123456789", pln::kReferenceDigits);
}

// Producer 1234 gives 001234- followed by the sequence. The external reference is emptied along
// with it, so the next save draws a new external number.
void GRFDocument::CreateReferenceNumber() {
  char head[32];
  std::snprintf(head, sizeof head, "%06lu-", static_cast<unsigned long>(PeekLong(rfsym::ProducerNumberOfTheProposal)));
  std::string ref = head + GenerateProposalSequenceNumber();
  PokeString(rfsym::ReferenceNumber, ref);
  ClearExternalRefNo();
}

void GRFDocument::UpdateReferenceNumber() {
  const std::string old = PeekString(rfsym::ReferenceNumber);
  // The sequence is what follows the first dash, whatever the length of the producer number before it.
  const auto dash = old.find('-');
  // A number without a dash has no sequence to keep, so a whole new one is made, which also
  // empties the external reference.
  if (dash == std::string::npos) {
    CreateReferenceNumber();
    return;
  }
  char head[32];
  std::snprintf(head, sizeof head, "%06lu-", static_cast<unsigned long>(PeekLong(rfsym::ProducerNumberOfTheProposal)));
  // Only the head changes: for producer 5678, 001234-XYZ becomes 005678-XYZ.
  std::string ref = head + old.substr(dash + 1);
  PokeString(rfsym::ReferenceNumber, ref);
}

void GRFDocument::ClearExternalRefNo() {
  char text[32];
  std::snprintf(text, sizeof text, "%06lu-0000000", static_cast<unsigned long>(PeekLong(rfsym::ProducerNumberOfTheProposal)));
  PokeString(rfsym::ExternalReferenceNumber, text);
}

// Draws the producer's next number, so it is called from within the change that Save opens. With
// producer 1234, digit 2 and number 57 the reference becomes 001234-2000057: one digit and six
// places fill the seven that ClearExternalRefNo sets to zero.
void GRFDocument::SetExternalRefNo() {
  GRFRec* rec = GetRF();
  const long n = rec ? rec->IncrementAgentRefNo() : -1;
  if (n < 0) return;  // no number drawn: the reference keeps its empty sequence
  char text[48];
  std::snprintf(text, sizeof text, "%06lu-%1d%06lu", static_cast<unsigned long>(PeekLong(rfsym::ProducerNumberOfTheProposal)),
                PeekInt(allsym::ReferenceDigit), static_cast<unsigned long>(n));
  PokeString(rfsym::ExternalReferenceNumber, text);
}

// ---- List-row templates

namespace {

// The field must be given as a string literal, because the pieces are joined by the compiler. A
// status other than 1 or 2 sets no colour.
#define RF_STATUS(field) \
  "@IF(" field " = 2, @fcolor(255))@IF(" field " = 1, @fcolor(16711680))@font(\"Arial\", 8)"

// The A and B rows show the same fields at different columns, so a field added to one belongs in
// the other too.
const char* const kPremiumsA = RF_STATUS("RF_II_PremiumInvalidRule")
    "@goxy(0.05, @ypos())~RF_PremiumAmount@goxy(0.83, @ypos())~RF_SourceOfFund@goxy(1.38, @ypos())~RF_TransContractNb"
    "@goxy(2.31, @ypos())~RF_InstitutionCode@goxy(3.28, @ypos())~RF_InstitutionName";
const char* const kPremiumsB = RF_STATUS("RF_II_PremiumInvalidRule")
    "@goxy(0.01, @ypos())~RF_PremiumAmount@goxy(0.79, @ypos())~RF_SourceOfFund@goxy(1.42, @ypos())~RF_TransContractNb"
    "@goxy(1.88, @ypos())~RF_InstitutionCode@goxy(2.85, @ypos())~RF_InstitutionName";
// A fund name longer than 36 characters is cut and ends in dots, to keep clear of the amount
// column. Rates are stored as fractions and multiplied by 100 for display, so 0.05 shows as 5
// percent.
const char* const kFundsSegregated = RF_STATUS("RF_II_FundInvalidRule")
    "@goxy(0.04, @ypos())@text(@IF(@LEN(RF_TypeOfFund) > 36, @STUFF('~@TRUNCATE(RF_TypeOfFund, 0, 35) ... '), "
    "RF_TypeOfFund))@goxy(2.32, @ypos())~RF_FundAmount@goxy(3.20, @ypos())~@FORMAT(RF_SEG_InitialRate * 100, 0, 1, 0)%"
    "@goxy(4.00, @ypos())~RF_SEG_Years@goxy(4.55, @ypos())~@FORMAT(RF_SEG_SubsequentRate * 100, 0, 1, 0)%";
// The other products' row; the three words of the terms are put in by GetFundTemplate (%s: years, months, days).
const char* const kFundsOther = RF_STATUS("RF_II_FundInvalidRule")
    "@goxy(0.04, @ypos())@text(@IF(@LEN(RF_TypeOfFund) > 28, @STUFF('~@TRUNCATE(RF_TypeOfFund, 0, 27) ... '), "
    "RF_TypeOfFund))@goxy(1.82, @ypos())~RF_FundAmount@goxy(2.70, @ypos())@GOSUB(\"FormatInitialTerm_MatDate\") / "
    "@goxy(3.36, @ypos())~@FORMAT(RF_InitialRate * 100, 0, 1, 0)%@goxy(4.00, @ypos())@GOSUB(\"FormatRenewing_Term\") / "
    "@goxy(4.70, @ypos())~@FORMAT(RF_SubsequentRate * 100, 0, 1, 0)%@EXIT()"
    "@SUB(\"FormatInitialTerm_MatDate\")@text(@IF(RF_Initial_Term = 1, @STUFF('~RF_TermYY %1$s')))"
    "@text(@IF(RF_Initial_Term = 2, @STUFF('~RF_TermMM %2$s')))@text(@IF(RF_Initial_Term = 3, @STUFF('~RF_TermDD %3$s')))"
    "@text(@IF(RF_Initial_Term = 4, @DATEFORMAT(RF_Term_MatDate, \"\")))@RETURN()"
    "@SUB(\"FormatRenewing_Term\")@text(@IF(RF_Subsequent_Term = 1, @STUFF('~RF_ReNew_YY %1$s')))"
    "@text(@IF(RF_Subsequent_Term = 2, @STUFF('~RF_ReNew_MM %2$s')))@text(@IF(RF_Subsequent_Term = 3, @STUFF('~RF_ReNew_DD %3$s')))"
    "@RETURN()";
const char* const kDesignA = RF_STATUS("RF_II_ClDesignInvalidRule")
    "@goxy(0.05, @ypos())@DATEFORMAT(RF_TypeOfFund, \"\")@goxy(1.2, @ypos())~RF_CD_WithdrawalPercent";
const char* const kDesignB = RF_STATUS("RF_II_ClDesignInvalidRule")
    "@goxy(0.04, @ypos())@DATEFORMAT(RF_TypeOfFund, \"\")@goxy(1.0, @ypos())~RF_CD_WithdrawalPercent";

#undef RF_STATUS

// Any layout flag that is set selects the A rows; without a session or its info the B rows are
// used.
bool AlternateLayout(GSession* session) {
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  return info && info->m_iLayoutFlags != 0;
}

// The template with its three words, each %n$s replaced by the nth.
std::string WithWords(const char* text, const char* const words[3]) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    // The tests run from left to right and stop at the first mismatch, so the end of the text is
    // never passed. A percent sign that starts no such mark, like the one after a rate, is copied
    // as it is.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '3' && p[2] == '$' && p[3] == 's') {
      out += words[p[1] - '1'];
      // Three characters are skipped here and the fourth by the loop, so the whole mark is gone:
      // ~RF_TermYY %1$s becomes ~RF_TermYY Year(s).
      p += 3;
      continue;
    }
    out += *p;
  }
  return out;
}

}  // namespace

const char* GRFDocument::GetPremiumsTemplate() { return AlternateLayout(m_pSession) ? kPremiumsA : kPremiumsB; }

const char* GRFDocument::GetCLDesignTemplate() { return AlternateLayout(m_pSession) ? kDesignA : kDesignB; }

const char* GRFDocument::GetFundTemplate() {
  // The segregated row has no words to translate, so the constant itself is returned and the
  // buffer stays as it was.
  if (IsASegregatedFund(PeekInt(rfsym::Product))) return kFundsSegregated;
  static const char* const english[3] = {"Year(s)", "Month(s)", "Day(s)"};
  static const char* const french[3] = {"an(s)", "mois", "jour(s)"};
  // One buffer for every caller: the last call's language stands.
  static std::mutex guard;
  static char shared[2048];
  std::lock_guard<std::mutex> lock(guard);
  const std::string text = WithWords(kFundsOther, Language() == 0 ? english : french);
  // One place is kept for the closing zero, so a text of more than 2047 characters would be cut.
  // Templates that grow need a larger buffer.
  const size_t n = std::min(text.size(), sizeof shared - 1);
  text.copy(shared, n);
  shared[n] = '\0';
  return shared;
}
