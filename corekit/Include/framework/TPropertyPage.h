// TPropertyPage: a dialog that stands alone or serves as one page of a tabbed property dialog. Inside a
// property dialog the page is a child of the tab control: it hands OK and Cancel to the property dialog, passes
// its enabled state on to it and moves between tabs on request. A stand-alone page closes itself on OK and
// Cancel, selects no tab and finds its mnemonics among its own controls.
#pragma once

#include "owl/dialog.h"

class TPropertyDialog;

#ifndef SC_KEYMENU
#define SC_KEYMENU 0xF100u
#endif

class PLN_EXPORT TPropertyPage : public TDialog {
 public:
  TPropertyPage(TResId resId, TModule* module = nullptr);
  TPropertyPage(TWindow* parent, TResId resId, TModule* module = nullptr);
  // A page of the property dialog, parented to its window.
  TPropertyPage(TPropertyDialog* dialog, TResId resId, TModule* module = nullptr);
  ~TPropertyPage() override;

  // Index -1 is this page's own tab.
  virtual void SelectTab(int index);
  virtual void SelectNext();
  virtual void SelectPrevious();
  // Called by the tab control after this page became the current one.
  virtual void AfterSelected();
  // Asked before the tab control leaves the page.
  virtual bool CanPageClose();
  // After a refused change of page: this page is selected again.
  virtual void AfterCantClose();
  // Called for every page when the property dialog's OK is accepted.
  virtual bool SaveData();

  void EnableTab(int index, bool enable);
  bool IsTabEnabled(int index);

  // The first captioned window up from the property dialog; null without one.
  TWindow* GetParentWindow();
  // A message box owned by GetParentWindow (by the page itself when there is none).
  int MessageBox(const char* text, const char* caption = nullptr, unsigned type = MB_OK);

  // The Alt+letter mnemonic now pressed: the tab whose title carries it, else the first enabled child of the
  // dialog (the page itself when null) whose text carries it; a label stands for the next tab item. The item is
  // clicked and its text selected. False when nothing carries the letter.
  bool CheckHotKey(TDialog* dialog = nullptr);
  // The mnemonic of a text: the upper-cased character after its first single '&' ("&&" is a literal), or 0.
  static char Mnemonic(const char* text);

  TPropertyDialog* GetPropertyDialog() const { return propertyDialog; }
  int GetIndex() const { return index; }
  void SetIndex(int i) { index = i; }

  void CmOk();
  void CmCancel();
  void EvSysCommand(UINT command, const TPoint& point);
  void EvEnable(bool enable);

 protected:
  // The letter of the key pressed with Alt (0 when none), read from the keyboard state.
  static char PressedLetter();
  // Clicks the child that carries the letter; false when none does.
  bool ClickMnemonic(HWND dialog, char letter);

  // The parent window's object as a tab control; null for a stand-alone page.
  class TPropertyTab* ParentTab() const;

  int index = 0;
  TPropertyDialog* propertyDialog = nullptr;
  friend class TPropertyDialog;

  DECLARE_RESPONSE_TABLE(TPropertyPage);
};
