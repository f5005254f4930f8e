// The quotation dialogs.
#include "QuoteDialogs.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Mi_xov.h"
#include "QuoteModule.h"
#include "VoskModel.h"
#include "WinMngr.h"
#include "WindowHelpers.h"
#include "owl/module.h"
#include "owl/win/wingdi.h"
#include "owl/win/winuser.h"
#include "win32/resource.h"

namespace {

// The lists' separator: 109 em dashes of code page 1252.
const std::string kSeparator(109, '\x97');

EventMessage Send(int id, int sub = 0, void* data = nullptr) {
  return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, id, sub, data));
}

// A text of the resource library by id ("" when neither module has it).
std::string Text(CQuoteDialogs& dialog, int id) {
  char buffer[kQuoteTextRoom];
  return dialog.LoadText(id, buffer) > 0 ? buffer : "";
}

}  // namespace

// ---- the base

DEFINE_RESPONSE_TABLE1(CQuoteDialogs, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;

CQuoteDialogs::CQuoteDialogs(TWindow* parent, TResId templateName, TModule* module)
    : TDialog(parent, templateName, module), templateName_(templateName.IsString() ? static_cast<LPCSTR>(templateName) : "") {
  // The template in the session's language, when the module has one in it.
  HMODULE handle = module ? module->GetHandle() : nullptr;
  const WORD language = QuoteLanguage() == 1 ? MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN)
                                             : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  if (HRSRC found = handle ? FindResourceExA(handle, RT_DIALOG, templateName, language) : nullptr) {
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(handle, found)));
    if (bytes) Memory.assign(bytes, bytes + SizeofResource(handle, found));
  }
}

CQuoteDialogs::~CQuoteDialogs() {
  RestoreListFont();
  if (winMngr_) winMngr_->Forget(this);
}

bool CQuoteDialogs::EvInitDialog(HWND focus) {
  TDialog::EvInitDialog(focus);
  return false;
}

HFONT CQuoteDialogs::GetDlgFont(int, LOGFONTA* description) {
  auto* font = reinterpret_cast<HFONT>(SendMessageA(HWindow, WM_GETFONT, 0, 0));
  if (!font || !description || GetObjectA(font, sizeof(LOGFONTA), description) == 0) return nullptr;
  return font;
}

bool CQuoteDialogs::SetDlgFont(int control, HFONT font) {
  if (!font) return false;
  return SendDlgItemMessageA(HWindow, control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE) != 0;
}

void CQuoteDialogs::EvClose() { TWindow::EvClose(); }
void CQuoteDialogs::EvPaint() { TWindow::EvPaint(); }

int CQuoteDialogs::LoadText(int id, char* buffer) {
  buffer[0] = '\0';
  const std::string text = QuoteText(static_cast<UINT>(id));
  std::snprintf(buffer, kQuoteTextRoom, "%s", text.c_str());
  return static_cast<int>(std::strlen(buffer));
}

void CQuoteDialogs::LoadDialogTexts() {
  char buffer[kQuoteTextRoom];
  if (LoadText(dialogId_, buffer) > 0) SetWindowTextA(HWindow, buffer);
  for (HWND child = getFirstChildWindow(HWindow); child; child = getNextWindow(child)) {
    const int id = getWindowId(child);
    // A control of no id (-1, a label) keeps its template text.
    if (id > 0 && id < 0xffff && LoadText(id, buffer) > 0) SetWindowTextA(child, buffer);
  }
}

void CQuoteDialogs::CmOk() { CloseWindow(IDOK); }
void CQuoteDialogs::CmCancel() { CloseWindow(IDCANCEL); }

bool CQuoteDialogs::CenterDialog(bool keep) {
  RECT r{};
  ::GetWindowRect(HWindow, &r);
  if (keep) return true;
  const int x = GetSystemMetrics(SM_CXFULLSCREEN) / 2 - (r.right - r.left) / 2;
  const int y = GetSystemMetrics(SM_CYFULLSCREEN) / 2 - (r.bottom - r.top) / 2;
  ::SetWindowPos(HWindow, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
  return true;
}

void CQuoteDialogs::SetResult(int result) {
  if (winMngr_) winMngr_->setError(result);
}

bool CQuoteDialogs::SendRequest(int box, int id, int sub, char* number, int failure) {
  Send(528, box);
  const bool done = Send(id, sub, number).getMessageId() == 1;
  Send(529);
  if (!done) SetResult(failure);
  return done;
}

void CQuoteDialogs::SetUpList(const std::string& title, int extent) {
  LOGFONTA description{};
  formerFont_ = GetDlgFont(kQuoteListControl, &description);
  if (formerFont_) {
    std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", "Courier New");
    listFont_ = CreateFontIndirectA(&description);
    SetDlgFont(kQuoteListControl, listFont_);
  }
  AddListLine(title.c_str());
  AddListLine(kSeparator.c_str());
  SendDlgItemMessageA(HWindow, kQuoteListControl, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

int CQuoteDialogs::AddListLine(const char* text) {
  if (!text) return 0;
  return static_cast<int>(SendDlgItemMessageA(HWindow, kQuoteListControl, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

void CQuoteDialogs::RestoreListFont() {
  if (formerFont_ && HWindow && IsWindow())
    SendDlgItemMessageA(HWindow, kQuoteListControl, WM_SETFONT, reinterpret_cast<WPARAM>(formerFont_), FALSE);
  formerFont_ = nullptr;
  if (listFont_) DeleteObject(listFont_);
  listFont_ = nullptr;
}

// ---- submit proposals

DEFINE_RESPONSE_TABLE1(CSubmitProposalDlg, CQuoteDialogs)
  EV_COMMAND(8, CmCancel),
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

CSubmitProposalDlg::CSubmitProposalDlg(TWindow* parent, TResId templateName, TModule* module)
    : CQuoteDialogs(parent, templateName, module) {
  SetIsModal(false);
}

CSubmitProposalDlg::~CSubmitProposalDlg() { RestoreListFont(); }

bool CSubmitProposalDlg::EvInitDialog(HWND focus) {
  CQuoteDialogs::EvInitDialog(focus);
  LoadDialogTexts();
  CenterDialog(false);
  shown_ = true;
  char title[256];
  const QuoteSubmitColumns w = QuoteSubmitWidths();
  std::snprintf(title, sizeof title, "  %-15.15s %-*.*s   %-*.*s  %-*.*s   %-*.*s   ", Text(*this, 15320).c_str(),
                w.status, w.status, Text(*this, 15322).c_str(), w.client, w.client, Text(*this, 15319).c_str(),
                w.producer, w.producer, Text(*this, 15426).c_str(), w.date, w.date, Text(*this, 15428).c_str());
  SetUpList(title, 700);
  return true;
}

int CSubmitProposalDlg::AddLine(const char* text) { return AddListLine(text); }

void CSubmitProposalDlg::ReplaceLastLine(const char* text) {
  if (!text) return;
  const LRESULT count = SendDlgItemMessageA(HWindow, kQuoteListControl, LB_GETCOUNT, 0, 0);
  if (count != LB_ERR && count > 0)
    SendDlgItemMessageA(HWindow, kQuoteListControl, LB_DELETESTRING, static_cast<WPARAM>(count - 1), 0);
  AddListLine(text);
}

void CSubmitProposalDlg::EndSubmit() { Send(529); }
void CSubmitProposalDlg::StartSubmit() { Send(608); }

// ---- receive proposal replies

DEFINE_RESPONSE_TABLE1(CSubmitProposalReplyDlg, CQuoteDialogs)
  EV_COMMAND(8, CmCancel),
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

CSubmitProposalReplyDlg::CSubmitProposalReplyDlg(TWindow* parent, TResId templateName, TModule* module)
    : CQuoteDialogs(parent, templateName, module) {
  SetIsModal(false);
}

CSubmitProposalReplyDlg::~CSubmitProposalReplyDlg() { RestoreListFont(); }

bool CSubmitProposalReplyDlg::EvInitDialog(HWND focus) {
  CQuoteDialogs::EvInitDialog(focus);
  LoadDialogTexts();
  CenterDialog(false);
  // The reception runs as soon as the dialog is shown.
  PostMessageA(HWindow, WM_COMMAND, IDOK, 0);
  char title[256];
  const int date = QuoteReplyDateWidth();
  std::snprintf(title, sizeof title, "%-*.*s %-15.15s %-15.15s %-20.20s       %-30.30s", date, date,
                Text(*this, 15318).c_str(), Text(*this, 15320).c_str(), Text(*this, 15321).c_str(), Text(*this, 15322).c_str(),
                Text(*this, 15319).c_str());
  SetUpList(title, 750);
  return true;
}

void CSubmitProposalReplyDlg::CmOk() {
  // Only the first OK receives: a later one (the Enter key) closes the dialog and goes no further.
  if (!firstRun_) {
    CloseWindow(IDOK);
    return;
  }
  firstRun_ = false;
  const bool box = getXOVPlateforme() != 3;
  if (box) Send(528);
  int received = 0;
  while (Send(39).getMessageId() == 1) {
    if (HWindow) BringWindowToTop(HWindow);
    ++received;
  }
  if (box) Send(529);
  if (received == 0) {
    SetResult(kNoReplyReceived);
    CloseWindow(IDCANCEL);
  }
}

int CSubmitProposalReplyDlg::AddLine(const char* text) { return AddListLine(text); }

// ---- open quotation

DEFINE_RESPONSE_TABLE1(COpenQuoteDlg, CQuoteDialogs)
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

COpenQuoteDlg::COpenQuoteDlg(TWindow* parent, TResId templateName, TModule* module)
    : CQuoteDialogs(parent, templateName, module) {}

bool COpenQuoteDlg::EvInitDialog(HWND focus) {
  CQuoteDialogs::EvInitDialog(focus);
  LoadDialogTexts();
  char caption[kQuoteTextRoom];
  if (viewOnly && LoadText(15357, caption) > 0) SetWindowTextA(HWindow, caption);
  CenterDialog(false);
  return true;
}

void COpenQuoteDlg::CmOk() {
  char typed[64] = {};
  GetDlgItemTextA(HWindow, kQuoteNumberControl, typed, sizeof typed);
  std::snprintf(quotationNumber, sizeof quotationNumber, "%.14s", typed);
  if (quotationNumber[0] == '\0') {
    SetResult(kNoQuotationNumber);
    CloseWindow(IDCANCEL);
    return;
  }
  CloseWindow(IDOK);
}

int COpenQuoteDlg::AfterOk() { return SendOpenRequest() ? 1 : 2; }

bool COpenQuoteDlg::SendOpenRequest() {
  return SendRequest(1, viewOnly ? 43 : 41, toFile ? 1 : 0, quotationNumber, kOpenFailed);
}

// ---- save quotation

DEFINE_RESPONSE_TABLE1(CSaveQuoteDlg, CQuoteDialogs)
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

CSaveQuoteDlg::CSaveQuoteDlg(TWindow* parent, TResId templateName, TModule* module)
    : CQuoteDialogs(parent, templateName, module) {}

bool CSaveQuoteDlg::EvInitDialog(HWND focus) {
  CQuoteDialogs::EvInitDialog(focus);
  LoadDialogTexts();
  CenterDialog(false);
  const EventMessage number = Send(351);
  if (number.getMessageId() != 1 || !number.getData()) {
    // No quotation to save: the dialog cancels itself.
    PostMessageA(HWindow, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  std::snprintf(quotationNumber, sizeof quotationNumber, "%.9s", static_cast<const char*>(number.getData()));
  SetDlgItemTextA(HWindow, kQuoteNumberControl, quotationNumber);
  return true;
}

void CSaveQuoteDlg::CmCancel() {
  SetResult(kSaveFailed);
  CloseWindow(IDCANCEL);
}

int CSaveQuoteDlg::AfterOk() { return SendSaveRequest() ? 1 : 2; }

bool CSaveQuoteDlg::SendSaveRequest() { return SendRequest(0, 44, toFile ? 1 : 0, quotationNumber, kSaveFailed); }

// ---- system error

DEFINE_RESPONSE_TABLE1(CSystemErrorDlg, CQuoteDialogs)
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

CSystemErrorDlg::CSystemErrorDlg(TWindow* parent, TResId templateName, TModule* module)
    : CQuoteDialogs(parent, templateName, module) {}

bool CSystemErrorDlg::EvInitDialog(HWND focus) {
  CQuoteDialogs::EvInitDialog(focus);
  // No communication box hides the dialog.
  Send(529);
  LoadDialogTexts();
  CenterDialog(false);
  ShowNumbers(true);
  char text[257];
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof record.title), record.title);
  SetDlgItemTextA(HWindow, 1516, text);
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof record.message), record.message);
  SetDlgItemTextA(HWindow, 1511, text);
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof record.detail), record.detail);
  SetDlgItemTextA(HWindow, 1512, text);
  if (record.showNumbers) {
    const int numbers[] = {record.gravity, record.xovCode, record.commCode};
    for (int i = 0; i < 3; ++i) {
      std::snprintf(text, sizeof text, "%d", numbers[i]);
      SetDlgItemTextA(HWindow, 1513 + i, text);
    }
  } else {
    ShowNumbers(false);
  }
  return true;
}

void CSystemErrorDlg::ShowNumbers(bool show) {
  for (int id : {1513, 1514, 1515, 15406, 1517, 15404, 15403, 15405, 15312}) SetDlgItemVisible(HWindow, id, show);
}
