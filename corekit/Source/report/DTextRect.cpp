/*
 * Holds three kinds of text box for a report: a run of text with an optional shadow, a centred
 * banner with a rule beneath it, and a column of lines. Each measures itself when built from text,
 * puts the device context's settings back after drawing, and can be written to a clip buffer and
 * rebuilt from it. The y axis points up, so a bottom edge is the top minus the height. Fonts are
 * kept as ids, and the handle is looked up again on copy or load. The read order in each buffer
 * constructor must match the write order in PutInClipBuffer.
 */
#include "DTextRect.h"

#include <cstdint>
#include <cstring>

#include "DGdi.h"
#include "DataObject.h"

namespace {
int FontHeight(unsigned long font) {
  DFontRec* f = GetDGdi()->GetFontRec(font);
  return f ? f->GetHeight() : 0;
}

int Extent(HDC dc, const char* text, size_t n) {
  SIZE s{0, 0};
  if (n) GetTextExtentPoint32A(dc, text, static_cast<int>(n), &s);
  return s.cx;
}

// Calls f(start, length) for every line: up to and including its '\n', or to the end.
template <typename F>
int ForEachLine(const std::string& text, F f) {
  // A final line feed does not open another line: "a\nb" and "a\nb\n" both count 2, and an empty
  // text counts 0. The length passed to f is at least 1, so callers may read text[start].
  int lines = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string::npos ? text.size() : nl + 1;
    f(start, end - start);
    ++lines;
    start = end;
  }
  return lines;
}

// The length of a line without its line feed (DrawText needs none).
size_t Bare(const std::string& text, size_t start, size_t n) {
  return n && text[start + n - 1] == '\n' ? n - 1 : n;
}
}  // namespace

// ---- DTextRect ----

DTextRect::DTextRect(HDC dc, int x, int y, int id, long data, const char* t, unsigned long font,
                     unsigned long color, int shadow)
    : DRect(x, y, id, data), text(t ? t : ""), fontId(font), color(color), shadow(shadow) {
  length = static_cast<int>(text.size());
  hfont = GetDGdi()->GetFontHandle(fontId);
  // Without text or a device context nothing is measured here; GetBaseline and GetDecimalPoint can
  // do their part later.
  if (text.empty() || !dc) return;
  HGDIOBJ old = selectFont(dc);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The edges come first because measureDecimal reads bounds.right and the baseline is the box
  // height less the font's descent: height 20 and descent 4 give 16.
  bounds.right = bounds.left + Extent(dc, text.data(), text.size());
  bounds.bottom = bounds.top - FontHeight(fontId);
  decimalX = measureDecimal(dc);
  baseline = (bounds.top - bounds.bottom) - tm.tmDescent;
  if (old) SelectObject(dc, old);
}

DTextRect::DTextRect(const DTextRect& o)
    : DRect(o),
      text(o.text),
      length(o.length),
      fontId(o.fontId),
      hfont(GetDGdi()->GetFontHandle(o.fontId)),
      color(o.color),
      decimalX(o.decimalX),
      baseline(o.baseline),
      shadow(o.shadow) {}

DTextRect::DTextRect(DDataObject& buffer) : DRect(buffer) {
  int c = 0, f = 0;
  long s = 0;
  // Reading stops at the first failure. The text may already have been read by then, so it is
  // cleared and Draw does nothing.
  if (buffer.Get(c) && buffer.Get(f) && buffer.Get(text) && buffer.Get(s)) {
    color = static_cast<COLORREF>(c);
    // Going through unsigned stops sign extension: an id of 0x80000001 is stored as a negative int
    // and would otherwise gain high bits where long has 64 bits.
    fontId = static_cast<unsigned long>(static_cast<unsigned>(f));
    shadow = static_cast<int>(s);
  } else {
    text.clear();
  }
  length = static_cast<int>(text.size());
  hfont = GetDGdi()->GetFontHandle(fontId);
}

HGDIOBJ DTextRect::selectFont(HDC dc) { return hfont ? SelectObject(dc, hfont) : nullptr; }

// Finds the x of the first '.' by taking the width from there to the end off the right edge: with
// right at 150 and ".25" 30 wide, it is 120. Text without a point yields the right edge. The font
// must already be selected.
int DTextRect::measureDecimal(HDC dc) const {
  size_t dot = text.find('.');
  if (dot == std::string::npos) return bounds.right;
  return bounds.right - Extent(dc, text.data() + dot, text.size() - dot);
}

void DTextRect::Draw(HDC dc) {
  if (text.empty()) return;
  HGDIOBJ old = selectFont(dc);
  UINT align = SetTextAlign(dc, TA_BASELINE);
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = GetTextColor(dc);
  int base = GetBaseline(dc);
  // The black copy goes first, shifted right and down, so that the coloured text lies over it.
  if (shadow) {
    int d = ShadowOffset(FontHeight(fontId));
    SetTextColor(dc, 0);
    TextOutA(dc, bounds.left + d, bounds.top - base - d, text.data(), length);
  }
  SetTextColor(dc, color);
  TextOutA(dc, bounds.left, bounds.top - base, text.data(), length);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, mode);
  SetTextAlign(dc, align);
  if (old) SelectObject(dc, old);
}

// Replaces the text and refits only the right edge, since the height and baseline depend on the
// font, which stays. With no device context the width becomes 0, and so does decimalX, meaning not
// yet measured. The returned pointer leads to the box's own bounds.
RECT* DTextRect::Update(HDC dc, char* t) {
  text = t ? t : "";
  length = static_cast<int>(text.size());
  HGDIOBJ old = dc ? selectFont(dc) : nullptr;
  bounds.right = bounds.left + (dc ? Extent(dc, text.data(), text.size()) : 0);
  decimalX = dc ? measureDecimal(dc) : 0;
  if (old) SelectObject(dc, old);
  return &bounds;
}

void DTextRect::Offset(int dx, int dy) {
  DRect::Offset(dx, dy);
  // Zero marks an unmeasured point and must stay 0, or GetDecimalPoint would take dx for a
  // measured position. The baseline is relative to the top and needs no shift.
  if (decimalX) decimalX += dx;
}

int DTextRect::GetBaseline(HDC dc) {
  if (baseline || !dc || text.empty()) return baseline;
  HGDIOBJ old = selectFont(dc);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  baseline = (bounds.top - bounds.bottom) - tm.tmDescent;
  if (old) SelectObject(dc, old);
  return baseline;
}

int DTextRect::GetDecimalPoint(HDC dc) {
  if (decimalX) return decimalX;
  // The right edge is returned but not stored, so a later call with a device context can still
  // measure.
  if (!dc) return bounds.right;
  HGDIOBJ old = selectFont(dc);
  decimalX = measureDecimal(dc);
  if (old) SelectObject(dc, old);
  return decimalX;
}

int DTextRect::PutInClipBuffer(DDataObject& buffer) {
  return DRect::PutInClipBuffer(buffer) && buffer.Put(static_cast<int>(color)) &&
                 buffer.Put(static_cast<int>(fontId)) && buffer.Put(text.c_str()) &&
                 buffer.Put(static_cast<long>(shadow))
             ? 1
             : 0;
}

// ---- DBannerRect ----

DBannerRect::DBannerRect(HDC dc, int x, int y, int id, long data, const char* t, unsigned long font, HPEN pen,
                         unsigned long color)
    : DRect(x, y, id, data), text(t ? t : ""), fontId(font), pen(pen), color(color) {
  length = static_cast<int>(text.size());
  hfont = GetDGdi()->GetFontHandle(fontId);
  if (text.empty()) return;
  lineHeight = FontHeight(fontId);
  HGDIOBJ old = dc && hfont ? SelectObject(dc, hfont) : nullptr;
  int widest = 0;
  int lines = ForEachLine(text, [&](size_t s, size_t n) {
    if (dc) widest = std::max(widest, Extent(dc, text.data() + s, Bare(text, s, n)));
  });
  if (old) SelectObject(dc, old);
  bounds.right = bounds.left + widest;
  // One extra line height makes room for the rule. With a line height of 20, two lines and the top
  // at 100, the bottom is 40; Draw puts the rule at 40 + 15 = 55, just below the text, which ends
  // at 60.
  bounds.bottom = bounds.top - (lines + 1) * lineHeight;
}

DBannerRect::DBannerRect(const DBannerRect& o)
    : DRect(o),
      text(o.text),
      length(o.length),
      fontId(o.fontId),
      hfont(GetDGdi()->GetFontHandle(o.fontId)),
      pen(o.pen),
      color(o.color),
      lineHeight(o.lineHeight) {}

DBannerRect::DBannerRect(DDataObject& buffer) : DRect(buffer) {
  int c = 0, f = 0;
  long p = 0;
  if (buffer.Get(c) && buffer.Get(p) && buffer.Get(f) && buffer.Get(text)) {
    color = static_cast<COLORREF>(c);
    fontId = static_cast<unsigned long>(static_cast<unsigned>(f));
    pen = PenFromClip(p);
  } else {
    text.clear();
  }
  length = static_cast<int>(text.size());
  hfont = GetDGdi()->GetFontHandle(fontId);
  if (!text.empty()) lineHeight = FontHeight(fontId);
}

void DBannerRect::Draw(HDC dc) {
  if (text.empty()) return;
  COLORREF oldColor = SetTextColor(dc, color);
  int mode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  HGDIOBJ oldFont = hfont ? SelectObject(dc, hfont) : nullptr;
  // The lines step down through a copy, so the stored bounds stay fixed for the rule and for the
  // next Draw.
  RECT r = bounds;
  int h = FontHeight(fontId);
  ForEachLine(text, [&](size_t s, size_t n) {
    DrawTextA(dc, text.data() + s, static_cast<int>(Bare(text, s, n)), &r, DT_CENTER | DT_NOPREFIX | DT_NOCLIP);
    r.top -= h;
  });
  int y = bounds.bottom + lineHeight * 3 / 4;
  MoveToEx(dc, bounds.left, y, nullptr);
  LineTo(dc, bounds.right, y);
  if (oldFont) SelectObject(dc, oldFont);
  if (oldPen) SelectObject(dc, oldPen);
  SetBkMode(dc, mode);
  SetTextColor(dc, oldColor);
}

// Draw centres the lines between these edges and runs the rule from one to the other, so moving
// them recentres the banner without measuring it again.
void DBannerRect::PlaceBanner(int left, int right) {
  bounds.left = left;
  bounds.right = right;
}

int DBannerRect::PutInClipBuffer(DDataObject& buffer) {
  return DRect::PutInClipBuffer(buffer) && buffer.Put(static_cast<int>(color)) &&
                 buffer.Put(PenToClip(pen)) &&
                 buffer.Put(static_cast<int>(fontId)) && buffer.Put(text.c_str())
             ? 1
             : 0;
}

// ---- DColumnRect ----

DColumnRect::DColumnRect(HDC dc, int x, int y, int id, long data, const char* t, unsigned long font, unsigned format,
                         unsigned long color, double spacing)
    : DRect(x, y, id, data),
      spacing(spacing <= 0 ? 1.0 : spacing),
      text(t ? t : ""),
      fontId(font),
      color(color),
      format(format) {
  length = static_cast<int>(text.size());
  hfont = GetDGdi()->GetFontHandle(fontId);
  // this->spacing is the corrected member; the parameter of the same name may be zero or negative.
  // The step is cut to whole units: 1.5 times 15 gives 22.
  lineStep = static_cast<int>(this->spacing * FontHeight(fontId));
  if (text.empty()) return;
  HGDIOBJ old = dc && hfont ? SelectObject(dc, hfont) : nullptr;
  int widest = 0;
  int lines = ForEachLine(text, [&](size_t s, size_t n) {
    // A line starting with ')' is left out of the width, so a long one may run past the box, but
    // it still counts in the height.
    if (dc && text[s] != ')') widest = std::max(widest, Extent(dc, text.data() + s, Bare(text, s, n)));
  });
  if (old) SelectObject(dc, old);
  bounds.right = bounds.left + widest;
  bounds.bottom = bounds.top - lineStep * lines;
}

DColumnRect::DColumnRect(const DColumnRect& o)
    : DRect(o),
      spacing(o.spacing),
      text(o.text),
      length(o.length),
      fontId(o.fontId),
      hfont(GetDGdi()->GetFontHandle(o.fontId)),
      color(o.color),
      format(o.format) {
  lineStep = static_cast<int>(spacing * FontHeight(fontId));
}

DColumnRect::DColumnRect(DDataObject& buffer) : DRect(buffer) {
  int c = 0, f = 0;
  long fm = 0;
  double sp = 1.0;
  if (buffer.Get(c) && buffer.Get(f) && buffer.Get(text) && buffer.Get(fm) && buffer.Get(sp)) {
    color = static_cast<COLORREF>(c);
    fontId = static_cast<unsigned long>(static_cast<unsigned>(f));
    format = static_cast<unsigned>(fm);
    // The limits keep lineStep in a usable range. NaN fails the comparison and also becomes 1.0.
    spacing = sp > 0 && sp < 1000 ? sp : 1.0;
  } else {
    text.clear();
  }
  length = static_cast<int>(text.size());
  hfont = GetDGdi()->GetFontHandle(fontId);
  lineStep = static_cast<int>(spacing * FontHeight(fontId));
}

void DColumnRect::Draw(HDC dc) {
  if (text.empty()) return;
  COLORREF oldColor = SetTextColor(dc, color);
  int mode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = hfont ? SelectObject(dc, hfont) : nullptr;
  RECT r = bounds;
  ForEachLine(text, [&](size_t s, size_t n) {
    size_t m = Bare(text, s, n);
    // The ')' is a marker and is not drawn: ")Total" prints Total.
    if (m && text[s] == ')') ++s, --m;
    DrawTextA(dc, text.data() + s, static_cast<int>(m), &r, format | DT_NOPREFIX | DT_NOCLIP);
    r.top -= lineStep;
  });
  if (oldFont) SelectObject(dc, oldFont);
  SetBkMode(dc, mode);
  SetTextColor(dc, oldColor);
}

int DColumnRect::PutInClipBuffer(DDataObject& buffer) {
  return DRect::PutInClipBuffer(buffer) && buffer.Put(static_cast<int>(color)) &&
                 buffer.Put(static_cast<int>(fontId)) && buffer.Put(text.c_str()) &&
                 buffer.Put(static_cast<long>(static_cast<int32_t>(format))) && buffer.Put(spacing)
             ? 1
             : 0;
}
