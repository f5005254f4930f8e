#include "FileImage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Log.h"

namespace pln {

namespace {

bool readAll(int fd, uint8_t* out, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd, out + done, n - done, static_cast<off_t>(done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r == 0) errno = EIO;  // the file shrank under us
      return false;
    }
    done += static_cast<size_t>(r);
  }
  return true;
}

// The regular file's size; false for anything else or a size no 32-bit offset reaches.
bool regularSize(int fd, size_t& size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (st.st_size > INT32_MAX) {
    errno = EFBIG;
    return false;
  }
  size = static_cast<size_t>(st.st_size);
  return true;
}

}  // namespace

FileImage::~FileImage() { Close(); }

bool FileImage::Open(const std::string& hostPath) {
  Close();
  int fd;
  do fd = ::open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  size_t size = 0;
  bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && regularSize(fd, size);
  if (ok) {
    try {
      m_bytes.assign(size, 0);
    } catch (const std::bad_alloc&) {
      errno = ENOMEM;
      ok = false;
    }
  }
  if (ok) ok = readAll(fd, m_bytes.data(), size);
  if (!ok) {
    int e = errno;
    ::close(fd);
    m_bytes.clear();
    errno = e;
    return false;
  }
  m_fd = fd;
  return true;
}

void FileImage::Close() {
  if (m_fd >= 0) ::close(m_fd);  // also gives up the lock
  m_fd = -1;
  m_bytes.clear();
  m_bytes.shrink_to_fit();
  m_undo.clear();
  m_saved.clear();
  m_depth = 0;
}

bool FileImage::WriteFile(size_t offset, const uint8_t* data, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t w = ::pwrite(m_fd, data + done, n - done, static_cast<off_t>(offset + done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

bool FileImage::Write(size_t offset, const void* data, size_t n) {
  if (m_fd < 0) {
    errno = EBADF;
    return false;
  }
  if (n == 0) return true;
  if (offset > static_cast<size_t>(INT32_MAX) || n > static_cast<size_t>(INT32_MAX) - offset) {
    errno = EFBIG;
    return false;
  }
  const size_t mark = m_undo.size();
  const size_t savedBefore = m_saved.size();
  const size_t oldSize = m_bytes.size();
  const size_t kept = offset < oldSize ? std::min(n, oldSize - offset) : 0;
  const uint8_t* from = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> own;
  try {
    // Bytes taken from the image itself are copied first: the image may move or be overwritten below.
    if (oldSize && from >= m_bytes.data() && from < m_bytes.data() + oldSize) {
      own.assign(from, from + n);
      from = own.data();
    }
    m_undo.push_back({offset, kept, savedBefore, oldSize});
    m_saved.insert(m_saved.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                   m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + kept));
    if (offset + n > oldSize) m_bytes.resize(offset + n, 0);
  } catch (const std::bad_alloc&) {
    m_undo.resize(mark);
    m_saved.resize(savedBefore);
    errno = ENOMEM;
    return false;
  }
  std::memcpy(m_bytes.data() + offset, from, n);
  bool ok = WriteFile(offset, m_bytes.data() + offset, n);
  if (m_depth == 0) {  // on its own: a failed change is put back at once, a good one forgotten
    int e = errno;
    if (!ok) RollbackTo(mark);
    m_undo.clear();
    m_saved.clear();
    errno = e;
  }
  return ok;
}

void FileImage::End() {
  if (m_depth > 0 && --m_depth == 0) {
    m_undo.clear();
    m_saved.clear();
  }
}

bool FileImage::RollbackTo(size_t mark) {
  bool fileOk = m_fd >= 0;
  while (m_undo.size() > mark) {
    const Undo u = m_undo.back();
    m_undo.pop_back();
    if (u.length) std::memcpy(m_bytes.data() + u.offset, m_saved.data() + u.saved, u.length);
    if (m_bytes.size() != u.oldSize) m_bytes.resize(u.oldSize);
    m_saved.resize(u.saved);
    if (fileOk && u.length && !WriteFile(u.offset, m_bytes.data() + u.offset, u.length)) fileOk = false;
  }
  // The file may have grown past the image by a change that failed half-way: cut it back as well.
  if (fileOk) {
    struct stat st;
    if (::fstat(m_fd, &st) != 0) fileOk = false;
    else if (static_cast<size_t>(st.st_size) != m_bytes.size() &&
             ::ftruncate(m_fd, static_cast<off_t>(m_bytes.size())) != 0)
      fileOk = false;
  }
  return fileOk;
}

bool FileImage::Sync() { return m_fd >= 0 && ::fsync(m_fd) == 0; }

bool ReadWholeFile(const std::string& hostPath, std::vector<uint8_t>& out, TableStamp* stamp) {
  out.clear();
  int fd;
  do fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  size_t size = 0;
  bool ok = regularSize(fd, size);
  if (ok) {
    try {
      out.resize(size);
    } catch (const std::bad_alloc&) {
      errno = ENOMEM;
      ok = false;
    }
  }
  if (ok) ok = readAll(fd, out.data(), size);
  struct stat st;
  if (ok && stamp) {
    if (::fstat(fd, &st) == 0) {
      *stamp = TableStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                         static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                         static_cast<int64_t>(st.st_mtim.tv_nsec)};
    } else {
      *stamp = TableStamp{};
    }
  }
  int e = errno;
  ::close(fd);
  if (!ok) {
    out.clear();
    errno = e;
  }
  return ok;
}

bool IsPlainTableName(const std::string& name) {
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

std::string Describe(const char* format, long a, long b) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

void LogTableFault(const char* sourceFile, int line, const std::string& path, const std::string& what) {
  CLog::PrintHeader(sourceFile, line);
  CLog::Printf("Flat-file table %s: %s\n", path.c_str(), what.c_str());
}

}  // namespace pln
