// The readable image sources of the resource scripts and the sample installation: see PixelMap.h.
#include "PixelMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Alpha takes just the values 0 and 255 here, since parseColour yields nothing between them and
// render overwrites pixels without blending.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;  // a: 0 transparent, 255 opaque
};

// Coordinates and line width are in grid units, not pixels, so one drawing serves several icon
// sizes. A fill leaves the coordinates at zero, and inside ignores them.
struct Shape {
  std::string kind;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, width = 0;
  Rgba colour;
};

// What read gathers from the text and render draws from. An image comes from rows (one palette
// character per pixel) or from shapes; if both are given, render uses the rows. A grid of 0 means
// the drawing is as many units wide as the image has pixels. Sizes and depths are filled for icons
// alone.
struct Source {
  std::string kind;
  int width = 0, height = 0, depth = 0, hotX = 0, hotY = 0;
  std::vector<int> sizes, depths;
  double grid = 0;
  std::map<char, Rgba> palette;
  std::vector<std::string> rows;
  std::vector<Shape> shapes;
};

// Thrown by fail from anywhere inside read and turned into the "line N: ..." error text by
// MakeImage.
struct Failure {
  int line;
  std::string what;
};

[[noreturn]] void fail(const std::string&, int line, const std::string& what) { throw Failure{line, what}; }

// Takes "none" (transparent) or six hex digits RRGGBB, in either case, and leaves c untouched when
// it returns false. "C08000" gives v = 0xC08000, whose bytes from the top are red 192, green 128
// and blue 0; alpha is then 255.
bool parseColour(const std::string& s, Rgba& c) {
  if (s == "none") {
    c = Rgba{};
    return true;
  }
  if (s.size() != 6) return false;
  unsigned v = 0;
  for (char ch : s) {
    int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  c = Rgba{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255};
  return true;
}

// A line-by-line parser with a mode: palette entries and pixel rows are taken literally, and other
// lines are split into a keyword and its values. What a single line can't show, such as missing
// rows or no drawing at all, is checked after the loop. Problems leave as a Failure, never as a
// half-filled Source.
Source read(const std::string& text) {
  const std::string path;
  std::istringstream in(text);
  Source s;
  std::string line;
  int n = 0;
  enum { None, Palette, Rows } mode = None;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (mode == Rows) {
      // The height tells where the rows end, not a closing word: after the last row the next line
      // is read as a keyword again. Rows are not stripped of comments or blanks, so '#' can be a
      // pixel.
      if (static_cast<int>(s.rows.size()) < s.height) {
        if (static_cast<int>(line.size()) != s.width) fail(path, n, "row of " + std::to_string(line.size()) + " characters, the image is " + std::to_string(s.width) + " wide");
        for (char c : line)
          if (!s.palette.count(c)) fail(path, n, std::string("character '") + c + "' is not in the palette");
        s.rows.push_back(line);
        continue;
      }
      mode = None;
    }
    size_t hash = line.find('#');
    // In the palette '#' may be the character being defined, so the comment is cut off later, once
    // the line proves not to be an entry.
    if (mode != Palette && hash != std::string::npos) line = line.substr(0, hash);
    std::istringstream words(line);
    std::string w;
    if (mode == Palette) {
      // An entry is one non-blank character, a space and a colour. Anything else, a blank line
      // included, ends the palette and is handled as an ordinary line below. Defining a character
      // again replaces its colour, even for rows already read, because render looks colours up
      // afterwards.
      if (line.size() >= 3 && line[0] != ' ' && line[1] == ' ') {
        Rgba c;
        std::string value = line.substr(2);
        while (!value.empty() && value.back() == ' ') value.pop_back();
        if (!parseColour(value, c)) fail(path, n, "bad colour " + value);
        s.palette[line[0]] = c;
        continue;
      }
      mode = None;
      hash = line.find('#');
      if (hash != std::string::npos) line = line.substr(0, hash);
      words.clear();
      words.str(line);
    }
    if (!(words >> w)) continue;
    auto number = [&](double& v) {
      if (!(words >> v)) fail(path, n, "number expected after " + w);
    };
    auto colour = [&](Rgba& c) {
      std::string v;
      if (!(words >> v) || !parseColour(v, c)) fail(path, n, "colour expected after " + w);
    };
    // The image's size holds for the rows read after it: a source names it once.
    if ((w == "bitmap" || w == "icon" || w == "cursor") && !s.kind.empty())
      fail(path, n, "a second bitmap, icon or cursor line");
    if (w == "bitmap") {
      if (!(words >> s.width >> s.height >> s.depth)) fail(path, n, "bitmap W H DEPTH expected");
      if (s.depth != 4 && s.depth != 8 && s.depth != 24 && s.depth != 32) fail(path, n, "depth must be 4, 8, 24 or 32");
      if (s.width <= 0 || s.height <= 0 || s.width > 1024 || s.height > 1024) fail(path, n, "bad size");
      s.kind = w;
    } else if (w == "icon") {
      std::string t;
      bool depths = false;
      while (words >> t) {
        if (t == "/") {
          depths = true;
          continue;
        }
        // atoi gives 0 for a word that is not a number, and the checks below refuse 0 both as a
        // size and as a depth.
        int v = std::atoi(t.c_str());
        (depths ? s.depths : s.sizes).push_back(v);
        if (!depths && (v <= 0 || v > 256)) fail(path, n, "bad icon size " + t);
        if (depths && v != 4 && v != 24 && v != 32) fail(path, n, "icon depth must be 4, 24 or 32");
      }
      if (s.sizes.empty() || s.depths.empty()) fail(path, n, "icon SIZES... / DEPTHS... expected");
      s.kind = w;
      s.width = s.height = s.sizes.front();
    } else if (w == "cursor") {
      if (!(words >> s.hotX >> s.hotY) || s.hotX < 0 || s.hotY < 0 || s.hotX > 31 || s.hotY > 31) fail(path, n, "cursor HOTX HOTY expected");
      s.kind = w;
      s.width = s.height = 32;
    } else if (w == "grid") {
      number(s.grid);
      if (s.grid <= 0) fail(path, n, "bad grid");
    } else if (w == "palette") {
      mode = Palette;
    } else if (w == "rows") {
      // Rows need the width and height to be known already. Icons are refused because they are
      // rendered at several sizes, while rows fit just one.
      if (s.kind.empty() || s.kind == "icon") fail(path, n, "rows need a bitmap or cursor line first");
      mode = Rows;
    } else if (w == "fill" || w == "rect" || w == "ellipse" || w == "line") {
      Shape sh;
      sh.kind = w;
      if (w != "fill") number(sh.x0), number(sh.y0), number(sh.x1), number(sh.y1);
      if (w == "line") number(sh.width);
      colour(sh.colour);
      s.shapes.push_back(sh);
    } else {
      fail(path, n, "unknown line " + w);
    }
  }
  if (s.kind.empty()) fail(path, n, "no bitmap, icon or cursor line");
  if (!s.rows.empty() && static_cast<int>(s.rows.size()) != s.height) fail(path, n, "too few rows");
  if (s.rows.empty() && s.shapes.empty()) fail(path, n, "no rows and no drawing");
  return s;
}

// Tests a point in grid units. Corners may be given in any order. A rect leaves out its right and
// bottom edges, so two that share an edge never both claim a point on it; an ellipse without width
// or height covers nothing.
bool inside(const Shape& sh, double x, double y) {
  if (sh.kind == "fill") return true;
  double x0 = std::min(sh.x0, sh.x1), x1 = std::max(sh.x0, sh.x1), y0 = std::min(sh.y0, sh.y1), y1 = std::max(sh.y0, sh.y1);
  if (sh.kind == "rect") return x >= x0 && x < x1 && y >= y0 && y < y1;
  if (sh.kind == "ellipse") {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    if (rx <= 0 || ry <= 0) return false;
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  }
  // line: distance to the segment
  double vx = sh.x1 - sh.x0, vy = sh.y1 - sh.y0, len = vx * vx + vy * vy;
  // t is the nearest point's position along the segment, 0 at the start and 1 at the end. Clamping
  // it gives the line round ends, and a line of no length becomes a dot instead of dividing by
  // zero.
  double t = len > 0 ? ((x - sh.x0) * vx + (y - sh.y0) * vy) / len : 0;
  t = std::max(0.0, std::min(1.0, t));
  double dx = x - (sh.x0 + t * vx), dy = y - (sh.y0 + t * vy);
  return std::sqrt(dx * dx + dy * dy) <= sh.width / 2;
}

// The image at one size: rows of colours, top row first.
std::vector<Rgba> render(const Source& s, int w, int h, Rgba background) {
  std::vector<Rgba> px(static_cast<size_t>(w) * h, background);
  // Here w and h must be the source's own size, which holds since read refuses rows for icons. It
  // also checked each character against the palette, so at() finds them all.
  if (!s.rows.empty()) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = s.palette.at(s.rows[y][x]);
    return px;
  }
  double grid = s.grid > 0 ? s.grid : w;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples the centre of the pixel: with a grid of 32 and w = 16, pixel 0 lies at 1.0 and
      // pixel 15 at 31.0. Both axes are scaled by the width, which keeps grid units square in
      // images that are not.
      double gx = (x + 0.5) * grid / w, gy = (y + 0.5) * grid / w;
      // Later shapes overwrite earlier ones, so order in the source matters, and a shape coloured
      // "none" cuts a transparent hole in an icon or cursor.
      for (const Shape& sh : s.shapes)
        if (inside(sh, gx, gy)) px[static_cast<size_t>(y) * w + x] = sh.colour;
    }
  return px;
}

const uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                           0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Colours are 0xRRGGBB, and black comes first in each palette, which dib relies on for transparent
// pixels. At 8 bits 16 + 216 = 232 entries are followed by 24 greys, from 8 to 238 in steps of 10,
// making 256.
std::vector<uint32_t> paletteFor(int depth) {
  std::vector<uint32_t> p;
  if (depth == 1) return {0x000000, 0xFFFFFF};
  if (depth == 4) return std::vector<uint32_t>(kVga, kVga + 16);
  p.assign(kVga, kVga + 16);  // 8 bits: the 16 standard colours, a 6 x 6 x 6 cube and greys
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) p.push_back(static_cast<uint32_t>((r * 51) << 16 | (g * 51) << 8 | (b * 51)));
  for (int i = 0; p.size() < 256; ++i) p.push_back(static_cast<uint32_t>((i * 10 + 8) * 0x010101));
  return p;
}

// Smallest squared RGB distance; alpha is ignored. The strict comparison keeps the first of equal
// entries, so black, which is also in the cube, maps to index 0.
int nearest(const std::vector<uint32_t>& pal, Rgba c) {
  int best = 0;
  long bestD = -1;
  for (size_t i = 0; i < pal.size(); ++i) {
    long dr = static_cast<long>(pal[i] >> 16 & 255) - c.r, dg = static_cast<long>(pal[i] >> 8 & 255) - c.g, db = static_cast<long>(pal[i] & 255) - c.b;
    long d = dr * dr + dg * dg + db * db;
    if (bestD < 0 || d < bestD) bestD = d, best = static_cast<int>(i);
  }
  return best;
}

// Appends little-endian values, whatever the byte order of the machine.
struct Out {
  std::string d;
  void u8(uint32_t v) { d += static_cast<char>(v & 255); }
  void u16(uint32_t v) { u8(v), u8(v >> 8); }
  void u32(uint32_t v) { u16(v & 0xffff), u16(v >> 16); }
};

// A DIB (header, colours, bottom-up rows); with a mask the header's height is doubled and the AND mask follows.
std::string dib(const std::vector<Rgba>& px, int w, int h, int depth, bool mask) {
  Out o;
  std::vector<uint32_t> pal = depth <= 8 ? paletteFor(depth) : std::vector<uint32_t>();
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 15 bytes, stored as (120 +
  // 31) / 32 * 4 = 16.
  size_t rowBytes = ((static_cast<size_t>(w) * depth + 31) / 32) * 4, maskRow = ((static_cast<size_t>(w) + 31) / 32) * 4;
  o.u32(40);
  o.u32(static_cast<uint32_t>(w));
  o.u32(static_cast<uint32_t>(mask ? h * 2 : h));
  o.u16(1);
  o.u16(static_cast<uint32_t>(depth));
  o.u32(0);
  o.u32(static_cast<uint32_t>(rowBytes * h + (mask ? maskRow * h : 0)));
  o.u32(mask ? 0 : 2835);
  o.u32(mask ? 0 : 2835);
  o.u32(0);
  o.u32(0);
  // Colour table entries are stored blue, green, red and a zero byte.
  for (uint32_t c : pal) o.u8(c), o.u8(c >> 8), o.u8(c >> 16), o.u8(0);
  for (int y = h - 1; y >= 0; --y) {
    std::string row(rowBytes, '\0');
    for (int x = 0; x < w; ++x) {
      Rgba c = px[static_cast<size_t>(y) * w + x];
      // Under a set mask bit the colour has to be black, as Windows combines it with the screen by
      // XOR; any other value would tint the background.
      bool clear = mask && c.a == 0;
      if (depth <= 8) {
        int i = clear ? 0 : nearest(pal, c);
        // The leftmost pixel goes into the highest bits: at 4 bits, x = 0 fills the upper half of
        // the byte and x = 1 the lower.
        if (depth == 1) row[x / 8] = static_cast<char>(row[x / 8] | (i << (7 - x % 8)));
        else if (depth == 4) row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? i : i << 4));
        else row[x] = static_cast<char>(i);
      } else {
        size_t at = static_cast<size_t>(x) * (depth / 8);
        row[at] = static_cast<char>(clear ? 0 : c.b);
        row[at + 1] = static_cast<char>(clear ? 0 : c.g);
        row[at + 2] = static_cast<char>(clear ? 0 : c.r);
        if (depth == 32) row[at + 3] = static_cast<char>(mask ? c.a : 255);
      }
    }
    o.d += row;
  }
  // One bit per pixel, 1 where the image is transparent, with the same bottom-up order as the
  // colours.
  if (mask)
    for (int y = h - 1; y >= 0; --y) {
      std::string row(maskRow, '\0');
      for (int x = 0; x < w; ++x)
        if (px[static_cast<size_t>(y) * w + x].a == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      o.d += row;
    }
  return o.d;
}

}  // namespace

namespace pln::pix {

// Returns false with error set, and leaves image and kind untouched, when the text can't be read.
// kind may be null.
bool MakeImage(const std::string& text, std::string& image, std::string& error, std::string* kind) {
  Source s;
  try {
    s = read(text);
  } catch (const Failure& f) {
    error = "line " + std::to_string(f.line) + ": " + f.what;
    return false;
  }
  if (kind) *kind = s.kind;
  Out o;
  if (s.kind == "bitmap") {
    // Pixels of a bitmap that no shape covers are light grey, whereas icons and cursors below
    // start out transparent.
    std::string d = dib(render(s, s.width, s.height, Rgba{0xC0, 0xC0, 0xC0, 255}), s.width, s.height, s.depth, false);
    uint32_t colours = s.depth <= 8 ? (1u << s.depth) : 0;
    o.u8('B'), o.u8('M');
    o.u32(static_cast<uint32_t>(14 + d.size()));
    o.u32(0);
    // Where the pixels start, past the file header, the DIB header and the colour table: 14 + 40 +
    // 16 * 4 = 118 at 4 bits.
    o.u32(14 + 40 + colours * 4);
    o.d += d;
  } else {
    // Images are ordered by depth, then size: "icon 32 16 / 4 24" gives 32 and 16 at 4 bits, then
    // both at 24. The directory and the data must keep this same order.
    std::vector<std::pair<int, int>> images;  // size, depth
    if (s.kind == "cursor") images.push_back({32, 1});
    else
      for (int d : s.depths)
        for (int z : s.sizes) images.push_back({z, d});
    std::vector<std::string> data;
    for (auto [z, d] : images) data.push_back(dib(render(s, z, z, Rgba{}), z, z, d, true));
    o.u16(0);
    o.u16(s.kind == "cursor" ? 2 : 1);
    o.u16(static_cast<uint32_t>(images.size()));
    // The first image follows the 6-byte header and 16 bytes of directory per image, so at 38 for
    // two images.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
      auto [z, d] = images[i];
      // The size field is a single byte, and the format writes 256 as 0.
      o.u8(z >= 256 ? 0 : z);
      o.u8(z >= 256 ? 0 : z);
      o.u8(d == 4 ? 16 : d == 1 ? 2 : 0);
      o.u8(0);
      // A cursor's directory entry holds the hot spot in the two fields where an icon's has planes
      // and bit depth.
      if (s.kind == "cursor") o.u16(s.hotX), o.u16(s.hotY);
      else o.u16(1), o.u16(static_cast<uint32_t>(d));
      o.u32(static_cast<uint32_t>(data[i].size()));
      o.u32(offset);
      offset += static_cast<uint32_t>(data[i].size());
    }
    for (const std::string& d : data) o.d += d;
  }
  image = std::move(o.d);
  return true;
}

}  // namespace pln::pix
