// The quotation dialogs: submit proposals, receive proposal replies, open and save a quotation, the system error
// dialog. Each comes from this library's template "(15200+N)" in the session's language, takes its caption and
// control texts by id from the desktop's resource library (then this library's own table), and leaves its result
// in the window manager's last-result field; results from kQuoteErrorFirst up are errors.
#pragma once

#include <string>
#include <vector>

#include "ErrorMngr.h"
#include "owl/dialog.h"
#include "owl/win/wingdi.h"
#include "win32.h"

class CWinMngr;

// The window manager's results: below kQuoteErrorFirst success, from it up an error.
constexpr int kQuoteErrorFirst = 0x7ffffe0b;
constexpr int kNoReplyReceived = 0x7ffffe0c;    // the reception received no reply at all
constexpr int kOpenFailed = 0x7ffffe0d;         // the open or view request failed
constexpr int kNoQuotationNumber = 0x7ffffe0e;  // no quotation number was typed
constexpr int kNoDialog = 0x7ffffe0f;           // there was no dialog to show
constexpr int kSaveFailed = 0x7ffffe10;         // the save failed or was cancelled

// The dialogs' ids (their caption texts' ids too) and the controls they fill.
enum QuoteDialogId {
  kSubmitDialog = 15301,
  kSystemErrorDialog = 15311,
  kRepliesDialog = 15316,
  kOpenDialog = 15337,
  kSaveDialog = 15338,
  kSplashDialog = 15420,
};
constexpr int kQuoteListControl = 1518;
constexpr int kQuoteNumberControl = 15351;
// A text loaded for a dialog: at most 254 characters and the terminating null.
constexpr int kQuoteTextRoom = 255;

class PLN_EXPORT CQuoteDialogs : public TDialog {
 public:
  CQuoteDialogs(TWindow* parent, TResId templateName, TModule* module);
  ~CQuoteDialogs() override;
  CQuoteDialogs(const CQuoteDialogs&) = delete;
  CQuoteDialogs& operator=(const CQuoteDialogs&) = delete;

  // The base answers false; every dialog answers true.
  bool EvInitDialog(HWND focus) override;
  virtual void Hook() {}
  // The dialog's font and its description (null when it has none); the control id is not consulted.
  virtual HFONT GetDlgFont(int control, LOGFONTA* description);
  // The font given to the control without redrawing; false for no font.
  virtual bool SetDlgFont(int control, HFONT font);
  virtual void EvClose();
  virtual void EvPaint();
  // The text of an id from the desktop's resource library, else this library's own; its length (0: none).
  virtual int LoadText(int id, char* buffer);
  // The caption by the dialog id and each control by its id, where a text is found.
  virtual void LoadDialogTexts();
  virtual void CmOk();
  virtual void CmCancel();
  // Run by the window manager when a modal dialog ended with 1.
  virtual int AfterOk() { return 1; }
  // Moved to the middle of the screen, unless keep; true.
  virtual bool CenterDialog(bool keep);

  const std::string& TemplateName() const { return templateName_; }
  int DialogId() const { return dialogId_; }
  void SetDialogId(int id) { dialogId_ = id; }
  CWinMngr* WindowManager() const { return winMngr_; }
  void SetWindowManager(CWinMngr* manager) { winMngr_ = manager; }
  // Modal dialogs are executed, the others made and shown.
  bool IsModalDialog() const { return modal_; }
  void SetIsModal(bool modal) { modal_ = modal; }

 protected:
  // The manager's last result.
  void SetResult(int result);
  // A step request with the quotation number inside the communication box (528 with the box's sub-id, 529);
  // whether it was answered 1, else the failure result set.
  bool SendRequest(int box, int id, int sub, char* number, int failure);
  // The submit and replies dialogs' list in Courier New, its title and separator lines and its width.
  void SetUpList(const std::string& title, int extent);
  int AddListLine(const char* text);
  // The list font given back and deleted.
  void RestoreListFont();

 private:
  std::string templateName_;
  int dialogId_ = 0;
  CWinMngr* winMngr_ = nullptr;
  bool modal_ = true;
  HFONT listFont_ = nullptr;
  HFONT formerFont_ = nullptr;
  DECLARE_RESPONSE_TABLE(CQuoteDialogs);
};

class PLN_EXPORT CSubmitProposalDlg : public CQuoteDialogs {
 public:
  CSubmitProposalDlg(TWindow* parent, TResId templateName, TModule* module);
  ~CSubmitProposalDlg() override;
  bool EvInitDialog(HWND focus) override;
  // A line added at the end; its index, 0 for no text.
  virtual int AddLine(const char* text);
  virtual void ReplaceLastLine(const char* text);
  // The communication box taken away (529).
  virtual void EndSubmit();
  // The desktop asked to list and submit its proposals (608).
  virtual void StartSubmit();
  bool Shown() const { return shown_; }

 private:
  bool shown_ = false;
  DECLARE_RESPONSE_TABLE(CSubmitProposalDlg);
};

class PLN_EXPORT CSubmitProposalReplyDlg : public CQuoteDialogs {
 public:
  CSubmitProposalReplyDlg(TWindow* parent, TResId templateName, TModule* module);
  ~CSubmitProposalReplyDlg() override;
  bool EvInitDialog(HWND focus) override;
  // The reception, posted by the dialog to itself at start; a later OK (the Enter key) only closes the dialog.
  void CmOk() override;
  virtual int AddLine(const char* text);

 private:
  bool firstRun_ = true;
  DECLARE_RESPONSE_TABLE(CSubmitProposalReplyDlg);
};

class PLN_EXPORT COpenQuoteDlg : public CQuoteDialogs {
 public:
  COpenQuoteDlg(TWindow* parent, TResId templateName, TModule* module);
  bool EvInitDialog(HWND focus) override;
  void CmOk() override;
  int AfterOk() override;
  // Open (41) or view (43) of the quotation number, bracketed by the communication box.
  virtual bool SendOpenRequest();

  char quotationNumber[16] = {};
  bool toFile = false;
  bool viewOnly = false;

 private:
  DECLARE_RESPONSE_TABLE(COpenQuoteDlg);
};

class PLN_EXPORT CSaveQuoteDlg : public CQuoteDialogs {
 public:
  CSaveQuoteDlg(TWindow* parent, TResId templateName, TModule* module);
  bool EvInitDialog(HWND focus) override;
  void CmCancel() override;
  int AfterOk() override;
  // The save (44) of the quotation number, bracketed by the communication box.
  virtual bool SendSaveRequest();

  char quotationNumber[16] = {};
  bool toFile = false;

 private:
  DECLARE_RESPONSE_TABLE(CSaveQuoteDlg);
};

class PLN_EXPORT CSystemErrorDlg : public CQuoteDialogs {
 public:
  CSystemErrorDlg(TWindow* parent, TResId templateName, TModule* module);
  bool EvInitDialog(HWND focus) override;
  // The numbers and their labels shown or hidden.
  virtual void ShowNumbers(bool show);

  SysErrorBox record{};

 private:
  DECLARE_RESPONSE_TABLE(CSystemErrorDlg);
};
