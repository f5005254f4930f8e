// DDialogContext: the binding of one dialog control: the symbol and the manager that holds it, the control's
// window, the dialog that owns it, the control object and the control's style bits (DCTX_HOT,
// DCTX_ALWAYSFILL). A context is copied whole; every control object keeps its own copy.
#pragma once

#include "DDataManager.h"
#include "DMessages.h"

class DDialog;
class DDocument;
class TModule;
class TWindow;

class PLN_EXPORT DDialogContext : public DContext {
 public:
  DDialogContext() = default;
  // Symbol and manager from the context; no control object yet.
  DDialogContext(DDialog* dialog, HWND window, DContext& context, unsigned long style);
  DDialogContext(const DDialogContext&) = default;
  DDialogContext& operator=(const DDialogContext&) = default;

  HWND GetControlWindow() const { return controlWindow; }
  // The control object, or while there is none the object the class library keeps for the window (if any).
  TWindow* GetWindowPtr() const;
  TWindow* GetControlObject() const { return controlObject; }
  void SetControlObject(TWindow* object) { controlObject = object; }
  DDialog* GetDialog() const { return dialog; }

  // Symbol, manager and dialog set, and the window alive.
  bool Valid() const;

  unsigned long GetStyle() const { return style; }
  // The old style.
  unsigned long SetStyle(unsigned long newStyle);
  // True when any bit of the mask is set.
  bool IsStyle(unsigned long mask) const { return (style & mask) != 0; }
  // Set their bit whatever the argument; bits are cleared only through SetStyle.
  void SetHot(bool hot = true);
  void SetAlwaysFill(bool alwaysFill = true);

  // The dialog's module, document, Gray and Hide for this context (none, null, the flag when no dialog).
  TModule* GetModule() const;
  DDocument* GetDocument() const;
  bool Gray(bool gray);
  bool Hide(bool hide);
  // WMU_SETPATTERN with the pattern in lParam to the control window.
  LRESULT SetPattern(long pattern);

 private:
  HWND controlWindow = nullptr;
  DDialog* dialog = nullptr;
  TWindow* controlObject = nullptr;
  unsigned long style = 0;
};
