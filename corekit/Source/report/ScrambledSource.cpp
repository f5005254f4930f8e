#include "ScrambledSource.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DParser.h"
#include "win32/files.h"

namespace {

bool Fail(HWND owner, const std::string& text) {
  MessageBoxA(owner, text.c_str(), "Encrypting", MB_OK);
  return false;
}

}  // namespace

std::string ScrambledSourceName(const std::string& fileName) {
  const size_t part = fileName.find_last_of("\\/");
  const size_t start = part == std::string::npos ? 0 : part + 1;
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || dot < start) return fileName + ".rpz";
  return fileName.substr(0, dot) + ".rpz";
}

bool WriteScrambledSource(const char* fileName, HWND owner) {
  const std::string name = fileName ? fileName : "";
  const std::string host = pln::HostPath(name.c_str());
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR) return Fail(owner, "File Not Found: " + name);
    return Fail(owner, "File Error " + std::to_string(e) + ": " + name);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = errno ? errno : EISDIR;
    ::close(fd);
    return Fail(owner, "File Error " + std::to_string(e) + ": " + name);
  }
  const size_t length = static_cast<size_t>(st.st_size);
  if (length == 0) {
    ::close(fd);
    return true;
  }
  std::vector<unsigned char> bytes(length + 1);
  size_t got = 0;
  while (got < length) {
    ssize_t n = ::read(fd, bytes.data() + 1 + got, length - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got < length) return Fail(owner, "Error Reading " + name);
  if (bytes[1] == 1) return Fail(owner, "File " + name + " is already encrypted");
  bytes[0] = 1;
  for (size_t i = 1; i <= length; ++i) bytes[i] ^= DParser::ScrambleKey;

  const std::string outName = ScrambledSourceName(name);
  const std::string outHost = pln::HostPath(outName.c_str());
  // Written beside the target and renamed over it, so an existing copy is replaced whole or not at all.
  const std::string temp = outHost + ".tmp";
  int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return Fail(owner, "Couldn't create: " + outName + " Error: " + std::to_string(errno));
  size_t put = 0;
  while (put < bytes.size()) {
    ssize_t n = ::write(out, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += static_cast<size_t>(n);
  }
  const bool closed = ::close(out) == 0;
  if (put < bytes.size() || !closed) {
    ::unlink(temp.c_str());
    return Fail(owner, "Error Writing " + outName);
  }
  if (::rename(temp.c_str(), outHost.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return Fail(owner, "Couldn't create: " + outName + " Error: " + std::to_string(e));
  }
  return true;
}
