// Gadgets: the buttons and separators a gadget window (tool bar, message bar) lays out and paints itself.
#pragma once

#include <string>

#include "owl/dc.h"

// Defines items that have no window handle of their own: they draw into a TDC given to them and
// receive mouse and enabling calls as virtual methods, while Window leads back to the gadget
// window. The base class supplies neutral defaults, which separators and buttons override as
// needed.
class TGadgetWindow;

class PLN_EXPORT TGadget {
 public:
  explicit TGadget(int id = 0);
  virtual ~TGadget();
  int GetId() const { return Id; }
  const TRect& GetBounds() const { return Bounds; }
  virtual void SetBounds(const TRect& bounds) { Bounds = bounds; }
  virtual TSize GetDesiredSize() { return TSize(0, 0); }
  virtual void Paint(TDC& dc);
  virtual void CommandEnable() {}
  virtual void MouseEnter();
  virtual void MouseLeave() {}
  virtual void LButtonDown() {}
  // inside tells a button whether the release happened over it.
  virtual void LButtonUp(bool inside) { (void)inside; }
  bool GetEnabled() const { return Enabled; }
  virtual void SetEnabled(bool enabled);
  TGadgetWindow* GetGadgetWindow() const { return Window; }
  void Invalidate();

 protected:
  int Id;
  TRect Bounds;
  bool Enabled = true;
  // Null in a new gadget; TGadgetWindow is a friend and so can set it.
  TGadgetWindow* Window = nullptr;
  friend class TGadgetWindow;
};

class PLN_EXPORT TSeparatorGadget : public TGadget {
 public:
  explicit TSeparatorGadget(int size = 6);
  // The same size both ways, so it serves horizontal and vertical rows alike.
  TSize GetDesiredSize() override { return TSize(Size, Size); }
  void Paint(TDC&) override {}

 private:
  int Size;
};

// A button showing the bitmap of its resource id (= its command); enabled by the command's enabler at idle.
class PLN_EXPORT TButtonGadget : public TGadget {
 public:
  enum TType { Command, Exclusive, NonExclusive, RepeatCmd };
  enum TState { Up, Down, Indeterminate };
  // Disabled by default, so the button needs enabling before it can be used.
  TButtonGadget(TResId glyphResIdOrIndex, int id, TType type = Command, bool enabled = false, TState state = Up,
                bool repeat = false);
  ~TButtonGadget() override;
  TSize GetDesiredSize() override;
  void Paint(TDC& dc) override;
  void CommandEnable() override;
  void LButtonDown() override;
  void LButtonUp(bool inside) override;
  TState GetButtonState() const { return State; }
  void SetButtonState(TState state);

 protected:
  TResId Glyph;
  TType Type;
  TState State;
  bool Pressed = false;
  HBITMAP Bitmap = nullptr;
  bool Loaded = false;
};
