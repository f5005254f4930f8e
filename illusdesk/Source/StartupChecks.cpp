/*
 * Tests the installation that the configuration describes and prepares the process for the
 * desktop. The checks look up folders through CAppConfig and stop at the first problem; most
 * answer false after a message box, while a bad rates folder ends the program through
 * FatalAppExitA. The remaining functions set the environment, load the symbol and type databases,
 * record the version and open or close the link session. The bus managers live in one shared list
 * that CreateBusManagers fills and DeleteBusManagers empties.
 */
#include "StartupChecks.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "DataMngr.h"
#include "GApplication.h"
#include "GCommandLine.h"
#include "MessageMngr.h"
#include "Mi_xov.h"
#include "SegmentAqi.h"
#include "StepMngr.h"
#include "WindowHelpers.h"
#include "WinMngr.h"
#include "DSymTable.h"
#include "sharedforms/GTool.h"
#include "owl/win/winuser.h"
#include "win32.h"
#include "win32/registry.h"

namespace {

// Dereferences the instance without a test, so the configuration must exist before any function
// that uses it is called.
CAppConfig& Config() { return *CAppConfig::GetInstance(); }

// A slot without a path becomes an empty string, which the callers read as a missing key.
std::string Path(int slot) {
  const char* p = Config().GetAppPath(slot);
  return p ? p : "";
}

// The default is the caller's choice: CheckDataVersion passes "INT", while the platform tests pass
// an empty text so that a missing setting matches no link.
std::string XovConnect(const char* def) {
  char buf[80];
  Config().GetXOVString("General", "XOVCONNECT", def, buf, sizeof buf);
  return buf;
}

// The box has no owner window, so it can be shown before the desktop has one.
void Stop(const char* text, const char* caption) {
  MessageBoxExA(nullptr, text, caption, MB_OK | MB_ICONSTOP, 0);
}

}  // namespace

// Only the value 1 is French; any other number, like a missing setting, gives 0.
int StartupLanguage() { return Config().GetUserInt("Language", 0) == 1 ? 1 : 0; }

// The run folder goes to the end of PATH, so folders already there are searched first: "/usr/bin"
// becomes "/usr/bin:/opt/run". An empty PATH gets no leading colon, since an empty entry means the
// current folder. A second call would append the folder again.
void SetupEnvironment() {
  const std::string run = Path(CAppConfig::RUNPATH);
  ::setenv("APPATH", run.c_str(), 1);
  // The host's separator between the folders of PATH.
  const char* old = std::getenv("PATH");
  // Copied before PATH is set again, because setenv may invalidate the pointer getenv returned.
  std::string path = old ? old : "";
  if (!path.empty()) path += ":";
  path += run;
  ::setenv("PATH", path.c_str(), 1);
}

// Only the first failure is reported. Its number is the index into both text tables, so the
// English and French entries must stay in the same order.
bool CheckDataFiles() {
  static const char* const english[] = {
      "SH1001 Cannot Find PRODUCT VUVEDEZAVIDU VALUES.\nPlease call HELP DESK.",
      "SH1002 Cannot Find INTEREST RATE OF THE DAY.\nPlease call HELP DESK.",
      "SH1003 Cannot Find BRANCH CODES.\nPlease call HELP DESK."};
  static const char* const french[] = {
      "SH1001 Les VALEURS D'VUVEDEZAVIDU DES PRODUITS sont introuvables.\nVeuillez contacter le centre d'assistance.",
      "SH1002 Les taux d'int\xE9r\xEAt du jour sont introuvables.\nVeuillez contacter le centre d'assistance.",
      "SH1003 Les codes de succursales sont introuvables.\nVeuillez contacter le centre d'assistance."};
  const std::string rates = Path(CAppConfig::RATES);
  int failed = -1;
  // At least twelve rate files are needed: 11 fails and 12 passes.
  if (GFileCopy::CountFiles(rates, "\\*.erf") <= 11)
    failed = 0;
  else if (GFileCopy::CountFiles(rates, "\\ratedist.df") == 0)
    failed = 1;
  else if (GFileCopy::CountFiles(rates, "\\brcodes.df") == 0)
    failed = 2;
  if (failed < 0) return true;
  // A language other than French is English: the program never stops without saying why.
  if (StartupLanguage() == 1)
    Stop(french[failed], "Erreur");
  else
    Stop(english[failed], "Error");
  return false;
}

// Goes from the key to the folder to the file, so the message names the outermost thing that is
// missing.
bool CheckProfile() {
  const std::string profile = Path(CAppConfig::PROFILE);
  const char* text = nullptr;
  if (profile.empty()) {
    text = "The PROFILE key not found in the file VOSK.INI. Please run SETUP to re-install missing files.";
  } else if (!GFileCopy::DirExists(profile)) {
    text = "The PROFILE directory is missing. Please run SETUP to re-install missing files.";
  } else {
    // No separator is added, so the configured folder has to end with one.
    std::string file = profile + "PROFILE.INI";
    OFSTRUCT info;
    // Opened only to prove that the file can be read; the handle is closed at once and the
    // contents are not looked at.
    HFILE h = OpenFile(file.c_str(), &info, OF_READ);
    if (h == HFILE_ERROR)
      text = "The PROFILE.INI file is missing. Please call the help desk to get a new one.";
    else
      _lclose(h);
  }
  if (!text) return true;
  Stop(text, "Error");
  return false;
}

bool CheckDataVersion() {
  if (Config().isDataVersionValid(false)) return true;
  // Only an exact "MQS" selects the wording for that link; every other setting gets the other
  // instructions.
  const bool mqs = XovConnect("INT") == "MQS";
  const bool french = StartupLanguage() == 1;
  const char* text;
  if (french)
    text = mqs ? "Veuillez choisir l'option \xABPlenora Data Conversion\xBB du menu \xABPlenora\xBB sous le \xABMenu Groupe\xBB "
                 "afin de mettre \xE0 niveau vos donn\xE9" "es, avant d'utiliser la nouvelle version du syst\xE8me Fluviane"
               : "Veuillez choisir l'option \xAB" "Fluviane Conversion des donn\xE9" "es\xBB au menu du DC d'\xAB" "Fluviane\xBB "
                 "afin de mettre \xE0 niveau vos donn\xE9" "es, avant d'utiliser la nouvelle version du syst\xE8me Fluviane";
  else
    text = mqs ? "Please select the \xABPlenora Data Conversion\xBB option from the Plenora folder under Group Menu "
                 "prior to running the new version of Plenora"
               : "Please select the \xABPlenora Data Conversion\xBB option from the Plenora CD-ROM menu prior to running "
                 "the new version of Plenora";
  MessageBoxExA(nullptr, text, french ? "Erreur" : "Error", MB_OK, 0);
  char ended[128];
  if (french)
    std::snprintf(ended, sizeof ended, "Cette session d'Fluviane - %s a \xE9t\xE9 annul\xE9" "e", "Automne 2014");
  else
    std::snprintf(ended, sizeof ended, "This Plenora - %s session has been terminated", "Fall 2014");
  // FatalAppExitA ends the process, so the return below it matters only if that call comes back.
  FatalAppExitA(0, ended);
  return false;
}

bool CheckDataPath() {
  const std::string data = Path(CAppConfig::DATAPATH);
  const char* text = nullptr;
  if (data.empty())
    text = "The DATAPATH key not found in VOSK.INI. Please run SETUP to re-install missing files.";
  else if (!GFileCopy::DirExists(data))
    text = "The DATABASE directory is missing. Please run SETUP to re-install missing files.";
  if (!text) return true;
  Stop(text, "Error");
  return false;
}

// Has no result to test: a missing key or folder ends the program here, and a normal return means
// the folder exists.
void CheckRatesPath() {
  const std::string rates = Path(CAppConfig::RATES);
  if (rates.empty())
    FatalAppExitA(0, "The RATES key is missing from the VOSK.INI . Please run SETUP to re-install missing files.");
  else if (!GFileCopy::DirExists(rates))
    FatalAppExitA(0, "The RATES directory is missing. Please run SETUP to re-install missing files.");
}

// Finds the link name anywhere in the setting, in either case, and the order of the tests decides
// when several occur: "mqs-int" gives 1, not 3. A setting with none of the three gives -1.
int XovPlatformCode() {
  std::string link = XovConnect("");
  for (char& c : link) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (link.find("MSM") != std::string::npos) return 2;
  if (link.find("MQS") != std::string::npos) return 1;
  if (link.find("INT") != std::string::npos) return 3;
  return -1;
}

// Answers 0 for a match and 1 otherwise, so the result must not be read as a truth value. The
// comparison is exact and case-sensitive, unlike XovPlatformCode.
int TestMQS() { return XovConnect("") == "MQS" ? 0 : 1; }

void LoadDatabases() {
  for (const char* name : {"AlLCTL.CTL", "ULCTL.CTL", "LFCTL.CTL", "ANCTL.CTL", "RFCTL.CTL"}) LoadSymDataBase(name);
  for (const char* name : {"ALLTCC.TCC", "ULTCC.TCC", "LFTCC.TCC", "ANTCC.TCC", "RFTCC.TCC", "ULFUND.TCC"})
    LoadTypeDataBase(name);
}

void RegisterVersion() {
  HKEY key = nullptr;
  // A key that cannot be created is passed over silently; start-up does not depend on it. The
  // length 7 below is the six characters of the value and its terminating null, which REG_SZ data
  // includes.
  if (RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tallmere\\Plenora", &key) != ERROR_SUCCESS) return;
  RegSetValueExA(key, "CurrentVersion", 0, REG_SZ, reinterpret_cast<const BYTE*>("V34.00"), 7);
  RegCloseKey(key);
}

namespace {

// The bus managers made at start-up, deleted at the end in the opposite order.
std::vector<CGenericObject*>& Managers() {
  static std::vector<CGenericObject*> managers;
  return managers;
}

}  // namespace

void SetXovPlatform(int code) { setXOVPlateforme(code); }
void SetXovTrace(int level) { setXOVTrace(level, nullptr); }
// The desktop keeps painting and takes the logon box's Cancel while the link waits for a logon reply.
void OpenXovSession() {
  // Set before the session opens, so that a wait during the opening already has the pump.
  xov::SetWaitPump(PumpLinkWait);
  OpenSessionXOV();
}

void CloseXovSession() { CloseSessionXOV(); }

// The managers by their class records, in the bus order the quotation exchange expects: the step manager,
// the message manager, the data manager and the window manager (the quotation dialogs). The command line's
// administrator ("Admin") has the step manager open, view and save quotations.
void CreateBusManagers() {
  // A manager that could not be created is left out, so the list may be shorter than four.
  for (const CRuntimeClass* record :
       {&CStepMngr::classCStepMngr, &CMessageMngr::classCMessageMngr, &CDataMngr::classCDataMngr, &CWinMngr::classCWinMngr})
    if (CGenericObject* made = record->CreateObject()) Managers().push_back(made);
  if (GCommandLine::Parse(IllusdeskCommandLine()).administrator)
    if (auto* steps = dynamic_cast<CStepMngr*>(Managers().empty() ? nullptr : Managers().front()))
      steps->setOnAdminMode();
}

// The optional callback gets each manager while it is still alive, so it can drop references to it
// before the delete. The list ends up empty, and a second call does nothing.
void DeleteBusManagers(void (*going)(CGenericObject*)) {
  std::vector<CGenericObject*>& managers = Managers();
  for (CGenericObject*& manager : managers) {
    if (going) going(manager);
    delete manager;
    manager = nullptr;
  }
  managers.clear();
}

// The AQI fields the quotation's message MAC covers, in the order they enter it; the entry after them ends the list.
void FillMacCodes() {
  // The whole table is zeroed first so that the entry after the last copied symbol is the 0 that
  // ends the list. The copy does not check the size: the table needs room for all symbols and that
  // one entry more.
  std::fill(std::begin(tbMacCode), std::end(tbMacCode), 0);
  std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
}
