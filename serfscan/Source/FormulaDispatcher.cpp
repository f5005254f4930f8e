// The formula dispatcher: one report line's definition, format "|" formula "|" formula …, evaluated formula by
// formula through the evaluators in their fixed order, then written.
#include "DiduDesc.h"

namespace serf {

struct CDiduDesc::LineState {
  const char* descPath;
  const std::string& section;
  int n;
  std::string format;
  std::vector<std::string> values;
  std::string first, second;  // the evaluators' two output texts, kept from one formula to the next
};

namespace {

// What the first chain does with an evaluator that recognised the formula.
enum class Then {
  AddFirst,  // add the first output text; the formula is finished
};

struct FirstChainEntry {
  bool (CDiduDesc::*evaluate)(std::string, std::string&);
  Then then;
};

// The first chain, in its order; the coverage, rating, plan-option and finder evaluators take their places
// among these by their order numbers.
constexpr FirstChainEntry kFirstChain[] = {
    {&CDiduDesc::EvalSetDecimal, Then::AddFirst},    //  1
    {&CDiduDesc::EvalSetDecimalEx, Then::AddFirst},  //  2
    {&CDiduDesc::EvalEVAL, Then::AddFirst},          //  8
    {&CDiduDesc::EvalIF, Then::AddFirst},            //  9
    {&CDiduDesc::EvalIFRetNoDec, Then::AddFirst},    // 10
};

// The second chain: the first that gives true adds the second output text; the path value comes last.
constexpr bool (CDiduDesc::*kSecondChain[])(std::string, std::string&) = {
    &CDiduDesc::EvalFINDDUR,
    &CDiduDesc::EvalENUM,
    &CDiduDesc::EvalFINDAGE,
};

}  // namespace

void CDiduDesc::Evaluate(LineState& line, const std::string& formula) {
  // First chain.
  for (const FirstChainEntry& e : kFirstChain) {
    if (!(this->*e.evaluate)(formula, line.first)) continue;
    switch (e.then) {
      case Then::AddFirst:
        line.values.push_back(line.first);
        return;
    }
  }

  // Direct forms: the first that applies adds one value.
  if (IsVariableReference(formula)) {
    line.first = GetVariable(formula);
    line.values.push_back(line.first);
  } else if (EvalDIFFDATE(formula, line.second)) {
    line.values.push_back(line.second);
  } else if (formula == "PARAM_CASE") {
    line.values.push_back(Run().caseText);
  } else if (formula == kNull) {
    line.values.push_back("0");
  } else if (EvalAPPLY(formula, line.second)) {
    line.values.push_back(line.second);
  }

  // Second chain, tried also after a direct form.
  for (auto evaluate : kSecondChain) {
    if ((this->*evaluate)(formula, line.second)) {
      line.values.push_back(line.second);
      return;
    }
  }
  if (GetPathValue(formula, line.second)) line.values.push_back(line.second);
}

bool CDiduDesc::EvaluateLine(const char* descPath, const char* definition, const std::string& section, int n) {
  ClearVariables();
  if (!descPath || !definition) return false;
  std::string text;
  for (const char* p = definition; *p; ++p)
    if (*p != '"') text += *p;
  size_t bar = text.find('|');
  if (bar == std::string::npos) {
    WriteText(text);
    return true;
  }
  LineState line{descPath, section, n, text.substr(0, bar), {}, {}, {}};
  std::string formulas = text.substr(bar + 1);
  while (!formulas.empty()) {
    size_t next = formulas.find('|');
    std::string formula;
    if (next != std::string::npos && next > 0) {
      formula = Trimmed(std::string_view(formulas).substr(0, next));
      formulas.erase(0, next + 1);
    } else {
      // The last formula, or one after "||": the whole remaining text, untrimmed.
      formula = std::move(formulas);
      formulas.clear();
    }
    Evaluate(line, formula);
  }
  WriteLine(line.format, line.values);
  return true;
}

}  // namespace serf
