// Field availability of the universal-life proposal: 0 shown, 1 shown greyed, 2 hidden. Each rule is a small
// function keyed by the symbols it answers; the first stage's table and the second stage's are looked up by
// symbol id. A rule may reset the field it guards; those pokes go through the validator's edit path.
#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "DRecSet.h"
#include "ULValid.h"
#include "ULWalk.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
using Rule = int (*)(V&, DContext&, int);
using Table = std::unordered_map<int, Rule>;

void Add(Table& t, std::initializer_list<int> symbols, Rule rule) {
  for (int s : symbols) t.emplace(s, rule);
}

void Set(V& v, int s, int value) { ULValidRules::Set(v, s, value); }
GULDocument* Doc(V& v) { return v.GetDocument(); }
int Scenario(V& v) { return Doc(v) ? Doc(v)->GetScenarioType() : 0; }
bool ILP(V& v) { return Doc(v) && Doc(v)->isILP(); }
bool Elevra(V& v) { return Doc(v) && Doc(v)->isAccountElevra(); }
bool NewOrEdit(V& v) { return Doc(v) && (Doc(v)->IsNewParticipant() || Doc(v)->IsParticipantEdit()); }
int VarPremCount(V& v) { return Doc(v) ? Doc(v)->GetVarPremSolveForCount() : 0; }

// The participant's age and whether a birth date is given.
long Birth(V& v) { return J(v, 4159); }
bool BirthGiven(V& v) { return !NullDate(Birth(v)); }
int PartAge(V& v) { return AgeOf(v, Birth(v)); }

// The solve-for guard: true when the field must be greyed.
bool Guard(V& v) { return !v.SolveForSelected() && (P(v, 4473) != 5 || VarPremCount(v) < 1); }

// The individuals of the proposal whose flag is set (the set's position kept).
int CountFlag(V& v, int flag) {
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
  return doc && doc->GetUL() ? doc->GetClientType(doc->GetUL()->GetIndiv()) : 2;
}

bool OnlyPrimaryOwner(V& v) {
  return P(v, 4126) == 1 && P(v, 4124) == 0 && P(v, 4125) == 0 && P(v, 4127) == 0;
}

// ---- Table A: participants and the express client fields

int RuleExpressSingle(V& v, DContext&, int) { return P(v, 4336) == 2 && P(v, 4470) == 21 ? 1 : 0; }
int RuleLabelsByCompany(V& v, DContext&, int) { return P(v, 4027) != 0 ? 2 : 0; }

int Rule4124(V& v, DContext&, int) {
  if (P(v, 4027) != 0) return 1;
  GULDocument* doc = Doc(v);
  if (doc && doc->IsParticipantEdit() && ULValidRules::PersonIs(doc, v.PeekLong(4339), 4124)) return 0;
  return doc && CountFlag(v, 4124) >= doc->GetMaxNumberOfInsureds() ? 1 : 0;
}
int Rule4125(V& v, DContext&, int) { return P(v, 4027) > 0 ? 1 : 0; }
int Rule4126(V& v, DContext& c, int) {
  if (c.PeekInt() != 0) return 0;
  return Doc(v) && Doc(v)->OwnerHasBeenEstablished() ? 1 : 0;
}
int Rule4127(V& v, DContext&, int) {
  if (P(v, 4027) != 0) return 1;
  if (ULValidRules::PersonIs(Doc(v), v.PeekLong(4339), 4127)) return 0;
  return CountFlag(v, 4127) < 4 ? 0 : 1;
}
int Rule4159(V& v, DContext&, int s) {
  if (P(v, s == 4159 ? 5116 : 5117) == 0) return 2;
  if (P(v, 4031) != 0) return 0;
  return P(v, 4336) != 2 ? 2 : 0;
}
int RuleOwnerFields(V& v, DContext&, int) { return P(v, 4126) > 0 ? 0 : 1; }
int RuleCompanyName(V& v, DContext&, int) { return P(v, 4027) > 0 ? 0 : 2; }
int RulePersonFields(V& v, DContext&, int) {
  if (P(v, 4336) != 2 && P(v, 4027) != 0) return 2;
  if (P(v, 4031) != 0) return 0;
  return P(v, 4336) == 2 ? 0 : 1;
}
int Rule4073(V& v, DContext&, int) {
  if (P(v, 4336) != 2 && P(v, 4027) != 0) {
    Set(v, 4073, 0);
    return 2;
  }
  if (P(v, 4031) != 0) {
    if (P(v, 4124) == 0 && P(v, 4125) == 0) {
      Set(v, 4073, 0);
      return 1;
    }
    if (BirthGiven(v) && PartAge(v) >= 18) {
      Set(v, 4073, 0);
      return 1;
    }
    if (Birth(v) > 0) return 0;
  }
  Set(v, 4073, 0);
  return 1;
}
int Rule4195(V& v, DContext& c, int) {
  if (P(v, 4027) != 0) return 2;
  if (OnlyPrimaryOwner(v)) {
    if (P(v, 4031) != 0 && (!BirthGiven(v) || PartAge(v) >= 16)) {
      if (c.PeekInt() == 8) Set(v, 4195, 5);
      return 0;
    }
    if (c.PeekInt() != 8 && P(v, 4073) == 0) Set(v, 4195, 8);
    if (c.PeekInt() == 8 && P(v, 4073) != 0) Set(v, 4195, 5);
    return 1;
  }
  if (P(v, 4031) == 0) return 1;
  if (!BirthGiven(v)) return 0;
  return PartAge(v) < 18 ? 1 : 0;
}
int Rule4071(V& v, DContext&, int) {
  if (!v.PeekString(4311).empty() && P(v, 4470) != 21) return P(v, 4309) < 18 ? 1 : 0;
  return P(v, 4336) == 2 && P(v, 4470) == 21 ? 1 : 0;
}
int Rule4072(V& v, DContext&, int) {
  if (v.PeekString(4310).empty()) return 0;
  return P(v, 4308) < 18 ? 1 : 0;
}
int Rule4309(V& v, DContext&, int s) {
  if (P(v, 4336) == 2 && P(v, 4470) == 21) return 1;
  if (P(v, 5118) == (s == 4309 ? 2 : 1)) return 0;
  return P(v, 4470) == 21 ? 1 : 2;
}
int Rule4310(V& v, DContext&, int) {
  if (P(v, 4336) == 1) return 0;
  return P(v, 5116) != 0 ? 0 : 2;
}
int RuleGreyed(V&, DContext&, int) { return 1; }
int RuleAvailable(V&, DContext&, int) { return 0; }
int RuleHidden(V&, DContext&, int) { return 2; }
int Rule4357(V& v, DContext&, int) {
  const int age = AgeOf(v, J(v, 4310));
  return age < 18 || age > 55 ? 1 : 0;
}
int Rule4944(V& v, DContext&, int) {
  if (P(v, 1197) == 15) {
    Set(v, 4944, 0);
    return 2;
  }
  if (Scenario(v) == 2 && P(v, 4449) == 2 && !ILP(v)) return 0;
  Set(v, 4944, 0);
  return 1;
}
int Rule5130(V& v, DContext&, int) {
  if (P(v, 4336) != 2) {
    if (P(v, 4126) == 0) return 1;
    return P(v, 1920) != 2 ? 1 : 0;
  }
  return P(v, 1920) != 2 ? 1 : 0;
}

// ---- Table B: coverage, sum insured, death benefit and paid-up options

int Rule4356(V& v, DContext&, int) {
  if (P(v, 4944) == 0 && P(v, 4476) != 2 && (P(v, 4361) == 0 || !v.LoopUpTableForSolveFor(4482, 4919, 1)))
    return 0;
  Set(v, 4356, 0);
  return 1;
}
int Rule4362(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  const int age = !doc ? 0 : Scenario(v) == 0 ? doc->GetAgeBaseInsured() : doc->GetJointEqualAge();
  if (age >= GULDocument::m_ciMAXSWITCH_AGE - 2) return 1;
  if (P(v, 4448) == 0) return 0;
  return P(v, 4448) != 3 ? 1 : 0;
}
int RuleIndex(V& v, DContext&, int) { return P(v, 4449) > 3 ? 2 : 0; }
int RulePaidUpJoint(V& v, DContext&, int) {
  if (P(v, 4470) != 22) return 2;
  return P(v, 4944) > 0 ? 0 : 1;
}
int Rule4952(V& v, DContext&, int) { return P(v, 4944) != 0 || P(v, 4476) == 2 ? 1 : 0; }
int Rule5686(V& v, DContext&, int) { return In(P(v, 4448), {0, 3}) ? 1 : 0; }
int Rule5101(V& v, DContext&, int) { return P(v, 5686) != 0 || P(v, 4356) == 0 ? 1 : 0; }

// The nine-segment chain of the At fields: a field enters at its segment and goes on with the next one while
// no step answers.
int AtChain(V& v, int segment) {
  const int t1 = P(v, 4463), t2 = P(v, 4464), t3 = P(v, 4465), t4 = P(v, 4466), goals = P(v, 4388);
  for (; segment <= 9; ++segment) {
    switch (segment) {
      case 1:
        if (P(v, 4052) != 0) return 2;
        if (Guard(v)) return 1;
        if (t1 == 5) return 1;
        if (P(v, 4061) != 0) return 0;
        break;
      case 2:
        if (P(v, 4063) != 0) return 2;
        if (goals < 2 || Guard(v) || In(t2, {5, 6})) return 1;
        if (P(v, 4054) != 0) return 0;
        break;
      case 3:
        if (P(v, 4054) != 0) return 2;
        if (goals < 2 || Guard(v) || t2 == 5) return 1;
        if (P(v, 4063) != 0) return 0;
        break;
      case 4:
        if (P(v, 4064) != 0) return 2;
        if (goals < 3 || Guard(v) || In(t3, {5, 6})) return 1;
        if (P(v, 4055) != 0) return 0;
        break;
      case 5:
        if (P(v, 4055) != 0) return 2;
        if (goals < 3 || Guard(v) || t3 == 5) return 1;
        if (P(v, 4064) != 0) return 0;
        break;
      case 6:
        if (P(v, 4065) != 0) return 2;
        if (goals < 4 || Guard(v) || In(t4, {5, 6})) return 1;
        if (P(v, 4056) != 0) return 0;
        break;
      case 7:
        if (P(v, 4056) != 0) return 2;
        if (goals < 4 || Guard(v) || t4 == 5) return 1;
        if (P(v, 4065) != 0) return 0;
        break;
      case 8:
        if (P(v, 4477) == 2) return 2;
        break;
      default:
        return P(v, 4362) > 0 ? 0 : 1;
    }
  }
  return 0;
}

int Rule4477(V& v, DContext&, int) { return In(P(v, 6323), {7, 8}) ? AtChain(v, 9) : 2; }
int Rule4393(V& v, DContext&, int) { return P(v, 4477) == 1 ? 2 : AtChain(v, 9); }
int Rule4392(V& v, DContext&, int) { return AtChain(v, 8); }
int Rule5079(V& v, DContext&, int) {
  if (!NewOrEdit(v)) return 1;
  return P(v, 5040) == 0 ? 1 : 0;
}
int Rule5080(V& v, DContext&, int) {
  if (!NewOrEdit(v)) return 1;
  return P(v, 5082) == 0 ? 1 : 0;
}
int Rule5084(V& v, DContext&, int s) {
  const int field = s == 5084 ? 5042 : 5043;
  const int fallback = P(v, field) > 0 ? 1 : 2;
  if (!NewOrEdit(v)) return fallback;
  if (P(v, 5083) != 0 && P(v, 5040) != 0 && P(v, field) != 0) return 0;
  return fallback;
}
int Rule6700(V& v, DContext&, int) {
  if (P(v, 6323) != 3) return 2;
  GULDocument* doc = Doc(v);
  if (doc && doc->getNbrInsured() >= 2 && doc->verifyInsuredRange(18, 54)) return 0;
  Set(v, 6700, 0);
  return 1;
}
int Rule6701(V& v, DContext&, int) {
  if (P(v, 6323) != 3) return 2;
  return P(v, 6700) > 0 ? 0 : 1;
}
int Rule6750(V& v, DContext&, int) { return P(v, 6323) > 3 ? 2 : 0; }

// ---- Table C: premium, additional deposits, income and accounts

int Rule4363(V& v, DContext&, int) {
  const int premium = P(v, 4473);
  if (In(premium, {4, 3}) || P(v, 4476) == 2 || P(v, 4467) == 3 || v.CheckAmountArrayForSolveFor() ||
      (P(v, 4944) != 0 && !v.PaidupMature()) || P(v, 4358) != 0)
    Set(v, 4363, 0);
  if (In(premium, {1, 8, 11, 4, 3}) || P(v, 4476) == 2 || P(v, 4467) == 3 || v.CheckAmountArrayForSolveFor() ||
      P(v, 4944) != 0 || P(v, 4358) != 0)
    return 1;
  if (premium != 5) return 0;
  return VarPremCount(v) > 0 ? 1 : 0;
}
int Rule4358(V& v, DContext&, int) {
  if (In(P(v, 4467), {2, 3}) || In(P(v, 4473), {4, 3}) || P(v, 4476) == 2 || P(v, 4363) != 0 ||
      v.CheckAmountArrayForSolveFor())
    return 1;
  if (P(v, 4467) != 0) return 0;
  return A(v, 4431) == 0.0 ? 1 : 0;
}
int Rule4359(V& v, DContext&, int) { return In(P(v, 4467), {0, 3}) ? 0 : 1; }
int Rule4432(V& v, DContext&, int) { return P(v, 4467) == 2 || P(v, 4359) == 0 ? 1 : 0; }
int Rule4035(V& v, DContext&, int) {
  if (In(P(v, 4473), {1, 8, 11, 5}) || P(v, 4363) != 0 || P(v, 4470) != 21 || P(v, 5035) != 0) return 1;
  return 0;
}
int Rule4103(V& v, DContext&, int) { return In(P(v, 4473), {1, 8, 11, 5}) || P(v, 4363) != 0 ? 1 : 0; }

int PayToFrom7(V& v) { return In(P(v, 4473), {1, 8, 11}) || ILP(v) || Elevra(v) ? 1 : 0; }
int PayTo(V& v) {
  if (In(P(v, 4473), {1, 8, 11})) return 1;
  if (ILP(v) || Elevra(v)) return 2;
  const int mode = P(v, 4336);
  if (mode == 1) {
    if (P(v, 4101) != 0) return 2;
    return P(v, 4088) > 0 ? 0 : 1;
  }
  if (mode == 2 || mode == 3) {
    if (P(v, 4103) != 0) return 2;
    if (P(v, 4363) != 0 || P(v, 4473) == 5) return 1;
    if (P(v, 4035) != 0) return 0;
    return PayToFrom7(v);
  }
  return 0;
}
int Rule4389(V& v, DContext&, int) { return PayTo(v); }
int Rule4390(V& v, DContext&, int) {
  if (In(P(v, 4473), {1, 8, 11}) || In(P(v, 6671), {4, 1})) return 1;
  const int mode = P(v, 4336);
  if (mode == 1) {
    if (P(v, 4088) != 0) return 2;
    return P(v, 4101) > 0 ? 0 : 1;
  }
  if (mode == 2 || mode == 3) {
    if (P(v, 4035) != 0) return 2;
    if (P(v, 4363) != 0 || P(v, 4473) == 5) return 1;
    if (P(v, 4103) != 0) return 0;
    return PayTo(v);
  }
  return 0;
}
int Rule4471(V& v, DContext&, int) { return PayToFrom7(v); }
int Rule4436(V& v, DContext&, int) { return P(v, 4473) > 0 ? 1 : 0; }
int Rule4439(V& v, DContext&, int) { return P(v, 4336) != 3 || P(v, 4473) == 0 ? 0 : 1; }
// The current allocation row's fields (the rows are the document's fund-allocation set).
double RowShare(V& v) {
  DRecSet* rows = ULValidRules::FundAlloc(v);
  return rows ? rows->PeekDouble(4399) : A(v, 4399);
}
int RowFund(V& v) {
  DRecSet* rows = ULValidRules::FundAlloc(v);
  return rows ? rows->PeekInt(4451) : P(v, 4451);
}
int RuleRates(V& v, DContext&, int) { return RowShare(v) == 0.0 ? 1 : 0; }
int RuleCustomRateFields(V& v, DContext&, int) {
  const int fund = RowFund(v);
  if (fund == 999) return 0;
  GULDocument* doc = Doc(v);
  if (!doc || !doc->GetFunds()->Goto(fund) || doc->GetFunds()->PeekInt(36014) == 0) return 0;
  return P(v, 6210) > 0 ? 1 : 0;
}
int Rule4431(V& v, DContext&, int) { return P(v, 4336) != 1 || P(v, 4092) != 0 ? 0 : 1; }
int Rule4441(V& v, DContext&, int) { return P(v, 4386) == 100 ? 1 : 0; }
int Rule6210(V& v, DContext&, int) {
  if (P(v, 30192) == 0 && P(v, 30197) == 0) {
    if (v.IsOneFundAvailForCustomRates()) return 0;
    Set(v, 6210, 0);
    return 1;
  }
  Set(v, 6210, 0);
  return 2;
}
int Rule6200(V& v, DContext&, int) {
  if (P(v, 30192) != 0 || P(v, 30197) != 0) return 2;
  return P(v, 6210) > 0 ? 0 : 1;
}
int RuleGoalCount(V& v, DContext&, int) {
  if (Guard(v)) return 1;
  return P(v, 4473) == 3 ? 1 : 0;
}
int RuleGoalTypes(V& v, DContext&, int s) {
  if (P(v, 4388) < s - 4462) return 1;
  if (v.SolveForSelected()) return 0;
  if (P(v, 4473) != 5) return 1;
  return VarPremCount(v) < 1 ? 1 : 0;
}

// The income period: From and To as an age or a duration.
struct IncomeField {
  int other, box;  // the field of the other form and its box
  bool to;
};
int IncomeRule(V& v, const IncomeField& f) {
  const int mode = P(v, 4336);
  if (mode == 1) {
    if (P(v, f.other) != 0) return 2;
    if (P(v, 4095) != 0) return 1;
    if (P(v, 4503) == 0 && A(v, 4431) == 0.0) return 1;
    if (P(v, f.box) != 0) return 0;
  } else if (mode < 1 || mode > 3) {
    return 0;
  }
  if (P(v, f.other) != 0) return 2;
  if (P(v, 4467) == 2) return 1;
  if (P(v, 4431) == 0 && P(v, 4467) != 3) return 1;
  if (f.to && P(v, 4358) != 0) return 1;
  return 0;
}
int Rule4380(V& v, DContext&, int s) {
  switch (s) {
    case 4380: return IncomeRule(v, {4102, 4034, false});
    case 4381: return IncomeRule(v, {4034, 4102, false});
    case 4382: return IncomeRule(v, {4104, 4036, true});
    default: return IncomeRule(v, {4036, 4104, true});
  }
}
int Rule4102Tail(V& v) {
  if (P(v, 4467) == 2) return 1;
  if (A(v, 4431) > 0.0) return 0;
  return P(v, 4467) != 3 ? 1 : 0;
}
int Rule4102Mode1(V& v) {
  if (P(v, 4095) != 0) return 1;
  if (P(v, 4503) != 0) return 0;
  return A(v, 4431) == 0.0 ? 1 : 0;
}
int Rule4102(V& v, DContext&, int) { return P(v, 4336) == 1 ? Rule4102Mode1(v) : Rule4102Tail(v); }
int Rule4104(V& v, DContext&, int) {
  if (P(v, 4336) == 1) return Rule4102Mode1(v);
  if (P(v, 4467) == 2 || P(v, 4358) != 0) return 1;
  return Rule4102Tail(v);
}
int Rule4034Mode1(V& v) {
  if (P(v, 4095) != 0) return 1;
  if (P(v, 4503) != 0) return 0;
  if (A(v, 4431) != 0.0) return 0;
  return P(v, 5035) == 0 ? 1 : 0;
}
int Rule4034Tail(V& v) {
  if (A(v, 4431) <= 0.0 && P(v, 4467) != 3) return 1;
  if (P(v, 4470) != 21 || P(v, 5035) != 0) return 1;
  return 0;
}
int Rule4034(V& v, DContext&, int) {
  if (P(v, 4336) == 1) return Rule4034Mode1(v);
  if (P(v, 4467) == 2) return 1;
  return Rule4034Tail(v);
}
int Rule4036(V& v, DContext&, int) {
  if (P(v, 4336) == 1) return Rule4034Mode1(v);
  if (P(v, 4467) == 2 || P(v, 4358) != 0) return 1;
  return Rule4034Tail(v);
}
int Rule4033(V& v, DContext&, int) { return P(v, 4336) != 1 || P(v, 4095) == 0 ? 0 : 1; }
int AnySet(V& v, std::initializer_list<int> symbols) {
  for (int s : symbols)
    if (P(v, s) != 0) return 1;
  return 0;
}
int Rule4089(V& v, DContext&, int) { return AnySet(v, {4093, 4099, 4096, 4091, 4098}); }
int Rule4091(V& v, DContext&, int) { return AnySet(v, {4093, 4099, 4096, 4089, 4097}); }
int Rule4093(V& v, DContext&, int) { return AnySet(v, {4089, 4097, 4091, 4098}); }

// ---- Goals: goal k's type, boxes and amounts

int GoalOf(int s, std::initializer_list<int> list) {
  int k = 1;
  for (int x : list) {
    if (x == s) return k;
    ++k;
  }
  return 0;
}
int GoalType(V& v, int k) { return P(v, 4462 + k); }
int RuleGoalTax(V& v, DContext&, int s) {
  int k = GoalOf(s, {4048, 4049, 4050, 4051});
  if (!k) k = GoalOf(s, {4057, 4058, 4059, 4060});
  if (P(v, 4388) < k) return 1;
  if (Guard(v)) return 1;
  const int t = GoalType(v, k);
  if (In(t, {1, 3, 4, 5, 6}) || (k == 1 && t == 7)) return 1;
  return 0;
}
int RuleGoalAge(V& v, DContext&, int s) {
  const int k = GoalOf(s, {4052, 4054, 4055, 4056});
  if (P(v, 4388) < k || Guard(v) || P(v, 4470) != 21 || In(GoalType(v, k), {4, 5, 6}) || P(v, 5035) != 0)
    return 1;
  return 0;
}
int RuleGoalDuration(V& v, DContext&, int s) {
  int k = GoalOf(s, {4061, 4063, 4064, 4065});
  if (!k) k = GoalOf(s, {4372, 4373, 4374, 4375});
  if (!k) k = GoalOf(s, {4529, 4530, 4531, 4532});
  if (P(v, 4388) < k || Guard(v) || In(GoalType(v, k), {4, 5, 6})) return 1;
  return 0;
}
int RuleGoalAmount(V& v, DContext&, int s) {
  int k = GoalOf(s, {4426, 4427, 4428, 4429});
  if (!k) k = GoalOf(s, {4459, 4460, 4461, 4462});
  if (P(v, 4388) < k || Guard(v)) return 1;
  const int t = GoalType(v, k);
  if (In(t, {1, 4, 5, 6}) || (k == 1 && t == 7)) return 1;
  return 0;
}
int RuleAt(V& v, DContext&, int s) {
  switch (s) {
    case 4376: return AtChain(v, 1);
    case 4369: return AtChain(v, 2);
    case 4377: return AtChain(v, 3);
    case 4370: return AtChain(v, 4);
    case 4378: return AtChain(v, 5);
    case 4371: return AtChain(v, 6);
    default: return AtChain(v, 7);
  }
}
int Rule4368(V& v, DContext&, int) {
  if (P(v, 4061) != 0) return 2;
  if (Guard(v) || In(P(v, 4463), {5, 6})) return 1;
  if (P(v, 4052) != 0) return 0;
  return AtChain(v, 1);
}

const Table& FirstStage() {
  static const Table table = [] {
    Table t;
    Add(t, {4021, 4314, 4315, 5684}, RuleExpressSingle);
    Add(t, {4032, 5610}, RuleLabelsByCompany);
    Add(t, {4124}, Rule4124);
    Add(t, {4125}, Rule4125);
    Add(t, {4126}, Rule4126);
    Add(t, {4127}, Rule4127);
    Add(t, {4159, 4308, 4550}, Rule4159);  // 4550: the age's label, shown with the age
    Add(t, {4168, 4193, 4546, 4547}, RuleOwnerFields);
    Add(t, {4186, 4542}, RuleCompanyName);
    Add(t, {4187, 4188, 4194, 4543, 4544, 4545, 5115, 5116, 5117, 5685}, RulePersonFields);
    Add(t, {4030, 4073}, Rule4073);
    Add(t, {4195}, Rule4195);
    Add(t, {4071}, Rule4071);
    Add(t, {4072}, Rule4072);
    Add(t, {4309, 4311}, Rule4309);
    Add(t, {4310}, Rule4310);
    Add(t, {4076, 4077}, RuleGreyed);
    Add(t, {4357}, Rule4357);
    Add(t, {4944}, Rule4944);
    Add(t, {5130}, Rule5130);
    // Table B
    Add(t, {4356}, Rule4356);
    Add(t, {4362}, Rule4362);
    Add(t, {4384, 4385, 4502, 4538, 6220}, RuleIndex);
    Add(t, {4945, 4947, 4948, 4949}, RulePaidUpJoint);
    Add(t, {4952}, Rule4952);
    Add(t, {5686}, Rule5686);
    Add(t, {5101}, Rule5101);
    Add(t, {4477}, Rule4477);
    Add(t, {4393}, Rule4393);
    Add(t, {4392}, Rule4392);
    Add(t, {5079, 5083}, Rule5079);
    Add(t, {5080}, Rule5080);
    Add(t, {5084, 5088}, Rule5084);
    Add(t, {6700}, Rule6700);
    Add(t, {6701, 6702, 6703, 6704, 6705, 6706, 6707, 6708}, Rule6701);
    Add(t, {6750}, Rule6750);
    // Table C
    Add(t, {4363}, Rule4363);
    Add(t, {4358}, Rule4358);
    Add(t, {4359, 4537}, Rule4359);
    Add(t, {4432, 4501}, Rule4432);
    Add(t, {4035}, Rule4035);
    Add(t, {4103}, Rule4103);
    Add(t, {4389}, Rule4389);
    Add(t, {4390}, Rule4390);
    Add(t, {4471}, Rule4471);
    Add(t, {4436}, Rule4436);
    Add(t, {4439}, Rule4439);
    Add(t, {4397, 4474, 4025, 4559}, RuleGreyed);
    Add(t, {4398, 4399, 4451}, RuleAvailable);
    Add(t, {4402, 4403, 4404}, RuleRates);
    Add(t, {4364, 4400, 4401}, RuleCustomRateFields);
    Add(t, {4431}, Rule4431);
    Add(t, {4441}, Rule4441);
    Add(t, {6210}, Rule6210);
    Add(t, {6200}, Rule6200);
    Add(t, {4388, 4463, 4500}, RuleGoalCount);
    Add(t, {4464, 4465, 4466}, RuleGoalTypes);
    Add(t, {4380, 4381, 4382, 4383}, Rule4380);
    Add(t, {4102, 4533}, Rule4102);
    Add(t, {4104, 4534}, Rule4104);
    Add(t, {4023, 4034, 4520, 4521}, Rule4034);
    Add(t, {4036}, Rule4036);
    Add(t, {4033, 4038, 4524}, Rule4033);
    Add(t, {4089, 4097, 4560, 4564}, Rule4089);
    Add(t, {4091, 4098, 4561, 4565}, Rule4091);
    Add(t, {4093, 4096, 4099, 4562, 4563, 4566}, Rule4093);
    // Goals
    Add(t, {4048, 4057, 4049, 4058, 4050, 4059, 4051, 4060}, RuleGoalTax);
    Add(t, {4052, 4054, 4055, 4056}, RuleGoalAge);
    Add(t, {4061, 4063, 4064, 4065, 4372, 4373, 4374, 4375, 4529, 4530, 4531, 4532}, RuleGoalDuration);
    Add(t, {4426, 4459, 4427, 4460, 4428, 4461, 4429, 4462}, RuleGoalAmount);
    Add(t, {4376, 4369, 4377, 4370, 4378, 4371, 4379}, RuleAt);
    Add(t, {4368}, Rule4368);
    return t;
  }();
  return table;
}

// ---- Table D: coverage, premium and income buttons

int Rule4361(V& v, DContext&, int) {
  if (P(v, 4476) == 2) {
    Set(v, 4361, 0);
    return 1;
  }
  return 0;
}
// A flag that makes its companion fields available: the field is greyed unless the flag is above 0.
template <int Flag>
int OnFlag(V& v, DContext&, int) {
  return P(v, Flag) > 0 ? 0 : 1;
}
int Rule4351(V& v, DContext&, int) { return P(v, 4473) == 9 ? 1 : 0; }
int Rule4018(V& v, DContext&, int) { return P(v, 4473) != 5 ? 1 : 0; }
int Rule4044(V& v, DContext&, int) { return Doc(v) && Doc(v)->PremiumAmountSpecified() ? 0 : 1; }
// Asking for the income grid's button while the income option is not the grid's empties the grid.
int Rule4017(V& v, DContext&, int) {
  if (P(v, 4467) == 2) return 0;
  if (auto* grid = dynamic_cast<DRecSet*>(v.PeekDataManager(4480))) grid->Zap();
  return 1;
}

// ---- Table E: riders, ratings and critical-illness benefits

bool ShortRider(V& v, int kind) {
  GULDocument* doc = Doc(v);
  if (!doc) return false;
  const int baseAge = AgeOf(v, doc->GetJulianFieldFromBase(4159));
  return doc->RiderAvailable(static_cast<GULDocument::WhichRider>(kind), -1, baseAge) > 0;
}
bool LongRider(V& v, int kind) {
  GULDocument* doc = Doc(v);
  return doc && doc->RiderAvailable(static_cast<GULDocument::WhichRider>(kind),
                                    static_cast<GULDocument::WhichKind>(ClientType(v)), P(v, 4126) != 0, Birth(v),
                                    ULValidRules::InsuredDOB(v), false, 0);
}
int RuleRiderShort(V& v, DContext&, int s) {
  int kind = 0;
  switch (s) {
    case 4115: kind = 10; break;
    case 4123: kind = 11; break;
    case 4140: kind = 5; break;
    case 4141: kind = 4; break;
    case 5769: kind = 0; break;
    case 5770: kind = 1; break;
    case 5773: kind = 2; break;
    default: kind = 3; break;
  }
  return ShortRider(v, kind) ? 0 : 1;
}
int Rule4120(V& v, DContext&, int) {
  const bool six = LongRider(v, 6), seven = LongRider(v, 7);
  if (!(six && seven)) Set(v, 4120, 0);
  return six && seven ? 0 : 1;
}
int Rule4039(V& v, DContext&, int s) {
  if (!LongRider(v, s == 4039 ? 7 : 6)) return 1;
  return P(v, 4120) == 0 ? 1 : 0;
}
int Rule4121(V& v, DContext&, int) {
  const int age = PartAge(v);
  if (age < 18 || age > 55) {
    Set(v, 4121, 0);
    return 1;
  }
  return 0;
}
int Rule4165(V& v, DContext&, int) { return P(v, 4121) == 0 || P(v, 4043) == 0 ? 1 : 0; }
int Rule4166(V& v, DContext&, int) { return P(v, 4122) == 0 || P(v, 4047) == 0 ? 1 : 0; }
int Rule4143(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  if (!doc) return 0;
  const bool owner = P(v, 4126) != 0 || P(v, 4127) != 0;
  const int type = ClientType(v);
  if (Scenario(v) == 0 && doc->GetAgeBaseInsured() < 18) {
    auto available = [&] {
      return doc->RiderAvailable(GULDocument::kPayorWaiverRider, static_cast<GULDocument::WhichKind>(type), owner,
                                 Birth(v), ULValidRules::InsuredDOB(v), P(v, 4143) != 0,
                                 doc->GetRatedAgeAdjBaseInsured());
    };
    if (!available()) Set(v, 4143, 0);
    return available() ? 0 : 1;
  }
  if (type == 3) {
    Set(v, 4143, 0);
    return 1;
  }
  const int age = PartAge(v);
  const bool band = age >= 18 && age <= 55;
  if (!((type == 1 || owner) && band)) Set(v, 4143, 0);
  if (type != 1 && !owner) return 1;
  return band ? 0 : 1;
}
int Rule4184(V& v, DContext&, int) { return P(v, 4143) == 0 || P(v, 4087) == 0 ? 1 : 0; }
template <int MaxAge>
int RuleCI(V& v, DContext&, int) {
  const int type = ClientType(v);
  if (type == 3 || (type != 1 && type != 2)) return 1;
  const int age = PartAge(v);
  return age < 18 || age > MaxAge ? 1 : 0;
}
int Rule6100(V& v, DContext&, int) {
  const int type = ClientType(v);
  if (type == 3 || PartAge(v) < 18) return 1;
  for (int s : {6000, 6658, 6004, 6007, 6013, 6017, 6020, 6651, 5835, 5837, 5839, 5841})
    if (P(v, s) != 0) return type == 4 ? 1 : 0;
  return 1;
}
int Rule6106(V& v, DContext&, int) {
  const int type = ClientType(v);
  const int age = PartAge(v);
  if (type == 3 || age < 0 || age > 17 || type == 4) return 1;
  return 0;
}
long RatingCode(V& v) { return v.PeekLong(4445); }
int RiskClass(V& v) { return Doc(v) ? Doc(v)->GetRiskClass(v.PeekLong(4339)) : -1; }
int AgeById(V& v) { return Doc(v) ? Doc(v)->GetAge(v.PeekLong(4339)) : -1; }
bool InR0(long c) { return In(static_cast<int>(c), {118, 130, 119, 120, 121, 122, 131, 123, 124, 125, 126, 127}); }
bool InR1(long c) {
  return In(static_cast<int>(c), {106, 111, 104, 105, 102, 110, 103, 114, 115, 116, 117, 128, 129});
}
int Rule6620(V& v, DContext&, int) {
  if (P(v, 30192) != 0 || P(v, 30197) != 0) return 1;
  const long code = RatingCode(v);
  if (InR0(code)) return 0;
  if (code == 113 && P(v, 4124) != 0) return 1;
  if (InR1(code)) return 1;
  if (AgeById(v) < 18) return 1;
  const int risk = RiskClass(v);
  if (risk == 5 || risk == 7) return 0;
  return risk != 8 ? 1 : 0;
}
int Rule4506(V& v, DContext&, int) {
  const long code = RatingCode(v);
  if (InR0(code)) return 0;
  if (InR1(code)) return 1;
  const int risk = RiskClass(v);
  if (risk == 5 || risk == 7) return 0;
  return risk != 8 ? 1 : 0;
}
int Rule4508(V& v, DContext&, int) {
  const int code = static_cast<int>(RatingCode(v));
  if (In(code, {106, 111, 104, 105, 114, 115, 116, 117})) return 1;
  if (code == 113 && P(v, 4124) != 0) return 1;
  if (In(code, {107, 108, 102, 110, 103, 118, 130, 119, 120, 121, 122, 131, 123, 124, 125, 126, 127, 128, 129}))
    return 1;
  if (AgeById(v) < 18) return 1;
  if (In(RiskClass(v), {3, 4, 6})) return 1;
  return P(v, 6620) != 0 ? 1 : 0;
}
int Rule4511(V& v, DContext&, int) { return P(v, 4508) == 0 || P(v, 6620) != 0 ? 1 : 0; }
int Rule5843(V& v, DContext&, int) {
  if (!In(static_cast<int>(RatingCode(v)), {102, 114, 115, 116, 117})) return 1;
  return In(RiskClass(v), {5, 7, 8}) ? 0 : 1;
}
int Rule5846(V& v, DContext&, int) {
  if (!In(static_cast<int>(RatingCode(v)), {108, 107})) return 2;
  return P(v, 4506) == 0 ? 1 : 0;
}
int Rule5897(V& v, DContext&, int) {
  if (!In(static_cast<int>(RatingCode(v)), {108, 107, 118, 122, 125, 120})) return 1;
  return In(RiskClass(v), {5, 7}) ? 0 : 1;
}

// ---- Table F: Shelter Elevra and paid-up options, head-office figures, reports

int Rule5034(V& v, DContext&, int) { return P(v, 5035) == 0 || P(v, 4449) != 2 ? 1 : 0; }
int Rule5035(V& v, DContext&, int) {
  if (P(v, 4449) != 2 || P(v, 4944) != 0) return 1;
  if (P(v, 4356) == 0) return 0;
  if (P(v, 5100) == 0 && P(v, 5101) == 0) return 0;
  return P(v, 5053) != 0 ? 1 : 0;
}
int Rule5053(V& v, DContext&, int) {
  if (P(v, 5035) != 0) {
    Set(v, 5053, 0);
    Set(v, 5054, 1);
    Set(v, 5052, 2);
  }
  if (P(v, 5101) == 0 && P(v, 5100) == 0) return 1;
  if (P(v, 4356) == 0 || Scenario(v) != 0 || P(v, 5035) != 0) return 1;
  return 0;
}
int Rule5054(V& v, DContext&, int) {
  if (P(v, 5101) != 0) return P(v, 4356) == 0 ? 1 : 0;
  return P(v, 5100) == 0 || P(v, 4356) == 0 ? 1 : 0;
}
int Rule5055(V& v, DContext&, int) {
  if (P(v, 5100) != 0) return P(v, 4356) == 0 ? 1 : 0;
  return P(v, 5101) == 0 || P(v, 4356) == 0 ? 1 : 0;
}
int Rule5056(V& v, DContext&, int s) {
  const int fallback = P(v, s == 5056 ? 5053 : 5054) > 0 ? 1 : 2;
  if (P(v, 5101) == 0 && P(v, 5100) == 0 && !In(P(v, 5098), {1, 2})) return fallback;
  return P(v, 4356) != 0 ? 0 : fallback;
}
int Rule5058(V& v, DContext&, int) {
  if (P(v, 4944) != 0 || P(v, 5102) != 0) return 0;
  return P(v, 5035) == 0 ? 1 : 0;
}
int Rule5096(V& v, DContext&, int) { return P(v, 5035) == 0 || P(v, 5065) == 0 ? 1 : 0; }
int Rule5102(V& v, DContext&, int) { return P(v, 4470) != 22 ? 1 : 0; }
int Rule5104(V& v, DContext&, int s) {
  const int other = s == 5104 ? 5059 : 5058, own = s == 5104 ? 5058 : 5059;
  const int fallback = P(v, other) > 0 ? 2 : 1;
  if (P(v, 4944) == 0 && P(v, 5035) == 0 && P(v, 5102) == 0) return fallback;
  return P(v, own) != 0 ? 0 : fallback;
}
template <int Amount>
int OnAmount(V& v, DContext&, int) {
  return A(v, Amount) == 0.0 ? 1 : 0;
}
int RuleYears(V& v, DContext&, int s) {
  const int n = (s - 5655) / 2 + 1;
  return A(v, 5654) < n ? 1 : 0;
}
bool ULProduct(V& v) { return In(P(v, 1197), {4, 12, 15}); }
int RuleReportYears(V& v, DContext&, int) { return ULProduct(v) ? 0 : 1; }
int RuleReportAges(V& v, DContext&, int) { return !ULProduct(v) || Scenario(v) != 0 ? 1 : 0; }
int RuleReport12(V& v, DContext&, int) { return P(v, 1197) == 12 ? 0 : 2; }

const Table& SecondStage() {
  static const Table table = [] {
    Table t;
    Add(t, {4361}, Rule4361);
    Add(t, {4019}, OnFlag<4361>);
    Add(t, {4351}, Rule4351);
    Add(t, {4016}, OnFlag<4351>);
    Add(t, {4018}, Rule4018);
    Add(t, {4044}, Rule4044);
    Add(t, {4017}, Rule4017);
    // Table E
    Add(t, {4115, 4123, 4140, 4141, 5769, 5770, 5773, 5776}, RuleRiderShort);
    Add(t, {4160}, OnFlag<4115>);
    Add(t, {4167}, OnFlag<4123>);
    Add(t, {4157, 4181, 4200, 4548, 4554, 4557}, OnFlag<4140>);
    Add(t, {4158, 4182, 4201, 4549, 4555, 4558}, OnFlag<4141>);
    Add(t, {5774, 5775}, OnFlag<5773>);
    Add(t, {5777}, OnFlag<5776>);
    Add(t, {4120}, Rule4120);
    Add(t, {4039, 4040}, Rule4039);
    Add(t, {4149, 4199, 4202, 4556}, OnFlag<4120>);
    Add(t, {4121}, Rule4121);
    Add(t, {4042, 4043, 4552}, OnFlag<4121>);
    Add(t, {4165}, Rule4165);
    Add(t, {4166}, Rule4166);
    Add(t, {4143}, Rule4143);
    Add(t, {4086, 4087}, OnFlag<4143>);
    Add(t, {4184}, Rule4184);
    Add(t, {5835, 6000, 6013}, RuleCI<64>);
    Add(t, {5837, 5839, 5841, 6004, 6007, 6017, 6020}, RuleCI<65>);
    Add(t, {6651, 6658}, RuleCI<54>);
    Add(t, {5836, 5904, 6755}, OnFlag<5835>);
    Add(t, {5838, 6757}, OnFlag<5837>);
    Add(t, {5840}, OnFlag<5839>);
    Add(t, {5842, 6758}, OnFlag<5841>);
    Add(t, {6001, 6003, 6751}, OnFlag<6000>);
    Add(t, {6005, 6753}, OnFlag<6004>);
    Add(t, {6008, 6754}, OnFlag<6007>);
    Add(t, {6014, 6016}, OnFlag<6013>);
    Add(t, {6018}, OnFlag<6017>);
    Add(t, {6021}, OnFlag<6020>);
    Add(t, {6647, 6756}, OnFlag<6651>);
    Add(t, {6659, 6752}, OnFlag<6658>);
    Add(t, {6002, 6006, 6009, 6015, 6019, 6022, 6622, 6623, 5853, 5854, 5855, 5856}, RuleHidden);
    Add(t, {6100}, Rule6100);
    Add(t, {6101, 6102, 6103, 6104, 6105}, OnFlag<6100>);
    Add(t, {6106}, Rule6106);
    Add(t, {6107, 6763, 6764}, OnFlag<6106>);
    Add(t, {6620}, Rule6620);
    Add(t, {6621}, OnFlag<6620>);
    Add(t, {4506, 4509}, Rule4506);
    Add(t, {4508}, Rule4508);
    Add(t, {4511, 4541}, Rule4511);
    Add(t, {4513, 4516, 4539}, OnFlag<4509>);
    Add(t, {4514}, OnFlag<4506>);
    Add(t, {5843}, Rule5843);
    Add(t, {5844, 5845}, OnFlag<5843>);
    Add(t, {5846, 5847, 5848, 5849, 5852}, Rule5846);
    Add(t, {5897}, Rule5897);
    Add(t, {5898}, OnFlag<5897>);
    // Table F
    Add(t, {5034}, Rule5034);
    Add(t, {5035}, Rule5035);
    Add(t, {5053}, Rule5053);
    Add(t, {5054, 5090}, Rule5054);
    Add(t, {5055, 5091, 5097}, Rule5055);
    Add(t, {5056, 5095}, Rule5056);
    Add(t, {5058, 5059, 5060, 5094}, Rule5058);
    Add(t, {5063, 5064, 5065, 5093}, OnFlag<5035>);
    Add(t, {5096}, Rule5096);
    Add(t, {5099, 5100}, OnFlag<4356>);
    Add(t, {5102}, Rule5102);
    Add(t, {5103}, OnFlag<5102>);
    Add(t, {5104, 5105}, Rule5104);
    Add(t, {5644}, OnAmount<5643>);
    Add(t, {5646}, OnAmount<5645>);
    Add(t, {5648, 5649, 5650, 5651, 5652, 5689}, OnAmount<5647>);
    for (int s = 5655; s <= 5674; ++s) t.emplace(s, RuleYears);
    Add(t, {5675, 5676, 5677, 5678}, RuleGreyed);
    Add(t, {1208, 1217, 1218, 1219, 1263, 1267, 1268, 1269}, RuleReportYears);
    Add(t, {1264, 1265, 1266}, RuleReportAges);
    Add(t, {1339, 1340, 4931, 4932, 4936, 4937, 4938}, RuleReport12);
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
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace ulvalid

int GULValidator::AvailabilityTest(DContext& context) {
  const int symbol = context.GetId();
  // A rule's poke may bring a page back here for the same field: that question is answered by the rule
  // without running it again.
  for (int i = 0; i < m_iActive; ++i)
    if (m_aiActive[i] == symbol) return 0;
  const auto& first = FirstStage();
  const auto found = first.find(symbol);
  if (found == first.end()) return ContinuedAvailabilityTest(context);
  if (m_iActive == static_cast<int>(std::size(m_aiActive))) return found->second(*this, context, symbol);
  m_aiActive[m_iActive++] = symbol;
  int answer = 0;
  try {
    answer = found->second(*this, context, symbol);
  } catch (...) {
    --m_iActive;
    throw;
  }
  --m_iActive;
  return answer;
}

int GULValidator::ContinuedAvailabilityTest(DContext& context) {
  const int symbol = context.GetId();
  const auto& second = SecondStage();
  const auto found = second.find(symbol);
  if (found == second.end()) return 0;
  if (m_iActive == static_cast<int>(std::size(m_aiActive))) return found->second(*this, context, symbol);
  m_aiActive[m_iActive++] = symbol;
  int answer = 0;
  try {
    answer = found->second(*this, context, symbol);
  } catch (...) {
    --m_iActive;
    throw;
  }
  --m_iActive;
  return answer;
}
