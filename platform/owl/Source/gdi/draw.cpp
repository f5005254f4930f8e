// Text and drawing with Win32's pixel rules: shapes are converted to device pixels and drawn aliased, a
// rectangle's right and bottom edges and a line's last point are left out, a pen of width 0 or 1 is one pixel.
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "gdi_internal.h"
#include "wnd.h"

namespace pln::gdi {

// Implements Win32 text, line, shape, icon and block-transfer calls on top of QPainter. An
// exported call resolves its handle with PLN_DC, maps logical coordinates through Dev or Box, and
// passes device pixels on to shared helpers: TextCore and Tabbed for text, StrokePath,
// StrokeOutline, FillDev and FillPath for shapes, Blt for transfers. Text needs Realise to run
// first, because Place and DrawRun read d->font without checking it. Raster operations are scoped
// by Mode, which leaves the painter in SourceOver between calls. A DC without a painter still
// measures text and updates its state, but draws nothing.
void UpdateMapping(DC* d);

namespace {

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }
// Scales first and then offsets: x = 10 with sx = 1.5 and ox = 4 gives 19. TextCore and DrawTextA
// undo this by subtracting ox and dividing by sx, so a change here has to be mirrored there.
QPoint Dev(DC* d, int x, int y) { return QPoint(Round(x * d->sx + d->ox), Round(y * d->sy + d->oy)); }
bool Mono(DC* d) { return d->target == Target::Image && d->s.bitmap && d->s.bitmap->bpp == 1; }

// On a one-bit bitmap only exact white stays white; 0xFEFEFE already becomes black. The mask
// leaves the top byte of the COLORREF out of the comparison.
QColor Color(DC* d, COLORREF c) {
  if (Mono(d)) return (c & 0xFFFFFF) == 0xFFFFFF ? Qt::white : Qt::black;
  return ToQColor(c);
}

bool Raster(DC* d) { return d->target != Target::Printer; }

// The composition mode of a ROP2 code and the colour it draws with; false when nothing is drawn.
bool Rop2Mode(DC* d, int rop, QColor& c, QPainter::CompositionMode& m) {
  // SourceOver is also the answer for R2_COPYPEN and for codes not listed below, which draw the
  // colour unchanged.
  m = QPainter::CompositionMode_SourceOver;
  if (!Raster(d)) {
    // Printers and PDF files have no raster operations: XOR forms are drawn as copies there.
    if (rop == R2_NOP) return false;
    if (rop == R2_BLACK) c = Qt::black;
    if (rop == R2_WHITE) c = Qt::white;
    return true;
  }
  switch (rop) {
    case R2_BLACK: c = Qt::black; break;
    case R2_WHITE: c = Qt::white; break;
    case R2_NOP: return false;
    // Inverting the colour here lets the mode stay a plain copy: (10, 20, 30) is drawn as (245,
    // 235, 225). Callers must therefore use c as it comes back, not the colour they passed in.
    case R2_NOTCOPYPEN: c = QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); break;
    case R2_XORPEN: m = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTXORPEN: m = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_NOT: m = QPainter::RasterOp_NotDestination; break;
    case R2_MASKNOTPEN: m = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_MERGEPEN: m = QPainter::RasterOp_SourceOrDestination; break;
    case R2_MASKPEN: m = QPainter::RasterOp_SourceAndDestination; break;
    case R2_NOTMERGEPEN: m = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_NOTMASKPEN: m = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case R2_MASKPENNOT: m = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_MERGENOTPEN: m = QPainter::RasterOp_NotSourceOrDestination; break;
    case R2_MERGEPENNOT: m = QPainter::RasterOp_SourceOrNotDestination; break;
    default: break;
  }
  return true;
}

// Sets a composition mode for the length of a scope. The destructor puts back SourceOver rather
// than the mode it found, so two of these must not be nested: the inner one would end the outer
// one's mode early.
struct Mode {
  QPainter* p;
  explicit Mode(QPainter* painter, QPainter::CompositionMode m) : p(painter) { p->setCompositionMode(m); }
  ~Mode() { p->setCompositionMode(QPainter::CompositionMode_SourceOver); }
};

// An 8x8 hatch as an image: ink where the hatch is, transparent (or the background) elsewhere.
QImage HatchImage(int hatch, QColor ink, const QColor* back) {
  QImage img(8, 8, QImage::Format_ARGB32);
  // Without a background the tile starts fully transparent, so what lies under the hatch shows
  // through its gaps.
  img.fill(back ? back->rgba() : 0u);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = false;
      // The tile repeats every 8 pixels, so a pattern has to meet itself at the edges: the back
      // diagonal runs from (0, 7) to (7, 0) and carries on in the next tile.
      switch (hatch) {
        case HS_HORIZONTAL: on = y == 7; break;
        case HS_VERTICAL: on = x == 7; break;
        case HS_FDIAGONAL: on = x == y; break;
        case HS_BDIAGONAL: on = x + y == 7; break;
        case HS_CROSS: on = x == 7 || y == 7; break;
        case HS_DIAGCROSS: on = x == y || x + y == 7; break;
      }
      if (on) img.setPixel(x, y, ink.rgba());
    }
  return img;
}

// The Qt brush of the selected brush for this DC's colours; false for the null brush.
bool QtBrush(DC* d, Brush* b, QBrush& out) {
  if (!b || b->style == BS_NULL) return false;
  if (b->style == BS_SOLID) {
    out = QBrush(Color(d, b->color));
  } else if (b->style == BS_HATCHED) {
    QColor bk = Color(d, d->s.bk);
    // The background colour goes into the tile only in OPAQUE mode. The tile is built anew for
    // each use, so later colour or mode changes on the DC take effect.
    out = QBrush(HatchImage(b->hatch, Color(d, b->color), d->s.bkMode == OPAQUE ? &bk : nullptr));
  } else {
    QImage pat = b->pattern;
    if (b->monoPattern) {
      // A monochrome pattern draws its 0 bits in the text colour and its 1 bits in the background colour.
      QRgb fg = Color(d, d->s.text).rgb(), bg = Color(d, d->s.bk).rgb();
      // Recolours a copy and leaves b->pattern alone, since the same brush may be used again under
      // other text and background colours.
      pat = QImage(b->pattern.size(), QImage::Format_RGB32);
      for (int y = 0; y < pat.height(); ++y)
        for (int x = 0; x < pat.width(); ++x)
          pat.setPixel(x, y, (b->pattern.pixel(x, y) & 0xFFFFFF) ? bg : fg);
    }
    out = QBrush(pat);
  }
  return true;
}

// Fills a rectangle given in device pixels. A negative rop means the DC's own ROP2, while FillRect
// and FrameRect pass R2_COPYPEN to ignore it. Empty rectangles and null brushes end the call
// without drawing.
void FillDev(DC* d, const QRect& r, Brush* b, int rop = -1) {
  if (!d->painter || r.isEmpty()) return;
  QBrush qb;
  if (!QtBrush(d, b, qb)) return;
  QColor c = qb.color();
  QPainter::CompositionMode m;
  if (!Rop2Mode(d, rop < 0 ? d->s.rop2 : rop, c, m)) return;
  // Only a solid brush takes the adjusted colour; hatches and patterns carry their colours in
  // their image.
  if (qb.style() == Qt::SolidPattern) qb.setColor(c);
  Mode mode(d->painter, m);
  d->painter->fillRect(r, qb);
}

// Accepts a real brush handle or the Win32 form "system colour index + 1": the value 6 yields a
// solid brush of GetSysColor(5). Small values are caught before GetObjectType sees them. The
// result may point at temp, so the caller has to keep temp alive as long as it uses the brush.
Brush* BrushOf(HBRUSH h, Brush& temp) {
  auto v = reinterpret_cast<uintptr_t>(h);
  if (v > 0 && v <= 25) {
    temp.style = BS_SOLID;
    temp.color = GetSysColor(static_cast<int>(v - 1));
    return &temp;
  }
  if (!h || GetObjectType(h) != OBJ_BRUSH) return nullptr;
  return reinterpret_cast<Brush*>(h);
}

// ---- thin lines, point by point ----

// The dash pattern of a styled one-pixel pen in pixels (on, off, ...), empty for solid.
std::vector<int> Dashes(int style) {
  // Entries alternate between ink and gap, starting with ink, and On relies on that order by
  // testing for an even index.
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// Collects the pixels of a thin line, sorted into ink and gap, without drawing them. StrokePath
// then paints the two lists with PutPixels in their own colours.
struct ThinPen {
  std::vector<int> dashes;
  int phase = 0;  // position in the pattern, carried along a polyline
  std::vector<QPoint> ink, gap;
  // Answers for the next pixel and moves the phase on, so it must be called exactly once a pixel.
  // With PS_DASHDOT {9, 6, 3, 6} and phase 16, 16 - 9 = 7 and 7 - 6 = 1 remain; 1 is below 3 at
  // index 2, which is even, so the pixel is ink.
  bool On() {
    if (dashes.empty()) return true;
    int total = 0;
    for (int v : dashes) total += v;
    int p = phase++ % total;
    for (size_t i = 0; i < dashes.size(); ++i) {
      if (p < dashes[i]) return i % 2 == 0;
      p -= dashes[i];
    }
    return true;
  }
  // Moves the phase as if steps pixels had been walked. Reducing steps by the pattern length first
  // keeps the sum small enough for the int: phase 5 and 100 steps in a pattern of 24 give 5 + 4 =
  // 9.
  void Advance(int64_t steps) {
    if (dashes.empty()) return;
    int total = 0;
    for (int v : dashes) total += v;
    phase = static_cast<int>((phase + steps % total) % total);
  }
  // A line with an end outside the area (the device and a margin) is cut to it first: the pixels outside
  // cannot show, and a line millions of pixels long would otherwise be walked and held point by point. The
  // dash phase goes on over the parts left out.
  void Clipped(QPoint a, QPoint b, const QRect& area) {
    // A rectangle is convex, so with both ends inside the whole line is inside and can be walked
    // exactly.
    if (area.contains(a) && area.contains(b)) return Line(a, b);
    // The differences are taken in double because two far-apart int coordinates could overflow
    // when subtracted.
    const double x0 = a.x(), y0 = a.y(), dx = double(b.x()) - x0, dy = double(b.y()) - y0;
    // The longer axis gives the number of pixels Line would visit, since Bresenham moves one pixel
    // along it at each step.
    const int64_t steps = std::max(std::llabs(int64_t{b.x()} - a.x()), std::llabs(int64_t{b.y()} - a.y()));
    // t0 and t1 bound the visible part as fractions of the line. From (-1000, 10) to (1000, 10) in
    // an area whose x runs from -2 to 101, the left edge raises t0 to 998 / 2000 and the right
    // edge lowers t1 to 1101 / 2000, so x from -2 to 101 is walked.
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {  // Liang-Barsky: keeps the part where p * t <= q
      // A line parallel to this edge never crosses it: it is kept or dropped by the side it lies
      // on, and the division by zero is avoided.
      if (p == 0) return q >= 0;
      const double r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    if (!edge(-dx, x0 - area.left()) || !edge(dx, area.right() - x0) || !edge(-dy, y0 - area.top()) ||
        !edge(dy, area.bottom() - y0)) {
      // A line that misses the area still uses up its share of the dash pattern, so the next
      // segment starts at the right phase.
      Advance(steps);
      return;
    }
    const QPoint from(static_cast<int>(std::lround(x0 + t0 * dx)), static_cast<int>(std::lround(y0 + t0 * dy)));
    const QPoint to(static_cast<int>(std::lround(x0 + t1 * dx)), static_cast<int>(std::lround(y0 + t1 * dy)));
    const int64_t before = std::llround(t0 * static_cast<double>(steps));
    const int64_t inside = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    Advance(before);
    Line(from, to);
    // The three parts add up to the full step count: in the example above 998 before, 103 inside
    // and 899 after make 2000. The max covers cases where rounding makes the first two exceed the
    // total.
    Advance(std::max<int64_t>(0, steps - before - inside));
  }
  // Bresenham from a to b, leaving out b.
  void Line(QPoint a, QPoint b) {
    // dy is held negative so that err can serve both axes. From (0, 0) to (3, 1) the pixels are
    // (0, 0), (1, 0) and (2, 1). Because b is left out, the next segment of a polyline can start
    // there without touching the joint twice, which under XOR would erase it. Equal ends give no
    // pixels.
    int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1, err = dx + dy;
    int x = a.x(), y = a.y();
    while (x != b.x() || y != b.y()) {
      (On() ? ink : gap).emplace_back(x, y);
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
};

// Pixels in one colour. A printer gets each run of neighbours in a row or column as one filled rectangle in a
// single path (a point each would fill the page description with thousands of tiny strokes); a raster target
// gets the points.
void PutPixels(DC* d, const std::vector<QPoint>& px, const QColor& c) {
  if (px.empty()) return;
  if (Raster(d)) {
    d->painter->setPen(QPen(c, 1));
    d->painter->drawPoints(px.data(), static_cast<int>(px.size()));
    return;
  }
  QPainterPath path;
  // Winding fill keeps a pixel filled where an outline crosses itself; odd-even fill would turn
  // such an overlap into a hole.
  path.setFillRule(Qt::WindingFill);
  for (size_t i = 0; i < px.size();) {
    size_t j = i + 1;
    const QPoint a = px[i];
    int dx = 0, dy = 0;
    // A run starts only if the next point is a direct neighbour in a row or column. The pixels (0,
    // 0), (1, 0), (2, 1) become one 2x1 rectangle and one 1x1, as the step to (2, 1) is diagonal.
    if (j < px.size() && std::abs(px[j].x() - a.x()) + std::abs(px[j].y() - a.y()) == 1) {
      dx = px[j].x() - a.x(), dy = px[j].y() - a.y();
      while (j < px.size() && px[j] == px[j - 1] + QPoint(dx, dy)) ++j;
    }
    const QPoint b = px[j - 1];
    // The run may go left or up, so the smaller coordinate is the corner; the added 1 counts both
    // end pixels.
    path.addRect(QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()) + 1,
                        std::abs(b.y() - a.y()) + 1));
    i = j;
  }
  d->painter->fillPath(path, c);
}

// The width in device pixels, never below 1. Widths 0 and 1 return before scaling, so such a pen
// stays one pixel on a printer too; a width of 3 at a scale of 2 becomes 6.
int PenWidth(DC* d, Pen* p) {
  if (!p || p->width <= 1) return 1;
  return std::max(1, Round(p->width * std::abs(d->sx)));
}

// Draws straight segments through points already in device pixels. One-pixel pens are walked by
// ThinPen for exact pixels; wider ones go to Qt as a solid line whatever the pen's dash style.
void StrokePath(DC* d, const std::vector<QPoint>& pts, bool close) {
  Pen* pen = d->s.pen;
  if (!d->painter || !pen || pen->style == PS_NULL || pts.size() < 2) return;
  QColor c = Color(d, pen->color);
  QPainter::CompositionMode m;
  if (!Rop2Mode(d, d->s.rop2, c, m)) return;
  Mode mode(d->painter, m);
  int w = PenWidth(d, pen);
  if (w == 1) {
    ThinPen t;
    t.dashes = Dashes(pen->style);
    QRect area(-2, -2, 4, 4);
    // The points are in the painter's coordinates, so the device rectangle is mapped back through
    // the inverse transform before they are compared. The two-pixel margin keeps cut ends out of
    // sight.
    if (QPaintDevice* dev = d->painter->device())
      area = d->painter->worldTransform().inverted().mapRect(QRect(0, 0, dev->width(), dev->height())).adjusted(-2, -2, 2, 2);
    // One ThinPen serves the whole figure, so dashes run on around the corners instead of starting
    // again at each point.
    for (size_t i = 1; i < pts.size(); ++i) t.Clipped(pts[i - 1], pts[i], area);
    if (close) t.Clipped(pts.back(), pts.front(), area);
    PutPixels(d, t.ink, c);
    // Gaps are painted only in OPAQUE mode, and under the same composition mode as the ink because
    // mode is still in scope.
    if (!t.gap.empty() && d->s.bkMode == OPAQUE) PutPixels(d, t.gap, Color(d, d->s.bk));
    return;
  }
  QPen qp(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  d->painter->setPen(qp);
  d->painter->setBrush(Qt::NoBrush);
  QPolygonF poly;
  // Half a pixel moves the stroke to the pixel centres: pixel 10 covers 10 to 11, so its centre is
  // 10.5.
  for (const QPoint& q : pts) poly << QPointF(q) + QPointF(0.5, 0.5);
  if (close)
    d->painter->drawPolygon(poly);
  else
    d->painter->drawPolyline(poly);
}

// Fills a shape with the selected brush under the current ROP2.
void FillPath(DC* d, const QPainterPath& path) {
  if (!d->painter) return;
  QBrush qb;
  if (!QtBrush(d, d->s.brush, qb)) return;
  QColor c = qb.color();
  QPainter::CompositionMode m;
  if (!Rop2Mode(d, d->s.rop2, c, m)) return;
  if (qb.style() == Qt::SolidPattern) qb.setColor(c);
  Mode mode(d->painter, m);
  d->painter->fillPath(path, qb);
}

// The bounding box of a shape in device pixels, normalised, and its pen-inset box for PS_INSIDEFRAME.
QRect Box(DC* d, int l, int t, int r, int b) {
  // Corners may come in either order, and a negative scale may swap them; the result always has a
  // width and height of at least zero. The right and bottom are exclusive: 10 to 20 at scale 1
  // gives width 10, and QRect::right() is 19.
  QPoint a = Dev(d, l, t), c = Dev(d, r, b);
  int x0 = std::min(a.x(), c.x()), x1 = std::max(a.x(), c.x());
  int y0 = std::min(a.y(), c.y()), y1 = std::max(a.y(), c.y());
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

// ---- fonts ----

std::string MapFace(const char* face) {
  // Used for both the font request and the cache key, so an empty name and "MS Sans Serif" share
  // one entry. GetTextFaceA reports names through it too.
  std::string f = face ? face : "";
  if (f.empty()) return "MS Sans Serif";
  return f;
}

}  // namespace

// A font at a device size; scaleX turns lfWidth (the average character width, 0 for the face's own) into pixels.
std::shared_ptr<DevFont> RealiseFont(const LOGFONTA& lf, double scale, double scaleX) {
  // Identifies a realised font by its device size, so DCs with different scales share an entry
  // when their sizes round alike. A LOGFONT field that comes to influence the DevFont must be
  // added here and to the comparison, or fonts that differ in it would be mixed up.
  struct Key {
    std::string face;
    int px, widthPx;
    LONG weight, esc;
    BYTE italic, underline, strike;
    bool operator<(const Key& o) const {
      return std::tie(face, px, widthPx, weight, esc, italic, underline, strike) <
             std::tie(o.face, o.px, o.widthPx, o.weight, o.esc, o.italic, o.underline, o.strike);
    }
  };
  std::string face = MapFace(lf.lfFaceName);
  LONG h = lf.lfHeight;
  if (h == 0) h = -12;
  double logical = std::abs(h) * scale;
  // Builds the font without a size, since it is used both for the 1000-pixel probe and for the
  // final font. Kerning is off because text is laid out from a fixed advance for each byte.
  auto makeFont = [&] {
    QFont qf(QString::fromLatin1(face.c_str()));
    qf.setHintingPreference(QFont::PreferNoHinting);
    qf.setKerning(false);
    qf.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight ? lf.lfWeight : 400, 100, 900)));
    qf.setItalic(lf.lfItalic != 0);
    qf.setStyleStrategy(QFont::NoFontMerging);
    return qf;
  };
  int px;
  if (h < 0) {
    px = std::max(1, Round(logical));  // the character (em) height
  } else {
    // The cell height: the em is the cell less the internal leading (measured once a face and style).
    static std::map<std::tuple<std::string, LONG, BYTE>, double> cells;
    // The stored value is the cell height for an em of 1000 pixels, with 1150 kept when the probe
    // font is not valid. At 1150 a requested cell of 23 pixels gives 23 * 1000 / 1150 = 20 pixels
    // for the em.
    auto [at, fresh] = cells.try_emplace({face, lf.lfWeight, lf.lfItalic}, 1150.0);
    if (fresh) {
      QFont qf = makeFont();
      qf.setPixelSize(1000);
      QRawFont probe = QRawFont::fromFont(qf);
      if (probe.isValid()) at->second = probe.ascent() + probe.descent();
    }
    px = std::max(1, Round(logical * 1000 / at->second));
  }
  int widthPx = lf.lfWidth ? std::max(1, Round(std::abs(lf.lfWidth) * scaleX)) : 0;
  Key key{face, px, widthPx, lf.lfWeight, lf.lfEscapement, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut};
  // Entries stay for the life of the process and are shared by DCs through the pointer, so a
  // DevFont must not be changed once it is stored here.
  static std::map<Key, std::shared_ptr<DevFont>> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QFont qf = makeFont();
  qf.setPixelSize(px);
  auto f = std::make_shared<DevFont>();
  f->raw = QRawFont::fromFont(qf);
  f->underline = lf.lfUnderline;
  f->strikeOut = lf.lfStrikeOut;
  f->weight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  f->italic = lf.lfItalic;
  // Escapement comes in tenths of a degree: 900 becomes 90.
  f->angle = lf.lfEscapement / 10.0;
  f->face = face;
  QString all;
  // Converts one byte at a time so that the string index equals the byte value, which the glyph
  // and advance tables depend on. Control codes are replaced by spaces and so get the space's
  // glyph and width.
  for (int c = 0; c < 256; ++c) all += c < 32 ? QChar(' ') : pln::win::FromAnsi(reinterpret_cast<const char*>(&c), 1).at(0);
  QList<quint32> glyphs = f->raw.glyphIndexesForString(all);
  QList<QPointF> adv = f->raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances);
  // Windows' average width is that of the lower-case x for these fonts' classes; the mean of a to z is close.
  double mean = 0;
  // Without a full set of glyphs the mean stays 0, which turns off the width stretch and makes the
  // average width fall back to half the pixel size.
  if (glyphs.size() >= 256) {
    for (int c = 'a'; c <= 'z'; ++c) mean += adv[c].x();
    mean /= 26;
  }
  // A width asked for stretches or condenses the glyphs to it, within 1/16 to 16 times their own width: beyond
  // that the text is no longer legible, and Qt's glyph rasteriser fails on glyphs stretched thousands of times.
  if (widthPx && mean > 0) f->xScale = std::clamp(widthPx / mean, 1.0 / 16, 16.0);
  // Advances are rounded to whole pixels after stretching, so 6.4 at a stretch of 1.5 becomes 10.
  // ExtentDev and DrawRun both add up these same values, which keeps measured and drawn widths
  // equal.
  for (int c = 0; c < 256 && c < glyphs.size(); ++c) {
    f->glyph[c] = glyphs[c];
    f->advance[c] = Round(adv[c].x() * f->xScale);
    if (c >= 32) f->maxWidth = std::max(f->maxWidth, f->advance[c]);
  }
  int sum = 0;
  for (int c = 'a'; c <= 'z'; ++c) sum += f->advance[c];
  f->avgWidth = mean > 0 ? Round(sum / 26.0) : px / 2;
  // The 0.01 stops a tiny excess from costing a whole pixel: 12.004 stays 12, while 12.3 becomes
  // 13.
  f->ascent = static_cast<int>(std::ceil(f->raw.ascent() - 0.01));
  f->descent = static_cast<int>(std::ceil(f->raw.descent() - 0.01));
  f->internalLeading = std::max(0, f->ascent + f->descent - px);
  f->externalLeading = std::max(0, Round(f->raw.leading()));
  cache.emplace(key, f);
  return f;
}

// Leaves a font that is already set untouched, so a new font selection or scale shows only after
// d->font has been emptied. With no font selected the zeroed LOGFONTA leads to "MS Sans Serif",
// height -12 and weight 400.
void Realise(DC* d) {
  if (d->font) return;
  const LOGFONTA& lf = d->s.font ? d->s.font->lf : LOGFONTA{};
  d->font = RealiseFont(lf, std::abs(d->sy), std::abs(d->sx));
}

namespace {

// Also realises the font, which GetTextExtentPoint32A counts on when it reads d->font right after
// this call. Text is read as unsigned bytes because characters above 127 would otherwise index
// before the table.
int ExtentDev(DC* d, const char* text, int n) {
  Realise(d);
  // Summed wide: a line of tens of millions of characters would pass the int's range. The width answered stays
  // at the largest int.
  long long w = 0;
  const auto* u = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; i < n; ++i) w += d->font->advance[u[i]];
  return static_cast<int>(std::min<long long>(w, std::numeric_limits<int>::max()));
}

// Converts lengths, not positions: no offset is removed, and the absolute scale keeps the sign of
// dev even on a mirrored axis.
int ToLogicalX(DC* d, int dev) { return Round(dev / std::abs(d->sx)); }
int ToLogicalY(DC* d, int dev) { return Round(dev / std::abs(d->sy)); }

// Draws n characters at device point (x, y) = the start of the baseline, with device advances (or dx).
void DrawRun(DC* d, QPointF origin, const char* text, int n, const int* dxDev) {
  // The caller must have run Realise. When given, dxDev must hold n advances in device pixels,
  // which replace the font's own.
  if (!d->painter || n <= 0) return;
  DevFont& f = *d->font;
  // Upright text at its own width is placed directly, leaving the painter's transform and state alone (each
  // save and restore costs a printer a state change); turned or stretched text draws in its own frame.
  const bool direct = f.angle == 0 && f.xScale == 1;
  const double x0 = direct ? origin.x() : 0, y0 = direct ? origin.y() : 0;
  // The buffers keep their capacity from call to call, so text drawn in many short runs does not
  // allocate each time.
  thread_local QVector<quint32> glyphs;
  thread_local QVector<QPointF> pos;
  glyphs.resize(n);
  pos.resize(n);
  const auto* u = reinterpret_cast<const unsigned char*>(text);
  double x = 0;
  for (int i = 0; i < n; ++i) {
    glyphs[i] = f.glyph[u[i]];
    // Dividing by xScale cancels the later scale call for positions: at xScale 2 an advance of 10
    // is stored as 5 and lands at 10 again.
    pos[i] = QPointF(x0 + x / f.xScale, y0);  // in the glyphs' own (unstretched) space
    x += dxDev ? dxDev[i] : f.advance[u[i]];
  }
  QGlyphRun run;
  run.setRawFont(f.raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(pos);
  QPainter* p = d->painter;
  const QColor ink = Color(d, d->s.text);
  if (direct) {
    // The pen is replaced only if its colour or style differs, sparing a state change for runs in
    // the same colour.
    if (p->pen().color() != ink || p->pen().style() != Qt::SolidLine) p->setPen(ink);
    p->drawGlyphRun(QPointF(0, 0), run);
    if (f.underline || f.strikeOut) {
      // The thickness is a fourteenth of the pixel size, at least 1: a 28-pixel font gets 2-pixel
      // lines. By now x holds the full width of the run, which is the length of the lines.
      int th = std::max(1, Round(f.raw.unitsPerEm() ? f.raw.pixelSize() / 14.0 : 1));
      if (f.underline) p->fillRect(QRectF(x0, y0 + Round(f.descent / 2.0), x, th), ink);
      if (f.strikeOut) p->fillRect(QRectF(x0, y0 - Round(f.ascent / 3.0), x, th), ink);
    }
    return;
  }
  p->save();
  // The origin moves first, so the text turns about the start of its baseline. Qt turns clockwise
  // for positive angles on a downward y axis while escapement is counter-clockwise, hence the
  // minus sign.
  p->translate(origin);
  if (f.angle != 0) p->rotate(-f.angle);
  p->setPen(Color(d, d->s.text));
  if (f.xScale != 1) {
    // An inner save confines the stretch to the glyphs; the underline below uses x, which already
    // includes it.
    p->save();
    p->scale(f.xScale, 1);
    p->drawGlyphRun(QPointF(0, 0), run);
    p->restore();
  } else {
    p->drawGlyphRun(QPointF(0, 0), run);
  }
  if (f.underline || f.strikeOut) {
    int th = std::max(1, Round(f.raw.unitsPerEm() ? f.raw.pixelSize() / 14.0 : 1));
    if (f.underline) p->fillRect(QRectF(0, Round(f.descent / 2.0), x, th), Color(d, d->s.text));
    if (f.strikeOut) p->fillRect(QRectF(0, -Round(f.ascent / 3.0), x, th), Color(d, d->s.text));
  }
  p->restore();
}

// TextOut's reference point to the baseline start, by the alignment; returns the advance in device pixels.
QPointF Place(DC* d, QPoint ref, int width, UINT align) {
  // TA_CENTER and TA_BASELINE serve as masks, since their bits cover TA_RIGHT and TA_BOTTOM. The
  // vertical part turns the reference into a baseline: with TA_TOP, y = 100 and an ascent of 12 it
  // lies at 112.
  DevFont& f = *d->font;
  double x = ref.x(), y = ref.y();
  UINT h = align & TA_CENTER;
  if (h == TA_CENTER)
    x -= width / 2;
  else if (h == TA_RIGHT)
    x -= width;
  UINT v = align & TA_BASELINE;
  if (v == TA_TOP)
    y += f.ascent;
  else if (v == TA_BOTTOM)
    y -= f.descent;
  return QPointF(x, y);
}

// Common path of TextOutA and ExtTextOutA: finds the width, places the baseline, paints
// backgrounds, draws the run and finally moves the current position if TA_UPDATECP is set. In that
// case x and y are ignored and d->s.cp is the reference point.
bool TextCore(DC* d, int x, int y, UINT options, const RECT* rect, const char* text, int n, const INT* dx) {
  Realise(d);
  DevFont& f = *d->font;
  bool update = d->s.align & TA_UPDATECP;
  QPoint ref = update ? Dev(d, d->s.cp.x, d->s.cp.y) : Dev(d, x, y);
  std::vector<int> dxDev;
  int width = 0;
  if (dx) {
    dxDev.resize(static_cast<size_t>(n));
    // Rounds the running total rather than each step, so errors do not pile up. Spacings of 3, 3,
    // 3 at scale 1.5 reach 4.5, 9 and 13.5, rounded to 5, 9 and 14, so the advances are 5, 4, 5;
    // rounding each alone would end at 15.
    double acc = 0;
    int prev = 0;
    for (int i = 0; i < n; ++i) {
      acc += dx[i] * std::abs(d->sx);
      int at = Round(acc);
      dxDev[static_cast<size_t>(i)] = at - prev;
      prev = at;
    }
    width = prev;
  } else {
    width = ExtentDev(d, text, n);
  }
  QPointF o = Place(d, ref, width, d->s.align);
  QRect r = rect ? Box(d, rect->left, rect->top, rect->right, rect->bottom) : QRect();
  if (d->painter) {
    // Only a clip needs the painter's state kept and given back.
    const bool clip = rect && (options & ETO_CLIPPED);
    if (clip) d->painter->save();
    if (rect && (options & ETO_OPAQUE)) d->painter->fillRect(r, Color(d, d->s.bk));
    if (clip) d->painter->setClipRect(r, Qt::IntersectClip);
    // The text's own background is skipped when ETO_OPAQUE has already filled the rectangle, and
    // for turned text, which an upright box would not fit. It must precede DrawRun or it would
    // cover the glyphs.
    if (d->s.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)) && f.angle == 0)
      d->painter->fillRect(QRectF(o.x(), o.y() - f.ascent, width, f.ascent + f.descent), Color(d, d->s.bk));
    DrawRun(d, o, text, n, dx ? dxDev.data() : nullptr);
    if (clip) d->painter->restore();
  }
  if (update) {
    double rad = f.angle * M_PI / 180;
    // Right-aligned text moves the position back by its width, centred text leaves it in place,
    // and left-aligned text moves it forward.
    int adv = (d->s.align & TA_CENTER) == TA_RIGHT ? -width : (d->s.align & TA_CENTER) == TA_CENTER ? 0 : width;
    // Follows the text's angle, with y subtracted because device y grows downwards: at 90 degrees
    // a width of 50 ends 50 pixels above the reference.
    QPoint end(ref.x() + Round(adv * std::cos(rad)), ref.y() - Round(adv * std::sin(rad)));
    d->s.cp = {Round((end.x() - d->ox) / d->sx), Round((end.y() - d->oy) / d->sy)};
  }
  return true;
}

// Tab positions in device pixels; each stop in logical units, or every 8 average characters.
int NextTab(DC* d, int at, int origin, int count, const INT* tabs) {
  // Takes and returns device positions. If a step rounds to zero, at is returned unchanged.
  Realise(d);
  if (count <= 0 || !tabs) {
    int step = 8 * d->font->avgWidth;
    if (step <= 0) return at;
    // The added 1 means a position exactly on a stop goes on to the next: with a step of 56 and
    // origin 0, both 56 and 60 lead to 112.
    return origin + ((at - origin) / step + 1) * step;
  }
  // A single entry is a repeating distance, not one fixed position.
  if (count == 1) {
    int step = Round(std::abs(tabs[0]) * std::abs(d->sx));
    if (step <= 0) return at;
    return origin + ((at - origin) / step + 1) * step;
  }
  // Returns the first listed stop beyond at, which expects the stops in ascending order. Past the
  // last one a tab is as wide as a space.
  for (int i = 0; i < count; ++i) {
    int stop = origin + Round(std::abs(tabs[i]) * std::abs(d->sx));
    if (stop > at) return stop;
  }
  return at + d->font->advance[' '];
}

}  // namespace

}  // namespace pln::gdi

using namespace pln::gdi;

// Declares d from the parameter h and leaves the function with ret if the handle does not resolve,
// so it must come first and the parameter must be called h.
#define PLN_DC(ret)  \
  DC* d = ToDC(h);   \
  if (!d) return ret;

// Null text is accepted with n = 0: the width is then 0 and the height still that of the font.
BOOL GetTextExtentPoint32A(HDC h, LPCSTR text, int n, SIZE* size) {
  PLN_DC(FALSE)
  if (!size || n < 0 || (!text && n)) return FALSE;
  int w = ExtentDev(d, text, n);
  size->cx = ToLogicalX(d, w);
  size->cy = ToLogicalY(d, d->font->ascent + d->font->descent);
  return TRUE;
}

BOOL GetTextExtentPointA(HDC h, LPCSTR text, int n, SIZE* size) { return GetTextExtentPoint32A(h, text, n, size); }

BOOL GetTextMetricsA(HDC h, TEXTMETRICA* tm) {
  PLN_DC(FALSE)
  if (!tm) return FALSE;
  Realise(d);
  DevFont& f = *d->font;
  *tm = {};
  tm->tmAscent = ToLogicalY(d, f.ascent);
  tm->tmDescent = ToLogicalY(d, f.descent);
  // Adds the two rounded parts instead of converting the sum, so that height equals ascent plus
  // descent exactly.
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  tm->tmInternalLeading = ToLogicalY(d, f.internalLeading);
  tm->tmExternalLeading = ToLogicalY(d, f.externalLeading);
  tm->tmAveCharWidth = ToLogicalX(d, f.avgWidth);
  tm->tmMaxCharWidth = ToLogicalX(d, f.maxWidth);
  tm->tmWeight = f.weight;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 32;
  tm->tmLastChar = 255;
  tm->tmDefaultChar = 31;
  tm->tmBreakChar = 32;
  tm->tmItalic = f.italic;
  tm->tmUnderlined = f.underline;
  tm->tmStruckOut = f.strikeOut;
  // Pitch is judged from the realised advances: a narrow and a wide letter of equal width mark the
  // face as fixed.
  bool fixed = f.advance['i'] == f.advance['W'];
  // TMPF_FIXED_PITCH set means variable pitch; TrueType outlines (4).
  tm->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : 1) | 4 | (fixed ? FF_MODERN : FF_SWISS));
  tm->tmCharSet = ANSI_CHARSET;
  return TRUE;
}

// Without a buffer the answer includes the terminator; with one it does not. For "MS Sans Serif" a
// null face gives 14, while a size of 5 stores "MS S" and returns 4.
int GetTextFaceA(HDC h, int size, char* face) {
  PLN_DC(0)
  std::string f = d->s.font ? MapFace(d->s.font->lf.lfFaceName) : "System";
  if (!face) return static_cast<int>(f.size()) + 1;
  if (size <= 0) return 0;
  int n = std::min(static_cast<int>(f.size()), size - 1);
  std::memcpy(face, f.data(), static_cast<size_t>(n));
  face[n] = 0;
  return n;
}

BOOL TextOutA(HDC h, int x, int y, LPCSTR text, int n) {
  PLN_DC(FALSE)
  if (n < 0 || (!text && n)) return FALSE;
  return TextCore(d, x, y, 0, nullptr, text, n, nullptr) ? TRUE : FALSE;
}

BOOL ExtTextOutA(HDC h, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT n, const INT* dx) {
  PLN_DC(FALSE)
  if (!text && n) return FALSE;
  // The bound keeps the unsigned count positive when it is cast to int.
  if (n > 0x7FFFFFF) return FALSE;
  // An empty string stands in for null text, so a call that only fills a rectangle still runs.
  return TextCore(d, x, y, options, rect, text ? text : "", static_cast<int>(n), dx) ? TRUE : FALSE;
}

namespace {
// Lays out tabbed text in device pixels; draws when draw is set. Returns the width.
int Tabbed(DC* d, QPoint ref, const char* text, int n, int count, const INT* tabs, int originDev, bool draw) {
  Realise(d);
  // x is the distance already covered from ref, and start is the first character after the last
  // tab. Each flush handles the characters between two tabs as one run.
  int x = 0, start = 0;
  auto flush = [&](int end) {
    int w = ExtentDev(d, text + start, end - start);
    if (draw && d->painter) {
      // The horizontal alignment bits are removed and the width passed as 0, so pieces run left to
      // right from ref; only the vertical alignment counts.
      QPointF o = Place(d, QPoint(ref.x() + x, ref.y()), 0, d->s.align & ~TA_CENTER);
      if (d->s.bkMode == OPAQUE)
        d->painter->fillRect(QRectF(o.x(), o.y() - d->font->ascent, w, d->font->ascent + d->font->descent),
                             Color(d, d->s.bk));
      DrawRun(d, o, text + start, end - start, nullptr);
    }
    x = w > std::numeric_limits<int>::max() - x ? std::numeric_limits<int>::max() : x + w;
  };
  for (int i = 0; i < n; ++i) {
    if (text[i] == '\t') {
      flush(i);
      // NextTab works with absolute positions, so ref.x is added and taken off again: with ref.x
      // and origin 100, x = 30 and a step of 56, the stop is 156 and x becomes 56.
      x = NextTab(d, ref.x() + x, originDev, count, tabs) - ref.x();
      start = i + 1;
    }
  }
  flush(n);
  return x;
}
}  // namespace

// Packs the width into the low word and the height into the high word, each cut to 16 bits. Tabbed
// has to run before the return expression because it realises the font read there.
LONG TabbedTextOutA(HDC h, int x, int y, LPCSTR text, int n, int count, const INT* tabs, int origin) {
  PLN_DC(0)
  if (n < 0 || (!text && n)) return 0;
  QPoint ref = Dev(d, x, y);
  int w = Tabbed(d, ref, text, n, count, tabs, Dev(d, origin, 0).x(), true);
  return MAKELONG(static_cast<WORD>(ToLogicalX(d, w)),
                  static_cast<WORD>(ToLogicalY(d, d->font->ascent + d->font->descent)));
}

// Measures from position 0 with a tab origin of 0, so the stops count from the start of the text.
DWORD GetTabbedTextExtentA(HDC h, LPCSTR text, int n, int count, const INT* tabs) {
  PLN_DC(0)
  if (n < 0 || (!text && n)) return 0;
  int w = Tabbed(d, QPoint(0, 0), text, n, count, tabs, 0, false);
  return MAKELONG(static_cast<WORD>(ToLogicalX(d, w)),
                  static_cast<WORD>(ToLogicalY(d, d->font->ascent + d->font->descent)));
}

// Works in stages: prefixes are stripped into s, s is split into lines, the lines are measured,
// and then either the rectangle is updated or the lines are drawn. The result is the text height
// in logical units.
int DrawTextA(HDC h, LPCSTR text, int n, LPRECT rect, UINT format) {
  PLN_DC(0)
  if (!rect || !text) return 0;
  if (n < 0) n = static_cast<int>(std::strlen(text));
  Realise(d);
  DevFont& f = *d->font;
  // Prefix characters: "&x" underlines x, "&&" is "&".
  std::string s;
  // Holds indexes into the stripped text, not the original: "Save &As" gives "Save As" and index
  // 5. A lone '&' at the end is dropped and marks nothing.
  std::vector<int> underlined;
  for (int i = 0; i < n; ++i) {
    char c = text[i];
    if (!(format & DT_NOPREFIX) && c == '&') {
      if (i + 1 < n && text[i + 1] == '&') {
        s += '&';
        ++i;
        continue;
      }
      if (i + 1 < n) underlined.push_back(static_cast<int>(s.size()));
      continue;
    }
    s += c;
  }
  QRect box = Box(d, rect->left, rect->top, rect->right, rect->bottom);
  int lineH = f.ascent + f.descent + ((format & DT_EXTERNALLEADING) ? f.externalLeading : 0);
  // Measuring must follow the same route as drawing, or centred and right-aligned lines with tabs
  // would be misplaced.
  auto width = [&](const std::string& line) {
    if (!(format & DT_EXPANDTABS)) return ExtentDev(d, line.data(), static_cast<int>(line.size()));
    return Tabbed(d, QPoint(0, 0), line.data(), static_cast<int>(line.size()), 0, nullptr, 0, false);
  };
  struct Line { size_t from, len; };
  std::vector<Line> lines;
  if (format & DT_SINGLELINE) {
    // Line breaks are not looked for here, so CR and LF stay in the text as ordinary characters.
    lines.push_back({0, s.size()});
  } else {
    size_t i = 0;
    // The "<=" lets an empty string pass once and yield one empty line.
    while (i <= s.size()) {
      size_t end = s.find_first_of("\r\n", i);
      if (end == std::string::npos) end = s.size();
      if (format & DT_WORDBREAK) {
        // Breaks at the last space that keeps the line inside the rectangle; a word too long stays whole.
        size_t from = i;
        // With 10 pixels a character and a box of 50, "one two three" is cut thus: "one two" is 70
        // wide, so the cut goes back to the space after "one"; "two three" is 90, so "two" stands
        // alone; "three" is exactly 50 and fits. A cut needs an earlier space, which is why an
        // overlong word is kept whole.
        while (from < end) {
          size_t cut = end, lastSpace = std::string::npos;
          for (size_t j = from; j <= end; ++j) {
            if (j == end || s[j] == ' ') {
              if (width(s.substr(from, j - from)) > box.width() && lastSpace != std::string::npos) {
                cut = lastSpace;
                break;
              }
              lastSpace = j;
              if (j == end) cut = end;
            }
          }
          if (cut == std::string::npos || cut < from) cut = end;
          lines.push_back({from, cut - from});
          from = cut;
          while (from < end && s[from] == ' ') ++from;
        }
        // The loop above adds nothing for an empty stretch, so blank lines are added here to keep
        // their height.
        if (from == i && end == i) lines.push_back({i, 0});
      } else {
        lines.push_back({i, end - i});
      }
      if (end >= s.size()) break;
      // CR followed by LF counts as one break, and either alone counts too. A break at the very
      // end adds no further line: "a\n" is one line.
      i = end + ((s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ? 2 : 1);
      if (i >= s.size()) break;
    }
  }
  int total = lineH * static_cast<int>(lines.size());
  int maxW = 0;
  for (const Line& l : lines) maxW = std::max(maxW, width(s.substr(l.from, l.len)));
  if (format & DT_CALCRECT) {
    QPoint a = Dev(d, rect->left, rect->top);
    int right = a.x() + ((format & DT_WORDBREAK) && !lines.empty() ? maxW : maxW);
    int bottom = a.y() + total;
    POINT p[2] = {{right, bottom}, {0, 0}};
    // Reverses Dev to get logical coordinates. Only the right and bottom of the rectangle change,
    // and nothing is drawn.
    p[0] = {Round((right - d->ox) / d->sx), Round((bottom - d->oy) / d->sy)};
    rect->right = p[0].x;
    rect->bottom = p[0].y;
    return ToLogicalY(d, total);
  }
  int y = box.top();
  // Vertical placement applies to single-line text only. If both flags are set, DT_BOTTOM wins
  // because it is tested last; the added 1 is there because QRect::bottom() is the last row
  // inside.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = box.top() + (box.height() - lineH) / 2;
    if (format & DT_BOTTOM) y = box.bottom() + 1 - lineH;
  }
  if (d->painter) {
    d->painter->save();
    if (!(format & DT_NOCLIP)) d->painter->setClipRect(box, Qt::IntersectClip);
    for (const Line& l : lines) {
      std::string line = s.substr(l.from, l.len);
      int w = width(line);
      int x = box.left();
      if (format & DT_CENTER)
        x = box.left() + (box.width() - w) / 2;
      else if (format & DT_RIGHT)
        x = box.left() + box.width() - w;
      QPointF o(x, y + f.ascent);
      if (d->s.bkMode == OPAQUE) d->painter->fillRect(QRectF(x, y, w, lineH), Color(d, d->s.bk));
      if (format & DT_EXPANDTABS) {
        // Tabbed places and fills by the DC's state, so that is changed for the call: baseline
        // alignment passes y + ascent through as it is, and TRANSPARENT avoids filling the
        // background again. Both must be put back before anything leaves this block.
        UINT keep = d->s.align;
        d->s.align = TA_BASELINE;
        int bk = d->s.bkMode;
        d->s.bkMode = TRANSPARENT;
        Tabbed(d, QPoint(x, y + f.ascent), line.data(), static_cast<int>(line.size()), 0, nullptr, x, true);
        d->s.bkMode = bk;
        d->s.align = keep;
      } else {
        DrawRun(d, o, line.data(), static_cast<int>(line.size()), nullptr);
      }
      // The indexes refer to the whole text, so only those within this line are used, less the
      // line's start. The mark begins after the width of the characters before it.
      for (int u : underlined)
        if (u >= static_cast<int>(l.from) && u < static_cast<int>(l.from + l.len)) {
          int ux = x + ExtentDev(d, line.data(), u - static_cast<int>(l.from));
          int uw = f.advance[static_cast<unsigned char>(s[static_cast<size_t>(u)])];
          d->painter->fillRect(QRect(ux, y + f.ascent + 1, uw, 1), Color(d, d->s.text));
        }
      y += lineH;
    }
    d->painter->restore();
  }
  return ToLogicalY(d, total);
}

// ---- drawing ----

BOOL MoveToEx(HDC h, int x, int y, LPPOINT old) {
  PLN_DC(FALSE)
  if (old) *old = d->s.cp;
  // The position is kept in logical units and converted when used, so a change of mapping moves
  // the point on the device.
  d->s.cp = {x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC h, LPPOINT p) {
  PLN_DC(FALSE)
  if (p) *p = d->s.cp;
  return TRUE;
}

// Since the last point is left out, chained calls meet without drawing the joint twice. The dash
// pattern starts afresh with each call, unlike in Polyline.
BOOL LineTo(HDC h, int x, int y) {
  PLN_DC(FALSE)
  StrokePath(d, {Dev(d, d->s.cp.x, d->s.cp.y), Dev(d, x, y)}, false);
  d->s.cp = {x, y};
  return TRUE;
}

// Neither reads nor moves the current position.
BOOL Polyline(HDC h, const POINT* pts, int count) {
  PLN_DC(FALSE)
  if (!pts || count < 2) return FALSE;
  std::vector<QPoint> v;
  v.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) v.push_back(Dev(d, pts[i].x, pts[i].y));
  StrokePath(d, v, false);
  return TRUE;
}

BOOL PolyPolygon(HDC h, const POINT* pts, const INT* counts, int polys) {
  PLN_DC(FALSE)
  if (!pts || !counts || polys <= 0) return FALSE;
  QPainterPath path;
  // The polygons share one path so that the fill mode decides about overlaps: with odd-even
  // filling, an outline inside another makes a hole.
  path.setFillRule(d->s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  std::vector<std::vector<QPoint>> outlines;
  const POINT* p = pts;
  for (int k = 0; k < polys; ++k) {
    // Drawing begins after the loop, so a bad count fails the call before anything is painted.
    if (counts[k] < 2) return FALSE;
    QPolygonF poly;
    std::vector<QPoint> v;
    for (int i = 0; i < counts[k]; ++i) {
      QPoint q = Dev(d, p[i].x, p[i].y);
      v.push_back(q);
      poly << QPointF(q);
    }
    path.addPolygon(poly);
    path.closeSubpath();
    outlines.push_back(std::move(v));
    p += counts[k];
  }
  // The fill comes first so that the outlines stay on top.
  FillPath(d, path);
  for (auto& v : outlines) StrokePath(d, v, true);
  return TRUE;
}

BOOL Polygon(HDC h, const POINT* pts, int count) {
  INT c = count;
  return PolyPolygon(h, pts, &c, 1);
}

// Fill and border are built from separate rectangles, so that under a raster operation such as XOR
// the border does not combine with the fill.
BOOL Rectangle(HDC h, int l, int t, int r, int b) {
  PLN_DC(FALSE)
  QRect box = Box(d, l, t, r, b);
  Pen* pen = d->s.pen;
  bool noPen = !pen || pen->style == PS_NULL;
  if (noPen) {
    // Without a pen the filled area is one pixel smaller each way, as in Windows.
    FillDev(d, box.adjusted(0, 0, -1, -1), d->s.brush);
    return TRUE;
  }
  int w = PenWidth(d, pen);
  if (pen->style == PS_INSIDEFRAME || w == 1) {
    FillDev(d, box.adjusted(w, w, -w, -w), d->s.brush);
  } else {
    // A wide pen is centred on the edge. At width 3 the left border covers left - 1 to left + 1,
    // so the fill starts at left + 2.
    FillDev(d, box.adjusted(w / 2 + 1, w / 2 + 1, -(w / 2 + 1), -(w / 2 + 1)), d->s.brush);
  }
  if (w == 1) {
    // c is the last pixel inside the box, as right and bottom are exclusive. StrokePath leaves out
    // each segment's end, so the closed outline visits the corners once.
    QPoint a = box.topLeft(), c(box.left() + box.width() - 1, box.top() + box.height() - 1);
    StrokePath(d, {a, QPoint(c.x(), a.y()), c, QPoint(a.x(), c.y())}, true);
    return TRUE;
  }
  QRect outer = pen->style == PS_INSIDEFRAME ? box : box.adjusted(-(w / 2), -(w / 2), (w - 1) / 2, (w - 1) / 2);
  Brush penBrush;
  penBrush.color = pen->color;
  // Four strips that never overlap, so raster operations touch each pixel once.
  FillDev(d, QRect(outer.left(), outer.top(), outer.width(), w), &penBrush);
  FillDev(d, QRect(outer.left(), outer.bottom() + 1 - w, outer.width(), w), &penBrush);
  // The side strips start below the top strip and lose both widths: an outer box 12 high with a
  // pen of 3 has sides 6 high. FillDev drops them if nothing remains.
  FillDev(d, QRect(outer.left(), outer.top() + w, w, outer.height() - 2 * w), &penBrush);
  FillDev(d, QRect(outer.right() + 1 - w, outer.top() + w, w, outer.height() - 2 * w), &penBrush);
  return TRUE;
}

namespace {
// Strokes curved shapes and leaves the pixels to Qt, where StrokePath works them out itself. Gaps
// in dashed outlines are left unpainted in either background mode.
void StrokeOutline(DC* d, const QPainterPath& path) {
  Pen* pen = d->s.pen;
  if (!d->painter || !pen || pen->style == PS_NULL) return;
  QColor c = Color(d, pen->color);
  QPainter::CompositionMode m;
  if (!Rop2Mode(d, d->s.rop2, c, m)) return;
  Mode mode(d->painter, m);
  int w = PenWidth(d, pen);
  // Width 0 is Qt's cosmetic pen, one device pixel under any transform.
  QPen qp(c, w == 1 ? 0 : w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (w == 1 && pen->style >= PS_DASH && pen->style <= PS_DASHDOTDOT) {
    QVector<qreal> pat;
    for (int v : Dashes(pen->style)) pat << v;
    qp.setDashPattern(pat);
  }
  d->painter->setPen(qp);
  d->painter->setBrush(Qt::NoBrush);
  d->painter->drawPath(path);
}

// Runs the outline through the centres of the first and last pixels: a box from 10 to 20 becomes
// 10.5 to 19.5.
QRectF ShapeBox(DC* d, int l, int t, int r, int b) {
  QRect box = Box(d, l, t, r, b);
  return QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1);
}

// Gives degrees counter-clockwise from three o'clock, the measure QPainterPath's arcs use; y is
// negated because it grows downwards. A point straight above the centre is at 90.
double AngleOf(const QRectF& box, QPoint p) {
  QPointF c = box.center();
  return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180 / M_PI;
}

// Arc-based shapes: 0 arc, 1 pie, 2 chord.
BOOL ArcShape(HDC h, int l, int t, int r, int b, int x1, int y1, int x2, int y2, int kind) {
  PLN_DC(FALSE)
  QRectF box = ShapeBox(d, l, t, r, b);
  // The end points only give directions from the centre and need not lie on the ellipse. From 90
  // to 0 the difference is -90, raised to 270 to keep the turn counter-clockwise; equal directions
  // give 360, the whole ellipse.
  double a1 = AngleOf(box, Dev(d, x1, y1)), a2 = AngleOf(box, Dev(d, x2, y2));
  // Counter-clockwise from the start radial to the end radial (the default arc direction).
  double sweep = a2 - a1;
  while (sweep <= 0) sweep += 360;
  QPainterPath path;
  if (kind == 1) path.moveTo(box.center());
  path.arcMoveTo(box, a1);
  if (kind == 1) {
    // A pie starts over from the centre: arcTo then draws the first radius itself and closeSubpath
    // the second.
    path = QPainterPath();
    path.moveTo(box.center());
    path.arcTo(box, a1, sweep);
    path.closeSubpath();
  } else {
    path.arcTo(box, a1, sweep);
    if (kind == 2) path.closeSubpath();
  }
  if (kind != 0) FillPath(d, path);
  StrokeOutline(d, path);
  return TRUE;
}
}  // namespace

BOOL Ellipse(HDC h, int l, int t, int r, int b) {
  PLN_DC(FALSE)
  QPainterPath path;
  path.addEllipse(ShapeBox(d, l, t, r, b));
  FillPath(d, path);
  StrokeOutline(d, path);
  return TRUE;
}

BOOL RoundRect(HDC h, int l, int t, int r, int b, int w, int ht) {
  PLN_DC(FALSE)
  QPainterPath path;
  // The corner sizes are full ellipse diameters, so they are halved: a width of 20 at scale 1
  // gives a radius of 10.
  path.addRoundedRect(ShapeBox(d, l, t, r, b), std::abs(w * d->sx) / 2, std::abs(ht * d->sy) / 2);
  FillPath(d, path);
  StrokeOutline(d, path);
  return TRUE;
}

BOOL Arc(HDC h, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcShape(h, l, t, r, b, x1, y1, x2, y2, 0);
}
BOOL Pie(HDC h, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcShape(h, l, t, r, b, x1, y1, x2, y2, 1);
}
BOOL Chord(HDC h, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcShape(h, l, t, r, b, x1, y1, x2, y2, 2);
}

int FillRect(HDC h, const RECT* r, HBRUSH brush) {
  PLN_DC(0)
  Brush temp;
  Brush* b = BrushOf(brush, temp);
  if (!r || !b) return 0;
  // Passes R2_COPYPEN so the DC's ROP2 has no influence. Success is reported even when there is no
  // painter or the rectangle is empty.
  FillDev(d, Box(d, r->left, r->top, r->right, r->bottom), b, R2_COPYPEN);
  return 1;
}

int FrameRect(HDC h, const RECT* r, HBRUSH brush) {
  PLN_DC(0)
  Brush temp;
  Brush* b = BrushOf(brush, temp);
  if (!r || !b) return 0;
  QRect box = Box(d, r->left, r->top, r->right, r->bottom);
  if (box.isEmpty()) return 1;
  // The frame is one device pixel at any scale. The sides skip the top and bottom rows, which the
  // first two strips already cover.
  FillDev(d, QRect(box.left(), box.top(), box.width(), 1), b, R2_COPYPEN);
  FillDev(d, QRect(box.left(), box.bottom(), box.width(), 1), b, R2_COPYPEN);
  FillDev(d, QRect(box.left(), box.top() + 1, 1, box.height() - 2), b, R2_COPYPEN);
  FillDev(d, QRect(box.right(), box.top() + 1, 1, box.height() - 2), b, R2_COPYPEN);
  return 1;
}

// Inverting twice restores the pixels. Printer DCs and those without a painter report success and
// draw nothing; only a null rectangle or a bad handle fails.
BOOL InvertRect(HDC h, const RECT* r) {
  PLN_DC(FALSE)
  if (!r || !d->painter || !Raster(d)) return r ? TRUE : FALSE;
  Mode mode(d->painter, QPainter::RasterOp_NotDestination);
  d->painter->fillRect(Box(d, r->left, r->top, r->right, r->bottom), Qt::black);
  return TRUE;
}

BOOL DrawFocusRect(HDC h, const RECT* r) {
  PLN_DC(FALSE)
  if (!r) return FALSE;
  if (!d->painter || !Raster(d)) return TRUE;  // not printed
  QRect box = Box(d, r->left, r->top, r->right, r->bottom);
  if (box.width() < 1 || box.height() < 1) return TRUE;
  // Every other pixel of the outline inverted (XOR with white): a second call takes it away.
  std::vector<QPoint> pts;
  int x0 = box.left(), y0 = box.top(), x1 = box.right(), y1 = box.bottom();
  for (int x = x0; x <= x1; x += 2) pts.emplace_back(x, y0);
  // The start is shifted so that the dots keep one checkerboard: with corners (0, 0) and (4, 3)
  // the top row has x = 0, 2, 4 and the bottom row 1, 3, so x + y is even throughout. The y1 != y0
  // test avoids listing a dot twice, as XOR would then cancel it.
  for (int x = x0 + ((y1 - y0) % 2); x <= x1; x += 2)
    if (y1 != y0) pts.emplace_back(x, y1);
  // The columns stay strictly between the top and bottom rows, which already hold the corners.
  for (int y = y0 + 2; y < y1; y += 2) pts.emplace_back(x0, y);
  for (int y = y0 + 2 - ((x1 - x0) % 2); y < y1; y += 2)
    if (x1 != x0 && y > y0) pts.emplace_back(x1, y);
  Mode mode(d->painter, QPainter::RasterOp_SourceXorDestination);
  d->painter->setPen(QPen(Qt::white, 1));
  d->painter->drawPoints(pts.data(), static_cast<int>(pts.size()));
  return TRUE;
}

COLORREF GetPixel(HDC h, int x, int y) {
  PLN_DC(CLR_INVALID)
  QPoint p = Dev(d, x, y);
  const QImage* img = d->target == Target::Image ? (d->s.bitmap ? &d->s.bitmap->image : &d->scratch) : nullptr;
  // A non-null scratch image takes precedence over the selected bitmap, as in SourceImage; the two
  // have to agree.
  if (d->target == Target::Image && !d->scratch.isNull()) img = &d->scratch;
  // Points outside the image or the clip, and DCs that are not images, give CLR_INVALID.
  if (!img || !img->valid(p)) return CLR_INVALID;
  if (d->s.clipped && !d->s.clip.contains(p)) return CLR_INVALID;
  return FromQRgb(img->pixel(p));
}

COLORREF SetPixel(HDC h, int x, int y, COLORREF color) {
  PLN_DC(CLR_INVALID)
  if (!d->painter) return CLR_INVALID;
  QPoint p = Dev(d, x, y);
  QColor c = Color(d, color);
  d->painter->setPen(QPen(c, 1));
  d->painter->drawPoint(p);
  // Returns the colour as drawn, not as asked for: on a one-bit bitmap a grey comes back as black.
  return FromQRgb(c.rgb());
}

BOOL DrawIconEx(HDC h, int x, int y, HICON icon, int w, int ht, UINT, HBRUSH, UINT) {
  PLN_DC(FALSE)
  QImage img;
  POINT hot;
  if (!pln::win::CursorHotSpot(icon, hot, &img) || img.isNull()) return FALSE;
  if (!d->painter) return TRUE;
  // A width or height of 0 takes the image's own size, still in logical units, so the mapping
  // scales it too.
  QRect target = Box(d, x, y, x + (w ? w : img.width()), y + (ht ? ht : img.height()));
  d->painter->drawImage(target, img);
  return TRUE;
}

BOOL DrawIcon(HDC h, int x, int y, HICON icon) { return DrawIconEx(h, x, y, icon, 0, 0, 0, nullptr, 0); }

// ---- raster operations ----

namespace {

// In a ternary raster code, bits whose numbers differ by 2 are results for the same pattern and
// destination with the source bit changed. If those pairs match, the source plays no part: 0xF0
// gives 0x30 on both sides, while 0xCC gives 0x33 against 0.
bool UsesSource(DWORD rop) {
  BYTE code = static_cast<BYTE>(rop >> 16);
  return ((code >> 2) & 0x33) != (code & 0x33);
}

// The image a DC draws on (null for printers).
const QImage* SourceImage(DC* s) {
  if (s->target != Target::Image) return nullptr;
  if (!s->scratch.isNull()) return &s->scratch;
  return s->s.bitmap ? &s->s.bitmap->image : nullptr;
}

// Does the work of PatBlt and StretchBlt on device rectangles. It returns false only when the code
// needs a source and there is no image to read; a missing painter or a null brush counts as
// success. A negative width or height in srcRect asks for a mirrored copy.
bool Blt(DC* d, QRect dst, DC* src, QRect srcRect, DWORD rop) {
  if (!d->painter) return true;
  BYTE code = static_cast<BYTE>(rop >> 16);
  QPainter* p = d->painter;
  auto fillMode = [&](QPainter::CompositionMode m, const QBrush& b) {
    Mode mode(p, m);
    p->fillRect(dst, b);
  };
  // These codes need neither brush nor source, so they are settled first and work even with a null
  // brush selected.
  switch (code) {
    case 0x00: fillMode(QPainter::CompositionMode_SourceOver, Qt::black); return true;
    case 0xFF: fillMode(QPainter::CompositionMode_SourceOver, Qt::white); return true;
    case 0x55:
      if (Raster(d)) fillMode(QPainter::RasterOp_NotDestination, Qt::black);
      return true;
    case 0xAA: return true;
    default: break;
  }
  if (!UsesSource(rop)) {
    QBrush qb;
    if (!QtBrush(d, d->s.brush, qb)) return true;
    // On printers the combining codes become plain fills with the brush, as do codes not listed
    // here on any target.
    switch (code) {
      case 0xF0: fillMode(QPainter::CompositionMode_SourceOver, qb); return true;
      case 0x5A:
        fillMode(Raster(d) ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver, qb);
        return true;
      case 0x0F:
        fillMode(Raster(d) ? QPainter::RasterOp_NotSource : QPainter::CompositionMode_SourceOver, qb);
        return true;
      case 0xFA:
        fillMode(Raster(d) ? QPainter::RasterOp_SourceOrDestination : QPainter::CompositionMode_SourceOver, qb);
        return true;
      case 0xA0:
        fillMode(Raster(d) ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_SourceOver, qb);
        return true;
      default: fillMode(QPainter::CompositionMode_SourceOver, qb); return true;
    }
  }
  if (!src) return false;
  const QImage* si = SourceImage(src);
  if (!si) return false;
  // The pixels are copied because they may be recoloured below, which must not alter the source
  // bitmap. It also lets a DC be copied onto itself with overlapping areas.
  QImage part = si->copy(srcRect);
  if (srcRect.width() < 0 || srcRect.height() < 0) part = si->copy(srcRect.normalized()).mirrored(
      srcRect.width() < 0, srcRect.height() < 0);
  // A DC drawing on its scratch image counts as colour whatever bitmap it has selected.
  bool srcMono = src->s.bitmap && src->s.bitmap->bpp == 1 && src->scratch.isNull();
  if (srcMono && !Mono(d)) {
    // Monochrome to colour: 0 bits take the text colour, 1 bits the background colour.
    QRgb fg = ToQColor(d->s.text).rgb(), bg = ToQColor(d->s.bk).rgb();
    for (int y = 0; y < part.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x) line[x] = (line[x] & 0xFFFFFF) ? bg : fg;
    }
  } else if (!srcMono && Mono(d)) {
    // Colour to monochrome: the source's background colour becomes 1 (white), the rest 0.
    QRgb bg = ToQColor(src->s.bk).rgb() | 0xFF000000;
    for (int y = 0; y < part.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x) line[x] = (line[x] | 0xFF000000) == bg ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  QPainter::CompositionMode m = QPainter::CompositionMode_SourceOver;
  // Printers skip this switch and receive a plain copy. On raster targets codes not listed are
  // copied as well.
  if (Raster(d)) switch (code) {
      case 0xCC: break;
      case 0x88: m = QPainter::RasterOp_SourceAndDestination; break;
      case 0xEE: m = QPainter::RasterOp_SourceOrDestination; break;
      case 0x66: m = QPainter::RasterOp_SourceXorDestination; break;
      case 0x33: m = QPainter::RasterOp_NotSource; break;
      case 0x44: m = QPainter::RasterOp_SourceAndNotDestination; break;
      case 0xBB: m = QPainter::RasterOp_NotSourceOrDestination; break;
      case 0x22: m = QPainter::RasterOp_NotSourceAndDestination; break;
      default: break;
    }
  Mode mode(p, m);
  bool smooth = d->s.stretchMode == HALFTONE;
  // Set on each call in both directions, so smoothing from an earlier HALFTONE copy does not carry
  // over.
  p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  p->drawImage(dst, part);
  return true;
}

}  // namespace

// There is no source DC to read, so codes that depend on one are refused before Blt.
BOOL PatBlt(HDC h, int x, int y, int w, int ht, DWORD rop) {
  PLN_DC(FALSE)
  if (UsesSource(rop)) return FALSE;
  return Blt(d, Box(d, x, y, x + w, y + ht), nullptr, QRect(), rop) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC h, int x, int y, int w, int ht, HDC source, int sx, int sy, int sw, int sh, DWORD rop) {
  PLN_DC(FALSE)
  DC* s = ToDC(source);
  if (UsesSource(rop) && !s) return FALSE;
  QRect dst = Box(d, x, y, x + w, y + ht);
  QRect src;
  if (s) {
    // The source corners go through the source DC's own mapping, which may differ from the
    // destination's.
    QPoint a(Round(sx * s->sx + s->ox), Round(sy * s->sy + s->oy));
    QPoint b(Round((sx + sw) * s->sx + s->ox), Round((sy + sh) * s->sy + s->oy));
    src = QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
    // Mirroring depends on the signs differing: if both widths are negative the two flips cancel
    // out. Box has already normalised dst, so the flip must be carried by the source rectangle.
    bool mirrorX = (w < 0) != (sw < 0), mirrorY = (ht < 0) != (sh < 0);
    src = src.normalized();
    // A negative width from the far edge marks the flip: columns 0 to 9 become x = 10 with width
    // -10, which Blt normalises back to 0 to 9 and mirrors.
    if (mirrorX) src = QRect(src.right() + 1, src.top(), -src.width(), src.height());
    if (mirrorY) src = QRect(src.left(), src.bottom() + 1, src.width(), -src.height());
  }
  return Blt(d, dst, s, src, rop) ? TRUE : FALSE;
}

BOOL BitBlt(HDC h, int x, int y, int w, int ht, HDC source, int sx, int sy, DWORD rop) {
  // The extent is logical in both DCs: where their mappings differ (a scaled printer page and a bitmap in
  // pixels), the source is stretched to the destination, as Windows does.
  return StretchBlt(h, x, y, w, ht, source, sx, sy, w, ht, rop);
}
