/*
 * Finds the program's folders and reads and writes its INI settings. Init fills the static folder
 * table from voskIni, derives the names of the profile and version files from it, and then lets
 * the command line replace the data folder. The string and integer getters go back to the INI file
 * on each call, so only folders and file names are kept in memory. That state is static and shared
 * by all instances. Init has to run first: until then GetInstance returns null and the folders and
 * derived file names are empty.
 */
#include "AppConfig.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win32/files.h"

CAppConfig* CAppConfig::psingleton = nullptr;
std::map<CAppConfig::AppPath, std::string> CAppConfig::paths;
std::string CAppConfig::profileIni;
std::string CAppConfig::versionIni;
std::string CAppConfig::voskIni = "vosk.ini";
std::string CAppConfig::xovIni = "mi_xov.ini";
const char* CAppConfig::version_v = "V34.00";
const char* CAppConfig::version_num = "34.00";
const char* CAppConfig::version_prev = "33.00";

namespace {

// Init indexes this list with the AppPath value, so the order here must match the enum from
// RUNPATH, as 0, to EXPORTSOURCEPATH. A new folder needs its entry at the same position in both.
const char* const kSlotKeys[] = {"RUNPATH", "RATES", "DATAPATH", "PROFILE", "EXPORTPATH", "BACKUPPATH", "EXPORTSOURCEPATH"};

// Every instance Init makes stays valid (callers may hold it) until the library is unloaded.
std::vector<std::unique_ptr<CAppConfig>>& instances() {
  static std::vector<std::unique_ptr<CAppConfig>> list;
  return list;
}

// True when the path names a regular file that can be opened for reading.
bool readable(const std::string& hostPath) {
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Opening a directory for reading also succeeds, so the file type has to be checked as well.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return ok;
}

}  // namespace

CAppConfig::CAppConfig() = default;
CAppConfig::CAppConfig(const CAppConfig&) = default;
CAppConfig& CAppConfig::operator=(const CAppConfig&) = default;
CAppConfig::~CAppConfig() = default;

// Makes a folder ready to have a file name added: "C:\DATA" becomes "C:\DATA\". Empty text stays
// empty, because a lone backslash would turn an unset folder into the root of the drive.
std::string CAppConfig::FixPath(const std::string& text) {
  if (text.empty() || text.back() == '\\') return text;
  return text + "\\";
}

void CAppConfig::Init(const std::string& commandLine) {
  // A repeated call reads the folders again and moves psingleton to the new instance. The list
  // holds pointers, so its growth does not move the earlier objects.
  instances().push_back(std::make_unique<CAppConfig>());
  psingleton = instances().back().get();
  for (int slot = RUNPATH; slot <= EXPORTSOURCEPATH; ++slot) {
    char buffer[260];
    GetPrivateProfileStringA(version_v, kSlotKeys[slot], "", buffer, sizeof buffer, voskIni.c_str());
    paths[static_cast<AppPath>(slot)] = FixPath(buffer);
  }
  profileIni = paths[PROFILE] + "profile.ini";
  versionIni = paths[DATAPATH] + "version.ini";

  // The data folder of the command line replaces the configured one (but not versionIni).
  static const char kOpen[] = "/DATAPATH<";
  size_t open = commandLine.find(kOpen);
  if (open != std::string::npos) {
    // Skips the ten characters of the opening mark; sizeof also counts the terminator, hence the
    // minus 1. "/DATAPATH<D:\X>" gives "D:\X\". Without a closing bracket the configured folder
    // stays.
    size_t from = open + sizeof kOpen - 1;
    size_t close = commandLine.find('>', from);
    if (close != std::string::npos) paths[DATAPATH] = FixPath(commandLine.substr(from, close - from));
  }
}

CAppConfig* CAppConfig::GetInstance() { return psingleton; }

bool CAppConfig::isAPPConfigValid() {
  char dir[255];
  UINT n = GetWindowsDirectoryA(dir, sizeof dir);
  if (n == 0 || n >= sizeof dir) return false;  // the folder's name does not fit
  std::string path = std::string(dir) + "\\" + voskIni;
  return readable(pln::HostPath(path.c_str()));
}

// The pointer refers to the text held in the map and is good only until Init assigns that slot
// again. A slot not yet filled is created empty, so the result is not null.
const char* CAppConfig::GetAppPath(AppPath slot) { return paths[slot].c_str(); }
const char* CAppConfig::GetAppPath(int slot) { return GetAppPath(static_cast<AppPath>(slot)); }

char* CAppConfig::GetString(const char* section, const char* key, const char* def, char* buffer, int size,
                            const char* file) {
  if (!buffer || size <= 0) return buffer;
  GetPrivateProfileStringA(section, key, def, buffer, static_cast<DWORD>(size), file);
  return buffer;
}

int CAppConfig::GetInt(const char* section, const char* key, int def, const char* file) {
  return static_cast<int>(GetPrivateProfileIntA(section, key, def, file));
}

bool CAppConfig::WriteString(const char* section, const char* key, const char* value, const char* file) {
  return WritePrivateProfileStringA(section, key, value, file) != FALSE;
}

char* CAppConfig::GetAppString(const char* key, const char* def, char* buffer, int size) {
  return GetString(version_v, key, def, buffer, size, voskIni.c_str());
}

char* CAppConfig::GetUserString(const char* key, const char* def, char* buffer, int size) {
  return GetAppString(key, def, buffer, size);
}

int CAppConfig::GetAppInt(const char* key, int def) { return GetInt(version_v, key, def, voskIni.c_str()); }

int CAppConfig::GetUserInt(const char* key, int def) {
  // These two keys are read from the section "profile"; other keys come from the section named
  // after the version.
  bool profileKey = key && (std::strcmp(key, "BitmapHO") == 0 || std::strcmp(key, "PROFILE_OVERRIDE") == 0);
  return GetInt(profileKey ? "profile" : version_v, key, def, voskIni.c_str());
}

bool CAppConfig::WriteUserString(const char* key, const char* value) {
  return WriteString(version_v, key, value, voskIni.c_str());
}

char* CAppConfig::GetProfString(const char* section, const char* key, const char* def, char* buffer, int size) {
  return GetString(section, key, def, buffer, size, profileIni.c_str());
}

int CAppConfig::GetProfInt(const char* section, const char* key, int def) {
  return GetInt(section, key, def, profileIni.c_str());
}

const char* CAppConfig::GetProfName() { return profileIni.c_str(); }

// The file the profile functions read: a bare name is the one in the Windows folder.
bool CAppConfig::isProfileValid() { return readable(pln::HostPath(profileIni.c_str(), true)); }

char* CAppConfig::GetXOVString(const char* section, const char* key, const char* def, char* buffer, int size) {
  return GetString(section, key, def, buffer, size, xovIni.c_str());
}

int CAppConfig::GetXOVInt(const char* section, const char* key, int def) {
  return GetInt(section, key, def, xovIni.c_str());
}

const char* CAppConfig::GetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

const char* CAppConfig::GetVersion() { return version_num; }

// Looks for the version number anywhere in the stored text, so "V34.00" matches "34.00" too. A
// missing file or entry reads as empty text, which passes only when strict is false.
bool CAppConfig::isDataVersionValid(bool strict) {
  char value[255];
  GetPrivateProfileStringA("DATA_INFO", "VERSION", "", value, sizeof value, versionIni.c_str());
  if (std::strstr(value, version_num)) return true;
  return value[0] == '\0' && !strict;
}

void CAppConfig::CreateVersionIni() {
  // The strict test makes a missing version count as invalid, so it is written just like a
  // differing one.
  if (!isDataVersionValid(true)) WritePrivateProfileStringA("DATA_INFO", "VERSION", version_num, versionIni.c_str());
}
