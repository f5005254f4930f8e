// The submitted-quotation reply step.
#include "QuotationReply.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "AppConfig.h"
#include "DataMngr.h"
#include "ErrorMngr.h"
#include "Log.h"
#include "QuoteModule.h"
#include "win32/files.h"
#include "Mi_xov.h"

PLN_IMPLEMENT_RUNTIMECLASS(CQuotationSubmitedReply);

std::string CQuotationSubmitedReply::replyLine() const {
  // The submitted date's characters 5 to 8 (its month and day).
  const std::string date = submittedDate;
  const std::string day = date.size() > 4 ? date.substr(4, 4) : std::string();
  // The first column as wide as its title; an accepted quotation said in the user's language, any other reply
  // in the back office's words.
  const int width = 9 + QuoteReplyDateWidth() - 11;
  std::string code = replyCode;
  code.erase(code.find_last_not_of(' ') + 1);
  const std::string text = code == "001" ? QuoteText(15430) : std::string();
  char line[160];
  std::snprintf(line, sizeof line, "%-*.*s %-15.15s   %-15.15s %-5.5s %-20.20s %-30.30s", width, width, day.c_str(),
                refNumExternal, quotenum, replyCode, text.empty() ? replyText : text.c_str(),
                fullName.substr(0, 34).c_str());
  return line;
}

namespace {
// The tries of the refused replies of this process that could not be kept aside, by reference and bytes.
std::map<std::string, int>& Tries() {
  static std::map<std::string, int> tries;
  return tries;
}
}  // namespace

bool CQuotationSubmitedReply::refuse(const char* block, int length, bool fromFile) {
  const std::string bytes = block && length > 0 ? std::string(block, static_cast<size_t>(length)) : std::string();
  const std::string key = std::string(refNum) + '\n' + bytes;
  if (keepRefused(block, length)) {
    Tries().erase(key);
    releaseMessage();
    return false;
  }
  // What cannot be kept aside is not taken either: the reply stays queued for a later receive, and after a few
  // tries it goes to the dead-letter queue, so that the replies behind it are read.
  if (fromFile || ++Tries()[key] < kTriesBeforeDeadLetter) {
    putBackMessage();
    return false;
  }
  const std::string reference = refNum;
  putBackMessage();
  if (!deadLetter(bytes)) {
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("quotation reply for %s could not be put on the dead-letter queue and stays queued\n", reference.c_str());
    return false;
  }
  // The copy is kept: the reply itself is taken off its queue, when it is still the first one there.
  const LONGVOID* again = receiveSingleBlock("Q101", 83, nullptr);
  const bool same = again && reference == refNum &&
                    bytes == std::string(again->data, again->length > 0 ? static_cast<size_t>(again->length) : 0);
  if (again) {
    if (same) releaseMessage();
    else putBackMessage();
  }
  if (same) {
    Tries().erase(key);
    deadLettered_ = true;
  }
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf("quotation reply for %s refused and put on the dead-letter queue%s\n", reference.c_str(),
               same ? "" : "; the queued reply was another and stays queued");
  return false;
}

bool CQuotationSubmitedReply::deadLetter(const std::string& bytes) {
  xov::HeaderRecord header{};
  std::snprintf(header.applId, sizeof header.applId, "%s", appId);
  std::snprintf(header.appVers, sizeof header.appVers, "%s", appVersion);
  std::snprintf(header.type, sizeof header.type, "%s", kDeadLetterType);
  std::snprintf(header.refNum, sizeof header.refNum, "%s", refNum);
  // An empty reply is kept as one NUL byte: a block carries at least one.
  std::string data = bytes.empty() ? std::string(1, '\0') : bytes;
  xov::BlockDescriptor descriptor{static_cast<int>(data.size()), 0, nullptr, 'B'};
  char* blocks[] = {data.data()};
  const xov::SendDescription send{1, &descriptor, blocks};
  const bool wasOpen = xov::IsSessionOpen();
  if (!wasOpen && !OpenSessionXOV()) return false;
  const bool put = xov::Put(header, send, nullptr);
  if (!wasOpen) CloseSessionXOV();
  return put;
}

bool CQuotationSubmitedReply::keepRefused(const char* block, int length) {
  const char* data = CAppConfig::GetInstance()->GetAppPath(CAppConfig::DATAPATH);
  // The folder as configured, its Windows separators read as ours.
  std::string root = data && *data ? data : ".";
  for (char& c : root)
    if (c == '\\') c = '/';
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(root).lexically_normal() / "refused";
  pln::MakePrivateFolder(folder.string());
  // A name of its own for each reply: the reference, then the first number not yet taken.
  std::string reference;
  for (const char* c = refNum; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-') reference += *c;
  if (reference.empty()) reference = "noref";
  for (int n = 1; n < 100000; ++n) {
    const std::string file = (folder / ("Q101-" + reference + "-" + std::to_string(n) + ".txt")).string();
    const int fd = pln::OpenPrivateFile(file, O_WRONLY | O_CREAT | O_EXCL);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    const size_t size = block && length > 0 ? static_cast<size_t>(length) : 0;
    const bool whole = size == 0 || ::write(fd, block, size) == static_cast<ssize_t>(size);
    if (::close(fd) == 0 && whole) {
      kept_ = file;
      CLog::PrintHeader(__FILE__, __LINE__);
      CLog::Printf("quotation reply for %s refused and kept as %s\n", refNum, file.c_str());
      return true;
    }
    ::unlink(file.c_str());
    break;
  }
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf("quotation reply for %s refused; it could not be kept in %s and stays queued\n", refNum,
               folder.c_str());
  return false;
}

bool CQuotationSubmitedReply::receiveReply(bool fromFile, char* path) {
  kept_.clear();
  deadLettered_ = false;
  const LONGVOID* block = receiveSingleBlock("Q101", 83, fromFile ? path : nullptr);
  if (!block && refusedToken) {
    // The back office did not take the request: the proposal is told so and offered again, and the line says why.
    std::snprintf(replyCode, sizeof replyCode, "%s", "S103");
    std::string why = QuoteText(15664);
    std::snprintf(replyText, sizeof replyText, "%.60s", why.empty() ? "Invalid Token" : why.c_str());
    record();
    return true;
  }
  if (!block) return false;

  // A reply that cannot be taken is kept aside and reported, and no reply is counted for it.
  if (block->length < kShortestReplyBlock) {
    ShowSysError(15362, 15365, 0);
    return refuse(block->data, block->length, fromFile);
  }
  readReplyBlock(block->data, block->length);
  // A code of blanks is a code the back office gave: the reply is recorded (as a refusal) like any other.
  if (replyCode[0] == '\0') {
    const std::string message = std::string("  ") + replyText;
    ShowSysErrorStr2(15362, message.c_str(), "");
    return refuse(block->data, block->length, fromFile);
  }

  record();
  return true;
}

void CQuotationSubmitedReply::record() {
  QuoteReplyStruct record{};
  std::memcpy(record.reference, refNum, sizeof record.reference);
  std::memcpy(record.quotation, quotenum, sizeof record.quotation);
  std::memcpy(record.status, replyCode, sizeof record.status);
  std::memcpy(record.message, replyText, sizeof record.message);
  if (sendNotification(EventMessage(nullptr, this, 361, 0, &record)).getMessageId() != 0)
    std::snprintf(refNumExternal, sizeof refNumExternal, "%.15s", record.reference);
  if (sendNotification(EventMessage(nullptr, this, 501, messageId, nullptr)).getMessageId() == 1) {
    const EventMessage name = sendNotification(EventMessage(nullptr, this, 322, 0, refNum));
    if (name.getMessageId() == 1 && name.getData()) fullName = static_cast<const char*>(name.getData());
    std::string line = replyLine();
    sendNotification(EventMessage(nullptr, nullptr, 522, 0, line.data()));
  }
  releaseMessage();
}
