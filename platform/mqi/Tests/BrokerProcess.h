// A RabbitMQ broker of the test's own: its node name, its ports (AMQP, distribution, epmd) on loopback, its data
// and log folders in a temporary folder, started from rabbitmq-server with its own epmd and stopped by their pids.
// The broker runs as the test's user, so its folders are the test's own (also under root).
#pragma once

#include <gtest/gtest.h>
#include <amqp.h>
#include <amqp_tcp_socket.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <random>

#include "MqiKit.h"
#include "win32/testsupport.h"

namespace pln::mqtest {

inline int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

inline bool PortOpen(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool open = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return open;
}

class BrokerProcess {
 public:
  // tls: a TLS listener too, its certificate (for "localhost") signed by a throw-away authority of the folder's
  // own (ca.pem), made with openssl; other-ca.pem is an authority that signed nothing of it.
  explicit BrokerProcess(bool tls = false) : tls_(tls) {
    std::random_device random;
    password_ = "pw" + std::to_string(random()) + std::to_string(random());
    const std::string& d = folder_.Path();
    if (tls_) MakeCertificates();
    std::ofstream(d + "/enabled_plugins") << "[].\n";
    std::ofstream(d + "/password") << password_ << "\n";
    ::chmod((d + "/password").c_str(), 0600);
    // Free ports are only free when asked: a test beside this one may take one before the node binds it, and the
    // node then ends. Such a start is tried again on new ports.
    for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
      if (attempt) {
        Stop();
        StopProcess(epmdPid_);
      }
      ChoosePorts();
      started_ = Start();
      if (!started_ && pid_ > 0) break;  // running but not answering: new ports would not help
    }
  }
  ~BrokerProcess() {
    Stop();
    StopProcess(epmdPid_);
  }
  BrokerProcess(const BrokerProcess&) = delete;
  BrokerProcess& operator=(const BrokerProcess&) = delete;

  // Starts the broker (and its epmd the first time); true once its user can log on and open a channel. The port
  // opens before the node has booted whole (a logon then may still be refused), so readiness is a real logon,
  // tried until it succeeds or two minutes pass (a loaded machine boots a node slowly).
  // A node that ends at once is tried again on the same ports (a restart keeps the address its clients know): while
  // the broker was stopped, another test's short-lived connection may have held one of its ports.
  bool Start() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (attempt) ::sleep(1);
      if (StartOnce()) return true;
      if (pid_ > 0) return false;  // running but not answering
    }
    return false;
  }
  // Stops the broker (its data stays for the next Start).
  void Stop() { StopProcess(pid_); }

 private:
  bool StartOnce() {
    if (epmdPid_ <= 0) epmdPid_ = Spawn({"/usr/bin/epmd", "-port", std::to_string(epmd_)}, "/epmd.out");
    pid_ = Spawn({"/usr/lib/rabbitmq/bin/rabbitmq-server"}, "/broker.out");
    for (int i = 0; i < 600; ++i) {
      if (PortOpen(amqp_) && LogsOn()) return true;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {  // the node ended: it will not answer
        pid_ = -1;
        return false;
      }
      ::usleep(200000);
    }
    return false;
  }

 public:
  // rabbitmqctl with these arguments on the node; its exit status, and what it wrote when output is given.
  int Ctl(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> a{"/usr/lib/rabbitmq/bin/rabbitmqctl"};
    a.insert(a.end(), args.begin(), args.end());
    const std::string file = "/ctl" + std::to_string(++ctlRuns_) + ".out";
    const pid_t pid = Spawn(a, file);
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    if (output) *output = ReadFile(folder_.Path() + file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // Whether the start in the constructor ended with the broker taking logons.
  bool Started() const { return started_; }
  int Port() const { return amqp_; }
  std::string Server() const { return "amqp://plenora@127.0.0.1:" + std::to_string(amqp_) + "/"; }
  // The TLS listener, by the name its certificate is for.
  std::string TlsServer() const { return "amqps://plenora@localhost:" + std::to_string(tlsPort_) + "/"; }
  int TlsPort() const { return tlsPort_; }
  std::string CaFile() const { return folder_.Path() + "/ca.pem"; }
  std::string OtherCaFile() const { return folder_.Path() + "/other-ca.pem"; }
  std::string PasswordFile() const { return folder_.Path() + "/password"; }
  const std::string& Password() const { return password_; }
  const std::string& Folder() const { return folder_.Path(); }

 private:
  // Three distinct free loopback ports, and the node's configuration and environment over them.
  void ChoosePorts() {
    do {
      amqp_ = FreePort();
      dist_ = FreePort();
      epmd_ = FreePort();
      tlsPort_ = tls_ ? FreePort() : 0;
    } while (amqp_ == dist_ || amqp_ == epmd_ || dist_ == epmd_ ||
             (tls_ && (tlsPort_ == amqp_ || tlsPort_ == dist_ || tlsPort_ == epmd_)));
    const std::string& d = folder_.Path();
    std::ofstream conf(d + "/rabbitmq.conf");
    conf << "listeners.tcp.1 = 127.0.0.1:" << amqp_ << "\n"
         << "default_user = plenora\ndefault_pass = " << password_ << "\n"
         << "loopback_users = none\nlog.console = false\nlog.file.level = warning\n";
    if (tls_)
      conf << "listeners.ssl.1 = 127.0.0.1:" << tlsPort_ << "\nssl_options.cacertfile = " << d << "/ca.pem\n"
           << "ssl_options.certfile = " << d << "/server.pem\nssl_options.keyfile = " << d << "/server.key\n"
           << "ssl_options.verify = verify_none\nssl_options.fail_if_no_peer_cert = false\n";
    env_ = {"HOME=" + d, "PATH=/usr/bin:/bin:/usr/sbin:/sbin", "ERL_EPMD_PORT=" + std::to_string(epmd_),
            "RABBITMQ_NODENAME=plnmq" + std::to_string(amqp_) + "@localhost",
            "RABBITMQ_NODE_IP_ADDRESS=127.0.0.1", "RABBITMQ_NODE_PORT=" + std::to_string(amqp_),
            "RABBITMQ_DIST_PORT=" + std::to_string(dist_), "RABBITMQ_CONFIG_FILE=" + d + "/rabbitmq.conf",
            "RABBITMQ_MNESIA_BASE=" + d + "/mnesia", "RABBITMQ_LOG_BASE=" + d + "/log",
            "RABBITMQ_ENABLED_PLUGINS_FILE=" + d + "/enabled_plugins", "RABBITMQ_PID_FILE=" + d + "/pid",
            "RABBITMQ_CONF_ENV_FILE=" + d + "/none", "RABBITMQ_ADVANCED_CONFIG_FILE=" + d + "/advanced.config"};
  }

  // The authority, the broker's key and certificate, and an authority of no part in it.
  void MakeCertificates() const {
    const std::string& d = folder_.Path();
    const std::string quiet = " >>" + d + "/openssl.out 2>&1";
    std::ofstream(d + "/san.ext") << "subjectAltName=DNS:localhost\n";
    const std::string commands[] = {
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=PlenoraTestAuthority -keyout " + d +
            "/ca.key -out " + d + "/ca.pem",
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=PlenoraOtherAuthority -keyout " + d +
            "/other-ca.key -out " + d + "/other-ca.pem",
        "openssl req -newkey rsa:2048 -nodes -subj /CN=localhost -keyout " + d + "/server.key -out " + d +
            "/server.csr",
        "openssl x509 -req -days 2 -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
            "/ca.key -CAcreateserial -extfile " + d + "/san.ext -out " + d + "/server.pem"};
    for (const std::string& c : commands)
      if (std::system((c + quiet).c_str()) != 0) ADD_FAILURE() << "openssl: " << c;
  }

  // One logon with the broker's user and a channel opened on it, each step bounded to 5 s.
  bool LogsOn() const {
    amqp_connection_state_t conn = amqp_new_connection();
    amqp_socket_t* socket = amqp_tcp_socket_new(conn);
    timeval limit{5, 0};
    amqp_set_handshake_timeout(conn, &limit);
    amqp_set_rpc_timeout(conn, &limit);
    bool ok = socket && amqp_socket_open_noblock(socket, "127.0.0.1", amqp_, &limit) == AMQP_STATUS_OK &&
              amqp_login(conn, "/", 0, 131072, 0, AMQP_SASL_METHOD_PLAIN, "plenora", password_.c_str()).reply_type ==
                  AMQP_RESPONSE_NORMAL;
    if (ok) {
      amqp_channel_open(conn, 1);
      ok = amqp_get_rpc_reply(conn).reply_type == AMQP_RESPONSE_NORMAL;
      amqp_connection_close(conn, AMQP_REPLY_SUCCESS);
    }
    amqp_destroy_connection(conn);
    return ok;
  }

  pid_t Spawn(const std::vector<std::string>& args, const std::string& output) {
    std::vector<std::string> a = args;
    std::vector<char*> argv, envp;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : env_) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (folder_.Path() + output).c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return pid;
  }

  // TERM to the process, then, if it has not ended within 30 s, KILL to its process group (its own).
  static void StopProcess(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i) {
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        ::kill(-pid, SIGKILL);  // what the group left behind
        pid = -1;
        return;
      }
      ::usleep(100000);
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    pid = -1;
  }

  TempFolder folder_;
  bool tls_ = false;
  int amqp_ = 0, dist_ = 0, epmd_ = 0, tlsPort_ = 0;
  std::string password_;
  std::vector<std::string> env_;
  pid_t pid_ = -1, epmdPid_ = -1;
  bool started_ = false;
  int ctlRuns_ = 0;
};

}  // namespace pln::mqtest
