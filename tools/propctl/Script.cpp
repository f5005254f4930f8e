/*
 * Turns script text into typed values, moves those values into and out of a record's fields, and
 * prints a report template to PDF. A raw line can be cut at its comment, split into words and
 * parsed into a value. Setting a field then checks that value's kind against the type code of the
 * field's symbol, and printing a field chooses its format by the same code. Whatever cannot be
 * read, found or set is thrown as a Failure holding the message. Nothing is kept between calls
 * here; only the record, the document and the report caches change.
 */
#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DDocument.h"
#include "DIBCache.h"
#include "DRectReport.h"
#include "DDataManager.h"
#include "DSymTable.h"
#include "Dates.h"
#include "ReportCache.h"
#include "ReportOutput.h"
#include "Vector.h"

namespace propctl {

namespace {

// Type codes read and set as whole numbers. 108 is among them although it goes through the long
// calls, so both users of this test have to single it out.
bool IsIntegerType(int code) {
  switch (code) {
    case 10: case 16: case 102: case 103: case 104: case 108: case 111: case 116: case 117: case 118: case 124:
    case 125:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The casts to unsigned char matter: an accented byte can be negative as a plain char, and isspace
// is undefined for such values. Blank input gives an empty string, because b stops at a.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The whole text must be one decimal number: "12x" stops at the x and is refused, as is a value
// too large for long. out is written only on success, so a caller's default survives a failure.
bool Integer(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno || *end) return false;
  out = value;
  return true;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    size_t start = i;
    bool quoted = false;
    // A quote may open in the middle of a word, so 13116="Ann Roy" stays one word: the blank
    // inside the quotes does not end it.
    while (i < text.size() && (quoted || !std::isspace(static_cast<unsigned char>(text[i])))) {
      if (text[i] == '"') quoted = !quoted;
      ++i;
    }
    if (quoted) throw Failure{"a text is not closed"};
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

Value ParseValue(const std::string& raw) {
  const std::string s = Trim(raw);
  Value v;
  // The length test keeps a lone quote character, which is both first and last, from passing as a
  // text.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
    v.kind = Value::Text;
    v.text = s.substr(1, s.size() - 2);
    return v;
  }
  // The date keeps its default, NoDate; only the kind has to be set.
  if (s == "nodate") {
    v.kind = Value::Date;
    return v;
  }
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // month+N or month+N/D: day 1 (or D, at most the month's last) of the month N months after the clock's
  // today, for scripts whose dates follow the clock.
  int months = 0, day = 1;
  const int read = std::sscanf(s.c_str(), "month+%3d/%2d%c", &months, &day, &tail);
  // The conversions in sscanf also accept signs and blanks, so the characters after "month+" (the
  // first 6) must be digits or a slash. A trailing character makes read 3 and leads on to the
  // number parse, which refuses the text.
  if ((read == 1 || read == 2) && months >= 0 && day >= 1 && day <= 31 &&
      s.find_first_not_of("0123456789/", 6) == std::string::npos) {
    const LONG today = GetSystemJulian();
    // Months are counted from year 0 so that the year carries by itself. With today in March 2026,
    // month+11 gives 2026 * 12 + 3 - 1 + 11 = 24325, which is month 24325 % 12 + 1 = 2 of year
    // 2027. Asking there for day 31 steps down through 30 and 29 to 28.
    const int index = GetYearFromJulian(today) * 12 + GetMonthNumFromJulian(today) - 1 + months;
    LONG date = DateToJulian(day, index % 12 + 1, index / 12);
    while (date <= 0 && day > 28) date = DateToJulian(--day, index % 12 + 1, index / 12);
    v.kind = Value::Date;
    v.date = date;
    return v;
  }
  // The tail character must stay unread, hence exactly 3 conversions. A text of the right shape
  // but with an impossible day, such as 2026-02-30, fails here and does not fall through to the
  // number parse.
  if (s.size() == 10 && std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3 && s[4] == '-') {
    const LONG julian = DateToJulian(d, m, y);
    if (julian <= 0) throw Failure{"no such date " + s};
    v.kind = Value::Date;
    v.date = julian;
    return v;
  }
  char* end = nullptr;
  errno = 0;
  v.number = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan", which isfinite refuses; errno catches numbers out of a
  // double's range.
  if (s.empty() || errno || *end || !std::isfinite(v.number)) throw Failure{"not a value: " + s};
  return v;
}

// 17 significant digits are enough to read the same double back, at the price of output such as
// 0.10000000000000001 for 0.1.
std::string FormatDouble(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

std::string FormatDate(LONG julian) {
  if (julian == TJulian::NoDate || julian == 0) return "nodate";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", GetYearFromJulian(julian), GetMonthNumFromJulian(julian),
                GetDayFromJulian(julian));
  return text;
}

// DeepLookup supplies the symbol whose code picks the peek call; the holder it reports is not
// needed. A vector prints as its count and then its values, "[2] 1.5 3", a block only as its size,
// and a code without a case of its own as a string.
std::string Show(const DDataManager* manager, int id) {
  DDataManager* holder = nullptr;
  DSym* sym = manager->DeepLookup(id, holder);
  if (!sym) throw Failure{"no symbol " + std::to_string(id)};
  const int code = sym->GetCode();
  if (code == 17) return FormatDate(static_cast<LONG>(manager->PeekJulian(id)));
  if (code == 15 || code == 121) return manager->PeekString(id);
  // Must come before the integer test, which also accepts 108 and would read the field as an int.
  if (code == 108) return std::to_string(manager->PeekLong(id));
  if (IsIntegerType(code)) return std::to_string(manager->PeekInt(id));
  if (code == 18 || code == 19 || code == 20) return FormatDouble(manager->PeekDouble(id));
  if (code == 1) {
    HVector v = manager->PeekVector(id);
    const int n = v ? VecLLGetPhyCountUsed(v) : 0;
    std::string out = "[" + std::to_string(n) + "]";
    for (int i = 0; i < n; ++i) out += " " + FormatDouble(VecLLGetValI(v, i));
    return out;
  }
  if (code == 100) {
    DBlobClipBuffer block(1, 1);
    manager->Request(id, block);
    return "block of " + std::to_string(block.GetBytesUsed()) + " bytes";
  }
  return manager->PeekString(id);
}

// Stricter than Show: a code without a branch here, a vector or a block for instance, is refused,
// not handled as a string. The kind is checked before the manager is called, and a refusal by the
// manager itself becomes a Failure too.
void Poke(DDataManager* manager, int id, const Value& v) {
  DDataManager* holder = nullptr;
  DSym* sym = manager->DeepLookup(id, holder);
  if (!sym) throw Failure{"no symbol " + std::to_string(id)};
  const int code = sym->GetCode();
  bool ok = false;
  if (code == 17) {
    if (v.kind != Value::Date) throw Failure{"symbol " + std::to_string(id) + " takes a date"};
    ok = manager->PokeJulian(id, TJulian(v.date));
  } else if (code == 15 || code == 121) {
    if (v.kind != Value::Text) throw Failure{"symbol " + std::to_string(id) + " takes a text"};
    std::string text = v.text;
    ok = manager->PokeString(id, text);
  } else if (code == 18 || code == 19 || code == 20) {
    if (v.kind != Value::Number) throw Failure{"symbol " + std::to_string(id) + " takes a number"};
    ok = manager->PokeDouble(id, v.number);
  } else if (IsIntegerType(code)) {
    // The range is checked before the casts below, since converting a double that does not fit the
    // integer type is undefined. 2.5 fails the floor comparison.
    if (v.kind != Value::Number || v.number != std::floor(v.number) || std::fabs(v.number) > 2147483647.0)
      throw Failure{"symbol " + std::to_string(id) + " takes a whole number"};
    ok = code == 108 ? manager->PokeLong(id, static_cast<long>(v.number))
                     : manager->PokeInt(id, static_cast<int>(v.number));
  } else {
    throw Failure{"symbol " + std::to_string(id) + " cannot be set from a script"};
  }
  if (!ok) throw Failure{"symbol " + std::to_string(id) + " does not take that value"};
}

int Symbol(const std::string& text) {
  long id = 0;
  if (!Integer(text, id) || id <= 0 || id > 65535) throw Failure{"not a symbol: " + text};
  return static_cast<int>(id);
}

// Quotes toggle as they do in Words, so "A#1" keeps its # while a # after the closing quote ends
// the line.
std::string StripComment(const std::string& line) {
  std::string text;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == '#' && !quoted) break;
    text += c;
  }
  return text;
}

// Appends to lines and restarts the count at 1 on each call; blank lines are kept, so the numbers
// match the file. A carriage return left by a CRLF file is dropped.
void ReadScript(std::istream& in, const std::string& name, std::vector<Line>& lines) {
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({name, ++number, text});
  }
}

// Never returns an empty list: an empty key gives one empty part, and "a..b" has an empty middle
// part.
std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = key.find('.', start);
    parts.push_back(key.substr(start, dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// The first = splits the word, so a value may contain others, but blanks around it would break the
// word apart. Fields are set one by one: when a word fails, those before it stay set.
void PokeRow(DDataManager* row, const std::string& text) {
  for (const std::string& word : Words(text)) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos) throw Failure{"not FIELD=VALUE: " + word};
    Poke(row, Symbol(word.substr(0, eq)), ParseValue(word.substr(eq + 1)));
  }
}

namespace {
// i indexes the words, where 0 is "call" and 1 the operation, so word 2 is reported as argument 1.
std::string ArgumentName(const std::vector<std::string>& w, size_t i) {
  return (w.size() > 1 ? w[1] : std::string("call")) + ": argument " + std::to_string(i - 1);
}
}  // namespace

long IntArgument(const std::vector<std::string>& w, size_t i) {
  long v = 0;
  if (i >= w.size() || !Integer(w[i], v)) throw Failure{ArgumentName(w, i) + " is a number"};
  return v;
}

// Text that ParseValue cannot read fails with its message; the argument is named only when it is
// missing or of another kind.
double NumberArgument(const std::vector<std::string>& w, size_t i) {
  if (i >= w.size()) throw Failure{ArgumentName(w, i) + " is missing"};
  const Value v = ParseValue(w[i]);
  if (v.kind != Value::Number) throw Failure{ArgumentName(w, i) + " is a number"};
  return v.number;
}

LONG DateArgument(const std::vector<std::string>& w, size_t i) {
  if (i >= w.size()) throw Failure{ArgumentName(w, i) + " is missing"};
  const Value v = ParseValue(w[i]);
  if (v.kind != Value::Date) throw Failure{ArgumentName(w, i) + " is a date"};
  return v.date;
}

void WriteTemplatePdf(DDocument& document, bool french, const std::vector<std::string>& words,
                      const std::string& title) {
  long report = 0;
  if (words.size() != 3 || !Integer(words[1], report) || report <= 0) throw Failure{"pdf REPORT FILE"};
  const std::string run = CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH);
  // The caches are shared by the process, so they are set up only when no instance exists yet; a
  // second pdf line uses the same ones.
  if (!CReportCache::GetInstance()) CReportCache::Init(run);
  if (!CDIBCache::GetInstance()) CDIBCache::Init(run);
  CReportCache* cache = CReportCache::GetInstance();
  const std::string name = "REP" + std::to_string(report);
  std::string source = name + ".RPT";
  // The French template is optional: without it the .RPT name stands, and only a missing final
  // choice is an error.
  if (french && cache && cache->GetReport(name + ".FRC")) source = name + ".FRC";
  if (!cache || !cache->GetReport(source)) throw Failure{"no report " + source + " in " + run + "reports.dat"};
  document.SetProfile(source.c_str());
  DRectReport built(&document);
  if (!built.Compile(source.c_str())) throw Failure{"the report " + source + " does not compile"};
  const ReportOutputResult written = WriteReportPdf(built, words[2], title);
  if (!written.written)
    throw Failure{"cannot write " + words[2] + (written.error.empty() ? "" : ": " + written.error)};
  // Separate from the test above: a file may have been written although the report stopped while
  // running, and that still fails the line.
  if (!written.ran) throw Failure{"the report " + source + " stopped: " + written.error};
  std::printf("pdf=%d\n", written.pages);
}

void PrintEngineErrors(HDIDU store) {
  if (!store) return;
  // Rewinds the list, so a repeated call prints it all again. A code of 0 ends it; the entry's
  // date is fetched but not printed.
  DIDU_ErrorListReset(store);
  LONG date = 0;
  double a = 0, b = 0;
  while (const INT code = DIDU_ErrorListGetNext(store, &date, &a, &b))
    std::printf("engine-error=%d %s %s\n", code, FormatDouble(a).c_str(), FormatDouble(b).c_str());
}

}  // namespace propctl
