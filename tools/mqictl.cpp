// mqictl LINE...: runs message-queue calls, one line each, in one process and one connection; see README.md.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mqi.h"

namespace {

struct Line {
  std::vector<std::string> words;
};

std::string hex(const MQBYTE* b, size_t n) {
  static const char d[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += d[b[i] >> 4];
    s += d[b[i] & 15];
  }
  return s;
}

bool fromHex(const std::string& t, MQBYTE* b, size_t n) {
  if (t.size() != 2 * n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned v = 0;
    // sscanf alone is too lenient: it skips a leading blank and takes a sign, so " 5" or "+5"
    // would read as 5. The isxdigit tests on both characters turn those away.
    if (std::sscanf(t.substr(2 * i, 2).c_str(), "%2x", &v) != 1 || !isxdigit(t[2 * i]) || !isxdigit(t[2 * i + 1]))
      return false;
    b[i] = static_cast<MQBYTE>(v);
  }
  return true;
}

// The fields have a fixed width and need no closing zero. A shorter text is padded with zeros,
// "ABC" in a 24-byte id leaving 21 of them, and a longer one is cut at the field's size.
void setText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

// The whole text must be a number: "12x" stops at the x and fails. The empty text needs its own
// test, or it would pass as 0. A minus sign is accepted, so callers test the range.
bool number(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return *end == '\0';
}

bool startsWith(const std::string& s, const char* prefix, std::string& rest) {
  const size_t n = std::strlen(prefix);
  if (s.compare(0, n, prefix) != 0) return false;
  rest = s.substr(n);
  return true;
}

// Holds one connection and one queue handle that the lines share, so conn must come before open,
// and open before put and get; put1 needs the connection only. Check makes no queue call, so main
// can test the whole command line first. Do and its helpers rely on that and index the words
// without testing them again.
class Runner {
 public:
  // Checks a line's words; false with why when they do not read.
  static bool Check(const std::vector<std::string>& w, std::string& why) {
    if (w.empty()) return why = "empty line", false;
    const std::string& v = w[0];
    long long n;
    std::string rest;
    if (v == "conn") return w.size() <= 2 || (why = "conn [QMGR]", false);
    if (v == "disc" || v == "close" || v == "cmit" || v == "back") return w.size() == 1 || (why = v + " takes nothing", false);
    if (v == "open") {
      if (w.size() < 3) return why = "open QUEUE input|browse|output...", false;
      for (size_t i = 2; i < w.size(); ++i)
        if (w[i] != "input" && w[i] != "browse" && w[i] != "output") return why = "open: " + w[i], false;
      return true;
    }
    if (v == "put" || v == "put1") {
      // The index of the first option, just behind the data: 2 for put DATA, 3 for put1 QUEUE
      // DATA. DoPut counts the same way and the two must agree.
      const size_t first = v == "put" ? 2 : 3;
      if (w.size() < first) return why = v == "put" ? "put DATA [MD...]" : "put1 QUEUE DATA [MD...]", false;
      for (size_t i = first; i < w.size(); ++i) {
        const std::string& m = w[i];
        if (m == "persistent" || m == "syncpoint" || startsWith(m, "correl=", rest) || startsWith(m, "reply=", rest))
          continue;
        if ((startsWith(m, "expiry=", rest) && number(rest, n) && n > 0) ||
            (startsWith(m, "priority=", rest) && number(rest, n) && n >= 0 && n <= 9))
          continue;
        if (startsWith(m, "type=", rest) && (rest == "request" || rest == "reply" || rest == "datagram")) continue;
        return why = v + ": " + m, false;
      }
      return true;
    }
    if (v == "get") {
      for (size_t i = 1; i < w.size(); ++i) {
        const std::string& m = w[i];
        MQBYTE id[24];
        if (m == "first" || m == "next" || m == "syncpoint" || m == "accept" || m == "wait=unlimited") continue;
        if (startsWith(m, "correl=", rest)) continue;
        if (startsWith(m, "msgid=", rest) && fromHex(rest, id, 24)) continue;
        // Both values end up in a signed 32-bit MQLONG, hence the upper limit. 0 is accepted for
        // both.
        if ((startsWith(m, "wait=", rest) || startsWith(m, "buffer=", rest)) && number(rest, n) && n >= 0 &&
            n <= 0x7fffffff)
          continue;
        return why = "get: " + m, false;
      }
      return true;
    }
    if (v == "sleep") return (w.size() == 2 && number(w[1], n) && n >= 0) || (why = "sleep MS", false);
    if (v == "record") return w.size() == 2 || (why = "record FILE", false);
    if (v == "repeat") return (w.size() == 2 && number(w[1], n) && n >= 0) || (why = "repeat N", false);
    return why = "unknown call " + v, false;
  }

  // run is the number of the current pass, or 0 outside a repeat, where %n stays as it is. A
  // repeat runs the lines behind it by a recursive call for each pass, so repeats nest: with
  // repeat 2, A, repeat 3, B, the line A runs twice and B six times, and %n in B is the inner
  // number.
  void Run(const std::vector<std::vector<std::string>>& lines, size_t from, long long run) {
    for (size_t i = from; i < lines.size(); ++i) {
      std::vector<std::string> w = lines[i];
      if (run > 0) {
        char number[24];
        std::snprintf(number, sizeof number, "%07lld", run);
        for (auto& word : w)
          for (size_t at; (at = word.find("%n")) != std::string::npos;) word.replace(at, 2, number);
      }
      if (w[0] == "repeat") {
        const long long times = std::atoll(w[1].c_str());
        for (long long r = 1; r <= times; ++r) Run(lines, i + 1, r);
        return;
      }
      Do(w);
    }
  }

 private:
  void Print(const std::string& verb, MQLONG cc, MQLONG reason, const std::string& more = "") {
    std::printf("%s=%d %d%s\n", verb.c_str(), cc, reason, more.c_str());
    // Output to a pipe is buffered in blocks; without the flush a reader would not see this result
    // while a later get waits.
    std::fflush(stdout);
  }

  // A leading @ names a file whose bytes become the message. It is read anew for each put, and %n
  // is replaced in the file's name, not in its content.
  static std::string data(const std::string& text) {
    if (text.empty() || text[0] != '@') return text;
    std::ifstream in(text.substr(1), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  void Record(const char* bytes, size_t n) {
    if (recordFile_.empty()) return;
    const int fd = ::open(recordFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::string line(bytes, n);
    line += '\n';
    // The line end is already in the string, so the message and its end go out in one appending
    // write; fsync then pushes them to the disk before the result is printed.
    if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) ::fsync(fd);
    ::close(fd);
  }

  std::string Ids(const MQMD& md, MQLONG length) {
    return " msgid=" + hex(md.MsgId, 24) + " correl=" + hex(md.CorrelId, 24) + " length=" + std::to_string(length);
  }

  void DoPut(const std::vector<std::string>& w, bool one) {
    MQMD md = MQMD_DEFAULT;
    MQPMO pmo = MQPMO_DEFAULT;
    const size_t first = one ? 3 : 2;
    std::string rest;
    for (size_t i = first; i < w.size(); ++i) {
      const std::string& m = w[i];
      if (m == "persistent") md.Persistence = MQPER_PERSISTENT;
      else if (m == "syncpoint") pmo.Options = MQPMO_SYNCPOINT;
      else if (startsWith(m, "expiry=", rest)) md.Expiry = std::atoi(rest.c_str());
      else if (startsWith(m, "priority=", rest)) md.Priority = std::atoi(rest.c_str());
      else if (startsWith(m, "correl=", rest)) setText(reinterpret_cast<char*>(md.CorrelId), 24, rest);
      else if (startsWith(m, "reply=", rest)) setText(md.ReplyToQ, sizeof md.ReplyToQ, rest);
      else if (startsWith(m, "type=", rest))
        md.MsgType = rest == "request" ? MQMT_REQUEST : rest == "reply" ? MQMT_REPLY : MQMT_DATAGRAM;
    }
    std::string bytes = data(w[first - 1]);
    MQLONG cc = 0, reason = 0;
    if (one) {
      MQOD od = MQOD_DEFAULT;
      setText(od.ObjectName, sizeof od.ObjectName, w[1]);
      MQPUT1(hconn_, &od, &md, &pmo, static_cast<MQLONG>(bytes.size()), bytes.data(), &cc, &reason);
    } else {
      MQPUT(hconn_, hobj_, &md, &pmo, static_cast<MQLONG>(bytes.size()), bytes.data(), &cc, &reason);
    }
    // A warning counts as put and is recorded. Under syncpoint the record is made at the put, so a
    // later back does not take it out of the file.
    if (cc != MQCC_FAILED) Record(bytes.data(), bytes.size());
    Print(w[0], cc, reason, Ids(md, static_cast<MQLONG>(bytes.size())));
  }

  void DoGet(const std::vector<std::string>& w) {
    // A new descriptor for each get: its default ids match any message, and msgid= or correl=
    // narrow the choice. MQGET fills in the ids of the message found, so a reused descriptor would
    // ask for that same message next time.
    MQMD md = MQMD_DEFAULT;
    MQGMO gmo = MQGMO_DEFAULT;
    size_t buffer = 0x400000;
    std::string rest;
    for (size_t i = 1; i < w.size(); ++i) {
      const std::string& m = w[i];
      if (m == "first") gmo.Options |= MQGMO_BROWSE_FIRST;
      else if (m == "next") gmo.Options |= MQGMO_BROWSE_NEXT;
      else if (m == "syncpoint") gmo.Options |= MQGMO_SYNCPOINT;
      else if (m == "accept") gmo.Options |= MQGMO_ACCEPT_TRUNCATED_MSG;
      else if (m == "wait=unlimited") gmo.Options |= MQGMO_WAIT, gmo.WaitInterval = MQWI_UNLIMITED;
      else if (startsWith(m, "wait=", rest)) gmo.Options |= MQGMO_WAIT, gmo.WaitInterval = std::atoi(rest.c_str());
      else if (startsWith(m, "buffer=", rest)) buffer = static_cast<size_t>(std::atoll(rest.c_str()));
      else if (startsWith(m, "msgid=", rest)) fromHex(rest, md.MsgId, 24);
      else if (startsWith(m, "correl=", rest)) setText(reinterpret_cast<char*>(md.CorrelId), 24, rest);
    }
    // buffer=0 still gets a valid pointer, hence the one byte, while MQGET is told the length 0.
    // Without accept, such a get shows the ids and length of a waiting message and leaves it
    // there.
    std::vector<char> bytes(buffer ? buffer : 1);
    MQLONG cc = 0, reason = 0, length = 0;
    MQGET(hconn_, hobj_, &md, &gmo, static_cast<MQLONG>(buffer), bytes.data(), &length, &cc, &reason);
    if (cc == MQCC_FAILED && reason != MQRC_TRUNCATED_MSG_FAILED) return Print("get", cc, reason);
    // The message did not fit and stays on the queue, so it is neither recorded nor shown; length
    // tells how large the buffer must be.
    if (reason == MQRC_TRUNCATED_MSG_FAILED) return Print("get", cc, reason, Ids(md, length));
    // With accept, length is the full size though the buffer holds only the start: a message of
    // 100 bytes read with buffer=10 gives length=100 and 10 bytes of data.
    const size_t got = static_cast<size_t>(length) < buffer ? static_cast<size_t>(length) : buffer;
    Record(bytes.data(), got);
    Print("get", cc, reason, Ids(md, length) + " data=" + std::string(bytes.data(), got));
  }

  void Do(const std::vector<std::string>& w) {
    const std::string& v = w[0];
    MQLONG cc = 0, reason = 0;
    if (v == "conn") {
      // One byte longer than the name may be, so a name of full length keeps its closing zero.
      // Without a name it stays empty, which MQCONN takes as the default queue manager.
      char name[MQ_Q_MGR_NAME_LENGTH + 1] = {0};
      if (w.size() > 1) std::strncpy(name, w[1].c_str(), MQ_Q_MGR_NAME_LENGTH);
      MQCONN(name, &hconn_, &cc, &reason);
      Print(v, cc, reason);
    } else if (v == "disc") {
      MQDISC(&hconn_, &cc, &reason);
      Print(v, cc, reason);
    } else if (v == "open") {
      MQOD od = MQOD_DEFAULT;
      setText(od.ObjectName, sizeof od.ObjectName, w[1]);
      // The words add up: "input output" opens one handle for both. put, get and close then work
      // on the queue opened last.
      MQLONG options = MQOO_FAIL_IF_QUIESCING;
      for (size_t i = 2; i < w.size(); ++i)
        options |= w[i] == "input" ? MQOO_INPUT_SHARED : w[i] == "browse" ? MQOO_BROWSE : MQOO_OUTPUT;
      MQOPEN(hconn_, &od, options, &hobj_, &cc, &reason);
      Print(v, cc, reason);
    } else if (v == "close") {
      MQCLOSE(hconn_, &hobj_, MQCO_NONE, &cc, &reason);
      Print(v, cc, reason);
    } else if (v == "put" || v == "put1") {
      DoPut(w, v == "put1");
    } else if (v == "get") {
      DoGet(w);
    } else if (v == "cmit") {
      MQCMIT(hconn_, &cc, &reason);
      Print(v, cc, reason);
    } else if (v == "back") {
      MQBACK(hconn_, &cc, &reason);
      Print(v, cc, reason);
    } else if (v == "sleep") {
      ::usleep(static_cast<useconds_t>(std::atoll(w[1].c_str()) * 1000));
    } else if (v == "record") {
      recordFile_ = w[1];
    }
  }

  MQHCONN hconn_ = MQHC_UNUSABLE_HCONN;
  MQHOBJ hobj_ = MQHO_UNUSABLE_HOBJ;
  std::string recordFile_;
};

// A line's words: split at blanks; a word in double quotes keeps its blanks.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  // any tells an empty word from no word: put "" has an empty second word and sends an empty
  // message, while two blanks in a row add nothing.
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) out.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) out.push_back(word);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mqictl LINE...\n");
    return 2;
  }
  // Each line is split and checked before the first one runs, so a mistake in the third line stops
  // the tool before the first has touched a queue.
  std::vector<std::vector<std::string>> lines;
  for (int i = 1; i < argc; ++i) {
    std::string why;
    lines.push_back(words(argv[i]));
    if (!Runner::Check(lines.back(), why)) {
      std::fprintf(stderr, "mqictl: line %d \"%s\" does not read: %s\n", i, argv[i], why.c_str());
      return 2;
    }
  }
  Runner runner;
  runner.Run(lines, 0, 0);
  // A failed queue call neither changes the exit code nor stops the lines after it; a script has
  // to read the codes in the printed lines.
  return 0;
}
