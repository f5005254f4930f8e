// The window behind a universal-life page while one of its sub-dialogs (a grid, a list, a help box) runs.
#pragma once

#include "owl/window.h"

namespace ulowner {

// The window that owns the page's parent (the frame behind a property sheet); for a page that is a dialog of
// its own (a hit editor over the view) the window of its parent. A child window stands for the top-level
// window that holds it, so the window found is the one that takes the user's clicks.
inline HWND Behind(const TWindow* page) {
  TWindow* parent = page ? page->GetParentO() : nullptr;
  if (!parent) return nullptr;
  TWindow* above = parent->GetParentO();
  HWND h = above && above->HWindow ? above->HWindow : parent->HWindow;
  while (h && ::IsWindow(h) && (::GetWindowLongA(h, GWL_STYLE) & (WS_CHILD | WS_POPUP)) == WS_CHILD) {
    HWND up = ::GetParent(h);
    if (!up) break;
    h = up;
  }
  return h && ::IsWindow(h) ? h : nullptr;
}

// Disables that window for its lifetime when it takes input; enables it again only when it disabled it (a
// window a modal loop already holds disabled stays so).
class Disabled {
 public:
  explicit Disabled(const TWindow* page) : m_hWindow(Behind(page)) {
    if (m_hWindow && ::IsWindowEnabled(m_hWindow)) ::EnableWindow(m_hWindow, FALSE);
    else m_hWindow = nullptr;
  }
  ~Disabled() {
    if (m_hWindow && ::IsWindow(m_hWindow)) ::EnableWindow(m_hWindow, TRUE);
  }
  Disabled(const Disabled&) = delete;
  Disabled& operator=(const Disabled&) = delete;

 private:
  HWND m_hWindow;
};

}  // namespace ulowner
