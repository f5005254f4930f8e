// The retirement-income-fund view: hit areas and the radio group of the choice page, page jumps, report
// sections, the report list, the sheet, the producer change and the rate check.
#include "GRFView.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <exception>

#include "ClipBuffer.h"
#include "DRecSet.h"
#include "DKERNEL.h"
#include "DRec.h"
#include "DRectReport.h"
#include "DReportWindow.h"
#include "DSymTable.h"
#include "GRFRuleSet.h"
#include "RFDOCUM.h"
#include "ReportCache.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GRates.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GTool.h"

namespace {

enum { kCalculate = 304, kEditAgent = 3502, kOpenAgentEnable = 3544, kExpressForm = 2, kComprehensiveForm = 3 };
// The text module's titles of the sheet's pages.
enum : int { txtClientTab = 19000, txtIncomeTab = 19001, txtFundsTab = 19002, txtProposalTab = 19003 };
// The line's reports (the catalogue's 187 to 192) print the line's ziruruvition templates: the summary (187,
// offered for every product) rep112, the others rep111.
constexpr long kFirstReport = 187, kLastReport = 192, kSummary = 187;

DRecSet* Proposals(GRFDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session ? session->GetProposals() : nullptr;
}

// Whether the name is one of the two spellings (as written, or wholly in capitals) of "repNNN.rpt" or
// "repNNN.frc"; compared in place.
bool IsTemplate(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + 4 || name.compare(0, base.size(), base) != 0) {
    // Only the capitals' spelling is left.
    if (name.size() != base.size() + 4) return false;
    for (size_t i = 0; i < base.size(); ++i)
      if (name[i] != std::toupper(static_cast<unsigned char>(base[i]))) return false;
    const std::string_view ext = name.substr(base.size());
    return ext == ".RPT" || ext == ".FRC";
  }
  const std::string_view ext = name.substr(base.size());
  return ext == ".rpt" || ext == ".frc";
}

}  // namespace

DEFINE_RESPONSE_TABLE1(GRFView, GView)
  EV_COMMAND_ENABLE(kOpenAgentEnable, CMOpenAgentEnable),
  EV_COMMAND(kCalculate, CMCalculate),
  EV_COMMAND(kEditAgent, CMEditAgent),
END_RESPONSE_TABLE;

GRFView::GRFView(GRFDocument* document, int viewNumber)
    // The owner's names give the caption (the dictionary has no caption fields of its own).
    : GView(document, Proposals(document), rfsym::ProposalMode, 0, rfsym::OwnersLastName, 0, rfsym::OwnersLastName,
            rfsym::OwnersFirstName, rfsym::OwnersFirstName, viewNumber),
      m_pRFDocument(document),
      m_Validator(this),
      m_buttons({}),
      m_sections({}) {
  for (int button : SectionButtons()) m_buttons.Add(button);
  for (int id = rfsym::ReportSection20062; id <= rfsym::ReportSection20077; ++id) m_sections.Add(id);
  for (int id : {rfsym::ReportSection20080, rfsym::ReportSection20078, rfsym::ReportSection20079}) m_sections.Add(id);
}

GRFView::~GRFView() = default;

GRFDocument* GRFView::GetRFDocument() { return m_pDocument == m_pRFDocument ? m_pRFDocument : dynamic_cast<GRFDocument*>(m_pDocument); }

GRuleSet* GRFView::GetRuleSet() { return m_Validator.GetRuleSet(); }

const std::vector<int>& GRFView::SectionButtons() {
  static const std::vector<int> buttons = {rfsym::AllSections,     rfsym::SectionButton20128, rfsym::SectionButton20129,
                                           rfsym::SectionButton20130, rfsym::SectionButton20131, rfsym::SectionButton20133,
                                           rfsym::SectionButton20134, rfsym::SectionButton20135, rfsym::SectionButton20136,
                                           rfsym::SectionButton20137, rfsym::SectionButton20138};
  return buttons;
}

// ---- hit areas

bool GRFView::CanHitItem(int id) {
  if (id >= rfsym::AllSections && id <= rfsym::SectionButton20138) return true;
  if (id == rfsym::ClientDesignedWithdrawalShare || id == allsym::FirstName || id == allsym::LastName) {
    GRFDocument* doc = GetRFDocument();
    return doc && doc->PeekInt(rfsym::ProposalLocked) == 0;
  }
  return false;
}

bool GRFView::CanHit(DHitContext& context) {
  // Only a click on this view's own report counts.
  if (context.GetReportWindow() != GetReportWindow()) return false;
  DSym* sym = context.GetSymbol();
  return sym && CanHitItem(sym->GetId());
}

void GRFView::ChooseSection(int id) {
  GRFDocument* doc = GetRFDocument();
  if (!doc) return;
  m_buttons.From(doc);
  for (size_t i = 0; i < m_buttons.Size(); ++i) m_buttons.Poke(i, m_buttons.IdAt(i) == id ? 1 : 0);
}

void GRFView::Hit(DHitContext& context) {
  if (CanHit(context)) HitItem(context.GetSymbol()->GetId(), context);
}

void GRFView::HitItem(int id, DHitContext& context) {
  if (!CanHitItem(id)) return;
  if (id == allsym::FirstName || id == allsym::LastName) {
    // The producer dialog opens once the click has been handled.
    if (HWindow) PostMessage(WM_COMMAND, kEditAgent, 0);
    return;
  }
  const std::vector<int>& buttons = SectionButtons();
  if (std::find(buttons.begin(), buttons.end(), id) == buttons.end()) {
    if (context.Valid()) IView::Hit(context);
    return;
  }
  ChooseSection(id);
  for (int button : buttons) {
    // Fresh copies each time: the hit context takes a writable name.
    char checked[] = "chkbtn.bmp", plain[] = "yellbtn.bmp";
    context.UpdateHit(button == id ? checked : plain, button);
  }
}

// ---- page jumps and sections

// The first and last page of each section as the template built them: it publishes its page plan in the
// variables fromID and toID, named by the section's button; 0 where the template names none.
int GRFView::PlannedPage(std::string_view report, const char* which, int button) {
  DReportWindow* window = GetReportWindow();
  DRectReport* built = window ? window->GetReport() : nullptr;
  DMacroKernel* kernel = built ? built->GetKernel() : nullptr;
  DRec* variables = kernel ? kernel->GetVariables() : nullptr;
  if (!variables || !variables->GetSymTable()) return 0;
  // Only the template the window shows publishes a plan for that template's name.
  std::string_view shown = kernel->GetProfile();
  if (const size_t slash = shown.find_last_of("/\\"); slash != std::string_view::npos) shown.remove_prefix(slash + 1);
  if (shown.size() != report.size() ||
      !std::equal(shown.begin(), shown.end(), report.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
      }))
    return 0;
  const std::string name = which + std::to_string(button);
  DSym* sym = variables->GetSymTable()->Lookup(name.c_str());
  return sym ? static_cast<int>(variables->PeekDouble(sym)) : 0;
}

int GRFView::NextPage(std::string_view report, int page) {
  GRFDocument* doc = GetRFDocument();
  if (!doc) return 0;
  m_buttons.From(doc);
  // The buttons by id, in their order (the jumps name them by id).
  auto set = [this](int id) {
    const std::vector<int>& buttons = SectionButtons();
    const size_t i = static_cast<size_t>(std::find(buttons.begin(), buttons.end(), id) - buttons.begin());
    return m_buttons.Peek(i) != 0;
  };
  auto back = [&](int next) { return set(rfsym::AllSections) ? next : 2; };
  // The template built publishes each section's first and last page (the last section, the acknowledgement,
  // ends the report); page 2 jumps to the chosen section, a section's last page back to page 2.
  auto planned = [&](std::initializer_list<int> sections, int& next) {
    std::vector<std::pair<int, int>> plan;
    for (int button : sections) {
      const int from = PlannedPage(report, "from", button), to = PlannedPage(report, "to", button);
      if (from <= 2 || to < from) return false;
      plan.emplace_back(from, to);
    }
    next = 0;
    if (page == 2) {
      next = 2;
      if (set(rfsym::AllSections)) {
        next = 3;
      } else {
        size_t i = 0;
        for (int button : sections) {
          if (set(button)) {
            next = plan[i].first;
            break;
          }
          ++i;
        }
      }
    }
    for (size_t i = 0; i + 1 < plan.size(); ++i)
      if (page == plan[i].second) next = back(page + 1);
    return true;
  };
  // Without a published plan, the templates' fixed pages.
  struct Jump {
    int button, page;
  };
  auto choice = [&](std::initializer_list<Jump> jumps) {
    for (const Jump& j : jumps)
      if (set(j.button)) return j.page;
    return 2;
  };
  int next = 0;
  if (IsTemplate(report, "rep111")) {
    if (planned({rfsym::SectionButton20128, rfsym::SectionButton20129, rfsym::SectionButton20130,
                 rfsym::SectionButton20131, rfsym::SectionButton20133},
                next))
      return next;
    switch (page) {
      case 2:
        return choice({{rfsym::AllSections, 3}, {rfsym::SectionButton20128, 24}, {rfsym::SectionButton20129, 28},
                       {rfsym::SectionButton20130, 30}, {rfsym::SectionButton20131, 39}, {rfsym::SectionButton20133, 48}});
      case 27: return back(28);
      case 29: return back(30);
      case 36: return back(37);
      case 44: return back(45);
      case 47: return back(48);
      default: return 0;
    }
  }
  if (IsTemplate(report, "rep112")) {
    if (planned({rfsym::SectionButton20134, rfsym::SectionButton20135, rfsym::SectionButton20136,
                 rfsym::SectionButton20137, rfsym::SectionButton20138},
                next))
      return next;
    switch (page) {
      case 2:
        return choice({{rfsym::AllSections, 3}, {rfsym::SectionButton20134, 7}, {rfsym::SectionButton20135, 12},
                       {rfsym::SectionButton20136, 22}, {rfsym::SectionButton20137, 29}, {rfsym::SectionButton20138, 34}});
      case 9: return back(10);
      case 13: return back(14);
      case 28: return back(29);
      case 33: return back(34);
      default: return 0;
    }
  }
  return 0;
}

int GRFView::WhatIsNextPage(const char* report, int page) {
  if (!report) return 0;
  // The template as the report names it, without its folder.
  const char* base = std::strrchr(report, '\\');
  if (!base) base = std::strrchr(report, '/');
  return NextPage(base ? base + 1 : report, page);
}

void GRFView::SetReportSections(int report, long) {
  GRFDocument* doc = GetRFDocument();
  if (!doc) return;
  m_sections.From(doc);
  for (size_t i = 0; i < m_sections.Size(); ++i) m_sections.Poke(i, 0);
  int chosen = 0;
  switch (report) {
    case 187: chosen = rfsym::ReportSection20062; break;
    case 188: chosen = rfsym::ReportSection20065; break;
    case 190: chosen = rfsym::ReportSection20063; break;
    case 191: chosen = rfsym::ReportSection20077; break;
    case 192: chosen = rfsym::ReportSection20080; break;
    default: break;
  }
  for (size_t i = 0; chosen && i < m_sections.Size(); ++i)
    if (m_sections.IdAt(i) == chosen) m_sections.Poke(i, 1);
}

std::string GRFView::LanguageTemplate(long report) const {
  if (report < kFirstReport || report > kLastReport) return GView::LanguageTemplate(report);
  GSession* session = GetSession();
  const std::string name = report == kSummary ? "REP112" : "REP111";
  if (session && session->GetLanguage()) {
    const std::string french = name + ".FRC";
    CReportCache* cache = CReportCache::GetInstance();
    if (cache && cache->GetReport(french)) return french;
  }
  return name + ".RPT";
}

void GRFView::CreateDocList() {
  GRFDocument* doc = GetRFDocument();
  m_docList.clear();
  if (!doc) {
    m_iLastDoc = -1;
  } else {
    for (long id : GTool::ReadIdList(*doc, allsym::ChosenReports))
      if (id > 0 && doc->IsReportAvailable(static_cast<int>(id))) m_docList.push_back(id);
    m_iLastDoc = static_cast<int>(m_docList.size()) - 1;
  }
  if (m_iCurrentDoc > m_iLastDoc) m_iCurrentDoc = m_iLastDoc;
  if (m_iCurrentDoc < 0) m_iCurrentDoc = 0;
}

void GRFView::DetermineChosenColumns() { GView::DetermineChosenColumns(); }

bool GRFView::MayDocumentBeChanged() {
  GRFDocument* doc = GetRFDocument();
  return doc && doc->PeekInt(rfsym::ProposalLocked) == 0;
}

void GRFView::CMCalculate() {
  IPropView::CMCalculate();
  if (!m_bOpening && !m_bBuilding && !m_bCalculated) CMEdit();
}

void GRFView::BuildReport(bool initAnnotations) {
  GView::BuildReport(initAnnotations);
  if (DReportWindow* window = GetReportWindow()) {
    window->SetUseHistory(true);
    window->SetProfile(LanguageTemplate(GetCurrentReport()).c_str());
  }
}

void GRFView::CMCalculateForce() {
  std::string failure;
  try {
    IPropView::CMCalculateForce();
    return;
  } catch (const char* text) {
    failure = text ? text : "";
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
  }
  m_bCalculated = false;
  const std::string text = "The proposal could not be calculated." + (failure.empty() ? std::string() : " (" + failure + ")");
  MessageBox(text.c_str(), "SH0016 Message", MB_OK | MB_ICONSTOP);
}

// ---- producer

void GRFView::CMEditAgent() {
  GRFDocument* doc = GetRFDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (!session) return;
  GAgentOpenDialog dialog(this, "AgentHit", session);
  if (dialog.Execute() != IDOK) return;
  GControlDocument* control = session->GetSessionInfo() ? session->GetSessionInfo()->m_pControlDocument : nullptr;
  if (!control) return;
  doc->PokeLong(rfsym::ProducerOfTheProposal, control->PeekLong(allsym::ChosenProducer));
  if (GRFRec* rec = doc->GetRF()) {
    rec->LoadAgent();
    rec->UpdatePropAgent();
  }
  doc->UpdateReferenceNumber();
  doc->ClearExternalRefNo();
  EditOK();
}

// ---- rates

void GRFView::GetRates() {
  GRFDocument* doc = GetRFDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  GControlDocument* control = session && session->GetSessionInfo() ? session->GetSessionInfo()->m_pControlDocument : nullptr;
  if (!doc || !control || doc->PeekInt(rfsym::ProposalLocked) != 0) return;
  control->GoTopOfRateFile();
  if (control->IsRateNewer()) {
    control->LoadGlobalRates(0, session);
    control->DisplayRateUpdateMsg(doc->PeekJulian(rfsym::DateOfTheProposalsRates));
  }
  if (doc->IsCommonRateNewer()) {
    doc->UpdateDateRates();
    UpdateRates();
    control->DisplayPorposalRateUpdateMsg(doc->PeekJulian(rfsym::DateOfTheProposalsRates));
  }
  if (!doc->IsRateValid()) {
    doc->PokeInt(allsym::AnnuityRatesValid, 0);
    if (!session->IsHeadOffice()) control->DisplayRateExpiredMsg();
    return;
  }
  // The rate files of the day, checked when the control document loaded them; the line's flag silences it.
  if (control->PeekInt(allsym::RateFilesValid) == 0 && control->PeekInt(allsym::IncomeFundRateFilesValid) == 0)
    control->DisplayErfFilesExpiredMsg();
}

void GRFView::UpdateRates() {
  GRFDocument* doc = GetRFDocument();
  GRFRec* rec = doc ? doc->GetRF() : nullptr;
  if (!rec) return;
  doc->GetCanSimRate();
  if (InExpressForm()) {
    doc->InitializeRates(nullptr, nullptr);
    return;
  }
  DRecSet* funds = rec->GetFunds();
  for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1)) {
    doc->InitializeRates(nullptr, funds);
    funds->Flush();
  }
}

// ---- the sheet

// A tab's text: the document's static text, else the text module's title of the page (whose ids name the
// pages in another order than the tab symbols: 19001 is the income page's title, 19003 the proposal page's).
std::string GRFView::TabText(int symbol, int text, const char* fallback) {
  GRFDocument* doc = GetRFDocument();
  std::string shown = doc ? doc->PeekString(symbol) : std::string();
  if (shown.empty() && doc) shown = GRuleFcts(doc).GetMessageText(text);
  return shown.empty() ? fallback : shown;
}

std::string GRFView::SheetCaption() const {
  GSession* session = GetSession();
  return session && session->GetLanguage() == 1 ? "R\xE9gimes de revenu de retraite" : "Retirement Income Plans";
}

int GRFView::ExecAdvancedDialog() { return RunSheet(false); }

int GRFView::ExecExpressDialog() { return RunSheet(true); }

// The comprehensive sheet's four pages, or the express page alone; OK keeps the lists (an express fund becomes
// the proposal's one fund), Cancel leaves them as they were.
int GRFView::RunSheet(bool express) {
  GRFDocument* doc = GetRFDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  GRFRec* rec = doc ? doc->GetRF() : nullptr;
  if (!rec) return IDCANCEL;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  TWindow* parent = info && info->m_pMainWindow ? info->m_pMainWindow : this;
  GRFAdvancedProperty sheet(parent, "RRIF_Property", doc, &m_Validator);
  sheet.SetSheetCaption(SheetCaption());
  rec->InitializeProposalRec();
  GetRates();
  struct Running {
    GRFAdvancedProperty*& sheet;
    bool& express;
    ~Running() {
      sheet = nullptr;
      express = false;
    }
  } running{m_pSheet = &sheet, m_bExpressForm = express};
  if (express) {
    sheet.AddOwned(session && session->GetLanguage() == 1 ? "Proposition &express" : "&Express Proposal",
                   new GRFExpressProposalDialog(this));
  } else {
    sheet.AddOwned(TabText(rfsym::ClientTab, txtClientTab, "&Client Information").c_str(),
                   new GRFProposalDialog(this, "RRIF_ClientInformation"));
    sheet.AddOwned(TabText(rfsym::ProposalTab, txtProposalTab, "&Proposal").c_str(),
                   new GRFProposalDialog(this, "RRIF_Proposal"));
    sheet.AddOwned(TabText(rfsym::FundsTab, txtFundsTab, "&Premium and Funds").c_str(), new GRFFundsDialog(this));
    sheet.AddOwned(TabText(rfsym::IncomeDetailsTab, txtIncomeTab, "&Income Details").c_str(),
                   new GRFIncomeDetailsDialog(this));
  }
  if (GRuleSet* rules = GetRuleSet()) rules->EvaluateSystem();
  const int result = ExecuteSheet(sheet);
  if (result == IDOK) {
    if (express) rec->BuildExpressFundsRecSet();
    rec->SaveProposalRec();
  }
  return result;
}

void GRFView::CMEdit() {
  GRFDocument* doc = GetRFDocument();
  // The line has the express page (2) and the comprehensive sheet (3); another form is edited, and kept, as a
  // comprehensive one.
  const int mode = doc ? doc->PeekInt(rfsym::ProposalMode) : kComprehensiveForm;
  if (doc && mode != kExpressForm && mode != kComprehensiveForm) doc->PokeInt(rfsym::ProposalMode, kComprehensiveForm);
  IPropView::CMEdit();
}

GRFView* RFMakeView(GRFDocument* document, int viewNumber) {
  return document ? new GRFView(document, viewNumber) : nullptr;
}
