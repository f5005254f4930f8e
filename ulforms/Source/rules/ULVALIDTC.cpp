// Which entries of a universal-life list may be offered: the product's rules on the options that combine, keyed
// by the list's symbol. Some rules move the field off a code it may no longer hold.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ULValid.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
using Rule = bool (*)(V&, DContext&, int symbol, int code);

void Set(V& v, int s, int value) { ULValidRules::Set(v, s, value); }
GULDocument* Doc(V& v) { return v.GetDocument(); }
int Scenario(V& v) { return Doc(v) ? Doc(v)->GetScenarioType() : 0; }
bool ILPOrElevra(V& v) { return Doc(v) && (Doc(v)->isILP() || Doc(v)->isAccountElevra()); }

// A solve-for chosen elsewhere than on the field asked about.
bool SolveForElsewhere(V& v, int field) {
  if (field != 4473 && In(P(v, 4473), {4, 3})) return true;
  if (field != 4476 && P(v, 4476) == 2) return true;
  if (field != 4467 && P(v, 4467) == 3) return true;
  if (P(v, 4944) != 0 && !v.PaidupMature()) return true;
  if (field != 4363 && P(v, 4363) != 0) return true;
  if (v.CheckAmountArrayForSolveFor()) return true;
  return field != 4358 && P(v, 4358) != 0;
}

bool Codes3To7(V&, DContext&, int, int code) { return code >= 3 && code <= 7; }

bool Class4195(V& v, DContext& c, int, int code) {
  if (code >= 3 && code <= 7) return true;
  if (code != 8) return false;
  const long birth = J(v, 4159);
  const int age = AgeOf(v, birth);
  bool allowed;
  if (P(v, 4126) == 1 && P(v, 4124) == 0 && P(v, 4125) == 0 && P(v, 4127) == 0)
    allowed = !NullDate(birth) && age < (P(v, 4193) == 10 ? 18 : 16);
  else
    allowed = !NullDate(birth) && age < 18;
  if (allowed) {
    if (c.PeekInt() != 8 && P(v, 4073) == 0) Set(v, 4195, 8);
    if (c.PeekInt() == 8 && P(v, 4073) != 0) Set(v, 4195, 5);
    return true;
  }
  if (c.PeekInt() == 8) Set(v, 4195, 5);
  return false;
}

bool Rating4445(V& v, DContext&, int, int code) {
  switch (code) {
    case 101: return P(v, 4124) != 0;
    case 102: return P(v, 4115) != 0;
    case 103: return P(v, 4123) != 0;
    case 106: return P(v, 4120) != 0 && P(v, 4335) == 1;
    case 107: return P(v, 4141) != 0;
    case 108: return P(v, 4140) != 0;
    case 110: return P(v, 4360) != 0;
    case 111: return P(v, 4120) != 0 && P(v, 4335) == 2;
    case 113: return P(v, 5050) != 0 && P(v, 5035) != 0;
    default: break;
  }
  static const std::unordered_map<int, int> flags = {
      {114, 5769}, {115, 5770}, {116, 5773}, {117, 5776}, {118, 5835}, {119, 5837}, {120, 5839},
      {121, 5841}, {122, 6000}, {123, 6004}, {124, 6007}, {125, 6013}, {126, 6017}, {127, 6020},
      {128, 6106}, {129, 6100}, {130, 6651}, {131, 6658}};
  const auto f = flags.find(code);
  return f != flags.end() && P(v, f->second) != 0;
}

bool Cost4448(V& v, DContext& c, int, int code) {
  const int own = c.PeekInt();
  if (code == 0 || code == 3) {
    if (code == 3 && Scenario(v) != 0) {
      if (own == 3) Set(v, 4448, 1);
      return false;
    }
    const bool allowed = !((Scenario(v) == 2 && P(v, 4944) != 0) || P(v, 5686) != 0);
    if (!In(own, {0, 3, 2})) return allowed;
    if (allowed) return true;
    Set(v, 4448, 1);
    return false;
  }
  if (code == 1) {
    const bool allowed = In(P(v, 4449), {2, 4}) || P(v, 4944) != 0;
    if (own != 1) return allowed;
    if (allowed) return true;
    Set(v, 4448, 0);
    return false;
  }
  return code != 2;
}

bool Death4449(V& v, DContext& c, int, int code) {
  if (code == 1) {
    if (P(v, 5035) == 0 && P(v, 5686) == 0 && P(v, 4448) != 3) return true;
    if (c.PeekInt() == 1) Set(v, 4449, 2);
    return false;
  }
  if (code == 4) {
    if (P(v, 5035) == 0 && P(v, 1197) != 15 && P(v, 4448) != 3 && P(v, 4473) != 8) return true;
    if (c.PeekInt() == 4) Set(v, 4449, 2);
    return false;
  }
  return true;
}

bool Fund4451(V&, DContext&, int, int code) { return code != 998; }

bool GoalType(V& v, DContext& c, int symbol, int code) {
  if (symbol == 4463 && code == 7 && P(v, 4388) == 1 && P(v, 4473) == 0 && P(v, 4390) == 1 && P(v, 4476) == 2)
    return true;
  if (!(symbol == 4463 && code == 7) && code == 1) return false;
  if (P(v, 4449) != 1) {
    if (c.PeekInt() == 4) Set(v, symbol, 5);
    if (code == 4) return false;
  }
  if (code == 6) {
    if (P(v, 4363) == 0) return true;
    if (c.PeekInt() == 6) Set(v, symbol, 5);
    return false;
  }
  if (code == 7) return symbol == 4463 && Doc(v) && Doc(v)->isSingleDeposit() && P(v, 4476) == 2;
  return true;
}

bool Income4467(V& v, DContext&, int, int code) {
  if (ILPOrElevra(v) && code == 3) return false;
  const int mode = P(v, 4336);
  if (mode == 2) {
    if (SolveForElsewhere(v, 4467)) return code != 2 && code != 3;
    return code != 2;
  }
  if (mode != 3) return true;
  return !(SolveForElsewhere(v, 4467) && code == 3);
}

bool Premium4473(V& v, DContext& c, int, int code) {
  if (ILPOrElevra(v) && ULValidRules::HeadOffice(v)) return code == 5 || code == 0;
  switch (code) {
    case 1:
    case 10: return false;
    case 3:
    case 4: return !SolveForElsewhere(v, 4473);
    case 5: return !(P(v, 4336) == 2 || P(v, 30192) != 0 || P(v, 30197) != 0);
    case 8:
      if (P(v, 4449) != 4) return true;
      if (c.PeekInt() == 8) Set(v, 4473, 2);
      return false;
    case 9:
      if (P(v, 1197) == 15) return true;
      if (c.PeekInt() == 9) Set(v, 4473, 2);
      return false;
    default: return true;
  }
}

bool Amount4476(V& v, DContext&, int, int code) { return code != 2 || !SolveForElsewhere(v, 4476); }
bool Decrease5055(V& v, DContext&, int, int code) { return code != 2 || P(v, 5101) == 0; }

bool Waiver5775(V& v, DContext&, int, int code) {
  const int age = AgeOf(v, J(v, 4159));
  switch (code) {
    case 1: return age >= 18 && age <= 44;
    case 2: return age >= 18 && age <= 54;
    case 3: return age >= 18 && age <= 50;
    case 4: return age >= 18 && age <= 40;
    default: return false;
  }
}

bool Deduct5946(V& v, DContext& c, int, int code) {
  if (code == 998) return true;
  if (code != 999 && ULValidRules::MonthlyDeduct(v, code)) return true;
  if (c.PeekInt() == code) Set(v, 5946, 998);
  return false;
}

bool Percent6621(V& v, DContext& c, int, int code) {
  const int rating = static_cast<int>(v.PeekLong(4445));
  if ((rating == 101 || rating == 113) && code >= 1 && code <= 16) return !In(code, {9, 11, 13, 15});
  if (rating == 107 || rating == 108) {
    if (c.PeekInt() == 1) Set(v, 6621, 2);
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
      {4071, Codes3To7},   {4072, Codes3To7},    {4195, Class4195},    {4445, Rating4445},
      {4448, Cost4448},    {4449, Death4449},    {4451, Fund4451},     {4463, GoalType},
      {4464, GoalType},    {4465, GoalType},     {4466, GoalType},     {4467, Income4467},
      {4473, Premium4473}, {4476, Amount4476},   {5055, Decrease5055}, {5775, Waiver5775},
      {5946, Deduct5946},  {6621, Percent6621},  {6671, Program6671}};
  return rules;
}

}  // namespace

namespace ulvalid {

std::vector<int> TypecodeSymbols() {
  std::vector<int> all;
  for (const auto& entry : Rules()) all.push_back(entry.first);
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace ulvalid

bool GULValidator::IsTypecodeValid(DContext& context, int code) {
  if (PeekInt(1197) == 15 && !IsTypecodeValidForRCA(context, code)) return false;
  const int symbol = context.GetId();
  const auto& rules = Rules();
  const auto found = rules.find(symbol);
  return found == rules.end() || found->second(*this, context, symbol, code);
}

bool GULValidator::IsTypecodeValidForRCA(DContext& context, int code) {
  switch (context.GetId()) {
    case 4449: return PeekInt(5686) != 0 ? code == 2 : code == 1 || code == 2;
    case 4467: return code != 2 && code != 3;
    case 4476: return code != 2;
    case 5055: return !(code == 0 || code == 1) || PeekInt(5686) == 0;
    default: return true;
  }
}
