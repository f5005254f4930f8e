// A participant's buttons: Add starts a new participant with its defaults, Edit takes a stored one into the
// current participant record, Save checks it against the product's rules, asks before removing what the change
// invalidates, stores it and, when asked, the client; Abort drops the entry, Delete removes the selected
// participant, and the several-children button opens the children of the multiple-children rider.
#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFIndivDialog.h"
#include "GLFView.h"
#include "MessageFormat.h"
#include "allsym.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"

using namespace lfsym;

namespace {

// Each id comes with an English default text wherever it is used below, as in Say(txtClientExists,
// "Client Already Exists").
enum {
  txtWarning = 17053, txtNoBasePlans = 18722, txtWillDelete = 17052, txtAdbRange = 17078, txtClientExists = 29044
};

}  // namespace

// Sends the buttons handled here to their method and leaves every other id to DDialog. The five
// entry buttons go through step; the children's button returns false without it, because it
// changes neither editing nor addingNew.
bool GLFIndivDialog::BnClicked(DDialogContext& context) {
  // After a step of the cycle every control is shown, grayed or hidden again for the new state.
  auto step = [this](bool answer) {
    // The handler is the argument of step, so it has finished by the time the controls are tested
    // and they follow the new state. Without a window there is nothing to show or hide.
    if (HWindow) HideTestAll();
    return answer;
  };
  switch (context.GetId()) {
    case AddParticipant: return step(Add());
    case EditParticipant: return step(Edit());
    case DeleteParticipant: return step(Delete());
    case SaveParticipant: return step(Save());
    case AbortParticipant: return step(Abort());
    case ParticipantField50601: {
      if (!Doc()) return false;
      GLFChildDlg children(this, Doc(), participantRec, participantSet, "LF_DLG_CHILDMULTIPLECI");
      children.Execute();
      // The dialog object outlives Execute, so the duration can still be read from it here and
      // copied into this participant's field.
      PokeInt(MultipleChildrenTerm, children.getChildDuration());
      return false;
    }
    default: return DDialog::BnClicked(context);
  }
}

// Puts the dialog into adding state with a blank record. Nothing reaches participantSet here; the
// row is appended by Save when addingNew is set.
bool GLFIndivDialog::Add() {
  GLFDocument* doc = Doc();
  if (!doc || !participantRec) return true;
  // -1 stands for no selection. The list is cleared through its control when it has one, otherwise
  // through the field, so that no stored participant stays selected beside the new entry.
  if (DDialogContext* list = GetContext(ParticipantBeingEdited)) list->PokeLong(-1);
  else PokeLong(ParticipantBeingEdited, -1);
  if (DDialogContext* clients = GetContext(ParticipantField18619)) clients->PokeLong(-1);
  SetSaveClient(PeekInt(allsym::SaveClientOnExitPreference) != 0);
  editing = true;
  addingNew = true;
  doc->addingParticipant = true;
  doc->editingParticipant = false;
  PokeInt(FirstClientsAge, 30);
  // The record is emptied before the defaults are set, so values of the participant handled before
  // cannot show through where IndivDefaults sets nothing.
  participantRec->Clear();
  IndivDefaults();
  // Ratings and children are kept as tables inside the record. Writing sets without rows gives the
  // new participant valid, empty tables.
  DMemRecSet none(LoadSymTable("LFSUBSTD"), nullptr);
  doc->WriteRatings(participantRec, none);
  DMemRecSet noChildren(LoadSymTable("LFMULTIPLECHILD"), nullptr);
  doc->WriteChildren(participantRec, noChildren);
  TransferAllToControls();
  return true;
}

// Loads the selected participant into the working record. The state flags change only when the
// load succeeds, but the age, the focus and the controls are refreshed in either case.
bool GLFIndivDialog::Edit() {
  GLFDocument* doc = Doc();
  if (!doc) return true;
  if (LoadParticipant(Selected())) {
    TransferAllToControls();
    // The role and age from before the change are kept in the document. They must be taken here,
    // after the load and before the user can type over them.
    doc->editedWasOtherInsured = PeekInt(OtherInsured) != 0;
    doc->editedParticipantAge = Age();
    editing = true;
    addingNew = false;
    doc->addingParticipant = false;
    doc->editingParticipant = true;
  }
  PokeInt(FirstClientsAge, Age());
  if (PeekInt(ProductLine) == 7 && HWindow)
    if (HWND first = ::GetDlgItem(HWindow, ParticipantField49736)) ::SetFocus(first);
  // Repeats the transfer because FirstClientsAge was set after the first one.
  TransferAllToControls();
  return true;
}

// Leaves the adding or editing state and puts blank defaults into the entry. participantSet is not
// touched, so a stored participant stays as last saved.
bool GLFIndivDialog::Abort() {
  GLFDocument* doc = Doc();
  SetSaveClient(false);
  editing = false;
  addingNew = false;
  if (doc) {
    doc->addingParticipant = false;
    doc->editingParticipant = false;
  }
  PokeInt(FirstClientsAge, 30);
  PokeInt(AgeNearestBirthday, 30);
  if (participantRec) participantRec->Clear();
  IndivDefaults();
  TransferAllToControls();
  return true;
}

// Removes the selected row and first switches off the choices that depended on it. A negative id,
// meaning no selection, or an id that is not found deletes nothing, yet the tabs and controls are
// still refreshed.
bool GLFIndivDialog::Delete() {
  const long id = Selected();
  if (participantSet && id >= 0) {
    participantSet->Rewind();
    if (participantSet->Goto(id) && participantSet->Valid()) {
      PokeInt(WaiverOfPremium, 0);
      PokeInt(IBWaiver, 0);
      // The flags are read from the stored row, not from the entry fields, so they must be read
      // before the row is deleted. A joint rider is switched off when the person leaving was
      // taking part in it.
      if (participantSet->PeekInt(JointCI65Enhanced) || participantSet->PeekInt(JointCI65)) PokeInt(JointCI65Chosen, 0);
      if (participantSet->PeekInt(TakesTheJoint10YearTermRider)) PokeInt(Joint10YearTermRider, 0);
      if (participantSet->PeekInt(TakesTheJoint20YearTermRider)) PokeInt(Joint20YearTermRider, 0);
      // Delete works on the current row, so the set is positioned again right before it and does
      // not rely on the lines above having left the position alone.
      if (participantSet->Goto(id)) participantSet->Delete();
      RefillList();
    }
  }
  ShowTabs();
  TransferAllToControls();
  return true;
}

// Works in a fixed order: read the controls, validate, find what the change invalidates, ask,
// remove, limit the durations, store, and last save the client. Every refusal returns before the
// participant is written to participantSet.
bool GLFIndivDialog::Save() {
  GLFDocument* doc = Doc();
  if (!doc || !participantRec || !participantSet) return true;
  editing = false;
  TransferAllFromControls();
  // A failed validation puts editing back, so the user can correct the entry.
  if (!DDialog::ValidateAll()) {
    editing = true;
    return true;
  }
  // A new participant has no row yet, so the document's checks get -1 as its id.
  const long id = addingNew ? -1 : Selected();
  const int age = Age();
  PokeInt(AgeNearestBirthday, PeekInt(FirstClientsAge));
  const bool base = PeekInt(BaseInsured) != 0;
  const int line = PeekInt(ProductLine);
  if (line == 16 && base && PeekInt(FirstClientsAge) < 18 && PeekInt(Plan) != 115) {
    PokeInt(Plan, 115);
    PokeDouble(BasicSumInsured, 50000.0);
  }
  const int coverageKind = PeekInt(CoverageKind);
  bool planInvalid = false, jointInvalid = false;
  if (base) {
    const int insAge = doc->InsAge(id);
    if (coverageKind != 21) jointInvalid = doc->AnyInvalidInsuredOnJointPolicy(1, id);
    // The plan is not tested once the joint policy has failed, since either result leads to the
    // same ChangeBaseCov call below.
    if (!jointInvalid) planInvalid = doc->IsPlanTypeInvalid(insAge, PeekInt(Plan));
    if (coverageKind != 21 && planInvalid && ((line == 5 && insAge > 75) || (line == 6 && insAge > 80))) {
      Say(txtNoBasePlans, "Due to Insurance Age of the policy, no Base Plans will be available if you proceed with "
                          "the changes to this participant.", txtWarning, "Warning", MB_OK | MB_ICONERROR);
      return true;
    }
    if (PeekInt(AccidentalDeathBenefit)) {
      // The ceiling is 100,000 up to age 25 and 300,000 from 26, lowered to the person's own sum
      // insured when that is smaller and not zero. At age 40 with 150,000 insured, amounts from
      // 10,000 to 150,000 pass, both ends included.
      double limit = age <= 25 ? 100000.0 : 300000.0;
      const double person = doc->PersonSumInsured(id);
      if (person != 0.0 && person < limit) limit = person;
      const double amount = PeekDouble(AccidentalDeathAmount);
      if (amount < 10000.0 || amount > limit) {
        std::string text;
        pln::FormatRuleMessage(Text(txtAdbRange, "Accidental Death Benefit must be between $%1.2f and $%1.2f "
                                                 "inclusive. Please review."),
                               {10000.0, limit}, text);
        ::MessageBoxExA(nullptr, text.c_str(), nullptr, MB_OK | MB_TASKMODAL, 0);
        return true;
      }
    }
  }
  // The same flags go to the check and later to DeleteInvalidRidersBenefit, so the pointer has to
  // stay usable across the question to the user.
  int* flags = doc->GetInvalidRiderFlags();
  const bool ridersInvalid = doc->AnyInvalidRidersBenefit(flags);
  const bool waiverInvalid = PeekInt(IBWaiver) && PeekInt(Company);
  bool wddInvalid = true;
  if (!doc->isWholeLife() && !doc->isWholeLifeConversion()) {
    wddInvalid = doc->IsValidPersonHasWDD();
  } else if (PeekInt(ClientKind) != 2 && coverageKind == 21 && doc->IsPersonAnOwner(participantRec) && age >= 18 &&
             age <= 50 && ((line == 16 && PeekInt(Plan) == 115) || (line == 17 && doc->GetAgeBaseInsured() < 18))) {
    wddInvalid = false;
  }
  const bool sibInvalid = PeekInt(SurvivorsInsuranceBenefit) && base && doc->IsSIBInvalid(doc->InsAge(id));
  if (planInvalid || ridersInvalid || sibInvalid || jointInvalid || waiverInvalid || wddInvalid) {
    const int answer = Say(txtWillDelete, "Base Plan and/or Riders and/or Benefits previously selected will be deleted "
                           "if you proceed with the changes made to this participants. Press <YES> to confirm, <No> "
                           "to cancel.", txtWarning, "Warning", MB_YESNO | MB_ICONERROR);
    TransferAllToControls();
    // Any answer but Yes leaves before a deletion is made and before the participant is stored.
    if (answer != IDYES) return true;
    if (wddInvalid) doc->DeleteAllWDD();
    if (planInvalid || jointInvalid) doc->ChangeBaseCov(PeekInt(Plan));
    if (ridersInvalid) doc->DeleteInvalidRidersBenefit(flags);
    if (sibInvalid) doc->DeleteSIB();
    if (waiverInvalid) doc->vSetIB_WAIVER(false);
    TransferAllToControls();
  }
  if (base) PokeInt(PremiumRequest, 0);
  doc->UpdateDuration();
  TransferAllToControls();
  struct Term {
    int flag, duration;
  };
  for (const Term& t : {Term{Term20, Term20Duration}, Term{Term10, Term10Duration},
                        Term{TakesTheJoint20YearTermRider, Joint20YearTermDuration},
                        Term{TakesTheJoint10YearTermRider, Joint10YearTermDuration}}) {
    // Cover ends at age 85 at the latest: at age 70 a duration of 20 becomes 15, while at 60 it
    // stays 20. Values of 100 or more are left as they are.
    const int years = PeekInt(t.duration);
    if (PeekInt(t.flag) && years < 100 && years > 85 - age) PokeInt(t.duration, 85 - age);
  }
  // A new participant gets a row and takes its index. An edited one goes back to its own row, or
  // to a new row if that one can no longer be found, so the entry is not lost.
  if (addingNew) {
    participantSet->Append();
    participantRec->AssignId(participantSet->GetIndex());
  } else if (!participantSet->Goto(participantRec->GetIndex())) {
    participantSet->Append();
    participantRec->AssignId(participantSet->GetIndex());
  }
  CopyImage(participantRec, participantSet);
  participantSet->Flush();
  // The rating update finds the participant by index, so it comes after AssignId and after the row
  // has been flushed.
  doc->UpdateRatingDuration(participantRec->GetIndex());
  TransferAllToControls();
  ShowTabs();
  RefillList();
  if (SaveClientChecked()) SaveClient();
  addingNew = false;
  doc->addingParticipant = false;
  doc->editingParticipant = false;
  return true;
}

// Adds the participant to the session's client list unless one with the same last name, first
// name, sex and birth date is there. It uses Doc() unchecked, relying on Save having returned
// early without a document.
void GLFIndivDialog::SaveClient() {
  // Cleared first, so the tick counts for one save even when the client turns out to exist or
  // there is no client list.
  SetSaveClient(false);
  GSession* session = Doc()->GetSession();
  DRecSet* clients = session ? session->GetClients() : nullptr;
  if (!clients) return;
  const std::string last = PeekString(LastName), first = PeekString(FirstName);
  const LONG birth = static_cast<LONG>(PeekJulian(DateOfBirth));
  if (session->DoesClientExist(last.c_str(), first.c_str(), PeekInt(Sex), birth) >= 0) {
    Say(txtClientExists, "Client Already Exists");
    return;
  }
  clients->Append();
  clients->PokeString(allsym::FirstName_29001, first.c_str());
  clients->PokeString(allsym::LastName_29002, last.c_str());
  clients->PokeInt(allsym::Sex, PeekInt(Sex));
  // The status as the express dialog keeps it, and the class as the client's profile.
  const int cls = PeekInt(Class);
  // Classes 3, 4 and 5 give status 1, and 6 and 7 give status 2; for other classes the status is
  // not set. ClientPicked goes the other way when a client has no class.
  if (cls == 3 || cls == 4 || cls == 5) clients->PokeInt(allsym::SmokerStatus, 1);
  else if (cls == 6 || cls == 7) clients->PokeInt(allsym::SmokerStatus, 2);
  clients->PokeInt(allsym::Class, cls);
  clients->PokeJulian(allsym::BirthDate, TJulian(birth));
  clients->Flush();
  // The index is taken from the clients set, which still stands on the row just appended.
  session->AddClientsToGroup(clients->GetIndex(), -1);
}
