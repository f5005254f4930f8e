// TApplication: the program's application object: its main window, the message loop with idle processing
// and accelerators, modal loops, and the table that sees the main window's messages after the window's own.
#pragma once

#include <vector>

#include "owl/eventhan.h"
#include "owl/module.h"
#include "owl/window.h"

class TFrameWindow;

class PLN_EXPORT TApplication : public TModule, public TEventHandler {
 public:
  TApplication(LPCSTR name = nullptr, LPCSTR commandLine = "");
  ~TApplication() override;

  // Virtual operations in OWL's order.
  virtual bool CanClose();
  virtual int Start();
  LRESULT Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam = 0) override;
  virtual bool ProcessAppMsg(MSG& msg);
  virtual void WaitOnObject(HANDLE handle, bool wait);
  virtual void ObjectSignaled(HANDLE handle, bool abandoned);
  virtual void PreProcessMenu(HMENU menu);
  virtual int MessageBox(HWND owner, LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);
  virtual LPCSTR GetTooltip() { return nullptr; }
  virtual void EnableTooltip(bool) {}
  virtual void InitApplication();
  virtual void InitMainWindow();
  virtual void InitInstance();
  virtual int TermInstance(int status);
  virtual int Run();
  virtual int MessageLoop();
  virtual bool IdleAction(long idleCount);
  virtual bool ProcessMsg(MSG& msg);

  TFrameWindow* GetMainWindow() const { return MainWindow; }
  TFrameWindow* SetMainWindow(TFrameWindow* window);
  // Handles the messages waiting, without waiting for more; false when the quit message came.
  bool PumpWaitingMessages();
  // A modal loop for a window (the main window disabled while it runs) until EndModal; its result.
  int BeginModal(TWindow* window, int flags = 0);
  void EndModal(int result);
  // Windows whose window is gone and whose objects the program loop deletes, between two messages (never inside
  // a handler). A window leaves the list when it is deleted otherwise.
  void Condemn(TWindow* window);
  void Uncondemn(TWindow* window);
  void DeleteCondemned();
  // Modeless dialogs whose navigation the loop runs.
  void AddModeless(HWND dialog);
  void RemoveModeless(HWND dialog);
  static TWindow* GetWindowPtr(HWND handle) { return TWindow::GetWindowPtr(handle); }
  static TApplication* Current();
  void EnableCtl3d(bool = true) {}
  void EnableCtl3dAutosubclass(bool = true) {}

  int nCmdShow = SW_SHOWNORMAL;
  TFrameWindow* MainWindow = nullptr;
  bool BreakMessageLoop = false;
  int MessageLoopResult = 0;

 private:
  int ModalDepth = 0;
  bool ModalEnded = false;
  int ModalResult = 0;
  std::vector<HWND> Modeless;
  std::vector<TWindow*> Condemned;
};
