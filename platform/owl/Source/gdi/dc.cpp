// Device contexts, mapping modes, objects and attributes.
#include <QGuiApplication>
#include <QPaintDevice>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "gdi_internal.h"
#include "wnd.h"

namespace pln::win {
// These two pointers belong to the window code; the static g_hooks further down points them at
// MakeFaceDC and ReleaseFaceDC before main runs, so that code gets a DC for a painter without
// calling this one directly.
extern HDC (*g_faceDC)(QPainter*);
extern void (*g_releaseFaceDC)(HDC);
}  // namespace pln::win

namespace pln::win {
// The font goes through DeleteObject and not plain delete, so one that a DC still holds lives on
// until that DC lets it go.
DialogState::~DialogState() {
  if (ownFont) DeleteObject(ownFont);
}
}  // namespace pln::win

namespace pln::gdi {

namespace {

// Addresses of the GDI objects that Make created and Free has not yet taken. A handle is the
// object's address, so membership here is what tells a live handle from a stale or foreign one
// before it is dereferenced.
std::unordered_set<void*>& Live() {
  static std::unordered_set<void*> live;
  return live;
}
// The same register for device contexts. It is separate because a DC is not an Obj; GetObjectType
// therefore asks one register and then the other.
std::unordered_set<DC*>& LiveDCs() {
  static std::unordered_set<DC*> live;
  return live;
}

template <class T>
T* Make(int type) {
  // The address registered is that of the Obj base, which is what ToObj looks up. Handles are cast
  // straight from the derived pointer, so Obj has to stay at the start of each object type.
  auto* o = new T;
  o->type = type;
  Live().insert(static_cast<Obj*>(o));
  return o;
}

Obj* ToObj(HGDIOBJ h) {
  // The cast alone reads no memory; the object is touched after the lookup succeeds. Callers then
  // use dynamic_cast or the type field to find out which kind they were given.
  if (!h) return nullptr;
  auto* o = static_cast<Obj*>(h);
  return Live().count(o) ? o : nullptr;
}

void Free(Obj* o) {
  // The entry leaves the register before the memory goes, so the handle reads as unknown from then
  // on.
  Live().erase(o);
  delete o;
}

// The arrays are laid out so that a stock index, less the first index of its kind, is the slot.
// The stock flag makes DeleteObject answer TRUE without freeing, because these objects are shared
// by all DCs.
struct Stock {
  Brush* brushes[6];
  Pen* pens[3];
  Font* fonts[8];
  Palette* palette;
  Bitmap* mono;  // the 1x1 monochrome bitmap of a new memory DC
  Stock() {
    // The order follows WHITE_BRUSH to NULL_BRUSH. The last slot's colour has no meaning, since
    // its style is BS_NULL.
    const COLORREF bc[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), 0, 0};
    for (int i = 0; i < 6; ++i) {
      brushes[i] = Make<Brush>(OBJ_BRUSH);
      brushes[i]->color = bc[i];
      brushes[i]->style = i == NULL_BRUSH ? BS_NULL : BS_SOLID;
      brushes[i]->stock = true;
    }
    const COLORREF pc[] = {RGB(255, 255, 255), 0, 0};
    for (int i = 0; i < 3; ++i) {
      pens[i] = Make<Pen>(OBJ_PEN);
      pens[i]->color = pc[i];
      pens[i]->style = i == 2 ? PS_NULL : PS_SOLID;
      pens[i]->stock = true;
    }
    // OEM_FIXED, ANSI_FIXED, ANSI_VAR, SYSTEM, DEVICE_DEFAULT, (palette), SYSTEM_FIXED, DEFAULT_GUI
    struct F { const char* face; LONG h; LONG w; } fs[] = {
        {"Courier New", -13, FW_NORMAL}, {"Courier New", -13, FW_NORMAL}, {"MS Sans Serif", -11, FW_NORMAL},
        {"MS Sans Serif", -13, FW_BOLD},  {"MS Sans Serif", -13, FW_BOLD}, {"MS Sans Serif", -11, FW_NORMAL},
        {"Courier New", -13, FW_NORMAL},  {"MS Sans Serif", -11, FW_NORMAL}};
    // Slot 5 falls on the index of DEFAULT_PALETTE (15 - 10) and is there to keep the later fonts
    // in step: SYSTEM_FIXED_FONT is 16, slot 6. GetStockObject answers the palette before it looks
    // at fonts.
    for (int i = 0; i < 8; ++i) {
      fonts[i] = Make<Font>(OBJ_FONT);
      fonts[i]->stock = true;
      fonts[i]->lf.lfHeight = fs[i].h;
      fonts[i]->lf.lfWeight = fs[i].w;
      std::strncpy(fonts[i]->lf.lfFaceName, fs[i].face, LF_FACESIZE - 1);
    }
    palette = Make<Palette>(OBJ_PAL);
    palette->stock = true;
    for (int i = 0; i < 20; ++i) {
      static const BYTE v[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                    {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                    {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                    {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                    {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
      palette->entries.push_back({v[i][0], v[i][1], v[i][2], 0});
    }
    mono = Make<Bitmap>(OBJ_BITMAP);
    mono->stock = true;
    mono->bpp = 1;
    mono->image = QImage(1, 1, QImage::Format_RGB32);
    mono->image.fill(Qt::black);
  }
};

// Built on the first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
Stock& Stocks() {
  static Stock s;
  return s;
}

// System colour brushes are the colour index + 1 (as a class background takes them).
bool SysBrush(HGDIOBJ h, COLORREF& color) {
  // A small number cannot be an object's address, so 1 to 25 are read as colours 0 to 24; for
  // example 6 gives GetSysColor(5), the window background. Callers test this before ToObj, which
  // would reject such a value. Zero stays a null handle.
  auto v = reinterpret_cast<uintptr_t>(h);
  if (v == 0 || v > 25) return false;
  color = GetSysColor(static_cast<int>(v - 1));
  return true;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, so mirrored axes round alike.
int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// The bits are released with free, so they must come from malloc or its kin; null is fine. The
// pointer GetObjectA hands out in BITMAP dies with the bitmap.
Bitmap::~Bitmap() { std::free(dibBits); }

void FreePrinter(DC* d);

// The painter has to finish before the image it draws on goes, and scratch is a member of this
// same DC. DeleteDC has already reset own; this covers a DC destroyed another way.
DC::~DC() {
  if (own) own->end();
  FreePrinter(this);
}

// Null, deleted and foreign handles all come back as null, which lets each GDI call return its
// failure value without touching the memory.
DC* ToDC(HDC h) {
  auto* d = reinterpret_cast<DC*>(h);
  return d && LiveDCs().count(d) ? d : nullptr;
}

// COLORREF keeps red in the low byte and QRgb keeps blue there, so the two are converted channel
// by channel and never copied as numbers. Alpha is dropped on the way back.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// ---- mapping ----

void UpdateMapping(DC* d);
void Realise(DC* d);

namespace {

// Counts one more holder of the object: a DC's current state or one of its saved states. Null is
// accepted, since DCs without a bitmap have an empty slot.
void Attach(DC*, Obj* o) {
  if (o) ++o->selected;
}
// The last holder to let go frees an object whose deletion was asked for meanwhile. After this
// call the pointer may be dead, so anything still needed from the object must be read first.
void Detach(Obj* o) {
  if (!o) return;
  --o->selected;
  if (o->selected <= 0 && o->deleteLater) Free(o);
}

// The defaults are the black pen, white brush, system font and default palette. The bitmap slot
// stays null; a non-null one marks a true memory DC, and SelectObject relies on that.
void InitState(DC* d) {
  Stock& st = Stocks();
  d->s.pen = st.pens[1];
  d->s.brush = st.brushes[WHITE_BRUSH];
  d->s.font = st.fonts[SYSTEM_FONT - OEM_FIXED_FONT];
  d->s.palette = st.palette;
  Attach(d, d->s.pen);
  Attach(d, d->s.brush);
  Attach(d, d->s.font);
  Attach(d, d->s.palette);
  UpdateMapping(d);
}

// The DC is registered here and taken out in DeleteDC. It has no painter yet: the caller sets the
// size and either starts one, borrows one or, for an information DC, leaves it null.
DC* NewDC(Target t) {
  auto* d = new DC;
  d->target = t;
  LiveDCs().insert(d);
  InitState(d);
  return d;
}

// The new painter begins on dev before the assignment destroys the old one, and a paint device
// takes one painter at a time, so callers end the old one first. A new painter has no clip; call
// ApplyClip after this if the DC has one.
void StartPainter(DC* d, QPaintDevice* dev) {
  d->own = std::make_unique<QPainter>(dev);
  d->painter = d->own.get();
  d->painter->setRenderHint(QPainter::Antialiasing, false);
  d->painter->setRenderHint(QPainter::TextAntialiasing, true);
}

// Two limits meet here: s.clip, which the program sets, and base, which the layer sets for
// painting or frame drawing. An empty base means no limit, not that nothing may be drawn. Call
// this after changing either one or the painter.
void ApplyClip(DC* d) {
  if (!d->painter) return;
  if (!d->s.clipped && d->base.isEmpty()) {
    d->painter->setClipping(false);
    return;
  }
  // With a base but no program clip the start is the whole surface, cut down to the base.
  QRegion r = d->s.clipped ? d->s.clip : QRegion(0, 0, d->size.width(), d->size.height());
  if (!d->base.isEmpty()) r &= d->base;
  d->painter->setClipRegion(r);
}

}  // namespace

// Turns the mode, extents and origins into one scale and offset per axis: device = logical * sx +
// ox. Whoever changes any of them must call this, since the conversions read just the results.
void UpdateMapping(DC* d) {
  State& s = d->s;
  double wx = s.wExt.cx, wy = s.wExt.cy, vx = s.vExt.cx, vy = s.vExt.cy;
  // perInch is the number of logical units in an inch. For MM_LOMETRIC at 96 dpi sx is 96 / 254,
  // so 254 units cover 96 pixels; the minus makes y grow upwards.
  auto metric = [&](double perInch) {
    wx = wy = perInch;
    vx = d->dpiX;
    vy = -d->dpiY;
  };
  switch (s.mapMode) {
    case MM_LOMETRIC: metric(254); break;
    case MM_HIMETRIC: metric(2540); break;
    case MM_LOENGLISH: metric(100); break;
    case MM_HIENGLISH: metric(1000); break;
    case MM_TWIPS: metric(1440); break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: break;
    default: wx = wy = vx = vy = 1; break;
  }
  // With window extents 100, 100 and viewport extents 400, -200 the scales are 4 and 2; m is 2, so
  // vx becomes 200 and vy -200, giving sx 2 and sy -2. Only local copies change, so the program
  // may set the two extents in either order.
  if (s.mapMode == MM_ISOTROPIC && wx && wy) {
    // Both axes take the smaller scale, keeping each axis' sign.
    double ax = std::abs(vx / wx), ay = std::abs(vy / wy), m = std::min(ax, ay);
    vx = (vx < 0 ? -1 : 1) * m * std::abs(wx);
    vy = (vy < 0 ? -1 : 1) * m * std::abs(wy);
  }
  d->sx = wx ? vx / wx : 1;
  d->sy = wy ? vy / wy : 1;
  // The window origin must land on the viewport origin: with wOrg.x 100, vOrg.x 10 and scale 2, ox
  // is -190, and logical 100 maps to 200 - 190 = 10.
  d->ox = s.vOrg.x - s.wOrg.x * d->sx;
  d->oy = s.vOrg.y - s.wOrg.y * d->sy;
  // The prepared font is dropped with the old mapping, just as when another font is selected.
  d->font.reset();
}

// Wraps a painter that the caller owns. It is put in painter and not in own, so DeleteDC will not
// end it. The clip is applied after the translation, so update is in client coordinates, and the
// save here is undone in ReleaseFaceDC.
HDC MakeFaceDC(QPainter* painter, HWND window, QPoint origin, QSize client, const QRegion& update) {
  DC* d = NewDC(Target::Face);
  d->window = window;
  d->painter = painter;
  painter->save();
  painter->translate(origin);
  painter->setRenderHint(QPainter::Antialiasing, false);
  d->size = client;
  d->base = update;
  ApplyClip(d);
  return reinterpret_cast<HDC>(d);
}

// Gives the painter back as it came: restore drops the translation, clip and hints set for the DC.
// This has to come before DeleteDC, which forgets the pointer without restoring it.
void ReleaseFaceDC(HDC h) {
  DC* d = ToDC(h);
  if (!d) return;
  if (d->target == Target::Face && d->painter) d->painter->restore();
  d->painter = nullptr;
  DeleteDC(h);
}

namespace {
struct Hooks {
  Hooks() {
    // A DC made this way covers the painter's whole device, with no window and no update limit.
    pln::win::g_faceDC = [](QPainter* p) {
      QRect r = p->device() ? QRect(0, 0, p->device()->width(), p->device()->height()) : QRect();
      return MakeFaceDC(p, nullptr, QPoint(0, 0), r.size(), QRegion());
    };
    pln::win::g_releaseFaceDC = ReleaseFaceDC;
  }
} g_hooks;
}  // namespace

// SyncFromDib comes first so that pixels the program wrote through dibBits are included. The deep
// copy keeps later drawing on the bitmap out of the result. With a null image the call just tells
// whether the handle is a bitmap.
bool BitmapImage(HBITMAP h, void* image) {
  auto* b = dynamic_cast<Bitmap*>(ToObj(h));
  if (!b) return false;
  SyncFromDib(b);
  if (image) *static_cast<QImage*>(image) = b->image.copy();
  return true;
}

bool SaveBitmapPng(HBITMAP h, const char* path) {
  QImage image;
  return path && BitmapImage(h, &image) && image.save(QString::fromUtf8(path), "PNG");
}

// out is a QFont. A negative lfHeight is the character height, so -13 gives 13 pixels; a positive
// one is a cell height, so 16 gives Round(14.08) = 14; zero gives 12. No DC is involved, so the
// height is not scaled by a mapping.
bool QtFont(HFONT h, void* out) {
  auto* f = dynamic_cast<Font*>(ToObj(h));
  if (!f) return false;
  const LOGFONTA& lf = f->lf;
  QFont q(QString::fromLatin1(lf.lfFaceName[0] ? lf.lfFaceName : "MS Sans Serif"));
  LONG height = lf.lfHeight ? std::abs(lf.lfHeight) : 12;
  if (lf.lfHeight > 0) height = std::max<LONG>(1, Round(height * 0.88));  // a cell height less its leading
  q.setPixelSize(static_cast<int>(height));
  if (lf.lfWeight >= 600) q.setBold(true);
  q.setItalic(lf.lfItalic != 0);
  q.setUnderline(lf.lfUnderline != 0);
  q.setStrikeOut(lf.lfStrikeOut != 0);
  if (out) *static_cast<QFont*>(out) = q;
  return true;
}

// The DC draws on its own scratch image, which is at least 1 by 1 because a painter cannot start
// on a null image; size still reports what was asked, even zero. With no bitmap in its state,
// SelectObject refuses to put one in.
HDC MakeImageDC(HWND window, QSize size) {
  DC* d = NewDC(Target::Image);
  d->window = window;
  d->scratch = QImage(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
  d->scratch.fill(Qt::white);
  d->size = size;
  StartPainter(d, &d->scratch);
  return reinterpret_cast<HDC>(d);
}

}  // namespace pln::gdi

using namespace pln::gdi;

// ---- device contexts ----

HDC CreateCompatibleDC(HDC) {
  // The new DC holds the 1x1 monochrome bitmap, whatever DC was passed. CreateCompatibleBitmap on
  // it therefore gives a monochrome bitmap until a colour one is selected, so programs pass the
  // window's DC there.
  pln::win::EnsureQt();
  DC* d = NewDC(Target::Image);
  Bitmap* b = Stocks().mono;
  d->s.bitmap = b;
  Attach(d, b);
  d->size = b->image.size();
  StartPainter(d, &b->image);
  return reinterpret_cast<HDC>(d);
}

// An information DC for the display answers questions about size and mapping but has no painter.
// The driver name is compared without case; other drivers, and a null one, go to CreateDCA.
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devmode) {
  if (driver && lstrcmpiA(driver, "DISPLAY") == 0) {
    pln::win::EnsureQt();
    DC* d = NewDC(Target::Info);
    d->scratch = QImage(1, 1, QImage::Format_RGB32);
    d->size = QSize(GetSystemMetrics(0 /*SM_CXSCREEN*/), GetSystemMetrics(1 /*SM_CYSCREEN*/));
    return reinterpret_cast<HDC>(d);
  }
  return CreateDCA(driver, device, port, devmode);
}

// The order matters: the painter ends first so the pixels are complete, then SyncToDib brings them
// to the bitmap's DIB memory, and then the holds are dropped, which may free the bitmap. Saved
// states have holds of their own, so levels never restored are released too.
BOOL DeleteDC(HDC h) {
  DC* d = ToDC(h);
  if (!d) return FALSE;
  if (d->own) d->own->end();
  d->own.reset();
  d->painter = nullptr;
  if (d->s.bitmap) SyncToDib(d->s.bitmap);
  for (State& st : d->saved) {
    Detach(st.pen), Detach(st.brush), Detach(st.font), Detach(st.bitmap), Detach(st.palette);
  }
  Detach(d->s.pen), Detach(d->s.brush), Detach(d->s.font), Detach(d->s.bitmap), Detach(d->s.palette);
  LiveDCs().erase(d);
  delete d;
  return TRUE;
}

HWND WindowFromDC(HDC h) {
  DC* d = ToDC(h);
  return d ? d->window : nullptr;
}

// The copy counts as another holder of each object, so one that is deselected and deleted after
// the save survives until RestoreDC or DeleteDC. Levels start at 1, which leaves 0 for failure.
int SaveDC(HDC h) {
  DC* d = ToDC(h);
  if (!d) return 0;
  d->saved.push_back(d->s);
  State& st = d->saved.back();
  Attach(d, st.pen), Attach(d, st.brush), Attach(d, st.font), Attach(d, st.bitmap), Attach(d, st.palette);
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC h, int level) {
  DC* d = ToDC(h);
  if (!d || d->saved.empty()) return FALSE;
  int n = static_cast<int>(d->saved.size());
  // A negative level counts back from the newest: with three saved, -1 becomes 3 and -3 becomes 1.
  // Restoring level 1 also throws away 2 and 3.
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return FALSE;
  Bitmap* before = d->s.bitmap;
  while (static_cast<int>(d->saved.size()) > level) {
    State& st = d->saved.back();
    Detach(st.pen), Detach(st.brush), Detach(st.font), Detach(st.bitmap), Detach(st.palette);
    d->saved.pop_back();
  }
  Detach(d->s.pen), Detach(d->s.brush), Detach(d->s.font), Detach(d->s.bitmap), Detach(d->s.palette);
  // The saved copy's holds pass to the current state, so there is no Attach here and the entry is
  // popped without a Detach.
  d->s = d->saved.back();
  d->saved.pop_back();
  if (d->s.bitmap != before && d->s.bitmap && d->target == Target::Image && d->own) {
    d->own->end();
    if (before) SyncToDib(before);
    SyncFromDib(d->s.bitmap);
    d->size = d->s.bitmap->image.size();
    StartPainter(d, &d->s.bitmap->image);
  }
  // Scale, offsets and the painter's clip are derived from the state and were not saved with it,
  // so both are worked out again.
  UpdateMapping(d);
  ApplyClip(d);
  return TRUE;
}

int GetDeviceCaps(HDC h, int index) {
  DC* d = ToDC(h);
  if (!d) return 0;
  int w = d->size.width(), ht = d->size.height();
  bool printer = d->target == Target::Printer;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Millimetres from pixels: 960 pixels at 96 dpi give 254.
    case HORZSIZE: return Round(w * 25.4 / d->dpiX);
    case VERTSIZE: return Round(ht * 25.4 / d->dpiY);
    case HORZRES: return w;
    case VERTRES: return ht;
    case BITSPIXEL: return d->s.bitmap && d->s.bitmap->bpp == 1 ? 1 : 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return d->dpiX;
    case LOGPIXELSY: return d->dpiY;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    // A DC with no physical page size set reports its drawing size instead.
    case PHYSICALWIDTH: return d->physical.isEmpty() ? w : d->physical.width();
    case PHYSICALHEIGHT: return d->physical.isEmpty() ? ht : d->physical.height();
    case PHYSICALOFFSETX: return d->offset.x();
    case PHYSICALOFFSETY: return d->offset.y();
    default: return 0;
  }
}

// ---- coordinates ----

int SetMapMode(HDC h, int mode) {
  DC* d = ToDC(h);
  if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = d->s.mapMode;
  d->s.mapMode = mode;
  if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) {
    // Going from one of these two modes to the other keeps the extents the program has set.
    if (old != MM_ISOTROPIC && old != MM_ANISOTROPIC) {
      // Windows starts the extents at the old mode's scale (1:1 from MM_TEXT).
      d->s.wExt = {1, 1};
      d->s.vExt = {1, 1};
    }
  }
  UpdateMapping(d);
  return old;
}

int GetMapMode(HDC h) {
  DC* d = ToDC(h);
  return d ? d->s.mapMode : 0;
}

// Declares d for the rest of the function and returns ret when the handle is not a live DC, so it
// stands first in a body and is used once there.
#define PLN_DC_OR(ret)  \
  DC* d = ToDC(h);      \
  if (!d) return ret;

BOOL SetWindowOrgEx(HDC h, int x, int y, LPPOINT old) {
  PLN_DC_OR(FALSE)
  if (old) *old = d->s.wOrg;
  d->s.wOrg = {x, y};
  UpdateMapping(d);
  return TRUE;
}
BOOL GetWindowOrgEx(HDC h, LPPOINT org) {
  PLN_DC_OR(FALSE)
  if (org) *org = d->s.wOrg;
  return TRUE;
}
// Goes through SetWindowOrgEx, which fills old and refreshes the mapping. The shift is in logical
// units, while the viewport variant below shifts by device units.
BOOL OffsetWindowOrgEx(HDC h, int dx, int dy, LPPOINT old) {
  PLN_DC_OR(FALSE)
  return SetWindowOrgEx(h, d->s.wOrg.x + dx, d->s.wOrg.y + dy, old);
}
BOOL SetViewportOrgEx(HDC h, int x, int y, LPPOINT old) {
  PLN_DC_OR(FALSE)
  if (old) *old = d->s.vOrg;
  d->s.vOrg = {x, y};
  UpdateMapping(d);
  return TRUE;
}
BOOL GetViewportOrgEx(HDC h, LPPOINT org) {
  PLN_DC_OR(FALSE)
  if (org) *org = d->s.vOrg;
  return TRUE;
}
BOOL OffsetViewportOrgEx(HDC h, int dx, int dy, LPPOINT old) {
  PLN_DC_OR(FALSE)
  return SetViewportOrgEx(h, d->s.vOrg.x + dx, d->s.vOrg.y + dy, old);
}

namespace {
// The extents as a program may read them. In MM_ISOTROPIC the viewport is the adjusted one: window
// 100, 100 with viewport 400, 200 requested reports 200, 200. Fixed modes report units per inch
// against dots per inch.
SIZE CurrentExt(DC* d, bool window) {
  int m = d->s.mapMode;
  if (m == MM_TEXT) return {1, 1};
  if (m == MM_ISOTROPIC || m == MM_ANISOTROPIC) {
    if (window) return d->s.wExt;
    if (m == MM_ANISOTROPIC) return d->s.vExt;
    return {Round(d->sx * d->s.wExt.cx), Round(d->sy * d->s.wExt.cy)};
  }
  // Indexed by map mode: MM_TWIPS is 6 and gives 1440. The numbers must agree with those in
  // UpdateMapping, or a program that scales by the extents will disagree with what is drawn.
  static const int per[] = {0, 1, 254, 2540, 100, 1000, 1440};
  return window ? SIZE{per[m], per[m]} : SIZE{d->dpiX, -d->dpiY};
}
}  // namespace

BOOL SetWindowExtEx(HDC h, int x, int y, SIZE* old) {
  PLN_DC_OR(FALSE)
  if (old) *old = CurrentExt(d, true);
  // In the other modes the extents are fixed: the call succeeds and fills old, but changes
  // nothing.
  if (d->s.mapMode != MM_ISOTROPIC && d->s.mapMode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  d->s.wExt = {x, y};
  UpdateMapping(d);
  return TRUE;
}
BOOL GetWindowExtEx(HDC h, SIZE* ext) {
  PLN_DC_OR(FALSE)
  if (ext) *ext = CurrentExt(d, true);
  return TRUE;
}
BOOL SetViewportExtEx(HDC h, int x, int y, SIZE* old) {
  PLN_DC_OR(FALSE)
  if (old) *old = CurrentExt(d, false);
  if (d->s.mapMode != MM_ISOTROPIC && d->s.mapMode != MM_ANISOTROPIC) return TRUE;
  // A zero viewport extent would make the scale zero, and DPtoLP divides by it.
  if (x == 0 || y == 0) return FALSE;
  d->s.vExt = {x, y};
  UpdateMapping(d);
  return TRUE;
}
BOOL GetViewportExtEx(HDC h, SIZE* ext) {
  PLN_DC_OR(FALSE)
  if (ext) *ext = CurrentExt(d, false);
  return TRUE;
}

// Each point is rounded by itself, so a trip to device units and back can shift at scales below 1:
// at 0.5, logical 3 becomes 2, which converts back to 4. A null array is accepted and does
// nothing.
BOOL LPtoDP(HDC h, LPPOINT pts, int count) {
  PLN_DC_OR(FALSE)
  for (int i = 0; pts && i < count; ++i)
    pts[i] = {Round(pts[i].x * d->sx + d->ox), Round(pts[i].y * d->sy + d->oy)};
  return TRUE;
}

BOOL DPtoLP(HDC h, LPPOINT pts, int count) {
  PLN_DC_OR(FALSE)
  for (int i = 0; pts && i < count; ++i)
    pts[i] = {Round((pts[i].x - d->ox) / d->sx), Round((pts[i].y - d->oy) / d->sy)};
  return TRUE;
}

// ---- objects ----

HGDIOBJ GetStockObject(int index) {
  Stock& st = Stocks();
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return st.brushes[index];
  if (index >= WHITE_PEN && index <= NULL_PEN) return st.pens[index - WHITE_PEN];
  // This must come before the font range, which contains the palette's index.
  if (index == DEFAULT_PALETTE) return st.palette;
  if (index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT) return st.fonts[index - OEM_FIXED_FONT];
  if (index == DC_BRUSH) return st.brushes[WHITE_BRUSH];
  if (index == DC_PEN) return st.pens[1];
  return nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  Pen* p = Make<Pen>(OBJ_PEN);
  p->style = style;
  // A negative width becomes 0. The colour below keeps just its three channels, since the top byte
  // of a COLORREF may carry palette flags.
  p->width = std::max(0, width);
  p->color = color & 0xFFFFFF;
  // Styled pens wider than one pixel draw solid (as Windows does).
  if (p->width > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT) p->style = PS_SOLID;
  return reinterpret_cast<HPEN>(p);
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  return lp ? CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  Brush* b = Make<Brush>(OBJ_BRUSH);
  b->color = color & 0xFFFFFF;
  return reinterpret_cast<HBRUSH>(b);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  Brush* b = Make<Brush>(OBJ_BRUSH);
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color & 0xFFFFFF;
  return reinterpret_cast<HBRUSH>(b);
}

// The brush takes its own copy of the top left 8 by 8 pixels, or fewer if the bitmap is smaller,
// so the bitmap can be changed or deleted afterwards.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto* bm = dynamic_cast<Bitmap*>(ToObj(bitmap));
  if (!bm) return nullptr;
  SyncFromDib(bm);
  Brush* b = Make<Brush>(OBJ_BRUSH);
  b->style = BS_PATTERN;
  b->pattern = bm->image.copy(0, 0, std::min(8, bm->image.width()), std::min(8, bm->image.height()));
  b->monoPattern = bm->bpp == 1;
  return reinterpret_cast<HBRUSH>(b);
}

// Takes the image at its full size, unlike CreatePatternBrush. A null image gives a null handle,
// which is also how an unreadable packed DIB fails in CreateDIBPatternBrushPt.
HBRUSH pln::gdi::MakePatternBrush(const QImage& pattern, bool mono) {
  if (pattern.isNull()) return nullptr;
  Brush* b = Make<Brush>(OBJ_BRUSH);
  b->style = BS_PATTERN;
  b->pattern = pattern.convertToFormat(QImage::Format_RGB32);
  b->monoPattern = mono;
  return reinterpret_cast<HBRUSH>(b);
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT) {
  // The caller vouches for the memory as on Windows; the header's own sizes bound what is read.
  const auto* info = static_cast<const uint8_t*>(packedDib);
  if (!info) return nullptr;
  return MakePatternBrush(DibImage(info, DibPackedSize(info), nullptr, 0, nullptr), false);
}

// lbHatch depends on the style: a hatch number for BS_HATCHED, a bitmap handle for BS_PATTERN.
// BS_NULL returns the shared stock brush, on which a later DeleteObject has no effect.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
  }
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  Font* f = Make<Font>(OBJ_FONT);
  f->lf = *lf;
  // The structure is copied whole from the caller, whose name may fill the array; QtFont reads it
  // as a C string, so it must end with a zero.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return reinterpret_cast<HFONT>(f);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf{height,
              width,
              escapement,
              orientation,
              weight,
              static_cast<BYTE>(italic),
              static_cast<BYTE>(underline),
              static_cast<BYTE>(strikeOut),
              static_cast<BYTE>(charSet),
              static_cast<BYTE>(outPrecision),
              static_cast<BYTE>(clipPrecision),
              static_cast<BYTE>(quality),
              static_cast<BYTE>(pitchAndFamily),
              {}};
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  // Besides the limit on each side, the area may be at most 2^27 pixels: 32768 by 4096 just
  // passes, and takes 512 MB at four bytes a pixel.
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768 || planes != 1 ||
      static_cast<int64_t>(width) * height > (1 << 27))
    return nullptr;
  pln::win::EnsureQt();
  Bitmap* b = Make<Bitmap>(OBJ_BITMAP);
  // The image is 32-bit whatever the depth; bpp remembers that a bitmap is monochrome, for
  // GetObjectA, GetDeviceCaps and CreateCompatibleBitmap.
  b->bpp = bpp == 1 ? 1 : 32;
  b->image = QImage(width, height, QImage::Format_RGB32);
  b->image.fill(Qt::black);
  if (bits) {
    const auto* p = static_cast<const uint8_t*>(bits);
    if (bpp == 1) {
      // A row 17 pixels wide takes 4 bytes. The leftmost pixel is the top bit: x = 10 is in byte 1
      // under mask 0x20.
      int stride = ((width + 15) / 16) * 2;  // device bitmaps' rows are word-aligned
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          b->image.setPixel(x, y, (p[y * stride + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFF : 0xFF000000);
    } else if (bpp == 32 || bpp == 24) {
      // Rows are padded to an even number of bytes: three 24-bit pixels need 9 and take 10. They
      // run from the top down, and each pixel is stored blue, green, red.
      int bytes = static_cast<int>(bpp / 8), stride = ((width * bytes + 1) / 2) * 2;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const uint8_t* q = p + y * stride + x * bytes;
          b->image.setPixel(x, y, qRgb(q[2], q[1], q[0]));
        }
    }
  }
  return reinterpret_cast<HBITMAP>(b);
}

HBITMAP CreateCompatibleBitmap(HDC h, int width, int height) {
  DC* d = ToDC(h);
  if (!d) return nullptr;
  bool mono = d->target == Target::Image && d->s.bitmap && d->s.bitmap->bpp == 1;
  // Zero and negative sizes are raised to 1, so they give a small bitmap and not a failure; sizes
  // over the limits in CreateBitmap still return null.
  HBITMAP b = CreateBitmap(std::max(1, width), std::max(1, height), 1, mono ? 1 : 32, nullptr);
  return b;
}

DWORD GetObjectType(HGDIOBJ h) {
  if (Obj* o = ToObj(h)) return static_cast<DWORD>(o->type);
  if (auto* d = ToDC(static_cast<HDC>(h))) return d->target == Target::Image ? OBJ_MEMDC : OBJ_DC;
  COLORREF c;
  if (SysBrush(h, c)) return OBJ_BRUSH;
  return 0;
}

int GetObjectA(HGDIOBJ h, int size, void* buffer) {
  COLORREF sysColor;
  if (SysBrush(h, sysColor)) {
    if (!buffer) return sizeof(LOGBRUSH);
    if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
    *static_cast<LOGBRUSH*>(buffer) = {BS_SOLID, sysColor, 0};
    return sizeof(LOGBRUSH);
  }
  Obj* o = ToObj(h);
  if (!o) return 0;
  // Copies a structure in the way GetObject answers: a null buffer asks for the size needed, and a
  // short one gets the first size bytes. The result is the number of bytes copied.
  auto put = [&](const auto& v) -> int {
    int n = static_cast<int>(sizeof v);
    if (!buffer) return n;
    n = std::min(n, size);
    if (n <= 0) return 0;
    std::memcpy(buffer, &v, static_cast<size_t>(n));
    return n;
  };
  switch (o->type) {
    case OBJ_PEN: {
      auto* p = static_cast<Pen*>(o);
      return put(LOGPEN{static_cast<UINT>(p->style), {p->width, 0}, p->color});
    }
    case OBJ_BRUSH: {
      auto* b = static_cast<Brush*>(o);
      return put(LOGBRUSH{static_cast<UINT>(b->style), b->color, static_cast<ULONG_PTR>(b->hatch)});
    }
    case OBJ_FONT: return put(static_cast<Font*>(o)->lf);
    case OBJ_BITMAP: {
      auto* b = static_cast<Bitmap*>(o);
      int w = b->image.width();
      BITMAP bm{0, w, b->image.height(), b->bpp == 1 ? ((w + 15) / 16) * 2 : w * 4, 1,
                static_cast<WORD>(b->bpp), b->dibBits};
      return put(bm);
    }
    case OBJ_PAL: {
      // For a palette the answer is its number of entries as one WORD; the colours come from
      // GetPaletteEntries.
      WORD n = static_cast<WORD>(static_cast<Palette*>(o)->entries.size());
      return put(n);
    }
    default: return 0;
  }
}

HGDIOBJ SelectObject(HDC h, HGDIOBJ object) {
  DC* d = ToDC(h);
  if (!d) return nullptr;
  COLORREF sysColor;
  if (SysBrush(object, sysColor)) {
    // A system colour brush: a solid brush of that colour, kept by the layer.
    static std::unordered_map<uintptr_t, Brush*> sys;
    // One brush is kept per system colour and its colour is refreshed at each selection, so it
    // follows changes of the system colours. The stock flag keeps DeleteObject from freeing it
    // while this map points to it.
    Brush*& b = sys[reinterpret_cast<uintptr_t>(object)];
    if (!b) {
      b = Make<Brush>(OBJ_BRUSH);
      b->stock = true;
    }
    b->color = sysColor;
    HGDIOBJ old = d->s.brush;
    Detach(d->s.brush);
    d->s.brush = b;
    Attach(d, b);
    return old;
  }
  // A region has no slot in the DC: selecting it sets the clip, and the value returned is the
  // region's complexity code, not a previous handle. Do not select that value back.
  if (Region* r = dynamic_cast<Region*>(ToObj(object))) return reinterpret_cast<HGDIOBJ>(
      static_cast<intptr_t>(SelectClipRgn(h, reinterpret_cast<HRGN>(r))));
  Obj* o = ToObj(object);
  if (!o) return nullptr;
  // Puts the object in its slot and moves the hold from the old one to the new. The switch below
  // picks the slot by o->type, which is what makes the static_cast correct.
  auto swap = [&](auto*& slot) -> HGDIOBJ {
    using T = std::remove_reference_t<decltype(*slot)>;
    HGDIOBJ old = slot;
    Detach(slot);
    slot = static_cast<T*>(o);
    Attach(d, o);
    return old;
  };
  switch (o->type) {
    case OBJ_PEN: return swap(d->s.pen);
    case OBJ_BRUSH: return swap(d->s.brush);
    case OBJ_FONT: {
      HGDIOBJ old = swap(d->s.font);
      d->font.reset();
      return old;
    }
    case OBJ_BITMAP: {
      // Bitmaps go into memory DCs alone. Window DCs also draw on images, but have no bitmap in
      // their state and so fail here.
      if (d->target != Target::Image || !d->s.bitmap) return nullptr;
      auto* b = static_cast<Bitmap*>(o);
      if (b == d->s.bitmap) return b;
      // The stock 1x1 bitmap is exempt, since every fresh memory DC starts with it.
      if (b->selected > 0 && !b->stock) return nullptr;  // one DC at a time
      // The painter ends before its bitmap is let go, and the old pixels are synced before swap,
      // which may free that bitmap. SyncFromDib then takes in what the program wrote to the new
      // one's memory before drawing starts. The new painter has no clip, hence ApplyClip.
      if (d->own) d->own->end();
      Bitmap* old = d->s.bitmap;
      SyncToDib(old);
      HGDIOBJ r = swap(d->s.bitmap);
      SyncFromDib(b);
      d->size = b->image.size();
      StartPainter(d, &b->image);
      ApplyClip(d);
      return r;
    }
    case OBJ_PAL: return swap(d->s.palette);
    default: return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC h, UINT type) {
  PLN_DC_OR(nullptr)
  switch (type) {
    case OBJ_PEN: return d->s.pen;
    case OBJ_BRUSH: return d->s.brush;
    case OBJ_FONT: return d->s.font;
    case OBJ_BITMAP: return d->s.bitmap;
    case OBJ_PAL: return d->s.palette;
    default: return nullptr;
  }
}

// System colour brushes and stock objects report success and stay. An object whose deletion is
// deferred remains registered, so its handle works until the last DC or saved state drops it.
BOOL DeleteObject(HGDIOBJ h) {
  COLORREF c;
  if (SysBrush(h, c)) return TRUE;
  Obj* o = ToObj(h);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  // Windows refuses to delete an object a DC holds; it is freed when the DC lets it go.
  if (o->selected > 0) {
    o->deleteLater = true;
    return TRUE;
  }
  Free(o);
  return TRUE;
}

BOOL UnrealizeObject(HGDIOBJ h) { return ToObj(h) ? TRUE : FALSE; }

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  // palPalEntry is declared with one element but runs on past the structure; the caller must
  // supply palNumEntries of them.
  if (!lp || lp->palNumEntries == 0) return nullptr;
  Palette* p = Make<Palette>(OBJ_PAL);
  p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return reinterpret_cast<HPALETTE>(p);
}

HPALETTE SelectPalette(HDC h, HPALETTE palette, BOOL) {
  return static_cast<HPALETTE>(SelectObject(h, palette));
}

// Zero is a success here: no entries had to be mapped, as colours are drawn directly.
UINT RealizePalette(HDC h) { return ToDC(h) ? 0 : GDI_ERROR; }

UINT GetPaletteEntries(HPALETTE h, UINT start, UINT count, PALETTEENTRY* out) {
  auto* p = dynamic_cast<Palette*>(ToObj(h));
  if (!p) return 0;
  UINT n = static_cast<UINT>(p->entries.size());
  if (!out) return n;
  // This test keeps n - start below from wrapping round. With 20 entries, start 18 and count 5,
  // two are copied.
  if (start >= n) return 0;
  count = std::min(count, n - start);
  std::copy_n(p->entries.begin() + start, count, out);
  return count;
}

UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, PALETTEENTRY* out) {
  // True colour: the system palette is the twenty static colours.
  return GetPaletteEntries(reinterpret_cast<HPALETTE>(Stocks().palette), start, count, out);
}

// ---- attributes ----

#define PLN_ATTR(Set, Get, Type, field, fail)        \
  Type Set(HDC h, Type v) {                          \
    PLN_DC_OR(fail)                                  \
    Type old = static_cast<Type>(d->s.field);        \
    d->s.field = v;                                  \
    return old;                                      \
  }                                                  \
  Type Get(HDC h) {                                  \
    PLN_DC_OR(fail)                                  \
    return static_cast<Type>(d->s.field);            \
  }

// Each line makes a setter that returns the former value and a getter; the last argument is what
// both return for a bad handle. Values are stored unchecked. The fields are in State, so SaveDC
// and RestoreDC cover them.
PLN_ATTR(SetTextColor, GetTextColor, COLORREF, text, CLR_INVALID)
PLN_ATTR(SetBkColor, GetBkColor, COLORREF, bk, CLR_INVALID)
PLN_ATTR(SetBkMode, GetBkMode, int, bkMode, 0)
PLN_ATTR(SetTextAlign, GetTextAlign, UINT, align, GDI_ERROR)
PLN_ATTR(SetROP2, GetROP2, int, rop2, 0)
PLN_ATTR(SetPolyFillMode, GetPolyFillMode, int, fillMode, 0)
PLN_ATTR(SetStretchBltMode, GetStretchBltMode, int, stretchMode, 0)

// ---- window DCs ----

HDC GetDC(HWND window) {
  pln::win::EnsureQt();
  // A null window stands for the whole screen.
  RECT r{0, 0, GetSystemMetrics(0), GetSystemMetrics(1)};
  if (window && !GetClientRect(window, &r)) return nullptr;
  // Outside painting a window's face cannot be drawn on: the DC draws on an image of its client area, measures
  // text exactly as the face would, and the face repaints through WM_PAINT.
  return MakeImageDC(window, QSize(r.right - r.left, r.bottom - r.top));
}

HDC GetWindowDC(HWND window) {
  pln::win::EnsureQt();
  RECT r{0, 0, GetSystemMetrics(0), GetSystemMetrics(1)};
  if (window && !GetWindowRect(window, &r)) return nullptr;
  pln::win::Wnd* w = pln::win::FromHandle(window);
  if (w && pln::win::CanOwnFrame(w)) {
    // A program that draws into its frame gets a frame of this layer's: the DC draws on its image, which
    // the face shows (the frame is drawn again when it changes, with WM_NCPAINT).
    pln::win::UseOwnFrame(w);
    // The window may still be without its own frame here; it then gets a scratch image like any
    // other window DC, below.
    if (w->ownFrame) {
      QImage* image = pln::win::FrameImage(w);
      DC* d = NewDC(Target::Image);
      d->window = window;
      d->size = image->size();
      // Tells ReleaseDC to report the drawing with FrameDrawn. The image belongs to the window,
      // not to the DC, and base limits drawing to the region of the frame.
      d->frameDC = true;
      d->base = pln::win::FrameRegion(w);
      StartPainter(d, image);
      ApplyClip(d);
      return reinterpret_cast<HDC>(d);
    }
  }
  return MakeImageDC(window, QSize(r.right - r.left, r.bottom - r.top));
}

HDC GetDCEx(HWND window, HRGN, DWORD flags) { return flags & DCX_WINDOW ? GetWindowDC(window) : GetDC(window); }

int ReleaseDC(HWND, HDC h) {
  DC* d = ToDC(h);
  // A paint DC is refused, so it stays usable until the painting that made it is over.
  if (!d || d->paintDC) return 0;
  // Read before DeleteDC, which destroys d. FrameDrawn comes after it, when the painter has ended
  // and the frame's image is complete.
  HWND window = d->frameDC ? d->window : nullptr;
  BOOL done = DeleteDC(h);
  if (window) pln::win::FrameDrawn(pln::win::FromHandle(window));
  return done ? 1 : 0;
}

// ---- regions ----

HRGN CreateRectRgn(int l, int t, int r, int b) {
  Region* g = Make<Region>(OBJ_REGION);
  // The corners may come in any order. QRect built from two points includes both, while a RECT
  // leaves out its right and bottom edges, hence the - 1: 0, 0, 10, 10 covers pixels 0 to 9.
  g->region = QRegion(QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1)));
  if (l == r || t == b) g->region = QRegion();
  return reinterpret_cast<HRGN>(g);
}

HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }

namespace {
int Complexity(const QRegion& r) { return r.isEmpty() ? NULLREGION : r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION; }
}  // namespace

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  auto* d = dynamic_cast<Region*>(ToObj(dest));
  auto* ra = dynamic_cast<Region*>(ToObj(a));
  auto* rb = dynamic_cast<Region*>(ToObj(b));
  // dest must be a region that already exists; its content is replaced. The second source may be
  // null for RGN_COPY alone. dest may also be one of the sources.
  if (!d || !ra || (mode != RGN_COPY && !rb)) return ERROR;
  switch (mode) {
    case RGN_AND: d->region = ra->region & rb->region; break;
    case RGN_OR: d->region = ra->region | rb->region; break;
    case RGN_XOR: d->region = ra->region ^ rb->region; break;
    case RGN_DIFF: d->region = ra->region - rb->region; break;
    case RGN_COPY: d->region = ra->region; break;
    default: return ERROR;
  }
  return Complexity(d->region);
}

BOOL PtInRegion(HRGN h, int x, int y) {
  auto* r = dynamic_cast<Region*>(ToObj(h));
  return r && r->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN h, LPRECT box) {
  auto* r = dynamic_cast<Region*>(ToObj(h));
  // An empty region still fills the box, with zeros, and returns NULLREGION; ERROR is for a bad
  // handle or a null box.
  if (!r || !box) return ERROR;
  QRect b = r->region.boundingRect();
  *box = r->region.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  return Complexity(r->region);
}

namespace {
// Logical corners to a device rectangle. The corners are sorted after mapping because an axis may
// be flipped: in MM_LOMETRIC at 96 dpi, y from 0 to -254 becomes 0 to 96.
QRect DevRect(DC* d, int l, int t, int r, int b) {
  POINT p[2] = {{l, t}, {r, b}};
  for (POINT& q : p) q = {Round(q.x * d->sx + d->ox), Round(q.y * d->sy + d->oy)};
  int x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
  int y0 = std::min(p[0].y, p[1].y), y1 = std::max(p[0].y, p[1].y);
  return QRect(x0, y0, x1 - x0, y1 - y0);
}
// Without a clip of its own the DC counts as clipped to its whole surface, which gives the two
// functions below something to cut from.
QRegion CurrentClip(DC* d) { return d->s.clipped ? d->s.clip : QRegion(0, 0, d->size.width(), d->size.height()); }
}  // namespace

int SelectClipRgn(HDC h, HRGN region) {
  PLN_DC_OR(ERROR)
  if (!region) {
    // A null region removes the program's clip; the layer's base still applies through ApplyClip.
    // A given region is copied, so the caller keeps it and may delete it.
    d->s.clipped = false;
    ApplyClip(d);
    return SIMPLEREGION;
  }
  auto* r = dynamic_cast<Region*>(ToObj(region));
  if (!r) return ERROR;
  d->s.clipped = true;
  d->s.clip = r->region;  // device coordinates, as Windows takes it
  ApplyClip(d);
  return Complexity(d->s.clip);
}

// The rectangle is logical, but the clip is stored in device units, so changing the mapping later
// does not move it. CurrentClip has to be read before clipped is set, or a first call would start
// from an unused clip.
int IntersectClipRect(HDC h, int l, int t, int r, int b) {
  PLN_DC_OR(ERROR)
  d->s.clip = CurrentClip(d) & QRegion(DevRect(d, l, t, r, b));
  d->s.clipped = true;
  ApplyClip(d);
  return Complexity(d->s.clip);
}

int ExcludeClipRect(HDC h, int l, int t, int r, int b) {
  PLN_DC_OR(ERROR)
  d->s.clip = CurrentClip(d) - QRegion(DevRect(d, l, t, r, b));
  d->s.clipped = true;
  ApplyClip(d);
  return Complexity(d->s.clip);
}

int GetClipBox(HDC h, LPRECT box) {
  PLN_DC_OR(ERROR)
  QRegion c = CurrentClip(d);
  // The box allows for the layer's limit too, so while painting it shrinks to the update area, and
  // a program can skip what lies outside it.
  if (!d->base.isEmpty()) c &= d->base;
  if (!box) return ERROR;
  if (c.isEmpty()) {
    *box = {0, 0, 0, 0};
    return NULLREGION;
  }
  QRect b = c.boundingRect();
  // The + 1 makes the far edges exclusive before conversion. The result is in logical units, and
  // the corners are sorted again because a flipped axis swaps them.
  POINT p[2] = {{b.left(), b.top()}, {b.right() + 1, b.bottom() + 1}};
  DPtoLP(h, p, 2);
  *box = {std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y)};
  return Complexity(c);
}
