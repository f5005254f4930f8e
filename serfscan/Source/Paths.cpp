// Paths (class.instance.keyword(index)), object lookup, the line's variables and the argument list.
#include "DiduDesc.h"

namespace serf {

namespace {

bool IsAny(std::string_view t) { return t.size() == 1 && (t[0] == 'X' || t[0] == 'x'); }

// "A.2.K(13)" gives class "A", instance "2", keyword "K" and index 13; "A.K" gives an empty
// instance and keyword "K". Without "(" the index is 0.
struct PathParts {
  std::string className, instance, keyword;
  int index = 0;
};

// Class, instance and keyword at the first and second ".", the keyword up to "(", the index the digits after it.
bool SplitPath(std::string_view path, PathParts& parts) {
  size_t dot = path.find('.');
  if (dot == std::string_view::npos) return false;
  parts.className.assign(path.substr(0, dot));
  std::string_view rest = path.substr(dot + 1);
  size_t dot2 = rest.find('.');
  if (dot2 != std::string_view::npos) {
    parts.instance.assign(rest.substr(0, dot2));
    rest = rest.substr(dot2 + 1);
  } else {
    parts.instance.clear();
  }
  size_t paren = rest.find('(');
  parts.index = 0;
  if (paren == std::string_view::npos) {
    parts.keyword.assign(rest);
  } else {
    parts.keyword.assign(rest.substr(0, paren));
    // The wider type holds one more digit past the int limit before the clamp, so a long run of
    // digits ends at 0x7fffffff instead of overflowing. Reading stops at the first character that
    // is not a digit.
    long long n = 0;
    for (size_t i = paren + 1; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i)
      if ((n = n * 10 + (rest[i] - '0')) > 0x7fffffff) n = 0x7fffffff;
    parts.index = int(n);
  }
  Trim(parts.className);
  Trim(parts.instance);
  Trim(parts.keyword);
  return true;
}

}  // namespace

// The instance is tried as a variable name first, so a variable named "X" hides the wildcard, and
// its value is compared literally. The keyword is not looked up as a variable; empty or "X"
// accepts every keyword.
bool CDiduObject::Matches(const CDiduDesc& desc, std::string_view className, std::string_view instance,
                          std::string_view keyword) const {
  if (className_ != className) return false;
  if (const auto* var = desc.FindVariable(instance)) {
    if (instance_ != var->second) return false;
  } else if (!IsAny(instance) && instance_ != instance) {
    return false;
  }
  return keyword.empty() || IsAny(keyword) || keyword_ == keyword;
}

// Narrows the search by class and, unless the keyword is a wildcard, by keyword. The instance is
// left to Matches, since it may name a variable whose value changes between lines.
const std::vector<uint32_t>* CDiduDesc::Candidates(std::string_view className, std::string_view keyword) const {
  auto cls = byClass_.find(className);
  if (cls == byClass_.end()) return nullptr;
  if (keyword.empty() || IsAny(keyword)) return &cls->second.all;
  auto kw = cls->second.byKeyword.find(keyword);
  return kw == cls->second.byKeyword.end() ? nullptr : &kw->second;
}

CDiduObject* CDiduDesc::FindObject(std::string_view className, std::string_view instance,
                                   std::string_view keyword) const {
  const std::vector<uint32_t>* candidates = Candidates(className, keyword);
  if (!candidates) return nullptr;
  // The first match in index order wins. The pointer returned is still owned by objects_.
  for (uint32_t i : *candidates) {
    CDiduObject* o = objects_[i].get();
    if (o->Matches(*this, className, instance, keyword)) return o;
  }
  return nullptr;
}

const std::string& CDiduDesc::GetValue(std::string_view className, std::string_view instance,
                                       std::string_view keyword, int index) const {
  CDiduObject* o = FindObject(className, instance, keyword);
  return o ? o->GetValue(index) : kNull;
}

bool CDiduDesc::GetPathValue(std::string_view path, std::string& out) const {
  PathParts p;
  if (!SplitPath(path, p)) return false;
  // "K(0)" reads the same as "K". Only here does a no-value word count as empty and so give false;
  // with a nonzero index such a word is returned as a value. Once the path has split, out is
  // overwritten even when the answer is false.
  if (p.index == 0) {
    out = GetValue(p.className, p.instance, p.keyword, 0);
    if (IsNoValueWord(out)) out.clear();
  } else {
    out = GetValue(p.className, p.instance, p.keyword, p.index);
  }
  return !out.empty() && out != kNull;
}

CDiduObject* CDiduDesc::FindPathObject(std::string_view path) const {
  PathParts p;
  if (!SplitPath(path, p)) return nullptr;
  return FindObject(p.className, p.instance, p.keyword);
}

// The pointer leads into variables_, so it must not be kept across an insertion or a clear.
const std::pair<std::string, std::string>* CDiduDesc::FindVariable(std::string_view name) const {
  if (variables_.empty()) return nullptr;
  std::string n = Trimmed(name);
  for (const auto& v : variables_)
    if (v.first == n) return &v;
  return nullptr;
}

const std::string& CDiduDesc::GetVariable(std::string_view name) const {
  const auto* v = FindVariable(name);
  return v ? v->second : kNull;
}

// An existing variable is changed in place and keeps its position, which matters because the
// dispatcher adds the first three variables in table order.
void CDiduDesc::SetVariable(std::string_view name, std::string_view value) {
  if (auto* v = const_cast<std::pair<std::string, std::string>*>(FindVariable(name))) {
    v->second.assign(value);
    return;
  }
  variables_.emplace_back(std::string(name), std::string(value));
}

// The dispatcher hands the whole formula to GetVariable, so the "&" is part of the name looked up.
bool CDiduDesc::IsVariableReference(std::string_view formula) {
  std::string t = Trimmed(formula);
  return !t.empty() && t[0] == '&';
}

// Fills args_ with the name in slot 0 and the arguments after it, and remembers the last text:
// asking again for the same text returns at once with the slots as they were. A call with another
// text overwrites them, so callers must split again before reading slots.
bool CDiduDesc::SplitArguments(std::string_view text) {
  if (splitKnown_ && text == splitText_) return splitAnswer_;
  splitKnown_ = false;
  splitText_.assign(text);
  argCount_ = 0;
  size_t open = text.find('(');
  if (open == std::string_view::npos || open == 0) {
    splitKnown_ = true;
    splitAnswer_ = false;
    return false;
  }
  args_[0].assign(text.substr(0, open));
  argCount_ = 1;
  // Pairing the first "(" with the last ")" keeps inner parentheses: "F(A.1.K(2),B)" gives "F",
  // "A.1.K(2)" and "B". Without a closing ")" the arguments run to the end of the text.
  size_t close = text.rfind(')');
  std::string_view inner = close == std::string_view::npos || close < open ? text.substr(open + 1)
                                                                          : text.substr(open + 1, close - open - 1);
  std::string rest = Trimmed(inner);
  // Arguments past the last slot are left out.
  size_t comma;
  // A "," at the very front ends the loop, and what remains becomes one argument: "a,,b" gives "a"
  // and ",b".
  while ((comma = rest.find(',')) != std::string::npos && comma > 0) {
    if (argCount_ < kArgumentSlots) args_[size_t(argCount_++)] = Trimmed(std::string_view(rest).substr(0, comma));
    rest.erase(0, comma + 1);
  }
  Trim(rest);
  // An empty rest adds no argument, so "F()" has a count of 1, the name alone.
  if (!rest.empty() && argCount_ < kArgumentSlots) args_[size_t(argCount_++)] = std::move(rest);
  splitKnown_ = true;
  splitAnswer_ = true;
  return true;
}

}  // namespace serf
