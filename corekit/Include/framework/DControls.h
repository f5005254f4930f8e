// The bound buttons, list boxes, combo boxes, static texts and pictures of a data-bound dialog, made by the
// control factory from their symbols' type codes:
//   10 DCheckBox, 102 DRadioButton, 103 DTypecodeListBox, 104 DTypecodeComboBox, 113 DPushButton,
//   116 and 117 DStatic, 121 DPicture, 125 DTypecodeEditComboBox; the edits, the spinner and the record grid
//   (127) and the query lists (122, 129, 146) are registered with them.
// DListBox and DComboBox are the bases of the type-code lists and of the query lists; screens use their entry
// operations directly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JControl.h"
#include "owl/combobox.h"
#include "owl/static.h"

class DBitmapRect;
class DClipboardBuffer;

// The owner-drawn entries of a list or combo box: the dialog hands WM_DRAWITEM of the control to it.
class PLN_EXPORT DOwnerDrawn {
 public:
  virtual ~DOwnerDrawn() = default;
  virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;
};

// Reports clicks to the dialog; holds no value.
class PLN_EXPORT DPushButton : public JControl<TCKButton> {
 public:
  explicit DPushButton(DDialogContext& c);
  virtual void BNClicked();
  DECLARE_RESPONSE_TABLE(DPushButton);
};

// Shows and stores a yes/no integer; every change of the check state is stored at once.
class PLN_EXPORT DCheckBox : public JControl<TCKCheckBox> {
 public:
  explicit DCheckBox(DDialogContext& c);
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  virtual LRESULT BMSetCheck(WPARAM, LPARAM);
  virtual LRESULT WMUSaveData(WPARAM, LPARAM buffer);
  virtual LRESULT WMURestoreData(WPARAM, LPARAM buffer);
  void Clicked();
  DECLARE_RESPONSE_TABLE(DCheckBox);
};

// Shows and stores whether it is its group's chosen button. Linked (its symbol's first description names a
// symbol and a number), a button that becomes checked also writes its number into that symbol.
class PLN_EXPORT DRadioButton : public JControl<TCKRadioButton> {
 public:
  explicit DRadioButton(DDialogContext& c);
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  virtual LRESULT BMSetCheck(WPARAM, LPARAM);
  virtual LRESULT WMUSaveData(WPARAM, LPARAM buffer);
  virtual LRESULT WMURestoreData(WPARAM, LPARAM buffer);
  void Clicked();
  int GetLinkSymbol() const { return linkSymbol; }
  int GetLinkValue() const { return linkValue; }
  DECLARE_RESPONSE_TABLE(DRadioButton);

 protected:
  int linkSymbol = 0;
  int linkValue = 0;
};

// An owner-drawn list whose entries carry a long item value; in display mode 4 an entry whose text ends with
// 0xFF is drawn greyed without it. Stores nothing of its own.
class PLN_EXPORT DListBox : public JControl<TCKListBox>, public DOwnerDrawn {
 public:
  explicit DListBox(DDialogContext& c);
  ~DListBox() override;
  void SetupWindow() override;

  bool IsMultipleSelection() const;
  bool IsSingleSelection() const { return !IsMultipleSelection(); }
  int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
  long GetCurrentData() const;
  int FindItemData(unsigned long value) const;
  void SetSelection(int index);
  int GetDisplayMode() const { return displayMode; }
  const std::vector<int>& GetTabStops() const { return tabStops; }

  void EvKillFocus(HWND gaining) override;
  virtual bool IsDataValid(long value);
  virtual bool ShouldRefill();
  virtual void Refill();
  virtual int DeleteSelections();
  virtual int AddItem(const char* text, long value);
  virtual void DeleteEntry(int index);
  virtual void MoveUp();
  virtual void MoveDown();
  virtual bool GetSelectedData(DClipboardBuffer& buffer);
  virtual bool SetSelectedData(DClipboardBuffer& buffer);
  virtual void LBNSelChange();
  virtual void LBNDblClk();
  virtual LRESULT LBSetTabStops(WPARAM count, LPARAM positions);
  virtual LRESULT WMUSetPattern(WPARAM, LPARAM mode);
  void DrawItem(const DRAWITEMSTRUCT& item) override;

  DECLARE_RESPONSE_TABLE(DListBox);

 protected:
  int displayMode = 4;
  std::vector<int> tabStops;
};

// Offers the symbol's type codes that the dialog finds valid and stores the chosen code.
class PLN_EXPORT DTypecodeListBox : public DListBox {
 public:
  explicit DTypecodeListBox(DDialogContext& c);
  void SetupWindow() override;
  LRESULT WMUManipulate(WPARAM, LPARAM) override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  bool IsDataValid(long value) override;
  bool ShouldRefill() override;
  void Refill() override;
  virtual LRESULT WMUSaveData(WPARAM, LPARAM buffer);
  virtual LRESULT WMURestoreData(WPARAM, LPARAM buffer);
  DECLARE_RESPONSE_TABLE(DTypecodeListBox);

 protected:
  DTypeCodeSet* typeCodes = nullptr;
};

// Shows and stores a text; display mode 4 keeps entries of invalid values in the list, greyed; 2 leaves
// them out.
class PLN_EXPORT DComboBox : public JControl<TComboBox>, public DOwnerDrawn {
 public:
  explicit DComboBox(DDialogContext& c);
  void SetupWindow() override;

  int GetCaretIndex() const { return GetSelIndex(); }
  void SetSelection(int index);
  int FindItemData(unsigned long value) const;
  int GetDisplayMode() const { return displayMode; }

  LRESULT WMUManipulate(WPARAM, LPARAM) override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  virtual void DeleteEntry(int index);
  virtual bool IsDataValid(long value);
  virtual bool ShouldRefill();
  virtual void Refill();
  virtual int AddItem(const char* text, long value);
  virtual void CBNSelEndOk();
  virtual void CBNSelChange();
  virtual void EvKeyDown(UINT key, UINT repeat, UINT flags);
  virtual LRESULT WMUSaveData(WPARAM, LPARAM buffer);
  virtual LRESULT WMURestoreData(WPARAM, LPARAM buffer);
  virtual LRESULT WMUSetPattern(WPARAM, LPARAM mode);
  void DrawItem(const DRAWITEMSTRUCT& item) override;

  DECLARE_RESPONSE_TABLE(DComboBox);

 protected:
  int displayMode = 4;
};

// Offers the symbol's type codes and stores the chosen code.
class PLN_EXPORT DTypecodeComboBox : public DComboBox {
 public:
  explicit DTypecodeComboBox(DDialogContext& c);
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  bool IsDataValid(long value) override;
  bool ShouldRefill() override;
  void Refill() override;
  LRESULT WMUSaveData(WPARAM, LPARAM buffer) override;
  LRESULT WMURestoreData(WPARAM, LPARAM buffer) override;
  DECLARE_RESPONSE_TABLE(DTypecodeComboBox);

 protected:
  DTypeCodeSet* typeCodes = nullptr;
  int filledLanguage = 0;  // the language whose descriptions the entries hold
};

// The small drawn button that stands where a combo box's arrow is while a companion stands in for its selection
// field; a click calls back the combo box (which brings its list back). Its window class is the one it is made
// with.
class PLN_EXPORT DDropButton : public TControl {
 public:
  DDropButton(TWindow* parent, const char* className, std::function<void()> pressed, const TRect& rectangle);
  LPCSTR GetClassName() override { return className; }
  bool Create() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  virtual void EvLButtonDown(UINT modKeys, const TPoint& point);
  // A raised button face with the combo-box arrow, w x h pixels, the arrow grey when the button is disabled.
  static void PaintFace(HDC dc, int w, int h, bool enabled = true);
  DECLARE_RESPONSE_TABLE(DDropButton);

 protected:
  const char* className;
  std::function<void()> pressed;
};

// The stand-ins of a combo box whose list is closed: a companion item of the dialog (an edit field or another
// control) where the selection field is, and a drop button where the arrow is. The type-code edit combo box and
// the edit query combo box each keep one and decide when the companion stands in.
class PLN_EXPORT DComboCompanion {
 public:
  DComboCompanion(TComboBox& combo, const char* buttonClass, std::function<void()> pressed);
  // Measures the closed combo box (the window may stand for its dropped size): the combo box's rectangle, the
  // companion's over its selection field and the button's over its arrow; makes the button on the dialog,
  // parked out of sight.
  void Setup(DDialog* dialog);
  // The dialog's item of the companion id; null without one.
  HWND Companion() const;
  // The companion sends its up and down keys to the combo box.
  void NotifyKeys() const;
  void MoveTo(HWND window, const TRect& r, bool repaint) const;
  // The companion in its place, shown, focused and its text selected; or parked and hidden.
  void ShowCompanion();
  void HideCompanion();
  void ShowButton();
  void HideButton();
  void EnableButton(bool enabled);
  // A click on the combo box's own arrow, which opens its list (keys: the button-down message's key state).
  void PressArrow(WPARAM keys);

  int companionId = 0;
  DDropButton* button = nullptr;
  TRect comboRect, companionRect, buttonRect;
  TRect hiddenRect{-100, -100, -99, -99};

 private:
  TComboBox& combo;
  const char* buttonClass;
  std::function<void()> pressed;
};

// A type-code combo box in which one code, the edit code, swaps the combo box for another item of the dialog
// (the edit field named by the second word of the symbol's first description), with a drawn drop button at
// its right that brings the list back.
class PLN_EXPORT DTypecodeEditComboBox : public DTypecodeComboBox {
 public:
  explicit DTypecodeEditComboBox(DDialogContext& c);
  void SetupWindow() override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  void CBNSelChange() override;
  LRESULT WMUSetPattern(WPARAM, LPARAM code) override;
  virtual void EvEnable(bool enabled);
  virtual void CBNCloseUp();
  virtual LRESULT WMUKeyNotify(WPARAM key, LPARAM id);
  void EvShowWindow(bool show, UINT status);

  void ConditionalEnable();
  void EnableEditField();
  void DisableEditField();
  void EnableCombo();
  void DisableCombo();
  void EnableMockBtn();
  void DisableMockBtn();
  void SwitchToEdit();
  void SwitchToCombo();
  void Hide();
  void Show();
  int MockBtnCallBack(int clicked);

  bool IsEditMode() const { return editMode; }
  int GetEditFieldId() const { return stand.companionId; }
  DDropButton* GetDropButton() const { return stand.button; }
  const TRect& GetComboRect() const { return stand.comboRect; }
  const TRect& GetEditRect() const { return stand.companionRect; }
  const TRect& GetButtonRect() const { return stand.buttonRect; }

  DECLARE_RESPONSE_TABLE(DTypecodeEditComboBox);

 protected:
  HWND EditField() const { return stand.Companion(); }

  DComboCompanion stand;
  bool editMode = false;
  bool shown = true;
  int editCode = 0;
};

// Type code 116 shows the symbol's string; 117 keeps the template's text.
class PLN_EXPORT DStatic : public JControl<TStatic> {
 public:
  explicit DStatic(DDialogContext& c);
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  DECLARE_RESPONSE_TABLE(DStatic);
};

// Shows the bitmap file its window text names over its whole client area; the file is read again only when
// the text changes.
class PLN_EXPORT DPicture : public JControl<TStatic> {
 public:
  explicit DPicture(DDialogContext& c);
  ~DPicture() override;
  virtual void EvPaint();
  const std::string& GetFileName() const { return fileName; }
  const DBitmapRect* GetBitmap() const { return bitmap; }
  DECLARE_RESPONSE_TABLE(DPicture);

 protected:
  std::string fileName;
  DBitmapRect* bitmap = nullptr;
};

// Registers the controls above with the control factory for their type codes.
PLN_EXPORT void RegisterDialogControls();
