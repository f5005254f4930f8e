// The link to the back office XOV over the message-queue client mqic32: the one session of the process, the
// settings of mi_xov.ini, the logon token, the wire message, the temporary files of file blocks and the
// process-wide error state (gravity, XOV error code, MQ reason) and step code every operation leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plnexport.h"
#include "win32.h"

extern "C" {
// Opens the session (step 0): true at once when one is open; platform -1 is error 44.
PLN_EXPORT bool OpenSessionXOV();
// Closes the session (step 1), logging off first when logged on: true when none is open.
PLN_EXPORT bool CloseSessionXOV();
// 1 MQS, 2 MSM, 3 INT, -1 none are stored and returned; any other value changes nothing and shows a box.
PLN_EXPORT int setXOVPlateforme(int code);
PLN_EXPORT int getXOVPlateforme();
// Switch the reporting of communication errors; the previous setting.
PLN_EXPORT bool showOnXovError();
PLN_EXPORT bool showOffXovError();
}

namespace xov {

// The steps an operation reports under.
enum Step : short { kOpen = 0, kClose = 1, kSend = 2, kReceive = 3, kRollback = 4, kCommit = 5, kFreeReply = 6 };

// The XOV error codes the link raises (their texts are 15600 + code in the resource libraries).
enum Code : short {
  kTempFileDir = 3, kQueueManager = 4, kTokenMissing = 6, kTokenInvalid = 7, kMsgType = 8, kCompress = 9,
  kQueue = 10, kReplyQueue = 11, kSync = 12, kWaitInterval = 13, kExpiry = 14, kAuthInd = 15, kPersistent = 16,
  kConvInd = 17, kDatagramRecId = 18, kUser = 24, kMemory = 26, kFlag = 29, kFile = 36, kFileName = 37,
  kTooBig = 40, kPutFailed = 41, kUnknownReply = 43, kConnect = 44, kGetFailed = 45, kNoReply = 46, kState = 47,
  kAlready = 48, kLogonCancelled = 60, kLogonReply = 61, kNoLogonReply = 62, kNoLogoffReply = 63,
  kInvalidToken = 64,
  // Ours: a reply that does not read against its own lengths, refused and kept aside.
  kRefusedReply = 65,
  kXovPath = 73, kMqSetEnv = 74, kMqManager = 75, kMqCcsid = 76, kMqData = 77, kMqChlLib = 78, kMqChlTab = 79,
  kMqPath = 81, kEnvironment = 82,
};

// The 40-byte header record of a message, as the manager keeps it and message files store it.
struct HeaderRecord {
  char applId[9];
  char appVers[5];
  char type[5];
  char refNum[17];
  short encrypted;
  short mac;
};
static_assert(sizeof(HeaderRecord) == 40);

// A block descriptor of a send description or a reply: length, name length, name (file path) or data, type.
struct BlockDescriptor {
  int length;
  short nameLength;
  char* name;
  char type;
};

// What a put carries: the blocks, each 'B' (data in memory) or 'F' (a file whose path is the name).
struct SendDescription {
  short count = 0;
  BlockDescriptor* descriptors = nullptr;
  char** data = nullptr;
};

// A reply got and held (id = its held-reply sequence number, 0 none): its blocks, 'B' in memory with a NUL
// added, 'F' as the path of a temporary file.
struct ReplyRecord {
  int id = 0;
  short count = 0;
  BlockDescriptor* descriptors = nullptr;
  char** data = nullptr;
};

// The error state and step of the last operation.
PLN_EXPORT short Gravity();
PLN_EXPORT short ErrorCode();
PLN_EXPORT int Reason();
PLN_EXPORT short CurrentStep();
PLN_EXPORT void SetStep(short step);
PLN_EXPORT void ClearError();
PLN_EXPORT void SetError(short gravity, short code, int reason);
// Reports the error state when reporting is on: the trace line, then (platform not -1) the system-error box.
PLN_EXPORT void ReportCommError();

PLN_EXPORT bool IsSessionOpen();
// 0 no session, 1 connected and idle, 2 a reply held.
PLN_EXPORT int SessionState();
PLN_EXPORT bool IsLoggedOn();
// The window that owns the logon dialog.
PLN_EXPORT void SetOwnerWindow(HWND owner);
// The wait for a logon or logoff reply goes in slices of at most kWaitSlice ms; between slices it calls the pump,
// which keeps the screen alive and answers true when the wait is to end (the user cancelled). No pump (the
// default, for callers without a screen): the wait is one blocking get.
using WaitPump = bool (*)();
constexpr long kWaitSlice = 100;
PLN_EXPORT void SetWaitPump(WaitPump pump);
// While on, the connects are the program's start-up ones: a client library that is not in the program's folder
// shows the box "MQSeries not found, please reinstall." and ends the process with exit code 1. Off (the default)
// such a connect fails with error 44 and the process goes on.
PLN_EXPORT void SetStartupConnect(bool startup);
// The box a reply is waited for in (the logon dialog), null when none; the pump dispatches only its input.
PLN_EXPORT HWND WaitWindow();
// The user's Cancel during the wait, asked for by the box and read by the wait (and by the pump).
PLN_EXPORT void CancelWait();
PLN_EXPORT bool WaitCancelled();

PLN_EXPORT bool Put(const HeaderRecord& header, const SendDescription& blocks, HWND owner);
// Gets (browses) the next reply of the type into reply and header: state 2 when one was got.
PLN_EXPORT bool Get(const char* type, HWND owner, ReplyRecord& reply, HeaderRecord& header);
// As Get, without waiting: a reply already on the queue, or none.
PLN_EXPORT bool Look(const char* type, HWND owner, ReplyRecord& reply, HeaderRecord& header);
PLN_EXPORT bool Commit(ReplyRecord& reply);
PLN_EXPORT bool Rollback(ReplyRecord& reply);
// Frees a reply's blocks (and deletes the temporary files of its file blocks).
PLN_EXPORT void FreeReply(ReplyRecord& reply);

// ---- the wire message, read by code that checks every length against the bytes it has ----

struct WireBlock {
  char type = 'B';
  std::string name;  // a file block's base name
  const char* data = nullptr;
  size_t length = 0;
};
struct WireMessage {
  std::string token;   // 32 bytes
  std::string header;  // 82 bytes
  std::vector<WireBlock> blocks;
};
// False with why when the bytes do not read as a wire message (too short, a count or length that is not
// digits, a descriptor or block past the end, bytes after the last block).
PLN_EXPORT bool ReadWire(const char* bytes, size_t size, WireMessage& out, std::string& why);
// The header record of a wire header: false (error 29) when a flag is neither Y nor N.
PLN_EXPORT bool HeaderFromWire(const std::string& wireHeader, HeaderRecord& header);
// The 82-byte wire header of a header record for the user at the local time of now.
PLN_EXPORT std::string WireHeader(const HeaderRecord& header, const std::string& user);

// ---- settings of mi_xov.ini ----

struct GeneralSettings {
  std::string xovPath, tempFileDir, tokenValidTime;
};
struct QueueManagerSettings {
  std::string manager, setEnv, ccsid, data, chlLib, chlTab, path, server, trace;
  // The authorities a TLS broker's certificate is checked against (empty: the system's), and the words that let
  // plain AMQP go to a broker on another host.
  std::string sslCaFile, plainRemote;
};
struct TypeSettings {
  char msgType = 0, compress = 0, sync = 0, authInd = 'N', persistent = 'N', convInd = 'N', datagramRecId = 'N';
  std::string queue, replyQueue, waitInterval, expiry;
};
// Each answers 0 or the error code of the first setting that does not pass.
PLN_EXPORT int ReadGeneralSettings(GeneralSettings& out);
PLN_EXPORT int ReadQueueManagerSettings(QueueManagerSettings& out);
PLN_EXPORT int ReadTypeSettings(const char* type, TypeSettings& out);
// The back-office user id: S_USER's first 8 characters lower-cased, blank-padded; empty when missing (error 24).
PLN_EXPORT std::string UserId();

// The folder of temporary files of received file blocks (TempFileDir, else the data folder), with its separator.
PLN_EXPORT std::string TempFolder();
// The data folder of the installation, with its separator; empty when none is configured.
PLN_EXPORT std::string DataFolder();
// Whether path names a file inside folder (after resolving . and .. and links).
PLN_EXPORT bool InsideFolder(const std::string& path, const std::string& folder);

}  // namespace xov
