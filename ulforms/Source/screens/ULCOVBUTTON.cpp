// The advanced coverage page's buttons and double-click: the sub-dialogs it opens (grids, participant lists,
// ratings, options, concept and children dialogs), each run modally, and what the page reloads after them.
#include <unordered_map>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DSymTable.h"
#include "GULCoverage.h"
#include "GULGrids.h"
#include "GULRating.h"
#include "GULSubDialogs.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "owl/win/winuser.h"

namespace {

void CopyRecord(DDataManager* from, DDataManager* to) {
  DBlobClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

// The window behind the page (the sheet's frame, or the hit editor's), disabled while a sub-dialog runs.
using OwnerDisabled = ulowner::Disabled;

constexpr int kRiderRatings[] = {6403, 6404, 6405, 6409, 6410, 6412, 6664, 6665, 6430, 6431, 6440, 6441, 6442, 6443, 6450};

}  // namespace

struct ULCoverageButtons {
  using P = GULCoverageDialogEx;

  static bool Store(P& p) { return p.saveCoverageInfo(p.PeekInt(6323)); }

  // The individual record from the individuals set by id.
  static void Reload(P& p, long id) {
    if (!p.m_pIndivs || !p.m_pIndiv) return;
    p.m_pIndivs->Rewind();
    if (!p.m_pIndivs->Goto(id) || !p.m_pIndivs->Valid()) return;
    CopyRecord(p.m_pIndivs, p.m_pIndiv);
    p.m_pIndiv->AssignId(p.m_pIndivs->GetIndex());
  }

  // The participant of the selector into the individual record, shown.
  static void ParticipantReload(P& p) {
    if (!p.m_pIndivs || !p.m_pIndiv) return;
    const long id = p.PeekLong(6324);
    p.m_pIndivs->Rewind();
    if (!p.m_pIndivs->Goto(id) || !p.m_pIndivs->Valid()) return;
    CopyRecord(p.m_pIndivs, p.m_pIndiv);
    p.m_pIndiv->AssignId(p.m_pIndivs->GetIndex());
    p.TransferAllToControls();
    p.m_pIndivs->Rewind();
    p.m_pIndivs->Goto(p.m_pIndiv->GetId());
  }

  static void RatingEdit(P& p, int button, const char* templ, bool fullRefresh) {
    const long kept = p.m_pIndiv ? p.m_pIndiv->GetId() : -1;
    if (Store(p)) {
      GULRatingDialogEx dlg(p.GetULDocument(), &p, templ, p.getSubsType(button));
      dlg.SetModule(p.GetModule());
      dlg.Execute();
    }
    Reload(p, kept);
    if (!fullRefresh) return;
    p.TransferAllToControls();
    p.sincIndiv();
    p.refreshList();
  }

  static void ListEdit(P& p) {
    int section = 0, participant = 0, rider = 0;
    if (!p.getItemData(&section, &participant, &rider)) return;
    if ((p.m_iCurrentSection == 7 || p.m_iCurrentSection == 8) && !p.ValidateSection(p.m_iCurrentSection)) return;
    p.PokeInt(6323, section);
    p.PokeLong(6324, participant);
    p.m_iPreviousSection = p.m_iCurrentSection;
    p.m_iCurrentSection = p.PeekInt(6323);
    ParticipantReload(p);
    p.mapFrom();
    p.sincIndiv();
    p.HideTestAll();
  }

  static void MultipleAdjustments(P& p) {
    if (!p.m_pIndiv) return;
    ULGridRecord record(p.GetULDocument());
    DMemRecSet list(LoadSymTable("ULLIST"), nullptr);
    DBlobClipBuffer stored(1, 1);
    if (p.m_pIndiv->Request(5201, stored)) {
      stored.Reset();
      if (stored.GetBytesUsed() != 0 && list.GetAllFromClipBuffer(stored) && list.GetRecordCount() > 0) list.Flush();
    }
    GMultiSumInsuredGrid grid(p.GetULDocument(), &p, p.GetModule(), p.m_pIndiv, &list);
    {
      OwnerDisabled owner(&p);
      grid.Execute();
    }
    DRecSet* rows = grid.GetRowSet();
    if (!rows || rows->GetRecordCount() <= 0) return;
    DBlobClipBuffer image(1, 1);
    rows->PutAllInClipBuffer(image);
    image.Reset();
    p.m_pIndiv->Poke(5201, image);
    if (!p.m_pIndivs) return;
    p.m_pIndivs->Rewind();
    if (!p.m_pIndivs->Goto(p.m_pIndiv->GetId())) return;
    CopyRecord(p.m_pIndiv, p.m_pIndivs);
    p.m_pIndivs->Flush();
  }

  static void ConceptEdit(P& p) {
    const int program = p.PeekInt(6671);
    int answer = 0;
    if (program == 1 || program == 2) {
      OwnerDisabled owner(&p);
      GULZivSolveForDlg dlg(p.GetULDocument(), &p, "UL_DLG_ZIVSOLVEFOR");
      dlg.SetModule(p.GetModule());
      answer = dlg.Execute();
    } else if (program == 4 || program == 5) {
      OwnerDisabled owner(&p);
      GULInvestmentLoanProgramDlg dlg(p.GetULDocument(), &p, "UL_DLG_INVESTMENT_LOAN_PROGRAM", program);
      dlg.SetModule(p.GetModule());
      answer = dlg.Execute();
    } else {
      return;
    }
    if (answer == IDOK) {
      p.TransferToControl(5097);
      p.TransferToControl(5095);
    }
  }

  static void Children(P& p) {
    GULChildDlg dlg(p.GetULDocument(), &p, p.m_pIndiv, p.m_pIndivs);
    dlg.SetModule(p.GetModule());
    dlg.Execute();
    p.PokeInt(6112, GULChildDlg::GetMaxYearsTo21(dlg));
    Store(p);
  }

  static void Delete(P& p) {
    p.deleteCoverage();
    p.recalcMultLumivest();
    const int on = p.PeekInt(5111) != 0 ? 1 : 0;
    p.PokeInt(5035, on);
    if (DCheckBox* box = p.CheckBoxOf(5035))
      if (box->HWindow) ::SetWindowTextA(box->HWindow, p.Text(on ? 6508 : 6509).c_str());
    p.refreshList();
    if (DDialogContext* c = p.GetContext(6327))
      if (HWND list = c->GetControlWindow()) ::SendMessageA(list, LB_SETCURSEL, 0, 0);
  }

  static void JointCIParticipants(P& p) {
    {
      OwnerDisabled owner(&p);
      GULCIJointPartListDialogEx dlg(p.GetULDocument(), &p, "UL_DLG_PARTICIPANTLIST");
      dlg.SetModule(p.GetModule());
      dlg.Execute();
    }
    p.TransferToControl(6700);
    p.HideTestAll();
    p.ValidateCIJoint();
    if (!GULCoverageDialogEx::s_bSetupInProgress && p.m_pIndiv) p.sincIndiv(p.m_pIndiv->GetId());
    if (!GULCoverageDialogEx::s_bSetupInProgress && p.m_pIndiv) {
      p.saveRiderInfo(3);
      p.saveCIRiderJointInfo();
      p.sincIndiv(p.m_pIndiv->GetId());
    }
    p.refreshList();
  }

  static bool Press(P& p, DDialogContext& context) {
    const int id = context.GetId();
    switch (id) {
      case 4019: {
        OwnerDisabled owner(&p);
        ULGridRecord record(p.GetULDocument());
        GSumInsuredGrid grid(p.GetULDocument(), &p, p.GetModule());
        grid.Execute();
        return true;
      }
      case 5080: MultipleAdjustments(p); return true;
      case 6325: {
        {
          OwnerDisabled owner(&p);
          for (int& entry : p.m_aiParticipants) entry = -1;
          p.m_iParticipantCount = 255;
          GULPartListDialogEx dlg(p.GetULDocument(), &p, "UL_DLG_PARTICIPANTLIST", p.m_aiParticipants,
                                  &p.m_iParticipantCount);
          dlg.SetModule(p.GetModule());
          dlg.Execute();
        }
        Store(p);
        p.refreshList();
        return true;
      }
      case 6326: RatingEdit(p, id, p.PeekInt(6320) == 1 ? "UL_DLG_RATING" : "UL_DLG_RATINGS", true); return true;
      case 6702: RatingEdit(p, id, "UL_DLG_RATINGS", true); return true;
      case 6358: RatingEdit(p, id, "UL_DLG_RATING", false); return true;
      case 6331: {
        GULExpLifeDialog dlg(p.GetULDocument(), &p, "UL_DLG_FVA");
        dlg.SetModule(p.GetModule());
        dlg.Execute();
        if (p.PeekInt(5063) != 0) p.PokeInt(5066, 1);
        if (p.PeekInt(5065) != 0) p.PokeInt(5066, 3);
        if (p.PeekInt(5064) != 0) p.PokeInt(5066, 2);
        return true;
      }
      case 6359: {
        {
          OwnerDisabled owner(&p);
          GULExpLifeDialog dlg(p.GetULDocument(), &p, "UL_DLG_PAIDUPOPTIONS");
          dlg.SetModule(p.GetModule());
          dlg.Execute();
        }
        Store(p);
        p.refreshList();
        return true;
      }
      case 6101: Children(p); return true;
      case 6333: ListEdit(p); return true;
      case 6334: Delete(p); return true;
      case 6335:
        Store(p);
        if (GULDocument* doc = p.GetULDocument()) doc->SetDefaultPremiumDuration(1);
        p.refreshList();
        return true;
      case 6670: ConceptEdit(p); return true;
      case 6701: JointCIParticipants(p); return true;
      default: break;
    }
    for (int button : kRiderRatings) {
      if (button != id) continue;
      if (Store(p)) {
        GULRatingDialogEx dlg(p.GetULDocument(), &p, "UL_DLG_RATING", p.getSubsType(id));
        dlg.SetModule(p.GetModule());
        dlg.Execute();
      } else {
        p.TransferAllToControls();
      }
      return true;
    }
    return p.GULCoverageDialog::BnClicked(context);
  }
};

bool GULCoverageDialogEx::BnClicked(DDialogContext& context) { return ULCoverageButtons::Press(*this, context); }

void GULCoverageDialogEx::DoubleClick(DDialogContext& context) {
  if (context.GetId() != 6327) return;
  DContext editBound(GetDocument(), 6333);
  DDialogContext edit(this, HWindow ? ::GetDlgItem(HWindow, 6333) : nullptr, editBound, 0);
  BnClicked(edit);
  if (DDialogContext* section = GetContext(6323)) {
    DDialogContext copy = *section;
    ControlChange(copy);
  }
}
