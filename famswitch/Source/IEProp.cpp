/*
 * Turns a life or universal-life proposal into lines of text, each a value followed by a field
 * number, and builds a new proposal from such text. Writing appends to one text in memory, which
 * Save then sends to the file made by OpenExchangeFile. For reading, OpenForReading and
 * LoadExchangeFile fill that text, and the Read methods walk it from front to back with a shared
 * position. The format carries no nesting marks for records: a count line precedes each group, so
 * Write and Read must visit tables, counts and nested groups in exactly the same order. Failures
 * return false and leave their reason in the shared error string.
 */
#include "famswitch/IEProp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Blocks.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "LFDOCUM.h"
#include "ULDOCUM.h"
#include "TJulian.h"
#include "base/FileNames.h"
#include "lfsym.h"
#include "ulsym.h"

namespace famswitch {

namespace {

// Joined to the family's prefix it forms the first line of the text. It holds a "//" of its own,
// so NextLine would cut that line too early; ReadHeader therefore compares the whole line instead.
constexpr const char* kVersion = " // 33.00";
constexpr const char* kHeaderStart = "START OF PROP HEADER";
constexpr const char* kHeaderEnd = "END OF PROP HEADER";
constexpr const char* kPersonStart = "START OF BLOB PERSON";
constexpr const char* kPersonEnd = "END OF BLOB PERSON";
// Counts characters before escaping. Format cuts a longer text to this length and ParseValue
// refuses one, so both must use the same limit. The escaped form on the line can be up to twice as
// long, 254 characters.
constexpr size_t kTextMost = 127;
// 16,777,216 bytes, tested on the opened file and again while its content is loaded.
constexpr long kFileMost = 16L << 20;
// The most records a count line may give (participants, children, ratings, rows).
constexpr long kRecordsMost = 10000;
// Bounds amounts in either direction when read back; a percentage is held to a hundred times this
// because it is tested before its division by 100.
constexpr double kAmountMost = 1e15;

// A value read back, checked, waiting to be poked.
struct Value {
  // Tells which member counts: number for Int, Long and Date, real for Double and Percent, text
  // for Text.
  Kind kind;
  long number = 0;
  double real = 0;
  std::string text;
};

// Accepts a decimal number only if it fills the whole string. Twenty characters are enough for the
// longest 64-bit value, a minus sign and 19 digits. On failure out keeps its old value.
bool ParseLong(std::string_view s, long& out) {
  if (s.empty() || s.size() > 20) return false;
  std::string copy(s);
  // strtol reports overflow through errno but does not clear it on success, so an older error
  // would otherwise make a good number fail.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(copy.c_str(), &end, 10);
  // The end test refuses trailing characters: "12x" stops at the x. strtol itself would skip a
  // leading space and take a plus sign, neither of which std::to_string produces, so both are
  // refused here.
  if (errno || end != copy.c_str() + copy.size() || copy[0] == ' ' || copy[0] == '+') return false;
  out = v;
  return true;
}

bool ParseReal(std::string_view s, double& out) {
  if (s.empty() || s.size() > 40 || s[0] == ' ') return false;
  std::string copy(s);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  // Overflow comes back from strtod as infinity, and the words "inf" and "nan" parse as well; the
  // finite test refuses them all.
  if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Accepts the "no date" value before looking at the year, since it stands for an empty field. The
// int range is tested before the cast to LONG so that a large number cannot wrap round into a
// believable day.
bool ValidDate(long day) {
  if (day == TJulian::NoDate) return true;
  if (day < INT_MIN || day > INT_MAX) return false;
  const int year = TJulian(static_cast<LONG>(day)).Year();
  return year >= 1800 && year <= 2300;
}

bool ParseValue(Kind kind, const std::string& raw, Value& out) {
  out.kind = kind;
  switch (kind) {
    case Kind::Int:
      // Narrower than ParseLong's own range because Poke casts the number to int.
      return ParseLong(raw, out.number) && out.number >= INT_MIN && out.number <= INT_MAX;
    case Kind::Long:
      return ParseLong(raw, out.number);
    case Kind::Date:
      return ParseLong(raw, out.number) && ValidDate(out.number);
    case Kind::Double:
      return ParseReal(raw, out.real) && std::fabs(out.real) <= kAmountMost;
    case Kind::Percent:
      if (raw.empty() || raw.back() != '%') return false;
      // Example: "12.500000%" loses its sign, parses as 12.5 and is kept as 0.125, the fraction
      // that Format multiplied by 100 when writing.
      if (!ParseReal(std::string_view(raw).substr(0, raw.size() - 1), out.real) ||
          std::fabs(out.real) > kAmountMost * 100)
        return false;
      out.real /= 100.0;
      return true;
    case Kind::Text:
      // Escaping the result again must give the same raw text. Example: a backslash followed by n
      // unescapes to "n", which escapes to plain "n", so the value is refused.
      out.text = IEProp::UnescapeText(raw);
      // A text that does not unescape, or longer than the file keeps, was not written here.
      return out.text.size() <= kTextMost && IEProp::EscapeText(out.text) == raw;
  }
  return false;
}

// The casts to int and LONG rely on the range checks ParseValue has already made, so only values
// that passed it belong here.
void Poke(DDataManager& target, int id, const Value& v) {
  // A field the record does not hold is passed over (it read as nothing when written).
  switch (v.kind) {
    case Kind::Int: target.PokeInt(id, static_cast<int>(v.number)); break;
    case Kind::Long: target.PokeLong(id, v.number); break;
    case Kind::Double:
    case Kind::Percent: target.PokeDouble(id, v.real); break;
    case Kind::Text: target.PokeString(id, v.text.c_str()); break;
    case Kind::Date: target.PokeJulian(id, TJulian(static_cast<LONG>(v.number))); break;
  }
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

DMemRecSet MakeSet(const char* table) { return DMemRecSet(LoadSymTable(table), nullptr); }

}  // namespace

// ---- The file

IEProp::~IEProp() {
  // The handle is closed before the file is unlinked. The made flag is set by OpenExchangeFile and
  // cleared by Remove, so a file already removed is not unlinked a second time.
  Close();
  if (made && !keep) Remove();
}

// Keeps the first reason given and drops later ones, so the innermost failure, which knows the
// field, survives the broader messages of its callers. It returns false so that a caller can fail
// and return in one statement.
bool IEProp::Fail(const std::string& why) {
  if (error.empty()) error = why;
  return false;
}

bool IEProp::OpenExchangeFile(const std::string& folder, const std::string& proposalName) {
  text.clear();
  position = 0;
  error.clear();
  Close();
  if (folder.empty()) return Fail("UNABLE TO OPEN FILE: no export folder");
  std::string dir = folder;
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  // With an error code the call does not throw. A folder that could not be made shows up below,
  // when the file cannot be created in it.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The six X's must stand directly before the suffix, and the suffix length given to mkstemps
  // below must stay equal to the length of ".tmp", which is 4.
  fileName = "nyxel-" + pln::PlainFileName(proposalName, 60) + "-XXXXXX.tmp";
  std::string name = dir + fileName;
  // mkstemps writes the chosen letters over the X's, so it needs a changeable copy ending in a
  // null character.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  // mkstemps makes a file of a new name, exclusively, readable and writable by its owner only.
  handle = ::mkstemps(buffer.data(), 4);
  if (handle < 0) {
    path = dir + fileName;
    return Fail("UNABLE TO OPEN FILE " + path);
  }
  // Only the buffer knows the real name now; path and fileName are taken from it again so that
  // Remove and the caller see the file that exists.
  path = buffer.data();
  fileName = std::filesystem::path(path).filename().string();
  made = true;
  return true;
}

// Opens a file only if it is a regular file of the current effective user, within the size limit
// and not itself a symbolic link. On failure the handle is closed and back at -1.
bool IEProp::OpenForReading(const std::string& file) {
  Close();
  error.clear();
  path = file;
  handle = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  // The tests run on the open handle rather than on the path, so they describe the very file that
  // will be read. The handle is tested first because fstat needs a valid one.
  if (handle < 0 || ::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      st.st_size > kFileMost) {
    Close();
    return Fail("UNABLE TO OPEN FILE " + file);
  }
  return true;
}

bool IEProp::LoadExchangeFile() {
  if (handle < 0) return Fail("UNABLE TO OPEN FILE " + path);
  text.clear();
  position = 0;
  linesRead = 0;
  // A value of -1 makes LinesLeft count again; a count kept from an earlier text would give wrong
  // limits for the record counts.
  linesInText = -1;
  // Reading starts at the front wherever earlier reads or writes left the handle, so loading can
  // be repeated.
  if (::lseek(handle, 0, SEEK_SET) < 0) return Fail("UNABLE TO READ FILE " + path);
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(handle, chunk, sizeof chunk);
    // A read interrupted by a signal has failed for no lasting reason and is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("UNABLE TO READ FILE " + path);
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
    // The size is tested again here because a file can grow after fstat has measured it.
    if (static_cast<long>(text.size()) > kFileMost) return Fail("UNABLE TO READ FILE " + path);
  }
  return true;
}

// Sends the whole text to the open file and closes it, so a second Save without opening again
// fails. If writing or closing fails, the partial file is deleted.
bool IEProp::Save() {
  if (handle < 0) return Fail("UNABLE TO OPEN FILE " + path);
  size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked for; done moves on by what was taken and the loop
    // offers the rest.
    const ssize_t n = ::write(handle, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, since a write that makes no progress would keep the loop going
    // forever.
    if (n <= 0) {
      Close();
      Remove();
      return Fail("UNABLE TO WRITE FILE " + path);
    }
    done += static_cast<size_t>(n);
  }
  // The result matters because some file systems report a failed write only on closing. The handle
  // is set to -1 whatever the result, so that Close does not close the same number again.
  const bool closed = ::close(handle) == 0;
  handle = -1;
  if (!closed) {
    Remove();
    return Fail("UNABLE TO WRITE FILE " + path);
  }
  return true;
}

// May be called repeatedly: with the handle at -1 it does nothing.
void IEProp::Close() {
  if (handle >= 0) ::close(handle);
  handle = -1;
}

// Leaves path as it is, so Save can still name the file in its message after deleting it.
void IEProp::Remove() {
  if (!path.empty()) ::unlink(path.c_str());
  made = false;
}

// ---- Lines

std::string IEProp::EscapeText(std::string_view value) {
  // Keeps a text value on one line and free of "//", because a carriage return ends a line and the
  // first "//" ends the value. The backslash is doubled so that unescaping is unambiguous.
  std::string out;
  out.reserve(value.size() + 8);
  // Looks back in the original value, not in the output, so each slash after another slash is
  // escaped: "a//b" becomes "a/\/b" and "///" becomes "/\/\/".
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\')
      out += "\\\\";
    else if (c == '\r')
      out += "\\r";
    else if (c == '/' && i > 0 && value[i - 1] == '/')
      out += "\\/";
    else
      out += c;
  }
  return out;
}

std::string IEProp::UnescapeText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is; the check in
    // ParseValue then refuses such a text, since escaping it gives two.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char c = value[++i];
    out += c == 'r' ? '\r' : c;
  }
  return out;
}

std::string IEProp::Format(const DDataManager& source, const Field& field) {
  // The largest double prints 309 digits before the point, so sign, point, six decimals and a
  // percent sign still fit.
  char buffer[400];
  switch (field.kind) {
    case Kind::Int: return std::to_string(source.PeekInt(field.id));
    case Kind::Long: return std::to_string(source.PeekLong(field.id));
    case Kind::Double: std::snprintf(buffer, sizeof buffer, "%lf", source.PeekDouble(field.id)); return buffer;
    case Kind::Percent:
      std::snprintf(buffer, sizeof buffer, "%.6lf%%", source.PeekDouble(field.id) * 100.0);
      return buffer;
    case Kind::Date: return std::to_string(static_cast<long>(static_cast<LONG>(source.PeekJulian(field.id))));
    case Kind::Text: {
      std::string value = source.PeekString(field.id);
      // Cut before escaping, so that the limit counts plain characters, as ParseValue does after
      // unescaping, and no escape pair is split.
      if (value.size() > kTextMost) value.resize(kTextMost);
      return EscapeText(value);
    }
  }
  return {};
}

// Value 5 for field 12 gives "5   // 12" and a carriage return. In place of a field number,
// ReadMarker expects 1 and ReadCount expects -1.
void IEProp::PutLine(std::string_view value, long number) {
  text.append(value);
  text.append("   // ");
  text.append(std::to_string(number));
  text.push_back('\r');
}

void IEProp::WriteFields(const Table& table, const DDataManager& source) {
  for (const Field& f : table) PutLine(Format(source, f), f.id);
}

// Takes the next line apart and moves past it even when it is malformed. Characters after the last
// carriage return do not count as a line. In "5   // 12" the mark is at 4, the value is "5" and
// the number starts at 7.
bool IEProp::NextLine(std::string& value, long& number) {
  const size_t end = text.find('\r', position);
  if (end == std::string::npos) return false;
  const std::string_view line = std::string_view(text).substr(position, end - position);
  position = end + 1;
  ++linesRead;
  const size_t mark = line.find("//");
  if (mark == std::string_view::npos || mark + 2 >= line.size() || line[mark + 2] != ' ') return false;
  value = TrimRight(line.substr(0, mark));
  return ParseLong(line.substr(mark + 3), number);
}

// Counts the carriage returns once and remembers the result. With 10 lines in the text and 4 read
// it gives 6.
long IEProp::LinesLeft() {
  if (linesInText < 0) {
    linesInText = 0;
    for (const char c : text) linesInText += c == '\r';
  }
  return linesInText - linesRead;
}

bool IEProp::ReadMarker(const char* marker) {
  std::string value;
  long number = 0;
  if (!NextLine(value, number) || number != 1 || value != marker)
    return Fail(std::string("the exchange file lacks its line \"") + marker + "\"");
  return true;
}

bool IEProp::ReadCount(long& count, long most) {
  std::string value;
  long number = 0;
  // Besides the fixed limit, a count may not exceed the lines still unread, as a record with
  // fields fills at least one. A count of 500 with 40 lines left is refused before any record is
  // appended.
  if (!NextLine(value, number) || number != -1 || !ParseLong(value, count) || count < 0 || count > most ||
      count > LinesLeft())
    return Fail("the exchange file holds a bad record count");
  return true;
}

bool IEProp::ReadFields(const Table& table, DDataManager& target) {
  // All lines are parsed before the first value is poked, so a bad line leaves the target record
  // unchanged.
  std::vector<Value> values(table.size());
  std::string raw;
  for (size_t i = 0; i < table.size(); ++i) {
    long number = 0;
    // Each line must carry the number of the field due at this place in the table, so a missing,
    // extra or swapped line is noticed where it happens.
    if (!NextLine(raw, number) || number != table[i].id)
      return Fail("the exchange file does not hold field " + std::to_string(table[i].id) + " where expected");
    if (!ParseValue(table[i].kind, raw, values[i]))
      return Fail("the exchange file holds a bad value for field " + std::to_string(table[i].id));
  }
  for (size_t i = 0; i < table.size(); ++i) Poke(target, table[i].id, values[i]);
  return true;
}

void IEProp::WriteHeader(const DDataManager& source) {
  PutLine(std::string(Prefix()) + kVersion, 1);
  PutMarker(kHeaderStart);
  WriteFields(ExchangeTable("header"), source);
  PutMarker(kHeaderEnd);
}

bool IEProp::ReadHeader(DDataManager& record) {
  const std::string first = std::string(Prefix()) + kVersion + "   // 1\r";
  if (text.compare(0, first.size(), first) != 0) return Fail("not an exchange file of this product family");
  position = first.size();
  // The first line was matched without NextLine and has to be counted by hand, or LinesLeft would
  // allow one line too many.
  linesRead = 1;
  return ReadMarker(kHeaderStart) && ReadFields(ExchangeTable("header"), record) && ReadMarker(kHeaderEnd);
}

// ---- Life

bool IEPropLF::Write(GDocument* document) {
  // Gives null for a null document as well as for one of another family, so both end in the same
  // failure.
  auto* doc = dynamic_cast<GLFDocument*>(document);
  GLFRec* rec = doc ? doc->GetLF() : nullptr;
  if (!rec) return Fail("not a life proposal");
  WriteHeader(*doc);
  WriteFields(ExchangeTable("lf.proposal"), *doc);
  DRecSet* indivs = rec->GetIndivs();
  const Table& individual = ExchangeTable("lf.individual");
  const Table& child = ExchangeTable("lf.child");
  const Table& substandard = ExchangeTable("lf.substandard");
  const Table& rating = ExchangeTable("lf.permrating");
  DMemRecSet children = MakeSet("LFMULTIPLECHILD");
  DMemRecSet ratings = MakeSet("LFSUBSTD");
  DMemRecSet rows = MakeSet("LFPERMVARIABLERATING");
  // The order from here is: number of participants, then for each one its fields, its counted
  // children and its counted ratings, each rating followed by its own counted rows. No Rewind
  // stands before the loop, so it starts wherever CountRecords leaves the set.
  PutCount(CountRecords(*indivs));
  while (indivs->Skip(1)) {
    WriteFields(individual, *indivs);
    ReadBlock(*indivs, lfsym::Children, children);
    PutCount(CountRecords(children));
    while (children.Skip(1)) WriteFields(child, children);
    ReadBlock(*indivs, lfsym::Ratings, ratings);
    PutCount(CountRecords(ratings));
    while (ratings.Skip(1)) {
      WriteFields(substandard, ratings);
      ReadBlock(ratings, lfsym::PermanentVariableExtraRows, rows);
      PutCount(CountRecords(rows));
      while (rows.Skip(1)) WriteFields(rating, rows);
    }
  }
  return true;
}

namespace {

// count records of the table appended to the set, each flushed.
bool ReadRecords(IEProp& file, const Table& table, DRecSet& set, long count) {
  for (long i = 0; i < count; ++i) {
    if (!set.Append() || !file.ReadFields(table, set)) return false;
    set.Flush();
  }
  return true;
}

}  // namespace

bool IEPropLF::Read(GLFDocument* document) {
  if (!document || !document->CreateProposalRec() || !document->GetLF())
    return Fail("the new proposal record could not be made");
  GLFRec* rec = document->GetLF();
  // The steps follow the order of Write. A failure later on leaves the document partly filled, so
  // the caller must look at the result before using it.
  if (!ReadHeader(*rec) || !ReadFields(ExchangeTable("lf.proposal"), *rec)) return false;
  long people = 0;
  if (!ReadCount(people, kRecordsMost)) return false;
  DRecSet* indivs = rec->GetIndivs();
  // Done before the first Append, so that the participants of the file do not join ones the new
  // record may already have.
  indivs->Zap();
  indivs->Rewind();
  const Table& individual = ExchangeTable("lf.individual");
  const Table& child = ExchangeTable("lf.child");
  const Table& substandard = ExchangeTable("lf.substandard");
  const Table& rating = ExchangeTable("lf.permrating");
  for (long p = 0; p < people; ++p) {
    if (!indivs->Append() || !ReadFields(individual, *indivs)) return Fail("a participant does not read");
    // Made anew for each participant, so that children of one do not pass to the next.
    DMemRecSet children = MakeSet("LFMULTIPLECHILD");
    long n = 0;
    if (!ReadCount(n, kRecordsMost) || !ReadRecords(*this, child, children, n)) return false;
    WriteBlock(*indivs, lfsym::Children, children);
    DMemRecSet ratings = MakeSet("LFSUBSTD");
    if (!ReadCount(n, kRecordsMost)) return false;
    for (long s = 0; s < n; ++s) {
      if (!ratings.Append() || !ReadFields(substandard, ratings)) return Fail("a rating does not read");
      DMemRecSet rows = MakeSet("LFPERMVARIABLERATING");
      long r = 0;
      if (!ReadCount(r, kRecordsMost) || !ReadRecords(*this, rating, rows, r)) return false;
      // Blocks are stored from the inside out: rows into their rating before it is flushed, then
      // ratings into their participant before that one is flushed.
      WriteBlock(ratings, lfsym::PermanentVariableExtraRows, rows);
      ratings.Flush();
    }
    WriteBlock(*indivs, lfsym::Ratings, ratings);
    indivs->Flush();
  }
  return true;
}

// ---- Universal life

namespace {

// Pairs a document field that holds a record set with the table that describes its lines.
struct SideList {
  int symbol;
  const char* table;
};
// Write and Read both walk this list, so its order is part of the file format.
const SideList kSideLists[] = {
    {ulsym::AdditionalDeposits_4479, "ul.shortlist"}, {ulsym::AnnualIncomes, "ul.shortlist"},
    {ulsym::SelectedPremiums, "ul.shortlist"},        {ulsym::SumInsuredAdjustments_4482, "ul.shortlist"},
    {ulsym::FundRows, "ul.fundrows"},                 {ulsym::CustomRateRows, "ul.sidelist"},
};
// This flag has a table of its own because its line follows the substandard fields and decides in
// Write whether rows are written.
const Table kChosen = {{ulsym::VariableExtraChosen, Kind::Int}};

}  // namespace

bool IEPropUL::Write(GDocument* document) {
  auto* doc = dynamic_cast<GULDocument*>(document);
  GULRec* rec = doc ? doc->GetUL() : nullptr;
  if (!rec) return Fail("not a universal-life proposal");
  WriteHeader(*doc);
  PutMarker(kPersonStart);
  WriteFields(ExchangeTable("ul.person"), *doc);
  PutMarker(kPersonEnd);
  WriteFields(ExchangeTable("ul.proposal"), *doc);
  const Table& individual = ExchangeTable("ul.individual");
  const Table& child = ExchangeTable("ul.child");
  const Table& substandard = ExchangeTable("ul.substandard");
  const Table& term = ExchangeTable("ul.termrating");
  const Table& shortList = ExchangeTable("ul.shortlist");
  DMemRecSet children = MakeSet("ULMULTIPLECHILD");
  DMemRecSet ratings = MakeSet("ULSUBSTD");
  DMemRecSet rows = MakeSet("ULTRMRATING");
  DMemRecSet list = MakeSet("ULLIST");
  DRecSet* indivs = rec->GetIndivs();
  PutCount(CountRecords(*indivs));
  while (indivs->Skip(1)) {
    WriteFields(individual, *indivs);
    ReadBlock(*indivs, ulsym::Children, children);
    PutCount(CountRecords(children));
    while (children.Skip(1)) WriteFields(child, children);
    ReadBlock(*indivs, ulsym::Ratings, ratings);
    PutCount(CountRecords(ratings));
    while (ratings.Skip(1)) {
      WriteFields(substandard, ratings);
      WriteFields(kChosen, ratings);
      // With the flag off a count of 0 is written without looking at the block, so rows still
      // stored there do not reach the file. Read expects a count here in either case.
      if (ratings.PeekInt(ulsym::VariableExtraChosen) == 0) {
        PutCount(0);
        continue;
      }
      ReadBlock(ratings, ulsym::VariableExtraByYear, rows);
      PutCount(CountRecords(rows));
      while (rows.Skip(1)) WriteFields(term, rows);
    }
    ReadBlock(*indivs, ulsym::SumInsuredAdjustments_5201, list);
    PutCount(CountRecords(list));
    while (list.Skip(1)) WriteFields(shortList, list);
  }
  DRecSet* coverages = rec->GetCoverages();
  PutCount(CountRecords(*coverages));
  while (coverages->Skip(1)) WriteFields(ExchangeTable("ul.coverage"), *coverages);
  for (const SideList& side : kSideLists) {
    auto* set = dynamic_cast<DRecSet*>(doc->PeekDataManager(side.symbol));
    if (!set) {
      // A field without a record set still gets its count line, since Read asks for one for each
      // entry of the list.
      PutCount(0);
      continue;
    }
    PutCount(CountRecords(*set));
    while (set->Skip(1)) WriteFields(ExchangeTable(side.table), *set);
  }
  return true;
}

bool IEPropUL::Read(GULDocument* document) {
  if (!document || !document->CreateProposalRec() || !document->GetUL())
    return Fail("the new proposal record could not be made");
  GULRec* rec = document->GetUL();
  if (!ReadHeader(*rec) || !ReadMarker(kPersonStart) || !ReadFields(ExchangeTable("ul.person"), *rec) ||
      !ReadMarker(kPersonEnd) || !ReadFields(ExchangeTable("ul.proposal"), *rec))
    return false;
  long people = 0;
  if (!ReadCount(people, kRecordsMost)) return false;
  DRecSet* indivs = rec->GetIndivs();
  indivs->Zap();
  indivs->Rewind();
  const Table& individual = ExchangeTable("ul.individual");
  const Table& child = ExchangeTable("ul.child");
  const Table& substandard = ExchangeTable("ul.substandard");
  const Table& term = ExchangeTable("ul.termrating");
  const Table& shortList = ExchangeTable("ul.shortlist");
  for (long p = 0; p < people; ++p) {
    if (!indivs->Append() || !ReadFields(individual, *indivs)) return Fail("a participant does not read");
    DMemRecSet children = MakeSet("ULMULTIPLECHILD");
    long n = 0;
    if (!ReadCount(n, kRecordsMost) || !ReadRecords(*this, child, children, n)) return false;
    WriteBlock(*indivs, ulsym::Children, children);
    DMemRecSet ratings = MakeSet("ULSUBSTD");
    if (!ReadCount(n, kRecordsMost)) return false;
    for (long s = 0; s < n; ++s) {
      if (!ratings.Append() || !ReadFields(substandard, ratings) || !ReadFields(kChosen, ratings))
        return Fail("a rating does not read");
      long r = 0;
      if (!ReadCount(r, kRecordsMost)) return false;
      // Without rows the block field of the rating is not written at all; the adjustments list
      // below is handled alike.
      if (r > 0) {
        DMemRecSet rows = MakeSet("ULTRMRATING");
        if (!ReadRecords(*this, term, rows, r)) return false;
        WriteBlock(ratings, ulsym::VariableExtraByYear, rows);
      }
      ratings.Flush();
    }
    WriteBlock(*indivs, ulsym::Ratings, ratings);
    if (!ReadCount(n, kRecordsMost)) return false;
    if (n > 0) {
      DMemRecSet list = MakeSet("ULLIST");
      if (!ReadRecords(*this, shortList, list, n)) return false;
      WriteBlock(*indivs, ulsym::SumInsuredAdjustments_5201, list);
    }
    indivs->Flush();
  }
  long n = 0;
  if (!ReadCount(n, kRecordsMost)) return false;
  DRecSet* coverages = rec->GetCoverages();
  coverages->Zap();
  if (!ReadRecords(*this, ExchangeTable("ul.coverage"), *coverages, n)) return false;
  for (const SideList& side : kSideLists) {
    if (!ReadCount(n, kRecordsMost)) return false;
    auto* set = dynamic_cast<DRecSet*>(document->PeekDataManager(side.symbol));
    DMemRecSet scratch = MakeSet("ULLIST");
    // If the document has no such set, the records are read into a scratch set and dropped. Their
    // lines must be consumed all the same, or the next count would be looked for in the wrong
    // place.
    DRecSet& target = set ? *set : scratch;
    target.Zap();
    if (!ReadRecords(*this, ExchangeTable(side.table), target, n)) return false;
  }
  return true;
}

}  // namespace famswitch
