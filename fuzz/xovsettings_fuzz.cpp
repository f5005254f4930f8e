// mi_xov.ini as msgkit's link checks it: every check answers 0 or one of its own error codes, and what passes
// holds values within their fields and rules.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzKit.h"
#include "Mi_xov.h"

// Stores each input as mi_xov.ini in the Windows folder before anything is read, because the
// readers take no path. The general, queue manager and type settings are then read in turn. Every
// return code is held to a fixed set or range, and the values are looked at only when the code is
// 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzkit::fs::path file = fuzzkit::WindowsFolder() / "mi_xov.ini";
  if (!pln::test::WriteFile(file.string(), std::string(reinterpret_cast<const char*>(data), size))) std::abort();
  xov::GeneralSettings g;
  const int general = xov::ReadGeneralSettings(g);
  if (!std::set<int>{0, 3, 6, 7, 73}.count(general)) fuzzkit::Fail("general settings: an unknown code");
  // A token time has one or two characters, and the folder at most 244.
  if (general == 0 && (g.tokenValidTime.empty() || g.tokenValidTime.size() > 2 || g.tempFileDir.size() > 244))
    fuzzkit::Fail("general settings: a value past its rule");
  xov::QueueManagerSettings q;
  const int manager = xov::ReadQueueManagerSettings(q);
  if (!std::set<int>{0, 4, 74, 75, 76, 77, 78, 79, 81}.count(manager)) fuzzkit::Fail("queue manager: an unknown code");
  if (manager == 0 && (q.manager.size() > 48 || (q.setEnv != "Y" && q.setEnv != "N") || q.server.size() > 48))
    fuzzkit::Fail("queue manager: a value past its rule");
  // The struct is new for each type, so no value of one type can hide a gap in the next.
  for (const char* type : {"Q001", "Q101", "S001", "D001"}) {
    xov::TypeSettings t;
    const int code = xov::ReadTypeSettings(type, t);
    if (code != 0 && (code < 8 || code > 18)) fuzzkit::Fail("type settings: an unknown code");
    // A reply queue is required only where the message type is 'Q'.
    if (code == 0 && (t.queue.empty() || t.queue.size() > 48 || (t.sync != 'S' && t.sync != 'A') ||
                      (t.msgType == 'Q' && t.replyQueue.empty())))
      fuzzkit::Fail("type settings: a value past its rule");
  }
  return 0;
}
