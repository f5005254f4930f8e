// The process-wide font, pen and brush tables of the reports, and the application palette.
//
// Reports name fonts, pens and brushes by small numbers: a font id holds the font's index in its low 16 bits
// and the style bits bold, italic and underline above them, so a template names a font once and uses every
// variant of it. Each record makes its GDI object on first use and keeps it for the run, so every report of
// the process shares the same objects.
#pragma once

#include <memory>

#include "owl/win/wingdi.h"
#include "plnexport.h"

// Font-id bits: the index (0 to 63) and the three style bits.
constexpr unsigned long kFontIndexMask = 0xFFFFul;
constexpr unsigned long kFontBold = 0x10000ul;
constexpr unsigned long kFontItalic = 0x20000ul;
constexpr unsigned long kFontUnderline = 0x40000ul;

class PLN_EXPORT DFontRec {
 public:
  // Point sizes are taken within 0 to kMaxPoints (20 inches, taller than any page): a larger size is that
  // size and a negative one 0, a font of no height that is never applied.
  static constexpr int kMaxPoints = 1440;
  static int ClampPoints(int points) { return points < 0 ? 0 : (points > kMaxPoints ? kMaxPoints : points); }

  // A zeroed LOGFONT of character height -20 x points (twips), proof quality, the escapement and the face
  // (at most 31 characters kept); no handles yet. The points are clamped first.
  DFontRec(const char* face, int points, int escapement);
  DFontRec(const DFontRec& other);
  // Copies the description; the handles stay with their owner (this record makes its own on first use).
  DFontRec& operator=(const DFontRec& other);
  ~DFontRec();

  // The variant's handle (bold x 4 + italic x 2 + underline), made on first use.
  HFONT GetFont(int bold, int italic, int underline);
  // With a DC and no normal variant yet, makes it.
  void setupHeight(HDC dc);
  // 20 x the point size.
  int GetHeight() const { return height; }
  int GetPoints() const { return points; }
  // 1 when face (case-sensitive), points (clamped) and escapement all match.
  int Compare(const char* face, int points, int escapement) const;
  const LOGFONT& GetLogFont() const { return logFont; }
  // The handle of a variant when it exists, without making it.
  HFONT Variant(int index) const { return handles[index & 7]; }

 private:
  void release();

  LOGFONT logFont;
  HFONT handles[8] = {};
  int height;
  int points;
};

class PLN_EXPORT DPenRec {
 public:
  // A solid black pen of width 25, owned, made at once.
  DPenRec();
  DPenRec(int style, int width, COLORREF color);
  // Wraps a handle it does not own.
  explicit DPenRec(HPEN pen);
  DPenRec(const DPenRec&) = delete;
  DPenRec& operator=(const DPenRec&) = delete;
  ~DPenRec();

  // 1 only for an owned pen with a handle and equal values.
  int Compare(int style, int width, COLORREF color) const;
  operator HPEN() const { return pen; }
  const LOGPEN& GetLogPen() const { return logPen; }
  bool IsOwned() const { return owned; }

 private:
  LOGPEN logPen;
  HPEN pen;
  bool owned;
};

class PLN_EXPORT DBrushRec {
 public:
  // A solid black brush, owned, made at once.
  DBrushRec();
  DBrushRec(unsigned style, COLORREF color, int hatch);
  // Wraps a handle it does not own (described as solid black).
  explicit DBrushRec(HBRUSH brush);
  DBrushRec(const DBrushRec&) = delete;
  DBrushRec& operator=(const DBrushRec&) = delete;
  ~DBrushRec();

  // 1 only for an owned brush with a handle and equal values.
  int Compare(unsigned style, COLORREF color, int hatch) const;
  operator HBRUSH() const { return brush; }
  const LOGBRUSH& GetLogBrush() const { return logBrush; }
  bool IsOwned() const { return owned; }

 private:
  LOGBRUSH logBrush;
  HBRUSH brush;
  bool owned;
};

class PLN_EXPORT DGdi {
 public:
  static constexpr int kFonts = 64;
  static constexpr int kPens = 32;
  static constexpr int kBrushes = 32;

  // Empty tables; Init fills the stock entries.
  DGdi();
  // A copy shares the records of the original (the tables live while either does).
  DGdi(const DGdi& other) = default;
  DGdi& operator=(const DGdi& other) = default;
  virtual ~DGdi();

  // Empties the tables, then pen 0 := the stock black pen, brush 0 := the stock black brush (neither owned),
  // fonts 0 to 3 := "Times New Roman" at 8, 12, 16 and 20 points.
  virtual void Init();

  // The first slot that is empty or holds the same face (case-sensitive), points and escapement; an empty slot
  // gets the new font. -1 when every slot holds another font.
  int InitFont(const char* face, int points, int escapement);
  // With no font at the id's index: id := 0 and 0. Else the style bits of id set or cleared as asked; id.
  unsigned long GetFont(unsigned long& id, bool bold, bool italic, bool underline);
  // The handle of the id's variant, made on first use; null when the index has no font.
  HFONT GetFontHandle(unsigned long id);
  // Selects the id's variant into dc; the object it displaced (null without a font).
  HGDIOBJ SelectFont(HDC dc, unsigned long id);
  // The record's height (20 x points), 0 without a font; with a DC the normal variant is made when missing.
  int GetFontHeight(unsigned long id, HDC dc = nullptr);
  // With a DC, makes the normal variant of every font that has none.
  void SetupFonts(HDC dc);
  // The record at a font index, null when there is none.
  DFontRec* GetFontRec(unsigned long id) const;

  // The first of slots 1 to 31 that is empty or holds an owned pen of these values; -1 when all are taken.
  int CreatePen(int style, int width, COLORREF color);
  int CreateBrush(unsigned style, COLORREF color, int hatch);
  // The handle of a slot; null for an empty slot or an index out of the table.
  HPEN GetPen(int index) const;
  HBRUSH GetBrush(int index) const;
  HGDIOBJ SelectPen(HDC dc, int index);
  HGDIOBJ SelectBrush(HDC dc, int index);
  // The slot holding that handle, searched from slot 0; 0 (the stock entry) when it is not in the table.
  int LookupPen(HPEN pen) const;
  int LookupBrush(HBRUSH brush) const;

 private:
  struct Tables;
  std::shared_ptr<Tables> tables;
};

// Pens in clip buffers: a pen is written as its slot in the process's table (a handle is no value to store);
// a value read back that names no pen of this run's table gives the stock pen of slot 0.
PLN_EXPORT long PenToClip(HPEN pen);
PLN_EXPORT HPEN PenFromClip(long value);

// The process-wide tables; the first call runs Init.
PLN_EXPORT DGdi* GetDGdi();

// The application palette's 256 entries: the first n copied from the stock default palette, n being reserved
// when it lies between 1 and 255 (and no more than the stock palette holds), then a colour cube from black,
// red stepping by 32 on every entry, green by 32 when red wraps, blue by 64 when both wrap. Returns n.
PLN_EXPORT int BuildAppPaletteEntries(int reserved, PALETTEENTRY* entries);

// On a palette device: makes the application palette into *palette on the first call, selects it (not as
// background) and realises it; returns the palette it displaced. Null and nothing done for no DC or a device
// without a palette.
PLN_EXPORT HPALETTE RealizeAppPalette(HDC dc, HPALETTE* palette);
