// The annuity view: its commands and enablers, hit areas and the section buttons, the page jumps of the
// section-choice reports, the comprehensive sheet, the producer change, quotation saving and closing.
#include "GANItemPages.h"
#include "GANView.h"

#include <algorithm>
#include <cstring>

#include "ANDOCUM.h"
#include "DRecSet.h"
#include "DReportWindow.h"
#include "ReportCache.h"
#include "GANRuleFcts.h"
#include "GANRuleSet.h"
#include "Log.h"
#include "Vector.h"
#include "allsym.h"
#include "GANVariableRates.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GTool.h"
#include "win32/msgbox.h"

namespace {

// kEditAgent has two sources: the command itself and HitItem, which posts it when a producer name
// is clicked. Both end in CMEditAgent.
enum : int {
  kSave = 24333, kSaveAs = 24334, kOpenAgent = 3544, kSaveQuotationCmd = 3566, kEditAgent = 3502, kPrint = 301,
  kEdit = 303
};
// Message ids of the texts the view shows.
enum : int { txtMessage = 1250, txtQuestion = 1254, txtQuotationModified = 14130 };
// The product type that keeps its incomes inside sets of lives. The sheet's pages, the saving of
// its rows and the guarantee figures all branch on it.
enum : int { kStructured = 11 };

// A free function because the constructor calls it while the base is still being built. A null
// document or session gives a null proposal set, which SaveQuotation checks for.
DRecSet* Proposals(GANDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session ? session->GetProposals() : nullptr;
}

// One of the four spellings of a section-choice template: "repNN.rpt" or "repNN.frc", as written or wholly in
// capitals.
bool IsTemplate(const char* name, const char* const (&spellings)[4]) {
  // The comparison is exact, so a mixed spelling such as "Rep70.rpt" matches none of the four.
  for (const char* s : spellings)
    if (std::strcmp(name, s) == 0) return true;
  return false;
}
constexpr const char* kRep70[] = {"rep70.rpt", "rep70.frc", "REP70.RPT", "REP70.FRC"};
constexpr const char* kRep71[] = {"rep71.rpt", "rep71.frc", "REP71.RPT", "REP71.FRC"};

}  // namespace

// The enablers of Save and of saving a quotation look at the same field. With
// ProposalCameCentralDatabase at 1, Save is off and the quotation command is on; at 0 the base
// decides about Save and the quotation command is off.
DEFINE_RESPONSE_TABLE1(GANView, GView)
  EV_COMMAND(kSave, CMFileSave),
  EV_COMMAND_ENABLE(kSaveAs, CMFileSaveAsEnable),
  EV_COMMAND_ENABLE(kOpenAgent, CMOpenAgentEnable),
  EV_COMMAND_ENABLE(kSave, CMFileSaveEnable),
  EV_COMMAND_ENABLE(kSaveQuotationCmd, CMSaveQuotationEnable),
  EV_COMMAND(kSaveQuotationCmd, CMSaveQuotation),
  EV_COMMAND(kEditAgent, CMEditAgent),
  EV_COMMAND(kPrint, CMPrint),
END_RESPONSE_TABLE;

// The order of the m_Fields list is a contract: the section buttons take places 0 to 6,
// ReadOnlyProposal 7 and ProposalCameCentralDatabase 8. The constants kLocked and kQuotation, the
// loop in HitItem and the button numbers in NextPage all rely on these places.
GANView::GANView(GANDocument* document, int viewNumber)
    : GView(document, Proposals(document), ansym::GuaranteeBasis, 0, ansym::OwnerLastName, 0, ansym::OwnerLastName,
            ansym::OwnerFirstName, ansym::OwnerFirstName, viewNumber),
      m_pANDocument(document),
      m_Validator(this),
      m_Fields{ansym::WholeReportSectionButton, ansym::SectionButton14301, ansym::SectionButton14302,
               ansym::SectionButton14303,       ansym::SectionButton14304, ansym::SectionButton14305,
               ansym::SectionButton14306,       ansym::ReadOnlyProposal,  ansym::ProposalCameCentralDatabase} {}

GANView::~GANView() = default;

// Comparing the pointers first spares the cast in the usual case. If the base now holds another
// document, the cast decides, and the result is null when it is null or no GANDocument; callers
// therefore test it.
GANDocument* GANView::GetANDocument() {
  return m_pDocument == m_pANDocument ? m_pANDocument : dynamic_cast<GANDocument*>(m_pDocument);
}

GANRuleSet* GANView::GetRuleSet() { return m_Validator.GetANRuleSet(); }

namespace {
// Places in m_Fields, not symbol ids. kButtons is a count, and as the buttons come first it equals
// the place of the field after them, kLocked.
enum : size_t { kButtons = 7, kLocked = 7, kQuotation = 8 };
}  // namespace

// Hands the current document to m_Fields on each call, so callers should come through here instead
// of using the member directly. The reference returned is to that one shared member.
DIntFields& GANView::Fields() {
  m_Fields.From(GetANDocument());
  return m_Fields;
}

bool GANView::IsHeadOffice() {
  GANDocument* doc = GetANDocument();
  return doc && doc->IsHeadOffice();
}

// Takes the text from the validator's rule functions when they exist, else from a temporary
// GRuleFcts on the document. Without a document the text is empty.
std::string GANView::Message(int id) {
  GANRuleSet* rules = GetRuleSet();
  if (rules && rules->HasRuleFcts()) return rules->GetRuleFcts().MessageText(id);
  GANDocument* doc = GetANDocument();
  return doc ? GRuleFcts(doc).GetMessageText(id) : std::string();
}

// Without rule functions this falls back to the plain text, and a and b are not put into it.
std::string GANView::Message(int id, double a, double b) {
  GANRuleSet* rules = GetRuleSet();
  return rules && rules->HasRuleFcts() ? rules->GetRuleFcts().Format(id, {a, b}) : Message(id);
}

std::string GANView::Message(int id, double a) {
  GANRuleSet* rules = GetRuleSet();
  return rules && rules->HasRuleFcts() ? rules->GetRuleFcts().Format(id, {a}) : Message(id);
}

// ---- commands and enablers

void GANView::CMFileSave() {
  // Must come before the base's save, so that the guarantee years and months are already in the
  // document when it is written.
  SetGuarPerVarsForAQI();
  IView::CMFileSave();
}

void GANView::CMFileSaveEnable(TCommandEnabler& enabler) {
  GANDocument* doc = GetANDocument();
  if (doc && doc->PeekInt(ansym::ProposalCameCentralDatabase) == 1) {
    enabler.Enable(false);
    return;
  }
  IView::CMFileSaveEnable(enabler);
}

// The base keeps no Save-As flag of its own: Save As is always offered.
void GANView::CMFileSaveAsEnable(TCommandEnabler& enabler) { enabler.Enable(true); }

// Off without a document and for a quotation, matching CanHitItem, which refuses the producer's
// name on a quotation.
void GANView::CMOpenAgentEnable(TCommandEnabler& enabler) {
  GANDocument* doc = GetANDocument();
  enabler.Enable(doc && doc->PeekInt(ansym::ProposalCameCentralDatabase) == 0);
}

void GANView::CMSaveQuotationEnable(TCommandEnabler& enabler) {
  GANDocument* doc = GetANDocument();
  enabler.Enable(doc && doc->PeekInt(ansym::ProposalCameCentralDatabase) != 0);
}

// The close is posted, so it is handled after this command has returned. By then SaveQuotation has
// cleared the quotation mark, and ExecCanClose takes the base's road instead of asking about the
// quotation.
void GANView::CMSaveQuotation() {
  // A quotation that was not saved keeps its window, so that nothing is lost.
  if (SaveQuotation() && HWindow) PostMessage(WM_CLOSE);
}

// The frame is two windows up: the view's parent is the client, and the client's parent is the
// frame. The message is sent, not posted, because the caller needs the answer and the frame gets a
// pointer to this view. Without a frame window the answer is 0.
LRESULT GANView::SendSaveQuotation() {
  TWindow* client = Parent;
  TWindow* frame = client ? client->Parent : nullptr;
  if (!frame || !frame->HWindow) return 0;
  return frame->SendMessage(kSaveQuotationMessage, 0, reinterpret_cast<LPARAM>(this));
}

// The guarantee figures are set first, then the frame is asked to save, and the quotation mark and
// modified flags change only after it answers kQuotationSaved. A failure leaves the mark in place,
// so the user can try again.
bool GANView::SaveQuotation() {
  GANDocument* doc = GetANDocument();
  if (!doc) return false;
  SetGuarPerVarsForAQI();
  if (SendSaveQuotation() != kQuotationSaved) {
    CLog::PrintHeader("ANVIEW", __LINE__);
    CLog::Printf("The quotation was not saved; it stays open as a quotation\n");
    return false;
  }
  // The mark is cleared before the modified flags, so whatever this poke does to the document's
  // flag, the document ends unmodified.
  doc->PokeInt(ansym::ProposalCameCentralDatabase, 0);
  doc->SetModifiedFlag(false);
  if (m_pProposals) m_pProposals->SetModifiedFlag(false);
  return true;
}

// Printing a quotation also saves it and closes its window, through CMSaveQuotation. An aborted
// print or a read-only quotation stops after the report.
void GANView::CMPrint() {
  PrintReport();
  GANDocument* doc = GetANDocument();
  if (!doc || PrintingAborted()) return;
  if (doc->PeekInt(ansym::ProposalCameCentralDatabase) != 0 && doc->PeekInt(ansym::ReadOnlyProposal) == 0)
    CMSaveQuotation();
}

// The dialog returns only OK or not; the producer chosen is read afterwards from ChosenProducer in
// the session's control document. A cancel changes nothing in the proposal here.
void GANView::CMEditAgent() {
  GANDocument* doc = GetANDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (!session) return;
  GAgentOpenDialog dialog(this, "AgentHit", session);
  if (ExecuteDialog(dialog) != IDOK) return;
  GControlDocument* control = session->GetSessionInfo() ? session->GetSessionInfo()->m_pControlDocument : nullptr;
  if (!control) return;
  // The new producer id has to be in the document before LoadAgent and UpdatePropAgent run, since
  // neither is passed an id.
  doc->PokeLong(ansym::ProducerIdOfTheProposal, control->PeekLong(allsym::ChosenProducer));
  if (GANRec* rec = doc->GetAN()) {
    rec->LoadAgent();
    rec->UpdatePropAgent();
  }
  doc->UpdateReferenceNumber();
  doc->ClearExternalRefNo();
  EditOK();
}

// An accepted sheet goes to EditOK. A cancelled one closes the window of a proposal that was never
// made, calculates a quotation that has no figures yet, and otherwise changes nothing.
void GANView::CMEdit() {
  if (!m_pDocument || m_bBuilding) return;
  // A quotation from the back office has no proposal id and is not yet calculated when its editor first opens,
  // but it was made: a cancelled editor leaves it shown, as it came.
  GANDocument* doc = GetANDocument();
  const bool quotation = doc && doc->PeekInt(ansym::ProposalCameCentralDatabase) != 0;
  // Worked out before the sheet opens, so it describes the proposal as it was. An uncalculated
  // proposal with id -1 is unmade; the same one marked as a quotation is not.
  const bool unmade = !quotation && !m_bCalculated && GetProposalId() < 0;
  if (ExecAdvancedDialog() == IDOK) {
    EditOK();
  } else if (unmade) {
    m_pDocument->SetModifiedFlag(false);
    if (HWindow) PostMessage(WM_CLOSE);
  } else if (quotation && !m_bCalculated) {
    // The flag is kept and put back after the calculation, also when that throws a text, so that
    // looking at a quotation does not count as changing it.
    const bool modified = m_pDocument->IsModified();
    try {
      // If Calculate throws, the assignment does not happen: m_bCalculated stays false and no
      // report is built below.
      m_bCalculated = m_pDocument->Calculate();
    } catch (const char* what) {
      // Product data that does not read: the quotation stays open, uncalculated, and the log says why.
      CLog::PrintHeader("ANVIEW", __LINE__);
      CLog::Printf("The quotation could not be calculated: %s\n", what ? what : "");
    }
    m_pDocument->SetModifiedFlag(modified);
    if (m_bCalculated) BuildReport(true);
  }
}

// ---- hit areas

const std::vector<int>& GANView::SectionButtons() {
  // Built once, on the first call. The order must match the first seven places of m_Fields,
  // because HitItem uses one index for both.
  static const std::vector<int> buttons = {ansym::WholeReportSectionButton, ansym::SectionButton14301,
                                           ansym::SectionButton14302,       ansym::SectionButton14303,
                                           ansym::SectionButton14304,       ansym::SectionButton14305,
                                           ansym::SectionButton14306};
  return buttons;
}

namespace {
bool IsProducerItem(int id) {
  return id == ansym::ProducerFirstNameProposal || id == ansym::ProducerLastNameProposal ||
         id == allsym::FirstName || id == allsym::LastName || id == allsym::MiddleName;
}
}  // namespace

bool GANView::CanHitItem(int id) {
  GANDocument* doc = GetANDocument();
  if (!doc) return false;
  // A range test: it relies on the whole-report button having the lowest id and SectionButton14306
  // the highest, with no other item between them. Section buttons can be hit on a locked proposal
  // too, since this comes before the lock is looked at.
  if (id >= ansym::WholeReportSectionButton && id <= ansym::SectionButton14306) return true;
  if (IsProducerItem(id)) {
    DIntFields& f = Fields();
    return f.Peek(kLocked) == 0 && f.Peek(kQuotation) == 0;
  }
  // The returns dialog changes the proposal: not a locked one.
  if (id == ansym::VariableReturnsHitArea) return doc->isCustomPerf() && Fields().Peek(kLocked) == 0;
  return false;
}

// A hit from another report window is refused before its symbol is looked at, and a context
// without a symbol is refused as well.
bool GANView::CanHit(DHitContext& context) {
  if (context.GetReportWindow() != GetReportWindow()) return false;
  DSym* sym = context.GetSymbol();
  return sym && CanHitItem(sym->GetId());
}

void GANView::Hit(DHitContext& context) {
  if (CanHit(context)) HitItem(context.GetSymbol()->GetId(), &context);
}

// Checks CanHitItem again because it can be called with an id and no context, without passing
// through Hit.
void GANView::HitItem(int id, DHitContext* context) {
  if (!CanHitItem(id)) return;
  GANDocument* doc = GetANDocument();
  if (IsProducerItem(id)) {
    // Posted, so the producer dialog opens after the handling of this hit has returned.
    if (doc->PeekInt(ansym::ProposalCameCentralDatabase) == 0 && HWindow) PostMessage(WM_COMMAND, kEditAgent, 0);
    return;
  }
  if (id == ansym::VariableReturnsHitArea) {
    GANVariableRatesDialog grid(doc, this, GetModule());
    // A grid that failed to load is not executed; it shows its reason and the proposal stays as it
    // was.
    if (!grid.GetLoadFailure().empty()) {
      grid.Tell(grid.GetLoadFailure());
      return;
    }
    if (ExecuteDialog(grid) == IDOK) EditOK();
    return;
  }
  const std::vector<int>& buttons = SectionButtons();
  DIntFields& f = Fields();
  // The buttons work as a radio group: the one hit becomes 1 and the others 0, and only fields
  // that differ are written. With the whole report chosen, a hit on SectionButton14302 writes 0 to
  // place 0 and 1 to place 2.
  for (size_t k = 0; k < kButtons; ++k) {
    const int value = buttons[k] == id ? 1 : 0;
    if (f.Peek(k) != value) f.Poke(k, value);
  }
  // Without a context there are no pictures to change, but the choice is already stored for
  // NextPage.
  if (!context) return;
  char checked[] = "chkbtn.bmp", plain[] = "yellbtn.bmp";
  for (int button : buttons) context->UpdateHit(button == id ? checked : plain, button);
}

// ---- page jumps

int GANView::NextPage(const char* report, int page) {
  // 0 is the answer for a missing document, a template other than these two, and a page that has
  // no rule below.
  if (!GetANDocument()) return 0;
  const bool rep70 = IsTemplate(report, kRep70);
  if (!rep70 && !IsTemplate(report, kRep71)) return 0;
  DIntFields& f = Fields();
  // Buttons by their place: 0 the whole report, 1 to 3 the sections of rep70, 4 to 6 those of rep71.
  auto set = [&f](size_t k) { return f.Peek(k) != 0; };
  // Used on the last page of a section: the whole report runs on to the next section, while a
  // single section returns to page 2, where the choice is made.
  auto back = [&](int next) { return set(0) ? next : 2; };
  struct Jump {
    size_t button;
    int page;
  };
  // The first button that is set wins, in the order listed, so the whole report goes before any
  // section. With none set the report stays on page 2.
  auto choice = [&](std::initializer_list<Jump> jumps) {
    for (const Jump& j : jumps)
      if (set(j.button)) return j.page;
    return 2;
  };
  if (rep70) {
    switch (page) {
      // Section 1 covers pages 25 to 30, section 2 pages 31 to 36, and section 3 starts at 37.
      // With button 2 set, page 2 leads to 31 and page 36 back to 2; with the whole report, page 2
      // leads to 3 and page 36 to 37.
      case 2: return choice({{0, 3}, {1, 25}, {2, 31}, {3, 37}});
      case 30: return back(31);
      case 36: return back(37);
      default: return 0;
    }
  }
  switch (page) {
    // The same scheme with the buttons at places 4 to 6: pages 15 to 23, 24 to 31, and from 32.
    // These page numbers follow the template's layout and must change with it.
    case 2: return choice({{0, 3}, {4, 15}, {5, 24}, {6, 32}});
    case 23: return back(24);
    case 31: return back(32);
    default: return 0;
  }
}

// Cuts the folder off before NextPage compares the name, so "reports\rep70.rpt" is looked up as
// "rep70.rpt". A forward slash is looked for only when there is no backslash.
int GANView::WhatIsNextPage(const char* report, int page) {
  if (!report) return 0;
  const char* base = std::strrchr(report, '\\');
  if (!base) base = std::strrchr(report, '/');
  return NextPage(base ? base + 1 : report, page);
}

// Two report numbers share each template. An empty name tells LanguageTemplate to leave the report
// to the base.
std::string GANView::SettlementTemplate(long report) {
  if (report == 177 || report == 282) return "REP70";
  if (report == 178 || report == 234) return "REP71";
  return std::string();
}

// The .FRC template is used when the session's language is not 0 and the cache has that report;
// otherwise .RPT is. Report 282 thus gives REP70.FRC or REP70.RPT, both spellings that IsTemplate
// knows.
std::string GANView::LanguageTemplate(long report) const {
  const std::string name = SettlementTemplate(report);
  if (name.empty()) return GView::LanguageTemplate(report);
  GSession* session = GetSession();
  CReportCache* cache = CReportCache::GetInstance();
  if (session && session->GetLanguage() && cache && cache->GetReport(name + ".FRC")) return name + ".FRC";
  return name + ".RPT";
}

// ---- the sheet

std::vector<GANView::PagePlan> GANView::PlanPages() {
  GANDocument* doc = GetANDocument();
  if (!doc) return {};
  const int product = doc->PeekInt(allsym::ProductType);
  const bool headOffice = IsHeadOffice();
  std::vector<PagePlan> pages;
  if (product >= 8 && product <= 10) {
    pages.push_back({"ANN_Tab1", 13218, true});
    // This page stays in the plan when the proposal is lump sums only, but disabled, so the other
    // tabs keep their places.
    pages.push_back({"ANN_Tab2", 13220, doc->PeekInt(ansym::LumpSumsOnly) == 0});
    pages.push_back({"ANN_Tab3", 13219, true});
    if (headOffice) pages.push_back({"ANN_HeadOffice", 13221, true});
  } else if (product == kStructured) {
    pages.push_back({"ANN_SSExpressTab", 13218, true});
    pages.push_back({"ANN_SSContractTab", 13219, true});
    if (headOffice) pages.push_back({"ANN_SSHeadOffice", 13225, true});
  }
  // Empty for a product type outside 8 to 11.
  return pages;
}

// Copies the present values aside as the state before editing, so it has to run before the sheet
// can change them. A structured settlement does not have its annuity type copied.
void GANView::InitialiseSaveVariables() {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  doc->PokeInt(ansym::SourceOfFundsBeforeTheChange, doc->PeekInt(ansym::Source));
  doc->PokeInt(ansym::ProvinceBeforeTheChange, doc->PeekInt(ansym::Province));
  if (doc->PeekInt(allsym::ProductType) != kStructured)
    doc->PokeInt(ansym::AnnuityTypeBeforeTheChange, doc->PeekInt(ansym::AnnuityType));
}

int GANView::ExecExpressDialog() {
  GANDocument* doc = GetANDocument();
  if (!doc || !doc->GetAN()) return 0;
  doc->GetAN()->InitialiseStructuresForEdit(doc->PeekInt(allsym::ProductType));
  InitialiseSaveVariables();
  if (GANRuleSet* rules = GetRuleSet()) rules->EvaluateSystem();
  return 0;
}

int GANView::ExecAdvancedDialog() {
  GANDocument* doc = GetANDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return IDCANCEL;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  // The main window owns the sheet when the session knows it; the view itself is the fallback.
  TWindow* parent = info && info->m_pMainWindow ? info->m_pMainWindow : this;
  GANAdvancedProperty sheet(parent, "ANN_Property", doc, &m_Validator);
  // Fills in default preferences for an unknown producer before the edit structures are set up and
  // the rules evaluated.
  AgentNotFound();
  for (const PagePlan& p : PlanPages()) {
    // A structured settlement's first page is its single screen of lives, incomes and lump sums.
    GANProposalDialog* page = std::string(p.resource) == "ANN_SSExpressTab" ? new GSSExpressDialog(this)
                                                                           : new GANProposalDialog(this, p.resource);
    sheet.AddOwned(Message(p.title).c_str(), page, p.enabled);
  }
  // The caption names the product, as the new-proposal dialog does.
  const int product = doc->PeekInt(allsym::ProductType);
  const std::string caption = GProposalNewDialog::ProductName(product, session && session->GetLanguage() == 1);
  if (!caption.empty()) sheet.SetSheetCaption(caption);
  rec->InitialiseStructuresForEdit(product);
  InitialiseSaveVariables();
  if (GANRuleSet* rules = GetRuleSet()) rules->EvaluateSystem();
  // Clears m_pSheet on every way out, exceptions included, because the sheet lives on this stack
  // frame. The assignment in the initialiser both sets the member and yields it for the reference
  // to bind to. Declared after the sheet, the guard runs before the sheet is destroyed.
  struct Running {
    GANAdvancedProperty*& sheet;
    ~Running() { sheet = nullptr; }
  } running{m_pSheet = &sheet};
  const int result = ExecuteSheet(sheet);
  // The edited rows are packed back into the record only on OK.
  if (result == IDOK) {
    if (product == kStructured) rec->SaveStructuredSet();
    else rec->SaveNonStructuredSet();
  }
  return result;
}

// ---- the producer's preferences and the quotation's guarantee figures

void GANView::AgentNotFound() {
  GANDocument* doc = GetANDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (!doc || !session) return;
  const std::string number = std::to_string(doc->PeekLong(ansym::ProducerNumberProposal));
  // A result of 0 or more means the producer exists, and the document's preferences are left
  // alone.
  if (session->DoesAgentExist(number.c_str()) >= 0) return;
  // One double column holds both kinds of value, and the flag picks the poke: 0.03 is written as a
  // real, 65 as an integer. A fractional value needs the flag, or the cast would cut it to a whole
  // number.
  struct Default {
    int symbol;
    double value;
    bool real;
  };
  // The producer's annuity preferences when the producer is not known.
  static const Default defaults[] = {
      {allsym::PreferredSourceOfFunds, 1, false},
      {allsym::PreferredRegistrationProvince, 8, false},
      {allsym::PreferredCurrency, 1, false},
      {allsym::PreferredJointSetting, 0, false},
      {allsym::PreferredSolveFor, 2, false},
      {allsym::PreferredPremiumAmount, 100000.0, true},
      {allsym::PreferredAnnuityAmount, 1000.0, true},
      {allsym::PreferredPrescribedSetting, 0, false},
      {allsym::PreferredLumpSumsSetting, 0, false},
      {ansym::WriteTheTaxFile, 0, false},
      {allsym::PreferredLumpSumAmount, 25000.0, true},
      {allsym::PreferredAnnuityType, 1, false},
      {allsym::Preference12, 2, false},
      {allsym::PreferredTermYears, 0, false},
      {allsym::Preference14, 0, false},
      {allsym::PreferredPaymentFrequency, 1, false},
      {allsym::PreferredGuaranteeColumn1, 0, false},
      {allsym::PreferredGuaranteeColumn2, 0, false},
      {allsym::PreferredGuaranteeColumn3, 0, false},
      {allsym::PreferredGuaranteeColumn4, 0, false},
      {allsym::PreferredIntegrationType, 8, false},
      {allsym::PreferredIntegrationAge, 65, false},
      {allsym::Preference22, 65, false},
      {allsym::PreferredOtherIntegrationAmount, 1000.0, true},
      {allsym::Preference24, 0.0, true},
      {allsym::PreferredIncreaseType, 1, false},
      {allsym::PreferredIncreaseRate, 0.03, true},
      {allsym::PreferredIncreaseAmount, 25.0, true},
      {allsym::PreferredReductionType, 2, false},
      {allsym::PreferredReductionPercentage, 0.4, true},
      {allsym::Preference33, 0.0, true},
      {allsym::PreferredShowAllTaxationYears, 0, false},
      {allsym::PreferredPlan, 1, false},
  };
  for (const Default& d : defaults) {
    if (d.real) doc->PokeDouble(d.symbol, d.value);
    else doc->PokeInt(d.symbol, static_cast<int>(d.value));
  }
}

// Copies the engine's guarantee years and months into the proposal for incomes with an installment
// refund. A structured settlement does this for the incomes of its sets of lives, other products
// once for the proposal.
void GANView::SetGuarPerVarsForAQI() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return;
  if (doc->PeekInt(allsym::ProductType) != kStructured) {
    if (doc->PeekInt(ansym::InstallmentRefund) == 0) return;
    rec->InitialiseResults();
    DMemRecSet* results = rec->GetResults();
    // Rewinding stands before the first row, so the skip is needed to reach it.
    results->Rewind();
    results->Skip(1);
    doc->PokeInt(ansym::AQIGuarYears, static_cast<int>(VecLLGetValI(results->PeekVector(ansym::EngineGuarYears), 0)));
    doc->PokeInt(ansym::AQIGuarMonths, static_cast<int>(VecLLGetValI(results->PeekVector(ansym::EngineGuarMonths), 0)));
    rec->SaveNonStructuredSet();
    return;
  }
  DMemRecSet* lives = rec->GetLives();
  DMemRecSet* results = rec->GetResults();
  // A scratch set in the layout of an income row. It is refilled from each set of lives and packed
  // back into it, so nothing changes in the lives until WriteSet.
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  // The loop moves the current row of the lives, which others share; the position is restored at
  // the end. A negative index means there was no current row.
  const long keep = lives->GetIndex();
  lives->Rewind();
  results->Rewind();
  for (int j = 0; lives->Skip(1); ++j) {
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    incomes.Rewind();
    for (long k = 0; incomes.Skip(1); ++k) {
      // Result rows run on across all sets of lives, one per income, so this skip must come before
      // the continue or later incomes would read the wrong row. If set 0 has two incomes, the
      // first income of set 1 reads the third row, in the vector at EngineGuarYears + 1, element
      // 0: k starts again with each set.
      results->Skip(1);
      // The result vectors cover five sets of lives; a sixth set's incomes are left as they are.
      if (incomes.PeekInt(ansym::InstallmentRefund) == 0 || j >= GANRec::kMaxLives) continue;
      const HVector years = results->Valid() ? results->PeekVector(ansym::EngineGuarYears + j) : nullptr;
      const HVector months = results->Valid() ? results->PeekVector(ansym::EngineGuarMonths + j) : nullptr;
      // A missing result row or vector gives 0 rather than leaving an older figure standing.
      incomes.PokeInt(ansym::AQIGuarYears, years ? static_cast<int>(VecLLGetValI(years, k)) : 0);
      incomes.PokeInt(ansym::AQIGuarMonths, months ? static_cast<int>(VecLLGetValI(months, k)) : 0);
      incomes.Flush();
    }
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    lives->Flush();
  }
  // The last level of packing: incomes went into their lives above, and the lives now go into the
  // record. Without it the record would keep the old rows.
  GANRec::WriteSet(*rec, ansym::LivesRows, *lives);
  if (keep >= 0) lives->Goto(keep);
}

// ---- saving and closing

bool GANView::MayDocumentBeChanged() {
  GANDocument* doc = GetANDocument();
  return doc && doc->PeekInt(ansym::ReadOnlyProposal) == 0;
}

// A quotation gets its own question here; any other proposal goes to the base. IDCANCEL keeps the
// window open.
int GANView::ExecCanClose() {
  GANDocument* doc = GetANDocument();
  if (!doc || doc->PeekInt(ansym::ProposalCameCentralDatabase) != 1) return IView::ExecCanClose();
  // A quotation only viewed cannot have changed: it closes without a question and nothing is sent.
  if (doc->PeekInt(ansym::ReadOnlyProposal) != 0) return IDNO;
  // The plain text is the fallback; with rule functions it is replaced by the text that names the
  // quotation's reference.
  std::string question = Message(txtQuotationModified);
  GANRuleSet* rules = GetRuleSet();
  if (rules && rules->HasRuleFcts())
    question = rules->GetRuleFcts().Format(txtQuotationModified, {doc->PeekString(ansym::BackOfficeQuotationReference)});
  const int answer = MessageBox(question.c_str(), Message(txtQuestion).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return IDCANCEL;
  // A quotation that could not be saved keeps its window.
  if (answer == IDYES && !SaveQuotation()) return IDCANCEL;
  // Reached by No and by a Yes that was saved. IDNO fits both, as SaveQuotation has already done
  // the saving.
  return IDNO;
}


// The same types for which PlanPages has pages: 8 to 10 and the structured settlement, 11.
bool ANIsProductType(int productType) { return productType >= 8 && productType <= 11; }

// The view is allocated here and passes to the caller; a null document gives no view.
GANView* ANMakeView(GANDocument* document, int viewNumber) {
  return document ? new GANView(document, viewNumber) : nullptr;
}
