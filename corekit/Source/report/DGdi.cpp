/*
 * Keeps the fonts, pens and brushes of the reports in fixed tables, so that other code can name
 * them by a small number. Creating one returns the slot of an equal record if there is one, else
 * fills the first free slot, and gives -1 when the table is full. The records own the GDI handles
 * they create, so callers select them but must not delete them. GetDGdi builds the shared instance
 * on its first call; running Init again deletes the owned handles given out before. The last
 * functions build and select a 256-colour palette.
 */
#include "DGdi.h"

#include <cstring>
#include <vector>

// ---- DFontRec ----

DFontRec::DFontRec(const char* face, int points, int escapement)
    : height(20 * ClampPoints(points)), points(ClampPoints(points)) {
  // Zeroing everything first also ends the face name with a zero, since strncpy copies at most
  // LF_FACESIZE - 1 characters and may add none.
  std::memset(&logFont, 0, sizeof logFont);
  // There are 20 units to a point, so 12 points give -240. The minus sign asks GDI for the height
  // of the characters and not of the whole cell.
  logFont.lfHeight = -(this->points * 1440 / 72);
  logFont.lfEscapement = escapement;
  logFont.lfQuality = 2;  // PROOF_QUALITY
  if (face) std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
}

// The font handles are not copied. The new record creates its own when asked, as shared ones would
// be deleted twice.
DFontRec::DFontRec(const DFontRec& other) : logFont(other.logFont), height(other.height), points(other.points) {}

DFontRec& DFontRec::operator=(const DFontRec& other) {
  if (this == &other) return *this;
  // The handles were made from the old description, so they must go before it is replaced.
  release();
  logFont = other.logFont;
  height = other.height;
  points = other.points;
  return *this;
}

DFontRec::~DFontRec() { release(); }

void DFontRec::release() {
  for (HFONT& h : handles) {
    if (h) DeleteObject(h);
    h = nullptr;
  }
}

// The three styles form an index from 0 to 7: bold with underline is 4 + 1 = 5. A font is created
// when its style is first asked for and then kept; if creation fails, the slot stays null and the
// next call tries again.
HFONT DFontRec::GetFont(int bold, int italic, int underline) {
  int index = (bold ? 4 : 0) + (italic ? 2 : 0) + (underline ? 1 : 0);
  if (!handles[index]) {
    LOGFONT lf = logFont;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    handles[index] = CreateFontIndirectA(&lf);
  }
  return handles[index];
}

void DFontRec::setupHeight(HDC dc) {
  if (dc && !handles[0]) GetFont(0, 0, 0);
}

int DFontRec::Compare(const char* face, int points, int escapement) const {
  if (ClampPoints(points) != this->points || escapement != logFont.lfEscapement) return 0;
  // The name is cut and padded just as in the constructor, so an overlong face still matches its
  // record, and a null face matches an empty one.
  char name[LF_FACESIZE] = {};
  if (face) std::strncpy(name, face, LF_FACESIZE - 1);
  return std::strncmp(name, logFont.lfFaceName, LF_FACESIZE) == 0 ? 1 : 0;
}

// ---- DPenRec ----

DPenRec::DPenRec() : DPenRec(PS_SOLID, 25, 0) {}

DPenRec::DPenRec(int style, int width, COLORREF color) : owned(true) {
  logPen.lopnStyle = static_cast<UINT>(style);
  logPen.lopnWidth = POINT{width, 0};
  logPen.lopnColor = color;
  pen = CreatePenIndirect(&logPen);
}

// Wraps a handle made elsewhere, such as a stock pen, which the destructor then leaves alone. The
// description is only filler, so Compare never matches such a record.
DPenRec::DPenRec(HPEN handle) : pen(handle), owned(false) {
  logPen.lopnStyle = PS_SOLID;
  logPen.lopnWidth = POINT{0, 0};
  logPen.lopnColor = 0;
}

DPenRec::~DPenRec() {
  if (owned && pen) DeleteObject(pen);
}

int DPenRec::Compare(int style, int width, COLORREF color) const {
  return owned && pen && logPen.lopnStyle == static_cast<UINT>(style) && logPen.lopnWidth.x == width &&
                 logPen.lopnColor == color
             ? 1
             : 0;
}

// ---- DBrushRec ----

DBrushRec::DBrushRec() : DBrushRec(BS_SOLID, 0, 0) {}

DBrushRec::DBrushRec(unsigned style, COLORREF color, int hatch) : owned(true) {
  logBrush.lbStyle = style;
  logBrush.lbColor = color;
  logBrush.lbHatch = static_cast<ULONG_PTR>(hatch);
  brush = CreateBrushIndirect(&logBrush);
}

DBrushRec::DBrushRec(HBRUSH handle) : brush(handle), owned(false) {
  logBrush.lbStyle = BS_SOLID;
  logBrush.lbColor = 0;
  logBrush.lbHatch = 0;
}

DBrushRec::~DBrushRec() {
  if (owned && brush) DeleteObject(brush);
}

// Wrapped brushes are never matched, and neither are those GDI failed to create.
int DBrushRec::Compare(unsigned style, COLORREF color, int hatch) const {
  return owned && brush && logBrush.lbStyle == style && logBrush.lbColor == color &&
                 logBrush.lbHatch == static_cast<ULONG_PTR>(hatch)
             ? 1
             : 0;
}

// ---- DGdi ----

struct DGdi::Tables {
  DFontRec* fonts[kFonts] = {};
  DPenRec* pens[kPens] = {};
  DBrushRec* brushes[kBrushes] = {};

  // Deleting a record also deletes its own handles. The slots are set to null so that they count
  // as free and a second clear finds nothing to delete.
  void clear() {
    for (auto& f : fonts) delete f, f = nullptr;
    for (auto& p : pens) delete p, p = nullptr;
    for (auto& b : brushes) delete b, b = nullptr;
  }
  ~Tables() { clear(); }
};

namespace {
// A font id holds the table index in its low bits and the style flags beside it.
int FontIndex(unsigned long id) { return static_cast<int>(id & kFontIndexMask); }
}  // namespace

DGdi::DGdi() : tables(std::make_shared<Tables>()) {}
DGdi::~DGdi() = default;

void DGdi::Init() {
  // Opening the display once makes the window layer ready for measuring.
  if (HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr)) DeleteDC(ic);
  tables->clear();
  // Slot 0 holds the stock pen and brush, which the lookups fall back on. CreatePen and
  // CreateBrush start at slot 1 and so never replace them.
  tables->pens[0] = new DPenRec(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  tables->brushes[0] = new DBrushRec(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  static const int sizes[4] = {8, 12, 16, 20};
  // Ids 0 to 3 thus stand for 8, 12, 16 and 20 points; another order would change what these ids
  // mean.
  for (int i = 0; i < 4; ++i) tables->fonts[i] = new DFontRec("Times New Roman", sizes[i], 0);
}

int DGdi::InitFont(const char* face, int points, int escapement) {
  // Slots fill from the front and are only emptied all together, so the first free one ends the
  // search: no match can lie behind it.
  for (int i = 0; i < kFonts; ++i) {
    DFontRec*& f = tables->fonts[i];
    if (!f) {
      f = new DFontRec(face, points, escapement);
      return i;
    }
    if (f->Compare(face, points, escapement)) return i;
  }
  return -1;
}

DFontRec* DGdi::GetFontRec(unsigned long id) const {
  int index = FontIndex(id);
  return index < kFonts ? tables->fonts[index] : nullptr;
}

// Replaces the style flags in the caller's id and returns the same value. The old flags are
// cleared first, so a style not asked for is dropped. An id without a font is set to 0.
unsigned long DGdi::GetFont(unsigned long& id, bool bold, bool italic, bool underline) {
  if (!GetFontRec(id)) {
    id = 0;
    return 0;
  }
  id = (id & ~(kFontBold | kFontItalic | kFontUnderline)) | (bold ? kFontBold : 0) | (italic ? kFontItalic : 0) |
       (underline ? kFontUnderline : 0);
  return id;
}

HFONT DGdi::GetFontHandle(unsigned long id) {
  DFontRec* f = GetFontRec(id);
  if (!f) return nullptr;
  return f->GetFont((id & kFontBold) != 0, (id & kFontItalic) != 0, (id & kFontUnderline) != 0);
}

// Returns the object selected before, which the caller needs to put the DC back; null means there
// was no font or the selection failed.
HGDIOBJ DGdi::SelectFont(HDC dc, unsigned long id) {
  HFONT h = GetFontHandle(id);
  return h ? SelectObject(dc, h) : nullptr;
}

int DGdi::GetFontHeight(unsigned long id, HDC dc) {
  DFontRec* f = GetFontRec(id);
  if (!f) return 0;
  f->setupHeight(dc);
  return f->GetHeight();
}

void DGdi::SetupFonts(HDC dc) {
  if (!dc) return;
  for (DFontRec* f : tables->fonts)
    if (f) f->setupHeight(dc);
}

int DGdi::CreatePen(int style, int width, COLORREF color) {
  for (int i = 1; i < kPens; ++i) {
    DPenRec*& p = tables->pens[i];
    if (!p) {
      p = new DPenRec(style, width, color);
      return i;
    }
    if (p->Compare(style, width, color)) return i;
  }
  return -1;
}

int DGdi::CreateBrush(unsigned style, COLORREF color, int hatch) {
  for (int i = 1; i < kBrushes; ++i) {
    DBrushRec*& b = tables->brushes[i];
    if (!b) {
      b = new DBrushRec(style, color, hatch);
      return i;
    }
    if (b->Compare(style, color, hatch)) return i;
  }
  return -1;
}

HPEN DGdi::GetPen(int index) const {
  if (index < 0 || index >= kPens || !tables->pens[index]) return nullptr;
  return *tables->pens[index];
}

HBRUSH DGdi::GetBrush(int index) const {
  if (index < 0 || index >= kBrushes || !tables->brushes[index]) return nullptr;
  return *tables->brushes[index];
}

HGDIOBJ DGdi::SelectPen(HDC dc, int index) {
  HPEN p = GetPen(index);
  return p ? SelectObject(dc, p) : nullptr;
}

HGDIOBJ DGdi::SelectBrush(HDC dc, int index) {
  HBRUSH b = GetBrush(index);
  return b ? SelectObject(dc, b) : nullptr;
}

// A null or unknown pen yields 0, the slot of the stock black pen, so the result is usable as an
// index in any case.
int DGdi::LookupPen(HPEN pen) const {
  if (!pen) return 0;
  for (int i = 0; i < kPens; ++i)
    if (tables->pens[i] && static_cast<HPEN>(*tables->pens[i]) == pen) return i;
  return 0;
}

int DGdi::LookupBrush(HBRUSH brush) const {
  if (!brush) return 0;
  for (int i = 0; i < kBrushes; ++i)
    if (tables->brushes[i] && static_cast<HBRUSH>(*tables->brushes[i]) == brush) return i;
  return 0;
}

DGdi* GetDGdi() {
  // The static is set up once, on the first call, and the object is never deleted here.
  static DGdi* instance = [] {
    auto* gdi = new DGdi;
    gdi->Init();
    return gdi;
  }();
  return instance;
}

// Stores the slot number, because a handle has no lasting meaning outside the running program. A
// pen that is not in the table is written as 0.
long PenToClip(HPEN pen) { return GetDGdi()->LookupPen(pen); }

HPEN PenFromClip(long value) {
  DGdi* gdi = GetDGdi();
  // The range is tested on the long, before the cast could cut a large value down to a valid
  // index. With -1 or an empty slot the stock pen is returned.
  HPEN pen = value >= 0 && value < DGdi::kPens ? gdi->GetPen(static_cast<int>(value)) : nullptr;
  return pen ? pen : gdi->GetPen(0);
}

// ---- the application palette ----

int BuildAppPaletteEntries(int reserved, PALETTEENTRY* entries) {
  int n = 0;
  // The first entries are taken from the system's default palette. With a count outside 1 to 255
  // this is skipped and all 256 colours are generated; entries must have room for 256 either way.
  if (reserved >= 1 && reserved <= 255)
    n = static_cast<int>(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0,
                                           static_cast<UINT>(reserved), entries));
  BYTE red = 0, green = 0, blue = 0;
  for (int i = n; i < 256; ++i) {
    entries[i] = PALETTEENTRY{red, green, blue, 0};
    // The bytes wrap from 224 to 0, and each wrap moves the next colour on: 8 reds, 8 greens and 4
    // blues make 256 mixtures. If 20 entries are reserved, only the first 236 mixtures fit.
    red = static_cast<BYTE>(red + 32);
    if (red == 0) {
      green = static_cast<BYTE>(green + 32);
      if (green == 0) blue = static_cast<BYTE>(blue + 64);
    }
  }
  return n;
}

// Does nothing on a device without a palette. The palette is created on the first call and stored
// with the caller, who reuses it next time and has to delete it. The result is the palette to
// select back afterwards.
HPALETTE RealizeAppPalette(HDC dc, HPALETTE* palette) {
  if (!dc || !(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) || !palette) return nullptr;
  if (!*palette) {
    // LOGPALETTE with room for 256 entries: its header, then the entries.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    BuildAppPaletteEntries(GetDeviceCaps(dc, NUMRESERVED), lp->palPalEntry);
    *palette = CreatePalette(lp);
  }
  HPALETTE old = SelectPalette(dc, *palette, FALSE);
  RealizePalette(dc);
  return old;
}
