// The class library's GDI objects and device contexts.
#include <QFile>
#include <cstring>

#include "owl/dc.h"
#include "wnd.h"

// ---- objects ----

TGdiObject::~TGdiObject() {
  // ShouldDelete marks a handle that this object owns; others are left alone.
  if (Handle && ShouldDelete) ::DeleteObject(Handle);
}

// The constructors from here on make a new GDI object and pass true, so the wrapper deletes it. It
// must therefore outlive its selection into a device context.
TPen::TPen(const TColor& color, int width, int style) : TGdiObject(::CreatePen(style, width, color), true) {}
TPen::TPen(const LOGPEN& lp) : TGdiObject(::CreatePenIndirect(&lp), true) {}

TBrush::TBrush(const TColor& color) : TGdiObject(::CreateSolidBrush(color), true) {}
TBrush::TBrush(const TColor& color, int hatch) : TGdiObject(::CreateHatchBrush(hatch, color), true) {}
TBrush::TBrush(const TBitmap& pattern) : TGdiObject(::CreatePatternBrush(pattern), true) {}
TBrush::TBrush(const LOGBRUSH& lb) : TGdiObject(::CreateBrushIndirect(&lb), true) {}

TFont::TFont(const LOGFONTA& lf) : TGdiObject(::CreateFontIndirectA(&lf), true) {}
TFont::TFont(LPCSTR face, int height, int width, int escapement, int orientation, int weight, uint8_t pitchAndFamily,
             uint8_t italic, uint8_t underline, uint8_t strikeout, uint8_t charSet, uint8_t outputPrecision,
             uint8_t clipPrecision, uint8_t quality)
    : TGdiObject(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeout, charSet,
                               outputPrecision, clipPrecision, quality, pitchAndFamily, face),
                 true) {}

LOGFONTA TFont::GetObject() const {
  // Zeroed first, so a failed call returns an empty description instead of stack contents.
  LOGFONTA lf{};
  ::GetObjectA(Handle, sizeof lf, &lf);
  return lf;
}

// The sign is kept: a font requested by character height reports a negative number.
// TGadgetWindowFont at 8 points asks for -(8 * 96 + 36) / 72 = -11.
int TFont::GetHeight() const { return GetObject().lfHeight; }

TBitmap::TBitmap(int w, int h, uint8_t planes, uint8_t bitCount, const void* bits)
    : TGdiObject(::CreateBitmap(w, h, planes, bitCount, bits), true) {}
TBitmap::TBitmap(const TDC& dc, int w, int h) : TGdiObject(::CreateCompatibleBitmap(dc, w, h), true) {}
TBitmap::TBitmap(HINSTANCE instance, TResId id) : TGdiObject(::LoadBitmapA(instance, id), true) {}

int TBitmap::Width() const {
  BITMAP bm{};
  return ::GetObjectA(Handle, sizeof bm, &bm) ? bm.bmWidth : 0;
}

int TBitmap::Height() const {
  BITMAP bm{};
  return ::GetObjectA(Handle, sizeof bm, &bm) ? bm.bmHeight : 0;
}

namespace {
// Reads a little-endian number: the bytes 0x36, 0, 0, 0 give 54. The top byte is cast before the
// shift, because a value of 0x80 or more would not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
}  // namespace

TDib::TDib(LPCSTR fileName) {
  std::string path = fileName ? fileName : "";
  for (char& c : path)
    if (c == '\\') c = '/';
  QFile f(QString::fromLocal8Bit(path.c_str()));
  // 14 bytes is the length of the file header read below, and 256 MB the largest file taken into
  // memory.
  if (!f.open(QIODevice::ReadOnly) || f.size() < 14 || f.size() > (256 << 20)) return;
  QByteArray all = f.readAll();
  const auto* p = reinterpret_cast<const uint8_t*>(all.constData());
  // The file header: "BM", size, reserved, the bits' offset from the start of the file.
  if (p[0] != 'B' || p[1] != 'M') return;
  uint32_t offset = U32(p + 10);
  if (offset < 14 || offset > static_cast<uint32_t>(all.size())) return;
  // Packed starts after the file header, so the offset shrinks by the same 14 bytes: 54 in the
  // file becomes 40 here.
  Packed.assign(p + 14, p + all.size());
  BitsOffset = offset - 14;
  Ok = Check();
}

TDib::TDib(HINSTANCE instance, TResId id) {
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Resource data has no file header, so BitsOffset is not set here and Check works it out from
  // the bitmap header.
  if (!pln::win::ResourceBytes(instance, id, MAKEINTRESOURCEA(2), data, size)) return;
  Packed.assign(data, data + size);
  Ok = Check();
}

TDib::TDib(const void* packed, size_t size) {
  if (!packed) return;
  const auto* p = static_cast<const uint8_t*>(packed);
  // The data is copied, so the caller may release its own afterwards.
  Packed.assign(p, p + size);
  Ok = Check();
}

TDib::TDib(int width, int height, int bitCount) {
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768 || (bitCount != 24 && bitCount != 32)) return;
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) /
  // 32 * 4 gives 12 bytes.
  size_t stride = static_cast<size_t>(((width * bitCount + 31) / 32) * 4);
  Packed.assign(40 + stride * static_cast<size_t>(height), 0);
  BITMAPINFOHEADER h{40, width, height, 1, static_cast<WORD>(bitCount), BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(Packed.data(), &h, sizeof h);
  // With 24 or 32 bits per pixel there is no colour table, so the bits follow the 40 byte header
  // at once.
  BitsOffset = 40;
  Ok = true;
}

bool TDib::Check() {
  if (Packed.size() < 12) return false;
  // Where the bits start when no file header said: after the header and its colour table.
  if (!BitsOffset) {
    uint32_t size = U32(Packed.data());
    if (size == 12) {
      int bpp = Packed[10] | Packed[11] << 8;
      // The 12 byte header is followed by three bytes per colour: with 8 bits per pixel the bits
      // start at 12 + 768 = 780.
      BitsOffset = 12 + (bpp <= 8 ? (size_t{3} << bpp) : 0);
    } else if (size >= 40 && Packed.size() >= 40) {
      int bpp = Packed[14] | Packed[15] << 8;
      uint32_t used = U32(Packed.data() + 32), comp = U32(Packed.data() + 16);
      // A count of 0 means a full table: 256 colours at 8 bits per pixel, which puts the bits
      // after a 40 byte header at 40 + 1024 = 1064.
      if (bpp <= 8 && used == 0) used = 1u << bpp;
      if (used > 256) return false;
      // BI_BITFIELDS adds three 4 byte masks after a 40 byte header; longer headers hold the masks
      // within their own size.
      BitsOffset = size + used * 4 + (comp == BI_BITFIELDS && size == 40 ? 12 : 0);
    } else {
      return false;
    }
  }
  // Also covers an offset taken from a file header, and keeps the subtractions below from wrapping
  // round.
  if (BitsOffset > Packed.size()) return false;
  // Run-length data: the header's size of the bits is held to the bits there are, so the in-memory calls that
  // trust it never read past them.
  if (U32(Packed.data()) >= 40) {
    uint32_t comp = U32(Packed.data() + 16);
    if (comp == BI_RLE4 || comp == BI_RLE8) {
      auto have = static_cast<uint32_t>(Packed.size() - BitsOffset);
      uint32_t said = U32(Packed.data() + 20);
      // A stated size of 0 or one beyond the data is replaced by what is there: 1000 stated with
      // 600 present becomes 600. The loop writes it back in little-endian order.
      uint32_t size = said && said < have ? said : have;
      for (int i = 0; i < 4; ++i) Packed[20 + i] = static_cast<uint8_t>(size >> (8 * i));
    }
  }
  return pln::gdi::DecodeDib(Packed.data(), BitsOffset, Packed.data() + BitsOffset, Packed.size() - BitsOffset,
                             nullptr);
}

// The 12 byte header stores width and height as 16 bit numbers at offsets 4 and 6, so
// BITMAPINFOHEADER's fields do not apply to it.
int TDib::Width() const { return Ok ? static_cast<int>(GetInfo()->bmiHeader.biSize == 12 ? (Packed[4] | Packed[5] << 8) : GetInfo()->bmiHeader.biWidth) : 0; }

int TDib::Height() const {
  if (!Ok) return 0;
  if (GetInfo()->bmiHeader.biSize == 12) return Packed[6] | Packed[7] << 8;
  int h = GetInfo()->bmiHeader.biHeight;
  // A negative height marks rows stored from the top down; callers get the plain number of rows.
  return h < 0 ? -h : h;
}

int TDib::BitsPixel() const {
  if (!Ok) return 0;
  return GetInfo()->bmiHeader.biSize == 12 ? (Packed[10] | Packed[11] << 8) : GetInfo()->bmiHeader.biBitCount;
}

HBITMAP TDib::CreateBitmap() const {
  if (!Ok) return nullptr;
  // The new bitmap belongs to the caller, who must delete it.
  return ::CreateDIBitmap(nullptr, &GetInfo()->bmiHeader, CBM_INIT, GetBits(), GetInfo(), DIB_RGB_COLORS);
}

TPalette::TPalette(const LOGPALETTE* lp) : TGdiObject(::CreatePalette(lp), true) {}
// With a null buffer the system call returns the number of entries in the palette.
UINT TPalette::GetNumEntries() const { return ::GetPaletteEntries(*this, 0, 0, nullptr); }
UINT TPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* e) const {
  return ::GetPaletteEntries(*this, start, count, e);
}

// An empty region, not a null handle, so the combining operators have a real region to write their
// result into.
TRegion::TRegion() : TGdiObject(::CreateRectRgn(0, 0, 0, 0), true) {}
TRegion::TRegion(const TRect& r) : TGdiObject(::CreateRectRgnIndirect(&r), true) {}
TRect TRegion::GetRgnBox() const {
  TRect r;
  ::GetRgnBox(*this, &r);
  return r;
}
TRegion& TRegion::operator&=(const TRegion& o) {
  ::CombineRgn(*this, *this, o, RGN_AND);
  return *this;
}
TRegion& TRegion::operator|=(const TRegion& o) {
  ::CombineRgn(*this, *this, o, RGN_OR);
  return *this;
}
TRegion& TRegion::operator^=(const TRegion& o) {
  ::CombineRgn(*this, *this, o, RGN_XOR);
  return *this;
}
TRegion& TRegion::operator-=(const TRegion& o) {
  ::CombineRgn(*this, *this, o, RGN_DIFF);
  return *this;
}

// ---- device contexts ----

TDC::~TDC() {
  // Classes that release their handle in another way set it to null first, so nothing is done
  // twice here. Otherwise the original objects go back before the context is deleted.
  if (!Handle) return;
  RestoreObjects();
  if (ShouldDelete) ::DeleteDC(Handle);
}

// SelectObject returns the object that was selected until now; Remember gets it with the slot from
// which RestorePen later selects it back.
void TDC::SelectObject(const TPen& pen) { Remember(::SelectObject(Handle, pen), OrgPen); }
void TDC::SelectObject(const TBrush& brush) { Remember(::SelectObject(Handle, brush), OrgBrush); }
void TDC::SelectObject(const TFont& font) { Remember(::SelectObject(Handle, font), OrgFont); }
void TDC::SelectObject(const TPalette& palette, bool background) {
  Remember(::SelectPalette(Handle, palette, background), OrgPalette);
}
void TDC::SelectObject(const TBitmap& bitmap) { Remember(::SelectObject(Handle, bitmap), OrgBitmap); }

void TDC::SelectStockObject(int index) {
  HGDIOBJ o = ::GetStockObject(index);
  // A stock object's handle does not show its kind, so its type decides which slot keeps the
  // previous object. Other types are not selected.
  switch (::GetObjectType(o)) {
    case OBJ_PEN: Remember(::SelectObject(Handle, o), OrgPen); break;
    case OBJ_BRUSH: Remember(::SelectObject(Handle, o), OrgBrush); break;
    case OBJ_FONT: Remember(::SelectObject(Handle, o), OrgFont); break;
    case OBJ_PAL: Remember(::SelectObject(Handle, o), OrgPalette); break;
    default: break;
  }
}

// Selects the original object back and empties the slot, so a second call does nothing, nor does
// one without an earlier selection.
#define PLN_RESTORE(Name, slot)          \
  void TDC::Name() {                     \
    if (!slot) return;                   \
    ::SelectObject(Handle, slot);        \
    slot = nullptr;                      \
  }
PLN_RESTORE(RestorePen, OrgPen)
PLN_RESTORE(RestoreBrush, OrgBrush)
PLN_RESTORE(RestoreFont, OrgFont)
PLN_RESTORE(RestorePalette, OrgPalette)
PLN_RESTORE(RestoreBitmap, OrgBitmap)

void TDC::RestoreObjects() {
  RestorePen();
  RestoreBrush();
  RestoreFont();
  RestorePalette();
  RestoreBitmap();
}

TPoint TDC::GetWindowOrg() const {
  TPoint p;
  ::GetWindowOrgEx(Handle, &p);
  return p;
}
TSize TDC::GetWindowExt() const {
  TSize s;
  ::GetWindowExtEx(Handle, &s);
  return s;
}
TPoint TDC::GetViewportOrg() const {
  TPoint p;
  ::GetViewportOrgEx(Handle, &p);
  return p;
}
TSize TDC::GetViewportExt() const {
  TSize s;
  ::GetViewportExtEx(Handle, &s);
  return s;
}

bool TDC::TextOut(int x, int y, const std::string& text, int count) {
  // A negative count, or one beyond the end, means the whole text: for four characters both -1 and
  // 10 give 4. The other text methods limit their count in the same way.
  int n = count < 0 || count > static_cast<int>(text.size()) ? static_cast<int>(text.size()) : count;
  return ::TextOutA(Handle, x, y, text.data(), n);
}

bool TDC::ExtTextOut(int x, int y, UINT options, const TRect* rect, const std::string& text, int count,
                     const int* dx) {
  // When dx is given, it must hold a distance for each of the n characters drawn.
  int n = count < 0 || count > static_cast<int>(text.size()) ? static_cast<int>(text.size()) : count;
  return ::ExtTextOutA(Handle, x, y, options, rect, text.data(), static_cast<UINT>(n), dx);
}

int TDC::DrawText(const std::string& text, int count, TRect& rect, UINT format) {
  int n = count < 0 || count > static_cast<int>(text.size()) ? static_cast<int>(text.size()) : count;
  return ::DrawTextA(Handle, text.data(), n, &rect, format);
}

TSize TDC::GetTextExtent(const std::string& text, int count) const {
  int n = count < 0 || count > static_cast<int>(text.size()) ? static_cast<int>(text.size()) : count;
  TSize s;
  ::GetTextExtentPoint32A(Handle, text.data(), n, &s);
  return s;
}

std::string TDC::GetTextFace() const {
  char face[LF_FACESIZE] = "";
  ::GetTextFaceA(Handle, sizeof face, face);
  return face;
}

TPaintDC::TPaintDC(HWND window) : Wnd(window) {
  Handle = ::BeginPaint(window, &Ps);
  // The context comes from BeginPaint and goes back through EndPaint, so the base class must not
  // delete it.
  ShouldDelete = false;
}

TPaintDC::~TPaintDC() {
  // The original objects go back while the context is still valid. Clearing Handle afterwards
  // keeps the base destructor, which runs next, from using it.
  RestoreObjects();
  ::EndPaint(Wnd, &Ps);
  Handle = nullptr;
}

TWindowDC::TWindowDC(HWND window) : Wnd(window) {
  Handle = ::GetWindowDC(window);
  ShouldDelete = false;
}

TWindowDC::~TWindowDC() {
  RestoreObjects();
  if (Handle) ::ReleaseDC(Wnd, Handle);
  Handle = nullptr;
}

TClientDC::TClientDC(HWND window) {
  Wnd = window;
  Handle = ::GetDC(window);
  // A context from GetDC is released, not deleted.
  ShouldDelete = false;
}

TScreenDC::TScreenDC() {
  Handle = ::GetDC(nullptr);
  ShouldDelete = false;
}

// CreateCompatibleDC makes a new context, so this one is owned and the base class deletes it. It
// starts with a bitmap of one pixel; select a larger one before drawing.
TMemoryDC::TMemoryDC() : TDC(::CreateCompatibleDC(nullptr), true) {}
TMemoryDC::TMemoryDC(const TDC& dc) : TDC(::CreateCompatibleDC(dc), true) {}
TMemoryDC::~TMemoryDC() = default;

// An information context answers questions about a device, such as its measures, but cannot be
// drawn on.
TIC::TIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init)
    : TDC(::CreateICA(driver, device, output, init), true) {}
TIC::~TIC() = default;

TPrintDC::TPrintDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init)
    : TDC(::CreateDCA(driver, device, output, init), true) {}
TPrintDC::~TPrintDC() = default;
