// DDialogContext.
#include "DDialogContext.h"

#include "DDIALOG.h"

// Binds a data context to one dialog control: data manager and symbol come from the context passed
// in, while module, document, gray and hide requests go to the dialog.
DDialogContext::DDialogContext(DDialog* dialog, HWND window, DContext& context, unsigned long style)
    : DContext(context.GetDataManager(), context.GetSym()), controlWindow(window), dialog(dialog), style(style) {}

TWindow* DDialogContext::GetWindowPtr() const {
  // A control object already set wins; otherwise the window handle is looked up, which needs no
  // object here.
  return controlObject ? controlObject : TWindow::GetWindowPtr(controlWindow);
}

bool DDialogContext::Valid() const {
  return GetSym() && GetDataManager() && dialog && controlWindow && ::IsWindow(controlWindow);
}

unsigned long DDialogContext::SetStyle(unsigned long newStyle) {
  unsigned long old = style;
  style = newStyle;
  return old;
}

void DDialogContext::SetHot(bool) { style |= DCTX_HOT; }
void DDialogContext::SetAlwaysFill(bool) { style |= DCTX_ALWAYSFILL; }

TModule* DDialogContext::GetModule() const { return dialog ? dialog->GetModule() : nullptr; }
DDocument* DDialogContext::GetDocument() const { return dialog ? dialog->GetDocument() : nullptr; }
// Without a dialog the requested state comes back unchanged.
bool DDialogContext::Gray(bool gray) { return dialog ? dialog->Gray(*this, gray) : gray; }
bool DDialogContext::Hide(bool hide) { return dialog ? dialog->Hide(*this, hide) : hide; }

LRESULT DDialogContext::SetPattern(long pattern) {
  return controlWindow ? ::SendMessageA(controlWindow, WMU_SETPATTERN, 0, pattern) : 0;
}
