// kwbank: writes a keyword bank file (.KWF) from its readable description.
//
//   kwbank DESCRIPTION OUTPUT.KWF
//
// The description is line by line; '#' starts a comment outside quotes (tools/README.md has the whole form):
//   base 0
//   special standard | none
//   subclass 1 Insured 1                  number (base + 1, base + 2 ...), name, initial instances
//   keyword 101 Insured Birth julian 1960-01-01
//   keyword 102 Insured Smoker int 0 enum No=0 Yes=1
//   keyword 103 Insured Premiums vector 3 0.0 none   vector option, initial value, initial code
//   reserve 104-110 Insured                int placeholders R104 ... R110
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Dates.h"
#include "Didu.h"
#include "DiduSpecialTexts.h"

namespace {

// One keyword record in the making. The 11 bytes of area hold the default value in file form; a
// vector fills them all with option (1), value (8) and code (2). Each item packs a one-based index
// into Bank::enumTexts in its low byte and the item's value in its high byte.
struct Keyword {
  uint16_t subclass = 0;
  uint8_t type = 0;
  std::string name;
  uint8_t area[11] = {};
  std::vector<uint16_t> items;
  std::string defaultText;
};

// Numbers are implied by position: the subclass at index j is base + j + 1, and the keyword at
// index i is 101 + i. Enumeration texts are shared by the keywords of the bank.
struct Bank {
  uint16_t base = 0;
  bool special = true;
  std::vector<std::pair<std::string, uint8_t>> subclasses;
  std::vector<Keyword> keywords;
  std::vector<std::string> enumTexts;
};

// Ends the program at the first fault; being noreturn, it can also stand last in functions that
// return a value.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ":" << line << ": " << what << "\n";
  std::exit(1);
}

// Splits a line into words; a double-quoted text is one word (kept with its quotes).
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A '#' starts a comment just where a word could begin, so "A#B" stays one word.
    if (i >= line.size() || line[i] == '#') break;
    size_t start = i;
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      // An unclosed quote takes the rest of the line. A closing quote ends the word even if no
      // blank follows.
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    w.push_back(line.substr(start, i - start));
  }
  return w;
}

// Accepts the text just when all of it is a number. strtoll clamps values too big for it, and
// Number then refuses them by its range.
bool ToLong(const std::string& t, long long* out) {
  if (t.empty()) return false;
  char* end = nullptr;
  *out = std::strtoll(t.c_str(), &end, 10);
  return *end == '\0';
}

// Writes the low byte first. Negative values arrive in two's complement, so -2 in two bytes
// becomes FE FF.
void Put(uint8_t* area, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) area[i] = uint8_t(v >> (8 * i));
}

void PutReal(uint8_t* area, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Put(area, bits, 8);
}

// Builds the bank in one pass, so the order of lines matters: base comes before the subclasses,
// whose numbers are checked against it, and a subclass comes before the keywords that refer to it.
class Parser {
 public:
  explicit Parser(std::string file) : file_(std::move(file)) {}

  Bank Run() {
    std::ifstream in(file_);
    if (!in) Fail(file_, 0, "cannot open the description");
    std::string text;
    while (std::getline(in, text)) {
      ++line_;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      std::vector<std::string> w = Words(text);
      if (w.empty()) continue;
      // The word count is part of the match, so a base line with too many words ends as an unknown
      // line.
      if (w[0] == "base" && w.size() == 2) bank_.base = uint16_t(Number(w[1], 0, 65535));
      else if (w[0] == "special" && w.size() == 2 && (w[1] == "standard" || w[1] == "none")) bank_.special = w[1] == "standard";
      else if (w[0] == "subclass") Subclass(w);
      else if (w[0] == "keyword") KeywordLine(w);
      else if (w[0] == "reserve") Reserve(w);
      else Fail(file_, line_, "unknown line: " + text);
    }
    return bank_;
  }

 private:
  long long Number(const std::string& t, long long lo, long long hi) {
    long long v;
    if (!ToLong(t, &v) || v < lo || v > hi) Fail(file_, line_, "bad number: " + t);
    return v;
  }

  static bool ValidName(const std::string& n) {
    if (n.empty() || n.size() > 255) return false;
    for (char c : n)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    // The special texts are refused as names in any case of letters, also when the bank is written
    // with "special none".
    for (const char* s : didu::kSpecialTexts)
      if (strcasecmp(s, n.c_str()) == 0) return false;
    return true;
  }

  void Subclass(const std::vector<std::string>& w) {
    if (w.size() < 3 || w.size() > 4) Fail(file_, line_, "subclass NUMBER NAME [INITIAL]");
    size_t dash = w[1].find('-');
    if (dash != std::string::npos) {  // a run of spare subclasses: NAME<number>, no initial instances
      long long from = Number(w[1].substr(0, dash), 1, 65535), to = Number(w[1].substr(dash + 1), from, 65535);
      // "3-5 Spare" becomes Spare3, Spare4 and Spare5. Each goes back through this method without
      // a dash, so the numbering and name checks below apply to it as well.
      for (long long n = from; n <= to; ++n) Subclass({w[0], std::to_string(n), w[2] + std::to_string(n)});
      return;
    }
    long long n = Number(w[1], 1, 65535);
    // With base 0 and two subclasses so far, the next number has to be 3.
    if (n != bank_.base + long(bank_.subclasses.size()) + 1)
      Fail(file_, line_, "subclass numbers run from base + 1 without gaps");
    if (!ValidName(w[2])) Fail(file_, line_, "bad subclass name: " + w[2]);
    uint8_t initial = w.size() == 4 ? uint8_t(Number(w[3], 0, 255)) : 0;
    bank_.subclasses.push_back({w[2], initial});
    // The file keeps this count in one byte.
    if (bank_.subclasses.size() > 255) Fail(file_, line_, "at most 255 subclasses");
  }

  // Takes a name or a number and returns the subclass number, not its index; the first subclass
  // that fits either way wins. Names are compared with regard to case here.
  uint16_t SubclassOf(const std::string& t) {
    for (size_t j = 0; j < bank_.subclasses.size(); ++j)
      if (bank_.subclasses[j].first == t || std::to_string(bank_.base + j + 1) == t) return uint16_t(bank_.base + j + 1);
    Fail(file_, line_, "unknown subclass: " + t);
  }

  // Has to run before the keyword is added, since the expected number comes from the current
  // count. The count is 16 bits in the file, so the highest number is 101 + 65534 = 65635, the
  // limit the callers pass to Number.
  void NextNumber(long long n) {
    if (n != 101 + long(bank_.keywords.size())) Fail(file_, line_, "keyword numbers run from 101 without gaps");
    if (bank_.keywords.size() >= 65535) Fail(file_, line_, "too many keywords");
  }

  void Reserve(const std::vector<std::string>& w) {
    // A wrong word count is turned into "no dash", so one check covers both faults.
    size_t dash = w.size() == 3 ? w[1].find('-') : std::string::npos;
    if (dash == std::string::npos) Fail(file_, line_, "reserve FROM-TO SUBCLASS");
    long long from = Number(w[1].substr(0, dash), 101, 65635), to = Number(w[1].substr(dash + 1), from, 65635);
    uint16_t sc = SubclassOf(w[2]);
    for (long long n = from; n <= to; ++n) {
      NextNumber(n);
      // The area stays zero, which makes the placeholder an integer with default 0.
      Keyword k;
      k.subclass = sc;
      k.type = DIDU_DT_INTEGER;
      k.name = "R" + std::to_string(n);
      bank_.keywords.push_back(k);
    }
  }

  // Returns the one-based index of a text and adds it when it is new, so keywords using the same
  // text share one entry. The index has to fit the low byte of an item, hence the limit of 255.
  uint8_t EnumText(const std::string& t) {
    for (size_t i = 0; i < bank_.enumTexts.size(); ++i)
      if (bank_.enumTexts[i] == t) return uint8_t(i + 1);
    if (bank_.enumTexts.size() >= 255) Fail(file_, line_, "at most 255 enumeration texts");
    bank_.enumTexts.push_back(t);
    return uint8_t(bank_.enumTexts.size());
  }

  void KeywordLine(std::vector<std::string> w) {
    if (w.size() < 5) Fail(file_, line_, "keyword NUMBER SUBCLASS NAME TYPE [DEFAULT] [enum NAME=VALUE ...]");
    NextNumber(Number(w[1], 101, 65635));
    Keyword k;
    k.subclass = SubclassOf(w[2]);
    k.name = w[3];
    if (!ValidName(k.name)) Fail(file_, line_, "bad keyword name: " + k.name);
    for (const Keyword& other : bank_.keywords)
      if (other.subclass == k.subclass && strcasecmp(other.name.c_str(), k.name.c_str()) == 0)
        Fail(file_, line_, "keyword name twice in a subclass: " + k.name);
    // These numbers go into the file and have to agree with the DIDU_DT_ constants that Default
    // switches on.
    static const std::map<std::string, uint8_t> kTypes = {{"vector", 1}, {"int", 2},    {"real", 3}, {"bool", 4},
                                                          {"julian", 5}, {"string", 6}, {"long", 7}};
    auto t = kTypes.find(w[4]);
    if (t == kTypes.end()) Fail(file_, line_, "unknown datatype: " + w[4]);
    k.type = t->second;
    std::vector<std::string> args(w.begin() + 5, w.end());
    // Items are read before the default, because the default may be given by an item's name. Every
    // word after "enum" is an item; the resize then leaves just the default's words in args.
    for (size_t i = 0; i < args.size(); ++i)
      if (args[i] == "enum") {
        for (size_t j = i + 1; j < args.size(); ++j) {
          size_t eq = args[j].find('=');
          if (eq == std::string::npos || eq == 0) Fail(file_, line_, "enum NAME=VALUE");
          uint8_t value = uint8_t(Number(args[j].substr(eq + 1), 0, 255));
          // The shift binds before the "or": in "No=0 Yes=1" with both texts new to an empty bank,
          // Yes has index 2 and value 1 and is stored as 0x0102.
          k.items.push_back(uint16_t(EnumText(args[j].substr(0, eq)) | value << 8));
        }
        if (k.items.size() > 255) Fail(file_, line_, "at most 255 enumeration items");
        args.resize(i);
        break;
      }
    Default(k, args);
    bank_.keywords.push_back(k);
  }

  long long EnumOrNumber(const Keyword& k, const std::string& t, long long lo, long long hi) {
    // Item names are tried before numbers. An item 0x0102 is compared with text 2, at index 1, and
    // yields the value 1.
    for (uint16_t item : k.items)
      if (bank_.enumTexts[(item & 0xFF) - 1] == t) return item >> 8;
    return Number(t, lo, hi);
  }

  // Fills the area in the form its type has in the file. Bytes a type does not use stay zero, and
  // so does the value of an int, long or bool without a default.
  void Default(Keyword& k, const std::vector<std::string>& a) {
    auto one = [&]() -> const std::string& {
      if (a.size() != 1) Fail(file_, line_, "one default value expected");
      return a[0];
    };
    switch (k.type) {
      case DIDU_DT_INTEGER:
        if (!a.empty()) Put(k.area, uint64_t(EnumOrNumber(k, one(), -32768, 32767)), 2);
        break;
      case DIDU_DT_LONGINT:
        if (!a.empty()) Put(k.area, uint64_t(EnumOrNumber(k, one(), INT32_MIN, INT32_MAX)), 4);
        break;
      case DIDU_DT_BOOLTYPE:
        if (!a.empty()) {
          const std::string& v = one();
          // The 2 marks a word that is none of the accepted ones and is caught on the next line.
          Put(k.area, v == "Y" || v == "TRUE" || v == "1" ? 1 : v == "N" || v == "FALSE" || v == "0" ? 0 : 2, 2);
          if (k.area[0] == 2) Fail(file_, line_, "bool default: Y, N, TRUE, FALSE, 1 or 0");
        }
        break;
      case DIDU_DT_REALNUM:
        PutReal(k.area, a.empty() ? 0.0 : Real(one()));
        break;
      case DIDU_DT_JULIAN:
        Put(k.area, uint32_t(a.empty() ? DIDU_NODATE : Date(one())), 4);
        break;
      case DIDU_DT_STRING: {
        std::string v = a.empty() ? "\"\"" : one();
        if (v.size() < 2 || v.front() != '"' || v.back() != '"') Fail(file_, line_, "string default in quotes");
        k.defaultText = v.substr(1, v.size() - 2);
        // The area holds the length with its closing zero, 5 for "Term"; Image writes the text
        // itself in the last block.
        Put(k.area, k.defaultText.size() + 1, 2);
        break;
      }
      case DIDU_DT_VECTOR: {
        if (!a.empty() && a.size() != 3) Fail(file_, line_, "vector OPTION VALUE CODE");
        // Byte 0 is the option, bytes 1 to 8 the value, bytes 9 and 10 the code. Without a default
        // these are 3, 0.0 and 32767.
        k.area[0] = a.empty() ? 3 : uint8_t(Number(a[0], 1, 4));
        PutReal(k.area + 1, a.empty() ? 0.0 : Real(a[1]));
        // The highest code accepted is 32766, because 32767 stands for no code.
        Put(k.area + 9, uint64_t(a.empty() || a[2] == "none" ? DIDU_NOCODE_ : Number(a[2], -32768, 32766)), 2);
        break;
      }
    }
  }

  static constexpr long long DIDU_NOCODE_ = 32767;

  double Real(const std::string& t) {
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The empty text needs its own test: strtod stops at its end at once, which would pass for a
    // number.
    if (t.empty() || *end) Fail(file_, line_, "bad real: " + t);
    return v;
  }

  LONG Date(const std::string& t) {
    if (t == "nodate") return DIDU_NODATE;
    int y, m, d;
    char tail;
    // The extra %c catches trailing characters: "1960-01-01x" gives 4 conversions and is not taken
    // as a date. Text that is no valid date goes on to be tried as a plain day number, and a
    // failure is reported there.
    if (std::sscanf(t.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) == 3) {
      LONG j = DateToJulian(d, m, y);
      if (j > 0) return j;
    }
    return LONG(Number(t, 1, 3652059));
  }

  std::string file_;
  int line_ = 0;
  Bank bank_;
};

void U16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

// Writes a 16-bit size and then the texts, each with its closing zero. "No" and "Yes" give size 7
// and 9 bytes in all; an empty list gives just a size of 0.
void Block(std::vector<uint8_t>& b, const std::vector<std::string>& texts) {
  size_t size = 0;
  for (const std::string& t : texts) size += t.size() + 1;
  if (size > 0xFFFF) {
    std::cerr << "a text block of the bank passes 65535 bytes\n";
    std::exit(1);
  }
  U16(b, uint32_t(size));
  for (const std::string& t : texts) b.insert(b.end(), t.c_str(), t.c_str() + t.size() + 1);
}

// Lays the file out front to back: 15 bytes of header with the counts, four text blocks (subclass
// names, keyword names, enumeration texts, special texts), one initial count per subclass, a
// 23-byte record per keyword, the items, and the string defaults. No offsets are stored, so
// changing the order or size of a part shifts all that follows.
std::vector<uint8_t> Image(const Bank& bank) {
  std::vector<uint8_t> b;
  U16(b, bank.base);
  b.push_back(uint8_t(bank.subclasses.size()));
  U16(b, uint32_t(bank.keywords.size()));
  U16(b, uint32_t(bank.enumTexts.size()));
  U16(b, DIDU_TAG & 0xFFFF);
  U16(b, DIDU_TAG >> 16);
  U16(b, 60538);  // version marker
  U16(b, 101);
  std::vector<std::string> t;
  for (auto& s : bank.subclasses) t.push_back(s.first);
  Block(b, t);
  t.clear();
  for (auto& k : bank.keywords) t.push_back(k.name);
  Block(b, t);
  Block(b, bank.enumTexts);
  t.clear();
  if (bank.special) t.assign(std::begin(didu::kSpecialTexts), std::end(didu::kSpecialTexts));
  // Written even when the list is empty, since its size word holds the block's place.
  Block(b, t);
  for (auto& s : bank.subclasses) b.push_back(s.second);
  for (auto& k : bank.keywords) {
    U16(b, k.subclass);
    b.push_back(k.type);
    b.push_back(uint8_t(k.items.size()));
    b.insert(b.end(), k.area, k.area + sizeof k.area);
    b.insert(b.end(), 8, 0);  // name and item references: none in a file
  }
  // The items of all keywords follow one another without separators; the count in each record
  // tells how many are its own.
  for (auto& k : bank.keywords)
    for (uint16_t item : k.items) U16(b, item);
  t.clear();
  // Empty defaults are included, so the nth text belongs to the nth string keyword.
  for (auto& k : bank.keywords)
    if (k.type == DIDU_DT_STRING) t.push_back(k.defaultText);
  Block(b, t);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kwbank DESCRIPTION OUTPUT.KWF\n";
    return 2;
  }
  Bank bank = Parser(argv[1]).Run();
  if (bank.subclasses.empty()) Fail(argv[1], 0, "a bank needs at least one subclass");
  std::vector<uint8_t> image = Image(bank);
  // Opened after the description has been read and the image built, so a fault in either leaves an
  // existing output file as it was.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  // A failed open or write leaves the stream in an error state, so this one test reports both.
  if (!out.flush()) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
