// The participant page of an RCA proposal: the insured persons and the trustee company, whose roles the page
// sets itself, and the number of participants the product allows.
#include "DRecSet.h"
#include "Dates.h"
#include "GULProposalDialog.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "ulsym.h"
#include "ultc.h"

namespace {
enum {
  btnAbort = ulsym::ParticipantButton4010, btnAdd = ulsym::AddParticipant, symList = ulsym::ParticipantEdited, symKind = ulsym::IndividualType, symPerson = ulsym::Person, symCompany = ulsym::Company,
  symBase = ulsym::BaseInsured, symInsured = ulsym::OtherInsured, symPrimary = ulsym::PrimaryOwner, symOther = ulsym::OtherOwner, symCompanyName = ulsym::CompanyName,
  symFirstName = ulsym::FirstName, symLastName = ulsym::LastName, symBirth = ulsym::BirthDate, symAge = ulsym::FirstPersonsAge, symEffective = ulsym::EffectiveDate, symRatio = ulsym::MarginalTaxRate_4168,
  symValue = ulsym::Province_4193, symSaveClient = ulsym::SaveClientOnExit
};
constexpr int kCompanyNameLength = 50;
}  // namespace

DEFINE_RESPONSE_TABLE1(GULRCAIndivDialog, GULPartDialogEx)
END_RESPONSE_TABLE;

GULRCAIndivDialog::GULRCAIndivDialog(GULView* view, const char* resourceName, bool newProposal)
    : GULPartDialogEx(view, resourceName, newProposal) {}

// The maximum counts the trustee together with the insured persons: one person and a trustee make
// 2 for the single-life product, two persons and a trustee make 3 for the others. Without a
// document the answer is 3.
int GULRCAIndivDialog::GetMaxNbParticipants() {
  GULDocument* doc = GetULDocument();
  return doc && doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? 2 : 3;
}

// Walks the participant rows for one of kind 2, the kind AdjustCheckBox gives the trustee, and
// stops at the first. A missing record set answers false.
bool GULRCAIndivDialog::TrusteeFound() {
  if (!m_pIndivs) return false;
  // The record set has a single current row that other code may be relying on, so its index is
  // kept and restored after the walk. A negative index means there is no row to go back to.
  const long at = m_pIndivs->GetIndex();
  bool found = false;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && !found; more = m_pIndivs->Skip(1))
    found = m_pIndivs->PeekInt(symKind) == 2;
  if (at >= 0) m_pIndivs->Goto(at);
  return found;
}

// Compares the rows of kind 1 with the number of insured persons the product needs: exactly 1 for
// single life, exactly 2 otherwise. With a two-life product, one person entered gives false and
// two give true. The answer decides the role that AdjustCheckBox gives the next participant.
bool GULRCAIndivDialog::PersonFound() {
  if (!m_pIndivs) return false;
  const long at = m_pIndivs->GetIndex();
  int persons = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(symKind) == 1) ++persons;
  if (at >= 0) m_pIndivs->Goto(at);
  GULDocument* doc = GetULDocument();
  return persons == (doc && doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? 1 : 2);
}

// Sets the kind and role of the participant. Outside an add the values go to the page's own fields
// and describe a person; during an add they go to the record being entered, and PersonFound
// chooses between person and trustee. m_bAdding must therefore be set before the call.
void GULRCAIndivDialog::AdjustCheckBox() {
  if (!m_bAdding) {
    PokeInt(symKind, 1);
    PokeInt(symBase, 1);
    PokeInt(symPrimary, 0);
    return;
  }
  if (PersonFound()) {
    // The persons are in: the one being entered is the trustee, the company that owns the policy.
    if (m_pIndiv) {
      m_pIndiv->PokeInt(symKind, 2);
      m_pIndiv->PokeInt(symBase, 0);
      m_pIndiv->PokeInt(symPrimary, 1);
    }
    // Replaces the preference that the add button has just copied into this field, so the order in
    // BnClicked matters.
    PokeInt(symSaveClient, 0);
  } else if (m_pIndiv) {
    m_pIndiv->PokeInt(symKind, 1);
    m_pIndiv->PokeInt(symBase, 1);
    m_pIndiv->PokeInt(symPrimary, 0);
  }
}

void GULRCAIndivDialog::SetupControl(DDialogContext& context) {
  GULPartDialogEx::SetupControl(context);
  // The limit is sent to the window itself, so the control must already have one, hence the base
  // call first and the test. EM_LIMITTEXT restricts what the user types, not text that the program
  // puts in the control.
  if (context.GetId() == symCompanyName && context.GetControlWindow())
    ::SendMessageA(context.GetControlWindow(), EM_LIMITTEXT, kCompanyNameLength, 0);
}

int GULRCAIndivDialog::AvailabilityTest(DDialogContext& context) {
  switch (context.GetId()) {
    case btnAdd: {
      // A missing record set counts as no participants. The button answers 0 only while the count
      // differs from the maximum and no entry is open, so a second Add cannot start before the
      // first is saved or aborted.
      const long count = m_pIndivs ? m_pIndivs->GetRecordCount() : 0;
      return count != GetMaxNbParticipants() && !m_bEntry ? 0 : 1;
    }
    case symCompany: case symPerson: case symBase: case symInsured: case symPrimary: case symOther: case symRatio:
      return 1;
    default: return GULPartDialogEx::AvailabilityTest(context);
  }
}

bool GULRCAIndivDialog::BnClicked(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  switch (context.GetId()) {
    case btnAbort: {
      PokeInt(symSaveClient, 0);
      m_bEntry = false;
      m_bEditing = m_bAdding = false;
      if (doc) {
        // The state is read whole, changed and written back, so that any setting not named here
        // keeps its value.
        GULDocument::EditState state = doc->GetEditState();
        state.newParticipant = state.editing = state.notBase = state.otherOwner = false;
        doc->SetEditState(state);
      }
      PokeInt(symKind, 1);
      PokeDouble(symRatio, 0.5);
      if (doc) PokeDouble(symValue, doc->PeekDouble(allsym::DefaultProvince));
      PokeString(symLastName, "         ");
      PokeString(symFirstName, "         ");
      const LONG effective = static_cast<LONG>(PeekJulian(symEffective));
      // The placeholder birth date is derived from the effective date, and the age below is
      // computed from the same two dates, so the birth date and age shown agree with each other.
      const LONG birth = AdjustJulianByModPeriods(effective, -45, 1);
      PokeJulian(symBirth, TJulian(birth));
      PokeInt(symAge, CalcAgeNearestBirthday(birth, effective));
      PokeString(symCompanyName, "");
      TransferAllToControls();
      return true;
    }
    case btnAdd: {
      if (doc) PokeInt(symSaveClient, doc->PeekInt(allsym::SaveClientOnExitPreference));
      PokeLong(symList, -1);
      // A line being entered, as the base page's Add: Save and Abort serve it.
      m_bEntry = true;
      m_bEditing = m_bAdding = true;
      if (doc) {
        GULDocument::EditState state = doc->GetEditState();
        state.newParticipant = true;
        state.editing = state.notBase = state.otherOwner = false;
        doc->SetEditState(state);
      }
      // The order matters: the record is emptied, the defaults are filled in, and AdjustCheckBox
      // comes last so that neither step can overwrite the roles it sets. The transfer to the
      // controls follows once the values are final.
      if (m_pIndiv) m_pIndiv->Clear();
      Defaults();
      PokeDouble(symRatio, 0.5);
      AdjustCheckBox();
      TransferAllToControls();
      SetFocusToControl(doc && doc->PeekInt(symKind) == 2 ? symCompanyName : symLastName);
      return true;
    }
    default: return GULPartDialogEx::BnClicked(context);
  }
}
