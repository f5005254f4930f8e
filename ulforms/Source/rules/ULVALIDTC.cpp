// Which entries of a universal-life list may be offered: the product's rules on the options that combine, keyed
// by the list's symbol. Some rules move the field off a code it may no longer hold.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ULValid.h"
#include "allsym.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
using Rule = bool (*)(V&, DContext&, int symbol, int code);

// The rules are free functions, so they reach the validator's private setter through ULValidRules.
void Set(V& v, int s, int value) { ULValidRules::Set(v, s, value); }
GULDocument* Doc(V& v) { return v.GetDocument(); }
int Scenario(V& v) { return Doc(v) ? Doc(v)->GetScenarioType() : 0; }
bool ILPOrElevra(V& v) { return Doc(v) && (Doc(v)->isILP() || Doc(v)->isAccountElevra()); }

// A solve-for chosen elsewhere than on the field asked about.
bool SolveForElsewhere(V& v, int field) {
  // Each option that can itself be the solve-for is skipped when it is the field asked about;
  // otherwise its current choice would block itself from its own list.
  if (field != ulsym::PremiumOption && In(P(v, ulsym::PremiumOption), {4, 3})) return true;
  if (field != ulsym::SumInsuredOption && P(v, ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor) return true;
  if (field != ulsym::IncomeOption && P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::SolveFor) return true;
  // The paid-up flag and the amount array (below) have no such exception: they count against
  // whichever field is asked about.
  if (P(v, ulsym::PaidUpOnFirstDeath) != 0 && !v.PaidupMature()) return true;
  if (field != ulsym::SolveForThePremium && P(v, ulsym::SolveForThePremium) != 0) return true;
  if (v.CheckAmountArrayForSolveFor()) return true;
  return field != ulsym::SolveForTheIncome && P(v, ulsym::SolveForTheIncome) != 0;
}

bool Codes3To7(V&, DContext&, int, int code) { return code >= 3 && code <= 7; }

// Asking about code 8 can change the field. Where the child class is allowed and NonSmokerAtAge18
// is 0, another class is moved to Child; where that flag is set, or the class is refused, a held 8
// moves to NonSmokerClass3. Asking about codes 3 to 7 changes nothing.
bool Class4195(V& v, DContext& c, int, int code) {
  if (code >= 3 && code <= 7) return true;
  if (code != 8) return false;
  const long birth = J(v, ulsym::BirthDate);
  const int age = AgeOf(v, birth);
  bool allowed;
  // Someone whose only role is primary owner has the limit 16, or 18 in Quebec; everyone else has
  // 18. A sole owner aged 17 is thus allowed in Quebec (17 < 18) and refused elsewhere (17 < 16
  // fails). A null birth date refuses the class.
  if (P(v, ulsym::PrimaryOwner) == 1 && P(v, ulsym::BaseInsured) == 0 && P(v, ulsym::OtherInsured) == 0 && P(v, ulsym::OtherOwner) == 0)
    allowed = !NullDate(birth) && age < (P(v, ulsym::Province_4193) == alltc::PROVINCES::Quebec ? 18 : 16);
  else
    allowed = !NullDate(birth) && age < 18;
  if (allowed) {
    if (c.PeekInt() != 8 && P(v, ulsym::NonSmokerAtAge18) == 0) Set(v, ulsym::RiskClass, ultc::ULRISKCLASSES::Child);
    if (c.PeekInt() == 8 && P(v, ulsym::NonSmokerAtAge18) != 0) Set(v, ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
    return true;
  }
  if (c.PeekInt() == 8) Set(v, ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
  return false;
}

// A rating code is offered only while the coverage it rates is on the proposal. Codes 106 and 111
// both depend on the child rider, and RidersReviewed (1 or 2) decides between them, so they are
// never offered together.
bool Rating4445(V& v, DContext&, int, int code) {
  switch (code) {
    case 101: return P(v, ulsym::BaseInsured) != 0;
    case 102: return P(v, ulsym::AccidentalDeathBenefit) != 0;
    case 103: return P(v, ulsym::GuaranteedInsurability) != 0;
    case 106: return P(v, ulsym::ChildRider) != 0 && P(v, ulsym::RidersReviewed) == 1;
    case 107: return P(v, ulsym::Rider4141) != 0;
    case 108: return P(v, ulsym::Rider4140) != 0;
    case 110: return P(v, ulsym::MultiLifeCoverageOption) != 0;
    case 111: return P(v, ulsym::ChildRider) != 0 && P(v, ulsym::RidersReviewed) == 2;
    case 113: return P(v, ulsym::MultipleCoverage) != 0 && P(v, ulsym::MultipleLumivest) != 0;
    default: break;
  }
  static const std::unordered_map<int, int> flags = {
      {114, ulsym::WaiverOfAllCosts_5769}, {115, ulsym::WaiverOfOwnCosts}, {116, ulsym::EnhancedWaiver}, {117, ulsym::WaiverOnDeathAndDisability}, {118, ulsym::Rider5835}, {119, ulsym::Rider5837}, {120, ulsym::Rider5839},
      {121, ulsym::Rider5841}, {122, ulsym::Rider6000}, {123, ulsym::Rider6004}, {124, ulsym::Rider6007}, {125, ulsym::Rider6013}, {126, ulsym::Rider6017}, {127, ulsym::Rider6020},
      {128, ulsym::GuardonaCIChildRider}, {129, ulsym::MultipleChildrenCIRider}, {130, ulsym::Rider6651}, {131, ulsym::Rider6658}};
  // Codes from 114 up need just one nonzero flag: 116 is offered when EnhancedWaiver is set. A
  // code in neither the switch nor the map, such as 104, is refused.
  const auto f = flags.find(code);
  return f != flags.end() && P(v, f->second) != 0;
}

bool Cost4448(V& v, DContext& c, int, int code) {
  const int own = c.PeekInt();
  if (code == 0 || code == 3) {
    // Code 3 exists only in scenario 0, so any other scenario refuses it before the shared
    // conditions are looked at, and a field holding 3 is moved to Level.
    if (code == 3 && Scenario(v) != 0) {
      if (own == 3) Set(v, ulsym::CostOfInsuranceType, ultc::ULCOITYPES::Level);
      return false;
    }
    const bool allowed = !((Scenario(v) == 2 && P(v, ulsym::PaidUpOnFirstDeath) != 0) || P(v, ulsym::SharedOwnership) != 0);
    // A refusal writes to the field only when it holds one of the codes given up here. Code 2 is
    // among them although it is never offered, so that a field still holding 2 is moved as well.
    if (!In(own, {0, 3, 2})) return allowed;
    if (allowed) return true;
    Set(v, ulsym::CostOfInsuranceType, ultc::ULCOITYPES::Level);
    return false;
  }
  if (code == 1) {
    // Code 1 needs a death benefit that adds the fund or the premiums, or the
    // paid-up-on-first-death option. Since Death4449 reads the cost type in turn, a move made by
    // either rule can change what the other answers next.
    const bool allowed = In(P(v, ulsym::DeathBenefitOption), {ultc::ULDEATHOPTIONS::PlusFund, ultc::ULDEATHOPTIONS::PlusPremiums}) || P(v, ulsym::PaidUpOnFirstDeath) != 0;
    if (own != 1) return allowed;
    if (allowed) return true;
    Set(v, ulsym::CostOfInsuranceType, ultc::ULCOITYPES::YearlyRenewable);
    return false;
  }
  return code != 2;
}

// Only codes 1 and 4 carry conditions. A refused code is replaced by PlusFund only if the field
// holds that very code, so asking about 4 leaves a held 1 alone.
bool Death4449(V& v, DContext& c, int, int code) {
  if (code == 1) {
    if (P(v, ulsym::MultipleLumivest) == 0 && P(v, ulsym::SharedOwnership) == 0 && P(v, ulsym::CostOfInsuranceType) != ultc::ULCOITYPES::RenewableTo85) return true;
    if (c.PeekInt() == 1) Set(v, ulsym::DeathBenefitOption, ultc::ULDEATHOPTIONS::PlusFund);
    return false;
  }
  if (code == 4) {
    if (P(v, ulsym::MultipleLumivest) == 0 && P(v, ulsym::ProductType) != 15 && P(v, ulsym::CostOfInsuranceType) != ultc::ULCOITYPES::RenewableTo85 && P(v, ulsym::PremiumOption) != ultc::ULPREMIUMOPTIONS::MinimumPremium) return true;
    if (c.PeekInt() == 4) Set(v, ulsym::DeathBenefitOption, ultc::ULDEATHOPTIONS::PlusFund);
    return false;
  }
  return true;
}

bool Fund4451(V&, DContext&, int, int code) { return code != 998; }

bool GoalType(V& v, DContext& c, int symbol, int code) {
  // This one combination admits code 7 for the first goal without a single deposit. It has to come
  // before the general test of code 7 below, which requires one.
  if (symbol == ulsym::FirstGoal && code == 7 && P(v, ulsym::NumberOfGoals) == 1 && P(v, ulsym::PremiumOption) == ultc::ULPREMIUMOPTIONS::SpecifiedAmount && P(v, ulsym::PayToDuration) == 1 && P(v, ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor)
    return true;
  if (!(symbol == ulsym::FirstGoal && code == 7) && code == 1) return false;
  if (P(v, ulsym::DeathBenefitOption) != ultc::ULDEATHOPTIONS::Level) {
    // The held type 4 is replaced by 5 whichever code reaches this point, not just when 4 is asked
    // about. The write goes to the symbol passed in, since one function serves all four goals.
    if (c.PeekInt() == 4) Set(v, symbol, 5);
    if (code == 4) return false;
  }
  if (code == 6) {
    if (P(v, ulsym::SolveForThePremium) == 0) return true;
    if (c.PeekInt() == 6) Set(v, symbol, 5);
    return false;
  }
  if (code == 7) return symbol == ulsym::FirstGoal && Doc(v) && Doc(v)->isSingleDeposit() && P(v, ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor;
  return true;
}

// In mode 2, code 2 is refused outright and code 3 only when something else is already solved for.
// In mode 3, code 3 alone depends on that, and the other modes accept every code left after the
// product test above.
bool Income4467(V& v, DContext&, int, int code) {
  if (ILPOrElevra(v) && code == 3) return false;
  const int mode = P(v, ulsym::FormOfTheProposal);
  if (mode == 2) {
    if (SolveForElsewhere(v, ulsym::IncomeOption)) return code != 2 && code != 3;
    return code != 2;
  }
  if (mode != 3) return true;
  return !(SolveForElsewhere(v, ulsym::IncomeOption) && code == 3);
}

bool Premium4473(V& v, DContext& c, int, int code) {
  // This answer is complete: the switch below is not reached, so none of its moves to
  // TargetPremium take place.
  if (ILPOrElevra(v) && ULValidRules::HeadOffice(v)) return code == 5 || code == 0;
  switch (code) {
    case 1:
    case 10: return false;
    case 3:
    case 4: return !SolveForElsewhere(v, ulsym::PremiumOption);
    case 5: return !(P(v, ulsym::FormOfTheProposal) == 2 || P(v, allsym::PartnerModeQuorvex) != 0 || P(v, allsym::PartnerModeQGH) != 0);
    case 8:
      if (P(v, ulsym::DeathBenefitOption) != ultc::ULDEATHOPTIONS::PlusPremiums) return true;
      if (c.PeekInt() == 8) Set(v, ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::TargetPremium);
      return false;
    case 9:
      if (P(v, ulsym::ProductType) == 15) return true;
      if (c.PeekInt() == 9) Set(v, ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::TargetPremium);
      return false;
    default: return true;
  }
}

bool Amount4476(V& v, DContext&, int, int code) { return code != 2 || !SolveForElsewhere(v, ulsym::SumInsuredOption); }
bool Decrease5055(V& v, DContext&, int, int code) { return code != 2 || P(v, ulsym::DecreaseOnly) == 0; }

// The bands overlap and share the minimum of 18, so several codes can be offered at once: at 45
// codes 2 and 3 pass, at 52 only code 2, and at 55 none.
bool Waiver5775(V& v, DContext&, int, int code) {
  const int age = AgeOf(v, J(v, ulsym::BirthDate));
  switch (code) {
    case 1: return age >= 18 && age <= 44;
    case 2: return age >= 18 && age <= 54;
    case 3: return age >= 18 && age <= 50;
    case 4: return age >= 18 && age <= 40;
    default: return false;
  }
}

bool Deduct5946(V& v, DContext& c, int, int code) {
  // 998 has to be accepted without a condition, because it is the value a refused choice is moved
  // to. 999 never passes.
  if (code == 998) return true;
  if (code != 999 && ULValidRules::MonthlyDeduct(v, code)) return true;
  if (c.PeekInt() == code) Set(v, ulsym::Value5946, 998);
  return false;
}

bool Percent6621(V& v, DContext& c, int, int code) {
  const int rating = static_cast<int>(v.PeekLong(ulsym::RatingCode));
  // Among codes 1 to 16 these two ratings skip the odd ones from 9 to 15. The next branch keeps
  // them up to 12, so code 9 is refused for rating 101 and accepted for 107.
  if ((rating == 101 || rating == 113) && code >= 1 && code <= 16) return !In(code, {9, 11, 13, 15});
  if (rating == 107 || rating == 108) {
    // A held 1 is replaced by 2, the lowest code in the accepted run, whatever code is asked
    // about.
    if (c.PeekInt() == 1) Set(v, ulsym::PercentageExtraChoice, 2);
    if (code == 1 || (code >= 13 && code <= 16)) return false;
    if (code >= 2 && code <= 12) return true;
  }
  if (In(rating, {118, 130, 148, 119, 120, 121, 122, 131, 149, 123, 124, 125, 126, 127}))
    return !(code >= 7 && code <= 16);
  return true;
}

bool Program6671(V& v, DContext&, int, int code) { return !In(code, {4, 5}) || ULValidRules::HeadOffice(v); }

const std::unordered_map<int, Rule>& Rules() {
  static const std::unordered_map<int, Rule> rules = {
      {ulsym::SecondPersonsRiskClass, Codes3To7},   {ulsym::FirstPersonsRiskClass, Codes3To7},    {ulsym::RiskClass, Class4195},    {ulsym::RatingCode, Rating4445},
      {ulsym::CostOfInsuranceType, Cost4448},    {ulsym::DeathBenefitOption, Death4449},    {ulsym::Fund, Fund4451},     {ulsym::FirstGoal, GoalType},
      {ulsym::SecondGoal, GoalType},    {ulsym::ThirdGoal, GoalType},     {ulsym::FourthGoal, GoalType},     {ulsym::IncomeOption, Income4467},
      {ulsym::PremiumOption, Premium4473}, {ulsym::SumInsuredOption, Amount4476},   {ulsym::DecreaseLimitChoice, Decrease5055}, {ulsym::EnhancedWaiverAgeBand, Waiver5775},
      {ulsym::Value5946, Deduct5946},  {ulsym::PercentageExtraChoice, Percent6621},  {ulsym::Program, Program6671}};
  return rules;
}

}  // namespace

namespace ulvalid {

// The map has no fixed order, so the symbols are sorted to give callers the same sequence each
// time.
std::vector<int> TypecodeSymbols() {
  std::vector<int> all;
  for (const auto& entry : Rules()) all.push_back(entry.first);
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace ulvalid

bool GULValidator::IsTypecodeValid(DContext& context, int code) {
  // The product-15 rules can only narrow a list: what they accept must still pass the general
  // rule, and what they refuse returns before that rule can move the field.
  if (PeekInt(ulsym::ProductType) == 15 && !IsTypecodeValidForRCA(context, code)) return false;
  const int symbol = context.GetId();
  const auto& rules = Rules();
  const auto found = rules.find(symbol);
  // A list without an entry in the table accepts every code.
  return found == rules.end() || found->second(*this, context, symbol, code);
}

bool GULValidator::IsTypecodeValidForRCA(DContext& context, int code) {
  switch (context.GetId()) {
    case ulsym::DeathBenefitOption: return PeekInt(ulsym::SharedOwnership) != 0 ? code == 2 : code == 1 || code == 2;
    case ulsym::IncomeOption: return code != 2 && code != 3;
    case ulsym::SumInsuredOption: return code != 2;
    // Shared ownership takes away codes 0 and 1 only; other codes pass with or without it.
    case ulsym::DecreaseLimitChoice: return !(code == 0 || code == 1) || PeekInt(ulsym::SharedOwnership) == 0;
    default: return true;
  }
}
