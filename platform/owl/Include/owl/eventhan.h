// Event handlers and response tables: a class lists the messages, commands and notifications it handles in
// its own table; Find looks in that table first, then in the tables of its bases, in the order they are
// named; Dispatch calls the handler found.
//
//   class TMyDialog : public TDialog {
//     void CmApply();
//     void CeApply(TCommandEnabler& ce);
//     DECLARE_RESPONSE_TABLE(TMyDialog);
//   };
//   DEFINE_RESPONSE_TABLE1(TMyDialog, TDialog)
//     EV_COMMAND(CM_APPLY, CmApply),
//     EV_COMMAND_ENABLE(CM_APPLY, CeApply),
//   END_RESPONSE_TABLE;
#pragma once

#include <string>

#include "owl/geometry.h"
#include "owl/win/winuser.h"

// Carries window messages, commands and notifications to member functions through static tables. A
// caller describes the event in a TEventInfo and passes it to Find, which leaves the object and
// the matching row there for Dispatch, so Find has to succeed first. The EV_ macros write the
// rows, and the function in a row unpacks wParam and lParam into the handler's own arguments.
// Command enabling takes the same path, with the address of a TCommandEnabler in lParam and the
// answer left in that object.
class TEventHandler;
class TCommandEnabler;

// The private message that carries command enabling through the tables.
#define WM_COMMAND_ENABLE 0x7FFFu

// One row of a table. PLN_EV_ and END_RESPONSE_TABLE fill it by position, so the order of the
// fields must match theirs: EV_COMMAND(100, CmApply) becomes Command, WM_COMMAND, 100, 0 and the
// function that calls CmApply.
struct TResponseTableEntry {
  // Command, ChildNotify, ChildNotifyAll and NotifyAtChild rows all hold WM_COMMAND in Msg, so
  // only the kind tells them apart.
  enum TKind : uint8_t { End, Message, Command, CommandEnable, ChildNotify, ChildNotifyAll, NotifyAtChild, Notify };
  TKind Kind;
  UINT Msg;
  // 0 in rows for window messages and in EV_NOTIFY_AT_CHILD rows, which are not tied to an id.
  UINT Id;
  // 0 does not by itself mean "no code": BN_CLICKED is 0 too, so read it together with Kind.
  UINT NotifyCode;
  // A plain function pointer, so the lambda that PLN_EV_ puts here cannot capture anything; all it
  // needs comes through the arguments. Null in the End row.
  LRESULT (*Dispatcher)(TEventHandler& object, WPARAM wParam, LPARAM lParam);
};

// What is looked for: a message, or a command / notification by id and code.
class PLN_EXPORT TEventInfo {
 public:
  // The defaults suit a window message, where the number alone identifies the event; a command or
  // notification must pass its kind as well as its id and code.
  TEventInfo(UINT msg, UINT id = 0, UINT notifyCode = 0, TResponseTableEntry::TKind kind = TResponseTableEntry::Message)
      : Msg(msg), Id(id), NotifyCode(notifyCode), Kind(kind) {}
  const UINT Msg;
  const UINT Id;
  const UINT NotifyCode;
  const TResponseTableEntry::TKind Kind;
  // Find writes this before it searches, so a non-null Object does not mean that a handler was
  // found; go by Find's result.
  TEventHandler* Object = nullptr;
  const TResponseTableEntry* Entry = nullptr;
};

// Compares a row with the wanted event. Find hands the same operator, or null, on to the tables of
// the bases.
typedef bool (*TEqualOperator)(const TResponseTableEntry&, const TEventInfo&);

class PLN_EXPORT TEventHandler {
 public:
  // Virtual, so that an object can be deleted through a pointer to this base.
  virtual ~TEventHandler();
  // Looks for a handler of the event: this class's table, then its bases'. Fills info.Object and info.Entry.
  virtual bool Find(TEventInfo& info, TEqualOperator equal = nullptr);
  // Call it with the same info for which Find returned true, because the object and the row come
  // from there.
  virtual LRESULT Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam = 0);

 protected:
  // Searches a single table; going on to the bases is the work of the Find that the macros define.
  // No length is passed, so the End row has to mark where the table stops.
  bool SearchEntries(const TResponseTableEntry* entries, TEventInfo& info, TEqualOperator equal);
};

// Command enabling: a menu item or a gadget asks whether its command is available; a handler answers.
class PLN_EXPORT TCommandEnabler {
 public:
  enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };
  // A new enabler starts as not handled but enabled, so Enabled() alone cannot show whether a
  // handler answered; GetHandled is there for that.
  TCommandEnabler(UINT id, HWND receiver = nullptr) : Id(id), HWndReceiver(receiver) {}
  virtual ~TCommandEnabler();
  UINT GetId() const { return Id; }
  HWND GetReceiver() const { return HWndReceiver; }
  virtual void Enable(bool enable = true);
  virtual void SetText(LPCSTR text) = 0;
  virtual void SetCheck(int state) = 0;
  bool GetHandled() const { return Handled; }
  // A null handle matches an enabler that was made without a receiver.
  bool IsReceiver(HWND h) const { return h == HWndReceiver; }
  bool Enabled() const { return IsEnabled; }

 protected:
  void SetHandled() { Handled = true; }
  const UINT Id;
  HWND HWndReceiver;
  bool Handled = false;
  bool IsEnabled = true;
};

// Put it last in the class: it leaves the access at public, so members declared after it would be
// public too. TMyClass gives the row functions one name for whichever class owns the table.
#define DECLARE_RESPONSE_TABLE(cls)                                                  \
 private:                                                                            \
  static const ::TResponseTableEntry __entries[];                                    \
  typedef cls TMyClass;                                                              \
                                                                                     \
 public:                                                                             \
  bool Find(::TEventInfo& info, ::TEqualOperator equal = nullptr) override

// The bases are called with a qualified name, which bypasses virtual dispatch; a plain virtual
// call would come back to this same Find and never end. The own table goes first, so a class's row
// wins over a base's row for the same event.
#define DEFINE_RESPONSE_TABLE_FIND_(cls, bases)                                      \
  bool cls::Find(::TEventInfo& info, ::TEqualOperator equal) {                       \
    info.Object = this;                                                              \
    if (SearchEntries(__entries, info, equal)) return true;                          \
    bases;                                                                           \
    return false;                                                                    \
  }

// For a class without bases to search: (void)0 fills the place of the base call. The array
// initializer stays open for the rows until END_RESPONSE_TABLE closes it.
#define DEFINE_RESPONSE_TABLE(cls)                                                   \
  DEFINE_RESPONSE_TABLE_FIND_(cls, (void)0)                                          \
  const ::TResponseTableEntry cls::__entries[] = {
#define DEFINE_RESPONSE_TABLE1(cls, b1)                                              \
  DEFINE_RESPONSE_TABLE_FIND_(cls, if (b1::Find(info, equal)) return true)           \
  const ::TResponseTableEntry cls::__entries[] = {
// The || stops at the first hit: if both bases handle command 100, the row of b1 is used and b2 is
// not searched.
#define DEFINE_RESPONSE_TABLE2(cls, b1, b2)                                          \
  DEFINE_RESPONSE_TABLE_FIND_(cls, if (b1::Find(info, equal) || b2::Find(info, equal)) return true) \
  const ::TResponseTableEntry cls::__entries[] = {
#define DEFINE_RESPONSE_TABLE3(cls, b1, b2, b3)                                      \
  DEFINE_RESPONSE_TABLE_FIND_(cls, if (b1::Find(info, equal) || b2::Find(info, equal) || b3::Find(info, equal)) return true) \
  const ::TResponseTableEntry cls::__entries[] = {
// Adds the End row and the closing brace; the semicolon comes from the place of use. The row
// before it must end with a comma.
#define END_RESPONSE_TABLE                                                           \
  { ::TResponseTableEntry::End, 0, 0, 0, nullptr }                                   \
  }

// Builds one row. The initializer of a static member is in the scope of its class, so the lambda
// finds TMyClass and may call private handlers. The static_cast is unchecked and relies on Find
// having set Object to the object whose table holds the row; it also needs TEventHandler to be a
// non-virtual base. A comma in body must stand inside parentheses, or the preprocessor splits the
// argument.
#define PLN_EV_(kind, msg, id, code, body)                                                             \
  {                                                                                                    \
    ::TResponseTableEntry::kind, (msg), static_cast<UINT>(id), static_cast<UINT>(code),                \
        [](::TEventHandler & o_, WPARAM wParam_, LPARAM lParam_) -> LRESULT {                          \
          (void)wParam_;                                                                               \
          (void)lParam_;                                                                               \
          TMyClass& self_ = static_cast<TMyClass&>(o_);                                                \
          (void)self_;                                                                                 \
          body                                                                                         \
        }                                                                                              \
  }

// Commands and notifications.
#define EV_COMMAND(id, method) PLN_EV_(Command, WM_COMMAND, id, 0, self_.method(); return 0;)
// Passes the id from the low word of wParam, so one method can serve several commands: rows for
// 101 and 102 may both name CmPick, which then receives 101 or 102.
#define EV_COMMAND_AND_ID(id, method) PLN_EV_(Command, WM_COMMAND, id, 0, self_.method(LOWORD(wParam_)); return 0;)
// lParam is cast back without a check, so the sender must convert its enabler to TCommandEnabler*
// before turning it into an LPARAM.
#define EV_COMMAND_ENABLE(id, method) \
  PLN_EV_(CommandEnable, WM_COMMAND_ENABLE, id, 0, self_.method(*reinterpret_cast<::TCommandEnabler*>(lParam_)); return 0;)
// The method gets both parameters raw, and its result becomes the result of the message.
#define EV_MESSAGE(msg, method) PLN_EV_(Message, msg, 0, 0, return self_.method(wParam_, lParam_);)
#define EV_CHILD_NOTIFY(id, code, method) PLN_EV_(ChildNotify, WM_COMMAND, id, code, self_.method(); return 0;)
#define EV_CHILD_NOTIFY_AND_CODE(id, code, method) \
  PLN_EV_(ChildNotify, WM_COMMAND, id, code, self_.method(HIWORD(wParam_)); return 0;)
// The 0 only fills the code's place; the method learns the code from its argument. With wParam
// 0x03000065 the id is 101 and the method receives 0x0300, which is EN_CHANGE.
#define EV_CHILD_NOTIFY_ALL_CODES(id, method) \
  PLN_EV_(ChildNotifyAll, WM_COMMAND, id, 0, self_.method(HIWORD(wParam_)); return 0;)
// Has no id to match, only the code: meant for a control's own class, which handles its
// notification whatever id it was given.
#define EV_NOTIFY_AT_CHILD(code, method) PLN_EV_(NotifyAtChild, WM_COMMAND, 0, code, self_.method(); return 0;)
// The method sees neither the NMHDR nor a way to answer, and the result is 0; use
// EV_NOTIFY_HANDLER where either matters.
#define EV_NOTIFY(id, code, method) \
  PLN_EV_(Notify, WM_NOTIFY, id, code, self_.method(); return 0;)
#define EV_NOTIFY_HANDLER(id, code, method) \
  PLN_EV_(Notify, WM_NOTIFY, id, code, return self_.method(*reinterpret_cast<NMHDR*>(lParam_));)

#define EV_BN_CLICKED(id, method) EV_CHILD_NOTIFY(id, BN_CLICKED, method)
// Buttons send this and the two focus codes below only when they have the BS_NOTIFY style.
#define EV_BN_DOUBLECLICKED(id, method) EV_CHILD_NOTIFY(id, BN_DOUBLECLICKED, method)
#define EV_BN_SETFOCUS(id, method) EV_CHILD_NOTIFY(id, BN_SETFOCUS, method)
#define EV_BN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, BN_KILLFOCUS, method)
// List boxes send their codes only with the LBS_NOTIFY style.
#define EV_LBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, LBN_SELCHANGE, method)
#define EV_LBN_DBLCLK(id, method) EV_CHILD_NOTIFY(id, LBN_DBLCLK, method)
#define EV_LBN_SELCANCEL(id, method) EV_CHILD_NOTIFY(id, LBN_SELCANCEL, method)
#define EV_LBN_SETFOCUS(id, method) EV_CHILD_NOTIFY(id, LBN_SETFOCUS, method)
#define EV_LBN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, LBN_KILLFOCUS, method)
#define EV_CBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, CBN_SELCHANGE, method)
#define EV_CBN_DBLCLK(id, method) EV_CHILD_NOTIFY(id, CBN_DBLCLK, method)
#define EV_CBN_SETFOCUS(id, method) EV_CHILD_NOTIFY(id, CBN_SETFOCUS, method)
#define EV_CBN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, CBN_KILLFOCUS, method)
// Comes after the edit part has shown the new text, while CBN_EDITUPDATE comes before it is drawn.
#define EV_CBN_EDITCHANGE(id, method) EV_CHILD_NOTIFY(id, CBN_EDITCHANGE, method)
#define EV_CBN_EDITUPDATE(id, method) EV_CHILD_NOTIFY(id, CBN_EDITUPDATE, method)
#define EV_CBN_DROPDOWN(id, method) EV_CHILD_NOTIFY(id, CBN_DROPDOWN, method)
#define EV_CBN_CLOSEUP(id, method) EV_CHILD_NOTIFY(id, CBN_CLOSEUP, method)
#define EV_CBN_SELENDOK(id, method) EV_CHILD_NOTIFY(id, CBN_SELENDOK, method)
#define EV_CBN_SELENDCANCEL(id, method) EV_CHILD_NOTIFY(id, CBN_SELENDCANCEL, method)
#define EV_EN_CHANGE(id, method) EV_CHILD_NOTIFY(id, EN_CHANGE, method)
#define EV_EN_UPDATE(id, method) EV_CHILD_NOTIFY(id, EN_UPDATE, method)
#define EV_EN_SETFOCUS(id, method) EV_CHILD_NOTIFY(id, EN_SETFOCUS, method)
#define EV_EN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, EN_KILLFOCUS, method)
#define EV_EN_MAXTEXT(id, method) EV_CHILD_NOTIFY(id, EN_MAXTEXT, method)
#define EV_EN_HSCROLL(id, method) EV_CHILD_NOTIFY(id, EN_HSCROLL, method)
#define EV_EN_VSCROLL(id, method) EV_CHILD_NOTIFY(id, EN_VSCROLL, method)

// Window messages, cracked to OWL's handler signatures.
#define EV_WM_CREATE PLN_EV_(Message, WM_CREATE, 0, 0, return self_.EvCreate(*reinterpret_cast<CREATESTRUCTA*>(lParam_)) ? 0 : -1;)
#define EV_WM_CLOSE PLN_EV_(Message, WM_CLOSE, 0, 0, self_.EvClose(); return 0;)
#define EV_WM_DESTROY PLN_EV_(Message, WM_DESTROY, 0, 0, self_.EvDestroy(); return 0;)
#define EV_WM_PAINT PLN_EV_(Message, WM_PAINT, 0, 0, self_.EvPaint(); return 0;)
#define EV_WM_SIZE PLN_EV_(Message, WM_SIZE, 0, 0, self_.EvSize(static_cast<UINT>(wParam_), ::TSize(LOWORD(lParam_), HIWORD(lParam_))); return 0;)
// The coordinates are taken as signed, since a window can lie left of or above the origin: lParam
// 0xFFF60014 gives x 20 and y -10. EV_WM_SIZE can use plain words because sizes are not negative.
#define EV_WM_MOVE PLN_EV_(Message, WM_MOVE, 0, 0, self_.EvMove(::TPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return 0;)
#define EV_WM_TIMER PLN_EV_(Message, WM_TIMER, 0, 0, self_.EvTimer(static_cast<UINT>(wParam_)); return 0;)
#define EV_WM_SETFOCUS PLN_EV_(Message, WM_SETFOCUS, 0, 0, self_.EvSetFocus(reinterpret_cast<HWND>(wParam_)); return 0;)
#define EV_WM_KILLFOCUS PLN_EV_(Message, WM_KILLFOCUS, 0, 0, self_.EvKillFocus(reinterpret_cast<HWND>(wParam_)); return 0;)
#define EV_WM_ENABLE PLN_EV_(Message, WM_ENABLE, 0, 0, self_.EvEnable(wParam_ != 0); return 0;)
#define EV_WM_SHOWWINDOW PLN_EV_(Message, WM_SHOWWINDOW, 0, 0, self_.EvShowWindow(wParam_ != 0, static_cast<UINT>(lParam_)); return 0;)
#define EV_WM_ACTIVATE PLN_EV_(Message, WM_ACTIVATE, 0, 0, self_.EvActivate(LOWORD(wParam_), HIWORD(wParam_) != 0, reinterpret_cast<HWND>(lParam_)); return 0;)
#define EV_WM_ACTIVATEAPP PLN_EV_(Message, WM_ACTIVATEAPP, 0, 0, self_.EvActivateApp(wParam_ != 0, static_cast<DWORD>(lParam_)); return 0;)
// wParam is passed whole, and Windows uses its four low bits itself, so the handler should mask
// with 0xFFF0 before comparing with an SC_ value.
#define EV_WM_SYSCOMMAND PLN_EV_(Message, WM_SYSCOMMAND, 0, 0, self_.EvSysCommand(static_cast<UINT>(wParam_), ::TPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return 0;)
#define EV_WM_KEYDOWN PLN_EV_(Message, WM_KEYDOWN, 0, 0, self_.EvKeyDown(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)); return 0;)
#define EV_WM_KEYUP PLN_EV_(Message, WM_KEYUP, 0, 0, self_.EvKeyUp(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)); return 0;)
#define EV_WM_CHAR PLN_EV_(Message, WM_CHAR, 0, 0, self_.EvChar(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)); return 0;)
#define EV_WM_SYSKEYDOWN PLN_EV_(Message, WM_SYSKEYDOWN, 0, 0, self_.EvSysKeyDown(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)); return 0;)
// Signed coordinates matter here too: with the mouse captured, the point can lie left of or above
// the client area.
#define PLN_EV_MOUSE_(msg, method) PLN_EV_(Message, msg, 0, 0, self_.method(static_cast<UINT>(wParam_), ::TPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return 0;)
#define EV_WM_MOUSEMOVE PLN_EV_MOUSE_(WM_MOUSEMOVE, EvMouseMove)
#define EV_WM_LBUTTONDOWN PLN_EV_MOUSE_(WM_LBUTTONDOWN, EvLButtonDown)
#define EV_WM_LBUTTONUP PLN_EV_MOUSE_(WM_LBUTTONUP, EvLButtonUp)
#define EV_WM_LBUTTONDBLCLK PLN_EV_MOUSE_(WM_LBUTTONDBLCLK, EvLButtonDblClk)
#define EV_WM_RBUTTONDOWN PLN_EV_MOUSE_(WM_RBUTTONDOWN, EvRButtonDown)
#define EV_WM_RBUTTONUP PLN_EV_MOUSE_(WM_RBUTTONUP, EvRButtonUp)
// The position is a signed 16-bit value, so a position of 40000 would arrive as -25536; for larger
// ranges the handler has to ask GetScrollInfo. The handle is null for the window's own scroll bar.
#define EV_WM_VSCROLL PLN_EV_(Message, WM_VSCROLL, 0, 0, self_.EvVScroll(LOWORD(wParam_), static_cast<SHORT>(HIWORD(wParam_)), reinterpret_cast<HWND>(lParam_)); return 0;)
#define EV_WM_HSCROLL PLN_EV_(Message, WM_HSCROLL, 0, 0, self_.EvHScroll(LOWORD(wParam_), static_cast<SHORT>(HIWORD(wParam_)), reinterpret_cast<HWND>(lParam_)); return 0;)
#define EV_WM_GETMINMAXINFO PLN_EV_(Message, WM_GETMINMAXINFO, 0, 0, self_.EvGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam_)); return 0;)
#define EV_WM_INITMENUPOPUP PLN_EV_(Message, WM_INITMENUPOPUP, 0, 0, self_.EvInitMenuPopup(reinterpret_cast<HMENU>(wParam_), LOWORD(lParam_), HIWORD(lParam_) != 0); return 0;)
// For an item that opens a submenu the first argument is its position, not a command id. When the
// menu closes, the flags are 0xFFFF and the menu is null.
#define EV_WM_MENUSELECT PLN_EV_(Message, WM_MENUSELECT, 0, 0, self_.EvMenuSelect(LOWORD(wParam_), HIWORD(wParam_), reinterpret_cast<HMENU>(lParam_)); return 0;)
#define EV_WM_DRAWITEM PLN_EV_(Message, WM_DRAWITEM, 0, 0, self_.EvDrawItem(static_cast<UINT>(wParam_), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam_)); return TRUE;)
#define EV_WM_MEASUREITEM PLN_EV_(Message, WM_MEASUREITEM, 0, 0, self_.EvMeasureItem(static_cast<UINT>(wParam_), *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam_)); return TRUE;)
// Passed as a pointer, not a reference, because lParam may be null.
#define EV_WM_GETDLGCODE PLN_EV_(Message, WM_GETDLGCODE, 0, 0, return self_.EvGetDlgCode(reinterpret_cast<const MSG*>(lParam_));)
#define EV_WM_SETCURSOR PLN_EV_(Message, WM_SETCURSOR, 0, 0, return self_.EvSetCursor(reinterpret_cast<HWND>(wParam_), LOWORD(lParam_), HIWORD(lParam_)) ? TRUE : FALSE;)
#define EV_WM_ERASEBKGND PLN_EV_(Message, WM_ERASEBKGND, 0, 0, return self_.EvEraseBkgnd(reinterpret_cast<HDC>(wParam_)) ? TRUE : FALSE;)
#define EV_WM_VKEYTOITEM PLN_EV_(Message, WM_VKEYTOITEM, 0, 0, return self_.EvVKeyToItem(LOWORD(wParam_), reinterpret_cast<HWND>(lParam_), HIWORD(wParam_));)
// lParam goes on unsplit because its meaning depends on the event in the first argument.
#define EV_WM_PARENTNOTIFY PLN_EV_(Message, WM_PARENTNOTIFY, 0, 0, self_.EvParentNotify(LOWORD(wParam_), HIWORD(wParam_), lParam_); return 0;)
#define EV_WM_WINDOWPOSCHANGED PLN_EV_(Message, WM_WINDOWPOSCHANGED, 0, 0, self_.EvWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam_)); return 0;)
#define EV_WM_NCACTIVATE PLN_EV_(Message, WM_NCACTIVATE, 0, 0, return self_.EvNCActivate(wParam_ != 0) ? TRUE : FALSE;)
// The coordinates are two numbers rather than a TPoint; both are -1 when the menu was asked for
// from the keyboard.
#define EV_WM_CONTEXTMENU PLN_EV_(Message, WM_CONTEXTMENU, 0, 0, self_.EvContextMenu(reinterpret_cast<HWND>(wParam_), GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)); return 0;)
// The rotation is signed, 120 for one notch forward and -120 for one back. The point is in screen
// coordinates, unlike that of the other mouse messages.
#define EV_WM_MOUSEWHEEL PLN_EV_(Message, WM_MOUSEWHEEL, 0, 0, self_.EvMouseWheel(LOWORD(wParam_), static_cast<SHORT>(HIWORD(wParam_)), ::TPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return 0;)
#define EV_WM_SETFONT PLN_EV_(Message, WM_SETFONT, 0, 0, self_.EvSetFont(reinterpret_cast<HFONT>(wParam_), LOWORD(lParam_) != 0); return 0;)
