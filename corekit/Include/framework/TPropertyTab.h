// TPropertyTab: the owner-drawn tab control of a property dialog. It holds the pages with their titles and
// enabled flags, lays the tabs out in one scrolling row or in stacked rows, draws them raised in the system
// colours, shows one page at a time under the tabs and asks the page it leaves whether it may be left.
#pragma once

#include <string>
#include <vector>

#include "TPropertyPage.h"
#include "owl/control.h"
#include "owl/dc.h"

namespace Tab {
// The bit set that configures a property dialog and its tab control.
typedef unsigned long Style;
enum : Style {
  TwoLineTitles = 0x1,
  FixedWidth = 0x2,
  ActiveOutline = 0x4,
  HideDisabled = 0x8,
  Stretch = 0x10,
  Stacked = 0x20,
  KeepCreated = 0x40,
  OnDemand = 0x80,
  WideMargins = 0x100,
  FollowSize = 0x200,
  ButtonsRight = 0x400,
  VarFont = 0x800,
  SaveOnLeave = 0x1000,
  NeverClose = 0x2000,
  FullClient = 0x4000,
};
}  // namespace Tab

class TPropertyDialog;

class PLN_EXPORT TPropertyTab : public TControl {
 public:
  struct Entry {
    std::string title;
    TPropertyPage* page = nullptr;
    int width = 0;
    bool enabled = true;
  };

  TPropertyTab(TWindow* parent, Tab::Style style);
  ~TPropertyTab() override;

  LPCSTR GetClassName() override { return GetClassNameCK(); }
  static LPCSTR GetClassNameCK() { return "tbProperty"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  bool Create() override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  void Add(const char* title, TPropertyPage* page, bool enabled);
  int GetEntryCount() const { return static_cast<int>(entries.size()); }
  TPropertyPage* GetPage(int index) const;
  int GetTabWidth(int index) const;
  int GetCurrent() const { return current; }
  Tab::Style GetStyle() const { return style; }
  bool IsTabEnabled(int index) const;
  bool IsTabVisible(int index) const;
  bool IsTabSelected(int index) const { return index == current; }

  void SelectTab(int index);
  void SelectNext(int step);
  bool SelectTabByKey(char letter);
  void SelectFirstControl();
  void EnableTab(int index, bool enabled);
  bool SavePageData();
  bool CheckCanClose();
  void DestroyPages();

  void SetActiveColor(TColor color);
  void SetFixedTabWidth(int width);
  void SetWideMarginWidth(int margin);
  void TabColorChange();

  // Layout, in client coordinates.
  int GetRowHeight() const { return rowHeight; }
  int GetRowCount() const { return static_cast<int>(rows.size()); }
  // The row position (0 next to the pages) of the row that holds the tab.
  int RowPosition(int index) const;
  TRect TabRect(int index) const;
  TRect GetPageRect() const { return pageRect; }
  bool CanScrollLeft() const { return canScrollLeft; }
  bool CanScrollRight() const { return canScrollRight; }
  int GetOrigin() const { return origin; }
  int GetVisibleLimit() const { return visibleLimit; }
  // The scroll buttons while the single row scrolls (empty otherwise).
  TRect LeftButtonRect() const;
  TRect RightButtonRect() const;

  void EvLButtonDown(UINT modKeys, const TPoint& point);
  void EvSize(UINT sizeType, const TSize& size);
  void EvSetFocus(HWND other);
  void EvKillFocus(HWND other);
  void EvKeyDown(UINT key, UINT repeat, UINT flags);
  UINT EvGetDlgCode(const MSG* msg);

 protected:
  int CalcTabWidth(int index, HDC dc) const;
  void Layout();
  void LayRows();
  void StretchRows();
  void UpdateScroll();
  void MakeVisible(int index);
  void ScrollStep(int direction);
  void SetPageFocus();
  void PlacePage(TPropertyPage* page);
  void RepaintTab(int index);
  TRect ClientArea() const;
  void PaintTab(TDC& dc, int index, int position);

  std::vector<Entry> entries;
  TFont* normalFont = nullptr;
  TFont* boldFont = nullptr;
  TPen* activePen = nullptr;
  int current = 0;
  Tab::Style style = 0;
  int rowHeight = 0;
  int textHeight = 0;
  int fixedWidth = 64;
  int margin = 6;
  TRect pageRect;
  TColor highlight, face, shadow, frame;
  std::vector<std::pair<int, int>> rows;  // first and last tab of each row
  std::vector<int> order;                 // position p shows row order[p]
  int origin = 0;
  bool canScrollRight = false;
  bool canScrollLeft = false;
  int visibleLimit = 0;
  TBitmap* leftArrow = nullptr;
  TBitmap* rightArrow = nullptr;
  bool hasFocus = false;

  DECLARE_RESPONSE_TABLE(TPropertyTab);
};
