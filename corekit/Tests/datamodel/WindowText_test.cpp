/*
 * Checks that GetHWNDText fills a string with a window's full text and returns its length. The
 * window is a fake one whose procedure answers the two text messages from a captured string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "WindowText.h"
#include "win32/window.h"

namespace {

// A window of the in-process registry that answers the text messages with its text.
HWND TextWindow(const std::string& text) {
  return pln::InProcessWindows().Register([text](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
    if (message != WM_GETTEXT || wParam == 0) return 0;
    // wParam counts the terminating zero, so a buffer of 5 takes 4 characters and the zero.
    size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
    std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
    reinterpret_cast<char*>(lParam)[n] = '\0';
    return static_cast<LRESULT>(n);
  });
}

}  // namespace

TEST(GetHWNDText, TakesTheWholeTextOfAWindow) {
  const std::string longText(700, 'k');
  for (const std::string& text : {std::string("Proposal 12"), longText, std::string()}) {
    HWND w = TextWindow(text);
    // Stale text proves that the string is overwritten even when there is nothing to read.
    std::string out = "stale";
    EXPECT_EQ(GetHWNDText(w, out), static_cast<int>(text.size()));
    EXPECT_EQ(out, text);
    pln::InProcessWindows().Unregister(w);
    out = "stale";
    EXPECT_EQ(GetHWNDText(w, out), 0);  // no longer a window
    EXPECT_EQ(out, "");
  }
  std::string out = "stale";
  EXPECT_EQ(GetHWNDText(nullptr, out), 0);
  EXPECT_EQ(out, "");
}
