/*
 * Draws a line graph of up to three series and a matching legend on a GDI device context, in
 * coordinates where y grows upward and top is greater than bottom. Building a graph reads the
 * values out of the data objects at once, picks an axis step and stores plot heights, and Draw
 * then works from those stored numbers alone. Both types can be written to a clip buffer and
 * rebuilt from it, so the write order and the read order have to stay the same. Fonts are kept by
 * id and looked up again through GetDGdi() whenever an object is built.
 */
#include "DLineGraphRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DGdi.h"
#include "DLocale.h"
#include "DataObject.h"

namespace {
// A null handle selects nothing and gives null back, which the Draw methods take to mean that
// there is no font to restore.
HGDIOBJ SelectIf(HDC dc, HGDIOBJ object) { return object ? SelectObject(dc, object) : nullptr; }
}  // namespace

// ---- DLegendRect ----

DLegendRect::DLegendRect(int x, int y, unsigned long font, const char* l1, HPEN p1, const char* l2, HPEN p2,
                         const char* l3, HPEN p3)
    : DRect(x, y, 0, 0), pens{p1, p2, p3}, labels{l1 ? l1 : "", l2 ? l2 : "", l3 ? l3 : ""}, fontId(font) {
  hfont = GetDGdi()->GetFontHandle(fontId);
  bounds = RECT{x, y, x + 7000, y - 200};
}

DLegendRect::DLegendRect(const DLegendRect& o)
    : DRect(o), pens{o.pens[0], o.pens[1], o.pens[2]}, labels{o.labels[0], o.labels[1], o.labels[2]},
      fontId(o.fontId), hfont(GetDGdi()->GetFontHandle(o.fontId)) {}

DLegendRect::DLegendRect(DDataObject& buffer) : DRect(buffer) {
  int f = 0;
  if (buffer.Get(f)) fontId = static_cast<unsigned long>(static_cast<unsigned>(f));
  for (int i = 0; i < 3; ++i) {
    long p = 0;
    // A failed read blanks the label and the loop goes on, so the three pens and labels are set
    // however short the buffer is.
    if (!buffer.Get(p) || !buffer.Get(labels[i])) labels[i].clear();
    pens[i] = PenFromClip(p);
  }
  hfont = GetDGdi()->GetFontHandle(fontId);
}

void DLegendRect::Draw(HDC dc) {
  HGDIOBJ oldFont = SelectIf(dc, hfont);
  // Taken before the loop because a null pen makes SelectIf return null, which could not tell what
  // to restore. An entry with a null pen is drawn with the pen selected before it.
  HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
  int mode = SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < 3; ++i) {
    int o = 2500 * i;
    SelectIf(dc, pens[i]);
    MoveToEx(dc, bounds.left + o + 100, bounds.bottom + 100, nullptr);
    LineTo(dc, bounds.left + o + 300, bounds.bottom + 100);
    TextOutA(dc, bounds.left + o + 400, bounds.top, labels[i].data(), static_cast<int>(labels[i].size()));
  }
  SetBkMode(dc, mode);
  SelectObject(dc, oldPen);
  if (oldFont) SelectObject(dc, oldFont);
}

int DLegendRect::PutInClipBuffer(DDataObject& buffer) {
  if (!DRect::PutInClipBuffer(buffer) || !buffer.Put(static_cast<int>(fontId))) return 0;
  for (int i = 0; i < 3; ++i)
    if (!buffer.Put(PenToClip(pens[i])) || !buffer.Put(labels[i].c_str())) return 0;
  return 1;
}

// ---- DLineGraphRect ----

DLineGraphRect::DLineGraphRect(int x, int y, int count, HPEN axis, unsigned long font, DDataObject* v1, HPEN p1,
                               DDataObject* v2, HPEN p2, DDataObject* v3, HPEN p3)
    : DRect(x, y, 0, 0),
      n(std::clamp(count, 0, kMaxValues)),
      axisPen(axis),
      seriesPens{p1, p2, p3},
      series{v1, v2, v3},
      fontId(font) {
  hfont = GetDGdi()->GetFontHandle(fontId);
  bounds = RECT{x, y, x + 7000, y - 4500};
  double values[3][kMaxValues] = {};
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < n; ++i) {
      double v = 0;
      // A null series, a failed read and a value that is not finite count as 0, so a missing
      // series is drawn flat along the axis.
      if (!series[s] || !series[s]->Get(v) || !std::isfinite(v)) v = 0;
      values[s][i] = v;
    }
  scale(values);
}

void DLineGraphRect::scale(const double (*values)[kMaxValues]) {
  // Starting from 10 keeps the divisor above zero and gives a graph of small or negative values an
  // axis labelled 0, 5 and 10.
  double max = 10.0;
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < n; ++i) max = std::max(max, values[s][i]);
  step = 1;
  // At least once, then until fewer than 20 steps span the greatest value (at most 15 times).
  int times = 0;
  do {
    step *= 10;
  } while (++times < 15 && max / step >= 20);
  // Too few steps halve the step, too many double it. A maximum of 250 ends the loop at step 100
  // with m = 3, so the step becomes 50 with 6 ticks; 170 ends it at step 10 with m = 18, so the
  // step becomes 20 with 9 ticks.
  double m = std::floor(max / step) + 1;
  if (m < 6)
    step /= 2;
  else if (m > 14)
    step *= 2;
  // Values beyond 10^17 leave more steps than an axis can show; the axis stops at 1000 ticks.
  double t = std::min(max / step, 1000.0);
  // The added one is the tick at zero. With t capped at 1000 this gives at most 1001, the limit
  // the clip buffer constructor accepts.
  ticks = static_cast<int>(t) + 1;
  tickSpacing = static_cast<int>(kPlotHeight / t);
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < n; ++i)
      plot[s][i] = static_cast<int>(std::clamp(values[s][i] / max * kPlotHeight, double(-kMaxCoord), double(kMaxCoord)));
}

DLineGraphRect::DLineGraphRect(const DLineGraphRect& o)
    : DRect(o),
      n(o.n),
      axisPen(o.axisPen),
      seriesPens{o.seriesPens[0], o.seriesPens[1], o.seriesPens[2]},
      series{o.series[0], o.series[1], o.series[2]},
      fontId(o.fontId),
      hfont(GetDGdi()->GetFontHandle(o.fontId)),
      plotHeight(o.plotHeight),
      step(o.step),
      ticks(o.ticks),
      tickSpacing(o.tickSpacing) {
  // Draw reads no more than n entries of a series, so the rest need no copying.
  for (int s = 0; s < 3; ++s) std::copy_n(o.plot[s], n, plot[s]);
}

DLineGraphRect::DLineGraphRect(DDataObject& buffer) : DRect(buffer) {
  int count = 0, tk = 0, sp = 0, f = 0;
  double st = 0;
  long pens[4] = {};
  bool ok = buffer.Get(count) && buffer.Get(st) && buffer.Get(tk) && buffer.Get(sp) && buffer.Get(f);
  for (long& p : pens) ok = ok && buffer.Get(p);
  axisPen = PenFromClip(pens[0]);
  for (int s = 0; s < 3; ++s) seriesPens[s] = PenFromClip(pens[s + 1]);
  if (ok) {
    fontId = static_cast<unsigned long>(static_cast<unsigned>(f));
    // The scale is redrawn as read only when it is one a graph can have.
    if (st >= 1 && st <= 1e16 && tk >= 0 && tk <= 1001 && sp >= 0 && sp <= 100 * kPlotHeight)
      step = static_cast<long long>(st), ticks = tk, tickSpacing = sp;
    // Clamped before the loop below uses it as a limit for indexing plot.
    n = std::clamp(count, 0, kMaxValues);
    for (int s = 0; s < 3 && ok; ++s)
      for (int i = 0; i < n && ok; ++i) {
        ok = buffer.Get(plot[s][i]);
        plot[s][i] = ClipCoord(plot[s][i]);
      }
    // A buffer that ends among the values loses the lines as a whole: with n = 0, Draw still shows
    // the axes.
    if (!ok) n = 0;
  }
  hfont = GetDGdi()->GetFontHandle(fontId);
}

int DLineGraphRect::PutInClipBuffer(DDataObject& buffer) {
  // The step travels as a double. The largest that scale picks is 2 * 10^15, below 2^53, so the
  // conversion is exact.
  if (!DRect::PutInClipBuffer(buffer) || !buffer.Put(n) || !buffer.Put(static_cast<double>(step)) || !buffer.Put(ticks) ||
      !buffer.Put(tickSpacing) || !buffer.Put(static_cast<int>(fontId)) || !buffer.Put(PenToClip(axisPen)))
    return 0;
  for (HPEN p : seriesPens)
    if (!buffer.Put(PenToClip(p))) return 0;
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < n; ++i)
      if (!buffer.Put(plot[s][i])) return 0;
  return 1;
}

// In the returned points x is the distance from the axis origin and y is the number to print, not
// a coordinate. Up to 24 values get a tick apiece; 30 values give k = 7 and the labels 1, 5, 10,
// 15, 20, 25, 30.
std::vector<POINT> DLineGraphRect::HorizontalTicks(int n, int w) {
  std::vector<POINT> ticks;
  if (n <= 0) return ticks;
  int k = n / 5 + 1;
  if (k > 5) {
    for (int r = 0; r < k; ++r) ticks.push_back(POINT{r * (w / k), r == 0 ? 1 : 5 * r});
  } else {
    for (int i = 0; i < n; ++i) ticks.push_back(POINT{i * (w / n), i + 1});
  }
  return ticks;
}

void DLineGraphRect::Draw(HDC dc) {
  // The 800 on the left and 600 at the bottom leave room for the tick marks and labels.
  const int x0 = bounds.left + 800, w = bounds.right - x0, y0 = bounds.bottom + 600;
  HGDIOBJ oldFont = SelectIf(dc, hfont);
  HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
  int mode = SetBkMode(dc, TRANSPARENT);
  SelectIf(dc, axisPen);
  MoveToEx(dc, x0, y0 + kPlotHeight, nullptr);
  LineTo(dc, x0, y0);
  LineTo(dc, x0 + w, y0);
  char label[32];
  auto tick = [&](int x, int value) {
    MoveToEx(dc, x, y0, nullptr);
    LineTo(dc, x, bounds.bottom + 550);
    int len = std::snprintf(label, sizeof label, "%d", value);
    TextOutA(dc, x - 80, bounds.bottom + 500, label, len);
  };
  for (POINT t : HorizontalTicks(n, w)) tick(x0 + t.x, t.y);
  DLocale* locale = GetDLocale();
  for (int f = 0; f < ticks; ++f) {
    int y = y0 + f * tickSpacing;
    MoveToEx(dc, x0, y, nullptr);
    LineTo(dc, x0 - 50, y);
    std::string text = locale ? locale->DoubleToString(static_cast<double>(step) * f, 0, 1)
                              : std::to_string(step * f);
    TextOutA(dc, bounds.left + 80, y + 80, text.data(), static_cast<int>(text.size()));
  }
  // Guards the division by n and the read of the first value. A single value only moves the pen
  // and draws nothing.
  if (n > 0) {
    for (int s = 0; s < 3; ++s) {
      SelectIf(dc, seriesPens[s]);
      MoveToEx(dc, x0, y0 + plot[s][0], nullptr);
      for (int i = 1; i < n; ++i) LineTo(dc, x0 + i * (w / n), y0 + plot[s][i]);
    }
  }
  SetBkMode(dc, mode);
  SelectObject(dc, oldPen);
  if (oldFont) SelectObject(dc, oldFont);
}
