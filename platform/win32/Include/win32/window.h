// The replaceable back end behind window handles. The window layer installs its own back end, under which its
// windows answer; programs without it, and tests, use the in-process registry, in which a handle is a
// registered handler: IsWindow knows it and SendMessage runs it.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "win32.h"

namespace pln {

class PLN_EXPORT WindowBackend {
 public:
  virtual ~WindowBackend();
  virtual bool IsWindow(HWND window) const = 0;
  // Runs the window's handler and gives its answer; 0 for a handle that is not a window.
  virtual LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The active window and the desktop window; none without a window layer.
  virtual HWND ActiveWindow() const { return nullptr; }
  virtual HWND DesktopWindow() const { return nullptr; }
};

typedef std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)> WindowHandler;

class PLN_EXPORT WindowRegistry : public WindowBackend {
 public:
  // A new handle whose messages reach the handler: never null, never handed out twice.
  HWND Register(WindowHandler handler);
  // From then on the handle is not a window (also while its own handler runs). False for an unknown handle.
  bool Unregister(HWND window);
  bool IsWindow(HWND window) const override;
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::unordered_map<HWND, std::shared_ptr<const WindowHandler>> handlers_;
  uintptr_t issued_ = 0;
};

// The installed back end; the in-process registry until another is installed. Setting null restores it.
PLN_EXPORT WindowBackend* CurrentWindows();
PLN_EXPORT void InstallWindows(WindowBackend* backend);
// The process-wide in-process registry (the default).
PLN_EXPORT WindowRegistry& InProcessWindows();

}  // namespace pln
