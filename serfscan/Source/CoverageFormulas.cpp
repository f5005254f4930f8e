// Coverage-type and person formulas: the five code formulas, FINDTYPE, FINDTYPELIFE, FINDCITYPELIFE, FindPersUL,
// FINDPERS and FINDJOINTINDIV.
#include "FormulaHelpers.h"

namespace serf {

namespace {

const std::string kInsured = "101";

// The code of a code formula from the expression's value read as an integer.
using CodeRule = std::string (*)(int x);

std::string RopSurrender(int x) { return x & 16384 ? "1" : "0"; }
std::string RiderJointType(int x) { return x & 256 ? "2" : ""; }
std::string RopOnciType(int x) {
  if ((x & 1024) && (x & 16384)) return "3";
  if (x & 1024) return "2";
  if (x & 16384) return "1";
  return "0";
}
std::string SmokingAt18(int x) { return x > 3 ? "5" : "3"; }
std::string Smoking(int x) { return x == 1 ? "3" : "5"; }

// The output is set before the name is looked at: it keeps that text when the formula is another one.
bool CodeFormula(CDiduDesc& d, const std::string& f, std::string& out, const char* keyword, const char* initial,
                 CodeRule rule) {
  out = initial;
  if (!Named(d, f, keyword)) return false;
  d.EvaluateCondition(d.Argument(1), out);
  out = rule(ToInt(out));
  return true;
}

}  // namespace

bool CDiduDesc::EvalROPSurrender(std::string f, std::string& out) {
  return CodeFormula(*this, f, out, "ROPSurrender", "", RopSurrender);
}
bool CDiduDesc::EvalRIDERJOINTTYPE(std::string f, std::string& out) {
  return CodeFormula(*this, f, out, "RIDERJOINTTYPE", "", RiderJointType);
}
bool CDiduDesc::EvalROPONCITYPE(std::string f, std::string& out) {
  return CodeFormula(*this, f, out, "ROPONCITYPE", "0", RopOnciType);
}
bool CDiduDesc::EvalULSmokingStatusAt18(std::string f, std::string& out) {
  return CodeFormula(*this, f, out, "ULSmokingStatusAt18", "", SmokingAt18);
}
bool CDiduDesc::EvalSmokingStatus(std::string f, std::string& out) {
  return CodeFormula(*this, f, out, "SmokingStatus", "", Smoking);
}

namespace {

// Persons 1, 2, … to the first without a connection code, the codes read into out: the number of insured.
int CountInsured(const CDiduDesc& d, std::string& out) {
  int count = 0;
  for (int n = 1; d.GetPathValue(InstancePath("PERSON", n, "SERFCONNECTP"), out); ++n)
    if (out == kInsured) ++count;
  return count;
}

// The first insured person, missing numbers skipped, up to the highest person label of the dump; 0 when none.
// Only the numbers that label a person are looked at.
int FirstInsured(const CDiduDesc& d, std::string& out) {
  for (int n : d.NumberedLabels("PERSON"))
    if (d.GetPathValue(InstancePath("PERSON", n, "SERFCONNECTP"), out) && out == kInsured) return n;
  return 0;
}

}  // namespace

bool CDiduDesc::EvalFINDTYPE(std::string f, std::string& out) {
  if (!StartsWith(f, "FINDTYPE")) return false;
  std::string c;
  if (!GetPathValue("DIVARAV.X.COVERAGETYPE", c)) return false;
  if (c == "0") {
    out = "1";
    return true;
  }
  if (c == "1") {
    out = IntToText(CountInsured(*this, out));
    return true;
  }
  if (c == "2") {
    std::string joint;
    if (GetPathValue("DIVARAV.X.JOINT_STD_PUFD", joint)) {
      out = joint == "N" ? "6" : "7";
      return true;
    }
    out = "1";
    return false;
  }
  return false;
}

bool CDiduDesc::EvalFINDTYPELIFE(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDTYPELIFE")) return false;
  std::string c;
  if (!GetPathValue("VUDOZARE.X.LF_COVERAGE_TYPE", c)) return false;
  if (c == "1") {
    out = "1";
  } else if (c == "2") {
    out = IntToText(CountInsured(*this, out));
  } else if (c == "3") {
    int n = CountInsured(*this, out);
    out = n == 0 ? "0" : IntToText(4 + n);
  } else {
    return false;
  }
  return true;
}

bool CDiduDesc::EvalFINDCITYPELIFE(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDCITYPELIFE")) return false;
  std::string c;
  if (!GetPathValue("VUDOZARE.X.LF_COVERAGE_TYPE", c)) return false;
  if (c == "1") out.clear();
  else if (c == "2") out = "2";
  else return false;
  return true;
}

bool CDiduDesc::EvalFindPersUL(std::string f, std::string& out) {
  if (!Named(*this, f, "FindPersUL")) return false;
  int n = FirstInsured(*this, out);
  if (n == 0) return false;
  out = IntToText(n);
  return true;
}

bool CDiduDesc::EvalFINDPERS(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDPERS")) return false;
  std::string c;
  if (!GetPathValue("VUDOZARE.X.LF_COVERAGE_TYPE", c)) return false;
  int n = FirstInsured(*this, out);
  if (n == 0) return false;
  out = IntToText(n);
  return true;
}

bool CDiduDesc::EvalFINDJOINTINDIV(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDJOINTINDIV")) return false;
  std::string c;
  if (!GetPathValue("VUDOZARE.X.LF_COVERAGE_TYPE", c)) return true;
  if (c == "1") {
    out.clear();
    return true;
  }
  std::string s, v, scratch;
  for (int n = 1; GetPathValue(InstancePath("PERSON", n, "SERFCONNECTP"), out); ++n) {
    if (out != kInsured) continue;
    const std::string person = "PERSON." + std::to_string(n);
    double t2 = GetPathValue(person + ".FLATEXTRATEMP2_PER(1)", v) ? 100.0 * ToReal(v) : 0.0;
    double p = GetPathValue(person + ".FLATEXTRAPERM_PER", v) ? ToReal(v) : 0.0;
    double t1 = GetPathValue(person + ".FLATEXTRATEMP1_PER(1)", v) ? ToReal(v) : 0.0;
    EvalENUM("ENUM(" + person + ".FLATEXTRATEMP1_PER!=0,DIFFYEAR)", scratch);
    int years = ToInt(scratch);
    s += std::to_string(n) + " " + FormatDecimals(t2, 2) + " " + FormatDecimals(p, 2) + " " + FormatDecimals(t1, 2) +
         " " + std::to_string(years) + " ";
  }
  out = s;
  return true;
}

}  // namespace serf
