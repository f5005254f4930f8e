// The session of the process over mqic32 (loaded from the program's folder, bound by name): connect, put, get
// (a browse, held until commit or rollback), commit, rollback and disconnect, each leaving the error state.
#include "Mi_xov.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "Clock.h"
#include "ErrorMngr.h"
#include "Log.h"
#include "LinkInternal.h"
#include "MessageMngr.h"
#include "mqi.h"

namespace xov {

namespace {

typedef void (*ConnFn)(PMQCHAR, PMQHCONN, PMQLONG, PMQLONG);
typedef void (*DiscFn)(PMQHCONN, PMQLONG, PMQLONG);
typedef void (*OpenFn)(MQHCONN, PMQVOID, MQLONG, PMQHOBJ, PMQLONG, PMQLONG);
typedef void (*CloseFn)(MQHCONN, PMQHOBJ, MQLONG, PMQLONG, PMQLONG);
typedef void (*Put1Fn)(MQHCONN, PMQVOID, PMQVOID, PMQVOID, MQLONG, PMQVOID, PMQLONG, PMQLONG);
typedef void (*GetFn)(MQHCONN, MQHOBJ, PMQVOID, PMQVOID, MQLONG, PMQVOID, PMQLONG, PMQLONG, PMQLONG);

struct Client {
  HMODULE library = nullptr;
  ConnFn conn = nullptr;
  DiscFn disc = nullptr;
  OpenFn open = nullptr;
  CloseFn close = nullptr;
  Put1Fn put1 = nullptr;
  GetFn get = nullptr;
};

struct HeldReply {
  int sequence;
  MQBYTE24 msgId;
  MQBYTE24 correlId;
  MQLONG length;
  MQHOBJ object;
};

struct Session {
  int state = 1;
  MQHCONN connection = MQHC_UNUSABLE_HCONN;
  std::string manager;
  MQBYTE24 correlId{};
  Token token;
  std::vector<HeldReply> held;
  bool loggedOn = false;
};

struct LinkState {
  int platform = 1;
  bool reporting = true;
  short gravity = 0, code = 0;
  int reason = 0;
  short step = 0;
  Client client;
  std::unique_ptr<Session> session;
  HWND owner = nullptr;
  // The MQ message id of the last message put, kept past the session: an operation opens and closes a session
  // of its own, and the reply to a synchronous request is matched by it in the next one.
  MQBYTE24 lastPutId{};
  // Its header's reference, blank-padded to 15: a synchronous reply echoes it.
  std::string lastPutRef;
  // The logon and logoff requests whose reply the link stopped waiting for (their ids select the replies), the
  // latest few; a reply still to come for one is taken off its queue unread.
  std::vector<std::array<MQBYTE, 24>> abandoned;
  WaitPump pump = nullptr;
  // The program's start-up connect: a missing client library then ends the process after its box.
  bool startup = false;
  HWND waitWindow = nullptr;
  bool waitCancelled = false;
  // The logon types' settings overridden and said so in the log (the Windows folder, the type, the expiry and
  // persistence read).
  std::set<std::string> overridden;
};

LinkState& L() {
  static LinkState s;
  return s;
}

const size_t kMaxMessage = 0x400000;

bool Fail(short code, int reason = 0, short gravity = 3) {
  SetError(gravity, code, reason);
  return false;
}

void Blank(MQCHAR* field, size_t n, const std::string& text) {
  std::memset(field, 0, n);
  std::memcpy(field, text.data(), std::min(n, text.size()));
}

bool LoadClient() {
  Client& c = L().client;
  if (c.library) return true;
  // Only ever the program's folder (a bare name).
  HMODULE lib = LoadLibraryA("mqic32");
  if (!lib) {
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("The message-queue client mqic32 is not in the program's folder\n");
    // Only at the program's start-up, before any work is open, does the missing library end the process; a
    // later connect fails with 44 and the program goes on, so that nothing open is lost.
    if (L().startup) {
      MessageBoxA(L().owner, "MQSeries not found, please reinstall.\nMQSeries non trouv\xE9, SVP r\xE9installer.",
                  "MQSeries", MB_OK | MB_ICONSTOP);
      std::exit(1);
    }
    return Fail(kConnect);
  }
  c.library = lib;
  c.conn = reinterpret_cast<ConnFn>(GetProcAddress(lib, "MQCONN"));
  c.put1 = reinterpret_cast<Put1Fn>(GetProcAddress(lib, "MQPUT1"));
  c.get = reinterpret_cast<GetFn>(GetProcAddress(lib, "MQGET"));
  c.open = reinterpret_cast<OpenFn>(GetProcAddress(lib, "MQOPEN"));
  c.disc = reinterpret_cast<DiscFn>(GetProcAddress(lib, "MQDISC"));
  c.close = reinterpret_cast<CloseFn>(GetProcAddress(lib, "MQCLOSE"));
  if (!c.conn || !c.put1 || !c.get || !c.open || !c.disc || !c.close) {
    FreeLibrary(lib);
    c = Client{};
    return Fail(kConnect);
  }
  return true;
}

void UnloadClient() {
  Client& c = L().client;
  if (c.library) FreeLibrary(c.library);
  c = Client{};
}

// MQCONN for the calls after the session's (2002, already connected, is no error).
bool Reconnect(Session& s) {
  MQLONG cc = 0, reason = 0;
  std::vector<char> name(s.manager.begin(), s.manager.end());
  name.resize(MQ_Q_MGR_NAME_LENGTH, '\0');
  L().client.conn(name.data(), &s.connection, &cc, &reason);
  if (reason != MQRC_NONE && reason != MQRC_ALREADY_CONNECTED) return Fail(kConnect, reason);
  return true;
}

bool SetEnvironment(const QueueManagerSettings& q) {
  // An empty MQDATA keeps the embedded manager's spool in the data folder.
  const std::string data = q.data.empty() ? DataFolder() + "mqspool" : q.data;
  const std::pair<const char*, std::string> vars[] = {
      {"MQCCSID", q.ccsid},   {"MQDATA", data},        {"MQCHLLIB", q.chlLib},           {"MQCHLTAB", q.chlTab},
      {"MQSERVER", q.server}, {"MQTRACE", q.trace},    {"MQSSLCAFILE", q.sslCaFile}, {"MQPLAINREMOTE", q.plainRemote}};
  for (const auto& [name, value] : vars)
    if (!SetEnvironmentVariableA(name, value.empty() && std::strcmp(name, "MQSERVER") != 0 ? nullptr : value.c_str()))
      return false;
  return true;
}

HeldReply* FindHeld(Session& s, int id) {
  for (HeldReply& h : s.held)
    if (h.sequence == id) return &h;
  return nullptr;
}

void CloseHeld(Session& s, HeldReply& h) {
  MQLONG cc = 0, reason = 0;
  if (h.object != MQHO_UNUSABLE_HOBJ) L().client.close(s.connection, &h.object, MQCO_NONE, &cc, &reason);
  h.object = MQHO_UNUSABLE_HOBJ;
}

void RemoveHeld(Session& s, int id) {
  for (auto it = s.held.begin(); it != s.held.end(); ++it)
    if (it->sequence == id) {
      s.held.erase(it);
      return;
    }
}

// A unique new file in the folder for a received file block: the day, hour, minute and second, the block's
// index and a random suffix, created exclusively (never an existing file, no loop).
std::string NewTempFile(const std::string& folder, size_t index, int& fd) {
  std::tm t{};
  pln::LocalNow(t);
  char name[96];
  std::snprintf(name, sizeof name, "%.2d%.2d%.2d%.2d.%03zu.XXXXXX", t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                index % 1000);
  std::string path = folder + name;
  std::vector<char> buf(path.begin(), path.end());
  buf.push_back('\0');
  fd = ::mkstemp(buf.data());
  return fd < 0 ? std::string() : std::string(buf.data());
}

// The field of a reply's header that names another user, or another request than the last one put when the type
// answers it (Sync S); null when both are this session's.
const char* ForeignField(const std::string& header, const TypeSettings& t) {
  if (header.compare(5, 8, UserId()) != 0) {
    // The user id as the office may have cased it.
    std::string user = header.substr(5, 8);
    for (char& c : user) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (user != UserId()) return "user";
  }
  if (t.msgType == 'R' && t.sync == 'S' && L().lastPutRef.size() == 15 && header.compare(29, 15, L().lastPutRef) != 0)
    return "reference";
  return nullptr;
}

// Keeps a reply that does not read in the data folder's refused folder, with a log line saying why.
void KeepRefused(const std::string& bytes, const char* type, const std::string& why) {
  const std::string folder = DataFolder() + "refused";
  ::mkdir(folder.c_str(), 0700);
  std::tm t{};
  pln::LocalNow(t);
  char stamp[128];
  std::snprintf(stamp, sizeof stamp, "/%.4d%.2d%.2d-%.2d%.2d%.2d-%s.XXXXXX", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, type);
  std::string path = folder + stamp;
  std::vector<char> buf(path.begin(), path.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd >= 0) {
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    if (!written) ::unlink(buf.data());
  }
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf("Reply %s refused (%zu bytes): %s; kept as %s\n", type, bytes.size(), why.c_str(),
               fd >= 0 ? buf.data() : "(not kept)");
}

}  // namespace

// ---- the error state ----

short Gravity() { return L().gravity; }
short ErrorCode() { return L().code; }
int Reason() { return L().reason; }
short CurrentStep() { return L().step; }
void SetStep(short step) { L().step = step; }
void ClearError() { SetError(0, 0, 0); }
void SetError(short gravity, short code, int reason) {
  L().gravity = gravity;
  L().code = code;
  L().reason = reason;
}
bool IsSessionOpen() { return L().session != nullptr; }
int SessionState() { return L().session ? L().session->state : 0; }
bool IsLoggedOn() { return L().session && L().session->loggedOn; }
void SetOwnerWindow(HWND owner) { L().owner = owner; }
Token* SessionToken() { return L().session ? &L().session->token : nullptr; }
void SetLoggedOn(bool on) {
  if (L().session) L().session->loggedOn = on;
}

bool Precondition(bool condition, const char* expression, const char* file, int line) {
  if (condition) return true;
  char text[512];
  std::snprintf(text, sizeof text, "Fatal error in XOV\n Expression %s is invalid\n File = %s,Line = %d", expression,
                file, line);
  CLog::PrintHeader(file, line);
  CLog::Printf("Fatal error in XOV: expression %s is invalid\n", expression);
  MessageBoxA(nullptr, text, "XOV Error", MB_OK | MB_ICONSTOP);
  return Fail(0);
}

void ReportCommError() {
  if (!L().reporting) return;
  auto ask = [](int id, int fallback) {
    EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, id, 0, nullptr));
    return reply.getMessageId() == 1 ? static_cast<int>(reinterpret_cast<intptr_t>(reply.getData())) : fallback;
  };
  const int title = ask(550, 0);
  ask(551, title);
  const int message = ask(552, title);
  const int detail = ask(553, title);
  char line[128];
  std::snprintf(line, sizeof line, "Error  Gravity %5d    XOV %5d   Communication %5d", L().gravity, L().code,
                L().reason);
  Trace(line);
  if (L().platform == -1) return;
  ShowSysErrorComm(title + L().step, message, detail + L().code, L().gravity, L().code,
                   L().platform == 1 ? L().reason : 0);
}

bool TokenValid(const Token& t) {
  if (std::memcmp(t.bytes, "        ", 8) == 0) return false;
  if (t.validity == "U") return true;
  return pln::Now() < t.created + static_cast<std::time_t>(std::atoi(t.validity.c_str())) * 3600;
}

// ---- the operations ----

bool Connect() {
  ClearError();
  if (L().session) return Fail(kAlready);
  QueueManagerSettings q;
  GeneralSettings g;
  if (int code = ReadQueueManagerSettings(q)) return Fail(static_cast<short>(code));
  if (q.setEnv == "Y" && !SetEnvironment(q)) return Fail(kEnvironment);
  if (!LoadClient()) return false;
  const std::string user = UserId();
  if (user.empty()) return Fail(kUser);
  if (int code = ReadGeneralSettings(g)) return Fail(static_cast<short>(code));
  auto s = std::make_unique<Session>();
  s->manager = q.manager;
  std::memcpy(s->correlId, user.data(), 8);
  MQLONG cc = 0, reason = 0;
  std::vector<char> name(q.manager.begin(), q.manager.end());
  name.resize(MQ_Q_MGR_NAME_LENGTH, '\0');
  L().client.conn(name.data(), &s->connection, &cc, &reason);
  if (reason == MQRC_ALREADY_CONNECTED) return Fail(kAlready, reason);
  if (cc == MQCC_FAILED || reason != MQRC_NONE) return Fail(kConnect, reason);
  std::memset(s->token.bytes, ' ', 8);
  std::memset(s->token.bytes + 8, '1', 8);
  std::memset(s->token.bytes + 16, '2', 8);
  std::memcpy(s->token.bytes + 24, user.data(), 8);
  s->token.created = pln::Now();
  s->token.validity = g.tokenValidTime;
  s->state = 1;
  L().session = std::move(s);
  return true;
}

bool Disconnect() {
  ClearError();
  Session* s = L().session.get();
  if (!s) return true;
  if (s->state != 1) return Fail(kState);
  if (s->loggedOn) {
    // The logoff's own exchange does not take the place of the caller's last request.
    MQBYTE24 last;
    std::memcpy(last, L().lastPutId, sizeof last);
    const std::string lastRef = L().lastPutRef;
    Logoff();
    std::memcpy(L().lastPutId, last, sizeof last);
    L().lastPutRef = lastRef;
  }
  for (HeldReply& h : s->held) CloseHeld(*s, h);
  s->held.clear();
  for (const char* type : {"S101", "S102"}) DiscardLogonReplies(type, false);
  MQLONG cc = 0, reason = 0;
  L().client.disc(&s->connection, &cc, &reason);
  // A connection lost, or already ended by a new MQCONN after its loss, leaves nothing to end.
  if (reason != MQRC_NONE && reason != MQRC_CONNECTION_BROKEN && reason != MQRC_Q_MGR_STOPPING &&
      reason != MQRC_HCONN_ERROR)
    return Fail(kConnect, reason);
  // The logon token is wiped with the session.
  std::memset(s->token.bytes, 0, sizeof s->token.bytes);
  L().session.reset();
  UnloadClient();
  return true;
}

bool PutWire(const HeaderRecord& header, const SendDescription& blocks, bool checkToken, HWND owner) {
  Session* s = L().session.get();
  if (!Precondition(s != nullptr, "session != NULL", __FILE__, __LINE__)) return false;
  if (!Precondition(blocks.count > 0 && blocks.descriptors, "blocks.count > 0", __FILE__, __LINE__)) return false;
  for (short i = 0; i < blocks.count; ++i) {
    const BlockDescriptor& d = blocks.descriptors[i];
    const bool sound = d.type == 'B' ? d.length > 0 && blocks.data && blocks.data[i] && d.nameLength == 0
                                     : d.name != nullptr && d.nameLength > 0;
    if (!Precondition(sound, "block descriptor", __FILE__, __LINE__)) return false;
  }
  if (s->state != 1) return Fail(kState);
  GeneralSettings g;
  TypeSettings t;
  if (int code = ReadGeneralSettings(g)) return Fail(static_cast<short>(code));
  if (int code = ReadTypeSettings(header.type, t)) return Fail(static_cast<short>(code));
  if (checkToken && t.authInd == 'Y' && !TokenValid(s->token) && !Logon(owner)) return false;
  if (const char* replyType = LogonReplyType(header.type)) LogonRequestRules(header.type, replyType, t);
  if (t.expiry == "0") return Fail(kExpiry);
  // The size, then the descriptors and the contents.
  size_t size = 117;
  std::vector<std::string> names(static_cast<size_t>(blocks.count));
  for (short i = 0; i < blocks.count; ++i) {
    const BlockDescriptor& d = blocks.descriptors[i];
    if (d.type != 'B') {
      std::string path(d.name, static_cast<size_t>(d.nameLength));
      const size_t slash = path.find_last_of("\\/");
      names[i] = slash == std::string::npos ? path : path.substr(slash + 1);
      if (names[i].size() > 12) return Fail(kFileName);
    }
    size += 11 + names[i].size() + static_cast<size_t>(d.length);
    if (size > kMaxMessage) return Fail(kTooBig);
  }
  std::string wire(reinterpret_cast<const char*>(s->token.bytes), 32);
  wire += WireHeader(header, UserId());
  const std::string reference = wire.substr(32 + 29, 15);
  char number[16];
  std::snprintf(number, sizeof number, "%03d", blocks.count);
  wire += number;
  for (short i = 0; i < blocks.count; ++i) {
    std::snprintf(number, sizeof number, "%07d%c%03zu", blocks.descriptors[i].length,
                  blocks.descriptors[i].type == 'B' ? 'B' : 'F', names[i].size());
    wire += number;
    wire += names[i];
  }
  const std::string temp = TempFolder();
  for (short i = 0; i < blocks.count; ++i) {
    const BlockDescriptor& d = blocks.descriptors[i];
    if (d.type == 'B') {
      wire.append(blocks.data[i], static_cast<size_t>(d.length));
      continue;
    }
    // A file block is read only from the temporary folder: a message file cannot make the link send any other.
    const std::string path(d.name, static_cast<size_t>(d.nameLength));
    if (!InsideFolder(path, temp)) return Fail(kFile);
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return Fail(kFile);
    if (content.size() != static_cast<size_t>(d.length)) return Fail(kFile);
    wire += content;
  }
  if (!Reconnect(*s)) return false;
  MQOD od = MQOD_DEFAULT;
  Blank(od.ObjectName, sizeof od.ObjectName, t.queue);
  Blank(od.AlternateUserId, sizeof od.AlternateUserId, UserId());
  MQMD md = MQMD_DEFAULT;
  md.MsgType = t.msgType == 'D' ? MQMT_DATAGRAM : MQMT_REQUEST;
  md.Expiry = t.expiry == "U" ? MQEI_UNLIMITED : static_cast<MQLONG>(std::atol(t.expiry.c_str()) * 10);
  md.Encoding = MQENC_NATIVE;
  md.Priority = MQPRI_PRIORITY_AS_Q_DEF;
  md.Persistence = t.persistent == 'Y' ? MQPER_PERSISTENT : MQPER_NOT_PERSISTENT;
  std::memcpy(md.Format, t.convInd == 'Y' ? MQFMT_STRING : MQFMT_NONE, MQ_FORMAT_LENGTH);
  std::memcpy(md.CorrelId, s->correlId, sizeof md.CorrelId);
  Blank(md.ReplyToQ, sizeof md.ReplyToQ, t.replyQueue);
  MQPMO pmo{MQPMO_ALTERNATE_USER_AUTHORITY | MQPMO_NO_SYNCPOINT};
  MQLONG cc = 0, reason = 0;
  L().client.put1(s->connection, &od, &md, &pmo, static_cast<MQLONG>(wire.size()), wire.data(), &cc, &reason);
  // The bytes carried the token and perhaps passwords: wiped before they are freed.
  explicit_bzero(wire.data(), wire.size());
  if (cc == MQCC_FAILED || reason != MQRC_NONE) return Fail(kPutFailed, reason);
  std::memcpy(L().lastPutId, md.MsgId, sizeof L().lastPutId);
  L().lastPutRef = reference;
  return true;
}

void SetWaitPump(WaitPump pump) { L().pump = pump; }
void SetStartupConnect(bool startup) { L().startup = startup; }
HWND WaitWindow() { return L().waitWindow; }
void CancelWait() { L().waitCancelled = true; }
bool WaitCancelled() { return L().waitCancelled; }

void SetWaitWindow(HWND box) {
  L().waitWindow = box;
  L().waitCancelled = false;
}

bool GetWire(const char* type, bool checkToken, HWND owner, ReplyRecord& reply, HeaderRecord& header, bool wait,
             bool sliced) {
  Session* s = L().session.get();
  if (!Precondition(s != nullptr, "session != NULL", __FILE__, __LINE__)) return false;
  if (s->state != 1) return Fail(kState);
  TypeSettings t;
  if (int code = ReadTypeSettings(type, t)) return Fail(static_cast<short>(code));
  if (checkToken && t.authInd == 'Y' && !TokenValid(s->token) && !Logon(owner)) return false;
  MQMD md = MQMD_DEFAULT;
  static const MQBYTE24 kAny{};
  if (t.msgType == 'D')
    std::memcpy(md.CorrelId, t.datagramRecId == 'Y' ? s->correlId : kAny, sizeof md.CorrelId);
  else
    std::memcpy(md.CorrelId, t.sync == 'A' ? s->correlId : L().lastPutId, sizeof md.CorrelId);
  HeldReply held{};
  held.sequence = s->held.empty() ? 1 : s->held.back().sequence + 1;
  held.object = MQHO_UNUSABLE_HOBJ;
  if (!Reconnect(*s)) return false;
  MQOD od = MQOD_DEFAULT;
  Blank(od.ObjectName, sizeof od.ObjectName, t.queue);
  Blank(od.AlternateUserId, sizeof od.AlternateUserId, UserId());
  MQLONG cc = 0, reason = 0;
  L().client.open(s->connection, &od,
                  MQOO_INPUT_SHARED | MQOO_BROWSE | MQOO_ALTERNATE_USER_AUTHORITY | MQOO_FAIL_IF_QUIESCING,
                  &held.object, &cc, &reason);
  if (cc == MQCC_FAILED || reason != MQRC_NONE) return Fail(kConnect, reason);
  MQGMO gmo{MQGMO_BROWSE_FIRST, 0};
  if (wait && t.waitInterval == "U") {
    gmo.Options |= MQGMO_WAIT;
    gmo.WaitInterval = MQWI_UNLIMITED;
  } else if (wait && std::atol(t.waitInterval.c_str()) > 0) {
    gmo.Options |= MQGMO_WAIT;
    gmo.WaitInterval = static_cast<MQLONG>(std::min(std::atol(t.waitInterval.c_str()) * 1000L, 2000000000L));
  }
  if (t.convInd == 'Y') gmo.Options |= MQGMO_CONVERT;
  std::string buffer(kMaxMessage, '\0');
  MQMD got = md;
  MQLONG length = 0;
  const WaitPump pump = sliced && (gmo.Options & MQGMO_WAIT) ? L().pump : nullptr;
  if (!pump) {
    L().client.get(s->connection, held.object, &got, &gmo, static_cast<MQLONG>(buffer.size()), buffer.data(), &length,
                   &cc, &reason);
  } else {
    // The same wait in slices, the pump between them: the screen is painted and a Cancel taken meanwhile.
    const bool unlimited = gmo.WaitInterval == MQWI_UNLIMITED;
    long left = unlimited ? 0 : static_cast<long>(gmo.WaitInterval);
    for (;;) {
      const long slice = unlimited ? kWaitSlice : std::min(left, kWaitSlice);
      gmo.WaitInterval = static_cast<MQLONG>(slice);
      got = md;
      L().client.get(s->connection, held.object, &got, &gmo, static_cast<MQLONG>(buffer.size()), buffer.data(),
                     &length, &cc, &reason);
      if (reason != MQRC_NO_MSG_AVAILABLE) break;
      if (!unlimited) left -= slice;
      if (!unlimited && left <= 0) break;
      const bool cancelled = pump();
      if (cancelled || L().waitCancelled) {
        CloseHeld(*s, held);
        return Fail(kLogonCancelled);
      }
    }
  }
  if (reason == MQRC_TRUNCATED_MSG_ACCEPTED || reason == MQRC_TRUNCATED_MSG_FAILED) {
    // Once more with room for the whole message.
    buffer.assign(static_cast<size_t>(length), '\0');
    got = md;
    L().client.get(s->connection, held.object, &got, &gmo, static_cast<MQLONG>(buffer.size()), buffer.data(), &length,
                   &cc, &reason);
  }
  if (cc == MQCC_FAILED || reason != MQRC_NONE) {
    CloseHeld(*s, held);
    return reason == MQRC_NO_MSG_AVAILABLE ? Fail(kNoReply, 0, 0) : Fail(kGetFailed, reason);
  }
  buffer.resize(static_cast<size_t>(length));
  std::memcpy(held.msgId, got.MsgId, sizeof held.msgId);
  std::memcpy(held.correlId, got.CorrelId, sizeof held.correlId);
  held.length = length;
  s->held.push_back(held);
  s->state = 2;
  reply = ReplyRecord{};
  reply.id = held.sequence;
  WireMessage wire;
  std::string why;
  short refusal = 0;
  if (!ReadWire(buffer.data(), buffer.size(), wire, why))
    refusal = kRefusedReply;
  else if (!HeaderFromWire(wire.header, header)) {
    refusal = kFlag;
    why = "a flag of its header is neither Y nor N";
  } else if (const char* field = ForeignField(wire.header, t)) {
    // The office echoes the user and, for the reply to the last request, its reference: a reply that does not is
    // not this session's, whatever its correlation id.
    refusal = kRefusedReply;
    why = std::string("its header's ") + field + " is not the one of " +
          (std::strcmp(field, "user") == 0 ? "this session" : "the request it answers");
  }
  if (refusal) {
    // Taken off the queue so that it cannot stand before every later reply; kept aside with why.
    KeepRefused(buffer, type, why);
    Commit(reply);
    return Fail(refusal);
  }
  if (std::strcmp(header.type, "S103") == 0) {
    std::memset(s->token.bytes, ' ', 8);
    Commit(reply);
    return Fail(kInvalidToken);
  }
  const size_t count = wire.blocks.size();
  reply.count = static_cast<short>(count);
  reply.descriptors = new (std::nothrow) BlockDescriptor[count ? count : 1]();
  reply.data = new (std::nothrow) char*[count ? count : 1]();
  if (!reply.descriptors || !reply.data) {
    Rollback(reply);
    return Fail(kMemory);
  }
  const std::string folder = TempFolder();
  for (size_t i = 0; i < count; ++i) {
    const WireBlock& b = wire.blocks[i];
    BlockDescriptor& d = reply.descriptors[i];
    d.type = b.type;
    d.length = static_cast<int>(b.length);
    if (b.type == 'B') {
      reply.data[i] = new (std::nothrow) char[b.length + 1];
      if (!reply.data[i]) {
        Rollback(reply);
        return Fail(kMemory);
      }
      std::memcpy(reply.data[i], b.data, b.length);
      reply.data[i][b.length] = '\0';
      continue;
    }
    int fd = -1;
    const std::string path = NewTempFile(folder, i, fd);
    const bool written = fd >= 0 && ::write(fd, b.data, b.length) == static_cast<ssize_t>(b.length);
    if (fd >= 0) ::close(fd);
    if (!written) {
      if (!path.empty()) ::unlink(path.c_str());
      Rollback(reply);
      return Fail(kFile);
    }
    d.name = new char[path.size() + 1];
    std::memcpy(d.name, path.c_str(), path.size() + 1);
    d.nameLength = static_cast<short>(path.size());
  }
  explicit_bzero(buffer.data(), buffer.size());
  return true;
}

const char* LogonReplyType(const char* requestType) {
  if (std::strcmp(requestType, "S001") == 0) return "S101";
  if (std::strcmp(requestType, "S002") == 0) return "S102";
  return nullptr;
}

void LogonRequestRules(const char* type, const char* replyType, TypeSettings& t) {
  // A logon request holds passwords: it waits on its queue no longer than the link waits for its reply, and is
  // never written to disk as a persistent message, whatever the settings say.
  TypeSettings reply;
  std::string expiry = "30";
  if (ReadTypeSettings(replyType, reply) == 0 && reply.waitInterval != "U")
    expiry = std::to_string(std::max(1L, std::atol(reply.waitInterval.c_str())));
  if (t.expiry == expiry && t.persistent == 'N') return;
  // Said once for each Windows folder's mi_xov.ini and setting overridden.
  char windows[512] = "";
  GetWindowsDirectoryA(windows, sizeof windows);
  if (L().overridden.insert(std::string(windows) + "|" + type + " " + t.expiry + " " + t.persistent).second) {
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("%s: PutExpiryTime %s and PersistentInd %c of mi_xov.ini overridden: a logon request is put "
                 "not persistent and expires after %s seconds, the wait for its reply %s\n",
                 type, t.expiry.c_str(), t.persistent, expiry.c_str(), replyType);
  }
  t.expiry = expiry;
  t.persistent = 'N';
}

void AbandonLastRequest() {
  auto& list = L().abandoned;
  std::array<MQBYTE, 24> id;
  std::memcpy(id.data(), L().lastPutId, id.size());
  if (std::find(list.begin(), list.end(), id) != list.end()) return;
  if (list.size() >= 16) list.erase(list.begin());
  list.push_back(id);
}

int DiscardLogonReplies(const char* replyType, bool beforePut) {
  Session* s = L().session.get();
  if (!s) return 0;
  TypeSettings t;
  if (ReadTypeSettings(replyType, t) != 0) return 0;
  std::vector<std::array<MQBYTE, 24>> ids = L().abandoned;
  // By the user's correlation id, a logon reply waiting before its request is put answers an earlier request.
  if (beforePut && t.sync == 'A') {
    std::array<MQBYTE, 24> user;
    std::memcpy(user.data(), s->correlId, user.size());
    ids.push_back(user);
  }
  if (ids.empty()) return 0;
  MQLONG cc = 0, reason = 0;
  if (!Reconnect(*s)) {
    ClearError();
    return 0;
  }
  MQOD od = MQOD_DEFAULT;
  Blank(od.ObjectName, sizeof od.ObjectName, t.queue);
  Blank(od.AlternateUserId, sizeof od.AlternateUserId, UserId());
  MQHOBJ object = MQHO_UNUSABLE_HOBJ;
  L().client.open(s->connection, &od,
                  MQOO_INPUT_SHARED | MQOO_BROWSE | MQOO_ALTERNATE_USER_AUTHORITY | MQOO_FAIL_IF_QUIESCING, &object,
                  &cc, &reason);
  if (cc == MQCC_FAILED) return 0;
  int discarded = 0;
  // Enough of each message for its header's type.
  char head[128];
  for (const auto& id : ids) {
    bool answered = false;
    for (MQLONG options = MQGMO_BROWSE_FIRST;; options = MQGMO_BROWSE_NEXT) {
      MQMD md = MQMD_DEFAULT;
      std::memcpy(md.CorrelId, id.data(), sizeof md.CorrelId);
      MQGMO gmo{options | MQGMO_ACCEPT_TRUNCATED_MSG, 0};
      MQLONG length = 0;
      L().client.get(s->connection, object, &md, &gmo, sizeof head, head, &length, &cc, &reason);
      if (cc == MQCC_FAILED) break;
      const bool logonReply = length >= 61 && (std::memcmp(head + 57, "S101", 4) == 0 ||
                                               std::memcmp(head + 57, "S102", 4) == 0);
      explicit_bzero(head, sizeof head);
      if (!logonReply) continue;
      // Taken by its own id; what it holds (a token perhaps) is never read past its header.
      MQGMO take{MQGMO_NO_SYNCPOINT | MQGMO_ACCEPT_TRUNCATED_MSG, 0};
      L().client.get(s->connection, object, &md, &take, sizeof head, head, &length, &cc, &reason);
      explicit_bzero(head, sizeof head);
      if (cc == MQCC_FAILED) break;
      ++discarded;
      answered = true;
    }
    if (answered) L().abandoned.erase(std::remove(L().abandoned.begin(), L().abandoned.end(), id), L().abandoned.end());
  }
  L().client.close(s->connection, &object, MQCO_NONE, &cc, &reason);
  if (discarded) {
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("%d logon replies (%s) no longer waited for taken off %s unread\n", discarded, replyType,
                 t.queue.c_str());
  }
  return discarded;
}

void FreeReply(ReplyRecord& reply) {
  for (short i = 0; i < reply.count; ++i) {
    if (reply.descriptors && reply.descriptors[i].name) {
      // A file block's temporary file goes with it, unless its message kept it (type 'f').
      if (reply.descriptors[i].type == 'F') ::unlink(reply.descriptors[i].name);
      delete[] reply.descriptors[i].name;
    }
    if (reply.data && reply.data[i]) {
      explicit_bzero(reply.data[i], static_cast<size_t>(reply.descriptors[i].length));
      delete[] reply.data[i];
    }
  }
  delete[] reply.descriptors;
  delete[] reply.data;
  reply = ReplyRecord{};
}

bool Put(const HeaderRecord& header, const SendDescription& blocks, HWND owner) {
  ClearError();
  return PutWire(header, blocks, true, owner);
}

bool Get(const char* type, HWND owner, ReplyRecord& reply, HeaderRecord& header) {
  ClearError();
  return GetWire(type, true, owner, reply, header);
}

bool Look(const char* type, HWND owner, ReplyRecord& reply, HeaderRecord& header) {
  // A reply that does not read is taken off its queue and kept aside when it is met: the look goes on to the reply
  // behind it, so that the answer is whether one waits (a refused reply does not end a receiving loop while sound
  // ones wait behind it). Bounded: after that many refusals in one look, the next look goes on.
  constexpr int kMostRefusedInALook = 64;
  for (int refused = 0;; ++refused) {
    ClearError();
    if (GetWire(type, true, owner, reply, header, false)) return true;
    if ((ErrorCode() != kRefusedReply && ErrorCode() != kFlag) || refused + 1 >= kMostRefusedInALook) return false;
  }
}

bool Commit(ReplyRecord& reply) {
  Session* s = L().session.get();
  if (!Precondition(s != nullptr, "session != NULL", __FILE__, __LINE__)) return false;
  if (s->state != 2) return Fail(kState);
  bool ok = Reconnect(*s);
  HeldReply* h = ok ? FindHeld(*s, reply.id) : nullptr;
  if (ok && !h) ok = Fail(kUnknownReply);
  if (ok) {
    MQMD md = MQMD_DEFAULT;
    // The held message by its id, and by its correlation id too: a queue read by correlation id may be a queue
    // of its own for the queue manager.
    std::memcpy(md.MsgId, h->msgId, sizeof md.MsgId);
    std::memcpy(md.CorrelId, h->correlId, sizeof md.CorrelId);
    MQGMO gmo{MQGMO_NO_SYNCPOINT, 0};
    std::string buffer(static_cast<size_t>(h->length), '\0');
    MQLONG cc = 0, reason = 0, length = 0;
    L().client.get(s->connection, h->object, &md, &gmo, h->length, buffer.data(), &length, &cc, &reason);
    explicit_bzero(buffer.data(), buffer.size());
    if (reason != MQRC_NONE && reason != MQRC_NO_MSG_AVAILABLE) ok = Fail(kGetFailed, reason);
    if (ok) {
      L().client.close(s->connection, &h->object, MQCO_NONE, &cc, &reason);
      if (reason != MQRC_NONE) ok = Fail(kConnect, reason);
      RemoveHeld(*s, reply.id);
    }
  }
  if (!ok) {
    // The reply stays on its queue; the error of the commit is the one kept.
    const short g = Gravity(), c = ErrorCode();
    const int r = Reason();
    if (FindHeld(*s, reply.id)) {
      CloseHeld(*s, *FindHeld(*s, reply.id));
      RemoveHeld(*s, reply.id);
    }
    SetError(g, c, r);
  }
  s->state = 1;
  FreeReply(reply);
  return ok;
}

bool Rollback(ReplyRecord& reply) {
  Session* s = L().session.get();
  if (!Precondition(s != nullptr, "session != NULL", __FILE__, __LINE__)) return false;
  if (s->state != 2) return Fail(kState);
  if (!Reconnect(*s)) return false;
  HeldReply* h = FindHeld(*s, reply.id);
  if (!h) return Fail(kUnknownReply);
  MQLONG cc = 0, reason = 0;
  L().client.close(s->connection, &h->object, MQCO_NONE, &cc, &reason);
  RemoveHeld(*s, reply.id);
  s->state = 1;
  FreeReply(reply);
  if (reason != MQRC_NONE) return Fail(kConnect, reason);
  return true;
}

}  // namespace xov

using namespace xov;

extern "C" {

bool OpenSessionXOV() {
  SetStep(kOpen);
  ClearError();
  if (IsSessionOpen()) return true;
  if (L().platform == -1) {
    SetError(3, kConnect, 0);
    ReportCommError();
    return false;
  }
  if (!Connect()) {
    ReportCommError();
    return false;
  }
  Trace("Successfully");
  return true;
}

bool CloseSessionXOV() {
  SetStep(kClose);
  ClearError();
  if (!IsSessionOpen()) return true;
  if (!Disconnect()) {
    ReportCommError();
    return false;
  }
  SetStep(kClose);
  Trace("  Successfully");
  return true;
}

int setXOVPlateforme(int code) {
  if (code == 1 || code == 2 || code == 3 || code == -1) {
    L().platform = code;
    return code;
  }
  return MessageBoxA(nullptr, "Type de plateforme invalide pour connexion XOV", "Error setting", MB_OK);
}

int getXOVPlateforme() { return L().platform; }

bool showOnXovError() {
  const bool was = L().reporting;
  L().reporting = true;
  return was;
}

bool showOffXovError() {
  const bool was = L().reporting;
  L().reporting = false;
  return was;
}

}
