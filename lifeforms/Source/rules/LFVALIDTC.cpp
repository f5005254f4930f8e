// The list rules of the life validator: which entries of a type-code list are offered, by the field's symbol.
// Some rules also correct the field's stored value while they answer.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "LFValid.h"
#include "LFWalk.h"

using namespace lfvalid;

namespace {

using V = GLFValidator;
using Rule = bool (*)(V&, DContext&, int);

GLFDocument* Doc(V& v) { return v.GetDocument(); }

// A list of refusals: a code not named here is offered.
bool Rule6033(V&, DContext&, int code) { return !(Within(code, 0, 8) || In(code, {10, 11, 18, 19, 22, 23})); }

// The percentage extra steps A to D; the field's own value 1 becomes 2 under the term rule.
bool PercentExtra(V& v, DContext& c, int code) {
  // The first rule that matches decides: whole life, then term, then critical illness. The
  // coverage selected for rating counts first, and for coverage 101 the plan is looked at too.
  GLFDocument* doc = Doc(v);
  const long cov = L(v, lfsym::CoverageSelectedForRating);
  const int plan = P(v, lfsym::Plan);
  // Codes outside the steps pass over the first two rules, and the last one does not refuse them
  // either, so they stay offered.
  const bool inSteps = Within(code, 1, 16);
  if (((cov == 101 && doc && doc->isWholeLife()) || (doc && doc->isWholeLifeConversion()) || plan == 106 ||
       plan == 107) && inSteps)
    return !In(code, {9, 11, 13, 15});
  if (((cov == 101 && (plan == 108 || plan == 109)) || In(cov, {107, 108, 151, 152})) && inSteps) {
    // Step 1 is not offered under this rule, so a stored 1 would point to a missing entry. The
    // change is made as soon as any of the steps is asked about, not just step 1.
    if (c.PeekInt() == 1) c.PokeInt(2);
    return !In(code, {1, 13, 14, 15, 16});
  }
  // Coverage 101 is judged by its plan, any other by the coverage code itself.
  const bool ciRule = cov == 101 ? In(plan, {111, 112, 114, 124}) : IsCICoverage(cov);
  if (!ciRule) return true;
  return !Within(code, 7, 16);
}

// Class 8 (juvenile) is offered under 18, or for an owner who is not insured under 16 (18 in province 10).
bool JuvenileClass(V& v) {
  // The owner's exception needs both insured flags at zero; an owner who is also insured falls
  // under the plain limit of 18.
  const int age = PartAge(v);
  if (P(v, lfsym::PrimaryOwner) == 1 && P(v, lfsym::BaseInsured) == 0 && P(v, lfsym::OtherInsured) == 0) return age < (P(v, lfsym::ProvinceOfResidence) == 10 ? 18 : 16);
  return age < 18;
}

// The class list ends at its product-line branch: the percentage extra steps are no rule of classes.
bool Rule16035(V& v, DContext&, int code) {
  // Two groups of product lines refuse different classes, and both leave class 8 to the age. On a
  // line in neither group every class is offered.
  const int line = P(v, lfsym::ProductLine);
  if (In(line, {5, 6, 14, 16})) {
    if (Within(code, 3, 7)) return false;
    if (code == 8) return JuvenileClass(v);
    return true;
  }
  if (line == 7) {
    if (code == 1 || code == 2) return false;
    if (code == 8) return JuvenileClass(v);
  }
  return true;
}

// A coverage can be rated only when the proposal carries it, so each code looks up its own flag. A
// code without a case is refused.
bool Rule16140(V& v, DContext&, int code) {
  const auto has = [&](int s) { return P(v, s) != 0; };
  const bool owner = has(lfsym::PrimaryOwner);
  switch (code) {
    case 101: return has(lfsym::BaseInsured);
    case 102: return has(lfsym::AccidentalDeathBenefit);
    case 103: return has(lfsym::GuaranteedInsurabilityBenefit);
    // Codes 106 and 111 are the same rider split by its option, 1 or 2; at most one of them is
    // offered.
    case 104: return has(lfsym::WaiverOfPremium) || (has(lfsym::IBWaiver) && owner);
    case 106: return has(lfsym::ChildRider) && P(v, lfsym::ChildRiderOption) == 1;
    case 107: return has(lfsym::Term20);
    case 108: return has(lfsym::Term10);
    case 109: return has(lfsym::LevelTermTo65Rider);
    case 111: return has(lfsym::ChildRider) && P(v, lfsym::ChildRiderOption) == 2;
    case 112: return has(lfsym::CI10Enhanced);
    case 113: return has(lfsym::CI75Enhanced);
    case 114: return has(lfsym::CriticalIllnessRider17);
    case 115: return has(lfsym::CI100Enhanced);
    case 121: return has(lfsym::Ci10);
    case 122: return has(lfsym::Ci75);
    case 123: return has(lfsym::Ci100);
    case 127: return has(lfsym::CI10WithoutASeries);
    case 128: return has(lfsym::CI75WithoutASeries);
    case 129: return has(lfsym::CI100WithoutASeries);
    case 133: return has(lfsym::GuardonaCriticalIllnessChildRider);
    case 135: return has(lfsym::MultipleChildrenCriticalIllnessRider);
    case 136: return has(lfsym::CriticalIllnessRider13);
    case 137: return has(lfsym::CriticalIllnessRider21);
    case 138: return has(lfsym::CI65Enhanced);
    case 139: return has(lfsym::Ci65);
    case 144: return has(lfsym::CI100AccessRiderEnhanced);
    case 145: return has(lfsym::CI100AccessRider);
    case 148: return has(lfsym::JointCI65Enhanced);
    case 149: return has(lfsym::JointCI65);
    case 150: return has(lfsym::WaiverOnDeathAndDisability) && owner;
    case 151: return has(lfsym::TakesTheJoint10YearTermRider);
    case 152: return has(lfsym::TakesTheJoint20YearTermRider);
    default: return false;
  }
}

bool Rule16180(V& v, DContext&, int code) {
  if (P(v, lfsym::ProposalField16173) != 1) return true;
  // Options 3 to 5 are about to be refused, so a stored value other than 1 or 2 is first reset to
  // 1, which stays on the list.
  if (!In(P(v, lfsym::DepositOption), {1, 2})) LFValidRules::Set(v, lfsym::DepositOption, 1);
  return !In(code, {3, 4, 5});
}

// Every refusal is tested, the age (the engine's insurance age, which a joint proposal reckons through the joint
// equal-age calculator) last and only for a plan that has an issue age.
bool Rule16250(V& v, DContext&, int code) {
  GLFDocument* doc = Doc(v);
  const int kind = P(v, lfsym::CoverageKind);
  if (kind != 21) {
    if (In(code, {107, 108, 109, 110, 111, 112, 114, 115, 124})) return false;
    if (kind == 23 && code == 104) return false;
    if (code == 106 && doc && doc->AnyInvalidInsuredOnJointPolicy(code)) return false;
  }
  bool offered = true;
  bool needsAdult = false;
  switch (P(v, lfsym::ProductLine)) {
    case 5: offered = !(Within(code, 105, 112) || In(code, {114, 115, 124})); break;
    case 7: offered = !(Within(code, 101, 107) || In(code, {110, 111, 112, 114, 115, 124})); break;
    case 14: offered = code == 110; break;
    case 16:
      // With a base insured under 18 only 115 is left; from 18 on, or without a document, the
      // other four are offered and 115 is not.
      offered = In(code, {111, 112, 114, 115, 124}) &&
                (doc && doc->nBaseInsuredAge() < 18 ? code == 115 : code != 115);
      break;
    case 6: case 17:
      offered = Within(code, 126, 132) || code == 125;
      needsAdult = code == 125;
      break;
    default: break;
  }
  if (!offered) return false;
  // -1 means that the plan has no highest issue age, which lets the age step be skipped for it.
  int limit = -1;
  switch (code) {
    case 104: limit = 35; break;
    case 107: limit = 44; break;
    case 110: case 124: limit = 55; break;
    case 111: limit = 64; break;
    case 106: case 108: case 112: case 114: limit = 65; break;
    case 109: limit = 70; break;
    default: break;
  }
  if (limit < 0 && !needsAdult) return true;
  // With no insured yet (a new proposal's express page before its lives are made) there is no age to refuse by.
  if (!doc || doc->getNbrInsured() == 0) return true;
  const int age = doc->InsAgeForCalcEngine();
  // Limits are inclusive: plan 107 is offered at 44 and refused at 45. Plan 125 has no upper limit
  // here but needs an age of at least 18.
  return (limit < 0 || age <= limit) && (!needsAdult || age >= 18);
}

bool Rule17107(V& v, DContext&, int code) {
  if (P(v, lfsym::ProductLine) != 14) return true;
  if (P(v, lfsym::PremiumFrequency) == 3) LFValidRules::Set(v, lfsym::PremiumFrequency, 2);
  return code != 3;
}

bool Rule16253(V& v, DContext& c, int code) {
  // Reads the option afresh on each call, so a test made after a correction sees the corrected
  // value.
  const auto option = [&] { return P(v, lfsym::PlanOption); };
  const auto set = [&](int value) { LFValidRules::Set(v, lfsym::PlanOption, value); };
  const bool annual = P(v, lfsym::PremiumFrequency) == 1;
  switch (P(v, lfsym::Plan)) {
    case 101:
      // Under plan 101 option 108 is refused at any frequency and 102 is kept only for frequency
      // 1. A stored option that is no longer offered becomes 104.
      if (option() == 108) set(104);
      if (annual) return code != 108;
      if (option() == 102) set(104);
      return !In(code, {102, 108});
    case 102:
      if (In(option(), {107, 108})) set(104);
      if (annual) return !In(code, {107, 108});
      if (option() == 102) set(104);
      return !In(code, {102, 107, 108});
    // Plans 103 and 104 each force one option, 107 and 108, whatever was stored, and refuse the
    // rest of that range.
    case 103:
      set(107);
      return !(Within(code, 101, 106) || code == 108);
    case 104:
      set(108);
      return !Within(code, 101, 107);
    default:
      // Other plans take the answer of the premium frequency rule, along with the correction it
      // may make to the stored frequency.
      return Rule17107(v, c, code);
  }
}

const std::unordered_map<int, Rule>& Rules() {
  static const std::unordered_map<int, Rule> rules = {
      {lfsym::CoverageType, Rule6033},   {lfsym::PercentageExtraChoice, PercentExtra}, {lfsym::Class, Rule16035}, {lfsym::CoverageSelectedForRating, Rule16140}, {lfsym::DepositOption, Rule16180},
      {lfsym::Plan, Rule16250}, {lfsym::PlanOption, Rule16253},   {lfsym::PremiumFrequency, Rule17107}};
  return rules;
}

}  // namespace

// A field without a rule offers every code. Asking is not a pure read: a rule may change the
// stored plan option, frequency, deposit option or percentage step while it answers.
bool GLFValidator::IsTypecodeValid(DContext& context, int code) {
  const auto& rules = Rules();
  const auto rule = rules.find(context.GetId());
  return rule == rules.end() || rule->second(*this, context, code);
}

std::vector<int> lfvalid::TypecodeSymbols() {
  std::vector<int> out;
  for (const auto& [symbol, rule] : Rules()) out.push_back(symbol);
  // The map has no defined order, so sorting gives callers the same sequence every time.
  std::sort(out.begin(), out.end());
  return out;
}
