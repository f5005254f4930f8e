// The back-office message manager: messages created under a code, given a header and blocks, then sent to XOV,
// written to a message file or read from one; replies received by code. Reachable by its methods and over the
// bus (ids 75 to 105). The trace of the communication steps lives here too.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "Mi_xov.h"
#include "PtrList.h"
#include "VoskModel.h"

// A header or block crossing between the quotation library and msgkit.
struct LONGVOID {
  int length;
  char* data;
};

// A block registered for sending: an owned copy of the bytes with a NUL added.
class PLN_EXPORT CMessageBuffer {
 public:
  CMessageBuffer(int messageId, const char* data, int length);
  virtual ~CMessageBuffer();
  CMessageBuffer(const CMessageBuffer&) = delete;
  CMessageBuffer& operator=(const CMessageBuffer&) = delete;
  int getMessageId() const { return messageId_; }
  const char* getData() const { return data_; }
  int getLength() const { return length_; }

 private:
  int messageId_;
  char* data_;
  int length_;  // -1 when empty
};

struct CMessage;

class PLN_EXPORT CMessageMngr : public CVoskModel {
  PLN_DECLARE_RUNTIMECLASS(CMessageMngr);

 public:
  CMessageMngr();
  ~CMessageMngr() override;

  EventMessage execNotification(EventMessage* message, int& continueFlag) override;

  int Create(const char* code, bool outgoing);
  bool RegisterHeader(int id, LONGVOID* header);
  bool RegisterBuffer(int id, CMessageBuffer* buffer);
  bool Send(int id, bool addBuffers);
  // Null file names take the data folder's quote.anp and QuotMess.log.
  bool Serialize(int id, const char* file);
  bool UnSerialize(int id, const char* file);
  int Receive(const char* code);
  int Receive(int id, const char* code);
  bool IsWaitingMessage(const char* code);
  bool IsWaitingReplySubmitQuotationMessage();
  // Releases a message; a reply held until its release is taken off its queue, or left on it with putBack.
  bool Detach(int id, bool putBack = false);

  const char* getMessageType(int id);
  const char* getMessageApplId(int id);
  const char* getMessageAppVers(int id);
  const char* getMessageRefNum(int id);
  bool getMessageIsEncrypt(int id);
  bool getMessageIsMac(int id);
  int getMessageIdBufferCount(int id);
  LONGVOID* getMessageIdBuffer(int id, int index);
  LONGVOID* getMessageIdHeader(int id);

  int getFirstId(bool direction);
  int getNextId(bool direction);
  int getPrevId(bool direction);
  int getLastId(bool direction);

  static bool OpenSession();
  static bool CloseSession();
  bool IsCommError();
  short GetCommErrorCode();
  short GetCommStepCode();
  void ShowCommError();
  static const char* getCorrespondingXovId(int busId);

 private:
  CMessage* Find(int id) const;
  bool SendOne(CMessage* m);
  int ReceiveInto(CMessage* m, const char* code);
  void AppendBuffers(CMessage* m);
  int StepId(bool forward, bool direction);
  // An "invalid token" answer met while reading the replies of a type: kept to be handed out as a received
  // message of type S103 (its header, no blocks), so that the request it refuses can be shown as not sent.
  bool KeepRefusal(const char* code, const xov::HeaderRecord& header);
  bool HandRefusal(CMessage* m, const char* code);

  int currentId_ = 0;
  std::deque<std::pair<std::string, xov::HeaderRecord>> refusals_;
  CPtrList messages_;
  LONGVOID result_{0, nullptr};
};

extern "C" {
// 0 switches tracing off; 1 traces both block kinds, 2 sent blocks only, 3 received blocks only (any other
// level as 1). A null name is cxovcom.log in the data folder.
PLN_EXPORT void setXOVTrace(int level, char* fileName);
}

namespace xov {
// Appends one trace record under the current step (nothing when tracing is off).
PLN_EXPORT void Trace(const char* text, size_t length);
inline void Trace(const char* text) { Trace(text, std::char_traits<char>::length(text)); }
PLN_EXPORT bool TracingSent();
PLN_EXPORT bool TracingReceived();
// The 42-byte record of a message file block and the file's own layout (header, count, blocks).
struct FileBlock {
  char type;
  std::string text;  // up to the block's first NUL
  unsigned recorded;
};
// Appends a message to a file; false when it cannot be opened, or a block's text is over 65,535 bytes.
PLN_EXPORT bool WriteMessageFile(const char* file, const HeaderRecord& header, const std::vector<FileBlock>& blocks);
// Reads the first message of the bytes of a file: false with why when they do not read whole.
PLN_EXPORT bool ReadMessageFile(const char* bytes, size_t size, HeaderRecord& header, std::vector<FileBlock>& blocks,
                                std::string& why);
}  // namespace xov
