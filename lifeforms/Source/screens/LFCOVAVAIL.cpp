// The coverage tab's availability: which control the product, policy type and coverage choice show, gray or
// hide (clearing the values a rule takes away), the return-of-premium boxes of the critical-illness riders, and
// which values the choice combo boxes offer.
#include "Dates.h"
#include "DDialogContext.h"
#include "GLFCoverage.h"
#include "LFOneOf.h"
#include "GLFView.h"
#include "allsym.h"
#include "lfsym.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"

using namespace lfsym;

namespace {

// Coverage choices that stand for a base plan; 23 lies inside the span but is left out.
bool BasePlanChoice(int t) { return (t >= 10 && t <= 22) || t == 24; }
// A subset of the base plan choices: 10 to 13, 19 and 24 have no return-of-premium controls.
bool RopPlanChoice(int t) { return OneOf(t, {14, 15, 16, 17, 18, 20, 21, 22}); }

// The ROP check boxes with their rider (the rows of the ROP table, both boxes).
struct RopBox {
  // Both rows of a rider name its surrender box, so box equals surrender only in the surrender
  // row. ManageROPControls uses that equality to tell the two kinds apart.
  int box, rider, surrender;
};
// AvailabilityTest searches this table before anything else, so a box listed here never reaches
// the switch in CoverageAvailability. A rider needs two rows, one for each box.
constexpr RopBox kRopBoxes[] = {
    {CI10ReturnOfPremiumOnSurrenderShown, Ci10, CI10ReturnOfPremiumOnSurrenderShown},
    {CI10ReturnOfPremiumOnDeathShown, Ci10, CI10ReturnOfPremiumOnSurrenderShown},
    {CI65ReturnOfPremiumOnSurrenderShown, Ci65, CI65ReturnOfPremiumOnSurrenderShown},
    {CI65ReturnOfPremiumOnDeathShown, Ci65, CI65ReturnOfPremiumOnSurrenderShown},
    {CI75ReturnOfPremiumOnSurrenderShown, Ci75, CI75ReturnOfPremiumOnSurrenderShown},
    {CI75ReturnOfPremiumOnDeathShown, Ci75, CI75ReturnOfPremiumOnSurrenderShown},
    {CI100ReturnOfPremiumOnSurrenderShown, Ci100, CI100ReturnOfPremiumOnSurrenderShown},
    {CI100ReturnOfPremiumOnDeathShown, Ci100, CI100ReturnOfPremiumOnSurrenderShown},
    {EnhancedCI10ReturnOfPremiumOnSurrenderShown, CI10Enhanced, EnhancedCI10ReturnOfPremiumOnSurrenderShown},
    {EnhancedCI10ReturnOfPremiumOnDeathShown, CI10Enhanced, EnhancedCI10ReturnOfPremiumOnSurrenderShown},
    {EnhancedCI65ReturnOfPremiumOnSurrenderShown, CI65Enhanced, EnhancedCI65ReturnOfPremiumOnSurrenderShown},
    {EnhancedCI65ReturnOfPremiumOnDeathShown, CI65Enhanced, EnhancedCI65ReturnOfPremiumOnSurrenderShown},
    {EnhancedCI75ReturnOfPremiumOnSurrenderShown, CI75Enhanced, EnhancedCI75ReturnOfPremiumOnSurrenderShown},
    {EnhancedCI75ReturnOfPremiumOnDeathShown, CI75Enhanced, EnhancedCI75ReturnOfPremiumOnSurrenderShown},
    {EnhancedCI100ReturnOfPremiumOnSurrenderShown, CI100Enhanced, EnhancedCI100ReturnOfPremiumOnSurrenderShown},
    {EnhancedCI100ReturnOfPremiumOnDeathShown, CI100Enhanced, EnhancedCI100ReturnOfPremiumOnSurrenderShown},
};

// An "R" button grayed unless its rider is on.
struct RateButton {
  int button, rider;
};
// Searched in the default branch of CoverageAvailability, so a button that also had a case of its
// own there would not be looked up here.
constexpr RateButton kCIRates[] = {{RateTheCI10, Ci10},           {RateTheCI75, Ci75},
                                   {RateTheCI100, Ci100},         {RateTheEnhancedCI10, CI10Enhanced},
                                   {RateTheEnhancedCI75, CI75Enhanced}, {RateTheEnhancedCI100, CI100Enhanced},
                                   {RateTheCI65, Ci65},           {RateTheEnhancedCI65, CI65Enhanced}};

}  // namespace

// Rules are tried from the most specific: the return-of-premium table, then the switch, then the
// base dialog when the switch answers -1.
int GLFCoverageDialogEx::AvailabilityTest(DDialogContext& context) {
  const int id = context.GetId();
  for (const RopBox& r : kRopBoxes)
    if (r.box == id) return ManageROPControls(context, r.rider, r.surrender);
  const int answer = CoverageAvailability(id);
  return answer >= 0 ? answer : GLFIndivDialog::AvailabilityTest(context);
}

// Asking for availability can also change data here. With product 5, coverage choice 3 and the
// rider on, the death box is usable, while the surrender box is set to 0 and hidden.
int GLFCoverageDialogEx::ManageROPControls(DDialogContext& context, int rider, int surrenderBox) {
  const int p = PeekInt(Product), t = PeekInt(CoverageType);
  // Off the critical-illness choice the box is hidden but its value is kept, so switching to
  // another coverage choice does not lose it.
  if (!OneOf(p, {3, 5, 6, 7}) || t != 3) return 2;
  // Only product 6 keeps the surrender box; for 3, 5 and 7 a leftover tick is cleared so that it
  // cannot stay set on a hidden control.
  if (OneOf(p, {3, 5, 7}) && context.GetId() == surrenderBox) {
    PokeInt(surrenderBox, 0);
    return 2;
  }
  // A box cannot stay ticked without its rider: turning the rider off clears the box and grays it.
  if (PeekInt(rider) != 0) return 0;
  PokeInt(context.GetId(), 0);
  return 1;
}

// Answers 0 for usable, 1 for gray, 2 for hidden and -1 to let the base dialog decide. Some cases
// also clear a field, so a call is not a pure query.
int GLFCoverageDialogEx::CoverageAvailability(int id) {
  GLFDocument* doc = Doc();
  const int t = PeekInt(CoverageType), p = PeekInt(Product), k = PeekInt(PolicyType);
  const bool basePlan = BasePlanChoice(t);
  auto grayUnless = [&](int field) { return PeekInt(field) == 0 ? 1 : 0; };
  // Marks the cases where this page only decides whether the control is shown and leaves the rest
  // to the base dialog.
  auto baseRule = [] { return -1; };
  // Asked only by the rules that need it: it walks the participants.
  auto anyBase = [doc] { return doc && doc->BaseInsuredHasBeenEstablished(); };
  const bool termProduct = OneOf(p, {3, 5, 7});
  switch (id) {
    case ParticipantBeingEdited: case PolicyType: case CoverageType: case CoverageLines: case EditParticipant:
    case DeleteParticipant:
      return 0;
    // The value holders of the template: the coverage names and the return-of-premium codes.
    case Name: case CI10ReturnOfPremium: case CI75ReturnOfPremium: case CI10WithoutASeriesReturnOfPremium:
    case CI75WithoutASeriesReturnOfPremium: case CI10EnhancedReturnOfPremium: case CI75EnhancedReturnOfPremium:
    case CriticalIllnessRider17ReturnOfPremium:
    // The options of the two "Access" riders, which the page never shows.
    case CI100AccessReturnOfPremiumShown: case RateTheCI100AccessB: case EnhancedAccessReturnOfPremiumShown:
    case RateThe100AccessE:
      return 2;
    case Product:
      // Either partner mode locks the product, whatever the policy type.
      if (view && (view->ControlInt(allsym::PartnerModeQuorvex) != 0 || view->ControlInt(allsym::PartnerModeQGH) != 0))
        return 1;
      // Policy types 2 and 3 need a base insured before the product can be changed.
      return (k == 2 || k == 3) && !anyBase() ? 1 : 0;
    // The next three cases work together. For a base plan, policy type 1 shows the participant and
    // the base insured button, while other types show the selection of several insureds instead.
    // For other coverage choices only the participant control remains.
    case CoverageParticipant: return k != 1 && basePlan ? 2 : 0;
    case SelectTheBaseInsureds: return k != 1 && basePlan ? 0 : 2;
    case ChooseTheBaseInsured: case BaseInsuredButton: return k == 1 && basePlan ? 0 : 2;
    case Rating:
      if (!basePlan) return 2;
      // Policy type 1 looks at the current participant's own BaseInsured flag; the other types
      // accept a base insured anywhere among the participants.
      if (k == 1) return grayUnless(BaseInsured);
      return anyBase() ? 0 : 1;
    case SurvivorsInsuranceBenefitLabel: case SurvivorsInsuranceBenefit:
      return k == 2 && PeekInt(ProductLine) != 16 ? 0 : 2;
    case PremiumFrequencyLabel: case SumInsuredLabel: case BasicSumInsured: case PremiumFrequency:
      return basePlan ? 0 : 2;
    case ReturnOfPremiumLabel: case ReturnOfPremiumOnDeath: case ReturnOfPremiumOnSurrender:
      return RopPlanChoice(t) ? 0 : 2;
    case GuardonaEnhanced: case BaseGuardonaEnhancedLabel: return OneOf(t, {14, 15, 17, 20, 21, 22}) ? 0 : 2;
    case Plan: case PremiumDurationLabel:
      // Choice 24 shows the plan in both whole life cases, but a conversion may only display it,
      // not change it.
      if (t == 24 && doc && doc->isWholeLife()) return 0;
      if (t == 24 && doc && doc->isWholeLifeConversion()) return 1;
      return 2;
    case CriticalIllnessSeriesLabel: case ShowTheEnhancedCriticalIllnessSeries: case ShowTheFirstCriticalIllnessSeries:
      return t == 3 ? 0 : 2;
    case Ci10: case CI10Amount: case CI10Duration: case Ci75: case CI75Amount: case Ci100: case CI100Amount:
    case Ci65: case CI65Amount: case CI10Enhanced: case CI10EnhancedAmount: case CI10EnhancedDuration:
    case CI75Enhanced: case CI75EnhancedAmount: case CriticalIllnessRider17: case CriticalIllnessRider17Amount:
    case CI100Enhanced: case CI100EnhancedAmount: case CI65Enhanced: case CI65EnhancedAmount:
      // On the critical-illness choice the page shows the riders and leaves the finer rules to the
      // base dialog.
      return t == 3 ? baseRule() : 2;
    case CI75Duration: case CI100Duration: case CI65Duration: case CI65EnhancedDuration: case CI75EnhancedDuration:
    case CriticalIllnessRider17Duration: case CI100EnhancedDuration: case CI100AccessRiderDuration:
    case CI100AccessRiderEnhancedDuration:
    case CI100AccessRider: case CI100AccessRiderAmount: case CI100AccessRiderEnhanced:
    case CI100AccessRiderEnhancedAmount:
      return 2;
    // The column heads follow ManageROPControls: the surrender boxes appear for product 6 alone,
    // the death boxes for products 3, 5, 6 and 7, and a head is shown only where its boxes can be.
    case ROPSColumnHead: case EnhancedROPSColumnHead: return t == 3 && p == 6 ? 0 : 2;
    case ROPDColumnHead: case EnhancedROPDColumnHead: return t == 3 && OneOf(p, {3, 5, 6, 7}) ? 0 : 2;
    case Term10: case Term20: case Term10Amount: case Term20Amount: case Term10Duration: case Term20Duration:
    case SingleLifeTermRiders: case JointLifeTermRiders:
      // Without a document only product 3 can show these riders, since the whole life tests need
      // one.
      return t == 2 && (p == 3 || (doc && (doc->isWholeLife() || doc->isWholeLifeConversion()))) ? baseRule() : 2;
    case LevelTermTo65Rider: case LevelTermTo65Amount: return p == 4 && t == 2 ? baseRule() : 2;
    case RateThe10YearTerm: return t == 2 && termProduct ? grayUnless(Term10) : 2;
    case RateThe20YearTerm: return t == 2 && termProduct ? grayUnless(Term20) : 2;
    case RateTheLevelTermTo65: return p == 4 && t == 2 ? grayUnless(LevelTermTo65Rider) : 2;
    case Joint10YearTermRider: case Joint20YearTermRider: {
      if (!termProduct || t != 2) return 2;
      // A joint rider needs two adults; with fewer it stays visible but gray.
      if (!doc || doc->getNbrAdultInsured() < 2) return 1;
      const int other = id == Joint10YearTermRider ? Joint20YearTermRider : Joint10YearTermRider;
      // The two joint riders exclude each other: once the 10-year one is on, the 20-year box is
      // gray until the first is turned off.
      return PeekInt(other) == 1 ? 1 : baseRule();
    }
    case Joint10YearTermAmountShown: case Joint10YearTermDuration: case RateTheJoint10YearTerm:
    case Joint10YearTermSurvivorOption: case Joint10YearTermSIBLabel: case SelectTheJoint10YearTermParticipants:
      // The details of a joint rider stay visible but gray until the rider itself is on; the
      // 20-year case below works the same way.
      return termProduct && t == 2 ? grayUnless(Joint10YearTermRider) : 2;
    case Joint20YearTermAmountShown: case Joint20YearTermDuration: case RateTheJoint20YearTerm:
    case Joint20YearTermSurvivorOption: case Joint20YearTermSIBLabel: case SelectTheJoint20YearTermParticipants:
      return termProduct && t == 2 ? grayUnless(Joint20YearTermRider) : 2;
    case ChildRider: case ChildRiderUnits: case ChildRiderAmount: case ParticipantField16121:
    case ParticipantField16122: case ParticipantField16127: case ParticipantField16354:
      if (t != 4) return 2;
      return p == 6 ? 2 : baseRule();
    case GuardonaCriticalIllnessChildRider: case ChildCIAmount:
      return t == 4 && OneOf(p, {3, 5, 6, 7}) ? baseRule() : 2;
    case ChildCIReturnOfPremiumOnDeath: case ParticipantField50578:
      return t == 4 && OneOf(p, {3, 5, 6, 7}) ? grayUnless(GuardonaCriticalIllnessChildRider) : 2;
    case ChildCIReturnOfPremiumOnSurrender:
      if (t == 4 && p == 6) return grayUnless(GuardonaCriticalIllnessChildRider);
      // As with the other surrender boxes, products 3, 5 and 7 clear the value before hiding it.
      // On other coverage choices it is hidden with its value kept.
      if (t == 4 && termProduct) PokeInt(ChildCIReturnOfPremiumOnSurrender, 0);
      return 2;
    case AccidentalDeathBenefit: case GuaranteedInsurabilityBenefit: case AccidentalDeathAmount:
    case GuaranteedInsurabilityAmount:
      return t == 6 && p != 6 ? baseRule() : 2;
    case RateTheAccidentalDeathBenefit: return t == 6 && p != 6 ? grayUnless(AccidentalDeathBenefit) : 2;
    case RateTheGuaranteedInsurabilityBenefit: return t == 6 ? grayUnless(GuaranteedInsurabilityBenefit) : 2;
    case WaiverOfPremium:
      if (t != 6) return 2;
      // The two waivers are not held together: when the waiver on death and disability is set,
      // this one is cleared and grayed.
      if (PeekInt(WaiverOnDeathAndDisability) != 0) {
        PokeInt(WaiverOfPremium, 0);
        return 1;
      }
      return baseRule();
    case RateTheWaiverOfPremium: return t == 6 ? grayUnless(WaiverOfPremium) : 2;
    case WaiverOnDeathAndDisability: {
      // The tests below read the participant's record and the document, so the control is hidden
      // when either is missing.
      if (t != 6 || !OneOf(p, {5, 6, 7}) || !doc || !participantRec) return 2;
      const int age = CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(DateOfBirth)),
                                             static_cast<LONG>(PeekJulian(EffectiveDate)));
      const int line = PeekInt(ProductLine);
      const bool qualifies = doc->GetClientType(participantRec) != GLFDocument::kCompany &&
                             PeekInt(CoverageKind) == 21 && doc->IsPersonAnOwner(participantRec) && age >= 18 &&
                             age <= 50 &&
                             ((line == 16 && PeekInt(Plan) == 115) || (line == 17 && doc->GetAgeBaseInsured() < 18));
      if (!qualifies) return 1;
      // This check comes last because it also clears the field; a person who fails the earlier
      // conditions is answered before reaching it.
      if (doc->IsPersonHasWP()) {
        PokeInt(WaiverOnDeathAndDisability, 0);
        return 1;
      }
      return 0;
    }
    case RateTheWaiverOnDeathAndDisability:
      return t == 6 && OneOf(p, {5, 6, 7}) ? grayUnless(WaiverOnDeathAndDisability) : 2;
    default:
      // An id found neither here nor in the switch ends as -1, which hands it to the base dialog.
      for (const RateButton& r : kCIRates)
        if (r.button == id) return t == 3 ? grayUnless(r.rider) : 2;
      return -1;
  }
}

// Six combo boxes are filtered by Offered; the codes of every other control are judged by the base
// dialog.
bool GLFCoverageDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  switch (context.GetId()) {
    case CoverageType: case Product: case PolicyType: case SurvivorsInsuranceBenefit:
    case Joint10YearTermSurvivorOption: case Joint20YearTermSurvivorOption:
      return Offered(context.GetId(), code);
    default: return GLFIndivDialog::IsTypecodeValid(context, code);
  }
}

// Decides whether one code appears in a combo box. Like the availability rules it may reset a
// field, so filling a list can change the current choice.
bool GLFCoverageDialogEx::Offered(int id, int code) {
  GLFDocument* doc = Doc();
  const int p = PeekInt(Product), k = PeekInt(PolicyType);
  auto adults = [&] { return doc ? doc->getNbrAdultInsured() : 0; };
  auto profile = [&](int choice) {
    GSession* session = doc ? doc->GetSession() : nullptr;
    GProfileInfo* info = session ? session->m_pProfile : nullptr;
    // A missing document, session or profile counts as not offered, so every product that depends
    // on the profile disappears without one.
    return info && info->GetProductChoice(choice) == 1;
  };
  // A refused survivor's benefit does not stay chosen.
  auto refuse = [&](int field) {
    // Resets the field only if it holds the very code being refused; refusing code 1 leaves a
    // chosen 2 alone.
    if (PeekInt(field) == code) PokeInt(field, 0);
    return false;
  };
  switch (id) {
    case CoverageType:
      // The product decides the choices, with 4 and 6 open to all. BasePlanChoice also accepts 10,
      // 11, 16, 20 and 22, which this list does not offer.
      switch (code) {
        case 2: return OneOf(p, {3, 4, 5, 7});
        case 3: return OneOf(p, {3, 5, 6, 7});
        case 4: case 6: return true;
        case 12: case 13: return p == 3;
        case 14: case 15: case 17: case 18: case 21: return p == 6;
        case 19: return p == 4;
        case 24: return p == 5 || p == 7;
        default: return false;
      }
    case Product:
      switch (code) {
        case 1: case 5: case 7: return profile(code);
        // Product 3 with policy type 2 needs two adults. Policy type 3 rules out both product 3
        // and product 6, leaving 1, 5 and 7 to the profile alone.
        case 3: return profile(3) && (k == 1 || (k == 2 && adults() >= 2));
        case 6: return profile(6) && (k == 1 || k == 2);
        default: return false;
      }
    case PolicyType:
      switch (code) {
        case 1: return true;
        case 2:
          if (adults() >= 2 && (OneOf(p, {3, 5, 7}) || (p == 6 && PeekInt(Plan) == 124))) return true;
          // The reset to type 1 does not check the current type, yet it cannot undo a valid type
          // 3: that needs two adults and product 5 or 7, and under those conditions code 2 has
          // already been accepted above.
          PokeInt(PolicyType, 1);
          return false;
        case 3: return adults() >= 2 && (p == 5 || p == 7);
        default: return false;
      }
    case SurvivorsInsuranceBenefit:
      if (code == 0) return true;
      if (code != 1 && code != 2) return false;
      // Here and in the next test the code is only left out of the list; the stored value is
      // cleared by the age limit below, not by these two.
      if (!doc || doc->GetScenarioType() != GLFDocument::kScenarioJoint) return false;
      if (!OneOf(p, {7, 5, 3}) && doc->AnyRatedAge()) return false;
      // Code 1 is open up to a joint equal age of 65 and code 2 up to 70. At 68, code 1 is refused
      // and cleared if chosen, while code 2 is still offered.
      return doc->GetJointEqualAge() <= (code == 1 ? 65 : 70) ? true : refuse(SurvivorsInsuranceBenefit);
    case Joint10YearTermSurvivorOption: case Joint20YearTermSurvivorOption: {
      if (code == 0) return true;
      if (code != 1 && code != 2) return false;
      // Each rider passes its own participation field, so the equal age is worked out separately
      // for the 10-year and 20-year riders.
      const int members = id == Joint10YearTermSurvivorOption ? TakesTheJoint10YearTermRider
                                                               : TakesTheJoint20YearTermRider;
      // Stricter than the base benefit: a rated age refuses the option for any product, and every
      // refusal of code 1 or 2 here, including a missing document, also clears that code if it was
      // chosen.
      if (doc && !doc->AnyRatedAge() && doc->GetJointEqualAgeSIB(members) <= (code == 1 ? 65 : 70)) return true;
      return refuse(id);
    }
    default: return true;
  }
}
