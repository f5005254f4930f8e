// Conditions and the formulas built on them: EVAL, IF, IFRetNoDec, SetDecimal, SetDecimalEx, ENUM, APPLY and
// FINDDUR.
#include <cmath>

#include "DiduDesc.h"

namespace serf {

namespace {

// Searched in this order: the first that occurs anywhere in the text is the operator.
constexpr std::string_view kOperators[] = {"!=", "==", ">=", "<=", "=", ">", "<", "*"};

// The list order decides, not the position in the text: the two-character operators come first, so
// "A>=5" gives ">=" at 1 and not "=" at 2. With no operator the result is empty and *at is not
// written.
std::string_view FindOperator(std::string_view text, size_t* at) {
  for (std::string_view op : kOperators) {
    size_t pos = text.find(op);
    if (pos != std::string_view::npos) {
      *at = pos;
      return op;
    }
  }
  return {};
}

// The argument list's name is the keyword (the split must succeed).
bool Named(CDiduDesc& desc, std::string_view text, const char* keyword) {
  // The split leaves its pieces in desc, and the callers read them from there as Argument(1)
  // onwards.
  return desc.SplitArguments(text) && desc.ArgumentCount() != 0 && desc.Argument(0) == keyword;
}

std::string Replaced(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

}  // namespace

// The return value is the verdict, while out is written only for a plain value or a product, both
// of which return true. A comparison leaves out as the caller passed it.
bool CDiduDesc::EvaluateCondition(const std::string& formula, std::string& out) const {
  size_t at = 0;
  std::string_view op = FindOperator(formula, &at);
  std::string scratch;
  // Text with no operator, or with one at its very start, is taken whole: the value at that path,
  // or the text itself when no path answers.
  if (op.empty() || at == 0) {
    out = GetPathValue(formula, scratch) ? scratch : formula;
    return true;
  }
  std::string left = Trimmed(std::string_view(formula).substr(0, at));
  std::string right = Trimmed(std::string_view(formula).substr(at + op.size()));
  std::string lv = GetPathValue(left, scratch) ? scratch : left;
  std::string rv = GetPathValue(right, scratch) ? scratch : right;
  if (op == "*") {
    out = RealToText(ToReal(lv) * ToReal(rv));
    return true;
  }
  // Only the product converts to numbers. Comparisons work on the text of both sides, so "5" and
  // "5.0" are unequal.
  if (op == "==" || op == "=") return lv == rv;
  if (op == "!=") return lv != rv;
  if (op == ">") return lv > rv;
  if (op == "<") return lv < rv;
  if (op == ">=") return !(lv < rv);
  return !(lv > rv);  // "<="
}

bool CDiduDesc::EvalEVAL(std::string f, std::string& out) {
  // A comparison writes nothing to out, so this clear makes its result empty text before rounding.
  out.clear();
  if (!Named(*this, f, "EVAL")) return false;
  EvaluateCondition(Argument(1), out);
  RoundText(out, 2);
  return true;
}

bool CDiduDesc::EvalIF(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "IF")) return false;
  std::string scratch;
  std::string then = Argument(2), otherwise = Argument(3);
  bool c = EvaluateCondition(Argument(1), scratch);
  // The chosen branch is evaluated like any formula, so it may be a path, a literal or a product.
  // A condition without an operator counts as true and picks the second argument.
  EvaluateCondition(c ? then : otherwise, out);
  return true;
}

bool CDiduDesc::EvalIFRetNoDec(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "IFRetNoDec")) return false;
  std::string scratch;
  std::string then = Argument(2), otherwise = Argument(3);
  bool c = EvaluateCondition(Argument(1), scratch);
  EvaluateCondition(c ? then : otherwise, out);
  RoundText(out, 0);
  return true;
}

bool CDiduDesc::EvalSetDecimal(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "SetDecimal")) return false;
  int decimals = ToInt(Argument(2));
  EvaluateCondition(Argument(1), out);
  RoundText(out, decimals);
  return true;
}

bool CDiduDesc::EvalSetDecimalEx(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "SetDecimalEx")) return false;
  int decimals = ToInt(Argument(2));
  EvaluateCondition(Argument(1), out);
  // The value changes sign and is scaled by 100 before the rounding: 0.25 becomes -25.
  out = IntToText(CIntHolder(ToReal(out) * -100.0).Get());
  RoundText(out, decimals);
  return true;
}

bool CDiduDesc::EvalENUM(std::string f, std::string& out) {
  if (f.compare(0, 4, "ENUM") != 0) return false;
  // The comparison above guarantees four characters, so substr(4) stays in range. ENUM parses its
  // own text: "ENUM(P!=0,DIFFYEAR)" gives path P, operator "!=", constant 0 and option DIFFYEAR.
  std::string text = Trimmed(std::string_view(Replaced(Replaced(f, '(', ' '), ')', ' ')).substr(4));
  std::string expression = text, option;
  size_t comma = text.find(',');
  if (comma != std::string::npos) {
    expression = Trimmed(std::string_view(text).substr(0, comma));
    option = Trimmed(std::string_view(text).substr(comma + 1));
  }
  size_t at = 0;
  std::string_view op = FindOperator(expression, &at);
  if (op.empty()) return false;
  std::string path = Trimmed(std::string_view(expression).substr(0, at));
  std::string constant = Trimmed(std::string_view(expression).substr(at + op.size()));
  CDiduObject* object = FindPathObject(path);
  // A field answers every index alike: its walk ends after index 1.
  const bool field = object && !IsVector(object);
  std::string scratch;
  // Elements are tried from 1 and the first match wins: values 0, 0, 5 against "!=0" give 3. The
  // first index that cannot be read ends the search with "0". Without the field test, a field that
  // does not match would never end the loop.
  for (int k = 1;; ++k) {
    if ((field && k > 1) || !GetPathValue(path + "(" + std::to_string(k) + ")", out)) {
      out = "0";
      return true;
    }
    if (!EvaluateCondition(out + std::string(op) + constant, scratch)) continue;
    if (option == "DIFFYEAR") {
      // Only a vector element has dates to subtract; a field's own value stays in out as the
      // answer.
      if (IsVector(object)) {
        auto* v = static_cast<CDiduObjectVector*>(object);
        out = YearDifference(v->GetToDate(k), v->GetFromDate(k));
      }
      if (IsNoValueWord(out)) out = "0";
    } else {
      out = IntToText(k);
    }
    return true;
  }
}

namespace {

// Slot 1 of APPLY and FINDDUR: the vector path before its "(", and the element number of the two characters
// after it.
void VectorArgument(const std::string& slot, std::string& path, int& n) {
  // Without a "(" the whole slot is the path and n is 0, which FINDDUR answers with "0" and APPLY
  // takes as element 2.
  size_t open = slot.find('(');
  path = slot.substr(0, open);
  n = open == std::string::npos ? 0 : ToInt(Mid(slot, open + 1, 2));
}

}  // namespace

bool CDiduDesc::EvalAPPLY(std::string f, std::string& out) {
  if (!Named(*this, f, "APPLY") || Argument(2) != "DIFFYEAR") return false;
  std::string path;
  int n;
  VectorArgument(Argument(1), path, n);
  CDiduObject* object = FindPathObject(path);
  // An element past the last has no dates and gives no span.
  if (IsVector(object) && n + 2 >= 1 && n + 2 <= static_cast<CDiduObjectVector*>(object)->GetElementCount()) {
    auto* v = static_cast<CDiduObjectVector*>(object);
    // The element read is two past the one named, and two years are added: n = 1 with a span of 3
    // years in element 3 gives 5.
    out = IntToText(ToInt(YearDifference(v->GetToDate(n + 2), v->GetFromDate(n + 2))) + 2);
  }
  if (IsNoValueWord(out) || out == kNull) out = "0";
  return true;
}

bool CDiduDesc::EvalFINDDUR(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDDUR") || Argument(2) != "DIFFYEAR") return false;
  std::string path;
  int n;
  VectorArgument(Argument(1), path, n);
  CDiduObject* object = FindPathObject(path);
  if (IsVector(object) && n >= 1 && n <= static_cast<CDiduObjectVector*>(object)->GetElementCount()) {
    auto* v = static_cast<CDiduObjectVector*>(object);
    // Here the named element itself is read and one year is added, so a span of 4 years gives 5.
    out = IntToText(ToInt(YearDifference(v->GetToDate(n), v->GetFromDate(n))) + 1);
  } else {
    out = "0";
  }
  return true;
}

}  // namespace serf
