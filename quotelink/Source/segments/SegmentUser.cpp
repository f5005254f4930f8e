// The USER segment: building the framed blobs of the proposal and its tables, checking a received segment whole
// and reading it back into the connected document.
#include "SegmentUser.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "Dates.h"
#include "Log.h"
#include "MsgHelpers.h"
#include "RefDigits.h"
#include "Vector.h"
#include "VoskModel.h"
#include "ansym.h"
#include "sharedforms/GTool.h"

namespace {

constexpr const char* kDecimal = "0123456789";
const char* Digits() { return pln::kQuotationDigits.c; }

// The bus ids the data manager answers with the annuity application id and version.
constexpr int kApplicationId = 326;
constexpr int kVersion = 328;

struct Table {
  int kind;
  int blob;  // the symbol its owner keeps it under
  const char* name;
};
constexpr Table kTables[] = {{0, 0, "ANPROP"},
                             {1, ansym::PremiumRows, "ANPREM"},
                             {2, ansym::LivesRows, "ANLIVE"},
                             {3, ansym::IncomeRows, "ANPAYMNT"},
                             {4, ansym::LumpSumRows, "ANLUMPSM"},
                             {6, ansym::ResultRows, "ANRESLTS"}};

const Table* ByKind(int kind) {
  for (const Table& t : kTables)
    if (t.kind == kind) return &t;
  return nullptr;
}
const Table* ByBlob(int blob) {
  for (const Table& t : kTables)
    if (t.kind != 0 && t.blob == blob) return &t;
  return nullptr;
}

bool IsTable(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6; }

std::string BusText(int id) {
  const EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, id, 0, nullptr));
  return reply.getMessageId() == 1 && reply.getData() ? static_cast<const char*>(reply.getData()) : std::string();
}

void Logged(const char* format, const std::string& what, long n) {
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf(format, what.c_str(), n);
}

// A whole number text (an empty one reads 0).
bool Whole(const std::string& text) {
  if (text.empty()) return true;
  errno = 0;
  char* end = nullptr;
  std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}
bool Real(const std::string& text) {
  if (text.empty()) return true;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

// The fields of a record (symbol -> type letter), in a map per table for the check.
std::map<int, char> Fields(RecIterator& iterator, const char* name) {
  std::map<int, char> fields;
  CTLList* list = iterator.GetRecList(name);
  for (CTLList* f = list; f; f = f->next) fields.emplace(f->id, f->type);
  RecIterator::KillList(list);
  return fields;
}

// The vector of a "V" value text: the head (base date; mode), then elements ended by "|". Null for a text without
// a head; false for one that does not read.
bool ReadVector(const std::string& text, HVector* out) {
  if (out) *out = nullptr;
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return true;
  const std::string head = text.substr(0, bar);
  const size_t semi = head.find(';');
  if (semi == std::string::npos || !Whole(head.substr(0, semi)) || !Whole(head.substr(semi + 1))) return false;
  const long base = std::atol(head.substr(0, semi).c_str());
  const int mode = std::atoi(head.substr(semi + 1).c_str());
  HVector v = out ? VecCreate(0, 1, 0) : nullptr;
  if (v) VecLLSetBaseDate(v, base);
  long date = base;
  int index = 0;
  size_t at = bar + 1;
  while (at < text.size()) {
    const size_t end = text.find('|', at);
    if (end == std::string::npos) {
      if (v) VecDestroy(v);
      return false;
    }
    const std::string element = text.substr(at, end - at);
    const size_t sep = element.find(';');
    const std::string number = element.substr(0, sep);
    if (!Real(number)) {
      if (v) VecDestroy(v);
      return false;
    }
    const double x = std::atof(number.c_str());
    // By dates from the base date; a vector without one can only come back by index.
    if (sep != std::string::npos && mode > 0 && base > 0) {
      if (v) VecSetValD(v, date, x, 0);
      date = AdjustJulianByModPeriods(date, 1, mode);
    } else if (v) {
      VecLLSetValI(v, index++, x);
    } else {
      ++index;
    }
    at = end + 1;
  }
  if (out) *out = v;
  return true;
}

}  // namespace

CSegmentUser::CSegmentUser(CANPropMngr* access) : m_pIterator(std::make_unique<RecIterator>("anctl.ctl")) {
  m_pAccess = access;
}

CSegmentUser::~CSegmentUser() {
  delete[] m_pText;
  m_pText = nullptr;
}

// ---- Building

std::string CSegmentUser::encodeNumber(unsigned number) {
  char decimal[16];
  std::snprintf(decimal, sizeof decimal, "%05u", number);
  std::string code = GTool::ConvertValue(decimal, kDecimal, Digits());
  while (code.size() < 3) code.insert(code.begin(), Digits()[0]);
  return code;
}

long CSegmentUser::decodeNumber(const std::string& code) {
  for (char c : code)
    if (c == '\0' || !std::strchr(Digits(), c)) return -1;
  const std::string decimal = GTool::ConvertValue(code, Digits(), kDecimal);
  return decimal.empty() ? -1 : std::atol(decimal.c_str());
}

std::string CSegmentUser::makeBlob(const std::string& data, char type) {
  return encodeNumber(static_cast<unsigned>(data.size())) + type + data;
}

std::string CSegmentUser::getStringValue(int symbol, char type) {
  if (symbol < 1001 || type == 'U') return std::string();
  const FieldRefStruct ref = m_pAccess->getFieldRef(symbol);
  char head[16];
  std::snprintf(head, sizeof head, "%05d=", symbol);
  char value[64] = {};
  std::string text;
  switch (type) {
    case 'B':
      std::snprintf(value, sizeof value, "%1d", peekRefInt(ref));
      break;
    case 'I':
      std::snprintf(value, sizeof value, "%06d", peekRefInt(ref));
      lTrimZero(value);
      break;
    case 'J':
      std::snprintf(value, sizeof value, "%08ld", static_cast<long>(peekRefJulian(ref)));
      lTrimZero(value);
      break;
    case 'L':
      std::snprintf(value, sizeof value, "%08ld", peekRefLong(ref));
      lTrimZero(value);
      break;
    case 'R':
      std::snprintf(value, sizeof value, "%25.15f", peekRefDouble(ref));
      lTrim(value);
      rTrimZero(value);
      break;
    case 'S': {
      std::string s = peekRefString(ref).substr(0, 100);
      while (!s.empty() && s.back() == ' ') s.pop_back();
      return head + s;
    }
    case 'V': {
      HVector v = peekRefVector(ref);
      if (!v) return head;
      const int n = VecLLGetPhyCountUsed(v);
      char one[64];
      if (n == 0) {
        std::snprintf(one, sizeof one, "%10.10ld;-1|", static_cast<long>(TJulian::NoDate));
        text = one;
      } else {
        std::snprintf(one, sizeof one, "%10.10ld;%5.5d|", static_cast<long>(VecGetBaseDate(v)), VecLLGetMode(v));
        text = one;
      }
      for (int i = 0; i < n; ++i) {
        const double x = VecLLGetValI(v, i);
        if (x > 0) {
          std::snprintf(one, sizeof one, "%15.5f;1|", x);
          text += lTrim(one);
        } else {
          text += "0;0|";
        }
      }
      return head + text;
    }
    default:
      break;
  }
  return head + std::string(value);
}

std::string CSegmentUser::buildObject(const char* name, int kind) {
  CTLList* fields = m_pIterator->GetRecList(name);
  std::string content;
  bool on = true;
  if (IsTable(kind))
    on = m_pAccess->firstRecord(kind);
  else
    m_pAccess->setCurrentKind(kind);
  while (on) {
    if (IsTable(kind)) content += makeBlob(name, '>');
    for (CTLList* f = fields; f; f = f->next) {
      if (f->type == 'O') {
        if (const Table* nested = ByBlob(f->id)) content += buildObject(nested->name, nested->kind);
      } else {
        const std::string text = getStringValue(f->id, f->type);
        if (!text.empty()) content += makeBlob(text, f->type);
      }
      m_pAccess->setCurrentKind(kind);
    }
    if (!IsTable(kind)) break;
    content += makeBlob(name, '<');
    on = m_pAccess->nextRecord(kind);
  }
  RecIterator::KillList(fields);
  if (content.empty()) return std::string();
  if (content.size() > kMaxBlob) {
    Logged("the object %s of %ld characters does not fit a blob: left out\n", name, static_cast<long>(content.size()));
    return std::string();
  }
  return makeBlob(name, 'X') + makeBlob(content, static_cast<char>('0' + kind));
}

char* CSegmentUser::buildUserSegment() {
  const std::string body = buildObject("ANPROP", 0);
  char header[32];
  std::snprintf(header, sizeof header, "%2.2s%5.5s%10.10s", BusText(kApplicationId).c_str(),
                BusText(kVersion).c_str(), "");
  const std::string text = std::string(header, kHeader) + body;
  delete[] m_pText;
  m_pText = nullptr;
  if (text.size() > kMaxSegment) {
    Logged("the USER segment %s of %ld characters is longer than a message carries: refused\n", "",
           static_cast<long>(text.size()));
    return nullptr;
  }
  m_pText = new char[text.size() + 1];
  std::memcpy(m_pText, text.c_str(), text.size() + 1);
  return m_pText;
}

// ---- Checking and reading back

bool CSegmentUser::checkUserSegment(const char* text) {
  if (!text) return false;
  if (std::strncmp(text, "ZIRURUVI", 8) == 0) return true;
  const std::string id = BusText(kApplicationId), version = BusText(kVersion);
  return id.size() == 2 && !version.empty() && std::strncmp(text, id.c_str(), 2) == 0 &&
         std::strlen(text) >= 2 + version.size() && std::strncmp(text + 2, version.c_str(), version.size()) == 0;
}

char CSegmentUser::isValidType(char type) {
  return std::strchr("0123456789<>BIJLQRSVX", type) && type != '\0' ? type : 'Z';
}

bool CSegmentUser::isRecordKind(int kind) {
  return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7 || kind == 9;
}

char CSegmentUser::takeBlob(std::string_view& text, std::string& data) {
  data.clear();
  if (text.size() < 4) return 'Z';
  const long length = decodeNumber(std::string(text.substr(0, 3)));
  // A length beyond what is left is refused: nothing past the text is read.
  if (length <= 0 || static_cast<size_t>(length) > text.size() - 4) return 'Z';
  const char type = isValidType(text[3]);
  if (type == 'Z') return 'Z';
  data.assign(text.substr(4, static_cast<size_t>(length)));
  text.remove_prefix(4 + static_cast<size_t>(length));
  return type;
}

bool CSegmentUser::readField(char type, const std::string& data, int kind, const std::map<int, char>* fields) {
  const bool apply = fields == nullptr;
  const size_t eq = data.find('=');
  if (eq == std::string::npos || !std::strchr("BIJLRSV", type)) return false;
  const std::string id = data.substr(0, eq), value = data.substr(eq + 1);
  if (id.empty() || !Whole(id)) return false;
  const int symbol = std::atoi(id.c_str());
  if (!apply) {
    // The field must be one of its record's, of its type, with a value of that type.
    const auto found = fields->find(symbol);
    if (found == fields->end() || found->second != type) return false;
    switch (type) {
      case 'B': case 'I': case 'J': case 'L': return Whole(value);
      case 'R': return Real(value);
      case 'V': return ReadVector(value, nullptr);
      default: return true;
    }
  }
  switch (type) {
    case 'B':
    case 'I':
      m_pAccess->pokeInt(symbol, kind, std::atoi(value.c_str()));
      break;
    case 'J':
      m_pAccess->pokeJulian(symbol, kind, TJulian(std::atol(value.c_str())));
      break;
    case 'L':
      m_pAccess->pokeLong(symbol, kind, std::atol(value.c_str()));
      break;
    case 'R':
      m_pAccess->pokeDouble(symbol, kind, std::atof(value.c_str()));
      break;
    case 'S':
      m_pAccess->pokeString(symbol, kind, value);
      break;
    case 'V': {
      HVector v = nullptr;
      ReadVector(value, &v);
      if (v) {
        m_pAccess->pokeVector(symbol, kind, v);
        VecDestroy(v);
      }
      break;
    }
  }
  return true;
}

bool CSegmentUser::readObject(std::string_view content, int kind, bool apply) {
  if (!isRecordKind(kind) || !ByKind(kind)) return false;
  const Table* table = ByKind(kind);
  // The tables this object may hold: those its record keeps in an "O" field.
  std::map<int, char> fields;
  if (!apply) fields = Fields(*m_pIterator, table->name);
  if (apply && IsTable(kind)) {
    // A table read from the segment replaces what the document held.
    if (DRecSet* set = m_pAccess->getRecordSet(kind)) set->Zap();
  }
  std::string data, name;
  bool inRecord = false;
  for (char type; (type = takeBlob(content, data)) != 'Z';) {
    if (type >= '0' && type <= '9') {
      const int nested = type - '0';
      const Table* inner = ByKind(nested);
      if (!apply) {
        // A nested table stands where its owner keeps one, under its own name, inside a record of a table.
        if (!inner || nested == 0 || name != inner->name) return false;
        const auto owned = fields.find(inner->blob);
        if (owned == fields.end() || owned->second != 'O' || (IsTable(kind) && !inRecord)) return false;
      }
      if (!readObject(data, nested, apply)) return false;
      m_pAccess->setCurrentKind(kind);
    } else if (type == '>' || type == '<') {
      if (!IsTable(kind) || data != table->name || inRecord == (type == '>')) return false;
      inRecord = type == '>';
      if (apply) {
        if (type == '>')
          m_pAccess->addRecord(kind);
        else
          m_pAccess->saveRecord(kind);
      }
    } else if (type == 'X') {
      name = data;
    } else {
      if (IsTable(kind) && !inRecord) return false;
      if (!readField(type, data, kind, apply ? nullptr : &fields)) {
        if (!apply) Logged("USER segment refused: the field %s does not belong to %ld's record\n", data, kind);
        return false;
      }
    }
  }
  // What is left is no blob: the object does not read whole.
  return content.empty() && !inRecord;
}

bool CSegmentUser::readUserSegment(const char* text) {
  if (!text || std::strlen(text) < kHeader) {
    Logged("USER segment refused: %s%ld characters, shorter than its header\n", "", text ? static_cast<long>(std::strlen(text)) : 0);
    return false;
  }
  const std::string_view body(text + kHeader);
  // The whole segment checked before the document is touched.
  for (const bool apply : {false, true}) {
    std::string_view rest = body;
    std::string data, name;
    if (apply) {
      if (DRecSet* premiums = m_pAccess->getRecordSet(CANPropMngr::kPremiums)) premiums->Zap();
    }
    for (char type; (type = takeBlob(rest, data)) != 'Z';) {
      if (type == 'X') {
        name = data;
      } else if (type >= '0' && type <= '9') {
        if (!apply && (type != '0' || name != "ANPROP")) return false;
        if (!readObject(data, type - '0', apply)) {
          if (!apply) Logged("USER segment refused: the object %s does not read (%ld)\n", name, 0);
          return false;
        }
      } else {
        if (!apply) Logged("USER segment refused: a %s blob outside a table (%ld)\n", std::string(1, type), 0);
        return false;
      }
    }
    if (!rest.empty()) {
      Logged("USER segment refused: %s%ld characters that are no blob\n", "", static_cast<long>(rest.size()));
      return false;
    }
  }
  m_pAccess->setCurrentKind(CANPropMngr::kDocument);
  return true;
}
