/*
 * Turns Windows-style paths into host paths, writes files by replacement, keeps the user's own
 * files private, and decides whether a path lies in a granted folder. HostPath converts separators
 * and letter case for the callers that name files. The private-file functions build on each other:
 * a stream is opened over a descriptor that already has its permissions. Grants are stored as
 * resolved folders in one locked list, and each check resolves the asked path again and compares
 * it with them.
 */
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
#include <climits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace pln {

// The environment is read on each call, so a change takes effect at once. Trailing slashes are
// dropped, "/srv/win//" becoming "/srv/win", but a lone "/" stays. The folder is not created here.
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

// lstat does not follow links, so a dangling link counts as existing.
bool exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without regard to case; empty when none.
std::string findNoCase(const std::string& dir, const std::string& name) {
  // When several entries differ only in case, the first one readdir gives is taken, and that order
  // is not defined.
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

// Example: with /data/readme.txt on disk, "C:\Data\README.TXT" becomes "/Data/README.TXT" and then
// "/data/readme.txt". A null path is treated as empty.
std::string HostPath(const char* path, bool bareInWindows) {
  std::string p = path ? path : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  // Only the two characters of the drive go, so "C:notes.txt" becomes the relative "notes.txt".
  // This precedes the bare-name test, which then sees a name without a slash.
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) p.erase(0, 2);
  if (bareInWindows && p.find('/') == std::string::npos) p = WindowsFolder() + "/" + p;
  // An exact spelling wins, which also spares the folder searches in the usual case.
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
      // out is empty or ends in a slash here, so the part can simply be appended. A part with no
      // match in any case keeps its spelling, so a file still to be made gets the name that was
      // asked for.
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

// The contents go to a temporary file beside the target, then take its name by a rename. Being in
// the same folder keeps both on one file system, as rename needs, and a reader sees either the old
// contents or the new, never a part.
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
      // Saved because the clean-up calls may overwrite the errno the caller is to see.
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
  // mkstemp makes the file with mode 0600, so without this step a replaced file would lose its
  // permissions.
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

// ---- the user's own files

int OpenPrivateFile(const std::string& path, int flags) {
  // The mode applies only when the call creates the file; an existing one is handled below.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // A file made before (by an older version, or under another umask) is made the user's own as well.
  struct stat st;
  // Only a regular file of this user is changed, so devices and other users' files are left alone.
  // Clearing the group and other bits turns 0644 into 0600.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
    ::fchmod(fd, st.st_mode & 0700);
  return fd;
}

// Takes fopen's mode letters, but opens through OpenPrivateFile so that a new file is private from
// the moment it exists. Null with errno set on failure.
FILE* OpenPrivateStream(const std::string& path, const char* mode) {
  int flags = 0;
  const bool plus = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
  }
  if (std::strchr(mode, 'x')) flags |= O_EXCL;
  const int fd = OpenPrivateFile(path, flags);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, mode);
  if (!f) {
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return f;
}

// Makes missing parents first, by recursion, each with mode 0700. A path that exists but is no
// folder fails with ENOTDIR.
bool MakePrivateFolder(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) {
      errno = ENOTDIR;
      return false;
    }
    if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0) ::chmod(path.c_str(), st.st_mode & 0700);
    return true;
  }
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakePrivateFolder(path.substr(0, slash))) return false;
  // EEXIST is accepted because another process may have made the folder since the stat above, or
  // the path may end in a slash and the recursion just made it.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return ::chmod(path.c_str(), 0700) == 0 || errno == EPERM;
}

// ---- folders an input may name

namespace {

// The resolved form of a host path whose last part need not exist; empty when its folder does not resolve.
std::string Resolved(const std::string& path) {
  if (path.empty()) return {};
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer)) return buffer;
  // A file to be made: its folder resolved, its own name kept (a dangling link never passes).
  struct stat st;
  // realpath failed although something bears this name, such as a link to nowhere. Treating it as
  // a new file would hide where the link leads.
  if (::lstat(path.c_str(), &st) == 0) return {};
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || !::realpath(folder.c_str(), buffer)) return {};
  std::string out = buffer;
  if (out.back() != '/') out += '/';
  return out + name;
}

// Looks at whole parts: "a/../b" has one, "a..b" does not.
bool HasParentPart(const std::string& path) {
  for (size_t start = 0; start <= path.size();) {
    const size_t end = path.find('/', start);
    const size_t n = (end == std::string::npos ? path.size() : end) - start;
    if (n == 2 && path.compare(start, 2, "..") == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// lock guards folders; every function that reads or changes the list holds it.
struct Grants {
  std::mutex lock;
  std::vector<std::pair<std::string, FolderUse>> folders;
};
Grants& TheGrants() {
  static Grants g;
  return g;
}

}  // namespace

// Both sides are resolved through their links before the comparison, so a link inside the folder
// that leads out of it does not count as inside.
bool PathInside(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty() || HasParentPart(path)) return false;
  char buffer[PATH_MAX];
  if (!::realpath(folder.c_str(), buffer)) return false;
  std::string root = buffer;
  const std::string file = Resolved(path);
  if (file.empty()) return false;
  // The slash keeps "/data" from matching "/database/x". With the size test below, the folder
  // itself is not inside itself either.
  if (root.back() != '/') root += '/';
  return file.size() > root.size() && file.compare(0, root.size(), root) == 0;
}

void GrantFolder(const std::string& folder, FolderUse use) {
  // Resolved now: a later change of the current folder does not move it.
  char buffer[PATH_MAX];
  // A folder that does not resolve is not granted, and the caller is not told.
  if (folder.empty() || !::realpath(folder.c_str(), buffer)) return;
  Grants& g = TheGrants();
  std::lock_guard<std::mutex> hold(g.lock);
  g.folders.emplace_back(buffer, use);
}

void GrantFolderOf(const std::string& file, FolderUse use) {
  const std::string host = HostPath(file.c_str());
  const size_t slash = host.find_last_of('/');
  // A bare file name grants the current folder, and a file directly under the root grants "/".
  GrantFolder(slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash), use);
}

void RevokeGrantedFolders() {
  Grants& g = TheGrants();
  std::lock_guard<std::mutex> hold(g.lock);
  g.folders.clear();
}

// A Write grant also allows reading; a Read grant never allows writing. With no grants the answer
// is false.
bool InGrantedFolder(const std::string& path, FolderUse use) {
  Grants& g = TheGrants();
  std::lock_guard<std::mutex> hold(g.lock);
  for (const auto& [folder, granted] : g.folders)
    if ((granted == FolderUse::Write || use == FolderUse::Read) && PathInside(path, folder)) return true;
  return false;
}

}  // namespace pln
