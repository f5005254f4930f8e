// The class library's device contexts: the TDC family over the GDI calls.
#pragma once

#include <string>

#include "owl/gdiobjec.h"

// Wraps a GDI device context handle in TDC, whose methods mostly pass that handle and their
// arguments straight to the GDI function of the same name. Drawing uses whatever pen, brush, font
// and modes are selected at that moment, so selections come before the drawing calls. The Org
// members keep the objects found at first selection so that they can be put back. The derived
// classes differ in where their handle comes from, such as a window, the screen, memory or a
// printer, and in how it is given up.
class TWindow;

class PLN_EXPORT TDC {
 public:
  // A handle passed in is borrowed unless autoDelete is true, so by default the caller still has
  // to release it.
  TDC(HDC handle, bool autoDelete = false) : Handle(handle), ShouldDelete(autoDelete) {}
  virtual ~TDC();
  // Copying is barred because two objects would hold one handle, and both would restore its
  // objects and give it up.
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;
  HDC GetHDC() const { return Handle; }
  // Lets a TDC stand wherever GDI wants an HDC, as src does in BitBlt below.
  operator HDC() const { return Handle; }
  bool IsOK() const { return Handle != nullptr; }

  // Objects: the first selection of each kind is remembered and put back by Restore* and at destruction.
  void SelectObject(const TPen& pen);
  void SelectObject(const TBrush& brush);
  void SelectObject(const TFont& font);
  void SelectObject(const TPalette& palette, bool forceBackground = false);
  // GDI takes a bitmap only into a memory context, and into just one at a time, so call
  // RestoreBitmap before selecting it elsewhere.
  void SelectObject(const TBitmap& bitmap);
  void SelectStockObject(int index);
  void RestorePen();
  void RestoreBrush();
  void RestoreFont();
  void RestorePalette();
  void RestoreBitmap();
  // A GDI object must not be deleted while it is selected, so restore first if a pen, brush or
  // font is destroyed before this context.
  void RestoreObjects();
  HGDIOBJ GetCurrentObject(UINT type) const { return ::GetCurrentObject(Handle, type); }

  int SaveDC() const { return ::SaveDC(Handle); }
  // -1 returns to the latest SaveDC; a positive value is the number SaveDC returned, and states
  // saved after it are dropped. The Org members are not touched.
  bool RestoreDC(int saved = -1) { return ::RestoreDC(Handle, saved); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(Handle, index); }

  // Like the other attribute setters here, this returns the previous value, which the caller can
  // keep and set again afterwards.
  TColor SetTextColor(const TColor& c) { return ::SetTextColor(Handle, c); }
  TColor GetTextColor() const { return ::GetTextColor(Handle); }
  TColor SetBkColor(const TColor& c) { return ::SetBkColor(Handle, c); }
  TColor GetBkColor() const { return ::GetBkColor(Handle); }
  int SetBkMode(int mode) { return ::SetBkMode(Handle, mode); }
  UINT SetTextAlign(UINT flags) { return ::SetTextAlign(Handle, flags); }
  int SetROP2(int mode) { return ::SetROP2(Handle, mode); }
  int SetPolyFillMode(int mode) { return ::SetPolyFillMode(Handle, mode); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(Handle, mode); }

  int SetMapMode(int mode) { return ::SetMapMode(Handle, mode); }
  int GetMapMode() const { return ::GetMapMode(Handle); }
  bool SetWindowOrg(const TPoint& p, TPoint* old = nullptr) { return ::SetWindowOrgEx(Handle, p.x, p.y, old); }
  // Extents take effect only in the MM_ISOTROPIC and MM_ANISOTROPIC mapping modes. A window extent
  // of 1000 over a viewport extent of 100 maps 10 logical units to 1 device unit.
  bool SetWindowExt(const TSize& s, TSize* old = nullptr) { return ::SetWindowExtEx(Handle, s.cx, s.cy, old); }
  bool SetViewportOrg(const TPoint& p, TPoint* old = nullptr) { return ::SetViewportOrgEx(Handle, p.x, p.y, old); }
  bool SetViewportExt(const TSize& s, TSize* old = nullptr) { return ::SetViewportExtEx(Handle, s.cx, s.cy, old); }
  bool OffsetViewportOrg(const TPoint& d, TPoint* old = nullptr) { return ::OffsetViewportOrgEx(Handle, d.x, d.y, old); }
  TPoint GetWindowOrg() const;
  TSize GetWindowExt() const;
  TPoint GetViewportOrg() const;
  TSize GetViewportExt() const;
  bool DPtoLP(TPoint* points, int count = 1) const { return ::DPtoLP(Handle, points, count); }
  bool LPtoDP(TPoint* points, int count = 1) const { return ::LPtoDP(Handle, points, count); }
  // Treats the rectangle as two points, (left, top) and (right, bottom). When the mapping flips
  // the y axis, top may come out greater than bottom.
  bool DPtoLP(TRect& r) const { return ::DPtoLP(Handle, reinterpret_cast<POINT*>(&r), 2); }
  bool LPtoDP(TRect& r) const { return ::LPtoDP(Handle, reinterpret_cast<POINT*>(&r), 2); }

  bool TextOut(int x, int y, const std::string& text, int count = -1);
  bool TextOut(const TPoint& p, const std::string& text, int count = -1) { return TextOut(p.x, p.y, text, count); }
  bool ExtTextOut(int x, int y, UINT options, const TRect* rect, const std::string& text, int count = -1,
                  const int* dx = nullptr);
  int DrawText(const std::string& text, int count, TRect& rect, UINT format = 0);
  TSize GetTextExtent(const std::string& text, int count = -1) const;
  bool GetTextMetrics(TEXTMETRICA& tm) const { return ::GetTextMetricsA(Handle, &tm); }
  std::string GetTextFace() const;

  bool MoveTo(int x, int y) { return ::MoveToEx(Handle, x, y, nullptr); }
  bool MoveTo(const TPoint& p) { return MoveTo(p.x, p.y); }
  // Draws from the current position up to but not including the end point, which then becomes the
  // current position.
  bool LineTo(int x, int y) { return ::LineTo(Handle, x, y); }
  bool LineTo(const TPoint& p) { return LineTo(p.x, p.y); }
  // The array goes to GDI as POINTs, so TPoint must stay the same size as POINT.
  bool Polyline(const TPoint* points, int count) { return ::Polyline(Handle, points, count); }
  bool Polygon(const TPoint* points, int count) { return ::Polygon(Handle, points, count); }
  // Right and bottom lie outside the figure: (0, 0, 10, 10) covers pixels 0 to 9 each way. The
  // outline uses the selected pen and the inside the selected brush.
  bool Rectangle(int l, int t, int r, int b) { return ::Rectangle(Handle, l, t, r, b); }
  bool Rectangle(const TRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
  bool RoundRect(const TRect& r, const TPoint& corner) { return ::RoundRect(Handle, r.left, r.top, r.right, r.bottom, corner.x, corner.y); }
  bool Ellipse(int l, int t, int r, int b) { return ::Ellipse(Handle, l, t, r, b); }
  bool Ellipse(const TRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
  // r bounds the whole ellipse; a and b only give the directions from its centre where the arc
  // starts and ends, and need not lie on the curve.
  bool Arc(const TRect& r, const TPoint& a, const TPoint& b) { return ::Arc(Handle, r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y); }
  bool Pie(const TRect& r, const TPoint& a, const TPoint& b) { return ::Pie(Handle, r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y); }
  bool Chord(const TRect& r, const TPoint& a, const TPoint& b) { return ::Chord(Handle, r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y); }
  bool FillRect(const TRect& r, const TBrush& brush) { return ::FillRect(Handle, &r, brush) != 0; }
  bool FrameRect(const TRect& r, const TBrush& brush) { return ::FrameRect(Handle, &r, brush) != 0; }
  bool InvertRect(const TRect& r) { return ::InvertRect(Handle, &r); }
  // Drawn by XOR, so a second call with the same rectangle removes it.
  bool DrawFocusRect(const TRect& r) { return ::DrawFocusRect(Handle, &r); }
  bool DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(Handle, x, y, icon); }
  TColor GetPixel(int x, int y) const { return ::GetPixel(Handle, x, y); }
  TColor SetPixel(int x, int y, const TColor& c) { return ::SetPixel(Handle, x, y, c); }
  bool PatBlt(const TRect& r, DWORD rop = PATCOPY) { return ::PatBlt(Handle, r.left, r.top, r.Width(), r.Height(), rop); }
  bool BitBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, DWORD rop = SRCCOPY) {
    return ::BitBlt(Handle, x, y, w, h, src, sx, sy, rop);
  }
  bool BitBlt(const TRect& dst, const TDC& src, const TPoint& sp, DWORD rop = SRCCOPY) {
    return BitBlt(dst.left, dst.top, dst.Width(), dst.Height(), src, sp.x, sp.y, rop);
  }
  bool StretchBlt(const TRect& dst, const TDC& src, const TRect& sr, DWORD rop = SRCCOPY) {
    return ::StretchBlt(Handle, dst.left, dst.top, dst.Width(), dst.Height(), src, sr.left, sr.top, sr.Width(), sr.Height(), rop);
  }
  // For a bottom-up DIB the source origin is the lower left corner, so src.top counts from the
  // bottom row. The result is a number of scan lines, not a success flag.
  int StretchDIBits(const TRect& dst, const TRect& src, const TDib& dib, DWORD rop = SRCCOPY) {
    return ::StretchDIBits(Handle, dst.left, dst.top, dst.Width(), dst.Height(), src.left, src.top, src.Width(),
                           src.Height(), dib.GetBits(), dib.GetInfo(), DIB_RGB_COLORS, rop);
  }

  // GDI copies the region, so r may be destroyed afterwards. Its coordinates are device units,
  // while the two rectangle calls below take logical ones.
  int SelectClipRgn(const TRegion& r) { return ::SelectClipRgn(Handle, r); }
  int IntersectClipRect(const TRect& r) { return ::IntersectClipRect(Handle, r.left, r.top, r.right, r.bottom); }
  int ExcludeClipRect(const TRect& r) { return ::ExcludeClipRect(Handle, r.left, r.top, r.right, r.bottom); }
  int GetClipBox(TRect& r) const { return ::GetClipBox(Handle, &r); }
  // Drops the region type the other overload returns, so use that one to tell an empty clip area
  // from an error.
  TRect GetClipBox() const {
    TRect r;
    GetClipBox(r);
    return r;
  }

  // A print job runs StartDoc, then StartPage and EndPage around each page, then EndDoc. AbortDoc
  // replaces EndDoc to give up the job.
  int StartDoc(const DOCINFOA& info) { return ::StartDocA(Handle, &info); }
  int StartPage() { return ::StartPage(Handle); }
  int EndPage() { return ::EndPage(Handle); }
  int EndDoc() { return ::EndDoc(Handle); }
  int AbortDoc() { return ::AbortDoc(Handle); }
  // Must be called before StartDoc for GDI to call proc during the job.
  int SetAbortProc(ABORTPROC proc) { return ::SetAbortProc(Handle, proc); }

 protected:
  // For derived classes that obtain the handle themselves: Handle starts null and ShouldDelete
  // true, the reverse of the public constructor's default.
  TDC() = default;
  HDC Handle = nullptr;
  bool ShouldDelete = true;
  HGDIOBJ OrgPen = nullptr, OrgBrush = nullptr, OrgFont = nullptr, OrgPalette = nullptr, OrgBitmap = nullptr;

 private:
  // Only the first object displaced is kept. After selecting pen A and then pen B, the slot still
  // holds the pen from before A; the second call brings A and is ignored.
  void Remember(HGDIOBJ old, HGDIOBJ& slot) {
    if (!slot) slot = old;
  }
};

// The window's face during WM_PAINT.
class PLN_EXPORT TPaintDC : public TDC {
 public:
  explicit TPaintDC(HWND window);
  ~TPaintDC() override;
  // BeginPaint fills this structure, and its rcPaint member is the area that needs drawing.
  // EndPaint takes both it and the window.
  PAINTSTRUCT Ps{};

 private:
  HWND Wnd;
};

class PLN_EXPORT TWindowDC : public TDC {
 public:
  explicit TWindowDC(HWND window);
  ~TWindowDC() override;

 protected:
  TWindowDC() = default;
  // Kept because ReleaseDC needs the window as well as the handle; a context obtained from a
  // window is released, not deleted.
  HWND Wnd = nullptr;
};

class PLN_EXPORT TClientDC : public TWindowDC {
 public:
  explicit TClientDC(HWND window);
};

class PLN_EXPORT TScreenDC : public TWindowDC {
 public:
  TScreenDC();
};

// A new memory context holds a bitmap of a single monochrome pixel, so select a TBitmap of the
// wanted size before drawing into it.
class PLN_EXPORT TMemoryDC : public TDC {
 public:
  TMemoryDC();
  explicit TMemoryDC(const TDC& dc);
  TMemoryDC(HDC handle, bool autoDelete) : TDC(handle, autoDelete) {}
  ~TMemoryDC() override;
};

// An information context answers questions about a device, such as GetDeviceCaps, without being
// able to draw on it.
class PLN_EXPORT TIC : public TDC {
 public:
  TIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData = nullptr);
  ~TIC() override;
};

class PLN_EXPORT TPrintDC : public TDC {
 public:
  TPrintDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData = nullptr);
  // Takes over a printer context that already exists; pass true for autoDelete only if this object
  // is to own it.
  TPrintDC(HDC handle, bool autoDelete = false) : TDC(handle, autoDelete) {}
  ~TPrintDC() override;
};
