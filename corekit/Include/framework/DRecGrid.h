// The record grid: a grid whose visible rows are consecutive records of the in-memory record set held by its
// symbol's value (type code 127), with a vertical scroll bar, cell texts read from the records and in-place
// editing written back into the record of the row being edited. The selection holds record positions, so it
// stays on its records while the grid scrolls.
#pragma once

#include <vector>

#include "DGrid.h"

class DRecSet;
class DDataManager;
class TScrollBar;

// The child id of the grid's vertical scroll bar.
constexpr int kRecGridScrollBar = 16141;

class PLN_EXPORT DRecGrid : public DGrid {
 public:
  explicit DRecGrid(DDialogContext& c);
  ~DRecGrid() override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  bool CanClose() override;

  void TextFor(int column, int row, char* buffer, int size) override;
  void HandleSelections(int oldColumn, int oldRow, int column, int row, bool extend) override;
  void LoadControl(int column, int row) override;
  void UnloadControl(int column, int row, bool save) override;
  bool ScrollUp(int rows, bool unload) override;
  bool ScrollDown(int rows, bool unload) override;
  void SelectRange(int start, int end) override;
  void AddRowToSelection(int row) override;
  int GetRangeStart() override;
  int GetRangeEnd() override;
  bool IsRowSelected(int row) override;
  void PaintACell(int column, int row) override;
  void EvTimer(UINT id) override;

  virtual void SetProportionalColumnWidth(int column, float fraction);
  virtual void SetDataSource(DRecSet& set);
  virtual DRecSet* GetDataSource();
  // The record id of a visible row; the map grows in steps of 16 (new entries 0).
  virtual long& GetRecIdAt(int row);
  // Refills the row map from the record shown in row 0.
  virtual void SetRecIds();
  virtual void SetScrollBarRange(int low, int high);
  virtual void MoveScrollBarTo(int position);
  // Whether a record position (not a visible row) lies in the selection.
  virtual bool IsRecordRowSelected(int position);
  virtual void EvVGridScroll(UINT code);

  // Makes the vertical scroll bar at the grid's right edge; called once while a screen sets the grid up.
  void UseVScrollBar();
  TScrollBar* GetScrollBar() const { return scrollBar; }
  int GetTopOffset() const { return topOffset; }
  long GetEditedRecId() const { return editedId; }
  float GetProportionalWidth(int column) const { return column >= 0 && column < 16 ? fractions[column] : 0.0f; }

  // Scroll messages of the child bar reach its object first, then EvVGridScroll.
  void EvVScroll(UINT code, UINT thumbPos, HWND control);

  DECLARE_RESPONSE_TABLE(DRecGrid);

 protected:
  // The width the columns share: the client width less the scroll bar's.
  int ColumnSpace() const;

  TScrollBar* scrollBar = nullptr;
  int topOffset = 0;
  int previousTop = 0;
  bool ownMove = false;
  DRecSet* dataSource = nullptr;
  DDataManager* registered = nullptr;
  DDocument* registeredWith = nullptr;
  long rowZeroId = -1;
  long editedId = -1;
  std::vector<long> rowIds;
  float fractions[16] = {};
};

// Registers the record grid with the control factory for its type code.
PLN_EXPORT void RegisterGridControls();
