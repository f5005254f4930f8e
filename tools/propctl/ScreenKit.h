// What a family's screens use of the driver's screen lines: the record of posted messages (the `messages`
// line), a view class that keeps it, a click that prints its redraws, and the numbers of a line.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "DReportWindow.h"
#include "Family.h"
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

// The screens of a family whose view has a comprehensive sheet: the view made (its arguments the view class's)
// in an 800×600 frame of the run's module, the sheet while its window is up and its tab titles, and a page kept
// hidden for the lines that run the page base; the windows go with the screens.
template <class ViewClass, class SheetClass, class PageClass>
class SheetScreens : public Screens {
 public:
  GView& View() override { return *view_; }
  TPropertyDialog* Sheet() override {
    SheetClass* sheet = view_->GetSheet();
    return sheet && sheet->HWindow ? sheet : nullptr;
  }
  std::string TabTitle(int tab) override { return view_->GetSheet() ? view_->GetSheet()->GetTabTitle(tab) : ""; }

 protected:
  template <class... Args>
  explicit SheetScreens(TModule& module, Args&&... viewArgs) : module_(module) {
    view_ = new RecordingView<ViewClass>(std::forward<Args>(viewArgs)...);
    view_->Attr.W = 800;
    view_->Attr.H = 600;
    view_->SetModule(&module_);
    if (!view_->Create()) throw std::runtime_error("the view cannot be made");
  }
  ~SheetScreens() override {
    if (hidden_ && hidden_->HWindow) hidden_->Destroy();
    hidden_.reset();
    if (view_ && view_->HWindow) view_->Destroy();
  }

  TModule& module_;
  ViewClass* view_ = nullptr;
  std::unique_ptr<PageClass> hidden_;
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
