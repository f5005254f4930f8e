// Windows metafiles: every record's size is checked against the data when the metafile is read, and every
// parameter against its record when it is played; unknown records are skipped.
#include <QFile>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "gdi_internal.h"

namespace pln::gdi {

// Declared ahead of its definition because PlayDib, inside the unnamed namespace below, already
// calls it.
void SetBitmapImage(HBITMAP h, const QImage& img);

namespace {

// Created by Parse and owned by whoever holds the HMETAFILE, which is this pointer cast;
// DeleteMetaFile frees it.
struct Metafile {
  std::vector<uint8_t> bytes;        // the standard metafile (header and records)
  // Offsets count from the start of bytes, so the first is 18, just past the header. The end
  // record is listed too.
  std::vector<size_t> records;       // offsets of the records
  // Taken from the header; EnumMetaFile sizes the handle table with it, so it limits how many
  // created objects can be held at once.
  int objects = 0;
};

// Parse adds to this set and DeleteMetaFile removes from it. Being a function-local static, it is
// built on first use.
std::unordered_set<Metafile*>& LiveMeta() {
  static std::unordered_set<Metafile*> live;
  return live;
}

// The pointer is looked up in the live set before anything reads through it, so null, a foreign
// value or an already deleted handle gives null.
Metafile* ToMeta(HMETAFILE h) {
  auto* m = reinterpret_cast<Metafile*>(h);
  return m && LiveMeta().count(m) ? m : nullptr;
}

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24
// would not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kMaxMetafile = 64u << 20;

// Walks the records once, noting where each starts, and copies the data only after reaching the
// end record. The caller may therefore release its buffer afterwards. Early returns free the
// half-built object through the unique_ptr.
Metafile* Parse(const uint8_t* p, size_t n) {
  if (!p || n < 18 || n > kMaxMetafile) return nullptr;
  uint16_t type = U16(p), headerWords = U16(p + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return nullptr;
  auto m = std::make_unique<Metafile>();
  m->objects = U16(p + 10);
  size_t at = 18;
  bool ended = false;
  while (at + 6 <= n) {
    uint32_t words = U32(p + at);
    uint16_t fn = U16(p + at + 4);
    // Sizes are in 16-bit words and include the record's own three header words. Anything below 3
    // is refused, which also guarantees that the loop advances. With 20 bytes left, a record may
    // claim at most 10 words.
    if (words < 3 || words > (n - at) / 2) return nullptr;  // a record that leaves the data
    m->records.push_back(at);
    at += static_cast<size_t>(words) * 2;
    if (fn == 0) {
      ended = true;
      break;
    }
  }
  if (!ended) return nullptr;  // cut before its end record
  // Copies up to the end of the end record, so trailing bytes are dropped and GetMetaFileBitsEx
  // does not return them.
  m->bytes.assign(p, p + at);
  Metafile* raw = m.release();
  LiveMeta().insert(raw);
  return raw;
}

// A record's parameters as 16-bit words, bounds-checked.
struct Params {
  const uint8_t* p;
  size_t words;
  // The readers below do no checking themselves: call Has with the highest word index needed plus
  // one before using them. D(i) needs i + 2 words.
  bool Has(size_t n) const { return n <= words; }
  int16_t S(size_t i) const { return static_cast<int16_t>(U16(p + 2 * i)); }
  uint16_t W(size_t i) const { return U16(p + 2 * i); }
  uint32_t D(size_t i) const { return W(i) | static_cast<uint32_t>(W(i + 1)) << 16; }
  const uint8_t* Bytes(size_t i) const { return p + 2 * i; }
};

// Metafile records name objects by slot number, and a new object takes the lowest free slot. If
// slots 0 to 2 are full and 1 is deleted, the next object becomes number 1. A null handle leaves
// its slot free, which would shift later numbers; that is why several callers pass a substitute
// brush.
void Store(HANDLETABLE* table, UINT objects, HGDIOBJ h) {
  for (UINT i = 0; i < objects; ++i)
    if (!table->objectHandle[i]) {
      table->objectHandle[i] = h;
      return;
    }
  if (h) DeleteObject(h);  // no free slot: the object is dropped
}

// Draws the DIB of a record: info then bits within the record's remaining bytes.
void PlayDib(HDC dc, const Params& a, size_t from, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
             DWORD rop) {
  const uint8_t* info = a.Bytes(from);
  size_t size = (a.words - from) * 2;
  QImage img = DibImage(info, size, nullptr, 0, nullptr);
  if (img.isNull()) return;
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateBitmap(img.width(), img.height(), 1, 32, nullptr);
  if (!bmp) {
    DeleteDC(mem);
    return;
  }
  SetBitmapImage(bmp, img);
  HGDIOBJ old = SelectObject(mem, bmp);
  // Source y counts from the bottom of a bottom-up DIB.
  int32_t bh = size >= 12 && U32(info) >= 40 ? static_cast<int32_t>(U32(info + 8)) : 1;
  // Converts the source y to the top-down rows of the image. For a height of 100, sy 10 and sh 20,
  // the top row is 100 - 10 - 20 = 70. A negative header height means the rows are already
  // top-down, so sy is used as it is; headers shorter than 40 bytes count as bottom-up.
  int top = bh < 0 ? sy : img.height() - sy - sh;
  StretchBlt(dc, x, y, w, h, mem, sx, top, sw, sh, rop);
  // The bitmap has to leave the memory DC before either is deleted, because GDI does not free a
  // bitmap that is still selected.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
}

// A device bitmap's rows (top-down, WidthBytes each) as a pattern: monochrome ones take the text and
// background colours, 24- and 32-bit ones their own.
HBRUSH PatternOfBitmap16(const Params& a) {
  int w = a.S(1), h = a.S(2), widthBytes = a.S(3), planes = a.Bytes(4)[0], bpp = a.Bytes(4)[1];
  if (w <= 0 || h <= 0 || w > 256 || h > 256 || planes != 1 || (bpp != 1 && bpp != 24 && bpp != 32)) return nullptr;
  // The stride must hold a whole row: 10 pixels at 1 bit need (10 + 7) / 8 = 2 bytes, at 24 bits
  // 30 bytes. This also refuses a zero or negative stride before it is cast to size_t.
  if (widthBytes < (w * bpp + 7) / 8) return nullptr;
  const uint8_t* rows = a.Bytes(16);
  if (static_cast<size_t>(widthBytes) * static_cast<size_t>(h) > (a.words - 16) * 2) return nullptr;
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rows + static_cast<size_t>(widthBytes) * y;
    for (int x = 0; x < w; ++x) {
      // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 7 - 2 = 5.
      // Deeper formats store blue, green, red, hence the descending offsets passed to qRgb.
      if (bpp == 1)
        img.setPixel(x, y, (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFu : 0xFF000000u);
      else
        img.setPixel(x, y, qRgb(row[x * (bpp / 8) + 2], row[x * (bpp / 8) + 1], row[x * (bpp / 8)]));
    }
  }
  return MakePatternBrush(img, bpp == 1);
}

}  // namespace

void SetBitmapImage(HBITMAP h, const QImage& img) {
  if (GetObjectType(h) != OBJ_BITMAP) return;
  reinterpret_cast<Bitmap*>(h)->image = img.convertToFormat(QImage::Format_RGB32);
}

// Checks the 22-byte placeable header, then hands the rest to Parse. frame and inch are optional
// and are written only on success; an empty or inverted frame, or zero units per inch, is refused.
// The caller owns the returned handle.
HMETAFILE ReadPlaceableMetafile(const uint8_t* p, size_t n, RECT* frame, int* inch) {
  if (!p || n < 22 || U32(p) != kPlaceableKey) return nullptr;
  // The checksum is the XOR of the first ten words.
  uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= U16(p + 2 * i);
  if (sum != U16(p + 20)) return nullptr;
  auto s16 = [&](size_t at) { return static_cast<int16_t>(U16(p + at)); };
  RECT r{s16(6), s16(8), s16(10), s16(12)};
  int units = U16(p + 14);
  if (units == 0 || r.right <= r.left || r.bottom <= r.top) return nullptr;
  Metafile* m = Parse(p + 22, n - 22);
  if (!m) return nullptr;
  if (frame) *frame = r;
  if (inch) *inch = units;
  return reinterpret_cast<HMETAFILE>(m);
}

// Maps the frame onto the target and plays through that mapping. The state saved first is restored
// afterwards, so mapping and clip changes made here do not remain on the DC.
BOOL PlayMetafileInRect(HDC dc, HMETAFILE mf, const RECT& frame, const RECT& target) {
  if (!ToDC(dc) || !ToMeta(mf)) return FALSE;
  int saved = SaveDC(dc);
  // The target in device units, then the metafile's own window onto it.
  POINT t[2] = {{target.left, target.top}, {target.right, target.bottom}};
  // Must come before SetMapMode, because target is given in the mapping the caller had set.
  LPtoDP(dc, t, 2);
  // The extents set below take effect only in a mode that lets them be chosen freely. With a frame
  // 0 to 1000 wide and a target at device x 100 to 300, metafile x 500 lands on 500 * 200 / 1000 +
  // 100 = 200.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, frame.left, frame.top, nullptr);
  SetWindowExtEx(dc, frame.right - frame.left, frame.bottom - frame.top, nullptr);
  SetViewportOrgEx(dc, t[0].x, t[0].y, nullptr);
  SetViewportExtEx(dc, t[1].x - t[0].x, t[1].y - t[0].y, nullptr);
  // Given in metafile units, so it must follow the new mapping.
  IntersectClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
  BOOL ok = PlayMetaFile(dc, mf);
  RestoreDC(dc, saved);
  return ok;
}

}  // namespace pln::gdi

using namespace pln::gdi;

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) { return reinterpret_cast<HMETAFILE>(Parse(data, size)); }

HMETAFILE GetMetaFileA(LPCSTR name) {
  if (!name) return nullptr;
  std::string path = name;
  // Windows-style separators are turned into the forward slashes that QFile expects.
  for (char& c : path)
    if (c == '\\') c = '/';
  QFile f(QString::fromLocal8Bit(path.c_str()));
  if (!f.open(QIODevice::ReadOnly) || f.size() > static_cast<qint64>(kMaxMetafile)) return nullptr;
  QByteArray all = f.readAll();
  const auto* p = reinterpret_cast<const uint8_t*>(all.constData());
  size_t n = static_cast<size_t>(all.size());
  // A file starting with the placeable key is read only as one: if its header is refused, the
  // result is null, with no second try as a plain metafile. Frame and units are discarded here.
  if (n >= 22 && U32(p) == kPlaceableKey) return ReadPlaceableMetafile(p, n, nullptr, nullptr);
  return SetMetaFileBitsEx(static_cast<UINT>(n), p);
}

// With null data it returns the size needed; a buffer smaller than that gets nothing and the
// result is 0.
UINT GetMetaFileBitsEx(HMETAFILE h, UINT size, void* data) {
  Metafile* m = ToMeta(h);
  if (!m) return 0;
  if (!data) return static_cast<UINT>(m->bytes.size());
  if (size < m->bytes.size()) return 0;
  std::memcpy(data, m->bytes.data(), m->bytes.size());
  return static_cast<UINT>(m->bytes.size());
}

BOOL DeleteMetaFile(HMETAFILE h) {
  Metafile* m = ToMeta(h);
  if (!m) return FALSE;
  LiveMeta().erase(m);
  delete m;
  return TRUE;
}

// Plays one record, using the table for objects that earlier records created. A record too short
// for its function is skipped and still returns TRUE; FALSE means a null record, an invalid DC or
// a size below three words.
BOOL PlayMetaFileRecord(HDC dc, HANDLETABLE* table, METARECORD* rec, UINT objects) {
  if (!rec || !ToDC(dc)) return FALSE;
  const auto* raw = reinterpret_cast<const uint8_t*>(rec);
  uint32_t words = U32(raw);
  if (words < 3) return FALSE;
  // Skips the size and function words, so index 0 is the first parameter. Scalar arguments are
  // mostly stored last to first, which is why the calls below read descending indexes.
  Params a{raw + 6, words - 3};
  auto obj = [&](size_t i) -> HGDIOBJ { return table && i < objects ? table->objectHandle[i] : nullptr; };
  // Points, unlike the scalar arguments, are stored x first and then y.
  auto pts = [&](size_t from, size_t count, std::vector<POINT>& out) {
    if (!a.Has(from + 2 * count)) return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i) out[i] = {a.S(from + 2 * i), a.S(from + 2 * i + 1)};
    return true;
  };
  std::vector<POINT> v;
  switch (rec->rdFunction) {
    case 0x0000: return TRUE;
    case 0x0201: if (a.Has(2)) SetBkColor(dc, a.D(0)); break;
    case 0x0102: if (a.Has(1)) SetBkMode(dc, a.W(0)); break;
    case 0x0103: if (a.Has(1)) SetMapMode(dc, a.W(0)); break;
    case 0x0104: if (a.Has(1)) SetROP2(dc, a.W(0)); break;
    case 0x0106: if (a.Has(1)) SetPolyFillMode(dc, a.W(0)); break;
    case 0x0107: if (a.Has(1)) SetStretchBltMode(dc, a.W(0)); break;
    case 0x0209: if (a.Has(2)) SetTextColor(dc, a.D(0)); break;
    case 0x012E: if (a.Has(1)) SetTextAlign(dc, a.W(0)); break;
    case 0x020B: if (a.Has(2)) SetWindowOrgEx(dc, a.S(1), a.S(0), nullptr); break;
    case 0x020C: if (a.Has(2)) SetWindowExtEx(dc, a.S(1), a.S(0), nullptr); break;
    case 0x020D: if (a.Has(2)) SetViewportOrgEx(dc, a.S(1), a.S(0), nullptr); break;
    case 0x020E: if (a.Has(2)) SetViewportExtEx(dc, a.S(1), a.S(0), nullptr); break;
    case 0x020F: if (a.Has(2)) OffsetWindowOrgEx(dc, a.S(1), a.S(0), nullptr); break;
    case 0x0211: if (a.Has(2)) OffsetViewportOrgEx(dc, a.S(1), a.S(0), nullptr); break;
    case 0x0213: if (a.Has(2)) LineTo(dc, a.S(1), a.S(0)); break;
    case 0x0214: if (a.Has(2)) MoveToEx(dc, a.S(1), a.S(0), nullptr); break;
    case 0x0415: if (a.Has(4)) ExcludeClipRect(dc, a.S(3), a.S(2), a.S(1), a.S(0)); break;
    case 0x0416: if (a.Has(4)) IntersectClipRect(dc, a.S(3), a.S(2), a.S(1), a.S(0)); break;
    case 0x0418: if (a.Has(4)) Ellipse(dc, a.S(3), a.S(2), a.S(1), a.S(0)); break;
    case 0x041B: if (a.Has(4)) Rectangle(dc, a.S(3), a.S(2), a.S(1), a.S(0)); break;
    case 0x061C: if (a.Has(6)) RoundRect(dc, a.S(5), a.S(4), a.S(3), a.S(2), a.S(1), a.S(0)); break;
    case 0x0817:
    case 0x081A:
    case 0x0830:
      if (a.Has(8)) {
        auto f = rec->rdFunction == 0x0817 ? Arc : rec->rdFunction == 0x081A ? Pie : Chord;
        f(dc, a.S(7), a.S(6), a.S(5), a.S(4), a.S(3), a.S(2), a.S(1), a.S(0));
      }
      break;
    case 0x061D: if (a.Has(6)) PatBlt(dc, a.S(5), a.S(4), a.S(3), a.S(2), a.D(0)); break;
    case 0x001E: SaveDC(dc); break;
    case 0x0127: if (a.Has(1)) RestoreDC(dc, a.S(0)); break;
    case 0x041F: if (a.Has(4)) SetPixel(dc, a.S(3), a.S(2), a.D(0)); break;
    case 0x0521:
      if (a.Has(1)) {
        // The text is padded to whole words and y, x follow it. For 5 characters it fills words 1
        // to 3, y is word 4 and x word 5, so 6 words are needed.
        size_t n = a.W(0), strWords = (n + 1) / 2;
        if (a.Has(1 + strWords + 2))
          TextOutA(dc, a.S(1 + strWords + 1), a.S(1 + strWords), reinterpret_cast<const char*>(a.Bytes(1)),
                   static_cast<int>(n));
      }
      break;
    case 0x0A32:
      if (a.Has(4)) {
        int y = a.S(0), x = a.S(1);
        size_t n = a.W(2);
        UINT opt = a.W(3);
        size_t at = 4;
        RECT r{};
        bool hasRect = opt & (ETO_OPAQUE | ETO_CLIPPED);
        // The rectangle is present only when one of these options is set, and it moves the text
        // from word 4 to word 8.
        if (hasRect) {
          if (!a.Has(8)) break;
          r = {a.S(4), a.S(5), a.S(6), a.S(7)};
          at = 8;
        }
        size_t strWords = (n + 1) / 2;
        if (!a.Has(at + strWords)) break;
        std::vector<INT> dx;
        // Character spacings are optional. With a rectangle and 5 characters, the text is words 8
        // to 10 and the spacings words 11 to 15; if the record ends earlier, null is passed and
        // the font's own advances apply.
        if (a.Has(at + strWords + n)) {
          dx.resize(n);
          for (size_t i = 0; i < n; ++i) dx[i] = a.S(at + strWords + i);
        }
        ExtTextOutA(dc, x, y, opt, hasRect ? &r : nullptr, reinterpret_cast<const char*>(a.Bytes(at)),
                    static_cast<UINT>(n), dx.empty() ? nullptr : dx.data());
      }
      break;
    case 0x0324:
    case 0x0325:
      if (a.Has(1) && pts(1, a.W(0), v) && v.size() >= 2) {
        if (rec->rdFunction == 0x0324)
          Polygon(dc, v.data(), static_cast<int>(v.size()));
        else
          Polyline(dc, v.data(), static_cast<int>(v.size()));
      }
      break;
    case 0x0538:
      if (a.Has(1)) {
        // The point counts come first, then the points of the polygons back to back. Two polygons
        // of 4 and 3 points start their points at word 3 and need 3 + 14 = 17 words.
        size_t polys = a.W(0), total = 0;
        if (!a.Has(1 + polys)) break;
        std::vector<INT> counts(polys);
        for (size_t i = 0; i < polys; ++i) {
          counts[i] = a.W(1 + i);
          total += counts[i];
        }
        if (polys && pts(1 + polys, total, v)) PolyPolygon(dc, v.data(), counts.data(), static_cast<int>(polys));
      }
      break;
    case 0x012D: if (a.Has(1) && obj(a.W(0))) SelectObject(dc, obj(a.W(0))); break;
    case 0x012C: if (a.Has(1)) SelectClipRgn(dc, static_cast<HRGN>(obj(a.W(0)))); break;
    case 0x01F0:
      if (a.Has(1) && obj(a.W(0))) {
        DeleteObject(obj(a.W(0)));
        // Clearing the slot lets Store reuse it and keeps EnumMetaFile from deleting the same
        // handle again at the end.
        table->objectHandle[a.W(0)] = nullptr;
      }
      break;
    case 0x02FA:
      if (a.Has(5) && table) Store(table, objects, CreatePen(a.W(0) & 0xFF, a.S(1), a.D(3)));
      break;
    case 0x02FC:
      if (a.Has(4) && table) {
        LOGBRUSH lb{a.W(0), a.D(1), a.W(3)};
        // For BS_PATTERN, CreateBrushIndirect would take lbHatch as a bitmap handle, which a
        // number read from a record is not. A black brush fills the slot instead.
        HGDIOBJ b = lb.lbStyle == BS_PATTERN ? nullptr : CreateBrushIndirect(&lb);
        Store(table, objects, b ? b : CreateSolidBrush(0));
      }
      break;
    case 0x02FB:
      if (a.Has(9) && table) {
        LOGFONTA lf{};
        lf.lfHeight = a.S(0), lf.lfWidth = a.S(1), lf.lfEscapement = a.S(2), lf.lfOrientation = a.S(3);
        lf.lfWeight = a.S(4);
        const uint8_t* b = a.Bytes(5);
        lf.lfItalic = b[0], lf.lfUnderline = b[1], lf.lfStrikeOut = b[2], lf.lfCharSet = b[3];
        // The face name runs to the end of the record and may be shorter than LF_FACESIZE, so the
        // copy stops at whichever ends first and leaves room for the terminating zero.
        size_t faceBytes = std::min<size_t>((a.words - 9) * 2, LF_FACESIZE - 1);
        std::memcpy(lf.lfFaceName, a.Bytes(9), faceBytes);
        lf.lfFaceName[std::min<size_t>(faceBytes, LF_FACESIZE - 1)] = 0;
        Store(table, objects, CreateFontIndirectA(&lf));
      }
      break;
    case 0x0142:  // DIB pattern brush: style, colour use, the packed DIB
      if (table) {
        HBRUSH b = a.Has(2) ? MakePatternBrush(DibImage(a.Bytes(2), (a.words - 2) * 2, nullptr, 0, nullptr), false)
                            : nullptr;
        // A pattern that cannot be read still takes its slot, so later object indexes stay right.
        Store(table, objects, b ? b : CreateSolidBrush(0));
      }
      break;
    case 0x01F9:  // pattern brush of a device bitmap: its header, 18 bytes unused, the rows
      if (table) {
        HBRUSH b = a.Has(16) ? PatternOfBitmap16(a) : nullptr;
        Store(table, objects, b ? b : CreateSolidBrush(0));
      }
      break;
    case 0x00F7:  // palette
    case 0x06FF:  // region
      // Kept as placeholders so later object indexes stay right.
      if (table) Store(table, objects, rec->rdFunction == 0x06FF ? static_cast<HGDIOBJ>(CreateRectRgn(0, 0, 0, 0))
                                                                  : static_cast<HGDIOBJ>(CreateSolidBrush(0)));
      break;
    case 0x0B41:  // DIBSTRETCHBLT: rop, sh, sw, sy, sx, h, w, y, x, dib
      if (a.Has(10))
        PlayDib(dc, a, 10, a.S(9), a.S(8), a.S(7), a.S(6), a.S(5), a.S(4), a.S(3), a.S(2), a.D(0));
      break;
    case 0x0940:  // DIBBITBLT: rop, sy, sx, h, w, y, x, dib
      if (a.Has(8)) PlayDib(dc, a, 8, a.S(7), a.S(6), a.S(5), a.S(4), a.S(3), a.S(2), a.S(5), a.S(4), a.D(0));
      break;
    case 0x0F43:  // STRETCHDIB: rop, usage, sh, sw, sy, sx, h, w, y, x, dib
      if (a.Has(11))
        PlayDib(dc, a, 11, a.S(10), a.S(9), a.S(8), a.S(7), a.S(6), a.S(5), a.S(4), a.S(3), a.D(0));
      break;
    default: break;  // records this player does not draw
  }
  return TRUE;
}

// Walks the records in order, handing each to proc, or playing it when proc is null. Only proc can
// stop the walk, by returning zero, which makes the result FALSE; clean-up still runs. While
// playing, the result of single records is ignored.
BOOL EnumMetaFile(HDC dc, HMETAFILE h, MFENUMPROC proc, LPARAM data) {
  Metafile* m = ToMeta(h);
  if (!m || !ToDC(dc)) return FALSE;
  // At least one slot, so the table pointer stays valid for a metafile that declares no objects.
  size_t slotCount = static_cast<size_t>(std::max(1, m->objects));
  std::vector<HGDIOBJ> table(slotCount, nullptr);
  auto* ht = reinterpret_cast<HANDLETABLE*>(table.data());
  int saved = SaveDC(dc);
  BOOL ok = TRUE;
  for (size_t at : m->records) {
    auto* rec = reinterpret_cast<METARECORD*>(m->bytes.data() + at);
    if (proc) {
      if (!proc(dc, ht, rec, m->objects, data)) {
        ok = FALSE;
        break;
      }
    } else {
      PlayMetaFileRecord(dc, ht, rec, static_cast<UINT>(m->objects));
    }
  }
  // Restored before the loop below, so that the metafile's objects are no longer selected in the
  // DC when they are deleted.
  RestoreDC(dc, saved);
  for (HGDIOBJ o : table)
    if (o) DeleteObject(o);
  return ok;
}

BOOL PlayMetaFile(HDC dc, HMETAFILE h) { return EnumMetaFile(dc, h, nullptr, 0); }
