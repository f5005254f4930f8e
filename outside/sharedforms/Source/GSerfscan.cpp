// The head-office report of an engine's input: serfscan run on the input dump of a calculation, for the
// universal-life and life adaptors alike.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "FileNames.h"
#include "Log.h"
#include "sharedforms/GEngineAdaptor.h"
#include "win32.h"
#include "win32/files.h"
#include "win32/module.h"

namespace {

unsigned g_serfscanWait = 20000;
// Longest path and command line the adaptors assemble (the engines and serfscan take no more).
constexpr size_t kMaxPath = 255;
constexpr size_t kMaxCommandLine = 499;

// The argument quoted for a Windows command line: every argument reaches the program whole.
std::string Quoted(const std::string& arg) {
  std::string out = "\"";
  size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    if (c == '"') {
      out.append(slashes * 2 + 1, '\\');
    } else {
      out.append(slashes, '\\');
    }
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, '\\');
  out += '"';
  return out;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(pln::HostPath(path.c_str()), error);
}

}  // namespace

void GEngineAdaptor::SetSerfscanWait(unsigned milliseconds) { g_serfscanWait = milliseconds; }

std::string GEngineAdaptor::SerfscanOutputName(const std::string& proposalName) {
  return pln::PlainFileName(proposalName, 64);
}

void GEngineAdaptor::RunSerfscan(const std::string& proposalName, const std::string& dataPath, const char* input,
                                 const char* description, const std::string& timeoutText) {
  // One separator at the end, of the kind the folder uses.
  auto withSeparator = [](std::string f) {
    while (!f.empty() && (f.back() == '\\' || f.back() == '/')) f.pop_back();
    return f + (f.find('/') != std::string::npos ? '/' : '\\');
  };
  // The program: in the installation's run folder, then in the program's own; never in the current folder.
  std::string run;
  if (CAppConfig* config = CAppConfig::GetInstance()) {
    const char* configured = config->GetAppPath(CAppConfig::RUNPATH);
    if (configured && *configured) run = withSeparator(configured);
  }
  std::string folder;
  if (!run.empty() && Exists(run + "serfscan"))
    folder = run;
  else if (*pln::ProgramFolder() && Exists(withSeparator(pln::ProgramFolder()) + "serfscan"))
    folder = withSeparator(pln::ProgramFolder());
  if (folder.empty()) {
    CLog::Printf("serfscan is not in the run folder or the program's folder\n");
    return;
  }
  // The description file and the current folder are the run folder's (the program's without one).
  if (run.empty()) run = folder;
  const std::string name = SerfscanOutputName(proposalName);
  const std::string program = folder + "serfscan";
  std::string line = Quoted(program) + " " + Quoted("-c" + proposalName) + " " + Quoted("-i" + dataPath + input) +
                     " " + Quoted("-o" + dataPath + name + ".txt") + " " + Quoted("-d" + run + description) + " " +
                     Quoted("-tOff");
  if (line.size() > kMaxCommandLine || (dataPath + name + ".txt").size() > kMaxPath) {
    CLog::Printf("The serfscan command line is too long; serfscan does not run\n");
    MessageBoxExA(nullptr, "The serfscan command line is too long; serfscan does not run.", "ERROR", MB_OK, 0);
    return;
  }
  STARTUPINFOA startup;
  std::memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  std::memset(&process, 0, sizeof process);
  std::vector<char> text(line.begin(), line.end());
  text.push_back(0);
  if (!CreateProcessA(program.c_str(), text.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS,
                      nullptr, run.c_str(), &startup, &process))
    return;
  if (WaitForSingleObject(process.hProcess, g_serfscanWait) == WAIT_TIMEOUT) {
    // A program that hangs is not left running behind the calculation.
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    CLog::Printf("serfscan did not end within %u ms; it was ended\n", g_serfscanWait);
    MessageBoxExA(nullptr, timeoutText.empty() ? "Process serfscan returned a timeout..." : timeoutText.c_str(),
                  "ERROR", MB_OK, 0);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
