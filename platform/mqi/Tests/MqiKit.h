// Helpers of the message-queue tests: a spool folder of the test's own, a connection, and mqictl run as a child.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolders.h"
#include "mqi.h"

extern char** environ;

namespace pln::mqtest {

// A temporary folder (owner-only) removed with its content at the end of the scope: the tests' kit's.
class TempFolder : public pln::test::TempFolder {
 public:
  TempFolder() : pln::test::TempFolder("plnmq-") {}
  const std::string& Path() const { return path(); }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A program with these arguments, its output (and, when named, its error output) to files (the output's emptied
// first when fresh is set), and each of inputs (a descriptor and a file) opened for reading; its pid.
inline pid_t Spawn(const std::vector<std::string>& args, const std::string& output, const std::string& errors = "",
                   bool fresh = false, const std::vector<std::pair<int, std::string>>& inputs = {}) {
  std::vector<std::string> a = args;
  std::vector<char*> argv;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | (fresh ? O_TRUNC : O_APPEND),
                                   0600);
  if (!errors.empty()) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  for (const auto& [fd, file] : inputs) posix_spawn_file_actions_addopen(&actions, fd, file.c_str(), O_RDONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// mqictl with these lines, its output to the file; the child's pid.
inline pid_t StartCtl(const std::vector<std::string>& lines, const std::string& output) {
  std::vector<std::string> args{PLN_MQICTL};
  args.insert(args.end(), lines.begin(), lines.end());
  return Spawn(args, output, "", true);
}

inline int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// mqictl run to its end: its exit code and output.
struct CtlRun {
  int exit = -1;
  std::string output;
};
inline CtlRun RunCtl(const std::string& folder, const std::vector<std::string>& lines) {
  const std::string out = folder + "/ctl-" + std::to_string(::getpid()) + ".out";
  CtlRun run;
  const pid_t pid = StartCtl(lines, out);
  if (pid < 0) return run;
  run.exit = Wait(pid);
  run.output = ReadFile(out);
  ::unlink(out.c_str());
  return run;
}

// Waits until the file holds at least n lines (or the time is up).
inline bool WaitForLines(const std::string& path, size_t n, int ms) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
       std::chrono::steady_clock::now() < end;) {
    if (Lines(ReadFile(path)).size() >= n) return true;
    ::usleep(5000);
  }
  return false;
}

// One connection of the calling thread, disconnected at the end of the scope.
class Conn {
 public:
  Conn() { MQCONN(const_cast<char*>("QM"), &h_, &cc, &reason); }
  ~Conn() {
    if (h_ != MQHC_UNUSABLE_HCONN) MQDISC(&h_, &cc, &reason);
  }
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;
  MQHCONN Handle() const { return h_; }

  MQHOBJ Open(const std::string& queue, MQLONG options) {
    MQOD od = MQOD_DEFAULT;
    std::memcpy(od.ObjectName, queue.data(), queue.size() < sizeof od.ObjectName ? queue.size() : sizeof od.ObjectName);
    std::memcpy(od.AlternateUserId, "advisor1", 8);
    MQHOBJ h = MQHO_UNUSABLE_HOBJ;
    MQOPEN(h_, &od, options, &h, &cc, &reason);
    return h;
  }
  void Close(MQHOBJ& h) { MQCLOSE(h_, &h, MQCO_NONE, &cc, &reason); }
  // Puts text; md is the caller's (its MsgId answers the id assigned).
  MQLONG Put(MQHOBJ h, const std::string& text, MQMD& md, MQLONG pmoOptions = MQPMO_NO_SYNCPOINT) {
    MQPMO pmo{pmoOptions};
    MQPUT(h_, h, &md, &pmo, static_cast<MQLONG>(text.size()), const_cast<char*>(text.data()), &cc, &reason);
    return reason;
  }
  MQLONG Put(MQHOBJ h, const std::string& text) {
    MQMD md = MQMD_DEFAULT;
    return Put(h, text, md);
  }
  // Gets into a buffer of the given size; the reason, and the text got (cut to what the buffer held).
  MQLONG Get(MQHOBJ h, MQMD& md, MQLONG options, std::string& text, MQLONG bufferSize = 65536, MQLONG wait = 0) {
    MQGMO gmo{options, wait};
    std::vector<char> buffer(static_cast<size_t>(bufferSize) + 1);
    MQLONG length = 0;
    MQGET(h_, h, &md, &gmo, bufferSize, buffer.data(), &length, &cc, &reason);
    text.assign(buffer.data(), static_cast<size_t>(length < bufferSize ? length : bufferSize));
    dataLength = length;
    return reason;
  }
  std::string GetText(MQHOBJ h, MQLONG options = MQGMO_NO_WAIT) {
    MQMD md = MQMD_DEFAULT;
    std::string text;
    return Get(h, md, options, text) == MQRC_NONE ? text : "reason " + std::to_string(reason);
  }
  // The texts of gets made one after the other with these options, joined by commas.
  std::string GetTexts(MQHOBJ h, std::initializer_list<MQLONG> options) {
    std::string out;
    for (MQLONG o : options) {
      if (!out.empty()) out += ',';
      out += GetText(h, o);
    }
    return out;
  }
  MQLONG Commit() {
    MQCMIT(h_, &cc, &reason);
    return reason;
  }
  MQLONG Back() {
    MQBACK(h_, &cc, &reason);
    return reason;
  }

  MQLONG cc = 0, reason = 0, dataLength = 0;

 private:
  MQHCONN h_ = MQHC_UNUSABLE_HCONN;
};

inline void SetCorrel(MQMD& md, const std::string& text) {
  std::memset(md.CorrelId, 0, sizeof md.CorrelId);
  std::memcpy(md.CorrelId, text.data(), text.size() < 24 ? text.size() : 24);
}

// What a queue holds, taken off it: what a get without ids reaches, then the replies addressed to each of the
// correlation ids given (only a get by its CorrelId reaches an addressed reply).
inline std::vector<std::string> Drain(const std::string& queue, const std::vector<std::string>& correls = {}) {
  Conn c;
  MQHOBJ in = c.Open(queue, MQOO_INPUT_SHARED);
  std::vector<std::string> out;
  for (std::string text; (text = c.GetText(in)) != "reason 2033";) out.push_back(text);
  for (const std::string& correl : correls)
    for (;;) {
      MQMD md = MQMD_DEFAULT;
      std::memcpy(md.CorrelId, correl.data(), correl.size() < 24 ? correl.size() : 24);
      std::string text;
      if (c.Get(in, md, MQGMO_NO_WAIT, text) != MQRC_NONE) break;
      out.push_back(text);
    }
  return out;
}

}  // namespace pln::mqtest
