// The probe engine of the chain tests (ChainProbe.h). PROBE_WITHOUT names a required ordinal left out of the
// export table; PROBE_REQUIRED_ONLY leaves out every optional one.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "ChainProbe.h"
#include "ModChain.h"
#include "plnexport.h"

#ifndef PROBE_WITHOUT
// Zero equals none of the ordinals tested further down, so a build that defines nothing leaves out
// no required export.
#define PROBE_WITHOUT 0
#endif
#ifndef PROBE_REQUIRED_ONLY
#define PROBE_REQUIRED_ONLY 0
#endif

namespace {

// The handle holds only the local code. Whatever a module answers is looked up under that code, so
// two modules with the same code share one script.
struct Module {
  INT code;
};

// Answers and texts are keyed by local code and ordinal, parents and initHelp by local code alone.
// The log and the live count are shared by all modules.
struct Script {
  std::map<std::pair<INT, INT>, double> answers;
  std::map<std::pair<INT, INT>, std::string> texts;
  std::map<INT, std::pair<std::string, INT>> parents;
  std::map<INT, INT> initHelp;
  std::string log;
  INT live = 0;
};

Script& script() {
  static Script s;
  return s;
}

// Text arguments pick this plain function over the pointer template below, so the log shows the
// words and not an address. Null is logged as the word null.
std::string ArgText(LPCSTR text) { return text ? text : "null"; }
// Other pointers are logged as their decimal address, and null as 0.
template <class T> std::string ArgText(T* p) { return std::to_string(reinterpret_cast<uintptr_t>(p)); }
// Takes integral types only. An entry point with a floating-point argument would match no overload
// and fail to compile.
template <class T> std::enable_if_t<std::is_integral_v<T>, std::string> ArgText(T v) { return std::to_string(v); }

// Appends one entry, with a blank before it unless the log is empty. Called(10, 46) and then
// Called(20, 4) on an empty log give "46@10() 4@20()".
template <class... A> void Called(INT code, int ordinal, A... args) {
  std::string& log = script().log;
  if (!log.empty()) log += ' ';
  log += std::to_string(ordinal) + "@" + std::to_string(code) + "(";
  bool first = true;
  ((log += (first ? "" : ",") + ArgText(args), first = false), ...);
  log += ")";
}

// What a module answers when nothing was scripted: the contract's "not answered".
constexpr double NoAnswer(int ordinal) {
  switch (ordinal) {
    case 5: case 18: case 45: return 2;
    case 30: case 38: return -7;
    case 32: case 40: case 57: return -1e32;
    // With a 32-bit LONG the cast gives -2147483648, where the bare unsigned constant would give
    // the positive number.
    case 56: return static_cast<double>(static_cast<LONG>(0x80000000u));
    default: return 0;
  }
}

// Looks the reply up by return type: LPCSTR results come only from texts, with null when nothing
// is scripted, and the others from answers or NoAnswer. A returned text points into the script, so
// it lasts only until that text is set again or the script is reset.
template <class R> R Answer(INT code, int ordinal) {
  const Script& s = script();
  if constexpr (std::is_same_v<R, LPCSTR>) {
    auto it = s.texts.find({code, ordinal});
    return it == s.texts.end() ? nullptr : it->second.c_str();
  } else {
    auto it = s.answers.find({code, ordinal});
    const double v = it == s.answers.end() ? NoAnswer(ordinal) : it->second;
    if constexpr (std::is_pointer_v<R>)
      return reinterpret_cast<R>(static_cast<uintptr_t>(v));
    else
      return static_cast<R>(v);
  }
}

// One optional entry point, typed as the contract types it.
template <int Ordinal, class F> struct Probe;
// Takes the contract's function type apart: the handle comes first, the remaining parameters
// become A and are logged in order. Void entry points log the call and answer nothing.
template <int Ordinal, class R, class... A> struct Probe<Ordinal, R (*)(MODHANDLE, A...)> {
  static R Call(MODHANDLE h, A... args) {
    const INT code = static_cast<Module*>(h)->code;
    Called(code, Ordinal, args...);
    if constexpr (!std::is_void_v<R>) return Answer<R>(code, Ordinal);
  }
};

// Logs before deciding, so a refused load shows up too. The chain pointer stays out of the log
// because its address would differ from run to run.
[[maybe_unused]] MODHANDLE Initialize(ModChain* chain, LPCSTR library, INT code, DWORD flags, INT value5, INT value6) {
  Called(code, 3, library, flags, value5, value6);
  // Searches the script directly, since NoAnswer(3) is 0 and would make an unscripted load look
  // refused.
  auto refuse = script().answers.find({code, 3});
  if (refuse != script().answers.end() && refuse->second == 0) return nullptr;
  auto help = script().initHelp.find(code);
  if (help != script().initHelp.end()) {
    // Calls that the question causes in probe modules are logged before its own entry, which is
    // added once the answer is back.
    const INT answer = Mod_HelpInteger(chain, help->second);
    script().log += " init@" + std::to_string(code) + "=" + std::to_string(answer);
  }
  // Counted only here, so a refused load leaves the count alone.
  ++script().live;
  return new Module{code};
}

// The code is read for the log and the answer before the module is deleted. The handle is released
// whatever the scripted answer is.
[[maybe_unused]] INT Deinitialize(MODHANDLE h) {
  Module* m = static_cast<Module*>(h);
  Called(m->code, 4);
  const INT answer = Answer<INT>(m->code, 4);
  --script().live;
  delete m;
  return answer;
}

// The name returned belongs to the script, so it is valid only while that parent entry stays
// unchanged.
[[maybe_unused]] LPCSTR ParentName(MODHANDLE h) {
  const INT code = static_cast<Module*>(h)->code;
  Called(code, 46);
  auto it = script().parents.find(code);
  return it == script().parents.end() ? nullptr : it->second.first.c_str();
}

[[maybe_unused]] INT ParentLocalCode(MODHANDLE h) {
  const INT code = static_cast<Module*>(h)->code;
  Called(code, 47);
  auto it = script().parents.find(code);
  return it == script().parents.end() ? MOD_NO_PARENT_CODE : it->second.second;
}

}  // namespace

extern "C" {
// Clears the live count as well, so call it while no module is loaded; releasing one afterwards
// would take the count below zero.
PLN_EXPORT void ProbeReset() { script() = Script{}; }
PLN_EXPORT void ProbeSetParent(INT code, LPCSTR parent, INT parentCode) {
  if (parent)
    script().parents[code] = {parent, parentCode};
  else
    script().parents.erase(code);
}
PLN_EXPORT void ProbeSetAnswer(INT code, INT ordinal, double answer) { script().answers[{code, ordinal}] = answer; }
// A null text is stored as an empty one, so the module then answers "" and not null. Only
// ProbeReset brings back the unscripted null.
PLN_EXPORT void ProbeSetText(INT code, INT ordinal, LPCSTR text) { script().texts[{code, ordinal}] = text ? text : ""; }
PLN_EXPORT void ProbeSetInitHelp(INT code, INT keyword) { script().initHelp[code] = keyword; }
// The pointer goes stale when the log grows or is reset, so copy the text before making further
// calls.
PLN_EXPORT LPCSTR ProbeLog() { return script().log.c_str(); }
PLN_EXPORT INT ProbeLive() { return script().live; }
}

#if PROBE_WITHOUT != 3
PLN_ORDINAL_AS(3, "CALCENG_INITIALIZE", Initialize);
#endif
#if PROBE_WITHOUT != 4
PLN_ORDINAL_AS(4, "CALCENG_DEINITIALIZE", Deinitialize);
#endif
#if PROBE_WITHOUT != 46
PLN_ORDINAL_AS(46, "CALCENG_PARENTNAME", ParentName);
#endif
#if PROBE_WITHOUT != 47
PLN_ORDINAL_AS(47, "CALCENG_PARENTLOCALCODE", ParentLocalCode);
#endif

#if !PROBE_REQUIRED_ONLY
// The alias keeps the comma of the template arguments out of the PLN_ORDINAL_AS call, where the
// preprocessor would split on it. The signature comes from ModEntryOf, so a change in the contract
// reaches the probe without an edit here.
#define PROBE_ENTRY(ord)                                               \
  using ProbeEntry##ord = Probe<ord, ModEntryOf<ord>::type>; \
  PLN_ORDINAL_AS(ord, "ProbeEntry" #ord, ProbeEntry##ord::Call)
PROBE_ENTRY(5);
PROBE_ENTRY(6);
PROBE_ENTRY(7);
PROBE_ENTRY(8);
PROBE_ENTRY(9);
PROBE_ENTRY(10);
PROBE_ENTRY(11);
PROBE_ENTRY(18);
PROBE_ENTRY(19);
PROBE_ENTRY(20);
PROBE_ENTRY(21);
PROBE_ENTRY(22);
PROBE_ENTRY(23);
PROBE_ENTRY(24);
PROBE_ENTRY(25);
PROBE_ENTRY(26);
PROBE_ENTRY(27);
PROBE_ENTRY(28);
PROBE_ENTRY(29);
PROBE_ENTRY(30);
PROBE_ENTRY(31);
PROBE_ENTRY(32);
PROBE_ENTRY(33);
PROBE_ENTRY(34);
PROBE_ENTRY(35);
PROBE_ENTRY(36);
PROBE_ENTRY(37);
PROBE_ENTRY(38);
PROBE_ENTRY(39);
PROBE_ENTRY(40);
PROBE_ENTRY(41);
PROBE_ENTRY(42);
PROBE_ENTRY(43);
PROBE_ENTRY(44);
PROBE_ENTRY(45);
// 46 and 47 are absent from this list because they are exported above with functions of their own.
PROBE_ENTRY(48);
PROBE_ENTRY(49);
PROBE_ENTRY(50);
PROBE_ENTRY(51);
PROBE_ENTRY(52);
PROBE_ENTRY(53);
PROBE_ENTRY(54);
PROBE_ENTRY(55);
PROBE_ENTRY(56);
PROBE_ENTRY(57);
PROBE_ENTRY(58);
PROBE_ENTRY(59);
PROBE_ENTRY(60);
PROBE_ENTRY(61);
PROBE_ENTRY(62);
PROBE_ENTRY(63);
PROBE_ENTRY(64);
PROBE_ENTRY(65);
PROBE_ENTRY(66);
PROBE_ENTRY(67);
PROBE_ENTRY(68);
PROBE_ENTRY(69);
PROBE_ENTRY(70);
PROBE_ENTRY(71);
PROBE_ENTRY(72);
PROBE_ENTRY(73);
PROBE_ENTRY(74);
PROBE_ENTRY(75);
#endif
