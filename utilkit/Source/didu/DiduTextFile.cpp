// DIDU text files: the dump writer and reader in the named and numbered forms, and BLOB side files.
//
// Text and side files are outside input. The reader first reads the whole file and refuses one that is not
// a DIDU text file before it changes the store; a side file is accepted only under a bare name of the form
// the writer makes, in the dump's own folder.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <sys/stat.h>

#include "ASCIIFILE.h"
#include "DiduStore.h"
#include "IntlRecord.h"
#include "Log.h"
#include "Regional.h"
#include "win32/files.h"

using namespace didu;

namespace {

constexpr DWORD kMaxBlob = 65521;
constexpr size_t kMaxLine = 1u << 16;
// A value continued over lines ending in '\\' is read up to this size; the rest of its lines is passed over.
constexpr size_t kMaxContinued = 4u << 20;

bool IsSeparator(char c) { return c == ' ' || c == '\\' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameChar(char c) {
  return c == '-' || c == '_' || c == '.' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9');
}

const std::string& ST(const DIDU* store, int n) { return store->specialTexts[n - 1]; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
// Tokens come from NUL-free lines, so a letter-case blind walk of equal lengths is SameText.
bool IsST(const DIDU* store, std::string_view token, int n) {
  const std::string& s = ST(store, n);
  if (s.empty() || token.size() != s.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (UpperAscii(token[i]) != UpperAscii(s[i])) return false;
  return true;
}

// The next token of a line from pos (moved past it); empty at the end of the line.
std::string_view NextToken(const DIDU* store, std::string_view line, size_t& pos) {
  while (pos < line.size() && IsSeparator(line[pos])) ++pos;
  if (pos >= line.size()) return {};
  size_t start = pos;
  if (IsNameChar(line[pos])) {
    while (pos < line.size() && IsNameChar(line[pos])) ++pos;
    return line.substr(start, pos - start);
  }
  const char first = line[pos];
  for (int n = 1; n <= DIDU_SPECIAL_COUNT; ++n) {
    const std::string& s = ST(store, n);
    if (!s.empty() && s[0] == first && line.compare(pos, s.size(), s) == 0) {
      pos += s.size();
      return line.substr(start, s.size());
    }
  }
  while (pos < line.size() && !IsSeparator(line[pos]) && !IsNameChar(line[pos])) ++pos;
  return line.substr(start, pos - start);
}

// Short runs of digits (most keyword numbers) are read in place; anything else goes through WholeLong.
bool WholeNumber(std::string_view t, LONG* out) {
  // A keyword name: strtoll stops at its first character.
  if (!t.empty() && ((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z') || t[0] == '_' || t[0] == '.'))
    return false;
  const size_t sign = !t.empty() && t[0] == '-' ? 1 : 0;
  if (t.size() > sign && t.size() - sign <= 9) {
    LONG v = 0;
    size_t i = sign;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) v = v * 10 + (t[i] - '0');
    if (i == t.size()) {
      *out = sign ? -v : v;
      return true;
    }
  }
  return WholeLong(std::string(t).c_str(), out);
}

std::string FolderOf(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) cut = path.find_last_of(':');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string BaseName(const std::string& path) { return path.substr(FolderOf(path).size()); }

// The side-file names the writer makes: eight digits and ".BLB".
bool IsSideFileName(std::string_view name) {
  if (name.size() != 12) return false;
  for (size_t i = 0; i < 8; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return SameText(std::string(name.substr(8)).c_str(), ".BLB");
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(pln::HostPath(path.c_str()).c_str(), &st) == 0;
}

// A free side-file name in the dump's folder; empty after 20 names that all exist.
std::string MakeBlobFileName(const std::string& dumpPath) {
  static std::minstd_rand rng(static_cast<unsigned>(std::time(nullptr)));
  std::string folder = FolderOf(dumpPath);
  for (int i = 0; i < 20; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%08d%s", int(rng() % 32768), ".BLB");
    std::string full = folder + name;
    if (!FileExists(full)) return full;
  }
  return {};
}

// ---- writing

class DumpWriter {
 public:
  DumpWriter(DIDU* store, HASCIIFILE file, bool named, const std::string& path)
      : store_(store), file_(file), named_(named), path_(path) {}

  void Instance(KWBank* bank, INT sc, SCInstance* inst) {
    const KW_FileInfo* info = bank->info;
    const char* scName = info->subclasses[sc - info->base - 1].name;
    std::string scLabel = named_ ? std::string(scName) : std::to_string(sc);
    std::string line = ST(store_, 1) + " " + scLabel;
    if (inst->userId) line += " " + std::to_string(inst->userId);
    ASCIIFILE_WriteLine(file_, line.c_str());
    for (uint16_t kw : bank->entries[sc - info->base - 1].keywords) Keyword(inst, kw);
    for (UserKeyword* k = inst->userKeywords; k; k = k->next) User(inst, k);
    ASCIIFILE_WriteLine(file_, (ST(store_, 2) + " " + scLabel).c_str());
  }

 private:
  void Keyword(SCInstance* inst, uint16_t kw) {
    void* slot = nullptr;
    INT dt = SERFUTIL_LocateKW(inst, kw, store_, 1, &slot);
    if (!slot) return;
    std::string line = named_ ? "  " + std::string(Descriptor(inst->bank->info, kw)->name) + " " + ST(store_, 27) + " "
                              : std::to_string(kw) + ST(store_, 27);
    if (dt == DIDU_DT_VECTOR && !static_cast<DiduVecSlot*>(slot)->vector) {
      line += ST(store_, 15);
    } else {
      char* text = SERFIO_GetString(inst, kw);
      if (dt == DIDU_DT_STRING) line += ST(store_, 28) + (text ? text : "") + ST(store_, 28);
      else if (text) line += text;
      SERFIO_FreeString(inst, text);
    }
    ASCIIFILE_WriteLine(file_, line.c_str());
  }

  std::string Converted(INT datatype, void* slot) {
    char* t = SERFIO_ConvertToString(store_, datatype, slot);
    std::string s = t ? t : "";
    delete[] t;
    return s;
  }

  void User(SCInstance* inst, UserKeyword* k) {
    static const int kWord[9] = {20, 19, 21, 24, 22, 23, 25, 26, 12};
    if (k->type < 0 || k->type > 8) return;
    int word = kWord[k->type];
    std::string line = named_ ? "  " + ST(store_, 18) + " " + k->name + " " + ST(store_, word) + " " + ST(store_, 27) + " "
                              : ST(store_, 18) + " " + k->name + " " + std::to_string(word) + ST(store_, 27);
    int32_t n = 0;
    switch (k->type) {
      case SERFNAME_CHAR:
        if (k->value.c) line += k->value.c;
        break;
      case SERFNAME_INTEGER:
      case SERFNAME_BOOLTYPE:
        n = k->value.i;
        line += Converted(k->type == SERFNAME_INTEGER ? DIDU_DT_INTEGER : DIDU_DT_BOOLTYPE, &n);
        break;
      case SERFNAME_LONGINT:
      case SERFNAME_JULIAN:
        n = k->value.l;
        line += Converted(k->type == SERFNAME_LONGINT ? DIDU_DT_LONGINT : DIDU_DT_JULIAN, &n);
        break;
      case SERFNAME_REAL:
        line += Converted(DIDU_DT_REALNUM, &k->value.r);
        break;
      case SERFNAME_STRING:
        line += ST(store_, 28) + (k->value.s ? k->value.s : "") + ST(store_, 28);
        break;
      case SERFNAME_VECTOR: {
        if (!k->value.v) {
          line += ST(store_, 15);
        } else {
          char* t = VectorText(store_, inst->bank, 0, k->value.v);
          line += t;
          delete[] t;
        }
        break;
      }
      case SERFNAME_BLOB:
        line += std::to_string(k->value.blob.length) + ST(store_, 29) + (named_ ? " " : "") + ST(store_, 28) +
                SideFile(k) + ST(store_, 28);
        break;
    }
    ASCIIFILE_WriteLine(file_, line.c_str());
  }

  // Writes a BLOB's side file into the dump's folder and gives its bare name.
  std::string SideFile(UserKeyword* k) {
    std::string folder = FolderOf(path_);
    if (!k->blobFile || FolderOf(k->blobFile) != folder) {
      std::string name = MakeBlobFileName(path_);
      if (name.empty()) {
        Debug("Error: Failed to create file: ");
        return {};
      }
      delete[] k->blobFile;
      k->blobFile = Copy(name.c_str());
      k->blobFileCreated = true;
    }
    std::FILE* f = std::fopen(pln::HostPath(k->blobFile).c_str(), "wb");
    if (!f) {
      Message("Error: Failed to create file: %s", k->blobFile);
    } else {
      size_t n = k->value.blob.data ? k->value.blob.length : 0;
      bool ok = std::fwrite(k->value.blob.data, 1, n, f) == n;
      if (std::fclose(f) != 0 || !ok) Message("Error: Writing File %s", k->blobFile);
    }
    return BaseName(k->blobFile);
  }

  DIDU* store_;
  HASCIIFILE file_;
  bool named_;
  std::string path_;
};

// ---- reading

class DumpReader {
 public:
  DumpReader(DIDU* store, std::vector<std::string> lines, const std::string& path)
      : store_(store), lines_(std::move(lines)), folder_(FolderOf(path)) {}

  // True when the first line that is not ignored opens a block (or there is none).
  bool LooksLikeDump() const {
    for (const std::string& l : lines_) {
      if (Ignored(l)) continue;
      size_t pos = 0;
      return IsST(store_, NextToken(store_, l, pos), 1);
    }
    return true;
  }

  SCInstance* Run(INT scFilter, INT ordinal, LONG uidFilter) {
    SCInstance* result = nullptr;
    int blocks = 0;
    Header h;
    while (!stop_ && NextHeader(h)) {
      if (!h.bank || (scFilter && h.sc != scFilter) || (uidFilter && h.uid != uidFilter)) {
        SkipBlock();
        continue;
      }
      ++blocks;
      if (ordinal && ordinal != blocks) {
        SkipBlock();
        continue;
      }
      result = ReadBlock(h);
      if (ordinal || uidFilter) break;
    }
    return result;
  }

 private:
  struct Header {
    KWBank* bank = nullptr;
    INT sc = 0;
    LONG uid = 0;
  };

  static bool Ignored(const std::string& l) { return l.size() < 3 || l[0] == '{' || l[0] == ';'; }
  bool AtEnd() const { return next_ >= lines_.size(); }
  const std::string& ReadLine() {
    static const std::string kEmpty;
    line_ = int(++next_);
    return next_ <= lines_.size() ? lines_[next_ - 1] : kEmpty;
  }

  bool NextHeader(Header& h) {
    for (;;) {
      if (AtEnd()) return false;
      const std::string& l = ReadLine();
      if (AtEnd()) return false;
      if (Ignored(l)) continue;
      size_t pos = 0;
      if (!IsST(store_, NextToken(store_, l, pos), 1)) return false;
      std::string_view t2 = NextToken(store_, l, pos);
      if (t2.empty()) return false;
      h = Header{};
      LONG n;
      if (WholeNumber(t2, &n)) {
        h.sc = n;
        h.bank = SERFDISK_SubClassToBankRecord(store_, n);
      } else {
        FindSubClass(std::string(t2), h);
      }
      std::string_view t3 = NextToken(store_, l, pos);
      if (!t3.empty() && WholeNumber(t3, &n)) h.uid = n;
      return true;
    }
  }

  void FindSubClass(const std::string& name, Header& h) {
    for (KWBank* bank : store_->banks) {
      const KW_FileInfo* info = bank->info;
      if (!info) continue;
      for (uint16_t j = 1; j <= info->subclassCount; ++j)
        if (SameText(info->subclasses[j - 1].name, name.c_str())) {
          h.bank = bank;
          h.sc = info->base + j;
          return;
        }
    }
  }

  void SkipBlock() {
    while (!AtEnd()) {
      const std::string& l = ReadLine();
      size_t pos = 0;
      if (IsST(store_, NextToken(store_, l, pos), 2)) return;
    }
  }

  // The rest of a line from pos, with continuation lines while it ends with '\', up to kMaxContinued bytes.
  // *whole: false when the value was cut at that limit.
  std::string WithContinuations(const std::string& l, size_t pos, bool* whole = nullptr) {
    std::string value = l.substr(std::min(pos, l.size()));
    const int first = line_;
    while (!value.empty() && value.back() == '\\' && !AtEnd()) {
      const std::string& next = ReadLine();
      if (value.size() + next.size() > kMaxContinued) {
        Message("Value continued past %d bytes, line = %d: the rest is left out", int(kMaxContinued), first);
        if (whole) *whole = false;
        for (const std::string* rest = &next; !rest->empty() && rest->back() == '\\' && !AtEnd();) rest = &ReadLine();
        break;
      }
      value += next;
    }
    if (!value.empty() && value.back() == '\\' && AtEnd())
      Message("Value cut off by the end of the file, line = %d", first);
    return value;
  }

  // A vector's text whose header or last run stops short: "[ mode, quantization ]", then runs of "(" start
  // ["-" end] ")" value [code].
  void CheckVectorText(const std::string& text, int first, INT sc) {
    std::vector<std::string_view> tokens;
    for (size_t b = 0; b < text.size();) {
      while (b < text.size() && IsSeparator(text[b])) ++b;
      size_t e = b;
      while (e < text.size() && !IsSeparator(text[e])) ++e;
      if (e > b) tokens.emplace_back(text.data() + b, e - b);
      b = e;
    }
    size_t i = 0;
    bool whole = !tokens.empty() && tokens[0] == "[";
    if (whole) {
      while (++i < tokens.size() && i < 4 && tokens[i] != "]") {}
      whole = i < tokens.size() && tokens[i] == "]";
      ++i;
    }
    whole = whole && i < tokens.size();  // at least one run
    while (whole && i < tokens.size()) {
      // A run: "(" start, then "-" end or nothing, then ")" and a value.
      if (tokens[i] != "(" || i + 1 >= tokens.size()) { whole = false; break; }
      i += 2;
      if (i < tokens.size() && tokens[i][0] == '-') i += 2;
      if (i + 1 >= tokens.size() || tokens[i] != ")") { whole = false; break; }
      i += 2;
      if (i < tokens.size() && tokens[i][0] != '(') ++i;
    }
    if (!whole) Message("Vector cut short, line = %d, SC = %d", first, sc);
  }

  SCInstance* ReadBlock(const Header& h) {
    const KW_FileInfo* info = h.bank->info;
    if (!HoldsSubClass(info, h.sc)) {
      Message("Invalid SC %d", h.sc);
      return nullptr;
    }
    SCInstance* inst = DIDU_NewInstance(h.bank, h.sc);
    if (!inst) {
      SkipBlock();
      return nullptr;
    }
    if (h.uid) DIDU_UserIDSet(inst, h.uid);
    while (!AtEnd()) {
      const std::string& l = ReadLine();
      if (Ignored(l)) continue;
      size_t pos = 0;
      std::string_view t1 = NextToken(store_, l, pos);
      if (IsST(store_, t1, 2)) {
        std::string_view t2 = NextToken(store_, l, pos);
        LONG n;
        if (!t2.empty() && !SameText(std::string(t2).c_str(), info->subclasses[h.sc - info->base - 1].name) &&
            !(WholeNumber(t2, &n) && n == h.sc))
          Message("Unmatched subclass, line = %d SC = %d", line_, h.sc);
        return inst;
      }
      if (IsST(store_, t1, 18)) {
        if (!UserKeywordLine(inst, l, pos)) {
          stop_ = true;
          return nullptr;
        }
        continue;
      }
      KeywordLine(inst, h, l, t1, pos);
    }
    // What was read stays, but a block the file ends inside was cut off.
    Message("Block not closed at the end of the file, line = %d SC = %d", line_, h.sc);
    return inst;
  }

  void KeywordLine(SCInstance* inst, const Header& h, const std::string& l, std::string_view t1, size_t pos) {
    const KW_FileInfo* info = h.bank->info;
    LONG kw = 0;
    if (!(WholeNumber(t1, &kw) && kw > DIDU_KW_BASE && kw <= DIDU_KW_BASE + info->keywordCount)) {
      kw = 0;
      if (info->keywordByName) {
        auto it = info->keywordByName->find(std::to_string(h.sc) + ":" + Upper(t1));
        if (it != info->keywordByName->end()) kw = it->second;
      }
    }
    if (!kw) {
      Message("Read illegal keyword %s in SC = %d, line = %d", std::string(t1).c_str(), h.sc, line_);
      return;
    }
    if (!IsST(store_, NextToken(store_, l, pos), 27)) {
      Message("Illegal assignment, line = %d, SC = %d, KW = %d", line_, h.sc, kw);
      return;
    }
    size_t afterAssign = pos;
    switch (Descriptor(info, kw)->datatype) {
      case DIDU_DT_STRING: {
        std::string_view t3 = NextToken(store_, l, pos);
        const std::string& quote = ST(store_, 28);
        if (t3.empty() || quote.empty() || t3.compare(0, quote.size(), quote) != 0)
          Message("Missing quote, line = %d, SC = %d, KW = %d", line_, h.sc, kw);
        if (t3.empty()) return;
        SERFIO_PutString(inst, kw, CutAtLastQuote(std::string_view(l).substr(pos)).c_str());
        break;
      }
      case DIDU_DT_VECTOR: {
        size_t p = pos;
        if (IsST(store_, NextToken(store_, l, p), 15)) {
          SERFIO_PutVector(inst, kw, nullptr);
          break;
        }
        const int first = line_;
        bool whole = true;
        const std::string text = WithContinuations(l, afterAssign, &whole);
        if (whole) CheckVectorText(text, first, h.sc);
        SERFIO_PutString(inst, kw, text.c_str());
        break;
      }
      default:
        SERFIO_PutString(inst, kw, PlainValue(std::string_view(l).substr(afterAssign)).c_str());
        break;
    }
  }

  // False only when a BLOB size is missing or bad: the block ends there.
  bool UserKeywordLine(SCInstance* inst, const std::string& l, size_t pos) {
    std::string name(NextToken(store_, l, pos));
    if (name.empty()) {
      Debug("Missing or bad KW name");
      return true;
    }
    std::string_view word = NextToken(store_, l, pos);
    if (word.empty()) {
      Debug("Missing KW datatype");
      return true;
    }
    int number = 0;
    for (int n = 1; n <= DIDU_SPECIAL_COUNT && !number; ++n)
      if (IsST(store_, word, n)) number = n;
    LONG w;
    if (!number && WholeNumber(word, &w)) number = w;
    if (number != 12 && (number < 19 || number > 26)) {
      Debug("Bad KW datatype");
      return true;
    }
    if (!IsST(store_, NextToken(store_, l, pos), 27)) {
      Message("Syntax error, Name = %s", name.c_str());
      return true;
    }
    size_t afterAssign = pos;
    switch (number) {
      case 19: {
        while (pos < l.size() && IsSeparator(l[pos])) ++pos;
        SERFNAME_Char_Create(inst, name.c_str(), pos < l.size() ? l[pos] : ' ');
        return true;
      }
      case 23:
        return BlobLine(inst, name, l, pos);
      case 22: {
        size_t p = pos;
        HVector v = nullptr;
        if (!IsST(store_, NextToken(store_, l, p), 15)) {
          const int first = line_;
          bool whole = true;
          const std::string text = WithContinuations(l, afterAssign, &whole);
          if (whole) CheckVectorText(text, first, inst->subclass);
          v = TextVector(text.c_str(), store_, inst->bank, 0);
        }
        SERFNAME_Vector_Create(inst, name.c_str(), v);
        UserKeyword* k = Last(inst);
        if (k && k->type == SERFNAME_VECTOR && k->value.v == v) k->owned = 1;  // made here, so the keyword's
        else if (v) VecDestroy(v);
        return true;
      }
      case 21: {
        std::string_view t = NextToken(store_, l, pos);
        const std::string& quote = ST(store_, 28);
        if (t.empty() || quote.empty() || t.compare(0, quote.size(), quote) != 0)
          Message("User KW missing quote, line = %d, SC = %d", line_, inst->subclass);
        const std::string text = t.empty() ? std::string() : CutAtLastQuote(std::string_view(l).substr(pos));
        SERFNAME_String_Create(inst, name.c_str(), text.c_str());
        return true;
      }
      default:
        break;
    }
    std::string text = Trimmed(l.substr(afterAssign));
    int32_t n = 0;
    double x = 0.0;
    switch (number) {
      case 20:
        SERFIO_ConvertFromString(DIDU_DT_INTEGER, inst, text.c_str(), &n, 0);
        SERFNAME_Integer_Create(inst, name.c_str(), n);
        break;
      case 26:
        SERFIO_ConvertFromString(DIDU_DT_LONGINT, inst, text.c_str(), &n, 0);
        SERFNAME_LongInt_Create(inst, name.c_str(), n);
        break;
      case 25:
        SERFIO_ConvertFromString(DIDU_DT_BOOLTYPE, inst, text.c_str(), &n, 0);
        SERFNAME_BoolType_Create(inst, name.c_str(), n);
        break;
      case 24:
        SERFIO_ConvertFromString(DIDU_DT_REALNUM, inst, text.c_str(), &x, 0);
        SERFNAME_Real_Create(inst, name.c_str(), x);
        break;
      case 12:
        SERFIO_ConvertFromString(DIDU_DT_JULIAN, inst, text.c_str(), &n, 0);
        SERFNAME_Julian_Create(inst, name.c_str(), n);
        break;
    }
    return true;
  }

  bool BlobLine(SCInstance* inst, const std::string& name, const std::string& l, size_t pos) {
    LONG count;
    if (!WholeNumber(NextToken(store_, l, pos), &count)) {
      Debug("Missing or bad BLOB size");
      return false;
    }
    const bool requestedOver = count <= 0 || DWORD(count) > kMaxBlob;
    if (requestedOver) {
      Message("%s : BLOB too large; reduced to %d bytes", name.c_str(), int(kMaxBlob));
      count = kMaxBlob;
    }
    std::string_view marker = NextToken(store_, l, pos);
    std::string_view quote = NextToken(store_, l, pos);
    if (ST(store_, 29).empty() || marker != ST(store_, 29) || quote != ST(store_, 28)) {
      Message("%s : BLOB line without its file, line = %d", name.c_str(), line_);
      return true;
    }
    size_t end = l.find(ST(store_, 28), pos);
    if (end == std::string::npos) Message("%s : BLOB file name cut short, line = %d", name.c_str(), line_);
    std::string file = l.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!IsSideFileName(file)) {
      Message("BLOB side file refused (a bare name of 8 digits and .BLB is required): %s", file.c_str());
      return true;
    }
    std::string full = folder_ + file;
    std::FILE* f = std::fopen(pln::HostPath(full.c_str()).c_str(), "rb");
    if (!f) {
      Debug("Missing or bad BLOB file");
      return true;
    }
    void* data = std::malloc(size_t(count));
    size_t n = data ? std::fread(data, 1, size_t(count), f) : 0;
    std::fclose(f);
    if (!data) {
      Debug("Missing or bad BLOB file");
      return true;
    }
    // A side file shorter than the count was cut: the bytes it holds are kept, the shortfall reported.
    if (n < size_t(count) && !requestedOver)
      Message("%s : BLOB cut short (%d of %d bytes), line = %d", name.c_str(), int(n), int(count), line_);
    SERFNAME_BLOB_Create(inst, name.c_str(), data, DWORD(n));
    UserKeyword* k = Last(inst);
    if (!k || k->type != SERFNAME_BLOB || k->value.blob.data != data) {
      std::free(data);
      return true;
    }
    k->owned = 1;
    k->blobFile = Copy(full.c_str());
    k->blobFileCreated = false;
    return true;
  }

  static UserKeyword* Last(SCInstance* inst) {
    UserKeyword* k = inst->userKeywords;
    while (k && k->next) k = k->next;
    return k;
  }

  std::string CutAtLastQuote(std::string_view rest) const {
    const std::string& quote = ST(store_, 28);
    size_t cut = quote.empty() ? std::string_view::npos : rest.rfind(quote[0]);
    return std::string(cut == std::string_view::npos ? rest : rest.substr(0, cut));
  }

  static std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSeparator(s[b])) ++b;
    while (e > b && IsSeparator(s[e - 1])) --e;
    return s.substr(b, e - b);
  }

  // A plain value: leading separators skipped, cut at a comment, then at the first blank or TAB.
  static std::string PlainValue(std::string_view rest) {
    size_t b = 0;
    while (b < rest.size() && IsSeparator(rest[b])) ++b;
    std::string_view v = rest.substr(b);
    size_t cut = v.find(';');
    if (cut == std::string_view::npos) cut = v.find('{');
    if (cut != std::string_view::npos) v = v.substr(0, cut);
    cut = v.find(' ');
    if (cut != std::string_view::npos) v = v.substr(0, cut);
    cut = v.find('\t');
    if (cut != std::string_view::npos) v = v.substr(0, cut);
    return std::string(v);
  }

  static std::string Upper(std::string_view t) {
    std::string u(t);
    for (char& c : u)
      if (c >= 'a' && c <= 'z') c = char(c - 32);
    return u;
  }

  DIDU* store_;
  std::vector<std::string> lines_;
  std::string folder_;
  size_t next_ = 0;
  int line_ = 0;
  bool stop_ = false;
};

// The raw bytes must be text: no NUL byte. false when the file can't be opened; *scrambled for the
// two-byte mark 7A 3C.
bool CheckRawFile(const char* path, bool* scrambled, bool* binary) {
  std::FILE* f = std::fopen(pln::HostPath(path).c_str(), "rb");
  if (!f) return false;
  unsigned char buf[4096];
  size_t n, total = 0;
  *scrambled = *binary = false;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (total == 0 && n >= 2 && buf[0] == 0x7A && buf[1] == 0x3C) *scrambled = true;
    if (std::memchr(buf, 0, n)) *binary = true;
    total += n;
  }
  std::fclose(f);
  return true;
}

// ---- Text files kept for the process: a new whole read of a file that has not changed on disk (same path,
// size and modification time), into a store of the same banks and settings, starts from a copy of the
// instances the first read made instead of reading and parsing the file again. Only a read that showed no
// message and made plain instances (no user keywords, no subclass procedures, every vector its own) is kept,
// so the copy is what a fresh read makes.

// What a read makes of a file besides the file itself: the banks (their layouts, names and initial values),
// the store's base date and forced vector form (initial vectors), its special texts (the tokens), and the
// regional settings (dates in the short form).
struct ReadShape {
  std::vector<uint64_t> banks;  // per bank slot: the parse serial of its description
  LONG baseDate = 0;
  WORD vecMode = 0, vecLength = 0;
  std::vector<std::string> specialTexts;
  INT country = 0;
  unsigned long regional = 0;
  bool operator==(const ReadShape&) const = default;
};

// False when a read into this store cannot be kept: a bank not set up or not from a parsed file, or a
// subclass procedure (it may act on what is put).
bool ShapeOf(const DIDU* store, ReadShape& shape) {
  shape.banks.reserve(store->banks.size());
  for (const KWBank* bank : store->banks) {
    const KW_FileInfo* info = bank->info;
    if (!bank->setUp || !info || !info->parseSerial) return false;
    for (const KwSubClassDef& s : info->subclasses)
      if (s.userProc) return false;
    shape.banks.push_back(info->parseSerial);
  }
  shape.baseDate = store->baseDate;
  shape.vecMode = store->vecMode;
  shape.vecLength = store->vecLength;
  shape.specialTexts.assign(std::begin(store->specialTexts), std::end(store->specialTexts));
  shape.country = GetWinIniCountryInt();
  shape.regional = pln::RegionalSettingsSerial();
  return true;
}

// One instance as the read left it: its data block with the vector and text slots emptied, and copies of
// those vectors and texts by slot offset.
struct KeptText {
  uint32_t offset;
  size_t size;  // the text's buffer, at least its length and zero
  std::string text;
};
struct KeptInstance {
  uint16_t bank = 0;  // bank slot - 1
  INT sc = 0;
  LONG userId = 0;
  std::vector<uint8_t> data;
  std::vector<std::pair<uint32_t, HVector>> vectors;
  std::vector<KeptText> texts;
};

struct KeptRead {
  FileStamp stamp;
  ReadShape shape;
  std::vector<KeptInstance> instances;  // by bank slot, subclass and position
  ptrdiff_t result = -1;                // the instance the read gave back
  KeptRead() = default;
  KeptRead(const KeptRead&) = delete;
  KeptRead& operator=(const KeptRead&) = delete;
  ~KeptRead() {
    for (KeptInstance& k : instances)
      for (auto& v : k.vectors) VecDestroy(v.second);
  }
};

constexpr size_t kMaxKeptReads = 16;

std::mutex g_keptLock;
std::unordered_map<std::string, std::shared_ptr<const KeptRead>>& KeptReads() {
  static auto* reads = new std::unordered_map<std::string, std::shared_ptr<const KeptRead>>;  // to the end
  return *reads;
}

std::shared_ptr<const KeptRead> FindKept(const std::string& key, const FileStamp& stamp, const ReadShape& shape) {
  std::lock_guard<std::mutex> lock(g_keptLock);
  auto it = KeptReads().find(key);
  if (it == KeptReads().end()) return nullptr;
  return it->second->stamp == stamp && it->second->shape == shape ? it->second : nullptr;
}

// A copy of every instance of the store (all made by the read), or null when one is not plain.
std::shared_ptr<KeptRead> TakeRead(const DIDU* store, HSCINSTANCE result) {
  auto kept = std::make_shared<KeptRead>();
  for (size_t b = 0; b < store->banks.size(); ++b) {
    const KWBank* bank = store->banks[b];
    const KW_FileInfo* info = bank->info;
    for (uint16_t j = 1; j <= info->subclassCount; ++j) {
      const SubClassEntry& e = bank->entries[j - 1];
      for (uint16_t p = 1; p <= e.count; ++p) {
        const SCInstance* inst = e.instances[p - 1];
        if (inst->userKeywords || !inst->data) return nullptr;
        if (inst == result) kept->result = ptrdiff_t(kept->instances.size());
        KeptInstance& k = kept->instances.emplace_back();
        k.bank = uint16_t(b);
        k.sc = info->base + j;
        k.userId = inst->userId;
        k.data.assign(inst->data, inst->data + e.dataSize);
        for (uint16_t kw : e.keywords) {
          const uint32_t offset = bank->kwOffsets[kw - DIDU_KW_BASE - 1];
          const KwDescriptor& d = info->keywords[kw - DIDU_KW_BASE - 1];
          if (d.datatype == DIDU_DT_VECTOR) {
            const auto* slot = reinterpret_cast<const DiduVecSlot*>(inst->data + offset);
            if (!slot->vector) continue;
            if (!slot->owned) return nullptr;
            HVector copy = VecCopy(slot->vector);
            if (!copy) return nullptr;
            k.vectors.emplace_back(offset, copy);
            std::memset(k.data.data() + offset + offsetof(DiduVecSlot, vector), 0, sizeof(HVector));
          } else if (d.datatype == DIDU_DT_STRING) {
            const char* text = *reinterpret_cast<char* const*>(inst->data + offset);
            if (!text) continue;
            const size_t length = std::strlen(text);
            const int16_t initial = AreaI16(d);
            k.texts.push_back(KeptText{offset, std::max(length, initial > 0 ? size_t(initial) : 0) + 1, text});
            std::memset(k.data.data() + offset, 0, sizeof(char*));
          }
        }
      }
    }
  }
  return kept;
}

void KeepRead(const std::string& key, std::shared_ptr<const KeptRead> kept) {
  std::lock_guard<std::mutex> lock(g_keptLock);
  if (KeptReads().size() >= kMaxKeptReads && !KeptReads().count(key)) KeptReads().clear();
  KeptReads()[key] = std::move(kept);
}

// The kept read's instances made again in the store, in place of all it holds; false (the store emptied) when
// memory runs out.
bool MakeKept(DIDU* store, const KeptRead& kept, HSCINSTANCE* result) {
  SERFIO_DisposeAllInstances(store);
  *result = nullptr;
  for (size_t i = 0; i < kept.instances.size(); ++i) {
    const KeptInstance& k = kept.instances[i];
    SCInstance* inst = NewBareInstance(store->banks[k.bank], k.sc);
    if (!inst) break;
    if (!k.data.empty()) std::memcpy(inst->data, k.data.data(), k.data.size());
    inst->userId = k.userId;
    bool made = true;
    for (const auto& [offset, vector] : k.vectors) {
      HVector copy = VecCopy(vector);
      reinterpret_cast<DiduVecSlot*>(inst->data + offset)->vector = copy;
      made = made && copy;
    }
    for (const KeptText& t : k.texts) {
      char* text = new (std::nothrow) char[t.size]();
      if (text) std::memcpy(text, t.text.data(), t.text.size());
      *reinterpret_cast<char**>(inst->data + t.offset) = text;
      made = made && text;
    }
    if (!made) break;
    if (ptrdiff_t(i) == kept.result) *result = inst;
    if (i + 1 == kept.instances.size()) return true;
  }
  if (kept.instances.empty()) return true;
  SERFIO_DisposeAllInstances(store);
  *result = nullptr;
  return false;
}

}  // namespace

extern "C" {

void DIDU_CreateDIDUFileCore(LPCSTR path, INT mode, HDIDU store, INT sc, INT position, LONG userId) {
  if (!ValidStore(store) || !path) return;
  INT conversion = SERFIO_SetTypeConversion(-1);
  SERFIO_SetTypeConversion(0);
  BOOL numbered = DIDU_SetNumberedForm(mode != 3);
  HASCIIFILE file = ASCIIFILE_Open(path, 1);
  if (!file) {
    Debug("Unable to write DIDU dump.");
  } else {
    DumpWriter writer(store, file, mode == 3, path);
    for (KWBank* bank : store->banks) {
      if (!bank->setUp) continue;
      const KW_FileInfo* info = bank->info;
      for (uint16_t j = 1; j <= info->subclassCount; ++j) {
        INT s = info->base + j;
        if (sc && sc != s) continue;
        SubClassEntry& e = bank->entries[j - 1];
        for (uint16_t p = 1; p <= e.count; ++p) {
          if (position && position != p) continue;
          SCInstance* inst = e.instances[p - 1];
          if (userId && inst->userId != userId) continue;
          writer.Instance(bank, s, inst);
        }
      }
    }
    ASCIIFILE_Close(file);
  }
  DIDU_SetNumberedForm(numbered);
  SERFIO_SetTypeConversion(conversion);
}

HSCINSTANCE DIDU_ReadDIDUFileCore(HDIDU store, LPCSTR path, INT sc, INT ordinal, LONG userId) {
  if (!ValidStore(store) || !path) return nullptr;
  // A whole read of an unchanged file into a store of the same shape starts from the kept copy.
  std::string key;
  FileStamp stamp;
  ReadShape shape;
  bool keepable = false;
  if (sc == 0 && ordinal == 0 && userId == 0) {
    key = pln::HostPath(path);
    stamp = StampOf(key);
    std::error_code absent;
    if (stamp.size >= 0 && !key.empty() && key[0] != '/') key = std::filesystem::absolute(key, absent).string();
    keepable = stamp.size >= 0 && !absent && ShapeOf(store, shape);
    if (keepable)
      if (std::shared_ptr<const KeptRead> kept = FindKept(key, stamp, shape)) {
        HSCINSTANCE result = nullptr;
        if (MakeKept(store, *kept, &result)) return result;
      }
  }
  const unsigned long said = pln::DebugMessageCount();
  bool scrambled = false, binary = false;
  if (!CheckRawFile(path, &scrambled, &binary)) {
    Debug(path);
    Debug("Open File");
    return nullptr;
  }
  if (scrambled) return nullptr;
  if (binary) {
    Message("Not a DIDU text file - %s", path);
    return nullptr;
  }
  std::vector<std::string> lines;
  HASCIIFILE file = ASCIIFILE_Open(path, 0);
  if (!file) return nullptr;
  // ASCIIFILE_ReadLine always ends the line with a NUL, so the buffer needs no clearing.
  std::unique_ptr<char[]> buf(new char[kMaxLine]);
  while (!ASCIIFILE_AtEnd(file)) {
    const DWORD n = ASCIIFILE_ReadLine(file, buf.get(), UINT(kMaxLine));
    lines.emplace_back(buf.get(), std::min<size_t>(n, kMaxLine - 1));
  }
  ASCIIFILE_Close(file);
  INT conversion = SERFIO_SetTypeConversion(-1);
  SERFIO_SetTypeConversion(0);
  DumpReader reader(store, std::move(lines), path);
  HSCINSTANCE result = nullptr;
  if (!reader.LooksLikeDump()) {
    Message("Not a DIDU text file - %s", path);
  } else {
    if (sc == 0) SERFIO_DisposeAllInstances(store);
    result = reader.Run(sc, ordinal, userId);
    // Kept only when the file read is the one stamped (unchanged while read, and settled) and nothing was said.
    if (keepable && pln::DebugMessageCount() == said && Settled(stamp) && StampOf(pln::HostPath(path)) == stamp)
      if (std::shared_ptr<KeptRead> kept = TakeRead(store, result)) {
        kept->stamp = stamp;
        kept->shape = std::move(shape);
        KeepRead(key, std::move(kept));
      }
  }
  SERFIO_SetTypeConversion(conversion);
  return result;
}

void DIDU_CreateDIDUFile(HDIDU store, LPCSTR path, INT mode) { DIDU_CreateDIDUFileCore(path, mode, store, 0, 0, 0); }
void DIDU_CreateDIDUFileByOrdinal(HDIDU store, LPCSTR path, INT mode, INT sc, INT position) {
  DIDU_CreateDIDUFileCore(path, mode, store, sc, position, 0);
}
void DIDU_CreateDIDUFileByUserID(HDIDU store, LPCSTR path, INT mode, INT sc, LONG userId) {
  DIDU_CreateDIDUFileCore(path, mode, store, sc, 0, userId);
}
HSCINSTANCE DIDU_ReadDIDUFile(HDIDU store, LPCSTR path) { return DIDU_ReadDIDUFileCore(store, path, 0, 0, 0); }
HSCINSTANCE DIDU_ReadDIDUFileByOrdinal(HDIDU store, LPCSTR path, INT sc, INT ordinal) {
  return DIDU_ReadDIDUFileCore(store, path, sc, ordinal, 0);
}
HSCINSTANCE DIDU_ReadDIDUFileByUserId(HDIDU store, LPCSTR path, INT sc, LONG userId) {
  return DIDU_ReadDIDUFileCore(store, path, sc, 0, userId);
}

INT DIDU_ParseShort(LPCSTR text, INT* value) {
  LONG v = 0;
  INT pos = DIDU_ParseLong(text, &v);
  if (value) *value = static_cast<int16_t>(v);
  return pos;
}

INT DIDU_ParseLong(LPCSTR text, LONG* value) {
  if (!text) return 1;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (v < INT32_MIN || v > INT32_MAX) {
    if (value) *value = 0;
    return 1;
  }
  if (value) *value = static_cast<LONG>(v);
  return end == text ? 1 : *end ? INT(end - text) + 1 : 0;
}

INT DIDU_ParseReal(LPCSTR text, double* value) {
  if (!text) return 1;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (value) *value = v;
  return end == text ? 1 : *end ? INT(end - text) + 1 : 0;
}

}  // extern "C"
