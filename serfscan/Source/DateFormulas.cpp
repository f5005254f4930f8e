// Date and age formulas: DIFFDATE and FINDAGE.
#include "DiduDesc.h"

namespace serf {

// True means the formula was a DIFFDATE: when either path has no value, the answer is "0" and not
// a failure.
bool CDiduDesc::EvalDIFFDATE(std::string f, std::string& out) {
  if (!SplitArguments(f) || ArgumentCount() == 0 || Argument(0) != "DIFFDATE") return false;
  std::string first = Argument(1), second = Argument(2);
  out.clear();
  std::string a, b;
  out = GetPathValue(first, a) && GetPathValue(second, b) ? YearDifference(a, b) : "0";
  return true;
}

bool CDiduDesc::EvalFINDAGE(std::string f, std::string& out) {
  if (f.compare(0, 7, "FINDAGE") != 0) return false;
  // The brackets become blanks so that trimming removes them: "FINDAGE(A, B)" leaves "A, B",
  // without touching the split arguments.
  for (char& c : f)
    if (c == '(' || c == ')') c = ' ';
  std::string text = Trimmed(std::string_view(f).substr(7));
  size_t comma = text.find(',');
  // Without a ",", the whole text stands for both dates.
  std::string asOf = comma == std::string::npos ? text : Trimmed(std::string_view(text).substr(0, comma));
  std::string birth = comma == std::string::npos ? text : Trimmed(std::string_view(text).substr(comma + 1));
  std::string a, b;
  // Unlike DIFFDATE, a path without a value makes this return false, and out keeps what it held.
  if (!GetPathValue(asOf, a) || !GetPathValue(birth, b)) return false;
  out = AgeBetween(a, b);
  return true;
}

}  // namespace serf
