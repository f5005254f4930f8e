// The proposal record: its members, the lists packed into and unpacked from their blocks, the entry defaults,
// the allocation totals and the producer's numbers.
#include <cctype>
#include <cmath>

#include "ClipBuffer.h"
#include "DSymTable.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GSession.h"

// Keeps a proposal's premiums, funds and income details in two forms: record sets to work on, and
// packed blocks inside the proposal record. InitializeProposalRec turns the blocks into sets and
// SaveProposalRec turns the sets back into blocks, so a change made in a set reaches its block
// only through a pack. Beside the sets stand single working records, constructed with the proposal
// as owner, while the lists are constructed with none. The default setters fill a working record
// unless the caller passes another, and UpdateFundInfo sends the totals to the dialog if there is
// one, otherwise to the document.
GRFRec::GRFRec(DDataManager* owner)
    : GProposalRec("RFPROP", "RFPERSON", owner),
      m_Premium(LoadSymTable("RFPREMIUM"), this, 0),
      m_Static(LoadSymTable("RFSTATIC"), this, 0),
      m_Fund(LoadSymTable("RFFUND"), this, 0),
      m_Result(LoadSymTable("RFRESULTS"), this, 0),
      m_IncomeDetail(LoadSymTable("RFINCOME_DETAILS"), this, 0),
      m_TovClientRow(LoadSymTable("RF_CL_TOV_RESULTS_REPORT_VIEW"), this, 0),
      m_TovPlusRow(LoadSymTable("RF_CL_TOV_RESULTS_REPORT_VIEW"), this),
      m_TovMinusRow(LoadSymTable("RF_CL_TOV_RESULTS_REPORT_VIEW"), this),
      m_FundDec31Row(LoadSymTable("RF_CL_TOV_FUNDS_RESULTS_REPORT_VIEW"), this),
      m_FundIncomeRow(LoadSymTable("RF_CL_TOV_FUNDS_RESULTS_REPORT_VIEW"), this),
      m_MaturityRow(LoadSymTable("RF_CL_MAT_VALUE_FUNDS_RESULTS_REPORT_VIEW"), this),
      m_Premiums(LoadSymTable("RFPREMIUM"), nullptr),
      m_Funds(LoadSymTable("RFFUND"), nullptr),
      m_Results(LoadSymTable("RFRESULTS"), nullptr),
      m_IncomeDetails(LoadSymTable("RFINCOME_DETAILS"), nullptr),
      m_Indicators(LoadSymTable("RF_REPORT_INDICATORS"), nullptr),
      m_Variables(LoadSymTable("RF_REPORT_VARIABLES"), nullptr),
      m_TovClient(LoadSymTable("RF_CL_TOV_RESULTS_REPORT_VIEW"), nullptr),
      m_TovPlus(LoadSymTable("RF_CL_TOV_RESULTS_REPORT_VIEW"), nullptr),
      m_TovMinus(LoadSymTable("RF_CL_TOV_RESULTS_REPORT_VIEW"), nullptr),
      m_FundDec31(LoadSymTable("RF_CL_TOV_FUNDS_RESULTS_REPORT_VIEW"), nullptr),
      m_FundIncome(LoadSymTable("RF_CL_TOV_FUNDS_RESULTS_REPORT_VIEW"), nullptr),
      m_Maturity(LoadSymTable("RF_CL_MAT_VALUE_FUNDS_RESULTS_REPORT_VIEW"), nullptr),
      m_MaturityIndicators(LoadSymTable("RF_CL_MAT_VALUE_REPORT_INDICATORS"), nullptr) {
  // The producer's fields (its code, counters, digit and defaults) answer through the proposal too.
  RegisterDataManager(GetAgentRec());
}

// Members go in reverse order of construction, then the base.
GRFRec::~GRFRec() = default;

namespace {

// The target emptied first, so a source that gives no image leaves it empty.
void CopySet(DRecSet& to, DRecSet& from) {
  to.Zap();
  CopyRecordSet(to, from);
}

// The list from its block; a block that does not read leaves the list empty.
void Unpack(DRec& header, int block, DRecSet& list) {
  DBlobClipBuffer rows(1, 1);
  list.Zap();
  // The list is already empty here, so a block that can't be fetched never leaves the previous
  // entries behind.
  if (!header.Request(block, rows)) return;
  rows.Reset();
  // A block of zero bytes is a valid empty list. When reading fails part of the way, the entries
  // already taken are dropped too, so the result is the whole list or nothing.
  if (rows.GetBytesUsed() != 0 && !list.GetAllFromClipBuffer(rows)) list.Zap();
}

// Counterpart of Unpack: both must use the same kind of buffer and the same table for a block, or
// the stored rows can't be read back.
void Pack(DRec& header, int block, DRecSet& list) {
  DBlobClipBuffer rows(1, 1);
  list.PutAllInClipBuffer(rows);
  header.Poke(block, rows);
}

// The list's first entry into the working record; an empty list leaves the record as it was.
void TakeFirst(DRecSet& list, DRec& working) {
  // Rewind leaves the set ahead of its first record, so Skip(1) lands on the first one. The set's
  // position changes, and a caller that needs the old one has to keep it.
  list.Rewind();
  if (!list.Skip(1) || !list.Valid()) return;
  // The entry crosses as a buffer image, since the source is a set and the target a single record;
  // both must be built on the same table.
  DBinaryClipBuffer one(1, 1);
  if (!list.PutInClipBuffer(one)) return;
  one.Reset();
  working.GetFromClipBuffer(one);
}

}  // namespace

GRFRec& GRFRec::operator=(GRFRec& other) {
  // Needed for more than speed: CopySet empties its target first, so copying a record onto itself
  // would wipe every list.
  if (this == &other) return *this;
  GProposalRec::operator=(other);
  m_Premium = other.m_Premium;
  m_Static = other.m_Static;
  m_Fund = other.m_Fund;
  m_Result = other.m_Result;
  m_IncomeDetail = other.m_IncomeDetail;
  m_TovClientRow = other.m_TovClientRow;
  // The record sets can't go through plain record assignment like the members above; each is
  // emptied and refilled by CopySet. A set added to the class needs a pair here, or the target
  // keeps its old entries after a copy.
  for (auto [to, from] : {std::pair<DRecSet*, DRecSet*>{&m_TovPlusRow, &other.m_TovPlusRow},
                          {&m_TovMinusRow, &other.m_TovMinusRow}, {&m_FundDec31Row, &other.m_FundDec31Row},
                          {&m_FundIncomeRow, &other.m_FundIncomeRow}, {&m_MaturityRow, &other.m_MaturityRow},
                          {&m_Premiums, &other.m_Premiums}, {&m_Funds, &other.m_Funds},
                          {&m_Results, &other.m_Results}, {&m_IncomeDetails, &other.m_IncomeDetails},
                          {&m_Indicators, &other.m_Indicators}, {&m_Variables, &other.m_Variables},
                          {&m_TovClient, &other.m_TovClient}, {&m_TovPlus, &other.m_TovPlus},
                          {&m_TovMinus, &other.m_TovMinus}, {&m_FundDec31, &other.m_FundDec31},
                          {&m_FundIncome, &other.m_FundIncome}, {&m_Maturity, &other.m_Maturity},
                          {&m_MaturityIndicators, &other.m_MaturityIndicators}})
    CopySet(*to, *from);
  return *this;
}

// An id counts as static when the RFSTATIC table contains it; without a loaded table the answer is
// false for every id.
bool GRFRec::IsStatic(int id) const { return m_Static.GetSymTable() && m_Static.GetSymTable()->Lookup(id); }

// Gives null when the owner is missing or is some other data manager, so callers test the result
// before using it.
GRFDocument* GRFRec::GetDocument() const { return dynamic_cast<GRFDocument*>(GetOwningDataManager()); }

// ---- The lists

void GRFRec::InitializeProposalRec() {
  // Premiums are only unpacked. For funds and income details the first entry is also loaded into
  // the working record, which must follow the unpacking of that list.
  Unpack(*this, rfsym::PremiumsKept, m_Premiums);
  Unpack(*this, rfsym::FundsKept, m_Funds);
  TakeFirst(m_Funds, m_Fund);
  Unpack(*this, rfsym::IncomeDetailsKept, m_IncomeDetails);
  TakeFirst(m_IncomeDetails, m_IncomeDetail);
  // Comes last because SetGUIDefaults ends up in UpdateFundInfo, which works out the allocation
  // from the funds. The null dialog sends the values to the document.
  if (GRFDocument* doc = GetDocument()) doc->SetGUIDefaults(nullptr);
}

// Packs the three entry lists and no result or report set. The lists are taken as they stand: a
// value changed only in m_Fund or m_IncomeDetail is not in them yet.
void GRFRec::SaveProposalRec() {
  Pack(*this, rfsym::PremiumsKept, m_Premiums);
  Pack(*this, rfsym::FundsKept, m_Funds);
  Pack(*this, rfsym::IncomeDetailsKept, m_IncomeDetails);
}

// Rebuilds the funds list from the working fund alone, so it ends with one entry, or with none
// when the amount is zero. Any earlier entries are lost.
void GRFRec::BuildExpressFundsRecSet() {
  m_Funds.Zap();
  if (m_Fund.PeekDouble(rfsym::FundAmount) != 0.0 && m_Funds.Append()) {
    // The id has to be set before the image is taken, so that the entry in the list carries the
    // index of the record just appended.
    m_Fund.AssignId(m_Funds.GetIndex());
    DBinaryClipBuffer one(1, 1);
    m_Fund.PutInClipBuffer(one);
    one.Reset();
    m_Funds.GetFromClipBuffer(one);
    m_Funds.Flush();
  }
  // Packed in both cases, so an emptied list also replaces the block stored before.
  Pack(*this, rfsym::FundsKept, m_Funds);
}

// ---- Entry defaults

void GRFRec::SetupPremiumDefaults(DRec* premium) {
  // A null argument means the working premium; otherwise only the record passed in changes.
  DRec* p = premium ? premium : &m_Premium;
  p->PokeDouble(rfsym::PremiumAmount, 0.0);
  p->PokeString(rfsym::ContractNumberTransferred, "");
  p->PokeString(rfsym::Institution, "");
  p->PokeInt(rfsym::PremiumKind, 2);
  p->PokeInt(rfsym::PremiumCode, 0);
  p->PokeInt(rfsym::InstitutionCode, 0);
  p->PokeInt(rfsym::RuleStatusOfThePremium, 0);
}

void GRFRec::SetupIncomeDetailsDefaults(IRFDialog* dlg, DRec* detail) {
  DRec* d = detail ? detail : &m_IncomeDetail;
  const int product = PeekInt(rfsym::Product);
  d->PokeInt(rfsym::PaymentFrequency, 0);
  d->PokeInt(rfsym::IncomeType, 1);
  d->PokeDouble(rfsym::FirstIncomeAmount, 0.0);
  d->PokeDouble(rfsym::AnnualIndex, 0.0);
  d->PokeInt(rfsym::SpousesAgeUsed, 0);
  d->PokeJulian(rfsym::SpousesBirthDate, TJulian());
  d->PokeInt(rfsym::IncomeField19446, 0);
  d->PokeInt(rfsym::QualifyingPlan, 0);
  d->PokeInt(rfsym::ProratedMinimum, 0);
  // A term fund product starts with order 1, any other with 4, the same choice SetGUIDefaults
  // makes.
  d->PokeInt(rfsym::WithdrawalOrder, GRFDocument::IsATermFund(product) ? 1 : 4);
  if (!dlg) return;
  // The record is filled first, then each field just set is shown in its control. Without a dialog
  // the method has already returned.
  for (int id : {rfsym::PaymentFrequency, rfsym::IncomeType, rfsym::FirstIncomeAmount, rfsym::AnnualIndex, rfsym::SpousesAgeUsed,
                 rfsym::SpousesBirthDate, rfsym::IncomeField19446, rfsym::QualifyingPlan, rfsym::ProratedMinimum,
                 rfsym::WithdrawalOrder})
    dlg->TransferToControl(id);
}

void GRFRec::SetupFundDefaults(IRFDialog* dlg, DRec* fund) {
  DRec* f = fund ? fund : &m_Fund;
  const int product = PeekInt(rfsym::Product);
  f->PokeInt(rfsym::AllocationMode, 1);
  // A new fund is offered what is still unallocated: with 10000 invested and 7500 allocated it
  // gets 2500. An over-allocated proposal has a negative remainder, and the fund then starts at 0.
  const double unallocated = PeekDouble(rfsym::AmountNotAllocated);
  f->PokeDouble(rfsym::FundAmount, unallocated >= 0.0 ? unallocated : 0.0);
  // Through the proposal record: the working fund's amount over the amount invested.
  const double invested = PeekDouble(rfsym::AmountInvested);
  // The share is a fraction, not a percentage: 2500 of 10000 gives 0.25. The test on invested also
  // prevents a division by zero.
  f->PokeDouble(rfsym::ShareOfTheAmountInvested, invested > 0.0 ? PeekDouble(rfsym::FundAmount) / invested : 0.0);
  f->PokeInt(rfsym::MaturityGivenAsADate, 0);
  // Term funds start with five-year initial and renewal terms, segregated funds with a guarantee
  // term of 99 and zero rates; other products get neither group.
  if (GRFDocument::IsATermFund(product)) {
    f->PokeInt(rfsym::InitialTermInYears, 5);
    f->PokeInt(rfsym::InitialTermInMonths, 0);
    f->PokeInt(rfsym::InitialTermInDays, 0);
    f->PokeInt(rfsym::RenewalTermInYears, 5);
    f->PokeInt(rfsym::RenewalTermInMonths, 0);
    f->PokeInt(rfsym::RenewalTermInDays, 0);
    PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian());
    PokeDouble(rfsym::InitialRate, 0.0);
    PokeDouble(rfsym::SubsequentRate, 0.0);
  } else if (GRFDocument::IsASegregatedFund(product)) {
    f->PokeInt(rfsym::GuaranteeTermInYears, 99);
    f->PokeDouble(rfsym::SegregatedFundInitialRate, 0.0);
    f->PokeDouble(rfsym::SegregatedFundSubsequentRate, 0.0);
  }
  f->PokeInt(rfsym::FundField19382, 2);
  f->PokeInt(rfsym::FundField19387, 0);
  f->PokeDouble(rfsym::FundAmount19388, 0.0);
  f->PokeInt(rfsym::RuleStatusOfTheFund, 0);
  f->PokeInt(rfsym::InitialTermKind, 1);
  f->PokeInt(rfsym::RenewalTermKind, 1);
  if (!dlg) return;
  for (int id : {rfsym::AllocationMode, rfsym::FundAmount, rfsym::ShareOfTheAmountInvested, rfsym::TypeOfFund, rfsym::MaturityGivenAsADate, rfsym::InitialTermInYears,
                 rfsym::InitialTermInMonths, rfsym::InitialTermInDays, rfsym::InitialRate, rfsym::SubsequentRate, rfsym::FundField19382,
                 rfsym::RenewalTermInYears, rfsym::RenewalTermInMonths, rfsym::RenewalTermInDays, rfsym::InitialTermKind, rfsym::RenewalTermKind})
    dlg->TransferToControl(id);
}

// ---- Allocation totals

void GRFRec::UpdateFundInfo(IRFDialog* dlg) {
  GRFDocument* doc = GetDocument();
  if (!doc) return;
  auto write = [&](int id, double value) { dlg ? dlg->PokeDouble(id, value) : doc->PokeDouble(id, value); };
  auto writeInt = [&](int id, int value) { dlg ? dlg->PokeInt(id, value) : doc->PokeInt(id, value); };
  // In mode 2 one fund takes the whole amount invested. FundAmount is written first because the
  // total on the next line is read back from it, and the averages are simply that fund's own
  // rates.
  if (doc->PeekInt(rfsym::ProposalMode) == 2) {
    write(rfsym::FundAmount, PeekDouble(rfsym::AmountInvested));
    write(rfsym::TotalAllocatedToFunds, doc->PeekDouble(rfsym::FundAmount));
    if (doc->PeekInt(rfsym::RatesAveraged) != 0) {
      write(rfsym::AverageInitialRate, doc->PeekDouble(rfsym::InitialRate));
      write(rfsym::AverageSubsequentRate, doc->PeekDouble(rfsym::SubsequentRate));
    }
    return;
  }
  const double total = doc->GetTotalFundAmount();
  const double invested = doc->PeekDouble(rfsym::AmountInvested);
  const double ratio = total != 0.0 ? invested / total : 0.0;
  // The tolerance hides rounding remainders. With 100000 invested and 99999.50 allocated the ratio
  // is 1.000005, so 0 is left; with 99990 it is about 1.0001, so 10 is left. Nothing allocated
  // leaves the full amount, and over-allocation gives a negative one.
  write(rfsym::AmountNotAllocated, total != 0.0 && ratio >= 0.99999 && ratio <= 1.00001 ? 0.0 : invested - total);
  write(rfsym::TotalAllocatedToFunds, total);
  for (int id : {rfsym::AllocationFlag20009, rfsym::AllocationFlag20010, rfsym::AllocationFlag20011, rfsym::AllocationFlag20139}) writeInt(id, 0);
}

// ---- Producer

long GRFRec::IncrementAgentRefNo() {
  GSession* session = GetSession();
  GAgentRec* agent = GetAgentRec();
  // Every failure returns -1, so a caller must test for it before using the number.
  if (!session || agent->GetId() < 0) return -1;
  // The count starts from the session's stored value, not from the one in the agent record, which
  // may be older. A stored 41 gives 42.
  const long stored = session->GetAgentRefNo(agent->GetId(), allsym::ReferenceCounter);
  if (stored < 0) return -1;
  const long n = stored + 1;
  agent->PokeLong(allsym::ReferenceCounter, n);
  // The session never stores a counter below the stored one: a number is consumed even when this store fails.
  if (!session->StoreAgent(agent)) return -1;
  return n;
}

void GRFRec::UpdatePropAgent() {
  const std::string code = GetAgentRec()->PeekString(allsym::ProducerNumber);
  long number = 0;
  for (char c : code) {
    // Only the leading digits count: "12A34" gives 12 and "A12" gives 0. The cast matters because
    // isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // Tested before the next digit is added, so the result has at most nine digits and fits a
    // 32-bit long.
    if (number > 99999999L) break;  // more digits than a producer number has: the first ones stand
    number = number * 10 + (c - '0');
  }
  PokeLong(rfsym::ProducerNumberOfTheProposal, number);
}
