// The MQI entry points: handles, argument checks and the choice of back end.
#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include <fcntl.h>

#include "Backend.h"

namespace pln::mqi {

// The field may fill its whole width without a terminator. Reading stops at the first NUL or at
// size, then trailing blanks go: "Q1  " gives "Q1", and an all-blank field gives an empty string.
std::string Trimmed(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n] != '\0') ++n;
  while (n > 0 && field[n - 1] == ' ') --n;
  return std::string(field, n);
}

// Text that is too long is cut, and text of exactly size bytes leaves no terminator, which Trimmed
// copes with.
void SetField(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

bool IsZeroId(const MQBYTE* id) {
  for (int i = 0; i < MQ_MSG_ID_LENGTH; ++i)
    if (id[i] != 0) return false;
  return true;
}

// The high half of each byte comes first, so 0x0A becomes "0a".
std::string Hex(const MQBYTE* bytes, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 15];
  }
  return out;
}

// Accepts both cases, and needs exactly two digits per byte. On a bad digit the bytes before it
// have already been written, so the output is usable only after true.
bool FromHex(const std::string& text, MQBYTE* bytes, size_t size) {
  if (text.size() != 2 * size) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < size; ++i) {
    const int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<MQBYTE>(hi * 16 + lo);
  }
  return true;
}

// This is wall-clock time, so it can step backwards or jump when the system clock is set.
int64_t NowMs() {
  timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The 24 bytes are 8 of time, 4 of process id, 4 of counter and 8 of a random number.
void NewMsgId(MQBYTE* id) {
  static std::atomic<uint32_t> counter{0};
  // Drawn once, at the first call, and then shared by all ids of the process. If getrandom does
  // not deliver all 8 bytes, a value mixed from the time stands in.
  static uint64_t random = [] {
    uint64_t r = 0;
    if (::getrandom(&r, sizeof r, 0) != sizeof r) r = static_cast<uint64_t>(::time(nullptr)) ^ 0x9e3779b97f4a7c15ull;
    return r;
  }();
  timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  const uint64_t ns = static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
  const uint32_t pid = static_cast<uint32_t>(::getpid());
  // The atomic counter keeps ids apart when two threads read the same nanosecond.
  const uint32_t n = counter.fetch_add(1);
  // Big-endian time first: ids of one process sort by the time they were made.
  for (int i = 0; i < 8; ++i) id[i] = static_cast<MQBYTE>(ns >> (56 - 8 * i));
  for (int i = 0; i < 4; ++i) id[8 + i] = static_cast<MQBYTE>(pid >> (24 - 8 * i));
  for (int i = 0; i < 4; ++i) id[12 + i] = static_cast<MQBYTE>(n >> (24 - 8 * i));
  for (int i = 0; i < 8; ++i) id[16 + i] = static_cast<MQBYTE>(random >> (56 - 8 * i));
}

// Takes 1 to MQ_Q_NAME_LENGTH characters from a fixed set. Slashes and blanks are refused
// anywhere, a dot only at the start: "A.B" passes, ".A" does not.
bool ValidQueueName(const std::string& name) {
  if (name.empty() || name.size() > MQ_Q_NAME_LENGTH || name[0] == '.') return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
          c == '%'))
      return false;
  return true;
}

// Appends one stamped line to the file MQTRACE names, or else to the fallback. With no file name,
// or when opening or writing fails, the line goes to stderr, so a caller gets no error back.
void Log(const std::string& fallback, const std::string& line) {
  const char* trace = std::getenv("MQTRACE");
  // An empty MQTRACE counts as unset.
  const std::string file = trace && *trace ? trace : fallback;
  char stamp[32];
  const time_t now = ::time(nullptr);
  tm parts;
  ::localtime_r(&now, &parts);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
  const std::string text = std::string(stamp) + " mqic32[" + std::to_string(::getpid()) + "] " + line + "\n";
  if (!file.empty()) {
    // The file is opened for each line, and O_APPEND places every write at the current end, even
    // when other processes write to the same file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const ssize_t written = ::write(fd, text.data(), text.size());
      ::close(fd);
      if (written == static_cast<ssize_t>(text.size())) return;
    }
  }
  std::fputs(text.c_str(), stderr);
}

}  // namespace pln::mqi

using namespace pln::mqi;

namespace {

// Members are destroyed in reverse order, so the objects go before the connection they were opened
// on. Object handles are numbered per connection, which means the same number can occur under two
// connections.
struct ConnectionEntry {
  std::unique_ptr<Connection> connection;
  std::map<MQHOBJ, std::unique_ptr<Object>> objects;
  MQHOBJ nextObject = 1;
};

// Guards the connection table and nextConnection. The mutex is not recursive, so code that holds
// it must not call findConnection or MQDISC.
std::mutex& tableMutex() {
  static std::mutex m;
  return m;
}
std::map<MQHCONN, ConnectionEntry>& connections() {
  static std::map<MQHCONN, ConnectionEntry> c;
  return c;
}
// Starts at 1 because 0 stands for "no connection" in ThreadConnection.
MQHCONN nextConnection = 1;
// A connection belongs to the thread that made it, as with the published client. The handle is kept under a thread
// key rather than in thread-local storage: this library is loaded and unloaded at run time, and the leak checker's
// scan of the threads at exit misreads a loaded library's thread-local block now and then (one that lies 16 bytes
// past a page boundary it takes for a glibc header), and dies reading what it found there.
class ThreadConnection {
 public:
  // The key gets no destructor, as its value is a number carried in a pointer and owns nothing. If
  // no key can be made, get answers 0 and assignments are ignored.
  ThreadConnection() : ok_(::pthread_key_create(&key_, nullptr) == 0) {}
  ~ThreadConnection() {
    if (ok_) ::pthread_key_delete(key_);
  }
  ThreadConnection(const ThreadConnection&) = delete;
  ThreadConnection& operator=(const ThreadConnection&) = delete;
  MQHCONN get() const {
    // A thread that has set nothing reads a null pointer, which becomes 0.
    return ok_ ? static_cast<MQHCONN>(reinterpret_cast<intptr_t>(::pthread_getspecific(key_))) : 0;
  }
  ThreadConnection& operator=(MQHCONN h) {
    if (ok_) ::pthread_setspecific(key_, reinterpret_cast<void*>(static_cast<intptr_t>(h)));
    return *this;
  }

 private:
  pthread_key_t key_{};
  bool ok_;
};
ThreadConnection threadConnection;

// Derives the completion code from the reason, so the two cannot disagree: MQRC_NONE gives
// MQCC_OK, the two reasons named below give MQCC_WARNING, and all others give MQCC_FAILED. Either
// pointer may be null.
void answer(PMQLONG compCode, PMQLONG reason, MQLONG value) {
  if (reason) *reason = value;
  if (compCode)
    *compCode = value == MQRC_NONE ? MQCC_OK
                : (value == MQRC_TRUNCATED_MSG_ACCEPTED || value == MQRC_ALREADY_CONNECTED) ? MQCC_WARNING
                                                                                             : MQCC_FAILED;
}

// Entries stay where they are until their own thread disconnects them.
ConnectionEntry* findConnection(MQHCONN hconn) {
  // The lock covers the lookup alone. The pointer stays valid after it is released because a
  // std::map does not move an element when others are inserted or erased.
  std::lock_guard<std::mutex> lock(tableMutex());
  auto it = connections().find(hconn);
  return it == connections().end() ? nullptr : &it->second;
}

// Takes no lock: the objects of a connection are reached without one, which relies on a single
// thread using the connection.
Object* findObject(ConnectionEntry& entry, MQHOBJ hobj) {
  auto it = entry.objects.find(hobj);
  return it == entry.objects.end() ? nullptr : it->second.get();
}

std::string getenvText(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

extern "C" {

// The queue manager name is ignored; the environment decides where to connect. A thread holds one
// connection at a time, so a second call hands back the same handle with a warning.
void MQCONN(PMQCHAR, PMQHCONN Hconn, PMQLONG CompCode, PMQLONG Reason) {
  if (!Hconn) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
  if (threadConnection.get() != 0) {
    ConnectionEntry* current = findConnection(threadConnection.get());
    if (current && !current->connection->Lost()) {
      *Hconn = threadConnection.get();
      return answer(CompCode, Reason, MQRC_ALREADY_CONNECTED);
    }
    // A lost connection is ended here: its handle no longer answers, and this call connects anew.
    if (current) {
      // MQDISC overwrites the handle it is given, so it gets a copy. It also takes the table mutex
      // itself, which is why that must not be held here.
      MQHCONN lost = threadConnection.get();
      MQLONG cc = 0, reason = 0;
      MQDISC(&lost, &cc, &reason);
    }
    // Also covers a stored handle that is no longer in the table, for which MQDISC was not called.
    threadConnection = 0;
  }
  MQLONG reason = MQRC_NONE;
  std::unique_ptr<Connection> connection;
  // A non-empty MQSERVER selects the broker and MQDATA is then not read. Otherwise MQDATA has to
  // name the spool folder.
  const std::string server = getenvText("MQSERVER");
  if (server.empty()) {
    const std::string folder = getenvText("MQDATA");
    if (folder.empty()) {
      Log("", "MQCONN: MQDATA names no spool folder");
      reason = MQRC_ENVIRONMENT_ERROR;
    } else {
      connection = ConnectSpool(folder, reason);
    }
  } else {
    connection = ConnectBroker(server, getenvText("MQCHLTAB"), reason);
  }
  if (!connection) {
    *Hconn = MQHC_UNUSABLE_HCONN;
    // The fallback reason matters: with MQRC_NONE the caller would be told MQCC_OK while holding
    // an unusable handle.
    return answer(CompCode, Reason, reason ? reason : MQRC_Q_MGR_NOT_AVAILABLE);
  }
  // Locked only after the back end has connected, so a slow connect does not hold up the calls of
  // other threads.
  std::lock_guard<std::mutex> lock(tableMutex());
  const MQHCONN h = nextConnection++;
  connections()[h].connection = std::move(connection);
  threadConnection = h;
  *Hconn = h;
  answer(CompCode, Reason, MQRC_NONE);
}

// Takes the entry out of the table first, then closes its objects, then ends the connection. From
// the removal on, the handle is answered with MQRC_HCONN_ERROR.
void MQDISC(PMQHCONN Hconn, PMQLONG CompCode, PMQLONG Reason) {
  if (!Hconn) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
  ConnectionEntry entry;
  {
    std::lock_guard<std::mutex> lock(tableMutex());
    auto it = connections().find(*Hconn);
    if (it == connections().end()) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
    // Moved out under the lock so that the closing below, which may take time, runs without it.
    entry = std::move(it->second);
    connections().erase(it);
    // Cleared only if this thread's own connection is the one ended.
    if (threadConnection.get() == *Hconn) threadConnection = 0;
  }
  // The objects are closed while the connection still exists. What Close returns is dropped here;
  // the caller sees the reason from Disconnect.
  for (auto& [h, object] : entry.objects) entry.connection->Close(*object);
  entry.objects.clear();
  const MQLONG reason = entry.connection->Disconnect();
  // The connection is gone even when Disconnect reported a failure, so the call cannot be repeated
  // with the same handle.
  entry.connection.reset();
  *Hconn = MQHC_UNUSABLE_HCONN;
  answer(CompCode, Reason, reason);
}

// Checks options and name, lets the back end open the queue, then files the object under a new
// handle. A failed open uses up no handle number.
void MQOPEN(MQHCONN Hconn, PMQVOID ObjDesc, MQLONG Options, PMQHOBJ Hobj, PMQLONG CompCode, PMQLONG Reason) {
  ConnectionEntry* entry = findConnection(Hconn);
  if (!entry) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
  if (!ObjDesc || !Hobj) return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  const MQOD& od = *static_cast<MQOD*>(ObjDesc);
  const MQLONG known = MQOO_INPUT_AS_Q_DEF | MQOO_INPUT_SHARED | MQOO_INPUT_EXCLUSIVE | MQOO_BROWSE | MQOO_OUTPUT |
                       MQOO_ALTERNATE_USER_AUTHORITY | MQOO_FAIL_IF_QUIESCING;
  // An option outside the known set is refused rather than ignored, and at least one way of access
  // must be asked for: MQOO_FAIL_IF_QUIESCING alone fails.
  if ((Options & ~known) != 0 ||
      (Options & (MQOO_INPUT_AS_Q_DEF | MQOO_INPUT_SHARED | MQOO_INPUT_EXCLUSIVE | MQOO_BROWSE | MQOO_OUTPUT)) == 0)
    return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  const std::string queue = Trimmed(od.ObjectName, sizeof od.ObjectName);
  if (!ValidQueueName(queue)) return answer(CompCode, Reason, MQRC_UNKNOWN_OBJECT_NAME);
  std::string user;
  // The user stays empty unless alternate authority is asked for, so a name left in the descriptor
  // has no effect without the option.
  if (Options & MQOO_ALTERNATE_USER_AUTHORITY) user = Trimmed(od.AlternateUserId, sizeof od.AlternateUserId);
  std::unique_ptr<Object> object;
  const MQLONG reason = entry->connection->Open(queue, Options, user, object);
  if (reason != MQRC_NONE) {
    *Hobj = MQHO_UNUSABLE_HOBJ;
    return answer(CompCode, Reason, reason);
  }
  // Set only after Open has returned, so a back end must take these from the arguments during
  // Open. MQPUT and MQGET later check access against the options kept here.
  object->queue = queue;
  object->options = Options;
  object->user = user;
  const MQHOBJ h = entry->nextObject++;
  entry->objects[h] = std::move(object);
  *Hobj = h;
  answer(CompCode, Reason, MQRC_NONE);
}

void MQCLOSE(MQHCONN Hconn, PMQHOBJ Hobj, MQLONG, PMQLONG CompCode, PMQLONG Reason) {
  ConnectionEntry* entry = findConnection(Hconn);
  if (!entry) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
  if (!Hobj) return answer(CompCode, Reason, MQRC_HOBJ_ERROR);
  auto it = entry->objects.find(*Hobj);
  if (it == entry->objects.end()) return answer(CompCode, Reason, MQRC_HOBJ_ERROR);
  // The object is removed and the handle voided whatever Close answers; its reason is still passed
  // on.
  const MQLONG reason = entry->connection->Close(*it->second);
  entry->objects.erase(it);
  *Hobj = MQHO_UNUSABLE_HOBJ;
  answer(CompCode, Reason, reason);
}

// Checks the handles first, then the access, then the arguments, so with several mistakes the
// earliest in that order is reported. The back end sees only calls that passed them all.
void MQPUT(MQHCONN Hconn, MQHOBJ Hobj, PMQVOID MsgDesc, PMQVOID PutMsgOpts, MQLONG BufferLength, PMQVOID Buffer,
           PMQLONG CompCode, PMQLONG Reason) {
  ConnectionEntry* entry = findConnection(Hconn);
  if (!entry) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
  Object* object = findObject(*entry, Hobj);
  if (!object) return answer(CompCode, Reason, MQRC_HOBJ_ERROR);
  if (!(object->options & MQOO_OUTPUT)) return answer(CompCode, Reason, MQRC_NOT_OPEN_FOR_OUTPUT);
  if (!MsgDesc || !PutMsgOpts) return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  // A null buffer is accepted with length 0, which puts an empty message. The negative check must
  // precede the cast to size_t below, which would turn -1 into a huge length.
  if (BufferLength < 0 || (BufferLength > 0 && !Buffer)) return answer(CompCode, Reason, MQRC_BUFFER_LENGTH_ERROR);
  MQMD& md = *static_cast<MQMD*>(MsgDesc);
  const MQLONG options = static_cast<MQPMO*>(PutMsgOpts)->Options;
  // Naming both is a contradiction. Naming neither puts the message outside a unit of work, as
  // only MQPMO_SYNCPOINT is passed on.
  if ((options & MQPMO_SYNCPOINT) && (options & MQPMO_NO_SYNCPOINT)) return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  // The queue-default priority passes through to the back end, but persistence must be stated
  // outright. An expiry of 0 is refused; it has to be positive or MQEI_UNLIMITED.
  if (md.Priority < MQPRI_PRIORITY_AS_Q_DEF || md.Priority > 9 ||
      (md.Expiry <= 0 && md.Expiry != MQEI_UNLIMITED) ||
      (md.Persistence != MQPER_PERSISTENT && md.Persistence != MQPER_NOT_PERSISTENT))
    return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  answer(CompCode, Reason,
         entry->connection->Put(*object, md, (options & MQPMO_SYNCPOINT) != 0, Buffer,
                                static_cast<size_t>(BufferLength)));
}

// Opens, puts and closes through the entry points above, so their checks apply here too. The local
// code and reason keep the caller's pointers untouched until the one final answer.
void MQPUT1(MQHCONN Hconn, PMQVOID ObjDesc, PMQVOID MsgDesc, PMQVOID PutMsgOpts, MQLONG BufferLength, PMQVOID Buffer,
            PMQLONG CompCode, PMQLONG Reason) {
  MQLONG cc = 0, reason = 0;
  MQHOBJ hobj = MQHO_UNUSABLE_HOBJ;
  MQLONG options = MQOO_OUTPUT;
  // The authority is asked for in the put options but takes effect at open, so it is carried over.
  if (PutMsgOpts && (static_cast<MQPMO*>(PutMsgOpts)->Options & MQPMO_ALTERNATE_USER_AUTHORITY))
    options |= MQOO_ALTERNATE_USER_AUTHORITY;
  MQOPEN(Hconn, ObjDesc, options, &hobj, &cc, &reason);
  if (cc == MQCC_FAILED) return answer(CompCode, Reason, reason);
  MQPUT(Hconn, hobj, MsgDesc, PutMsgOpts, BufferLength, Buffer, &cc, &reason);
  MQLONG closeCc = 0, closeReason = 0;
  // Runs after a failed put as well, otherwise the object would stay in the table until the
  // connection ends.
  MQCLOSE(Hconn, &hobj, MQCO_NONE, &closeCc, &closeReason);
  // The reason of the put wins; one from the close shows only when the put gave MQRC_NONE.
  answer(CompCode, Reason, reason != MQRC_NONE ? reason : closeReason);
}

// Serves both browsing and removing reads. Which of the two it is decides the access the object
// must have been opened with.
void MQGET(MQHCONN Hconn, MQHOBJ Hobj, PMQVOID MsgDesc, PMQVOID GetMsgOpts, MQLONG BufferLength, PMQVOID Buffer,
           PMQLONG DataLength, PMQLONG CompCode, PMQLONG Reason) {
  ConnectionEntry* entry = findConnection(Hconn);
  if (!entry) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
  Object* object = findObject(*entry, Hobj);
  if (!object) return answer(CompCode, Reason, MQRC_HOBJ_ERROR);
  if (!MsgDesc || !GetMsgOpts || !DataLength) return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  if (BufferLength < 0 || (BufferLength > 0 && !Buffer)) return answer(CompCode, Reason, MQRC_BUFFER_LENGTH_ERROR);
  const MQGMO& gmo = *static_cast<MQGMO*>(GetMsgOpts);
  const bool browse = (gmo.Options & (MQGMO_BROWSE_FIRST | MQGMO_BROWSE_NEXT)) != 0;
  if ((gmo.Options & MQGMO_BROWSE_FIRST) && (gmo.Options & MQGMO_BROWSE_NEXT))
    return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  if ((gmo.Options & MQGMO_SYNCPOINT) && (gmo.Options & MQGMO_NO_SYNCPOINT))
    return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  // The interval is checked only with MQGMO_WAIT; without that option a negative value is let
  // through.
  if ((gmo.Options & MQGMO_WAIT) && gmo.WaitInterval < 0 && gmo.WaitInterval != MQWI_UNLIMITED)
    return answer(CompCode, Reason, MQRC_OPTIONS_ERROR);
  // The two kinds of access do not stand in for each other: an object opened only with MQOO_BROWSE
  // cannot remove messages, and one opened only for input cannot browse.
  if (browse && !(object->options & MQOO_BROWSE)) return answer(CompCode, Reason, MQRC_NOT_OPEN_FOR_BROWSE);
  if (!browse && !(object->options & (MQOO_INPUT_AS_Q_DEF | MQOO_INPUT_SHARED | MQOO_INPUT_EXCLUSIVE)))
    return answer(CompCode, Reason, MQRC_NOT_OPEN_FOR_INPUT);
  // Starts at 0 and is stored whatever the outcome, so the caller reads 0 if the back end fails
  // without setting it.
  size_t length = 0;
  const MQLONG reason = entry->connection->Get(*object, *static_cast<MQMD*>(MsgDesc), gmo, Buffer,
                                               static_cast<size_t>(BufferLength), length);
  *DataLength = static_cast<MQLONG>(length);
  answer(CompCode, Reason, reason);
}

// Works on the connection, not on an object, so no object handle is needed.
void MQCMIT(MQHCONN Hconn, PMQLONG CompCode, PMQLONG Reason) {
  ConnectionEntry* entry = findConnection(Hconn);
  if (!entry) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
  answer(CompCode, Reason, entry->connection->Commit());
}

// The counterpart of MQCMIT, with the same handle check; the back end's reason becomes the answer.
void MQBACK(MQHCONN Hconn, PMQLONG CompCode, PMQLONG Reason) {
  ConnectionEntry* entry = findConnection(Hconn);
  if (!entry) return answer(CompCode, Reason, MQRC_HCONN_ERROR);
  answer(CompCode, Reason, entry->connection->Back());
}

}  // extern "C"
