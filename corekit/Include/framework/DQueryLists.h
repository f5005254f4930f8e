// The query lists: bound list and combo boxes whose items are the records of a record set (usually the
// filtered, ordered view of a query), each shown as the text or the drawing a report template makes of it.
// The bound value is a blob of 4-byte record ids: the selected records of the list box, the chosen record of
// a combo box. The edit query combo box shows a companion control while its list is closed, with a drawn drop
// button where its own arrow would be.
//   122 DQueryListBox, 129 DQueryComboBox, 146 DEditQueryComboBox.
#pragma once

#include <string>

#include "DControls.h"

class DRecSet;
class DReport;
class DRectReport;
class DPagedRect;

// What the three controls share: the data source, the report made from the template and, for drawn items,
// one page per item.
class PLN_EXPORT DQueryItems {
 public:
  DQueryItems() = default;
  DQueryItems(const DQueryItems&) = delete;
  DQueryItems& operator=(const DQueryItems&) = delete;
  ~DQueryItems();

  // A text report, or a page report compiled on a DC of the control when its items are drawn.
  void MakeReport(HWND control, bool drawn);
  void DropReport();
  // The report's output for the data source's current record (a page of a drawn report).
  const char* Output();
  // A drawn report draws on a DC of the control while the items are made.
  HDC BeginOutput(HWND control);
  void EndOutput(HWND control, HDC dc);
  // Draws the page of a drawn item.
  void Draw(const DRAWITEMSTRUCT& item);
  // Puts the data source's current record (id) in place of the item at `at` of a list or combo box, by the box's
  // own delete, insert and item-data messages; the new item's index.
  int ReplaceItem(HWND control, int at, long id, bool drawnItems, UINT deleteMsg, UINT insertMsg, UINT setDataMsg);

  DRecSet* source = nullptr;
  DReport* report = nullptr;
  DRectReport* drawn = nullptr;  // the report when it is a page report
  DPagedRect* pages = nullptr;
  std::string templateText;
};

class PLN_EXPORT DQueryListBox : public DListBox {
 public:
  explicit DQueryListBox(DDialogContext& c);

  // The items are drawn when the list is owner-drawn without strings.
  bool IsDrawn() const;
  DRecSet* GetDataSource() const { return items.source; }
  DReport* GetReport() const { return items.report; }
  DPagedRect* GetPages() const { return items.pages; }

  virtual void ClearOwnList();
  virtual int SetItemHeightFixed(int height);
  virtual int ReloadRecord(long id);
  virtual int SetSelectionFromQuery();
  virtual int CopySelection();
  virtual int LoadSelection();
  virtual void SetDataSource(DRecSet* source);
  virtual void SetTemplate(std::string text);
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  void Refill() override;
  int DeleteSelections() override;
  int AddItem(const char* output, long id) override;
  void DeleteEntry(int index) override;
  void MoveUp() override;
  void MoveDown() override;

  DECLARE_RESPONSE_TABLE(DQueryListBox);

 protected:
  // The first selected item (-1 for none).
  int SelectedIndex() const;
  void Move(int by);

  DQueryItems items;
};

class PLN_EXPORT DQueryComboBox : public DComboBox {
 public:
  explicit DQueryComboBox(DDialogContext& c);

  bool IsDrawn() const;
  DRecSet* GetDataSource() const { return items.source; }
  DReport* GetReport() const { return items.report; }
  DPagedRect* GetPages() const { return items.pages; }

  virtual void ClearOwnList();
  virtual int SetItemHeightFixed(int height);
  virtual int ReloadRecord(long id);
  virtual int SetSelectionFromQuery();
  virtual int LoadSelection();
  virtual int DeleteSelections();
  virtual int CopySelection();
  virtual void SetDataSource(DRecSet* source);
  virtual void SetTemplate(std::string text);
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  void DeleteEntry(int index) override;
  void Refill() override;
  int AddItem(const char* output, long id) override;
  // Cancel puts back the chosen record id.
  LRESULT WMUSaveData(WPARAM, LPARAM buffer) override;
  LRESULT WMURestoreData(WPARAM, LPARAM buffer) override;

  DECLARE_RESPONSE_TABLE(DQueryComboBox);

 protected:
  DQueryItems items;
};

class PLN_EXPORT DEditQueryComboBox : public DQueryComboBox {
 public:
  explicit DEditQueryComboBox(DDialogContext& c);
  void SetupWindow() override;

  virtual void EvEnable(bool on);
  virtual void CBNCloseUp();
  virtual LRESULT WMUKeyNotify(WPARAM key, LPARAM id);
  virtual bool ShouldEnableEditField();
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUManipulate(WPARAM, LPARAM) override;
  void CBNSelChange() override;
  LRESULT WMUSetPattern(WPARAM, LPARAM pattern) override;

  void EnableMockBtn();
  void DisableMockBtn();
  void EnableEditField();
  void DisableEditField();
  void EnableCombo();
  void DisableCombo();
  void ConditionalEnable();
  int MockBtnCallBack(int pressed);
  int IsEditFieldEnabled() const { return editShown ? 1 : 0; }
  bool IsComboShown() const { return comboShown; }

  int GetCompanionId() const { return stand.companionId; }
  DDropButton* GetDropButton() const { return stand.button; }
  const TRect& GetComboRect() const { return stand.comboRect; }
  const TRect& GetCompanionRect() const { return stand.companionRect; }
  const TRect& GetButtonRect() const { return stand.buttonRect; }

  DECLARE_RESPONSE_TABLE(DEditQueryComboBox);

 protected:
  HWND Companion() const { return stand.Companion(); }

  DComboCompanion stand;
  bool editShown = false;
  bool comboShown = true;
  bool unavailable = false;  // the availability pass hid the control and its stand-ins
  long pattern = 0;
};

// Registers the three controls with the control factory for their type codes.
PLN_EXPORT void RegisterQueryControls();
