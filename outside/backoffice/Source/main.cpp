// backoffice [--script FILE] [--log FILE] [--count N] [--store DIR]: the insurer's back office XOV as a simulator. It serves the
// request queues of the message types of mi_xov.ini (in the Windows folder PLENORA_WINDIR names) whose MsgType is
// Q or D, over the message-queue layer the MQ variables choose; see README.md.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "BackOffice.h"
#include "mqi.h"
#include "win32.h"

using namespace pln::backoffice;

namespace {

// Set by a signal or by the count running out; each serving thread looks at it before its next
// get.
std::atomic<bool> stopping{false};
std::atomic<long> handled{0};
// -1 stands for no limit. It is written before the threads start and only read after that.
long countLimit = -1;
std::mutex logMutex;
std::string logFile;

// Only sets the flag, since little else may be done in a signal handler.
void onTerm(int) { stopping = true; }

void logLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(logMutex);
  const std::string text = line + "\n";
  if (!logFile.empty()) {
    // Opened anew for each line and in append mode, so a second run adds to the same log. When the
    // file cannot be opened the line goes to stderr.
    const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())) ::fsync(fd);
      ::close(fd);
      return;
    }
  }
  std::fputs(text.c_str(), stderr);
}

std::string profile(const char* section, const char* key) {
  char value[256] = {0};
  // A key that is not there gives an empty string, which main takes as not set.
  GetPrivateProfileStringA(section, key, "", value, sizeof value, "mi_xov.ini");
  return value;
}

std::string stamp() {
  const time_t now = ::time(nullptr);
  tm t;
  ::localtime_r(&now, &t);
  char text[64];
  std::snprintf(text, sizeof text, "%.4d%.2d%.2d %.2d:%.2d:%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

void setField(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  // A text as long as the field fills it with no closing NUL, so trimmedField stops at the size as
  // well as at a NUL.
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

std::string trimmedField(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n]) ++n;
  while (n > 0 && field[n - 1] == ' ') --n;
  return std::string(field, n);
}

// One queue served by one connection of its own: a request is got under sync point, and its reply (or its
// refusal) put in the same unit of work, so a back office killed in mid-request leaves it queued.
void serve(BackOffice& office, const std::string& queue) {
  MQHCONN hconn = MQHC_UNUSABLE_HCONN;
  MQHOBJ hobj = MQHO_UNUSABLE_HOBJ;
  MQLONG cc = 0, reason = 0;
  // One byte over the wire limit: truncated messages are accepted, so a longer request arrives as
  // 0x400001 bytes and fails ReadWire's size test instead of passing for a whole one.
  std::vector<char> buffer(kMaxWireSize + 1);
  while (!stopping) {
    if (hconn == MQHC_UNUSABLE_HCONN) {
      MQCONN(const_cast<char*>("XOV"), &hconn, &cc, &reason);
      MQOD od = MQOD_DEFAULT;
      setField(od.ObjectName, sizeof od.ObjectName, queue);
      // Skipped after a failed connect, so that cc and reason still tell of the connect in the log
      // line below.
      if (cc != MQCC_FAILED) MQOPEN(hconn, &od, MQOO_INPUT_SHARED | MQOO_FAIL_IF_QUIESCING, &hobj, &cc, &reason);
      if (cc == MQCC_FAILED) {
        logLine("backoffice: queue " + queue + " cannot be served: reason " + std::to_string(reason));
        // The disconnect overwrites cc and reason, so the line above logs them first.
        if (hconn != MQHC_UNUSABLE_HCONN) MQDISC(&hconn, &cc, &reason);
        hconn = MQHC_UNUSABLE_HCONN;
        ::usleep(500000);
        continue;
      }
    }
    MQMD md = MQMD_DEFAULT;
    // The wait is 200 milliseconds, so a thread on an empty queue sees the stopping flag soon
    // after it is set.
    MQGMO gmo{MQGMO_WAIT | MQGMO_SYNCPOINT | MQGMO_ACCEPT_TRUNCATED_MSG, 200};
    MQLONG length = 0;
    MQGET(hconn, hobj, &md, &gmo, static_cast<MQLONG>(buffer.size()), buffer.data(), &length, &cc, &reason);
    if (reason == MQRC_NO_MSG_AVAILABLE) continue;
    if (cc == MQCC_FAILED) {
      logLine("backoffice: get from " + queue + " failed: reason " + std::to_string(reason));
      MQDISC(&hconn, &cc, &reason);
      hconn = MQHC_UNUSABLE_HCONN;
      continue;
    }
    // fetch_add gives the count before this request: with --count 1 the first get sees 0 and is
    // served, and a second sees 1 and is backed out.
    if (countLimit >= 0 && handled.fetch_add(1) >= countLimit) {
      MQBACK(hconn, &cc, &reason);  // beyond the count: left for the next back office
      stopping = true;
      break;
    }
    const std::string bytes(buffer.data(), static_cast<size_t>(length) < buffer.size() ? length : buffer.size());
    Outcome out = office.Handle(bytes, stamp());
    // The get is still uncommitted during the delay, so a kill here puts the request back on the
    // queue.
    if (out.delayMs > 0) ::usleep(static_cast<useconds_t>(out.delayMs) * 1000);
    MQPMO pmo{MQPMO_SYNCPOINT};
    MQOD od = MQOD_DEFAULT;
    MQMD put = MQMD_DEFAULT;
    // An outcome with neither a refusal nor a reply puts nothing; cc is then still the get's, and
    // the commit takes the request off the queue.
    if (out.refused) {
      setField(od.ObjectName, sizeof od.ObjectName, "BACKOFFICE.REFUSED");
      // The refused message keeps the descriptor it came with.
      put = md;
      MQPUT1(hconn, &od, &put, &pmo, static_cast<MQLONG>(bytes.size()), const_cast<char*>(bytes.data()), &cc,
             &reason);
    } else if (out.reply) {
      std::string to = trimmedField(md.ReplyToQ, sizeof md.ReplyToQ);
      // The queue named in the request goes before the one in the settings.
      if (to.empty()) to = out.replyQueue;
      setField(od.ObjectName, sizeof od.ObjectName, to);
      put.MsgType = MQMT_REPLY;
      put.Persistence = md.Persistence;
      std::memcpy(put.Format, md.Format, sizeof put.Format);
      std::memcpy(put.CorrelId, out.correlIsMsgId ? md.MsgId : md.CorrelId, sizeof put.CorrelId);
      MQPUT1(hconn, &od, &put, &pmo, static_cast<MQLONG>(out.replyBytes.size()), out.replyBytes.data(), &cc,
             &reason);
    }
    if (cc == MQCC_FAILED) {
      logLine("backoffice: the answer to a request on " + queue + " cannot be put: reason " + std::to_string(reason));
      // Undoes the get too, so the request is back on its queue for a later get.
      MQBACK(hconn, &cc, &reason);
      continue;
    }
    MQCMIT(hconn, &cc, &reason);
    if (cc == MQCC_FAILED) continue;
    // Written only after the commit, so a request whose unit of work did not complete leaves no
    // such line.
    logLine(out.logLine);
    // The last request of the count stops the other threads as well.
    if (countLimit >= 0 && handled.load() >= countLimit) stopping = true;
  }
  if (hconn != MQHC_UNUSABLE_HCONN) MQDISC(&hconn, &cc, &reason);
}

}  // namespace

int main(int argc, char** argv) {
  std::string script, store;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--script" || a == "--log" || a == "--count" || a == "--store") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--script") script = v;
      else if (a == "--store") store = v;
      else if (a == "--log") logFile = v;
      else {
        char* end = nullptr;
        countLimit = std::strtol(v.c_str(), &end, 10);
        if (*end != '\0' || countLimit < 0) return std::fprintf(stderr, "backoffice: --count N\n"), 2;
      }
    } else {
      std::fprintf(stderr, "usage: backoffice [--script FILE] [--log FILE] [--count N] [--store DIR]\n");
      return 2;
    }
  }
  BackOffice office;
  std::string why;
  // The quotations are kept beside the script unless told where.
  if (store.empty())
    store = script.find('/') == std::string::npos ? "store" : script.substr(0, script.rfind('/')) + "/store";
  if (!office.OpenStore(store, why)) {
    std::fprintf(stderr, "backoffice: %s\n", why.c_str());
    return 2;
  }
  if (!script.empty() && !office.LoadScript(script, why)) {
    std::fprintf(stderr, "backoffice: %s\n", why.c_str());
    return 2;
  }
  // The MQ variables: the environment's, else those mi_xov.ini sets when MQSETENV is Y.
  if (profile("MQSeries32", "MQSETENV") == "Y")
    for (const char* key : {"MQDATA", "MQSERVER", "MQCHLTAB"})
      if (!std::getenv(key)) ::setenv(key, profile("MQSeries32", key).c_str(), 1);
  std::map<std::string, TypeSettings> types;
  // A set, so that a queue shared by several message types is served by one thread.
  std::set<std::string> queues;
  for (const char* type : {"Q001", "Q002", "Q003", "Q009", "Q010", "Q101", "Q102", "Q103", "Q109", "Q110", "S001",
                           "S002", "S101", "S102", "S103"}) {
    TypeSettings s{profile(type, "MsgType"), profile(type, "Queue"), profile(type, "ReplyQueue"),
                   profile(type, "Sync"), profile(type, "AuthInd")};
    // A type without a MsgType stays out of the map altogether.
    if (s.msgType.empty()) continue;
    if ((s.msgType == "Q" || s.msgType == "D") && !s.queue.empty()) queues.insert(s.queue);
    types[type] = s;
  }
  if (queues.empty()) {
    std::fprintf(stderr, "backoffice: mi_xov.ini names no request queue (MsgType Q or D)\n");
    return 2;
  }
  // SetTypes takes no lock, so the types must be handed over before the first thread starts.
  office.SetTypes(std::move(types));
  struct sigaction term {};
  term.sa_handler = onTerm;
  ::sigaction(SIGTERM, &term, nullptr);
  ::sigaction(SIGINT, &term, nullptr);
  std::vector<std::thread> threads;
  for (const auto& q : queues) threads.emplace_back(serve, std::ref(office), q);
  // A thread ends its request in hand before it returns, so the exit may wait out a scripted
  // delay.
  for (auto& t : threads) t.join();
  return 0;
}
