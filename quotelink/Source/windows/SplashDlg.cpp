// The communication-in-progress box.
#include "SplashDlg.h"

#include "QuoteModule.h"
#include "VoskModel.h"
#include "owl/win/wingdi.h"
#include "owl/win/winuser.h"

DEFINE_RESPONSE_TABLE1(CSplashDlg, CQuoteDialogs)
  EV_WM_PAINT,
  EV_WM_CLOSE,
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

namespace {

// The wait or arrow cursor on the box and on its parent.
void ShowCursor(TWindow& box, TResId cursor) {
  if (TWindow* parent = box.GetParentO()) parent->SetCursor(nullptr, cursor);
  box.SetCursor(nullptr, cursor);
}

}  // namespace

CSplashDlg::CSplashDlg(TWindow* parent, TResId templateName, TModule* module)
    : CQuoteDialogs(parent, templateName, module) {
  SetIsModal(false);
  for (int i = 0; i < kPictures; ++i) pictures_[i] = LoadBitmapA(getQuoteHinstance(), MAKEINTRESOURCEA(kFirstPicture + i));
}

CSplashDlg::~CSplashDlg() {
  for (HBITMAP& picture : pictures_) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

bool CSplashDlg::EvInitDialog(HWND focus) {
  CQuoteDialogs::EvInitDialog(focus);
  LoadDialogTexts();
  CenterDialog(false);
  SetActiveWindow(HWindow);
  ShowCursor(*this, IDC_WAIT);
  return true;
}

// The cursors go back to the arrow as soon as the box is gone, though its object may be deleted later.
void CSplashDlg::CleanupWindow() {
  ShowCursor(*this, IDC_ARROW);
  CQuoteDialogs::CleanupWindow();
}

void CSplashDlg::EvClose() { CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 529, 0, nullptr)); }

bool CSplashDlg::Blit(HDC window) {
  HBITMAP picture = index_ > 0 ? pictures_[index_ - 1] : nullptr;
  if (!picture || !window) return false;
  HDC memory = CreateCompatibleDC(window);
  HGDIOBJ former = SelectObject(memory, picture);
  SetMapMode(memory, GetMapMode(window));
  BITMAP shape{};
  GetObjectA(picture, sizeof shape, &shape);
  POINT size{shape.bmWidth, shape.bmHeight};
  DPtoLP(window, &size, 1);
  POINT origin{0, 0};
  DPtoLP(memory, &origin, 1);
  BitBlt(window, 10, 10, size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
  SelectObject(memory, former);
  DeleteDC(memory);
  return true;
}

void CSplashDlg::DrawNextPicture() {
  HDC window = GetDC(HWindow);
  if (++index_ > kPictures) index_ = 1;
  lastDrawn_ = Blit(window) ? kFirstPicture + index_ - 1 : 0;
  if (window) ReleaseDC(HWindow, window);
  ::UpdateWindow(HWindow);
}

void CSplashDlg::EvPaint() {
  // The window is drawn again whole: the picture of the last tick with it.
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(HWindow, &paint);
  Blit(dc);
  EndPaint(HWindow, &paint);
}
