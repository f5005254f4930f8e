/*
 * Builds the XML text of records in memory and holds the helpers for turning texts back into
 * numbers. WriteRecords walks a set, and WriteRecord opens an element named after the record's
 * table and hands each symbol to the caller's field writer, which adds its own lines. Lines
 * collects the text and tracks the nesting; nothing reaches the disk before WriteTo. A failing
 * field ends the walk, and the false is passed up.
 */
#include "XmlRecords.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "DRecSet.h"
#include "Log.h"
#include "NumberChars.h"
#include "Vector.h"
#include "msxml/charset.h"
#include "win32/files.h"

namespace pln::xmlrec {

void Lines::Indent() {
  // The level test also keeps a negative level from turning into a huge size_t.
  if (indent_ && level_ > 0) text_.append(static_cast<size_t>(level_) * 3, ' ');
}

void Lines::Line(std::string_view line) {
  Indent();
  text_ += line;
  text_ += '\n';
}

void Lines::Open(std::string_view name) {
  Line("<" + std::string(name) + ">");
  // Raised after the opening tag is written and lowered before the closing one, so both stand at
  // the same indentation.
  ++level_;
}

void Lines::Close(std::string_view name) {
  --level_;
  Line("</" + std::string(name) + ">");
}

bool Lines::WriteTo(const std::string& file) const { return ReplaceFileContents(HostPath(file.c_str()), text_); }

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, because as negative chars the bytes from 0x80 up would fall into the control
  // character case below.
  for (unsigned char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t':
      case '\n': out += static_cast<char>(c); break;
      default: {
        if (c >= 0x20 && c < 0x7F) {
          out += static_cast<char>(c);
          break;
        }
        // A carriage return is kept as &#xD;, since an XML parser turns a raw one into a line
        // feed. Other control characters become U+FFFD, and bytes from 0x7F up go through code
        // page 1252, so 0x80 gives &#x20AC;.
        const char32_t code = c == '\r' ? U'\r' : c < 0x20 ? U'\xFFFD' : CodePointOf1252(c);
        char ref[16];
        std::snprintf(ref, sizeof ref, "&#x%X;", static_cast<unsigned>(code));
        out += ref;
      }
    }
  }
  return out;
}

// Accepts ASCII names only, and no colon. An empty name fails on its terminator, which is no start
// character.
bool IsXmlName(const char* name) {
  auto start = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!name || !start(static_cast<unsigned char>(*name))) return false;
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!start(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  }
  return true;
}

namespace {
bool OnlyBlanksFrom(const char* p) {
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  return *p == '\0';
}
}  // namespace

bool ReadInt(const std::string& text, int32_t& value) {
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // Refuses "" (nothing converted), "12x" (rest not blank) and 2147483648 (beyond 32 bits); value
  // is then left untouched.
  if (end == text.c_str() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX || !OnlyBlanksFrom(end)) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ReadDouble(const std::string& text, double& value) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !OnlyBlanksFrom(end)) return false;
  value = v;
  return true;
}

std::string VectorElement(const char* name, HVector vector, const char* valueFormat) {
  const int count = vector ? VecLLGetPhyCountUsed(vector) : 0;
  const LONG base = vector ? VecGetBaseDate(vector) : VEC_NO_DATE;
  const int mode = vector ? VecLLGetMode(vector) : 0;
  // The fixed text takes 29 characters and three numbers at most 11 each, 62 in all. The name has
  // no such bound and is added outside the array.
  char head[96];
  std::snprintf(head, sizeof head, " Size=\"%d\" BaseDate=\"%d\" Mode=\"%d\">", count, static_cast<int>(base), mode);
  std::string line = "<" + std::string(name) + head;
  for (int i = 0; i < count; ++i) {
    if (i) line += ',';
    // At most the 511 characters of a 512-byte field.
    const size_t at = line.size();
    // valueFormat must hold one conversion that fits the return type of VecLLGetValI.
    pln::AppendPrintf(line, valueFormat, VecLLGetValI(vector, i));
    if (line.size() - at > 511) line.resize(at + 511);
  }
  return line + "</" + name + ">";
}

namespace {
// The ids are unique, the table names are not: 4479 to 4482 share ULLIST. oneRecord belongs to the
// id, as ANRESLTS has it false under 13152 and true under 13153.
constexpr BlockTable kBlockTables[] = {
    {4145, "ULSUBSTD", false},      {4318, "ULCOVRAG", false},      {4319, "ULINDIV", false},
    {4320, "ULPERSON", true},       {4479, "ULLIST", false},        {4480, "ULLIST", false},
    {4481, "ULLIST", false},        {4482, "ULLIST", false},        {5106, "ULLIST", false},
    {5107, "ULLIST", false},        {5108, "ULMULTICVGS", false},   {5200, "ULLIST", false},
    {5201, "ULLIST", false},        {5203, "ULLIST", false},        {5206, "ULLIST", false},
    {5209, "ULLIST", false},        {5749, "ULFUNDS", false},       {5899, "ULTRMRATING", false},
    {6161, "ULMULTIPLECHILD", false}, {6212, "ULCUSTOMRATE", false}, {6546, "ULRETIREMENT", false},
    {6836, "ULLISTILP", false},     {13006, "ANVARIABLERATES", false}, {13152, "ANRESLTS", false},
    {13153, "ANRESLTS", true},      {13157, "ANLIVE", false},       {13158, "ANPREM", false},
    {13159, "ANLUMPSM", false},     {13160, "ANPAYMNT", false},     {13259, "ANPERSON", true},
    {16309, "LFSUBSTD", false},     {17095, "LFCOVRAG", false},     {17096, "LFINDIV", false},
    {17097, "LFPERSON", true},      {19429, "RFINCOME_DETAILS", false}, {19451, "RFPREMIUM", false},
    {19452, "RFFUND", false},       {20051, "RFPERSON", true},      {29036, "SHID", true},
    {49747, "LFPERMVARIABLERATING", false}, {50615, "LFMULTIPLECHILD", false},
};
}  // namespace

// The entry returned lies in a constant table, so it stays valid and is not the caller's to free.
const BlockTable* FindBlockTable(int id) {
  for (const BlockTable& t : kBlockTables)
    if (t.id == id) return &t;
  return nullptr;
}

void Log(const char* source, LONG line, const std::string& text) {
  CLog::PrintHeader(source, line);
  // Passed as an argument, so a percent sign in the text is not taken for a format.
  CLog::Printf("%s", text.c_str());
}

bool WriteRecord(Lines& out, DRec* record, const FieldWriter& field) {
  const DSymTable* table = record ? record->GetSymTable() : nullptr;
  const char* name = table ? table->GetSymTableName() : nullptr;
  // A null record or a missing table ends up here too, with a null name, before anything is
  // written.
  if (!IsXmlName(name)) {
    Log("Source\\DumpXML", __LINE__, "Table without an element name: " + std::string(name ? name : "") + "\n");
    return false;
  }
  out.Open(name);
  // A failing field returns before Close, so out then holds an unfinished element.
  for (int i = 0; i < table->GetCount(); ++i)
    if (!field(record, table->GetAt(i))) return false;
  out.Close(name);
  return true;
}

bool WriteRecords(Lines& out, DRecSet* set, const FieldWriter& field) {
  const bool onRecord = set->Valid();
  const long current = set->GetIndex();
  bool ok = true;
  // The loop calls Skip before the first write, so the walk starts from the position ahead of the
  // first record.
  set->Rewind();
  while (ok && set->Skip(1)) ok = WriteRecord(out, set, field);
  // Done after a failure as well; a set that was on no record at the start is not moved back.
  if (onRecord) set->Goto(current);
  return ok;
}

}  // namespace pln::xmlrec
