// What a family's screens use of the driver's screen lines: the record of posted messages (the `messages`
// line), a view class that keeps it, a click that prints its redraws, and the numbers of a line.
#pragma once

#include <cstdio>
#include <string>

#include "DReportWindow.h"
#include "owl/window.h"

namespace propctl {

// Whether the message is one the `messages` line lists (private messages, commands without a control), and
// the record of it.
bool IsRecorded(UINT message, LPARAM l);
void RecordPosted(const char* who, UINT message, WPARAM w, LPARAM l);

// The family's view class, recording what it is posted as "view".
template <class View>
class RecordingView : public View {
 public:
  using View::View;
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    if (IsRecorded(message, l)) RecordPosted("view", message, w, l);
    return View::WindowProc(message, w, l);
  }
};

// A click on a report of the view's window (none: no report) that prints the redraws it is asked for.
class PrintedHit : public DHitContext {
 public:
  explicit PrintedHit(DReportWindow* window = nullptr) : DHitContext(window, nullptr) {}
  void UpdateHit(char* text, int id) override { std::printf("redraw.%d=%s\n", id, text); }
};

// A number of a screen line (decimal, 0x hex or 0 octal); throws std::runtime_error for another word.
long Number(const std::string& word);

}  // namespace propctl
