// The class library's GDI objects: pens, brushes, fonts, bitmaps, device-independent bitmaps, palettes, regions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "owl/geometry.h"
#include "owl/win/wingdi.h"

// Wraps GDI handles in C++ objects. The common base holds one handle and an ownership flag. The
// derived classes either take over an existing handle or make a new object from a description, and
// then convert implicitly to the handle type a GDI call expects. TDib stands apart from them: it
// keeps its picture as bytes in its own memory and makes a device bitmap only on request.
class TDC;

// Copying is deleted, because two objects with the same handle could both claim to own it. Pass
// these objects by reference or pointer.
class PLN_EXPORT TGdiObject {
 public:
  virtual ~TGdiObject();
  HGDIOBJ GetHandle() const { return Handle; }
  operator HGDIOBJ() const { return Handle; }
  bool IsOK() const { return Handle != nullptr; }

 protected:
  // Leaves Handle null and ShouldDelete true, so a derived constructor that makes its own GDI
  // object has only Handle to set. IsOK stays false until it does.
  TGdiObject() = default;
  TGdiObject(HGDIOBJ handle, bool autoDelete) : Handle(handle), ShouldDelete(autoDelete) {}
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  HGDIOBJ Handle = nullptr;
  bool ShouldDelete = true;
};

class PLN_EXPORT TPen : public TGdiObject {
 public:
  // A handle passed in is borrowed unless autoDelete is true; the other handle-taking constructors
  // below have the same default.
  TPen(HPEN handle, bool autoDelete = false) : TGdiObject(handle, autoDelete) {}
  TPen(const TColor& color, int width = 1, int style = PS_SOLID);
  TPen(const LOGPEN& logPen);
  operator HPEN() const { return static_cast<HPEN>(Handle); }
};

// Declared ahead of its definition because a TBrush constructor takes a TBitmap by reference.
class PLN_EXPORT TBitmap;
class PLN_EXPORT TBrush : public TGdiObject {
 public:
  TBrush(HBRUSH handle, bool autoDelete = false) : TGdiObject(handle, autoDelete) {}
  TBrush(const TColor& color);
  TBrush(const TColor& color, int hatchStyle);
  TBrush(const TBitmap& pattern);
  TBrush(const LOGBRUSH& logBrush);
  operator HBRUSH() const { return static_cast<HBRUSH>(Handle); }
};

class PLN_EXPORT TFont : public TGdiObject {
 public:
  TFont(HFONT handle, bool autoDelete = false) : TGdiObject(handle, autoDelete) {}
  TFont(const LOGFONTA& logFont);
  // The arguments are positional, so a bold font has to spell out the ones before the weight:
  // TFont("Arial", -13, 0, 0, 0, FW_BOLD).
  TFont(LPCSTR facename, int height = 0, int width = 0, int escapement = 0, int orientation = 0,
        int weight = FW_NORMAL, uint8_t pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE, uint8_t italic = false,
        uint8_t underline = false, uint8_t strikeout = false, uint8_t charSet = DEFAULT_CHARSET,
        uint8_t outputPrecision = OUT_DEFAULT_PRECIS, uint8_t clipPrecision = CLIP_DEFAULT_PRECIS,
        uint8_t quality = DEFAULT_QUALITY);
  operator HFONT() const { return static_cast<HFONT>(Handle); }
  LOGFONTA GetObject() const;
  int GetHeight() const;
};

class PLN_EXPORT TBitmap : public TGdiObject {
 public:
  TBitmap(HBITMAP handle, bool autoDelete = false) : TGdiObject(handle, autoDelete) {}
  // The defaults describe one plane of one bit per pixel, a monochrome bitmap; for colour, pass
  // bitCount or use the constructor that takes a DC.
  TBitmap(int width, int height, uint8_t planes = 1, uint8_t bitCount = 1, const void* bits = nullptr);
  TBitmap(const TDC& dc, int width, int height);  // compatible with the DC
  TBitmap(HINSTANCE instance, TResId resId);
  operator HBITMAP() const { return static_cast<HBITMAP>(Handle); }
  int Width() const;
  int Height() const;
  TSize Size() const { return TSize(Width(), Height()); }
};

// A device-independent bitmap in its packed form (header, colour table, bits), checked when it is read.
class PLN_EXPORT TDib {
 public:
  explicit TDib(LPCSTR fileName);                 // a .BMP file
  TDib(HINSTANCE instance, TResId resId);         // an RT_BITMAP resource
  TDib(const void* packed, size_t size);          // memory
  TDib(int width, int height, int bitCount = 24); // blank
  bool IsOK() const { return Ok; }
  int Width() const;
  int Height() const;
  int BitsPixel() const;
  // Points into Packed, whose first bytes are the header, so the pointer lasts no longer than this
  // object. Check IsOK before reading through it.
  const BITMAPINFO* GetInfo() const { return reinterpret_cast<const BITMAPINFO*>(Packed.data()); }
  const void* GetBits() const { return Packed.data() + BitsOffset; }
  void* GetBits() { return Packed.data() + BitsOffset; }
  HBITMAP CreateBitmap() const;  // a device bitmap of the picture (caller deletes)

 private:
  bool Check();
  std::vector<uint8_t> Packed;
  // Distance in bytes from the start of Packed to the pixels. With a 40-byte header and a full
  // 256-colour table of 4 bytes each, that is 40 + 1024 = 1064.
  size_t BitsOffset = 0;
  bool Ok = false;
};

class PLN_EXPORT TPalette : public TGdiObject {
 public:
  TPalette(HPALETTE handle, bool autoDelete = false) : TGdiObject(handle, autoDelete) {}
  TPalette(const LOGPALETTE* logPalette);
  operator HPALETTE() const { return static_cast<HPALETTE>(Handle); }
  UINT GetNumEntries() const;
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
};

class PLN_EXPORT TRegion : public TGdiObject {
 public:
  TRegion();
  TRegion(const TRect& rect);
  TRegion(HRGN handle, bool autoDelete = false) : TGdiObject(handle, autoDelete) {}
  operator HRGN() const { return static_cast<HRGN>(Handle); }
  bool Contains(const TPoint& p) const { return PtInRegion(*this, p.x, p.y); }
  TRect GetRgnBox() const;
  // Regions cannot be copied, so there are just these in-place forms; to keep the left operand,
  // combine into another TRegion.
  TRegion& operator&=(const TRegion& o);
  TRegion& operator|=(const TRegion& o);
  TRegion& operator^=(const TRegion& o);
  TRegion& operator-=(const TRegion& o);
};
