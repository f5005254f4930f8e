// The link's tests: an installation of the test's own (a Windows folder with vosk.ini and mi_xov.ini, a data
// folder with the spool), the back-office simulator run as a program, a broker when asked, and msgctl.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "BrokerProcess.h"
#include "Log.h"
#include "MessageMngr.h"
#include "MqiKit.h"
#include "win32/testsupport.h"

namespace msgtest {

using pln::mqtest::Lines;
using pln::mqtest::ReadFile;
using pln::mqtest::Spawn;
using pln::mqtest::Wait;

// The tests that show the logon dialog show it offscreen (the window layer makes the application object).
inline void EnsureApplication() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }

// The tests' settings with lines replaced: each pair is (a line as it stands, what takes its place; empty drops
// the line).
inline std::string Settings(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
  std::string text = ReadFile(PLN_TEST_FIXTURES "/windows/mi_xov.ini");
  for (const auto& [from, to] : changes) {
    const size_t at = text.find(from + "\n");
    if (at == std::string::npos) {
      ADD_FAILURE() << "no line " << from;
      continue;
    }
    text.replace(at, from.size() + 1, to.empty() ? "" : to + "\n");
  }
  return text;
}

class Installation {
 public:
  explicit Installation(const std::string& settings = Settings()) {
    Write("windows/mi_xov.ini", settings);
    Write("windows/vosk.ini", "[V34.00]\nDATAPATH=" + Data() + "\nRUNPATH=" + Path() + "/\n");
    std::filesystem::create_directories(Data());
    CAppConfig::Init("");
    CLog::Init((Data() + "log.txt").c_str());
  }
  void Write(const std::string& name, const std::string& text) const {
    const std::string path = Path() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  const std::string& Path() const { return folder_.Path(); }
  std::string Data() const { return Path() + "/data/"; }

 private:
  pln::mqtest::TempFolder folder_;
  pln::test::ScopedEnv windows_{"PLENORA_WINDIR", folder_.Path() + "/windows"};
  pln::test::ScopedEnv user_{"S_USER", "Advisor1"};
  pln::test::ScopedEnv trace_{"MQTRACE", nullptr};
};

// A message of the code with the header PLENORA 1.00 and the reference, and the blocks registered.
inline int NewMessage(CMessageMngr& mngr, const char* code, const char* reference,
                      const std::vector<std::string>& blocks) {
  const int id = mngr.Create(code, true);
  char record[40] = {0};
  std::strcpy(record, "PLENORA");
  std::strcpy(record + 9, "1.00");
  std::strcpy(record + 14, reference);
  LONGVOID header{40, record};
  EXPECT_TRUE(mngr.RegisterHeader(id, &header)) << code;
  for (const std::string& b : blocks)
    mngr.RegisterBuffer(id, new CMessageBuffer(id, b.data(), static_cast<int>(b.size())));
  return id;
}

enum class Back { kSpool, kBroker };
inline const char* Name(Back b) { return b == Back::kSpool ? "Spool" : "Broker"; }
inline void PrintTo(Back b, std::ostream* out) { *out << Name(b); }

// The queue manager of a test: the spool in the installation's data folder, or a broker of the test's own.
class QueueManager {
 public:
  QueueManager(Back back, const Installation& inst)
      : broker_(back == Back::kBroker ? std::make_unique<pln::mqtest::BrokerProcess>() : nullptr),
        data_("MQDATA", inst.Data() + "mqspool"),
        server_("MQSERVER", broker_ ? broker_->Server().c_str() : nullptr),
        table_("MQCHLTAB", broker_ ? broker_->PasswordFile().c_str() : nullptr) {}
  bool Ready() const { return !broker_ || broker_->Started(); }
  // The broker, when the queue manager is one.
  pln::mqtest::BrokerProcess* Broker() const { return broker_.get(); }

 private:
  std::unique_ptr<pln::mqtest::BrokerProcess> broker_;
  pln::test::ScopedEnv data_, server_, table_;
};

// The back-office simulator on the installation, with its script.
class Simulator {
 public:
  Simulator(const Installation& inst, const std::string& script)
      : folder_(inst.Path()), script_(folder_ + "/script"), log_(folder_ + "/backoffice.log") {
    std::ofstream(script_) << script;
  }
  ~Simulator() { Stop(); }
  void Start(const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{PLN_BACKOFFICE, "--script", script_, "--log", log_};
    args.insert(args.end(), more.begin(), more.end());
    pid_ = Spawn(args, "/dev/null", folder_ + "/backoffice.err");
  }
  int Stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    const int code = Wait(pid_);
    pid_ = -1;
    return code;
  }
  std::string Log() const { return ReadFile(log_); }

 private:
  std::string folder_, script_, log_;
  pid_t pid_ = -1;
};

struct CtlResult {
  int exit = -1;
  std::vector<std::string> out;
  std::vector<std::string> err;
};

// msgctl with the lines, in English (0) or French (1), its standard input (the passwords of its "logon -"
// lines) the text given, or the descriptor passwordFd when it is not 0.
inline CtlResult Msgctl(const Installation& inst, const std::vector<std::string>& lines, int language = 0,
                        const std::string& passwords = "", int passwordFd = 0) {
  std::vector<std::string> args{PLN_MSGCTL, "--language", std::to_string(language)};
  if (passwordFd) args.insert(args.end(), {"--password-fd", std::to_string(passwordFd)});
  args.insert(args.end(), lines.begin(), lines.end());
  const std::string out = inst.Path() + "/msgctl.out", err = inst.Path() + "/msgctl.err";
  const std::string in = inst.Path() + "/msgctl.in";
  std::remove(out.c_str());
  std::remove(err.c_str());
  std::ofstream(in, std::ios::binary | std::ios::trunc) << passwords;
  CtlResult r;
  r.exit = Wait(Spawn(args, out, err, true, {{passwordFd, in}}));
  std::remove(in.c_str());
  r.out = Lines(ReadFile(out));
  // Its boxes; what the toolkit says of its own set-up is not msgctl's.
  for (const std::string& line : Lines(ReadFile(err)))
    if (line.rfind("msgctl: ", 0) == 0) r.err.push_back(line);
  return r;
}

// The secrets of the scripts: never in a trace, a log or the simulator's log.
inline void ExpectNoSecret(const std::string& text, const std::vector<std::string>& secrets, const char* where) {
  for (const std::string& s : secrets) EXPECT_EQ(text.find(s), std::string::npos) << s << " in " << where;
}

}  // namespace msgtest
