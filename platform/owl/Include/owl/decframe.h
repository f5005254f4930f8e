// TDecoratedFrame: a frame with decorations (tool bar on top, message bar at the bottom) around its client,
// showing each menu command's help string in the message bar while the menu tracks.
#pragma once

#include <vector>

#include "owl/framewin.h"
#include "owl/gadgetwi.h"

class PLN_EXPORT TDecoratedFrame : public TFrameWindow {
 public:
  enum TLocation { None, Top, Bottom, Left, Right };
  TDecoratedFrame(TWindow* parent, LPCSTR title, TWindow* clientWnd, bool trackMenuSelection = false,
                  TModule* module = nullptr);
  virtual void Insert(TWindow& decoration, TLocation location = Top);
  virtual void Layout();
  TMessageBar* GetMessageBar() const;
  bool SetIconSm(TModule* module, TResId resId);
  void SetupWindow() override;
  void EvSize(UINT sizeType, const TSize& size);
  void EvMenuSelect(UINT item, UINT flags, HMENU menu);

 protected:
  struct TDecoration {
    TWindow* Window;
    TLocation Location;
  };
  std::vector<TDecoration> Decorations;
  bool TrackMenuSelection;

  DECLARE_RESPONSE_TABLE(TDecoratedFrame);
};
