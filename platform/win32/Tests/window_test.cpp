/*
 * Checks how window handles and messages behave when no real windows exist. Handlers registered
 * with the in-process window table receive what SendMessage sends to their handle, and their
 * return value becomes the sender's answer. An installed back end takes the table's place until
 * null is installed. Both are process-wide state, so the tests take out what they put in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32.h"
#include "win32/window.h"

namespace {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  std::string text;
};

TEST(Windows, UnknownHandlesAreNoWindows) {
  HWND live = pln::InProcessWindows().Register([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
  HWND gone = pln::InProcessWindows().Register([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
  ASSERT_TRUE(pln::InProcessWindows().Unregister(gone));
  EXPECT_FALSE(pln::InProcessWindows().Unregister(gone));
  // Null, a handle already unregistered, a made-up value and the active window must all be
  // unknown: sending to them gives 0, whereas the live handler would give 1.
  const HWND cases[] = {nullptr, gone, reinterpret_cast<HWND>(0x1234), GetActiveWindow()};
  for (HWND h : cases) {
    EXPECT_FALSE(IsWindow(h)) << h;
    EXPECT_EQ(SendMessageA(h, WM_USER, 1, 2), 0) << h;
  }
  EXPECT_TRUE(IsWindow(live));
  EXPECT_NE(live, gone);
  pln::InProcessWindows().Unregister(live);
}

TEST(Windows, SendRunsTheHandlerOfTheHandleAndGivesItsAnswer) {
  std::vector<Received> got;
  auto handler = [&got](LRESULT answer) {
    return [&got, answer](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      // The text is copied during the call, so lParam must point to a NUL-ended string here.
      got.push_back({w, m, wp, reinterpret_cast<const char*>(lp)});
      return answer;
    };
  };
  HWND a = pln::InProcessWindows().Register(handler(7));
  HWND b = pln::InProcessWindows().Register(handler(-1));
  // WM_USER is 1024, so this sends 1024 + 234 = 1258, the number the second send writes out.
  EXPECT_EQ(SendMessageA(a, WM_USER + 234, 3, reinterpret_cast<LPARAM>("     1234.50")), 7);
  EXPECT_EQ(SendMessage(b, 1258, 7, reinterpret_cast<LPARAM>("HIGH")), -1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].window, a);
  EXPECT_EQ(got[0].message, 1258u);
  EXPECT_EQ(got[0].wParam, 3u);
  EXPECT_EQ(got[0].text, "     1234.50");
  EXPECT_EQ(got[1].window, b);
  EXPECT_EQ(got[1].wParam, 7u);
  EXPECT_EQ(got[1].text, "HIGH");
  pln::InProcessWindows().Unregister(a);
  pln::InProcessWindows().Unregister(b);
}

// A handler may close its own window; the call it is in finishes, later ones are dropped.
TEST(Windows, HandlerThatUnregistersItself) {
  int calls = 0;
  HWND self = nullptr;
  self = pln::InProcessWindows().Register([&](HWND w, UINT, WPARAM wp, LPARAM) -> LRESULT {
    ++calls;
    pln::InProcessWindows().Unregister(w);
    // Already unregistered at this point, so wParam 5 gives 5; a handle still known would give
    // 105.
    return static_cast<LRESULT>(wp) + (IsWindow(w) ? 100 : 0);
  });
  EXPECT_EQ(SendMessageA(self, 1258, 5, 0), 5);
  EXPECT_FALSE(IsWindow(self));
  EXPECT_EQ(SendMessageA(self, 1258, 5, 0), 0);
  EXPECT_EQ(calls, 1);
}

class OneWindow : public pln::WindowBackend {
 public:
  bool IsWindow(HWND w) const override { return w == kWindow; }
  // Answering message + 1 (1258 gives 1259) shows that the message number reached this back end.
  LRESULT Send(HWND w, UINT m, WPARAM, LPARAM) override { return w == kWindow ? m + 1 : 0; }
  static inline const HWND kWindow = reinterpret_cast<HWND>(0x40);
};

TEST(Windows, InstalledBackEndAnswersUntilRemoved) {
  OneWindow backend;
  pln::InstallWindows(&backend);
  EXPECT_EQ(pln::CurrentWindows(), &backend);
  EXPECT_TRUE(IsWindow(OneWindow::kWindow));
  EXPECT_EQ(SendMessage(OneWindow::kWindow, 1258, 0, 0), 1259);
  // The installed pointer refers to a local object, so it is removed before that object goes out
  // of scope.
  pln::InstallWindows(nullptr);
  EXPECT_EQ(pln::CurrentWindows(), &pln::InProcessWindows());
  EXPECT_FALSE(IsWindow(OneWindow::kWindow));
}

}  // namespace
