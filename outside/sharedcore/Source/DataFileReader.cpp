/*
 * Loads a data file whole at the first query, checks its framing and answers section lookups from
 * memory. The load runs through index, which walks the headers and records where each body lies;
 * the getters then copy or parse that stretch of bytes. A file with any framing fault yields an
 * error text and no sections at all. Section names are compared without regard to ASCII case.
 */
#include "sharedcore/DataFileReader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "DataFileFormat.h"
#include "TextScan.h"
#include "win32/files.h"

using namespace sharedcore;

// What one load produced. Sections are offsets into bytes, so bytes must not change once they are
// indexed.
struct CDataFileReader::Contents {
  struct Section {
    bool binary;
    size_t offset;
    size_t length;
  };
  std::string bytes;
  std::unordered_map<std::string, Section> sections;  // by upper-cased name
  std::vector<std::string> names;                      // as written, in file order
  std::string error;                                   // empty when the file is sound

  const Section* find(const std::string& name) const {
    auto it = sections.find(UpperKey(name));
    return it == sections.end() ? nullptr : &it->second;
  }
  // The text of a text section; null for a missing or byte section.
  const Section* text(const std::string& name) const {
    const Section* s = find(name);
    return s && !s->binary ? s : nullptr;
  }
  // The view points into bytes and is good only as long as this object lives.
  std::string_view view(const Section& s) const { return std::string_view(bytes).substr(s.offset, s.length); }
};

namespace {

// A decimal count of at most 10 digits, no sign; false when s is anything else or the count is too large.
bool readCount(std::string_view s, size_t& out) {
  // Ten digits cannot overflow v, so the limit can be tested once after the loop.
  if (s.empty() || s.size() > 10) return false;
  unsigned long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v > kMaxSectionLength) return false;
  out = static_cast<size_t>(v);
  return true;
}

// Indexes the sections of a whole file; the reason of the first fault, or the empty text.
std::string index(CDataFileReader::Contents& c) {
  // After the 20-byte signature, a header "#T 5 Note" and its newline take bytes 20 to 29, the
  // body 30 to 34 and its closing newline 35, so the next header starts at 36.
  std::string_view all(c.bytes);
  if (all.substr(0, kSignature.size()) != kSignature) return "not a data file";
  size_t pos = kSignature.size();
  for (size_t number = 1;; ++number) {
    size_t eol = all.find('\n', pos);
    if (eol == std::string_view::npos) return "cut short before section " + std::to_string(number);
    std::string_view line = all.substr(pos, eol - pos);
    pos = eol + 1;
    // The end line must give the number of sections found and be the last thing in the file, which
    // shows up lost or appended sections.
    if (line.substr(0, kEndTag.size()) == kEndTag) {
      size_t count = 0;
      if (!readCount(line.substr(kEndTag.size()), count) || count != c.sections.size())
        return "wrong section count";
      if (pos != all.size()) return "bytes after the end";
      return {};
    }
    bool binary = line.substr(0, kBytesTag.size()) == kBytesTag;
    if (!binary && line.substr(0, kTextTag.size()) != kTextTag)
      return "damaged header of section " + std::to_string(number);
    // Both section tags are three characters long, so one length serves for either.
    line.remove_prefix(kTextTag.size());
    size_t blank = line.find(' ');
    size_t length = 0;
    if (blank == std::string_view::npos || !readCount(line.substr(0, blank), length) ||
        !ValidSectionName(line.substr(blank + 1)))
      return "damaged header of section " + std::to_string(number);
    std::string_view name = line.substr(blank + 1);
    // The order matters: the first test keeps the unsigned subtraction in the second from
    // wrapping, and the second makes sure that there is a byte to look at in the third.
    if (length > all.size() - pos || all.size() - pos - length < 1 || all[pos + length] != '\n')
      return "section " + std::to_string(number) + " runs past the end";
    if (!binary && std::memchr(all.data() + pos, 0, length))
      return "text section " + std::to_string(number) + " holds a zero byte";
    // The key is upper-cased, so "Rates" and "RATES" count as the same name.
    if (!c.sections.emplace(UpperKey(name), CDataFileReader::Contents::Section{binary, pos, length}).second)
      return "section " + std::to_string(number) + " repeats a name";
    c.names.emplace_back(name);
    pos += length + 1;
  }
}

std::shared_ptr<const CDataFileReader::Contents> load(const std::string& path) {
  auto c = std::make_shared<CDataFileReader::Contents>();
  std::ifstream in(pln::HostPath(path.c_str()), std::ios::binary);
  if (!in) {
    c->error = "cannot open " + path;
    return c;
  }
  // Read in blocks: a character-wise copy costs a stream call per byte.
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) c->bytes.append(block, static_cast<size_t>(in.gcount()));
  // The loop normally ends with the fail and end-of-file bits set; only bad() tells of a real read
  // error.
  if (in.bad()) c->error = "cannot read " + path;
  else c->error = index(*c);
  // Drops also the sections indexed before the fault, so that lookups in a damaged file find
  // nothing.
  if (!c->error.empty()) {
    c->sections.clear();
    c->names.clear();
    c->bytes.clear();
    c->bytes.shrink_to_fit();
  }
  return c;
}

}  // namespace

CDataFileReader::CDataFileReader(const std::string& path) : path_(path) {}
CDataFileReader::CDataFileReader(const CDataFileReader& other) = default;
CDataFileReader& CDataFileReader::operator=(const CDataFileReader& other) = default;
CDataFileReader::~CDataFileReader() = default;

// A failed load is kept too, with its error, so the file is not tried again by later queries.
const CDataFileReader::Contents& CDataFileReader::contents() const {
  if (!contents_) contents_ = load(path_);
  return *contents_;
}

bool CDataFileReader::IsValid() const { return contents().error.empty(); }
std::string CDataFileReader::GetError() const { return contents().error; }

std::vector<std::string> CDataFileReader::GetSectionNames() const { return contents().names; }

// Serves text and byte sections alike. The caller owns the array and frees it with delete[]; the
// zero added at the end is not counted in length.
char* CDataFileReader::GetData(const std::string& section, size_t* length) const {
  const Contents& c = contents();
  const Contents::Section* s = c.find(section);
  if (length) *length = 0;
  if (!s) return nullptr;
  char* out = new char[s->length + 1];
  std::memcpy(out, c.bytes.data() + s->offset, s->length);
  out[s->length] = '\0';
  if (length) *length = s->length;
  return out;
}

// All or nothing: one entry that is not a number empties the whole table. Rows may differ in
// length, so callers check the width themselves.
std::vector<std::vector<double>> CDataFileReader::GetTable(const std::string& section) const {
  std::vector<std::vector<double>> rows;
  const Contents& c = contents();
  const Contents::Section* s = c.text(section);
  if (!s) return rows;
  bool sound = ForEachLine(c.view(*s), [&](std::string_view line) {
    rows.emplace_back();
    return AppendNumbers(line, rows.back());
  });
  if (!sound) rows.clear();
  return rows;
}

// The first line with the key wins, and only its first "=" splits, so "A=b=c" gives "b=c". A
// missing section or key gives the empty text, just like an empty value.
std::string CDataFileReader::GetParamValue(const std::string& section, const std::string& key) const {
  const Contents& c = contents();
  const Contents::Section* s = c.text(section);
  if (!s) return {};
  std::string wanted = UpperKey(Trim(key));
  std::string value;
  bool found = false;
  bool sound = ForEachLine(c.view(*s), [&](std::string_view line) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    if (!found && UpperKey(Trim(line.substr(0, eq))) == wanted) {
      value = Trim(line.substr(eq + 1));
      found = true;
    }
    // Goes on after a match, since a later line without "=" still voids the answer.
    return true;
  });
  return sound ? value : std::string();
}

bool CDataFileReader::ParseVectorDouble(std::vector<double>& v, const std::string& text) {
  v.clear();
  if (AppendNumbers(text, v)) return true;
  // Removes the numbers read before the bad entry.
  v.clear();
  return false;
}
