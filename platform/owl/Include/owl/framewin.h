// TFrameWindow: a top-level window with a menu and an optional client window that fills it.
#pragma once

#include "owl/window.h"

// File ▸ Exit: the main window is asked to close, as its close box does.
#define CM_EXIT 24310

class PLN_EXPORT TFrameWindow : public TWindow {
 public:
  TFrameWindow(TWindow* parent, LPCSTR title = nullptr, TWindow* clientWnd = nullptr, bool shrinkToClient = false,
               TModule* module = nullptr);
  ~TFrameWindow() override;

  void SetupWindow() override;
  TWindow* GetClientWindow() const { return ClientWnd; }
  virtual TWindow* SetClientWindow(TWindow* clientWnd);
  // The menu from the module's resources (or a menu handle made by the caller).
  bool AssignMenu(TResId menuResId);
  virtual bool SetMenu(HMENU menu);
  bool SetIcon(TModule* module, TResId resId);
  bool IdleAction(long idleCount) override;

  void EvSize(UINT sizeType, const TSize& size);
  void EvSetFocus(HWND lost);
  // Posts WM_CLOSE to the application's main window (from any frame: the closing must not run inside the
  // handler of a window it destroys).
  void CmExit();

  TWindow* CommandTarget() override { return ClientWnd; }

 protected:
  TWindow* ClientWnd = nullptr;
  bool ShrinkToClient = false;
  HMENU MenuHandle = nullptr;

  DECLARE_RESPONSE_TABLE(TFrameWindow);
};
