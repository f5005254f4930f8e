// Rating and flat-extra formulas: FINDTEMP1, FIND1PERM, FINDPERMPERC, FINDEXTRADUR, FINDPERM, FINDMULTIPLIER,
// GetPersonValue and the translation form [section->value formula].
#include <cmath>

#include "FormulaHelpers.h"

namespace serf {

namespace {

// The product type 17 switches the joint sums off.
bool ProductType17(const CDiduDesc& d) {
  // An unreadable product type counts as not 17, so the joint sums stay on.
  std::string v;
  return d.GetPathValue("VUDOZARE.X.LF_PRODUCTTYPE", v) && ToInt(v) == 17;
}

// One row of the flat-extra sums: the person's path, its scaling, who adds, the decimals of the result.
struct FlatExtraSum {
  const char* keyword;
  const char* path;  // after "PERSON." + n
  double scale;
  bool firstPersonOfASingleLife;  // a single life adds person 1 whatever its code
  int decimals;
};

// The callers below pick the rows by index, so their order matters. The percent row scales by 100
// and keeps no decimals: 0.025 becomes 2.5 and comes out as "3".
constexpr FlatExtraSum kFlatExtraSums[] = {
    {"FINDTEMP1", ".FLATEXTRATEMP1_PER(1)", 1.0, true, 3},
    {"FIND1PERM", ".FLATEXTRAPERM_PER", 1.0, true, 3},
    {"FINDPERMPERC", ".FLATEXTRATEMP2_PER(1)", 100.0, false, 0},
};

// Adds up one flat extra over the persons, counting from 1 until a person has no SERFCONNECTP
// value. In a joint case only persons with code 101 add: codes 101, 102, 101 with amounts 1.5, 2
// and 0.25 give "1.750" at three decimals.
bool SumFlatExtras(CDiduDesc& d, const std::string& f, std::string& out, const FlatExtraSum& row) {
  if (!Named(d, f, row.keyword)) return false;
  const bool p17 = ProductType17(d);
  std::string c;
  // Without a coverage type there is no sum, and out keeps the text it came with.
  if (!d.GetPathValue("VUDOZARE.X.LF_COVERAGE_TYPE", c)) return true;
  const bool single = c == "1";
  double sum = 0;
  std::string v;
  // out serves as the buffer for each person's code and is overwritten with the sum after the
  // loop, so it holds no result until then.
  for (int n = 1; d.GetPathValue(InstancePath("PERSON", n, "SERFCONNECTP"), out); ++n) {
    bool adds = out == "101" || (single && row.firstPersonOfASingleLife);
    if (adds && d.GetPathValue("PERSON." + std::to_string(n) + row.path, v)) sum += row.scale * ToReal(v);
    // A single life leaves the loop before the reset below, so product type 17 clears the sums of
    // joint cases only.
    if (single) break;
    if (p17) sum = 0;
  }
  out = FormatDecimals(sum, row.decimals);
  return true;
}

}  // namespace

bool CDiduDesc::EvalFINDTEMP1(std::string f, std::string& out) { return SumFlatExtras(*this, f, out, kFlatExtraSums[0]); }
bool CDiduDesc::EvalFIND1PERM(std::string f, std::string& out) { return SumFlatExtras(*this, f, out, kFlatExtraSums[1]); }
bool CDiduDesc::EvalFINDPERMPERC(std::string f, std::string& out) {
  return SumFlatExtras(*this, f, out, kFlatExtraSums[2]);
}

// Looks for the person whose temporary extra counts and has ENUM work out the years. The index
// argument only selects the element that is tested; the ENUM formula works on the person's whole
// list of nonzero extras. If no person qualifies, the answer is "0".
bool CDiduDesc::EvalFINDEXTRADUR(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDEXTRADUR")) return false;
  const std::string index = Argument(1);
  const bool p17 = ProductType17(*this);
  std::string c;
  if (!GetPathValue("VUDOZARE.X.LF_COVERAGE_TYPE", c)) return true;
  const bool joint = c != "1";
  int years = 0;
  std::string v, scratch;
  for (int n = 1; GetPathValue("PERSON." + std::to_string(n) + ".FLATEXTRATEMP1_PER(" + index + ")", v); ++n) {
    // A joint case skips persons whose extra is zero, while a single life settles on person 1 even
    // at zero.
    if (ToReal(v) != 0 || !joint) {
      EvalENUM("ENUM(PERSON." + std::to_string(n) + ".FLATEXTRATEMP1_PER!=0,DIFFYEAR)", scratch);
      // The person search still stops here for a joint product type 17, but the years are forced
      // to 0.
      years = joint && p17 ? 0 : ToInt(scratch);
      break;
    }
  }
  out = IntToText(years);
  return true;
}

bool CDiduDesc::EvalFINDPERM(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDPERM")) return false;
  const std::string path = Argument(1), kind = Argument(2);
  std::string v;
  if (!GetPathValue(path, v)) return false;
  int b = ToInt(v);
  // For any kind but "Life" the value is taken as a percentage of which only the part above 100
  // counts: 150 gives "50", and 80 gives "-20".
  if (kind != "Life") b -= 100;
  out = IntToText(b);
  // The text has no decimal point, so RoundText rounds it to a whole number whatever the 3 says.
  RoundText(out, 3);
  return true;
}

// Splits a rating into a permanent part (o1), a temporary part (o2) and the years of the temporary
// part (o3). Multipliers of 200 and then 150, the first from 2003 to 2008, give o3 = 6, o2 = 200 -
// 150 = 50 and o1 = 100 - 50 = 50.
bool CDiduDesc::EvalFINDMULTIPLIER(std::string f, std::string& o1, std::string& o2, std::string& o3) {
  if (!Named(*this, f, "FINDMULTIPLIER")) return false;
  const CDiduObjectVector* v = AsVector(FindPathObject(Argument(1)));
  if (!v) {
    o1 = o2 = o3 = "0";
    return true;
  }
  const double m = ToReal(v->GetValue(1));
  // A vector of one element counts as having a later multiplier of 0, which leads to the branch
  // with a permanent part only.
  const double l = v->GetElementCount() >= 2 ? ToReal(v->GetValue(2)) : 0.0;
  if (m == 100) {
    o1 = o2 = o3 = "0";
  } else if (l == 0) {
    o3 = "0";
    o2 = "0";
    // The distance from 100 is taken without its sign, so 80 and 120 both give 20.
    o1 = RealToText(std::fabs(m - 100));
  } else {
    o3 = IntToText(ToInt(YearDifference(v->GetToDate(1), v->GetFromDate(1))) + 1);
    // When the later multiplier is the greater, the temporary part is not written and reads as it stands.
    if (!(l > m)) o2 = RealToText(m - l);
    // o1 is worked out from the text of o2, so o2 must be settled first.
    o1 = RealToText((m - 100) - ToReal(o2));
  }
  // Rounding comes last so that o1 is derived from the unrounded o2. The parts made by RealToText
  // end with two decimals, while a plain "0" has no point and stays "0".
  RoundText(o3, 0);
  RoundText(o1, 2);
  RoundText(o2, 2);
  return true;
}

namespace {

// GetPersonValue's items: the path with a multi-coverage instance (before and after its label) and without one
// (before and after the person's number).
struct PersonItem {
  const char* item;
  const char* multiKeyword;  // after "MULTICOV." + coverage + "."
  const char* personPrefix;  // + person number + personSuffix
  // Null means that the prefix is the whole path and takes no person number; an empty suffix still
  // has the number appended. Rate_Age for person 2 reads DIVARAV.X.AGE_RATE_UP_2.
  const char* personSuffix;
};

constexpr PersonItem kPersonItems[] = {
    {"Rate_Age", "RATED_AGE_ADJUST_MULTI", "DIVARAV.X.AGE_RATE_UP_", ""},
    {"LF_Rate_Age", "RATED_AGE_ADJUST_MULTI", "VUDOZARE.X.AGE_RATE_UP_1", ""},
    {"Smoke", "SMOKE_AT_18_MULTI", "DIVARAV.X.SMOKE_AT_18", nullptr},
    {"ExtraPerm", "PERM_FLAT_EXTRA_MULTI", "PERSON.", ".FLATEXTRAPERM_PER"},
    {"ExtraTemp", "TEMP_FLAT_EXTRA_MULTI(1)", "PERSON.", ".FLATEXTRATEMP1_PER(1)"},
};

}  // namespace

bool CDiduDesc::EvalGetPersonValue(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "GetPersonValue")) return false;
  const std::string item = Argument(1);
  std::vector<std::string> vars = VariableArguments();
  const std::string person = vars.size() > 0 ? GetVariable(vars[0]) : kNull;
  const std::string coverage = vars.size() > 1 ? GetVariable(vars[1]) : kNull;
  // Only the exact text "0" as coverage selects the person's own paths; any other text is used as
  // the MULTICOV instance.
  const bool multi = coverage != "0";
  if (item == "ExtraTempDur") {
    std::string path = multi ? "MULTICOV." + coverage + ".TEMP_FLAT_EXTRA_MULTI(1)"
                             : "PERSON." + person + ".FLATEXTRATEMP1_PER(1)";
    const CDiduObjectVector* v = AsVector(FindPathObject(path));
    // A missing vector gives the fixed text "5" here, unlike the "0" that the other items fall
    // back to.
    out = v ? YearDifference(v->GetToDate(1), v->GetFromDate(1)) : "5";
    return true;
  }
  std::string path;
  for (const PersonItem& p : kPersonItems) {
    if (item != p.item) continue;
    if (multi) path = "MULTICOV." + coverage + "." + p.multiKeyword;
    else if (p.personSuffix) path = p.personPrefix + person + p.personSuffix;
    else path = p.personPrefix;
    break;
  }
  // An unknown item leaves the path empty and so ends as "0", just like a path that gives no
  // value.
  if (!path.empty() && GetPathValue(path, out)) {
    if (IsNoValueWord(out)) out = "0";
    RoundText(out, 2);
  } else {
    out = "0";
  }
  return true;
}

// Takes "[AB->X.Y]" apart into the section AB and a formula. Brackets become blanks wherever they
// stand, not only at the ends, so the formula cannot contain any.
bool CDiduDesc::ParseTranslationForm(std::string f, std::string& section, std::string& value) {
  if (f.empty() || f[0] != '[') return false;
  for (char& c : f)
    if (c == '[' || c == ']') c = ' ';
  size_t arrow = f.find("->");
  if (arrow == std::string::npos || arrow == 0) return false;
  section = Trimmed(std::string_view(f).substr(0, arrow));
  std::string formula = f.substr(arrow + 2);
  // GetPersonValue is tried first because it turns down other formulas by returning false. It
  // clears value even then, and the plain path read that follows fills it.
  if (EvalGetPersonValue(formula, value)) return true;
  return GetPathValue(formula, value);
}

}  // namespace serf
