// The update step.
#include "QuotationUpdate.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "ErrorMngr.h"

// Sends a changed quotation as Q003 and reads the Q103 answer. Both directions work on one message
// at a time and release it before they return, and an answer other than 001 is shown to the user
// with its text.
PLN_IMPLEMENT_RUNTIMECLASS(CQuotationUpdate);

bool CQuotationUpdate::fail() {
  releaseMessage();
  return false;
}

bool CQuotationUpdate::sendUpdate(bool toFile, char* path) {
  const EventMessage connected = sendNotification(EventMessage(nullptr, this, 300, 0, refNum));
  if (connected.getMessageId() == 0) {
    ShowSysError(15361, 15364, 0);
    return false;
  }
  CVoskModel* data = connected.getMessageFrom();
  if (!loadSegments(data) || !loadQuotationFields(data)) return false;
  const bool sent = sendRecords("Q003", toFile, path);
  releaseMessage();
  return sent;
}

bool CQuotationUpdate::receiveReply(bool, char*) {
  // The null path makes this a receive from the queue whatever the arguments say.
  const LONGVOID* block = receiveSingleBlock("Q103", 86, nullptr);
  if (!block) return false;
  if (block->length < kShortestReplyBlock) {
    ShowSysError(15362, 15365, 0);
    return fail();
  }
  readReplyBlock(block->data, block->length);
  // The code with its blanks trimmed, as the select step takes it: "001   " is accepted.
  std::string code = replyCode;
  // For a code of blanks the search finds nothing, and npos + 1 is 0, so the whole text is erased
  // and the code counts as not accepted.
  code.erase(code.find_last_not_of(' ') + 1);
  code.erase(0, code.find_first_not_of(' '));
  const bool accepted = code == "001";
  if (!accepted) ShowSysErrorStr2(15362, ("  " + std::string(replyText)).c_str(), "");
  releaseMessage();
  return accepted;
}
