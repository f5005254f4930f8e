// DDialog: the data-bound dialog every screen derives from. The id of each control of its template is the id
// of a data symbol: setup looks the symbol up in the document (and its child managers), asks the control
// factory for a control object by the symbol's type code, and from then on values move between the data and
// the controls through the framework's messages (DMessages.h). Screens override hooks only (SetupControl,
// ControlChange, BnClicked, HelpContext, the validator's tests).
//
// DDialogControlManager: the control factory, a registry from type code to creator filled at program start.
#pragma once

#include <map>
#include <string>

#include "ClipBuffer.h"
#include "DCaptionHelp.h"
#include "DDialogContext.h"
#include "DDocument.h"
#include "DValidator.h"
#include "TJulian.h"
#include "TPropertyPage.h"

class DApplication;

class PLN_EXPORT DDialog : public TPropertyPage {
 public:
  // The template is loaded from the module when the window is made. Without a validator the dialog makes a
  // plain one (everything valid and available) and owns it.
  DDialog(DDocument* document, TWindow* parent, const char* resourceName, DValidator* validator = nullptr,
          TModule* module = nullptr);
  ~DDialog() override;

  // Page slots.
  bool CanPageClose() override;

  // Values by symbol id, read straight from the document's manager.
  int PeekInt(int id) const;
  long PeekLong(int id) const;
  double PeekDouble(int id) const;
  TJulian PeekJulian(int id) const;
  std::string PeekString(int id) const;
  HVector PeekVector(int id) const;
  // Through the bound control's context (then the control is refreshed), else into the document by id.
  bool PokeInt(int id, int value);
  bool PokeLong(int id, long value);
  bool PokeDouble(int id, double value);
  bool PokeJulian(int id, TJulian value);
  bool PokeString(int id, const char* value);
  bool PokeString(int id, const std::string& value);
  // Always into the document by id.
  bool PokeVector(int id, const HVector value);

  // WMU_GETCONTEXT to the item or window; null when it is no bound control.
  DDialogContext* GetContext(int id) const;
  DDialogContext* GetContext(HWND window) const;
  DDialogContext* CurrentContext() const { return currentContext; }
  // Posts WM_NEXTDLGCTL for the control; false when the dialog has no such item.
  bool SetFocusToControl(DContext& context);
  bool SetFocusToControl(int id);
  bool SetFocusToControl(HWND window);
  // The message to the parent of every descendant window (wParam the parent, lParam the descendant), until a
  // receiver clears bForEachControlContinue.
  void ForEachControl(unsigned message);
  // Shuts down and deletes the control objects.
  void FreeControlObjects();

  DApplication* GetApplication() const;
  DDocument* GetDocument() const { return document; }
  DValidator* GetValidator() const { return validator; }
  const char* GetDialogName() const { return dialogName.c_str(); }
  void UseHelpBtn(bool use);
  void GetHelpBtnRect(TRect& rect) const { DCaptionHelp::GetHelpBtnRect(HWindow, rect); }
  void PaintHelpBtn() const { captionHelp.Paint(HWindow); }
  const DCaptionHelp& GetCaptionHelp() const { return captionHelp; }

  // Virtual operations behind the page's, in slot order.
  virtual HWND GetDlgItem(int id) const;
  virtual void EnterContext(DDialogContext& context);
  virtual void ExitContext(DDialogContext& context);
  // No action here; derived dialogs show help (isControl: the id is a control's symbol id).
  virtual void HelpContext(unsigned long id, bool isControl);
  virtual void HelpControl(DDialogContext& context);
  virtual void ContextHelpAt(int x, int y);
  virtual bool SetItemText(int id, const char* text);
  virtual bool InitControl(int id, HWND window);
  // Binds the template's control to the symbol of that data manager: the control made, created and set up;
  // false when there is none.
  bool BindControl(HWND window, DDataManager* holder, DSym* sym);
  virtual TWindow* MakeControl(DDialogContext& context);
  virtual void SetupControl(DDialogContext& context);
  virtual void TransferAllToControls();
  virtual void TransferAllFromControls();
  virtual bool TransferToControl(HWND window);
  virtual bool TransferToControl(int id);
  virtual bool TransferToControl(DDialogContext& context);
  virtual bool TransferFromControl(HWND window);
  virtual bool TransferFromControl(int id);
  virtual bool TransferFromControl(DDialogContext& context);
  virtual bool Gray(DDialogContext& context, bool gray);
  virtual bool Hide(DDialogContext& context, bool hide);
  virtual void HideTest(int id);
  virtual void HideTestAll();
  virtual bool ValidateAll();
  // Whether every shown, enabled edit's text may leave it; the first that may not is told as on leaving and
  // takes the focus. A button's command runs only then.
  bool EditsStand();
  virtual bool Validate(DDialogContext& context);
  virtual int AvailabilityTest(DDialogContext& context);
  virtual bool IsDataValid(DDialogContext& context, long value);
  virtual bool IsTypecodeValid(DDialogContext& context, int code);
  virtual void ControlChange(DDialogContext& context);
  virtual void ManipulateControl(DDialogContext& context);
  virtual int ReportValidationError(DDialogContext& context, int code);
  virtual bool BnClicked(DDialogContext& context);
  virtual void DoubleClick(DDialogContext& context);
  virtual void UpdateCaption();
  virtual int GetHelpContext();
  virtual void ControlError(DDialogContext& context);
  virtual void SaveAllData();
  virtual void RestoreAllData();
  virtual bool EnableTest();
  virtual void SetRadioButtons();
  virtual LRESULT WMURestoreAllData(WPARAM, LPARAM);
  virtual LRESULT WMUInitControl(WPARAM, LPARAM child);
  virtual LRESULT WMUCannotTab(WPARAM, LPARAM);

  void SetupWindow() override;
  bool CanClose() override;

  void CmCancel();
  void Help();
  void EvDestroy();
  void EvShowWindow(bool show, UINT status);
  // Owner-drawn entries of the bound lists and combo boxes are drawn by their controls.
  void EvDrawItem(UINT id, const DRAWITEMSTRUCT& item);
  // The caption help button and help mode.
  LRESULT EvNCLButtonDown(WPARAM hitTest, LPARAM screenPoint);
  void EvMouseMove(UINT modKeys, const TPoint& point);
  void EvLButtonDown(UINT modKeys, const TPoint& point);
  LRESULT EvNCPaint(WPARAM, LPARAM);
  LRESULT EvNCActivate(WPARAM, LPARAM);

  // The continuation flag of ForEachControl, one for the process.
  static bool bForEachControlContinue;

 protected:
  // Sends the message to every child object (with a window when windowed is true); false replies are ignored.
  void SendToChildren(UINT message, LPARAM lParam, bool windowedOnly);
  // The current context cleared, the control objects shut down.
  void DestroyControls();

  DBinaryClipBuffer saveBuffer{1, 1};
  std::string captionText;
  DDialogContext* currentContext = nullptr;
  DDocument* document = nullptr;
  DValidator* validator = nullptr;
  bool ownsValidator = false;
  std::string dialogName;
  DCaptionHelp captionHelp;  // the caption help button and help mode
  bool availabilityEnabled = true;

  DECLARE_RESPONSE_TABLE(DDialog);
};

// A creator makes one control object of its class for the context and returns it as its window (null when
// it cannot).
typedef TWindow* (*DControlCreator)(DDialogContext& context);

class PLN_EXPORT DDialogControlManager {
 public:
  DDialogControlManager() = default;
  DDialogControlManager(const DDialogControlManager&) = default;
  DDialogControlManager& operator=(const DDialogControlManager&) = default;

  // A later registration of a code replaces the earlier one.
  void RegisterControl(int code, DControlCreator creator);
  // The creator of the symbol's type code, called with the context; null (and a log entry) when the code has
  // none.
  TWindow* Make(DDialogContext& context);
  DControlCreator Creator(int code) const;

 private:
  std::map<int, DControlCreator> creators;
};

// The process's registry, made on the first call.
PLN_EXPORT DDialogControlManager* GetDDialogControlManager();
PLN_EXPORT void RegisterControl(int code, DControlCreator creator);
