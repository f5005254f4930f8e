#include "win32/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

namespace pln {

std::string WindowsFolder() {
  const char* env = std::getenv("PLENORA_WINDIR");
  std::string dir;
  if (env && *env) {
    dir = env;
  } else {
    const char* home = std::getenv("HOME");
    dir = std::string(home && *home ? home : "/tmp") + "/.plenora/windows";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

namespace {

bool exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without regard to case; empty when none.
std::string findNoCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string HostPath(const char* path, bool bareInWindows) {
  std::string p = path ? path : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) p.erase(0, 2);
  if (bareInWindows && p.find('/') == std::string::npos) p = WindowsFolder() + "/" + p;
  if (p.empty() || exists(p)) return p;

  // Walk the parts, fixing the case of those that do not exist as spelt.
  std::string out;
  size_t pos = 0;
  if (p[0] == '/') {
    out = "/";
    pos = 1;
  }
  while (pos <= p.size()) {
    size_t slash = p.find('/', pos);
    std::string part = p.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (!part.empty()) {
      std::string candidate = out + part;
      if (!exists(candidate)) {
        std::string dir = out.empty() ? "." : out;
        std::string real = findNoCase(dir, part);
        if (!real.empty()) candidate = out + real;
      }
      out = candidate;
      if (slash != std::string::npos) out += "/";
    } else if (slash != std::string::npos && !out.empty() && out.back() != '/') {
      out += "/";
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return out;
}

bool ReplaceFileContents(const std::string& path, const std::string& contents) {
  std::string tmp = path + ".tmpXXXXXX";
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(name.data());
      errno = e;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // Keep the old file's permissions; a new file gets the usual ones.
  struct stat st;
  mode_t mode = 0644;
  if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  ::fchmod(fd, mode);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int e = errno;
    ::unlink(name.data());
    errno = e;
    return false;
  }
  if (::rename(name.data(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(name.data());
    errno = e;
    return false;
  }
  return true;
}

}  // namespace pln
