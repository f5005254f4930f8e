// The control classes over the standard controls: made by the object (Create) or taken from a dialog's
// template by id (the constructor with a resource id).
#pragma once

#include <string>
#include <vector>

#include "owl/window.h"

// Wraps the standard Windows controls in classes whose short methods send the control's own
// messages and turn the replies into plain types. The text, list entries, selection and check
// state live in the control's window rather than in the object, so these calls mean something only
// while that window exists. Derived classes name the Windows class they stand for through
// GetClassName, and the base class does the creating. SendMessage returns only after the control
// has handled the message, so a result can be used at once.
class PLN_EXPORT TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, TModule* module = nullptr);
  TControl(TWindow* parent, int resourceId, TModule* module = nullptr);
  ~TControl() override;
  bool Create() override;
  bool IsAlias() const { return Alias; }

 protected:
  bool Alias = false;
};

class PLN_EXPORT TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, LPCSTR text, int x, int y, int w, int h, bool isDefault = false, TModule* module = nullptr);
  TButton(TWindow* parent, int resourceId, TModule* module = nullptr);
  // Check boxes and radio buttons inherit this name: Windows makes them all from the one "Button"
  // class and tells them apart by style bits.
  LPCSTR GetClassName() override { return "Button"; }
  // The control acts as if the user had pressed it, so the parent gets BN_CLICKED and its handler
  // has run before this returns.
  void Click() { SendMessage(BM_CLICK); }
  bool IsDefaultPB;
};

class PLN_EXPORT TCheckBox : public TButton {
 public:
  TCheckBox(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, void* group = nullptr, TModule* module = nullptr);
  TCheckBox(TWindow* parent, int resourceId, void* group = nullptr, TModule* module = nullptr);
  void Check() { SetCheck(BST_CHECKED); }
  void Uncheck() { SetCheck(BST_UNCHECKED); }
  void Toggle();
  UINT GetCheck() const { return static_cast<UINT>(SendMessage(BM_GETCHECK)); }
  // Unlike Click, this sends the parent no BN_CLICKED, so code that reacts to a change has to be
  // called separately.
  void SetCheck(UINT check) { SendMessage(BM_SETCHECK, check); }
  // A three-state box in BST_INDETERMINATE counts as not checked here; use GetCheck to tell it
  // from a cleared one.
  bool IsChecked() const { return GetCheck() == BST_CHECKED; }
};

// Check on one radio button does not clear the others of its group, because BM_SETCHECK touches
// only the control that receives it.
class PLN_EXPORT TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, void* group = nullptr, TModule* module = nullptr);
  TRadioButton(TWindow* parent, int resourceId, void* group = nullptr, TModule* module = nullptr);
};

class PLN_EXPORT TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id, LPCSTR text, int x, int y, int w, int h, TModule* module = nullptr);
  TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);
  // A group box is also a "Button" to Windows, though it derives from TControl here and so has no
  // Click or check methods.
  LPCSTR GetClassName() override { return "Button"; }
};

class PLN_EXPORT TStatic : public TControl {
 public:
  TStatic(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, UINT textLimit = 0, TModule* module = nullptr);
  TStatic(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
  LPCSTR GetClassName() override { return "Static"; }
  int GetText(LPSTR buffer, int size) const { return GetWindowText(buffer, size); }
  std::string GetText() const;
  void SetText(LPCSTR text) { SetWindowText(text); }
  void Clear() { SetText(""); }
  UINT TextLimit;
};

// Derives from TStatic for the text calls, GetText, SetText and Clear, which work on the window
// text in both kinds of control.
class PLN_EXPORT TEdit : public TStatic {
 public:
  TEdit(TWindow* parent, int id, LPCSTR text, int x, int y, int w, int h, UINT textLimit = 0, bool multiline = false, TModule* module = nullptr);
  TEdit(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
  LPCSTR GetClassName() override { return "Edit"; }
  void SetupWindow() override;
  void GetSelection(int& start, int& end) const;
  // Positions count from 0 and end is exclusive: (2, 5) selects three characters. (0, -1) selects
  // everything, and a start of -1 removes the selection.
  void SetSelection(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
  bool IsModified() const { return SendMessage(EM_GETMODIFY) != 0; }
  void ClearModify() { SendMessage(EM_SETMODIFY, FALSE); }
  // Restricts what the user can type, not text set by the program or already present. TextLimit is
  // not updated, so it keeps its earlier value.
  void LimitText(UINT n) { SendMessage(EM_LIMITTEXT, n); }
  // Replaces the selected text, or inserts at the caret when nothing is selected. TRUE lets the
  // user undo the replacement.
  void Insert(LPCSTR text) { SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }
  void SetReadOnly(bool readOnly) { SendMessage(EM_SETREADONLY, readOnly); }
  // An empty edit control still reports 1 line, so this can't serve as a test for emptiness.
  int GetNumLines() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
  bool CanUndo() const { return SendMessage(EM_CANUNDO) != 0; }
  void Undo() { SendMessage(EM_UNDO); }
};

class PLN_EXPORT TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
  TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);
  LPCSTR GetClassName() override { return "ListBox"; }
  // Returns the new entry's index, which in a sorted list need not be the last, or a negative
  // value on failure. Use that index for SetItemData.
  int AddString(LPCSTR s) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
  // Puts the entry exactly at index, even in a list with the sort style; -1 appends it.
  int InsertString(LPCSTR s, int index) { return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s))); }
  // Returns how many entries remain. Later entries move down by one, so delete several from the
  // highest index to the lowest.
  int DeleteString(int index) { return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))); }
  void ClearList() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  // Matches a prefix without regard to case. The search begins after startIndex and wraps round:
  // with five entries and startIndex 2 it tries 3, 4, 0, 1, 2. The default -1 starts at the top.
  int FindString(LPCSTR s, int startIndex = -1) const { return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(s))); }
  int FindExactString(LPCSTR s, int startIndex = -1) const { return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(s))); }
  // The message carries no buffer size, so s must have room for GetStringLen(index) characters
  // plus the terminating null.
  int GetString(LPSTR s, int index) const { return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s))); }
  int GetStringLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
  // A failure comes back as LB_ERR, which is -1, so a stored value of -1 can't be told from an
  // error.
  LPARAM GetItemData(int index) const { return SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)); }
  int SetItemData(int index, LPARAM data) { return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), data)); }
  int GetSelIndex() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // Passing -1 clears the selection, and the control then returns LB_ERR although nothing failed.
  // The parent is not sent LBN_SELCHANGE.
  int SetSelIndex(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  // Meant for multiple-selection lists; a single-selection list answers LB_ERR, and GetSelIndex is
  // the call to use there.
  int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
  int GetSelIndexes(int* indexes, int max) const { return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(indexes))); }
  // The parameter order is the reverse of the other index messages: the flag travels in wParam and
  // the index in lParam. An index of -1 applies the flag to the whole multiple-selection list.
  int SetSel(int index, bool select) { return static_cast<int>(SendMessage(LB_SETSEL, select, index)); }
  // Comparing with > 0 makes LB_ERR (-1), the reply to a bad index, read as not selected.
  bool GetSel(int index) const { return SendMessage(LB_GETSEL, static_cast<WPARAM>(index)) > 0; }
  // Tab positions are in dialog units, not pixels, and the list must have the LBS_USETABSTOPS
  // style.
  bool SetTabStops(int count, const int* tabs) { return SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(tabs)) != 0; }
  int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
  int SetCaretIndex(int index) { return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index))); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
};

// The list methods repeated here send CB_ messages and hide the TListBox ones of the same name.
// They are not virtual, so the static type decides: a call through a TListBox pointer sends the
// LB_ message instead.
class PLN_EXPORT TComboBox : public TListBox {
 public:
  TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit = 0, TModule* module = nullptr);
  TComboBox(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
  LPCSTR GetClassName() override { return "ComboBox"; }
  int AddString(LPCSTR s) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
  int InsertString(LPCSTR s, int index) { return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s))); }
  int DeleteString(int index) { return static_cast<int>(SendMessage(CB_DELETESTRING, static_cast<WPARAM>(index))); }
  void ClearList() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int FindString(LPCSTR s, int startIndex = -1) const { return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(s))); }
  int FindExactString(LPCSTR s, int startIndex = -1) const { return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(s))); }
  int GetString(LPSTR s, int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s))); }
  int GetStringLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
  LPARAM GetItemData(int index) const { return SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)); }
  int SetItemData(int index, LPARAM data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), data)); }
  int GetSelIndex() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetSelIndex(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  int GetText(LPSTR s, int size) const { return GetWindowText(s, size); }
  void SetText(LPCSTR s) { SetWindowText(s); }
  int GetTextLen() const { return GetWindowTextLength(); }
  void ShowList(bool show = true) { SendMessage(CB_SHOWDROPDOWN, show); }
  void HideList() { ShowList(false); }
  bool GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }
  // Both positions are packed into one 32-bit value, start in the low word and end in the high
  // word: (2, 5) becomes 0x00050002. An end of -1 selects through to the last character.
  void SetEditSel(int start, int end) { SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)); }
  UINT TextLimit;
};

class PLN_EXPORT TScrollBar : public TControl {
 public:
  TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar, TModule* module = nullptr);
  TScrollBar(TWindow* parent, int resourceId, TModule* module = nullptr);
  LPCSTR GetClassName() override { return "ScrollBar"; }
  void SetupWindow() override;
  int GetPosition() const { return static_cast<int>(SendMessage(SBM_GETPOS)); }
  // TRUE has the bar redrawn at once. Moving it this way sends the parent no scroll message.
  void SetPosition(int pos) { SendMessage(SBM_SETPOS, static_cast<WPARAM>(pos), TRUE); }
  void GetRange(int& minValue, int& maxValue) const;
  void SetRange(int minValue, int maxValue) { SendMessage(SBM_SETRANGEREDRAW, static_cast<WPARAM>(minValue), maxValue); }
  int DeltaPos(int delta);
  int LineMagnitude = 1;
  int PageMagnitude = 10;

  // The arguments are the parts of a WM_HSCROLL message; thumbPos has meaning only for the thumb
  // codes SB_THUMBTRACK and SB_THUMBPOSITION.
  void EvHScroll(UINT code, UINT thumbPos, HWND ctl);
  void EvVScroll(UINT code, UINT thumbPos, HWND ctl);

  DECLARE_RESPONSE_TABLE(TScrollBar);
};
