// Riders: who may hold which rider, their amount limits and the product limits of a plan, the issue ages of
// the plans, the change of base coverage and the child-rider counts.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "AppConfig.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "LFWalk.h"
#include "Log.h"
#include "Scrub.h"
#include "sharedforms/CProductValidation.h"

namespace {

// There is no overload for stored fields here, so a set passed in is read with PeekInt at its
// current record.
bool Flag(DDataManager* rec, int id) { return rec->PeekInt(id) != 0; }

// The flag field of each rider, by its value; 0 for rider 11, which no field holds.
constexpr int kRiderFlags[GLFDocument::kRiderCount] = {
    lfsym::Term20, lfsym::Term10, lfsym::TakesTheJoint10YearTermRider, lfsym::TakesTheJoint20YearTermRider, lfsym::LevelTermTo65Rider,
    lfsym::ChildRider, lfsym::ChildRider, lfsym::WaiverOfPremium, lfsym::WaiverOnDeathAndDisability,
    lfsym::AccidentalDeathBenefit, lfsym::GuaranteedInsurabilityBenefit, 0, lfsym::CI10Enhanced, lfsym::CriticalIllnessRider13, lfsym::CI65Enhanced,
    lfsym::JointCI65Enhanced, lfsym::CI75Enhanced, lfsym::CriticalIllnessRider17, lfsym::CI100Enhanced, lfsym::CI100AccessRiderEnhanced, lfsym::Ci10,
    lfsym::CriticalIllnessRider21, lfsym::Ci65, lfsym::JointCI65, lfsym::Ci75, lfsym::Ci100, lfsym::CI100AccessRider, lfsym::CI10WithoutASeries,
    lfsym::CI75WithoutASeries, lfsym::CI100WithoutASeries, lfsym::GuardonaCriticalIllnessChildRider, lfsym::MultipleChildrenCriticalIllnessRider};

// The amount field of a critical-illness rider's flag.
int CIAmountField(int flag) { return flag + 1; }

// The critical-illness riders that let a participant take the multiple-children rider (not the two unlabeled).
constexpr int kCIForChildren[] = {lfsym::Ci10,      lfsym::Ci65,      lfsym::JointCI65, lfsym::Ci75,
                                  lfsym::Ci100,     lfsym::CI100AccessRider, lfsym::CI10WithoutASeries, lfsym::CI75WithoutASeries,
                                  lfsym::CI100WithoutASeries, lfsym::CI10Enhanced,  lfsym::CI65Enhanced,   lfsym::JointCI65Enhanced,
                                  lfsym::CI75Enhanced,   lfsym::CriticalIllnessRider17, lfsym::CI100Enhanced,  lfsym::CI100AccessRiderEnhanced};

// Both ends are included: an upper limit of 65 still accepts a person of 65.
bool Within(int age, int low, int high) { return age >= low && age <= high; }

}  // namespace

// A value outside the enum gives 0 instead of reading past the table. Both child rider values give
// the same field, so the flag alone cannot tell which of the two is held.
int GLFDocument::RiderFlag(WhichRider rider) {
  return rider >= 0 && rider < kRiderCount ? kRiderFlags[rider] : 0;
}

// The order settles participants with several roles. A company comes first whatever its flags, and
// an insured who is also the owner counts as insured, which is why RiderAvailable takes ownership
// as a separate argument.
GLFDocument::WhichKind GLFDocument::GetClientType(DRec* r) const {
  if (r->PeekInt(lfsym::ClientKind) == 2) return kCompany;
  if (Flag(r, lfsym::BaseInsured)) return kBaseInsured;
  if (Flag(r, lfsym::OtherInsured)) return kOtherInsured;
  if (Flag(r, lfsym::PrimaryOwner)) return kOwner;
  if (Flag(r, lfsym::OtherOwner)) return kOtherOwner;
  return kAnyone;
}

bool GLFDocument::AnyJointRider(DRec* r) const {
  return r && (Flag(r, lfsym::TakesTheJoint10YearTermRider) || Flag(r, lfsym::TakesTheJoint20YearTermRider));
}

// Kind 24 falls under kScenarioOther, although the insured counts treat it like 23; rules for the
// joint scenario therefore do not reach it.
GLFDocument::WhichScenario GLFDocument::GetScenarioType() const {
  const int kind = PeekInt(lfsym::CoverageKind);
  return kind == 21 ? kScenarioSingleLife : kind == 23 ? kScenarioJoint : kScenarioOther;
}

bool GLFDocument::RiderAvailable(WhichRider rider, WhichKind kind, long birth, bool owner, int ratedAge,
                                 bool term20Gone, bool term10Gone, bool levelTermGone) {
  // No rider is open to a company, so the cases below need not test for one.
  if (kind == kCompany) return false;
  const int age = AgeAtEffective(birth);
  const WhichScenario scenario = GetScenarioType();
  // Here a person means an insured. An owner who is not insured fails each rule that asks for it,
  // but can still pass the waiver rules, which go by age and ownership.
  const bool person = kind == kBaseInsured || kind == kOtherInsured;
  const int line = PeekInt(lfsym::ProductLine);
  switch (rider) {
    // Critical-illness riders without a benefit of their own: the engine has no price for them, so they are
    // never offered (a proposal that holds one is calculated without it).
    case kCIRider13: case kCIRider21: case kCIRider17: case kCI100AccessEnh: case kCI100Access:
      return false;
    case kTerm20: case kJointTerm20: case kCI75Enh: case kCI100Enh:
    case kCI75: case kCI100: case kCI75Other: case kCI100Other:
      return person && Within(age, 18, 65);
    case kTerm10: case kJointTerm10:
      return person && Within(age, 18, 70);
    case kLevelTerm65:
      return person && Within(age, 18, 55);
    case kCI10Enh: case kCI10: case kCI10Other:
      return person && Within(age, 18, 64);
    case kCI65Enh: case kJointCI65Enh: case kCI65: case kJointCI65:
      return person && Within(age, 18, 54);
    case kChildCI:
      return person && Within(age, 0, 17);
    case kChildRider: case kChildRiderEnhanced:
      // Open to other insureds under 18 alone; a base insured child is refused.
      return kind == kOtherInsured && Within(age, 0, 17);
    case kWaiverOfPremium:
      if (line == 14 && !owner) return false;
      // The two waivers exclude each other across the whole proposal: one participant with the
      // death and disability waiver blocks this one for everybody.
      return Within(age, 18, 50) && !IsPersonHasWDD();
    case kWaiverDeathDisability: {
      if (scenario != kScenarioSingleLife) return false;
      const bool guardona = line == 16 && PeekInt(lfsym::Plan) == 115 && owner;
      const bool wholeLife = line == 17 && owner && GetAgeBaseInsured() < 18;
      return (guardona || wholeLife) && Within(age, 18, 50);
    }
    case kAccidentalDeath: case kGuaranteedInsurability: {
      const int limit = rider == kAccidentalDeath ? 65 : 40;
      switch (kind) {
        case kOwner: case kOtherOwner: return false;
        // A base insured of 40 may take guaranteed insurability, one of 41 may not, and any rated
        // age other than 0 refuses it. Accidental death ignores the rating and runs to 65.
        case kBaseInsured: return Within(age, 0, limit) && (rider == kAccidentalDeath || ratedAge == 0);
        case kOtherInsured: {
          // Another insured needs some term cover to attach the benefit to. When all three term
          // riders are gone the answer is no before any field is read, so flags still set in the
          // document cannot allow it.
          if (term20Gone && term10Gone && levelTermGone) return false;
          const bool term = PeekInt(lfsym::Term20) != 0 || PeekInt(lfsym::Term10) != 0 ||
                            PeekInt(lfsym::LevelTermTo65Rider) != 0;
          GLFRec* rec = GetLF();
          // Term riders are read from the document, joint riders from the participant's record;
          // either kind will do. Without a record the joint riders count as not held.
          return Within(age, 0, limit) && (term || (rec && AnyJointRider(rec->GetIndiv())));
        }
        default: return scenario == kScenarioJoint;
      }
    }
    case kRider11:
      return scenario == kScenarioJoint;
    case kMultipleChildrenCI: {
      if (age < 18) return false;
      if (line == 16 && kind == kBaseInsured) return true;
      bool holds = false;
      for (int flag : kCIForChildren) holds = holds || PeekInt(flag) != 0;
      return holds && person;
    }
  }
  // Reached just for a value that matches no case, and refuses it.
  return false;
}

double GLFDocument::RiderMinAmount(WhichRider rider) const {
  switch (rider) {
    case kTerm20: case kTerm10: case kJointTerm10: case kJointTerm20: return 250000.0;
    case kLevelTerm65: case kAccidentalDeath: case kGuaranteedInsurability: return 10000.0;
    case kChildRider: case kChildRiderEnhanced: return 2.0;
    case kCI10Enh: case kCI75Enh: case kCIRider17: case kCI100Enh: return 25000.0;
    case kChildCI: case kMultipleChildrenCI: return 50000.0;
    // Riders without a case have no lower limit.
    default: return 0.0;
  }
}

double GLFDocument::RiderMaxAmount(WhichRider rider, long birth) {
  // A lambda because the sum is needed for three riders only and finding it moves the participant
  // set. It concerns the participant being edited, not one passed by the caller.
  const auto sumInsured = [&] { return PersonSumInsured(PeekLong(lfsym::ParticipantBeingEdited)); };
  switch (rider) {
    case kTerm20: case kTerm10: case kJointTerm10: case kJointTerm20: case kLevelTerm65: case kRider11:
      return 1000000000.0;
    case kChildRider: case kChildRiderEnhanced: return 20.0;
    case kCI10Enh: case kCI75Enh: case kCIRider17: case kCI100Enh: return 2500000.0;
    case kChildCI: return 50.0;
    case kMultipleChildrenCI: {
      // Half the sum insured, counted in whole steps of 5000 and held at 20. A sum of 180000 gives
      // 18; 250000 gives 25, which becomes 20.
      const double units = std::floor(0.5 * sumInsured() / 5000.0);
      return units < 20.0 ? units : 20.0;
    }
    case kAccidentalDeath: {
      const double cap = AgeAtEffective(birth) <= 25 ? 100000.0 : 300000.0;
      const double s = sumInsured();
      // At age 30 a sum of 200000 limits the benefit to 200000 and a sum of 400000 to the cap of
      // 300000. A sum of 0 gives the full cap instead of 0.
      return s == 0.0 || s >= cap ? cap : s;
    }
    case kGuaranteedInsurability: {
      // A participant without a sum insured keeps the benefit's own cap (twice nothing would refuse any amount).
      const double twice = 2.0 * sumInsured();
      // A sum insured of 40000 gives 80000; from 50000 upward the cap of 100000 holds.
      return twice > 0.0 && twice < 100000.0 ? twice : 100000.0;
    }
    default: return 0.0;
  }
}

double GLFDocument::GetMinAmountFromIPF(int plan) { return AmountFromIPF(plan, false); }
double GLFDocument::GetMaxAmountFromIPF(int plan) { return AmountFromIPF(plan, true); }

double GLFDocument::AmountFromIPF(int plan, bool maximum) {
  const int type = PeekInt(lfsym::ProductType);
  // Types 17 and 6 take their amounts from the product validation, except for plans 108 and 109,
  // which are read from the term product file like those of any other type.
  if ((type == 17 || type == 6) && plan != 108 && plan != 109) {
    double low = 0.0, high = 0.0;
    // The plan argument is not used on this path: type 17 looks up the document's own Plan, type 6
    // always 105.
    CProductValidation::getMinMaxAmount(type == 17 ? PeekInt(lfsym::Plan) : 105, low, high);
    return std::floor(maximum ? high : low);
  }
  int code = 0;
  const char* file = nullptr;
  // The product code is mostly the plan less 100, so 111 gives 11. Plan 124 shares code 12 with
  // plan 112, and plans 125 to 132 become codes 18 to 25.
  if (plan == 105) code = 5, file = "VOSKKRV1.IPF";
  else if (plan == 106 || plan == 107) code = plan - 100, file = "VOSKKRV2.IPF";
  else if (plan >= 108 && plan <= 110) code = plan - 100, file = "VOSKTERM.IPF";
  else if (plan == 111 || plan == 112 || plan == 114 || plan == 115) code = plan - 100, file = "VOSKCI.IPF";
  else if (plan == 124) code = 12, file = "VOSKCI.IPF";
  else if (plan >= 125 && plan <= 132) code = plan - 107, file = "VOSKWL.IPF";
  // A plan without a product file gives 0 quietly, whereas a file that cannot be opened or read
  // gives 0 with a log line. Callers see the same 0 in each case.
  if (!file) return 0.0;
  // The banks and the product file are the installation's, in its rates folder (never the current folder).
  CAppConfig* config = CAppConfig::GetInstance();
  const std::string folder = config ? config->GetAppPath(CAppConfig::RATES) : "";
  HSCRUB help = folder.empty() ? nullptr : Scrub_Initialize((folder + "WINEPF.KWF").c_str());
  if (!help) {
    CLog::Printf("lifeforms: the product help of %s cannot be opened; plan %d has no %s amount\n", file, plan,
                 maximum ? "highest" : "lowest");
    return 0.0;
  }
  double value = 0.0;
  // The order matters: the product is loaded only after the user bank has been, and the amount is
  // read only when both succeed.
  if (Scrub_LoadUserKWF(help, (folder + "LIFEIPF.KWF").c_str()) && Scrub_LoadProduct(help, (folder + file).c_str(), code))
    value = Scrub_HelpRealNum(help, maximum ? 196 : 195);
  else
    CLog::Printf("lifeforms: product %d of %s cannot be read; plan %d has no %s amount\n", code, file, plan,
                 maximum ? "highest" : "lowest");
  // Each path after a successful start comes through here; a return added above this line would
  // leave the help handle open.
  Scrub_Deinitialize(help);
  return value;
}

// True means the age is outside the plan's range, both ends of the range being valid. Plan 111
// accepts 64 and refuses 65. A plan without a case is not refused at any age.
bool GLFDocument::IsPlanTypeInvalid(int age, int plan) const {
  switch (plan) {
    case 105: return !Within(age, 18, 80);
    case 106: case 108: case 112: case 114: case 110: return !Within(age, 18, 65);
    case 107: return !Within(age, 18, 44);
    case 109: return !Within(age, 18, 70);
    case 111: return !Within(age, 18, 64);
    case 115: return !Within(age, 0, 17);
    default: return false;
  }
}

// Maps the given plan to the base plan it belongs to: 107 sets 105, and 112 sets 114. A plan
// without a case, 108 included, leaves the current one in place.
void GLFDocument::ChangeBaseCov(int plan) {
  switch (plan) {
    case 106: case 107: PokeInt(lfsym::Plan, 105); break;
    case 109: PokeInt(lfsym::Plan, 109); break;
    case 110: PokeInt(lfsym::Plan, 110); break;
    case 111: case 112: case 114: case 115: PokeInt(lfsym::Plan, 114); break;
    default: break;
  }
  // Derived again from the resulting plan even when the switch changed nothing, so the flag cannot
  // drift from Plan.
  PokeInt(lfsym::Plan108Chosen, PeekInt(lfsym::Plan) == 108 ? 1 : 0);
}

int GLFDocument::CountRiders(WhichRider rider, long id) {
  if (rider != kChildRider && rider != kChildRiderEnhanced) return 0;
  DRecSet* p = Indivs();
  int n = 0;
  LFWalk(p, [&] {
    // The participant with the given id counts as a holder whatever its record says, so a rider
    // just being added is included; if the record already has the flag it still counts once.
    n += p->GetIndex() == id || Flag(p, lfsym::ChildRider);
    return true;
  });
  return n;
}

int GLFDocument::GetMaxChildUnits(DRec* participant) {
  if (!participant) return 0;
  double s = PeekInt(lfsym::ProductLine) == 16 && Flag(participant, lfsym::BaseInsured) ? PeekDouble(lfsym::BasicSumInsured)
                                                                                       : 0.0;
  for (int rider = kCI10Enh; rider <= kCI100Other; ++rider) {
    // The table is indexed directly, and the amount is taken from the field right after the flag.
    // A rider added to this run needs its flag and amount fields side by side.
    const int flag = kRiderFlags[rider];
    if (Flag(participant, flag)) s += participant->PeekDouble(CIAmountField(flag));
  }
  // Amounts come from the stored proposal: the count stays within an int whatever they hold.
  const double units = std::floor(0.5 * s / 5000.0);
  // NaN is handled first, since clamping does not remove it and converting it to int is undefined.
  // A sum of 225000 gives 22.5, rounded down to 22; the cap of 20 from RiderMaxAmount is not
  // applied here.
  return std::isnan(units) ? 0 : static_cast<int>(std::clamp(units, double(INT_MIN), double(INT_MAX)));
}
