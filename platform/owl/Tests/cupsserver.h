// A CUPS scheduler of the tests' own: cupsd in the foreground on a socket in a temporary folder that holds its
// server root, spool, cache, state and logs, with two queues whose device is a file in that folder:
//   "Plenora Test PDF" (queue PlnPdf): the Generic PDF Printer driver of cups-filters, its jobs written as PDF;
//   "Plenora Test PS"  (queue PlnPs):  the Generic PostScript Printer driver of cups, its jobs as PostScript.
// PlnPdf is the default. Jobs' documents are kept in the spool (PreserveJobFiles), so every job of a run can be
// read back in order even though each queue's device file holds only its last job. The program under test finds
// the scheduler through CUPS_SERVER, set for the whole process before the first use of CUPS (libcups reads it
// once). One scheduler serves the whole test process; it stops when the process ends (or dies), and its folder is
// removed.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pln::test {

class CupsServer {
 public:
  static constexpr const char* kPdfQueue = "PlnPdf";
  static constexpr const char* kPsQueue = "PlnPs";

  // The process's scheduler, started on first use; Error() says why it could not start.
  static CupsServer& Shared() {
    static CupsServer server;
    return server;
  }

  const std::string& Error() const { return error_; }
  bool Running() const { return pid_ > 0 && error_.empty(); }
  const std::string& Folder() const { return folder_; }
  std::string Socket() const { return folder_ + "/cups.sock"; }
  // The file a queue's device writes its last job to.
  std::string DeviceFile(const std::string& queue) const { return folder_ + "/out/" + queue; }

  // A CUPS client command against this scheduler; its exit status, and its output in *out.
  int Run(const std::string& command, std::string* out = nullptr) const {
    std::string full = "CUPS_SERVER='" + Socket() + "' " + command + " 2>&1";
    FILE* p = popen(full.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    int status = pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Both queues present, enabled and accepting, PlnPdf the default, no job pending; true when so.
  bool Reset() {
    if (!Running()) return false;
    Run("cancel -a -x");
    bool ok = AddQueue(kPdfQueue, "Plenora Test PDF", "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd") &&
              AddQueue(kPsQueue, "Plenora Test PS", "drv:///sample.drv/generic.ppd");
    return ok && Run(std::string("lpadmin -d ") + kPdfQueue) == 0;
  }
  bool AddQueue(const std::string& queue, const std::string& info, const std::string& model) {
    return Run("lpadmin -p " + queue + " -E -D '" + info + "' -v file://" + DeviceFile(queue) + " -m " + model) ==
               0 &&
           Run("cupsenable " + queue) == 0 && Run("cupsaccept " + queue) == 0;
  }

  // Waits until the scheduler has no job left to do (at most the seconds given); false on time-out.
  bool WaitIdle(int seconds = 60) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      std::string out;
      if (Run("lpstat -o", &out) == 0 && out.find_first_not_of(" \n") == std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The ids of a queue's completed jobs, oldest first.
  std::vector<int> CompletedJobs(const std::string& queue) const {
    std::string out;
    Run("lpstat -W completed -o " + queue, &out);
    std::vector<int> ids;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      std::string prefix = queue + "-";
      if (line.rfind(prefix, 0) != 0) continue;
      ids.push_back(std::atoi(line.c_str() + prefix.size()));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The document the program sent as a job (kept in the spool).
  std::string JobDocument(int id) const {
    char name[32];
    std::snprintf(name, sizeof name, "/d%05d-001", id);
    return folder_ + "/spool" + name;
  }

  // The scheduler's error log, for a failing test's message.
  std::string Log() const {
    std::ifstream in(folder_ + "/log/error_log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  ~CupsServer() { Stop(); }

 private:
  CupsServer() { Start(); }
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  void Start() {
    const char* cupsd = "/usr/sbin/cupsd";
    if (access(cupsd, X_OK) != 0) {
      error_ = "no CUPS scheduler at /usr/sbin/cupsd (Debian's cups package; scripts/bootstrap installs it)";
      return;
    }
    std::string base = (std::filesystem::temp_directory_path() / "plncups.XXXXXX").string();
    if (!mkdtemp(base.data())) {
      error_ = "no temporary folder";
      return;
    }
    folder_ = base;
    // The scheduler's user reads the drivers and writes temporary files under the folder.
    chmod(folder_.c_str(), 0755);
    for (const char* sub : {"conf", "conf/ppd", "conf/ssl", "spool", "spool/tmp", "cache", "state", "log", "out"})
      std::filesystem::create_directories(folder_ + "/" + sub);
    chmod((folder_ + "/spool/tmp").c_str(), 01777);
    chmod((folder_ + "/out").c_str(), 0777);
    // As root the scheduler runs its filters as lp; as anyone else, as that user.
    std::string user = "lp", userGroup = "lp", systemGroup = "root";
    if (geteuid() != 0) {
      const struct passwd* pw = getpwuid(geteuid());
      const struct group* gr = getgrgid(getegid());
      user = pw ? pw->pw_name : std::to_string(geteuid());
      userGroup = systemGroup = gr ? gr->gr_name : std::to_string(getegid());
    }
    {
      std::ofstream files(folder_ + "/conf/cups-files.conf");
      files << "User " << user << "\nGroup " << userGroup << "\nSystemGroup " << systemGroup << "\nFileDevice Yes\n"
            << "ServerRoot " << folder_ << "/conf\nRequestRoot " << folder_ << "/spool\nTempDir " << folder_
            << "/spool/tmp\nCacheDir " << folder_ << "/cache\nStateDir " << folder_ << "/state\nErrorLog " << folder_
            << "/log/error_log\nAccessLog " << folder_ << "/log/access_log\nPageLog " << folder_
            << "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
            << "DocumentRoot /usr/share/cups/doc-root\n";
      std::ofstream conf(folder_ + "/conf/cupsd.conf");
      // Only the socket: no network port, no browsing, no sharing; anyone on the socket may manage the queues.
      conf << "Listen " << Socket() << "\nLogLevel warn\nBrowsing No\nBrowseLocalProtocols none\n"
           << "DefaultShared No\nWebInterface No\nDefaultAuthType None\nPreserveJobFiles Yes\nPreserveJobHistory Yes\n"
           << "MaxJobs 0\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    }
    chmod((folder_ + "/conf/cups-files.conf").c_str(), 0644);
    chmod((folder_ + "/conf/cupsd.conf").c_str(), 0644);
    std::string confFile = folder_ + "/conf/cupsd.conf", filesFile = folder_ + "/conf/cups-files.conf";
    std::string fgLog = folder_ + "/log/cupsd.out";
    pid_t parent = getpid();
    pid_t child = fork();
    if (child < 0) {
      error_ = "fork failed";
      return;
    }
    if (child == 0) {
      // The scheduler ends with the test process, however that ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      int out = open(fgLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
        close(out);
      }
      execl(cupsd, "cupsd", "-f", "-c", confFile.c_str(), "-s", filesFile.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    pid_ = child;
    setenv("CUPS_SERVER", Socket().c_str(), 1);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        error_ = "cupsd ended at start: " + Log();
        return;
      }
      std::string out;
      if (access(Socket().c_str(), F_OK) == 0 && Run("lpstat -r", &out) == 0 &&
          out.find("not running") == std::string::npos) {
        if (!Reset()) error_ = "the test queues could not be made: " + Log();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "cupsd did not answer on " + Socket();
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
      pid_ = 0;
    }
    // PLN_CUPS_KEEP=1 keeps the folder (configuration, spool, jobs and logs) to look at after a run.
    if (!folder_.empty() && !std::getenv("PLN_CUPS_KEEP")) {
      std::error_code ec;
      std::filesystem::remove_all(folder_, ec);
    }
  }

  std::string folder_, error_;
  pid_t pid_ = 0;
};

}  // namespace pln::test
