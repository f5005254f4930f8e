// Private-profile (INI) files with the Windows rules: bare names in the Windows folder, case-insensitive
// sections and keys, first match wins, values trimmed of blanks, caller buffers truncated and terminated.
// A write rebuilds the file in a temporary file beside it and renames it over the old one.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win32.h"
#include "win32/files.h"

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
  std::vector<std::string> lines;
  bool have = readLines(profilePath(file), lines);
  if (!section) {
    // The names of all sections.
    std::vector<std::string> names;
    for (const std::string& l : lines) {
      std::string_view n;
      if (sectionName(l, n)) names.emplace_back(n);
    }
    return copyList(names, buffer, size);
  }
  bool inSection = false;
  std::vector<std::string> keys;
  bool sectionSeen = false;
  if (have) {
    for (const std::string& l : lines) {
      std::string_view n, k, v;
      if (sectionName(l, n)) {
        if (sectionSeen && inSection) break;  // first matching section only
        inSection = equalNoCase(n, section);
        sectionSeen = sectionSeen || inSection;
        continue;
      }
      if (!inSection || !keyValue(l, k, v)) continue;
      if (!key) {
        keys.emplace_back(k);
        continue;
      }
      if (equalNoCase(k, key)) return copyOut(unquote(v), buffer, size);
    }
  }
  if (!key) return copyList(keys, buffer, size);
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
  if (!pln::ReplaceFileContents(path, text)) {
    SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file) {
  std::vector<std::string> lines, items;
  if (section && readLines(profilePath(file), lines)) {
    bool in = false, seen = false;
    for (const std::string& l : lines) {
      std::string_view n;
      if (sectionName(l, n)) {
        if (seen && in) break;
        in = equalNoCase(n, section);
        seen = seen || in;
        continue;
      }
      std::string_view t = trim(l);
      if (in && !t.empty() && t.front() != ';') items.emplace_back(t);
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
