// The class library's MDI: TMDIClient (the "MDIClient" window), TMDIChild and TDecoratedMDIFrame.
#pragma once

#include "owl/decframe.h"
#include "owl/win/mdi.h"

class TMDIChild;

class PLN_EXPORT TMDIClient : public TWindow {
 public:
  explicit TMDIClient(TModule* module = nullptr);
  LPCSTR GetClassName() override { return "MDIClient"; }
  TMDIChild* GetActiveMDIChild();
  void TileChildren(int tile = MDITILE_VERTICAL) { SendMessage(WM_MDITILE, static_cast<WPARAM>(tile)); }
  void CascadeChildren() { SendMessage(WM_MDICASCADE); }
  bool Register() override { return true; }  // a class of the window model

 protected:
  bool PerformCreate() override;
  CLIENTCREATESTRUCT ClientAttr{nullptr, 0xFF00};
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

 protected:
  TResId MenuId;
  void SetupWindow() override;
};
