// The system's configuration: the seven folders, the user settings of the main INI file, the profile, the data
// version and the back-office INI file. Only the folders and three file names are kept; everything else is read
// from the INI files on every call. Instances hold nothing: every operation works on the class's static state.
#pragma once

#include <map>
#include <string>

#include "win32.h"

class PLN_EXPORT CAppConfig {
 public:
  // The slots of paths, each read from the key of the same name in section [V34.00] of the main INI file.
  enum AppPath : int {
    RUNPATH = 0,
    RATES = 1,
    DATAPATH = 2,
    PROFILE = 3,
    EXPORTPATH = 4,
    BACKUPPATH = 5,
    EXPORTSOURCEPATH = 6,
  };

  CAppConfig();
  CAppConfig(const CAppConfig&);
  CAppConfig& operator=(const CAppConfig&);
  virtual ~CAppConfig();

  // Makes the singleton, reads the folders and applies a "/DATAPATH<folder>" of the command line.
  static void Init(const std::string& commandLine);
  static CAppConfig* GetInstance();
  // True when the main INI file can be opened for reading in the Windows folder; callable before Init.
  static bool isAPPConfigValid();

  // The folder of a slot with its trailing backslash, or the empty text (also for a slot outside 0-6).
  const char* GetAppPath(AppPath slot);
  const char* GetAppPath(int slot);

  // Section [V34.00] of the main INI file. GetAppString and GetUserString are one operation.
  char* GetAppString(const char* key, const char* def, char* buffer, int size);
  char* GetUserString(const char* key, const char* def, char* buffer, int size);
  int GetAppInt(const char* key, int def);
  // Keys "BitmapHO" and "PROFILE_OVERRIDE" (exactly so spelt) come from section [profile], all others from
  // section [V34.00].
  int GetUserInt(const char* key, int def);
  bool WriteUserString(const char* key, const char* value);

  // The profile file.
  char* GetProfString(const char* section, const char* key, const char* def, char* buffer, int size);
  int GetProfInt(const char* section, const char* key, int def);
  const char* GetProfName();
  bool isProfileValid();

  // The back-office INI file.
  char* GetXOVString(const char* section, const char* key, const char* def, char* buffer, int size);
  int GetXOVInt(const char* section, const char* key, int def);

  // The process environment variable, or null.
  const char* GetEnv(const char* name);
  const char* GetVersion();
  // True when the data-version file's [DATA_INFO] VERSION holds the accepted version; an empty or missing value
  // passes unless strict.
  bool isDataVersionValid(bool strict);
  // Writes the accepted version when the strict test fails.
  void CreateVersionIni();

  static CAppConfig* psingleton;
  static std::map<AppPath, std::string> paths;
  static std::string profileIni;
  static std::string versionIni;
  static std::string voskIni;
  static std::string xovIni;
  static const char* version_v;
  static const char* version_num;
  static const char* version_prev;

 private:
  char* GetString(const char* section, const char* key, const char* def, char* buffer, int size, const char* file);
  int GetInt(const char* section, const char* key, int def, const char* file);
  bool WriteString(const char* section, const char* key, const char* value, const char* file);
  static std::string FixPath(const std::string& text);
};
