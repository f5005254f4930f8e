// Updates and outside programs: the updater patchrun (rate of the day, system update) and the message viewer
// bulletin, both in the run folder, started with an argument vector; the downloaded rate of the day installed.
#include <cstdlib>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "GApplication.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GRates.h"
#include "owl/framewin.h"

namespace {

// Builds the command lines of the two outside programs from the run folder, starts them, and takes
// in the rate file found in the rates folder afterwards. A rate update waits for the updater, then
// installs the file and has the control document load the global rates again. A system update
// starts nothing itself: it closes the main window and leaves its command line in pendingUpdate,
// which StartPendingUpdate launches later. A program that does not start is reported with the
// Windows error code.
constexpr const char* kPatchrunVersion = "34.00";
constexpr const char* kBulletinVersion = "V34.00";

// Callers put file names directly behind the result, so APPATH must end with a separator. When it
// is not set the result is empty and Windows looks for the program on its own search path.
std::string RunFolder() {
  const char* run = std::getenv("APPATH");
  return run ? run : "";
}

std::string RatesPath() {
  const char* p = CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES);
  return p ? p : "";
}

}  // namespace

// An argument without blanks, tabs or quotes goes in unchanged, backslashes included. An empty one
// becomes a pair of quotes, because otherwise the started program would not see it at all.
std::string GApplication::CommandLineOf(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
      line += argument;
      continue;
    }
    // The Windows rules: backslashes before a quote (or the closing one) are doubled, a quote is escaped.
    line += '"';
    size_t backslashes = 0;
    for (char c : argument) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, '\\');
    line += '"';
  }
  return line;
}

std::string GApplication::PatchrunCommandLine(const std::string& runPath, const char* kind) {
  return CommandLineOf({runPath + "patchrun", "/f[" + runPath + "VoskFile.df]",
                        std::string("/k[") + kPatchrunVersion + kind + "]"});
}

std::string GApplication::BulletinCommandLine(const std::string& runPath) {
  return CommandLineOf({runPath + "bulletin.exe", "/ALL_MSG", std::string("/") + kBulletinVersion});
}

// True means that the program was started, not that it succeeded: its exit code is not read, even
// after waiting. On false the callers read GetLastError at once, before another call can change
// it.
bool GApplication::RunProgram(const std::string& commandLine, bool wait) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessA takes a writable buffer, so it gets a copy and the caller's text stays as it
  // was.
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  if (wait) WaitForSingleObject(process.hProcess, INFINITE);
  // Closing the handles does not end the program; it only releases this process's hold on it.
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

namespace {

// A text of the resources with the Windows code of the failure and what failed behind it.
std::string FailureText(GControlDocument* control, int id, const char* fallback, DWORD code, const char* what) {
  // The text has to end with an open parenthesis, which is closed here: code 5 with " Copy" ends
  // the message with (5 Copy). Without a control document, or with an empty resource, the fallback
  // is used.
  std::string text = control ? control->PeekString(id) : std::string();
  if (text.empty()) text = fallback;
  return text + std::to_string(code) + what + ")";
}

}  // namespace

void GApplication::UpdateRates(bool fromInternet) {
  if (RunProgram(PatchrunCommandLine(RunFolder(), fromInternet ? "/RATESINT" : "/RATESDISK"), true)) {
    if (InstallRateOfTheDay()) controlDocument->LoadGlobalRates(0, session);
    return;
  }
  const DWORD code = GetLastError();
  MessageBoxExA(nullptr,
                FailureText(controlDocument, 1758, "SH0022 Plenora was unable to launch Patchrun.\n(", code, "").c_str(),
                "", MB_OK | MB_ICONSTOP, 0);
}

void GApplication::UpdateSystem(bool fromInternet) {
  const std::string line = PatchrunCommandLine(RunFolder(), fromInternet ? "/FIXINT" : "/FIXDISK");
  // SendMessage returns only after the close has been handled, so the test below sees whether the
  // window is still there.
  if (MainWindow && MainWindow->GetHandle()) MainWindow->SendMessage(WM_CLOSE);
  // A close the user cancelled leaves the frame up: then nothing is started. Otherwise the updater starts once
  // the application has gone (its settings and backup written), so it never works over a running program.
  if (MainWindow && MainWindow->GetHandle() && ::IsWindow(MainWindow->GetHandle())) return;
  pendingUpdate = line;
}

void GApplication::StartPendingUpdate() {
  if (pendingUpdate.empty()) return;
  // The line is taken out before the start, so a second call does nothing. The program is not
  // waited for, as it has to outlive this one.
  const std::string line = std::move(pendingUpdate);
  pendingUpdate.clear();
  if (RunProgram(line, false)) return;
  const DWORD code = GetLastError();
  MessageBoxExA(nullptr, FailureText(nullptr, 0, "SH0022 Plenora was unable to launch Patchrun.\n(", code, "").c_str(),
                "", MB_OK | MB_ICONSTOP, 0);
}

// True only when the downloaded file was read, copied over the one in use and deleted. The tables
// are local and only prove that the file reads; the rates reach the application through
// LoadGlobalRates in UpdateRates.
bool GApplication::InstallRateOfTheDay() {
  GRatesTableList tables(profile ? profile->GetRatesBase() : 0.0, profile ? profile->GetRatesAdjustment() : 0.0);
  const std::string rates = RatesPath();
  const std::string downloaded = rates + "ratedist.tmp", inUse = rates + "ratedist.df";
  HWND owner = MainWindow ? MainWindow->GetHandle() : nullptr;
  auto say = [owner](const std::string& text) { MessageBoxExA(owner, text.c_str(), "", MB_OK | MB_ICONSTOP, 0); };

  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(downloaded.c_str(), &found);
  // No downloaded file means nothing to install, which is no error: no message is shown.
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  // Clears a read-only attribute, which would make the later DeleteFileA fail.
  _chmod(downloaded.c_str(), _S_IREAD | _S_IWRITE);
  if (tables.ReadRateFile(downloaded) != 0) {
    std::string text = controlDocument->PeekString(1759);
    say(text.empty() ? "SH0023 Invalid rate file, the rates won't be updated." : text);
    // The refused file is removed so that a later call does not find it again.
    DeleteFileA(downloaded.c_str());
    return false;
  }
  const char* copyFailed = "SH0024 Plenora was unable to copy the rate file, the rates won't be updated.\n(";
  // CopyFileA cannot overwrite a read-only file. The result is ignored because there may be no
  // file in use yet.
  _chmod(inUse.c_str(), _S_IREAD | _S_IWRITE);
  if (!CopyFileA(downloaded.c_str(), inUse.c_str(), FALSE)) {
    const DWORD code = GetLastError();
    say(FailureText(controlDocument, 1760, copyFailed, code, " Copy"));
    return false;
  }
  _chmod(inUse.c_str(), _S_IREAD | _S_IWRITE);
  if (!DeleteFileA(downloaded.c_str())) {
    const DWORD code = GetLastError();
    say(FailureText(controlDocument, 1760, copyFailed, code, " Delete"));
    return false;
  }
  return true;
}

void GApplication::CmUpdatesEnable(TCommandEnabler& enabler) { enabler.Enable(!profile || profile->GetLinkSetting() != 2); }

// A command its enabler disables does nothing, whatever sent it.
void GApplication::CmRatesInternet() {
  if (CommandEnabled(3571)) UpdateRates(true);
}
void GApplication::CmRatesDisk() {
  if (CommandEnabled(3585)) UpdateRates(false);
}
void GApplication::CmUpdateInternet() {
  if (CommandEnabled(3582)) UpdateSystem(true);
}
void GApplication::CmUpdateDisk() {
  if (CommandEnabled(3586)) UpdateSystem(false);
}

void GApplication::CmAllMessages() {
  const std::string run = RunFolder();
  // RunProgram names no directory of its own, so the viewer inherits this one. It stays the
  // current directory after the viewer has closed.
  if (!run.empty()) SetCurrentDirectoryA(run.c_str());
  if (RunProgram(BulletinCommandLine(run), true)) return;
  const DWORD code = GetLastError();
  MessageBoxExA(nullptr,
                FailureText(controlDocument, 1748, "SH0021 Plenora was unable to launch Bulletin.\n(", code, "").c_str(),
                "", MB_OK | MB_ICONSTOP, 0);
}
