#include "Log.h"
#include "DebugMessages.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Clock.h"
#include "win32/files.h"

char CLog::_strFileName[260];

namespace {

std::atomic<unsigned long> g_debugMessages{0};
std::atomic<bool> g_debugToLog{false};
// The latest Debug texts with their numbers, for a reader that asks what a call of its own said.
std::mutex g_recentLock;
std::deque<std::pair<unsigned long, std::string>> g_recent;
constexpr size_t kRecentKept = 64;

FILE* openLog() {
  if (CLog::_strFileName[0] == '\0') return nullptr;
  // What is logged names clients and their cases: the user's own file.
  return pln::OpenPrivateStream(pln::HostPath(CLog::_strFileName), "a+");
}

}  // namespace

CLog::CLog() = default;
CLog& CLog::operator=(const CLog&) { return *this; }

void CLog::Init(const char* fileName) {
  std::memset(_strFileName, 0, sizeof _strFileName);
  if (fileName) std::strncpy(_strFileName, fileName, 255);
}

int CLog::PrintHeader(const char* sourceFile, LONG line) {
  static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  time_t now = pln::Now();
  struct tm t;
  char stamp[60] = "";
  // The asctime layout, formatted here so that no year can overrun the text.
  if (localtime_r(&now, &t) && t.tm_wday >= 0 && t.tm_wday < 7 && t.tm_mon >= 0 && t.tm_mon < 12)
    std::snprintf(stamp, sizeof stamp, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[t.tm_wday], kMonths[t.tm_mon],
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
  size_t n = std::strlen(stamp);
  if (n > 0) stamp[n - 1] = '\0';
  FILE* f = openLog();
  if (!f) return -1;
  // A build's source path (the compiler's, with '/') by its file name: no folder of the machine that built the
  // program reaches the log. The callers' own source names ("corekit\\Include\\memobj") stay as given.
  const char* name = sourceFile ? sourceFile : "";
  if (const char* slash = std::strrchr(name, '/')) name = slash + 1;
  int written = std::fprintf(f, "(%s) [%s:%" PRId32 "] ", stamp, name, line);
  std::fclose(f);
  return written;
}

int CLog::Printf(const char* format, ...) {
  FILE* f = openLog();
  if (!f) return -1;
  va_list args;
  va_start(args, format);
  int written = std::vfprintf(f, format ? format : "", args);
  va_end(args);
  std::fclose(f);
  return written;
}

unsigned long pln::DebugMessageCount() { return g_debugMessages.load(std::memory_order_relaxed); }

void pln::SetDebugMessagesToLog(bool toLog) { g_debugToLog.store(toLog, std::memory_order_relaxed); }

std::vector<std::string> pln::DebugMessagesSince(unsigned long count) {
  std::lock_guard<std::mutex> hold(g_recentLock);
  std::vector<std::string> texts;
  for (const auto& [number, text] : g_recent)
    if (number > count) texts.push_back(text);
  return texts;
}

extern "C" INT Debug(LPCSTR text) {
  const unsigned long number = g_debugMessages.fetch_add(1, std::memory_order_relaxed) + 1;
  {
    std::lock_guard<std::mutex> hold(g_recentLock);
    g_recent.emplace_back(number, text ? text : "");
    if (g_recent.size() > kRecentKept) g_recent.pop_front();
  }
  if (g_debugToLog.load(std::memory_order_relaxed)) {
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("Debug Message: %s\n", text ? text : "");
    return IDOK;
  }
  return MessageBoxExA(GetActiveWindow(), text, "Debug Message", MB_OK | MB_ICONEXCLAMATION, 0);
}
