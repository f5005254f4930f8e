// Small dialogs on the data-bound dialog: a modeless box that holds its parent disabled while it is open and
// relays its commands to it; the application's status dialog, filled by field id; a dialog kept on top of a
// partner window (a report page that was clicked) that shows validation messages without losing that order;
// and the modal message dialog of one text under a caption.
#pragma once

#include <string>

#include "DDIALOG.h"

class PLN_EXPORT DModelessMessageBox : public DDialog {
 public:
  // Made at once (modeless), shown, and the parent disabled.
  DModelessMessageBox(DDocument* document, TWindow* parent, const char* templateName, DValidator* validator = nullptr,
                      TModule* module = nullptr);
  ~DModelessMessageBox() override;
  // Every command goes to the parent first (WM_COMMAND with the id and the control), then as usual.
  LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
  void EvDestroy();

 protected:
  // The parent comes back as soon as the box's window goes, however it goes.
  void EnableParent();

  DECLARE_RESPONSE_TABLE(DModelessMessageBox);
};

class PLN_EXPORT IStatusDialog : public DModelessMessageBox {
 public:
  IStatusDialog(DDocument* document, TWindow* parent, const char* templateName);
  // The item's text, when the template has the item.
  virtual void SetField(unsigned id, const char* text);
};

class PLN_EXPORT DSlideHitDialog : public DDialog {
 public:
  DSlideHitDialog(DDocument* document, TWindow* parent, TWindow* partner, const char* templateName,
                  DValidator* validator = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  virtual void EvDestroy();
  // 3: the partner goes back behind the dialog (1). Otherwise lParam is a message shown in a DMessageDialog;
  // 1 when its result was non-zero.
  virtual LRESULT EvuValidationError(WPARAM wParam, LPARAM lParam);
  TWindow* GetPartner() const { return partner; }

 protected:
  void PartnerBehind(HWND window);

  TWindow* partner;

  DECLARE_RESPONSE_TABLE(DSlideHitDialog);
};

class PLN_EXPORT DMessageDialog : public DDialog {
 public:
  // No parent: the main window; no template: "MESSAGE_BOX"; no title: "Error".
  DMessageDialog(TWindow* parent, const char* text, const char* title, const char* templateName,
                 DDocument* document = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  const std::string& GetText() const { return text; }
  const std::string& GetTitle() const { return title; }

 protected:
  std::string text;
  std::string title;
};
