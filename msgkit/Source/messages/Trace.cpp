// The communication trace: one record per step, appended to the trace file opened and closed each time.
#include <cstdio>
#include <cstring>
#include <string>

#include "MessageMngr.h"
#include "MsgHelpers.h"
#include "win32/files.h"

namespace {

struct TraceSettings {
  bool on = false;
  bool sent = false;
  bool received = false;
  std::string file;
};

TraceSettings& Settings() {
  static TraceSettings s;
  return s;
}

const char* StepName(short step) {
  static const char* const names[] = {"Open Session", "Close session", "Send",       "Receive",
                                      "Rollback",     "Commit",        "Free Reply"};
  return step >= 0 && step <= 6 ? names[step] : "";
}

}  // namespace

extern "C" void setXOVTrace(int level, char* fileName) {
  TraceSettings& s = Settings();
  if (level == 0) {
    s = TraceSettings{};
    return;
  }
  s.on = true;
  s.sent = level != 3;
  s.received = level != 2;
  // Never the current folder nor a drive root: without a name the trace goes to the data folder.
  s.file = fileName ? std::string(fileName) : xov::DataFolder().empty() ? "" : xov::DataFolder() + "cxovcom.log";
}

namespace xov {

bool TracingSent() { return Settings().on && Settings().sent; }
bool TracingReceived() { return Settings().on && Settings().received; }

void Trace(const char* text, size_t length) {
  const TraceSettings& s = Settings();
  if (!s.on || s.file.empty()) return;
  // The trace holds the blocks sent and received (client names among them): the user's own file.
  std::FILE* f = pln::OpenPrivateStream(s.file, "ab");
  if (!f) return;
  char when[32];
  dToc("%JJ/%MM/%AAAA %hh:%mm:%ss", when, sizeof when, 0);
  char head[128];
  const int n = std::snprintf(head, sizeof head, "\x0B\x08%22.22s %2d %20.20s %5.5s  %15.15s", when, CurrentStep(),
                              StepName(CurrentStep()), "", "");
  std::fwrite(head, 1, static_cast<size_t>(n), f);
  if (text && length) std::fwrite(text, 1, length, f);
  std::fclose(f);
}

}  // namespace xov
