// The universal-life validator's frame: construction, the product limits, the queries the pages and rules
// share, message texts and their bounded formatter.
#include <cstdio>
#include <cstring>
#include <string>

#include "AppConfig.h"
#include "BoundedFormat.h"
#include "ClipBuffer.h"
#include "DDllLoader.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Log.h"
#include "Scrub.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "allsym.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "ultc.h"

using ulwalk::Scan;

namespace {

// Fallback module for the message texts, used when the document's session brings no resource
// module with a handle. It is shared by all validators in the process and is null until
// SetMessageModule gives it a value.
HINSTANCE g_messageModule = nullptr;

// Joins the rates folder and a file name, adding a slash only where none is there: "rates" gives
// "rates/WINEPF.KWF", while a folder ending in either kind of slash is kept. With no configuration
// or an empty folder the bare name comes back.
std::string RatesFile(const char* name) {
  CAppConfig* config = CAppConfig::GetInstance();
  std::string folder = config ? config->GetAppPath(CAppConfig::RATES) : std::string();
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + name;
}

}  // namespace

bool GULViewSite::PokeField(int symbol, int value) {
  GULDocument* doc = GetULDocument();
  return doc && doc->PokeInt(symbol, value);
}

GULValidator::GULValidator(GULViewSite* view) : m_pView(view) {
  GULDocument* doc = GetDocument();
  if (doc) {
    // Registering the document lets this object's own peeks reach its fields. The fund rows are
    // looked up once and only borrowed; the pointer is null without a document or when the manager
    // is no DRecSet, so the fund methods test it first.
    RegisterDataManager(doc);
    m_pFundAlloc = dynamic_cast<DRecSet*>(doc->PeekDataManager(ulsym::FundRows));
  }
  ReadLimits();
}

GULValidator::~GULValidator() {
  // The document is fetched through the view again, so the view has to outlive the validator and
  // still give the document that was registered.
  if (GULDocument* doc = GetDocument()) UnRegisterDataManager(doc);
}

GULDocument* GULValidator::GetDocument() const { return m_pView ? m_pView->GetULDocument() : nullptr; }

// The limits come from the product file of the rates folder (keywords below 1000) and the user keyword bank
// (1000 and above). A missing or broken file, or a limit it does not give, leaves the documented default in
// its place, and the configuration error is logged once.
void GULValidator::ReadLimits() {
  static bool logged = false;
  const std::string bank = RatesFile("WINEPF.KWF"), user = RatesFile("STDIPF.KWF"),
                    product = RatesFile("VOSKUL.IPF");
  // Both loads work on the handle opened here, and the four values must be fetched before
  // Scrub_Deinitialize ends it. Without a handle they stay 0, which the step below treats as not
  // given.
  HSCRUB help = Scrub_Initialize(bank.c_str());
  const bool userRead = help && Scrub_LoadUserKWF(help, user.c_str()) != 0;
  const bool productRead = help && Scrub_LoadProduct(help, product.c_str(), 0) != 0;
  double minFace = 0.0, term10 = 0.0, term20 = 0.0;
  int maxAge = 0;
  if (help) {
    minFace = Scrub_HelpRealNum(help, 195);
    term10 = Scrub_HelpRealNum(help, allsym::AddressLine1);
    term20 = Scrub_HelpRealNum(help, 1019);
    maxAge = Scrub_HelpInteger(help, 167);
    Scrub_Deinitialize(help);
  }
  m_bLimitsRead = true;
  // A value of 0 or less counts as not given: a maximum age of 0 becomes kDefaultMaxIssueAge and
  // clears m_bLimitsRead. One missing limit therefore marks the whole read as incomplete, though
  // the limits that were found are still used.
  auto take = [&](auto got, auto fallback, auto& into) {
    if (got > 0) {
      into = got;
    } else {
      into = fallback;
      m_bLimitsRead = false;
    }
  };
  take(minFace, kDefaultMinSumInsured, m_dMinSumInsured);
  take(term10, kDefaultMinTerm10, m_dMinTerm10);
  take(term20, kDefaultMinTerm20, m_dMinTerm20);
  take(maxAge, kDefaultMaxIssueAge, m_iMaxIssueAge);
  if (!userRead || !productRead) m_bLimitsRead = false;
  if (!m_bLimitsRead && !logged) {
    logged = true;
    CLog::PrintHeader("ULVALID", __LINE__);
    CLog::Printf("Product limits not read from %s (%s, %s): defaults %.0f, %.0f, %.0f, %d\n", product.c_str(),
                 bank.c_str(), user.c_str(), m_dMinSumInsured, m_dMinTerm10, m_dMinTerm20, m_iMaxIssueAge);
  }
}

bool GULValidator::HeadOffice() const {
  GULDocument* doc = GetDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session && session->IsHeadOffice();
}

void GULValidator::Set(int symbol, int value) {
  if (m_pView)
    m_pView->PokeField(symbol, value);
  else
    PokeInt(symbol, value);
}

// The normal lookup is tried first. If it finds nothing, the tables are searched in the order
// listed and the first one that knows the symbol wins, so the order matters for an id present in
// two tables. An unknown symbol gives an empty context.
DContext GULValidator::GetContext(int symbol) {
  DContext deep(this, symbol);
  if (deep.Valid()) return deep;
  static const char* const kTables[] = {"ULGUI",   "ULPERSON", "ULPROP",      "ULINDIV",  "ULSUBSTD",
                                        "ULSTATIC", "ULCONTRL", "ULTRMRATING", "ULFUNDROW", "ULLIST"};
  for (const char* name : kTables)
    if (DSymTable* table = LoadSymTable(name))
      if (DSym* sym = table->Lookup(symbol)) return DContext(this, sym);
  return DContext();
}

bool GULValidator::ValidateDocument() {
  GULDocument* doc = GetDocument();
  GULRec* rec = doc ? doc->GetUL() : nullptr;
  if (!rec) return true;
  return ValidateRec(*rec, m_pView ? m_pView->GetULWindow() : nullptr);
}

bool GULValidator::SolveForSelected() {
  if (PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor) return true;
  const int premium = PeekInt(ulsym::PremiumOption);
  if (premium == 4 || premium == 3) return true;
  if (PeekInt(ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::SolveFor) return true;
  if (PeekInt(ulsym::SolveForThePremium) != 0) return true;
  if (PeekInt(ulsym::SolveForTheIncome) != 0) return true;
  return CheckAmountArrayForSolveFor();
}

bool GULValidator::CheckAmountArrayForSolveFor() {
  return LoopUpTableForSolveFor(ulsym::SumInsuredAdjustments_4482, ulsym::Type, 1) || LoopUpTableForSolveFor(ulsym::SelectedPremiums, ulsym::PremiumType, 1) ||
         LoopUpTableForSolveFor(ulsym::AnnualIncomes, ulsym::Type, 1) || LoopUpTableForSolveFor(ulsym::AdditionalDeposits_4479, ulsym::Type, 1);
}

bool GULValidator::LoopUpTableForSolveFor(int table, int field, int value) {
  auto* set = dynamic_cast<DRecSet*>(PeekDataManager(table));
  if (!set) return false;
  const long keep = set->GetIndex();
  // Validity is kept with the index because a set that stood on no row has no position to return
  // to; after a miss such a set is rewound instead.
  const bool wasValid = set->Valid();
  set->Rewind();
  while (set->Skip(1))
    if (set->PeekInt(field) == value) return true;
  if (wasValid)
    set->Goto(keep);
  else
    set->Rewind();
  return false;
}

bool GULValidator::IsGridSolveFor(int table, int value) {
  auto* set = dynamic_cast<DRecSet*>(PeekDataManager(table));
  if (!set) return false;
  set->Rewind();
  while (set->Skip(1))
    if (set->PeekInt(ulsym::Type) == value) return true;
  return false;
}

bool GULValidator::PaidupMature() {
  if (PeekInt(ulsym::PaidUpOnFirstDeath) == 0 || PeekInt(ulsym::FormOfTheProposal) == 2 || PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife) return true;
  GULDocument* doc = GetDocument();
  // The percentage and the joint equal age must together reach 100: at a joint age of 60 a
  // percentage of 40 passes and 39 does not.
  return doc && PeekInt(ulsym::Percentage4945) >= 100 - doc->GetJointEqualAge();
}

// Moves the shared fund rows to row n, counted from 1, since Rewind leaves the set before its
// first row; n of 0 stays there. GotoIdc must follow to put the old row back. There is one saved
// position, so a second call, or IsOneFundAvailForCustomRates, in between overwrites it.
DRecSet* GULValidator::GetFundAlloc(int n) {
  if (!m_pFundAlloc) return nullptr;
  m_iSavedRow = m_pFundAlloc->GetIndex();
  m_pFundAlloc->Rewind();
  if (n > 0) m_pFundAlloc->Skip(n);
  return m_pFundAlloc;
}

void GULValidator::GotoIdc() {
  if (m_pFundAlloc) m_pFundAlloc->Goto(m_iSavedRow);
}

bool GULValidator::IsOneFundAvailForCustomRates() {
  GULDocument* doc = GetDocument();
  if (!m_pFundAlloc || !doc) return false;
  m_iSavedRow = m_pFundAlloc->GetIndex();
  DRecSet* funds = doc->GetFunds();
  int counted = 0;
  m_pFundAlloc->Rewind();
  while (m_pFundAlloc->Skip(1)) {
    const int fund = m_pFundAlloc->PeekInt(ulsym::Fund);
    // Code 999 is not looked up in the fund table; such a row never counts here, whatever its
    // allocation.
    if (fund == 999) continue;
    if (funds->Goto(fund) && funds->PeekInt(allsym::FollowsTheCustomRates) != 0 && m_pFundAlloc->PeekDouble(ulsym::Allocation) > 0.0)
      ++counted;
  }
  GotoIdc();
  return counted > 0;
}

bool GULValidator::IsFundAvailForMonthlyDeduct(int fund) {
  GULDocument* doc = GetDocument();
  if (!m_pFundAlloc || !doc) return false;
  bool found = false;
  DRecSet* funds = doc->GetFunds();
  Scan(m_pFundAlloc, [&] {
    const int code = m_pFundAlloc->PeekInt(ulsym::Fund);
    // Returning false moves on to the next row. Several rows may hold the same fund, so a row with
    // no allocation does not end the search.
    if (code == 999 || code != fund || m_pFundAlloc->PeekDouble(ulsym::Allocation) <= 0.0) return false;
    found = funds->Goto(code) && funds->PeekInt(allsym::TakesTheMonthlyDeduction) != 0;
    return found;
  });
  return found;
}

long GULValidator::GetInsuredDOB() {
  GULDocument* doc = GetDocument();
  return doc ? doc->GetJulianFieldFromBase(ulsym::BirthDate) : 0;
}

// Returns the Julian birth date, not an age, of the individual whose row index is the document's
// current record id, or 0 when there is no such row.
long GULValidator::getParticipantAge() {
  GULDocument* doc = GetDocument();
  DRecSet* p = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  long birth = 0;
  Scan(p, [&] {
    if (p->GetIndex() != doc->getRecID()) return false;
    birth = static_cast<LONG>(p->PeekJulian(ulsym::BirthDate));
    return true;
  });
  return birth;
}

double GULValidator::getRatedAge() {
  GULDocument* doc = GetDocument();
  DRecSet* p = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  double rated = 0.0;
  Scan(p, [&] {
    if (p->GetIndex() != doc->getRecID()) return false;
    DBlobClipBuffer block(1, 1);
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    if (p->Request(ulsym::Ratings, block)) {
      // The request has just filled the buffer, so it is reset before the ratings are read back
      // from its start.
      block.Reset();
      if (block.GetBytesUsed() > 0 && ratings.GetAllFromClipBuffer(block) && ratings.GetIndex() == p->GetIndex())
        rated = ratings.PeekDouble(ulsym::RatedAgeAdjustment);
    }
    return true;
  });
  return rated;
}

// ---- Message texts

void GULValidator::SetMessageModule(HINSTANCE module) { g_messageModule = module; }

std::string GULValidator::MessageText(int id) const { return MessageText(GetDocument(), id); }

// The session's own module takes precedence over the one given to SetMessageModule. Texts are cut
// at 254 characters by the buffer, and a missing module or string gives an empty result instead of
// an error.
std::string GULValidator::MessageText(GULDocument* doc, int id) {
  HINSTANCE module = g_messageModule;
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (session && session->GetSessionInfo() && session->GetSessionInfo()->m_pResourceModule &&
      session->GetSessionInfo()->m_pResourceModule->GetHandle())
    module = session->GetSessionInfo()->m_pResourceModule->GetHandle();
  char text[255] = "";
  if (!module || LoadStringA(module, static_cast<UINT>(id), text, sizeof text) <= 0) return std::string();
  return text;
}

std::string GULValidator::Format(const std::string& text, std::initializer_list<Arg> args) {
  return pln::BoundedFormat(text, args, "ULVALID");
}
