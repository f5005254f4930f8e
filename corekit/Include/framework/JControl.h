// The bound controls' base. JControl<T> turns an OWL control class T into a control of a data-bound dialog:
// it attaches T to the dialog item whose id is the symbol's id, keeps its own copy of the binding (whose
// address answers WMU_GETCONTEXT) and gives the default answers of the control side of the protocol. The
// template has no response table: each concrete control lists what it answers, usually starting with
// JCONTROL_PROTOCOL_ENTRIES, and chains to its OWL class; a protocol message no table names replies 0.
//
// The TCK classes are the OWL controls made from a dialog item, with nothing added.
#pragma once

#include <type_traits>

#include "DDIALOG.h"
#include "owl/control.h"

class PLN_EXPORT TCKButton : public TButton {
 public:
  TCKButton(TWindow* parent, int resourceId, TModule* module = nullptr) : TButton(parent, resourceId, module) {}
};

class PLN_EXPORT TCKCheckBox : public TCheckBox {
 public:
  TCKCheckBox(TWindow* parent, int resourceId, void* group, TModule* module = nullptr)
      : TCheckBox(parent, resourceId, group, module) {}
};

class PLN_EXPORT TCKRadioButton : public TRadioButton {
 public:
  TCKRadioButton(TWindow* parent, int resourceId, void* group, TModule* module = nullptr)
      : TRadioButton(parent, resourceId, group, module) {}
};

class PLN_EXPORT TCKListBox : public TListBox {
 public:
  TCKListBox(TWindow* parent, int resourceId, TModule* module = nullptr) : TListBox(parent, resourceId, module) {}
};

class PLN_EXPORT TCKSpinner : public TScrollBar {
 public:
  TCKSpinner(TWindow* parent, int resourceId, TModule* module = nullptr) : TScrollBar(parent, resourceId, module) {}
};

template <class T>
class JControl : public T {
  // The controls whose OWL constructor takes a group box, and those that take a text limit.
  static constexpr bool kGroupBox = std::is_base_of_v<TCheckBox, T>;
  static constexpr bool kTextLimit = std::is_base_of_v<TStatic, T> || std::is_base_of_v<TComboBox, T>;
  static TWindow* ParentOf(DDialogContext& c) { return c.GetDialog(); }

 public:
  // The dialog is the parent (none without one), the symbol's id the resource id, the dialog's module the
  // module; extra is the text limit of combo boxes, statics and edits and is ignored by the others.
  JControl(DDialogContext& c, long extra) requires kGroupBox
      : T(ParentOf(c), c.GetId(), nullptr, c.GetModule()), context(c) { (void)extra; Bind(); }
  JControl(DDialogContext& c, long extra) requires(kTextLimit && !kGroupBox)
      : T(ParentOf(c), c.GetId(), static_cast<UINT>(extra), c.GetModule()), context(c) { Bind(); }
  JControl(DDialogContext& c, long extra) requires(!kTextLimit && !kGroupBox)
      : T(ParentOf(c), c.GetId(), c.GetModule()), context(c) { (void)extra; Bind(); }

  // Attaches to the context's own window (a template may hold several items of one id), else as T does.
  bool Create() override {
    HWND w = context.GetControlWindow();
    if (this->HWindow || !w || !::IsWindow(w) || TWindow::GetWindowPtr(w)) return T::Create();
    this->Attach(w);
    this->SubclassWindowFunction();
    this->SetupWindow();
    return true;
  }

  DDialogContext& GetOwnContext() { return context; }
  DDialog* GetDialog() const { return context.GetDialog(); }
  bool Transferred() const { return transferred; }

  // The dialog's current context follows the focus.
  virtual void EvSetFocus(HWND lost) {
    (void)lost;
    if (DDialog* d = context.GetDialog()) d->EnterContext(context);
    this->DefaultProcessing();
  }
  virtual void EvKillFocus(HWND gaining) {
    (void)gaining;
    if (DDialog* d = context.GetDialog()) d->ExitContext(context);
    this->DefaultProcessing();
  }
  virtual LRESULT WMUGetContext(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(&context); }
  virtual LRESULT WMUManipulate(WPARAM, LPARAM) {
    if (DDialog* d = context.GetDialog()) d->ManipulateControl(context);
    return 1;
  }
  virtual LRESULT WMUTransferTo(WPARAM, LPARAM) {
    transferred = true;
    return 1;
  }
  virtual LRESULT WMUTransferFrom(WPARAM, LPARAM) { return 1; }
  // Reached by code that holds the object, not by messages.
  virtual LRESULT WMUGetStyle(WPARAM, LPARAM) { return static_cast<LRESULT>(context.GetStyle()); }
  virtual LRESULT WMUSetStyle(WPARAM, LPARAM style) {
    return static_cast<LRESULT>(context.SetStyle(static_cast<unsigned long>(style)));
  }

  // Key notification, for the tables of edits and combo boxes: WMU_SETKEYNOTIFYWIN stores the window keys go
  // to (0: none).
  LRESULT WMUSetKeyNotifyWin(WPARAM, LPARAM window) {
    keyNotifyWindow = reinterpret_cast<HWND>(window);
    return 1;
  }
  // True when the window told of the key consumed it; false with no window.
  bool NotifyKey(UINT key) {
    if (!keyNotifyWindow || !::IsWindow(keyNotifyWindow)) return false;
    return ::SendMessageA(keyNotifyWindow, WMU_KEYNOTIFY, key, context.GetId()) != 0;
  }
  HWND GetKeyNotifyWindow() const { return keyNotifyWindow; }

  // Stores the shown value at once when the control is hot (a change notification of its window).
  void StoreIfHot() {
    if (context.IsStyle(DCTX_HOT) && this->HWindow) this->SendMessage(WMU_TRANSFERFROM);
  }
  // Stores the shown value on leaving when the control is not hot.
  void StoreIfCold() {
    if (!context.IsStyle(DCTX_HOT) && this->HWindow) this->SendMessage(WMU_TRANSFERFROM);
  }

 protected:
  // The value changed: the dialog re-evaluates availability.
  void ReportChange() {
    if (DDialog* d = context.GetDialog()) d->ControlChange(context);
  }

  DDialogContext context;
  bool transferred = false;
  HWND keyNotifyWindow = nullptr;

 private:
  void Bind() { context.SetControlObject(this); }
};

// The entries every bound control answers with the template's defaults (or its own overrides).
#define JCONTROL_PROTOCOL_ENTRIES                           \
  EV_WM_SETFOCUS, EV_WM_KILLFOCUS,                          \
      EV_MESSAGE(WMU_GETCONTEXT, WMUGetContext),            \
      EV_MESSAGE(WMU_MANIPULATE, WMUManipulate),            \
      EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),            \
      EV_MESSAGE(WMU_TRANSFERFROM, WMUTransferFrom)
