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
#include "ULIds.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GControlFields.h"
#include "sharedforms/GSession.h"
#include "sharedforms/XMLFile.h"
#include "ulrates/Culrates.h"

namespace {

std::string RatesPath() {
  CAppConfig* config = CAppConfig::GetInstance();
  return config ? config->GetAppPath(CAppConfig::RATES) : "";
}

}  // namespace

GULDocument::GULDocument(TDocument* parent, GSession* session)
    : GDocument("ULICALC", session, parent),
      m_Funds(LoadSymTable("SHFUND"), nullptr),
      m_Static(LoadSymTable("ULSTATIC"), this, 0),
      m_Calculation(LoadSymTable("ULICALC"), nullptr, 0),
      m_Control(LoadSymTable("ULCONTRL"), this, 0),
      m_Gui(LoadSymTable("ULGUI"), this, 0) {
  m_iLineSymbol = GSession::LineUL;
  m_iSecondPersLMDirectectlyModfied = 1;
  // The grids live as long as the document; the screens and the engine reach them by symbol.
  m_FundRowSet = std::make_unique<DMemRecSet>(LoadSymTable("ULFUNDROW"), nullptr);
  m_PremiumGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_DepositGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_IncomeGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_RetirementGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULRETIREMENT"), nullptr);
  m_CustomRateGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_SumInsuredGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_LoanGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  m_MultiSumInsuredGrid = std::make_unique<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
  PokeDataManager(ulid::FundRows, m_FundRowSet.get());
  PokeDataManager(ulid::PremiumGrid, m_PremiumGrid.get());
  PokeDataManager(ulid::AddDepositGrid, m_DepositGrid.get());
  PokeDataManager(ulid::IncomeGrid, m_IncomeGrid.get());
  PokeDataManager(ulid::RetirementRows, m_RetirementGrid.get());
  PokeDataManager(ulid::CustomRateGrid, m_CustomRateGrid.get());
  PokeDataManager(ulid::SumInsuredGrid, m_SumInsuredGrid.get());
  PokeDataManager(ulid::LoanGrid, m_LoanGrid.get());
  PokeDataManager(ulid::MultiSumInsuredGrid, m_MultiSumInsuredGrid.get());
  {
    XMLFile funds(session ? session->GetLanguage() : 0);
    funds.PopulateFunds(&m_Funds);
  }
  m_pRates = new NUL::Culrates(RatesPath());
  // Holds only the two flags, which no other field of the document has.
  m_ControlFlags = std::make_unique<GControlFields>(session, std::initializer_list<int>{30192, 30197});
  RegisterDataManager(m_ControlFlags.get());
}

bool GULDocument::Poke(DSym* sym, DDataObject& source) {
  if (sym && GetSymTable() && GetSymTable()->Lookup(sym->GetId()) == sym) return m_Calculation.Poke(sym, source);
  return GDocument::Poke(sym, source);
}

bool GULDocument::Request(DSym* sym, DDataObject& target) const {
  if (sym && GetSymTable() && GetSymTable()->Lookup(sym->GetId()) == sym) return m_Calculation.Request(sym, target);
  return GDocument::Request(sym, target);
}

GULDocument::~GULDocument() {
  delete m_pRates;
  m_pRates = nullptr;
  // The proposal record is registered with the working records' owner: drop it while they all live.
  UnloadEngine();
  ClearProposalRec();
}

std::string GULDocument::GetSolveFailure() const {
  return PeekInt(ulid::SolveFailed) != 0 ? PeekString(ulid::SolveStatus) : std::string();
}

DMemRecSet* GULDocument::GetGrid(int symbol) {
  switch (symbol) {
    case ulid::FundRows: return m_FundRowSet.get();
    case ulid::PremiumGrid: return m_PremiumGrid.get();
    case ulid::AddDepositGrid: return m_DepositGrid.get();
    case ulid::IncomeGrid: return m_IncomeGrid.get();
    case ulid::RetirementRows: return m_RetirementGrid.get();
    case ulid::CustomRateGrid: return m_CustomRateGrid.get();
    case ulid::SumInsuredGrid: return m_SumInsuredGrid.get();
    case ulid::LoanGrid: return m_LoanGrid.get();
    case ulid::MultiSumInsuredGrid: return m_MultiSumInsuredGrid.get();
    default: return nullptr;
  }
}

DRecSet* GULDocument::Indivs() {
  GULRec* rec = GetUL();
  return rec ? rec->GetIndivs() : nullptr;
}

// ---- Store

namespace {

// Each grid and the block of the line record that keeps its rows.
const std::pair<int, int> kStoredGrids[] = {{ulid::FundRows, ulid::StoredFundRows},
                                            {ulid::PremiumGrid, ulid::StoredPremiums},
                                            {ulid::AddDepositGrid, ulid::StoredDeposits},
                                            {ulid::IncomeGrid, ulid::StoredIncomes},
                                            {ulid::RetirementRows, ulid::StoredRetirement},
                                            {ulid::CustomRateGrid, ulid::StoredCustomRates},
                                            {ulid::SumInsuredGrid, ulid::StoredSumInsured},
                                            {ulid::LoanGrid, ulid::StoredLoans}};

}  // namespace

bool GULDocument::ReadGrids(GULRec* rec) {
  // Every block reads into a copy first: the grids change only when all of them read.
  std::vector<std::unique_ptr<DMemRecSet>> copies;
  for (const auto& [grid, stored] : kStoredGrids) {
    auto copy = std::make_unique<DMemRecSet>(GetGrid(grid)->GetSymTable(), nullptr);
    DBlobClipBuffer rows(1, 1);
    rec->GetLineRec()->Request(stored, rows);
    rows.Reset();
    if (rows.GetBytesUsed() != 0 && !copy->GetAllFromClipBuffer(rows)) return false;
    copies.push_back(std::move(copy));
  }
  size_t k = 0;
  for (const auto& entry : kStoredGrids) {
    DBinaryClipBuffer rows(1, 1);
    copies[k++]->PutAllInClipBuffer(rows);
    rows.Reset();
    GetGrid(entry.first)->GetAllFromClipBuffer(rows);
  }
  return true;
}

GULRec* GULDocument::CreateUL(DDataManager* parent) {
  auto* rec = new GULRec(parent);
  if (m_pSession) {
    rec->SetSession(m_pSession);
    m_pSession->NewProposal(rec, m_pSession->GetProposals());
  }
  return rec;
}

GULRec* GULDocument::LoadUL(long id, DDataManager* parent) {
  if (!m_pSession) return nullptr;
  auto* rec = new GULRec(parent);
  rec->SetSession(m_pSession);
  if (!m_pSession->ReadProposal(id, rec, m_pSession->GetProposals(), ulid::Line)) {
    delete rec;
    return nullptr;
  }
  // Both sets read whole or the proposal is refused: a blob that does not read is never half taken.
  DRec* line = rec->GetLineRec();
  DBlobClipBuffer block(1, 1);
  bool ok = line->Request(ulid::Participants, block);
  block.Reset();
  ok = ok && (block.GetBytesUsed() == 0 ? rec->GetIndivs()->Zap() : rec->GetIndivs()->GetAllFromClipBuffer(block));
  DBlobClipBuffer coverages(1, 1);
  ok = ok && line->Request(ulid::Coverages, coverages);
  coverages.Reset();
  ok = ok && (coverages.GetBytesUsed() == 0 ? rec->GetCoverages()->Zap()
                                           : rec->GetCoverages()->GetAllFromClipBuffer(coverages));
  ok = ok && ReadGrids(rec);
  if (!ok) {
    CLog::Printf("ulforms: proposal %ld refused: its participants or coverages do not read whole\n", id);
    delete rec;
    return nullptr;
  }
  return rec;
}

bool GULDocument::StoreUL(GULRec* rec) {
  if (!rec || !m_pSession) return false;
  DRec* line = rec->GetLineRec();
  DBlobClipBuffer block(1, 1);
  if (!rec->GetIndivs()->PutAllInClipBuffer(block) || !line->Poke(ulid::Participants, block)) return false;
  DBlobClipBuffer coverages(1, 1);
  if (!rec->GetCoverages()->PutAllInClipBuffer(coverages) || !line->Poke(ulid::Coverages, coverages)) return false;
  for (const auto& [grid, stored] : kStoredGrids) {
    DBlobClipBuffer rows(1, 1);
    if (!GetGrid(grid)->PutAllInClipBuffer(rows) || !line->Poke(stored, rows)) return false;
  }
  return m_pSession->WriteProposal(rec, m_pSession->GetProposals(), ulid::Line) != 0;
}

bool GULDocument::LoadProposalRec(long id) {
  ClearProposalRec();
  GULRec* rec = LoadUL(id, this);
  SetProposalRec(rec);
  const int product = PeekInt(ulid::ProductCode);
  m_iLivesKind = product == 23 ? 2 : product == 22 ? 3 : 1;
  m_iSecondPersLMDirectectlyModfied = 1;
  if (!rec) return false;
  rec->LoadAgent();
  return SetupQueries();
}

bool GULDocument::Save() {
  GULRec* rec = GetUL();
  if (!rec) return false;
  PokeJulian(ulid::LastSaved, TJulian(GetSystemJulian()));
  std::string full = PeekString(ulid::FirstName1) + " " + PeekString(ulid::LastName1);
  PokeString(ulid::ClientName, full);
  std::string last = PeekString(ulid::LastName1);
  PokeString(ulid::ClientLastName, last);
  std::string producer = PrefHolder(ulid::ProducerLast)->PeekString(ulid::ProducerLast);
  PokeString(ulid::ProducerLastName, producer);
  return StoreUL(rec);
}

bool GULDocument::SetupQueries() {
  if (!GDocument::SetupQueries()) return false;
  GULRec* rec = GetUL();
  if (!rec) return false;
  PokeDataManager(ulid::ParticipantSet, rec->GetIndivs());
  PokeDataManager(ulid::FundRowsShown, PeekDataManager(ulid::FundRows));
  PokeDataManager(ulid::RetirementShown, PeekDataManager(ulid::RetirementRows));
  return true;
}

// ---- Wizard and express forms

bool GULDocument::WizardToExpress() {
  switch (PeekInt(ulid::WizardPremium)) {
    case 1: PokeInt(4473, 0); break;
    case 2: PokeInt(4473, 1); break;
    case 3: PokeInt(4473, 4); PokeInt(4463, 6); break;
    case 4: PokeInt(4473, 4); PokeInt(4463, 5); break;
    case 5: PokeInt(4473, 4); PokeInt(4463, 4); break;
    default: break;
  }
  switch (PeekInt(ulid::WizardPaying)) {
    case 2: PokeInt(4471, 1); break;
    case 3: PokeInt(4471, 2); break;
    case 4: PokeInt(4363, 1); PokeInt(4463, 5); break;
    case 5: PokeInt(4363, 1); PokeInt(4463, 4); break;
    default: break;
  }
  switch (PeekInt(ulid::WizardIncome)) {
    case 0:
    case 1: PokeInt(4467, 0); break;
    case 3: PokeInt(4467, 3); PokeInt(4463, 5); break;
    case 4: PokeInt(4467, 3); PokeInt(4463, 4); break;
    default: break;
  }
  ExpressToAdvanced();
  return true;
}

bool GULDocument::ExpressToAdvanced() {
  GULRec* rec = GetUL();
  if (!rec) return false;
  DRecSet* p = rec->GetIndivs();
  p->Zap();
  p->Rewind();
  p->Append();
  p->PokeInt(4124, 1);
  p->PokeInt(4192, 1);
  p->PokeDouble(4168, PeekDouble(4435));
  p->PokeInt(4146, PeekInt(4308));
  p->PokeJulian(4159, PeekJulian(4310));
  const int age = PeekInt(5118) == 2 ? PeekInt(4308) : AgeAtEffective(PeekJulian(4310));
  p->PokeInt(4126, age >= 18 ? 1 : 0);
  PokeInt(36109, m_bExpressToAdvanced ? 3 : 1);
  if (PeekInt(5118) == 1) PokeInt(6301, 1);
  if (PeekInt(5118) == 2) PokeInt(6301, 0);
  std::string text = PeekString(4312);
  p->PokeString(4187, text);
  text = PeekString(4313);
  p->PokeString(4188, text);
  p->PokeInt(4193, PeekInt(4343));
  PokeInt(6308, PeekInt(4343));
  PokeDouble(6309, PeekDouble(4435));
  if (PeekString(ulid::Title).empty()) {
    std::string title = PeekString(4312) + " " + PeekString(4313);
    PokeString(ulid::Title, title);
  }
  p->PokeInt(4194, PeekInt(4020));
  p->PokeInt(4195, static_cast<int>(PeekDouble(4072)));
  if (PeekInt(4477) == 1) {
    p->PokeInt(5042, 1);
    p->PokeInt(5043, 0);
  } else {
    p->PokeInt(5043, 1);
    p->PokeInt(5042, 0);
  }
  const int product = PeekInt(ulid::ProductCode);
  if (product == 21) {
    p->PokeInt(5089, PeekInt(4392));
    p->PokeInt(5044, PeekInt(4393));
  } else {
    p->PokeInt(5089, PeekInt(4308) + 1);
    p->PokeInt(5044, 2);
  }
  IndivDefault(p);
  if (PeekInt(4357) != 0) p->PokeInt(5769, 1);
  p->PokeInt(5130, PeekInt(5130));
  if (PeekInt(ulid::Form) != 3 && rec->GetInvest()->PeekInt(30178) > 0 && m_pSession)
    m_pSession->SaveInvestorProfileWithParticipant(rec->GetInvest(), p);
  p->Flush();
  if (product == 21) return true;
  p->Append();
  p->PokeInt(4124, 1);
  p->PokeInt(4192, 1);
  p->PokeInt(4126, 0);
  p->PokeInt(4146, PeekInt(4309));
  p->PokeJulian(4159, PeekJulian(4311));
  text = PeekString(4314);
  p->PokeString(4187, text);
  text = PeekString(4315);
  p->PokeString(4188, text);
  p->PokeInt(4194, PeekInt(4021));
  p->PokeInt(4195, static_cast<int>(PeekDouble(4071)));
  IndivDefault(p);
  p->PokeInt(5043, 1);
  p->PokeInt(5042, 0);
  p->PokeInt(5089, PeekInt(4309) + 1);
  p->PokeInt(5044, 2);
  if (PeekInt(4357) != 0) {
    p->PokeInt(4121, 1);
    p->PokeInt(4190, 1);
  }
  p->Flush();
  return true;
}

void GULDocument::SetupCIChildren() {
  GULRec* rec = GetUL();
  if (!rec) return;
  DRecSet* p = rec->GetIndivs();
  DRecSet* c = rec->GetCIChildren();
  DMemRecSet t(LoadSymTable("ULMULTIPLECHILD"), nullptr);
  c->Zap();
  const long keep = p->GetIndex();
  const bool wasValid = p->Valid();
  p->Rewind();
  while (p->Skip(1)) {
    DBlobClipBuffer b(1, 1);
    p->Request(ulid::Children, b);
    b.Reset();
    if (b.GetBytesUsed() == 0 || !t.GetAllFromClipBuffer(b)) continue;
    for (bool more = t.GoTop(); more && t.Valid(); more = t.Skip(1)) {
      DBinaryClipBuffer one(1, 1);
      t.PutInClipBuffer(one);
      one.Reset();
      c->Append();
      c->AssignId(c->GetIndex());
      c->GetFromClipBuffer(one);
      c->PokeLong(ulid::ChildHolder, p->GetIndex());
      c->Flush();
    }
  }
  if (wasValid) p->Goto(keep);
  PokeDataManager(ulid::CIChildSet, c);
}
