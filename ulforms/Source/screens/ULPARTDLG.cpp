// The participant page: the list of participants, the edit area bound to the individual record, the editing
// cycle, the field rules, the session's clients and the investor profile that follows the primary owner.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "allsym.h"
#include "alltc.h"
#include "ClipBuffer.h"
#include "Dates.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DMessages.h"
#include "DQueryLists.h"
#include "GULPartDialog.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "TPropertyDialog.h"
#include "TPropertyTab.h"
#include "ULDOCUM.h"
#include "ulsym.h"
#include "ultc.h"

// Keeps two copies of a participant apart: the rows of m_pIndivs, which the list draws through the
// template below, and the single record m_pIndiv, which holds the edit. LoadSelected copies a row
// into that record and Save copies it back, so an edit reaches the set only through Save.
// m_bEditing and m_bAdding, together with the document's EditState, decide which controls work and
// whether Save appends or overwrites. Once a row is stored, Save refreshes ages, tabs and list,
// then OwnerOnSave and SaveClient bring the investor profile and the client list into line.
// ControlChange applies the rules between fields.
const char* GULPartDialog::szTemplate =
    "@Font('Arial',8)@if(UL_IB_IOwner, '>', ' ') @if(UL_IB_IBaseInsured, '*', ' ')@if(UL_IT_IIndivType=2, "
    "@Goto('CIE'))~UL_IS_IFName ~UL_IS_ILName @GoXY(2.0,@YPos())~UL_II_AgeNB@GoXY(2.3,@YPos())~UL_IT_ISex@GoXY(2.6,"
    "@YPos())~UL_IT_IRiskClass @Goto('END')@Label('CIE')@truncate(UL_IS_ICompanyName,0,20)@Label('END')";

DEFINE_RESPONSE_TABLE1(GULPartDialog, GULBaseDialog)
  EV_MESSAGE(WMU_CANNOTTAB, WMUCannotTab),
END_RESPONSE_TABLE;

namespace {


// One record's values into another manager through a binary image.
void CopyRecord(DDataManager* from, DDataManager* to) {
  DBinaryClipBuffer image(1, 1);
  // When the source gives no image the target keeps its old values. Callers get no sign of this.
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

}  // namespace

// Reads the number after the first blank of the last participant's last name and adds one: "Client
// 7" gives 8. A name without such a number falls back on the record count, so "Smith" as the last
// of 3 records gives 4.
int GULPartDialog::NextClientNumber(const std::string& lastName, long count) {
  const auto blank = lastName.find(' ');
  long number = 0;
  if (blank != std::string::npos) {
    const char* digits = lastName.c_str() + blank + 1;
    while (*digits == ' ') ++digits;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(digits, &end, 10);
    while (end && *end == ' ') ++end;
    // The rest of the name must be digits with optional blanks around them: "Client 7b", a
    // negative number and a number out of range for strtol all fall through to the count. INT_MAX
    // itself is refused too, so value + 1 still fits an int.
    if (end != digits && end && *end == '\0' && errno == 0 && value >= 0 && value < INT_MAX) number = value + 1;
  }
  if (number <= 0 || number > INT_MAX) return static_cast<int>(std::min<long>(count + 1, INT_MAX));
  return static_cast<int>(number);
}

GULPartDialog::GULPartDialog(GULView* view, const char* resourceName, bool newProposal)
    : GULBaseDialog(view, resourceName), m_bNewProposal(newProposal), m_pULView(view) {
  if (!m_pIndivs) return;
  if (!newProposal) {
    // An existing proposal may already have an owner. Its index, sex, birth date and name are
    // remembered so that OwnerOnSave can tell whether a later save changed the owner. The search
    // stops at the first primary owner.
    m_bNoOwnerRecorded = false;
    for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1)) {
      if (m_pIndivs->PeekInt(ulsym::PrimaryOwner) == 0) continue;
      m_lOwnerId = m_pIndivs->GetIndex();
      m_iOwnerSex = m_pIndivs->PeekInt(ulsym::Sex);
      m_lOwnerBirth = static_cast<LONG>(m_pIndivs->PeekJulian(ulsym::BirthDate));
      m_sOwnerName = ParticipantName(m_pIndivs);
      if (GULDocument* doc = Doc()) doc->SetExpressToAdvanced(false);
      break;
    }
  }
  const long count = m_pIndivs->GetRecordCount();
  std::string last;
  // Records count from 0, so the last one is count - 1. Its last name seeds the numbering of
  // default names; with no records, the number becomes 1.
  if (count > 0 && m_pIndivs->Goto(count - 1) && m_pIndivs->Valid()) last = m_pIndivs->PeekString(ulsym::LastName);
  m_iNextClient = NextClientNumber(last, count);
}

// OwnerOnSave compares the result with the name remembered earlier, so both must be built here, in
// the same form. A company is known by its company name alone.
std::string GULPartDialog::ParticipantName(DDataManager* p) const {
  if (p->PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Company) return p->PeekString(ulsym::CompanyName);
  return p->PeekString(ulsym::FirstName) + " " + p->PeekString(ulsym::LastName);
}

GSession* GULPartDialog::Session() const {
  GULDocument* doc = Doc();
  return doc ? doc->GetSession() : nullptr;
}

// Without a session the language is 0, which gives the "Valued Client" default names.
int GULPartDialog::Language() const {
  GSession* s = Session();
  return s ? s->GetLanguage() : 0;
}

// Gives an empty text when the page's validator is not a GULValidator, so a message box may then
// come up blank rather than fail.
std::string GULPartDialog::Text(int id) const {
  GULValidator* v = dynamic_cast<GULValidator*>(GetValidator());
  return v ? v->MessageText(id) : std::string();
}

void GULPartDialog::SayText(const std::string& text, const std::string& caption) {
  ::MessageBoxA(HWindow, text.c_str(), caption.c_str(), MB_OK);
}

void GULPartDialog::Say(int text, int caption) { SayText(Text(text), caption ? Text(caption) : std::string()); }

// Climbs the chain of parents until it meets a property dialog. The result is null when the page
// does not sit in one, and ShowTabs then does nothing.
TPropertyDialog* GULPartDialog::Sheet() const {
  for (TWindow* w = GetParentO(); w; w = w->GetParentO())
    if (auto* sheet = dynamic_cast<TPropertyDialog*>(w)) return sheet;
  return nullptr;
}

// Product code 22 allows two base insureds, 23 allows five, and any other code one. Defaults uses
// the limit to choose the role of a new participant.
int GULPartDialog::MaxBaseInsureds() const {
  switch (PeekInt(ulsym::ProductCode)) {
    case 22: return 2;
    case 23: return 5;
    default: return 1;
  }
}

int GULPartDialog::CountBaseInsureds() {
  if (!m_pIndivs) return 0;
  // The scan moves the set's current record, so the position is noted first and put back
  // afterwards. Callers may go on using the record they were on.
  const long at = m_pIndivs->GetIndex();
  int n = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(ulsym::BaseInsured) != 0) ++n;
  if (at >= 0) m_pIndivs->Goto(at);
  return n;
}

// Brings the row chosen in the list into the edit record and shows it. If the selection points at
// no valid row, such as -1 while adding, it returns false and leaves the edit record as it was.
bool GULPartDialog::LoadSelected() {
  if (!m_pIndivs || !m_pIndiv) return false;
  m_pIndivs->Rewind();
  if (!m_pIndivs->Goto(PeekLong(ulsym::ParticipantEdited)) || !m_pIndivs->Valid()) return false;
  CopyRecord(m_pIndivs, m_pIndiv);
  // The edit record carries the index of its row, because Save finds the row to overwrite through
  // GetId. Without this an edit could be written over another participant.
  m_pIndiv->AssignId(m_pIndivs->GetIndex());
  TransferAllToControls();
  return true;
}

void GULPartDialog::RefillList() {
  if (m_pList) m_pList->Refill();
}

void GULPartDialog::ClearParticipantState() {
  if (GULDocument* doc = Doc()) {
    // Only the four flags are reset; the state is read first so that its other fields, such as
    // startAge, survive.
    GULDocument::EditState state = doc->GetEditState();
    state.newParticipant = state.editing = state.notBase = state.otherOwner = false;
    doc->SetEditState(state);
  }
}

// Runs a button's action from code, as DoubleClick does. It returns false when the page has no
// control with that id.
bool GULPartDialog::Press(int id) {
  if (DDialogContext* c = GetContext(id)) {
    DDialogContext copy = *c;
    return BnClicked(copy);
  }
  return false;
}

// ---- set-up

TWindow* GULPartDialog::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  if (context.GetId() == ulsym::ParticipantEdited) {
    // Source and line template before the window exists, so its first transfer draws real lines.
    auto* list = new DQueryListBox(context);
    list->SetDataSource(m_pIndivs);
    list->SetTemplate(szTemplate);
    return list;
  }
  if (context.GetId() == ulsym::ULISILNameClientPickerShownOverTheLastName) return new DEditQueryComboBox(context);
  // The participant's flags are integers of its record, its code lists drop-down lists on the template: the
  // control follows the template's window.
  if (TWindow* control = MakeTemplateControl(context)) return control;
  return DDialog::MakeControl(context);
}

void GULPartDialog::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  switch (context.GetId()) {
    case ulsym::MarginalTaxRate_4168: context.SetPattern(0x30001); break;
    // A date of birth that gives the first person's age stays as it is (typed, or derived before); only a
    // missing one, or one of another age, is derived from the age.
    case ulsym::BirthDate: {
      const LONG birth = static_cast<LONG>(PeekJulian(ulsym::BirthDate));
      const int age = PeekInt(ulsym::FirstPersonsAge);
      if (birth <= 0 || birth == static_cast<LONG>(TJulian::NoDate) || CalcAgeNearestBirthday(birth, Effective()) != age)
        PokeJulian(ulsym::BirthDate, CalcBirthdayNearestAge(age, Effective()));
      break;
    }
    case ulsym::AddParticipant:
      if (m_bNewProposal) {
        // Cleared before the click is simulated, so a new proposal opens in the adding state once
        // and a later set-up of the button does not start another participant.
        m_bNewProposal = false;
        BnClicked(context);
      }
      break;
    case ulsym::ParticipantEdited: {
      m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      if (m_pList) {
        m_pList->SetDataSource(m_pIndivs);
        m_pList->SetTemplate(szTemplate);
      }
      // Loads the first row so the edit area is not empty on opening, then LoadSelected replaces
      // it with the selected row when the selection is valid.
      if (m_pIndivs && m_pIndiv && m_pIndivs->Rewind() && m_pIndivs->Skip(1) && m_pIndivs->Valid()) {
        CopyRecord(m_pIndivs, m_pIndiv);
        m_pIndiv->AssignId(m_pIndivs->GetIndex());
        TransferAllToControls();
      }
      // A missing or negative selection becomes row 0, the first participant.
      if (PeekLong(ulsym::ParticipantEdited) <= 0) PokeLong(ulsym::ParticipantEdited, 0);
      LoadSelected();
      break;
    }
    case ulsym::PolicyTypeLabel: PokeString(ulsym::PolicyTypeLabel, PeekString(ulsym::ProductCode)); break;
    case ulsym::ULISILNameClientPickerShownOverTheLastName:
      if (GSession* s = Session()) s->SetupClientList(context, &m_Clients);
      break;
    default: break;
  }
}

// ---- defaults

void GULPartDialog::Defaults() {
  GULDocument* doc = Doc();
  if (!m_pIndiv || !doc) return;
  char name[48];
  // With m_iNextClient at 5, language 0 gives "Valued Client 5" and the others "Client Eventuel
  // 5".
  if (Language() == 0) {
    std::snprintf(name, sizeof name, "Client %i", m_iNextClient);
    PokeString(ulsym::FirstName, "Valued");
  } else {
    std::snprintf(name, sizeof name, "Eventuel %i", m_iNextClient);
    PokeString(ulsym::FirstName, "Client");
  }
  PokeString(ulsym::LastName, name);
  // The number is used up even if the new participant is then cancelled, so the next Add gets a
  // higher one. It stops at INT_MAX instead of overflowing.
  if (m_iNextClient < INT_MAX) ++m_iNextClient;
  PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
  // Only stored rows are counted, so the participant being added is not among them. With product
  // code 22 the first two become base insureds and a third becomes an other insured.
  const bool base = CountBaseInsureds() < MaxBaseInsureds();
  PokeInt(ulsym::BaseInsured, base ? 1 : 0);
  PokeInt(ulsym::OtherInsured, base ? 0 : 1);
  // The first participant becomes the primary owner by default; once the document has an owner,
  // later ones do not.
  PokeInt(ulsym::PrimaryOwner, doc->OwnerHasBeenEstablished() ? 0 : 1);
  PokeDouble(ulsym::MarginalTaxRate_4168, PeekDouble(allsym::MarginalTaxRate));
  PokeInt(ulsym::FirstPersonsAge, 30);
  PokeJulian(ulsym::BirthDate, CalcBirthdayNearestAge(30, Effective()));
  m_pIndiv->PokeJulian(ulsym::BirthDate, TJulian(TJulian::NoDate));
  PokeInt(ulsym::Sex, alltc::SEXCODES::Female);
  PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
  PokeInt(ulsym::JuvenileSmokingStatus, 1);
  PokeString(ulsym::CompanyName, "");
  doc->DefaultRiders(m_pIndiv);
  DBlobClipBuffer empty(1, 1);
  m_pIndiv->Poke(ulsym::Children, empty);
}

// ---- buttons

bool GULPartDialog::BnClicked(DDialogContext& context) {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndiv || !m_pIndivs) return false;
  switch (context.GetId()) {
    case ulsym::AddParticipant: {
      // Any age entry preference other than 1 is turned into 2, so the AgeEntry value copied from
      // it below is one of these two.
      if (PeekInt(allsym::HowAgesAreEntered) != 1) PokeInt(allsym::HowAgesAreEntered, 2);
      PokeInt(ulsym::SaveClientOnExit, PeekInt(allsym::SaveClientOnExitPreference));
      doc->SetSaveClientOnExit(PeekInt(ulsym::SaveClientOnExit) != 0);
      // -1 means that no row is selected. It also keeps Edit and Delete unavailable through
      // AvailabilityTest.
      PokeLong(ulsym::ParticipantEdited, -1);
      m_bEditing = m_bAdding = true;
      // ValidateAll checks the fields only while the document reports a new or edited participant,
      // so this state has to be in place before Save.
      GULDocument::EditState state = doc->GetEditState();
      state.newParticipant = true;
      state.editing = state.notBase = state.otherOwner = false;
      doc->SetEditState(state);
      // Cleared before Defaults runs, since Defaults sets only some of the fields and the rest
      // would otherwise keep the values of the participant shown before.
      m_pIndiv->Clear();
      Defaults();
      PokeInt(ulsym::AgeEntry, PeekInt(allsym::HowAgesAreEntered));
      TransferAllToControls();
      SetFocusToControl(ulsym::LastName);
      return true;
    }
    case ulsym::EditParticipant: {
      // When nothing can be loaded, the page stays out of the editing state and only the focus
      // moves.
      if (LoadSelected()) {
        m_bEditing = true;
        m_bAdding = false;
        GULDocument::EditState state = doc->GetEditState();
        state.newParticipant = false;
        state.editing = true;
        // Keeps the age at the start of the edit in the document's state. It is worked out from
        // the stored birth date against the effective date.
        state.startAge = CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(ulsym::BirthDate)), Effective());
        state.notBase = PeekInt(ulsym::BaseInsured) == 0;
        state.otherOwner = PeekInt(ulsym::OtherOwner) != 0;
        doc->SetEditState(state);
        PokeInt(ulsym::FirstPersonsAge, state.startAge);
      }
      SetFocusToControl(ulsym::LastName);
      return true;
    }
    case ulsym::DeleteParticipant: {
      m_pIndivs->Rewind();
      if (m_pIndivs->Goto(PeekLong(ulsym::ParticipantEdited)) && m_pIndivs->Valid()) {
        // What the row contributes to the proposal has to be read and taken back before Delete,
        // because afterwards the row's own flags are gone.
        if (m_pIndivs->PeekInt(ulsym::MultipleCoverage) != 0) doc->PokeInt(ulsym::MultipleCoverageHolders, doc->PeekInt(ulsym::MultipleCoverageHolders) - 1);
        if (m_pIndivs->PeekInt(ulsym::SecondJointCriticalIllnessRider) != 0 || m_pIndivs->PeekInt(ulsym::JointCriticalIllnessRider) != 0) PokeInt(ulsym::Guardona65, 0);
        m_pIndivs->Delete();
        RefillList();
      }
      ShowTabs();
      SetFocusToControl(ulsym::ParticipantEdited);
      return true;
    }
    // Ends an add or an edit without storing it: m_pIndivs is not touched, and the edit area gets
    // neutral values.
    case ulsym::ParticipantButton4010: {
      PokeInt(ulsym::SaveClientOnExit, 0);
      m_bEditing = m_bAdding = false;
      ClearParticipantState();
      PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
      // The person and company radio pair shows the individual type.
      PokeInt(ulsym::Person, 1);
      PokeInt(ulsym::Company, 0);
      PokeInt(ulsym::OtherInsured, 1);
      PokeDouble(ulsym::MarginalTaxRate_4168, PeekDouble(allsym::MarginalTaxRate));
      // Goes back 45 years from the effective date; the age shown is then computed from that date
      // so that the two agree.
      const LONG birth = AdjustJulianByModPeriods(Effective(), -45, 1);
      PokeJulian(ulsym::BirthDate, birth);
      PokeInt(ulsym::FirstPersonsAge, CalcAgeNearestBirthday(birth, Effective()));
      PokeString(ulsym::CompanyName, "");
      TransferAllToControls();
      SetFocusToControl(ulsym::ParticipantEdited);
      // Comes last so that the selected participant replaces the neutral values. After a cancelled
      // Add the selection is still -1, nothing is loaded and the neutral values stay.
      LoadSelected();
      return true;
    }
    case ulsym::SaveParticipant: return Save();
    case ulsym::ParticipantButton4011: return true;
    default: return false;
  }
}

bool GULPartDialog::Save() {
  GULDocument* doc = Doc();
  // Taken now because m_bAdding is cleared further down, before OwnerOnSave needs to know whether
  // the participant was new.
  const bool wasNew = m_bAdding;
  TransferAllFromControls();
  // ValidateAll refuses whenever m_bEditing is set, so the flag has to drop before the check. It
  // is raised again when the check fails, which leaves the user in the same edit.
  m_bEditing = false;
  bool stored = false;
  if (!ValidateAll()) {
    m_bEditing = true;
  } else {
    PokeInt(ulsym::Age, CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(ulsym::BirthDate)), Effective()));
    // The position and, for an edit, an image of the old row are kept so that the store below can
    // be undone.
    const long before = m_pIndivs->GetIndex();
    DBinaryClipBuffer kept(1, 1);
    if (wasNew) {
      m_pIndivs->Append();
      m_pIndiv->AssignId(m_pIndivs->GetIndex());
    } else {
      m_pIndivs->Rewind();
      m_pIndivs->Goto(m_pIndiv->GetId());
      m_pIndivs->PutInClipBuffer(kept);
    }
    CopyRecord(m_pIndiv, m_pIndivs);
    // The new values are written out before the document is asked about them:
    // SufficientInsuredsEntered and GetJointEqualAge are meant to count this participant as well.
    m_pIndivs->Flush();
    const bool single = doc->GetScenarioType() == GULDocument::kSingleLife;
    const bool sufficient = !single && doc->SufficientInsuredsEntered();
    const int jea = sufficient ? doc->GetJointEqualAge() : 0;
      // The limit applies to joint scenarios with enough insureds only. A joint equal age of 80 is
      // accepted; 81 undoes the store.
      const bool tooOld = sufficient && jea > 80;
    if (tooOld) {
      // Undone before any proposal field is touched: the set, its position and the proposal stay as they were.
      if (wasNew) {
        m_pIndivs->Delete();
      } else {
        kept.Reset();
        m_pIndivs->GetFromClipBuffer(kept);
        m_pIndivs->Flush();
      }
      m_pIndivs->Rewind();
      if (before >= 0) m_pIndivs->Goto(before);
      Say(4669, 4668);
      // m_bAdding and the document's state are left alone here, so the user can correct the
      // participant and save again as the same add or edit.
      m_bEditing = true;
      return false;
    }
    // A single life takes the base insured's own birth date. A joint case gets a date made up from
    // the joint equal age: 52 gives the date 52 years before the effective date. Saving someone
    // other than the base insured on a single life leaves the field unchanged.
    if (single && PeekInt(ulsym::BaseInsured) != 0) PokeJulian(ulsym::FirstPersonsBirthDate, PeekJulian(ulsym::BirthDate));
    else if (sufficient && !tooOld) PokeJulian(ulsym::FirstPersonsBirthDate, AdjustJulianByModPeriods(Effective(), -jea, 1));
    if (single && PeekInt(ulsym::BaseInsured) != 0) {
      PokeInt(ulsym::Value4391, 0);
      doc->CalcAgeItems();
    } else if (sufficient) {
      doc->CalcAgeItems();
    }
    ShowTabs();
    m_bAdding = false;
    // Must follow ValidateAll, which would skip the field checks if the state were already
    // cleared.
    ClearParticipantState();
    RefillList();
    OwnerOnSave(wasNew);
    // Runs after OwnerOnSave on purpose of order: run first, it would add the client that
    // OwnerOnSave then looks up, and it would store the investor profile before OwnerOnSave had
    // settled it.
    if (PeekInt(ulsym::SaveClientOnExit) != 0 && PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Person) SaveClient();
    stored = true;
  }
  if (DDialogContext* combo = GetContext(ulsym::ULISILNameClientPickerShownOverTheLastName)) {
    if (GSession* s = Session()) s->SetupClientList(*combo, &m_Clients);
    // An index of -1 clears the combo box's selection, so the picker does not go on showing a
    // client chosen for the participant just handled.
    if (combo->GetControlWindow()) ::SendMessageA(combo->GetControlWindow(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
  doc->UpdateRiders();
  SetFocusToControl(ulsym::ParticipantEdited);
  (void)stored;
  return true;
}

void GULPartDialog::DoubleClick(DDialogContext& context) {
  if (context.GetId() != ulsym::ParticipantEdited) return;
  Press(ulsym::EditParticipant);
  if (DDialogContext* list = GetContext(ulsym::ParticipantEdited)) {
    DDialogContext copy = *list;
    // After a successful Edit m_bEditing is set, so this call does not load the row a second time;
    // it goes on to the base class's handling of the change.
    ControlChange(copy);
  }
}

// ---- availability and closing

int GULPartDialog::AvailabilityTest(DDialogContext& context) {
  // 0 makes a control usable and 1 does not. Save and cancel work only during an edit, while Add
  // and the list work only outside one, so the selection cannot move under an open edit.
  switch (context.GetId()) {
    case ulsym::ParticipantButton4010: case ulsym::SaveParticipant: return m_bEditing ? 0 : 1;
    case ulsym::AddParticipant: case ulsym::ParticipantEdited: return m_bEditing ? 1 : 0;
    case ulsym::DeleteParticipant: case ulsym::EditParticipant:
      if (m_bEditing) return 1;
      return !m_pIndivs || m_pIndivs->GetRecordCount() == 0 || PeekLong(ulsym::ParticipantEdited) < 0 ? 1 : 0;
    case ulsym::EffectiveDate: case ulsym::ZiruruvitionFor: return 0;
    case ulsym::SaveClientOnExit:
      if (m_bEditing && PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Person) return 0;
      // The test also changes data: when the box is not available its flag is dropped. Switching
      // the participant to a company in mid-edit therefore cancels saving it as a client.
      if (PeekInt(ulsym::SaveClientOnExit) != 0) PokeInt(ulsym::SaveClientOnExit, 0);
      return 1;
    default:
      if (m_bEditing) return DDialog::AvailabilityTest(context);
      switch (context.GetId()) {
        case ulsym::FirstPersonsBirthDate: case ulsym::CompanyNameLabel: case ulsym::CompanyName: return 2;
        default: return 1;
      }
  }
}

bool GULPartDialog::ValidateAll() {
  // An open edit has to be saved or cancelled before the page can pass. Save lowers m_bEditing
  // before it calls this.
  if (m_bEditing) {
    Say(4675, 1250);
    return false;
  }
  GULDocument* doc = Doc();
  // With no participant being added or edited, the edit area only displays a stored row, so its
  // fields are not checked.
  if (!doc || (!doc->IsNewParticipant() && !doc->IsParticipantEdit())) return true;
  return DDialog::ValidateAll();
}

bool GULPartDialog::CanClose() {
  const LONG effective = Effective();
  // The effective date must be present and no later than today.
  if (effective == TJulian::NoDate || effective > GetSystemJulian()) {
    Say(5534, 1250);
    return false;
  }
  if (m_bEditing) return true;
  GULDocument* doc = Doc();
  if (doc && !doc->OwnerHasBeenEstablished()) {
    Say(4727, 4728);
    return false;
  }
  return DDialog::CanClose();
}

// Opens the other tabs once enough insureds are entered and closes them again when a deletion
// leaves too few. Tab 0 is never changed.
void GULPartDialog::ShowTabs() {
  GULDocument* doc = Doc();
  TPropertyDialog* sheet = Sheet();
  if (!doc || !sheet || !sheet->GetTabControl()) return;
  TPropertyTab* tabs = sheet->GetTabControl();
  const bool enabled = doc->SufficientInsuredsEntered();
  const int n = tabs->GetEntryCount();
  // The last tab is left out here and follows the rule only for head office or preview sessions.
  // With 6 tabs, 1 to 4 always switch and 5 only in those sessions.
  for (int i = 1; i <= n - 2; ++i) tabs->EnableTab(i, enabled);
  GSession* s = Session();
  if (n > 1 && s && (s->IsHeadOffice() || s->IsHOPreview())) tabs->EnableTab(n - 1, enabled);
}

// ---- field rules

void GULPartDialog::ChildRule(int age) {
  if (age < 18) {
    PokeInt(ulsym::RiskClass, PeekInt(ulsym::NonSmokerAtAge18) != 0 ? 5 : 8);
  } else if (PeekInt(ulsym::RiskClass) == ultc::ULRISKCLASSES::Child) {
    PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
    PokeInt(ulsym::NonSmokerAtAge18, 0);
  }
}

void GULPartDialog::ResetRatings() {
  // The ratings change in the participant being edited only; Save stores them, Abort drops them.
  DBlobClipBuffer block(1, 1);
  // m_Ratings is a working set shared by all participants, so it is emptied first; otherwise rows
  // of the previous participant would be stored with this one.
  m_Ratings.Zap();
  if (m_pIndiv->Request(ulsym::Ratings, block)) {
    block.Reset();
    if (block.GetBytesUsed() != 0) m_Ratings.GetAllFromClipBuffer(block);
  }
  // Rows with these coverage codes keep their ratings. A row with code 125 is passed over, while
  // one with code 128 is reset.
  static constexpr int kKept[] = {118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 130, 131};
  for (bool more = m_Ratings.GoTop(); more && m_Ratings.Valid(); more = m_Ratings.Skip(1)) {
    const int code = m_Ratings.PeekInt(ulsym::CoverageRated);
    if (std::find(std::begin(kKept), std::end(kKept), code) != std::end(kKept)) continue;
    for (int id : {ulsym::PermanentFlatExtraChosen, ulsym::TemporaryFlatExtraChosen, ulsym::TemporaryDuration, ulsym::RatedAgeAdjustmentChosen, ulsym::RatedAgeAdjustment, ulsym::SecondPermanentValueChosen, ulsym::RatingFlag4510, ulsym::RatingValue4512, ulsym::VariableExtraChosen, ulsym::MultiplierChosen, ulsym::PercentageExtraChosen}) m_Ratings.PokeInt(id, 0);
    for (int id : {ulsym::PermanentFlatExtra, ulsym::TemporaryFlatExtra, ulsym::RatingAmount4515, ulsym::RatingAmount4517}) m_Ratings.PokeDouble(id, 0.0);
    // The multiplier goes back to 2, not to 0 like the other values.
    m_Ratings.PokeInt(ulsym::Multiplier, 2);
    m_Ratings.Flush();
  }
  DBlobClipBuffer out(1, 1);
  m_Ratings.PutAllInClipBuffer(out);
  out.Reset();
  m_pIndiv->Poke(ulsym::Ratings, out);
  DBlobClipBuffer again(1, 1);
  // Loads the set again from the record, so that the working rows match what was just stored
  // there.
  m_Ratings.Zap();
  if (m_pIndiv->Request(ulsym::Ratings, again)) {
    again.Reset();
    if (again.GetBytesUsed() != 0) m_Ratings.GetAllFromClipBuffer(again);
  }
  TransferAllToControls();
}

void GULPartDialog::ShowPickerButton(bool shown) {
  DDialogContext* c = GetContext(ulsym::ULISILNameClientPickerShownOverTheLastName);
  auto* combo = c ? dynamic_cast<DEditQueryComboBox*>(c->GetControlObject()) : nullptr;
  if (!combo) return;
  if (shown) combo->EnableMockBtn();
  else combo->DisableMockBtn();
}

void GULPartDialog::TakeClient() {
  GSession* s = Session();
  DRecSet* clients = s ? s->GetClients() : nullptr;
  if (clients) {
    clients->Rewind();
    if (clients->Goto(PeekLong(ulsym::ULISILNameClientPickerShownOverTheLastName)) && clients->Valid()) {
      const int cls = clients->PeekInt(allsym::Class);
      // A client without a risk class gets one from the smoker status after a message: 0 or 1
      // gives class 5, anything else class 7.
      if (cls == 0) {
        SayText(Text(29052), "");
        const int smoker = clients->PeekInt(allsym::SmokerStatus);
        PokeInt(ulsym::RiskClass, smoker == 0 || smoker == 1 ? 5 : 7);
      } else {
        PokeInt(ulsym::RiskClass, cls);
      }
      PokeString(ulsym::FirstName, clients->PeekString(allsym::FirstName_29001));
      PokeString(ulsym::LastName, clients->PeekString(allsym::LastName_29002));
      PokeInt(ulsym::Sex, clients->PeekInt(allsym::Sex));
      PokeJulian(ulsym::BirthDate, clients->PeekJulian(allsym::BirthDate));
    }
  }
  PokeInt(ulsym::FirstPersonsAge, CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(ulsym::BirthDate)), Effective()));
  // The participant now comes from the client list, so saving it there again on exit is switched
  // off.
  PokeInt(ulsym::SaveClientOnExit, 0);
}

void GULPartDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = Doc();
  // The title is built from the first person's names, so the FirstName and LastName cases update
  // those before they call this.
  const auto rebuildFor = [&] { PokeString(ulsym::ProposalTitle, PeekString(ulsym::FirstPersonsFirstName) + " " + PeekString(ulsym::FirstPersonsLastName)); };
  if (doc && m_pIndiv) switch (context.GetId()) {
    case ulsym::Company:
      if (PeekInt(ulsym::Company) != 0) {
        ShowPickerButton(false);
        // A company can own the policy but cannot be insured, so both insured flags go off and it
        // becomes the primary owner.
        PokeInt(ulsym::BaseInsured, 0);
        PokeInt(ulsym::OtherInsured, 0);
        PokeInt(ulsym::OtherOwner, 0);
        PokeInt(ulsym::PrimaryOwner, 1);
        if (PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Company && m_bEditing) SetFocusToControl(ulsym::CompanyName);
      }
      break;
    case ulsym::Person:
      if (PeekInt(ulsym::Person) != 0) ShowPickerButton(true);
      break;
    case ulsym::BaseInsured: case ulsym::OtherInsured: {
      // One case serves both flags: whichever was just set clears the other. Clearing one does not
      // set the other. Setting either also turns a company back into a person.
      const int self = context.GetId(), other = self == ulsym::BaseInsured ? ulsym::OtherInsured : ulsym::BaseInsured;
      if (PeekInt(self) != 0) {
        if (PeekInt(other) != 0) PokeInt(other, 0);
        if (PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Company) {
          PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
          PokeInt(ulsym::Person, 1);
          PokeInt(ulsym::Company, 0);
        }
      }
      break;
    }
    case ulsym::PrimaryOwner:
      if (PeekInt(ulsym::PrimaryOwner) != 0) {
        // Primary owner and other owner exclude each other; the OtherOwner case does the same the
        // other way round.
        if (PeekInt(ulsym::OtherOwner) != 0) PokeInt(ulsym::OtherOwner, 0);
        rebuildFor();
      }
      break;
    case ulsym::OtherOwner:
      if (PeekInt(ulsym::OtherOwner) != 0) {
        if (PeekInt(ulsym::PrimaryOwner) != 0) PokeInt(ulsym::PrimaryOwner, 0);
        PokeInt(ulsym::Person, 1);
        PokeInt(ulsym::Company, 0);
      }
      break;
    case ulsym::FirstName:
      if (PeekInt(ulsym::PrimaryOwner) != 0) {
        PokeString(ulsym::FirstPersonsFirstName, PeekString(ulsym::FirstName));
        rebuildFor();
      }
      break;
    case ulsym::LastName:
      if (PeekInt(ulsym::PrimaryOwner) != 0) {
        PokeString(ulsym::FirstPersonsLastName, PeekString(ulsym::LastName));
        rebuildFor();
      }
      break;
    case ulsym::CompanyName: PokeString(ulsym::ProposalTitle, PeekString(ulsym::CompanyName)); break;
    case ulsym::Province_4193: doc->PokeInt(ulsym::Province, PeekInt(ulsym::Province_4193)); break;
    case ulsym::BirthDate: {
      const int age = CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(ulsym::BirthDate)), Effective());
      PokeInt(ulsym::FirstPersonsAge, age);
      ChildRule(age);
      break;
    }
    case ulsym::FirstPersonsAge: {
      const LONG birth = static_cast<LONG>(PeekJulian(ulsym::BirthDate));
      const int age = PeekInt(ulsym::FirstPersonsAge);
      // A birth date that already gives the typed age is kept. If the date gives 42 and 40 is
      // typed, a new date is derived from 40.
      if (birth == TJulian::NoDate || CalcAgeNearestBirthday(birth, Effective()) != age)
        PokeJulian(ulsym::BirthDate, CalcBirthdayNearestAge(age, Effective()));
      ChildRule(CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(ulsym::BirthDate)), Effective()));
      break;
    }
    case ulsym::NonSmokerAtAge18:
      if (PeekInt(ulsym::FirstPersonsAge) < 18) PokeInt(ulsym::RiskClass, PeekInt(ulsym::NonSmokerAtAge18) != 0 ? 5 : 8);
      break;
    case ulsym::RiskClass: {
      const int cls = PeekInt(ulsym::RiskClass);
      if (cls == 3 || cls == 4 || cls == 6) ResetRatings();
      break;
    }
    case ulsym::ParticipantEdited:
      // During an add or an edit a change of selection must not load a row over the values being
      // typed.
      if (!m_bAdding && !m_bEditing) LoadSelected();
      break;
    case ulsym::EffectiveDate:
      if (Effective() != -1) {
        // Ages depend on the effective date and the list lines show them, so they are updated
        // before the list is refilled.
        doc->UpdatePartAge();
        doc->UpdateRiders();
        RefillList();
      }
      ShowTabs();
      break;
    case ulsym::AgeNearest: {
      const LONG birth = static_cast<LONG>(PeekJulian(ulsym::BirthDate));
      // At age 0 a birth date later than the effective date is brought back to the effective date.
      if (PeekInt(ulsym::FirstPersonsAge) == 0 && birth != TJulian::NoDate && birth > Effective()) PokeJulian(ulsym::BirthDate, Effective());
      break;
    }
    case ulsym::ULISILNameClientPickerShownOverTheLastName: TakeClient(); break;
    case ulsym::SaveClientOnExit: doc->SetSaveClientOnExit(PeekInt(ulsym::SaveClientOnExit) != 0); break;
    default: break;
  }
  DDialog::ControlChange(context);
}

// ---- clients and the investor profile

void GULPartDialog::SaveClient() {
  // The request is used up whatever happens next, so a later save does not store the client again
  // unless it is asked to.
  PokeInt(ulsym::SaveClientOnExit, 0);
  GSession* s = Session();
  DRecSet* clients = s ? s->GetClients() : nullptr;
  if (!clients) return;
  const std::string last = PeekString(ulsym::LastName), first = PeekString(ulsym::FirstName);
  const int sex = PeekInt(ulsym::Sex);
  const long birth = static_cast<LONG>(PeekJulian(ulsym::BirthDate));
  // A client counts as the same when last name, first name, sex and birth date all match. Any
  // index from 0 up is a match, and then nothing is added.
  if (s->DoesClientExist(last.c_str(), first.c_str(), sex, birth) >= 0) {
    SayText(Text(allsym::ClientAlreadyExists), "");
    return;
  }
  clients->Append();
  clients->PokeString(allsym::FirstName_29001, first.c_str());
  clients->PokeString(allsym::LastName_29002, last.c_str());
  clients->PokeInt(allsym::Sex, sex);
  clients->PokeInt(allsym::Class, PeekInt(ulsym::RiskClass));
  clients->PokeJulian(allsym::BirthDate, TJulian(birth));
  clients->Flush();
  s->AddClientsToGroup(clients->GetIndex(), -1);
  GULDocument* doc = Doc();
  // The profile goes with the client only when this participant is the primary owner, since the
  // proposal holds one profile and it follows that owner.
  if (doc && doc->GetUL()->GetInvest()->PeekInt(allsym::ProfileToBeAsked) != 0 && PeekInt(ulsym::PrimaryOwner) != 0)
    s->SaveInvestorProfileWithClient(doc->GetUL()->GetInvest(), clients);
  clients->Flush();
}

void GULPartDialog::ResetFundList(int result) {
  GULDocument* doc = Doc();
  if (!doc) return;
  doc->SetFunds();
  DRecSet* alloc = dynamic_cast<DRecSet*>(doc->PeekDataManager(ulsym::FundRows));
  // A result of 0 leaves the rows as SetFunds made them. Otherwise the first row takes the fund
  // that fits the profile, with the whole allocation (1.0).
  if (alloc && result != 0) {
    alloc->Rewind();
    if (alloc->Goto(0) && alloc->Valid()) {
      const int fund = doc->GetFundFromInvestorProfile(result);
      alloc->PokeInt(ulsym::Fund, fund);
      alloc->PokeDouble(ulsym::Allocation, 1.0);
      double first = 0.0, second = 0.0;
      // No default rates are looked up for fund 999, so both its rates are stored as 0.
      if (fund != 999) doc->GetDefaultRate(fund, &first, &second);
      alloc->PokeDouble(ulsym::FirstRate, first);
      alloc->PokeDouble(ulsym::SecondRate, second);
    }
  }
  if (alloc) alloc->Flush();
  TransferAllToControls();
}

// Expects indivs to stand on the primary owner's row. A stored profile is used only when that row
// differs from the last owner's; otherwise the profile flag is cleared and the funds go back to
// their standard rows.
void GULPartDialog::UseParticipantOrProducerIP(DRecSet* indivs, DRec* profile) {
  GULDocument* doc = Doc();
  GSession* s = Session();
  if (indivs->GetIndex() != m_lOwnerId && indivs->PeekInt(ulsym::InvestorProfileValue16) != 0) {
    ResetFundList(indivs->PeekInt(ulsym::Rider6096));
    if (s) s->LoadInvestorProfileFromParticipant(profile, indivs);
  } else {
    indivs->PokeInt(ulsym::InvestorProfileValue16, 0);
    indivs->Flush();
    if (doc) doc->SetFunds();
    TransferAllToControls();
  }
  m_lOwnerId = indivs->GetIndex();
}

// Runs after the participant is stored and decides whether the investor profile still fits. A
// changed or new owner gets the profile of a matching client, else the one stored with the
// participant, else none.
void GULPartDialog::OwnerOnSave(bool wasNew) {
  GULDocument* doc = Doc();
  GSession* s = Session();
  if (!doc || PeekInt(ulsym::PrimaryOwner) == 0) return;
  DRec* profile = doc->GetUL()->GetInvest();
  bool changed = false;
  if (!m_bNoOwnerRecorded) {
    const std::string name = ParticipantName(m_pIndiv);
    changed = name != m_sOwnerName || PeekInt(ulsym::Sex) != m_iOwnerSex ||
              static_cast<long>(static_cast<LONG>(PeekJulian(ulsym::BirthDate))) != m_lOwnerBirth;
    if (changed && profile->PeekInt(allsym::ProfileToBeAsked) != 0) {
      GULOwnerMsgDialog ask(doc, &GetULView()->GetULValidator(), GetULView());
      // Only answer 2 goes on. With any other the participant stays saved, but profile, funds and
      // the remembered owner are unchanged, so the next save compares with the old owner again.
      if (ask.Execute() != 2) return;
    }
  }
  if (!wasNew && !changed) return;
  m_bNoOwnerRecorded = false;
  DRecSet* clients = s ? s->GetClients() : nullptr;
  if (clients) clients->Rewind();
  profile->PokeInt(allsym::ProfileToBeAsked, 0);
  bool found = false;
  // Leaves the set standing on the owner's row. Everything below reads and writes that current
  // row, so nothing in between may move it.
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(ulsym::PrimaryOwner) != 0) {
      found = true;
      break;
    }
  if (!found) return;
  m_sOwnerName = ParticipantName(m_pIndiv);
  m_iOwnerSex = m_pIndivs->PeekInt(ulsym::Sex);
  m_lOwnerBirth = static_cast<LONG>(m_pIndivs->PeekJulian(ulsym::BirthDate));
  if (m_pIndivs->PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Person && s && clients) {
    const std::string last = m_pIndivs->PeekString(ulsym::LastName), first = m_pIndivs->PeekString(ulsym::FirstName);
    const long client = s->DoesClientExist(last.c_str(), first.c_str(), m_iOwnerSex, m_lOwnerBirth);
    // A known client decides the profile, and the return below skips the participant's own. With a
    // client profile the funds are set from its result and the profile is copied to the
    // participant's row; without one the flag is cleared and the funds are reset.
    if (client >= 0) {
      clients->Rewind();
      clients->Goto(client);
      if (clients->PeekInt(allsym::HasAnInvestorProfile) > 0) {
        ResetFundList(clients->PeekInt(allsym::ProfileResult));
        s->LoadInvestorProfileFromClient(profile, clients);
        s->SaveInvestorProfileWithParticipant(profile, m_pIndivs);
        m_pIndivs->Flush();
      } else {
        m_pIndivs->PokeInt(ulsym::InvestorProfileValue16, 0);
        m_pIndivs->Flush();
        doc->SetFunds();
        TransferAllToControls();
      }
      return;
    }
  }
  // Reached by companies and by persons not in the client list.
  UseParticipantOrProducerIP(m_pIndivs, profile);
}

// ---- the owner question

GULOwnerMsgDialog::GULOwnerMsgDialog(GULDocument* document, GULValidator* validator, TWindow* parent)
    : DDialog(document, parent, "UL_DLG_MSGOWNER", validator, nullptr) {}

bool GULOwnerMsgDialog::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  if (id != 1 && id != 2) return DDialog::BnClicked(context);
  // The button's id becomes the result of Execute, which OwnerOnSave compares with 2.
  CloseWindow(id);
  return true;
}
