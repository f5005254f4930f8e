// TMDIClient, TMDIChild and TDecoratedMDIFrame over the window model's MDI.
#include <vector>

#include "owl/mdi.h"

extern TWindow* g_creating;

TMDIClient::TMDIClient(TModule* module) : TWindow(static_cast<TWindow*>(nullptr), nullptr, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;
  Attr.ExStyle = WS_EX_CLIENTEDGE;
  // Attr.Param points into this object, so the object has to stay in place until the window has
  // been created.
  Attr.Param = &ClientAttr;
}

bool TMDIClient::PerformCreate() {
  // The scroll bar styles the constructor set are dropped before the window is made, and
  // Attr.Param is set again in case it was changed since.
  Attr.Style &= ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL);
  Attr.Param = &ClientAttr;
  return TWindow::PerformCreate();
}

DEFINE_RESPONSE_TABLE1(TMDIClient, TWindow)
  EV_COMMAND(CM_CASCADECHILDREN, CmCascadeChildren),
  EV_COMMAND(CM_TILECHILDREN, CmTileChildren),
  EV_COMMAND(CM_TILECHILDRENHORIZ, CmTileChildrenHoriz),
  EV_COMMAND(CM_ARRANGEICONS, CmArrangeIcons),
  EV_COMMAND(CM_CLOSECHILDREN, CmCloseChildren),
  EV_COMMAND_ENABLE(CM_CASCADECHILDREN, CmChildActionEnable),
  EV_COMMAND_ENABLE(CM_TILECHILDREN, CmChildActionEnable),
  EV_COMMAND_ENABLE(CM_TILECHILDRENHORIZ, CmChildActionEnable),
  EV_COMMAND_ENABLE(CM_ARRANGEICONS, CmChildActionEnable),
  EV_COMMAND_ENABLE(CM_CLOSECHILDREN, CmChildActionEnable),
END_RESPONSE_TABLE;

// One enabler serves all five child commands: they are available while an MDI child is active.
void TMDIClient::CmChildActionEnable(TCommandEnabler& enabler) { enabler.Enable(GetActiveMDIChild() != nullptr); }

// Works in two passes, so one child that refuses to close leaves every child open. The handles are
// collected first because destroying windows changes the sibling chain that GetWindow walks. A
// handle without a TWindow is not asked, but is still destroyed. With no children the result is
// true.
bool TMDIClient::CloseChildren() {
  std::vector<HWND> kids;
  for (HWND h = ::GetWindow(HWindow, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) kids.push_back(h);
  for (HWND h : kids) {
    TWindow* w = GetWindowPtr(h);
    if (w && !w->CanClose()) return false;
  }
  // A handle may have died since it was collected, for instance while an earlier child was being
  // destroyed.
  for (HWND h : kids)
    if (::IsWindow(h)) SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(h));
  return true;
}

TMDIChild* TMDIClient::GetActiveMDIChild() {
  HWND h = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
  // Null also when the active window is not a TMDIChild object.
  return h ? dynamic_cast<TMDIChild*>(GetWindowPtr(h)) : nullptr;
}

TWindow* TMDIClient::CommandTarget() { return HWindow ? GetActiveMDIChild() : nullptr; }

TMDIChild::TMDIChild(TMDIClient& parent, LPCSTR title, TWindow* clientWnd, bool shrinkToClient, TModule* module)
    : TFrameWindow(&parent, title, clientWnd, shrinkToClient, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
  // CW_USEDEFAULT leaves the child's place and size to the MDI client.
  Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
}

// An MDI child has to be made by the client window through WM_MDICREATE, so the parent's window
// must exist first; without it creation fails here.
bool TMDIChild::PerformCreate() {
  if (!Parent || !Parent->HWindow) return false;
  MDICREATESTRUCTA cs{GetClassName(), Title.c_str(), Module ? Module->GetHandle() : nullptr, Attr.X, Attr.Y,
                      Attr.W, Attr.H, Attr.Style, reinterpret_cast<LPARAM>(Attr.Param)};
  // g_creating names this object while the message runs, and the earlier value is put back
  // afterwards because one creation can happen inside another.
  TWindow* saved = g_creating;
  g_creating = this;
  HWND h = reinterpret_cast<HWND>(Parent->SendMessage(WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
  g_creating = saved;
  if (!h) return false;
  // The child's default is the MDI child's.
  DefaultProc = DefMDIChildProcA;
  // HWindow is not assigned in this method, so the comparison succeeds only if creation tied this
  // object to the returned handle.
  return HWindow == h;
}

TDecoratedMDIFrame::TDecoratedMDIFrame(LPCSTR title, TResId menuResId, TMDIClient& client, bool track,
                                       TModule* module)
    : TDecoratedFrame(nullptr, title, &client, track, module), MenuId(menuResId) {}

void TDecoratedMDIFrame::SetupWindow() {
  TDecoratedFrame::SetupWindow();
  // A numeric id of 0 means no menu; a name always counts as one.
  if (MenuId.IsString() || MenuId.GetInt()) AssignMenu(MenuId);
}

HMENU TDecoratedMDIFrame::FindChildMenu(HMENU menu) {
  // The last popup that holds one of the Window commands.
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    HMENU popup = GetSubMenu(menu, i);
    if (!popup) continue;
    for (int j = 0; j < GetMenuItemCount(popup); ++j) {
      // For an item that opens a submenu GetMenuItemID returns -1, so nested popups are not
      // searched. The range test relies on the child commands having consecutive ids.
      UINT id = GetMenuItemID(popup, j);
      if (id >= CM_CASCADECHILDREN && id <= CM_CLOSECHILDREN) return popup;
    }
  }
  return nullptr;
}

// With both windows present the menu goes through the client, which also learns which popup is to
// list the open children. Before that, or for a null menu, the base class handles it.
bool TDecoratedMDIFrame::SetMenu(HMENU menu) {
  TMDIClient* client = GetMDIClient();
  if (!HWindow || !menu || !client || !client->HWindow) return TDecoratedFrame::SetMenu(menu);
  MenuHandle = menu;
  client->SendMessage(WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), reinterpret_cast<LPARAM>(FindChildMenu(menu)));
  ::DrawMenuBar(HWindow);
  return true;
}

LRESULT TDecoratedMDIFrame::DefaultProcessing() {
  // The Window menu's child commands; everything else as a decorated frame does.
  if (CurrentEvent.Msg == WM_COMMAND && HWindow && GetMDIClient() && GetMDIClient()->HWindow)
    return DefFrameProcA(HWindow, GetMDIClient()->HWindow, WM_COMMAND, CurrentEvent.WParam, CurrentEvent.LParam);
  return TDecoratedFrame::DefaultProcessing();
}

bool TDecoratedMDIFrame::PreProcessMsg(MSG& msg) {
  // The MDI keys, such as Ctrl+F4 and Ctrl+F6, are tried before the base class sees the message;
  // true means the message is used up.
  if (GetMDIClient() && GetMDIClient()->HWindow && TranslateMDISysAccel(GetMDIClient()->HWindow, &msg)) return true;
  return TDecoratedFrame::PreProcessMsg(msg);
}
