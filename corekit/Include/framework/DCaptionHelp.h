// The caption help button of DDialog and DPropertyDialog and their help mode. The button is drawn into the
// window's caption (its window DC) from "HELPBTN.BMP"; a click on it (WM_NCLBUTTONDOWN) captures the mouse
// and shows the help cursor, and the next client click asks help for the control under it. A second click
// on the button, or a click elsewhere on the frame, leaves help mode asking nothing.
#pragma once

#include "owl/geometry.h"
#include "win32.h"

class PLN_EXPORT DCaptionHelp {
 public:
  DCaptionHelp() = default;
  DCaptionHelp(const DCaptionHelp&) = delete;
  DCaptionHelp& operator=(const DCaptionHelp&) = delete;
  ~DCaptionHelp();

  // The button in window coordinates, for a window of that width and style, from the frame and caption-button
  // metrics; left of the minimize and maximize boxes when the window has them.
  static TRect HelpButtonRect(int windowWidth, long style, int cxDlgFrame, int cyDlgFrame, int cxSize, int cySize);
  // The same from the window and the system's metrics.
  static void GetHelpBtnRect(HWND window, TRect& rect);

  bool IsOn() const { return button; }
  bool IsHelpMode() const { return helpMode; }
  bool IsPointerOutside() const { return pointerOutside; }
  HCURSOR HelpCursor() const { return helpCursor; }
  HCURSOR NoHelpCursor() const { return noHelpCursor; }

  // Turns the button on (painted at once when the window exists) or off (help mode ended, WM_NCPAINT posted).
  void Use(HWND window, bool use);
  void Paint(HWND window) const;
  // A click on the frame at a screen point: true when it was the button's (nothing else to do), false when
  // it gets default processing.
  bool NCLButtonDown(HWND window, POINT screen);
  // In help mode: the no-help cursor while the pointer is outside the window, the help cursor inside.
  void MouseMove(HWND window, POINT client);
  // Help mode ends: capture released, the previous cursor back, both cursors destroyed.
  void End();

 private:
  void Begin(HWND window);

  bool button = false;
  bool helpMode = false;
  bool pointerOutside = false;
  HCURSOR savedCursor = nullptr;
  HCURSOR helpCursor = nullptr;
  HCURSOR noHelpCursor = nullptr;
  bool ownCursors = false;  // loaded from this library (destroyed when help mode ends)
};
