// The page tab bar of a report frame: hand-drawn trapezoid tabs, the selected one in front, and two scroll
// buttons when the tabs do not all fit. A click that selects a tab tells the parent with message 1246 twice:
// the tab left (its id), then the tab chosen (its id with bit 16 set).
#pragma once

#include <vector>

#include "owl/window.h"

class PLN_EXPORT DTabDatum {
 public:
  DTabDatum() { text[0] = '\0'; }
  DTabDatum(const char* t, int i) : id(i) { SetText(t); }
  virtual ~DTabDatum() = default;
  DTabDatum(const DTabDatum&) = default;
  DTabDatum& operator=(const DTabDatum&) = default;
  // Draws the tab with its left foot at x; answers its right end.
  virtual int Draw(HDC dc, int x, int height);
  const char* GetText() const { return text; }
  void SetText(const char* t);  // at most 31 characters
  int GetId() const { return id; }
  void SetId(int i) { id = i; }

 private:
  char text[32];
  int id = 0;
};

class PLN_EXPORT DTabBar : public TWindow {
 public:
  DTabBar(TWindow* parent, int x, int y, int w, int h, TModule* module = nullptr);
  ~DTabBar() override;

  virtual void AddTab(const char* text, int id);
  virtual void SelectTab(int id);
  virtual int GetSelectedTab();
  void EvLButtonDown(UINT modKeys, const TPoint& point);
  void EvLButtonUp(UINT modKeys, const TPoint& point);
  void EvMouseMove(UINT modKeys, const TPoint& point);
  virtual void DrawButton(HDC dc, int size, int left, bool pressed);
  virtual void DrawArrow(HDC dc, int size, int left, bool pointsLeft, bool pressed);
  virtual void MoveFromLeft();
  virtual void MoveFromRight();
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  LPCSTR GetClassName() override { return "DTabBar"; }

  int NumTabs() const { return static_cast<int>(tabs.size()); }
  int FirstVisible() const { return firstVisible; }
  bool LastTabVisible() const { return lastVisible; }
  const DTabDatum* Tab(int i) const { return tabs[static_cast<size_t>(i)]; }

 private:
  void Notify(int id, bool selected);
  int firstVisible = 0;
  int selected = -1;
  int pendingClick = -1;
  bool leftPressed = false, rightPressed = false, pressedInside = false;
  bool lastVisible = true;
  std::vector<DTabDatum*> tabs;

  DECLARE_RESPONSE_TABLE(DTabBar);
};
