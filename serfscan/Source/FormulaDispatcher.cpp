// The formula dispatcher: one report line's definition, format "|" formula "|" formula …, evaluated formula by
// formula through the evaluators in their fixed order, then written.
#include <cstring>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "DiduDesc.h"
#include "FormulaHelpers.h"
#include "RiderKinds.h"

namespace serf {

struct CDiduDesc::LineState {
  const char* descPath;
  const std::string& section;
  int n;
  std::string format;
  std::vector<std::string> values;
  std::string first, second;  // the evaluators' two output texts, kept from one formula to the next
  std::array<int, kFinderSlots> slots{};  // the finders' working integers
};

namespace {

using Evaluator = bool (CDiduDesc::*)(std::string, std::string&);
using DescEvaluator = bool (CDiduDesc::*)(const char*, std::string, std::string&);
using Finder = bool (CDiduDesc::*)(std::string, int&, int&);

// The run-wide counter a finder advances on every recognition.
enum class Counter {
  None,
  Letters,        // "a", "b", "c", …
  TwoLetters,     // "a", "b", "a", …
  Numbers,        // 1, 2, 3, …
  NumbersFromTwo  // 2, 3, 4, …
};

// The value a finder's fallback adds.
enum class Added { None, LineNumber, Letter, Number, Fixed };

// A finder's fallback when it recognised its keyword and found nothing: the key of the line's section whose
// value replaces the line's format, and the value then added.
struct Fallback {
  const char* key = nullptr;   // none: "DEFAULT" and the keyword after "Find"
  const char* keyB = nullptr;  // with a second key: the key when the counter's letter is "b"
  Counter counter = Counter::None;
  Added added = Added::None;
  const char* fixed = nullptr;
};

enum class Kind {
  AddFirst,      // add the first output text
  AddFirstDesc,  // the same, the evaluator also given the description path
  FindInt,       // add the first three variables that exist
  Multiplier,    // add the three output texts
  PersonValue,   // add the first output text and go on with the chain
  Finder,
  Rider,
};

// What an evaluator does with a formula whose argument list is not named by its keyword: it gives false at once,
// after setting its output text as the gate says. The dispatcher answers that itself, without the call.
struct Gate {
  enum Output { Kept, Cleared, Set };
  const char* keyword = nullptr;  // none: the evaluator is always called
  Output output = Kept;
  const char* text = "";  // Set: the text
};

struct FirstChainEntry {
  Kind kind;
  Gate gate;
  Evaluator eval = nullptr;
  DescEvaluator descEval = nullptr;
  Finder finder = nullptr;
  const RiderKind* rider = nullptr;
  int slot = 0;
  Fallback fallback{};
};

constexpr Gate Keyword(const char* keyword) { return {keyword}; }
constexpr Gate Clearing(const char* keyword) { return {keyword, Gate::Cleared}; }
constexpr Gate Setting(const char* keyword, const char* text) { return {keyword, Gate::Set, text}; }

constexpr FirstChainEntry Add(Evaluator e, Gate g) { return {Kind::AddFirst, g, e}; }
constexpr FirstChainEntry AddDesc(DescEvaluator e, Gate g) { return {Kind::AddFirstDesc, g, nullptr, e}; }
constexpr FirstChainEntry Find(Finder f, Gate g, int slot, Fallback fb) {
  return {Kind::Finder, g, nullptr, nullptr, f, nullptr, slot, fb};
}
constexpr FirstChainEntry Ride(const RiderKind& r, int slot, Fallback fb) {
  return {Kind::Rider, Keyword(r.keyword), nullptr, nullptr, nullptr, &r, slot, fb};
}

// Finder slots.
enum Slot {
  kClient, kT20, kT10, kT65, kCI, kCICh = kCI + 15, kCIMult, kCP, kCEP, kWP, kADB, kGIB, kSIB, kMulti, kPayor, kChild
};
static_assert(kChild + 1 == kFinderSlots);

constexpr Fallback kCIFallback{nullptr, nullptr, Counter::TwoLetters, Added::Letter, nullptr};

// The first chain, in its order.
const FirstChainEntry kFirstChain[] = {
    Add(&CDiduDesc::EvalSetDecimal, Clearing("SetDecimal")),                                                                      //  1
    Add(&CDiduDesc::EvalSetDecimalEx, Clearing("SetDecimalEx")),                                                                    //  2
    Add(&CDiduDesc::EvalROPSurrender, Setting("ROPSurrender", "")),                                                                    //  3
    Add(&CDiduDesc::EvalRIDERJOINTTYPE, Setting("RIDERJOINTTYPE", "")),                                                                  //  4
    Add(&CDiduDesc::EvalROPONCITYPE, Setting("ROPONCITYPE", "0")),                                                                     //  5
    Add(&CDiduDesc::EvalULSmokingStatusAt18, Setting("ULSmokingStatusAt18", "")),                                                             //  6
    Add(&CDiduDesc::EvalSmokingStatus, Setting("SmokingStatus", "")),                                                                   //  7
    Add(&CDiduDesc::EvalEVAL, Clearing("EVAL")),                                                                            //  8
    Add(&CDiduDesc::EvalIF, Clearing("IF")),                                                                              //  9
    Add(&CDiduDesc::EvalIFRetNoDec, Clearing("IFRetNoDec")),                                                                      // 10
    Find(&CDiduDesc::FindClientPerson, Keyword("FindClient"), kClient, {"DEFAULTCLI", nullptr, Counter::None, Added::LineNumber}),  // 11
    Add(&CDiduDesc::EvalFINDTYPELIFE, Keyword("FINDTYPELIFE")),                                                                    // 12
    Add(&CDiduDesc::EvalFINDCITYPELIFE, Keyword("FINDCITYPELIFE")),                                                                  // 13
    Add(&CDiduDesc::EvalFINDTEMP1, Keyword("FINDTEMP1")),                                                                       // 14
    Add(&CDiduDesc::EvalFINDEXTRADUR, Keyword("FINDEXTRADUR")),                                                                    // 15
    Add(&CDiduDesc::EvalFINDSERIES, Clearing("FINDSERIES")),                                                                      // 16
    AddDesc(&CDiduDesc::EvalFINDRISK, Clearing("FINDRISK")),                                                                    // 17
    AddDesc(&CDiduDesc::EvalFINDCLASS, Clearing("FINDCLASS")),                                                                   // 18
    Add(&CDiduDesc::EvalFINDOPTION, Clearing("FINDOPTION")),                                                                      // 19
    Add(&CDiduDesc::EvalFINDBASEPLAN, Clearing("FINDBASEPLAN")),                                                                    // 20
    Add(&CDiduDesc::EvalFINDCAFOPT, Clearing("FINDCAFOPT")),                                                                      // 21
    Add(&CDiduDesc::EvalFINDSOLVECAF, Clearing("FINDSOLVECAF")),                                                                    // 22
    Add(&CDiduDesc::EvalFINDCAFDA, Clearing("FINDCAFDA")),                                                                       // 23
    Add(&CDiduDesc::EvalFINDCAFDP, Clearing("FINDCAFDP")),                                                                       // 24
    Add(&CDiduDesc::EvalFINDYEARCAFW, Clearing("FINDYEARCAFW")),                                                                    // 25
    Add(&CDiduDesc::EvalFINDCAFWDUR, Clearing("FINDCAFWDUR")),                                                                     // 26
    {Kind::FindInt, Clearing("FINDINT")},                                                                                      // 27
    Ride(kFindT20, kT20, {"DEFAULTT20", nullptr, Counter::TwoLetters, Added::Letter}),                    // 28
    Ride(kFindT10, kT10, {"DEFAULTT10", nullptr, Counter::TwoLetters, Added::Letter}),                    // 29
    Ride(kFindT65, kT65, {"DEFAULTT65", nullptr, Counter::Letters, Added::Letter}),                       // 30
    Ride(kFindCI[0], kCI + 0, kCIFallback),   Ride(kFindCI[1], kCI + 1, kCIFallback),                     // 31-45
    Ride(kFindCI[2], kCI + 2, kCIFallback),   Ride(kFindCI[3], kCI + 3, kCIFallback),
    Ride(kFindCI[4], kCI + 4, kCIFallback),   Ride(kFindCI[5], kCI + 5, kCIFallback),
    Ride(kFindCI[6], kCI + 6, kCIFallback),   Ride(kFindCI[7], kCI + 7, kCIFallback),
    Ride(kFindCI[8], kCI + 8, kCIFallback),   Ride(kFindCI[9], kCI + 9, kCIFallback),
    Ride(kFindCI[10], kCI + 10, kCIFallback), Ride(kFindCI[11], kCI + 11, kCIFallback),
    Ride(kFindCI[12], kCI + 12, kCIFallback), Ride(kFindCI[13], kCI + 13, kCIFallback),
    Ride(kFindCI[14], kCI + 14, kCIFallback),
    Ride(kFindCICh, kCICh, {"DEFAULTCICH1", "DEFAULTCICH2", Counter::TwoLetters, Added::None}),           // 46
    Ride(kFindULCICh, kCICh, {"DEFAULTCICH1", "DEFAULTCICH2", Counter::TwoLetters, Added::None}),
    Ride(kFindCIMult, kCIMult, {"DEFAULTCIMULT", nullptr, Counter::TwoLetters, Added::Letter}),           // 47
    Ride(kFindULCIMult, kCIMult, {"DEFAULTCIMULT", nullptr, Counter::TwoLetters, Added::Letter}),
    Ride(kFindCP, kCP, {"DEFAULTCP", nullptr, Counter::Numbers, Added::Number}),                          // 48
    Ride(kFindCEP, kCEP, {"DEFAULTCEP", nullptr, Counter::Numbers, Added::Number}),                       // 49
    Find(&CDiduDesc::FindWPRider, Keyword("FindWP"), kWP, {"DEFAULTWP", nullptr, Counter::Letters, Added::Letter}),          // 50
    Ride(kFindADB, kADB, {"DEFAULTADB", nullptr, Counter::Letters, Added::Letter}),                       // 51
    Ride(kFindGIB, kGIB, {"DEFAULTGIB", nullptr, Counter::Letters, Added::Letter}),                       // 52
    Ride(kFindSIB65, kSIB, {"DEFAULTSIB", nullptr, Counter::None, Added::Fixed, "65"}),                   // 53
    Ride(kFindSIB70, kSIB, {"DEFAULTSIB", nullptr, Counter::None, Added::Fixed, "70"}),                   // 54
    Ride(kFindSIB65r, kSIB, {"DEFAULTSIBr", nullptr, Counter::None, Added::Fixed, "65"}),                 // 55
    Ride(kFindSIB70r, kSIB, {"DEFAULTSIBr", nullptr, Counter::None, Added::Fixed, "70"}),                 // 56
    {Kind::Multiplier, Keyword("FINDMULTIPLIER")},                                                                                   // 57
    Find(&CDiduDesc::FindMultiCoverage, Keyword("FindMulti"), kMulti, {"DEFAULTMULTI", nullptr, Counter::NumbersFromTwo, Added::Number}),  // 58
    {Kind::PersonValue, Clearing("GetPersonValue")},                                                                                  // 59
    Find(&CDiduDesc::FindPayorPerson, Keyword("FindPayor"), kPayor, {"DEFAULTPAY", nullptr, Counter::None, Added::LineNumber}),  // 60
    Find(&CDiduDesc::FindChildPerson, Keyword("FindChild"), kChild, {"DEFAULTCHI", nullptr, Counter::Numbers, Added::Number}),   // 61
};

// The second chain: the first that gives true adds the second output text; the path value comes last. An
// evaluator is gated by its argument-list name or by the beginning of the formula's text; a gated evaluator
// keeps the output text when it gives false, but for FINDSIDECR, which leaves "0".
struct SecondChainEntry {
  Evaluator eval;
  const char* keyword = nullptr;  // the gate's keyword; none: always called
  bool prefix = false;            // the formula's text begins with the keyword, rather than its name being it
  const char* skipped = nullptr;  // the output text a formula of another beginning leaves; none: kept
};

constexpr SecondChainEntry kSecondChain[] = {
    {&CDiduDesc::EvalFINDDUR, "FINDDUR"},
    {&CDiduDesc::EvalENUM, "ENUM", true},
    {&CDiduDesc::EvalFINDTYPE, "FINDTYPE", true},
    {&CDiduDesc::EvalFINDAGE, "FINDAGE", true},
    {&CDiduDesc::EvalFINDPERM, "FINDPERM"},
    {&CDiduDesc::EvalFINDWDD, "FINDWDD"},
    {&CDiduDesc::EvalFIND1PERM, "FIND1PERM"},
    {&CDiduDesc::EvalFindPersUL, "FindPersUL"},
    {&CDiduDesc::EvalFINDPERS, "FINDPERS"},
    {&CDiduDesc::EvalFINDPERMPERC, "FINDPERMPERC"},
    {&CDiduDesc::EvalFINDJOINTINDIV, "FINDJOINTINDIV"},
    {&CDiduDesc::EvalAnalyseVector, "AnalyseVector"},
    {&CDiduDesc::EvalFINDDBO, "FINDDBO"},
    {&CDiduDesc::EvalFINDINDEX, "FINDINDEX", true},
    {&CDiduDesc::EvalFINDDOREDATING, "FINDDOREDATING", true},
    {&CDiduDesc::EvalFINDWANT08INC, "FINDWANT08INC", true},
    {&CDiduDesc::EvalFINDSIDECR, "FINDSIDECR", true, "0"},
    {&CDiduDesc::EvalFINDSILIMIT, "FINDSILIMIT", true},
    {&CDiduDesc::EvalFINDCOIOPT, "FINDCOIOPT"},
    {&CDiduDesc::EvalFINDJLTDPMT, "FINDJLTDPMT", true},
    {&CDiduDesc::EvalFINDLIFEEXP, "FINDLIFEEXP", true},
    {&CDiduDesc::EvalFINDFVASSIGN, "FINDFVASSIGN", true},
    {&CDiduDesc::EvalFINDSP, "FINDSP"},
};

constexpr size_t kFirstCount = std::size(kFirstChain), kSecondCount = std::size(kSecondChain);

// The gates' keywords numbered once: a formula's name is looked up once per chain, and each gate compares
// numbers.
struct GateNumbers {
  static constexpr int kAlways = -2;  // an ungated evaluator
  static constexpr int kNoName = -1;  // a formula named by no gate's keyword
  std::unordered_map<std::string_view, int> numbers;
  std::array<int, kFirstCount> first{};
  std::array<int, kSecondCount> second{};
  int diffDate = Number("DIFFDATE"), apply = Number("APPLY");  // the direct forms' names

  GateNumbers() {
    for (size_t i = 0; i < kFirstCount; ++i) first[i] = Number(kFirstChain[i].gate.keyword);
    for (size_t i = 0; i < kSecondCount; ++i)
      second[i] = kSecondChain[i].prefix ? kAlways : Number(kSecondChain[i].keyword);
  }
  int Number(const char* keyword) {
    if (!keyword) return kAlways;
    return numbers.emplace(keyword, int(numbers.size())).first->second;
  }
  // The number of the formula's argument-list name, as a gate reads it (the split must succeed).
  int NameOf(CDiduDesc& d, const std::string& formula) const {
    if (!d.SplitArguments(formula) || d.ArgumentCount() == 0) return kNoName;
    auto it = numbers.find(d.Argument(0));
    return it == numbers.end() ? kNoName : it->second;
  }
};

const GateNumbers& Gates() {
  static const GateNumbers gates;
  return gates;
}

// A gated evaluator's answer to a formula of another name: its output text as it would leave it.
void Skip(const Gate& gate, std::string& out) {
  if (gate.output == Gate::Cleared) out.clear();
  else if (gate.output == Gate::Set) out = gate.text;
}

// The counter's letter or number after a recognition: count recognitions so far, this one included.
std::string CounterText(Counter counter, int count) {
  switch (counter) {
    case Counter::Letters: return std::string(1, char('a' + (count - 1)));
    case Counter::TwoLetters: return std::string(1, char('a' + (count - 1) % 2));
    case Counter::Numbers: return IntToText(count);
    case Counter::NumbersFromTwo: return IntToText(count + 1);
    case Counter::None: break;
  }
  return {};
}

}  // namespace

bool CDiduDesc::FirstChain(LineState& line, const std::string& formula, bool& written) {
  const GateNumbers& gates = Gates();
  const int name = gates.NameOf(*this, formula);
  // A skipped evaluator would have split the formula last: the split is made again before the next call and at
  // the end, so that the argument slots read the same.
  bool resplit = false;
  for (size_t i = 0; i < kFirstCount; ++i) {
    const FirstChainEntry& e = kFirstChain[i];
    if (gates.first[i] != GateNumbers::kAlways && gates.first[i] != name) {
      Skip(e.gate, line.first);
      resplit = true;
      continue;
    }
    if (resplit) SplitArguments(formula), resplit = false;
    switch (e.kind) {
      case Kind::AddFirst:
        if (!(this->*e.eval)(formula, line.first)) continue;
        line.values.push_back(line.first);
        return true;
      case Kind::AddFirstDesc:
        if (!(this->*e.descEval)(line.descPath, formula, line.first)) continue;
        line.values.push_back(line.first);
        return true;
      case Kind::FindInt: {
        if (!FindIntVector(formula, line.first)) continue;
        // The variables it stored, in the order of the table: the first three.
        for (size_t i = 0; i < 3 && i < variables_.size(); ++i) line.values.push_back(variables_[i].second);
        return true;
      }
      case Kind::Multiplier: {
        std::string second, third;
        if (!EvalFINDMULTIPLIER(formula, line.first, second, third)) continue;
        line.values.push_back(line.first);
        line.values.push_back(second);
        line.values.push_back(third);
        return true;
      }
      case Kind::PersonValue:
        if (EvalGetPersonValue(formula, line.first)) line.values.push_back(line.first);
        continue;
      case Kind::Finder:
      case Kind::Rider: {
        int& slot = line.slots[size_t(e.slot)];
        int found = 0;
        bool recognised = e.kind == Kind::Rider ? FindRider(*e.rider, formula, slot, found)
                                                : (this->*e.finder)(formula, slot, found);
        if (!recognised) continue;
        const Fallback& fb = e.fallback;
        int& count = Run().finderCounts[size_t(e.slot)];
        if (fb.counter != Counter::None) ++count;
        if (found) return true;
        const std::string mark = CounterText(fb.counter, count);
        std::string key = fb.key ? fb.key : "DEFAULT" + std::string(e.rider->keyword).substr(4);
        if (fb.keyB && mark == "b") key = fb.keyB;
        std::string format = ReadKey(line.descPath, line.section, key);
        if (format.empty()) return true;
        line.format = std::move(format);
        switch (fb.added) {
          case Added::None: break;
          case Added::LineNumber: line.values.push_back(IntToText(line.n)); break;
          case Added::Letter:
          case Added::Number: line.values.push_back(mark); break;
          case Added::Fixed: line.values.push_back(fb.fixed); break;
        }
        WriteLine(line.format, line.values);
        written = true;
        return true;
      }
    }
  }
  if (resplit) SplitArguments(formula);
  return false;
}

bool CDiduDesc::Evaluate(LineState& line, const std::string& formula) {
  bool written = false;
  if (FirstChain(line, formula, written)) return written;

  // Direct forms: the first that applies adds one value. The translation form begins with "[", DIFFDATE and APPLY
  // are named so (each gives false at once otherwise).
  const GateNumbers& gates = Gates();
  int name = gates.NameOf(*this, formula);
  std::string section, key;
  if (!formula.empty() && formula[0] == '[' && ParseTranslationForm(formula, section, key)) {
    line.first = WriteSection(line.descPath, section, key.c_str());
    line.values.push_back(line.first);
  } else if (IsVariableReference(formula)) {
    line.first = GetVariable(formula);
    line.values.push_back(line.first);
  } else if (name == gates.diffDate && EvalDIFFDATE(formula, line.second)) {
    line.values.push_back(line.second);
  } else if (formula == "PARAM_CASE") {
    line.values.push_back(Run().caseText);
  } else if (formula == kNull) {
    line.values.push_back("0");
  } else if (name == gates.apply && EvalAPPLY(formula, line.second)) {
    line.values.push_back(line.second);
  }

  // Second chain, tried also after a direct form (a translation form's section may have split other texts).
  name = gates.NameOf(*this, formula);
  bool resplit = false;
  for (size_t i = 0; i < kSecondCount; ++i) {
    const SecondChainEntry& e = kSecondChain[i];
    if (e.prefix) {
      if (!StartsWith(formula, e.keyword)) {
        if (e.skipped) line.second = e.skipped;
        continue;
      }
    } else if (gates.second[i] != name) {
      resplit = true;
      continue;
    }
    if (resplit) SplitArguments(formula), resplit = false;
    if ((this->*e.eval)(formula, line.second)) {
      line.values.push_back(line.second);
      return false;
    }
  }
  if (resplit) SplitArguments(formula);
  if (GetPathValue(formula, line.second)) line.values.push_back(line.second);
  return false;
}

bool CDiduDesc::EvaluateLine(const char* descPath, const char* definition, const std::string& section, int n) {
  ClearVariables();
  if (!descPath || !definition) return false;
  std::string text;
  for (const char* p = definition;;) {
    const char* quote = std::strchr(p, '"');
    if (!quote) {
      text.append(p);
      break;
    }
    text.append(p, quote);
    p = quote + 1;
  }
  size_t bar = text.find('|');
  if (bar == std::string::npos) {
    WriteText(text);
    return true;
  }
  LineState line{descPath, section, n, text.substr(0, bar), {}, {}, {}, {}};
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
    // A finder's fallback wrote the line: the remaining formulas are not evaluated.
    if (Evaluate(line, formula)) return true;
  }
  WriteLine(line.format, line.values);
  return true;
}

}  // namespace serf
