// The records behind GDI handles and device contexts (inside platform/owl only).
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <array>
#include <memory>
#include <vector>

#include "owl/win/wingdi.h"

namespace pln::gdi {

struct Obj {
  int type = 0;
  bool stock = false;
  int selected = 0;        // device contexts holding it
  bool deleteLater = false;
  virtual ~Obj() = default;
};

struct Pen : Obj {
  int style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
};

struct Bitmap;
struct Brush : Obj {
  int style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  QImage pattern;          // BS_PATTERN
  bool monoPattern = false;
};

struct Font : Obj {
  LOGFONTA lf{};
};

struct Bitmap : Obj {
  QImage image;            // Format_RGB32
  int bpp = 32;            // 1 for monochrome bitmaps: black and white only
  // A DIB section keeps its bits in the caller's layout; they are read in when selected and written back after.
  std::vector<uint8_t> dibInfo;
  uint8_t* dibBits = nullptr;
  size_t dibBitsSize = 0;
  ~Bitmap() override;
};

struct Region : Obj {
  QRegion region;
};

struct Palette : Obj {
  std::vector<PALETTEENTRY> entries;
};

// A font realised at a device size: glyphs and integer advances for each Windows-1252 code.
struct DevFont {
  QRawFont raw;
  std::array<quint32, 256> glyph{};
  std::array<int, 256> advance{};
  int ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0, avgWidth = 0, maxWidth = 0;
  double angle = 0;        // escapement, degrees counter-clockwise
  double xScale = 1;       // horizontal stretch of the glyphs for a width asked for (lfWidth)
  bool underline = false, strikeOut = false;
  LONG weight = FW_NORMAL;
  bool italic = false;
  std::string face;
};

enum class Target { Image, Face, Info, Printer };

struct State {
  int mapMode = MM_TEXT;
  POINT wOrg{0, 0}, vOrg{0, 0};
  SIZE wExt{1, 1}, vExt{1, 1};
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Font* font = nullptr;
  Bitmap* bitmap = nullptr;
  Palette* palette = nullptr;
  COLORREF text = 0, bk = 0xFFFFFF;
  int bkMode = OPAQUE;
  UINT align = 0;
  int rop2 = R2_COPYPEN;
  int fillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  POINT cp{0, 0};
  bool clipped = false;
  QRegion clip;            // device coordinates
};

struct Printer;

struct DC {
  Target target = Target::Image;
  HWND window = nullptr;
  QPainter* painter = nullptr;
  std::unique_ptr<QPainter> own;  // the painter this DC made
  QImage scratch;                  // a window DC outside painting, an information context
  QRegion base;                    // the device's own clip (the update region), empty when none
  QSize size;                      // device size in pixels
  QSize physical;                  // a printer's whole page when it is more than its printable area
  QPoint offset;                   // the printable area's corner on that page
  int dpiX = 96, dpiY = 96;
  bool paintDC = false;            // from BeginPaint
  bool frameDC = false;            // on the frame image of a window whose frame the window layer draws
  Printer* printer = nullptr;
  State s;
  std::vector<State> saved;
  std::shared_ptr<DevFont> font;   // realised for the current font and mapping
  double sx = 1, sy = 1, ox = 0, oy = 0;  // logical to device
  ~DC();
};

DC* ToDC(HDC dc);
HDC MakeFaceDC(QPainter* painter, HWND window, QPoint origin, QSize client, const QRegion& update);
void ReleaseFaceDC(HDC dc);
QColor ToQColor(COLORREF c);
COLORREF FromQRgb(QRgb c);
// Decoded DIB into a Format_RGB32 image (bits null: they follow the colour table).
QImage DibImage(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, int* bppOut);
// The bitmap written as the DIB described by info (its width, height and depth); false when it cannot be.
bool EncodeDib(const QImage& image, const uint8_t* info, size_t infoSize, uint8_t* bits, size_t bitsSize);
void SyncToDib(Bitmap* b);
// A brush drawing the image as its pattern (mono: 0 bits in the text colour, 1 bits in the background colour).
HBRUSH MakePatternBrush(const QImage& pattern, bool mono);
// The bytes a packed DIB spans by its own header (header, colour table and bits); 0 when the header is bad.
size_t DibPackedSize(const uint8_t* info);
void SyncFromDib(Bitmap* b);

}  // namespace pln::gdi
