// The coverage tab's reactions: a changed control keeps the proposal consistent (the choice controls written
// back, a new product's defaults, what no longer fits taken away, the participant's lines stored, the list
// rebuilt), a pressed button opens the list and rating dialogs or edits and deletes a line, and a double click
// on the list edits its line.
#include <algorithm>

#include "DDialogContext.h"
#include "DQueryLists.h"
#include "GLFCoverage.h"
#include "GLFRatingDialog.h"
#include "LFOneOf.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/CProductValidation.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

using namespace lfsym;

namespace {

constexpr int kSwitchFamily = 3706;
// Type 6 is the line of product 5. Its sum insured is checked against plan 105 instead of the plan
// on the page.
constexpr int kWholeLifeConversion = 6, kWholeLifeConversionPlan = 105;

// The controls whose reaction is the base's, then the page's lines stored and rebuilt.
constexpr int kRiderSwitches[] = {Term20, Term10, CI10Enhanced, CI75Enhanced, CI100Enhanced, Ci10, Ci75, Ci100,
                                  CriticalIllnessRider21, Ci65, CriticalIllnessRider13, CI65Enhanced,
                                  CI100AccessRider, CI100AccessRiderEnhanced, Joint10YearTermRider,
                                  Joint20YearTermRider, Joint10YearTermSurvivorOption, Joint20YearTermSurvivorOption};

bool In(const int* begin, const int* end, int id) { return std::find(begin, end, id) != end; }

}  // namespace

// Called late in a change, once kind, line and plan have their new values, so that the document
// remembers what was settled.
void GLFCoverageDialogEx::Remember() {
  if (GLFDocument* doc = Doc()) {
    doc->savedCoverageKind = PeekInt(CoverageKind);
    doc->savedProductLine = PeekInt(ProductLine);
    doc->savedPlan = PeekInt(Plan);
  }
}

void GLFCoverageDialogEx::ShowParticipant(long id) {
  if (LoadParticipant(id)) {
    TransferAllToControls();
    if (participantSet) {
      // Leaves the set on the participant now shown, so code that reads the set's current record
      // sees the same person.
      participantSet->Rewind();
      participantSet->Goto(id);
    }
  }
}

void GLFCoverageDialogEx::ControlChange(DDialogContext& context) {
  GLFDocument* doc = Doc();
  const int id = context.GetId();
  // Reads CoverageType at the moment of the call, so a store after a reaction uses the choice that
  // reaction left.
  auto store = [&] { return saveCoverageInfo(PeekInt(CoverageType)); };
  // The order matters: the base reacts first, the ticks then become codes in the record, the lines
  // are stored from that record, and the list is rebuilt last.
  auto baseThenStore = [&] {
    GLFIndivDialog::ControlChange(context);
    indivmapTo();
    store();
    refreshList();
  };
  switch (id) {
    case PolicyType: PolicyTypeChanged(context); break;
    case Product: ProductChanged(context); break;
    case CoverageType: ChoiceChanged(context); break;
    case CoverageParticipant:
      // The participant must be loaded before indivmapFrom; otherwise the boxes would go on
      // showing the previous one's choices.
      ShowParticipant(context.PeekLong());
      indivmapFrom();
      sincIndiv();
      HideTestAll();
      break;
    case BasicSumInsured:
      if (!Validate(context)) {
        // An amount that fails validation is replaced by what getSumInsured returns for the plan,
        // so the user is not left with the refused figure.
        const int plan = PeekInt(ProductType) == kWholeLifeConversion ? kWholeLifeConversionPlan : PeekInt(Plan);
        PokeDouble(BasicSumInsured, CProductValidation::getSumInsured(plan, PeekDouble(BasicSumInsured)));
      }
      // On a single-life scenario the two amount checks run and nothing is stored here. On another
      // scenario just the critical-illness check runs, followed by the store.
      if (doc && doc->GetScenarioType() == GLFDocument::kScenarioSingleLife) {
        doc->validADBAmt();
        doc->ValidateCIMaxAmt();
      } else if (doc) {
        doc->ValidateCIMaxAmt();
        store();
      }
      refreshList();
      break;
    case Plan:
      // A change of plan has an effect here for product types 6 and 17 alone, the lines of
      // products 5 and 7, whose choice 24 covers several plans.
      if (OneOf(PeekInt(ProductType), {kWholeLifeConversion, 17})) {
        if (doc) doc->savedPlan = PeekInt(Plan);
        mapTo();
        HideTestAll();
        refreshTitle();
        refreshList();
      }
      break;
    case SurvivorsInsuranceBenefit:
      // mapTo comes first because it sets this benefit back to 0 under policy type 1, and the list
      // must show that.
      mapTo();
      refreshList();
      if (doc) doc->UpdateRatedAgeAdjBaseInsured();
      break;
    case GuardonaEnhanced: refreshList(); break;
    case ChildRiderUnits: case ParticipantField16354:
      // A unit is worth 1000: 5 units give an amount of 5000.
      PokeDouble(ChildRiderAmount, PeekInt(ChildRiderUnits) * 1000.0);
      store();
      refreshList();
      break;
    case WaiverOnDeathAndDisability: {
      const double period = WaiverPeriodAmount(PeekInt(PremiumFrequency));
      // The period amount is a floor. With frequency 2 it is 9000, so 5000 is raised to 9000 while
      // 12000 stays.
      if (PeekDouble(ParticipantField52351) < period) PokeDouble(ParticipantField52351, period);
      store();
      refreshList();
      break;
    }
    case GuardonaCriticalIllnessChildRider:
      GLFIndivDialog::ControlChange(context);
      indivmapTo();
      if (store()) refreshList();
      GLFIndivDialog::ControlChange(context);
      TransferToControl(GuardonaCriticalIllnessChildRider);
      break;
    case JointCI65Chosen:
      // The press comes before the store. ProposalField51361 is the button whose click opens the
      // list where the joint participants are picked.
      if (context.PeekInt() != 0) Press(ProposalField51361);
      baseThenStore();
      break;
    case Joint10YearTermAmountShown: case Joint20YearTermAmountShown:
      GLFIndivDialog::ControlChange(context);
      if (id == Joint10YearTermAmountShown) ValidateT10Joint();
      else ValidateT20Joint();
      store();
      refreshList();
      break;
    case JointCriticalIllnessAmount: case JointCIEnhanced: case JointCIReturnOfPremiumOnDeath:
    case JointCIReturnOfPremiumOnSurrender:
      GLFIndivDialog::ControlChange(context);
      indivmapTo();
      // Checked after the ticks have become codes and before the lines are stored, so that the
      // store takes the checked values.
      ValidateCIJoint();
      store();
      refreshList();
      break;
    default:
      if (In(std::begin(kRiderSwitches), std::end(kRiderSwitches), id)) {
        baseThenStore();
      } else if (IsStoredField(id)) {
        GLFIndivDialog::ControlChange(context);
        // The list is rebuilt only when the store succeeds, whereas baseThenStore rebuilds it in
        // either case.
        if (store()) refreshList();
        GLFIndivDialog::ControlChange(context);
      } else if (IsRopBox(id)) {
        // A return-of-premium box skips the base's reaction: its tick becomes a code in the
        // record, and the lines are stored without a new list.
        indivmapTo();
        store();
      } else {
        GLFIndivDialog::ControlChange(context);
      }
      break;
  }
  // Runs after each reaction and reads the choice again, because the reaction may have changed it.
  TestAvailability(PeekInt(CoverageType));
}

// The amounts are 18000 divided by 1, 2, 4 and 12. An unknown frequency gives 0, which raises no
// amount in ControlChange.
double GLFCoverageDialogEx::WaiverPeriodAmount(int frequency) {
  switch (frequency) {
    case 1: return 18000.0;
    case 2: return 9000.0;
    case 3: return 4500.0;
    case 4: return 1500.0;
    default: return 0;
  }
}

// A field outside this list, the rider switches and the cases of ControlChange gets just the
// base's reaction. A new amount or duration has to be added here for its change to be stored.
bool GLFCoverageDialogEx::IsStoredField(int id) {
  static const int kFields[] = {
      // benefits and their amounts
      WaiverOfPremium, AccidentalDeathBenefit, GuaranteedInsurabilityBenefit, ChildRider, LevelTermTo65Rider,
      AccidentalDeathAmount, GuaranteedInsurabilityAmount, ChildRiderAmount, Term20Amount, Term10Amount, LevelTermTo65Amount, Term20Duration, Term10Duration,
      ParticipantField16121, ParticipantField16122, Joint10YearTermDuration, Joint20YearTermDuration,
      // rider amounts
      CI10EnhancedAmount, CI75EnhancedAmount, CriticalIllnessRider17Amount, CI100EnhancedAmount, CI10EnhancedDuration, CI10Amount, CI10Duration, CI75Amount,
      CI10WithoutASeriesAmount, CI10WithoutASeriesDuration, CI75WithoutASeriesAmount, CI100Amount, ChildCIAmount, MultipleChildrenAmount, CriticalIllnessRider21Amount, CI65Amount, CriticalIllnessRider13Amount, CI65EnhancedAmount, CI100AccessRiderAmount, CI100AccessRiderEnhancedAmount};
  return In(std::begin(kFields), std::end(kFields), id);
}

bool GLFCoverageDialogEx::IsRopBox(int id) {
  static const int kBoxes[] = {ChildCIReturnOfPremiumOnDeath, CriticalIllnessRider21ReturnOfPremiumOnSurrenderShown, CI65ReturnOfPremiumOnSurrenderShown, EnhancedCI65ReturnOfPremiumOnSurrenderShown, CI100AccessReturnOfPremiumShown, EnhancedAccessReturnOfPremiumShown, ChildCIReturnOfPremiumOnSurrender};
  // A box of the page without a dictionary symbol.
  constexpr int kChildCIBox = 60804;
  if (id == kChildCIBox) return true;
  // The two ranges rely on the order of the symbol numbers: a number between the first and the
  // last shown box counts as a box as well.
  return (id >= CI10ReturnOfPremiumOnSurrenderShown && id <= EnhancedCI100ReturnOfPremiumOnSurrenderShown) ||
         (id >= CI10ReturnOfPremiumOnDeathShown && id <= EnhancedCI100ReturnOfPremiumOnDeathShown) || In(std::begin(kBoxes), std::end(kBoxes), id);
}

// The new type must be in place before the base insureds are chosen, since it sets their limit,
// and the old base coverage goes before that choice. The list is rebuilt after both.
void GLFCoverageDialogEx::PolicyTypeChanged(DDialogContext& context) {
  GLFDocument* doc = Doc();
  if (PeekInt(PolicyType) == 3) PokeInt(SurvivorsInsuranceBenefit, 0);
  mapTo();
  deleteBaseCoverage();
  setDefaultBaseInsured();
  if (doc) doc->ValidateCIMaxAmt();
  if (PeekInt(JointCI65Chosen) != 0) {
    ValidateCIJoint();
    // Skipped while the window is being set up. Otherwise the amounts are checked again and the
    // record is reloaded, so that it shows what the check stored.
    if (!settingUp && doc) {
      doc->validADBAmt();
      if (participantRec) Reload(participantRec->GetId());
    }
  }
  HideTestAll();
  refreshTitle();
  refreshList();
  Remember();
  GLFIndivDialog::ControlChange(context);
}

// Decides whether the product may be taken; on false, ProductChanged puts the earlier one back.
// The head counts come first: more than 5 insured adults rule out products 3 to 7, and more than 4
// insured children rule out whichever product was picked.
bool GLFCoverageDialogEx::ProductFits(int product) {
  GLFDocument* doc = Doc();
  if (!doc) return false;
  const std::string name = CodeText(GetDocument(), Product, product, Language());
  if (product >= 3 && product <= 7 && doc->getNbrAdultInsured() > 5) return SayProductExceeded(), false;
  if (doc->getNbrChildInsured() > 4) return SayProductExceeded(), false;
  // Without a base insured there is no age to judge by, so it is enough that some participant
  // meets the product's criteria.
  if (BaseInsuredsInSet() == 0) return IsAnyPartMatchProductCriteria();
  const int age = doc->GetAgeBaseInsured();
  if (age < 18 && product == 1) return true;
  // Below 18, product 6 is checked as 115, the plan that ProductDefaults then gives it. At 18 or
  // more the product number itself is checked.
  const int asked = age < 18 && product == 6 ? 115 : product;
  return CProductValidation::valideProductMsg(this, Language(), asked, name.c_str(), PeekInt(ProvinceOfResidence),
                                              doc->nBaseInsuredAge());
}

// The primary owner keeps the waivers; the others lose both, in the set.
void GLFCoverageDialogEx::SwitchWaiversOff() {
  GLFDocument* doc = Doc();
  DRecSet* set = doc && doc->GetLF() ? doc->GetLF()->GetIndivs() : nullptr;
  if (!set) return;
  const long at = set->GetIndex();
  for (bool more = set->Rewind() && set->Skip(1); more; more = set->Skip(1)) {
    if (set->PeekInt(PrimaryOwner) != 0) continue;
    set->PokeInt(WaiverOfPremium, 0);
    set->PokeInt(WaiverOnDeathAndDisability, 0);
    set->Flush();
    // The page's copy is cleared along with the set, so that a later store of it does not bring
    // the waivers back.
    if (participantRec && participantRec->GetId() == set->GetIndex()) {
      participantRec->PokeInt(WaiverOfPremium, 0);
      participantRec->PokeInt(WaiverOnDeathAndDisability, 0);
    }
  }
  PokeInt(IBWaiver, 0);
  set->Rewind();
  if (at >= 0) set->Goto(at);
}

// Expects mapTo to have run for the new product. The plan and choice poked together must agree
// with kChoicePlans, as 109 does with 12 and 110 with 19; otherwise the next mapTo would change
// the plan.
void GLFCoverageDialogEx::ProductDefaults(int product) {
  GLFDocument* doc = Doc();
  if (!doc) return;
  const int age = doc->GetAgeBaseInsured();
  auto reports = [&](long chosen, long columns) {
    PokeLong(ChosenReports, chosen);
    PokeLong(ChosenColumns, columns);
  };
  auto single = [&] {
    deleteBaseCoverage();
    setDefaultBaseInsured();
  };
  // The limits themselves are allowed. If getMinMaxAmount finds none the answer is false, and the
  // amount on the page stays.
  auto outOfRange = [&](int plan) {
    double least = 0, most = 0;
    const double amount = PeekDouble(BasicSumInsured);
    return CProductValidation::getMinMaxAmount(plan, least, most) && (amount < least || amount > most);
  };
  switch (product) {
    case 1: case 2: closing = true; break;
    case 3:
      convertROP();
      PokeInt(Plan, 109);
      PokeInt(CoverageType, 12);
      if (PeekInt(PolicyType) != 1) single();
      reports(146, 25);
      doc->ValidateCIMaxAmt();
      doc->validADBAmt();
      break;
    case 4:
      PokeInt(Plan, 110);
      PokeInt(CoverageType, 19);
      reports(253, 28);
      doc->validADBAmt();
      break;
    case 5: case 7: {
      PokeInt(CoverageType, 24);
      convertROP();
      const int plan = age < 18 ? 127 : 125;
      PokeInt(Plan, plan);
      // Product 5 is measured against plan 105, product 7 against the plan just set. An amount
      // inside the limits is kept; one outside gives way to the product's default.
      if (outOfRange(product == 5 ? kWholeLifeConversionPlan : plan))
        PokeDouble(BasicSumInsured, CProductValidation::getDefaultSumInsured(product));
      reports(product == 5 ? 123 : 336, 23);
      doc->ValidateCIMaxAmt();
      doc->validADBAmt();
      break;
    }
    case 6:
      PokeInt(Plan, age < 18 ? 115 : 114);
      PokeInt(CoverageType, age < 18 ? 18 : 17);
      if (PeekInt(PolicyType) != 1) {
        deleteBaseCoverage();
        // Type and kind are both written because mapTo is not called here. They come before the
        // new choice of base insureds, which then works with the limit of 1 for type 1.
        PokeInt(PolicyType, 1);
        PokeInt(CoverageKind, 21);
        setDefaultBaseInsured();
      }
      reports(312, 49);
      doc->ValidateCIMaxAmt();
      doc->validADBAmt();
      break;
    default: break;
  }
}

void GLFCoverageDialogEx::ProductChanged(DDialogContext& context) {
  const int product = PeekInt(Product);
  // Waivers go only with a product that is taken: a refused one leaves the participants alone.
  if (ProductFits(product)) {
    if (product == 1 || product == 4) SwitchWaiversOff();
    // Runs before mapTo and looks at the Product field, which already holds the new product.
    deleteRating(true);
    // The riders and defaults below read coverage kind, product type and plan, so these are
    // translated first.
    mapTo();
    deleteRiderAndBenefit(product);
    ProductDefaults(product);
    Remember();
    // With a base insured the present amount is kept as far as getSumInsured allows it; without
    // one the product's default is used.
    if (BaseInsuredsInSet() > 0) {
      const int plan = PeekInt(ProductType) == kWholeLifeConversion ? kWholeLifeConversionPlan : PeekInt(Plan);
      PokeDouble(BasicSumInsured, CProductValidation::getSumInsured(plan, PeekDouble(BasicSumInsured)));
    } else {
      PokeDouble(BasicSumInsured, CProductValidation::getDefaultSumInsured(product));
    }
    convertBaseCoverageInfo();
    HideTestAll();
    refreshTitle();
    refreshList();
  } else if (const int shown = ProductOfLine(PeekInt(ProductLine))) {
    // The refused product never reached ProductLine, so the line still tells which product was in
    // force, and the control goes back to it.
    PokeInt(Product, shown);
  }
  GLFIndivDialog::ControlChange(context);
  // Read again after the decision, because a refusal may have put another product back in the
  // field.
  if (PeekInt(Product) != 1) return;
  // A universal-life product: the desktop takes the proposal over into a document of that family.
  GLFDocument* doc = Doc();
  GSession* session = doc ? doc->GetSession() : nullptr;
  TWindow* main = session && session->GetSessionInfo() ? session->GetSessionInfo()->m_pMainWindow : nullptr;
  TWindow* sheet = GetParentO();
  // Posted, not sent, so this reaction ends before the main window deals with the message. It
  // carries the handle of the sheet, or null, and the product line.
  if (main && main->HWindow)
    ::PostMessageA(main->HWindow, kSwitchFamily, reinterpret_cast<WPARAM>(sheet ? sheet->HWindow : nullptr),
                   PeekInt(ProductLine));
}

void GLFCoverageDialogEx::ChoiceChanged(DDialogContext& context) {
  const int choice = PeekInt(CoverageType), type = PeekInt(PolicyType);
  previousChoice = currentChoice;
  currentChoice = choice;
  // These choices need a single life. The type is poked before mapTo so that the coverage kind
  // follows as 21, and the base insureds are then chosen again under the limit of 1.
  if (OneOf(choice, {14, 15, 17, 18, 20, 22}) && type != 1) {
    PokeInt(PolicyType, 1);
    mapTo();
    deleteBaseCoverage();
    setDefaultBaseInsured();
    saveCoverageInfo(choice);
    HideTestAll();
    refreshTitle();
  } else if (((type == 2 || type == 3) && (choice == 10 || choice == 11)) ||
             (type == 2 && (choice == 12 || choice == 13))) {
    // The policy type stays joint, but its base insureds are chosen again for the new plan. Choice
    // 12 with type 2 comes here; with type 3 it goes to the last branch, which keeps them.
    mapTo();
    deleteBaseCoverage();
    setDefaultBaseInsured();
    saveCoverageInfo(choice);
    HideTestAll();
  } else {
    mapTo();
    TransferAllToControls();
    HideTestAll();
  }
  refreshList();
  // Comes after the choice is settled, because it compares the ratings with CoverageType.
  deleteRating(false);
  indivmapFrom();
  Remember();
  GLFIndivDialog::ControlChange(context);
}

// Disables the window two levels up while the dialog runs, so the user cannot work behind it, and
// enables it again afterwards. Without such a window the dialog simply runs.
void GLFCoverageDialogEx::RunListDialog(GLFPartListDialogEx& dialog) {
  TWindow* parent = GetParentO();
  TWindow* owner = parent ? parent->GetParentO() : nullptr;
  if (owner) owner->EnableWindow(false);
  dialog.Execute();
  dialog.Destroy(IDCANCEL);
  if (owner) owner->EnableWindow(true);
}

bool GLFCoverageDialogEx::BnClicked(DDialogContext& context) {
  GLFDocument* doc = Doc();
  const int id = context.GetId();
  const int choice = PeekInt(CoverageType);
  // The lines are stored before the rating dialog opens, and a failed store keeps it shut. With
  // remember, the participant loaded before the store is loaded again afterwards, whatever the
  // result.
  auto rate = [&](const char* name, bool remember) {
    const long at = remember && participantRec ? participantRec->GetId() : -1;
    if (saveCoverageInfo(choice)) RunRating(name, getSubsType(id));
    else if (!remember) TransferAllToControls();
    if (remember) Reload(at);
  };
  switch (id) {
    case SelectTheBaseInsureds: {
      // Emptied first, because the dialog is handed participantIds and the count to work on.
      ClearParticipantList();
      GLFPartListDialogEx dialog(doc, this, "LF_DLG_PARTICIPANTLIST", participantIds, &participantCount);
      RunListDialog(dialog);
      saveCoverageInfo(choice);
      refreshList();
      return true;
    }
    case ChooseTheBaseInsured: {
      if (!participantRec) return true;
      // The participant of the combo box is loaded first, so the age checked below is that
      // person's.
      ShowParticipant(PeekLong(CoverageParticipant));
      const int plan = PeekInt(Plan);
      if (!CProductValidation::valideCoverageTypeMsg(this, Language(), plan, PeekInt(ProvinceOfResidence),
                                                     PeekInt(AgeNearestBirthday), false))
        return true;
      mapTo();
      // Choice 22 makes the second call alone, choice 18 makes both, and other choices lose just
      // the access riders. It happens before the store, so the lines are saved without them.
      if (choice != 22) deleteCIRiders(false);
      if (choice == 22 || choice == 18) deleteCIRiders(true);
      if (saveCoverageInfo(choice)) {
        refreshTitle();
        refreshList();
        Remember();
      }
      return true;
    }
    case Rating: rate(PeekInt(PolicyType) == 1 ? "LF_DLG_RATING" : "LF_DLG_RATINGS", true); return true;
    case EditParticipant: EditLine(); return true;
    case DeleteParticipant:
      deleteCoverage();
      if (doc) doc->validADBAmt();
      refreshList();
      return true;
    case ProposalField51361: {
      GLFCIJointPartListDialogEx dialog(doc, this, "LF_DLG_PARTICIPANTLIST");
      RunListDialog(dialog);
      refreshList();
      return true;
    }
    case SelectTheJoint10YearTermParticipants: case SelectTheJoint20YearTermParticipants: {
      // The dialog serves both joint terms, and the button's id tells it which one.
      GLFTermJointPartListDialogEx dialog(doc, this, "LF_DLG_PARTICIPANTLIST", id);
      RunListDialog(dialog);
      refreshList();
      return true;
    }
    case ProposalField51362: case RateTheJoint10YearTerm: case RateTheJoint20YearTerm:
      rate("LF_DLG_RATINGS", true);
      return true;
    default:
      // getSubsType hands back the id itself when a button stands for no coverage to rate; such a
      // button goes to the base.
      if (getSubsType(id) != id) {
        rate("LF_DLG_RATING", false);
        return true;
      }
      return GLFIndivDialog::BnClicked(context);
  }
}

void GLFCoverageDialogEx::EditLine() {
  int kind = 0, participant = 0, symbol = 0;
  if (!getItemData(&kind, &participant, &symbol)) return;
  // With no choice made so far, the section must be valid before the page moves to another line.
  if (currentChoice == 0 && !ValidateSection(0)) return;
  PokeInt(CoverageType, kind);
  PokeLong(CoverageParticipant, participant);
  previousChoice = currentChoice;
  currentChoice = kind;
  ShowParticipant(participant);
  mapFrom();
  indivmapFrom();
  // Poked a second time because mapFrom derives the choice from the plan: for a line of kind 3 on
  // plan 109 it would leave 12 in place of 3.
  PokeInt(CoverageType, kind);
  sincIndiv();
  HideTestAll();
}

// Acts as a press on EditParticipant followed by a change of CoverageType. The press comes first,
// since EditLine sets the kind that the change then reads.
void GLFCoverageDialogEx::DoubleClick(DDialogContext& context) {
  if (context.GetId() != CoverageLines) return;
  if (DDialogContext* edit = GetContext(EditParticipant)) {
    DDialogContext copy = *edit;
    BnClicked(copy);
  }
  if (DDialogContext* choice = GetContext(CoverageType)) {
    DDialogContext copy = *choice;
    ControlChange(copy);
  }
}

// The coverage tells the dialog which rating to edit; callers pass what getSubsType made of the
// button. They store the lines first, and this method does not.
void GLFCoverageDialogEx::RunRating(const char* resourceName, int coverage) {
  GLFRatingDialog dialog(Doc(), this, resourceName, coverage);
  dialog.Execute();
  dialog.Destroy(IDCANCEL);
}
