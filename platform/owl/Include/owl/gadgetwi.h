// TGadgetWindow: a window that lays out its gadgets in a row, paints them, routes clicks as commands and shows
// each gadget's hint; TControlBar (the tool bar) and TMessageBar (the status line) are its kinds.
#pragma once

#include <vector>

#include "owl/gadget.h"
#include "owl/window.h"

// The font gadget windows draw in: MS Sans Serif 8.
class PLN_EXPORT TGadgetWindowFont : public TFont {
 public:
  explicit TGadgetWindowFont(int pointSize = 8, bool bold = false, bool italic = false);
};

class PLN_EXPORT TGadgetWindow : public TWindow {
 public:
  enum TTileDirection { Horizontal, Vertical };
  TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal, TFont* font = nullptr,
                TModule* module = nullptr);
  ~TGadgetWindow() override;
  virtual void Insert(TGadget& gadget, TGadget* sibling = nullptr, bool after = true);
  virtual TGadget* Remove(TGadget& gadget);
  TGadget* FirstGadget() const { return Gadgets.empty() ? nullptr : Gadgets.front(); }
  TGadget* GadgetWithId(int id) const;
  TGadget* GadgetFromPoint(const TPoint& p) const;
  int GadgetCount() const { return static_cast<int>(Gadgets.size()); }
  virtual void LayoutSession();
  virtual TSize GetDesiredSize();
  // The hint of a command: its string resource, shown in the frame's message bar.
  virtual void SetHintCommand(int id);
  bool IdleAction(long idleCount) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  TFont& GetFont() const { return *Font; }

  void EvLButtonDown(UINT modKeys, const TPoint& point);
  void EvLButtonUp(UINT modKeys, const TPoint& point);
  void EvMouseMove(UINT modKeys, const TPoint& point);
  void EvSize(UINT sizeType, const TSize& size);

 protected:
  void SetupWindow() override;
  std::vector<TGadget*> Gadgets;
  TTileDirection Direction;
  TFont* Font;
  bool OwnFont;
  TGadget* AtMouse = nullptr;
  TGadget* Captured = nullptr;
  int Margin = 2;

  DECLARE_RESPONSE_TABLE(TGadgetWindow);
};

class PLN_EXPORT TControlBar : public TGadgetWindow {
 public:
  enum { IDW_TOOLBAR = 32041 };
  TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal, TFont* font = nullptr,
              TModule* module = nullptr);
};

class PLN_EXPORT TMessageBar : public TGadgetWindow {
 public:
  enum { IDW_STATUSBAR = 32042 };
  TMessageBar(TWindow* parent = nullptr, TFont* font = nullptr, TModule* module = nullptr);
  virtual void SetText(LPCSTR text);
  virtual void SetHintText(LPCSTR text);  // null puts the text back
  const std::string& GetShownText() const { return HintShown ? Hint : Text; }
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  TSize GetDesiredSize() override;

 protected:
  std::string Text, Hint;
  bool HintShown = false;
};
