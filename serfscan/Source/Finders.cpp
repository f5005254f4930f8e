// The finders: the rider walk of every rider kind, FindWP, and the person, payor, child, multiple-coverage and
// interest-vector finders. Each stores what it finds in the line's variables for the later formulas of the line.
#include <algorithm>

#include "FormulaHelpers.h"

namespace serf {

std::vector<std::string> CDiduDesc::VariableArguments() const {
  constexpr size_t kMaxVariables = 10;
  std::vector<std::string> vars;
  for (int i = 0; i < argCount_ && vars.size() < kMaxVariables; ++i)
    if (IsVariableReference(args_[size_t(i)])) vars.push_back(Trimmed(args_[size_t(i)]));
  return vars;
}

std::vector<int> CDiduDesc::NumberedLabels(std::string_view className) const {
  std::vector<int> labels;
  auto it = byClass_.find(className);
  if (it == byClass_.end()) return labels;
  for (uint32_t i : it->second.all) {
    const std::string& label = objects_[i]->Instance();
    int n = ToInt(label);
    // Writing the number back must give the same label: "7" passes, "07" does not.
    if (n > 0 && std::to_string(n) == label) labels.push_back(n);
  }
  // Several objects can share an instance label; unique drops only equal neighbours, so the sort
  // has to come first.
  std::sort(labels.begin(), labels.end());
  labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
  return labels;
}

namespace {

bool LocalCodeMatches(const RiderKind& kind, int code) {
  switch (kind.test) {
    case RiderKind::NotRead:
    case RiderKind::HasCode:
      return true;
    case RiderKind::TermFlags:
      // Each flag is subtracted only when its bit is set, so the other bits stay intact: 330 loses
      // 256 and 64 and is compared as 10.
      if (code & 0x100) code -= 256;
      if (code & 0x40) code -= 64;
      if (code & 0x80) code -= 128;
      return code == int(kind.a);
    case RiderKind::Equals:
      return code == int(kind.a);
    case RiderKind::BitSet:
      return (uint32_t(code) & kind.a) != 0;
    case RiderKind::Masks:
      // Each mask must meet a set bit: with masks 3 and 12, code 5 passes and code 3 does not.
      return (uint32_t(code) & kind.a) != 0 && (uint32_t(code) & kind.b) != 0;
  }
  return false;
}

}  // namespace

// Finds the k-th rider that passes the kind's type and code tests and stores its instance number
// in the first variable. Instances are walked from 1 and the first without a RIDERTYPE ends the
// walk, so riders behind a gap are not seen. True means only that the keyword matched; found tells
// whether something was stored.
bool CDiduDesc::FindRider(const RiderKind& kind, std::string f, int& slot, int& found) {
  if (!Named(*this, f, kind.keyword)) return false;
  found = 0;
  std::vector<std::string> vars = VariableArguments();
  const int k = ToInt(Argument(1));
  int count = 0, result = 0;
  std::string type, code;
  for (int n = 1; GetPathValue(InstancePath("RIDER", n, "RIDERTYPE"), type); ++n) {
    if (ToInt(type) != kind.riderType) continue;
    if (kind.test != RiderKind::NotRead) {
      if (!GetPathValue(InstancePath("RIDER", n, "RIDERLOCALCODE"), code)) continue;
      if (!LocalCodeMatches(kind, ToInt(code))) continue;
    }
    ++count;
    if (count == k) result = n;
    // Also stops a k of 0 or less at the first match, with result still 0.
    if (count >= k) break;
  }
  if (result > 0 && !vars.empty()) {
    SetVariable(vars[0], IntToText(result));
    found = 1;
  }
  slot = 0;
  return true;
}

namespace {

// Payments a year by the plan's premium distribution code.
int PaymentsPerYear(const CDiduDesc& d) {
  std::string v;
  if (!d.GetPathValue("PLAN.X.PDISTRIBUTION", v)) return 1;
  if (v == "3") return 2;
  if (v == "5") return 4;
  if (v == "7") return 12;
  return 1;
}

}  // namespace

// Looks for the k-th rider of type 20 that has a local code, and stores up to three variables: its
// instance number, an amount and a number of years, the last two depending on the code.
bool CDiduDesc::FindWPRider(std::string f, int& slot, int& found) {
  if (!Named(*this, f, "FindWP")) return false;
  found = 0;
  std::vector<std::string> vars = VariableArguments();
  const int k = ToInt(Argument(1));
  int number = 0, count = 0;
  std::string amount, years, type, code;
  // A k below 1 finds nothing; so does a k-th rider whose local code lies outside 0 to 7.
  for (int n = 1; k >= 1; ++n) {
    amount.clear();
    years.clear();
    if (!GetPathValue(InstancePath("RIDER", n, "RIDERTYPE"), type)) break;
    if (ToInt(type) != 20 || !GetPathValue(InstancePath("RIDER", n, "RIDERLOCALCODE"), code)) continue;
    if (++count != k) continue;
    const int c = ToInt(code);
    if (c == 0 || c == 1) {
      number = n;
      amount = c == 0 ? "666666" : "555555";
      years = "0";
    } else if (c >= 2 && c <= 7) {
      number = n;
      // Without a face vector the amount stays empty, and the second variable is then left as it
      // was.
      if (const CDiduObjectVector* face = AsVector(FindPathObject(InstancePath("RIDER", n, "RIDERFACE")))) {
        // The first face value is spread over the year's payments: 1200 with distribution code "7"
        // gives 1200 / 12 = 100.
        amount = RealToText(ToReal(face->GetValue(1)) / PaymentsPerYear(*this));
        RoundText(amount, 2);
      }
      std::string start, end;
      int y = 0;
      // Code 6 and a rider that lacks either date get 0 years.
      if (c != 6 && GetPathValue(InstancePath("RIDER", n, "RIDEREND"), end) &&
          GetPathValue(InstancePath("RIDER", n, "RIDERSTART"), start))
        y = ToInt(YearDifference(end, start));
      years = IntToText(y);
      RoundText(years, 0);
    }
    break;
  }
  if (number > 0 && !vars.empty()) {
    SetVariable(vars[0], IntToText(number));
    found = 1;
  }
  if (number > 0 && !amount.empty() && vars.size() > 1) SetVariable(vars[1], amount);
  if (number > 0 && !years.empty() && vars.size() > 2) SetVariable(vars[2], years);
  slot = 0;
  return true;
}

// Tells whether person n counts as a client. SERFCONNECTP "101" is enough by itself; with another
// code the person needs a MULTICOV instance or a rider whose PARENTORDINAL is the person. Person 3
// with code "102", no coverage and rider 2 as its first stores 3, 0 and 2.
bool CDiduDesc::FindClientPerson(std::string f, int& slot, int& found) {
  if (!Named(*this, f, "FindClient")) return false;
  const std::string person = Trimmed(Argument(1));
  const int n = ToInt(person);
  found = 0;
  slot = 0;
  std::vector<std::string> vars = VariableArguments();
  int connected = 0, coverage = 0, rider = 0;
  std::string v;
  if (!GetPathValue("PERSON." + person + ".SERFCONNECTP", v)) {
    // -1 keeps a person without the entry apart from 0, which sends the other codes through the
    // coverage and rider search.
    connected = -1;
  } else if (v == "101") {
    connected = n;
  }
  if (connected == 0) {
    if (GetPathValue(InstancePath("MULTICOV", n, "X"), v)) coverage = n;
    if (coverage == 0) {
      for (int i = 1; GetPathValue(InstancePath("RIDER", i, "PARENTORDINAL"), v); ++i) {
        if (v != person) continue;
        if (GetPathValue(InstancePath("RIDER", i, "RIDERTYPE"), v)) rider = i;
        // The person's first rider decides, even when it has no type and rider stays 0.
        break;
      }
    }
  }
  const int client = connected > 0 ? connected : connected == -1 ? 0 : (coverage > 0 || rider > 0) ? n : 0;
  // Always stored; a missing variable argument is the empty name.
  auto var = [&vars](size_t i) { return i < vars.size() ? vars[i] : std::string(); };
  SetVariable(var(0), IntToText(client));
  SetVariable(var(1), IntToText(coverage));
  SetVariable(var(2), IntToText(rider));
  if (client != 0 && !vars.empty()) {
    found = 1;
    slot = client;
  }
  return true;
}

bool CDiduDesc::FindPayorPerson(std::string f, int& slot, int& found) {
  if (!Named(*this, f, "FindPayor")) return false;
  found = 0;
  slot = 0;
  std::vector<std::string> vars = VariableArguments();
  int k = ToInt(Argument(1)), result = 0;
  std::string code;
  // k counts down at each "102" or "103" and ends the loop at 0: with k 2 and codes "101", "102",
  // "103" the result is 3.
  for (int l = 1; k > 0 && GetPathValue(InstancePath("PERSON", l, "SERFCONNECTP"), code); ++l) {
    if ((code == "102" || code == "103") && --k == 0) result = l;
  }
  if (result > 0 && !vars.empty()) {
    SetVariable(vars[0], IntToText(result));
    found = 1;
  }
  return true;
}

bool CDiduDesc::FindChildPerson(std::string f, int& slot, int& found) {
  if (!Named(*this, f, "FindChild")) return false;
  found = 0;
  slot = 0;
  std::vector<std::string> vars = VariableArguments();
  int k = ToInt(Argument(1)), result = 0;
  std::string code, parent, type;
  for (int l = 1; k > 0 && result == 0 && GetPathValue(InstancePath("PERSON", l, "SERFCONNECTP"), code); ++l) {
    if (code == "101") continue;
    const std::string label = std::to_string(l);
    // k goes down only when the person's first rider has type "3", so a person counts at most once
    // however many riders it has.
    for (int w = 1; GetPathValue(InstancePath("RIDER", w, "PARENTORDINAL"), parent); ++w) {
      if (parent != label) continue;
      // The person's first rider decides, whatever its type.
      if (GetPathValue(InstancePath("RIDER", w, "RIDERTYPE"), type) && type == "3" && --k == 0) result = l;
      break;
    }
  }
  if (result > 0 && !vars.empty()) {
    SetVariable(vars[0], IntToText(result));
    found = 1;
  }
  return true;
}

bool CDiduDesc::FindMultiCoverage(std::string f, int& slot, int& found) {
  if (!Named(*this, f, "FindMulti")) return false;
  found = 0;
  slot = 0;
  std::vector<std::string> vars = VariableArguments();
  int n = ToInt(Trimmed(Argument(1))), result = 0;
  constexpr int kInstances = 6;
  std::string v;
  // Gaps are stepped over instead of ending the search: with n 2 and values at instances 1 and 3
  // only, the result is 3.
  for (int i = 1; i <= kInstances; ++i) {
    if (GetPathValue(InstancePath("MULTICOV", i, "SUM_INSURED_AMT_MULTI(1)"), v)) {
      if (n == 1) {
        result = i;
        break;
      }
      --n;
    } else {
      // A later hit overwrites the -1, and the test after the loop treats it like 0: nothing is
      // stored.
      result = -1;
    }
  }
  if (result > 0 && !vars.empty()) {
    found = 1;
    SetVariable(vars[0], IntToText(result));
  }
  return true;
}

bool CDiduDesc::FindIntVector(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDINT")) return false;
  std::vector<std::string> vars = VariableArguments();
  auto var = [&vars](size_t i) { return i < vars.size() ? vars[i] : std::string(); };
  if (const CDiduObjectVector* v = AsVector(FindPathObject(Argument(1)))) {
    auto value = [v](int k) { return v->GetValue(k) == kNull ? std::string("0.000") : v->GetValue(k); };
    // The three variables get the first value, the years between the first element's dates and the
    // second value, with "0.000" for a missing element; out itself stays empty.
    SetVariable(var(0), value(1));
    SetVariable(var(1), YearDifference(v->GetToDate(1), v->GetFromDate(1)));
    SetVariable(var(2), value(2));
  } else {
    for (size_t i = 0; i < 3; ++i) SetVariable(var(i), "0");
  }
  return true;
}

}  // namespace serf
