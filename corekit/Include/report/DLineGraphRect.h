// Chart items: a legend of three series (DLegendRect) and a line graph of up to three series of up to 100
// values (DLineGraphRect), with a round value step on its vertical axis. Both have a fixed size.
#pragma once

#include <string>
#include <vector>

#include "DRect.h"

class PLN_EXPORT DLegendRect : public DRect {
 public:
  DLegendRect(int x, int y, unsigned long font, const char* label1, HPEN pen1, const char* label2, HPEN pen2,
              const char* label3, HPEN pen3);
  DLegendRect(const DLegendRect& other);
  // The record: base, font id (int), then per series its pen (table slot, long) and label (string).
  explicit DLegendRect(DDataObject& buffer);

  int isA() const override { return kLegendRect; }
  DRect* Clone() const override { return new DLegendRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  int PutInClipBuffer(DDataObject& buffer) override;
  const std::string& GetLabel(int i) const { return labels[i]; }
  HPEN GetSeriesPen(int i) const { return pens[i]; }

 private:
  HPEN pens[3] = {};
  std::string labels[3];
  unsigned long fontId = 0;
  HFONT hfont = nullptr;
};

class PLN_EXPORT DLineGraphRect : public DRect {
 public:
  static constexpr int kMaxValues = 100;
  static constexpr int kPlotHeight = 3800;

  // Reads n values of each series now (a null series or a failed read gives 0); more than 100 are not read.
  DLineGraphRect(int x, int y, int n, HPEN axisPen, unsigned long font, DDataObject* values1, HPEN pen1,
                 DDataObject* values2, HPEN pen2, DDataObject* values3, HPEN pen3);
  DLineGraphRect(const DLineGraphRect& other);
  // The record: base, n (int), step (double), ticks, tick spacing, font id (int each), the axis pen and the
  // three series pens (table slots, long), then n plot values of each series (int each).
  explicit DLineGraphRect(DDataObject& buffer);

  int isA() const override { return kLineGraphRect; }
  DRect* Clone() const override { return new DLineGraphRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  int PutInClipBuffer(DDataObject& buffer) override;

  // The ticks of the horizontal axis of n values over a plot w wide: (x from the axis, label) each.
  static std::vector<POINT> HorizontalTicks(int n, int w);

  int GetCount() const { return n; }
  long long GetStep() const { return step; }
  int GetTicks() const { return ticks; }
  int GetTickSpacing() const { return tickSpacing; }
  int GetPlot(int s, int i) const { return plot[s][i]; }

 private:
  void scale(const double (*values)[kMaxValues]);

  int n = 0;
  HPEN axisPen = nullptr;
  HPEN seriesPens[3] = {};
  DDataObject* series[3] = {};
  unsigned long fontId = 0;
  HFONT hfont = nullptr;
  int plot[3][kMaxValues] = {};
  int plotHeight = kPlotHeight;
  long long step = 1;
  int ticks = 0;
  int tickSpacing = 0;
};
