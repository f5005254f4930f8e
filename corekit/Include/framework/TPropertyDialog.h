// TPropertyDialog: the framework's own tabbed dialog. Its template holds the dialog's buttons; a TPropertyTab
// inside it holds the pages. The dialog sizes the tab control around its buttons, routes commands to the
// current page first, closes only when every page agrees, restores every page on Cancel, and owns the
// thread's keyboard hook that moves Tab between page and dialog and Ctrl+PageUp/PageDown between pages.
#pragma once

#include <vector>

#include "DCaptionHelp.h"
#include "TPropertyTab.h"
#include "owl/applicat.h"

class PLN_EXPORT TPropertyDialog : public TDialog {
 public:
  TPropertyDialog(TWindow* parent, TResId resId, Tab::Style style, TModule* module = nullptr);
  ~TPropertyDialog() override;

  virtual void AdjustMargin(TRect& area);
  virtual void Add(const char* title, TPropertyPage* page, bool enabled = true);
  virtual void CmOk();
  virtual void CmCancel();
  virtual void CloseAction(int how);
  virtual void SelectTab(int index);
  virtual void SelectNext();
  virtual void SelectPrevious();
  virtual void AfterSelected(int index);

  void SetupWindow() override;
  bool EvInitDialog(HWND focus) override;
  int Execute() override;
  void Destroy(int retVal = IDCANCEL) override;
  // Commands and command enablers: the current page's tables first.
  LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;

  int GetEntryCount() const { return tab ? tab->GetEntryCount() : 0; }
  // Index -1 is the current page.
  TPropertyPage& GetPageRef(int index);
  TPropertyTab* GetTabControl() const { return tab; }
  Tab::Style GetStyle() const { return style; }
  void SelectFirstControl();
  void SizeTabWnd(TRect area);

  template <class F>
  void ForEachPage(F action) {
    for (int i = 0; i < GetEntryCount(); ++i)
      if (TPropertyPage* p = tab->GetPage(i)) action(*p);
  }
  template <class F>
  TPropertyPage* FirstPageThat(F test) {
    for (int i = 0; i < GetEntryCount(); ++i)
      if (TPropertyPage* p = tab->GetPage(i); p && test(*p)) return p;
    return nullptr;
  }
  LRESULT SendMsgToEachPage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  void SetActiveColor(TColor color);
  void SetFixedTabWidth(int width);
  void SetWideMarginWidth(int margin);

  // Every registered tab control takes the system colours again.
  static void TabColorChange(TApplication* application);
  static void SetHookInstance(HINSTANCE instance) { hookInstance = instance; }
  static bool HookInstalled() { return hook != nullptr; }
  static int RegisteredTabCount() { return static_cast<int>(registered.size()); }
  // Set while a page hands its OK or Cancel on: the command is then not offered to the page again.
  static bool forwardingFromPage;

  void EvDestroy();
  void EvSize(UINT sizeType, const TSize& size);
  void EvSysCommand(UINT command, const TPoint& point);

 protected:
  void DropTabControl();
  static LRESULT CALLBACK KeyHook(int code, WPARAM key, LPARAM data);

  TPropertyTab* tab = nullptr;
  Tab::Style style = 0;
  bool registeredHere = false;
  std::vector<HWND> disabledChain;

  static std::vector<TPropertyTab*> registered;
  static HHOOK hook;
  static HINSTANCE hookInstance;

  DECLARE_RESPONSE_TABLE(TPropertyDialog);
};

// The property dialog with the caption help button and context help; a help click goes to the current page
// when that page is a DDialog.
class PLN_EXPORT DPropertyDialog : public TPropertyDialog {
 public:
  DPropertyDialog(TWindow* parent, TResId resId, Tab::Style style, TModule* module = nullptr);
  ~DPropertyDialog() override;

  void UseHelpBtn(bool use);
  void GetHelpBtnRect(TRect& rect) const { DCaptionHelp::GetHelpBtnRect(HWindow, rect); }
  void PaintHelpBtn() const { captionHelp.Paint(HWindow); }
  const DCaptionHelp& GetCaptionHelp() const { return captionHelp; }

  LRESULT EvNCLButtonDown(WPARAM hitTest, LPARAM screenPoint);
  void EvMouseMove(UINT modKeys, const TPoint& point);
  void EvLButtonDown(UINT modKeys, const TPoint& point);
  LRESULT EvNCPaint(WPARAM, LPARAM);
  LRESULT EvNCActivate(WPARAM, LPARAM);
  void EvDestroy();

 protected:
  DCaptionHelp captionHelp;

  DECLARE_RESPONSE_TABLE(DPropertyDialog);
};

// Fonts the window's children with the system's variable-pitch font (statics with SS_NOPREFIX keep theirs).
PLN_EXPORT void TPropertyDialogGiveFont(HWND window);
