// The sheet's "Policy && Participant" tab: the insured and company boxes the page maps itself, the entry mode
// box, the proposal's province and tax rate copied to the primary owners, the policy type kept in step with
// the document and the rules of the RCA product.
#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DLocale.h"
#include "DMessages.h"
#include "DQueryLists.h"
#include "Dates.h"
#include "GULPartDialog.h"
#include "TPropertyDialog.h"
#include "TPropertyTab.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

// Row template that SetupControl picks when Language() is 0. The first column marks a primary
// owner with P and another owner with O. Individual type 2 jumps to the CIE label, so a company's
// row shows nothing but the first 20 characters of its name. For a person under 18 the risk class
// gives way to Child: age 17 with the non-smoker flag ends in "Child, NS-18", while age 18 shows
// the risk class.
const char* GULPartDialogEx::szTemplate =
    "@Font('Arial',8)@GoXY(0.1,@YPos())@if(UL_IB_IOwner, 'P', @IF(UL_IB_IOwnerOther, 'O', ' ')) "
    "@if(UL_IT_IIndivType=2, @Goto('CIE'))@GoXY(0.5,@YPos())~UL_IS_IFName ~UL_IS_ILName @GoXY(2.3,@YPos())"
    "~UL_II_AgeNB @GoXY(2.6,@YPos())~UL_IT_ISex @GoXY(3.0,@YPos())@IF( (UL_II_AgeNB < 18), ( @IF( "
    "(UL_IB_NonSmoker18), @Text(\"Child, NS-18\"), @Text(\"Child\") ) ) , ~UL_IT_IRiskClass )  @Goto('END')"
    "@Label('CIE')@GoXY(0.5,@YPos())@truncate(UL_IS_ICompanyName,0,20)@Label('END')";

// Same columns, jumps and age rule as szTemplate, with French texts and A as the mark of another
// owner. A change of layout or fields has to be made in both templates, or the list will differ by
// language.
const char* GULPartDialogEx::szTemplate2 =
    "@Font('Arial',8)@GoXY(0.1,@YPos())@if(UL_IB_IOwner, 'P', @IF(UL_IB_IOwnerOther, 'A', ' ')) "
    "@if(UL_IT_IIndivType=2, @Goto('CIE'))@GoXY(0.5,@YPos())~UL_IS_IFName ~UL_IS_ILName @GoXY(2.3,@YPos())"
    "~UL_II_AgeNB @GoXY(2.6,@YPos())~UL_IT_ISex @GoXY(3.0,@YPos())@IF( (UL_II_AgeNB < 18), ( @IF( "
    "(UL_IB_NonSmoker18), @Text(\"enfant, NF-18\"), @Text(\"enfant\") ) ) , ~UL_IT_IRiskClass )  @Goto('END')"
    "@Label('CIE')@GoXY(0.5,@YPos())@truncate(UL_IS_ICompanyName,0,20)@Label('END')";

DEFINE_RESPONSE_TABLE1(GULPartDialogEx, GULPartDialog)
END_RESPONSE_TABLE;

namespace {


// Copies a whole record by way of a memory buffer. When the source cannot put its record in the
// buffer, the target keeps what it had, and the caller is not told.
void CopyRecord(DDataManager* from, DDataManager* to) {
  DBlobClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

}  // namespace

// The page keeps its own copy of the new-proposal flag. It stays set until the end of the first
// SetupWindow, so a SetupControl call made before then still sees a new proposal.
GULPartDialogEx::GULPartDialogEx(GULView* view, const char* resourceName, bool newProposal)
    : GULPartDialog(view, resourceName, newProposal), m_bNewProposalEx(newProposal) {}

// Products 22 and 23 need two base insureds and any other code needs one. The code is read from
// the page's fields, while mapTo and verifyInsuredType may ask the document for its own minimum.
int GULPartDialogEx::MinInsureds() const {
  const int type = PeekInt(ulsym::ProductCode);
  return type == 22 || type == 23 ? 2 : 1;
}

// Derives the page's boxes from the stored fields, the reverse of mapTo. It has to run after
// anything that loads or resets a participant, or the boxes go on showing the previous one.
void GULPartDialogEx::mapFrom() {
  PokeInt(ulsym::Company_6300, PeekInt(ulsym::Company) != 0 ? 1 : 0);
  // One box stands for two stored flags: base 0 and other 1 still give a ticked box. The box
  // cannot tell which rank was stored, so mapTo has to work the rank out again.
  PokeInt(ulsym::Insured, PeekInt(ulsym::BaseInsured) != 0 || PeekInt(ulsym::OtherInsured) != 0 ? 1 : 0);
  // The entry mode's box and the radio pair behind it (the participant's fields, which the date and age
  // fields follow): the date of birth unless the age nearest (2) is chosen.
  const bool birth = PeekInt(ulsym::AgeEntry) != 2;
  PokeInt(ulsym::BirthDateEntered, birth ? 1 : 0);
  PokeInt(ulsym::AgeByDateOfBirth, birth ? 1 : 0);
  PokeInt(ulsym::AgeNearest, birth ? 0 : 1);
  ShowPickerButton(PeekInt(ulsym::Company_6300) == 0);
}

// Writes the boxes back into the individual record. An insured person leaves here with exactly one
// of the base and other flags set; a company or a person who is not insured leaves with neither.
void GULPartDialogEx::mapTo() {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndiv) return;
  const bool company = PeekInt(ulsym::Company_6300) != 0;
  PokeInt(ulsym::IndividualType, company ? 2 : 1);
  // The person and company radio pair (out of sight here) shows the individual type, and the field rules read
  // the pair: it follows the type, else the company name stays hidden and the person's fields stay shown.
  PokeInt(ulsym::Company, company ? 1 : 0);
  PokeInt(ulsym::Person, company ? 0 : 1);
  // The company test overrules the insured box, so a box left ticked from before the switch to a
  // company does not make the company an insured.
  if (PeekInt(ulsym::Insured) == 0 || company) {
    m_pIndiv->PokeInt(ulsym::BaseInsured, 0);
    m_pIndiv->PokeInt(ulsym::OtherInsured, 0);
  } else if (doc->IsParticipantEdit() && doc->IsPersonABaseInsured(m_pIndiv->GetId())) {
    // A participant the document already holds as a base insured keeps that rank during an edit,
    // without passing through the count and the age test below.
    m_pIndiv->PokeInt(ulsym::BaseInsured, 1);
    m_pIndiv->PokeInt(ulsym::OtherInsured, 0);
  } else {
    // While a participant is being edited the document gives the minimum; otherwise it follows
    // from the product code on the page.
    const int minimum = doc->IsParticipantEdit() ? doc->GetMinNumberOfInsureds() : MinInsureds();
    // Only a single-life proposal takes a minor as its base insured (as verifyInsuredType has it): in a joint or
    // multi-life proposal a participant born less than 18 years before the effective date is an other insured.
    const LONG birth = static_cast<LONG>(PeekJulian(ulsym::BirthDate));
    // Both 0 and NoDate stand for a birth date not yet entered. Such a participant is not treated
    // as a minor and can still take a base place.
    const bool minor = PeekInt(ulsym::ProductCode) != ultc::ULPRODUCTS::SingleLife && birth != TJulian::NoDate && birth != 0 &&
                       CalcAgeNearestBirthday(birth, Effective()) < 18;
    // With a minimum of 2 and one base insured counted, an adult becomes the second base insured
    // (1 < 2). With two counted, or for a minor in a joint or multi-life proposal, the participant
    // becomes an other insured.
    const bool base = CountBaseInsureds() < minimum && !minor;
    m_pIndiv->PokeInt(ulsym::BaseInsured, base ? 1 : 0);
    m_pIndiv->PokeInt(ulsym::OtherInsured, base ? 0 : 1);
  }
  // The lines above change fields other than the one the user touched, so the whole page is shown
  // again.
  TransferAllToControls();
}

// Decides the rank again for the participant now in m_pIndiv and returns true when it ends as a
// base insured. Unlike mapTo it works from the stored flags and the stored age, not from the
// boxes. It uses the document and m_pIndiv without a null test, so the caller has to check both
// first, as validateInsured does.
bool GULPartDialogEx::verifyInsuredType() {
  GULDocument* doc = Doc();
  // A participant with neither flag was not entered as an insured, and a company cannot be one.
  // Both flags are cleared and no base place is filled.
  if ((m_pIndiv->PeekInt(ulsym::BaseInsured) == 0 && m_pIndiv->PeekInt(ulsym::OtherInsured) == 0) || m_pIndiv->PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Company) {
    m_pIndiv->PokeInt(ulsym::BaseInsured, 0);
    m_pIndiv->PokeInt(ulsym::OtherInsured, 0);
    return false;
  }
  if (doc->IsParticipantEdit() && doc->IsPersonABaseInsured(m_pIndiv->GetId())) {
    m_pIndiv->PokeInt(ulsym::BaseInsured, 1);
    m_pIndiv->PokeInt(ulsym::OtherInsured, 0);
    return true;
  }
  const int count = CountBaseInsureds();
  const int minimum = doc->GetMinNumberOfInsureds();
  // Age counts only outside single life. With a minimum of 2, one base insured counted and an age
  // of 17, a joint proposal makes the participant an other insured; a single-life proposal with a
  // minimum of 1 and none counted takes the same person as base.
  const bool base = PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? count < minimum : count < minimum && m_pIndiv->PeekInt(ulsym::Age) >= 18;
  m_pIndiv->PokeInt(ulsym::BaseInsured, base ? 1 : 0);
  m_pIndiv->PokeInt(ulsym::OtherInsured, base ? 0 : 1);
  return base;
}

// Fills empty base places from the participants already saved, for instance after a base insured
// was removed. Nothing is rewritten when the document already has enough. The walk uses m_pIndiv
// as its work record and puts back only the position of the set.
void GULPartDialogEx::validateInsured() {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  const int minimum = MinInsureds();
  if (doc->getNbrBaseInsured() >= minimum) return;
  const long at = m_pIndivs->GetIndex();
  int count = 0;
  // The walk starts before the first record and ends as soon as enough participants have been
  // confirmed as base, so the order of the set decides who gets a place.
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid() && count < minimum;
       more = m_pIndivs->Skip(1)) {
    CopyRecord(m_pIndivs, m_pIndiv);
    const long id = m_pIndivs->GetIndex();
    // The id has to be set before verifyInsuredType, which asks the document about the participant
    // under m_pIndiv's id.
    m_pIndiv->AssignId(id);
    if (verifyInsuredType()) ++count;
    m_pIndivs->Goto(id);  // the count walks the set; back to this participant
    CopyRecord(m_pIndiv, m_pIndivs);
    m_pIndivs->Flush();
  }
  m_pIndivs->Rewind();
  // A negative index means the set had no current record; it then stays rewound.
  if (at >= 0) m_pIndivs->Goto(at);
}

// Brings the page's lives type and product code in line with the document before the window is set
// up, so that the controls and mapFrom start from matching values.
void GULPartDialogEx::SetupWindow() {
  GULDocument* doc = Doc();
  if (doc) {
    const int setting = doc->GetLivesKind(), choice = PeekInt(ulsym::LivesType), type = PeekInt(ulsym::ProductCode);
    // The pairs do not run in the same order: kind 1 goes with 21, kind 2 with 23 and kind 3 with
    // 22. Kind 3 with product 23 is therefore out of step, and both fields are written again from
    // the document's kind.
    const bool inStep = (setting == 1 && choice == 1 && type == 21) || (setting == 2 && choice == 2 && type == 23) ||
                        (setting == 3 && choice == 3 && type == 22);
    if (!inStep) {
      PokeInt(ulsym::LivesType, setting);
      if (setting == 1) PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
      else if (setting == 2) PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
      else if (setting == 3) PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
    }
  }
  DDialog::SetupWindow();
  mapFrom();
  // Cleared last, because SetupControl reads the flag to choose between mapping the boxes and
  // ending the document's edit state.
  m_bNewProposalEx = false;
}

void GULPartDialogEx::SetupControl(DDialogContext& context) {
  GULPartDialog::SetupControl(context);
  switch (context.GetId()) {
    case ulsym::AddParticipant:
      if (m_bNewProposalEx) mapFrom();
      else if (GULDocument* doc = Doc()) {
        // The edit state is held here as a local copy, so the cleared flag reaches the document
        // only through SetEditState.
        GULDocument::EditState state = doc->GetEditState();
        state.editing = false;
        doc->SetEditState(state);
      }
      break;
    case ulsym::ParticipantEdited:
      if (m_pList) {
        // The source and the template have to be in place before Refill, which builds the rows
        // from them.
        m_pList->SetDataSource(m_pIndivs);
        m_pList->SetTemplate(Language() == 0 ? szTemplate : szTemplate2);
        m_pList->Refill();
      }
      break;
    case ulsym::TaxRateShown: context.SetPattern(0x30001); break;
    default: break;
  }
}

// Fills the individual record for a participant being added. BnClicked calls it after the base
// class has handled the button and before mapFrom, which derives the boxes from the values written
// here.
void GULPartDialogEx::Defaults() {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndiv) return;
  m_pIndiv->PokeDouble(ulsym::MarginalTaxRate_4168, PeekDouble(allsym::MarginalTaxRate));
  m_pIndiv->PokeInt(ulsym::Province_4193, PeekInt(ulsym::ProvinceShown));
  // No age test is made here because there is no birth date yet; mapTo applies it later. With a
  // minimum of 2, counts of 0 and 1 give a base insured and a count of 2 gives an other insured.
  const bool base = CountBaseInsureds() < MinInsureds();
  m_pIndiv->PokeInt(ulsym::BaseInsured, base ? 1 : 0);
  m_pIndiv->PokeInt(ulsym::OtherInsured, base ? 0 : 1);
  // The first participant added while the document has no owner is proposed as the primary owner;
  // later ones start without ownership.
  m_pIndiv->PokeInt(ulsym::PrimaryOwner, doc->OwnerHasBeenEstablished() ? 0 : 1);
  m_pIndiv->PokeInt(ulsym::OtherOwner, 0);
  PokeInt(ulsym::FirstPersonsAge, 30);
  m_pIndiv->PokeJulian(ulsym::BirthDate, TJulian(CalcBirthdayNearestAge(30, Effective())));
  PokeInt(ulsym::AgeEntry, PeekInt(allsym::HowAgesAreEntered));
  PokeInt(ulsym::BirthDateEntered, PeekInt(ulsym::AgeEntry) == 1 ? 1 : 0);
  // The new participant ends up without a birth date, which mapTo does not read as a minor.
  m_pIndiv->PokeJulian(ulsym::BirthDate, TJulian(TJulian::NoDate));
  m_pIndiv->PokeInt(ulsym::Sex, alltc::SEXCODES::Female);
  m_pIndiv->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
  m_pIndiv->PokeInt(ulsym::JuvenileSmokingStatus, 1);
  m_pIndiv->PokeString(ulsym::CompanyName, "");
  m_pIndiv->PokeInt(ulsym::CostOfInsuranceChoice, 0);
  m_pIndiv->PokeDouble(ulsym::CostOfInsuranceAmount, 100000.0);
  const int coi = PeekInt(ulsym::CostOfInsuranceType);
  // Types 1 and 0 keep their number and any other type becomes 3. The three button fields below
  // follow from it so that exactly one is set: type 2 gives kind 3 and the renewable-to-85 button.
  const int kind = coi == 1 ? 1 : coi == 0 ? 0 : 3;
  m_pIndiv->PokeInt(ulsym::CostOfInsuranceValue, kind);
  m_pIndiv->PokeInt(ulsym::LevelCost, coi == 1 ? 1 : 0);
  m_pIndiv->PokeInt(ulsym::YearlyRenewableCost, coi == 0 ? 1 : 0);
  m_pIndiv->PokeInt(ulsym::RenewableTo85Cost, kind == 3 ? 1 : 0);
  const bool level = PeekInt(ulsym::SwitchToLevel) == 1;
  m_pIndiv->PokeInt(ulsym::SwitchAgeButton, level ? 1 : 0);
  m_pIndiv->PokeInt(ulsym::SwitchDurationButton, level ? 0 : 1);
  m_pIndiv->PokeInt(ulsym::SwitchAgeShown, PeekInt(ulsym::SwitchAge));
  m_pIndiv->PokeInt(ulsym::SwitchDurationShown, PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? 54 : 2);
  // An empty buffer is stored as the adjustments, so the new participant does not take over those
  // left in the record.
  DBlobClipBuffer empty(1, 1);
  m_pIndiv->Poke(ulsym::SumInsuredAdjustments_5201, empty);
  TransferAllToControls();
}

void GULPartDialogEx::ControlChange(DDialogContext& context) {
  GULDocument* doc = Doc();
  if (!doc) return GULPartDialog::ControlChange(context);
  switch (context.GetId()) {
    case ulsym::ParticipantEdited:
      // Loading the selected row during an add or an edit would overwrite the participant being
      // entered. An effective date of -1 blocks the load as well.
      if (!m_bAdding && !m_bEditing && Effective() != -1) {
        LoadSelected();
        mapFrom();
        GULPartDialog::ControlChange(context);
      }
      return;
    case ulsym::Company_6300:
      // The boxes map to the participant's kind only (the radio pair's rules do not run); the fields and the
      // picker's drop button then follow the kind at once.
      mapTo();
      ShowPickerButton(PeekInt(ulsym::Company_6300) == 0);
      HideTestAll();
      return;
    case ulsym::BirthDateEntered: {
      const bool on = PeekInt(ulsym::BirthDateEntered) != 0;
      // The reverse of mapFrom: ticked gives mode 1 and the date-of-birth button, unticked gives
      // mode 2 and the age button. The fields are written before the base class reacts, so that it
      // sees the new mode.
      PokeInt(ulsym::AgeEntry, on ? 1 : 2);
      PokeInt(ulsym::AgeByDateOfBirth, on ? 1 : 0);
      PokeInt(ulsym::AgeNearest, on ? 0 : 1);
      GULPartDialog::ControlChange(context);
      return;
    }
    case ulsym::Insured:
      mapTo();
      GULPartDialog::ControlChange(context);
      return;
    case ulsym::ProvinceShown: {
      const int age = doc->GetOwnerAge();
      const int maximum = doc->OwnerIsAnInsured() ? 80 : 99;
      // An owner age of -1 skips the check. An owner aged 16 in Quebec gets the message with the
      // limits 18 and 80 when the owner is also an insured, or 18 and 99 when not; the upper limit
      // serves the message alone. A default province of 10 is replaced by 8.
      if (PeekInt(ulsym::ProvinceShown) == alltc::PROVINCES::Quebec && age < 18 && age != -1) {
        SayText(GULValidator::Format(Text(4702), {18, maximum}), "");
        const int fallback = PeekInt(allsym::DefaultProvince);
        PokeInt(ulsym::ProvinceShown, fallback == 10 ? 8 : fallback);
        GULPartDialog::ControlChange(context);
      }
      // Comes after the check, so the owners receive the province that stands and not the one just
      // refused.
      setProvAndTax();
      return;
    }
    case ulsym::TaxRateShown: setProvAndTax(); return;
    default: GULPartDialog::ControlChange(context); return;
  }
}

// Copies the province and the tax rate together, whichever of the two changed. Participants who
// are not primary owners keep their own values, and the position of the set is put back at the
// end.
void GULPartDialogEx::setProvAndTax() {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  PokeInt(ulsym::Province, PeekInt(ulsym::ProvinceShown));
  const long at = m_pIndivs->GetIndex();
  const double rate = PeekDouble(ulsym::TaxRateShown);
  const int province = PeekInt(ulsym::ProvinceShown);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1)) {
    if (m_pIndivs->PeekInt(ulsym::PrimaryOwner) == 0) continue;
    // Written in the set's record: the individual record keeps the participant being edited.
    m_pIndivs->PokeDouble(ulsym::MarginalTaxRate_4168, rate);
    m_pIndivs->PokeInt(ulsym::Province_4193, province);
    m_pIndivs->Flush();
  }
  m_pIndivs->Rewind();
  if (at >= 0) m_pIndivs->Goto(at);
}

// Surrounds the base class's handling with the mapping of the boxes: towards the record before a
// save, from the record after an edit or an add. Without a document or an effective date the click
// is taken and nothing happens.
bool GULPartDialogEx::BnClicked(DDialogContext& context) {
  GULDocument* doc = Doc();
  if (!doc || Effective() == -1) return true;
  bool answer = false;
  switch (context.GetId()) {
    case ulsym::EditParticipant:
      answer = GULPartDialog::BnClicked(context);
      mapFrom();
      HideTestAll();  // the date or the age, by the entry mode just mapped
      break;
    case ulsym::AddParticipant:
      answer = GULPartDialog::BnClicked(context);
      Defaults();
      mapFrom();
      HideTestAll();
      break;
    case ulsym::SaveParticipant:
      // The save writes the individual record, so the boxes have to be in it first; otherwise the
      // old type and insured flags would be stored.
      mapTo();
      answer = GULPartDialog::BnClicked(context);
      // The page still being in edit mode means the save did not go through. Ranks, tabs and
      // product rules are then left alone until it does.
      if (!m_bEditing) {
        validateInsured();
        ShowTabs();
        ValidateRCAProduct();
      }
      if (doc->IsEnoughInsured()) doc->MakeTDVector();
      break;
    case ulsym::Save: case ulsym::Add:
      mapTo();
      answer = GULPartDialog::BnClicked(context);
      break;
    default:
      answer = GULPartDialog::BnClicked(context);
      validateInsured();
      ShowTabs();
      // After Abort the boxes show the participant now in the edit area, not the one given up.
      if (context.GetId() == ulsym::ParticipantButton4010) {
        mapFrom();
        HideTestAll();
      }
      break;
  }
  return answer;
}

// Acts as a press of the edit button on the row. ControlChange gets a copy of the list's context,
// and once editing has begun its list case returns without loading the row again.
void GULPartDialogEx::DoubleClick(DDialogContext& context) {
  if (context.GetId() != ulsym::ParticipantEdited || Effective() == -1) return;
  Press(ulsym::EditParticipant);
  if (DDialogContext* list = GetContext(ulsym::ParticipantEdited)) {
    DDialogContext copy = *list;
    ControlChange(copy);
  }
  HideTestAll();
}

// The other tabs open once there are enough insureds; product type 15 also needs a company as
// owner. Tab 0 is not touched, and with four entries the loop handles tabs 1 to 3. Tab 5 is
// changed for head office or its preview alone.
void GULPartDialogEx::ShowTabs() {
  GULDocument* doc = Doc();
  TPropertyDialog* sheet = Sheet();
  if (!doc || !sheet || !sheet->GetTabControl()) return;
  bool enabled = doc->getNbrInsured() >= MinInsureds();
  if (PeekInt(ulsym::ProductType) == 15) enabled = enabled && doc->OwnerIsACompany();
  TPropertyTab* tabs = sheet->GetTabControl();
  const int n = tabs->GetEntryCount();
  for (int i = 1; i <= 4 && i < n; ++i) tabs->EnableTab(i, enabled);
  GSession* s = Session();
  if (n > 5 && s && (s->IsHeadOffice() || s->IsHOPreview())) tabs->EnableTab(5, enabled);
}

void GULPartDialogEx::ValidateRCAProduct() {
  GULDocument* doc = Doc();
  if (!doc || PeekInt(ulsym::ProductType) != 15) return;
  const int required = PeekInt(ulsym::LivesType) == ultc::ULLIVES::Joint ? 2 : 1;
  // The number of insureds has to match exactly: a joint policy with three insureds loses product
  // type 15 just as one with a single insured does. The proposal then moves to type 4 and the
  // title is written again.
  if (doc->OwnerIsACompany() && doc->getNbrInsured() == required && doc->getNbrOwnerOther() == 0) return;
  PokeInt(ulsym::ProductChoice, ultc::ULPRODUCTCHOICES::Lumivest);
  PokeInt(ulsym::CoverageSection, ultc::ULSECTIONS::BaseCoverage);
  PokeInt(ulsym::ProductType, 4);
  refreshTitle();
}

void GULPartDialogEx::refreshTitle() {
  const int product = PeekInt(ulsym::ProductType);
  std::string caption = product == 4 ? Text(5825) : product == 15 ? Text(5830) : std::string();
  caption += " " + PeekString(ulsym::ProductCode) + " " + Text(5826) + " [" +
             GetDLocale()->JulianToString(static_cast<LONG>(PeekJulian(ulsym::Date4394)), nullptr) + "]";
  TWindow* sheet = Sheet();
  // Without a window for the sheet, the caption goes to the active window of the calling thread,
  // if there is one.
  if (sheet && sheet->HWindow) ::SetWindowTextA(sheet->HWindow, caption.c_str());
  else if (HWND active = ::GetActiveWindow()) ::SetWindowTextA(active, caption.c_str());
}

// Answers 0 where a box may be used and 1 where it may not. The participant's boxes open during an
// edit, while the proposal's own fields close during it, so the two groups are not changed at the
// same time.
int GULPartDialogEx::AvailabilityTest(DDialogContext& context) {
  GULDocument* doc = Doc();
  if (!doc) return GULPartDialog::AvailabilityTest(context);
  const long selection = PeekLong(ulsym::ParticipantEdited);
  switch (context.GetId()) {
    case ulsym::PrimaryOwner: {
      if (!m_bEditing || PeekInt(ulsym::Company_6300) != 0) return 1;
      // A participant who already is the primary owner can still give that up; the test for
      // another owner applies to taking it on.
      if (PeekInt(ulsym::PrimaryOwner) != 0) return 0;
      const bool taken = m_bAdding ? doc->OwnerHasBeenEstablished()
                                   : doc->OwnerOtherThanUsEstablished(selection) || doc->OwnerHasBeenEstablished();
      return taken ? 1 : 0;
    }
    case ulsym::Company_6300:
      // A company comes in as the owner. A participant being edited can become one unless somebody
      // else owns the policy, and a new participant can while there is no owner at all.
      if (m_bEditing && !m_bAdding) return doc->OwnerOtherThanUsEstablished(selection) ? 1 : 0;
      return m_bAdding && !doc->OwnerHasBeenEstablished() ? 0 : 1;
    case ulsym::BirthDateEntered: case ulsym::Insured:
      if (!m_bEditing) return 1;
      return PeekInt(ulsym::Company_6300) != 0 ? 2 : 0;
    case ulsym::ProvinceShown: case ulsym::EffectiveDate: case ulsym::ZiruruvitionFor: case ulsym::ProvinceLabel: case ulsym::ParticipantLabel4547: return m_bEditing ? 1 : 0;
    case ulsym::TaxRateShown:
      if (m_bEditing) return 1;
      return PeekInt(ulsym::ProductType) == 4 ? 0 : 1;
    default: return GULPartDialog::AvailabilityTest(context);
  }
}

// Goes straight to DDialog, so a typecode rule of GULPartDialog does not apply on this page.
bool GULPartDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  return DDialog::IsTypecodeValid(context, code);
}

bool GULPartDialogEx::CanClose() {
  GULDocument* doc = Doc();
  if (!GULPartDialog::CanClose()) return false;
  // With a participant still open for editing, the validation of the entry alone decides; the
  // product and insured rules below are not reached.
  if (m_bEditing) return GULPartDialog::ValidateAll();
  if (!doc) return true;
  if (PeekInt(ulsym::ProductType) == 15 && !doc->OwnerIsACompany()) {
    Say(6505, 1250);
    return false;
  }
  if (PeekInt(ulsym::ProductCode) != ultc::ULPRODUCTS::SingleLife) {
    if (doc->SufficientInsuredsEntered()) {
      doc->MakeTDVector();
      return true;
    }
    // Too few insureds for a joint or multi-life policy do not hold the user on the page: the
    // proposal becomes single life and the page closes. The document's kind is changed too,
    // because SetupWindow copies it back into the page and would restore the old choice.
    PokeInt(ulsym::LivesType, ultc::ULLIVES::SingleLife);
    PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
    doc->SetLivesKind(1);
    refreshTitle();
    return true;
  }
  if (doc->IsEnoughInsured()) {
    doc->MakeTDVector();
    return true;
  }
  // Single life is the last fallback, so too few insureds here keep the page open.
  Say(4725, 1250);
  return false;
}
