// Report items: the base geometry, text, banner and column items, shapes, drawings and the chart items.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ClipBuffer.h"
#include "DDrawingRect.h"
#include "DGdi.h"
#include "DLineGraphRect.h"
#include "DTextRect.h"
#include "ItemFixtures.h"

namespace {
// Selects the font into the DC, measures, and puts the old font back so later drawing on the DC is
// unaffected. Expected widths come from here and not from fixed numbers, so they follow whatever
// font the machine supplies.
SIZE Extent(HDC dc, unsigned long font, const char* text) {
  HGDIOBJ old = SelectObject(dc, GetDGdi()->GetFontHandle(font));
  SIZE s{0, 0};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &s);
  SelectObject(dc, old);
  return s;
}
// An item's height minus this descent is what GetBaseline must return: the distance from the
// item's top down to its baseline.
int Descent(HDC dc, unsigned long font) {
  HGDIOBJ old = SelectObject(dc, GetDGdi()->GetFontHandle(font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  return tm.tmDescent;
}
}  // namespace

TEST(ReportItem, BaseGeometryAndHitMargins) {
  DRect r(100, -200, 5, 7);
  EXPECT_EQ(r.GetWidth(), 0);
  EXPECT_EQ(r.GetHeight(), 0);
  EXPECT_EQ(r.GetData(), 7);
  r.Position(300, -400);
  EXPECT_EQ(r.GetLeft(), 300);
  EXPECT_EQ(r.GetTop(), -400);
  // With an anchor set, Relocate puts the anchor at the given point and not the corner: 1000 - 50
  // = 950 and 1000 - 60 = 940.
  r.SetAnchor(POINT{50, 60});
  r.Relocate(1000, 1000);
  EXPECT_EQ(r.GetLeft(), 950);
  EXPECT_EQ(r.GetTop(), 940);
  // A copy keeps the id but starts with data 0 and its anchor's x at 0, although the source holds
  // 7 and 50.
  DRect copy(r);
  EXPECT_EQ(copy.GetId(), 5);
  EXPECT_EQ(copy.GetData(), 0);
  EXPECT_EQ(copy.GetAnchor().x, 0);

  DRectRect box(0, 0, 100, -100, nullptr, nullptr, 0);
  // The hit area reaches 10 units past the rectangle on all four sides, the limit itself included.
  // Y grows upward, so the top at 0 takes hits up to 10 and the bottom at -100 takes them down to
  // -110.
  struct Case {
    int x, y;
    bool in;
  } cases[] = {{-10, -50, true}, {-11, -50, false}, {110, -50, true}, {111, -50, false},
               {50, 10, true},   {50, 11, false},   {50, -110, true}, {50, -111, false}};
  for (const Case& c : cases) EXPECT_EQ(box.PtInRect(c.x, c.y), c.in) << c.x << "," << c.y;

  // The empty rectangle lies above the box and still intersects, because an empty clip means no
  // clip. The second one shares the box's x range, so its bottom of 1 against the box's top of 0
  // alone decides.
  RECT empty{5, 5, 5, 5}, above{0, 500, 100, 1}, overlapping{50, 10, 60, -10};
  EXPECT_TRUE(box.Intersect(&empty));
  EXPECT_FALSE(box.Intersect(&above));
  EXPECT_TRUE(box.Intersect(&overlapping));
  EXPECT_EQ(box.GetDecimalPoint(nullptr), 100);
  EXPECT_EQ(box.HitDist(0, 0), kNotNear);
}

TEST(ReportItem, NormalizeAndGrow) {
  // The constructor keeps the corners as given, here right to left and bottom to top.
  // NormalizeRect swaps them so that left <= right and top >= bottom.
  DRectRect r(50, -80, 10, -20, nullptr, nullptr, 0);
  r.NormalizeRect();
  EXPECT_EQ(r.GetLeft(), 10);
  EXPECT_EQ(r.GetTop(), -20);
  EXPECT_EQ(r.GetRight(), 50);
  EXPECT_EQ(r.GetBottom(), -80);
  // An all-zero rectangle stands for nothing collected yet, so the first Grow replaces it. A plain
  // union with it would leave left at 0, not 10. The second Grow is a true union, taking the
  // outermost value on each side.
  RECT b{0, 0, 0, 0};
  DRect::Grow(b, RECT{10, -10, 20, -30});
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.bottom, -30);
  DRect::Grow(b, RECT{0, 5, 15, -20});
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.top, 5);
  EXPECT_EQ(b.right, 20);
  EXPECT_EQ(b.bottom, -30);
}

TEST(ReportItem, DrawWithAClipDrawsOnlyWhatOverlaps) {
  TwipsDC dc;
  DRectRect box(150, -150, 1500, -1500, static_cast<HPEN>(GetStockObject(BLACK_PEN)),
                static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 0);
  RECT above{0, 3000, 3000, 0};  // clip.bottom above the item's top
  box.Draw(dc, &above);
  // The blank page has to be checked before the second Draw, which marks the same pixels.
  EXPECT_EQ(dc.Ink(box.GetBounds()), 0);
  RECT empty{0, 0, 0, 0};
  box.Draw(dc, &empty);
  EXPECT_GT(dc.Ink(box.GetBounds()), 0);
}

TEST(TextItem, MeasuredOnItsDc) {
  TwipsDC dc;
  DGdi* gdi = GetDGdi();
  DTextRect t(dc, 1000, -1000, 0, 0, "1,234.56", 1, RGB(0, 0, 255), 0);
  SIZE whole = Extent(dc, 1, "1,234.56");
  EXPECT_EQ(t.GetWidth(), whole.cx);
  EXPECT_EQ(t.GetHeight(), gdi->GetFontHeight(1));
  EXPECT_EQ(t.GetHeight(), 240);
  // The decimal point is measured back from the right edge by the width of the period and what
  // follows it. Text without a period reports its right edge, so whole numbers line up with the
  // point of the others.
  EXPECT_EQ(t.GetDecimalPoint(dc), t.GetRight() - Extent(dc, 1, ".56").cx);
  EXPECT_EQ(t.GetBaseline(dc), 240 - Descent(dc, 1));
  DTextRect plain(dc, 0, 0, 0, 0, "1234", 1, 0, 0);
  EXPECT_EQ(plain.GetDecimalPoint(dc), plain.GetRight());
  // Empty and null text behave alike: no size, and a decimal point at the item's own x of 500.
  for (const char* none : {"", static_cast<const char*>(nullptr)}) {
    DTextRect e(dc, 500, -500, 0, 0, none, 1, 0, 0);
    EXPECT_EQ(e.GetWidth(), 0);
    EXPECT_EQ(e.GetHeight(), 0);
    EXPECT_EQ(e.GetDecimalPoint(dc), 500);
    e.Draw(dc);
  }
  EXPECT_EQ(dc.Ink(0, 0, 4000, -4000), 0);  // nothing was drawn by the empty ones
  // Update keeps height and baseline, re-measures width and decimal point.
  char text[] = "9.5";
  int base = t.GetBaseline(dc);
  RECT* r = t.Update(dc, text);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(t.GetWidth(), Extent(dc, 1, "9.5").cx);
  EXPECT_EQ(t.GetHeight(), 240);
  EXPECT_EQ(t.GetBaseline(dc), base);
  EXPECT_EQ(t.GetDecimalPoint(dc), t.GetRight() - Extent(dc, 1, ".5").cx);
}

TEST(TextItem, DrawnOnItsBaselineWithAShadow) {
  TwipsDC dc;
  DTextRect t(dc, 1500, -1500, 0, 0, "HHHH", 1, RGB(255, 0, 0), 1);
  EXPECT_EQ(DTextRect::ShadowOffset(240), 22);
  t.Draw(dc);
  // GetBaseline is a distance downward and y grows upward, hence the subtraction.
  int base = t.GetTop() - t.GetBaseline(dc);
  // Capital letters stand on the baseline: ink just above it, none below it in the text's colour.
  int red = 0, redBelow = 0, redLow = 0, blackLow = 0, redRight = 0, blackRight = 0;
  // The scan goes in steps of 15 twips, one pixel, and runs 60 past the right and bottom edges to
  // take in the shadow outside the text's own rectangle.
  for (int x = t.GetLeft(); x < t.GetRight() + 60; x += 15)
    for (int y = t.GetTop(); y > t.GetBottom() - 60; y -= 15) {
      COLORREF c = dc.At(x, y);
      // The limits keep clear red and near black and drop blended edge pixels, which belong to
      // neither letter nor shadow. One pixel of slack is allowed below the baseline.
      if (GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80) {
        ++red, redBelow += y < base - 15;
        redLow = std::min(redLow, y), redRight = std::max(redRight, x);
      }
      if (GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60)
        blackLow = std::min(blackLow, y), blackRight = std::max(blackRight, x);
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(redBelow, 0);
  // The shadow lies 22 twips (one or two pixels) lower and further right than the letters.
  EXPECT_LT(blackLow, redLow);
  // An offset of 22 twips on a grid of 15 shows as one pixel or two, so the difference may be
  // anything up to 30.
  EXPECT_GE(blackLow, redLow - 30);
  EXPECT_GT(blackRight, redRight);
  EXPECT_LE(blackRight, redRight + 30);
}

TEST(BannerItem, TwoLinesAndItsRule) {
  TwipsDC dc;
  HPEN pen = GetDGdi()->GetPen(0);
  DBannerRect b(dc, 300, -300, 0, 0, "Year\nValues", 1, pen, 0);
  EXPECT_EQ(b.GetLineHeight(), 240);
  // Two lines of 240 make 480; the remaining 240 is room under the text for the rule.
  EXPECT_EQ(b.GetHeight(), 720);
  int widest = std::max(Extent(dc, 1, "Year").cx, Extent(dc, 1, "Values").cx);
  EXPECT_EQ(b.GetWidth(), widest);
  b.PlaceBanner(300, 4000);
  b.Draw(dc);
  // The rule lies 180 above the bottom. With the top at -300 and a height of 720 the bottom is
  // -1020, so the rule is at -840, below the second line's band, which ends at -780.
  int rule = b.GetBottom() + 180;
  EXPECT_EQ(dc.At(3900, rule), RGB(0, 0, 0));
  EXPECT_EQ(dc.At(3900, rule + 60), RGB(255, 255, 255));
  // Both lines are drawn, centred: ink in the first and second line bands.
  EXPECT_GT(dc.Ink(300, -300, 4000, -540), 0);
  EXPECT_GT(dc.Ink(300, -540, 4000, -780), 0);
  DBannerRect empty(dc, 0, 0, 0, 0, "", 1, pen, 0);
  EXPECT_EQ(empty.GetLineHeight(), 0);
  EXPECT_EQ(empty.GetHeight(), 0);
}

TEST(ColumnItem, LinesStepsAndParenthesisLines) {
  TwipsDC dc;
  // A spacing of 0 is read as single spacing. The line starting with ')' counts for the height but
  // not for the width, so the column stays as wide as "12.50" although the second line is longer.
  DColumnRect c(dc, 1000, -1000, 0, 0, "12.50\n)note-that-is-long", 1, DT_LEFT, 0, 0);
  EXPECT_EQ(c.GetSpacing(), 1.0);
  EXPECT_EQ(c.GetLineStep(), 240);
  EXPECT_EQ(c.GetHeight(), 480);
  EXPECT_EQ(c.GetWidth(), Extent(dc, 1, "12.50").cx);
  // The step is the font height times the spacing, 240 * 1.5 = 360, and three lines make 1080.
  DColumnRect wide(dc, 0, 0, 0, 0, "a\nb\nc", 1, DT_RIGHT, 0, 1.5);
  EXPECT_EQ(wide.GetLineStep(), 360);
  EXPECT_EQ(wide.GetHeight(), 1080);
  c.Draw(dc);
  // The second line is drawn without its ')': it starts at the left edge like the first.
  TwipsDC other;
  DColumnRect shown(other, 1000, -1000, 0, 0, "note-that-is-long", 1, DT_LEFT, 0, 1);
  shown.Draw(other);
  // The second line of one column is compared pixel by pixel with the first line of the other,
  // which sits 240 higher. ASSERT stops at the first difference, where EXPECT would report each
  // differing pixel.
  for (int x = 1000; x < 1000 + Extent(dc, 1, "note-that-is-long").cx; x += 15)
    for (int y = -1240; y > -1480; y -= 15) ASSERT_EQ(dc.At(x, y), other.At(x, y + 240)) << x << "," << y;
}

TEST(ShapeItems, FramesAndCorners) {
  // Corner sizes of 0 ask for a default, which is 100 both ways for this frame of 800 by 400.
  DRoundRectRect r(0, 0, 800, -400, nullptr, nullptr, 0, 0, 0);
  EXPECT_EQ(r.GetCornerX(), 100);
  EXPECT_EQ(r.GetCornerY(), 100);
  // An ellipse is given by its centre and two radii, and its bounds follow: 1000 - 300 = 700 on
  // the left, -1000 + 200 = -800 at the top.
  DEllipseRect e(1000, -1000, 300, 200, nullptr, nullptr, 0);
  EXPECT_EQ(e.GetLeft(), 700);
  EXPECT_EQ(e.GetTop(), -800);
  EXPECT_EQ(e.GetRight(), 1300);
  EXPECT_EQ(e.GetBottom(), -1200);
  // Angle 0 points along positive x and 90 along positive y, so angles grow anticlockwise with y
  // upward.
  DArcRect a(0, 0, 100, 100, 0, 90, nullptr, 0);
  EXPECT_GT(a.GetStartPoint().x, 0);
  EXPECT_EQ(a.GetStartPoint().y, 0);
  EXPECT_EQ(a.GetEndPoint().x, 0);
  EXPECT_GT(a.GetEndPoint().y, 0);
  EXPECT_EQ(a.isA(), kArcRect);

  TwipsDC dc;
  DGdi* gdi = GetDGdi();
  DDiamondRect d(1500, -1500, 4500, -4500, gdi->GetPen(0), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 0);
  d.Draw(dc);
  EXPECT_EQ(dc.At(3000, -1500), RGB(0, 0, 0));  // the top vertex
  EXPECT_EQ(dc.At(1560, -1560), RGB(255, 255, 255));  // the corner outside the diamond
  DRectRect box(6000, -1500, 7500, -3000, gdi->GetPen(0), gdi->GetBrush(0), 0);
  box.Draw(dc);
  EXPECT_EQ(dc.At(6750, -2250), RGB(0, 0, 0));
}

TEST(Drawings, ArrowHeadsAndLimits) {
  DArrowRect a(0, 0, nullptr, 0);
  a.AddArrowHead(1000, 0);
  ASSERT_EQ(a.GetCount(), 5);
  // The points form one continuous line: start, tip, first barb, back to the tip, second barb. The
  // barbs end 240 behind the tip and 120 to either side, and the bounds grow to include them.
  const POINT want[5] = {{0, 0}, {1000, 0}, {760, 120}, {1000, 0}, {760, -120}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(a.GetPoints()[i].x, want[i].x) << i;
    EXPECT_EQ(a.GetPoints()[i].y, want[i].y) << i;
  }
  EXPECT_EQ(a.GetTop(), 120);
  EXPECT_EQ(a.GetBottom(), -120);
  DArrowRect dot(50, 50, nullptr, 0);
  // A tip on the starting point gives the arrow no direction, so nothing is added.
  dot.AddArrowHead(50, 50);
  EXPECT_EQ(dot.GetCount(), 1);

  TwipsDC dc;
  DFreehandRect f(0, 0, GetDGdi()->GetPen(0), 0);
  EXPECT_EQ(f.GetCount(), 2);
  // Moves past the limit are dropped and do not overwrite the last point: 600 moves would reach x
  // = 2995, but the right edge stays at 2480.
  for (int i = 0; i < 600; ++i) f.MouseMove(dc, i * 5, -(i % 7) * 5);
  EXPECT_EQ(f.GetCount(), DDrawingRect::kMaxPoints);
  EXPECT_EQ(f.GetRight(), 496 * 5);  // the 497th move was the last point kept
  // These are the counts before an end is given. A finished line holds 2 points and a finished
  // rectangle 5.
  EXPECT_EQ(DLineRect(0, 0, nullptr, 0).GetCount(), 3);
  EXPECT_EQ(DRectDrawRect(0, 0, nullptr, 0).GetCount(), 6);
}

TEST(Drawings, HitDistanceAndReAdjust) {
  DLineRect l(0, 0, nullptr, 0);
  l.AddEndPoint(1000, 0);
  EXPECT_EQ(l.GetCount(), 2);
  // The distance is the sum of the whole-number distances to both ends, less the line's length:
  // 500 + 500 - 1000 here.
  EXPECT_EQ(l.HitDist(500, 10), 0);
  // The sum alone would give 501 + 501 - 1000 = 2, less than the 4 accepted below. A separate
  // limit, between 30 and 40 off the line, refuses this point.
  EXPECT_EQ(l.HitDist(500, 40), kNotNear);
  EXPECT_EQ(l.HitDist(500, 30), 0);  // truncated: sqrt(250900) = 500, so 500 + 500 - 1000
  EXPECT_EQ(l.HitDist(100, 30), 4);  // 104 + 900 - 1000
  EXPECT_EQ(DDrawingRect(5, 5, nullptr, 0).HitDist(5, 5), kNotNear);
  // The ends are 4,000,000,000 apart, more than a signed 32-bit difference holds, and the square
  // of that, 1.6e19, is past the signed 64-bit range as well.
  DLineRect far(-2000000000, 0, nullptr, 0);
  far.AddEndPoint(2000000000, 0);
  EXPECT_EQ(far.HitDist(0, 20), 0);  // lengths beyond 32 bits are measured whole

  // This drawing has no width to scale by, so its points take the target's left edge. Heights
  // still scale: 1000 becomes 2000, which puts the last point at -4000.
  DDrawingRect v(100, 0, nullptr, 0);
  v.AddPoint(100, -500);
  v.AddPoint(100, -1000);
  RECT target{2000, -2000, 3000, -4000};
  v.ReAdjust(&target);
  for (int i = 0; i < v.GetCount(); ++i) EXPECT_EQ(v.GetPoints()[i].x, 2000);
  EXPECT_EQ(v.GetPoints()[2].y, -4000);
  EXPECT_EQ(v.GetTop(), -2000);

  DDrawingRect sq(0, 0, nullptr, 0);
  sq.AddPoint(100, -100);
  RECT twice{0, 0, 200, -200};
  sq.ReAdjust(&twice);
  EXPECT_EQ(sq.GetPoints()[1].x, 200);
  EXPECT_EQ(sq.GetPoints()[1].y, -200);
  sq.Offset(10, -10);
  EXPECT_EQ(sq.GetLeft(), 10);
  EXPECT_EQ(sq.GetBottom(), -210);
}

TEST(Drawings, RubberBandIsErasedByTheSecondPass) {
  TwipsDC dc;
  HPEN pen = GetDGdi()->GetPen(0);
  DLineRect l(300, -300, pen, 0);
  l.MouseMove(dc, 3000, -300);
  EXPECT_EQ(dc.At(1500, -300), RGB(0, 0, 0));
  l.MouseMove(dc, 300, -3000);  // the band moves: the old one is gone, the new one drawn
  EXPECT_EQ(dc.At(1500, -300), RGB(255, 255, 255));
  EXPECT_EQ(dc.At(300, -1500), RGB(0, 0, 0));
  // Releasing the button erases the last band and draws the final line to the release point, not
  // to the last move. The pen mode must be back at R2_COPYPEN, or later items would mix with the
  // pixels under them.
  l.LButtonUp(dc, 3000, -3000);
  EXPECT_EQ(dc.At(300, -1500), RGB(255, 255, 255));
  EXPECT_EQ(dc.At(1650, -1650), RGB(0, 0, 0));
  EXPECT_EQ(l.GetCount(), 2);
  EXPECT_EQ(l.GetRight(), 3000);
  EXPECT_EQ(l.GetBottom(), -3000);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);

  TwipsDC page;
  DRectDrawRect r(600, -600, pen, 0);
  r.MouseMove(page, 2400, -1800);
  EXPECT_EQ(page.At(1500, -600), RGB(0, 0, 0));
  r.LButtonUp(page, 3000, -3000);
  EXPECT_EQ(page.At(1500, -1800), RGB(255, 255, 255));  // the band's old bottom edge
  EXPECT_EQ(page.At(1500, -3000), RGB(0, 0, 0));
  // The finished rectangle is a closed line: point 2 is the corner opposite the start, and point 4
  // returns to the start.
  ASSERT_EQ(r.GetCount(), 5);
  EXPECT_EQ(r.GetPoints()[2].x, 3000);
  EXPECT_EQ(r.GetPoints()[4].y, -600);
}

namespace {
// Values handed out one by one, as the kernel's value objects do.
class Values : public DDataObject {
 public:
  explicit Values(std::vector<double> v) : values(std::move(v)) {}
  // Leaves v untouched once the values run out. Overriding one Get hides the base class's other
  // overloads, which the using declaration below brings back.
  bool Get(double& v) override {
    if (next >= values.size()) return false;
    v = values[next++];
    return true;
  }
  using DDataObject::Get;
  std::vector<double> values;
  // Reading moves this on and nothing resets it, so an object feeds one graph. It is public so
  // that a test can count the reads.
  size_t next = 0;
};
}  // namespace

TEST(LineGraph, ValueStepsOfTheWorkedExamples) {
  // The scale's top is the largest value but at least 10, drawn 3800 high. For 1900 with step 200,
  // nine whole steps and the zero make 10 ticks, 200 / 1900 * 3800 = 400 apart. For 7 the top is
  // 10, so the value plots at 2660.
  struct Case {
    double max;
    int step, ticks, spacing;
  } cases[] = {{10, 5, 3, 1900}, {7, 5, 3, 1900}, {250000, 50000, 6, 760}, {1900, 200, 10, 400},
               {1000000, 100000, 11, 380}};
  for (const Case& c : cases) {
    Values a({0, c.max / 2, c.max});
    DLineGraphRect g(0, 0, 3, nullptr, 0, &a, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(g.GetStep(), c.step) << c.max;
    EXPECT_EQ(g.GetTicks(), c.ticks) << c.max;
    EXPECT_EQ(g.GetTickSpacing(), c.spacing) << c.max;
    EXPECT_EQ(g.GetPlot(0, 2), c.max < 10 ? static_cast<int>(c.max / 10 * 3800) : 3800);
    EXPECT_EQ(g.GetPlot(1, 2), 0);  // no series
  }
  Values negative({-50, 5});
  DLineGraphRect n(0, 0, 2, nullptr, 0, &negative, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(n.GetStep(), 5);
  // The largest value is 5, so the top is 10 and -50 plots at -50 / 10 * 3800, far below the axis.
  EXPECT_EQ(n.GetPlot(0, 0), -19000);
  EXPECT_EQ(n.GetWidth(), 7000);
  EXPECT_EQ(n.GetHeight(), 4500);
  // Values no axis can show stay within bounds: the step stops growing, the ticks at 1000, no plot runs away.
  Values wild({1e300, std::nan(""), -1e300, 1e18});
  DLineGraphRect g(0, 0, 4, nullptr, 0, &wild, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(g.GetStep(), 2000000000000000LL);  // 10^15 after 15 times, doubled (m > 14)
  EXPECT_EQ(g.GetTicks(), 1001);
  EXPECT_EQ(g.GetPlot(0, 0), 3800);
  // NaN plots as 0; converting it to an integer directly would be undefined.
  EXPECT_EQ(g.GetPlot(0, 1), 0);
  EXPECT_EQ(g.GetPlot(0, 2), -3800);
}

TEST(LineGraph, AtMostAHundredValuesAndNoneDrawsItsAxes) {
  std::vector<double> many(300, 1.0);
  Values a(many);
  DLineGraphRect g(0, 0, 150, nullptr, 0, &a, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(g.GetCount(), 100);
  EXPECT_EQ(a.next, 100u);  // no more read than kept
  TwipsDC dc(600, 400);
  // With no values the axes must still appear. The graph is 4500 high from a top of 0, so its
  // bottom is -4500 and the x axis -3900.
  Values none({});
  DLineGraphRect empty(0, 0, 0, GetDGdi()->GetPen(0), 0, &none, nullptr, nullptr, nullptr, nullptr, nullptr);
  empty.Draw(dc);
  EXPECT_EQ(dc.At(800, -3900), RGB(0, 0, 0));  // the x axis at the graph's bottom + 600
  EXPECT_EQ(dc.At(3000, -3900), RGB(0, 0, 0));
}

TEST(LineGraph, HorizontalTickLabels) {
  // A tick carries its position in x and its label in y, so the y values are the labels.
  auto labels = [](int n) {
    std::vector<int> out;
    for (POINT p : DLineGraphRect::HorizontalTicks(n, 6200)) out.push_back(p.y);
    return out;
  };
  std::vector<int> twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back(i);
  EXPECT_EQ(labels(12), twelve);
  EXPECT_EQ(labels(40), (std::vector<int>{1, 5, 10, 15, 20, 25, 30, 35, 40}));
  auto ticks = DLineGraphRect::HorizontalTicks(40, 6200);
  // Ticks are spread evenly by their number, not by value: nine labels over 6200 are 688 apart,
  // although the first gap spans four values and the next five.
  EXPECT_EQ(ticks[1].x, 6200 / 9);
  EXPECT_TRUE(DLineGraphRect::HorizontalTicks(0, 6200).empty());
}
