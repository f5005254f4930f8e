// TDialog: a dialog from a template of the module's resources (or from a template in memory), modal through
// Execute or modeless through Create; IDOK and IDCANCEL close it.
#pragma once

#include <vector>

#include "owl/window.h"

class PLN_EXPORT TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
  // A dialog from a template in memory (DLGTEMPLATE or DLGTEMPLATEEX, size bytes; copied).
  TDialog(TWindow* parent, const void* templateData, size_t size, TModule* module = nullptr);
  ~TDialog() override;

  // Modal: the dialog's answer (IDOK, IDCANCEL, the value given to CloseWindow), -1 when it cannot be made.
  // A dialog that keeps its window makes it at its first Execute and hides it at the end; a later Execute
  // shows it again after SetupAgain.
  virtual int Execute();
  void SetKeepWindow(bool keep) { KeepWindow = keep; }
  bool Create() override;
  void SetupWindow() override;
  void CloseWindow(int retVal = IDCANCEL) override;
  void Destroy(int retVal = IDCANCEL) override;
  LRESULT DefaultProcessing() override;
  LPCSTR GetClassName() override { return "#32770"; }
  // WM_INITDIALOG: SetupWindow; true lets the dialog manager set the focus.
  virtual bool EvInitDialog(HWND hWndFocus);
  bool IsModal() const { return Modal; }
  TResId GetResId() const { return ResId; }

  void CmOk();
  void CmCancel();

 protected:
  bool PerformCreate() override;
  // Before a kept window runs again: what SetupWindow gave a new window of the dialog's data.
  virtual void SetupAgain() {}
  bool TemplateBytes(const void*& data, size_t& size);
  TResId ResId;
  std::vector<uint8_t> Memory;
  bool Modal = false;
  bool KeepWindow = false;

 private:
  friend INT_PTR CALLBACK PlnOwlDlgProc(HWND, UINT, WPARAM, LPARAM);
  DECLARE_RESPONSE_TABLE(TDialog);
};
