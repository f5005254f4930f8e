// What the link's units share: the session's token, the operations under the exported ones and the logon.
#pragma once

#include <ctime>
#include <string>

#include "Mi_xov.h"

namespace xov {

// The logon token record: its first 32 bytes lead every wire message (token, the "1" and "2" groups, the user
// id), then its creation time and its validity in hours ("U" unlimited).
struct Token {
  unsigned char bytes[32];
  std::time_t created = 0;
  std::string validity;
};

bool Connect();
bool Disconnect();
// The put and get of a message, with or without the logon check first (the logon's own exchanges go without).
bool PutWire(const HeaderRecord& header, const SendDescription& blocks, bool checkToken, HWND owner);
// wait false: only what is on the queue now, whatever the type's wait interval. sliced: the wait goes in slices
// with the registered pump between them and ends with kLogonCancelled when it answers cancelled.
bool GetWire(const char* type, bool checkToken, HWND owner, ReplyRecord& reply, HeaderRecord& header, bool wait = true,
             bool sliced = false);
// The box a reply is waited in (null: none); the Cancel asked for is cleared.
void SetWaitWindow(HWND box);
// Logs on until accepted (the dialog each time), or until cancelled or failed: the error then is set.
bool Logon(HWND owner);
// Logs off; the session stays logged on when refused.
bool Logoff();
bool TokenValid(const Token& token);
// The reply type of a logon (S001) or logoff (S002) request; null for any other type.
const char* LogonReplyType(const char* requestType);
// A logon or logoff request is put not persistent and expires with the wait for its reply, whatever its settings
// say (the log says so once per type).
void LogonRequestRules(const char* type, const char* replyType, TypeSettings& t);
// The last request put is one whose reply the link no longer waits for.
void AbandonLastRequest();
// Takes off the reply type's queue, unread, the logon replies to requests the link no longer waits for (and,
// before a request is put, those waiting by the user's correlation id); how many.
int DiscardLogonReplies(const char* replyType, bool beforePut);
Token* SessionToken();
void SetLoggedOn(bool on);
// The box of a caller's programming error (the condition, source file and line, also in the log); false with
// gravity 3 when the condition fails.
bool Precondition(bool condition, const char* expression, const char* file, int line);
// Whether the texts of the boxes and dialogs are French: the language of the resource library in use.
bool FrenchTexts();

}  // namespace xov
