// The participant dialogs' base: the current participant record and the participant set of the life record,
// the list of participants, a new participant's defaults, the common input patterns, what is available while
// no participant is under edit, the checks before the page validates or closes, help by language, and the
// small rules on a participant's risk class, children's rider and benefits.
#include <algorithm>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "DQueryLists.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFIndivDialog.h"
#include "GLFView.h"
#include "Log.h"
#include "TPropertyDialog.h"
#include "sharedforms/GProposalDialog.h"
#include "allsym.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"

using namespace lfsym;

namespace {

enum { txtMessage = 1250, txtNoBase = 17093, txtSaveOrAbort = 17110, txtOwnerTitle = 17111, txtNoOwner = 17112 };
// The values of the WinHelp commands HELP_CONTENTS, HELP_CONTEXT and HELP_CONTEXTPOPUP.
constexpr int kHelpContents = 3, kHelpContext = 1, kHelpPopup = 8;

// The sixteen critical-illness rider flags whose presence keeps the multiple-children rider.
constexpr int kCIFlags[] = {Ci10, Ci75, Ci100, CI10WithoutASeries, CI75WithoutASeries, CI100WithoutASeries,
                            CriticalIllnessRider21, Ci65, CriticalIllnessRider13, CI65Enhanced, CI10Enhanced,
                            CI75Enhanced, CriticalIllnessRider17, CI100Enhanced, CI100AccessRider,
                            CI100AccessRiderEnhanced};

// SetupControl gives these fields the whole-dollar pattern; an amount field missing from the list
// keeps what the base class set up.
constexpr int kAmountFields[] = {AccidentalDeathAmount, GuaranteedInsurabilityAmount, Term20Amount, Term10Amount,
                                 LevelTermTo65Amount, BasicSumInsured, CI10EnhancedAmount, CI75EnhancedAmount,
                                 CriticalIllnessRider17Amount, CI100EnhancedAmount, CI10Amount, CI75Amount,
                                 CI100Amount, CI10WithoutASeriesAmount, CI75WithoutASeriesAmount,
                                 CI100WithoutASeriesAmount, ChildCIAmount, MultipleChildrenAmount,
                                 CriticalIllnessRider21Amount, CI65Amount, CriticalIllnessRider13Amount,
                                 CI65EnhancedAmount, CI100AccessRiderAmount, CI100AccessRiderEnhancedAmount};

// Packs two settings into one edit pattern, the first in the high word. Pattern(6, 1) is 0x60001.
// The mask keeps the low value from spilling into the high word.
constexpr int Pattern(int high, int low) { return (high << 16) | (low & 0xFFFF); }

}  // namespace

DEFINE_RESPONSE_TABLE1(GLFIndivDialog, DDialog)
  EV_MESSAGE(WMU_CANNOTTAB, WMUCannotTab),
END_RESPONSE_TABLE;

// The names go in as display text (~): a name is shown as typed, never read as a command.
const char* GLFIndivDialog::DefaultListTemplate() {
  // A participant with ClientKind 2 is shown by MiddleName alone, through the jump to the CIE
  // label; the others by first name, last name and age.
  return "@Font('Arial',8)@if(ClientKind=2, @Goto('CIE'))~FirstName ~LastName (~Age)@Goto('END')@Label('CIE')"
         "~MiddleName@Label('END')";
}

// Each argument tolerates a null view, which leaves a dialog without document, validator or
// participants.
GLFIndivDialog::GLFIndivDialog(GLFView* view, const char* resourceName, const char* listTemplate)
    : DDialog(view ? view->GetLFDocument() : nullptr, view, resourceName, view ? view->GetValidator() : nullptr,
              nullptr),
      ratingSet(LoadSymTable("LFSUBSTD"), view ? view->GetLFDocument() : nullptr),
      clientSet(LoadSymTable("SHCLIENT"), nullptr),
      m_pLFDocument(view ? view->GetLFDocument() : nullptr) {
  Init(listTemplate);
}

// For a dialog opened from another one: it shares the parent's validator and takes the document
// directly, there being no view to ask.
GLFIndivDialog::GLFIndivDialog(GLFDocument* document, DDialog* parent, const char* resourceName,
                               const char* listTemplate)
    : DDialog(document, parent, resourceName, parent ? parent->GetValidator() : nullptr, nullptr),
      ratingSet(LoadSymTable("LFSUBSTD"), document),
      clientSet(LoadSymTable("SHCLIENT"), nullptr),
      m_pLFDocument(document) {
  Init(listTemplate);
}

// Both pointers are borrowed from the life record and are not freed here. They are null without a
// document or record, which is why the methods below test them before use.
void GLFIndivDialog::Init(const char* list) {
  listTemplate = list ? list : DefaultListTemplate();
  GLFRec* rec = m_pLFDocument ? m_pLFDocument->GetLF() : nullptr;
  participantRec = rec ? rec->GetIndiv() : nullptr;
  participantSet = rec ? rec->GetIndivs() : nullptr;
}

// The window goes first: its controls hand their last values to the records while they live.
GLFIndivDialog::~GLFIndivDialog() {
  if (HWindow) Destroy(IDCANCEL);
}

// Copies the contents of one record into another through a binary buffer. If the source cannot be
// written out, the target is left untouched. The id is a separate matter: whoever loads a
// participant assigns it afterwards.
void GLFIndivDialog::CopyImage(DDataManager* from, DDataManager* to) {
  DBinaryClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  // Must stand between writing the buffer and reading it, so that reading begins at the start of
  // the image.
  image.Reset();
  to->GetFromClipBuffer(image);
}

// Counts by walking the set, then returns to the row the caller was on. If the set stood on no
// valid row, there is none to return to and it stays at the end.
int GLFIndivDialog::BaseInsuredsInSet() {
  if (!participantSet) return 0;
  const long at = participantSet->GetIndex();
  const bool valid = participantSet->Valid();
  int n = 0;
  participantSet->Rewind();
  while (participantSet->Skip(1))
    if (participantSet->PeekInt(BaseInsured)) ++n;
  if (valid) participantSet->Goto(at);
  return n;
}

GLFDocument* GLFIndivDialog::Doc() const { return m_pLFDocument; }

// The age nearest birthday on the effective date, not today's age, so changing the effective date
// can change it.
int GLFIndivDialog::Age() const {
  return CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(DateOfBirth)), static_cast<LONG>(PeekJulian(EffectiveDate)));
}

int GLFIndivDialog::ShownAge() const {
  // The participant shown, by its birth date; 30 (the new participant's age) while there is none.
  return PeekJulian(DateOfBirth) == TJulian::NoDate ? 30 : Age();
}

std::string GLFIndivDialog::Text(int id, const char* fallback) const {
  return m_pLFDocument ? m_pLFDocument->MessageText(id, fallback) : std::string(fallback);
}

// A caption id of 0 gives an empty title. The return value is the button pressed, as the message
// box reports it.
int GLFIndivDialog::Say(int text, const char* fallback, int caption, const char* captionFallback, unsigned type) {
  const std::string t = Text(text, fallback), c = caption ? Text(caption, captionFallback) : std::string();
  return ::MessageBoxExA(HWindow, t.c_str(), c.c_str(), type, 0);
}

// Finds the property sheet this dialog belongs to, first directly, then by climbing the parent
// windows. Null when it stands on no sheet.
TPropertyDialog* GLFIndivDialog::Sheet() const {
  if (GetPropertyDialog()) return GetPropertyDialog();
  for (TWindow* w = GetParentO(); w; w = w->GetParentO())
    if (auto* sheet = dynamic_cast<TPropertyDialog*>(w)) return sheet;
  return nullptr;
}

// The list's own value comes first, as it tells what is selected now; without such a control the
// field answers.
long GLFIndivDialog::Selected() {
  DDialogContext* list = GetContext(ParticipantBeingEdited);
  return list ? list->PeekLong() : PeekLong(ParticipantBeingEdited);
}

// Brings a participant from the set into the edited record. On a negative or unknown id it answers
// false and leaves the record as it was.
bool GLFIndivDialog::LoadParticipant(long id) {
  if (!participantSet || !participantRec || id < 0) return false;
  participantSet->Rewind();
  if (!participantSet->Goto(id) || !participantSet->Valid()) return false;
  CopyImage(participantSet, participantRec);
  // Ties the record to its row: StoreParticipant uses this id to find where to write.
  participantRec->AssignId(id);
  return true;
}

// The way back from LoadParticipant. If the id is no longer in the set, nothing is written and
// nobody is told. It leaves the set on the stored row, so a caller in the middle of a walk has to
// restore its own position.
void GLFIndivDialog::StoreParticipant() {
  if (!participantSet || !participantRec) return;
  if (!participantSet->Goto(participantRec->GetId()) || !participantSet->Valid()) return;
  CopyImage(participantRec, participantSet);
  participantSet->Flush();
}

void GLFIndivDialog::RefillList() {
  if (!participantList) return;
  // The set is put back to its start before the list box reads it again.
  if (participantSet) participantSet->Rewind();
  participantList->Refill();
}

// Runs the click handler as if the button had been pressed. False can mean that the dialog has no
// such control, or that the handler itself answered false.
bool GLFIndivDialog::Press(int id) {
  DDialogContext* c = GetContext(id);
  if (!c) return false;
  DDialogContext copy = *c;
  return BnClicked(copy);
}

// Applies the rules that follow a changed field. With a control the normal change handler runs;
// without one the field rule is called directly, and the controls are then refreshed here.
void GLFIndivDialog::Changed(int id) {
  if (DDialogContext* c = GetContext(id)) {
    DDialogContext copy = *c;
    ControlChange(copy);
    return;
  }
  FieldChanged(id);
  TransferAllToControls();
}

// The setting belongs to the control document: while the proposal does not reach it, its box holds it.
bool GLFIndivDialog::SaveClientChecked() {
  // Three cases: a bound control is read through its field, a check box that exists only as a
  // window is read from the window, and with neither the field answers.
  if (GetContext(allsym::SaveClientOnExit)) return PeekInt(allsym::SaveClientOnExit) != 0;
  if (HWindow && ::GetDlgItem(HWindow, allsym::SaveClientOnExit))
    return ::IsDlgButtonChecked(HWindow, allsym::SaveClientOnExit) == BST_CHECKED;
  return PeekInt(allsym::SaveClientOnExit) != 0;
}

void GLFIndivDialog::SetSaveClient(bool on) {
  // The exact counterpart of the order in SaveClientChecked. The two must choose the same place,
  // or a value set here would not be the one read there.
  if (GetContext(allsym::SaveClientOnExit) || !HWindow || !::GetDlgItem(HWindow, allsym::SaveClientOnExit))
    PokeInt(allsym::SaveClientOnExit, on ? 1 : 0);
  else
    ::CheckDlgButton(HWindow, allsym::SaveClientOnExit, on ? BST_CHECKED : BST_UNCHECKED);
}

// ---- set-up

TWindow* GLFIndivDialog::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == ParticipantBeingEdited) {
    auto* list = new DQueryListBox(context);
    list->SetDataSource(participantSet);
    list->SetTemplate(listTemplate);
    return list;
  }
  if (context.Valid() && context.GetId() == ParticipantField18619) return new DEditQueryComboBox(context);
  // The participant's flags are integers of its record, its code lists drop-down lists on the template: the
  // control follows the template's window, and a label keeps the template's text.
  if (TWindow* made = GProposalDialog::MakeTemplateControl(context)) return made;
  // For what is left, the window class from the template decides. Without a window, or with
  // another class, the base class makes the control.
  char cls[32] = {};
  HWND window = context.Valid() ? context.GetControlWindow() : nullptr;
  const std::string kind = window && ::GetClassNameA(window, cls, sizeof cls) > 0 ? cls : "";
  if (kind == "ComboBox") return new DTypecodeComboBox(context);
  if (kind == "Static") return new DStatic(context);
  return DDialog::MakeControl(context);
}

void GLFIndivDialog::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  const int id = context.GetId();
  const LONG effective = static_cast<LONG>(PeekJulian(EffectiveDate));
  switch (id) {
    case ParticipantBeingEdited:
      participantList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      if (participantList) {
        participantList->SetDataSource(participantSet);
        participantList->SetTemplate(listTemplate);
      }
      if (participantSet && participantRec) {
        // Loads the first participant of the set into the edited record, so the dialog opens on
        // somebody. An empty set leaves the record as it is.
        participantSet->Rewind();
        if (participantSet->Skip(1) && participantSet->Valid()) {
          CopyImage(participantSet, participantRec);
          participantRec->AssignId(participantSet->GetIndex());
        }
      }
      // Comes after the load because ShownAge reads the birth date of the record just filled.
      PokeInt(FirstClientsAge, ShownAge());
      TransferAllToControls();
      return;
    // Works backwards from the effective date to a birth date that gives age 30, the same default
    // as in IndivDefaults.
    case DateOfBirth: PokeJulian(DateOfBirth, TJulian(CalcBirthdayNearestAge(30, effective))); return;
    case FirstClientsAge: PokeInt(FirstClientsAge, ShownAge()); return;
    case ParticipantField18619:
      if (m_pLFDocument && m_pLFDocument->GetSession()) m_pLFDocument->GetSession()->SetupClientList(context, &clientSet);
      return;
    case ChildRiderAmount:
      context.SetPattern(Pattern(6, 1));
      // The amount is derived from the units, 1000 for each: 3 units show 3000.
      PokeDouble(ChildRiderAmount, PeekInt(ChildRiderUnits) * 1000.0);
      return;
    case TaxRate: context.SetPattern(Pattern(3, 1)); return;
    case Term20Duration:
    case Term10Duration: context.SetPattern(Pattern(3, 0)); return;
    case ParticipantField16354: context.SetPattern(Pattern(20, 2)); return;
    case ParticipantField50604: {
      // The upper bound never falls below the lower one; with no units to give the control is grayed.
      const int most = m_pLFDocument ? std::min(20, m_pLFDocument->GetMaxChildUnits(participantRec)) : 0;
      context.SetPattern(Pattern(std::max(most, 1), 1));
      return;
    }
    default: break;
  }
  // Whole dollars with thousands separators: what the flags 1 mean to a currency edit. An amount this dictionary
  // keeps as a plain number reads the low word as its decimals, so it is given none (not one).
  if (std::find(std::begin(kAmountFields), std::end(kAmountFields), id) != std::end(kAmountFields))
    context.SetPattern(dynamic_cast<DCurrencyEdit*>(context.GetControlObject()) || !dynamic_cast<DNumEdit*>(context.GetControlObject())
                           ? editwidth::CurrencyAmount()
                           : editwidth::NumberAmount());
}

// ---- availability

int GLFIndivDialog::AvailabilityTest(DDialogContext& context) {
  // The dialog's own rules go first. Where they have no answer, a control is grayed unless a
  // participant is under edit; only then is the base class asked.
  const int answer = Availability(context.GetId());
  if (answer >= 0) return answer;
  if (!editing) return 1;
  return DDialog::AvailabilityTest(context);
}

// Answers 0 for usable and 1 for grayed, with 2 as a further state, while -1 leaves the decision
// to AvailabilityTest. It is not a pure question: a few cases also correct the field they are
// asked about.
int GLFIndivDialog::Availability(int id) {
  GLFDocument* doc = m_pLFDocument;
  const int productType = PeekInt(ProductType), plan = PeekInt(Plan);
  const bool anyParticipant = participantSet && participantSet->GetRecordCount() > 0;
  switch (id) {
    case ParticipantOption:
      if (PeekInt(ProductLine) == 16) return 2;
      break;
    case ParticipantBeingEdited:
    case AddParticipant:
    case CoverageSelectedForRating:
    case Plan:
    case BasicSumInsured:
    // Choosing, adding and the plan's own fields are held while a participant is under edit, so
    // the record being changed cannot be swapped midway.
    case PremiumFrequency: return editing ? 1 : 0;
    case EditParticipant:
    // Needs a participant to act on: with an empty set, or with nothing selected, the button stays
    // gray.
    case DeleteParticipant: return editing || !anyParticipant || Selected() < 0 ? 1 : 0;
    case SaveParticipant:
    case AbortParticipant:
    case Person: return editing ? 0 : 1;
    case Company: {
      if (!editing || !doc) return 1;
      if (doc->OwnerOtherThanUsEstablished(Selected())) return 1;
      if (doc->addingParticipant && doc->OwnerHasBeenEstablished()) return 1;
      // A participant with an insured role cannot be turned into a company; the role has to be
      // taken off first.
      return PeekInt(BaseInsured) || PeekInt(OtherInsured) ? 1 : 0;
    }
    case PercentageRating2:
    case PercentageRating2Value:
    case PercentageRating2Duration:
    case RatingField16154:
    case CI75EnhancedDuration:
    case CriticalIllnessRider17Duration:
    case CI100EnhancedDuration: return 2;
    case RatedAgeAdjustment: {
      // Tested before the product types, so with a base insured under 18 a whole life plan answers
      // 1 even where the next line would answer 2.
      if (doc && (doc->isWholeLife() || doc->isWholeLifeConversion()) && doc->nBaseInsuredAge() < 18) return 1;
      if (productType == 16 || productType == 7) return 2;
      if (!editing) return 1;
      // On these plans the adjustment is open only for coverage 101, and only while no percentage
      // extra rating is chosen. Product type 5 with plan 104 does not enter here and falls through
      // to the general rule.
      if ((productType == 5 && plan != 104) || (plan >= 125 && plan <= 132))
        return PeekInt(CoverageSelectedForRating) == 101 && PeekInt(PercentageExtraRating) == 0 ? 0 : 1;
      break;
    }
    case RatedAgeAdjustmentInYears:
      if (productType == 16 || productType == 7) return 2;
      // The years depend on the adjustment being chosen, and a percentage rating shuts them again.
      if (!editing || PeekInt(RatedAgeAdjustment) == 0) return 1;
      return PeekInt(PercentageExtraRating) ? 1 : 0;
    case ReturnOfPremiumOnDeath:
    case ReturnOfPremiumOnSurrender:
      if (plan == 114) {
        // Plan 114 does not allow these options, so a choice left over from another plan is
        // cleared when the control is tested.
        if (PeekInt(id) != 0) PokeInt(id, 0);
        return 1;
      }
      return editing ? 1 : 0;
    case IBWaiver: {
      if (editing || !participantSet) return 1;
      // The search moves the set, so its position is kept here and restored below.
      const long at = participantSet->GetIndex();
      int answer = 1;
      participantSet->Rewind();
      while (participantSet->Skip(1)) {
        if (participantSet->PeekInt(PrimaryOwner) == 0) continue;
        // Only the first primary owner found decides. With ClientKind 2 the answer stays 1;
        // otherwise the age must be 18 to 50, both included. No owner at all also leaves it at 1.
        if (participantSet->PeekInt(ClientKind) == 2) break;
        const int age = CalcAgeNearestBirthday(static_cast<LONG>(participantSet->PeekJulian(DateOfBirth)),
                                               static_cast<LONG>(PeekJulian(EffectiveDate)));
        answer = age >= 18 && age <= 50 ? 0 : 1;
        break;
      }
      if (at >= 0) participantSet->Goto(at);
      return answer;
    }
    case allsym::SaveClientOnExit: return PeekInt(Company) || !editing ? 1 : 0;
    case GuardonaEnhanced:
    case ProposalField50091:
      if (doc && doc->nBaseInsuredAge() < 18) {
        // Below 18 the enhanced flag is forced on. The other field shares the answer, but its
        // value is not written.
        if (id == GuardonaEnhanced && PeekInt(GuardonaEnhanced) != 1) PokeInt(GuardonaEnhanced, 1);
        return 2;
      }
      return editing ? 1 : 0;
    case ParticipantField50604:
      // Without a child unit to give there is nothing to enter. Otherwise the case goes on to the
      // general rule.
      if (!editing || (doc && doc->GetMaxChildUnits(participantRec) < 1)) return 1;
      break;
    default: break;
  }
  return -1;
}

// ---- the checks before validating and closing

bool GLFIndivDialog::ValidateAll() {
  // A participant under edit holds values not yet stored in the set, so the page does not validate
  // until they are saved or dropped.
  if (editing) {
    const std::string t = Text(txtSaveOrAbort, "Press SAVE or ABORT first to close this individual.");
    const std::string c = Text(txtMessage, "SH0016 Message");
    ::MessageBoxExA(nullptr, t.c_str(), c.c_str(), MB_OK, 0);
    return false;
  }
  return DDialog::ValidateAll();
}

// Outside an edit, the dialog closes only with an owner and a base insured in place, asked in that
// order so that one message appears at a time. During an edit the base class decides, and without
// a document there is nothing to check.
bool GLFIndivDialog::CanClose() {
  if (editing) return DDialog::CanClose();
  if (!m_pLFDocument) return true;
  if (!m_pLFDocument->OwnerHasBeenEstablished()) {
    Say(txtNoOwner, "None of the participants entered has been designated as the owner of the policy. One must be "
                    "designated as such to continue.", txtOwnerTitle, "Owner must be specified.");
    return false;
  }
  if (!m_pLFDocument->BaseInsuredHasBeenEstablished()) {
    Say(txtNoBase, "The minimum number of Base Insured has not been entered. Please change the Policy Type for "
                   "Single Life and review participant entries.", txtMessage, "SH0016 Message");
    return false;
  }
  return true;
}

// ---- counts, defaults and small rules

bool GLFIndivDialog::SufficientInsuredsEntered() {
  if (!m_pLFDocument || !m_pLFDocument->OwnerHasBeenEstablished()) return false;
  const int kind = PeekInt(CoverageKind);
  // Coverage kinds 23 and 24 need two base insureds, other kinds one.
  return BaseInsuredsInSet() >= (kind == 23 || kind == 24 ? 2 : 1);
}

bool GLFIndivDialog::MaximumInsuredsEntered() {
  if (!m_pLFDocument || !m_pLFDocument->OwnerHasBeenEstablished()) return false;
  const int kind = PeekInt(CoverageKind);
  // The upper limit for the same count: 13 for kinds 23 and 24, 9 for kind 21, otherwise 1. Until
  // an owner exists, the maximum never counts as reached.
  return BaseInsuredsInSet() >= (kind == 23 || kind == 24 ? 13 : kind == 21 ? 9 : 1);
}

// Fills the edited record for a new participant. Some values go straight to the record and some
// through the dialog's fields; the controls are refreshed last, once they are all in place.
void GLFIndivDialog::IndivDefaults() {
  if (!participantRec || !m_pLFDocument) return;
  const int kind = PeekInt(CoverageKind);
  const int needed = kind == 21 ? 1 : 2;
  const long count = participantSet ? participantSet->GetRecordCount() : 0;
  const int language = m_pLFDocument->GetSession() ? m_pLFDocument->GetSession()->GetLanguage() : 0;
  char last[64];
  // Numbered one above the present count: with two participants the next is Client 3. Counting
  // does not look at names in use, so after a deletion a number can come up again.
  std::snprintf(last, sizeof last, language == 0 ? "Client %li" : "Eventuel %li", count + 1);
  participantRec->PokeString(FirstName, language == 0 ? "Valued" : "Client");
  participantRec->PokeString(LastName, last);
  participantRec->PokeInt(ClientKind, 1);
  // A new participant is a person: its name fields follow the Person choice.
  participantRec->PokeInt(Person, 1);
  participantRec->PokeInt(Company, 0);
  const int bases = BaseInsuredsInSet();
  const bool owner = m_pLFDocument->OwnerHasBeenEstablished();
  // New participants become base insureds until the policy has enough. For kind 21, the first is
  // base insured and owner; the second, with an owner present, is other insured.
  participantRec->PokeInt(BaseInsured, bases < needed ? 1 : 0);
  participantRec->PokeInt(PrimaryOwner, owner ? 0 : 1);
  // For kinds 23 and 24 this role starts only at five base insureds, so with an owner and two of
  // them a new participant has no role yet and the user must choose.
  participantRec->PokeInt(OtherInsured, owner && bases >= (kind == 23 || kind == 24 ? 5 : 1) ? 1 : 0);
  participantRec->PokeDouble(TaxRate, PeekDouble(allsym::MarginalTaxRate));
  participantRec->PokeInt(ProvinceOfResidence, PeekInt(allsym::DefaultProvince));
  participantRec->PokeJulian(DateOfBirth,
                             TJulian(CalcBirthdayNearestAge(30, static_cast<LONG>(PeekJulian(EffectiveDate)))));
  participantRec->PokeInt(Sex, 2);
  PokeInt(Class, 5);
  PokeInt(AgesEnteredByDateOfBirth, PeekInt(HowAgesAreEntered) == 1 ? 1 : 0);
  participantRec->PokeString(CompanyName, "");
  m_pLFDocument->DefaultRiders(participantRec);
  TransferAllToControls();
}

std::string GLFIndivDialog::HelpFile() const {
  const int language = m_pLFDocument && m_pLFDocument->GetSession() ? m_pLFDocument->GetSession()->GetLanguage() : 0;
  // A language without a help file gives an empty name, which HelpContext takes as no help to
  // show.
  if (language != 0 && language != 1) return {};
  CAppConfig* config = CAppConfig::GetInstance();
  const std::string folder = config ? config->GetAppPath(CAppConfig::RUNPATH) : "";
  // Folder and name are joined as they are, so the configured path has to end with its separator.
  return folder + (language == 0 ? "VOSKENG.HLP" : "VOSKFRC.HLP");
}

void GLFIndivDialog::HelpContext(unsigned long context, bool popup) {
  // Help on the risk class opens in the full help window, even when a popup was asked for.
  if (context == static_cast<unsigned long>(Class)) popup = false;
  const std::string file = HelpFile();
  if (file.empty()) return;
  const UINT command = context == 0 ? kHelpContents : popup ? kHelpPopup : kHelpContext;
  if (!::WinHelpA(HWindow, file.c_str(), command, context))
    CLog::Printf("help not shown: %s, command %u, context %lu\n", file.c_str(), command, context);
}

void GLFIndivDialog::ShowTabs() {
  TPropertyDialog* sheet = Sheet();
  if (!sheet || !m_pLFDocument) return;
  // The first tab is left alone, as the loop starts at 1; the others open only when there is a
  // base insured.
  const bool enable = m_pLFDocument->BaseInsuredHasBeenEstablished();
  for (int i = 1; i < sheet->GetEntryCount(); ++i) EnableTab(i, enable);
}

// Keeps the risk class in step with the age. Class 8 is for those under the limit, which is 18, or
// 16 for someone who is only the owner. At 17 an insured gets class 8, while a mere owner holding
// class 8 goes to 5.
void GLFIndivDialog::ValidateRiskClass(int age) {
  const bool ownerOnly = PeekInt(PrimaryOwner) == 1 && PeekInt(BaseInsured) == 0 && PeekInt(OtherInsured) == 0;
  const int limit = ownerOnly ? 16 : 18;
  if (age < limit) {
    PokeInt(Class, 8);
    // This field overrides the class just set and gives 5 in its place. The age adjustments are
    // dropped in both cases.
    if (PeekInt(ParticipantField50641)) PokeInt(Class, 5);
    PokeInt(RatedAgeAdjustment, 0);
    PokeInt(RatedAgeAdjustmentInYears, 0);
  } else if (PeekInt(Class) == 8) {
    // Only class 8 is replaced once the limit is reached; a class chosen for an adult is kept.
    PokeInt(Class, 5);
    PokeInt(ParticipantField50641, 0);
  }
}

void GLFIndivDialog::ValidateMultipleCI() {
  // On this line the rider does not depend on the flags below, so it is left as it is.
  if (PeekInt(ProductLine) == 16) return;
  for (int flag : kCIFlags)
    if (PeekInt(flag)) return;
  PokeInt(MultipleChildrenCriticalIllnessRider, 0);
}

// Takes both benefits from participants who are neither base insured nor holders of Term10 or
// Term20. It works on the set alone: the edited record keeps its values until loaded again, and
// the set is left at its end.
void GLFIndivDialog::DeleteAllInvalidADB_GIB(GLFDocument::WhichKind) {
  if (!participantSet) return;
  participantSet->Rewind();
  while (participantSet->Skip(1)) {
    if (participantSet->PeekInt(BaseInsured) || participantSet->PeekInt(Term10) || participantSet->PeekInt(Term20))
      continue;
    participantSet->PokeInt(AccidentalDeathBenefit, 0);
    // With the benefit off, the amount goes back to 10000, not to zero; the flag alone tells
    // whether it applies.
    participantSet->PokeDouble(AccidentalDeathAmount, 10000.0);
    participantSet->PokeInt(GuaranteedInsurabilityBenefit, 0);
    participantSet->PokeDouble(GuaranteedInsurabilityAmount, 10000.0);
    participantSet->Flush();
  }
}
