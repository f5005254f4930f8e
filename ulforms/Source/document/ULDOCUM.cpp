// The universal-life document: construction, the proposal's life cycle in the session's store, the published
// record sets, the wizard and express conversions and the CI-children set.
#include <cstdio>
#include <utility>
#include <vector>

#include "ClipBuffer.h"
#include "Dates.h"
#include "DSymTable.h"
#include "Log.h"
#include "AppConfig.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GControlFields.h"
#include "sharedforms/GSession.h"
#include "sharedforms/XMLFile.h"
#include "ulrates/Culrates.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Without a configuration object the path is an empty string, so the constructor can still build
// the rates object from it.
std::string RatesPath() {
  CAppConfig* config = CAppConfig::GetInstance();
  return config ? config->GetAppPath(CAppConfig::RATES) : "";
}

}  // namespace

// The working records are built as members first. The body then creates the grids, publishes them
// by symbol, fills the funds and creates the rates object. A null session is accepted here: the
// funds are then loaded with language 0.
GULDocument::GULDocument(TDocument* parent, GSession* session)
    : GDocument("ULICALC", session, parent),
      m_Funds(LoadSymTable("SHFUND"), nullptr),
      m_Static(LoadSymTable("ULSTATIC"), this, 0),
      m_Calculation(LoadSymTable("ULICALC"), nullptr, 0),
      m_Control(LoadSymTable("ULCONTRL"), this, 0),
      m_Gui(LoadSymTable("ULGUI"), this, 0) {
  m_iLineSymbol = GSession::LineUL;
  // LoadProposalRec sets the same value, so a new document and a freshly loaded one start alike.
  m_iSecondPersLMDirectectlyModfied = 1;
  // The grids live as long as the document; the screens and the engine reach them by symbol.
  m_FundRowSet = std::make_unique<DMemRecSet>(LoadSymTable("ULFUNDROW"), nullptr);
  // The grids built on ULLIST share one row layout, so nothing in the rows tells premiums from
  // deposits or loans. The symbol a grid is registered under is what sets it apart.
  m_PremiumGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_DepositGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_IncomeGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_RetirementGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULRETIREMENT"), nullptr);
  m_CustomRateGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_SumInsuredGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_LoanGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_MultiSumInsuredGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  // Plain pointers are published here while the unique_ptr members stay the owners. Each symbol
  // must name the same grid as in GetGrid, because the store code goes through GetGrid and
  // SetupQueries goes through the registered symbol.
  PokeDataManager(ulsym::FundRows, m_FundRowSet.get());
  PokeDataManager(ulsym::SelectedPremiums, m_PremiumGrid.get());
  PokeDataManager(ulsym::AdditionalDeposits_4479, m_DepositGrid.get());
  PokeDataManager(ulsym::AnnualIncomes, m_IncomeGrid.get());
  PokeDataManager(ulsym::RetirementRows, m_RetirementGrid.get());
  PokeDataManager(ulsym::CustomRateRows, m_CustomRateGrid.get());
  PokeDataManager(ulsym::SumInsuredAdjustments_4482, m_SumInsuredGrid.get());
  PokeDataManager(ulsym::VariableLoanRows, m_LoanGrid.get());
  PokeDataManager(ulsym::MultipleCoverageSumInsuredAdjustments, m_MultiSumInsuredGrid.get());
  {
    XMLFile funds(session ? session->GetLanguage() : 0);
    funds.PopulateFunds(&m_Funds);
  }
  // This is a raw owning pointer, released by hand in the destructor.
  m_pRates = new NUL::Culrates(RatesPath());
  // Holds only the two flags, which no other field of the document has.
  m_ControlFlags = std::make_unique<GControlFields>(session, std::initializer_list<int>{allsym::PartnerModeQuorvex, allsym::PartnerModeQGH});
  RegisterDataManager(m_ControlFlags.get());
}

// A symbol counts as the document's own when looking up its id in the document's table gives back
// the very same object. A symbol from another table that merely shares the id goes to the base
// class. Own symbols are written to the calculation record.
bool GULDocument::Poke(DSym* sym, DDataObject& source) {
  if (sym && GetSymTable() && GetSymTable()->Lookup(sym->GetId()) == sym) return m_Calculation.Poke(sym, source);
  return GDocument::Poke(sym, source);
}

// This must use the same test as Poke. If the two differed, a value could be written to the
// calculation record and read back from somewhere else.
bool GULDocument::Request(DSym* sym, DDataObject& target) const {
  if (sym && GetSymTable() && GetSymTable()->Lookup(sym->GetId()) == sym) return m_Calculation.Request(sym, target);
  return GDocument::Request(sym, target);
}

GULDocument::~GULDocument() {
  delete m_pRates;
  // UnloadEngine and ClearProposalRec still run after the delete, so the pointer is cleared to
  // keep them from meeting a stale one.
  m_pRates = nullptr;
  // The proposal record is registered with the working records' owner: drop it while they all live.
  UnloadEngine();
  ClearProposalRec();
}

// An empty result means that no failure is flagged, or that one is flagged with an empty status
// text. The flag decides, so a status text left behind without it is not reported.
std::string GULDocument::GetSolveFailure() const {
  return PeekInt(ulsym::SolveNotSettled) != 0 ? PeekString(ulsym::SolveStatus) : std::string();
}

// ReadGrids and StoreUL use the result without testing it for null, so each grid symbol listed in
// kStoredGrids needs a case here.
DMemRecSet* GULDocument::GetGrid(int symbol) {
  switch (symbol) {
    case ulsym::FundRows: return m_FundRowSet.get();
    case ulsym::SelectedPremiums: return m_PremiumGrid.get();
    case ulsym::AdditionalDeposits_4479: return m_DepositGrid.get();
    case ulsym::AnnualIncomes: return m_IncomeGrid.get();
    case ulsym::RetirementRows: return m_RetirementGrid.get();
    case ulsym::CustomRateRows: return m_CustomRateGrid.get();
    case ulsym::SumInsuredAdjustments_4482: return m_SumInsuredGrid.get();
    case ulsym::VariableLoanRows: return m_LoanGrid.get();
    case ulsym::MultipleCoverageSumInsuredAdjustments: return m_MultiSumInsuredGrid.get();
    default: return nullptr;
  }
}

// The set belongs to the current proposal record, so the pointer should not be kept across
// LoadProposalRec, which clears that record. The result is null while no proposal is held.
DRecSet* GULDocument::Indivs() {
  GULRec* rec = GetUL();
  return rec ? rec->GetIndivs() : nullptr;
}

// ---- Store

namespace {

// Each grid and the block of the line record that keeps its rows.
const std::pair<int, int> kStoredGrids[] = {{ulsym::FundRows, ulsym::FundRowsKept},
                                            {ulsym::SelectedPremiums, ulsym::SelectedPremiumsKept},
                                            {ulsym::AdditionalDeposits_4479, ulsym::AdditionalDepositsKept},
                                            {ulsym::AnnualIncomes, ulsym::AnnualIncomesKept},
                                            {ulsym::RetirementRows, ulsym::RetirementRowsKept},
                                            {ulsym::CustomRateRows, ulsym::CustomRateRowsKept},
                                            {ulsym::SumInsuredAdjustments_4482, ulsym::SumInsuredAdjustmentsKept},
                                            {ulsym::VariableLoanRows, ulsym::VariableLoanRowsKept}};

}  // namespace

bool GULDocument::ReadGrids(GULRec* rec) {
  // Every block reads into a copy first: the grids change only when all of them read.
  std::vector<std::unique_ptr<DMemRecSet>> copies;
  for (const auto& [grid, stored] : kStoredGrids) {
    // The copy takes the symbol table of its grid, so the kept rows are read with the layout they
    // will have in the grid itself.
    auto copy = std::make_unique<DMemRecSet>(GetGrid(grid)->GetSymTable(), nullptr);
    DBlobClipBuffer rows(1, 1);
    rec->GetLineRec()->Request(stored, rows);
    // Reset stands between filling a buffer and reading rows back from it, here and in the other
    // places of this file that do both.
    rows.Reset();
    // A block without bytes is no failure: its copy simply stays empty. Bytes that do not read as
    // rows end the whole call before the first grid is touched.
    if (rows.GetBytesUsed() != 0 && !copy->GetAllFromClipBuffer(rows)) return false;
    copies.push_back(std::move(copy));
  }
  // The copies were pushed in the order of kStoredGrids, so walking the same table again with a
  // running index pairs each copy with its grid.
  size_t k = 0;
  for (const auto& entry : kStoredGrids) {
    // The rows are passed through a buffer into the existing grid instead of replacing the grid
    // object, because the constructor published that object's address by symbol.
    DBinaryClipBuffer rows(1, 1);
    copies[k++]->PutAllInClipBuffer(rows);
    rows.Reset();
    GetGrid(entry.first)->GetAllFromClipBuffer(rows);
  }
  return true;
}

// With no session the record is still created, but it is neither tied to a session nor entered
// among its proposals.
GULRec* GULDocument::CreateUL(DDataManager* parent) {
  auto* rec = new GULRec(parent);
  if (m_pSession) {
    rec->SetSession(m_pSession);
    m_pSession->NewProposal(rec, m_pSession->GetProposals());
  }
  return rec;
}

// Returns null when there is no session, when the store cannot read the id, or when a nested set
// or grid block does not read. The half-built record is deleted in the last two cases. On success
// the document's grids already hold the loaded rows, before the caller installs the record.
GULRec* GULDocument::LoadUL(long id, DDataManager* parent) {
  if (!m_pSession) return nullptr;
  auto* rec = new GULRec(parent);
  rec->SetSession(m_pSession);
  if (!m_pSession->ReadProposal(id, rec, m_pSession->GetProposals(), ulsym::LineRecord)) {
    delete rec;
    return nullptr;
  }
  // Both sets read whole or the proposal is refused: a blob that does not read is never half taken.
  bool ok = rec->ReadNestedSets();
  // The grids belong to the document and not to the new record, so they are read last: a record
  // whose nested sets fail leaves them as they were.
  ok = ok && ReadGrids(rec);
  if (!ok) {
    CLog::Printf("ulforms: proposal %ld refused: its participants or coverages do not read whole\n", id);
    delete rec;
    return nullptr;
  }
  return rec;
}

// Participants, coverages and grids are packed into blocks of the line record, and the record is
// written after that. A failure while packing returns before WriteProposal, so the session is not
// asked to write a partly packed proposal, although some blocks of the line record may already be
// replaced.
bool GULDocument::StoreUL(GULRec* rec) {
  if (!rec || !m_pSession) return false;
  DRec* line = rec->GetLineRec();
  DBlobClipBuffer block(1, 1);
  if (!rec->GetIndivs()->PutAllInClipBuffer(block) || !line->Poke(ulsym::Participants, block)) return false;
  DBlobClipBuffer coverages(1, 1);
  if (!rec->GetCoverages()->PutAllInClipBuffer(coverages) || !line->Poke(ulsym::Coverages, coverages)) return false;
  for (const auto& [grid, stored] : kStoredGrids) {
    DBlobClipBuffer rows(1, 1);
    if (!GetGrid(grid)->PutAllInClipBuffer(rows) || !line->Poke(stored, rows)) return false;
  }
  return m_pSession->WriteProposal(rec, m_pSession->GetProposals(), ulsym::LineRecord) != 0;
}

bool GULDocument::LoadProposalRec(long id) {
  // The old proposal goes first, so a failed load leaves the document with no proposal and does
  // not fall back to the previous one.
  ClearProposalRec();
  GULRec* rec = LoadUL(id, this);
  SetProposalRec(rec);
  const int product = PeekInt(ulsym::ProductCode);
  // Product 23 gives 2, product 22 gives 3, and any other code, 21 included, gives 1.
  m_iLivesKind = product == 23 ? 2 : product == 22 ? 3 : 1;
  m_iSecondPersLMDirectectlyModfied = 1;
  // The test comes after the two fields above, so they are set again even when the load failed.
  if (!rec) return false;
  rec->LoadAgent();
  return SetupQueries();
}

bool GULDocument::Save() {
  GULRec* rec = GetUL();
  if (!rec) return false;
  PokeJulian(ulsym::LastSavedOn, TJulian(GetSystemJulian()));
  // The client fields are derived again at each save from the first person's names, so a value put
  // there by other means is overwritten. "Ann" and "Lee" give "Ann Lee"; two empty names give a
  // single space.
  std::string full = PeekString(ulsym::FirstPersonsFirstName) + " " + PeekString(ulsym::FirstPersonsLastName);
  PokeString(ulsym::ClientName, full);
  std::string last = PeekString(ulsym::FirstPersonsLastName);
  PokeString(ulsym::ClientsLastName, last);
  std::string producer = PrefHolder(allsym::LastName)->PeekString(allsym::LastName);
  PokeString(ulsym::ProducersLastName, producer);
  // The store comes last because the date and names poked above must be in place before the record
  // is packed and written.
  return StoreUL(rec);
}

bool GULDocument::SetupQueries() {
  if (!GDocument::SetupQueries()) return false;
  GULRec* rec = GetUL();
  if (!rec) return false;
  // The participants set belongs to the proposal record, so it has to be published again for each
  // new record. LoadProposalRec therefore ends with this method.
  PokeDataManager(ulsym::Participants_1199, rec->GetIndivs());
  // The second symbol receives the manager registered for the fund rows, not a copy, so a change
  // made through either symbol is seen through both. The retirement rows below work the same way.
  PokeDataManager(ulsym::FundRowsShown, PeekDataManager(ulsym::FundRows));
  PokeDataManager(ulsym::RetirementRowsShown, PeekDataManager(ulsym::RetirementRows));
  return true;
}

// ---- Wizard and express forms

bool GULDocument::WizardToExpress() {
  // The three answers are applied in turn and all can write FirstGoal, so the last one wins.
  // Premium answer 3 sets goal 6, paying answer 4 then makes it 5, and income answer 4 makes it 4.
  // An answer without a case leaves its options as they were.
  switch (PeekInt(ulsym::WizardPremiumAnswer)) {
    case 1: PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SpecifiedAmount); break;
    case 2: PokeInt(ulsym::PremiumOption, 1); break;
    case 3: PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SolveFor); PokeInt(ulsym::FirstGoal, 6); break;
    case 4: PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SolveFor); PokeInt(ulsym::FirstGoal, 5); break;
    case 5: PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SolveFor); PokeInt(ulsym::FirstGoal, 4); break;
    default: break;
  }
  switch (PeekInt(ulsym::WizardPayingAnswer)) {
    case 2: PokeInt(ulsym::PayingOption, 1); break;
    case 3: PokeInt(ulsym::PayingOption, 2); break;
    // Answers 4 and 5 ask for the premium to be solved and leave PayingOption at its earlier
    // value.
    case 4: PokeInt(ulsym::SolveForThePremium, 1); PokeInt(ulsym::FirstGoal, 5); break;
    case 5: PokeInt(ulsym::SolveForThePremium, 1); PokeInt(ulsym::FirstGoal, 4); break;
    default: break;
  }
  switch (PeekInt(ulsym::WizardIncomeAnswer)) {
    case 0:
    case 1: PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::SpecifiedAmount); break;
    case 3: PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::SolveFor); PokeInt(ulsym::FirstGoal, 5); break;
    case 4: PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::SolveFor); PokeInt(ulsym::FirstGoal, 4); break;
    default: break;
  }
  ExpressToAdvanced();
  return true;
}

// Rebuilds the participants from the flat first-person and second-person fields: one row for
// product 21, two for the others. False means there is no proposal.
bool GULDocument::ExpressToAdvanced() {
  GULRec* rec = GetUL();
  if (!rec) return false;
  DRecSet* p = rec->GetIndivs();
  // Rows already in the set are dropped, so anything entered on them directly is lost with each
  // conversion.
  p->Zap();
  p->Rewind();
  p->Append();
  p->PokeInt(ulsym::BaseInsured, 1);
  p->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
  p->PokeDouble(ulsym::MarginalTaxRate_4168, PeekDouble(ulsym::MarginalTaxRate));
  p->PokeInt(ulsym::Age, PeekInt(ulsym::FirstPersonsAge));
  p->PokeJulian(ulsym::BirthDate, PeekJulian(ulsym::FirstPersonsBirthDate));
  // An age entry of 2 uses the typed age; any other value works the age out from the birth date.
  // The result decides ownership below: 17 gives 0 and 18 gives 1.
  const int age = PeekInt(ulsym::AgeEntry) == 2 ? PeekInt(ulsym::FirstPersonsAge) : AgeAtEffective(PeekJulian(ulsym::FirstPersonsBirthDate));
  p->PokeInt(ulsym::PrimaryOwner, age >= 18 ? 1 : 0);
  PokeInt(ulsym::ClientVuvedezavidu, m_bExpressToAdvanced ? 3 : 1);
  if (PeekInt(ulsym::AgeEntry) == 1) PokeInt(ulsym::BirthDateEntered, 1);
  if (PeekInt(ulsym::AgeEntry) == 2) PokeInt(ulsym::BirthDateEntered, 0);
  std::string text = PeekString(ulsym::FirstPersonsFirstName);
  p->PokeString(ulsym::FirstName, text);
  text = PeekString(ulsym::FirstPersonsLastName);
  p->PokeString(ulsym::LastName, text);
  p->PokeInt(ulsym::Province_4193, PeekInt(ulsym::Province));
  PokeInt(ulsym::ProvinceShown, PeekInt(ulsym::Province));
  PokeDouble(ulsym::TaxRateShown, PeekDouble(ulsym::MarginalTaxRate));
  // The title is filled in while it is empty, so one that was typed survives later conversions.
  if (PeekString(ulsym::ProposalTitle).empty()) {
    std::string title = PeekString(ulsym::FirstPersonsFirstName) + " " + PeekString(ulsym::FirstPersonsLastName);
    PokeString(ulsym::ProposalTitle, title);
  }
  p->PokeInt(ulsym::Sex, PeekInt(ulsym::FirstPersonsSex));
  // The form field is read as a double and cut to a whole number, so 2.0 becomes 2.
  p->PokeInt(ulsym::RiskClass, static_cast<int>(PeekDouble(ulsym::FirstPersonsRiskClass)));
  if (PeekInt(ulsym::SwitchByAge) == ultc::ULAGEORDURATION::Age) {
    p->PokeInt(ulsym::SwitchAgeButton, 1);
    p->PokeInt(ulsym::SwitchDurationButton, 0);
  } else {
    p->PokeInt(ulsym::SwitchDurationButton, 1);
    p->PokeInt(ulsym::SwitchAgeButton, 0);
  }
  const int product = PeekInt(ulsym::ProductCode);
  if (product == 21) {
    p->PokeInt(ulsym::SwitchAgeShown, PeekInt(ulsym::SwitchAge));
    p->PokeInt(ulsym::SwitchDurationShown, PeekInt(ulsym::SwitchDuration));
  } else {
    // Products other than 21 ignore the entered switch point and take the earliest one: a first
    // person aged 40 gets switch age 41 and duration 2, which is also how the switch conversions
    // pair them.
    p->PokeInt(ulsym::SwitchAgeShown, PeekInt(ulsym::FirstPersonsAge) + 1);
    p->PokeInt(ulsym::SwitchDurationShown, 2);
  }
  // The defaults go in before the waiver and rider option, so they cannot overwrite those two
  // choices.
  IndivDefault(p);
  if (PeekInt(ulsym::WaiverOfAllCosts) != 0) p->PokeInt(ulsym::WaiverOfAllCosts_5769, 1);
  p->PokeInt(ulsym::RiderOption, PeekInt(ulsym::RiderOption));
  // The profile is saved against the row being built, so this has to happen before the Flush and
  // before the second person is appended.
  if (PeekInt(ulsym::FormOfTheProposal) != 3 && rec->GetInvest()->PeekInt(allsym::ProfileToBeAsked) > 0 && m_pSession)
    m_pSession->SaveInvestorProfileWithParticipant(rec->GetInvest(), p);
  p->Flush();
  if (product == 21) return true;
  p->Append();
  p->PokeInt(ulsym::BaseInsured, 1);
  p->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
  p->PokeInt(ulsym::PrimaryOwner, 0);
  p->PokeInt(ulsym::Age, PeekInt(ulsym::SecondPersonsAge));
  p->PokeJulian(ulsym::BirthDate, PeekJulian(ulsym::SecondPersonsBirthDate));
  text = PeekString(ulsym::SecondPersonsFirstName);
  p->PokeString(ulsym::FirstName, text);
  text = PeekString(ulsym::SecondPersonsLastName);
  p->PokeString(ulsym::LastName, text);
  p->PokeInt(ulsym::Sex, PeekInt(ulsym::SecondPersonsSex));
  p->PokeInt(ulsym::RiskClass, static_cast<int>(PeekDouble(ulsym::SecondPersonsRiskClass)));
  IndivDefault(p);
  // For the second person the switch fields are set after IndivDefault, so these fixed values
  // stand whatever the defaults put there. The first person's were set before it.
  p->PokeInt(ulsym::SwitchDurationButton, 1);
  p->PokeInt(ulsym::SwitchAgeButton, 0);
  p->PokeInt(ulsym::SwitchAgeShown, PeekInt(ulsym::SecondPersonsAge) + 1);
  p->PokeInt(ulsym::SwitchDurationShown, 2);
  if (PeekInt(ulsym::WaiverOfAllCosts) != 0) {
    p->PokeInt(ulsym::Rider4121, 1);
    p->PokeInt(ulsym::Rider4190, 1);
  }
  p->Flush();
  return true;
}

// Flattens the children kept in a block on each participant into one set with a row per child, and
// publishes that set. It is rebuilt from nothing on each call, so changes made directly to the
// flat rows do not survive.
void GULDocument::SetupCIChildren() {
  GULRec* rec = GetUL();
  if (!rec) return;
  DRecSet* p = rec->GetIndivs();
  DRecSet* c = rec->GetCIChildren();
  DMemRecSet t(LoadSymTable("ULMULTIPLECHILD"), nullptr);
  c->Zap();
  // The participants set is shared with other users, so its position is remembered here and put
  // back after the walk if it stood on a valid row.
  const long keep = p->GetIndex();
  const bool wasValid = p->Valid();
  p->Rewind();
  while (p->Skip(1)) {
    DBlobClipBuffer b(1, 1);
    p->Request(ulsym::Children, b);
    b.Reset();
    // A participant whose block is empty or does not read adds no children, and the walk goes on
    // with the next one.
    if (b.GetBytesUsed() == 0 || !t.GetAllFromClipBuffer(b)) continue;
    for (bool more = t.GoTop(); more && t.Valid(); more = t.Skip(1)) {
      DBinaryClipBuffer one(1, 1);
      t.PutInClipBuffer(one);
      one.Reset();
      c->Append();
      c->AssignId(c->GetIndex());
      c->GetFromClipBuffer(one);
      // The link to the participant is poked after the child's row is copied in, so the copy
      // cannot overwrite it.
      c->PokeLong(ulsym::ParticipantHoldingTheChild, p->GetIndex());
      c->Flush();
    }
  }
  if (wasValid) p->Goto(keep);
  PokeDataManager(ulsym::CIChildren, c);
}
