#include "StoreChange.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Log.h"

namespace pln {

namespace {

constexpr const char* kLockName = "STORE.LCK";
constexpr const char* kListName = "STORE.JNL";
constexpr const char* kListHead = "PLENORA-STORE-CHANGE 1\n";
constexpr long kOpenTemporaries = 64;  // temporaries of one change kept open for its commit's syncs

int g_lockWait = 20000;
void (*g_faultHook)(int) = nullptr;
int g_lastError = 0;

struct Op {
  bool remove;
  std::string temp;   // the file written aside (its name in the folder); empty for a removal
  std::string final;  // the table file's name in the folder
  int fd = -1;        // the file written aside, open until the commit has made it durable
};

// Closes the temporary of a write and removes it.
void Discard(const std::string& folder, Op& op) {
  if (op.fd >= 0) ::close(op.fd);
  op.fd = -1;
  if (!op.remove) ::unlink((folder + "/" + op.temp).c_str());
}

void Note(const std::string& folder, const std::string& what) {
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf("Data folder %s: %s\n", folder.c_str(), what.c_str());
}

std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

std::string NameOf(const std::string& hostPath) {
  const size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

TableStamp TableStampOfStat(const struct stat& st) {
  TableStamp s;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<int64_t>(st.st_size);
  s.seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  s.nanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return s;
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int e = errno;
  ::close(fd);
  errno = e;
  return ok;
}

// Writes the whole text at the file's current end; false with errno set.
bool WriteAll(int fd, const std::string& contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Writes the contents to a new temporary beside path (its name and open descriptor answered), with the
// permissions of the file it will replace. It is made durable at the commit, with the change's other files.
bool WriteAside(const std::string& path, const std::string& contents, std::string& temp, int& fd, TableStamp* stamp) {
  std::string pattern = path + ".tmpXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  temp.assign(name.data());
  struct stat st;
  mode_t mode = 0644;
  if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  bool ok = WriteAll(fd, contents) && ::fchmod(fd, mode) == 0;
  if (ok && stamp) {
    if (::fstat(fd, &st) == 0) *stamp = TableStampOfStat(st);
    else ok = false;
  }
  if (!ok) {
    const int e = errno;
    ::close(fd);
    fd = -1;
    ::unlink(temp.c_str());
    errno = e;
  }
  return ok;
}

// Makes the change's temporaries durable: their write-back is started for all of them before any is waited for,
// so that the file system commits them together rather than one after the other.
bool SyncTemporaries(const std::vector<Op>& ops) {
  for (const Op& op : ops)
    if (op.fd >= 0) ::sync_file_range(op.fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // a hint: fdatasync reports failures
  for (const Op& op : ops)
    if (op.fd >= 0 && ::fdatasync(op.fd) != 0) return false;
  return true;
}

uint32_t Checksum(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// The write steps of the process's changes, counted from the hook's setting.
int g_step = 0;
void Step() {
  if (g_faultHook) g_faultHook(g_step);
  ++g_step;
}

}  // namespace

struct StoreChange::Folder {
  std::string path;
  int fd = -1;
  int depth = 0;
  int error = 0;          // the first failure of the open change
  int readOnly = 0;       // why the folder cannot be written (0: it can)
  unsigned long writes = 0;
  std::vector<Op> ops;
};

namespace {

using Key = std::pair<uint64_t, uint64_t>;
std::map<Key, StoreChange::Folder>& Folders() {
  static std::map<Key, StoreChange::Folder> folders;
  return folders;
}

bool KeyOf(const std::string& folder, Key& key) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  key = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}

StoreChange::Folder* OpenFolder(const std::string& hostPath) {
  Key key;
  if (!KeyOf(FolderOf(hostPath), key)) return nullptr;
  auto it = Folders().find(key);
  return it != Folders().end() && it->second.depth > 0 ? &it->second : nullptr;
}

// A temporary of a table write: NAME.EXT.tmpXXXXXX for the files the store writes.
bool IsLeftTemporary(const std::string& name) {
  const size_t at = name.rfind(".tmp");
  if (at == std::string::npos || name.size() != at + 10) return false;
  for (size_t i = at + 4; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  std::string base = name.substr(0, at);
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* ext : {".db", ".nid", ".ps3", ".jnl"}) {
    const size_t n = std::strlen(ext);
    if (base.size() > n && base.compare(base.size() - n, n, ext) == 0) return true;
  }
  return false;
}

// Puts in place what a list names: a temporary that is gone was put in place already.
bool Apply(const std::string& folder, const std::vector<Op>& ops, bool counted) {
  for (const Op& op : ops) {
    if (counted) Step();
    const std::string final = folder + "/" + op.final;
    if (op.remove) {
      if (::unlink(final.c_str()) != 0 && errno != ENOENT) return false;
    } else if (::rename((folder + "/" + op.temp).c_str(), final.c_str()) != 0 && errno != ENOENT) {
      return false;
    }
  }
  return SyncFolder(folder);
}

std::string ListText(const std::vector<Op>& ops) {
  std::string text = kListHead;
  for (const Op& op : ops) text += op.remove ? "D\t" + op.final + "\n" : "R\t" + op.temp + "\t" + op.final + "\n";
  char end[64];
  std::snprintf(end, sizeof end, "END\t%zu\t%08x\n", ops.size(), Checksum(text));
  return text + end;
}

// The operations of a whole list; false for a damaged one.
bool ParseList(const std::string& text, std::vector<Op>& ops) {
  if (text.compare(0, std::strlen(kListHead), kListHead) != 0) return false;
  size_t at = std::strlen(kListHead);
  while (at < text.size()) {
    const size_t eol = text.find('\n', at);
    if (eol == std::string::npos) return false;
    const std::string line = text.substr(at, eol - at);
    if (line.compare(0, 4, "END\t") == 0) {
      char expect[64];
      std::snprintf(expect, sizeof expect, "END\t%zu\t%08x", ops.size(), Checksum(text.substr(0, at)));
      return line == expect && eol + 1 == text.size();
    }
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      parts.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    for (const std::string& p : parts)
      if (p.empty() || p.find('/') != std::string::npos || p == "..") return false;
    if (parts.size() == 2 && parts[0] == "D") ops.push_back({true, "", parts[1]});
    else if (parts.size() == 3 && parts[0] == "R") ops.push_back({false, parts[1], parts[2]});
    else return false;
    at = eol + 1;
  }
  return false;
}

bool ReadText(const std::string& path, std::string& text) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  text.clear();
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < (1u << 20)) text.append(buf, n);
  std::fclose(f);
  return true;
}

// Under the lock: finishes the change a dead process left, then removes the temporaries nothing names.
void Repair(StoreChange::Folder& f, bool sweep) {
  if (f.readOnly) return;
  const std::string list = f.path + "/" + kListName;
  std::string text;
  if (ReadText(list, text)) {
    std::vector<Op> ops;
    if (!ParseList(text, ops)) Note(f.path, "a damaged change list is removed");
    else if (!Apply(f.path, ops, false)) Note(f.path, std::string("a change left unfinished cannot be finished: ") + std::strerror(errno));
    else Note(f.path, "a change left unfinished by a stopped program is finished");
    if (::unlink(list.c_str()) == 0) SyncFolder(f.path);
  }
  if (!sweep) return;
  DIR* dir = ::opendir(f.path.c_str());
  if (!dir) return;
  int removed = 0;
  while (dirent* e = ::readdir(dir))
    if (IsLeftTemporary(e->d_name) && ::unlink((f.path + "/" + e->d_name).c_str()) == 0) ++removed;
  ::closedir(dir);
  if (removed) Note(f.path, std::to_string(removed) + " temporary files of stopped saves are removed");
}

void Release(StoreChange::Folder& f) {
  for (Op& op : f.ops) Discard(f.path, op);
  f.ops.clear();
  if (f.fd >= 0) {
    ::flock(f.fd, LOCK_UN);
    ::close(f.fd);
  }
  f.fd = -1;
  f.depth = 0;
  f.error = 0;
  f.readOnly = 0;
}

void Fail(StoreChange::Folder& f, int error) {
  if (!f.error) f.error = error ? error : EIO;
  g_lastError = f.error;
}

// The change to write a file in: the open one, or own when none is open (then opened on the file's folder).
StoreChange::Folder* ChangeFor(const std::string& hostPath, std::unique_ptr<StoreChange>& own) {
  if (StoreChange::Folder* f = OpenFolder(hostPath)) return f;
  own = std::make_unique<StoreChange>(FolderOf(hostPath));
  if (!own->Ok()) {
    g_lastError = errno = own->Error();
    return nullptr;
  }
  return OpenFolder(hostPath);
}

// A file written again in one change: its earlier contents are dropped (the later ones replace them).
void DropEarlier(StoreChange::Folder& f, const std::string& name) {
  for (auto it = f.ops.begin(); it != f.ops.end();) {
    if (it->final == name) {
      Discard(f.path, *it);
      it = f.ops.erase(it);
    } else {
      ++it;
    }
  }
}

bool Finish(std::unique_ptr<StoreChange>& own, bool ok) {
  if (!own) return ok;
  if (!ok) return false;
  if (own->Commit()) return true;
  errno = own->Error();
  return false;
}

}  // namespace

TableStamp TableStampOf(const std::string& hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return TableStamp{};
  return TableStampOfStat(st);
}

StoreChange::StoreChange(const std::string& hostFolder) {
  Key key;
  if (!KeyOf(hostFolder, key)) {
    m_error = errno;
    return;
  }
  Folder& f = Folders()[key];
  if (f.depth > 0) {
    ++f.depth;
    m_folder = &f;
    m_writesAtStart = f.writes;
    return;
  }
  f.path = hostFolder;
  f.error = 0;
  f.readOnly = 0;
  const std::string lock = hostFolder + "/" + kLockName;
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    f.readOnly = errno;
    fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd >= 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockWait);
    int pause = 2;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        m_error = errno;
        break;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        m_error = ETIMEDOUT;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(pause));
      if (pause < 25) pause *= 2;
    }
    if (m_error) {
      ::close(fd);
      f.readOnly = 0;
      g_lastError = m_error;
      return;
    }
  }
  f.fd = fd;
  f.depth = 1;
  m_folder = &f;
  m_writesAtStart = f.writes;
  Repair(f, true);
}

StoreChange::~StoreChange() {
  if (!m_folder || m_done) return;
  if (m_folder->depth > 1) {
    // A joined change that wrote and gave up makes the whole change fail.
    if (m_folder->writes != m_writesAtStart) Fail(*m_folder, ECANCELED);
    --m_folder->depth;
    return;
  }
  Release(*m_folder);
}

int StoreChange::Error() const { return m_folder && m_folder->error ? m_folder->error : m_error; }

bool StoreChange::Commit() {
  if (!m_folder || m_done) return false;
  Folder& f = *m_folder;
  if (f.depth > 1) {
    m_done = true;
    --f.depth;
    return f.error == 0;
  }
  m_done = true;
  if (f.error) {
    m_error = f.error;
    Release(f);
    return false;
  }
  bool ok = true;
  if (!f.ops.empty()) {
    const std::string list = f.path + "/" + kListName;
    Step();
    // The temporaries are durable before the list that names them is written; one sync of the folder then
    // makes their names and the list's durable together. A list cut short by a stop fails its checksum.
    ok = SyncTemporaries(f.ops);
    bool listed = false;
    if (ok) {
      const int fd = ::open(list.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      listed = fd >= 0;
      ok = listed && WriteAll(fd, ListText(f.ops)) && ::fdatasync(fd) == 0;
      const int e = errno;
      if (listed && ::close(fd) != 0 && ok) ok = false;
      else errno = e;
    }
    ok = ok && SyncFolder(f.path);
    if (!ok) {
      m_error = errno;
      if (listed) ::unlink(list.c_str());
      Release(f);
      g_lastError = m_error;
      return false;
    }
    for (Op& op : f.ops) {
      if (op.fd >= 0) ::close(op.fd);
      op.fd = -1;
    }
    // From here the change is made: what this process does not finish, the next one to take the lock does.
    ok = Apply(f.path, f.ops, true);
    if (ok) {
      Step();
      // The renames are durable: a list that comes back after a crash names only temporaries that are gone,
      // and putting it in place again changes nothing, so its removal needs no sync of its own (the next
      // change's syncs carry it).
      if (::unlink(list.c_str()) != 0) ok = false;
    }
    if (!ok) {
      m_error = errno;
      g_lastError = m_error;
      Note(f.path, std::string("a change is left for the next program to finish: ") + std::strerror(m_error));
      // Finish it now if it can be; the list stays otherwise.
      Repair(f, false);
      ok = true;
    }
    f.ops.clear();
  }
  Release(f);
  return ok;
}

bool StoreChange::IsOpenFor(const std::string& hostPath) { return OpenFolder(hostPath) != nullptr; }
void StoreChange::SetLockWait(int milliseconds) { g_lockWait = milliseconds < 0 ? 0 : milliseconds; }
void StoreChange::SetFaultHook(void (*hook)(int)) {
  g_faultHook = hook;
  g_step = 0;
}

namespace {

// One write of a table file in the change of its folder (the open one, or one of its own): refused while the
// change has failed or the folder cannot be written; an earlier write of the same file in the change is dropped.
template <class Write>
bool InChangeOf(const std::string& hostPath, Write write) {
  std::unique_ptr<StoreChange> own;
  StoreChange::Folder* f = ChangeFor(hostPath, own);
  if (!f) return false;
  bool ok = false;
  if (f->error) errno = f->error;
  else if (f->readOnly) Fail(*f, f->readOnly), errno = f->readOnly;
  else {
    const std::string name = NameOf(hostPath);
    DropEarlier(*f, name);
    ++f->writes;
    ok = write(*f, name);
  }
  return Finish(own, ok);
}

}  // namespace

bool ReplaceTableFile(const std::string& hostPath, const std::string& contents, TableStamp* stamp) {
  return InChangeOf(hostPath, [&](StoreChange::Folder& f, const std::string& name) {
    std::string temp;
    int fd = -1;
    Step();
    if (!WriteAside(f.path + "/" + name, contents, temp, fd, stamp)) {
      const int e = errno;
      Fail(f, e);
      errno = e;
      return false;
    }
    // A change of many files keeps only so many open: the others are made durable at once.
    if (std::count_if(f.ops.begin(), f.ops.end(), [](const Op& op) { return op.fd >= 0; }) >= kOpenTemporaries) {
      if (::fdatasync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(f, e);
        errno = e;
        return false;
      }
      ::close(fd);
      fd = -1;
    }
    f.ops.push_back({false, NameOf(temp), name, fd});
    return true;
  });
}

bool RemoveTableFile(const std::string& hostPath) {
  if (TableStampOf(hostPath).size < 0 && !StoreChange::IsOpenFor(hostPath)) return true;
  return InChangeOf(hostPath, [](StoreChange::Folder& f, const std::string& name) {
    f.ops.push_back({true, "", name});
    return true;
  });
}

int LastTableError() { return g_lastError; }

}  // namespace pln
