// The window layer on a real display: an X server (Xvfb, 1600 x 1000) and a window manager (openbox) of the
// test's own, each in a temporary folder and stopped by the test, with owlscreen placing windows as the desktop
// does. What is checked is what the server and the manager report, not what the layer believes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  if (outFd >= 0) dup2(outFd, 1);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

class Display : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("plnowl-display-" + std::to_string(getpid()));
    fs::create_directories(folder_ / "home");
    // Xvfb picks a free display and writes its number on the pipe once it accepts clients.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
                  {}, -1);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
    wm_ = Spawn({"openbox"}, {"DISPLAY=" + display_, "HOME=" + (folder_ / "home").string()}, -1);
    // The manager is up once it names itself on the root window; a machine under load may take a while.
    for (int i = 0; i < 600 && !Managed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(Managed()) << "openbox did not start on " << display_;
  }
  static void TearDownTestSuite() {
    Stop(wm_);
    Stop(xvfb_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  static bool Managed() {
    const std::string cmd = "DISPLAY=" + display_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char line[256] = {};
    const bool got = fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    return got && std::string(line).find("window id") != std::string::npos;
  }
  // owlscreen's lines for one command, run on the test's display.
  static std::string Screen(const std::vector<std::string>& args) {
    const fs::path out = folder_ / "owlscreen.txt";
    FILE* f = std::fopen(out.c_str(), "w");
    std::vector<std::string> all{PLN_OWLSCREEN};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = Spawn(all,
                            {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "HOME=" + (folder_ / "home").string(),
                             "PLENORA_WINDIR=" + (folder_ / "home").string()},
                            fileno(f));
    std::fclose(f);
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
    return text.str();
  }
  static std::vector<long> Numbers(const std::string& text, const std::string& key) {
    std::vector<long> n;
    const size_t at = text.find(key + " ");
    if (at == std::string::npos) return n;
    std::istringstream line(text.substr(at + key.size(), text.find('\n', at) - at - key.size()));
    for (long v; line >> v;) n.push_back(v);
    return n;
  }

  static inline fs::path folder_;
  static inline std::string display_;
  static inline pid_t xvfb_ = 0, wm_ = 0;
};

// A frame placed so that its window rectangle meets the screen's right and bottom edges keeps the window
// manager's whole frame on the screen, whatever its borders; one placed inside keeps its place.
TEST_F(Display, AFramePlacedOnTheScreenKeepsItsOuterFrameOnIt) {
  const struct {
    int x, y, w, h;
  } cases[] = {{800, 400, 800, 600}, {0, 0, 800, 600}, {200, 150, 640, 480}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    const std::string out = Screen({"frame", std::to_string(c.x), std::to_string(c.y), std::to_string(c.w),
                                    std::to_string(c.h)});
    const std::vector<long> outer = Numbers(out, "outer"), screen = Numbers(out, "screen");
    ASSERT_EQ(outer.size(), 4u) << out;
    ASSERT_EQ(screen, (std::vector<long>{1600, 1000})) << out;
    EXPECT_GE(outer[0], 0) << out;
    EXPECT_GE(outer[1], 0) << out;
    EXPECT_LE(outer[2], 1600) << out;
    EXPECT_LE(outer[3], 1000) << out;
    // Fitted, not moved away: within a few pixels of the place asked for.
    EXPECT_LE(std::abs(outer[0] - c.x), 8) << out;
    EXPECT_LE(std::abs(outer[1] - c.y), 8) << out;
  }
}

// A message box moved by the window manager reports its real place, and its buttons theirs, in the
// accessibility tree before the program has read the manager's notice of the move.
TEST_F(Display, AMovedMessageBoxAndItsButtonsReportWhereTheServerShowsThem) {
  const std::string out = Screen({"boxmoved"});
  const std::vector<long> box = Numbers(out, "box"), button = Numbers(out, "button");
  ASSERT_EQ(box.size(), 4u) << out;
  ASSERT_EQ(button.size(), 4u) << out;
  EXPECT_EQ(box[0], box[2]) << out;
  EXPECT_EQ(box[1], box[3]) << out;
  EXPECT_EQ(button[0], button[2]) << out;
  EXPECT_EQ(button[1], button[3]) << out;
}

// A dialog without a minimise box, iconified by the window manager all the same, comes back on the screen.
TEST_F(Display, ADialogWithoutAMinimiseBoxComesBackWhenIconified) {
  const std::string out = Screen({"iconify"});
  // (The manager's iconify may be undone before the probe sees it hidden: only the outcome is checked.)
  EXPECT_NE(out.find("viewable 1\n"), std::string::npos) << out;
}

// UpdateWindow on an owner-drawn list box given new lines has its owner draw them before it returns.
TEST_F(Display, UpdateWindowHasAnOwnerDrawnListDrawnAtOnce) {
  const std::string out = Screen({"listbox"});
  const std::vector<long> drawn = Numbers(out, "drawn");
  ASSERT_EQ(drawn.size(), 1u) << out;
  EXPECT_GE(drawn[0], 3) << out;
}

}  // namespace
