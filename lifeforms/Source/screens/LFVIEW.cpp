// The life view: construction, the hit areas and the commands they post, the report sections, the chosen
// columns, the higher-amount dialogs, the express dialog and the comprehensive sheet, the save command.
#include "GLFCoverage.h"
#include "GLFIndivDialog.h"
#include "GLFView.h"

#include <array>
#include <cstring>
#include <vector>

#include "DDataManager.h"

#include "DLocale.h"
#include "DReportWindow.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "LFDOCUM.h"
#include "ReportCache.h"
#include "allsym.h"
#include "lfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

namespace {

enum { kSaveAs = 24334 };
// Texts of the user-interface module: the product names, the express suffix, the tab titles, "Creation Date".
enum : int {
  txtCreation = allsym::LifeProductName6020, txtTermSeries = allsym::TermSeriesName,
  txtRetail = allsym::RetailConversionName, txtGuardona = allsym::GuardonaName, txtLevel65 = allsym::Level65Name,
  txtWholeLife = allsym::WholeLifeName, txtExpress = 52530, txtParticipantTab = 17087, txtCoverageTab = 17088,
  txtHeadOfficeTab = 18614, txtReportsTab = 50800
};

// The constructor calls this while building its base class, before the view's own members exist,
// so it works from the document argument alone and gives null when the document or its session is
// missing.
DRecSet* Proposals(GLFDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session ? session->GetProposals() : nullptr;
}

// The section flags each report sets, after the reset of every flag.
struct Write {
  int flag, value;
};
// An initializer_list only refers to its elements. They last here because the lists are
// initialized in place inside a table of static lifetime; a list assigned later from a temporary
// would dangle.
struct ReportWrites {
  std::initializer_list<int> reports;
  std::initializer_list<Write> writes;
};

using namespace lfsym;

// Each report id belongs in one row only, since a later row would replace the earlier one in the
// lookup. The rows with four writes switch within a group: the reset leaves ReportSection18423 at
// 1, so report 120 has to turn it off as well as turn ReportSection18424 on.
const ReportWrites kReports[] = {
    {{96, 122, 145, 252, 311, 335}, {{ReportSection18402, 1}}},
    {{98, 124, 147, 254, 313}, {{ReportSection18403, 1}}},
    {{99, 125, 148, 255, 314, 337}, {{ReportSection18404, 1}}},
    {{100, 126, 149, 256}, {{ReportSection18405, 1}}},
    {{101, 127}, {{ReportSection18406, 1}}},
    {{102, 128}, {{ReportSection18407, 1}}},
    {{103}, {{ReportSection18408, 1}}},
    {{104, 129}, {{ReportSection18409, 1}}},
    {{105}, {{ReportSection18410, 1}}},
    {{106, 130}, {{ReportSection18411, 1}}},
    {{107, 131, 154, 261, 315, 338}, {{ReportSection18412, 1}}},
    {{108, 132, 155, 262, 316, 339}, {{ReportSection18729, 1}}},
    {{109, 133, 156, 263, 317, 340}, {{ReportSection18730, 1}}},
    {{110, 134, 157, 264, 318, 341}, {{ReportSection18413, 1}}},
    {{111, 135, 159, 265, 319, 323, 342}, {{ReportSection18414, 1}}},
    {{112}, {{ReportSection18415, 1}}},
    {{113, 136, 160, 266, 320, 343}, {{ReportSection18416, 1}}},
    {{114, 137, 267}, {{ReportSection18417, 1}}},
    {{115, 138, 161, 268}, {{ReportSection18418, 1}}},
    {{120, 143, 166},
     {{ReportSection18424, 1}, {ReportSection18423, 0}, {ReportSection18426, 0}, {ReportSection18425, 0}}},
    {{121, 144, 167},
     {{ReportSection18424, 0}, {ReportSection18423, 1}, {ReportSection18426, 0}, {ReportSection18425, 0}}},
    {{237, 239, 241},
     {{ReportSection18424, 0}, {ReportSection18423, 0}, {ReportSection18426, 1}, {ReportSection18425, 0}}},
    {{238, 240, 242},
     {{ReportSection18424, 0}, {ReportSection18423, 0}, {ReportSection18426, 0}, {ReportSection18425, 1}}},
    {{158}, {{ReportSection18787, 1}}},
    {{321, 324, 344, 347}, {{ReportSection18434, 1}}},
    {{322}, {{ReportSection18435, 1}}},
    {{325, 326, 345, 346}, {{ReportSection18436, 1}}},
    {{348, 349, 350, 351, 352}, {{ReportSection18438, 1}}},
};
// These bounds size the lookup array and are subtracted from ids without a check while it is
// built, so they must be widened before a report below 96 or above 352 is added to kReports.
constexpr long kFirstReport = 96, kLastReport = 352;

// The reset of every section flag, in order.
const Write kReset[] = {
    {ReportSection18729, 0}, {ReportSection18730, 0}, {ReportSection18597, 0}, {ReportSection18598, 0},
    {ReportSection18402, 0}, {ReportSection18403, 0}, {ReportSection18404, 0}, {ReportSection18405, 0},
    {ReportSection18406, 0}, {ReportSection18407, 0}, {ReportSection18408, 0}, {ReportSection18409, 0},
    {ReportSection18410, 0}, {ReportSection18411, 0}, {ReportSection18412, 0}, {ReportSection18413, 0},
    {ReportSection18414, 0}, {ReportSection18415, 0}, {ReportSection18416, 0}, {ReportSection18434, 0},
    {ReportSection18435, 0}, {ReportSection18417, 0}, {ReportSection18418, 0}, {ReportSection18419, 1},
    {ReportSection18420, 0}, {ReportSection18421, 0}, {ReportSection18422, 0}, {ReportSection18423, 1},
    {ReportSection18424, 0}, {ReportSection18425, 0}, {ReportSection18426, 0}, {ReportSection18787, 0},
    {ReportSection18436, 0}, {ReportSection18438, 0},
};

// The writes of each report id from 96 to 352 as indices into kReset, made once: SetReportSections is a lookup.
struct IndexedWrite {
  // An index into kReset, which therefore may not grow beyond 256 entries.
  unsigned char field;
  signed char value;
};
struct SectionTable {
  // Slot 0 stands for report 96. The signed char limits kReports to 128 rows, with -1 kept free as
  // the marker.
  std::array<signed char, kLastReport - kFirstReport + 1> row{};  // index into writes, -1 for none
  std::vector<std::vector<IndexedWrite>> writes;
};
// Built on the first call and constant afterwards; the language makes the initialization of a
// local static run once even with several threads.
const SectionTable& Sections() {
  static const SectionTable table = [] {
    SectionTable t;
    // Without this fill the slots would hold 0, and a report in no row, such as 97, would take the
    // writes of the first row.
    t.row.fill(-1);
    for (size_t i = 0; i < std::size(kReports); ++i) {
      std::vector<IndexedWrite> row;
      // Turns each flag into its position in kReset. Report 98 lands in slot 2, which names row 1,
      // whose ReportSection18403 becomes field 5 with value 1. A flag absent from kReset matches
      // nothing and is dropped silently, so a new section has to be added there too.
      for (const Write& w : kReports[i].writes)
        for (size_t f = 0; f < std::size(kReset); ++f)
          if (kReset[f].flag == w.flag) row.push_back({static_cast<unsigned char>(f), static_cast<signed char>(w.value)});
      t.writes.push_back(std::move(row));
      for (int report : kReports[i].reports) t.row[static_cast<size_t>(report - kFirstReport)] = static_cast<signed char>(i);
    }
    return t;
  }();
  return table;
}

// The hit items and the command each posts.
struct HitArea {
  int item, command;
  bool byPlan;  // live only for the plans that take a higher amount
};
const HitArea kHits[] = {
    {ReportItem18159, GLFView::kCommand3575, false}, {allsym::FirstName, GLFView::kEditAgent, false},
    {allsym::LastName, GLFView::kEditAgent, false},  {allsym::MiddleName, GLFView::kEditAgent, false},
    {EngineValue17122, GLFView::kEditAgent, false},  {BasicSumInsuredCalculated, GLFView::kEditBSI, true},
    {PremiumCalculated, GLFView::kEditPrem, true},
};

// Null means that the item does not react to clicks; both CanHitItem and HitCommand rely on that.
const HitArea* FindHit(int id) {
  for (const HitArea& h : kHits)
    if (h.item == id) return &h;
  return nullptr;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(GLFView, GView)
  EV_COMMAND(GLFView::kEditPrem, CMEditLFPrem),
  EV_COMMAND(GLFView::kEditBSI, CMEditLFBSI),
END_RESPONSE_TABLE;

GLFView::GLFView(GLFDocument* document, int viewNumber, bool newProposal, int firstTab)
    : GView(document, Proposals(document), ProposalField17100, CoverageKind, ClientsLastName_16006, 0, ProposalField17099,
            ClientsFirstName, ProposalField17098, viewNumber),
      m_pLFDocument(document),
      m_Validator(this),
      m_bNewProposal(newProposal),
      m_iFirstTab(firstTab) {}

GLFView::~GLFView() = default;

// The pointer comparison spares the cast in the usual case. If the base class holds another
// document, the cast gives null unless it is a GLFDocument, which is why callers test the result.
GLFDocument* GLFView::GetLFDocument() {
  return m_pDocument == m_pLFDocument ? m_pLFDocument : dynamic_cast<GLFDocument*>(m_pDocument);
}

std::string GLFView::Message(int id, const char* fallback) {
  std::string text = m_Validator.MessageText(id);
  return text.empty() ? fallback : text;
}

// A nonzero value in the document wins; a 0 there counts as not set and lets the control document
// decide, so the document cannot switch off what the control document switches on.
int GLFView::ControlInt(int id) {
  GLFDocument* doc = GetLFDocument();
  if (doc && doc->PeekInt(id) != 0) return doc->PeekInt(id);
  GControlDocument* control = GetControlDocument();
  return control ? control->PeekInt(id) : 0;
}

std::string GLFView::LanguageTemplate(long report) const {
  const std::string name = "REP" + std::to_string(report);
  GSession* session = GetSession();
  CReportCache* cache = CReportCache::GetInstance();
  // The .FRC name is used only when the session's language is nonzero and the cache has that
  // report: report 96 then gives REP96.FRC, and in every other case REP96.RPT.
  if (session && session->GetLanguage() && cache && cache->GetReport(name + ".FRC")) return name + ".FRC";
  return name + ".RPT";
}

// ---- hit areas

bool GLFView::CanHitItem(int id) {
  GLFDocument* doc = GetLFDocument();
  if (!doc) return false;
  // The Quorvex integration edits the proposal in its own program: nothing on the report reacts.
  if (ControlInt(allsym::PartnerModeQuorvex) != 0) return false;
  const HitArea* hit = FindHit(id);
  if (!hit) return false;
  if (!hit->byPlan) return true;
  const int type = doc->PeekInt(PlanOption), plan = doc->PeekInt(Plan);
  // For example, type 107 with plan 103 reacts, while type 108 with plan 103 does not.
  return (type == 108 && plan == 104) || (type == 107 && (plan == 104 || plan == 103));
}

int GLFView::HitCommand(int id) {
  const HitArea* hit = FindHit(id);
  return hit ? hit->command : 0;
}

bool GLFView::CanHit(DHitContext& context) {
  DSym* sym = context.GetSymbol();
  return sym && CanHitItem(sym->GetId());
}

void GLFView::Hit(DHitContext& context) {
  if (!CanHit(context)) return;
  // CanHit has already proved that the symbol is not null, so it can be used here without another
  // test.
  HitItem(context.GetSymbol()->GetId());
}

// The command is posted: it runs once the click has been handled.
void GLFView::HitItem(int id) {
  if (!CanHitItem(id)) return;
  if (HWindow) PostMessage(WM_COMMAND, static_cast<WPARAM>(HitCommand(id)), 0);
}

// ---- report sections and columns

// The flags are bound once (found again when the document's layout changes) and written in place.
void GLFView::SetReportSections(int report, long) {
  GLFDocument* doc = GetLFDocument();
  if (!doc) return;
  // The fields are added in the order of kReset, and both loops below address them by that
  // position; a different order would write values into the wrong flags.
  if (!m_pSections) {
    m_pSections = std::make_unique<DIntFields>(std::initializer_list<int>{});
    for (const Write& w : kReset) m_pSections->Add(w.flag);
  }
  DIntFields& flags = *m_pSections;
  flags.From(&doc->GetCalculationRecord());
  // The reset comes before the range test, so a report outside 96 to 352, or one without a row,
  // still leaves the default flags and none from the previous report.
  for (size_t i = 0; i < std::size(kReset); ++i) flags.Poke(i, kReset[i].value);
  if (report < kFirstReport || report > kLastReport) return;
  const SectionTable& table = Sections();
  const int row = table.row[static_cast<size_t>(report - kFirstReport)];
  if (row < 0) return;
  for (const IndexedWrite& w : table.writes[static_cast<size_t>(row)]) flags.Poke(w.field, w.value);
}

// A proposal whose saved column set is gone has no chosen columns (the shared rule keeps the old ones then).
void GLFView::DetermineChosenColumns() {
  GLFDocument* doc = GetLFDocument();
  if (doc && doc->GetProposalRec() && doc->GetProposalRec()->GetColumns()) doc->GetProposalRec()->GetColumns()->Zap();
  GView::DetermineChosenColumns();
}

// ---- the higher-amount dialogs

void GLFView::EditHigherAmount(int kind, const char* templateName) {
  GLFDocument* doc = GetLFDocument();
  if (!doc) return;
  const int before = doc->PeekInt(SumInsuredAsked);
  // Stored before the dialog is built so that the document already carries the requested kind
  // while it runs; the old value is kept for the cancel branch.
  doc->PokeInt(SumInsuredAsked, kind);
  int result = IDCANCEL;
  {
    GLFProposalDialog dialog(this, templateName);
    result = ExecuteDialog(dialog);
  }
  if (result == IDOK) {
    doc->PokeInt(PremiumRequest, 0);
    EditOK();
  } else {
    // Anything but OK restores the earlier kind, while PremiumAsked is set to 0 and not to its
    // former value.
    doc->PokeInt(SumInsuredAsked, before);
    doc->PokeDouble(PremiumAsked, 0.0);
  }
}

void GLFView::CMEditLFPrem() { EditHigherAmount(2, "Hit_LF_Prem"); }
void GLFView::CMEditLFBSI() { EditHigherAmount(1, "Hit_LF_BSI"); }

void GLFView::CMFileSave() {
  // SendMessage returns only after the save-as command has been handled, unlike the posted command
  // in HitItem.
  if (HWindow) SendMessage(WM_COMMAND, kSaveAs, 0);
}

// ---- captions, the express dialog and the sheet

std::string GLFView::ProductName(bool) {
  GLFDocument* doc = GetLFDocument();
  if (!doc) return {};
  switch (doc->PeekInt(ProductLine)) {
    case 6: return Message(txtRetail, "Retail Conversion (Up to $24,999)");
    case 7: return Message(txtTermSeries, "Term Series");
    case 14: return Message(txtLevel65, "Level 65 (Group Conversion)");
    case 16: return Message(txtGuardona, "Guardona Critical Illness");
    case 17: return Message(txtWholeLife, "Whole Life");
    default: return {};
  }
}

std::string GLFView::ExpressCaption() { return ProductName(true) + Message(txtExpress, " Express"); }

std::string GLFView::SheetCaption() {
  GLFDocument* doc = GetLFDocument();
  if (!doc) return {};
  // Stays null when the code set cannot be loaded or has no such code, and the caption then shows
  // the raw value.
  const DSym* kind = nullptr;
  if (DTypeCodeSet* kinds = LoadTypeCodeSet("LFPOLICYTYPES")) kind = kinds->Lookup(doc->PeekInt(CoverageKind));
  // The coverage kind by its text in the language, its code when it has none.
  const std::string kindText =
      kind ? std::string(kind->GetDescription(GetDLocale()->GetLanguage())) : doc->PeekString(CoverageKind);
  std::string caption = ProductName(false) + " " + kindText + " " +
                        Message(txtCreation, "Creation Date") + " [";
  caption += GetDLocale()->JulianToString(static_cast<LONG>(doc->PeekJulian(DateOfTheProposal)), nullptr) + "]";
  return caption;
}

// The dialog is a scoped object: it goes on every way out of its run.
int GLFView::ExecExpressDialog() {
  if (!GetLFDocument()) return IDCANCEL;
  // Cleared before the dialog runs, so the view no longer counts as new even if the dialog is
  // cancelled.
  m_bNewProposal = false;
  GLFExpressDialogEx dialog(this, "LF_QQ");
  dialog.SetCaption(ExpressCaption().c_str());
  return ExecuteDialog(dialog);
}

int GLFView::ExecAdvancedDialog() {
  GLFDocument* doc = GetLFDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (!doc || !session) return IDCANCEL;
  GSessionInfo* info = session->GetSessionInfo();
  TWindow* parent = info && info->m_pMainWindow ? info->m_pMainWindow : this;
  const bool integrated = ControlInt(allsym::PartnerModeQuorvex) != 0 || ControlInt(allsym::PartnerModeQGH) != 0;
  GLFAdvancedProperty sheet(parent, "LF_DLG_PROPERTY", doc, &m_Validator, m_iFirstTab);
  // Read before m_bNewProposal is cleared below. For a new proposal the coverage and head office
  // tabs start disabled, while the participant and reports tabs are enabled.
  const bool enabled = !m_bNewProposal;
  // Under either partner mode the participant tab is left out, which moves the others down by one:
  // m_iFirstTab of 0 then means the coverage tab.
  if (!integrated)
    sheet.AddOwned(Message(txtParticipantTab, "Policy && Participant").c_str(),
                   new GLFPartDialogEx(this, "LF_TAB_PARTICIPANT", m_bNewProposal), true);
  sheet.AddOwned(Message(txtCoverageTab, "&Coverage && Riders").c_str(), new GLFCoverageDialogEx(this, "LF_TAB_COVERAGE"),
                 enabled);
  if (session->IsHeadOffice())
    sheet.AddOwned(Message(txtHeadOfficeTab, "&Head Office").c_str(),
                   new GLFProposalDialog(this, "LF_TAB_HEADOFFICE"), enabled);
  sheet.AddOwned(Message(txtReportsTab, "Reports Selection").c_str(),
                 new GLFReportSelDialog(dynamic_cast<TFrameWindow*>(parent), this, "LF_TAB_REPORTS", false), true);
  m_bNewProposal = false;
  sheet.SetSheetCaption(SheetCaption());
  // The initializer stores the sheet's address in m_pSheet and binds the reference to that member.
  // Being declared after the sheet, this object is destroyed first, so m_pSheet is null again
  // before the sheet goes, even when an exception ends the run.
  struct Running {
    GLFAdvancedProperty*& sheet;
    ~Running() { sheet = nullptr; }
  } running{m_pSheet = &sheet};
  return ExecuteDialog(sheet);
}

// ---- the sheet


void GLFAdvancedProperty::SetupWindow() {
  GAdvancedProperty::SetupWindow();
  if (!m_caption.empty()) SetCaption(m_caption.c_str());
  // The tab can be chosen only here, after the base class has set the window up; an index outside
  // the pages leaves the base class's choice in place.
  if (m_iFirstTab >= 0 && m_iFirstTab < GetPageCount()) SelectTab(m_iFirstTab);
}

// The page must come from new and must not be deleted by the caller, because m_owned takes the
// pointer. Titles are copied in the order the pages are added, which lets GetTabTitle find them by
// index; a null title is kept as an empty string.
void GLFAdvancedProperty::AddOwned(const char* title, TPropertyPage* page, bool enabled) {
  m_titles.emplace_back(title ? title : "");
  m_owned.emplace_back(page);
  Add(title, page, enabled);
}

std::string GLFAdvancedProperty::GetTabTitle(int i) const {
  return i >= 0 && i < static_cast<int>(m_titles.size()) ? m_titles[static_cast<size_t>(i)] : std::string();
}

// ---- the desktop's product table

bool LFIsProductType(int productType) {
  switch (productType) {
    case 5: case 6: case 7: case 14: case 16: case 17: return true;
    default: return false;
  }
}

// Gives null without a document; otherwise the caller receives a plain pointer to a new view.
GLFView* LFMakeView(GLFDocument* document, int viewNumber, bool newProposal, int firstTab) {
  return document ? new GLFView(document, viewNumber, newProposal, firstTab) : nullptr;
}
