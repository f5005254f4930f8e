// The quotation window manager: the bus model that makes, shows and takes away the quotation dialogs and the
// communication-in-progress box (ids 50, 501, 508 to 510, 520, 522 to 526, 528, 529), so that the other
// managers and the desktop show them without knowing their classes.
#pragma once

#include "GenericObject.h"
#include "QuoteDialogs.h"
#include "VoskModel.h"

class CSplashDlg;

class PLN_EXPORT CWinMngr : public CVoskModel {
  PLN_DECLARE_RUNTIMECLASS(CWinMngr);

 public:
  // The window timer of the communication box and its period.
  static constexpr UINT_PTR kSplashTimer = 15;
  static constexpr UINT kSplashPeriod = 500;

  CWinMngr();
  CWinMngr(const CWinMngr& other);
  CWinMngr& operator=(const CWinMngr& other);
  // The dialogs still open are taken away with the manager (none outlives the process's managers).
  ~CWinMngr() override;

  EventMessage execNotification(EventMessage* message, int& continueFlag) override;

  // A dialog of a listed id made over the desktop's parent window (611) and recorded; null for another id.
  virtual CQuoteDialogs* CreateDlgWindow(int dialogId);
  // A modal dialog executed (AfterOk after 1) and deleted, another made and shown; the last result.
  virtual int ShowDlgWindow(CQuoteDialogs* dialog, int show);
  // The open or save request of a dialog in file mode, not shown; the last result (0 for no dialog).
  virtual int openQuotationFromFile(CQuoteDialogs* dialog);
  virtual int saveQuotationToFile(CQuoteDialogs* dialog);
  // Every dialog that exists closed with 2 and deleted (the box's timer stopped first).
  void CleanUpWindows();

  int getError() const { return lastResult; }
  void setError(int result) { lastResult = result; }
  // A dialog being deleted: the reference to it cleared.
  void Forget(const CQuoteDialogs* dialog);
  // The reference a dialog id is kept in (null for another id).
  CQuoteDialogs* Dialog(int dialogId) const;

 private:
  CQuoteDialogs** Field(int dialogId);
  void RemoveBox();

  bool initialised = false;
  int lastResult = 0;
  CQuoteDialogs* submitDlg = nullptr;
  CQuoteDialogs* repliesDlg = nullptr;
  CQuoteDialogs* openDlg = nullptr;
  CQuoteDialogs* saveDlg = nullptr;
  CQuoteDialogs* errorDlg = nullptr;
  CQuoteDialogs* splashDlg = nullptr;
};

extern "C" {
// The communication box's timer: on a tick the current box is brought to the top (when it stays on top) and
// draws its next picture.
PLN_EXPORT void MyTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
}
// The box the timer draws (null: none).
PLN_EXPORT void SetCurrentSplash(CSplashDlg* box);
PLN_EXPORT CSplashDlg* CurrentSplash();
