/*
 * Copies and clears record fields by symbol table, packs id lists into byte blocks, converts
 * numbers between digit sets, looks a code up in a data file, and counts or copies files. The
 * table-driven work goes through TableOf, which finds a table by name or loads its definition file
 * first; CopyField then moves one value at a time. The branch lookup and GFileCopy accept
 * backslashes, because HostPath turns them into slashes. Failures come back as false, zero, null
 * or an empty result.
 */
#include "sharedforms/GTool.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "Clock.h"
#include "DParser.h"
#include "DRec.h"
#include "DSymTable.h"
#include "Log.h"
#include "sharedcore/DataFileReader.h"

namespace {

std::string HostPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// The table, loading the definition file when no loaded table has that name.
DSymTable* TableOf(const char* name, const std::string& file) {
  if (!name || !*name) return nullptr;
  DSymTable* table = LoadSymTable(name);
  // A table without fields counts as missing, so it triggers the load too. With no file given, the
  // result of the first lookup stands.
  if ((!table || table->GetCount() == 0) && !file.empty()) {
    try {
      LoadSymDataBase(file.c_str());
    } catch (...) {
      CLog::PrintHeader("Source\\GTool", __LINE__);
      CLog::Printf("%s does not read\n", file.c_str());
      return nullptr;
    }
    // The first lookup gave null or an empty table, so the name has to be looked up again after
    // the load.
    table = LoadSymTable(name);
  }
  return table && table->GetCount() > 0 ? table : nullptr;
}

// DeepLookup serves only as a presence test here. The value travels through an object made for the
// field's own type, and false means that the field is absent or that one of the steps failed.
bool CopyField(DDataManager* destination, DDataManager* source, DSym* sym) {
  DDataManager* holder = nullptr;
  if (!source->DeepLookup(sym->GetId(), holder)) return false;
  std::unique_ptr<DDataObject> value(GetDDataObjectFactory()->Make(sym));
  if (!value) return false;
  return source->Request(sym->GetId(), *value) && destination->Poke(sym->GetId(), *value);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The comparison is case-sensitive, so CountFiles lowers both sides first. A star either stands
// for nothing or swallows one character and stays in force: "a*.x" accepts "ab.x" by swallowing
// the "b".
bool Matches(const char* pattern, const char* name) {
  if (!*pattern) return !*name;
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name && Matches(pattern, name + 1));
  if (!*name) return false;
  return (*pattern == '?' || *pattern == *name) && Matches(pattern + 1, name + 1);
}

}  // namespace

// ---- RecIterator

RecIterator::RecIterator(std::string file) : m_file(std::move(file)) {}
RecIterator::~RecIterator() = default;

char RecIterator::TypeLetter(int code) {
  switch (code) {
    case 10: return 'B';
    case 16: case 102: case 103: case 104: case 111: case 116: case 118: case 124: case 125: return 'I';
    case 17: return 'J';
    case 108: return 'L';
    case 18: case 19: case 20: return 'R';
    case 15: case 121: return 'S';
    case 1: return 'V';
    case 100: case 106: case 122: case 127: case 129: case 146: return 'O';
    default: return 'U';
  }
}

// The caller owns the list and frees it with KillList. Null means that no table with fields was
// found.
CTLList* RecIterator::GetRecList(const char* name) {
  DSymTable* table = TableOf(name, m_file);
  if (!table) return nullptr;
  CTLList* first = nullptr;
  // Points at the link to fill next, so nodes keep the table's order and the first one needs no
  // special case.
  CTLList** tail = &first;
  for (int i = 0; i < table->GetCount(); ++i) {
    DSym* sym = table->GetAt(i);
    *tail = new CTLList{sym->GetId(), TypeLetter(sym->GetCode()), nullptr};
    tail = &(*tail)->next;
  }
  return first;
}

void RecIterator::KillList(CTLList* list) {
  while (list) {
    // The link must be read before its node is deleted.
    CTLList* next = list->next;
    delete list;
    list = next;
  }
}

// ---- GTool

std::string GTool::ConvertValue(std::string number, const char* source, const char* target) {
  // The length of a digit set is its base and a character's position in it is its value. With the
  // sixteen hex digits as source, "1F" gives 1 * 16 + 15 = 31, which the target "01" writes as
  // "11111".
  if (!source || !target) return std::string();
  const size_t from = std::strlen(source), to = std::strlen(target);
  if (from < 2 || to < 2 || number.empty()) return std::string();
  // The value fits 64 bits before each step, so the wider type lets the product be tested against
  // the limit before it can wrap.
  unsigned __int128 value = 0;
  for (char c : number) {
    const char* at = std::strchr(source, c);
    // strchr also finds the terminator, so a zero character inside the number needs its own test.
    if (!at || c == '\0') return std::string();
    value = value * from + static_cast<unsigned>(at - source);
    if (value > UINT64_MAX) return std::string();
  }
  uint64_t n = static_cast<uint64_t>(value);
  std::string out;
  // The body runs once even for zero, which gives the target's first digit instead of an empty
  // string.
  do {
    out.insert(out.begin(), target[n % to]);
    n /= to;
  } while (n);
  return out;
}

std::string GTool::GetSystemTimeString() {
  std::tm local{};
  pln::LocalNow(local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// Counts from local midnight: 01:02:03 gives 3600 + 120 + 3 = 3723.
long GTool::GetCurrentDaySeconds() {
  std::tm local{};
  pln::LocalNow(local);
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

// True means that the table was found and both ends were given. A field that does not copy is
// passed over and does not change the result.
bool GTool::CopyFlatStructure(DDataManager* destination, DDataManager* source, const char* table, const char* file) {
  DSymTable* t = TableOf(table, file ? file : "");
  if (!t || !destination || !source) return false;
  for (int i = 0; i < t->GetCount(); ++i) CopyField(destination, source, t->GetAt(i));
  return true;
}

bool GTool::CopyFlatList(DDataManager* destination, DDataManager* source, CTLList* list) {
  if (!destination || !source) return false;
  for (; list; list = list->next) {
    DDataManager* holder = nullptr;
    if (DSym* sym = source->DeepLookup(list->id, holder)) CopyField(destination, source, sym);
  }
  return true;
}

bool GTool::ResetFlatStructure(DRec* record, const char* table, const char* file) {
  if (!record) return false;
  // Called only so that the definitions get loaded; the loop below uses the record's own table.
  TableOf(table, file ? file : "");
  record->Clear();
  // Blocks keep their bytes through Clear: they are emptied here.
  for (int i = 0; i < record->GetFieldCount(); ++i) {
    DSymTable* t = record->GetSymTable();
    DSym* sym = t ? t->GetAt(i) : nullptr;
    // Several codes share the letter 'O', but only code 100 is emptied here.
    if (sym && RecIterator::TypeLetter(sym->GetCode()) == 'O' && sym->GetCode() == 100) {
      DBlobClipBuffer empty;
      record->Poke(sym, empty);
    }
  }
  // Comes last so that the record ends up unmarked whatever the clearing and the pokes did to the
  // flag.
  record->SetDirtyFlag(false);
  return true;
}

// Returns 1 when a whole line of the BRANCHES data equals the code, ignoring case and surrounding
// blanks, so " ab12 " matches a line "AB12". Neither argument is changed.
int GTool::IsBranchCodeValid(std::string& code, std::string& path) {
  std::string file = HostPath(path);
  if (!file.empty() && file[0] != '/') {
    std::string folder;
    if (CAppConfig* config = CAppConfig::GetInstance()) folder = HostPath(config->GetAppPath(CAppConfig::RATES));
    // The two parts are joined without a separator, so the configured folder has to end with one.
    file = folder + file;
  }
  CDataFileReader reader(file);
  char* text = reader.GetData("BRANCHES");
  if (!text) return 0;
  // GetData hands over an array that must be freed here; the copy lets that happen before the
  // early returns below.
  std::string all(text);
  delete[] text;
  auto trim = [](std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
  };
  const std::string wanted = Lower(trim(code));
  if (wanted.empty()) return 0;
  size_t start = 0;
  // A last line without a newline sets start to size + 1, which ends the loop. After a final
  // newline one empty line is still examined and skipped.
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    const std::string line = trim(all.substr(start, end - start));
    if (!line.empty() && line.rfind("//", 0) != 0 && Lower(line) == wanted) return 1;
    start = end + 1;
  }
  return 0;
}

// ---- GFileCopy

int GFileCopy::CountFiles(const std::string& folder, const std::string& pattern) {
  std::string p = HostPath(pattern);
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  const std::string wanted = Lower(p);
  std::error_code ec;
  int count = 0;
  // With the error code passed in, a folder that cannot be opened gives an empty walk and a count
  // of 0 instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(HostPath(folder), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    if (Matches(wanted.c_str(), Lower(entry.path().filename().string()).c_str())) ++count;
  }
  return count;
}

bool GFileCopy::DirExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(HostPath(path), ec);
}

bool GFileCopy::FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(HostPath(path), ec);
}

bool GFileCopy::CopyFile(const std::string& source, const std::string& target) {
  // The copy is built beside the target and then renamed over it, so a copy that fails midway
  // leaves an existing target as it was.
  const std::string from = HostPath(source), to = HostPath(target), temporary = to + ".tmp";
  std::error_code ec;
  if (!std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, ec)) return false;
  std::filesystem::rename(temporary, to, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

std::vector<long> GTool::ReadIdList(const DDataManager& data, int field) {
  std::vector<long> ids;
  DDataManager* owner = nullptr;
  DSym* sym = data.DeepLookup(field, owner);
  if (!sym || !owner) return ids;
  // A plain number field gives its bytes as a block of one long.
  DBlobClipBuffer block;
  if (!owner->Request(sym, block)) return ids;
  const unsigned used = block.GetBytesUsed();
  const auto* bytes = static_cast<const unsigned char*>(block.SeeData());
  // An empty result therefore covers an unknown field, an unreadable one and a block whose size is
  // not a multiple of four.
  if (!bytes || used % 4 != 0) return ids;  // a block that is no list of longs
  for (unsigned at = 0; at + 4 <= used; at += 4) {
    // The lowest byte comes first whatever the host's byte order: 2C 01 00 00 reads as 44 + 256 =
    // 300. Going through int32_t restores the sign that the next test needs.
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                                         static_cast<uint32_t>(bytes[at + 2]) << 16 |
                                         static_cast<uint32_t>(bytes[at + 3]) << 24);
    if (id >= 0) ids.push_back(id);
  }
  return ids;
}

bool GTool::WriteIdList(DDataManager& data, int field, const std::vector<long>& ids) {
  DDataManager* owner = nullptr;
  DSym* sym = data.DeepLookup(field, owner);
  if (!sym || !owner) return false;
  // A single id is first offered as a plain number, which ReadIdList reads back as a list of one.
  // If that is refused, or the count is not one, the ids go in as a block; no ids give an empty
  // block.
  if (ids.size() == 1 && owner->PokeLong(sym, ids.front())) return true;
  std::string bytes;
  for (long id : ids) {
    const auto v = static_cast<uint32_t>(static_cast<int32_t>(id));
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(v >> shift & 0xFF));
  }
  DBlobClipBuffer block(bytes.data(), static_cast<long>(bytes.size()));
  return owner->Poke(sym, block);
}
