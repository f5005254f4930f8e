// The communication-in-progress box: a modeless quotation dialog that shows five pictures in turn (bitmaps 1521
// to 1525 of this library) while a back-office exchange runs; the window manager's timer draws the next one.
#pragma once

#include "QuoteDialogs.h"

class PLN_EXPORT CSplashDlg : public CQuoteDialogs {
 public:
  static constexpr int kPictures = 5;
  static constexpr int kFirstPicture = 1521;

  CSplashDlg(TWindow* parent, TResId templateName, TModule* module);
  ~CSplashDlg() override;
  bool EvInitDialog(HWND focus) override;
  // The window manager takes the box away (529); the platform's close does not run.
  void EvClose() override;
  void CleanupWindow() override;
  // The next picture (1 to 5, then 1 again) drawn at (10, 10); a picture that was not loaded is not drawn.
  virtual void DrawNextPicture();
  // The background and the current picture.
  void EvPaint() override;

  int PictureIndex() const { return index_; }
  // The bitmap id the last tick drew, 0 when it drew none.
  int LastDrawn() const { return lastDrawn_; }
  bool stayOnTop = true;

 private:
  // The current picture drawn at (10, 10); false when there is none to draw.
  bool Blit(HDC window);
  HBITMAP pictures_[kPictures] = {};
  int index_ = 0;
  int lastDrawn_ = 0;
  DECLARE_RESPONSE_TABLE(CSplashDlg);
};
