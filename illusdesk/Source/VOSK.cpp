// illusdesk's main function: the crash filter, the configuration, the log, the environment, the checks of the
// installation, the caches, the installed version, the back-office link, the databases and the bus; then the
// application object and its message loop, and the shutdown of what was started.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "AppConfig.h"
#include "DIBCache.h"
#include "GApplication.h"
#include "Log.h"
#include "ReportCache.h"
#include "StartupChecks.h"
#include "owl/win/backends.h"
#include "win32/exception.h"
#include "win32/msgbox.h"

namespace {

// Takes the process from its command line to its exit status. The message boxes are chosen first,
// so that even a missing configuration can be reported; the configuration comes next because the
// log is placed in its data folder. An inner handler shows the text of a standard exception, the
// outer ones log whatever else is thrown and show the general message, and all of them go through
// Shutdown.
const char* const kUnexpected =
    "An unexpected error has occurred and the application will close.\nPlease restart Plenora.\n\n"
    "Une erreur inattendue s'est produite et l'application va se terminer.\nS.V.P. red\xE9marrez Fluviane.";

// Boxes nobody can see: no display, or Qt's offscreen or minimal platform.
bool NobodySees() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // Only the beginning is compared, so a platform name followed by options still matches. Another
  // platform named here counts as visible even when no display variable is set.
  if (platform && (std::strncmp(platform, "offscreen", 9) == 0 || std::strncmp(platform, "minimal", 7) == 0))
    return true;
  return !platform && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

void LogCaught(const char* source, long line, const char* what) {
  CLog::PrintHeader(source, line);
  if (what)
    CLog::Printf("Caught exception (%s)\n", what);
  else
    CLog::Printf("Caught unknown exception\n");
}

// The shutdown steps: the back-office session, the trace and the bus managers.
void Shutdown() {
  // Also reached after a failure halfway through the start-up, so these calls must cope with a
  // session or managers that were never made.
  CloseXovSession();
  SetXovTrace(0);
  DeleteBusManagers();
}

void RunApplication() {
  try {
    // The application object lives inside the try block: it is destroyed before a handler logs,
    // and before main calls Shutdown.
    GApplication app;
    app.Run();
  } catch (const char* text) {
    LogCaught(__FILE__, __LINE__, text);
    throw;
  } catch (const CException& e) {
    LogCaught(__FILE__, __LINE__, e.data);
    throw;
  } catch (...) {
    LogCaught(__FILE__, __LINE__, nullptr);
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Static because the installed pointer is used for as long as the process can show a message.
  static pln::StandardErrorMessageBoxes unseen;
  if (NobodySees())
    pln::InstallMessageBoxes(&unseen);
  else
    pln::win::InstallQtBackends();

  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  SetIllusdeskCommandLine(commandLine);

  SetUnhandledExceptionFilter(_VoskUnhandledExceptionFilter);
  if (!CAppConfig::isAPPConfigValid()) {
    MessageBoxExA(nullptr, "VOSK.INI file missing. Please run SETUP to re-install missing files.", "Error",
                  MB_OK | MB_ICONSTOP, 0);
    std::exit(1);
  }
  CAppConfig::Init(commandLine);
  CAppConfig* config = CAppConfig::GetInstance();
  CLog::Init((std::string(config->GetAppPath(CAppConfig::DATAPATH)) + "log.txt").c_str());
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf("----- Application Started -----\n");
  pln::SetDebugMessagesToLog(true);

  try {
    SetupEnvironment();
    // The first check that fails stops the others. The caches, databases and managers are still
    // set up after a failure; only the application object is left out.
    const bool passed = CheckDataFiles() && CheckProfile() && CheckDataVersion() && CheckDataPath();
    CDIBCache::Init(config->GetAppPath(CAppConfig::RUNPATH));
    CReportCache::Init(config->GetAppPath(CAppConfig::RUNPATH));
    RegisterVersion();
    try {
      SetXovPlatform(XovPlatformCode());
      if (int level = config->GetUserInt("XOVTRACE", 0)) SetXovTrace(level);
      // Zero means that the link is exactly "MQS"; no other link opens a session here.
      if (TestMQS() == 0) OpenXovSession();
      LoadDatabases();
      CreateBusManagers();
      FillMacCodes();
      if (passed) RunApplication();
      Shutdown();
    } catch (const std::exception& e) {
      MessageBoxExA(nullptr, e.what(), "Exception", MB_OK, 0);
      Shutdown();
    }
  } catch (const char* text) {
    LogCaught(__FILE__, __LINE__, text);
    MessageBoxExA(nullptr, kUnexpected, "Error", MB_OK, 0);
    Shutdown();
  } catch (const CException& e) {
    LogCaught(__FILE__, __LINE__, e.data);
    MessageBoxExA(nullptr, kUnexpected, "Error", MB_OK, 0);
    Shutdown();
  } catch (...) {
    LogCaught(__FILE__, __LINE__, nullptr);
    MessageBoxExA(nullptr, kUnexpected, "Error", MB_OK, 0);
    Shutdown();
  }
  // The status is 1 after a start-up transaction that failed, set by RunTransactionAtStartup.
  return IllusdeskExitStatus();
}
