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
#include "ulsym.h"

namespace {

// Copies a record through an image; if the source can't be written, the target is unchanged.
// Reload and ParticipantReload assign the id afterwards.
void CopyRecord(DDataManager* from, DDataManager* to) {
  DBlobClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

// The window behind the page (the sheet's frame, or the hit editor's), disabled while a sub-dialog runs.
using OwnerDisabled = ulowner::Disabled;

// Rating buttons that share the loop at the end of Press. A button missing both here and in the
// switch goes to the base class instead.
constexpr int kRiderRatings[] = {ulsym::RatingOfCriticalIllnessRider6403,
                                 ulsym::RatingOfCriticalIllnessRider6404,
                                 ulsym::RatingOfCriticalIllnessRider6405,
                                 ulsym::RatingOfCriticalIllnessRider6409,
                                 ulsym::RatingOfCriticalIllnessRider6410,
                                 ulsym::RatingOfCriticalIllnessRider6412,
                                 ulsym::RatingOfCriticalIllnessRider6664,
                                 ulsym::RatingOfCriticalIllnessRider6665,
                                 ulsym::RatingOfTermRider6430,
                                 ulsym::RatingOfTermRider6431,
                                 ulsym::RatingOfBenefit6440,
                                 ulsym::RatingOfBenefit6441,
                                 ulsym::RatingOfBenefit6442,
                                 ulsym::RatingOfBenefit6443,
                                 ulsym::RatingOfBenefit6450};

}  // namespace

// Stateless handlers that work on the page passed as p. Press picks one by button id. Most follow
// the same path: save the section, run a modal dialog, bring changed records back into the page,
// then refresh the coverage list. The order matters, since the dialogs and the list work from
// stored data, not from what is still in the controls.
struct ULCoverageButtons {
  using P = GULCoverageDialogEx;

  // False means that the current section was not saved; the rating handlers then don't open their
  // dialog.
  static bool Store(P& p) { return p.saveCoverageInfo(p.PeekInt(ulsym::CoverageSection)); }

  // The individual record from the individuals set by id.
  static void Reload(P& p, long id) {
    // An unknown id, such as the -1 that RatingEdit passes when there is no individual, leaves the
    // individual record as it is.
    if (!p.m_pIndivs || !p.m_pIndiv) return;
    p.m_pIndivs->Rewind();
    if (!p.m_pIndivs->Goto(id) || !p.m_pIndivs->Valid()) return;
    CopyRecord(p.m_pIndivs, p.m_pIndiv);
    p.m_pIndiv->AssignId(p.m_pIndivs->GetIndex());
  }

  // The participant of the selector into the individual record, shown.
  static void ParticipantReload(P& p) {
    if (!p.m_pIndivs || !p.m_pIndiv) return;
    // The id comes from the selector, so the selector must be set before this call. On success the
    // individuals set is left on the same participant as the individual record.
    const long id = p.PeekLong(ulsym::ParticipantSelector);
    p.m_pIndivs->Rewind();
    if (!p.m_pIndivs->Goto(id) || !p.m_pIndivs->Valid()) return;
    CopyRecord(p.m_pIndivs, p.m_pIndiv);
    p.m_pIndiv->AssignId(p.m_pIndivs->GetIndex());
    p.TransferAllToControls();
    p.m_pIndivs->Rewind();
    p.m_pIndivs->Goto(p.m_pIndiv->GetId());
  }

  static void RatingEdit(P& p, int button, const char* templ, bool fullRefresh) {
    // The id is taken before Store and the dialog, either of which may move the individual record.
    // Reload then runs even if Store failed, so the page returns to the participant it started
    // with.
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

  // Moves the page to the coverage selected in the list. Sections 7 and 8 must be valid before
  // they can be left; the others are left without this test.
  static void ListEdit(P& p) {
    int section = 0, participant = 0, rider = 0;
    if (!p.getItemData(&section, &participant, &rider)) return;
    if ((p.m_iCurrentSection == 7 || p.m_iCurrentSection == 8) && !p.ValidateSection(p.m_iCurrentSection)) return;
    p.PokeInt(ulsym::CoverageSection, section);
    p.PokeLong(ulsym::ParticipantSelector, participant);
    // The old section is saved before the new one replaces it. The reload comes after the selector
    // was poked, because it looks up the participant there.
    p.m_iPreviousSection = p.m_iCurrentSection;
    p.m_iCurrentSection = p.PeekInt(ulsym::CoverageSection);
    ParticipantReload(p);
    p.mapFrom();
    p.sincIndiv();
    p.HideTestAll();
  }

  // The participant's adjustments travel as an image: from the record into a list, through the
  // grid, back into the record and then into the individuals set.
  static void MultipleAdjustments(P& p) {
    if (!p.m_pIndiv) return;
    ULGridRecord record(p.GetULDocument());
    DMemRecSet list(LoadSymTable("ULLIST"), nullptr);
    DBlobClipBuffer stored(1, 1);
    if (p.m_pIndiv->Request(ulsym::SumInsuredAdjustments_5201, stored)) {
      stored.Reset();
      if (stored.GetBytesUsed() != 0 && list.GetAllFromClipBuffer(stored) && list.GetRecordCount() > 0) list.Flush();
    }
    GMultiSumInsuredGrid grid(p.GetULDocument(), &p, p.GetModule(), p.m_pIndiv, &list);
    {
      // The inner block ends the disabling of the owner window as soon as the grid closes, before
      // the results are written.
      OwnerDisabled owner(&p);
      grid.Execute();
    }
    DRecSet* rows = grid.GetRowSet();
    // A grid without rows writes nothing, so the adjustments stored earlier remain.
    if (!rows || rows->GetRecordCount() <= 0) return;
    DBlobClipBuffer image(1, 1);
    rows->PutAllInClipBuffer(image);
    image.Reset();
    p.m_pIndiv->Poke(ulsym::SumInsuredAdjustments_5201, image);
    // The individual record is a copy, so the change must also reach the set; otherwise the next
    // Reload would overwrite it with the old adjustments.
    if (!p.m_pIndivs) return;
    p.m_pIndivs->Rewind();
    if (!p.m_pIndivs->Goto(p.m_pIndiv->GetId())) return;
    CopyRecord(p.m_pIndiv, p.m_pIndivs);
    p.m_pIndivs->Flush();
  }

  static void ConceptEdit(P& p) {
    // Programs 1 and 2 share one dialog, 4 and 5 another, which is told which of the two applies.
    // Any other program, 3 for example, opens nothing. The two decrease fields are refreshed only
    // after OK.
    const int program = p.PeekInt(ulsym::Program);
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
      p.TransferToControl(ulsym::DecreaseLimit);
      p.TransferToControl(ulsym::DecreaseValue);
    }
  }

  static void Children(P& p) {
    GULChildDlg dlg(p.GetULDocument(), &p, p.m_pIndiv, p.m_pIndivs);
    dlg.SetModule(p.GetModule());
    dlg.Execute();
    // The dialog object must still exist here, because its children give the rider's duration. If
    // the youngest is 4, the duration becomes 17. The poke comes before Store so that the section
    // is saved with it.
    p.PokeInt(ulsym::ChildrensRiderDuration, GULChildDlg::GetMaxYearsTo21(dlg));
    Store(p);
  }

  static void Delete(P& p) {
    p.deleteCoverage();
    p.recalcMultLumivest();
    // Any nonzero value becomes 1, and the same flag then sets both the stored option and the
    // caption of the check box.
    const int on = p.PeekInt(ulsym::MultipleCoverageHolders) != 0 ? 1 : 0;
    p.PokeInt(ulsym::MultipleLumivest, on);
    if (DCheckBox* box = p.CheckBoxOf(ulsym::MultipleLumivest))
      if (box->HWindow) ::SetWindowTextA(box->HWindow, p.Text(on ? 6508 : 6509).c_str());
    // The first row is selected only after the refresh. LB_SETCURSEL sends no selection-change
    // notification, so no change handler runs because of it.
    p.refreshList();
    if (DDialogContext* c = p.GetContext(ulsym::CoverageList))
      if (HWND list = c->GetControlWindow()) ::SendMessageA(list, LB_SETCURSEL, 0, 0);
  }

  static void JointCIParticipants(P& p) {
    {
      OwnerDisabled owner(&p);
      GULCIJointPartListDialogEx dlg(p.GetULDocument(), &p, "UL_DLG_PARTICIPANTLIST");
      dlg.SetModule(p.GetModule());
      dlg.Execute();
    }
    p.TransferToControl(ulsym::Guardona65);
    p.HideTestAll();
    p.ValidateCIJoint();
    // Nothing is synchronized or saved while a page is being set up. Otherwise the individual is
    // synchronized before the rider is saved and again after, so the second pass picks up the
    // saved values.
    if (!GULCoverageDialogEx::s_bSetupInProgress && p.m_pIndiv) p.sincIndiv(p.m_pIndiv->GetId());
    if (!GULCoverageDialogEx::s_bSetupInProgress && p.m_pIndiv) {
      p.saveRiderInfo(3);
      p.saveCIRiderJointInfo();
      p.sincIndiv(p.m_pIndiv->GetId());
    }
    p.refreshList();
  }

  // True means that the button was handled. An id found neither in the switch nor in the rating
  // list goes to the base page.
  static bool Press(P& p, DDialogContext& context) {
    const int id = context.GetId();
    switch (id) {
      case ulsym::EditSumInsuredAdjustments: {
        OwnerDisabled owner(&p);
        ULGridRecord record(p.GetULDocument());
        GSumInsuredGrid grid(p.GetULDocument(), &p, p.GetModule());
        grid.Execute();
        return true;
      }
      case ulsym::EditSumInsuredAdjustments_5080: MultipleAdjustments(p); return true;
      case ulsym::SelectParticipants: {
        {
          OwnerDisabled owner(&p);
          // The slots are reset before each run so that no participant from an earlier choice
          // remains; the dialog receives the array and a pointer to the count.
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
      case ulsym::Rating:
        RatingEdit(p, id, p.PeekInt(ulsym::LivesType) == 1 ? "UL_DLG_RATING" : "UL_DLG_RATINGS", true);
        return true;
      case ulsym::RatingOfGuardona65: RatingEdit(p, id, "UL_DLG_RATINGS", true); return true;
      case ulsym::RatingOfTheMultipleLumivest: RatingEdit(p, id, "UL_DLG_RATING", false); return true;
      case ulsym::MultipleLumivestOptions: {
        GULExpLifeDialog dlg(p.GetULDocument(), &p, "UL_DLG_FVA");
        dlg.SetModule(p.GetModule());
        dlg.Execute();
        // Turns three separate choices into one value. The tests run in the order 1, 3, 2 and the
        // last match wins: if the flags for 1 and 2 are both set, the result is 2. With none set,
        // the earlier value stays.
        if (p.PeekInt(ulsym::AccountValueAssignedByCoverageSumInsured) != 0)
          p.PokeInt(ulsym::AccountValueAssignment, 1);
        if (p.PeekInt(ulsym::AccountValueAssignmentChoice3) != 0) p.PokeInt(ulsym::AccountValueAssignment, 3);
        if (p.PeekInt(ulsym::AccountValueAssignmentChoice2) != 0) p.PokeInt(ulsym::AccountValueAssignment, 2);
        return true;
      }
      case ulsym::PaidUpOptions: {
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
      case ulsym::ChildCIField1: Children(p); return true;
      case ulsym::EditCoverage: ListEdit(p); return true;
      case ulsym::DeleteCoverage: Delete(p); return true;
      case ulsym::Choose:
        Store(p);
        if (GULDocument* doc = p.GetULDocument()) doc->SetDefaultPremiumDuration(1);
        p.refreshList();
        return true;
      case ulsym::EditTheZiruruvitionConcept: ConceptEdit(p); return true;
      case ulsym::SelectTheJointRidersParticipants: JointCIParticipants(p); return true;
      default: break;
    }
    for (int button : kRiderRatings) {
      if (button != id) continue;
      if (Store(p)) {
        GULRatingDialogEx dlg(p.GetULDocument(), &p, "UL_DLG_RATING", p.getSubsType(id));
        dlg.SetModule(p.GetModule());
        dlg.Execute();
      } else {
        // When the section can't be saved, the controls are filled again from the data and no
        // rating dialog opens.
        p.TransferAllToControls();
      }
      return true;
    }
    return p.GULCoverageDialog::BnClicked(context);
  }
};

bool GULCoverageDialogEx::BnClicked(DDialogContext& context) { return ULCoverageButtons::Press(*this, context); }

void GULCoverageDialogEx::DoubleClick(DDialogContext& context) {
  if (context.GetId() != ulsym::CoverageList) return;
  // A double-click acts as a press of the edit button, through a context built for that symbol.
  // The button's window may be null; only the symbol decides which handler runs.
  DContext editBound(GetDocument(), ulsym::EditCoverage);
  DDialogContext edit(this, HWindow ? ::GetDlgItem(HWindow, ulsym::EditCoverage) : nullptr, editBound, 0);
  BnClicked(edit);
  // ListEdit pokes the section straight into the data, so the section's change handler is run by
  // hand, on a copy of its context.
  if (DDialogContext* section = GetContext(ulsym::CoverageSection)) {
    DDialogContext copy = *section;
    ControlChange(copy);
  }
}
