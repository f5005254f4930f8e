// The embedded queue manager: a spool folder shared by the processes of one installation.
//
// MQDATA/QUEUE/ holds the queue's messages, one file each, named so that the names sort by priority then arrival
// and carry what a get selects by: "P" "SEQ" "-" "EXPIRES" "-" "MSGID" "-" "CORRELID" (9 - priority; the
// arrival number, the expiry time in ms or 0, 16 hex digits each; the ids in 48 hex digits). A message is written
// whole to a dot-file beside, synced when persistent and renamed into place, so a reader sees all of it or
// nothing. A get claims a message by renaming it into the connection's unit-of-work folder MQDATA/.uow/ID/ (a
// rename has one winner); a commit deletes what was got and renames in what was put, behind a "commit" mark that
// lets a later caller finish it; a back-out renames them back. A connection holds the lock on its folder's "lock"
// file while it lives: a folder whose lock can be taken belongs to a connection that ended without MQDISC, and
// the next caller backs its unit of work out (or finishes its commit). Each connection follows its queues'
// folders through inotify, so a get neither lists a folder each time nor polls while it waits.
//
// A reply put with a non-zero CorrelId is addressed: as on the broker, where such a reply has a queue of its own,
// only a get that selects its CorrelId reaches it, and a get by CorrelId reaches only such replies.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "Backend.h"
#include "SpoolFile.h"

namespace pln::mqi {

namespace {

constexpr size_t kNameLength = 1 + 16 + 1 + 16 + 1 + 48 + 1 + 48;

struct NameParts {
  int64_t expiresAtMs = 0;
  std::string msgId, correlId;  // hex
};

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool parseName(const std::string& name, NameParts& parts) {
  if (name.size() != kNameLength || name[0] < '0' || name[0] > '9' || name[17] != '-' || name[34] != '-' ||
      name[83] != '-')
    return false;
  for (size_t i = 1; i < kNameLength; ++i)
    if (i != 17 && i != 34 && i != 83 && !isHex(name[i])) return false;
  parts.expiresAtMs = static_cast<int64_t>(std::stoull(name.substr(18, 16), nullptr, 16));
  parts.msgId = name.substr(35, 48);
  parts.correlId = name.substr(84, 48);
  return true;
}

std::string hex16(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string makeName(int priority, uint64_t seq, int64_t expiresAtMs, const MQMD& md) {
  std::string name(1, static_cast<char>('9' - priority));
  name += hex16(seq) + "-" + hex16(static_cast<uint64_t>(expiresAtMs)) + "-" + Hex(md.MsgId, 24) + "-" +
          Hex(md.CorrelId, 24);
  return name;
}

bool makeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  return errno == EEXIST;
}

void syncFolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool readWhole(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > kMaxMessageLength + 4096) {
    ::close(fd);
    out.clear();
    return errno != ENOENT;  // too large reads as damaged
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t at = 0;
  while (at < out.size()) {
    const ssize_t n = ::read(fd, &out[at], out.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  out.resize(at);
  ::close(fd);
  return true;
}

bool writeWhole(int fd, const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

std::vector<std::string> listFolder(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(path.c_str())) {
    while (dirent* e = ::readdir(dir))
      if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    ::closedir(dir);
  }
  return names;
}

std::string processUser() {
  char buffer[1024];
  passwd pw, *found = nullptr;
  if (::getpwuid_r(::geteuid(), &pw, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(::geteuid());
}

// An entry of a unit-of-work folder: its kind ('p' put, 'g' got under sync point, 'd' a get in hand), the queue
// and the message's name, "K+QUEUE+NAME".
std::string entryName(char kind, const std::string& queue, const std::string& name) {
  return std::string(1, kind) + "+" + queue + "+" + name;
}
bool parseEntry(const std::string& entry, char& kind, std::string& queue, std::string& name) {
  if (entry.size() < 4 || entry[1] != '+') return false;
  const size_t plus = entry.find('+', 2);
  if (plus == std::string::npos) return false;
  kind = entry[0];
  queue = entry.substr(2, plus - 2);
  name = entry.substr(plus + 1);
  NameParts parts;
  return (kind == 'p' || kind == 'g' || kind == 'd') && ValidQueueName(queue) && parseName(name, parts);
}

class SpoolObject : public Object {
 public:
  std::string cursor;  // the last message browsed
};

class SpoolConnection : public Connection {
 public:
  explicit SpoolConnection(std::string root) : root_(std::move(root)), log_(root_ + "/mqi.log") {}
  ~SpoolConnection() override {
    if (lockFd_ >= 0) Disconnect();
  }

  MQLONG Start() {
    if (!makeFolder(root_)) {
      Log("", "spool folder " + root_ + " cannot be made: " + std::strerror(errno));
      return MQRC_RESOURCE_PROBLEM;
    }
    struct stat st;
    if (::stat(root_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
      Log("", "spool folder " + root_ + " refused: it must be a folder of this user that no one else may open");
      return MQRC_SECURITY_ERROR;
    }
    if (!makeFolder(root_ + "/.uow") || !makeFolder(root_ + "/.damaged")) return MQRC_RESOURCE_PROBLEM;
    uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != sizeof random) random = static_cast<uint64_t>(NowMs());
    const std::string id = std::to_string(::getpid()) + "-" + hex16(random);
    const std::string fresh = root_ + "/.uow/.new-" + id;
    uowDir_ = root_ + "/.uow/" + id;
    // The folder gets its name only once its lock is held, so no one takes a connection being made for dead.
    if (!makeFolder(fresh)) return MQRC_RESOURCE_PROBLEM;
    lockFd_ = ::open((fresh + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX) != 0 || ::rename(fresh.c_str(), uowDir_.c_str()) != 0) {
      Log(log_, "unit-of-work folder " + fresh + " cannot be made: " + std::strerror(errno));
      if (lockFd_ >= 0) ::close(lockFd_);
      lockFd_ = -1;
      return MQRC_RESOURCE_PROBLEM;
    }
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) {
      Log(log_, std::string("inotify: ") + std::strerror(errno));
      return MQRC_RESOURCE_PROBLEM;
    }
    RecoverDead();
    return MQRC_NONE;
  }

  MQLONG Open(const std::string& queue, MQLONG, const std::string&, std::unique_ptr<Object>& object) override {
    View* view = ViewOf(queue);
    if (!view) return MQRC_RESOURCE_PROBLEM;
    RemoveExpired(queue, *view);
    object = std::make_unique<SpoolObject>();
    return MQRC_NONE;
  }

  MQLONG Close(Object&) override { return MQRC_NONE; }

  MQLONG Put(Object& object, MQMD& md, bool syncpoint, const void* data, size_t length) override {
    if (length > kMaxMessageLength) return MQRC_MSG_TOO_BIG_FOR_Q;
    View* view = ViewOf(object.queue);
    if (!view) return MQRC_RESOURCE_PROBLEM;
    if (IsZeroId(md.MsgId)) NewMsgId(md.MsgId);
    SpoolMessage m;
    m.md = md;
    if (m.md.Priority == MQPRI_PRIORITY_AS_Q_DEF) m.md.Priority = 0;
    SetField(m.md.UserIdentifier, sizeof m.md.UserIdentifier, object.user.empty() ? processUser() : object.user);
    m.putTimeMs = NowMs();
    m.expiresAtMs = md.Expiry == MQEI_UNLIMITED ? 0 : m.putTimeMs + static_cast<int64_t>(md.Expiry) * 100;
    if (length) m.data.assign(static_cast<const char*>(data), length);
    const bool persistent = md.Persistence == MQPER_PERSISTENT;
    const std::string folder = root_ + "/" + object.queue;
    const std::string name = makeName(m.md.Priority, NextSeq(*view), m.expiresAtMs, m.md);
    static std::atomic<uint64_t> counter{0};
    const std::string temp = folder + "/.t-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Failed("put to " + object.queue + ": " + std::strerror(errno));
    const std::string target = syncpoint ? uowDir_ + "/" + entryName('p', object.queue, name) : folder + "/" + name;
    // Written whole before the rename, so a reader sees all of it or nothing; synced after it, so that one journal
    // commit holds the data and the name (the folder's sync after it finds nothing left to do). Under sync point
    // the commit syncs it.
    bool done = writeWhole(fd, EncodeSpoolMessage(m)) && ::rename(temp.c_str(), target.c_str()) == 0;
    if (done && persistent && !syncpoint) done = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !done) {
      const int error = errno;
      ::unlink(temp.c_str());
      if (done || ::access(target.c_str(), F_OK) == 0) ::unlink(target.c_str());
      return Failed("put to " + object.queue + ": " + std::strerror(error));
    }
    if (persistent && !syncpoint) syncFolder(folder);
    if (syncpoint) work_.push_back({'p', object.queue, name, persistent});
    return MQRC_NONE;
  }

  MQLONG Get(Object& object, MQMD& md, const MQGMO& gmo, void* buffer, size_t length,
             size_t& dataLength) override {
    const bool wait = (gmo.Options & MQGMO_WAIT) != 0;
    const int64_t deadline =
        !wait ? 0 : gmo.WaitInterval == MQWI_UNLIMITED ? INT64_MAX : NowMs() + gmo.WaitInterval;
    for (;;) {
      Drain();
      const MQLONG reason = TryGet(static_cast<SpoolObject&>(object), md, gmo, buffer, length, dataLength);
      if (reason != MQRC_NO_MSG_AVAILABLE) return reason;
      const int64_t now = NowMs();
      if (now - lastRecovery_ >= 500 && RecoverDead() > 0) continue;
      if (!wait || now >= deadline) return MQRC_NO_MSG_AVAILABLE;
      pollfd p{inotify_, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(deadline - now < 500 ? deadline - now : 500));
    }
  }

  // The commit mark, the data of the persistent messages put and the unit-of-work folder are made durable in one
  // journal commit; from then on a caller that finds the mark finishes the commit, so the moves after it need no
  // sync of their own.
  MQLONG Commit() override {
    if (work_.empty()) return MQRC_NONE;
    const std::string mark = uowDir_ + "/commit";
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Failed(std::string("commit: ") + std::strerror(errno));
    ::close(fd);
    bool persistent = false;
    for (const Work& w : work_) {
      if (!w.persistent) continue;
      persistent = true;
      if (w.kind != 'p') continue;
      const int m = ::open((uowDir_ + "/" + entryName(w.kind, w.queue, w.name)).c_str(), O_RDONLY | O_CLOEXEC);
      if (m >= 0) {
        ::fsync(m);
        ::close(m);
      }
    }
    if (persistent) syncFolder(uowDir_);
    Finish(uowDir_, work_, true);
    ::unlink(mark.c_str());
    work_.clear();
    return MQRC_NONE;
  }

  MQLONG Back() override {
    Finish(uowDir_, work_, false);
    work_.clear();
    return MQRC_NONE;
  }

  MQLONG Disconnect() override {
    if (lockFd_ < 0) return MQRC_NONE;
    Back();
    ::unlink((uowDir_ + "/lock").c_str());
    ::rmdir(uowDir_.c_str());
    ::close(lockFd_);
    lockFd_ = -1;
    if (inotify_ >= 0) ::close(inotify_);
    inotify_ = -1;
    for (auto& [queue, view] : views_)
      if (view.seqFd >= 0) ::close(view.seqFd);
    views_.clear();
    return MQRC_NONE;
  }

 private:
  struct View {
    std::string queue;
    int wd = -1;
    int seqFd = -1;
    std::set<std::string> names;
    // Of the names with a non-zero CorrelId, whether the message is an addressed reply, once read.
    std::map<std::string, bool> addressed;
    bool stale = true;
    int64_t expiryScanMs = 0;  // when expired messages were last looked for at an open
  };
  struct Work {
    char kind;
    std::string queue, name;
    bool persistent;
  };

  MQLONG Failed(const std::string& line) {
    Log(log_, line);
    return MQRC_RESOURCE_PROBLEM;
  }

  View* ViewOf(const std::string& queue) {
    auto it = views_.find(queue);
    if (it != views_.end()) return &it->second;
    const std::string folder = root_ + "/" + queue;
    if (!makeFolder(folder)) {
      Log(log_, "queue folder " + folder + ": " + std::strerror(errno));
      return nullptr;
    }
    View view;
    view.queue = queue;
    view.wd = ::inotify_add_watch(inotify_, folder.c_str(),
                                  IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_ONLYDIR);
    if (view.wd < 0) {
      Log(log_, "watch of " + folder + ": " + std::strerror(errno));
      return nullptr;
    }
    wdQueue_[view.wd] = queue;
    RemoveDeadTemporaries(folder);
    return &(views_[queue] = std::move(view));
  }

  // The temporary files of puts whose process is gone (".t-PID-N"), left by a put killed before its rename.
  void RemoveDeadTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    int removed = 0;
    while (dirent* e = ::readdir(dir)) {
      const char* name = e->d_name;
      if (std::strncmp(name, ".t-", 3) != 0) continue;
      char* end = nullptr;
      const long pid = std::strtol(name + 3, &end, 10);
      if (end == name + 3 || *end != '-' || pid <= 0 || pid > INT_MAX) continue;
      if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
      if (::unlinkat(::dirfd(dir), name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed)
      Log(log_, "queue folder " + folder + ": removed " + std::to_string(removed) +
                    " temporary files of puts that did not end");
  }

  // Messages past their expiry leave the queue's folder when it is opened, not only when a get passes them: a
  // message nobody reads does not stay on disk after its time.
  void RemoveExpired(const std::string& queue, View& view) {
    const int64_t now = NowMs();
    if (now - view.expiryScanMs < 1000) return;
    view.expiryScanMs = now;
    Drain();
    if (view.stale) Rescan(queue, view);
    NameParts parts;
    for (auto it = view.names.begin(); it != view.names.end();) {
      if (parseName(*it, parts) && parts.expiresAtMs != 0 && parts.expiresAtMs <= now) {
        ::unlink((root_ + "/" + queue + "/" + *it).c_str());
        view.addressed.erase(*it);
        it = view.names.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The arrival number: one more than the last given on the queue, and never behind the clock, so that a
  // counter lost with an unsynced file still rises.
  uint64_t NextSeq(View& view) {
    timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    uint64_t next = static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
    if (view.seqFd < 0)
      view.seqFd = ::open((root_ + "/" + view.queue + "/.seq").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (view.seqFd < 0 || ::flock(view.seqFd, LOCK_EX) != 0) return next;
    unsigned char bytes[8] = {0};
    uint64_t last = 0;
    if (::pread(view.seqFd, bytes, 8, 0) == 8)
      for (int i = 0; i < 8; ++i) last |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    if (next <= last) next = last + 1;
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(next >> (8 * i));
    if (::pwrite(view.seqFd, bytes, 8, 0) != 8) Log(log_, std::string("arrival counter: ") + std::strerror(errno));
    ::flock(view.seqFd, LOCK_UN);
    return next;
  }

  void Rescan(const std::string& queue, View& view) {
    view.names.clear();
    view.addressed.clear();
    NameParts parts;
    for (auto& name : listFolder(root_ + "/" + queue))
      if (parseName(name, parts)) view.names.insert(std::move(name));
    view.stale = false;
  }

  // Takes in what the folders' watches reported.
  void Drain() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
      if (n <= 0) return;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->mask & IN_Q_OVERFLOW) {
          for (auto& [queue, view] : views_) view.stale = true;
          continue;
        }
        auto q = wdQueue_.find(e->wd);
        if (q == wdQueue_.end() || e->len == 0) continue;
        View& view = views_[q->second];
        const std::string name(e->name);
        NameParts parts;
        if (!parseName(name, parts)) continue;
        if (e->mask & (IN_MOVED_TO | IN_CREATE)) {
          view.names.insert(name);
        } else {
          view.names.erase(name);
          view.addressed.erase(name);
        }
      }
    }
  }

  MQLONG TryGet(SpoolObject& object, MQMD& md, const MQGMO& gmo, void* buffer, size_t length,
                size_t& dataLength) {
    View* view = ViewOf(object.queue);
    if (!view) return MQRC_RESOURCE_PROBLEM;
    if (view->stale) Rescan(object.queue, *view);
    const bool browseFirst = gmo.Options & MQGMO_BROWSE_FIRST, browseNext = gmo.Options & MQGMO_BROWSE_NEXT;
    const bool browse = browseFirst || browseNext;
    const bool syncpoint = (gmo.Options & MQGMO_SYNCPOINT) != 0;
    const std::string wantMsg = IsZeroId(md.MsgId) ? "" : Hex(md.MsgId, 24);
    const std::string wantCorrel = IsZeroId(md.CorrelId) ? "" : Hex(md.CorrelId, 24);
    static const std::string kNoCorrel(48, '0');
    const std::string folder = root_ + "/" + object.queue;
    const int64_t now = NowMs();
    auto it = browseNext && !object.cursor.empty() ? view->names.upper_bound(object.cursor) : view->names.begin();
    std::string bytes;
    while (it != view->names.end()) {
      const std::string name = *it;
      NameParts parts;
      parseName(name, parts);
      const std::string path = folder + "/" + name;
      if (parts.expiresAtMs != 0 && parts.expiresAtMs <= now) {
        ::unlink(path.c_str());
        view->addressed.erase(name);
        it = view->names.erase(it);
        continue;
      }
      if ((!wantMsg.empty() && parts.msgId != wantMsg) || (!wantCorrel.empty() && parts.correlId != wantCorrel)) {
        ++it;
        continue;
      }
      // An addressed reply is reached only by its CorrelId, and a get by CorrelId reaches nothing else.
      const bool hasCorrel = parts.correlId != kNoCorrel;
      if (hasCorrel) {
        const auto known = view->addressed.find(name);
        if (known != view->addressed.end() && known->second == wantCorrel.empty()) {
          ++it;
          continue;
        }
      }
      SpoolMessage m;
      std::string why;
      if (!readWhole(path, bytes)) {
        view->addressed.erase(name);
        it = view->names.erase(it);  // taken by another
        continue;
      }
      if (!DecodeSpoolMessage(bytes.data(), bytes.size(), m, why) || Hex(m.md.MsgId, 24) != parts.msgId ||
          Hex(m.md.CorrelId, 24) != parts.correlId) {
        if (why.empty()) why = "its ids differ from its name";
        if (::rename(path.c_str(), (root_ + "/.damaged/" + object.queue + "+" + name).c_str()) == 0)
          Log(log_, "queue " + object.queue + ": message file " + name + " is damaged (" + why +
                        "), moved to .damaged");
        view->addressed.erase(name);
        it = view->names.erase(it);
        continue;
      }
      if (hasCorrel) {
        const bool addressed = m.md.MsgType == MQMT_REPLY;
        view->addressed[name] = addressed;
        if (addressed == wantCorrel.empty()) {
          ++it;
          continue;
        }
      }
      // The caller's descriptor selects the message, so it changes only once this one is answered: a message
      // another caller claims first must not turn the rest of a waiting get into a wait for its id.
      MQMD found;
      Describe(m, now, found);
      if (m.data.size() > length && !(gmo.Options & MQGMO_ACCEPT_TRUNCATED_MSG)) {
        md = found;
        dataLength = m.data.size();
        return MQRC_TRUNCATED_MSG_FAILED;
      }
      if (!browse) {
        const char kind = syncpoint ? 'g' : 'd';
        const std::string held = uowDir_ + "/" + entryName(kind, object.queue, name);
        if (::rename(path.c_str(), held.c_str()) != 0) {
          view->addressed.erase(name);
          it = view->names.erase(it);  // another got it first
          continue;
        }
        const bool persistent = m.md.Persistence == MQPER_PERSISTENT;
        // Outside a unit of work the message is deleted at once; after an OS crash in that moment a persistent
        // one may be there again (never lost).
        if (syncpoint)
          work_.push_back({'g', object.queue, name, persistent});
        else
          ::unlink(held.c_str());
        view->names.erase(name);
        view->addressed.erase(name);
      } else {
        object.cursor = name;
      }
      md = found;
      dataLength = m.data.size();
      const size_t n = m.data.size() < length ? m.data.size() : length;
      if (n) std::memcpy(buffer, m.data.data(), n);
      return m.data.size() > length ? MQRC_TRUNCATED_MSG_ACCEPTED : MQRC_NONE;
    }
    return MQRC_NO_MSG_AVAILABLE;
  }

  static void Describe(const SpoolMessage& m, int64_t now, MQMD& md) {
    md = m.md;
    if (m.expiresAtMs != 0) {
      const int64_t left = (m.expiresAtMs - now + 99) / 100;
      md.Expiry = static_cast<MQLONG>(left < 1 ? 1 : left);
    }
  }

  // Ends a unit of work: committed, what was put is moved into its queue and what was got deleted; backed out,
  // the reverse.
  void Finish(const std::string& folder, const std::vector<Work>& work, bool commit) {
    for (const Work& w : work) {
      const std::string held = folder + "/" + entryName(w.kind, w.queue, w.name);
      const std::string home = root_ + "/" + w.queue + "/" + w.name;
      if (w.kind == 'd' || (w.kind == 'p') == commit) {
        makeFolder(root_ + "/" + w.queue);
        if (::rename(held.c_str(), home.c_str()) != 0 && errno != ENOENT)
          Log(log_, "unit of work: " + held + ": " + std::strerror(errno));
      } else {
        ::unlink(held.c_str());
      }
    }
  }

  // Backs out (or finishes the commit of) the units of work of connections that ended without MQDISC.
  int RecoverDead() {
    lastRecovery_ = NowMs();
    int done = 0;
    const std::string own = uowDir_.substr(uowDir_.rfind('/') + 1);
    for (const auto& id : listFolder(root_ + "/.uow")) {
      if (id == own) continue;
      const std::string folder = root_ + "/.uow/" + id;
      const int fd = ::open((folder + "/lock").c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) {
        if (errno == ENOENT) ::rmdir(folder.c_str());  // emptied by a disconnect or another recovery
        continue;
      }
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        continue;
      }
      std::vector<Work> work;
      for (const auto& entry : listFolder(folder)) {
        Work w{};
        if (parseEntry(entry, w.kind, w.queue, w.name)) work.push_back(w);
      }
      struct stat st;
      const bool committing = ::stat((folder + "/commit").c_str(), &st) == 0;
      Finish(folder, work, committing);
      syncFolder(folder);
      if (!work.empty())
        Log(log_, std::string(committing ? "finished the commit" : "backed out the unit of work") +
                      " of a connection that ended (" + id + "): " + std::to_string(work.size()) + " messages");
      done += static_cast<int>(work.size());
      ::unlink((folder + "/commit").c_str());
      ::unlink((folder + "/lock").c_str());
      ::rmdir(folder.c_str());
      ::close(fd);
    }
    return done;
  }

  std::string root_, log_, uowDir_;
  int lockFd_ = -1;
  int inotify_ = -1;
  std::map<std::string, View> views_;
  std::map<int, std::string> wdQueue_;
  std::vector<Work> work_;
  int64_t lastRecovery_ = 0;
};

}  // namespace

std::unique_ptr<Connection> ConnectSpool(const std::string& folder, MQLONG& reason) {
  auto connection = std::make_unique<SpoolConnection>(folder);
  reason = connection->Start();
  if (reason != MQRC_NONE) return nullptr;
  return connection;
}

}  // namespace pln::mqi
