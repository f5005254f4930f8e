// TMDIClient, TMDIChild and TDecoratedMDIFrame over the window model's MDI.
#include "owl/mdi.h"

extern TWindow* g_creating;

TMDIClient::TMDIClient(TModule* module) : TWindow(static_cast<TWindow*>(nullptr), nullptr, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;
  Attr.ExStyle = WS_EX_CLIENTEDGE;
  Attr.Param = &ClientAttr;
}

bool TMDIClient::PerformCreate() {
  Attr.Style &= ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL);
  Attr.Param = &ClientAttr;
  return TWindow::PerformCreate();
}

TMDIChild* TMDIClient::GetActiveMDIChild() {
  HWND h = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
  return h ? dynamic_cast<TMDIChild*>(GetWindowPtr(h)) : nullptr;
}

TMDIChild::TMDIChild(TMDIClient& parent, LPCSTR title, TWindow* clientWnd, bool shrinkToClient, TModule* module)
    : TFrameWindow(&parent, title, clientWnd, shrinkToClient, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
  Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
}

bool TMDIChild::PerformCreate() {
  if (!Parent || !Parent->HWindow) return false;
  MDICREATESTRUCTA cs{GetClassName(), Title.c_str(), Module ? Module->GetHandle() : nullptr, Attr.X, Attr.Y,
                      Attr.W, Attr.H, Attr.Style, reinterpret_cast<LPARAM>(Attr.Param)};
  TWindow* saved = g_creating;
  g_creating = this;
  HWND h = reinterpret_cast<HWND>(Parent->SendMessage(WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
  g_creating = saved;
  if (!h) return false;
  // The child's default is the MDI child's.
  DefaultProc = DefMDIChildProcA;
  return HWindow == h;
}

TDecoratedMDIFrame::TDecoratedMDIFrame(LPCSTR title, TResId menuResId, TMDIClient& client, bool track,
                                       TModule* module)
    : TDecoratedFrame(nullptr, title, &client, track, module), MenuId(menuResId) {}

void TDecoratedMDIFrame::SetupWindow() {
  TDecoratedFrame::SetupWindow();
  if (MenuId.IsString() || MenuId.GetInt()) AssignMenu(MenuId);
}

bool TDecoratedMDIFrame::PreProcessMsg(MSG& msg) {
  if (GetMDIClient() && GetMDIClient()->HWindow && TranslateMDISysAccel(GetMDIClient()->HWindow, &msg)) return true;
  return TDecoratedFrame::PreProcessMsg(msg);
}
