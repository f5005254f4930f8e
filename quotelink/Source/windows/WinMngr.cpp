// The quotation window manager.
#include "WinMngr.h"

#include <cstdint>
#include <cstdio>

#include "QuoteModule.h"
#include "SplashDlg.h"
#include "owl/applicat.h"
#include "owl/window.h"
#include "owl/win/winuser.h"

// Answers numbered messages by making, showing and removing the quotation's dialogs.
// execNotification picks the case, CreateDlgWindow builds a dialog and stores it in the field of
// its id, and ShowDlgWindow runs it to its end if modal or just puts it on screen. Clean-up works
// from those fields, so a field is emptied before its dialog is destroyed. The picture box is also
// held in a file-wide pointer, which its timer reads.
PLN_IMPLEMENT_RUNTIMECLASS(CWinMngr);

namespace {

// Not an owner: the box belongs to the manager's splashDlg. It has to be nulled before the box is
// deleted, as RemoveBox and Forget do, or the next tick would draw in a dead object.
CSplashDlg* g_current = nullptr;

}  // namespace

void SetCurrentSplash(CSplashDlg* box) { g_current = box; }
CSplashDlg* CurrentSplash() { return g_current; }

// A timer callback receives no object of ours, hence the file-wide pointer. A tick still queued
// when the box is removed finds null and does nothing.
void MyTimerProc(HWND, UINT message, UINT_PTR, DWORD) {
  if (message != WM_TIMER || !g_current) return;
  if (g_current->stayOnTop && g_current->HWindow) BringWindowToTop(g_current->HWindow);
  g_current->DrawNextPicture();
}

CWinMngr::CWinMngr() : CVoskModel(this), initialised(true) {}

CWinMngr::CWinMngr(const CWinMngr& other)
    : CVoskModel(this),
      initialised(other.initialised),
      lastResult(other.lastResult),
      submitDlg(other.submitDlg),
      repliesDlg(other.repliesDlg),
      openDlg(other.openDlg),
      saveDlg(other.saveDlg),
      errorDlg(other.errorDlg),
      splashDlg(other.splashDlg) {}

CWinMngr& CWinMngr::operator=(const CWinMngr& other) {
  initialised = other.initialised;
  lastResult = other.lastResult;
  submitDlg = other.submitDlg;
  repliesDlg = other.repliesDlg;
  openDlg = other.openDlg;
  saveDlg = other.saveDlg;
  errorDlg = other.errorDlg;
  splashDlg = other.splashDlg;
  return *this;
}

CWinMngr::~CWinMngr() { CleanUpWindows(); }

// Gives the address of the field, not its value, so that callers can store and clear through it.
// An id outside the six gives null.
CQuoteDialogs** CWinMngr::Field(int dialogId) {
  switch (dialogId) {
    case kSubmitDialog: return &submitDlg;
    case kRepliesDialog: return &repliesDlg;
    case kOpenDialog: return &openDlg;
    case kSaveDialog: return &saveDlg;
    case kSystemErrorDialog: return &errorDlg;
    case kSplashDialog: return &splashDlg;
    default: return nullptr;
  }
}

CQuoteDialogs* CWinMngr::Dialog(int dialogId) const {
  CQuoteDialogs* const* field = const_cast<CWinMngr*>(this)->Field(dialogId);
  return field ? *field : nullptr;
}

// Field's result is used unchecked because the six ids listed each have a field.
void CWinMngr::Forget(const CQuoteDialogs* dialog) {
  for (int id : {kSubmitDialog, kRepliesDialog, kOpenDialog, kSaveDialog, kSystemErrorDialog, kSplashDialog})
    if (*Field(id) == dialog) *Field(id) = nullptr;
  if (dialog && g_current == dialog) g_current = nullptr;
}

CQuoteDialogs* CWinMngr::CreateDlgWindow(int dialogId) {
  // Only a reply with id 1 carries the parent window; with another reply the dialog is built with
  // a null parent.
  const EventMessage parent = sendNotification(EventMessage(nullptr, nullptr, 611, 0, nullptr));
  auto* window = parent.getMessageId() == 1 ? static_cast<TWindow*>(parent.getData()) : nullptr;
  CQuoteDialogs** field = dialogId >= 15301 && dialogId <= 15420 ? Field(dialogId) : nullptr;
  if (!field) return nullptr;
  char name[32];
  // The id is spelled as base plus offset: 15310 becomes "(15200+110)". The range check above
  // keeps the offset between 101 and 220, so the text has 11 characters and fits.
  std::snprintf(name, sizeof name, "(%d+%d)", 15200, dialogId - 15200);
  TModule* module = GetModulePointer();
  CQuoteDialogs* dialog = nullptr;
  switch (dialogId) {
    case kSubmitDialog: dialog = new CSubmitProposalDlg(window, name, module); break;
    case kRepliesDialog: dialog = new CSubmitProposalReplyDlg(window, name, module); break;
    case kOpenDialog: dialog = new COpenQuoteDlg(window, name, module); break;
    case kSaveDialog: dialog = new CSaveQuoteDlg(window, name, module); break;
    case kSystemErrorDialog: dialog = new CSystemErrorDlg(window, name, module); break;
    // Only the picture box can get here, since Field has already refused unknown ids.
    default: dialog = new CSplashDlg(window, name, module); break;
  }
  // These four start from 0, so a result left by an earlier dialog is not returned as theirs.
  // Making the error box or the picture box leaves the value alone.
  if (dialogId == kSubmitDialog || dialogId == kRepliesDialog || dialogId == kOpenDialog || dialogId == kSaveDialog)
    lastResult = 0;
  *field = dialog;
  dialog->SetDialogId(dialogId);
  return dialog;
}

// A modal dialog is deleted before this returns, so the caller must not touch it afterwards; a
// modeless one lives on in its field. The value returned is lastResult, which takes the dialog's
// own result only for the system-error box.
int CWinMngr::ShowDlgWindow(CQuoteDialogs* dialog, int show) {
  if (!dialog) {
    lastResult = kNoDialog;
    return lastResult;
  }
  dialog->SetWindowManager(this);
  const int id = dialog->DialogId();
  if (dialog->IsModalDialog()) {
    // Execute returns only when the dialog has ended. Messages handled meanwhile may have emptied
    // the field or put another dialog there, so it is compared before it is cleared.
    const int result = dialog->Execute();
    // Its reference goes before its request runs, so that a clean-up the request asks for leaves it alone.
    if (CQuoteDialogs** field = Field(id); field && *field == dialog) *field = nullptr;
    if (result == IDOK) dialog->AfterOk();
    if (id == kSystemErrorDialog) lastResult = result;
    delete dialog;
  } else if (dialog->Create()) {
    dialog->ShowWindow(show);
  }
  return lastResult;
}

// No window is created on this path. The dialog object only sends its request and stays in its
// field until the next clean-up deletes it.
int CWinMngr::openQuotationFromFile(CQuoteDialogs* dialog) {
  auto* open = dynamic_cast<COpenQuoteDlg*>(dialog);
  if (!open) return 0;
  open->SetWindowManager(this);
  open->SendOpenRequest();
  return lastResult;
}

int CWinMngr::saveQuotationToFile(CQuoteDialogs* dialog) {
  auto* save = dynamic_cast<CSaveQuoteDlg*>(dialog);
  if (!save) return 0;
  save->SetWindowManager(this);
  save->SendSaveRequest();
  return lastResult;
}

// The timer is stopped while the window still exists, and both pointers are cleared before
// Destroy, so a second removal arriving during it returns at once.
void CWinMngr::RemoveBox() {
  CQuoteDialogs* box = splashDlg;
  if (!box) return;
  if (box->HWindow) KillTimer(box->HWindow, kSplashTimer);
  if (g_current == box) g_current = nullptr;
  splashDlg = nullptr;
  if (box->HWindow) box->Destroy(IDCANCEL);
  // The box may be asking for its own removal (its close sends 529) and still be in its handler: the program
  // loop deletes it between two messages.
  if (TApplication* app = TApplication::Current()) {
    box->SetWindowManager(nullptr);  // this manager may be gone before the loop deletes it
    app->Condemn(box);
  } else {
    delete box;
  }
}

void CWinMngr::CleanUpWindows() {
  RemoveBox();
  for (int id : {kSubmitDialog, kRepliesDialog, kOpenDialog, kSaveDialog, kSystemErrorDialog}) {
    CQuoteDialogs* dialog = *Field(id);
    if (!dialog) continue;
    *Field(id) = nullptr;
    // A system-error box still running asks its question until it is answered: a command that starts meanwhile
    // leaves it (its own loop ends it, and its caller deletes it).
    if (id == kSystemErrorDialog && dialog->IsModalDialog() && dialog->HWindow) continue;
    // A modal dialog still running is ended by its own loop; its owner deletes it.
    if (dialog->IsModalDialog() && dialog->HWindow) {
      dialog->Destroy(IDCANCEL);
      continue;
    }
    // What is left here is modeless or has no window, so no loop is running on it and it can be
    // deleted at once.
    if (dialog->HWindow) dialog->Destroy(IDCANCEL);
    delete dialog;
  }
}

// Each id handled here goes through answer, which sets continueFlag to 0. Another id leaves the
// flag as it came and returns a reply of 0.
EventMessage CWinMngr::execNotification(EventMessage* message, int& continueFlag) {
  EventMessage reply(message->getMessageFrom(), this, 0, 0, nullptr);
  const int id = message->getMessageId();
  const int sub = message->getMessageSubId();
  void* data = message->getData();
  auto answer = [&](int result, void* out = nullptr) {
    reply.setAt(message->getMessageFrom(), this, result, 0, out);
    continueFlag = 0;
  };
  switch (id) {
    case 50:
      CleanUpWindows();
      answer(0);
      break;
    case 501:
      answer(1);
      break;
    // No clean-up comes first, so an error can be reported over a dialog in use. The answer 1 says
    // the box was run; its result travels as an integer inside the data pointer.
    case 508: {
      if (!data) {
        answer(0);
        break;
      }
      auto* dialog = static_cast<CSystemErrorDlg*>(CreateDlgWindow(kSystemErrorDialog));
      if (!dialog) {
        answer(0);
        break;
      }
      dialog->record = *static_cast<const SysErrorBox*>(data);
      const int result = ShowDlgWindow(dialog, SW_SHOW);
      answer(1, reinterpret_cast<void*>(static_cast<intptr_t>(result)));
      break;
    }
    case 509: {
      CleanUpWindows();
      auto* dialog = static_cast<COpenQuoteDlg*>(CreateDlgWindow(kOpenDialog));
      if (dialog) {
        dialog->toFile = sub != 0;
        // The data pointer is used only as a yes or no and is not read.
        dialog->viewOnly = data != nullptr;
      }
      // A null dialog also goes to ShowDlgWindow, which turns it into kNoDialog.
      answer(dialog && dialog->toFile ? openQuotationFromFile(dialog) : ShowDlgWindow(dialog, SW_SHOW));
      break;
    }
    case 510: {
      CleanUpWindows();
      auto* dialog = static_cast<CSaveQuoteDlg*>(CreateDlgWindow(kSaveDialog));
      if (dialog) dialog->toFile = sub != 0;
      answer(dialog && dialog->toFile ? saveQuotationToFile(dialog) : ShowDlgWindow(dialog, SW_SHOW));
      break;
    }
    case 520:
      CleanUpWindows();
      answer(ShowDlgWindow(CreateDlgWindow(kRepliesDialog), SW_SHOW));
      break;
    case 522:
      if (auto* replies = static_cast<CSubmitProposalReplyDlg*>(repliesDlg))
        replies->AddLine(static_cast<const char*>(data));
      answer(0);
      break;
    // The dialog is made but not shown; the first line sent by 525 brings it up.
    case 523: {
      CleanUpWindows();
      auto* submit = static_cast<CSubmitProposalDlg*>(CreateDlgWindow(kSubmitDialog));
      if (submit) submit->StartSubmit();
      answer(submit ? 1 : 0);
      break;
    }
    case 524:
      if (sub == 1) {
        if (auto* submit = static_cast<CSubmitProposalDlg*>(submitDlg)) submit->EndSubmit();
      } else {
        CleanUpWindows();
      }
      answer(0);
      break;
    case 525:
      if (auto* submit = static_cast<CSubmitProposalDlg*>(submitDlg)) {
        if (!submit->Shown()) ShowDlgWindow(submit, SW_SHOW);
        submit->AddLine(static_cast<const char*>(data));
      }
      answer(0);
      break;
    case 526:
      if (auto* submit = static_cast<CSubmitProposalDlg*>(submitDlg))
        submit->ReplaceLastLine(static_cast<const char*>(data));
      answer(0);
      break;
    case 528: {
      // One box at a time: a second 528 answers 0 and leaves the first running.
      if (splashDlg) {
        answer(0);
        break;
      }
      auto* box = static_cast<CSplashDlg*>(CreateDlgWindow(kSplashDialog));
      if (!box) {
        answer(0);
        break;
      }
      box->stayOnTop = sub == 0;
      const int shown = ShowDlgWindow(box, SW_SHOW);
      // The box is modeless, so it is still alive here. Without a window there is nothing to tick,
      // and neither the timer nor g_current is set.
      if (box->HWindow) {
        SetTimer(box->HWindow, kSplashTimer, kSplashPeriod, MyTimerProc);
        g_current = box;
      }
      answer(shown);
      break;
    }
    case 529:
      // With no box up this does nothing, and the answer is 1 all the same.
      RemoveBox();
      answer(1);
      break;
    default:
      break;
  }
  return reply;
}
