// The coverage tab: construction, the translations between its choice controls and the proposal's coverage
// kind, product line and plan, the return-of-premium options shown as two check boxes, the set-up of its window
// and controls, and its checks before it validates or closes.
#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DSpinner.h"
#include "DSymTable.h"
#include "GLFCoverage.h"
#include "GLFView.h"
#include "Log.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"

using namespace lfsym;

namespace {

enum { txtMessage = 1250, txtNoBase = 17093 };
const char* const kNoBase = "The minimum number of Base Insured has not been entered. Please change the Policy Type "
                            "for Single Life and review participant entries.";
const char* const kPersonLine = "@Font('Arial',8) ~FirstName ~LastName (~Age)";

// The nine return-of-premium fields with their check boxes, in the order every operation visits them.
struct RopRow {
  int rider, field, surrender, death;
};
// A return-of-premium field needs a row here to be shown in its boxes, read back from them and
// converted by convertROP. The two joint fields have none, and convertROP handles them on their
// own.
constexpr RopRow kRopRows[] = {
    {Ci10, CI10ReturnOfPremium, CI10ReturnOfPremiumOnSurrenderShown, CI10ReturnOfPremiumOnDeathShown},
    {Ci65, CI65ReturnOfPremium, CI65ReturnOfPremiumOnSurrenderShown, CI65ReturnOfPremiumOnDeathShown},
    {Ci75, CI75ReturnOfPremium, CI75ReturnOfPremiumOnSurrenderShown, CI75ReturnOfPremiumOnDeathShown},
    {Ci100, CI100ReturnOfPremium, CI100ReturnOfPremiumOnSurrenderShown, CI100ReturnOfPremiumOnDeathShown},
    {CI10Enhanced, CI10EnhancedReturnOfPremium, EnhancedCI10ReturnOfPremiumOnSurrenderShown,
     EnhancedCI10ReturnOfPremiumOnDeathShown},
    {CI65Enhanced, CI65EnhancedReturnOfPremium, EnhancedCI65ReturnOfPremiumOnSurrenderShown,
     EnhancedCI65ReturnOfPremiumOnDeathShown},
    {CI75Enhanced, CI75EnhancedReturnOfPremium, EnhancedCI75ReturnOfPremiumOnSurrenderShown,
     EnhancedCI75ReturnOfPremiumOnDeathShown},
    {CI100Enhanced, CI100EnhancedReturnOfPremium, EnhancedCI100ReturnOfPremiumOnSurrenderShown,
     EnhancedCI100ReturnOfPremiumOnDeathShown},
    {GuardonaCriticalIllnessChildRider, ChildCIReturnOfPremiumCode, ChildCIReturnOfPremiumOnSurrender,
     ChildCIReturnOfPremiumOnDeath},
};

struct ChoicePlan {
  int choice, plan;
};
// Read in both directions, so a choice and a plan may each stand here once. Choice 24 is left out
// because it covers several plans. Choices 16, 20 and 22 have no row either, and PlanOfChoice
// answers 0 for them.
constexpr ChoicePlan kChoicePlans[] = {{10, 106}, {11, 107}, {12, 109}, {13, 108}, {14, 111},
                                       {15, 112}, {17, 114}, {18, 115}, {19, 110}, {21, 124}};

// A known code stays; anything else read from a stored proposal is shown as none, and logged.
int KnownRop(int code, int field) {
  // The known codes are those RopCode produces: 102 for surrender, 105 for death, 106 for both,
  // 104 for none. A stored 0 therefore becomes 104 and leaves a line in the log.
  switch (code) {
    case 102: case 104: case 105: case 106: return code;
    default:
      CLog::PrintHeader("LFCOVDLG", 1);
      CLog::Printf("return-of-premium field %d held %d: shown as 104\n", field, code);
      return 104;
  }
}

}  // namespace

DEFINE_RESPONSE_TABLE1(GLFCoverageDialogEx, GLFIndivDialog)
  EV_MESSAGE(WMU_CANNOTTAB, WMUCannotTab),
END_RESPONSE_TABLE;

// In dialog units from the list's left; the headings over the list stand at the same places.
const int GLFCoverageDialogEx::kListTabStops[9] = {2, 30, 88, 102, 128, 200, 272, 316, 400};

// personSet is an in-memory set with the LFINDIV structure. The page owns it because the
// participant combo box takes its rows from it.
GLFCoverageDialogEx::GLFCoverageDialogEx(GLFView* v, const char* resourceName, const char* listTemplate)
    : GLFIndivDialog(v, resourceName, listTemplate), personSet(LoadSymTable("LFINDIV"), nullptr), view(v) {
  for (int& id : participantIds) id = -1;
}

GLFCoverageDialogEx::~GLFCoverageDialogEx() {
  // The window has to go while this object is still whole: after this body its members are
  // destroyed, among them the personSet that serves the combo box.
  if (HWindow) Destroy(IDCANCEL);
}

// ---- translations

int GLFCoverageDialogEx::KindOfPolicyType(int policyType) {
  // An answer of 0 means there is no translation, and mapTo then leaves CoverageKind alone.
  switch (policyType) {
    case 1: return 21;
    case 2: return 23;
    case 3: return 24;
    default: return 0;
  }
}

int GLFCoverageDialogEx::PolicyTypeOfKind(int kind) {
  switch (kind) {
    case 21: return 1;
    case 23: return 2;
    // Two kinds share type 3, so a proposal of kind 22 shows type 3 and is written back as 24 by
    // mapTo.
    case 22: case 24: return 3;
    default: return 0;
  }
}

int GLFCoverageDialogEx::LineOfProduct(int product) {
  constexpr int kLines[] = {0, 4, 15, 7, 14, 6, 16, 17};
  return product >= 1 && product <= 7 ? kLines[product] : 0;
}

int GLFCoverageDialogEx::ProductOfLine(int line) { return GLFExpressDialogEx::ProductOfLine(line); }

int GLFCoverageDialogEx::ChoiceOfPlan(int plan) {
  for (const ChoicePlan& c : kChoicePlans)
    if (c.plan == plan) return c.choice;
  // Plans 125 to 132 share one choice, so 127 gives 24. An unknown plan gives 0, on which mapFrom
  // keeps the choice already shown.
  return plan >= 125 && plan <= 132 ? 24 : 0;
}

int GLFCoverageDialogEx::PlanOfChoice(int choice, int productType, int plan) {
  for (const ChoicePlan& c : kChoicePlans)
    if (c.choice == choice) return c.plan;
  // Choice 24 cannot be turned back into one plan. Under product type 6 it means 125; otherwise
  // the plan passed in is returned, so 127 stays 127 under type 17.
  if (choice == 24 && productType == 6) return 125;
  return choice == 24 ? plan : 0;
}

// Carries the proposal's codes to the choice controls. A translation that answers 0 is skipped, so
// an unknown code leaves its control at the value it had.
void GLFCoverageDialogEx::mapFrom() {
  const int kind = PeekInt(CoverageKind);
  if (const int type = PolicyTypeOfKind(kind)) PokeInt(PolicyType, type);
  if (kind == 21) PokeInt(SurvivorsInsuranceBenefit, 0);
  if (const int product = ProductOfLine(PeekInt(ProductLine))) PokeInt(Product, product);
  if (const int choice = ChoiceOfPlan(PeekInt(Plan))) PokeInt(CoverageType, choice);
  if (GetContext(ParticipantBeingEdited) && GetContext(CoverageParticipant)) sincIndiv();
}

// The way back from the choice controls. It has to run after a control field is poked and before
// code that reads CoverageKind, ProductLine or Plan.
void GLFCoverageDialogEx::mapTo() {
  const int policyType = PeekInt(PolicyType);
  if (const int kind = KindOfPolicyType(policyType)) PokeInt(CoverageKind, kind);
  PokeString(CoverageKindAsText, PeekString(CoverageKind).c_str());
  if (const int line = LineOfProduct(PeekInt(Product))) {
    PokeInt(ProductLine, line);
    if (GetDocument()) GetDocument()->PokeInt(ProductType, line);
  }
  const int choice = PeekInt(CoverageType), plan = PeekInt(Plan);
  // A 0 leaves Plan as it is, and a plan that is already right is not poked again.
  if (const int to = PlanOfChoice(choice, PeekInt(ProductType), plan); to && to != plan) PokeInt(Plan, to);
  if (policyType == 1) PokeInt(SurvivorsInsuranceBenefit, 0);
  if (GetContext(ParticipantBeingEdited) && GetContext(CoverageParticipant)) sincIndiv();
  loadRiderJoint();
}

// ---- return of premium

int GLFCoverageDialogEx::RopCode(bool surrender, bool death) {
  if (surrender && death) return 106;
  if (surrender) return 102;
  return death ? 105 : 104;
}

// Shows one stored code as two ticks. An unknown code is replaced in the record as well as on the
// page, so the correction goes along when the record is next stored.
void GLFCoverageDialogEx::indivmapFrom(DRec* record, int field, int surrenderBox, int deathBox) {
  if (!record) return;
  const int stored = record->PeekInt(field);
  const int code = KnownRop(stored, field);
  if (code != stored) {
    // Through the page when it shows the field, else into the record itself.
    if (GetContext(field)) PokeInt(field, code);
    record->PokeInt(field, code);
  }
  PokeInt(surrenderBox, RopSurrender(code) ? 1 : 0);
  PokeInt(deathBox, RopDeath(code) ? 1 : 0);
}

void GLFCoverageDialogEx::indivmapFrom() {
  for (const RopRow& r : kRopRows) indivmapFrom(participantRec, r.field, r.surrender, r.death);
}

void GLFCoverageDialogEx::indivMapROPHelper(DRec* record, int surrenderBox, int deathBox, int field) {
  if (!record) return;
  record->PokeInt(field, RopCode(PeekInt(surrenderBox) != 0, PeekInt(deathBox) != 0));
}

// Writes the fields from whatever the boxes show, so indivmapFrom must have run since
// participantRec was last loaded. Otherwise one participant's choices would land in another's
// record.
void GLFCoverageDialogEx::indivmapTo() {
  for (const RopRow& r : kRopRows) indivMapROPHelper(participantRec, r.surrender, r.death, r.field);
}

// Takes the surrender part out of a code: 106 becomes 105 and 102 becomes 104. With 104 or 105
// neither the record nor the box is touched.
void GLFCoverageDialogEx::removeROPS(DRec* record, int field, int surrenderBox) {
  if (!record) return;
  const int code = record->PeekInt(field);
  if (code != 106 && code != 102) return;
  record->PokeInt(field, code == 106 ? 105 : 104);
  PokeInt(surrenderBox, 0);
}

// Runs when product 3, 5 or 7 is taken. It changes the document's participants directly in their
// set, stores them one by one and returns to the starting position.
void GLFCoverageDialogEx::convertROP() {
  GLFDocument* doc = Doc();
  DRecSet* set = doc && doc->GetLF() ? doc->GetLF()->GetIndivs() : nullptr;
  if (!set) return;
  const long at = set->GetIndex();
  for (bool more = set->Rewind() && set->Skip(1); more; more = set->Skip(1)) {
    for (const RopRow& r : kRopRows) removeROPS(set, r.field, r.surrender);
    // The two joint riders share one surrender box, so both fields are converted here for a
    // participant who holds either rider.
    if (set->PeekInt(JointCI65Enhanced) != 0 || set->PeekInt(JointCI65) != 0) {
      removeROPS(set, JointCI65EnhancedReturnOfPremium, JointCIReturnOfPremiumOnSurrender);
      removeROPS(set, JointCI65ReturnOfPremium, JointCIReturnOfPremiumOnSurrender);
    }
    set->Flush();
  }
  set->Rewind();
  if (at >= 0) set->Goto(at);
}

// ---- set-up

void GLFCoverageDialogEx::SetupWindow() {
  // While editing is true, ValidateAll answers true without checking the section.
  editing = true;
  closing = false;
  // Brackets the base's set-up. As long as it is true, SetupControl does not refresh the whole
  // page, since some controls may not be bound yet.
  settingUp = true;
  GLFIndivDialog::SetupWindow();
  settingUp = false;
  if (GLFDocument* doc = Doc()) doc->editingParticipant = true;
  RefillParticipantList();
  if (GetContext(ParticipantBeingEdited) && GetContext(CoverageParticipant)) sincIndiv();
  // The page shows the participant of its combo box (the participant list's set-up loaded the first of all).
  if (DDialogContext* shown = GetContext(CoverageParticipant);
      shown && shown->PeekLong() > 0 && participantRec && participantRec->GetId() != shown->PeekLong()) {
    LoadParticipant(shown->PeekLong());
    TransferAllToControls();
  }
  // Comes after the last load above, so the boxes belong to the participant finally shown.
  indivmapFrom();
  refreshList();
}

// SetupControl later casts these two controls to the query classes. With another class the combo
// box would stay unfilled and coverageList would be null.
TWindow* GLFCoverageDialogEx::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == CoverageParticipant) return new DQueryComboBox(context);
  if (context.Valid() && context.GetId() == CoverageLines) return new DQueryListBox(context);
  return GLFIndivDialog::MakeControl(context);
}

void GLFCoverageDialogEx::SetupControl(DDialogContext& context) {
  GLFIndivDialog::SetupControl(context);
  switch (context.GetId()) {
    case CoverageParticipant: {
      mapFrom();
      // Emptied first, because a repeated set-up would otherwise list the participants twice.
      personSet.Zap();
      if (!participantSet || !participantRec) return;
      const long at = participantSet->GetIndex();
      for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
        if (participantSet->PeekInt(ClientKind) == 2) continue;
        const long id = participantSet->GetIndex();
        personSet.Append();
        CopyImage(participantSet, &personSet);
        // The row takes the participant's own id, so the value of the combo box can go straight to
        // LoadParticipant.
        personSet.AssignId(id);
        personSet.Flush();
      }
      participantSet->Rewind();
      if (at >= 0) participantSet->Goto(at);
      auto* combo = dynamic_cast<DQueryComboBox*>(context.GetControlObject());
      if (!combo) return;
      combo->SetDataSource(&personSet);
      combo->SetTemplate(kPersonLine);
      combo->Refill();
      personSet.Rewind();
      // The combo box starts on its first row. With no rows, nobody is loaded here and a negative
      // value is brought to 0 below.
      if (personSet.Skip(1)) {
        const long first = personSet.GetIndex();
        context.PokeLong(first);
        LoadParticipant(first);
      }
      // While the window is set up the framework shows every control's value once they are all bound.
      if (!settingUp) TransferAllToControls();
      if (context.PeekLong() <= 0) context.PokeLong(0);
      sincIndiv();
      return;
    }
    case CoverageType:
      mapFrom();
      if (GLFDocument* doc = Doc()) doc->savedPlan = PeekInt(Plan);
      previousChoice = currentChoice;
      currentChoice = PeekInt(CoverageType);
      return;
    case CoverageLines:
      mapFrom();
      coverageList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      // The 9 has to match the number of entries in kListTabStops.
      if (coverageList) coverageList->SetTabStops(9, kListTabStops);
      refreshList();
      return;
    case ParticipantField50604: {
      childUnitsSpinner = dynamic_cast<DSpinner*>(context.GetControlObject());
      GLFDocument* doc = Doc();
      int most = doc && participantRec ? doc->GetMaxChildUnits(participantRec) : 1;
      most = most < 1 ? 1 : (most > 20 ? 20 : most);
      // The limit, held between 1 and 20, goes into the high word and the lowest value, 1, into
      // the low word: a limit of 5 gives 5 * 65536 + 1 = 327681.
      context.SetPattern(static_cast<long>(most) * 65536 + 1);
      return;
    }
    default: return;
  }
}

// ---- checks

bool GLFCoverageDialogEx::ValidateAll() {
  if (editing) return true;
  return ValidateSection(PeekInt(CoverageType));
}

// A refusal keeps the page open, so it goes on rebuilding its list.
bool GLFCoverageDialogEx::CanClose() {
  closing = true;
  const bool answer = Closes();
  if (!answer) closing = false;
  return answer;
}

// Without a document the page closes at once. A coverage kind other than 21 first needs a base
// insured, and a base plan then has to pass the base's own check too.
bool GLFCoverageDialogEx::Closes() {
  GLFDocument* doc = Doc();
  if (!doc) return true;
  if (PeekInt(CoverageKind) != 21 && !doc->BaseInsuredHasBeenEstablished()) {
    Say(txtNoBase, kNoBase, txtMessage, "SH0016 Message");
    return false;
  }
  const int choice = PeekInt(CoverageType);
  // Choices 10 to 22 except 16, and 24, count as base plans. EditLine can also put a rider's kind
  // into CoverageType; outside these values the page closes without the base's check.
  const bool basePlan = (choice >= 10 && choice <= 22 && choice != 16) || choice == 24;
  if (!basePlan) return true;
  // Noted before the base's check, so that a refusal brings the same participant back.
  const long at = participantRec ? participantRec->GetId() : -1;
  doc->addingParticipant = false;
  doc->editingParticipant = false;
  if (GLFIndivDialog::CanClose()) return true;
  LoadParticipant(at);
  HideTestAll();
  return false;
}

int GLFCoverageDialogEx::Language() const {
  GLFDocument* doc = Doc();
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session ? session->GetLanguage() : 0;
}

// Loads the record without refreshing the controls, so a caller that needs them refreshed does it
// itself or uses ShowParticipant.
void GLFCoverageDialogEx::Reload(long id) { LoadParticipant(id); }
