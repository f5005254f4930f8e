// Private-profile (INI) files with the Windows rules: bare names in the Windows folder, case-insensitive
// sections and keys, first match wins, values trimmed of blanks, caller buffers truncated and terminated.
// A write rebuilds the file in a temporary file beside it and renames it over the old one.
// Reads go through a parsed copy of each file, kept while the file's identity, size and times stay the same, so
// that a caller reading many keys reads and splits the file once.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win32.h"
#include "win32/files.h"
#include "win32/profile.h"

namespace pln {
bool DefaultDeviceLine(std::string& line);
}

namespace {

thread_local DWORD g_lastError = 0;

std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool equalNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string profilePath(LPCSTR file) {
  std::string name = file ? file : "win.ini";
  return pln::HostPath(name.c_str(), true);
}

bool readLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return true;
}

// "[name]" -> name; false for lines that are not section headers.
bool sectionName(std::string_view line, std::string_view& name) {
  std::string_view t = trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = trim(t.substr(1, close - 1));
  return true;
}

// "key=value" -> key, value; false for lines without '=' (comments, blanks).
bool keyValue(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = trim(t.substr(0, eq));
  value = trim(t.substr(eq + 1));
  return true;
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A file split once: its lines, every section header in order, and for the first section of each name (names
// and keys compared without case) its lines, its keys in order and the value of each key's first line.
struct ParsedProfile {
  struct Section {
    size_t begin = 0, end = 0;  // the lines after the header, up to the next header
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::string> values;  // by lower-case key; the first line of a key wins
  };
  std::vector<std::string> lines;
  std::vector<std::string> sectionNames;
  std::unordered_map<std::string, Section> sections;  // by lower-case name; the first section of a name

  const Section* find(const char* name) const {
    auto it = sections.find(lowerAscii(name));
    return it == sections.end() ? nullptr : &it->second;
  }
};

// The file's bytes, false when it cannot be read.
bool readBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = std::move(all).str();
  return !in.bad();
}

// Lines as std::getline gives them, each without a last '\r'.
std::shared_ptr<const ParsedProfile> parse(std::string_view bytes) {
  auto parsed = std::make_shared<ParsedProfile>();
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    parsed->lines.emplace_back(line);
    at = end + 1;
  }
  ParsedProfile::Section* current = nullptr;  // null outside a section or in a later one of the same name
  for (size_t i = 0; i < parsed->lines.size(); ++i) {
    const std::string& l = parsed->lines[i];
    std::string_view n, k, v;
    if (sectionName(l, n)) {
      if (current) current->end = i;
      parsed->sectionNames.emplace_back(n);
      auto [it, fresh] = parsed->sections.try_emplace(lowerAscii(n));
      current = fresh ? &it->second : nullptr;
      if (current) current->begin = current->end = i + 1;
      continue;
    }
    if (!current || !keyValue(l, k, v)) continue;
    current->keys.emplace_back(k);
    current->values.try_emplace(lowerAscii(k), v);
  }
  if (current) current->end = parsed->lines.size();
  return parsed;
}

// The parsed copies, by path. A copy is used while the file keeps its device, inode, size, change and
// modification times. A file changed again within one tick of the file system's clock keeps its times, so
// until the copy was taken the settle time after the file's last change, the file's bytes are read and compared as
// well (the split and the index are what take the time). A write through these functions forgets the copy.
struct ProfileCache {
  struct Key {
    dev_t dev;
    ino_t ino;
    off_t size;
    int64_t mtime, ctime;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    bool settled;
    std::string bytes;  // while not settled
    std::shared_ptr<const ParsedProfile> parsed;
  };
  static inline std::atomic<int64_t> settleTime{100'000'000};  // ns
  static constexpr size_t kFiles = 32;

  std::mutex mutex;
  std::unordered_map<std::string, Entry> entries;

  static int64_t ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }
  static bool keyOf(const std::string& path, Key& key) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    key = Key{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
    return true;
  }
  static bool settledAt(const Key& key, int64_t readAt) {
    return readAt - std::max(key.mtime, key.ctime) >= settleTime.load(std::memory_order_relaxed);
  }
  static int64_t now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // The copy of the file at path, whose key was just taken.
  std::shared_ptr<const ParsedProfile> load(const std::string& path, const Key& key) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      auto it = entries.find(path);
      if (it != entries.end() && it->second.settled && it->second.key == key) return it->second.parsed;
    }
    const int64_t readAt = now();
    std::string bytes;
    if (!readBytes(path, bytes)) {
      forget(path);
      return nullptr;
    }
    Key after{};
    const bool unchanged = keyOf(path, after) && after == key;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(path);
    if (it != entries.end() && it->second.key == key && it->second.bytes == bytes) {
      if (unchanged && settledAt(key, readAt)) {
        it->second.settled = true;
        it->second.bytes = std::string();
      }
      return it->second.parsed;
    }
    std::shared_ptr<const ParsedProfile> parsed = parse(bytes);
    // The copy is kept only when the file did not change while it was read.
    if (unchanged) {
      if (entries.size() >= kFiles && it == entries.end()) entries.clear();
      const bool settled = settledAt(key, readAt);
      entries[path] = Entry{key, settled, settled ? std::string() : std::move(bytes), parsed};
    } else if (it != entries.end()) {
      entries.erase(it);
    }
    return parsed;
  }

  void forget(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    entries.erase(path);
  }
};

ProfileCache& profileCache() {
  static ProfileCache* cache = new ProfileCache;  // lives to the end of the process, for readers at exit
  return *cache;
}

// The parsed copy of a profile file, null when there is none. The name as written (slashes for backslashes, no
// drive, a bare name in the Windows folder) is the host path whenever it exists, which saves the host path's
// own look; otherwise the host path's case-blind walk finds it.
std::shared_ptr<const ParsedProfile> loadProfile(LPCSTR file) {
  std::string p = file ? file : "win.ini";
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) p.erase(0, 2);
  if (p.find('/') == std::string::npos) p = pln::WindowsFolder() + "/" + p;
  ProfileCache::Key key{};
  if (!p.empty() && ProfileCache::keyOf(p, key)) return profileCache().load(p, key);
  const std::string host = profilePath(file);
  if (ProfileCache::keyOf(host, key)) return profileCache().load(host, key);
  profileCache().forget(host);
  return nullptr;
}

// Copies into the caller's buffer with truncation; the result counts the characters copied.
DWORD copyOut(std::string_view text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// A value in double or single quotes loses them, as Windows does.
std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Copies a list of zero-terminated items into the buffer, ending with a second zero; items that do not fit are
// cut, and the result is then size - 2, as Windows answers.
DWORD copyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  DWORD pos = 0;
  for (const std::string& item : items) {
    for (char c : item) {
      if (pos + 2 >= size) {
        buffer[pos] = '\0';
        buffer[pos + 1] = '\0';
        return size - 2;
      }
      buffer[pos++] = c;
    }
    if (pos + 2 >= size) {
      buffer[pos] = '\0';
      buffer[pos + 1] = '\0';
      return size - 2;
    }
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  if (pos == 0 && size > 1) buffer[1] = '\0';
  return pos;
}

}  // namespace

void pln::SetProfileSettleTime(int64_t nanoseconds) { ProfileCache::settleTime = nanoseconds; }

extern "C" {

DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD code) { g_lastError = code; }

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  std::string dir = pln::WindowsFolder();
  if (!buffer || size <= dir.size()) return static_cast<UINT>(dir.size() + 1);
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return static_cast<UINT>(dir.size());
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file) {
  std::shared_ptr<const ParsedProfile> parsed = loadProfile(file);
  if (!section) {
    // The names of all sections.
    static const std::vector<std::string> none;
    return copyList(parsed ? parsed->sectionNames : none, buffer, size);
  }
  const ParsedProfile::Section* found = parsed ? parsed->find(section) : nullptr;
  if (!key) {
    static const std::vector<std::string> none;
    return copyList(found ? found->keys : none, buffer, size);
  }
  if (found) {
    auto it = found->values.find(lowerAscii(key));
    if (it != found->values.end()) return copyOut(unquote(it->second), buffer, size);
  }
  // The default loses trailing blanks, as on Windows.
  std::string_view d = def ? std::string_view(def) : std::string_view();
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  return copyOut(d, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT def, LPCSTR file) {
  char buf[64];
  char marker[] = "\x01";
  GetPrivateProfileStringA(section, key, marker, buf, sizeof buf, file);
  if (std::strcmp(buf, marker) == 0) return static_cast<UINT>(def);
  // The decimal number at the start of the value (a leading minus is taken), 0 when there is none.
  const char* p = buf;
  bool neg = false;
  if (*p == '-') {
    neg = true;
    ++p;
  }
  uint32_t v = 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    while (std::isxdigit(static_cast<unsigned char>(*p))) {
      int d = std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : (std::tolower(*p) - 'a' + 10);
      v = v * 16 + static_cast<uint32_t>(d);
      ++p;
    }
  } else {
    while (*p >= '0' && *p <= '9') v = v * 10 + static_cast<uint32_t>(*p++ - '0');
  }
  return neg ? static_cast<UINT>(0u - v) : v;
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = profilePath(file);
  std::vector<std::string> lines;
  readLines(path, lines);

  // Find the first matching section and, in it, the first matching key.
  long secStart = -1, secEnd = static_cast<long>(lines.size()), keyLine = -1;
  for (long i = 0; i < static_cast<long>(lines.size()); ++i) {
    std::string_view n, k, v;
    if (sectionName(lines[i], n)) {
      if (secStart >= 0) {
        secEnd = i;
        break;
      }
      if (equalNoCase(n, section)) secStart = i;
      continue;
    }
    if (secStart >= 0 && keyLine < 0 && key && keyValue(lines[i], k, v) && equalNoCase(k, key)) keyLine = i;
  }

  if (!key) {
    // Remove the whole section.
    if (secStart < 0) return TRUE;
    lines.erase(lines.begin() + secStart, lines.begin() + secEnd);
  } else if (!value) {
    if (keyLine < 0) return TRUE;
    lines.erase(lines.begin() + keyLine);
  } else {
    std::string entry = std::string(key) + "=" + value;
    if (keyLine >= 0) {
      // The key keeps the spelling it has in the file.
      std::string_view k, v;
      keyValue(lines[keyLine], k, v);
      lines[keyLine] = std::string(k) + "=" + value;
    } else if (secStart >= 0) {
      // After the section's last non-blank line.
      long at = secEnd;
      while (at - 1 > secStart && trim(lines[at - 1]).empty()) --at;
      lines.insert(lines.begin() + at, entry);
    } else {
      lines.push_back(std::string("[") + section + "]");
      lines.push_back(entry);
    }
  }

  std::string text;
  for (const std::string& l : lines) {
    text += l;
    text += "\r\n";
  }
  profileCache().forget(path);
  if (!pln::ReplaceFileContents(path, text)) {
    SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file) {
  std::vector<std::string> items;
  if (section) {
    std::shared_ptr<const ParsedProfile> parsed = loadProfile(file);
    if (const ParsedProfile::Section* found = parsed ? parsed->find(section) : nullptr) {
      for (size_t i = found->begin; i < found->end; ++i) {
        std::string_view t = trim(parsed->lines[i]);
        if (!t.empty() && t.front() != ';') items.emplace_back(t);
      }
    }
  }
  return copyList(items, buffer, size);
}

static bool keyPresent(LPCSTR section, LPCSTR key, LPCSTR file) {
  char probe[4];
  GetPrivateProfileStringA(section, key, "\x01\x02", probe, sizeof probe, file);
  return std::strcmp(probe, "\x01\x02") != 0;
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size) {
  // [windows] device= without a line of its own names the printer list's default, as Windows answers it.
  std::string line;
  if (section && key && equalNoCase(section, "windows") && equalNoCase(key, "device") &&
      !keyPresent(section, key, "win.ini") && pln::DefaultDeviceLine(line))
    return GetPrivateProfileStringA(section, key, line.c_str(), buffer, size, "win.ini");
  return GetPrivateProfileStringA(section, key, def, buffer, size, "win.ini");
}

UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT def) { return GetPrivateProfileIntA(section, key, def, "win.ini"); }

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileStringA(section, key, value, "win.ini");
}

}  // extern "C"
