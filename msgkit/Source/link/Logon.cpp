// The logon to XOV (S001, reply S101 with the token) through the SECURITE dialog, and the logoff (S002, S102).
// Passwords live only in buffers that are wiped once sent; neither they nor the token are traced or logged.
#include <cstdio>
#include <cstring>
#include <string>

#include "Clock.h"
#include "LinkInternal.h"
#include "MsgHelpers.h"
#include "VoskModel.h"
#include "owl/win/winuser.h"
#include "win32/resource.h"

namespace xov {

namespace {

struct LogonFields {
  std::string user;
  bool french = false;
  char password[8];
  char next[8];
  char again[8];
  // The exchange, run while the dialog stays up: whether it went through, and the reply then held.
  Token* token = nullptr;
  bool waiting = false;
  bool sent = false;
  ReplyRecord reply;
};

bool Exchange(const char* type, const char* replyType, std::string& block, short noReply, ReplyRecord& reply);
std::string Block(const Token& token, char kind, const LogonFields* fields);

// The logon request put and its reply waited for with the dialog still shown (OK disabled, Cancel taken); the
// passwords wiped once in the block.
void SendLogon(HWND dialog, LogonFields& fields) {
  std::string block = Block(*fields.token, 'N', &fields);
  explicit_bzero(fields.password, 8);
  explicit_bzero(fields.next, 8);
  explicit_bzero(fields.again, 8);
  HWND ok = GetDlgItem(dialog, IDOK);
  if (ok) EnableWindow(ok, FALSE);
  fields.waiting = true;
  SetWaitWindow(dialog);
  fields.sent = Exchange("S001", "S101", block, kNoLogonReply, fields.reply);
  SetWaitWindow(nullptr);
  fields.waiting = false;
}

// A field of the dialog blank-padded to 8 (each edit yields at most 7 characters).
void ReadField(HWND dialog, int id, char* out) {
  char text[16] = {0};
  GetDlgItemTextA(dialog, id, text, 8);
  std::memset(out, ' ', 8);
  std::memcpy(out, text, std::strlen(text));
  explicit_bzero(text, sizeof text);
}

INT_PTR CALLBACK LogonProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* fields = reinterpret_cast<LogonFields*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      fields = reinterpret_cast<LogonFields*>(lParam);
      SetDlgItemTextA(dialog, 1003, fields->user.c_str());
      for (int id : {1000, 1001, 1002}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 7, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        ReadField(dialog, 1001, fields->next);
        ReadField(dialog, 1002, fields->again);
        if (std::memcmp(fields->next, fields->again, 8) != 0) {
          if (fields->french)
            MessageBoxA(dialog, "Les nouveaux mots de passe ne sont pas identiques", "Erreur d'ouverture de session",
                        MB_OK | MB_ICONEXCLAMATION);
          else
            MessageBoxA(dialog, "New Password's are not the identical", "Logon Error", MB_OK | MB_ICONEXCLAMATION);
          return TRUE;
        }
        if (fields->waiting) return TRUE;
        ReadField(dialog, 1000, fields->password);
        SendLogon(dialog, *fields);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        // During the wait the Cancel ends the wait; the dialog closes once the exchange has ended.
        if (fields->waiting) {
          CancelWait();
          return TRUE;
        }
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

// The SECURITE dialog in the language of the texts: IDOK with the three passwords, else IDCANCEL.
INT_PTR AskPasswords(HWND owner, LogonFields& fields) {
  HINSTANCE module = getmsgkitInstance();
  const WORD language = fields.french ? MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN)
                                      : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_CAN);
  HRSRC found = FindResourceExA(module, RT_DIALOG, "SECURITE", language);
  if (!found) found = FindResourceA(module, "SECURITE", RT_DIALOG);
  if (!found) return IDCANCEL;
  const auto* tmpl = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(module, found)));
  return DialogBoxIndirectParamA(module, tmpl, owner, LogonProc, reinterpret_cast<LPARAM>(&fields));
}

// The 66-byte block of a logon (N) or logoff (F).
std::string Block(const Token& token, char kind, const LogonFields* fields) {
  std::string block(reinterpret_cast<const char*>(token.bytes) + 8, 24);
  block.append(reinterpret_cast<const char*>(token.bytes), 8);
  block += kind;
  block.append(8, ' ');
  if (fields) {
    block.append(fields->password, 8);
    block.append(fields->next, 8);
    block.append(fields->again, 8);
  } else {
    block.append(24, ' ');
  }
  block += '\0';
  return block;
}

HeaderRecord LogonHeader(const char* type) {
  HeaderRecord h{};
  std::strcpy(h.applId, "XOV");
  std::strcpy(h.appVers, "1.00");
  std::strcpy(h.type, type);
  std::memset(h.refNum, ' ', 15);
  return h;
}

// One exchange: the block put under the type, the reply of the reply type got. Answers false with the error
// set; the reply held when it was got.
bool Exchange(const char* type, const char* replyType, std::string& block, short noReply, ReplyRecord& reply) {
  HeaderRecord header = LogonHeader(type);
  BlockDescriptor d{static_cast<int>(block.size()), 0, nullptr, 'B'};
  char* data = block.data();
  SendDescription send{1, &d, &data};
  // No reply to an earlier logon is taken for this one's, nor left waiting with its token.
  DiscardLogonReplies(replyType, true);
  const bool put = PutWire(header, send, false, nullptr);
  explicit_bzero(block.data(), block.size());
  if (!put) return false;
  HeaderRecord got{};
  if (!GetWire(replyType, false, nullptr, reply, got, true, true)) {
    if (ErrorCode() == kNoReply) {
      AbandonLastRequest();
      SetError(3, noReply, 0);
    } else if (ErrorCode() == kLogonCancelled) {
      AbandonLastRequest();
    }
    return false;
  }
  if (reply.count != 1 || reply.descriptors[0].type != 'B') {
    Rollback(reply);
    SetError(3, kLogonReply, 0);
    return false;
  }
  return true;
}

// The status of a reply block (0 accepted) and its message text.
int Status(const ReplyRecord& reply, std::string& status, std::string& text) {
  const std::string block(reply.data[0], static_cast<size_t>(reply.descriptors[0].length));
  status = block.substr(0, std::min<size_t>(10, block.size()));
  text = block.size() > 10 ? block.substr(10, 100) : "";
  while (!status.empty() && status.back() == ' ') status.pop_back();
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  if (status.empty() || status.find_first_not_of("0123456789 ") != std::string::npos) return -1;
  return std::atoi(status.c_str());
}

}  // namespace

bool FrenchTexts() {
  EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 600, 0, nullptr));
  if (reply.getMessageId() != 1 || !reply.getData()) return false;
  // The language of the block of string ids 15360 to 15375 (the step titles) of the resource library.
  HRSRC block = FindResourceA(static_cast<HMODULE>(reply.getData()), MAKEINTRESOURCEA(15367 / 16 + 1), RT_STRING);
  return block && PRIMARYLANGID(pln::ResourceLanguage(block)) == LANG_FRENCH;
}

bool Logon(HWND owner) {
  Token* token = SessionToken();
  if (!Precondition(token != nullptr, "session != NULL", __FILE__, __LINE__)) return false;
  for (;;) {
    LogonFields fields;
    fields.user = UserId();
    while (!fields.user.empty() && fields.user.back() == ' ') fields.user.pop_back();
    fields.french = FrenchTexts();
    fields.token = token;
    const INT_PTR answer = AskPasswords(owner, fields);
    explicit_bzero(fields.password, 8);
    explicit_bzero(fields.next, 8);
    explicit_bzero(fields.again, 8);
    if (answer != IDOK) {
      SetError(3, kLogonCancelled, 0);
      return false;
    }
    // The error of an exchange that failed (the wait cancelled, no reply) is set.
    if (!fields.sent) return false;
    ReplyRecord& reply = fields.reply;
    std::string status, text;
    const int code = Status(reply, status, text);
    // The token is taken only from an accepted logon.
    if (code == 0) {
      if (reply.descriptors[0].length >= 118) std::memcpy(token->bytes, reply.data[0] + 110, 8);
      token->created = pln::Now();
    }
    if (!Commit(reply)) return false;
    DiscardLogonReplies("S101", false);
    if (code == 0) {
      SetLoggedOn(true);
      return true;
    }
    char box[160];
    std::snprintf(box, sizeof box, "%s: %s", status.c_str(), text.c_str());
    MessageBoxA(owner, box, fields.french ? "Erreur de s\xE9" "curit\xE9" : "Security Error", MB_OK | MB_ICONINFORMATION);
  }
}

bool Logoff() {
  Token* token = SessionToken();
  if (!token) return false;
  std::string block = Block(*token, 'F', nullptr);
  ReplyRecord reply;
  if (!Exchange("S002", "S102", block, kNoLogoffReply, reply)) return false;
  std::string status, text;
  const int code = Status(reply, status, text);
  if (!Commit(reply)) return false;
  DiscardLogonReplies("S102", false);
  if (code == 0) {
    SetLoggedOn(false);
    std::memset(token->bytes, ' ', 8);
  }
  return code == 0;
}

}  // namespace xov
