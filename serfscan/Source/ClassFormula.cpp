// The rider class formula FINDCLASS: the risk class of the person's own type-18 rider, else the person's
// standard class, and "5" under 18.
#include "FormulaHelpers.h"

namespace serf {

bool CDiduDesc::EvalFINDCLASS(const char* /*descPath*/, std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDCLASS")) return false;
  const std::string name = IsVariableReference(Argument(1)) ? Trimmed(Argument(1)) : std::string();
  if (name.empty() || !FindVariable(name)) return false;
  const std::string person = GetVariable(name);
  std::string type, parent;
  for (int i = 1; GetPathValue(InstancePath("RIDER", i, "RIDERTYPE"), type); ++i) {
    if (!GetPathValue(InstancePath("RIDER", i, "PARENTORDINAL"), parent)) break;
    if (ToInt(type) != 18 || parent != person) continue;
    GetPathValue(InstancePath("RIDER", i, "RIDERLOCALCODE"), out);
    if (out != "4" && out != "5") {
      GetPathValue(InstancePath("RIDER", i, "RIDERRISKCLASS"), out);
      return true;
    }
  }
  std::string path = "PERSON.";
  path += person;
  path += ".STDRISKCLASS";
  GetPathValue(path, out);
  // The age is always that of the person of "&X".
  std::string age;
  EvalFINDAGE("FINDAGE(PLAN.X.SCENARIOSTART,PERSON.&X.DATEOFBIRTH)", age);
  if (ToInt(age) < 18) out.assign(1, '5');
  return true;
}

}  // namespace serf
