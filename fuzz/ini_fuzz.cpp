// INI files through the private-profile functions (vosk.ini, profile.ini, mi_xov.ini): every section and key
// the file names read as text (into small and large buffers) and as a number, whole sections read; then a key
// written, replaced and deleted, which must read back as written while every other key keeps its value.
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "FuzzKit.h"
#include "win32.h"
#include "win32/profile.h"

namespace {

// The names of a double-NUL list.
std::vector<std::string> Names(const char* list, DWORD length) {
  std::vector<std::string> out;
  for (DWORD at = 0; at < length && list[at] && out.size() < 32;) {
    out.emplace_back(list + at);
    at += static_cast<DWORD>(out.back().size()) + 1;
  }
  return out;
}

std::string Get(const std::string& section, const std::string& key, const std::string& file) {
  static std::vector<char> buffer(70000);  // one for the process: a run reads hundreds of keys
  const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "\x01", buffer.data(),
                                           static_cast<DWORD>(buffer.size()), file.c_str());
  return std::string(buffer.data(), n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  // A run's files change only through the profile functions or between runs, whose copies the run folder
  // forgets: a copy is trusted at once, not compared with the file's bytes at every read.
  static const bool settled = (pln::SetProfileSettleTime(0), true);
  (void)settled;
  fuzzkit::RunFolder dir;
  const std::string file = dir.Write("IN.INI", data, size);
  dir.Write("ORIGINAL.INI", data, size);
  // The process's buffers: a run lists hundreds of sections.
  static std::vector<char> list(70000), keys(70000), whole(4096);
  const DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", list.data(), static_cast<DWORD>(list.size()),
                                           file.c_str());
  std::vector<std::pair<std::string, std::string>> seen;  // (section, key) pairs with their values
  std::vector<std::string> values;
  for (const std::string& section : Names(list.data(), n)) {
    const DWORD k = GetPrivateProfileStringA(section.c_str(), nullptr, "", keys.data(),
                                             static_cast<DWORD>(keys.size()), file.c_str());
    GetPrivateProfileSectionA(section.c_str(), whole.data(), static_cast<DWORD>(whole.size()), file.c_str());
    for (const std::string& key : Names(keys.data(), k)) {
      char small[4];
      GetPrivateProfileStringA(section.c_str(), key.c_str(), "", small, sizeof small, file.c_str());
      GetPrivateProfileIntA(section.c_str(), key.c_str(), -1, file.c_str());
      seen.emplace_back(section, key);
      values.push_back(Get(section, key, file));
    }
  }

  // A new key and a new section written, a key replaced, then the new key deleted.
  const std::string section = seen.empty() ? std::string("Fuzz") : seen[0].first;
  if (!WritePrivateProfileStringA(section.c_str(), "FuzzAdded", "one=two", file.c_str()))
    return 0;  // a file that cannot be replaced (a folder of that name ...) is left alone
  if (Get(section, "FuzzAdded", file) != "one=two") fuzzkit::Fail("a written key reads back otherwise");
  WritePrivateProfileStringA("FuzzSection", "Key", "value", file.c_str());
  if (Get("FuzzSection", "Key", file) != "value") fuzzkit::Fail("a key of a new section reads back otherwise");
  // A deletion takes the first key of the name away: a later key of that name (the file's own, which a key
  // list cut by a NUL in a line may not have shown) is then read.
  const bool twice = Get(section, "FuzzAdded", dir / "ORIGINAL.INI") != "\x01";
  WritePrivateProfileStringA(section.c_str(), "FuzzAdded", nullptr, file.c_str());
  if (!twice && Get(section, "FuzzAdded", file) != "\x01") fuzzkit::Fail("a deleted key is still there");
  for (size_t i = 0; i < seen.size(); ++i) {
    if (strcasecmp(seen[i].second.c_str(), "FuzzAdded") == 0 || strcasecmp(seen[i].first.c_str(), "FuzzSection") == 0)
      continue;
    if (Get(seen[i].first, seen[i].second, file) != values[i]) fuzzkit::Fail("a write changed another key");
  }
  return 0;
}
