// The universal-life view: construction, the editors its commands open, the comprehensive sheet, the
// investor-profile reports and the save command.
#include "GULCoverage.h"
#include "GULFundDialog.h"
#include "GULIncome.h"
#include "GULPartDialog.h"
#include "GULProposalDialog.h"
#include "GULPremium.h"
#include "GULView.h"

#include <cstring>
#include <utility>
#include <vector>

#include "ClipBuffer.h"
#include "DLocale.h"
#include "DRecSet.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "sharedforms/GTool.h"
#include "ulsym.h"

namespace {

enum {
  symProductType = ulsym::ProductType, symChosenReports = ulsym::ChosenReports, symMode = ulsym::FormOfTheProposal, symProductCode = ulsym::ProductCode, symCreated = ulsym::Date4394,
  symFundAlloc = ulsym::FundRows, symQuorvex = allsym::PartnerModeQuorvex, symQGH = allsym::PartnerModeQGH, symPrimaryOwner = ulsym::PrimaryOwner, symHasProfile = ulsym::InvestorProfileValue16
};
enum { kAdvancedMode = 3, kSaveAs = 24334 };
enum { kProfileReport = 327, kRCAProfileReport = 328 };

// Called from the view's initializer list, before the constructor body could check anything, so a
// null document or session has to be handled here.
DRecSet* Proposals(GULDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session ? session->GetProposals() : nullptr;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(GULView, GView)
  EV_COMMAND(3501, CMEditAge),
  EV_COMMAND(3534, CMEditULHClt),
  EV_COMMAND(3535, CMEditULHCltJt),
  EV_COMMAND(3536, CMEditULHCvg),
  EV_COMMAND(3537, CMEditULHFreq),
  EV_COMMAND(3539, CMEditULHInc),
  EV_COMMAND(3538, CMEditULHGoal),
  EV_COMMAND(3540, CMEditULHPrem),
  EV_COMMAND(3533, CMEditULHAcct),
  EV_COMMAND(3541, CMEditULHTax),
  EV_COMMAND(3503, CMEditFamily),
END_RESPONSE_TABLE;

GULView::GULView(GULDocument* document, int viewNumber, bool newProposal, int firstPage)
    : GView(document, Proposals(document), ulsym::FormOfTheProposal, ulsym::ProductCode, ulsym::FirstPersonsLastName, ulsym::SecondPersonsLastName, ulsym::ViewField4334, ulsym::FirstPersonsFirstName, ulsym::ViewField4333, viewNumber),
      m_pULDocument(document),
      m_pMadeWith(document),
      m_bNewProposal(newProposal),
      m_Validator(this),
      m_iFirstPage(firstPage) {
  // Runs in the constructor body because it works through the document members set above. A newly
  // opened view thus starts with its investor profile and report list in agreement.
  LoadInvestorProfile();
}

GULView::~GULView() = default;

// The view keeps the document it was made with; the cast is for a document that is not that one.
GULDocument* GULView::GetULDocument() { return TypedDocument(); }
GULDocument* GULView::CastDocument() { return dynamic_cast<GULDocument*>(m_pDocument); }

// The fallback is used when the validator has no text for the id, so captions are never blank for
// want of a message.
std::string GULView::Message(int id, const char* fallback) {
  std::string text = m_Validator.MessageText(id);
  return text.empty() ? fallback : text;
}

// ---- editors

int GULView::RunEditor(const char* templateName) {
  // IDCANCEL makes a missing document look like an abandoned edit, so callers need no separate
  // case for it.
  if (!GetULDocument()) return IDCANCEL;
  GULBaseDialog editor(this, templateName);
  return ExecuteEditor(editor);
}

int GULView::RunExpressEditor(const char* templateName) {
  if (!GetULDocument()) return IDCANCEL;
  GULProposalDialog editor(this, templateName);
  return ExecuteEditor(editor);
}

// Anything but IDOK leaves the proposal as it was. The conversion comes before EditOK, so the view
// takes up the edit with the proposal already advanced. Callers must pass IDOK only when a
// document exists, because it is not checked again here.
void GULView::EditExpressThenOK(int result) {
  if (result != IDOK) return;
  GetULDocument()->ExpressToAdvanced();
  EditOK();
}

void GULView::CMEditAge() {
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  GSlideHitDialog editor(doc, this, "HIT_VK_Age", &m_Validator);
  if (editor.Execute() != IDOK) return;
  // This editor is executed directly rather than through ExecuteEditor and EditOK, so the handler
  // itself marks the document as modified and starts the calculation.
  doc->SetModifiedFlag(true);
  CMCalculateForce();
}

// The client editors: on OK the express proposal becomes advanced and the view takes the edit; a Cancel
// changes nothing and asks nothing.
void GULView::CMEditULHClt() {
  if (!GetULDocument()) return;
  EditExpressThenOK(RunExpressEditor("Hit_UL_Client"));
}

void GULView::CMEditULHCltJt() {
  if (!GetULDocument()) return;
  EditExpressThenOK(RunExpressEditor("Hit_UL_JClient"));
}

void GULView::CMEditULHCvg() {
  GULDocument* doc = GetULDocument();
  // Coverage cannot be edited until the document reports enough insureds, whichever form the
  // proposal has.
  if (!doc || !doc->SufficientInsuredsEntered()) return;
  if (doc->PeekInt(symMode) == kAdvancedMode) {
    GULCoverageDialogEx editor(this, doc->PeekInt(symProductType) == 15 ? "Hit_UL_RCA_FaceAmtAdv" : "Hit_UL_FaceAmtAdv");
    if (ExecuteEditor(editor) == IDOK) EditOK();
  } else {
    EditExpressThenOK(RunExpressEditor("Hit_UL_Coverage"));
  }
}

void GULView::CMEditULHFreq() {
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  GULPremiumDialog editor(this, doc->PeekInt(symMode) == kAdvancedMode ? "Hit_UL_PremAdv" : "Hit_UL_Frequency");
  // Both forms end in a plain EditOK: unlike the other express editors, changing the frequency
  // does not make an express proposal advanced. The tax editor behaves the same way.
  if (ExecuteEditor(editor) == IDOK) EditOK();
}

void GULView::CMEditULHInc() {
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  const bool rca = doc->PeekInt(symProductType) == 15;
  if (doc->PeekInt(symMode) == kAdvancedMode) {
    int result = IDCANCEL;
    if (rca) {
      GULIncomeGoalDialogEx editor(this, "Hit_UL_RCA_Income");
      result = ExecuteEditor(editor);
    } else {
      GULIncomeDialog editor(this, "Hit_UL_AnnIncAdv");
      result = ExecuteEditor(editor);
    }
    if (result == IDOK) EditOK();
  } else if (rca) {
    // The express form uses one template for both products; only the dialog class differs, and the
    // RCA class brings its own availability rules. In the advanced form the template differs as
    // well.
    GULRCAIncomeDialog editor(this, "Hit_UL_Income");
    EditExpressThenOK(ExecuteEditor(editor));
  } else {
    GULIncomeDialog editor(this, "Hit_UL_Income");
    EditExpressThenOK(ExecuteEditor(editor));
  }
}

void GULView::CMEditULHGoal() {
  GULDocument* doc = GetULDocument();
  // Goals belong to the advanced form only; in any other mode the command does nothing.
  if (!doc || doc->PeekInt(symMode) != kAdvancedMode) return;
  GULIncomeGoalDialogEx editor(this, "Hit_UL_GoalAdv");
  if (ExecuteEditor(editor) == IDOK) EditOK();
}

void GULView::CMEditULHPrem() {
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  const bool advanced = doc->PeekInt(symMode) == kAdvancedMode;
  GULPremFundDialogEx editor(this, advanced ? "Hit_UL_PremAdv" : "Hit_UL_Premium");
  const int result = ExecuteEditor(editor);
  if (advanced) {
    if (result == IDOK) EditOK();
  } else {
    // An express proposal becomes advanced here, whereas the advanced one needs only EditOK.
    EditExpressThenOK(result);
  }
}

// The accounts editor works on the allocation rows themselves: a copy taken before it opens puts them back
// when it does not end with OK.
void GULView::CMEditULHAcct() {
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(symFundAlloc));
  DBlobClipBuffer copy(1, 1);
  bool copied = false;
  if (rows) {
    // The copy is made from a rewound set, and the current row is restored afterwards so that the
    // editor opens on the row that was current before.
    const long at = rows->GetIndex();
    rows->Rewind();
    copied = rows->PutAllInClipBuffer(copy);
    if (at >= 0) rows->Goto(at);
  }
  const bool advanced = doc->PeekInt(symMode) == kAdvancedMode;
  int result = IDCANCEL;
  if (advanced) {
    GULPremFundDialogEx editor(this, "Hit_UL_AcctsAdv");
    result = ExecuteEditor(editor);
  } else {
    GULFundDialog editor(this, "Hit_UL_Accts");
    result = ExecuteEditor(editor);
  }
  if (result == IDOK) {
    if (advanced) EditOK();
    else EditExpressThenOK(result);
    return;
  }
  // Reached on any result but OK. The rows are put back only if the copy succeeded, since
  // restoring from a failed one could lose them, and they are flushed only once the restore has
  // worked.
  if (rows && copied && rows->GetAllFromClipBuffer(copy)) rows->Flush();
}

void GULView::CMEditULHTax() {
  if (RunExpressEditor("Hit_UL_Tax") == IDOK) EditOK();
}

// The express fields become the proposal's participants on OK (the document's copy of the express values), so
// the calculation that follows has its insured lives.
int GULView::ExecExpressDialog() {
  // Noted before the dialog opens because the dialog may change the client form; UndoSwitch writes
  // this value back and so depends on this method having run first.
  if (GULDocument* doc = GetULDocument()) m_iClientFormBeforeEdit = doc->PeekInt(ulsym::ClientVuvedezavidu);
  const int result = RunExpressEditor("UL_QQ");
  if (result == IDOK) GetULDocument()->CopyQQVar();
  return result;
}

// The switch's participants are those of the unchanged express entries; only the client form it chose and its
// own mark go back.
void GULView::UndoSwitch() {
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  doc->SetExpressToAdvanced(false);
  doc->PokeInt(ulsym::ClientVuvedezavidu, m_iClientFormBeforeEdit);
}

void GULView::CMFileSave() {
  // Save is routed through the save-as command, so both go through one handler. SendMessage
  // returns only after that command has been handled; without a window nothing happens.
  if (HWindow) SendMessage(WM_COMMAND, kSaveAs, 0);
}

// Returns the same set with its current row moved, not a copy. After Rewind it takes one Skip to
// reach the first row, so n counts from 1. The results of Skip are not reported, so n must lie
// within the number of rows.
DRecSet* GULView::GetFundAlloc(DRecSet* set, int n) {
  if (!set) return nullptr;
  set->Rewind();
  for (int i = 0; i < n; ++i) set->Skip(1);
  return set;
}

std::string GULView::DefaultProposalName() {
  GULDocument* doc = GetULDocument();
  if (!doc) return {};
  const std::string product =
      doc->PeekInt(symProductType) == 15 ? Message(5830, "Lumivest-RCA") : Message(5825, "Lumivest");
  const std::string names = CaptionNames();
  return names.empty() ? product : names + " - " + product;
}

// An advanced proposal takes its names from the participants marked as base insured, which leaves
// the trustee of an RCA out. If that yields none, or the proposal is not advanced, the express
// entries are used: one life for product code 21, two otherwise.
std::string GULView::CaptionNames() {
  GULDocument* doc = GetULDocument();
  if (!doc) return {};
  const bool single = doc->PeekInt(symProductCode) == 21;
  std::vector<std::pair<std::string, std::string>> lives;  // last name, first name
  if (doc->PeekInt(symMode) == kAdvancedMode && doc->GetUL()) {
    DRecSet* p = doc->GetUL()->GetIndivs();
    ulwalk::Scan(p, [&] {
      if (p->PeekInt(ulsym::BaseInsured) == 0) return false;
      lives.emplace_back(p->PeekString(ulsym::LastName), p->PeekString(ulsym::FirstName));
      return single;
    });
  }
  if (lives.empty()) {
    lives.emplace_back(doc->PeekString(ulsym::FirstPersonsLastName), doc->PeekString(ulsym::FirstPersonsFirstName));
    if (!single) lives.emplace_back(doc->PeekString(ulsym::SecondPersonsLastName), doc->PeekString(ulsym::SecondPersonsFirstName));
  }
  // The fallback above guarantees at least one entry, so lives[0] is valid here.
  std::string names = PersonCaption(lives[0].first, lives[0].second);
  for (size_t i = 1; i < lives.size(); ++i) {
    const auto& [last, first] = lives[i];
    // A life that shares the first one's last name is shown by first name alone: Ann and Bob with
    // one last name give Ann's full caption followed by " & Bob". With no first name, the full
    // caption is used instead.
    const std::string one = last == lives[0].first && !first.empty() ? first : PersonCaption(last, first);
    // Lives without a name are skipped, and the separator is added only when a name already
    // precedes it, so the caption never starts with " & ".
    if (!one.empty()) names += (names.empty() ? "" : " & ") + one;
  }
  return names;
}

// ---- the comprehensive sheet

std::string GULView::SheetCaption() {
  GULDocument* doc = GetULDocument();
  if (!doc) return {};
  std::string caption = doc->PeekInt(symProductType) == 15 ? Message(5830, "Lumivest-RCA") : Message(5825, "Lumivest");
  caption += " " + doc->PeekString(symProductCode) + " " + Message(5826, "Creation Date") + " [";
  caption += GetDLocale()->JulianToString(static_cast<LONG>(doc->PeekJulian(symCreated)), nullptr) + "]";
  return caption;
}

int GULView::ExecAdvancedDialog() {
  GULDocument* doc = GetULDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (!doc || !session) return IDCANCEL;
  GSessionInfo* info = session->GetSessionInfo();
  TWindow* parent = info && info->m_pMainWindow ? info->m_pMainWindow : this;
  GULAdvancedProperty sheet(parent, "UL_DLG_PROPERTY", doc, &m_Validator, m_iFirstPage);
  const bool integrated = IsIntegrated();
  // Read before the flag is cleared below. On a new proposal only the participant page is added as
  // enabled, because the other pages depend on the people entered there.
  const bool enabled = !m_bNewProposal;
  if (!integrated)
    sheet.AddOwned(Message(6455, "Policy && Participant").c_str(),
                   new GULPartDialogEx(this, "UL_DLG_PARTICIPANT", m_bNewProposal), true);
  // The order in which pages are added fixes their numbers, on which ExecReportSelection relies.
  // Normally coverage is page 1, premium 2, goals 3 and reports 4; an integrated proposal drops
  // the participant and goal pages, so the reports become page 2.
  sheet.AddOwned(Message(6456, "Coverage && Riders").c_str(), new GULCoverageDialogEx(this, "UL_DLG_COVERAGE"), enabled);
  sheet.AddOwned(Message(6457, "Premium && Investments").c_str(), new GULPremFundDialogEx(this, "UL_DLG_PREMIUM", &sheet), enabled);
  if (!integrated)
    sheet.AddOwned(Message(6458, "Goal && Income").c_str(), new GULIncomeGoalDialogEx(this, "UL_DLG_GOALANDINCOME"), enabled);
  sheet.AddOwned(Message(6459, "Reports Selection").c_str(), new GULReportSelDialog(dynamic_cast<TFrameWindow*>(parent), this, "UL_DLG_REPORTS", false), enabled);
  // Head office takes precedence over the preview. The page is added last, so its presence does
  // not shift the numbers of the others.
  const char* headOffice = session->IsHeadOffice() ? "UL_13_HeadOffice" : session->IsHOPreview() ? "UL_14_HOP" : nullptr;
  if (headOffice)
    sheet.AddOwned(Message(5679, "&Head Office Special Fields").c_str(), new GULHeadOffDialog(this, headOffice), enabled);
  // Cleared whether the sheet ends with OK or Cancel, so the next time it opens every page is
  // added as enabled.
  m_bNewProposal = false;
  sheet.SetSheetCaption(SheetCaption());
  // The sheet lives on the stack, so this pointer is valid only while Execute runs and must be
  // reset straight afterwards.
  m_pSheet = &sheet;
  const int result = sheet.Execute();
  m_pSheet = nullptr;
  // The sheet may have changed the primary owner or the product, so the profile and the report
  // list are worked out again.
  if (result == IDOK) LoadInvestorProfile();
  return result;
}

int GULView::ExecReportSelection() {
  // The report-selection page follows the participant, coverage, premium and goal pages (coverage and premium
  // only in an integrated proposal).
  const int saved = m_iFirstPage;
  // Opens the sheet on the reports page by changing the first page for this one run. The old value
  // is put back whatever the result, so an ordinary opening is not affected.
  m_iFirstPage = IsIntegrated() ? 2 : 4;
  const int result = ExecAdvancedDialog();
  m_iFirstPage = saved;
  return result;
}

// ---- investor profile

namespace {

// The ids of a block of 4-byte longs; false when the field cannot be read or is no such block.
bool ReadReports(GULDocument* doc, std::vector<long>& ids) {
  // Appends to ids, so the caller passes an empty list. On false the list must not be relied on.
  DDataManager* owner = nullptr;
  DSym* sym = doc->DeepLookup(symChosenReports, owner);
  if (!sym || !owner) return false;
  DBlobClipBuffer block(1, 1);
  if (!owner->Request(sym, block)) return false;
  const unsigned used = block.GetBytesUsed();
  const auto* bytes = static_cast<const unsigned char*>(block.SeeData());
  // Only whole 4-byte entries are accepted: 8 bytes are two ids, while 6 bytes are rejected. Zero
  // bytes are a valid empty list, even with a null data pointer.
  if (used % 4 != 0 || (used && !bytes)) return false;
  for (unsigned at = 0; at + 4 <= used; at += 4) {
    // Assembled low byte first, whatever the byte order of the machine: 47 01 00 00 in hexadecimal
    // gives 327. Each byte is widened to unsigned before shifting, because shifting a high byte by
    // 24 as an int could run into the sign bit.
    const uint32_t v = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                       static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    if (static_cast<int32_t>(v) >= 0) ids.push_back(static_cast<int32_t>(v));  // below 0: no report
  }
  return true;
}

// The primary owner's stored profile, loaded by the session into the investor record.
bool LoadProfile(GULDocument* doc) {
  GSession* session = doc->GetSession();
  GULRec* rec = doc->GetUL();
  if (!session || !rec) return false;
  DRecSet* indivs = rec->GetIndivs();
  const long at = indivs->GetIndex();
  bool loaded = false;
  for (bool more = indivs->Rewind() && indivs->Skip(1); more && !loaded; more = indivs->Skip(1))
    if (indivs->PeekInt(symPrimaryOwner) != 0 && indivs->PeekInt(symHasProfile) != 0)
      loaded = session->LoadInvestorProfileFromParticipant(rec->GetInvest(), indivs);
  if (at >= 0) indivs->Goto(at);
  return loaded;
}

}  // namespace

// Keeps two things in step: the session's investor profile and the profile report in the chosen
// list. The profile is handled for every product type, the list only for types 4 and 15.
void GULView::LoadInvestorProfile() {
  GULDocument* doc = GetULDocument();
  if (!doc || !doc->GetUL()) return;
  const int type = doc->PeekInt(symProductType);
  std::vector<long> before;
  const bool readable = ReadReports(doc, before);
  const bool loaded = LoadProfile(doc);
  // With nothing loaded the session's profiles are emptied, so that one from an earlier owner does
  // not remain behind.
  if (!loaded && doc->GetSession()) doc->GetSession()->GetInvestorProfiles()->Zap();
  if (type != 4 && type != 15) return;
  // An unreadable list is logged and left alone; rebuilding it from nothing would drop the user's
  // other reports.
  if (!readable) {
    CLog::PrintHeader("ULVIEW", __LINE__);
    CLog::Printf("The chosen reports (%d) cannot be read; the list is left as it was\n", symChosenReports);
    return;
  }
  const long profileReport = type == 4 ? kProfileReport : kRCAProfileReport;
  std::vector<long> after;
  bool held = false;
  for (long id : before) {
    held = held || id == profileReport;
    // The other reports keep their order, and the profile report stays only if a profile was
    // loaded. For type 4, 10 and 327 without a profile become 10; 10 alone with a profile becomes
    // 10 and 327, because the report is appended when it was not already held.
    if (loaded || id != profileReport) after.push_back(id);
  }
  if (loaded && !held) after.push_back(profileReport);
  // An unchanged list is not written, so merely opening the view does not touch the document when
  // the two already agree.
  if (after == before) return;
  // A single-value list field holds -1 for none.
  if (GTool::WriteIdList(*doc, symChosenReports, after)) return;
  // Tried only when an empty list could not be written as a list. ReadReports drops negative ids,
  // so the -1 reads back as empty. If this fails too, the failure is logged.
  if (after.empty() && doc->PokeLong(symChosenReports, -1)) return;
  CLog::PrintHeader("ULVIEW", __LINE__);
  CLog::Printf("The chosen reports (%d) cannot be stored; the list is left as it was\n", symChosenReports);
}

// ---- the desktop's product table

bool ULIsProductType(int productType) { return productType == 4 || productType == 12 || productType == 15; }

// Without a document no view is made and the caller receives null, so the result must be checked
// before use.
GULView* ULMakeView(GULDocument* document, int viewNumber, bool newProposal, int firstPage) {
  return document ? new GULView(document, viewNumber, newProposal, firstPage) : nullptr;
}
