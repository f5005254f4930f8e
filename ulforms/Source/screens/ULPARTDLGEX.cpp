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
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"

const char* GULPartDialogEx::szTemplate =
    "@Font('Arial',8)@GoXY(0.1,@YPos())@if(UL_IB_IOwner, 'P', @IF(UL_IB_IOwnerOther, 'O', ' ')) "
    "@if(UL_IT_IIndivType=2, @Goto('CIE'))@GoXY(0.5,@YPos())~UL_IS_IFName ~UL_IS_ILName @GoXY(2.3,@YPos())"
    "~UL_II_AgeNB @GoXY(2.6,@YPos())~UL_IT_ISex @GoXY(3.0,@YPos())@IF( (UL_II_AgeNB < 18), ( @IF( "
    "(UL_IB_NonSmoker18), @Text(\"Child, NS-18\"), @Text(\"Child\") ) ) , ~UL_IT_IRiskClass )  @Goto('END')"
    "@Label('CIE')@GoXY(0.5,@YPos())@truncate(UL_IS_ICompanyName,0,20)@Label('END')";

const char* GULPartDialogEx::szTemplate2 =
    "@Font('Arial',8)@GoXY(0.1,@YPos())@if(UL_IB_IOwner, 'P', @IF(UL_IB_IOwnerOther, 'A', ' ')) "
    "@if(UL_IT_IIndivType=2, @Goto('CIE'))@GoXY(0.5,@YPos())~UL_IS_IFName ~UL_IS_ILName @GoXY(2.3,@YPos())"
    "~UL_II_AgeNB @GoXY(2.6,@YPos())~UL_IT_ISex @GoXY(3.0,@YPos())@IF( (UL_II_AgeNB < 18), ( @IF( "
    "(UL_IB_NonSmoker18), @Text(\"enfant, NF-18\"), @Text(\"enfant\") ) ) , ~UL_IT_IRiskClass )  @Goto('END')"
    "@Label('CIE')@GoXY(0.5,@YPos())@truncate(UL_IS_ICompanyName,0,20)@Label('END')";

DEFINE_RESPONSE_TABLE1(GULPartDialogEx, GULPartDialog)
END_RESPONSE_TABLE;

namespace {

constexpr int kAdd = 4012, kEdit = 4014, kSave = 4015, kList = 4339;

void CopyRecord(DDataManager* from, DDataManager* to) {
  DBlobClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

}  // namespace

GULPartDialogEx::GULPartDialogEx(GULView* view, const char* resourceName, bool newProposal)
    : GULPartDialog(view, resourceName, newProposal), m_bNewProposalEx(newProposal) {}

int GULPartDialogEx::MinInsureds() const {
  const int type = PeekInt(4470);
  return type == 22 || type == 23 ? 2 : 1;
}

void GULPartDialogEx::mapFrom() {
  PokeInt(6300, PeekInt(4027) != 0 ? 1 : 0);
  PokeInt(6305, PeekInt(4124) != 0 || PeekInt(4125) != 0 ? 1 : 0);
  // The entry mode's box and the radio pair behind it (the participant's fields, which the date and age
  // fields follow): the date of birth unless the age nearest (2) is chosen.
  const bool birth = PeekInt(5118) != 2;
  PokeInt(6301, birth ? 1 : 0);
  PokeInt(5116, birth ? 1 : 0);
  PokeInt(5117, birth ? 0 : 1);
  ShowPickerButton(PeekInt(6300) == 0);
}

void GULPartDialogEx::mapTo() {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndiv) return;
  const bool company = PeekInt(6300) != 0;
  PokeInt(4192, company ? 2 : 1);
  // The person and company radio pair (out of sight here) shows the individual type, and the field rules read
  // the pair: it follows the type, else the company name stays hidden and the person's fields stay shown.
  PokeInt(4027, company ? 1 : 0);
  PokeInt(4031, company ? 0 : 1);
  if (PeekInt(6305) == 0 || company) {
    m_pIndiv->PokeInt(4124, 0);
    m_pIndiv->PokeInt(4125, 0);
  } else if (doc->IsParticipantEdit() && doc->IsPersonABaseInsured(m_pIndiv->GetId())) {
    m_pIndiv->PokeInt(4124, 1);
    m_pIndiv->PokeInt(4125, 0);
  } else {
    const int minimum = doc->IsParticipantEdit() ? doc->GetMinNumberOfInsureds() : MinInsureds();
    // Only a single-life proposal takes a minor as its base insured (as verifyInsuredType has it): in a joint or
    // multi-life proposal a participant born less than 18 years before the effective date is an other insured.
    const LONG birth = static_cast<LONG>(PeekJulian(4159));
    const bool minor = PeekInt(4470) != 21 && birth != TJulian::NoDate && birth != 0 &&
                       CalcAgeNearestBirthday(birth, Effective()) < 18;
    const bool base = CountBaseInsureds() < minimum && !minor;
    m_pIndiv->PokeInt(4124, base ? 1 : 0);
    m_pIndiv->PokeInt(4125, base ? 0 : 1);
  }
  TransferAllToControls();
}

bool GULPartDialogEx::verifyInsuredType() {
  GULDocument* doc = Doc();
  if ((m_pIndiv->PeekInt(4124) == 0 && m_pIndiv->PeekInt(4125) == 0) || m_pIndiv->PeekInt(4192) == 2) {
    m_pIndiv->PokeInt(4124, 0);
    m_pIndiv->PokeInt(4125, 0);
    return false;
  }
  if (doc->IsParticipantEdit() && doc->IsPersonABaseInsured(m_pIndiv->GetId())) {
    m_pIndiv->PokeInt(4124, 1);
    m_pIndiv->PokeInt(4125, 0);
    return true;
  }
  const int count = CountBaseInsureds();
  const int minimum = doc->GetMinNumberOfInsureds();
  const bool base = PeekInt(4470) == 21 ? count < minimum : count < minimum && m_pIndiv->PeekInt(4146) >= 18;
  m_pIndiv->PokeInt(4124, base ? 1 : 0);
  m_pIndiv->PokeInt(4125, base ? 0 : 1);
  return base;
}

void GULPartDialogEx::validateInsured() {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  const int minimum = MinInsureds();
  if (doc->getNbrBaseInsured() >= minimum) return;
  const long at = m_pIndivs->GetIndex();
  int count = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid() && count < minimum;
       more = m_pIndivs->Skip(1)) {
    CopyRecord(m_pIndivs, m_pIndiv);
    const long id = m_pIndivs->GetIndex();
    m_pIndiv->AssignId(id);
    if (verifyInsuredType()) ++count;
    m_pIndivs->Goto(id);  // the count walks the set; back to this participant
    CopyRecord(m_pIndiv, m_pIndivs);
    m_pIndivs->Flush();
  }
  m_pIndivs->Rewind();
  if (at >= 0) m_pIndivs->Goto(at);
}

void GULPartDialogEx::SetupWindow() {
  GULDocument* doc = Doc();
  if (doc) {
    const int setting = doc->GetLivesKind(), choice = PeekInt(6320), type = PeekInt(4470);
    const bool inStep = (setting == 1 && choice == 1 && type == 21) || (setting == 2 && choice == 2 && type == 23) ||
                        (setting == 3 && choice == 3 && type == 22);
    if (!inStep) {
      PokeInt(6320, setting);
      if (setting == 1) PokeInt(4470, 21);
      else if (setting == 2) PokeInt(4470, 23);
      else if (setting == 3) PokeInt(4470, 22);
    }
  }
  DDialog::SetupWindow();
  mapFrom();
  m_bNewProposalEx = false;
}

void GULPartDialogEx::SetupControl(DDialogContext& context) {
  GULPartDialog::SetupControl(context);
  switch (context.GetId()) {
    case kAdd:
      if (m_bNewProposalEx) mapFrom();
      else if (GULDocument* doc = Doc()) {
        GULDocument::EditState state = doc->GetEditState();
        state.editing = false;
        doc->SetEditState(state);
      }
      break;
    case kList:
      if (m_pList) {
        m_pList->SetDataSource(m_pIndivs);
        m_pList->SetTemplate(Language() == 0 ? szTemplate : szTemplate2);
        m_pList->Refill();
      }
      break;
    case 6309: context.SetPattern(0x30001); break;
    default: break;
  }
}

void GULPartDialogEx::Defaults() {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndiv) return;
  m_pIndiv->PokeDouble(4168, PeekDouble(1002));
  m_pIndiv->PokeInt(4193, PeekInt(6308));
  const bool base = CountBaseInsureds() < MinInsureds();
  m_pIndiv->PokeInt(4124, base ? 1 : 0);
  m_pIndiv->PokeInt(4125, base ? 0 : 1);
  m_pIndiv->PokeInt(4126, doc->OwnerHasBeenEstablished() ? 0 : 1);
  m_pIndiv->PokeInt(4127, 0);
  PokeInt(4308, 30);
  m_pIndiv->PokeJulian(4159, TJulian(CalcBirthdayNearestAge(30, Effective())));
  PokeInt(5118, PeekInt(1801));
  PokeInt(6301, PeekInt(5118) == 1 ? 1 : 0);
  m_pIndiv->PokeJulian(4159, TJulian(TJulian::NoDate));
  m_pIndiv->PokeInt(4194, 2);
  m_pIndiv->PokeInt(4195, 5);
  m_pIndiv->PokeInt(4196, 1);
  m_pIndiv->PokeString(4186, "");
  m_pIndiv->PokeInt(5037, 0);
  m_pIndiv->PokeDouble(5045, 100000.0);
  const int coi = PeekInt(4448);
  const int kind = coi == 1 ? 1 : coi == 0 ? 0 : 3;
  m_pIndiv->PokeInt(5046, kind);
  m_pIndiv->PokeInt(5039, coi == 1 ? 1 : 0);
  m_pIndiv->PokeInt(5040, coi == 0 ? 1 : 0);
  m_pIndiv->PokeInt(5049, kind == 3 ? 1 : 0);
  const bool level = PeekInt(4362) == 1;
  m_pIndiv->PokeInt(5042, level ? 1 : 0);
  m_pIndiv->PokeInt(5043, level ? 0 : 1);
  m_pIndiv->PokeInt(5089, PeekInt(4392));
  m_pIndiv->PokeInt(5044, PeekInt(4470) == 21 ? 54 : 2);
  DBlobClipBuffer empty(1, 1);
  m_pIndiv->Poke(5201, empty);
  TransferAllToControls();
}

void GULPartDialogEx::ControlChange(DDialogContext& context) {
  GULDocument* doc = Doc();
  if (!doc) return GULPartDialog::ControlChange(context);
  switch (context.GetId()) {
    case kList:
      if (!m_bAdding && !m_bEditing && Effective() != -1) {
        LoadSelected();
        mapFrom();
        GULPartDialog::ControlChange(context);
      }
      return;
    case 6300:
      // The boxes map to the participant's kind only (the radio pair's rules do not run); the fields and the
      // picker's drop button then follow the kind at once.
      mapTo();
      ShowPickerButton(PeekInt(6300) == 0);
      HideTestAll();
      return;
    case 6301: {
      const bool on = PeekInt(6301) != 0;
      PokeInt(5118, on ? 1 : 2);
      PokeInt(5116, on ? 1 : 0);
      PokeInt(5117, on ? 0 : 1);
      GULPartDialog::ControlChange(context);
      return;
    }
    case 6305:
      mapTo();
      GULPartDialog::ControlChange(context);
      return;
    case 6308: {
      const int age = doc->GetOwnerAge();
      const int maximum = doc->OwnerIsAnInsured() ? 80 : 99;
      if (PeekInt(6308) == 10 && age < 18 && age != -1) {
        SayText(GULValidator::Format(Text(4702), {18, maximum}), "");
        const int fallback = PeekInt(1039);
        PokeInt(6308, fallback == 10 ? 8 : fallback);
        GULPartDialog::ControlChange(context);
      }
      setProvAndTax();
      return;
    }
    case 6309: setProvAndTax(); return;
    default: GULPartDialog::ControlChange(context); return;
  }
}

void GULPartDialogEx::setProvAndTax() {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  PokeInt(4343, PeekInt(6308));
  const long at = m_pIndivs->GetIndex();
  const double rate = PeekDouble(6309);
  const int province = PeekInt(6308);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1)) {
    if (m_pIndivs->PeekInt(4126) == 0) continue;
    // Written in the set's record: the individual record keeps the participant being edited.
    m_pIndivs->PokeDouble(4168, rate);
    m_pIndivs->PokeInt(4193, province);
    m_pIndivs->Flush();
  }
  m_pIndivs->Rewind();
  if (at >= 0) m_pIndivs->Goto(at);
}

bool GULPartDialogEx::BnClicked(DDialogContext& context) {
  GULDocument* doc = Doc();
  if (!doc || Effective() == -1) return true;
  bool answer = false;
  switch (context.GetId()) {
    case kEdit:
      answer = GULPartDialog::BnClicked(context);
      mapFrom();
      HideTestAll();  // the date or the age, by the entry mode just mapped
      break;
    case kAdd:
      answer = GULPartDialog::BnClicked(context);
      Defaults();
      mapFrom();
      HideTestAll();
      break;
    case kSave:
      mapTo();
      answer = GULPartDialog::BnClicked(context);
      if (!m_bEditing) {
        validateInsured();
        ShowTabs();
        ValidateRCAProduct();
      }
      if (doc->IsEnoughInsured()) doc->MakeTDVector();
      break;
    case 6310: case 6311:
      mapTo();
      answer = GULPartDialog::BnClicked(context);
      break;
    default:
      answer = GULPartDialog::BnClicked(context);
      validateInsured();
      ShowTabs();
      // After Abort the boxes show the participant now in the edit area, not the one given up.
      if (context.GetId() == 4010) {
        mapFrom();
        HideTestAll();
      }
      break;
  }
  return answer;
}

void GULPartDialogEx::DoubleClick(DDialogContext& context) {
  if (context.GetId() != kList || Effective() == -1) return;
  Press(kEdit);
  if (DDialogContext* list = GetContext(kList)) {
    DDialogContext copy = *list;
    ControlChange(copy);
  }
  HideTestAll();
}

void GULPartDialogEx::ShowTabs() {
  GULDocument* doc = Doc();
  TPropertyDialog* sheet = Sheet();
  if (!doc || !sheet || !sheet->GetTabControl()) return;
  bool enabled = doc->getNbrInsured() >= MinInsureds();
  if (PeekInt(1197) == 15) enabled = enabled && doc->OwnerIsACompany();
  TPropertyTab* tabs = sheet->GetTabControl();
  const int n = tabs->GetEntryCount();
  for (int i = 1; i <= 4 && i < n; ++i) tabs->EnableTab(i, enabled);
  GSession* s = Session();
  if (n > 5 && s && (s->IsHeadOffice() || s->IsHOPreview())) tabs->EnableTab(5, enabled);
}

void GULPartDialogEx::ValidateRCAProduct() {
  GULDocument* doc = Doc();
  if (!doc || PeekInt(1197) != 15) return;
  const int required = PeekInt(6320) == 3 ? 2 : 1;
  if (doc->OwnerIsACompany() && doc->getNbrInsured() == required && doc->getNbrOwnerOther() == 0) return;
  PokeInt(6338, 1);
  PokeInt(6323, 7);
  PokeInt(1197, 4);
  refreshTitle();
}

void GULPartDialogEx::refreshTitle() {
  const int product = PeekInt(1197);
  std::string caption = product == 4 ? Text(5825) : product == 15 ? Text(5830) : std::string();
  caption += " " + PeekString(4470) + " " + Text(5826) + " [" +
             GetDLocale()->JulianToString(static_cast<LONG>(PeekJulian(4394)), nullptr) + "]";
  TWindow* sheet = Sheet();
  if (sheet && sheet->HWindow) ::SetWindowTextA(sheet->HWindow, caption.c_str());
  else if (HWND active = ::GetActiveWindow()) ::SetWindowTextA(active, caption.c_str());
}

int GULPartDialogEx::AvailabilityTest(DDialogContext& context) {
  GULDocument* doc = Doc();
  if (!doc) return GULPartDialog::AvailabilityTest(context);
  const long selection = PeekLong(kList);
  switch (context.GetId()) {
    case 4126: {
      if (!m_bEditing || PeekInt(6300) != 0) return 1;
      if (PeekInt(4126) != 0) return 0;
      const bool taken = m_bAdding ? doc->OwnerHasBeenEstablished()
                                   : doc->OwnerOtherThanUsEstablished(selection) || doc->OwnerHasBeenEstablished();
      return taken ? 1 : 0;
    }
    case 6300:
      if (m_bEditing && !m_bAdding) return doc->OwnerOtherThanUsEstablished(selection) ? 1 : 0;
      return m_bAdding && !doc->OwnerHasBeenEstablished() ? 0 : 1;
    case 6301: case 6305:
      if (!m_bEditing) return 1;
      return PeekInt(6300) != 0 ? 2 : 0;
    case 6308: case 4341: case 4442: case 4546: case 4547: return m_bEditing ? 1 : 0;
    case 6309:
      if (m_bEditing) return 1;
      return PeekInt(1197) == 4 ? 0 : 1;
    default: return GULPartDialog::AvailabilityTest(context);
  }
}

bool GULPartDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  return DDialog::IsTypecodeValid(context, code);
}

bool GULPartDialogEx::CanClose() {
  GULDocument* doc = Doc();
  if (!GULPartDialog::CanClose()) return false;
  if (m_bEditing) return GULPartDialog::ValidateAll();
  if (!doc) return true;
  if (PeekInt(1197) == 15 && !doc->OwnerIsACompany()) {
    Say(6505, 1250);
    return false;
  }
  if (PeekInt(4470) != 21) {
    if (doc->SufficientInsuredsEntered()) {
      doc->MakeTDVector();
      return true;
    }
    PokeInt(6320, 1);
    PokeInt(4470, 21);
    doc->SetLivesKind(1);
    refreshTitle();
    return true;
  }
  if (doc->IsEnoughInsured()) {
    doc->MakeTDVector();
    return true;
  }
  Say(4725, 1250);
  return false;
}
