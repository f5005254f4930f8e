// Field availability of the universal-life proposal (avail::Shown, Greyed or Hidden). Each rule is a small
// function keyed by the symbols it answers; the first stage's table and the second stage's are looked up by
// symbol id. A rule may reset the field it guards; those pokes go through the validator's edit path.
#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "DRecSet.h"
#include "ULValid.h"
#include "ULWalk.h"
#include "allsym.h"
#include "ulsym.h"
#include "ultc.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
using avail::Answer;
using Rule = Answer (*)(V&, DContext&, int);
using avail::Greyed;
using avail::Hidden;
using avail::Shown;
using Table = std::unordered_map<int, Rule>;

// Registers one rule for several symbols. emplace never replaces an entry, so if a symbol is
// listed twice in a table the earlier line wins and the later one has no effect.
void Add(Table& t, std::initializer_list<int> symbols, Rule rule) {
  for (int s : symbols) t.emplace(s, rule);
}

void Set(V& v, int s, int value) { ULValidRules::Set(v, s, value); }
GULDocument* Doc(V& v) { return v.GetDocument(); }
// Without a document the scenario reads as 0, the same value the rules below test for to work with
// the base insured's age, so those rules check the document separately where they need it.
int Scenario(V& v) { return Doc(v) ? Doc(v)->GetScenarioType() : 0; }
bool ILP(V& v) { return Doc(v) && Doc(v)->isILP(); }
bool Elevra(V& v) { return Doc(v) && Doc(v)->isAccountElevra(); }
bool NewOrEdit(V& v) { return Doc(v) && (Doc(v)->IsNewParticipant() || Doc(v)->IsParticipantEdit()); }
// Feeds the solve-for guard below: with a year-by-year premium, one solve-for among the variable
// premiums is enough to keep the goal fields open even if no other solve-for is selected.
int VarPremCount(V& v) { return Doc(v) ? Doc(v)->GetVarPremSolveForCount() : 0; }

// The participant's age and whether a birth date is given.
long Birth(V& v) { return J(v, ulsym::BirthDate); }
bool BirthGiven(V& v) { return !NullDate(Birth(v)); }
int PartAge(V& v) { return AgeOf(v, Birth(v)); }

// The solve-for guard: true when the field must be greyed.
bool Guard(V& v) { return !v.SolveForSelected() && (P(v, ulsym::PremiumOption) != ultc::ULPREMIUMOPTIONS::YearByYear || VarPremCount(v) < 1); }

// The individuals of the proposal whose flag is set (the set's position kept).
int CountFlag(V& v, int flag) {
  // The callback returns false for each row so that the scan runs to the end; returning true, as
  // the lookups elsewhere do, would stop it at the first row. Without a document or record the
  // count is 0.
  GULDocument* doc = Doc(v);
  DRecSet* p = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  int count = 0;
  ulwalk::Scan(p, [&] {
    count += p->PeekInt(flag) != 0;
    return false;
  });
  return count;
}

int ClientType(V& v) {
  GULDocument* doc = Doc(v);
  // Without a document or record the type falls back to 2, which the rider rules treat as an
  // ordinary client type and not as a refusal.
  return doc && doc->GetUL() ? doc->GetClientType(doc->GetUL()->GetIndiv()) : 2;
}

bool OnlyPrimaryOwner(V& v) {
  return P(v, ulsym::PrimaryOwner) == 1 && P(v, ulsym::BaseInsured) == 0 && P(v, ulsym::OtherInsured) == 0 && P(v, ulsym::OtherOwner) == 0;
}

// ---- Table A: participants and the express client fields

Answer RuleExpressSingle(V& v, DContext&, int) { return P(v, ulsym::FormOfTheProposal) == 2 && P(v, ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? Greyed : Shown; }
// A company has no class or sex, so the two labels go when the company flag is set.
Answer RuleLabelsByCompany(V& v, DContext&, int) { return P(v, ulsym::Company) != 0 ? Hidden : Shown; }

Answer Rule4124(V& v, DContext&, int) {
  if (P(v, ulsym::Company) != 0) return Greyed;
  GULDocument* doc = Doc(v);
  // A participant who already is a base insured keeps the box even when the maximum is reached,
  // otherwise the flag could not be taken off again. With a maximum of 2 and two flagged, a third
  // person finds it greyed while either of the two can still change it.
  if (doc && doc->IsParticipantEdit() && ULValidRules::PersonIs(doc, v.PeekLong(ulsym::ParticipantEdited), ulsym::BaseInsured)) return Shown;
  return doc && CountFlag(v, ulsym::BaseInsured) >= doc->GetMaxNumberOfInsureds() ? Greyed : Shown;
}
Answer Rule4125(V& v, DContext&, int) { return P(v, ulsym::Company) > 0 ? Greyed : Shown; }
Answer Rule4126(V& v, DContext& c, int) {
  // A box that is already ticked stays open so that it can be cleared; only an unticked one is
  // blocked by an owner established elsewhere.
  if (c.PeekInt() != 0) return Shown;
  return Doc(v) && Doc(v)->OwnerHasBeenEstablished() ? Greyed : Shown;
}
Answer Rule4127(V& v, DContext&, int) {
  if (P(v, ulsym::Company) != 0) return Greyed;
  // As with the base insured, the person being edited may keep or drop the flag at the limit.
  // Others may take it while fewer than four individuals have it: with three flagged the box is
  // open, with four it is greyed.
  if (ULValidRules::PersonIs(Doc(v), v.PeekLong(ulsym::ParticipantEdited), ulsym::OtherOwner)) return Shown;
  return CountFlag(v, ulsym::OtherOwner) < 4 ? Shown : Greyed;
}
Answer Rule4159(V& v, DContext&, int s) {
  // One rule serves both ways of giving an age. The birth date follows the AgeByDateOfBirth
  // choice; the other symbols registered here, the age and its label, follow AgeNearest, so the
  // form of entry that is not chosen is hidden.
  if (P(v, s == ulsym::BirthDate ? ulsym::AgeByDateOfBirth : ulsym::AgeNearest) == 0) return Hidden;
  if (P(v, ulsym::Person) != 0) return Shown;
  return P(v, ulsym::FormOfTheProposal) != 2 ? Hidden : Shown;
}
Answer RuleOwnerFields(V& v, DContext&, int) { return P(v, ulsym::PrimaryOwner) > 0 ? Shown : Greyed; }
Answer RuleCompanyName(V& v, DContext&, int) { return P(v, ulsym::Company) > 0 ? Shown : Hidden; }
Answer RulePersonFields(V& v, DContext&, int) {
  // Form 2 of the proposal ignores the company flag and shows these fields even with no person
  // flag. In the other forms a company hides them, and neither company nor person leaves them
  // greyed.
  if (P(v, ulsym::FormOfTheProposal) != 2 && P(v, ulsym::Company) != 0) return Hidden;
  if (P(v, ulsym::Person) != 0) return Shown;
  return P(v, ulsym::FormOfTheProposal) == 2 ? Shown : Greyed;
}
// Every path that does not show the field also clears NonSmokerAtAge18, so a value entered earlier
// cannot survive in a field the user can no longer reach. It is shown only for a person who is
// insured and whose given birth date makes him under 18: at 17 it is open, at 18 it is greyed and
// reset.
Answer Rule4073(V& v, DContext&, int) {
  if (P(v, ulsym::FormOfTheProposal) != 2 && P(v, ulsym::Company) != 0) {
    Set(v, ulsym::NonSmokerAtAge18, 0);
    return Hidden;
  }
  if (P(v, ulsym::Person) != 0) {
    if (P(v, ulsym::BaseInsured) == 0 && P(v, ulsym::OtherInsured) == 0) {
      Set(v, ulsym::NonSmokerAtAge18, 0);
      return Greyed;
    }
    if (BirthGiven(v) && PartAge(v) >= 18) {
      Set(v, ulsym::NonSmokerAtAge18, 0);
      return Greyed;
    }
    if (Birth(v) > 0) return Shown;
  }
  Set(v, ulsym::NonSmokerAtAge18, 0);
  return Greyed;
}
// The risk class has two age limits. Someone who is only the primary owner may choose it from 16
// or with no birth date, while an insured person needs to be 18. At 17 the first gets an open
// field and the second a greyed one.
Answer Rule4195(V& v, DContext& c, int) {
  if (P(v, ulsym::Company) != 0) return Hidden;
  if (OnlyPrimaryOwner(v)) {
    if (P(v, ulsym::Person) != 0 && (!BirthGiven(v) || PartAge(v) >= 16)) {
      // For an owner old enough to choose, a stored class of 8 is replaced by NonSmokerClass3,
      // because that value does not belong to the choices open to him.
      if (c.PeekInt() == 8) Set(v, ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
      return Shown;
    }
    // When the owner may not choose, the class is derived from NonSmokerAtAge18: without that flag
    // it is put to Child, with it a stored 8 becomes NonSmokerClass3. The two tests exclude each
    // other through the flag and the field stays greyed in both cases.
    if (c.PeekInt() != 8 && P(v, ulsym::NonSmokerAtAge18) == 0) Set(v, ulsym::RiskClass, ultc::ULRISKCLASSES::Child);
    if (c.PeekInt() == 8 && P(v, ulsym::NonSmokerAtAge18) != 0) Set(v, ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
    return Greyed;
  }
  if (P(v, ulsym::Person) == 0) return Greyed;
  if (!BirthGiven(v)) return Shown;
  return PartAge(v) < 18 ? Greyed : Shown;
}
Answer Rule4071(V& v, DContext&, int) {
  // The age decides only once a second birth date is given and the product is not a single life;
  // until then the field is held back only for form 2 with a single life.
  if (!v.PeekString(ulsym::SecondPersonsBirthDate).empty() && P(v, ulsym::ProductCode) != ultc::ULPRODUCTS::SingleLife) return P(v, ulsym::SecondPersonsAge) < 18 ? Greyed : Shown;
  return P(v, ulsym::FormOfTheProposal) == 2 && P(v, ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? Greyed : Shown;
}
Answer Rule4072(V& v, DContext&, int) {
  if (v.PeekString(ulsym::FirstPersonsBirthDate).empty()) return Shown;
  return P(v, ulsym::FirstPersonsAge) < 18 ? Greyed : Shown;
}
Answer Rule4309(V& v, DContext&, int s) {
  if (P(v, ulsym::FormOfTheProposal) == 2 && P(v, ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife) return Greyed;
  // AgeEntry tells which entry form is in use: 2 opens the age and 1 the birth date. The form not
  // in use is hidden, except for a single life, where it stays visible but greyed.
  if (P(v, ulsym::AgeEntry) == (s == ulsym::SecondPersonsAge ? 2 : 1)) return Shown;
  return P(v, ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? Greyed : Hidden;
}
Answer Rule4310(V& v, DContext&, int) {
  if (P(v, ulsym::FormOfTheProposal) == 1) return Shown;
  return P(v, ulsym::AgeByDateOfBirth) != 0 ? Shown : Hidden;
}
Answer RuleGreyed(V&, DContext&, int) { return Greyed; }
Answer RuleAvailable(V&, DContext&, int) { return Shown; }
Answer RuleHidden(V&, DContext&, int) { return Hidden; }
// Both ends of the band are included: 18 and 55 are open, 17 and 56 greyed.
Answer Rule4357(V& v, DContext&, int) {
  const int age = AgeOf(v, J(v, ulsym::FirstPersonsBirthDate));
  return age < 18 || age > 55 ? Greyed : Shown;
}
// Every answer other than Shown also clears PaidUpOnFirstDeath. The percentage and option fields,
// the automatic increases and the premium solve all read that flag, so a leftover value would go
// on governing them from a field that is not available.
Answer Rule4944(V& v, DContext&, int) {
  if (P(v, ulsym::ProductType) == 15) {
    Set(v, ulsym::PaidUpOnFirstDeath, 0);
    return Hidden;
  }
  if (Scenario(v) == 2 && P(v, ulsym::DeathBenefitOption) == ultc::ULDEATHOPTIONS::PlusFund && !ILP(v)) return Shown;
  Set(v, ulsym::PaidUpOnFirstDeath, 0);
  return Greyed;
}
// Form 2 asks only for RiderOptionMode 2. The other forms need a primary owner as well.
Answer Rule5130(V& v, DContext&, int) {
  if (P(v, ulsym::FormOfTheProposal) != 2) {
    if (P(v, ulsym::PrimaryOwner) == 0) return Greyed;
    return P(v, ulsym::RiderOptionMode) != 2 ? Greyed : Shown;
  }
  return P(v, ulsym::RiderOptionMode) != 2 ? Greyed : Shown;
}

// ---- Table B: coverage, sum insured, death benefit and paid-up options

Answer Rule4356(V& v, DContext&, int) {
  // The adjustments table is searched only when SumInsuredAdjustments is on, so rows left in it by
  // an adjustment now switched off do not block the increases. When any condition fails
  // AutomaticIncreases is cleared, which in turn greys the fields that depend on it.
  if (P(v, ulsym::PaidUpOnFirstDeath) == 0 && P(v, ulsym::SumInsuredOption) != ultc::ULSUMOPTIONS::SolveFor && (P(v, ulsym::SumInsuredAdjustments) == 0 || !v.LoopUpTableForSolveFor(ulsym::SumInsuredAdjustments_4482, ulsym::Type, 1)))
    return Shown;
  Set(v, ulsym::AutomaticIncreases, 0);
  return Greyed;
}
Answer Rule4362(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  // The age is the base insured's in scenario 0 and the joint equal age in the others. The
  // comparison below greys the switch from two years before m_ciMAXSWITCH_AGE on; only the yearly
  // renewable and renewable-to-85 costs can be switched at all.
  const int age = !doc ? 0 : Scenario(v) == 0 ? doc->GetAgeBaseInsured() : doc->GetJointEqualAge();
  if (age >= GULDocument::m_ciMAXSWITCH_AGE - 2) return Greyed;
  if (P(v, ulsym::CostOfInsuranceType) == ultc::ULCOITYPES::YearlyRenewable) return Shown;
  return P(v, ulsym::CostOfInsuranceType) != ultc::ULCOITYPES::RenewableTo85 ? Greyed : Shown;
}
Answer RuleIndex(V& v, DContext&, int) { return P(v, ulsym::DeathBenefitOption) > 3 ? Hidden : Shown; }
Answer RulePaidUpJoint(V& v, DContext&, int) {
  // Anything but a joint-life product hides these fields; within it they follow the paid-up flag,
  // greyed rather than hidden so that the choice remains visible.
  if (P(v, ulsym::ProductCode) != ultc::ULPRODUCTS::JointLives) return Hidden;
  return P(v, ulsym::PaidUpOnFirstDeath) > 0 ? Shown : Greyed;
}
Answer Rule4952(V& v, DContext&, int) { return P(v, ulsym::PaidUpOnFirstDeath) != 0 || P(v, ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor ? Greyed : Shown; }
Answer Rule5686(V& v, DContext&, int) { return In(P(v, ulsym::CostOfInsuranceType), {ultc::ULCOITYPES::YearlyRenewable, ultc::ULCOITYPES::RenewableTo85}) ? Greyed : Shown; }
Answer Rule5101(V& v, DContext&, int) { return P(v, ulsym::SharedOwnership) != 0 || P(v, ulsym::AutomaticIncreases) == 0 ? Greyed : Shown; }

// The nine-segment chain of the At fields: a field enters at its segment and goes on with the next one while
// no step answers.
Answer AtChain(V& v, int segment) {
  // Goal types, goal count and flags are read once, and a step without an answer falls to the
  // following segment. Even segments from 2 to 6 are the age fields of goals 2 to 4 and the odd
  // ones after them the year fields; 1 is the first goal's year, and 8 and 9 belong to the level
  // switch.
  const int t1 = P(v, ulsym::FirstGoal), t2 = P(v, ulsym::SecondGoal), t3 = P(v, ulsym::ThirdGoal), t4 = P(v, ulsym::FourthGoal), goals = P(v, ulsym::NumberOfGoals);
  for (; segment <= 9; ++segment) {
    switch (segment) {
      case 1:
        if (P(v, ulsym::GoalByAge) != 0) return Hidden;
        if (Guard(v)) return Greyed;
        if (t1 == 5) return Greyed;
        if (P(v, ulsym::GoalByDuration) != 0) return Shown;
        break;
      case 2:
        if (P(v, ulsym::Goal2ByDuration) != 0) return Hidden;
        // The age steps refuse types 5 and 6 but the year steps only 5, so a goal of type 6 can
        // still be given by its year. A goal beyond the chosen number is greyed: with one goal,
        // everything from the second on is.
        if (goals < 2 || Guard(v) || In(t2, {5, 6})) return Greyed;
        if (P(v, ulsym::Goal2ByAge) != 0) return Shown;
        break;
      case 3:
        if (P(v, ulsym::Goal2ByAge) != 0) return Hidden;
        if (goals < 2 || Guard(v) || t2 == 5) return Greyed;
        if (P(v, ulsym::Goal2ByDuration) != 0) return Shown;
        break;
      case 4:
        if (P(v, ulsym::Goal3ByDuration) != 0) return Hidden;
        if (goals < 3 || Guard(v) || In(t3, {5, 6})) return Greyed;
        if (P(v, ulsym::Goal3ByAge) != 0) return Shown;
        break;
      case 5:
        if (P(v, ulsym::Goal3ByAge) != 0) return Hidden;
        if (goals < 3 || Guard(v) || t3 == 5) return Greyed;
        if (P(v, ulsym::Goal3ByDuration) != 0) return Shown;
        break;
      case 6:
        if (P(v, ulsym::Goal4ByDuration) != 0) return Hidden;
        if (goals < 4 || Guard(v) || In(t4, {5, 6})) return Greyed;
        if (P(v, ulsym::Goal4ByAge) != 0) return Shown;
        break;
      case 7:
        if (P(v, ulsym::Goal4ByAge) != 0) return Hidden;
        if (goals < 4 || Guard(v) || t4 == 5) return Greyed;
        if (P(v, ulsym::Goal4ByDuration) != 0) return Shown;
        break;
      case 8:
        // Hides the age form when the switch goes by duration; any other setting goes on to the
        // last segment.
        if (P(v, ulsym::SwitchByAge) == ultc::ULAGEORDURATION::Duration) return Hidden;
        break;
      default:
        // The last segment always answers, and that is where each chain that found no earlier
        // answer ends.
        return P(v, ulsym::SwitchToLevel) > 0 ? Shown : Greyed;
    }
  }
  return Shown;
}

// The switch choice belongs to the base coverage sections; in any other section it is hidden
// before the chain is asked.
Answer Rule4477(V& v, DContext&, int) { return In(P(v, ulsym::CoverageSection), {ultc::ULSECTIONS::BaseCoverage, ultc::ULSECTIONS::BaseCoverage_8}) ? AtChain(v, 9) : Hidden; }
// This rule and the next one split the switch between duration and age: SwitchByAge set to Age
// hides the duration field, set to Duration it hides the age field through segment 8. Otherwise
// both depend on SwitchToLevel being above 0.
Answer Rule4393(V& v, DContext&, int) { return P(v, ulsym::SwitchByAge) == ultc::ULAGEORDURATION::Age ? Hidden : AtChain(v, 9); }
Answer Rule4392(V& v, DContext&, int) { return AtChain(v, 8); }
Answer Rule5079(V& v, DContext&, int) {
  if (!NewOrEdit(v)) return Greyed;
  return P(v, ulsym::YearlyRenewableCost) == 0 ? Greyed : Shown;
}
Answer Rule5080(V& v, DContext&, int) {
  if (!NewOrEdit(v)) return Greyed;
  return P(v, ulsym::SecondYRTBox) == 0 ? Greyed : Shown;
}
// The fallback keeps the chosen form visible: with its own button on, the field is greyed, with
// the button off it is hidden. It opens only while a participant is being added or edited and both
// the age box and the yearly renewable cost are set.
Answer Rule5084(V& v, DContext&, int s) {
  const int field = s == ulsym::YRTAge ? ulsym::SwitchAgeButton : ulsym::SwitchDurationButton;
  const Answer fallback = P(v, field) > 0 ? Greyed : Hidden;
  if (!NewOrEdit(v)) return fallback;
  if (P(v, ulsym::YRTAgeBox) != 0 && P(v, ulsym::YearlyRenewableCost) != 0 && P(v, field) != 0) return Shown;
  return fallback;
}
Answer Rule6700(V& v, DContext&, int) {
  if (P(v, ulsym::CoverageSection) != ultc::ULSECTIONS::CriticalIllnessRiders) return Hidden;
  GULDocument* doc = Doc(v);
  // Needs at least two insureds who pass the document's check for the range 18 to 54. When that
  // fails Guardona65 is cleared, which greys its dependent fields; leaving the rider section only
  // hides the box and keeps the flag.
  if (doc && doc->getNbrInsured() >= 2 && doc->verifyInsuredRange(18, 54)) return Shown;
  Set(v, ulsym::Guardona65, 0);
  return Greyed;
}
Answer Rule6701(V& v, DContext&, int) {
  if (P(v, ulsym::CoverageSection) != ultc::ULSECTIONS::CriticalIllnessRiders) return Hidden;
  return P(v, ulsym::Guardona65) > 0 ? Shown : Greyed;
}
Answer Rule6750(V& v, DContext&, int) { return P(v, ulsym::CoverageSection) > 3 ? Hidden : Shown; }

// ---- Table C: premium, additional deposits, income and accounts

Answer Rule4363(V& v, DContext&, int) {
  const int premium = P(v, ulsym::PremiumOption);
  // Clearing the premium solve and greying it are separate decisions. Another solve-for or an
  // immature paid-up option clears the flag, while the cases added in the next test, premium
  // options 1, 8 and 11 and a paid-up option that is mature, grey the box but leave its value.
  if (In(premium, {4, 3}) || P(v, ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor || P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::SolveFor || v.CheckAmountArrayForSolveFor() ||
      (P(v, ulsym::PaidUpOnFirstDeath) != 0 && !v.PaidupMature()) || P(v, ulsym::SolveForTheIncome) != 0)
    Set(v, ulsym::SolveForThePremium, 0);
  if (In(premium, {1, 8, 11, 4, 3}) || P(v, ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor || P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::SolveFor || v.CheckAmountArrayForSolveFor() ||
      P(v, ulsym::PaidUpOnFirstDeath) != 0 || P(v, ulsym::SolveForTheIncome) != 0)
    return Greyed;
  if (premium != 5) return Shown;
  // Under premium option 5 the box is open only until one of the variable premiums is itself a
  // solve-for.
  return VarPremCount(v) > 0 ? Greyed : Shown;
}
Answer Rule4358(V& v, DContext&, int) {
  // The counterpart of the premium solve: either solve greys the other, so one unknown is left to
  // find. Here nothing is cleared; SolveForThePremium is dropped by its own rule when the income
  // solve is on.
  if (In(P(v, ulsym::IncomeOption), {ultc::ULINCOMEOPTIONS::YearByYear, ultc::ULINCOMEOPTIONS::SolveFor}) || In(P(v, ulsym::PremiumOption), {4, 3}) || P(v, ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor || P(v, ulsym::SolveForThePremium) != 0 ||
      v.CheckAmountArrayForSolveFor())
    return Greyed;
  if (P(v, ulsym::IncomeOption) != ultc::ULINCOMEOPTIONS::SpecifiedAmount) return Shown;
  // A specified income of zero leaves nothing to vary, so the solve opens only once an amount is
  // entered.
  return A(v, ulsym::Amount4431) == 0.0 ? Greyed : Shown;
}
Answer Rule4359(V& v, DContext&, int) { return In(P(v, ulsym::IncomeOption), {ultc::ULINCOMEOPTIONS::SpecifiedAmount, ultc::ULINCOMEOPTIONS::SolveFor}) ? Shown : Greyed; }
Answer Rule4432(V& v, DContext&, int) { return P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::YearByYear || P(v, ulsym::IncomeIndexChosen) == 0 ? Greyed : Shown; }
Answer Rule4035(V& v, DContext&, int) {
  // Paying to an age needs one life to measure it on, hence the single-life and MultipleLumivest
  // conditions. The duration button's rule below has the same premium conditions without these
  // two.
  if (In(P(v, ulsym::PremiumOption), {1, 8, 11, 5}) || P(v, ulsym::SolveForThePremium) != 0 || P(v, ulsym::ProductCode) != ultc::ULPRODUCTS::SingleLife || P(v, ulsym::MultipleLumivest) != 0) return Greyed;
  return Shown;
}
Answer Rule4103(V& v, DContext&, int) { return In(P(v, ulsym::PremiumOption), {1, 8, 11, 5}) || P(v, ulsym::SolveForThePremium) != 0 ? Greyed : Shown; }

Answer PayToFrom7(V& v) { return In(P(v, ulsym::PremiumOption), {1, 8, 11}) || ILP(v) || Elevra(v) ? Greyed : Shown; }
Answer PayTo(V& v) {
  if (In(P(v, ulsym::PremiumOption), {1, 8, 11})) return Greyed;
  // Investment-loan and account proposals hide the pay-to age altogether, but the premium options
  // tested just before take precedence and grey it.
  if (ILP(v) || Elevra(v)) return Hidden;
  const int mode = P(v, ulsym::FormOfTheProposal);
  // Form 1 reads PayToByAge and PayToByDuration, forms 2 and 3 the AgeButton and DurationButton.
  // In both cases the competing choice hides this field. In forms 2 and 3 a premium solve or a
  // year-by-year premium greys it even if its own button is on.
  if (mode == 1) {
    if (P(v, ulsym::PayToByDuration) != 0) return Hidden;
    return P(v, ulsym::PayToByAge) > 0 ? Shown : Greyed;
  }
  if (mode == 2 || mode == 3) {
    if (P(v, ulsym::DurationButton) != 0) return Hidden;
    if (P(v, ulsym::SolveForThePremium) != 0 || P(v, ulsym::PremiumOption) == ultc::ULPREMIUMOPTIONS::YearByYear) return Greyed;
    if (P(v, ulsym::AgeButton) != 0) return Shown;
    return PayToFrom7(v);
  }
  return Shown;
}
Answer Rule4389(V& v, DContext&, int) { return PayTo(v); }
// Mirrors the pay-to age with the two choices swapped, but tests the single-deposit programs where
// the age tests the kind of proposal.
Answer Rule4390(V& v, DContext&, int) {
  if (In(P(v, ulsym::PremiumOption), {1, 8, 11}) || In(P(v, ulsym::Program), {ultc::ULPROGRAMS::InvestmentLoanSingleDeposit, ultc::ULPROGRAMS::AccountElevraSingleDeposit})) return Greyed;
  const int mode = P(v, ulsym::FormOfTheProposal);
  if (mode == 1) {
    if (P(v, ulsym::PayToByAge) != 0) return Hidden;
    return P(v, ulsym::PayToByDuration) > 0 ? Shown : Greyed;
  }
  if (mode == 2 || mode == 3) {
    if (P(v, ulsym::AgeButton) != 0) return Hidden;
    if (P(v, ulsym::SolveForThePremium) != 0 || P(v, ulsym::PremiumOption) == ultc::ULPREMIUMOPTIONS::YearByYear) return Greyed;
    if (P(v, ulsym::DurationButton) != 0) return Shown;
    // With neither button on, the duration takes the age field's answer, so an investment loan
    // that is not a single deposit hides it here.
    return PayTo(v);
  }
  return Shown;
}
Answer Rule4471(V& v, DContext&, int) { return PayToFrom7(v); }
Answer Rule4436(V& v, DContext&, int) { return P(v, ulsym::PremiumOption) > 0 ? Greyed : Shown; }
Answer Rule4439(V& v, DContext&, int) { return P(v, ulsym::FormOfTheProposal) != 3 || P(v, ulsym::PremiumOption) == ultc::ULPREMIUMOPTIONS::SpecifiedAmount ? Shown : Greyed; }
// The current allocation row's fields (the rows are the document's fund-allocation set).
double RowShare(V& v) {
  // Reads the row the allocation set stands on, so the caller has to place the set on the wanted
  // row first. Without a set the value comes from the validator's own field.
  DRecSet* rows = ULValidRules::FundAlloc(v);
  return rows ? rows->PeekDouble(ulsym::Allocation) : A(v, ulsym::Allocation);
}
int RowFund(V& v) {
  DRecSet* rows = ULValidRules::FundAlloc(v);
  return rows ? rows->PeekInt(ulsym::Fund) : P(v, ulsym::Fund);
}
Answer RuleRates(V& v, DContext&, int) { return RowShare(v) == 0.0 ? Greyed : Shown; }
Answer RuleCustomRateFields(V& v, DContext&, int) {
  const int fund = RowFund(v);
  if (fund == 999) return Shown;
  GULDocument* doc = Doc(v);
  // Only a fund that follows the custom rates can be greyed. Code 999, an unknown fund and a fund
  // with its own rates keep their fields open; the others lose them once CustomRates is on,
  // because the rates then come from there.
  if (!doc || !doc->GetFunds()->Goto(fund) || doc->GetFunds()->PeekInt(allsym::FollowsTheCustomRates) == 0) return Shown;
  return P(v, ulsym::CustomRates) > 0 ? Greyed : Shown;
}
Answer Rule4431(V& v, DContext&, int) { return P(v, ulsym::FormOfTheProposal) != 1 || P(v, ulsym::IncomeAmountSolved) != 0 ? Shown : Greyed; }
Answer Rule4441(V& v, DContext&, int) { return P(v, ulsym::Value4386) == 100 ? Greyed : Shown; }
Answer Rule6210(V& v, DContext&, int) {
  // Either partner mode hides the custom rates, while a proposal without a suitable funded row
  // greys them. Both paths clear the flag, so the edit button and the row fields see no custom
  // rates either.
  if (P(v, allsym::PartnerModeQuorvex) == 0 && P(v, allsym::PartnerModeQGH) == 0) {
    if (v.IsOneFundAvailForCustomRates()) return Shown;
    Set(v, ulsym::CustomRates, 0);
    return Greyed;
  }
  Set(v, ulsym::CustomRates, 0);
  return Hidden;
}
Answer Rule6200(V& v, DContext&, int) {
  if (P(v, allsym::PartnerModeQuorvex) != 0 || P(v, allsym::PartnerModeQGH) != 0) return Hidden;
  return P(v, ulsym::CustomRates) > 0 ? Shown : Greyed;
}
Answer RuleGoalCount(V& v, DContext&, int) {
  // The guard leaves the goals open under a premium solve, and option 3 counts as one; the extra
  // test closes them again for that option.
  if (Guard(v)) return Greyed;
  return P(v, ulsym::PremiumOption) == 3 ? Greyed : Shown;
}
Answer RuleGoalTypes(V& v, DContext&, int s) {
  // The goal's number is the symbol's distance from Goal4SecondAmount, so the ids of the four goal
  // types must follow that symbol in order: a distance of 2 means the second goal, greyed when
  // NumberOfGoals is 1. GoalType relies on the same arithmetic.
  if (P(v, ulsym::NumberOfGoals) < s - ulsym::Goal4SecondAmount) return Greyed;
  if (v.SolveForSelected()) return Shown;
  if (P(v, ulsym::PremiumOption) != ultc::ULPREMIUMOPTIONS::YearByYear) return Greyed;
  return VarPremCount(v) < 1 ? Greyed : Shown;
}

// The income period: From and To as an age or a duration.
struct IncomeField {
  int other, box;  // the field of the other form and its box
  bool to;
};
// One rule for the four period fields. The other form's box hides the field in every form from 1
// to 3. Form 1 first has its own steps, where the field's own box shows it at once; with that box
// off it goes on to the steps shared with forms 2 and 3.
Answer IncomeRule(V& v, const IncomeField& f) {
  const int mode = P(v, ulsym::FormOfTheProposal);
  if (mode == 1) {
    if (P(v, f.other) != 0) return Hidden;
    if (P(v, ulsym::IncomeFromByAge) != 0) return Greyed;
    if (P(v, ulsym::WizardIncomeAnswer) == 0 && A(v, ulsym::Amount4431) == 0.0) return Greyed;
    if (P(v, f.box) != 0) return Shown;
  } else if (mode < 1 || mode > 3) {
    return Shown;
  }
  if (P(v, f.other) != 0) return Hidden;
  if (P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::YearByYear) return Greyed;
  if (P(v, ulsym::Amount4431) == 0 && P(v, ulsym::IncomeOption) != ultc::ULINCOMEOPTIONS::SolveFor) return Greyed;
  // Only the end of the period is fixed while the income is being solved for; the start can still
  // be changed.
  if (f.to && P(v, ulsym::SolveForTheIncome) != 0) return Greyed;
  return Shown;
}
// Pairs each field with the box of the opposite form first and its own box second. Swapping the
// two would hide the field exactly when it is chosen.
Answer Rule4380(V& v, DContext&, int s) {
  switch (s) {
    case ulsym::IncomeFromAge: return IncomeRule(v, {ulsym::IncomeStartByDuration, ulsym::IncomeStartByAge, false});
    case ulsym::IncomeFromDuration: return IncomeRule(v, {ulsym::IncomeStartByAge, ulsym::IncomeStartByDuration, false});
    case ulsym::IncomeToAge: return IncomeRule(v, {ulsym::IncomeEndByDuration, ulsym::IncomeEndByAge, true});
    default: return IncomeRule(v, {ulsym::IncomeEndByAge, ulsym::IncomeEndByDuration, true});
  }
}
// Outside form 1 the start box needs an income to apply to: an amount above zero or an income that
// is solved for. A year-by-year income keeps its own periods and is greyed.
Answer Rule4102Tail(V& v) {
  if (P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::YearByYear) return Greyed;
  if (A(v, ulsym::Amount4431) > 0.0) return Shown;
  return P(v, ulsym::IncomeOption) != ultc::ULINCOMEOPTIONS::SolveFor ? Greyed : Shown;
}
Answer Rule4102Mode1(V& v) {
  if (P(v, ulsym::IncomeFromByAge) != 0) return Greyed;
  if (P(v, ulsym::WizardIncomeAnswer) != 0) return Shown;
  return A(v, ulsym::Amount4431) == 0.0 ? Greyed : Shown;
}
Answer Rule4102(V& v, DContext&, int) { return P(v, ulsym::FormOfTheProposal) == 1 ? Rule4102Mode1(v) : Rule4102Tail(v); }
// The end box differs from the start box only outside form 1, where solving for the income greys
// it as well.
Answer Rule4104(V& v, DContext&, int) {
  if (P(v, ulsym::FormOfTheProposal) == 1) return Rule4102Mode1(v);
  if (P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::YearByYear || P(v, ulsym::SolveForTheIncome) != 0) return Greyed;
  return Rule4102Tail(v);
}
Answer Rule4034Mode1(V& v) {
  if (P(v, ulsym::IncomeFromByAge) != 0) return Greyed;
  if (P(v, ulsym::WizardIncomeAnswer) != 0) return Shown;
  if (A(v, ulsym::Amount4431) != 0.0) return Shown;
  return P(v, ulsym::MultipleLumivest) == 0 ? Greyed : Shown;
}
// An age on the income period needs a single life and no MultipleLumivest, besides an amount or a
// solved income. The duration boxes do not have this restriction.
Answer Rule4034Tail(V& v) {
  if (A(v, ulsym::Amount4431) <= 0.0 && P(v, ulsym::IncomeOption) != ultc::ULINCOMEOPTIONS::SolveFor) return Greyed;
  if (P(v, ulsym::ProductCode) != ultc::ULPRODUCTS::SingleLife || P(v, ulsym::MultipleLumivest) != 0) return Greyed;
  return Shown;
}
Answer Rule4034(V& v, DContext&, int) {
  if (P(v, ulsym::FormOfTheProposal) == 1) return Rule4034Mode1(v);
  if (P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::YearByYear) return Greyed;
  return Rule4034Tail(v);
}
// Same relation as between the two duration boxes: the end by age is also greyed while the income
// is solved for, and form 1 makes no difference between start and end.
Answer Rule4036(V& v, DContext&, int) {
  if (P(v, ulsym::FormOfTheProposal) == 1) return Rule4034Mode1(v);
  if (P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::YearByYear || P(v, ulsym::SolveForTheIncome) != 0) return Greyed;
  return Rule4034Tail(v);
}
Answer Rule4033(V& v, DContext&, int) { return P(v, ulsym::FormOfTheProposal) != 1 || P(v, ulsym::IncomeFromByAge) == 0 ? Shown : Greyed; }
// Greys a choice as soon as one of the listed flags is on. The goal choices form three groups,
// 4089 with 4097, 4091 with 4098, and 4093 with 4096 and 4099; each rule lists the members of the
// other two only, so a choice never blocks itself or its own group.
Answer AnySet(V& v, std::initializer_list<int> symbols) {
  for (int s : symbols)
    if (P(v, s) != 0) return Greyed;
  return Shown;
}
Answer Rule4089(V& v, DContext&, int) { return AnySet(v, {ulsym::GoalChoice4093, ulsym::GoalChoice4099, ulsym::GoalChoice4096, ulsym::GoalChoice4091, ulsym::GoalChoice4098}); }
Answer Rule4091(V& v, DContext&, int) { return AnySet(v, {ulsym::GoalChoice4093, ulsym::GoalChoice4099, ulsym::GoalChoice4096, ulsym::GoalChoice4089, ulsym::GoalChoice4097}); }
Answer Rule4093(V& v, DContext&, int) { return AnySet(v, {ulsym::GoalChoice4089, ulsym::GoalChoice4097, ulsym::GoalChoice4091, ulsym::GoalChoice4098}); }

// ---- Goals: goal k's type, boxes and amounts

int GoalOf(int s, std::initializer_list<int> list) {
  // Gives the position in the list counted from 1, which is the goal's number because the lists
  // run from goal 1 to 4: Goal3AfterTax gives 3. A result of 0 means not in this list and lets the
  // caller try the next one.
  int k = 1;
  for (int x : list) {
    if (x == s) return k;
    ++k;
  }
  return 0;
}
int GoalType(V& v, int k) { return P(v, ulsym::Goal4SecondAmount + k); }
Answer RuleGoalTax(V& v, DContext&, int s) {
  int k = GoalOf(s, {ulsym::Goal1AfterTax, ulsym::Goal2AfterTax, ulsym::Goal3AfterTax, ulsym::Goal4AfterTax});
  if (!k) k = GoalOf(s, {ulsym::Goal1BeforeTax, ulsym::Goal2BeforeTax, ulsym::Goal3BeforeTax, ulsym::Goal4BeforeTax});
  if (P(v, ulsym::NumberOfGoals) < k) return Greyed;
  if (Guard(v)) return Greyed;
  const int t = GoalType(v, k);
  // Type 3 has no tax choice, yet its amount stays open, since the amount rule below leaves 3 out
  // of its list. Type 7 is refused for the first goal only.
  if (In(t, {1, 3, 4, 5, 6}) || (k == 1 && t == 7)) return Greyed;
  return Shown;
}
Answer RuleGoalAge(V& v, DContext&, int s) {
  const int k = GoalOf(s, {ulsym::GoalByAge, ulsym::Goal2ByAge, ulsym::Goal3ByAge, ulsym::Goal4ByAge});
  // Like the other age choices this one needs a single life and no MultipleLumivest; the duration
  // rule below shares the remaining conditions.
  if (P(v, ulsym::NumberOfGoals) < k || Guard(v) || P(v, ulsym::ProductCode) != ultc::ULPRODUCTS::SingleLife || In(GoalType(v, k), {4, 5, 6}) || P(v, ulsym::MultipleLumivest) != 0)
    return Greyed;
  return Shown;
}
Answer RuleGoalDuration(V& v, DContext&, int s) {
  int k = GoalOf(s, {ulsym::GoalByDuration, ulsym::Goal2ByDuration, ulsym::Goal3ByDuration, ulsym::Goal4ByDuration});
  // A goal's duration box, its value and its second duration all answer alike, so the three lists
  // are tried in turn until one holds the symbol.
  if (!k) k = GoalOf(s, {ulsym::GoalDuration, ulsym::GoalValue2, ulsym::GoalValue3, ulsym::GoalValue4});
  if (!k) k = GoalOf(s, {ulsym::Goal1SecondDuration, ulsym::Goal2SecondDuration, ulsym::Goal3SecondDuration, ulsym::Goal4SecondDuration});
  if (P(v, ulsym::NumberOfGoals) < k || Guard(v) || In(GoalType(v, k), {4, 5, 6})) return Greyed;
  return Shown;
}
Answer RuleGoalAmount(V& v, DContext&, int s) {
  int k = GoalOf(s, {ulsym::Goal1Amount, ulsym::Goal2Amount, ulsym::Goal3Amount, ulsym::Goal4Amount});
  if (!k) k = GoalOf(s, {ulsym::GoalValue4459, ulsym::Goal2SecondAmount, ulsym::Goal3SecondAmount, ulsym::Goal4SecondAmount});
  if (P(v, ulsym::NumberOfGoals) < k || Guard(v)) return Greyed;
  const int t = GoalType(v, k);
  if (In(t, {1, 4, 5, 6}) || (k == 1 && t == 7)) return Greyed;
  return Shown;
}
// Each field enters the chain at its own segment; the default is the fourth goal's year. The first
// goal's age has its own rule because no segment exists for it.
Answer RuleAt(V& v, DContext&, int s) {
  switch (s) {
    case ulsym::FirstGoalYear: return AtChain(v, 1);
    case ulsym::SecondGoalAge: return AtChain(v, 2);
    case ulsym::SecondGoalYear: return AtChain(v, 3);
    case ulsym::ThirdGoalAge: return AtChain(v, 4);
    case ulsym::ThirdGoalYear: return AtChain(v, 5);
    case ulsym::FourthGoalAge: return AtChain(v, 6);
    default: return AtChain(v, 7);
  }
}
Answer Rule4368(V& v, DContext&, int) {
  if (P(v, ulsym::GoalByDuration) != 0) return Hidden;
  if (Guard(v) || In(P(v, ulsym::FirstGoal), {5, 6})) return Greyed;
  if (P(v, ulsym::GoalByAge) != 0) return Shown;
  // At this point neither form is chosen, the guard is open and the type is not 5, so segment 1
  // gives no answer and the chain goes on to the second goal. With one goal that ends in Greyed,
  // or Hidden if Goal2ByDuration is still set.
  return AtChain(v, 1);
}

// Built on the first call and constant afterwards, so callers may keep the reference. A symbol
// found here never reaches the second stage, so it must not be given a further rule there.
const Table& FirstStage() {
  static const Table table = [] {
    Table t;
    Add(t, {ulsym::SecondPersonsSex, ulsym::SecondPersonsFirstName, ulsym::SecondPersonsLastName, ulsym::PERS4315JointClientPicker}, RuleExpressSingle);
    Add(t, {ulsym::ClassLabel, ulsym::SexLabel}, RuleLabelsByCompany);
    Add(t, {ulsym::BaseInsured}, Rule4124);
    Add(t, {ulsym::OtherInsured}, Rule4125);
    Add(t, {ulsym::PrimaryOwner}, Rule4126);
    Add(t, {ulsym::OtherOwner}, Rule4127);
    Add(t, {ulsym::BirthDate, ulsym::FirstPersonsAge, ulsym::AgeLabel}, Rule4159);  // 4550: the age's label, shown with the age
    Add(t, {ulsym::MarginalTaxRate_4168, ulsym::Province_4193, ulsym::ProvinceLabel, ulsym::ParticipantLabel4547}, RuleOwnerFields);
    Add(t, {ulsym::CompanyName, ulsym::CompanyNameLabel}, RuleCompanyName);
    Add(t, {ulsym::FirstName, ulsym::LastName, ulsym::Sex, ulsym::FirstNameLabel, ulsym::LastNameLabel, ulsym::MarginalTaxRateLabel, ulsym::AgeEntryShown, ulsym::AgeByDateOfBirth, ulsym::AgeNearest, ulsym::ULISILNameClientPickerShownOverTheLastName}, RulePersonFields);
    Add(t, {ulsym::NonSmokerAtAge18Label, ulsym::NonSmokerAtAge18}, Rule4073);
    Add(t, {ulsym::RiskClass}, Rule4195);
    Add(t, {ulsym::SecondPersonsRiskClass}, Rule4071);
    Add(t, {ulsym::FirstPersonsRiskClass}, Rule4072);
    Add(t, {ulsym::SecondPersonsAge, ulsym::SecondPersonsBirthDate}, Rule4309);
    Add(t, {ulsym::FirstPersonsBirthDate}, Rule4310);
    Add(t, {ulsym::ExpressField4076, ulsym::ExpressField4077}, RuleGreyed);
    Add(t, {ulsym::WaiverOfAllCosts}, Rule4357);
    Add(t, {ulsym::PaidUpOnFirstDeath}, Rule4944);
    Add(t, {ulsym::RiderOption}, Rule5130);
    // Table B
    Add(t, {ulsym::AutomaticIncreases}, Rule4356);
    Add(t, {ulsym::SwitchToLevel}, Rule4362);
    Add(t, {ulsym::IndexDuration, ulsym::CoverageIndexFactor, ulsym::IndexFactor, ulsym::IndexFactorDuration, ulsym::IndexFactorOfTheCoverage}, RuleIndex);
    Add(t, {ulsym::Percentage4945, ulsym::PaidUpOnFirstDeathOption4947, ulsym::PaidUpOnFirstDeathOption4948, ulsym::PaidUpOnFirstDeathOption4949}, RulePaidUpJoint);
    Add(t, {ulsym::ShelterOptionText}, Rule4952);
    Add(t, {ulsym::SharedOwnership}, Rule5686);
    Add(t, {ulsym::DecreaseOnly}, Rule5101);
    Add(t, {ulsym::SwitchByAge}, Rule4477);
    Add(t, {ulsym::SwitchDuration}, Rule4393);
    Add(t, {ulsym::SwitchAge}, Rule4392);
    Add(t, {ulsym::YRTOptionField, ulsym::YRTAgeBox}, Rule5079);
    Add(t, {ulsym::EditSumInsuredAdjustments_5080}, Rule5080);
    Add(t, {ulsym::YRTAge, ulsym::YRTDuration}, Rule5084);
    Add(t, {ulsym::Guardona65}, Rule6700);
    Add(t, {ulsym::SelectTheJointRidersParticipants, ulsym::RatingOfGuardona65, ulsym::Guardona65Option3, ulsym::JointCIAmount, ulsym::Guardona65Option5, ulsym::JointCIEnhanced, ulsym::Guardona65Option7, ulsym::ReturnOfPremiumOnDeath}, Rule6701);
    Add(t, {ulsym::JointRider}, Rule6750);
    // Table C
    Add(t, {ulsym::SolveForThePremium}, Rule4363);
    Add(t, {ulsym::SolveForTheIncome}, Rule4358);
    Add(t, {ulsym::IncomeIndexChosen, ulsym::IncomeIndexFactorLabel}, Rule4359);
    Add(t, {ulsym::Rate4432, ulsym::IncomeIndexPercentageLabel}, Rule4432);
    Add(t, {ulsym::AgeButton}, Rule4035);
    Add(t, {ulsym::DurationButton}, Rule4103);
    Add(t, {ulsym::PayToAge}, Rule4389);
    Add(t, {ulsym::PayToDuration}, Rule4390);
    Add(t, {ulsym::PayingOption}, Rule4471);
    Add(t, {ulsym::PremiumAmount}, Rule4436);
    Add(t, {ulsym::TotalAmountAllocated}, Rule4439);
    Add(t, {ulsym::Factor4397, ulsym::Value4474, ulsym::PremiumField4025, ulsym::PremiumField4559}, RuleGreyed);
    Add(t, {ulsym::AmountAllocated, ulsym::Allocation, ulsym::Fund}, RuleAvailable);
    Add(t, {ulsym::HighRateOfAnAllocation, ulsym::CurrentRateOfAnAllocation, ulsym::LowRateOfAnAllocation}, RuleRates);
    Add(t, {ulsym::Value4364, ulsym::FirstRate, ulsym::SecondRate}, RuleCustomRateFields);
    Add(t, {ulsym::Amount4431}, Rule4431);
    Add(t, {ulsym::TransitAccountSubsequentRate}, Rule4441);
    Add(t, {ulsym::CustomRates}, Rule6210);
    Add(t, {ulsym::EditCustomRates}, Rule6200);
    Add(t, {ulsym::NumberOfGoals, ulsym::FirstGoal, ulsym::GoalsScrollBar}, RuleGoalCount);
    Add(t, {ulsym::SecondGoal, ulsym::ThirdGoal, ulsym::FourthGoal}, RuleGoalTypes);
    Add(t, {ulsym::IncomeFromAge, ulsym::IncomeFromDuration, ulsym::IncomeToAge, ulsym::IncomeToDuration}, Rule4380);
    Add(t, {ulsym::IncomeStartByDuration, ulsym::IncomeFromLabel}, Rule4102);
    Add(t, {ulsym::IncomeEndByDuration, ulsym::IncomeToLabel}, Rule4104);
    Add(t, {ulsym::IncomeFromOption, ulsym::IncomeStartByAge, ulsym::IncomeFromLabel4520, ulsym::IncomeFromLabel4521}, Rule4034);
    Add(t, {ulsym::IncomeEndByAge}, Rule4036);
    Add(t, {ulsym::IncomeAfterTax, ulsym::IncomeBeforeTax, ulsym::TaxLabel}, Rule4033);
    Add(t, {ulsym::GoalChoice4089, ulsym::GoalChoice4097, ulsym::GoalLabel4560, ulsym::GoalLabel4564}, Rule4089);
    Add(t, {ulsym::GoalChoice4091, ulsym::GoalChoice4098, ulsym::GoalLabel4561, ulsym::GoalLabel4565}, Rule4091);
    Add(t, {ulsym::GoalChoice4093, ulsym::GoalChoice4096, ulsym::GoalChoice4099, ulsym::GoalLabel4562, ulsym::GoalLabel4563, ulsym::GoalLabel4566}, Rule4093);
    // Goals
    Add(t, {ulsym::Goal1AfterTax, ulsym::Goal1BeforeTax, ulsym::Goal2AfterTax, ulsym::Goal2BeforeTax, ulsym::Goal3AfterTax, ulsym::Goal3BeforeTax, ulsym::Goal4AfterTax, ulsym::Goal4BeforeTax}, RuleGoalTax);
    Add(t, {ulsym::GoalByAge, ulsym::Goal2ByAge, ulsym::Goal3ByAge, ulsym::Goal4ByAge}, RuleGoalAge);
    Add(t, {ulsym::GoalByDuration, ulsym::Goal2ByDuration, ulsym::Goal3ByDuration, ulsym::Goal4ByDuration, ulsym::GoalDuration, ulsym::GoalValue2, ulsym::GoalValue3, ulsym::GoalValue4, ulsym::Goal1SecondDuration, ulsym::Goal2SecondDuration, ulsym::Goal3SecondDuration, ulsym::Goal4SecondDuration}, RuleGoalDuration);
    Add(t, {ulsym::Goal1Amount, ulsym::GoalValue4459, ulsym::Goal2Amount, ulsym::Goal2SecondAmount, ulsym::Goal3Amount, ulsym::Goal3SecondAmount, ulsym::Goal4Amount, ulsym::Goal4SecondAmount}, RuleGoalAmount);
    Add(t, {ulsym::FirstGoalYear, ulsym::SecondGoalAge, ulsym::SecondGoalYear, ulsym::ThirdGoalAge, ulsym::ThirdGoalYear, ulsym::FourthGoalAge, ulsym::FourthGoalYear}, RuleAt);
    Add(t, {ulsym::FirstGoalAge}, Rule4368);
    return t;
  }();
  return table;
}

// ---- Table D: coverage, premium and income buttons

Answer Rule4361(V& v, DContext&, int) {
  // A solved sum insured cannot have adjustments as well. Clearing the flag also greys the edit
  // button, which follows it through OnFlag.
  if (P(v, ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor) {
    Set(v, ulsym::SumInsuredAdjustments, 0);
    return Greyed;
  }
  return Shown;
}
// A flag that makes its companion fields available: the field is greyed unless the flag is above 0.
template <int Flag>
Answer OnFlag(V& v, DContext&, int) {
  // The flag is a template argument because a table entry is a plain function pointer and cannot
  // carry data; each flag thus gets its own instance. A negative flag counts as off.
  return P(v, Flag) > 0 ? Shown : Greyed;
}
Answer Rule4351(V& v, DContext&, int) { return P(v, ulsym::PremiumOption) == 9 ? Greyed : Shown; }
Answer Rule4018(V& v, DContext&, int) { return P(v, ulsym::PremiumOption) != ultc::ULPREMIUMOPTIONS::YearByYear ? Greyed : Shown; }
Answer Rule4044(V& v, DContext&, int) { return Doc(v) && Doc(v)->PremiumAmountSpecified() ? Shown : Greyed; }
// Asking for the income grid's button while the income option is not the grid's empties the grid.
Answer Rule4017(V& v, DContext&, int) {
  // Merely asking has an effect here, so the income option has to be stored before the button's
  // availability is requested, or the rows are lost.
  if (P(v, ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::YearByYear) return Shown;
  if (auto* grid = dynamic_cast<DRecSet*>(v.PeekDataManager(ulsym::AnnualIncomes))) grid->Zap();
  return Greyed;
}

// ---- Table E: riders, ratings and critical-illness benefits

bool ShortRider(V& v, int kind) {
  GULDocument* doc = Doc(v);
  if (!doc) return false;
  // These riders are judged by the base insured's age, whoever is being edited, with -1 passed
  // where the long form gives a client type. Without a document no rider is offered.
  const int baseAge = AgeOf(v, doc->GetJulianFieldFromBase(ulsym::BirthDate));
  return doc->RiderAvailable(static_cast<GULDocument::WhichRider>(kind), -1, baseAge) > 0;
}
bool LongRider(V& v, int kind) {
  GULDocument* doc = Doc(v);
  // The long form asks for the participant being edited, with his client type, owner flag and
  // birth date beside the insured's birth date.
  return doc && doc->RiderAvailable(static_cast<GULDocument::WhichRider>(kind),
                                    static_cast<GULDocument::WhichKind>(ClientType(v)), P(v, ulsym::PrimaryOwner) != 0, Birth(v),
                                    ULValidRules::InsuredDOB(v), false, 0);
}
Answer RuleRiderShort(V& v, DContext&, int s) {
  int kind = 0;
  // The numbers are cast to GULDocument::WhichRider, so they must stay in step with that
  // enumeration. The default serves the one remaining symbol registered for this rule,
  // WaiverOnDeathAndDisability.
  switch (s) {
    case ulsym::AccidentalDeathBenefit: kind = 10; break;
    case ulsym::GuaranteedInsurability: kind = 11; break;
    case ulsym::Rider4140: kind = 5; break;
    case ulsym::Rider4141: kind = 4; break;
    case ulsym::WaiverOfAllCosts_5769: kind = 0; break;
    case ulsym::WaiverOfOwnCosts: kind = 1; break;
    case ulsym::EnhancedWaiver: kind = 2; break;
    default: kind = 3; break;
  }
  return ShortRider(v, kind) ? Shown : Greyed;
}
Answer Rule4120(V& v, DContext&, int) {
  // The child rider covers kinds 6 and 7 together and is offered only if both are available;
  // losing either clears it. The two protections below are then asked for their own kind and also
  // need ChildRider on.
  const bool six = LongRider(v, 6), seven = LongRider(v, 7);
  if (!(six && seven)) Set(v, ulsym::ChildRider, 0);
  return six && seven ? Shown : Greyed;
}
Answer Rule4039(V& v, DContext&, int s) {
  if (!LongRider(v, s == ulsym::ChildrensEnhancedProtection ? 7 : 6)) return Greyed;
  return P(v, ulsym::ChildRider) == 0 ? Greyed : Shown;
}
Answer Rule4121(V& v, DContext&, int) {
  const int age = PartAge(v);
  // Outside 18 to 55 the rider is cleared as well as greyed, and with it its options and the
  // amount to be waived, which depend on the flag.
  if (age < 18 || age > 55) {
    Set(v, ulsym::Rider4121, 0);
    return Greyed;
  }
  return Shown;
}
// An amount to be waived needs both the rider and the option that calls for a specified amount;
// either one alone leaves it greyed.
Answer Rule4165(V& v, DContext&, int) { return P(v, ulsym::Rider4121) == 0 || P(v, ulsym::WaiverOption4043) == 0 ? Greyed : Shown; }
Answer Rule4166(V& v, DContext&, int) { return P(v, ulsym::WaiverRider4122) == 0 || P(v, ulsym::WaiverOption4047) == 0 ? Greyed : Shown; }
Answer Rule4143(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  if (!doc) return Shown;
  const bool owner = P(v, ulsym::PrimaryOwner) != 0 || P(v, ulsym::OtherOwner) != 0;
  const int type = ClientType(v);
  // For a child as base insured in scenario 0 the document decides about the payor waiver. In the
  // other cases the client type, the ownership and the age band below decide.
  if (Scenario(v) == 0 && doc->GetAgeBaseInsured() < 18) {
    auto available = [&] {
      return doc->RiderAvailable(GULDocument::kPayorWaiverRider, static_cast<GULDocument::WhichKind>(type), owner,
                                 Birth(v), ULValidRules::InsuredDOB(v), P(v, ulsym::PayorWaiver) != 0,
                                 doc->GetRatedAgeAdjBaseInsured());
    };
    if (!available()) Set(v, ulsym::PayorWaiver, 0);
    // Asked a second time on purpose: the current PayorWaiver is one of the arguments, and the
    // line above may just have cleared it, so the first answer may no longer hold.
    return available() ? Shown : Greyed;
  }
  if (type == 3) {
    Set(v, ulsym::PayorWaiver, 0);
    return Greyed;
  }
  const int age = PartAge(v);
  const bool band = age >= 18 && age <= 55;
  // Type 1 or an owner aged 18 to 55 may have the waiver. An owner of type 2 keeps it at 55; at 56
  // the flag is cleared and the box greyed.
  if (!((type == 1 || owner) && band)) Set(v, ulsym::PayorWaiver, 0);
  if (type != 1 && !owner) return Greyed;
  return band ? Shown : Greyed;
}
Answer Rule4184(V& v, DContext&, int) { return P(v, ulsym::PayorWaiver) == 0 || P(v, ulsym::PayorWaiverSpecifiedAmount) == 0 ? Greyed : Shown; }
// The upper age is a template argument so that the riders with limits of 54, 64 and 65 share one
// rule. Both ends are included, and only client types 1 and 2 qualify: at 65 a rider with limit 64
// is greyed and one with limit 65 is open.
template <int MaxAge>
Answer RuleCI(V& v, DContext&, int) {
  const int type = ClientType(v);
  if (type == 3 || (type != 1 && type != 2)) return Greyed;
  const int age = PartAge(v);
  return age < 18 || age > MaxAge ? Greyed : Shown;
}
Answer Rule6100(V& v, DContext&, int) {
  const int type = ClientType(v);
  if (type == 3 || PartAge(v) < 18) return Greyed;
  // The children's rider needs an adult who has at least one of these critical-illness riders. The
  // first one found settles the answer, and client type 4 is refused even then.
  for (int s : {ulsym::Rider6000, ulsym::Rider6658, ulsym::Rider6004, ulsym::Rider6007, ulsym::Rider6013, ulsym::Rider6017, ulsym::Rider6020, ulsym::Rider6651, ulsym::Rider5835, ulsym::Rider5837, ulsym::Rider5839, ulsym::Rider5841})
    if (P(v, s) != 0) return type == 4 ? Greyed : Shown;
  return Greyed;
}
Answer Rule6106(V& v, DContext&, int) {
  const int type = ClientType(v);
  const int age = PartAge(v);
  // Ages 0 to 17 qualify. A negative age is refused explicitly, as it would otherwise pass for a
  // child.
  if (type == 3 || age < 0 || age > 17 || type == 4) return Greyed;
  return Shown;
}
long RatingCode(V& v) { return v.PeekLong(ulsym::RatingCode); }
// The risk class and the age are those of the participant being edited. Without a document both
// are -1, which matches no risk class and is below 18, so the rating fields stay greyed unless the
// rating code alone opens them.
int RiskClass(V& v) { return Doc(v) ? Doc(v)->GetRiskClass(v.PeekLong(ulsym::ParticipantEdited)) : -1; }
int AgeById(V& v) { return Doc(v) ? Doc(v)->GetAge(v.PeekLong(ulsym::ParticipantEdited)) : -1; }
// The two code groups have no member in common: the first opens an extra whatever the risk class,
// the second refuses it. Codes in neither, such as 107, 108 and 113, go on to the further tests.
bool InR0(long c) { return In(static_cast<int>(c), {118, 130, 119, 120, 121, 122, 131, 123, 124, 125, 126, 127}); }
bool InR1(long c) {
  return In(static_cast<int>(c), {106, 111, 104, 105, 102, 110, 103, 114, 115, 116, 117, 128, 129});
}
Answer Rule6620(V& v, DContext&, int) {
  if (P(v, allsym::PartnerModeQuorvex) != 0 || P(v, allsym::PartnerModeQGH) != 0) return Greyed;
  const long code = RatingCode(v);
  // The first group answers before age and risk class are looked at, so code 118 shows the field
  // even for a child. The other codes need an age of 18 and risk class 5, 7 or 8; code 113 is
  // refused for a base insured.
  if (InR0(code)) return Shown;
  if (code == 113 && P(v, ulsym::BaseInsured) != 0) return Greyed;
  if (InR1(code)) return Greyed;
  if (AgeById(v) < 18) return Greyed;
  const int risk = RiskClass(v);
  if (risk == 5 || risk == 7) return Shown;
  return risk != 8 ? Greyed : Shown;
}
// The flat extras follow the percentage extra's order but have no partner mode, base-insured or
// age condition, so a participant under 18 can have them.
Answer Rule4506(V& v, DContext&, int) {
  const long code = RatingCode(v);
  if (InR0(code)) return Shown;
  if (InR1(code)) return Greyed;
  const int risk = RiskClass(v);
  if (risk == 5 || risk == 7) return Shown;
  return risk != 8 ? Greyed : Shown;
}
Answer Rule4508(V& v, DContext&, int) {
  const int code = static_cast<int>(RatingCode(v));
  if (In(code, {106, 111, 104, 105, 114, 115, 116, 117})) return Greyed;
  if (code == 113 && P(v, ulsym::BaseInsured) != 0) return Greyed;
  // Together the two lists cover both code groups above plus 107 and 108, so an age adjustment is
  // left to the remaining codes. A new code added to either group has to be added here too if it
  // is to be refused.
  if (In(code, {107, 108, 102, 110, 103, 118, 130, 119, 120, 121, 122, 131, 123, 124, 125, 126, 127, 128, 129}))
    return Greyed;
  if (AgeById(v) < 18) return Greyed;
  if (In(RiskClass(v), {3, 4, 6})) return Greyed;
  // A percentage extra and a rated age exclude each other: the percentage greys the choice here
  // and the value in the next rule.
  return P(v, ulsym::PercentageExtraChosen) != 0 ? Greyed : Shown;
}
Answer Rule4511(V& v, DContext&, int) { return P(v, ulsym::RatedAgeAdjustmentChosen) == 0 || P(v, ulsym::PercentageExtraChosen) != 0 ? Greyed : Shown; }
Answer Rule5843(V& v, DContext&, int) {
  // The multiplier opens only when both the rating code and the risk class qualify. Code 114 with
  // class 8 shows it, with class 6 it is greyed.
  if (!In(static_cast<int>(RatingCode(v)), {102, 114, 115, 116, 117})) return Greyed;
  return In(RiskClass(v), {5, 7, 8}) ? Shown : Greyed;
}
Answer Rule5846(V& v, DContext&, int) {
  // Codes other than 107 and 108 hide the yearly flat-extra fields; for those two the permanent
  // flat extra's choice decides between open and greyed.
  if (!In(static_cast<int>(RatingCode(v)), {108, 107})) return Hidden;
  return P(v, ulsym::PermanentFlatExtraChosen) == 0 ? Greyed : Shown;
}
Answer Rule5897(V& v, DContext&, int) {
  // Unlike the multiplier, the variable extra does not accept risk class 8.
  if (!In(static_cast<int>(RatingCode(v)), {108, 107, 118, 122, 125, 120})) return Greyed;
  return In(RiskClass(v), {5, 7}) ? Shown : Greyed;
}

// ---- Table F: Shelter Elevra and paid-up options, head-office figures, reports

Answer Rule5034(V& v, DContext&, int) { return P(v, ulsym::MultipleLumivest) == 0 || P(v, ulsym::DeathBenefitOption) != ultc::ULDEATHOPTIONS::PlusFund ? Greyed : Shown; }
Answer Rule5035(V& v, DContext&, int) {
  if (P(v, ulsym::DeathBenefitOption) != ultc::ULDEATHOPTIONS::PlusFund || P(v, ulsym::PaidUpOnFirstDeath) != 0) return Greyed;
  // MultipleLumivest and an earliest decrease age exclude each other while the decreases are in
  // use. Without automatic increases, or with neither decrease option on, a stored age does no
  // harm and the box stays open.
  if (P(v, ulsym::AutomaticIncreases) == 0) return Shown;
  if (P(v, ulsym::IncreaseAndDecrease) == 0 && P(v, ulsym::DecreaseOnly) == 0) return Shown;
  return P(v, ulsym::EarliestDecreaseAge) != 0 ? Greyed : Shown;
}
Answer Rule5053(V& v, DContext&, int) {
  // The other half of that exclusion: MultipleLumivest moves the earliest decrease from an age to
  // a duration, clearing the one flag, setting the other and putting the basis to 2. The reset
  // comes first, so it happens even when the field is greyed for another reason.
  if (P(v, ulsym::MultipleLumivest) != 0) {
    Set(v, ulsym::EarliestDecreaseAge, 0);
    Set(v, ulsym::EarliestDecreaseDuration, 1);
    Set(v, ulsym::EarliestDecreaseBasis, 2);
  }
  if (P(v, ulsym::DecreaseOnly) == 0 && P(v, ulsym::IncreaseAndDecrease) == 0) return Greyed;
  if (P(v, ulsym::AutomaticIncreases) == 0 || Scenario(v) != 0 || P(v, ulsym::MultipleLumivest) != 0) return Greyed;
  return Shown;
}
// This rule and the next test the two decrease options in opposite order but come to the same
// answer: one of them must be on together with AutomaticIncreases.
Answer Rule5054(V& v, DContext&, int) {
  if (P(v, ulsym::DecreaseOnly) != 0) return P(v, ulsym::AutomaticIncreases) == 0 ? Greyed : Shown;
  return P(v, ulsym::IncreaseAndDecrease) == 0 || P(v, ulsym::AutomaticIncreases) == 0 ? Greyed : Shown;
}
Answer Rule5055(V& v, DContext&, int) {
  if (P(v, ulsym::IncreaseAndDecrease) != 0) return P(v, ulsym::AutomaticIncreases) == 0 ? Greyed : Shown;
  return P(v, ulsym::DecreaseOnly) == 0 || P(v, ulsym::AutomaticIncreases) == 0 ? Greyed : Shown;
}
Answer Rule5056(V& v, DContext&, int s) {
  // Taken from the field's own choice: if that choice is on, the field stays visible but greyed
  // while decreases are unavailable; if not, it is hidden because the other form is in use.
  const Answer fallback = P(v, s == ulsym::DecreaseSetting5056 ? ulsym::EarliestDecreaseAge : ulsym::EarliestDecreaseDuration) > 0 ? Greyed : Hidden;
  // The stored option counts as well as the two flags, so the field can open before the flags have
  // been set from it.
  if (P(v, ulsym::DecreaseOnly) == 0 && P(v, ulsym::IncreaseAndDecrease) == 0 && !In(P(v, ulsym::ShelterOptionStored), {ultc::ULSHELTER::IncreaseAndDecrease, ultc::ULSHELTER::DecreaseOnly})) return fallback;
  return P(v, ulsym::AutomaticIncreases) != 0 ? Shown : fallback;
}
Answer Rule5058(V& v, DContext&, int) {
  if (P(v, ulsym::PaidUpOnFirstDeath) != 0 || P(v, ulsym::FundPaymentAtFirstDeath) != 0) return Shown;
  return P(v, ulsym::MultipleLumivest) == 0 ? Greyed : Shown;
}
Answer Rule5096(V& v, DContext&, int) { return P(v, ulsym::MultipleLumivest) == 0 || P(v, ulsym::AccountValueAssignmentChoice3) == 0 ? Greyed : Shown; }
Answer Rule5102(V& v, DContext&, int) { return P(v, ulsym::ProductCode) != ultc::ULPRODUCTS::JointLives ? Greyed : Shown; }
Answer Rule5104(V& v, DContext&, int s) {
  const int other = s == ulsym::LifeExpectancyAge ? ulsym::PaidUpByDuration : ulsym::PaidUpByAge, own = s == ulsym::LifeExpectancyAge ? ulsym::PaidUpByAge : ulsym::PaidUpByDuration;
  // Once the other form is chosen this one disappears; with neither chosen both stay greyed. For
  // LifeExpectancyAge with PaidUpByDuration on, the answer is Hidden unless PaidUpByAge is also on
  // and one of the three options below applies.
  const Answer fallback = P(v, other) > 0 ? Hidden : Greyed;
  if (P(v, ulsym::PaidUpOnFirstDeath) == 0 && P(v, ulsym::MultipleLumivest) == 0 && P(v, ulsym::FundPaymentAtFirstDeath) == 0) return fallback;
  return P(v, own) != 0 ? Shown : fallback;
}
// Like OnFlag, but for amounts read as a real number and compared with exactly zero, so a negative
// amount also opens the field.
template <int Amount>
Answer OnAmount(V& v, DContext&, int) {
  return A(v, Amount) == 0.0 ? Greyed : Shown;
}
Answer RuleYears(V& v, DContext&, int s) {
  // The ids run in pairs of label and charge, and integer division gives both the same year:
  // offsets 4 and 5 both give year 3. With SurrenderChargeYears at 3 the first three pairs are
  // open and the fourth is greyed.
  const int n = (s - ulsym::SurrenderChargeYear1Label) / 2 + 1;
  return A(v, ulsym::SurrenderChargeYears) < n ? Greyed : Shown;
}
bool ULProduct(V& v) { return In(P(v, ulsym::ProductType), {4, 12, 15}); }
Answer RuleReportYears(V& v, DContext&, int) { return ULProduct(v) ? Shown : Greyed; }
// Ages make sense in a report on one life only, so besides the product type scenario 0 is
// required.
Answer RuleReportAges(V& v, DContext&, int) { return !ULProduct(v) || Scenario(v) != 0 ? Greyed : Shown; }
Answer RuleReport12(V& v, DContext&, int) { return P(v, ulsym::ProductType) == 12 ? Shown : Hidden; }

// Built once like the first table and consulted only for symbols that table lacks. Many entries
// are flag and companion pairs: the flag has its own rule, which may clear it, and OnFlag then
// greys the companions.
const Table& SecondStage() {
  static const Table table = [] {
    Table t;
    Add(t, {ulsym::SumInsuredAdjustments}, Rule4361);
    Add(t, {ulsym::EditSumInsuredAdjustments}, OnFlag<ulsym::SumInsuredAdjustments>);
    Add(t, {ulsym::AdditionalDeposits}, Rule4351);
    Add(t, {ulsym::EditAdditionalDeposits}, OnFlag<ulsym::AdditionalDeposits>);
    Add(t, {ulsym::EditPremiums}, Rule4018);
    Add(t, {ulsym::PremiumAmountSpecified}, Rule4044);
    Add(t, {ulsym::EditAnnualIncomes}, Rule4017);
    // Table E
    Add(t, {ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability, ulsym::Rider4140, ulsym::Rider4141, ulsym::WaiverOfAllCosts_5769, ulsym::WaiverOfOwnCosts, ulsym::EnhancedWaiver, ulsym::WaiverOnDeathAndDisability}, RuleRiderShort);
    Add(t, {ulsym::AccidentalDeathAmount}, OnFlag<ulsym::AccidentalDeathBenefit>);
    Add(t, {ulsym::GuaranteedInsurabilityAmount}, OnFlag<ulsym::GuaranteedInsurability>);
    Add(t, {ulsym::Indi4157, ulsym::Indi4181, ulsym::Indi4200, ulsym::Indi4548, ulsym::Indi4554, ulsym::Indi4557}, OnFlag<ulsym::Rider4140>);
    Add(t, {ulsym::Indi4158, ulsym::Indi4182, ulsym::Indi4201, ulsym::Indi4549, ulsym::Indi4555, ulsym::Indi4558}, OnFlag<ulsym::Rider4141>);
    Add(t, {ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand}, OnFlag<ulsym::EnhancedWaiver>);
    Add(t, {ulsym::WaiverAmount2}, OnFlag<ulsym::WaiverOnDeathAndDisability>);
    Add(t, {ulsym::ChildRider}, Rule4120);
    Add(t, {ulsym::ChildrensEnhancedProtection, ulsym::ChildrensProtection}, Rule4039);
    Add(t, {ulsym::ChildRiderUnits, ulsym::ChildRiderField, ulsym::ChildRiderAmount, ulsym::ChildRiderField2}, OnFlag<ulsym::ChildRider>);
    Add(t, {ulsym::Rider4121}, Rule4121);
    Add(t, {ulsym::WaiverOption4042, ulsym::WaiverOption4043, ulsym::RiderField3}, OnFlag<ulsym::Rider4121>);
    Add(t, {ulsym::AmountToBeWaived4165}, Rule4165);
    Add(t, {ulsym::AmountToBeWaived4166}, Rule4166);
    Add(t, {ulsym::PayorWaiver}, Rule4143);
    Add(t, {ulsym::PayorWaiverOption4086, ulsym::PayorWaiverSpecifiedAmount}, OnFlag<ulsym::PayorWaiver>);
    Add(t, {ulsym::AmountToBeWaivedSpecifiedAmount}, Rule4184);
    Add(t, {ulsym::Rider5835, ulsym::Rider6000, ulsym::Rider6013}, RuleCI<64>);
    Add(t, {ulsym::Rider5837, ulsym::Rider5839, ulsym::Rider5841, ulsym::Rider6004, ulsym::Rider6007, ulsym::Rider6017, ulsym::Rider6020}, RuleCI<65>);
    Add(t, {ulsym::Rider6651, ulsym::Rider6658}, RuleCI<54>);
    Add(t, {ulsym::CriticalIllnessAmount5836, ulsym::Ci5904, ulsym::ReturnOfPremiumOnDeathRider5835}, OnFlag<ulsym::Rider5835>);
    Add(t, {ulsym::CriticalIllnessAmount5838, ulsym::ReturnOfPremiumOnDeathRider5837}, OnFlag<ulsym::Rider5837>);
    Add(t, {ulsym::CriticalIllnessAmount5840}, OnFlag<ulsym::Rider5839>);
    Add(t, {ulsym::CriticalIllnessAmount5842, ulsym::ReturnOfPremiumOnDeathRider5841}, OnFlag<ulsym::Rider5841>);
    Add(t, {ulsym::CriticalIllnessAmount6001, ulsym::Ci6003, ulsym::ReturnOfPremiumOnDeathRider6000}, OnFlag<ulsym::Rider6000>);
    Add(t, {ulsym::CriticalIllnessAmount6005, ulsym::ReturnOfPremiumOnDeathRider6004}, OnFlag<ulsym::Rider6004>);
    Add(t, {ulsym::CriticalIllnessAmount6008, ulsym::ReturnOfPremiumOnDeathRider6007}, OnFlag<ulsym::Rider6007>);
    Add(t, {ulsym::CriticalIllnessAmount6014, ulsym::Ci6016}, OnFlag<ulsym::Rider6013>);
    Add(t, {ulsym::CriticalIllnessAmount6018}, OnFlag<ulsym::Rider6017>);
    Add(t, {ulsym::CriticalIllnessAmount6021}, OnFlag<ulsym::Rider6020>);
    Add(t, {ulsym::CriticalIllnessAmount6647, ulsym::ReturnOfPremiumOnDeathRider6651}, OnFlag<ulsym::Rider6651>);
    Add(t, {ulsym::CriticalIllnessAmount6659, ulsym::ReturnOfPremiumOnDeathRider6658}, OnFlag<ulsym::Rider6658>);
    Add(t, {ulsym::Rider6002, ulsym::Rider6006, ulsym::Rider6009, ulsym::Rider6015, ulsym::Rider6019, ulsym::Rider6022, ulsym::PercentageAgeAdjustment, ulsym::PercentageExtraValue, ulsym::Rider5853, ulsym::Rider5854, ulsym::Rider5855, ulsym::Rider5856}, RuleHidden);
    Add(t, {ulsym::MultipleChildrenCIRider}, Rule6100);
    Add(t, {ulsym::ChildCIField1, ulsym::ChildCIField2, ulsym::Rider6103, ulsym::Amount6104, ulsym::ChildCIField5}, OnFlag<ulsym::MultipleChildrenCIRider>);
    Add(t, {ulsym::GuardonaCIChildRider}, Rule6106);
    Add(t, {ulsym::GuardonaCIChildAmount, ulsym::ItsReturnOfPremiumOnDeath, ulsym::GuardonaCIChildRiderReturnOfPremiumCode}, OnFlag<ulsym::GuardonaCIChildRider>);
    Add(t, {ulsym::PercentageExtraChosen}, Rule6620);
    Add(t, {ulsym::PercentageExtraChoice}, OnFlag<ulsym::PercentageExtraChosen>);
    Add(t, {ulsym::PermanentFlatExtraChosen, ulsym::TemporaryFlatExtraChosen}, Rule4506);
    Add(t, {ulsym::RatedAgeAdjustmentChosen}, Rule4508);
    Add(t, {ulsym::RatedAgeAdjustment, ulsym::RatedAgeField}, Rule4511);
    Add(t, {ulsym::TemporaryDuration, ulsym::TemporaryFlatExtra, ulsym::TemporaryFlatExtraField}, OnFlag<ulsym::TemporaryFlatExtraChosen>);
    Add(t, {ulsym::PermanentFlatExtra}, OnFlag<ulsym::PermanentFlatExtraChosen>);
    Add(t, {ulsym::MultiplierChosen}, Rule5843);
    Add(t, {ulsym::Multiplier, ulsym::MultiplierExtraField}, OnFlag<ulsym::MultiplierChosen>);
    Add(t, {ulsym::FlatExtraField1, ulsym::FlatExtraField2, ulsym::FlatExtraField3, ulsym::FlatExtraField4, ulsym::ExtraOfTheYear}, Rule5846);
    Add(t, {ulsym::VariableExtraChosen}, Rule5897);
    Add(t, {ulsym::VariableExtraButton}, OnFlag<ulsym::VariableExtraChosen>);
    // Table F
    Add(t, {ulsym::MultipleLumivestOption}, Rule5034);
    Add(t, {ulsym::MultipleLumivest}, Rule5035);
    Add(t, {ulsym::EarliestDecreaseAge}, Rule5053);
    Add(t, {ulsym::EarliestDecreaseDuration, ulsym::Label5090}, Rule5054);
    Add(t, {ulsym::DecreaseLimitChoice, ulsym::ShelterElevraDecreaseOption, ulsym::DecreaseLimit}, Rule5055);
    Add(t, {ulsym::DecreaseSetting5056, ulsym::DecreaseValue}, Rule5056);
    Add(t, {ulsym::PaidUpByAge, ulsym::PaidUpByDuration, ulsym::StatisticalLifeExpectancy, ulsym::AssumedLifeExpectancy}, Rule5058);
    Add(t, {ulsym::AccountValueAssignedByCoverageSumInsured, ulsym::AccountValueAssignmentChoice2, ulsym::AccountValueAssignmentChoice3, ulsym::AccountValueAssignmentOption}, OnFlag<ulsym::MultipleLumivest>);
    Add(t, {ulsym::Value5096}, Rule5096);
    Add(t, {ulsym::IncreaseOnly, ulsym::IncreaseAndDecrease}, OnFlag<ulsym::AutomaticIncreases>);
    Add(t, {ulsym::FundPaymentAtFirstDeath}, Rule5102);
    Add(t, {ulsym::Value5103}, OnFlag<ulsym::FundPaymentAtFirstDeath>);
    Add(t, {ulsym::LifeExpectancyAge, ulsym::LifeExpectancyDuration}, Rule5104);
    Add(t, {ulsym::BTFactor}, OnAmount<ulsym::HeadOfficeBonus>);
    Add(t, {ulsym::STFactor}, OnAmount<ulsym::HeadOfficeSurrender>);
    Add(t, {ulsym::Value5648, ulsym::FirstYearCommissionValue5649, ulsym::Commission1, ulsym::FirstYearCommissionValue5651, ulsym::Commission2, ulsym::FirstYearCommissionValue}, OnAmount<ulsym::FirstYearCommission>);
    // Walks the ids one by one, so the labels and charges of the ten years must be numbered
    // without a gap and in the order RuleYears computes with.
    for (int s = ulsym::SurrenderChargeYear1Label; s <= ulsym::SurrenderCharge10; ++s) t.emplace(s, RuleYears);
    Add(t, {ulsym::HeadOfficeFigure1, ulsym::HeadOfficeValue5676, ulsym::HeadOfficeFigure3, ulsym::HeadOfficeValue5678}, RuleGreyed);
    Add(t, {ulsym::SummaryYearsOrAges, ulsym::SummaryItem1ShownByAge, ulsym::SummaryItem2ShownByAge, ulsym::SummaryItem3ShownByAge, ulsym::ReportDuration, ulsym::SummaryYear1, ulsym::SummaryYear2, ulsym::SummaryYear3}, RuleReportYears);
    Add(t, {ulsym::SummaryAge1, ulsym::SummaryAge2, ulsym::SummaryAge3}, RuleReportAges);
    Add(t, {ulsym::StartingDurationOfTheReport, ulsym::FirstReportYear, ulsym::Value4931, ulsym::Date4932, ulsym::ReportOption4936, ulsym::ReportOption4937, ulsym::ReportOption4938}, RuleReport12);
    return t;
  }();
  return table;
}

}  // namespace

namespace ulvalid {

// Every symbol either stage answers (tests and the benchmark walk them).
std::vector<int> AvailabilitySymbols() {
  std::vector<int> all;
  for (const Table* t : {&FirstStage(), &SecondStage()})
    for (const auto& entry : *t) all.push_back(entry.first);
  // An unordered map has no fixed order of iteration; sorting gives callers the same sequence on
  // each run.
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace ulvalid

// m_aiActive works as a stack of the symbols whose rules are running. If Rule4073 clears
// NonSmokerAtAge18 and the page at once asks for that field again, the inner question gets Shown
// and returns, and the outer rule then gives the real answer. Without this check the two would
// call each other without end.
int GULValidator::AvailabilityTest(DContext& context) {
  const int symbol = context.GetId();
  // A rule's poke may bring a page back here for the same field: that question is answered by the rule
  // without running it again.
  for (int i = 0; i < m_iActive; ++i)
    if (m_aiActive[i] == symbol) return avail::Shown;
  const auto& first = FirstStage();
  const auto found = first.find(symbol);
  if (found == first.end()) return ContinuedAvailabilityTest(context);
  // When the stack is full the rule still runs but its symbol is not noted, so a repeated question
  // about it is not caught at this depth. The array must therefore be larger than the longest
  // chain of rules that poke one another.
  if (m_iActive == static_cast<int>(std::size(m_aiActive))) return found->second(*this, context, symbol);
  m_aiActive[m_iActive++] = symbol;
  avail::Answer answer = avail::Shown;
  try {
    answer = found->second(*this, context, symbol);
  } catch (...) {
    // The entry must go on this path too. If it stayed after an exception, the symbol would count
    // as running for good and each later question about it would get Shown.
    --m_iActive;
    throw;
  }
  --m_iActive;
  return answer;
}

// Shares the stack with the first stage but leaves the check for a running symbol to
// AvailabilityTest, so that method is the way in. The symbol is noted here and not there, because
// the first stage hands over before adding it; a symbol in neither table is Shown.
int GULValidator::ContinuedAvailabilityTest(DContext& context) {
  const int symbol = context.GetId();
  const auto& second = SecondStage();
  const auto found = second.find(symbol);
  if (found == second.end()) return avail::Shown;
  if (m_iActive == static_cast<int>(std::size(m_aiActive))) return found->second(*this, context, symbol);
  m_aiActive[m_iActive++] = symbol;
  avail::Answer answer = avail::Shown;
  try {
    answer = found->second(*this, context, symbol);
  } catch (...) {
    --m_iActive;
    throw;
  }
  --m_iActive;
  return answer;
}
