// The class library's MDI: TMDIClient (the "MDIClient" window), TMDIChild and TDecoratedMDIFrame.
#pragma once

#include "owl/decframe.h"
#include "owl/win/mdi.h"

class TMDIChild;

// The Window menu's commands, answered by the MDI client.
#define CM_CASCADECHILDREN 24361
#define CM_TILECHILDREN 24362
#define CM_TILECHILDRENHORIZ 24363
#define CM_ARRANGEICONS 24364
#define CM_CLOSECHILDREN 24365

class PLN_EXPORT TMDIClient : public TWindow {
 public:
  explicit TMDIClient(TModule* module = nullptr);
  LPCSTR GetClassName() override { return "MDIClient"; }
  TMDIChild* GetActiveMDIChild();
  // Commands go to the active child first (the frame passes them to its client).
  TWindow* CommandTarget() override;
  void TileChildren(int tile = MDITILE_VERTICAL) { SendMessage(WM_MDITILE, static_cast<WPARAM>(tile)); }
  void CascadeChildren() { SendMessage(WM_MDICASCADE); }
  void ArrangeIcons() { SendMessage(WM_MDIICONARRANGE); }
  // Closes every child that agrees to close; false when one refuses.
  bool CloseChildren();
  bool Register() override { return true; }  // a class of the window model

  void CmCascadeChildren() { CascadeChildren(); }
  void CmTileChildren() { TileChildren(); }
  void CmTileChildrenHoriz() { TileChildren(MDITILE_HORIZONTAL); }
  void CmArrangeIcons() { ArrangeIcons(); }
  void CmCloseChildren() { CloseChildren(); }
  void CmChildActionEnable(TCommandEnabler& enabler);

 protected:
  bool PerformCreate() override;
  CLIENTCREATESTRUCT ClientAttr{nullptr, IDW_FIRSTMDICHILD};

  DECLARE_RESPONSE_TABLE(TMDIClient);
};

class PLN_EXPORT TMDIChild : public TFrameWindow {
 public:
  TMDIChild(TMDIClient& parent, LPCSTR title = nullptr, TWindow* clientWnd = nullptr, bool shrinkToClient = false,
            TModule* module = nullptr);
  LPCSTR GetClassName() override { return "OWL_MDIChild"; }

 protected:
  bool PerformCreate() override;
};

class PLN_EXPORT TDecoratedMDIFrame : public TDecoratedFrame {
 public:
  TDecoratedMDIFrame(LPCSTR title, TResId menuResId, TMDIClient& clientWnd, bool trackMenuSelection = false,
                     TModule* module = nullptr);
  TMDIClient* GetMDIClient() const { return static_cast<TMDIClient*>(ClientWnd); }
  bool PreProcessMsg(MSG& msg) override;
  // The menu bar, its Window menu (the popup holding the Window commands) given to the client's list.
  bool SetMenu(HMENU menu) override;
  static HMENU FindChildMenu(HMENU menu);

 protected:
  TResId MenuId;
  void SetupWindow() override;
  LRESULT DefaultProcessing() override;
};
