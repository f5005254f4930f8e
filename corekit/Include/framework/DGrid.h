// The grid control: a bound control that draws a table of cells, keeps a current cell and a range of selected
// rows, and edits a cell through an in-place editor (a hidden bound control of the same dialog moved over the
// cell). The cell-id map names, for a cell, a column or a row, the symbol id that is also the editor's item id.
#pragma once

#include <vector>

#include "DControls.h"
#include "JControl.h"

// One entry of the cell-id map.
class PLN_EXPORT DCellIdStore {
 public:
  DCellIdStore() = default;
  DCellIdStore(int id, int column, int row, bool allColumns, bool allRows) { SetAll(id, column, row, allColumns, allRows); }
  void SetAll(int newId, int newColumn, int newRow, bool columns, bool rows) {
    id = newId;
    column = newColumn;
    row = newRow;
    allColumns = columns;
    allRows = rows;
  }
  int GetId() const { return id; }
  int GetColumn() const { return column; }
  int GetRow() const { return row; }
  bool AppliesAllColumns() const { return allColumns; }
  bool AppliesAllRows() const { return allRows; }
  bool operator==(const DCellIdStore& o) const = default;

 private:
  int id = -1;
  int column = 0;
  int row = 0;
  bool allColumns = false;
  bool allRows = false;
};

// The control class under the grid, made from a dialog item.
class PLN_EXPORT TCKGrid : public TControl {
 public:
  TCKGrid(TWindow* parent, int resourceId, TModule* module = nullptr) : TControl(parent, resourceId, module) {}
};

// The grid key hook sends WMU_KEYHOOKNOTIFY (DMessages.h) to the grid: virtual key in wParam, key flags in lParam.
// The automatic scroll's timer while a selection is dragged past the grid's edge.
constexpr UINT kGridScrollTimer = 110;
// No entry, every column or every row.
constexpr int kGridAll = 32000;

// Its dialog item is an owner-drawn button: the window layer draws it through WM_DRAWITEM, which the dialog
// hands to DrawItem; WM_PAINT is answered as well.
class PLN_EXPORT DGrid : public JControl<TCKGrid>, public DOwnerDrawn {
 public:
  explicit DGrid(DDialogContext& c);
  ~DGrid() override;
  void SetupWindow() override;

  void EvSetFocus(HWND lost) override;
  virtual void TextFor(int column, int row, char* buffer, int size);
  virtual const char* GetClassNameCK() { return "CKL_Grid"; }
  virtual bool GotoCell(int column, int row);
  virtual void HandleSelections(int oldColumn, int oldRow, int column, int row, bool extend);
  virtual void LoadControl(int column, int row);
  virtual void UnloadControl(int column, int row, bool save);
  virtual bool ScrollUp(int rows, bool shift);
  virtual bool ScrollDown(int rows, bool shift);
  virtual bool ScrollLeft(int columns, bool shift);
  virtual bool ScrollRight(int columns, bool shift);
  virtual bool Append();
  virtual void SelectRow(int row);
  virtual void SelectRange(int start, int end);
  virtual void AddRowToSelection(int row);
  virtual int GetRangeStart();
  virtual int GetRangeEnd();
  virtual void ClearSelections();
  virtual bool AnyRowSelected();
  virtual bool IsRowSelected(int row);
  virtual int GetNumRowsSelected();
  virtual LRESULT WMUKeyHookNotify(WPARAM key, LPARAM flags);
  virtual bool InstallKeyHook();
  virtual void RemoveKeyHook();
  virtual void EvPaint();
  virtual void PaintCell(HDC dc, int column, int row);
  virtual void PaintCell(HDC dc, int column, int row, const TRect& rect);
  virtual void PaintACell(int column, int row);
  virtual void CreateBrushes();
  virtual void DestroyBrushes();
  virtual void EvLButtonDown(UINT modKeys, const TPoint& point);
  virtual void EvMouseMove(UINT modKeys, const TPoint& point);
  virtual void EvLButtonUp(UINT modKeys, const TPoint& point);
  virtual void EvTimer(UINT id);
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

  void SetNumColumns(int n);
  int GetNumColumns() const { return columns; }
  void SetNumRows(int n);
  int GetNumRows() const { return rows; }
  void SetColumnWidth(int column, int pixels);
  void SetColumnWidth(int pixels);
  int GetColumnWidth(int column) const;
  void SetRowHeight(int row, int pixels);
  void SetRowHeight(int pixels);
  int GetRowHeight(int row) const;
  void SetColumnWidthDU(int column, int units);
  void SetColumnWidthDU(int units);
  void SetRowHeightDU(int row, int units);
  void SetRowHeightDU(int units);
  int GetColumnWidthDU(int column) const;
  int GetRowHeightDU(int row) const;
  void UseGridLines(bool use);
  bool UsingGridLines() const { return gridLines; }
  void SetCellId(int column, int row, int id);
  void SetColumnId(int column, int id);
  void SetRowId(int row, int id);
  int GetCellId(int column, int row) const;
  void GetCellRect(int column, int row, TRect& rect) const;
  bool GetCellForPoint(const TPoint& point, int& column, int& row) const;
  void SetRedraw(bool redraw);
  void Repaint();

  int GetCurrentColumn() const { return currentColumn; }
  int GetCurrentRow() const { return currentRow; }
  bool IsPainting() const { return painting; }
  bool OwnsKeyHook() const { return ownsHook; }
  HWND GetActiveEditor() const { return activeEditor; }
  const std::vector<DCellIdStore>& GetCellIds() const { return cellIds; }
  // The process's grid key hook (null when no grid exists).
  static HHOOK KeyHook();

  DECLARE_RESPONSE_TABLE(DGrid);

 protected:
  static LRESULT CALLBACK KeyHookProc(int code, WPARAM key, LPARAM flags);
  // Pixels per dialog unit from the grid's font: average character width and height.
  void FontMetrics(int& width, int& height) const;

  std::vector<DCellIdStore> cellIds;
  int columnWidths[16] = {};
  int rowHeights[16] = {};
  int uniformRowHeight = 0;
  int uniformColumnWidth = 0;
  int rows = 1;
  int columns = 1;
  int currentColumn = 0;
  int currentRow = 0;
  int selectStart = 1;
  int selectEnd = 0;
  int lastDragRow = 0;
  int anchorRow = 0;
  bool gridLines = true;
  bool painting = false;
  bool ownsHook = false;
  bool shift = false;
  bool dragging = false;
  bool autoScrollDown = false;
  bool autoScrollUp = false;
  HWND activeEditor = nullptr;
  HBRUSH windowBrush = nullptr;
  HBRUSH highlightBrush = nullptr;
  HBRUSH lineBrush = nullptr;
  HFONT font = nullptr;
  // Pixels at the right edge the grid leaves to a child (a scroll bar) while it paints.
  int reservedRight = 0;
};
