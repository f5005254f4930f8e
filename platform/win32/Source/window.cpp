#include "win32/window.h"

#include <utility>

namespace pln {

namespace {
WindowBackend* g_backend = nullptr;
// Handles are numbers, never addresses: aligned like the handles of real windows, and far from null.
constexpr uintptr_t kFirstHandle = 0x10000;
constexpr uintptr_t kHandleStep = 4;
}  // namespace

WindowBackend::~WindowBackend() = default;

HWND WindowRegistry::Register(WindowHandler handler) {
  HWND window = reinterpret_cast<HWND>(kFirstHandle + kHandleStep * issued_++);
  handlers_[window] = std::make_shared<const WindowHandler>(std::move(handler));
  return window;
}

bool WindowRegistry::Unregister(HWND window) { return handlers_.erase(window) != 0; }

bool WindowRegistry::IsWindow(HWND window) const { return window && handlers_.count(window) != 0; }

LRESULT WindowRegistry::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = handlers_.find(window);
  if (it == handlers_.end() || !*it->second) return 0;
  // Held while it runs: the handler may register or unregister windows, itself included.
  std::shared_ptr<const WindowHandler> handler = it->second;
  return (*handler)(window, message, wParam, lParam);
}

WindowRegistry& InProcessWindows() {
  static WindowRegistry registry;
  return registry;
}

WindowBackend* CurrentWindows() { return g_backend ? g_backend : &InProcessWindows(); }
void InstallWindows(WindowBackend* backend) { g_backend = backend; }

}  // namespace pln

extern "C" {

BOOL IsWindow(HWND window) { return pln::CurrentWindows()->IsWindow(window) ? TRUE : FALSE; }

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return pln::CurrentWindows()->Send(window, message, wParam, lParam);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window, message, wParam, lParam);
}

}  // extern "C"
