// Test helpers shared by the test programs.
// AsUnprivilegedUser runs a check as a user the file modes bind. Root reads and writes past every file mode, so a
// check of what an unreadable or unwritable file or folder does would pass or fail for nothing when the tests run
// as root (in a container, in CI). Under root the check runs in a child process that has given up root for the
// unprivileged user "nobody"; otherwise it runs in place. The check answers a text that the test compares.
// ScopedEnv sets an environment variable for a scope and gives back what it was, and ScopedCurrentFolder makes
// a folder the current one for a scope: no test leaves the process's environment or current folder changed for
// the tests after it (a current folder the test then removed fails every relative path after it).
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace pln::test {

// The user and group a check as root runs under: "nobody", else the customary 65534.
inline void UnprivilegedIds(uid_t& uid, gid_t& gid) {
  uid = 65534;
  gid = 65534;
  if (const passwd* nobody = ::getpwnam("nobody")) {
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
  }
}

// The check's answer; under root, from a child process run as "nobody" (a text telling why when the child could
// not give up root or did not end of itself). Paths the check uses must be reachable by that user: make the
// folders on the way searchable by all (mode 0755 or 0555). The check makes no test assertions: under root they
// would fail in the child, unseen.
inline std::string AsUnprivilegedUser(const std::function<std::string()>& check) {
  if (::geteuid() != 0) return check();
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return std::string("fork: ") + std::strerror(errno);
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    uid_t uid;
    gid_t gid;
    UnprivilegedIds(uid, gid);
    std::string answer;
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)
      answer = std::string("cannot leave root: ") + std::strerror(errno);
    else
      answer = check();
    for (size_t at = 0; at < answer.size();) {
      const ssize_t n = ::write(pipeEnds[1], answer.data() + at, answer.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    ::close(pipeEnds[1]);
    ::_exit(0);  // no exit handlers: they belong to the parent
  }
  ::close(pipeEnds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the check's process failed: " + answer;
  return answer;
}

// Sets (or, with null, removes) the variable until the end of the scope, then gives it back its value or its
// absence. Given no value, it only keeps the variable's value for the end of the scope.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
  }
  ScopedEnv(const char* name, const char* value) : ScopedEnv(name) { Set(value); }
  ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
  ~ScopedEnv() { Set(had_ ? old_.c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  // What the variable held before the scope ("" when it was not set).
  const std::string& Old() const { return old_; }

 private:
  void Set(const char* value) {
    if (value)
      ::setenv(name_.c_str(), value, 1);
    else
      ::unsetenv(name_.c_str());
  }
  std::string name_, old_;
  bool had_ = false;
};

// The folder is the current one until the end of the scope; then the one current before is again. Ok() tells
// whether the change took.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::string& folder) {
    if (char* old = ::getcwd(nullptr, 0)) {
      old_ = old;
      std::free(old);
    }
    ok_ = ::chdir(folder.c_str()) == 0;
  }
  ~ScopedCurrentFolder() {
    if (ok_ && !old_.empty() && ::chdir(old_.c_str()) != 0) ok_ = false;
  }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
  bool Ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

}  // namespace pln::test
