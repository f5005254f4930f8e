// TWindow: the class library's window, an object over a window handle whose messages go through its response
// table; and TScroller, which scrolls a window's client area by units.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "owl/eventhan.h"
#include "owl/module.h"

class TApplication;
class TScroller;
class TDC;

class PLN_EXPORT TWindow : public TEventHandler {
 public:
  struct TWindowAttr {
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, W = 0, H = 0;
    int Id = 0;
    TResId Menu;
    TResId AccelTable;
    LPVOID Param = nullptr;
  };

  TWindow(TWindow* parent, LPCSTR title = nullptr, TModule* module = nullptr);
  // An object over a window that exists already (its messages then go through this object's table).
  TWindow(HWND handle, TModule* module = nullptr);
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  ~TWindow() override;

  // Makes the window (and its children). False when it cannot be made.
  virtual bool Create();
  // After the window exists: makes the child windows. Derived classes call the base first.
  virtual void SetupWindow();
  virtual void CleanupWindow();
  virtual bool CanClose();
  virtual void CloseWindow(int retVal = 0);
  virtual void Destroy(int retVal = 0);
  virtual void ShutDownWindow(int retVal = 0);
  // Once its window is destroyed (closed), the application's loop deletes the object: for windows made with new
  // that nobody else deletes while the program runs.
  void SetDeleteOnClose(bool on) { DeleteOnClose = on; }
  virtual bool IdleAction(long idleCount);
  virtual bool PreProcessMsg(MSG& msg);
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // The default answer to the message being handled: the window's own procedure.
  virtual LRESULT DefaultProcessing();
  virtual LRESULT EvCommand(UINT id, HWND hWndCtl, UINT notifyCode);
  virtual LRESULT EvNotify(UINT id, NMHDR& header);
  virtual void EvCommandEnable(TCommandEnabler& enabler);
  virtual LPCSTR GetClassName();
  virtual void GetWindowClass(WNDCLASSA& wc);
  virtual bool Register();

  LRESULT ReceiveMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT HandleMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return ReceiveMessage(msg, wParam, lParam); }

  HWND GetHandle() const { return HWindow; }
  operator HWND() const { return HWindow; }
  bool IsWindow() const { return HWindow && ::IsWindow(HWindow); }
  TWindow* GetParentO() const { return Parent; }
  HWND GetParentH() const { return HWindow ? ::GetParent(HWindow) : nullptr; }
  TWindow* GetParent() const { return Parent; }
  void SetParent(TWindow* parent);
  TApplication* GetApplication() const;
  TModule* GetModule() const { return Module; }
  void SetModule(TModule* module) { Module = module; }
  int GetId() const { return Attr.Id; }
  LPCSTR GetCaption() const { return Title.c_str(); }
  void SetCaption(LPCSTR title);
  TScroller* GetScroller() const { return Scroller; }
  void SetScroller(TScroller* scroller);
  void SetBkgndColor(const TColor& color) { BkgndColor = color; }
  TColor GetBkgndColor() const { return BkgndColor; }

  // Children in the order they were added.
  TWindow* GetFirstChild() const { return Children.empty() ? nullptr : Children.front(); }
  TWindow* ChildWithId(int id) const;
  unsigned NumChildren() const { return static_cast<unsigned>(Children.size()); }
  void ForEach(const std::function<void(TWindow&)>& action);
  TWindow* FirstThat(const std::function<bool(TWindow&)>& test);
  bool CreateChildren();
  void AddChild(TWindow* child);
  void RemoveChild(TWindow* child);

  // The handle's calls.
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendMessageA(HWindow, msg, wParam, lParam); }
  bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::PostMessageA(HWindow, msg, wParam, lParam); }
  bool ShowWindow(int cmd) { return ::ShowWindow(HWindow, cmd); }
  bool Show(int cmd) { return ::ShowWindow(HWindow, cmd); }
  bool EnableWindow(bool enable) { return ::EnableWindow(HWindow, enable); }
  bool IsWindowEnabled() const { return ::IsWindowEnabled(HWindow); }
  bool IsWindowVisible() const { return ::IsWindowVisible(HWindow); }
  int GetWindowText(LPSTR buffer, int size) const { return ::GetWindowTextA(HWindow, buffer, size); }
  int GetWindowTextLength() const { return ::GetWindowTextLengthA(HWindow); }
  bool SetWindowText(LPCSTR text) { return ::SetWindowTextA(HWindow, text); }
  TRect GetClientRect() const;
  TRect GetWindowRect() const;
  bool MoveWindow(int x, int y, int w, int h, bool repaint = false) { return ::MoveWindow(HWindow, x, y, w, h, repaint); }
  bool MoveWindow(const TRect& r, bool repaint = false) { return MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint); }
  bool SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) { return ::SetWindowPos(HWindow, after, x, y, cx, cy, flags); }
  void Invalidate(bool erase = true) { ::InvalidateRect(HWindow, nullptr, erase); }
  void InvalidateRect(const TRect& r, bool erase = true) { ::InvalidateRect(HWindow, &r, erase); }
  void UpdateWindow() { ::UpdateWindow(HWindow); }
  HWND SetFocus() { return ::SetFocus(HWindow); }
  static HWND GetFocus() { return ::GetFocus(); }
  static HWND GetActiveWindow() { return ::GetActiveWindow(); }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(HWindow, id); }
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendDlgItemMessageA(HWindow, id, msg, wParam, lParam); }
  UINT GetDlgItemText(int id, LPSTR buffer, int size) const { return ::GetDlgItemTextA(HWindow, id, buffer, size); }
  void SetDlgItemText(int id, LPCSTR text) const { ::SetDlgItemTextA(HWindow, id, text); }
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, bool isSigned = true) const { return ::GetDlgItemInt(HWindow, id, translated, isSigned); }
  void SetDlgItemInt(int id, UINT value, bool isSigned = true) const { ::SetDlgItemInt(HWindow, id, value, isSigned); }
  void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(HWindow, id, check); }
  UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(HWindow, id); }
  UINT_PTR SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc = nullptr) { return ::SetTimer(HWindow, id, ms, proc); }
  bool KillTimer(UINT_PTR id) { return ::KillTimer(HWindow, id); }
  LONG_PTR GetWindowLongPtr(int index) const { return ::GetWindowLongPtrA(HWindow, index); }
  LONG_PTR SetWindowLongPtr(int index, LONG_PTR value) { return ::SetWindowLongPtrA(HWindow, index, value); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(HWindow, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(HWindow, GWL_EXSTYLE)); }
  void ClientToScreen(TPoint& p) const { ::ClientToScreen(HWindow, &p); }
  void ScreenToClient(TPoint& p) const { ::ScreenToClient(HWindow, &p); }
  HWND ChildWindowFromPoint(const TPoint& p) const { return ::ChildWindowFromPoint(HWindow, p); }
  void SetCapture() { ::SetCapture(HWindow); }
  void ReleaseCapture() { ::ReleaseCapture(); }
  bool SetCursor(TModule* module, TResId resId);
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);
  HMENU GetMenu() const { return ::GetMenu(HWindow); }
  bool SetMenu(HMENU menu) { return ::SetMenu(HWindow, menu); }
  void DrawMenuBar() { ::DrawMenuBar(HWindow); }

  // The object of a handle made or aliased by the class library; null for others.
  static TWindow* GetWindowPtr(HWND handle);

  // Default handlers the table of TWindow binds; derived tables bind their own.
  bool EvCreate(CREATESTRUCTA& cs);
  void EvClose();
  void EvDestroy();
  void EvPaint();
  void EvSize(UINT sizeType, const TSize& size);
  void EvVScroll(UINT code, UINT thumbPos, HWND ctl);
  void EvHScroll(UINT code, UINT thumbPos, HWND ctl);
  void EvInitMenuPopup(HMENU popup, UINT index, bool sysMenu);
  void EvSysCommand(UINT cmd, const TPoint& p);
  // Paints the client area on the paint DC (the scroller's origin already applied), inside rect.
  virtual void Paint(TDC& dc, bool erase, TRect& rect);

  HWND HWindow = nullptr;
  TWindow* Parent = nullptr;
  std::string Title;
  TWindowAttr Attr;
  TModule* Module = nullptr;
  TScroller* Scroller = nullptr;
  HACCEL HAccel = nullptr;

  // A command with a handler in this window's route (its command targets, itself, the application).
  bool HasCommandHandler(UINT id);
  // The window a command is offered to before this one: a frame's client, the MDI client's active child.
  virtual TWindow* CommandTarget() { return nullptr; }

 protected:
  // Makes the window's handle; the object gets its messages from then on.
  virtual bool PerformCreate();
  void Attach(HWND handle);
  void Detach();
  void SubclassWindowFunction();
  bool RouteCommandEnable(HWND receiver, TCommandEnabler& enabler);
  LRESULT RouteCommand(UINT id, WPARAM wParam, LPARAM lParam, bool& handled);

  struct TCurrentEvent {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
  };
  TCurrentEvent CurrentEvent;
  WNDPROC DefaultProc = nullptr;
  bool IsDialogObject = false;  // answers go back through a dialog procedure
  bool DialogHandled = false;
  TColor BkgndColor;
  bool Owned = true;            // the parent deletes its children
  bool DestroyOnDelete = true;  // deleting the object destroys its window (not for aliases of others' windows)
  bool DeleteOnClose = false;   // see SetDeleteOnClose

 private:
  friend LRESULT CALLBACK PlnOwlWndProc(HWND, UINT, WPARAM, LPARAM);
  friend INT_PTR CALLBACK PlnOwlDlgProc(HWND, UINT, WPARAM, LPARAM);
  friend class TDialog;
  friend class TApplication;
  std::vector<TWindow*> Children;

  DECLARE_RESPONSE_TABLE(TWindow);
};

LRESULT CALLBACK PlnOwlWndProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK PlnOwlDlgProc(HWND, UINT, WPARAM, LPARAM);

class PLN_EXPORT TScroller {
 public:
  TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);
  virtual ~TScroller();
  virtual void SetWindow(TWindow* window) { Window = window; }
  virtual void SetUnits(int xUnit, int yUnit);
  virtual void SetRange(long xRange, long yRange);
  virtual void SetPageSize();
  virtual void SetSBarRange();
  virtual void ScrollTo(long x, long y);
  void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
  virtual void HScroll(UINT code, int thumbPos);
  virtual void VScroll(UINT code, int thumbPos);
  virtual bool IsVisibleRect(long x, long y, int xExt, int yExt);

  TWindow* Window;
  long XPos = 0, YPos = 0;
  long XRange, YRange;
  int XUnit, YUnit;
  int XLine = 1, YLine = 1;
  int XPage = 1, YPage = 1;
  bool AutoMode = true;
  bool TrackMode = true;
  bool AutoOrg = true;
  bool HasHSCrollBar = true;
  bool HasVSCrollBar = true;
};
