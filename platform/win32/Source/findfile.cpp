// Folder search, file times, copying, deleting and modes by Windows path, and handing documents to the
// desktop's opener.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "win32.h"
#include "win32/childprocess.h"
#include "win32/files.h"

namespace {

DWORD codeOf(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_PARAMETER;
  }
}

BOOL fail(int e) {
  SetLastError(codeOf(e));
  return FALSE;
}

// 100-nanosecond steps between 1601-01-01 and 1970-01-01.
constexpr uint64_t kEpochSteps = 116444736000000000ull;

FILETIME toFileTime(const timespec& t) {
  const uint64_t steps = kEpochSteps + static_cast<uint64_t>(t.tv_sec) * 10000000ull + static_cast<uint64_t>(t.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(steps & 0xFFFFFFFFu), static_cast<DWORD>(steps >> 32)};
}

uint64_t stepsOf(const FILETIME& t) { return static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime; }

// A search: the folder and the matching names not handed out yet.
struct FindHandle {
  static constexpr uint32_t kTag = 0x46494e44;
  uint32_t tag = kTag;
  std::string folder;
  std::vector<std::string> names;
  size_t next = 0;
};

bool fill(const std::string& folder, const std::string& name, WIN32_FIND_DATAA* data) {
  struct stat st;
  if (::stat((folder + "/" + name).c_str(), &st) != 0) return false;
  if (!data) return true;
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
  if (!(st.st_mode & S_IWUSR)) data->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  if (data->dwFileAttributes == 0) data->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  data->ftCreationTime = toFileTime(st.st_ctim);
  data->ftLastAccessTime = toFileTime(st.st_atim);
  data->ftLastWriteTime = toFileTime(st.st_mtim);
  const auto size = static_cast<uint64_t>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  std::snprintf(data->cFileName, sizeof data->cFileName, "%s", name.c_str());
  return true;
}

bool handNext(FindHandle* find, WIN32_FIND_DATAA* data) {
  while (find->next < find->names.size())
    if (fill(find->folder, find->names[find->next++], data)) return true;
  return false;
}

bool isExecutableFile(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)); }

}  // namespace

extern "C" {

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  std::string p = pattern ? pattern : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  const size_t slash = p.rfind('/');
  const std::string wanted = slash == std::string::npos ? p : p.substr(slash + 1);
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : pln::HostPath(p.substr(0, slash).c_str());
  if (wanted.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* find = new FindHandle;
  find->folder = folder;
  while (dirent* e = ::readdir(dir))
    if (::fnmatch(wanted.c_str(), e->d_name, FNM_CASEFOLD | FNM_PERIOD) == 0 ||
        (wanted == e->d_name))  // "." and ".." asked for by name
      find->names.push_back(e->d_name);
  ::closedir(dir);
  if (!handNext(find, data)) {
    delete find;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return find;
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
  auto* find = static_cast<FindHandle*>(handle);
  if (!find || handle == INVALID_HANDLE_VALUE || find->tag != FindHandle::kTag) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (handNext(find, data)) return TRUE;
  SetLastError(ERROR_NO_MORE_FILES);
  return FALSE;
}

BOOL FindClose(HANDLE handle) {
  auto* find = static_cast<FindHandle*>(handle);
  if (!find || handle == INVALID_HANDLE_VALUE || find->tag != FindHandle::kTag) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  find->tag = 0;
  delete find;
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local) {
  if (!utc || !local) return fail(EINVAL);
  const uint64_t steps = stepsOf(*utc);
  const time_t seconds = static_cast<time_t>((steps - kEpochSteps) / 10000000ull);
  struct tm parts;
  if (!::localtime_r(&seconds, &parts)) return fail(EINVAL);
  const int64_t shifted = static_cast<int64_t>(steps) + static_cast<int64_t>(parts.tm_gmtoff) * 10000000;
  *local = FILETIME{static_cast<DWORD>(static_cast<uint64_t>(shifted) & 0xFFFFFFFFu),
                    static_cast<DWORD>(static_cast<uint64_t>(shifted) >> 32)};
  return TRUE;
}

BOOL FileTimeToDosDateTime(const FILETIME* time, WORD* dosDate, WORD* dosTime) {
  if (!time) return fail(EINVAL);
  const uint64_t steps = stepsOf(*time);
  if (steps < kEpochSteps) return fail(EINVAL);
  const time_t seconds = static_cast<time_t>((steps - kEpochSteps) / 10000000ull);
  struct tm parts;
  if (!::gmtime_r(&seconds, &parts)) return fail(EINVAL);
  const int year = parts.tm_year + 1900;
  if (year < 1980 || year > 2107) return fail(EINVAL);
  if (dosDate) *dosDate = static_cast<WORD>((year - 1980) << 9 | (parts.tm_mon + 1) << 5 | parts.tm_mday);
  if (dosTime) *dosTime = static_cast<WORD>(parts.tm_hour << 11 | parts.tm_min << 5 | parts.tm_sec / 2);
  return TRUE;
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  if (!from || !to || !*from || !*to) return fail(ENOENT);
  const std::string source = pln::HostPath(from), target = pln::HostPath(to);
  struct stat st, existing;
  if (::stat(source.c_str(), &st) != 0) return fail(errno);
  if (S_ISDIR(st.st_mode)) return fail(EACCES);
  if (::stat(target.c_str(), &existing) == 0) {
    if (failIfExists) return fail(EEXIST);
    if (S_ISDIR(existing.st_mode) || !(existing.st_mode & S_IWUSR)) return fail(EACCES);
    if (existing.st_dev == st.st_dev && existing.st_ino == st.st_ino) return fail(EACCES);
  }
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(errno);
  // Copied beside the target, then renamed over it: the target is either the old file or the whole new one.
  std::string temp = target + ".copyXXXXXX";
  const int out = ::mkstemp(temp.data());
  if (out < 0) {
    const int e = errno;
    ::close(in);
    return fail(e);
  }
  char buffer[65536];
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      break;
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) {
        error = errno;
        break;
      }
      done += put;
    }
    if (error) break;
  }
  ::close(in);
  if (!error && ::fchmod(out, st.st_mode & 07777) != 0) error = errno;
  if (::close(out) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return fail(error);
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path || !*path) return fail(ENOENT);
  const std::string host = pln::HostPath(path);
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0) return fail(errno);
  if (S_ISDIR(st.st_mode)) return fail(EACCES);
  // A read-only file is not deleted.
  if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) return fail(EACCES);
  if (::unlink(host.c_str()) != 0) return fail(errno);
  return TRUE;
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!path || !*path) return fail(ENOENT);
  if (::chdir(pln::HostPath(path).c_str()) != 0) return fail(errno == ENOENT ? ENOTDIR : errno);
  return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  std::vector<char> here(4096);
  if (!::getcwd(here.data(), here.size())) {
    fail(errno);
    return 0;
  }
  const size_t length = std::strlen(here.data());
  if (!buffer || size <= length) return static_cast<DWORD>(length + 1);
  std::memcpy(buffer, here.data(), length + 1);
  return static_cast<DWORD>(length);
}

int _chmod(const char* path, int mode) {
  if (!path) {
    errno = ENOENT;
    return -1;
  }
  const std::string host = pln::HostPath(path);
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return -1;
  mode_t bits = st.st_mode & 07777;
  bits |= S_IRUSR;
  if (mode & _S_IWRITE)
    bits |= S_IWUSR;
  else
    bits &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  return ::chmod(host.c_str(), bits);
}

int _mkdir(const char* path) {
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  std::string host = pln::HostPath(path);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return ::mkdir(host.c_str(), 0777);
}

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, INT) {
  auto answer = [](intptr_t code) { return reinterpret_cast<HINSTANCE>(code); };
  if (!operation || strcasecmp(operation, "open") != 0) return answer(SE_ERR_NOASSOC);
  if (!file || !*file) return answer(ERROR_FILE_NOT_FOUND);
  std::string host = pln::HostPath(file);
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return answer(ERROR_FILE_NOT_FOUND);
  // Only a document is handed over: a program (or a folder) is never started this way.
  if (!S_ISREG(st.st_mode) || isExecutableFile(st)) return answer(ERROR_ACCESS_DENIED);
  char opener[1024] = "";
  GetProfileStringA("Plenora Opener", "Program", "xdg-open", opener, sizeof opener);
  if (!*opener) return answer(SE_ERR_NOASSOC);
  // The opener may not take a leading "-" as an option of its own.
  if (host[0] != '/') {
    char here[4096];
    if (::getcwd(here, sizeof here)) host = std::string(here) + "/" + host;
  }
  std::string program = opener;
  if (program.find('/') == std::string::npos) {
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "/usr/bin:/bin", found;
    for (size_t at = 0; at <= list.size() && found.empty();) {
      size_t colon = list.find(':', at);
      if (colon == std::string::npos) colon = list.size();
      const std::string dir = list.substr(at, colon - at);
      if (!dir.empty() && dir[0] == '/' && ::access((dir + "/" + program).c_str(), X_OK) == 0) found = dir + "/" + program;
      at = colon + 1;
    }
    if (found.empty()) return answer(SE_ERR_NOASSOC);
    program = found;
  }
  char* argv[] = {opener, host.data(), nullptr};
  pid_t pid = 0;
  if (pln::SpawnProgram(program.c_str(), argv, &pid, nullptr, true) != 0) return answer(SE_ERR_NOASSOC);
  std::thread([pid] {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return answer(33);
}

}  // extern "C"
