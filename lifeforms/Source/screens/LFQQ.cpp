// The express entry "LF_QQ": the policy type and coverage choice mapped to the proposal's coverage kind and
// plan, the two persons (typed or picked from the client list) read back from the participants, the
// availability and list rules of its controls, the OK defaults and the clients stored on OK.
#include <cstring>
#include <utility>

#include "DControls.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFRatingDialog.h"
#include "GLFView.h"
#include "LFDOCUM.h"
#include "allsym.h"
#include "LFOneOf.h"
#include "lfsym.h"
#include "lftc.h"
#include "sharedforms/GSession.h"
#include "win32/msgbox.h"

using namespace lfsym;

namespace {

enum { txtClientExists = allsym::ClientAlreadyExists, txtJointExists = allsym::JointClientAlreadyExists,
       txtIncomplete = 29052 };
enum { kByBirth = 1, kByAge = 2 };

// Coverage choice and plan, both ways.
struct ChoicePlan {
  int choice, plan;
};
constexpr ChoicePlan kChoicePlans[] = {{10, 106}, {11, 107}, {12, 109}, {13, 108}, {14, 111},
                                       {15, 112}, {17, 114}, {18, 115}, {19, 110}, {21, 124}};
constexpr int kWholeLifePlans[] = {125, 128, 129, 130, 131, 132};

// The OK defaults of a coverage choice: plan, additional reports, column set, product type (0 unchanged).
struct ChoiceDefaults {
  int choice, plan;
  long reports, columns;
  int productType;
};
constexpr ChoiceDefaults kDefaults[] = {{12, 109, 146, 25, 7},  {13, 108, 146, 25, 7},  {14, 111, 312, 49, 16},
                                        {15, 112, 312, 49, 16}, {17, 114, 312, 49, 16}, {21, 124, 312, 49, 0}};

// A person's controls on the screen, first or second.
struct Life {
  int last, first, age, birth, sex, cls, pick;
};
constexpr Life kFirst{ClientsLastName_16006, ClientsFirstName, FirstClientsAge, FirstClientsBirthDate,
                        FirstClientsSex, FirstClientsClass, FirstClientPicked};
constexpr Life kSecond{SecondClientsLastName, SecondClientsFirstName, SecondClientsAge, SecondClientsBirthDate,
                         SecondClientsSex, SecondClientsClass, SecondClientPicked};

}  // namespace

DEFINE_RESPONSE_TABLE1(GLFExpressDialogEx, GCommonProposalDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GLFExpressDialogEx::GLFExpressDialogEx(GLFView* view, const char* resourceName)
    : GCommonProposalDialog(view, resourceName, 0), m_Clients(LoadSymTable("SHCLIENT"), nullptr), m_pLFView(view) {}

GLFExpressDialogEx::~GLFExpressDialogEx() = default;

GLFDocument* GLFExpressDialogEx::Doc() const { return dynamic_cast<GLFDocument*>(document); }

void GLFExpressDialogEx::Set(int id, int value) {
  if (!PokeInt(id, value) && document) document->PokeInt(id, value);
}

void GLFExpressDialogEx::SetDate(int id, long date) {
  if (!PokeJulian(id, TJulian(date)) && document) document->PokeJulian(id, TJulian(date));
}

void GLFExpressDialogEx::Say(int text, const char* fallback) {
  const std::string message = m_pLFView ? m_pLFView->Message(text, fallback) : std::string(fallback);
  ::MessageBoxA(HWindow, message.c_str(), "", MB_OK);
}

// ---- the maps

int GLFExpressDialogEx::PlanOfChoice(int choice, int productType) {
  for (const ChoicePlan& c : kChoicePlans)
    if (c.choice == choice) return c.plan;
  if (choice == 24 && productType == 6) return 125;
  return 0;
}

int GLFExpressDialogEx::ChoiceOfPlan(int plan) {
  for (const ChoicePlan& c : kChoicePlans)
    if (c.plan == plan) return c.choice;
  for (int p : kWholeLifePlans)
    if (p == plan) return 24;
  return 0;
}

int GLFExpressDialogEx::ProductOfLine(int line) {
  switch (line) {
    case 4: return 1;
    case 15: return 2;
    case 7: return 3;
    case 14: return 4;
    case 6: return 5;
    case 16: return 6;
    case 17: return 7;
    default: return 0;
  }
}

void GLFExpressDialogEx::mapTo() {
  if (!document) return;
  switch (document->PeekInt(PolicyType)) {
    case 1: document->PokeInt(CoverageKind, 21); break;
    case 2: document->PokeInt(CoverageKind, 23); break;
    case 3: document->PokeInt(CoverageKind, 24); break;
    default: break;
  }
  if (const int plan = PlanOfChoice(document->PeekInt(CoverageType), document->PeekInt(ProductType))) Set(Plan, plan);
  if (GLFDocument* doc = Doc()) {
    doc->savedCoverageKind = doc->PeekInt(CoverageKind);
    doc->savedProductLine = doc->PeekInt(ProductLine);
    doc->savedPlan = doc->PeekInt(Plan);
  }
}

void GLFExpressDialogEx::mapFrom() {
  if (!document) return;
  switch (document->PeekInt(CoverageKind)) {
    case 21: document->PokeInt(PolicyType, 1); break;
    case 23: document->PokeInt(PolicyType, 2); break;
    case 24: document->PokeInt(PolicyType, 3); break;
    default: break;
  }
  if (const int choice = ChoiceOfPlan(document->PeekInt(Plan))) document->PokeInt(CoverageType, choice);
  if (const int product = ProductOfLine(document->PeekInt(ProductLine))) document->PokeInt(Product, product);
}

// ---- the participants

void GLFExpressDialogEx::RefreshIndivs() {
  GLFDocument* doc = Doc();
  if (!doc || !doc->GetLF() || doc->getNbrInsured() < 1) return;
  Set(HowAgesAreEntered, doc->PeekInt(AgesEnteredByDateOfBirth) != 0 ? kByBirth : kByAge);
  DRecSet* set = doc->GetLF()->GetIndivs();
  const long at = set->Valid() ? set->GetIndex() : -1;
  auto show = [&](const Life& p) {
    // The names too: an OK copies the screen's names into the participants, so a participant named on the
    // comprehensive sheet must not come back under the express page's own names.
    const std::string first = set->PeekString(lfsym::FirstName), last = set->PeekString(lfsym::LastName);
    if (!PokeString(p.first, first)) doc->PokeString(p.first, first.c_str());
    if (!PokeString(p.last, last)) doc->PokeString(p.last, last.c_str());
    Set(p.sex, set->PeekInt(Sex));
    Set(p.cls, set->PeekInt(Class));
    const long birth = static_cast<LONG>(set->PeekJulian(DateOfBirth));
    // A participant stored without its age shows the age of its birth date.
    const int age = set->PeekInt(AgeNearestBirthday);
    Set(p.age, age != 0 ? age : CalcAgeNearestBirthday(birth, static_cast<LONG>(doc->PeekJulian(EffectiveDate))));
    SetDate(p.birth, birth);
    if (&p == &kFirst) SetDate(DateOfBirth, birth);
    for (int role : {BaseInsured, OtherInsured, PrimaryOwner, OtherOwner}) Set(role, set->PeekInt(role));
  };
  set->Rewind();
  if (set->Skip(1)) {
    show(kFirst);
    if (set->Skip(1)) show(kSecond);
  }
  if (at < 0 || !set->Goto(at)) set->Rewind();
}

void GLFExpressDialogEx::deleteExpressRating(int index) {
  GLFDocument* doc = Doc();
  if (!doc || !doc->GetLF()) return;
  DRecSet* set = doc->GetLF()->GetIndivs();
  const long at = set->Valid() ? set->GetIndex() : -1;
  set->Rewind();
  if (set->Skip(index + 1)) {
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    if (doc->ReadRatings(set, ratings) && ratings.GetRecordCount() > 0) {
      const long current = ratings.Valid() ? ratings.GetIndex() : -1;
      for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1)) {
        for (int f : {PermanentVariableExtra, RatedAgeAdjustment, PercentageRating1, RatedAgeAdjustmentInYears,
                      PercentageExtraRating, PermanentFlatExtra, TemporaryFlatExtra, PercentageRating2,
                      PermanentMultiplierExtra, TemporaryFlatExtraDuration, PercentageRating2Duration})
          ratings.PokeInt(f, 0);
        ratings.PokeInt(PercentageExtraChoice, 1);
        for (int f : {RatingField16149, PermanentFlatExtraPer1000, TemporaryFlatExtraPer1000, PercentageRating2Value})
          ratings.PokeDouble(f, 0.0);
        ratings.Flush();
      }
      if (current >= 0 && ratings.Goto(current)) ratings.Flush();
      doc->WriteRatings(set, ratings);
      set->Flush();
    }
  }
  if (at < 0 || !set->Goto(at)) set->Rewind();
}

// ---- the window

void GLFExpressDialogEx::SetupWindow() {
  mapFrom();
  // The pickers start with no client chosen: their stored 0 is the id of the session's first client.
  if (document)
    for (int id : {FirstClientPicked, SecondClientPicked}) document->PokeLong(id, -1);
  // What the controls report while they are bound is the screen taking the document's values, not the user's
  // changes: were it handled, the express fields would be copied over the stored participants before they are
  // shown.
  m_bChanging = true;
  GCommonProposalDialog::SetupWindow();
  if (m_pLFView) SetCaption(m_pLFView->ExpressCaption().c_str());
  RefreshIndivs();
  ShowChoices();
  m_bChanging = false;
  HideTestAll();
}

// The two radio groups from the values they stand for: the entry mode and the policy situation.
void GLFExpressDialogEx::ShowChoices() {
  if (!document) return;
  const bool byBirth = document->PeekInt(HowAgesAreEntered) == kByBirth;
  const int situation = document->PeekInt(SecondClientShown);
  const struct {
    int id;
    bool on;
  } radios[] = {{ParticipantField18600, byBirth}, {ParticipantField18601, !byBirth}, {NewPolicy, situation == 1},
                {RiderToAnExistingT1020Policy, situation == 2}, {RiderToAnExistingCriticalIllnessPolicy, situation == 3}};
  for (const auto& r : radios) {
    PokeInt(r.id, r.on ? 1 : 0);
    if (HWindow && ::GetDlgItem(HWindow, r.id)) ::CheckDlgButton(HWindow, r.id, r.on ? BST_CHECKED : BST_UNCHECKED);
  }
}

TWindow* GLFExpressDialogEx::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  const int id = context.GetId();
  // The last names take their text on every key, so the caption and the lists follow the typing.
  if (id == ClientsLastName_16006 || id == SecondClientsLastName) context.SetHot();
  if (id == FirstClientPicked || id == SecondClientPicked) return new DQueryComboBox(context);
  // "Comprehensive Mode" is a command of its own, whatever field of the proposal shares its id.
  if (id == kComprehensiveMode) return nullptr;
  if (TWindow* made = GProposalDialog::MakeTemplateControl(context)) return made;
  char cls[32] = {};
  HWND window = context.GetControlWindow();
  const std::string kind = window && ::GetClassNameA(window, cls, sizeof cls) > 0 ? cls : "";
  if (kind == "ComboBox") return new DTypecodeComboBox(context);
  // A label over a field keeps the template's text; it is shown, greyed or hidden with its field.
  if (kind == "Static") return new DStatic(context);
  return GCommonProposalDialog::MakeControl(context);
}

void GLFExpressDialogEx::SetupControl(DDialogContext& context) {
  GCommonProposalDialog::SetupControl(context);
  const int id = context.GetId();
  const LONG effective = static_cast<LONG>(PeekJulian(EffectiveDate));
  const bool byAge = PeekInt(HowAgesAreEntered) != kByBirth;
  switch (id) {
    // In age mode the birth dates follow the ages (a typed birth date stays as typed).
    case SecondClientsBirthDate:
      if (byAge && PeekInt(SecondClientsAge) > 0) SetDate(id, CalcBirthdayNearestAge(PeekInt(SecondClientsAge), effective));
      break;
    case FirstClientsBirthDate:
      if (byAge && PeekInt(FirstClientsAge) > 0) SetDate(id, CalcBirthdayNearestAge(PeekInt(FirstClientsAge), effective));
      break;
    case FirstClientPicked: case SecondClientPicked:
      if (GLFDocument* doc = Doc(); doc && doc->GetSession()) doc->GetSession()->SetupClientList(context, &m_Clients);
      break;
    // The face amount is typed whole: one too large is refused by its range message.
    case BasicSumInsured: context.SetPattern(editwidth::NumberAmount(2)); break;
    case ParticipantField18600: PokeInt(id, byAge ? 0 : 1); break;
    case ParticipantField18601: PokeInt(id, byAge ? 1 : 0); break;
    case NewPolicy: case RiderToAnExistingT1020Policy: case RiderToAnExistingCriticalIllnessPolicy: {
      const int situation = id == NewPolicy ? 1 : id == RiderToAnExistingT1020Policy ? 2 : 3;
      PokeInt(id, PeekInt(SecondClientShown) == situation ? 1 : 0);
      break;
    }
    default: break;
  }
}

int GLFExpressDialogEx::AvailabilityTest(DDialogContext& context) {
  const int id = context.GetId();
  const int answer = Availability(id);
  return answer >= 0 ? answer : GCommonProposalDialog::AvailabilityTest(context);
}

// -1: the framework's test.
int GLFExpressDialogEx::Availability(int id) {
  GLFDocument* doc = Doc();
  if (!doc) return -1;
  const bool byBirth = doc->PeekInt(HowAgesAreEntered) == kByBirth;
  const bool single = doc->PeekInt(PolicyType) == 1;
  const bool wholeLife = doc->isWholeLife();
  const int choice = doc->PeekInt(CoverageType);
  switch (id) {
    case ClientsLastName_16006: case ClientsFirstName: case ParticipantField18600: case ParticipantField18601:
    case FirstClientsSex: case FirstClientsClass:
      return 0;
    case FirstClientsAge: return byBirth ? 2 : 0;
    case FirstClientsBirthDate: return byBirth ? 0 : 2;
    case SecondClientsLastName: case SecondClientsFirstName: case SecondClientsSex: case SecondClientsClass:
    case SecondClientPicked:
      return single ? 1 : 0;
    case SecondClientsAge: return single ? 1 : byBirth ? 2 : 0;
    case SecondClientsBirthDate: return single ? 1 : byBirth ? 0 : 2;
    case Plan: case PremiumDurationLabel: return doc->PeekInt(Product) == 7 ? 0 : 2;
    case NewPolicy: case RiderToAnExistingT1020Policy: case PolicyNumberLabel:
      if (!wholeLife) return 0;
      // Each radio button set reports a change, whose availability pass comes back here: the values are set once.
      if (!m_bForcingNewPolicy) {
        m_bForcingNewPolicy = true;
        for (const auto& [field, value] : {std::pair{NewPolicy, 1}, std::pair{RiderToAnExistingT1020Policy, 0},
                                           std::pair{RiderToAnExistingCriticalIllnessPolicy, 0}})
          if (PeekInt(field) != value) PokeInt(field, value);
        doc->PokeInt(SecondClientShown, 1);
        m_bForcingNewPolicy = false;
      }
      return 2;
    case RiderToAnExistingCriticalIllnessPolicy:
      if (wholeLife) return 2;
      return doc->PeekInt(Product) == 6 ? 0 : 1;
    case ExpressPolicyNumber:
      if (doc->PeekInt(ProductType) == 17) return 2;
      return doc->PeekInt(SecondClientShown) == 1 ? 1 : 0;
    case GuardonaEnhanced: case ProposalField50091:
      return OneOf(choice, {14, 15, 17, 20, 21, 22}) ? 0 : 2;
    case ReturnOfPremiumLabel: case ReturnOfPremiumOnDeath: case ReturnOfPremiumOnSurrender: {
      bool shown = OneOf(choice, {14, 15, 16, 17, 18, 20, 21, 22});
      if (id == ReturnOfPremiumOnSurrender && doc->PeekInt(SecondClientShown) == 2) shown = false;
      if (shown) return 0;
      if (id != ReturnOfPremiumLabel && doc->PeekInt(id) != 0) Set(id, 0);
      return 2;
    }
    default: return -1;
  }
}

bool GLFExpressDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  const int id = context.GetId();
  if (id == PolicyType || id == CoverageType || id == FirstClientsClass || id == SecondClientsClass) {
    const bool offered = Offered(id, code);
    // A joint policy the product line does not allow falls back to single life.
    if (!offered && id == PolicyType && code == 2 && document && document->PeekInt(PolicyType) == 2) {
      PokeInt(PolicyType, 1);
      mapTo();
    }
    return offered;
  }
  return GCommonProposalDialog::IsTypecodeValid(context, code);
}

bool GLFExpressDialogEx::Offered(int id, int code) {
  const int line = document ? document->PeekInt(ProductLine) : 0;
  switch (id) {
    case PolicyType:
      if (code == 2) return line == 7 || line == 17 || (line == 16 && document->PeekInt(Plan) == 124);
      if (code == 3) return line == 17;
      return true;
    case CoverageType:
      // A line of one coverage offers that one, so that its plan shows: the whole-life conversion's whole life
      // (24, plan 125) and level 65's own (19, plan 110).
      if (line == 7) return code == 12 || code == 13;
      if (line == 16) return OneOf(code, {14, 15, 17, 21});
      if (line == 17 || line == 6) return code == 24;
      if (line == 14) return code == 19;
      return false;
    case FirstClientsClass: case SecondClientsClass:
      return line == 16 ? (code == 5 || code == 7) : OneOf(code, {3, 4, 5, 6, 7});
    default: return true;
  }
}

// ---- changes

// The values the dialog writes while it handles a change (or fills the screen) are no change of the user's:
// they are not handled again, or two fields that follow each other would chase each other.
void GLFExpressDialogEx::ControlChange(DDialogContext& context) {
  if (!m_bChanging) {
    m_bChanging = true;
    Changed(context.GetId());
    m_bChanging = false;
  }
  GCommonProposalDialog::ControlChange(context);
}

void GLFExpressDialogEx::Changed(int id) {
  GLFDocument* doc = Doc();
  if (!doc) return;
  const LONG effective = static_cast<LONG>(doc->PeekJulian(EffectiveDate));
  auto ageOf = [&](int birth) { return CalcAgeNearestBirthday(static_cast<LONG>(doc->PeekJulian(birth)), effective); };
  switch (id) {
    case PolicyType:
      mapTo();
      if (doc->GetScenarioType() == GLFDocument::kScenarioSingleLife) doc->ZapIndivsTwo();
      break;
    case CoverageType:
      mapTo();
      if (doc->PeekInt(ProductLine) == 16 && doc->PeekInt(Plan) != 124 &&
          doc->GetScenarioType() != GLFDocument::kScenarioSingleLife) {
        doc->ZapIndivsTwo();
        Set(PolicyType, 1);
      }
      break;
    case EffectiveDate:
      Set(FirstClientsAge, ageOf(FirstClientsBirthDate));
      Set(SecondClientsAge, ageOf(SecondClientsBirthDate));
      break;
    case FirstClientsBirthDate: Set(FirstClientsAge, ageOf(FirstClientsBirthDate)); break;
    case FirstClientsAge: SetDate(FirstClientsBirthDate, CalcBirthdayNearestAge(doc->PeekInt(FirstClientsAge), effective)); break;
    case SecondClientsBirthDate: Set(SecondClientsAge, ageOf(SecondClientsBirthDate)); break;
    case SecondClientsAge: SetDate(SecondClientsBirthDate, CalcBirthdayNearestAge(doc->PeekInt(SecondClientsAge), effective)); break;
    case FirstClientsClass: case SecondClientsClass: {
      const int cls = doc->PeekInt(id);
      if (cls != 5 && cls != 7) deleteExpressRating(id == FirstClientsClass ? 0 : 1);
      break;
    }
    case ParticipantField18600: case ParticipantField18601:
      if (PeekInt(id) != 0) Set(HowAgesAreEntered, id == ParticipantField18600 ? kByBirth : kByAge);
      doc->PokeInt(AgesEnteredByDateOfBirth, doc->PeekInt(HowAgesAreEntered) == kByBirth ? 1 : 0);
      break;
    case NewPolicy: case RiderToAnExistingT1020Policy: case RiderToAnExistingCriticalIllnessPolicy:
      if (PeekInt(id) != 0) doc->PokeInt(SecondClientShown, id == NewPolicy ? 1 : id == RiderToAnExistingT1020Policy ? 2 : 3);
      break;
    case FirstClientPicked: PickClient(1, doc->PeekLong(FirstClientPicked)); break;
    case SecondClientPicked: PickClient(2, doc->PeekLong(SecondClientPicked)); break;
    default: break;
  }
  doc->ExpressToAdvanced();
  RefreshIndivs();
  if (id == ParticipantField18600 || id == ParticipantField18601 || id == NewPolicy ||
      id == RiderToAnExistingT1020Policy || id == RiderToAnExistingCriticalIllnessPolicy)
    ShowChoices();
}

void GLFExpressDialogEx::PickClient(int person, long clientId) {
  GLFDocument* doc = Doc();
  GSession* session = doc ? doc->GetSession() : nullptr;
  DRecSet* clients = session ? session->GetClients() : nullptr;
  if (!clients || clientId < 0 || !clients->Goto(clientId) || !clients->Valid()) return;
  const Life& p = person == 1 ? kFirst : kSecond;
  int cls = clients->PeekInt(allsym::Class);
  if (cls == 0) {
    Say(txtIncomplete, "Client information incomplete, Defaults will be assumed.");
    const int smoker = clients->PeekInt(allsym::SmokerStatus);
    cls = smoker == 0 || smoker == 1 ? 5 : smoker == 2 ? 7 : 0;
  }
  if (cls) Set(p.cls, cls);
  // The names go in as text: a name is never read as a template.
  const std::string first = clients->PeekString(allsym::FirstName_29001), last = clients->PeekString(allsym::LastName_29002);
  if (!PokeString(p.first, first)) doc->PokeString(p.first, first.c_str());
  if (!PokeString(p.last, last)) doc->PokeString(p.last, last.c_str());
  Set(p.sex, clients->PeekInt(allsym::Sex));
  const LONG birth = static_cast<LONG>(clients->PeekJulian(allsym::BirthDate));
  SetDate(p.birth, birth);
  Set(p.age, CalcAgeNearestBirthday(birth, static_cast<LONG>(doc->PeekJulian(EffectiveDate))));
}

bool GLFExpressDialogEx::BnClicked(DDialogContext& context) {
  if (context.GetId() == Rating && document) {
    // The persons typed here become the participants the ratings are given to, and come back after.
    GLFDocument* doc = Doc();
    if (doc) doc->ExpressToAdvanced();
    if (ValidateAll()) {
      GLFRatingDialog dialog(doc, this, document->PeekInt(PolicyType) == 1 ? "LF_DLG_RATING" : "LF_DLG_RATINGS",
                             lftc::LFRATINGCOVERAGES::BaseCoverage);
      dialog.Execute();
      dialog.Destroy(IDCANCEL);
    }
    RefreshIndivs();
    return true;
  }
  return GCommonProposalDialog::BnClicked(context);
}

// ---- OK

void GLFExpressDialogEx::ApplyChoiceDefaults() {
  if (!document) return;
  const int choice = document->PeekInt(CoverageType);
  for (const ChoiceDefaults& d : kDefaults) {
    if (d.choice != choice) continue;
    Set(Plan, d.plan);
    document->PokeLong(ChosenReports, d.reports);
    document->PokeLong(ChosenColumns, d.columns);
    if (d.productType) document->PokeInt(ProductType, d.productType);
    return;
  }
}

bool GLFExpressDialogEx::CanClose() {
  if (!ValidateAll()) return false;
  if (GLFDocument* doc = Doc()) doc->ValidateMaxFAAmt();
  return GCommonProposalDialog::CanClose();
}

void GLFExpressDialogEx::CmOk() {
  // The setting belongs to the control document: while the proposal does not reach it, the box holds it.
  if (HWindow && ::GetDlgItem(HWindow, allsym::SaveClientOnExit) && !GetContext(allsym::SaveClientOnExit))
    m_bSaveClient = ::IsDlgButtonChecked(HWindow, allsym::SaveClientOnExit) == BST_CHECKED;
  TransferAllFromControls();
  ApplyChoiceDefaults();
  if (GLFDocument* doc = Doc()) doc->ExpressToAdvanced();
  RefreshIndivs();
  GCommonProposalDialog::CmOk();
  SaveClients();
}

void GLFExpressDialogEx::SaveClients() {
  GLFDocument* doc = Doc();
  GSession* session = doc ? doc->GetSession() : nullptr;
  DRecSet* clients = session ? session->GetClients() : nullptr;
  if (!clients || (!m_bSaveClient && (!m_pLFView || m_pLFView->ControlInt(allsym::SaveClientOnExit) == 0))) return;
  // Answers false when the person is already stored (the user is told).
  auto store = [&](const Life& p, int exists, const char* text) {
    const std::string last = doc->PeekString(p.last), first = doc->PeekString(p.first);
    const LONG birth = static_cast<LONG>(doc->PeekJulian(p.birth));
    if (session->DoesClientExist(last.c_str(), first.c_str(), doc->PeekInt(p.sex), birth) >= 0) {
      Say(exists, text);
      return false;
    }
    clients->Append();
    clients->PokeString(allsym::FirstName_29001, first.c_str());
    clients->PokeString(allsym::LastName_29002, last.c_str());
    clients->PokeInt(allsym::Sex, doc->PeekInt(p.sex));
    const int cls = doc->PeekInt(p.cls);
    if (OneOf(cls, {3, 4, 5})) clients->PokeInt(allsym::SmokerStatus, 1);
    else if (cls == 6 || cls == 7) clients->PokeInt(allsym::SmokerStatus, 2);
    clients->PokeInt(allsym::Class, cls);
    clients->PokeJulian(allsym::BirthDate, TJulian(birth));
    clients->Flush();
    return true;
  };
  store(kFirst, txtClientExists, "Client Already Exists");
  if (doc->PeekInt(CoverageKind) != 21) store(kSecond, txtJointExists, "Joint client Already Exists");
}
