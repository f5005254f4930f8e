// Items that hold items: the array (an ordered, owning list whose bounds are the union of its items'), the
// cell (an array with a frame shape), the page (an array that justifies the last segment of a line) and the
// paged array (pages shown one at a time: the report's pages, and as DAnnotations the user's drawings).
//
// Clip-buffer record of an array: the base record, the item count (long), then per item its kind (long), the
// length of its record (long) and the record; a reader skips a kind it does not know and reads on.
#pragma once

#include <vector>

#include "DRect.h"

class PLN_EXPORT DRectArray : public DRect {
 public:
  DRectArray(int x, int y, int id);
  // Clones every item (kinds and all), each grown into the bounds.
  DRectArray(const DRectArray& other);
  // Reads the record; entries of unknown kinds, or records that do not read whole, are skipped.
  explicit DRectArray(DDataObject& buffer);
  ~DRectArray() override;

  int isA() const override { return kRectArray; }
  DRect* Clone() const override { return new DRectArray(*this); }
  void Draw(HDC dc, RECT* clip) override;
  void Draw(HDC dc) override;
  int NumRects() override { return static_cast<int>(items.size()); }
  DRect* At(int index) override;
  void Add(DRect* item) override;
  DRect* FindHit(int id) override;
  DRect* FindHit(int x, int y) override;
  DRect* HitOnLine(int x, int y) override;
  int DeleteAt(int index) override;
  void ReDeploy() override;
  void Sleep() override;
  void Offset(int dx, int dy) override;
  int PutInClipBuffer(DDataObject& buffer) override;

  virtual void AddAt(DRect* item, int index);
  virtual int Delete(DRect* item);
  virtual int RemoveAt(int index);
  virtual void Clear();

  // One item of a clip buffer's entry (the kinds the reader knows); null for any other kind.
  static DRect* MakeItem(int kind, DDataObject& record);

 protected:
  // Reads the count and entries after the base record (and, for a page, before its own fields).
  void readItems(DDataObject& buffer);
  int putItems(DDataObject& buffer);

  std::vector<DRect*> items;
};

class PLN_EXPORT DCellRect : public DRectArray {
 public:
  // Shapes: 0 rectangle, 2 rounded rectangle, 3 ellipse, 4 diamond; any other value gives no frame.
  DCellRect(int left, int top, int right, int bottom, HPEN pen, HBRUSH brush, int shape, int id);
  DCellRect(const DCellRect& other);
  // The array record, then the cell, the saved layout (four ints each) and the saved origin (two ints).
  explicit DCellRect(DDataObject& buffer);

  int isA() const override { return kCellRect; }
  DRect* Clone() const override { return new DCellRect(*this); }
  int PutInClipBuffer(DDataObject& buffer) override;
  virtual void SetMargins(RECT layout) { savedLayout = layout; }
  virtual void GetMargins(RECT& layout) { layout = savedLayout; }
  virtual void GetCell(RECT& r) { r = cell; }
  virtual void SetOrg(POINT origin) { savedOrigin = origin; }
  virtual void GetOrg(POINT& origin) { origin = savedOrigin; }

 private:
  RECT cell;
  RECT savedLayout{0, 0, 0, 0};
  POINT savedOrigin{0, 0};
};

class PLN_EXPORT DPageRect : public DRectArray {
 public:
  DPageRect();
  DPageRect(const DPageRect& other);
  // The array record, then the width and height (int each).
  explicit DPageRect(DDataObject& buffer);

  int isA() const override { return kPageRect; }
  DRect* Clone() const override { return new DPageRect(*this); }
  void Clear() override;
  int PutInClipBuffer(DDataObject& buffer) override;

  // Justifies the items from the segment start on; returns the shift (0 for left, spread and word wrap).
  virtual int ApplyJustify(int mode, RECT& layout, POINT& cursor);
  virtual void GetPageSize(POINT& size) { size = pageSize; }
  // A size with a zero width or height is ignored.
  virtual void SetPageSize(POINT size);
  virtual void SetOrientation(int orientation) { pageOrientation = orientation; }
  virtual int GetOrientation() { return pageOrientation; }
  int GetSegmentStart() const { return segmentStart; }

 private:
  int segmentStart = 0;
  POINT pageSize{12240, 15840};
  int pageOrientation = 0;
};

class PLN_EXPORT DPagedRect : public DRectArray {
 public:
  DPagedRect();
  // Clones the pages; the first is selected.
  DPagedRect(const DPagedRect& other);

  int isA() const override { return kPagedRect; }
  DRect* Clone() const override { return new DPagedRect(*this); }
  void Draw(HDC dc, RECT* clip) override;
  void Draw(HDC dc) override;
  void MouseMove(HDC dc, int x, int y) override;
  void LButtonUp(HDC dc, int x, int y) override;
  DRect* FindHit(int x, int y) override;
  DRect* FindHit(int id) override;
  DRect* HitOnLine(int x, int y) override;
  void Sleep() override;
  // Adds to the current page; without a page the item is deleted.
  void Add(DRect* item) override;
  int DeleteAt(int index) override;
  int RemoveAt(int index) override;
  int Delete(DRect* page) override;
  void ReDeploy() override;
  void Clear() override;

  virtual DPageRect* CurrentPage();
  virtual int NumPages() { return NumRects(); }
  virtual int CurrentPageNumber() { return current; }
  virtual bool SelectPage(unsigned index);
  virtual bool SelectNextPage();
  virtual bool SelectPrevPage();
  virtual bool AtLastPage() { return current >= NumPages() - 1; }
  virtual bool AtFirstPage() { return current == 0; }
  virtual void GetPageSize(POINT& size);
  virtual void SetPageSize(POINT size);
  virtual void SetOrientation(int orientation);
  virtual int GetOrientation();
  virtual void AddPage(DRect* page);
  virtual void PickNewPage();

 protected:
  DRect* current_page() { return current < NumRects() ? items[current] : nullptr; }
  int current = 0;
};

class PLN_EXPORT DAnnotations : public DPagedRect {
 public:
  DAnnotations() = default;
  DAnnotations(const DAnnotations& other) = default;
  int isA() const override { return kAnnotations; }
  DRect* Clone() const override { return new DAnnotations(*this); }
};
