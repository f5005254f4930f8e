/*
 * Supplies the process's current time: either the real clock plus a fixed offset, or one instant
 * that stands still. The state is a single set of atomics shared by the whole process and first
 * filled from two environment variables. Reading, setting and resetting the clock each make sure
 * that this start has run before they touch the state. The local calendar fields are derived from
 * the same current time, so they follow a shifted or standing clock too. Date texts are checked
 * field by field before the C library turns them into an instant.
 */
#include "Clock.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The clock is the real time plus an offset; a standing clock keeps its instant instead.
struct ClockState {
  std::atomic<long long> offset{0};
  std::atomic<bool> standing{false};
  std::atomic<long long> instant{0};
};

// The state is built on first use, so a call made during another file's static initialization
// still finds it ready.
ClockState& State() {
  static ClockState state;
  return state;
}

std::time_t RealNow() {
  struct timespec ts;
  if (::clock_gettime(CLOCK_REALTIME, &ts) != 0) return static_cast<std::time_t>(-1);
  return ts.tv_sec;
}

bool Digits(const char* text, int count, int& value) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// The environment's start, once per process.
void FromEnvironment() {
  ClockState& s = State();
  s.standing = false;
  s.offset = 0;
  const char* text = std::getenv("PLENORA_TODAY");
  if (!text || !*text) return;
  std::time_t start = 0;
  const std::time_t real = RealNow();
  if (!pln::ParseClockText(text, start) || real == static_cast<std::time_t>(-1)) {
    std::fprintf(stderr, "PLENORA_TODAY=%s is not a date of the form YYYY-MM-DD[THH:MM:SS]; the real clock is used\n",
                 text);
    return;
  }
  s.offset = static_cast<long long>(start) - static_cast<long long>(real);
  // PLENORA_CLOCK=standing keeps the process at that instant (what a run compares whole needs).
  const char* kind = std::getenv("PLENORA_CLOCK");
  if (kind && std::strcmp(kind, "standing") == 0) {
    // The instant is stored before the flag, so a reader that sees the clock standing also sees
    // the instant that belongs to it.
    s.instant = static_cast<long long>(start);
    s.standing = true;
  }
}

void StartOnce() {
  static std::once_flag once;
  std::call_once(once, FromEnvironment);
}

}  // namespace

namespace pln {

std::time_t LocalInstant(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value leaves it to mktime to work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

bool ParseClockText(const char* text, std::time_t& out) {
  if (!text) return false;
  const size_t n = std::strlen(text);
  // Only the two full lengths pass, which keeps the fixed positions read below inside the text.
  if (n != 10 && n != 19) return false;
  int y, m, d, hh = 0, mm = 0, ss = 0;
  if (!Digits(text, 4, y) || text[4] != '-' || !Digits(text + 5, 2, m) || text[7] != '-' || !Digits(text + 8, 2, d))
    return false;
  if (n == 19 && (text[10] != 'T' || !Digits(text + 11, 2, hh) || text[13] != ':' || !Digits(text + 14, 2, mm) ||
                  text[16] != ':' || !Digits(text + 17, 2, ss)))
    return false;
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The table allows 29 days in February, and the last test takes them back in common years:
  // 1900-02-29 is refused, 2000-02-29 passes.
  if (y < 1601 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] || (m == 2 && d == 29 && !leap)) return false;
  if (hh > 23 || mm > 59 || ss > 59) return false;
  const std::time_t t = LocalInstant(y, m, d, hh, mm, ss);
  if (t == static_cast<std::time_t>(-1)) return false;
  out = t;
  return true;
}

std::time_t Now() {
  StartOnce();
  ClockState& s = State();
  if (s.standing) return static_cast<std::time_t>(s.instant.load());
  const std::time_t real = RealNow();
  if (real == static_cast<std::time_t>(-1)) return real;
  return static_cast<std::time_t>(static_cast<long long>(real) + s.offset.load());
}

bool LocalNow(std::tm& out) {
  const std::time_t now = Now();
  return now != static_cast<std::time_t>(-1) && localtime_r(&now, &out) != nullptr;
}

void SetClock(std::time_t instant, bool running) {
  // The start must have run by now; otherwise the first later Now would read the environment and
  // overwrite the clock set here.
  StartOnce();
  ClockState& s = State();
  if (running) {
    s.offset = static_cast<long long>(instant) - static_cast<long long>(RealNow());
    s.standing = false;
  } else {
    s.instant = static_cast<long long>(instant);
    s.standing = true;
  }
}

void ResetClock() {
  StartOnce();
  FromEnvironment();
}

}  // namespace pln
