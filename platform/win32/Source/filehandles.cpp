// The old file-handle functions over POSIX file descriptors: an HFILE is the descriptor itself.
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win32.h"
#include "win32/files.h"

namespace {

// Folds errno values into the few Windows codes used here; those not listed become the general
// failure code.
DWORD windowsError(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC: return 112u;  // ERROR_DISK_FULL
    default: return 31u;       // ERROR_GEN_FAILURE
  }
}

// Records the error in both places a caller may look, the OFSTRUCT (when there is one) and the
// last error, and returns the value the callers pass on.
HFILE fail(OFSTRUCT* info, int e) {
  DWORD code = windowsError(e);
  if (info) info->nErrCode = static_cast<WORD>(code);
  SetLastError(code);
  return HFILE_ERROR;
}

// The low two bits of the style choose the access. A file being created is opened for reading and
// writing even when the style asks only for reading, so the new handle can fill it.
int accessFlags(UINT style, bool creating) {
  switch (style & 3u) {
    case OF_WRITE: return O_WRONLY;
    case OF_READWRITE: return O_RDWR;
    default: return creating ? O_RDWR : O_RDONLY;
  }
}

// Opens and refuses directories, as Windows does.
int openFile(const std::string& path, int flags, mode_t mode) {
  // O_CLOEXEC keeps the descriptor out of programs started later.
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  // POSIX lets a directory be opened for reading, so success of open alone does not show that this
  // is a file.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    // Set after the close, which may itself change errno.
    errno = EISDIR;
    return -1;
  }
  return fd;
}

}  // namespace

extern "C" {

// The result depends on the style: 0 for OF_PARSE, TRUE for OF_DELETE and OF_EXIST, otherwise an
// open descriptor that the caller closes with _lclose. HFILE_ERROR means failure in each case.
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT info, UINT style) {
  LPCSTR name = (style & OF_REOPEN) && info ? info->szPathName : fileName;
  if (!name || !*name) return fail(info, ENOENT);
  // Copied into a string before info is cleared: with OF_REOPEN the name lies inside info itself.
  std::string path = pln::HostPath(name);
  if (info) {
    std::memset(info, 0, sizeof *info);
    info->cBytes = static_cast<BYTE>(sizeof *info);
    info->fFixedDisk = 1;
    // The structure was zeroed and one byte is held back, so the stored path is ended even when it
    // is cut.
    std::strncpy(info->szPathName, path.c_str(), OFS_MAXPATHNAME - 1);
  }
  if (style & OF_PARSE) return 0;
  if (style & OF_DELETE) {
    if (::unlink(path.c_str()) != 0) return fail(info, errno);
    return TRUE;
  }
  bool creating = (style & OF_CREATE) != 0;
  int flags = accessFlags(style, creating);
  if (creating) flags |= O_CREAT | O_TRUNC;
  int fd = openFile(path, flags, 0666);
  if (fd < 0) return fail(info, errno);
  // The file is really opened to test it, so together with OF_CREATE it has already been made or
  // emptied by now.
  if (style & OF_EXIST) {
    ::close(fd);
    return TRUE;
  }
  return static_cast<HFILE>(fd);
}

HFILE _lcreat(LPCSTR path, INT attribute) {
  if (!path || !*path) return fail(nullptr, ENOENT);
  // Bit 0 of the attribute makes a new file read-only. The mode binds later opens only; the
  // descriptor returned here can still write.
  int fd = openFile(pln::HostPath(path), O_RDWR | O_CREAT | O_TRUNC, (attribute & 1) ? 0444 : 0666);
  if (fd < 0) return fail(nullptr, errno);
  return static_cast<HFILE>(fd);
}

// Repeats short reads, as pipes give them, until the buffer is full or the input ends. A result
// below count therefore means the end was reached.
UINT _lread(HFILE file, LPVOID buffer, UINT count) {
  char* p = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t n = ::read(file, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(nullptr, errno);
      return static_cast<UINT>(HFILE_ERROR);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

// Repeats partial writes until all bytes are out. After an error the answer is HFILE_ERROR, even
// if some bytes were already written.
LONG _hwrite(HFILE file, LPCSTR buffer, LONG count) {
  if (count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  LONG done = 0;
  while (done < count) {
    ssize_t n = ::write(file, buffer + done, static_cast<size_t>(count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(nullptr, errno);
      return HFILE_ERROR;
    }
    done += static_cast<LONG>(n);
  }
  return done;
}

UINT _lwrite(HFILE file, LPCSTR buffer, UINT count) {
  // Writing zero bytes sets the file's length to the current position: at 100 in a 300-byte file,
  // 100 bytes remain.
  if (count == 0) {
    off_t at = ::lseek(file, 0, SEEK_CUR);
    if (at < 0 || ::ftruncate(file, at) != 0) {
      fail(nullptr, errno);
      return static_cast<UINT>(HFILE_ERROR);
    }
    return 0;
  }
  // _hwrite takes a signed count; a larger one would turn negative in the cast.
  if (count > static_cast<UINT>(INT32_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<UINT>(HFILE_ERROR);
  }
  return static_cast<UINT>(_hwrite(file, buffer, static_cast<LONG>(count)));
}

LONG _llseek(HFILE file, LONG offset, INT origin) {
  // Origins 0, 1 and 2 are start, current position and end; other values are refused before the
  // file is touched.
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  off_t at = ::lseek(file, offset, whence);
  if (at < 0) {
    fail(nullptr, errno);
    return HFILE_ERROR;
  }
  if (at > INT32_MAX) {  // a position the 32-bit result cannot give
    SetLastError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  return static_cast<LONG>(at);
}

HFILE _lclose(HFILE file) {
  if (::close(file) != 0) return fail(nullptr, errno);
  return 0;
}

}  // extern "C"
