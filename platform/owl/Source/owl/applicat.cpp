// TApplication.
#include "owl/applicat.h"

#include <algorithm>

#include "owl/framewin.h"
#include "wnd.h"

namespace {
// The application Current() hands out: the first one constructed takes the place, and its own
// destructor empties it.
TApplication* g_app = nullptr;
}

TApplication::TApplication(LPCSTR name, LPCSTR commandLine)
    : TModule(name ? name : "", GetModuleHandleA(nullptr), commandLine ? commandLine : "", true) {
  if (!g_app) g_app = this;
  pln::win::EnsureQt();
}

TApplication::~TApplication() {
  // Condemned windows first: a child condemned and not yet deleted still names its parent.
  DeleteCondemned();
  delete MainWindow;
  MainWindow = nullptr;
  DeleteCondemned();
  // An application that never became the current one leaves the pending quit and g_app to the one
  // that did.
  if (g_app != this) return;
  // The quit its main window posted was for this application's loop: it must not end the next one's dialogs.
  pln::win::DiscardQuit();
  g_app = nullptr;
}

TApplication* TApplication::Current() { return g_app; }

bool TApplication::CanClose() { return !MainWindow || MainWindow->CanClose(); }

int TApplication::Start() { return Run(); }

LRESULT TApplication::Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam) {
  return TEventHandler::Dispatch(info, wParam, lParam);
}

// True means the message was consumed, and ProcessMsg then neither translates nor dispatches it.
// Modeless dialogs see it before the main window's accelerators.
bool TApplication::ProcessAppMsg(MSG& msg) {
  // Walks a copy, since handling the message may close a dialog and change Modeless; IsWindow
  // passes over handles destroyed meanwhile.
  for (HWND d : std::vector<HWND>(Modeless))
    if (::IsWindow(d) && IsDialogMessageA(d, &msg)) return true;
  // Only messages for the main window or its descendants are matched, so keys typed in another
  // top-level window do not fire its commands.
  if (MainWindow && MainWindow->HWindow && MainWindow->HAccel &&
      (msg.hwnd == MainWindow->HWindow || IsChild(MainWindow->HWindow, msg.hwnd)) &&
      TranslateAcceleratorA(MainWindow->HWindow, MainWindow->HAccel, &msg))
    return true;
  return false;
}

void TApplication::WaitOnObject(HANDLE, bool) {}
void TApplication::ObjectSignaled(HANDLE, bool) {}
void TApplication::PreProcessMenu(HMENU) {}

int TApplication::MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBoxA(owner, text, caption ? caption : GetName(), type);
}

void TApplication::InitApplication() {}

void TApplication::InitMainWindow() { SetMainWindow(new TFrameWindow(nullptr, GetName())); }

void TApplication::InitInstance() {
  InitMainWindow();
  if (MainWindow) {
    if (MainWindow->Create()) MainWindow->ShowWindow(nCmdShow);
    if (MainWindow->Attr.AccelTable.IsString() || MainWindow->Attr.AccelTable.GetInt())
      MainWindow->HAccel = LoadAcceleratorsA(GetHandle(), MainWindow->Attr.AccelTable);
  }
}

int TApplication::TermInstance(int status) { return status; }

int TApplication::Run() {
  InitApplication();
  InitInstance();
  // Without a created main window the loop is not entered, and TermInstance gets -1.
  if (!MainWindow || !MainWindow->HWindow) return TermInstance(-1);
  return TermInstance(MessageLoop());
}

bool TApplication::ProcessMsg(MSG& msg) {
  if (!ProcessAppMsg(msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

int TApplication::MessageLoop() {
  long idleCount = 0;
  MSG msg;
  BreakMessageLoop = false;
  while (!BreakMessageLoop) {
    // Condemned windows are deleted here, between messages, so none is freed while a handler this
    // loop dispatched to is still running.
    DeleteCondemned();
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        MessageLoopResult = static_cast<int>(msg.wParam);
        break;
      }
      ProcessMsg(msg);
      idleCount = 0;
    } else if (!IdleAction(idleCount++)) {
      // IdleAction gets 0, 1, 2 and so on while it returns true; once it returns false the loop
      // sleeps, and the count restarts at 0.
      WaitMessage();
      idleCount = 0;
    }
  }
  return MessageLoopResult;
}

bool TApplication::IdleAction(long idleCount) { return MainWindow && MainWindow->HWindow && MainWindow->IdleAction(idleCount); }

TFrameWindow* TApplication::SetMainWindow(TFrameWindow* window) {
  TFrameWindow* old = MainWindow;
  MainWindow = window;
  return old;
}

bool TApplication::PumpWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Left for the loop that ends the program.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    ProcessMsg(msg);
  }
  return true;
}

int TApplication::BeginModal(TWindow* window, int) {
  // Modal loops nest: the outer loop's flag and result are kept here and put back at the end, so
  // ending the inner one does not end the outer.
  bool savedEnded = ModalEnded;
  int savedResult = ModalResult;
  ModalEnded = false;
  ++ModalDepth;
  HWND main = MainWindow ? MainWindow->HWindow : nullptr;
  // Only the call that disables the main window enables it again; an inner modal loop finds it
  // disabled already and leaves it so.
  bool disabled = main && (!window || window->HWindow != main) && IsWindowEnabled(main);
  if (disabled) EnableWindow(main, FALSE);
  if (window && !window->HWindow) window->Create();
  MSG msg;
  while (!ModalEnded) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      // GetMessageA has taken the quit off the queue, so it is posted again for the enclosing
      // loop, and this call returns -1.
      PostQuitMessage(static_cast<int>(msg.wParam));
      ModalResult = -1;
      break;
    }
    ProcessMsg(msg);
  }
  if (disabled && ::IsWindow(main)) EnableWindow(main, TRUE);
  --ModalDepth;
  int r = ModalResult;
  ModalEnded = savedEnded;
  ModalResult = savedResult;
  return r;
}

void TApplication::EndModal(int result) {
  ModalEnded = true;
  ModalResult = result;
  PostMessageA(nullptr, WM_NULL, 0, 0);  // wakes the loop should it be waiting
}

void TApplication::Condemn(TWindow* window) {
  // Listed once at most: DeleteCondemned deletes each entry, and a duplicate would be deleted
  // twice.
  if (window && std::find(Condemned.begin(), Condemned.end(), window) == Condemned.end()) Condemned.push_back(window);
}

void TApplication::Uncondemn(TWindow* window) {
  Condemned.erase(std::remove(Condemned.begin(), Condemned.end(), window), Condemned.end());
}

void TApplication::DeleteCondemned() {
  // A deletion may take others off the list (its children).
  while (!Condemned.empty()) {
    TWindow* window = Condemned.back();
    // Off the list before the delete, so the destructor may change the list without meeting this
    // entry again.
    Condemned.pop_back();
    delete window;
  }
}

void TApplication::AddModeless(HWND dialog) {
  if (std::find(Modeless.begin(), Modeless.end(), dialog) == Modeless.end()) Modeless.push_back(dialog);
}

void TApplication::RemoveModeless(HWND dialog) { Modeless.erase(std::remove(Modeless.begin(), Modeless.end(), dialog), Modeless.end()); }
