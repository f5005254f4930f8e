// The keyword-data dump: objects, vectors and the line kinds of the reader.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "DiduDesc.h"
#include "win32/files.h"

namespace serf {

namespace {

const std::string kEmpty;
const std::string kFieldType = "CDiduObjectField";
const std::string kVectorType = "CDiduObjectVector";

bool Has(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }

// The text split at its first blank: before and the rest; the whole text and an empty rest when there is no
// blank or the blank is first.
void SplitAtBlank(std::string_view text, std::string& first, std::string& rest) {
  size_t blank = text.find(' ');
  if (blank == std::string_view::npos || blank == 0) {
    first.assign(text);
    rest.clear();
  } else {
    first.assign(text.substr(0, blank));
    rest.assign(text.substr(blank + 1));
  }
}

}  // namespace

RunState& Run() {
  static RunState state;
  return state;
}

// ---- objects

CDiduObject::CDiduObject(std::string className, std::string instance, std::string keyword, int ordinal)
    : className_(std::move(className)), instance_(std::move(instance)), keyword_(std::move(keyword)), ordinal_(ordinal) {}

const std::string& CDiduObject::GetValue(int) const { return kNull; }
const std::string& CDiduObject::TypeName() const { return kEmpty; }

CDiduObjectField::CDiduObjectField(std::string className, std::string instance, std::string keyword, std::string value,
                                   int ordinal)
    : CDiduObject(std::move(className), std::move(instance), std::move(keyword), ordinal), value_(std::move(value)) {}

const std::string& CDiduObjectField::GetValue(int) const { return value_; }
const std::string& CDiduObjectField::TypeName() const { return kFieldType; }

const CDiduObjectVector::Element* CDiduObjectVector::At(int index) const {
  return index >= 1 && size_t(index) <= elements_.size() ? &elements_[size_t(index) - 1] : nullptr;
}
const std::string& CDiduObjectVector::GetValue(int index) const {
  const Element* e = At(index);
  return e ? e->value : kNull;
}
const std::string& CDiduObjectVector::GetFromDate(int index) const {
  const Element* e = At(index);
  return e ? e->from : kNull;
}
const std::string& CDiduObjectVector::GetToDate(int index) const {
  const Element* e = At(index);
  return e ? e->to : kNull;
}
const std::string& CDiduObjectVector::GetSecondValue(int index) const {
  const Element* e = At(index);
  return e ? e->second : kNull;
}
int CDiduObjectVector::AddElement(std::string from, std::string to, std::string value, std::string second) {
  elements_.push_back({std::move(from), std::move(to), std::move(value), std::move(second)});
  return int(elements_.size());
}
const std::string& CDiduObjectVector::TypeName() const { return kVectorType; }

bool IsVector(const CDiduObject* object) { return object && object->TypeName() == kVectorType; }
const CDiduObjectVector* AsVector(const CDiduObject* object) {
  return IsVector(object) ? static_cast<const CDiduObjectVector*>(object) : nullptr;
}

// ---- the description object

CDiduDesc::CDiduDesc() : curClass_(kNull), curInstance_(kNull) {}

CDiduDesc::~CDiduDesc() {
  if (report_) std::fclose(report_);
  curClass_.clear();
  curInstance_.clear();
  headers_.clear();
  objects_.clear();
}

void CDiduDesc::Append(std::unique_ptr<CDiduObject> object) {
  uint32_t at = uint32_t(objects_.size());
  auto cls = byClass_.find(object->ClassName());
  if (cls == byClass_.end()) cls = byClass_.emplace(object->ClassName(), ClassIndex{}).first;
  cls->second.all.push_back(at);
  auto& byKeyword = cls->second.byKeyword;
  auto kw = byKeyword.find(object->Keyword());
  if (kw == byKeyword.end()) kw = byKeyword.emplace(object->Keyword(), std::vector<uint32_t>{}).first;
  kw->second.push_back(at);
  objects_.push_back(std::move(object));
}

bool CDiduDesc::ParseLine(std::string_view line) {
  // Block header, anywhere in the line.
  size_t begin = line.find("BEGIN ");
  if (begin != std::string_view::npos) {
    inVector_ = false;
    std::string text = Trimmed(line.substr(begin + 6)), label;
    SplitAtBlank(text, curClass_, label);
    curInstance_ = Trimmed(label);
    int& count = headerCounts_[{curClass_, curInstance_}];
    curOrdinal_ = count++;
    headers_.push_back({curClass_, curInstance_});
    return true;
  }

  // Block end; any "END " ends a vector's element lines.
  size_t end = line.find("END ");
  if (end != std::string_view::npos) {
    inVector_ = false;
    if (Trimmed(line.substr(end + 4)) == curClass_) {
      curClass_.clear();
      curInstance_.clear();
      curOrdinal_ = 0;
      return true;
    }
  }

  size_t eq = line.find('=');
  bool vectorMarks = Has(line, "[") && Has(line, "]") && Has(line, "\\");
  // Field. A text value the writer put in quotes is read without them.
  if (!inVector_ && eq != std::string_view::npos && !vectorMarks) {
    std::string value = Trimmed(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    Append(std::make_unique<CDiduObjectField>(curClass_, curInstance_, Trimmed(line.substr(0, eq)), std::move(value),
                                              curOrdinal_));
    return true;
  }
  // Vector header.
  if (eq != std::string_view::npos && vectorMarks) {
    inVector_ = true;
    Append(std::make_unique<CDiduObjectVector>(curClass_, curInstance_, Trimmed(line.substr(0, eq)), curOrdinal_));
    return true;
  }
  // Vector element: ( from - to ) value second, or ( from ) value second, "\" when more follow.
  if (!inVector_) return false;
  size_t open = line.find('('), close = line.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos) return false;
  auto* vector = objects_.empty() ? nullptr : dynamic_cast<CDiduObjectVector*>(objects_.back().get());
  if (!vector) return false;
  std::string from, to;
  if (open < close) {
    // The dates' "-" is looked for inside the parentheses only, so that a negative value stays whole; " - " is
    // taken first, so that a date form with "-" as its separator keeps its dates.
    std::string_view inside = line.substr(open + 1, close - open - 1);
    size_t dash = inside.find(" - ");
    size_t width = 3;
    if (dash == std::string_view::npos && CurrentDateForm().separator != '-') dash = inside.find('-'), width = 1;
    if (dash == std::string_view::npos) {
      from = Trimmed(inside);
      to = kOpenEnd;
    } else {
      from = Trimmed(inside.substr(0, dash));
      to = Trimmed(inside.substr(dash + width));
    }
  } else {
    to = kOpenEnd;
  }
  // The writer puts blanks after ")" and two before a code: the rest is trimmed before it is split.
  std::string rest = Trimmed(line.substr(close + 1)), value, second;
  SplitAtBlank(rest, value, second);
  size_t cutValue = value.find('\\'), cutSecond = second.find('\\');
  if (cutValue != std::string::npos) value.resize(cutValue);
  if (cutSecond != std::string::npos) second.resize(cutSecond);
  if (cutValue == std::string::npos && cutSecond == std::string::npos) inVector_ = false;
  vector->AddElement(std::move(from), std::move(to), Trim(value), Trim(second));
  return true;
}

// ---- reading

std::unique_ptr<CDiduDesc> ReadDumpText(std::string_view text) {
  auto desc = std::make_unique<CDiduDesc>();
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    size_t stop = lf == std::string_view::npos ? text.size() : lf;
    line.assign(text.substr(pos, stop - pos));
    pos = lf == std::string_view::npos ? text.size() : lf + 1;
    // A carriage return before the line feed ends the line too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', tab + 1)) line[tab] = ' ';
    Trim(line);
    if (!line.empty()) desc->ParseLine(line);
  }
  return desc;
}

std::unique_ptr<CDiduDesc> ReadDump(const char* path) {
  if (!path) return nullptr;
  std::string host = pln::HostPath(path);
  struct stat st;
  if (::stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return nullptr;
  std::ifstream in(host, std::ios::binary);
  if (!in) return nullptr;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadDumpText(text);
}

}  // namespace serf
