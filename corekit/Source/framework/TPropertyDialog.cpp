// TPropertyDialog: setup and sizing of the tab control, the close protocol of the pages, command routing to
// the current page and the keyboard hook shared by every property dialog of the thread.
#include "TPropertyDialog.h"

#include "DDIALOG.h"
#include "DMessages.h"
#include "owl/combobox.h"

// Runs a dialog whose content is a tab control with pages. SetupWindow lists the tab in a registry
// shared by the property dialogs, installs one keyboard hook with the first entry and fits the tab
// into the client area; the hook goes when a registered dialog is destroyed and the registry is
// empty. OK closes after the pages agree and save, while Cancel first tells them to restore.
// Destroy, EvDestroy and the destructor tear the tab down through DropTabControl, which can be
// repeated. Commands are offered to the current page before the dialog, and DPropertyDialog adds
// the caption help mode.
std::vector<TPropertyTab*> TPropertyDialog::registered;
// Shared by the registered dialogs; null while no hook is installed.
HHOOK TPropertyDialog::hook = nullptr;
// When null, SetupWindow uses the application's instance instead.
HINSTANCE TPropertyDialog::hookInstance = nullptr;
// While true, EvCommand skips the current page, so a command the page has passed on does not come
// back to it.
bool TPropertyDialog::forwardingFromPage = false;

namespace {


// Hidden and disabled controls do not count, since the keyboard focus cannot rest on them.
bool IsTabStop(HWND w) {
  return (::GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(w) && ::IsWindowEnabled(w);
}

// The first (or last) child of the window that is a tab stop.
HWND EndTabStop(HWND window, bool last) {
  HWND found = nullptr;
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    if (IsTabStop(c)) {
      found = c;
      // For the last tab stop the loop runs on and keeps overwriting the result; with no tab stop
      // it stays null.
      if (!last) break;
    }
  return found;
}

void RemoveTab(std::vector<TPropertyTab*>& list, TPropertyTab* tab) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == tab) {
      // Erasing invalidates the iterator, so the search ends here. A tab that is not listed leaves
      // the list unchanged.
      list.erase(it);
      return;
    }
}

}  // namespace

DEFINE_RESPONSE_TABLE1(TPropertyDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_WM_DESTROY,
  EV_WM_SIZE,
  EV_WM_SYSCOMMAND,
  PLN_EV_(Message, WM_SETFOCUS, 0, 0, return self_.DefaultProcessing();),
END_RESPONSE_TABLE;

TPropertyDialog::TPropertyDialog(TWindow* parent, TResId resId, Tab::Style s, TModule* module)
    : TDialog(parent, resId, module), style(s) {
  // Made before any window exists, so pages can be added ahead of creation. The dialog owns it
  // until DropTabControl deletes it.
  tab = new TPropertyTab(this, s);
  Modal = false;
}

TPropertyDialog::~TPropertyDialog() {
  if (HWindow && ::IsWindow(HWindow)) {
    Modal = false;
    Destroy(IDCANCEL);
  }
  // Also covers a dialog whose window was never created. It must come before the test below, as it
  // takes this tab out of the registry.
  DropTabControl();
  if (registeredHere && registered.empty() && hook) {
    ::UnhookWindowsHookEx(hook);
    hook = nullptr;
  }
}

void TPropertyDialog::Add(const char* title, TPropertyPage* page, bool enabled) {
  if (!tab || !page) return;
  page->propertyDialog = this;
  // The count before adding is the new page's index, so the first page gets 0.
  page->SetIndex(tab->GetEntryCount());
  tab->Add(title, page, enabled);
}

// A negative index means the current page. The result is a reference, so the tab must still exist
// and the index must name a page.
TPropertyPage& TPropertyDialog::GetPageRef(int index) {
  return *tab->GetPage(index < 0 ? tab->GetCurrent() : index);
}

void TPropertyDialog::SelectTab(int index) {
  if (tab) tab->SelectTab(index);
}
void TPropertyDialog::SelectNext() {
  if (tab) tab->SelectNext(1);
}
void TPropertyDialog::SelectPrevious() {
  if (tab) tab->SelectNext(-1);
}
void TPropertyDialog::SelectFirstControl() {
  if (tab) tab->SelectFirstControl();
}

void TPropertyDialog::AfterSelected(int index) {
  if (TPropertyPage* p = tab ? tab->GetPage(index) : nullptr) p->AfterSelected();
}

// Pages without a window are passed over. The result is the answer of the last page reached, or 0
// if none was.
LRESULT TPropertyDialog::SendMsgToEachPage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT last = 0;
  ForEachPage([&](TPropertyPage& p) {
    if (p.HWindow) last = p.SendMessage(message, wParam, lParam);
  });
  return last;
}

void TPropertyDialog::SetActiveColor(TColor color) {
  if (tab) tab->SetActiveColor(color);
}
void TPropertyDialog::SetFixedTabWidth(int width) {
  if (tab) tab->SetFixedTabWidth(width);
}
void TPropertyDialog::SetWideMarginWidth(int margin) {
  if (tab) tab->SetWideMarginWidth(margin);
}

void TPropertyDialog::TabColorChange(TApplication*) {
  // There is no 3-D control library to tell.
  for (TPropertyTab* t : registered) t->TabColorChange();
}

// ---- setup and sizing ----

void TPropertyDialog::SetupWindow() {
  TDialog::SetupWindow();
  if (style & Tab::VarFont) TPropertyDialogGiveFont(HWindow);
  if (!tab) return;
  if (tab->GetEntryCount() > 0) {
    // The registry is still empty for the first dialog only; later ones share its hook.
    if (registered.empty() && !hook) {
      HINSTANCE instance = hookInstance;
      if (!instance && GetApplication()) instance = GetApplication()->GetHandle();
      hook = ::SetWindowsHookExA(WH_KEYBOARD, KeyHook, instance, 0);  // this thread: the only one with windows
    }
    registered.push_back(tab);
    registeredHere = true;
    SizeTabWnd(GetClientRect());
    ::SetFocus(tab->HWindow);
    AfterSelected(tab->GetCurrent());
  } else {
    // Without pages the tab is removed, and the dialog then behaves as a plain one.
    DropTabControl();
  }
}

bool TPropertyDialog::EvInitDialog(HWND focus) {
  TDialog::EvInitDialog(focus);
  // False tells Windows to leave the focus where SetupWindow put it, on the tab. Without a tab,
  // true lets Windows choose the first control.
  return tab == nullptr;
}

void TPropertyDialog::SizeTabWnd(TRect area) {
  if (!tab || !tab->HWindow) return;
  // The tab is made larger than the client area so that its frame and its row of tabs fall
  // outside: a client of 400 by 300 gives left -2, right 402, bottom 302 and a top above 0 by one
  // row height.
  if (style & Tab::FullClient) {
    area.left -= 2;
    area.right += 2;
    area.bottom += 2;
    area.top -= tab->GetRowHeight();
  } else {
    area = area.InflatedBy(-8, -8);
  }
  // Must precede the move, since it cuts the area back to leave the buttons uncovered.
  AdjustMargin(area);
  ::SetWindowPos(tab->HWindow, nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  tab->Invalidate(true);
}

// Ends the area 6 pixels before the OK button, at its left or its top according to the style: a
// button top of 260 gives a bottom of 254. The button's rectangle is converted from screen to
// client coordinates first. Without an OK button the area is unchanged.
void TPropertyDialog::AdjustMargin(TRect& area) {
  HWND ok = HWindow ? ::GetDlgItem(HWindow, IDOK) : nullptr;
  if (!ok) return;
  RECT r;
  ::GetWindowRect(ok, &r);
  ::MapWindowPoints(nullptr, HWindow, reinterpret_cast<POINT*>(&r), 2);
  if (style & Tab::ButtonsRight) area.right = r.left - 6;
  else area.bottom = r.top - 6;
}

void TPropertyDialog::EvSize(UINT sizeType, const TSize&) {
  DefaultProcessing();
  // A minimized window has no useful client area, so the tab keeps its size until it is restored.
  if ((style & Tab::FollowSize) && sizeType != SIZE_MINIMIZED && tab) SizeTabWnd(GetClientRect());
}

// ---- running and closing ----

int TPropertyDialog::Execute() {
  // The owner is disabled by the modal run; the other top-level windows up the chain are disabled here.
  disabledChain.clear();
  // Starts above the direct parent. Only windows that are enabled now are recorded, so one that
  // was already disabled is not enabled afterwards.
  for (TWindow* w = Parent ? Parent->Parent : nullptr; w; w = w->Parent)
    if (w->HWindow && !(::GetWindowLongA(w->HWindow, GWL_STYLE) & WS_CHILD) && ::IsWindowEnabled(w->HWindow)) {
      ::EnableWindow(w->HWindow, FALSE);
      disabledChain.push_back(w->HWindow);
    }
  int result = TDialog::Execute();
  // Destroy normally has done this and emptied the list; the loop serves a run that ended without
  // it.
  for (HWND h : disabledChain)
    if (::IsWindow(h)) ::EnableWindow(h, TRUE);
  disabledChain.clear();
  return result;
}

void TPropertyDialog::DropTabControl() {
  if (!tab) return;
  tab->DestroyPages();
  RemoveTab(registered, tab);
  TPropertyTab* t = tab;
  // Cleared before the delete, so code reached during the deletion finds no tab. The pages go
  // first, while the tab is still reachable.
  tab = nullptr;
  delete t;
}

void TPropertyDialog::Destroy(int retVal) {
  // The windows are enabled before this one disappears, because Windows hands activation to an
  // enabled window and could otherwise bring another program to the front.
  if (retVal && Modal) {
    for (HWND h : disabledChain)
      if (::IsWindow(h)) ::EnableWindow(h, TRUE);
    disabledChain.clear();
  }
  DropTabControl();
  TDialog::Destroy(retVal);
}

void TPropertyDialog::EvDestroy() {
  // Covers a window that is destroyed without a call to Destroy; after Destroy the tab is already
  // gone and this does nothing.
  DropTabControl();
  DefaultProcessing();
}

void TPropertyDialog::CmOk() {
  if (style & Tab::NeverClose) return;
  // Saving is tried only after the pages agree to close, and a refusal from either step keeps the
  // dialog open.
  if (!tab || (tab->CheckCanClose() && tab->SavePageData())) CloseAction(1);
}

// The pages are told to restore even when the style then keeps the dialog open.
void TPropertyDialog::CmCancel() {
  if (tab)
    ForEachPage([](TPropertyPage& p) {
      if (p.HWindow) p.SendMessage(WMU_RESTOREALLDATA);
    });
  CloseAction(2);
}

void TPropertyDialog::CloseAction(int how) {
  if (style & Tab::NeverClose) return;
  // The base versions are named explicitly; this class's own handlers would lead back here.
  if (how == 1) TDialog::CmOk();
  else if (how == 2) TDialog::CmCancel();
  else CloseWindow(how);
}

// ---- commands: the current page first ----

LRESULT TPropertyDialog::EvCommand(UINT id, HWND control, UINT notifyCode) {
  TPropertyPage* page = tab && !forwardingFromPage ? tab->GetPage(tab->GetCurrent()) : nullptr;
  if (page && page->HWindow) {
    TEventInfo info(WM_COMMAND, id, 0, TResponseTableEntry::Command);
    // The page receives the parameters of the original message, so its handler sees the same
    // control and notification code.
    if (page->Find(info)) return page->Dispatch(info, CurrentEvent.WParam, CurrentEvent.LParam);
  }
  return TDialog::EvCommand(id, control, notifyCode);
}

void TPropertyDialog::EvCommandEnable(TCommandEnabler& enabler) {
  TPropertyPage* page = tab ? tab->GetPage(tab->GetCurrent()) : nullptr;
  if (page && page->HWindow) {
    TEventInfo info(WM_COMMAND_ENABLE, enabler.GetId(), 0, TResponseTableEntry::CommandEnable);
    if (page->Find(info)) {
      page->Dispatch(info, 0, reinterpret_cast<LPARAM>(&enabler));
      // A page that has a handler but did not mark the command as handled leaves it to the dialog.
      if (enabler.GetHandled()) return;
    }
  }
  TDialog::EvCommandEnable(enabler);
}

void TPropertyDialog::EvSysCommand(UINT command, const TPoint&) {
  // Windows uses the low four bits of the command itself, so they are masked off before comparing:
  // 0xF103 still counts as SC_KEYMENU.
  if ((command & 0xFFF0u) == SC_KEYMENU && tab && tab->GetEntryCount() > 0) {
    TPropertyPage* page = tab->GetPage(tab->GetCurrent());
    if (page && page->CheckHotKey(nullptr)) return;
  }
  DefaultProcessing();
}

// ---- the keyboard hook ----

LRESULT CALLBACK TPropertyDialog::KeyHook(int code, WPARAM key, LPARAM data) {
  // Bit 31 is set when a key is released, so the work below runs on presses and repeats.
  bool down = !(data & 0x80000000L);
  if (code >= 0 && down) {
    // A negative key state means the key is down. Tab with Alt is left to Windows, and Page Up or
    // Page Down counts only with Ctrl.
    bool tabKey = key == VK_TAB && ::GetKeyState(VK_MENU) >= 0;
    bool pageKey = (key == VK_NEXT || key == VK_PRIOR) && ::GetKeyState(VK_CONTROL) < 0;
    if (tabKey || pageKey) {
      HWND focus = ::GetFocus();
      HWND parent = focus ? ::GetParent(focus) : nullptr;
      TWindow* target = parent ? TWindow::GetWindowPtr(parent) : nullptr;
      char cls[32] = {};
      if (parent) ::GetClassNameA(parent, cls, sizeof cls);
      // In an editable combo box the focus is on its inner edit control. The combo box itself is
      // then taken as the focused control and the window above it as the target; the next branch
      // does the same for one with a TComboBox object.
      if (!target && parent && !lstrcmpiA(cls, "combobox")) {
        focus = parent;
        target = TWindow::GetWindowPtr(::GetParent(parent));
      } else if (target && dynamic_cast<TComboBox*>(target)) {
        focus = parent;
        target = TWindow::GetWindowPtr(::GetParent(parent));
      }
      auto* page = dynamic_cast<TPropertyPage*>(target);
      auto* dialog = dynamic_cast<TPropertyDialog*>(target);
      if (tabKey && (page || dialog)) {
        bool back = ::GetKeyState(VK_SHIFT) < 0;
        // Going forward the edge is the last tab stop, going back it is the first.
        HWND edge = EndTabStop(target->HWindow, !back);
        // The window on the other side: the dialog when the focus is in a page, the current page
        // when it is in the dialog. Tab thus runs through both as one ring.
        HWND other = nullptr;
        if (page && page->GetPropertyDialog()) other = page->GetPropertyDialog()->HWindow;
        if (dialog && dialog->tab) {
          TPropertyPage* current = dialog->tab->GetPage(dialog->tab->GetCurrent());
          if (current) other = current->HWindow;
        }
        // Away from the edge the key passes through and the usual dialog navigation moves the
        // focus.
        if (edge && edge == focus && other) {
          // Entered from the opposite end: forward at its first tab stop, back at its last.
          if (HWND item = EndTabStop(other, back)) {
            ::PostMessageA(other, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), 1);
            if (::SendMessageA(item, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::PostMessageA(item, EM_SETSEL, 0, 32767);
            ::CallNextHookEx(hook, code, key, data);
            // A nonzero result swallows the key, so the dialog navigation does not move the focus
            // a second time. The other hooks have already been called.
            return 1;
          }
        }
      } else if (pageKey) {
        // The page change works from a control in the dialog or in a page, and the key is still
        // passed on.
        TPropertyDialog* owner = dialog ? dialog : (page ? page->GetPropertyDialog() : nullptr);
        if (owner) {
          if (key == VK_NEXT) owner->SelectNext();
          else owner->SelectPrevious();
        }
      }
    }
  }
  return ::CallNextHookEx(hook, code, key, data);
}

// ---- DPropertyDialog ----

DEFINE_RESPONSE_TABLE1(DPropertyDialog, TPropertyDialog)
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_MESSAGE(WM_NCLBUTTONDOWN, EvNCLButtonDown),
  EV_MESSAGE(WM_NCPAINT, EvNCPaint),
  EV_MESSAGE(WM_NCACTIVATE, EvNCActivate),
  EV_WM_DESTROY,
END_RESPONSE_TABLE;

// Built with the default module: the module argument is not passed on.
DPropertyDialog::DPropertyDialog(TWindow* parent, TResId resId, Tab::Style style, TModule* module)
    : TPropertyDialog(parent, resId, style, module) {}

DPropertyDialog::~DPropertyDialog() { captionHelp.End(); }

void DPropertyDialog::UseHelpBtn(bool use) { captionHelp.Use(HWindow, use); }

LRESULT DPropertyDialog::EvNCLButtonDown(WPARAM, LPARAM screenPoint) {
  // The position is in screen coordinates and can be negative on a monitor left of or above the
  // main one, which these macros preserve.
  POINT p{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (captionHelp.NCLButtonDown(HWindow, p)) return 0;
  return DefaultProcessing();
}

void DPropertyDialog::EvMouseMove(UINT, const TPoint& point) {
  captionHelp.MouseMove(HWindow, point);
  DefaultProcessing();
}

void DPropertyDialog::EvLButtonDown(UINT, const TPoint& point) {
  if (!captionHelp.IsHelpMode()) {
    DefaultProcessing();
    return;
  }
  // In help mode one click ends the mode and is not passed on as a normal click, even when the
  // page offers no help.
  captionHelp.End();
  TPropertyPage* page = tab ? tab->GetPage(tab->GetCurrent()) : nullptr;
  auto* dialog = dynamic_cast<DDialog*>(page);
  if (!dialog || !dialog->HWindow) return;
  // The page expects the point in its own client coordinates, so it is mapped from this window's.
  POINT p{point.x, point.y};
  ::MapWindowPoints(HWindow, dialog->HWindow, &p, 1);
  dialog->ContextHelpAt(p.x, p.y);
}

LRESULT DPropertyDialog::EvNCPaint(WPARAM, LPARAM) {
  // The default painting comes first, as it would otherwise cover the help button.
  LRESULT r = DefaultProcessing();
  captionHelp.Paint(HWindow);
  return r;
}

LRESULT DPropertyDialog::EvNCActivate(WPARAM, LPARAM) {
  DefaultProcessing();
  captionHelp.Paint(HWindow);
  // TRUE lets Windows go on with the change of activation. The button is drawn again because the
  // default handling redraws the caption.
  return TRUE;
}

void DPropertyDialog::EvDestroy() {
  // Help mode ends while the window still exists, before the base class removes the tab.
  captionHelp.End();
  TPropertyDialog::EvDestroy();
}
