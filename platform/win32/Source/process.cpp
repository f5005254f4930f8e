// Starting programs over posix_spawn with an argument vector: no shell ever sees the command line.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "win32.h"
#include "win32/files.h"
#include "win32/childprocess.h"
#include "win32/module.h"

extern char** environ;

namespace {

// Blanks separate arguments; double quotes group blanks into one and are removed. Nothing else is special.
std::vector<std::string> splitCommandLine(const char* line) {
  std::vector<std::string> args;
  std::string cur;
  bool inQuotes = false, have = false;
  for (const char* p = line; *p; ++p) {
    char c = *p;
    if (c == '"') {
      inQuotes = !inQuotes;
      have = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (have) args.push_back(std::move(cur));
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (have) args.push_back(std::move(cur));
  return args;
}

bool isFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The host file for a program name in a folder: as written, or without a ".exe" ending.
std::string inFolder(const std::string& folder, const std::string& name) {
  std::string p = pln::HostPath((folder + "/" + name).c_str());
  if (isFile(p)) return p;
  if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0) {
    p = pln::HostPath((folder + "/" + name.substr(0, name.size() - 4)).c_str());
    if (isFile(p)) return p;
  }
  return {};
}

// Finds the program: a name with a separator is a path; a bare name is looked for in the program's own folder,
// then in the absolute folders of PATH (never in the current folder). Sets the Windows code when not found.
std::string findProgram(const std::string& name, UINT& code) {
  code = ERROR_FILE_NOT_FOUND;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    std::string host = pln::HostPath(name.c_str());
    std::string folder = host.substr(0, host.rfind('/') + 1);
    std::string base = host.substr(host.rfind('/') + 1);
    if (!folder.empty() && !isDirectory(folder)) {
      code = ERROR_PATH_NOT_FOUND;
      return {};
    }
    if (::access(host.c_str(), F_OK) == 0) return host;
    return inFolder(folder.empty() ? "." : folder.substr(0, folder.size() - 1), base);
  }
  std::string found = inFolder(pln::ProgramFolder(), name);
  if (!found.empty()) return found;
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t colon = list.find(':', pos);
    std::string dir = list.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
    if (!dir.empty() && dir[0] == '/') {
      found = inFolder(dir, name);
      if (!found.empty()) return found;
    }
    if (colon == std::string::npos) break;
    pos = colon + 1;
  }
  return {};
}

// The Windows rules: blanks separate arguments outside double quotes; 2n backslashes before a double quote give
// n backslashes and the quote groups, 2n + 1 give n backslashes and a literal quote; other backslashes stay.
std::vector<std::string> splitWindowsCommandLine(const char* line) {
  std::vector<std::string> args;
  std::string cur;
  bool inQuotes = false, have = false;
  for (const char* p = line; *p;) {
    if (*p == '\\') {
      size_t n = 0;
      while (*p == '\\') {
        ++n;
        ++p;
      }
      if (*p == '"') {
        cur.append(n / 2, '\\');
        if (n % 2) {
          cur += '"';
          ++p;
        }
      } else {
        cur.append(n, '\\');
      }
      have = true;
      continue;
    }
    const char c = *p++;
    if (c == '"') {
      inQuotes = !inQuotes;
      have = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (have) args.push_back(std::move(cur));
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (have) args.push_back(std::move(cur));
  return args;
}

// A started process: its id until it has been reaped.
struct ProcessHandle {
  static constexpr uint32_t kTag = 0x50524f43;
  uint32_t tag = kTag;
  pid_t pid = 0;        // 0 for a thread handle
  bool ended = false;
};

UINT codeOfErrno(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ETXTBSY: return ERROR_ACCESS_DENIED;
    case ENOEXEC:
    case EISDIR:
    case ELIBBAD: return ERROR_BAD_FORMAT;
    default: return 0;  // out of memory or resources
  }
}

}  // namespace

extern "C" {

UINT WinExec(LPCSTR commandLine, UINT /*show: there are no windows to show*/) {
  std::vector<std::string> args = splitCommandLine(commandLine ? commandLine : "");
  if (args.empty() || args[0].empty()) return ERROR_FILE_NOT_FOUND;
  UINT code = 0;
  std::string program = findProgram(args[0], code);
  if (program.empty()) return code;

  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  int rc = pln::SpawnProgram(program.c_str(), argv.data(), &pid);
  if (rc != 0) return codeOfErrno(rc);

  // Not waited for: a small watcher reaps this one child when it ends, so no zombie is left behind and no
  // process-wide signal setting is touched.
  std::thread([pid] {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 33;
}

BOOL CreateProcessA(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD flags, LPVOID, LPCSTR currentFolder, LPSTARTUPINFOA, LPPROCESS_INFORMATION info) {
  std::vector<std::string> args = splitWindowsCommandLine(commandLine ? commandLine : "");
  std::string name = application && *application ? application : args.empty() ? "" : args[0];
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (args.empty()) args.push_back(name);
  // Only a path names the program: a bare name would be looked for in the current folder.
  std::string program;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    std::string host = pln::HostPath(name.c_str());
    program = inFolder(host.substr(0, host.rfind('/')), host.substr(host.rfind('/') + 1));
  }
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::string folder = currentFolder && *currentFolder ? pln::HostPath(currentFolder) : std::string();
  if (!folder.empty() && !isDirectory(folder)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = pln::SpawnProgram(program.c_str(), argv.data(), &pid, folder.empty() ? nullptr : folder.c_str(),
                                   (flags & CREATE_NEW_CONSOLE) != 0);
  if (rc != 0) {
    SetLastError(codeOfErrno(rc));
    return FALSE;
  }
  auto* process = new ProcessHandle;
  process->pid = pid;
  if (info) {
    info->hProcess = process;
    info->hThread = new ProcessHandle;
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
  } else {
    CloseHandle(process);
  }
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto* process = static_cast<ProcessHandle*>(handle);
  if (!process || process->tag != ProcessHandle::kTag) return WAIT_FAILED;
  if (process->pid == 0 || process->ended) return WAIT_OBJECT_0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    int status;
    const pid_t r = ::waitpid(process->pid, &status, WNOHANG);
    if (r == process->pid || (r < 0 && errno == ECHILD)) {
      process->ended = true;
      return WAIT_OBJECT_0;
    }
    if (r < 0 && errno != EINTR) return WAIT_FAILED;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (milliseconds != INFINITE && waited.count() >= static_cast<long long>(milliseconds)) return WAIT_TIMEOUT;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

BOOL TerminateProcess(HANDLE handle, UINT /*exitCode: a killed child reports its signal*/) {
  auto* process = static_cast<ProcessHandle*>(handle);
  if (!process || process->tag != ProcessHandle::kTag || process->pid == 0) return FALSE;
  if (process->ended) return TRUE;
  return ::kill(process->pid, SIGKILL) == 0 || errno == ESRCH;
}

BOOL CloseHandle(HANDLE handle) {
  auto* process = static_cast<ProcessHandle*>(handle);
  if (!process || process->tag != ProcessHandle::kTag) return FALSE;
  if (process->pid != 0 && !process->ended) {
    // Still running: it is left to run and reaped when it ends.
    const pid_t pid = process->pid;
    std::thread([pid] {
      int status;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }
  process->tag = 0;
  delete process;
  return TRUE;
}

}  // extern "C"
